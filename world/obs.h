// The obstacle block spawner. The runner switches it to flight blocks while the chicken flies.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class Obs : public Component {
public:
    bool flightMode = false;  // written by the runner: lay the flight block instead of obstacles
};

}  // namespace rr
