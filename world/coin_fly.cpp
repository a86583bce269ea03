/*
 * Enabling reruns the coin's set-up, then applies scales 0.04, 0.06 and 0.08 after 0.25, 0.5 and
 * 0.75 seconds.
 */
#include "world/coin_fly.h"

namespace rr {

void CoinFly::OnEnable() {
    SetUp();
    StartRoutine(CoinScale());
}

Routine CoinFly::CoinScale() {
    for (float scale : {0.04f, 0.06f, 0.08f}) {
        co_await Wait(0.25f);
        transform().SetLocalScale(Vec3(scale));
    }
}

}  // namespace rr
