/*
 * Wraps a framebuffer with its colour texture and optional depth renderbuffer. Bind and Read both
 * go through Create, which returns at once while fbo_ is non-zero. Release zeroes the names, so
 * the next Bind or Read in an open window builds them again at the same size.
 */
#include "engine/window/render_texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/window/window.h"
#include "engine/window/window_internal.h"

namespace eng {

namespace {

// Every live target, so closing the window can free their GL objects while the context
// still exists.
std::vector<RenderTexture*>& Live() {
  // Built during the first constructor call, so a target with static storage can register at
  // start-up and still find the list in its destructor.
  static std::vector<RenderTexture*> live;
  return live;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, bool depth)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depth_(depth) {
  Live().push_back(this);
}

RenderTexture::~RenderTexture() {
  detail::DropScenePassesInto(this);  // a queued pass would draw into freed memory
  Release();
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool RenderTexture::Create() {
  if (fbo_) return true;
  if (!Window::IsOpen()) return false;
  // Read can get here while another target is being drawn into, so the draw binding is saved and
  // restored on both exits.
  GLint old_draw = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &old_draw);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  // Only level 0 is allocated; GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete for sampling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (depth_) {
    glGenRenderbuffers(1, &depth_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // Rebound before Release, which would otherwise find fbo_ bound and switch to the screen and
    // its viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(old_draw));
    LogError("render texture " + std::to_string(width_) + "x" + std::to_string(height_) +
             ": the driver refuses the framebuffer (status " + std::to_string(status) + ")");
    Release();
    return false;
  }
  // A new texture's contents are undefined; start as a headless read would see it.
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  // glClear obeys the scissor box and the depth mask; a leftover box would leave pixels outside it
  // undefined.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | (depth_ ? GL_DEPTH_BUFFER_BIT : 0));
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(old_draw));
  return true;
}

bool RenderTexture::Bind() {
  if (!Window::IsOpen()) {
    LogOnce(LogLevel::Info, "render texture bound without a window: nothing is drawn into it (headless)");
    return false;
  }
  if (!Create()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  return true;
}

void RenderTexture::BindScreen() {
  if (!Window::IsOpen()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, std::max(Window::drawableWidth(), 1), std::max(Window::drawableHeight(), 1));
}

Image RenderTexture::Read() {
  // A refused framebuffer also yields the black picture, but Create has already logged it, so the
  // headless line is only for a missing window.
  if (!Create()) {
    if (!Window::IsOpen())
      LogOnce(LogLevel::Info, "render texture read without a window: the picture is black (headless)");
    Image black;
    black.width = width_;
    black.height = height_;
    black.pixels.resize(static_cast<size_t>(width_) * height_ * 4, 0);
    for (size_t i = 3; i < black.pixels.size(); i += 4) black.pixels[i] = 255;
    return black;
  }
  GLint old_read = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &old_read);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  std::vector<uint8_t> raw(static_cast<size_t>(width_) * height_ * 4);
  // With a leftover alignment of 8, rows 3 pixels wide would take 16 bytes instead of 12 and
  // overrun raw.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(old_read));
  // GL returns the bottom row first.
  return FlipAndScale(raw.data(), width_, height_, 1);
}

void RenderTexture::Release() {
  // Without a window the names died with the context; only forget them.
  if (fbo_ && Window::IsOpen()) {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    // Deleting the bound framebuffer makes GL fall back to 0 but keeps the old viewport;
    // BindScreen sets both.
    if (static_cast<unsigned>(bound) == fbo_) BindScreen();
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    if (depth_rb_) glDeleteRenderbuffers(1, &depth_rb_);
  }
  fbo_ = color_ = depth_rb_ = 0;
}

namespace detail {

// Must run while IsOpen() is still true, or Release forgets the names without deleting them.
// Release leaves the list unchanged, so iterating is valid and targets stay registered for a later
// window.
void ReleaseRenderTextures() {
  for (RenderTexture* t : Live()) t->Release();
}

}  // namespace detail

}  // namespace eng
