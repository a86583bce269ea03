// Scenes: the objects of one loaded scene, and the table of scenes by name with their builders.
// Loading is asynchronous: the whole scene is replaced at the next frame boundary, and nothing
// survives but the store.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine_object.h"

namespace rr {

// The objects of one loaded scene. A scene is built by its registered builder and replaced whole.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    GameObject& CreateObject(const std::string& name);
    // The first active object of that name, depth first over the roots in order.
    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Visits every object, depth first.
    template <class F>
    void ForEachObject(F&& f) const {
        for (auto& r : roots_) Visit(*r, f);
    }

private:
    friend class GameObject;
    friend class Transform;
    template <class F>
    static void Visit(GameObject& o, F& f) {
        f(o);
        for (int i = 0; i < o.transform().childCount(); ++i) Visit(o.transform().GetChild(i)->gameObject(), f);
    }
    std::unique_ptr<GameObject> Detach(GameObject& root);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

struct AsyncLoad {
    std::string sceneName;
    bool isDone = false;
    float progress = 0;   // 0 to 1; a loading bar follows it
    bool failed = false;  // the name was unknown, or a later load replaced this one
};

namespace SceneManager {

using Builder = std::function<void(Scene&)>;
void Register(const std::string& name, Builder builder);
bool IsRegistered(const std::string& name);
std::vector<std::string> RegisteredNames();

// Unknown names are reported on stderr and change nothing (the result reads failed).
std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
std::string ActiveSceneName();

}  // namespace SceneManager
}  // namespace rr
