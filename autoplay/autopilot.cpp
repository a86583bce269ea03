#include "autoplay/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine_physics.h"
#include "platform/engine_report.h"
#include "platform/engine_scene.h"
#include "platform/engine_time.h"
#include "platform/engine_ui.h"
#include "runner/player_movement.h"
#include "runner/runner_motion.h"
#include "vocabulary/layers.h"
#include "world/obs.h"
#include "world/road_sight.h"

namespace rr {

namespace {

// Ray heights above the road: the feet (a low barrier), the head (a hanging bar), and a level
// over any barrier but under any bar's top (what walls and cars fill).
constexpr float kFeetY = 0.3f;
constexpr float kHeadY = 1.15f;
constexpr float kBodyY = 0.72f;
constexpr float kNose = 0.3f;
constexpr float kRayY[] = {kFeetY, kHeadY, kBodyY};  // the order Look casts them in a lane
// What Physics::RaycastEach answers for a ray that hits nothing.
constexpr float kNothing = std::numeric_limits<float>::infinity();
// Lead times in seconds of game time at the pace the chicken closes in.
constexpr float kJumpLead = 0.22f;
constexpr float kSlideLead = 0.22f;
constexpr float kLeaveLead = 0.9f;
constexpr float kCrossLead = 0.4f;  // a lane passed through on the way to the one beyond
// A thing seen ahead and since run past by more than this is behind the chicken.
constexpr float kPassed = 1;

bool Shown(const char* name) {
    GameObject* o = FindObject(name);
    return o && o->activeInHierarchy();
}

}  // namespace

const Autopilot::Skill Autopilot::kExpert{0, 0, 60};
// A person knows of a solid once the camera shows its top over the crest of the bent road: a low
// barrier's (0.6 high, the lowest) the last, and that sight holds for every solid.
const float kPersonSight = static_cast<float>(RoadSightDistance(0.6));
const Autopilot::Skill Autopilot::kCasual{0.35f, 20, kPersonSight};
const Autopilot::Skill Autopilot::kNew{0.5f, 10, kPersonSight};

std::optional<Autopilot::Skill> Autopilot::SkillNamed(const std::string& name) {
    if (name == "expert") return kExpert;
    if (name == "casual") return kCasual;
    if (name == "new") return kNew;
    return std::nullopt;
}

Autopilot::Autopilot(Skill skill, uint64_t seed)
    // Its own numbers, apart from the game's: the road stays the seed's road.
    : skill_(skill), random_(seed * 1000 + static_cast<uint64_t>(skill.missOneIn)) {
    lastBlock_.fill(skill_.view);
}

PlayerMovement* Autopilot::Runner() {
    if (!runner_) {
        GameObject* o = FindObject("Player");
        runner_ = o ? o->GetComponent<PlayerMovement>() : nullptr;
        if (runner_) {
            GameObject* spawner = FindObject("ObstacleSpawner");
            spawner_ = spawner ? spawner->GetComponent<Obs>() : nullptr;
            sights_.clear();
            rockets_.clear();
            missedUntil_.fill(0);
            noticedUntil_.fill(0);
            wasFlying_ = wasLost_ = false;
        }
    }
    return runner_.get();
}

std::string Autopilot::Next(bool busy) {
    PlayerMovement* p = Runner();
    if (p) {
        Look(*p);
        Recall(*p);
        NoteRockets();
        if (p->isFlight && !wasFlying_) ++flights_;
        if (p->isSmash && !wasLost_) ++runsLost_;
        wasFlying_ = p->isFlight;
        wasLost_ = p->isSmash;
    }
    // A swipe plays over four frames and the runner acts on it in the third: until it has
    // played the chicken still looks as it did.
    if (busy) return {};
    if (!p || p->isSmash) return Buttons();
    const Decision d = Steer(*p);
    return Acts(d) ? d.swipe : std::string();
}

void Autopilot::Report(rr::Report& report) const {
    report.Set("autoplay_flights", flights_);
    report.Set("autoplay_runs_lost", runsLost_);
}

void Autopilot::Look(const PlayerMovement& p) {
    const DVec3 at = p.transform().position();
    const float dt = Time::deltaTime();
    const double moved = at.z - lastZ_;
    lastZ_ = at.z;
    Sight sight{Time::unscaledTime(), Time::time(), at.z, {}};
    // Down every lane at the feet, the head and the body, and across each lane. A ray that
    // starts inside a wall or a car beside the chicken sees nothing of it: the ray across tells
    // that the lane is filled right here (in the chicken's own lane that would be a crash
    // already).
    std::array<DVec3, 9> ahead;
    std::array<DVec3, 3> across;
    for (int lane = 0; lane < 3; ++lane) {
        const DVec3 nose{motion::LaneX(lane), 0, at.z + kNose};
        for (int k = 0; k < 3; ++k) ahead[static_cast<size_t>(3 * lane + k)] = nose + DVec3(0, kRayY[k], 0);
        across[static_cast<size_t>(lane)] = nose + DVec3(-1, kBodyY, 0);
    }
    std::array<float, 9> hitAhead;
    std::array<float, 3> hitAcross;
    Physics::RaycastEach(ahead, {0, 0, 1}, skill_.view, layers::kWhatIsWall, hitAhead);
    Physics::RaycastEach(across, {1, 0, 0}, 2, layers::kWhatIsWall, hitAcross);
    for (int lane = 0; lane < 3; ++lane) {
        Lane& l = sight.lanes[lane];
        if (lane != p.line && hitAcross[static_cast<size_t>(lane)] < kNothing) {
            l.low = l.high = l.block = 0;
        } else {
            const float* seen = &hitAhead[static_cast<size_t>(3 * lane)];
            l.low = std::min(seen[0], skill_.view);
            l.high = std::min(seen[1], skill_.view);
            const float body = std::min(seen[2], skill_.view);
            // Where the feet and the body meet the same thing, it fills the lane.
            l.block = (body < skill_.view && std::abs(body - l.low) < 0.6f) ? std::min(body, l.low) : skill_.view;
            if (std::abs(body - l.high) < 0.6f && body < l.low - 0.6f) l.block = skill_.view;  // a bar: slide under
        }
        // A block coming nearer faster than the chicken runs is a car driving at it.
        const float approach = dt > 0 ? static_cast<float>((lastBlock_[lane] - l.block - moved) / dt) : 0;
        l.closing = l.block < skill_.view && lastBlock_[lane] < skill_.view ? std::max(0.0f, approach) : 0;
        lastBlock_[lane] = l.block;
    }
    sights_.push_back(sight);
    // Keep the newest sight a reaction old and everything after it.
    while (sights_.size() > 1 && sights_[1].realTime <= sight.realTime - skill_.reactionSeconds) sights_.pop_front();
}

void Autopilot::Recall(const PlayerMovement& p) {
    const Sight& seen = sights_.front();
    const float ran = static_cast<float>(p.transform().position().z - seen.z);
    const float since = static_cast<float>(Time::time() - seen.gameTime);
    const float far = skill_.view;
    for (int lane = 0; lane < 3; ++lane) {
        const Lane& then = seen.lanes[lane];
        Lane& now = lanes_[lane];
        auto on = [&](float d) {
            if (d >= far) return far;  // nothing was in view: nothing is known
            const float left = d - ran;
            return left < -kPassed ? far : std::max(0.0f, left);
        };
        now.low = on(then.low);
        now.high = on(then.high);
        // A wall or a car is long: one whose near end has been passed still fills its lane.
        now.block = then.block >= far ? far : std::max(0.0f, then.block - ran - then.closing * since);
        now.closing = then.closing;
    }
}

// A lane can be entered when nothing stands beside the chicken there: the side rays would
// brush it and stagger the chicken.
bool Autopilot::SafeToEnter(const PlayerMovement& p, int lane, float minTime) const {
    if (lane < 0 || lane > 2) return false;
    const DVec3 at = p.transform().position();
    const float side = lane < p.line ? -1.0f : 1.0f;
    // Across to the lane's far side, along the stretch the crossing takes (about 3 units).
    std::array<DVec3, 10> rays;
    size_t n = 0;
    for (double dz : {-0.5, 0.5, 1.5, 2.5, 3.5})
        for (float y : {kFeetY + 0.1f, kBodyY}) rays[n++] = {at.x, at.y + y, at.z + dz};
    std::array<float, 10> hits;
    Physics::RaycastEach(rays, {side, 0, 0}, 3.0f, layers::kWhatIsWall, hits);
    if (std::any_of(hits.begin(), hits.end(), [](float d) { return d < kNothing; })) return false;
    const Lane& l = lanes_[lane];
    const float speed = std::max(p.forwardSpeed, 1.0f);
    return l.block / (speed + l.closing) > minTime && l.low > 3 && l.high > 3;
}

// Each block is looked through once, in the frame it is laid.
void Autopilot::NoteRockets() {
    if (!spawner_ || spawner_->CurrentBlocks.empty()) return;
    GameObject* newest = spawner_->CurrentBlocks.back().get();
    if (!newest || newest == newestBlock_.get()) return;
    newestBlock_ = newest;
    if (Transform* rocket = newest->transform().Find("Item_Rockets")) rockets_.push_back(&rocket->gameObject());
}

int Autopilot::RocketLane(const PlayerMovement& p) {
    const double z = p.transform().position().z;
    std::erase_if(rockets_, [&](const Ref<GameObject>& r) { return !r || r->transform().position().z < z; });
    for (const Ref<GameObject>& r : rockets_) {
        const DVec3 at = r->transform().position();
        if (at.z - z < skill_.view && r->activeInHierarchy())
            return std::clamp(static_cast<int>(std::lround(at.x / motion::kLaneSpacing)) + 1, 0, 2);
    }
    return -1;
}

bool Autopilot::Acts(const Decision& d) {
    if (d.swipe.empty()) return false;
    if (d.due < 0) return true;  // nothing on the road to miss
    const Kind kind = d.swipe == "swipe up" ? kJump : d.swipe == "swipe down" ? kDown : kSideways;
    const double now = Time::time();
    if (now < noticedUntil_[kind]) return true;  // seen at the second look: taken while it works
    if (skill_.missOneIn > 0 && random_() % static_cast<uint64_t>(skill_.missOneIn) == 0) {
        missedUntil_[kind] = now + skill_.reactionSeconds;
        noticedUntil_[kind] = now + d.due + 0.1;
        return false;
    }
    return true;
}

Autopilot::Decision Autopilot::Steer(const PlayerMovement& p) {
    if (p.isFlight || p.isSurprise || !p.canMove) return {};
    const int here = p.line;
    const Lane& l = lanes_[here];
    const float speed = std::max(p.forwardSpeed, 1.0f);
    const bool grounded = p.cc && p.cc->isGrounded();
    const float far = skill_.view;
    // The swipe reaches the runner two frames after it starts.
    const float lag = 2 * Time::deltaTime();
    // A kind of swipe whose threat the player has missed waits for the second look.
    auto ready = [&](Kind kind) { return Time::time() >= missedUntil_[kind]; };
    auto sideways = [&](int lane, float due) {
        return Decision{lane < here ? "swipe left" : "swipe right", std::max(0.0f, due)};
    };

    // A wall or a car ahead: head for the lane where the road stays open longest, through the
    // next one if that is two lanes over and the next one leaves time to cross it.
    auto timeTo = [&](int lane) { return lanes_[lane].block / (speed + lanes_[lane].closing) - lag; };
    if (timeTo(here) < kLeaveLead && ready(kSideways)) {
        int best = here;
        for (int lane : {here - 1, here + 1, here - 2, here + 2})
            if (lane >= 0 && lane <= 2 && timeTo(lane) > timeTo(best) + 0.05f) best = lane;
        const int next = here + (best > here ? 1 : -1);
        const float needed = std::abs(best - here) == 2 ? kCrossLead : kLeaveLead * 0.8f;
        if (best != here && SafeToEnter(p, next, needed)) return sideways(next, timeTo(here));
    }
    // Anything ahead: a lane clear for longer is better than a jump or a slide, which can land
    // the chicken right before the next barrier.
    auto clearFor = [&](int lane) {
        const Lane& o = lanes_[lane];
        return std::min({o.low, o.high, o.block}) / speed - lag;
    };
    if (clearFor(here) < kLeaveLead && ready(kSideways))
        for (int lane : {here - 1, here + 1})
            if (lane >= 0 && lane <= 2 && clearFor(lane) > clearFor(here) + 0.3f && clearFor(lane) > kLeaveLead &&
                SafeToEnter(p, lane, kLeaveLead))
                return sideways(lane, clearFor(here));
    // A barrier at the feet: jump it; a bar at head height: slide under it.
    const float lowTime = l.low / speed - lag, highTime = l.high / speed - lag;
    if (lowTime < kJumpLead && l.low < l.high && grounded && ready(kJump)) return {"swipe up", std::max(0.0f, lowTime)};
    if (highTime < kSlideLead && l.high < l.low && ready(kDown)) {
        const Decision down{"swipe down", std::max(0.0f, highTime)};
        if (!grounded) return p.gravity == motion::kGravity ? down : Decision{};  // drop fast first
        if (!p.isSliding) return down;
    }
    const bool clearHere = l.block >= far && l.low >= far * 0.5f && l.high >= far * 0.5f;
    // A rocket pack in a lane beside: go for it while the road there stays open past it.
    const int rocket = RocketLane(p);
    if (rocket >= 0) {
        if (rocket == here || clearFor(here) < kLeaveLead) return {};
        const int toward = here + (rocket > here ? 1 : -1);
        const Lane& o = lanes_[toward];
        if (SafeToEnter(p, toward, kLeaveLead) && o.low > 8 && o.high > 8)
            return {toward < here ? "swipe left" : "swipe right"};
        return {};
    }
    // With time to spare, drift back toward the middle, where both ways out stay open.
    if (here != 1 && clearHere) {
        const int toward = here < 1 ? here + 1 : here - 1;
        const Lane& o = lanes_[toward];
        if (SafeToEnter(p, toward, kLeaveLead) && o.block >= far && o.low > 20 && o.high > 20)
            return {toward < here ? "swipe left" : "swipe right"};
    }
    return {};
}

std::string Autopilot::Buttons() {
    for (const char* button : {"AdCloseButton", "LoseReplayButton"})
        if (Shown(button)) {
            GameObject* o = FindObject(button);
            const Button* b = o ? o->GetComponent<Button>() : nullptr;
            if (b && b->interactable) return std::string("click ") + button;
        }
    return {};
}

}  // namespace rr
