// The encounter's windows as a player meets them in a real window over the campaign map: the
// pre-battle window's war test and army view, the battle settings kept as stored settings and
// the hand-over into the battle scene, the automatic battle fought in bursts to its notice,
// and the siege camp panel's bars, assault and break-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/fgwn_siege.h"
#include "campaign/windows/gwn_auto_fight.h"
#include "campaign/windows/gwn_fight.h"
#include "campaign/windows/gwn_fight_set.h"
#include "campaign/windows/gwn_help.h"
#include "campaign/windows/screens_fixture.h"
#include "campaign/windows/wn_fight_settings.h"
#include "data/resources.h"
#include "engine/canvas/selectables.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/canvas.h"
#include "engine/core/random.h"
#include "engine/gui/gui.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

namespace S = eng::Settings;

// Shared base of the window tests. Test bodies pick live armies and towns from the loaded map,
// write the encounter into the window manager with Meet, open a window by its number and click
// with the mouse at the rectangles of the last drawn frame. A click therefore needs the window to
// have been drawn first.
class FightWindowsFixture : public test::ScreensWindowFixture {
 protected:
  // A fatal assertion or a skip in the base SetUp leaves only that function, so this one has to
  // look for it before it touches the game. Holding armies and clans still keeps the map from
  // changing the encounter while frames run.
  void SetUp() override {
    ScreensWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    player = game->script_unit.get();
    ASSERT_TRUE(player && player->global_unit);
  }

  // Changes the shared record in place, so a relation set in one table case lasts into the next. A
  // missing record ends only this helper; the calling test runs on with the failure noted.
  void SetRelation(int clan, EnumClanRespectType state) {
    const auto r = info->GetRespectRecord(player->global_unit->clan, clan);
    ASSERT_NE(r, nullptr) << "clan " << clan;
    r->state = state;
  }
  // The nearest computer army with soldiers.
  sc_global_unit* Army() const {
    // Armies that are hidden, cannot attack or have no soldiers are passed over, and with equal
    // distances the first in the list stays. The result is null when no army fits, which the tests
    // assert before they use it.
    sc_global_unit* best = nullptr;
    float d = 1e9f;
    for (const auto& u : game->unit)
      if (u && u.get() != player && u->global_unit && u->global_unit->type == 0 && !u->hide && u->global_unit->attack &&
          u->global_unit->unit_count > 0) {
        const float e = eng::Vector3::Distance(u->transform()->position(), player->transform()->position());
        if (e < d) d = e, best = u.get();
      }
    return best;
  }
  // A building of another clan, walled or not.
  sc_global_unit* Town(bool walled) const {
    // Takes the first match in the map's building order, not the nearest. Null means the map has
    // no such town of another clan.
    for (const auto& b : game->buildings)
      if (b && b->global_unit && b->script_build && b->script_build->build &&
          b->script_build->build->siege == walled && b->global_unit->clan != player->global_unit->clan)
        return b.get();
    return nullptr;
  }
  // The encounter's fields as the simulation leaves them for window 5.
  void Meet(sc_global_unit* other) {
    // Assigning whole lists drops the armies of an earlier case. Both the unit and the unit_all
    // lists are filled, with one army a side. No window opens here; Open follows.
    manager->unit_0 = {player};
    manager->unit_all_0 = {player};
    manager->unit_1 = {other};
    manager->unit_all_1 = {other};
    manager->global_unit_0 = player;
    manager->global_unit_1 = other;
  }
  // Gives null when the number has no entry, the entry has no window yet, or the window's object
  // lacks this component, so one check by the caller covers the three.
  template <class T>
  T* Window(int id) const {
    const ClassGWSit* e = manager->Entry(id);
    return e && e->window ? e->window->gameObject()->GetComponent<T>() : nullptr;
  }
  // An assertion here returns from the helper alone, so a missing button is recorded as a failure
  // and the test goes on without the click.
  void Click(gui_button2* b) {
    ASSERT_NE(b, nullptr);
    hands.Click(b->rect);
  }
  void Click(gui_button_active* b) {
    ASSERT_NE(b, nullptr);
    hands.Click(b->rect);
  }
  // A canvas element's middle (the canvas counts from the bottom).
  void Click(eng::RectTransform* rt) {
    ASSERT_NE(rt, nullptr);
    const eng::Rect r = rt->screenRect();
    // The mouse counts y from the top, so the middle is flipped: on a screen 720 high, an element
    // at y 100 with height 40 has its middle at 120 from the bottom and is clicked at 600.
    hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
  }

  // A label drawn last frame that holds `part`.
  static bool Drawn(const std::string& part) {
    // Reads the list of the last finished frame, so a change in the window shows up here only
    // after another frame. The match is on part of the text, so a name plus an opening bracket is
    // enough to find an army's header.
    for (const auto* c : eng::GUI::LastFrameDrawList().All(eng::GUI::DrawKind::Label))
      if (c->text.find(part) != std::string::npos) return true;
    return false;
  }

  // A plain pointer into the game's own objects, taken in SetUp. It must not be used once another
  // scene has been loaded.
  sc_global_unit* player = nullptr;
};

// ---- the pre-battle window ----

class FightWindowTest : public FightWindowsFixture {};

TEST_F(FightWindowTest, ShowsBothSidesAndTheWarTestChoosesBetweenBattleAndWarQuestion) {
  // One encounter and the window that the Fight button should open: 13 for the battle settings, 32
  // for the question whether to start a war. Peace alone does not bring up the question; the met
  // side must also be a walled town.
  struct Case {
    const char* what;
    sc_global_unit* met;
    EnumClanRespectType relation;
    int opens;
  };
  sc_global_unit* army = Army();
  sc_global_unit* walled = Town(true);
  ASSERT_TRUE(army && walled);
  std::vector<Case> cases = {{"an army at peace", army, EnumClanRespectType::Peace, 13},
                             {"a walled town at peace", walled, EnumClanRespectType::Peace, 32},
                             {"a walled town at war", walled, EnumClanRespectType::War, 13}};
  // Whether the map has a foreign town without walls is left open, so this case joins the table
  // only when one is found.
  if (sc_global_unit* open_town = Town(false))
    cases.push_back({"a town without walls at peace", open_town, EnumClanRespectType::Peace, 13});
  bool captured = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRelation(c.met->global_unit->clan, c.relation);
    Meet(c.met);
    // Minus five stands for untouched. Without it and the reset of the booty below, values left by
    // an earlier case could satisfy the checks after the click.
    manager->clan_0 = manager->clan_1 = -5;
    game->script_fight->booty->active = false;
    ASSERT_NE(Open(5), nullptr);
    auto* fight = Window<gwn_fight>(5);
    ASSERT_TRUE(fight && fight->list_info_0 && fight->list_info_1);
    EXPECT_EQ(fight->button_fight->text, "Fight");
    EXPECT_EQ(fight->button_auto_fight->text, "Auto fight");
    EXPECT_EQ(fight->button_units->text, "Squad");
    ASSERT_EQ(fight->list_info_1->global_unit->size(), 1u);
    EXPECT_EQ(fight->list_info_1->global_unit->front().get(), c.met);
    EXPECT_EQ(manager->select_list_index, 0) << "row 0 of the player's side chosen";
    // Both armies' headers are drawn.
    EXPECT_TRUE(Drawn(player->global_unit->name_text + "("));
    EXPECT_TRUE(Drawn(c.met->global_unit->name_text + "("));
    // One picture is enough, so the flag keeps later cases from writing the same file again.
    if (!captured && c.met == army) {
      Capture("fight.png");
      captured = true;
    }
    Click(fight->button_fight.get());
    EXPECT_EQ(manager->current_window, c.opens);
    // The war question must come before the battle is prepared: the two clans are filled in for
    // the question, while the booty stays undrawn. On the other road the booty is already drawn
    // when the settings open.
    if (c.opens == 32) {
      EXPECT_EQ(manager->clan_0, player->global_unit->clan);
      EXPECT_EQ(manager->clan_1, c.met->global_unit->clan);
      EXPECT_FALSE(game->script_fight->booty->active) << "no battle prepared";
    } else {
      EXPECT_TRUE(game->script_fight->booty->active) << "the booty drawn before the settings";
    }
    // The next case needs a fresh opening of window 5, so the window reached by the click is
    // closed and a frame is run.
    manager->Close();
    Frames(1);
  }
}

TEST_F(FightWindowTest, TheUnitsButtonShowsTheChosenArmyOrLeavesTheRecordWithNoListChosen) {
  sc_global_unit* army = Army();
  ASSERT_NE(army, nullptr);
  Meet(army);
  ASSERT_NE(Open(5), nullptr);
  auto* fight = Window<gwn_fight>(5);
  ASSERT_NE(fight, nullptr);
  // A new record that belongs to no army, so finding the same pointer after the click proves that
  // the button did not replace it.
  const auto before = std::make_shared<ClassGlobalMapUnit>();
  manager->global_unit = before;
  // Index 0 is the player's list and 1 the other side's; 2 matches neither, which is the state
  // with no list chosen.
  manager->select_list_index = 2;
  Click(fight->button_units.get());
  EXPECT_EQ(manager->current_window, 2);
  EXPECT_EQ(manager->global_unit, before) << "no list chosen: the record stays";
  EXPECT_EQ(manager->type_units, EnumGwnTypeUnits::squad_other);
  EXPECT_EQ(manager->back_level, 5);

  // A tap on the other side's army chooses it; the units window then shows its record.
  manager->Back();
  // The tap below is worked out from the list's rectangle and slot size, so the reopened window
  // has to be drawn again before they are read.
  Frames(2);
  ASSERT_EQ(manager->current_window, 5);
  const gui_units_info& list = *fight->list_info_1;
  ASSERT_GT(list.rect.width, 0);
  // The slot height is a share of the screen height. With a slot of 0.05 on a screen 720 high, a
  // row is 36 and the tap lands 54 below the list's top, in the middle of the second row. The
  // expected index is still 0, so the top row is not an army.
  const float row = list.slot_size.y * static_cast<float>(kH);
  hands.Click(list.rect.x + list.rect.width / 3, list.rect.y + row * 1.5f);
  EXPECT_EQ(manager->select_list_index, 1);
  EXPECT_EQ(manager->list_index_1, 0);
  Click(fight->button_units.get());
  EXPECT_EQ(manager->current_window, 2);
  EXPECT_EQ(manager->global_unit, army->global_unit);
}

// ---- the battle settings ----

class FightSettingsWindowTest : public FightWindowsFixture {
 protected:
  // Uses a non-fatal check because a function that returns a value cannot use the ASSERT macros.
  // Meet runs at each opening, so the sides are reset as well.
  gwn_fight_set* OpenSettings() {
    Meet(Army());
    EXPECT_NE(Open(13), nullptr);
    return Window<gwn_fight_set>(13);
  }
  // These buttons read the other way round: pressed means that the weapon is off, and not pressed
  // that it is on.
  static std::vector<gui_button_active*> Toggles(const gwn_fight_set& s) {
    return {s.lab_catapults.get(), s.lab_rams.get(), s.lab_towers.get(), s.lab_fire_stone.get(), s.lab_in_tower.get()};
  }
};

TEST_F(FightSettingsWindowTest, AFreshInstallShowsTheDefaultsAndTheWeaponsOff) {
  // The hand-over record's weapons: two catapults, two rams and a heavy one, a tower, four stones.
  sc_fight_info& fi = *game->script_fight;
  // The captions below are counts of these lists: two entries here give catapults 2, and the two
  // ram lists of the team are added, 2 + 1 = 3. The items can be blank because just their number
  // matters.
  fi.siege_weapon_0 = {std::make_shared<ClassInventoryItem>(), std::make_shared<ClassInventoryItem>()};
  auto team = std::make_shared<ClassFightTeam>();
  team->siege_ram = {std::make_shared<ClassInventoryItem>(), std::make_shared<ClassInventoryItem>()};
  team->siege_ram2 = {std::make_shared<ClassInventoryItem>()};
  team->siege_tower = {std::make_shared<ClassInventoryItem>()};
  team->fire_stone = 4;
  // The first team is the one whose weapons are counted; the second is left empty.
  fi.team_set = {team, std::make_shared<ClassFightTeam>()};
  // Stored keys would hide the defaults, so the test first makes sure that none of the eight
  // exists.
  for (const char* key : {"fight_scale", "fight_dis", "fight_time", "catapults_active", "rams_active", "towers_active",
                          "fire_stone_active", "in_tower_active"})
    ASSERT_FALSE(S::HasKey(key)) << key;
  gwn_fight_set* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->sla_fight_scale->value, 30);
  EXPECT_EQ(s->sla_fight_dis->value, 2);
  EXPECT_FALSE(s->tumb_fight_time->pressed);
  EXPECT_EQ(s->label_0->text, "Battle size - 30");
  EXPECT_EQ(s->label_fight_dis->text, "Battle distance - Far");
  EXPECT_EQ(s->tumb_fight_time->text, "time for the placement of troops");
  const auto toggles = Toggles(*s);
  for (gui_button_active* t : toggles) EXPECT_TRUE(t->pressed) << t->gameObject()->name << ": off";
  EXPECT_EQ(s->lab_catapults->text, "2");
  EXPECT_EQ(s->lab_rams->text, "3");
  EXPECT_EQ(s->lab_towers->text, "1");
  EXPECT_EQ(s->lab_fire_stone->text, "4");
  Capture("fight_settings.png");

  // The main menu's first start stores 1 for the weapons: they show on.
  manager->Close();
  // The toggles are read from the settings at opening, so the keys are stored while the window is
  // closed and the window is then opened again.
  for (const char* key : {"catapults_active", "rams_active", "towers_active", "fire_stone_active", "in_tower_active"})
    S::SetInt(key, 1);
  s = OpenSettings();
  for (gui_button_active* t : Toggles(*s)) EXPECT_FALSE(t->pressed) << t->gameObject()->name << ": on";
}

TEST_F(FightSettingsWindowTest, BackAfterMovingTheSliderStoresNothingAndReopeningShowsTheStoredValues) {
  S::SetInt("fight_scale", 90);
  S::SetInt("fight_dis", 1);
  gwn_fight_set* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->sla_fight_scale->value, 90);
  EXPECT_EQ(s->label_fight_dis->text, "Battle distance - Average");
  const eng::Rect track = s->sla_fight_scale->rect;
  // Four units from the left end of the track is close to the slider's minimum, so the value is
  // sure to fall below 90 without the test depending on an exact figure.
  hands.Click(track.x + 4, track.y + track.height / 2);
  EXPECT_LT(s->sla_fight_scale->value, 90) << "the slider moved";
  EXPECT_NE(s->label_0->text, "Battle size - 90");
  // The window was opened directly by number, so the way back is written by hand: window 5 lies
  // under 13, and the back button returns to it.
  manager->history = {5, 13};
  Click(s->button_back.get());
  EXPECT_EQ(manager->current_window, 5);
  EXPECT_EQ(S::GetInt("fight_scale"), 90) << "nothing stored";
  EXPECT_EQ(S::GetInt("fight_dis"), 1);
  // The same object comes back, with the slider still moved from before. The values checked next
  // can be right only if opening reads the stored settings again.
  ASSERT_EQ(OpenSettings(), s);
  EXPECT_EQ(s->sla_fight_scale->value, 90);
  EXPECT_EQ(s->sla_fight_dis->value, 1);
}

TEST_F(FightSettingsWindowTest, FightSavesStoresTheEightKeysAndLoadsTheEncountersBattle) {
  sc_global_unit* army = Army();
  ASSERT_NE(army, nullptr);
  // Copied out now because the click on Fight loads another scene, after which the army's pointer
  // is no longer valid.
  const int enemy_clan = army->global_unit->clan;  // the scene goes with the army
  S::SetInt("fight_scale", 120);
  S::SetInt("rams_active", 1);
  gwn_fight_set* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  // An unusual level, so that LoadLevel 3 in the table below shows that the window passed on this
  // very value.
  manager->level = 3;
  sc_fight_info& fi = *game->script_fight;
  // One old message and no wars: the Fight click has to empty the first list and fill the second,
  // so both changes can be seen.
  fi.fight_messages.push_back(std::make_shared<ClassFIMessage>());
  fi.war.clear();
  std::vector<std::string> loaded;
  // The listener holds a reference to the local vector, so it must be removed before the test
  // ends. It is taken off right after the click that loads the scene.
  const int listener = eng::SceneManager::AddLoadedListener([&](const std::string& n) { loaded.push_back(n); });
  // The tumbler has its own press rectangle, so the click goes there and not to the rectangle of
  // the whole widget.
  hands.Click(s->tumb_fight_time->rect_press);
  EXPECT_TRUE(s->tumb_fight_time->pressed) << "preparation time on";
  Click(s->lab_catapults.get());
  EXPECT_FALSE(s->lab_catapults->pressed) << "catapults on";
  ASSERT_FALSE(s->lab_rams->pressed) << "stored on";
  // Rams start as stored on, so this click goes the opposite way from the catapults. Together the
  // two show that a toggle is saved in both directions.
  Click(s->lab_rams.get());
  EXPECT_TRUE(s->lab_rams->pressed) << "rams off";
  Click(s->button_fight.get());
  eng::SceneManager::RemoveLoadedListener(listener);
  // The eight settings plus the game mode and the level. Values the player did not touch, such as
  // distance 2 and the weapons left off, must be stored too, not just the changed ones.
  const struct {
    const char* key;
    int value;
  } stored[] = {{"fight_scale", 120},     {"fight_dis", 2},         {"fight_time", 1},
                {"catapults_active", 1},  {"rams_active", 0},       {"towers_active", 0},
                {"fire_stone_active", 0}, {"in_tower_active", 0},   {"game_mod", 0},
                {"LoadLevel", 3}};
  // Minus seven is returned for a missing key, so an expected 0 cannot pass merely because nothing
  // was written.
  for (const auto& k : stored) EXPECT_EQ(S::GetInt(k.key, -7), k.value) << k.key;
  ASSERT_FALSE(loaded.empty());
  // The first scene loaded is the loading screen; the battle scene is not loaded directly.
  EXPECT_EQ(loaded.front(), "Loading");
  EXPECT_TRUE(fi.fight_messages.empty());
  ASSERT_FALSE(fi.war.empty()) << "the battle's war declared";
  EXPECT_EQ(fi.war.front()->clan_0, enemy_clan);
}

// ---- the canvas form of the battle settings ----

// The map's table shows the older form at 13; these tests give the entry the canvas form.
class FightCanvasSettingsWindowTest : public FightWindowsFixture {
 protected:
  // Swaps the table entry before the window is opened: the old window is dropped, the path of the
  // canvas prefab is set and the entry is marked as UI, so that Open builds the canvas form. Done
  // after Open, it would leave the older form on screen.
  wn_fight_settings* OpenCanvas(bool meet = true) {
    ClassGWSit* e = manager->window.at(13).get();
    e->window = nullptr;
    e->window_ui = std::make_shared<ResourcesTransform>();
    e->window_ui->path = "menu/campaign/fight_settings";
    e->UI = true;
    if (meet) Meet(Army());
    EXPECT_NE(Open(13), nullptr);
    return Window<wn_fight_settings>(13);
  }
  // Declaring Click here hides the base class overloads of that name, hence the qualified call.
  // The component's rectangle goes through the base version that flips y.
  void Click(const eng::Component* c) { FightWindowsFixture::Click(c->GetComponent<eng::RectTransform>()); }
  // Looks up a child of the window by its object name, for buttons that the window class gives no
  // member for. The result is null when there is no such child.
  static eng::Component* Named(const wn_fight_settings& s, const char* name) {
    eng::Transform* t = s.transform()->Find(name);
    return t ? t->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
  }
};

TEST_F(FightCanvasSettingsWindowTest, DefaultsCountsTheCaptionAndFightHandOverTheBattle) {
  sc_fight_info& fi = *game->script_fight;
  auto team = std::make_shared<ClassFightTeam>();
  team->siege_ram = {std::make_shared<ClassInventoryItem>(), std::make_shared<ClassInventoryItem>()};
  team->siege_ram2 = {std::make_shared<ClassInventoryItem>()};
  team->fire_stone = 5;
  fi.team_set = {team, std::make_shared<ClassFightTeam>()};
  fi.siege_weapon_0 = {std::make_shared<ClassInventoryItem>()};
  wn_fight_settings* s = OpenCanvas();
  ASSERT_NE(s, nullptr);
  // No stored keys: size 50, far, every switch off.
  EXPECT_EQ(s->slider_fight_scale->value, 50);
  EXPECT_EQ(s->slider_fight_distance->value, 2);
  EXPECT_EQ(s->text_fight_distance->text, "Battle distance - Far");
  // Here isOn means what it says, unlike pressed in the older form, so switches that are off read
  // false.
  for (const auto* t : {s->toggle_fight_time.get(), s->toggle_intower.get(), s->toggle_tactic.get(), s->toggle_catapult.get(),
                        s->toggle_ram.get(), s->toggle_tower.get(), s->toggle_fire.get()})
    EXPECT_FALSE(t->isOn) << t->gameObject()->name;
  EXPECT_EQ(s->text_catapults->text, "1");
  EXPECT_EQ(s->text_rams->text, "3") << "two rams and one of the second kind";
  EXPECT_EQ(s->text_towers->text, "0");
  EXPECT_EQ(s->text_stones->text, "5");
  // The value is set from code, and the frame after it lets the window bring its caption up to
  // date.
  s->slider_fight_distance->value = 0;
  Frames(1);
  EXPECT_EQ(s->text_fight_distance->text, "Battle distance - Near");
  Capture("fight_settings_canvas.png");

  // Size 120 and the rams switched on with the mouse; Fight saves, stores and loads.
  s->slider_fight_scale->value = 120;
  Click(s->toggle_ram.get());
  EXPECT_TRUE(s->toggle_ram->isOn);
  manager->level = 3;
  std::vector<std::string> loaded;
  const int listener = eng::SceneManager::AddLoadedListener([&](const std::string& n) { loaded.push_back(n); });
  Click(Named(*s, "button_fight"));
  eng::SceneManager::RemoveLoadedListener(listener);
  // The default of minus one tells a stored 0, as for the distance and the tactic, from a key that
  // was not written.
  EXPECT_EQ(S::GetInt("fight_scale", -1), 120);
  EXPECT_EQ(S::GetInt("fight_dis", -1), 0);
  EXPECT_EQ(S::GetInt("rams_active", -1), 1);
  EXPECT_EQ(S::GetInt("tactic", -1), 0);
  EXPECT_EQ(S::GetInt("game_mod", -1), 0);
  EXPECT_EQ(S::GetInt("LoadLevel", -1), 3);
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(loaded.front(), "Loading");
}

TEST_F(FightCanvasSettingsWindowTest, WithoutAPreparedHandOverItShowsNoCountsAndRefusesFight) {
  // Both sources of the weapon counts are emptied, which is how the record looks when no battle
  // has been prepared. The window must cope with the empty lists and show zeros.
  game->script_fight->team_set.clear();
  game->script_fight->siege_weapon_0.clear();
  wn_fight_settings* s = OpenCanvas();
  ASSERT_NE(s, nullptr);
  for (const auto* t : {s->text_catapults.get(), s->text_rams.get(), s->text_towers.get(), s->text_stones.get()})
    EXPECT_EQ(t->text, "0");
  // An earlier value would make the check below meaningless, so the key is removed first; its
  // absence after the click then shows that the battle was refused.
  S::DeleteKey("LoadLevel");
  Click(Named(*s, "button_fight"));
  EXPECT_FALSE(S::HasKey("LoadLevel")) << "no battle";
  EXPECT_EQ(manager->current_window, 13) << "the window stays";
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "GlobalMap_2");
}

// ---- the automatic battle ----

class AutoFightWindowTest : public FightWindowsFixture {
 protected:
  // The player's army far outnumbers the whole other side (the met army and those drawn in),
  // whichever army is nearest at the start: the other army's plain soldiers join it until it
  // holds ten times that side's power and soldiers.
  void Strengthen(sc_global_unit* other, const global_windows::UnitList& side) {
    ASSERT_FALSE(other->global_unit->unit.empty());
    // A stack of a character (a lord) counts one.
    std::shared_ptr<ClassGlobalTypeUnit> plain;
    // Stacks of characters are skipped, since enlarging one would not add soldiers. With several
    // plain stacks the last one is taken.
    for (const auto& u : other->global_unit->unit)
      if (u && !info->GetClanUnit(*u)->character) plain = u;
    ASSERT_TRUE(plain) << "the other army has plain soldiers";
    int power = 0, soldiers = 0;
    // The whole side is summed and not just the met army, so the side's list must be filled before
    // this helper is called. Empty references are skipped.
    for (const auto& ref : side)
      if (sc_global_unit* u = ref.get(); u && u->global_unit) {
        power += u->power;
        soldiers += u->global_unit->unit_count;
      }
    // A level of zero would divide by zero below, so it counts as one.
    const int level = std::max(info->GetClanUnit(*plain)->level, 1);
    std::shared_ptr<ClassGlobalTypeUnit> g = eng::Clone(*plain);
    // The largest of three floors. For a side with power 300 and 80 soldiers and a stack of level
    // 2 they are 200, 800 and 10 * 300 / 2 + 1 = 1501, so 1501 join. The added one makes up for
    // the integer division: power 35 at level 3 gives 117, and 117 * 3 = 351 still reaches 350.
    g->count = g->count_alive = std::max({200, 10 * soldiers, 10 * power / level + 1});
    player->global_unit->unit.push_back(g);
    player->ColculateSolders();
  }
  // Minus one means that the list or the tally is missing. It fails both the comparison with zero
  // and the check that tallies do not fall, so a missing list is not taken for an empty one.
  static int Count(gui_list_loss* list, int kind) {
    return list && list->units.size() > static_cast<size_t>(kind) && list->units[static_cast<size_t>(kind)]
               ? list->units[static_cast<size_t>(kind)]->GetCount()
               : -1;
  }
};

TEST_F(AutoFightWindowTest, SpiritAndStaminaFollowTheWholeBattlesTallies) {
  sc_global_unit* army = Army();
  ASSERT_NE(army, nullptr);
  Meet(army);
  ASSERT_NE(Open(6), nullptr);
  auto* af = Window<gwn_auto_fight>(6);
  ASSERT_NE(af, nullptr);
  const ClassGlobalTypeUnit& kind = *army->global_unit->unit.back();
  // Makes n separate copies, one list entry for each soldier lost in the burst.
  const auto soldiers = [&](int n) {
    std::vector<std::shared_ptr<ClassGlobalTypeUnit>> list;
    for (int i = 0; i < n; ++i) list.push_back(eng::Clone(kind));
    return list;
  };
  // Killed and wounded of the player's side, then killed and wounded of the enemy.
  struct Burst {
    int k0, w0, k1, w1;
  };
  struct Case {
    const char* what;
    std::vector<Burst> bursts;
    int player_count, friend_count;
    int spirit, stamina;
  };
  // The second and third cases have the same totals, 2 killed and 1 wounded against 4 and 2, once
  // in one burst and once split over two. Equal results show that the figures come from the whole
  // battle and not from the last burst. The last case has a starting count of zero, which must not
  // break the sum.
  const Case cases[] = {
      {"nobody of ours lost, 4 killed and 2 wounded", {{0, 0, 4, 2}}, 100, 150, 12, 15},
      {"2 killed and 1 wounded of ours as well", {{2, 1, 4, 2}}, 100, 150, 4, 15},
      {"the same over two bursts", {{1, 0, 2, 1}, {1, 1, 2, 1}}, 100, 150, 4, 15},
      {"an army that counted nobody at the start", {{0, 0, 4, 2}}, 0, 150, 12, 30},
  };
  ClassFIInfo& info = *game->script_fight->info;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the new opening the losses of one case would be added to those of the next.
    ASSERT_NE(Open(6), nullptr) << "a new opening: empty tallies";
    info.player_count = c.player_count;
    info.friend_count = c.friend_count;
    for (const Burst& b : c.bursts) {
      ClassAutoFightUnit loss;
      loss.unit_0 = soldiers(b.k0);
      loss.wounded_unit_0 = soldiers(b.w0);
      loss.unit_1 = soldiers(b.k1);
      loss.wounded_unit_1 = soldiers(b.w1);
      // Losses are handed in directly, with no fighting and no chance involved, so the expected
      // numbers can be exact.
      af->CalculateLoss(loss);
    }
    EXPECT_EQ(info.spirit, c.spirit);
    EXPECT_EQ(info.stamina, c.stamina);
  }
}

TEST_F(AutoFightWindowTest, TenExchangeBurstsRunToVictoryAndTheNoticeLeadsToTheBooty) {
  sc_global_unit* army = Army();
  ASSERT_NE(army, nullptr);
  SetRelation(army->global_unit->clan, EnumClanRespectType::War);
  // The battle draws random numbers; a fixed seed makes its course the same from run to run.
  eng::Random::InitState(21);
  // The real encounter, as the army that marched into the other one meets it.
  game->HitUnit(player, army, true);
  Frames(2);
  ASSERT_EQ(manager->current_window, 5);
  // Done after the encounter has filled the enemy's side, because armies drawn in from nearby
  // count towards the strength needed.
  Strengthen(army, manager->unit_1);
  Click(Window<gwn_fight>(5)->button_auto_fight.get());
  ASSERT_EQ(manager->current_window, 6);
  Frames(2);  // drawn once
  auto* af = Window<gwn_auto_fight>(6);
  ASSERT_NE(af, nullptr);
  EXPECT_EQ(af->lab_loss_0->text, "your loss");
  EXPECT_EQ(af->lab_loss_1->text, "enemy loss");
  // A reference to the live list, so its size can be compared after each burst without fetching it
  // again.
  std::vector<std::shared_ptr<ClassWar>>& wars = game->script_fight->war;
  const size_t wars_before = wars.size();
  size_t wars_after_first = 0;
  int last[4] = {0, 0, 0, 0};
  int bursts = 0;
  // The limit ends the test if the battle never finishes; otherwise the loop stops as soon as the
  // notice replaces window 6.
  for (; bursts < 60 && manager->current_window == 6; ++bursts) {
    Click(af->button_fight[0].get());
    // Order matters below: the player's two tallies come first and the enemy's two second, so
    // entries 2 and 3 are the ones shown in the enemy's caption.
    const int now[4] = {Count(af->list_loss_0.get(), 0), Count(af->list_loss_0.get(), 1),
                        Count(af->list_loss_1.get(), 0), Count(af->list_loss_1.get(), 1)};
    for (int k = 0; k < 4; ++k) EXPECT_GE(now[k], last[k]) << "burst " << bursts << ", tally " << k;
    std::copy(now, now + 4, last);
    if (bursts == 0) {
      wars_after_first = wars.size();
      EXPECT_GT(wars_after_first, wars_before) << "the war declared with the first burst";
    } else {
      EXPECT_EQ(wars.size(), wars_after_first) << "and only then";
    }
    // By the second burst the caption must carry the running tallies; last already holds this
    // burst's numbers.
    if (bursts == 1) {
      EXPECT_EQ(af->lab_loss_1->text_shadow,
                "enemy loss (" + std::to_string(last[2]) + "/" + std::to_string(last[3]) + ")");
      Capture("auto_fight.png");
    }
  }
  ASSERT_EQ(manager->current_window, 12) << "the notice after " << bursts << " bursts";
  EXPECT_GT(last[2] + last[3], 0);
  EXPECT_EQ(manager->help_index, 4);
  // The notice itself does not choose the next window: its back button follows this number, here
  // 14 for the booty.
  EXPECT_EQ(manager->back_level, 14);
  auto* notice = Window<gwn_help>(12);
  ASSERT_NE(notice, nullptr);
  Frames(1);
  EXPECT_EQ(notice->label->text, "You won the battle.");
  Click(notice->button_back.get());
  EXPECT_EQ(manager->current_window, 14) << "the booty";
}

TEST_F(AutoFightWindowTest, TheNoticeLeadsToTheTownLossReportOrAfterADefeatOutOfTheWindows) {
  sc_global_unit* army = Army();
  ASSERT_NE(army, nullptr);
  // Minus one for the number after the back button means that no window is open, which is how a
  // defeat ends.
  struct Case {
    const char* what;
    bool won;
    bool report_open;
    int help, back_level, after_back;
  };
  const Case cases[] = {{"won while the town-loss report opened", true, true, 4, 21, 21},
                        {"won", true, false, 4, 14, 14},
                        {"lost", false, false, 5, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Meet(army);
    ASSERT_NE(Open(6), nullptr);
    auto* af = Window<gwn_auto_fight>(6);
    (c.won ? manager->unit_1 : manager->unit_0).clear();
    // Stands in for a town-loss report that opened during the battle. A victory must then lead to
    // that report, 21, in place of the booty, 14.
    if (c.report_open) manager->window_num = 21;
    // An emptied side is a beaten side. With no burst fought, the window's opening step is called
    // by hand so that it sees the empty list and moves on to the notice.
    af->OpenWindow();
    Frames(1);
    ASSERT_EQ(manager->current_window, 12);
    EXPECT_EQ(manager->help_index, c.help);
    EXPECT_EQ(manager->back_level, c.back_level);
    Click(Window<gwn_help>(12)->button_back.get());
    EXPECT_EQ(manager->current_window, c.after_back);
    manager->Close();
    // Cleared so that the next case cannot pass on the number left by this one.
    manager->back_level = -1;
    Frames(1);
  }
}

TEST_F(AutoFightWindowTest, ReopeningClearsTheTalliesAndDeclaresTheWarAgain) {
  sc_global_unit* army = Army();
  ASSERT_NE(army, nullptr);
  Meet(army);
  Strengthen(army, manager->unit_1);
  ASSERT_NE(Open(6), nullptr);
  auto* af = Window<gwn_auto_fight>(6);
  std::vector<std::shared_ptr<ClassWar>>& wars = game->script_fight->war;
  // Starting from an empty list lets the wars be counted exactly: one after the first burst, two
  // after the reopening.
  wars.clear();
  Click(af->button_fight[0].get());
  ASSERT_EQ(wars.size(), 1u);
  // The zeros checked after the reopening would prove nothing if the first burst had caused no
  // losses.
  ASSERT_GT(Count(af->list_loss_0.get(), 0) + Count(af->list_loss_0.get(), 1) + Count(af->list_loss_1.get(), 0) +
                Count(af->list_loss_1.get(), 1),
            0);
  // The battle must still be going on, or the second burst below would have no window to be fought
  // in.
  ASSERT_EQ(manager->current_window, 6);
  ASSERT_NE(Open(6), nullptr);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(Count(af->list_loss_0.get(), k), 0);
    EXPECT_EQ(Count(af->list_loss_1.get(), k), 0);
  }
  EXPECT_EQ(af->lab_loss_1->text, "enemy loss");
  // This flag marks the war as already declared. Opening the window resets it, so the next burst
  // adds a second entry to the list instead of skipping the declaration.
  EXPECT_FALSE(af->declare_war);
  Click(af->button_fight[0].get());
  EXPECT_EQ(wars.size(), 2u) << "declared again after the reopening";
}

// ---- the siege camp panel ----

class SiegeCampWindowTest : public FightWindowsFixture {
 protected:
  // The base SetUp may have returned early, and its return does not stop this one, so the same
  // check is needed again before the town is looked up.
  void SetUp() override {
    FightWindowsFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    town = Town(true);
    ASSERT_NE(town, nullptr);
    SetRelation(town->global_unit->clan, EnumClanRespectType::War);
  }
  // Background panels have their own table, indexed by the enum and separate from the numbered
  // windows. Null means that the panel has not been built.
  fgwn_siege* Panel() const {
    const auto& e = manager->window_fon.at(static_cast<size_t>(EnumGWindowFon::siege));
    return e && e->window ? e->window->gameObject()->GetComponent<fgwn_siege>() : nullptr;
  }
  // Asks for the state in the hierarchy, so a panel under a switched-off parent counts as hidden
  // too.
  bool PanelShown() const {
    const fgwn_siege* p = Panel();
    return p && p->gameObject()->activeInHierarchy();
  }
  // The camp pitched as the pre-battle window does it, with the works held still (the town's
  // own step would move them on and turn a finished siege into the assault).
  void Pitch() {
    Meet(town);
    manager->SiegeCamp();
    Frames(1);
    ASSERT_TRUE(PanelShown());
    // Switched off after the frame that shows the panel, so a test can set the progress and status
    // by hand and find them unchanged in later frames.
    town->script_build->SetEnabled(false);
  }
  // A missing bar gives a value far from the expected scales, so the comparison fails without a
  // null pointer being read.
  static float ScaleX(const eng::Ref<eng::Transform>& t) { return t ? t->localScale().x : -99; }

  sc_global_unit* town = nullptr;
};

TEST_F(SiegeCampWindowTest, TheCampIsPitchedFromThePreBattleWindowAndItsBarsFollowTheWorks) {
  Meet(town);
  ASSERT_NE(Open(5), nullptr);
  Click(Window<gwn_fight>(5)->button_siege_camp.get());
  EXPECT_EQ(manager->current_window, -1) << "the windows closed";
  EXPECT_EQ(manager->current_window_fon, EnumGWindowFon::siege);
  sc_global_build& b = *town->script_build;
  ASSERT_EQ(b.status, EnumBuildStatus::Siege);
  // The siege keeps the besieger as a unit index, not as a pointer.
  EXPECT_EQ(b.siege->unit, player->index);
  EXPECT_TRUE(game->script_unit_move->camp);
  ASSERT_TRUE(PanelShown());
  fgwn_siege* panel = Panel();
  EXPECT_EQ(panel->unit.get(), town);
  ASSERT_TRUE(panel->but_attack);
  EXPECT_FALSE(panel->but_attack->gameObject()->activeSelf());
  b.SetEnabled(false);
  struct Case {
    float process, bar, camp, weapon;
  };
  // The main bar is the progress over 100. The camp bar is the progress over 50, so 75 gives 1.5.
  // The weapon bar covers the second half, (75 - 50) / 50 = 0.5, and is 0 at 50.
  for (const Case& c : {Case{50, 0.5f, 1, 0}, Case{100, 1, 2, 1}, Case{75, 0.75f, 1.5f, 0.5f}}) {
    SCOPED_TRACE(c.process);
    b.siege->process = c.process;
    Frames(1);
    EXPECT_FLOAT_EQ(ScaleX(panel->bar), c.bar);
    EXPECT_FLOAT_EQ(ScaleX(panel->bar_camp), c.camp);
    EXPECT_FLOAT_EQ(ScaleX(panel->bar_weapon), c.weapon);
  }
  Capture("siege_camp.png");
  // The town's own step is switched off, so the end of the works is set by hand; the panel shows
  // the assault button on the next frame.
  b.status = EnumBuildStatus::Attack;
  Frames(1);
  EXPECT_TRUE(panel->but_attack->gameObject()->activeSelf()) << "the works are complete: the assault";
  Click(Named<eng::RectTransform>(panel->gameObject(), "but_attack"));
  EXPECT_EQ(manager->current_window, 5) << "the assault is the encounter with the town";
  EXPECT_EQ(manager->global_unit_1.get(), town);
  EXPECT_FALSE(PanelShown());
  // Opening the assault hides the panel but must not lift the siege, unlike leaving the camp.
  EXPECT_EQ(b.status, EnumBuildStatus::Attack) << "the storm keeps the siege";
}

TEST_F(SiegeCampWindowTest, WhileThePauseHoldsTheBarsStayAndTheAssaultWaits) {
  Pitch();
  fgwn_siege* panel = Panel();
  sc_global_build& b = *town->script_build;
  b.siege->process = 40;
  // The bar has to reach 0.4 before the pause, so that a bar that stays put can be told from one
  // that was not updated at all.
  Frames(1);
  ASSERT_FLOAT_EQ(ScaleX(panel->bar), 0.4f);
  game->Pause(true, 1);
  // Progress and status are changed behind the pause. The panel must keep its old picture for both
  // frames and catch up in the first one after the pause ends.
  b.siege->process = 80;
  Frames(2);
  EXPECT_FLOAT_EQ(ScaleX(panel->bar), 0.4f);
  b.status = EnumBuildStatus::Attack;
  Frames(2);
  EXPECT_FALSE(panel->but_attack->gameObject()->activeSelf());
  // Ended with the same second argument that the pause was begun with.
  game->Pause(false, 1);
  Frames(1);
  EXPECT_TRUE(panel->but_attack->gameObject()->activeSelf());
}

TEST_F(SiegeCampWindowTest, LeavingTheCampLiftsOnlyThePlayersOwnSiege) {
  struct Case {
    const char* what;
    bool own;
    bool by_button;  // else the army breaks camp
    EnumBuildStatus after;
  };
  const Case cases[] = {{"own siege, the panel's close", true, true, EnumBuildStatus::Normal},
                        {"own siege, the army breaks camp", true, false, EnumBuildStatus::Normal},
                        {"another clan's siege of the town", false, true, EnumBuildStatus::Siege}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lifts whatever siege the town has, so that Pitch starts a new one of the player's in each
    // case.
    town->script_build->SiegeFalse();
    Pitch();
    sc_global_build& b = *town->script_build;
    b.siege->process = 30;
    if (!c.own) {
      // The siege is given to another unit and clan while the player still stands in camp. The
      // clan is 3, or 4 when the town itself belongs to 3, so a town is not besieged by its own
      // clan.
      b.siege->unit = player->index + 1;
      b.siege->clan = town->global_unit->clan == 3 ? 4 : 3;
    }
    if (c.by_button)
      Click(Named<eng::RectTransform>(Panel()->gameObject(), "but_close"));
    else
      game->script_unit_move->camp = false;
    // Both ways out take effect within this frame, including the one where just the camp flag is
    // dropped and the panel has to notice it.
    Frames(1);
    EXPECT_FALSE(game->script_unit_move->move) << "a tap on the panel sends no army";
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(manager->current_window_fon, EnumGWindowFon::none);
    EXPECT_FALSE(game->script_unit_move->camp);
    EXPECT_EQ(b.status, c.after);
    if (!c.own) {
      // Progress still at 30 shows that the other clan's siege was neither lifted nor started
      // afresh.
      EXPECT_FLOAT_EQ(b.siege->process, 30) << "the other siege runs on";
    }
  }
}

}  // namespace BANNERET_UNIT
