// The town walk scene: the player placed at a spawn point, the path graph built from its
// nodes, the crowd of walkers kept within its limit around the camera, the street doors
// leading into interiors and back, and the way back to the campaign map.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/hud/sc_player.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/render/renderer.h"
#include "menu/scenes.h"
#include "town_fixture.h"

namespace town_test {
namespace BANNERET_UNIT {

float Distance(const eng::Vector3& a, const eng::Vector3& b) { return eng::Vector3::Distance(a, b); }

// Walks the engine's whole object list. Objects waiting to be destroyed can still be in it, so
// they are skipped, and a collider counts as a probe only when it has its path point. The raw
// pointers are for use at once: running frames can remove the objects behind them.
std::vector<sc_man_collider*> Probes() {
  std::vector<sc_man_collider*> out;
  for (const auto& o : eng::Runtime::Get().objects())
    if (o && !o->destroyPending())
      if (auto* p = o->GetComponent<sc_man_collider>(); p && p->point) out.push_back(p);
  return out;
}

TEST_F(TownTest, EnteringTheStreetPlacesThePlayerAtASpawnPoint) {
  Load();
  sc_man* p = Player();
  ASSERT_TRUE(p->is_player);
  // The start value is far above the limit, so an empty list of spawn points fails the check below
  // instead of passing it.
  float nearest = 1e9f;
  for (const auto& s : town->spawn_pints) nearest = std::min(nearest, Distance(s->position(), p->transform()->position()));
  EXPECT_LT(nearest, 0.5f);
  EXPECT_LT(Distance(town->_camera->position(), p->transform()->position()), 0.5f);
  EXPECT_TRUE(town->input_canvas_ob->gameObject()->activeSelf()) << "touch controls shown";
  EXPECT_FALSE(town->interior_activate);
  for (size_t i = 0; i < town->interior.size(); ++i) EXPECT_FALSE(town->interior[i]->interior) << "built on entry only";
  // Without a campaign the business slots are empty: their doors stay hidden, the tavern's shows.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Street(i)->gameObject()->activeSelf()) << "business door " << i;
  EXPECT_TRUE(Street(5)->gameObject()->activeSelf());
  // Searching backwards from position 0 can match only at the very start, so the result is 0 just
  // for lines that begin with the prefix. One line of another kind fails the test.
  for (const std::string& line : log) EXPECT_EQ(line.rfind("info: ", 0), 0u) << "the town loads cleanly: " << line;
  const ClassFightOpt& f = *profile->current_fight_opt;
  EXPECT_TRUE(f.visible_weapon && f.visible_weapon_player && f.visible_quiver && f.visible_quiver_player);
}

TEST_F(TownTest, ThePathGraphComesFromTheSceneNodes) {
  Load();
  ASSERT_EQ(paths->path.size(), 16u);
  std::set<std::pair<int, int>> links;
  for (const auto& n : paths->path) {
    // The address difference gives the node's place in the list. It works because n is a reference
    // into the vector; a copied pointer would have an unrelated address.
    EXPECT_EQ(n->index, &n - &paths->path[0]);
    EXPECT_GE(n->near_point.size(), 2u);
    for (int k : n->near_point) {
      // These two asserts stop the test before k is used as an index into the list.
      ASSERT_GE(k, 0);
      ASSERT_LT(k, 16);
      // Streets run along the grid: a link joins nodes one street apart.
      EXPECT_NEAR(Distance(n->_position, paths->path[static_cast<size_t>(k)]->_position), 24, 0.01f);
      links.insert({n->index, k});
    }
  }
  // Each link was stored as a directed pair, so a link 0 -> 1 needs the pair 1 -> 0 in the set as
  // well.
  for (const auto& [a, b] : links) EXPECT_TRUE(links.count({b, a})) << a << " -> " << b << " has no way back";
}

TEST_F(TownTest, WalkersStayWithinTheLimitAndTheRingAroundTheCamera) {
  Load();
  town->create_time = 0.5f;
  size_t most = 0;
  // 40 steps of 0.5 s, 25 frames each, make 20 s of town life, with the limits checked after each
  // step.
  for (int step = 0; step < 40; ++step) {
    Seconds(0.5f);
    const auto walkers = Walkers();
    most = std::max(most, walkers.size());
    // Spawn points stand on nodes in the ring (give or take a node's radius).
    for (sc_man_collider* p : Probes()) {
      const float d = Distance(p->transform()->position(), town->_camera->position());
      EXPECT_GT(d, static_cast<float>(town->distance_min) - 3);
      EXPECT_LT(d, static_cast<float>(town->distance_max) + 3);
    }
    ASSERT_LE(walkers.size(), 10u);
    ASSERT_LE(town->man_current, town->man_max);
    EXPECT_EQ(town->man_current, static_cast<int>(walkers.size()));
  }
  // The limits above would hold for an empty town too; this lower bound on the peak shows that
  // walkers really came.
  EXPECT_GE(most, 5u) << "the rounds fill the town";
  // A walker walks its path: it heads for one node and then another.
  sc_man* w = Walkers().front();
  auto* bot = dynamic_cast<sc_bot_town*>(w->script_bot_town.get());
  ASSERT_TRUE(bot && bot->point);
  const eng::Vector3 from = w->transform()->position();
  Seconds(4);
  EXPECT_GT(Distance(from, w->transform()->position()), 1) << "walkers move";

  // Far from the camera they go, and new ones come only inside the ring.
  // The rig follows the player's soldier: it lets him go before it is sent away.
  if (auto* rig = town->_camera->gameObject()->GetComponent<sc_camera2>()) rig->SetTargetNull();
  town->_camera->SetPosition({1000, 0, 1000});
  // A long interval in place of the 0.5 s above leaves the direct call to CreateMan as the round
  // being tested.
  town->create_time = 100;
  town->CreateMan();
  Seconds(1.1f);
  EXPECT_TRUE(Walkers().empty());
  EXPECT_EQ(town->man_current, 0);
  EXPECT_TRUE(Player()) << "the player is never removed";
}

TEST_F(TownTest, WalkerKindsComeFromTheNodeOrTheWeights) {
  Load();
  // A second in, the home clan's unit types are the kinds, each drawn with weight 1.
  Seconds(1.1f);
  ASSERT_EQ(town->man.size(), info->clan.at(1)->units.size());
  // procent lists indices into man, one entry for each unit of a kind's weight. With weight 1
  // everywhere, entry k is simply k.
  ASSERT_EQ(town->procent.size(), town->man.size());
  for (size_t k = 0; k < town->procent.size(); ++k) EXPECT_EQ(town->procent[k], static_cast<int>(k));
  EXPECT_EQ(town->man[3]->clan, 1);
  EXPECT_EQ(town->man[3]->type, 3);
  EXPECT_EQ(town->man[3]->dialog, EnumDialog::Soldier);
  town->man.clear();
  for (int k = 0; k < 4; ++k) {
    auto kind = std::make_shared<ClassTownMan>();
    kind->clan = 4;
    kind->type = 50 + k;
    kind->procent = 1;
    town->man.push_back(kind);
  }
  // The list must change together with man: an index left from the longer list, such as 4, would
  // point past the four new kinds.
  town->procent = {0, 1, 2, 3};
  // Kind 3 has type 50 + 3 = 53, the type expected of the walkers below.
  for (auto& n : paths->path) n->man = 3;
  town->_camera->SetPosition(paths->path[5]->_position + eng::Vector3(10, 0, 0));
  town->CreateMan();
  // Read before any frame runs, while the probes made by this round still stand; a moment later
  // they have become walkers or are gone.
  const auto probes = Probes();
  ASSERT_FALSE(probes.empty());
  for (sc_man_collider* p : probes) EXPECT_EQ(p->man, town->man[3]) << "a node with man 3 always makes kind 3";
  Seconds(1.5f);
  for (sc_man* w : Walkers()) EXPECT_EQ(w->type, 53);
}

TEST_F(TownTest, ASpawnPointWhereSomeoneStandsMakesNoWalker) {
  Load();
  Seconds(1.1f);  // the kinds
  // The copy is made where the player stands, so the place is occupied from the start. The lines
  // below fill in by hand what a spawn round would give it.
  eng::Object* o = eng::Instantiate(*town->man_collider->gameObject(), Player()->transform()->position(),
                                    eng::Quaternion::identity());
  auto* probe = o->GetComponent<sc_man_collider>();
  probe->script_game = game;
  probe->script_path = paths;
  probe->script_town = town;
  probe->point = paths->path[0];
  probe->man = town->man[0];
  probe->pending = true;
  // The flag on the probe and the town's count go together: when the probe gives up, the count has
  // to fall back to 0.
  ++town->man_pending;
  // Switched on only after the fields above are set, so its first active frame already finds them.
  o->SetActive(true);
  Seconds(1.2f);
  EXPECT_TRUE(Probes().empty());
  EXPECT_TRUE(Walkers().empty());
  // Neither count may keep a share for the refused walker, or the town would slowly lose room for
  // others.
  EXPECT_EQ(town->man_current, 0);
  EXPECT_EQ(town->man_pending, 0);
}

TEST_F(TownTest, AWalkerWithOneNeighbourGoesBackAndForth) {
  Load();
  auto a = std::make_shared<ClassPathPoint>(), b = std::make_shared<ClassPathPoint>();
  a->index = 0;
  b->index = 1;
  a->_position = {0, 0, 0};
  b->_position = {0, 0, 10};
  a->near_point = {1};
  b->near_point = {0};
  // near_point holds positions in this list, so a must be entry 0 and b entry 1.
  paths->path = {a, b};
  sc_man* m = game->CreateUnit(nullptr, 4, 50, {0, 0.1f, 0}, {}, false, 0, nullptr, 1, false, false);
  ASSERT_TRUE(m);
  auto* bot = dynamic_cast<sc_bot_town*>(m->script_bot_town.get());
  ASSERT_TRUE(bot);
  bot->script_path = paths;
  bot->SetPoint(a);
  // From a the steps go to b, a, b and a. The node just left is chosen again because it is the
  // only neighbour.
  for (int i = 0; i < 4; ++i) {
    const auto before = bot->point;
    bot->NextPoint();
    EXPECT_NE(bot->point, before);
    EXPECT_EQ(bot->point_old, before);
  }
  // A link the graph does not have ends the walk instead of reading past the list.
  a->near_point = {7};
  // Starts from a again, whose only link now names entry 7 of a list of two.
  bot->SetPoint(a);
  bot->NextPoint();
  EXPECT_FALSE(bot->go_to_target);
}

TEST_F(TownTest, ThePathCreatorWritesTheGraph) {
  Load();
  eng::Object* o = Make("PathCreator");
  auto* creator = o->AddComponent<PathCreator>();
  creator->point_radius = 3;
  for (float z : {0.0f, 10.0f, 20.0f}) {
    creator->mouse_position = {5, 0, z};
    // Each call adds one node as a child at the mouse position and links it to the node before,
    // giving the chain 0 - 1 - 2.
    creator->Create();
  }
  ASSERT_EQ(o->transform().childCount(), 3);
  eng::Transform* first = o->transform().GetChild(0);
  eng::Transform* last = o->transform().GetChild(2);
  creator->AddPoint(first, last);
  creator->AddPoint(last, first);  // once only
  // One link to the middle node from the chain and one to the last node; a repeated link would
  // make three.
  EXPECT_EQ(first->gameObject()->GetComponent<pc_point>()->point.size(), 2u);
  creator->RecPathes();
  // The graph is replaced, not extended: the scene's 16 nodes give way to these three.
  ASSERT_EQ(paths->path.size(), 3u);
  EXPECT_EQ(paths->path[1]->near_point, (std::vector<int>{0, 2}));
  EXPECT_EQ(paths->path[0]->near_point, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(paths->path[2]->radius, 3);
  EXPECT_EQ(paths->path[2]->_position, eng::Vector3(5, 0, 20));
  // Dropping the last node drops the links to it.
  creator->ClearEnd();
  // The first node held the hand-made link to the dropped node. After this only its chain link to
  // node 1 is left.
  creator->ClearPoint(first);
  creator->RecPathes();
  ASSERT_EQ(paths->path.size(), 2u);
  EXPECT_EQ(paths->path[0]->near_point, (std::vector<int>{1}));
  EXPECT_EQ(paths->path[1]->near_point, (std::vector<int>{0}));
}

TEST_F(TownTest, TheStreetDoorLeadsIntoTheTavernAndItsDoorBackOut) {
  // With -1 as the start door the visit begins in the street, so the player has to use the door
  // himself.
  MakeRecord(-1);
  Load();
  eng::Light* sun = town->dir_light.get();
  // Kept before entering, since the room puts its own intensity on the same light and leaving must
  // restore this one.
  const float street_light = sun->intensity;
  sc_door_trigger* door = Street(5);
  // The player walks into the tavern's door.
  Player()->SetPosition(door->transform()->position() + eng::Vector3(0, 0.05f, 0));
  Frames(5, 0.02);
  ASSERT_TRUE(town->interior_activate) << "the door did not lead in";
  sc_interior* room = Room(5);
  ASSERT_TRUE(room);
  EXPECT_TRUE(room->gameObject()->activeInHierarchy());
  // The player arrives at the point of the door on the other side, here the room's and on the way
  // out the street door's.
  EXPECT_LT(Distance(Player()->transform()->position(), room->door_trigger->point->position()), 0.5f);
  EXPECT_FLOAT_EQ(sun->intensity, room->dl_intensity);
  EXPECT_FALSE(town->script_weather->gameObject()->activeSelf());
  EXPECT_FALSE(town->script_music->gameObject()->activeSelf());
  for (const auto& r : town->town_renderers) EXPECT_FALSE(r->enabled());
  // No walkers while inside.
  town->create_time = 0.1f;
  // Long enough for about ten rounds at 0.1 s, so an empty street is not just a matter of waiting.
  Seconds(1);
  EXPECT_TRUE(Walkers().empty());

  // And out again through the room's door.
  Player()->SetPosition(room->door_trigger->transform()->position() + eng::Vector3(0, 0.05f, 0));
  Frames(5, 0.02);
  ASSERT_FALSE(town->interior_activate) << "the room's door did not lead out";
  EXPECT_FALSE(room->gameObject()->activeSelf()) << "kept, only hidden";
  EXPECT_LT(Distance(Player()->transform()->position(), door->point->position()), 0.5f);
  EXPECT_FLOAT_EQ(sun->intensity, street_light);
  EXPECT_TRUE(town->script_weather->gameObject()->activeSelf());
  for (const auto& r : town->town_renderers) EXPECT_TRUE(r->enabled());
  // Entering again shows the same room.
  town->ActivateInterior(5, 0, true);
  EXPECT_EQ(Room(5), room);
}

TEST_F(TownTest, TheTavernButtonStartsInsideAndLeavingEndsAtItsStreetDoor) {
  // The record must exist before the scene loads, because the start door is read during the first
  // frames.
  MakeRecord(5);
  Load();
  ASSERT_TRUE(town->interior_activate);
  EXPECT_EQ(town->current_interior_point, 5);
  ASSERT_TRUE(Room(5));
  town->ActivateInterior(5, town->Variant(5), false);
  EXPECT_LT(Distance(Player()->transform()->position(), Street(5)->point->position()), 0.5f);
}

TEST_F(TownTest, DoorsThatLeadNowhereLeaveThePlayerOutside) {
  Load();
  // No frame runs between this and the checks, so the position can be compared exactly.
  const eng::Vector3 at = Player()->transform()->position();
  struct Case {
    const char* what;
    int door, variant;
  };
  const Case cases[] = {{"no such door", 40, 0}, {"no such variant", 5, 3}, {"negative door", -1, 0}};
  for (const Case& c : cases) {
    town->ActivateInterior(c.door, c.variant, true);
    EXPECT_FALSE(town->interior_activate) << c.what;
    EXPECT_EQ(Player()->transform()->position(), at) << c.what;
  }
  // Door 4 and its variant 0 exist, so this case gets past the index checks and fails only when
  // the room cannot be loaded.
  Door(4).interior_name = {"figures/scenery/interiors/none"};
  town->ActivateInterior(4, 0, true);
  EXPECT_FALSE(town->interior_activate);
  EXPECT_TRUE(LogHas("has no interior"));
}

TEST_F(TownTest, TheFirstDoorInTheListWins) {
  MakeRecord(5);
  Load();
  ASSERT_TRUE(town->interior_activate);
  // In the tavern's way out (door 5) and in business door 4 at once: door 4 comes first.
  Street(4)->gameObject()->SetActive(true);
  // Both contacts are set by hand so that a single frame finds them together. Had door 5 been
  // handled first, the player would have been led out and interior_activate would be false.
  Room(5)->door_trigger->hit_object = Player()->transform();
  Street(4)->hit_object = Player()->transform();
  Frames(1, 0.02);
  EXPECT_TRUE(town->interior_activate);
  EXPECT_EQ(town->current_interior_point, 4);
  ASSERT_TRUE(Room(4));
  EXPECT_TRUE(Room(4)->gameObject()->activeSelf());
}

TEST_F(TownTest, TheExitButtonSavesAndGoesBackToTheMap) {
  // The scenes are registered first so that the change to the loading scene can find it by name.
  game::RegisterGameScenes();
  Load();
  auto* control = eng::Object::Find("InteriorControl")->GetComponent<sc_interior_control>();
  ASSERT_TRUE(control);
  // Slowed on purpose: only then does a scale of 1 at the end show that leaving resets it.
  eng::Time::SetTimeScale(0.5f);
  control->Exit();
  // The default of -5 tells a stored 0 from a key that was never written.
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -5), 0);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Loading");
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

}  // namespace
}  // namespace town_test
