// The clan's own soldier designs in the campaign map of a new campaign, in a real window: the
// equipment budget and its raises, the room a replacement needs, the recruit price the
// equipment makes and the refusal of anything that is not equipment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "campaign/windows/gwn_create_solders.h"
#include "campaign/windows/gwn_cs_inventory.h"
#include "campaign/windows/screens_fixture.h"
#include "data/sc_info_simple.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_label.h"

namespace BANNERET_UNIT {

// Checks how the outfitting window spends a soldier design's equipment budget, and how the design
// list sells raises of that budget. The fixture keeps `design`, the clan's unit 1, and the tests
// open the window on that same record, so a click in the window can be read straight from it.
// Catalogue prices are overwritten through `Offer` to make the sums predictable. Values the window
// works out on opening are tested by closing and reopening it, while `money` is set again by hand
// wherever a test changes equipment without the window.
class DesignOutfitWindowTest : public test::ScreensWindowFixture {
 protected:
  void SetUp() override {
    ScreensWindowFixture::SetUp();
    // Returning from the base SetUp after a skip or a fatal failure does not end this one, and the
    // lines below would then use a campaign that was not set up.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_GT(info->clan[0]->units.size(), 2u);
    design = info->clan[0]->units[1];
  }
  gwn_cs_inventory* Outfit(int type) {
    // The type has to be set before the window opens, since it picks the design to be outfitted;
    // type 1 is the unit held in `design`.
    manager->create_solder_type = type;
    eng::Object* o = Open(56);
    return o ? o->GetComponent<gwn_cs_inventory>() : nullptr;
  }
  void Press(const eng::Ref<gui_button2>& b) {
    ASSERT_TRUE(b);
    hands.Click(b->rect);
  }
  // The object of `slot` the catalogue offers with the price given.
  int Offer(int slot, int price) {
    const auto& list = info->script_info_simple->armor.at(static_cast<size_t>(slot))->value;
    // Takes the second entry of the slot when there is one, otherwise the first. The result is an
    // index into `info->objects`, not a position in the list, and the new price applies to that
    // object wherever it is used.
    const int index = list.at(list.size() > 1 ? 1 : 0);
    info->objects[static_cast<size_t>(index)]->price = price;
    return index;
  }
  std::shared_ptr<ClassGlobalUnit> design;
};

TEST_F(DesignOutfitWindowTest, TheBudgetGrowsByAFifthOfItsBaseWithEachRaise) {
  struct Case {
    int base, raises, budget;
  };
  // Each raise adds a fifth of the base in whole numbers. For 10004 the fifth is 2000, so three
  // raises give 16004; for 4 it is 0, so even five raises leave 4.
  const Case cases[] = {{10000, 0, 10000}, {10000, 3, 16000}, {10000, 5, 20000}, {10004, 3, 16004}, {4, 5, 4}};
  gwn_cs_inventory* w = Outfit(1);
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " with " + std::to_string(c.raises) + " raises");
    info->max_price_level = c.raises;
    // Gives every unit of the clan the same base, then reopens the window so that the budget is
    // worked out anew from the base and the raises.
    w->max_moneys.assign(info->clan[0]->units.size(), c.base);
    manager->Close();
    w = Outfit(1);
    EXPECT_EQ(w->max_money, c.budget);
    EXPECT_EQ(w->bar_money->text, std::to_string(w->money) + " / " + std::to_string(c.budget));
    EXPECT_EQ(w->bar_money->count_0, c.budget);
    EXPECT_EQ(w->lab_max_money->text, "maximum amount - " + std::to_string(c.budget));
  }
  info->max_price_level = 3;
  w->max_moneys.assign(info->clan[0]->units.size(), 10000);
  manager->Close();
  w = Outfit(1);
  Frames(2);
  Capture("outfit_budget.png");
}

TEST_F(DesignOutfitWindowTest, AReplacementNeedsOnlyThePriceDifferenceOfRoom) {
  const int old_helmet = Offer(0, 300);
  design->SetItemIndex(0, old_helmet);
  const auto& list = info->script_info_simple->armor[0]->value;
  // The replacement must be a different object, or there would be no price difference to test.
  // `Offer` prefers the second entry, so this normally gives the first.
  const int new_helmet = list[0] == old_helmet ? list[2] : list[0];
  // Replacing 300 by 500 needs 200 more, hence the two cases: 199 of room is refused and exactly
  // 200 is accepted.
  info->objects[static_cast<size_t>(new_helmet)]->price = 500;
  gwn_cs_inventory* w = Outfit(1);
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* name;
    int spare;  // budget left over the equipment's value
    bool fits;
  };
  for (const Case& c : {Case{"199 of room", 199, false}, Case{"200 of room", 200, true}}) {
    SCOPED_TRACE(c.name);
    // Puts the old helmet back for each case, so that the difference is 200 again. This bypasses
    // the window, so its total has to be recalculated before the limit is set from it.
    design->SetItemIndex(0, old_helmet);
    w->money = w->CalculateMoney();
    w->max_money = w->money + c.spare;
    manager->help = false;
    manager->object_index = new_helmet;
    Press(w->button_take);
    EXPECT_EQ(design->armor[0]->value[0], c.fits ? new_helmet : old_helmet);
    EXPECT_EQ(manager->help, !c.fits) << "the toast";
    if (!c.fits) {
      EXPECT_EQ(manager->help_simple_index, 4) << "Increase the maximum amount.";
    }
  }
  // The total kept while clicking must agree with a full recount of the design.
  EXPECT_EQ(w->money, w->CalculateMoney());
  // Taking off an empty slot does nothing; taking off the helmet empties it.
  hands.Click(w->button_inventory[3]->rect);
  design->SetItemIndex(3, 0);
  w->money = w->CalculateMoney();
  const int before = w->money;
  Press(w->button_out);
  EXPECT_EQ(w->money, before);
  EXPECT_FALSE(w->create_player);
  hands.Click(w->button_inventory[0]->rect);
  EXPECT_EQ(w->current_inventory, 0);
  EXPECT_TRUE(w->button_inventory[0]->pressed);
  Press(w->button_out);
  EXPECT_EQ(design->armor[0]->value[0], 0);
  // The second case left the 500 helmet on, so taking it off lowers the total by exactly that
  // price.
  EXPECT_EQ(w->money, before - 500);
  EXPECT_TRUE(w->create_player);
}

TEST_F(DesignOutfitWindowTest, OnlyEquipmentGoesOntoADesign) {
  // A food object chosen in the manager must not reach the inventory window's removal code.
  int food = -1;
  // Starts at 1 because index 0 stands for an empty slot.
  for (size_t i = 1; i < info->objects.size() && food < 0; ++i)
    if (info->objects[i] && info->objects[i]->type == 7) food = static_cast<int>(i);
  ASSERT_GT(food, 0) << "the content has food";
  // With a price of 1, a lack of budget is an unlikely reason for the refusal.
  info->objects[static_cast<size_t>(food)]->price = 1;
  gwn_cs_inventory* w = Outfit(1);
  ASSERT_NE(w, nullptr);
  const auto armor = design->Clone(true)->armor;
  // Both fields get -1 as a marker, so a confirmation being set up would show as a changed value.
  manager->apply_index = -1;
  manager->back_level = -1;
  manager->object_index = food;
  Press(w->button_take);
  EXPECT_EQ(manager->current_window, 56) << "no confirmation opens";
  EXPECT_NE(manager->apply_index, 2);
  EXPECT_EQ(manager->back_level, -1);
  for (size_t s = 0; s < armor.size(); ++s) EXPECT_EQ(design->armor[s]->value, armor[s]->value) << "slot " << s;
}

TEST_F(DesignOutfitWindowTest, TheEquipmentValueIsPartOfTheRecruitPrice) {
  // 25000 of equipment, price index 2, level 3 and a unit price of 10: 250 + 60.
  for (size_t s = 0; s < design->armor.size(); ++s) design->SetItemIndex(static_cast<int>(s), 0);
  // The loop above emptied the slots, so this one object makes up the whole equipment value. The
  // expected 310 is 25000 / 100 = 250 plus 2 * 3 * 10 = 60.
  design->SetItemIndex(4, Offer(4, 25000));
  design->price_index = 2;
  design->level = 3;
  info->info->create_solder_price = 10;
  gwn_cs_inventory* w = Outfit(1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->money, 25000);
  EXPECT_EQ(w->lab_unit_money->text, "cost of a soldier - 310");
}

TEST_F(DesignOutfitWindowTest, FiveRaisesAtMostEachPaidAndTheLastHidesThePanel) {
  eng::Object* o = Open(54);
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<gwn_create_solders>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->list->names.size(), info->clan[0]->units.size() - 1) << "every design but the player";
  // `rfind` with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(w->list->names[0].rfind("Swordsman-", 0), 0u) << w->list->names[0];
  info->max_price_level = 0;
  // One short of the 30000 a raise costs.
  info->money = 29999;
  manager->help = false;
  Press(w->button_up_level);
  EXPECT_EQ(info->max_price_level, 0);
  EXPECT_EQ(manager->help_simple_index, 0) << "No money.";
  info->money = 200000;
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(w->up_level->gameObject()->activeInHierarchy()) << i;
    Press(w->button_up_level);
    EXPECT_EQ(info->max_price_level, i);
    EXPECT_EQ(info->money, 200000 - 30000 * i);
  }
  EXPECT_FALSE(w->up_level->gameObject()->activeInHierarchy()) << "the panel hides after the fifth";
  // Sets the press directly, because a hidden panel cannot be clicked. The limit of five must hold
  // in the handling of the press too, and no money may go: 200000 - 5 * 30000 stays 50000.
  w->button_up_level->down_pressed = true;
  Frames(1);
  EXPECT_EQ(info->max_price_level, 5);
  EXPECT_EQ(info->money, 50000);
  // Edit opens the outfitting of the chosen design.
  w->list->select_num = 2;
  Press(w->button_edit);
  EXPECT_EQ(manager->current_window, 56);
  EXPECT_EQ(manager->create_solder_type, 3);
}

}  // namespace
