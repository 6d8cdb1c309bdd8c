// The clip recorder on a hand-made rig (an animator moving the abdomen, the 16 named bones),
// its developer key, the legacy clip player as the other driver, the editor commands, the
// viewer that steps through animated objects, and the content check of their authoring scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "battle/characters/animation/sc_animation_clip.h"
#include "battle/characters/animation/sc_animation_man.h"
#include "battle/characters/animation/sc_animation_rec.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "engine/anim/anim.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/canvas/graphics.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "support/asset_rules_fixture.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// Step handed to Frames for one frame. At this step 120 frames make 2 s of take, and the
// half-second sway lasts 30 frames.
constexpr float kFrame = 1.0f / 60;
const Vector3 kAbdomen = {0.3f, 1.0f, 0.2f};  // 1.0 above the rig's root

class AnimationRecTest : public test::EngineTest {
 protected:
  // The developer key lives in the settings, outside the scene, so it is removed both before and
  // after a test. Otherwise the test that sets it could leave P active for the ones that follow.
  void SetUp() override {
    EngineTest::SetUp();
    eng::Settings::DeleteKey(sc_animation_rec::kDeveloperKeys);
  }
  void TearDown() override {
    eng::Settings::DeleteKey(sc_animation_rec::kDeveloperKeys);
    EngineTest::TearDown();
  }

  // The rig: the abdomen under the root, the other bones under it, a bone list naming them,
  // and the abdomen swaying in a loop while the driver runs.
  void MakeRig(bool legacy = false) {
    rig = Make("rig");
    rig->SetActive(false);  // as a scene loads it: every field in place before it wakes
    // A scale other than 1 keeps local and world values apart: a local shift of 1 is a shift of 2
    // in the world. With scale 1 a recorder that mixed the two up would still pass.
    rig->transform().SetLocalScale({2, 2, 2});
    abdomen = &Make("abdomen", &rig->transform())->transform();
    abdomen->SetLocalPosition(kAbdomen);
    // The order matters: place i here becomes EnumAnimBone value i in the bone list below, and the
    // tests index recorded frames the same way, so 8 is forearm.L and 11 is hand.R.
    const std::vector<std::string> names = {"abdomen",    "spine",      "thorax",    "head",      "shoulder.L", "shoulder.R",
                                            "upperarm.L", "upperarm.R", "forearm.L", "forearm.R", "hand.L",     "hand.R",
                                            "thigh.L",    "thigh.R",    "calf.L",    "calf.R"};
    bones = {abdomen};
    for (size_t i = 1; i < names.size(); ++i) {
      eng::Transform* b = &Make(names[i], abdomen)->transform();
      // The x differs from bone to bone (0.1 for spine, 0.8 for forearm.L), so two bones recorded
      // in each other's place would show up.
      b->SetLocalPosition({0.1f * static_cast<float>(i), 0.2f, 0});
      // The yaw of -100 is read back from the engine as about 260. That puts it above 180, which
      // the hand-angle checks need to tell folded angles from raw ones.
      b->SetLocalRotation(eng::Quaternion::Euler({10, -100, 5}));
      bones.push_back(b);
    }
    auto* man = rig->AddComponent<sc_animation_man>();
    for (int i = 0; i < sc_animation_man::kBones; ++i) {
      auto entry = std::make_shared<sc_animation_man::ClassAnimBone>();
      entry->name = static_cast<EnumAnimBone>(i);
      entry->bone = bones[static_cast<size_t>(i)];
      man->bone.push_back(entry);
    }
    // The first and last keys are equal, so the half-second loop closes without a jump. The middle
    // key lifts the abdomen from 1.0 to 1.4, well past the 0.1 that the first test takes as proof
    // of movement.
    auto sway = eng::ClipBuilder("sway")
                    .Wrap(eng::WrapMode::Loop)
                    .Position("abdomen", 0, kAbdomen)
                    .Position("abdomen", 0.25f, {0.5f, 1.4f, 0.0f})
                    .Position("abdomen", 0.5f, kAbdomen)
                    .Build();
    rec = rig->AddComponent<sc_animation_rec>();
    rec->animation_man = man;
    if (legacy) {
      player = rig->AddComponent<eng::Animation>();
      player->clip = sway;
      // The player must stay still until Rec() starts it; the legacy test checks both sides of
      // that call.
      player->play_automatically = false;
      rec->animation = player;
    } else {
      auto c = eng::AnimatorController::Create("rig");
      // No transition reads this bool, so it does not choose the pose. It tells the recorder
      // whether its driver is running, and turning it off ends a take.
      c->AddParameter("play", eng::AnimatorControllerParameterType::Bool);
      c->AddLayer("Base");
      c->AddState(0, "sway", sway);
      animator = rig->AddComponent<eng::Animator>();
      animator->runtimeAnimatorController = c;
      rec->animator = animator;
    }
    // The take sits on an object of its own, outside the rig, so destroying the rig leaves it
    // behind. Tests that build several rigs must destroy both.
    take = Make("take")->AddComponent<sc_animation_clip>();
    rec->rec_animation = take;
    rig->SetActive(true);
    // Everything set up; the abdomen back where it starts.
    Frames(1, kFrame);
    // The settling frame may already have swayed the abdomen. Without this line, frame 0 of a take
    // could capture a height other than the 1.0 that the first test expects.
    abdomen->SetLocalPosition(kAbdomen);
  }

  // One frame, with what the bones were as it began.
  void Frame() {
    // Snapshots are taken before the frame runs because the recorder is expected to store the pose
    // a frame starts with, not the one the animation leaves. They line up with the take, before[f]
    // to frame[f], only if Frame() is used from the first frame after Rec().
    before.push_back({});
    for (eng::Transform* b : bones) before.back().push_back({b->localPosition(), b->position()});
    Frames(1, kFrame);
  }

  eng::Object* rig = nullptr;
  eng::Transform* abdomen = nullptr;
  std::vector<eng::Transform*> bones;
  sc_animation_rec* rec = nullptr;
  sc_animation_clip* take = nullptr;
  // MakeRig sets one of these two, by its legacy flag, and leaves the other alone. A test may only
  // touch the driver it asked for.
  eng::Animator* animator = nullptr;
  eng::Animation* player = nullptr;
  struct Live {
    Vector3 local, world;
  };
  // Indexed by frame, then by bone in the order of bones.
  std::vector<std::vector<Live>> before;
};

// Compares component by component with no wrapping of angles, so -100 and 260 count as different.
// The hand checks depend on that.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(AnimationRecTest, ResetYKeepsTheAbdomenDownOnEveryFrameAndNothingElseMoves) {
  MakeRig();
  rec->reset_y = true;
  rec->reset_pos = {0.25f, 7, -0.5f};  // x and z left from an earlier take stay
  rec->angle_180_hands = true;
  rec->Rec();
  // 40 frames are about 0.67 s, longer than the 0.5 s loop, so the offset is also checked after
  // the sway has started over.
  for (int i = 0; i < 40; ++i) Frame();
  ASSERT_EQ(take->frame.size(), 40u);
  EXPECT_FLOAT_EQ(rec->reset_pos.y, 1.0f) << "captured at frame 0";
  // This is reset_pos negated once its y has been captured: the 7 set above gives way to 1.0,
  // while 0.25 and -0.5 stay. An abdomen at 1.0 is thus recorded at 0, and one at 1.4 at 0.4.
  const Vector3 offset = {-0.25f, -1.0f, 0.5f};
  bool swayed = false;
  for (size_t f = 0; f < take->frame.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const ClassAnimFrame& frame = *take->frame[f];
    ASSERT_EQ(frame.bone.size(), 16u);
    const Live& live = before[f][0];
    // Without this check a rig that never moved would pass the comparisons below and prove nothing
    // about frames after the first.
    swayed |= std::abs(live.local.y - kAbdomen.y) > 0.1f;
    ExpectNear(frame.bone[0]->position, live.local + offset, "abdomen");
    ExpectNear(frame.bone[0]->g_position, live.world + offset * 2, "abdomen in the world, by the rig's scale");
    // The other bones are children of the abdomen, yet their world positions must not take on its
    // shift: the offset goes into the abdomen's record and not into the live rig.
    for (size_t b = 1; b < 16; ++b) {
      ExpectNear(frame.bone[b]->position, before[f][b].local, "other bones keep their place");
      ExpectNear(frame.bone[b]->g_position, before[f][b].world, "other bones keep their place");
    }
  }
  EXPECT_TRUE(swayed) << "the rig moved during the take";

  // Hands' angles are folded into -180..180; other bones keep the engine's own.
  const ClassAnimFrame& last = *take->frame.back();
  // The forearm carries the same rotation as the hands, and no clip turns it, so its angle now is
  // still the one recorded. It serves as the unfolded counterpart to them.
  const Vector3 raw = bones[8]->localEulerAngles();
  ASSERT_GT(raw.y, 180);
  for (EnumAnimBone hand : {EnumAnimBone::handL, EnumAnimBone::handR}) {
    const auto i = static_cast<size_t>(hand);
    ExpectNear(last.bone[i]->rotation, Functions::Angle180(bones[i]->localEulerAngles()), "hand");
    ExpectNear(last.bone[i]->g_rotation, Functions::Angle180(bones[i]->eulerAngles()), "hand");
    // About 260 folds to -100. The sign shows that folding took place, even if Angle180 itself
    // handed its input back unchanged.
    EXPECT_LT(last.bone[i]->rotation.y, 0);
  }
  ExpectNear(last.bone[8]->rotation, raw, "forearm");
  ExpectNear(last.bone[8]->scale, Vector3(1, 1, 1), "scale");
}

TEST_F(AnimationRecTest, TwoSecondsAtSixtyAFrameMake120Frames) {
  // Cleared first, so that the 60 read after MakeRig must have been set while the rig was built
  // and woken.
  eng::Application::SetTargetFrameRate(-1);
  MakeRig();
  // A leftover frame and a time of 9 show that Rec() empties the clip at once, before any frame
  // has run, and does not append to it.
  take->frame.push_back(std::make_shared<ClassAnimFrame>());  // an old take
  take->time = 9;
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
  rec->Rec();
  EXPECT_TRUE(take->frame.empty());
  EXPECT_EQ(take->time, 0);
  for (int i = 0; i < 120; ++i) Frames(1, kFrame);
  // Turning the driver's bool off stops the recording but leaves rec->play set. The ten frames
  // that follow must add nothing to the 120.
  animator->SetBool("play", false);  // the take ends by itself
  Frames(10, kFrame);
  EXPECT_EQ(rec->frame, 120);
  EXPECT_EQ(take->frame.size(), 120u);
  EXPECT_NEAR(take->time, 2.0f, 1e-4f);
  EXPECT_TRUE(rec->play) << "still armed";
  for (const auto& f : take->frame) EXPECT_EQ(f->bone.size(), 16u);
}

TEST_F(AnimationRecTest, NothingIsRecordedWithoutBonesArmingOrARunningDriver) {
  struct Case {
    const char* what;
    std::function<void(sc_animation_rec&, eng::Animator&)> spoil;
  };
  // Each entry takes away one condition while a take is running, and leaves the others in place.
  const Case cases[] = {
      {"no bone list", [](sc_animation_rec& r, eng::Animator&) { r.animation_man = nullptr; }},
      {"not armed", [](sc_animation_rec& r, eng::Animator&) { r.play = false; }},
      {"controller off", [](sc_animation_rec&, eng::Animator& a) { a.SetEnabled(false); }},
      {"its play bool off", [](sc_animation_rec&, eng::Animator& a) { a.SetBool("play", false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRig();
    rec->Rec();
    // Three frames go in first to show that recording worked. The five after the change must then
    // leave the count at 3 instead of 8.
    Frames(3, kFrame);
    c.spoil(*rec, *animator);
    Frames(5, kFrame);
    EXPECT_EQ(rec->frame, 3);
    EXPECT_EQ(take->frame.size(), 3u);
    eng::Destroy(rig);
    eng::Destroy(take->gameObject());
    Frames(1, kFrame);
  }
  // Without a target clip the frames are still counted.
  MakeRig();
  // Only the recorder's reference is cleared. The test's own take pointer stays valid, so it can
  // check that nothing was written there.
  rec->rec_animation = nullptr;
  rec->Rec();
  Frames(4, kFrame);
  EXPECT_EQ(rec->frame, 4);
  EXPECT_TRUE(take->frame.empty());
}

TEST_F(AnimationRecTest, PRestartsATakeOnlyWithTheDeveloperSwitch) {
  // The run without the switch has to come first, since the setting made in the second run stays
  // until TearDown.
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "with the switch" : "without it");
    if (developer) eng::Settings::SetInt(sc_animation_rec::kDeveloperKeys, 1);
    MakeRig();
    rec->reset_y = true;
    rec->Rec();
    Frames(30, kFrame);
    ASSERT_EQ(take->frame.size(), 30u);
    eng::InputFeed::KeyDown(eng::KeyCode::P);
    Frames(1, kFrame);
    eng::InputFeed::KeyUp(eng::KeyCode::P);
    if (!developer) {
      // Without the switch the frame with the key press is an ordinary one and becomes the 31st of
      // the take.
      EXPECT_EQ(rec->frame, 31);
      EXPECT_EQ(take->frame.size(), 31u);
    } else {
      // The restarting frame records nothing itself, so the count is 0 here and the new frame 0
      // comes with the next Frames call.
      EXPECT_EQ(rec->frame, 0);
      EXPECT_TRUE(take->frame.empty());
      EXPECT_EQ(take->time, 0);
      // The new take captures the abdomen anew at its frame 0.
      const float y = abdomen->localPosition().y;
      Frames(1, kFrame);
      EXPECT_EQ(rec->frame, 1);
      EXPECT_FLOAT_EQ(rec->reset_pos.y, y);
      EXPECT_NEAR(take->frame[0]->bone[0]->position.y, 0, 1e-5f);
    }
    eng::Destroy(rig);
    eng::Destroy(take->gameObject());
    Frames(1, kFrame);
  }
}

TEST_F(AnimationRecTest, TheLegacyPlayerRecordsOnePassOfItsClip) {
  MakeRig(true);
  // The clip was built with WrapMode::Loop, so Once here shows that the recorder changed the
  // player's state when it woke. With a looping state the player would never stop and the take
  // would have no end.
  const eng::AnimationState* sway = player->GetState(player->clip->name);
  ASSERT_TRUE(sway);
  EXPECT_EQ(sway->wrap_mode, eng::WrapMode::Once) << "a take is one pass";
  EXPECT_FALSE(player->isPlaying());
  rec->Rec();
  EXPECT_TRUE(player->isPlaying());
  // One second is twice the length of the clip, which leaves ample time for the pass to end by
  // itself.
  Frames(60, kFrame);
  EXPECT_FALSE(player->isPlaying());
  // Half a second of clip: 30 frames, give or take the one the clip ends in.
  EXPECT_GE(rec->frame, 30);
  EXPECT_LE(rec->frame, 31);
  EXPECT_EQ(take->frame.size(), static_cast<size_t>(rec->frame));
  EXPECT_TRUE(rec->play);
}

TEST_F(AnimationRecTest, EditorCommandsFillTheReferenceListAndTheMaskBones) {
  auto* game = Make("Game")->AddComponent<sc_game>();
  auto* a = Make("a")->AddComponent<sc_animation_clip>();
  auto* b = Make("b")->AddComponent<sc_animation_clip>();
  // The gap in the middle must keep its place: three entries come out, with b still at index 2.
  game->animation_man_clip = {a, nullptr, b};
  auto* recorder = Make("recorder")->AddComponent<sc_animation_rec>();
  recorder->CommandSetAnims();
  ASSERT_EQ(recorder->animations.size(), 3u);
  EXPECT_EQ(recorder->animations[0].get(), a);
  EXPECT_EQ(recorder->animations[2].get(), b);
  EXPECT_TRUE(LogHas("CommandSetAnims"));

  // The mask takes the bone names of the player beside it, place by place.
  eng::Object* o = Make("masks");
  auto* player = o->AddComponent<sc_animation_man>();
  for (int i = 0; i < 16; ++i) {
    auto entry = std::make_shared<sc_animation_man::ClassAnimBone>();
    // Names run backwards, so place 0 holds value 15. No i equals 15 - i for whole numbers, so a
    // mask numbered by its own index would fail at every place.
    entry->name = static_cast<EnumAnimBone>(15 - i);
    player->bone.push_back(entry);
  }
  auto* mask = o->AddComponent<sc_animation_mask>();
  for (int i = 0; i < 16; ++i) mask->bones.push_back(std::make_shared<ClassAnimMaskBone>());
  // An empty entry has to be created by the command, not skipped; place 3 then gets value 12.
  mask->bones[3] = nullptr;
  mask->CommandSetBones();
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(mask->bones[static_cast<size_t>(i)]);
    EXPECT_EQ(mask->bones[static_cast<size_t>(i)]->name, static_cast<EnumAnimBone>(15 - i));
  }
  EXPECT_TRUE(LogHas("CommandSetBones"));

  // With no player beside it, only the log line.
  log.clear();
  auto* alone = Make("alone")->AddComponent<sc_animation_mask>();
  alone->bones.push_back(std::make_shared<ClassAnimMaskBone>());
  // A value other than that of the first bone, so a command that reset the name to zero would be
  // noticed.
  alone->bones[0]->name = EnumAnimBone::head;
  alone->CommandSetBones();
  EXPECT_EQ(alone->bones[0]->name, EnumAnimBone::head);
  EXPECT_TRUE(LogHas("CommandSetBones"));
}

TEST_F(AnimationRecTest, TheViewerStepsThroughItsObjectsWithAClick) {
  auto* viewer = Make("viewer")->AddComponent<sc_animation_controller>();
  auto* text = Make("caption")->AddComponent<eng::UI::Text>();
  // The viewer's object is already active, unlike the rig, so its fields are filled after it was
  // added. The caption checked below shows that they are read by the end of the first frame.
  viewer->text_anim = text;
  std::vector<eng::Object*> shown;
  for (const char* name : {"walk", "run", "strike"}) {
    shown.push_back(Make(name));
    viewer->anim.push_back(&shown.back()->transform());
  }
  // The test hides the later objects itself, as the scene would. From then on the viewer must
  // switch the old one off and the new one on.
  shown[1]->SetActive(false);
  shown[2]->SetActive(false);
  eng::Application::SetTargetFrameRate(-1);
  Frames(1, kFrame);
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
  EXPECT_EQ(text->text, "walk");
  // Press and release get a frame each, so the next call is seen as a new click and not as a
  // button still held.
  const auto click = [&] {
    eng::InputFeed::MouseDown(0, {10, 10});
    Frames(1, kFrame);
    eng::InputFeed::MouseUp(0, {10, 10});
    Frames(1, kFrame);
  };
  click();
  EXPECT_EQ(viewer->index, 1);
  EXPECT_FALSE(shown[0]->activeSelf());
  EXPECT_TRUE(shown[1]->activeSelf());
  EXPECT_EQ(text->text, "run");
  // Two more clicks go from index 1 to 2 and then back to 0.
  click();
  click();
  EXPECT_EQ(viewer->index, 0) << "past the end it starts over";
  EXPECT_TRUE(shown[0]->activeSelf());
  EXPECT_FALSE(shown[2]->activeSelf());
  EXPECT_EQ(text->text, "walk");
}

}  // namespace

// The content check of the authoring scene: what the recorder and the viewer read must be in
// it, and each gap fails with its place named.
class AnimationRecContentTest : public test::AssetRulesTest {};

TEST_F(AnimationRecContentTest, TheAuthoringSceneHoldsWhatTheRecorderAndTheViewerRead) {
  const char* const kScene = "scenes/AnimationRecorder.json";
  // The rule looks up the legacy player's clip among the content files, so the clip folder is
  // copied too. Without it even the unchanged scene would report a missing clip.
  const std::filesystem::path root = CopyFolders({"animation/man"});
  std::filesystem::create_directories(root / "scenes");
  // Every object of the scene, depth first.
  const auto each = [](eng::Json& j, const std::function<void(eng::Json&)>& f) {
    // A std::function and not auto, because the lambda has to call itself by name to go down into
    // the children.
    std::function<void(eng::Json&)> walk = [&](eng::Json& o) {
      f(o);
      if (o.contains("children"))
        for (auto& c : o["children"]) walk(c);
    };
    for (auto& o : j["objects"]) walk(o);
  };
  // The fields of the first component of that type.
  const auto fields = [&](eng::Json& j, const std::string& type) -> eng::Json& {
    eng::Json* found = nullptr;
    each(j, [&](eng::Json& o) {
      if (o.contains("components"))
        for (auto& c : o["components"])
          if (!found && c.value("type", "") == type) found = &c["fields"];
    });
    return *found;
  };
  struct Case {
    const char* what;
    std::function<void(eng::Json&)> spoil;
    const char* problem;  // empty: none
  };
  // The unchanged scene comes first and must give no problem at all, which ties the problems of
  // the later cases to their one edit.
  const Case cases[] = {
      {"as generated", [](eng::Json&) {}, ""},
      {"a bone renamed",
       [&](eng::Json& j) { each(j, [](eng::Json& o) { if (o.value("name", "") == "hand.R") o["name"] = "hand_R"; }); },
       "Recorder.sc_animation_rec.animation_man: the rig has no bone \"hand.R\""},
      {"a bone list short of one", [&](eng::Json& j) { fields(j, "sc_animation_man")["bone"].erase(15); },
       "animation_man: its bone list holds 15 bones, 16 wanted"},
      {"no bone player", [&](eng::Json& j) { fields(j, "sc_animation_rec").erase("animation_man"); },
       "animation_man: names no sc_animation_man of this scene"},
      {"no driver", [&](eng::Json& j) { fields(j, "sc_animation_rec").erase("animation"); },
       "animation: names neither a legacy clip player nor a controller"},
      {"a clip that is gone", [&](eng::Json& j) { fields(j, "Animation")["clip"] = "animation/man/gone"; },
       "the legacy player's clip \"animation/man/gone\" does not exist"},
      {"no take", [&](eng::Json& j) { fields(j, "sc_animation_rec")["rec_animation"]["ref"] = "nothing"; },
       "rec_animation: names no sc_animation_clip of this scene"},
      {"a viewed object gone", [&](eng::Json& j) { fields(j, "sc_animation_controller")["anim"][1]["ref"] = "gone"; },
       "Viewer.sc_animation_controller.anim[1]: names no object of this scene"},
      {"the caption not a text",
       [&](eng::Json& j) { fields(j, "sc_animation_controller")["text_anim"]["ref"] = "recorder"; },
       "text_anim: names no Text of this scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps the edits from piling up. Overwriting is needed because the
    // file of the previous case is still there, and copy_file reports an error for an existing
    // target by default.
    std::filesystem::copy_file(std::filesystem::path(BANNERET_CONTENT_DIR) / kScene, root / kScene,
                               std::filesystem::copy_options::overwrite_existing);
    Edit(root / kScene, c.spoil);
    const std::string problems = Run(&content_db::asset_rules::BoneAnimation, root);
    // An empty text asks for a report with nothing in it. Otherwise the text need only occur
    // somewhere in the report, so further problems caused by the same edit do not fail the case.
    if (*c.problem == 0)
      EXPECT_EQ(problems, "");
    else
      EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  }
}
