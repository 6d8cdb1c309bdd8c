// A campaign battle's outcome goes back into the slot's files: the armies the hand-over
// record carried lose their killed and wounded, the map is told who beat whom, and the next
// load of the campaign shows the edits.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>

#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "engine/core/random.h"
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

class FieldArmySaveTest : public test::CampaignTest {};

TEST_F(FieldArmySaveTest, TheBattleOutcomeReachesTheSlotAndTheNextCampaignLoad) {
  eng::Random::InitState(3);
  SetSaved(0, 0);
  Build();
  info->clan[1]->soldier_type = {0, 1, 2};
  StartScene();  // a new slot: the campaign starts with the scene
  // The player leads twelve recruits and his surgeon into the battle against the king's army.
  std::shared_ptr<ClassGlobalMapUnit> own = info->global_unit.at(0), enemy = info->global_unit.at(1);
  own->unit.push_back(Stack(0, 1, 12));
  own->surgery = 40;
  ASSERT_FALSE(enemy->unit.empty());
  info->Save();
  eng::Settings::Save();
  eng::Runtime::Reset();

  // The battle scene: the record hands over the campaign's own army objects.
  Build(false);
  StartScene();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  auto* record = Make("FightInfo")->AddComponent<sc_fight_info>();
  record->FU_0 = {own};
  record->FU_1 = {enemy};
  record->global_map_player = own;
  record->team_set = {std::make_shared<ClassFightTeam>(), std::make_shared<ClassFightTeam>()};
  record->booty->active = true;
  eng::Object* game_object = Make("Game");
  game_object->SetActive(false);
  auto* game = game_object->AddComponent<sc_game>();
  game->script_info = info;
  game->game_mod = EnumGameMod::Battle;
  game->game_setting->catapults = false;
  for (int i = 0; i < 2; ++i) game->team.push_back(std::make_shared<ClassTeam>());
  eng::Object* fight_object = Make("Fight");
  fight_object->SetActive(false);
  auto* fight = fight_object->AddComponent<sc_fight>();
  fight->script_game = game;
  fight->script_info = info;
  eng::Settings::SetInt("fight_scale", 0);  // nothing on the field: the casualties come by hand
  fight->Start();
  fight->LoadFightUnits();
  ASSERT_EQ(fight->unit_start_count_1, enemy->unit_alive_count);

  // Every recruit and every enemy falls; the rolls decide killed or wounded.
  std::map<ClassGlobalTypeUnit*, std::pair<int, int>> before;  // count, alive
  for (const auto* side : {&own->unit, &enemy->unit})
    for (const auto& s : *side) before[s.get()] = {s->count, s->count_alive};
  eng::Random::InitState(11);
  for (int side = 0; side < 2; ++side) {
    const auto reserve = fight->FU_all[static_cast<size_t>(side)]->FU;  // a copy: deaths may add to it
    for (const auto& e : reserve)
      if (!e->player) fight->DeathUnit(e);
  }
  const ClassAutoFightUnit& loss = *fight->unit_loss;
  ASSERT_FALSE(loss.unit_0.empty());
  ASSERT_FALSE(loss.wounded_unit_0.empty());
  for (auto& [stack, counts] : before) {
    int killed = 0, wounded = 0;
    for (const auto* list : {&loss.unit_0, &loss.unit_1})
      for (const auto& s : *list) killed += s.get() == stack ? 1 : 0;
    for (const auto* list : {&loss.wounded_unit_0, &loss.wounded_unit_1})
      for (const auto& s : *list) wounded += s.get() == stack ? 1 : 0;
    EXPECT_EQ(stack->count, counts.first - killed);
    EXPECT_EQ(stack->count_alive, counts.second - killed - wounded);
  }
  const int recruits_left = own->unit[1]->count, recruits_fit = own->unit[1]->count_alive;
  EXPECT_EQ(recruits_fit, 0);
  EXPECT_GT(recruits_left, 0) << "the wounded go home";

  fight->CalculateLoss();
  fight->SaveUnits();
  EXPECT_TRUE(record->booty->active) << "side 1 lost every soldier";
  EXPECT_EQ(enemy->start_loss, own->index) << "beaten by the player's army";
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 0) << "back to the campaign map";

  // The file holds the player's army as the battle left it.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(SlotXml("SUNITS").c_str()));
  pugi::xml_node u = doc.child("root").child("cl_0").child("ut_0").child("u_0");
  ASSERT_TRUE(u);
  EXPECT_EQ(u.attribute("co").as_int(), static_cast<int>(own->unit.size()));
  pugi::xml_node s1 = u.child("s_1");
  EXPECT_EQ(s1.attribute("co").as_int(), recruits_left);
  EXPECT_EQ(s1.attribute("al").as_int(), 0);

  // The next load of the campaign shows it.
  eng::Settings::Save();
  eng::Runtime::Reset();
  Build();
  info->clan[1]->soldier_type = {0, 1, 2};
  StartScene();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  const ClassGlobalMapUnit& loaded = *info->global_unit.at(0);
  ASSERT_EQ(loaded.unit.size(), 2u);
  EXPECT_EQ(loaded.unit[1]->count, recruits_left);
  EXPECT_EQ(loaded.unit[1]->count_alive, 0);
}

TEST_F(FieldArmySaveTest, SavingWithoutAHandOverRecordChangesNothing) {
  Build(false);
  StartScene();
  auto* fight = Make("Fight")->AddComponent<sc_fight>();
  fight->script_info = info;
  const auto files = SlotFiles();
  fight->SaveUnits();
  EXPECT_EQ(SlotFiles(), files);
  EXPECT_FALSE(eng::Settings::HasKey("LoadLevel"));
  EXPECT_TRUE(LogHas("SaveUnits without a hand-over record"));
}

}  // namespace
