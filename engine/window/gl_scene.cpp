/*
 * Draws one camera's list of items with OpenGL. Draw uploads the bone matrices, gathers the lights
 * and renders the sun's depth map, then clears the camera's rectangle and draws the sky, the
 * opaque items, the transparent ones and the gizmo lines. Meshes, textures and lines of text
 * become GL objects on first use and stay in caches stamped with frame_, which BeginFrame advances
 * once a frame and sweeps now and then. The drawing helpers share state Draw has set up: the
 * surface program in use, the camera's axes and the chosen lights. The hooks at the end tie this
 * to the window's passes and to cameras that draw into textures.
 */
#include "engine/window/gl_scene.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/text/text.h"

namespace eng {

namespace {

// Texels along one edge of the square map. One texel covers 2 * radius / 2048 world units, so a
// view sphere of radius 64 gives 0.0625 units a texel.
constexpr int kShadowMapSize = 2048;
// The sun's shadows reach this far from the camera; beyond it nothing is shadowed.
constexpr float kShadowDistance = 120;
// Casters up to this far behind the shadowed slice (towards the sun) still cast into it.
constexpr float kShadowCasterReach = 200;
// The fragment shader declares u_point_pos and u_point_color with a literal 4, and loops up to the
// count sent from here, so the number has to change in both places at once.
constexpr int kMaxPointLights = 4;
// Counted in BeginFrame calls since the last use. With a sweep every 120 frames, an unused mesh or
// texture goes when it is between 601 and 720 frames old.
constexpr long long kKeepFrames = 600;
// Shorter than for meshes, because each different string makes its own texture: a label that
// counts upward leaves one behind at every step.
constexpr long long kTextKeepFrames = 240;
// The caches are walked only on frames that divide by this, so the other frames pay nothing for
// eviction.
constexpr long long kEvictEvery = 120;
// Texts are rasterised at least this many pixels a line, so a label seen close is not a blur.
constexpr int kMinTextPixels = 32;

// Texture units.
constexpr int kUnitMain = 0, kUnitAlpha = 1, kUnitShadow = 2, kUnitBones = 3;

// Shared by the lit pass and the shadow pass. Skinned vertices take the list's skin
// matrices (bone x bindpose, already in world space) from a buffer texture, four texels a
// matrix; a vertex without weights follows the renderer's transform.
constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_bones;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
uniform mat4 u_light_matrix;
uniform int u_skinned;
uniform int u_bone_base;
uniform int u_bone_count;
uniform samplerBuffer u_bones;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadow;
mat4 Bone(float index) {
  int b = (u_bone_base + clamp(int(index), 0, u_bone_count - 1)) * 4;
  return mat4(texelFetch(u_bones, b), texelFetch(u_bones, b + 1), texelFetch(u_bones, b + 2),
              texelFetch(u_bones, b + 3));
}
void main() {
  vec4 world;
  vec3 normal;
  if (u_skinned != 0 && dot(a_weights, vec4(1.0)) > 0.0001) {
    mat4 m = Bone(a_bones.x) * a_weights.x + Bone(a_bones.y) * a_weights.y + Bone(a_bones.z) * a_weights.z +
             Bone(a_bones.w) * a_weights.w;
    world = m * vec4(a_position, 1.0);
    normal = mat3(m) * a_normal;
  } else {
    world = u_model * vec4(a_position, 1.0);
    normal = u_normal_matrix * a_normal;
  }
  v_world = world.xyz;
  v_normal = normal;
  v_uv = a_uv;
  v_color = a_color;
  v_shadow = u_light_matrix * world;
  gl_Position = u_view_proj * world;
}
)";

// Kinds: 0 unlit colour, 1 unlit texture, 2 lit, 3 cut-out, 4 transparent, 5 additive.
// Textures are stored rows from the top and uvs count from the bottom, hence 1 - v.
constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadow;
uniform int u_kind;
uniform int u_lit;
uniform vec4 u_color;
uniform sampler2D u_main_tex;
uniform int u_has_main;
uniform vec4 u_main_st;
uniform sampler2D u_alpha_tex;
uniform int u_has_alpha;
uniform vec4 u_alpha_st;
uniform float u_cutoff;
uniform vec3 u_ambient;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform int u_point_count;
uniform vec4 u_point_pos[4];
uniform vec3 u_point_color[4];
uniform int u_shadow;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_strength;
uniform vec2 u_shadow_texel;
uniform float u_shadow_bias;
uniform vec3 u_eye;
uniform int u_fog_mode;
uniform vec3 u_fog_params;
uniform vec3 u_fog_color;
out vec4 o_color;
vec4 Sample(sampler2D t, vec4 st) {
  vec2 uv = v_uv * st.xy + st.zw;
  return texture(t, vec2(uv.x, 1.0 - uv.y));
}
float Shadow(vec3 n) {
  vec3 p = v_shadow.xyz / v_shadow.w;
  if (p.z >= 1.0) return 1.0;
  // Surfaces turned from the sun need more bias before they stop shadowing themselves.
  float slope = 1.0 - clamp(dot(n, u_sun_dir), 0.0, 1.0);
  p.z -= u_shadow_bias * (1.0 + 3.0 * slope);
  if (u_shadow == 1) return texture(u_shadow_map, p);
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) sum += texture(u_shadow_map, p + vec3(vec2(x, y) * u_shadow_texel * 1.5, 0.0));
  return sum / 9.0;
}
void main() {
  vec4 c = u_color * v_color;
  if (u_kind != 0 && u_has_main != 0) c *= Sample(u_main_tex, u_main_st);
  if (u_has_alpha != 0) c.a *= Sample(u_alpha_tex, u_alpha_st).a;
  if (u_kind == 3 && c.a < u_cutoff) discard;
  if (u_lit != 0) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = u_ambient;
    float sun = max(dot(n, u_sun_dir), 0.0);
    if (sun > 0.0 && u_shadow != 0) sun *= mix(1.0, Shadow(n), u_shadow_strength);
    light += u_sun_color * sun;
    for (int i = 0; i < u_point_count; ++i) {
      vec3 d = u_point_pos[i].xyz - v_world;
      float q = dot(d, d) / (u_point_pos[i].w * u_point_pos[i].w);
      if (q >= 1.0) continue;
      light += u_point_color[i] * max(dot(n, normalize(d)), 0.0) / (1.0 + 25.0 * q);
    }
    c.rgb *= light;
  }
  if (u_fog_mode != 0) {
    float d = distance(v_world, u_eye), f;
    if (u_fog_mode == 1)
      f = u_fog_params.y > u_fog_params.x ? (u_fog_params.y - d) / (u_fog_params.y - u_fog_params.x)
                                          : (d < u_fog_params.y ? 1.0 : 0.0);
    else if (u_fog_mode == 2)
      f = exp(-u_fog_params.z * d);
    else
      f = exp(-(u_fog_params.z * d) * (u_fog_params.z * d));
    f = clamp(f, 0.0, 1.0);
    // Additive light fades to nothing in fog rather than to the fog's colour.
    c.rgb = mix(u_kind == 5 ? vec3(0.0) : u_fog_color, c.rgb, f);
  }
  o_color = c;
}
)";

// The shadow framebuffer has no colour attachment and depth is written without any shader code, so
// main stays empty. Nothing is discarded here either: a cut-out material casts the shadow of its
// whole triangles.
constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The sky: a cube around the eye, drawn first with the depth test off. Modes: 0 six faces
// (one draw a face), 1 two sets of six faces blended, 2 a gradient by height.
constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_view_proj;
out vec3 v_dir;
out vec2 v_uv;
void main() {
  v_dir = a_position;
  v_uv = a_uv;
  gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// The gradient takes the square root of the height, so colour changes fastest near the horizon: a
// direction with y = 0.25 is already half way to the sky colour. A missing texture counts as
// white, which leaves the tint alone.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_dir;
in vec2 v_uv;
uniform int u_mode;
uniform vec4 u_tint;
uniform sampler2D u_tex1;
uniform sampler2D u_tex2;
uniform int u_has1;
uniform int u_has2;
uniform float u_blend;
uniform vec4 u_sky;  // colours come in as four floats: a vec3 would refuse them
uniform vec4 u_horizon;
uniform vec4 u_ground;
out vec4 o_color;
void main() {
  vec2 uv = vec2(v_uv.x, 1.0 - v_uv.y);
  if (u_mode == 2) {
    float y = normalize(v_dir).y;
    vec3 c = y >= 0.0 ? mix(u_horizon.rgb, u_sky.rgb, pow(y, 0.5)) : mix(u_horizon.rgb, u_ground.rgb, pow(-y, 0.5));
    o_color = vec4(c, 1.0);
    return;
  }
  vec4 a = u_has1 != 0 ? texture(u_tex1, uv) : vec4(1.0);
  if (u_mode == 1) a = mix(a, u_has2 != 0 ? texture(u_tex2, uv) : vec4(1.0), u_blend);
  o_color = vec4(a.rgb * u_tint.rgb, 1.0);
}
)";

// One interleaved vertex of twelve floats, 48 bytes. MeshFor fills it by position in a braced list
// and points the attributes at it by offsetof, so reordering the members means reordering that
// list too.
struct GpuVertex {
  float px, py, pz, nx, ny, nz, u, v, r, g, b, a;
};
// Lives in a second buffer that is made only for meshes with bone weights. The bone indices are
// floats because a_bones is a vec4, and the shader turns them back with int(). The weights start
// 16 bytes in.
struct SkinVertex {
  float b0, b1, b2, b3, w0, w1, w2, w3;
};

// Acts on the texture bound to the active unit. The mipmapped filter needs the complete chain of
// levels, otherwise GL treats the texture as incomplete; UploadRgba therefore uses the same flag
// here and for generating them.
void SetTextureParams(bool repeat, bool mipmaps) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

// Expects w * h * 4 bytes, with no padding between rows. The new texture is still bound to the
// active unit on return, and the caller owns the name and gives it back through FreeTexture.
unsigned UploadRgba(int w, int h, const uint8_t* pixels, bool repeat, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  SetTextureParams(repeat, mipmaps);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

// Zero means "no object" throughout this renderer. Setting the name back to zero lets Release run
// twice, or after a build that stopped half way, without deleting a name that GL may have handed
// out again.
void FreeTexture(unsigned& id) {
  if (id) {
    GLuint g = id;
    glDeleteTextures(1, &g);
  }
  id = 0;
}

void FreeBuffer(unsigned& id) {
  if (id) {
    GLuint g = id;
    glDeleteBuffers(1, &g);
  }
  id = 0;
}

// Deleting a vertex array does not delete the buffers it refers to, which is why callers free the
// array and its buffers one by one.
void FreeArray(unsigned& id) {
  if (id) {
    GLuint g = id;
    glDeleteVertexArrays(1, &g);
  }
  id = 0;
}

// The array goes up untransposed, so Matrix4x4 is stored column by column, with the translation in
// elements 12 to 14. A negative location means the program has no such uniform.
void SetMatrix(int loc, const Matrix4x4& m) {
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

// The upper 3 x 3 of the inverse transpose, for normals under a scaled transform.
void SetNormalMatrix(int loc, const Matrix4x4& model) {
  if (loc < 0) return;
  // A scale of (2, 1, 1) stretches positions along x but must shrink normals there, and the
  // inverse gives them 0.5. The translation ends up in the bottom row after the transpose, and the
  // nine elements picked next leave that row out.
  const Matrix4x4 n = model.inverse().transpose();
  const float m3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
  glUniformMatrix3fv(loc, 1, GL_FALSE, m3);
}

// Only the sign matters to DrawOne: a scale of (-1, 1, 1) gives -1, which tells that the transform
// mirrors the mesh and turns its winding over. The translation plays no part.
float Determinant3(const Matrix4x4& m) {
  return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Which of the surface shader's kinds a shader draws as, and whether it takes light.
int KindNumber(ShaderKind k) {
  // These numbers are the ones the fragment shader compares u_kind with. The switch has no
  // default, so a compiler that checks enum switches can point at a kind added later and not
  // handled here.
  switch (k) {
    case ShaderKind::UnlitColor: return 0;
    case ShaderKind::UnlitTexture: return 1;
    case ShaderKind::Lit: return 2;
    case ShaderKind::Cutout: return 3;
    case ShaderKind::Transparent: return 4;
    case ShaderKind::Additive: return 5;
    case ShaderKind::Sky: return 1;  // a sky material on a mesh: its texture, unlit
  }
  return 0;
}

// Lit: the lit kind, and the cut-out and transparent ones of the diffuse families
// ("Transparent/Cutout/Diffuse"); the unlit and particle ones are not.
bool TakesLight(const Shader* s) {
  // No shader counts as lit, in step with SetMaterial and DrawOne, which fall back to
  // ShaderKind::Lit in the same case.
  if (!s) return true;
  if (s->shaderKind == ShaderKind::Lit) return true;
  if (s->shaderKind == ShaderKind::Cutout || s->shaderKind == ShaderKind::Transparent)
    return s->name.find("Diffuse") != std::string::npos;
  return false;
}

// The sun the lit shaders take: RenderSettings::sun when it is on, else the brightest
// enabled directional light.
const Light* Sun() {
  // The configured sun is used only if it is directional and found in this list; otherwise the
  // search below decides.
  const auto& lights = Light::allLights();
  if (const Light* s = RenderSettings::sun.get())
    if (s->type == LightType::Directional && std::find(lights.begin(), lights.end(), s) != lights.end()) return s;
  const Light* best = nullptr;
  // The comparison is strict, so of two equally bright lights the one earlier in the list wins and
  // the choice does not flicker while the list keeps its order.
  for (const Light* l : lights)
    if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
  return best;
}

// The factor is an intensity and nothing is clamped, so a component may well exceed 1.
Vector3 Rgb(const Color& c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

std::vector<std::string> SplitLines(const std::string& text) {
  // Starting with one line means the result is not empty even for an empty text. "a\n" gives "a"
  // and an empty line, and DrawText counts that empty line in the block's height.
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '\n')
      lines.emplace_back();
    else
      lines.back() += ch;
  }
  return lines;
}

}  // namespace

// ---- GL objects ----

bool GlSceneRenderer::Ready() {
  // Called at the start of each Draw, so the programs are built on first use, when a GL context is
  // current. A valid surface_ stands for the whole set, because a failure in any of the three
  // programs releases them together.
  if (failed_) return false;
  if (surface_.valid()) return true;
  if (!surface_.Build("scene", kSurfaceVertex, kSurfaceFragment) ||
      !shadow_.Build("scene shadow", kSurfaceVertex, kShadowFragment) ||
      !sky_.Build("sky", kSkyVertex, kSkyFragment)) {
    // Release sets failed_ back to false, so the flag has to be raised after it.
    Release();
    failed_ = true;  // logged by Build; retrying every frame would repeat it
    return false;
  }
  // The values are assigned by position, so this list must follow the order of the members of
  // SurfaceUniforms. A name that a program lacks gives -1, as the lighting uniforms do in the
  // shadow program, and GL ignores a write to -1.
  auto locate = [](const GlProgram& p, SurfaceUniforms& u) {
    auto at = [&](const char* name) { return glGetUniformLocation(p.id(), name); };
    u = {at("u_model"), at("u_normal_matrix"), at("u_view_proj"), at("u_light_matrix"), at("u_skinned"),
         at("u_bone_base"), at("u_bone_count"), at("u_bones"), at("u_kind"), at("u_lit"), at("u_color"),
         at("u_main_tex"), at("u_has_main"), at("u_main_st"), at("u_alpha_tex"), at("u_has_alpha"),
         at("u_alpha_st"), at("u_cutoff"), at("u_ambient"), at("u_sun_dir"), at("u_sun_color"),
         at("u_point_count"), at("u_point_pos"), at("u_point_color"), at("u_shadow"), at("u_shadow_map"),
         at("u_shadow_strength"), at("u_shadow_texel"), at("u_shadow_bias"), at("u_eye"), at("u_fog_mode"), at("u_fog_params"),
         at("u_fog_color")};
  };
  locate(surface_, u_);
  locate(shadow_, su_);
  // Sampler units belong to the program and persist, so setting them once is enough. Left at their
  // default of 0, samplers of different types would share a unit, and GL refuses to draw with
  // that.
  surface_.Use();
  glUniform1i(u_.main_tex, kUnitMain);
  glUniform1i(u_.alpha_tex, kUnitAlpha);
  glUniform1i(u_.shadow_map, kUnitShadow);
  glUniform1i(u_.bones, kUnitBones);
  shadow_.Use();
  glUniform1i(su_.bones, kUnitBones);
  sky_.Use();
  // Units 0 and 1 are the ones DrawSky binds its two textures to.
  sky_.Set("u_tex1", 0);
  sky_.Set("u_tex2", 1);

  // Only the names are made here; UploadBones gives the buffer its storage for each camera that
  // has bones.
  GLuint ids[2];
  glGenBuffers(1, ids);
  bones_buffer_ = ids[0];
  glGenTextures(1, ids);
  bones_texture_ = ids[0];

  // Text and sky quads: position and uv at the surface shader's locations.
  glGenVertexArrays(1, ids);
  quad_vao_ = ids[0];
  glGenBuffers(1, ids);
  quad_vbo_ = ids[0];
  glBindVertexArray(quad_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
  // Room for one quad: two triangles of three vertices, each with three floats of position and two
  // of uv. DrawSky and DrawText refill it for every quad. Giving the buffer new storage keeps its
  // name, so the pointers set up below stay valid.
  glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 5 * 6, nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 5, nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 5, reinterpret_cast<void*>(sizeof(float) * 3));
  glBindVertexArray(0);

  // The stream array serves particles and gizmo lines: nine floats a vertex, with position at 0,
  // uv at 3 and colour at 5. Normals, bones and weights are not enabled, so the shader reads the
  // current generic values for them.
  glGenVertexArrays(1, ids);
  stream_vao_ = ids[0];
  glGenBuffers(1, ids);
  stream_vbo_ = ids[0];
  glBindVertexArray(stream_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, stream_vbo_);
  const GLsizei stride = sizeof(float) * 9;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 3));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 5));
  glBindVertexArray(0);

  // One white texel, bound wherever a material has no usable texture, so that each sampler has a
  // complete texture behind it.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = UploadRgba(1, 1, white, false, false);
  return true;
}

void GlSceneRenderer::Release() {
  // GL deletes act on the current context, so this must run while the one that made the objects is
  // current. Everything returns to its unbuilt state and failed_ is cleared, so a later Draw
  // builds it all again.
  for (auto& [k, m] : meshes_) {
    FreeArray(m.vao);
    FreeBuffer(m.vbo);
    FreeBuffer(m.skin_vbo);
    FreeBuffer(m.ibo);
  }
  meshes_.clear();
  for (auto& [k, t] : textures_) FreeTexture(t.id);
  textures_.clear();
  for (auto& [k, t] : texts_) FreeTexture(t.id);
  texts_.clear();
  surface_.Release();
  shadow_.Release();
  sky_.Release();
  FreeBuffer(bones_buffer_);
  FreeTexture(bones_texture_);
  FreeTexture(shadow_map_);
  if (shadow_fbo_) {
    GLuint g = shadow_fbo_;
    glDeleteFramebuffers(1, &g);
    shadow_fbo_ = 0;
  }
  FreeArray(quad_vao_);
  FreeBuffer(quad_vbo_);
  FreeArray(stream_vao_);
  FreeBuffer(stream_vbo_);
  FreeTexture(white_);
  failed_ = false;
}

void GlSceneRenderer::BeginFrame() {
  // The counters start from zero here and add up over every camera drawn until the next call.
  stats_ = {};
  if (++frame_ % kEvictEvery != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // The key may be the address of a mesh that no longer exists. It is only compared, not
    // followed; the weak life token held in the entry tells whether the mesh is gone.
    if (it->second.life.expired() || frame_ - it->second.last_used > kKeepFrames) {
      FreeArray(it->second.vao);
      FreeBuffer(it->second.vbo);
      FreeBuffer(it->second.skin_vbo);
      FreeBuffer(it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.life.expired() || frame_ - it->second.last_used > kKeepFrames) {
      FreeTexture(it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Texts are keyed by their content rather than by an object's address, so there is no lifetime
    // to test, only age.
    if (frame_ - it->second.last_used > kTextKeepFrames) {
      FreeTexture(it->second.id);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

const GlSceneRenderer::GpuMesh* GlSceneRenderer::MeshFor(const Mesh& mesh) {
  auto it = meshes_.find(&mesh);
  // A new mesh can be allocated at a dead one's address and even carry the same version number, so
  // the expired life token is checked as well as the version. Either difference throws away the GL
  // copy and builds a new one.
  if (it != meshes_.end() && (it->second.life.expired() || it->second.version != mesh.version())) {
    GpuMesh& old = it->second;
    FreeArray(old.vao);
    FreeBuffer(old.vbo);
    FreeBuffer(old.skin_vbo);
    FreeBuffer(old.ibo);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end()) {
    GpuMesh g;
    g.life = mesh.LifeWeak();
    g.version = mesh.version();
    std::string error;
    // A mesh that fails here, or has no vertices, still gets an entry with ok left false. Later
    // frames then find it and return null without validating again, until its version changes.
    if (!mesh.Validate(&error)) {
      LogOnce(LogLevel::Error, "mesh \"" + mesh.name + "\" is not drawn: " + error);
    } else if (mesh.vertexCount() > 0) {
      // Normals worked out when the mesh has none, so lit shaders still shade it.
      std::vector<Vector3> normals = mesh.normals;
      if (normals.empty()) {
        // The source mesh is const, so a scratch mesh with only its vertices and triangles does
        // the work. All submeshes are copied, because each of them can contribute to a shared
        // vertex's normal.
        Mesh copy;
        copy.vertices = mesh.vertices;
        for (int s = 0; s < mesh.subMeshCount(); ++s) copy.SetTriangles(mesh.GetTriangles(s), s);
        copy.RecalculateNormals();
        normals = std::move(copy.normals);
      }
      const size_t n = mesh.vertices.size();
      std::vector<GpuVertex> verts(n);
      // Optional arrays are read at the vertex's own index once they are not empty, so each must
      // be as long as the vertices. Missing uvs become zero and missing colours white.
      for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.vertices[i];
        const Vector3& nn = normals[i];
        const Vector2 uv = mesh.uv.empty() ? Vector2() : mesh.uv[i];
        const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        verts[i] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
      }
      std::vector<uint32_t> indices;
      for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tri = mesh.GetTriangles(s);
        // Recorded before the indices are appended, so the size so far is where this submesh
        // starts. Submeshes of 36 and 12 indices give (0, 36) and (36, 12). An empty one keeps its
        // place with a count of 0, so submesh numbers still match.
        g.ranges.emplace_back(indices.size(), tri.size());
        indices.insert(indices.end(), tri.begin(), tri.end());
      }
      GLuint ids[3];
      glGenVertexArrays(1, ids);
      g.vao = ids[0];
      glBindVertexArray(g.vao);
      glGenBuffers(2, ids + 1);
      g.vbo = ids[1];
      g.ibo = ids[2];
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                   GL_STATIC_DRAW);
      const GLsizei stride = sizeof(GpuVertex);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, px)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, nx)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
      // Without weights, attributes 4 and 5 stay disabled and read the zeros that Draw sets, which
      // sends the vertex shader down its unskinned path.
      if (!mesh.boneWeights.empty()) {
        std::vector<SkinVertex> skin(n);
        for (size_t i = 0; i < n; ++i) {
          const BoneWeight& w = mesh.boneWeights[i];
          skin[i] = {static_cast<float>(w.boneIndex0), static_cast<float>(w.boneIndex1),
                     static_cast<float>(w.boneIndex2), static_cast<float>(w.boneIndex3),
                     w.weight0, w.weight1, w.weight2, w.weight3};
        }
        glGenBuffers(1, ids);
        g.skin_vbo = ids[0];
        glBindBuffer(GL_ARRAY_BUFFER, g.skin_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(SkinVertex)), skin.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), nullptr);
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                              reinterpret_cast<void*>(sizeof(float) * 4));
      }
      // The index buffer's binding is part of the vertex array's state, so it must be made while
      // g.vao is bound. Drawing later needs only the array.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
      glBindVertexArray(0);
      g.ok = true;
    }
    it = meshes_.emplace(&mesh, std::move(g)).first;
  }
  // Touched on each lookup, from the shadow pass as well, so a mesh that only casts shadows is
  // kept too. The pointer returned leads into the map's entry and lasts until that entry is
  // erased.
  it->second.last_used = frame_;
  return it->second.ok ? &it->second : nullptr;
}

unsigned GlSceneRenderer::TextureFor(const Texture* t) {
  if (!t) return 0;
  auto it = textures_.find(t);
  // The same test as for meshes: the life token catches an address used again, the version catches
  // edited pixels.
  if (it != textures_.end() && (it->second.life.expired() || it->second.version != t->version)) {
    FreeTexture(it->second.id);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it == textures_.end()) {
    GpuTexture g;
    g.life = t->LifeWeak();
    g.version = t->version;
    // The width is widened to size_t before multiplying, so a large texture cannot overflow int. A
    // 64 x 32 texture must hold exactly 8192 bytes. On a mismatch the entry is cached with id 0,
    // which callers take as "no texture".
    if (t->width > 0 && t->height > 0 && t->pixels.size() == static_cast<size_t>(t->width) * t->height * 4)
      g.id = UploadRgba(t->width, t->height, t->pixels.data(), true, true);
    else
      LogOnce(LogLevel::Warning, "texture \"" + t->name + "\" has no usable pixels; its material's colour is drawn");
    it = textures_.emplace(t, std::move(g)).first;
  }
  it->second.last_used = frame_;
  return it->second.id;
}

const GlSceneRenderer::TextLine* GlSceneRenderer::TextFor(const Font* font, int size, const std::string& line) {
  // The separators keep the parts from running together: size 32 with the line "4x" and size 324
  // with the line "x" would otherwise give the same key.
  std::string key = font ? font->file : std::string();
  key += '\x1f';
  key += std::to_string(size);
  key += '\x1f';
  key += line;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TextLine e;
    Text::Bitmap bmp = Text::Render(font, size, FontStyle::Normal, line);
    if (bmp.width > 0 && bmp.height > 0 && bmp.pixels.size() == static_cast<size_t>(bmp.width) * bmp.height * 4) {
      e.width = bmp.width;
      e.height = bmp.height;
      // Clamped rather than repeated, so filtering at the edge of the quad does not pull in texels
      // from the opposite side.
      e.id = UploadRgba(bmp.width, bmp.height, bmp.pixels.data(), false, true);
    }
    it = texts_.emplace(std::move(key), e).first;  // an empty line too, so it is not retried
  }
  it->second.last_used = frame_;
  return it->second.id ? &it->second : nullptr;
}

// ---- per camera ----

void GlSceneRenderer::UploadBones(const CameraDrawList& list) {
  // With no bones the old contents stay. Otherwise the storage is first renewed with no data, so
  // the driver need not wait for earlier draws that still read the previous camera's matrices, and
  // then filled. Each matrix is 64 bytes, four RGBA32F texels, matching the "* 4" in the shader's
  // Bone function.
  if (list.bones.empty()) return;
  glBindBuffer(GL_TEXTURE_BUFFER, bones_buffer_);
  glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(list.bones.size() * sizeof(Matrix4x4)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_TEXTURE_BUFFER, 0, static_cast<GLsizeiptr>(list.bones.size() * sizeof(Matrix4x4)),
                  list.bones.data());
  // The buffer texture stays on its own unit for both the shadow pass and the lit pass. Unit 0 is
  // made active again because later code binds textures there without selecting it.
  glActiveTexture(GL_TEXTURE0 + kUnitBones);
  glBindTexture(GL_TEXTURE_BUFFER, bones_texture_);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, bones_buffer_);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
}

void GlSceneRenderer::SetupLights() {
  const Light* sun = Sun();
  // Without a sun the direction, colour and mask keep their last values; has_sun_ is what makes
  // SetMaterial send black sunlight and no shadow.
  has_sun_ = sun != nullptr;
  if (sun) {
    sun_dir_ = (-sun->transform()->forward()).normalized();  // towards the light
    sun_color_ = Rgb(sun->color, sun->intensity);
    sun_mask_ = sun->cullingMask.value;
  }
  points_.clear();
  // A range of zero has to be dropped here, because the shader divides by the range squared.
  for (const Light* l : Light::allLights())
    if (l->type == LightType::Point && l->range > 0 && l->intensity > 0)
      points_.push_back({l->transform()->position(), l->range, Rgb(l->color, l->intensity), l->cullingMask.value});
}

bool GlSceneRenderer::DrawShadowMap(const CameraDrawList& list, const Window::SceneTarget& target) {
  // Returns whether a map was drawn for this camera; Draw keeps the answer in shadows_on_. The
  // pass changes the framebuffer, the viewport, the scissor test and the program, so it comes
  // before Draw sets up its own.
  const Light* sun = Sun();
  const LightShadows mode = sun ? sun->effectiveShadows() : LightShadows::None;
  if (mode == LightShadows::None) return false;
  const Camera& cam = *list.camera;

  // A sphere around the camera's view out to the shadow distance, so the map's footprint
  // does not change size as the camera turns.
  const float near = cam.nearClipPlane;
  // Clip planes of 0.3 and 1000 give a slice from 0.3 to 120. The far end is kept just beyond the
  // near one, so a near plane past the shadow distance still leaves a slice with some depth.
  const float far = std::max(near + 0.01f, std::min(cam.farClipPlane, kShadowDistance));
  Vector3 corners[8];
  int k = 0;
  for (float d : {near, far})
    for (float x : {0.0f, 1.0f})
      for (float y : {0.0f, 1.0f}) corners[k++] = cam.ViewportToWorldPoint({x, y, d});
  Vector3 centre;
  // The mean of the eight corners; the farthest corner then sets the radius. Both depend on the
  // shape of the view, so turning the camera moves the sphere without resizing it.
  for (const Vector3& c : corners) centre = centre + c * 0.125f;
  float radius = 0;
  for (const Vector3& c : corners) radius = std::max(radius, (c - centre).magnitude());
  radius = std::max(radius, 0.5f);

  const Quaternion rot = sun->transform()->rotation();
  // Light space with the centre at its origin, moved in whole texels so the shadow's edges
  // do not crawl as the camera moves.
  const Matrix4x4 light_view0 = Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(Vector3(), rot, Vector3::one()).inverse();
  Vector3 c_ls = light_view0.MultiplyPoint3x4(centre);
  const float texel = 2 * radius / kShadowMapSize;
  // With a texel of 0.0625, a centre at x = 1.30 is 20.8 texels along, and floor brings it to 20,
  // or 1.25. Depth is left as it is, since only sideways shifts change which texel an edge falls
  // in.
  c_ls.x = std::floor(c_ls.x / texel) * texel;
  c_ls.y = std::floor(c_ls.y / texel) * texel;
  const Matrix4x4 light_view = Matrix4x4::Translate(Vector3(-c_ls.x, -c_ls.y, -c_ls.z)) * light_view0;
  // Camera space looks down -z: the near plane is toward the sun.
  const Matrix4x4 proj = Matrix4x4::Ortho(-radius, radius, -radius, radius, -radius - kShadowCasterReach, radius);
  // The depth planes lie 2 * radius + kShadowCasterReach apart, the same length that shadow_bias_
  // is divided by below. With a radius of 64 that is 328 units, and a texel of 0.0625 becomes a
  // bias of about 0.00019.
  const Matrix4x4 light_vp = proj * light_view;
  Matrix4x4 bias = Matrix4x4::identity();  // clip -1..1 to texture 0..1
  // Halves each axis and then adds a half: -1 goes to 0, 0 to 0.5 and 1 to 1. Depth needs it too,
  // because the map stores depth from 0 to 1.
  bias.m[0] = bias.m[5] = bias.m[10] = 0.5f;
  bias.m[12] = bias.m[13] = bias.m[14] = 0.5f;
  light_matrix_ = bias * light_vp;

  // Made once, for the first camera that needs shadows, and kept until Release. If the driver
  // refuses, shadow_fbo_ is zero again and the next call tries anew.
  if (!shadow_fbo_) {
    GLuint ids[1];
    glGenTextures(1, ids);
    shadow_map_ = ids[0];
    glBindTexture(GL_TEXTURE_2D, shadow_map_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};  // outside the map: lit
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // Makes a lookup through sampler2DShadow return the result of a comparison instead of a depth:
    // 1, or lit, where the point is no farther from the sun than what the map holds.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, ids);
    shadow_fbo_ = ids[0];
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_, 0);
    // A framebuffer with only a depth attachment must name no colour buffer for drawing or
    // reading, or this GL version reports it incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      LogOnce(LogLevel::Error, "the driver refuses the shadow map's framebuffer; no shadows");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glDeleteFramebuffers(1, ids);
      shadow_fbo_ = 0;
      FreeTexture(shadow_map_);
      return false;
    }
  }
  // Hard shadows take one sample of the map, soft ones filter it (and average nine).
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  // Set again on each call, because the sun or its shadow mode may have changed since the last
  // one.
  const GLint filter = mode == LightShadows::Soft ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);

  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  // glClear obeys both the scissor rectangle and the depth mask, so these must be opened before
  // it, or old depths would stay in parts of the map.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths a little away from the sun, more on steep surfaces. This adds to the bias
  // that the fragment shader subtracts.
  glPolygonOffset(1.5f, 2.0f);
  shadow_.Use();
  SetMatrix(su_.view_proj, light_vp);
  const int sun_mask = sun->cullingMask.value;
  // Only the opaque list is walked, so transparent items cast no shadow.
  for (const DrawItem& item : list.opaque) {
    if (item.kind == DrawItem::Kind::Text || !item.mesh || !item.renderer || !item.renderer->castShadows) continue;
    // A renderer that the sun does not light does not block it either. The mask with 31 keeps the
    // shift within an int's bits; layer 8 tests bit 256.
    if (!(sun_mask & (1 << (item.renderer->gameObject()->layer & 31)))) continue;
    const GpuMesh* g = MeshFor(*item.mesh);
    if (!g || item.submesh >= static_cast<int>(g->ranges.size())) continue;
    const auto [first, count] = g->ranges[static_cast<size_t>(item.submesh)];
    if (count == 0) continue;
    SetMatrix(su_.model, item.world);
    // An item marked as skinned whose mesh has no weights follows its world matrix instead.
    glUniform1i(su_.skinned, item.kind == DrawItem::Kind::Skinned && g->skin_vbo ? 1 : 0);
    glUniform1i(su_.bone_base, item.bones_first);
    // The shader clamps bone indices to 0 .. count - 1, and GLSL leaves clamp undefined when the
    // upper limit is below the lower, hence at least 1.
    glUniform1i(su_.bone_count, std::max(item.bones_count, 1));
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(uint32_t)));
    ++stats_.shadow_casters;
    ++stats_.draw_calls;
  }
  // Left on, the offset would shift the depths of the colour pass as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Back to the pass's own target.
  if (target.texture)
    target.texture->Bind();
  else
    RenderTexture::BindScreen();
  // About a texel of the map in depth, so a lit surface does not shadow itself.
  shadow_bias_ = texel / (2 * radius + kShadowCasterReach);
  shadows_soft_ = mode == LightShadows::Soft;
  // The shader uses this as a mix factor, so it must stay within 0 and 1. At 0.8 a fully shadowed
  // point still gets 0.2 of the sunlight.
  shadow_strength_ = Mathf::Clamp01(sun->shadowStrength);
  return true;
}

void GlSceneRenderer::DrawSky(const Camera& camera, const Material& sky) {
  // The view's turn alone, with a perspective of the camera's own (an orthographic camera
  // sees the sky as a perspective one of 60 degrees would).
  const Matrix4x4 view = Matrix4x4::Scale(Vector3(1, 1, -1)) *
                         Matrix4x4::TRS(Vector3(), camera.transform()->rotation(), Vector3::one()).inverse();
  const float fov = camera.orthographic ? 60.0f : camera.fieldOfView;
  const Matrix4x4 proj = Matrix4x4::Perspective(fov, camera.aspect(), 0.1f, 10.0f);
  // The cube reaches 1 unit along each axis and about 1.73 to its corners, which fits between the
  // planes at 0.1 and 10. The view has no translation, so the eye stays at the centre however far
  // the camera travels.
  sky_.Use();
  sky_.Set("u_view_proj", proj * view);
  // Nothing is written to depth, so the scene drawn afterwards covers the sky whatever its
  // distance.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(quad_vao_);
  // The conditional yields a temporary string, and binding it to a const reference keeps it alive
  // to the end of the function.
  const std::string& name = sky.shader() ? sky.shader()->name : std::string();
  auto face = [&](const Vector3& f, const Vector3& up) {
    // For the front face, up (0, 1, 0) and forward (0, 0, 1) give right (1, 0, 0). The first
    // corner is then (-1, -1, 1) with uv (0, 0), the bottom left as seen from inside the cube.
    const Vector3 r = Vector3::Cross(up, f);
    const Vector3 p[4] = {f - r - up, f + r - up, f + r + up, f - r + up};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float data[6][5];
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
      const int j = order[i];
      data[i][0] = p[j].x, data[i][1] = p[j].y, data[i][2] = p[j].z, data[i][3] = uv[j][0], data[i][4] = uv[j][1];
    }
    glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.draw_calls;
    stats_.triangles += 2;
  };
  // Faces as the usual six-sided sky names them: front +z, back -z, left +x, right -x.
  struct Face {
    const char* name;
    Vector3 forward, up;
  };
  const Face faces[6] = {{"_FrontTex", {0, 0, 1}, {0, 1, 0}},  {"_BackTex", {0, 0, -1}, {0, 1, 0}},
                         {"_LeftTex", {1, 0, 0}, {0, 1, 0}},   {"_RightTex", {-1, 0, 0}, {0, 1, 0}},
                         {"_UpTex", {0, 1, 0}, {0, 0, -1}},    {"_DownTex", {0, -1, 0}, {0, 0, 1}}};
  if (name == "Skybox/Gradient") {
    sky_.Set("u_mode", 2);
    sky_.Set("u_sky", sky.GetColor("_SkyColor"));
    sky_.Set("u_horizon", sky.GetColor("_HorizonColor"));
    sky_.Set("u_ground", sky.GetColor("_GroundColor"));
    // This mode works from the direction alone, so no texture is bound and the quads' uvs go
    // unused.
    for (const Face& f : faces) face(f.forward, f.up);
  } else {
    // A blended sky keeps two textures for each face, named with a trailing 1 and 2, such as
    // "_FrontTex1" and "_FrontTex2"; other skies use the bare name.
    const bool blended = name == "Skybox/Blended";
    sky_.Set("u_mode", blended ? 1 : 0);
    // The six-sided sky doubles its tint (grey is neutral) and scales by the exposure.
    Color tint = blended ? sky.GetColor("_Color") : sky.GetColor("_Tint") * (2 * sky.GetFloat("_Exposure"));
    tint.a = 1;
    sky_.Set("u_tint", tint);
    sky_.Set("u_blend", Mathf::Clamp01(sky.GetFloat("_Blend")));
    for (const Face& f : faces) {
      const std::string base = f.name;
      const Texture* t1 = sky.GetTexture(blended ? base + "1" : base).get();
      const Texture* t2 = blended ? sky.GetTexture(base + "2").get() : nullptr;
      // Both names are fetched before either is bound, because a first upload leaves its texture
      // on the active unit and would replace one already placed there.
      const unsigned id1 = TextureFor(t1), id2 = TextureFor(t2);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, id1 ? id1 : white_);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, id2 ? id2 : white_);
      glActiveTexture(GL_TEXTURE0);
      sky_.Set("u_has1", id1 ? 1 : 0);
      sky_.Set("u_has2", id2 ? 1 : 0);
      face(f.forward, f.up);
    }
  }
  // Blending and culling remain off; the routines that draw the items set both for themselves.
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void GlSceneRenderer::SetMaterial(const Material* m, int layer_bit, const Vector3& centre, bool receive_shadows) {
  // Needs the surface program in use. Without a material the item draws as white, lit and
  // untextured. The layer bit and the centre choose the lights, so they belong to the item and not
  // to the material.
  const Shader* shader = m ? m->shader().get() : nullptr;
  const ShaderKind kind = shader ? shader->shaderKind : ShaderKind::Lit;
  const int number = KindNumber(kind);
  glUniform1i(u_.kind, number);
  const bool lit = TakesLight(shader);
  glUniform1i(u_.lit, lit ? 1 : 0);

  // Particle shaders tint by "_TintColor" at twice its value (grey is neutral).
  Color color = Color::white();
  if (m) {
    if (m->HasProperty("_Color"))
      color = m->GetColor("_Color");
    else if (m->HasProperty("_TintColor"))
      color = m->GetColor("_TintColor") * 2.0f;
  }
  glUniform4f(u_.color, color.r, color.g, color.b, color.a);

  auto bind = [&](const char* slot, int unit, int has_loc, int st_loc) {
    const TextureProperty* p = m ? m->FindTexture(slot) : nullptr;
    const unsigned id = p ? TextureFor(p->texture.get()) : 0;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id ? id : white_);
    // With no texture this is 0 and the shader skips the sample. The scale and offset left over
    // from an earlier material are then not read, which is why they are sent only when the slot
    // exists.
    glUniform1i(has_loc, id ? 1 : 0);
    if (p) glUniform4f(st_loc, p->scale.x, p->scale.y, p->offset.x, p->offset.y);
  };
  bind("_MainTex", kUnitMain, u_.has_main, u_.main_st);
  bind("_AlphaTex", kUnitAlpha, u_.has_alpha, u_.alpha_st);
  glActiveTexture(GL_TEXTURE0);
  glUniform1f(u_.cutoff, m && m->HasProperty("_Cutoff") ? m->GetFloat("_Cutoff") : 0.5f);

  // An unlit draw keeps the light uniforms of the item before it; the shader reads them only when
  // u_lit is set.
  if (!lit) return;
  const bool sun = has_sun_ && (sun_mask_ & layer_bit);
  glUniform3f(u_.sun_color, sun ? sun_color_.x : 0, sun ? sun_color_.y : 0, sun ? sun_color_.z : 0);
  // 0 draws without shadow, 1 takes one sample of the map and 2 averages nine.
  glUniform1i(u_.shadow, sun && shadows_on_ && receive_shadows ? (shadows_soft_ ? 2 : 1) : 0);
  // The point lights that reach the renderer, strongest first.
  struct Near {
    float weight;
    const Light3* light;
  };
  // Kept sorted from strongest to weakest, with the first n entries filled. The pointers lead into
  // points_, which is not changed until the next SetupLights.
  Near chosen[kMaxPointLights];
  int n = 0;
  for (const Light3& l : points_) {
    if (!(l.mask & layer_bit)) continue;
    const float d = (l.position - centre).magnitude();
    if (d > l.range * 1.5f) continue;  // the box's centre: a big renderer may reach past it
    // Brightness falls with the square of the distance. A light whose colour sums to 3 at distance
    // 2 weighs 0.6 and loses to one that sums to 1 at distance 0.
    const float w = (l.color.x + l.color.y + l.color.z) / (1 + d * d);
    int at = n < kMaxPointLights ? n++ : kMaxPointLights;
    if (at == kMaxPointLights) {
      // With all four places taken, a newcomer must beat the weakest and takes its place, and the
      // swaps below carry it up. With 5, 3, 2, 1 held, a light of 4 replaces the 1 and the list
      // becomes 5, 4, 3, 2.
      if (w <= chosen[kMaxPointLights - 1].weight) continue;
      at = kMaxPointLights - 1;
    }
    chosen[at] = {w, &l};
    for (int i = at; i > 0 && chosen[i].weight > chosen[i - 1].weight; --i) std::swap(chosen[i], chosen[i - 1]);
  }
  float pos[kMaxPointLights * 4] = {}, col[kMaxPointLights * 3] = {};
  for (int i = 0; i < n; ++i) {
    const Light3& l = *chosen[i].light;
    // The fourth component carries the range, which the shader squares to find where the light
    // ends.
    pos[i * 4] = l.position.x, pos[i * 4 + 1] = l.position.y, pos[i * 4 + 2] = l.position.z, pos[i * 4 + 3] = l.range;
    col[i * 3] = l.color.x, col[i * 3 + 1] = l.color.y, col[i * 3 + 2] = l.color.z;
  }
  glUniform1i(u_.point_count, n);
  if (n) {
    glUniform4fv(u_.point_pos, n, pos);
    glUniform3fv(u_.point_color, n, col);
  }
}

void GlSceneRenderer::DrawText(const DrawItem& item, const Material* material) {
  const auto* text = dynamic_cast<const TextMesh*>(item.renderer);
  if (!text) return;
  const Font* font = text->font.get();
  // Sets only how finely the glyphs are rasterised. The size in the world comes from lineHeight,
  // so a small font size gives a small label that is still sharp.
  const int size = std::clamp(text->fontSize > 0 ? text->fontSize : Text::kDefaultSize, kMinTextPixels, 128);
  const std::vector<std::string> lines = SplitLines(text->text);
  const float line_h = text->lineHeight();
  const float advance = line_h * text->lineSpacing;
  std::vector<const TextLine*> bitmaps;
  std::vector<float> widths;
  float block_w = 0;
  for (const std::string& l : lines) {
    // An empty line has no bitmap but keeps its entry, so the three lists stay in step and the
    // lines below it still move down.
    const TextLine* t = l.empty() ? nullptr : TextFor(font, size, l);
    bitmaps.push_back(t);
    // Scales the bitmap to the line height and keeps its proportions: 200 x 40 pixels at a height
    // of 0.5 are 2.5 units wide.
    const float w = t ? line_h * static_cast<float>(t->width) / static_cast<float>(t->height) : 0;
    widths.push_back(w);
    block_w = std::max(block_w, w);
  }
  const float block_h = advance * static_cast<float>(lines.size());
  // The anchor puts that point of the block on the transform (as the renderer's box does).
  const int a = static_cast<int>(text->anchor);
  const float left = a % 3 == 0 ? 0 : (a % 3 == 1 ? -block_w * 0.5f : -block_w);
  const float top = a / 3 == 0 ? 0 : (a / 3 == 1 ? block_h * 0.5f : block_h);

  // Must come before the uniforms below, which overwrite what it sets from the material: kind,
  // lighting, colour and texture use.
  SetMaterial(material, 1 << (item.renderer->gameObject()->layer & 31), item.world.GetPosition(), false);
  glUniform1i(u_.kind, 4);  // glyph coverage is alpha
  glUniform1i(u_.lit, 0);
  glUniform1i(u_.has_alpha, 0);
  // The text's colour times the material's. This replaces the u_color sent by SetMaterial, so the
  // material's colour counts once.
  Color c = text->color;
  if (material && material->HasProperty("_Color")) c = c * material->GetColor("_Color");
  glUniform4f(u_.color, c.r, c.g, c.b, c.a);
  glUniform4f(u_.main_st, 1, 1, 0, 0);
  glUniform1i(u_.has_main, 1);
  SetMatrix(u_.model, item.world);
  SetNormalMatrix(u_.normal_matrix, item.world);
  glUniform1i(u_.skinned, 0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(quad_vao_);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!bitmaps[i]) continue;
    const float w = widths[i];
    const float x0 = left + (text->alignment == TextAlignment::Left
                                 ? 0
                                 : (text->alignment == TextAlignment::Center ? (block_w - w) * 0.5f : block_w - w));
    // The first line hangs from the top and each later one starts one advance lower. With a line
    // height of 1 and a spacing of 1.5, the second line runs from top - 1.5 to top - 2.5.
    const float y1 = top - advance * static_cast<float>(i), y0 = y1 - line_h;
    const float x1 = x0 + w;
    const float data[6][5] = {{x0, y0, 0, 0, 0}, {x1, y0, 0, 1, 0}, {x1, y1, 0, 1, 1},
                              {x0, y0, 0, 0, 0}, {x1, y1, 0, 1, 1}, {x0, y1, 0, 0, 1}};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, bitmaps[i]->id);
    glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.draw_calls;
    stats_.triangles += 2;
  }
  glBindVertexArray(0);
}

void GlSceneRenderer::DrawParticles(const DrawItem& item, bool transparent) {
  const auto* renderer = dynamic_cast<const ParticleSystemRenderer*>(item.renderer);
  if (!renderer) return;
  renderer->GetQuads(quads_);
  // Returns before any GL state has been touched. quads_ and stream_ are members, so their storage
  // is used again from one system to the next.
  if (quads_.empty()) return;
  stream_.clear();
  // Six vertices of nine floats for each particle: 100 particles take 5400 floats.
  stream_.reserve(quads_.size() * 6 * 9);
  for (const ParticleQuad& q : quads_) {
    // The corners lie half the size away along the camera's right and up axes, so each quad faces
    // the camera. Those axes come from Draw, which has to set them first.
    const Vector3 r = cam_right_ * (q.size * 0.5f), u = cam_up_ * (q.size * 0.5f);
    const Vector3 p[4] = {q.position - r - u, q.position + r - u, q.position + r + u, q.position - r + u};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int j : {0, 1, 2, 0, 2, 3})
      stream_.insert(stream_.end(), {p[j].x, p[j].y, p[j].z, uv[j][0], uv[j][1], q.color.r, q.color.g, q.color.b,
                                     q.color.a});
  }
  SetMaterial(item.material, 1 << (item.renderer->gameObject()->layer & 31), item.renderer->bounds().center,
              item.renderer->receiveShadows);
  // The corners are already in world space, so the model matrix must change nothing.
  SetMatrix(u_.model, Matrix4x4::identity());
  SetNormalMatrix(u_.normal_matrix, Matrix4x4::identity());
  glUniform1i(u_.skinned, 0);
  // A lit particle material shades the quads as if they faced the camera.
  glVertexAttrib3f(1, -cam_forward_.x, -cam_forward_.y, -cam_forward_.z);
  glDisable(GL_CULL_FACE);
  const ShaderKind kind = item.material && item.material->shader() ? item.material->shader()->shaderKind : ShaderKind::Lit;
  if (transparent) {
    glEnable(GL_BLEND);
    // Additive light is added to what is there, scaled by its alpha; the other kinds cover it in
    // proportion to their alpha.
    glBlendFunc(GL_SRC_ALPHA, kind == ShaderKind::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glBindVertexArray(stream_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, stream_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(float)), stream_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream_.size() / 9));
  ++stats_.draw_calls;
  stats_.triangles += static_cast<int>(quads_.size() * 2);
}

void GlSceneRenderer::DrawGizmos() {
  // Draw calls this last, with the surface program still in use. Each line becomes two vertices in
  // the particle layout, with zero uvs that an unlit colour does not read.
  stream_.clear();
  stream_.reserve(gizmo_lines_.size() * 2 * 9);
  for (const GizmoLine& l : gizmo_lines_)
    for (const Vector3& p : {l.from, l.to})
      stream_.insert(stream_.end(), {p.x, p.y, p.z, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
  // Vertex colours alone, unlit, no fog, depth tested against the scene without writing it.
  glUniform1i(u_.kind, 0);
  glUniform1i(u_.lit, 0);
  glUniform1i(u_.has_alpha, 0);
  // Stays off after this call; Draw sends the fog mode again for the next camera.
  glUniform1i(u_.fog_mode, 0);
  glUniform4f(u_.color, 1, 1, 1, 1);
  glUniform1i(u_.skinned, 0);
  SetMatrix(u_.model, Matrix4x4::identity());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Lets a line that lies exactly on a surface pass the depth test. The function goes back to
  // GL_LESS after the draw.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(stream_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, stream_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(float)), stream_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(stream_.size() / 9));
  glDepthFunc(GL_LESS);
  ++stats_.draw_calls;
}

void GlSceneRenderer::DrawOne(const DrawItem& item, bool transparent) {
  const Material* m = item.material;
  if (item.kind == DrawItem::Kind::Text) {
    DrawText(item, m);  // its quads have no colours: the white generic value stands in
    return;
  }
  if (item.kind == DrawItem::Kind::Particles) {
    DrawParticles(item, transparent);
    return;
  }
  if (!item.mesh) return;
  const GpuMesh* g = MeshFor(*item.mesh);
  // A material slot beyond the mesh's submeshes draws nothing, and a mesh that could not be built
  // is skipped the same way.
  if (!g || item.submesh >= static_cast<int>(g->ranges.size())) return;
  const auto [first, count] = g->ranges[static_cast<size_t>(item.submesh)];
  if (count == 0) return;
  const bool skinned = item.kind == DrawItem::Kind::Skinned && g->skin_vbo;
  // This point is what the point lights are ranked by. An item without a renderer uses its
  // matrix's position, takes lights of every layer and receives shadows.
  const Vector3 centre = item.renderer ? item.renderer->bounds().center : item.world.GetPosition();
  SetMaterial(m, item.renderer ? 1 << (item.renderer->gameObject()->layer & 31) : ~0, centre,
              item.renderer ? item.renderer->receiveShadows : true);
  SetMatrix(u_.model, item.world);
  SetNormalMatrix(u_.normal_matrix, item.world);
  glUniform1i(u_.skinned, skinned ? 1 : 0);
  glUniform1i(u_.bone_base, item.bones_first);
  glUniform1i(u_.bone_count, std::max(item.bones_count, 1));

  const ShaderKind kind = m && m->shader() ? m->shader()->shaderKind : ShaderKind::Lit;
  // The list the item came from decides whether it blends; the shader's kind only picks the blend
  // function.
  if (transparent) {
    glEnable(GL_BLEND);
    if (kind == ShaderKind::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  // Particles are seen from both sides, everything else from the front: front faces wind
  // clockwise seen from outside, and a mirroring transform turns that over (skinned
  // vertices are in world space already, so only their bones' turn would count).
  const Shader* shader = m ? m->shader().get() : nullptr;
  if (kind == ShaderKind::Additive || (shader && shader->name.find("Particles") != std::string::npos)) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glFrontFace(!skinned && Determinant3(item.world) < 0 ? GL_CCW : GL_CW);
  }
  glBindVertexArray(g->vao);
  // The last argument is an offset in bytes into the bound index buffer: a submesh that starts at
  // index 36 begins at byte 144.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(first * sizeof(uint32_t)));
  ++stats_.draw_calls;
  stats_.triangles += static_cast<int>(count / 3);
}

void GlSceneRenderer::Draw(const CameraDrawList& list, const Window::SceneTarget& target) {
  // The caller must have bound the target's framebuffer already, as the backend in
  // StartSceneDrawing does.
  if (!list.camera || !Ready()) return;
  const Camera& cam = *list.camera;
  ++stats_.cameras;

  // Comes before the shadow pass, because skinned casters read the same bone buffer.
  UploadBones(list);
  SetupLights();
  shadows_on_ = DrawShadowMap(list, target);

  // The camera's rectangle of the target, in whole pixels.
  const Rect r = cam.pixelRect();
  // The edges are rounded, not the sizes, so neighbouring cameras meet exactly. Two halves 100.5
  // wide, at 0 and at 100.5, become 0 to 101 and 101 to 201, without a gap or an overlap.
  const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
  const int w = static_cast<int>(std::lround(r.x + r.width)) - x, h = static_cast<int>(std::lround(r.y + r.height)) - y;
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  // glClear ignores the viewport, so the scissor rectangle is what keeps it from wiping other
  // cameras' parts of the target.
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const Material* sky = RenderSettings::skybox.get();
  // A skybox material whose shader is not of the Sky kind is passed over, and the background
  // colour shows instead.
  if (sky && (!sky->shader() || sky->shader()->shaderKind != ShaderKind::Sky)) sky = nullptr;
  switch (cam.clearFlags) {
    // The colour is cleared for a skybox too, which gives the camera a background when no usable
    // sky material is set.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      const Color& b = cam.backgroundColor;
      glClearColor(b.r, b.g, b.b, b.a);
      glClearDepth(1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Keeps the colours already in the target, so this camera draws on top of them whatever their
    // depth was.
    case CameraClearFlags::Depth:
      glClearDepth(1);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
  // Uses its own program, so it runs before surface_ is made current and given its uniforms.
  if (cam.clearFlags == CameraClearFlags::Skybox && sky) DrawSky(cam, *sky);

  view_proj_ = cam.worldToClipMatrix();
  eye_ = cam.transform()->position();
  const Quaternion turn = cam.transform()->rotation();
  cam_right_ = turn * Vector3::right();
  cam_up_ = turn * Vector3::up();
  cam_forward_ = turn * Vector3::forward();
  surface_.Use();
  SetMatrix(u_.view_proj, view_proj_);
  // Without a map this is left from an earlier camera, but SetMaterial then sends u_shadow as 0
  // and the shader does not use it.
  SetMatrix(u_.light_matrix, light_matrix_);
  glUniform3f(u_.eye, eye_.x, eye_.y, eye_.z);
  const Vector3 ambient = Rgb(RenderSettings::ambientLight, RenderSettings::ambientIntensity);
  glUniform3f(u_.ambient, ambient.x, ambient.y, ambient.z);
  glUniform3f(u_.sun_dir, sun_dir_.x, sun_dir_.y, sun_dir_.z);
  glUniform1f(u_.shadow_strength, shadow_strength_);
  glUniform2f(u_.shadow_texel, 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
  glUniform1f(u_.shadow_bias, shadow_bias_);
  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  glBindTexture(GL_TEXTURE_2D, shadows_on_ ? shadow_map_ : 0);
  glActiveTexture(GL_TEXTURE0);
  // The enum's value goes straight to the shader, which takes 0 as off, 1 as linear, 2 as
  // exponential and anything else as exponential squared, so FogMode must keep that numbering.
  const int fog = RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) : 0;
  glUniform1i(u_.fog_mode, fog);
  glUniform3f(u_.fog_params, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
              RenderSettings::fogDensity);
  const Color& fc = RenderSettings::fogColor;
  glUniform3f(u_.fog_color, fc.r, fc.g, fc.b);
  // Meshes without colours draw white through the generic attribute value.
  glVertexAttrib4f(3, 1, 1, 1, 1);
  // Zero weights fail the vertex shader's test of their sum, so a vertex without skin data follows
  // u_model even when u_skinned is set.
  glVertexAttrib4f(4, 0, 0, 0, 0);
  glVertexAttrib4f(5, 0, 0, 0, 0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  for (const DrawItem& item : list.opaque) DrawOne(item, false);
  // Transparent items are tested against the opaque depths but write none of their own, so one
  // does not hide another. They blend in the order the list gives.
  glDepthMask(GL_FALSE);
  for (const DrawItem& item : list.transparent) DrawOne(item, true);
  // Gizmo lines appear on screen cameras only, not in those that draw into a texture.
  if (!target.texture && !gizmo_lines_.empty()) DrawGizmos();

  // With the depth mask left off, a later clear of the depth buffer would do nothing. The rest
  // returns to GL's defaults for whatever draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
}

// ---- the window's hooks ----

namespace detail {

GlSceneRenderer& SceneRenderer() {
  // Created on the first call and not deleted, so no destructor reaches into GL while the program
  // exits, when the context may already be gone.
  static GlSceneRenderer* r = new GlSceneRenderer();  // GL names freed by StopSceneDrawing
  return *r;
}

void StartSceneDrawing() {
  // Camera::Render draws at once, into the camera's target; a camera on the screen draws
  // with the frame's passes instead.
  Rendering::SetBackend([](const Camera& camera, const CameraDrawList& list) {
    RenderTexture* target = camera.targetTexture.get();
    // A camera without a target texture, or whose texture cannot be bound, is not drawn here.
    if (!target || !target->Bind()) return;
    ApplyScenePassState();
    SceneRenderer().Draw(list, {target, target->width(), target->height()});
    RenderTexture::BindScreen();
  });
}

void SubmitCameraPasses() {
  // The one place that advances the frame count, so this must run once a frame: cache ages and the
  // counters depend on it. Cameras drawn through the backend count towards the current frame.
  GlSceneRenderer& r = SceneRenderer();
  r.BeginFrame();
  // Developer drawing runs the components' drawing methods only while its flag is on.
  if (Gizmos::enabled()) {
    Gizmos::Collect();
    r.SetGizmoLines(Gizmos::Lines());
  } else {
    // Passing an empty list drops the lines of the last frame that had the flag on.
    r.SetGizmoLines({});
  }
  // The lists live until the next call, after this frame's passes are drawn.
  for (const CameraDrawList& list : Rendering::DrawLists())
    Window::SubmitScenePass({list.camera->depth, list.camera->targetTexture.get(),
                             [&r, &list](const Window::SceneTarget& target) { r.Draw(list, target); }});
}

void StopSceneDrawing() {
  // The backend is detached first. A camera rendered after Release would otherwise make Ready
  // build all the GL objects again.
  Rendering::SetBackend(nullptr);
  SceneRenderer().Release();
}

}  // namespace detail

}  // namespace eng
