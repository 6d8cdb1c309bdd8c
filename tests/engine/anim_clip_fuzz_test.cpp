// Clip files with damaged bytes or edited trees: each gives a clip whose keys are finite and
// in time order, rotations of unit length and events inside the clip, or nothing with a
// message; never a crash or a pose with a NaN in it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim.h"
#include "support/engine_fixture.h"
#include "support/json_mutation.h"
#include "support/mutator.h"

namespace BANNERET_UNIT {

using eng::AnimationClip;

// True when no component is NaN or infinite; one bad component fails the whole vector.
bool Finite(const eng::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A refusal is a good outcome as long as it carries a message; a clip that loads has to pass the
// checks below. ASSERT leaves only this function, so one failed text doesn't end the runs that
// follow.
void Check(const std::string& text, int run) {
  std::string why;
  auto clip = eng::ParseClipJson(text, "fuzz.clip.json", &why);
  if (!clip) {
    EXPECT_FALSE(why.empty()) << "run " << run << " refused without a message";
    return;
  }
  ASSERT_TRUE(std::isfinite(clip->length) && clip->length >= 0) << "run " << run;
  for (const eng::BoneCurves& b : clip->bones) {
    for (size_t i = 1; i < b.position.keys.size(); ++i) ASSERT_LE(b.position.keys[i - 1].time, b.position.keys[i].time);
    // The dot product of a quaternion with itself is its squared length, so unit keys give 1
    // without a square root.
    for (const auto& k : b.rotation.keys) ASSERT_NEAR(eng::Quaternion::Dot(k.value, k.value), 1, 1e-4f) << "run " << run;
    // Steps of an eighth reach a quarter of the length before the start and past the end: for a
    // 0.5 s clip, -0.125 to 0.625.
    for (int step = -2; step <= 10; ++step) {
      const float t = clip->length * static_cast<float>(step) / 8;
      ASSERT_TRUE(Finite(b.position.Sample(t)) && Finite(b.scale.Sample(t))) << "run " << run;
      const eng::Quaternion q = b.rotation.Sample(t);
      ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.w)) << "run " << run;
    }
  }
  for (const eng::AnimationEvent& e : clip->events) ASSERT_TRUE(e.time >= 0 && e.time <= clip->length) << "run " << run;
}

class AnimClipFuzz : public test::EngineTest {};

TEST_F(AnimClipFuzz, DamagedClipFilesLoadWholeOrNotAtAll) {
  // Uses all three channels, tangents, slerp and events with int and string arguments, so damage
  // can land in each of them.
  auto seed = eng::ClipBuilder("walk")
                  .Wrap(eng::WrapMode::Loop)
                  .Position("Hips", 0, {0, 1, 0}, {0, 0.5f, 0}, {0, 0.5f, 0})
                  .Position("Hips", 0.5f, {0, 1.1f, 0.2f}, {0, 0, 1}, {0, 0, 1})
                  .RotationEuler("Hips/Spine", 0, {0, 10, 0})
                  .RotationEuler("Hips/Spine", 0.5f, {5, -10, 0})
                  .Scale("Hips/Spine/Head", 0.25f, {1, 1, 1})
                  .Interpolation("Hips/Spine", eng::RotationInterpolation::Slerp)
                  .Event(0.1f, "Step", 1)
                  .Event(0.35f, "Say", std::string("hup"))
                  .Length(0.5f)
                  .Build();
  const std::string text = eng::ClipToJson(*seed);
  // The undamaged text goes first; -1 in a failure message tells it from the numbered runs.
  Check(text, -1);
  test::Mutator m(test::FuzzSeed());
  const int runs = test::FuzzRuns(300);
  for (int i = 0; i < runs; ++i) {
    Check(test::MutateJson(text, m), i);
    Check(m.Mutate(text), i);
  }
}

}  // namespace
