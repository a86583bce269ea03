/*
 * Keeps scene builders by name and switches scenes in two steps. Request only notes the wanted
 * scene and returns a handle shared with the caller; Apply later takes that request, has LoadNow
 * build the scene and marks the handle done. A name must be registered before it is requested, as
 * an unknown one fails at once.
 */
#include "engine/core/scene_loader.h"

#include <cstdio>

#include "engine/core/engine.h"

namespace rr {

std::map<std::string, SceneManager::Builder>& SceneLoader::Registry() {
    // Built on first use, so Register also works from static initializers in other source files,
    // whatever their order.
    static std::map<std::string, SceneManager::Builder> table;
    return table;
}

std::shared_ptr<AsyncLoad> SceneLoader::Request(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = name;
    // Checked before `pending_` is touched: an unknown name leaves an earlier request waiting.
    if (!Registry().count(name)) {
        std::fprintf(stderr, "roostrush: no scene named \"%s\"; staying in this one\n", name.c_str());
        load->failed = true;
        return load;
    }
    // A later request wins, as the last button pressed decides where the game goes; the one it
    // replaces will never finish and says so.
    if (pending_) pending_->failed = true;
    pending_ = load;
    pending_->progress = 0.9f;
    return load;
}

void SceneLoader::Apply(Engine& engine) {
    if (!pending_) return;
    // Moving the request out empties `pending_` before the builder runs, so a scene requested by
    // the builder waits for the next Apply.
    auto load = std::move(pending_);
    LoadNow(engine, load->sceneName);
    load->progress = 1;
    load->isDone = true;
}

bool SceneLoader::LoadNow(Engine& engine, const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        std::fprintf(stderr, "roostrush: no scene named \"%s\"\n", name.c_str());
        return false;
    }
    auto scene = std::make_unique<Scene>(name);
    Scene& s = *scene;
    engine.ReplaceScene(std::move(scene));
    engine.lifecycle.BeginBuild();
    it->second(s);
    engine.lifecycle.EndBuild();
    return true;
}

namespace SceneManager {
void Register(const std::string& name, Builder builder) { SceneLoader::Registry()[name] = std::move(builder); }
bool IsRegistered(const std::string& name) { return SceneLoader::Registry().count(name) > 0; }
std::vector<std::string> RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [n, b] : SceneLoader::Registry()) names.push_back(n);
    return names;
}
std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name) { return Engine::Get().loader.Request(name); }
std::string ActiveSceneName() {
    Scene* s = Engine::Get().scene();
    return s ? s->name() : std::string();
}
}  // namespace SceneManager

}  // namespace rr
