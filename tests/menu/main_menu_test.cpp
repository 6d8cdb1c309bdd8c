// The main menu controller: the stored settings its start writes and reads, the window
// stack, the message line, the developer keys, the automatic mode and the bans.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/functions.h"
#include "data/records/battle.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/platform/device.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/online/gui_servers_list.h"
#include "menu/online/sc_menu_create_game.h"
#include "menu/sc_main_menu.h"
#include "menu/sc_menu_window.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

using eng::Settings::GetInt;
using eng::Settings::GetString;
using eng::Settings::HasKey;

// Base of the menu tests. A test prepares its stored settings and profile first and then calls
// StartMenu, since the controller reads both in its first frame. Table tests call TearDown and
// SetUp themselves between cases, so the two must work as a pair several times within one test.
class MainMenuTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
  }
  void TearDown() override {
    // The controller's start sets this static from the stored volume, 0.5 with the default of 50.
    // It outlives the test's objects, so without this line the next test would begin at that
    // volume.
    eng::AudioListener::volume = 1;
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // The profile and the language store of every scene, then `before` on the stored settings
  // and the profile, then the controller (its start runs in the first frame).
  sc_main_menu* StartMenu(const std::function<void(sc_info_simple&)>& before = nullptr, bool start = true) {
    // This comes first: the two Find calls below look up by name the objects it creates.
    game::AddSceneSingletons();
    info = eng::Object::Find("InfoSimple")->GetComponent<sc_info_simple>();
    language = eng::Object::Find("Language")->GetComponent<sc_language>();
    // Runs before the menu object exists, so what it stores or writes to the profile is already
    // there when the controller starts.
    if (before) before(*info);
    eng::Object* o = Make("Menu");
    // The object stays inactive while the controller's fields are filled in and is switched on at
    // the end, when the language, the profile, the ban number and the label are all in place.
    o->SetActive(false);
    menu = o->AddComponent<sc_main_menu>();
    menu->language = language;
    menu->script_info_simple = info;
    menu->ub_version = 1;  // the scene's
    eng::Object* label = Make("LogLabel", &o->transform());
    menu->log_label = label->AddComponent<gui_label>();
    menu->log_label->SetEnabled(false);
    o->SetActive(true);
    // With start false the controller is built but has had no frame yet, so the caller can still
    // change a field its start reads. The amnesty test sets ub_version in that gap and then runs
    // the frame itself.
    if (start) Frames(1);
    return menu;
  }

 public:
  using EngineTest::LogHas;
  // The profile as its file holds it.
  std::string ProfileFile() const {
    // Reads the disk and not info, so a test can tell a profile that was saved from one changed
    // only in memory.
    return sc_info_simple::Decode(eng::File::ReadText(eng::DataDir() / sc_info_simple::kProfileFile).value_or(""));
  }
  // One frame sees the key go down and a second sees it released, so pressing the same key twice
  // in a row counts as two presses.
  void Press(eng::KeyCode k) {
    eng::InputFeed::KeyDown(k);
    Frames(1);
    eng::InputFeed::KeyUp(k);
    Frames(1);
  }

  // Filled by StartMenu and not owned here. The pointers go stale at TearDown and when a scene
  // load removes the menu, so a test that goes on after either must call StartMenu again. They are
  // public because the checks of StoreCase get a plain MainMenuTest&, through which a derived test
  // may not reach protected members.
  sc_info_simple* info = nullptr;
  sc_language* language = nullptr;
  sc_main_menu* menu = nullptr;
};

// ---- stored settings ----

struct StoreCase {
  const char* name;
  std::function<void()> store;                       // the settings before the start
  std::function<void(MainMenuTest&)> check;          // after it
};

// Paired by position with kIntDefaults: index 4 is sensitivity with 50, index 14 is fight_scale
// with 50. A key added or moved here needs the same change there. The test that runs the whole
// program walks the same pairs.
const char* const kIntKeys[] = {"storm_blizzard", "deaths_count", "postprocessing", "shadows", "sensitivity",
                                "volume", "music_volume", "team_points", "horses", "k_list_m", "wn_food",
                                "wn_stamina", "wn_an_food", "wn_ships", "fight_scale", "tactic",
                                "catapults_active", "rams_active", "towers_active", "fire_stone_active", "aim"};
const int kIntDefaults[] = {30, 30, 0, 1, 50, 50, 50, 1, 1, 1, 1, 1, 1, 1, 50, 1, 1, 1, 1, 1, 1};

TEST_F(MainMenuTest, TheStartWritesEveryMissingDefaultAndReadsTheStoreAsItIs) {
  // Each case starts from a fresh fixture, stores its settings, starts the controller and then
  // checks both what is in the store and what the controller took from it. The two can differ: a
  // bad stored value stays stored while a fallback is used.
  const StoreCase cases[] = {
      {"an empty store gets every default",
       [] {},
       [](MainMenuTest& t) {
         EXPECT_EQ(GetInt("default"), 1);
         EXPECT_EQ(GetInt("graphics"), 14);
         EXPECT_EQ(GetInt("fight_opt"), 3);
         // Catches a key added without its default, which would make the loop below read past the
         // shorter list. It can't catch two defaults that were swapped.
         static_assert(std::size(kIntKeys) == 21 && std::size(kIntDefaults) == 21);
         for (size_t i = 0; i < std::size(kIntKeys); ++i) {
           // Presence is checked apart from the value because postprocessing has the default 0, so
           // a number alone would not prove that the key was written.
           ASSERT_TRUE(HasKey(kIntKeys[i])) << kIntKeys[i];
           EXPECT_EQ(GetInt(kIntKeys[i]), kIntDefaults[i]) << kIntKeys[i];
         }
         for (int n = 0; n < 10; ++n) {
           // The ten save slots share their key names and differ in a leading digit, as in
           // 0player_name to 9player_name. A slot that was never saved gets a player, a clan and a
           // difficulty but no save_name.
           const std::string slot = std::to_string(n);
           EXPECT_EQ(GetString(slot + "player_name"), "Player");
           EXPECT_EQ(GetString(slot + "clan_name"), "Player State");
           EXPECT_EQ(GetInt(slot + "difficulty"), 2);
           EXPECT_FALSE(HasKey(slot + "save_name"));
         }
         EXPECT_FLOAT_EQ(eng::Settings::GetFloat("min_ver"), 1.0f);
         EXPECT_EQ(GetInt("wn_1"), 1);
         // The key is "ub" followed by the controller's ub_version, which StartMenu sets to 1. It
         // records that this amnesty has run, even when there was no ban to clear.
         EXPECT_EQ(GetInt("ub1"), 1);
         EXPECT_TRUE(t.LogHas("FirstStart"));
         // The stored graphics number is an index into the quality table, so the default 14 must
         // select entry 14 itself and not a copy of it.
         EXPECT_EQ(sc_info_simple::current_quality, t.info->quality.at(14));
         EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.5f);
         // Nobody was banned: the profile was not saved again.
         EXPECT_EQ(t.ProfileFile().find("Renamed"), std::string::npos);
       }},
      {"only volume 80 keeps 80",
       [] { eng::Settings::SetInt("volume", 80); },
       [](MainMenuTest&) {
         EXPECT_EQ(GetInt("volume"), 80);
         EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.8f);
         EXPECT_EQ(GetInt("music_volume"), 50);
         EXPECT_EQ(GetInt("graphics"), 14);
       }},
      {"a saved slot without a name gets its player's, an unsaved one none",
       [] {
         eng::Settings::SetInt("4save", 1);
         eng::Settings::SetString("4player_name", "Anna");
         eng::Settings::SetInt("5save", 0);
       },
       [](MainMenuTest&) {
         EXPECT_EQ(GetString("4save_name"), "Anna");
         EXPECT_FALSE(HasKey("5save_name"));
         EXPECT_EQ(GetString("4player_name"), "Anna");
       }},
      {"water quality 1 stays",
       [] { eng::Settings::SetInt("water_quality", 1); },
       [](MainMenuTest&) { EXPECT_EQ(GetInt("water_quality"), 1); }},
      {"water quality 5 becomes the level's",
       [] {
         eng::Settings::SetInt("water_quality", 5);
         eng::Settings::SetInt("graphics", 3);
       },
       [](MainMenuTest& t) {
         EXPECT_EQ(GetInt("graphics"), 3);
         // The stored 5 gives way to the value of quality entry 3, the level stored beside it,
         // while the 1 of the case before is kept.
         EXPECT_EQ(GetInt("water_quality"), t.info->quality.at(3)->water_quality);
       }},
      {"a stored level past the table reads the first with a log line and stays stored",
       [] {
         eng::Settings::SetInt("graphics", 99);
         eng::Settings::SetInt("water_quality", 4);
       },
       [](MainMenuTest& t) {
         EXPECT_EQ(GetInt("graphics"), 99);
         EXPECT_TRUE(t.LogHas("\"graphics\" 99"));
         // The fallback is used for reading and is not written back: graphics stays 99 in the
         // store, while the water quality comes from entry 0. The stored 4 is replaced just as the
         // 5 was above.
         EXPECT_EQ(GetInt("water_quality"), t.info->quality.at(0)->water_quality);
       }},
      {"a stored battle level past the table reads the first",
       [] { eng::Settings::SetInt("fight_opt", 9); },
       [](MainMenuTest& t) {
         // The battle level is looked up by this call, so the test makes it itself before it
         // checks the fallback entry and the log line.
         t.info->SetFightOpt();
         EXPECT_EQ(GetInt("fight_opt"), 9);
         EXPECT_EQ(t.info->current_fight_opt, t.info->fight_opt.at(0));
         EXPECT_TRUE(t.LogHas("fight_opt"));
       }},
      {"no match keys keep the controller's defaults",
       [] {},
       [](MainMenuTest& t) {
         EXPECT_EQ(t.menu->bots, 8);
         EXPECT_EQ(t.menu->max_bots, 100);
         EXPECT_EQ(t.menu->max_players, 32);
         EXPECT_EQ(t.menu->max_horses, 2);
         EXPECT_EQ(t.menu->max_catapults, 2);
         EXPECT_TRUE(t.menu->bows);
         EXPECT_FALSE(t.menu->auto_create_game);
         const std::string prefix = "Game Name ";
         // rfind with position 0 can match only at the very start, so this asks whether the name
         // begins with the prefix. Otherwise the substr below would cut at the wrong place.
         ASSERT_EQ(t.menu->room_name.rfind(prefix, 0), 0u) << t.menu->room_name;
         const std::string number = t.menu->room_name.substr(prefix.size());
         ASSERT_FALSE(number.empty());
         // The number is plain, without padding: "0" and "42" pass, "0042" does not.
         EXPECT_TRUE(number == "0" || number[0] != '0') << "no leading zeros: " << number;
         const int n = std::stoi(number);
         EXPECT_GE(n, 0);
         EXPECT_LE(n, 9999);
       }},
      {"stored match keys are read",
       [] {
         eng::Settings::SetInt("bots", 3);
         eng::Settings::SetInt("max_players", 10);
         // bows is stored as the text True or False, unlike auto_create_game below, which is a
         // number. Other text leaves the field as it was and logs a line, as the next case shows.
         eng::Settings::SetString("bows", "False");
         eng::Settings::SetInt("auto_create_game", 1);
       },
       [](MainMenuTest& t) {
         EXPECT_EQ(t.menu->bots, 3);
         EXPECT_EQ(t.menu->max_players, 10);
         EXPECT_FALSE(t.menu->bows);
         EXPECT_TRUE(t.menu->auto_create_game);
       }},
      {"bows other than True or False keep the field",
       [] { eng::Settings::SetString("bows", "yes"); },
       [](MainMenuTest& t) {
         EXPECT_TRUE(t.menu->bows);
         EXPECT_TRUE(t.LogHas("\"bows\""));
       }},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once, so each case first takes that fixture down
    // and builds a new one. The SetUp of the last case is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    c.store();
    // The new name is put in memory only and works as a marker: it reaches the profile's file only
    // if the controller saves the profile during its start.
    StartMenu([](sc_info_simple& p) { p.prifile_info->name = "Renamed"; });
    c.check(*this);
  }
}

TEST_F(MainMenuTest, ARestartReadsTheStoredSettingsBack) {
  StartMenu();
  menu->bots = 5;
  menu->bows = false;
  // Three clans give the three keys team_0 to team_2. That team_3 stays missing shows that the
  // keys follow the length of the list.
  menu->current_clans = {4, 7, 2};
  menu->multiplayer = true;
  menu->SaveMainOptions();
  EXPECT_EQ(GetInt("team_0"), 4);
  EXPECT_EQ(GetInt("team_1"), 7);
  EXPECT_EQ(GetInt("team_2"), 2);
  EXPECT_FALSE(HasKey("team_3"));
  EXPECT_EQ(GetString("bows"), "False");
  EXPECT_EQ(GetInt("multiplayer"), 1);
  // Writing the settings out and reloading them does the work of a restart here: the values
  // checked afterwards have been through the file and are not just those left in memory.
  ASSERT_TRUE(eng::Settings::Save());
  eng::Settings::Reload();
  EXPECT_EQ(GetInt("graphics"), 14);
  EXPECT_EQ(GetInt("bots"), 5);
  EXPECT_EQ(GetString("0player_name"), "Player");
}

// ---- the window stack ----

TEST_F(MainMenuTest, BackWalksTheHistoryAndTheMenuIsNeverRecorded) {
  StartMenu();
  // No window objects at all: hiding the shown one finds an empty slot.
  const struct {
    std::vector<int> open;  // -1 back
    int shown;
    // The history ends with the window now shown, unless that is the menu. For {9, 8, -1}: opening
    // 9 gives {9}, opening 8 gives {9, 8}, and going back drops the 8 and shows 9. In {0, 9, 0, 8}
    // the return to the menu adds nothing and removes nothing, which leaves {9, 8}. Going back
    // with an empty history stays on the menu.
    std::vector<int> history;
  } sequences[] = {
      {{9, 8, -1, -1}, 0, {}},
      {{13, -1}, 0, {}},
      {{9, 8, -1}, 9, {9}},
      {{0, 9, 0, 8}, 8, {9, 8}},
      {{-1, -1}, 0, {}},
  };
  for (const auto& s : sequences) {
    // The sequences share one controller, so the history and the shown window are put back by
    // hand. Otherwise a sequence would start with the entries of the one before.
    menu->windows_history.clear();
    menu->window_num = EnumMenuWindow::menu;
    for (int id : s.open) menu->ActivateWindow(static_cast<EnumMenuWindow>(id), 0, true);
    EXPECT_EQ(static_cast<int>(menu->window_num), s.shown) << ::testing::PrintToString(s.open);
    EXPECT_EQ(menu->windows_history, s.history) << ::testing::PrintToString(s.open);
  }
  // Ids of no window are refused and change nothing.
  for (int id : {16, 19, 22, -2}) {
    menu->ActivateWindow(static_cast<EnumMenuWindow>(id), 0, true);
    EXPECT_EQ(menu->window_num, EnumMenuWindow::menu) << id;
    EXPECT_TRUE(LogHas("no menu window " + std::to_string(id))) << id;
  }
}

TEST_F(MainMenuTest, AWindowIsMadeFromItsTemplateOnceAndShownAlone) {
  StartMenu();
  // The canvas has to hang below the menu, because the question window made inside it looks
  // upwards for its controller.
  eng::Object* canvas = Make("Canvas", menu->transform());
  menu->canvas = &canvas->transform();
  // The list is indexed by window number, so it gets its full length although just three entries
  // are filled. The others stay null.
  menu->window_res.resize(kMenuWindowCount);
  for (int id : {1, 7, 11}) {
    menu->window_res[static_cast<size_t>(id)] = std::make_shared<ResourcesTransform>();
    menu->window_res[static_cast<size_t>(id)]->path = id == 1 ? "menu/windows/question_new"
                                                      : id == 7 ? "menu/windows/question_exit"
                                                                : "menu/windows/online_ofline";
  }
  menu->ActivateWindow(EnumMenuWindow::new_game, 0, true);
  eng::Object* question = menu->window.at(1).get();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->activeInHierarchy());
  EXPECT_EQ(question->transform().parent(), &canvas->transform());
  menu->ActivateWindow(EnumMenuWindow::exit, 0, true);
  // The window left behind is deactivated and not destroyed, so the pointer taken above may still
  // be used here.
  EXPECT_FALSE(question->activeInHierarchy());
  menu->Back();
  // Going back must bring out the same object. A second instance would lose the state of the first
  // and leave question pointing at a window that is no longer the one shown.
  EXPECT_EQ(menu->window.at(1).get(), question) << "made once";
  EXPECT_TRUE(question->activeInHierarchy());
  Frames(2);
  // The template's question finds the controller above it and shows the table's row.
  auto* q = question->GetComponent<sc_menu_question>();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->script_menu.get(), menu);
  EXPECT_EQ(q->label->text, language->GetText(language->menu_question, 0));
}

// ---- the message line ----

TEST_F(MainMenuTest, ASecondMessageWithinFiveSecondsShowsAFullFiveSeconds) {
  StartMenu();
  gui_label* label = menu->log_label.get();
  menu->Log("first", false);
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->color_rgba, menu->color_log_green);
  EXPECT_EQ(label->gui_style->normal.textColor, menu->color_log_text_green);
  Frames(30, 0.1);  // 3 s
  menu->Log("second", true);
  EXPECT_EQ(label->text, "second");
  EXPECT_EQ(label->color_rgba, menu->color_log_red);
  EXPECT_EQ(label->gui_style->normal.textColor, menu->color_log_text_red);
  // This is 7.8 s after the first message, whose own five seconds ended at 5 s. The label is still
  // on only because the second message restarted the count. The four frames below bring it to 5.2
  // s after the second, and the line goes out.
  Frames(48, 0.1);  // 4.8 s after the second
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(menu->log, "second");
  Frames(4, 0.1);
  EXPECT_FALSE(label->enabled());
  EXPECT_FALSE(menu->log_enabled);
  // Running out clears the text as well as hiding the label, so the old message can't come back
  // when the label is next enabled.
  EXPECT_EQ(menu->log, "");
}

TEST_F(MainMenuTest, AMessageALostBattleLeftShowsOnceInRed) {
  StartMenu([](sc_info_simple&) { eng::Settings::SetString("menu_log", "Connection lost"); });
  EXPECT_EQ(menu->log_label->text, "Connection lost");
  EXPECT_EQ(menu->log_label->color_rgba, menu->color_log_red);
  // The start deletes the key once it has shown the message. If it stayed, the same message would
  // appear again at the next start.
  EXPECT_FALSE(HasKey("menu_log"));
  // Row numbers of menu_window, in the information colours.
  menu->Log(15);
  EXPECT_EQ(menu->log, "Check your Internet connection");
  EXPECT_EQ(menu->log_label->color_rgba, menu->color_log_green);
}

// ---- developer keys and the automatic mode ----

TEST_F(MainMenuTest, DeveloperKeysActOnlyBehindTheStoredSwitch) {
  StartMenu();
  // The M key steps through as many modes as this list holds. Fixing the length at seven makes the
  // expected sequence below independent of the content.
  info->game_mod.resize(7);
  menu->quillmark = 10;
  Press(eng::KeyCode::V);
  Press(eng::KeyCode::M);
  Press(eng::KeyCode::A);
  EXPECT_EQ(menu->quillmark, 10);
  EXPECT_FALSE(HasKey("auto_create_mod"));
  EXPECT_FALSE(menu->auto_create_game);

  // Stored after the controller has started and obeyed by the next key press, so the switch takes
  // effect without a restart.
  eng::Settings::SetInt(sc_main_menu::kDeveloperKeys, 1);
  Press(eng::KeyCode::V);
  // From 10 the step wraps round to 1, and the next press goes on to 2. The 10 was also what the
  // presses before the switch had to leave alone.
  EXPECT_EQ(menu->quillmark, 1);
  Press(eng::KeyCode::V);
  EXPECT_EQ(menu->quillmark, 2);
  menu->quillmark = 0;
  Press(eng::KeyCode::V);
  EXPECT_EQ(menu->quillmark, 0) << "players have no administrator level to step";

  // Seven modes: 1, 2, ..., 5, then 0 (six, the count less one, is never kept).
  std::vector<int> seen;
  // The seventh press shows that the cycle closes: after 5 comes 0, and from there 1 again.
  for (int i = 0; i < 7; ++i) {
    Press(eng::KeyCode::M);
    seen.push_back(GetInt("auto_create_mod"));
  }
  EXPECT_EQ(seen, std::vector<int>({1, 2, 3, 4, 5, 0, 1}));

  Press(eng::KeyCode::A);
  EXPECT_EQ(GetInt("auto_create_game"), 1);
  EXPECT_TRUE(menu->auto_create_game);
  Press(eng::KeyCode::A);
  EXPECT_EQ(GetInt("auto_create_game"), 0);
  EXPECT_FALSE(menu->auto_create_game);
}

TEST_F(MainMenuTest, TheAutomaticModeStepsEveryFiveSecondsAndFillsOnlyTheMapsTeamSlots) {
  StartMenu();
  menu->auto_create_game = true;
  // 51 frames of 0.1 s make 5.1 s, just past one five-second step. Each of these calls therefore
  // moves the automatic mode on by one window at most.
  Frames(51, 0.1);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::online_ofline);
  Frames(51, 0.1);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::online);
  Frames(51, 0.1);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::online) << "waits while not connected";

  // A map of two teams, an era allowing clans 4 and 6 in mode 1.
  auto map = std::make_shared<ClassGameMap>();
  map->teams = 2;
  info->map = {map};
  auto era = std::make_shared<ClassMenuMod>();
  // The clan lists are indexed by game mode. The era needs a filled entry at 1 because ac_mod
  // below offers just that mode, and entry 0 stays null.
  era->clan_mod.resize(2);
  era->clan_mod[1] = std::make_shared<ClassInt>();
  era->clan_mod[1]->value = {4, 6};
  info->mod = {era};
  info->current_mod = static_cast<EnumMod>(0);
  // With one map and one mode to choose from, the result is fixed however the choice is made. Only
  // the clans are left open, which is why the check below accepts 4 or 6.
  menu->ac_map = {0};
  menu->ac_mod = {1};
  menu->current_clans = {9, 9, 9};
  menu->AutoCreateSettings();
  EXPECT_EQ(info->current_map, 0);
  EXPECT_EQ(info->current_game_mod, static_cast<EnumGameMod>(1));
  for (int i : {0, 1}) EXPECT_TRUE(menu->current_clans[i] == 4 || menu->current_clans[i] == 6) << i;
  // The old 9 must not survive in a slot beyond the map's two teams. It is set to 0, the value
  // that means no clan when a room's slots are read.
  EXPECT_EQ(menu->current_clans[2], 0);
}

// ---- bans ----

struct BanCase {
  const char* name;
  // The number of the amnesty. With ub1 stored, number 1 does nothing more, while number 2 looks
  // for ub2, doesn't find it and clears the ban once again.
  int ub_version;
  std::function<void(ClassPrifileInfo&)> profile;
  std::function<void()> store;
  bool ban_after;
  int ban_min_after;
  // Whether the start wrote the profile to disk. In these cases it does so exactly when there was
  // something to clear and the amnesty had not run yet.
  bool saved;
};

TEST_F(MainMenuTest, TheAmnestyRunsOncePerNumberAndABanForGoodOnlyKeepsTheDeviceOffline) {
  const BanCase cases[] = {
      {"a timed ban is cleared by a new amnesty", 1, [](ClassPrifileInfo& p) { p.ban = true; p.ban_min = 30; },
       [] {}, false, 0, true},
      {"the same amnesty keeps a later ban", 1, [](ClassPrifileInfo& p) { p.ban = true; p.ban_min = 30; },
       [] { eng::Settings::SetInt("ub1", 1); }, true, 30, false},
      {"a raised amnesty clears it once", 2, [](ClassPrifileInfo& p) { p.ban = true; p.ban_min = 30; },
       [] { eng::Settings::SetInt("ub1", 1); }, false, 0, true},
      {"a ban count alone is cleared", 1, [](ClassPrifileInfo& p) { p.ban_count = 2; }, [] {}, false, 0, true},
  };
  for (const BanCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.store();
    StartMenu(
        [&](sc_info_simple& p) {
          c.profile(*p.prifile_info);
          p.prifile_info->name = "Renamed";
        },
        false);
    // StartMenu has set the number to 1 and was told not to run a frame, so the case's own number
    // is in place before the start reads it.
    menu->ub_version = c.ub_version;
    Frames(1);
    EXPECT_EQ(info->prifile_info->ban, c.ban_after);
    EXPECT_EQ(info->prifile_info->ban_min, c.ban_min_after);
    EXPECT_EQ(ProfileFile().find("Renamed") != std::string::npos, c.saved);
    EXPECT_EQ(GetInt("ub" + std::to_string(c.ub_version)), 1);
  }
}

TEST_F(MainMenuTest, ADeviceBannedForGoodKeepsTheMenuAndCampaignButNotOnlinePlay) {
  // A ban for good can come from the stored setting or from the profile. Each round sets just one
  // of them, so each must be enough by itself to block online play.
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored ban 1" : "ban_forever");
    TearDown();
    SetUp();
    if (stored) eng::Settings::SetInt("ban", 1);
    StartMenu([&](sc_info_simple& p) {
      p.prifile_info->ban_forever = !stored;
      // The timed ban is set beside the one for good to show that the amnesty tells them apart: it
      // clears this flag and leaves ban_forever.
      p.prifile_info->ban = true;
    });
    EXPECT_EQ(info->prifile_info->ban_forever, !stored) << "the amnesty leaves a ban for good";
    EXPECT_FALSE(info->prifile_info->ban);
    EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
    menu->ActivateWindow(EnumMenuWindow::online_ofline, 0, true);
    menu->ActivateWindow(EnumMenuWindow::online, 1, true);
    EXPECT_EQ(menu->window_num, EnumMenuWindow::online_ofline);
    EXPECT_FALSE(menu->multiplayer);
    EXPECT_EQ(menu->log_label->text, "You are banned");
    // Despite its name, Error returns true when the checks pass and false when one of them stops
    // the player.
    EXPECT_FALSE(menu->Error(true));
    // Campaign and custom battle windows still open, and the frame steps still run.
    menu->ActivateWindow(EnumMenuWindow::maps, 2, true);
    EXPECT_EQ(menu->window_num, EnumMenuWindow::maps);
    // Six seconds, longer than the five a message stays, so the message of the refusal must have
    // run out if the controller's frames still do their work.
    Frames(60, 0.1);
    EXPECT_FALSE(menu->log_enabled) << "the message line still runs out";
  }
}

// ---- launching ----

TEST_F(MainMenuTest, PlayGameLoadsTheMapsLoadLevelThroughTheLoadingScene) {
  StartMenu();
  info->current_map = 2;
  // Read before the call, because the load it starts takes the scene's objects away.
  const int level = info->map.at(2)->loading_index;
  menu->PlayGame();  // outside a frame the load is at once, and the menu is gone
  EXPECT_EQ(GetInt("LoadLevel"), level);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Loading");

  // The load above removed the menu, so the second half needs a new fixture and a new controller.
  // The fresh store also makes the missing LoadLevel key below mean something.
  TearDown();
  SetUp();
  StartMenu();
  info->current_map = 40;
  menu->PlayGame();
  Frames(1);
  EXPECT_FALSE(HasKey("LoadLevel"));
  EXPECT_TRUE(LogHas("no map 40"));
}

TEST_F(MainMenuTest, QuestionsResetTheCampaignKeysAsTheirKindSays) {
  // The older form's keys, and the flag of the slot the map will load (slot 3): -1 missing.
  const struct {
    int type;
    int save;
    int save_after;
    const char* name_after;
    // The flag of the slot before and after the answer. With -1 the key is not stored beforehand,
    // and it must exist with 0 afterwards.
    int slot_save, slot_save_after;
  } cases[] = {{0, 1, 0, "Player", 1, 0},  // a new game over a saved campaign: the slot is new again
               {1, 1, 1, "Anna", 1, 1},    // continuing a saved one keeps it
               {1, 0, 0, "Player", -1, 0}};  // continuing a slot never played starts it new
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TearDown();
    SetUp();
    eng::Settings::SetInt("save", c.save);
    // Selects slot 3, so the slot's flag is the key 3save. The plain save key is stored next to
    // it, and the answer has to keep the two in agreement.
    eng::Settings::SetInt("save_index", 3);
    if (c.slot_save >= 0) eng::Settings::SetInt("3save", c.slot_save);
    eng::Settings::SetString("player_name", "Anna");
    eng::Settings::SetInt("LoadLevel", 5);
    StartMenu();
    eng::Object* o = Make("Question", menu->transform());
    auto* q = o->AddComponent<sc_menu_question>();
    auto* yes = Make("Yes", &o->transform())->AddComponent<gui_button2>();
    // The order matters: the first button is the yes and the second the no.
    q->button = {yes, Make("No", &o->transform())->AddComponent<gui_button2>()};
    q->type = c.type;
    // Set directly in place of a mouse click. The question sees it in the next frame and acts on
    // it.
    yes->down_pressed = true;
    Frames(1);
    EXPECT_EQ(GetInt("save"), c.save_after);
    EXPECT_EQ(GetString("player_name"), c.name_after);
    // clan_name is never stored by this test. A new campaign writes the default, while a continued
    // one leaves the key alone and so reads back as empty.
    EXPECT_EQ(GetString("clan_name"), c.save_after == 0 ? "Player State" : "");
    EXPECT_EQ(GetInt("LoadLevel"), 0);
    EXPECT_EQ(GetInt("player_point"), 0);
    ASSERT_TRUE(eng::Settings::HasKey("3save"));
    EXPECT_EQ(GetInt("3save"), c.slot_save_after);
    EXPECT_EQ(eng::SceneManager::activeSceneName(), "Loading");
  }
}

// ---- the program ----

TEST_F(MainMenuTest, TheGameStartsOnTheMenuAndLeavesEveryDefaultStored) {
  // The program runs as a process of its own with a data directory of its own, so it finds an
  // empty store and can't touch the settings of this test.
  const std::filesystem::path data = dir_ / "run";
  std::filesystem::create_directories(data);
  const test::GameRun run = test::RunGame("", data, "--headless --frames 600");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("FirstStart"), std::string::npos) << run.output;
  // Looks for the word anywhere in the output, so a harmless log line that contains "error" in
  // small letters would fail the test too.
  EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
  // Points this process at the directory the program has just written. Without the reload the
  // checks would read the settings already held in memory.
  eng::SetDataDir(data);
  eng::Settings::Reload();
  EXPECT_EQ(GetInt("graphics"), 14);
  EXPECT_EQ(GetInt("fight_opt"), 3);
  for (size_t i = 0; i < std::size(kIntKeys); ++i) EXPECT_EQ(GetInt(kIntKeys[i]), kIntDefaults[i]) << kIntKeys[i];
  EXPECT_EQ(GetString("9clan_name"), "Player State");
  EXPECT_EQ(GetInt("ub1"), 1);
  EXPECT_EQ(GetInt("wn_1"), 1);
}

// ---- checks before online play ----

struct ErrorCase {
  const char* what;
  // May be empty for a case that needs no change, which is why the loop tests it before the call.
  std::function<void(sc_main_menu&, ClassPrifileInfo&)> setup;
  bool create;
  const char* text;  // null: passes
};

TEST_F(MainMenuTest, TheChecksBeforeOnlinePlayStopAtTheFirstThatFails) {
  using eng::Device::LocalTime;
  // Fixes the device's clock in May 2024, so the outcome of the ban checks doesn't depend on the
  // day the test is run.
  const auto clock = [](int day, int hour, int minute) {
    eng::Device::Headless::SetClock(LocalTime{2024, 5, day, hour, minute, 0});
  };
  const auto timed = [clock](int day, int hour, int minute) {
    // Captures by value because the returned function runs long after timed has returned and its
    // arguments are gone. The ban begins at the very minute the clock shows, so all of its 10
    // minutes are left and the message says 10.
    return [=](sc_main_menu&, ClassPrifileInfo& p) {
      p.ban_min = 10;
      p.ban_time = Functions::GetMinuts(day, hour, minute);
      clock(day, hour, minute);
    };
  };
  // The table fixes the rules as well as the texts. A name must hold something other than spaces.
  // A reserved name counts only as a whole and in the same letters. A listed room's name is a
  // clash when creating but not when joining. A blank game name stops both.
  const ErrorCase cases[] = {
      {"a ready player", nullptr, true, nullptr},
      {"three spaces", [](sc_main_menu&, ClassPrifileInfo& p) { p.name = "   "; }, true, "Enter your name"},
      {"one letter among spaces", [](sc_main_menu&, ClassPrifileInfo& p) { p.name = " a "; }, true, nullptr},
      {"a tab is content", [](sc_main_menu&, ClassPrifileInfo& p) { p.name = "\t"; }, true, nullptr},
      {"no game name to create", [](sc_main_menu& m, ClassPrifileInfo&) { m.room_name = ""; }, true,
       "Enter the name of the game"},
      {"no game name to join", [](sc_main_menu& m, ClassPrifileInfo&) { m.room_name = "  "; }, false,
       "Enter the name of the game"},
      {"a reserved name", [](sc_main_menu&, ClassPrifileInfo& p) { p.name = "Banneret"; }, true,
       "The name must be different"},
      {"a reserved name in other letters", [](sc_main_menu&, ClassPrifileInfo& p) { p.name = "banneret"; }, true,
       nullptr},
      {"a reserved name within a longer one", [](sc_main_menu&, ClassPrifileInfo& p) { p.name = "Banneret2"; },
       true, nullptr},
      {"a reserved name on an admin build",
       [](sc_main_menu& m, ClassPrifileInfo& p) {
         p.name = "Banneret";
         m.admin = true;
       },
       true, nullptr},
      {"a listed room of that name, creating", [](sc_main_menu& m, ClassPrifileInfo&) { m.room_name = "Hall"; },
       true, "The name of the game must be different"},
      {"a listed room of that name, joining", [](sc_main_menu& m, ClassPrifileInfo&) { m.room_name = "Hall"; },
       false, nullptr},
      {"banned, before a blank name",
       [](sc_main_menu&, ClassPrifileInfo& p) {
         // Two checks would fail here, and the message shows which comes first: the ban is
         // reported and not the blank name.
         p.ban = true;
         p.name = "";
       },
       false, "You are banned"},
      {"a timed ban running", timed(3, 14, 0), true, "You are banned for 10 minutes"},
      {"online and not connected",
       [](sc_main_menu& m, ClassPrifileInfo&) {
         m.multiplayer = true;
         // The loop has marked the service as connected before it calls the setup, so this takes
         // the connection away again.
         eng::NetworkMirror::Reset();
       },
       true, "Check your Internet connection"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    StartMenu();
    clock(3, 12, 0);
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::SetRoomList({eng::RoomInfo{"Hall", 1, 8, true, false, {}}});
    ClassPrifileInfo& p = *info->prifile_info;
    // Starts from an empty profile whatever the controller loaded. It is an assignment through the
    // reference, so the controller keeps working on the same object.
    p = ClassPrifileInfo{};
    p.name = "Ann";
    menu->room_name = "My game";
    // Cleared so that the empty text expected of a passing case proves that Error wrote nothing,
    // and isn't a message left over from the start.
    menu->log_label->text.clear();
    if (c.setup) c.setup(*menu, p);
    const bool passed = menu->Error(c.create);
    EXPECT_EQ(passed, c.text == nullptr);
    if (c.text) {
      EXPECT_EQ(menu->log_label->text, c.text);
      EXPECT_EQ(menu->log_label->color_rgba, menu->color_log_red);
    } else {
      EXPECT_EQ(menu->log_label->text, "");
    }
    eng::NetworkMirror::Reset();
  }
}

TEST_F(MainMenuTest, ATimedBanCountsInMinutesOfTheMonth) {
  struct Case {
    const char* what;
    eng::Device::LocalTime banned, now;
    bool blocks;
  } cases[] = {
      {"at its last minute", {2024, 5, 3, 14, 0, 0}, {2024, 5, 3, 14, 10, 0}, true},
      {"a minute after", {2024, 5, 3, 14, 0, 0}, {2024, 5, 3, 14, 11, 0}, false},
      {"over the month's end", {2024, 5, 31, 23, 55, 0}, {2024, 6, 1, 0, 2, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    StartMenu();
    ClassPrifileInfo& p = *info->prifile_info;
    p.ban_min = 10;
    p.ban_time = Functions::GetMinuts(c.banned.day, c.banned.hour, c.banned.minute);
    eng::Device::Headless::SetClock(c.now);
    // True means the ban still holds. The limit is inclusive: ten minutes from 14:00 still block
    // at 14:10 and no longer at 14:11. The call also changes the profile, setting ban_min and
    // ban_time to 0 once the ban is over.
    EXPECT_EQ(menu->CheckBanDate(), c.blocks);
    EXPECT_EQ(p.ban_min == 0 && p.ban_time == 0, !c.blocks) << "a ban that ran out is cleared";
  }
}

// ---- creating and joining rooms ----

class MenuRoomsTest : public MainMenuTest {
 protected:
  // A ready player in the lobby of a connected service, whose map 1 is a small scene.
  void Lobby() {
    StartMenu();
    eng::SceneManager::Register("RoomsTestMap", [] {});
    // The helpers here use map 1 and clans up to 7, so the lists must reach that far. A failed
    // ASSERT leaves only this helper, and the test that called it runs on.
    ASSERT_GT(info->map.size(), 2u);
    ASSERT_GT(info->clan.size(), 8u);
    info->map[1]->name_level = "RoomsTestMap";
    info->prifile_info->name = "Ann";
    menu->room_name = "My game";
    eng::NetworkMirror::SetConnected(true);
    eng::Network::SetNickName("Ann");  // as the connection was made
    menu->multiplayer = true;
  }
  // A room that Join accepts, 2 of 8 players, with all eleven properties. The text under "i"
  // starts with horses, catapults and bows, parted by bars, and a 0 under c0 to c2 is a slot
  // without a clan.
  static eng::RoomInfo Room(eng::NetworkProperties extra = {}) {
    eng::RoomInfo r{"Hall", 2, 8, true, false, {}};
    r.properties = {{"t", 0}, {"l", 1}, {"m", 0}, {"gm", 2}, {"a", 0}, {"v", 1.0f},
                    {"b", 6}, {"i", std::string("1|0|True|0|0|0")}, {"c0", 4}, {"c1", 0}, {"c2", 7}};
    // Replaces a property of the same key or adds a new one, so a test names just the value it
    // changes and the rest stays good.
    for (auto& [k, v] : extra) r.properties[k] = v;
    return r;
  }
};

TEST_F(MenuRoomsTest, AJoinFillsTheLoadingFactsFromTheRoomAndJoinsThreeSecondsLater) {
  Lobby();
  ASSERT_TRUE(menu->Join(Room({{"i", std::string("3|1|False|0|0|0")}})));
  const auto& facts = *menu->loading_info;
  EXPECT_EQ(facts.horses, 3);
  EXPECT_EQ(facts.catapults, 1);
  EXPECT_FALSE(facts.bows);
  // The room's slots hold 4, 0 and 7. The empty middle one is dropped, so positions in this list
  // are not slot numbers.
  EXPECT_EQ(facts.clan, (std::vector<int>{4, 7}));
  EXPECT_EQ(facts.players, 2);
  EXPECT_EQ(facts.players_max, 8);
  EXPECT_EQ(facts.bots, 6);
  EXPECT_EQ(facts.map, 1);
  EXPECT_EQ(facts.game_mod, 2);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::loading);
  EXPECT_EQ(menu->current_room, "Hall");
  EXPECT_EQ(menu->current_map, "RoomsTestMap");
  EXPECT_EQ(GetInt("close_server"), 0);
  // The join leaves with the map load; this service has no server, whose refusal closes
  // the loading window with its reason and loads no map.
  Frames(29, 0.1);
  // At 2.9 s nothing has happened yet. The two frames below pass the three seconds, and the join
  // is then tried and refused.
  EXPECT_EQ(menu->window_num, EnumMenuWindow::loading);
  Frames(2, 0.1);
  EXPECT_NE(menu->window_num, EnumMenuWindow::loading);
  EXPECT_EQ(menu->log_label->text, "Check your Internet connection");
  EXPECT_TRUE(menu->current_room.empty());
  // Four more seconds, so that a map load still waiting after the refusal would have had time to
  // show itself.
  Frames(40, 0.1);
  EXPECT_NE(eng::SceneManager::activeSceneName(), "RoomsTestMap");
}

TEST_F(MenuRoomsTest, ARoomWhoseValuesAreNotOfThisBuildIsRefused) {
  struct Case {
    const char* what;
    // Put over a good room, so the refusal can come only from this value. The cases cover numbers
    // past either end of a list, a very large count, text that doesn't parse and a value of
    // another type.
    eng::NetworkProperties values;
  } cases[] = {
      {"a map past the list", {{"l", 999}}},
      {"a negative game mode", {{"gm", -5}}},
      {"a clan past the list", {{"c0", 1000000}}},
      {"limits that do not parse", {{"i", std::string("x|y")}}},
      {"limits of a float", {{"i", 2.5f}}},
      {"bots past a hundred", {{"b", 2147483647}}},
      {"an era past the list", {{"m", 77}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Lobby();
    EXPECT_FALSE(menu->Join(Room(c.values)));
    EXPECT_EQ(menu->log_label->text, "Old version");
    EXPECT_EQ(menu->log_label->color_rgba, menu->color_log_red);
    EXPECT_NE(menu->window_num, EnumMenuWindow::loading);
    // A refusal must leave no trace: the loading window is not opened and no room is remembered,
    // so the player can pick another one straight away.
    EXPECT_TRUE(menu->current_room.empty());
  }
  // Missing keys read as nothing: a room of ten properties is still joined.
  TearDown();
  SetUp();
  Lobby();
  eng::RoomInfo old = Room();
  old.properties.erase("t");
  EXPECT_TRUE(menu->Join(old));
}

TEST_F(MenuRoomsTest, AFullRoomOrAFailedCheckIsNotJoined) {
  Lobby();
  eng::RoomInfo full = Room();
  full.player_count = 8;
  EXPECT_FALSE(menu->Join(full));
  EXPECT_EQ(menu->log_label->text, "The server is full");
  // Join runs the checks of Error too. The blank name is the menu's own room_name, not the name of
  // the room being joined, and it still stops the join.
  menu->room_name = "";
  EXPECT_FALSE(menu->Join(Room()));
  EXPECT_EQ(menu->log_label->text, "Enter the name of the game");
  EXPECT_TRUE(menu->current_room.empty());
}

TEST_F(MenuRoomsTest, OfflineStartGameLeavesTheServiceAndLaunchesTheMapThreeSecondsLater) {
  Lobby();
  menu->multiplayer = false;
  eng::NetworkMirror::Reset();  // leaving a real server is seen over the real one
  info->current_map = 1;
  menu->current_clans = {3, 0, 5};
  menu->max_players = 12;
  menu->StartGame();
  EXPECT_FALSE(eng::Network::IsConnected());
  const auto& facts = *menu->loading_info;
  // Offline there is no room to take the facts from: the player counts as the one present and the
  // limit is the menu's own max_players. The empty clan slot is dropped as it is for a joined
  // room.
  EXPECT_EQ(facts.players, 1);
  EXPECT_EQ(facts.players_max, 12);
  EXPECT_EQ(facts.clan, (std::vector<int>{3, 5}));
  EXPECT_EQ(menu->window_num, EnumMenuWindow::loading);
  Frames(29, 0.1);
  EXPECT_NE(eng::SceneManager::activeSceneName(), "RoomsTestMap");
  Frames(2, 0.1);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "RoomsTestMap");
}

TEST_F(MenuRoomsTest, RoomRowsTakeTheirColourActionAndNamesFromTheRoom) {
  struct ColourCase {
    // Counted from 0. Even rows are white and odd ones grey, but a maker's room is green, as row 1
    // shows by appearing with both colours.
    int index;
    bool maker;
    eng::Color color;
  } colours[] = {{0, false, eng::Color::white()}, {1, false, eng::Color::grey()}, {2, false, eng::Color::white()},
                 {1, true, eng::Color::green()}};
  for (const auto& c : colours) EXPECT_EQ(gui_servers_list::RowColor(c.index, c.maker), c.color) << c.index;
  using A = gui_servers_list::Action;
  struct ActionCase {
    // The two versions decide the action: a newer room asks for an update, an older one is marked
    // as an old version, and equal ones can be joined.
    float room, ours;
    A action;
  } actions[] = {{2, 1, A::update}, {1, 2, A::old_version}, {1, 1, A::join}};
  for (const auto& c : actions) EXPECT_EQ(gui_servers_list::ActionFor(c.room, c.ours), c.action) << c.room;

  Lobby();
  auto* list = Make("List")->AddComponent<gui_servers_list>();
  list->script_language = language;
  list->script_info_simple = info;
  const auto known = list->CellsOf(Room(), 0);
  EXPECT_EQ(known.index, "1)");
  EXPECT_NE(known.map, "unknown");
  EXPECT_NE(known.mod, "unknown");
  EXPECT_NE(known.game_mod, "unknown");
  EXPECT_EQ(known.players, "2/8");
  EXPECT_EQ(known.bots, "6");
  // A hostile room lists as unknown and draws nothing it does not hold.
  const auto hostile = list->CellsOf(Room({{"l", 999}, {"m", -3}, {"gm", -5}, {"b", 2147483647}}), 4);
  EXPECT_EQ(hostile.map, "unknown");
  EXPECT_EQ(hostile.mod, "unknown");
  EXPECT_EQ(hostile.game_mod, "unknown");
  EXPECT_EQ(hostile.index, "5)");
  // A version of the wrong type reads as 0. For a game of version 1 that room is then the older
  // one, so ActionFor gives old_version and it can't be joined.
  EXPECT_EQ(gui_servers_list::RoomVersion(Room({{"v", std::string("x")}})), 0);
}

TEST(CreateGameTest, TheBotsLimitFollowsTheModeAndTheLobbysCount) {
  struct Case {
    bool online;
    int listed;
    // Offline the lobby's count plays no part, so 1000 listed bots still allow 100. Online the
    // border lies between 300, which allows 50, and 301, which allows 10.
    int limit;
  } cases[] = {{false, 1000, 100}, {true, 300, 50}, {true, 301, 10}, {true, 0, 50}};
  for (const Case& c : cases)
    EXPECT_EQ(sc_menu_create_game::BotsMaximum(c.online, c.listed), c.limit) << c.online << " " << c.listed;
}

}  // namespace
