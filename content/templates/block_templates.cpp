/*
 * Turns the parsed block maps into templates that fill a block object with pickups, obstacles,
 * cars and cooks. BlockMaps parses the texts on its first call and keeps the result; BlockTemplate
 * wraps one map in a function, and running that function leads to BuildBlock, which walks the
 * map's pieces and picks a builder by the cell character. Positions are local to the block: x
 * comes from the lane, z from the row. Moving cars and cooks are built asleep beside a trigger
 * that holds a pointer to them, so both must belong to the same block.
 */
#include "content/templates/block_templates.h"

#include "content/animations/cook_animations.h"
#include "content/blocks/block_map_texts.h"
#include "content/templates/model_attach.h"
#include "content/templates/obstacles.h"
#include "platform/engine_animator.h"
#include "platform/engine_physics.h"
#include "platform/log.h"
#include "vocabulary/layers.h"
#include "vocabulary/tags.h"
#include "world/cars_go.h"
#include "world/coin.h"
#include "world/coin_fly.h"
#include "world/cook.h"
#include "world/cook_activator.h"
#include "world/item_rockets.h"
#include "world/start_cars_go.h"

namespace rr {

namespace {

constexpr float kCoinSize = 0.8f;
// A flying coin grows to the scale 0.08: its parts are modelled 1 / 0.08 times bigger.
constexpr float kFlyingCoinScale = 0.08f;
constexpr float kFlyingCoinStartScale = 0.02f;
constexpr float kTriggerWidth = 6.6f;  // across all three lanes

// Size and centre are in the object's own space, so a scale on the object shrinks its trigger as
// well.
BoxCollider& Trigger(GameObject& o, Vec3 size, Vec3 centre = Vec3(0)) {
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = centre;
    return box;
}

// The disc stands upright and spins about the vertical: the spinning child's z axis points up.
void CoinModel(GameObject& coin, float unit) {
    // The two tilts cancel out, so the disc faces as the coin does, thin along z, while the child
    // between them has the upright z axis to turn about.
    GameObject& spin = coin.CreateChild("CoinModel");
    spin.transform().SetLocalEulerAngles({-90, 0, 0});
    GameObject& disc = spin.CreateChild("Disc");
    disc.transform().SetLocalEulerAngles({90, 0, 0});
    AttachModel(disc, "coin", Vec3(0.7f, 0.7f, 0.12f) * unit, false);
}

void AddCoin(GameObject& block, DVec3 at) {
    GameObject& coin = block.CreateChild("Coin");
    coin.SetTag(Tags::kCoin);
    coin.SetLayer(layers::kPickup);
    coin.transform().SetLocalPosition(at);
    Trigger(coin, Vec3(kCoinSize));
    CoinModel(coin, 1);
    coin.AddComponent<Coin>();
}

void AddFlyingCoin(GameObject& block, DVec3 at) {
    GameObject& coin = block.CreateChild("CoinFly");
    coin.SetTag(Tags::kCoin);
    coin.SetLayer(layers::kPickup);
    coin.transform().SetLocalPosition(at);
    coin.transform().SetLocalScale(Vec3(kFlyingCoinStartScale));
    // 1 / 0.08 is 12.5, so the trigger is 10 units wide in the coin's space: 0.2 in the block at
    // the start scale 0.02, and the 0.8 of a ground coin at the full scale 0.08.
    const float unit = 1 / kFlyingCoinScale;
    Trigger(coin, Vec3(kCoinSize * unit));
    CoinModel(coin, unit);
    coin.AddComponent<CoinFly>();
}

void AddRockets(GameObject& block, DVec3 at) {
    GameObject& item = block.CreateChild("Item_Rockets");
    item.SetTag(Tags::kFlySkill);
    item.SetLayer(layers::kPickup);
    item.transform().SetLocalPosition(at);
    Trigger(item, {1.4f, 1.6f, 1.4f});
    // The trailing 0 and 1 count the children in order of creation; a child added between them
    // would shift the glow's number.
    AttachModel(item.CreateChild("RocketsModel"), "rocket_pack", {0.7f, 1.1f, 0.35f}, false);  // 0
    GameObject& glow = item.CreateChild("SunShine");                                           // 1
    glow.transform().SetLocalPosition({0, 0, -0.3});
    AttachModel(glow, "glow", {1.8f, 1.8f, 0.02f}, false);
    item.AddComponent<Item_Rockets>();
}

// A car on its lane, its body an obstacle; `starts` gives it a start trigger `trigger` before it
// and turns it to drive toward the chicken.
void AddCar(GameObject& block, int lane, double nearZ, double length, bool starts, const BlockMap& map) {
    // CarBox gives the centre of the box. The car itself stands at ground level and its body child
    // is raised to the centre's height, 0.8 for a car 1.6 high.
    const obstacles::SolidBox solid = obstacles::CarBox(lane, nearZ, length);
    const bool red = lane != 1;
    GameObject& car = block.CreateChild("Car");
    car.transform().SetLocalPosition({solid.centre.x, 0, solid.centre.z});
    auto& look = AttachModel(car, obstacles::ObstacleLook(red ? "car_red" : "car_blue").c_str(),
                             {solid.size.x, solid.size.y, solid.size.z}, false);
    // The solid box sits on a child because a starting car carries a trigger box of its own, and
    // the two need different layers and sizes.
    GameObject& body = car.CreateChild(CarsGO::kBodyChild);
    body.SetLayer(layers::kObstacle);
    body.transform().SetLocalPosition({0, solid.centre.y, 0});
    body.AddComponent<BoxCollider>().size = solid.size;
    if (!starts) return;
    // The body is centred on the car's origin, so the half turn leaves it filling the same stretch
    // of lane.
    car.transform().SetLocalEulerAngles({0, 180, 0});
    // Wide enough to touch a chicken in the next lane: a car passing close flashes at it.
    Trigger(car, {4.0f, 2.0f, solid.size.z + 0.6f}, {0, 1, 0});
    auto& go = car.AddComponent<CarsGO>();
    go.carSpeed = map.carSpeed;
    // The lit name builds on the look already chosen, so a red car in high contrast pairs
    // "car_red_contrast" with "car_red_contrast_lit".
    go.material = {look.model, look.model + "_lit"};
    // The car waits with its driving component disabled; the start trigger below is handed the
    // car.
    go.SetEnabled(false);
    GameObject& start = block.CreateChild("StartCarsGO");
    // A child of the block and not of the car, so it stays put when the car moves. With nearZ 20.2
    // and carTrigger 15 its centre lies at z 5.2, and at x 0 it spans the lanes.
    start.transform().SetLocalPosition({0, 1.5, nearZ - map.carTrigger});
    Trigger(start, {kTriggerWidth, 3, 1});
    start.AddComponent<StartCarsGO>().car = &car;
}

void AddCook(GameObject& block, int lane, double z, char cell, const BlockMap& map) {
    GameObject& activator = block.CreateChild("CookActivator");
    const double x = obstacles::LaneX(lane);
    activator.transform().SetLocalPosition({x, 0, z});
    // The centre's -x undoes the activator's lane offset, so the trigger spans the whole road
    // whichever lane the cook is in; -cookTrigger moves it toward the near end of the block.
    Trigger(activator, {kTriggerWidth, 3, 1}, {static_cast<float>(-x), 1.5f, -map.cookTrigger});
    GameObject& cook = activator.CreateChild("Cook");
    auto& anim = cook.AddComponent<Animator>();
    anim.SetController(CookController());
    Trigger(cook, {1.2f, 2.2f, 0.8f}, {0, 1.1f, 0});
    cook.AddComponent<Cook>();
    AttachModel(cook.CreateChild(kCookBody), "big_cook", {1.3f, 2.2f, 0.65f}, false);
    // The cook sleeps as a child while the activator, which carries the trigger, stays active and
    // can still be touched.
    cook.SetActive(false);
    auto& wake = activator.AddComponent<CookActivator>();
    wake.Cook = &cook;
    wake.cookAnim = &anim;
    // BuildBlock passes '<', '>' or '^' here, so the last case stands for '^'.
    wake.whereToJump = cell == '<' ? WhereToJump::left : cell == '>' ? WhereToJump::right : WhereToJump::up;
}

void BuildBlock(GameObject& block, const BlockMap& map) {
    const double row = BlockMap::kRowLength;
    for (const BlockMap::Piece& p : map.Pieces()) {
        const double nearZ = map.RowStart(p.firstRow);
        // Both end rows count: a piece from row 3 to row 5 is three rows long.
        const double length = row * (p.lastRow - p.firstRow + 1);
        // The middle of the first row, not of the whole piece: pickups, low barriers, bars and
        // cooks stand here, while walls and cars use nearZ and length.
        const double middle = nearZ + row / 2;
        const double x = obstacles::LaneX(p.lane);
        switch (p.cell) {
            case 'o':
                AddCoin(block, {x, kGroundCoinY, middle});
                break;
            case '*':
                if (map.kind == BlockMap::Kind::Coins)
                    AddFlyingCoin(block, {x, kFlightCoinY, middle});
                else
                    AddCoin(block, {x, kJumpCoinY, middle});
                break;
            case 'L':
                // The obstacle functions take the near end, so half the depth is taken off to
                // centre the barrier on the row: 0.2 for a depth of 0.4.
                obstacles::LowBarrier(block, p.lane, middle - obstacles::kLowDepth / 2);
                break;
            case 'H':
                obstacles::HangingBar(block, p.lane, middle - obstacles::kBarDepth / 2);
                break;
            case 'W':
                obstacles::WallBarrier(block, p.lane, nearZ, length);
                break;
            case 'C':
                // Cars are drawn in by 0.2 at each end, which leaves a gap of 0.4 between two car
                // pieces that follow each other in a lane.
                AddCar(block, p.lane, nearZ + 0.2, length - 0.4, false, map);
                break;
            case 'D':
                AddCar(block, p.lane, nearZ + 0.2, length - 0.4, true, map);
                break;
            case 'R':
                AddRockets(block, {x, 0.9, middle});
                break;
            case '<':
            case '>':
            case '^':
                AddCook(block, p.lane, middle, p.cell, map);
                break;
            default:
                break;
        }
    }
    if (map.kind == BlockMap::Kind::Flight) AddFlightCeiling(block, map.length());
}

std::vector<BlockMap> ParseAll() {
    std::vector<BlockMap> maps;
    for (const BlockMapText& t : BlockMapTexts()) {
        BlockMap map;
        std::string error;
        if (BlockMap::Parse(t.file, t.text, &map, &error))
            maps.push_back(std::move(map));
        else
            log::Warn("block map left out: " + error);
    }
    return maps;
}

}  // namespace

const std::vector<BlockMap>& BlockMaps() {
    // Built once and not changed afterwards, so the pointers from BlockMapsOf and the references
    // held by templates stay valid.
    static const std::vector<BlockMap> maps = ParseAll();
    return maps;
}

std::vector<const BlockMap*> BlockMapsOf(BlockMap::Kind kind) {
    std::vector<const BlockMap*> out;
    for (const BlockMap& m : BlockMaps())
        if (m.kind == kind) out.push_back(&m);
    return out;
}

Template BlockTemplate(const BlockMap& map) {
    // The map is captured by reference and read when the template runs, so it must outlive the
    // template. A map from BlockMaps does; a local one would not.
    return {map.name, [&map](GameObject& block) { BuildBlock(block, map); }};
}

void AddFlightCeiling(GameObject& block, double length) {
    GameObject& ceiling = block.CreateChild("FlightCeiling");
    ceiling.SetLayer(layers::kGround);
    // The box is 1 thick, so its centre goes at 7.0 to put the underside at 6.5. It reaches half
    // of `length` to each side of the block's origin.
    ceiling.transform().SetLocalPosition({0, kCeilingY + 0.5, 0});
    ceiling.AddComponent<BoxCollider>().size = {12, 1, static_cast<float>(length)};
}

}  // namespace rr
