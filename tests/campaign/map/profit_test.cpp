// The weekly profit report (wages, heroes' fees, a king's incomes and garrisons, shop
// businesses, tributes both ways, debt), the production businesses' weekly report and
// their production by the minute, on the small map with a seeded random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "campaign/map/map_fixture.h"
#include "campaign/windows/global_windows.h"
#include "interface/widgets/gui_info.h"
#include "language/sc_language.h"

namespace BANNERET_UNIT {

// Runs the campaign's weekly money reports and its production step on a small map of three realms
// and compares the rows and the money. SetUp makes clan 0 the player's, at peace with clan 1 and
// at war with clan 2, and prices the goods so that sums can be worked out by hand. Profit and
// ProfitBuisness leave their rows in game->profit, which Report and Money read, and settle
// info->money and info->dept; AddProductBuisness changes a slot's stores and writes info lines,
// which Lines counts. Places must have run a frame before their businesses can be set.
class ProfitTest : public test::MapTest {
 protected:
  static constexpr int kProfitWindow = 23;

  // The base set-up comes first, because it provides the game and info used here. The army gets a
  // frame to start before it is made the player's.
  void SetUp() override {
    MapTest::SetUp();
    game->language = Make("Language")->AddComponent<sc_language>();
    windows = Make("Windows")->AddComponent<global_windows>();
    game->script_windows = windows;
    list = Make("InfoList")->AddComponent<gui_info>();
    game->list_info = list;
    // Clan 0 is at peace with clan 1 (record 1) and at war with clan 2 (record 2).
    auto& respect = info->current_mod->clan_respect;
    // One record serves both sides of a relation. Each clan's respect_clan maps the other clan's
    // number to the record's index, so clans 1 and 2 point their entry 0 back at the same records.
    respect.push_back(Relation(0, 1, EnumClanRespectType::Peace));
    respect.push_back(Relation(0, 2, EnumClanRespectType::War));
    info->clan[0]->respect_clan = {0, 1, 2};
    info->clan[1]->respect_clan[0] = 1;
    info->clan[2]->respect_clan[0] = 2;
    for (int c = 0; c < 3; ++c) info->clan[static_cast<size_t>(c)]->name_text = "Realm " + std::to_string(c);
    // A hero type of the player's clan: character 7, level 4.
    auto hero = Type(0, 3, 4, false, true);
    hero->hero = true;
    hero->unit = 7;
    // Appended as type 3 of clan 0, so Entry(0, 3, 1) puts this hero into an army.
    info->clan[0]->units.push_back(hero);
    // This makes a foot soldier of clan 1 cost twice the wage his level alone would give.
    info->clan[1]->units[1]->price_index = 2;
    army = Unit(0, 0, {Entry(0, 0, 1)});
    Frames(1);
    game->SetPlayer(army->transform());
    // The position in this list is the kind of shop: kind 0 earns around 100, kind 1 earns
    // nothing.
    for (int p : {100, 0}) {
      auto b = std::make_shared<ClassBisnes>();
      b->profit = p;
      game->bisnes.push_back(b);
    }
    // Business kind 1: a coop; its supplies are object 10 (price 20), its product 11 (price
    // 100, worth one supply each); 12 (150) is sold too.
    for (int k = 0; k < 2; ++k) info->buisnese_create.push_back(std::make_shared<ClassBuisneseCreate>());
    ClassBuisneseCreate& coop = *info->buisnese_create[1];
    coop.name_index = 0;
    // Sales of this kind are reported in a row of type 20.
    coop.profit_index = 20;
    coop.build_price = 300;
    coop.food = {10};
    coop.products = {11};
    info->objects[10]->price = 20;
    info->objects[11]->price = 100;
    info->objects[12]->price = 150;
  }

  static std::shared_ptr<ClassClanRespect> Relation(int a, int b, EnumClanRespectType state) {
    auto r = std::make_shared<ClassClanRespect>();
    r->clan1 = static_cast<EnumClanName>(a);
    r->clan2 = static_cast<EnumClanName>(b);
    r->state = state;
    return r;
  }

  // A building of `clan`; a castle unless `level` says otherwise.
  sc_global_unit* Place(int clan, int profit, int level = 2, std::vector<std::shared_ptr<ClassGlobalTypeUnit>> garrison = {}) {
    sc_global_unit* u = Unit(clan, 1, std::move(garrison), {-50, 0, 10.0f * static_cast<float>(game->buildings.size())});
    u->global_unit->profit = profit;
    u->global_unit->type_level = level;
    u->global_unit->name = "Place " + std::to_string(u->index);  // its name text once started
    return u;
  }

  std::shared_ptr<ClassBuildBuisnes> Slot(sc_global_unit* place) {
    // The slots hang on script_build, which is there only after the building's first frame.
    Frames(1);  // the building has started
    auto s = std::make_shared<ClassBuildBuisnes>();
    s->type = 1;
    s->start = true;
    auto& slots = place->script_build->create_buisness;
    slots.resize(5);
    // Resizing leaves null pointers, so the unused slots get empty objects for code that walks all
    // five.
    for (auto& x : slots)
      if (!x) x = std::make_shared<ClassBuildBuisnes>();
    slots[0] = s;
    // The caller shares the object with the place, so changes to it between reports take effect
    // directly.
    return s;
  }

  // Kingship is kept twice, as a flag on the army's record and as the army's index in the clan.
  // The tests end it by clearing the flag alone.
  void MakeKing() {
    army->global_unit->king = 1;
    info->clan[0]->king = army->index;
  }

  using Rows = std::vector<std::pair<int, int>>;  // type, money
  Rows Report() const {
    Rows out;
    for (const auto& r : game->profit) out.emplace_back(r->type, r->money);
    return out;
  }
  // A missing row is recorded as a test failure and read as 0, so it cannot pass for a row that is
  // present with 0. With several rows of one type the first counts.
  int Money(int type) const {
    for (const auto& r : game->profit)
      if (r->type == type) return r->money;
    ADD_FAILURE() << "no row " << type;
    return 0;
  }
  // How many info lines since the last call hold `text`; the list is emptied.
  int Lines(const std::string& text) {
    int n = 0;
    for (const auto& l : list->element)
      if (l && l->text.find(text) != std::string::npos) ++n;
    // Emptying the list keeps the lines of one step from being counted again in the next.
    list->element.clear();
    return n;
  }

  global_windows* windows = nullptr;
  sc_global_unit* army = nullptr;
  gui_info* list = nullptr;
};

// Row 13 is the week's balance, not the purse, so 250 in hand still shows 0. Row 4 replaces it
// when debt is left: 20 against a debt of 30 leaves no money and -10, while 100 pays it off and
// keeps 70.
TEST_F(ProfitTest, APlayerWithOnlyHimselfGetsTheTotalOrTheDebtRow) {
  const struct {
    int money, dept;
    Rows rows;
    int money_after, dept_after;
  } cases[] = {
      {0, 0, {{13, 0}}, 0, 0},
      {250, 0, {{13, 0}}, 250, 0},
      {0, -40, {{4, -40}}, 0, -40},
      {100, -30, {{13, 0}}, 70, 0},  // the money pays the debt off
      {20, -30, {{4, -10}}, 0, -10},
  };
  for (const auto& c : cases) {
    info->money = c.money;
    info->money_current.clear();
    info->dept = c.dept;
    // The window is closed before each case, so each report has to open it again.
    windows->current_window = -1;
    game->Profit();
    EXPECT_EQ(Report(), c.rows) << c.money << " " << c.dept;
    EXPECT_EQ(info->money, c.money_after);
    EXPECT_EQ(info->dept, c.dept_after);
    EXPECT_EQ(windows->current_window, kProfitWindow);
  }
}

TEST_F(ProfitTest, WagesAndHeroesFeesAreTakenAndAShortfallBecomesDebt) {
  // Soldiers: 5 foot of clan 1 (level 1, price 2) and 3 riders of clan 0 (level 2, price 1).
  army->global_unit->unit = {Entry(0, 0, 1), Entry(1, 1, 5), Entry(0, 2, 3), Entry(0, 3, 1)};
  // The hero's fee is this price times his level: 100 x 4 = 400, in a row of its own.
  info->hero_info->week_price = 100;
  const struct {
    int money;
    Rows rows;
    // The week costs 160 + 400 = 560. From 1000 that leaves 440; from 100 it leaves nothing and a
    // debt of 460.
    int money_after, dept_after;
  } cases[] = {
      {1000, {{0, -160}, {22, -400}, {13, -560}}, 440, 0},
      {100, {{0, -160}, {22, -400}, {4, -460}}, 0, -460},
  };
  for (const auto& c : cases) {
    info->money = c.money;
    info->money_current.clear();
    info->dept = 0;
    game->Profit();
    EXPECT_EQ(Report(), c.rows) << c.money;
    EXPECT_EQ(game->profit[1]->type2, 7) << "the hero's row names his character";
    EXPECT_EQ(info->money, c.money_after);
    EXPECT_EQ(info->dept, c.dept_after);
  }
}

TEST_F(ProfitTest, AKingEarnsFromHisPlacesByKindAndPaysTheirGarrisons) {
  // Profit 100: m = 150, r(75, 150). Garrison: 10 foot (level 1) and 3 riders (level 2) = 7 x 16.
  const struct {
    // The place's level picks the income row; -1 marks a level that earns in none of them.
    int level, row;
  } cases[] = {{2, 2}, {3, 11}, {4, 3}, {8, 12}, {5, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    sc_global_unit* castle = Place(0, 100, c.level, {Entry(1, 1, 10), Entry(1, 2, 3)});
    MakeKing();
    // The start values lie outside or at the edge of what a week can earn, so the first week
    // replaces low and a level without income leaves high at 0.
    int low = 1000, high = 0;
    for (int week = 0; week < 300; ++week) {
      game->Profit();
      // Five king's rows and the closing row.
      ASSERT_EQ(game->profit.size(), 6u);
      const std::vector<int> order = {game->profit[0]->type, game->profit[1]->type, game->profit[2]->type,
                                      game->profit[3]->type, game->profit[4]->type};
      EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 11, 12})) << "all five rows, even at 0";
      // The garrison's strength is 10 x 1 + 3 x 2 = 16, and 7 for each point gives 112. It is due
      // even when the place earns nothing.
      EXPECT_EQ(Money(1), -112);
      int earned = 0;
      for (int type : {2, 3, 11, 12}) {
        if (type != c.row) {
          EXPECT_EQ(Money(type), 0) << type;
        }
        earned += Money(type);
      }
      low = std::min(low, earned);
      high = std::max(high, earned);
    }
    if (c.row < 0) {
      EXPECT_EQ(high, 0) << "this level earns nothing";
    } else {
      EXPECT_GE(low, 75);
      // The draw runs from 75 to 149, as its upper end is exclusive. In 300 weeks one of the three
      // lowest and one of the three highest values should turn up, so both ends of the range are
      // checked.
      EXPECT_LE(low, 77);
      EXPECT_LE(high, 149);
      EXPECT_GE(high, 147);
    }
    // The report's sum is what was paid.
    info->dept = 0;
    info->money = 10000;
    info->money_current.clear();
    game->Profit();
    // The closing row is the last one, and with no debt and enough money it equals the change in
    // the purse.
    EXPECT_EQ(info->money, 10000 + game->profit.back()->money);
    // Not a king: none of these rows.
    army->global_unit->king = 0;
    game->Profit();
    EXPECT_EQ(Report(), (Rows{{13, 0}}));
    // The castle is taken out of the clan's list, the game's list and the scene, or the next
    // level's place would earn beside it.
    info->clan[0]->building.clear();
    game->buildings.clear();
    castle->gameObject()->SetActive(false);
  }
}

TEST_F(ProfitTest, ShopBusinessesPayOnlyWhereTheClanIsNotAtWar) {
  sc_global_unit* friendly = Place(1, 5000);
  sc_global_unit* enemy = Place(2, 5000);
  Frames(1);
  // Both kinds are owned in both places, so the clan's relation is the only thing that separates
  // them.
  for (sc_global_unit* u : {friendly, enemy}) u->script_build->old_buisness = {true, true};
  int low = 1000, high = 0;
  for (int week = 0; week < 300; ++week) {
    game->Profit();
    // Kind 0: 100 + r(-50, 50) from the friendly place only; kind 1 earns 0, so no row.
    ASSERT_EQ(game->profit.size(), 2u);
    EXPECT_EQ(game->profit[0]->type, 5);
    low = std::min(low, game->profit[0]->money);
    high = std::max(high, game->profit[0]->money);
  }
  EXPECT_GE(low, 50);
  EXPECT_LE(low, 52);
  // The draw adds -50 to 49 to the 100, so a week earns 50 to 149. A second paying shop would soon
  // push the sum past that.
  EXPECT_LE(high, 149);
  EXPECT_GE(high, 147);
}

TEST_F(ProfitTest, TributesComeInFromTributariesAndGoOutToOverlords) {
  MakeKing();
  Place(0, 1000);
  Place(1, 1000);
  Place(1, 1000);
  // This is the peace record between clans 0 and 1, whose respect falls when tribute is taken.
  ClassClanRespect& relation = *info->current_mod->clan_respect[1];
  const struct {
    // Taking 10 costs exactly one point of respect, 5 costs none and 30 costs three to five.
    int tribute, relation_fall_min, relation_fall_max;
  } cases[] = {{10, 1, 1}, {5, 0, 0}, {30, 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tribute);
    info->clan[1]->tribute = c.tribute;
    info->clan[2]->tribute_my = 3;
    // Respect starts each case at 0, so its negative is the fall of this one week.
    relation.respect = 0;
    game->Profit();
    const auto row = std::find_if(game->profit.begin(), game->profit.end(), [](auto& r) { return r->type == 14; });
    ASSERT_NE(row, game->profit.end());
    EXPECT_EQ((*row)->text, "Realm 1");
    // Two places of profit 1000: tribute x r(5, 10) each.
    EXPECT_GE((*row)->money, c.tribute * 10);
    // Each draw gives 5 to 9, so two places give 10 to 18 times the tribute: 100 to 180 for a
    // tribute of 10.
    EXPECT_LE((*row)->money, c.tribute * 18);
    // Whole draws are multiplied by the tribute, so the sum divides by it without a rest.
    EXPECT_EQ((*row)->money % c.tribute, 0);
    EXPECT_LE(-relation.respect, c.relation_fall_max);
    EXPECT_GE(-relation.respect, c.relation_fall_min);
    // Paid: 3 x r(5, 10) over the king's one place.
    const auto paid = std::find_if(game->profit.begin(), game->profit.end(), [](auto& r) { return r->type == 15; });
    ASSERT_NE(paid, game->profit.end());
    EXPECT_EQ((*paid)->text, "Realm 2");
    EXPECT_LE((*paid)->money, -15);
    // Clan 2 is owed 3 for each drawn point over one place, so between 15 and 27 leaves the purse.
    EXPECT_GE((*paid)->money, -27);
    EXPECT_EQ((*paid)->money % 3, 0);
  }
  // A lord who is no king neither takes nor pays tribute.
  army->global_unit->king = 0;
  game->Profit();
  EXPECT_EQ(Report(), (Rows{{13, 0}}));
}

TEST_F(ProfitTest, TheBusinessReportChargesTheStaffAndSellsTheGoods) {
  sc_global_unit* friendly = Place(1, 1000);
  auto slot = Slot(friendly);
  slot->trader = slot->provider = true;
  slot->workers_count = 2;
  slot->product = {11, 12, 12};
  info->money = 5000;
  info->money_current.clear();
  game->ProfitBuisness();
  // The goods bring 100 + 150 + 150 = 400. Rent of 300 and staff of 450, 380 and 200 cost 1330, so
  // the week closes at -930 and 5000 becomes 4070.
  EXPECT_EQ(Report(), (Rows{{21, -300}, {16, -450}, {17, -380}, {18, -200}, {20, 400}, {13, -930}}));
  EXPECT_EQ(game->profit[4]->text, friendly->global_unit->name_text);
  EXPECT_TRUE(slot->product.empty()) << "the seller sold the store";
  EXPECT_EQ(info->money, 4070);
  EXPECT_EQ(windows->current_window, kProfitWindow);

  // Without a seller nothing is sold; a stopped slot still costs its rent.
  slot->trader = slot->provider = false;
  slot->workers_count = 0;
  slot->start = false;
  slot->product = {11};
  game->ProfitBuisness();
  // The second report starts from empty rows. Only the rent is left, and the good in store stays
  // unsold.
  EXPECT_EQ(Report(), (Rows{{21, -300}, {13, -300}}));
  EXPECT_EQ(slot->product.size(), 1u);
}

TEST_F(ProfitTest, BusinessesOfAClanAtWarPayCostAndProduceNothing) {
  sc_global_unit* enemy = Place(2, 1000);
  auto slot = Slot(enemy);
  slot->trader = slot->provider = true;
  // The slot is fully staffed and set to yield at the highest rate used here, so anything it paid,
  // bought or made would show.
  slot->workers_count = slot->animals_count = 5;
  info->buisnese_create[1]->animal_productivity = 1;
  info->buisnese_create[1]->one_worker_animals = 1;
  info->buisnese_create[1]->product_procent = 99;
  slot->product = {11};
  info->money = 5000;
  info->money_current.clear();
  game->profit.clear();
  game->ProfitBuisness();
  EXPECT_TRUE(game->profit.empty()) << "no report at all";
  // No report also means no window: the number is still the one for none open.
  EXPECT_EQ(windows->current_window, -1);
  game->AddProductBuisness();
  // The one good from before is neither sold by the report nor joined by new ones.
  EXPECT_EQ(slot->product, std::vector<int>{11});
  EXPECT_TRUE(slot->food.empty()) << "its supplier buys nothing";
  EXPECT_EQ(info->money, 5000);
}

TEST_F(ProfitTest, ProductionBuysSuppliesMakesGoodsAndUsesThemUp) {
  sc_global_unit* place = Place(1, 1000);
  auto slot = Slot(place);
  ClassBuisneseCreate& coop = *info->buisnese_create[1];
  // A place yields at most one good a run, and the places in use are the smaller of the animals
  // and workers x one_worker_animals. One worker with 4 animals uses 2; two workers with 2 animals
  // also use 2.
  coop.animal_productivity = 1;
  coop.one_worker_animals = 2;
  coop.product_procent = 99;
  // Each good (worth 100 / 5) uses one supply of price 20.
  const struct {
    const char* name;
    int workers, animals, money;
    bool provider;
    size_t product, food;
    // With 99 goods waiting, one more fills the store to 100 and the run stops, so one supply is
    // used and 9 of 10 remain. A supplier with 1000 fills an empty store with 10 supplies at 20
    // each, leaving 800, and two goods use up 2 of them.
    size_t product_after, food_after;
    int money_after;
    const char* line;
  } cases[] = {
      {"full warehouses: nothing made, nothing used", 1, 4, 0, false, 100, 2, 100, 2, 0, "Coop: full warehouses"},
      {"no supplies and no supplier", 1, 4, 0, false, 0, 0, 0, 0, 0, "Coop: no resources"},
      {"99 %: every place the workers reach yields (1 worker x 2 of 4 animals)", 1, 4, 0, false, 0, 10, 2, 8, 0,
       " +2</color>"},
      {"the loop bound is the animals' places", 2, 2, 0, false, 0, 10, 2, 8, 0, "products"},
      {"production stops at 100 waiting goods", 2, 4, 0, false, 99, 10, 100, 9, 0, " +1</color>"},
      {"a supplier stocks an empty store first", 1, 4, 1000, true, 0, 0, 2, 8, 800, "products"},
      {"a supplier short of money buys what it can, told once", 1, 4, 30, true, 0, 0, 2, 0, 10,
       "No money for supplier"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    slot->workers_count = c.workers;
    slot->animals_count = c.animals;
    slot->provider = c.provider;
    slot->product.assign(c.product, 11);
    slot->food.assign(c.food, 10);
    info->money = c.money;
    info->money_current.clear();
    // Lines from the case before would otherwise be counted with this one's.
    list->element.clear();
    game->AddProductBuisness();
    EXPECT_EQ(slot->product.size(), c.product_after);
    EXPECT_EQ(slot->food.size(), c.food_after);
    EXPECT_EQ(info->money, c.money_after);
    EXPECT_EQ(Lines(c.line), 1);
  }

  // At 0 % a place yields with chance 1 in 100: 20 places over 100 runs make about 20 goods.
  coop.product_procent = 0;
  slot->provider = false;
  slot->workers_count = 10;
  // Ten workers reach 20 animals at two each, so all 20 places count in every run.
  slot->animals_count = 20;
  slot->product.clear();
  // The stock of 1000 outlasts the 100 runs, so a lack of supplies cannot lower the number of
  // goods.
  slot->food.assign(1000, 10);
  for (int run = 0; run < 100; ++run) game->AddProductBuisness();
  EXPECT_GE(slot->product.size(), 8u);
  // Two thousand tries at 1 in 100 average 20 with a spread of about 4.5, so 8 to 36 leaves room
  // for chance. It also stays well under the 100 at which production stops.
  EXPECT_LE(slot->product.size(), 36u);
  // Each good used exactly one supply, and a place that yielded nothing used none.
  EXPECT_EQ(slot->food.size(), 1000 - slot->product.size());
}

}  // namespace BANNERET_UNIT
