#pragma once
// Battles of the round modes on the generated forest field: the scene with its content
// database and soldier template, and a battle manager given a small, known set of mode
// settings, three team slots with named colours, and three spawn areas of one rectangle
// each, so set-up, spawning and rounds can be followed frame by frame.
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_area.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/scene_file.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "language/sc_language.h"
#include "menu/online/sc_net_work.h"
#include "support/engine_fixture.h"

namespace round_test {

// Clans of the content database with soldier sets for the round modes.
constexpr int kClanA = 1, kClanB = 2, kClanC = 3;

class RoundTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Random::InitState(7);
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
  }
  void TearDown() override {
    eng::NetworkMirror::Reset();
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // Loads the field with the battle manager in `mode`; the stored settings and the room
  // must be set before, as the game sets them before loading a battle.
  void Load(EnumGameMod mode) {
    // The plain the tests' places were measured on, not a random landscape (stored 1 = the first).
    if (!eng::Settings::HasKey("landscape")) eng::Settings::SetInt("landscape", 1);
    test::ReturningPlayer();
    auto loaded = eng::LoadSceneFile("scenes/Fight_forest.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    game = eng::Object::Find("Game")->GetComponent<sc_game>();
    info = eng::Object::Find("Info")->GetComponent<sc_info>();
    ASSERT_TRUE(game && info);
    eng::Object* profile_object = Make("InfoSimple");
    profile_object->SetActive(false);
    profile = profile_object->AddComponent<sc_info_simple>();
    ASSERT_TRUE(content_db::LoadProfile(*profile, std::filesystem::path(BANNERET_CONTENT_DIR) / "campaign").ok());
    game->script_info_simple = profile;
    game->script_info = info;
    game->game_mod = mode;
    // The tests place their own soldiers: the field-battle driver has no armies to deploy.
    if (auto* fight = eng::Object::Find("Fight")->GetComponent<sc_fight>()) fight->load_units = true;

    eng::Object* lang = Make("Language");
    lang->SetActive(false);
    language = lang->AddComponent<sc_language>();
    auto names = std::make_shared<ClassString>();
    names->text = {"Red", "Blue", "Green"};
    language->team_name->language = {names};
    auto other = std::make_shared<ClassString>();
    other->text.assign(95, "");
    other->text[94] = "Round won by";
    language->gwn_other->language = {other};
    game->language = language;

    game->game_mod_info.clear();
    for (int m = 0; m <= static_cast<int>(EnumGameMod::Empty); ++m) {
      auto mi = std::make_shared<ClassGameModInfo>();
      mi->game_mod = static_cast<EnumGameMod>(m);
      for (int slot = 0; slot < 3; ++slot) {
        mi->team.push_back(std::make_shared<ClassGameModTeamInfo>());
        mi->team.back()->color = 2 - slot;  // slot 0 wears colour 2
      }
      mi->score = 3;
      mi->game_timer = 120;
      mi->spawn_timer = 2;
      mi->buy_timer = 15;
      mi->start_money = 100;
      mi->winner_money = 300;
      mi->loser_money = 100;
      mi->max_money = 1000;
      mi->money_for_kill = 50;
      mi->experience_max = {10, 20, 30, 40};
      game->game_mod_info.push_back(mi);
    }
    game->team_info.clear();
    game->team_color.clear();
    for (int slot = 0; slot < 3; ++slot) {
      auto ti = std::make_shared<ClassTeamInfo>();
      ti->all_mod = std::make_shared<ClassModTeamInfo>();
      ti->all_mod->name = slot;
      game->team_info.push_back(ti);
      auto c = std::make_shared<ClassTeamColor>();
      c->color = eng::Color(slot == 0 ? 1.0f : 0.0f, slot == 1 ? 1.0f : 0.0f, slot == 2 ? 1.0f : 0.0f, 1);
      game->team_color.push_back(c);
    }
    game->team_controll = {std::make_shared<ClassTeamControll>(), std::make_shared<ClassTeamControll>(),
                           std::make_shared<ClassTeamControll>()};

    // Three spawn areas along the field, each one rectangle of 10 x 10 m.
    game->game_setting->spawn_area.clear();
    game->game_setting->spawn_height = 40;
    const float zs[] = {-30, 30, 0};
    for (int a = 0; a < 3; ++a) {
      eng::Object* o = Make("spawn_" + std::to_string(a));
      o->transform().SetPosition({0, 0, zs[a]});
      auto* rect = o->AddComponent<sc_area>();
      rect->width = rect->height = 5;
      auto area = std::make_shared<ClassSpawnArea>();
      area->area.push_back(rect);
      game->game_setting->spawn_area.push_back(area);
    }

    eng::Object* hud = Make("Input");
    input = hud->AddComponent<sc_input>();
    game->script_input = input;
    win = Make("Windows")->AddComponent<windows>();
    game->script_windows = win;
    network = game->gameObject()->GetComponent<sc_net_work>();
    if (!network) network = game->gameObject()->AddComponent<sc_net_work>();
    network->script_game = game;
    game->script_network = network;
  }

  // The soldiers of a team that stand.
  int Alive(int t) const {
    int n = 0;
    for (const auto& r : game->team.at(static_cast<size_t>(t))->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) ++n;
    return n;
  }

  // Kills every soldier of a team (as if beaten) through the soldiers' own damage step.
  void Wipe(int t) {
    const auto soldiers = game->team.at(static_cast<size_t>(t))->man;  // a death leaves the list
    for (const auto& r : soldiers)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death)
        m->Damage(100000, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none);
  }

  // Steps whole seconds at the battle's 0.02 s step.
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f), 0.02); }

  sc_game* game = nullptr;
  sc_info* info = nullptr;
  sc_info_simple* profile = nullptr;
  sc_language* language = nullptr;
  sc_input* input = nullptr;
  windows* win = nullptr;
  sc_net_work* network = nullptr;
};

}  // namespace round_test
