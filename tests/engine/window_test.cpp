// The game window: OpenGL drawing of the GUI draw list, screen capture to PNG, display
// modes and the frame loop. The window cases need an X server (scripts/test.sh starts
// Xvfb) and skip without one, unless BANNERET_REQUIRE_DISPLAY says one must be there.
#include "engine/core/fields.h"
#include "engine/window/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/draw_list.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/window/capture.h"
#include "engine/window/quality.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

using eng::Color;
using eng::Image;
using eng::Rect;
namespace GUI = eng::GUI;

// ---- helpers

using test::Near;
using test::Rgba;

std::shared_ptr<eng::Texture> SolidTexture(int w, int h, eng::Color32 c) {
  auto t = std::make_shared<eng::Texture>();
  t->name = "solid";
  t->width = w;
  t->height = h;
  for (int i = 0; i < w * h; ++i) t->pixels.insert(t->pixels.end(), {c.r, c.g, c.b, c.a});
  return t;
}

struct EnvVar {
  // Sets (or with nullptr unsets) a variable for the scope.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

// ---- capture pixels, PNG files (no display needed)

TEST(WindowCapture, FlipAndScale) {
  // A 2 x 2 picture as OpenGL reads it: the bottom row first.
  const uint8_t bottom_up[] = {1, 1, 1, 255, 2, 2, 2, 255,   // bottom row
                               3, 3, 3, 255, 4, 4, 4, 255};  // top row
  struct Case {
    int factor;
    int size;
    std::vector<std::pair<std::pair<int, int>, int>> probes;  // (x, y from the top) -> grey
  };
  const Case cases[] = {
      {1, 2, {{{0, 0}, 3}, {{1, 0}, 4}, {{0, 1}, 1}, {{1, 1}, 2}}},
      {0, 2, {{{0, 0}, 3}}},  // below 1 counts as 1
      {2, 4, {{{0, 0}, 3}, {{1, 1}, 3}, {{2, 0}, 4}, {{3, 1}, 4}, {{0, 2}, 1}, {{1, 3}, 1}, {{3, 3}, 2}}},
      {3, 6, {{{5, 5}, 2}, {{2, 2}, 3}, {{3, 2}, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("factor " + std::to_string(c.factor));
    Image img = eng::FlipAndScale(bottom_up, 2, 2, c.factor);
    ASSERT_EQ(img.width, c.size);
    ASSERT_EQ(img.height, c.size);
    for (const auto& [xy, grey] : c.probes) EXPECT_EQ(img.Rgba(xy.first, xy.second), Rgba(grey, grey, grey));
  }
  // Huge factors are clamped rather than allocating without bound.
  EXPECT_EQ(eng::FlipAndScale(bottom_up, 2, 2, 1000).width, 2 * eng::ScreenCapture::kMaxFactor);
  EXPECT_EQ(eng::FlipAndScale(nullptr, 2, 2, 1).width, 0);
  EXPECT_EQ(eng::FlipAndScale(bottom_up, 0, 2, 1).width, 0);
}

class WindowFiles : public test::EngineTest {};

TEST_F(WindowFiles, PngRoundTripAndBadFiles) {
  Image img;
  img.width = 3;
  img.height = 2;
  for (int i = 0; i < 6; ++i) img.pixels.insert(img.pixels.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, 255});
  ASSERT_TRUE(eng::SavePng(img, "shots/a.png"));  // relative: in the data folder, folder made
  ASSERT_TRUE(std::filesystem::exists(dir_ / "shots" / "a.png"));
  auto back = eng::LoadPng(dir_ / "shots" / "a.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, img.pixels);

  // A damaged file and a missing one give nothing and a log line, never a crash.
  ASSERT_TRUE(eng::File::WriteText(dir_ / "bad.png", "\x89PNG\r\n\x1a\nnot really"));
  EXPECT_FALSE(eng::LoadPng(dir_ / "bad.png"));
  EXPECT_FALSE(eng::LoadPng(dir_ / "missing.png"));
  EXPECT_TRUE(LogHas("PNG"));
  // An empty picture is refused and writes nothing.
  EXPECT_FALSE(eng::SavePng(Image{}, "empty.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "empty.png"));
}

TEST_F(WindowFiles, QualityValuesAreClamped) {
  struct Case {
    int set, vsync;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{-1, 0}}) {
    eng::QualitySettings::SetVSyncCount(c.set);
    EXPECT_EQ(eng::QualitySettings::vSyncCount(), c.vsync) << c.set;
  }
  eng::QualitySettings::SetQualityLevel(5);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 5);
  eng::QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
  eng::QualitySettings::SetVSyncCount(1);
}

// Without a display nothing opens: the game goes on headless and says why.
TEST_F(WindowFiles, NoDisplayFallsBackToHeadless) {
  EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_FALSE(eng::Window::DisplayAvailable());
  EXPECT_FALSE(eng::Window::Open());
  EXPECT_FALSE(eng::Window::IsOpen());
  EXPECT_TRUE(LogHas("no display")) << ::testing::PrintToString(log);

  // Frames still run; captures are refused with a warning and write nothing.
  eng::ScreenCapture::CaptureScreenshot("shot.png");
  EXPECT_EQ(eng::ScreenCapture::pendingCount(), 0);
  EXPECT_TRUE(LogHas("no window"));
  eng::Window::Frame(0.1);
  EXPECT_EQ(eng::Time::frameCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "shot.png"));

  // The display mode is kept as values for the game to read back.
  eng::Window::SetResolution(800, 600, false);
  EXPECT_FALSE(eng::Window::fullScreen());
  EXPECT_EQ(eng::Window::currentResolution().width, 800);
  eng::Window::SetFullScreen(true);
  EXPECT_TRUE(eng::Window::fullScreen());
  eng::Window::SetResolution(1280, 720, false);
}

TEST_F(WindowFiles, ExecutableWithoutDisplayRunsHeadless) {
  const test::GameRun run = test::RunGame("env -u DISPLAY -u WAYLAND_DISPLAY", dir_, "--frames 3");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.output.find("running headless"), std::string::npos) << run.output;
}

// ---- the real window

class WindowTest : public test::WindowFixture {
 protected:
  // Draws the list, captures it and reads the file back.
  Image Capture(const GUI::DrawList& list, int factor = 1) {
    const std::string name = "cap" + std::to_string(++shots_) + ".png";
    eng::ScreenCapture::CaptureScreenshot(name, factor);
    eng::Window::DrawFrame(list);
    auto img = eng::LoadPng(dir_ / name);
    EXPECT_TRUE(img) << name;
    return img ? *img : Image{};
  }

  GUI::DrawCommand Quad(Rect r, Color tint, int depth = 0) {
    GUI::DrawCommand c;
    c.kind = GUI::DrawKind::Texture;
    c.rect = r;
    c.texture = eng::AssetRef<eng::Texture>(white_);
    c.tint = tint;
    c.depth = depth;
    return c;
  }

  std::shared_ptr<eng::Texture> white_ = SolidTexture(4, 4, {255, 255, 255, 255});
  int shots_ = 0;
};

eng::Matrix4x4 RotationAbout(float degrees, eng::Vector2 pivot) {
  const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  eng::Matrix4x4 m = eng::Matrix4x4::identity();
  m(0, 0) = c, m(0, 1) = -s, m(1, 0) = s, m(1, 1) = c;
  m(0, 3) = pivot.x - (c * pivot.x - s * pivot.y);
  m(1, 3) = pivot.y - (s * pivot.x + c * pivot.y);
  return m;
}

TEST_F(WindowTest, DrawListFeatures) {
  const Color red = Color::red(), blue = Color::blue(), green = Color::green();
  struct Probe {
    int x, y;
    uint32_t rgba;
  };
  struct Case {
    const char* name;
    std::vector<GUI::DrawCommand> commands;
    std::vector<Probe> probes;
    int screen_w = kW, screen_h = kH;
  };
  std::vector<Case> cases;
  {
    cases.push_back({"lower depth is in front, whatever the call order",
                     {Quad({10, 10, 60, 60}, red, 0), Quad({40, 40, 60, 60}, blue, 1)},
                     {{50, 50, Rgba(255, 0, 0)}, {90, 90, Rgba(0, 0, 255)}, {20, 20, Rgba(255, 0, 0)}, {5, 5, 0xff}}});
    cases.push_back({"equal depths keep call order",
                     {Quad({10, 10, 60, 60}, red), Quad({40, 40, 60, 60}, blue)},
                     {{50, 50, Rgba(0, 0, 255)}, {20, 20, Rgba(255, 0, 0)}}});
    GUI::DrawCommand clipped = Quad({100, 100, 100, 100}, green);
    clipped.clipped = true;
    clipped.clip = {100, 100, 50, 50};
    cases.push_back({"clip rectangle", {clipped}, {{120, 120, Rgba(0, 255, 0)}, {170, 170, 0xff}, {120, 170, 0xff}}});
    GUI::DrawCommand rotated = Quad({200, 20, 40, 10}, red);
    rotated.matrix = RotationAbout(90, {200, 20});
    rotated.angle = 90;
    rotated.pivot = {200, 20};
    // Clockwise on screen: the bar that ran right from the pivot now runs down, left of it.
    cases.push_back({"rotation about a pivot", {rotated}, {{195, 50, Rgba(255, 0, 0)}, {230, 25, 0xff}}});
    cases.push_back({"alpha blends over what is behind",
                     {Quad({0, 0, 100, 100}, Color(1, 1, 1, 0.5f))},
                     {{50, 50, Rgba(128, 128, 128)}}});
    // A 12 x 12 texture: red 4 x 4 corners, green edges, a blue middle; 4-pixel borders.
    auto nine = std::make_shared<eng::Texture>();
    nine->width = nine->height = 12;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        const int edges = (x >= 4 && x < 8) + (y >= 4 && y < 8);
        nine->pixels.insert(nine->pixels.end(), {uint8_t(edges == 0 ? 255 : 0), uint8_t(edges == 1 ? 255 : 0),
                                                 uint8_t(edges == 2 ? 255 : 0), 255});
      }
    GUI::DrawCommand box = Quad({20, 150, 100, 60}, Color::white());
    box.kind = GUI::DrawKind::Box;
    box.texture = eng::AssetRef<eng::Texture>(nine);
    box.border = {4, 4, 4, 4};
    // Stretched whole, the corners would cover a third of each side.
    cases.push_back({"nine-slice border keeps the corners",
                     {box},
                     {{21, 151, Rgba(255, 0, 0)},
                      {118, 208, Rgba(255, 0, 0)},
                      {40, 151, Rgba(0, 255, 0)},
                      {21, 180, Rgba(0, 255, 0)},
                      {40, 170, Rgba(0, 0, 255)},
                      {70, 180, Rgba(0, 0, 255)}}});
    cases.push_back({"a list for a smaller screen is scaled to the window",
                     {Quad({10, 10, 20, 20}, green)},
                     {{25, 25, Rgba(0, 255, 0)}, {55, 55, Rgba(0, 255, 0)}, {65, 65, 0xff}},
                     kW / 2,
                     kH / 2});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GUI::DrawList list;
    list.screen_width = c.screen_w;
    list.screen_height = c.screen_h;
    list.commands = c.commands;
    Image img = Capture(list);
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    for (const Probe& p : c.probes) EXPECT_TRUE(Near(img.Rgba(p.x, p.y), p.rgba)) << "at " << p.x << "," << p.y;
  }
}

// Draws a tinted box and a label through the GUI of a running frame, as the game does.
class Painter : public eng::Behaviour {
  ENG_COMPONENT(Painter, eng::Behaviour)
 public:
  static void Reflect(eng::TypeBuilder<Painter>&) {}
  eng::GUIStyle box, label;
  Rect box_rect{40, 30, 100, 60}, label_rect{170, 120, 120, 40}, button_rect{40, 150, 80, 30};
  Color tint{0.2f, 0.6f, 1.0f, 1};
  int clicks = 0;
  void OnGUI() override {
    GUI::color = tint;
    GUI::Box(box_rect, "", box);
    GUI::color = Color::white();
    GUI::Label(label_rect, "Banneret", label);
    if (GUI::Button(button_rect, "")) ++clicks;
  }
};
ENG_DEFINE_COMPONENT(Painter)

TEST_F(WindowTest, GuiLabelAndTintedBoxOnScreen) {
  auto* painter = Make("painter")->AddComponent<Painter>();
  painter->box.normal.background = eng::AssetRef<eng::Texture>(white_);
  painter->label.normal.textColor = Color::white();
  painter->label.fontSize = 24;
  eng::Window::Frame(1.0 / 60);
  EXPECT_EQ(eng::Screen::width(), kW);
  EXPECT_EQ(eng::Screen::height(), kH);
  eng::ScreenCapture::CaptureScreenshot("gui.png");
  eng::Window::Frame(1.0 / 60);
  auto img = eng::LoadPng(dir_ / "gui.png");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, kW);
  ASSERT_EQ(img->height, kH);

  const uint32_t tint = Rgba(51, 153, 255), black = Rgba(0, 0, 0);
  const Rect& b = painter->box_rect;
  for (auto [x, y] :
       {std::pair{b.x, b.y}, std::pair{b.xMax() - 1, b.yMax() - 1}, std::pair{b.center().x, b.center().y}})
    EXPECT_TRUE(Near(img->Rgba(int(x), int(y)), tint)) << "box at " << x << "," << y;
  for (auto [x, y] : {std::pair{b.x - 1, b.y}, std::pair{b.xMax(), b.yMax()}, std::pair{5.0f, 5.0f},
                      std::pair{300.0f, 20.0f}, std::pair{160.0f, 220.0f}})
    EXPECT_EQ(img->Rgba(int(x), int(y)), black) << "background at " << x << "," << y;
  // The label's glyphs: white ink inside its rectangle, nothing left or above it.
  const Rect& l = painter->label_rect;
  int ink = 0, stray = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 150; x < kW; ++x) {
      const uint32_t p = img->Rgba(x, y);
      const bool inside = l.Contains(eng::Vector2(float(x), float(y)));
      if (inside && (p >> 24) > 200 && ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 200) ++ink;
      if (!inside && p != black && y < l.y) ++stray;
    }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(stray, 0);

  // A click through SDL reaches the GUI: SDL counts y from the top, like the GUI.
  const Uint32 id = SDL_GetWindowID(eng::Window::sdlWindow());
  for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
    SDL_Event e{};
    e.type = type;
    e.button.which = test::kTestMouse;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = 60;
    e.button.y = 160;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    eng::Window::Frame(1.0 / 60);
  }
  eng::Window::Frame(1.0 / 60);
  EXPECT_EQ(painter->clicks, 1);
}

TEST_F(WindowTest, CaptureFactorAndTextureChanges) {
  GUI::DrawList list;
  list.screen_width = kW;
  list.screen_height = kH;
  list.commands = {Quad({10, 20, 30, 40}, Color::white())};
  Image one = Capture(list, 1);
  Image two = Capture(list, 2);
  ASSERT_EQ(two.width, 2 * kW);
  ASSERT_EQ(two.height, 2 * kH);
  for (auto [x, y] : {std::pair{15, 25}, std::pair{5, 5}, std::pair{39, 59}, std::pair{40, 60}})
    EXPECT_EQ(two.Rgba(2 * x + 1, 2 * y + 1), one.Rgba(x, y)) << x << "," << y;
  EXPECT_TRUE(Near(one.Rgba(15, 25), Rgba(255, 255, 255)));

  // New pixels under a bumped version are uploaded again, not drawn from the old copy.
  for (size_t i = 0; i < white_->pixels.size(); i += 4) white_->pixels[i + 2] = 0;  // yellow
  ++white_->version;
  EXPECT_TRUE(Near(Capture(list).Rgba(15, 25), Rgba(255, 255, 0)));
  // Two captures queued in one frame both get written.
  eng::ScreenCapture::CaptureScreenshot("x.png");
  eng::ScreenCapture::CaptureScreenshot(dir_.string() + "/y.png", 2);
  eng::Window::DrawFrame(list);
  EXPECT_EQ(eng::ScreenCapture::pendingCount(), 0);
  auto x = eng::LoadPng(dir_ / "x.png"), y = eng::LoadPng(dir_ / "y.png");
  ASSERT_TRUE(x && y);
  EXPECT_EQ(x->width, kW);
  EXPECT_EQ(y->width, 2 * kW);
}

TEST_F(WindowTest, ResetDropsQueuedCaptures) {
  eng::ScreenCapture::CaptureScreenshot("left.png");
  EXPECT_EQ(eng::ScreenCapture::pendingCount(), 1);
  eng::Runtime::Reset();
  EXPECT_EQ(eng::ScreenCapture::pendingCount(), 0);
  GUI::DrawList list;
  list.screen_width = kW;
  list.screen_height = kH;
  eng::Window::DrawFrame(list);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "left.png"));
}

TEST_F(WindowTest, DisplayModesAndScreenSize) {
  EXPECT_EQ(eng::Window::drawableWidth(), kW);
  EXPECT_EQ(eng::Window::drawableHeight(), kH);
  const auto desktop = eng::Window::currentResolution();
  ASSERT_GT(desktop.width, 0);

  // The X server applies a mode change when it gets to it: frames until the size is there.
  auto settle = [](int w, int h) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      eng::Window::Frame(0.01);
      if (eng::Window::drawableWidth() == w && eng::Window::drawableHeight() == h) break;
      SDL_Delay(5);
    } while (std::chrono::steady_clock::now() < deadline);
  };
  // Xvfb has no window manager to carry out a full-screen request, so the size it ends up
  // with is not checked here; the mode is.
  eng::Window::SetFullScreen(true);
  for (int i = 0; i < 3; ++i) eng::Window::Frame(0.01);
  EXPECT_TRUE(eng::Window::fullScreen());
  EXPECT_TRUE(SDL_GetWindowFlags(eng::Window::sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);

  eng::Window::SetFullScreen(false);
  settle(kW, kH);
  EXPECT_FALSE(eng::Window::fullScreen());
  EXPECT_FALSE(SDL_GetWindowFlags(eng::Window::sdlWindow()) & SDL_WINDOW_FULLSCREEN);
  EXPECT_EQ(eng::Window::drawableWidth(), kW);  // back to the windowed size
  EXPECT_EQ(eng::Window::drawableHeight(), kH);

  eng::Window::SetResolution(400, 300, false);
  settle(400, 300);
  EXPECT_EQ(eng::Window::drawableWidth(), 400);
  EXPECT_EQ(eng::Window::drawableHeight(), 300);
  EXPECT_EQ(eng::Screen::width(), 400);
  // Captures follow the drawable.
  EXPECT_EQ(Capture(GUI::DrawList{}).width, 400);
}

TEST_F(WindowTest, ClosingTheWindowQuits) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // Run stops after the frame that saw the close, long before its frame limit.
  eng::Window::Run(500);
  EXPECT_TRUE(eng::Runtime::Get().quitRequested());
  EXPECT_EQ(eng::Time::frameCount(), 1);
}

TEST_F(WindowTest, RunPacesToTheTargetFrameRateWithMeasuredTime) {
  eng::Application::SetTargetFrameRate(50);
  EXPECT_DOUBLE_EQ(eng::Window::FrameInterval(), 0.02);
  const auto start = std::chrono::steady_clock::now();
  eng::Window::Run(11);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(eng::Time::frameCount(), 11);
  // Ten waits of 20 ms at least; the upper side depends on the machine's load.
  EXPECT_GE(took, 0.19);
  // Real time is what was measured, not a fixed step.
  EXPECT_GT(eng::Runtime::Get().real_time, 0.15);
  EXPECT_LE(eng::Runtime::Get().real_time, took + 0.05);

  // Vertical sync counts refreshes and overrides the target: the swap waits (interval 0),
  // or, where the driver ignores the swap interval (Xvfb), the clock waits two refreshes.
  eng::QualitySettings::SetVSyncCount(2);
  const double synced = eng::Window::FrameInterval();
  EXPECT_TRUE(synced == 0 || (synced > 1.0 / 200 && synced <= 2.0 / 30)) << synced;
  EXPECT_NE(synced, 0.02);
  eng::Application::SetTargetFrameRate(-1);
  eng::QualitySettings::SetVSyncCount(0);
  EXPECT_DOUBLE_EQ(eng::Window::FrameInterval(), 1.0 / 60);
}

TEST_F(WindowTest, ExecutableOpensAWindow) {
  eng::Window::Close();  // the child opens its own
  const test::GameRun run = test::RunGame("", dir_, "--frames 5");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.output.find("window open: 1280x720"), std::string::npos) << run.output;
}

}  // namespace
