#pragma once
// An off-screen picture to draw into: a colour texture (RGBA8) and, when asked for, a depth
// buffer, as one OpenGL framebuffer. Made lazily the first time it is bound or read with a
// window open, and freed when the window closes (made again on the next use). Headless it
// keeps its size and reads as opaque black, so code that renders a picture and saves it
// runs the same without pixels.
#include "engine/window/capture.h"

namespace eng {

class RenderTexture {
 public:
  // Each side at least 1 pixel.
  RenderTexture(int width, int height, bool depth = true);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool hasDepth() const { return depth_; }
  // The GL objects exist (a window is open and the target was bound or read since).
  bool created() const { return fbo_ != 0; }
  // The colour texture's GL name, for sampling it; 0 until created.
  unsigned colorTexture() const { return color_; }

  // Drawing goes here from now on, the viewport covering the whole target, until another
  // target or the screen is bound. Made on first use, cleared to opaque black with depth 1.
  // False without a window (one log line) or when the driver refuses the framebuffer.
  bool Bind();
  // Back to the window's back buffer, the viewport covering the drawable.
  static void BindScreen();
  // The colour pixels, rows from the top, alpha as drawn. Headless, opaque black of the
  // target's size (one log line). Leaves the bound target as it was.
  Image Read();
  // Frees the GL objects now (the window does it for every target when it closes).
  void Release();

 private:
  bool Create();

  int width_, height_;
  bool depth_;
  unsigned fbo_ = 0, color_ = 0, depth_rb_ = 0;
};

}  // namespace eng
