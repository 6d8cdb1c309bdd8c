#pragma once
// Draws a GUI draw list with OpenGL (2.1 fixed-function, which every Mesa driver offers).
// Keeps uploaded textures and rendered text between frames.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/gui/draw_list.h"

namespace eng {

class GlGuiRenderer {
 public:
  GlGuiRenderer() = default;
  GlGuiRenderer(const GlGuiRenderer&) = delete;
  GlGuiRenderer& operator=(const GlGuiRenderer&) = delete;
  // Frees nothing: the context may be gone by then; Release() frees the GL names.
  ~GlGuiRenderer() = default;

  // Clears the viewport (drawable pixels) and draws the list scaled from its screen size.
  // Needs the context current.
  void Draw(const GUI::DrawList& list, int drawable_width, int drawable_height, const Color& clear);
  // Frees every GL texture; call while the context is still current.
  void Release();

  size_t cachedTextures() const { return textures_.size(); }
  size_t cachedTexts() const { return texts_.size(); }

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

  const GlTexture* TextureFor(const AssetRef<Texture>& t);
  const GlTexture* TextFor(const GUI::DrawCommand& c, const std::string& text);
  void DrawCommand(const GUI::DrawCommand& c);
  void DrawBackground(const GUI::DrawCommand& c, const GlTexture& tex);
  void Evict();

  std::unordered_map<const Texture*, TextureEntry> textures_;
  std::unordered_map<std::string, GlTexture> texts_;
  long long frame_ = 0;
  int drawable_w_ = 0, drawable_h_ = 0;
  float scale_x_ = 1, scale_y_ = 1;  // screen pixels to drawable pixels
};

}  // namespace eng
