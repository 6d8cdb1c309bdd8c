// The equipment market as a player uses it in a real window: from the market menu to the
// armour category and its helmets, a tap on the first helmet dresses the preview figure and
// shows the price percents, and Buy pays for it and puts it in the bag.
#include <gtest/gtest.h>

#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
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

class MarketScreensWindowTest : public test::ScreensWindowFixture {};

TEST_F(MarketScreensWindowTest, TheArmourMarketDressesThePreviewAndSellsTheTappedHelmet) {
  test::KeepArmiesHome(*game);
  test::KeepClansQuiet(*game);
  sc_global_unit* town = nullptr;
  for (const auto& u : game->unit)
    if (u && u->script_build && u->global_unit && !u->global_unit->player) {
      town = u.get();
      break;
    }
  ASSERT_NE(town, nullptr);
  manager->global_unit_1 = town;
  manager->shop_build = town->script_build;
  info->money = 5000;
  info->player_global_unit->trading = 0;
  info->inventory[0]->item.clear();
  info->ColculateInventoryMax();

  eng::Object* menu = Open(3);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->GetComponent<gwn_open_window>() && !menu->GetComponent<gwn_open_window>()->button.empty());
  hands.Click(menu->GetComponent<gwn_open_window>()->button[0]->rect);  // "Armor"
  ASSERT_EQ(manager->current_window, 17);
  Frames(2);
  ASSERT_TRUE(manager->Entry(17) && manager->Entry(17)->window);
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
  const auto chosen = shop->inventory->Held().front();
  EXPECT_EQ(shop->inventory->select_num, 0);
  ASSERT_TRUE(shop->unit && !shop->unit->armor.empty() && shop->unit->armor[0] && !shop->unit->armor[0]->value.empty());
  EXPECT_EQ(shop->unit->armor[0]->value[0], chosen->index) << "the figure wears the helmet";
  EXPECT_EQ(shop->label_price->text, std::to_string(chosen->price));
  ASSERT_TRUE(shop->lab_price_factor_trade && shop->lab_price_count && shop->label_price && shop->button_buy);
  EXPECT_EQ(shop->lab_price_factor_trade->text, "+10%") << "trade skill 0";
  EXPECT_EQ(shop->lab_price_count->text, "Abundance of goods");
  Capture("equipment_market.png");

  hands.Click(shop->button_buy->rect);
  Frames(2);
  ASSERT_EQ(info->inventory[0]->item.size(), 1u);
  EXPECT_EQ(info->inventory[0]->item[0]->index, chosen->index);
  EXPECT_EQ(info->money, 5000 - chosen->price);
  hands.Click(shop->button_back->rect);
  EXPECT_EQ(manager->current_window, 17);
}

}  // namespace BANNERET_UNIT
