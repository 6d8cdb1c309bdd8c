// The hand-over record "FightInfo": its object outlives the scene change with the map units
// the campaign holds, and a visited building's offer is drawn once per building while the
// heroes present are listed on every visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

constexpr int kHeroes = 3;
constexpr int kBuildings = 8;

// The record as the campaign makes it: from its template, which fills the spoils, the
// figures and the castle's arrays.
constexpr const char* kTemplate = R"({"objects": [{"name": "FightInfo", "components": [{"type": "sc_fight_info",
    "fields": {"booty": {"active": true, "money": 300}, "info": {"fame": 4, "respect": -2},
               "tower": [0, 2, 1], "type_castle": [1, 0, 3]}}]}]})";

class FightInfoTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build();
  }

  // A fresh "Info" with three heroes of the era (clan 0, types 0..2, persons 1..3) and eight
  // buildings (name 100 + b, near name 200 + b, clan b % 3), and a fresh record.
  void Build() {
    for (eng::Object* old : {eng::Object::Find("Info"), eng::Object::Find("FightInfo")})
      if (old) eng::Runtime::Get().DestroyNow(old);
    // The content only: "Info" stays inactive, so nothing is loaded over it.
    eng::Object* o = Make("Info");
    o->SetActive(false);
    info = o->AddComponent<sc_info>();
    SetBooks(10);
    auto clan = std::make_shared<ClassClan>();
    info->current_mod = std::make_shared<ClassMod>();
    info->unit.push_back(std::make_shared<ClassUnit>());  // the player
    info->unit_info.push_back(std::make_shared<ClassUnitInfo>());
    for (int h = 0; h < kHeroes; ++h) {
      auto type = std::make_shared<ClassGlobalUnit>();
      type->hero = true;
      type->type = h;
      type->unit = h + 1;
      clan->units.push_back(type);
      auto person = std::make_shared<ClassUnit>();
      person->unit_info = h + 1;
      info->unit.push_back(person);
      info->unit_info.push_back(std::make_shared<ClassUnitInfo>());
      auto index = std::make_shared<ClassUnitIndex>();
      index->type = h;
      info->current_mod->hero.push_back(index);
    }
    info->clan.push_back(clan);
    for (int b = 0; b < kBuildings; ++b) {
      auto place = std::make_shared<ClassGlobalMapUnit>();
      place->index = b;
      place->name_index = 100 + b;
      place->name_index_near = 200 + b;
      place->clan = b % 3;
      info->global_unit.push_back(place);
    }
    auto made = eng::LoadSceneText(kTemplate, "fight_info_template");
    ASSERT_TRUE(made.ok()) << made.error;
    record = made.roots[0]->GetComponent<sc_fight_info>();
  }

  void SetBooks(int count) {
    info->book.clear();
    for (int i = 0; i < count; ++i) info->book.push_back(std::make_shared<ClassBook>());
  }
  // Hero h's whereabouts.
  ClassUnitInfo& Hero(int h) { return *info->unit_info[static_cast<size_t>(h + 1)]; }
  void Stay(int h, EnumUnitStatus status, int building) {
    Hero(h).status = status;
    Hero(h).building = building;
  }
  ClassFIBuildInfo& Offer() { return *record->build_info; }
  static bool Same(const eng::Random::State& a, const eng::Random::State& b) {
    return std::equal(std::begin(a.s), std::end(a.s), std::begin(b.s));
  }

  sc_info* info = nullptr;
  sc_fight_info* record = nullptr;
};

// The campaign makes the record from its template, fills it and loads the battle: the
// object is kept, and the battle's losses land in the campaign's own map units.
TEST_F(FightInfoTest, AFilledRecordSurvivesTheSceneChangeWithTheCampaignsMapUnits) {
  eng::SceneManager::Register("FightInfoMap", [] {});
  eng::SceneManager::Register("FightInfoBattle", [] { eng::Runtime::Get().CreateObject("Game"); });
  eng::Object* kept = record->gameObject();
  EXPECT_TRUE(record->booty->active);
  EXPECT_EQ(record->booty->money, 300);
  EXPECT_EQ(record->info->respect, -2);
  EXPECT_EQ(record->tower, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(record->type_castle, (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(record->interior, std::vector<int>(5, 0));
  EXPECT_TRUE(record->FU_0.empty() && record->team_set.empty());

  auto stack = std::make_shared<ClassGlobalTypeUnit>();
  stack->count = stack->count_alive = 40;
  info->global_unit[0]->unit.push_back(stack);
  record->FU_0.push_back(info->global_unit[0]);
  record->FU_1.push_back(info->global_unit[3]);
  const std::shared_ptr<ClassGlobalMapUnit> army = info->global_unit[0];  // what the campaign keeps
  // Start marks the object to survive.
  Frames(1);

  ASSERT_TRUE(eng::SceneManager::LoadScene("FightInfoBattle"));
  ASSERT_NE(eng::Object::Find("Game"), nullptr);
  EXPECT_EQ(eng::Object::Find("Info"), nullptr);
  ASSERT_EQ(eng::Object::Find("FightInfo"), kept);
  ASSERT_EQ(kept->GetComponent<sc_fight_info>(), record);
  ASSERT_EQ(record->FU_0.size(), 1u);
  EXPECT_EQ(record->FU_0[0], army);
  EXPECT_EQ(record->FU_1[0]->name_index, 103);
  EXPECT_EQ(record->tower, (std::vector<int>{0, 2, 1}));

  // The battle's losses and news, seen by the campaign without copying.
  record->FU_0[0]->unit[0]->count_alive = 31;
  record->AddMessage(17, eng::Color::red());
  EXPECT_EQ(army->unit[0]->count_alive, 31);
  ASSERT_TRUE(eng::SceneManager::LoadScene("FightInfoMap"));
  ASSERT_EQ(eng::Object::Find("FightInfo"), kept);
  ASSERT_EQ(record->fight_messages.size(), 1u);
  EXPECT_EQ(record->fight_messages[0]->text, 17);
  EXPECT_EQ(record->fight_messages[0]->color, eng::Color::red());
}

// Over many buildings the offer follows its odds: books 3/4/5 at 1/3, 4/9, 2/9, a bookseller
// one time in three, a traveller and each rumour one time in two.
TEST_F(FightInfoTest, OffersFollowTheirOdds) {
  eng::Random::InitState(20260101);
  Stay(0, EnumUnitStatus::Tavern, 2);
  constexpr int kDraws = 9000;
  int by_count[6] = {};
  int booksellers = 0, travellers = 0, rumours = 0, paid = 0;
  for (int n = 0; n < kDraws; ++n) {
    record->LoadBuildInfo(n, info);
    const ClassFIBuildInfo& b = Offer();
    ASSERT_GE(b.books.size(), 3u);
    ASSERT_LE(b.books.size(), 5u);
    ++by_count[b.books.size()];
    const std::set<int> distinct(b.books.begin(), b.books.end());
    ASSERT_EQ(distinct.size(), b.books.size()) << "a book offered twice";
    for (int book : b.books) ASSERT_TRUE(book >= 0 && book < 10) << book;
    booksellers += b.bookseller;
    travellers += b.traveler;
    ASSERT_EQ(b.heroes_info.size(), static_cast<size_t>(kHeroes));
    const ClassFIHeroInfo& h = *b.heroes_info[0];
    if (!h.know) continue;
    ++rumours;
    paid += h.pay;
    ASSERT_TRUE(h.pay_price >= 100 && h.pay_price <= 499) << h.pay_price;
    ASSERT_EQ(h.build, 102);
    ASSERT_EQ(h.build_near, 202);
    ASSERT_EQ(h.clan, 2);
  }
  // Loose bounds: several standard deviations wide, still far from the neighbouring odds.
  auto near = [](int seen, double expected) { return std::abs(seen - expected) < 0.05 * kDraws; };
  EXPECT_TRUE(near(by_count[3], kDraws / 3.0)) << by_count[3];
  EXPECT_TRUE(near(by_count[4], kDraws * 4 / 9.0)) << by_count[4];
  EXPECT_TRUE(near(by_count[5], kDraws * 2 / 9.0)) << by_count[5];
  EXPECT_TRUE(near(booksellers, kDraws / 3.0)) << booksellers;
  EXPECT_TRUE(near(travellers, kDraws / 2.0)) << travellers;
  EXPECT_TRUE(near(rumours, kDraws / 2.0)) << rumours;
  EXPECT_TRUE(near(paid * 2, rumours)) << paid << " of " << rumours;
}

// A second visit draws nothing and keeps the offer; who is present is listed anew.
TEST_F(FightInfoTest, TheSameBuildingKeepsItsOfferWhileHeroesComeAndGo) {
  eng::Random::InitState(7);
  Stay(0, EnumUnitStatus::Tavern, 4);
  Stay(1, EnumUnitStatus::Squad, 4);  // in the player's squad, not in the tavern
  Stay(2, EnumUnitStatus::Tavern, 5);
  record->LoadBuildInfo(4, info);
  EXPECT_EQ(Offer().heroes, (std::vector<int>{0}));
  const ClassFIBuildInfo first = Offer();
  const auto rumours = Offer().heroes_info;
  ASSERT_EQ(rumours.size(), static_cast<size_t>(kHeroes));
  std::vector<bool> known;
  for (const auto& r : rumours) known.push_back(r->know);

  Stay(0, EnumUnitStatus::Left, 4);
  Stay(1, EnumUnitStatus::Tavern, 4);
  Stay(2, EnumUnitStatus::Tavern, 4);
  const eng::Random::State before = eng::Random::GetState();
  record->LoadBuildInfo(4, info);
  EXPECT_TRUE(Same(before, eng::Random::GetState())) << "a revisit draws";
  EXPECT_EQ(Offer().bookseller, first.bookseller);
  EXPECT_EQ(Offer().traveler, first.traveler);
  EXPECT_EQ(Offer().books, first.books);
  ASSERT_EQ(Offer().heroes_info.size(), rumours.size());
  for (size_t h = 0; h < rumours.size(); ++h) {
    EXPECT_EQ(Offer().heroes_info[h], rumours[h]);  // the very records
    EXPECT_EQ(Offer().heroes_info[h]->know, known[h]);
  }
  EXPECT_EQ(Offer().heroes, (std::vector<int>{1, 2}));
}

// Another building draws its own offer: new rumour records, a new book list over visits.
TEST_F(FightInfoTest, AnotherBuildingDrawsAnew) {
  eng::Random::InitState(99);
  record->LoadBuildInfo(1, info);
  const auto rumours = Offer().heroes_info;
  std::set<std::vector<int>> lists = {Offer().books};
  for (int b = 2; b < kBuildings; ++b) {
    record->LoadBuildInfo(b, info);
    EXPECT_EQ(Offer().build_index, b);
    lists.insert(Offer().books);
  }
  EXPECT_GT(lists.size(), 1u);
  ASSERT_EQ(Offer().heroes_info.size(), rumours.size());
  EXPECT_NE(Offer().heroes_info[0], rumours[0]);

  // Back to the first building: drawn again, since another came between.
  const eng::Random::State before = eng::Random::GetState();
  record->LoadBuildInfo(1, info);
  EXPECT_FALSE(Same(before, eng::Random::GetState()));
}

// With fewer than five books the draw stops when the pool is empty.
TEST_F(FightInfoTest, AShortBookListIsOfferedWhole) {
  struct Case {
    int books;
    size_t most;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}};
  eng::Random::InitState(3);
  int building = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.books);
    SetBooks(c.books);
    for (int n = 0; n < 50; ++n) {
      record->LoadBuildInfo(building++, info);
      const std::set<int> distinct(Offer().books.begin(), Offer().books.end());
      ASSERT_EQ(distinct.size(), Offer().books.size());
      ASSERT_LE(Offer().books.size(), c.most);
      if (c.books < 3) {
        ASSERT_EQ(Offer().books.size(), static_cast<size_t>(c.books));
      }
    }
  }
}

// A new record has prepared no building, so the town with map unit index 0 gets its offer
// on the first visit like any other.
TEST_F(FightInfoTest, TheFirstVisitToMapUnitZeroDrawsItsOffer) {
  EXPECT_EQ(Offer().build_index, -1);
  eng::Random::InitState(11);
  Stay(1, EnumUnitStatus::Tavern, 0);
  record->LoadBuildInfo(0, info);
  EXPECT_EQ(Offer().build_index, 0);
  EXPECT_GE(Offer().books.size(), 3u);
  EXPECT_EQ(Offer().heroes_info.size(), static_cast<size_t>(kHeroes));
  EXPECT_EQ(Offer().heroes, (std::vector<int>{1}));
}

// Broken links of a hero (content or characters file) cost that hero its rumour and its
// place in the tavern, with a line in the log; the others are served.
TEST_F(FightInfoTest, AHeroWithBrokenRecordsIsLeftOut) {
  struct Case {
    const char* what;
    std::function<void()> edit;
    const char* logged;
  } cases[] = {
      {"a building the map does not have", [this] { Hero(0).building = 50; },
       "stays at map unit 50, which does not exist"},
      {"no such clan", [this] { info->current_mod->hero[0]->clan = 7; }, "names no clan"},
      {"no such unit type", [this] { info->current_mod->hero[0]->type = -1; }, "names no unit type"},
      {"no person", [this] { info->clan[0]->units[0]->unit = 40; }, "has no person"},
      {"no whereabouts", [this] { info->unit[1]->unit_info = 40; }, "has no whereabouts"},
  };
  int building = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    for (int h = 0; h < kHeroes; ++h) Stay(h, EnumUnitStatus::Tavern, 6);
    c.edit();
    eng::Random::InitState(5);
    for (int n = 0; n < 20; ++n) record->LoadBuildInfo(n % 2 ? 6 : building++, info);
    EXPECT_TRUE(LogHas(c.logged)) << (log.empty() ? "" : log.back());
    EXPECT_EQ(Offer().heroes, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Offer().heroes_info[0]->know);
    log.clear();
  }
  record->LoadBuildInfo(3, nullptr);  // no content: nothing changes
  EXPECT_TRUE(LogHas("without the content"));
}

}  // namespace
