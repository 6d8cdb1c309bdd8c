// The shipped conversation trees: each kind opens with something said and a way on, and
// the lord's persuasion, ransom and attack work through them.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/characters/ai/sc_bot_town.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/records/battle.h"
#include "dialog_fixture.h"
#include "engine/io/files.h"

namespace BANNERET_UNIT {

// Drives the loaded trees through a small made-up world. SetUp hooks the dialogue to a window
// manager, a townsman and one relation record shared by two clans. The tests then open a dialogue
// kind, find a reply by its text row, press it, and read the answer, the new replies and the
// values stored on the units. The base SetUp has to run first, since the dialogue and the campaign
// data it fills are used straight after.
class DialogTrees : public test::DialogTest {
 public:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(dialog->LoadTrees());
    manager = Make("GlobalWindows")->AddComponent<global_windows>();
    dialog->script_global_windows = manager;
    dialog->build_info = std::make_shared<ClassFIBuildInfo>();
    townsman = Make("townsman")->AddComponent<sc_bot_town>();
    dialog->script_talk_man = townsman;
    info->current_mod = std::make_shared<ClassMod>();
    war = std::make_shared<ClassClanRespect>();
    war->clan1 = static_cast<EnumClanName>(0);
    war->clan2 = static_cast<EnumClanName>(1);
    war->state = EnumClanRespectType::Peace;
    info->current_mod->clan_respect = {std::make_shared<ClassClanRespect>(), war};
    // The rows pick entries of clan_respect by the other clan's number. Clan 0 has 1 at place 1
    // and clan 1 has 1 at place 0, so both reach the same record, and a change of its state holds
    // for both sides.
    info->clan[0]->respect_clan = {0, 1, 0};
    info->clan[1]->respect_clan = {1, 0, 0};
    info->unit[2]->history = {131, 137, 148, 157};
  }
  // The button whose question is `row` (each question group ends in a blank).
  size_t Find(const std::string& row) const {
    const auto c = Captions();
    // With no match this gives the number of captions, one past the last button. Callers compare
    // it with button_dialog.size() to tell a missing reply from a found one.
    return static_cast<size_t>(std::find(c.begin(), c.end(), row + " ") - c.begin());
  }
  global_windows* manager = nullptr;
  sc_bot_town* townsman = nullptr;
  std::shared_ptr<ClassClanRespect> war;
};

TEST_F(DialogTrees, EveryKindOpensWithAnAnswerAndAWayOn) {
  ASSERT_EQ(dialog->dialog.size(), 10u);
  for (int kind = 1; kind <= 9; ++kind) {
    SCOPED_TRACE(dialog->dialog[kind]->name);
    // The history and answer are emptied for each kind, so that the single history entry and the
    // text come from this opening and not from the one before.
    dialog->history.clear();
    dialog->SetAnswer("");
    Open(static_cast<EnumDialog>(kind));
    EXPECT_EQ(dialog->history.size(), 1u);
    // A row is followed by a blank in the answer, so an answer of blanks alone is not empty; the
    // search is for a character that is not a blank.
    EXPECT_NE(dialog->answer.find_first_not_of(' '), std::string::npos) << "something is said";
    EXPECT_EQ(dialog->answer.find(Row(35)), std::string::npos);
    EXPECT_FALSE(dialog->button_dialog.empty()) << "a reply to give";
    for (const std::string& c : Captions()) EXPECT_FALSE(c.empty());
  }
  // The tavern hero tells his story from his own history rows.
  Open(EnumDialog::TavernHero);
  for (int row : {131, 137, 148, 157}) EXPECT_NE(dialog->answer.find(Row(row)), std::string::npos) << row;
}

TEST_F(DialogTrees, ALordIsPersuadedToSupportTheThrone) {
  info->player_global_unit->clan = 1;  // sworn to the lord's state, no title
  info->player_unit->skills->skill[static_cast<size_t>(EnumSkill::Persuasion)]->score = 1000;
  Open();
  const size_t claim = Find(Row(7));
  ASSERT_LT(claim, dialog->button_dialog.size());
  Press(claim);
  EXPECT_NE(dialog->answer.find(Row(8)), std::string::npos) << dialog->answer;
  // The success is kept on the respondent, which is why the claim is missing when the start
  // replies are shown again below.
  EXPECT_EQ(dialog->GetDialog(EnumInsertUnit::respondent, EnumDialogParam::throne_right), 1);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Back"});
  Press(0);  // again: the claim is no longer offered
  EXPECT_EQ(Find(Row(7)), dialog->button_dialog.size());
}

TEST_F(DialogTrees, AnEnemyIsPaidOffOrAttacked) {
  // One assignment puts both clans at war, because their rows lead to this same record.
  war->state = EnumClanRespectType::War;
  auto* mine = Make("player army")->AddComponent<sc_global_unit>();
  mine->global_unit = info->player_global_unit;
  mine->power = 250;
  auto* theirs = Make("enemy army")->AddComponent<sc_global_unit>();
  theirs->global_unit = respondent_unit;
  theirs->index = respondent_unit->index;
  info->player_unit->skills->skill[static_cast<size_t>(EnumSkill::Persuasion)]->score = 1000;
  dialog->LoadDialogFULL(EnumDialog::Lord, theirs, true, nullptr);
  dialog->script_global_player = mine;
  const size_t plead = Find(Row(100));
  ASSERT_LT(plead, dialog->button_dialog.size());
  Press(plead);
  ASSERT_EQ(dialog->button_dialog.size(), 6u) << "five prices and back";
  // The prices are buttons 0 to 4 and the way back is 5, so this takes the last price, 360 of the
  // starting 1000.
  Press(4);
  EXPECT_EQ(info->money, 1000 - 360);
  // rfind from position 0 can match only at the start, so this checks how the answer begins and
  // leaves the rest open.
  EXPECT_EQ(dialog->answer.rfind(" Agreed, go in peace.", 0), 0u);
  EXPECT_EQ(dialog->GetDialog(EnumInsertUnit::respondent, EnumDialogParam::player_paid_for_life), 1);

  // Met again, the lord remembers; "Attack!!!" on a fresh enemy opens the fight window.
  dialog->LoadDialogFULL(EnumDialog::Lord, theirs, true, nullptr);
  EXPECT_EQ(dialog->answer, Row(124) + " ");
  // Wiping the unit's ten stored dialogue values removes the memory of the payment, so the next
  // opening offers the attack again.
  info->unit[2]->dialog.assign(10, 0);
  dialog->LoadDialogFULL(EnumDialog::Lord, theirs, true, nullptr);
  Press(Find(Row(53)));
  EXPECT_EQ(manager->current_window, 5);
}

TEST_F(DialogTrees, ABadTreesFileIsRefusedAndChangesNothing) {
  // The copy holds pointers, so the comparison at the end asks for the very same tree objects, not
  // for equal ones.
  const auto before = dialog->dialog;
  const auto dir = dir_ / "content";
  std::filesystem::create_directories(dir / "dialogue");
  eng::SetContentDir(dir);
  EXPECT_FALSE(dialog->LoadTrees());
  EXPECT_TRUE(LogHas("cannot be read"));
  // This file is a proper JSON list, so the refusal has to come from what is inside it; the next
  // one is proper JSON too, but an object where a list is needed.
  eng::File::WriteText(dir / "dialogue" / "trees.json", R"([{"name": "none", "element": [{"type": "loud"}]}])");
  EXPECT_FALSE(dialog->LoadTrees());
  eng::File::WriteText(dir / "dialogue" / "trees.json", R"({"name": "none"})");
  EXPECT_FALSE(dialog->LoadTrees());
  EXPECT_TRUE(LogHas("the trees must be a list"));
  EXPECT_EQ(dialog->dialog, before);
}

}  // namespace BANNERET_UNIT
