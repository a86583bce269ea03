// A component that writes each of its hooks to a log as "label.hook", so tests can check the
// order the engine calls them in. `value` stands for a field a builder sets; OnEnable keeps
// what it saw.
#pragma once

#include <string>
#include <vector>

#include "platform/engine_object.h"

namespace rr {

class HookProbe : public Component {
public:
    HookProbe(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}

    int value = 0;
    int valueAtEnable = -1;

protected:
    void OnEnable() override {
        valueAtEnable = value;
        Write("enable");
    }
    void Start() override { Write("start"); }
    void Update() override { Write("update"); }
    void OnDisable() override { Write("disable"); }
    void OnDestroy() override { Write("destroy"); }

private:
    void Write(const char* hook) { log_.push_back(label_ + "." + hook); }

    std::vector<std::string>& log_;
    std::string label_;
};

}  // namespace rr
