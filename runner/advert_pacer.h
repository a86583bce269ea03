// The advert pacer as the lost run asks it: whether an advert is due, and to show it (its
// closing then leads on to the lose panel).
#pragma once

namespace rr {

class AdvertPacer {
public:
    virtual bool AdvertDue() const = 0;
    virtual void ShowInterstitialAd() = 0;

protected:
    ~AdvertPacer() = default;
};

}  // namespace rr
