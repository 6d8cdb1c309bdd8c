// The soldier's generated motions under animation/man: the engine clips load with every bone
// and the events their kind needs, the bone player's clips record from them, the masks and
// the controller load, and the asset rules pass on the content and catch broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "assets/battle.h"
#include "battle/characters/animation/clip_kinds.h"
#include "battle/characters/animation/sc_animation_clip.h"
#include "data/asset_check.h"
#include "data/sc_info.h"
#include "engine/anim/anim.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using anim_clips::AnimLegasyName;
using anim_clips::ClipKind;
using anim_clips::kMotionCount;

// Receives the controller's clip events as the soldier's event relay would.
std::vector<std::string> g_events;
class clip_event_probe : public eng::Behaviour {
  ENG_COMPONENT(clip_event_probe, eng::Behaviour)
 public:
  void StartKick() { g_events.push_back("StartKick"); }
  void EndKick() { g_events.push_back("EndKick"); }
  void KickFalse() { g_events.push_back("KickFalse"); }
  void DefenceEnemy() { g_events.push_back("DefenceEnemy"); }
  void SelectWeaponSound() { g_events.push_back("SelectWeaponSound"); }
  // As the soldier does: the selection ends.
  void SelectWeaponFalse() {
    g_events.push_back("SelectWeaponFalse");
    gameObject()->GetComponent<eng::Animator>()->SetInteger("select_weapon", 0);
  }
  static void Reflect(eng::TypeBuilder<clip_event_probe>& t) {
    t.Method("StartKick", &clip_event_probe::StartKick)
        .Method("EndKick", &clip_event_probe::EndKick)
        .Method("KickFalse", &clip_event_probe::KickFalse)
        .Method("DefenceEnemy", &clip_event_probe::DefenceEnemy)
        .Method("SelectWeaponSound", &clip_event_probe::SelectWeaponSound)
        .Method("SelectWeaponFalse", &clip_event_probe::SelectWeaponFalse);
  }
};
ENG_DEFINE_COMPONENT(clip_event_probe)

class AssetsClipsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
  }
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  static std::string Clip(int motion) { return std::string("animation/man/") + AnimLegasyName(motion); }
  content_db::asset_rules::Problems Check(const fs::path& root) {
    sc_info* info = Make("info")->AddComponent<sc_info>();
    content_db::asset_rules::Problems out;
    content_db::asset_rules::Clips(*info, root, out);
    return out;
  }
  // The bare rig playing the soldier's controller, events going to the probe.
  eng::Animator* Soldier() {
    eng::Object* body = eng::Resources::InstantiateTemplate("animation/man/rig");
    if (!body) return nullptr;
    body->AddComponent<clip_event_probe>();
    auto* a = body->AddComponent<eng::Animator>();
    a->runtimeAnimatorController = eng::Resources::Load<eng::AnimatorController>("animation/man/soldier");
    return a;
  }
  static bool Plays(const eng::Animator& a, int layer, const char* state) {
    return a.GetCurrentAnimatorStateInfo(layer).IsName(state) || a.GetNextAnimatorStateInfo(layer).IsName(state);
  }
  // Frames until the event arrives, at most `max`.
  void FramesUntil(const char* event, int max) {
    for (int i = 0; i < max && std::find(g_events.begin(), g_events.end(), event) == g_events.end(); ++i)
      Frames(1, 1.0 / 60);
  }
  static std::string Texts(const content_db::asset_rules::Problems& ps) {
    std::string s;
    for (const auto& p : ps) s += p.Text() + "\n";
    return s;
  }
};

TEST_F(AssetsClipsTest, EveryMotionLoadsWithAllBonesAndItsEventsInOrder) {
  for (int m = 1; m < kMotionCount; ++m) {
    SCOPED_TRACE(AnimLegasyName(m));
    auto clip = eng::Resources::Load<eng::AnimationClip>(Clip(m));
    ASSERT_TRUE(clip);
    const ClipKind kind = anim_clips::KindOf(static_cast<EnumAnimLegasy>(m));
    EXPECT_EQ(clip->wrap_mode == eng::WrapMode::Loop, anim_clips::Loops(kind));
    for (int b = 0; b < 16; ++b) {
      const int i = clip->FindBone(anim_clips::AnimBonePath(b));
      ASSERT_GE(i, 0) << anim_clips::AnimBonePath(b);
      EXPECT_FALSE(clip->bones[static_cast<size_t>(i)].rotation.empty());
    }
    const auto& want = anim_clips::EventsOf(kind);
    ASSERT_EQ(clip->events.size(), want.size());
    for (size_t e = 0; e < want.size(); ++e) {
      EXPECT_EQ(clip->events[e].function_name, want[e].function);
      EXPECT_NEAR(clip->events[e].time / clip->length, want[e].fraction, 1e-3);
    }
  }
  EXPECT_FALSE(LogHas("warning")) << (log.empty() ? "" : log.front());
}

TEST_F(AssetsClipsTest, BoneClipsRecordSixtyFramesASecondOfSixteenBones) {
  eng::Object* tmpl = eng::Resources::LoadTemplate("animation/man/bone_clips");
  ASSERT_TRUE(tmpl);
  ASSERT_EQ(tmpl->transform().childCount(), kMotionCount - 1);
  for (int m = 1; m < kMotionCount; ++m) EXPECT_TRUE(tmpl->transform().Find(AnimLegasyName(m))) << AnimLegasyName(m);

  // Recorded as the battle scene instances them; a few kinds that matter to the soldier.
  const struct {
    EnumAnimLegasy motion;
    float last_hip_y_max;  // the abdomen's height at the last frame, at most
  } cases[] = {{EnumAnimLegasy::idle, 1.01f},
               {EnumAnimLegasy::sword_front, 1.01f},
               {EnumAnimLegasy::death_back, 0.2f},
               {EnumAnimLegasy::death_front, 0.2f},
               {EnumAnimLegasy::mounting_left, 0.1f}};
  for (const auto& c : cases) {
    const int m = static_cast<int>(c.motion);
    SCOPED_TRACE(AnimLegasyName(m));
    eng::Object* o = eng::Instantiate(*tmpl->transform().Find(AnimLegasyName(m))->gameObject());
    auto* clip = o->GetComponent<sc_animation_clip>();
    ASSERT_TRUE(clip);
    auto source = eng::Resources::Load<eng::AnimationClip>(Clip(m));
    ASSERT_EQ(static_cast<int>(clip->frame.size()), static_cast<int>(std::lround(source->length * 60)));
    EXPECT_NEAR(clip->time, source->length, 1.0f / 60);
    for (const auto& f : clip->frame) ASSERT_EQ(f->bone.size(), 16u);
    // Frame 0 of the upright motions stands the abdomen a metre up; the head is above it.
    const auto& first = clip->frame.front()->bone;
    EXPECT_GT(first[3]->g_position.y, first[0]->g_position.y + 0.3f);
    EXPECT_LE(clip->frame.back()->bone[0]->g_position.y, c.last_hip_y_max);
    EXPECT_EQ(clip->frame.back()->bone[0]->scale, (eng::Vector3{1, 1, 1}));
    EXPECT_EQ(clip->event_frame, anim_clips::EventGrid(anim_clips::KindOf(c.motion)));
  }
}

TEST_F(AssetsClipsTest, MasksCoverEveryLayerColumnAndRowAtFiveLevels) {
  eng::Object* tmpl = eng::Resources::LoadTemplate("animation/man/masks");
  ASSERT_TRUE(tmpl);
  // Moving with an action playing: the base keeps the legs, the action has the arms.
  auto writes = [&](const char* mask, int bone) {
    const auto* m = tmpl->transform().Find(mask)->gameObject()->GetComponent<sc_animation_mask>();
    return m->bones[static_cast<size_t>(bone)]->lod[0]->update_rotation;
  };
  ASSERT_EQ(tmpl->transform().childCount(), 8);
  for (const eng::Transform* c : tmpl->transform().children()) {
    const auto* m = c->gameObject()->GetComponent<sc_animation_mask>();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->bones.size(), 16u);
    for (const auto& b : m->bones) EXPECT_EQ(b->lod.size(), 5u);
  }
  EXPECT_TRUE(writes("layer0_current1_doing1", 12));
  EXPECT_FALSE(writes("layer0_current1_doing1", 7));
  EXPECT_TRUE(writes("layer1_current1_doing1", 7));
  EXPECT_FALSE(writes("layer1_current1_doing1", 12));
  EXPECT_TRUE(writes("layer1_current1_doing0", 12));  // standing: the action has the whole body
  EXPECT_TRUE(writes("layer0_current0_doing1", 7));   // nothing on the action layer
}

TEST_F(AssetsClipsTest, ControllerTakesAPlayersSwingThroughItsEvents) {
  auto controller = eng::Resources::Load<eng::AnimatorController>("animation/man/soldier");
  ASSERT_TRUE(controller);
  eng::Object* body = eng::Resources::InstantiateTemplate("animation/man/rig");
  ASSERT_TRUE(body);
  body->AddComponent<clip_event_probe>();
  auto* a = body->AddComponent<eng::Animator>();
  a->runtimeAnimatorController = controller;
  // Running forward, then a sword thrust: "kick" = the swing's motion; KickFalse ends it.
  a->SetBool("fight", true);
  a->SetFloat("direction_fwd", 1);
  Frames(30, 1.0 / 60);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("move_fight"));
  const auto thigh_run = body->transform().Find("abdomen/thigh.L")->localRotation();
  a->SetInteger("kick", static_cast<int>(EnumAnimLegasy::sword_front));
  Frames(10, 1.0 / 60);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("sword_front") ||
              a->GetNextAnimatorStateInfo(1).IsName("sword_front"));
  for (int i = 0; i < 120 && (g_events.empty() || g_events.back() != "KickFalse"); ++i) Frames(1, 1.0 / 60);
  EXPECT_EQ(g_events, (std::vector<std::string>{"DefenceEnemy", "StartKick", "EndKick", "KickFalse"}));
  a->SetInteger("kick", 0);
  Frames(30, 1.0 / 60);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("none"));
  // The legs kept running under the swing.
  EXPECT_NE(body->transform().Find("abdomen/thigh.L")->localRotation(), thigh_run);
  // Death takes the base layer whatever else plays.
  a->SetBool("death", true);
  Frames(5, 1.0 / 60);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("death_back") ||
              a->GetNextAnimatorStateInfo(0).IsName("death_back"));
  EXPECT_FALSE(LogHas("warning")) << (log.empty() ? "" : log.front());
}

// Every parameter the soldier sets, with the kind he sets it as: a missing one would be
// refused (and logged) at every call.
TEST_F(AssetsClipsTest, ControllerHasEveryParameterTheSoldierSets) {
  using T = eng::AnimatorControllerParameterType;
  auto controller = eng::Resources::Load<eng::AnimatorController>("animation/man/soldier");
  ASSERT_TRUE(controller);
  const struct {
    const char* names;
    T type;
  } groups[] = {
      {"shield fight death horse have_projectile can_attack have_shield", T::Bool},
      {"direction_fwd direction_bwd direction_defend_x direction_defend_y rotation_ver rotation_hor speed "
       "direction_hit_x direction_hit_y param_speed param_one_handed param_two_handed param_polearm param_throwing "
       "param_bow param_crossbow",
       T::Float},
      {"param_shield kick doing hit weapon weapon_type select_weapon doing_local doing_condition", T::Int},
  };
  for (const auto& g : groups) {
    std::istringstream names(g.names);
    for (std::string n; names >> n;) {
      const int i = controller->FindParameter(n);
      ASSERT_GE(i, 0) << n;
      EXPECT_EQ(controller->parameters[static_cast<size_t>(i)].type, g.type) << n;
    }
  }
}

// Each draw number a weapon kind uses plays the draw once: the sound, then the end of the
// selection, and the action layer is free again.
TEST_F(AssetsClipsTest, ControllerDrawsEveryWeaponKindOnceAndEndsTheSelection) {
  auto clip = eng::Resources::Load<eng::AnimationClip>("animation/man/draw_weapon");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->wrap_mode, eng::WrapMode::Once);
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_LT(clip->events[0].time, clip->events[1].time);
  EXPECT_LT(clip->events[1].time, clip->length);
  {
    // The right hand goes behind the hip (the body faces -z), then comes up in front.
    eng::Animator* a = Soldier();
    ASSERT_TRUE(a);
    Frames(2, 1.0 / 60);
    const eng::Transform* hand = a->transform()->Find("abdomen/spine/thorax/shoulder.R/upperarm.R/forearm.R/hand.R");
    ASSERT_TRUE(hand);
    auto at = [&](float t) {
      a->Play("draw_weapon", 1, t);
      a->Evaluate(0);
      return hand->position();
    };
    const eng::Vector3 rest = at(0), reach = at(0.3f), forward = at(0.7f);
    EXPECT_GT(reach.z, rest.z + 0.05f);
    EXPECT_LT(forward.z, rest.z - 0.3f);
    EXPECT_GT(forward.y, rest.y + 0.2f);
    eng::Destroy(a->gameObject());
  }
  std::set<int> draws;
  for (const auto& k : assets::battle::KickTypes())
    if (k["select_anim"].get<int>() > 0) draws.insert(k["select_anim"].get<int>());
  ASSERT_FALSE(draws.empty());
  for (int draw : draws) {
    SCOPED_TRACE(draw);
    g_events.clear();
    eng::Animator* a = Soldier();
    ASSERT_TRUE(a);
    Frames(5, 1.0 / 60);
    a->SetInteger("select_weapon", draw);
    Frames(3, 1.0 / 60);
    EXPECT_TRUE(Plays(*a, 1, "draw_weapon"));
    FramesUntil("SelectWeaponFalse", 90);
    EXPECT_EQ(g_events, (std::vector<std::string>{"SelectWeaponSound", "SelectWeaponFalse"}));
    Frames(60, 1.0 / 60);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("none"));
    EXPECT_EQ(g_events.size(), 2u);  // not drawn again
    eng::Destroy(a->gameObject());
  }
  EXPECT_FALSE(LogHas("warning")) << (log.empty() ? "" : log.front());
}

// A draw asked for under a raised guard waits for it; one cut short by a swing plays again
// afterwards, so the selection still ends.
TEST_F(AssetsClipsTest, ControllerDrawWaitsForTheGuardAndOutlastsASwing) {
  eng::Animator* a = Soldier();
  ASSERT_TRUE(a);
  a->SetBool("shield", true);
  Frames(20, 1.0 / 60);
  a->SetInteger("select_weapon", 1);
  Frames(30, 1.0 / 60);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("shielding"));
  EXPECT_TRUE(g_events.empty());
  a->SetBool("shield", false);
  Frames(20, 1.0 / 60);
  EXPECT_TRUE(Plays(*a, 1, "draw_weapon"));
  // A swing takes the arms before the draw is done; the probe ends it by hand.
  a->SetInteger("kick", static_cast<int>(EnumAnimLegasy::sword_front));
  FramesUntil("KickFalse", 120);
  a->SetInteger("kick", 0);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "SelectWeaponFalse"), 0);
  FramesUntil("SelectWeaponFalse", 120);
  EXPECT_EQ(a->GetInteger("select_weapon"), 0);
  Frames(30, 1.0 / 60);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("none"));
}

// The fall follows the reaction playing when he dies ("hit" 1 from the front, 2 from behind,
// 0 none) and keeps its way when the reaction ends during it.
TEST_F(AssetsClipsTest, ControllerFallsByTheReactionAndKeepsTheFall) {
  const struct {
    int hit;
    const char* fall;
  } cases[] = {{0, "death_back"}, {1, "death_back"}, {2, "death_front"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hit);
    eng::Animator* a = Soldier();
    ASSERT_TRUE(a);
    Frames(5, 1.0 / 60);
    a->SetInteger("hit", c.hit);
    a->SetBool("death", true);
    Frames(5, 1.0 / 60);
    EXPECT_TRUE(Plays(*a, 0, c.fall));
    a->SetInteger("hit", c.hit == 2 ? 0 : 2);
    Frames(60, 1.0 / 60);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(c.fall));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("dead"));
    eng::Destroy(a->gameObject());
  }
}

TEST_F(AssetsClipsTest, RulesPassOnTheContent) {
  const auto problems = Check(BANNERET_CONTENT_DIR);
  EXPECT_TRUE(problems.empty()) << Texts(problems);
}

// A copy of the folder with one file edited must give a problem naming it.
TEST_F(AssetsClipsTest, RulesCatchABrokenFile) {
  using Json = nlohmann::json;
  const fs::path src = fs::path(BANNERET_CONTENT_DIR) / "animation/man";
  auto edit = [](const fs::path& file, const std::function<void(Json&)>& change) {
    Json j = Json::parse(std::ifstream(file));
    change(j);
    std::ofstream(file) << j.dump();
  };
  const struct {
    const char* name;
    const char* file;
    std::function<void(Json&)> change;
    const char* expect;  // part of the problem's text
  } cases[] = {
      {"a clip without a bone", "sword_front.clip.json", [](Json& j) { j["bones"].erase(j["bones"].begin() + 7); },
       "bones.abdomen/spine/thorax/shoulder.R/upperarm.R"},
      {"a bone without rotation keys", "walk_left.clip.json", [](Json& j) { j["bones"][14].erase("rotation"); },
       "no rotation keys"},
      {"a swing without its blow", "axe_up.clip.json", [](Json& j) { j["events"].erase(j["events"].begin() + 1); },
       "no StartKick event"},
      {"a bow that never shoots", "bow.clip.json", [](Json& j) { j["events"] = Json::array(); }, "no Shoot event"},
      {"a mount that never seats", "mounting_right.clip.json", [](Json& j) { j.erase("events"); }, "no Mount event"},
      {"a mask one bone short", "masks.json",
       [](Json& j) { j["objects"][0]["children"][5]["components"][0]["fields"]["bones"].erase(0); }, "16 bones"},
      {"a mask bone one level short", "masks.json",
       [](Json& j) { j["objects"][0]["children"][2]["components"][0]["fields"]["bones"][3]["lod"].erase(4); },
       "5 levels of detail"},
      {"a bone clip without source", "bone_clips.json",
       [](Json& j) { j["objects"][0]["children"][20]["components"][0]["fields"]["source"] = "animation/man/gone"; },
       "sword_front: source clip"},
      {"a motion without bone clip", "bone_clips.json",
       [](Json& j) { j["objects"][0]["children"].erase(j["objects"][0]["children"].begin() + 94); },
       "defence_axe_right: no bone clip"},
      {"a controller state on a missing clip", "soldier.controller.json",
       [](Json& j) { j["layers"][1]["states"][1]["clip"] = "animation/man/sword_sideways"; },
       "layers[1].states[1].clip: clip \"animation/man/sword_sideways\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = dir_ / "content";
    fs::remove_all(root);
    fs::create_directories(root / "animation");
    fs::copy(src, root / "animation/man", fs::copy_options::recursive);
    edit(root / "animation/man" / c.file, c.change);
    const std::string text = Texts(Check(root));
    EXPECT_NE(text.find(c.expect), std::string::npos) << text;
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
  }
  // A motion whose clip is gone.
  fs::remove(dir_ / "content/animation/man/death_front.clip.json");
  EXPECT_NE(Texts(Check(dir_ / "content")).find("death_front.clip.json: : missing"), std::string::npos);
}

}  // namespace
