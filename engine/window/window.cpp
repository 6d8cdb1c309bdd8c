#include "engine/window/window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/sanitizers.h"
#include "engine/input/input.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/screen.h"
#include "engine/input/sdl_input.h"
#include "engine/window/capture.h"
#include "engine/window/gl_draw.h"
#include "engine/window/gl_program.h"
#include "engine/window/gl_scene.h"
#include "engine/window/quality.h"
#include "engine/window/render_texture.h"
#include "engine/window/window_internal.h"

namespace eng::Window {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

struct State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GlGuiRenderer renderer;
  Color clear = Color::black();
  std::vector<ScenePass> passes;  // this frame's, in submission order
  DrawStats stats;
  int drawable_w = 0, drawable_h = 0;
  bool swap_paces = false;  // the driver took the swap interval
  // Kept headless too, so the game can read back what it set.
  bool fullscreen = false;
  int windowed_w = kDefaultWidth, windowed_h = kDefaultHeight;
};

State& S() {
  static State s;
  return s;
}

bool NonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

void SyncDrawableSize() {
  State& s = S();
  SDL_GL_GetDrawableSize(s.window, &s.drawable_w, &s.drawable_h);
  if (s.drawable_w <= 0 || s.drawable_h <= 0) SDL_GetWindowSize(s.window, &s.drawable_w, &s.drawable_h);
  Screen::SetSize(s.drawable_w, s.drawable_h);
}

void PumpEvents() {
  State& s = S();
  SyncDrawableSize();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                               e.window.windowID == SDL_GetWindowID(s.window))) {
      Application::Quit();
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) SyncDrawableSize();
    FeedSdlEvent(e, s.drawable_w, s.drawable_h);
  }
  SyncDrawableSize();
}

void DrawScenePasses() {
  State& s = S();
  std::vector<ScenePass> passes;
  passes.swap(s.passes);
  std::stable_sort(passes.begin(), passes.end(), [](const ScenePass& a, const ScenePass& b) {
    if ((a.target != nullptr) != (b.target != nullptr)) return a.target != nullptr;
    return a.depth < b.depth;
  });
  for (const ScenePass& p : passes) {
    SceneTarget target{p.target, s.drawable_w, s.drawable_h};
    if (p.target) {
      if (!p.target->Bind()) continue;
      target.width = p.target->width();
      target.height = p.target->height();
    } else {
      RenderTexture::BindScreen();
    }
    ApplyScenePassState();
    p.draw(target);
    ++s.stats.scene_passes;
  }
}

// The frame's drawing: clear, scene passes, then canvas and GUI on top with the depth test
// off, then the captures and the swap.
void DrawAndCapture(const GUI::DrawList& list) {
  State& s = S();
  s.stats = {};
  RenderTexture::BindScreen();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(s.clear.r, s.clear.g, s.clear.b, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawScenePasses();
  RenderTexture::BindScreen();
  s.renderer.Draw(list, s.drawable_w, s.drawable_h);
  s.stats.gui_draw_calls = s.renderer.lastStats().draw_calls;
  s.stats.gui_triangles = s.renderer.lastStats().triangles;
  auto captures = detail::TakeCaptures();
  if (!captures.empty()) {
    // Straight after drawing, before the swap: the back buffer holds this frame.
    std::vector<uint8_t> raw(static_cast<size_t>(s.drawable_w) * s.drawable_h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, s.drawable_w, s.drawable_h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // The picture is opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < raw.size(); i += 4) raw[i] = 255;
    for (const auto& c : captures) {
      Image img = FlipAndScale(raw.data(), s.drawable_w, s.drawable_h, c.factor);
      if (SavePng(img, c.path))
        LogInfo("screen captured to " + c.path.string() + " (" + std::to_string(img.width) + "x" +
                std::to_string(img.height) + ")");
    }
  }
  SDL_GL_SwapWindow(s.window);
}

void ApplyMode() {
  State& s = S();
  if (!s.window) return;
  if (s.fullscreen) {
    if (SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      LogWarning(std::string("full screen failed: ") + SDL_GetError());
  } else {
    if (SDL_SetWindowFullscreen(s.window, 0) != 0)
      LogWarning(std::string("leaving full screen failed: ") + SDL_GetError());
    SDL_SetWindowSize(s.window, s.windowed_w, s.windowed_h);
  }
  SyncDrawableSize();
}

}  // namespace

bool DisplayAvailable() { return NonEmptyEnv("DISPLAY") || NonEmptyEnv("WAYLAND_DISPLAY"); }

bool Open(const Options& options) {
  State& s = S();
  if (s.window) {
    LogWarning("the window is already open");
    return true;
  }
  if (!DisplayAvailable()) {
    LogInfo("no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless");
    return false;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl-C is the program's to handle
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogWarning(std::string("no display (SDL video failed: ") + SDL_GetError() + "); running headless");
    return false;
  }
  // 3.3 core: shaders and framebuffers without the deprecated fixed-function state; Mesa
  // gives it on every current driver, llvmpipe under Xvfb included.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  s.windowed_w = std::max(options.width, 1);
  s.windowed_h = std::max(options.height, 1);
  s.fullscreen = options.fullscreen;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.windowed_w,
                              s.windowed_h, flags);
  if (!s.window) {
    LogWarning(std::string("no window (") + SDL_GetError() + "); running headless");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  s.context = SDL_GL_CreateContext(s.window);
  std::string refused;
  if (!s.context) {
    refused = SDL_GetError();
  } else {
    SDL_GL_MakeCurrent(s.window, s.context);
    // A driver may hand out an older or compatibility context instead of failing.
    GLint profile = 0;
    if (epoxy_gl_version() >= 32) glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33 || !(profile & GL_CONTEXT_CORE_PROFILE_BIT)) {
      const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
      refused = std::string("the driver gave OpenGL ") + (version ? version : "?");
      SDL_GL_DeleteContext(s.context);
      s.context = nullptr;
    }
  }
  if (!s.context) {
    LogWarning("no OpenGL 3.3 core context (" + refused + "); running headless");
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  detail::ApplySwapInterval();
  detail::StartSceneDrawing();
  SyncDrawableSize();
  Cursor::Reapply();  // a lock set before the window existed takes effect now
  InputFeed::SetTouchScreen(SDL_GetNumTouchDevices() > 0);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  LogInfo("window open: " + std::to_string(s.drawable_w) + "x" + std::to_string(s.drawable_h) + ", OpenGL " +
          (version ? version : "?") + " on " + (renderer ? renderer : "?"));
  return true;
}

bool IsOpen() { return S().window != nullptr; }
SDL_Window* sdlWindow() { return S().window; }

void Close() {
  State& s = S();
  if (!s.window) return;
  SDL_GL_MakeCurrent(s.window, s.context);
  s.renderer.Release();
  detail::StopSceneDrawing();
  detail::ReleaseRenderTextures();
  detail::TakeCaptures();  // nothing left to capture them from
  s.passes.clear();
  SDL_GL_DeleteContext(s.context);
  SDL_DestroyWindow(s.window);
  s.context = nullptr;
  s.window = nullptr;
  s.drawable_w = s.drawable_h = 0;
  s.swap_paces = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Frame(double dt) {
  if (!IsOpen()) {
    Runtime::Get().Step(dt);
    return;
  }
  PumpEvents();
  Runtime::Get().Step(dt);
  // The cameras' lists are built now, after the after-update calls moved the camera rigs.
  detail::SubmitCameraPasses();
  // Drawn after the whole frame, so the list is final; the commands hold their textures.
  DrawAndCapture(GUI::LastFrameDrawList());
}

void DrawFrame(const GUI::DrawList& list) {
  if (!IsOpen()) return;
  SyncDrawableSize();
  DrawAndCapture(list);
}

double FrameInterval() {
  State& s = S();
  const int vsync = QualitySettings::vSyncCount();
  if (vsync > 0) {
    if (s.swap_paces) return 0;
    // The driver ignored the interval (Xvfb does): pace to the refresh rate ourselves.
    SDL_DisplayMode mode;
    int hz = 60;
    if (s.window && SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(s.window), 0), &mode) == 0 &&
        mode.refresh_rate > 0)
      hz = mode.refresh_rate;
    return static_cast<double>(vsync) / hz;
  }
  const int fps = Application::targetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

void Run(long long max_frames, const std::function<bool()>& stop) {
  using Clock = std::chrono::steady_clock;
  Runtime& rt = Runtime::Get();
  auto last = Clock::now();
  auto next = last;
  double dt = FrameInterval() > 0 ? FrameInterval() : 1.0 / 60.0;  // the first frame has nothing to measure
  for (long long n = 0; !rt.quitRequested(); ++n) {
    if (max_frames >= 0 && n >= max_frames) break;
    if (stop && stop()) break;
    Frame(std::max(dt, 1e-6));
    const double interval = FrameInterval();
    if (interval > 0) {
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
      const auto now = Clock::now();
      // After a stall (a dragged window, a breakpoint) start afresh rather than racing.
      if (next < now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval))) next = now;
      std::this_thread::sleep_until(next);
    }
    const auto now = Clock::now();
    dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (interval <= 0) next = now;
  }
}

void SetClearColor(const Color& c) { S().clear = c; }

bool SubmitScenePass(ScenePass pass) {
  if (!IsOpen() || !pass.draw) return false;
  S().passes.push_back(std::move(pass));
  return true;
}

int pendingScenePasses() { return static_cast<int>(S().passes.size()); }

DrawStats lastDrawStats() { return S().stats; }

int drawableWidth() { return S().drawable_w; }
int drawableHeight() { return S().drawable_h; }

bool fullScreen() { return S().fullscreen; }

void SetFullScreen(bool on) {
  State& s = S();
  if (s.fullscreen == on) return;
  s.fullscreen = on;
  ApplyMode();
}

void SetResolution(int width, int height, bool fullscreen) {
  State& s = S();
  if (!fullscreen) {
    s.windowed_w = std::max(width, 1);
    s.windowed_h = std::max(height, 1);
  }
  s.fullscreen = fullscreen;
  ApplyMode();
}

Resolution currentResolution() {
  State& s = S();
  SDL_DisplayMode mode;
  if (s.window && SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(s.window), 0), &mode) == 0)
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
  return {s.windowed_w, s.windowed_h, 60};
}

}  // namespace eng::Window

#if ENG_ASAN
// Leak checking under AddressSanitizer. Mesa, LLVM, Xlib and D-Bus (through SDL) keep
// allocations for the life of the process; they are not our leaks. The GL driver is
// unloaded when the display closes, after which the report at exit cannot name its
// frames, so under the sanitizer no library is ever unloaded. Here rather than in each
// program because every program with a window links this file.
extern "C" const char* __lsan_default_suppressions() {
  // Not libSDL2 itself: that would hide surfaces we forget to free.
  return "leak:libdbus\nleak:libGLX\nleak:libGL.so\nleak:libglapi\nleak:_dri.so\nleak:libgallium\n"
         "leak:libLLVM\nleak:libX11\nleak:libxcb\n";
}
extern "C" __attribute__((visibility("default"), used)) int dlclose(void*) noexcept { return 0; }
#endif

namespace eng::detail {

void ResetScenePasses() { Window::S().passes.clear(); }

void DropScenePassesInto(const RenderTexture* target) {
  auto& passes = Window::S().passes;
  std::erase_if(passes, [&](const Window::ScenePass& p) { return p.target == target; });
}

void ApplySwapInterval() {
  auto& s = Window::S();
  if (!s.window) return;
  const int vsync = QualitySettings::vSyncCount();
  int rc = SDL_GL_SetSwapInterval(vsync);
  // Some drivers take only 0 and 1; two refreshes per frame then falls back to our pacing.
  s.swap_paces = rc == 0 && vsync > 0 && SDL_GL_GetSwapInterval() == vsync;
  if (rc != 0 && vsync > 0)
    LogOnce(LogLevel::Info,
            std::string("vertical sync not available (") + SDL_GetError() + "); pacing frames by the clock");
}

}  // namespace eng::detail
