// The battle manager's interface sounds on the generated forest field, loaded by name as the
// game loads it: a round's result, a flag taken and the bomb planted each start their own
// clip of the scene's tables on the scene's own interface source.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_flag.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/siege/sc_bomb.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

class AnnouncerTest : public test::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    game::RegisterGameScenes();
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // The field in a round mode between two clans, the local player alone with no bots, at
  // the start of play.
  void Load(EnumGameMod mode) {
    test::ReturningPlayer();
    eng::Settings::SetInt("landscape", 1);
    eng::Settings::SetInt("game_mod", static_cast<int>(mode));
    eng::Settings::SetInt("team_0", 1);
    eng::Settings::SetInt("team_1", 2);
    eng::Settings::SetInt("bots", 0);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
    game = eng::Object::Find("Game")->GetComponent<sc_game>();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 100 && game->round_condition != EnumRoundCondition::play; ++i) Frames(1, 0.02);
    ASSERT_EQ(game->round_condition, EnumRoundCondition::play);
    ASSERT_EQ(game->game_mod, mode);
    source = game->audio_source.get();
    ASSERT_NE(source, nullptr) << "the scene gives the manager its interface source";
    ASSERT_EQ(source->gameObject(), game->gameObject());
    source->Stop();
  }

  // The clip the source plays, as its resource path, or "-" when it is silent.
  std::string Playing() const {
    if (!source->isPlaying() || !source->clip) return "-";
    for (const std::string& path : Clips())
      if (source->clip == eng::Resources::Load<eng::AudioClip>(path)) return path;
    return "another clip";
  }
  // Every clip the manager's tables name for these sounds.
  std::vector<std::string> Clips() const {
    std::vector<std::string> out;
    for (const auto& p : game->sound_effect) out.push_back(p.path);
    for (const auto& t : game->team_info)
      if (t)
        for (const auto* c : {t->flag_taken.get(), t->flag_droped.get(), t->flag_returned.get(), t->flag_scored.get()})
          if (c)
            for (const auto& p : c->sound) out.push_back(p.path);
    for (const auto& a : game->sound_bomb_planted)
      if (a) out.push_back(a->audio.path);
    return out;
  }

  // Frames of the battle's 0.02 s step.
  void Step(int n) { Frames(n, 0.02); }

  sc_man* Soldier(int team, const eng::Vector3& at) {
    return game->CreateUnit(nullptr, game->team[static_cast<size_t>(team)]->clan, 1, at, {}, false, team, nullptr, 2,
                            true, false);
  }

  sc_game* game = nullptr;
  eng::AudioSource* source = nullptr;
};

TEST_F(AnnouncerTest, ARoundsResultAFlagTakenAndTheBombPlantedPlayTheirClips) {
  const struct Case {
    const char* what;
    EnumGameMod mode;
    std::function<void(AnnouncerTest&)> event;
    const char* clip;
  } cases[] = {
      {"a round won", EnumGameMod::BattleOfNations,
       [](AnnouncerTest& t) {
         const int mine = t.game->player_info->team < 0 ? 0 : t.game->player_info->team;
         t.game->player_info->team = mine;
         t.game->WinnerRound(mine, 1 - mine);
       },
       "audio/interface/1_winner_round"},
      {"a round lost", EnumGameMod::BattleOfNations,
       [](AnnouncerTest& t) {
         const int mine = t.game->player_info->team < 0 ? 0 : t.game->player_info->team;
         t.game->player_info->team = mine;
         t.game->WinnerRound(1 - mine, mine);
       },
       "audio/interface/2_loser_round"},
      {"the enemy's flag taken", EnumGameMod::CaptureFlag,
       [](AnnouncerTest& t) {
         auto* flag = dynamic_cast<sc_flag*>(t.game->team[1]->script_flag.get());
         ASSERT_NE(flag, nullptr) << "team 1 has its flag";
         // A soldier of team 0 walks up to it; the flag's touch check runs once a second.
         ASSERT_NE(t.Soldier(0, flag->transform()->position() + eng::Vector3(1, 0.1f, 0)), nullptr);
         for (int i = 0; i < 60 && flag->condition != sc_flag::EnumCondition::Taken; ++i) t.Step(1);
         ASSERT_EQ(flag->condition, sc_flag::EnumCondition::Taken);
       },
       "audio/flag_taken/1/0_english"},
      {"the bomb planted", EnumGameMod::Bomb,
       [](AnnouncerTest& t) {
         auto* bomb = dynamic_cast<sc_bomb*>(t.game->game_setting->bomb.get());
         ASSERT_NE(bomb, nullptr) << "the mode makes its bomb";
         bomb->Planted();
         t.Step(1);
         ASSERT_EQ(bomb->condition, sc_bomb::EnumCondition::Planted);
       },
       "audio/bomb_planted/0_english"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.mode);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game->player_info) << "the local player's record";
    EXPECT_EQ(Playing(), "-");
    c.event(*this);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Playing(), c.clip);
    EXPECT_TRUE(eng::Resources::Load<eng::AudioClip>(c.clip)) << "the clip is in the content";
  }
}

}  // namespace
