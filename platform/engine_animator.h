// Animation state machines driven by named parameters. Without a controller the parameters are
// kept and nothing plays (a timeline may drive the object instead).
//
// With a controller, the current state's clip poses bones every frame at the state's time: the
// child objects, found by name anywhere below the animator's object, named by the clips'
// tracks. A bone's local transform becomes its rest local position (its local position when the
// animator first posed it) plus the clip's offset, with the clip's rotation and scale; bones that
// the controller animates but the current clip does not are held at rest. A state change blends
// from the previous pose over kCrossfadeSeconds. Removing the controller leaves the bones as
// they are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine_object.h"

namespace rr {

struct AnimatorController;  // data: states, clips and transitions (content/)
class AnimationClip;

// A parameter name resolved once: the same name has the same id on every animator, so a
// component looks its names up once and sets parameters every frame without strings.
struct ParamId {
    int value = -1;
};

class Animator : public Component {
public:
    static constexpr float kCrossfadeSeconds = 0.1f;

    static ParamId ParamIdOf(const std::string& name);

    void SetBool(ParamId id, bool value);
    bool GetBool(ParamId id) const;
    void SetTrigger(ParamId id);
    void ResetTrigger(ParamId id);
    bool IsTriggerSet(ParamId id) const;
    // How many times the trigger was raised since the scene started (for tests and debugging).
    int TriggerCount(ParamId id) const;

    // The same by name, for code that sets a parameter now and then.
    void SetBool(const std::string& name, bool value) { SetBool(ParamIdOf(name), value); }
    bool GetBool(const std::string& name) const { return GetBool(ParamIdOf(name)); }
    void SetTrigger(const std::string& name) { SetTrigger(ParamIdOf(name)); }
    void ResetTrigger(const std::string& name) { ResetTrigger(ParamIdOf(name)); }
    bool IsTriggerSet(const std::string& name) const { return IsTriggerSet(ParamIdOf(name)); }
    int TriggerCount(const std::string& name) const { return TriggerCount(ParamIdOf(name)); }

    // Starts the controller's default state at once (no crossfade). The clips and bones it names
    // are looked up at the next update, so register clips and make bones before then.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    // The controller itself, to hand back later (an intro timeline borrows the animated object).
    std::shared_ptr<const AnimatorController> sharedController() const { return controller_; }
    // The state the machine is in; empty without a controller.
    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }

protected:
    // An animator switched back on starts over in its default state, as a fresh one would.
    void OnEnable() override;
    void Update() override;

private:
    struct Pose {
        DVec3 offset{0.0};
        DQuat rotation{1.0, 0.0, 0.0, 0.0};
        Vec3 scale{1.0f};
    };
    // A bone found by name, kept across controllers so its rest position is taken only once.
    struct BoneBinding {
        std::string name;
        Ref<GameObject> object;
        DVec3 rest{0.0};
        bool animated = false;  // the current controller's clips move it
        Pose from;              // where the running crossfade started
        Pose target;            // this frame's clip pose
    };
    struct StateBinding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> trackBones;  // index into bones_ for each track of the clip
    };
    // Per parameter id: a boolean, a trigger and how often it was raised, each kept apart.
    struct Param {
        bool value = false;
        bool triggerSet = false;
        int triggerCount = 0;
    };
    Param& ParamAt(ParamId id);
    const Param* FindParam(ParamId id) const;  // null when never set

    void Bind();
    int BindBone(const std::string& name);
    void FindState();  // sets stateIndex_ and leaving_ from state_
    void EnterState(const std::string& name);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<std::vector<ParamId>> transitionParams_;  // per transition, per condition
    std::string state_;
    float stateTime_ = 0;

    std::vector<BoneBinding> bones_;
    std::vector<StateBinding> states_;  // one per state of the controller
    int stateIndex_ = -1;               // the current state in the controller, -1 if unknown
    std::vector<size_t> leaving_;       // the transitions that can leave the current state, in order
    bool bound_ = false;
    bool fading_ = false;
};

}  // namespace rr
