// A coin hanging in the air in the flight's coin blocks: a coin that sets itself up again each
// time it is enabled and grows to its full size in three steps.
#pragma once

#include "world/coin.h"

namespace rr {

class CoinFly : public Coin {
protected:
    void Start() override {}
    void OnEnable() override;

private:
    Routine CoinScale();
};

}  // namespace rr
