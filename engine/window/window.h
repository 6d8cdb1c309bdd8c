#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context. Each frame it feeds SDL
// events to the input module, keeps Screen's size in step with the drawable, runs the
// engine frame, then draws the scene passes, the canvas and the GUI, and swaps. Nothing
// here starts SDL video unless Open is called, so headless runs never touch the display.
#include <functional>
#include <string>

#include "engine/gui/draw_list.h"
#include "engine/math/math.h"

struct SDL_Window;

namespace eng {
class RenderTexture;
}

namespace eng::Window {

struct Options {
  std::string title = "Banneret";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // at the desktop resolution
};

// DISPLAY or WAYLAND_DISPLAY is set (to something non-empty).
bool DisplayAvailable();

// Opens the window; false, with a logged reason, when there is no display, SDL fails or
// the driver gives no OpenGL 3.3 core context (the caller then runs headless). Opening an
// open window only logs.
bool Open(const Options& options = {});
bool IsOpen();
// The SDL window, null when closed (for SDL calls that need it: grabs, event window ids).
SDL_Window* sdlWindow();
// Releases the GL resources, the context and the window. Safe when not open.
void Close();

// One frame of `dt` real seconds: events, Screen size, Runtime::Step, drawing, captures,
// buffer swap. Closing the window asks the game to quit (Application::Quit).
void Frame(double dt);
// Frames with measured real time until the game quits, `max_frames` frames ran (when
// >= 0) or `stop` returns true; paced to the target frame rate (-1 means 60) unless the
// vertical sync already paces the swap.
void Run(long long max_frames = -1, const std::function<bool()>& stop = {});
// Draws `list` instead of the GUI's, runs the queued captures and swaps, without a frame
// of the engine (tools and tests). Does nothing when closed.
void DrawFrame(const GUI::DrawList& list);
// Seconds the pacing aims at per frame; 0 when the buffer swap waits for the display.
double FrameInterval();

// Colour the screen is cleared to before the scene passes (default black).
void SetClearColor(const Color& c);

// What a scene pass draws into: a render texture, or the window's back buffer (null).
struct SceneTarget {
  RenderTexture* texture = nullptr;
  int width = 0, height = 0;  // pixels
};
// 3D drawing of one camera. Passes into render textures draw first, then those into the
// screen (a screen camera may show what a target camera drew this frame); within each,
// lower depth first, equal depths in submission order. Before `draw` the window binds the
// target with the viewport over all of it, depth test on (less), depth writes on, blending,
// scissor and face culling off; `draw` sets its own program, buffers and textures, its
// viewport rectangle, and clears what its camera's clear flags say. The screen is cleared
// (colour and depth) once before the first pass; targets never are by the window.
struct ScenePass {
  float depth = 0;
  RenderTexture* target = nullptr;  // null: the screen; destroying it drops the pass
  std::function<void(const SceneTarget&)> draw;
};
// Queues a pass for the next frame the window draws (cameras submit theirs each frame,
// from the frame's phases). Without a window, or without `draw`, it is dropped: false.
bool SubmitScenePass(ScenePass pass);
int pendingScenePasses();

// What the last drawn frame sent to OpenGL.
struct DrawStats {
  int scene_passes = 0;
  int gui_draw_calls = 0;  // canvas and GUI together
  int gui_triangles = 0;
};
DrawStats lastDrawStats();

// Size of what is drawn, in pixels; 0 x 0 when closed.
int drawableWidth();
int drawableHeight();

// Display mode. Full screen takes the desktop resolution; leaving it restores a window of
// the last windowed size (1280 x 720 at first). Headless these only keep the values.
struct Resolution {
  int width = 0, height = 0, refreshRate = 0;
};
bool fullScreen();
void SetFullScreen(bool on);
// Full screen ignores the size; a window gets width x height (each at least 1).
void SetResolution(int width, int height, bool fullscreen);
// The desktop's mode; headless, the last windowed size at 60 Hz.
Resolution currentResolution();

}  // namespace eng::Window
