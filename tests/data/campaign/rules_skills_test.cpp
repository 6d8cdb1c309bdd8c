// Skill rules: item requirements, specialities, leadership, prisoners, health and the
// skills the heroes of an army lend to it.
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

// Checks what skill scores allow and give: the use of items, a unit's speciality, the size of the
// army, the number of prisoners, health, and the skills an army takes from its heroes. Tests write
// scores with the small setters, call a rule on info and read back its result or the fields it
// wrote. UnitType hands out the record that stacks of that clan and type refer to, so a score set
// there reaches the army rules; tests of a single unit use a clone instead. The speciality tests
// also rewrite the skill table, which the rules read to link skills with specialities.
class RulesSkillsTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    Build(false);
    StartScene();
    info->difficulty = 1;  // checks item skills
  }
  // The lookup with at() throws when the unit's list is too short for the skill, instead of
  // writing past its end.
  static void Set(ClassGlobalUnit& u, EnumSkill s, int score) {
    u.skills->skill.at(static_cast<size_t>(s))->score = score;
  }
  static void SetBase(ClassGlobalUnit& u, EnumBaseSkill s, int score) {
    u.skills->base_skill.at(static_cast<size_t>(s))->score = score;
  }
  // Clears the skills only; base skills such as Strength keep their scores.
  static void ZeroSkills(ClassGlobalUnit& u) {
    for (auto& s : u.skills->skill) s->score = 0;
  }
  // A reference into the table that the rules read, so a change affects later calls in the same
  // test.
  ClassSkillInfo& SkillInfo(EnumSkill s) { return *info->skill_info->skill.at(static_cast<size_t>(s)); }
};

TEST_F(RulesSkillsTest, ItemPermission) {
  // The first colour is all zeros, the value expected when the difficulty makes no check; a check
  // that passes gives green instead.
  const eng::Color none{0, 0, 0, 0}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
  auto O = [&](int k) { return info->Text(language->object_info, k); };
  const std::string strength = O(14) + " " + info->Text(language->base_skills, 0);
  const std::string agility = O(14) + " " + info->Text(language->base_skills, 1);
  const std::string riding = O(14) + " " + info->Text(language->skills, 6);
  struct Case {
    const char* what;
    int difficulty, object_type;
    float need;
    int score;
    bool permission;
    eng::Color color;
    std::string text;
  };
  // Types 0, 1 and 4 ask for Strength, 5 for Agility and 6 for Riding. Type 7 asks for nothing,
  // even with a need of 10. The need is cut to a whole number for the test but not in the text:
  // 2.5 lets a score of 2 pass and still reads 2.5.
  const Case cases[] = {
      {"too weak for armour", 1, 1, 10, 9, false, red, strength + " - 10"},
      {"strong enough", 1, 4, 10, 10, true, green, strength + " - 10"},
      {"bow, requirement truncated", 1, 5, 2.5f, 2, true, green, agility + " - 2.5"},
      {"bow, too clumsy", 1, 5, 2.5f, 1, false, red, agility + " - 2.5"},
      {"horse", 1, 6, 10, 9, false, red, riding + " - 10"},
      {"food asks for nothing", 1, 7, 10, 0, true, green, ""},
      {"no requirement", 1, 0, 0, 0, true, green, ""},
      {"easy difficulty: no check and no colour", 0, 1, 10, 0, true, none, ""},
  };
  auto& player = *info->player_unit;
  for (const Case& c : cases) {
    info->difficulty = c.difficulty;
    auto& o = *info->objects[1];
    o.type = c.object_type;
    // The requirement is the fourth info entry, whatever the object's type.
    o.info = {0, 0, 0, c.need};
    // All three scores get the same value, so the object's type alone decides which of them is
    // tested.
    SetBase(player, EnumBaseSkill::Strength, c.score);
    SetBase(player, EnumBaseSkill::Agility, c.score);
    Set(player, EnumSkill::Riding, c.score);
    auto r = info->CheckSkillPermission(info->player_unit, 1);
    EXPECT_EQ(r->permission, c.permission) << c.what;
    EXPECT_EQ(r->color, c.color) << c.what;
    EXPECT_EQ(r->text, c.text) << c.what;
    EXPECT_EQ(info->CheckSkillPermissionSimple(info->player_unit, 1), c.permission) << c.what;
  }
  // Object 0 is no item; its record is green.
  info->difficulty = 1;
  EXPECT_TRUE(info->CheckSkillPermissionSimple(info->player_unit, 0));
  auto r = info->CheckSkillPermission(info->player_unit, 0);
  EXPECT_TRUE(r->permission);
  EXPECT_EQ(r->color, green);
  EXPECT_EQ(r->text, "");
  // It is the given unit's score that counts, not the player's.
  SetBase(player, EnumBaseSkill::Strength, 0);
  auto hero = UnitType(4, 1).Clone(true);
  SetBase(*hero, EnumBaseSkill::Strength, 50);
  // Object 1 still needs 10 from the last row. As type 0 it tests Strength, so the hero's 50
  // passes and the player's 0 does not.
  info->objects[1]->type = 0;
  EXPECT_TRUE(info->CheckSkillPermissionSimple(hero, 1));
  EXPECT_FALSE(info->CheckSkillPermissionSimple(info->player_unit, 1));
}

TEST_F(RulesSkillsTest, SpecialityFollowsTheBestSkillAboveFive) {
  SkillInfo(EnumSkill::Engineering).type_man = 3;
  SkillInfo(EnumSkill::Surgery).type_man = 6;
  SkillInfo(EnumSkill::Trading).type_man = 9;
  auto u = UnitType(4, 1).Clone(true);
  ZeroSkills(*u);
  struct Case {
    const char* what;
    int engineering, surgery, trading, other;
    int type;
  };
  // A score must be above 5 to count, and 0 means no speciality. On a tie, Engineering comes
  // before Surgery in the skill order, so 3 wins over 6. Bow has no speciality, so its 40 loses to
  // Engineering's 6.
  const Case cases[] = {
      {"nothing above 5", 5, 5, 5, 0, 0},
      {"the highest", 6, 9, 7, 0, 6},
      {"a tie goes to the lower skill", 9, 9, 7, 0, 3},
      {"skills without a speciality do not count", 6, 0, 0, 40, 3},
  };
  for (const Case& c : cases) {
    Set(*u, EnumSkill::Engineering, c.engineering);
    Set(*u, EnumSkill::Surgery, c.surgery);
    Set(*u, EnumSkill::Trading, c.trading);
    Set(*u, EnumSkill::Bow, c.other);
    EXPECT_EQ(info->GetSkillType(u), c.type) << c.what;
  }
}

TEST_F(RulesSkillsTest, LeadershipPrisonersAndHealth) {
  auto& player = *info->player_unit;
  // The number grows faster than the score: 10 leads 10, but 15 leads 23. Both calls without a
  // unit read the player.
  for (auto [score, soldiers] : {std::pair{10, 10}, std::pair{15, 23}, std::pair{0, 0}, std::pair{1, 1}}) {
    Set(player, EnumSkill::Leadership, score);
    EXPECT_EQ(info->GetLidership(), soldiers) << score;
    EXPECT_EQ(info->GetMaxSolders(), soldiers) << score;
  }
  auto hero = UnitType(4, 1).Clone(true);
  Set(*hero, EnumSkill::Leadership, 15);
  EXPECT_EQ(info->GetMaxSolders(hero), 23);

  info->player_global_unit->unit_count = 25;
  struct Case {
    int discipline, factor, prisoners;
  };
  // The factor fits 10 less a tenth of the discipline, cut down and held within 2 to 10;
  // discipline 15 gives 8. The prisoners are the 25 soldiers divided by it, cut down: 25 / 8 gives
  // 3.
  for (Case c :
       {Case{100, 2, 12}, Case{0, 10, 2}, Case{50, 5, 5}, Case{15, 8, 3}, Case{200, 2, 12}, Case{-20, 10, 2}}) {
    Set(player, EnumSkill::Discipline, c.discipline);
    EXPECT_EQ(info->GetPrisonerFactor(), c.factor) << c.discipline;
    EXPECT_EQ(info->GetPrisonersCount(), c.prisoners) << c.discipline;
  }

  // Health: 10 per point of the Health skill (the fixture's factor).
  Set(*hero, EnumSkill::Health, 7);
  hero->health = 3;
  // Health is set anew from the score, 7 x 10, so the old 3 is lost.
  info->SetHealthUnit(hero);
  EXPECT_EQ(hero->health, 70);
  info->AddScoreHealthUnit(hero, 2);
  EXPECT_EQ(hero->GetSkill(EnumSkill::Health), 9);
  EXPECT_EQ(hero->health, 90);
  // This adds 3 x 10 to the health alone. The skill stays at 9, so the health now lies above the
  // 90 that the score gives.
  info->AddHealthUnit(hero, 3);
  EXPECT_EQ(hero->GetSkill(EnumSkill::Health), 9);
  EXPECT_EQ(hero->health, 120);
  EXPECT_EQ(info->GetSkillFactor(EnumSkill::Health), 10);
}

TEST_F(RulesSkillsTest, GarrisonsHaveFixedHealers) {
  auto town = std::make_shared<ClassGlobalMapUnit>();
  town->type = static_cast<int>(EnumGlobalUnitType::TownCastle);
  // The 7, like the hero's speciality below, is a marker: a garrison gets its two fixed healing
  // values, and nothing else is worked out or cleared.
  town->engineering = 7;
  auto hero = Stack(4, 1);
  hero->skill_type = 3;
  town->unit = {hero};
  info->SetSquadSkills(town);
  EXPECT_EQ(town->surgery, 50);
  EXPECT_EQ(town->bandaging, 50);
  EXPECT_EQ(town->engineering, 7);
  EXPECT_EQ(hero->skill_type, 3);
}

TEST_F(RulesSkillsTest, AnArmyWithoutCharactersHasNoSquadSkills) {
  auto army = std::make_shared<ClassGlobalMapUnit>();
  // Old values that must be reset; without heroes an army must not keep what earlier ones lent it.
  // The soldiers' speciality is cleared as well.
  army->surgery = army->trading = army->surgeon = 9;
  auto soldiers = Stack(1, 1, 20);
  soldiers->skill_type = 4;
  army->unit = {soldiers, Stack(1, 2, 5)};
  SkillInfo(EnumSkill::Engineering).type_man = 3;
  info->SetSquadSkills(army);
  EXPECT_EQ(army->surgery, 0);
  EXPECT_EQ(army->trading, 0);
  EXPECT_EQ(army->surgeon, 0);
  EXPECT_EQ(soldiers->skill_type, 0);
  auto r = info->SetSquadSkill(army, EnumSkill::Engineering);
  EXPECT_FALSE(r->has);
  EXPECT_EQ(r->skill, 0);
}

TEST_F(RulesSkillsTest, TheBestHeroLendsItsSkillAndTakesItsSpeciality) {
  // Army: soldiers, the player (entry 1), a hired hero three strong (entry 2).
  auto& player = UnitType(0, 0);
  // References to the shared records, not copies: the stacks below name these types, so scores set
  // later still reach the army.
  auto& hero = UnitType(4, 1);
  ZeroSkills(player);
  ZeroSkills(hero);
  ZeroSkills(UnitType(1, 1));
  Set(UnitType(1, 1), EnumSkill::Engineering, 90);  // soldiers never lead
  auto army = std::make_shared<ClassGlobalMapUnit>();
  // The order matters, since the holder of a skill is stored as its entry number in this list.
  army->unit = {Stack(1, 1, 30), Stack(0, 0), Stack(4, 1, 3)};

  info->skill_info->skill_man_type.clear();
  // Entry 3 names skill 12, entry 4 skill 13 and so on. This way back from speciality to skill
  // lets a hero's present speciality be compared with a new one.
  for (int s : {0, 0, 0, 12, 13, 14, 15, 17}) {  // speciality -> its skill
    auto m = std::make_shared<ClassSkillManType>();
    m->skill = s;
    info->skill_info->skill_man_type.push_back(m);
  }
  SkillInfo(EnumSkill::Engineering).type_man = 3;
  SkillInfo(EnumSkill::Tactics).type_man = 4;
  // The second skill helps to choose the holder: the player's 10 in tactics with 20 in scouting
  // beats the hero's 25.
  SkillInfo(EnumSkill::Tactics).second_skill = static_cast<int>(EnumSkill::Scouting);
  SkillInfo(EnumSkill::Scouting).type_man = 5;
  SkillInfo(EnumSkill::Surgery).type_man = 6;
  SkillInfo(EnumSkill::Veterinary).type_man = 7;
  SkillInfo(EnumSkill::Trading).type = 3;  // adds up over the heroes

  Set(player, EnumSkill::Engineering, 20);
  Set(hero, EnumSkill::Engineering, 30);  // hero: engineer
  Set(player, EnumSkill::Tactics, 10);
  Set(player, EnumSkill::Scouting, 20);  // with scouting the player is the better tactician
  Set(hero, EnumSkill::Tactics, 25);     // player: tactician, then scout (20 > its tactics 10)
  Set(player, EnumSkill::Surgery, 15);
  Set(hero, EnumSkill::Surgery, 40);      // hero: medic, 40 beats its engineering 30
  Set(player, EnumSkill::Veterinary, 5);  // a tie: the first hero holds it
  Set(hero, EnumSkill::Veterinary, 5);    // but 5 does not beat its scouting 20
  Set(player, EnumSkill::Bandaging, 3);
  Set(player, EnumSkill::Trading, 4);
  Set(hero, EnumSkill::Trading, 6);
  hero.skills->skill.resize(25);  // authored before the last skills existed: they count 0

  info->SetSquadSkills(army);
  EXPECT_EQ(army->engineering, 30);
  EXPECT_EQ(army->enginer, 2);
  EXPECT_EQ(army->tactics, 10);  // the holder's own score, without the second skill
  EXPECT_EQ(army->tactic, 1);
  EXPECT_EQ(army->scouting, 20);
  EXPECT_EQ(army->scout, 1);
  EXPECT_EQ(army->surgery, 40);
  EXPECT_EQ(army->surgeon, 2);
  EXPECT_EQ(army->veterinary, 5);
  EXPECT_EQ(army->veterinar, 1);
  EXPECT_EQ(army->bandaging, 3);
  // Trading is summed over the heroes, 4 + 6, and the hired hero's count of three does not
  // multiply its 6.
  EXPECT_EQ(army->trading, 10);  // each hero once, whatever its count
  // A summed skill has no single holder. The 0 left here is not a reference to entry 0, which is
  // the soldiers.
  EXPECT_EQ(army->trader, 0);
  EXPECT_EQ(army->booting, 0);
  EXPECT_EQ(army->unit[0]->skill_type, 0);
  // The player becomes tactician with 10, then scout with 20. Holding the veterinary skill with 5
  // does not change that.
  EXPECT_EQ(army->unit[1]->skill_type, 5);
  EXPECT_EQ(army->unit[2]->skill_type, 6);

  // Asking for one skill returns the same sum, and has tells whether the army has the skill at
  // all.
  auto r = info->SetSquadSkill(army, EnumSkill::Trading);
  EXPECT_TRUE(r->has);
  EXPECT_EQ(r->skill, 10);
  EXPECT_EQ(r->unit, 0);
}

}  // namespace
