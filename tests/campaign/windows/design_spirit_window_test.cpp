// Fighting spirit and banners in the campaign map of a new campaign, in a real window: each
// repeat of a boost gives less and every purchase is paid, a boost that adds nothing still costs
// its price, and the banners read, sort, sell and go up on the army as a player meets them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/windows/gwn_flags.h"
#include "campaign/windows/gwn_spiritup.h"
#include "campaign/windows/gwn_squad.h"
#include "campaign/windows/screens_fixture.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"

namespace BANNERET_UNIT {

class DesignSpiritWindowTest : public test::ScreensWindowFixture {
 protected:
  void SetUp() override {
    ScreensWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    info->GetDifficultyClass()->squad_fight_spirit = true;
  }
  void Press(const eng::Ref<gui_button2>& b) {
    ASSERT_TRUE(b && b->enabled()) << "the button is offered";
    hands.Click(b->rect);
  }
  // The banner list's entries, by their banner number, in the order shown.
  static std::vector<int> Order(const gwn_flags& w) {
    std::vector<int> order;
    for (const auto& e : w.inv_flags->objects) order.push_back(e->index);
    return order;
  }
  static const ClassISObject* EntryOf(const gwn_flags& w, int banner) {
    for (const auto& e : w.inv_flags->objects)
      if (e->index == banner) return e.get();
    return nullptr;
  }
  static void Select(gwn_flags& w, int banner) {
    for (size_t i = 0; i < w.inv_flags->objects.size(); ++i)
      if (w.inv_flags->objects[i]->index == banner) w.inv_flags->select_num = static_cast<int>(i);
  }
  static std::shared_ptr<ClassFlag> Banner(int price, int spirit) {
    auto f = std::make_shared<ClassFlag>();
    f->price = price;
    f->fight_spirit = spirit;
    return f;
  }
};

TEST_F(DesignSpiritWindowTest, EachRepeatOfABoostGivesLessAndEveryOneIsPaid) {
  info->spirit = 100;
  info->money = 10000;
  eng::Object* o = Open(50);
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<gwn_spiritup>();
  ASSERT_TRUE(w && w->inventory && w->inventory->objects.size() == 3);
  EXPECT_EQ(w->inventory->objects[0]->text_0, "Drinks all around!!!");
  w->inventory->objects[0]->price = 500;
  w->inventory->select_num = 0;
  struct Step {
    int gain, spirit, money;
  };
  for (const Step& s : {Step{5, 105, 9500}, Step{2, 107, 9000}, Step{1, 108, 8500}}) {
    Frames(1);
    EXPECT_EQ(w->lab_spirit->text, "Fighting spirit +" + std::to_string(s.gain));
    Press(w->button_buy);
    EXPECT_EQ(info->spirit, s.spirit);
    EXPECT_EQ(info->money, s.money);
  }
  // At 1000 spirit, or with a counter of 0, a boost adds nothing and still costs its price.
  info->spirit = 1000;
  Press(w->button_buy);
  EXPECT_EQ(info->spirit, 1000);
  EXPECT_EQ(info->money, 8000);
  w->type[0] = 0;
  info->spirit = 300;
  Frames(1);
  EXPECT_EQ(w->lab_spirit->text, "Fighting spirit +0");
  Press(w->button_buy);
  EXPECT_EQ(info->spirit, 300);
  EXPECT_EQ(info->money, 7500);
  // Too little money: "No money." and nothing changes.
  info->money = 499;
  manager->help = false;
  Press(w->button_buy);
  EXPECT_EQ(info->money, 499);
  EXPECT_EQ(w->type[0], 1);
  EXPECT_TRUE(manager->help);
  EXPECT_EQ(manager->help_simple_index, 0);
}

TEST_F(DesignSpiritWindowTest, TheSquadWindowShowsBothBarsAndLeadsToTheBoosts) {
  info->spirit = 640;
  info->squad_stamina = 1000;
  eng::Object* o = Open(61);
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<gwn_squad>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->bar_spirit->text, "640/1000");
  EXPECT_EQ(w->bar_spirit->count_1, 640);
  EXPECT_EQ(w->bar_stamina->text, "1000/1000");
  EXPECT_EQ(w->lab_stamina->text, "Squad stamina");
  Press(w->button_spirit);
  EXPECT_EQ(manager->current_window, 50);
  EXPECT_EQ(manager->history, (std::vector<int>{61, 50}));
}

TEST_F(DesignSpiritWindowTest, BannersReadSortBuyAndGoUpOnTheArmy) {
  // No banner, a free one, then prices out of order with a tie.
  info->flag = {Banner(0, 0), Banner(0, 0), Banner(300, 12), Banner(100, 4), Banner(100, 0)};
  info->player_global_unit->flag = 0;
  info->money = 1000;
  eng::Object* o = Open(48);
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<gwn_flags>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Order(*w), (std::vector<int>{0, 1, 3, 4, 2})) << "by price, ties in their order";
  EXPECT_EQ(EntryOf(*w, 0)->text_0, "No flag") << "even while in use";
  EXPECT_EQ(EntryOf(*w, 1)->text_0, "Bought") << "free";
  EXPECT_EQ(EntryOf(*w, 2)->text_0, "");
  // A free banner can be used at once and not bought.
  Select(*w, 1);
  Frames(1);
  EXPECT_FALSE(w->button_buy->enabled());
  Press(w->button_use);
  EXPECT_EQ(info->player_global_unit->flag, 1);
  EXPECT_EQ(EntryOf(*w, 1)->text_0, "Used");
  EXPECT_EQ(EntryOf(*w, 0)->text_0, "No flag");
  // A priced one: the spirit it adds, bought, then used.
  Select(*w, 2);
  Frames(1);
  EXPECT_TRUE(w->lab_fight_spirit->enabled());
  EXPECT_EQ(w->lab_fight_spirit->text, "+12 to fighting spirit");
  EXPECT_FALSE(w->button_use->enabled());
  Press(w->button_buy);
  EXPECT_TRUE(info->flag[2]->buyed);
  EXPECT_EQ(info->money, 700);
  EXPECT_EQ(EntryOf(*w, 2)->text_0, "Bought");
  Frames(1);
  EXPECT_FALSE(w->button_buy->enabled());
  Capture("flags.png");
  Press(w->button_use);
  EXPECT_EQ(info->player_global_unit->flag, 2);
  // One that adds nothing hides the label; too little money buys nothing.
  Select(*w, 4);
  Frames(1);
  EXPECT_FALSE(w->lab_fight_spirit->enabled());
  info->money = 99;
  manager->help = false;
  Press(w->button_buy);
  EXPECT_FALSE(info->flag[4]->buyed);
  EXPECT_EQ(info->money, 99);
  EXPECT_EQ(manager->help_simple_index, 0);
}

}  // namespace
