// The advert facade of platform/ads.h, served by the engine's simulated network.
#include "engine/core/engine.h"
#include "platform/ads.h"

namespace rr {

namespace MobileAds {
void Initialize() { Engine::Get().ads.initialized = true; }
bool initialized() { return Engine::Get().ads.initialized; }
}  // namespace MobileAds

// The network gets this object itself as well as the unit id; the slot it returns is how the later
// calls name the ad.
InterstitialAd::InterstitialAd(const std::string& adUnitId) : unitId_(adUnitId) {
    slot_ = Engine::Get().ads.Create(*this, adUnitId);
}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd(const AdRequest&) { Engine::Get().ads.Load(slot_, Engine::Get().time.realTime); }
bool InterstitialAd::IsLoaded() const { return Engine::Get().ads.IsLoaded(slot_); }
void InterstitialAd::Show() { Engine::Get().ads.Show(slot_); }
// Slot -1 marks an ad already given back, so an explicit Destroy followed by the destructor
// reaches the network once. An ad that outlives the engine just clears its slot.
void InterstitialAd::Destroy() {
    if (slot_ >= 0 && Engine::exists()) Engine::Get().ads.Destroy(slot_);
    slot_ = -1;
}
void InterstitialAd::OnAdClosed(ClosedHandler handler) { Engine::Get().ads.Subscribe(slot_, std::move(handler)); }

}  // namespace rr
