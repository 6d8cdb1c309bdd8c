// The bone player on a 16-bone model: clip timing at every level of detail, events, masks by
// layer and movement, fades, one-shots and the death pose, refused data; then a soldier whose
// swing runs through the player's events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "battle/characters/animation/clip_kinds.h"
#include "battle/characters/animation/sc_animation_clip.h"
#include "battle/characters/animation/sc_animation_man.h"
#include "combat_fixture.h"
#include "support/asset_rules_fixture.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;
constexpr int kBones = sc_animation_man::kBones;
constexpr double kDt = 1.0 / 60;

// Builds clips, masks and a player whose 16 bones hang straight below the model.
class BonePlayerTest : public test::EngineTest {
 protected:
  // A clip of `frames` poses: bone i of frame f sits locally (and relative to the model) at
  // (value, i, f). The object wakes once its data is in place.
  sc_animation_clip* Clip(const std::string& name, int frames, float value, bool loop = false,
                          std::vector<int> events = {}) {
    eng::Object* o = Make(name);
    o->SetActive(false);
    auto* c = o->AddComponent<sc_animation_clip>();
    c->loop = loop;
    c->event_frame = std::move(events);
    for (int f = 0; f < frames; ++f) {
      auto frame = std::make_shared<ClassAnimFrame>();
      for (int i = 0; i < kBones; ++i) {
        auto b = std::make_shared<ClassAnimClipBone>();
        b->position = b->g_position = Vector3(value, static_cast<float>(i), static_cast<float>(f));
        frame->bone.push_back(b);
      }
      c->frame.push_back(frame);
    }
    o->SetActive(true);
    return c;
  }

  // A mask writing the local position of the bones in [from, to) at the levels `levels`
  // (bit per level), `bones` entries long.
  sc_animation_mask* Mask(const std::string& name, int from, int to, int levels = 0b11111, bool empty = false,
                          int bones = kBones) {
    eng::Object* o = Make(name);
    o->SetActive(false);
    auto* m = o->AddComponent<sc_animation_mask>();
    m->empty = empty;
    for (int i = 0; i < bones; ++i) {
      auto b = std::make_shared<ClassAnimMaskBone>();
      b->name = static_cast<EnumAnimBone>(i);
      for (int l = 0; l < 5; ++l) {
        auto lod = std::make_shared<ClassAnimMaskBoneLod>();
        lod->update_position = i >= from && i < to && ((levels >> l) & 1);
        b->lod.push_back(lod);
      }
      m->bones.push_back(b);
    }
    o->SetActive(true);
    return m;
  }

  // masks[layer][current_layer][doing]; by default every layer writes every bone.
  using MaskGrid = std::vector<std::vector<std::vector<sc_animation_mask*>>>;
  sc_animation_man* Player(MaskGrid masks = {}) {
    if (masks.empty()) {
      sc_animation_mask* all = Mask("all", 0, kBones);
      masks = {{{all, all}, {all, all}}, {{all, all}, {all, all}}};
    }
    model = Make("model");
    model->SetActive(false);
    bones.clear();
    for (int i = 0; i < kBones; ++i) bones.push_back(&Make(player_names[i], &model->transform())->transform());
    auto* p = model->AddComponent<sc_animation_man>();
    for (int i = 0; i < kBones; ++i) {
      auto b = std::make_shared<sc_animation_man::ClassAnimBone>();
      b->name = static_cast<EnumAnimBone>(i);
      b->root = EnumAnimBone::root;
      p->bone.push_back(b);
    }
    for (const auto& by_layer : masks) {
      auto l = std::make_shared<ClassAnimLayer>();
      for (const auto& column : by_layer) {
        auto lm = std::make_shared<ClassAnimLayerMask>();
        for (sc_animation_mask* m : column) lm->mask.push_back(m);
        l->layer_mask.push_back(lm);
      }
      p->layer.push_back(l);
    }
    p->fade_mask = {false, false, false, false, false};  // fades only where a test asks
    model->SetActive(true);
    Frames(1, kDt);           // its start: the random offset of the pose frames
    p->skip_frame_index = 0;  // then pose frames from the next one on
    return p;
  }

  static ClassAnimLayer& Layer(sc_animation_man* p, int i) { return *p->layer[static_cast<size_t>(i)]; }
  // The clip value each bone shows (x of its local position).
  std::vector<float> Shown() const {
    std::vector<float> v;
    for (eng::Transform* b : bones) v.push_back(b->localPosition().x);
    return v;
  }
  static std::vector<float> Split(float upper, float lower) {
    std::vector<float> v(kBones, lower);
    for (int i = 0; i < 8; ++i) v[static_cast<size_t>(i)] = upper;
    return v;
  }

  const char* const player_names[kBones] = {"abdomen",    "spine",      "thorax",    "head",
                                            "shoulder.L", "shoulder.R", "upperarm.L", "upperarm.R",
                                            "forearm.L",  "forearm.R",  "hand.L",     "hand.R",
                                            "thigh.L",    "thigh.R",    "calf.L",     "calf.R"};
  eng::Object* model = nullptr;
  std::vector<eng::Transform*> bones;
};

TEST_F(BonePlayerTest, FindsItsBonesByName) {
  sc_animation_man* p = Player();
  for (int i = 0; i < kBones; ++i) EXPECT_EQ(p->bone[static_cast<size_t>(i)]->bone.get(), bones[static_cast<size_t>(i)]);
}

TEST_F(BonePlayerTest, ALayerWithoutMasksTakesThemByNameFromTheScene) {
  eng::Object* set = Make("bone_masks");
  for (const char* name : {"layer0_current0_doing0", "layer0_current0_doing1", "layer0_current1_doing0",
                           "layer0_current1_doing1", "layer1_current0_doing0", "layer1_current0_doing1",
                           "layer1_current1_doing0", "layer1_current1_doing1"})
    Mask(name, 0, kBones)->transform()->SetParent(&set->transform());
  eng::Object* body = Make("body");
  body->SetActive(false);
  auto* p = body->AddComponent<sc_animation_man>();
  p->layer = {std::make_shared<ClassAnimLayer>(), std::make_shared<ClassAnimLayer>()};
  p->mask_object = "bone_masks";
  body->SetActive(true);
  ASSERT_EQ(Layer(p, 1).layer_mask.size(), 2u);
  ASSERT_EQ(Layer(p, 1).layer_mask[1]->mask.size(), 2u);
  EXPECT_EQ(Layer(p, 1).layer_mask[1]->mask[0]->gameObject()->name.str(), "layer1_current1_doing0");
}

TEST_F(BonePlayerTest, ClipsKeepRealTimeAtEveryLevelAndSpeed) {
  struct Case {
    int lod;
    float speed;
    int min_frames, max_frames;  // frames until the one-shot has ended; -1: never
  } cases[] = {{0, 1, 60, 60}, {2, 1, 60, 69}, {0, 2, 30, 30}, {0, 0, -1, -1}};
  std::vector<std::vector<int>> raised_at;  // per case, the frame each event first showed
  for (const Case& c : cases) {
    SCOPED_TRACE("lod " + std::to_string(c.lod) + " speed " + std::to_string(c.speed));
    sc_animation_man* p = Player();
    p->lod = c.lod;
    sc_animation_clip* clip = Clip("swing", 60, 1, false, {0, 1, 0, 2, 0, 3});
    clip->speed = c.speed;
    p->PlayAnimation(clip, 0);
    std::vector<int> raised(4, -1);
    int ended = -1;
    for (int frame = 1; frame <= 120 && ended < 0; ++frame) {
      Frames(1, kDt);
      for (int e = 1; e <= 3; ++e)
        if (raised[static_cast<size_t>(e)] < 0 && Layer(p, 0).anim_event[static_cast<size_t>(e)] == 1)
          raised[static_cast<size_t>(e)] = frame;
      if (!Layer(p, 0).animation) ended = frame;
    }
    if (c.min_frames < 0) {
      EXPECT_EQ(ended, -1);
      EXPECT_EQ(Layer(p, 0).animation_time, 0);
    } else {
      EXPECT_GE(ended, c.min_frames);
      EXPECT_LE(ended, c.max_frames);
    }
    if (c.speed == 1) raised_at.push_back(raised);
    eng::Runtime::Get().Destroy(model);
    bones.clear();
  }
  // The event clock runs every frame: level 2 raises each event on the same frame as level 0.
  ASSERT_EQ(raised_at.size(), 2u);
  EXPECT_EQ(raised_at[0], raised_at[1]);
  EXPECT_NEAR(raised_at[0][1], 15, 1);  // slice 1 of 6 is entered half-way through it
}

TEST_F(BonePlayerTest, MasksPickTheBonesOfEachLayerByActiveLayerAndMovement) {
  sc_animation_mask* all = Mask("all", 0, kBones);
  sc_animation_mask* upper = Mask("upper", 0, 8);
  sc_animation_mask* lower = Mask("lower", 8, kBones);
  // Base: alone the whole body; with an action, the legs. Action: standing the whole body,
  // moving the upper body.
  sc_animation_man* p = Player({{{all, all}, {lower, lower}}, {{upper, upper}, {all, upper}}});
  p->PlayAnimation(Clip("walk", 30, 1, true), 0);
  Frames(2, kDt);
  EXPECT_EQ(Shown(), std::vector<float>(kBones, 1));

  p->PlayAnimation(Clip("swing", 30, 2, true), 1);
  EXPECT_EQ(p->current_layer, 1);
  Frames(2, kDt);
  EXPECT_EQ(Shown(), std::vector<float>(kBones, 2));  // standing: the action has it all
  p->SetDoing(1);
  for (eng::Transform* b : bones) b->SetLocalPosition({});
  Frames(2, kDt);
  EXPECT_EQ(Shown(), Split(2, 1));
}

TEST_F(BonePlayerTest, AnEmptyMaskStopsItsLayer) {
  sc_animation_mask* all = Mask("all", 0, kBones);
  sc_animation_mask* off = Mask("off", 0, kBones, 0b11111, true);
  sc_animation_man* p = Player({{{all, all}, {all, all}}, {{off, off}, {off, off}}});
  p->PlayAnimation(Clip("walk", 30, 1, true), 0);
  p->PlayAnimation(Clip("swing", 30, 2, false, {1, 1, 1}), 1);
  Frames(10, kDt);
  const ClassAnimLayer& action = Layer(p, 1);
  EXPECT_EQ(action.current_time, 0);
  EXPECT_EQ(action.animation_time, 0);
  EXPECT_EQ(action.anim_event[1], 0);
  EXPECT_EQ(Shown(), std::vector<float>(kBones, 1));
}

TEST_F(BonePlayerTest, PlayingTheHeldClipChangesNothing) {
  sc_animation_man* p = Player();
  p->fade_mask[0] = true;
  sc_animation_clip* clip = Clip("swing", 60, 1, false, {1});
  p->PlayAnimation(clip, 0);
  Frames(45, kDt);  // the fade is over, the event handled
  ClassAnimLayer& l = Layer(p, 0);
  l.anim_event[1] = 2;
  ASSERT_EQ(l.fade_time, 0);
  const float time = l.animation_time;
  p->PlayAnimation(clip, 0);
  EXPECT_EQ(l.animation_time, time);
  EXPECT_EQ(l.fade_time, 0);
  EXPECT_EQ(l.anim_event[1], 2);
}

TEST_F(BonePlayerTest, AnActionEndsBackOnTheBaseColumnWithEveryLayerFading) {
  sc_animation_mask* all = Mask("all", 0, kBones);
  sc_animation_mask* lower = Mask("lower", 8, kBones);
  sc_animation_mask* upper = Mask("upper", 0, 8);
  sc_animation_man* p = Player({{{all, all}, {lower, lower}}, {{upper, upper}, {upper, upper}}});
  p->fade_mask[0] = true;
  p->PlayAnimation(Clip("walk", 30, 1, true), 0);
  Frames(45, kDt);
  ASSERT_EQ(Layer(p, 0).fade_time, 0);
  p->PlayAnimation(Clip("swing", 20, 2), 1);
  EXPECT_EQ(p->current_layer, 1);
  EXPECT_GT(Layer(p, 1).fade_time, 0);
  for (int i = 0; i < 30 && Layer(p, 1).animation; ++i) Frames(1, kDt);
  EXPECT_FALSE(Layer(p, 1).animation);
  EXPECT_EQ(p->current_layer, 0);
  EXPECT_GT(Layer(p, 0).fade_time, 0);  // the base fades back over the whole body
  EXPECT_GE(Layer(p, 0).fade_speed, 0.1f);
  EXPECT_LE(Layer(p, 0).fade_speed, 2.0f);
}

TEST_F(BonePlayerTest, StoppingALayerLeavesAOneShotOnlyWhenAskedToSpareIt) {
  struct Case {
    bool clip_loops, spare_one_shots, stopped;
  } cases[] = {{false, true, false}, {true, true, true}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clip_loops) + std::to_string(c.spare_one_shots));
    sc_animation_man* p = Player();
    p->PlayAnimation(Clip("swing", 30, 2, c.clip_loops), 1);
    Frames(3, kDt);
    p->StopAnimation(1, c.spare_one_shots);
    EXPECT_EQ(!Layer(p, 1).animation, c.stopped);
    EXPECT_EQ(p->current_layer, c.stopped ? 0 : 1);
    eng::Runtime::Get().Destroy(model);
    bones.clear();
  }
}

TEST_F(BonePlayerTest, ADeathClipEndsThePlayerOnItsLastPose) {
  // Levels above 0 write nothing: the immediate pose must use level 0.
  sc_animation_mask* first_level = Mask("level0", 0, kBones, 0b00001);
  sc_animation_man* p = Player({{{first_level, first_level}}, {{first_level, first_level}}});
  sc_animation_clip* death = Clip("death", 20, 7);
  p->lod = 3;
  p->SetEnabled(false);
  p->PlayAnimationAndEnd(death);
  EXPECT_TRUE(Layer(p, 0).end);
  EXPECT_FALSE(Layer(p, 0).animation);
  EXPECT_EQ(Shown(), std::vector<float>(kBones, 7));
  EXPECT_EQ(bones[3]->localPosition().z, 19);  // the last frame
  EXPECT_FALSE(p->enabled());

  // Enabled, it plays the clip out and then switches itself off.
  sc_animation_mask* all = Mask("all", 0, kBones);
  p = Player({{{all, all}}, {{all, all}}});
  p->PlayAnimationAndEnd(Clip("death2", 20, 8));
  Frames(25, kDt);
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(bones[3]->localPosition().z, 19);
}

TEST_F(BonePlayerTest, AFadeLastsItsFramesOverSpeedAndPosePeriod) {
  struct Case {
    int fade_frames;
    float speed;
    int lod;  // pose period 1 + 4 × lod
  } cases[] = {{40, 1, 0}, {20, 1, 0}, {40, 2, 0}, {40, 1, 1}, {0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fade_frames) + " frames, speed " + std::to_string(c.speed) + ", lod " +
                 std::to_string(c.lod));
    sc_animation_man* p = Player();
    p->fade_mask = {true, true, false, false, false};
    p->lod = c.lod;
    sc_animation_clip* clip = Clip("walk", 300, 1, true);
    clip->fade_frames = c.fade_frames;
    clip->speed = c.speed;
    p->PlayAnimation(clip, 0);
    int frames = 0;
    while (Layer(p, 0).fade_time > 0 && frames < 100) {
      Frames(1, kDt);
      ++frames;
    }
    const double expected = std::ceil(c.fade_frames * 0.0166 * 60 / c.speed / (1 + 4 * c.lod));
    EXPECT_NEAR(frames, expected, 1);
    eng::Runtime::Get().Destroy(model);
    bones.clear();
  }
  // No fades beyond level 1: the clip switches on the next pose frame.
  sc_animation_man* p = Player();
  p->fade_mask = {true, true, false, false, false};
  p->lod = 2;
  p->PlayAnimation(Clip("far", 30, 1, true), 0);
  EXPECT_EQ(Layer(p, 0).fade_time, 0);
}

TEST_F(BonePlayerTest, ClipsWithoutFramesAndShortMasksAreRefusedAndNeverPlayed) {
  sc_animation_clip* hollow = Clip("hollow", 0, 1);
  sc_animation_mask* all = Mask("all", 0, kBones);
  sc_animation_mask* short_mask = Mask("short", 0, kBones, 0b11111, false, 15);
  sc_animation_man* p = Player({{{all, all}, {all, all}}, {{short_mask, short_mask}, {short_mask, short_mask}}});
  EXPECT_TRUE(LogHas("sc_animation_clip \"hollow\": refused, it has no frames"));
  EXPECT_TRUE(LogHas("sc_animation_mask \"short\": refused, 15 of 16 bones"));
  EXPECT_FALSE(LogHas("\"all\": refused"));

  p->PlayAnimation(hollow, 0);
  EXPECT_FALSE(Layer(p, 0).animation);
  p->PlayAnimationAll(hollow);
  p->PlayAnimationAndEnd(hollow);
  p->PlayAnimationStartFrame(hollow, 0);
  EXPECT_FALSE(Layer(p, 0).end);
  // A refused mask stops its layer.
  p->PlayAnimation(Clip("swing", 30, 2, true, {1}), 1);
  Frames(5, kDt);
  EXPECT_EQ(Layer(p, 1).current_time, 0);
  EXPECT_EQ(Shown(), std::vector<float>(kBones, 0));

  // Layers, indexes and levels the data lacks are skipped.
  p->PlayAnimation(Clip("elsewhere", 30, 3), 7);
  p->PlayAnimation(1, 5);
  p->StopAnimation(-1, false);
  p->End(9);
  p->ResetParams(-2);
  p->lod = 9;
  p->PlayAnimation(Clip("far", 30, 4, true), 0);
  Frames(40, kDt);
  p->doing = 5;
  Frames(2, kDt);
}

TEST_F(BonePlayerTest, AStaleEventSliceStillMeasuresAFrameOfTheClip) {
  sc_animation_man* p = Player();
  p->fade_mask[0] = true;
  p->PlayAnimation(Clip("walk", 10, 1, true), 0);
  for (int stale : {500, -3}) {
    SCOPED_TRACE(stale);
    Layer(p, 0).current_frame = stale;
    p->FadeAll();
    EXPECT_GE(Layer(p, 0).fade_speed, 0.1f);
    EXPECT_LE(Layer(p, 0).fade_speed, 2.0f);
    EXPECT_GT(Layer(p, 0).fade_time, 0);
  }
}

// The content check: every battle scene's clip tables and the bodies' mask object resolve;
// a renamed clip or mask fails with its place named.
class BonePlayerContentTest : public test::AssetRulesTest {};

TEST_F(BonePlayerContentTest, MissingClipsAndMasksFailTheCheck) {
  const auto rule = &content_db::asset_rules::BoneAnimation;
  EXPECT_EQ(Run(rule, BANNERET_CONTENT_DIR), "");
  const std::filesystem::path copy = CopyFolders({"scenes", "figures/man/body"});
  Edit(copy / "scenes/Fight_forest.json", [](eng::Json& j) {
    std::function<void(eng::Json&)> walk = [&](eng::Json& o) {
      if (o.value("id", "") == "bone_clip_sword_up") o["id"] = "bone_clip_gone";
      if (o.value("name", "") == "layer1_current1_doing1") o["name"] = "layer1_other";
      if (o.contains("children"))
        for (auto& c : o["children"]) walk(c);
    };
    for (auto& o : j["objects"]) walk(o);
  });
  const std::string problems = Run(rule, copy);
  EXPECT_NE(problems.find("animation_man_clip[22]: clip \"bone_clip_sword_up\" is not"), std::string::npos)
      << problems;
  EXPECT_NE(problems.find("bone_masks.layer1_current1_doing1: missing mask"), std::string::npos) << problems;
}

// A soldier on the bone player: the swing's clip plays on the action layer and its events
// strike and end the swing.
class SoldierBonePlayerTest : public combat_test::CombatTest {
 protected:
  // A swinger whose every swing plays `clip_frames` poses with the event grid `events`.
  sc_man* Swinger(int clip_frames, std::vector<int> events) {
    eng::Object* clip_object = Make("sword_front");
    clip_object->SetActive(false);
    auto* clip = clip_object->AddComponent<sc_animation_clip>();
    for (int f = 0; f < clip_frames; ++f) {
      auto frame = std::make_shared<ClassAnimFrame>();
      for (int i = 0; i < kBones; ++i) frame->bone.push_back(std::make_shared<ClassAnimClipBone>());
      clip->frame.push_back(frame);
    }
    clip->event_frame = std::move(events);
    clip_object->SetActive(true);
    game->animation_man_clip.resize(96);
    game->animation_man_clip[static_cast<size_t>(EnumAnimLegasy::sword_front)] = clip;
    for (auto& d : game->kick_type[1]->direction) d->animation_legasy = EnumAnimLegasy::sword_front;

    sc_man* m = Soldier("swinger", 0, {}, 0);
    eng::Object* body = Make("body", m->transform());
    body->SetActive(false);
    player = body->AddComponent<sc_animation_man>();
    auto mask_object = Make("mask");
    mask_object->SetActive(false);
    auto* mask = mask_object->AddComponent<sc_animation_mask>();
    for (int i = 0; i < kBones; ++i) mask->bones.push_back(std::make_shared<ClassAnimMaskBone>());
    mask_object->SetActive(true);
    for (int l = 0; l < 2; ++l) {
      auto layer = std::make_shared<ClassAnimLayer>();
      for (int c = 0; c < 2; ++c) {
        auto column = std::make_shared<ClassAnimLayerMask>();
        column->mask = {mask, mask};
        layer->layer_mask.push_back(column);
      }
      player->layer.push_back(layer);
    }
    body->SetActive(true);
    m->lod_controller = true;
    m->check_lod = false;  // seen: no camera here would say so
    m->visible = true;
    m->animation_man = player;
    m->animation_man_used = m->animation_man_enabled = true;
    return m;
  }

  sc_animation_man* player = nullptr;
};

TEST_F(SoldierBonePlayerTest, ASwingRunsOnTheActionLayersEvents) {
  // 1 StartKick, 2 EndKick, 3 KickFalse across the clip.
  sc_man* m = Swinger(60, {0, 0, 1, 0, 2, 0, 3, 0});
  Frames(1, kDt);

  m->Kick(1);
  ASSERT_EQ(m->kick_index, 1);
  // The blade is on from StartKick to EndKick, and KickFalse ends the swing.
  int blade_on = 0, blade_off_again = 0, frames = 0;
  for (; frames < 90 && m->kick_index != 0; ++frames) {
    Frames(1, kDt);
    if (m->weapon_controller_enabled && !blade_on) blade_on = frames + 1;
    if (blade_on && !m->weapon_controller_enabled && !blade_off_again) blade_off_again = frames + 1;
  }
  EXPECT_NEAR(blade_on, 19, 1);        // slice 2 of 8
  EXPECT_NEAR(blade_off_again, 34, 1);  // slice 4
  EXPECT_NEAR(frames, 49, 1);           // slice 6
  EXPECT_EQ(m->kick_index, 0);
  EXPECT_FALSE(m->weapon_controller_enabled);
  const ClassAnimLayer& action = *player->layer[1];
  EXPECT_EQ(action.anim_event[1], 2);
  EXPECT_EQ(action.anim_event[2], 2);
  EXPECT_EQ(action.anim_event[3], 2);
}

// At long frames the event clock passes several slices a frame and the last step reaches
// the clip's end; at a far level the pose clock runs up to a whole pose period ahead of
// the event clock. Every event is still raised and read, and the swing ends once, in its
// clip's time, instead of looping with its end lost (a swing that never ended struck nobody
// again and drained the soldier's stamina below zero).
TEST_F(SoldierBonePlayerTest, EverySwingEventIsReadAtLongFramesAndFarLevels) {
  struct Case {
    int clip_frames;  // the generated swings: 0.8 s fists, 1.1 s swords, 1.5 s two-handers
    double dt;
    int lod;  // poses every 1 + 4 × lod frames
  };
  const Case table[] = {{66, kDt, 0},  {66, 1.0 / 30, 0}, {66, 0.1, 0},  {48, 0.1, 0}, {90, 0.1, 0},
                        {66, 0.25, 0}, {48, 0.25, 0},     {66, kDt, 3},  {90, kDt, 4}, {66, 0.1, 3},
                        {48, 0.1, 2}};
  const std::vector<int> grid = anim_clips::EventGrid(anim_clips::ClipKind::melee);
  for (const Case& c : table) {
    SCOPED_TRACE(testing::Message() << c.clip_frames << " frames at dt " << c.dt << ", level " << c.lod);
    TearDown();
    SetUp();
    sc_man* m = Swinger(c.clip_frames, grid);
    m->lod = m->lod_anim = c.lod;
    Frames(1, c.dt);
    m->stamina = 100;
    const float stamina = m->stamina;
    m->Kick(1);
    ASSERT_EQ(m->kick_index, 1);
    bool blade_on = false;
    double t = 0;
    for (; t < 5 && m->kick_index != 0; t += c.dt) {
      Frames(1, c.dt);
      blade_on = blade_on || m->weapon_controller_enabled;
    }
    EXPECT_EQ(m->kick_index, 0) << "the swing never ended";
    EXPECT_TRUE(blade_on);
    EXPECT_LE(t, c.clip_frames / 60.0 + 2 * c.dt + 1e-6);
    EXPECT_FALSE(m->weapon_controller_enabled);
    // It stays ended, and the blade was turned on once.
    Frames(static_cast<int>(std::ceil(2 / c.dt)), c.dt);
    EXPECT_EQ(m->kick_index, 0);
    EXPECT_FLOAT_EQ(m->stamina, stamina - m->current_weapon->info->info[2]);
  }
}

}  // namespace
