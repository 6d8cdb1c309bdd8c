// The custom battle settings in the real window from a fresh store: what it shows with no
// keys, the distance caption, the landscape list, and what Play stores before the battle
// loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "menu/sc_main_menu.h"
#include "menu/scenes.h"
#include "menu/wn_cb_settings.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

// Drives the custom battle settings through real clicks, then reads back the stored settings.
// SetUp opens the window and loads the menu scene; Press walks through the menu by button name,
// and ClickElement hits canvas controls by their drawn rectangle. Both run frames after the click,
// so the menu has reacted before the test looks at it. Shown follows the menu's current window
// number and has to be asked again after each change of window.
class CbSettingsWindowTest : public test::BattlefieldWindowFixture {
 protected:
  static constexpr int kH = 720;
  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // looked at here before the window is used.
    if (IsSkipped() || HasFatalFailure()) return;
    Reopen("banneret custom battle settings", 1280, kH);
    game::RegisterGameScenes();
    ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
    hands.Frames(3);
    menu = eng::Object::Find("Menu")->GetComponent<sc_main_menu>();
    ASSERT_NE(menu, nullptr);
  }
  // The number is checked by at(), which throws when it is out of range. The pointer can still be
  // null, so callers test it.
  eng::Object* Shown() const { return menu->window.at(static_cast<size_t>(menu->window_num)).get(); }
  // Returns the first child with exactly this name, or null when there is none.
  static eng::Transform* Deep(eng::Object* window, const std::string& name) {
    for (eng::Transform* t : window->GetComponentsInChildren<eng::Transform>(true))
      if (t->gameObject()->name == name) return t;
    return nullptr;
  }
  // A click in the middle of a canvas element as drawn (its rectangle is y up).
  void ClickElement(const eng::Transform* t, float fx = 0.5f) {
    // A fatal check in a helper ends the helper only; the test that called it goes on, already
    // marked as failed.
    ASSERT_NE(t, nullptr);
    const eng::Rect r = t->gameObject()->GetComponent<eng::RectTransform>()->screenRect();
    ASSERT_GT(r.width, 0) << t->gameObject()->name;
    // Clicks count y from the top, so the centre is turned over: with y 100 and height 40 the
    // centre is 120, and the click goes to 720 - 120 = 600.
    hands.Click(r.x + r.width * fx, static_cast<float>(kH) - (r.y + r.height / 2));
    hands.Frames(1);
  }
  void Press(const std::string& name) {
    eng::Object* w = Shown();
    ASSERT_NE(w, nullptr);
    eng::Transform* t = Deep(w, name);
    ASSERT_NE(t, nullptr) << name;
    // The menu mixes two kinds of button. A gui_button2 has a rectangle that Click takes as it is,
    // while other elements need the conversion in ClickElement.
    if (auto* b = t->GetComponent<gui_button2>())
      hands.Click(b->rect);
    else
      ClickElement(t);
    hands.Frames(2);
  }

  test::PlayerInput hands{1.0 / 30};
  // Belongs to the loaded scene and is not owned here.
  sc_main_menu* menu = nullptr;
};

TEST_F(CbSettingsWindowTest, NoKeysDefaultsDistanceLandscapeAndPlay) {
  // The menu's start wrote its own defaults for some; the window reads none of them here.
  for (const char* k : {"fight_scale", "fight_dis", "fight_catapults", "fight_time", "in_tower_active", "tactic_team",
                        "rams_active", "towers_active", "fire_stone_active"})
    eng::Settings::DeleteKey(k);
  Press("button_battles");
  Press("button_single");
  Press("but_next");
  // Fatal, because the lines below expect the settings component in the window now shown.
  ASSERT_EQ(menu->window_num, EnumMenuWindow::cb_settings);
  ASSERT_NE(Shown(), nullptr) << "made from its template";
  auto* s = Shown()->GetComponent<wn_cb_settings>();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->slider_fight_scale && s->slider_fight_distance && s->slider_catapults && s->text_fight_distance);
  ASSERT_TRUE(s->dropdown_landscape && s->dropdown_weather);
  ASSERT_TRUE(s->toggle_fight_time && s->dropdown_intower && s->dropdown_tactic_team && s->dropdown_ram &&
              s->dropdown_tower && s->dropdown_fire);
  EXPECT_EQ(s->slider_fight_scale->value, 50);
  EXPECT_EQ(s->slider_catapults->value, 10);
  EXPECT_EQ(s->text_fight_distance->text, "Battle distance - Far");
  // Pointers to members let one loop read the fields from s. Despite their names, five of these
  // dropdown fields hold toggles; only landscape and weather are lists.
  struct Toggle {
    eng::Ref<eng::UI::Toggle> wn_cb_settings::*toggle;
    bool on;
  } toggles[] = {{&wn_cb_settings::toggle_fight_time, false}, {&wn_cb_settings::dropdown_intower, false},
                 {&wn_cb_settings::dropdown_tactic_team, true}, {&wn_cb_settings::dropdown_ram, false},
                 {&wn_cb_settings::dropdown_tower, false},      {&wn_cb_settings::dropdown_fire, false}};
  // The parentheses are needed because -> binds tighter than ->*.
  for (const Toggle& t : toggles) EXPECT_EQ((s->*t.toggle)->isOn, t.on) << (s->*t.toggle)->gameObject()->name;
  ASSERT_EQ(s->dropdown_landscape->options.size(), 10u);
  EXPECT_EQ(s->dropdown_landscape->options[0].text, "Random landscape");
  EXPECT_EQ(s->dropdown_landscape->options[4].text, "Hills");
  ASSERT_EQ(s->dropdown_weather->options.size(), 3u);
  Capture("cb_settings_window.png");

  // The distance slider's left end reads Near.
  ClickElement(s->slider_fight_distance->transform(), 0.02f);
  // The click lands 2 percent in from the left edge, and the value must still be exactly 0.
  EXPECT_EQ(s->slider_fight_distance->value, 0);
  EXPECT_EQ(s->text_fight_distance->text, "Battle distance - Near");
  // "Hills" from the opened list.
  ClickElement(s->dropdown_landscape->transform());
  // The search below reads the children of the opened list.
  ASSERT_TRUE(s->dropdown_landscape->isShown());
  eng::Transform* hills = nullptr;
  for (eng::Transform* t : s->dropdown_landscape->list()->GetComponentsInChildren<eng::Transform>())
    if (t->gameObject()->name == "Item 4: Hills") hills = t;
  ASSERT_NE(hills, nullptr);
  Capture("cb_settings_landscapes.png");
  ClickElement(hills);
  // The value is the position in options, where "Hills" is 4 and the random choice is 0.
  EXPECT_EQ(s->dropdown_landscape->value, 4);
  // The castle side off, the rams on.
  ClickElement(s->dropdown_tactic_team->transform());
  ClickElement(s->dropdown_ram->transform());
  // Play loads the battle, so after this only the settings are read, not the menu or its window.
  Press("button_play");
  // "tactic_team" runs against its toggle: it starts on, is clicked off, and is stored as 1. The
  // rams go from off to on and are also stored as 1.
  struct Key {
    const char* key;
    int value;
  } keys[] = {{"fight_scale", 50}, {"fight_dis", 0},   {"fight_catapults", 10}, {"tactic_team", 1},
              {"rams_active", 1},  {"fight_time", 0},  {"landscape", 4},        {"max_catapults", 10},
              {"game_mod", 9}};
  // The fallback of -1 matches no expected value, so a key that was not written cannot pass as a
  // stored 0.
  for (const Key& k : keys) EXPECT_EQ(eng::Settings::GetInt(k.key, -1), k.value) << k.key;
}

}  // namespace BANNERET_UNIT
