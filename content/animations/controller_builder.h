// Builds an animator controller as data, one state or transition per line: the content's
// controllers read as their state tables.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/assets/animator_controller.h"

namespace rr {

// Conditions: a boolean that must hold, one that must not, a trigger.
inline AnimatorCondition If(const std::string& parameter) { return {parameter, false, true}; }
inline AnimatorCondition IfNot(const std::string& parameter) { return {parameter, false, false}; }
inline AnimatorCondition OnTrigger(const std::string& parameter) { return {parameter, true, true}; }

class ControllerBuilder {
public:
    explicit ControllerBuilder(const std::string& defaultState);

    // A state playing the clip of that name ("" holds the controller's bones at rest).
    ControllerBuilder& State(const std::string& name, const std::string& clip);
    // A transition from one state, or from any ("*"), when all conditions hold and the state has
    // played for at least `exitTime` seconds (-1: at once).
    ControllerBuilder& Go(const std::string& from, const std::string& to,
                          std::initializer_list<AnimatorCondition> conditions, float exitTime = -1);
    // The same transition from each of several states.
    ControllerBuilder& Go(std::initializer_list<const char*> from, const std::string& to,
                          std::initializer_list<AnimatorCondition> conditions, float exitTime = -1);

    std::shared_ptr<const AnimatorController> Build() const;

private:
    AnimatorController controller_;
};

}  // namespace rr
