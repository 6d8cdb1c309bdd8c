// Stand-in shapes, the terrain height field with its ground regions, and the mesh combiner.
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Mesh;
using eng::Vector3;
namespace Procedural = eng::Procedural;

class RenderProceduralTest : public test::EngineTest {};

TEST_F(RenderProceduralTest, ShapesAreClosedOutwardAndTheirSize) {
  struct Case {
    const char* what;
    // Expected extent of the bounding box on each axis. The capsule's 3 is its full height with
    // the rounded ends included, and its 1 is twice the radius of 0.5.
    eng::AssetRef<Mesh> mesh;
    Vector3 size;
    bool flat;  // a plane: every face up
  } cases[] = {
      {"box", Procedural::Box({2, 3, 4}), {2, 3, 4}, false},
      {"sphere", Procedural::Sphere(1, 12, 6), {2, 2, 2}, false},
      {"capsule", Procedural::Capsule(0.5f, 3, 12, 6), {1, 3, 1}, false},
      {"cylinder", Procedural::Cylinder(0.5f, 2, 12), {1, 2, 1}, false},
      {"cone", Procedural::Cone(1, 2, 12), {2, 2, 2}, false},
      {"plane", Procedural::Plane(4, 6, 2, 3), {4, 0, 6}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mesh& m = *c.mesh;
    std::string why;
    EXPECT_TRUE(m.Validate(&why)) << why;
    EXPECT_EQ(m.normals.size(), m.vertices.size());
    EXPECT_EQ(m.uv.size(), m.vertices.size());
    const Vector3 size = m.bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3);
    EXPECT_NEAR(size.y, c.size.y, 1e-3);
    EXPECT_NEAR(size.z, c.size.z, 1e-3);
    // The box must sit on the origin, because the outward test below takes the direction from the
    // origin to a triangle's centroid as "out". That also relies on the solid shapes being convex.
    EXPECT_NEAR(m.bounds().center.magnitude(), 0, 1e-3);
    // Every triangle's winding normal (clockwise from outside) points away from the middle.
    const auto tri = m.triangles();
    // An empty list would let the loop below pass without checking anything, so the case stops
    // here.
    ASSERT_FALSE(tri.empty());
    for (size_t i = 0; i < tri.size(); i += 3) {
      const Vector3 &a = m.vertices[tri[i]], &b = m.vertices[tri[i + 1]], &cc = m.vertices[tri[i + 2]];
      const Vector3 n = Vector3::Cross(b - a, cc - a);
      // When two corners coincide the cross product is near zero and its direction means nothing.
      // The limit applies to the squared length, so it corresponds to a length of 1e-6.
      if (n.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
      // A plane through the origin has its centroids in its own surface, so the dot product with a
      // face normal would be 0. Up stands in as the outward direction there.
      const Vector3 out = c.flat ? Vector3::up() : (a + b + cc) / 3.0f;
      EXPECT_GT(Vector3::Dot(n, out), 0) << "triangle " << i / 3;
      EXPECT_GT(Vector3::Dot(m.normals[tri[i]], out), 0) << "vertex " << tri[i];
    }
  }
}

TEST_F(RenderProceduralTest, PrimitivesCarryAMeshARendererAndAFittingCollider) {
  eng::Object* cube = Procedural::CreatePrimitive(Procedural::PrimitiveType::Cube);
  EXPECT_EQ(cube->name.str(), "Cube");
  ASSERT_NE(cube->GetComponent<eng::MeshFilter>(), nullptr);
  // Six faces with four corners each: corners are not shared between faces, so every face can keep
  // its own flat normals.
  EXPECT_EQ(cube->GetComponent<eng::MeshFilter>()->sharedMesh->vertexCount(), 24);
  EXPECT_EQ(cube->GetComponent<eng::MeshRenderer>()->sharedMaterial()->name, "Default-Material");
  EXPECT_NE(cube->GetComponent<eng::BoxCollider>(), nullptr);
  EXPECT_NE(Procedural::CreatePrimitive(Procedural::PrimitiveType::Sphere)->GetComponent<eng::SphereCollider>(), nullptr);
  EXPECT_FALSE(Procedural::CreatePrimitive(Procedural::PrimitiveType::Plane)
                   ->GetComponent<eng::MeshCollider>()
                   ->triangles()
                   .empty());
  // The third argument switches the collider off. Asking for the base type Collider catches a
  // collider of whatever shape.
  EXPECT_EQ(Procedural::CreatePrimitive(Procedural::PrimitiveType::Capsule, nullptr, false)->GetComponent<eng::Collider>(),
            nullptr);
}

// A 10 x 10 field, 5 high at most, sloping up along x; the far half (z >= 5) is snow.
class RenderTerrainTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ground = Make("ground");
    ground->transform().SetPosition({100, 1, 200});
    terrain = ground->AddComponent<eng::Terrain>();
    terrain->size = {10, 5, 10};
    // Eleven samples per side over 10 units put one sample on each whole unit, which leaves 10 x
    // 10 cells between them.
    terrain->resolution = 11;
    // The callback gets x in the terrain's local units and returns a height in local units. At x =
    // 10 it gives 2.5, half of the 5 allowed by size.y.
    terrain->SetHeights([](float x, float) { return x * 0.25f; });
    terrain->regionNames = {"grass", "snow"};
    // Regions belong to cells, not samples, so the indices run from 0 to 9. These loops mark 5 x
    // 10 = 50 cells and leave the other 50 at region 0.
    for (int z = 5; z < 10; ++z)
      for (int x = 0; x < 10; ++x) terrain->SetRegion(x, z, 1);
  }
  eng::Object* ground = nullptr;
  eng::Terrain* terrain = nullptr;
};

TEST_F(RenderTerrainTest, HeightsNormalsAndRegionsAtAPoint) {
  struct Case {
    Vector3 at;  // world x and z
    float y;
    const char* region;
  } cases[] = {
      {{100, 0, 200}, 1, "grass"},    {{104, 0, 202}, 2, "grass"},   {{104.5f, 0, 207}, 2.125f, "snow"},
      {{110, 0, 210}, 3.5f, "snow"},  {{130, 0, 190}, 3.5f, "grass"},  // outside: the edge counts
      {{90, 0, 215}, 1, "snow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
    // The result is a world height. At x = 104.5 the local x is 4.5, halfway between samples of 1
    // and 1.25, so 1.125 plus the object's own 1 gives 2.125. A point at x = 130 is held to local
    // x = 10 and gives 2.5 + 1 = 3.5.
    EXPECT_NEAR(terrain->SampleHeight(c.at), c.y, 1e-4);
    EXPECT_EQ(terrain->RegionNameAt(c.at), c.region);
  }
  const Vector3 n = terrain->GetNormal({105, 0, 205});
  // A rise of 0.25 per unit along x gives the direction (-0.25, 1, 0), whose length is the square
  // root of 1 + 0.0625.
  EXPECT_NEAR(n.x, -0.25f / std::sqrt(1.0625f), 1e-4);
  EXPECT_NEAR(n.z, 0, 1e-4);
  // Turned and scaled with its object.
  ground->transform().SetLocalScale({2, 2, 2});
  // World x 108 is 8 from the object, which is local 4 at scale 2. The height there is 1, doubled
  // by the scale and then raised by the object's 1, so 3.
  EXPECT_NEAR(terrain->SampleHeight({108, 0, 204}), 1 + 2 * 1.0f, 1e-4);
  terrain->regionNames.clear();
  // The cells still hold their region numbers, but with no names listed the lookup reports -1.
  EXPECT_EQ(terrain->RegionAt({104, 0, 202}), -1);
  EXPECT_EQ(terrain->RegionNameAt({104, 0, 202}), "");
}

TEST_F(RenderTerrainTest, MeshHasASubMeshPerRegionAndFeedsTheCollider) {
  // Added before BuildMesh, so that the build finds the collider and can hand it the triangles
  // counted below.
  auto* collider = ground->AddComponent<eng::MeshCollider>();
  auto mesh = terrain->BuildMesh();
  EXPECT_EQ(ground->GetComponent<eng::MeshFilter>()->sharedMesh, mesh);
  // One vertex per sample, 11 x 11. Cells share them, also across the border between the two
  // regions.
  EXPECT_EQ(mesh->vertexCount(), 121);
  ASSERT_EQ(mesh->subMeshCount(), 2);
  // 50 cells of two triangles with three indices each, so 300 per region.
  EXPECT_EQ(mesh->GetTriangles(0).size(), 50u * 6);
  EXPECT_EQ(mesh->GetTriangles(1).size(), 50u * 6);
  // Mesh positions are local: the top is 2.5, without the object's height of 1.
  EXPECT_NEAR(mesh->bounds().max().y, 2.5f, 1e-4);
  EXPECT_TRUE(mesh->Validate());
  EXPECT_EQ(collider->triangles().size(), 600u);
  // Up-facing triangles.
  EXPECT_GT(mesh->normals[60].y, 0.9f);
}

TEST_F(RenderTerrainTest, HeightsAndRegionsFromPictures) {
  // 2 x 2 picture: top row (far edge) white, bottom row black.
  std::vector<uint8_t> px = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  auto image = eng::Resources::CreateTexture(2, 2, px);
  terrain->SetHeightsFromImage(*image);
  EXPECT_NEAR(terrain->SampleHeight({105, 0, 200}), 1, 1e-3);
  // White is the full size.y of 5, and the object's height of 1 makes it 6. Black is 0, so the
  // near edge lies at 1.
  EXPECT_NEAR(terrain->SampleHeight({105, 0, 210}), 6, 1e-3);
  // A colour's place in the list is the region number it stands for: black gives 0, grass, and
  // white gives 1, snow.
  terrain->SetRegionsFromImage(*image, {eng::Color::black(), eng::Color::white()});
  EXPECT_EQ(terrain->RegionNameAt({105, 0, 201}), "grass");
  EXPECT_EQ(terrain->RegionNameAt({105, 0, 209}), "snow");
}

class RenderCombineTest : public test::EngineTest {
 protected:
  // Makes a cube without a collider, placed relative to its parent, with one material slot per
  // entry in the list.
  eng::MeshRenderer* Piece(const char* name, eng::Transform* parent, const Vector3& at,
                           std::vector<eng::AssetRef<eng::Material>> materials) {
    eng::Object* o = Procedural::CreatePrimitive(Procedural::PrimitiveType::Cube, parent, false);
    o->name = name;
    o->transform().SetLocalPosition(at);
    auto* r = o->GetComponent<eng::MeshRenderer>();
    r->SetSharedMaterials(std::move(materials));
    return r;
  }
};

TEST_F(RenderCombineTest, OneMeshPerMaterial) {
  auto wood = eng::Material::Create("Standard", "wood");
  auto stone = eng::Material::Create("Standard", "stone");
  eng::Object* parent = Make("walls");
  eng::Object* root = Make("house", &parent->transform());
  // Off the origin, so that root-relative and world positions differ in the checks below.
  root->transform().SetPosition({10, 0, 0});
  eng::MeshRenderer* a = Piece("a", &root->transform(), {0, 0, 0}, {wood});
  Piece("b", &root->transform(), {2, 0, 0}, {wood});
  Piece("c", a->transform(), {0, 2, 0}, {wood});  // a grandchild
  Piece("d", &root->transform(), {0, 0, 5}, {stone, stone});  // two slots, one sub-mesh
  // A disabled renderer is left out. If it counted, the stone mesh would have 24 vertices more.
  Piece("off", &root->transform(), {0, 0, 9}, {stone})->SetEnabled(false);

  eng::Object* combined = Procedural::CombineMeshes(*root, true);
  EXPECT_EQ(combined->name.str(), "CombinedMeshes");
  // The holder becomes a sibling of the root and takes its position, so root-relative vertices
  // land where the sources are.
  EXPECT_EQ(combined->transform().parent(), &parent->transform());
  EXPECT_EQ(combined->transform().position(), Vector3(10, 0, 0));
  // One child per material, wood before stone. The checks below fetch them by index, hence the
  // ASSERT.
  ASSERT_EQ(combined->transform().childCount(), 2);
  auto* first = combined->transform().GetChild(0)->gameObject();
  auto* second = combined->transform().GetChild(1)->gameObject();
  EXPECT_EQ(first->name.str(), "Combined mesh");
  EXPECT_EQ(first->GetComponent<eng::MeshRenderer>()->sharedMaterial(), wood);
  EXPECT_EQ(second->GetComponent<eng::MeshRenderer>()->sharedMaterial(), stone);
  const Mesh& w = *first->GetComponent<eng::MeshFilter>()->sharedMesh;
  const Mesh& s = *second->GetComponent<eng::MeshFilter>()->sharedMesh;
  EXPECT_EQ(w.vertexCount(), 3 * 24);
  EXPECT_EQ(s.vertexCount(), 2 * 24);  // d's mesh twice: once per slot
  // Positions relative to the root.
  EXPECT_NEAR(w.bounds().min().x, -0.5f, 1e-4);
  // Piece b is centred at 2 and reaches half a unit further, to 2.5. In world space it would be
  // 12.5.
  EXPECT_NEAR(w.bounds().max().x, 2.5f, 1e-4);
  // Piece c hangs under a, so its offset is added to its parent's: 2 + 0.5.
  EXPECT_NEAR(w.bounds().max().y, 2.5f, 1e-4);
  EXPECT_NE(first->GetComponent<eng::MeshCollider>(), nullptr);
  // The sources stay.
  EXPECT_EQ(root->transform().childCount(), 4);
  // Combining does not switch the source renderers off. A caller who wants just the combined mesh
  // shown has to do that.
  EXPECT_TRUE(root->transform().GetChild(0)->gameObject()->GetComponent<eng::MeshRenderer>()->enabled());
}

TEST_F(RenderCombineTest, FindsFourLevelsDownAndNothingMakesAnEmptyHolder) {
  eng::Object* root = Make("root");
  auto empty = Procedural::CombineMeshes(*root, false);
  // With nothing to combine the result is still an object, not null, so it can be used without a
  // check.
  EXPECT_EQ(empty->transform().childCount(), 0);

  auto mat = eng::Material::Create("Standard");
  eng::Transform* at = &root->transform();
  std::vector<eng::MeshRenderer*> chain;
  for (int depth = 1; depth <= 5; ++depth) {
    chain.push_back(Piece("level", at, {0, 1, 0}, {mat}));
    // Each cube becomes the parent of the next, which makes a single chain five levels deep below
    // the root.
    at = chain.back()->transform();
  }
  const auto found = Procedural::FindMeshFilters(*root);
  // The search stops after the fourth level, so the fifth cube is missing. The result lists
  // parents before their children.
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0]->gameObject(), chain[0]->gameObject());
  EXPECT_EQ(found[3]->gameObject(), chain[3]->gameObject());
}

}  // namespace
