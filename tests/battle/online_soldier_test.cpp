// Soldiers and horses over the real room service: the room server in this process, this
// process's client (A) hosting a round battle, and raw protocol clients for the other
// machines. A raw client that owns a soldier or a horse creates it from the game's own
// template and streams what the game's own writer writes.
#include <gtest/gtest.h>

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
#include "engine/net/room_server.h"
#include "menu/online/remote_calls.h"
#include "round_fixture.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

namespace net = eng::net;
using eng::Vector3;
using round_test::kClanA;
using round_test::kClanB;

net::WireValue Wire(const eng::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return int32_t{*i};
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* v2 = std::get_if<eng::Vector2>(&v)) return net::Vec2{v2->x, v2->y};
  if (auto* v3 = std::get_if<eng::Vector3>(&v)) return net::Vec3{v3->x, v3->y, v3->z};
  ADD_FAILURE() << "a stream value of kind " << v.index();
  return std::monostate{};
}

template <class N>
std::vector<net::WireValue> Written(N* n) {
  eng::NetworkStream s(true);
  n->OnSerializeNetworkView(s);
  std::vector<net::WireValue> out;
  for (const auto& v : s.values()) out.push_back(Wire(v));
  return out;
}

class OnlineSoldierTest : public round_test::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    // As banneret-server and the game run: one table of who may send each call.
    net::RoomServerOptions options;
    options.call_rules = remote_calls::Table();
    eng::Network::SetCallRules(remote_calls::Table());
    server = std::make_unique<net::RoomServer>(std::move(options));
    ASSERT_TRUE(server->Start(0));
    server->RunInThread();
  }
  void TearDown() override {
    eng::Network::Disconnect();
    Frames(2, 0.02);
    RoundTest::TearDown();
    raws.clear();
    server->Stop();
  }
  bool Until(const std::function<bool()>& done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Frames(1, 0.02);
      for (auto& r : raws) r->Pump(0);
      // Near real time: the client's stream clock is the frames' time, the server's limits
      // are the wall clock's.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  // We host a round battle of two clans without bots, and load it.
  void HostBattle() {
    eng::Network::SetNickName("A");
    ASSERT_TRUE(eng::Network::Connect("127.0.0.1", server->port(), "1.0"));
    ASSERT_TRUE(Until([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }));
    eng::RoomOptions options;
    options.properties = {{"i", std::string("1|0|True")}, {"a", 0}, {"gm", 2}, {"b", 0}, {"c0", kClanA}, {"c1", kClanB}};
    ASSERT_TRUE(eng::Network::CreateRoom("Hall", options));
    ASSERT_TRUE(Until([] { return eng::Network::InRoom(); }));
    Load(EnumGameMod::Change);
    ASSERT_TRUE(Until([&] { return game->create_game; }));
  }
  test::NetTestClient& Joins(const std::string& nick) {
    raws.push_back(std::make_unique<test::NetTestClient>());
    test::NetTestClient& c = *raws.back();
    EXPECT_TRUE(c.ConnectAndHello(server->port(), nick, "id-" + nick));
    EXPECT_TRUE(c.Join("Hall"));
    return c;
  }
  // Our own soldier (the local player's) once the room numbered it.
  sc_man* OurSoldier(Vector3 at) {
    sc_man* m = game->CreateUnit(nullptr, kClanA, 1, at, {}, true, 0, nullptr, 0, true, false);
    EXPECT_TRUE(m);
    EXPECT_TRUE(Until([&] { return m && m->net_view && m->net_view->view_id >= net::limits::kFirstAssignedViewId; }));
    return m;
  }
  // A raw client's object, created from the game's template; its first view id, and our copy.
  template <class C>
  std::pair<int, C*> TheirObject(test::NetTestClient& c, const std::string& path, Vector3 at) {
    c.Send(net::Instantiate{path, {at.x, at.y, at.z}, {}, false, 1});
    // Its own echo, not the creations of ours it was told of.
    const int ours = eng::Network::LocalPlayer()->actor_number;
    auto made = c.WaitFor<net::Instantiated>(
        [&](const net::Instantiated& m) { return m.sender != ours && m.object.template_path == path; });
    EXPECT_TRUE(made);
    if (!made) return {0, nullptr};
    const int id = made->object.views.front().view_id;
    C* copy = nullptr;
    EXPECT_TRUE(Until([&] {
      auto* v = eng::NetworkView::Find(id);
      copy = v ? v->GetComponent<C>() : nullptr;
      return copy != nullptr;
    })) << path;
    return {id, copy};
  }
  static void Stream(test::NetTestClient& c, int view, std::vector<net::WireValue> values) {
    c.Send(net::Stream{0, {{view, std::move(values)}}});
  }
  // Streams are unreliable: like an owner, the raw client sends again every few frames until
  // the copy shows it.
  bool StreamUntil(test::NetTestClient& c, int view, const std::vector<net::WireValue>& values,
                   const std::function<bool()>& done) {
    int frames = 0;
    return Until([&] {
      if (frames++ % 10 == 0) Stream(c, view, values);
      return done();
    });
  }
  // The latest position a raw client got streamed for a view.
  std::optional<Vector3> Streamed(test::NetTestClient& c, int view) {
    std::optional<Vector3> at;
    for (const auto& s : c.Kept<net::Stream>())
      for (const auto& e : s.entries)
        if (e.view_id == view && !e.values.empty())
          if (auto* p = std::get_if<net::Vec3>(&e.values.front())) at = Vector3(p->x, p->y, p->z);
    return at;
  }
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
  static int Calls(test::NetTestClient& c, const std::string& method, int view = 0) {
    int n = 0;
    for (const auto& m : c.Kept<net::Rpc>()) n += m.method == method && (view == 0 || m.view_id == view);
    return n;
  }

  std::unique_ptr<net::RoomServer> server;
  std::vector<std::unique_ptr<test::NetTestClient>> raws;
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
