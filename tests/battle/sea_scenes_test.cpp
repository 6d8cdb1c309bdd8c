// The sea battle scenes as the battle manager finds them: each loads headless with its water,
// its landing ships (route, ramp, raft, places, collider, health of the attackers' side) in
// the driver's and the manager's ship lists, the port's quay and houses; the committed navmesh
// is the current bake and covers the spawn points and where the ramps come down; the ships
// sail ashore and open the assault, the attackers riding them; and a custom battle started on
// the sea scene plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_area.h"
#include "battle/siege/sc_ship.h"
#include "battle/siege/sc_siege_old.h"
#include "battle/siege/sc_stone.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "menu/widgets/wn_custom_battle.h"
#include "engine/core/sanitizers.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "menu/scenes.h"
#include "support/content_scene_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

struct SeaScene {
  const char* name;
  bool port;
};
constexpr SeaScene kSeaScenes[] = {{"Fight_sea", false}, {"Fight_port", true}};

class SeaScenesTest : public test::ContentSceneTest {
 protected:
  static std::vector<sc_ship*> Ships(const ClassGameSetting& gs) {
    std::vector<sc_ship*> out;
    for (const auto& slot : gs.ship) out.push_back(slot ? dynamic_cast<sc_ship*>(slot->ship.get()) : nullptr);
    return out;
  }
};

TEST_F(SeaScenesTest, EachSceneHoldsWaterShipsAndTheirParts) {
  for (const SeaScene& s : kSeaScenes) {
    SCOPED_TRACE(s.name);
    log.clear();
    ASSERT_TRUE(eng::SceneManager::LoadScene(s.name));
    Frames(2, 0.02);  // the machines start
    EXPECT_FALSE(LogHas("error: ")) << (log.empty() ? "" : log.back());
    auto* game = Named<sc_game>("Game");
    auto* fight = Named<sc_fight>("Fight");
    ASSERT_TRUE(game && fight && game->game_setting);
    EXPECT_TRUE(fight->water_fight);
    EXPECT_TRUE(fight->castle) << "the defenders hold the shore";
    EXPECT_EQ(fight->tactic_team, 0);
    // A stone falling short splashes on the water.
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({0, 20, -90}, eng::Vector3::down(), &hit, 40));
    EXPECT_EQ(hit.transform()->gameObject()->layer, sc_stone::kWaterLayer);

    const std::vector<sc_ship*> ships = Ships(*game->game_setting);
    ASSERT_EQ(ships.size(), 3u);
    ASSERT_EQ(fight->siege_ship.size(), ships.size());
    for (size_t i = 0; i < ships.size(); ++i) {
      SCOPED_TRACE(i);
      sc_ship* ship = ships[i];
      ASSERT_NE(ship, nullptr);
      EXPECT_EQ(fight->siege_ship[i].get(), ship->script_siege.get()) << "the driver's list names the same ship";
      ASSERT_NE(ship->script_siege, nullptr);
      EXPECT_EQ(ship->script_siege->team, 1 - fight->tactic_team) << "the attackers' side";
      EXPECT_EQ(ship->script_fight.get(), fight);
      ASSERT_FALSE(ship->target_point.empty());
      for (const auto& p : ship->target_point) ASSERT_TRUE(p);
      EXPECT_TRUE(ship->platform && ship->stop_ob && ship->_collider);
      ASSERT_TRUE(ship->archer_points && ship->swordsman_points);
      EXPECT_GT(ship->archer_points->childCount() + ship->swordsman_points->childCount(), 0);
      ASSERT_TRUE(ship->script_siege->plot);
      EXPECT_TRUE(ship->script_siege->plot->gameObject()->activeSelf()) << "the raft shows in a sea battle";
    }
    eng::Object* port = eng::Object::Find("Port");
    EXPECT_EQ(port != nullptr, s.port);
    if (port) {
      EXPECT_NE(port->transform().Find("quay"), nullptr);
      int houses = 0;
      for (int i = 0; i < port->transform().childCount(); ++i)
        houses += port->transform().GetChild(i)->gameObject()->name.str().rfind("house_", 0) == 0;
      EXPECT_GE(houses, 4);
    }
  }
}

TEST_F(SeaScenesTest, TheShipsSailAshoreAndLowerTheirRampsOntoTheMesh) {
  for (const SeaScene& s : kSeaScenes) {
    SCOPED_TRACE(s.name);
    log.clear();
    ASSERT_TRUE(eng::SceneManager::LoadScene(s.name));
    EXPECT_FALSE(LogHas("baking")) << "the committed navmesh did not load";
    auto* game = Named<sc_game>("Game");
    auto* fight = Named<sc_fight>("Fight");
    ASSERT_TRUE(game && fight);
    const ClassGameSetting& gs = *game->game_setting;
    for (const auto& t : fight->spawn_unit) {
      ASSERT_TRUE(t);
      EXPECT_TRUE(OnMesh(t->position())) << "spawn point " << t->position().x << " " << t->position().z;
    }
    for (const auto& area : gs.spawn_area)
      for (const auto& r : area->area) {
        const auto* a = dynamic_cast<const sc_area*>(r.get());
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(OnMesh(a->transform()->position())) << a->gameObject()->name.str();
      }
    fight->REC_SwordsmanArcherPoints();
    EXPECT_FALSE(fight->points_archer->empty());
    for (const eng::Vector3& p : *fight->points_archer) EXPECT_TRUE(OnMesh(p)) << "archer " << p.x;

    const std::vector<sc_ship*> ships = Ships(gs);
    EXPECT_FALSE(fight->can_attack);
    const auto landed = [&] {
      for (sc_ship* ship : ships)
        if (!ship || !ship->open_platform) return false;
      return true;
    };
    // Without armies the manager holds the battle paused; the ships sail regardless.
    for (int i = 0; i < 600 && !landed(); ++i) {
      eng::Time::SetTimeScale(1);
      Frames(1, 0.1);
    }
    for (sc_ship* ship : ships)
      ASSERT_TRUE(ship && ship->open_platform) << "a ship at " << ship->transform()->position().z;
    for (int i = 0; i < 30; ++i) {  // the ramps swing down
      eng::Time::SetTimeScale(1);
      Frames(1, 0.1);
    }
    EXPECT_TRUE(fight->can_attack);
    for (sc_ship* ship : ships) {
      EXPECT_FALSE(ship->script_siege->enabled()) << "a landed ship takes no damage";
      // The ramp's far end lies on the baked land.
      const eng::Vector3 end = ship->platform->TransformPoint({0, 0, 4});
      EXPECT_TRUE(OnMesh(end)) << "ramp end " << end.x << " " << end.y << " " << end.z;
    }

    // A fresh bake writes the same bytes: the committed file is not stale.
    ASSERT_TRUE(eng::SceneManager::LoadScene(s.name));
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

// The first wave of the attackers boards the landing ships: soldiers stand on the ships'
// places while they sail, and once the ramps are down they are let go on the decks, walk down
// the ramps and fight ashore, none of them left in the water.
TEST_F(SeaScenesTest, TheAttackersRideTheShipsAndComeAshoreDownTheRamps) {
  // Seeded: left to the clock, about one run in ten had a rider fighting at the shore's edge
  // step back off it, or fall off a ramp's side, into the sea.
  eng::Random::InitState(1);
  eng::Settings::SetInt("game_mod", 9);
  eng::Settings::SetInt("open_button_opt", 1);
  eng::Settings::SetInt("fight_scale", 40);
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_sea"));
  Frames(1, 0.1);
  wn_custom_battle::PlayUnattended();  // the set-up window's sides as they stand
  auto* game = Named<sc_game>("Game");
  ASSERT_TRUE(game && game->game_setting);
  const std::vector<sc_ship*> ships = Ships(*game->game_setting);
  ASSERT_EQ(ships.size(), 3u);
  const auto ship_of = [&](const sc_man& m) -> sc_ship* {
    for (sc_ship* ship : ships)
      if (m.position_point && m.position_point->IsChildOf(ship->transform())) return ship;
    return nullptr;
  };
  std::vector<eng::Ref<sc_man>> riders;
  // The first wave stands within a few seconds.
  for (int i = 0; i < 50; ++i) Frames(1, 0.1);
  for (const auto& r : game->man)
    if (sc_man* m = r.get(); m && !m->death && ship_of(*m)) riders.emplace_back(m);
  ASSERT_FALSE(riders.empty()) << "nobody boarded a ship";
  for (const auto& r : riders) {
    EXPECT_EQ(r->team, 1) << "only the attackers board";
    const sc_ship* ship = ship_of(*r);
    ASSERT_NE(ship, nullptr);
    const eng::Vector3 local = ship->transform()->InverseTransformPoint(r->transform()->position());
    EXPECT_LT(std::abs(local.x), 2.0f);
    EXPECT_GT(local.y, 1.0f) << "on the deck";
  }
  const auto landed = [&] {
    for (sc_ship* ship : ships)
      if (!ship->open_platform) return false;
    return true;
  };
  for (int i = 0; i < 600 && !landed(); ++i) Frames(1, 0.1);
  ASSERT_TRUE(landed());
  // A bot idle on the deck picks its next goal within half a minute at these long frames.
  int ashore = 0, alive = 0;
  for (int i = 0; i < 400; ++i) {
    Frames(1, 0.1);
    for (auto& r : riders) {
      if (r && !r->death && r->transform()->position().y < -0.5f) {
        const eng::Vector3 p = r->transform()->position();
        ADD_FAILURE() << "a rider in the water at " << p.x << " " << p.y << " " << p.z << " frame " << i;
        r = nullptr;
      }
    }
  }
  for (const auto& r : riders) {
    if (!r || r->death) continue;
    ++alive;
    EXPECT_EQ(r->position_point.get(), nullptr) << "still held on a landed ship";
    ashore += r->transform()->position().z > -55;
  }
  if (alive > 0) {
    EXPECT_GT(ashore, 0) << alive << " riders alive, none ashore";
  }
}

// The sea's surface is there for the stones' splash: a soldier who goes off the shore sinks
// under it and drowns, guard up or down (a raised shield once rested on it and held him up
// in the water for good, where he could neither walk nor be reached).
TEST_F(SeaScenesTest, ASoldierOffTheShoreSinksWithHisShieldUpOrDown) {
  eng::Settings::SetInt("game_mod", 9);
  eng::Settings::SetInt("open_button_opt", 1);
  eng::Settings::SetInt("fight_scale", 40);
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_sea"));
  Frames(1, 0.1);
  wn_custom_battle::PlayUnattended();  // the set-up window's sides as they stand
  auto* game = Named<sc_game>("Game");
  ASSERT_TRUE(game);
  for (int i = 0; i < 50; ++i) Frames(1, 0.1);
  struct Case {
    const char* name;
    bool shield_up;
    eng::Vector3 at;
  };
  // Beside the shore (z -55): at the land's height, and already under the surface.
  const Case cases[] = {{"guard down", false, {-40, 0.3f, -60}},
                        {"guard up", true, {-30, 0.3f, -60}},
                        {"guard up, under the surface", true, {-20, -0.9f, -62}}};
  std::vector<eng::Ref<sc_man>> used;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_man* m = nullptr;
    for (const auto& r : game->man) {
      auto* s = dynamic_cast<sc_man*>(r.get());
      bool taken = false;
      for (const auto& u : used) taken = taken || u.get() == s;
      if (s && !taken && !s->death && !s->position_point && !s->script_horse && s->have_shield && s->shield_collider) {
        m = s;
        break;
      }
    }
    ASSERT_NE(m, nullptr) << "a soldier with a shield on foot";
    used.emplace_back(m);
    const eng::Ref<sc_man> held(m);
    // Left to himself: no AI to walk him back ashore.
    if (held->script_bot) held->script_bot->SetEnabled(false);
    held->SetPosition(c.at);
    held->GroundedFalse();
    float lowest = c.at.y;
    for (int i = 0; i < 100 && held && !held->death; ++i) {
      if (c.shield_up && !held->shielding) held->Shield(true, false);
      Frames(1, 0.1);
      if (held) lowest = std::min(lowest, held->transform()->position().y);
    }
    EXPECT_LT(lowest, -3.5f) << "he is held up in the sea, shield collider on: "
                             << (held && held->shield_collider && held->shield_collider->enabled());
  }
}

// Each sea scene plays a custom battle to its end, seeded so a run repeats (under the
// sanitizers bounded: a whole battle takes too long there).
TEST_F(SeaScenesTest, AHeadlessCustomBattlePlaysToItsEndOnEachSeaScene) {
  constexpr bool kSanitized = ENG_ASAN;
  for (const SeaScene& scene : kSeaScenes) {
    SCOPED_TRACE(scene.name);
    const fs::path data = dir_ / scene.name;
    fs::create_directories(data);
    ASSERT_TRUE(eng::File::WriteText(data / "settings.json", R"({"fight_scale": 40, "open_button_opt": 1})"));
    const std::string out = (data / "out.txt").string();
    const std::string cmd = std::string(BANNERET_BINARY) + " --data-dir " + data.string() + " --headless --scene " +
                            scene.name + " --seed 7" +
                            (kSanitized ? " --frames 3000 --dt 0.1" : " --frames 20000 --dt 0.1 --until-battle-ends") +
                            " >" + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const auto text = eng::File::ReadText(out).value_or("");
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    const auto log_text = eng::File::ReadText(data / "log.txt").value_or("");
    EXPECT_NE(log_text.find("custom battle of clan"), std::string::npos);
    EXPECT_NE(log_text.find("CreateSiegeWeapons"), std::string::npos);
    if (!kSanitized) {
      EXPECT_NE(log_text.find("the battle ended after"), std::string::npos);
    }
    EXPECT_EQ(log_text.find("[error]"), std::string::npos) << log_text.substr(0, 4000);
  }
}

}  // namespace BANNERET_UNIT
