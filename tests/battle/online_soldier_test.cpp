// Soldiers and horses over the real room service: the room server in this process, this
// process's client (A) hosting a round battle, and raw protocol clients for the other
// machines. A raw client that owns a soldier or a horse creates it from the game's own
// template and streams what the game's own writer writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_horse_network.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_network.h"
#include "battle/game/manager/sc_game_internal.h"
#include "engine/assets/resources.h"
#include "engine/net/network.h"
#include "online_room_fixture.h"

namespace BANNERET_UNIT {

namespace net = eng::net;
using eng::Vector3;
using round_test::kClanA;
using round_test::kClanB;
using online_test::Written;

class OnlineSoldierTest : public online_test::RoomTest {
 protected:
  // A raw client's soldier streamed to stand at `offset` from one of ours (once ours has
  // landed), with the rest of `values`; true once the copy here stands there.
  bool StandBeside(test::NetTestClient& c, int view, sc_man* copy, std::vector<net::WireValue>& values, sc_man* beside,
                   Vector3 offset) {
    Until([&] { return beside->grounded; }, 2);
    const Vector3 at = beside->transform()->position() + offset;
    values[0] = net::Vec3{at.x, at.y, at.z};
    return StreamUntil(c, view, values, [&] {
      return Vector3::Distance(copy->transform()->position(), at) < 0.3f && copy->team == std::get<int32_t>(values[9]);
    });
  }
};

TEST_F(OnlineSoldierTest, SoldiersAndHorsesMoveOnTheOtherMachine) {
  HostBattle();
  test::NetTestClient& b = Joins("B");
  sc_man* ours = OurSoldier({0, 5, -30});
  ASSERT_TRUE(ours);
  const int our_view = ours->net_view->view_id;
  // Ours streams: B sees it where we put it.
  ours->transform()->SetPosition({3, 0.5f, -28});
  ASSERT_TRUE(Until([&] {
    auto at = Streamed(b, our_view);
    return at && Vector3::Distance(*at, ours->transform()->position()) < 0.01f;
  }));
  EXPECT_EQ(ours->GetComponent<sc_man_network>()->is_mine, EnumBool::True);

  // B's soldier: our copy asks B for its parameters, and follows what B streams.
  const std::string soldier_path = eng::Resources::TemplatePathOf(game->man_object->gameObject());
  // Named variables, not a structured binding: Clang 14 lets no lambda capture one.
  const auto their_view_copy = TheirObject<sc_man>(b, soldier_path, {0, 5, 30});
  const int their_view = their_view_copy.first;
  sc_man* const copy = their_view_copy.second;
  ASSERT_TRUE(copy);
  ASSERT_TRUE(Until([&] { return Calls(b, "RequestParamsNet", their_view) == 1; }));
  auto asked = b.WaitFor<net::Rpc>([&](const net::Rpc& m) { return m.method == "RequestParamsNet"; }, 0);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->view_id, their_view);
  EXPECT_EQ(asked->target, net::RpcTarget::Player);
  b.Send(net::Rpc{0, their_view, net::RpcTarget::Player, asked->sender, "SendParamsNet",
                  {std::string("B's man"), true, int32_t{kClanB}, int32_t{1}, int32_t{0}}});
  ASSERT_TRUE(Until([&] { return copy->set_params; }));
  EXPECT_EQ(copy->player_name, "B's man");

  std::vector<net::WireValue> values = Written(ours->GetComponent<sc_man_network>());
  values[0] = net::Vec3{10, 0.5f, 20};  // position
  values[9] = int32_t{1};               // team
  ASSERT_TRUE(StreamUntil(b, their_view, values,
                          [&] { return Vector3::Distance(copy->transform()->position(), {10, 0.5f, 20}) < 0.01f; }));
  EXPECT_FALSE(copy->is_mine);
  EXPECT_TRUE(copy->rigid_body->isKinematic());
  EXPECT_EQ(copy->team, 1);

  // A horse of ours (the room's, as master) streams too; B's horse moves here.
  const ClassClanGameMod* set = game_detail::ClanMode(info, kClanA, game->game_mod);
  ASSERT_TRUE(set && !set->horse.empty());
  sc_horse* horse = game->CreateHorse(set->horse.front(), {5, 0, 0}, {});
  ASSERT_TRUE(horse);
  ASSERT_TRUE(Until([&] { return horse->net_view && horse->net_view->view_id >= net::limits::kFirstAssignedViewId; }));
  horse->transform()->SetPosition({6, 0.5f, 1});
  ASSERT_TRUE(Until([&] {
    auto at = Streamed(b, horse->net_view->view_id);
    return at && Vector3::Distance(*at, horse->transform()->position()) < 0.01f;
  }));
  const std::string horse_path = eng::Resources::TemplatePathOf(game->horse_object->gameObject());
  // Named variables, not a structured binding: Clang 14 lets no lambda capture one.
  const auto their_horse_view_horse_copy = TheirObject<sc_horse>(b, horse_path, {-5, 0, 0});
  const int their_horse_view = their_horse_view_horse_copy.first;
  sc_horse* const horse_copy = their_horse_view_horse_copy.second;
  ASSERT_TRUE(horse_copy);
  std::vector<net::WireValue> horse_values = Written(horse->GetComponent<sc_horse_network>());
  horse_values[0] = net::Vec3{-4, 0.5f, 1};
  ASSERT_TRUE(StreamUntil(b, their_horse_view, horse_values, [&] {
    return Vector3::Distance(horse_copy->transform()->position(), {-4, 0.5f, 1}) < 0.05f;
  }));
  EXPECT_TRUE(horse_copy->rigid_body->isKinematic());
  EXPECT_EQ(horse_copy->GetComponent<sc_horse_network>()->is_mine, EnumBool::False);
}

// Another machine's soldiers join the team their stream names here, team 0 as well as
// team 1: the battle counts each team's living soldiers from these lists, and a copy's body
// layer is what its enemies' blades hit.
TEST_F(OnlineSoldierTest, CopiesJoinTheTeamTheirStreamNames) {
  HostBattle();
  test::NetTestClient& b = Joins("B");
  sc_man* ours = OurSoldier({0, 5, -30});
  ASSERT_TRUE(ours);
  const std::string soldier_path = eng::Resources::TemplatePathOf(game->man_object->gameObject());
  const std::vector<net::WireValue> written = Written(ours->GetComponent<sc_man_network>());
  const auto listed = [&](const sc_man* m, size_t t) {
    const auto& list = game->team[t]->man;
    return std::count_if(list.begin(), list.end(), [m](const auto& r) { return r.get() == m; });
  };
  for (const int team : {0, 1}) {
    SCOPED_TRACE("team " + std::to_string(team));
    // Named variables, not a structured binding: Clang 14 lets no lambda capture one.
    const auto view_copy = TheirObject<sc_man>(b, soldier_path, {static_cast<float>(team) * 4, 5, 30});
    sc_man* const copy = view_copy.second;
    ASSERT_TRUE(copy);
    std::vector<net::WireValue> values = written;
    values[0] = net::Vec3{static_cast<float>(team) * 4, 0.5f, 30};
    values[9] = int32_t{team};
    ASSERT_TRUE(StreamUntil(b, view_copy.first, values, [&] { return listed(copy, static_cast<size_t>(team)) > 0; }))
        << "the copy is in no team's list";
    EXPECT_EQ(copy->team, team);
    EXPECT_EQ(listed(copy, static_cast<size_t>(team)), 1);
    EXPECT_EQ(listed(copy, static_cast<size_t>(1 - team)), 0);
    EXPECT_EQ(copy->gameObject()->layer, 11 + team) << "its team's body layer";
  }
}

TEST_F(OnlineSoldierTest, AKillIsAppliedOnceOnEachSideAndAForgedBlowIsRefused) {
  HostBattle();
  test::NetTestClient& b = Joins("B");
  test::NetTestClient& c = Joins("C");  // runs nothing in the battle
  sc_man* ours = OurSoldier({0, 5, -30});
  sc_man* killer = OurSoldier({2, 5, -30});
  ASSERT_TRUE(ours && killer);
  const int our_view = ours->net_view->view_id;
  const std::string soldier_path = eng::Resources::TemplatePathOf(game->man_object->gameObject());
  // Named variables, not a structured binding: Clang 14 lets no lambda capture one.
  const auto their_view_copy = TheirObject<sc_man>(b, soldier_path, {0, 5, 30});
  const int their_view = their_view_copy.first;
  sc_man* const copy = their_view_copy.second;
  ASSERT_TRUE(copy);
  // B's soldier, of the other team, stands beside ours.
  std::vector<net::WireValue> values = Written(ours->GetComponent<sc_man_network>());
  values[9] = int32_t{1};
  ASSERT_TRUE(StandBeside(b, their_view, copy, values, ours, {1, 0, 0}));

  // C runs no soldier: its blow in the name of B's is refused and changes nothing.
  const int health = ours->health;
  const net::Rpc blow{0, our_view, net::RpcTarget::Others, 0, "DamageNet",
                      {1000000.0f, int32_t{-1}, int32_t{0}, int32_t{their_view}}};
  c.Send(blow);
  ASSERT_TRUE(Until([&] { return LogHas("DamageNet on") && LogHas("is not the sender's"); }));
  EXPECT_EQ(ours->health, health);
  EXPECT_FALSE(ours->death);

  // B's soldier kills ours: B resolved the blow and tells us; it is applied here once.
  const size_t deaths = game->all_deaths.size();
  b.Send(blow);
  ASSERT_TRUE(Until([&] { return ours->death; }));
  EXPECT_EQ(ours->health, health - 1000000);
  EXPECT_EQ(game->all_deaths.size(), deaths + 1);

  // Our other soldier kills B's: resolved on our copy, sent to B once, booked once. The
  // corpse lets go of its soldier 5 s of battle time later, so the copy is held by a Ref.
  eng::Ref<sc_man> fallen = copy;
  const int dealt = copy->Damage(1000000, Vector3::zero(), -1, killer, -2, EnumDamageType::none);
  EXPECT_GT(dealt, 0);
  EXPECT_TRUE(copy->death);
  EXPECT_EQ(game->all_deaths.size(), deaths + 2);
  // B applied it and streams the soldier's health at or below zero, then an older packet
  // with its health whole: neither kills nor books the soldier again here.
  for (int streamed : {-999900, 100}) {
    values[6] = int32_t{streamed};
    ASSERT_TRUE(StreamUntil(b, their_view, values, [&] { return fallen && fallen->health == streamed; }));
  }
  ASSERT_TRUE(Until([&] { return Calls(b, "DamageNet", their_view) == 1 && Calls(b, "AddKillsListNet") == 1; }));
  Until([] { return false; }, 0.3);
  if (fallen) {
    EXPECT_TRUE(fallen->death);
  }
  EXPECT_EQ(game->all_deaths.size(), deaths + 2);
  EXPECT_EQ(Calls(b, "DamageNet", their_view), 1);
  EXPECT_EQ(Calls(b, "AddKillsListNet"), 1);

  // A blow B resolved before its soldier fell (a trade of blows) still lands when it comes after.
  net::Rpc late = blow;
  late.view_id = killer->net_view->view_id;
  b.Send(late);
  ASSERT_TRUE(Until([&] { return killer->death; }));
}

// Blows over the real room service from two other machines: each names its attacker, and
// only the machine running that attacker, of the other team and near ours or with its shot
// in flight, is believed. A call the table lacks never leaves the server.
TEST_F(OnlineSoldierTest, ABlowIsTakenOnlyFromTheMachineRunningANearEnemy) {
  HostBattle();
  test::NetTestClient& b = Joins("B");
  test::NetTestClient& c = Joins("C");
  sc_man* ours = OurSoldier({0, 5, -30});
  ASSERT_TRUE(ours);
  const int our_view = ours->net_view->view_id;
  const std::string soldier_path = eng::Resources::TemplatePathOf(game->man_object->gameObject());
  std::vector<net::WireValue> values = Written(ours->GetComponent<sc_man_network>());
  // B's soldiers: an enemy beside ours, a team-mate of ours beside him, an enemy far off.
  struct Placed {
    int team;
    Vector3 offset;
    int view = 0;
  } near_enemy{1, {1, 0, 0}}, mate{0, {-1, 0, 0}}, far_enemy{1, {0, 0, 60}};
  for (Placed* p : {&near_enemy, &mate, &far_enemy}) {
    const auto made = TheirObject<sc_man>(b, soldier_path, ours->transform()->position() + p->offset);
    ASSERT_TRUE(made.second);
    p->view = made.first;
    values[9] = int32_t{p->team};
    ASSERT_TRUE(StandBeside(b, p->view, made.second, values, ours, p->offset));
  }

  auto blow = [&](int attacker) {
    return net::Rpc{0, our_view, net::RpcTarget::Others, 0, "DamageNet",
                    {100.0f, int32_t{-1}, int32_t{0}, int32_t{attacker}}};
  };
  const struct {
    const char* what;
    test::NetTestClient* from;
    int attacker;
    const char* refusal;  // empty: the blow lands
  } cases[] = {
      {"a forged sender", &c, near_enemy.view, "is not the sender's"},
      {"a team-mate", &b, mate.view, "is of the same team"},
      {"a far attacker", &b, far_enemy.view, "with no shot in flight"},
      {"no attacker", &b, 0, "names no attacker"},
      {"an attacker who is no soldier", &b, 4321, "is no soldier here"},
      {"a valid blow", &b, near_enemy.view, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    log.clear();
    eng::Runtime::Get().real_time += 1.5;  // past the refusal log's quiet second
    const int health = ours->health;
    k.from->Send(blow(k.attacker));
    if (*k.refusal) {
      ASSERT_TRUE(Until([&] { return LogHas("DamageNet on") && LogHas(k.refusal); }));
      EXPECT_EQ(ours->health, health);
    } else {
      ASSERT_TRUE(Until([&] { return ours->health < health; }));
      EXPECT_EQ(ours->health, health - 100);
    }
  }

  // The far one draws and shoots: B announces the shot, so its arrow's blow lands while it flies.
  ASSERT_TRUE(game->net_view);
  const Vector3 from = ours->transform()->position() + far_enemy.offset + Vector3(0, 1.5f, 0);
  b.Send(net::Rpc{0, game->net_view->view_id, net::RpcTarget::Others, 0, "AttackArcherFake",
                  {net::Vec3{from.x, from.y, from.z}, net::Vec3{0, 180, 0}, int32_t{0}, int32_t{far_enemy.view}}});
  const int health = ours->health;
  b.Send(net::Rpc{0, our_view, net::RpcTarget::Others, 0, "DamageNet",
                  {100.0f, int32_t{5}, int32_t{0}, int32_t{far_enemy.view}}});
  ASSERT_TRUE(Until([&] { return ours->health < health; }));

  // No method but the table's may be called from outside: the server refuses it.
  c.Send(net::Rpc{0, our_view, net::RpcTarget::Others, 0, "Shoot", {}});
  auto refused = c.Wait<net::Refused>();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason, net::RefuseReason::BadArgument);
  EXPECT_EQ(server->counters().calls_unknown.load(), 1u);
}

}  // namespace
