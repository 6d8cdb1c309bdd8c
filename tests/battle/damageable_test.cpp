// The damageable object base: each kind answers a hit its own way, the battle manager lists
// every such object, and removal online goes through the owner and is taken only from the
// owner or the master client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/characters/soldier/sc_unit.h"
#include "battle/game/manager/sc_game.h"
#include "engine/core/fields.h"
#include "engine/net/room_client.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// A gate that notes its hits.
class gate_probe : public sc_unit {
  ENG_COMPONENT(gate_probe, sc_unit)
 public:
  std::vector<std::string> hits;
  // Damage and force are cut to whole numbers to give short texts to compare: 30, a force of 2
  // along z and material 4 become "30 2 4", with " killer" added when one is given.
  void Damage(float damage, const eng::Vector3& force, int material, sc_man* killer) override {
    hits.push_back(std::to_string(static_cast<int>(damage)) + " " + std::to_string(static_cast<int>(force.z)) + " " +
                   std::to_string(material) + (killer ? " killer" : ""));
  }
  static void Reflect(eng::TypeBuilder<gate_probe>&) {}
};
ENG_DEFINE_COMPONENT(gate_probe)

// A wall crusher's swing, as the ram's relay calls it.
class crusher_probe : public eng::Behaviour {
  ENG_COMPONENT(crusher_probe, eng::Behaviour)
 public:
  int shots = 0;
  void Shoot() { ++shots; }
  // Registers Shoot under its name, so that a call made by name can reach it.
  static void Reflect(eng::TypeBuilder<crusher_probe>& t) { t.Method("Shoot", &crusher_probe::Shoot); }
};
ENG_DEFINE_COMPONENT(crusher_probe)

eng::NetworkPlayerPtr Player(int actor, bool local) {
  // `is_local` is set by hand and not worked out from the number, so the caller must mark exactly
  // one player of a room as local; Join marks player 1.
  auto p = std::make_shared<eng::NetworkPlayer>();
  p->actor_number = actor;
  p->is_local = local;
  return p;
}

class DamageableTest : public test::EngineTest {
 protected:
  sc_game* Game() {
    auto* g = Make("Game")->AddComponent<sc_game>();
    g->start_game = g->create_game = g->start_mod_all = true;  // set up: the tests drive the engines
    return g;
  }
  // We are player 1; player 2 and 3 are the others.
  static void Join(int master) {
    // `master` is an actor number: Join(1) makes us the master client, Join(2) leaves us an
    // ordinary player.
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false), Player(3, false)}, master);
  }
  // Owner 0 means a room object that belongs to no player, for which the master client acts.
  // Without a view the owner is ignored and `net_view` stays unset.
  sc_unit* Unit(int owner, bool with_view = true) {
    eng::Object* o = Make("catapult");
    auto* unit = o->AddComponent<sc_unit>();
    if (with_view) {
      auto* view = o->AddComponent<eng::NetworkView>();
      view->owner_actor = owner;
      unit->net_view = view;
    }
    return unit;
  }
  // Reading empties the queue, so each case sees only its own calls; a second call in a row
  // returns nothing. One entry reads like "DestroyObjectNet to 2".
  static std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& c : eng::detail::OutgoingCalls())
      out.push_back(c.method + " to " + std::to_string(c.target_actor));
    eng::detail::OutgoingCalls().clear();
    return out;
  }
};

TEST_F(DamageableTest, EachKindAnswersAHitItsOwnWay) {
  auto* gate = Make("gate")->AddComponent<gate_probe>();
  // The hit goes through the base type, as a caller that knows only damageable objects would send
  // it, so the gate's own Damage must be reached by virtual dispatch.
  sc_unit* as_unit = gate;
  as_unit->Damage(30, {0, 0, 2}, 4, nullptr);
  EXPECT_EQ(gate->hits, std::vector<std::string>{"30 2 4"});
  sc_unit* plain = Unit(0, false);
  plain->Damage(1000, {}, 0, nullptr);
  // The base takes no damage by itself: a hit of 1000 leaves the health at 100. A kind that should
  // break has to override Damage.
  EXPECT_EQ(plain->health, 100);
  EXPECT_FALSE(plain->death);
}

TEST_F(DamageableTest, DamageableObjectsJoinTheBattleManagersListOnceAndLeaveItWhenDestroyed) {
  sc_game* game = Game();
  sc_unit* siege = Unit(0, false);
  auto* gate = Make("gate")->AddComponent<gate_probe>();
  // Joining happens in the objects' first frame and not in AddComponent, so the list is read only
  // after one. It keeps the order in which they were made.
  Frames(1);
  ASSERT_EQ(game->unit.size(), 2u);
  EXPECT_EQ(game->unit[0].get(), siege);
  EXPECT_EQ(game->unit[1].get(), gate);
  EXPECT_EQ(siege->script_game.get(), game);
  eng::Destroy(siege->gameObject());
  Frames(1);
  // The entry is taken out and not left empty: the gate moves from index 1 to 0, so an index into
  // the list is no good after a removal.
  ASSERT_EQ(game->unit.size(), 1u);
  EXPECT_EQ(game->unit[0].get(), gate);
  // Without a battle manager a damageable object still works.
  eng::Destroy(game->gameObject());
  Frames(1);
  Unit(0, false);
  // There is nothing to compare here; the check is that a unit's first frame runs through with no
  // manager to join.
  Frames(1);
}

TEST_F(DamageableTest, OfflineRemovalIsImmediateWithOrWithoutAView) {
  for (bool with_view : {false, true}) {
    SCOPED_TRACE(with_view);
    eng::Ref<sc_unit> unit = Unit(0, with_view);
    unit->DestroyObject();
    Frames(1);
    EXPECT_FALSE(unit);
  }
  eng::Ref<sc_unit> called = Unit(0);
  // Removal must also work when asked for by name, without the caller knowing the component's
  // type.
  called->gameObject()->CallByName("DestroyObject");
  Frames(1);
  EXPECT_FALSE(called);
}

TEST_F(DamageableTest, ACopyThatDoesNotOwnTheObjectAsksTheOwnerToRemoveIt) {
  // The request goes to whoever runs the object: its owner, or the master client when the owner is
  // 0. With master 2 and owner 0 that gives "DestroyObjectNet to 2"; when that player is us, the
  // object goes directly and nothing is sent.
  struct Case {
    const char* what;
    int master, owner;
    std::vector<std::string> sent;
    bool removed_here;
  } cases[] = {
      {"another's, we are the master", 1, 2, {"DestroyObjectNet to 2"}, false},
      {"a room object, another is the master", 2, 0, {"DestroyObjectNet to 2"}, false},
      {"ours", 2, 1, {}, true},
      {"a room object, we are the master", 1, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the room of the case before, so that Join sets up this case's master from scratch.
    eng::NetworkMirror::Reset();
    Join(c.master);
    eng::Ref<sc_unit> unit = Unit(c.owner);
    unit->DestroyObject();
    Frames(1);
    EXPECT_EQ(Sent(), c.sent);
    // A copy that only asked must stay until the owner removes the object; taking it away here at
    // once would leave the players with different battlefields if the owner refused.
    EXPECT_EQ(!unit, c.removed_here);
  }
}

TEST_F(DamageableTest, RemovalIsTakenOnlyFromTheOwnerOrTheMasterClient) {
  // A request counts if its sender is the object's owner or the master. With master 2 and owner 1,
  // senders 1 and 2 are obeyed and 3 is not. In the last case owner 9 is not in the room, so only
  // the master can still clear the object away.
  struct Case {
    const char* what;
    int master, owner, sender;
    bool removed;
  } cases[] = {
      {"ours, asked by ourselves", 2, 1, 1, true},
      {"ours, asked by the master", 2, 1, 2, true},
      {"ours, asked by a third player", 2, 1, 3, false},
      {"a room object we run, asked by ourselves", 1, 0, 1, true},
      {"a room object we run, asked by another", 1, 0, 3, false},
      {"its owner left, asked by the master", 1, 9, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    eng::NetworkMirror::Reset();
    Join(c.master);
    eng::Ref<sc_unit> unit = Unit(c.owner);
    // The call takes no arguments, but C++ has no arrays of length zero, so the span covers 0 of
    // this one element.
    const eng::Value none[1] = {};
    eng::detail::RunCall(unit->gameObject(), "DestroyObjectNet", std::span<const eng::Value>(none, 0),
                         eng::Network::FindPlayer(c.sender));
    Frames(1);
    EXPECT_EQ(!unit, c.removed);
    // Both refused cases come from player 3, which is why the number can stand in the text; a
    // refused case with another sender would need its own.
    EXPECT_EQ(LogHas("DestroyObjectNet on catapult from player 3 dropped"), !c.removed);
  }
}

TEST_F(DamageableTest, TheWallCrusherRelayStrikesThroughItsCrusher) {
  eng::Object* ram = Make("ram");
  auto* crusher = ram->AddComponent<crusher_probe>();
  auto* relay = Make("model", &ram->transform())->AddComponent<sc_wc_animator>();
  // Struck before the relay has a crusher, this must do nothing. Only the second call reaches
  // Shoot, hence one shot and not two.
  relay->gameObject()->CallByName("Shoot");
  relay->script = crusher;
  relay->gameObject()->CallByName("Shoot");
  EXPECT_EQ(crusher->shots, 1);
}

}  // namespace
