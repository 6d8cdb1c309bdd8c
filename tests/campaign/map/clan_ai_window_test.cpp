// The content campaign in the real window: a clan AI's operation sends its armies marching
// on an enemy town, and the picture over the town shows them coming. Needs an X server like
// the other window tests.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class ClanAIWindowTest : public test::BattleSceneWindowFixture {};

TEST_F(ClanAIWindowTest, AnOperationMarchesItsArmiesOnAnEnemyTown) {
  eng::Random::InitState(7);
  eng::Settings::SetInt("save_index", 0);
  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  for (int i = 0; i < 4; ++i) Window::Frame(1.0 / 60);
  eng::Object* o = eng::Object::Find("GlobalGame");
  ASSERT_NE(o, nullptr);
  sc_global_game* game = o->GetComponent<sc_global_game>();
  const sc_info& info = *game->script_info;
  // The clans decide on their own within a minute or two of map time (undrawn frames).
  std::shared_ptr<ClassClanSquad> op;
  for (int i = 0; i < 3000 && !op; ++i) {
    eng::Runtime::Get().Step(0.1);
    for (const auto& ai : info.clan_ai)
      for (const auto& s : ai->squad)
        if (!op && s->target && s->target->global_unit->type != 0 &&
            s->doing == static_cast<int>(sc_global_move::EnumDoing::attack) && s->unit.size() >= 2)
          op = s;
  }
  ASSERT_TRUE(op) << "no clan sent two armies against a town";
  const sc_global_unit* town = op->target.get();
  const auto distance = [&] {
    float d = std::numeric_limits<float>::max();
    for (const auto& u : op->unit)
      if (u) d = std::min(d, eng::Vector3::Distance(u->transform()->position(), town->transform()->position()));
    return d;
  };
  const float before = distance();
  for (const auto& u : op->unit) EXPECT_EQ(u->script_move->enemy_siege.get(), town->script_build.get());
  // Drawn frames with the camera over the town while the armies come on.
  game->script_camera->target = town->transform();
  game->script_camera->distance = 150;
  for (int i = 0; i < 60; ++i) Window::Frame(1.0 / 30);
  EXPECT_GT(Capture("armies_marching_on_town.png").width, 0);
  for (int i = 0; i < 240; ++i) Window::Frame(1.0 / 30);
  EXPECT_LT(distance(), before) << "the armies draw nearer the town";
  EXPECT_GT(Capture("armies_at_town.png").width, 0);
}

}  // namespace BANNERET_UNIT
