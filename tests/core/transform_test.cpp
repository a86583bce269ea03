// Transforms: world and local space through rotated and scaled parents, re-parenting that keeps
// the world transform, Translate and Rotate in own and world axes, Euler angles as game code
// reads them, MoveTowards, hierarchy lookups, and precision a million units down the road.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/core/core_fixture.h"
#include "tests/core/hook_probe.h"

namespace rr {
namespace {

// World positions are doubles. Near a million their spacing is about 1.2e-10, so this bound still
// holds there, where floats could not come close.
constexpr double kEps = 1e-9;

::testing::AssertionResult Near(const DVec3& got, const DVec3& want, double eps = kEps) {
    // Checks each axis on its own. A NaN component compares false and therefore fails.
    if (glm::all(glm::lessThanEqual(glm::abs(got - want), DVec3(eps)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

// The same rotation, whatever the sign of the quaternion.
::testing::AssertionResult SameRotation(const DQuat& got, const DQuat& want) {
    // For unit quaternions |dot| is the cosine of half the angle between them, so 1e-9 lets
    // through about 9e-5 radians.
    if (std::abs(std::abs(glm::dot(got, want)) - 1.0) <= 1e-9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ: |dot| = " << std::abs(glm::dot(got, want));
}

// The axis must have length 1, as angleAxis does not normalize it.
DQuat AboutAxis(double degrees, const DVec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }
const DVec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// How long a unit step along local x comes out in the world: the world scale of the object.
double WorldScaleX(const Transform& t) { return glm::length(t.TransformPoint(kX) - t.TransformPoint({0, 0, 0})); }

// Starts from an empty scene, so objects made by Root are its only roots and their transforms
// begin without a parent.
class CoreTransformTest : public CoreFixture {
protected:
    void SetUp() override {
        LoadScene([](Scene&) {});
    }
    GameObject& Root(const std::string& name) { return CreateObject(name); }
};

TEST_F(CoreTransformTest, ChildWorldSpaceGoesThroughParentTranslationRotationAndScale) {
    GameObject& parent = Root("Parent");
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, 90, 0});  // +x turns to -z
    parent.transform().SetLocalScale(Vec3(2));
    GameObject& child = parent.CreateChild("Child");
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2),
    // and added to (1, 2, 3) gives (1, 2, 1).
    EXPECT_TRUE(Near(child.transform().position(), {1, 2, 1}));
    EXPECT_TRUE(Near(parent.transform().TransformPoint({1, 0, 0}), {1, 2, 1}));
    // A direction takes only the rotation; with the scale it would have length 2.
    EXPECT_TRUE(Near(parent.transform().TransformDirection({1, 0, 0}), {0, 0, -1}));

    child.transform().SetPosition({5, 2, 3});
    // The same steps backwards: the offset from the parent is (4, 0, 0), turned back it is (0, 0,
    // 4), and halved (0, 0, 2).
    EXPECT_TRUE(Near(child.transform().localPosition(), {0, 0, 2}));
    EXPECT_TRUE(Near(child.transform().position(), {5, 2, 3}));

    // The parent moving later moves the child with it.
    parent.transform().SetLocalPosition({0, 0, 0});
    // The local (0, 0, 2) is what stays, so the child lands at (4, 0, 0) from the new origin.
    EXPECT_TRUE(Near(child.transform().position(), {4, 0, 0}));

    child.transform().SetLocalRotation(AboutAxis(90, kX));
    // The parent's rotation stands on the left: the child's own turn is applied first and the
    // parent's after it.
    EXPECT_TRUE(SameRotation(child.transform().rotation(), AboutAxis(90, kY) * AboutAxis(90, kX)));
    child.transform().SetRotation(AboutAxis(45, kZ));
    EXPECT_TRUE(SameRotation(child.transform().rotation(), AboutAxis(45, kZ)));
    // Setting a world rotation stores the inverse of the parent's rotation times the wanted one.
    EXPECT_TRUE(SameRotation(child.transform().localRotation(), AboutAxis(-90, kY) * AboutAxis(45, kZ)));
}

// Whether the world transform or the local values survive a change of parent.
struct ReparentCase {
    const char* name;
    bool worldPositionStays;
};
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class CoreTransformReparentTest : public CoreTransformTest, public ::testing::WithParamInterface<ReparentCase> {};

// The two parents differ in place, turn and scale, so keeping the wrong set of values shows up in
// the numbers.
TEST_P(CoreTransformReparentTest, ReparentKeepsWorldTransformOrLocalAsAsked) {
    GameObject& a = Root("A");
    a.transform().SetLocalPosition({10, 0, 0});
    GameObject& child = a.CreateChild("Child");
    child.transform().SetLocalPosition({1, 1, 1});
    child.transform().SetLocalRotation(AboutAxis(30, kY));
    GameObject& b = Root("B");
    b.transform().SetLocalPosition({0, 5, 0});
    b.transform().SetLocalRotation(AboutAxis(90, kY));
    b.transform().SetLocalScale(Vec3(2));

    // Read before the move; the child stands at (11, 1, 1) in the world.
    const DVec3 worldPos = child.transform().position();
    const DQuat worldRot = child.transform().rotation();
    child.transform().SetParent(&b.transform(), GetParam().worldPositionStays);

    // The move must be seen from three sides: the child's parent, the old parent's list and the
    // new parent's list.
    EXPECT_EQ(child.transform().parent(), &b.transform());
    EXPECT_EQ(a.transform().childCount(), 0);
    EXPECT_EQ(b.transform().GetChild(0), &child.transform());
    if (GetParam().worldPositionStays) {
        EXPECT_TRUE(Near(child.transform().position(), worldPos));
        EXPECT_TRUE(SameRotation(child.transform().rotation(), worldRot));
        // Under a parent of scale 2 this needs a local scale of one half.
        EXPECT_NEAR(WorldScaleX(child.transform()), 1.0, kEps) << "the world size stays too";
    } else {
        EXPECT_TRUE(Near(child.transform().localPosition(), {1, 1, 1}));
        // The local (1, 1, 1) is kept, doubled to (2, 2, 2) by the new parent's scale, turned with
        // it and added to its position.
        EXPECT_TRUE(Near(child.transform().position(), DVec3(0, 5, 0) + AboutAxis(90, kY) * DVec3(2, 2, 2)));
        EXPECT_NEAR(WorldScaleX(child.transform()), 2.0, kEps);
    }

    // And back out to a scene root.
    const DVec3 before = child.transform().position();
    child.transform().SetParent(nullptr, GetParam().worldPositionStays);
    EXPECT_EQ(child.transform().parent(), nullptr);
    // An object that loses its parent is appended behind the existing roots.
    EXPECT_EQ(engine.scene()->roots().back().get(), &child);
    // With the local values kept, the position may jump when the parent goes, so it is checked
    // only in the other case.
    if (GetParam().worldPositionStays) {
        EXPECT_TRUE(Near(child.transform().position(), before));
    }
}

INSTANTIATE_TEST_SUITE_P(Core, CoreTransformReparentTest,
                         ::testing::Values(ReparentCase{"WorldStays", true}, ReparentCase{"LocalStays", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rotations, inverses and matrices are kept between changes: each read after a change of any
// ancestor, whichever was read before, sees the change.
TEST_F(CoreTransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    GameObject& top = Root("Top");
    GameObject& middle = top.CreateChild("Middle");
    GameObject& leaf = middle.CreateChild("Leaf");
    leaf.transform().SetLocalPosition({0, 0, 1});
    // Reading only the rotation first means that the later position read cannot lean on a value
    // worked out here.
    EXPECT_TRUE(SameRotation(leaf.transform().rotation(), DQuat(1, 0, 0, 0)));  // the rotation only
    top.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(SameRotation(leaf.transform().rotation(), AboutAxis(90, kY)));
    // The leaf's local +z becomes world +x under the quarter turn of the top object.
    EXPECT_TRUE(Near(leaf.transform().position(), {1, 0, 0}));

    leaf.transform().Translate({0, 0, 1});  // fills the middle's inverse
    EXPECT_TRUE(Near(leaf.transform().position(), {2, 0, 0}));
    // Two ancestors change after the inverse was filled, one by scale and one by rotation. The
    // next Translate must work with both changes.
    top.transform().SetLocalScale(Vec3(2));
    middle.transform().SetLocalEulerAngles({0, -90, 0});
    leaf.transform().Translate({0, 0, 1});  // by the world distance along its own axes
    // The two turns cancel, so the leaf faces world +z again. Its local z of 2 is doubled by the
    // scale to 4, and one world unit more makes 5; a move in local units would have given 6.
    EXPECT_TRUE(Near(leaf.transform().position(), {0, 0, 5}));
    leaf.transform().SetPosition({0, 0, 1});
    // Going from world back to local uses the new scale too: 1 / 2 = 0.5.
    EXPECT_TRUE(Near(leaf.transform().localPosition(), {0, 0, 0.5}));
}

TEST_F(CoreTransformTest, ReparentUnderAnInactiveParentDisablesAndACycleIsRefused) {
    GameObject& off = Root("Off");
    off.SetActive(false);
    GameObject& mover = Root("Mover");
    mover.AddComponent<HookProbe>(log, "m");
    GameObject& below = mover.CreateChild("Below");
    // Drops the enable logged when the probe was added, so only the effects of re-parenting
    // remain.
    TakeLog();
    mover.transform().SetParent(&off.transform());
    EXPECT_FALSE(mover.activeInHierarchy());
    // The hook runs at once, inside SetParent and without a frame in between, just as if the
    // object had been switched off.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"m.disable"}));
    mover.transform().SetParent(nullptr);
    // The mover was active in itself all along, so leaving the inactive parent is enough to enable
    // it again.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"m.enable"}));

    // An object under itself is the shortest cycle. Either request would make walks up the parents
    // endless, so both must leave the hierarchy as it was.
    below.transform().SetParent(&below.transform());
    mover.transform().SetParent(&below.transform());  // under its own child: refused
    EXPECT_EQ(mover.transform().parent(), nullptr);
    EXPECT_EQ(below.transform().parent(), &mover.transform());
}

// One move with the rotations and scale around it. worldMove is the expected change in world
// position, whichever space the delta is given in.
struct TranslateCase {
    const char* name;
    DQuat parentRotation;
    Vec3 parentScale;
    DQuat ownRotation;
    DVec3 delta;
    Space space;
    DVec3 worldMove;  // where the object goes, in world units
};
void PrintTo(const TranslateCase& c, std::ostream* os) { *os << c.name; }

class CoreTransformTranslateTest : public CoreTransformTest, public ::testing::WithParamInterface<TranslateCase> {};

TEST_P(CoreTransformTranslateTest, TranslateMovesAlongOwnOrWorldAxesByTheWorldDistance) {
    const TranslateCase& c = GetParam();
    GameObject& parent = Root("Parent");
    parent.transform().SetLocalPosition({3, 0, 7});
    parent.transform().SetLocalRotation(c.parentRotation);
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& o = parent.CreateChild("O");
    o.transform().SetLocalPosition({0.5, 0, 0});
    o.transform().SetLocalRotation(c.ownRotation);
    // Only the difference from here is compared, so the offsets of the parent and the object do
    // not enter the expected values.
    const DVec3 start = o.transform().position();
    o.transform().Translate(c.delta, c.space);
    EXPECT_TRUE(Near(o.transform().position() - start, c.worldMove));
}

// The identity rotation; the quaternion takes w first.
const DQuat kNone{1, 0, 0, 0};
// Own axes include the parent's turn: two quarter turns about y make a half turn, so own +z points
// to world -z. The parent's scale must not stretch the step: under scale 2 a move of 1 is still 1
// in the world, which is half a unit locally.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreTransformTranslateTest,
    ::testing::Values(
        TranslateCase{"SelfPlain", kNone, Vec3(1), kNone, {0, 0, 2}, Space::Self, {0, 0, 2}},
        TranslateCase{"SelfTurned", kNone, Vec3(1), AboutAxis(90, kY), {0, 0, 1}, Space::Self, {1, 0, 0}},
        TranslateCase{"WorldTurned", kNone, Vec3(1), AboutAxis(90, kY), {0, 0, 1}, Space::World, {0, 0, 1}},
        TranslateCase{
            "SelfUnderTurnedParent", AboutAxis(90, kY), Vec3(1), AboutAxis(90, kY), {0, 0, 1}, Space::Self, {0, 0, -1}},
        TranslateCase{"WorldUnderTurnedParent", AboutAxis(90, kY), Vec3(1), kNone, {0, 1, 1}, Space::World, {0, 1, 1}},
        TranslateCase{"SelfUnderScaledParent", kNone, Vec3(2), AboutAxis(90, kY), {0, 0, 1}, Space::Self, {1, 0, 0}},
        TranslateCase{"WorldUnderScaledParent", AboutAxis(90, kX), Vec3(4), kNone, {1, 2, 3}, Space::World, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTransformTest, RotateTurnsAboutOwnAxesOrWorldAxes) {
    GameObject& o = Root("O");
    o.transform().Rotate({0, 90, 0});
    o.transform().Rotate({0, 90, 0});
    // Two quarter turns add up to a half turn, so forward points backwards.
    EXPECT_TRUE(Near(o.transform().TransformDirection(kZ), {0, 0, -1}));

    // Pitched 90 degrees forward: its own y axis is world z.
    GameObject& self = Root("Self");
    self.transform().SetLocalRotation(AboutAxis(90, kX));
    self.transform().Rotate({0, 90, 0}, Space::Self);
    EXPECT_TRUE(Near(self.transform().TransformDirection(kY), {0, 0, 1}));
    // The pitch took forward to world -y. Turning by 90 degrees about the object's own y axis,
    // which is now world z, carries that to world +x.
    EXPECT_TRUE(Near(self.transform().TransformDirection(kZ), {1, 0, 0}));

    GameObject& world = Root("World");
    world.transform().SetLocalRotation(AboutAxis(90, kX));
    world.transform().Rotate({0, 90, 0}, Space::World);
    // Here the turn is about world y, which carries the object's y axis from world +z to +x. In
    // own space, the case above, that axis stays where it is.
    EXPECT_TRUE(Near(world.transform().TransformDirection(kY), {1, 0, 0}));

    // World axes stay world axes below a turned parent.
    GameObject& parent = Root("Parent");
    parent.transform().SetLocalRotation(AboutAxis(90, kY));
    GameObject& child = parent.CreateChild("Child");
    child.transform().Rotate({90, 0, 0}, Space::World);
    // A turn in world axes goes on the left of the whole world rotation, parent included. Applied
    // to the local rotation alone, it would turn about the parent's x axis, which is world -z.
    EXPECT_TRUE(SameRotation(child.transform().rotation(), AboutAxis(90, kX) * AboutAxis(90, kY)));
}

// Angles to set and read back, in degrees. They are given from 0 up to 360, because a negative
// angle would come back as its positive equal.
struct EulerCase {
    const char* name;
    Vec3 degrees;
};
void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.name; }

class CoreTransformEulerTest : public CoreTransformTest, public ::testing::WithParamInterface<EulerCase> {};

// Game code reads the heading back from eulerAngles().y, the wheel's angle from .z: each must
// come back as set over the whole turn (x, the pitch, stays within a quarter turn either way).
TEST_P(CoreTransformEulerTest, EulerAnglesReadBackAsSet) {
    GameObject& o = Root("O");
    o.transform().SetLocalEulerAngles(GetParam().degrees);
    const Vec3 back = o.transform().localEulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], GetParam().degrees[i], 1e-3) << "axis " << i;
    // The object is a root, so its world angles must equal its local ones.
    const Vec3 world = o.transform().eulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(world[i], GetParam().degrees[i], 1e-3) << "axis " << i;
}

// A pitch of 330 must come back as 330 and not as -30. Straight down is the awkward case: at a
// pitch of 90 yaw and roll turn about the same line, so many pairs describe one rotation. The
// expected answer gives the whole turn to yaw and leaves roll at 0.
INSTANTIATE_TEST_SUITE_P(Core, CoreTransformEulerTest,
                         ::testing::Values(EulerCase{"Zero", {0, 0, 0}}, EulerCase{"Yaw45", {0, 45, 0}},
                                           EulerCase{"Yaw135", {0, 135, 0}}, EulerCase{"Yaw180", {0, 180, 0}},
                                           EulerCase{"Yaw270", {0, 270, 0}}, EulerCase{"Yaw315", {0, 315, 0}},
                                           EulerCase{"Pitch30", {30, 0, 0}}, EulerCase{"Pitch330", {330, 0, 0}},
                                           EulerCase{"Roll200", {0, 0, 200}}, EulerCase{"All", {20, 135, 250}},
                                           EulerCase{"StraightDown", {90, 30, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTransformTest, EulerAnglesApplyRollThenPitchThenYaw) {
    // A lean (z) is about the object's own forward axis, a pitch (x) about its own right axis,
    // after the heading (y): a chicken leaning into a turn still looks where it heads.
    GameObject& o = Root("O");
    o.transform().SetLocalEulerAngles({0, 90, 30});
    // The roll is about forward itself and so cannot move it; only the heading of 90 shows, taking
    // +z to +x.
    EXPECT_TRUE(Near(o.transform().TransformDirection(kZ), {1, 0, 0}, 1e-6));
    o.transform().SetLocalEulerAngles({30, 90, 0});
    // In the same way a pitch leaves the right axis alone, and the heading takes +x to -z.
    EXPECT_TRUE(Near(o.transform().TransformDirection(kX), {0, 0, -1}, 1e-6));
    o.transform().Rotate({0, 0, 45});  // own axes: the heading stays
    // The expected value leaves out the added roll of 45, as it turns about the very axis being
    // compared.
    EXPECT_TRUE(Near(o.transform().TransformDirection(kZ), AboutAxis(90, kY) * AboutAxis(30, kX) * kZ, 1e-6));
}

// One step from a start towards a target. expected is exactly the target whenever maxDistance
// covers the gap.
struct TowardsCase {
    const char* name;
    DVec3 from, to;
    double maxDistance;
    DVec3 expected;
};
void PrintTo(const TowardsCase& c, std::ostream* os) { *os << c.name; }

// MoveTowards works on plain values, so this fixture needs no scene or engine.
class CoreTransformTowardsTest : public ::testing::TestWithParam<TowardsCase> {};

TEST_P(CoreTransformTowardsTest, MoveTowardsStepsAtMostTheDistanceAndNeverOvershoots) {
    EXPECT_TRUE(Near(MoveTowards(GetParam().from, GetParam().to, GetParam().maxDistance), GetParam().expected));
}

// Diagonal: the gap (3, 4, 0) has length 5, so 2.5 goes half of it. AlreadyThere has a gap of
// length 0, where dividing by the length would give NaN. FarDownTheRoad moves z by about 0.005 at
// a million, where neighbouring floats lie 0.0625 apart, so it passes only in double precision.
// Its gap (-2, 0, 0.5) has the direction (-4, 0, 1) / sqrt(17).
INSTANTIATE_TEST_SUITE_P(Core, CoreTransformTowardsTest,
                         ::testing::Values(TowardsCase{"PartWay", {0, 0, 0}, {0, 0, 10}, 3, {0, 0, 3}},
                                           TowardsCase{"Diagonal", {1, 1, 1}, {4, 5, 1}, 2.5, {2.5, 3, 1}},
                                           TowardsCase{"ReachesExactly", {0, 0, 0}, {0, 3, 4}, 5, {0, 3, 4}},
                                           TowardsCase{"WouldOvershoot", {0, 0, 0}, {0, 3, 4}, 50, {0, 3, 4}},
                                           TowardsCase{"AlreadyThere", {2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},
                                           TowardsCase{"ZeroStep", {0, 0, 0}, {0, 0, 1}, 0, {0, 0, 0}},
                                           TowardsCase{
                                               "FarDownTheRoad",
                                               {1, 0, 1e6},
                                               {-1, 0, 1e6 + 0.5},
                                               0.02,
                                               {1 - 0.02 * 4 / std::sqrt(17.0), 0, 1e6 + 0.02 / std::sqrt(17.0)}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The id tells which of several markers a search returned.
class Marker : public Component {
public:
    explicit Marker(int id) : id(id) {}
    int id;
};

// The tree is Root with A and B, then B with B0 and B1, and Deep under B0. A is created before B,
// and the search results below depend on that order.
TEST_F(CoreTransformTest, ChildrenByIndexAndNameAndComponentsBelow) {
    GameObject& root = Root("Root");
    GameObject& a = root.CreateChild("A");
    GameObject& b = root.CreateChild("B");
    GameObject& b0 = b.CreateChild("B0");
    GameObject& deep = b0.CreateChild("Deep");
    GameObject& b1 = b.CreateChild("B1");

    EXPECT_EQ(root.transform().childCount(), 2);
    EXPECT_EQ(root.transform().GetChild(1), &b.transform());
    // An index outside the list, at either end, gives null.
    EXPECT_EQ(root.transform().GetChild(2), nullptr);
    EXPECT_EQ(root.transform().GetChild(-1), nullptr);
    EXPECT_EQ(b1.transform().GetSiblingIndex(), 1);
    // The path is a child index per level: 1 is B, 0 is B0, 0 is Deep. A step without such a child
    // gives null, and an empty path gives the object itself.
    EXPECT_EQ(root.ChildAt({1, 0, 0}), &deep);
    EXPECT_EQ(root.ChildAt({1, 5}), nullptr);
    EXPECT_EQ(root.ChildAt({}), &root);

    EXPECT_EQ(root.transform().Find("B"), &b.transform());
    EXPECT_EQ(root.transform().Find("Deep"), nullptr) << "direct children only";
    EXPECT_EQ(root.FindInChildren("Deep"), &deep);
    EXPECT_EQ(root.FindInChildren("Root"), nullptr) << "itself excluded";

    deep.AddComponent<Marker>(1);
    b1.AddComponent<Marker>(2);
    b.SetActive(false);
    Marker* found = root.GetComponentInChildren<Marker>();
    ASSERT_NE(found, nullptr);
    // Deep lies a level further down than B1 but belongs to the earlier branch, so a search level
    // by level would have returned 2.
    EXPECT_EQ(found->id, 1) << "depth first, inactive ones included";
    a.AddComponent<Marker>(3);
    // A comes before B among the children, so its marker is now met first.
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 3);
    root.AddComponent<Marker>(4);
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 4) << "itself first";
    // The search upwards also begins with the object itself. B0 and B have no marker, so from B0
    // it goes on to the root.
    EXPECT_EQ(deep.GetComponentInParent<Marker>()->id, 1);
    EXPECT_EQ(b0.GetComponentInParent<Marker>()->id, 4);

    // Deep is active in itself but lies below the inactive B. The scene's Find with true also
    // looks at such objects.
    EXPECT_EQ(FindObject("Deep"), nullptr) << "inactive";
    EXPECT_EQ(engine.scene()->Find("Deep", true), &deep);
    b.SetActive(true);
    EXPECT_EQ(FindObject("Deep"), &deep);
}

// The parameter is the z at which the run begins.
class CoreTransformPrecisionTest : public CoreTransformTest, public ::testing::WithParamInterface<double> {};

TEST_P(CoreTransformPrecisionTest, SmallOffsetsStayExactFarDownTheRoad) {
    const double z0 = GetParam();
    GameObject& runner = Root("Runner");
    runner.transform().SetPosition({0, 0, z0});
    GameObject& feet = runner.CreateChild("Feet");
    feet.transform().SetLocalPosition({0, 0, 0.02});
    GameObject& toe = feet.CreateChild("Toe");
    toe.transform().SetLocalRotation(AboutAxis(90, kY));
    // The toe's own rotation does not move it. Its offset is along the axes of the unturned feet,
    // so it stays at x 0.001 in the world.
    toe.transform().SetLocalPosition({0.001, 0, 0});

    // A run: small steps forward and across lanes, as the runner moves each frame.
    for (int i = 0; i < 20000; ++i) {
        // The sideways steps cancel over three frames: 0.013 - 2 * 0.0065 = 0.
        runner.transform().Translate({i % 3 == 0 ? 0.013 : -0.0065, 0, 0.37});
        // Checked at every step, so a drift that builds up is caught where it first passes the
        // bound.
        ASSERT_NEAR(feet.transform().position().z - runner.transform().position().z, 0.02, kEps) << i;
    }
    const DVec3 at = runner.transform().position();
    // Wider than the other bounds, because 20000 additions round one after another. At a million
    // each is off by less than 1e-10, about 1e-6 in all at worst.
    EXPECT_NEAR(at.z, z0 + 20000 * 0.37, 1e-5);
    EXPECT_TRUE(Near(feet.transform().position() - at, {0, 0, 0.02}));
    EXPECT_TRUE(Near(toe.transform().position() - at, {0.001, 0, 0.02}));

    // Re-parenting out and back keeps the offset too.
    feet.transform().SetParent(nullptr);
    // The world offset has to go through the large coordinate and back, so it is right to within
    // double spacing there and not bit for bit.
    EXPECT_TRUE(Near(feet.transform().position() - at, {0, 0, 0.02}));
    feet.transform().SetParent(&runner.transform());
    EXPECT_TRUE(Near(feet.transform().localPosition(), {0, 0, 0.02}));
}

// The name uses the whole part of the value, since a test name cannot hold a dot: Z0, Z1000000 and
// Z987654, which are still distinct. The last start has a fraction that binary cannot hold
// exactly.
INSTANTIATE_TEST_SUITE_P(Core, CoreTransformPrecisionTest, ::testing::Values(0.0, 1'000'000.0, 987'654.321),
                         [](const auto& info) { return "Z" + std::to_string(static_cast<long long>(info.param)); });

}  // namespace
}  // namespace rr
