#include "autoplay/autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine_physics.h"
#include "platform/engine_time.h"
#include "platform/engine_ui.h"
#include "runner/player_movement.h"
#include "vocabulary/layers.h"

namespace rr {

namespace {

// Ray heights above the road: the feet (a low barrier), the head (a hanging bar), and a level
// over any barrier but under any bar's top (what walls and cars fill).
constexpr float kFeetY = 0.3f;
constexpr float kHeadY = 1.15f;
constexpr float kBodyY = 0.72f;
constexpr float kNose = 0.3f;
// Lead times in seconds of game time at the pace the chicken closes in.
constexpr float kJumpLead = 0.22f;
constexpr float kSlideLead = 0.22f;
constexpr float kLeaveLead = 0.9f;
constexpr float kCrossLead = 0.4f;  // a lane passed through on the way to the one beyond

double LaneX(int lane) { return 2.0 * (lane - 1); }

float Distance(const DVec3& from, float length) {
    float d = length;
    Physics::Raycast(from, {0, 0, 1}, length, layers::kWhatIsWall, &d);
    return d;
}

bool Shown(const char* name) {
    GameObject* o = FindObject(name);
    return o && o->activeInHierarchy();
}

}  // namespace

std::string Autopilot::Next(bool busy) {
    GameObject* playerObject = FindObject("Player");
    PlayerMovement* p = playerObject ? playerObject->GetComponent<PlayerMovement>() : nullptr;
    if (p) Look(*p);
    // A swipe plays over four frames and the runner acts on it in the third: until it has
    // played the chicken still looks as it did.
    if (busy) return {};
    return p && !p->isSmash ? Steer(*p) : Buttons();
}

void Autopilot::Look(const PlayerMovement& p) {
    const DVec3 at = p.transform().position();
    const float dt = Time::deltaTime();
    const double moved = at.z - lastZ_;
    lastZ_ = at.z;
    for (int lane = 0; lane < 3; ++lane) {
        const DVec3 nose{LaneX(lane), 0, at.z + kNose};
        Lane& l = lanes_[lane];
        l.low = Distance(nose + DVec3(0, kFeetY, 0), kFar);
        l.high = Distance(nose + DVec3(0, kHeadY, 0), kFar);
        const float body = Distance(nose + DVec3(0, kBodyY, 0), kFar);
        // Where the feet and the body meet the same thing, it fills the lane.
        l.block = (body < kFar && std::abs(body - l.low) < 0.6f) ? std::min(body, l.low) : kFar;
        if (std::abs(body - l.high) < 0.6f && body < l.low - 0.6f) l.block = kFar;  // a bar: slide under
        // A block coming nearer faster than the chicken runs is a car driving at it.
        const float approach = dt > 0 ? static_cast<float>((lastBlock_[lane] - l.block - moved) / dt) : 0;
        l.closing = l.block < kFar && lastBlock_[lane] < kFar ? std::max(0.0f, approach) : 0;
        lastBlock_[lane] = l.block;
    }
}

// A lane can be entered when nothing stands beside the chicken there: the side rays would
// brush it and stagger the chicken.
bool Autopilot::SafeToEnter(const PlayerMovement& p, int lane, float minTime) const {
    if (lane < 0 || lane > 2) return false;
    const DVec3 at = p.transform().position();
    const float side = lane < p.line ? -1.0f : 1.0f;
    // Across to the lane's far side, along the stretch the crossing takes (about 3 units).
    for (double dz : {-0.5, 0.5, 1.5, 2.5, 3.5})
        for (float y : {kFeetY + 0.1f, kBodyY})
            if (Physics::Raycast({at.x, at.y + y, at.z + dz}, {side, 0, 0}, 3.0f, layers::kWhatIsWall)) return false;
    const Lane& l = lanes_[lane];
    const float speed = std::max(p.forwardSpeed, 1.0f);
    return l.block / (speed + l.closing) > minTime && l.low > 3 && l.high > 3;
}

std::string Autopilot::Steer(const PlayerMovement& p) {
    if (p.isFlight || p.isSurprise || !p.canMove) return {};
    const int here = p.line;
    const Lane& l = lanes_[here];
    const float speed = std::max(p.forwardSpeed, 1.0f);
    const bool grounded = p.cc && p.cc->isGrounded();
    // The swipe reaches the runner two frames after it starts.
    const float lag = 2 * Time::deltaTime();

    // A wall or a car ahead: head for the lane where the road stays open longest, through the
    // next one if that is two lanes over and the next one leaves time to cross it.
    auto timeTo = [&](int lane) { return lanes_[lane].block / (speed + lanes_[lane].closing) - lag; };
    if (timeTo(here) < kLeaveLead) {
        int best = here;
        for (int lane : {here - 1, here + 1, here - 2, here + 2})
            if (lane >= 0 && lane <= 2 && timeTo(lane) > timeTo(best) + 0.05f) best = lane;
        const int next = here + (best > here ? 1 : -1);
        const float needed = std::abs(best - here) == 2 ? kCrossLead : kLeaveLead * 0.8f;
        if (best != here && SafeToEnter(p, next, needed)) return next < here ? "swipe left" : "swipe right";
    }
    // Anything ahead: a lane clear for longer is better than a jump or a slide, which can land
    // the chicken right before the next barrier.
    auto clearFor = [&](int lane) {
        const Lane& o = lanes_[lane];
        return std::min({o.low, o.high, o.block}) / speed - lag;
    };
    if (clearFor(here) < kLeaveLead)
        for (int lane : {here - 1, here + 1})
            if (lane >= 0 && lane <= 2 && clearFor(lane) > clearFor(here) + 0.3f && clearFor(lane) > kLeaveLead &&
                SafeToEnter(p, lane, kLeaveLead))
                return lane < here ? "swipe left" : "swipe right";
    // A barrier at the feet: jump it; a bar at head height: slide under it.
    const float lowTime = l.low / speed - lag, highTime = l.high / speed - lag;
    if (lowTime < kJumpLead && l.low < l.high && grounded) return "swipe up";
    if (highTime < kSlideLead && l.high < l.low) {
        if (!grounded) return p.gravity == PlayerMovement::kGroundGravity ? "swipe down" : "";  // drop fast first
        if (!p.isSliding) return "swipe down";
    }
    // With time to spare, drift back toward the middle, where both ways out stay open.
    if (here != 1 && l.block >= kFar && l.low >= kFar * 0.5f && l.high >= kFar * 0.5f) {
        const int toward = here < 1 ? here + 1 : here - 1;
        const Lane& o = lanes_[toward];
        if (SafeToEnter(p, toward, kLeaveLead) && o.block >= kFar && o.low > 20 && o.high > 20)
            return toward < here ? "swipe left" : "swipe right";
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
