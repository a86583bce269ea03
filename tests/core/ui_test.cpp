// The interface model: rectangles laid out from the 1080x1920 reference on screens of other
// sizes, clicks from a press and a release over the same button, and the topmost canvas taking
// the press. Plus the shared number formats.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine_ui.h"
#include "tests/core/core_fixture.h"

namespace rr {
namespace {

// Table rows feed parameterised tests here, and single tests cover sequences a table cannot
// express. The layout tests build canvas, child and UiRect by hand and call ScreenRect with a
// screen size, so they need no frame to run. The click tests go through whole frames instead:
// Press and Release build the input, Frame delivers it, and a counter raised by the button's
// listener shows the result. Each interface test loads an empty scene before it creates objects.
// The format tests need no scene and compare plain strings.
struct LayoutCase {
    // Becomes part of the test's name through the generator passed to the instantiation, so it
    // must be unique within the table and hold only letters and digits.
    const char* name;
    Vec2 screen;
    // Anchor and pivot are fractions of the parent and of the rectangle itself, with (0, 0) at the
    // bottom left. Offset and size are in reference pixels.
    Vec2 anchor, pivot, offset, size;
    // The expected corners, in pixels of the screen given above, with y growing upwards.
    Vec2 min, max;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would print as raw bytes. The other case types below have one
// for the same reason.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, as the fixture already brings the test base class;
// TestWithParam would add a second one. The plain TEST_F tests below share this fixture and must
// not call GetParam, which has no value there.
class CoreUiLayoutTest : public CoreFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CoreUiLayoutTest, RectangleIsPlacedFromTheReferenceAndScaledToFit) {
    const LayoutCase& c = GetParam();
    LoadScene([](Scene&) {});
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& rect = canvas.CreateChild("Rect").AddComponent<UiRect>();
    rect.anchor = c.anchor;
    rect.pivot = c.pivot;
    rect.offset = c.offset;
    rect.size = c.size;
    const UiRect::Rect r = rect.ScreenRect(c.screen);
    // The tolerance absorbs float rounding in the scaled sums.
    EXPECT_NEAR(r.min.x, c.min.x, 1e-3);
    EXPECT_NEAR(r.min.y, c.min.y, 1e-3);
    EXPECT_NEAR(r.max.x, c.max.x, 1e-3);
    EXPECT_NEAR(r.max.y, c.max.y, 1e-3);
}

// Their scales are 1, 0.5 and 0.5625, the smaller of width / 1080 and height / 1920 in each case.
const Vec2 kPortrait{1080, 1920}, kHalf{540, 960}, kSquare{1080, 1080};
// TopRightSquare traced: the scale is 0.5625, so the offset -40 becomes -22.5 and the size 160
// becomes 90. The anchor lies at x = 1080, the pivot puts the right edge at 1080 - 22.5 = 1057.5,
// and the left edge is 90 less, 967.5.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreUiLayoutTest,
    ::testing::Values(
        LayoutCase{"Centre", kPortrait, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {490, 910}, {590, 1010}},
        LayoutCase{"BottomLeft", kPortrait, {0, 0}, {0, 0}, {20, 30}, {200, 100}, {20, 30}, {220, 130}},
        LayoutCase{"TopRight", kPortrait, {1, 1}, {1, 1}, {-40, -60}, {160, 160}, {880, 1700}, {1040, 1860}},
        LayoutCase{"TopStretchPivotMiddle",
                   kPortrait,
                   {0.5f, 1},
                   {0.5f, 0.5f},
                   {0, -200},
                   {600, 120},
                   {240, 1660},
                   {840, 1780}},
        LayoutCase{"CentreHalf", kHalf, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {245, 455}, {295, 505}},
        LayoutCase{"TopRightHalf", kHalf, {1, 1}, {1, 1}, {-40, -60}, {160, 160}, {440, 850}, {520, 930}},
        // A wider screen: the reference height must fit, so everything scales by 1080 / 1920.
        LayoutCase{
            "TopRightSquare", kSquare, {1, 1}, {1, 1}, {-40, -60}, {160, 160}, {967.5f, 956.25f}, {1057.5f, 1046.25f}},
        LayoutCase{
            "BottomLeftSquare", kSquare, {0, 0}, {0, 0}, {20, 30}, {200, 100}, {11.25f, 16.875f}, {123.75f, 73.125f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreUiLayoutTest, ChildRectangleIsPlacedInsideItsParentRectangle) {
    LoadScene([](Scene&) {});
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = canvas.CreateChild("Panel");
    auto& panelRect = panel.AddComponent<UiRect>();
    // With the default centred anchor and pivot the panel covers x 340 to 740 and y 560 to 760 on
    // the reference screen. The badge hangs from its bottom right corner (740, 560), so its own
    // corner lands at (730, 570).
    panelRect.offset = {0, -300};
    panelRect.size = {400, 200};
    auto& badge = panel.CreateChild("Badge").AddComponent<UiRect>();
    badge.anchor = {1, 0};
    badge.pivot = {1, 0};
    badge.offset = {-10, 10};
    badge.size = {50, 50};
    UiRect::Rect r = badge.ScreenRect(kPortrait);
    EXPECT_FLOAT_EQ(r.min.x, 680);
    EXPECT_FLOAT_EQ(r.min.y, 570);
    EXPECT_FLOAT_EQ(r.max.x, 730);
    EXPECT_FLOAT_EQ(r.max.y, 620);
    // The same rectangle is asked again for another screen. Parent and child must both scale, and
    // by one factor only: applying the scale once per level would give a badge 12.5 wide instead
    // of 25.
    r = badge.ScreenRect(kHalf);
    EXPECT_FLOAT_EQ(r.min.x, 340);
    EXPECT_FLOAT_EQ(r.min.y, 285);
    EXPECT_FLOAT_EQ(r.max.x, 365);
    EXPECT_FLOAT_EQ(r.max.y, 310);
}

TEST_F(CoreUiLayoutTest, TheTransformMovesAndScalesAnElementWithItsChildren) {
    LoadScene([](Scene&) {});
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = canvas.CreateChild("Panel");
    auto& panelRect = panel.AddComponent<UiRect>();
    panelRect.size = {400, 200};
    auto& badge = panel.CreateChild("Badge").AddComponent<UiRect>();
    badge.offset = {100, 0};
    badge.size = {50, 50};
    // Scaled about its pivot (the centre), the panel halves; the badge's offset and size with it.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    // The panel shrinks from 400x200 to 200x100 around (540, 960), which gives 440 on the left and
    // 1010 at the top. The badge's centre moves to 540 + 100 * 0.5 = 590 and its width becomes 25,
    // hence 577.5 to 602.5.
    UiRect::Rect r = panelRect.ScreenRect(kPortrait);
    EXPECT_FLOAT_EQ(r.min.x, 440);
    EXPECT_FLOAT_EQ(r.max.y, 1010);
    r = badge.ScreenRect(kPortrait);
    EXPECT_FLOAT_EQ(r.min.x, 577.5f);
    EXPECT_FLOAT_EQ(r.max.x, 602.5f);
    // A local position is an offset in reference pixels, scaled to the screen.
    panel.transform().SetLocalScale({1, 1, 1});
    badge.transform().SetLocalPosition({0, 130, 0});
    r = badge.ScreenRect(kHalf);
    // The screen's middle is 480, the local position adds 130 * 0.5 = 65, and half of the scaled
    // height 50 * 0.5 is 12.5.
    EXPECT_FLOAT_EQ(r.min.y, 480 + 65 - 12.5f);
}

TEST_F(CoreUiLayoutTest, AStretchedRectangleFillsScreensOfEveryShapeAndItsChildrenKeepTheirPlaces) {
    LoadScene([](Scene&) {});
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& shade = canvas.CreateChild("Shade");
    auto& shadeRect = shade.AddComponent<UiRect>();
    shadeRect.size = {1080, 1920};
    // The reference size alone would not fill the other screens: scaled to fit, it would be
    // 1170x2080 on the phone and 607.5x1080 on the square.
    shadeRect.stretch = true;
    auto& top = shade.CreateChild("Top").AddComponent<UiRect>();
    top.anchor = {0.5f, 1};
    top.pivot = {0.5f, 1};
    top.size = {200, 100};
    const Vec2 kPhone{1170, 2532};  // taller than the reference: its width sets the scale
    for (Vec2 screen : {kPortrait, kPhone, kSquare}) {
        const UiRect::Rect r = shadeRect.ScreenRect(screen);
        EXPECT_FLOAT_EQ(r.min.x, 0);
        EXPECT_FLOAT_EQ(r.min.y, 0);
        EXPECT_FLOAT_EQ(r.max.x, screen.x);
        EXPECT_FLOAT_EQ(r.max.y, screen.y);
    }
    // A child anchored to the top sits at the screen's top, sized by the fitting scale.
    const UiRect::Rect t = top.ScreenRect(kPhone);
    EXPECT_FLOAT_EQ(t.max.y, 2532);
    // A difference of two values near 2500 keeps too few digits for EXPECT_FLOAT_EQ, which allows
    // about four units in the last place of the small result, so this check uses a fixed
    // tolerance.
    EXPECT_NEAR(t.max.y - t.min.y, 100 * 1170.0f / 1080, 1e-3);
    // A tween's scale shrinks it about its pivot like any other rectangle.
    shade.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Stretching comes first and the scale second: half of 1080x1920 about (540, 960) runs from
    // 270 to 810 across and from 480 to 1440 upwards.
    const UiRect::Rect half = shadeRect.ScreenRect(kPortrait);
    EXPECT_FLOAT_EQ(half.min.x, 270);
    EXPECT_FLOAT_EQ(half.max.y, 1440);
}

// Points against a 200x100 button in the middle of the reference screen.
const Vec2 kInside{540, 960}, kEdge{639, 1009}, kOutside{540, 1100};

// A canvas with one 200x100 button in the middle of the screen that counts its clicks.
class CoreUiClickTest : public CoreFixture {
protected:
    // Gives each button a canvas of its own, so that sortingOrder decides between buttons at the
    // same place. The listener keeps the raw pointer, so the counter must outlive any frame that
    // can click the button.
    Button& AddButton(const std::string& name, int sortingOrder, int* clicks) {
        GameObject& canvas = CreateObject(name + "Canvas");
        canvas.AddComponent<Canvas>().sortingOrder = sortingOrder;
        GameObject& o = canvas.CreateChild(name);
        o.AddComponent<UiRect>().size = {200, 100};
        auto& button = o.AddComponent<Button>();
        button.AddListener([clicks] { ++*clicks; });
        return button;
    }
    static InputFrame Press(Vec2 at, bool touch) {
        InputFrame f;
        if (touch) {
            // Release uses the same finger id, 0, which makes the two frames one touch.
            f.touches.push_back({0, TouchPhase::Began, at});
        } else {
            // A press frame reports the button as both gone down and held, as the frame of a real
            // press would.
            f.mouseDown = f.mouseHeld = true;
            f.mouse = at;
        }
        return f;
    }
    static InputFrame Release(Vec2 at, bool touch) {
        InputFrame f;
        if (touch) {
            f.touches.push_back({0, TouchPhase::Ended, at});
        } else {
            f.mouseUp = true;
            f.mouse = at;
        }
        return f;
    }
};

struct ClickCase {
    const char* name;
    Vec2 press, release;
    bool touch;
    bool interactable;
    int clicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class CoreUiClickCaseTest : public CoreUiClickTest, public ::testing::WithParamInterface<ClickCase> {};

// The button covers x 440 to 640 and y 910 to 1010, so kEdge at (639, 1009) is one pixel inside
// both far edges and still clicks, while kOutside is 90 pixels above the top.
TEST_P(CoreUiClickCaseTest, PressAndReleaseOverTheSameInteractableButtonClicksIt) {
    const ClickCase& c = GetParam();
    LoadScene([](Scene&) {});
    int clicks = 0;
    Button& button = AddButton("Play", 0, &clicks);
    button.interactable = c.interactable;
    Frame(Press(c.press, c.touch));
    EXPECT_EQ(clicks, 0) << "nothing on the press alone";
    // A frame between press and release checks that the press is remembered while the pointer
    // rests, with the touch reported as Stationary in place of a held mouse button.
    InputFrame held{.mouseHeld = !c.touch, .mouse = c.press};
    if (c.touch) held.touches.push_back({0, TouchPhase::Stationary, c.press});
    Frame(held);
    Frame(Release(c.release, c.touch));
    EXPECT_EQ(clicks, c.clicks);
    // The pressed state must end with the release even when no click came of it.
    EXPECT_FALSE(button.pressed());
    // Two more frames show that a click is delivered once and does not repeat.
    Frames(2);
    EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Core, CoreUiClickCaseTest,
                         ::testing::Values(ClickCase{"Mouse", kInside, kInside, false, true, 1},
                                           ClickCase{"Touch", kInside, kInside, true, true, 1},
                                           ClickCase{"ReleaseOnTheEdge", kInside, kEdge, false, true, 1},
                                           ClickCase{"ReleaseOutside", kInside, kOutside, false, true, 0},
                                           ClickCase{"TouchReleaseOutside", kInside, kOutside, true, true, 0},
                                           ClickCase{"PressOutside", kOutside, kInside, false, true, 0},
                                           ClickCase{"NotInteractable", kInside, kInside, false, false, 0},
                                           ClickCase{"TouchNotInteractable", kInside, kInside, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreUiClickTest, PressAndReleaseInOneFrameClicksAndAHiddenOrDisabledButtonDoesNot) {
    LoadScene([](Scene&) {});
    int clicks = 0;
    Button& button = AddButton("Play", 0, &clicks);
    // Down and up arrive in one frame and the button is no longer held, as when a tap is shorter
    // than a frame. Code that looked only at the held state would miss it.
    InputFrame tap = Press(kInside, false);
    tap.mouseUp = true;
    tap.mouseHeld = false;
    Frame(tap);
    EXPECT_EQ(clicks, 1);

    Frame(Press(kInside, false));
    EXPECT_TRUE(button.pressed());
    button.gameObject().SetActive(false);  // hidden while held
    Frame(Release(kInside, false));
    EXPECT_EQ(clicks, 1);
    Frame(Press(kInside, false));
    Frame(Release(kInside, false));
    EXPECT_EQ(clicks, 1) << "an inactive button takes no press";

    // A fresh press after reactivation starts the second case; the expected count stays at 1, from
    // the tap at the start.
    button.gameObject().SetActive(true);
    Frame(Press(kInside, false));
    button.SetEnabled(false);  // its component switched off while held
    Frame(Release(kInside, false));
    EXPECT_EQ(clicks, 1);
}

TEST_F(CoreUiClickTest, ClickRunsBeforeTheUpdatesOfItsFrame) {
    std::vector<std::string> order;
    class Recorder : public Component {
    public:
        // Holds a reference, so the vector must outlive the frames in which the component updates.
        explicit Recorder(std::vector<std::string>& order) : order_(order) {}

    protected:
        void Update() override { order_.push_back("update"); }

    private:
        std::vector<std::string>& order_;
    };
    LoadScene([](Scene&) {});
    int clicks = 0;
    // This listener is added beside the counting one from AddButton and records when the click
    // arrives.
    AddButton("Play", 0, &clicks).AddListener([&] { order.push_back("click"); });
    CreateObject("Recorder").AddComponent<Recorder>(order);
    Frame(Press(kInside, false));
    // Drops what the press frame recorded, leaving only the release frame's order to compare.
    order.clear();
    Frame(Release(kInside, false));
    EXPECT_EQ(order, (std::vector<std::string>{"click", "update"}));
}

struct CanvasCase {
    const char* name;
    int firstOrder, secondOrder;  // the first canvas is made first
    int firstClicks, secondClicks;
};
void PrintTo(const CanvasCase& c, std::ostream* os) { *os << c.name; }

class CoreUiCanvasTest : public CoreUiClickTest, public ::testing::WithParamInterface<CanvasCase> {};

// Both buttons cover the same area, so only canvas order separates them. The higher order wins,
// also below zero (-1 beats -2), and equal orders go to the canvas made later.
TEST_P(CoreUiCanvasTest, TopmostCanvasTakesThePress) {
    LoadScene([](Scene&) {});
    int first = 0, second = 0;
    AddButton("First", GetParam().firstOrder, &first);
    AddButton("Second", GetParam().secondOrder, &second);
    Frame(Press(kInside, false));
    Frame(Release(kInside, false));
    EXPECT_EQ(first, GetParam().firstClicks);
    EXPECT_EQ(second, GetParam().secondClicks);
}

INSTANTIATE_TEST_SUITE_P(Core, CoreUiCanvasTest,
                         ::testing::Values(CanvasCase{"FirstHigher", 5, 0, 1, 0},
                                           CanvasCase{"SecondHigher", 0, 5, 0, 1},
                                           CanvasCase{"EqualLaterOnTop", 3, 3, 0, 1},
                                           CanvasCase{"NegativeOrders", -1, -2, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreUiClickTest, NonInteractableButtonOnTopBlocksTheOneBelow) {
    LoadScene([](Scene&) {});
    int below = 0, above = 0;
    AddButton("Below", 0, &below);
    // The upper button takes the press although it cannot click, so neither counter moves; a
    // disabled control does not let input through to what it covers.
    AddButton("Above", 10, &above).interactable = false;
    Frame(Press(kInside, false));
    Frame(Release(kInside, false));
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 0);
}

struct FormatCase {
    const char* name;
    // The formatters share this signature, so one table can test them all through a function
    // pointer.
    std::string (*format)(long long);
    long long value;
    const char* text;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class CoreFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CoreFormatTest, NumbersFormatAsScoresAndCounters) {
    EXPECT_EQ(GetParam().format(GetParam().value), GetParam().text);
}

// Six digits is a minimum width: 42 is padded to 000042, but 1234567 keeps its seven digits. The
// signed form adds a plus to positive values only, leaving zero bare. LLONG_MIN is included
// because its magnitude does not fit in a long long, so a formatter that negated the value first
// would overflow.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreFormatTest,
    ::testing::Values(
        FormatCase{"SixZero", FormatSixDigits, 0, "000000"}, FormatCase{"SixSmall", FormatSixDigits, 42, "000042"},
        FormatCase{"SixFull", FormatSixDigits, 999999, "999999"},
        FormatCase{"SixSeven", FormatSixDigits, 1234567, "1234567"},
        FormatCase{"SixLargest", FormatSixDigits, LLONG_MAX, "9223372036854775807"},
        FormatCase{"PlainZero", FormatPlain, 0, "0"}, FormatCase{"Plain", FormatPlain, 17, "17"},
        FormatCase{"PlainNegative", FormatPlain, -5, "-5"}, FormatCase{"SignedPositive", FormatSigned, 37, "+37"},
        FormatCase{"SignedZero", FormatSigned, 0, "0"}, FormatCase{"SignedNegative", FormatSigned, -3, "-3"},
        FormatCase{"SignedSmallest", FormatSigned, LLONG_MIN, "-9223372036854775808"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr
