// Visible names of units, armies and clans, and the characteristics line of an item. The
// expected texts are built from the language's own rows, so they hold in any language.
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

class RulesNamesTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    Build(false);
    StartScene();
    info->player_name = "Ragnhild";
    Clan(1).nation = "ENE";
    // The content has no general-words table yet; give it rows to read.
    language->gwn_other->language.clear();
    for (int l = 0; l < sc_language::kTableLanguages; ++l) {
      auto rows = std::make_shared<ClassString>();
      for (int r = 0; r < 120; ++r) rows->text.push_back("word " + std::to_string(r));
      language->gwn_other->language.push_back(rows);
    }
  }
  std::string T(const std::shared_ptr<ClassLanguage>& table, int row) const { return info->Text(table, row); }
};

TEST_F(RulesNamesTest, UnitNames) {
  UnitType(1, 2).nation = EnumUnitNation::forest_bandit;
  UnitType(4, 0).soldier_type = EnumSoldierTypes::none;
  UnitType(4, 0).name_index = 7;
  const std::string swordsman = T(language->unit_type, 1) + " - ENE";  // the clan's own nation word
  const std::string bandit = T(language->unit_type, 5) + " - " + T(language->unit_nation, 2);
  const std::string lord = T(language->unit_name, 6);  // named person 3
  const std::string hero = T(language->unit_name, 5);  // named person 2
  const std::string town_soldier = T(language->unit_name, 7);

  struct Case {
    std::shared_ptr<ClassGlobalTypeUnit> entry;
    std::string name;
  };
  const Case cases[] = {
      {Stack(1, 1, 1, 1), swordsman},
      {Stack(1, 1, 3, 3), swordsman + "(3)"},
      {Stack(1, 1, 3, 1), swordsman + "(1/3)"},
      {Stack(1, 1, 2, 0), swordsman + "(0/2)"},
      {Stack(1, 1, 0, 0), swordsman},
      {Stack(1, 2, 4, 4), bandit + "(4)"},
      {Stack(1, 0, 1, 1), lord},
      {Stack(4, 1, 3, 1), hero + "(1/3)"},
      {Stack(4, 0, 1, 1), town_soldier},
      {Stack(0, 0, 3, 1), "Ragnhild"},       // the player's own type: no counts
      {Stack(1, 1, 1, 1, true), swordsman},  // a lord flag needs the army
  };
  for (const Case& c : cases)
    EXPECT_EQ(info->GetUnitName(c.entry), c.name) << c.entry->clan << "/" << c.entry->type << " " << c.entry->count;

  // With the army, the lord's stack reads the army's lord, unless it is a named person.
  auto army = info->global_unit[1];
  EXPECT_EQ(info->GetUnitName(Stack(1, 1, 2, 2, true), army), T(language->unit_name, army->name_index) + "(2)");
  EXPECT_EQ(info->GetUnitName(Stack(1, 0, 1, 1, true), army), lord);
  EXPECT_EQ(info->GetUnitName(Stack(1, 1, 3, 1), army), swordsman + "(1/3)");
  EXPECT_EQ(info->GetUnitName(Stack(0, 0, 2, 2, true), army), "Ragnhild");

  // Loss entries count only the whole stack.
  auto simple = std::make_shared<ClassGlobalTypeUnitSimple>();
  simple->clan = 1;
  simple->type = 1;
  for (auto [count, name] : {std::pair{0, swordsman}, std::pair{1, swordsman}, std::pair{4, swordsman + "(4)"}}) {
    simple->count = count;
    EXPECT_EQ(info->GetUnitName(simple), name) << count;
  }
  simple->clan = simple->type = 0;
  EXPECT_EQ(info->GetUnitName(simple), "Ragnhild");

  EXPECT_EQ(info->GetUnitName(Clan(1).units[1]), swordsman);
  EXPECT_EQ(info->GetUnitName(Clan(0).units[0]), "Ragnhild");
  EXPECT_EQ(info->GetGlobalUnitName(army), T(language->unit_name, army->name_index));
  EXPECT_THROW(info->GetUnitName(Stack(1, 9, 1, 1)), std::out_of_range);
}

TEST_F(RulesNamesTest, ClanNames) {
  EXPECT_EQ(info->GetClanName(0), "Player State");  // the player named it
  Clan(1).name_index = 3;
  EXPECT_EQ(info->GetClanName(1), T(language->clan_name, 3));
  EXPECT_THROW(info->GetClanName(9), std::out_of_range);
}

TEST_F(RulesNamesTest, ObjectInformationLine) {
  auto O = [&](int k) { return T(language->object_info, k); };
  auto book = info->book[1];
  book->skill_first = EnumSkill::Bow;
  book->skill_second = EnumSkill::Riding;
  info->book[0]->skill_first = EnumSkill::Tactics;
  info->book[0]->skill_second = EnumSkill::None;
  const std::string gap = ".       ";  // full stop and seven spaces
  const std::string s24(24, ' '), s25(25, ' '), s28(28, ' ');
  // At condition 50, 30 is weighted to 20 and 2.5 to 1; floats print as they are.
  struct Case {
    int type, type2;
    std::string text;
  };
  const Case cases[] = {
      {0, 0, O(0) + " - 20"},
      {1, 0, O(0) + " - 20"},
      {2, 0, O(0) + " - 20"},
      {3, 0, O(3) + "-20" + gap + O(4) + "-2.5"},
      {4, 0, O(1) + "-20" + gap + O(2) + "-2.5m.        " + O(5)},
      {4, 2, O(1) + "-20" + gap + O(2) + "-2.5m.        " + O(6)},
      {4, 3, O(1) + "-20" + gap + O(2) + "-2.5m.        " + O(5)},
      {4, 4, O(1) + "-20" + gap + O(2) + "-2.5m.        " + O(6)},
      {4, 6, O(1) + "-20" + gap + O(2) + "-2.5m.        " + O(6)},
      {5, 0, O(1) + "-20"},
      {6, 0, O(0) + "-20" + gap + O(11) + "-1" + gap + O(12) + "-1.25."},
      {7, 0, O(7) + "-30"},
      {8, 0, O(3) + "-20" + gap + O(1) + "-1"},
      {9, 0, O(3) + "-20"},
      {10, 0, O(3) + "-20" + gap + O(1) + "-1"},
      {11, 0, O(11) + "-30" + s28 + T(language->other, 26) + "-2.5"},
      {12, 0, ""},
      {13, 0, ""},
      {14, 0, ""},
      {15, 0, O(13) + " +30"},
      {16, 0, "2 " + T(language->gwn_other, 89)},  // health 45, by twenties
      {17, 0, ""},
      {18, 0, ""},
      {19, 0, T(language->gwn_other, 110) + s25 + T(language->skills, 13) + " +30"},
      {19, 1,
       T(language->gwn_other, 110) + s25 + T(language->skills, 7) + " +30" + s24 + T(language->skills, 6) + " +2.5"},
      {20, 0, ""},
      {25, 0, ""},
  };
  auto item = std::make_shared<ClassInventoryItem>();
  item->index = 40;
  item->condition = 50;
  item->health = 45;
  for (const Case& c : cases) {
    auto& o = *info->objects[40];
    o.type = c.type;
    o.type2 = c.type2;
    o.info = {30, 2.5f, 1.25f, 0};
    EXPECT_EQ(info->GetObjectInfo(item), c.text) << c.type << "/" << c.type2;
  }
}

}  // namespace
