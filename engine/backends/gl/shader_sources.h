// GLSL ES 3.00 sources of every renderer pass (the #version line and defines are prepended by
// GlShader). All world positions reaching these shaders are relative to the camera.
//
// The world bend reads the global floats "_Curvature" (c) and "_Trimming" (t, clamped to 0..1):
//     d = max(|z| - 100 t, 0),   y -= 0.001 c d^2
// where z is the camera-relative world depth. Trimming keeps the first 100 t units in front of
// (and behind) the camera flat, so with t = 0.06 the road under the chicken, about 6 units ahead,
// is untouched; beyond it the world falls away: with c = 2 it has dropped about 5.8 units at 60 and
// 17.7 at 100 units, enough to round the road over the horizon before the fog ends.
#pragma once

#include "../../engine_only.h"

namespace rr::shaders {

inline constexpr const char* kBend = R"(
uniform vec2 uBend;
vec3 BendWorld(vec3 p) {
    float d = max(abs(p.z) - clamp(uBend.y, 0.0, 1.0) * 100.0, 0.0);
    p.y -= uBend.x * 0.001 * d * d;
    return p;
}
)";

// Faces own their vertices, so a face's normal is the same at its three corners: the light is
// worked out per vertex, and only the fog (which bends with distance) per fragment.
inline constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aBone;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTint;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#ifdef SKINNED
uniform mat4 uBones[32];
#endif
out vec4 vLit;
out float vDistance;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    mat4 bone = uBones[clamp(int(aBone + 0.5), 0, 31)];
    local = bone * local;
    normal = mat3(bone) * normal;
#endif
    vec3 relative = BendWorld((uModel * local).xyz);
    vec3 n = normalize(uNormalMatrix * normal);
    float diffuse = max(dot(n, uToLight), 0.0);
    // A touch of sky-versus-ground in the ambient keeps faces facing away from the light apart.
    float hemisphere = 0.85 + 0.15 * n.y;
    vec4 base = aColor * uTint;
    vLit = vec4(base.rgb * (uAmbient * hemisphere + uLightColor * diffuse), base.a);
    vDistance = length(relative);
    gl_Position = uViewProjection * vec4(relative, 1.0);
}
)";

inline constexpr const char* kWorldFragment = R"(
precision mediump float;
in vec4 vLit;
in float vDistance;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start)
out vec4 fragColor;
void main() {
    float fog = clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(vLit.rgb, uFogColor, fog), vLit.a);
}
)";

// The sky is a grid of kSkyColumns x kSkyRows cells over the screen, made from gl_VertexID alone,
// with the gradient worked out at its corners: across a cell the colour is all but linear (at
// 4 x 24, within two steps of 255 of a grid four times as fine), so the software renderer only
// interpolates a colour where the sky shows. Every cell is two more triangles to set up and bin.
inline constexpr int kSkyColumns = 4;
inline constexpr int kSkyRows = 24;
inline constexpr const char* kSkyVertex = R"(
uniform mat3 uRayBasis;  // columns: right * tan(fovX/2), up * tan(fovY/2), forward
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform ivec2 uGrid;  // columns, rows
out vec3 vColor;
void main() {
    // Two triangles of the cell's corners, 0 1 2 and 2 1 3; corner k is k % 2 across, k / 2 up.
    const int kCorners[6] = int[6](0, 1, 2, 2, 1, 3);
    int cell = gl_VertexID / 6;
    int k = kCorners[gl_VertexID % 6];
    vec2 corner = vec2(cell % uGrid.x + k % 2, cell / uGrid.x + k / 2);
    vec2 p = corner / vec2(uGrid) * 2.0 - 1.0;
    float elevation = normalize(uRayBasis * vec3(p, 1.0)).y;
    float t = pow(smoothstep(0.0, 0.7, elevation), 0.8);
    vColor = mix(uHorizon, uZenith, t);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn last, it fills only what nothing covers
}
)";

inline constexpr const char* kSkyFragment = R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;  // size, shape, additive, rotation
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
out float vAdditive;
out float vDistance;
void main() {
    vec3 center = BendWorld(aCenter);
    vec4 view = uView * vec4(center, 1.0);
    float s = sin(aParams.w);
    float c = cos(aParams.w);
    view.xy += vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * aParams.x * 0.5;
    gl_Position = uProjection * view;
    vCorner = aCorner;
    vColor = aColor;
    vShape = aParams.y;
    vAdditive = aParams.z;
    vDistance = length(center);
}
)";

inline constexpr const char* kParticleFragment = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
in float vShape;
in float vAdditive;
in float vDistance;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float coverage;
    if (vShape < 0.5) {
        float edge = clamp(1.0 - r, 0.0, 1.0);
        coverage = edge * sqrt(edge);  // edge^1.5 without a power function
    } else if (vShape < 1.5) {
        float sector = 6.2831853 / 5.0;
        float a = atan(vCorner.x, vCorner.y) + 6.2831853 + sector * 0.5;
        float t = abs(mod(a, sector) - sector * 0.5) / (sector * 0.5);
        float limit = 0.4 + 0.55 * pow(1.0 - t, 1.6);
        coverage = clamp((limit - r) / max(fwidth(r), 1e-4) + 0.5, 0.0, 1.0);
    } else {
        coverage = 1.0;
    }
    float fog = clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0);
    float alpha = vColor.a * coverage * (1.0 - fog * vAdditive);
    vec3 rgb = mix(vColor.rgb, uFogColor, fog * (1.0 - vAdditive));
    // Premultiplied: additive particles leave the destination's alpha weight untouched.
    fragColor = vec4(rgb * alpha, alpha * (1.0 - vAdditive));
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out vec4 vShape;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vColor2 = aColor2;
    vShape = aShape;
    vLocal = aLocal;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program per kind of item, chosen by a define, so each pixel runs only its own kind's code
// (a software renderer runs every side of a branch):
// UI_RECT rounded rectangle (shape = half size, radius, border; colour2 = border),
// UI_TEXT SDF text (shape.x = screen pixels per baked pixel, shape.y = outline px; colour2 = outline),
// otherwise a textured image. Output is premultiplied.
inline constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec4 vShape;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform vec2 uSdf;  // on-edge value, units per baked pixel
out vec4 fragColor;
vec4 Premultiply(vec4 c, float coverage) { return vec4(c.rgb * c.a * coverage, c.a * coverage); }
void main() {
#if defined(UI_RECT)
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    float inner = vShape.w > 0.0 ? clamp(0.5 - (d + vShape.w), 0.0, 1.0) : 1.0;
    fragColor = Premultiply(mix(vColor2, vColor, inner), coverage);
#elif defined(UI_TEXT)
    float d = (texture(uTexture, vUv).r * 255.0 - uSdf.x) / uSdf.y * vShape.x;
    vec4 fill = Premultiply(vColor, clamp(d + 0.5, 0.0, 1.0));
    vec4 outline = vShape.y > 0.0 ? Premultiply(vColor2, clamp(d + vShape.y + 0.5, 0.0, 1.0)) : vec4(0.0);
    fragColor = fill + (1.0 - fill.a) * outline;
#else
    fragColor = Premultiply(texture(uTexture, vUv) * vColor, 1.0);
#endif
}
)";

}  // namespace rr::shaders
