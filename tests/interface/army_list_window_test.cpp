// An army list drawn by the real window, in English and in Russian: the rows' names in
// ink, their bars in the threshold colours, and a tap through the window's own events.
// Needs an X server like the other window tests; skips without one unless
// BANNERET_REQUIRE_DISPLAY.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/windows/global_windows.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "engine/window/capture.h"
#include "engine/window/window.h"
#include "interface/lists/gui_units.h"
#include "support/army_content.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;
using test::Group;
using test::Near;
using test::Rgba;

// The 16 bytes are four RGBA pixels of a 2 x 2 texture; they start at 255 and the loop leaves
// every fourth byte alone, so the alpha stays opaque.
eng::AssetRef<eng::Texture> Solid(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(16, 255);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
  }
  return eng::Resources::CreateTexture(2, 2, px);
}

class ArmyListWindowTest : public test::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked again before objects are made here.
    if (IsSkipped() || HasFatalFailure()) return;
    sc_info_simple::gui_enable = true;
    eng::Object* services = Make("Services");
    services->SetActive(false);
    language = services->AddComponent<sc_language>();
    info = services->AddComponent<sc_info>();
    test::FillArmyContent(*info, *language);
  }
  static void Frame() { eng::Window::Frame(1.0 / 60); }
  // Takes window pixels, while SDL finger events carry fractions of the window: x 150 of 320
  // becomes about 0.47. Each call runs one frame after queuing its event, so a press and its
  // release land in separate frames.
  static void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 5;
    e.tfinger.x = x / kW;
    e.tfinger.y = y / kH;
    e.tfinger.windowID = SDL_GetWindowID(eng::Window::sdlWindow());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame();
  }
  // Yellow ink of the names inside (x0, y0) .. (x1, y1).
  static int Ink(const eng::Image& img, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t p = img.Rgba(x, y);
        // The red, green and blue bytes are tested from the top down; the lowest byte, alpha, is
        // ignored. Glyph edges blended into the dark blue background may miss the limits, so the
        // count is a lower estimate of the ink.
        if ((p >> 24) > 200 && ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 80) ++ink;
      }
    return ink;
  }
  // Collects each label of the last frame in draw order, so comparing the result also checks the
  // order of the rows and that no other label was drawn.
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& c : eng::GUI::LastFrameDrawList().commands)
      if (c.kind == eng::GUI::DrawKind::Label) out.push_back(c.text);
    return out;
  }

  sc_language* language = nullptr;
  sc_info* info = nullptr;
};

TEST_F(ArmyListWindowTest, ArmyListDrawsInEnglishAndRussian) {
  // On 320 x 240: rows 288 x 60 from the top left, 16-pixel names, 12-pixel bars.
  eng::Object* o = Make("Army");
  o->transform().SetLocalScale(Vector3(0.9f, 0.9f, 1));
  auto* list = o->AddComponent<gui_units>();
  // Fractions of the screen: 0.9 x 320 = 288 wide and 0.25 x 240 = 60 high.
  list->slot_size = {0.9f, 0.25f};
  list->scroll_size = {0.02f, 0.02f};
  list->font_size = 15;
  list->icon_border = 4;
  list->bar_scale = 0.2f;
  list->texture = Solid(0, 0, 128);
  // Row buttons without a face, so the bars under them show.
  list->skin_0 = eng::AssetRef<eng::GuiSkin>(std::make_shared<eng::GuiSkin>());
  list->texture_bar = Solid(255, 255, 255);
  list->bar_color = eng::Color32(10, 200, 10, 255);
  list->gui_style_text = std::make_shared<eng::GUIStyle>();
  list->gui_style_text->normal.textColor = eng::Color(1, 1, 0, 1);
  list->script_info = info;
  list->language = language;
  auto* campaign = Make("Windows")->AddComponent<global_windows>();
  list->script_global_windows = campaign;
  auto army = std::make_shared<ClassGlobalMapUnit>();
  army->player = true;
  // The last two numbers are the group's size and how many are fit: 3, 1 reads "(1/3)", while 5, 5
  // reads just "(5)".
  army->unit = {Group(0, 1, 5, 5), Group(0, 1, 3, 1), Group(0, 2, 10, 2)};
  list->global_unit = army;

  struct Language {
    int number;
    const char* png;
    std::vector<std::string> names;
  };
  const std::vector<Language> languages = {
      {0, "army_en.png", {"Swordsman - Rus(5)", "Swordsman - Rus(1/3)", "Veteran swordsman - Rus(2/10)"}},
      {1, "army_ru.png", {"Мечник - Rus(5)", "Мечник - Rus(1/3)", "Опытный мечник - Rus(2/10)"}},
  };
  for (const Language& l : languages) {
    SCOPED_TRACE(l.png);
    // The same list is kept for both passes, so the names must follow the language at draw time.
    language->language = l.number;
    Frame();
    Frame();
    EXPECT_EQ(Names(), l.names);
    // The file is loaded only after another frame has run on this request.
    eng::ScreenCapture::CaptureScreenshot(l.png);
    Frame();
    auto img = eng::LoadPng(dir_ / l.png);
    ASSERT_TRUE(img);
    // The probes are absolute pixels and mean nothing at another size.
    ASSERT_EQ(img->width, kW);
    struct Probe {
      int x, y;
      uint32_t rgba;
      const char* what;
    };
    // A third of 288 is 96, so x 40 hits the fill and x 250 the back; a fifth is about 58, so x 20
    // is still inside the red.
    const Probe probes[] = {
        {150, 54, Rgba(10, 200, 10), "all fit: the full bar"},
        {40, 114, Rgba(255, 235, 4), "a third fit: yellow"},
        {250, 114, Rgba(0, 0, 0), "the back of that bar"},
        {20, 174, Rgba(255, 0, 0), "a fifth fit: red"},
        {293, 100, Rgba(0, 0, 128), "the background beside the rows"},
    };
    for (const Probe& p : probes)
      EXPECT_TRUE(Near(img->Rgba(p.x, p.y), p.rgba)) << p.what << " at " << p.x << "," << p.y;
    // Counting stops 14 pixels above each row's end, because the second row's yellow bar would
    // itself pass as ink.
    for (int row = 0; row < 3; ++row) EXPECT_GT(Ink(*img, 0, row * 60, 288, row * 60 + 46), 40) << "row " << row;
  }

  // A tap on the second row selects it and tells the campaign manager.
  for (int i = 0; i < 3; ++i) Frame();
  // Height 90 lies between 60 and 120, the row with index 1.
  Finger(SDL_FINGERDOWN, 150, 90);
  Finger(SDL_FINGERUP, 150, 90);
  EXPECT_EQ(list->select_num, 1);
  EXPECT_TRUE(campaign->select_list_0);
  EXPECT_EQ(campaign->list_index_0, 1);
}

}  // namespace
