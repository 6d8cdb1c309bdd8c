// The map player, camera and input layer on a small hand-made map: which screen points
// are map touches, what a tap on open ground, by one unit or by several does, a dragging
// finger that blocks taps, the pinch, the wheel and the pitch limits, the first-use hints
// and travel experience. Touches go through the engine's input queue; a top-down camera
// casts the taps onto real colliders; the random source is seeded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/controls/gui_convas_button.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "engine/core/random.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "language/sc_language.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector2;
using eng::Vector3;
namespace Feed = eng::InputFeed;

// The tests push touches, mouse moves, wheel turns and keys into the feed and step frames, so the
// camera, input and player components react as they do in play. A tap is cast through `view`, and
// its hit point either becomes an order in `move` or opens a window in `windows`; the tests read
// the result from those two and from the marker. The orbit camera is a separate object whose
// gesture state decides whether a lift counts as a tap. Input has to be fed before the frame that
// should see it, and state carries over between the steps of one test.
constexpr int kGround = 8, kUnits = 9;
// At 50 units a second, one frame of 0.1 s moves the zoom by 5 m or the pitch by 5 degrees, which
// gives the round numbers the tests expect.
constexpr double kDt = 0.1;

// Holds one wired map scene per test. The pointers are plain views of components owned by their
// engine objects, so they are valid only while those objects live.
class GlobalInputTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Random::InitState(11);
    // Margins and world-to-pixel projection both depend on this size, so it is set before anything
    // is projected or tapped.
    eng::Screen::SetSize(1920, 1080);
    Make("Language")->AddComponent<sc_language>();

    eng::Object* ground = Make("ground");
    ground->layer = kGround;
    // The box is 2 m high and centred at -1, so its upper face is the plane y = 0 on which the
    // tests place units and taps.
    ground->transform().SetPosition({0, -1, 0});
    ground->AddComponent<eng::BoxCollider>()->size = Vector3(1000, 2, 1000);

    // The orbit camera; its gestures decide whether a touch may tap.
    eng::Object* pivot = Make("Camera");
    // The pivot stays inactive until the end of SetUp, when its transforms and the objects around
    // it are all in place.
    pivot->SetActive(false);
    camera = pivot->AddComponent<sc_global_camera>();
    eng::Object* child = Make("camera_child", &pivot->transform());
    eng::Object* holder = Make("camera_main", &child->transform());
    camera->camera_child = &child->transform();
    camera->camera_main = &holder->transform();
    // The pinch and hint tests count from this starting distance.
    camera->distance = 20;

    // The camera the taps are cast from: straight down from 100 m.
    eng::Object* eye = Make("eye");
    eye->transform().SetPosition({0, 100, 0});
    // A turn of 90 degrees about x looks along -y. Because this camera is not under the pivot,
    // zooming and tilting the orbit camera do not shift the pixels the tests compute.
    eye->transform().SetRotation(eng::Quaternion::Euler(90, 0, 0));
    view = eye->AddComponent<eng::Camera>();

    eng::Object* in = Make("Input");
    in->SetActive(false);
    input = in->AddComponent<sc_global_input>();
    // One element per help stage, indexed as the tests read them: 0 none, 1 zoom, 2 rotate. All
    // start hidden, so a visible one was switched on by the input component.
    for (int i = 0; i < 3; ++i) {
      eng::Object* h = Make("help_" + std::to_string(i), &in->transform());
      h->SetActive(false);
      input->rect_transform_help.emplace_back(&h->transform());
    }
    button = Make("button", &in->transform())->AddComponent<gui_button_ui>();
    input->ignore_elements.emplace_back(button);

    eng::Object* g = Make("GlobalGame");
    g->SetActive(false);
    game = g->AddComponent<sc_global_game>();
    game->routine_trace = [this](std::string_view r) { trace.emplace_back(r); };
    // A tap ray can hit both layers: bits 8 and 9 give 256 + 512 = 768. Without the unit layer the
    // ray would pass through the units' spheres to the ground.
    game->lm_global_unit.value = (1 << kGround) | (1 << kUnits);
    windows = Make("Windows", &g->transform())->AddComponent<global_windows>();
    player = g->AddComponent<sc_global_player>();
    player->main_camera = view;
    player->script_windows = windows;
    player->script_input = input;
    eng::Object* marker = Make("target");
    marker->SetActive(false);
    player->target = &marker->transform();
    game->script_camera = camera;
    game->script_global_player = player;
    game->script_global_input = input;
    game->script_windows = windows;
    input->global_windows_ = windows;

    // Created after `game` is set, so it becomes the first entry of `game->unit`. It stands far
    // from every tapped point, so no tap counts as beside the army itself.
    army = MakeUnit("army", {-60, 0, -40}, 1);
    army->player = true;
    move = army->gameObject()->AddComponent<sc_global_move>();
    move->SetEnabled(false);  // the army stays put: the tests read its orders

    // Activation waits until all cross references are set, and SetPlayer comes after it. The one
    // frame that follows lets the components settle before a test feeds input.
    g->SetActive(true);
    pivot->SetActive(true);
    in->SetActive(true);
    game->SetPlayer(army->transform());
    Frames(1, kDt);
    trace.clear();
  }

  // Builds a unit whose sphere rests on the ground, from y = 0 to y = 3, and appends it to the
  // game's list. That order matters: the window lists are expected in it, and a test may remove
  // its newest unit with pop_back.
  sc_global_unit* MakeUnit(const std::string& name, const Vector3& at, int scale) {
    eng::Object* o = Make(name);
    o->layer = kUnits;
    o->transform().SetPosition(at);
    auto* sphere = o->AddComponent<eng::SphereCollider>();
    sphere->radius = 1.5f;
    sphere->center = Vector3(0, 1.5f, 0);
    auto* u = o->AddComponent<sc_global_unit>();
    u->global_unit = std::make_shared<ClassGlobalMapUnit>();
    u->global_unit->scale = scale;
    if (game) game->unit.emplace_back(u);
    return u;
  }
  // Projects a map point to its pixel and drops the depth. The tap code casts the pixel back
  // through the same camera, so it returns to that point unless a collider stands in the way.
  Vector2 Screen(const Vector3& world) const {
    const Vector3 s = view->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A finger lands and lifts where it landed.
  void TapScreen(const Vector2& at) {
    Feed::TouchBegin(0, at);
    // The landing gets a frame of its own; the lift is queued only afterwards, so the two arrive
    // as separate frames of one touch.
    Frames(1, kDt);
    Feed::TouchEnd(0, at);
    Frames(1, kDt);
  }
  void Tap(const Vector3& world) { TapScreen(Screen(world)); }
  bool Traced(const std::string& r) const {
    for (const auto& t : trace)
      if (t == r) return true;
    return false;
  }
  // Gives the index of the active hint element, or -1 when none is active. Finding a second active
  // one fails the test, and the scan goes on to return the later index.
  int ShownHelp() const {
    int shown = -1;
    for (size_t i = 0; i < input->rect_transform_help.size(); ++i)
      if (input->rect_transform_help[i]->gameObject()->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one hint at a time";
        shown = static_cast<int>(i);
      }
    return shown;
  }

  sc_global_game* game = nullptr;
  sc_global_player* player = nullptr;
  sc_global_camera* camera = nullptr;
  sc_global_input* input = nullptr;
  global_windows* windows = nullptr;
  gui_button_ui* button = nullptr;
  eng::Camera* view = nullptr;
  sc_global_unit* army = nullptr;
  sc_global_move* move = nullptr;
  std::vector<std::string> trace;
};

// The limits are exclusive on all sides: y must be above 72 and below 1080 - 72 = 1008, x above 0
// and below 1920. The cases probe the last refused and the first accepted pixel.
TEST_F(GlobalInputTest, MapTouchesLeaveTheTopAndBottomMarginsAndPressedButtons) {
  // 0.024 of 1920 + 1080: 72 pixels from the bottom or the top are not map touches.
  const struct {
    Vector2 at;
    bool map;
  } cases[] = {{{960, 72}, false},  {{960, 73}, true},  {{960, 1008}, false}, {{960, 1007}, true},
               {{0, 540}, false},   {{1, 540}, true},   {{1919, 540}, true},  {{1920, 540}, false},
               {{960, 540}, true}};
  for (const auto& c : cases)
    EXPECT_EQ(input->CanPress(c.at), c.map) << c.at.x << ", " << c.at.y;

  // Another screen shape scales the margins: 0.024 × (1280 + 720) = 48.
  eng::Screen::SetSize(1280, 720);
  EXPECT_FALSE(input->CanPress({640, 48}));
  EXPECT_TRUE(input->CanPress({640, 49}));
  // The remaining points are given in pixels of the 1920 × 1080 screen, so the size has to be put
  // back first.
  eng::Screen::SetSize(1920, 1080);

  // A background window's own margins, then the defaults again.
  input->SetTouchLimit({0.6f, 0.3f}, {0.024f, 0.024f});
  // 0.6 × 1920 = 1152 lies between the two probes, so 1100 is refused and 1200 accepted.
  EXPECT_FALSE(input->CanPress({1100, 540}));
  EXPECT_TRUE(input->CanPress({1200, 540}));
  input->ReSetTouchLimit();
  EXPECT_TRUE(input->CanPress({1100, 540}));

  button->pressed = true;
  EXPECT_FALSE(input->CanPress({960, 540})) << "a held top-bar button is no map touch";
  button->pressed = false;

  // A tap in the margin sends nobody anywhere.
  TapScreen({960, 60});
  EXPECT_FALSE(move->move);
  // The centre is a valid map touch otherwise, as checked above, so only the held button can stop
  // this tap. It runs through the whole input path, not just CanPress.
  button->pressed = true;
  TapScreen({960, 540});
  EXPECT_FALSE(move->move);
}

TEST_F(GlobalInputTest, ATapSendsTheArmyOrPicksTheUnitsBesideIt) {
  // Beside one unit (closer than its scale + 3 m) the tap asks for its information; 3 m
  // and more beyond the scale it is open ground the army marches to.
  const struct {
    // Scale 1 puts the border at 1 + 3 = 4 m, so 3.99 picks and 4.01 marches; scale 2 moves it to
    // 5 m.
    int scale;
    float distance;
    bool picks;
  } cases[] = {{1, 3.99f, true}, {1, 4.01f, false}, {2, 4.99f, true}, {2, 5.01f, false}, {1, 6.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " at " + std::to_string(c.distance));
    sc_global_unit* u = MakeUnit("unit", {30, 0, 0}, c.scale);
    // All cases share one scene. A window, list or order left by the case before would otherwise
    // pass for the result of this tap.
    windows->current_window = -1;
    windows->unit_1.clear();
    move->move = false;
    // The tap is offset along x alone, so its distance from the unit is exactly `c.distance`. The
    // marker is checked for both outcomes, since it shows for a pick as well as for a march.
    Tap({30 + c.distance, 0, 0});
    // The unit-information window: the player's army against the unit.
    EXPECT_EQ(windows->current_window == 4, c.picks);
    if (c.picks) {
      ASSERT_EQ(windows->unit_0.size(), 1u);
      EXPECT_EQ(windows->unit_0[0].get(), army);
      ASSERT_EQ(windows->unit_1.size(), 1u);
      EXPECT_EQ(windows->unit_1[0].get(), u);
    }
    EXPECT_EQ(move->move, !c.picks);
    if (!c.picks) {
      EXPECT_NEAR(Vector3::Distance(move->target_position, {30 + c.distance, 0, 0}), 0, 0.01f);
    }
    // The marker shows a metre over the tapped point, at scale 2.
    EXPECT_TRUE(player->target->gameObject()->activeSelf());
    EXPECT_NEAR(Vector3::Distance(player->target->position(), {30 + c.distance, 1, 0}), 0, 0.01f);
    EXPECT_FLOAT_EQ(player->target->localScale().x, 2);
    // The case's unit is the last entry, so this removes it and keeps the army. It leaves the list
    // before its object is destroyed, and the next case puts a new unit on the same spot.
    game->unit.pop_back();
    eng::Destroy(u->gameObject());
    Frames(1, kDt);
  }
}

// The tap lies about 2.06 m from a and b and 1 m from the other two, all inside the 4 m border of
// scale 1. Distance therefore excludes none of them; `hide` and `attack` = false do.
TEST_F(GlobalInputTest, ATapByTwoOverlappingUnitsListsBothAndSkipsHiddenOnes) {
  sc_global_unit* a = MakeUnit("a", {10, 0, 0}, 1);
  sc_global_unit* b = MakeUnit("b", {11, 0, 0}, 1);
  sc_global_unit* hidden = MakeUnit("hidden", {10.5f, 0, 1}, 1);
  hidden->hide = true;
  sc_global_unit* peaceful = MakeUnit("peaceful", {10.5f, 0, 3}, 1);
  peaceful->global_unit->attack = false;
  Tap({10.5f, 0, 2});
  EXPECT_EQ(windows->current_window, 7) << "the many-units window";
  // The size is asserted first because the lines below index the list, which follows the order of
  // creation.
  ASSERT_EQ(windows->unit_0.size(), 2u);
  EXPECT_EQ(windows->unit_0[0].get(), a);
  EXPECT_EQ(windows->unit_0[1].get(), b);
  EXPECT_FALSE(move->move);
  EXPECT_TRUE(windows->unit_1.empty()) << "no unit-information window";
}

TEST_F(GlobalInputTest, TheMarkerRingsAUnitTheArmyTravelsTo) {
  sc_global_unit* town = MakeUnit("town", {20, 0, 20}, 5);
  // The order names a transform to travel to instead of a point. The marker is placed during a
  // frame, so one has to run before it is read.
  move->Go({}, town->transform());
  Frames(1, kDt);
  EXPECT_NEAR(Vector3::Distance(player->target->position(), {20, 1, 20}), 0, 1e-4f) << "raised by a fifth of 5";
  // 7.5 is one and a half times the town's scale of 5, whereas a tapped point on open ground gets
  // a fixed 2.
  EXPECT_FLOAT_EQ(player->target->localScale().y, 7.5f);
  // Only the town moves and no new order is given, so the marker has to follow the transform from
  // frame to frame.
  town->transform()->SetPosition({25, 0, 20});
  Frames(1, kDt);
  EXPECT_NEAR(player->target->position().x, 25, 1e-4f) << "it moves with the unit";
}

TEST_F(GlobalInputTest, TapsOnMountainsAndHighGroundAreNoDestination) {
  eng::Object* peak = Make("peak");
  peak->layer = kGround;
  // The tag alone refuses this one: its top is only 4 m up. The cliff has no tag and is refused
  // for its height of 18 m.
  peak->tag = "map_collider";
  peak->transform().SetPosition({0, 2, 30});
  peak->AddComponent<eng::BoxCollider>()->size = Vector3(10, 4, 10);
  eng::Object* cliff = Make("cliff");
  cliff->layer = kGround;
  cliff->transform().SetPosition({40, 9, 30});
  cliff->AddComponent<eng::BoxCollider>()->size = Vector3(10, 18, 10);
  Tap({0, 4, 30});
  EXPECT_FALSE(move->move) << "a mountain";
  Tap({40, 18, 30});
  EXPECT_FALSE(move->move) << "18 m up";
  // Comes last because nothing resets `move->move`: once a tap is accepted the flag stays true and
  // could no longer show a refusal.
  Tap({20, 0, 30});
  EXPECT_TRUE(move->move) << "the plain between them";
}

TEST_F(GlobalInputTest, ADraggingFingerBlocksTapsUntilLifted) {
  const Vector2 at = Screen({20, 0, 10});
  Feed::TouchBegin(0, at);
  Frames(1, kDt);
  // Moving 30 pixels while down turns the touch into a camera rotation, and it remains one until
  // the finger lifts.
  Feed::TouchMove(0, at + Vector2(0, 30));
  Frames(1, kDt);
  EXPECT_EQ(camera->condition, EnumCameraCondition::Rotate);
  Frames(3, kDt);  // held still: still a drag
  EXPECT_EQ(camera->condition, EnumCameraCondition::Rotate);
  Feed::TouchEnd(0, at + Vector2(0, 30));
  Frames(1, kDt);
  EXPECT_FALSE(move->move) << "the lift of a drag is no tap";
  // The tap check reads the frame of the lift itself; the return to None is checked one frame
  // later.
  Frames(1, kDt);
  EXPECT_EQ(camera->condition, EnumCameraCondition::None);
  // The same ground point is accepted now, so the earlier refusal came from the drag and not from
  // the place.
  Tap({20, 0, 10});
  EXPECT_TRUE(move->move) << "the next tap counts";
}

TEST_F(GlobalInputTest, APinchZoomsAtFiftyMetresASecondWithinTheLimits) {
  Vector2 f0(900, 540), f1(1000, 540);
  Feed::TouchBegin(0, f0);
  Feed::TouchBegin(1, f1);
  Frames(1, kDt);
  // The first frame with two fingers only sets their starting gap, so the distance is unchanged.
  EXPECT_FLOAT_EQ(camera->distance, 20);
  // Apart by 10 pixels a frame: 50 m/s closer, never below 5 m.
  for (float want : {15.0f, 10.0f, 5.0f, 5.0f}) {
    // Each frame is worth 50 × 0.1 = 5 m, so 20 goes to 15, 10 and 5, and the fourth frame is held
    // at 5.
    f0.x -= 5, f1.x += 5;
    Feed::TouchMove(0, f0);
    Feed::TouchMove(1, f1);
    Frames(1, kDt);
    EXPECT_EQ(camera->condition, EnumCameraCondition::Zooming);
    EXPECT_NEAR(camera->distance, want, 1e-3f);
  }
  // Together again: away, never beyond 100 m.
  camera->distance = 97;
  f0.x += 5, f1.x -= 5;
  Feed::TouchMove(0, f0);
  Feed::TouchMove(1, f1);
  Frames(1, kDt);
  // 97 + 5 would be 102; the pinch clamps its result to 100.
  EXPECT_FLOAT_EQ(camera->distance, 100);
  Feed::TouchEnd(0, f0);
  Feed::TouchEnd(1, f1);
  Frames(2, kDt);
  EXPECT_FALSE(move->move) << "a pinch is no tap";
}

TEST_F(GlobalInputTest, TheWheelMayPassAZoomLimitByOneFrame) {
  // About 0.833 m for one frame at 60 frames a second. The wheel tests the limit before it moves
  // and does not clamp afterwards: 5.5 is still above 5, so it drops to 4.667, and the second turn
  // is ignored.
  const float step = 50.0f / 60;
  camera->distance = 5.5f;
  for (int i = 0; i < 2; ++i) {
    Feed::Scroll({0, 1});
    Frames(1, 1.0 / 60);
  }
  EXPECT_NEAR(camera->distance, 5.5f - step, 1e-4f) << "one step below 5, then no more";
  camera->distance = 99.5f;
  for (int i = 0; i < 2; ++i) {
    Feed::Scroll({0, -1});
    Frames(1, 1.0 / 60);
  }
  // The far end works the same way: 99.5 is below 100 and goes to 100.333, where the second turn
  // no longer counts.
  EXPECT_NEAR(camera->distance, 99.5f + step, 1e-4f);
}

TEST_F(GlobalInputTest, APitchDragPassesNinetyOnceAndKeysTiltWithinTheLimits) {
  // 89 is still under the limit, so one step of 5 degrees is applied and gives 94. From there the
  // test before the change refuses the other three frames.
  camera->SetAngle(89);
  const Vector2 at(960, 700);
  Feed::TouchBegin(0, at);
  Frames(1, kDt);
  // Down by 10 pixels a frame raises the pitch 50 degrees a second.
  for (int i = 1; i <= 4; ++i) {
    Feed::TouchMove(0, at - Vector2(0, 10.0f * i));
    Frames(1, kDt);
    EXPECT_NEAR(camera->GetAngle(), 94, 1e-3f) << "tested before the change, applied once; frame " << i;
  }
  Feed::TouchEnd(0, at - Vector2(0, 40));
  Frames(2, kDt);

  // A desktop's right-button drag tilts as a finger does, and its release is no tap.
  camera->SetAngle(40);
  // The pointer is put in place a frame before the button goes down, so the 10 pixels to 590 are
  // the only movement of the drag: 40 + 5 = 45.
  Feed::MouseMove({960, 600});
  Frames(1, kDt);
  Feed::MouseDown(1, {960, 600});
  Frames(1, kDt);
  Feed::MouseMove({960, 590});
  Frames(1, kDt);
  EXPECT_NEAR(camera->GetAngle(), 45, 1e-3f);
  EXPECT_EQ(camera->condition, EnumCameraCondition::Rotate);
  Feed::MouseUp(1, {960, 590});
  Frames(1, kDt);
  EXPECT_EQ(camera->condition, EnumCameraCondition::None);
  EXPECT_FALSE(move->move);

  camera->SetAngle(30);
  Feed::KeyDown(eng::KeyCode::S);
  // Ten frames could lower the pitch by 50 degrees, but it goes 30, 25, 20, 15, 10 and stays
  // there.
  Frames(10, kDt);
  Feed::KeyUp(eng::KeyCode::S);
  Frames(1, kDt);
  EXPECT_NEAR(camera->GetAngle(), 10, 1e-3f) << "S lowers to 10";
  // GetAngle gives the number; this checks that it also reached the pivot as a rotation about x.
  EXPECT_NEAR(eng::Quaternion::Angle(camera->transform()->localRotation(), eng::Quaternion::Euler(10, 0, 0)), 0,
              0.01f);
}

TEST_F(GlobalInputTest, HintsTeachZoomThenRotateAndStayDone) {
  EXPECT_EQ(ShownHelp(), -1) << "the hints load a second after the start";
  // With the frame from SetUp this makes 1.1 s, just past the one-second wait.
  Frames(10, kDt);
  EXPECT_EQ(input->current_help, EnumInputHelp::Zoom);
  EXPECT_EQ(ShownHelp(), 1);
  camera->distance += 15;
  Frames(1, kDt);
  EXPECT_EQ(ShownHelp(), 1) << "20 m or less is not yet zooming";
  // The change adds up from where the hint began: 15 + 6 = 21 m is past the 20 m needed, though
  // neither step is by itself.
  camera->distance += 6;
  Frames(1, kDt);
  EXPECT_EQ(eng::Settings::GetInt("InputHelp"), 1);
  EXPECT_EQ(ShownHelp(), 2);
  camera->SetAngle(camera->GetAngle() + 21);
  Frames(1, kDt);
  EXPECT_EQ(eng::Settings::GetInt("InputHelp"), 2);
  EXPECT_EQ(input->current_help, EnumInputHelp::None);
  EXPECT_EQ(ShownHelp(), 0) << "only the element of stage none";

  // A later start: the rotate hint for a player who only zoomed, nothing once both are done.
  for (int stage : {1, 2}) {
    eng::Settings::SetInt("InputHelp", stage);
    // Clears the stage left by the previous pass, so what LoadHelp chooses comes from the saved
    // setting.
    input->ActivateHelp(EnumInputHelp::None);
    input->LoadHelp();
    EXPECT_EQ(input->current_help, stage == 1 ? EnumInputHelp::Rotate : EnumInputHelp::None);
  }
}

TEST_F(GlobalInputTest, TravelGivesExperienceEveryTenSecondsByHowTheArmyTravels) {
  game->player = std::make_shared<ClassGlobalUnit>();
  game->player->skills = std::make_shared<ClassSkills>();
  // The enum value serves as the index, so the list must reach Shipping. Resizing adds null
  // pointers, which the next line fills before anything reads them.
  game->player->skills->skill.resize(30);  // as the content's, seafaring among them
  for (auto& s : game->player->skills->skill) s = std::make_shared<ClassSkill>();
  // Both names share one object, so experience given through the player component shows up in
  // `game->player`.
  player->player_unit = game->player;
  const struct {
    const char* name;
    EnumGlobalMove icon;
    // A value above 0 in armour slot 6 makes ground travel count as riding. At sea and in camp the
    // value is also 3, which shows that the icon decides before the horse does.
    int horse;
    EnumSkill skill;  // None: no experience
  } cases[] = {{"at sea", EnumGlobalMove::Water, 3, EnumSkill::Shipping},
               {"riding", EnumGlobalMove::Ground, 3, EnumSkill::Riding},
               {"on foot", EnumGlobalMove::Ground, 0, EnumSkill::Athletics},
               {"in camp", EnumGlobalMove::Camp, 3, EnumSkill::None}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& s : game->player->skills->skill) s->experience = 0;
    auto horse = std::make_shared<ClassInt>();
    horse->value = {c.horse};
    game->player->armor[6] = horse;
    move->move = true;
    move->icon_index = c.icon;
    // Each case counts its own ten seconds, so what the last one left on the timer must not carry
    // over.
    player->timer_move_skill = 0;
    const auto earned = [&] {
      int sum = 0;
      for (const auto& s : game->player->skills->skill) sum += s->experience;
      return sum;
    };
    // 95 frames are 9.5 s and ten more make 10.5 s, so exactly one award falls due.
    Frames(95, kDt);
    EXPECT_EQ(earned(), 0) << "not before 10 s";
    Frames(10, kDt);
    if (c.skill == EnumSkill::None) {
      EXPECT_EQ(earned(), 0);
      // None stands for no skill and must not reach the indexing below.
      continue;
    }
    const int got = game->player->skills->skill[static_cast<size_t>(c.skill)]->experience;
    // The award is random within 5 to 14, so the test checks the range and not a fixed number.
    EXPECT_GE(got, 5);
    EXPECT_LT(got, 15);
    EXPECT_EQ(earned(), got) << "one skill only";
  }
  // Standing still earns nothing.
  for (auto& s : game->player->skills->skill) s->experience = 0;
  move->move = false;
  // 12 s is longer than one award interval, so an army that earned while standing would show it
  // here.
  Frames(120, kDt);
  int sum = 0;
  for (const auto& s : game->player->skills->skill) sum += s->experience;
  EXPECT_EQ(sum, 0);
}

}  // namespace
