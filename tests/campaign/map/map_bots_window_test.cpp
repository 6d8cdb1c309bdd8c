// The content campaign comes alive in the real window: the computer armies leave their
// towns, look for enemies and lay sieges, the player's army waits for its orders, and the
// picture of a besieged town shows the besiegers' camp by it. Headless, the game runs the
// living map for 20,000 frames of 0.1 s and exits cleanly. Needs an X server like the other
// window tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class MapBotsWindowTest : public test::BattleSceneWindowFixture {
 protected:
  static std::shared_ptr<ClassGlobalTypeUnit> MakeEntry(int clan, int type, int count) {
    auto e = std::make_shared<ClassGlobalTypeUnit>();
    e->clan = clan;
    e->type = type;
    e->SetCount(count);
    return e;
  }
  sc_global_game* Load() {
    eng::Settings::SetInt("save_index", 0);
    EXPECT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    for (int i = 0; i < 4; ++i) Window::Frame(1.0 / 60);
    eng::Object* o = eng::Object::Find("GlobalGame");
    return o ? o->GetComponent<sc_global_game>() : nullptr;
  }
};

TEST_F(MapBotsWindowTest, ComputerArmiesWanderAndBesiegeWhileThePlayerWaits) {
  eng::Random::InitState(5);
  sc_global_game* game = Load();
  ASSERT_NE(game, nullptr);
  const sc_info& info = *game->script_info;
  std::vector<eng::Vector3> start;
  for (const auto& u : game->unit) start.push_back(u->transform()->position());
  const sc_global_unit* player = game->script_unit.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->gameObject()->GetComponent<sc_global_bot>(), nullptr);

  // Two minutes of map time without drawing (a drawn frame costs far more than the map).
  for (int i = 0; i < 1200; ++i) eng::Runtime::Get().Step(0.1);
  int moved = 0, armies = 0;
  for (size_t i = 1; i < game->unit.size(); ++i) {
    const auto& u = game->unit[i];
    if (!u || u->global_unit->type != 0) continue;
    ++armies;
    EXPECT_NE(u->gameObject()->GetComponent<sc_global_bot>(), nullptr) << u->global_unit->name_text;
    moved += eng::Vector3::Distance(u->transform()->position(), start[i]) > 5;
  }
  EXPECT_GT(moved, armies / 4) << "of " << armies << " armies";
  EXPECT_LT(eng::Vector3::Distance(player->transform()->position(), start[0]), 1.0f) << "the player's army waits";

  // A strong army at war with a town comes within sight of it: it lays siege by itself
  // (an idle one: armies on their clan's operations keep to its target).
  sc_global_unit* town = nullptr;
  sc_global_unit* army = nullptr;
  for (const auto& b : game->buildings) {
    if (!b->script_build || !b->script_build->build->siege || b->global_unit->type != 1) continue;
    for (size_t i = 1; i < game->unit.size() && !army; ++i) {
      const auto& u = game->unit[i];
      if (u->global_unit->type == 0 && !u->hide && u->script_move->doing == sc_global_move::EnumDoing::idle &&
          info.GetClanWar(u->global_unit->clan, b->global_unit->clan))
        army = u.get();
    }
    if (army) {
      town = b.get();
      break;
    }
  }
  ASSERT_TRUE(town && army);
  army->AddSolders(MakeEntry(army->global_unit->clan, 1, town->power));
  army->script_move->Stop();
  army->transform()->SetPosition(town->transform()->position() + eng::Vector3(15, 0, 8));
  army->AddToSector();
  for (int i = 0; i < 100 && town->script_build->status != EnumBuildStatus::Siege; ++i) eng::Runtime::Get().Step(0.1);
  const sc_global_build& b = *town->script_build;
  ASSERT_EQ(b.status, EnumBuildStatus::Siege);
  EXPECT_EQ(b.siege->clan, army->global_unit->clan);
  EXPECT_EQ(army->script_bot->enemy.get(), town);
  for (int i = 0; i < 300 && !army->script_move->camp; ++i) eng::Runtime::Get().Step(0.1);
  EXPECT_TRUE(army->script_move->camp) << "the besiegers pitch camp by the town";

  // The camera over the town: the camp beside it.
  game->script_camera->target = town->transform();
  game->script_camera->distance = 40;
  for (int i = 0; i < 60; ++i) Window::Frame(1.0 / 30);
  const eng::Image img = Capture("besieged_town.png");
  EXPECT_GT(img.width, 0);
}

TEST_F(MapBotsWindowTest, HeadlessRunOfTwentyThousandFramesExitsCleanly) {
  std::filesystem::create_directories(dir_ / "run");
  const test::GameRun run = test::RunGame("", dir_ / "run", "--headless --scene GlobalMap_2 --frames 20000 --dt 0.1");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace BANNERET_UNIT
