// What the renderer draws for an object: a named model of the content, scaled and tinted.
// Headless keeps these as data; the desktop backend draws them.
#pragma once

#include <string>
#include <vector>

#include "platform/engine_ui.h"

namespace rr {

class MeshRenderer : public Component {
public:
    std::string model;  // a model name of the content ("chicken", "low_barrier", ...)
    Vec3 size{1};       // the box the model is fitted to, in local units
    Color tint{1, 1, 1, 1};
    bool isStatic = false;  // never moves once placed: may be merged with its neighbours
};

// A mesh bound to a skeleton: each bone is a transform, so clothes follow the chicken.
class SkinnedMeshRenderer : public Component {
public:
    std::string model;
    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;
    Color tint{1, 1, 1, 1};
    bool castsShadow = true;  // off for what a character wears, so it keeps one shadow
};

}  // namespace rr
