#pragma once
// Dialogue records: the authored conversation trees, their conditions, functions, lines and
// text inserts. Texts are indexes into the dialogue text table.
#include <memory>
#include <string>
#include <vector>

#include "data/records/units.h"

enum class EnumDialogType {
  Normal = 0,
  Random = 1,
  Condition = 2,
  Back = 3,
  Reset = 4,
  Lords = 5,
  PlayerLifePrices = 6,
  RespondentLifePrices = 7,
  CloseDialog = 8,
  BookList = 9,
  HeroLocations = 10,
  SongList = 11,
  VisitorList = 12,
  CloseDialogBack = 13
};
enum class EnumDialogElementType { Random = 0, Condition = 1, Add = 2 };
// All elements must hold, or one of them.
enum class EnumDialogConditionType { All = 0, One = 1 };
enum class EnumDialogTextType { Text = 0, History = 1, unit_name = 2 };
enum class EnumInsertUnit { Player = 0, Respondent = 1 };
enum class EnumCompareType { Equal = 0, Greater = 1, Less = 2, GreaterOrEqual = 3, LessOrEqual = 4 };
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
enum class EnumDialogCommander { None = 0, Copy = 1, Paste = 2 };
enum class EnumAnswerCondition {
  None = 0,
  Nobody = 1,
  PlayerMale = 2,
  PlayerFemale = 3,
  PlayerClanOldEqualsNew = 4,
  RespondentClanOldEqualsNew = 5,
  King = 6,
  Warlord = 7,
  PlayerRespondentClansEqual = 8,
  PlayerClan = 9,
  RespondentClan = 10,
  DialogParams = 11,
  PlayerHasHoldings = 12,
  RespondentHasHoldings = 13,
  PlayerCaughtRespondent = 14,
  PlayerRespondentEnemies = 15,
  PlayerRespondentPeace = 16,
  PlayerRespondentAllies = 17,
  ArmyStrengthComparison = 18,
  HasRoomInSquad = 19,
  HeroInSquad = 20,
  PlayerPaid = 21,
  BotDialogParams = 22,
  BookSellerInTavern = 23,
  TravellerInTavern = 24,
  HeroInTavern = 25,
  BotSawCharacter = 26,
  PlayerPersuaded = 27,
  RespondentPersuaded = 28,
  SoldierCount = 29,
  Relation = 30,
  InBattle = 31,
  SoldierCountWithMinimum = 32,
  DialogParamsMove = 33,
  SoldierCountWithMaximum = 34,
  FameForKing = 35,
  RespectForKing = 36,
  FameForWarlord = 37,
  RespectForWarlord = 38,
  Bandit = 39,
  SoldierCountRetreat = 40
};
enum class EnumDialogFunction {
  None = 0,
  Back = 1,
  LordLocation = 2,
  RespondentKingLocation = 3,
  DialogParams = 4,
  PlayerClan = 5,
  RespondentClan = 6,
  OpenWindow = 7,
  PlayerLifePriceOffer = 8,
  RespondentLifePriceOffer = 9,
  Reset = 10,
  CloseDialog = 11,
  HireHero = 12,
  OfferBook = 13,
  BuyBook = 14,
  HeroLocation = 15,
  TellHeroLocation = 16,
  PlayMelody = 17,
  BotDialogParams = 18,
  HasTavernVisitor = 19,
  HireSoldier = 20,
  Flee = 21,
  Fame = 22,
  Respect = 23,
  Morale = 24,
  SquadFatigue = 25,
  ClaimToThrone = 26,
  LordsSupport = 27,
  DismissRandomSoldiers = 28,
  Oath = 29,
  RenounceOath = 30,
  FollowPlayer = 31,
  AttackCastle = 32,
  GoToOnePlace = 33,
  ReplenishSquad = 34,
  PersuadeToBecomeKing = 35,
  PersuadeToBecomeWarlord = 36,
  HeroLeavesSquad = 37,
  HeroStaysInSquad = 38,
  NoMoney = 39
};
// What replaces a placeholder of a line.
enum class EnumAnswerInsert {
  None = 0,
  Player = 1,
  Stranger = 2,
  SirMadam = 3,
  SirLady = 4,
  RespondentName = 5,
  Title = 6,
  RespondentTitle = 7,
  State = 8,
  RespondentState = 9,
  Holdings = 10,
  RespondentHoldings = 11,
  NativeState = 12,
  RespondentNativeState = 13,
  King = 14,
  RespondentKing = 15,
  KingTitle = 16,
  RespondentKingTitle = 17,
  TraitorInsult = 18,
  ending_l_la = 19,
  ending_sya_as = 20,
  ending_en_na = 21,
  ScoundrelInsult = 22,
  Profession = 23,
  HeroPrice = 24,
  HeroWage = 25,
  SoldierPrice = 26,
  SoldierWage = 27,
  Fame = 28,
  Respect = 29,
  Morale = 30,
  SquadFatigue = 31,
  ClaimToThrone = 32,
  LordsSupport = 33,
  ending_ets_ka = 34,
  ending_ik_itsa = 35,
  MilordMilady = 36,
  SovereignTitle = 37,
  YourMajestyGrace = 38
};

// One test on the player or the respondent.
class ClassDialogConditionElement {
  ENG_RECORD(ClassDialogConditionElement)
 public:
  EnumInsertUnit unit{};
  EnumAnswerCondition condition{};
  EnumDialogParam dialog_param{};
  EnumBotTownDialog dialog_param_bot{};
  EnumCompareType compare{};
  int param = 0;
  bool value_bool = false;
  int value_int = 0;
  float value_float = 0;
  static void Reflect(eng::TypeBuilder<ClassDialogConditionElement>& t);
};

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
  int text = 0;
  EnumDialogTextType type{};
  std::shared_ptr<ClassDialogInsert> insert;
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
  std::vector<std::shared_ptr<ClassAnswer>> question;        // the player's choices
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
  int function = 0;
  int double_function = 0;
  int double_name = 0;
  int double_dialog = 0;
  static void Reflect(eng::TypeBuilder<ClassDialogButton>& t);
};
