// The loading scene as the game passes through it: the real "Loading" scene file, the stored
// "LoadLevel" a leaving scene wrote, and the scene that comes next. The battle scenes the
// table names are stand-ins here (each a marker object), so a case costs a few frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_internal.h"
#include "engine/core/scene.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/screen.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_info.h"
#include "interface/widgets/gui_label.h"
#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "language/sc_language.h"
#include "menu/loading_component.h"
#include "menu/sc_main_menu.h"
#include "menu/sc_menu_loading.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"
#include "support/menu_window_fixture.h"

namespace BANNERET_UNIT {

class LoadingTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();  // the real "Loading"
    for (const char* name : {"MenuNew", "GlobalMap_2", "Fight_forest", "FightCastleNew", "FightVillageNew",
                             "FightBigTownTower", "Fight_sea", "Fight_port", "TownInteriorNew", "NewArena", "Custom"})
      eng::SceneManager::Register(name, [name] { eng::Runtime::Get().CreateObject(std::string("scene ") + name); });
    listener_ = eng::SceneManager::AddLoadedListener([this](const std::string& s) {
      loaded.push_back(s);
      loaded_at.push_back(eng::Time::time());
    });
  }
  void TearDown() override {
    eng::SceneManager::RemoveLoadedListener(listener_);
    eng::Resources::Clear();
    game::RegisterGameScenes();  // the real scenes again for the tests after
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // Leaves for "Loading" as the leaving scenes do, and runs frames until another scene is
  // active or a second of frames has passed.
  void PassThrough(int load_level) {
    eng::Settings::SetInt("LoadLevel", load_level);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Loading"));
    for (int i = 0; i < 30 && eng::SceneManager::activeSceneName() == "Loading"; ++i) {
      Frames(1, kDt);
      DrawnTexts(texts);
    }
  }
  static void DrawnTexts(std::vector<std::string>& into) {
    for (const auto& c : eng::GUI::LastFrameDrawList().commands)
      if (!c.text.empty() && (into.empty() || into.back() != c.text)) into.push_back(c.text);
  }
  static LoadingComponent* Loading() {
    eng::Object* o = eng::Object::Find("Loading");
    return o ? o->GetComponent<LoadingComponent>() : nullptr;
  }

  static constexpr double kDt = 1.0 / 30;
  std::vector<std::string> loaded;  // scene switches after the first
  std::vector<float> loaded_at;
  std::vector<std::string> texts;  // drawn while passing through, repeats dropped
  int listener_ = 0;
};

TEST_F(LoadingTest, EachLoadLevelLeadsToItsSceneAndMissingScenesToTheMenu) {
  const struct {
    int load_level;
    const char* scene;
    bool logged;  // the table names a scene this build lacks
  } cases[] = {
      {-1, "MenuNew", false},       {0, "GlobalMap_2", false},   {1, "Fight_forest", false},
      {2, "FightCastleNew", false}, {5, "FightCastleNew", false}, {7, "TownInteriorNew", false},
      {9, "NewArena", false},       {3, "FightVillageNew", false}, {4, "FightBigTownTower", false},
      {6, "Fight_sea", false},      {8, "Fight_port", false},
      // Outside the table: the scene's own levelName, "MenuNew" in the scene file.
      {11, "MenuNew", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("LoadLevel " + std::to_string(c.load_level));
    log.clear();
    PassThrough(c.load_level);
    EXPECT_EQ(eng::SceneManager::activeSceneName(), c.scene);
    EXPECT_NE(eng::Object::Find(std::string("scene ") + c.scene), nullptr) << "its objects are built";
    bool said = false;
    for (const std::string& line : log) said = said || line.find("does not have") != std::string::npos;
    EXPECT_EQ(said, c.logged) << ::testing::PrintToString(log);
    Frames(60, kDt);  // the loading object of this pass is gone before the next
  }
}

TEST_F(LoadingTest, ALevelNameOfTheSceneServesValuesOutsideTheTable) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("Loading"));
  LoadingComponent* loading = Loading();
  ASSERT_NE(loading, nullptr);
  loading->levelName = "Custom";  // what a loading scene may set
  eng::Settings::SetInt("LoadLevel", 11);
  for (int i = 0; i < 30 && eng::SceneManager::activeSceneName() == "Loading"; ++i) Frames(1, kDt);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Custom");
}

TEST_F(LoadingTest, TheBarCountsFromZeroToAHundredAndOutlivesTheChangeByItsDelay) {
  PassThrough(9);
  ASSERT_EQ(eng::SceneManager::activeSceneName(), "NewArena");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Loading Now...");
  auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  EXPECT_LT(at("0%"), at("100%")) << ::testing::PrintToString(texts);
  EXPECT_EQ(at("100%"), static_cast<long>(texts.size())) << "loaded only after the switch";

  // Over the new scene: the loading object came along and draws "100%".
  ASSERT_EQ(loaded.size(), 2u);  // "Loading", then the arena
  const float started = loaded_at.back();
  Frames(1, kDt);
  ASSERT_NE(Loading(), nullptr);
  texts.clear();
  DrawnTexts(texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "100%"), texts.end()) << ::testing::PrintToString(texts);
  EXPECT_TRUE(Loading()->removing());
  eng::Object* loading = eng::Object::Find("Loading");
  EXPECT_EQ(loading->transform().position(), eng::Vector3(0, 0, 100));
  EXPECT_EQ(loading->transform().localScale(), eng::Vector3(0, 0, 0));
  while (eng::Time::time() < started + 1.0f) Frames(1, kDt);
  EXPECT_NE(Loading(), nullptr) << "still there a second after the scene started";
  Frames(3, kDt);
  EXPECT_EQ(Loading(), nullptr) << "gone after its delay";
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "NewArena");
}

// The scene loaded may start paused (the first battle opens the control layout editor at
// time scale 0): the bar still goes a second after the load, by the real clock.
TEST_F(LoadingTest, TheBarLeavesAPausedSceneByTheRealClock) {
  PassThrough(9);
  ASSERT_EQ(eng::SceneManager::activeSceneName(), "NewArena");
  eng::Time::SetTimeScale(0);
  Frames(1, kDt);
  ASSERT_NE(Loading(), nullptr);
  Frames(12, kDt);
  EXPECT_NE(Loading(), nullptr) << "still there before its delay";
  Frames(30, kDt);
  EXPECT_EQ(Loading(), nullptr) << "gone after its delay although the scene is paused";
  eng::Time::SetTimeScale(1);
}

TEST_F(LoadingTest, TheLoopPlaysAtTheStoredMusicVolumeOnceTheLoadStarts) {
  for (int volume : {50, 0}) {
    SCOPED_TRACE("music_volume " + std::to_string(volume));
    eng::Settings::SetInt("music_volume", volume);
    eng::Settings::SetInt("LoadLevel", -1);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Loading"));
    Frames(1, 0.005);  // started, the load not yet
    eng::Object* o = eng::Object::Find("Loading");
    ASSERT_NE(o, nullptr);
    auto* source = o->GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr) << "the loop gets a source";
    EXPECT_FALSE(source->isPlaying()) << "waits for the load";
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, volume * 0.01f);
    Frames(2, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(eng::detail::GainOf(eng::detail::ChannelOf(*source)).volume, volume * 0.01, 1e-6);
    Frames(60, kDt);
    EXPECT_EQ(eng::SceneManager::activeSceneName(), "MenuNew");
  }
}

TEST_F(LoadingTest, EachLayoutDrawsTheBarWhereItsFieldsPutIt) {
  using K = eng::GUI::DrawKind;
  struct Drawn {
    K kind;
    eng::Rect rect;
    std::string text;
    bool black = false;  // drawn tinted black
  };
  const eng::Rect bar(100, 400, 800, 25);
  const struct {
    const char* what;
    bool normalized, percentage;
    eng::Vector2 position;
    std::vector<Drawn> drawn;  // at 0 %
  } cases[] = {
      {"pixels", false, true, {100, 400},
       {{K::Label, {500, 380, 50, 50}, "Loading Now..."}, {K::Label, {100, 400, 0, 25}, ""}, {K::Box, bar, ""},
        {K::Label, bar, "0%"}}},
      {"fractions", true, false, {0.1f, 0.8f},
       {{K::Box, bar, "", true}, {K::Label, {100, 400, 0, 25}, ""}, {K::Box, bar, ""}}},
      {"fractions with the percentage", true, true, {0.1f, 0.8f},
       {{K::Label, {100, 400, 0, 25}, ""}, {K::Box, bar, ""}, {K::Label, bar, "0%"}}},
      // Fractions beyond the screen are brought back to its edge.
      {"fractions clamped", true, true, {-0.5f, 1.5f},
       {{K::Label, {0, 500, 0, 25}, ""}, {K::Box, {0, 500, 1000, 25}, ""}, {K::Label, {0, 500, 1000, 25}, "0%"}}},
  };
  eng::Screen::SetSize(1000, 500);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Settings::SetInt("LoadLevel", -1);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Loading"));
    LoadingComponent* loading = Loading();
    ASSERT_NE(loading, nullptr);
    loading->normalized = c.normalized;
    loading->showProgressPercentage = c.percentage;
    loading->loadingBarPosition = c.position;
    for (int i = 0; i < 10 && !loading->asy; ++i) Frames(1, kDt);
    ASSERT_TRUE(loading->asy);
    const auto& commands = eng::GUI::LastFrameDrawList().commands;
    ASSERT_EQ(commands.size(), c.drawn.size());
    for (size_t i = 0; i < commands.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(commands[i].kind, c.drawn[i].kind);
      EXPECT_EQ(commands[i].rect, c.drawn[i].rect);
      EXPECT_EQ(commands[i].text, c.drawn[i].text);
      EXPECT_EQ(commands[i].tint == eng::Color::black(), c.drawn[i].black);
    }
    Frames(60, kDt);
  }
}

// ---- the menu's loading window: the match facts from the menu's loading_info ----

class MenuLoadingWindowTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("find_lang", 1);
    game::AddSceneSingletons();  // the profile's lists and the text tables
    menu = test::MenuWithWindow(EnumMenuWindow::loading, "menu/windows/loading");
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // Opens window 15 through the menu's window switch, as room creation does.
  sc_menu_loading* Open() {
    menu->ActivateWindow(EnumMenuWindow::loading, 0, true);
    Frames(1);
    const auto& slot = menu->window.at(static_cast<size_t>(EnumMenuWindow::loading));
    return slot ? slot->GetComponent<sc_menu_loading>() : nullptr;
  }
  sc_main_menu* menu = nullptr;
};

TEST_F(MenuLoadingWindowTest, TheMatchFactsInTheirTextsAndTheClansInTheirColours) {
  auto& info = *menu->loading_info;
  info.map = 2;
  info.game_mod = 5;
  info.players = 3;
  info.players_max = 8;
  info.bots = 4;
  info.horses = 2;
  info.catapults = 1;
  info.bows = true;
  info.clan = {10, 12};
  sc_menu_loading* w = Open();
  ASSERT_NE(w, nullptr) << "made from its template";
  EXPECT_TRUE(w->gameObject()->activeInHierarchy());
  EXPECT_EQ(w->label_map->text, "Castle");
  EXPECT_EQ(w->label_game_mod->text, "Capture the flag");
  EXPECT_EQ(w->label_players->text, "Players - 3/8");
  EXPECT_EQ(w->label_bots->text, "Bots - 4");
  EXPECT_EQ(w->label_horses->text, "Horses - 2");
  EXPECT_EQ(w->label_catapults->text, "catapults - 1");
  EXPECT_FALSE(w->label_bows->enabled()) << "bows allowed";
  EXPECT_FALSE(w->label_crossbows->enabled());
  const auto& lines = w->list_clans->element;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->text, "FRANCE");
  EXPECT_EQ(lines[0]->color, eng::Color(0.1f, 0.2f, 0.8f, 1));
  EXPECT_EQ(lines[1]->text, "GERMANY");
  EXPECT_EQ(lines[1]->color, eng::Color(0.2f, 0.2f, 0.2f, 1));

  // Opened again for a match without bows and with one team: the list is refilled.
  info.bows = false;
  info.clan = {2};
  menu->ActivateWindow(EnumMenuWindow::menu, 0, true);
  Open();
  EXPECT_TRUE(w->label_bows->enabled());
  EXPECT_TRUE(w->label_crossbows->enabled());
  ASSERT_EQ(w->list_clans->element.size(), 1u);
  EXPECT_EQ(w->list_clans->element[0]->text, "OTTOMAN EMPIRE");
}

TEST_F(MenuLoadingWindowTest, NumbersARoomSendsBeyondThisBuildShowUnknownAndNoPicture) {
  // A map with a picture, to see it go.
  auto* simple = menu->script_info_simple.get();
  ASSERT_GE(simple->map.size(), 1u);
  simple->map[0]->res_image = std::make_shared<ResourcesTexture>();
  simple->map[0]->res_image->path = "menu/loading/panel";
  auto& info = *menu->loading_info;
  info.map = 0;
  sc_menu_loading* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->label_map->text, "Field");
  EXPECT_TRUE(w->label_map->texture) << "the map's picture";

  const struct {
    int map, game_mod;
    std::vector<int> clan;
  } cases[] = {
      {99, 0, {}},
      {-1, -4, {40}},
      {static_cast<int>(simple->map.size()), static_cast<int>(simple->game_mod.size()), {-2, 10}},
      {0, 10, {}},  // a mode the profile lists but the text table has no row for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map) + ", mode " + std::to_string(c.game_mod));
    info.map = c.map;
    info.game_mod = c.game_mod;
    info.clan = c.clan;
    menu->ActivateWindow(EnumMenuWindow::menu, 0, true);
    ASSERT_EQ(Open(), w);
    if (c.map != 0) {
      EXPECT_EQ(w->label_map->text, "unknown");
      EXPECT_FALSE(w->label_map->texture);
    }
    EXPECT_EQ(w->label_game_mod->text, c.game_mod == 0 ? "Battle" : "unknown");
    const bool listed = c.game_mod >= 0 && static_cast<size_t>(c.game_mod) < simple->game_mod.size();
    if (!listed) {
      EXPECT_FALSE(w->label_game_mod->texture);
    }
    ASSERT_EQ(w->list_clans->element.size(), c.clan.size());
    for (size_t i = 0; i < c.clan.size(); ++i)
      EXPECT_EQ(w->list_clans->element[i]->text, c.clan[i] == 10 ? "FRANCE" : "unknown");
  }
}

}  // namespace
