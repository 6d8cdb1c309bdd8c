// What the army windows change is the campaign's: recruits from a town's volunteers, an
// upgrade, a prisoner taken into the army and a trainer hired are in the next load of the slot.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "army_fixture.h"
#include "campaign/map/sc_global_build.h"
#include "data/sc_info.h"

namespace BANNERET_UNIT {

// Walks the army windows by button presses, as one visit to a town would go, then saves, loads the
// map scene and compares the army found there with the one it left. The steps build on each other:
// the recruits are the soldiers that get upgraded, and window 52 is the menu from which the
// prisoner and trainer pages are reached. Groups are compared as plain rows of values, since the
// loaded army is held by other objects.
class ArmySaveTest : public test::ArmyWindowsTest {
 protected:
  using Row = std::tuple<int, int, int, int>;  // clan, type, count, experience
  // Copies the values out in list order and skips null groups, so two lists compare equal when the
  // same groups stand in the same order.
  static std::vector<Row> Rows(const std::vector<Group>& groups) {
    std::vector<Row> out;
    for (const auto& g : groups)
      if (g) out.emplace_back(g->clan, g->type, g->count, g->experience);
    return out;
  }
};

TEST_F(ArmySaveTest, RecruitsUpgradesPrisonersAndTrainersAreInTheNextLoad) {
  sc_global_unit* town = game->buildings.front().get();
  ASSERT_TRUE(town->script_build);
  int from = -1;
  const auto& units = info->clan[1]->units;
  for (size_t i = 1; i < units.size() && from < 0; ++i)
    if (units[i] && !units[i]->hero && !units[i]->character && units[i]->next_solder && !units[i]->next_solder->empty())
      from = static_cast<int>(i);
  ASSERT_GE(from, 0);
  TypeOf(1, from).level = 1;
  town->script_build->recruit->unit = {Make(1, from, 5)};
  w->unit_1 = {town};

  // The town's volunteers, a whole group.
  w->OpenWindow(static_cast<int>(EnumGWN::menu_soldiers));
  Frames(1, 1.0 / 60);
  Press(52, "button_recruit");
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::units));
  Press(2, "button_recruit_type");
  ASSERT_EQ(CountOf(Army().unit, 1, from), 5);
  Press(2, "button_back");
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::menu_soldiers));

  // Two of them upgraded after a battle's experience.
  for (auto& g : Army().unit)
    if (g->clan == 1 && g->type == from) g->experience = 250;
  w->global_unit = info->player_global_unit;
  w->type_units = EnumGwnTypeUnits::squad;
  w->unit_price = 5;
  w->OpenWindow(static_cast<int>(EnumGWN::units));
  Frames(1, 1.0 / 60);
  // Row 1 holds the five recruits with 250 experience. At 100 for each upgrade two can be paid
  // for, 250 to 150 to 50, which leaves 5 - 2 = 3 of the old type.
  Select(1);
  Press(2, "button_upgrade_type_random");
  ASSERT_EQ(CountOf(Army().unit, 1, from), 3);
  Press(2, "button_back");

  // A prisoner into the army, then a trainer.
  const int prisoner_type = PlainType(2);
  Army().prisoner = {Make(2, prisoner_type, 3)};
  w->OpenWindow(static_cast<int>(EnumGWN::menu_soldiers));
  Frames(1, 1.0 / 60);
  Press(52, "button_prisoners");
  Frames(1, 1.0 / 60);
  Press(57, "button_recruit");
  Press(57, "button_back");
  Press(52, "button_trainer");
  Frames(1, 1.0 / 60);
  Press(53, "button_recruit");
  Press(53, "button_back");
  Press(52, "button_back");
  ASSERT_EQ(w->current_window, -1);
  ASSERT_EQ(CountOf(Army().unit, 2, prisoner_type), 1);
  ASSERT_EQ(info->save_info->trainers, 1);

  // Taken before the load as plain values, so that nothing the new scene does can change what it
  // is compared with.
  const std::vector<Row> army = Rows(Army().unit), prisoners = Rows(Army().prisoner);
  const int money = info->money;
  info->Save();
  eng::Settings::SetInt("save_index", 0);
  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  // The fixture's pointers were set for the scene before the load, so the game object is looked up
  // anew.
  eng::Object* o = eng::Object::Find("GlobalGame");
  ASSERT_NE(o, nullptr);
  sc_info* loaded = o->GetComponent<sc_global_game>()->script_info.get();
  ASSERT_TRUE(loaded && loaded->player_global_unit);
  EXPECT_EQ(Rows(loaded->player_global_unit->unit), army);
  EXPECT_EQ(Rows(loaded->player_global_unit->prisoner), prisoners);
  EXPECT_EQ(loaded->money, money);
  EXPECT_EQ(loaded->save_info->trainers, 1);
}

}  // namespace BANNERET_UNIT
