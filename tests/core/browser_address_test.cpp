// What a browser is handed for an address the game asks to open: web addresses as they are, store
// links as their web page, anything else not at all.
#include "engine/core/browser_address.h"

#include <gtest/gtest.h>

#include "platform/engine_settings.h"

namespace rr {
namespace {

// Runs a table of addresses through BrowserAddress and compares each result with the row's
// expected text, or expects an empty result where the row has null. A separate test changes the
// setting that store links are built from and puts a web address back at the end.
struct AddressCase {
    const char* name;
    const char* asked;
    const char* opened;  // null: refused
};
class BrowserAddressTest : public ::testing::TestWithParam<AddressCase> {};
TEST_P(BrowserAddressTest, OpensOnlyWebPagesAndStorePages) {
    const auto opened = BrowserAddress(GetParam().asked);
    if (!GetParam().opened) {
        // The message is evaluated just on failure, when there is a value to dereference.
        EXPECT_FALSE(opened) << *opened;
        return;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, GetParam().opened);
}
INSTANTIATE_TEST_SUITE_P(
    Addresses, BrowserAddressTest,
    ::testing::Values(
        AddressCase{"Https", "https://roostrush.example.com/terms", "https://roostrush.example.com/terms"},
        AddressCase{"Http", "http://example.com/a?b=c", "http://example.com/a?b=c"},
        AddressCase{"StoreLink", "market://details?id=com.roostrush.game",
                    "https://play.google.com/store/apps/details?id=com.roostrush.game"},
        AddressCase{"StoreLinkWithABadPackage", "market://details?id=a;rm -rf", nullptr},
        AddressCase{"StoreLinkWithoutAPackage", "market://details?id=", nullptr},
        AddressCase{"AnOptionForTheOpener", "--help", nullptr}, AddressCase{"File", "file:///etc/passwd", nullptr},
        AddressCase{"Spaces", "https://example.com/a b", nullptr},
        AddressCase{"NewLine", "https://example.com/\nsecond", nullptr}, AddressCase{"Empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrowserAddress, TheStoreFallbackComesFromTheSettings) {
    Settings::Set("links.store_web", "https://store.example.com/app/");
    // The package id is appended to the setting as it stands, so the setting needs its trailing
    // slash. A refusal becomes an empty string and fails as a plain mismatch.
    EXPECT_EQ(BrowserAddress("market://details?id=x.y").value_or(""), "https://store.example.com/app/x.y");
    Settings::Set("links.store_web", "javascript:alert(1)//");
    EXPECT_FALSE(BrowserAddress("market://details?id=x.y")) << "a fallback that is no web page opens nothing";
    // The StoreLink row expects this prefix, so leaving another value behind would fail it if it
    // ran later in the same process.
    Settings::Set("links.store_web", "https://play.google.com/store/apps/details?id=");
}

}  // namespace
}  // namespace rr
