// The map's set-up markers: building markers registered by group in scene order, wander
// areas and the random places drawn from them, the path nodes and their links.
#include <gtest/gtest.h>

#include "campaign/map/map_fixture.h"
#include "campaign/map/sc_add_global_builds.h"

namespace BANNERET_UNIT {

class MapMarkersTest : public test::MapTest {};

TEST_F(MapMarkersTest, ActiveMarkersOfActiveGroupsRegisterInSceneOrder) {
  eng::Object* set = Make("Buildings");
  auto* builds = set->AddComponent<sc_add_global_builds>();
  std::vector<sc_global_build_set*> markers;
  for (int g = 0; g < 3; ++g) {
    eng::Object* group = Make("group_" + std::to_string(g), &set->transform());
    // AddComponent still runs on all nine markers, so a switched-off group has to be left out when
    // the markers are registered.
    group->SetActive(g < 2);  // the third group is switched off
    for (int k = 0; k < 3; ++k) {
      eng::Object* m = Make("marker_" + std::to_string(g) + std::to_string(k), &group->transform());
      m->SetActive(!(g == 1 && k == 1));
      auto* b = m->AddComponent<sc_global_build_set>();
      b->unit->clan = 1;
      b->unit->type = 1;
      // Switched-off markers are stored too, so a marker's position in this list is always 3 * g +
      // k.
      markers.push_back(b);
    }
  }
  info->current_mod->load_global_units = true;
  builds->AddBuilds();
  ASSERT_EQ(game->building_points.size(), 5u);
  // Positions in markers, by point number: 4 is off itself and 6 to 8 sit in the group that is
  // off. Numbering leaves no gap, so point 4 is marker 5 (g = 1, k = 2).
  const std::vector<int> expect_marker = {0, 1, 2, 3, 5};
  for (int p = 0; p < 5; ++p) {
    const ClassGlobalMapUnit& r = *markers[static_cast<size_t>(expect_marker[static_cast<size_t>(p)])]->unit;
    EXPECT_EQ(r.point, p);
    // Equals the point number here because every marker has clan 1, which starts with no
    // buildings.
    EXPECT_EQ(r.index_unit, p) << "its place in the clan's buildings";
    EXPECT_EQ(game->building_points[static_cast<size_t>(p)].get(), r.transform_point.get());
  }
  EXPECT_EQ(info->global_unit.size(), 5u) << "the era's armies (none here), then these";
}

TEST_F(MapMarkersTest, RandomPlacesLieInAnAreaOnTheGround) {
  eng::Object* area = Make("place");
  // The land's top is at y = 0, so a place that kept the area's height of 30 would fail the height
  // check below.
  area->transform().SetPosition({-50, 30, 20});
  // The size counts from the centre to each side, its second number along z: x runs from -70 to
  // -30 and z from 10 to 30, all over land.
  area->AddComponent<sc_global_place>()->size = {20, 10};
  Frames(2);
  ASSERT_EQ(game->target.size(), 1u);
  EXPECT_EQ(game->target[0]->index, 0);
  for (int i = 0; i < 200; ++i) {
    const eng::Vector3 p = game->GetRandomPlace();
    ASSERT_LE(std::abs(p.x + 50), 20.0f);
    ASSERT_LE(std::abs(p.z - 20), 10.0f);
    ASSERT_NEAR(p.y, 0, 1e-3) << "dropped onto the land";
  }
}

TEST_F(MapMarkersTest, WithoutWanderAreasAnArmyKeepsItsPlace) {
  ASSERT_TRUE(game->target.empty());
  EXPECT_EQ(game->GetRandomPlace({12, 0, -7}), eng::Vector3(12, 0, -7));
}

TEST_F(MapMarkersTest, PathNodesRegisterWithTheirLinks) {
  std::vector<eng::Object*> nodes;
  for (int i = 0; i < 3; ++i) {
    nodes.push_back(Make("node_" + std::to_string(i)));
    nodes.back()->transform().SetPosition({10.0f * i, 0, 0});
  }
  // Links are transforms, so every node must exist before the first is linked.
  for (int i = 0; i < 3; ++i) {
    auto* p = nodes[static_cast<size_t>(i)]->AddComponent<sc_global_point>();
    p->radius = 3;
    // Each links to the next; the last back to the first.
    p->near_point = {&nodes[static_cast<size_t>((i + 1) % 3)]->transform()};
  }
  Frames(3);
  ASSERT_EQ(game->path.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(game->path[static_cast<size_t>(i)]->index, i);
    // The links given as transforms come back as indices into path; node 2 gives (2 + 1) % 3 = 0.
    EXPECT_EQ(game->path[static_cast<size_t>(i)]->near_point, std::vector<int>{(i + 1) % 3});
    EXPECT_FLOAT_EQ(game->path[static_cast<size_t>(i)]->radius, 3);
  }
}

}  // namespace
