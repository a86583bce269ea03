// The simulated advert network: a closed notification goes to the handlers of the advert that
// was shown, and a handler that destroys the advert (to request the next) ends the delivery.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/store/memory_store.h"
#include "platform/ads.h"

namespace rr {
namespace {

TEST(AdNetwork, AHandlerThatDestroysTheAdvertEndsTheDelivery) {
    MemoryStore store;
    Engine engine(store, 1);
    engine.ads.Configure(0, 1);
    auto advert = std::make_unique<InterstitialAd>("unit");
    int calls = 0;
    advert->OnAdClosed([&](InterstitialAd& sender, const AdEventArgs&) {
        ++calls;
        EXPECT_EQ(&sender, advert.get());
        advert.reset();  // destroy it and, in a game, request the next one
    });
    advert->OnAdClosed([&](InterstitialAd&, const AdEventArgs&) { ++calls; });
    advert->LoadAd({});
    engine.RunFrame(0.1f, {});
    ASSERT_TRUE(advert->IsLoaded());
    advert->Show();
    EXPECT_TRUE(engine.ads.overlayShown());
    engine.ads.CloseShown();
    EXPECT_EQ(calls, 0);  // delivered at the frame boundary, not from inside the click
    engine.RunFrame(0.1f, {});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engine.ads.overlayShown());
}

TEST(AdNetwork, NeverFillingMeansNeverLoaded) {
    MemoryStore store;
    Engine engine(store, 1);
    engine.ads.Configure(0.5, 0);
    InterstitialAd advert("unit");
    advert.LoadAd({});
    for (int i = 0; i < 20; ++i) engine.RunFrame(0.1f, {});
    EXPECT_FALSE(advert.IsLoaded());
    advert.Show();
    EXPECT_FALSE(engine.ads.overlayShown());
}

}  // namespace
}  // namespace rr
