// Interstitial adverts. The shown advert is a full-screen overlay that takes all input until its
// close button; the closed notification arrives on the game thread at a frame boundary.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rr {

namespace MobileAds {
void Initialize();  // once per launch
bool initialized();
}  // namespace MobileAds

struct AdRequest {};  // an empty request: the game sets no targeting

struct AdEventArgs {};

class InterstitialAd {
public:
    explicit InterstitialAd(const std::string& adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();

    using ClosedHandler = std::function<void(InterstitialAd& sender, const AdEventArgs& args)>;
    void OnAdClosed(ClosedHandler handler);

    const std::string& adUnitId() const { return unitId_; }
    int slot() const { return slot_; }

private:
    std::string unitId_;
    int slot_ = -1;  // the network's record of this advert
};

}  // namespace rr
