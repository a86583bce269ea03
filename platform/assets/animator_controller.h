// Data of an animation state machine: states that play clips, and transitions that fire on
// named booleans and triggers. Content builds these; the animator runs them.
#pragma once

#include <string>
#include <vector>

namespace rr {

struct AnimatorCondition {
    std::string parameter;
    bool isTrigger = false;
    bool value = true;  // for booleans: the value that lets the transition fire
};

struct AnimatorTransition {
    std::string from;  // "*" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float exitTime = -1;                        // >= 0: also waits until the state has played that long
};

struct AnimatorState {
    std::string name;
    std::string clip;
    bool loop = true;
    float speed = 1;
};

struct AnimatorController {
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in order; the first that fires wins

    const AnimatorState* Find(const std::string& name) const {
        for (auto& s : states)
            if (s.name == name) return &s;
        return nullptr;
    }
};

}  // namespace rr
