// The obstacle block spawner. The runner switches it to flight blocks while the chicken flies.
// It also reports how far the chicken has run and how many obstacle blocks it has laid.
#pragma once

#include "runner/flight_block_switch.h"
#include "world/block_spawner.h"

namespace rr {

class Obs : public BlockSpawner, public FlightBlockSwitch {
public:
    Template FlightBlock;  // scene: laid instead of obstacles while the chicken flies

    void Report(rr::Report& report) const override;

protected:
    void Start() override;
    const Template* NextTemplate() override { return flightMode ? &FlightBlock : RandomChoice(); }

private:
    double startZ_ = 0;
};

}  // namespace rr
