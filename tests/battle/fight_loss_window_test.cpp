// The windows that close a battle: the losses with the result and the battle's effect on
// spirit and stamina, the two army lists, and the way back to the campaign map or the main
// menu. The windows are made bare, as a template makes them: every link comes from the
// window manager when they open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_fight_loss.h"
#include "data/functions.h"
#include "data/save_slot.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"
#include "support/field_battle.h"
#include "support/language_tables.h"

namespace BANNERET_UNIT {

// Builds a table of `n` rows in which the rows not named in `set` hold "-", so a window that reads
// a wrong row shows a dash and fails the text check. Rows(3, {{2, "Back"}}) gives "-", "-",
// "Back". The indices are not checked, so they must stay below `n`.
std::vector<std::string> Rows(size_t n, std::initializer_list<std::pair<size_t, const char*>> set) {
  std::vector<std::string> rows(n, "-");
  for (const auto& [i, text] : set) rows[i] = text;
  return rows;
}

// `n` soldiers of (clan, type) for a loss list.
void Add(std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& list, int n, int clan = 1, int type = 0) {
  for (int i = 0; i < n; ++i) {
    // One entry per man, not one stack with a count: the loss lists have to do the grouping
    // themselves. New entries go behind those already in `list`, and an `n` of 0 leaves it as it
    // was.
    auto s = std::make_shared<ClassGlobalTypeUnit>();
    s->clan = clan;
    s->type = type;
    list.push_back(s);
  }
}

// A map unit holding a single stack, whose clan is set on both the unit and the stack. `index` is
// the unit's own number on the map; armies that meet in one case get different ones, since the
// result of a battle names the opponent by it.
std::shared_ptr<ClassGlobalMapUnit> Army(int clan, int type, int count, int index) {
  auto army = std::make_shared<ClassGlobalMapUnit>();
  army->clan = clan;
  army->index = index;
  auto s = std::make_shared<ClassGlobalTypeUnit>();
  s->clan = clan;
  s->type = type;
  s->SetCount(count);
  army->unit.push_back(s);
  return army;
}

// Pure channels, so the label's colour tags are easy to predict: red becomes #FF0000FF and blue
// #0000FFFF.
const eng::Color kDead{1, 0, 0, 1}, kWounded{0, 0, 1, 1};

// The language store with the rows the windows read.
sc_language* Language(eng::Object& services) {
  auto* language = services.AddComponent<sc_language>();
  // The table must reach row 21, the highest one named here, hence 22 rows. Rows 19 and 20 are the
  // two results and 21 the button of the soldiers window.
  language->gwn_other = test::English(Rows(22, {{9, "your loss"}, {10, "enemy loss"}, {19, "VICTORY"}, {20, "LOSE"}, {21, "Next fight"}}));
  language->entrance = test::English(Rows(1, {{0, "Exit"}}));
  language->menu_button = test::English(Rows(3, {{2, "Back"}}));
  return language;
}

// Runs the two closing windows against a hand-wired battle with no soldiers on a field. A case
// makes a window, fills the driver's losses or armies, opens the window through the manager, then
// presses a button and calls Update to let the press take effect. The windows must be registered
// before they are opened, and the losses must be in place by then, because the figures are worked
// out on opening.
class FightLossWindowTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();  // an exit loads the real loading scene
    Build();
  }
  // Undoes the content directory and the loaded resources set up for this fixture, so that the
  // next test does not inherit them.
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // The battle scene's objects; an exit replaces the scene, so a case after one builds anew.
  void Build() {
    // The objects stay inactive and their components are linked by hand, so a case controls what
    // the windows can reach. The manager and the driver point at each other, and the driver also
    // points at the hand-over record; cases cut single links to see how a window copes.
    eng::Object* services = Make("Services");
    services->SetActive(false);  // only its tables are used
    eng::Object* game_o = Make("Game");
    game_o->SetActive(false);
    game = game_o->AddComponent<sc_game>();
    game->game_mod = EnumGameMod::Battle;
    player = game_o->AddComponent<sc_player>();
    game->script_player = player;
    eng::Object* fight_o = Make("Fight");
    fight_o->SetActive(false);
    fight = fight_o->AddComponent<sc_fight>();
    fight->script_game = game;
    game->scrip_fight = fight;
    eng::Object* record_o = Make("FightInfo");
    record_o->SetActive(false);
    record = record_o->AddComponent<sc_fight_info>();
    fight->script_fight_info = record;
    eng::Object* win_o = Make("Windows");
    win_o->SetActive(false);
    win = win_o->AddComponent<windows>();
    win->script_game = game;
    win->language = Language(*services);
    // Entry i carries the window whose enum value is i, because LossWindow and SoldiersWindow
    // index the list by that value. The loop runs up to and including fight_soldiers, so both
    // windows have a slot.
    for (int i = 0; i <= static_cast<int>(EnumWindow::fight_soldiers); ++i) {
      auto entry = std::make_shared<ClassWindow>();
      entry->name = static_cast<EnumWindow>(i);
      win->window.push_back(entry);
    }
  }

  // The loss window as a template makes it: widgets, colours, no links.
  win_fight_loss* LossWindow() {
    eng::Object* o = Make("fight_loss");
    auto* w = o->AddComponent<win_fight_loss>();
    w->button_exit = Make("exit", &o->transform())->AddComponent<gui_button2>();
    w->button_fight = Make("fight", &o->transform())->AddComponent<gui_button2>();
    w->lab_loss_0 = Make("loss_0", &o->transform())->AddComponent<gui_label>();
    w->lab_loss_1 = Make("loss_1", &o->transform())->AddComponent<gui_label>();
    w->lab_winer = Make("winer", &o->transform())->AddComponent<gui_label>();
    w->list_loss_0 = Make("list_0", &o->transform())->AddComponent<gui_list_loss>();
    w->list_loss_1 = Make("list_1", &o->transform())->AddComponent<gui_list_loss>();
    // The order matters: the first colour is for the dead, the second for the wounded.
    w->color_loss = {kDead, kWounded};
    // Opening goes through this entry. Calling LossWindow again replaces the link, so the window
    // made last is the one that opens, which lets the loops below start each case with a fresh
    // one.
    win->window[static_cast<size_t>(EnumWindow::fight_loss)]->window = &o->transform();
    return w;
  }
  win_fight_solders* SoldiersWindow() {
    eng::Object* o = Make("fight_soldiers");
    auto* w = o->AddComponent<win_fight_solders>();
    w->button_exit = Make("exit", &o->transform())->AddComponent<gui_button2>();
    w->button_fight = Make("fight", &o->transform())->AddComponent<gui_button2>();
    w->list_info_0 = Make("list_0", &o->transform())->AddComponent<gui_units_info2>();
    w->list_info_1 = Make("list_1", &o->transform())->AddComponent<gui_units_info2>();
    // The losses window and this one have separate entries, so a case needs to make only the
    // window it opens.
    win->window[static_cast<size_t>(EnumWindow::fight_soldiers)]->window = &o->transform();
    return w;
  }
  // Losses of k dead and w wounded per side; each side started with `start` soldiers.
  void Losses(int k0, int w0, int k1, int w1, int start0 = 100, int start1 = 100) {
    // A new loss record each time, so the cases of a loop do not pile up. Side 0 is clan 1 and
    // side 1 is clan 2, all of type 0; a case that wants other kinds adds them afterwards. The
    // default start of 100 men leaves both sides standing with the small losses used here.
    fight->unit_loss = std::make_shared<ClassAutoFightUnit>();
    Add(fight->unit_loss->unit_0, k0);
    Add(fight->unit_loss->wounded_unit_0, w0);
    Add(fight->unit_loss->unit_1, k1, 2);
    Add(fight->unit_loss->wounded_unit_1, w1, 2);
    fight->unit_start_count_0 = start0;
    fight->unit_start_count_1 = start1;
  }
  // Only raises the flag a click would leave; nothing happens until the window's next Update reads
  // it.
  static void Press(gui_button2* b) { b->down_pressed = true; }

  sc_game* game = nullptr;
  sc_player* player = nullptr;
  sc_fight* fight = nullptr;
  sc_fight_info* record = nullptr;
  windows* win = nullptr;
};

// Spirit is twice the enemy losses less one and a half times the own, with dead and wounded
// counted alike and the half dropped. In the first case the own 10 + 4 = 14 become 21 and the
// enemy's are 26, so spirit is 2 * (26 - 21) = 10. Stamina is five per enemy lost, 26 * 5 = 130,
// and shrinks as allies outnumber the player's men: 20 enemies give 100, halved to 50 at 40 allies
// to 40 men, and 33 at 100 to 40.
TEST_F(FightLossWindowTest, SpiritAndStaminaFollowTheLosses) {
  const struct {
    const char* what;
    int k0, w0, k1, w1, player_count, friend_count;
    int spirit, stamina;
  } cases[] = {
      {"ten and four against twenty and six", 10, 4, 20, 6, 40, 10, 2 * (26 - 21), 26 * 5},
      {"heavy own losses", 30, 0, 10, 0, 40, 10, 2 * (10 - 45), 50},
      {"allies as many as his own halve the stamina", 0, 0, 20, 0, 40, 40, 40, 50},
      {"allies two and a half times his own: a third", 0, 0, 20, 0, 40, 100, 40, 33},
      {"one own loss counts as one", 0, 1, 0, 0, 40, 0, -2, 0},
      {"no own soldiers counted: r is 1", 0, 0, 3, 0, 0, 10, 6, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Values no case expects, so a figure that opening the window failed to write shows up. It
    // also proves that the result is assigned and not added to what was there.
    record->info->spirit = record->info->stamina = 999;
    record->info->player_count = c.player_count;
    record->info->friend_count = c.friend_count;
    LossWindow();
    Losses(c.k0, c.w0, c.k1, c.w1);
    win->ActivateWindow(EnumWindow::fight_loss);
    EXPECT_EQ(record->info->spirit, c.spirit);
    EXPECT_EQ(record->info->stamina, c.stamina);
  }
}

TEST_F(FightLossWindowTest, TheWindowShowsTheResultAndTheLossesBySoldierKind) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    win_fight_loss* w = LossWindow();
    fight->winner = won;
    // One wounded man of type 0 on the own side, and no losses yet for the enemy; the two Add
    // calls bring the dead of other kinds.
    Losses(0, 1, 0, 0);
    Add(fight->unit_loss->unit_0, 2, 1, 3);  // two more dead of another kind
    Add(fight->unit_loss->unit_1, 4, 2, 1);
    fight->unit_start_count_0 = fight->unit_start_count_1 = 100;
    win->ActivateWindow(EnumWindow::fight_loss);
    w->Update();
    // LossWindow left both links empty, so finding them set shows that opening the window filled
    // them.
    EXPECT_EQ(w->script_windows.get(), win);
    EXPECT_EQ(w->script_fight.get(), fight) << "the driver comes through the battle manager";
    EXPECT_EQ(w->lab_winer->text, won ? "VICTORY" : "LOSE");
    EXPECT_EQ(w->lab_loss_0->text, "your loss (<color=#FF0000FF>2</color>/<color=#0000FFFF>1</color>)");
    EXPECT_EQ(w->lab_loss_0->text_shadow, "your loss (2/1)") << "the shadow shows no colours";
    EXPECT_EQ(w->lab_loss_1->text, "enemy loss (" + Functions::GetColorText("4", kDead) + "/" +
                                       Functions::GetColorText("0", kWounded) + ")");
    EXPECT_EQ(w->button_exit->text, "Exit");
    EXPECT_EQ(w->button_fight->text, "Back");
    // A loss list has two parts, the dead first and the wounded second. The two dead of clan 1 and
    // type 3 share one row with count 2, while the single wounded man stands in the other part.
    ASSERT_EQ(w->list_loss_0->units.size(), 2u);
    ASSERT_EQ(w->list_loss_0->units[0]->units.size(), 1u) << "counted per clan and kind";
    EXPECT_EQ(w->list_loss_0->units[0]->units[0]->type, 3);
    EXPECT_EQ(w->list_loss_0->units[0]->units[0]->count, 2);
    EXPECT_EQ(w->list_loss_0->units[1]->GetCount(), 1);
    ASSERT_EQ(w->list_loss_1->units.size(), 2u);
    EXPECT_EQ(w->list_loss_1->units[0]->GetCount(), 4);
    // The enemy has no wounded, yet the second part is still there, only empty.
    EXPECT_TRUE(w->list_loss_1->units[1]->units.empty());
  }
}

// Opens with 3 own and 5 enemy dead, closes, adds one enemy and opens again. A fresh count gives 6
// and 3; piling up would give 11 and 6. Spirit follows the second opening: 3 * 1.5 is cut to 4, so
// 2 * (6 - 4) = 4.
TEST_F(FightLossWindowTest, ReopeningRecountsInsteadOfAddingUp) {
  win_fight_loss* w = LossWindow();
  Losses(3, 0, 5, 0);
  win->ActivateWindow(EnumWindow::fight_loss);
  win->ActivateWindow(EnumWindow::none);
  // Same clan and type as the other enemy dead, so the man joins the first row instead of starting
  // another.
  Add(fight->unit_loss->unit_1, 1, 2);
  win->ActivateWindow(EnumWindow::fight_loss);
  EXPECT_EQ(w->list_loss_1->units[0]->GetCount(), 6);
  EXPECT_EQ(w->list_loss_0->units[0]->GetCount(), 3);
  EXPECT_EQ(record->info->spirit, 2 * (6 - 4));
}

// A side is wiped out when its dead and wounded together reach its starting number. Of 10 men
// each, 4 and 6 lost leave the button; 6 + 4 enemies or 8 + 2 own men take it away.
TEST_F(FightLossWindowTest, TheReturnButtonGoesOnceASideIsWipedOut) {
  const struct {
    const char* what;
    int k0, w0, k1, w1, start0, start1;
    bool can_return;
  } cases[] = {
      {"both sides still stand", 3, 1, 4, 2, 10, 10, true},
      {"every enemy dead or wounded", 3, 1, 6, 4, 10, 10, false},
      {"every own soldier dead or wounded", 8, 2, 1, 0, 10, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    win_fight_loss* w = LossWindow();
    Losses(c.k0, c.w0, c.k1, c.w1, c.start0, c.start1);
    win->ActivateWindow(EnumWindow::fight_loss);
    EXPECT_EQ(w->button_fight->gameObject()->activeSelf(), c.can_return);
    // Pressed even when hidden: the window must then stay open, so hiding the button also has to
    // disarm it.
    Press(w->button_fight.get());
    w->Update();
    EXPECT_EQ(win->current_window, c.can_return ? EnumWindow::none : EnumWindow::fight_loss)
        << "a hidden button does nothing";
  }
}

TEST_F(FightLossWindowTest, ExitSavesAndGoesToTheMapOnlyAfterACampaignBattle) {
  const struct {
    EnumGameMod mode;
    int level;
    bool saved;
  } cases[] = {
      {EnumGameMod::Battle, 0, true},
      {EnumGameMod::Standard, -1, false},
      {EnumGameMod::CustomBattle, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The exit of the case before replaced the scene and took these objects with it, so `game`,
    // `player`, `fight` and `win` have to be made again before they are touched.
    Build();
    // Settings and log outlast a scene change. Without clearing them, the keys saved by the
    // campaign case would still be there for the two cases after it, which expect nothing saved.
    eng::Settings::DeleteKey("aim");
    eng::Settings::DeleteKey("LoadLevel");
    log.clear();
    game->game_mod = c.mode;
    player->find_enemy = true;
    win_fight_loss* w = LossWindow();
    Losses(1, 1, 1, 1);
    win->ActivateWindow(EnumWindow::fight_loss);
    Press(w->button_exit.get());
    w->Update();
    // The fallback of 99 is neither 0, the campaign map, nor -1, the main menu, so a key that was
    // never written fails the check.
    EXPECT_EQ(eng::Settings::GetInt("LoadLevel", 99), c.level);
    EXPECT_EQ(eng::SceneManager::activeSceneName(), "Loading");
    EXPECT_EQ(eng::Settings::HasKey("aim"), c.saved) << "the camera and aim choices";
    // Without a content database the driver says it saved nothing.
    EXPECT_EQ(LogHas("SaveUnits without a hand-over record"), c.saved);
  }
}

TEST_F(FightLossWindowTest, WithoutAHandOverRecordNothingIsWritten) {
  // Only the driver's link is cut; the record object itself stays, so the case can look at whether
  // it was touched.
  fight->script_fight_info = nullptr;
  win_fight_loss* w = LossWindow();
  Losses(2, 0, 4, 0);
  // With 2 own and 4 enemy dead the spirit would come to 2 * (4 - 3) = 2, so a 7 that survives
  // means nothing was written. The labels are still filled, since they need only the losses.
  record->info->spirit = 7;
  win->ActivateWindow(EnumWindow::fight_loss);
  EXPECT_EQ(record->info->spirit, 7);
  EXPECT_NE(w->lab_loss_1->text.find("enemy loss ("), std::string::npos);
}

TEST_F(FightLossWindowTest, AWindowWithoutABattleDriverShowsNothingAndStands) {
  // Cuts both ways to the driver: the manager's link, and the object's name, so that a search for
  // "Fight" finds nothing either.
  game->scrip_fight = nullptr;
  fight->gameObject()->name = "NotTheDriver";
  win_fight_loss* w = LossWindow();
  win->ActivateWindow(EnumWindow::fight_loss);
  EXPECT_EQ(w->lab_winer->text, "LOSE");
  EXPECT_TRUE(LogHas("no battle driver"));
  Press(w->button_exit.get());
  w->Update();
  // Leaving still works without a driver, and the game mode, still a campaign battle, sends the
  // player to the map.
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", 99), 0);
}

// The manager's own army lists start empty here, so the window takes the driver's. The comparisons
// are between shared pointers: the lists must show the very armies of the battle, not copies.
TEST_F(FightLossWindowTest, TheSoldiersWindowListsTheFieldArmies) {
  fight->FU_0 = {Army(1, 0, 5, 0)};
  fight->FU_1 = {Army(2, 0, 7, 1), Army(2, 1, 2, 2)};
  win_fight_solders* w = SoldiersWindow();
  win->ActivateWindow(EnumWindow::fight_soldiers);
  w->Update();
  EXPECT_EQ(w->script_fight.get(), fight);
  EXPECT_EQ(*w->list_info_0->global_unit, fight->FU_0);
  EXPECT_EQ(*w->list_info_1->global_unit, fight->FU_1);
  EXPECT_EQ(win->global_unit_1, fight->FU_1);
  EXPECT_EQ(w->button_fight->text, "Next fight");
  EXPECT_EQ(w->button_exit->text, "Exit");

  // Lists the manager already holds are the ones shown.
  win->global_unit_0 = {Army(3, 0, 1, 5)};
  // One side is filled and the other emptied on purpose. The empty list must stay empty, which
  // shows that the driver's armies are not used to fill a single missing side.
  win->global_unit_1.clear();
  win->ActivateWindow(EnumWindow::none);
  win->ActivateWindow(EnumWindow::fight_soldiers);
  EXPECT_EQ(*w->list_info_0->global_unit, win->global_unit_0);
  EXPECT_TRUE(w->list_info_1->global_unit->empty());
}

TEST_F(FightLossWindowTest, TheSoldiersWindowStartsTheNextFightOrSavesAndLeaves) {
  win_fight_solders* w = SoldiersWindow();
  fight->restart = true;
  // A deployment entry left over from the finished battle; starting the next fight must clear it,
  // or the check below finds it.
  fight->FU_all[0]->FU.push_back(std::make_shared<ClassFU>());
  win->ActivateWindow(EnumWindow::fight_soldiers);
  Press(w->button_fight.get());
  w->Update();
  EXPECT_EQ(win->current_window, EnumWindow::none);
  EXPECT_TRUE(game->restart) << "the battle manager restarts the battle";
  // The request moves on: the driver's own flag is lowered while the manager's is raised.
  EXPECT_FALSE(fight->restart);
  EXPECT_TRUE(fight->FU_all[0]->FU.empty());

  player->find_enemy = true;
  win->ActivateWindow(EnumWindow::fight_soldiers);
  Press(w->button_exit.get());
  w->Update();
  EXPECT_EQ(eng::Settings::GetInt("aim", 0), 1) << "the camera and aim choices are stored";
  EXPECT_TRUE(LogHas("SaveUnits without a hand-over record"));
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", 99), 0);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Loading");
}

// ---- a campaign battle on the forest field, from the last blow to the loading scene ----

class FightLossFieldTest : public test::EngineTest {
 protected:
  // The battlefield is unloaded before the base fixture takes the engine down.
  void TearDown() override {
    battle.Unload();
    EngineTest::TearDown();
  }
  test::FieldBattle battle;
};

TEST_F(FightLossFieldTest, ACampaignBattleEndsInTheLossWindowAndReturnsToTheMap) {
  eng::Random::InitState(7);
  // Stored before Load, so these battle settings are already in place when the scene is set up.
  eng::Settings::SetInt("fight_scale", 100);
  eng::Settings::SetInt("fight_dis", 2);
  game::RegisterGameScenes();
  sc_fight_info* record = nullptr;
  std::shared_ptr<ClassGlobalMapUnit> own, enemy;
  std::string error;
  ASSERT_TRUE(battle.Load(&error, [&](test::FieldBattle& b) {
    b.game->game_mod = EnumGameMod::Battle;
    // The stacks take their type from the field's own unit records, so that the soldiers can
    // really be made.
    const auto a = b.UnitFor(1, test::FieldBattle::Role::melee);
    const auto e = b.UnitFor(2, test::FieldBattle::Role::melee);
    own = Army(1, a->type, 8, 0);
    own->player = true;
    enemy = Army(2, e->type, 4, 1);
    enemy->index_clan = 1;  // its place in the slot; the player's army is at 0_0_0
    // Its surgeons are past the death roll: each fallen man lives wounded, whatever the draws.
    enemy->surgery = 200;
    save_slot::OldSetInt(0, "uc0_0_0", 1);
    save_slot::OldSetInt(0, "uc1_0_0", 1);
    record = eng::Runtime::Get().CreateObject("FightInfo")->AddComponent<sc_fight_info>();
    // Side 0 is the player's 8 men and side 1 the enemy's 4, with one team entry for each. The
    // test keeps its own shared pointers to both armies, so whatever the battle writes into them
    // can be read here.
    record->FU_0 = {own};
    record->FU_1 = {enemy};
    record->global_map_player = own;
    record->team_set = {std::make_shared<ClassFightTeam>(), std::make_shared<ClassFightTeam>()};
    record->info->player_count = 8;
    b.fight->catapults_0 = b.fight->catapults_1 = 0;
  })) << error;
  sc_fight* fight = battle.fight;
  sc_game* game = battle.game;
  windows* win = game->script_windows.get();
  ASSERT_NE(win, nullptr);
  // The setup never linked the record to the driver, so this shows that the driver found it by
  // itself.
  ASSERT_EQ(fight->script_fight_info.get(), record);
  // The scene's own entry: the window is made from its template when it first opens.
  const ClassWindow& entry = *win->window.at(static_cast<size_t>(EnumWindow::fight_loss));
  ASSERT_TRUE(entry.window_res && entry.window_res->Has());
  ASSERT_TRUE(entry.pause);
  ASSERT_EQ(entry.time, 0);

  // Waits until the driver's queue of men to deploy is empty, for 400 steps or 8 s at most. A loop
  // that runs out is caught by the check after it.
  for (int i = 0; i < 400 && !fight->FU.empty(); ++i) eng::Runtime::Get().Step(0.02);
  eng::Runtime::Get().Step(0.02);
  ASSERT_TRUE(fight->FU.empty()) << "both armies deployed";
  // Another 5.2 s of battle before the enemy is struck down.
  for (int i = 0; i < 260; ++i) eng::Runtime::Get().Step(0.02);
  // The enemy falls to the last man, reinforcements too.
  int kills = 0;
  // Repeated every step because men may still arrive after a round of kills. The death flag keeps
  // a fallen man from being struck and counted twice, and the loop ends as soon as the driver
  // reports the battle over.
  for (int i = 0; i < 200 && !fight->restart; ++i) {
    for (const auto& r : game->team[1]->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) {
        m->Damage(100000, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none);
        ++kills;
      }
    eng::Runtime::Get().Step(0.02);
  }
  ASSERT_TRUE(fight->restart) << "the battle ended";
  ASSERT_TRUE(fight->winner);
  EXPECT_GE(kills, 4);
  EXPECT_EQ(win->current_window, EnumWindow::none) << "the end window waits 10 s";
  // 520 steps of 0.02 s are 10.4 s, just past the 10 s wait.
  for (int i = 0; i < 520; ++i) eng::Runtime::Get().Step(0.02);
  ASSERT_EQ(win->current_window, EnumWindow::fight_loss);
  EXPECT_TRUE(game->pause) << "the entry's flags reach the battle manager";
  ASSERT_TRUE(entry.window);
  eng::Object* wo = entry.window->gameObject();
  EXPECT_TRUE(wo->activeInHierarchy());
  auto* w = wo->GetComponent<win_fight_loss>();
  ASSERT_TRUE(w && w->lab_loss_1 && w->button_fight && w->button_exit);
  // The entry asks for a pause with a time of 0, so the clock stands still while the window is
  // open.
  EXPECT_EQ(eng::Time::timeScale(), 0);

  const ClassAutoFightUnit& loss = *fight->unit_loss;
  // The own losses depend on how the fighting went, so the expected figures are worked out from
  // the driver's record. With one own man lost, 1.5 is cut to 1 and spirit is 2 * (4 - 1) = 6;
  // stamina is 4 * 5 = 20.
  const int l0 = static_cast<int>(loss.unit_0.size() + loss.wounded_unit_0.size());
  const int l1 = static_cast<int>(loss.unit_1.size() + loss.wounded_unit_1.size());
  EXPECT_EQ(l1, 4) << "every enemy dead or wounded";
  ASSERT_FALSE(w->color_loss.empty());
  EXPECT_NE(w->lab_loss_1->text.find(Functions::GetColorText(std::to_string(loss.unit_1.size()), w->color_loss[0])),
            std::string::npos)
      << w->lab_loss_1->text;
  EXPECT_FALSE(w->button_fight->gameObject()->activeSelf()) << "a total victory: no way back into the battle";
  EXPECT_EQ(record->info->spirit, 2 * (l1 - static_cast<int>(1.5f * static_cast<float>(l0))));
  EXPECT_EQ(record->info->stamina, l1 * 5);

  ASSERT_NE(game->script_player, nullptr);
  game->script_player->find_enemy = true;
  w->button_exit->down_pressed = true;
  // This step handles the press and replaces the scene. From here on `fight`, `game`, `win`,
  // `entry` and `w` must not be used; `own` and `enemy` stay valid because the test shares their
  // ownership.
  eng::Runtime::Get().Step(0.02);
  // The armies went into the slot's files, and the loading scene leads to the map.
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 0);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Loading");
  EXPECT_EQ(enemy->start_loss, own->index) << "the wiped-out army is marked beaten";
  // No campaign files on this field: the slot's older stored form takes the armies.
  EXPECT_EQ(save_slot::OldInt(0, "usl1_0_0", -1), own->index);
  // The fallback of -1 tells a stored 0 from a key that was never written. The two keys differ by
  // what they count: this one holds the men fit to fight, the next one the whole stack with its
  // wounded.
  EXPECT_EQ(save_slot::OldInt(0, "sal1_0_0_0", -1), 0) << "no enemy fit to fight";
  EXPECT_EQ(save_slot::OldInt(0, "sl1_0_0_0", -1), enemy->unit[0]->count) << "the wounded stay in the army";
  EXPECT_EQ(save_slot::OldInt(0, "sal0_0_0_0", -1), own->unit[0]->count_alive);
  EXPECT_EQ(eng::Settings::GetInt("aim", 0), 1) << "the camera and aim choices";
}

}  // namespace
