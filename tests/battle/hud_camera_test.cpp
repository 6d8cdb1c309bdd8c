// The battle camera rig: the touch scan that leaves drags on the HUD controls alone, the
// look input's scale and limits, following and snapping, the rider's swing, the
// first-person switch with its arm models, the shake, the obstacle test, the free flight
// and the preset table's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/controls/in_joystick.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "support/soldier_fixture.h"

namespace BANNERET_UNIT {

using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;

constexpr int kW = 800, kH = 600;  // touch threshold (800 + 600) / 50 = 28 px
constexpr int kTps = static_cast<int>(EnumCamera::man_0);
constexpr int kFps = static_cast<int>(EnumCamera::man_fps);
// kFree has to stay the highest preset index: Rig() fills the table from 0 up to it, and the tests
// use kFree + 1 as the first unknown preset.
constexpr int kFree = static_cast<int>(EnumCamera::free);

// Tests steer the rig through the simulated input, the HUD controls' touch positions or the rig's
// own fields, then run frames. A new rig needs one frame before its state can be relied on, which
// is why most tests call Frames(1) straight after Rig().
class HudCameraTest : public test::SoldierFixture {
 protected:
  void SetUp() override {
    SoldierFixture::SetUp();
    eng::Screen::SetSize(kW, kH);
    eng::InputFeed::SetTouchScreen(true);  // the rig takes its look from touches
    // The HUD controls stay inactive: the tests write the fingers they hold.
    eng::Object* hud_object = Make("HUD");
    hud_object->SetActive(false);
    hud = hud_object->AddComponent<sc_input>();
    hud->joystick = hud_object->AddComponent<in_joystick>();
    hud->joystick_free_cam = hud_object->AddComponent<in_joystick>();
    hud->attack_area = hud_object->AddComponent<gui_attack_area>();
    hud->but_fire = hud_object->AddComponent<gui_button_fire>();
    hud->but_defence = hud_object->AddComponent<gui_button_fire>();
    hud->ui_but_zoom = hud_object->AddComponent<gui_convas_button>();
    game->script_input = hud;
  }
  // The simulated input and the touch switch are global and outlive the fixture, so fingers or
  // keys left down here would reach the next test.
  void TearDown() override {
    eng::InputFeed::Clear();
    eng::InputFeed::SetTouchScreen(false);
    SoldierFixture::TearDown();
  }

  // The offsets place the camera 3 m behind its target, 1.5 m up and 0.5 m to the side. The
  // obstacle test is off by default, so colliders can't move the camera unless a test asks for it.
  static std::shared_ptr<ClassCameraType> Preset(EnumCameraType type, EnumCameraTargetType target) {
    auto p = std::make_shared<ClassCameraType>();
    p->type = type;
    p->target_type = target;
    p->distance = -3;
    p->height = 1.5f;
    p->flang = 0.5f;
    p->raycast = false;
    return p;
  }

  // The rig with its pivot chain and the preset table (man presets third person, man_fps
  // first person, the last one free); its start step runs in the next frame.
  sc_camera2* Rig(int start_index = kTps) {
    // The nesting matters because each pivot carries one part of the view: camera_root turns by
    // the yaw in rotate_x, camera_children tilts by the pitch in rotate_y, and the camera hangs
    // below both.
    eng::Object* o = Make("camera");
    eng::Transform* root = &Make("root", &o->transform())->transform();
    eng::Transform* children_root = &Make("children_root", root)->transform();
    eng::Transform* children = &Make("children", children_root)->transform();
    eng::Transform* distance = &Make("distance", children)->transform();
    eng::Object* main = Make("main_camera", distance);
    Make("ray_point", &o->transform());
    auto* rig = o->AddComponent<sc_camera2>();
    rig->script_game = game;
    rig->camera_root = root;
    rig->camera_children_root = children_root;
    rig->camera_children = children;
    rig->camera_transform = distance;
    rig->camera_main_transform = &main->transform();
    rig->main_camera = main->AddComponent<eng::Camera>();
    // The table has an entry for every index from 0 to kFree, so its size is kFree + 1. Only the
    // free preset has no target type; the others follow a soldier.
    for (int i = 0; i <= kFree; ++i) {
      const EnumCameraType type = i == kFps ? EnumCameraType::FPS : i == kFree ? EnumCameraType::free : EnumCameraType::TPS;
      rig->camera_type_man.push_back(
          Preset(type, i == kFree ? EnumCameraTargetType::none : EnumCameraTargetType::man));
    }
    // The starting preset is written before the first frame, because the rig's start step reads it
    // there.
    rig->index = start_index;
    game->script_camera = rig;
    return rig;
  }

  // A soldier body that runs nothing: the rig only reads it. Head and arm bones under the
  // root, the aim pivot at eye height.
  sc_man* Rider(const Vector3& at = {}) {
    eng::Object* o = Make("rider");
    // The object is switched off before sc_man is added, so the soldier's own logic doesn't start
    // and move the bones the tests compare against.
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* man = o->AddComponent<sc_man>();
    auto bone = [&](const char* name, float height) {
      eng::Transform* t = &Make(name, &o->transform())->transform();
      t->SetLocalPosition({0, height, 0});
      return t;
    };
    man->head = bone("head", 1.7f);
    man->hand_l = bone("hand_l", 1.0f);
    man->hand_r = bone("hand_r", 1.0f);
    man->fofearm_l = bone("fofearm_l", 1.2f);
    man->fofearm_r = bone("fofearm_r", 1.2f);
    man->aim_point_parent = bone("aim", 1.5f);
    return man;
  }

  // The head and arm templates the first-person view instances.
  void GiveArmsContent() {
    auto templ = [&](const char* name) {
      eng::Object* t = Make(name);
      // The templates are inactive, so a copy made from one has to be switched on by the rig
      // before it can be seen. The first-person test checks this.
      t->SetActive(false);
      return &t->transform();
    };
    info->head_fps = std::make_shared<ResourcesTransform>();
    info->head_fps->path = "fps/head";
    info->head_fps->current_transform = templ("head_fps");
    // The arms are looked up at index 1440, so the table must hold at least 1441 entries. Those
    // added in between stay null.
    info->objects.resize(1441);
    auto arms = std::make_shared<ClassObject>();
    arms->res_objects = std::make_shared<ResourcesTransforms>();
    // The order is fixed: left hand, right hand, left forearm, right forearm. Paths and transforms
    // are filled side by side, so the same position in both lists means the same part.
    for (const char* name : {"arm_hand_l", "arm_hand_r", "arm_fofearm_l", "arm_fofearm_r"}) {
      arms->res_objects->path.push_back(std::string("fps/") + name);
      arms->res_objects->current_transform.push_back(templ(name));
    }
    info->objects[1440] = arms;
  }

  // One frame in which finger `id` moves by `delta` from `from` (platform pixels).
  void Drag(int id, Vector2 from, Vector2 delta) {
    // The touch gets a frame of its own before it moves. The second frame then sees a finger that
    // was already down and has travelled by delta.
    eng::InputFeed::TouchBegin(id, from);
    Frames(1);
    eng::InputFeed::TouchMove(id, from + delta);
    Frames(1);
  }
  // Touches are fed with y counted from the bottom, while the controls keep their finger's
  // position counted from the top: (310, 200) becomes (310, 400) on a screen 600 high.
  static Vector2 TopLeft(Vector2 platform) { return {platform.x, static_cast<float>(kH) - platform.y}; }

  sc_input* hud = nullptr;
};

// ---- touch scan ----

TEST_F(HudCameraTest, DragsHeldByAHudControlNeverTurnTheCamera) {
  sc_camera2* rig = Rig();
  Frames(1);
  struct Case {
    const char* control;
    Vector2 held_offset;  // where the control's finger is, from the dragging finger
    bool turns;
  };
  // A finger belongs to a control when it is within 28 px of the position stored there, the limit
  // included: 28 px away still blocks the turn and 29 px doesn't.
  const Case cases[] = {
      {"stick", {0, 0}, false},       {"attack area", {0, 0}, false}, {"fire", {0, 0}, false},
      {"defence", {0, 0}, false},     {"zoom", {0, 0}, false},        {"free stick", {0, 0}, false},
      {"stick", {20, 0}, false},      {"stick", {28, 0}, false},      {"stick", {29, 0}, true},
      {"attack area", {0, -40}, true}, {"none", {0, 0}, true},
  };
  int finger = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.held_offset.x) + "," +
                 std::to_string(c.held_offset.y));
    const Vector2 from{300, 200};
    // The control's finger is placed where the drag ends, not where it began, because the scan
    // compares positions after the move. With the starting point, every distance in the table
    // would be off by 10 px.
    const Vector2 held = TopLeft(from + Vector2(10, 0)) + c.held_offset;  // the finger's position after the move
    const std::string name = c.control;
    Vector2* slots[] = {&hud->joystick->in_side_touch_position,   &hud->attack_area->in_side_touch_position,
                        &hud->but_fire->in_side_touch_position,   &hud->but_defence->in_side_touch_position,
                        &hud->ui_but_zoom->in_side_touch_position, &hud->joystick_free_cam->in_side_touch_position};
    const char* names[] = {"stick", "attack area", "fire", "defence", "zoom", "free stick"};
    // Zero stands for a control that holds no finger. All six are written for each case, so
    // nothing remains from the case before.
    for (int i = 0; i < 6; ++i) *slots[i] = name == names[i] ? held : Vector2::zero();
    Drag(finger, from, {10, 0});
    EXPECT_EQ(rig->rotation.x, c.turns ? 10.0f : 0.0f);
    eng::InputFeed::TouchEnd(finger, from + Vector2(10, 0));
    Frames(1);
    // Every case uses a fresh finger number, so the new touch can't be mistaken for the one just
    // lifted.
    ++finger;
  }
}

TEST_F(HudCameraTest, OnlyTheFirstMovingFreeTouchCounts) {
  sc_camera2* rig = Rig();
  Frames(1);
  eng::InputFeed::TouchBegin(0, {100, 100});
  eng::InputFeed::TouchBegin(1, {400, 300});
  eng::InputFeed::TouchBegin(2, {600, 300});
  Frames(1);
  // Finger 0 holds the stick; 1 and 2 both move freely: 1 comes first.
  hud->joystick->in_side_touch_position = TopLeft({105, 100});
  // Finger 0 moves too, but the stick holds it, so the scan has to pass over it and go on. Finger
  // 1 then gives (7, 3), and finger 2's (-10, -10) is neither added nor used instead.
  eng::InputFeed::TouchMove(0, {105, 100});
  eng::InputFeed::TouchMove(1, {407, 303});
  eng::InputFeed::TouchMove(2, {590, 290});
  Frames(1);
  EXPECT_EQ(rig->rotation.x, 7);
  EXPECT_EQ(rig->rotation.y, 3);
  // A finger standing still gives nothing; the free one still moving does.
  eng::InputFeed::TouchMove(2, {580, 290});
  Frames(1);
  EXPECT_EQ(rig->rotation.x, -10);
  // With no finger moving, the drag falls back to zero. If the last value stayed, the camera would
  // keep turning under a resting finger.
  Frames(1);
  EXPECT_EQ(rig->rotation.x, 0);
}

TEST_F(HudCameraTest, LookInputScalesWithTheScreenAndIsClamped) {
  sc_camera2* rig = Rig();
  struct Case {
    Vector3 drag;
    Vector2 look;
  };
  // A horizontal look of 1 is 0.25 % of the width and a vertical one 1 % of the height, each
  // limited to 2 either way. On 800 px a drag of 8 px would be 4 and comes out as 2.
  const Case cases[] = {
      {{2, 0, 0}, {1, 0}},     // 0.25 % of the width
      {{0, 6, 0}, {0, 1}},     // 1 % of the height
      {{-2, -6, 0}, {-1, -1}},
      {{8, 0, 0}, {2, 0}},     {{100, -100, 0}, {2, -2}}, {{0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    rig->rotation = c.drag;
    EXPECT_FLOAT_EQ(rig->GetRotation().x, c.look.x) << c.drag.x;
    EXPECT_FLOAT_EQ(rig->GetRotation().y, c.look.y) << c.drag.y;
  }
  // No frame runs between the resize and the reading, so the screen size must be looked up on each
  // call. On 1600 px the 4 px drag is again 0.25 %.
  eng::Screen::SetSize(1600, 1200);  // the same look needs twice the pixels
  rig->rotation = {4, 12, 0};
  EXPECT_FLOAT_EQ(rig->GetRotation().x, 1);
  EXPECT_FLOAT_EQ(rig->GetRotation().y, 1);
}

// ---- look ----

TEST_F(HudCameraTest, PitchStaysWithinNinetyDegrees) {
  sc_camera2* rig = Rig();
  Frames(1);
  for (float drag : {600.0f, -600.0f}) {
    float reached = 0;
    for (int i = 0; i < 40; ++i) {
      // The drag is written anew for every frame, since a frame without a moving touch clears it.
      // Forty full drags are more than enough to reach the limit and then keep pushing against it.
      rig->rotation = {0, drag, 0};  // a full drag every frame
      Frames(1);
      EXPECT_GE(rig->rotate_y, -90);
      EXPECT_LE(rig->rotate_y, 90);
      reached = rig->rotate_y;
    }
    EXPECT_FLOAT_EQ(reached, drag > 0 ? -90 : 90);  // dragging up looks up
    // Euler angles are read back between 0 and 360, so a pitch of -90 shows as 270 on the pivot.
    EXPECT_NEAR(rig->camera_children->localEulerAngles().x, drag > 0 ? 270 : 90, 1e-2);
  }
}

TEST_F(HudCameraTest, SensitivityScalesTheTurnAndZeroStopsIt) {
  struct Case {
    int sensitivity;
    float turn;  // degrees after one frame of full horizontal look, 0.01 s
  };
  // The turn grows in proportion to the setting: 0.15 x 2 x 50 = 15 degrees at 50, and 30 degrees
  // at 100. The 2 is the largest look value, which the 100 px drag below is sure to reach.
  for (const Case c : {Case{0, 0}, Case{50, 0.15f * 2 * 50}, Case{100, 0.3f * 2 * 50}}) {
    SCOPED_TRACE(c.sensitivity);
    // The setting is read when the rig starts, so it is stored before Rig(), and each value needs
    // a rig of its own.
    eng::Settings::SetInt("sensitivity", c.sensitivity);
    sc_camera2* rig = Rig();
    Frames(1);
    EXPECT_FLOAT_EQ(rig->rotation_speed, static_cast<float>(c.sensitivity));
    const float before = rig->rotate_x;
    rig->rotation = {100, 0, 0};
    Frames(1);
    EXPECT_NEAR(rig->rotate_x - before, c.turn, 1e-3);
    eng::Destroy(rig->gameObject());
    Frames(1);
  }
}

TEST_F(HudCameraTest, MouseDrivesTheLookOffTouchAndQHoldsIt) {
  // The fixture has switched the touch screen on. It must be off before the rig starts, because
  // that is when the rig chooses between touch and mouse.
  eng::InputFeed::SetTouchScreen(false);  // a desktop
  sc_camera2* rig = Rig();
  Frames(1);
  ASSERT_FALSE(rig->mobile) << "without a touch screen the mouse drives the look";
  // The first move only gives the mouse a known position. The look comes from the difference to
  // the second one, 10 px.
  eng::InputFeed::MouseMove({100, 100});
  Frames(1);
  eng::InputFeed::MouseMove({110, 100});
  Frames(1);
  EXPECT_FLOAT_EQ(rig->view.x, 1);  // 10 px at 0.1 a pixel
  EXPECT_TRUE(rig->rotate);
  // The mouse stands still from here on, so the look would drop to zero by itself. Holding Q keeps
  // the last value of 1, and it falls to zero after the key is released.
  eng::InputFeed::KeyDown(eng::KeyCode::Q);
  Frames(1);
  EXPECT_FLOAT_EQ(rig->view.x, 1);
  eng::InputFeed::KeyUp(eng::KeyCode::Q);
  Frames(2);
  EXPECT_FLOAT_EQ(rig->view.x, 0);
}

// ---- following ----

TEST_F(HudCameraTest, FollowGlidesThenSnapsAndSitsOnTheTarget) {
  sc_camera2* rig = Rig();
  sc_man* man = Rider({0, 0, 6});
  Frames(1);
  // The rig stands at the origin and the soldier 6 m away. After one frame the rig must have
  // covered part of the way, neither staying put nor jumping.
  rig->SetCamera(kTps, man->transform());
  EXPECT_EQ(rig->target_man.get(), man);
  Frames(1);
  const float first = Vector3::Distance(rig->transform()->position(), man->transform()->position());
  EXPECT_GT(first, 0.1f);
  EXPECT_LT(first, 6);
  EXPECT_FALSE(rig->snap_target);
  Frames(300);
  EXPECT_TRUE(rig->snap_target);
  // Once snapped it sits on the moving target.
  man->transform()->SetPosition({3, 0, 9});
  Frames(1);
  // The positions must match exactly: after the snap the target's position is copied, with no
  // easing that could trail behind a moving soldier.
  EXPECT_EQ(rig->transform()->position(), man->transform()->position());
  // A new target glides again.
  eng::Object* point = Make("siege_point");
  point->transform().SetPosition({3, 0, 20});
  rig->SetTarget(&point->transform());
  EXPECT_FALSE(rig->snap_target);
  EXPECT_EQ(rig->target_man.get(), nullptr);  // the preset follows soldiers; the point has none
  // A null target is ignored and the rig keeps the one it has, so a caller may pass null when it
  // only wants to keep the view.
  rig->SetTarget(nullptr);
  EXPECT_EQ(rig->target.get(), &point->transform());
}

TEST_F(HudCameraTest, ALongFrameDoesNotCarryTheRigPastItsTarget) {
  sc_camera2* rig = Rig();
  eng::Object* point = Make("point");
  point->transform().SetPosition({0, 0, 1});
  Frames(1);
  rig->SetTarget(&point->transform());
  Frames(1, 0.3);  // (5 / 1 + 5) x 0.3 = 3 of the way
  // Unlimited, that step would carry the rig to z = 3, well beyond the point at z = 1. The share
  // covered in one frame has to be held at 1.
  EXPECT_LE(rig->transform()->position().z, 1.0f + 1e-4f);
  EXPECT_NEAR(rig->transform()->position().z, 1, 1e-4);
}

TEST_F(HudCameraTest, TheRigTurnsWithTheTargetsRootAndRidersSwingBack) {
  struct Case {
    bool riding;
    bool fighting;
    bool swings;
  };
  // The yaw swings back only for a rider who isn't fighting, so the table breaks each of the two
  // conditions once.
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.riding) + std::to_string(c.fighting));
    sc_camera2* rig = Rig();
    sc_man* man = Rider();
    man->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    man->use = c.riding ? sc_man::EnumUse::horse : sc_man::EnumUse::none;
    man->fight = c.fighting;
    Frames(1);
    rig->SetCamera(kTps, man->transform());
    // These two fields put the rig in the state it has right after look input, with the waiting
    // time starting at zero.
    rig->rotate = true;  // look input just now
    rig->rotate_timer = 0;
    Frames(250);  // 2.5 s
    // The rig itself has already taken the soldier's 90 degrees, while the view's own yaw still
    // waits at 0. The swing back may only begin later than 2.5 s after the last input.
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(rig->rotate_x, 0, 1e-3);
    Frames(300);
    EXPECT_FALSE(rig->rotate);
    if (c.swings)
      EXPECT_NEAR(rig->rotate_x, 90, 1);
    else
      EXPECT_NEAR(rig->rotate_x, 0, 1e-3);
    // The root pivot's yaw is compared in world space. It equals rotate_x and not rotate_x plus
    // the rig's 90 degrees, so a turning target doesn't drag the player's view along.
    EXPECT_NEAR(rig->camera_root->eulerAngles().y, rig->rotate_x, 1e-2);
    eng::Destroy(rig->gameObject());
    eng::Destroy(man->gameObject());
    Frames(1);
  }
}

// ---- first person ----

TEST_F(HudCameraTest, FirstPersonHidesTheHeadAndMakesTheArmsOnce) {
  // The content has to be in place before the first switch to first person, when the arm models
  // are made.
  GiveArmsContent();
  sc_camera2* rig = Rig();
  sc_man* man = Rider();
  Frames(1);
  rig->SetCamera(kTps, man->transform());
  EXPECT_FALSE(rig->create_hands);
  EXPECT_EQ(man->head->localScale(), Vector3::one());

  // A null target keeps the soldier already followed. Only the followed point changes, from his
  // root to his head, and the head is scaled to zero so that it can't block the view from inside.
  rig->SetCamera(kFps, nullptr);
  EXPECT_EQ(man->head->localScale(), Vector3::zero());
  EXPECT_EQ(rig->target.get(), man->head.get());
  ASSERT_TRUE(rig->create_hands);
  ASSERT_TRUE(rig->head && rig->hand_l && rig->hand_r && rig->fofearm_l && rig->fofearm_r);
  // The models' addresses are kept to tell later whether a switch reused them or made new ones.
  eng::Transform* made[] = {rig->hand_l.get(), rig->hand_r.get(), rig->fofearm_l.get(), rig->fofearm_r.get()};
  eng::Transform* bones[] = {man->hand_l.get(), man->hand_r.get(), man->fofearm_l.get(), man->fofearm_r.get()};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(made[i]->parent(), bones[i]) << i;
    EXPECT_EQ(made[i]->localPosition(), Vector3::zero());
    EXPECT_TRUE(made[i]->gameObject()->activeSelf());
  }
  Frames(1);
  EXPECT_EQ(rig->head->position(), man->head->position());  // the head proxy rides on the head

  rig->SetCamera(kTps, nullptr);
  EXPECT_EQ(man->head->localScale(), Vector3::one());
  EXPECT_EQ(rig->target.get(), man->transform());
  // Leaving first person takes the arms off the soldier and hides them but doesn't destroy them,
  // so they don't depend on that soldier while unused and can be hung on again.
  for (eng::Transform* arm : made) {
    EXPECT_EQ(arm->parent(), nullptr);
    EXPECT_FALSE(arm->gameObject()->activeSelf());
  }

  rig->SetCamera(kFps, nullptr);  // no second set of models
  eng::Transform* again[] = {rig->hand_l.get(), rig->hand_r.get(), rig->fofearm_l.get(), rig->fofearm_r.get()};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again[i], made[i]);
  EXPECT_EQ(man->head->localScale(), Vector3::zero());

  // Arms removed with a soldier they hung on are made again at the next switch.
  eng::Destroy(rig->fofearm_r->gameObject());
  // The destruction takes effect within this frame. From here on made[3] points to a removed
  // object and must not be used, which is why the comparison below looks at made[0].
  Frames(1);
  rig->SetCamera(kTps, nullptr);
  rig->SetCamera(kFps, nullptr);
  ASSERT_TRUE(rig->fofearm_r);
  EXPECT_EQ(rig->fofearm_r->parent(), man->fofearm_r.get());
  // Only the missing model is replaced. The others are the same objects as before.
  EXPECT_EQ(rig->hand_l.get(), made[0]);

  // A full costume draws its own hands.
  man->full_costume = true;
  // SetHands is called directly because the costume changed without a camera switch. The forearms
  // stay visible, since the costume replaces only the hands.
  rig->SetHands(true);
  EXPECT_FALSE(rig->hand_l->gameObject()->activeSelf());
  EXPECT_FALSE(rig->hand_r->gameObject()->activeSelf());
  EXPECT_TRUE(rig->fofearm_l->gameObject()->activeSelf());
}

TEST_F(HudCameraTest, ContentWithoutArmsLogsOnceAndStillSwitches) {
  sc_camera2* rig = Rig();
  sc_man* man = Rider();
  Frames(1);
  // No arm content was given here. The switch must still hide the head and carry on, leaving the
  // arm pointers empty.
  rig->SetCamera(kFps, man->transform());
  rig->SetCamera(kTps, nullptr);
  rig->SetCamera(kFps, nullptr);
  EXPECT_EQ(man->head->localScale(), Vector3::zero());
  EXPECT_FALSE(rig->hand_l);
  int lines = 0;
  // First person was entered twice, but the missing model may be reported only once, or every
  // camera switch would fill the log.
  for (const auto& l : log) lines += l.find("no first-person arm model 0") != std::string::npos;
  EXPECT_EQ(lines, 1);
  Frames(2);
}

// ---- effects and obstacles ----

TEST_F(HudCameraTest, AShakeFadesInThreeSecondsWithinItsStrength) {
  sc_camera2* rig = Rig();
  Frames(1);
  rig->ExplosionEffect(0.3f);
  float wander = 0;
  // The loop covers 2.9 s, just short of the 3 s the shake lasts, so some strength is still left
  // after it. The 20 frames that follow pass the end.
  for (int i = 0; i < 290; ++i) {
    const Vector2 offset = rig->explosion_pos;  // the camera takes it before the shake steps on
    Frames(1);
    ASSERT_LE(std::abs(rig->explosion_pos.x), 0.3f + 1e-5f);
    ASSERT_LE(std::abs(rig->explosion_pos.y), 0.3f + 1e-5f);
    // The largest offset is recorded because a shake that never moved would also satisfy the two
    // limits above.
    wander = std::max({wander, std::abs(rig->explosion_pos.x), std::abs(rig->explosion_pos.y)});
    EXPECT_EQ(rig->camera_main_transform->localPosition().x, offset.x);
    EXPECT_EQ(rig->camera_main_transform->localPosition().y, offset.y);
  }
  EXPECT_GT(wander, 0.05f);
  EXPECT_GT(rig->explosion_effect, 0);
  Frames(20);
  // The end values must be exactly zero. A small remainder would leave the camera permanently off
  // its place.
  EXPECT_EQ(rig->explosion_effect, 0);
  EXPECT_EQ(rig->explosion_pos, Vector2::zero());
  EXPECT_EQ(rig->explosion_target_pos, Vector2::zero());
}

TEST_F(HudCameraTest, AWallBetweenTheTargetAndTheCameraPullsTheCameraIn) {
  sc_camera2* rig = Rig();
  // The mask selects layer 0 alone, the layer the wall is on. The preset's own switch is needed as
  // well, since Preset() leaves it off.
  rig->mask = 1 << 0;
  rig->camera_type_man[kTps]->raycast = true;
  Frames(30);  // the pivots settle: camera 3 m behind the rig
  const Vector3 free_spot = rig->camera_main_transform->position();
  EXPECT_NEAR(free_spot.z, -3, 0.05);
  eng::Object* wall = Make("wall");
  wall->AddComponent<eng::BoxCollider>()->size = Vector3(10, 10, 0.2f);
  wall->transform().SetPosition({0, 1, -1.5f});
  Frames(1);
  const Vector3 pulled = rig->camera_main_transform->position();
  // The wall is centred at z = -1.5 and 0.2 m thick, so the face towards the target is at -1.4.
  // With the 0.3 m gap the camera stops at -1.1, which keeps it from looking into the wall.
  EXPECT_NEAR(pulled.z, -1.4f + 0.3f, 0.05);  // the wall's near face, then 0.3 m towards the target
  // Switched off, for the rig or the preset, the camera goes back out.
  for (bool rig_wide : {true, false}) {
    // The first pass switches off the rig's flag alone and the second the preset's alone. Either
    // one is enough to stop the test, and the camera returns to 3 m behind the wall.
    rig->raycast = !rig_wide;
    rig->camera_type_man[kTps]->raycast = rig_wide;
    Frames(60);
    EXPECT_NEAR(rig->camera_main_transform->position().z, -3, 0.05);
    rig->raycast = true;
    rig->camera_type_man[kTps]->raycast = true;
    // Pulling in takes a single frame, so the wall doesn't hide the target in the meantime,
    // whereas the way out is given 60 frames to settle.
    Frames(1);
    EXPECT_NEAR(rig->camera_main_transform->position().z, -1.1f, 0.05);
  }
}

TEST_F(HudCameraTest, FieldOfViewEasesToThePresetAndTheBackgroundCameraCopiesIt) {
  sc_camera2* rig = Rig();
  rig->fon_main_camera = Make("fon")->AddComponent<eng::Camera>();
  rig->camera_type_man[kTps]->zoom = 30;
  // The camera starts at 60 degrees, so a value strictly between 30 and 60 after one frame shows
  // that the change is eased.
  Frames(1);
  const float first = rig->main_camera->fieldOfView;
  EXPECT_LT(first, 60);
  EXPECT_GT(first, 30);
  Frames(200);
  EXPECT_NEAR(rig->main_camera->fieldOfView, 30, 1e-2);
  // The two must be equal, not merely close: the copy is taken from the value the main camera
  // ended the frame with, so the background doesn't lag while the zoom changes.
  EXPECT_EQ(rig->fon_main_camera->fieldOfView, rig->main_camera->fieldOfView);
}

// ---- free camera ----

TEST_F(HudCameraTest, TheFreeCameraFliesWithTheKeysAndTheStick) {
  struct Case {
    eng::KeyCode key;
    Vector2 stick;
    Vector3 way;
  };
  // The stick's y grows downwards, so (0, -1) means forward, the same as W.
  const Case cases[] = {
      {eng::KeyCode::W, {}, {0, 0, 1}},  {eng::KeyCode::S, {}, {0, 0, -1}},     {eng::KeyCode::A, {}, {-1, 0, 0}},
      {eng::KeyCode::D, {}, {1, 0, 0}},  {eng::KeyCode::None, {0, -1}, {0, 0, 1}}, {eng::KeyCode::None, {1, 0}, {1, 0, 0}},
  };
  sc_camera2* rig = Rig(kFree);
  sc_man* man = Rider({0, 0, 5});
  Frames(1);
  rig->SetCamera(kFree, man->transform());
  // The free preset has no target type, so the soldier passed in is dropped and the rig doesn't
  // follow him while it flies.
  EXPECT_FALSE(rig->target);
  EXPECT_FALSE(rig->target_man);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    const Vector3 from = rig->transform()->position();
    if (c.key != eng::KeyCode::None) eng::InputFeed::KeyDown(c.key);
    hud->joystick_free_cam->direction = c.stick;
    Frames(100);  // 1 s at 10 m/s
    // The rig isn't put back between the cases, so each distance is measured from where that case
    // began. The 0.2 m allowance is two frames of flight.
    const Vector3 moved = rig->transform()->position() - from;
    EXPECT_NEAR(moved.x, c.way.x * 10, 0.2);
    EXPECT_NEAR(moved.y, 0, 0.2);
    EXPECT_NEAR(moved.z, c.way.z * 10, 0.2);
    // The key is released before the next case, or its direction would be added to the following
    // one.
    if (c.key != eng::KeyCode::None) eng::InputFeed::KeyUp(c.key);
    hud->joystick_free_cam->direction = {};
    Frames(1);
  }
}

TEST_F(HudCameraTest, TheWheelSetsTheFreeSpeedWithinItsRangeAndCWithTheWheelTheDistance) {
  sc_camera2* rig = Rig(kFree);
  Frames(1);
  // Sixty notches are enough to reach either end of the range, 50 upwards and 1 downwards. In
  // these 0.6 s the speed itself gains only about 1.8 m/s, from 10 to nearly 12.
  for (int i = 0; i < 60; ++i) {
    eng::InputFeed::Scroll({0, 1});
    Frames(1);
  }
  EXPECT_EQ(rig->speed_target, 50);
  EXPECT_LT(rig->speed, 50);  // the speed follows at 3 m/s each second
  EXPECT_GT(rig->speed, 10);
  for (int i = 0; i < 60; ++i) {
    eng::InputFeed::Scroll({0, -1});
    Frames(1);
  }
  EXPECT_EQ(rig->speed_target, 1);

  rig->SetCamera(kTps, nullptr);
  const float distance = rig->camera_type_man[kTps]->distance;
  eng::InputFeed::Scroll({0, 1});
  Frames(1);
  EXPECT_EQ(rig->camera_type_man[kTps]->distance, distance);  // the wheel alone leaves it
  // C stays down until the end of the test. One notch up brings the distance from -3 to -2.5, then
  // two notches down take it to -3.5, half a metre beyond where it began.
  eng::InputFeed::KeyDown(eng::KeyCode::C);
  eng::InputFeed::Scroll({0, 1});
  Frames(1);
  EXPECT_EQ(rig->camera_type_man[kTps]->distance, distance + 0.5f);
  eng::InputFeed::Scroll({0, -1});
  Frames(1);
  eng::InputFeed::Scroll({0, -1});
  Frames(1);
  EXPECT_EQ(rig->camera_type_man[kTps]->distance, distance - 0.5f);
}

// ---- presets ----

TEST_F(HudCameraTest, AnUnknownPresetIsRefusedAndNextCameraWraps) {
  sc_camera2* rig = Rig(kFree);
  Frames(1);
  rig->SetCamera(kTps, nullptr);
  // The values cover the index below the table, the first one past its end and one far outside.
  for (int bad : {-1, kFree + 1, 1000}) {
    SCOPED_TRACE(bad);
    log.clear();
    rig->SetCamera(bad, nullptr);
    // A refused index must leave both the index and the active preset as they were, since a
    // half-made change would pair one preset's index with another's settings.
    EXPECT_EQ(rig->index, kTps);
    EXPECT_EQ(rig->camera_type, rig->camera_type_man[kTps]);
    EXPECT_TRUE(LogHas("no camera preset " + std::to_string(bad)));
    EXPECT_TRUE(LogHas("SetCamera"));
  }
  rig->SetCamera(kFree, nullptr);
  // The free preset is the last, so the next one is index 0.
  rig->NextCamera();
  EXPECT_EQ(rig->index, 0);
  rig->NextCamera();
  EXPECT_EQ(rig->index, 1);
  // No frame runs before the checks, so the call itself has to turn the rig and set the view's yaw
  // to the same angle, with no glide from the old one.
  rig->SetRotationHor(135);
  EXPECT_EQ(rig->rotate_x, 135);
  EXPECT_NEAR(rig->transform()->eulerAngles().y, 135, 1e-3);
}

TEST_F(HudCameraTest, ARigWithoutPresetsOrPivotsRunsQuietly) {
  eng::Object* o = Make("bare_camera");
  auto* rig = o->AddComponent<sc_camera2>();
  // The instance is set as soon as the component is added, before any frame, and it must be
  // cleared when the rig is destroyed so that nobody reaches a removed object through it.
  EXPECT_EQ(sc_camera2::instance, rig);
  // A camera the scene placed by itself, with no distance pivot above it, stays put.
  eng::Object* cam = Make("scene_camera", &o->transform());
  cam->transform().SetLocalPosition({0, 2.6f, -5.5f});
  rig->camera_main_transform = &cam->transform();
  Frames(5);
  // Each of these normally works on a preset, a pivot or a soldier that this rig lacks. They must
  // do nothing, and neither the rig nor the camera may move.
  rig->rotation = {100, 100, 0};
  rig->ExplosionEffect(0.2f);
  rig->LookToTarget({0, 0, 10}, 0.5f, 1.5f);
  rig->SetHands(true);
  Frames(5);
  EXPECT_TRUE(LogHas("no camera presets"));
  EXPECT_FALSE(LogHas("no camera preset 0"));  // no refusal for a table it never had
  EXPECT_EQ(o->transform().position(), Vector3::zero());
  EXPECT_EQ(cam->transform().localPosition(), Vector3(0, 2.6f, -5.5f));
  eng::Destroy(o);
  Frames(1);
  EXPECT_EQ(sc_camera2::instance, nullptr);
}

TEST_F(HudCameraTest, LookToTargetTurnsTowardsThePointByTheFactor) {
  sc_camera2* rig = Rig();
  Frames(1);
  // The pivot stands at (0.5, 1.5, 0); a point level with it 10 m to the right.
  rig->rotate_x = 0;
  rig->rotate_y = 0;
  // The third argument is added to the point's height: 0 + 1.5 is level with the pivot. The
  // direction is then (10, 0, 0), which is a yaw of 90 and no pitch.
  rig->LookToTarget({10.5f, 0, 0}, 1, 1.5f);
  EXPECT_NEAR(rig->rotate_x, 90, 1e-2);
  EXPECT_NEAR(rig->rotate_y, 0, 1e-2);
  rig->rotate_x = 0;
  // A factor of 0.5 covers half the angle, from 0 to 45. The yaw was reset just before, so the
  // turn starts from zero again.
  rig->LookToTarget({10.5f, 0, 0}, 0.5f, 1.5f);
  EXPECT_NEAR(rig->rotate_x, 45, 1e-2);
  // Above: a negative pitch (looking up).
  rig->rotate_x = 90;
  // The point is now at height 10 + 1.5 = 11.5, which is 10 m above the pivot and 10 m away, so
  // the angle is 45 degrees. The yaw already faces it, leaving only the pitch to change.
  rig->LookToTarget({10.5f, 10, 0}, 1, 1.5f);
  EXPECT_NEAR(rig->rotate_y, -45, 0.5);
}

}  // namespace
