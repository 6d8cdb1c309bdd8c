// Navigation meshes: baking from colliders, the queries bots use, carving obstacles, and
// baked files saved, loaded and refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::NavMesh::AllAreas;
using eng::NavMeshBuilder::CollectObjects;
using eng::NavMeshHit;
using eng::NavMeshObstacle;
using eng::NavMeshPath;
using eng::NavMeshPathStatus;
using eng::Object;
using eng::Vector3;
namespace NavMesh = eng::NavMesh;
namespace NavMeshFile = eng::NavMeshFile;

// Area constants are bit positions, while queries take and return masks, so each area is shifted
// into a bit before use.
constexpr int kWalkable = 1 << NavMesh::kWalkableArea;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Sums the straight pieces between corners. The loop starts at 1, so a path with no corners or
// with one has length 0.
float Length(const NavMeshPath& p) {
  float len = 0;
  for (size_t i = 1; i < p.corners.size(); ++i) len += Vector3::Distance(p.corners[i - 1], p.corners[i]);
  return len;
}

// Works on a live scene: a test places objects, calls Bake, then asks the free functions in
// NavMesh, which answer from the data Bake added. Colliders placed after Bake are not in the mesh,
// so geometry has to come first.
class NavTest : public test::EngineTest {
 protected:
  // A 40 x 40 floor with its top at y = 0.
  void SetUp() override {
    EngineTest::SetUp();
    // A box is centred on its position, so the floor spans y -1 to 0 and x and z from -20 to 20.
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  }
  // Returns the collider, so a test can make it a trigger, disable it, or reach its object to add
  // further components. All of that has to happen before the bake reads the scene.
  eng::BoxCollider* Box(const std::string& name, const Vector3& at, const Vector3& size) {
    Object* o = Make(name);
    o->transform().SetPosition(at);
    auto* b = o->AddComponent<eng::BoxCollider>();
    b->size = size;
    return b;
  }
  // A wall 2 high across x = 0, from z0 to z1.
  void Wall(float z0, float z1) { Box("wall", {0, 1, (z0 + z1) / 2}, {1, 2, z1 - z0}); }
  eng::NavMeshDataPtr Bake(const std::string& scene = "nav_test") {
    std::string error;
    // With no root and a mask of -1, which has all bits set, neither hierarchy nor layer filters
    // anything out. The last argument is the area a source gets unless a NavMeshModifier overrides
    // it.
    auto sources = eng::NavMeshBuilder::CollectSources(nullptr, -1, CollectObjects::All, NavMesh::kWalkableArea);
    auto data = eng::NavMeshBuilder::BuildNavMeshData(eng::NavMeshBuildSettings{}, sources, scene, &error);
    EXPECT_TRUE(data) << error;
    NavMesh::AddNavMeshData(data);
    return data;
  }
  // Drops the bool from CalculatePath; callers judge the result by status and corners. A failed
  // path comes back as PathInvalid with fewer than two corners.
  NavMeshPath Path(const Vector3& from, const Vector3& to, int mask = AllAreas) {
    NavMeshPath p;
    NavMesh::CalculatePath(from, to, mask, p);
    return p;
  }
};

TEST_F(NavTest, PathGoesAroundAWallAndIsPartialToAnIsland) {
  Wall(-10, 10);
  // A closed pen: its inside is an island no path reaches.
  Box("pen_n", {12, 1, 15.75f}, {8, 2, 0.5f});
  // The pen is centred on (12, 12). Each wall is 0.5 thick, so the inner faces stand at 8.5 and
  // 15.5 and the outer ones at 8 and 16.
  Box("pen_s", {12, 1, 8.25f}, {8, 2, 0.5f});
  Box("pen_e", {15.75f, 1, 12}, {0.5f, 2, 8});
  Box("pen_w", {8.25f, 1, 12}, {0.5f, 2, 8});
  auto data = Bake();
  EXPECT_GT(eng::NavMeshDataTileCount(*data), 4) << "a 40 m field bakes in several tiles";

  NavMeshPath around = Path({-5, 0, 0}, {5, 0, 0});
  EXPECT_EQ(around.status, NavMeshPathStatus::PathComplete);
  // Start, target and at least two bends: the wall is 1 thick and the agent keeps its radius away,
  // so the path turns once on each side of the wall's end.
  ASSERT_GE(around.corners.size(), 4u);
  EXPECT_NEAR(around.corners.front().x, -5, 0.01f);
  EXPECT_NEAR(around.corners.back().x, 5, 0.01f);
  bool rounds_end = false;
  for (const Vector3& c : around.corners) rounds_end |= std::abs(c.z) > 10;
  EXPECT_TRUE(rounds_end) << "the corners pass an end of the wall";
  // The direct line would be 10. Round an end it is about 11.2 out to (-1, 10.5), 2 across and
  // 11.2 back, some 24.5 in all.
  EXPECT_GT(Length(around), 20);

  NavMeshPath partial = Path({-5, 0, 0}, {12, 0, 12});
  EXPECT_EQ(partial.status, NavMeshPathStatus::PathPartial);
  ASSERT_GE(partial.corners.size(), 2u);
  const Vector3 end = partial.corners.back();
  EXPECT_FALSE(end.x > 8.5f && end.x < 15.5f && end.z > 8.5f && end.z < 15.5f) << "ends outside the pen";
  // The mesh outside stops 0.5 short of the outer faces, at 7.5. Even its furthest point there,
  // the corner (7.5, 7.5), is 4.5 * sqrt(2) = 6.36 from the target.
  EXPECT_LT(Vector3::Distance(end, {12, 0, 12}), 6.5f) << "at the pen's wall";
}

// An end with no mesh near it makes the path invalid, unlike an end on an unreachable island,
// which gives a partial path.
TEST_F(NavTest, FailedPathsLeaveFewerThanTwoCorners) {
  Bake();
  const struct {
    const char* what;
    Vector3 from, to;
    int mask;
  } cases[] = {
      {"start far off the mesh", {0, 0, 60}, {5, 0, 5}, AllAreas},
      {"start high above it", {0, 30, 0}, {5, 0, 5}, AllAreas},
      {"target far off the mesh", {5, 0, 5}, {0, 0, 60}, AllAreas},
      {"NaN start", {kNaN, 0, 0}, {5, 0, 5}, AllAreas},
      {"NaN target", {0, 0, 0}, {5, kNaN, 5}, AllAreas},
      {"a mask without the walkable area", {0, 0, 0}, {5, 0, 5}, 1 << NavMesh::kJumpArea},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshPath p;
    p.corners = {{1, 1, 1}, {2, 2, 2}};  // a stale path is cleared
    p.status = NavMeshPathStatus::PathComplete;
    EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, c.mask, p));
    // Zero corners or one both count as a failure, so callers should test for at least two before
    // they walk a path.
    EXPECT_LT(p.corners.size(), 2u);
    EXPECT_EQ(p.status, NavMeshPathStatus::PathInvalid);
  }
  // With the mesh gone the query still has to return normally, with nothing to walk.
  NavMesh::RemoveAllNavMeshData();
  EXPECT_LT(Path({0, 0, 0}, {5, 0, 5}).corners.size(), 2u) << "no mesh at all";
}

TEST_F(NavTest, SamplePositionFindsTheMeshWithinTheDistance) {
  Bake();
  // The floor's mesh ends 0.5 (the agent radius) inside its edge at x = 20.
  const struct {
    Vector3 at;
    // The reach is a 3D distance from the query point: (3, 12, 3) is 12 above the mesh and so
    // misses at 10, while 1.5 above is found.
    float max_distance;
    bool found;
    Vector3 expect;
  } cases[] = {
      {{3, 1.5f, 3}, 10, true, {3, 0, 3}},       // above the mesh: straight down
      {{3, 0, 3}, 0.5f, true, {3, 0, 3}},        // on it
      {{25.5f, 0, 0}, 10, true, {19.5f, 0, 0}},  // 6 off its edge
      {{31.5f, 0, 0}, 10, false, {}},            // 12 off: beyond 10
      {{31.5f, 0, 0}, 15, true, {19.5f, 0, 0}},
      {{3, 12, 3}, 10, false, {}},
      {{kNaN, 0, 3}, 10, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z << " within " << c.max_distance);
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.at, hit, c.max_distance, kWalkable), c.found);
    EXPECT_EQ(hit.hit, c.found);
    // After a miss only the hit flag is checked; position, distance and mask are not compared.
    if (!c.found) continue;
    EXPECT_LT(Vector3::Distance(hit.position, c.expect), 0.35f)
        << hit.position.x << "," << hit.position.y << "," << hit.position.z;
    // The distance is measured from the point as given, height included, to the point found: about
    // 1.5 for the first case.
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.at), 1e-3f);
    // The mask holds the area of the spot that was found, not a copy of the query's mask. The
    // areas test shows the difference by asking with AllAreas.
    EXPECT_EQ(hit.mask, kWalkable);
  }
}

TEST_F(NavTest, FindClosestEdgeGivesTheNearestBoundary) {
  Wall(-10, 10);
  Bake();
  const struct {
    Vector3 at;
    // The normal points from the edge into the mesh. The wall's face is at x = -0.5 and the agent
    // radius moves the edge to -1, so from x = -3 the distance is 2 and the normal is -x.
    Vector3 edge, normal;
    float distance;
  } cases[] = {
      {{-15, 0, 0}, {-19.5f, 0, 0}, {1, 0, 0}, 4.5f},  // the floor's edge
      {{-3, 0, 2}, {-1, 0, 2}, {-1, 0, 0}, 2},        // the wall's side
      {{-1, 0, 5}, {-1, 0, 5}, {-1, 0, 0}, 0},        // on the edge: the normal still points in
      {{-25, 0, 3}, {-19.5f, 0, 3}, {1, 0, 0}, 0},    // off the mesh: from the mesh point nearest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.z);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::FindClosestEdge(c.at, hit, kWalkable));
    EXPECT_LT(Vector3::Distance(hit.position, c.edge), 0.35f)
        << hit.position.x << "," << hit.position.y << "," << hit.position.z;
    // A point off the mesh is first moved onto it, and the distance counts from there: (-25, 0, 3)
    // gives 0, not 5.5.
    EXPECT_NEAR(hit.distance, c.distance, 0.35f);
    // For unit vectors a dot product above 0.95 means less than about 18 degrees apart.
    EXPECT_GT(Vector3::Dot(hit.normal, c.normal), 0.95f) << hit.normal.x << "," << hit.normal.z;
  }
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::FindClosestEdge({kNaN, 0, 0}, hit, kWalkable));
  // This point lies 80 beyond the floor's edge at z = 20, whereas the 5.5 in the last table row
  // was still within reach.
  EXPECT_FALSE(NavMesh::FindClosestEdge({0, 0, 100}, hit, kWalkable)) << "nothing within the search extent";
}

TEST_F(NavTest, RaycastStopsAtTheWall) {
  Wall(-10, 10);
  Bake();
  NavMeshHit hit;
  // True means the ray was blocked. It leaves x = -5 and meets the mesh edge at x = -1, hence a
  // distance of 4 and a normal facing back at the start.
  EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, AllAreas));
  EXPECT_NEAR(hit.position.x, -1, 0.35f);
  EXPECT_NEAR(hit.distance, 4, 0.35f);
  EXPECT_GT(Vector3::Dot(hit.normal, {-1, 0, 0}), 0.95f);
  // Runs parallel to the wall and stays inside the mesh, so nothing blocks it. The same hit is
  // passed again, so a clear ray has to write the flag as well.
  EXPECT_FALSE(NavMesh::Raycast({-5, 0, -15}, {-5, 0, 15}, hit, AllAreas));
  EXPECT_FALSE(hit.hit);
  // A non-finite end also gives false, so false alone does not prove that the way is clear.
  EXPECT_FALSE(NavMesh::Raycast({-5, 0, 0}, {kNaN, 0, 0}, hit, AllAreas));
}

// Which colliders a bake sees, and how each shape cuts the floor.
TEST_F(NavTest, BakeTakesStaticSolidCollidersOnly) {
  auto* pillar = Make("pillar");
  pillar->transform().SetPosition({6, 1, 6});
  pillar->AddComponent<eng::CapsuleCollider>()->radius = 1;
  auto* log_x = Make("log");  // a capsule lying along x, scaled up twice
  log_x->transform().SetPosition({-6, 0, 10});
  log_x->transform().SetLocalScale({2, 2, 2});
  auto* cap = log_x->AddComponent<eng::CapsuleCollider>();
  cap->direction = 0;
  cap->radius = 0.5f;
  // The scale makes the radius 1 and the height 8, so the log covers x from -10 to -2. The query
  // at x = -8.5 depends on both scale and direction: unscaled, the log would end at -8, and turned
  // along z it would not come near.
  cap->height = 4;
  auto* ball = Make("ball");
  ball->transform().SetPosition({-6, 0.5f, -6});
  ball->AddComponent<eng::SphereCollider>()->radius = 1.5f;
  auto* ramp = Make("block");  // a mesh collider: a 2 x 2 roof 3 up
  ramp->transform().SetPosition({10, 3, -10});
  // Placed in the world, the roof covers x 8 to 12 and z -12 to -8 at y = 3. It is queried at its
  // own height, which shows that a mesh collider gives ground to stand on.
  ramp->AddComponent<eng::MeshCollider>()->SetTriangles({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}},
                                                         {0, 1, 2, 0, 2, 3});
  // None of these cut the floor.
  auto* body = Box("crate", {0, 1, -6}, {3, 2, 3});
  body->gameObject()->AddComponent<eng::Rigidbody>();
  Box("trigger", {0, 1, 6}, {3, 2, 3})->is_trigger = true;
  // Carving is switched off so that a hole here could only come from the box collider, which a
  // bake skips on an object that carries an obstacle.
  Box("gate", {6, 1, -6}, {3, 2, 3})->gameObject()->AddComponent<NavMeshObstacle>()->carving = false;
  Box("ignored", {-12, 1, 0}, {3, 2, 3})->gameObject()->AddComponent<eng::NavMeshModifier>()->ignore_from_build = true;
  auto* off = Box("disabled", {12, 1, 0}, {3, 2, 3});
  // Has to come before Bake, which looks at the enabled state while it collects.
  off->SetEnabled(false);
  Bake();

  const struct {
    const char* what;
    Vector3 at;
    bool on_mesh;
  } cases[] = {
      {"capsule pillar", {6, 0, 6}, false},   {"lying capsule", {-8.5f, 0, 10}, false},
      {"sphere", {-6, 0, -6}, false},         {"mesh roof", {10, 3, -10}, true},
      {"dynamic body", {0, 0, -6}, true},     {"trigger", {0, 0, 6}, true},
      {"obstacle's own collider", {6, 0, -6}, true}, {"ignored by its modifier", {-12, 0, 0}, true},
      {"disabled collider", {12, 0, 0}, true}, {"open floor", {0, 0, 15}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit;
    // The reach of 0.3 is short on purpose of the cases: the holes extend well over 1 from their
    // centres and the tops of the shapes are higher than 0.3, so neither can answer for the floor.
    EXPECT_EQ(NavMesh::SamplePosition(c.at, hit, 0.3f, AllAreas), c.on_mesh);
  }
  // The mesh collider's roof is not under the floor's layer mask when left out.
  ramp->layer = 9;
  // All layers except 9, where the roof has just been put. It is the scene's only mesh collider,
  // so no source of that shape may remain. Collecting alone is enough here; nothing is baked.
  auto sources = eng::NavMeshBuilder::CollectSources(nullptr, ~(1 << 9), CollectObjects::All, 0);
  for (const auto& s : sources) EXPECT_NE(s.shape, eng::NavMeshBuildSourceShape::Mesh);
}

TEST_F(NavTest, RenderMeshesStandForTheWorldWhenAsked) {
  namespace Procedural = eng::Procedural;
  // Drawn only, no colliders: a pillar on the floor, and a raised deck beside it.
  Object* pillar = Procedural::CreatePrimitive(Procedural::PrimitiveType::Cube, nullptr, false);
  pillar->transform().SetPosition({5, 1, 5});
  // A cube of side 2 centred at y = 1 stands on the floor, with its top at y = 2.
  pillar->transform().SetLocalScale({2, 2, 2});
  Object* deck = Procedural::CreatePrimitive(Procedural::PrimitiveType::Plane, nullptr, false);
  deck->transform().SetPosition({-10, 3, -10});
  Object* cart = Procedural::CreatePrimitive(Procedural::PrimitiveType::Cube, nullptr, false);
  cart->transform().SetPosition({-5, 1, 5});
  cart->transform().SetLocalScale({2, 2, 2});
  cart->AddComponent<eng::Rigidbody>();  // moves: not part of the world

  const struct {
    eng::NavMeshBuilder::CollectGeometry geometry;
    bool pillar_cuts, deck_walkable;
  } cases[] = {
      {eng::NavMeshBuilder::CollectGeometry::PhysicsColliders, false, false},
      // Only the drawn meshes: the floor box has none, so the deck and the pillar's top are all.
      {eng::NavMeshBuilder::CollectGeometry::RenderMeshes, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.geometry));
    auto sources = eng::NavMeshBuilder::CollectSources(nullptr, -1, CollectObjects::All, 0, c.geometry);
    // The second pass adds its mesh without removing the first, so its results hold only because
    // queries go to the data added last.
    NavMesh::AddNavMeshData(eng::NavMeshBuilder::BuildNavMeshData({}, sources, "t"));
    NavMeshHit hit;
    // In the second pass there is no ground at y = 0 at all, and the pillar's top at y = 2 is
    // beyond the reach of 0.4.
    EXPECT_EQ(NavMesh::SamplePosition({5, 0, 5}, hit, 0.4f, AllAreas), !c.pillar_cuts);
    EXPECT_EQ(NavMesh::SamplePosition({-10, 3, -10}, hit, 0.4f, AllAreas), c.deck_walkable);
    // False in both passes for different reasons: the cart has no collider for the first, and its
    // Rigidbody keeps its drawn mesh out of the second.
    EXPECT_EQ(NavMesh::SamplePosition({-5, 2, 5}, hit, 0.4f, AllAreas), false) << "the cart's top is no ground";
  }
}

TEST_F(NavTest, BadSourcesAreLeftOutAndBadSettingsRefused) {
  eng::NavMeshBuildSource floor;
  floor.shape = eng::NavMeshBuildSourceShape::Box;
  floor.size = {20, 1, 20};
  floor.transform = eng::Matrix4x4::Translate({0, -0.5f, 0});
  eng::NavMeshBuildSource nan_vertex;
  nan_vertex.vertices = {{0, 0, 0}, {1, kNaN, 0}, {0, 0, 1}};
  nan_vertex.indices = {0, 1, 2};
  eng::NavMeshBuildSource bad_index = nan_vertex;
  // Mends the copied NaN so that the index is the only thing wrong: 3 points past the three
  // vertices 0 to 2.
  bad_index.vertices[1].y = 0;
  bad_index.indices = {0, 1, 3};
  eng::NavMeshBuildSource bad_area = floor;
  bad_area.area = 16;
  eng::NavMeshBuildSource nan_size = floor;
  nan_size.size.x = kNaN;
  std::string error;
  // One usable source is enough for a mesh. The floor stands second in the list, so the bad ones
  // are numbered 0, 2, 3 and 4 by their place in the input.
  auto data = eng::NavMeshBuilder::BuildNavMeshData({}, {nan_vertex, floor, bad_index, bad_area, nan_size}, "t", &error);
  ASSERT_TRUE(data) << error;
  // Sources left out are reported in the log, since the build as a whole succeeds and returns
  // data.
  for (const char* why : {"source 0 left out (a non-finite vertex)", "source 2 left out (an index out of range)",
                          "source 3 left out (area 16 out of range)", "source 4 left out (a non-finite transform"})
    EXPECT_TRUE(LogHas(why)) << why;

  const struct {
    const char* what;
    // A list with only bad sources ends in the same message as an empty one, because they are
    // dropped before the build looks for geometry.
    std::vector<eng::NavMeshBuildSource> sources;
    eng::NavMeshBuildSettings settings;
    std::string message;
  } refused[] = {
      {"no geometry", {}, {}, "no geometry"},
      {"only bad sources", {nan_vertex}, {}, "no geometry"},
      {"nothing walkable: a wall only", {[] {
         eng::NavMeshBuildSource s;
         // All three points have x = 0, so the triangle is upright: valid geometry, but too steep
         // to stand on.
         s.vertices = {{0, 0, 0}, {0, 3, 0}, {0, 0, 3}};
         s.indices = {0, 1, 2};
         return s;
       }()},
       {}, "nothing walkable"},
      {"NaN cell size", {floor}, [] {
         eng::NavMeshBuildSettings s;
         s.cell_size = kNaN;
         return s;
       }(), "finite"},
      {"zero agent height", {floor}, [] {
         eng::NavMeshBuildSettings s;
         s.agent_height = 0;
         return s;
       }(), "above 0"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    // The string is shared by all cases, so it is emptied to keep an earlier message from passing
    // for this one.
    error.clear();
    EXPECT_FALSE(eng::NavMeshBuilder::BuildNavMeshData(c.settings, c.sources, "t", &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(NavTest, AreasMasksAndCosts) {
  // A mud strip across most of the floor, in named area 3; past z = 12 it is plain floor.
  NavMesh::SetAreaName(3, "Mud");
  ASSERT_EQ(NavMesh::GetAreaFromName("Mud"), 3);
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), NavMesh::kWalkableArea);
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
  // The strip covers x -2 to 2 and z -20 to 12, and rises only 0.05 above the floor, low enough to
  // walk onto.
  auto* mud = Box("mud", {0, 0, -4}, {4, 0.1f, 32});
  auto* mod = mud->gameObject()->AddComponent<eng::NavMeshModifier>();
  mod->override_area = true;
  mod->area = 3;
  Bake();

  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f, AllAreas));
  EXPECT_EQ(hit.mask, 1 << 3);
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, kWalkable)) << "walkable only: beside the mud";
  // The nearest plain floor starts at the strip's edge, x = 2 or -2; 1.9 leaves a little room for
  // the bake.
  EXPECT_GT(std::abs(hit.position.x), 1.9f);

  const Vector3 a{-6, 0, 0}, b{6, 0, 0};
  EXPECT_LT(Length(Path(a, b)), 12.5f) << "straight through at cost 1";
  // The detour goes by (-2, 12) and (2, 12): about 12.6 + 4 + 12.6 = 29, against 12 straight
  // across.
  EXPECT_GT(Length(Path(a, b, kWalkable)), 25) << "without the mud: round its end";
  // Costs apply when a path is computed, so no new bake is needed. Crossing now weighs 8 + 4 * 10
  // = 48, more than the detour's 29.
  NavMesh::SetAreaCost(3, 10);
  EXPECT_GT(Length(Path(a, b)), 25) << "dear mud: round its end";
  NavMesh::SetAreaCost(3, 0.5f);  // below 1 is refused
  // The refused value leaves the earlier cost in force.
  EXPECT_EQ(NavMesh::GetAreaCost(3), 10);
}

TEST_F(NavTest, TurnedBoxObstacleCutsAlongItsTurnedAxis) {
  Bake();
  Object* o = Make("beam");
  o->transform().SetEulerAngles({0, 45, 0});  // local x now runs towards (1, 0, -1)
  auto* beam = o->AddComponent<NavMeshObstacle>();
  beam->size = {12, 2, 1};
  NavMeshHit hit;
  // Both points are 4.24 from the centre. This one lies along the beam, within its half length of
  // 6; the next lies square to it, far outside its half thickness of 0.5.
  EXPECT_FALSE(NavMesh::SamplePosition({3, 0, -3}, hit, 0.4f, AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 3}, hit, 0.4f, AllAreas));
  const Vector3 beside{-3.3f, 0, 2.7f};  // 0.42 off the beam's axis
  o->transform().SetLocalScale({1, 1, 2});  // the scale counts: now 2 thick
  // With a half thickness of 1 the point is 0.58 inside the beam, further than the reach of 0.4.
  // Unscaled it would be only 0.08 inside.
  EXPECT_FALSE(NavMesh::SamplePosition(beside, hit, 0.4f, AllAreas));
}

// A divide across x = 0 with two gaps: a short way at z = 0 and a long one at z = 15.
class NavObstacleTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    Wall(-20, -1.5f);
    Wall(1.5f, 13.5f);
    Wall(16.5f, 20);
    // Baked before the gate exists. The gate has no collider either, so whatever closes the short
    // way is the obstacle's carving and not the baked data.
    Bake();
    gate_ = Make("gate");
    gate_->transform().SetPosition({0, 1, 0});
    obstacle_ = gate_->AddComponent<NavMeshObstacle>();
    // 4 across z covers the 3 m gap from -1.5 to 1.5 with 0.5 to spare at each side.
    obstacle_->size = {1, 2, 4};
  }
  // Tells which gap the path took: 10 straight through the short one, or about 14.6 + 2 + 14.6 =
  // 31 by way of the long one. The limits 11 and 25 in the tests lie between the two.
  float Way() { return Length(Path({-5, 0, 0}, {5, 0, 0})); }
  Object* gate_ = nullptr;
  NavMeshObstacle* obstacle_ = nullptr;
};

TEST_F(NavObstacleTest, SwitchingReroutesTheNextPath) {
  EXPECT_TRUE(obstacle_->isCarved());
  EXPECT_GT(Way(), 25) << "the gate closes the short way";
  obstacle_->SetEnabled(false);
  EXPECT_LT(Way(), 11) << "open: at once, with no frame between";
  gate_->SetActive(true);
  obstacle_->SetEnabled(true);
  EXPECT_GT(Way(), 25);
  gate_->SetActive(false);
  EXPECT_LT(Way(), 11) << "an inactive object cuts nothing";
  gate_->SetActive(true);
  Frames(1);
  EXPECT_GT(Way(), 25);
  // Neither gate_ nor obstacle_ may be used after this. Unlike switching, destroying is given a
  // frame before the next query.
  eng::Runtime::Get().Destroy(gate_);
  Frames(1);
  EXPECT_LT(Way(), 11) << "a destroyed obstacle leaves the mesh";
}

TEST_F(NavObstacleTest, ObstacleFollowsItsTransformAndShape) {
  gate_->transform().SetPosition({0, 1, 15});  // into the long way: the short one is open
  EXPECT_LT(Way(), 11);
  gate_->transform().SetPosition({0, 1, 0});
  // Shape, radius and size are plain fields with no setter to announce a change, so the next query
  // has to notice the new values itself.
  obstacle_->shape = eng::NavMeshObstacleShape::Capsule;
  obstacle_->radius = 2;
  EXPECT_GT(Way(), 25) << "a capsule of radius 2 fills the 3 m gap";
  // Now only 1 m of the gap's 3 is taken, and the path can squeeze past.
  obstacle_->radius = 0.5f;
  EXPECT_LT(Way(), 11) << "one of radius 0.5 leaves room";
  obstacle_->shape = eng::NavMeshObstacleShape::Box;
  obstacle_->size = {4, 2, 1};  // thin across z: turned a quarter it closes the gap again
  EXPECT_LT(Way(), 11);
  // Turns the side of length 4 from x to z, so it spans the gap although no field of the obstacle
  // changed.
  gate_->transform().SetEulerAngles({0, 90, 0});
  EXPECT_GT(Way(), 25);
}

TEST_F(NavObstacleTest, NonFiniteSizeIsRefused) {
  obstacle_->size = {1, kNaN, 4};
  // Counted after the bad size is stored, so the one new line comes from the queries and not from
  // the assignment.
  const size_t lines = log.size();
  EXPECT_LT(Way(), 11) << "refused: cuts nothing";
  EXPECT_LT(Way(), 11);
  ASSERT_EQ(log.size(), lines + 1) << "one line, not one per query";
  EXPECT_TRUE(LogHas("NavMeshObstacle on gate refused"));
  EXPECT_FALSE(obstacle_->isCarved());
  obstacle_->size = {1, 2, 4};
  // A valid size is enough to bring the cut back; the obstacle need not be enabled again.
  EXPECT_GT(Way(), 25) << "cuts again once fixed";
}

TEST_F(NavObstacleTest, ObstaclesCarveANewMeshToo) {
  // The new data has the short way open, since the gate is no collider. The path is long only if
  // the existing obstacle is carved into this mesh as well.
  Bake("another");  // same geometry, new data
  EXPECT_TRUE(obstacle_->isCarved());
  EXPECT_GT(Way(), 25);
}

// Saved, loaded back and refused.
class NavFileTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    Wall(-10, 10);
    // The scene id given to the bake is stored in the file, and a load that asks for another id is
    // refused.
    data_ = Bake("battle_field");
    file_ = dir_ / "nav" / "battle_field.navmesh";
    std::string error;
    ASSERT_TRUE(NavMeshFile::Save(*data_, file_, &error)) << error;
  }
  std::vector<unsigned char> Bytes() { return *eng::File::ReadBytes(file_); }
  eng::NavMeshDataPtr data_;
  std::filesystem::path file_;
};

TEST_F(NavFileTest, LoadedMeshAnswersTheSameQueries) {
  // With the target at z = 3 the wall's +z end is clearly the shorter way round, so there is one
  // best path and its corners can be compared exactly.
  const NavMeshPath baked = Path({-5, 0, 0}, {5, 0, 3});
  NavMeshHit baked_edge;
  NavMesh::FindClosestEdge({-3, 0, 2}, baked_edge, AllAreas);
  // Without this the answers below could still come from the mesh baked in SetUp.
  NavMesh::RemoveAllNavMeshData();

  std::string error;
  auto loaded = NavMeshFile::Load(file_, "battle_field", &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(eng::NavMeshDataSceneId(*loaded), "battle_field");
  NavMesh::AddNavMeshData(loaded);
  const NavMeshPath again = Path({-5, 0, 0}, {5, 0, 3});
  EXPECT_EQ(again.status, baked.status);
  ASSERT_EQ(again.corners.size(), baked.corners.size());
  for (size_t i = 0; i < baked.corners.size(); ++i) EXPECT_EQ(again.corners[i], baked.corners[i]) << i;
  NavMeshHit edge;
  NavMesh::FindClosestEdge({-3, 0, 2}, edge, AllAreas);
  EXPECT_EQ(edge.position, baked_edge.position);
}

TEST_F(NavFileTest, BadFilesAreRefusedWithAClearMessage) {
  const std::vector<unsigned char> good = Bytes();
  auto cut = [&](size_t n) { return std::vector<unsigned char>(good.begin(), good.begin() + long(n)); };
  std::vector<unsigned char> other_version = good;
  // Changing this one byte turns 1 into 7 because the word is stored low byte first. The version
  // is reported before the checksum is considered, which the change would upset too.
  other_version[8] = 7;  // the version word follows the 8-byte magic
  std::vector<unsigned char> flipped = good;
  // One bit in the middle leaves the length and the header intact, so only the checksum can reveal
  // it.
  flipped[good.size() / 2] ^= 0x40;
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
    std::string scene;
    std::string message;
  } cases[] = {
      {"empty", {}, "battle_field", "not a navmesh file"},
      {"cut in the magic", cut(5), "battle_field", "not a navmesh file"},
      {"cut in the version", cut(10), "battle_field", "cut short"},
      {"cut in the scene id", cut(20), "battle_field", "cut short"},
      {"cut in the layers", cut(good.size() / 2), "battle_field", "cut short"},
      {"cut in the checksum", cut(good.size() - 3), "battle_field", "cut short"},
      {"another version", other_version, "battle_field", "version 7, this build reads version 1"},
      {"another scene", good, "Fight_forest", "baked for scene \"battle_field\", not \"Fight_forest\""},
      {"a flipped bit", flipped, "battle_field", "damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // Decodes from memory, so the table needs no files. A cut anywhere after the magic is reported
    // as cut short, not as damaged.
    EXPECT_FALSE(NavMeshFile::Decode(c.bytes, c.scene, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// A scene's surface: its baked file, or an on-line bake in its place.
class NavSurfaceTest : public NavFileTest {
 protected:
  void SetUp() override {
    NavFileTest::SetUp();
    // The base has baked and added a mesh; it is removed so that a surface alone decides whether
    // there is one. The floor and the wall stay in the scene for on-line bakes to find.
    NavMesh::RemoveAllNavMeshData();
    eng::SetContentDir(dir_ / "content");
  }
  void TearDown() override {
    // The content directory is set outside the fixture object, so it is put back here or it would
    // carry over into later tests.
    eng::SetContentDir({});
    NavFileTest::TearDown();
  }
  // Enabled once its fields are set, as a scene file's would be.
  eng::NavMeshSurface* Surface(const std::string& scene, const std::string& data_path = "") {
    Object* o = Make("surface");
    o->SetActive(false);
    auto* s = o->AddComponent<eng::NavMeshSurface>();
    s->scene_id = scene;
    s->data_path = data_path;
    // The load or the bake runs during this call, so callers can query the mesh as soon as Surface
    // returns.
    o->SetActive(true);
    return s;
  }
  void PutFile(const std::vector<unsigned char>& bytes) {
    ASSERT_TRUE(eng::File::WriteBytes(dir_ / "content" / "scenes" / "battle_field.navmesh", bytes));
  }
  // Tells a mesh with new_wall from one without. That wall stands at x = -12 between start and
  // target and is 39 long, leaving 0.5 of floor at each end, which the agent radius uses up. With
  // it the path is partial; without it the path goes round the old wall and is complete.
  bool Walks() { return Path({-15, 0, 0}, {5, 0, 0}).status == NavMeshPathStatus::PathComplete; }
};

TEST_F(NavSurfaceTest, LoadsItsBakedFile) {
  // Geometry that is not in the file: a loaded mesh ignores it, a bake would not.
  Box("new_wall", {-12, 1, 0}, {1, 2, 39});
  PutFile(Bytes());
  const size_t lines = log.size();
  auto* surface = Surface("battle_field");
  // A load that succeeds writes nothing to the log.
  EXPECT_EQ(log.size(), lines);
  // With no data_path given, the file name comes from the scene id, under scenes in the content
  // directory.
  EXPECT_EQ(surface->dataFile(), dir_ / "content" / "scenes" / "battle_field.navmesh");
  EXPECT_TRUE(Walks()) << "the file's mesh, without the new wall";
  surface->SetEnabled(false);
  EXPECT_FALSE(NavMesh::activeData()) << "a disabled surface takes its mesh away";
}

TEST_F(NavSurfaceTest, BadFileFallsBackToAnOnlineBakeWithOneLogLine) {
  Box("new_wall", {-12, 1, 0}, {1, 2, 39});
  const std::vector<unsigned char> good = Bytes();
  std::vector<unsigned char> other_version = good;
  other_version[8] = 2;
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
    std::string scene;
    std::string message;
  } cases[] = {
      {"cut short", std::vector<unsigned char>(good.begin(), good.begin() + 40), "battle_field", "cut short"},
      {"another version", other_version, "battle_field", "version 2"},
      {"another scene", good, "Fight_port", "baked for scene \"battle_field\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile(c.bytes);
    const size_t lines = log.size();
    // The path is relative to the content directory and has no extension. Giving it outright lets
    // the surface for Fight_port open the file baked for battle_field.
    auto* surface = Surface(c.scene, "scenes/battle_field");
    ASSERT_EQ(log.size(), lines + 1);
    EXPECT_NE(log.back().find(c.message), std::string::npos) << log.back();
    EXPECT_NE(log.back().find("baking " + c.scene + " on line"), std::string::npos) << log.back();
    EXPECT_FALSE(Walks()) << "baked from the scene, new wall included";
    // Takes the surface and its mesh away, with a frame to finish, so the next case starts without
    // a mesh.
    eng::Runtime::Get().Destroy(surface->gameObject());
    Frames(1);
  }
}

TEST_F(NavSurfaceTest, OfflineBakeSavesNextToTheScene) {
  auto* surface = Surface("battle_field");
  ASSERT_TRUE(surface->navMeshData()) << "no file yet: baked on line";
  std::string error;
  ASSERT_TRUE(surface->SaveNavMesh(&error)) << error;
  auto loaded = NavMeshFile::Load(surface->dataFile(), "battle_field", &error);
  ASSERT_TRUE(loaded) << error;
  // Comparing the encoded bytes covers everything the file holds, and relies on the same data
  // always being encoded the same way.
  EXPECT_EQ(NavMeshFile::Encode(*loaded), NavMeshFile::Encode(*surface->navMeshData()));
}

// What banneret-navbake does: load the scene, bake its surfaces, save; the next load of the
// scene takes the file.
TEST_F(NavSurfaceTest, OfflineBakeOfASceneIsWhatItLoadsNextTime) {
  auto build = [](bool extra_wall) {
    // The flag is captured by value because the returned function outlives this call; the scene
    // manager runs it when the scene is loaded.
    return [extra_wall] {
      auto box = [](const char* name, Vector3 at, Vector3 size) {
        Object* o = eng::Runtime::Get().CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<eng::BoxCollider>()->size = size;
      };
      box("floor", {0, -0.5f, 0}, {40, 1, 40});
      if (extra_wall) box("new_wall", {-12, 1, 0}, {1, 2, 39});
      // No scene_id is set here, yet the file checked below bears the name of the loaded scene.
      eng::Runtime::Get().CreateObject("Navigation")->AddComponent<eng::NavMeshSurface>();
    };
  };
  eng::SceneManager::Register("nav_baked_scene", build(false));
  eng::SceneManager::Register("nav_bare_scene", [] {});
  eng::SceneManager::LoadScene("nav_baked_scene");
  std::vector<std::string> lines;
  ASSERT_TRUE(eng::NavMeshSurface::BakeAndSaveAll(&lines)) << ::testing::PrintToString(lines);
  const auto file = dir_ / "content" / "scenes" / "nav_baked_scene.navmesh";
  ASSERT_EQ(lines.size(), 1u);
  // Position 0 means that the report line begins with the path of the file written.
  EXPECT_EQ(lines[0].find(file.string()), 0u) << lines[0];
  ASSERT_TRUE(std::filesystem::exists(file));

  // Registering the name again replaces the builder, so the next load makes a scene that no longer
  // matches the saved file.
  eng::SceneManager::Register("nav_baked_scene", build(true));
  const size_t before = log.size();
  eng::SceneManager::LoadScene("nav_baked_scene");
  // No new line means the file was taken without falling back to an on-line bake.
  EXPECT_EQ(log.size(), before);
  EXPECT_TRUE(Walks()) << "the saved mesh, not one baked with the new wall";

  eng::SceneManager::LoadScene("nav_bare_scene");
  // Still holds the report of the first bake, which would spoil the exact comparison below.
  lines.clear();
  // A scene without a surface counts as a failure and is reported by name, so an empty bake does
  // not pass for a good one.
  EXPECT_FALSE(eng::NavMeshSurface::BakeAndSaveAll(&lines));
  EXPECT_EQ(lines, std::vector<std::string>{"nav_bare_scene has no NavMeshSurface"});
}

}  // namespace
