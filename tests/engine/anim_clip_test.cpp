// Value curves, clips and their files, poses, clip events, the clip player and transform
// tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/anim/anim.h"
#include "engine/anim/anim_internal.h"
#include "engine/core/fields.h"
#include "engine/render/procedural.h"
#include "engine/render/renderer.h"
#include "support/bone_writer.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::Animation;
using eng::AnimationClip;
using eng::AnimationCurve;
using eng::AssetRef;
using eng::ClipBuilder;
using eng::Keyframe;
using eng::Quaternion;
using eng::Transform;
using eng::Vector3;
using eng::WrapMode;

// Every call any probe received, "object.method:argument", in order.
std::vector<std::string> g_calls;

// Answers clip events by name, with and without arguments.
class anim_probe : public eng::Behaviour {
  ENG_COMPONENT(anim_probe, eng::Behaviour)
 public:
  // Prefix of this probe's entries in g_calls, so that calls to several probes can be told apart.
  std::string tag_name = "probe";
  void Strike() { g_calls.push_back(tag_name + ".Strike"); }
  void Step(int foot) { g_calls.push_back(tag_name + ".Step:" + std::to_string(foot)); }
  void Pull(float f) { g_calls.push_back(tag_name + ".Pull:" + eng::FormatFloat(f)); }
  void Say(std::string s) { g_calls.push_back(tag_name + ".Say:" + s); }
  // Clip events find a method by the name given here, so these strings have to match the function
  // names used in the clips below. A name left out here is one the component doesn't declare.
  static void Reflect(eng::TypeBuilder<anim_probe>& t) {
    t.Field("tag_name", &anim_probe::tag_name)
        .Method("Strike", &anim_probe::Strike)
        .Method("Step", &anim_probe::Step)
        .Method("Pull", &anim_probe::Pull)
        .Method("Say", &anim_probe::Say);
  }
};
ENG_DEFINE_COMPONENT(anim_probe)

// An explosion's damage by relative distance, authored in scene data.
class curve_holder : public eng::Behaviour {
  ENG_COMPONENT(curve_holder, eng::Behaviour)
 public:
  AnimationCurve curve_damage;
  // The string is the key that scene data uses under "fields"; renaming it would cut the curve off
  // from the scene text in the test below.
  static void Reflect(eng::TypeBuilder<curve_holder>& t) { t.Field("curve_damage", &curve_holder::curve_damage); }
};
ENG_DEFINE_COMPONENT(curve_holder)

using test::bone_writer;

// Used as a key tangent, where it turns the span into a step instead of a slope.
constexpr float kInf = std::numeric_limits<float>::infinity();

class AnimClipTest : public test::ResourceContentTest {
 protected:
  void SetUp() override {
    ResourceContentTest::SetUp();
    // g_calls is global and outlives a test, so calls left by an earlier one would otherwise show
    // up in this one's comparisons.
    g_calls.clear();
  }
  // An ofstream doesn't create directories, so they are made first. The temporary stream closes at
  // the end of its statement, which means the text is fully on disk before a test loads it.
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((content_ / rel).parent_path());
    std::ofstream(content_ / rel) << text;
  }
  // A root "Rig" with Hips/Spine/Head below it.
  eng::Object* Rig() {
    eng::Object* rig = Make("Rig");
    Transform* hips = &Make("Hips", &rig->transform())->transform();
    Transform* spine = &Make("Spine", hips)->transform();
    Make("Head", spine);
    return rig;
  }
  // x of the bone moves 0 -> 10 over 1 s.
  static AssetRef<AnimationClip> Slide(const std::string& name, WrapMode wrap = WrapMode::Once) {
    // The keys carry no tangents, so x runs straight: 0.2 s gives 2 and 0.5 s gives 5. The length,
    // 1 s, comes from the last key. The default Once matters to tests that expect the clip to
    // stop.
    return ClipBuilder(name).Wrap(wrap).Position("Hips", 0, {0, 0, 0}).Position("Hips", 1, {10, 0, 0}).Build();
  }
  static AssetRef<AnimationClip> Hold(const std::string& name, float x) {
    // The one key sits at 0, so the length is given outright. With x the same at every time, a
    // blended result shows the weights alone, whatever the clip's time is.
    return ClipBuilder(name).Wrap(WrapMode::Loop).Length(1).Position("Hips", 0, {x, 0, 0}).Build();
  }
  // Reads local x and dereferences what Find returns, so the path has to exist below the rig.
  static float X(eng::Object* rig, const char* path = "Hips") { return rig->transform().Find(path)->localPosition().x; }
};

// ---- curves ----

TEST_F(AnimClipTest, CurvesEvaluateBetweenAndBeyondTheirKeys) {
  auto line = AnimationCurve::Linear(0, 0, 1, 10);
  auto looped = line;
  // Both ends loop, so -0.25 wraps to 0.75 and gives 7.5, while 1.25 wraps to 0.25 and gives 2.5.
  // Ping-pong mirrors instead: 1.25 becomes 0.75.
  looped.pre_wrap_mode = looped.post_wrap_mode = WrapMode::Loop;
  auto bounced = line;
  bounced.post_wrap_mode = WrapMode::PingPong;
  // Keyframe takes time, value, in tangent and out tangent. The infinite tangents face each other
  // across the span, so it holds 1 until the key at 1 is reached.
  AnimationCurve step({Keyframe(0, 1, 0, kInf), Keyframe(1, 5, kInf, 0)});
  AnimationCurve unsorted;
  // Assigned straight to the field, past AddKey, so the keys really are out of order when Evaluate
  // sees them.
  unsorted.keys = {Keyframe(1, 10, 10, 10), Keyframe(0, 0, 10, 10)};
  struct Case {
    const char* what;
    AnimationCurve curve;
    float t, expected;
  } cases[] = {
      {"no keys", AnimationCurve(), 3, 0},
      {"one key", AnimationCurve({Keyframe(2, 7)}), -5, 7},
      {"linear inside", line, 0.25f, 2.5f},
      {"clamped before", line, -1, 0},
      {"clamped after", line, 3, 10},
      {"looped after", looped, 1.25f, 2.5f},
      {"looped before", looped, -0.25f, 7.5f},
      {"ping-pong after", bounced, 1.25f, 7.5f},
      {"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"tangents overshoot", AnimationCurve({Keyframe(0, 0, 0, 4), Keyframe(1, 0, 4, 0)}), 0.5f, 0.0f},
      {"tangents rise first", AnimationCurve({Keyframe(0, 0, 0, 4), Keyframe(1, 0, 4, 0)}), 0.25f, 0.375f},
      {"infinite tangent steps", step, 0.99f, 1},
      {"step reaches the next key", step, 1, 5},
      {"keys out of order", unsorted, 0.5f, 5},
      {"NaN time", line, std::nanf(""), 0},
      {"span of one instant", AnimationCurve({Keyframe(1, 2), Keyframe(1, 4)}), 3, 2},
  };
  // The curved cases follow the cubic Hermite form. Ease at 0.25 is 3/16 - 2/64 = 0.15625. With
  // both tangents 4 and both values 0, the result at 0.25 is 4 * 0.140625 - 4 * 0.046875 = 0.375,
  // and at 0.5 the two terms cancel to 0. Two keys at the same time leave a span of zero width,
  // where the first value is expected, not a division by zero.
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST_F(AnimClipTest, CurveKeysStayInTimeOrder) {
  AnimationCurve c;
  // AddKey returns the index where the key landed. The second key goes in front of the first, so
  // both calls give 0.
  EXPECT_EQ(c.AddKey(1, 10), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(0.5f, 2), 1);
  EXPECT_EQ(c.AddKey(0.5f, 3), -1);  // a key already sits there
  // For a curve, length() is the number of keys, not a duration; the refused key didn't add to it.
  EXPECT_EQ(c.length(), 3);
  // Moving a key past a later one reorders the list: the key from 0.5 lands behind the one at 1,
  // so index 1 becomes 2 and the keys are now at 0, 1 and 2.
  EXPECT_EQ(c.MoveKey(1, Keyframe(2, 4)), 2);
  EXPECT_EQ(c.keys[2].value, 4);
  // A refused move has to leave the key where it was; the slope checked at the end still counts on
  // a first key at time 0 with value 0.
  EXPECT_EQ(c.MoveKey(0, Keyframe(1, 0)), -1);  // onto another key
  // Drops the key at 1 with value 10, leaving (0, 0) and (2, 4) for the tangent below.
  c.RemoveKey(1);
  EXPECT_EQ(c.length(), 2);
  c.SmoothTangents(0, 0);
  EXPECT_FLOAT_EQ(c.keys[0].out_tangent, 2);  // (4 - 0) / (2 - 0)
}

// An explosion reads its damage factor from a curve in scene data; copies keep it.
TEST_F(AnimClipTest, CurvesLoadFromSceneDataAndCopyWithTheirComponent) {
  auto r = eng::LoadSceneText(R"({"objects": [{"name": "Blast", "components": [{"type": "curve_holder",
      "fields": {"curve_damage": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
                                  "post_wrap_mode": 8}}}]}]})",
                              "blast.json");
  // ASSERT, since roots[0] is read next and a failed load may have no root.
  ASSERT_TRUE(r.ok()) << r.error;
  auto* h = r.roots[0]->GetComponent<curve_holder>();
  EXPECT_FLOAT_EQ(h->curve_damage.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(h->curve_damage.Evaluate(1), 0);
  EXPECT_FLOAT_EQ(h->curve_damage.Evaluate(0.5f), 0.5f);  // flat tangents: Hermite midpoint
  EXPECT_FLOAT_EQ(h->curve_damage.Evaluate(4), 0);
  // Instantiate copies the whole object, so the curve has to travel through the component's
  // reflected fields or its copy to compare equal below.
  auto* copy = eng::Instantiate(*h->gameObject())->GetComponent<curve_holder>();
  EXPECT_EQ(copy->curve_damage, h->curve_damage);
}

// ---- clips ----

TEST_F(AnimClipTest, ClipsInterpolateEachChannel) {
  const Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
  auto clip = ClipBuilder("mix")
                  .Position("Hips", 0, {0, 0, 0})
                  .Position("Hips", 2, {4, 2, 0})
                  .Rotation("Hips", 0, a)
                  .Rotation("Hips", 2, b)
                  .Scale("Hips", 0, {1, 1, 1})
                  .Scale("Hips", 2, {3, 1, 1})
                  .Interpolation("Hips/Spine", eng::RotationInterpolation::Slerp)
                  .Rotation("Hips/Spine", 0, a)
                  .Rotation("Hips/Spine", 2, b)
                  // The second key is the same turn written the other way round: the blend
                  // still takes the short way.
                  .Rotation("Hips/Spine/Head", 0, a)
                  .Rotation("Hips/Spine/Head", 2, Quaternion(-b.x, -b.y, -b.z, -b.w))
                  .Position("Hips/Spine/Head", 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0})
                  .Position("Hips/Spine/Head", 2, {2, 0, 0}, {0, 0, 0}, {0, 0, 0})
                  .Build();
  EXPECT_FLOAT_EQ(clip->length, 2);
  const auto& hips = clip->bones[clip->FindBone("Hips")];
  // 0.5 of 2 s is a quarter of the way: 4 * 0.25 = 1 and 2 * 0.25 = 0.5.
  EXPECT_EQ(hips.position.Sample(0.5f), Vector3(1, 0.5f, 0));
  EXPECT_EQ(hips.scale.Sample(1), Vector3(2, 1, 1));
  EXPECT_EQ(hips.position.Sample(9), Vector3(4, 2, 0));  // held past the last key
  // Half way is the one inner point where nlerp and slerp agree, so this holds for the default
  // interpolation too: half of 90 is 45.
  EXPECT_NEAR(hips.rotation.Sample(1).eulerAngles().y, 45, 1e-3f);
  // Slerp turns evenly: a quarter of the time is a quarter of the angle, nlerp lags behind.
  const auto& spine = clip->bones[clip->FindBone("Hips/Spine")];
  EXPECT_NEAR(spine.rotation.Sample(0.5f).eulerAngles().y, 22.5f, 1e-3f);
  // Nlerp at a quarter gives about 21.6 degrees where slerp gives 22.5, so the 0.1 margin tells
  // the two modes apart and would catch the setting being ignored.
  EXPECT_GT(std::fabs(hips.rotation.Sample(0.5f).eulerAngles().y - 22.5f), 0.1f);
  const auto& head = clip->bones[clip->FindBone("Hips/Spine/Head")];
  // Compares by angle, not by component, because q and -q are the same rotation. Blending without
  // flipping the second key's sign would turn the long way round and miss 45 degrees.
  EXPECT_NEAR(Quaternion::Angle(head.rotation.Sample(1), Quaternion::Euler(0, 45, 0)), 0, 1e-2f);
  // Flat tangents ease: a quarter through is less than a quarter of the way.
  EXPECT_NEAR(head.position.Sample(0.5f).x, 2 * 0.15625f, 1e-5f);
  // An unknown path gives -1, so the result must be checked before it is used as an index when the
  // path isn't known to exist.
  EXPECT_EQ(clip->FindBone("Tail"), -1);
}

// What content tools rely on: a clip built in code, saved and loaded back, poses the same.
TEST_F(AnimClipTest, ABuiltClipSavedAndLoadedBackSamplesTheSamePoses) {
  // The values are picked to strain the text form: decimals with no exact float, a string holding
  // quotes, events added out of time order, and two events at the same time 0.3. The length, 0.7,
  // comes from the last key.
  auto built = ClipBuilder("swing", 60)
                   .Wrap(WrapMode::Loop)
                   .RotationEuler("Hips/Spine", 0, {0, 0, 0})
                   .RotationEuler("Hips/Spine", 0.35f, {10.1f, -33.3f, 7})
                   .RotationEuler("Hips/Spine", 0.7f, {0, 0.1f, 0})
                   .Interpolation("Hips/Spine", eng::RotationInterpolation::Slerp)
                   .Position("Hips", 0, {0.1f, 0.98f, 0}, {0, 0.3f, 0}, {0, -0.3f, 0})
                   .Position("Hips", 0.7f, {0.1f, 1.02f, 0.25f}, {0, 1, 0}, {0, 1, 0})
                   .Scale("Hips/Spine/Head", 0.2f, {1, 1.1f, 1})
                   .Event(0.1f, "Step", 1)
                   .Event(0.45f, "Pull", 0.75f)
                   .Event(0.3f, "Say", std::string("hup \"now\""))
                   .Event(0.3f, "Strike")
                   .Build();
  std::string why;
  ASSERT_TRUE(eng::SaveClip(*built, content_ / "clips" / "swing.clip.json", &why)) << why;
  // The path leaves out the ".clip.json" ending that the saved file has.
  auto loaded = eng::Resources::Load<AnimationClip>("clips/swing");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "swing");
  EXPECT_EQ(loaded->frame_rate, 60);
  EXPECT_EQ(loaded->length, built->length);
  EXPECT_EQ(loaded->wrap_mode, WrapMode::Loop);
  EXPECT_EQ(loaded->events, built->events);
  ASSERT_EQ(loaded->bones.size(), built->bones.size());

  // Two rigs of the same shape, one for each clip, so neither layout nor pose is shared and slot s
  // means the same bone on both sides.
  eng::Object* a = Rig();
  eng::Object* b = Rig();
  eng::PoseLayout la(&a->transform()), lb(&b->transform());
  // Starts before 0 and runs through more than two rounds of the 0.7 s clip, so LocalTime has to
  // wrap times from both sides.
  for (float t = -0.1f; t < 1.6f; t += 0.05f) {
    eng::Pose pa, pb;
    // Eight slots are more than the four transforms of Rig() need. Clearing inside the loop keeps
    // channels set at an earlier time from hiding one that is missing now.
    pa.Clear(8);
    pb.Clear(8);
    eng::SampleClip(*built, built->LocalTime(t), la.Bind(*built), pa);
    eng::SampleClip(*loaded, loaded->LocalTime(t), lb.Bind(*loaded), pb);
    for (int s = 0; s < la.size(); ++s) {
      // Channels tell which parts of a bone the clip has set. They are compared first, since
      // values of an unset channel would mean nothing.
      ASSERT_EQ(pa.bones[s].channels, pb.bones[s].channels) << t;
      // Exact equality, with no tolerance: floats have to come back from the file bit for bit, and
      // a rounded decimal would fail here.
      EXPECT_EQ(pa.bones[s].position.x, pb.bones[s].position.x) << t;
      EXPECT_EQ(pa.bones[s].position.y, pb.bones[s].position.y) << t;
      EXPECT_EQ(pa.bones[s].scale.y, pb.bones[s].scale.y) << t;
      EXPECT_EQ(pa.bones[s].rotation.x, pb.bones[s].rotation.x) << t;
      EXPECT_EQ(pa.bones[s].rotation.w, pb.bones[s].rotation.w) << t;
    }
  }
}

TEST_F(AnimClipTest, BadClipFilesAreRefusedOrSkippedNamingFileAndKey) {
  // A position key is written as time, x, y, z; a rotation key in the cases below has a fifth
  // number for w.
  const std::string bone = R"("bones": [{"path": "Hips", "position": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}}])";
  // The messages contain the file name, which is built from the case's place in the list: bad0,
  // bad1 and so on. Putting a new case in the middle shifts the numbers behind it, so add new ones
  // at the end.
  struct Case {
    const char* what;
    std::string text;
    bool loads;
    const char* message;  // the one log line
  } cases[] = {
      {"NaN key", R"({"length": 1, "bones": [{"path": "Hips", "rotation": {"keys": [[0, 0, 0, 0, 1], [1, 0, null, 0, 1]]}}]})",
       false, "bad0.clip.json: bones[0].rotation.keys[1][2]: not a number (NaN)"},
      {"key past float range", R"({"length": 1, "bones": [{"path": "Hips", "scale": {"keys": [[0, 1e39, 1, 1]]}}]})", false,
       "bad1.clip.json: bones[0].scale.keys[0][1]: not a finite number"},
      {"short key", R"({"length": 1, "bones": [{"path": "Hips", "position": {"keys": [[0, 1, 2]]}}]})", false,
       "bad2.clip.json: bones[0].position.keys[0]: expected 4 numbers"},
      {"keys out of order", R"({"length": 1, "bones": [{"path": "Hips", "position": {"keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}}]})",
       false, "bad3.clip.json: bones[0].position: keys[1]: time 0.2 is before the key ahead of it"},
      {"unknown wrap", R"({"length": 1, "wrap_mode": "bounce"})", false,
       "bad4.clip.json: wrap_mode: unknown wrap mode \"bounce\""},
      {"no length", R"({"frame_rate": 30})", false, "bad5.clip.json: no \"length\""},
      {"event past the end", R"({"length": 1, )" + bone + R"(, "events": [{"time": 1.5, "function": "Strike"}, {"time": 0.5, "function": "Step", "int": 2}]})",
       true, "bad6.clip.json: events[0] (\"Strike\" at 1.5) lies outside the clip's 0..1; skipped"},
      {"unknown key", R"({"length": 1, "speed": 2})", false, "bad7.clip.json: unknown key \"speed\""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string name = "bad" + std::to_string(i);
    Write("clips/" + name + ".clip.json", c.text);
    // Cleared before the load so that the count of one below covers this case alone.
    log.clear();
    auto clip = eng::Resources::Load<AnimationClip>("clips/" + name);
    EXPECT_EQ(static_cast<bool>(clip), c.loads) << c.what;
    // Exactly one line: a refusal must not be reported again by the callers of the parser. ASSERT
    // guards the read of log[0].
    ASSERT_EQ(log.size(), 1u) << c.what << ": " << testing::PrintToString(log);
    EXPECT_NE(log[0].find(c.message), std::string::npos) << c.what << ": " << log[0];
    // The one case that loads has two events, at 1.5 and 0.5 in a clip of length 1, and keeps the
    // second.
    if (clip) {
      EXPECT_EQ(clip->events.size(), 1u) << c.what;
    }
  }
}

TEST_F(AnimClipTest, ABonePathTheSkeletonLacksIsSkippedWithOneLine) {
  // The bad path stands first, so the test also shows that the bones listed after it are still
  // bound.
  Write("clips/wave.clip.json", R"({"length": 1, "bones": [
      {"path": "Hips/Tail", "position": {"keys": [[0, 5, 0, 0]]}},
      {"path": "Hips", "position": {"keys": [[0, 3, 0, 0]]}}]})");
  auto clip = eng::Resources::Load<AnimationClip>("clips/wave");
  ASSERT_TRUE(clip);
  log.clear();
  // Three rigs play the same clip, and the log must still hold a single line at the end: the
  // warning isn't repeated for each player.
  for (int i = 0; i < 3; ++i) {
    eng::Object* rig = Rig();
    auto* anim = rig->AddComponent<Animation>();
    // Added without a name, so the clip's own name, "wave" from the file, is what Play looks up.
    anim->AddClip(clip);
    anim->Play("wave");
    Frames(1);
    EXPECT_EQ(X(rig), 3);  // the bones it has still move
  }
  ASSERT_EQ(log.size(), 1u) << testing::PrintToString(log);
  EXPECT_NE(log[0].find("clips/wave.clip.json: bone path \"Hips/Tail\" is not below \"Rig\""), std::string::npos)
      << log[0];
}

// ---- poses ----

TEST_F(AnimClipTest, PosesMixByWeightAndMask) {
  eng::Object* rig = Rig();
  eng::PoseLayout layout(&rig->transform());
  auto left = ClipBuilder("l").Position("Hips", 0, {2, 0, 0}).Position("Hips/Spine", 0, {2, 0, 0}).Build();
  auto right = ClipBuilder("r").Position("Hips", 0, {6, 0, 0}).Position("Hips/Spine", 0, {6, 0, 0}).Build();
  eng::Pose pl, pr, out;
  // Bind matches the clip's bone paths to slots of this layout. The result for left is used after
  // right has been bound, so it has to stay good across the second call.
  const auto& sl = layout.Bind(*left);
  const auto& sr = layout.Bind(*right);
  // Poses are sized to the layout before sampling, because SampleClip addresses them by slot.
  pl.Clear(layout.size());
  pr.Clear(layout.size());
  eng::SampleClip(*left, 0, sl, pl);
  eng::SampleClip(*right, 0, sr, pr);
  const int hips = layout.FindSlot("Hips"), spine = layout.FindSlot("Hips/Spine");

  eng::PoseAccumulator mix;
  // Used in a fixed order: Begin drops the earlier mix, Add gathers weighted poses, Resolve writes
  // the result. Here 0.75 * 2 + 0.25 * 6 = 3.
  mix.Begin(layout.size());
  mix.Add(pl, 0.75f);
  mix.Add(pr, 0.25f);
  mix.Resolve(layout, out);
  EXPECT_FLOAT_EQ(out.bones[hips].position.x, 3);

  // Below full weight the rest is the bone's rest pose (here x = 0).
  mix.Begin(layout.size());
  // The missing half comes from the rest pose: 0.5 * 6 + 0.5 * 0 = 3. Scaling the weight up to 1
  // would give 6 instead.
  mix.Add(pr, 0.5f);
  mix.Resolve(layout, out);
  EXPECT_FLOAT_EQ(out.bones[hips].position.x, 3);

  // A mask of the spine lets only it through an override layer.
  const std::vector<std::string> upper = {"Hips/Spine"};
  eng::BoneMask mask = layout.MakeMask(upper);
  // A copy, so the override changes base and leaves the sampled pose alone.
  eng::Pose base = pl;
  eng::OverridePose(base, pr, 1, layout, mask);
  EXPECT_FLOAT_EQ(base.bones[hips].position.x, 2);
  EXPECT_FLOAT_EQ(base.bones[spine].position.x, 6);
  // From here on the transforms hold 2 and 6 in place of their rest values, which the last mix of
  // this test relies on.
  eng::WritePose(base, layout);
  EXPECT_FLOAT_EQ(X(rig, "Hips/Spine"), 6);
  EXPECT_EQ(rig->transform().Find("Hips/Spine/Head")->localPosition(), Vector3());  // unset: untouched

  // The rest is the pose the bones had when bound, not the last one written: a half-weighted
  // clip stays half way frame after frame.
  mix.Begin(layout.size());
  // Had the rest been read again from the transforms, the spine would give 0.5 * 6 + 0.5 * 6 = 6
  // instead of 3.
  mix.Add(pr, 0.5f);
  mix.Resolve(layout, out);
  EXPECT_FLOAT_EQ(out.bones[spine].position.x, 3);
}

// ---- events ----

TEST_F(AnimClipTest, EventsReachEveryComponentThatDeclaresTheMethodInTimeOrder) {
  eng::Object* o = Make("Model");
  // Both probes sit on the same object; at each event they are called in the order they were
  // added, a before b.
  o->AddComponent<anim_probe>()->tag_name = "a";
  o->AddComponent<anim_probe>()->tag_name = "b";
  auto clip = ClipBuilder("hit")
                  .Length(1)
                  .Event(0.6f, "Strike")
                  .Event(0.2f, "Step", 2)
                  .Event(0.4f, "Say", std::string("ho"))
                  .Event(0.5f, "Missing")
                  .Event(0.8f, "Pull", 0.5f)
                  .Build();
  // One step spans them all: each once, in time order, to both components.
  EXPECT_EQ(eng::DeliverClipEvents(*o, *clip, 0, 1, 1), 5);
  // The count above is of events passed, not of calls made: five events, "Missing" among them,
  // lead to eight calls, four events to two probes each.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Step:2", "b.Step:2", "a.Say:ho", "b.Say:ho", "a.Strike", "b.Strike",
                                                "a.Pull:0.5", "b.Pull:0.5"}));
  EXPECT_TRUE(log.empty()) << testing::PrintToString(log);  // a method nobody declares is fine
}

TEST_F(AnimClipTest, EventsFireOncePerPassAcrossLoopsAndNeverAtWeightZero) {
  eng::Object* o = Make("Model");
  o->AddComponent<anim_probe>()->tag_name = "m";
  // Events at 0 and 0.5 in a looping clip of 1 s, so on the running time they come up at 0, 0.5,
  // 1, 1.5 and so on. The int argument tells them apart in g_calls.
  auto clip = ClipBuilder("walk").Wrap(WrapMode::Loop).Length(1).Event(0, "Step", 0).Event(0.5f, "Step", 1).Build();
  struct Case {
    const char* what;
    // Times run on without wrapping: 0.9 to 1.6 passes 1 and 1.5, giving Step:0 and then Step:1.
    float from, to, weight;
    // Default leaves the choice to the clip, which loops; another value overrides it. Ping-pong
    // from 0.4 to 1.6 passes 0.5 on the way out and meets it again at 1.5 on the way back, without
    // reaching 0.
    WrapMode wrap;
    // A step leaves out its start point, because the step before it ended there and an event would
    // fire twice. The first step has none before it, so this flag lets the event at 0 through.
    bool from_start;
    std::vector<std::string> calls;
  } cases[] = {
      {"start fires the event at 0", 0, 0.1f, 1, WrapMode::Default, true, {"m.Step:0"}},
      {"later steps leave the start point out", 0, 0.1f, 1, WrapMode::Default, false, {}},
      {"across the wrap", 0.9f, 1.6f, 1, WrapMode::Default, false, {"m.Step:0", "m.Step:1"}},
      {"two rounds in one step", 0.4f, 2.6f, 1, WrapMode::Default, false,
       {"m.Step:1", "m.Step:0", "m.Step:1", "m.Step:0", "m.Step:1"}},
      {"backwards, latest first", 1.6f, 0.4f, 1, WrapMode::Default, false, {"m.Step:1", "m.Step:0", "m.Step:1"}},
      {"weight 0", 0, 2, 0, WrapMode::Default, true, {}},
      {"a once clip passes them once", 0.4f, 3, 1, WrapMode::Once, false, {"m.Step:1"}},
      {"ping-pong comes back through", 0.4f, 1.6f, 1, WrapMode::PingPong, false, {"m.Step:1", "m.Step:1"}},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    eng::DeliverClipEvents(*o, *clip, c.from, c.to, c.weight, c.wrap, c.from_start);
    EXPECT_EQ(g_calls, c.calls) << c.what;
  }
  // Times far past where a double counts whole rounds (a runaway speed): still returns,
  // with a bounded number of calls.
  g_calls.clear();
  // Neighbouring floats near 1e28 lie far more than a round apart, so no exact count makes sense;
  // the call has to return and stay under a limit.
  EXPECT_LE(eng::DeliverClipEvents(*o, *clip, 1e28f, 2e28f, 1, WrapMode::Default, false), 2 * 1002);
}

TEST_F(AnimClipTest, PlayerRaisesEventsOfEachBlendingStateButNotAtWeightZero) {
  eng::Object* rig = Rig();
  rig->AddComponent<anim_probe>()->tag_name = "r";
  auto* anim = rig->AddComponent<Animation>();
  auto clip = ClipBuilder("swing").Wrap(WrapMode::Loop).Length(1).Event(0.25f, "Strike").Build();
  // One clip under three names makes three states, with time and weight of their own.
  anim->AddClip(clip, "a");
  anim->AddClip(clip, "b");
  anim->AddClip(clip, "c");
  // The last argument is the fade time; 0 sets the weight at once, so the first frame already runs
  // with it.
  anim->Blend("a", 0.5f, 0);
  anim->Blend("b", 0.5f, 0);
  anim->Blend("c", 0, 0);  // playing, weightless
  // Frames of 0.1 s: 0.25 is passed in the third, by both weighted states.
  Frames(2, 0.1);
  // Two frames reach 0.2, short of the event at 0.25.
  EXPECT_TRUE(g_calls.empty());
  Frames(1, 0.1);
  // Two entries, from a and b. State c passes the same time but weighs nothing, so a third entry
  // would mean its weight was ignored.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Strike", "r.Strike"}));
  g_calls.clear();
  // Time goes from 0.3 to about 1.3 and passes the event once more, at 1.25.
  Frames(10, 0.1);  // one more round: once each again
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Strike", "r.Strike"}));
}

// ---- the player ----

TEST_F(AnimClipTest, PlayerCrossFadesToANamedClipAtItsSpeed) {
  eng::Object* rig = Rig();
  auto* anim = rig->AddComponent<Animation>();
  anim->AddClip(Hold("walk", 1));
  anim->AddClip(Slide("run", WrapMode::Loop));
  (*anim)["run"]->speed = 2;
  ASSERT_TRUE(anim->Play("walk"));
  Frames(1, 0.1);
  EXPECT_FLOAT_EQ(X(rig), 1);

  // Fades run starting at weight 0 up to 1 over 0.5 s while walk goes down, so the frame of 0.25 s
  // lands exactly in the middle.
  anim->CrossFade("run", 0.5f);
  Frames(1, 0.25);  // half way: run (at 0.5 s of clip, x = 5) and walk (1) half each
  EXPECT_NEAR((*anim)["run"]->weight, 0.5f, 1e-5f);
  EXPECT_NEAR((*anim)["run"]->time, 0.5f, 1e-5f);
  // 0.5 * 5 + 0.5 * 1 = 3.
  EXPECT_NEAR(X(rig), 3, 1e-4f);
  EXPECT_TRUE(anim->IsPlaying("walk"));
  Frames(1, 0.25);  // faded: walk stopped and rewound, run alone at 1 s of time = x 0 (looped)
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_EQ((*anim)["walk"]->time, 0);
  EXPECT_FLOAT_EQ((*anim)["run"]->weight, 1);
  Frames(1, 0.1);  // 1.2 s: a fifth into its second round
  // normalizedTime keeps counting whole rounds, 1.0 + 0.1 * 2 = 1.2, while the pose uses the
  // wrapped part: 0.2 of the way to 10 is 2.
  EXPECT_NEAR((*anim)["run"]->normalizedTime(), 1.2f, 1e-5f);
  EXPECT_NEAR(X(rig), 2, 1e-4f);
}

TEST_F(AnimClipTest, AOnceClipAtItsEndRewindsToZeroAndStops) {
  eng::Object* rig = Rig();
  auto* anim = rig->AddComponent<Animation>();
  anim->AddClip(Slide("fire"));
  anim->AddClip(Slide("hold", WrapMode::ClampForever));
  EXPECT_TRUE(anim->has("fire"));
  EXPECT_FALSE(anim->has("load"));
  // Playing an unknown name returns false and starts nothing.
  EXPECT_FALSE(anim->Play("load"));
  EXPECT_FALSE(anim->isPlaying());

  anim->Play("fire");
  Frames(6, 0.1);
  EXPECT_TRUE(anim->IsPlaying("fire"));
  EXPECT_NEAR((*anim)["fire"]->time, 0.6f, 1e-5f);
  // Goes one frame past 1.0 on purpose: ten float steps of 0.1 may add up to slightly less than 1,
  // which would leave the clip still playing.
  Frames(5, 0.1);  // reaches 1.1: ends there
  EXPECT_FALSE(anim->IsPlaying("fire"));
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ((*anim)["fire"]->time, 0);
  EXPECT_FLOAT_EQ(X(rig), 10);  // the end pose stays

  // Clamp-forever holds the end and plays on.
  anim->Play("hold");
  // About 2 s of a 1 s clip. The state's time runs on past the length while the pose stays at the
  // last key; the 1.9 below leaves room for rounding.
  Frames(20, 0.1);
  EXPECT_TRUE(anim->IsPlaying("hold"));
  EXPECT_FLOAT_EQ(X(rig), 10);
  EXPECT_GT((*anim)["hold"]->time, 1.9f);
}

TEST_F(AnimClipTest, PlayerPlaysItsClipOnWakeAndStatesFromSceneData) {
  // Both files must exist before the scene is read, because its Animation names them by path.
  ASSERT_TRUE(eng::SaveClip(*Slide("idle", WrapMode::Loop), content_ / "clips" / "idle.clip.json"));
  ASSERT_TRUE(eng::SaveClip(*Hold("move", 4), content_ / "clips" / "move.clip.json"));
  auto r = eng::LoadSceneText(R"({"objects": [{"name": "Horse", "components": [{"type": "Animation",
      "fields": {"clip": "clips/idle", "clips": ["clips/move"]}}],
      "children": [{"name": "Hips"}]}]})",
                              "horse.json");
  ASSERT_TRUE(r.ok()) << r.error;
  auto* anim = r.roots[0]->GetComponent<Animation>();
  // Checked before a single frame has run: the clip in "clip" starts by itself on wake, without a
  // Play call. The one under "clips" is only made available.
  EXPECT_TRUE(anim->IsPlaying("idle"));
  EXPECT_TRUE(anim->has("move"));
  (*anim)["idle"]->speed = 0.5f;
  // 0.4 s at speed 0.5 is 0.2 s of the clip, so x is 2.
  Frames(4, 0.1);
  EXPECT_NEAR(X(r.roots[0]), 2, 1e-4f);  // 0.4 s at half speed
}

TEST_F(AnimClipTest, AfterUpdateBoneWritesWinAndCulledPlayersWriteNoPose) {
  eng::Object* rig = Rig();
  auto* anim = rig->AddComponent<Animation>();
  anim->AddClip(Hold("pose", 5));
  anim->Play("pose");
  auto* writer = rig->AddComponent<bone_writer>();
  // The writer sets this same bone to x = -2, against 5 from the pose, so x tells which of them
  // wrote last in the frame.
  writer->bone = rig->transform().Find("Hips");

  writer->in_update = true;  // before the Animation phase: the pose overwrites it
  Frames(1);
  EXPECT_FLOAT_EQ(X(rig), 5);
  writer->in_late_update = true;  // after it: the component's write stays
  Frames(1);
  EXPECT_FLOAT_EQ(X(rig), -2);
  // Both writes are turned off, or they would hide whether the culled player leaves the bone
  // alone.
  writer->in_update = writer->in_late_update = false;

  // Culled by renderers: no renderer visible, time runs on, the bone stays put.
  eng::Object* body = eng::Procedural::CreatePrimitive(eng::Procedural::PrimitiveType::Cube, nullptr, false);
  // Below the rig, so that its renderer counts as one of the player's own when culling is decided.
  body->transform().SetParent(&rig->transform());
  auto* renderer = body->GetComponent<eng::MeshRenderer>();
  renderer->ForceVisible(false);
  anim->culling_type = eng::AnimationCullingType::BasedOnRenderers;
  // 7 is neither the pose's 5 nor the writer's -2, so finding it later shows that nothing has
  // written to the bone.
  rig->transform().Find("Hips")->SetLocalPosition({7, 0, 0});
  const float before = (*anim)["pose"]->time;
  Frames(3, 0.1);
  EXPECT_TRUE(anim->culled());
  EXPECT_FLOAT_EQ(X(rig), 7);
  // Only the writing of the pose is culled: 3 * 0.1 s has been added, and the clip is at the right
  // place once it is seen again.
  EXPECT_NEAR((*anim)["pose"]->time, before + 0.3f, 1e-5f);
  // A renderer in view elsewhere is not one of its own.
  eng::Object* other = eng::Procedural::CreatePrimitive(eng::Procedural::PrimitiveType::Cube, nullptr, false);
  other->GetComponent<eng::MeshRenderer>()->ForceVisible(true);
  Frames(1, 0.1);
  EXPECT_TRUE(anim->culled());
  EXPECT_FLOAT_EQ(X(rig), 7);
  renderer->ForceVisible(true);
  Frames(1);
  EXPECT_FLOAT_EQ(X(rig), 5);
  // Animating when off screen ignores the renderers.
  renderer->ForceVisible(false);
  anim->culling_type = eng::AnimationCullingType::AlwaysAnimate;
  // The visible frame above has put the bone at 5, so it is moved to 7 again; otherwise the check
  // would pass without a pose being written.
  rig->transform().Find("Hips")->SetLocalPosition({7, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(X(rig), 5);
}

TEST_F(AnimClipTest, StatesBlendStopAndFollowTheTimeScale) {
  eng::Object* rig = Rig();
  auto* anim = rig->AddComponent<Animation>();
  anim->AddClip(Hold("low", 2));
  anim->AddClip(Hold("high", 6));
  anim->Blend("low", 1, 0);
  anim->Blend("high", 1, 0);  // equal weights over 1: scaled to a half each
  Frames(1);
  // Weights of 1 and 1 on the same layer are divided by their sum of 2: 0.5 * 2 + 0.5 * 6 = 4.
  EXPECT_FLOAT_EQ(X(rig), 4);
  // A higher layer takes its weight first.
  (*anim)["high"]->layer = 1;
  (*anim)["high"]->weight = 0.25f;
  Frames(1);
  // The upper layer takes its 0.25, and low, with weight 1 beneath it, gets the 0.75 that is left:
  // 1.5 + 1.5 = 3.
  EXPECT_FLOAT_EQ(X(rig), 0.25f * 6 + 0.75f * 2);
  anim->Blend("high", 0, 0.5f);
  Frames(1, 0.25);
  // Half of the 0.5 s fade has passed, so the weight is half way from 0.25 to 0.
  EXPECT_NEAR((*anim)["high"]->weight, 0.125f, 1e-5f);
  EXPECT_TRUE(anim->IsPlaying("high"));  // a blend to 0 keeps the state playing

  eng::Time::SetTimeScale(0);
  const float t = (*anim)["low"]->time;
  Frames(3);
  EXPECT_EQ((*anim)["low"]->time, t);
  // The scale belongs to the engine's clock, not to this player, so it is put back before the
  // steps that follow.
  eng::Time::SetTimeScale(1);

  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
  // Stop rewinds as well as stops, so the 0 expected at the end can be told from time gained by
  // the disabled player.
  EXPECT_EQ((*anim)["low"]->time, 0);
  // A disabled player is left out of the phase.
  anim->Play("low");
  anim->SetEnabled(false);
  Frames(2);
  EXPECT_EQ((*anim)["low"]->time, 0);
}

// ---- transform tweens ----

// A siege engine's arm and a door: plain transforms animated by named clips.
TEST_F(AnimClipTest, ClipsTweenPlainTransformsOfASiegeEngine) {
  // The Animation sits on the parent and the clips name "arm" below it; an empty path means the
  // animated object itself.
  eng::Object* engine = Make("Catapult");
  Transform* arm = &Make("arm", &engine->transform())->transform();
  auto* anim = engine->AddComponent<Animation>();
  anim->AddClip(ClipBuilder("idle").Wrap(WrapMode::Loop).Length(1).RotationEuler("arm", 0, {0, 0, 0}).Build());
  anim->AddClip(ClipBuilder("fire")
                    .Interpolation("arm", eng::RotationInterpolation::Slerp)
                    .RotationEuler("arm", 0, {0, 0, 0})
                    .RotationEuler("arm", 0.5f, {-80, 0, 0})
                    .Position("", 0, {0, 0, 0})
                    .Position("", 0.5f, {0, 0, -0.2f})  // the whole engine recoils
                    .Event(0.25f, "Strike")
                    .Build());
  engine->AddComponent<anim_probe>()->tag_name = "catapult";
  EXPECT_FALSE(anim->has("load"));
  anim->Play("fire");
  Frames(3, 0.1);
  EXPECT_GT((*anim)["fire"]->time, (*anim)["fire"]->length() * 0.5f);
  // 0.3 of 0.5 s is 0.6 of the turn: -80 * 0.6 = -48, read back as 312 because this angle comes
  // out as its positive equivalent.
  EXPECT_NEAR(arm->localEulerAngles().x, 360 - 48, 1e-2f);
  // The recoil follows the same fraction: -0.2 * 0.6 = -0.12.
  EXPECT_NEAR(engine->transform().localPosition().z, -0.12f, 1e-5f);
  // The third frame goes from 0.2 to 0.3 and passes the event at 0.25 once.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"catapult.Strike"}));
  Frames(3, 0.1);
  EXPECT_FALSE(anim->isPlaying());  // rewound and stopped: the engine reloads now
  EXPECT_NEAR(arm->localEulerAngles().x, 360 - 80, 1e-2f);
  // Nothing is playing any more, so this fades in from the end pose the clip left behind. The 0.2
  // s fade is over within the three frames, and the arm is back at 0.
  anim->CrossFade("idle", 0.2f);
  Frames(3, 0.1);
  EXPECT_NEAR(arm->localEulerAngles().x, 0, 1e-2f);
}

}  // namespace
