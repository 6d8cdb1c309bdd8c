// A design outfitted through its window, headless in the campaign map of a new campaign: saved,
// the next load of the slot shows it as it was outfitted, with the budget raises bought.
#include <gtest/gtest.h>

#include "campaign/windows/gwn_cs_inventory.h"
#include "data/sc_info_simple.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

class DesignSaveTest : public test::CampaignWindowsTest {};

TEST_F(DesignSaveTest, AnOutfittedDesignComesBackFromTheSavedSlot) {
  w->create_solder_type = 2;
  w->OpenWindow(static_cast<int>(EnumGWN::inventory_create_solders));
  Frames(1, 1.0 / 60);
  eng::Object* o = Shown(static_cast<int>(EnumGWN::inventory_create_solders));
  ASSERT_NE(o, nullptr);
  auto* outfit = o->GetComponent<gwn_cs_inventory>();
  ASSERT_TRUE(outfit && outfit->unit);
  const auto& catalogue = info->script_info_simple->armor;
  const int helmet = catalogue[0]->value.back(), horse = catalogue[6]->value.back();
  outfit->max_money = 1000000;
  for (int object : {helmet, horse}) {
    w->object_index = object;
    Press(static_cast<int>(EnumGWN::inventory_create_solders), "button_take");
  }
  const auto outfitted = info->clan[0]->units[2];
  ASSERT_EQ(outfitted->armor[0]->value[0], helmet);
  ASSERT_EQ(outfitted->armor[6]->value[0], horse);
  info->max_price_level = 2;
  Press(static_cast<int>(EnumGWN::inventory_create_solders), "button_back");
  EXPECT_EQ(w->current_window, -1);
  info->Save();
  eng::Settings::SetInt("save_index", 0);
  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  auto* loaded = eng::Runtime::Get().FindObjectOfType<sc_info>();
  ASSERT_NE(loaded, nullptr);
  const auto& again = loaded->clan[0]->units[2];
  ASSERT_NE(again, outfitted) << "read anew";
  EXPECT_EQ(again->armor[0]->value[0], helmet);
  EXPECT_EQ(again->armor[6]->value[0], horse);
  EXPECT_EQ(loaded->max_price_level, 2);
}

}  // namespace
