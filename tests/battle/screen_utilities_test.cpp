// What is on the screen rather than in the battle: the frame-rate counter and its option
// switches, developer screenshots into the data folder, the shader quality switch, the font
// preview, fixed pictures and the loading screen's random picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/scenery/sc_fps.h"
#include "battle/game/scenery/sc_screen.h"
#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "engine/assets/resources.h"
#include "engine/canvas/graphics.h"
#include "engine/engine.h"
#include "engine/gui/gui.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/window/capture.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_text.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

// Builds each component by hand and wires the references a scene would otherwise hold. A component
// starts on the first frame after it is made, so a test can still change its fields or the stored
// settings between the helper's return and that frame.
class ScreenUtilitiesTest : public test::GuiFixture {
 protected:
  // Each call adds a new label and counter and leaves earlier ones in place. The label is handed
  // back only when a test asks for it.
  sc_fps* Counter(eng::UI::Text** label_out = nullptr) {
    auto* label = Make("FPS label")->AddComponent<eng::UI::Text>();
    auto* counter = Make("HUD")->AddComponent<sc_fps>();
    counter->lab_fps = label;
    if (label_out) *label_out = label;
    return counter;
  }
  sc_screen_shot* Shooter() {
    auto* camera = Make("Main Camera")->AddComponent<eng::Camera>();
    auto* shot = Make("Screens")->AddComponent<sc_screen_shot>();
    shot->mainCam = camera;
    return shot;
  }
  // Only feeds the key state: a component sees the change on the next Frame(), and the key stays
  // down until ReleaseKey.
  static void PressKey(eng::KeyCode k) { eng::InputFeed::KeyDown(k); }
  static void ReleaseKey(eng::KeyCode k) { eng::InputFeed::KeyUp(k); }
  fs::path Screens() const { return dir_ / "Screens"; }
};

// ---- frame-rate counter ----

TEST_F(ScreenUtilitiesTest, TheRateIsRedBelow20YellowBelow50AndLimeFrom50) {
  auto* counter = Counter();
  // The pairs sit on both sides of each threshold, 19 and 20, then 49 and 50, so an off-by-one
  // comparison fails.
  const std::pair<int, const char*> cases[] = {{0, "red"},     {19, "red"},  {20, "yellow"},
                                               {49, "yellow"}, {50, "lime"}, {400, "lime"}};
  for (const auto& [fps, colour] : cases) {
    counter->fps = fps;
    EXPECT_EQ(counter->SelectColor(), colour) << fps;
  }
}

TEST_F(ScreenUtilitiesTest, TheCounterAveragesAHundredFramesAndColoursTheLabel) {
  // Must be stored before the counter's first frame: without it the counter starts hidden and sums
  // nothing.
  eng::Settings::SetInt("fps", 1);
  struct Case {
    double dt;
    // The rate is cut to a whole number before it is shown and coloured: 19.8 gives a red 19,
    // where rounding would give a yellow 20.
    std::string shown;
  };
  // 1.01 / frame time a frame: 50.5 at 0.02 s, 20.2 at 0.05 s, 19.8 at 0.051 s.
  const Case cases[] = {
      {0.02, "FPS: <color=lime>50</color>"},
      {0.05, "FPS: <color=yellow>20</color>"},
      {0.051, "FPS: <color=red>19</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    eng::UI::Text* label = nullptr;
    sc_fps* counter = Counter(&label);
    // One frame short of an average, so fps is still 0 and takes the colour of the lowest range.
    Frames(99, c.dt);
    EXPECT_EQ(label->text, "FPS: <color=red>0</color>") << "0 until a hundred frames are summed";
    Frames(1, c.dt);
    EXPECT_EQ(label->text, c.shown);
    EXPECT_EQ(counter->fps_count, 0);
    // The next case makes its own counter; this one is switched off so that it no longer runs
    // beside it.
    counter->gameObject()->SetActive(false);
  }
}

TEST_F(ScreenUtilitiesTest, FramesWithoutTimeAreNotCounted) {
  eng::Settings::SetInt("fps", 1);
  auto* counter = Counter();
  counter->fps_count_max = 0;  // a scene value that would divide by nothing
  // Five frames of zero length must neither raise the count nor reach the division by frame time.
  Frames(5, 0);
  EXPECT_EQ(counter->fps_count, 0);
  EXPECT_EQ(counter->fps, 0);
  Frames(1, 0.02);
  EXPECT_EQ(counter->fps, 50) << "a count below one averages every frame";
}

TEST_F(ScreenUtilitiesTest, TheLowestRateShowsZeroForThirtySecondsThenTheLowestAverage) {
  eng::Settings::SetInt("fps", 1);
  eng::UI::Text* label = nullptr;
  sc_fps* counter = Counter(&label);
  counter->draw_low_fps = true;
  // A hundred frames of 0.02 s are one average and only 2 s, so the lowest rate still reads 0.
  Frames(100, 0.02);
  EXPECT_EQ(label->text, "FPS: <color=lime>50</color> L 0");
  // 1500 more frames bring the time to 32 s and end on a whole average. The slower frames that
  // follow then form an average of their own, 20, not one mixed with 50.
  Frames(1500, 0.02);  // past 30 s, whole averages
  EXPECT_EQ(label->text, "FPS: <color=lime>50</color> L 50");
  Frames(100, 0.05);
  EXPECT_EQ(label->text, "FPS: <color=yellow>20</color> L 20");
  Frames(100, 0.02);
  EXPECT_EQ(label->text, "FPS: <color=lime>50</color> L 20") << "the lowest stays";
}

TEST_F(ScreenUtilitiesTest, TheOptionSwitchesShowAndHideTheCounter) {
  eng::UI::Text* label = nullptr;
  sc_fps* counter = Counter(&label);
  Frames(1);
  EXPECT_FALSE(counter->draw_fps) << "no stored \"fps\": hidden";
  EXPECT_FALSE(label->enabled());
  // A marker text: 200 frames would complete two averages and overwrite it if the hidden counter
  // still ran.
  label->text = "kept";
  Frames(200);
  EXPECT_EQ(label->text, "kept") << "a hidden counter does not count";

  // The battle and the campaign each have their own options switch. Neither is given the counter,
  // yet both must reach it.
  auto* battle = Make("Windows")->AddComponent<windows>();
  auto* campaign = Make("GlobalWindows")->AddComponent<global_windows>();
  // SetOptFPS takes no value, it applies the stored one, so the setting has to be written first.
  eng::Settings::SetInt("fps", 1);
  battle->SetOptFPS();
  EXPECT_TRUE(counter->draw_fps);
  EXPECT_TRUE(label->enabled());
  eng::Settings::SetInt("fps", 0);
  campaign->SetOptFPS();
  EXPECT_FALSE(counter->draw_fps);
  EXPECT_FALSE(label->enabled());
  eng::Settings::SetInt("fps", 1);
  // The name is a plain string, so renaming the method would still compile and fail only when the
  // call is made.
  campaign->gameObject()->CallByName("SetOptFPS", {});
  EXPECT_TRUE(label->enabled()) << "the options window calls it by name";
}

// ---- screenshots ----

TEST_F(ScreenUtilitiesTest, QWritesNumberedScreenshotsIntoTheScreensFolder) {
  // The picture takes the size of the screen, which the decoded files are checked against below.
  SetScreen(64, 48);
  sc_screen_shot* shot = Shooter();
  Frame();
  EXPECT_TRUE(fs::is_directory(Screens())) << "made at start, before any key";
  EXPECT_EQ(shot->mainPath, dir_.string() + "/Screens/");
  EXPECT_TRUE(shot->showText) << "the notice shows from the start";

  PressKey(eng::KeyCode::Q);
  Frame();
  // Q has to come up before the second press can count as a new one.
  ReleaseKey(eng::KeyCode::Q);
  Frame();
  PressKey(eng::KeyCode::Q);
  Frame();
  // Both shots are pending at this point. Each must keep the name it was started with, because
  // cName already reads Screen_2 when the first file is written.
  EXPECT_EQ(shot->i, 2);
  EXPECT_EQ(shot->cName, "Screen_2");
  EXPECT_FALSE(fs::exists(Screens() / "Screen_1.png")) << "read 0.3 s after rendering";
  // 0.4 s in all, past the 0.3 s delay of both shots.
  Frames(20, 0.02);
  for (const char* name : {"Screen_1.png", "Screen_2.png"}) {
    const std::optional<eng::Image> image = eng::LoadPng(Screens() / name);
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 48);
  }
  EXPECT_TRUE(shot->showText);
  Frames(120, 0.02);  // past 2.3 s after both reads
  EXPECT_FALSE(shot->showText);
  Frame();
  for (const auto& c : Drawn().commands) EXPECT_NE(c.text, sc_screen_shot::kNotice);
}

TEST_F(ScreenUtilitiesTest, AScreenshotNeverLeavesTheScreensFolder) {
  // A dot within a name is allowed, but "." and ".." alone are not. Separators of either style, a
  // colon and a line break are refused too.
  const std::pair<const char*, bool> names[] = {
      {"Screen_1", true}, {"shot.v2", true}, {"", false},     {".", false},   {"..", false},   {"../up", false},
      {"a/b", false},     {"a\\b", false},   {"/abs", false}, {"c:x", false}, {"x\ny", false},
  };
  for (const auto& [name, plain] : names) EXPECT_EQ(sc_screen_shot::PlainName(name), plain) << name;

  sc_screen_shot* shot = Shooter();
  // Set before the first frame, so the check at start meets it, logs it and falls back to
  // "Screens".
  shot->directoryName = "../outside";
  Frame();
  EXPECT_TRUE(LogHas("not a plain folder name"));
  EXPECT_EQ(shot->directoryName, "Screens");
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "outside"));

  log.clear();
  // Started directly, since the Q key would only produce numbered names. From the Screens folder
  // this one would land in dir_ as escaped.png.
  shot->StartRoutine(shot->SaveScreenshot("../escaped"));
  // The check at start has already passed, so the folder name must be checked again when the shot
  // is saved. With ".." the file would land beside dir_.
  shot->directoryName = "..";  // changed after start
  shot->StartRoutine(shot->SaveScreenshot("Screen_9"));
  // 0.6 s is twice the delay, so an absent file was refused and is not merely late.
  Frames(30, 0.02);
  EXPECT_TRUE(LogHas("not a plain file name"));
  EXPECT_FALSE(fs::exists(dir_ / "escaped.png"));
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "Screen_9.png"));

  // No camera: logged, nothing written.
  shot->directoryName = "Screens";
  // With the folder name valid again, the missing camera is the only reason left for no file to
  // appear.
  shot->mainCam = nullptr;
  shot->StartRoutine(shot->SaveScreenshot("Screen_10"));
  Frames(30, 0.02);
  EXPECT_TRUE(LogHas("no camera to render"));
  EXPECT_FALSE(fs::exists(Screens() / "Screen_10.png"));
}

// ---- shader quality, font preview, pictures ----

TEST_F(ScreenUtilitiesTest, MaterialsTakeTheHighOrLowShaderOfTheStoredQuality) {
  using K = sc_set_shader::EnumSetShader;
  const fs::path content = dir_ / "content";
  fs::create_directories(content / "mats");
  for (const char* name : {"wall", "roof", "odd"}) {
    // The files start with a shader that is neither the high nor the low one, so both a switch and
    // an untouched material can be told apart.
    std::ofstream(content / "mats" / (std::string(name) + ".mat.json")) << R"({"shader": "Unlit/Color"})";
  }
  eng::SetContentDir(content);
  struct Case {
    int stored;  // -1: not stored
    const char* expected;
  };
  // A missing setting counts as low quality, like 0, and a value above 1 still counts as high.
  const Case cases[] = {{-1, "Mobile/Diffuse"}, {0, "Mobile/Diffuse"}, {1, "Standard"}, {2, "Standard"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Drops the materials changed by the previous case. Otherwise the case for 0 would pass on the
    // shader left by the case for -1.
    eng::Resources::Clear();
    if (c.stored < 0)
      eng::Settings::DeleteKey("UseHightQuality");
    else
      eng::Settings::SetInt("UseHightQuality", c.stored);
    auto entry = std::make_shared<ClassSetShader>();
    // The blank reference stands before "mats/roof", so the roof changes only if the loop carries
    // on past it. The last path has no file.
    entry->material = {{"mats/wall"}, {}, {"mats/roof"}, {"mats/none"}};
    entry->hight_shader = static_cast<int>(K::Standard);
    entry->low_shader = static_cast<int>(K::Mobile_Diffuse);
    auto broken = std::make_shared<ClassSetShader>();
    broken->material = {{"mats/odd"}};
    // Set for both qualities, so each case meets the unknown number whichever side it picks.
    broken->hight_shader = broken->low_shader = 9;
    auto* set = Make("Shaders")->AddComponent<sc_set_shader>();
    // The null entry comes before the broken one, so the "no shader 9" message also shows that the
    // null was passed over.
    set->material = {entry, nullptr, broken};
    log.clear();
    Frame();
    // Load returns the cached material the component changed; a fresh read of the file would give
    // "Unlit/Color" again.
    EXPECT_EQ(eng::Resources::Load<eng::Material>("mats/wall")->shader()->name, c.expected);
    EXPECT_EQ(eng::Resources::Load<eng::Material>("mats/roof")->shader()->name, c.expected);
    EXPECT_EQ(eng::Resources::Load<eng::Material>("mats/odd")->shader()->name, "Unlit/Color");
    EXPECT_TRUE(LogHas("no shader 9"));
    set->gameObject()->SetActive(false);
  }
  eng::Resources::Clear();
  eng::SetContentDir({});
  // Every one of the seven kinds names a shader the engine has.
  const std::vector<std::string> names = Make("names")->AddComponent<sc_set_shader>()->shaders;
  ASSERT_EQ(names.size(), 7u);
  for (const std::string& n : names) EXPECT_TRUE(eng::Shader::Exists(n)) << n;
}

TEST_F(ScreenUtilitiesTest, TheArrowKeysStepTheLabelThroughTheFontsWithinTheList) {
  std::vector<eng::AssetRef<eng::Font>> fonts;
  // The fonts are empty because only their identity is compared.
  for (int i = 0; i < 3; ++i) fonts.emplace_back(std::make_shared<eng::Font>());
  eng::Object* o = Make("Font view");
  auto* label = o->AddComponent<gui_label>();
  label->gui_style = std::make_shared<eng::GUIStyle>();
  // The view is given no reference to the label: being on the same object is what links them.
  auto* view = o->AddComponent<sc_font_view>();
  view->fonts = fonts;
  struct Step {
    eng::KeyCode key;
    int index;
  };
  // The first step tries to go below 0 and the fourth to go past 2; both must stay put rather than
  // wrap around.
  const Step steps[] = {{eng::KeyCode::LeftArrow, 0},
                        {eng::KeyCode::RightArrow, 1},
                        {eng::KeyCode::RightArrow, 2},
                        {eng::KeyCode::RightArrow, 2},
                        {eng::KeyCode::LeftArrow, 1}};
  for (const Step& s : steps) {
    const int before = view->index;
    PressKey(s.key);
    Frame();
    EXPECT_EQ(view->index, before) << "a key steps when it is released, not pressed";
    ReleaseKey(s.key);
    Frame();
    EXPECT_EQ(view->index, s.index);
    EXPECT_EQ(label->gui_style->font, fonts[static_cast<size_t>(s.index)]);
  }
  // The steps end on index 1, so the 0 expected below is a reset and not a leftover.
  view->fonts.clear();
  PressKey(eng::KeyCode::RightArrow);
  Frame();
  ReleaseKey(eng::KeyCode::RightArrow);
  Frame();
  EXPECT_EQ(view->index, 0) << "no fonts: nothing to step through";
}

TEST_F(ScreenUtilitiesTest, FixedPicturesArePlacedInFractionsOfTheScreen) {
  // Width and height differ, so a fraction taken of the wrong side gives a wrong rectangle.
  SetScreen(1000, 500);
  const fs::path content = dir_ / "content";
  fs::create_directories(content / "ui");
  ASSERT_TRUE(eng::SavePng(eng::Image{1, 1, std::vector<uint8_t>(4, 255)}, content / "ui" / "mark.png"));
  eng::SetContentDir(content);
  eng::Resources::Clear();
  auto placed = std::make_shared<ClassGUITexture>();
  placed->texture.path = "ui/mark";
  placed->_position = {0.1f, 0.5f};
  placed->size = {0.25f, 0.2f};
  auto empty = std::make_shared<ClassGUITexture>();
  auto missing = std::make_shared<ClassGUITexture>();
  missing->texture.path = "ui/none";
  // The usable picture stands among one without a path, a null and one whose file is missing; none
  // of these may draw or stop the rest.
  Make("Pictures")->AddComponent<sc_texture>()->texture = {empty, placed, nullptr, missing};
  Frame();
  std::vector<eng::Rect> drawn;
  for (const auto& c : Drawn().commands)
    if (c.kind == eng::GUI::DrawKind::Texture) drawn.push_back(c.rect);
  // The cache and content folder are shared by the whole process, so they are put back before the
  // ASSERT, which would leave the test on failure.
  eng::Resources::Clear();
  eng::SetContentDir({});
  ASSERT_EQ(drawn.size(), 1u);
  // x is 0.1 * 1000, y 0.5 * 500, width 0.25 * 1000 and height 0.2 * 500.
  EXPECT_EQ(drawn[0], eng::Rect(100, 250, 250, 100));
}

TEST_F(ScreenUtilitiesTest, TheLoadingPictureIsOneOfTheListAtRandom) {
  std::vector<eng::AssetRef<eng::Texture>> pictures;
  for (int i = 0; i < 3; ++i) pictures.push_back(eng::Resources::CreateTexture(1, 1, std::vector<uint8_t>(4, 255)));
  auto open = [&](std::vector<eng::AssetRef<eng::Texture>> list) {
    eng::Object* o = Make("Loading");
    // Kept inactive while the fields are filled, so the choice is made on activation with the list
    // in place. No frame is needed: the texture is read straight afterwards.
    o->SetActive(false);
    auto* image = o->AddComponent<gui_image>();
    image->texture = pictures[0];
    o->AddComponent<sc_loading_image>()->texture = std::move(list);
    o->SetActive(true);
    return image->texture;
  };
  std::vector<int> seen(3, 0);
  // If the three are equally likely, a given picture stays unseen in 60 tries with a chance of
  // (2/3)^60, about 3 in 100 billion, so no seed is needed.
  for (int i = 0; i < 60; ++i) {
    const auto got = open(pictures);
    for (int k = 0; k < 3; ++k) seen[static_cast<size_t>(k)] += got == pictures[static_cast<size_t>(k)];
  }
  for (int k = 0; k < 3; ++k) EXPECT_GT(seen[static_cast<size_t>(k)], 0) << k;
  EXPECT_EQ(open({}), pictures[0]) << "an empty list keeps the picture";
}

}  // namespace
