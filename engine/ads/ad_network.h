// A simulated advert network: no real one is reachable, so adverts load after a set latency
// with a set fill ("always", "never" or a probability), and a shown advert is a full-screen
// overlay that takes all input until its close button. Closed notifications are delivered on the
// game thread at the next frame boundary.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../engine_only.h"
#include "engine/base/random_source.h"
#include "platform/ads.h"

namespace rr {

class Scene;

class AdNetwork {
public:
    AdNetwork();
    ~AdNetwork();

    // Settings "ads.latency" (seconds, default 1) and "ads.fill" ("always", "never" or 0..1).
    void Configure(double latencySeconds, double fillProbability);
    void Seed(uint64_t seed) { random_.Seed(seed ^ 0xad5eedULL); }

    int Create(InterstitialAd& owner, const std::string& unitId);
    void Load(int slot, double now);
    bool IsLoaded(int slot) const;
    void Show(int slot);
    void Destroy(int slot);
    void Subscribe(int slot, InterstitialAd::ClosedHandler handler);

    // The player pressed the overlay's close button.
    void CloseShown();
    // Frame boundary: finishes loads whose latency is over and delivers closed notifications.
    void Tick(double now);

    bool overlayShown() const { return shown_ >= 0; }
    const std::string& shownUnit() const;
    int shownCount() const { return shownCount_; }
    Scene& overlay() { return *overlay_; }
    void CreateOverlay();
    void DestroyOverlay();
    bool initialized = false;

private:
    struct Slot {
        InterstitialAd* owner = nullptr;
        std::string unitId;
        enum class State { Idle, Loading, Loaded, Shown, Used, Destroyed } state = State::Idle;
        double readyAt = 0;
        std::vector<InterstitialAd::ClosedHandler> handlers;
    };
    Slot* Get(int slot);

    std::vector<Slot> slots_;
    std::vector<int> closedQueue_;
    double latency_ = 1.0;
    double fill_ = 1.0;
    RandomSource random_;
    int shown_ = -1;
    int shownCount_ = 0;
    std::unique_ptr<Scene> overlay_;
};

}  // namespace rr
