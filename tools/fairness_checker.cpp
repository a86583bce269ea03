#include "tools/fairness_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_set>

#include "content/templates/block_templates.h"
#include "content/templates/obstacles.h"
#include "engine/physics/collision_world.h"
#include "runner/player_movement.h"
#include "vocabulary/layers.h"
#include "world/road_sight.h"

namespace rr {

namespace {

// The chicken's box relative to its position: the controller from just behind the feet to the tip
// of the forward rays.
constexpr double kHalfWidth = motion::kRadius;
constexpr double kBackZ = 0.05;
constexpr double kFrontZ = PlayerMovement::kLowRay.z + 0.02;
constexpr double kLeadIn = 4;      // the walk starts this far before the first block
constexpr double kDecision = 0.1;  // seconds of game time between two swipes
// With nothing solid this far ahead no swipe is needed yet: a second of running is room enough
// for two lane changes and a whole jump or slide.
constexpr double kLookAhead = 16;
// Longer than any move (a slide is 11.2 units) plus two lane changes (4 units).
constexpr double kClearStretch = 24;
constexpr double kTriggerHalfDepth = 0.5;
// What a frame's move and rays can reach, around the walk's z: a frame's run is at most 1.6 units.
constexpr double kNearBehind = 1, kNearAhead = 2;

// One path's runner; its z is the walk's, the same for every path.
using Runner = motion::Body;

enum Action { kNone, kLeft, kRight, kUp, kDown };

motion::Swipes SwipesOf(Action a) { return {a == kLeft, a == kRight, a == kUp, a == kDown}; }

struct StateKey {
    long long a, b;
    bool operator==(const StateKey&) const = default;
};
struct KeyHash {
    size_t operator()(const StateKey& k) const { return std::hash<long long>()(k.a * 1000003LL ^ k.b); }
};

StateKey KeyOf(const Runner& r) {
    auto q = [](double v, double step) { return static_cast<long long>(std::lround(v / step)); };
    const long long a = q(r.x, 0.01) * 1000000 + q(r.y, 0.01) * 100 + r.line * 10 + r.targetLine;
    const long long b = q(r.verticalVelocity, 0.05) * 100000 + q(r.isSliding ? r.slid : -1, 0.01) * 10 +
                        (r.canMove ? 4 : 0) + (r.grounded ? 2 : 0) + (r.gravity != motion::kGravity ? 1 : 0);
    return {a, b};
}

// Running straight in `lane` on the ground.
Runner Idle(int lane, float dt) {
    Runner r;
    r.line = r.targetLine = lane;
    r.x = motion::LaneX(lane);
    r.verticalVelocity = r.direction.y = motion::kGravity * dt;
    return r;
}

bool Valid(const Runner& r, Action a) {
    switch (a) {
        case kNone:
            return true;
        case kLeft:
            return r.canMove && r.line > 0;
        case kRight:
            return r.canMove && r.line < 2;
        case kUp:
            return r.grounded && r.canMove;
        case kDown:
            return (r.grounded && !r.isSliding) || (!r.grounded && r.gravity == motion::kGravity);
    }
    return false;
}

// The runner's sensing reach, its scene values, read once.
struct Reach {
    float forward, side;
};
const Reach& Reaches() {
    static const Reach reach = [] {
        const PlayerMovement runner;
        return Reach{runner.obstrCheckMaxDistance, runner.wallCheckMaxDistance};
    }();
    return reach;
}

constexpr uint64_t kObstacleData = 1;  // the user data of an obstacle's box; the road's is 0

// The road under a walk from `from` to `to`, its surface at 0, as wide as the kicks can reach.
void AddRoad(CollisionWorld& world, double from, double to) {
    world.Add({{-4, -1, from}, {4, 0, to}}, layers::kGround, false, 0);
}

// The motion's world for a path of the search: the open road, with the chicken's box swept over
// the frame's move (from just behind the feet to the tip of the forward rays) and its side rays at
// the end of it, against the solids `hits` knows. Touching one is a crash. It stands in for the
// runner's controller at a tenth of its cost and touches whatever the controller would.
template <class Hits>
struct BoxFrame : motion::OpenRoad {
    double z;
    const Hits& hits;
    bool crashed = false;

    void Move(const Vec3& motion) {
        const double x = r.x, y = r.y;
        OpenRoad::Move(motion);
        const double height = (r.isSliding ? motion::kSliding : motion::kStanding).height;
        const DVec3 lo{std::min(x, r.x) - kHalfWidth, std::min(y, r.y) + 0.001, z + kBackZ};
        const DVec3 hi{std::max(x, r.x) + kHalfWidth, std::max(y, r.y) + height, z + motion.z + kFrontZ};
        const DVec3 ray = DVec3{r.x, r.y, z + motion.z} + DVec3(PlayerMovement::kSideRay);
        const double reach = Reaches().side;
        crashed = hits(lo, hi) || hits({ray.x - reach, ray.y, ray.z}, {ray.x + reach, ray.y + 1e-3, ray.z + 1e-3});
    }
};

template <class Hits>
Runner BoxStep(Runner r, double z, Action a, float dt, const Hits& hits, bool* crashed) {
    BoxFrame<Hits> frame{{r}, z, hits};
    motion::Step(r, frame, SwipesOf(a), dt);
    *crashed = frame.crashed;
    return r;
}

// The motion's world as the game has it: the runner's controller in a collision world of the
// road and the solids. Touching a solid is a crash.
struct ControllerFrame : motion::OpenRoad {
    double z;
    const CollisionWorld& world;
    bool crashed = false;
    double zAfter = 0;

    void Move(const Vec3& motion) {
        const motion::Shape& s = r.isSliding ? motion::kSliding : motion::kStanding;
        ControllerShape shape;
        shape.height = s.height;
        shape.center = glm::dvec3(s.center);
        shape.radius = motion::kRadius;
        shape.skin = motion::kSkin;
        shape.stepHeight = motion::kStepOffset;
        MoveResult result;
        world.MoveController(shape, {r.x, r.y, z}, glm::dvec3(motion),
                             LayerBit(layers::kGround) | LayerBit(layers::kObstacle), 0, result);
        r.x = result.position.x;
        r.y = result.position.y;
        r.grounded = result.grounded;
        zAfter = result.position.z;
        for (const ControllerContact& c : result.touched) crashed |= world.UserData(c.collider) == kObstacleData;
    }
};

// What the runner's rays see where a frame leaves it: a solid ahead (a loss) or beside it (a
// stagger), either the end of a path.
bool Senses(const CollisionWorld& world, const DVec3& at, bool sliding) {
    const float ahead = Reaches().forward, side = Reaches().side;
    auto cast = [&](const Vec3& offset, const glm::dvec3& dir, float length) {
        return world.Raycast(at + DVec3(offset), dir, length, layers::kWhatIsWall);
    };
    const glm::dvec3 forward{0, 0, 1};
    return cast(PlayerMovement::kLowRay, forward, ahead) ||
           (!sliding &&
            (cast(PlayerMovement::kMiddleRay, forward, ahead) || cast(PlayerMovement::kHighRay, forward, ahead))) ||
           cast(PlayerMovement::kSideRay, {-1, 0, 0}, side) || cast(PlayerMovement::kSideRay, {1, 0, 0}, side);
}

Runner ControllerStep(Runner r, double z, const motion::Swipes& swipes, float dt, const CollisionWorld& world,
                      bool* crashed) {
    ControllerFrame frame{{r}, z, world};
    motion::Step(r, frame, swipes, dt);
    *crashed = frame.crashed || Senses(world, {r.x, r.y, frame.zAfter}, r.isSliding);
    return r;
}

}  // namespace

FairnessChecker::FairnessChecker(const std::vector<const BlockMap*>& blocks)
    : blocks_(blocks), world_(std::make_shared<CollisionWorld>()) {
    for (const BlockMap* map : blocks_) {
        AddSolids(*map, length_);
        length_ += map->length();
    }
    AddRoad(*world_, -1000, length_ + 1000);
    for (const Solid& s : solids_) world_->Add({s.lo, s.hi}, layers::kObstacle, false, kObstacleData);
}

void FairnessChecker::AddSolids(const BlockMap& map, double nearEdge) {
    const double centre = nearEdge + map.length() / 2;
    const double speed = motion::kForwardSpeed;
    auto add = [&](const obstacles::SolidBox& s) {
        const DVec3 half = DVec3(s.size) / 2.0;
        DVec3 c = s.centre;
        c.z += centre;
        solids_.push_back({c - half, c + half, -1e300, 0, &map, nearEdge, c.z - half.z});
    };
    for (const BlockMap::Piece& p : map.Pieces()) {
        const double nearZ = map.RowStart(p.firstRow);
        const double length = BlockMap::kRowLength * (p.lastRow - p.firstRow + 1);
        const double middle = nearZ + BlockMap::kRowLength / 2;
        switch (p.cell) {
            case 'L':
                add(obstacles::LowBarrierBox(p.lane, middle - obstacles::kLowDepth / 2));
                break;
            case 'H':
                add(obstacles::HangingBarBox(p.lane, middle - obstacles::kBarDepth / 2));
                break;
            case 'W':
                add(obstacles::WallBox(p.lane, nearZ, length));
                break;
            case 'C':
                add(obstacles::CarBox(p.lane, nearZ + 0.2, length - 0.4));
                break;
            case 'D': {
                // The car sets off when the chicken's front reaches its trigger and comes on at
                // carSpeed: in the chicken's own positions it blocks a stretch shrunk by v / (16 + v).
                obstacles::SolidBox s = obstacles::CarBox(p.lane, nearZ + 0.2, length - 0.4);
                const double v = map.carSpeed;
                const double wake = centre + nearZ - map.carTrigger - kTriggerHalfDepth - kFrontZ;
                const double n = centre + s.centre.z - s.size.z / 2, f = centre + s.centre.z + s.size.z / 2;
                const double from = (speed * (n - kFrontZ) + v * wake) / (speed + v) + kFrontZ;
                const double to = (speed * (f - kBackZ) + v * wake) / (speed + v) + kBackZ;
                const DVec3 half = DVec3(s.size) / 2.0;
                solids_.push_back(
                    {{s.centre.x - half.x, 0, from}, {s.centre.x + half.x, s.size.y, to}, wake, v, &map, nearEdge, n});
                break;
            }
            default:
                break;  // coins, pickups and cooks do not stop the chicken
        }
    }
}

struct FairnessChecker::Paths {
    std::vector<Runner> runners;
    double z = -kLeadIn;
    long frame = 0;
    float dt = 0;
};

FairnessChecker::Result FairnessChecker::Walk(int startLane, float dt) const {
    Paths paths{{Idle(startLane, dt)}, -kLeadIn, 0, dt};
    return Search(paths, length_);
}

std::shared_ptr<const FairnessChecker::Paths> FairnessChecker::PathsAt(int startLane, float dt, double z) const {
    auto paths = std::make_shared<Paths>(Paths{{Idle(startLane, dt)}, -kLeadIn, 0, dt});
    Search(*paths, z);
    return paths;
}

FairnessChecker::Result FairnessChecker::WalkFrom(const Paths& start, double settledAfter) const {
    Paths paths = start;
    return Search(paths, length_, settledAfter);
}

FairnessChecker::Result FairnessChecker::Search(Paths& paths, double untilZ, double settledAfter) const {
    const float dt = paths.dt;

    std::vector<const Solid*> near;  // the solids this frame's moves can reach
    auto hits = [&](const DVec3& lo, const DVec3& hi) {
        for (const Solid* p : near) {
            const Solid& s = *p;
            if (lo.x < s.hi.x && hi.x > s.lo.x && lo.y < s.hi.y && hi.y > s.lo.y && lo.z < s.hi.z && hi.z > s.lo.z)
                return true;
        }
        return false;
    };
    std::vector<Runner>& frontier = paths.runners;
    std::unordered_set<StateKey, KeyHash> seen;
    const int framesPerDecision = std::max(1, static_cast<int>(std::lround(kDecision / dt)));
    double& z = paths.z;
    Result result;
    for (long& frame = paths.frame; !frontier.empty(); ++frame) {
        result.furthestZ = z;
        result.lanesAtEnd.clear();
        for (const Runner& r : frontier)
            if (std::find(result.lanesAtEnd.begin(), result.lanesAtEnd.end(), r.line) == result.lanesAtEnd.end())
                result.lanesAtEnd.push_back(r.line);
        if (z >= untilZ) {
            result.passable = true;
            return result;
        }
        // On a clear stretch every path can be idle in any lane well before the next solid:
        // those three stand for them all.
        if (!SolidAhead(z - 1, z + kClearStretch)) {
            if (z > settledAfter) {
                result.passable = true;
                return result;
            }
            frontier.clear();
            for (int lane = 0; lane < 3; ++lane) frontier.push_back(Idle(lane, dt));
        }
        const bool decide = frame % framesPerDecision == 0 && SolidAhead(z, z + kLookAhead);
        std::vector<Runner> next;
        near.clear();
        for (const Solid& s : solids_)
            if (s.hi.z > z - kNearBehind && s.lo.z < z + kNearAhead) near.push_back(&s);
        // Between decisions paths run on as they are; they can only meet after one.
        seen.clear();
        for (const Runner& r : frontier) {
            for (Action a : {kNone, kLeft, kRight, kUp, kDown}) {
                if ((!decide && a != kNone) || !Valid(r, a)) continue;
                bool crashed = false;
                const Runner n = BoxStep(r, z, a, dt, hits, &crashed);
                if (!crashed && (!decide || seen.insert(KeyOf(n)).second)) next.push_back(n);
            }
        }
        frontier = std::move(next);
        z += motion::kForwardSpeed * dt;
    }
    std::sort(result.lanesAtEnd.begin(), result.lanesAtEnd.end());
    return result;
}

bool FairnessChecker::SolidAhead(double from, double to) const {
    for (const Solid& s : solids_)
        if (s.hi.z > from && s.lo.z < to) return true;
    return false;
}

std::string FairnessChecker::Describe(const Result& result, int startLane, float dt) const {
    std::string names;
    for (const BlockMap* m : blocks_) names += (names.empty() ? "" : " then ") + m->name;
    // Name the block the paths ended in and the z within it.
    double edge = 0;
    std::string where = "before the first block";
    for (const BlockMap* m : blocks_) {
        if (result.furthestZ >= edge && result.furthestZ < edge + m->length()) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "in %s at z %.1f from its near edge (row %d)", m->name.c_str(),
                          result.furthestZ - edge, static_cast<int>((result.furthestZ - edge) / BlockMap::kRowLength));
            where = buffer;
        }
        edge += m->length();
    }
    std::string lanes;
    for (int lane : result.lanesAtEnd) lanes += (lanes.empty() ? "" : ", ") + std::to_string(lane);
    char head[96];
    std::snprintf(head, sizeof head, " (from lane %d, frame time %.4f s): ", startLane, dt);
    return names + head + (result.passable ? "passable" : "every path ends " + where + " in lanes " + lanes);
}

double FairnessChecker::LastMoment(const Solid& solid, int lane, float dt) const {
    const double run = motion::kForwardSpeed * dt;
    CollisionWorld world;
    AddRoad(world, solid.lo.z - 1000, solid.hi.z + 1000);
    world.Add({solid.lo, solid.hi}, layers::kObstacle, false, kObstacleData);

    // Running on from here the next frame would touch it: the latest a swipe can come.
    const double touch = solid.lo.z - kFrontZ - run;
    const int frames = static_cast<int>(kLookAhead / run);
    for (int k = 0; k < frames; ++k) {
        const double from = touch - k * run;
        for (Action a : {kLeft, kRight, kUp, kDown}) {
            Runner r = Idle(lane, dt);
            if (!Valid(r, a)) continue;
            bool crashed = false;
            r = ControllerStep(r, from, SwipesOf(a), dt, world, &crashed);
            for (double z = from + run; !crashed && z + kBackZ < solid.hi.z; z += run)
                r = ControllerStep(r, z, {}, dt, world, &crashed);
            if (!crashed) return from;
        }
    }
    return -1e300;
}

FairnessChecker::Followed FairnessChecker::Follow(double z, float dt, const std::vector<motion::Swipes>& swipes) const {
    Followed out;
    Runner r;
    r.direction = Vec3(0);  // a run starts standing
    for (const motion::Swipes& in : swipes) {
        const double run = r.direction.z * dt;
        r = ControllerStep(r, z, in, dt, *world_, &out.crashed);
        if (out.crashed) break;
        z += run;
        out.positions.push_back({r.x, r.y, z});
    }
    return out;
}

std::vector<FairnessChecker::Warning> FairnessChecker::Warnings(const HumanModel& human) const {
    std::vector<Warning> out;
    const double speed = motion::kForwardSpeed;
    for (const Solid& s : solids_) {
        // Where the chicken is when a person can know of the solid: it comes into view, and a
        // starting car that sets off in view is known from then on; one that sets off beyond
        // the view comes into it on its way.
        double known = s.nearZ - human.viewDistance;
        if (s.speed > 0)
            known = known <= s.knownAt
                        ? s.knownAt
                        : (s.nearZ - human.viewDistance + s.speed / speed * s.knownAt) / (1 + s.speed / speed);
        for (int lane = 0; lane < 3; ++lane) {
            const double x = obstacles::LaneX(lane);
            if (x + kHalfWidth <= s.lo.x || x - kHalfWidth >= s.hi.x) continue;
            Warning least{s.block, lane, s.nearZ - s.blockEdge, 1e300, 0, 0};
            for (float pace : kPaces)
                for (float fps : kFrameRates) {
                    const double last = LastMoment(s, lane, pace / fps);
                    if (last < -1e299) continue;  // no one swipe passes it: the search judges it
                    const double seconds = (last - known) / speed / pace;
                    if (seconds < least.seconds) {
                        least.seconds = seconds;
                        least.pace = pace;
                        least.frameRate = fps;
                    }
                }
            if (least.seconds < 1e299) out.push_back(least);
        }
    }
    return out;
}

std::vector<std::string> FairnessChecker::Refusals(const HumanModel& human) const {
    std::vector<std::string> out;
    for (const Warning& w : Warnings(human)) {
        if (w.seconds >= human.reactionSeconds) continue;
        char line[256];
        std::snprintf(line, sizeof line,
                      "%s, lane %d, z %.1f from its near edge: %.3f s of warning at pace %.1f and %.0f fps, "
                      "%.3f s short of the reaction time",
                      w.block->name.c_str(), w.lane, w.z, w.seconds, w.pace, w.frameRate,
                      human.reactionSeconds - w.seconds);
        out.push_back(line);
    }
    return out;
}

}  // namespace rr
