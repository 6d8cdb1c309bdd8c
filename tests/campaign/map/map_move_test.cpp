// Map movement: speeds by soldiers, scouting and the fleet; arrival at a unit and at a
// point; a target that hides; the figure on foot or mounted, camp and ship icons; far
// armies' coarse steps; the walk.
#include <gtest/gtest.h>

#include <algorithm>

#include "campaign/map/map_fixture.h"
#include "engine/render/renderer.h"
#include "interface/widgets/gui_info.h"

namespace BANNERET_UNIT {

class MapMoveTest : public test::MapTest {
 protected:
  // The encounter ran: an army meeting a town of its enemies starts a map battle.
  static bool Met(const sc_global_unit* army) { return army->fight.get() != nullptr; }
};

TEST_F(MapMoveTest, SpeedBySoldiersScoutingAndFleet) {
  struct Case {
    const char* name;
    int clan;  // 0: the player's army
    std::vector<std::shared_ptr<ClassGlobalTypeUnit>> entries;
    float x;  // land below 100, sea beyond
    float speed;
  } cases[] = {
      {"50 foot on land", 1, {Entry(1, 1, 50)}, 0, 20.0f / 1.5f},
      {"50 riders on land", 1, {Entry(1, 2, 50)}, 0, 20.0f / 1.1f},
      {"99 at sea", 1, {Entry(1, 1, 99)}, 200, 20},
      {"100 at sea", 1, {Entry(1, 1, 100)}, 200, 10},
      {"199 at sea", 1, {Entry(1, 1, 199)}, 200, 10},
      {"the player's fleet, 60 aboard for 40", 0, {Entry(0, 1, 60)}, 200, 10},
  };
  for (const Case& c : cases) {
    sc_global_unit* u = Unit(c.clan, 0, c.entries, {c.x, 0, 0});
    Frames(2);
    EXPECT_NEAR(u->script_move->local_speed, c.speed, 0.01) << c.name;
  }
}

TEST_F(MapMoveTest, ReachingAUnitReportsTheEncounter) {
  sc_global_unit* army = Unit(1, 0, {Entry(1, 1, 10)}, {0, 0, 0});
  sc_global_unit* town = Unit(2, 1, {Entry(2, 1, 10)}, {0, 0, 40});
  Frames(1);
  army->script_move->Go({}, town->transform());
  // Until the meeting: the map battle it starts goes on (and may end) without the mover.
  for (int i = 0; i < 300 && !Met(army); ++i) Frames(1, 0.02);
  EXPECT_TRUE(Met(army));
  EXPECT_FALSE(army->script_move->move);
  // It stops the town's scale short of it.
  EXPECT_NEAR(army->transform()->position().z, 35, 0.3);
}

TEST_F(MapMoveTest, ATargetThatHidesIsDropped) {
  sc_global_unit* army = Unit(1, 0, {Entry(1, 1, 10)}, {0, 0, 0});
  sc_global_unit* other = Unit(2, 0, {Entry(2, 1, 10)}, {0, 0, 40});
  Frames(1);
  army->script_move->Go({}, other->transform());
  Frames(20, 0.02);
  other->script_move->Hide(true, nullptr);
  other->transform()->SetPosition({30, 0, 60});  // inside its town, wherever that is
  Frames(300, 0.02);
  EXPECT_FALSE(Met(army));
  EXPECT_FALSE(army->script_move->move);
  EXPECT_NEAR(army->transform()->position().z, 40, 0.01) << "it stops where the target was last seen";
  EXPECT_NEAR(army->transform()->position().x, 0, 0.01);
}

TEST_F(MapMoveTest, IconsFollowGroundSeaAndCamp) {
  sc_global_unit* army = Unit(1, 0, {Entry(1, 1, 10)}, {60, 0, 0});
  Frames(1);
  sc_global_move& m = *army->script_move;
  ASSERT_TRUE(m.icon_player && m.icon_ship && m.icon_camp) << "figure, ship and camp made from the content";
  EXPECT_EQ(m.icon_index, EnumGlobalMove::Ground);
  EXPECT_TRUE(m.icon_player->gameObject()->activeSelf());
  m.Go({160, 0, 0}, nullptr);
  Frames(200, 0.02);
  EXPECT_EQ(m.icon_index, EnumGlobalMove::Water);
  EXPECT_TRUE(m.icon_ship->gameObject()->activeSelf());
  EXPECT_FALSE(m.icon_player->gameObject()->activeSelf());
  // Back on land it camps for a siege, then marches on at the next order.
  m.Go({40, 0, 0}, nullptr);
  Frames(300, 0.02);
  m.doing = sc_global_move::EnumDoing::siege;
  m.Stop();
  EXPECT_EQ(m.icon_index, EnumGlobalMove::Camp);
  EXPECT_TRUE(m.icon_camp->gameObject()->activeSelf());
  m.Go({0, 0, 30}, nullptr);
  EXPECT_FALSE(m.camp);
  EXPECT_EQ(m.icon_index, EnumGlobalMove::Ground);
  EXPECT_TRUE(m.icon_player->gameObject()->activeSelf()) << "the figure shows at once";
}

TEST_F(MapMoveTest, AMountedArmyTakesItsCulturesRiderFigure) {
  struct Case {
    const char* name;
    int clan, squad, horse;  // horse: the player's horse slot
    int icon;                // clan c walks as figure c and rides as c + 3
  } cases[] = {
      {"foot squad", 1, 0, 0, 1},
      {"mounted squad", 1, 1, 0, 4},
      {"the player on foot", 0, 1, 0, 0},
      {"the player with a horse", 0, 0, 600, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.clan == 0) {
      game->player = info->clan[0]->units[1];
      game->player->armor[6]->value = {c.horse};
    }
    sc_global_unit* army = Unit(c.clan, 0, {Entry(c.clan, 1, 10)}, {0, 0, 0});
    army->global_unit->squad = c.squad;
    Frames(1);
    EXPECT_EQ(army->global_unit->icon, c.icon);
    ASSERT_TRUE(army->script_move->icon_player);
    EXPECT_EQ(army->script_move->icon_player->name(), "walk_" + std::to_string(c.icon));
  }
}

TEST_F(MapMoveTest, ThePlayerIsWarnedWhenTheShipsAreTooFew) {
  game->list_info = Make("list_info")->AddComponent<gui_info>();
  sc_global_unit* army = Unit(0, 0, {Entry(0, 1, 60)}, {60, 0, 0});
  Frames(1);
  army->script_move->Go({160, 0, 0}, nullptr);
  Frames(300, 0.02);
  ASSERT_EQ(army->script_move->icon_index, EnumGlobalMove::Water);
  EXPECT_EQ(army->script_move->local_speed, 10);
  ASSERT_FALSE(game->list_info->element.empty());
  EXPECT_NE(game->list_info->element.back()->text.find("Not enough space on the ships."), std::string::npos);
}

TEST_F(MapMoveTest, FarArmiesMoveInOneSecondJumps) {
  camera = 900;
  sc_global_unit* army = Unit(1, 0, {Entry(1, 1, 50)}, {0, 0, -150});
  Frames(1);
  army->InCamera();
  sc_global_move& m = *army->script_move;
  ASSERT_TRUE(m.out_camera);
  m.timer_temp = 2.5f;
  m.Go({0, 0, 150}, nullptr);
  const float start = army->transform()->position().z;
  Frames(245, 0.01);  // 2.45 s: no step yet
  EXPECT_FLOAT_EQ(army->transform()->position().z, start);
  Frames(10, 0.01);  // 2.55 s: one step of 1 s of travel
  EXPECT_NEAR(army->transform()->position().z - start, 20.0f / 1.5f, 0.01);
  Frames(250, 0.01);
  EXPECT_NEAR(army->transform()->position().z - start, 2 * 20.0f / 1.5f, 0.01);
  EXPECT_FALSE(army->script_move->body->gameObject()->activeSelf()) << "far icons are not drawn";
}

TEST_F(MapMoveTest, TheFigureWalksAndStandsStill) {
  sc_global_unit* army = Unit(1, 0, {Entry(1, 1, 10)}, {0, 0, 0});
  Frames(1);
  sc_global_anim* anim = army->script_move->script_anim.get();
  ASSERT_NE(anim, nullptr);
  ASSERT_FALSE(anim->run_mesh.empty());
  army->script_move->Go({0, 0, 60}, nullptr);
  std::set<const eng::Mesh*> shown;
  for (int i = 0; i < 40; ++i) {
    Frames(1, 0.02);
    shown.insert(anim->mesh_filter->sharedMesh.get());
  }
  EXPECT_GE(shown.size(), 3u) << "walk frames swap";
  Frames(400, 0.02);
  EXPECT_FALSE(army->script_move->move);
  EXPECT_EQ(anim->mesh_filter->sharedMesh.get(), anim->idle_mesh.get());
}

}  // namespace
