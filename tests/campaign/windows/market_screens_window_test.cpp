// The equipment market as a player uses it in a real window: from the market menu to the
// armour category and its helmets, a tap on the first helmet dresses the preview figure and
// shows the price percents, and Buy pays for it and puts it in the bag.
#include <gtest/gtest.h>

#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_inventory.h"
#include "campaign/windows/gwn_open_window.h"
#include "campaign/windows/gwn_shop.h"
#include "campaign/windows/gwn_shop_objects.h"
#include "interface/lists/gui_inventory.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_placement.h"
#include "engine/core/runtime.h"
#include "support/quiet_campaign.h"
#include "campaign/windows/screens_fixture.h"

namespace BANNERET_UNIT {

// Plays the equipment market and the dressing window with real clicks at the widgets' own
// rectangles, then checks the game data behind them. A click changes the manager's current window,
// some frames pass, and the next screen's component is fetched from the manager's table for the
// click after it. Both tests set money, bag and worn items themselves, so that the final counts
// are exact, and end with Back to the window they came from.
class MarketScreensWindowTest : public test::ScreensWindowFixture {};

TEST_F(MarketScreensWindowTest, TheArmourMarketDressesThePreviewAndSellsTheTappedHelmet) {
  test::KeepArmiesHome(*game);
  test::KeepClansQuiet(*game);
  sc_global_unit* town = nullptr;
  // Takes the first unit that has a building and does not belong to the player, and stops there;
  // the player's own towns are passed over.
  for (const auto& u : game->unit)
    if (u && u->script_build && u->global_unit && !u->global_unit->player) {
      town = u.get();
      break;
    }
  ASSERT_NE(town, nullptr);
  manager->global_unit_1 = town;
  // Unit and building must be of the same town: the shop takes its stock and prices from the
  // building.
  manager->shop_build = town->script_build;
  info->money = 5000;
  // Fixes the skill part of the price, which the label further down shows as +10%.
  info->player_global_unit->trading = 0;
  // An empty bag lets the size of 1 after Buy prove that one thing arrived.
  info->inventory[0]->item.clear();
  info->ColculateInventoryMax();

  eng::Object* menu = Open(3);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->GetComponent<gwn_open_window>() && !menu->GetComponent<gwn_open_window>()->button.empty());
  hands.Click(menu->GetComponent<gwn_open_window>()->button[0]->rect);  // "Armor"
  ASSERT_EQ(manager->current_window, 17);
  Frames(2);
  ASSERT_TRUE(manager->Entry(17) && manager->Entry(17)->window);
  // The entry's window is checked before use, since it is made on the first opening and not
  // before.
  auto* categories = manager->Entry(17)->window->gameObject()->GetComponent<gwn_shop_objects>();
  ASSERT_TRUE(categories && !categories->button.empty());
  EXPECT_EQ(categories->button[0]->text, "helmets");
  hands.Click(categories->button[0]->rect);
  ASSERT_EQ(manager->current_window, 18);
  Frames(3);
  ASSERT_TRUE(manager->Entry(18) && manager->Entry(18)->window);
  auto* shop = manager->Entry(18)->window->gameObject()->GetComponent<gwn_shop>();
  ASSERT_TRUE(shop && shop->inventory && !shop->inventory->Held().empty());

  // The first slot of the grid, where the dearest helmet lies.
  const float slot = shop->inventory->slot_size * static_cast<float>(gui_placement::W());
  hands.Click(shop->inventory->rect.x + slot / 2, shop->inventory->rect.y + slot / 2);
  Frames(2);
  // Kept from before the purchase, because both the bag and the money are compared with it
  // afterwards.
  const auto chosen = shop->inventory->Held().front();
  EXPECT_EQ(shop->inventory->select_num, 0);
  ASSERT_TRUE(shop->unit && !shop->unit->armor.empty() && shop->unit->armor[0] && !shop->unit->armor[0]->value.empty());
  // Armour slot 0 holds the helmet, and the first value of a slot is the id of the object worn
  // there.
  EXPECT_EQ(shop->unit->armor[0]->value[0], chosen->index) << "the figure wears the helmet";
  EXPECT_EQ(shop->label_price->text, std::to_string(chosen->price));
  ASSERT_TRUE(shop->lab_price_factor_trade && shop->lab_price_count && shop->label_price && shop->button_buy);
  EXPECT_EQ(shop->lab_price_factor_trade->text, "+10%") << "trade skill 0";
  EXPECT_EQ(shop->lab_price_count->text, "Abundance of goods");
  // Taken before Buy, while the figure wears the tapped helmet.
  Capture("equipment_market.png");

  hands.Click(shop->button_buy->rect);
  Frames(2);
  ASSERT_EQ(info->inventory[0]->item.size(), 1u);
  EXPECT_EQ(info->inventory[0]->item[0]->index, chosen->index);
  // The player pays the very price the label showed.
  EXPECT_EQ(info->money, 5000 - chosen->price);
  hands.Click(shop->button_back->rect);
  // Back leads to the category list, one step, not to the market menu where the visit began.
  EXPECT_EQ(manager->current_window, 17);
}

// From the inventory menu to the things: a tap on the helmet in the bag and "put on" dress
// the player, and the helmet he wore goes where the new one lay.
TEST_F(MarketScreensWindowTest, TheInventoryMenuDressesThePlayerFromTheBag) {
  test::KeepArmiesHome(*game);
  test::KeepClansQuiet(*game);
  for (auto& d : info->difficulties)
    if (d) d->item_permission = false;
  // Makes a new record on each call, so the worn helmet and the things in the bag share nothing.
  auto item = [](int id) {
    auto i = std::make_shared<ClassInventoryItem>();
    i->index = id;
    return i;
  };
  // The worn helmet is 281 and the bag holds 284 and 150. After the swap the player wears 284 and
  // the bag holds 281 and 150, so its size stays 2 and its first place changes.
  info->player_unit->SetItem(item(281), 0);
  info->inventory[0]->item = {item(284), item(150)};
  // The menu of window 75 serves two purposes: with this flag off its buttons lead to dressing in
  // window 15, with it on to selling in window 20.
  manager->shop_sale = false;
  eng::Object* menu = Open(75);
  ASSERT_NE(menu, nullptr);
  auto* inventories = menu->GetComponent<gwn_menu_inventory>();
  ASSERT_TRUE(inventories && inventories->button_inv.size() == 6);
  EXPECT_EQ(inventories->button_inv[0]->text, "Things");
  hands.Click(inventories->button_inv[0]->rect);
  ASSERT_EQ(manager->current_window, 15);
  Frames(3);
  auto* dress = manager->Entry(15)->window->gameObject()->GetComponent<gwn_inventory>();
  ASSERT_TRUE(dress && dress->inventory && dress->button_take);
  EXPECT_EQ(dress->button_take->text, "put on");
  const float slot = dress->inventory->slot_size * static_cast<float>(gui_placement::W());
  hands.Click(dress->inventory->rect.x + slot / 2, dress->inventory->rect.y + slot / 2);
  Frames(2);
  // The tap on a bag item also picks the body slot the item belongs to, which is where "put on"
  // will place it.
  EXPECT_EQ(dress->current_inventory, 0) << "the helmet's slot";
  hands.Click(dress->button_take->rect);
  Frames(2);
  EXPECT_EQ(info->player_unit->armor[0]->value[0], 284);
  ASSERT_EQ(info->inventory[0]->item.size(), 2u);
  // The old helmet must lie at position 0, where the new one was, and not at the end of the bag.
  EXPECT_EQ(info->inventory[0]->item[0]->index, 281);
  Capture("equipment_window.png");
  hands.Click(dress->button_back->rect);
  EXPECT_EQ(manager->current_window, 75);
}

}  // namespace BANNERET_UNIT
