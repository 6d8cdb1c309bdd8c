// Controller files with damaged bytes or edited trees: each is refused with a message, or
// loads into a controller that an Animator plays with odd parameter values, Play and
// CrossFade calls, without a crash and without a NaN in any bone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim.h"
#include "engine/anim/animator.h"
#include "support/json_mutation.h"
#include "support/mutator.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::AnimatorControllerParameterType;

// Holds all four parameter types, a blend tree, an exit, an any-state transition and a masked
// layer, so damage can hit any of them. Two blend children share threshold 1, a gap of zero width
// that can't be divided by. Check() uses the states attack and move and layer 1, so keep them in
// step.
constexpr const char* kController = R"({
  "parameters": [{"name": "attack", "type": "bool"}, {"name": "doing", "type": "int", "default": 2},
                 {"name": "speed", "type": "float", "default": 0.5}, {"name": "hit", "type": "trigger"}],
  "humanBones": {"head": "Hips/Spine/Head"},
  "layers": [
    {"name": "Base", "ikPass": true, "defaultState": "idle", "states": [
      {"name": "idle", "clip": "anim/idle",
       "transitions": [{"to": "attack", "duration": 0.1, "conditions": [{"parameter": "attack", "mode": "if"}]},
                       {"to": "move", "exitTime": 0.5, "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}]}]},
      {"name": "attack", "clip": "anim/strike", "speedParameter": "speed",
       "behaviours": [{"type": "SetBool", "fields": {"bool_name": "attack", "bool_set": false}}],
       "transitions": [{"to": "Exit", "exitTime": 1, "duration": 0.5, "fixedDuration": false, "offset": 0.2}]},
      {"name": "move", "blendTree": {"parameter": "speed", "children": [
        {"clip": "anim/idle", "threshold": 0}, {"clip": "anim/strike", "threshold": 1, "timeScale": 2},
        {"clip": "anim/idle", "threshold": 1}]}}],
     "anyState": [{"to": "attack", "canTransitionToSelf": false, "conditions": [{"parameter": "hit", "mode": "if"},
                                                                             {"parameter": "doing", "mode": "notEqual", "threshold": 3}]}]},
    {"name": "Upper", "weight": 0.5, "mask": ["Hips/Spine"], "states": [
      {"name": "wave", "clip": "anim/strike", "speed": -1}]}]
})";

bool Finite(const eng::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class AnimatorFuzz : public test::ResourceContentTest {
 protected:
  // Builds a rig for a controller that parses and plays it for twelve frames of 0.07 s, about 0.84
  // s in all, which outlasts the 0.5 s strike clip.
  void Check(const std::string& text, int run, test::Mutator& m) {
    std::string why;
    auto c = eng::ParseControllerJson(text, &why);
    if (!c) {
      EXPECT_FALSE(why.empty()) << "run " << run << " refused without a message";
      return;
    }
    eng::Object* rig = Make("Rig");
    eng::Transform* hips = &Make("Hips", &rig->transform())->transform();
    eng::Transform* spine = &Make("Spine", hips)->transform();
    eng::Transform* head = &Make("Head", spine)->transform();
    auto* a = rig->AddComponent<eng::Animator>();
    a->runtimeAnimatorController = c;
    // Below(9) picks an index into this table, so its argument has to follow the number of
    // entries.
    const float odd[] = {0, 1, -1, 0.5f, 3, 1e30f, -1e30f, NAN, INFINITY};
    for (int f = 0; f < 12; ++f) {
      // Names and types come from the parsed controller, since damage may have renamed, dropped or
      // changed a parameter.
      for (const auto& p : c->parameters) {
        const float v = odd[m.Below(9)];
        switch (p.type) {
          case AnimatorControllerParameterType::Float:
            // Frames alternate between the plain setter and the four-argument form, whose last two
            // arguments also come from the table.
            if (f % 2) a->SetFloat(p.name, v);
            else a->SetFloat(p.name, v, odd[m.Below(9)], odd[m.Below(9)]);
            break;
          // 0 to 4 covers both sides of the threshold 3 that "doing" is compared with, and 3
          // itself.
          case AnimatorControllerParameterType::Int: a->SetInteger(p.name, static_cast<int>(m.Below(5))); break;
          case AnimatorControllerParameterType::Bool: a->SetBool(p.name, m.Below(2) == 1); break;
          case AnimatorControllerParameterType::Trigger: a->SetTrigger(p.name); break;
        }
      }
      // A damaged file may have lost this state, so an unknown name has to be harmless too. The
      // frames between this call, the fade and the weight change let each take effect.
      if (f == 4) a->Play("attack", -1, odd[m.Below(9)]);
      if (f == 7) a->CrossFade("move", odd[m.Below(9)], 0, odd[m.Below(9)]);
      // Layer 1 may be gone as well, and the weight may be NaN or infinite.
      if (f == 9) a->SetLayerWeight(1, odd[m.Below(9)]);
      Frames(1, 0.07);
      for (eng::Transform* t : {hips, spine, head}) {
        ASSERT_TRUE(Finite(t->localPosition())) << "run " << run << " frame " << f;
        const eng::Quaternion q = t->localRotation();
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w))
            << "run " << run << " frame " << f;
      }
      // Checked apart from the bones, because a NaN time could go unnoticed while they hold a
      // finite pose.
      for (int l = 0; l < a->layerCount(); ++l)
        ASSERT_TRUE(std::isfinite(a->GetCurrentAnimatorStateInfo(l).normalizedTime)) << "run " << run;
    }
    // Destroyed at once, so rigs of earlier texts don't pile up and update along with later ones.
    eng::Runtime::Get().DestroyNow(rig);
  }
};

TEST_F(AnimatorFuzz, DamagedControllerFilesLoadWholeOrNotAtAllAndPlayWithoutNaNs) {
  // Both clips are on disk before a controller is played, because the states name them by path.
  ASSERT_TRUE(eng::SaveClip(*eng::ClipBuilder("idle").Wrap(eng::WrapMode::Loop).Length(1)
                                 .Position("Hips", 0, {0, 1, 0}).Position("Hips", 1, {0, 1.1f, 0})
                                 .RotationEuler("Hips/Spine", 0.5f, {10, 0, 0}).Event(0.5f, "Step").Build(),
                            content_ / "anim/idle.clip.json"));
  ASSERT_TRUE(eng::SaveClip(*eng::ClipBuilder("strike").Length(0.5f).Position("Hips", 0, {0, 1, 0})
                                 .Position("Hips", 0.5f, {1, 1, 0}).RotationEuler("Hips/Spine/Head", 0, {0, 30, 0})
                                 .Scale("Hips/Spine", 0.25f, {1, 1.2f, 1}).Build(),
                            content_ / "anim/strike.clip.json"));
  test::Mutator m(test::FuzzSeed());
  Check(kController, -1, m);
  // Check() accepts a refusal with a message, so this makes sure the undamaged controller does
  // load; without it the runs could pass without playing anything.
  ASSERT_TRUE(eng::ParseControllerJson(kController, nullptr));
  const int runs = test::FuzzRuns(150);
  for (int i = 0; i < runs; ++i) {
    Check(test::MutateJson(kController, m), i, m);
    Check(m.Mutate(kController), i, m);
  }
}

}  // namespace
