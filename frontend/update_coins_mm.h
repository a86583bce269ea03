// Shows the stored coin total in a text whenever it is enabled, and after a purchase.
#pragma once

#include "platform/engine_ui.h"

namespace rr {

class UpdateCoins_MM : public Component {
public:
    Text* numberOfCoinsText = nullptr;

    // Writes the stored total at once (no provisional text); leaves the text alone when the
    // object is hidden or the store has no coins yet.
    void UpdateCoins();

protected:
    void OnEnable() override;
};

}  // namespace rr
