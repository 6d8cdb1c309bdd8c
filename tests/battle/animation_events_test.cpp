// The soldier model's event relay (debounced and plain events, the look-at pass) and the bone
// helper that corrects bones after the frame's animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/animation/sc_animation_bone_helper.h"
#include "battle/characters/animation/sc_animator.h"
#include "battle/characters/soldier/sc_man.h"
#include "engine/anim/anim.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Quaternion;
using eng::Transform;
using eng::Vector3;
using Op = void (sc_man::*)();

// The relay, noting what it hands on instead of calling a soldier.
class watched_animator : public sc_animator {
  ENG_COMPONENT(watched_animator, sc_animator)
 public:
  // Holds the operations in the order they arrived, repeats included, so a test can check both the
  // count and the sequence.
  std::vector<Op> got;
  int Count(Op op) const { return static_cast<int>(std::count(got.begin(), got.end(), op)); }
  static void Reflect(eng::TypeBuilder<watched_animator>&) {}

 protected:
  // The relay comes here after its hold-back check, so an event that was held back leaves no trace
  // in the list. Nothing is passed on, which lets the tests run without a soldier.
  void Forward(Operation op) override { got.push_back(op); }
};
ENG_DEFINE_COMPONENT(watched_animator)

struct EventCase {
  const char* name;
  Op op;
  bool sc_animator::*flag;  // null: not debounced
  // The name of the delayed call that clears the flag and lets the event through again; null
  // wherever the flag is null.
  const char* reopen;
};

// The first nine rows are held back after each pass, the last six are not. Names also uses this
// table to turn an operation back into its name, so each operation may stand in one row only, or
// it would be listed twice.
const EventCase kEvents[] = {
    {"DefenceEnemy", &sc_man::DefenceEnemy, &sc_animator::event_de, "EventDE"},
    {"KickFalse", &sc_man::KickFalse, &sc_animator::event_kf, "EventKF"},
    {"StartKick", &sc_man::StartKick, &sc_animator::event_sk, "EventSK"},
    {"EndKick", &sc_man::EndKick, &sc_animator::event_ek, "EventEK"},
    {"Shoot", &sc_man::Shoot, &sc_animator::event_sh, "EventSH"},
    {"ActivateArrow", &sc_man::ActivateArrow, &sc_animator::event_aa, "EventAA"},
    {"HitFalse", &sc_man::HitFalse, &sc_animator::event_hf, "EventHF"},
    {"SelectWeaponSound", &sc_man::SelectWeaponSound, &sc_animator::event_sws, "EventSWS"},
    {"SelectWeaponFalse", &sc_man::SelectWeaponFalse, &sc_animator::event_swf, "EventSWF"},
    {"ActivateArrowFalse", &sc_man::ActivateArrowFalse, nullptr, nullptr},
    {"ActivateArrowFalse2", &sc_man::ActivateArrowFalse2, nullptr, nullptr},
    {"BowReleaseSound", &sc_man::BowReleaseSound, nullptr, nullptr},
    {"DoingLocalFalse", &sc_man::DoingLocalFalse, nullptr, nullptr},
    {"Mount", &sc_man::Mount, nullptr, nullptr},
    {"Dismount", &sc_man::Dismount, nullptr, nullptr},
};

// Frames run 0.01 s each unless a test gives another length, so five frames are 0.05 s.
class AnimationEventsTest : public test::EngineTest {
 protected:
  // A soldier stand-in kept inactive, so only what the relay reads of it matters.
  sc_man* Soldier() {
    eng::Object* o = Make("Soldier");
    // The object is switched off before the component is added; the other way round, sc_man would
    // join an active object.
    o->SetActive(false);
    return o->AddComponent<sc_man>();
  }
  // "Body" facing +z: Hips/Spine/Chest/Neck/Head up the middle.
  eng::Object* Body() {
    eng::Object* body = Make("Body");
    Transform* parent = &body->transform();
    const char* names[] = {"Hips", "Spine", "Chest", "Neck", "Head"};
    for (int i = 0; i < 5; ++i) {
      // Each bone becomes the parent of the next, so the heights add up: hips at 1.0, spine at
      // 1.2, and so on to the head at 1.8.
      parent = &Make(names[i], parent)->transform();
      parent->SetLocalPosition({0, i == 0 ? 1.0f : 0.2f, 0});
    }
    return body;
  }
  // One looping state playing `clip`, with the look-at pass on.
  static eng::Animator* Animate(eng::Object* body, eng::AssetRef<eng::AnimationClip> clip) {
    auto c = eng::AnimatorController::Create("body");
    // The relay aims the head from OnAnimatorIK, which a layer calls when its pass is switched on;
    // without this the look-at test would see no turn.
    c->AddLayer("Base").iKPass = true;
    c->AddState(0, "idle", std::move(clip));
    auto* a = body->AddComponent<eng::Animator>();
    a->runtimeAnimatorController = c;
    return a;
  }
  // The size of the turn between two rotations, from 0 to 180 degrees, whatever its axis or
  // direction.
  static float Degrees(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
};

TEST_F(AnimationEventsTest, NineEventsAreHeldBackForATenthOfASecondAndSixPassEveryTime) {
  for (const EventCase& c : kEvents) {
    SCOPED_TRACE(c.name);
    // Every event gets a fresh relay, so a flag left closed by one row cannot hold back the next.
    auto* relay = Make(std::string("Body ") + c.name)->AddComponent<watched_animator>();
    relay->gameObject()->CallByName(c.name);
    relay->gameObject()->CallByName(c.name);
    Frames(5);  // 0.05 s
    // Three calls have now been made, two at once and one 0.05 s later. A plain event arrives
    // three times; a held-back one arrives once, since all three fall within its tenth of a
    // second.
    relay->gameObject()->CallByName(c.name);
    if (!c.flag) {
      EXPECT_EQ(relay->Count(c.op), 3);
      continue;
    }
    EXPECT_EQ(relay->Count(c.op), 1);
    EXPECT_TRUE(relay->*c.flag);
    EXPECT_TRUE(relay->IsInvoking(c.reopen));
    // Five and six frames make 0.11 s since the first call, just past the hold. The call at 0.05 s
    // did not extend it, or the flag would still be set here.
    Frames(6);  // past 0.1 s: open again
    EXPECT_FALSE(relay->*c.flag);
    relay->gameObject()->CallByName(c.name);
    EXPECT_EQ(relay->Count(c.op), 2);
    EXPECT_EQ(static_cast<int>(relay->got.size()), 2);  // nothing else reached the soldier
  }
}

TEST_F(AnimationEventsTest, ClipEventsOfTheControllerReachTheSoldierThroughTheRelay) {
  eng::Object* body = Body();
  auto* relay = body->AddComponent<watched_animator>();
  // A second StartKick 0.03 s after the first is held back; a third 0.15 s after the first
  // passes. Two bow releases in one frame both pass.
  Animate(body, eng::ClipBuilder("swing")
                    .Length(1)
                    .Event(0.02f, "StartKick")
                    .Event(0.05f, "StartKick")
                    .Event(0.17f, "StartKick")
                    .Event(0.3f, "BowReleaseSound")
                    .Event(0.3f, "BowReleaseSound")
                    .Build());
  // At 0.1 s the events at 0.02 and 0.05 have both been played, and the second was held back.
  Frames(10);
  EXPECT_EQ(relay->Count(&sc_man::StartKick), 1);
  // At 0.4 s the event at 0.17 has passed too, 0.15 s after the first. BowReleaseSound has no
  // hold, so its two calls in the same frame both count.
  Frames(30);
  EXPECT_EQ(relay->Count(&sc_man::StartKick), 2);
  EXPECT_EQ(relay->Count(&sc_man::BowReleaseSound), 2);
}

TEST_F(AnimationEventsTest, EventsWithoutASoldierChangeNothing) {
  auto* relay = Make("Body")->AddComponent<sc_animator>();
  for (const EventCase& c : kEvents) relay->gameObject()->CallByName(c.name);
  Frames(20);
  // After 0.2 s the flag is open, so a relay without a soldier does not stay shut.
  EXPECT_FALSE(relay->event_sk);
  // Called directly, with neither a soldier nor an animator on the object, the pass has to return
  // without touching either.
  relay->OnAnimatorIK(0);
}

TEST_F(AnimationEventsTest, TheLookAtPassAimsHeadAndBodyAtTheAimPointOfAVisibleSoldier) {
  eng::Object* body = Body();
  Transform* head = body->transform().Find("Hips/Spine/Chest/Neck/Head");
  Transform* spine = body->transform().Find("Hips/Spine");
  Animate(body, eng::ClipBuilder("idle").Wrap(eng::WrapMode::Loop).Length(1).Position("Hips", 0, {0, 1, 0}).Build());
  auto* relay = body->AddComponent<sc_animator>();
  sc_man* man = Soldier();
  Transform* aim = &Make("aim")->transform();
  // The body faces +z, so equal steps along x and z put the aim 45 degrees to the side.
  aim->SetPosition({5, 1.6f, 5});  // 45 degrees to the right, at head height

  // The rows that do not look each spoil one condition of the first row. The weight has to be
  // greater than 0.01: 0.02 still turns the head, while 0.01 itself does not.
  struct Case {
    const char* what;
    bool soldier, visible, aim_point;
    float weight;
    bool looks;
  } cases[] = {
      {"visible with an aim point", true, true, true, 1, true},
      {"half weight", true, true, true, 0.5f, true},
      {"just above the threshold", true, true, true, 0.02f, true},
      {"at the threshold", true, true, true, 0.01f, false},
      {"no weight", true, true, true, 0, false},
      {"unseen", true, false, true, 1, false},
      {"no aim point", true, true, false, 1, false},
      {"no soldier", false, true, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four inputs are set anew for each row, but the relay and body are shared. A row that
    // must not look follows one that did, so it also shows that the earlier turn does not stay on
    // the bones.
    relay->script_man = c.soldier ? man : nullptr;
    man->visible = c.visible;
    man->aim_point = c.aim_point ? aim : nullptr;
    man->ik_weight = c.weight;
    Frames(2);
    const float head_turn = Degrees(head->rotation(), body->transform().rotation());
    const float spine_turn = Degrees(spine->rotation(), body->transform().rotation());
    if (c.looks) {
      // At full weight the head must come close to the 45 degrees of the aim. At smaller weights
      // any measurable turn will do, since 0.02 of 45 is less than one degree.
      EXPECT_GT(head_turn, c.weight >= 1 ? 40.0f : 0.005f);
      EXPECT_LE(head_turn, 46.0f);
      // The spine takes only part of the turn, which at a weight of 0.02 would be too small to
      // measure against one degree.
      if (c.weight >= 0.5f) {
        EXPECT_GT(spine_turn, 1.0f);  // the body takes a share
      }
    } else {
      EXPECT_NEAR(head_turn, 0, 0.01f);
      EXPECT_NEAR(spine_turn, 0, 0.01f);
    }
  }
}

TEST_F(AnimationEventsTest, TheBoneHelperWritesAfterTheController) {
  eng::Object* body = Body();
  Transform* spine = body->transform().Find("Hips/Spine");
  // The clip turns the spine 30 degrees; the helper holds it at 10 about x.
  Animate(body, eng::ClipBuilder("turn")
                    .Wrap(eng::WrapMode::Loop)
                    .Length(1)
                    .RotationEuler("Hips/Spine", 0, {0, 30, 0})
                    .RotationEuler("Hips/Spine", 1, {0, 30, 0})
                    .Build());
  auto* helper = body->AddComponent<sc_animation_bone_helper>();
  auto entry = std::make_shared<sc_animation_bone_helper::ClassBone>();
  entry->bone = spine;
  entry->freeze_local_rot->activate = true;
  entry->freeze_local_rot->vector = {10, 0, 0};
  helper->bone.push_back(entry);
  Frames(3);
  // The result is exactly 10 about x with nothing left of the clip's 30 about y, so the helper
  // replaces the rotation instead of adding to it, and does so after the clip has been applied.
  EXPECT_LT(Degrees(spine->localRotation(), Quaternion::Euler(10, 0, 0)), 0.01f);
  // With the freeze off, one frame is enough for the clip to set its own 30 degrees again, so the
  // helper's correction does not build up from frame to frame.
  entry->freeze_local_rot->activate = false;
  Frames(1);
  EXPECT_LT(Degrees(spine->localRotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
}

TEST_F(AnimationEventsTest, TheBoneHelperFreezesLooksAndCopiesWithOffsets) {
  eng::Object* rig = Make("rig");
  Transform* bone = &Make("bone", &rig->transform())->transform();
  Transform* target = &Make("target", &rig->transform())->transform();
  target->SetLocalPosition({0, 0, 5});
  target->SetLocalEulerAngles({0, 20, 0});
  // With the rig turned by 90, the target's yaw is 20 locally and 110 in the world, so a helper
  // that mixed up the two would miss the expected rotation.
  rig->transform().SetEulerAngles({0, 90, 0});  // world and local angles differ
  auto* helper = rig->AddComponent<sc_animation_bone_helper>();
  using Entry = sc_animation_bone_helper::ClassBone;
  const Vector3 offset(0, 0, 15);

  struct Case {
    const char* what;
    std::function<void(Entry&)> set;
    // A function and not a stored value, so that the expected rotation is worked out after the
    // frame, from where the bones then are.
    std::function<Quaternion()> world;  // where the bone ends up
  } cases[] = {
      {"freeze to the vector",
       [&](Entry& e) {
         e.freeze_local_rot->activate = true;
         e.freeze_local_rot->vector = {5, 0, 0};
       },
       [&] { return rig->transform().rotation() * Quaternion::Euler(5, 0, 0); }},
      {"freeze to the target's local angles plus the vector",
       [&](Entry& e) {
         e.freeze_local_rot->activate = true;
         e.freeze_local_rot->target = target;
         e.freeze_local_rot->vector = {5, 0, 0};
       },
       [&] { return rig->transform().rotation() * Quaternion::Euler(5, 20, 0); }},
      {"look at the target",
       [&](Entry& e) {
         e.look_rotation->activate = true;
         e.look_rotation->target = target;
         e.look_rotation->offset = offset;
       },
       [&] {
         // The offset is added to the angles, not multiplied on as a rotation. The target's local
         // (0, 0, 5) lies along world +x, so the look is a yaw of 90, and with the offset the bone
         // ends at (0, 90, 15).
         return Quaternion::Euler(Quaternion::LookRotation(target->position() - bone->position()).eulerAngles() +
                                  offset);
       }},
      {"copy the target's world angles",
       [&](Entry& e) {
         e.set_rotation->activate = true;
         e.set_rotation->target = target;
         e.set_rotation->offset = offset;
       },
       [&] { return Quaternion::Euler(target->eulerAngles() + offset); }},
      {"a look and a copy: the copy wins",
       [&](Entry& e) {
         // The two disagree, so the winner can be told: the look alone would give a yaw of 90, the
         // copy gives the target's 110.
         e.look_rotation->activate = true;
         e.look_rotation->target = target;
         e.set_rotation->activate = true;
         e.set_rotation->target = target;
       },
       [&] { return target->rotation(); }},
      {"a look without a target keeps the pose", [&](Entry& e) { e.look_rotation->activate = true; },
       [&] { return rig->transform().rotation() * Quaternion::Euler(0, 0, 40); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No animator writes this bone, so it starts every case from the same 40 about z. That also
    // removes the previous case's result, and it is the pose expected when the look has no target.
    bone->SetLocalEulerAngles({0, 0, 40});
    auto entry = std::make_shared<Entry>();
    entry->bone = bone;
    c.set(*entry);
    // An entry without a bone and an empty entry are passed over.
    auto no_bone = std::make_shared<Entry>();
    // The copy is switched on and has a target, so the missing bone is the one reason to pass this
    // entry over.
    no_bone->set_rotation->activate = true;
    no_bone->set_rotation->target = target;
    // The two entries to be passed over stand in front, so the real one is reached only if the
    // helper goes on after them.
    helper->bone = {no_bone, nullptr, entry};
    Frames(1);
    EXPECT_LT(Degrees(bone->rotation(), c.world()), 0.05f);
  }
}

// The soldier's own controller on the bare rig, its two action layers weighted as the
// soldier's step weights them (whole body 1 - w, upper body w, w rising as he moves).
class SoldierControllerEventsTest : public AnimationEventsTest {
 protected:
  // The content folder is set after the base set-up, and it has to be in place before the test
  // loads the controller and the rig by name.
  void SetUp() override {
    AnimationEventsTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
  }
  void TearDown() override {
    // The folder setting is global, so it is put back for the tests that follow.
    eng::SetContentDir({});
    AnimationEventsTest::TearDown();
  }
  // Turns the recorded operations into names, in the order received, so a failed comparison prints
  // something readable. An operation missing from kEvents would be left out of the result.
  static std::vector<std::string> Names(const watched_animator& relay) {
    std::vector<std::string> out;
    for (Op op : relay.got)
      for (const EventCase& c : kEvents)
        if (c.op == op) out.push_back(c.name);
    return out;
  }
};

// Every event of a swing, a shot, a throw, a draw and a hit reaction reaches the soldier
// once per play, standing, walking or running: the upper-body layer plays along with the
// whole-body one instead of playing its own copy of each clip.
TEST_F(SoldierControllerEventsTest, EachActionClipEventReachesTheSoldierOncePerPlay) {
  auto controller = eng::Resources::Load<eng::AnimatorController>("animation/man/soldier");
  ASSERT_TRUE(controller);
  struct Case {
    const char* what;
    const char* parameter;  // set to `value` to start the clip, back to 0 after `last`
    int value;
    // The event that ends the wait. It is also the final entry of the expected list, so anything
    // arriving after it makes the comparison fail.
    const char* last;
    std::vector<std::string> events;
  } cases[] = {
      {"bow", "kick", static_cast<int>(EnumAnimLegasy::bow), "KickFalse",
       {"ActivateArrow", "BowReleaseSound", "Shoot", "KickFalse"}},
      {"crossbow", "kick", static_cast<int>(EnumAnimLegasy::cross_bow), "KickFalse",
       {"ActivateArrow", "BowReleaseSound", "Shoot", "KickFalse"}},
      {"javelin", "kick", static_cast<int>(EnumAnimLegasy::throwing_javelin), "KickFalse",
       {"ActivateArrowFalse2", "Shoot", "KickFalse"}},
      {"axe throw", "kick", static_cast<int>(EnumAnimLegasy::throwing_axe), "KickFalse",
       {"ActivateArrowFalse2", "Shoot", "KickFalse"}},
      {"sword", "kick", static_cast<int>(EnumAnimLegasy::sword_front), "KickFalse",
       {"DefenceEnemy", "StartKick", "EndKick", "KickFalse"}},
      {"draw", "select_weapon", 1, "SelectWeaponFalse", {"SelectWeaponSound", "SelectWeaponFalse"}},
      {"hit", "hit", 1, "HitFalse", {"HitFalse"}},
  };
  // The weights include both ends, where one of the two action layers counts for nothing, and
  // values between, where both play. The events must be the same at each.
  for (float moving : {0.0f, 0.3f, 0.5f, 1.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at upper-body weight " + std::to_string(moving));
      eng::Object* body = eng::Resources::InstantiateTemplate("animation/man/rig");
      ASSERT_TRUE(body);
      auto* relay = body->AddComponent<watched_animator>();
      auto* a = body->AddComponent<eng::Animator>();
      a->runtimeAnimatorController = controller;
      const int whole = a->GetLayerIndex("Action"), upper = a->GetLayerIndex("ActionUpper");
      // The base layer has index 0 and a missing one gives a negative index, so this rules out
      // both.
      ASSERT_GT(whole, 0);
      ASSERT_GT(upper, 0);
      a->SetFloat("direction_fwd", moving);
      a->SetLayerWeight(whole, 1 - moving);
      a->SetLayerWeight(upper, moving);
      // The rig runs a few frames with its weights set before the action is started.
      Frames(5, 1.0 / 60);
      a->SetInteger(c.parameter, c.value);
      const auto ended = [&] {
        const auto names = Names(*relay);
        return std::find(names.begin(), names.end(), c.last) != names.end();
      };
      // Waits for the last event for up to 240 frames, four seconds at 60 a second, and stops
      // early once it has come. If it never comes, the comparison below fails rather than the loop
      // hanging.
      for (int i = 0; i < 240 && !ended(); ++i) Frames(1, 1.0 / 60);
      // The parameter goes back to 0 as soon as the clip has ended; left set, it could start the
      // clip again and add a second round of events.
      a->SetInteger(c.parameter, 0);
      // One more second lets a late copy of an event from the other layer show up. Events without
      // a hold, such as BowReleaseSound, would reveal a second copy even in the same frame.
      Frames(60, 1.0 / 60);
      EXPECT_EQ(Names(*relay), c.events);
      // The rig is destroyed and a frame is run, so the old one is gone before the next case
      // creates its own.
      eng::Destroy(body);
      Frames(1);
    }
  }
}

}  // namespace
