// The castle gate: leaves torn off by physics and broken by a lethal hit, the hit texts of
// the local player, sword bots kicking it, its fall and opening, and online its owner
// deciding its health with the fall and opening reaching every copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_bot.h"
#include "battle/game/field/sc_fight.h"
#include "battle/hud/feeds/gui_damage.h"
#include "battle/siege/sc_bomb.h"
#include "battle/siege/sc_explosion.h"
#include "battle/siege/sc_gate.h"
#include "battle/siege/sc_gate_proto.h"
#include "combat_fixture.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/nav/nav.h"
#include "engine/physics/joints.h"

namespace {

// Gate() puts one clip in each sound list and LastClip() compares against the same two paths, so
// the clip a gate chose can be told from a single entry. A second clip in either list would have
// to be recognised there too.
constexpr const char* kHitClip = "audio/hit_weapon/1_blade_metal";
constexpr const char* kCrashClip = "audio/hit_weapon/5_metal_metal";

class GateTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);  // the hit and crash clips
    fight = Make("Fight")->AddComponent<sc_fight>();
    fight->tactic_team = 1;
    // Gate() hands the gate the game but no fight, so this link is how its fall or opening can
    // reach can_attack on this fight.
    game->scrip_fight = fight;
  }

  // A gate of `leaves` leaves, each an intact form on a stand-in hinge (any component: the
  // test breaks it by destroying it) and a broken form of two debris pieces.
  sc_gate* Gate(int leaves, int health = 1000) {
    // The box on the root is the gate's blocking collider. Tests that need a trigger add a second
    // box to the same root and leave this one as it is or switch it off.
    eng::Object* root = Make("Gate");
    auto* box = root->AddComponent<eng::BoxCollider>();
    box->size = {4, 5, 0.4f};
    auto* g = root->AddComponent<sc_gate>();
    g->unit_type = sc_unit::EnumUnitType::gate;
    g->collision = box;
    g->script_game = game;
    // Both values are set together because the hit text is a share of health_max, while the losses
    // are read from health.
    g->health = g->health_max = health;
    g->stop_object = Make("stop", &root->transform())->AddComponent<eng::NavMeshObstacle>();
    g->audio_source = root->AddComponent<eng::AudioSource>();
    g->sound_damage->sound = {eng::AssetPath{kHitClip}};
    g->sound_crash->sound = {eng::AssetPath{kCrashClip}};
    for (int i = 0; i < leaves; ++i) {
      auto leaf = std::make_shared<ClassGate>();
      eng::Object* whole = Make("leaf " + std::to_string(i), &root->transform());
      leaf->gate = &whole->transform();
      leaf->joint = whole->AddComponent<eng::NetworkView>();  // the stand-in hinge
      eng::Object* broken = Make("leaf " + std::to_string(i) + " broken", &root->transform());
      // The broken form starts hidden, so an active one later proves that the leaf crashed.
      broken->SetActive(false);
      Make("piece a", &broken->transform());
      Make("piece b", &broken->transform());
      leaf->gate_damage = &broken->transform();
      g->gate.push_back(leaf);
    }
    return g;
  }
  void TearDown() override {
    // The content folder is set by a free function and not held by the fixture, so it is cleared
    // here before the base fixture goes down.
    eng::SetContentDir({});
    CombatTest::TearDown();
  }
  // The leaf's reference turns empty once the destruction takes effect, which is what the gate
  // sees when a real hinge snaps. Callers run two frames before they look for the debris.
  static void Break(ClassGate& leaf) { eng::Destroy(leaf.joint.get()); }
  // True only when the whole change is done: crash is set, the intact form is hidden, the broken
  // form is shown and no longer hangs under the gate. The forms of sc_gate_new keep their parent,
  // so this check does not fit them.
  static bool Debris(const ClassGate& leaf) {
    return leaf.crash && !leaf.gate->gameObject()->activeSelf() && leaf.gate_damage->gameObject()->activeSelf() &&
           leaf.gate_damage->parent() == nullptr;
  }
  // Tells which clip the source holds, not whether it is playing. The comparison works because
  // loading the same path again gives an equal handle. An empty source yields "", an unknown clip
  // "another".
  std::string LastClip(const sc_gate& g) const {
    const auto& clip = g.audio_source->clip;
    if (!clip) return "";
    if (clip == eng::Resources::Load<eng::AudioClip>(kHitClip)) return kHitClip;
    return clip == eng::Resources::Load<eng::AudioClip>(kCrashClip) ? kCrashClip : "another";
  }

  sc_fight* fight = nullptr;
};

TEST_F(GateTest, ALeafTornOffByPhysicsBecomesDebrisAndCostsHalfToThreeQuartersAtOnce) {
  // The share lost is drawn at random, so one run would prove little. Each of the eight seeds gets
  // a new gate of 1000, whose loss must lie between 500 and 750, and the gate therefore survives.
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    eng::Random::InitState(static_cast<uint32_t>(seed));
    sc_gate* g = Gate(2);
    // One frame with both hinges whole comes first, so that the break happens to a gate already
    // running.
    Frames(1);
    Break(*g->gate[1]);
    Frames(2);
    EXPECT_TRUE(Debris(*g->gate[1]));
    EXPECT_FALSE(g->gate[0]->crash);
    const int lost = 1000 - g->health;
    EXPECT_GE(lost, 500);
    EXPECT_LE(lost, 750);
    EXPECT_FALSE(g->death);
    EXPECT_EQ(LastClip(*g), kHitClip) << "the share is a hit: its sound plays after the crash";
    // The old gate goes before the next seed, and the frame lets the destruction happen, so two
    // gates never stand in the same place.
    eng::Destroy(g->gameObject());
    Frames(1);
  }
}

TEST_F(GateTest, AGateWithoutLeavesNeverBreaksByPhysics) {
  // An empty leaf list must not be taken for a gate that has lost its leaves: health stays full
  // over several frames.
  sc_gate* g = Gate(0);
  Frames(5);
  EXPECT_EQ(g->health, 1000);
  EXPECT_FALSE(g->death);
}

TEST_F(GateTest, ALethalHitBreaksEveryStandingLeafAndTheGateFalls) {
  sc_man* player = Soldier("player", 0, {0, 0, -3}, 0);
  player->player = true;
  sc_gate* g = Gate(3, 100);
  Frames(1);
  const size_t log_before = game->all_log.size();
  // One leaf is crashed beforehand, so the lethal hit meets a mix of debris and standing leaves
  // and must leave all three as debris.
  g->CrashGate(*g->gate[0]);
  // The early crash has already set a clip. Clearing it makes sure that the crash clip found below
  // comes from the fall.
  g->audio_source->clip = {};
  g->Damage(100, {}, 0, player);
  for (const auto& leaf : g->gate) EXPECT_TRUE(Debris(*leaf));
  EXPECT_TRUE(g->death);
  EXPECT_EQ(g->health, 0);
  EXPECT_EQ(LastClip(*g), kCrashClip) << "no hit sound on the fall";
  ASSERT_FALSE(enemy_display->element.empty());
  // The fall shows icon 21, while an ordinary hit of the local player shows 20.
  EXPECT_EQ(enemy_display->element.back()->icon, 21);
  // The fall frees the gateway and sends the attackers in.
  EXPECT_FALSE(g->stop_object->enabled());
  EXPECT_FALSE(g->collision->enabled());
  EXPECT_TRUE(fight->can_attack);
  EXPECT_EQ(game->all_log.size(), log_before + 1) << "the gate-destroyed line";
  // A fallen gate leaves the game's unit list. An opened one stays in it, as the opening test
  // checks.
  EXPECT_TRUE(std::none_of(game->unit.begin(), game->unit.end(), [&](const auto& u) { return u.get() == g; }));
  // Dead: further hits change nothing; the object goes 5 s later.
  g->Damage(50, {}, 0, player);
  EXPECT_EQ(g->health, 0);
  // The reference turns empty when the object is destroyed, so it can be tested afterwards,
  // whereas the raw pointer g would dangle.
  eng::Ref<sc_gate> ref = g;
  // 240 frames of 0.02 s make 4.8 s, just short of the 5 s; the 20 below bring it to 5.2 s, just
  // past them.
  Frames(240, 0.02);
  EXPECT_TRUE(ref);
  Frames(20, 0.02);
  EXPECT_FALSE(ref);
}

TEST_F(GateTest, TheLocalPlayersHitShowsTheShareOfTheGateItTook) {
  // The texts follow 100 / q rounded up, where q is health_max / n in whole numbers. For 300 of
  // 1000, q is 3 and 33.3 becomes 34%, not 30%. A q of 0 means the full 100%, and n = 0 needs its
  // own answer because it cannot be a divisor.
  struct Case {
    int health_max, n;
    const char* text;
  } cases[] = {
      {1000, 25, "3%"},      // q = 40
      {1000, 300, "34%"},    // q = 3
      {1000, 1000, "100%"},  // q = 1
      {1000, 2500, "100%"},  // q = 0: the whole gate and more
      {1000, 0, "0%"},       // a hit cut to nothing
      {0, 10, "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(sc_unit::HitText(c.health_max, c.n), c.text) << c.health_max << " " << c.n;

  sc_man* player = Soldier("player", 0, {0, 0, -3}, 0);
  sc_man* other = Soldier("other", 0, {1, 0, -3}, 0);
  player->player = true;
  sc_gate* g = Gate(2);
  g->Damage(25, {}, 0, other);
  EXPECT_TRUE(enemy_display->element.empty()) << "only the local player's own hits";
  // The expected text is built from the health really lost and not from the 25 passed in, so it
  // holds whatever part of the hit the gate takes.
  const int before = g->health;
  g->Damage(25, {}, 0, player);
  ASSERT_EQ(enemy_display->element.size(), 1u);
  EXPECT_EQ(enemy_display->element[0]->icon, 20);
  EXPECT_EQ(enemy_display->element[0]->text, sc_unit::HitText(1000, before - g->health));
  EXPECT_EQ(LastClip(*g), kHitClip);
}

TEST_F(GateTest, SwordBotsAtTheGateKickItAfterThreeSecondsAndBowBotsNever) {
  game->kick_type[1]->type = EnumWeaponType::sword;
  sc_gate* g = Gate(2);
  auto* trigger = g->gameObject()->AddComponent<eng::BoxCollider>();
  trigger->is_trigger = true;
  struct Case {
    const char* what;
    EnumWeaponType weapon;
    bool visible;
    bool kicks;
  } cases[] = {
      {"a sword bot nobody sees takes the shortcut", EnumWeaponType::sword, false, true},
      {"a seen sword bot swings", EnumWeaponType::sword, true, true},
      {"a bow bot", EnumWeaponType::bow, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc_man* m = Soldier(c.what, 1, {0, 0, -2}, 0);
    // Each bot gets its own copy of the kick type. Writing the weapon into the shared entry would
    // change it for the following rows as well.
    m->current_weapon->kick_type = std::make_shared<ClassKickType>(*game->kick_type[1]);
    m->current_weapon->kick_type->type = c.weapon;
    m->visible = c.visible;
    m->gameObject()->AddComponent<sc_bot>()->script_man = m;
    eng::Collider& body = *m->capsule_collider;
    const int before = g->health;
    eng::Time::SetFixedDeltaTime(0.5f);  // each stay below is one physics step of 0.5 s
    // Six stays of 0.5 s add up to exactly 3.0, which floats hold without error, so the limit
    // itself is tested. The seventh makes 3.5 and sets off the kick.
    for (int i = 0; i < 6; ++i) g->OnTriggerStay(body);  // 3 s: not more than 3 yet
    EXPECT_EQ(g->health, before);
    EXPECT_EQ(m->hit_gate, c.kicks);
    g->OnTriggerStay(body);
    EXPECT_EQ(m->kick_timer, 0.0f) << "the timer starts again";
    // Only the unseen bot costs the gate health within this call. The seen one starts a swing, so
    // its row expects a kick but no loss yet.
    EXPECT_EQ(g->health < before, c.kicks && !c.visible);
    if (!c.kicks) {
      EXPECT_EQ(m->kick_timer, 0.0f);
    }
    // Ten stays are 5 s, well past the limit, yet the timer must not even begin to count. The flag
    // is put back below for the next row.
    g->damage_melee = false;
    m->kick_timer = 0;
    for (int i = 0; i < 10; ++i) g->OnTriggerStay(body);
    EXPECT_EQ(m->kick_timer, 0.0f) << "no kicks while the gate takes no melee";
    g->damage_melee = true;
    eng::Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(GateTest, OpeningFreesTheGatewayWithoutMessageOrDebris) {
  sc_gate* g = Gate(2);
  Frames(1);
  const size_t log_before = game->all_log.size();
  // Open is called by its name, so the test also covers that the object can find the method that
  // way.
  g->gameObject()->CallByName("Open");
  EXPECT_FALSE(g->stop_object->enabled());
  EXPECT_TRUE(fight->can_attack);
  // Opening hides the whole gate object at once, where a fall keeps it for some seconds. Health,
  // death and the leaves stay as they were.
  EXPECT_FALSE(g->gameObject()->activeSelf());
  EXPECT_EQ(game->all_log.size(), log_before);
  for (const auto& leaf : g->gate) EXPECT_FALSE(leaf->crash || leaf->gate_damage->gameObject()->activeSelf());
  EXPECT_EQ(g->health, 1000);
  EXPECT_FALSE(g->death);
  EXPECT_TRUE(std::any_of(game->unit.begin(), game->unit.end(), [&](const auto& u) { return u.get() == g; }));
}

// Online: we are player 1; the gate's view belongs to `owner`.
class GateOnlineTest : public GateTest {
 protected:
  // Call this before using a networked gate. The master matters for a view with owner 0, which
  // belongs to the room and is run by the master.
  void Join(int master) {
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false), Player(3, false)}, master);
  }
  sc_gate* Networked(int owner) {
    sc_gate* g = Gate(2);
    auto* view = g->gameObject()->AddComponent<eng::NetworkView>();
    view->owner_actor = owner;
    g->net_view = view;
    return g;
  }
  // Turns each queued call into text such as "DamageNet to 2 57", with "others" when there is no
  // single target. Only whole-number arguments are shown.
  static std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& c : eng::detail::OutgoingCalls()) {
      std::string line = c.method + " to " + (c.target_actor ? std::to_string(c.target_actor) : "others");
      for (const auto& a : c.args)
        if (const int* i = std::get_if<int>(&a)) line += " " + std::to_string(*i);
      out.push_back(line);
    }
    // Reading empties the queue, so each call returns what was sent since the last one. Tests also
    // call it just to drop earlier traffic.
    eng::detail::OutgoingCalls().clear();
    return out;
  }
  // Runs the method here as if the call had arrived from the given sender, which is how the tests
  // reach the gate's checks on who is speaking.
  void Call(sc_gate* g, const std::string& method, std::vector<eng::Value> args, int sender) {
    eng::NetworkPlayerPtr from = eng::Network::FindPlayer(sender);
    if (!from) from = Player(sender, false);  // someone outside the room
    eng::detail::RunCall(g->gameObject(), method, args, from);
  }
  void TearDown() override {
    // The mirror's state is static and would outlast the test, leaving the next one connected and
    // in a room.
    eng::NetworkMirror::Reset();
    GateTest::TearDown();
  }
};

TEST_F(GateOnlineTest, ACopysHitGoesToTheOwnerWhoseHealthComesBackInTheStream) {
  Join(2);
  sc_gate* g = Networked(2);
  // The hit draws on the random generator, so the seed makes the run repeatable. The check below
  // still compares only the method and target, not the amount.
  eng::Random::InitState(3);
  g->Damage(100, {}, 0, nullptr);
  EXPECT_EQ(g->health, 1000) << "a copy does not apply it";
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].rfind("DamageNet to 2 ", 0), 0u) << sent[0];
  // A leaf torn off on a copy is debris there; the owner's own physics costs the health.
  Break(*g->gate[0]);
  Frames(2);
  EXPECT_TRUE(Debris(*g->gate[0]));
  EXPECT_EQ(g->health, 1000);
  // The torn leaf is shown on the copy without any message: the owner is not told and the copy
  // does not charge itself for it.
  EXPECT_TRUE(Sent().empty());
  // The stream keeps health first and overwrites the copy's.
  auto* stream_part = g->gameObject()->AddComponent<sc_gate_network>();
  stream_part->script_gate = g;
  // A stream built from values is read from, and one built with true is written to. The same
  // method serves both directions.
  eng::NetworkStream in(std::vector<eng::Value>{eng::Value(640)});
  stream_part->OnSerializeNetworkView(in);
  EXPECT_EQ(g->health, 640);
  // Text where a number belongs must be ignored and leave the 640 from the previous read.
  eng::NetworkStream bad(std::vector<eng::Value>{eng::Value(std::string("x"))});
  stream_part->OnSerializeNetworkView(bad);
  EXPECT_EQ(g->health, 640);
  eng::NetworkStream out(true);
  stream_part->OnSerializeNetworkView(out);
  ASSERT_EQ(out.count(), 1u);
  EXPECT_EQ(std::get<int>(out.values()[0]), 640);
}

TEST_F(GateOnlineTest, TheOwnerTakesNonNegativeHitsFromParticipantsAndItsFallReachesEveryCopy) {
  Join(1);
  sc_gate* g = Networked(0);  // a room object: the master, we, run it
  // The rows share one gate, so health_after is a running total: the first hit takes 1000 to 900
  // and the other three must leave it there. The amount is applied as received, exactly 100.
  struct Case {
    int amount, sender;
    int health_after;
  } cases[] = {
      {100, 2, 900},
      {-50, 2, 900},  // negative: dropped
      {100, 9, 900},  // no participant of the room
      {0, 3, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " from " + std::to_string(c.sender));
    Call(g, "DamageNet", {eng::Value(c.amount)}, c.sender);
    EXPECT_EQ(g->health, c.health_after);
  }
  // Drops whatever the hits above queued, so the last comparison sees the fall alone.
  Sent();
  Call(g, "DamageNet", {eng::Value(5000)}, 2);
  EXPECT_TRUE(g->death);
  for (const auto& leaf : g->gate) EXPECT_TRUE(Debris(*leaf));
  EXPECT_EQ(Sent(), std::vector<std::string>{"DeathNet to others"});
}

TEST_F(GateOnlineTest, ACopyFallsAndOpensOnlyOnItsOwnersWord) {
  Join(2);
  sc_gate* g = Networked(2);
  // Player 3 is in the room but does not own the gate, so being a participant is enough for
  // DamageNet but not for DeathNet.
  Call(g, "DeathNet", {}, 3);
  EXPECT_FALSE(g->death) << "a third player's word";
  Call(g, "DeathNet", {}, 2);
  EXPECT_TRUE(g->death);
  EXPECT_EQ(g->health, 0);
  for (const auto& leaf : g->gate) EXPECT_TRUE(Debris(*leaf));
  EXPECT_TRUE(fight->can_attack);

  // The fall has already set the flag. Without this reset the check after the opening would pass
  // even if opening did nothing.
  fight->can_attack = false;
  sc_gate* other = Networked(2);
  Call(other, "OpenNet", {}, 3);
  EXPECT_TRUE(other->gameObject()->activeSelf());
  Call(other, "OpenNet", {}, 2);
  EXPECT_FALSE(other->gameObject()->activeSelf());
  EXPECT_TRUE(fight->can_attack);

  // The owner's opening goes to the others.
  sc_gate* ours = Networked(1);
  // Empties the queue first, because the comparison below expects the opening to be the single
  // call in it.
  Sent();
  ours->Open();
  EXPECT_EQ(Sent(), std::vector<std::string>{"OpenNet to others"});
}

TEST_F(GateTest, OfflineTheGateHasNoStream) {
  eng::Object* o = Make("Gate");
  auto* view = o->AddComponent<eng::NetworkView>();
  auto* g = o->AddComponent<sc_gate>();
  g->net_view = view;
  o->AddComponent<sc_gate_network>();
  // The gate and its stream part get one frame in which to remove both network components. The
  // gate's own reference to the view must then be empty too.
  Frames(1);
  EXPECT_EQ(o->GetComponent<sc_gate_network>(), nullptr);
  EXPECT_EQ(o->GetComponent<eng::NetworkView>(), nullptr);
  EXPECT_FALSE(g->net_view);
}

TEST_F(GateTest, TheEarlierGatesLoseLeavesAndHealth) {
  eng::Object* o = Make("new gate");
  auto* g = o->AddComponent<sc_gate_new>();
  for (int i = 0; i < 2; ++i) {
    auto leaf = std::make_shared<ClassGate>();
    eng::Object* whole = Make("leaf", &o->transform());
    leaf->gate = &whole->transform();
    leaf->joint = whole->AddComponent<eng::NetworkView>();
    eng::Object* broken = Make("broken", &o->transform());
    broken->SetActive(false);
    leaf->gate_damage = &broken->transform();
    g->gate.push_back(leaf);
  }
  Frames(1);
  eng::Destroy(g->gate[0]->joint.get());
  Frames(2);
  // Health is not set here, so this rests on the type's starting value. Losing one of two leaves
  // leaves exactly 500, with no random range as for sc_gate.
  EXPECT_EQ(g->health, 500);
  EXPECT_TRUE(g->gate[0]->crash);
  EXPECT_EQ(g->gate[0]->gate_damage->parent(), &o->transform()) << "the broken form stays under its parent";
  // The broken part of a point does not count for the hit: 499.9 takes 499 of the 500 and leaves
  // 1, so the gate still stands until the next whole point.
  g->Damage(499.9f);
  EXPECT_EQ(g->health, 1);
  EXPECT_FALSE(g->gate[1]->crash);
  g->Damage(1);
  EXPECT_EQ(g->health, 0);
  EXPECT_TRUE(g->gate[1]->crash);

  eng::Object* old_o = Make("old gate");
  auto* old = old_o->AddComponent<sc_gate_old>();
  old->script_game = game;
  old->script_fight = fight;
  // Only health is set. The frame that follows lets the gate take it over as health_max.
  old->health = 300;
  Frames(1);
  EXPECT_EQ(old->health_max, 300);
  eng::Ref<sc_gate_old> ref = old;
  old->Damage(100, {0, 0, 1});
  EXPECT_EQ(old->health, 200);
  const size_t log_before = game->all_log.size();
  // 200 are left, so 250 overshoots and brings the fall.
  old->Damage(250, {0, 0, 1});
  EXPECT_TRUE(old->death);
  EXPECT_TRUE(fight->can_attack);
  EXPECT_EQ(game->all_log.size(), log_before + 1);
  // Compared letter by letter, so the spelling here must stay the same as the one the gate writes.
  EXPECT_EQ(old_o->tag, "Untagget");
  // This gate is gone after one frame, unlike sc_gate, which stays for 5 s.
  Frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace

namespace {

// The generated templates carry the components wired to their parts.
TEST_F(GateTest, TheGateBombAndExplosionTemplatesAreWired) {
  eng::Object* gate_o = eng::Resources::InstantiateTemplate("figures/siege/gate");
  // A fatal check, since the lines below would otherwise go through a null pointer. The same
  // pattern guards each template.
  ASSERT_NE(gate_o, nullptr);
  auto* g = gate_o->GetComponent<sc_gate>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->unit_type, sc_unit::EnumUnitType::gate);
  ASSERT_EQ(g->gate.size(), 2u);
  for (const auto& leaf : g->gate) {
    EXPECT_TRUE(leaf->gate && leaf->gate_damage && leaf->rigid_body);
    EXPECT_NE(dynamic_cast<eng::HingeJoint*>(leaf->joint.get()), nullptr);
    EXPECT_FALSE(leaf->gate_damage->gameObject()->activeSelf());
  }
  EXPECT_TRUE(g->collision && !g->collision->is_trigger);
  EXPECT_TRUE(g->stop_object && g->audio_source && g->health_mesh && g->health_parent);
  EXPECT_FALSE(g->sound_damage->sound.empty());
  EXPECT_FALSE(g->sound_crash->sound.empty());

  eng::Object* bomb_o = eng::Resources::InstantiateTemplate("figures/siege/bomb");
  ASSERT_NE(bomb_o, nullptr);
  auto* b = bomb_o->GetComponent<sc_bomb>();
  ASSERT_NE(b, nullptr);
  // The order matters: the rope is tested first, so a missing one fails the check instead of being
  // dereferenced.
  EXPECT_TRUE(b->script_rope && b->script_rope->animator && b->script_rope->renderer_rope);
  EXPECT_TRUE(b->mesh && b->mesh_destroy && b->health_mesh && b->health_parent);

  eng::Object* burst = eng::Resources::InstantiateTemplate("figures/siege/explosion");
  ASSERT_NE(burst, nullptr);
  auto* e = burst->GetComponent<sc_explosion>();
  ASSERT_NE(e, nullptr);
  // Full damage at the start of the curve and none at its end.
  EXPECT_FLOAT_EQ(e->curve_damage.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(e->curve_damage.Evaluate(1), 0);
  eng::Object* effect = eng::Resources::InstantiateTemplate("figures/siege/explosion_effect");
  ASSERT_NE(effect, nullptr);
  auto* fx = effect->GetComponent<sc_explosion_effect>();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->sound_explosion.size(), 2u);
  EXPECT_TRUE(fx->audio_source);
}

}  // namespace

namespace {

// The template's own hinges: a ram's push far past their break force tears a leaf off.
TEST_F(GateTest, ARealHingePushedPastItsBreakForceTearsItsLeafOff) {
  eng::Object* o = eng::Resources::InstantiateTemplate("figures/siege/gate");
  ASSERT_NE(o, nullptr);
  auto* g = o->GetComponent<sc_gate>();
  ASSERT_NE(g, nullptr);
  g->script_game = game;
  // A torn leaf costs half to three quarters, so of 2000 between 500 and 1000 must remain, which
  // are the bounds at the end.
  g->health = g->health_max = 2000;
  // Half a second of physics without a push shows that the hinges do not break by themselves.
  Frames(25, 0.02);
  ASSERT_TRUE(g->gate[0]->joint && g->gate[1]->joint) << "the hinges hold the leaves' own weight";
  EXPECT_EQ(g->health, 2000);
  auto* body = dynamic_cast<eng::Rigidbody*>(g->gate[0]->rigid_body.get());
  ASSERT_NE(body, nullptr);
  // The push is repeated for at most 50 frames, or 1 s, and stops at the crash, so a hinge that
  // never gives way fails the test instead of hanging it.
  for (int i = 0; i < 50 && !g->gate[0]->crash; ++i) {
    body->AddForce({0, 0, 4e5f});
    Frames(1, 0.02);
  }
  EXPECT_TRUE(g->gate[0]->crash);
  EXPECT_FALSE(g->gate[1]->crash);
  EXPECT_LE(g->health, 1000);
  EXPECT_GE(g->health, 500);
}

}  // namespace

namespace {

// The physics reports the bot standing in the gate's trigger each step.
TEST_F(GateTest, ASwordBotStandingInTheTriggerKicksThroughThePhysics) {
  game->kick_type[1]->type = EnumWeaponType::sword;
  sc_gate* g = Gate(2);
  auto* trigger = g->gameObject()->AddComponent<eng::BoxCollider>();
  trigger->is_trigger = true;
  // With a depth of 3 around z = -2 the trigger reaches from -3.5 to -0.5, so the bot at -2 stands
  // in its middle.
  trigger->center = {0, 1, -2};
  trigger->size = {6, 3, 3};
  g->collision->SetEnabled(false);  // only the trigger here
  sc_man* m = Soldier("bot", 1, {0, 0, -2}, 0);
  m->gameObject()->AddComponent<sc_bot>()->script_man = m;
  m->visible = false;
  const int before = g->health;
  // The limit of 400 frames is 8 s, more than the 3 s wait needs, and ends the loop if no kick
  // comes.
  for (int i = 0; i < 400 && g->health == before; ++i) {
    game->DeltaTime = 0.02f;
    Frames(1, 0.02);
  }
  EXPECT_LT(g->health, before);
  EXPECT_TRUE(m->hit_gate);
}

// The first kick comes after 3 s of standing in the trigger at any frame rate: long frames
// hold several physics steps, short ones none at times.
TEST_F(GateTest, ASwordBotKicksAfterThreeSecondsAtAnyFrameRate) {
  game->kick_type[1]->type = EnumWeaponType::sword;
  // The large health lets one gate take the kicks of all five frame rates without falling.
  sc_gate* g = Gate(2, 100000);
  auto* trigger = g->gameObject()->AddComponent<eng::BoxCollider>();
  trigger->is_trigger = true;
  trigger->center = {0, 1, -2};
  trigger->size = {6, 3, 3};
  g->collision->SetEnabled(false);
  sc_man* m = Soldier("bot", 1, {0, 0, -2}, 0);
  m->gameObject()->AddComponent<sc_bot>()->script_man = m;
  m->visible = false;
  for (const double dt : {1.0 / 120, 1.0 / 60, 1.0 / 30, 0.05, 0.1}) {
    SCOPED_TRACE(dt);
    m->kick_timer = 0;
    Frames(1, dt);  // the stay is reported from the first step on
    // Cleared again after the first frame, so that stood and the timer both start from zero with
    // the contact already established.
    m->kick_timer = 0;
    const int before = g->health;
    double stood = 0;
    while (g->health == before && stood < 10) {
      // The game keeps its own frame time, which the test must set to the same length as the frame
      // it runs.
      game->DeltaTime = static_cast<float>(dt);
      Frames(1, dt);
      stood += dt;
    }
    // A kick can fall up to one physics step early or, at most, a frame and a step late. With
    // frames of 0.1 s and a step of 0.02 s that allows 2.98 to 3.12 s; the tiny extra covers
    // rounding in the sum.
    EXPECT_GT(stood, 3.0 - eng::Time::fixedDeltaTime()) << "kicked too soon";
    EXPECT_LT(stood, 3.0 + dt + eng::Time::fixedDeltaTime() + 1e-6) << "kicked too late";
  }
}

}  // namespace
