// The game's model names and their builders; see model_table.h.
#include "content/models/model_table.h"

#include <string>

#include "content/models/chicken_model.h"
#include "content/models/clothing_models.h"
#include "content/models/cook_model.h"
#include "content/models/farm_road_model.h"
#include "content/models/marker_models.h"
#include "content/models/model_palette.h"
#include "content/models/pickup_models.h"
#include "content/models/scenery_models.h"
#include "content/models/track_models.h"
#include "content/models/vehicle_models.h"
#include "content/models/wheel_models.h"
#include "platform/assets/model_library.h"

namespace rr {

namespace {

// The wall is modelled as long as the test track's so its metre-wide stripes keep their width
// there; other lengths stretch them a little.
constexpr float kWallModelLength = 50.0f;

}  // namespace

void RegisterModels() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    ModelLibrary::RegisterSkinned("chicken", [] {
        ChickenModel chicken = BuildChicken();
        return SkinnedModel{std::move(chicken.mesh), std::move(chicken.skeleton)};
    });
    RegisterClothingModels();
    RegisterWheelModels();
    // The road's box is the 8-wide, 1-deep slab under the lanes; the fields, fences and farm
    // reach out beyond it and keep their own scale.
    ModelOptions road;
    road.fitBox = ModelBounds{{-4.0f, -1.0f, 0.0f}, {4.0f, 0.0f, kFarmRoadTileLength}};
    road.tileAlongZ = true;
    ModelLibrary::Register("road", BuildFarmRoadTile, road);
    ModelLibrary::Register("low_barrier", [] { return BuildLowBarrier(); });
    ModelLibrary::Register("low_barrier_contrast", [] { return BuildLowBarrier(kHighContrastColours); });
    // The collider is the striped bar alone; the posts reach below it to the ground.
    ModelOptions bar;
    bar.fitBox = ModelBounds{{-0.89f, 0.9f, -0.15f}, {0.89f, 1.5f, 0.15f}};
    ModelLibrary::Register(
        "hanging_bar", [] { return BuildHangingBar(); }, bar);
    ModelLibrary::Register(
        "hanging_bar_contrast", [] { return BuildHangingBar(kHighContrastColours); }, bar);
    ModelLibrary::Register("wall_barrier", [] { return BuildLongBarrier(kWallModelLength); });
    ModelLibrary::Register("wall_barrier_contrast",
                           [] { return BuildLongBarrier(kWallModelLength, kHighContrastColours); });
    ModelLibrary::Register("coin", BuildCoin);
    ModelLibrary::Register("rocket_pack", BuildRocketPack);
    ModelLibrary::Register("barn", BuildBarn);
    ModelLibrary::Register("tree", BuildTree);
    ModelLibrary::Register("cloud", BuildCloud);
    // The cook and the turbines are placed by their feet, on the ground.
    ModelOptions standing;
    standing.anchor = ModelOptions::Anchor::Base;
    ModelLibrary::Register("big_cook", BuildBigCook, standing);
    ModelLibrary::Register("best_flag", BuildBestFlag, standing);
    ModelLibrary::Register("glow", BuildGlow);
    ModelLibrary::Register("car_red", [] { return BuildCar(palette::kCarRed, false); });
    ModelLibrary::Register("car_red_lit", [] { return BuildCar(palette::kCarRed, true); });
    ModelLibrary::Register("car_blue", [] { return BuildCar(palette::kCarBlue, false); });
    ModelLibrary::Register("car_blue_lit", [] { return BuildCar(palette::kCarBlue, true); });
    for (const char* car : {"car_red_contrast", "car_blue_contrast"}) {
        ModelLibrary::Register(car, [] { return BuildCar(palette::kContrastLight, false); });
        ModelLibrary::Register(std::string(car) + "_lit", [] { return BuildCar(palette::kContrastLight, true); });
    }
    ModelLibrary::Register("aircraft", BuildAircraft);
    ModelLibrary::Register("propeller", BuildPropeller);
    ModelLibrary::Register("turbine_tower", BuildTurbineTower, standing);
    ModelLibrary::Register("turbine_rotor", BuildTurbineRotor);
}

}  // namespace rr
