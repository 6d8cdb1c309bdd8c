#pragma once
// The window's drawing of the cameras' draw lists (engine/render/rendering.h) with OpenGL
// 3.3: one surface program for the unlit, lit, cut-out, transparent and additive shaders,
// a sky program, a shadow map for the sun, meshes kept on the GPU per mesh version, bones
// skinned in the vertex shader, and text meshes as textured quads. The window registers it
// as the rendering backend when it opens; headless nothing here runs. Particles are
// camera-facing quads; developer drawing (engine/render/gizmos.h) is drawn as lines over
// the screen's cameras while its flag is on.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gizmos.h"
#include "engine/render/particles.h"
#include "engine/render/rendering.h"
#include "engine/window/gl_program.h"
#include "engine/window/render_texture.h"
#include "engine/window/window.h"

namespace eng {

class GlSceneRenderer {
 public:
  struct Stats {
    int cameras = 0;
    int draw_calls = 0;  // the sky's and the shadow map's included
    int triangles = 0;
    int shadow_casters = 0;  // draw calls into the shadow map
  };

  GlSceneRenderer() = default;
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;
  // Frees nothing: the context may be gone by then; Release() frees the GL names.
  ~GlSceneRenderer() = default;

  // Draws one camera's list into what is bound (`target` says what that is): the shadow
  // map first, then the camera's viewport, its clear, the sky, the opaque and the
  // transparent items. Leaves depth writes on, blending and culling off.
  void Draw(const CameraDrawList& list, const Window::SceneTarget& target);
  // Starts a frame's counts and drops what was not used for a while.
  void BeginFrame();
  // The developer drawing drawn over the screen's cameras this frame (empty: none).
  void SetGizmoLines(std::vector<GizmoLine> lines) { gizmo_lines_ = std::move(lines); }
  void Release();
  const Stats& lastStats() const { return stats_; }

 private:
  struct GpuMesh {
    std::weak_ptr<LifeToken> life;  // a new mesh at a freed one's address is not this one
    uint64_t version = 0;
    unsigned vao = 0, vbo = 0, skin_vbo = 0, ibo = 0;
    std::vector<std::pair<size_t, size_t>> ranges;  // per sub-mesh: first index, count
    bool ok = false;  // false: refused (logged once), nothing drawn
    long long last_used = 0;
  };
  struct GpuTexture {
    std::weak_ptr<LifeToken> life;
    uint64_t version = 0;
    unsigned id = 0;
    long long last_used = 0;
  };
  struct TextLine {
    unsigned id = 0;
    int width = 0, height = 0;
    long long last_used = 0;
  };
  // Uniform locations of the surface programs (the lit pass and the shadow pass share the
  // vertex stage).
  struct SurfaceUniforms {
    int model, normal_matrix, view_proj, light_matrix, skinned, bone_base, bone_count, bones;
    int kind, lit, color, main_tex, has_main, main_st, alpha_tex, has_alpha, alpha_st, cutoff;
    int ambient, sun_dir, sun_color, point_count, point_pos, point_color;
    int shadow, shadow_map, shadow_strength, shadow_texel, shadow_bias, eye, fog_mode, fog_params, fog_color;
  };
  struct Light3 {
    Vector3 position;
    float range = 0;
    Vector3 color;  // times intensity
    int mask = ~0;
  };

  bool Ready();
  const GpuMesh* MeshFor(const Mesh& mesh);
  unsigned TextureFor(const Texture* texture);
  const TextLine* TextFor(const Font* font, int size, const std::string& line);
  void UploadBones(const CameraDrawList& list);
  void SetupLights();
  bool DrawShadowMap(const CameraDrawList& list, const Window::SceneTarget& target);
  void DrawSky(const Camera& camera, const Material& sky);
  void DrawOne(const DrawItem& item, bool transparent);
  void DrawText(const DrawItem& item, const Material* material);
  void DrawParticles(const DrawItem& item, bool transparent);
  void DrawGizmos();
  void SetMaterial(const Material* material, int layer_bit, const Vector3& centre, bool receive_shadows);

  GlProgram surface_, shadow_, sky_;
  SurfaceUniforms u_{}, su_{};
  bool failed_ = false;
  unsigned bones_buffer_ = 0, bones_texture_ = 0;
  unsigned shadow_fbo_ = 0, shadow_map_ = 0;
  unsigned quad_vao_ = 0, quad_vbo_ = 0;  // text and sky quads, refilled per draw
  // Particle quads and developer lines: position, uv and colour, refilled per draw.
  unsigned stream_vao_ = 0, stream_vbo_ = 0;
  std::vector<float> stream_;
  std::vector<ParticleQuad> quads_;
  std::vector<GizmoLine> gizmo_lines_;
  unsigned white_ = 0;

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::unordered_map<std::string, TextLine> texts_;

  // The current camera's.
  Matrix4x4 view_proj_;
  Vector3 eye_, cam_right_, cam_up_, cam_forward_;
  bool shadows_on_ = false;
  bool shadows_soft_ = false;
  float shadow_strength_ = 1;
  float shadow_bias_ = 0;  // in the map's depth units
  Matrix4x4 light_matrix_;
  bool has_sun_ = false;
  Vector3 sun_dir_, sun_color_;
  int sun_mask_ = ~0;
  std::vector<Light3> points_;

  Stats stats_;
  long long frame_ = 0;
};

namespace detail {
// The window's hooks: the backend on opening, the camera passes after each frame's step,
// the GL objects freed on closing.
void StartSceneDrawing();
void SubmitCameraPasses();
void StopSceneDrawing();
// The scene drawing of the open window (tests read its counts).
GlSceneRenderer& SceneRenderer();
}  // namespace detail

}  // namespace eng
