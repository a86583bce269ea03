// One linked GLSL ES 3.00 program with cached uniform locations.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "../../engine_only.h"

namespace rr {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Each stage is the concatenation of its parts after "#version 300 es" and `defines`;
    // false (logged with the compiler output) if compiling or linking fails.
    bool Build(std::string_view name, std::initializer_list<std::string_view> vertexParts,
               std::initializer_list<std::string_view> fragmentParts, std::string_view defines = "");
    bool Valid() const { return program_ != 0; }
    void Use() const;
    // Location of a uniform, -1 when the program has none by that name (GL ignores -1).
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
    mutable std::unordered_map<std::string, int> uniforms_;
};

}  // namespace rr
