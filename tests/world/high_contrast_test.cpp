// High-contrast obstacles: a track laid while the player asks for them wears the contrast models,
// whose colours stand apart from the asphalt by lightness, where the usual warning red does not.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/models/model_palette.h"
#include "content/models/track_models.h"
#include "platform/assets/model_library.h"
#include "platform/engine_render.h"
#include "tests/support/game_fixture.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

// Relative luminance of a linear colour (the palette's are given as sRGB-looking values).
float Lightness(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class HighContrast : public GameFixture {
protected:
    std::set<std::string> TrackModels() {
        std::set<std::string> models;
        engine->scene()->ForEachObject([&](GameObject& o) {
            if (const auto* look = o.GetComponent<MeshRenderer>()) models.insert(look->model);
        });
        return models;
    }
};

TEST_F(HighContrast, TheTrackWearsTheContrastModelsOnlyWhileAskedFor) {
    const std::set<std::string> obstacles = {"low_barrier", "hanging_bar", "wall_barrier"};
    Load("TestTrack_Scene");
    for (const std::string& model : TrackModels()) EXPECT_EQ(model.find("_contrast"), std::string::npos) << model;
    store.SetInt(PrefKeys::kHighContrast, 1);
    Load("TestTrack_Scene");
    int contrast = 0;
    for (const std::string& model : TrackModels()) {
        EXPECT_EQ(obstacles.count(model), 0u) << model;
        if (model.ends_with("_contrast")) {
            ++contrast;
            EXPECT_NE(ModelLibrary::Find(model), nullptr) << model;
        }
    }
    EXPECT_GE(contrast, 3) << "the low barrier, the hanging bar and the wall at least";
}

TEST(HighContrastColours, EveryObstacleColourIsFarLighterOrDarkerThanTheRoad) {
    const float road = Lightness(palette::kAsphalt);
    const ObstacleColours& c = kHighContrastColours;
    for (const glm::vec4& colour : {c.board, c.panel, c.cap, c.stripe, c.stripeOther, c.wall, c.wallCap, c.band})
        EXPECT_GT(std::abs(Lightness(colour) - road), 0.3f);
    EXPECT_LT(std::abs(Lightness(kWarningColours.board) - road), 0.15f) << "why the usual board needs a twin";
}

}  // namespace
}  // namespace rr
