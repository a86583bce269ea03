// Focus news: started components hear of each change, and one that starts while the window is
// without the focus, in the frame it went or later, hears of it as it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/core_fixture.h"

namespace rr {
namespace {

using Log = std::vector<std::string>;

class FocusProbe : public Component {
public:
    FocusProbe(Log& log, std::string label) : log_(log), label_(std::move(label)) {}

protected:
    void Start() override { log_.push_back(label_ + ".start"); }
    void OnApplicationFocus(bool focused) override { log_.push_back(label_ + (focused ? ".focus" : ".blur")); }

private:
    Log& log_;
    std::string label_;
};

class CoreFocusTest : public CoreFixture {
protected:
    static InputFrame Focus(bool gained) {
        InputFrame f;
        (gained ? f.focusGained : f.focusLost) = true;
        return f;
    }
    void AddProbe(const std::string& label) {
        engine.scene()->CreateObject(label).AddComponent<FocusProbe>(log, label);
    }
};

TEST_F(CoreFocusTest, ComponentsThatStartWithoutTheFocusHearOfItAsTheyStart) {
    LoadScene([this](Scene& s) { s.CreateObject("a").AddComponent<FocusProbe>(log, "a"); });
    Frame(Focus(false));  // lost in the scene's first frame, before anything started
    EXPECT_EQ(TakeLog(), (Log{"a.start", "a.blur"}));
    AddProbe("b");
    Frames(2);
    EXPECT_EQ(TakeLog(), (Log{"b.start", "b.blur"}));
    Frame(Focus(true));
    EXPECT_EQ(TakeLog(), (Log{"a.focus", "b.focus"}));
    AddProbe("c");
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"c.start"}));
    Frame(Focus(false));
    EXPECT_EQ(TakeLog(), (Log{"a.blur", "b.blur", "c.blur"}));
}

}  // namespace
}  // namespace rr
