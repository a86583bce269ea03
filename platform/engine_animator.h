// Animation state machines driven by named parameters. Without a controller the parameters are
// kept and nothing plays (a timeline may drive the object instead).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine_object.h"

namespace rr {

struct AnimatorController;  // data: states, clips and transitions (content/)

class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // How many times the trigger was raised since the scene started (for tests and debugging).
    int TriggerCount(const std::string& name) const;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    // The state the machine is in; empty without a controller.
    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }

protected:
    void Update() override;

private:
    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> triggerCounts_;
    std::string state_;
    float stateTime_ = 0;
};

}  // namespace rr
