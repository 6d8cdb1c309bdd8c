// The bone player's data components: recording an engine clip into frames on a rig (local
// and rig-relative poses, the rest pose where the clip is silent), recording at creation,
// and the clip-selection tree through the layer's GetAnim.
#include <gtest/gtest.h>

#include "battle/characters/animation/sc_animation_clip.h"
#include "engine/anim/anim.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

class AnimationDataTest : public test::EngineTest {
 protected:
  // The 16 bone names in a chain-and-branches rig like the soldier's, at small offsets.
  eng::Object* Rig() {
    eng::Object* root = Make("rig");
    auto add = [&](const char* name, eng::Transform* parent, Vector3 p) {
      eng::Transform* t = &Make(name, parent)->transform();
      t->SetLocalPosition(p);
      return t;
    };
    eng::Transform* abdomen = add("abdomen", &root->transform(), {0, 1, 0});
    eng::Transform* spine = add("spine", abdomen, {0, 0.1f, 0});
    eng::Transform* thorax = add("thorax", spine, {0, 0.2f, 0});
    add("head", thorax, {0, 0.3f, 0});
    for (const char* side : {"L", "R"}) {
      const float x = side[0] == 'L' ? 1.0f : -1.0f;
      auto s = [&](const char* n) { return std::string(n) + "." + side; };
      eng::Transform* shoulder = add(s("shoulder").c_str(), thorax, {0.1f * x, 0.2f, 0});
      eng::Transform* upper = add(s("upperarm").c_str(), shoulder, {0.1f * x, 0, 0});
      eng::Transform* fore = add(s("forearm").c_str(), upper, {0, -0.3f, 0});
      add(s("hand").c_str(), fore, {0, -0.25f, 0});
      eng::Transform* thigh = add(s("thigh").c_str(), abdomen, {0.1f * x, -0.05f, 0});
      add(s("calf").c_str(), thigh, {0, -0.45f, 0});
    }
    return root;
  }
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(AnimationDataTest, RecordsLocalAndRigRelativePosesAtSixtyFramesASecond) {
  eng::Object* rig = Rig();
  // The abdomen turns a quarter about y and rises; the forearm bends; the rest is silent.
  auto clip = eng::ClipBuilder("turn")
                  .Length(0.5f)
                  .RotationEuler("abdomen", 0, {0, 0, 0})
                  .RotationEuler("abdomen", 0.5f, {0, 90, 0})
                  .Position("abdomen", 0, {0, 1, 0})
                  .Position("abdomen", 0.5f, {0, 1.5f, 0})
                  .RotationEuler("abdomen/spine/thorax/shoulder.R/upperarm.R/forearm.R", 0, {0, 0, 0})
                  .RotationEuler("abdomen/spine/thorax/shoulder.R/upperarm.R/forearm.R", 0.5f, {90, 0, 0})
                  .Build();
  std::vector<std::shared_ptr<ClassAnimFrame>> frames;
  ASSERT_TRUE(RecordClipFrames(*clip, rig->transform(), frames));
  ASSERT_EQ(frames.size(), 30u);
  for (const auto& f : frames) ASSERT_EQ(f->bone.size(), 16u);

  const auto& first = frames.front()->bone;
  ExpectNear(first[0]->g_position, {0, 1, 0});
  ExpectNear(first[3]->g_position, {0, 1.6f, 0});   // head: 1 + 0.1 + 0.2 + 0.3
  ExpectNear(first[15]->position, {0, -0.45f, 0});  // calf.R at rest, untouched

  // Frame 29 is 29/60 s in: nearly the end pose. The turned abdomen carries the thigh's
  // offset round with it; the hand hangs from the bent forearm.
  const auto& last = frames.back()->bone;
  const float t = 29.0f / 60 / 0.5f;
  EXPECT_NEAR(last[0]->position.y, 1 + 0.5f * t, 1e-3f);
  const eng::Quaternion turn = eng::Quaternion::Euler(last[0]->g_rotation);
  ExpectNear(last[12]->g_position, last[0]->g_position + turn * Vector3{0.1f, -0.05f, 0});
  EXPECT_NEAR(last[9]->rotation.x, 90 * t, 0.5f);
  EXPECT_EQ(last[9]->scale, (Vector3{1, 1, 1}));
  // A bone the clip leaves alone keeps its rest rotation but follows its parents.
  ExpectNear(last[8]->rotation, {0, 0, 0});
  ExpectNear(last[8]->g_rotation, last[0]->g_rotation);
}

TEST_F(AnimationDataTest, ARigWithoutABoneRecordsNothing) {
  eng::Object* rig = Rig();
  eng::Runtime::Get().Destroy(rig->transform().Find("abdomen/thigh.L/calf.L")->gameObject());
  Frames(1);
  auto clip = eng::ClipBuilder("still").Length(0.1f).RotationEuler("abdomen", 0, {}).Build();
  std::vector<std::shared_ptr<ClassAnimFrame>> frames;
  EXPECT_FALSE(RecordClipFrames(*clip, rig->transform(), frames));
  EXPECT_TRUE(frames.empty());
}

TEST_F(AnimationDataTest, RecordsAtCreationOnlyWhenNoFramesAreStored) {
  // Neither the clip nor the rig exists here: a source alone leaves the frames empty with a
  // warning, while stored frames are never touched.
  eng::Object* a = Make("a");
  auto* with_source = a->AddComponent<sc_animation_clip>();
  with_source->source.path = "animation/man/nothing";
  with_source->Awake();
  EXPECT_TRUE(with_source->frame.empty());
  EXPECT_TRUE(LogHas("cannot record"));

  log.clear();
  auto* stored = Make("b")->AddComponent<sc_animation_clip>();
  stored->frame.push_back(std::make_shared<ClassAnimFrame>());
  stored->source.path = "animation/man/nothing";
  stored->Awake();
  EXPECT_EQ(stored->frame.size(), 1u);
  EXPECT_TRUE(log.empty());
}

TEST_F(AnimationDataTest, TreesLeadToTheClipOfTheChosenPath) {
  auto* tree = Make("tree")->AddComponent<sc_animation_tree>();
  ASSERT_TRUE(tree->tree);
  auto* low = Make("low")->AddComponent<sc_animation_clip>();
  auto* high = Make("high")->AddComponent<sc_animation_clip>();
  for (auto* c : {low, high}) {
    auto node = std::make_shared<ClassAnimTree>();
    node->animation = eng::Ref<eng::Behaviour>(c);
    auto mid = std::make_shared<ClassAnimTree>();
    mid->tree.push_back(node);
    tree->tree->tree.push_back(mid);
  }
  ClassAnimLayer layer;
  layer.anim_tree_params = {1, 0};
  EXPECT_EQ(layer.GetAnim(*tree->tree, 0).get(), high);
  layer.anim_tree_params = {0, 0};
  EXPECT_EQ(layer.GetAnim(*tree->tree, 0).get(), low);
}

}  // namespace
