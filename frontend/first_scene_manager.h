// The first-launch scene's manager: its start control begins the very first run.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class First_Scene_Manager : public Component {
public:
    void StartGame();

protected:
    void Start() override;
};

}  // namespace rr
