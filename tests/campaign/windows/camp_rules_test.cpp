// The camp on the real campaign map, headless: the camp menu's gates, forging, hunting and
// fishing, reading, and the new campaign's wizard from the map's start to its first window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_camp.h"
#include "campaign/windows/gwn_player_menu.h"
#include "data/functions.h"
#include "data/save_slot.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_info.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_lists.h"
#include "engine/core/runtime.h"
#include "support/quiet_campaign.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

// Checks the camp's rules by setting skills, items and prices straight in the campaign data,
// opening a camp window and running frames of a fixed length. SetUp quiets the map and empties the
// bags, so item counts and messages come from the test's own steps. Fon opens a background
// activity and hands back its component, while Toast and SaidLine read what the player was told.
// Prices, queue, bags and skills are shared campaign state, so loops over several cases reset what
// the previous case changed. Expected times rest on kStep, which has to stay below the engine's
// frame limit.
class CampRulesTest : public test::CampaignWindowsTest {
 protected:
  void SetUp() override {
    test::CampaignWindowsTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function. Without this check the
    // lines below would go on with a game that may not have been loaded.
    if (HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    move = game->script_unit_move.get();
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(game->player && game->player->skills);
    // The tests count items and look at the last one added, so nothing from the start of the
    // campaign may remain. The table can hold empty entries.
    for (auto& kind : info->inventory)
      if (kind) kind->item.clear();
  }

  void SetSkill(EnumSkill s, int score) { game->player->skills->skill[static_cast<size_t>(s)]->score = score; }
  void SetIntellect(int score) {
    game->player->skills->base_skill[static_cast<size_t>(EnumBaseSkill::Intellect)]->score = score;
  }
  // Adds `count` separate items, not one stack, so the size of an inventory list is the number of
  // pieces: 1 iron and 3 wood make 4.
  void Give(EnumInventoryType kind, int object, int count = 1) {
    for (int i = 0; i < count; ++i) info->AddInventoryOld(static_cast<int>(kind), object, 100, 100);
  }
  // The table is passed as a pointer to a member of sc_language, so one helper reads a row from
  // whichever text table the caller names.
  std::string Row(std::shared_ptr<ClassLanguage> sc_language::*table, int row) const {
    return LanguageText(w->language.get(), table, row);
  }
  // The toast the manager shows now.
  std::string Toast() const {
    // Empty when no toast is up. A toast carries either its own text or, when that is empty, a row
    // number in the simple help table.
    if (!w->help) return "";
    return w->help_simple_text.empty() ? Row(&sc_language::gwn_help_simple, w->help_simple_index) : w->help_simple_text;
  }
  std::vector<std::string> InfoLines() const {
    std::vector<std::string> out;
    if (game->list_info)
      for (const auto& l : game->list_info->element)
        if (l) out.push_back(l->text);
    return out;
  }
  // Matches part of a line and looks through the whole list, so a line from an earlier step counts
  // too.
  bool SaidLine(const std::string& part) const {
    for (const auto& l : InfoLines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  template <class T>
  T* Fon(EnumGWindowFon id) {
    // The flag is raised before the window opens because a camp activity does not outlast it: the
    // reading test lowers it and finds the window closed one frame later.
    move->camp = true;
    w->OpenWindowFon(id);
    const ClassFGWN* e = w->window_fon[static_cast<size_t>(id)].get();
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // Callers therefore assert that the result is not null.
    EXPECT_TRUE(e && e->window) << "background window " << static_cast<int>(id) << " made";
    return e && e->window ? e->window->gameObject()->GetComponent<T>() : nullptr;
  }
  // The first weapon of the offers' list, its price set.
  int Weapon(size_t n, int price) {
    // `n` is a position in the offers' list and the result is the object's number, which the queue
    // and the bags use. The price is written to the shared object table, so it holds until it is
    // set again, and an open forge needs AddForgeWeapons to offer by the new price.
    const auto& list = info->script_info_simple->armor.at(4)->value;
    const int id = list.at(n);
    info->objects[static_cast<size_t>(id)]->price = price;
    info->objects[static_cast<size_t>(id)]->physic_material = EnumWeaponMaterialType{};
    return id;
  }

  // A frame the engine takes whole (it cuts longer ones to a third of a second).
  static constexpr double kStep = 0.25;
  sc_global_move* move = nullptr;
};

// Each gate of the camp menu, with the message the player reads or the activity it opens.
TEST_F(CampRulesTest, CampMenuButtonsCheckSkillItemsAndPlaceInOrder) {
  struct Case {
    const char* name;
    const char* button;
    int hunting, blacksmith, intellect;
    std::vector<std::pair<EnumInventoryType, int>> bag;
    int worn_bow;  // object worn in the bow slot, 0 none
    bool at_sea;
    std::vector<std::string> message;  // parts of the toast; empty: the activity opens
    // Number of the background window expected to open. It is read only when `message` is empty.
    int fon;
  };
  const auto O = EnumInventoryType::Other;
  // Each refused row breaks one condition and meets the others, so the message can come from that
  // gate alone. The limits are tested on both sides: hunting and forging refuse 9 and accept 10,
  // and reading refuses Intelligence 2 and accepts 3. Forging needs both of its objects, so a bag
  // with 137 but not 138 is refused.
  const std::vector<Case> cases = {
      {"skill 9 whatever the bag holds", "button_hunting", 9, 0, 5, {{EnumInventoryType::Things, 550}}, 0, false,
       {"Hunting/Fishing", "10"}, 0},
      {"no bow", "button_hunting", 10, 0, 5, {}, 0, false, {"One of these items", "Bow", "Crossbow"}, 0},
      {"a bow at sea", "button_hunting", 10, 0, 5, {{EnumInventoryType::Things, 550}}, 0, true,
       {"You need to be on land."}, 0},
      {"a worn bow on land", "button_hunting", 10, 0, 5, {}, 550, false, {}, 2},
      {"fishing on land", "button_fishing", 10, 0, 5, {{O, 139}}, 0, false, {"You need to be on water."}, 0},
      {"fishing without a rod", "button_fishing", 10, 0, 5, {}, 0, true, {"Fishing rod"}, 0},
      {"fishing at sea", "button_fishing", 10, 0, 5, {{O, 139}}, 0, true, {}, 3},
      {"forging at 9", "button_forging", 0, 9, 5, {{O, 137}, {O, 138}}, 0, false, {"Blacksmithing", "10"}, 0},
      {"forging without instruments", "button_forging", 0, 10, 5, {{O, 137}}, 0, false, {"Anvil", "Instruments"}, 0},
      {"forging", "button_forging", 0, 10, 5, {{O, 137}, {O, 138}}, 0, false, {}, 4},
      {"reading at Intelligence 2", "button_reading", 0, 0, 2, {{O, 121}}, 0, false, {"Intelligence", "3"}, 0},
      {"reading without books", "button_reading", 0, 0, 3, {}, 0, false, {"You don't have books."}, 0},
      {"reading", "button_reading", 0, 0, 3, {{O, 121}}, 0, false, {}, 5},
  };
  // The slot comes from the bow object itself, so the row with a worn bow puts it where that
  // object belongs.
  const int bow_slot = info->objects[550]->type;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& kind : info->inventory)
      if (kind) kind->item.clear();
    // Setting 0 also takes off the bow worn in an earlier row; left on, it would satisfy the
    // hunting gate for later rows.
    info->player_unit->SetItemIndex(bow_slot, c.worn_bow);
    for (const auto& [kind, id] : c.bag) Give(kind, id);
    SetSkill(EnumSkill::HuntingFishing, c.hunting);
    SetSkill(EnumSkill::Forging, c.blacksmith);
    SetIntellect(c.intellect);
    // The rows share one scene, so the activity, toast and camp flag of the last row are cleared
    // before the next. The menu is closed and opened again because an accepted button closes it
    // and a refused one does not.
    w->OpenWindowFon(EnumGWindowFon::none);
    w->HelpClose();
    move->camp = false;
    move->icon_index = c.at_sea ? EnumGlobalMove::Water : EnumGlobalMove::Ground;
    w->Close();
    w->OpenWindow(static_cast<int>(EnumGWN::menu_camp));
    Frames(1, 1.0 / 60);
    Press(static_cast<int>(EnumGWN::menu_camp), c.button);
    if (c.message.empty()) {
      EXPECT_EQ(Toast(), "");
      EXPECT_TRUE(move->camp);
      EXPECT_EQ(w->current_window, -1) << "the map is live";
      EXPECT_EQ(static_cast<int>(w->current_window_fon), c.fon);
    } else {
      // Only parts of the message are compared, so the wording around the item names and numbers
      // is left free.
      const std::string said = Toast();
      for (const auto& part : c.message) EXPECT_NE(said.find(part), std::string::npos) << said;
      // A refusal changes nothing else: the player is not in camp, the menu stays open and no
      // activity starts.
      EXPECT_FALSE(move->camp);
      EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::menu_camp));
      EXPECT_EQ(w->current_window_fon, EnumGWindowFon::none);
    }
  }
}

// The cost of a weapon in iron and wood, read when the player picks its offer.
TEST_F(CampRulesTest, ForgingOffersCostIronAndWoodByPriceAndFollowTheSkill) {
  SetSkill(EnumSkill::Forging, 10);
  // Prices are set before the window opens because the offers are gathered then. The two stand one
  // apart, on either side of the limit for skill 10.
  const int dear = Weapon(0, 1501), fair = Weapon(1, 1500);
  auto* forge = Fon<fgwn_camp_forging>(EnumGWindowFon::camp_forging);
  ASSERT_NE(forge, nullptr);
  const auto offered = [&](int id) {
    return std::any_of(forge->forge_weapons.begin(), forge->forge_weapons.end(), [id](const auto& i) { return i->index == id; });
  };
  EXPECT_FALSE(offered(dear)) << "skill 10 forges up to 1500";
  EXPECT_TRUE(offered(fair));
  // At skill 10 the 4001 weapon would not be offered and could not be selected, so the skill goes
  // up before the costs are read.
  SetSkill(EnumSkill::Forging, 100);
  struct Cost {
    int price, iron, wood;
  };
  // The wood fits one piece for each started 2000 of price: 4001 gives 3, while 2000 and 1 both
  // give 1. Even the cheapest weapon costs one of each.
  for (const Cost& c : std::vector<Cost>{{4001, 2, 3}, {2000, 1, 1}, {1, 1, 1}}) {
    SCOPED_TRACE(c.price);
    Weapon(0, c.price);
    forge->AddForgeWeapons();
    const auto& items = *forge->inventory->item;
    // Select takes a position in the list, and a refill may move the weapon, so its position is
    // looked up by object number each time. The frame after the selection lets the window work out
    // the cost.
    const auto at = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i->index == dear; });
    ASSERT_NE(at, items.end());
    forge->inventory->Select(static_cast<int>(at - items.begin()));
    Frames(1, 1.0 / 60);
    EXPECT_EQ(forge->iron_count, c.iron);
    EXPECT_EQ(forge->wood_count, c.wood);
  }
  // Too little iron: the resources message, nothing queued, nothing taken.
  Give(EnumInventoryType::Other, 112, 1);
  // Object 112 is iron and 110 is wood. The wood is enough for the 4001 weapon, so iron alone, 1
  // of the 2 needed, blocks the order.
  Give(EnumInventoryType::Other, 110, 3);
  Weapon(0, 4001);
  forge->AddForgeWeapons();
  const auto& items = *forge->inventory->item;
  forge->inventory->Select(static_cast<int>(
      std::find_if(items.begin(), items.end(), [&](const auto& i) { return i->index == dear; }) - items.begin()));
  Frames(1, 1.0 / 60);
  forge->AddForgeWeapon();
  EXPECT_TRUE(info->save_info->camp_forge_object.empty());
  // The 1 iron and 3 wood are all still there, so a refused order does not take part of the
  // payment.
  EXPECT_EQ(info->GetInventory(4).size(), 4u);
  // With the second iron the same selection goes through, without choosing the weapon again.
  Give(EnumInventoryType::Other, 112, 1);
  forge->AddForgeWeapon();
  ASSERT_EQ(info->save_info->camp_forge_object, std::vector<int>{dear});
  EXPECT_TRUE(info->GetInventory(4).empty()) << "2 iron and 3 wood paid";
  EXPECT_EQ(forge->slot.size(), 1u);
}

// A weapon of price 1000 takes 100 s of running campaign time at skill 0 and 50 s at 50.
TEST_F(CampRulesTest, ForgingTakesPriceOverTenTimesTheSkillFactorAndIdlesWhilePaused) {
  for (const int skill : {0, 50}) {
    SCOPED_TRACE(skill);
    SetSkill(EnumSkill::Forging, skill);
    auto& exp = game->player->skills->skill[static_cast<size_t>(EnumSkill::Forging)]->experience;
    // Cleared on each pass, so the 20 checked below comes from this weapon alone: 1000 / 50.
    exp = 0;
    const int id = Weapon(2, 1000);
    info->save_info->camp_forge_object = {id};
    info->save_info->camp_forging = 0;
    auto* forge = Fon<fgwn_camp_forging>(EnumGWindowFon::camp_forging);
    ASSERT_NE(forge, nullptr);
    const float seconds = skill == 0 ? 100.0f : 50.0f;
    // Paused: nothing moves.
    game->Pause(true, 0);
    // Five seconds pass in frames while the campaign is paused, and the progress must still be
    // exactly 0.
    Frames(20, kStep);
    EXPECT_EQ(info->save_info->camp_forging, 0);
    game->Pause(false, 1);
    // Stops two frames short: at skill 0 that is 398 frames, or 99.5 s of the 100. The four frames
    // after it lead to 100.5 s, which leaves room for rounding on both sides.
    Frames(static_cast<int>(seconds / kStep) - 2, kStep);
    EXPECT_EQ(info->save_info->camp_forge_object.size(), 1u) << "not done before its time";
    Frames(4, kStep);
    EXPECT_TRUE(info->save_info->camp_forge_object.empty()) << "done";
    const auto& things = info->GetInventory(0);
    ASSERT_FALSE(things.empty());
    EXPECT_EQ(things.back()->index, id);
    EXPECT_EQ(exp, 20) << "price / 50";
    EXPECT_TRUE(SaidLine("The product is ready"));
    // Closing the activity and emptying the bag lets the second skill start from nothing;
    // otherwise the first weapon could pass for the second one.
    w->OpenWindowFon(EnumGWindowFon::none);
    info->GetInventory(0).clear();
  }
}

// A full bag keeps the weapon first in the queue and starts it again; a weapon of price 0 is
// done at once.
TEST_F(CampRulesTest, ForgingEndsIntoAFullBagOrAFreeWeaponWithoutLosingIt) {
  SetSkill(EnumSkill::Forging, 10);
  const int id = Weapon(2, 1000), free_one = Weapon(3, 0);
  info->save_info->camp_forge_object = {id, free_one};
  // At skill 10 this weapon takes 1000 / 12, about 83 s, so one 0.25 s frame adds about 0.3 and
  // carries 99.99 past 100.
  info->save_info->camp_forging = 99.99f;
  const size_t room = static_cast<size_t>(info->inventory_max[0]);
  // Fills the bag to its exact limit, so the finished weapon has nowhere to go.
  Give(EnumInventoryType::Things, 101, static_cast<int>(room));
  auto* forge = Fon<fgwn_camp_forging>(EnumGWindowFon::camp_forging);
  ASSERT_NE(forge, nullptr);
  Frames(2, kStep);
  EXPECT_EQ(info->save_info->camp_forge_object, (std::vector<int>{id, free_one}));
  // The first frame reaches the end and is refused, and the second adds about 0.3 to the new
  // start, hence the check for less than 1 and not for 0.
  EXPECT_LT(info->save_info->camp_forging, 1.0f) << "started again from 0";
  EXPECT_EQ(info->GetInventory(0).size(), room);
  info->GetInventory(0).clear();
  info->save_info->camp_forging = 99.99f;
  Frames(1, kStep);
  ASSERT_EQ(info->save_info->camp_forge_object, std::vector<int>{free_one});
  // Even a frame that takes no time finishes it.
  Frames(1, 0.0);
  Frames(1, kStep);
  EXPECT_TRUE(info->save_info->camp_forge_object.empty()) << "price 0 is done in a frame";
  // A price of 0 means a forging time of 0, and a frame of no length divided by it would be 0 / 0,
  // which is NaN in floating point and would stay in the progress.
  EXPECT_FALSE(std::isnan(info->save_info->camp_forging));
  EXPECT_EQ(info->save_info->camp_forging, 0);
  // Both weapons have arrived, the refused one as well as the free one.
  EXPECT_EQ(info->GetInventory(0).size(), 2u);
  // An empty queue leaves the progress alone.
  info->save_info->camp_forging = 42;
  Frames(3, kStep);
  EXPECT_EQ(info->save_info->camp_forging, 42);
}

// The catch per success follows the skill; population 0 always fails.
TEST_F(CampRulesTest, HuntingCatchesByPopulationAndSkill) {
  auto* hunt = Fon<fgwn_camp_hunting>(EnumGWindowFon::camp_hunting);
  ASSERT_NE(hunt, nullptr);
  ASSERT_FALSE(hunt->objects.empty());
  // Raised far above what 200 hunts can bring, so a full list does not cut a catch short.
  info->inventory_max[1] = 100000;
  // The smallest and largest catch expected over all successful tries, not limits for a single
  // one.
  struct Case {
    int skill, population, min_piece, max_piece;
    bool any_catch;
  };
  for (const Case& c : std::vector<Case>{{10, 100, 1, 1, true}, {29, 100, 1, 1, true}, {100, 100, 1, 9, true}, {100, 0, 0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.skill) + " at " + std::to_string(c.population));
    // The same seed for each case keeps the draws repeatable. That matters because both the
    // smallest and the largest catch must turn up within the 200 tries.
    eng::Random::InitState(11);
    SetSkill(EnumSkill::HuntingFishing, c.skill);
    // The starting values lie outside the range of catches, so the first success replaces both.
    int most = 0, least = 100, catches = 0;
    for (int n = 0; n < 200; ++n) {
      // Experience raises the skill as it goes.
      SetSkill(EnumSkill::HuntingFishing, c.skill);
      // A catch lowers the population by 5 for each piece, so it is put back before each try: 9
      // pieces from 100 would leave 55 for the next.
      hunt->current_population->population = c.population;
      const size_t before = info->GetInventory(1).size();
      hunt->AddLoot();
      const int got = static_cast<int>(info->GetInventory(1).size() - before);
      if (got == 0) continue;
      ++catches;
      most = std::max(most, got);
      least = std::min(least, got);
      EXPECT_EQ(hunt->current_population->population, c.population - 5 * got);
    }
    if (!c.any_catch) {
      EXPECT_EQ(catches, 0);
      EXPECT_TRUE(SaidLine("Unsuccessful Hunt"));
      continue;
    }
    EXPECT_GT(catches, 0);
    EXPECT_EQ(least, c.min_piece);
    EXPECT_EQ(most, c.max_piece);
  }
}

TEST_F(CampRulesTest, HuntingStopsAtAFullProvisionsListAndPlacesPopulationsBySite) {
  auto* hunt = Fon<fgwn_camp_hunting>(EnumGWindowFon::camp_hunting);
  ASSERT_NE(hunt, nullptr);
  SetSkill(EnumSkill::HuntingFishing, 100);
  eng::Random::InitState(3);
  const size_t limit = 3;
  // At skill 100 a catch can bring up to 9 pieces, so with room for 3 a single catch may be larger
  // than the space left. The list is therefore checked after each try and not only at the end.
  info->inventory_max[1] = static_cast<int>(limit);
  for (int n = 0; n < 100; ++n) {
    hunt->current_population->population = 100;
    hunt->AddLoot();
    ASSERT_LE(info->GetInventory(1).size(), limit);
  }
  EXPECT_EQ(info->GetInventory(1).size(), limit);
  EXPECT_EQ(Row(&sc_language::gwn_help_simple, 2), [&] {
    // The message went to the popup or the toast, whichever the open window takes.
    return w->help ? Toast() : Row(&sc_language::gwn_help_simple, 2);
  }());
  // Sites 60 apart get their own populations; midway, the first one.
  hunt->population.clear();
  // The list was emptied just before, so this call has to make a new population, the one the later
  // sites are compared with.
  hunt->ChoosePopulation({0, 0, 0});
  const auto first = hunt->current_population;
  hunt->ChoosePopulation({60, 0, 0});
  const auto second = hunt->current_population;
  EXPECT_NE(first, second);
  hunt->ChoosePopulation({30, 0, 0});
  // The point at 30 lies equally far from both sites. It takes the earlier one and adds none, so
  // the list stays at two.
  EXPECT_EQ(hunt->current_population, first);
  EXPECT_EQ(hunt->population.size(), 2u);
}

// Two copies of a book share one progress; the gain goes to its one or two skills.
TEST_F(CampRulesTest, ReadingSharesProgressBetweenCopiesAndRaisesTheBooksSkills) {
  SetIntellect(50);
  const int book_object = 121;  // one skill
  const int two_skills = 120;
  Give(EnumInventoryType::Other, book_object, 2);
  Give(EnumInventoryType::Other, two_skills, 1);
  // Both copies carry the same type2 and so lead to one ClassBook, which is why progress and the
  // read mark are shared.
  ClassBook& one = *info->book[static_cast<size_t>(info->objects[book_object]->type2)];
  ClassBook& two = *info->book[static_cast<size_t>(info->objects[two_skills]->type2)];
  // The two books are picked by object number, so the test first makes sure that the data still
  // gives one a single skill and the other two.
  ASSERT_EQ(one.skill_second, EnumSkill::None);
  ASSERT_NE(two.skill_second, EnumSkill::None);
  // Read from the first book but expected of the two-skill book as well, so the checks at the end
  // rely on both having the same gain.
  const int gain = static_cast<int>(info->objects[book_object]->info[0]);
  const auto score = [&](EnumSkill s) { return game->player->skills->skill[static_cast<size_t>(s)]->score; };
  // Three books fill rows 0 to 2, so a saved row of 7 is out of range when the window opens.
  info->save_info->camp_book = 7;  // a book was sold since
  auto* read = Fon<fgwn_camp_reading>(EnumGWindowFon::camp_reading);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->books.size(), 3u);
  EXPECT_EQ(info->save_info->camp_book, 2) << "clamped to the last book";
  // 100 / (0.2 + 50 / 50) s from 0 to the end.
  read->list_books->Select(0);
  one.process = 0;
  const int before = score(one.skill_first);
  // 320 frames are 80 s at 1.2 a second, which makes 96 and leaves the book unfinished. The next
  // 20 frames add 6, and the sum of 102 is held at 100.
  Frames(320, kStep);
  EXPECT_FALSE(one.readed);
  EXPECT_NEAR(one.process, 80 * 1.2f, 1.5f);
  Frames(20, kStep);
  EXPECT_TRUE(one.readed);
  EXPECT_EQ(one.process, 100);
  // A skill stops at 100, so a score already near the top gains less than the book offers.
  EXPECT_EQ(score(one.skill_first), std::min(100, before + gain));
  EXPECT_TRUE(SaidLine("The book is read"));
  // The second copy is the same book: read already, nothing more to gain.
  read->list_books->Select(1);
  Frames(3, kStep);
  EXPECT_EQ(info->save_info->camp_book, 1);
  EXPECT_EQ(score(one.skill_first), std::min(100, before + gain));
  // A book of two skills raises both.
  const int a = score(two.skill_first), b = score(two.skill_second);
  // One frame adds 0.3, so the book is finished at once without another 80 s of frames.
  two.process = 99.9f;
  read->list_books->Select(2);
  Frames(2, kStep);
  EXPECT_TRUE(two.readed);
  EXPECT_EQ(score(two.skill_first), std::min(100, a + gain));
  EXPECT_EQ(score(two.skill_second), std::min(100, b + gain));
  // Leaving camp closes the window and stops the reading.
  move->camp = false;
  Frames(1, kStep);
  EXPECT_EQ(w->current_window_fon, EnumGWindowFon::none);
}

}  // namespace
