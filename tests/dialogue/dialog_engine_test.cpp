// The element walk on small trees: answers, default captions, back and reset, presses that
// fall through, the lists a node type adds, and the step cap.
#include <gtest/gtest.h>

#include "campaign/map/sc_global_unit.h"
#include "dialog_fixture.h"

namespace BANNERET_UNIT {

using test::DialogTest;
using T = EnumDialogType;

class DialogEngine : public DialogTest {};

// A child without a question text gets its kind's caption; a child whose guard fails is
// not offered, and the others keep their child numbers.
TEST_F(DialogEngine, RepliesTakeTheirQuestionOrTheDefaultCaptionOfTheirKind) {
  auto root = Node(T::normal, {45});
  root->element = {Node(T::close), Node(T::back), Node(T::normal, {}, {50}), Node(T::normal, {}, {51}),
                   Node(T::close_back), Node(T::normal)};
  root->element[3]->condition = Guard({Test(EnumAnswerCondition::player_female)});
  Tree({root});
  Open();
  EXPECT_EQ(dialog->answer, Row(45) + " ");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"I have to go. See you soon.", "Back", Row(50) + " ", "Back", ""}));
  std::vector<int> indexes;
  for (const auto& b : dialog->button_dialog) indexes.push_back(b->index);
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 4, 5}));
}

TEST_F(DialogEngine, AnswerGroupsEachEndInOneBlank) {
  auto root = Node(T::normal);
  auto none_holds = Say({45, 46});
  for (auto& e : none_holds->element) e->condition = Guard({Test(EnumAnswerCondition::player_female)});
  auto add = Say({36, 45, 46}, EnumDialogElementType::add);
  add->element[1]->condition = Guard({Test(EnumAnswerCondition::player_female)});
  auto guarded = Say({47});
  guarded->condition = Guard({Test(EnumAnswerCondition::player_female)});
  root->answer = {none_holds, Say({}), add, guarded};
  Tree({root});
  Open();
  EXPECT_EQ(dialog->answer, "Can't say anything about it.  " + std::string(" ") + Row(36) + " " + Row(46) + "  " + " ");
  EXPECT_EQ(Row(35), "Can't say anything about it. ");
}

// Back with one shown node starts over from the roots; with two it shows the first again
// without running its functions.
TEST_F(DialogEngine, BackStepsThroughTheHistoryAndRestartsFromOneNode) {
  auto first = Node(T::normal, {45});
  auto gate = Node(T::normal, {46});
  gate->condition = Guard({Test(EnumAnswerCondition::dialog_param, true, 0)});  // until acquainted
  first->function = Does({sc_dialog::CreateFunction(EnumDialogFunction::dialog_param, false, 1, 0)});
  auto second = Node(T::normal, {47}, {50});
  second->element = {Node(T::back)};
  first->element = {second, Node(T::back)};
  gate->element = {Node(T::back)};
  Tree({gate, first});
  Open();
  ASSERT_EQ(dialog->answer, Row(46) + " ");
  ASSERT_EQ(dialog->history.size(), 1u);
  Press(0);  // back from the only node: the roots again; the gate still holds
  EXPECT_EQ(dialog->answer, Row(46) + " ");
  EXPECT_EQ(dialog->history.size(), 2u) << "a restart adds the root it shows";

  Tree({first});
  dialog->history.clear();
  Open();
  ASSERT_EQ(dialog->answer, Row(45) + " ");
  Press(0);
  ASSERT_EQ(dialog->answer, Row(47) + " ");
  dialog->SetDialog(EnumInsertUnit::respondent, EnumDialogParam::acquainted, 5);
  Press(0);  // back to the first node
  EXPECT_EQ(dialog->answer, Row(45) + " ");
  EXPECT_EQ(dialog->history.size(), 1u);
  EXPECT_EQ(dialog->GetDialog(EnumInsertUnit::respondent, EnumDialogParam::acquainted), 5) << "functions not rerun";
}

TEST_F(DialogEngine, APressWhoseConditionFailsWithoutFallbackWalksToItsChild) {
  auto root = Node(T::normal, {45});
  root->element = {Node(T::normal, {46})};
  Tree({root});
  Open();
  ASSERT_EQ(dialog->button_dialog.size(), 1u);
  sc_dialog_button& b = *dialog->button_dialog[0];
  b.function = sc_dialog::CreateFunction(EnumDialogFunction::close, false, 0, 0);
  b.condition = Test(EnumAnswerCondition::player_female);
  Press(0);
  EXPECT_EQ(dialog->answer, Row(46) + " ");
  EXPECT_EQ(dialog->history.size(), 2u);
}

TEST_F(DialogEngine, ListsOfTheNodeTypes) {
  auto* army = Make("enemy")->AddComponent<sc_global_unit>();
  army->power = 250;
  army->global_unit = respondent_unit;
  auto prices = Node(T::respondent_life_prices, {121});
  auto visitors = Node(T::visitor_list, {176});
  Tree({prices});
  dialog->LoadDialogFULL(EnumDialog::Lord, army, true, nullptr);
  std::vector<std::string> want;
  for (int p : {200, 240, 280, 320, 360}) want.push_back(Slot(std::to_string(p), 4));
  want.push_back("Back");
  EXPECT_EQ(Captions(), want);

  Tree({visitors});
  Open();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Bookseller", "Traveler", " Someone from the companions", "Back"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dialog->button_dialog[i]->function->type, EnumDialogFunction::tavern_visitor);
    EXPECT_EQ(dialog->button_dialog[i]->function->value_int, i);
  }
  EXPECT_EQ(sc_dialog::GetPriceGlobalUnit(nullptr, 0), 100) << "no army counts as power below 100";
}

// A tree that leads back into itself stops at the cap, and the next press walks again.
TEST_F(DialogEngine, ACyclicTreeStopsAfterAThousandSteps) {
  auto loop = Node(T::condition);
  loop->element = {loop};
  auto root = Node(T::normal, {45});
  root->element = {loop};
  Tree({root});
  Open();
  Press(0);
  EXPECT_EQ(dialog->ce_count, sc_dialog::kWalkSteps + 1);
  EXPECT_TRUE(LogHas("the walk stopped after 1000 steps"));
  EXPECT_EQ(dialog->answer, Row(45) + " ") << "the last shown answer stays";
  loop->element.clear();  // breaks the cycle (no child holds: the walk stops silently)
  Press(0);
  EXPECT_EQ(dialog->ce_count, 1);
}

// A kind without a tree, or roots that all fail, leave the screen as it was.
TEST_F(DialogEngine, NoTreeOrNoHoldingRootShowsNothingNew) {
  Open(EnumDialog::Musician);
  EXPECT_TRUE(dialog->answer.empty());
  EXPECT_TRUE(LogHas("no conversation of kind 6"));
  auto root = Node(T::normal, {45});
  root->condition = Guard({}, EnumDialogConditionType::one);
  Tree({root});
  Open();
  EXPECT_TRUE(dialog->answer.empty());
  dialog->LoadDialogFULL(EnumDialog::Lord, 0, respondent_unit, true, nullptr);  // a root by number: no test
  EXPECT_EQ(dialog->answer, Row(45) + " ");
  dialog->LoadDialogFULL(EnumDialog::Lord, 7, respondent_unit, true, nullptr);
  EXPECT_TRUE(LogHas("has no root 7"));
}

}  // namespace BANNERET_UNIT
