// A component that logs its update and its late update as "label.update" and "label.late",
// updating at a declared execution order (0, the default, keeps creation order).
#pragma once

#include <string>
#include <vector>

#include "platform/engine_object.h"

namespace rr {

class LateProbe : public Component {
public:
    LateProbe(std::vector<std::string>& log, std::string label, int order = 0) : log_(log), label_(std::move(label)) {
        SetExecutionOrder(order);
    }

protected:
    void Update() override { log_.push_back(label_ + ".update"); }
    void LateUpdate() override { log_.push_back(label_ + ".late"); }

private:
    std::vector<std::string>& log_;
    std::string label_;
};

}  // namespace rr
