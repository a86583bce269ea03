// Runs an animator's state machine once per frame on its named parameters and poses the bones
// with the current state's clip. Lookups of clips, bones and parameter names happen once per
// controller, so a frame allocates nothing.
#include <algorithm>
#include <unordered_map>

#include "platform/assets/animation_clips.h"
#include "platform/assets/animator_controller.h"
#include "platform/engine_animator.h"
#include "platform/engine_time.h"
#include "platform/log.h"
#include "platform/portable_math.h"

namespace rr {

// Ids count up from 0 in the order names are first asked for and are shared by all animators. The
// argument ids.size() is read before the insert, so the first name gets 0 and the second gets 1; a
// known name keeps its id.
ParamId Animator::ParamIdOf(const std::string& name) {
    static std::unordered_map<std::string, int> ids;
    return {ids.try_emplace(name, static_cast<int>(ids.size())).first->second};
}

// Grows params_ to reach the id, which can move the elements: use the returned reference before
// the next call, and don't keep it.
Animator::Param& Animator::ParamAt(ParamId id) {
    if (id.value < 0) {
        log::WarnOnce("Animator: a parameter id that was never resolved; it is ignored");
        static Param ignored;
        // Cleared on each call, so nothing written through an unresolved id is ever read back.
        return ignored = {};
    }
    const auto i = static_cast<size_t>(id.value);
    if (i >= params_.size()) params_.resize(i + 1);
    return params_[i];
}

// Never grows params_, so the const readers can report false or 0 for a parameter nobody has set
// yet.
const Animator::Param* Animator::FindParam(ParamId id) const {
    const auto i = static_cast<size_t>(id.value);
    return id.value >= 0 && i < params_.size() ? &params_[i] : nullptr;
}

void Animator::SetBool(ParamId id, bool value) { ParamAt(id).value = value; }

bool Animator::GetBool(ParamId id) const {
    const Param* p = FindParam(id);
    return p && p->value;
}

void Animator::SetTrigger(ParamId id) {
    Param& p = ParamAt(id);
    p.triggerSet = true;
    // The count goes up even when the trigger is already set, and neither ResetTrigger nor the end
    // of Update lowers it.
    ++p.triggerCount;
}

void Animator::ResetTrigger(ParamId id) { ParamAt(id).triggerSet = false; }

bool Animator::IsTriggerSet(ParamId id) const {
    const Param* p = FindParam(id);
    return p && p->triggerSet;
}

int Animator::TriggerCount(ParamId id) const {
    const Param* p = FindParam(id);
    return p ? p->triggerCount : 0;
}

// Only marks the bindings as stale: the next Update calls Bind, which rebuilds stateIndex_ and
// leaving_ for the new controller. Parameter values carry over.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = controller_ ? controller_->defaultState : std::string();
    stateTime_ = 0;
    bound_ = false;
    fading_ = false;
}

// Goes back to the default state with no blend. EnterState turns fading_ on, so it has to be
// cleared afterwards. An animator already in its default state keeps its stateTime_.
void Animator::OnEnable() {
    if (!controller_ || state_ == controller_->defaultState) return;
    EnterState(controller_->defaultState);
    fading_ = false;
}

void Animator::Update() {
    stateTime_ += Time::deltaTime();
    if (!controller_) return;
    if (!bound_) Bind();
    // Candidates are tried in the controller's order, the first that passes wins, and at most one
    // is taken per frame.
    for (const size_t i : leaving_) {
        const AnimatorTransition& t = controller_->transitions[i];
        // A negative exitTime means no wait. It is compared with the unscaled stateTime_, so 0.5
        // holds until stateTime_ reaches 0.5 even in a state whose speed is 2.
        if (t.exitTime >= 0 && stateTime_ < t.exitTime) continue;
        const std::vector<ParamId>& ids = transitionParams_[i];
        bool ok = true;
        for (size_t k = 0; k < t.conditions.size() && ok; ++k) {
            const AnimatorCondition& c = t.conditions[k];
            // A trigger condition ignores c.value. A transition with no conditions leaves ok true
            // and fires as soon as its exit time allows.
            ok = c.isTrigger ? IsTriggerSet(ids[k]) : GetBool(ids[k]) == c.value;
        }
        if (!ok) continue;
        // Triggers are used up only once every condition has passed, so a transition that fails
        // leaves them for the next candidate.
        for (size_t k = 0; k < t.conditions.size(); ++k)
            if (t.conditions[k].isTrigger) ResetTrigger(ids[k]);  // a trigger fires one transition
        // This refills leaving_, the vector being looped over, so the loop must end right after
        // it.
        EnterState(t.to);
        break;
    }
    // Triggers last one frame: one that no transition took is dropped, so a hop never plays late.
    for (Param& p : params_) p.triggerSet = false;
    ApplyPose();
}

// Resolves names to indices that the per-frame code then trusts: transitionParams_ runs parallel
// to the transitions and states_ to the states. bones_ is kept from one controller to the next, so
// a rest position is not captured again from a bone that is already posed.
void Animator::Bind() {
    bound_ = true;
    // Bones the new controller has no track for stay unmarked, and ApplyPose leaves them alone.
    for (BoneBinding& b : bones_) b.animated = false;
    transitionParams_.clear();
    for (const AnimatorTransition& t : controller_->transitions) {
        std::vector<ParamId>& ids = transitionParams_.emplace_back();
        for (const AnimatorCondition& c : t.conditions) ids.push_back(ParamIdOf(c.parameter));
    }
    states_.assign(controller_->states.size(), {});
    for (size_t i = 0; i < controller_->states.size(); ++i) {
        const AnimatorState& state = controller_->states[i];
        if (state.clip.empty()) continue;  // holds the controller's bones at rest
        StateBinding& binding = states_[i];
        binding.clip = AnimationClips::Find(state.clip);
        if (!binding.clip) {
            log::WarnOnce("Animator: no clip '" + state.clip + "' for state '" + state.name +
                          "'; it holds the rest pose");
            continue;
        }
        // Entry i is the bone of track i; ApplyPose relies on that when it samples track i.
        for (const BoneTrack& track : binding.clip->tracks()) binding.trackBones.push_back(BindBone(track.bone));
    }
    leaving_.reserve(controller_->transitions.size());  // no state change allocates
    FindState();
}

// An unknown state gives index -1, and ApplyPose then uses the default pose for every animated
// bone. Transitions into the current state are left out, so a "*" transition whose condition stays
// true does not restart its own target each frame.
void Animator::FindState() {
    auto it = std::find_if(controller_->states.begin(), controller_->states.end(),
                           [&](const AnimatorState& s) { return s.name == state_; });
    stateIndex_ = it == controller_->states.end() ? -1 : static_cast<int>(it - controller_->states.begin());
    leaving_.clear();
    for (size_t i = 0; i < controller_->transitions.size(); ++i) {
        const AnimatorTransition& t = controller_->transitions[i];
        if (t.to != state_ && (t.from == "*" || t.from == state_)) leaving_.push_back(i);
    }
}

// Returns an index because a later insert may move the elements of bones_. A bone that isn't found
// keeps an entry without an object, which posing skips and the next Bind looks up again.
int Animator::BindBone(const std::string& name) {
    auto it = std::find_if(bones_.begin(), bones_.end(), [&](const BoneBinding& b) { return b.name == name; });
    if (it == bones_.end()) it = bones_.insert(bones_.end(), BoneBinding{name});
    if (!it->object) {
        GameObject* found = gameObject().FindInChildren(name);
        if (!found) {
            log::WarnOnce("Animator: no bone '" + name + "' below '" + gameObject().name() + "'");
        } else {
            it->object = found;
            // Clip positions are offsets from this rest position, so it is read only when the
            // object is first attached, before this animator has moved it.
            it->rest = found->transform().localPosition();
        }
    }
    it->animated = true;
    return static_cast<int>(it - bones_.begin());
}

void Animator::EnterState(const std::string& name) {
    state_ = name;
    stateTime_ = 0;
    FindState();
    // The next state blends in from the pose the bones show now, even if that is mid-blend.
    for (BoneBinding& b : bones_) {
        GameObject* o = b.object.get();
        if (!b.animated || !o) continue;
        const Transform& t = o->transform();
        // Stored relative to rest, like the targets, so ApplyPose can mix the two directly.
        b.from = {t.localPosition() - b.rest, t.localRotation(), t.localScale()};
    }
    fading_ = true;
}

void Animator::ApplyPose() {
    // A bone with no track in the current state falls back to the default pose instead of keeping
    // the previous state's.
    for (BoneBinding& b : bones_) b.target = {};
    if (stateIndex_ >= 0 && static_cast<size_t>(stateIndex_) < states_.size()) {
        const StateBinding& binding = states_[static_cast<size_t>(stateIndex_)];
        const AnimatorState& state = controller_->states[static_cast<size_t>(stateIndex_)];
        if (binding.clip) {
            // speed stretches only the clip's time; exit times and the crossfade run on plain
            // stateTime_.
            const float clipTime = binding.clip->ClipTime(stateTime_ * state.speed, state.loop);
            for (size_t i = 0; i < binding.trackBones.size(); ++i) {
                const BonePose p = binding.clip->Sample(static_cast<int>(i), clipTime);
                bones_[static_cast<size_t>(binding.trackBones[i])].target = {DVec3(p.position), DQuat(p.rotation),
                                                                             p.scale};
            }
        }
    }
    // Halfway through kCrossfadeSeconds w is 0.5, an even mix. On the frame a state is entered
    // stateTime_ is 0, so w is 0 and the bones stay where they were.
    const double w = fading_ ? std::min(1.0, static_cast<double>(stateTime_) / kCrossfadeSeconds) : 1.0;
    if (w >= 1) fading_ = false;
    for (BoneBinding& b : bones_) {
        GameObject* o = b.object.get();
        if (!b.animated || !o) continue;
        Pose p = b.target;
        if (w < 1)
            p = {glm::mix(b.from.offset, p.offset, w), PortableMath::Slerp(b.from.rotation, p.rotation, w),
                 glm::mix(b.from.scale, p.scale, static_cast<float>(w))};
        Transform& t = o->transform();
        t.SetLocalPosition(b.rest + p.offset);
        t.SetLocalRotation(p.rotation);
        t.SetLocalScale(p.scale);
    }
}

}  // namespace rr
