// The generated battlefield as a player first sees it: the "Fight_forest" scene with two
// soldiers of different clans (a walk and a swing playing) and a galloping horse on its
// terrain, drawn in a real window. Needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/skeleton.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/procedural.h"
#include "engine/render/renderer.h"
#include "engine/window/capture.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;
namespace Window = eng::Window;

eng::Transform* FindDeep(eng::Transform& t, const std::string& name) {
  if (t.gameObject()->name == name) return &t;
  for (eng::Transform* c : t.children())
    if (eng::Transform* f = FindDeep(*c, name)) return f;
  return nullptr;
}

class BattlefieldWindowTest : public test::BattlefieldWindowFixture {
 protected:
  // A body model standing on the ground, facing -z (towards the camera), in a clan's tint,
  // playing one clip on the older clip player instead of its controller.
  eng::Object* Soldier(const std::string& body, int clan, float x, float z, const std::string& clip) {
    eng::Object* o = eng::Resources::InstantiateTemplate("figures/man/body/" + body);
    EXPECT_NE(o, nullptr) << body;
    if (!o) return nullptr;
    o->transform().SetPosition({x, Ground(x, z), z});
    if (auto* animator = o->GetComponent<eng::Animator>()) animator->SetEnabled(false);
    const auto tint = eng::Resources::Load<eng::Material>("figures/outfit/tabard/" + std::to_string(clan));
    EXPECT_TRUE(tint) << clan;
    for (eng::Renderer* r : o->GetComponentsInChildren<eng::Renderer>()) {
      auto slots = r->sharedMaterials();
      for (auto& m : slots)
        if (m && m->path == "figures/outfit/materials/tabard") m = tint;
      r->SetSharedMaterials(std::move(slots));
    }
    auto* anim = o->AddComponent<eng::Animation>();
    auto asset = eng::Resources::Load<eng::AnimationClip>("animation/man/" + clip);
    EXPECT_TRUE(asset) << clip;
    anim->AddClip(asset, clip);
    anim->culling_type = eng::AnimationCullingType::AlwaysAnimate;
    EXPECT_TRUE(anim->Play(clip)) << clip;
    return o;
  }

  // Hangs a model on a bone of a body at the bone's origin, as the outfit does.
  void Attach(eng::Object* body, const std::string& bone, const std::string& model, const Vector3& angles = {}) {
    eng::Transform* b = FindDeep(body->transform(), bone);
    eng::Object* m = eng::Resources::InstantiateTemplate(model);
    ASSERT_TRUE(b && m) << bone << " " << model;
    m->transform().SetParent(b, false);
    m->transform().SetLocalPosition({});
    m->transform().SetLocalEulerAngles(angles);
  }
};

TEST_F(BattlefieldWindowTest, TwoClansAndAHorseStandOnTheForestField) {
  // The battle's weather is drawn at random and a dark one takes the tabards past the
  // margins below: a fixed seed gives the same sky every run.
  eng::Random::InitState(1);
  auto loaded = eng::LoadSceneFile("scenes/Fight_forest.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  ASSERT_NE(eng::Object::Find("Info"), nullptr);

  // Our own camera close to the figures; the scene's overview camera steps aside.
  if (eng::Camera* scene_camera = eng::Camera::main()) scene_camera->gameObject()->tag = "Untagged";
  const float z = -30;
  const float ground = Ground(0, z);
  eng::Object* cam = eng::Runtime::Get().CreateObject("close camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0.5f, ground + 1.7f, z - 6.5f});
  cam->transform().LookAt(Vector3{0.5f, ground + 1.1f, z});
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = 45;
  camera->farClipPlane = 400;

  eng::Object* red = Soldier("0_mail", 1, -1.0f, z, "walk_forward");
  eng::Object* blue = Soldier("0_leather", 10, 0.6f, z, "sword_front");
  ASSERT_TRUE(red && blue);
  // Dressed as the outfit dresses them: head, helmet, boots, the swinger's sword and shield
  // (the item points turned as the outfit turns them).
  for (eng::Object* o : {red, blue}) {
    Attach(o, "calf.L", "figures/outfit/boots/boots_l");
    Attach(o, "calf.R", "figures/outfit/boots/boots_r");
  }
  Attach(red, "head", "figures/man/head/0_1");
  Attach(red, "head", "figures/outfit/helmet/spangenhelm");
  Attach(blue, "head", "figures/man/head/0_2");
  Attach(blue, "item.R", "figures/weapons/sword/straight_90_plain", {0, 0, 90});
  Attach(blue, "forearm.L", "figures/weapons/shield/round_plain");
  eng::Object* horse = eng::Resources::InstantiateTemplate("figures/horse/courser");
  ASSERT_NE(horse, nullptr);
  horse->transform().SetPosition({2.9f, Ground(2.9f, z + 1), z + 1});
  horse->transform().SetEulerAngles({0, 90, 0});
  auto* gallop = horse->GetComponent<eng::Animation>();
  ASSERT_NE(gallop, nullptr);
  gallop->culling_type = eng::AnimationCullingType::AlwaysAnimate;
  ASSERT_TRUE(gallop->Play("forward_2"));

  eng::Transform* red_thigh = FindDeep(red->transform(), "thigh.L");
  eng::Transform* blue_hand = FindDeep(blue->transform(), "hand.R");
  ASSERT_TRUE(red_thigh && blue_hand);
  const Vector3 hand_at_rest = blue_hand->position();
  for (int i = 0; i < 12; ++i) Window::Frame(1.0 / 30);
  const eng::Image img = Capture("battlefield.png");
  ASSERT_EQ(img.width, kWidth);

  // The clips move the bodies: the walker's leg swings, the swing lifts the sword hand.
  EXPECT_GT(std::abs(red_thigh->localEulerAngles().x) + std::abs(red_thigh->localEulerAngles().z), 3.0f);
  EXPECT_GT((blue_hand->position() - hand_at_rest).magnitude(), 0.1f);

  auto at = [&](const Vector3& world) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return std::array<int, 3>{int(img.Rgba(int(p.x), kHeight - 1 - int(p.y)) >> 24),
                              int(img.Rgba(int(p.x), kHeight - 1 - int(p.y)) >> 16 & 255),
                              int(img.Rgba(int(p.x), kHeight - 1 - int(p.y)) >> 8 & 255)};
  };
  // The tabards on the chests, seen from the front: red for clan 1, blue for clan 10.
  auto chest = [&](eng::Object* o) {
    eng::Transform* thorax = FindDeep(o->transform(), "thorax");
    EXPECT_NE(thorax, nullptr);
    const auto& chest = assets::Humanoid()[static_cast<size_t>(assets::BoneIndex("thorax"))].offset[0];
    return thorax ? thorax->TransformPoint(chest) + Vector3{0, 0, -0.02f} : o->transform().position();
  };
  const auto r = at(chest(red)), b = at(chest(blue));
  EXPECT_TRUE(r[0] > r[1] + 40 && r[0] > r[2] + 40) << "red tabard: " << r[0] << "," << r[1] << "," << r[2];
  EXPECT_TRUE(b[2] > b[0] + 40 && b[2] > b[1] + 20) << "blue tabard: " << b[0] << "," << b[1] << "," << b[2];
  // The ground between them is the forest field's grass, not the sky.
  const auto grass = at({-0.2f, ground + 0.02f, z - 1.5f});
  EXPECT_TRUE(grass[1] > grass[2] + 10) << "ground: " << grass[0] << "," << grass[1] << "," << grass[2];
  // The horse's barrel is neither grass nor sky.
  eng::Transform* barrel = FindDeep(horse->transform(), "thorax");
  ASSERT_NE(barrel, nullptr);
  const auto h = at(barrel->position());
  EXPECT_FALSE(h[2] > h[0] + 30) << "horse: " << h[0] << "," << h[1] << "," << h[2];
  EXPECT_FALSE(h[1] > h[0] + 20 && h[1] > h[2] + 20) << "horse: " << h[0] << "," << h[1] << "," << h[2];
}

}  // namespace
