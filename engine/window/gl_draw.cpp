#include "engine/window/gl_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/text/text.h"

namespace eng {

namespace {

// Entries unused for this many frames are freed; keeps changing texts from piling up.
constexpr long long kTextKeepFrames = 240;
constexpr long long kTextureKeepFrames = 1200;
constexpr long long kEvictEvery = 120;

void SetColor(const Color& c) { glColor4f(c.r, c.g, c.b, c.a); }

void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
  glTexCoord2f(u0, v0);
  glVertex2f(x0, y0);
  glTexCoord2f(u1, v0);
  glVertex2f(x1, y0);
  glTexCoord2f(u1, v1);
  glVertex2f(x1, y1);
  glTexCoord2f(u0, v1);
  glVertex2f(x0, y1);
}

unsigned Upload(int w, int h, const uint8_t* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return id;
}

void Free(unsigned id) {
  if (id) {
    GLuint gid = id;
    glDeleteTextures(1, &gid);
  }
}

std::string TextKey(const GUI::DrawCommand& c, const std::string& text) {
  std::string key = c.font ? c.font->file : std::string();
  key += '\x1f';
  key += std::to_string(c.font_size);
  key += '\x1f';
  key += std::to_string(static_cast<int>(c.font_style));
  key += '\x1f';
  key += text;
  return key;
}

}  // namespace

void GlGuiRenderer::Release() {
  for (auto& [p, e] : textures_) Free(e.id);
  for (auto& [k, e] : texts_) Free(e.id);
  textures_.clear();
  texts_.clear();
}

const GlGuiRenderer::GlTexture* GlGuiRenderer::TextureFor(const AssetRef<Texture>& ref) {
  const Texture* t = ref.get();
  if (!t) return nullptr;
  auto it = textures_.find(t);
  if (it != textures_.end() && (it->second.owner.lock().get() != t || it->second.version != t->version)) {
    Free(it->second.id);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it == textures_.end()) {
    TextureEntry e;
    e.owner = ref.shared();
    e.version = t->version;
    e.width = t->width;
    e.height = t->height;
    if (t->width > 0 && t->height > 0 && t->pixels.size() == static_cast<size_t>(t->width) * t->height * 4)
      e.id = Upload(t->width, t->height, t->pixels.data());
    else
      LogOnce(LogLevel::Warning, "texture \"" + t->name + "\" has no usable pixels; not drawn");
    it = textures_.emplace(t, std::move(e)).first;
  }
  it->second.last_used = frame_;
  return it->second.id ? &it->second : nullptr;
}

const GlGuiRenderer::GlTexture* GlGuiRenderer::TextFor(const GUI::DrawCommand& c, const std::string& text) {
  std::string key = TextKey(c, text);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    GlTexture e;
    Text::Bitmap bmp = Text::Render(c.font.get(), c.font_size, c.font_style, text);
    if (bmp.width > 0 && bmp.height > 0 && bmp.pixels.size() == static_cast<size_t>(bmp.width) * bmp.height * 4) {
      e.width = bmp.width;
      e.height = bmp.height;
      e.id = Upload(bmp.width, bmp.height, bmp.pixels.data());
    }
    // An empty entry too, so text that renders to nothing is not retried every frame.
    it = texts_.emplace(std::move(key), e).first;
  }
  it->second.last_used = frame_;
  return it->second.id ? &it->second : nullptr;
}

void GlGuiRenderer::DrawBackground(const GUI::DrawCommand& c, const GlTexture& tex) {
  const Rect& r = c.rect;
  const Rect& uv = c.uv;
  glBindTexture(GL_TEXTURE_2D, tex.id);
  SetColor(c.tint);
  if (!c.shape.empty()) {
    // A fan around the first point; texture coordinates follow the point's place in rect.
    glBegin(GL_TRIANGLE_FAN);
    for (const Vector2& p : c.shape) {
      const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0, fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
      glTexCoord2f(uv.x + fx * uv.width, uv.y + fy * uv.height);
      glVertex2f(p.x, p.y);
    }
    glEnd();
    return;
  }
  glBegin(GL_QUADS);
  const RectOffset& b = c.border;
  const bool full_uv = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
  // Canvas sprites may be a part of their texture; GUI backgrounds slice whole textures only.
  if ((!full_uv && !c.canvas) || (b.left <= 0 && b.right <= 0 && b.top <= 0 && b.bottom <= 0)) {
    Quad(r.x, r.y, r.xMax(), r.yMax(), uv.x, uv.y, uv.xMax(), uv.yMax());
  } else {
    // Nine-slice: corners keep their pixel size, edges and middle stretch. Borders wider
    // than the rectangle shrink in proportion.
    float l = std::max(b.left, 0), rr = std::max(b.right, 0), t = std::max(b.top, 0), bb = std::max(b.bottom, 0);
    const float k = c.border_scale > 0 ? c.border_scale : 1;
    const float sx = (l + rr) * k > r.width && l + rr > 0 ? r.width / ((l + rr) * k) : 1;
    const float sy = (t + bb) * k > r.height && t + bb > 0 ? r.height / ((t + bb) * k) : 1;
    const float xs[4] = {r.x, r.x + l * k * sx, r.xMax() - rr * k * sx, r.xMax()};
    const float ys[4] = {r.y, r.y + t * k * sy, r.yMax() - bb * k * sy, r.yMax()};
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    const float us[4] = {uv.x, uv.x + std::min(l / tw, uv.width), std::max(uv.xMax() - rr / tw, uv.x), uv.xMax()};
    const float vs[4] = {uv.y, uv.y + std::min(t / th, uv.height), std::max(uv.yMax() - bb / th, uv.y), uv.yMax()};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row])
          Quad(xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1], vs[row + 1]);
  }
  glEnd();
}

void GlGuiRenderer::DrawCommand(const GUI::DrawCommand& c) {
  if (c.clipped) {
    // Scissor boxes are axis-aligned in window pixels: clip to the bounds of the
    // transformed clip rectangle.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    const Vector3 corners[4] = {{c.clip.x, c.clip.y, 0},
                                {c.clip.xMax(), c.clip.y, 0},
                                {c.clip.x, c.clip.yMax(), 0},
                                {c.clip.xMax(), c.clip.yMax(), 0}};
    for (const Vector3& p : corners) {
      Vector3 q = c.matrix.MultiplyPoint3x4(p);
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    const int left = static_cast<int>(std::floor(x0 * scale_x_));
    const int right = static_cast<int>(std::ceil(x1 * scale_x_));
    const int top = static_cast<int>(std::floor(y0 * scale_y_));
    const int bottom = static_cast<int>(std::ceil(y1 * scale_y_));
    if (!(right > left && bottom > top)) return;  // nothing visible
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, drawable_h_ - bottom, right - left, bottom - top);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  if (c.alpha_blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);

  glPushMatrix();
  glMultMatrixf(c.matrix.m);
  glEnable(GL_TEXTURE_2D);
  if (const GlTexture* tex = TextureFor(c.texture)) DrawBackground(c, *tex);

  glEnable(GL_BLEND);  // text always blends its coverage
  for (const GUI::TextLine& line : c.lines)
    for (const GUI::TextRun& run : line.runs) {
      if (run.text.empty()) continue;
      const GlTexture* tex = TextFor(c, run.text);
      if (!tex) continue;
      // Whole pixels keep glyphs sharp.
      const float x = std::round(line.position.x + run.x), y = std::round(line.position.y);
      glBindTexture(GL_TEXTURE_2D, tex->id);
      SetColor(run.color);
      glBegin(GL_QUADS);
      Quad(x, y, x + tex->width, y + tex->height, 0, 0, 1, 1);
      glEnd();
    }

  if (c.kind == GUI::DrawKind::TextField && c.focused) {
    float x = c.rect.x + 2, y = c.rect.y + 2, h = static_cast<float>(c.font_size);
    if (!c.lines.empty()) {
      const std::string before = c.text.substr(0, std::min(c.caret, c.text.size()));
      x = c.lines[0].position.x + Text::Measure(c.font.get(), c.font_size, c.font_style, before).x;
      y = c.lines[0].position.y;
      h = c.lines[0].height;
    }
    x = std::round(x);
    glDisable(GL_TEXTURE_2D);
    SetColor(c.text_color);
    glBegin(GL_QUADS);
    Quad(x, y, x + 1, y + h, 0, 0, 0, 0);
    glEnd();
  }
  glPopMatrix();
}

void GlGuiRenderer::Draw(const GUI::DrawList& list, int drawable_width, int drawable_height, const Color& clear) {
  ++frame_;
  drawable_w_ = std::max(drawable_width, 1);
  drawable_h_ = std::max(drawable_height, 1);
  const float sw = list.screen_width > 0 ? static_cast<float>(list.screen_width) : drawable_w_;
  const float sh = list.screen_height > 0 ? static_cast<float>(list.screen_height) : drawable_h_;
  scale_x_ = drawable_w_ / sw;
  scale_y_ = drawable_h_ / sh;

  glViewport(0, 0, drawable_w_, drawable_h_);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  // Screen pixels, origin top left, y down, as the GUI lays out.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, sw, sh, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

  for (size_t i : list.DrawOrder())
    if (i < list.commands.size()) DrawCommand(list.commands[i]);

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_TEXTURE_2D);
  if (frame_ % kEvictEvery == 0) Evict();
}

void GlGuiRenderer::Evict() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.last_used > kTextKeepFrames) {
      Free(it->second.id);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.last_used > kTextureKeepFrames) {
      Free(it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
