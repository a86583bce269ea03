/*
 * Checks which warnings reach the log's sink and how often. Each test runs with a sink that
 * collects messages in a vector, and the previous sink is put back afterwards.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_sink.h"

namespace rr {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts already said outlive a single test, so without this an earlier warning could
        // silence one expected here.
        log::ForgetSaidOnce();
        previous_ = log::SetSink([this](std::string_view m) { said.emplace_back(m); });
    }
    void TearDown() override { log::SetSink(previous_); }

    std::vector<std::string> said;

private:
    log::Sink previous_;
};

TEST_F(LogTest, WarnOnceSaysEachTextOnlyTheFirstTime) {
    log::WarnOnce("no clip 'a'");
    log::WarnOnce("no clip 'b'");
    log::WarnOnce("no clip 'a'");
    log::Warn("could not write x");
    log::Warn("could not write x");
    EXPECT_EQ(said, (std::vector<std::string>{"no clip 'a'", "no clip 'b'", "could not write x", "could not write x"}));
}

TEST_F(LogTest, TheDefaultSinkIsStandardError) {
    // An empty sink selects the default one.
    log::SetSink({});
    ::testing::internal::CaptureStderr();
    log::Warn("Bitmap: could not write /nowhere.png");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Bitmap: could not write /nowhere.png\n");
}

}  // namespace
}  // namespace rr
