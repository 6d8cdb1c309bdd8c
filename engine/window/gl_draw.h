#pragma once
// Draws a GUI draw list (canvas commands included) with the OpenGL 3.3 core layer: one
// shader for textured, coloured triangles, the whole list's vertices in one buffer, and one
// draw call per run of commands that share a texture, clip and blending. Keeps uploaded
// textures and rendered text between frames.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gui/draw_list.h"
#include "engine/window/gl_program.h"

namespace eng {

class GlGuiRenderer {
 public:
  struct Stats {
    int draw_calls = 0;
    int triangles = 0;
  };

  GlGuiRenderer() = default;
  GlGuiRenderer(const GlGuiRenderer&) = delete;
  GlGuiRenderer& operator=(const GlGuiRenderer&) = delete;
  // Frees nothing: the context may be gone by then; Release() frees the GL names.
  ~GlGuiRenderer() = default;

  // Draws the list over what the bound framebuffer holds (it clears nothing), scaled from
  // the list's screen size to drawable pixels, depth test off. Needs the context current.
  void Draw(const GUI::DrawList& list, int drawable_width, int drawable_height);
  // Frees every GL object; call while the context is still current.
  void Release();

  size_t cachedTextures() const { return textures_.size(); }
  size_t cachedTexts() const { return texts_.size(); }
  // What the last Draw sent to GL.
  const Stats& lastStats() const { return stats_; }

 private:
  struct GlTexture {
    unsigned id = 0;
    int width = 0, height = 0;
    long long last_used = 0;
  };
  struct TextureEntry : GlTexture {
    std::weak_ptr<Texture> owner;  // detects a new texture at a freed one's address
    uint64_t version = 0;
  };
  // Window pixels from the bottom left, as glScissor takes them; off means no clipping.
  struct Scissor {
    bool on = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Scissor&) const = default;
  };
  // A run of triangles drawn with one call.
  struct Batch {
    unsigned texture = 0;
    bool blend = true;
    Scissor scissor;
    size_t first = 0, count = 0;
  };

  bool Ready();
  const GlTexture* TextureFor(const AssetRef<Texture>& t);
  const GlTexture* TextFor(const GUI::DrawCommand& c, const std::string& text);
  void AddCommand(const GUI::DrawCommand& c);
  void AddBackground(const GUI::DrawCommand& c, const GlTexture& tex);
  // Starts a new batch unless the last one has the same state.
  void Use(unsigned texture, bool blend);
  void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c);
  void AddVertex(float x, float y, float u, float v, const Color& c);
  void Submit();
  void Evict();

  std::unordered_map<const Texture*, TextureEntry> textures_;
  std::unordered_map<std::string, GlTexture> texts_;
  GlProgram program_;
  GlTriangleBuffer buffer_;
  unsigned white_ = 0;  // 1 x 1 white: untextured quads (the caret) use the same shader
  bool failed_ = false;  // the shader did not build; nothing is drawn

  // This frame's work.
  std::vector<GlVertex> vertices_;
  std::vector<Batch> batches_;
  const Matrix4x4* matrix_ = nullptr;  // the command's; applied to positions here
  Scissor scissor_;
  Stats stats_;

  long long frame_ = 0;
  int drawable_w_ = 0, drawable_h_ = 0;
  float scale_x_ = 1, scale_y_ = 1;  // screen pixels to drawable pixels
};

}  // namespace eng
