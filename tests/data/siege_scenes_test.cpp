// The land siege scenes as the battle manager finds them: each loads headless with the
// objects and settings the siege code reads (gate, ram and tower routes, defence slots, stop
// points, cauldron, tactic points, bomb points), and its committed navmesh is the current bake
// and covers the spawn points, the routes and the wall walk.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_area.h"
#include "battle/game/scenery/sc_ls_castle.h"
#include "battle/siege/sc_gate.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "menu/scenes.h"
#include "support/content_scene_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

struct SiegeScene {
  const char* name;
  bool walls;
  size_t defence_slots;
};
constexpr SiegeScene kScenes[] = {{"FightCastleNew", true, 6}, {"FightBigTownTower", true, 8}, {"FightVillageNew", false, 0}};

class SiegeScenesTest : public test::ContentSceneTest {
 protected:
  static bool Joined(const eng::Vector3& a, const eng::Vector3& b) {
    eng::NavMeshPath path;
    return eng::NavMesh::CalculatePath(a, b, eng::NavMesh::AllAreas, path) &&
           path.status == eng::NavMeshPathStatus::PathComplete;
  }
  static std::vector<eng::Vector3> Points(const std::vector<eng::Ref<eng::Transform>>& list) {
    std::vector<eng::Vector3> out;
    for (const auto& t : list) out.push_back(t ? t->position() : eng::Vector3(1e6f, 0, 0));
    return out;
  }
};

// The bomb's carrier walks from its base to each target point, in a castle's courtyard once
// the gate is open.
TEST_F(SiegeScenesTest, TheBombsCarrierWalksFromItsBaseToEachTargetPoint) {
  for (const SiegeScene& s : kScenes) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(eng::SceneManager::LoadScene(s.name));
    auto* game = Named<sc_game>("Game");
    ASSERT_TRUE(game && game->game_setting && game->game_setting->bomb_base_point);
    const ClassGameSetting& gs = *game->game_setting;
    if (auto* gate = dynamic_cast<sc_gate*>(gs.gate.get())) {
      gate->Open();
      Frames(2, 0.02);
    }
    const eng::Vector3 base = gs.bomb_base_point->position();
    EXPECT_TRUE(OnMesh(base)) << "the bomb's base";
    for (const eng::Vector3& t : Points(gs.bomb_target_point)) {
      EXPECT_TRUE(OnMesh(t)) << "a target at " << t.x << ", " << t.z;
      EXPECT_TRUE(Joined(base, t)) << "no way from the base to the target at " << t.x << ", " << t.z;
    }
  }
}

TEST_F(SiegeScenesTest, EachSceneHoldsWhatTheSiegeCodeFinds) {
  for (const SiegeScene& s : kScenes) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(eng::SceneManager::LoadScene(s.name));
    EXPECT_FALSE(LogHas("error: ")) << (log.empty() ? "" : log.back());
    auto* game = Named<sc_game>("Game");
    auto* fight = Named<sc_fight>("Fight");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(game->game_setting, nullptr);
    const ClassGameSetting& gs = *game->game_setting;
    EXPECT_NE(Named<sc_ls_castle>("Landscape"), nullptr) << "the castle ground builder";
    EXPECT_TRUE(gs.bomb_base_point);
    EXPECT_FALSE(gs.bomb_target_point.empty());
    for (const auto& t : gs.bomb_target_point) EXPECT_TRUE(t);
    EXPECT_EQ(fight->castle, s.walls);
    EXPECT_EQ(eng::Object::Find("Gate") != nullptr, s.walls);
    EXPECT_EQ(gs.siege_defence.size(), s.defence_slots);
    if (!s.walls) {
      EXPECT_TRUE(gs.siege_towers.empty());
      EXPECT_FALSE(gs.ram && gs.ram->activate);
      eng::Object* village = eng::Object::Find("Village");
      ASSERT_NE(village, nullptr);
      EXPECT_GE(village->transform().childCount(), 4) << "houses";
      continue;
    }
    ASSERT_NE(gs.ram, nullptr);
    EXPECT_TRUE(gs.ram->activate);
    EXPECT_GE(gs.ram->point.size(), 2u);
    ASSERT_EQ(gs.siege_towers.size(), 2u);
    for (const auto& tower : gs.siege_towers) {
      ASSERT_NE(tower, nullptr);
      EXPECT_GE(tower->point.size(), 2u);
      EXPECT_NE(dynamic_cast<eng::NavMeshObstacle*>(tower->stop_ob.get()), nullptr) << "its wall obstacle";
    }
    for (const auto& slot : gs.siege_defence) {
      ASSERT_NE(slot, nullptr);
      ASSERT_GT(slot->siege_index, 0);
      ASSERT_LT(slot->siege_index, static_cast<int>(slot->point.size()));
      EXPECT_TRUE(slot->point[static_cast<size_t>(slot->siege_index)]);
      // The manager's engine list has the template the slot names.
      ASSERT_LT(slot->siege_index, static_cast<int>(game->siege_defence.size()));
      EXPECT_TRUE(game->siege_defence[static_cast<size_t>(slot->siege_index)]->transform);
    }
    EXPECT_TRUE(gs.catapult_stop_point);
    EXPECT_TRUE(gs.squad_stop_point);
    auto* castle = Named<sc_castle>("Castle");
    ASSERT_NE(castle, nullptr);
    EXPECT_TRUE(castle->katel) << "the cauldron";
    EXPECT_FALSE(castle->body_meshes.empty());
    EXPECT_FALSE(fight->support_area.empty());
    // The scene carries the points the editor command leaves, so the soldiers' tactics find
    // them without the command being run.
    const std::vector<eng::Vector3> archers = *fight->points_archer, sworders = *fight->points_sworder,
                                    attack = *fight->points_attack;
    fight->REC_SwordsmanArcherPoints();
    const auto same = [](const std::vector<eng::Vector3>& a, const std::vector<eng::Vector3>& b) {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] - b[i]).magnitude() > 0.01f) return false;
      return true;
    };
    EXPECT_TRUE(same(archers, *fight->points_archer));
    EXPECT_TRUE(same(sworders, *fight->points_sworder));
    EXPECT_TRUE(same(attack, *fight->points_attack));
    EXPECT_GE(fight->points_archer->size(), 8u);
    EXPECT_GE(fight->points_sworder->size(), 4u);
    EXPECT_FALSE(fight->points_attack->empty());
    for (const eng::Vector3& p : *fight->points_archer) EXPECT_NEAR(p.y, 8, 0.01f) << "on the wall walk";
    // No body slips out of the courtyard through the south wall, the gate's leaves included:
    // a ray at chest height meets a solid collider every 20 cm along it.
    for (float x = -25; x <= 25; x += 0.2f) {
      eng::RaycastHit hit;
      EXPECT_TRUE(eng::Physics::Raycast({x, 1.2f, 20}, {0, 0, -1}, &hit, 8, eng::Physics::kDefaultRaycastLayers,
                                        eng::QueryTriggers::Ignore))
          << "an opening at x " << x;
    }
  }
}

TEST_F(SiegeScenesTest, TheCommittedNavMeshCoversSpawnsRoutesAndTheWallWalk) {
  for (const SiegeScene& s : kScenes) {
    SCOPED_TRACE(s.name);
    log.clear();
    ASSERT_TRUE(eng::SceneManager::LoadScene(s.name));
    EXPECT_FALSE(LogHas("baking")) << "the committed navmesh did not load";
    auto* game = Named<sc_game>("Game");
    auto* fight = Named<sc_fight>("Fight");
    ASSERT_TRUE(game && fight);
    const ClassGameSetting& gs = *game->game_setting;
    for (const eng::Vector3& p : Points(fight->spawn_unit)) EXPECT_TRUE(OnMesh(p)) << "spawn point " << p.x << " " << p.z;
    for (const auto& area : gs.spawn_area)
      for (const auto& r : area->area) {
        const auto* a = dynamic_cast<const sc_area*>(r.get());
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(OnMesh(a->transform()->position())) << a->gameObject()->name.str();
      }
    if (s.walls) {
      const std::vector<eng::Vector3> ram = Points(gs.ram->point);
      for (const eng::Vector3& p : ram) EXPECT_TRUE(OnMesh(p)) << "ram point " << p.z;
      EXPECT_TRUE(Joined(ram.front(), ram.back()));
      for (const auto& tower : gs.siege_towers) {
        const std::vector<eng::Vector3> route = Points(tower->point);
        for (const eng::Vector3& p : route) EXPECT_TRUE(OnMesh(p)) << "tower point " << p.x << " " << p.z;
        EXPECT_TRUE(Joined(route.front(), route.back()));
      }
      // The ramps lead from the courtyard up to every archer's place, past the towers'
      // landing places.
      fight->REC_SwordsmanArcherPoints();
      const eng::Vector3 yard = fight->spawn_unit[1]->position();
      for (const eng::Vector3& p : *fight->points_archer) {
        EXPECT_TRUE(OnMesh(p)) << "archer " << p.x;
        EXPECT_TRUE(Joined(yard, p)) << "archer " << p.x;
      }
      // While the gate stands the courtyard is closed to the field; without the gate's
      // obstacle the gateway is ground.
      const eng::Vector3 field = fight->spawn_unit[0]->position();
      EXPECT_FALSE(Joined(field, yard)) << "a way round or through the walls";
      eng::Transform* stop = eng::Object::Find("Gate")->transform().Find("stop_object");
      ASSERT_NE(stop, nullptr);
      stop->gameObject()->SetActive(false);
      EXPECT_TRUE(Joined(field, yard)) << "the gateway";
    } else {
      EXPECT_TRUE(Joined(fight->spawn_unit[0]->position(), fight->spawn_unit[1]->position()));
    }

    // A fresh bake writes the same bytes: the committed file is not stale.
    auto* surface = Named<eng::NavMeshSurface>("NavMesh");
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->BuildNavMesh());
    const fs::path fresh = dir_ / "fresh.navmesh";
    ASSERT_TRUE(eng::NavMeshFile::Save(*surface->navMeshData(), fresh));
    EXPECT_TRUE(test::ReadRaw(fresh) ==
                test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / ("navmesh/" + std::string(s.name) + ".navmesh")))
        << "run banneret-navbake " << s.name;
  }
}

}  // namespace
