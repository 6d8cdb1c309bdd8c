/*
 * Turns a GUI draw list into batched triangles and sends them to OpenGL. Draw sets the scale and
 * GL state, then AddCommand takes the commands in draw order, looks up their textures and text in
 * two caches, and appends to vertices_ and batches_ through Use and AddQuad. Submit uploads the
 * vertices once and replays the batches in order. Cache entries are stamped with frame_, which
 * Evict compares with the keep limits at regular intervals. GL objects are made lazily during
 * Draw, so the context must be current there and in Release.
 */
#include "engine/window/gl_draw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/text/text.h"

namespace eng {

namespace {

// Entries unused for this many frames are freed; keeps changing texts from piling up.
constexpr long long kTextKeepFrames = 240;
constexpr long long kTextureKeepFrames = 1200;
// Sweeps run only on multiples of this, so an entry can outlive its limit: text last used in frame
// 1 is 239 frames old at frame 240 and stays, then goes at frame 360.
constexpr long long kEvictEvery = 120;

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_projection * vec4(a_position, 1.0);
}
)";

// The texture times the vertex colour, as fixed-function modulate did.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

// Leaves the new texture bound to the active unit. That is harmless while commands are gathered,
// because Submit binds each batch's texture itself.
unsigned Upload(int w, int h, const uint8_t* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Without clamping, linear filtering at an edge would mix in texels from the opposite side.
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

// The separator keeps neighbouring fields apart: style 1 with text "2x" and style 12 with text "x"
// would otherwise give the same key. Colour is left out because the vertex colour tints the
// bitmap, so one text in two colours shares a texture.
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

// Vertex colours were clamped by the fixed-function pipeline; tints above 1 still are.
float Unit(float v) { return v > 0 ? std::min(v, 1.0f) : 0; }

}  // namespace

// Returns the renderer to its unbuilt state. Clearing failed_ lets the next Draw try the shader
// again, and the caches refill as commands need them.
void GlGuiRenderer::Release() {
  for (auto& [p, e] : textures_) Free(e.id);
  for (auto& [k, e] : texts_) Free(e.id);
  textures_.clear();
  texts_.clear();
  Free(white_);
  white_ = 0;
  program_.Release();
  buffer_.Release();
  failed_ = false;
}

bool GlGuiRenderer::Ready() {
  if (failed_) return false;
  if (!program_.valid()) {
    if (!program_.Build("gui", kVertexShader, kFragmentShader)) {
      failed_ = true;  // logged by Build; retrying every frame would repeat it
      return false;
    }
    // glUniform calls act on the program in use, so Use must come before Set. The sampler value
    // stays with the program, so it is set once per build; unit 0 matches GL_TEXTURE0 in Submit.
    program_.Use();
    program_.Set("u_texture", 0);
  }
  if (!white_) {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white);
  }
  return true;
}

// Returns the uploaded copy of a texture, uploading it on first use or after a change. Null means
// there is nothing to draw, either because the reference is empty or because the pixels were
// unusable.
const GlGuiRenderer::GlTexture* GlGuiRenderer::TextureFor(const AssetRef<Texture>& ref) {
  const Texture* t = ref.get();
  if (!t) return nullptr;
  auto it = textures_.find(t);
  // The key is a bare address, so a hit counts only if the weak owner still leads to this same
  // object and the version matches. Otherwise the GL texture is freed and made anew.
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
    // glTexImage2D reads width x height x 4 bytes whatever the vector holds, so a 2 x 2 texture
    // must have exactly 16. The cast comes first so that the product is not computed in int.
    if (t->width > 0 && t->height > 0 && t->pixels.size() == static_cast<size_t>(t->width) * t->height * 4)
      e.id = Upload(t->width, t->height, t->pixels.data());
    else
      LogOnce(LogLevel::Warning, "texture \"" + t->name + "\" has no usable pixels; not drawn");
    // Stored even when the upload was skipped. The zero id then stands for "not drawable" until
    // the version changes or the entry is evicted.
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

// Makes the last batch match the wanted state; it must run before AddVertex, which counts into
// that batch. Only neighbours merge, since reordering would change what covers what: textures A,
// B, A give three batches.
void GlGuiRenderer::Use(unsigned texture, bool blend) {
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.texture == texture && last.blend == blend && last.scissor == scissor_) return;
    if (last.count == 0) {  // nothing went into it: take it over
      last.texture = texture, last.blend = blend, last.scissor = scissor_;
      return;
    }
  }
  // The batch starts at the current end of vertices_, so each batch covers one contiguous range.
  batches_.push_back({texture, blend, scissor_, vertices_.size(), 0});
}

// The matrix is applied here rather than in the shader, so commands with different matrices can
// still share a batch.
void GlGuiRenderer::AddVertex(float x, float y, float u, float v, const Color& c) {
  const Vector3 p = matrix_ ? matrix_->MultiplyPoint3x4({x, y, 0}) : Vector3(x, y, 0);
  vertices_.push_back({p.x, p.y, 0, u, v, Unit(c.r), Unit(c.g), Unit(c.b), Unit(c.a)});
  ++batches_.back().count;
}

// Two triangles sharing the diagonal from (x0, y0) to (x1, y1). Their winding does not matter
// because Draw turns face culling off.
void GlGuiRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                            const Color& c) {
  AddVertex(x0, y0, u0, v0, c);
  AddVertex(x1, y0, u1, v0, c);
  AddVertex(x1, y1, u1, v1, c);
  AddVertex(x0, y0, u0, v0, c);
  AddVertex(x1, y1, u1, v1, c);
  AddVertex(x0, y1, u0, v1, c);
}

// Takes one of three paths: a fan when the command has a shape, a plain quad when there is no
// border to slice, or up to nine quads.
void GlGuiRenderer::AddBackground(const GUI::DrawCommand& c, const GlTexture& tex) {
  const Rect& r = c.rect;
  const Rect& uv = c.uv;
  Use(tex.id, c.alpha_blend);
  if (!c.shape.empty()) {
    // A fan around the first point; texture coordinates follow the point's place in rect.
    auto uv_of = [&](const Vector2& p) {
      // A zero-sized side would divide by zero, so its points all take the start of the uv range.
      const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0, fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
      return Vector2(uv.x + fx * uv.width, uv.y + fy * uv.height);
    };
    const Vector2 t0 = uv_of(c.shape[0]);
    // A fan of n points gives n - 2 triangles: five points make three, and fewer than three make
    // none.
    for (size_t i = 1; i + 1 < c.shape.size(); ++i) {
      const Vector2 &p1 = c.shape[i], &p2 = c.shape[i + 1];
      const Vector2 t1 = uv_of(p1), t2 = uv_of(p2);
      AddVertex(c.shape[0].x, c.shape[0].y, t0.x, t0.y, c.tint);
      AddVertex(p1.x, p1.y, t1.x, t1.y, c.tint);
      AddVertex(p2.x, p2.y, t2.x, t2.y, c.tint);
    }
    return;
  }
  const RectOffset& b = c.border;
  const bool full_uv = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
  // Canvas sprites may be a part of their texture; GUI backgrounds slice whole textures only.
  if ((!full_uv && !c.canvas) || (b.left <= 0 && b.right <= 0 && b.top <= 0 && b.bottom <= 0)) {
    AddQuad(r.x, r.y, r.xMax(), r.yMax(), uv.x, uv.y, uv.xMax(), uv.yMax(), c.tint);
    return;
  }
  // Nine-slice: corners keep their pixel size, edges and middle stretch. Borders wider
  // than the rectangle shrink in proportion.
  float l = std::max(b.left, 0), rr = std::max(b.right, 0), t = std::max(b.top, 0), bb = std::max(b.bottom, 0);
  const float k = c.border_scale > 0 ? c.border_scale : 1;
  // With borders 10 and 10, scale 1 and a width of 15, sx is 15 / 20 = 0.75. Each side becomes 7.5
  // wide and the middle column has no width left. The two axes shrink independently.
  const float sx = (l + rr) * k > r.width && l + rr > 0 ? r.width / ((l + rr) * k) : 1;
  const float sy = (t + bb) * k > r.height && t + bb > 0 ? r.height / ((t + bb) * k) : 1;
  const float xs[4] = {r.x, r.x + l * k * sx, r.xMax() - rr * k * sx, r.xMax()};
  const float ys[4] = {r.y, r.y + t * k * sy, r.yMax() - bb * k * sy, r.yMax()};
  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  // Texture cuts use the unscaled border: 10 pixels of a 40-pixel texture is 0.25, however large
  // the corner is drawn. The min and max keep the cuts inside uv, so a sprite does not sample its
  // neighbours in the texture.
  const float us[4] = {uv.x, uv.x + std::min(l / tw, uv.width), std::max(uv.xMax() - rr / tw, uv.x), uv.xMax()};
  const float vs[4] = {uv.y, uv.y + std::min(t / th, uv.height), std::max(uv.yMax() - bb / th, uv.y), uv.yMax()};
  // Cells without area are skipped, such as the column of a zero border or a middle squeezed away.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row])
        AddQuad(xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1], vs[row + 1], c.tint);
}

// Appends background, text and caret in that order, so later parts cover earlier ones.
void GlGuiRenderer::AddCommand(const GUI::DrawCommand& c) {
  scissor_ = {};
  if (c.clipped) {
    // Scissor boxes are axis-aligned in window pixels: clip to the bounds of the
    // transformed clip rectangle.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // All four corners are needed because a rotation can make any of them the extreme one.
    const Vector3 corners[4] = {{c.clip.x, c.clip.y, 0},
                                {c.clip.xMax(), c.clip.y, 0},
                                {c.clip.x, c.clip.yMax(), 0},
                                {c.clip.xMax(), c.clip.yMax(), 0}};
    for (const Vector3& p : corners) {
      Vector3 q = c.matrix.MultiplyPoint3x4(p);
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    // Rounding outwards keeps pixels that the clip edge only partly covers.
    const int left = static_cast<int>(std::floor(x0 * scale_x_));
    const int right = static_cast<int>(std::ceil(x1 * scale_x_));
    const int top = static_cast<int>(std::floor(y0 * scale_y_));
    const int bottom = static_cast<int>(std::ceil(y1 * scale_y_));
    if (!(right > left && bottom > top)) return;  // nothing visible
    // GL counts y from the bottom. In a drawable 600 high, a clip from 100 to 150 below the top
    // becomes y = 450 with height 50.
    scissor_ = {true, left, drawable_h_ - bottom, right - left, bottom - top};
  }
  // Points into the command instead of copying; null skips the multiplication for the identity. It
  // is reset at the end so that it does not outlive the command.
  matrix_ = c.matrix == Matrix4x4::identity() ? nullptr : &c.matrix;

  if (const GlTexture* tex = TextureFor(c.texture)) AddBackground(c, *tex);

  for (const GUI::TextLine& line : c.lines)
    for (const GUI::TextRun& run : line.runs) {
      if (run.text.empty()) continue;
      const GlTexture* tex = TextFor(c, run.text);
      if (!tex) continue;
      // Whole pixels keep glyphs sharp.
      const float x = std::round(line.position.x + run.x), y = std::round(line.position.y);
      Use(tex->id, true);  // text always blends its coverage
      AddQuad(x, y, x + tex->width, y + tex->height, 0, 0, 1, 1, run.color);
    }

  if (c.kind == GUI::DrawKind::TextField && c.focused) {
    float x = c.rect.x + 2, y = c.rect.y + 2, h = static_cast<float>(c.font_size);
    if (!c.lines.empty()) {
      // The caret is an index into the text, clamped to its length. Measuring what comes before it
      // gives the offset from the first line's start.
      const std::string before = c.text.substr(0, std::min(c.caret, c.text.size()));
      x = c.lines[0].position.x + Text::Measure(c.font.get(), c.font_size, c.font_style, before).x;
      y = c.lines[0].position.y;
      h = c.lines[0].height;
    }
    x = std::round(x);
    Use(white_, true);
    AddQuad(x, y, x + 1, y + h, 0, 0, 1, 1, c.text_color);
  }
  matrix_ = nullptr;
}

// Stats are cleared first, so a frame without vertices reports zero. Upload must precede the loop,
// as the batches index into the buffer it fills.
void GlGuiRenderer::Submit() {
  stats_ = {};
  if (vertices_.empty() || !buffer_.Upload(vertices_)) return;
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  // Compared against the last batch, so each state change is made once.
  int blend = -1;
  // Neither start value can equal a real batch's state, so the first batch sets blending and
  // scissor explicitly, whatever GL held before.
  Scissor scissor{true, -1, -1, -1, -1};
  for (const Batch& b : batches_) {
    if (b.count == 0) continue;
    if (int(b.blend) != blend) {
      if (b.blend)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
      blend = b.blend;
    }
    if (!(b.scissor == scissor)) {
      if (b.scissor.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.scissor.x, b.scissor.y, b.scissor.width, b.scissor.height);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      scissor = b.scissor;
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    buffer_.Draw(b.first, b.count);
    ++stats_.draw_calls;
    stats_.triangles += static_cast<int>(b.count / 3);
  }
}

void GlGuiRenderer::Draw(const GUI::DrawList& list, int drawable_width, int drawable_height) {
  // Counts every call, even one that draws nothing, as this is the clock for cache ages.
  ++frame_;
  drawable_w_ = std::max(drawable_width, 1);
  drawable_h_ = std::max(drawable_height, 1);
  // Without a screen size in the list, the drawable size stands in and the scale is 1. A list 800
  // wide on a 1600-pixel drawable gives scale_x_ = 2, so a clip edge at 10 lands on pixel 20.
  const float sw = list.screen_width > 0 ? static_cast<float>(list.screen_width) : drawable_w_;
  const float sh = list.screen_height > 0 ? static_cast<float>(list.screen_height) : drawable_h_;
  scale_x_ = drawable_w_ / sw;
  scale_y_ = drawable_h_ / sh;
  if (!Ready()) {
    stats_ = {};
    return;
  }

  // Depth testing and blending are not restored afterwards; ApplyScenePassState sets both for a
  // scene pass.
  glViewport(0, 0, drawable_w_, drawable_h_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  // Screen pixels, origin top left, y down, as the GUI lays out.
  program_.Set("u_projection", Matrix4x4::Ortho(0, sw, sh, 0, -1, 1));

  vertices_.clear();
  batches_.clear();
  for (size_t i : list.DrawOrder())
    if (i < list.commands.size()) AddCommand(list.commands[i]);
  Submit();

  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
  // Runs after Submit, so a sweep cannot delete a texture that this frame's batches still have to
  // draw.
  if (frame_ % kEvictEvery == 0) Evict();
}

// Text goes by age alone. A texture also goes at the first sweep after its owner has died, however
// recently it was drawn.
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
