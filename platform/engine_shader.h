// Global values every shader can read, such as the world's bend ("_Curvature", "_Trimming").
#pragma once

#include <string>

namespace rr::Shader {

void SetGlobalFloat(const std::string& name, float value);
float GetGlobalFloat(const std::string& name);  // 0 when never set

}  // namespace rr::Shader
