// The small components scenes attach to their objects: the spawn rectangle and radius
// markers, followers and spinners, activation and visibility switches, the random sound,
// the destructible prop with its health bar, link openers and the developer timer that
// reports at quit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/scenery/sc_area.h"
#include "battle/game/scenery/sc_followers.h"
#include "battle/game/scenery/sc_link.h"
#include "battle/game/scenery/sc_object.h"
#include "battle/game/scenery/sc_point_radius.h"
#include "battle/game/scenery/sc_random_sound.h"
#include "battle/game/scenery/sc_switches.h"
#include "battle/game/scenery/sc_test.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/gizmos.h"
#include "engine/render/renderer.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// Drives small scene components through a simulated engine, with objects built in code, frames
// stepped by hand, and then transforms, draw lists, sound sources or the log read back. A typical
// test creates an object with At, sets the component's fields, calls Frames so that its start and
// update steps run, and checks the result. The order matters, because what a component does at its
// start or on being enabled depends on what has been set by then. PropTest builds on the same
// fixture and adds a shared score counter and a helper that returns a prop already started. Random
// draws begin from a fixed seed, so the tests that sample many draws repeat from run to run.
class SceneComponentsTest : public test::EngineTest {
 protected:
  // The seed is set after the base set-up, so nothing done there can shift the sequence a test
  // draws from.
  void SetUp() override {
    EngineTest::SetUp();
    eng::Random::InitState(7);
  }
  // Returns the new component, not its object. The object is placed before the component is added,
  // so a component that reads its position early already sees the final one.
  template <class T>
  T* At(const std::string& name, Vector3 position) {
    eng::Object* o = Make(name);
    o->transform().SetPosition(position);
    return o->AddComponent<T>();
  }
};

// ---- markers ----

TEST_F(SceneComponentsTest, AnAreaWithTheDefaultsCovers100By100MetresAroundItsObject) {
  // The extents are half sizes, 50 each by default. Around x 30 and z -20 this gives x from -20 to
  // 80 and z from -70 to 30, the bounds checked below.
  auto* area = At<sc_area>("spawn", {30, 5, -20});
  float min_x = 1e9f, max_x = -1e9f, min_z = 1e9f, max_z = -1e9f;
  for (int i = 0; i < 2000; ++i) {
    const Vector3 p = area->RandomPoint();
    ASSERT_TRUE(area->Contains(p)) << p.x << " " << p.z;
    // Points are drawn in the x-z plane only; y is the object's own height.
    ASSERT_EQ(p.y, 5);
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_z = std::min(min_z, p.z), max_z = std::max(max_z, p.z);
  }
  EXPECT_GE(min_x, -20);
  EXPECT_LE(max_x, 80);
  EXPECT_GE(min_z, -70);
  EXPECT_LE(max_z, 30);
  // The bounds above would also hold if each draw returned the centre. Asking for more than 95 of
  // the 100 m shows that both sides are reached, which 2000 draws make practically certain.
  EXPECT_GT(max_x - min_x, 95) << "the draws spread over the whole width";
  EXPECT_GT(max_z - min_z, 95);

  struct Case {
    Vector3 point;
    bool inside;
  };
  // The edges belong to the area, so both opposite corners count as inside while 1 cm beyond a
  // side does not. Heights of 0 and 999 show that y plays no part in the test.
  const Case cases[] = {
      {{30, 5, -20}, true},     {{-20, 0, -70}, true},    {{80, 999, 30}, true},     {{80.01f, 5, 0}, false},
      {{-20.01f, 5, 0}, false}, {{30, 5, 30.01f}, false}, {{30, 5, -70.01f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(area->Contains(c.point), c.inside) << c.point.x << " " << c.point.z;

  // A negative extent is its size both ways.
  area->width = -10;
  // With width -10 the area runs from x 20 to 40. RandomPoint and Contains must treat the sign
  // alike, or a reversed range would reject the area's own points.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(area->Contains(area->RandomPoint()));
}

TEST_F(SceneComponentsTest, MarkersDrawTheirExtentsForTheEditor) {
  auto* area = At<sc_area>("area", {0, 2, 0});
  area->width = 3;
  area->height = 4;
  area->height_offset = 5;
  At<sc_point_radius>("stop point", {10, 0, 0});
  const auto& items = eng::Gizmos::Collect();
  // Four lines for the sides of the rectangle and one sphere for the radius marker. The area was
  // created first, so its lines take indices 0 to 3 and the sphere index 4.
  ASSERT_EQ(items.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i].kind, eng::GizmoKind::Line);
    EXPECT_EQ(items[i].color, eng::Color::green());
    // The object stands at 2 and the offset is 5, so the outline is drawn at 7.
    EXPECT_EQ(items[i].from.y, 7) << "at the object's height + height_offset";
    // The object is at x 0 and z 0, so each line must start at a corner (±3, ±4), whichever way
    // round the outline is drawn.
    EXPECT_EQ(std::abs(items[i].from.x), 3);
    EXPECT_EQ(std::abs(items[i].from.z), 4);
  }
  EXPECT_EQ(items[4].kind, eng::GizmoKind::WireSphere);
  EXPECT_EQ(items[4].radius, 10) << "the default radius";
  EXPECT_EQ(items[4].color, eng::Color::red());
}

// ---- followers and spinners ----

TEST_F(SceneComponentsTest, FollowersAndSpinnersMoveAsTheirFieldsSay) {
  struct Case {
    const char* name;
    // A function rather than a ready object, because the loop resets the runtime before each case
    // and anything built earlier would be gone.
    std::function<eng::Transform*()> make;  // returns what moves
    Vector3 position;
    Vector3 euler;
  };
  auto target = [this] {
    eng::Object* o = Make("army");
    o->transform().SetPosition({3, 7, 4});
    o->transform().SetEulerAngles({10, 30, 0});
    return &o->transform();
  };
  const Case cases[] = {
      {"a marker takes the target's x and z at its height, and its yaw + angle",
       [&] {
         auto* m = At<sc_mp_object>("marker", {0, 0, 0});
         m->target = target();
         m->set_position = m->set_rotation = true;
         // The target's yaw of 30 plus 15 gives 45. Its pitch of 10 is dropped, and the height of
         // 100 is the marker's own, not the target's 7.
         m->angle = 15;
         return m->transform();
       },
       {3, 100, 4},
       {0, 45, 0}},
      {"a marker set to follow neither stays",
       [&] {
         auto* m = At<sc_mp_object>("marker", {1, 2, 3});
         m->target = target();
         return m->transform();
       },
       {1, 2, 3},
       {0, 0, 0}},
      {"a marker without a target stays",
       [&] {
         auto* m = At<sc_mp_object>("marker", {1, 2, 3});
         m->set_position = m->set_rotation = true;
         return m->transform();
       },
       {1, 2, 3},
       {0, 0, 0}},
      {"the player's icon stands 10 m above the army with its rotation",
       [&] {
         auto* icon = At<sc_icon_player>("icon", {0, 0, 0});
         // Unlike the marker, the icon copies the whole rotation, pitch included, and its height
         // follows the target: 7 + 10 = 17.
         icon->target = target();
         return icon->transform();
       },
       {3, 17, 4},
       {10, 30, 0}},
      {"a turntable adds speed x time to its yaw, keeping its tilt",
       [this] {
         auto* turn = At<sc_place_rotate>("turntable", {0, 0, 0});
         // The starting tilt of 20 must survive while the yaw grows by 5 degrees in the second
         // that is run, at the default speed.
         turn->transform()->SetLocalEulerAngles({20, 0, 0});
         return turn->transform();
       },
       {0, 0, 0},
       {20, 5, 0}},
      {"a spinner turns about its own axes by axis x speed x time",
       [this] {
         auto* spin = At<sc_rotate_object>("windmill", {0, 0, 0});
         // Half an axis unit at the default speed gives 50 degrees in a second. The yaw of 90 set
         // next turns the object's z axis away from the world's, so a spin about the world axis
         // would fail the check.
         spin->axis = {0, 0, 0.5f};
         spin->transform()->SetEulerAngles({0, 90, 0});
         return spin->transform();
       },
       {0, 0, 0},
       {0, 90, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    eng::Transform* moved = c.make();
    Frames(10, 0.1);  // a second
    EXPECT_NEAR(Vector3::Distance(moved->position(), c.position), 0, 1e-3f) << moved->position().y;
    // Rotations are compared by the angle between them, since different Euler triples can describe
    // the same rotation.
    const float angle = eng::Quaternion::Angle(moved->rotation(), eng::Quaternion::Euler(c.euler));
    EXPECT_NEAR(angle, 0, 0.05f) << moved->eulerAngles().x << " " << moved->eulerAngles().y << " "
                                 << moved->eulerAngles().z;
  }
}

// ---- switches ----

TEST_F(SceneComponentsTest, AnActivatorSwitchesItsTargetsEachTimeItIsEnabled) {
  eng::Object* lamp = Make("lamp");
  eng::Object* gate = Make("gate");
  gate->SetActive(false);
  // A reference whose object is destroyed before use. It sits between the lamp and the gate in the
  // list, so the activator has to skip it and still reach the gate.
  eng::Ref<eng::Transform> gone = &Make("gone")->transform();
  eng::Runtime::Get().DestroyNow(gone->gameObject());
  auto* on = Make("on")->AddComponent<sc_onenabled_activate>();
  // Switching happens at the moment of enabling, so the component is turned off while its targets
  // are filled in and then turned on with the full list.
  on->SetEnabled(false);
  on->targets = {&lamp->transform(), gone, &gate->transform()};
  on->activate = true;
  on->SetEnabled(true);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_TRUE(gate->activeSelf());

  on->SetEnabled(false);
  on->activate = false;
  lamp->SetActive(true);
  EXPECT_TRUE(lamp->activeSelf()) << "disabling it switches nothing";
  on->SetEnabled(true);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(gate->activeSelf());
}

TEST_F(SceneComponentsTest, AVisibilityWatcherReadsItsRenderersFlagEveryFrame) {
  eng::Object* tree = Make("tree");
  auto* renderer = tree->AddComponent<eng::MeshRenderer>();
  auto* watcher = tree->AddComponent<sc_object_visible>();
  // A watcher with no renderer beside it must run its updates without one and keep reporting not
  // visible.
  auto* bare = Make("no renderer")->AddComponent<sc_object_visible>();
  renderer->ForceVisible(true);
  Frames(2);
  // The watcher was given no renderer; it found the one on its own object.
  EXPECT_EQ(watcher->render.get(), renderer);
  EXPECT_TRUE(watcher->visible);
  renderer->ForceVisible(false);
  Frames(2);
  EXPECT_FALSE(watcher->visible);
  EXPECT_FALSE(bare->visible);
}

// ---- random sound ----

TEST_F(SceneComponentsTest, ARandomSoundPlaysOneOfItsEntriesAtItsVolume) {
  eng::SetContentDir(BANNERET_CONTENT_DIR);
  const char* clips[] = {"audio/round_hit/0", "audio/voice_laugh/0", "audio/breath/0"};
  std::vector<std::shared_ptr<ClassAudio>> sounds;
  for (int i = 0; i < 3; ++i) {
    auto a = std::make_shared<ClassAudio>();
    a->audio.path = clips[i];
    // Volumes of 0.2, 0.4 and 0.6 differ, so a clip played with another entry's volume would show.
    a->volume = 0.2f * static_cast<float>(i + 1);
    sounds.push_back(a);
  }
  std::vector<int> played(3, 0);
  // Each object picks an entry once, so thirty fresh objects give thirty picks. The chance that a
  // fair pick leaves out one of three entries is about 1 in 60,000.
  for (int n = 0; n < 30; ++n) {
    eng::Object* o = Make("birds");
    auto* source = o->AddComponent<eng::AudioSource>();
    // With this off, a playing source can only have been started by the random sound component.
    source->play_on_awake = false;
    o->AddComponent<sc_random_sound>()->sounds = sounds;
    Frames(1);
    ASSERT_TRUE(source->isPlaying());
    int entry = -1;
    for (int i = 0; i < 3; ++i)
      if (source->clip == eng::Resources::Load<eng::AudioClip>(clips[i])) entry = i;
    ASSERT_GE(entry, 0);
    EXPECT_FLOAT_EQ(source->volume, sounds[entry]->volume);
    ++played[entry];
  }
  for (int i = 0; i < 3; ++i) EXPECT_GT(played[i], 0) << clips[i];

  // Nothing to play, or nothing to play it on: no sound and no harm.
  eng::Object* quiet = Make("quiet");
  auto* source = quiet->AddComponent<eng::AudioSource>();
  source->play_on_awake = false;
  quiet->AddComponent<sc_random_sound>();
  Make("no source")->AddComponent<sc_random_sound>()->sounds = sounds;
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  // The content folder is set outside the fixture's own set-up, so the test puts it back itself
  // and drops the clips loaded from it.
  eng::Resources::Clear();
  eng::SetContentDir({});
}

// ---- the destructible prop ----

class PropTest : public SceneComponentsTest {
 protected:
  // The counter is made before any prop, because a prop looks for it once, at its start.
  void SetUp() override {
    SceneComponentsTest::SetUp();
    score = Make("ObjectScore")->AddComponent<sc_object_score>();
  }
  // Start overwrites health with the maximum, so tests that need another value set it after this
  // call.
  sc_object* Prop(Vector3 at = {}) {
    auto* prop = At<sc_object>("barrel", at);
    Frames(1);  // started: full health, found the counter, waiting for a hit
    return prop;
  }
  sc_object_score* score = nullptr;
};

TEST_F(PropTest, AtStartItHasFullHealthFindsTheCounterAndWaitsDisabled) {
  eng::Object* cart = Make("cart");
  eng::Object* o = Make("barrel", &cart->transform());
  auto* prop = o->AddComponent<sc_object>();
  prop->health_max = 250;
  // A value unlike the maximum, to show that start replaces it rather than keeping what was
  // stored.
  prop->health = 3;
  prop->detach_parent = true;
  Frames(1);
  EXPECT_EQ(prop->health, 250);
  EXPECT_EQ(prop->script_score.get(), score);
  EXPECT_EQ(o->transform().parent(), nullptr);
  EXPECT_FALSE(prop->enabled());
  prop->Damage(1, {});
  EXPECT_TRUE(prop->enabled()) << "a hit shows its bar";
}

// The damage is the power times a random factor from 1 to 1.5: 80 to 120 here, leaving between 20
// and -20 of the 100 health.
TEST_F(PropTest, AHitOf80On100HealthCostsBetween80And120) {
  int destroyed = 0, survived = 0;
  for (int i = 0; i < 200; ++i) {
    sc_object* prop = Prop();
    prop->Damage(80, {});
    ASSERT_GE(prop->health, -20);
    ASSERT_LE(prop->health, 20);
    (prop->death ? destroyed : survived) += 1;
    // Exactly 0 already counts as destroyed.
    EXPECT_EQ(prop->death, prop->health <= 0);
  }
  EXPECT_GT(destroyed, 0) << "one hit can destroy it";
  EXPECT_GT(survived, 0);
  EXPECT_EQ(score->score, destroyed);
}

TEST_F(PropTest, ItsFirstDeathCountsOnceAndTheComponentGoesWhileTheObjectStays) {
  sc_object* prop = Prop();
  // These references turn empty when their target is destroyed, so they can be tested after the
  // frame in which a plain pointer would dangle.
  eng::Ref<sc_object> ref = prop;
  eng::Ref<eng::Object> object = prop->gameObject();
  prop->Damage(200, {});
  // Destruction takes effect later in the frame, so the component can still be hit here. Its death
  // flag must stop the second hit from scoring again.
  prop->Damage(200, {});  // in the same frame, before the component goes
  EXPECT_TRUE(prop->death);
  EXPECT_EQ(score->score, 1);
  EXPECT_EQ(prop->GetComponent<eng::Rigidbody>(), nullptr) << "no body unless asked";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(object);

  // Without a counter in the scene a prop still breaks.
  eng::Destroy(score->gameObject());
  Frames(1);
  eng::Ref<sc_object> lone = Prop();
  lone->Damage(500, {});
  Frames(1);
  EXPECT_FALSE(lone);
}

TEST_F(PropTest, WhenAskedItFallsAsARigidBodyPushedByTheHit) {
  sc_object* prop = Prop();
  prop->death_rigidbody = true;
  prop->rigidbody_mass = 40;
  // Kept separately because the prop component removes itself after dying, while the object and
  // its new body live on.
  eng::Object* o = prop->gameObject();
  prop->Damage(200, {0, 0, 1});
  auto* body = o->GetComponent<eng::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass(), 40);
  Frames(3, 0.02);
  EXPECT_GT(body->velocity().z, 1) << "pushed along the force";

  // One that already has a body keeps it.
  sc_object* cart = Prop({10, 0, 0});
  cart->death_rigidbody = true;
  // Added before the hit. The mass of 3 must remain afterwards, so the prop may neither add a
  // second body nor write its own mass into this one.
  auto* own = cart->gameObject()->AddComponent<eng::Rigidbody>();
  own->SetMass(3);
  cart->Damage(200, {});
  EXPECT_EQ(cart->gameObject()->GetComponents<eng::Rigidbody>().size(), 1u);
  EXPECT_EQ(own->mass(), 3);
}

TEST_F(PropTest, AHitWhosePowerIsNotANumberIsRefused) {
  sc_object* prop = Prop();
  // Neither value has a meaningful integer form, and health is an integer, so the hit is rejected
  // whole: no health lost, no death, only a log entry.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    prop->Damage(bad, {});
    EXPECT_EQ(prop->health, 100);
    EXPECT_FALSE(prop->death);
  }
  EXPECT_TRUE(LogHas("refused"));
  // A huge one is a sure kill, not an overflow.
  prop->Damage(std::numeric_limits<float>::max(), {});
  EXPECT_TRUE(prop->death);
  EXPECT_EQ(prop->health, std::numeric_limits<int>::min());
}

TEST_F(PropTest, ItsHealthBarSitsAboveItAndShowsHealthInColour) {
  const int old_w = eng::Screen::width(), old_h = eng::Screen::height();
  eng::Screen::SetSize(1920, 1080);  // the bar is (1920 + 1080) / 30 = 100 by 20 pixels
  eng::GUI::ResetState();
  eng::Object* cam = Make("camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -5});
  cam->AddComponent<eng::Camera>();
  const auto back = eng::Resources::CreateTexture(1, 1, {0, 0, 0, 255});
  const auto fill = eng::Resources::CreateTexture(1, 1, {255, 255, 255, 255});
  struct Case {
    const char* name;
    int health;
    // Distance to the camera at z -5 is taken from the prop itself. At z 4.9 the bar's point is
    // 9.9 m away but the prop, 2 m lower, is 10.1 m away, so no bar appears. At z -8 the prop is
    // only 3.6 m away, so that case rests on the check for being behind the camera.
    Vector3 prop;  // the bar's point is 2 m above: (0, 0, 0) is the middle of the screen
    bool draw_health;
    bool hit;
    // Expected width in pixels. The full bar is 100 pixels and the maximum health 100, so the two
    // numbers match, and 150 health is capped at 100.
    float fill;  // 0: no bar
    eng::Color color;
  };
  const Case cases[] = {
      {"healthy", 90, {0, -2, 0}, true, true, 90, eng::Color::green()},
      {"at 60", 60, {0, -2, 0}, true, true, 60, eng::Color::green()},
      {"below 60", 59, {0, -2, 0}, true, true, 59, eng::Color::yellow()},
      {"below 30", 29, {0, -2, 0}, true, true, 29, eng::Color::red()},
      {"more than its maximum", 150, {0, -2, 0}, true, true, 100, eng::Color::green()},
      {"not hit yet", 90, {0, -2, 0}, true, false, 0, {}},
      {"bar switched off", 90, {0, -2, 0}, false, true, 0, {}},
      {"no health left", 0, {0, -2, 0}, true, true, 0, {}},
      {"the camera 10 m away or more", 90, {0, -2, 4.9f}, true, true, 0, {}},
      {"behind the camera", 90, {0, -2, -8}, true, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_object* prop = Prop(c.prop);
    prop->draw_health = c.draw_health;
    prop->tex_health1 = back;
    prop->tex_health2 = fill;
    // A hit of no power costs nothing but enables the component, which is what lets the bar be
    // drawn.
    if (c.hit) prop->Damage(0, {});
    // Written directly, after the hit, so a health of 0 tests the drawing alone: no death is
    // triggered and the prop is still there.
    prop->health = c.health;
    Frames(1);
    std::vector<eng::GUI::DrawCommand> bars;
    // The commands are copied, because the next frame, run before the checks, replaces the draw
    // list they point into.
    for (const auto* command : eng::GUI::LastFrameDrawList().All(eng::GUI::DrawKind::Texture)) bars.push_back(*command);
    // Removed before the checks, so that the early continue cannot leave a prop whose bar would
    // show up in the next case.
    eng::Destroy(prop->gameObject());
    Frames(1);
    if (c.fill == 0) {
      EXPECT_TRUE(bars.empty());
      continue;
    }
    // The order matters: the background is drawn first and the coloured part over it.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].texture, back);
    EXPECT_EQ(bars[0].tint, eng::Color::white());
    EXPECT_EQ(bars[1].texture, fill);
    EXPECT_EQ(bars[1].tint, c.color);
    // Centred on the point at (960, 540): 960 - 50 = 910 across, and 540 - 20 = 520 down, as y
    // grows downwards.
    EXPECT_NEAR(bars[0].rect.x, 910, 0.01f);
    EXPECT_NEAR(bars[0].rect.y, 520, 0.01f) << "its bottom edge on the point";
    EXPECT_EQ(bars[0].rect.width, 100);
    EXPECT_EQ(bars[0].rect.height, 20);
    EXPECT_EQ(bars[1].rect.x, bars[0].rect.x);
    EXPECT_EQ(bars[1].rect.y, bars[0].rect.y);
    EXPECT_EQ(bars[1].rect.width, c.fill);
    EXPECT_EQ(bars[1].rect.height, 20);
  }
  // The screen size outlives the test, so the former one is restored for those that follow.
  eng::Screen::SetSize(old_w, old_h);
}

// ---- links ----

TEST_F(SceneComponentsTest, LinkButtonsOpenTheirConfiguredLinks) {
  eng::Device::Headless::Reset();
  eng::Object* o = Make("links");
  auto* links = o->AddComponent<sc_link>();
  links->link = {"https://example.com/store", "https://example.com/forum"};
  // The method is found by its name in text, so renaming OpenURL would break such buttons without
  // a compile error. Indices count from 0, so 1 is the second link.
  o->CallByName("OpenURL", {1});  // as a canvas button calls it
  EXPECT_EQ(eng::Device::Headless::lastOpenedUrl(), "https://example.com/forum");
  links->OpenURL(0);
  EXPECT_EQ(eng::Device::Headless::lastOpenedUrl(), "https://example.com/store");
  EXPECT_EQ(eng::Device::Headless::openedCount(), 2);

  // The nearest bad numbers on either side: one past the last link and one before the first.
  for (int bad : {2, -1}) {
    // Cleared each time, so the message found can only come from this call.
    log.clear();
    links->OpenURL(bad);
    EXPECT_TRUE(LogHas("error: sc_link.OpenURL on links: no link " + std::to_string(bad) + " of 2"));
  }
  EXPECT_EQ(eng::Device::Headless::openedCount(), 2) << "a link number out of range opens nothing";

  auto* simple = Make("link")->AddComponent<sc_link_simple>();
  simple->OpenURL();
  EXPECT_EQ(eng::Device::Headless::openedCount(), 2) << "no link, nothing opened";
  simple->link = "https://example.com/news";
  simple->OpenURL();
  EXPECT_EQ(eng::Device::Headless::lastOpenedUrl(), "https://example.com/news");
}

// ---- developer timer ----

TEST_F(SceneComponentsTest, TheDeveloperTimerMovesItsTargetAndReportsTheRunTimeAtQuit) {
  eng::Object* box = Make("box");
  At<sc_test3>("timer", {})->target = &box->transform();
  Frames(4, 0.25);
  EXPECT_EQ(box->transform().position(), Vector3(0, 4, 4));
  // Nothing is reported while frames are running; the line appears only once the quit calls are
  // made.
  EXPECT_FALSE(LogHas("Run time"));
  eng::Runtime::Get().RunQuitCalls();
  // Four frames of 0.25 s add up to the 1.0 reported, so the time is the simulated one and not
  // that of the wall clock.
  EXPECT_TRUE(LogHas("info: Run time 1.0")) << (log.empty() ? "" : log.back());
}

}  // namespace
