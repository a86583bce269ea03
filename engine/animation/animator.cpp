// Runs an animator's state machine once per frame on its named parameters.
#include "engine/animation/animator_controller.h"
#include "platform/engine_animator.h"
#include "platform/engine_time.h"

namespace rr {

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    ++triggerCounts_[name];
}

void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = controller_ ? controller_->defaultState : std::string();
    stateTime_ = 0;
}

void Animator::Update() {
    stateTime_ += Time::deltaTime();
    if (!controller_) return;
    for (const AnimatorTransition& t : controller_->transitions) {
        if (t.to == state_ || (t.from != "*" && t.from != state_)) continue;
        if (t.exitTime >= 0 && stateTime_ < t.exitTime) continue;
        bool ok = true;
        for (const AnimatorCondition& c : t.conditions)
            ok = ok && (c.isTrigger ? IsTriggerSet(c.parameter) : GetBool(c.parameter) == c.value);
        if (!ok) continue;
        for (const AnimatorCondition& c : t.conditions)
            if (c.isTrigger) ResetTrigger(c.parameter);  // a trigger fires one transition
        state_ = t.to;
        stateTime_ = 0;
        break;
    }
    // Triggers last one frame: one that no transition took is dropped, so a hop never plays late.
    for (auto& [name, set] : triggers_) set = false;
}

}  // namespace rr
