// The local player's controller: the orders it gives the soldier from the HUD controls and
// from the keyboard and mouse, the horse and engine prompts, the enemy lock and aim assist,
// the stored settings and the spectator's choice of soldier.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/game/field/sc_arena.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_flag.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/sc_player.h"
#include "battle/siege/sc_bomb.h"
#include "battle/siege/sc_siege.h"
#include "engine/assets/resources.h"
#include "engine/canvas/graphics.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "support/soldier_fixture.h"

namespace BANNERET_UNIT {

using eng::KeyCode;
using eng::Vector2;
using eng::Quaternion;
using eng::Vector3;

// Joins a real sc_player to a HUD, a camera rig and a soldier whose inputs the test writes by
// hand. The HUD controls, rig and controller are disabled components, so an engine frame does not
// overwrite the flags; Step then calls the controller's Update itself. Tests read the result from
// the soldier, the HUD objects or the camera.
class PlayerTest : public test::SoldierFixture {
 protected:
  // The order matters: the base fixture makes the game first, then the HUD and rig are built and
  // linked to it, then the controller gets its references, and SetPlayer comes last, when the
  // soldier has been through a frame and has a spine.
  void SetUp() override {
    SoldierFixture::SetUp();
    eng::InputFeed::Clear();
    // The enemy bar's expected size is worked out from these numbers: (1000 + 500) / 30 = 50 px
    // wide.
    eng::Screen::SetSize(1000, 500);
    game->layer_mask_kick = ~0;
    // Indexed by the quarter of the swipe, which runs from 0 to 4. The fifth entry differs from
    // the first, so a test can tell quarter 4 (near 360 degrees) from quarter 0.
    game->defence_direction = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0.5f, 0.5f}};

    // The HUD's controls; their own frame steps are held, the test sets their flags.
    hud = Make("HUD")->AddComponent<sc_input>();
    hud->joystick = Control<in_joystick>("stick");
    hud->but_fire = Control<gui_button_fire>("fire");
    hud->but_defence = Control<gui_button_fire>("defence");
    // The controller switches the defence button on when the soldier can block; held on an
    // inactive object, its own step still leaves the flags to the test.
    hud->but_defence->gameObject()->SetActive(false);
    hud->attack_area = Control<gui_attack_area>("attack area");
    for (auto* b : {&hud->ui_but_dismount, &hud->ui_but_aim, &hud->ui_but_zoom, &hud->ui_but_run})
      *b = Control<gui_convas_button>("button");
    hud->ui_but_dismount->image = Make("use icon", hud->transform())->AddComponent<eng::UI::Image>();
    for (auto* i : {&hud->cross_dir, &hud->cross, &hud->cross_knight, &hud->cross_hit})
      *i = Make("cross", hud->transform())->AddComponent<eng::UI::Image>();
    for (auto* t : {&hud->input_man, &hud->input_spectator, &hud->input_spec_bot, &hud->input_spec_profile,
                    &hud->input_free_cam})
      *t = &Make("layer", hud->transform())->transform();
    game->script_input = hud;

    // The camera rig, its own steps held too: the test sets its look input and pivots.
    eng::Object* rig = Make("Camera");
    camera = rig->AddComponent<sc_camera2>();
    camera->SetEnabled(false);
    camera->camera_root = &Make("root", &rig->transform())->transform();
    camera->camera_children = &Make("children", camera->camera_root.get())->transform();
    camera->camera_children->SetLocalPosition({0, 1.5f, 0});
    // Presets 0 to 10 follow a soldier and preset 11 is the free camera with no target. Preset 0
    // zooms to man_zoom and the others to themselves, so a test that wants a visible zoom
    // elsewhere has to change camera_zoom first.
    for (int i = 0; i < 12; ++i) {
      auto p = std::make_shared<ClassCameraType>();
      p->target_type = i == 11 ? EnumCameraTargetType::none : EnumCameraTargetType::man;
      p->type = i == 11 ? EnumCameraType::free : EnumCameraType::TPS;
      p->camera_zoom = i == 0 ? EnumCamera::man_zoom : static_cast<EnumCamera>(i);
      camera->camera_type_man.push_back(p);
    }
    camera->index = 0;
    camera->camera_type = camera->camera_type_man[0];  // what the rig's start would choose
    camera->mobile = true;
    eng::InputFeed::SetTouchScreen(true);  // a rig started later keeps the touch look
    game->script_camera = camera;

    player = game->gameObject()->AddComponent<sc_player>();
    player->SetEnabled(false);  // the test runs its frame step after the engine's frame
    player->script_camera = camera;
    player->script_input = hud;
    player->joystick = hud->joystick;
    player->script_info = info;
    // cam_index picks an entry of this list, so 0 and 1 are its valid values.
    player->cameras = {0, 1};
    player->texture_use.resize(6);
    game->script_player = player;

    unit = AddUnit();
    man = Spawn(unit, 0, {0, 0, 0}, "player");
    man->team_enemy = 1;
    Frames(1);
    man->spine_2 = &Make("spine", man->transform())->transform();
    man->spine_2->SetLocalPosition({0, 0.5f, 0});
    player->SetPlayer(man);
  }
  // The input feed and the touch-screen flag are static engine state that outlives the fixture's
  // objects; left set, they would reach the next test.
  void TearDown() override {
    eng::InputFeed::Clear();
    eng::InputFeed::SetTouchScreen(false);
    SoldierFixture::TearDown();
  }

  // Puts a disabled component of the wanted type on its own object under the HUD, so its flags
  // hold what the test wrote until the test changes them.
  template <class T>
  T* Control(const std::string& name) {
    T* c = Make(name, hud->transform())->AddComponent<T>();
    c->SetEnabled(false);
    return c;
  }

  // One engine frame of dt seconds, then the controller's step with the controls as `set` leaves them.
  void Step(const std::function<void()>& set = {}, double dt = 0.01) {
    // The engine frame comes first so that keys and mouse buttons fed beforehand are taken in, and
    // `set` comes after it so that positions, velocities and flags reach Update exactly as
    // written, whatever the frame did to them.
    Frames(1, dt);
    if (set) set();
    player->Update();
  }

  // A weapon of that kind in the soldier's hand, with two swings.
  static void Arm(sc_man* m, EnumWeaponType type, EnumWeaponLocalType local = EnumWeaponLocalType::sword,
                  bool defence = false) {
    auto w = std::make_shared<ClassWeapon>();
    w->info = std::make_shared<ClassObject>();
    w->kick_type = std::make_shared<ClassKickType>();
    w->kick_type->type = type;
    w->kick_type->local_type = local;
    w->kick_type->defence = defence;
    w->kick_type->distance = 1;
    // Entry 0 is off and 1 to 6 are on. They cover the directions the controller gives out: 1 as
    // the fallback and quarter + 2, so 2 to 6, for a swipe.
    w->kick_type->attack_direction = {0, 1, 1, 1, 1, 1, 1};
    w->kick_type->direction = {nullptr, std::make_shared<ClassKickDirection>()};
    m->weapon = {w};
    m->current_weapon = w;
  }

  // An enemy soldier standing at `at`, with its spine where the line of sight aims.
  sc_man* Enemy(Vector3 at) {
    // Team 1 is what SetUp stored as the player's team_enemy, so this soldier counts as a target
    // for the lock.
    sc_man* e = Spawn(unit, 1, at, "enemy");
    Frames(1);
    e->spine_2 = &Make("spine", e->transform())->transform();
    e->spine_2->SetLocalPosition({0, 0.5f, 0});
    return e;
  }

  // The body is added before sc_horse, and without gravity, as there need be no ground under it.
  // script_game is set before the horse's first frame.
  sc_horse* Horse(Vector3 at) {
    eng::Object* o = Make("horse");
    o->transform().SetPosition(at);
    o->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
    auto* h = o->AddComponent<sc_horse>();
    h->script_game = game;
    Frames(1);
    return h;
  }

  static void Press(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) eng::InputFeed::KeyDown(k);
  }
  // Lets go of everything and waits until the smoothed axes are back at rest.
  void ReleaseAll() {
    // A frame lasts 0.01 s by default, so the wait is half a second. Without it the rest of an
    // earlier key press could still move the soldier in the next case.
    eng::InputFeed::ReleaseAll();
    Frames(50);
  }
  // One button serves for mounting, dismounting, taking a seat and leaving it, so these tests all
  // look at the same object.
  bool UseShown() const { return hud->ui_but_dismount->gameObject()->activeSelf(); }

  sc_input* hud = nullptr;
  sc_camera2* camera = nullptr;
  sc_player* player = nullptr;
  // Shared by the soldiers the tests spawn on either side; what sets them apart is the team number
  // given to Spawn.
  std::shared_ptr<ClassGlobalUnit> unit;
  sc_man* man = nullptr;
};

// ---- attack direction ----

TEST_F(PlayerTest, TheAttackDirectionSnapsToQuartersHalvesToTheEvenOne) {
  // The angle is measured clockwise from ahead, divided by 90 and rounded, with a half going to
  // the even number: 45 / 90 = 0.5 gives 0 and 135 / 90 = 1.5 gives 2. Since 350 / 90 = 3.9 gives
  // 4, the last quarter is not folded back to 0.
  struct Case {
    const char* what;
    Vector3 raw;  // the direction the swipe gives
    int quarter;
  } cases[] = {
      {"45 degrees", {1, 0, 1}, 0},
      {"135 degrees", {1, 0, -1}, 2},
      {"350 degrees", {-0.1736f, 0, 0.9848f}, 4},
      {"to the left", {-1, 0, 0}, 3},
      {"ahead", {0, 0, 1}, 0},
  };
  Arm(man, EnumWeaponType::sword, EnumWeaponLocalType::sword, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The controller reads a swipe reversed: one to the right, (1, 0), is the raw direction (-1,
    // 0, 0), 270 degrees, quarter 3 and so attack direction 5.
    const Vector2 k(-c.raw.x, -c.raw.z);
    man->shielding = false;
    Step([&] {
      hud->attack_area->kick_direction = k;
      hud->but_defence->pressed = false;
    });
    // The quarters start at 2 because 1 is the direction used when there is no swipe.
    EXPECT_EQ(man->attack_direction, c.quarter + 2);
    EXPECT_TRUE(hud->cross_dir->enabled());
    // DeltaAngle compares around the circle, so quarter 4's 360 degrees matches an angle stored as
    // 0.
    EXPECT_NEAR(eng::Mathf::DeltaAngle(hud->cross_dir->transform()->localEulerAngles().z, c.quarter * 90.0f), 0, 1e-3f);
    // Blocking reads the defence button and picks the guard from the table instead.
    man->shielding = true;
    // Set to 0 so the check below shows that a blocking soldier's swipe leaves the attack
    // direction alone. The attack area is zeroed too, so the guard can come only from the defence
    // button.
    man->attack_direction = 0;
    Step([&] {
      hud->attack_area->kick_direction = Vector2::zero();
      hud->but_defence->kick_direction = k;
      hud->but_defence->pressed = true;
    });
    EXPECT_EQ(man->direction_defend, game->defence_direction[static_cast<size_t>(c.quarter)]);
    EXPECT_EQ(man->attack_direction, 0);
    hud->but_defence->kick_direction = Vector2::zero();
  }
}

// The grace time runs from the strong swipe. After 0.4 s the direction still holds; the weak push
// at 0.41 s changes it to 2 but does not restart the time, so at 0.51 s with no push it falls back
// to 1 and the arrow goes.
TEST_F(PlayerTest, AReleasedDirectionHoldsForHalfASecondThenFallsBackToOne) {
  Arm(man, EnumWeaponType::sword);
  Step([&] { hud->attack_area->kick_direction = {1, 0}; });  // a swipe to the right
  ASSERT_EQ(man->attack_direction, 5);
  hud->attack_area->kick_direction = Vector2::zero();
  for (int i = 0; i < 4; ++i) Step({}, 0.1);
  EXPECT_EQ(man->attack_direction, 5);
  // A weak push still counts during the grace time.
  Step([&] { hud->attack_area->kick_direction = {0, -0.3f}; }, 0.01);
  EXPECT_EQ(man->attack_direction, 2);
  hud->attack_area->kick_direction = Vector2::zero();
  Step({}, 0.1);
  EXPECT_EQ(man->attack_direction, 1);
  EXPECT_FALSE(hud->cross_dir->enabled());
  EXPECT_EQ(man->direction_defend, Vector2::zero());
}

// ---- movement ----

TEST_F(PlayerTest, StickUpAndASwipeToTheRightRunAlongTheSoldiersFacingAndStrikeFromTheLeft) {
  // The stick's up is (0, -1), which becomes (0, 0, 1) in the soldier's own frame. As he is turned
  // 90 degrees, the same order is (1, 0, 0) in the world, so both fields are checked.
  Arm(man, EnumWeaponType::sword);
  man->transform()->SetEulerAngles({0, 90, 0});
  Step([&] {
    hud->joystick->direction = {0, -1};
    hud->attack_area->kick_direction = {1, 0};
  });
  EXPECT_NEAR(man->direction_temp.x, 1, 1e-4f);
  EXPECT_NEAR(man->direction_temp.z, 0, 1e-4f);
  EXPECT_EQ(man->direction_temp_simple, Vector3(0, 0, 1));
  EXPECT_EQ(man->attack_direction, 5);
}

// W and D together give (1, 0, 1), length 1.41, with no scaling back to 1. The stick's y is
// reversed, so (-0.5, 0.5) means left and back, and it replaces the keys though they are still
// held.
TEST_F(PlayerTest, KeysMoveDiagonallyUnnormalisedAndTheStickOverridesThem) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    Vector2 stick;
    Vector3 want;
  } cases[] = {
      {"W and D", {KeyCode::W, KeyCode::D}, {}, {1, 0, 1}},
      {"S and A", {KeyCode::S, KeyCode::A}, {}, {-1, 0, -1}},
      {"W and A", {KeyCode::W, KeyCode::A}, {}, {-1, 0, 1}},
      {"S alone", {KeyCode::S}, {}, {0, 0, -1}},
      {"the stick wins", {KeyCode::W, KeyCode::D}, {-0.5f, 0.5f}, {-0.5f, 0, -0.5f}},
      {"nothing", {}, {}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseAll();
    for (KeyCode k : c.keys) eng::InputFeed::KeyDown(k);
    Step([&] {
      hud->joystick->direction = c.stick;
      // A value no input can produce: if it is still there afterwards, the controller gave no
      // order, which differs from ordering a zero direction.
      man->direction_temp_simple = Vector3(9, 9, 9);
    });
    EXPECT_EQ(player->temp_direction, c.want);
    // No input gives no order at all.
    EXPECT_EQ(man->direction_temp_simple, c.keys.empty() ? Vector3(9, 9, 9) : c.want);
  }
}

// ---- attacks and blocks ----

TEST_F(PlayerTest, ACrossbowWithDropShotShootsOnReleaseEveryOtherWeaponOnPress) {
  // Drop shot alone is not enough to delay the shot; the weapon must be a crossbow as well. The
  // sword and bow rows have the option on and still strike on the press.
  struct Case {
    const char* what;
    EnumWeaponType type;
    EnumWeaponLocalType local;
    bool drop_shot;
    bool on_press, on_release;
  } cases[] = {
      {"sword", EnumWeaponType::sword, EnumWeaponLocalType::sword, true, true, false},
      {"bow", EnumWeaponType::bow, EnumWeaponLocalType::bow, true, true, false},
      {"crossbow, drop shot", EnumWeaponType::bow, EnumWeaponLocalType::crossbow, true, false, true},
      {"crossbow, no drop shot", EnumWeaponType::bow, EnumWeaponLocalType::crossbow, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Arm(man, c.type, c.local);
    game->weapon_drop_shot = c.drop_shot;
    Step([&] {
      // Both fields are reset after the engine frame, so whatever they hold afterwards comes from
      // this one Update.
      man->kick_index = 0;
      man->can_attack = false;
      hud->attack_area->pressed = true;
    });
    EXPECT_EQ(man->kick_index != 0, c.on_press);
    EXPECT_TRUE(man->fight);
    // The option holds back can_attack for each weapon kind while the button is down, even for the
    // sword that has already begun its swing; letting go sets it again.
    EXPECT_EQ(man->can_attack, !c.drop_shot);  // held: the swing waits for the release
    Step([&] {
      man->kick_index = 0;
      hud->attack_area->pressed = false;
      hud->attack_area->pressed_end = true;
    });
    EXPECT_EQ(man->kick_index != 0, c.on_release);
    EXPECT_TRUE(man->can_attack);
    // The control is disabled and will not end its one-frame flag itself.
    hud->attack_area->pressed_end = false;
  }
}

TEST_F(PlayerTest, AShieldTogglesTheGuardAParryingWeaponHoldsIt) {
  struct Case {
    const char* what;
    bool shield;
    bool mobile;
  } cases[] = {{"shield, touch", true, true},
               {"shield, mouse", true, false},
               {"parrying sword, touch", false, true},
               {"parrying sword, mouse", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseAll();
    // The sword can parry only in the rows without a shield, so each row has just one means of
    // blocking.
    Arm(man, EnumWeaponType::sword, EnumWeaponLocalType::sword, !c.shield);
    man->have_shield = c.shield;
    man->shielding = false;
    camera->mobile = c.mobile;
    // The two inputs go in at different moments: mouse events must be fed before the engine frame
    // that takes them in, while touch flags are written after it. That is why press is called
    // outside Step for the mouse and inside it for touch.
    auto press = [&](bool down) {
      if (c.mobile) {
        hud->but_defence->down_pressed = down;
        hud->but_defence->pressed = true;
      } else if (down) {
        eng::InputFeed::MouseDown(1, {10, 10});
      }
    };
    auto release = [&] {
      hud->but_defence->down_pressed = hud->but_defence->pressed = false;
      if (!c.mobile) eng::InputFeed::MouseUp(1, {10, 10});
    };
    if (!c.mobile) press(true);
    Step([&] { if (c.mobile) press(true); });
    EXPECT_TRUE(man->shielding);
    // A landing lasts one frame, so down_pressed falls while pressed stays. A shield that reacted
    // to the hold instead of the landing would be lowered again here.
    Step([&] { if (c.mobile) hud->but_defence->down_pressed = false; });  // still held
    EXPECT_TRUE(man->shielding);
    release();
    Step();
    EXPECT_EQ(man->shielding, c.shield);  // a toggle stays up when let go
    if (c.shield) {
      if (!c.mobile) press(true);
      Step([&] { if (c.mobile) press(true); });
      EXPECT_FALSE(man->shielding);  // the second press lowers it
      release();
      Step();
    }
  }
}

// ---- horses and siege engines ----

TEST_F(PlayerTest, TheMountPromptShowsOnlyBesideAFreeStandingHorse) {
  // The soldier stands at the origin. A horse 1 m away is offered and one 1.5 m away is not; a
  // speed of 0.6 m/s is already too fast.
  struct Case {
    const char* what;
    std::function<void(sc_horse&)> change;
    bool offered;
  } cases[] = {
      {"free and standing", [](sc_horse&) {}, true},
      {"1.5 m away", [](sc_horse& h) { h.transform()->SetPosition({1.5f, 0, 0}); }, false},
      {"moving", [](sc_horse& h) { h.rigid_body->SetVelocity({0.6f, 0, 0}); }, false},
      {"ridden", [this](sc_horse& h) { h.script_man = Spawn(unit, 1, {5, 0, 5}, "rider"); }, false},
      {"dead", [](sc_horse& h) { h.death = true; }, false},
  };
  sc_horse* horse = Horse({1, 0, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    horse->transform()->SetPosition({1, 0, 0});
    horse->rigid_body->SetVelocity(Vector3::zero());
    horse->script_man = nullptr;
    horse->death = false;
    // The search must find the free horse first, so that the Step after it tests forgetting a
    // remembered horse and not merely failing to find one.
    player->script_near_horse = nullptr;
    player->FindHorse();
    ASSERT_EQ(player->script_near_horse.get(), horse);
    Step([&] { c.change(*horse); });
    EXPECT_EQ(player->script_near_horse.get(), c.offered ? horse : nullptr);
    EXPECT_EQ(UseShown(), c.offered);
    // Applied again because the frame and the reset of the other fields may have altered the
    // horse; this time the search itself has to turn it down.
    c.change(*horse);
    player->FindHorse();
    EXPECT_EQ(player->script_near_horse.get(), c.offered ? horse : nullptr);
  }
  // The F key mounts the offered horse.
  horse->transform()->SetPosition({1, 0, 0});
  horse->rigid_body->SetVelocity(Vector3::zero());
  horse->script_man = nullptr;
  horse->death = false;
  player->FindHorse();
  // The first frame takes in the press without calling Update. The controller runs after the frame
  // that takes in the release, so it is letting go of F that gives the order.
  eng::InputFeed::KeyDown(KeyCode::F);
  Frames(1);
  eng::InputFeed::KeyUp(KeyCode::F);
  Step([&] { horse->rigid_body->SetVelocity(Vector3::zero()); });
  EXPECT_EQ(man->doing, EnumDoing::mounting_pos);
  EXPECT_EQ(man->script_horse.get(), horse);
}

// The speed limit hides the button only: 0.4 m/s shows it and 0.6 m/s does not, yet the key works
// at 0.6. The horse is assigned directly, which skips the mounting.
TEST_F(PlayerTest, ARiderSeesNoDismountButtonAboveHalfAMetreASecondButFStillDismounts) {
  sc_horse* horse = Horse({0, 0, 0});
  man->script_horse = horse;
  Step([&] { horse->rigid_body->SetVelocity({0.4f, 0, 0}); });
  EXPECT_TRUE(UseShown());
  Step([&] { horse->rigid_body->SetVelocity({0.6f, 0, 0}); });
  EXPECT_FALSE(UseShown());
  eng::InputFeed::KeyDown(KeyCode::F);
  Frames(1);
  eng::InputFeed::KeyUp(KeyCode::F);
  Step([&] { horse->rigid_body->SetVelocity({0.6f, 0, 0}); });
  // Either the dismount is under way or it has already finished and cleared the horse; both show
  // that the key was obeyed.
  EXPECT_TRUE(man->doing == EnumDoing::dismounting || !man->script_horse);
}

// Adds a two-seat ballista to the player's scene. Seat 0 is the control seat, and the engine is
// listed in game->siege, where the controller's search can come upon it.
class PlayerSiegeTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    eng::Object* o = Make("engine");
    siege = o->AddComponent<sc_siege>();
    siege->type = EnumSiegeType::balista;
    siege->script_game = game;
    for (int i = 0; i < 2; ++i) {
      siege->place.push_back(std::make_shared<sc_siege::ClassPlace>());
      siege->place.back()->point = &Make("seat", &o->transform())->transform();
    }
    siege->find_point = &Make("find", &o->transform())->transform();
    // The soldier at the origin is 1 m from this point, so a find_radius of 2 reaches him and 0.5
    // does not.
    siege->find_point->SetPosition({1, 0, 0});
    siege->controlled = true;
    game->siege.push_back(siege);
    Frames(1);
  }
  sc_siege* siege = nullptr;
};

// Each state is tried twice: first FindSiege with nothing remembered, then a frame with the engine
// already remembered. An engine that stops qualifying has to be dropped and its button hidden, not
// just passed over by the next search.
TEST_F(PlayerSiegeTest, AFullOrDestroyedEngineNeverOffersItsSeats) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool offered;
  } cases[] = {
      {"usable", [] {}, true},
      {"full", [this] { siege->full = true; }, false},
      {"destroyed", [this] { siege->health = 0; }, false},
      {"out of reach", [this] { siege->find_radius = 0.5f; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    siege->full = false;
    siege->health = 100;
    siege->find_radius = 2;
    player->script_near_siege = nullptr;
    c.change();
    player->FindSiege();
    EXPECT_EQ(player->script_near_siege.get(), c.offered ? siege : nullptr);
    // Remembered from before, it is forgotten once it no longer qualifies.
    player->script_near_siege = siege;
    Step();
    EXPECT_EQ(player->script_near_siege.get(), c.offered ? siege : nullptr);
    EXPECT_EQ(UseShown(), c.offered);
  }
}

TEST_F(PlayerSiegeTest, TheControlSeatTakesThrottleAndSteeringFromTheKeys) {
  struct Case {
    const char* what;
    int seat;
    float throttle, steer;
    bool controlled = true;
  } cases[] = {{"the control seat", 0, 1, -1}, {"another seat", 1, 0, 0}, {"an engine nobody drives", 0, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseAll();
    siege->controlled = c.controlled;
    // Cleared so that a throttle left by the previous case cannot pass for this one's.
    siege->throttle = siege->steer = 0;
    man->script_siege = siege;
    man->siege_place = c.seat;
    // The seat's record and the soldier's siege_place must agree; in the second case he sits in
    // seat 1, so the control seat is empty.
    siege->place[0]->man = c.seat == 0 ? man : nullptr;
    Press({KeyCode::W, KeyCode::A});
    Step();
    EXPECT_FLOAT_EQ(siege->throttle, c.throttle);
    EXPECT_FLOAT_EQ(siege->steer, c.steer);
    EXPECT_TRUE(UseShown());  // the leave button, in any seat
  }
}

// From the control seat the attack controls fire the engine (a press, not a hold, with the
// mouse) and the camera takes the engine's preset, zoomed while zoom is held.
TEST_F(PlayerSiegeTest, TheControlSeatFiresTheEngineAndTakesItsCamera) {
  siege->camera_type = EnumCamera::balista;
  // The loop in SetUp made preset 9 zoom to itself. Pointing it at the zoomed preset makes the
  // held Shift visible as a change of index from 9 to 10.
  camera->camera_type_man[9]->camera_zoom = EnumCamera::balista_zoom;
  siege->camera_point = &Make("camera point", siege->transform())->transform();
  man->script_siege = siege;
  man->siege_place = 0;
  siege->place[0]->man = man;
  // The fire button shoots while held, but the swipe area only on landing, so holding a swipe to
  // aim does not loose another shot.
  struct Case {
    const char* what;
    bool mobile;
    std::function<void()> press;
    bool fires;
  } cases[] = {
      {"fire button held", true, [this] { hud->but_fire->pressed = true; }, true},
      {"swipe landing", true, [this] { hud->attack_area->down_pressed = true; }, true},
      {"swipe held on", true, [this] { hud->attack_area->pressed = true; }, false},
      {"left button down", false, [] { eng::InputFeed::MouseDown(0, {10, 10}); }, true},
      {"nothing", false, [] {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseAll();
    camera->mobile = c.mobile;
    // Loaded and idle again: the previous case's shot left it empty.
    siege->condition = sc_siege::EnumCondition::idle;
    siege->have_projectile = true;
    siege->projectile_count = 5;
    if (!c.mobile) c.press();
    Step([&] {
      if (c.mobile) c.press();
    });
    EXPECT_EQ(siege->condition == sc_siege::EnumCondition::fire, c.fires);
    EXPECT_EQ(camera->index, 9) << "the engine's own preset";
    hud->but_fire->pressed = hud->attack_area->down_pressed = hud->attack_area->pressed = false;
  }
  // Zoom held: the engine preset's zoomed one, then back.
  ReleaseAll();
  Press({KeyCode::LeftShift});
  Step();
  EXPECT_EQ(camera->index, 10);
  ReleaseAll();
  Step();
  EXPECT_EQ(camera->index, 9);
  // An engine out of shots, or already firing, does not start again.
  siege->condition = sc_siege::EnumCondition::idle;
  siege->projectile_count = 0;
  // Called directly, past the controller, to check that the engine itself refuses: with no
  // projectiles it stays idle, and when it is moving it keeps that condition.
  siege->Fire();
  EXPECT_EQ(siege->condition, sc_siege::EnumCondition::idle);
  siege->projectile_count = 1;
  siege->condition = sc_siege::EnumCondition::move;
  siege->Fire();
  EXPECT_EQ(siege->condition, sc_siege::EnumCondition::move);
}

// The aim point of an operated engine: a ballista takes the crosshair ray's end; a catapult
// aims along the camera's pitch and its own heading onto the ground beyond its least range,
// with the marker lying flat three times its size.
TEST_F(PlayerSiegeTest, TheOperatedEngineAimsWhereTheMarkerLies) {
  // The marker starts hidden, so the ballista's part can show that it stays hidden and the
  // catapult's that it is switched on.
  auto* marker = Make("marker")->AddComponent<sc_enemy_point>();
  marker->arrow = &Make("arrow", marker->transform())->transform();
  marker->gameObject()->SetActive(false);
  player->target_plane = marker;
  game->layer_mask_static_default = ~0;
  siege->target_point = &Make("aim", siege->transform())->transform();
  man->script_siege = siege;
  man->siege_place = 0;
  siege->place[0]->man = man;

  player->camera_ray_pos = {3, 0, 40};
  Step();
  EXPECT_LT(Vector3::Distance(siege->target_point->position(), {3, 0, 40}), 1e-3f) << "a ballista";
  EXPECT_FALSE(marker->gameObject()->activeSelf());

  siege->type = EnumSiegeType::catapult;
  siege->range = 100;
  siege->range_min = 20;
  // With the engine at the origin facing along z, the aim point's z is the distance of the shot
  // and can be held against range_min and range directly.
  siege->transform()->SetPosition({0, 0, 0});
  siege->transform()->SetRotation(Quaternion::identity());
  // The camera looks 10 degrees down: from 3 m up the ray meets the ground about 17 m ahead,
  // inside the least range, so the aim stays; 2 degrees down it lands 86 m ahead.
  eng::Transform* cam = camera->camera_main_transform ? camera->camera_main_transform.get()
                                                      : &Make("main camera", camera->transform())->transform();
  camera->camera_main_transform = cam;
  siege->target_point->SetPosition({0, 0, 50});
  cam->SetRotation(Quaternion::Euler(10, 0, 0));
  Step();
  EXPECT_LT(Vector3::Distance(siege->target_point->position(), {0, 0, 50}), 1e-3f) << "too near: the aim stays";
  cam->SetRotation(Quaternion::Euler(2, 0, 0));
  Step();
  const Vector3 aim = siege->target_point->position();
  EXPECT_NEAR(aim.z, 3 / std::tan(2 * eng::Mathf::Deg2Rad), 0.5f);
  EXPECT_NEAR(aim.y, 0, 1e-3f);
  ASSERT_TRUE(marker->gameObject()->activeSelf());
  EXPECT_TRUE(marker->arrow->gameObject()->activeSelf()) << "an engine's marker shows its arrow";
  // The marker floats 0.2 m over the aim point, which itself stays on the ground at y 0.
  EXPECT_NEAR(marker->transform()->position().y, 0.2f, 1e-3f);
  EXPECT_FLOAT_EQ(marker->transform()->localScale().x, 3);
  EXPECT_LT(Vector3::Distance(marker->transform()->up(), Vector3::up()), 1e-3f) << "lying flat on the ground";
}

// The camera is left on an engine's preset, as after leaving a seat. With no horse or engine near,
// cam_index 1 chooses the second entry of cameras, which is preset 1.
TEST_F(PlayerTest, OnFootWithNothingNearTheCameraFollowsTheSoldierAgain) {
  camera->index = 8;  // a preset of an engine
  camera->camera_type = camera->camera_type_man[8];
  camera->camera_type_man[8]->target_type = EnumCameraTargetType::siege;
  player->cam_index = 1;
  Step();
  EXPECT_EQ(camera->index, 1);
  EXPECT_FALSE(UseShown());
}

// ---- lock and aim assist ----

TEST_F(PlayerTest, RangedAimRisesWithTheDistanceAndTheHeightDifference) {
  // The base is distance squared / 870 + 1.5. At 20 m that is 0.46 + 1.5 = 1.96. A target 20 m
  // higher multiplies the first part by 1.05, one 10 m lower divides it by 1.02, and differences
  // of 15 m up or 5 m down change nothing.
  struct Case {
    float distance, height, want;
  } cases[] = {
      {29.5f, 0, 29.5f * 29.5f / 870 + 1.5f},
      {20, 20, 400.0f / 870 * (20.0f / 410 + 1) + 1.5f},
      {20, -10, 400.0f / 870 / (10.0f / 450 + 1) + 1.5f},
      {20, 15, 400.0f / 870 + 1.5f},
      {20, -5, 400.0f / 870 + 1.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(sc_player::DropHeight(c.distance, c.height), c.want) << c.height;
}

TEST_F(PlayerTest, ARangedLockAt29MetresAimsTwoAndAHalfMetresAboveTheFeetLeadingAMover) {
  Arm(man, EnumWeaponType::bow, EnumWeaponLocalType::bow);
  sc_man* enemy = Enemy({0, 0, 29.5f});
  player->find_enemy = true;
  player->script_man_enemy = enemy;
  man->fight = true;
  // The positions are written after the engine frame, so the distance Update sees is exactly 29.5
  // m. Then 29.5 x 29.5 / 870 + 1.5 is 2.5 m of height, and the lead for 1 m/s sideways is 29.5 x
  // 0.0166 = 0.49 m.
  Step([&] {  // both on flat ground, the enemy walking sideways
    man->transform()->SetPosition({0, 0, 0});
    enemy->transform()->SetPosition({0, 0, 29.5f});
    enemy->current_velocity = {1, 0, 0};
  });
  ASSERT_EQ(player->script_man_enemy.get(), enemy);
  const Vector3 feet = enemy->transform()->position();
  EXPECT_NEAR(man->target_position.y - feet.y, 2.5f, 0.01f);
  EXPECT_NEAR(man->target_position.x - feet.x, 29.5f * 0.0166f, 1e-3f);
  EXPECT_NEAR(man->target_position.z - feet.z, 0, 1e-3f);
}

TEST_F(PlayerTest, TheLockSearchReachesTenMetresInMeleeAndTheWeaponsRangeWithABow) {
  struct Case {
    const char* what;
    EnumWeaponType type;
    float distance;
    bool locked;
  } cases[] = {
      {"melee, 9.5 m", EnumWeaponType::sword, 9.5f, true},
      {"melee, 10.5 m", EnumWeaponType::sword, 10.5f, false},
      {"bow, 10.5 m", EnumWeaponType::bow, 10.5f, true},
      {"bow, beyond 50 m", EnumWeaponType::bow, 51, false},
  };
  sc_man* enemy = Enemy({0, 0, 0});
  player->find_enemy = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Arm(man, c.type);
    // Arm gives the weapon a distance of 1, so with no skill the bow reaches 50 m: 10.5 m is
    // within it though beyond the melee limit, and 51 m is outside.
    man->weapon_skill = 0;  // a bow reaches distance x 50
    enemy->transform()->SetPosition({0, 0, c.distance});
    Frames(1);
    // Both ends of the lock are cleared, since the search writes the controller's field and the
    // soldier's, and either could keep the last case's enemy.
    player->script_man_enemy = nullptr;
    man->script_enemy = nullptr;
    player->FindEnemy();
    EXPECT_EQ(player->script_man_enemy.get(), c.locked ? enemy : nullptr);
    EXPECT_EQ(man->script_enemy.get(), c.locked ? enemy : nullptr);
  }
  // Off, the search neither locks nor drops a lock.
  player->find_enemy = false;
  // The soldier himself is put in as the lock, so that any write by the switched-off search would
  // show.
  player->script_man_enemy = man;
  player->FindEnemy();
  EXPECT_EQ(player->script_man_enemy.get(), man);
}

TEST_F(PlayerTest, AnEnemyBehindAWallIsNeverLockedButOneWhoseHorseIsHitFirstIs) {
  Arm(man, EnumWeaponType::sword);
  player->find_enemy = true;
  sc_man* enemy = Enemy({0, 0, 5});
  // The wall stands at 3 m, between the soldier at 0 and the enemy at 5 m, and is wide and high
  // enough to cut the line between their spines.
  eng::Object* wall = Make("wall");
  wall->AddComponent<eng::BoxCollider>()->size = Vector3(4, 4, 0.2f);
  wall->transform().SetPosition({0, 0.5f, 3});
  player->FindEnemy();
  EXPECT_FALSE(player->script_man_enemy);
  // The wall becomes the enemy's horse, standing in the line of sight.
  wall->SetActive(false);
  sc_horse* horse = Horse({0, 0, 3});
  // Kinematic, so the horse stays in the line of sight through the frame that follows. It has the
  // wall's size and place; what differs is that the enemy's script_horse names it.
  horse->rigid_body->SetKinematic(true);
  horse->gameObject()->AddComponent<eng::BoxCollider>()->size = Vector3(4, 4, 0.2f);
  horse->transform()->SetPosition({0, 0.5f, 3});
  enemy->script_horse = horse;
  Frames(1);
  player->FindEnemy();
  EXPECT_EQ(player->script_man_enemy.get(), enemy);
}

TEST_F(PlayerTest, TurningAwayFromTheLockedEnemyDropsItBeyondTheWeaponsLimit) {
  // A bow keeps its target at 8 degrees and loses it at 12, a sword at 25 and 35. One yaw is
  // negative, so the limit must hold for turns to the left as well.
  struct Case {
    const char* what;
    EnumWeaponType type;
    float distance, yaw;
    bool kept;
  } cases[] = {
      {"bow, 8 degrees", EnumWeaponType::bow, 20, 8, true},
      {"bow, 12 degrees", EnumWeaponType::bow, 20, 12, false},
      {"sword, 25 degrees", EnumWeaponType::sword, 5, 25, true},
      {"sword, 35 degrees", EnumWeaponType::sword, 5, -35, false},
  };
  sc_man* enemy = Enemy({0, 0, 0});
  player->find_enemy = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Arm(man, c.type);
    enemy->transform()->SetPosition({0, 0, c.distance});
    camera->camera_root->SetEulerAngles({0, c.yaw, 0});
    camera->view = {0.1f, 0};  // turning: the assist does not pull the camera back
    player->script_man_enemy = enemy;
    man->fight = true;
    Step([&] { camera->view = {0.1f, 0}; });
    EXPECT_EQ(player->script_man_enemy.get(), c.kept ? enemy : nullptr);
  }
}

TEST_F(PlayerTest, TheAssistTurnsTheCameraOnlyWhileThePlayerIsNotDraggingIt) {
  Arm(man, EnumWeaponType::bow, EnumWeaponLocalType::bow);
  // The enemy is 2 m to the side at 20 m, about 5.7 degrees off, which is inside the bow's limit:
  // the lock holds and there is still an angle for the assist to close.
  sc_man* enemy = Enemy({2, 0, 20});
  player->find_enemy = true;
  struct Case {
    // A drag along either axis is enough to stop the assist, the vertical one too, though only the
    // horizontal turn is measured.
    Vector2 view;
    bool turns;
  } cases[] = {{{0.3f, 0}, false}, {{0, -0.2f}, false}, {{0, 0}, true}};
  for (const auto& c : cases) {
    camera->rotate_x = 0;
    player->script_man_enemy = enemy;
    man->fight = true;
    Step([&] { camera->view = c.view; });
    EXPECT_EQ(camera->rotate_x > 0.01f, c.turns) << c.view.x << "," << c.view.y;
  }
}

// Only engine frames run here, no Update by hand, so the lock has to come from the waiting search.
// Enemy itself takes one frame: the first check is 1.11 s after the old hand-over but 0.51 s after
// the new one, the second check 1.11 s after the new.
TEST_F(PlayerTest, EachNewSoldierRestartsTheSearchInsteadOfAddingASecondOne) {
  Arm(man, EnumWeaponType::sword);
  player->find_enemy = true;
  Frames(60);  // 0.6 s into the first search's wait of 1 s
  player->SetPlayer(man);
  sc_man* enemy = Enemy({0, 0, 5});
  Frames(50);  // 1.1 s after the first hand-over: that search was cancelled
  EXPECT_FALSE(player->script_man_enemy);
  Frames(60);  // past 1 s after the second
  EXPECT_EQ(player->script_man_enemy.get(), enemy);
}

// ---- the enemy's health bar ----

TEST_F(PlayerTest, TheEnemyBarShowsTheHealthShareAndNothingBehindTheCameraOrForTheDead) {
  struct Case {
    const char* what;
    float z;
    int health;
    float fill;  // < 0: nothing drawn
  } cases[] = {
      {"half health", 10, 50, 25}, {"a tenth", 10, 10, 5}, {"behind", -10, 50, -1}, {"dead", 10, 0, -1}};
  eng::Object* eye = Make("eye", camera->transform());
  camera->main_camera = eye->AddComponent<eng::Camera>();
  // Four opaque white pixels of four bytes each.
  const auto tex = eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  player->textures = {tex, tex, tex};
  sc_man* enemy = Enemy({0, 0, 10});
  player->SetEnabled(true);  // drawn in the engine's repaint pass
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    enemy->transform()->SetPosition({0, 0, c.z});
    enemy->health = c.health;
    enemy->health_max = 100;
    player->script_man_enemy = enemy;
    // With auto-aim off, the search does not replace or clear the lock set by hand.
    player->find_enemy = false;
    Frames(2);
    const auto drawn = eng::GUI::LastFrameDrawList().All(eng::GUI::DrawKind::Texture);
    if (c.fill < 0) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 2u);
    // The bar is 50 px wide and 10 px high, and its red part is the health share of the width: 50
    // of 100 gives 25 px and 10 of 100 gives 5 px.
    const float w = (1000 + 500) / 30;
    EXPECT_FLOAT_EQ(drawn[0]->rect.width, w);
    EXPECT_FLOAT_EQ(drawn[0]->rect.height, w / 5);
    EXPECT_FLOAT_EQ(drawn[1]->rect.width, c.fill);
    EXPECT_EQ(drawn[1]->tint, eng::Color(1, 0, 0, 1));
  }
}

// ---- stored settings and the pointer ----

TEST_F(PlayerTest, StoredCameraAndAimComeBackInRange) {
  // cameras has two entries, so the stored 5 and -1 both come back as 0. Auto-aim is on only for a
  // stored 1; a 2 counts as off.
  struct Case {
    int cam, aim;
    int want_cam;
    bool want_aim;
  } cases[] = {{1, 1, 1, true}, {5, 0, 0, false}, {-1, 2, 0, false}, {0, 1, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cam);
    eng::Settings::SetInt("cam", c.cam);
    eng::Settings::SetInt("aim", c.aim);
    player->Load();
    EXPECT_EQ(player->cam_index, c.want_cam);
    EXPECT_EQ(player->find_enemy, c.want_aim);
    EXPECT_EQ(hud->ui_but_aim->pressing, c.want_aim);
  }
  // The aim button flips auto-aim; nothing is stored until Save.
  eng::Settings::SetInt("aim", 1);
  player->Load();
  Step([&] { hud->ui_but_aim->down_pressed = true; });
  EXPECT_FALSE(player->find_enemy);
  EXPECT_FALSE(hud->ui_but_aim->pressing);
  EXPECT_EQ(eng::Settings::GetInt("aim"), 1);
  player->cam_index = 1;
  player->Save();
  EXPECT_EQ(eng::Settings::GetInt("aim"), 0);
  EXPECT_EQ(eng::Settings::GetInt("cam"), 1);
}

// The controller must act on changes of cursor_lock, not on its value. If it wrote None in each
// frame with the flag off, the lock taken by someone else at the end would be lost.
TEST_F(PlayerTest, ThePointerLockIsTakenOnceAndGivenBackOnce) {
  eng::Cursor::SetLockState(eng::CursorLockMode::None);
  player->cursor_lock = true;
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::Locked) << i;
  }
  player->cursor_lock = false;
  Step();
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::None);
  // A lock someone else takes afterwards is left alone.
  eng::Cursor::SetLockState(eng::CursorLockMode::Locked);
  Step();
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::Locked);
}

// ---- desktop and touch ----

TEST_F(PlayerTest, KeyboardAndMouseGiveTheSameOrdersAsTouch) {
  // An order is given in two ways and judged by one condition on the soldier. Steps left empty are
  // skipped, so an order needs only the moment that suits its input: before the engine frame for
  // keys and buttons, after it for the look direction.
  struct Order {
    const char* what;
    std::function<void()> touch;  // sets the HUD controls
    std::function<void()> desk;   // feeds keys and buttons before the frame, or sets the look input
    std::function<void()> desk_after;
    std::function<bool()> given;
  };
  Arm(man, EnumWeaponType::sword, EnumWeaponLocalType::sword, true);
  const Order orders[] = {
      {"attack", [&] { hud->attack_area->pressed = true; }, [] { eng::InputFeed::MouseDown(0, {5, 5}); }, {},
       [&] { return man->kick_index != 0; }},
      {"direction 5", [&] { hud->attack_area->kick_direction = {1, 0}; }, {}, [&] { camera->view = {1, 0}; },
       [&] { return man->attack_direction == 5; }},
      {"run ahead", [&] { hud->joystick->direction = {0, -1}; }, [] { eng::InputFeed::KeyDown(KeyCode::W); }, {},
       [&] { return man->direction_temp_simple == Vector3(0, 0, 1); }},
      {"guard", [&] { hud->but_defence->pressed = true; }, [] { eng::InputFeed::MouseDown(1, {5, 5}); }, {},
       [&] { return man->shielding; }},
  };
  for (const auto& o : orders) {
    for (bool mobile : {true, false}) {
      SCOPED_TRACE(std::string(o.what) + (mobile ? ", touch" : ", mouse"));
      ReleaseAll();
      Arm(man, EnumWeaponType::sword, EnumWeaponLocalType::sword, true);
      man->kick_index = 0;
      man->attack_direction = 0;
      man->shielding = false;
      man->direction_temp_simple = Vector3::zero();
      // Without this the half-second grace would carry the direction given by touch into the
      // mouse's turn, which would then pass without any input.
      player->timer_attack_direction = 0;
      hud->attack_area->pressed = hud->but_defence->pressed = false;
      hud->attack_area->kick_direction = Vector2::zero();
      hud->joystick->direction = Vector2::zero();
      camera->view = Vector2::zero();
      camera->mobile = mobile;
      if (!mobile && o.desk) o.desk();
      Step([&] {
        if (mobile) o.touch();
        if (!mobile && o.desk_after) o.desk_after();
      });
      EXPECT_TRUE(o.given());
    }
  }
}

// ---- spectating ----

TEST_F(PlayerTest, ASpectatorIsGivenARandomSoldierAfterFiveSeconds) {
  Spawn(unit, 1, {3, 0, 3}, "other");
  Frames(1);
  player->ResetPlayer();
  ASSERT_FALSE(camera->target_man);
  for (int i = 0; i < 20; ++i) Step({}, 0.25);
  EXPECT_FALSE(camera->target_man);
  EXPECT_TRUE(hud->input_spectator->gameObject()->activeSelf());
  EXPECT_FALSE(hud->input_man->gameObject()->activeSelf());
  Step({}, 0.25);
  ASSERT_TRUE(camera->target_man);
  EXPECT_EQ(game->man[static_cast<size_t>(player->cam_spec_index)].get(), camera->target_man.get());
  EXPECT_FLOAT_EQ(player->timer_next_target, 0);
}

// The list is the player's soldier, a dead one and a third. Next from the first skips the dead
// one, next from the last wraps to the first, and previous from the first wraps to the last. With
// an empty list both calls must return without touching the target, index or camera.
TEST_F(PlayerTest, StepsBetweenLivingSoldiersAndDoesNothingWithoutAny) {
  player->ResetPlayer();
  sc_man* dead = Spawn(unit, 1, {3, 0, 3}, "dead");
  sc_man* third = Spawn(unit, 1, {5, 0, 3}, "third");
  Frames(1);
  ASSERT_EQ(game->man.size(), 3u);
  dead->death = true;
  camera->target_man = man;
  player->NextCameraTarget();
  EXPECT_EQ(camera->target_man.get(), third);
  player->NextCameraTarget();
  EXPECT_EQ(camera->target_man.get(), man);
  player->PrevCameraTarget();
  EXPECT_EQ(camera->target_man.get(), third);

  game->man.clear();
  camera->target_man = nullptr;
  camera->index = 3;
  player->cam_spec_index = 2;
  player->NextCameraTarget();
  player->PrevCameraTarget();
  EXPECT_FALSE(camera->target_man);
  EXPECT_EQ(player->cam_spec_index, 2);
  EXPECT_EQ(camera->index, 3);
}

}  // namespace

namespace BANNERET_UNIT {

// Capture the flag: which team markers the player sees.
TEST_F(PlayerTest, FlagMarkersShowWhatThePlayerMustReachNext) {
  // A marker shows for a goal 30 or 40 m away and goes when it is within 10 m. A stolen or dropped
  // own flag comes before the enemy's, whose marker stays hidden though it is 30 m off.
  struct Case {
    const char* what;
    bool carrying;
    sc_flag::EnumCondition own;
    Vector3 own_flag, own_base, enemy_flag;
    bool own_shown, enemy_shown;
  } cases[] = {
      {"at home: the enemy flag", false, sc_flag::EnumCondition::Base, {0, 0, 2}, {0, 0, 2}, {0, 0, 30}, false, true},
      {"the enemy flag close by", false, sc_flag::EnumCondition::Base, {0, 0, 2}, {0, 0, 2}, {0, 0, 10}, false, false},
      {"carrying: the own base", true, sc_flag::EnumCondition::Base, {0, 0, 2}, {0, 0, 30}, {0, 0, 30}, true, false},
      {"carrying, the base close", true, sc_flag::EnumCondition::Base, {0, 0, 2}, {0, 0, 10}, {0, 0, 30}, false,
       false},
      {"own flag stolen: only it", false, sc_flag::EnumCondition::Taken, {0, 0, 40}, {0, 0, 2}, {0, 0, 30}, true,
       false},
      {"own flag dropped: only it", false, sc_flag::EnumCondition::Dropped, {0, 0, 40}, {0, 0, 2}, {0, 0, 30}, true,
       false},
  };
  game->game_mod = EnumGameMod::CaptureFlag;
  eng::Object* records = Make("records");
  // Inactive, so the record and the flags below it run no frame steps and keep the state each case
  // writes.
  records->SetActive(false);
  auto* record = records->AddComponent<sc_player_info>();
  record->team = 0;
  record->script_man = man;
  game->player_info = record;
  sc_flag* flags[2];
  for (int i = 0; i < 2; ++i) {
    eng::Object* o = Make("flag", &records->transform());
    flags[i] = o->AddComponent<sc_flag>();
    flags[i]->base_point = &Make("base", &records->transform())->transform();
    game->team[static_cast<size_t>(i)]->script_flag = flags[i];
    hud->flag.push_back(Make("marker", hud->transform())->AddComponent<eng::RectTransform>());
  }
  auto shown = [&](int i) { return hud->flag[static_cast<size_t>(i)]->gameObject()->activeSelf(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    man->transform()->SetPosition({0, 0, 0});
    man->script_flag = c.carrying ? flags[1] : nullptr;
    flags[0]->condition = c.own;
    flags[0]->transform()->SetPosition(c.own_flag);
    flags[0]->base_point->SetPosition(c.own_base);
    flags[1]->condition = c.carrying ? sc_flag::EnumCondition::Taken : sc_flag::EnumCondition::Base;
    flags[1]->transform()->SetPosition(c.enemy_flag);
    // Called without an engine frame, so nothing moves between placing the flags and reading the
    // markers.
    player->Update();
    EXPECT_EQ(shown(0), c.own_shown);
    EXPECT_EQ(shown(1), c.enemy_shown);
  }
  // Without the local record every marker goes.
  game->player_info = nullptr;
  player->Update();
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));
}

// Bomb mode: the carrier sees the target points, everyone else the bomb, tinted by whose it is.
TEST_F(PlayerTest, BombMarkersShowTheTargetsToTheCarrierAndTheBombToEveryoneElse) {
  using C = sc_bomb::EnumCondition;
  constexpr int kUntouched = -1;
  // The player is on team 0. A target 8 m away is hidden and one at 30 m shown; the bomb's icon
  // goes at 15 m and shows at 40 m. The order of the rows counts: the last expects an icon that is
  // still on from the row before it, because a bomb that has gone off changes nothing.
  struct Case {
    const char* what;
    bool carrying;
    int bomb_team;
    C condition;
    Vector3 bomb_at, target_0;
    bool target_0_shown, target_1_shown, icon_shown;
    int colour, sprite;  // entries of color_bomb and sprite_bomb, or kUntouched
  } cases[] = {
      {"carrying: both targets", true, 0, C::Taken, {0, 0, 0}, {0, 0, 30}, true, true, false, kUntouched, kUntouched},
      {"carrying, a target close", true, 0, C::Taken, {0, 0, 0}, {0, 0, 8}, false, true, false, kUntouched,
       kUntouched},
      {"own bomb dropped", false, 0, C::Dropped, {0, 0, 40}, {0, 0, 30}, false, false, true, 0, 0},
      {"own bomb carried by a mate", false, 0, C::Taken, {0, 0, 40}, {0, 0, 30}, false, false, true, 0, 1},
      {"own bomb close by", false, 0, C::Dropped, {0, 0, 15}, {0, 0, 30}, false, false, false, kUntouched,
       kUntouched},
      {"the other side's bomb planted", false, 1, C::Planted, {0, 0, 40}, {0, 0, 30}, false, false, true, 1, 0},
      {"the other side's bomb carried", false, 1, C::Taken, {0, 0, 40}, {0, 0, 30}, false, false, true, 2,
       kUntouched},
      {"gone off: the icon is left alone", false, 1, C::Explode, {0, 0, 40}, {0, 0, 30}, false, false, true,
       kUntouched, kUntouched},
  };
  game->game_mod = EnumGameMod::Bomb;
  eng::Object* records = Make("records");
  records->SetActive(false);
  auto* record = records->AddComponent<sc_player_info>();
  record->team = 0;
  record->script_man = man;
  game->player_info = record;
  auto* bomb = Make("bomb", &records->transform())->AddComponent<sc_bomb>();
  game->game_setting->bomb = bomb;
  eng::Transform* target[2];
  for (int i = 0; i < 2; ++i) {
    target[i] = &Make("target", &records->transform())->transform();
    target[i]->SetPosition({0, 0, 30});
    game->game_setting->bomb_target_point.push_back(target[i]);
    hud->bomb_target.push_back(Make("target marker", hud->transform())->AddComponent<eng::RectTransform>());
  }
  hud->bomb = Make("bomb marker", hud->transform())->AddComponent<eng::UI::Image>();
  hud->bomb->gameObject()->SetActive(false);
  hud->color_bomb = {eng::Color(1, 1, 1, 1), eng::Color(1, 0.5f, 0, 1), eng::Color(1, 0, 0, 1)};
  const eng::Color blank(0, 0, 0, 0);
  // Two separate empty sprites, so comparing pointers tells which one was chosen.
  for (int i = 0; i < 2; ++i)
    hud->sprite_bomb.push_back(eng::UI::SpriteRef(eng::AssetRef<eng::Sprite>(std::make_shared<eng::Sprite>())));
  auto shown = [](eng::Component* c) { return c->gameObject()->activeSelf(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    man->transform()->SetPosition({0, 0, 0});
    man->script_bomb = c.carrying ? bomb : nullptr;
    bomb->team = c.bomb_team;
    bomb->condition = c.condition;
    bomb->transform()->SetPosition(c.bomb_at);
    target[0]->SetPosition(c.target_0);
    // The blank colour and null sprite match no entry of the tables, so finding them afterwards
    // proves that Update left that property alone.
    hud->bomb->color = blank;
    hud->bomb->sprite = nullptr;
    player->Update();
    EXPECT_EQ(shown(hud->bomb_target[0].get()), c.target_0_shown);
    EXPECT_EQ(shown(hud->bomb_target[1].get()), c.target_1_shown);
    EXPECT_EQ(shown(hud->bomb.get()), c.icon_shown);
    EXPECT_EQ(hud->bomb->color, c.colour == kUntouched ? blank : hud->color_bomb[static_cast<size_t>(c.colour)]);
    EXPECT_EQ(hud->bomb->sprite.get(),
              c.sprite == kUntouched ? nullptr : hud->sprite_bomb[static_cast<size_t>(c.sprite)].get());
  }
  // Without the local record the icon goes.
  game->player_info = nullptr;
  player->Update();
  EXPECT_FALSE(shown(hud->bomb.get()));
}

// Riding or running fast earns riding or athletics experience every 5 s.
TEST_F(PlayerTest, RidingAndRunningEarnSkillExperienceEveryFiveSeconds) {
  // Time comes from game->DeltaTime, not from Step's 0.01 s. Twenty steps of 0.25 s fill the 5 s,
  // and the one after them leaves 0.25 in run_timer. Where the speed is too low or the pace is a
  // walk, the timer stays at 0.
  struct Case {
    const char* what;
    bool horse;
    float speed;
    EnumSpeed pace;
    EnumSkill skill;
    bool earns;
  } cases[] = {
      {"riding", true, 2, EnumSpeed::run, EnumSkill::Riding, true},
      {"riding slowly", true, 0.5f, EnumSpeed::run, EnumSkill::Riding, false},
      {"running", false, 10, EnumSpeed::run, EnumSkill::Athletics, true},
      {"walking fast", false, 10, EnumSpeed::walk, EnumSkill::Athletics, false},
      {"jogging", false, 1, EnumSpeed::run, EnumSkill::Athletics, false},
  };
  game->game_mod = EnumGameMod::Battle;
  // Parked far from the soldier, so on the runs without it the horse is not offered as a mount.
  sc_horse* horse = Horse({20, 0, 20});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    player->run_timer = 0;
    ClassSkill& s = *unit->skills->skill[static_cast<size_t>(c.skill)];
    s.experience = 0;
    const int score = s.score;
    for (int i = 0; i < 21; ++i)
      Step([&] {
        man->script_horse = c.horse ? horse : nullptr;
        horse->velocity = {c.speed, 0, 0};
        man->velocity = {c.speed, 0, 0};
        man->speed_condition = c.pace;
        man->stamina = 100;
        game->DeltaTime = 0.25f;
      });
    // The gain may have been turned into a skill point, leaving little or no experience, so a
    // higher score counts as well.
    EXPECT_EQ(s.experience > 0 || s.score > score, c.earns);
    EXPECT_EQ(player->run_timer, c.earns ? 0.25f : 0.0f);
  }
}

}  // namespace

namespace BANNERET_UNIT {

TEST_F(PlayerTest, TheSpectatorsProfileShowsTheWatchedPlayerAndTrustsNoStrayAvatarNumber) {
  const auto sprite = eng::Resources::CreateSprite(eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255)));
  auto avatar = std::make_shared<ClassAvatar>();
  avatar->sprite = std::make_shared<ResourcesSprite>();
  avatar->sprite->current_texture = sprite;
  // One avatar only, so index 0 is the whole valid range. The numbers 1, -1 and 1 << 30 must leave
  // the image empty without reading past the list, while the name is still shown.
  options->avatar = {avatar};
  hud->text_spec_name = Make("name", hud->transform())->AddComponent<eng::UI::Text>();
  hud->img_spec_avatar = Make("avatar", hud->transform())->AddComponent<eng::UI::Image>();
  sc_man* watched = Spawn(unit, 1, {3, 0, 3}, "watched");
  eng::Object* records = Make("records");
  records->SetActive(false);
  auto* record = records->AddComponent<sc_player_info>();
  record->profile_name = "Hugh";
  watched->player_info = record;
  Frames(1);
  player->ResetPlayer();
  camera->target_man = watched;
  struct Case {
    int avatar;
    bool shown;
  } cases[] = {{0, true}, {1, false}, {-1, false}, {1 << 30, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.avatar);
    hud->img_spec_avatar->sprite = nullptr;
    record->avatar = c.avatar;
    // The watched soldier is set again after the frame so that Update sees him as the target,
    // whatever the frame did.
    Step([&] { camera->target_man = watched; });
    EXPECT_TRUE(hud->input_spec_profile->gameObject()->activeSelf());
    EXPECT_EQ(hud->text_spec_name->text, "Hugh");
    EXPECT_EQ(hud->text_spec_name->color, game->team[1]->color->color);
    EXPECT_EQ(hud->img_spec_avatar->sprite == sprite, c.shown);
  }
  // The arena scene plays the campaign's battle mode; its sc_arena marks it, and there the
  // profile stays hidden.
  eng::Object* arena = Make("arena");
  arena->SetActive(false);
  // Its mere presence in the game is the mark; the object stays inactive and runs no steps of its
  // own.
  game->script_arena = arena->AddComponent<sc_arena>();
  Step([&] { camera->target_man = watched; });
  EXPECT_FALSE(hud->input_spec_profile->gameObject()->activeSelf()) << "no profile in the arena";
}

}  // namespace

namespace BANNERET_UNIT {

// The squad button hands the screen to the squad panel once the player's side stands; a scene
// without a panel offers no button, so a press can never hide the HUD for good.
TEST_F(PlayerTest, TheSquadButtonNeedsASquadPanel) {
  eng::Object* fight_object = Make("Fight");
  auto* fight = fight_object->AddComponent<sc_fight>();
  fight->SetEnabled(false);
  fight->fight_sit[0]->create = true;  // the player's side has deployed
  player->script_fight = fight;
  hud->ui_but_squad = Control<gui_convas_button>("squad button");
  for (const bool panel : {false, true}) {
    SCOPED_TRACE(panel ? "with a panel" : "without a panel");
    player->squad_menu = panel ? &Make("squad panel")->transform() : nullptr;
    // Hidden at first, so its being active at the end is the controller's doing.
    if (panel) player->squad_menu->gameObject()->SetActive(false);
    hud->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(hud->ui_but_squad->gameObject()->activeSelf(), panel);
    // In the case without a panel the button is already hidden, and the press is forced on it to
    // show that the HUD stays even so.
    Step([&] { hud->ui_but_squad->down_pressed = true; });
    EXPECT_EQ(hud->gameObject()->activeSelf(), !panel) << "the HUD gives way only to a panel";
    if (panel) {
      EXPECT_TRUE(player->squad_menu->gameObject()->activeSelf());
    }
  }
}

}  // namespace
