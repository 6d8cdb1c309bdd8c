// The battle camera as a desktop player drives it, through the real window's event queue:
// mouse travel turns the view by an angle whatever the frame rate, the pitch stays where the
// camera is neither under the ground nor inside a body, the pointer is held during play and
// given back for menus and the HUD, and the spectator's CAM and FREE buttons do what they say.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "engine/canvas/canvas.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/window/window.h"
#include "language/sc_language.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

using Role = test::FieldBattle::Role;
using eng::Vector3;
namespace Window = eng::Window;

// The player's swordsman in the middle of the field, an ally right behind him where the
// camera would hang, and one enemy far off.
struct Field {
  test::FieldBattle battle;
  sc_man* player = nullptr;
  sc_man* ally = nullptr;
  sc_camera2* rig = nullptr;

  bool Load(std::string* error) {
    eng::Settings::SetInt("aim", 0);  // no auto-aim turning the view
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Runtime::Get().CreateObject("Language")->AddComponent<sc_language>();
    if (!battle.Load(error)) return false;
    const auto unit = battle.UnitFor(1, Role::melee);
    const auto foe = battle.UnitFor(2, Role::melee);
    if (!unit || !foe) return Fail(error, "the clans have no swordsmen");
    const Vector3 at{0, test::FieldBattle::Ground(0, 0) + 0.05f, 0};
    player = battle.game->CreateUnit(eng::Clone(*unit), unit->clan, unit->type, at, {0, 0, 0}, true, 0, nullptr, 0,
                                     false, false);
    ally = battle.Bot(unit, 0, {0.4f, test::FieldBattle::Ground(0.4f, -1.8f) + 0.05f, -1.8f}, 0);
    battle.Bot(foe, 1, {0, test::FieldBattle::Ground(0, 80) + 0.05f, 80}, 180);
    rig = battle.game->script_camera.get();
    if (!player || !ally || !rig) return Fail(error, "the soldiers or the camera rig were not made");
    return true;
  }
  static bool Fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
  }

  eng::Transform* Camera() const { return rig->camera_main_transform.get(); }
  // Metres from the camera to the upright line through a soldier's feet, below his head.
  static float FromBody(const sc_man* m, const Vector3& cam) {
    const Vector3 p = m->transform()->position();
    if (cam.y > p.y + 2.0f) return cam.y - (p.y + 2.0f);
    return Vector3::Distance({cam.x, 0, cam.z}, {p.x, 0, p.z});
  }
  float OverGround() const {
    const Vector3 c = Camera()->position();
    return c.y - test::FieldBattle::Ground(c.x, c.z);
  }
};

class CameraWindowTest : public test::BattlefieldWindowFixture {
 protected:
  void TearDown() override {
    eng::InputFeed::Clear();
    BattlefieldWindowFixture::TearDown();
  }

  // Mouse travel as the device reports it: SDL's y grows downwards.
  static void Travel(int dx, int dy) { test::input::Motion(kWidth / 2, kHeight / 2, dx, dy); }
  static void Key(SDL_Keycode k, bool down) { test::input::Key(k, down); }
  // The pointer moved onto the middle of a drawn control and the left button clicked there.
  static void ClickOn(const eng::RectTransform& rt) {
    const eng::Rect r = rt.screenRect();
    const float x = r.x + r.width / 2, y = kHeight - (r.y + r.height / 2);
    test::input::Motion(x, y);
    Window::Frame(1.0 / 25);
    for (bool down : {true, false}) {
      test::input::Button(down, x, y);
      Window::Frame(1.0 / 25);
    }
  }
  static void Frames(int n, double dt = 1.0 / 25) {
    for (int i = 0; i < n; ++i) Window::Frame(dt);
  }
};

float Turned(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

TEST_F(CameraWindowTest, MouseTravelTurnsTheViewAndThePointerIsHeldOnlyDuringPlay) {
  eng::Random::InitState(4);
  Field field;
  std::string error;
  ASSERT_TRUE(field.Load(&error)) << error;
  sc_camera2& rig = *field.rig;
  Frames(20);  // the camera settles behind the player
  ASSERT_EQ(rig.target_man.get(), field.player);
  ASSERT_FALSE(rig.mobile);
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::Locked) << "the pointer is held during play";
  EXPECT_FALSE(eng::Cursor::visible());
  EXPECT_TRUE(SDL_GetRelativeMouseMode()) << "the window's pointer is in relative mode";

  struct Case {
    const char* what;
    int sensitivity;  // stored "sensitivity"; -1 leaves the key out
    int dx, dy;       // travel per frame, SDL pixels
    int frames;
    double dt;
    float yaw, pitch;  // expected change, degrees (pitch > 0 looks down)
  };
  // 2,200 px make a full turn at the default sensitivity, at any frame rate.
  const Case cases[] = {
      {"550 px right at 25 fps: a quarter turn", -1, 110, 0, 5, 1.0 / 25, 90, 0},
      {"the same travel at 120 fps", -1, 10, 0, 55, 1.0 / 120, 90, 0},
      {"the same travel in one slow frame", -1, 550, 0, 1, 1.0 / 8, 90, 0},
      {"990 px left at 60 fps", 50, -90, 0, 11, 1.0 / 60, -162, 0},
      {"sensitivity 100 turns twice as far", 100, 55, 0, 5, 1.0 / 25, 90, 0},
      {"60 px up looks up a little", -1, 0, -20, 3, 1.0 / 25, 0, -9.82f},
      {"60 px down looks down a little", -1, 0, 20, 3, 1.0 / 25, 0, 9.82f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sensitivity < 0)
      eng::Settings::DeleteKey("sensitivity");
    else
      eng::Settings::SetInt("sensitivity", c.sensitivity);
    // Menus re-read the setting when they give the pointer back: the pause menu opened and shut.
    field.battle.game->script_windows->ActivateWindow(EnumWindow::menu);
    Frames(2);
    field.battle.game->script_windows->ActivateWindow(EnumWindow::none);
    Frames(2);
    rig.rotate_y = 0;
    Frames(1);
    const float yaw = rig.rotate_x, pitch = rig.rotate_y;
    for (int i = 0; i < c.frames; ++i) {
      Travel(c.dx, c.dy);
      Window::Frame(c.dt);
    }
    EXPECT_NEAR(Turned(yaw, rig.rotate_x), c.yaw, 0.5f);
    EXPECT_NEAR(rig.rotate_y - pitch, c.pitch, 0.3f);
  }
  eng::Settings::DeleteKey("sensitivity");

  // Far up and far down: the pitch stops where the camera stays above the ground, out of the
  // player's body and out of the ally standing behind him.
  for (int dy : {-4000, 4000}) {
    SCOPED_TRACE(dy < 0 ? "far up" : "far down");
    for (int i = 0; i < 10; ++i) {
      Travel(0, dy / 10);
      Window::Frame(1.0 / 25);
    }
    Frames(25);
    const eng::Vector2 range = rig.PitchRange();
    EXPECT_FLOAT_EQ(rig.rotate_y, dy < 0 ? range.x : range.y);
    EXPECT_GT(range.x, -30) << "a third-person camera never looks up from the ground";
    EXPECT_LE(range.y, 75) << "nor straight down on the head";
    const Vector3 cam = field.Camera()->position();
    EXPECT_GE(field.OverGround(), 0.3f);
    EXPECT_GT(Field::FromBody(field.player, cam), 0.35f) << "not inside the player";
    EXPECT_GT(Field::FromBody(field.ally, cam), 0.25f) << "not inside the ally behind him";
    Capture(dy < 0 ? "camera_up.png" : "camera_down.png");
  }

  // Tab held gives the pointer for the HUD; moving it there turns nothing.
  Key(SDLK_TAB, true);
  Frames(2);
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::None);
  EXPECT_TRUE(eng::Cursor::visible());
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  float yaw = rig.rotate_x;
  Travel(300, 0);
  Frames(2);
  EXPECT_FLOAT_EQ(rig.rotate_x, yaw);
  Key(SDLK_TAB, false);
  Frames(2);
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::Locked) << "held again once Tab is let go";

  // Escape opens the pause menu: the pointer is free and visible while it is open.
  Key(SDLK_ESCAPE, true);
  Frames(1);
  Key(SDLK_ESCAPE, false);
  Frames(2);
  ASSERT_EQ(field.battle.game->script_windows->current_window, EnumWindow::menu);
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::None);
  EXPECT_TRUE(eng::Cursor::visible());
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  yaw = rig.rotate_x;
  Travel(300, 0);
  Frames(2);
  EXPECT_FLOAT_EQ(rig.rotate_x, yaw) << "the pointer on its way over the menu turns nothing";
  field.battle.game->script_windows->ActivateWindow(EnumWindow::none);
  Frames(2);
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::Locked);
  field.battle.Unload();
}

TEST_F(CameraWindowTest, TheSpectatorsButtonsChangeTheViewOrTheSoldierNeverBoth) {
  eng::Random::InitState(6);
  Field field;
  std::string error;
  ASSERT_TRUE(field.Load(&error)) << error;
  sc_camera2& rig = *field.rig;
  sc_player& controller = *field.battle.game->script_player;
  sc_input& hud = *field.battle.game->script_input;
  Frames(10);
  // Looking far up when he falls, as a player may.
  Travel(0, -3000);
  Frames(1);
  field.player->health = 0;
  field.player->Death();
  Frames(10);
  ASSERT_TRUE(hud.input_spectator && hud.input_spectator->gameObject()->activeInHierarchy()) << "spectating";
  auto find = [&](const char* name) -> eng::RectTransform* {
    for (eng::RectTransform* rt : hud.input_spectator->gameObject()->GetComponentsInChildren<eng::RectTransform>())
      if (rt->gameObject()->name == name) return rt;
    return nullptr;
  };
  eng::RectTransform* next = find("spec_next");
  eng::RectTransform* cam = find("spec_camera");
  eng::RectTransform* free_cam = find("spec_free");
  ASSERT_TRUE(next && cam && free_cam);

  // The HUD's buttons need the pointer: Tab held.
  Key(SDLK_TAB, true);
  Frames(1);
  ClickOn(*next);
  sc_man* watched = rig.target_man.get();
  ASSERT_NE(watched, nullptr) << "the next soldier is watched";
  EXPECT_NE(watched, field.player);
  Frames(25);

  // Each CAM click: the next third-person view of the same soldier, from outside him.
  for (int click = 1; click <= 3; ++click) {
    SCOPED_TRACE(click);
    ClickOn(*cam);
    EXPECT_EQ(rig.target_man.get(), watched) << "CAM keeps the soldier";
    EXPECT_EQ(rig.index, controller.cameras[static_cast<size_t>(click) % controller.cameras.size()]);
    ASSERT_NE(rig.Preset(), nullptr);
    EXPECT_EQ(rig.Preset()->type, EnumCameraType::TPS);
    Frames(30);
    const Vector3 at = field.Camera()->position();
    EXPECT_GT(Field::FromBody(watched, at), 0.35f) << "not inside the watched soldier";
    EXPECT_GE(field.OverGround(), 0.3f);
    EXPECT_GE(rig.rotate_y, rig.PitchRange().x) << "no view of the sky from his feet";
  }
  Capture("spectator_cam.png");

  // FREE: level, from where the view was, and the mouse turns it once Tab is let go.
  const Vector3 before = field.Camera()->position();
  const float yaw = rig.rotate_x;
  ClickOn(*free_cam);
  EXPECT_EQ(rig.index, static_cast<int>(EnumCamera::free));
  Frames(3);
  EXPECT_NEAR(rig.rotate_y, 0, 0.01f) << "the free camera starts level";
  EXPECT_NEAR(Turned(yaw, rig.rotate_x), 0, 0.5f) << "facing the way the view faced";
  EXPECT_LT(Vector3::Distance(field.Camera()->position(), before), 0.5f) << "where the view was";
  Key(SDLK_TAB, false);
  Frames(2);
  for (int i = 0; i < 5; ++i) {
    Travel(110, 30);
    Window::Frame(1.0 / 25);
  }
  EXPECT_NEAR(Turned(yaw, rig.rotate_x), 90, 0.5f);
  EXPECT_NEAR(rig.rotate_y, 150 * 360.0f / 2200, 0.3f);
  Capture("spectator_free.png");
  field.battle.Unload();
}

}  // namespace
