// The global shader values live with the engine so headless runs keep them too; the renderer
// reads them every frame.
#include "engine/core/engine.h"
#include "platform/engine_shader.h"

namespace rr::Shader {

void SetGlobalFloat(const std::string& name, float value) { Engine::Get().shaderGlobals[name] = value; }

float GetGlobalFloat(const std::string& name) {
    const auto& g = Engine::Get().shaderGlobals;
    auto it = g.find(name);
    return it == g.end() ? 0.0f : it->second;
}

}  // namespace rr::Shader
