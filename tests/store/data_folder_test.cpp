// DataFolder: command line first, then the XDG data folder, then HOME, then the working folder.
#include "engine/backends/files/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace rr {
namespace {

// The environment belongs to the whole process, so the fixture saves both variables before a test
// and puts them back afterwards, even when an assertion fails. An empty optional means unset,
// which is kept apart from set but empty.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        savedXdg_ = Get("XDG_DATA_HOME");
        savedHome_ = Get("HOME");
    }
    void TearDown() override {
        Set("XDG_DATA_HOME", savedXdg_);
        Set("HOME", savedHome_);
    }

    // Copies the text at once, since a later setenv or unsetenv may invalidate the pointer that
    // getenv returned.
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    std::optional<std::string> savedXdg_;
    std::optional<std::string> savedHome_;
};

TEST_F(DataFolderTest, PicksTheFirstUsableSource) {
    struct Case {
        const char* commandLine;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        const char* expected;
    };
    // A relative XDG folder or an empty variable counts as not given, and the next source is
    // tried. The command line is used exactly as written, even when relative and with no roostrush
    // subfolder added.
    const Case cases[] = {
        {"/saves", "/xdg", "/home/hen", "/saves"},
        {"relative/saves", std::nullopt, std::nullopt, "relative/saves"},
        {"", "/xdg", "/home/hen", "/xdg/roostrush"},
        {"", "relative/xdg", "/home/hen", "/home/hen/.local/share/roostrush"},
        {"", "", "/home/hen", "/home/hen/.local/share/roostrush"},
        {"", std::nullopt, "/home/hen", "/home/hen/.local/share/roostrush"},
        {"", std::nullopt, "", "./roostrush-data"},
        {"", std::nullopt, std::nullopt, "./roostrush-data"},
        {"", "relative/xdg", std::nullopt, "./roostrush-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command line '" << c.commandLine << "', XDG '" << c.xdg.value_or("(unset)")
                                        << "', HOME '" << c.home.value_or("(unset)") << "'");
        // Both variables are set or cleared in every round, so nothing carries over from the case
        // before.
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(DataFolder(c.commandLine), c.expected);
    }
}

}  // namespace
}  // namespace rr
