// Controller data built line by line; see controller_builder.h.
#include "content/animations/controller_builder.h"

namespace rr {

ControllerBuilder::ControllerBuilder(const std::string& defaultState) { controller_.defaultState = defaultState; }

ControllerBuilder& ControllerBuilder::State(const std::string& name, const std::string& clip) {
    AnimatorState state;
    state.name = name;
    state.clip = clip;
    controller_.states.push_back(state);
    return *this;
}

ControllerBuilder& ControllerBuilder::Go(const std::string& from, const std::string& to,
                                         std::initializer_list<AnimatorCondition> conditions, float exitTime) {
    // Transitions stay in call order, and the chicken's controller lists its own in priority
    // order, so they must not be sorted or regrouped here.
    controller_.transitions.push_back({from, to, conditions, exitTime});
    return *this;
}

ControllerBuilder& ControllerBuilder::Go(std::initializer_list<const char*> from, const std::string& to,
                                         std::initializer_list<AnimatorCondition> conditions, float exitTime) {
    // A const char* converts to std::string but not to an initializer_list, so this picks the
    // single-source overload and does not recurse.
    for (const char* state : from) Go(state, to, conditions, exitTime);
    return *this;
}

// Copies the data, so adding to the builder afterwards leaves a controller already handed out
// unchanged.
std::shared_ptr<const AnimatorController> ControllerBuilder::Build() const {
    return std::make_shared<const AnimatorController>(controller_);
}

}  // namespace rr
