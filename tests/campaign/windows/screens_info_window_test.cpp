// The standing, mail and difficulty windows as a player reads them in a real window: the five
// bars out of 1000 (a value past it shown as it is), the revolt report naming the rebels, and
// the difficulty with its icon and the battle statistics by weapon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_info.h"
#include "campaign/windows/screens_fixture.h"
#include "data/functions.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"

namespace BANNERET_UNIT {

// Checks the text that three information windows build from campaign data. Each test first writes
// known values into the shared info or the window manager, then calls Open, which activates the
// window and runs two frames, and compares the widgets with the expected strings. The standing and
// mail tests also search the last frame's draw list, since a widget can hold the right text
// without being drawn.
class ScreensInfoWindowTest : public test::ScreensWindowFixture {};

TEST_F(ScreensInfoWindowTest, StandingShowsFiveBarsOutOfAThousand) {
  // The values cover the edges of the scale: one past the maximum, one at zero and one exactly at
  // 1000.
  info->fame = 1200;
  info->respect = 300;
  info->throne = 0;
  info->spirit = 1000;
  info->lord_support = 45;
  eng::Object* window = Open(37);
  ASSERT_NE(window, nullptr);
  auto* standing = window->GetComponent<gwn_info>();
  ASSERT_TRUE(standing && standing->bar.size() == 5 && standing->label.size() == 5);
  struct Row {
    const char* caption;
    const char* text;
    float filled;
  };
  // The rows follow the order of the window's bar and label arrays, because the loop matches them
  // by index.
  const Row rows[] = {{"Fame", "1200/1000", 1200},
                      {"Respect", "300/1000", 300},
                      {"The right to the throne", "0/1000", 0},
                      {"Fighting spirit", "1000/1000", 1000},
                      {"Lords support", "45/1000", 45}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].caption);
    EXPECT_EQ(standing->label[i]->text, rows[i].caption);
    EXPECT_EQ(standing->bar[i]->text, rows[i].text);
    // The fill is not clamped: fame gives 1200 against a maximum of 1000, the same numbers as in
    // its text.
    EXPECT_EQ(standing->bar[i]->count_1, rows[i].filled);
    EXPECT_EQ(standing->bar[i]->count_0, 1000);
    EXPECT_NE(eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label, rows[i].text), nullptr) << "drawn";
  }
  EXPECT_EQ(standing->button_back->text, "Back");
  Capture("info_bars.png");
  // The history is written by hand as if the player menu (36) had led here, so that Back has an
  // entry to return to; it must drop 37 and leave 36.
  manager->history = {36, 37};
  hands.Click(standing->button_back->rect);
  EXPECT_EQ(manager->history, std::vector<int>{36}) << "back to the player menu";
}

TEST_F(ScreensInfoWindowTest, MailNamesTheActingClanAndThePlace) {
  ASSERT_FALSE(game->buildings.empty());
  sc_global_unit* town = game->buildings[0].get();
  const ClassGlobalMapUnit& u = *town->global_unit;
  // The clan that holds the place, whose colour the place's name takes in the expected text.
  const ClassClan& owner = *info->clan[static_cast<size_t>(u.clan)];
  struct Case {
    int clan;
    int row;
    const char* verb;
  };
  // Each case pairs an acting clan with a mail row; the row alone selects the verb, so row 2 gives
  // the revolt and row 0 the attack.
  for (const Case& c : {Case{20, 2, "organized a revolt and seized power in"}, Case{3, 0, "attacked your"},
                        Case{5, 3, "besieged"}}) {
    SCOPED_TRACE(c.verb);
    // The mail has to be filled in before Open, as the checks read the text right after its two
    // frames.
    manager->mail->clan = c.clan;
    manager->mail->unit = town;
    manager->mail_index = c.row;
    eng::Object* window = Open(25);
    ASSERT_NE(window, nullptr);
    auto* mail = window->GetComponent<gwn_mail>();
    const ClassClan& actor = *info->clan[static_cast<size_t>(c.clan)];
    // With an empty name the expected text would lose the clan too, and the comparison could pass
    // without naming anyone.
    ASSERT_FALSE(actor.name_text.empty());
    const std::string count = " (" + std::to_string(u.unit_count) + ")";
    // Two coloured spans: the actor in its own clan's colour, then the place with its army size in
    // the owner's colour. A count of 120 adds " (120)" inside the second span.
    EXPECT_EQ(mail->label->text, "<color=" + Functions::GetColorTeg(actor.color) + ">" + actor.name_text + "</color> " +
                                     c.verb + " <color=" + Functions::GetColorTeg(owner.color) + ">" + u.name_text +
                                     count + "</color>");
    // The shadow holds the same sentence without tags, since a tag's colour would otherwise apply
    // to it as well.
    EXPECT_EQ(mail->label->text_shadow, actor.name_text + " " + c.verb + " " + u.name_text + count);
    EXPECT_NE(eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label,
                                                 actor.name_text + " " + c.verb + " " + u.name_text + count),
              nullptr)
        << "drawn without its colour tags";
    // A window is made from its template on first opening, so destroying this one keeps its text
    // from carrying over into the next case.
    eng::Runtime::Get().Destroy(window);
    Frames(1);
  }
}

TEST_F(ScreensInfoWindowTest, DifficultyShowsTheLevelItsIconAndTheBattleStatistics) {
  ASSERT_TRUE(info->res_icon_difficulty) << "the content's difficulty icons";
  ASSERT_EQ(info->res_icon_difficulty->path.size(), 5u);
  // The level is an index from zero into the five icons, so 4 is the last one and reads "Very
  // high".
  info->difficulty = 4;
  ClassSaveInfo& s = *info->save_info;
  // The totals differ from the sums by weapon (kills 1 to 6 add up to 21, not 40), so a total
  // worked out from the weapons would fail.
  s.kills = 40;
  s.deaths = 7;
  // No two weapon counters share a value, so a label bound to the wrong weapon, or to deaths in
  // place of kills, shows up.
  s.kills_bow = 1, s.kills_sword = 2, s.kills_axe = 3, s.kills_spear = 4, s.kills_mace = 5, s.kills_crossbow = 6;
  s.deaths_bow = 11, s.deaths_sword = 12, s.deaths_axe = 13, s.deaths_spear = 14, s.deaths_mace = 15,
  s.deaths_crossbow = 16;
  eng::Object* window = Open(71);
  ASSERT_NE(window, nullptr);
  auto* d = window->GetComponent<gwn_menu_difficulty>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->box_difficulty->text, "Difficulty - Very high");
  ASSERT_TRUE(d->lab_difficulty->texture);
  // Compares pointers, so the label must hold the very texture that the resource list hands out
  // for index 4.
  EXPECT_EQ(d->lab_difficulty->texture.get(), info->res_icon_difficulty->LoadAsync(4).get()) << "the fifth icon";
  const std::vector<std::pair<gui_label*, std::string>> labels = {
      {d->lab_kills.get(), "Kills - 40"},           {d->lab_deaths.get(), "Wounds - 7"},
      {d->lab_kills_bow.get(), "Bow - 1"},          {d->lab_deaths_bow.get(), "Bow - 11"},
      {d->lab_kills_sword.get(), "Sword - 2"},      {d->lab_deaths_sword.get(), "Sword - 12"},
      {d->lab_kills_axe.get(), "Axe - 3"},          {d->lab_deaths_axe.get(), "Axe - 13"},
      {d->lab_kills_spear.get(), "Spear - 4"},      {d->lab_deaths_spear.get(), "Spear - 14"},
      {d->lab_kills_mace.get(), "Mace - 5"},        {d->lab_deaths_mace.get(), "Mace - 15"},
      {d->lab_kills_crossbow.get(), "Crossbow - 6"}, {d->lab_deaths_crossbow.get(), "Crossbow - 16"}};
  for (const auto& [label, text] : labels) {
    // Stops at a label missing from the template and names it by its expected text, before the
    // pointer is used.
    ASSERT_NE(label, nullptr) << text;
    EXPECT_EQ(label->text, text);
  }
  Capture("difficulty.png");
}

}  // namespace
