// The unit choice window of the round modes: the team balance rule and the automatic first
// choice, spectating, the preview's bars, the weapon race's stage weapon and Standard's
// automatic play.
#include <gtest/gtest.h>

#include "choice_window_fixture.h"

namespace BANNERET_UNIT {

// The tables of cases below call `TearDown` and `SetUp` by hand after each case, so every case
// starts from a fresh game. The closing `SetUp` also leaves something for the framework's own
// `TearDown` to take down.
class UnitsWindowTest : public choice_test::ChoiceWindowTest {
 protected:
  // Teams of a and b participants besides the local player, who stands in `mine`.
  void Teams(int a, int b, int mine) {
    for (int i = 0; i < a; ++i) Participant(0);
    for (int i = 0; i < b; ++i) Participant(1);
    game->SetTeam(mine);
  }
  // Plays a click on a team tab: the old index is saved before it is overwritten, `selected` is
  // raised, and the one frame lets the window answer. The window may put the index back, so tests
  // read it afterwards.
  void Tap(int tab) {
    units->list_teams->select_index_old = units->list_teams->select_index;
    units->list_teams->select_index = tab;
    units->list_teams->selected = true;
    Frames(1, 0.02);
  }
};

TEST_F(UnitsWindowTest, ATeamMayBeJoinedWhileItHoldsAtMostOneMoreThanEveryOther) {
  const struct {
    // Counts leave the player out. With 3 against 1, joining team 0 is refused because it is
    // already two ahead; with 2 against 1 it is one ahead and still open.
    int a, b, tab;
    bool allowed;
  } cases[] = {{3, 1, 0, false}, {3, 1, 1, true}, {2, 1, 0, true}, {2, 1, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b) + " joining " + std::to_string(c.tab));
    Start(EnumGameMod::BattleOfNations);
    Teams(c.a, c.b, -1);  // a spectator counts in no team
    // Set before `Open`, since an opening with `chosen` false picks a team by itself and the
    // player would no longer be a spectator when the tab is tapped.
    units->chosen = true;
    Open(EnumWindow::units);
    ASSERT_EQ(win->current_window, EnumWindow::units);
    EXPECT_EQ(units->list_teams->select_index, -1);
    Tap(c.tab);
    EXPECT_EQ(game->player_info->team, c.allowed ? c.tab : -1);
    // A refused tap must also take the highlighted tab back to -1, or the strip would show a team
    // the player is not in.
    EXPECT_EQ(units->list_teams->select_index, c.allowed ? c.tab : -1);
    EXPECT_EQ(HelpText(), c.allowed ? "" : "The team is full.");
    if (c.allowed) {
      EXPECT_FALSE(game->player_units.empty());
    }
    TearDown();
    SetUp();
  }
}

TEST_F(UnitsWindowTest, TheFirstOpeningMovesThePlayerToATeamTwoSmaller) {
  const struct {
    // With 3 others against 1 the player is moved from team 0 to team 1; with 1 against 1 he stays
    // in team 0.
    int others_in_0, in_1, team_after;
  } cases[] = {{3, 1, 1}, {1, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.others_in_0);
    Start(EnumGameMod::BattleOfNations);
    Teams(c.others_in_0, c.in_1, 0);
    Open(EnumWindow::units);
    EXPECT_TRUE(units->chosen);
    EXPECT_EQ(game->player_info->team, c.team_after);
    EXPECT_EQ(units->list_teams->select_index, c.team_after);
    // Later openings leave the choice to the player.
    for (int i = 0; i < 3; ++i) Participant(c.team_after);
    // In the second case team 0 now holds four others against one, a wider gap than the one that
    // moved the player in the first case. Only `chosen`, set by the first opening, keeps him
    // there. The window is closed in between so that the next `Open` is a real reopening.
    Open(EnumWindow::none);
    Open(EnumWindow::units);
    EXPECT_EQ(game->player_info->team, c.team_after);
    TearDown();
    SetUp();
  }
}

TEST_F(UnitsWindowTest, TheStripListsTheTeamsThenTheSpectatorsWhoOnlyClose) {
  Start(EnumGameMod::BattleOfNations);
  game->SetTeam(0);
  Open(EnumWindow::units);
  const auto& tabs = units->list_teams->element;
  ASSERT_EQ(tabs.size(), 3u);
  EXPECT_EQ(tabs[0]->text, game->team[0]->team_name);
  EXPECT_EQ(tabs[2]->text, "观察者");
  EXPECT_EQ(tabs[2]->color, eng::Color::white());
  EXPECT_EQ(units->button_play->text, "Play");
  EXPECT_EQ(units->label[1]->text, "power");
  // The references the window was made without came from the managers.
  EXPECT_EQ(units->script_windows.get(), win);
  EXPECT_EQ(win->script_game.get(), game);
  ASSERT_NE(body->shown_unit, nullptr);
  EXPECT_TRUE(body->activate);
  EXPECT_FALSE(units->skills->objects.empty());

  // The size is kept to show that going over to the spectators does not empty the list of units.
  const size_t offered = units->list->unit->size();
  ASSERT_GT(offered, 0u);
  Tap(2);
  EXPECT_EQ(game->player_info->team, -1);
  EXPECT_EQ(units->list->unit->size(), offered);
  // Play pressed as a spectator closes the window without marking a choice or making a man, and it
  // switches the preview off.
  units->button_play->down_pressed = true;
  Frames(1, 0.02);
  EXPECT_EQ(win->current_window, EnumWindow::none);
  EXPECT_FALSE(game->player_info->chosen);
  EXPECT_EQ(game->player_info->script_man.get(), nullptr);
  EXPECT_FALSE(body->activate);
}

TEST_F(UnitsWindowTest, BarsShowHealthPowerAccuracyAndArmourOutOfAHundred) {
  Start(EnumGameMod::BattleOfNations);
  game->SetTeam(0);
  ClassGlobalUnit& type = Offered();
  type.hero = false;
  // Health is score times factor: 55 * 10 = 550, against a full bar of 100 * 10 = 1000. The text
  // still reads out of a hundred, 55/100.
  type.skills->skill[static_cast<size_t>(EnumSkill::Health)]->score = 55;
  info->skill_info->skill[static_cast<size_t>(EnumSkill::Health)]->factor = 10;
  type.skills->base_skill[static_cast<size_t>(EnumBaseSkill::Strength)]->score = 15;
  // The accuracy bar takes the best of the three ranged skills: 70, where a sum would give 90 and
  // an average 30.
  type.skills->skill[static_cast<size_t>(EnumSkill::Bow)]->score = 70;
  type.skills->skill[static_cast<size_t>(EnumSkill::Crossbow)]->score = 20;
  type.skills->skill[static_cast<size_t>(EnumSkill::Throwing)]->score = 0;
  // The three slots add up to 100 + 100 + 60 = 260, which `armor` keeps as it is. The bar shows a
  // fifth of it, 52 out of 100.
  const float protection[] = {100, 100, 60};
  for (int slot = 0; slot < 3; ++slot) {
    // Numbering starts at 1 because 0 in a slot stands for nothing worn, as in the bow case of the
    // weapon race test.
    const int object = 1 + slot;
    info->objects.at(static_cast<size_t>(object))->info = {protection[slot]};
    type.armor[static_cast<size_t>(slot)]->value = {object};
  }
  Open(EnumWindow::units);
  Frames(1, 0.02);
  EXPECT_EQ(units->bar[0]->text, "55/100");
  EXPECT_EQ(units->bar[0]->count_1, 550);
  EXPECT_EQ(units->bar[0]->count_0, 1000);
  EXPECT_EQ(units->bar[1]->text, "50/100");
  EXPECT_EQ(units->bar[1]->count_1, 50);
  EXPECT_EQ(units->bar[2]->text, "70/100");
  EXPECT_EQ(units->bar[2]->count_0, 100);
  EXPECT_EQ(units->armor, 260);
  EXPECT_EQ(units->bar[3]->text, "52/100");
  // The ratio is compared, not the two counts, so this bar may use a scale of its own as long as
  // it is filled to 52 percent.
  EXPECT_FLOAT_EQ(units->bar_defence->count_1 / units->bar_defence->count_0, 0.52f);
  EXPECT_EQ(units->bar_defence->text, "defence");
  EXPECT_EQ(units->label_level->text, std::to_string(type.level) + "-level");
  EXPECT_EQ(units->bar_experience->text, "experience");
}

TEST_F(UnitsWindowTest, TheWeaponRaceStageWeaponTakesTheBowSlotOrElseTheMeleeSlot) {
  const struct {
    const char* what;
    // The stage weapon goes where the unit already has a bow, and the other of the two slots is
    // emptied with 0. Bow 7 gives melee 0 and ranged 99; bow 0 gives melee 99 and ranged 0.
    int bow;
    int melee_after, ranged_after;
  } cases[] = {{"with a bow", 7, 0, 99}, {"without a bow", 0, 99, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(EnumGameMod::WeaponRace);
    game->SetTeam(0);
    ClassClanGameMod* set = game_detail::ClanMode(info, game->team[0]->clan, EnumGameMod::WeaponRace);
    // The next line indexes through all these levels, so missing content has to stop the test here
    // instead of crashing it.
    ASSERT_TRUE(set && !set->man.empty() && set->man[0] && !set->man[0]->man.empty());
    // `current_weapon` is 1 below, so the second entry, 99, is the one that must turn up; a 5
    // would mean the stage was ignored.
    set->man[0]->man[0]->weapon_race = {5, 99};
    game->player_info->current_unit = 0;
    game->player_info->current_type = 0;
    game->player_info->current_weapon = 1;
    ClassGlobalUnit& type = Offered();
    type.armor[4]->value = {11, 12};
    // The first variant decides whether there is a bow: in the second case the slot still lists 8,
    // yet it counts as empty.
    type.armor[5]->value = {c.bow, 8};
    Open(EnumWindow::units);
    ASSERT_NE(units->unit, nullptr);
    EXPECT_EQ(units->unit->armor[4]->value, std::vector<int>{c.melee_after});
    EXPECT_EQ(units->unit->armor[5]->value, std::vector<int>{c.ranged_after});
    // The preview must show the very unit the window changed, not the content's entry with its two
    // variants.
    EXPECT_EQ(body->shown_unit, units->unit);
    EXPECT_EQ(type.armor[4]->value.size(), 2u);  // the content keeps its variants
    TearDown();
    SetUp();
  }
}

TEST_F(UnitsWindowTest, StandardInPlayClosesAtOnceAndSpawnsOrOpensTheShop) {
  const struct {
    int money;
    // With no money there is nothing to buy, so the man is spawned and no window stays open. With
    // 50 the shop opens first and no man exists yet.
    EnumWindow after;
    bool spawned;
  } cases[] = {{0, EnumWindow::none, true}, {50, EnumWindow::shop, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    Start(EnumGameMod::Standard);
    game->SetTeam(0);
    game->player_info->money = c.money;
    // The round must already be in play when the window opens, as the automatic choice is tested
    // for that condition.
    game->round_condition = EnumRoundCondition::play;
    Open(EnumWindow::units);
    Frames(1, 0.02);
    EXPECT_EQ(win->current_window, c.after);
    EXPECT_TRUE(game->player_info->chosen);
    EXPECT_EQ(game->player_info->script_man.get() != nullptr, c.spawned);
    // The clan is taken over in both cases, also when the shop comes before the spawn.
    EXPECT_EQ(game->player_info->unit_clan, game->team[0]->clan);
    TearDown();
    SetUp();
  }
}

}  // namespace
