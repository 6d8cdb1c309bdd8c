// The town windows as a player uses them in a real window: the town menu with the settlement's
// photo and its way into the town walk and back to the map, its market menu and siege shop,
// the business tabs, buying a gate in the defences, and the week's report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_create_buisnese.h"
#include "campaign/windows/gwn_menu_town.h"
#include "campaign/windows/gwn_open_window.h"
#include "campaign/windows/gwn_profit.h"
#include "campaign/windows/gwn_shop_ships.h"
#include "campaign/windows/gwn_town_control.h"
#include "campaign/windows/screens_fixture.h"
#include "data/functions.h"
#include "engine/gui/gui.h"
#include "interface/lists/gui_inv_list.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "engine/core/runtime.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

// Walks one settlement's windows through clicks and checks both the widgets and the campaign
// records behind them. SetUp picks the settlement and makes it the manager's chosen unit; each
// test then changes that record or the purse, opens a window by its number and clicks through the
// component found on it. Records are prepared before the window opens, and a frame is run after a
// click wherever the next check reads refreshed widgets. Window numbers are compared with
// manager->current_window, where -1 means the open map.
class TownWindowTest : public test::ScreensWindowFixture {
 protected:
  void SetUp() override {
    ScreensWindowFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the lines below would go on to use a game pointer that may still be null.
    if (IsSkipped() || HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    // Takes the first owned building of type 1 and level 2. The null tests stand first in the
    // condition so that global_unit is not read through an empty pointer.
    for (const auto& b : game->buildings)
      if (b && b->global_unit && b->script_build && b->global_unit->type == 1 && b->global_unit->type_level == 2 &&
          b->global_unit->clan != 0) {
        place = b.get();
        break;
      }
    // With no match, place stays null; failing fatally here keeps the test bodies, which
    // dereference it, from running.
    ASSERT_NE(place, nullptr);
    // The choice is stored twice, as the single unit and as a list of one, and both must name the
    // same building.
    manager->global_unit_1 = place;
    manager->unit_1 = {place};
  }
  // Makes n the starting point for the sums a test expects, such as 10000 falling to 7000 for a
  // gate. The pending list is emptied before the total is overwritten, and the zero amount then
  // goes through AddMoney without changing the intended sum.
  void Money(int n) {
    info->money_current.clear();
    info->money = n;
    info->AddMoney(0);
  }
  sc_global_unit* place = nullptr;
};

TEST_F(TownWindowTest, TheTownMenuShowsThePhotoAndLeadsIntoTheTownAndBackToTheMap) {
  // Set before Open, because both the menu's arena label and the walk's arena button are expected
  // to show it.
  place->script_build->arena = 1;
  eng::Object* window = Open(8);
  ASSERT_NE(window, nullptr);
  auto* menu = window->GetComponent<gwn_menu_town>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->lab_photo->texture);
  EXPECT_TRUE(menu->lab_arena->gameObject()->activeSelf()) << "the town has an arena";
  EXPECT_NE(eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label, menu->lab_name->text), nullptr) << "its name drawn";
  EXPECT_EQ(menu->button_town->text, "Town");
  EXPECT_EQ(menu->button_fight->text, "Fight / Squad");
  Capture("town_menu.png");

  hands.Click(menu->button_town->rect);
  // Fatal, since the next line follows the entry's window pointer.
  ASSERT_EQ(manager->current_window, 58);
  auto* walk = manager->Entry(58)->window->gameObject()->GetComponent<gwn_menu_town2>();
  ASSERT_NE(walk, nullptr);
  Frames(1);
  EXPECT_TRUE(walk->button_arena->gameObject()->activeSelf());
  EXPECT_EQ(walk->button_street->text, "Stroll around the city");
  Capture("town_walk.png");
  hands.Click(walk->button_back->rect);
  EXPECT_EQ(manager->current_window, 8) << "back in the town menu";

  // Back leaves for the map and saves a moment later.
  Frames(1);
  // Uses the menu pointer from the first Open, so window 8 has to keep its object while window 58
  // is in front.
  hands.Click(menu->button_back->rect);
  EXPECT_EQ(manager->current_window, -1);
  EXPECT_TRUE(info->IsInvoking("Save"));
  EXPECT_FALSE(game->pause);
}

// A town's Market opens the whole market menu (a player told to buy food looks there), and
// its siege weapons put the chosen engine into the siege-weapon inventory.
TEST_F(TownWindowTest, TheMarketOffersEveryMarketAndItsSiegeShopSellsEngines) {
  manager->shop_build = place->script_build;
  Money(5000);
  // A reference to the live list, so the purchase further down shows up here without fetching the
  // inventory again.
  auto& siege = info->inventory[static_cast<size_t>(EnumInventoryType::SiegeWeapons)]->item;
  siege.clear();
  info->ColculateInventoryMax();
  eng::Object* window = Open(8);
  ASSERT_NE(window, nullptr);
  auto* town = window->GetComponent<gwn_menu_town>();
  ASSERT_TRUE(town && town->button_market);
  hands.Click(town->button_market->rect);
  ASSERT_EQ(manager->current_window, 16);
  Frames(1);
  auto* market = manager->Entry(16)->window->gameObject()->GetComponent<gwn_open_window>();
  ASSERT_NE(market, nullptr) << "the market menu, not one category";
  std::vector<std::string> captions;
  // Gathering the captions lets one comparison cover their text, number and order. The clicks
  // below rely on that order: index 7 is Provisions and index 3 is Siege weapons.
  for (const auto& b : market->button) captions.push_back(b->text);
  EXPECT_EQ(captions, (std::vector<std::string>{"Armor", "Weapon", "Sell", "Siege weapons", "Horse stable", "Trade",
                                                "Diversity", "Provisions"}));
  hands.Click(market->button[7]->rect);
  EXPECT_EQ(manager->current_window, 47) << "Provisions";
  Frames(1);
  manager->Back();
  Frames(1);
  ASSERT_EQ(manager->current_window, 16);

  hands.Click(market->button[3]->rect);
  ASSERT_EQ(manager->current_window, 34);
  Frames(1);
  auto* shop = manager->Entry(34)->window->gameObject()->GetComponent<gwn_shop_siege>();
  ASSERT_TRUE(shop && shop->button_siege.size() == 6u && shop->button_buy);
  EXPECT_EQ(shop->button_siege[0]->text, "Battering RAM 1500") << "the engine's name in the player's language";
  EXPECT_EQ(shop->button_siege[2]->text, "Battering RAM 2200") << "the covered ram, told apart by its price";
  EXPECT_EQ(shop->button_siege[5]->text, "Catapult 4000");
  // Selecting entry 5 and then entry 0 shows that the label follows the latest choice, and that
  // the purchase takes the ram rather than the first engine clicked.
  hands.Click(shop->button_siege[5]->rect);
  Frames(1);
  EXPECT_EQ(shop->lab_info->text, "Catapult") << "beyond the table, the engine's name";
  hands.Click(shop->button_siege[0]->rect);
  Frames(1);
  EXPECT_EQ(shop->lab_info->text, "Battering ram");
  hands.Click(shop->button_buy->rect);
  ASSERT_EQ(siege.size(), 1u);
  EXPECT_EQ(siege[0]->index, 84);
  EXPECT_EQ(info->money, 5000 - shop->price[0]);
  // Too little money for a trebuchet: the toast, and nothing changes.
  Money(100);
  // Entry 5 is labelled 4000 against a purse of 100, so the purchase must be refused; the list
  // keeps its one ram.
  hands.Click(shop->button_siege[5]->rect);
  Frames(1);
  hands.Click(shop->button_buy->rect);
  EXPECT_EQ(siege.size(), 1u);
  EXPECT_EQ(info->money, 100);
  EXPECT_TRUE(manager->help);
}

TEST_F(TownWindowTest, TheBusinessTabsShowTheirPagesAndTakeTheProducts) {
  // The reference reaches the town's own record. Assigning a fresh value resets its contents in
  // place, so the window and the test go on sharing one object.
  ClassBuildBuisnes& slot = *place->script_build->create_buisness[0];
  slot = ClassBuildBuisnes();
  manager->buisnese_index = 0;
  eng::Object* window = Open(59);
  ASSERT_NE(window, nullptr);
  auto* b = window->GetComponent<gwn_create_buisnese>();
  ASSERT_NE(b, nullptr);
  Capture("business_create.png");

  // A running coop with half its chickens, one worker and eggs waiting.
  slot.type = 1;
  slot.objects = {117};
  slot.animals_count = 6;
  slot.workers_count = 1;
  slot.start = true;
  slot.food.assign(12, 170);
  slot.product.assign(6, 163);
  // Emptied so that the final count of 6 can come from the six products alone.
  info->GetInventory(1).clear();
  // Opens the window again so that it reads the slot as now filled; b still points to the
  // component from the first opening.
  Open(59);
  EXPECT_EQ(b->button_start->text, "Stop");
  ASSERT_EQ(b->button_activate.size(), 4u);
  const std::vector<std::string> tabs = {"room", "management", "workers", "products"};
  const std::vector<std::string> shots = {"business_room.png", "business_staff.png", "business_workers.png",
                                          "business_products.png"};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(tabs[i]);
    gui_button_active* tab = b->button_activate[i].get();
    EXPECT_EQ(tab->text, tabs[i]);
    hands.Click(tab->rect);
    Frames(1);
    // Checks the four pages against the one clicked: with i = 2, page 2 alone is active and button
    // 2 alone is pressed.
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(b->window[k]->gameObject()->activeSelf(), k == i);
      EXPECT_EQ(b->button_activate[k]->pressed, k == i);
    }
    Capture(shots[i]);
  }
  ASSERT_EQ(b->inv_products->Held().size(), 6u);
  EXPECT_GT(b->inv_products->Held()[0]->price, 0) << "the eggs priced as the town would buy them";
  // The loop ended on tab 3, products, so this button's page is the one showing.
  hands.Click(b->but_take_product_all->rect);
  EXPECT_TRUE(slot.product.empty());
  EXPECT_EQ(info->GetInventory(1).size(), 6u) << "the eggs in the provisions";
}

TEST_F(TownWindowTest, AGateBoughtInTheDefencesShowsItsLevel) {
  ClassGlobalMapUnit& p = *place->global_unit;
  // Starts below the level to be bought, so that buying level 3 is a real change.
  p.gate = 1;
  p.tower = {2, 0, 1, 0};
  Money(10000);
  eng::Object* window = Open(33);
  ASSERT_NE(window, nullptr);
  auto* d = window->GetComponent<gwn_town_control>();
  ASSERT_NE(d, nullptr);
  gui_button2* gate = d->button_gate[0].get();
  hands.Click(gate->rect);
  Frames(1);
  ASSERT_EQ(d->inv_list->element.size(), 4u) << "the four gate levels";
  EXPECT_TRUE(gate->select);
  // The third offer: the strip lays its entries from its corner along x.
  const gui_inv_list& l = *d->inv_list;
  const float step = l.temp_slot_step, size = l.temp_slot_size;
  // The click area is the third cell shrunk by step on each side. With a size of 64 and a step of
  // 4, the cell starts at x + 128 and the area runs from x + 132 to x + 188.
  hands.Click(eng::Rect(l.temp_position.x + step + size * 2, l.temp_position.y + step, size - 2 * step, size - 2 * step));
  EXPECT_TRUE(l.select);
  EXPECT_EQ(l.select_index, 2);
  hands.Click(d->button_buy->rect);
  // Offers count from zero and levels from one, so index 2 gives gate level 3.
  EXPECT_EQ(p.gate, 3);
  EXPECT_EQ(info->money, 7000);
  Frames(1);
  EXPECT_EQ(gate->text, "3");
  Capture("defences.png");
  // The same offer is still selected, so this asks for the level already owned: the answer is a
  // message and the purse stays at 7000.
  hands.Click(d->button_buy->rect);
  EXPECT_EQ(d->lab_info->text, "It is already purchased.");
  EXPECT_EQ(info->money, 7000);
}

TEST_F(TownWindowTest, TheWeeksReportListsItsRowsAndBackLeaves) {
  const auto row = [](int money, int type, const std::string& text = "") {
    auto r = std::make_shared<ClassProfit>();
    r->money = money;
    r->type = type;
    r->text = text;
    return r;
  };
  // Mixes losses, a zero and gains; the "+900" looked for below shows that a gain is drawn with
  // its sign.
  game->profit = {row(-340, 0), row(0, 1), row(900, 3, place->global_unit->name_text), row(300, 5), row(-150, 21),
                  row(710, 13)};
  eng::Object* window = Open(23);
  ASSERT_NE(window, nullptr);
  auto* report = window->GetComponent<gwn_profit>();
  ASSERT_NE(report, nullptr);
  EXPECT_NE(eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label, "+900"), nullptr) << "drawn";
  EXPECT_NE(eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label, "TOTAL"), nullptr);
  Capture("profit.png");
  hands.Click(report->button_back->rect);
  EXPECT_EQ(manager->current_window, -1);
  EXPECT_TRUE(info->IsInvoking("Save"));
}

}  // namespace BANNERET_UNIT
