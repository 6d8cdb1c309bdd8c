// The visibility pass: renderers in and out of the cameras' frustums and layers, the frame
// the flags belong to, forced flags, bad bounds, LOD groups, and the per-camera draw lists.
#include <cmath>

#include "engine/core/fields.h"
#include "engine/window/render_texture.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Camera;
using eng::LOD;
using eng::LODGroup;
using eng::MeshRenderer;
using eng::Renderer;
using eng::Vector3;

class RenderVisibilityTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::SetSize(800, 600);
    eng::Object* o = Make("camera");
    o->tag = "MainCamera";
    camera = o->AddComponent<Camera>();  // at the origin looking along +z, 60 degrees
  }
  MeshRenderer* Cube(const Vector3& at, float size = 1, eng::Transform* parent = nullptr) {
    eng::Object* o = eng::Procedural::CreatePrimitive(eng::Procedural::PrimitiveType::Cube, parent, false);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(Vector3(size, size, size));
    return o->GetComponent<MeshRenderer>();
  }
  Camera* camera = nullptr;
};

TEST_F(RenderVisibilityTest, InsideAndOutsideTheFrustum) {
  struct Case {
    const char* what;
    Vector3 at;
    bool visible;
  } cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"beyond the far plane", {0, 0, 1010}, false},
      {"straddling the far plane", {0, 0, 1000.4f}, true},
      {"off to the side", {40, 0, 10}, false},
      {"poking in at the side", {0.5f + 10 * std::tan(30 * eng::Mathf::Deg2Rad) * 4 / 3, 0, 10}, true},
      {"inside the near plane", {0, 0, 0.1f}, true},
  };
  std::vector<MeshRenderer*> rs;
  for (const Case& c : cases) rs.push_back(Cube(c.at));
  Frames(1);
  for (size_t i = 0; i < rs.size(); ++i) EXPECT_EQ(rs[i]->isVisible(), cases[i].visible) << cases[i].what;
  EXPECT_EQ(eng::Rendering::LastPass().renderers, 7);
  EXPECT_EQ(eng::Rendering::LastPass().visible, 4);

  // A second camera looking back sees the one behind; disabling it hides it again.
  eng::Object* back = Make("back");
  back->transform().SetEulerAngles({0, 180, 0});
  Camera* back_cam = back->AddComponent<Camera>();
  Frames(1);
  EXPECT_TRUE(rs[1]->isVisible());
  back_cam->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(rs[1]->isVisible());
  // No camera at all: nothing is visible.
  camera->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(rs[0]->isVisible());
}

TEST_F(RenderVisibilityTest, LayersRenderersAndObjectsThatAreOff) {
  MeshRenderer* r = Cube({0, 0, 10});
  r->gameObject()->layer = 5;
  Frames(1);
  EXPECT_TRUE(r->isVisible());
  camera->cullingMask = eng::LayerMask::Of({0, 4});
  Frames(1);
  EXPECT_FALSE(r->isVisible());
  camera->cullingMask.value |= 1 << 5;
  Frames(1);
  EXPECT_TRUE(r->isVisible());
  // A disabled renderer or an inactive object reads not visible at once.
  r->SetEnabled(false);
  EXPECT_FALSE(r->isVisible());
  r->SetEnabled(true);
  r->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(r->isVisible());
}

// Soldiers read their flags in LateUpdate: the pass runs after Update and the animation, so
// a move made in Update counts in the same frame.
class visibility_probe : public eng::Behaviour {
  ENG_COMPONENT(visibility_probe, eng::Behaviour)
 public:
  Renderer* watched = nullptr;
  Vector3 move_to;
  std::vector<bool> seen;
  void Update() override { watched->transform()->SetPosition(move_to); }
  void LateUpdate() override { seen.push_back(watched->isVisible()); }
  static void Reflect(eng::TypeBuilder<visibility_probe>&) {}
};
ENG_DEFINE_COMPONENT(visibility_probe)

TEST_F(RenderVisibilityTest, FlagsReadInLateUpdateAreThisFrames) {
  MeshRenderer* r = Cube({0, 0, -10});
  auto* probe = Make("probe")->AddComponent<visibility_probe>();
  probe->watched = r;
  probe->move_to = {0, 0, 10};
  Frames(1);
  probe->move_to = {0, 0, -10};
  Frames(1);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
}

TEST_F(RenderVisibilityTest, BadBoundsAreNeverVisibleAndTestsForceFlags) {
  MeshRenderer* nan_pose = Cube({0, 0, 10});
  nan_pose->transform()->SetPosition({NAN, 0, 10});
  MeshRenderer* nan_mesh = Cube({0, 0, 10});
  auto mesh = eng::Procedural::Box();
  mesh->vertices[3] = Vector3(0, NAN, 0);
  mesh->RecalculateBounds();
  nan_mesh->GetComponent<eng::MeshFilter>()->sharedMesh = mesh;
  MeshRenderer* forced = Cube({0, 0, -10});
  forced->ForceVisible(true);
  EXPECT_TRUE(forced->isVisible());
  MeshRenderer* hidden = Cube({0, 0, 10});
  hidden->ForceVisible(false);
  Frames(2);
  EXPECT_FALSE(nan_pose->isVisible());
  EXPECT_FALSE(nan_mesh->isVisible());
  EXPECT_TRUE(forced->isVisible());
  EXPECT_FALSE(hidden->isVisible());
  hidden->ForceVisible(std::nullopt);
  Frames(1);
  EXPECT_TRUE(hidden->isVisible());
  // A bad pose mended shows again.
  nan_pose->transform()->SetPosition({0, 0, 10});
  Frames(1);
  EXPECT_TRUE(nan_pose->isVisible());
}

// Headless the pass has nothing to look at once every flag is down; what changes a flag or
// a group's levels still shows at the next pass.
TEST_F(RenderVisibilityTest, WithoutCamerasChangesStillReachTheFlags) {
  MeshRenderer* r = Cube({0, 0, 10});
  Frames(1);
  EXPECT_TRUE(eng::Rendering::AnyVisible());
  camera->SetEnabled(false);
  Frames(2);
  EXPECT_FALSE(r->isVisible());
  EXPECT_FALSE(eng::Rendering::AnyVisible());
  r->ForceVisible(true);
  EXPECT_TRUE(eng::Rendering::AnyVisible());
  Frames(2);
  EXPECT_TRUE(r->isVisible());
  r->ForceVisible(std::nullopt);
  Frames(1);
  EXPECT_FALSE(r->isVisible());
  EXPECT_FALSE(eng::Rendering::AnyVisible());
  // A group given levels, and one made, while no camera looks.
  MeshRenderer* near_level = Cube({0, 0, 10});
  MeshRenderer* far_level = Cube({0, 0, 10});
  Frames(1);
  auto* group = Make("group")->AddComponent<LODGroup>();
  group->SetLODs({LOD(0.5f, {near_level}), LOD(0.1f, {far_level})});
  Frames(1);
  EXPECT_EQ(near_level->lodGroup(), group);
  EXPECT_EQ(far_level->lodLevel(), 1);
  group->SetLODs({LOD(0.5f, {far_level})});
  Frames(1);
  EXPECT_EQ(near_level->lodGroup(), nullptr);
  EXPECT_EQ(far_level->lodLevel(), 0);
  // Renderers coming and going headless: counted, still in their group, not visible.
  far_level->SetEnabled(false);
  MeshRenderer* arrow = Cube({0, 0, 10});
  Frames(1);
  EXPECT_EQ(eng::Rendering::LastPass().renderers, 3);
  far_level->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(eng::Rendering::LastPass().renderers, 4);
  EXPECT_EQ(far_level->lodGroup(), group);
  EXPECT_FALSE(far_level->isVisible());
  EXPECT_FALSE(arrow->isVisible());
  // A forced renderer destroyed takes its flag along.
  MeshRenderer* forced = Cube({0, 0, -10});
  forced->ForceVisible(true);
  eng::Destroy(forced->gameObject());
  Frames(1);
  EXPECT_FALSE(eng::Rendering::AnyVisible());
  camera->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(r->isVisible());
  EXPECT_EQ(eng::Rendering::LastPass().cameras, 1);
}

TEST_F(RenderVisibilityTest, BoundsFollowTheTransformAndTheMesh) {
  MeshRenderer* r = Cube({0, 0, 10}, 2);
  eng::Bounds b = r->bounds();
  EXPECT_EQ(b.center, Vector3(0, 0, 10));
  EXPECT_EQ(b.size(), Vector3(2, 2, 2));
  r->transform()->SetEulerAngles({0, 45, 0});
  EXPECT_NEAR(r->bounds().size().x, 2 * std::sqrt(2.0f), 1e-4);
  auto& mesh = r->GetComponent<eng::MeshFilter>()->sharedMesh;
  mesh->vertices[0] = Vector3(0, 5, 0);
  mesh->RecalculateBounds();
  EXPECT_NEAR(r->bounds().max().y, 10, 1e-4);
}

// Three levels of a 2-unit figure: with a 60 degree view the screen height is
// 2 / (2 tan 30 x d) = 1.732 / d of the screen.
class RenderLodTest : public RenderVisibilityTest {
 protected:
  void SetUp() override {
    RenderVisibilityTest::SetUp();
    figure = Make("figure");
    group = figure->AddComponent<LODGroup>();
    group->size = 2;
    const float heights[] = {0.5f, 0.2f, 0.05f};
    std::vector<LOD> lods;
    for (int i = 0; i < 3; ++i) {
      levels.push_back({Cube({0, 0, 0}, 2, &figure->transform()), Cube({0, 0, 0}, 1, &figure->transform())});
      lods.emplace_back(heights[i], std::vector<eng::Ref<Renderer>>{levels[i][0], levels[i][1]});
    }
    group->SetLODs(std::move(lods));
  }
  // The soldier's level check: the first visible renderer scanning from the coarsest.
  int SoldierLevel() const {
    const auto& lods = group->GetLODs();
    for (int i = static_cast<int>(lods.size()) - 1; i >= 0; --i)
      if (lods[static_cast<size_t>(i)].renderers[0]->isVisible()) return i;
    return static_cast<int>(lods.size());
  }
  eng::Object* figure = nullptr;
  LODGroup* group = nullptr;
  std::vector<std::vector<MeshRenderer*>> levels;
};

TEST_F(RenderLodTest, ListsItsLevelsAndSwitchesWithDistance) {
  ASSERT_EQ(group->lodCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(group->GetLODs()[static_cast<size_t>(i)].renderers[0].get(), levels[static_cast<size_t>(i)][0]);
    EXPECT_EQ(group->GetLODs()[static_cast<size_t>(i)].renderers.size(), 2u);
  }
  EXPECT_EQ(group->currentLOD(), -1);  // before any pass
  struct Case {
    float distance;
    int level;  // 3: none shown
  } cases[] = {{2, 0}, {3.4f, 0}, {3.6f, 1}, {8, 1}, {20, 2}, {34, 2}, {36, 3}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    figure->transform().SetPosition({0, 0, c.distance});
    Frames(1);
    EXPECT_EQ(group->currentLOD(), c.level);
    EXPECT_EQ(SoldierLevel(), c.level);
    for (int i = 0; i < 3; ++i)
      for (MeshRenderer* r : levels[static_cast<size_t>(i)]) {
        EXPECT_EQ(r->isVisible(), i == c.level) << "level " << i;
        EXPECT_EQ(r->lodGroup(), group);
        EXPECT_EQ(r->lodLevel(), i);
      }
  }
  // The shown level still has to be in view.
  figure->transform().SetPosition({0, 0, -2});
  Frames(1);
  EXPECT_EQ(group->currentLOD(), 0);
  EXPECT_EQ(SoldierLevel(), 3);
}

TEST_F(RenderLodTest, BiasForcedLevelsAndADisabledGroup) {
  figure->transform().SetPosition({0, 0, 8});
  eng::QualitySettings::SetLodBias(3);
  Frames(1);
  EXPECT_EQ(group->currentLOD(), 0);
  eng::QualitySettings::SetLodBias(1);
  group->ForceLOD(2);
  Frames(1);
  EXPECT_EQ(SoldierLevel(), 2);
  group->ForceLOD(-1);
  // A bigger figure (scaled up) counts as nearer.
  figure->transform().SetLocalScale({3, 3, 3});
  Frames(1);
  EXPECT_EQ(group->currentLOD(), 0);
  // Without its group every level draws as a plain renderer.
  group->SetEnabled(false);
  Frames(1);
  for (const auto& level : levels)
    for (MeshRenderer* r : level) {
      EXPECT_TRUE(r->isVisible());
      EXPECT_EQ(r->lodGroup(), nullptr);
    }
}

TEST_F(RenderLodTest, ADestroyedGroupLeavesPlainRenderers) {
  figure->transform().SetPosition({0, 0, 8});
  Frames(1);
  eng::Destroy(group);
  Frames(1);
  EXPECT_EQ(figure->GetComponent<LODGroup>(), nullptr);
  EXPECT_EQ(levels[0][0]->lodGroup(), nullptr);
  EXPECT_EQ(eng::Rendering::DrawLists()[0].opaque.size(), 6u);
  // The flags follow at the next pass (the group went at the end of the last frame).
  Frames(1);
  for (const auto& level : levels) EXPECT_TRUE(level[0]->isVisible());
}

TEST_F(RenderLodTest, RecalculateBoundsFitsTheRenderers) {
  figure->transform().SetPosition({1, 2, 3});
  levels[0][0]->transform()->SetLocalPosition({0, 1, 0});
  group->RecalculateBounds();
  EXPECT_NEAR(group->size, 3, 1e-4);  // the 2-unit cube raised by 1 over the others
  EXPECT_NEAR(group->localReferencePoint.y, 0.5f, 1e-4);
}

TEST_F(RenderVisibilityTest, DrawListsSortOpaqueFrontToBackAndTransparentBackToFront) {
  auto glass = eng::Material::Create("Unlit/Transparent", "glass");
  std::vector<MeshRenderer*> solid = {Cube({0, 0, 30}), Cube({0, 0, 10}), Cube({0, 0, 20})};
  std::vector<MeshRenderer*> clear = {Cube({1, 0, 15}), Cube({1, 0, 25}), Cube({1, 0, 5})};
  for (MeshRenderer* r : clear) r->SetSharedMaterial(glass);
  Cube({0, 0, -10});  // behind: not in the list
  Frames(1);
  const auto& lists = eng::Rendering::DrawLists();
  ASSERT_EQ(lists.size(), 1u);
  const eng::CameraDrawList& list = lists[0];
  EXPECT_EQ(list.camera, camera);
  ASSERT_EQ(list.opaque.size(), 3u);
  ASSERT_EQ(list.transparent.size(), 3u);
  EXPECT_EQ(list.opaque[0].renderer, solid[1]);
  EXPECT_EQ(list.opaque[1].renderer, solid[2]);
  EXPECT_EQ(list.opaque[2].renderer, solid[0]);
  EXPECT_EQ(list.transparent[0].renderer, clear[1]);
  EXPECT_EQ(list.transparent[1].renderer, clear[0]);
  EXPECT_EQ(list.transparent[2].renderer, clear[2]);
  EXPECT_EQ(list.transparent[0].material, glass.get());
  EXPECT_EQ(list.opaque[0].world.GetPosition(), Vector3(0, 0, 10));
  EXPECT_NE(list.opaque[0].mesh, nullptr);
}

// Camera::Render hands its list to the drawing backend; headless there is none.
TEST_F(RenderVisibilityTest, RenderHandsTheListToTheBackend) {
  Cube({0, 0, 10});
  camera->Render();  // no backend: nothing happens
  std::vector<std::pair<const Camera*, size_t>> drawn;
  eng::Rendering::SetBackend(
      [&](const Camera& c, const eng::CameraDrawList& list) { drawn.emplace_back(&c, list.opaque.size()); });
  camera->targetTexture = std::make_shared<eng::RenderTexture>(128, 128);
  camera->Render();
  eng::Rendering::SetBackend(nullptr);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].first, camera);
  EXPECT_EQ(drawn[0].second, 1u);
  EXPECT_EQ(camera->pixelWidth(), 128);
}

// A skinned figure: its draw item carries the skin matrices, its bounds follow the root bone.
TEST_F(RenderVisibilityTest, SkinnedRenderersCarryTheirBones) {
  eng::Object* body = Make("body");
  eng::Object* root = Make("root", &body->transform());
  eng::Object* arm = Make("arm", &root->transform());
  arm->transform().SetLocalPosition({1, 0, 0});
  auto mesh = eng::Procedural::Box();
  mesh->boneWeights.resize(mesh->vertices.size());
  for (size_t v = 0; v < mesh->vertices.size(); ++v) {
    bool right = mesh->vertices[v].x > 0;
    mesh->boneWeights[v].boneIndex0 = right ? 1 : 0;
    mesh->boneWeights[v].weight0 = 1;
  }
  mesh->bindposes = {eng::Matrix4x4::identity(), eng::Matrix4x4::Translate({-1, 0, 0})};
  auto* skin = body->AddComponent<eng::SkinnedMeshRenderer>();
  skin->sharedMesh = mesh;
  skin->bones = {eng::Ref<eng::Transform>(&root->transform()), eng::Ref<eng::Transform>(&arm->transform())};
  skin->rootBone = &root->transform();
  body->transform().SetPosition({0, 0, 10});
  Frames(1);
  EXPECT_TRUE(skin->isVisible());
  const auto& list = eng::Rendering::DrawLists()[0];
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].kind, eng::DrawItem::Kind::Skinned);
  ASSERT_EQ(list.BonesOf(list.opaque[0]).size(), 2u);

  // Bending the arm bone moves the right-hand vertices only.
  arm->transform().SetLocalPosition({1, 3, 0});
  std::vector<Vector3> skinned;
  skin->SkinnedPositions(skinned);
  for (size_t v = 0; v < skinned.size(); ++v) {
    const float dy = mesh->vertices[v].x > 0 ? 3.0f : 0.0f;
    EXPECT_NEAR(skinned[v].y, mesh->vertices[v].y + dy, 1e-5) << v;
    EXPECT_NEAR(skinned[v].z, mesh->vertices[v].z + 10, 1e-5) << v;
  }
  // The root bone carries the box: moved out of view, it is not visible.
  root->transform().SetPosition({0, 0, -50});
  Frames(1);
  EXPECT_FALSE(skin->isVisible());
}

TEST_F(RenderVisibilityTest, TextMeshesFaceTheCamera) {
  eng::Object* label = Make("label");
  label->transform().SetPosition({0, 2, 10});
  label->transform().SetEulerAngles({0, 90, 0});
  auto* text = label->AddComponent<eng::TextMesh>();
  text->text = "Sir Roland";
  Frames(1);
  EXPECT_TRUE(text->isVisible());
  const auto& list = eng::Rendering::DrawLists()[0];
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].kind, eng::DrawItem::Kind::Text);
  // Turned like the camera, whatever its own rotation.
  EXPECT_EQ(list.opaque[0].world.GetPosition(), Vector3(0, 2, 10));
  EXPECT_NEAR(list.opaque[0].world(0, 0), 1, 1e-5);
  // Longer text, bigger box.
  float before = text->bounds().size().x;
  text->text = "Sir Roland of the Marches";
  EXPECT_GT(text->bounds().size().x, before);
}

}  // namespace
