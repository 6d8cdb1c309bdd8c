// The older all-in-one siege engine on a small fixture (no scene holds it): its built-in ram
// driver running out of route, the catapult's aim, the hit feed, the developer key and the
// checks on its remote calls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../engine/net/client_fixture.h"
#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/feeds/gui_damage.h"
#include "battle/hud/sc_input.h"
#include "battle/siege/sc_siege_new.h"
#include "engine/anim/anim.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"
#include "support/engine_fixture.h"

namespace {

using eng::Vector3;

// Builds the game, its input and two hit feeds by hand, then makes bare engines and soldiers and
// reads the engine's fields after a call or a few frames. The local tests share one game and
// input, so a feed must be emptied before its entries are counted. Some tests read the result of a
// call at once; others run frames, because the route, the crew, the fire cycle and the wreck check
// work in the engine's own update. The second fixture gives its engine a network view instead and
// sends it remote calls from another client.
class SiegePrototypeTest : public test::EngineTest {
 protected:
  // Both objects are switched off before their components are added, so they serve as holders of
  // linked fields. Two separate feeds let a test tell a hit on the engine we operate from a hit we
  // dealt.
  void SetUp() override {
    EngineTest::SetUp();
    eng::Object* g = Make("Game");
    g->SetActive(false);
    game = g->AddComponent<sc_game>();
    eng::Object* i = Make("Input");
    i->SetActive(false);
    input = i->AddComponent<sc_input>();
    input->damage_player = i->AddComponent<gui_damage>();
    input->damage_enemy = i->AddComponent<gui_damage>();
    game->script_input = input;
  }
  // Unlike the soldiers, the engine's object stays active, so Frames runs its update. It is marked
  // controlled but has no crew; a test that needs a driver sets controll_man itself.
  sc_siege_new* Engine(sc_siege_new::EnumSiegeType type) {
    eng::Object* o = Make("Prototype");
    auto* s = o->AddComponent<sc_siege_new>();
    s->type = type;
    s->script_game = game;
    s->controlled = true;
    s->shot_point = &Make("shot_point", &o->transform())->transform();
    s->target_point = &Make("target_point", &o->transform())->transform();
    s->findman_timer = -100;  // no crew search in these tests
    return s;
  }
  // The object stays inactive, so a soldier here is a set of fields for the engine to read and
  // clear. The player flag is what makes him ours for the hit feeds.
  sc_man* Soldier(bool bot, bool player = false) {
    eng::Object* o = Make("Soldier");
    o->SetActive(false);
    auto* m = o->AddComponent<sc_man>();
    if (bot) m->script_bot = o->AddComponent<sc_bot>();
    m->player = player;
    return m;
  }
  sc_game* game = nullptr;
  sc_input* input = nullptr;
};

// The ram starts half a metre past point 1 of points 0 to 2 (z 10.5 against 10). One frame moves
// current_point to 2, the last index, and clears activate, but the seat keeps its man until the
// crew update.
TEST_F(SiegePrototypeTest, RamAtItsLastRoutePointGoesOutOfUseAndItsCrewLeavesAtTheNextUpdate) {
  auto* gate = Make("Gate")->AddComponent<sc_unit>();
  gate->transform()->SetPosition({0, 0, 100});
  game->game_setting->gate = gate;
  sc_siege_new* s = Engine(sc_siege_new::EnumSiegeType::ram);
  for (float z : {0.0f, 10.0f, 20.0f}) {
    eng::Object* p = Make("Point");
    p->transform().SetPosition({0, 0, z});
    s->point.push_back(&p->transform());
  }
  s->current_point = 1;
  s->transform()->SetPosition({0, 0, 10.5f});
  sc_man* bot = Soldier(true);
  bot->script_siege = s;
  auto seat = std::make_shared<sc_siege_new::ClassPlace>();
  // The bot is linked in four places: the seat's man and busy_man, the engine's controll_man and
  // his own script_siege. All four must be empty once he leaves, or one side would still point at
  // the other.
  seat->man = seat->busy_man = bot;
  s->place.push_back(seat);
  s->controll_man = bot;

  Frames(1);
  EXPECT_EQ(s->enemy_gate.get(), gate);
  EXPECT_EQ(s->current_point, 2);
  EXPECT_FALSE(s->activate);
  EXPECT_EQ(seat->man.get(), bot);  // not before the crew update

  // Puts the crew timer just short of 5 s, so one 0.01 s frame takes it to 5.005 and the crew
  // update runs without hundreds of frames.
  s->timer_5 = 4.995f;
  Frames(1);
  EXPECT_FALSE(seat->man);
  EXPECT_FALSE(seat->busy_man);
  EXPECT_FALSE(bot->script_siege);
  EXPECT_FALSE(s->controll_man);
  EXPECT_EQ(s->mans_throttle, 0);
}

TEST_F(SiegePrototypeTest, CatapultAimingAboveItsShotPointGetsNoHeightCorrection) {
  sc_siege_new* s = Engine(sc_siege_new::EnumSiegeType::catapult);
  s->projectile_mass = 50;
  s->shot_point->SetPosition({0, 10, 0});
  // v = 60000 / 50 / 20 = 60 m/s; the ballistic part alone, for a target at the same pitch.
  const float g = eng::Physics::gravity().y;
  // Follows from sin(2a) = d * g / v^2 with v^2 = 60 * 60 = 3600. Gravity's y is negative, so -d *
  // g is positive; the last factors turn radians into degrees, halve the double angle and make it
  // negative. With a gravity of -9.81 the target 20 m above has d = 82.5, a sine of 0.225 and a
  // result of about -6.5 degrees.
  auto ballistic = [&](const Vector3& at) {
    const float d = Vector3::Distance({0, 10, 0}, at);
    return std::asin(-d * g / 3600) * -57.29578f * 0.5f;
  };
  struct Case {
    const char* name;
    Vector3 at;
    float height_term;
  };
  // Heights count from the shot point at y 10, so y 30 is 20 m above it and y 0 is 10 m below.
  // Only the lower target expects the extra 0.7 degrees.
  const Case cases[] = {
      {"20 m above", {0, 30, 80}, 0},
      {"10 m below", {0, 0, 80}, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 dir = c.at - Vector3(0, 10, 0);
    const float pitch = eng::Quaternion::LookRotation(dir).eulerAngles().x;
    s->SetShotAngle(c.at);
    EXPECT_NEAR(s->fire_angle, c.height_term + pitch + ballistic(c.at), 1e-3);
  }
  // Out of reach: the last angle stays.
  const float last = s->fire_angle;
  // At about 5,000 m the sine would have to be far above 1 (13.6 at a gravity of 9.81), and no
  // angle has that. The comparison below would also catch a NaN, since NaN equals nothing.
  s->SetShotAngle({0, 10, 5000});
  EXPECT_EQ(s->fire_angle, last);
}

TEST_F(SiegePrototypeTest, HitsFeedTheMarkerAndADeadOneStillShowsSix) {
  struct Case {
    const char* name;
    bool dead;
    int health;
    float hit;
    bool we_operate;  // else we dealt the hit
    int marker;
    std::string text;
  };
  // The text is the hit as a share of health_max, capped: 250 / 1000 gives 25% and 2000 / 1000
  // gives 100%. Marker 7 goes with the hit that fells the engine; one already dead gets 6, like
  // one still standing.
  const Case cases[] = {
      {"a standing one we strike", false, 1000, 250, false, 6, "25%"},
      {"a dead one we strike", true, 0, 250, false, 6, "25%"},
      {"the one we operate falls", false, 200, 250, true, 7, "25%"},
      {"a hit larger than the whole health", false, 100, 2000, false, 7, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_siege_new* s = Engine(sc_siege_new::EnumSiegeType::catapult);
    s->health_max = 1000;
    s->health = c.health;
    s->death = c.dead;
    sc_man* us = Soldier(false, true);
    if (c.we_operate) s->controll_man = us;
    gui_damage* feed = c.we_operate ? input->damage_player.get() : input->damage_enemy.get();
    feed->element.clear();
    s->Damage(c.hit, {}, 0, c.we_operate ? nullptr : us);
    // Damage may take off from 1 to 1.5 times the hit, so the result is a range: 1000 health hit
    // for 250 ends between 625 and 750. The third case, 200 health hit for 250, falls at either
    // end of it.
    EXPECT_LE(s->health, c.health - static_cast<int>(c.hit));
    EXPECT_GE(s->health, c.health - static_cast<int>(c.hit * 1.5f));
    ASSERT_EQ(feed->element.size(), 1u);
    EXPECT_EQ(feed->element[0]->icon, c.marker);
    EXPECT_EQ(feed->element[0]->text, c.text);
    // Falling switches the object off, so marker 7 goes with an inactive engine. The one that was
    // dead before the hit stays active, as it was.
    EXPECT_EQ(s->gameObject()->activeSelf(), c.marker == 6);
    // Nobody of ours involved: no feed.
    feed->element.clear();
    s->controll_man = nullptr;
    s->Damage(10, {}, 0, Soldier(false, false));
    EXPECT_TRUE(feed->element.empty());
  }
}

// The fire cycle is read off the clips' time, which a once clip rewinds to 0 as it ends:
// the shot at half the "fire" clip, then "load" (or the reload at once), then 2 s to reload.
TEST_F(SiegePrototypeTest, FireCycleFollowsTheClips) {
  // The times add up the 1 s clips and the 2 s reload: 1 + 2 = 3 s without a load clip, 0 + 2 = 2
  // s without a clip player. With both clips the engine is ready at 3.9 s, a little before the
  // plain sum of 4.
  struct Case {
    const char* name;
    bool player, load_clip;
    float shot_after;    // seconds from Fire
    float loaded_after;  // loaded again, idle
  };
  const Case cases[] = {
      {"fire and load clips", true, true, 0.5f, 3.9f},
      {"no load clip", true, false, 0.5f, 3.0f},
      {"no clip player", false, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_siege_new* s = Engine(sc_siege_new::EnumSiegeType::catapult);
    s->script_game = nullptr;  // the stone itself is the battle manager's
    s->reload_timer_max = 2;
    if (c.player) {
      auto* a = s->gameObject()->AddComponent<eng::Animation>();
      for (const char* n : {"idle", "move", "fire", "load"}) {
        if (std::string(n) == "load" && !c.load_clip) continue;
        auto b = eng::ClipBuilder(n).Length(1).Position("shot_point", 0, {}).Position("shot_point", 1, {});
        if (std::string(n) == "idle" || std::string(n) == "move") b.Wrap(eng::WrapMode::Loop);
        a->AddClip(b.Build(), n);
      }
      s->anim_component = a;
    }
    Frames(1);
    s->Fire();
    EXPECT_EQ(s->condition, sc_siege_new::EnumCondition::fire);
    float shot = -1, loaded = -1;
    // A frame counts as 0.01 s. The first frame without the stone is the shot, and the first with
    // it back is the reload. If either does not come, its time stays -1 and the checks below fail.
    for (float t = 0.01f; t < 5 && loaded < 0; t += 0.01f) {
      Frames(1);
      if (shot < 0 && !s->have_projectile) shot = t;
      if (shot >= 0 && s->have_projectile) loaded = t;
      // Until the shot the stone is still in place, so Fire is called again after each of those
      // frames. If such a call restarted the cycle, the shot would slip past its 0.5 s.
      if (loaded < 0 && s->have_projectile) {
        s->Fire();  // refused while the cycle runs
      }
    }
    EXPECT_NEAR(shot, c.shot_after, 0.03f);
    EXPECT_NEAR(loaded, c.loaded_after, 0.05f);
    EXPECT_EQ(s->condition, sc_siege_new::EnumCondition::idle);
    eng::Destroy(s->gameObject());
    Frames(1);
  }
}

// Runs with the switch off, then on. The key is released and a frame run before the round ends, so
// the second round starts with a fresh press.
TEST_F(SiegePrototypeTest, KeyKWrecksItOnlyWithTheDeveloperSwitch) {
  for (int developer : {0, 1}) {
    SCOPED_TRACE(developer);
    eng::Settings::SetInt("developer_keys", developer);
    sc_siege_new* s = Engine(sc_siege_new::EnumSiegeType::catapult);
    Frames(1);
    eng::InputFeed::KeyDown(eng::KeyCode::K);
    Frames(2);
    eng::InputFeed::KeyUp(eng::KeyCode::K);
    Frames(1);
    EXPECT_EQ(s->death, developer == 1);
    EXPECT_EQ(s->gameObject()->activeSelf(), developer != 1);
  }
}

TEST_F(SiegePrototypeTest, NegativeDamageIsDroppedAndEmptyHealthRemovesIt) {
  sc_siege_new* s = Engine(sc_siege_new::EnumSiegeType::catapult);
  s->health = 50;
  s->DamageNet(-30);  // it would heal
  EXPECT_EQ(s->health, 50);
  EXPECT_TRUE(LogHas("DamageNet on siege engine \"Prototype\": dropped -30"));
  // The amount comes off as given, with no floor at zero: 50 - 60 = -10.
  s->DamageNet(60);
  EXPECT_EQ(s->health, -10);
  Frames(1);  // the frame's own check wrecks it
  EXPECT_TRUE(s->death);
}

// Online, the remote calls that remove the engine or give its view away are checked.
class SiegePrototypeOnlineTest : public test::ClientTest {};

TEST_F(SiegePrototypeOnlineTest, TheViewGoesOnlyToWhoAsksAndDamageNeverHeals) {
  HostHere();
  test::NetTestClient& other = OtherJoins("Other");
  ASSERT_TRUE(Until([] { return eng::Network::PlayerList().size() == 2; }));
  int theirs = 0;
  for (const auto& p : eng::Network::PlayerList())
    if (!p->is_local) theirs = p->actor_number;
  const int ours = eng::Network::LocalPlayer()->actor_number;
  constexpr int kView = 2001;
  eng::Object* o = Make("Prototype");
  // Stays inactive until the view and its id are set, so the engine does not run a frame without
  // them.
  o->SetActive(false);
  auto* s = o->AddComponent<sc_siege_new>();
  s->findman_timer = -100;
  auto* view = o->AddComponent<eng::NetworkView>();
  view->view_id = kView;
  s->net_view = view;
  o->SetActive(true);
  Frames(1);
  ASSERT_TRUE(view->IsMine());  // the room's, and we are the master
  auto send = [&](const std::string& method, eng::net::WireValue arg) {
    other.Send(eng::net::Rpc{0, kView, eng::net::RpcTarget::Player, ours, method, {arg}});
  };

  // The request on our behalf goes out before the negative damage. Once the damage is logged as
  // dropped, the request ahead of it has been handled too, so its log line and the unchanged owner
  // need no wait of their own.
  send("SetViewIDNet", eng::net::PlayerRef{ours});  // asks for the view on our behalf
  send("DamageNet", int32_t{-40});
  ASSERT_TRUE(Until([&] { return LogHas("DamageNet on siege engine \"Prototype\": dropped -40"); }));
  EXPECT_TRUE(LogHas("SetViewIDNet on siege engine \"Prototype\": dropped"));
  EXPECT_EQ(view->owner_actor, 0);
  EXPECT_EQ(s->health, 100);

  // The blow goes out ahead of the request that gives the view away, while we still run the
  // engine. Once the owner has changed, 100 - 40 = 60 shows that it landed.
  send("DamageNet", int32_t{40});
  send("SetViewIDNet", eng::net::PlayerRef{theirs});
  ASSERT_TRUE(Until([&] { return view->owner_actor == theirs; }));
  EXPECT_EQ(s->health, 60);
}

}  // namespace
