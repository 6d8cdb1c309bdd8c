// The window templates of the options, custom battle settings and profile windows, the
// menu's and the campaign's: each loads without a complaint and carries its window with the
// controls it names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/resources.h"
#include "engine/canvas/canvas.h"
#include "interface/windows/sc_window.h"
#include "menu/options/wn_options.h"
#include "menu/wn_cb_settings.h"
#include "menu/wn_profile.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// Loads five window templates one after another through InstanceWindow under a single canvas and
// hands each result to that case's own predicate, which finds the window component and tests the
// references the template should have filled. The fixture points the global content directory at
// the real content for the test and unsets it before the engine fixture is torn down. The log is
// emptied before each load, so a complaint counts against the template that caused it.
class MenuTemplatesTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
  }
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
};

TEST_F(MenuTemplatesTest, EachWindowLoadsWithItsControls) {
  struct Case {
    const char* path;
    std::function<bool(eng::Object&)> complete;
  } cases[] = {
      {"menu/campaign/profile",
       [](eng::Object& o) {
         auto* w = o.GetComponent<wn_profile>();
         // The size tests come first because && stops at the first failure: a list shorter than
         // four fails here instead of being indexed at 3 past its end.
         return w && w->input_name && w->image_avatar && w->pack.size() == 4 && w->avatar_element.size() == 4 &&
                w->text_pack.size() == 4 && w->pack[3] && w->avatar_element[3];
       }},
      {"menu/windows/profile", [](eng::Object& o) { return o.GetComponent<wn_profile>() != nullptr; }},
      {"menu/campaign/menu_options",
       [](eng::Object& o) {
         auto* w = o.GetComponent<wn_options>();
         return w && w->slider_graphics && w->slider_music_volume && w->toggle_wn_ships && w->dropdown_fps &&
                w->button_back && w->button_default;
       }},
      {"battle/windows/menu_options", [](eng::Object& o) { return o.GetComponent<wn_options>() != nullptr; }},
      {"menu/windows/cb_settings",
       [](eng::Object& o) {
         auto* w = o.GetComponent<wn_cb_settings>();
         return w && w->slider_fight_scale && w->slider_fight_distance && w->slider_catapults &&
                w->dropdown_landscape && w->dropdown_weather && w->dropdown_fire && w->text_fight_distance;
       }},
  };
  eng::Object* canvas = Make("Canvas");
  canvas->AddComponent<eng::Canvas>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log.clear();
    ResourcesTransform res;
    res.path = c.path;
    eng::Object* o = InstanceWindow(res, &canvas->transform(), "test");
    // An ASSERT, since the next line dereferences the window; a missing template therefore ends
    // the loop, and later cases don't run.
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(c.complete(*o));
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const std::string& l : log) EXPECT_EQ(l.rfind("info: ", 0), 0u) << l;
  }
}

}  // namespace BANNERET_UNIT
