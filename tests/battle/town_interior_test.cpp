// Town interiors: the tavern peopled from the hand-over record's building offer, a business
// furnished from its slot (layout, equipment, goods on shelves, animals, staff), the resident
// places' draws, the door triggers' touch memory and the talk offer of the interior control.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/runtime.h"
#include "town_fixture.h"

namespace town_test {
namespace BANNERET_UNIT {

// The people of a room: unit type -> how many (soldiers join the manager's list at their start).
std::map<int, int> People(sc_game* game, const sc_interior* room) {
  std::map<int, int> out;
  for (const auto& r : game->man)
    if (r && !r->gameObject()->destroyPending() && r->transform()->IsChildOf(room->transform())) ++out[r->type];
  return out;
}

int Count(const std::map<int, int>& people) {
  int n = 0;
  for (const auto& [type, k] : people) n += k;
  return n;
}

TEST_F(TownTest, TheTavernIsPeopledFromTheBuildingOffer) {
  sc_fight_info* r = MakeRecord(-1);
  Load();
  // Heroes 10, 11 and 12 of the era (unit types 60, 61, 62) stay in the tavern of map unit 3;
  // the offer is made by the hand-over record as a visit makes it.
  const auto& heroes = info->current_mod->hero;
  ASSERT_GT(heroes.size(), 12u);
  for (int h : {10, 11, 12}) {
    const ClassUnitIndex& who = *heroes.at(static_cast<size_t>(h));
    ASSERT_EQ(who.clan, 4);
    ClassUnitInfo& stay = *info->unit_info.at(static_cast<size_t>(info->clan.at(4)->units.at(who.type)->unit));
    stay.status = EnumUnitStatus::Tavern;
    stay.building = 3;
  }
  r->LoadBuildInfo(3, info);
  ASSERT_EQ(r->build_info->heroes, (std::vector<int>{10, 11, 12})) << "positions in the era's hero list";
  r->build_info->bookseller = true;
  r->build_info->traveler = false;
  town->ActivateInterior(5, 0, true);
  Frames(1, 0.02);
  sc_interior* room = Room(5);
  ASSERT_TRUE(room);
  const auto people = People(game, room);
  for (int hero : {60, 61, 62}) EXPECT_EQ(people.count(hero), 1u) << "hero " << hero;
  EXPECT_EQ(people.count(9), 1u) << "the bookseller";
  EXPECT_EQ(people.count(8), 0u) << "no traveller";
  int used = 0;
  for (const auto& place : room->man) used += place->used;
  EXPECT_EQ(Count(people), used) << "one resident per taken place";
  const ClassInteriorMan& barman = *room->man[0];
  ASSERT_TRUE(barman.blocked);
  EXPECT_TRUE(barman.used) << "a blocked place is always filled";
  EXPECT_EQ(people.count(barman.man), 1u);
  // Residents stand at their spot, are told their place's kind, and do not ask to talk.
  for (const auto& m : game->man) {
    auto* bot = m ? dynamic_cast<sc_bot_town*>(m->script_bot_town.get()) : nullptr;
    if (!bot || !m->transform()->IsChildOf(room->transform())) continue;
    EXPECT_TRUE(bot->doing_point);
    EXPECT_EQ(bot->dialog_want_talk, 0);
  }
  // Leaving and coming back adds nobody.
  town->ActivateInterior(5, 0, false);
  town->ActivateInterior(5, 0, true);
  Frames(1, 0.02);
  EXPECT_EQ(Count(People(game, room)), Count(people));
}

TEST_F(TownTest, ResidentPlacesDraws) {
  Load();
  // A room of four places of unit type 50, made by hand.
  eng::Object* o = Make("room");
  auto* room = o->AddComponent<sc_interior>();
  for (int i = 0; i < 4; ++i) {
    auto place = std::make_shared<ClassInteriorMan>();
    place->man = 50;
    place->point = &Make("spot_" + std::to_string(i), &o->transform())->transform();
    room->man.push_back(place);
  }
  struct Case {
    const char* what;
    bool blocked, used;
    int spawned;  // residents SpawnManInterior places
  };
  const Case cases[] = {
      {"free places", false, false, 1},
      {"every place taken", false, true, 0},
      {"every place blocked", true, false, 0},
  };
  for (const Case& c : cases) {
    for (auto& p : room->man) {
      p->blocked = c.blocked;
      p->used = c.used;
    }
    const int before = Count(People(game, room));
    town->SpawnManInterior(room, 70);
    Frames(1, 0.02);
    EXPECT_EQ(Count(People(game, room)) - before, c.spawned) << c.what;
  }
  // Blocked places are filled however the 1-in-5 draw falls.
  for (auto& p : room->man) p->blocked = true;
  for (int round = 0; round < 3; ++round) {
    for (auto& p : room->man) p->used = false;
    room->create = false;
    const int before = Count(People(game, room));
    town->CreateMans(room);
    Frames(1, 0.02);
    EXPECT_EQ(Count(People(game, room)) - before, 4) << "round " << round;
  }
}

TEST_F(TownTest, ABusinessIsFurnishedFromItsSlot) {
  MakeRecord(-1);
  Load();
  // Goods of the food shelf get the pitchfork's model so they can be seen.
  const int item = 402;
  ASSERT_TRUE(info->objects.at(item)->res_objects);
  auto slot = std::make_shared<ClassBuildBuisnes>();
  slot->type = 3;                // a cow shed: layout 2
  slot->objects = {115, 1, 117};  // the goods shelf's place holds another object
  slot->food.assign(11, item);    // more than the shelf's eight places
  slot->product = {item};
  slot->animals_count = 2;
  slot->workers_count = 2;
  slot->trader = true;
  slot->provider = false;
  town->create_buisness.at(1) = slot;
  town->ActivateInterior(1, 0, true);
  Frames(1, 0.02);
  sc_interior* room = Room(1);
  ASSERT_TRUE(room);
  EXPECT_EQ(room->buisnese_type, EnumBuisneseType::Cow);
  EXPECT_EQ(room->buisnese_point, 1);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(room->buisnese[static_cast<size_t>(k)]->current->gameObject()->activeSelf(), k == 2) << "layout " << k;
  const ClassInteriorType& cow = *room->buisnese[2];
  ASSERT_EQ(cow.current_object.size(), 3u);
  EXPECT_TRUE(cow.current_object[0]->transform_object->gameObject()->activeSelf());
  EXPECT_FALSE(cow.current_object[1]->transform_object->gameObject()->activeSelf()) << "another object in its place";
  EXPECT_TRUE(cow.current_object[2]->transform_object->gameObject()->activeSelf());
  auto* goods = dynamic_cast<sc_interior_object*>(cow.current_object[1]->script_object.get());
  auto* food = dynamic_cast<sc_interior_object*>(cow.current_object[2]->script_object.get());
  ASSERT_TRUE(goods && food);
  for (const auto& place : goods->pints) EXPECT_EQ(place->childCount(), 0) << "a hidden shelf stays empty";
  int shown = 0;
  for (const auto& place : food->pints) shown += place->childCount();
  EXPECT_EQ(shown, static_cast<int>(food->pints.size())) << "one item a place, the rest unshown";
  EXPECT_LT(food->pints.size(), slot->food.size());
  for (size_t a = 0; a < cow.animals.size(); ++a)
    EXPECT_EQ(cow.animals[a]->gameObject()->activeSelf(), a < 2) << "animal " << a;
  const auto staff = People(game, room);
  EXPECT_EQ(staff.count(2) ? staff.at(2) : 0, 2) << "workers";
  EXPECT_EQ(staff.count(0), 1u) << "the trader";
  EXPECT_EQ(staff.count(1), 0u) << "no provider";
  EXPECT_EQ(cow.worker_points[0]->childCount(), 1);
  // Furnished once.
  town->ActivateInterior(1, 0, false);
  town->ActivateInterior(1, 0, true);
  Frames(1, 0.02);
  EXPECT_EQ(People(game, room), staff);
}

TEST_F(TownTest, ABusinessSlotWithoutABusinessShowsNoDoor) {
  MakeRecord(-1);
  Load();
  // The slots as the campaign would give them: door 1 owned, door 0 empty, none for 2 to 4.
  auto owned = std::make_shared<ClassBuildBuisnes>();
  owned->type = 1;
  town->script_info = nullptr;
  town->create_buisness = {std::make_shared<ClassBuildBuisnes>(), owned};
  for (int i = 0; i < 6; ++i) Street(i)->gameObject()->SetActive(i % 2 == 0);
  town->LoadTown();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Street(i)->gameObject()->activeSelf(), i == 1 || i == 5) << "door " << i;
}

TEST_F(TownTest, DoorTriggersForgetAContactAfterASecond) {
  Load();
  sc_door_trigger* door = Street(5);
  door->hit_object = Player()->transform();
  door->hit_timer = 0;
  Seconds(0.9f);
  EXPECT_TRUE(door->hit_object);
  Seconds(0.2f);
  EXPECT_FALSE(door->hit_object);
  EXPECT_FALSE(door->TouchedBy(Player()->transform()));
}

TEST_F(TownTest, TheInteriorControlOffersANearbyResident) {
  MakeRecord(5);
  Load();
  auto* control = eng::Object::Find("InteriorControl")->GetComponent<sc_interior_control>();
  ASSERT_TRUE(control);
  sc_man* resident = nullptr;
  for (const auto& m : game->man)
    if (m && m.get() != Player() && m->script_bot_town) resident = m.get();
  ASSERT_TRUE(resident);
  control->talk_man = nullptr;
  Player()->SetPosition(resident->transform()->position() + eng::Vector3(1, 0, 0));
  Seconds(1.1f);
  ASSERT_TRUE(control->talk_man);
  EXPECT_EQ(control->talk_man->talk_man.get(), Player());
  sc_bot_town* partner = control->talk_man.get();
  // Walking more than 2 m away ends the offer on both sides.
  Player()->SetPosition(partner->transform()->position() + eng::Vector3(3, 0, 0));
  Frames(1, 0.02);
  EXPECT_NE(control->talk_man.get(), partner);
  EXPECT_FALSE(partner->talk_man);
}

TEST_F(TownTest, PreviewBackgroundsAreBuiltOnceAndShownOneAtATime) {
  eng::Object* o = Make("Backgrounds");
  auto* backgrounds = o->AddComponent<sc_bs_landscape_interior>();
  for (int l = 0; l < 2; ++l) {
    auto res = std::make_shared<ResourcesTransforms>();
    res->path = {"figures/scenery/interiors/tavern_0", "figures/scenery/interiors/business_0"};
    backgrounds->res_lanscape.push_back(res);
  }
  const auto shown = [&] {
    int n = 0;
    for (int i = 0; i < o->transform().childCount(); ++i) n += o->transform().GetChild(i)->gameObject()->activeSelf();
    return n;
  };
  backgrounds->current_landscape = 1;
  backgrounds->CreateLandscape(0, false);
  EXPECT_EQ(o->transform().childCount(), 1);
  EXPECT_EQ(shown(), 1);
  backgrounds->CreateLandscape(1, false);
  backgrounds->CreateLandscape(0, false);
  EXPECT_EQ(o->transform().childCount(), 2) << "each variant is built once";
  EXPECT_EQ(shown(), 1);
  for (int i = 0; i < 20; ++i) {
    backgrounds->CreateLandscape(1, true);
    EXPECT_GE(backgrounds->current_landscape, 0);
    EXPECT_LT(backgrounds->current_landscape, 2);
    EXPECT_EQ(shown(), 1);
  }
  EXPECT_LE(o->transform().childCount(), 4);
  // A landscape without backgrounds hides them all and builds nothing.
  const int built = o->transform().childCount();
  backgrounds->CreateLandscape(7, true);
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(o->transform().childCount(), built);
  EXPECT_TRUE(LogHas("no backgrounds for landscape 7"));
}

}  // namespace
}  // namespace town_test
