// The table of scenes by name and the pending asynchronous load, applied at a frame boundary.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "../engine_only.h"
#include "platform/engine_scene.h"

namespace rr {

class Engine;

class SceneLoader {
public:
    static std::map<std::string, SceneManager::Builder>& Registry();

    std::shared_ptr<AsyncLoad> Request(const std::string& name);
    // Frame step 2: builds the requested scene and replaces the current one.
    void Apply(Engine& engine);
    // Builds `name` at once (start-up, tests); false when unknown.
    bool LoadNow(Engine& engine, const std::string& name);

private:
    std::shared_ptr<AsyncLoad> pending_;
};

}  // namespace rr
