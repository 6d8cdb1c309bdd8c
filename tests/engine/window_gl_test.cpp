// The window's OpenGL 3.3 core layer: the context, shader programs, batching of the GUI
// draw, render textures and the scene passes drawn before the canvas and GUI. The window
// cases need an X server like the other window tests and skip without one unless
// BANNERET_REQUIRE_DISPLAY says one must be there.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/draw_list.h"
#include "engine/window/capture.h"
#include "engine/window/gl_program.h"
#include "engine/window/render_texture.h"
#include "engine/window/window.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

using eng::Color;
using eng::Image;
using eng::Rect;
using eng::RenderTexture;
namespace GUI = eng::GUI;
namespace Window = eng::Window;

using test::Near;
using test::Rgba;

std::shared_ptr<eng::Texture> Solid(eng::Color32 c) {
  auto t = std::make_shared<eng::Texture>();
  t->name = "solid";
  t->width = t->height = 2;
  for (int i = 0; i < 4; ++i) t->pixels.insert(t->pixels.end(), {c.r, c.g, c.b, c.a});
  return t;
}

GUI::DrawCommand Quad(Rect r, const std::shared_ptr<eng::Texture>& tex, Color tint = Color::white()) {
  GUI::DrawCommand c;
  c.kind = GUI::DrawKind::Texture;
  c.rect = r;
  c.texture = eng::AssetRef<eng::Texture>(tex);
  c.tint = tint;
  return c;
}

// Clears a box of the bound target, origin bottom left as GL counts.
void ClearBox(int x, int y, int w, int h, Color c, float depth = 1) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glClearColor(c.r, c.g, c.b, c.a);
  glClearDepth(depth);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// ---- headless: no window was opened

class RenderTextureHeadless : public test::EngineTest {};

TEST_F(RenderTextureHeadless, KeepsItsSizeAndReadsBlack) {
  ASSERT_FALSE(Window::IsOpen());
  RenderTexture rt(0, 48);  // sides below 1 become 1
  EXPECT_EQ(rt.width(), 1);
  EXPECT_EQ(rt.height(), 48);
  RenderTexture avatar(128, 64, false);
  EXPECT_FALSE(avatar.hasDepth());
  EXPECT_FALSE(avatar.Bind());
  EXPECT_FALSE(avatar.created());
  // Same size as with a window, opaque black, so saving the picture still works.
  for (int i = 0; i < 2; ++i) {
    Image img = avatar.Read();
    ASSERT_EQ(img.width, 128);
    ASSERT_EQ(img.height, 64);
    ASSERT_EQ(img.pixels.size(), 128u * 64 * 4);
    EXPECT_EQ(img.Rgba(0, 0), Rgba(0, 0, 0));
    EXPECT_EQ(img.Rgba(127, 63), Rgba(0, 0, 0));
  }
  EXPECT_TRUE(eng::SavePng(avatar.Read(), "avatar.png"));
  int lines = 0;
  for (const auto& l : log) lines += l.find("render texture read without a window") != std::string::npos;
  EXPECT_EQ(lines, 1) << ::testing::PrintToString(log);
  EXPECT_TRUE(LogHas("render texture bound without a window"));

  // Scene passes have nowhere to go and are not kept.
  EXPECT_FALSE(Window::SubmitScenePass({0, nullptr, [](const Window::SceneTarget&) {}}));
  EXPECT_EQ(Window::pendingScenePasses(), 0);
}

// ---- the real window

class WindowGlTest : public test::WindowFixture {
 protected:
  Image Capture(const GUI::DrawList& list) {
    const std::string name = "gl" + std::to_string(++shots_) + ".png";
    eng::ScreenCapture::CaptureScreenshot(name);
    Window::DrawFrame(list);
    auto img = eng::LoadPng(dir_ / name);
    EXPECT_TRUE(img) << name;
    return img ? *img : Image{};
  }
  GUI::DrawList List(std::vector<GUI::DrawCommand> commands = {}) {
    GUI::DrawList list;
    list.screen_width = kW;
    list.screen_height = kH;
    list.commands = std::move(commands);
    return list;
  }
  int shots_ = 0;
};

TEST_F(WindowGlTest, ContextIsOpenGl33Core) {
  EXPECT_TRUE(epoxy_is_desktop_gl());
  EXPECT_GE(epoxy_gl_version(), 33);
  GLint profile = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
  EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
  EXPECT_TRUE(LogHas("window open: 320x240, OpenGL")) << ::testing::PrintToString(log);
}

TEST_F(WindowGlTest, ProgramErrorsNameTheShaderAndStage) {
  constexpr const char* kVertex =
      "#version 330 core\nlayout(location = 0) in vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n";
  constexpr const char* kFragment =
      "#version 330 core\nuniform vec4 u_color;\nout vec4 o;\nvoid main() { o = u_color; }\n";
  struct Case {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* message;  // empty: builds
  };
  const Case cases[] = {
      {"good", kVertex, kFragment, ""},
      {"bad vertex", "#version 330 core\nvoid main() { gl_Position = nope; }\n", kFragment,
       "shader \"bad vertex\": the vertex stage does not compile"},
      {"bad fragment", kVertex, "#version 330 core\nout vec4 o;\nvoid main() { o = 1; }\n",
       "shader \"bad fragment\": the fragment stage does not compile"},
      {"no main", kVertex, "#version 330 core\nout vec4 o;\nvoid other() { o = vec4(1.0); }\n",
       "shader \"no main\" does not link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    eng::GlProgram program;
    const bool built = program.Build(c.name, c.vertex, c.fragment);
    EXPECT_EQ(built, *c.message == 0);
    EXPECT_EQ(program.valid(), built);
    if (*c.message) {
      EXPECT_TRUE(LogHas(c.message)) << ::testing::PrintToString(log);
    }
    program.Release();
  }

  eng::GlProgram program;
  ASSERT_TRUE(program.Build("flat", kVertex, kFragment));
  program.Use();
  EXPECT_GE(program.Uniform("u_color"), 0);
  log.clear();
  EXPECT_EQ(program.Uniform("u_missing"), -1);
  EXPECT_EQ(program.Uniform("u_missing"), -1);
  program.Set("u_missing", 1.0f);  // ignored, as GL ignores location -1
  EXPECT_EQ(log.size(), 1u) << ::testing::PrintToString(log);
  EXPECT_TRUE(LogHas("shader \"flat\" has no uniform \"u_missing\""));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  program.Release();
}

// Runs of commands with one texture, clip and blending go to GL as one draw call.
TEST_F(WindowGlTest, GuiQuadsAreBatched) {
  auto red = Solid({255, 0, 0, 255}), blue = Solid({0, 0, 255, 255});
  struct Case {
    const char* name;
    std::vector<GUI::DrawCommand> commands;
    int draw_calls, triangles;
  };
  std::vector<Case> cases;
  {
    std::vector<GUI::DrawCommand> same, alternating, clips, blending;
    for (int i = 0; i < 50; ++i) {
      const Rect r{float(i * 6 % 300), float(i / 50 * 6), 5, 5};
      same.push_back(Quad(r, red));
      alternating.push_back(Quad(r, i % 2 ? red : blue));
      GUI::DrawCommand c = Quad(r, red);
      c.clipped = i >= 25;  // two runs: unclipped, then all under one clip
      c.clip = {0, 0, 200, 200};
      clips.push_back(c);
      c = Quad(r, red);
      c.alpha_blend = i % 10 != 9;
      blending.push_back(c);
    }
    cases.push_back({"one texture", same, 1, 100});
    cases.push_back({"alternating textures", alternating, 50, 100});
    cases.push_back({"a clip starts a run", clips, 2, 100});
    cases.push_back({"blending off starts a run", blending, 10, 100});
    GUI::DrawCommand hidden = Quad({0, 0, 5, 5}, red);
    hidden.clipped = true;
    hidden.clip = {10, 10, 0, 0};  // clipped away entirely: not sent at all
    cases.push_back({"an empty clip draws nothing", {hidden}, 0, 0});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window::DrawFrame(List(c.commands));
    EXPECT_EQ(Window::lastDrawStats().gui_draw_calls, c.draw_calls);
    EXPECT_EQ(Window::lastDrawStats().gui_triangles, c.triangles);
  }
  // The batched draw still shows each quad where it belongs.
  Image img = Capture(List(cases[1].commands));
  EXPECT_TRUE(Near(img.Rgba(2, 2), Rgba(0, 0, 255)));
  EXPECT_TRUE(Near(img.Rgba(8, 2), Rgba(255, 0, 0)));
  EXPECT_TRUE(Near(img.Rgba(5, 2), Rgba(0, 0, 0)));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The frame: clear, passes into targets, passes into the screen by depth, then the GUI on
// top with the depth test off.
TEST_F(WindowGlTest, ScenePassesDrawInOrderUnderTheGui) {
  Window::SetClearColor(Color(0.2f, 0.2f, 0.2f, 1));
  RenderTexture target(64, 32);
  std::vector<std::string> order;
  auto pass = [&](std::string name, float depth, RenderTexture* into, int x, Color c, float clear_depth = 1) {
    Window::ScenePass p;
    p.depth = depth;
    p.target = into;
    p.draw = [&order, name, x, c, clear_depth, into](const Window::SceneTarget& t) {
      order.push_back(name);
      EXPECT_EQ(t.texture, into);
      EXPECT_EQ(t.width, into ? 64 : kW) << name;
      EXPECT_EQ(t.height, into ? 32 : kH) << name;
      EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << name;
      EXPECT_FALSE(glIsEnabled(GL_BLEND)) << name;
      GLint viewport[4];
      glGetIntegerv(GL_VIEWPORT, viewport);
      EXPECT_EQ(viewport[2], t.width) << name;
      if (into) {
        ClearBox(0, 0, 64, 32, Color(1, 1, 0, 1));
        ClearBox(0, 0, 64, 8, Color(1, 0, 1, 1));  // the bottom rows
      } else {
        ClearBox(x, 0, 100, kH, c, clear_depth);
      }
    };
    EXPECT_TRUE(Window::SubmitScenePass(std::move(p)));
  };
  pass("blue", 2, nullptr, 100, Color::blue(), 0);  // leaves depth 0: the GUI must ignore it
  pass("red", 0, nullptr, 0, Color::red());
  pass("green", 0, nullptr, 50, Color::green());  // same depth as red, submitted later: over it
  pass("target", 5, &target, 0, Color::white());
  EXPECT_EQ(Window::pendingScenePasses(), 4);

  Image img = Capture(List({Quad({110, 10, 20, 20}, Solid({255, 255, 255, 255}))}));
  EXPECT_EQ(order, (std::vector<std::string>{"target", "red", "green", "blue"}));
  EXPECT_EQ(Window::pendingScenePasses(), 0);  // a frame's passes are drawn once
  EXPECT_EQ(Window::lastDrawStats().scene_passes, 4);
  EXPECT_TRUE(Near(img.Rgba(20, 100), Rgba(255, 0, 0)));
  EXPECT_TRUE(Near(img.Rgba(75, 100), Rgba(0, 255, 0)));
  EXPECT_TRUE(Near(img.Rgba(180, 100), Rgba(0, 0, 255)));
  EXPECT_TRUE(Near(img.Rgba(120, 20), Rgba(255, 255, 255)));  // the GUI on top
  EXPECT_TRUE(Near(img.Rgba(250, 100), Rgba(51, 51, 51)));    // the clear colour

  // The target kept its picture, rows from the top.
  ASSERT_TRUE(target.created());
  Image t = target.Read();
  ASSERT_EQ(t.width, 64);
  ASSERT_EQ(t.height, 32);
  EXPECT_EQ(t.Rgba(10, 0), Rgba(255, 255, 0));
  EXPECT_EQ(t.Rgba(10, 31), Rgba(255, 0, 255));

  // Nothing submitted: the next frame has no passes.
  order.clear();
  Capture(List());
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(Window::lastDrawStats().scene_passes, 0);
  EXPECT_FALSE(Window::SubmitScenePass({}));  // no draw callback

  // A target destroyed before the frame is drawn takes its queued passes with it.
  {
    RenderTexture gone(8, 8);
    ASSERT_TRUE(Window::SubmitScenePass({0, &gone, [&](const Window::SceneTarget&) { order.push_back("gone"); }}));
    ASSERT_TRUE(Window::SubmitScenePass({1, nullptr, [&](const Window::SceneTarget&) { order.push_back("screen"); }}));
  }
  EXPECT_EQ(Window::pendingScenePasses(), 1);
  Capture(List());
  EXPECT_EQ(order, (std::vector<std::string>{"screen"}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The same shader drawing into a target and into the screen gives the same pixels; the
// target's depth buffer keeps the nearer of two overlapping quads.
TEST_F(WindowGlTest, RenderTextureMatchesTheScreen) {
  eng::GlProgram program;
  ASSERT_TRUE(program.Build("test colour",
                            "#version 330 core\n"
                            "layout(location = 0) in vec3 p;\nlayout(location = 2) in vec4 c;\nout vec4 v;\n"
                            "void main() { v = c; gl_Position = vec4(p, 1.0); }\n",
                            "#version 330 core\nin vec4 v;\nout vec4 o;\nvoid main() { o = v; }\n"));
  eng::GlTriangleBuffer buffer;
  // Clip space. Near (z -0.5) red on the left, far (z 0.5) green over all, drawn after it.
  std::vector<eng::GlVertex> v;
  auto quad = [&](float x0, float y0, float x1, float y1, float z, Color c) {
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}})
      v.push_back({x, y, z, 0, 0, c.r, c.g, c.b, c.a});
  };
  quad(-1, -1, 0, 1, -0.5f, Color::red());
  quad(-1, -1, 1, 0, 0.5f, Color::green());
  auto draw = [&](const Window::SceneTarget&) {
    glViewport(0, 0, 128, 128);
    program.Use();
    ASSERT_TRUE(buffer.Upload(v));
    buffer.Draw(0, v.size());
  };
  RenderTexture target(128, 128);
  ASSERT_TRUE(Window::SubmitScenePass({0, &target, draw}));
  ASSERT_TRUE(Window::SubmitScenePass({0, nullptr, draw}));
  Image screen = Capture(List());
  Image off = target.Read();
  ASSERT_EQ(off.width, 128);
  // The screen's 128 x 128 viewport sits at its bottom left.
  int differ = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) differ += !Near(off.Rgba(x, y), screen.Rgba(x, kH - 128 + y), 1);
  EXPECT_EQ(differ, 0);
  struct Probe {
    int x, y;
    uint32_t rgba;
  };
  for (Probe p : {Probe{30, 100, Rgba(255, 0, 0)},   // near beats far
                  Probe{100, 100, Rgba(0, 255, 0)},  // far alone
                  Probe{30, 30, Rgba(255, 0, 0)},    // near alone
                  Probe{100, 30, Rgba(0, 0, 0)}})    // the target's own black
    EXPECT_TRUE(Near(off.Rgba(p.x, p.y), p.rgba)) << p.x << "," << p.y;
  buffer.Release();
  program.Release();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowGlTest, ClosingTheWindowFreesTargets) {
  RenderTexture target(16, 16);
  ASSERT_TRUE(target.Bind());
  ClearBox(0, 0, 16, 16, Color::red());
  RenderTexture::BindScreen();
  EXPECT_TRUE(Near(target.Read().Rgba(8, 8), Rgba(255, 0, 0)));
  Window::Close();
  EXPECT_FALSE(target.created());
  EXPECT_EQ(target.colorTexture(), 0u);
  EXPECT_EQ(target.Read().Rgba(8, 8), Rgba(0, 0, 0));  // headless again
  // A new window makes it again, starting black.
  ASSERT_TRUE(Window::Open({"again", kW, kH, false}));
  ASSERT_TRUE(target.Bind());
  EXPECT_NE(target.colorTexture(), 0u);
  EXPECT_EQ(target.Read().Rgba(8, 8), Rgba(0, 0, 0));
}

// A driver without a 3.3 core context leaves the game headless, saying why.
TEST_F(WindowGlTest, NoCoreContextRunsHeadless) {
  Window::Close();
  const test::GameRun run = test::RunGame("MESA_GL_VERSION_OVERRIDE=3.0", dir_, "--frames 3");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.output.find("no OpenGL 3.3 core context"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("running headless"), std::string::npos) << run.output;
}

}  // namespace
