#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace engine::detail {

// Passes on the world position for the view direction, and the light-space position undivided,
// since the fragment shader divides by w itself. Normals have their own matrix because the model
// matrix would tilt them under uneven scaling; interpolation changes their length, so they are
// normalised per fragment.
inline constexpr const char* kLitVs = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_nor;
layout(location = 2) in vec4 a_col;
uniform mat4 u_model;
uniform mat3 u_normalMat;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
out vec3 v_world;
out vec3 v_nor;
out vec4 v_col;
out vec4 v_shadow;
void main() {
  vec4 w = u_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_nor = u_normalMat * a_nor;
  v_col = a_col;
  v_shadow = u_lightViewProj * w;
  gl_Position = u_viewProj * w;
}
)";

// Soft lighting for a toy-like look: wrapped diffuse, sky/ground ambient, a
// rim towards the viewer, a faint highlight, and a 3x3 PCF shadow whose taps
// are each filtered 2x2 by the shadow sampler (a soft edge of ~4 texels).
inline constexpr const char* kLitFs = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_nor;
in vec4 v_col;
in vec4 v_shadow;
uniform vec4 u_color;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_camPos;
uniform float u_rim;
uniform float u_emission;
uniform float u_unlit;
uniform float u_shadowOn;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;
uniform sampler2DShadow u_shadowMap;
out vec4 o_color;

float ShadowTerm(float ndl) {
  if (u_shadowOn < 0.5) return 1.0;
  vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= mix(0.004, 0.0012, clamp(ndl, 0.0, 1.0));
  // One fetch: the map compares in hardware and filters linearly, which blends the four
  // nearest comparisons (a 2x2 filter) at the cost of one tap per fragment.
  return texture(u_shadowMap, p);
}

void main() {
  vec4 base = u_color * v_col;
  if (u_unlit > 0.5) {
    o_color = base;
    return;
  }
  vec3 n = normalize(v_nor);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(u_camPos - v_world);
  float ndl = dot(n, u_toLight);
  float diff = clamp(ndl * 0.8 + 0.2, 0.0, 1.0);
  float sh = mix(1.0, ShadowTerm(ndl), u_shadowStrength);
  vec3 amb = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (amb + u_lightColor * diff * sh);
  // Powers by multiplication: a software rasteriser's pow is a log and an exp per fragment.
  float f = 1.0 - max(dot(n, v), 0.0);
  float rim = f * f * f * u_rim;
  lit += rim * u_sky * 0.5;
  vec3 h = normalize(u_toLight + v);
  float s2 = max(dot(n, h), 0.0);
  s2 *= s2;                // ^2
  float s8 = s2 * s2;      // ^4
  s8 *= s8;                // ^8
  float s32 = s8 * s8;     // ^16
  s32 *= s32;              // ^32
  lit += u_lightColor * (s32 * s8) * 0.10 * sh;
  lit += base.rgb * u_emission;
  o_color = vec4(lit, base.a);
}
)";

// Applies the model matrix and then the light matrix, as the lit vertex shader does for v_shadow.
// It reads only location 0, so normals and colours in the mesh's vertex array are ignored.
inline constexpr const char* kDepthVs = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
uniform mat4 u_model;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * (u_model * vec4(a_pos, 1.0)); }
)";

// The body is empty because the rasteriser writes depth by itself and the shadow framebuffer has
// no colour buffer.
inline constexpr const char* kDepthFs = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Makes one oversized triangle from the vertex index alone: (-1, -1), (3, -1) and (-1, 3) cover
// the whole screen, so a draw needs three vertices and no buffer. v_t is 0 at the bottom edge and
// 1 at the top, reaching 2 only off screen. Equal z and w put it on the far plane.
inline constexpr const char* kBackgroundVs = R"(#version 300 es
out float v_t;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_t = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The screen from the scene's buffer, stretched and filtered.
inline constexpr const char* kComposeVs = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kComposeFs = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_scene;
out vec4 o_color;
void main() {
  o_color = vec4(texture(u_scene, v_uv).rgb, 1.0);
}
)";

// The UI's picture, pixel for pixel, over the squares of the screen it draws into. It is drawn
// with premultiplied results (colour blended by alpha, alpha by one minus alpha), so it goes over
// the scene as colour + scene × (1 − alpha): blended with one and one minus source alpha.
inline constexpr const char* kUiOverVs = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
void main() { gl_Position = vec4(a_pos, 0.0, 1.0); }
)";

inline constexpr const char* kUiOverFs = R"(#version 300 es
precision mediump float;
uniform sampler2D u_ui;
out vec4 o_color;
void main() { o_color = texelFetch(u_ui, ivec2(gl_FragCoord.xy), 0); }
)";

// The gradient is dithered by a pixel hash: 8-bit steps would band across a tall screen. The hash
// is two multiply-and-fractions (no sine, which a software rasteriser evaluates as a series).
// Drawn after the opaque meshes at the far plane: the depth test leaves the pixels they cover.
inline constexpr const char* kBackgroundFs = R"(#version 300 es
precision highp float;
in float v_t;
uniform vec3 u_bottom;
uniform vec3 u_top;
out vec4 o_color;
void main() {
  float t = smoothstep(0.0, 1.0, clamp(v_t, 0.0, 1.0));
  float d = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
  o_color = vec4(mix(u_bottom, u_top, t) + d / 255.0, 1.0);
}
)";

// Batch positions are already in world space, so there is no model matrix.
inline constexpr const char* kSpriteVs = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_col;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_col;
void main() {
  v_uv = a_uv;
  v_col = a_col;
  gl_Position = u_viewProj * vec4(a_pos, 1.0);
}
)";

// Tints the texel with the vertex colour. Fragments with alpha under 0.004, about one step of 255,
// are discarded, so the empty parts of a glyph quad write neither colour nor depth.
inline constexpr const char* kSpriteFs = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
  vec4 c = v_col * texture(u_tex, v_uv);
  if (c.a < 0.004) discard;
  o_color = c;
}
)";

} // namespace engine::detail
