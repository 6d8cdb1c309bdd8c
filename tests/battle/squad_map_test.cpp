// The tactical squad map on a headless screen: opening and closing, the enemy arrow, zoom,
// panning by mouse and by touch, destination placement by press, drag and release, the slot
// selection with its badge and lists, placement mode, and the slot row's drawing. Squads are
// made by hand; the heavy battle components sit under an inactive holder so that only their
// data is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assets/battle_hud.h"
#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/ai/sc_squad_controll.h"
#include "battle/characters/ai/sc_squad_list.h"
#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_player.h"
#include "battle/siege/sc_siege.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "interface/lists/gui_list_squad_type.h"
#include "interface/widgets/gui_button2.h"
#include "support/field_battle.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector2;
using eng::Vector3;

// The screen is 720 pixels high, so half of it is 360 pixels. With an orthographic size of 60 that
// makes 6 pixels to one world unit on both axes, and the expected distances in these tests follow
// from it.
constexpr int kW = 1280, kH = 720;
constexpr float kSize = 60;  // the map camera's orthographic size
constexpr float kHeight = 100;

// Builds a map by hand, with no scene file, and links it to stub parts. The map itself sits
// outside the holder and is active from the start, so a plain Frame() runs its update without a
// call to Activate. Tests set flags on the parts, run a frame and read back what the map did.
class SquadMapTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    SetScreen(kW, kH);
    // The holder has to exist and be inactive before the first Part call, because Part parents
    // what it makes under it.
    holder = Make("Holder");
    holder->SetActive(false);
    game = Part<sc_game>("Game");
    // Two sides are needed because Soldier indexes game->team by side, and the tests use sides 0
    // and 1.
    for (int i = 0; i < 2; ++i) {
      game->team.push_back(std::make_shared<ClassTeam>());
      game->team.back()->color = std::make_shared<ClassTeamColor>();
    }
    rig = Part<sc_camera2>("Camera");
    game->script_input = Part<sc_input>("Input");
    factory = Part<sc_squad_new>("SquadNew");
    factory->script_game = game;
    squad_button = Part<gui_convas_button>("ui_but_squad");

    // The box is 1 high and centred at -0.5, so its top face lies at y = 0. GroundAt returns
    // points at that height, and rays from the map camera need this collider to hit.
    ground = Make("Ground");
    ground->AddComponent<eng::BoxCollider>()->size = Vector3(1000, 1, 1000);
    ground->transform().SetPosition({0, -0.5f, 0});

    eng::Object* o = Make("SquadMap");
    map_object = o;
    // The camera hangs 100 above the ground, pitched 90 degrees to look straight down. The top of
    // the screen is then world +z and the right is +x, which is why a drag up the screen is
    // heading 0 and a drag to the right is heading 90. The far plane at 400 leaves the ground well
    // within view.
    eng::Object* cam = Make("map_camera", &o->transform());
    cam->transform().SetPosition({0, kHeight, 0});
    cam->transform().SetRotation(eng::Quaternion::Euler(90, 0, 0));
    camera = cam->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kSize;
    camera->farClipPlane = 400;
    map = o->AddComponent<sc_squad_controll>();
    map->orthographic = true;
    map->main_camera = camera;
    map->script_game = game;
    map->script_camera = rig;
    map->script_squad = factory;
    map->but_squad = squad_button;
    map->fog = &Make("Fog")->transform();
    map->weather = &Make("Weather")->transform();
    map->joystick = &Make("pad")->transform();
    map->target_arrow = &Make("target_arrow", &o->transform())->transform();
    // The arrow starts hidden, so a test that finds it active knows that a drag switched it on.
    map->target_arrow->gameObject()->SetActive(false);
    map->enemy_arrow = &Make("enemy_arrow", &cam->transform())->transform();
    // Order matters here: entry 0 is the badge of a slot with a squad and entry 1 the badge of a
    // slot without one. The slot tests compare image_active.path with these two strings.
    map->texture = {{"badge/with"}, {"badge/without"}};
    // These controls sit under the inactive holder, so tests write their pressed, down_pressed and
    // select flags directly instead of tapping them.
    map->but_back = Part<gui_button2>("back");
    map->button_zoom_plus = Part<gui_button2>("zoom_plus");
    map->button_zoom_minus = Part<gui_button2>("zoom_minus");
    map->but_target_close = Part<gui_button2>("target_close");
    map->list_squad_type = Part<gui_list_squad_type>("formations");
    map->list_squad_command = Part<gui_list_squad_type>("commands");
    map->list_catapult_command = Part<gui_list_squad_type>("targets");
    list = Part<sc_squad_list>("slots");
    map->list_squad = list;
    for (int i = 0; i < 3; ++i) {
      list->objects.push_back(std::make_shared<ClassSLObject>());
      list->objects.back()->index = i;
    }
    // The whole screen pans and places, the right quarter is the placement pad.
    map->limits_x = {0, 0};
    map->limits_y = {1, 0};
    // The left edge is 0.75 * 1280 = 960 and the right margin is 0, so the pad covers x from 960
    // to 1280. Presses at x = 1100 in the tests fall inside it, those at 300 or 500 outside.
    map->limits_target_x = {0.75f, 0};
    map->limits_target_y = {1, 0};
    // One frame runs with all the links in place, so the map's first update is over before a test
    // sets its own state.
    Frame();
  }

  template <class T>
  T* Part(const std::string& name) {
    return Make(name, &holder->transform())->AddComponent<T>();
  }

  // Makes a man and a separate bot object and joins them through script_bot, then adds the man to
  // his side's list. That list is what the map averages when it opens; can_command is what decides
  // whether the man stays in a squad when its slot is selected.
  sc_man* Soldier(int team, const Vector3& at, bool can_command = true) {
    auto* m = Part<sc_man>("man");
    m->transform()->SetPosition(at);
    auto* bot = Part<sc_bot>("bot");
    bot->can_command = can_command;
    m->script_bot = bot;
    game->team[static_cast<size_t>(team)]->man.push_back(m);
    return m;
  }

  sc_siege* Engine() {
    auto* s = Part<sc_siege>("engine");
    game->siege.push_back(s);
    return s;
  }

  // A squad of `men` soldiers and `engines` engines in slot `slot`.
  sc_squad_soldiers* SquadIn(int slot, int men, int engines) {
    // man and point run in parallel: entry i of one belongs to entry i of the other, so both grow
    // together. The soldiers are also added to side 0, at x = 0, 1, 2 and so on. A squad already
    // in the slot is replaced, which lets a test call this once per loop pass.
    auto* squad = Part<sc_squad_soldiers>("squad");
    squad->target_point = &Make("marker")->transform();
    for (int i = 0; i < men; ++i) {
      squad->man.push_back(Soldier(0, {static_cast<float>(i), 0, 0}));
      squad->point.push_back(&Make("point")->transform());
    }
    for (int i = 0; i < engines; ++i) squad->siege.push_back(Engine());
    list->objects[static_cast<size_t>(slot)]->squad = squad;
    return squad;
  }

  // Stands in for a press on the slot row: the number is set first, then the select flag that the
  // map consumes in the next frame.
  void PickSlot(int slot) {
    list->select_num = slot;
    list->select = true;
    Frame();
  }

  // Where the map camera's ray through a screen point (y up) meets the ground.
  Vector3 GroundAt(Vector2 p) const {
    // Both axes divide by half the height, because the orthographic size measures half the view's
    // height and pixels are square. With the camera above the origin, (300, 400) gives x = (300 -
    // 640) / 360 * 60 = -56.67 and z = 40 / 360 * 60 = 6.67. It holds while the camera's size is
    // still kSize, so not after zooming.
    return {(p.x - kW / 2.0f) / (kH / 2.0f) * kSize + camX(), 0, (p.y - kH / 2.0f) / (kH / 2.0f) * kSize + camZ()};
  }
  float camX() const { return camera->transform()->position().x; }
  float camZ() const { return camera->transform()->position().z; }

  // Mouse frames: the cursor put somewhere first so the move of the press frame is zero.
  void MouseTo(Vector2 p) {
    eng::InputFeed::MouseMove(p);
    Frame();
  }
  void MouseDown(Vector2 p) {
    eng::InputFeed::MouseDown(0, p);
    Frame();
  }
  void MouseDrag(Vector2 p) {
    eng::InputFeed::MouseMove(p);
    Frame();
  }
  void MouseUp(Vector2 p) {
    eng::InputFeed::MouseUp(0, p);
    Frame();
  }

  eng::Object* holder = nullptr;
  eng::Object* ground = nullptr;
  eng::Object* map_object = nullptr;
  sc_game* game = nullptr;
  sc_camera2* rig = nullptr;
  sc_squad_new* factory = nullptr;
  gui_convas_button* squad_button = nullptr;
  eng::Camera* camera = nullptr;
  sc_squad_controll* map = nullptr;
  sc_squad_list* list = nullptr;
};

TEST_F(SquadMapTest, OpeningHidesTheBattleViewAndCentresOnSideZero) {
  for (bool fog_quality : {true, false}) {
    SCOPED_TRACE(fog_quality ? "quality with fog" : "quality without fog");
    sc_info_simple::current_quality->fog = fog_quality;
    map->fog->gameObject()->SetActive(true);
    // The soldiers are made in the first pass and reused in the second. Their average is x = (10 +
    // 30) / 2 = 20 and z = (20 - 40) / 2 = -10; had the man at 200, 200 been counted, both would
    // be far off.
    if (game->team[0]->man.empty()) {
      Soldier(0, {10, 3, 20});
      Soldier(0, {30, 5, -40});
      Soldier(1, {200, 0, 200});  // the other side is not averaged in
    }
    // The strip and placement mode are switched on beforehand, so finding them off afterwards
    // shows that opening the map cleared them.
    map->list_squad_type->SetEnabled(true);
    map->TargetPos(true);
    map->Activate(true);
    EXPECT_TRUE(map_object->activeSelf());
    EXPECT_FALSE(rig->gameObject()->activeSelf());
    EXPECT_FALSE(map->weather->gameObject()->activeSelf());
    EXPECT_FALSE(game->script_input->gameObject()->activeSelf());
    EXPECT_EQ(map->fog->gameObject()->activeSelf(), !fog_quality) << "fog is left alone when the quality has none";
    EXPECT_FALSE(squad_button->enabled());
    EXPECT_FALSE(map->list_squad_type->enabled());
    EXPECT_FALSE(map->target_pos);
    EXPECT_FALSE(map->joystick->gameObject()->activeSelf());
    const Vector3 at = camera->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 20);
    EXPECT_FLOAT_EQ(at.z, -10);
    EXPECT_FLOAT_EQ(at.y, kHeight) << "the height is kept";

    map->Activate(false);
    EXPECT_FALSE(map_object->activeSelf());
    EXPECT_TRUE(rig->gameObject()->activeSelf());
    EXPECT_TRUE(map->weather->gameObject()->activeSelf());
    EXPECT_TRUE(game->script_input->gameObject()->activeSelf());
    EXPECT_TRUE(map->fog->gameObject()->activeSelf());
    EXPECT_TRUE(squad_button->enabled());
  }
}

// Side 0 has no men to average, and a division by their count would give NaN for the position. The
// lone soldier on side 1 checks that the other side does not fill in, and the camera's odd
// starting point of 7, -3 shows that it was left alone.
TEST_F(SquadMapTest, OpeningWithNoSoldiersOnSideZeroKeepsTheCamera) {
  Soldier(1, {50, 0, 50});
  camera->transform()->SetPosition({7, kHeight, -3});
  map->Activate(true);
  const Vector3 at = camera->transform()->position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.z));
  EXPECT_FLOAT_EQ(at.x, 7);
  EXPECT_FLOAT_EQ(at.z, -3);
}

TEST_F(SquadMapTest, TheBackButtonCloses) {
  map->but_back->down_pressed = true;
  Frame();
  EXPECT_FALSE(map_object->activeSelf());
  EXPECT_FALSE(map->but_back->down_pressed) << "the press is taken";
}

TEST_F(SquadMapTest, TheEnemyArrowTurnsTowardsTheEnemyPoint) {
  auto* fight = Part<sc_fight>("Fight");
  game->scrip_fight = fight;
  fight->enemy_point = &Make("enemy_point")->transform();
  // The target is set relative to the arrow's own position, so the heading is 90 wherever the
  // camera stands. The -50 in height checks that only the horizontal direction counts.
  const Vector3 arrow = map->enemy_arrow->position();
  fight->enemy_point->SetPosition(arrow + Vector3{100, -50, 0});  // heading 90
  Frame();
  const Vector3 e = map->enemy_arrow->localRotation().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.y, 0, 1e-3);
  // The arrow is a child of the camera that looks straight down, so turning it on screen is a turn
  // about its local z. Heading 90 becomes -90, which Euler angles report as 270.
  EXPECT_NEAR(e.z, 270, 1e-3) << "turned by minus the heading about the view axis";
}

TEST_F(SquadMapTest, ZoomButtonsChangeSizeOrHeightWithinBounds) {
  // One frame's change in zoom. The bounds of 50 and 500 are tested before the step is taken: at
  // 50 plus does nothing, while from 50.5 a full step is expected with no clamping in the expected
  // value.
  const float step = sc_squad_controll::kZoomSpeed * static_cast<float>(kDt);
  struct Case {
    const char* name;
    bool orthographic, plus, minus;
    float start, expected;
  };
  const Case cases[] = {
      {"plus shrinks", true, true, false, 100, 100 - step},
      {"plus stops at the lower bound", true, true, false, 50, 50},
      {"minus grows", true, false, true, 100, 100 + step},
      {"minus stops at the upper bound", true, false, true, 500, 500},
      {"both above the lower bound shrink", true, true, true, 50.5f, 50.5f - step},
      {"both at the lower bound grow", true, true, true, 50, 50 + step},
      {"perspective plus lowers", false, true, false, 100, 100 - step},
      {"perspective minus raises", false, false, true, 100, 100 + step},
      {"perspective both at the bound rise", false, true, true, 50, 50 + step},
  };
  // An orthographic map zooms by the camera's size and a perspective one by its height, so each
  // case starts the quantity under test at c.start and puts the other back to its normal value.
  // Both button flags are written in each case, so none carries over from the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->orthographic = c.orthographic;
    camera->orthographicSize = c.orthographic ? c.start : kSize;
    camera->transform()->SetLocalPosition({0, c.orthographic ? kHeight : c.start, 0});
    map->button_zoom_plus->pressed = c.plus;
    map->button_zoom_minus->pressed = c.minus;
    Frame();
    const float got = c.orthographic ? camera->orthographicSize : camera->transform()->localPosition().y;
    EXPECT_NEAR(got, c.expected, 1e-4);
  }
}

// With both buttons held, plus wins above the lower bound and minus takes over once the size is at
// or below it. The size falls from 52 to about 50 and then swings by one step around it, without
// running away in either direction.
TEST_F(SquadMapTest, BothZoomButtonsHoverAtTheLowerBound) {
  camera->orthographicSize = 52;
  map->button_zoom_plus->pressed = map->button_zoom_minus->pressed = true;
  for (int i = 0; i < 50; ++i) {
    Frame();
    // Both flags are set again after the frame, so the buttons count as held whatever the frame
    // did to them.
    map->button_zoom_plus->pressed = map->button_zoom_minus->pressed = true;
    EXPECT_GT(camera->orthographicSize, 49);
    EXPECT_LT(camera->orthographicSize, 52);
  }
}

TEST_F(SquadMapTest, PanAreaUsesTheWidthForItsTopMargin) {
  // A screen twice as wide as high tells the two measures apart: a margin of 0.1 is 100 pixels of
  // the width, putting the lower edge at 400, but would be 50 pixels of the height, putting it at
  // 450.
  eng::Screen::SetSize(1000, 500);
  const eng::Rect area = sc_squad_controll::PanArea({0.1f, 0.2f}, {0.9f, 0.1f});
  EXPECT_FLOAT_EQ(area.x, 100);
  EXPECT_FLOAT_EQ(area.x + area.width, 800);
  EXPECT_FLOAT_EQ(area.y, 50);                 // 500 - 0.9 * 500
  EXPECT_FLOAT_EQ(area.y + area.height, 400);  // 500 - 0.1 * 1000
  struct Case {
    Vector2 at;
    bool inside;
  };
  // The edges belong to the area: the corners 100, 50 and 800, 400 are inside, and one pixel
  // beyond any side is outside.
  for (const Case& c : {Case{{100, 50}, true}, Case{{800, 400}, true}, Case{{450, 200}, true}, Case{{99, 200}, false},
                        Case{{801, 200}, false}, Case{{450, 49}, false}, Case{{450, 401}, false}})
    EXPECT_EQ(sc_squad_controll::Inside(area, c.at), c.inside) << c.at.x << ", " << c.at.y;
}

TEST_F(SquadMapTest, MouseDragInsideThePanAreaMovesTheCamera) {
  MouseTo({400, 300});
  MouseDown({400, 300});
  const float x = camX(), z = camZ();
  MouseDrag({420, 310});  // the mouse axes read 2 and 1
  // The pan scales with the zoom: 60 / 20 = 3, times the frame time, times 120 for the mouse. The
  // camera moves against the drag, so right and up lower x and z and the ground appears to follow
  // the cursor.
  const float k = kSize / 20 * static_cast<float>(kDt) * 120;
  EXPECT_NEAR(camX(), x - 2 * k, 1e-3);
  EXPECT_NEAR(camZ(), z - 1 * k, 1e-3);
  MouseUp({420, 310});

  // Outside the area the same drag does nothing.
  map->limits_x = map->current_limits_x = {0.5f, 0};
  // A left limit of 0.5 puts the edge at 640, so the press at x = 400 is now outside.
  // current_limits_x is set along with limits_x because the current limits take on the other
  // values when the mode is switched, not in each frame.
  MouseTo({400, 300});
  MouseDown({400, 300});
  const float x2 = camX();
  MouseDrag({420, 310});
  EXPECT_FLOAT_EQ(camX(), x2);
  MouseUp({420, 310});
}

TEST_F(SquadMapTest, TouchPanUsesTheLastFramesMovementOverFive) {
  rig->mobile = true;
  Frame({Begin({300, 300})});
  const float x = camX(), z = camZ();
  Frame({Move({350, 300})});  // down is -y in drawing space: 50 to the right
  EXPECT_FLOAT_EQ(camX(), x) << "the move is stored this frame and panned with in the next";
  Frame();
  // The 50 pixels moved are divided by 5, which gives the 10 below, and touch uses a factor of 15
  // where the mouse uses 120. The finger rests in the frame just run, yet the camera moves, since
  // it pans with the movement stored before.
  const float k = kSize / 20 * static_cast<float>(kDt) * 15;
  EXPECT_NEAR(camX(), x - 10 * k, 1e-3);
  EXPECT_NEAR(camZ(), z, 1e-3);
  Frame({End({350, 300})});
}

TEST_F(SquadMapTest, ThePanIsClampedAndPausedWhileZooming) {
  map->size_max_x = {-5, 5};
  map->size_max_y = {-5, 5};
  camera->transform()->SetPosition({40, kHeight, -40});
  // No button or finger is down here: the bounds pull the camera in on a plain frame, from 40 to 5
  // and from -40 to -5.
  Frame();
  EXPECT_FLOAT_EQ(camX(), 5);
  EXPECT_FLOAT_EQ(camZ(), -5);

  // The bounds are widened first, or the clamp could hold the camera still and hide what the zoom
  // button does.
  map->size_max_x = map->size_max_y = {-500, 500};
  MouseTo({400, 300});
  MouseDown({400, 300});
  const float x = camX();
  map->button_zoom_plus->pressed = true;
  MouseDrag({500, 300});
  EXPECT_FLOAT_EQ(camX(), x) << "no pan while a zoom button is held";
  MouseUp({500, 300});
}

TEST_F(SquadMapTest, PressDragAndReleasePlaceTheDestination) {
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile ? "touch" : "mouse");
    rig->mobile = mobile;
    sc_squad_soldiers* squad = SquadIn(1, 2, 0);
    list->select_num = 1;
    map->TargetPos(true);
    const Vector2 press{300, 400}, drag{300, 500}, release{400, 400};
    // Worked out before the press, while the camera is known to be at rest. The press lies outside
    // the pad, so placing does not pan and the point stays valid for the whole gesture.
    const Vector3 start = GroundAt(press);
    // Touches are given in drawing space, where y grows downwards, while press, drag and release
    // have y growing upwards; hence kH - y. The same touches drive both passes, the mouse mode and
    // the mobile one.
    Frame({Begin({press.x, kH - press.y})});
    EXPECT_NEAR(map->start_mouse_pos.x, start.x, 1e-2);
    EXPECT_NEAR(map->start_mouse_pos.z, start.z, 1e-2);
    EXPECT_NEAR(map->target_arrow->position().x, start.x, 1e-2);
    // The press already moves the arrow to the starting point but leaves it hidden; it takes a
    // drag to give it a direction to show.
    EXPECT_FALSE(map->target_arrow->gameObject()->activeSelf());

    Frame({Move({drag.x, kH - drag.y})});  // straight up the screen: heading 0
    EXPECT_TRUE(map->target_arrow->gameObject()->activeSelf());
    EXPECT_NEAR(std::fmod(map->target_arrow->rotation().eulerAngles().y + 360, 360.0f), 0, 1e-2);
    Frame({Move({release.x, kH - release.y})});  // to the right of the start: heading 90
    EXPECT_NEAR(map->target_arrow->rotation().eulerAngles().y, 90, 1e-2);

    Frame({End({release.x, kH - release.y})});
    EXPECT_FALSE(map->target_arrow->gameObject()->activeSelf()) << "hidden once placed";
    EXPECT_TRUE(map->target_pos) << "placement stays on for another placement";
    EXPECT_NEAR(map->start_mouse_pos.x, start.x, 1e-2) << "the squad's marker goes where the press was";
    (void)squad;
  }
}

TEST_F(SquadMapTest, ACancelledTouchPlacesNothing) {
  SquadIn(0, 1, 0);
  list->select_num = 0;
  map->TargetPos(true);
  Frame({Begin({300, 300})});
  Frame({Move({300, 200})});
  ASSERT_TRUE(map->target_arrow->gameObject()->activeSelf());
  // A cancel ends the gesture like a release but must not place the squad. The press that follows
  // checks that the cancelled one left nothing behind that would block or join on to it.
  Frame({Cancel()});
  EXPECT_FALSE(map->target_arrow->gameObject()->activeSelf());
  Frame();
  Frame({Begin({500, 300})});
  Frame({End({500, 300})});  // a later press still places
  EXPECT_NEAR(map->start_mouse_pos.x, GroundAt({500, kH - 300.0f}).x, 1e-2);
}

TEST_F(SquadMapTest, PlacementNeedsModeASquadAndAPressOutsideThePad) {
  SquadIn(0, 1, 0);
  list->select_num = 0;
  // A marker value that no placement can produce, because the ground lies at y = 0. If it is still
  // there after the gesture, nothing was written.
  const Vector3 unset{-1, -1, -1};
  struct Case {
    const char* name;
    bool mode;
    int slot;
    Vector2 at;  // drawing space
  };
  const Case cases[] = {
      {"placement mode off", false, 0, {300, 300}},
      {"the selected slot has no squad", true, 1, {300, 300}},
      {"inside the placement pad", true, 0, {1100, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->TargetPos(c.mode);
    list->select_num = c.slot;
    map->start_mouse_pos = unset;
    Frame({Begin(c.at)});
    // The finger moves 80 pixels up the screen, far enough that the arrow would show if the press
    // had been accepted.
    Frame({Move(c.at + Vector2{0, -80})});
    Frame({End(c.at + Vector2{0, -80})});
    EXPECT_EQ(map->start_mouse_pos, unset);
    EXPECT_FALSE(map->target_arrow->gameObject()->activeSelf());
  }
}

TEST_F(SquadMapTest, APressInsideThePadPansInsteadOfPlacing) {
  SquadIn(0, 1, 0);
  list->select_num = 0;
  map->TargetPos(true);
  // x = 1100 is beyond the pad's left edge at 960. In placement mode the screen is divided: a drag
  // that starts in the pad pans, and one that starts elsewhere sets a destination.
  MouseTo({1100, 300});
  MouseDown({1100, 300});
  const float x = camX();
  MouseDrag({1150, 300});
  EXPECT_LT(camX(), x) << "the pad's area pans in placement mode";
  MouseUp({1150, 300});
  EXPECT_FALSE(map->target_arrow->gameObject()->activeSelf());
  EXPECT_EQ(map->start_mouse_pos, Vector3{});

  // Outside the pad the same drag places and does not pan.
  MouseTo({300, 300});
  MouseDown({300, 300});
  const float x2 = camX();
  MouseDrag({350, 300});
  EXPECT_FLOAT_EQ(camX(), x2);
  EXPECT_TRUE(map->target_arrow->gameObject()->activeSelf());
  MouseUp({350, 300});
}

TEST_F(SquadMapTest, AnEmptyCategoryShowsTheEmptyBadgeAndDisablesTheLists) {
  // Nobody on side 0 qualifies: the factory makes no squad.
  map->list_squad_type->SetEnabled(true);
  // Everything is switched on first, so the disabled state below can only come from picking the
  // slot.
  map->list_squad_command->SetEnabled(true);
  map->list_catapult_command->SetEnabled(true);
  map->TargetPos(true);
  PickSlot(2);
  EXPECT_FALSE(list->select) << "the press is taken";
  EXPECT_FALSE(list->objects[2]->squad);
  EXPECT_EQ(list->objects[2]->image_active.path, "badge/without");
  EXPECT_FALSE(map->list_squad_type->enabled());
  EXPECT_FALSE(map->list_squad_command->enabled());
  EXPECT_FALSE(map->list_catapult_command->enabled());
  EXPECT_FALSE(map->target_pos);
}

TEST_F(SquadMapTest, ASlotWithASquadShowsItsFormationCommandAndEngineList) {
  struct Case {
    const char* name;
    int men, engines;
    bool engine_list;
  };
  const Case cases[] = {
      {"engines only", 0, 2, true},
      {"mixed", 2, 1, false},
      {"soldiers only", 3, 0, false},
  };
  // The target strip for engines needs a squad with engines and no soldiers; one soldier among
  // them is enough to keep it off, as the mixed case shows. The formation strip is expected at 3
  // for a line and the command strip at the squad's own 2, so both show the squad's present state
  // and not an earlier choice.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_squad_soldiers* squad = SquadIn(0, c.men, c.engines);
    squad->squad_type = EnumSquadType::line;
    squad->squad_command = 2;
    map->TargetPos(true);
    PickSlot(0);
    EXPECT_EQ(list->objects[0]->squad.get(), squad) << "a slot keeps its squad";
    EXPECT_EQ(list->objects[0]->image_active.path, "badge/with");
    EXPECT_TRUE(map->list_squad_type->enabled());
    EXPECT_TRUE(map->list_squad_command->enabled());
    EXPECT_EQ(map->list_catapult_command->enabled(), c.engine_list);
    EXPECT_EQ(map->list_squad_type->select_index, 3);
    EXPECT_EQ(map->list_squad_command->select_index, 2);
    EXPECT_FALSE(map->target_pos);
  }
}

TEST_F(SquadMapTest, SelectingASlotDropsSoldiersThatTakeNoOrders) {
  sc_squad_soldiers* squad = SquadIn(0, 0, 0);
  sc_man* stays = Soldier(0, {}, true);
  sc_man* leaves = Soldier(0, {}, false);
  eng::Transform* stays_point = &Make("p0")->transform();
  // The second man cannot be commanded and has to go, together with the point at his index.
  // Comparing the remaining point with p0 catches a removal that shortens both lists to one entry
  // but leaves the wrong point.
  squad->man = {stays, leaves};
  squad->point = {stays_point, &Make("p1")->transform()};
  PickSlot(0);
  ASSERT_EQ(squad->man.size(), 1u);
  EXPECT_EQ(squad->man[0].get(), stays);
  ASSERT_EQ(squad->point.size(), 1u) << "points stay beside their soldiers";
  EXPECT_EQ(squad->point[0].get(), stays_point);
}

TEST_F(SquadMapTest, OnlyTheHoldCommandSwitchesPlacementOn) {
  SquadIn(0, 0, 0);
  PickSlot(0);
  for (int command = 0; command <= 4; ++command) {
    SCOPED_TRACE(command);
    // Placement mode is first set to the opposite of what is expected: on for commands 0 to 3, off
    // for 4. Each pass therefore needs a real switch to succeed.
    map->TargetPos(command != 4);
    map->list_squad_command->select_index = command;
    map->list_squad_command->select = true;
    Frame();
    EXPECT_FALSE(map->list_squad_command->select);
    EXPECT_EQ(map->target_pos, command == 4);
    EXPECT_EQ(map->joystick->gameObject()->activeSelf(), command == 4);
    // The area that pans follows the mode: the pad's limits during placement, the full screen's
    // otherwise.
    EXPECT_EQ(map->current_limits_x, command == 4 ? map->limits_target_x : map->limits_x);
  }
  // A formation pick and the close button leave placement mode.
  map->list_squad_type->select = true;
  // The loop ended on command 4, so placement is still on when the formation is picked. It is
  // switched on again below for the close button to have something to leave.
  Frame();
  EXPECT_FALSE(map->target_pos);
  map->TargetPos(true);
  map->but_target_close->down_pressed = true;
  Frame();
  EXPECT_FALSE(map->target_pos);
  EXPECT_FALSE(map->but_target_close->down_pressed);
}

// ---- the map in the forest field battle ----

class SquadMapBattleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::SetSize(kW, kH);
    std::string error;
    ASSERT_TRUE(battle.Load(&error)) << error;
    // The map is reached through the player's squad_menu, the path the battle itself holds, and
    // each link is asserted before it is followed so that a broken scene fails here and not in a
    // test body.
    ASSERT_TRUE(battle.game->script_player && battle.game->script_player->squad_menu);
    map = battle.game->script_player->squad_menu->GetComponent<sc_squad_controll>();
    ASSERT_NE(map, nullptr);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so this also follows a Load
    // that failed. The battle goes before the engine underneath it is torn down.
    battle.Unload();
    EngineTest::TearDown();
  }
  test::FieldBattle battle;
  sc_squad_controll* map = nullptr;
};

TEST_F(SquadMapBattleTest, TheSceneLinksTheMapToTheBattle) {
  sc_game& game = *battle.game;
  EXPECT_FALSE(map->gameObject()->activeSelf()) << "closed at the start";
  EXPECT_EQ(map->script_game.get(), &game);
  EXPECT_EQ(map->script_camera.get(), game.script_camera.get());
  ASSERT_TRUE(game.script_input);
  EXPECT_EQ(map->but_squad.get(), game.script_input->ui_but_squad.get());
  EXPECT_EQ(map->fog.get(), &eng::Object::Find("Fog")->transform());
  EXPECT_EQ(map->weather.get(), &eng::Object::Find("Weather")->transform());
  for (const auto* t : {map->joystick.get(), map->target_arrow.get(), map->enemy_arrow.get()}) EXPECT_NE(t, nullptr);
  for (const auto* b :
       {map->but_back.get(), map->button_zoom_plus.get(), map->button_zoom_minus.get(), map->but_target_close.get()})
    EXPECT_NE(b, nullptr);
  ASSERT_TRUE(map->main_camera);
  // The two flags must agree: zooming goes by the map's flag to choose between size and height, so
  // a mismatch would change a value the camera does not use for its view.
  EXPECT_EQ(map->main_camera->orthographic, map->orthographic);
  ASSERT_EQ(map->texture.size(), 2u);
  for (const auto& badge : map->texture) EXPECT_TRUE(eng::Resources::Load<eng::Texture>(badge.path)) << badge.path;

  ASSERT_TRUE(map->list_squad);
  const auto& slots = map->list_squad->objects;
  ASSERT_EQ(slots.size(), 13u) << "a slot per squad category";
  for (size_t i = 0; i < slots.size(); ++i) {
    // Each slot's index must equal its place in the row, since slots are looked up by position
    // when select_num picks one.
    EXPECT_EQ(slots[i]->index, static_cast<int>(i));
    EXPECT_TRUE(slots[i]->res_image && slots[i]->res_image->LoadAsync()) << "slot " << i;
  }
  EXPECT_EQ(map->list_squad->scale, 13);
  const struct {
    gui_list_squad_type* list;
    size_t entries;
  } lists[] = {
      {map->list_squad_type.get(), 5}, {map->list_squad_command.get(), 5}, {map->list_catapult_command.get(), 4}};
  for (const auto& l : lists) {
    ASSERT_NE(l.list, nullptr);
    ASSERT_EQ(l.list->element.size(), l.entries);
    for (const auto& e : l.list->element) EXPECT_TRUE(e && e->res_texture && e->res_texture->LoadAsync());
  }
  ASSERT_TRUE(map->script_squad);
  // The factory gathers squads from side 0, the same side the map centres on.
  EXPECT_EQ(map->script_squad->team, 0);
  EXPECT_EQ(map->script_squad->script_game.get(), &game);
}

TEST_F(SquadMapBattleTest, TheFactoryNamesTheSquadTemplate) {
  ASSERT_TRUE(map->script_squad && map->script_squad->squad_ob);
  EXPECT_EQ(map->script_squad->squad_ob->gameObject()->name.str(), "Squad");
  EXPECT_NE(map->script_squad->squad_ob->GetComponent<sc_squad_soldiers>(), nullptr);
}

TEST_F(SquadMapBattleTest, TheSquadButtonOpensTheMapAndTheBattlesEndClosesIt) {
  using Role = test::FieldBattle::Role;
  // Side 0 stands around x = 10 and z = -20, away from the origin, so a camera that was never
  // moved would not pass the check on the middle point.
  ASSERT_EQ(battle.Army(1, Role::melee, 0, 4, 4, 10, -20, 0), 4);
  ASSERT_EQ(battle.Army(2, Role::melee, 1, 4, 4, 0, 20, 180), 4);
  sc_input* hud = battle.game->script_input.get();
  ASSERT_TRUE(hud && hud->ui_but_squad);
  hud->ui_but_squad->down_pressed = true;
  eng::Runtime::Get().Step(0.02);
  EXPECT_TRUE(map->gameObject()->activeSelf());
  EXPECT_FALSE(hud->gameObject()->activeSelf());
  EXPECT_FALSE(battle.game->script_camera->gameObject()->activeSelf());
  EXPECT_FALSE(hud->ui_but_squad->enabled());
  // The middle is read after the step in which the map opened, and the soldiers may have moved by
  // then; the tolerance of 0.5 allows for that.
  const Vector3 mid = map->MiddlePos(), at = map->main_camera->transform()->position();
  EXPECT_NEAR(at.x, mid.x, 0.5f);
  EXPECT_NEAR(at.z, mid.z, 0.5f);

  // No step follows this call: the map has to be closed and the HUD back by the time it returns.
  battle.fight->EndBattle();
  EXPECT_FALSE(map->gameObject()->activeSelf());
  EXPECT_TRUE(hud->gameObject()->activeSelf());
  EXPECT_TRUE(battle.game->script_camera->gameObject()->activeSelf());
  EXPECT_TRUE(hud->ui_but_squad->enabled());
}

// The whole path with the squads' own factory: a slot makes its squad, the hold command
// switches placement on, and press, drag and release set the squad's destination.
TEST_F(SquadMapBattleTest, ASlotMakesItsSquadAndAHoldPlacesItsDestination) {
  using Role = test::FieldBattle::Role;
  ASSERT_EQ(battle.Army(1, Role::melee, 0, 4, 4, 10, -20, 0), 4);
  ASSERT_EQ(battle.Army(2, Role::melee, 1, 4, 4, 0, 20, 180), 4);
  map->Activate(true);
  eng::Runtime::Get().Step(0.02);
  map->list_squad->select_num = 1;  // all soldiers
  map->list_squad->select = true;
  eng::Runtime::Get().Step(0.02);
  auto* squad = dynamic_cast<sc_squad_soldiers*>(map->list_squad->objects[1]->squad.get());
  ASSERT_NE(squad, nullptr);
  // Four and not eight: the men of side 1 are not taken into the squad.
  EXPECT_EQ(squad->man.size(), 4u);
  EXPECT_EQ(map->list_squad->objects[1]->image_active.path, map->texture[0].path);
  EXPECT_TRUE(map->list_squad_command->enabled());
  map->list_squad_command->select_index = sc_squad_soldiers::kHold;
  map->list_squad_command->select = true;
  eng::Runtime::Get().Step(0.02);
  ASSERT_TRUE(map->target_pos);
  // The input feed takes screen coordinates with y growing upwards, unlike the drawing space of
  // the GUI fixture's touches. Going from 200 to 300 is therefore a drag up the screen. Press,
  // move and release each get a step of their own, so the map sees every stage of the gesture.
  const eng::Vector2 press{400, 200}, drag{400, 300};
  eng::InputFeed::TouchBegin(0, press);
  eng::Runtime::Get().Step(0.02);
  eng::InputFeed::TouchMove(0, drag);
  eng::Runtime::Get().Step(0.02);
  eng::InputFeed::TouchEnd(0, drag);
  eng::Runtime::Get().Step(0.02);
  const Vector3 start = map->start_mouse_pos;
  EXPECT_NEAR(start.y, test::FieldBattle::Ground(start.x, start.z), 0.5f) << "a point on the ground";
  ASSERT_TRUE(squad->target_point);
  EXPECT_NEAR((squad->target_point->position() - start).magnitude(), 0, 0.05f);
  const float heading = squad->target_point->rotation().eulerAngles().y;
  // A heading just left of north reads as nearly 360: 359.5 gives min(359.5, 0.5) = 0.5 and
  // passes, where a plain comparison with 0 would fail.
  EXPECT_NEAR(std::min(heading, 360 - heading), 0, 1) << "dragged up the screen: facing north";
}

// ---- the slot row ----

class SquadListTest : public test::GuiFixture {
 protected:
  // Four white pixels of four bytes each make the 16 bytes. Each call creates a new texture, so
  // the tests can tell by identity which picture was drawn where.
  eng::AssetRef<eng::Texture> Picture() { return eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255)); }
};

TEST_F(SquadListTest, FiveButtonsThreeIconsAndTheSelectionClamped) {
  SetScreen(kW, kH);
  auto* row = Widget<sc_squad_list>("slots", {0.1f, 0.05f, 0}, {0.5f, 0.1f, 1});
  row->slot_size = {0.1f, 0.1f};
  row->slot_step = 10;
  row->scale = 5;
  std::vector<eng::AssetRef<eng::Texture>> icons;
  for (int i = 0; i < 3; ++i) {
    icons.push_back(Picture());
    auto slot = std::make_shared<ClassSLObject>();
    slot->res_image = std::make_shared<ResourcesTexture>();
    slot->res_image->current_texture = icons.back();
    row->objects.push_back(slot);
  }
  row->texture_select = Picture();
  // The row has 5 buttons but 3 slots, so index 4 points past the last slot and must come back as
  // 2.
  row->select_num = 4;
  Frame();
  EXPECT_EQ(row->select_num, 2);
  EXPECT_EQ(Drawn().All(eng::GUI::DrawKind::Button).size(), 5u);
  // A slot is 0.1 * 1280 = 128 wide and the inset is 10 * 2000 * 0.0005 = 10. The icons start at
  // 138, 266 and 394 and are 108 wide. They are 108 high as well, where a tenth of the screen's
  // height less the insets would give 52.
  const float sw = 0.1f * kW, a = 10 * (kW + kH) * 0.0005f;
  int drawn_icons = 0;
  for (const auto* c : Drawn().All(eng::GUI::DrawKind::Texture)) {
    for (int i = 0; i < 3; ++i)
      if (c->texture == icons[static_cast<size_t>(i)]) {
        ++drawn_icons;
        EXPECT_FLOAT_EQ(c->rect.x, 0.1f * kW + a + sw * static_cast<float>(i));
        EXPECT_FLOAT_EQ(c->rect.y, 0.05f * kH);
        EXPECT_FLOAT_EQ(c->rect.width, sw - 2 * a);
        EXPECT_FLOAT_EQ(c->rect.height, sw - 2 * a) << "slot height is a fraction of the width";
      }
    if (c->texture == row->texture_select) {
      EXPECT_FLOAT_EQ(c->rect.x, 0.1f * kW + sw * 2) << "frame on the clamped slot";
    }
  }
  EXPECT_EQ(drawn_icons, 3);
}

TEST_F(SquadListTest, APressedSlotIsSelectedAndTheRestStayInert) {
  SetScreen(kW, kH);
  auto* row = Widget<sc_squad_list>("slots", {0, 0, 0});
  row->slot_size = {0.1f, 0.1f};
  row->scale = 4;
  row->texture_plus = Picture();
  for (int i = 0; i < 2; ++i) row->objects.push_back(std::make_shared<ClassSLObject>());
  const float sw = 0.1f * kW;
  // A tap takes two frames, one for the press and one for the release, at half a slot's height so
  // that it lands in the middle of the button.
  const auto tap = [&](float x) {
    Frame({Begin({x, sw / 2})});
    Frame({End({x, sw / 2})});
  };
  // 1.5 * 128 = 192 is the centre of slot 1, and 3.5 * 128 = 448 further down is the centre of
  // button 3, which has no slot. The select flag is cleared by hand in between because no map is
  // here to consume it.
  tap(sw * 1.5f);
  EXPECT_TRUE(row->select);
  EXPECT_EQ(row->select_num, 1);
  row->select = false;
  tap(sw * 3.5f);  // a button with no slot behind it
  EXPECT_FALSE(row->select);
  EXPECT_EQ(row->select_num, 1);
  // The slots have no picture and no selection frame is set, so the add tile is the texture to
  // look for. Two slots of 128 put it at x = 256.
  const auto* plus = Drawn().Find(eng::GUI::DrawKind::Texture);
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->texture, row->texture_plus);
  EXPECT_FLOAT_EQ(plus->rect.x, sw * 2) << "the add tile follows the last defined slot";
}

}  // namespace
