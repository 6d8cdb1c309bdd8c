/*
 * Holds conversations as plain data trees: the records carry fields and a Reflect declaration, and
 * do not evaluate anything themselves. A ClassDialog holds its top nodes, a node holds child nodes
 * and groups of lines, and a line may hold inserts and a condition. Conditions and functions are
 * lists of small elements, where an enum picks the kind and the other fields are its operands.
 * Links run downward through shared_ptr, so a node has no way back to its parent, and a single
 * link such as condition is null until set.
 */
#pragma once
// Dialogue records: the authored conversation trees, their conditions, functions, lines and
// text inserts. Texts are indexes into the dialogue text table.
#include <memory>
#include <string>
#include <vector>

#include "data/records/units.h"

// The numbers are written out, so a new enumerator in the middle leaves the others unchanged. Two
// names with the same number would still compile and become indistinguishable, so a new kind needs
// an unused value, such as 14 after close_back.
enum class EnumDialogType {
  normal = 0,
  random = 1,
  condition = 2,
  back = 3,
  reset = 4,
  lords = 5,
  player_life_prices = 6,
  respondent_life_prices = 7,
  close = 8,
  book_list = 9,
  hero_locations = 10,
  melody_list = 11,
  visitor_list = 12,
  close_back = 13
};
// Shared by line groups, choice groups and insert lists. Zero is random, so a group whose type is
// not set reads as random, not as add.
enum class EnumDialogElementType { random = 0, condition = 1, add = 2 };
// All elements must hold, or one of them.
enum class EnumDialogConditionType { all = 0, one = 1 };
enum class EnumDialogTextType { text = 0, history = 1, unit_name = 2 };
// Picks the side for conditions and functions as well as for inserts; player is what an unset
// field holds.
enum class EnumInsertUnit { player = 0, respondent = 1 };
// There is no "none" value: an element that leaves compare unset holds equal.
enum class EnumCompareType { equal = 0, greater = 1, less = 2, greater_or_equal = 3, less_or_equal = 4 };
enum class EnumBotTownDialog {
  character = 0,
  mood = 1,
  state = 2,
  recent_doing = 3,
  acquaintance = 4,
  persuasion = 5,
  price = 6
};
// Editor commands on a node.
enum class EnumDialogCommander { none = 0, copy = 1, paste = 2 };
enum class EnumAnswerCondition {
  none = 0,
  no_title = 1,
  player_male = 2,
  player_female = 3,
  player_clan_unchanged = 4,
  respondent_clan_unchanged = 5,
  king = 6,
  warlord = 7,
  same_clan = 8,
  player_clan = 9,
  respondent_clan = 10,
  dialog_param = 11,
  player_has_home = 12,
  respondent_has_home = 13,
  player_caught_respondent = 14,
  at_war = 15,
  at_peace = 16,
  allied = 17,
  army_power_ratio = 18,
  squad_has_room = 19,
  hero_in_squad = 20,
  player_paid = 21,
  bot_dialog_param = 22,
  bookseller_in_tavern = 23,
  traveller_in_tavern = 24,
  hero_in_tavern = 25,
  bot_saw_person = 26,
  player_persuaded = 27,
  respondent_persuaded = 28,
  soldier_count = 29,
  relation = 30,
  in_battle = 31,
  soldiers_vs_minimum = 32,
  move_dialog_param = 33,
  soldiers_vs_maximum = 34,
  fame_for_king = 35,
  respect_for_king = 36,
  fame_for_warlord = 37,
  respect_for_warlord = 38,
  bandit = 39,
  soldiers_for_retreat = 40
};
// Used in two ways: with operands in ClassDialogFunctionElement, and as a bare kind in
// ClassQuestion.
enum class EnumDialogFunction {
  none = 0,
  back = 1,
  lord_location = 2,
  respondent_king_location = 3,
  dialog_param = 4,
  player_clan = 5,
  respondent_clan = 6,
  open_window = 7,
  player_life_offer = 8,
  respondent_life_offer = 9,
  reset = 10,
  close = 11,
  hire_hero = 12,
  offer_book = 13,
  buy_book = 14,
  hero_location = 15,
  tell_hero_location = 16,
  play_melody = 17,
  bot_dialog_param = 18,
  tavern_visitor = 19,
  hire_soldier = 20,
  escape = 21,
  fame = 22,
  respect = 23,
  fighting_spirit = 24,
  squad_fatigue = 25,
  throne_right = 26,
  lords_support = 27,
  dismiss_random_soldiers = 28,
  oath = 29,
  renounce_oath = 30,
  follow_player = 31,
  attack_castle = 32,
  go_to_place = 33,
  replenish_squad = 34,
  persuade_king = 35,
  persuade_warlord = 36,
  hero_leaves_squad = 37,
  hero_stays_in_squad = 38,
  no_money = 39
};
// What replaces a placeholder of a line.
enum class EnumAnswerInsert {
  none = 0,
  player = 1,
  stranger = 2,
  sir_madam = 3,
  sir_lady = 4,
  respondent_name = 5,
  title = 6,
  respondent_title = 7,
  state = 8,
  respondent_state = 9,
  possessions = 10,
  respondent_possessions = 11,
  home_state = 12,
  respondent_home_state = 13,
  king = 14,
  respondent_king = 15,
  king_title = 16,
  respondent_king_title = 17,
  traitor_insult = 18,
  ending_l_la = 19,
  ending_sya_as = 20,
  ending_en_na = 21,
  scoundrel_insult = 22,
  profession = 23,
  hero_price = 24,
  hero_wage = 25,
  soldier_price = 26,
  soldier_wage = 27,
  fame = 28,
  respect = 29,
  fighting_spirit = 30,
  squad_fatigue = 31,
  throne_right = 32,
  lords_support = 33,
  ending_ets_ka = 34,
  ending_ik_itsa = 35,
  milord_milady = 36,
  sovereign = 37,
  majesty_excellency = 38
};

// One test on the player or the respondent.
class ClassDialogConditionElement {
  ENG_RECORD(ClassDialogConditionElement)
 public:
  EnumInsertUnit unit{};
  EnumAnswerCondition condition{};
  // Both parameter selectors are present in each element and start at zero, so a zero does not
  // show that a selector is unused.
  EnumDialogParam dialog_param{};
  EnumBotTownDialog dialog_param_bot{};
  EnumCompareType compare{};
  int param = 0;
  // The three values are separate members, not a union, so setting one leaves the others at their
  // defaults.
  bool value_bool = false;
  int value_int = 0;
  float value_float = 0;
  static void Reflect(eng::TypeBuilder<ClassDialogConditionElement>& t);
};

// Joins its tests with a single all-or-one rule. Elements are plain tests and cannot hold another
// condition, so "A and (B or C)" does not fit in one record, while "A and B and C" does.
class ClassDialogCondition {
  ENG_RECORD(ClassDialogCondition)
 public:
  EnumDialogConditionType type{};
  std::vector<std::shared_ptr<ClassDialogConditionElement>> element;
  static void Reflect(eng::TypeBuilder<ClassDialogCondition>& t);
};

// One action on the campaign.
class ClassDialogFunctionElement {
  ENG_RECORD(ClassDialogFunctionElement)
 public:
  EnumDialogFunction type{};
  EnumDialogParam dialog_param{};
  EnumBotTownDialog dialog_param_bot{};
  EnumInsertUnit unit{};
  bool value_bool = false;
  int value_int = 0;
  float value_float = 0;
  static void Reflect(eng::TypeBuilder<ClassDialogFunctionElement>& t);
};

// The actions of a node.
class ClassDialogFunction {
  ENG_RECORD(ClassDialogFunction)
 public:
  // The vector keeps the order in which actions were added; unlike a condition, the list has no
  // rule for combining them.
  std::vector<std::shared_ptr<ClassDialogFunctionElement>> element;
  static void Reflect(eng::TypeBuilder<ClassDialogFunction>& t);
};

// One insert: what replaces symbol in the text.
class ClassDialogInsertElement {
  ENG_RECORD(ClassDialogInsertElement)
 public:
  EnumAnswerInsert insert{};
  EnumInsertUnit unit{};
  int insert_int = 0;
  std::string insert_text;
  std::string symbol = "*";  // placeholder replaced in the text
  static void Reflect(eng::TypeBuilder<ClassDialogInsertElement>& t);
};

// One text can take several inserts, each with its own symbol. Two elements left at the default
// both carry "*", so the symbol alone does not tell them apart.
class ClassDialogInsert {
  ENG_RECORD(ClassDialogInsert)
 public:
  EnumDialogElementType type{};
  std::vector<std::shared_ptr<ClassDialogInsertElement>> insert;
  static void Reflect(eng::TypeBuilder<ClassDialogInsert>& t);
};

// One line: text index, kind and inserts.
class ClassAnswerElement {
  ENG_RECORD(ClassAnswerElement)
 public:
  std::string name;
  // Zero is both the default and an ordinary index, so the number cannot show whether a text was
  // assigned.
  int text = 0;
  EnumDialogTextType type{};
  std::shared_ptr<ClassDialogInsert> insert;
  // Applies to this line alone; the ClassAnswer around it has a separate condition for the whole
  // group.
  std::shared_ptr<ClassDialogCondition> condition;
  static void Reflect(eng::TypeBuilder<ClassAnswerElement>& t);
};

// A group of lines, chosen by its type.
class ClassAnswer {
  ENG_RECORD(ClassAnswer)
 public:
  EnumDialogElementType type{};
  std::shared_ptr<ClassDialogCondition> condition;
  std::vector<std::shared_ptr<ClassAnswerElement>> element;
  static void Reflect(eng::TypeBuilder<ClassAnswer>& t);
};

// A group of choice lines.
class ClassQuestion {
  ENG_RECORD(ClassQuestion)
 public:
  EnumDialogElementType type{};
  EnumDialogFunction function{};
  std::vector<std::shared_ptr<ClassAnswerElement>> element;
  static void Reflect(eng::TypeBuilder<ClassQuestion>& t);
};

// A node of a conversation tree.
class ClassDialogElement {
  ENG_RECORD(ClassDialogElement)
 public:
  std::string name;
  EnumDialogCommander command{};
  EnumDialogType type{};
  std::shared_ptr<ClassDialogFunction> function;
  std::shared_ptr<ClassDialogCondition> condition;
  std::vector<std::shared_ptr<ClassAnswer>> answer;          // the speaker's lines
  // Uses the same group type as answer, so a group of choices can carry a group condition, for
  // which ClassQuestion has no field.
  std::vector<std::shared_ptr<ClassAnswer>> question;        // the player's choices
  // shared_ptr accepts a class that is still incomplete, which lets a node hold its own type. Keep
  // this a tree: a node placed beneath itself would form a reference cycle that is not freed, and
  // a recursive walk over it would not end.
  std::vector<std::shared_ptr<ClassDialogElement>> element;  // child nodes
  static void Reflect(eng::TypeBuilder<ClassDialogElement>& t);
};

// One conversation tree.
class ClassDialog {
  ENG_RECORD(ClassDialog)
 public:
  std::string name;
  std::vector<std::shared_ptr<ClassDialogElement>> element;
  static void Reflect(eng::TypeBuilder<ClassDialog>& t);
};

// A choice button of the campaign conversation window.
class ClassDialogButton {
  ENG_RECORD(ClassDialogButton)
 public:
  int name = 0;
  std::string name_text;
  int dialog = 0;
  int window = 0;
  // This and double_function are plain ints, so the compiler does not check them against
  // EnumDialogFunction.
  int function = 0;
  int double_function = 0;
  int double_name = 0;
  int double_dialog = 0;
  static void Reflect(eng::TypeBuilder<ClassDialogButton>& t);
};
