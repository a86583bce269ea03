// The scenery's own motion and the world's bend: aircraft on one of three headings with spinning
// propellers, turbines turning, and the two shader values with the trimming clamped.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "platform/engine_shader.h"
#include "tests/core/core_fixture.h"
#include "world/aircraft_1.h"
#include "world/curved_world.h"
#include "world/windpowergenerator.h"

namespace rr {
namespace {

class Scenery : public CoreFixture {};

// One case: the values given and the trimming the shader should then hold. A trimming of 1.5 shows
// as 1 and -0.2 as 0, while curvatures of -7.5 and 40 go through unchanged.
struct Bend {
    const char* name;
    float curvature, trimming;
    float shownTrimming;
};

class CurvedWorldValues : public CoreFixture, public ::testing::WithParamInterface<Bend> {};

TEST_P(CurvedWorldValues, CurvatureAsGivenTrimmingClampedToZeroToOne) {
    CurvedWorld::SetValues(GetParam().curvature, GetParam().trimming);
    EXPECT_EQ(Shader::GetGlobalFloat("_Curvature"), GetParam().curvature);
    EXPECT_EQ(Shader::GetGlobalFloat("_Trimming"), GetParam().shownTrimming);
}

INSTANTIATE_TEST_SUITE_P(Values, CurvedWorldValues,
                         ::testing::Values(Bend{"Defaults", 2, 0.06f, 0.06f}, Bend{"TrimmingOver1", -7.5f, 1.5f, 1},
                                           Bend{"TrimmingBelow0", 40, -0.2f, 0}, Bend{"TrimmingAt1", 0, 1, 1}),
                         [](const ::testing::TestParamInfo<Bend>& info) { return std::string(info.param.name); });

TEST_F(Scenery, TheCurvedWorldSetsItsValuesWhenItsSceneStarts) {
    // Shader globals outlive a scene, so they are zeroed first; the values read below can then
    // only come from the component's start.
    CurvedWorld::SetValues(0, 0);
    LoadScene([](Scene& s) {
        auto& bend = s.CreateObject("CurvedWorld").AddComponent<CurvedWorld>();
        bend.curvature = 3;
        bend.trimming = 2;
    });
    Frame();
    EXPECT_EQ(Shader::GetGlobalFloat("_Curvature"), 3);
    EXPECT_EQ(Shader::GetGlobalFloat("_Trimming"), 1);
}

TEST_F(Scenery, ACurvedWorldLeftAsMadeBendsByTwoAndTrimsBySixHundredths) {
    // Zeroed so that values left by an earlier test cannot pass for the component's defaults.
    CurvedWorld::SetValues(0, 0);
    LoadScene([](Scene& s) { s.CreateObject("CurvedWorld").AddComponent<CurvedWorld>(); });
    Frame();
    EXPECT_EQ(Shader::GetGlobalFloat("_Curvature"), 2);
    EXPECT_EQ(Shader::GetGlobalFloat("_Trimming"), 0.06f);
}

TEST_F(Scenery, EachAircraftTakesOneOfThreeHeadingsAndFliesOnAlongIt) {
    std::vector<Aircraft_1*> planes;
    LoadScene([&](Scene& s) {
        for (int i = 0; i < 30; ++i) {
            GameObject& plane = s.CreateObject("Aircraft_1");
            // The order of the children matters: the aircraft takes its second child, index 1, as
            // the propeller, so the body has to be made first.
            plane.CreateChild("Body");
            plane.CreateChild("Propeller");
            planes.push_back(&plane.AddComponent<Aircraft_1>());
        }
    });
    Frame();  // the start step and one frame of flight
    std::set<int> headings;
    for (Aircraft_1* plane : planes) {
        const int heading = static_cast<int>(std::lround(plane->transform().localEulerAngles().y));
        // Directions 1, 2 and 3 give headings of 110, 90 and 70 degrees.
        EXPECT_EQ(heading, 110 - 20 * (plane->randomDirection - 1));
        headings.insert(heading);
        ASSERT_EQ(plane->propeller, plane->transform().GetChild(1));
    }
    // All three headings must turn up among the 30 planes. With an even draw, the chance of one
    // being absent is about 3 * (2/3)^30, or 1 in 60,000.
    EXPECT_EQ(headings, (std::set<int>{70, 90, 110}));

    Aircraft_1& plane = *planes.front();
    const DVec3 from = plane.transform().position();
    // The plane flies along its own x axis, so the expected step of 20 units a second is measured
    // along that axis as turned into the world.
    const DVec3 along = plane.transform().TransformDirection({1, 0, 0});
    const DQuat spin = plane.propeller->localRotation();
    Frame();
    EXPECT_LT(glm::length(plane.transform().position() - (from + along * (20.0 * kFrame))), 1e-5);
    // Multiplying on the right turns the propeller about its own x axis, at 800 degrees a second.
    const DQuat turned = spin * glm::angleAxis(glm::radians(800.0 * kFrame), DVec3(1, 0, 0));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 when
    // the two agree.
    EXPECT_NEAR(std::abs(glm::dot(plane.propeller->localRotation(), turned)), 1, 1e-6);
}

TEST_F(Scenery, ATurbineTurnsAboutItsUpAxisAtItsSpeed) {
    Windpowergenerator* turbine = nullptr;
    LoadScene([&](Scene& s) { turbine = &s.CreateObject("Turbine").AddComponent<Windpowergenerator>(); });
    Frames(3);
    // The turn is -30 degrees a second, and Euler angles read back from 0 to 360, so a small
    // negative turn shows just under 360. Frames of 1/60 s would give 358.5.
    EXPECT_NEAR(turbine->transform().localEulerAngles().y, 360 - 30 * 3 * kFrame, 1e-3);
}

}  // namespace
}  // namespace rr
