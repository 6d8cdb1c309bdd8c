// The king's diplomacy in the campaign map scene, headless: a war declared and a peace bought
// through the windows stay in the saved slot.
#include <gtest/gtest.h>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_diplomacy.h"
#include "campaign/windows/windows_fixture.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

class PoliticsCampaignTest : public test::CampaignWindowsTest {};

TEST_F(PoliticsCampaignTest, WarAndABoughtPeaceAreKeptByTheSave) {
  test::KeepArmiesHome(*game);
  test::KeepClansQuiet(*game);
  const int mine = game->script_unit->global_unit->clan;
  int target = -1;
  for (int c : info->current_mod->clans)
    if (auto r = info->GetRespectRecord(mine, c); c != mine && r && r->state == EnumClanRespectType::Peace) {
      target = c;
      break;
    }
  ASSERT_GE(target, 0) << "a clan at peace with the player";
  ClassClan& other = *info->clan[static_cast<size_t>(target)];
  other.building.assign(7, 0);  // large enough for the peace to have a price
  info->money = 90000;
  info->money_current.clear();

  w->ActivateWindow(true, 62, true);
  Press(62, "button_war");
  ASSERT_EQ(w->current_window, 31);
  auto* choice = Shown(31)->GetComponent<gwn_war_peace>();
  const auto row = std::find(choice->clan.begin(), choice->clan.end(), target) - choice->clan.begin();
  ASSERT_LT(static_cast<size_t>(row), choice->clan.size());
  w->SelectList(static_cast<int>(row), 0);
  Press(31, "button_go");
  ASSERT_EQ(w->current_window, 32);
  Press(32, "button_ok");
  ASSERT_EQ(w->current_window, 22);
  EXPECT_EQ(info->GetRespectRecord(mine, target)->state, EnumClanRespectType::War);
  EXPECT_EQ(other.war_time, 5) << "the other clan refuses peace for a while";
  Press(22, "button_back");

  // The war weariness has run out: peace, for a third of the money.
  other.war_time = 0;
  w->ActivateWindow(true, 62, true);
  Press(62, "button_peace");
  ASSERT_EQ(w->current_window, 31);
  choice = Shown(31)->GetComponent<gwn_war_peace>();
  ASSERT_EQ(std::count(choice->clan.begin(), choice->clan.end(), target), 1);
  w->SelectList(static_cast<int>(std::find(choice->clan.begin(), choice->clan.end(), target) - choice->clan.begin()), 0);
  Press(31, "button_go");
  Press(32, "button_ok");
  ASSERT_EQ(w->current_window, 22);
  EXPECT_EQ(info->money, 60000);
  EXPECT_EQ(info->GetRespectRecord(mine, target)->state, EnumClanRespectType::Peace);
  const int respect = info->GetRespectRecord(mine, target)->respect;
  Press(22, "button_back");
  Frames(10, 0.05);  // the report's delayed save
  // What the running campaign holds now is not what the next load reads.
  info->money = 1;
  info->GetRespectRecord(mine, target)->state = EnumClanRespectType::War;

  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  eng::Object* o = eng::Object::Find("GlobalGame");
  ASSERT_NE(o, nullptr);
  sc_info* again = o->GetComponent<sc_global_game>()->script_info.get();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->money, 60000);
  const auto rel = again->GetRespectRecord(mine, target);
  ASSERT_TRUE(rel);
  EXPECT_EQ(rel->state, EnumClanRespectType::Peace);
  EXPECT_EQ(rel->respect, respect);
}

}  // namespace BANNERET_UNIT
