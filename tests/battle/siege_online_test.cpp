// Siege engines over the real room service: the room server in this process, this process's
// client (A) hosting a round battle on the forest field, and raw protocol clients for the
// other machines. A raw client that owns an engine creates it from the game's own template
// and streams what the game's own writer writes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_network.h"
#include "engine/assets/resources.h"
#include "engine/net/network.h"
#include "online_room_fixture.h"

namespace BANNERET_UNIT {

namespace net = eng::net;
using eng::Vector3;
using round_test::kClanA;
using round_test::kClanB;
using online_test::Written;

constexpr const char* kEnginePath = "figures/siege/catapult";

class SiegeOnlineTest : public online_test::RoomTest {
 protected:
  // The catapult template, with a controlled engine of `places` crew places.
  eng::Transform* EngineTemplate(int places) {
    eng::Object* tpl = eng::Resources::LoadTemplate(kEnginePath);
    EXPECT_TRUE(tpl);
    if (!tpl) return nullptr;
    EXPECT_TRUE(tpl->GetComponent<sc_siege_network>());
    EXPECT_TRUE(tpl->GetComponent<eng::NetworkView>());
    auto* s = tpl->GetComponent<sc_siege>();
    if (!s) s = tpl->AddComponent<sc_siege>();  // a template that carries only the network parts
    s->controlled = true;
    s->place.clear();
    for (int i = 0; i < places; ++i) s->place.push_back(std::make_shared<sc_siege::ClassPlace>());
    return &tpl->transform();
  }
  // An engine of the room (ours as the master), once the room numbered it.
  sc_siege* OurEngine(int places, Vector3 at) {
    sc_siege* s = game->CreateSiege(EngineTemplate(places), at, {});
    EXPECT_TRUE(s);
    if (!s) return nullptr;
    // Whatever the engine's start made of its places, the test's count holds.
    s->place.resize(static_cast<size_t>(places));
    for (auto& p : s->place)
      if (!p) p = std::make_shared<sc_siege::ClassPlace>();
    EXPECT_TRUE(Until([&] { return s->net_view && s->net_view->view_id >= net::limits::kFirstAssignedViewId; }));
    return s;
  }
  // The values of the latest stream a raw client got for a view.
  static std::vector<net::WireValue> LastStream(test::NetTestClient& c, int view) {
    std::vector<net::WireValue> out;
    for (const auto& s : c.Kept<net::Stream>())
      for (const auto& e : s.entries)
        if (e.view_id == view) out = e.values;
    return out;
  }
  static net::Rpc Call(int view, const std::string& method, std::vector<net::WireValue> args) {
    const int a = eng::Network::LocalPlayer()->actor_number;
    return net::Rpc{0, view, net::RpcTarget::Player, a, method, std::move(args)};
  }
  // Another engine's stream made to fit `n` places: the count and n empty ids.
  static std::vector<net::WireValue> Fit(std::vector<net::WireValue> v, size_t n) {
    v.resize(12);
    v.push_back(static_cast<int32_t>(n));
    v.resize(13 + n, int32_t{0});
    return v;
  }
  static float FlatDistance(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
};

TEST_F(SiegeOnlineTest, OfflineAnEngineHasNeitherViewNorStream) {
  Load(EnumGameMod::Change);
  eng::detail::OutgoingCalls().clear();
  sc_siege* s = game->CreateSiege(EngineTemplate(3), {0, 5, 0}, {});
  ASSERT_TRUE(s);
  Frames(2, 0.02);
  EXPECT_FALSE(s->net_view);
  EXPECT_FALSE(s->GetComponent<eng::NetworkView>());
  EXPECT_FALSE(s->GetComponent<sc_siege_network>());
  s->SetOwner();
  EXPECT_TRUE(eng::detail::OutgoingCalls().empty());
}

TEST_F(SiegeOnlineTest, TheStreamCountsItsCrewAndAFollowerGlidesOrJumps) {
  HostBattle();
  test::NetTestClient& b = Joins("B");
  sc_siege* none = OurEngine(0, {10, 5, 10});
  sc_siege* three = OurEngine(3, {0, 5, 10});  // B's engine below comes from this template too
  ASSERT_TRUE(three && none);
  three->place[1]->man_id = 1234;
  // Twelve values, the count, and one id a place.
  ASSERT_TRUE(Until([&] {
    const auto v = LastStream(b, three->net_view->view_id);
    return v.size() == 16 && v[14] == net::WireValue(int32_t{1234}) &&
           LastStream(b, none->net_view->view_id).size() == 13;
  }));
  const auto values = LastStream(b, three->net_view->view_id);
  EXPECT_EQ(std::get<int32_t>(values[12]), 3);
  EXPECT_EQ(std::get<int32_t>(LastStream(b, none->net_view->view_id)[12]), 0);

  // B's engine: our copy follows what B streams.
  const auto their = TheirObject<sc_siege>(b, kEnginePath, {-20, 5, 0});
  const int view = their.first;
  sc_siege* copy = their.second;
  ASSERT_TRUE(copy);
  const size_t n = copy->place.size();
  ASSERT_GE(n, 1u);
  auto* follow = copy->GetComponent<sc_siege_network>();
  ASSERT_TRUE(follow);
  std::vector<net::WireValue> mine = Fit(Written(three->GetComponent<sc_siege_network>()), n);
  const Vector3 at(-20, 8, 0);
  mine[0] = net::Vec3{at.x, at.y, at.z};
  mine[6] = int32_t{777};  // health
  ASSERT_TRUE(StreamUntil(b, view, mine, [&] { return follow->correctPlayerPos == at && copy->health == 777; }));
  EXPECT_FALSE(copy->net_view->IsMine());

  // At 100 frames a second: 2.9 m off glides a tenth of the way, 3.1 m off jumps.
  for (float off : {2.9f, 3.1f}) {
    SCOPED_TRACE(off);
    copy->transform()->SetPosition(at + Vector3(off, 0, 0));
    Frames(1, 0.01);  // the battle's frame time follows the frames
    copy->transform()->SetPosition(at + Vector3(off, 0, 0));
    Frames(1, 0.01);
    EXPECT_NEAR(FlatDistance(copy->transform()->position(), at), off > 3 ? 0.0f : off * 0.9f, 0.01f);
  }

  // A wreck stays where it fell.
  copy->death = true;
  copy->transform()->SetPosition(at + Vector3(3.1f, 0, 0));
  Frames(1, 0.01);
  EXPECT_NEAR(FlatDistance(copy->transform()->position(), at), 3.1f, 0.01f);
  copy->death = false;

  // A stream that does not fit our places, or ends early, is dropped whole.
  const struct {
    const char* what;
    size_t count;
    size_t keep;
    std::string logged;
  } bad[] = {
      {"an id more than the places", n + 1, 13 + n + 1, "crew of " + std::to_string(n + 1) + " places"},
      {"an id short", n, 13 + n - 1, "man_id"},
      {"cut before the count", n, 12, "crew count"},
  };
  for (const auto& k : bad) {
    SCOPED_TRACE(k.what);
    std::vector<net::WireValue> v = Fit(mine, k.count);
    v[0] = net::Vec3{at.x + 50, at.y, at.z};
    v.resize(k.keep);
    const int dropped = follow->droppedPackets();
    ASSERT_TRUE(StreamUntil(b, view, v, [&] { return follow->droppedPackets() > dropped; }));
    EXPECT_TRUE(LogHas(k.logged));
    EXPECT_EQ(follow->correctPlayerPos, at);
    eng::Runtime::Get().real_time += 10;  // past the drop log's quiet time
  }
}

TEST_F(SiegeOnlineTest, CrewIdsAndOwnershipPassOnlyAsTheirSendersMay) {
  HostBattle();
  test::NetTestClient& b = Joins("B");
  test::NetTestClient& c = Joins("C");  // runs nothing in the battle
  const int a_actor = eng::Network::LocalPlayer()->actor_number;
  sc_siege* s = OurEngine(3, {0, 5, 10});
  ASSERT_TRUE(s);
  const int view = s->net_view->view_id;
  const auto their_soldier =
      TheirObject<sc_man>(b, eng::Resources::TemplatePathOf(game->man_object->gameObject()), {3, 5, 10});
  const int b_soldier = their_soldier.first;
  ASSERT_TRUE(their_soldier.second);
  const int b_actor = their_soldier.second->net_view->owner()->actor_number;
  const int health = s->health;

  // Forged or out-of-range calls change nothing.
  const struct {
    const char* what;
    test::NetTestClient* from;
    net::Rpc call;
    const char* logged;
  } forged[] = {
      {"a damage that heals", &b, Call(view, "DamageNet", {int32_t{-500}}), "damage -500"},
      {"ownership for another player", &c, Call(view, "SetOwnerNet", {net::PlayerRef{b_actor}}), "for player"},
      {"ownership without a soldier in a place", &b, Call(view, "SetOwnerNet", {net::PlayerRef{b_actor}}),
       "holds a place"},
      {"place 99", &b, Call(view, "SetViewIDNet", {int32_t{b_soldier}, int32_t{99}}), "place 99"},
      {"a soldier the sender does not run", &c, Call(view, "SetViewIDNet", {int32_t{b_soldier}, int32_t{1}}),
       "is no soldier run by"},
  };
  for (const auto& k : forged) {
    SCOPED_TRACE(k.what);
    log.clear();
    k.from->Send(k.call);
    ASSERT_TRUE(Until([&] { return LogHas(k.logged); }));
    EXPECT_EQ(s->health, health);
    EXPECT_TRUE(s->net_view->IsMine());
    for (const auto& p : s->place) EXPECT_EQ(p->man_id, 0);
  }
  // The fire cycle's events come only from the owner: the server refuses them from C.
  c.Send(Call(view, "FireNet", {}));
  auto refused = c.Wait<net::Refused>();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason, net::RefuseReason::NotOwner);

  // A blow from a participant lands.
  b.Send(Call(view, "DamageNet", {int32_t{300}}));
  ASSERT_TRUE(Until([&] { return s->health == health - 300; }));

  // B's soldier sits in place 1 and B asks for the engine: the view passes to B.
  b.Send(Call(view, "SetViewIDNet", {int32_t{b_soldier}, int32_t{1}}));
  ASSERT_TRUE(Until([&] { return s->place[1]->man_id == b_soldier; }));
  b.Send(Call(view, "SetOwnerNet", {net::PlayerRef{b_actor}}));
  ASSERT_TRUE(Until([&] { return s->net_view->owner() && s->net_view->owner()->actor_number == b_actor; }));
  EXPECT_FALSE(s->net_view->IsMine());
  // A follower's copy takes no blows: the owner counts them.
  b.Send(Call(view, "DamageNet", {int32_t{100}}));
  Until([] { return false; }, 0.2);
  EXPECT_EQ(s->health, health - 300);

  // Our player's soldier takes the controlling place of an engine of the room: he asks
  // ourselves (the master) for it, gets it, and its enemy is forgotten.
  sc_siege* other = OurEngine(2, {-10, 5, 10});
  ASSERT_TRUE(other);
  sc_man* ours = OurSoldier({-10, 5, 14});
  ASSERT_TRUE(ours);
  other->enemy = their_soldier.second->transform();
  other->current_target_type = EnumTarget::man;
  ours->UseSiege(other);
  EXPECT_EQ(other->place[0]->man_id, ours->net_view->view_id);
  EXPECT_FALSE(other->enemy);
  EXPECT_EQ(other->current_target_type, EnumTarget::none);
  ASSERT_TRUE(Until([&] { return other->net_view->owner() && other->net_view->owner()->actor_number == a_actor; }));
  EXPECT_TRUE(other->net_view->IsMine());

  // He leaves: the stream tells the others his place is empty.
  const int other_view = other->net_view->view_id;
  ASSERT_TRUE(Until([&] {
    auto v = LastStream(b, other_view);
    return v.size() == 15 && std::get<int32_t>(v[13]) == ours->net_view->view_id;
  }));
  ours->UnuseSiege();
  ASSERT_TRUE(Until([&] {
    auto v = LastStream(b, other_view);
    return v.size() == 15 && std::get<int32_t>(v[13]) == 0;
  }));
}

// On a follower the crew named by the stream sits down, and leaves when the owner reports
// the place empty.
TEST_F(SiegeOnlineTest, AFollowerSeatsAndClearsTheCrewTheOwnerNames) {
  HostBattle();
  test::NetTestClient& b = Joins("B");
  sc_siege* model = OurEngine(3, {0, 5, 10});
  ASSERT_TRUE(model);
  const auto their_soldier =
      TheirObject<sc_man>(b, eng::Resources::TemplatePathOf(game->man_object->gameObject()), {3, 5, 10});
  sc_man* crew = their_soldier.second;
  ASSERT_TRUE(crew);
  const auto their = TheirObject<sc_siege>(b, kEnginePath, {-20, 5, 0});
  sc_siege* copy = their.second;
  ASSERT_TRUE(copy);
  ASSERT_GE(copy->place.size(), 2u);
  std::vector<net::WireValue> values = Fit(Written(model->GetComponent<sc_siege_network>()), copy->place.size());
  values[0] = net::Vec3{-20, 5, 0};
  values[14] = int32_t{their_soldier.first};  // place 1
  ASSERT_TRUE(StreamUntil(b, their.first, values, [&] { return copy->place[1]->man_id == their_soldier.first; }));
  copy->FindManID();  // the follower's frame
  EXPECT_EQ(copy->place[1]->man.get(), crew);
  EXPECT_EQ(crew->script_siege.get(), copy);
  EXPECT_EQ(crew->siege_place, 1);

  values[14] = int32_t{0};
  ASSERT_TRUE(StreamUntil(b, their.first, values, [&] { return copy->place[1]->man_id == 0; }));
  copy->FindManID();
  EXPECT_FALSE(copy->place[1]->man);
  EXPECT_FALSE(copy->place[1]->busy_man);

  // The owner's shot: the loaded stone shows, and hides when the flying copy leaves; a shot
  // of an unknown kind or with a vector that is no number is dropped.
  copy->visual_projectile = copy->transform()->Find("arm/visual_projectile");
  ASSERT_TRUE(copy->visual_projectile);
  copy->visual_projectile->gameObject()->SetActive(false);
  b.Send(Call(their.first, "LoadedNet", {}));
  ASSERT_TRUE(Until([&] { return copy->visual_projectile->gameObject()->activeSelf(); }));
  const net::Vec3 zero{0, 0, 0}, at{-20, 9, 2};
  const float nan = std::nanf("");
  for (const auto& bad : {std::vector<net::WireValue>{int32_t{99}, at, zero, zero, zero},
                          std::vector<net::WireValue>{int32_t{3}, net::Vec3{nan, 0, 0}, zero, zero, zero}}) {
    log.clear();
    b.Send(Call(their.first, "CreateProjectileNet", bad));
    ASSERT_TRUE(Until([&] { return LogHas("CreateProjectileNet on"); }));
    EXPECT_TRUE(copy->visual_projectile->gameObject()->activeSelf());
  }
  b.Send(Call(their.first, "CreateProjectileNet", {int32_t{3}, at, zero, zero, zero}));
  ASSERT_TRUE(Until([&] { return !copy->visual_projectile->gameObject()->activeSelf(); }));
}

// Our player joins a room another machine hosts: his soldier takes the controlling place of
// the master's engine, forgets its enemy, names himself and asks the master for the view,
// which the master hands over.
TEST_F(SiegeOnlineTest, APlayersSoldierAsksTheMasterForTheEngineHeDrives) {
  raws.push_back(std::make_unique<test::NetTestClient>());
  test::NetTestClient& m = *raws.back();
  ASSERT_TRUE(m.ConnectAndHello(server->port(), "M", "id-M"));
  net::CreateRoom hall;
  hall.name = "Hall";
  hall.properties = {{"i", std::string("1|0|True")}, {"a", int32_t{0}},      {"gm", int32_t{2}}, {"b", int32_t{0}},
                     {"c0", int32_t{kClanA}},        {"c1", int32_t{kClanB}}};
  ASSERT_TRUE(m.Create(hall));
  eng::Network::SetNickName("A");
  ASSERT_TRUE(eng::Network::Connect("127.0.0.1", server->port(), "1.0"));
  ASSERT_TRUE(Until([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }));
  ASSERT_TRUE(eng::Network::JoinRoom("Hall"));
  ASSERT_TRUE(Until([] { return eng::Network::InRoom(); }));
  ASSERT_FALSE(eng::Network::IsMasterClient());
  Load(EnumGameMod::Change);
  EngineTemplate(2);
  m.Send(net::Instantiate{kEnginePath, {0, 5, 10}, {}, true, 1});
  auto made =
      m.WaitFor<net::Instantiated>([](const net::Instantiated& i) { return i.object.template_path == kEnginePath; });
  ASSERT_TRUE(made);
  const int view = made->object.views.front().view_id;
  sc_siege* s = nullptr;
  ASSERT_TRUE(Until([&] {
    auto* v = eng::NetworkView::Find(view);
    s = v ? v->GetComponent<sc_siege>() : nullptr;
    return s != nullptr;
  }));
  EXPECT_FALSE(s->net_view->IsMine());
  sc_man* ours = OurSoldier({0, 5, 14});
  ASSERT_TRUE(ours);
  s->enemy = s->transform();
  s->current_target_type = EnumTarget::siege;
  m.ClearInbox();
  ours->UseSiege(s);
  EXPECT_FALSE(s->enemy);
  EXPECT_EQ(s->current_target_type, EnumTarget::none);

  const int a_actor = eng::Network::LocalPlayer()->actor_number;
  auto sent = [&](const char* method) {
    std::optional<net::Rpc> out;
    for (const auto& r : m.Kept<net::Rpc>())
      if (r.method == method) out = r;
    return out;
  };
  ASSERT_TRUE(Until([&] { return sent("SetViewIDNet") && sent("SetOwnerNet"); }));
  EXPECT_EQ(sent("SetViewIDNet")->view_id, view);
  // Both go to the master, who runs the engine, not to everyone.
  for (const char* method : {"SetViewIDNet", "SetOwnerNet"}) {
    EXPECT_EQ(sent(method)->target, net::RpcTarget::Player) << method;
    EXPECT_EQ(sent(method)->target_actor, made->sender) << method;
  }
  EXPECT_EQ(sent("SetViewIDNet")->args, (std::vector<net::WireValue>{int32_t{ours->net_view->view_id}, int32_t{0}}));
  EXPECT_EQ(sent("SetOwnerNet")->args, (std::vector<net::WireValue>{net::PlayerRef{a_actor}}));
  // The master's answer: the view is ours, and our copy simulates the engine.
  m.Send(net::TransferOwnership{view, a_actor});
  ASSERT_TRUE(Until([&] { return s->net_view->IsMine(); }));
  ASSERT_TRUE(s->net_view->owner());
  EXPECT_EQ(s->net_view->owner()->actor_number, a_actor);
}

}  // namespace BANNERET_UNIT
