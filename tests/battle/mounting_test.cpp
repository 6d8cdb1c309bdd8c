// Mounting, riding, dismounting and siege seats: the side a soldier climbs from, the unseen
// soldier's one-frame climb, the rider's reins and lance charge, the give-up on a pose that
// never comes, who brings a horse into battle, and seats filling and emptying.
#include "battle/characters/ai/sc_bot.h"
#include "battle/game/field/sc_fight.h"
#include "engine/anim/animator.h"
#include "horse_fixture.h"

namespace horse_test {
namespace BANNERET_UNIT {

using eng::Vector3;

// Adds one helper to the horse fixture. Its soldiers carry no animator unless a test gives them
// one, and that choice selects between the one-frame climb and the climb that is walked, played
// and ended by a clip event.
class MountingTest : public HorseTest {
 protected:
  // A soldier in the saddle of a new horse, after his one-frame climb.
  sc_man* Rider(sc_horse* h) {
    // The offset is along world x, not the horse's own side, so he stands at its right only while
    // the horse is not turned.
    sc_man* m = Soldier("rider", 0, h->transform()->position() + Vector3(1, 0, 0), 0);
    m->Mounting(h);
    Frames(1);
    return m;
  }
};

TEST_F(MountingTest, AnUnseenSoldierMountsInOneFrameAndRidesWithHisControls) {
  sc_horse* h = Horse({0, 0, 0}, 0);
  sc_man* m = Soldier("rider", 0, {1, 0, 0}, 0);
  m->Mounting(h);
  // These checks run before any frame: Mounting alone reserves the horse through script_man_busy
  // and turns the capsule into a trigger. The next frame moves him from script_man_busy to
  // script_man and clears the reservation.
  EXPECT_EQ(m->doing, EnumDoing::mounting_pos);
  EXPECT_EQ(h->script_man_busy.get(), m);
  EXPECT_TRUE(m->capsule_collider->is_trigger);
  Frames(1);
  EXPECT_EQ(m->doing, EnumDoing::none);
  EXPECT_EQ(m->use, sc_man::EnumUse::horse);
  EXPECT_EQ(h->script_man.get(), m);
  EXPECT_FALSE(h->script_man_busy);
  EXPECT_TRUE(m->rigid_body->isKinematic());
  EXPECT_FLOAT_EQ(m->potencial_speed, 10);

  // Run is repeated before each frame because the request does not last: two frames without it
  // bring throttle_temp back to 0. The direction's z of 1 arrives as throttle_temp and its x of
  // 0.3 as steer_temp.
  for (int i = 0; i < 50; ++i) {
    m->Run(Vector3(), Vector3(0.3f, 0, 1), 0, false);
    Frames(1);
  }
  EXPECT_FLOAT_EQ(h->throttle_temp, 1);
  EXPECT_FLOAT_EQ(h->steer_temp, 0.3f);
  EXPECT_LT((m->transform()->position() - h->bone->position()).magnitude(), 0.01f);
  // Stopping the controls stops asking the horse for speed.
  Frames(2);
  EXPECT_FLOAT_EQ(h->throttle_temp, 0);

  // Unseen, stepping off is at once.
  m->Dismounting();
  EXPECT_EQ(m->use, sc_man::EnumUse::none);
  EXPECT_FALSE(m->script_horse);
  EXPECT_FALSE(h->script_man);
  EXPECT_FALSE(m->capsule_collider->is_trigger);
  EXPECT_EQ(h->team, 2);
}

// The side is judged in the horse's own frame. At yaw 90 the horse faces world +x, so a soldier at
// z = -1 is at its right and one at z = 1 at its left.
TEST_F(MountingTest, TheSideDecidesWhereHeClimbsFromFrontAndBehindCountingAsRight) {
  struct Case {
    const char* what;
    float horse_yaw;
    Vector3 soldier;
    bool right;
  } cases[] = {
      {"at its right", 0, {1, 0, 0}, true},   {"at its left", 0, {-1, 0, 0}, false},
      {"in front", 0, {0, 0, 2}, true},       {"behind", 0, {0, 0, -2}, true},
      {"turned, at its right", 90, {0, 0, -1}, true}, {"turned, at its left", 90, {0, 0, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_horse* h = Horse({}, c.horse_yaw);
    sc_man* m = Soldier("rider", 0, c.soldier, 0);
    m->gameObject()->AddComponent<eng::Animator>();  // seen: the climb is walked and played
    m->animator = m->gameObject()->GetComponent<eng::Animator>();
    m->Mounting(h);
    EXPECT_EQ(m->mount_horse_right, c.right);
    // Sixty frames are enough for the walk to the horse's side. He then stays in mounting, since
    // nothing here calls Mount() to end the climb.
    Frames(60);
    EXPECT_EQ(m->doing, EnumDoing::mounting);
    // The climbing spot is 0.65 to the side in the horse's space. With yaw 90 and the right side,
    // (0.65, 0, 0) becomes (0, 0, -0.65) in the world.
    const Vector3 side = h->transform()->TransformDirection({c.right ? 0.65f : -0.65f, 0, 0});
    EXPECT_LT((m->transform()->position() - h->transform()->position() - side).magnitude(), 0.05f);
    eng::Destroy(m->gameObject());
    eng::Destroy(h->gameObject());
    Frames(1);
  }
}

TEST_F(MountingTest, MountingIsRefusedWhenBusy) {
  sc_horse* h = Horse();
  sc_man* m = Soldier("rider", 0, {1, 0, 0}, 0);
  m->Mounting(nullptr);
  m->doing = EnumDoing::force_siege;
  m->Mounting(h);
  EXPECT_FALSE(m->script_horse);
  // Being busy is cleared first, so the horse's death is the only reason left for the second
  // refusal.
  m->doing = EnumDoing::none;
  h->death = true;
  m->Mounting(h);
  EXPECT_FALSE(m->script_horse);
}

TEST_F(MountingTest, SettlingAndSteppingOffGiveUpOnAPoseThatNeverComes) {
  sc_horse* h = Horse();
  sc_man* m = Soldier("rider", 0, {1, 0, 0}, 0);
  m->animator = m->gameObject()->AddComponent<eng::Animator>();
  m->pelvus = &Make("abdomen", m->transform())->transform();
  m->pelvus->SetLocalPosition({0, 0.9f, 0});  // far from the saddle pose
  m->Mounting(h);
  // Called by hand straight after Mounting, which skips the walk and goes directly to settling
  // into the saddle.
  m->Mount();  // the climb clip's end event
  EXPECT_EQ(m->doing, EnumDoing::mounting_lerp_pos);
  // The wait is bracketed: he is still settling after 140 frames and seated by 160, although the
  // pelvis never reached the pose. Stepping off below is held to the same bounds.
  Frames(140);
  EXPECT_EQ(m->doing, EnumDoing::mounting_lerp_pos);
  Frames(20);
  EXPECT_EQ(m->doing, EnumDoing::none);
  EXPECT_EQ(m->use, sc_man::EnumUse::horse);

  // With an animator, stepping off takes stages: Dismounting starts it, Dismount() begins the
  // settling, and script_horse stays set until that settling ends or gives up.
  m->Dismounting();
  EXPECT_EQ(m->doing, EnumDoing::dismounting);
  m->Dismount();
  EXPECT_EQ(m->doing, EnumDoing::dismounting_lerp_pos);
  Frames(140);
  EXPECT_TRUE(m->script_horse);
  Frames(20);
  EXPECT_FALSE(m->script_horse);
  EXPECT_EQ(m->use, sc_man::EnumUse::none);
  EXPECT_FALSE(h->script_man);
}

// Each case after the first spoils one condition. Speed 7 charges and speed 6 does not, so the
// limit lies between them, and a knight_timer of 5 must still block the charge after 200 frames.
TEST_F(MountingTest, ALanceChargeNeedsGuardSpeedLanceAndCoolDown) {
  struct Case {
    const char* what;
    bool shielding, lance;
    float horse_speed, knight_timer;
    bool charge;
  } cases[] = {
      {"all of them", true, true, 7, 0, true},   {"no guard", false, true, 7, 0, false},
      {"no lance", true, false, 7, 0, false},    {"too slow", true, true, 6, 0, false},
      {"cooling down", true, true, 7, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_horse* h = Horse();
    sc_man* m = Rider(h);
    m->current_weapon = Weapon(c.lance ? combat_test::kSpear : combat_test::kSword, nullptr);
    m->shielding = c.shielding;
    m->knight_timer = c.knight_timer;
    h->magnitude = c.horse_speed;
    // He asks to aim 90 degrees aside in every case. The 200 frames let rotation_hor_clamp settle
    // within half a degree of its end value, 40 in a charge and the full 90 otherwise.
    m->rotation_hor = 90;
    Frames(200);
    EXPECT_EQ(m->knight_spear, c.charge);
    // In a charge the rider aims no more than 40 degrees aside.
    EXPECT_NEAR(m->rotation_hor_clamp, c.charge ? 40 : 90, 0.5f);
    m->Dismounting();
    eng::Destroy(m->gameObject());
    eng::Destroy(h->gameObject());
    Frames(1);
  }
}

// A field battle needs no castle and both horse switches on, while the arena gives a horse with
// both switches off. A hero's horse depends on his item's health: 29 brings none, and 30 brings
// one with 150, five for each point.
TEST_F(MountingTest, WhoBringsAHorseIntoBattle) {
  auto* fight = Make("Fight")->AddComponent<sc_fight>();
  auto* arena = Make("Arena")->AddComponent<sc_fight>();  // any component marks the arena
  struct Case {
    const char* what;
    bool field, castle, horses_active, setting_horses, in_arena, hero;
    float item_health;
    bool rides;
    int health;
  } cases[] = {
      {"a field battle", true, false, true, true, false, false, 0, true, 500},
      {"a castle battle", true, true, true, true, false, false, 0, false, 0},
      {"horses switched off", true, false, false, true, false, false, 0, false, 0},
      {"the map without horses", true, false, true, false, false, false, 0, false, 0},
      {"the arena", false, false, false, false, true, false, 0, true, 500},
      {"no battle with horses", false, false, true, true, false, false, 0, false, 0},
      {"a hero with a worn-out horse", true, false, true, true, false, true, 29, false, 0},
      {"a hero with a tired horse", true, false, true, true, false, true, 30, true, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fight->castle = c.castle;
    game->horses_active = c.horses_active;
    game->game_setting->horses = c.setting_horses;
    sc_man* m = Soldier("rider", 0, {}, 0);
    if (c.field) m->script_fight = fight;
    if (c.in_arena) m->script_arena = arena;
    m->unit->hero = c.hero;
    // Every soldier gets the item, but its health counts only for a hero: the plain field case has
    // 0 here and still rides a horse with 500.
    m->unit->item[6] = std::make_shared<ClassInventoryItem>();
    m->unit->item[6]->health = c.item_health;
    m->CreateHorse(kHorse);
    auto* h = dynamic_cast<sc_horse*>(m->script_horse.get());
    EXPECT_EQ(h != nullptr, c.rides);
    if (h) {
      EXPECT_EQ(m->use, sc_man::EnumUse::horse);
      EXPECT_EQ(h->health, c.health);
      eng::Destroy(h->gameObject());
    }
    eng::Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(MountingTest, SeatsFillAndEmpty) {
  sc_siege* engine = Engine(2);
  sc_man* a = Soldier("a", 0, {0, 0, 3}, 0);
  sc_man* b = Soldier("b", 0, {1, 0, 3}, 0);
  sc_man* c = Soldier("c", 0, {2, 0, 3}, 0);
  // Only a is a bot, which decides what happens to the weapon when each man leaves his seat.
  a->gameObject()->AddComponent<sc_bot>();
  a->script_bot = a->gameObject()->GetComponent<sc_bot>();
  // Seats are taken in call order, so a gets place 0, the driver's, b gets place 1, and c finds
  // the engine full.
  for (sc_man* m : {a, b, c}) m->UseSiege(engine);
  EXPECT_EQ(engine->place[0]->man.get(), a);
  EXPECT_EQ(engine->place[1]->man.get(), b);
  EXPECT_TRUE(engine->full);
  EXPECT_EQ(c->doing, EnumDoing::none);  // no seat left
  EXPECT_FALSE(c->script_siege);
  for (sc_man* m : {a, b}) {
    EXPECT_EQ(m->doing, EnumDoing::force_siege);
    EXPECT_EQ(m->use, sc_man::EnumUse::siege);
    EXPECT_EQ(m->weapon_index, 0);  // bare hands on a seat
  }
  Frames(100);
  EXPECT_LT((b->transform()->position() - engine->place[1]->point->position()).magnitude(), 0.01f);

  // Both controls start at 1 so that the two departures can be told apart: b leaving must keep
  // them, a leaving must zero them.
  engine->throttle = engine->steer = 1;
  b->UnuseSiege();  // not the driver
  EXPECT_FLOAT_EQ(engine->throttle, 1);
  EXPECT_FALSE(engine->full);
  EXPECT_EQ(b->weapon_index, 0);  // the player keeps his bare hands
  a->UnuseSiege();  // the driver (a bot) leaves
  EXPECT_FLOAT_EQ(engine->throttle, 0);
  EXPECT_FLOAT_EQ(engine->steer, 0);
  EXPECT_EQ(a->weapon_index, 1);  // the bot takes his weapon again
  EXPECT_FALSE(a->capsule_collider->is_trigger);
  EXPECT_FALSE(engine->place[0]->man);
  // Both seats are empty by now, and the newcomer is given the first one.
  c->UseSiege(engine);
  EXPECT_EQ(engine->place[0]->man.get(), c);
}

// Neither man is told to leave. The engine is only marked dead and the horse's object is
// destroyed, so the frames that follow must release the seat and put both men on foot.
TEST_F(MountingTest, ADestroyedEngineOrAVanishedHorseLeavesTheSoldierOnFoot) {
  sc_siege* engine = Engine(1);
  sc_man* m = Soldier("crew", 0, {}, 0);
  m->UseSiege(engine);
  engine->death = true;
  Frames(1);
  EXPECT_EQ(m->use, sc_man::EnumUse::none);
  EXPECT_FALSE(engine->place[0]->man);

  sc_horse* h = Horse({5, 0, 0});
  sc_man* r = Rider(h);
  ASSERT_EQ(r->use, sc_man::EnumUse::horse);
  eng::Destroy(h->gameObject());
  Frames(2);
  EXPECT_EQ(r->use, sc_man::EnumUse::none);
  // Riding made his body kinematic, so losing the horse has to undo that too, or physics would not
  // move him.
  EXPECT_FALSE(r->rigid_body->isKinematic());
}

}  // namespace
}  // namespace horse_test
