/*
 * Owns a scene's root objects: creates them, finds objects by name, hands roots out and has the
 * engine's lifecycle tear them down with the scene.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "platform/engine_scene.h"

namespace rr {

Scene::~Scene() {
    if (Engine::exists()) Engine::Get().lifecycle.TearDown(roots_);
}

GameObject& Scene::CreateObject(const std::string& name) {
    auto obj = std::make_unique<GameObject>(name);
    obj->scene_ = this;
    GameObject& ref = *obj;
    roots_.push_back(std::move(obj));
    return ref;
}

GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The callback cannot end the walk, so `!found` keeps the first match in visiting order.
        if (!found && o.name() == name && (includeInactive || o.activeInHierarchy()) && !o.destroyed()) found = &o;
    });
    return found;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &root; });
    // Only a root of this scene can be detached; for a child object the result is null and nothing
    // changes.
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

}  // namespace rr
