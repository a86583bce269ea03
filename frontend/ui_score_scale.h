// A scale-in for any interface object: after a delay it grows to its full size.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class UI_ScoreScale : public Component {
public:
    float delayScale = 0;  // seconds
    float speedScale = 0;  // the growth's length in hundredths of a second

protected:
    void OnEnable() override;

private:
    Routine ScaleIn();
};

}  // namespace rr
