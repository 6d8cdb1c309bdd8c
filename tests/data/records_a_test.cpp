// Records of units, armies, clans, the campaign world, items, trade and dialogues: their
// defaults, enumeration numbers, small operations and content files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "data/records/dialogue.h"
#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "engine/core/fields.h"

namespace BANNERET_UNIT {

// Reads record fields from text the way content files do, naming the place of an error.
class TextContext : public eng::LoadContext {
 public:
  // No scene stands behind the text, so a lookup by id or by template finds nothing.
  eng::Object* FindById(const std::string&) const override { return nullptr; }
  eng::Object* FindTemplate(const std::string&) const override { return nullptr; }
  // Joins the inherited path into one place name. A part that begins with '[' is a list position
  // and is attached without a dot, so the parts armor, [1], value, [1] give "armor[1].value[1]: "
  // before the message. The damaged content test looks for this very form.
  std::string Describe(const std::string& message) const override {
    std::string where;
    for (const auto& part : path) {
      if (!where.empty() && part[0] != '[') where += '.';
      where += part;
    }
    // An error at the top of the record has an empty path and gives the bare message, with no
    // leading colon.
    return (where.empty() ? "" : where + ": ") + message;
  }
};

// A macro of the ASSERT kind can't be used in a function that returns a value, so a file that
// can't be opened is only reported by name here, and the empty text then goes on to the parser.
eng::Json ReadDataFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(BANNERET_TEST_DATA) / "records" / name);
  EXPECT_TRUE(in) << name;
  std::stringstream s;
  s << in.rdbuf();
  return eng::Json::parse(s.str());
}

// T is deduced from the argument, so callers write Dump(record) and get the JSON of the static
// type they hold.
template <class T>
eng::Json Dump(const T& record) {
  return eng::FieldTraits<T>::Dump(record);
}

// Content errors aren't caught here: the exception thrown by the field reader passes through to
// the caller, which the damaged content test relies on.
template <class T>
std::shared_ptr<T> Read(const eng::Json& j) {
  // The record starts with its construction values, and reading writes over them. That is why a
  // field left out of the JSON can later be checked for its default.
  auto r = std::make_shared<T>();
  TextContext ctx;
  eng::FieldTraits<T>::Read(*r, j, ctx);
  return r;
}

// Every value the file gives is in the dump; fields the file leaves out keep their defaults.
void ExpectCovers(const eng::Json& dump, const eng::Json& file, const std::string& where) {
  // Only the file's keys are walked, so the dump may hold more. A file with {"count": 3} is
  // covered by a dump with count 3 and count_alive 0, but not by one that lacks count.
  if (file.is_object()) {
    // A failed ASSERT returns from this call alone. The callers further up the recursion go on
    // with the remaining keys and elements, so one bad branch doesn't hide the others.
    ASSERT_TRUE(dump.is_object()) << where;
    for (auto it = file.begin(); it != file.end(); ++it) {
      ASSERT_TRUE(dump.contains(it.key())) << where << "." << it.key();
      ExpectCovers(dump[it.key()], *it, where + "." + it.key());
    }
  } else if (file.is_array()) {
    ASSERT_TRUE(dump.is_array()) << where;
    // Lists must match in length, unlike objects, where extra keys are allowed. The check also
    // keeps the index below within the dump's list.
    ASSERT_EQ(dump.size(), file.size()) << where;
    for (size_t i = 0; i < file.size(); ++i) ExpectCovers(dump[i], file[i], where + "[" + std::to_string(i) + "]");
  } else if (file.is_number() && dump.is_number()) {
    // A text value such as 0.1 is parsed in double precision, while a float field writes back the
    // nearest single precision value. Taking both sides as float makes the two equal.
    EXPECT_EQ(dump.get<float>(), file.get<float>()) << where;  // fields hold single precision
  } else {
    // Strings, booleans and null end here. So does a number set against something that isn't a
    // number, which then fails as it should.
    EXPECT_EQ(dump, file) << where;
  }
}

// Load, write, load: the second load writes the same text as the first.
template <class T>
std::shared_ptr<T> ExpectRoundTrip(const std::string& file_name) {
  // The file is kept as parsed, since it is needed twice: to fill the record and as the measure of
  // what the first dump must cover.
  eng::Json file = ReadDataFile(file_name);
  auto first = Read<T>(file);
  eng::Json written = Dump(*first);
  // This check is needed beside the next one. A field lost in the first read would be missing from
  // both dumps, and they would still be equal to each other.
  ExpectCovers(written, file, file_name);
  EXPECT_EQ(Dump(*Read<T>(written)), written) << file_name;
  // The first record is handed back so that a test can look at single fields after the general
  // checks.
  return first;
}

// Plain function pointers hide the record's type, so rows for unrelated records fit into one list.
// Nothing is built until ExpectDefaults calls dump_new.
struct RecordRow {
  const eng::TypeInfo& (*info)();
  eng::Json (*dump_new)();
};

template <class T>
RecordRow Row() {
  // The lambda captures nothing, which lets it convert to the function pointer in RecordRow. It
  // makes a new T at each call, so no row sees values changed elsewhere.
  return {&T::StaticInfo, [] { return Dump(T{}); }};
}

// Each record, new, has exactly the declared fields of the expected table, in order, with
// their construction values; the table lists every record of the group.
void ExpectDefaults(const char* group, std::initializer_list<RecordRow> rows) {
  // The group is the first level of the table and the record name the second. Under each name
  // stands a list of pairs, the field's name at [0] and its value at [1].
  eng::Json expected = ReadDataFile("a_defaults.json").at(group);
  // Collects the names that had a row. A row without a table entry fails inside the loop, and a
  // table entry without a row fails in the sweep at the end, so a new record needs both.
  std::set<std::string> seen;
  for (const RecordRow& row : rows) {
    const std::string name = row.info().name;
    seen.insert(name);
    // This stops the whole function, not just the row: the rows after it and the final sweep
    // aren't reached until the table has the name.
    ASSERT_TRUE(expected.contains(name)) << name;
    // The names are compared as ordered lists, so a field that is moved, added or renamed fails
    // even when the values still agree.
    std::vector<std::string> want_names, have_names;
    for (const auto& f : expected[name]) want_names.push_back(f[0]);
    for (const auto* f : row.info().AllFields()) have_names.push_back(f->name);
    EXPECT_EQ(have_names, want_names) << name;
    eng::Json dump = row.dump_new();
    for (const auto& f : expected[name]) {
      const std::string field = f[0];
      // The stand-by text "missing" turns an absent field into an ordinary mismatch with its name
      // in the message. Values are compared as JSON without the rounding to float that
      // ExpectCovers does, so the table has to hold a number as the dump writes it.
      EXPECT_EQ(dump.value(field, eng::Json("missing")), f[1]) << name << "." << field;
    }
  }
  // Reports each table record that no row asked for, which keeps a record from dropping out of the
  // test unnoticed.
  for (auto it = expected.begin(); it != expected.end(); ++it) EXPECT_TRUE(seen.count(it.key())) << it.key();
}

// Both numbers are held as long long, so enumerations with different underlying types share one
// list.
struct EnumCase {
  const char* what;
  long long value;
  long long expected;
};
// The enumerator's own source text becomes the label, so a failure names the enumerator and not
// just two numbers.
#define ENUM_CASE(e, n) \
  EnumCase { #e, static_cast < long long>(e), n }

// Goes on after a mismatch. When an enumerator is inserted, the failures together show from which
// point on the numbers have moved.
void ExpectEnums(std::initializer_list<EnumCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

// ---- units and armies ----

TEST(RecordsUnits, NewRecordsHaveTheirConstructionValues) {
  // A record added to this group needs a row here and an entry under "units" in the defaults
  // table; ExpectDefaults fails if either is left out.
  ExpectDefaults("units", {Row<ClassGlobalUnit>(),
                           Row<ClassGlobalTypeUnit>(),
                           Row<ClassGlobalTypeUnitSimple>(),
                           Row<ClassGlobalTypeUnitSimpleArray>(),
                           Row<ClassGlobalMapUnit>(),
                           Row<ClassGlobalUnitList>(),
                           Row<ClassGlobalUnitInfo>(),
                           Row<ClassSkills>(),
                           Row<ClassSkill>(),
                           Row<ClassBaseSkill>(),
                           Row<ClassBaseSkillInfo>(),
                           Row<ClassSkillInfo>(),
                           Row<ClassAllSkillInfo>(),
                           Row<ClassSkillManType>(),
                           Row<ClassReturnSkillPermission>(),
                           Row<ClassReturnSquadSkill>(),
                           Row<ClassUnit>(),
                           Row<ClassUnitInfo>(),
                           Row<ClassUnitIndex>(),
                           Row<ClassHeroInfo>(),
                           Row<ClassClanSquadType>(),
                           Row<ClassSquadType>(),
                           Row<ClassSquadTypeUnit>(),
                           Row<ClassBodyType>(),
                           Row<ClassInt>(),
                           Row<ClassInt3>(),
                           Row<ClassListInt>(),
                           Row<ClassIntAndCount>(),
                           Row<ClassProcent>(),
                           Row<ClassIntProcent>()});
}

// An enumerator without a value of its own takes the previous one plus one. Checking a few
// positions along each enumeration is therefore enough to notice an insertion or removal before
// them: one new type ahead of fencer would make it 43 instead of 42.
TEST(RecordsUnits, EnumerationNumbers) {
  ExpectEnums({
      ENUM_CASE(EnumBaseSkill::None, -1),
      ENUM_CASE(EnumBaseSkill::Diligence, 4),
      ENUM_CASE(EnumSkill::None, -1),
      ENUM_CASE(EnumSkill::Health, 0),
      ENUM_CASE(EnumSkill::Leadership, 18),
      ENUM_CASE(EnumSkill::Booting, 29),
      ENUM_CASE(EnumObjectType::None, -1),
      ENUM_CASE(EnumObjectType::Horses, 6),
      ENUM_CASE(EnumObjectType::Books, 19),
      ENUM_CASE(EnumSoldierTypes::none, -1),
      ENUM_CASE(EnumSoldierTypes::crossbowman_elite, 20),
      ENUM_CASE(EnumSoldierTypes::mounted_recruit, 21),
      ENUM_CASE(EnumSoldierTypes::fencer, 42),
      ENUM_CASE(EnumSoldierTypes::mounted_shooter_elite, 57),
      ENUM_CASE(EnumSoldierTypes::thrower_elite, 61),
      ENUM_CASE(EnumSquadTypes::Fencer, 3),
      ENUM_CASE(EnumSquadTypes::MountedEliteShooter_2, 53),
      ENUM_CASE(EnumSquadTypes::robber_0, 54),
      ENUM_CASE(EnumSquadTypes::mountain_bandit_4, 64),
      ENUM_CASE(EnumSquadTypes::european_bandit_8, 89),
      ENUM_CASE(EnumSquadTypes::desert_bandit_6, 96),
      ENUM_CASE(EnumSkillManType::Squire, 11),
      ENUM_CASE(EnumUnitNation::desert_bandit, 7),
      ENUM_CASE(EnumDialog::Worker, 9),
  });
}

// A soldier type as content gives it: skills, two appearance parts, eight armour slots (with
// the lance) and seven equipped items.
std::shared_ptr<ClassGlobalUnit> MakeUnitType() {
  // The values are chosen so that a slot can be told from its number: item i has index 100 + i,
  // and armour slot i holds 100 + i and 200 + i. The first armour value thus starts equal to the
  // item's index, as SetItem and SetItemIndex leave it.
  auto u = std::make_shared<ClassGlobalUnit>();
  u->skills = std::make_shared<ClassSkills>();
  // The loops go by reference, so each assignment fills the slot of the list itself. The number of
  // slots comes from the ClassSkills constructor.
  for (auto& s : u->skills->skill) s = std::make_shared<ClassSkill>();
  for (auto& s : u->skills->base_skill) s = std::make_shared<ClassBaseSkill>();
  // Slot 0 is EnumSkill::Health. The score of 10 is the factor behind the health results below,
  // for example 3 * 10 = 30.
  u->skills->skill[0]->score = 10;
  u->skills->base_skill[1]->score = 7;
  for (int i = 0; i < 2; ++i) {
    u->body.push_back(std::make_shared<ClassInt>());
    u->body.back()->value = {i, i + 10};
  }
  // There is one armour slot more than there are items. The eighth is the lance, so a copy that
  // sized armour by the items would lose it.
  u->armor.resize(8);
  for (int i = 0; i < 8; ++i) {
    u->armor[i] = std::make_shared<ClassInt>();
    u->armor[i]->value = {100 + i, 200 + i};
  }
  for (int i = 0; i < 7; ++i) {
    // The seven item slots already exist in a new unit, so they are assigned without a resize,
    // unlike the armour above.
    u->item[i] = std::make_shared<ClassInventoryItem>();
    u->item[i]->index = 100 + i;
    u->item[i]->condition = 50;
  }
  *u->next_solder = {3, 4};
  *u->booty = {101};
  // A new unit is built at each call, so tests may change theirs freely.
  return u;
}

// Clone divides the record in two: skills, body, armour and items become new objects, while
// next_solder and booty stay shared with the source. A change to the shared lists through a copy
// therefore shows in the source as well.
TEST(RecordsUnits, CloneGivesTheCopyItsOwnSkillsBodyArmourAndItems) {
  auto u = MakeUnitType();
  // Both rounds copy the same source, so the second also depends on the first having left it
  // unchanged.
  for (bool with_armor : {true, false}) {
    SCOPED_TRACE(with_armor);
    auto c = u->Clone(with_armor);
    // The skills must be another object before the writes below can prove anything about
    // independence.
    ASSERT_NE(c->skills, u->skills);
    EXPECT_EQ(c->skills->skill.size(), 25u);
    EXPECT_EQ(c->GetSkill(EnumSkill::Health), 10);
    ASSERT_EQ(c->body.size(), 2u);
    // Different pointers with equal contents: the list's elements are copied, not just the list of
    // pointers.
    EXPECT_NE(c->body[1], u->body[1]);
    EXPECT_EQ(c->body[1]->value, u->body[1]->value);
    ASSERT_EQ(c->item.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      EXPECT_NE(c->item[i], u->item[i]);
      EXPECT_EQ(c->item[i]->index, 100 + i);
    }
    ASSERT_EQ(c->armor.size(), 8u);  // the same length as the source, lance slot included
    for (int i = 0; i < 8; ++i) {
      EXPECT_NE(c->armor[i], u->armor[i]);
      // Without armour a slot isn't left empty. It holds a new ClassInt with the single value 0,
      // so code that reads value[0] still finds one.
      EXPECT_EQ(c->armor[i]->value, with_armor ? u->armor[i]->value : std::vector<int>{0});
    }
    // The upgrade targets and booty are the source's very lists.
    EXPECT_EQ(c->next_solder, u->next_solder);
    EXPECT_EQ(c->booty, u->booty);
    // Writes go to the copy and the reads after them to the source. The armour write is valid in
    // both rounds, since a bare slot still has an element 0.
    c->skills->skill[0]->score = 1;
    c->item[0]->condition = 1;
    c->armor[0]->value[0] = 1;
    EXPECT_EQ(u->GetSkill(EnumSkill::Health), 10);
    EXPECT_EQ(u->item[0]->condition, 50);
    EXPECT_EQ(u->armor[0]->value[0], 100);
  }
  // A copy made through the declared fields (instancing, eng::Clone) has lists of its own.
  auto plain = eng::Clone(*u);
  // The field by field copy differs from ClassGlobalUnit::Clone here: its booty and next_solder
  // are new lists with the same numbers. Which of the two copies is used decides whether a later
  // change reaches the source.
  ASSERT_NE(plain->booty, u->booty);
  EXPECT_EQ(*plain->booty, *u->booty);
  EXPECT_NE(plain->next_solder, u->next_solder);
  EXPECT_EQ(*plain->next_solder, (std::vector<int>{3, 4}));
  // A new unit type's empty slots stay empty in the copy, but a copy without armour is bare.
  ClassGlobalUnit fresh;
  // The source has no skills and empty slots, so Clone has to get past null pointers. Armour is
  // the exception to keeping them: with false, even an empty slot becomes a zero slot.
  auto bare = fresh.Clone(false);
  EXPECT_EQ(bare->skills, nullptr);
  for (auto& a : bare->armor) EXPECT_EQ(a->value, std::vector<int>{0});
  for (auto& it : bare->item) EXPECT_EQ(it, nullptr);
  auto same = fresh.Clone(true);
  // With armour asked for, an empty slot is copied as empty and isn't replaced by a zero.
  for (auto& a : same->armor) EXPECT_EQ(a, nullptr);
}

TEST(RecordsUnits, HealthAndSkillQueries) {
  auto u = MakeUnitType();
  // The argument multiplies the Health score of 10: 3 * 10 = 30.
  EXPECT_EQ(u->GetMaxHealth(3), 30);
  EXPECT_EQ(u->GetMaxHealthPercent(50, 3), 0);  // 50 * (30 / 100): the division first
  // 40 * 10 = 400, then 400 / 100 = 4 in whole numbers, then 50 * 4 = 200. A maximum below 100
  // gives 0 by the same order, as in the line before.
  EXPECT_EQ(u->GetMaxHealthPercent(50, 40), 200);
  u->RestoreHealth(4);
  // Restoring sets the current health to the maximum for the same argument, 4 * 10 = 40.
  EXPECT_EQ(u->health, 40);
  EXPECT_EQ(u->GetBaseSkill(EnumBaseSkill::Agility), 7);
  // Horses has the number 6, the last of the seven slots, and the lookup by type and the one by
  // number reach the same item.
  EXPECT_EQ(u->GetItem(EnumObjectType::Horses), u->item[6]);
  EXPECT_EQ(u->GetItem(6), u->item[6]);
  // None is -1, and the lookup refuses it instead of indexing before the list. The item lookup
  // likewise refuses 7, the first number past its slots.
  EXPECT_THROW(u->GetSkill(EnumSkill::None), std::out_of_range);
  EXPECT_THROW(u->GetItem(7), std::out_of_range);
  ClassGlobalUnit fresh;  // no skills and empty slots: errors, not crashes
  EXPECT_THROW(fresh.GetSkill(EnumSkill::Health), std::out_of_range);
  EXPECT_THROW(fresh.RestoreHealth(3), std::out_of_range);
  // The skills object now exists, but its slots still hold nothing. This is the second level at
  // which a lookup can meet a null pointer.
  fresh.skills = std::make_shared<ClassSkills>();
  EXPECT_THROW(fresh.GetBaseSkill(EnumBaseSkill::Strength), std::out_of_range);
  EXPECT_EQ(ClassAllSkillInfo().GetSkillExpMax(0), 100);
  // The two results fit a start of 100 with ten more per level: 100 + 7 * 10 = 170.
  EXPECT_EQ(ClassAllSkillInfo().GetSkillExpMax(7), 170);
}

TEST(RecordsUnits, SettingAnItemWritesTheSlotAndItsFirstArmourValue) {
  auto u = MakeUnitType();
  auto sword = std::make_shared<ClassInventoryItem>();
  sword->index = 55;
  u->SetItem(sword, 4);
  // The slot holds the very object that was passed in, so a later change to that item is seen
  // through the unit.
  EXPECT_EQ(u->item[4], sword);
  // Only the first armour value follows the item, going from 104 to 55. The second, 204, stays as
  // it was.
  EXPECT_EQ(u->armor[4]->value, (std::vector<int>{55, 204}));
  // Changes the index of the item already in the slot and the matching armour value together, so
  // the two don't drift apart.
  u->SetItemIndex(2, 77);
  EXPECT_EQ(u->item[2]->index, 77);
  EXPECT_EQ(u->armor[2]->value[0], 77);

  // Bad slots are refused and leave the unit as it was.
  ClassGlobalUnit fresh;
  EXPECT_THROW(fresh.SetItem(sword, 4), std::out_of_range);  // armour slot holds nothing
  // The armour slot has to be checked before the item is written. In the other order the call
  // would throw with the sword already in place.
  EXPECT_EQ(fresh.item[4], nullptr);
  EXPECT_THROW(u->SetItem(sword, 9), std::out_of_range);
  // A null item is refused too, so SetItem can't be used to clear a slot.
  EXPECT_THROW(u->SetItem(nullptr, 1), std::out_of_range);
  EXPECT_EQ(u->item[1]->index, 101);
  // Here the item is present and only its armour slot is empty. The index has to stay 103, which
  // shows that the refusal comes before the first write.
  u->armor[3] = nullptr;
  EXPECT_THROW(u->SetItemIndex(3, 9), std::out_of_range);
  EXPECT_EQ(u->item[3]->index, 103);
}

TEST(RecordsUnits, StackCountsStopAtZero) {
  struct Case {
    int count, alive, add, want_count, want_alive;
  };
  // Each count stops at zero on its own. Adding -5 to 3 and 2 gives 0 and 0, while adding -2 gives
  // 1 and 0: a stack may have members left and none alive.
  const Case cases[] = {{3, 2, -5, 0, 0}, {3, 2, -2, 1, 0}, {3, 2, 4, 7, 6}, {0, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    ClassGlobalTypeUnit s;
    s.count = c.count;
    s.count_alive = c.alive;
    s.AddCount(c.add);
    EXPECT_EQ(s.count, c.want_count) << c.count << " " << c.alive << " " << c.add;
    EXPECT_EQ(s.count_alive, c.want_alive) << c.count << " " << c.alive << " " << c.add;
  }
  ClassGlobalTypeUnit s;
  // Setting a count, unlike adding, makes the whole stack alive whatever was there before.
  s.SetCount(12);
  EXPECT_EQ(s.count, 12);
  EXPECT_EQ(s.count_alive, 12);
}

// An entry is found by clan and type together, the first and second arguments of Add. A match
// raises its count by one, and any other pair is appended with a count of 1.
TEST(RecordsUnits, TallyAddsToTheFirstMatchingEntry) {
  ClassGlobalTypeUnitSimpleArray a;
  a.Add(2, 5);
  a.Add(2, 5);
  ASSERT_EQ(a.units.size(), 1u);
  EXPECT_EQ(a.units[0]->count, 2);
  a.Add(2, 6);  // another type
  a.Add(3, 5);  // another clan
  ASSERT_EQ(a.units.size(), 3u);
  EXPECT_EQ(a.units[1]->type, 6);
  EXPECT_EQ(a.units[2]->clan, 3);
  EXPECT_EQ(a.units[2]->count, 1);
  // The sum of the counts, 2 + 1 + 1 = 4, and not the number of entries, which is 3.
  EXPECT_EQ(a.GetCount(), 4);
  EXPECT_EQ(ClassGlobalTypeUnitSimpleArray().GetCount(), 0);
}

TEST(RecordsUnits, ArmyCountsAndDeadStacks) {
  struct Case {
    std::vector<std::pair<int, int>> stacks;  // count, alive
    int want_count, want_alive;
    std::vector<int> kept;  // positions of the stacks left, in order
  };
  // In the first case the totals are 5 + 0 + 2 - 1 + 1 = 7 and 3 + 0 + 2 + 0 + 0 = 5. Stacks with
  // a count of 0 or -1 are dropped, while the last one stays with a count of 1 though none of it
  // is alive: removal goes by count.
  const Case cases[] = {
      {{{5, 3}, {0, 0}, {2, 2}, {-1, 0}, {1, 0}}, 7, 5, {0, 2, 4}},
      {{{0, 0}, {0, 0}}, 0, 0, {}},
      {{}, 0, 0, {}},
  };
  for (const auto& c : cases) {
    ClassGlobalMapUnit army;
    for (auto [count, alive] : c.stacks) {
      army.unit.push_back(std::make_shared<ClassGlobalTypeUnit>());
      army.unit.back()->count = count;
      army.unit.back()->count_alive = alive;
    }
    // Copies the pointers before the removal, so the stacks left can be checked for identity and
    // order, not only for equal numbers.
    auto before = army.unit;
    // The totals are taken while the dead stacks are still there. After the removal the same
    // stacks would sum to 5 + 2 + 1 = 8, since the -1 would be gone.
    army.ColculateSolders();
    EXPECT_EQ(army.unit_count, c.want_count);
    EXPECT_EQ(army.unit_alive_count, c.want_alive);
    army.RomoveDeadUnits();
    // The sizes must agree before the loop below may index the army by the expected positions.
    ASSERT_EQ(army.unit.size(), c.kept.size());
    for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(army.unit[i], before[c.kept[i]]);
  }
}

TEST(RecordsUnits, UnitTypeContentFileRoundTrips) {
  auto u = ExpectRoundTrip<ClassGlobalUnit>("a_unit.json");
  EXPECT_EQ(u->soldier_type, EnumSoldierTypes::mounted_archer_expert);
  EXPECT_EQ(u->armor.size(), 8u);
  // An empty slot survives reading as a null pointer and keeps its place, so the items after it
  // keep their numbers.
  EXPECT_EQ(u->item[1], nullptr);
  EXPECT_FLOAT_EQ(u->item[0]->condition, 87.5f);
  EXPECT_EQ(u->GetSkill(EnumSkill::Bow), 40);
}

TEST(RecordsUnits, DamagedContentIsRefusedWithItsPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each text is well-formed JSON with the wrong content, so the parser accepts it and the error
  // has to come from reading the fields: a wrong value type, an unknown name and a list in place
  // of a record.
  const Case cases[] = {
      {R"({"count": "many"})", "count: expected a whole number"},
      {R"({"cout": 3})", "unknown field \"cout\" of ClassGlobalTypeUnit"},
      {R"([1, 2])", "expected the fields of ClassGlobalTypeUnit"},
  };
  for (const auto& c : cases) {
    try {
      Read<ClassGlobalTypeUnit>(eng::Json::parse(c.text));
      // Reached only when the damaged text was accepted. An exception of any other type isn't
      // caught here and fails the test as well.
      ADD_FAILURE() << c.text;
    } catch (const eng::SceneFileError& e) {
      // Searches for a fragment, so the reader may put more words around it without breaking the
      // test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  try {
    // The first armour entry is valid and the second goes wrong at its second value, because a
    // boolean isn't taken for a whole number. The place must therefore carry both positions.
    Read<ClassGlobalUnit>(eng::Json::parse(R"({"armor": [{"value": [1]}, {"value": [2, true]}]})"));
    ADD_FAILURE();
  } catch (const eng::SceneFileError& e) {
    EXPECT_NE(std::string(e.what()).find("armor[1].value[1]:"), std::string::npos) << e.what();
  }
}

// ---- clans and the campaign world ----

TEST(RecordsWorld, NewRecordsHaveTheirConstructionValues) {
  ExpectDefaults("world", {Row<ClassClan>(),         Row<ClassClanPlayerHistory>(),
                           Row<ClassClanRespect>(),  Row<ClassClanShopType>(),
                           Row<ClassClanShopObj>(),  Row<ClassClanSimple>(),
                           Row<ClassClanSquad>(),    Row<ClassClanType>(),
                           Row<ClassClanGameMods>(), Row<ClassClanGameMod>(),
                           Row<ClassCGMMans>(),      Row<ClassCGMMan>(),
                           Row<ClassMod>(),          Row<ClassMenuMod>(),
                           Row<ClassDifficulty>(),   Row<ClassStartHistory>(),
                           Row<ClassMap>(),          Row<ClassGameInfo>(),
                           Row<ClassInfo>(),         Row<ClassSaveInfo>(),
                           Row<ClassPrifileInfo>(),  Row<ClassAvatar>(),
                           Row<ClassGlobalSector>(), Row<ClassGlobalBuild>(),
                           Row<ClassBuildSiege>(),   Row<ClassCastleType>(),
                           Row<ClassPathPoint>(),    Row<ClassTarget>(),
                           Row<ClassTime>(),         Row<ClassWar>(),
                           Row<ClassRespect>(),      Row<ClassMail>(),
                           Row<ClassLog>(),          Row<ClassFlag>()});
}

TEST(RecordsWorld, EnumerationNumbers) {
  ExpectEnums({
      ENUM_CASE(EnumClanRespectType::War, -1),
      ENUM_CASE(EnumClanRespectType::Union, 1),
      ENUM_CASE(EnumClanName::Town, 4),
      ENUM_CASE(EnumClanName::JinEmpire, 22),
      ENUM_CASE(EnumCultureProduct::Scandinavian, 7),
      ENUM_CASE(EnumStartHistory::Pauper, 8),
      ENUM_CASE(EnumGlobalUnitType::Port, 3),
      ENUM_CASE(EnumProfitType::Port, 3),
      ENUM_CASE(EnumMod::World_13th, 1),
      ENUM_CASE(EnumAvatar::pack_monsters, 3),
  });
}

TEST(RecordsWorld, ClanContentFileRoundTrips) {
  auto clan = ExpectRoundTrip<ClassClan>("a_clan.json");
  // Empty places count towards the length: four entries are expected although the first is null.
  ASSERT_EQ(clan->native_unit.size(), 4u);
  EXPECT_EQ(clan->native_unit[0], nullptr);
  ASSERT_EQ(clan->global_unit.size(), 2u);
  // The reference points into the clan's own list and is valid while clan lives. Here at() turns
  // an empty list into an exception instead of an invalid access.
  const auto& town = clan->global_unit[1]->global_unit.at(0);
  EXPECT_EQ(town->friend_, 2);  // kept under "friend" in files
  EXPECT_EQ(town->squad, -1);   // not in the file: the construction value
  EXPECT_EQ(clan->game_mods->mod.at(0)->mod, EnumGameMod::CaptureFlag);
  EXPECT_EQ(clan->draw_name, false);
  EXPECT_FLOAT_EQ(clan->color.g, 0.25f);
}

// ---- items, trade and businesses ----

TEST(RecordsItems, NewRecordsHaveTheirConstructionValues) {
  ExpectDefaults("items",
                 {Row<ClassObject>(), Row<ClassInventoryItem>(), Row<ClassInventory>(), Row<ClassInventoryItemList>(),
                  Row<ClassItemInventoryType>(), Row<ClassInventorySlot>(), Row<ClassInventorySlotSimple>(),
                  Row<ClassObjectCondition>(), Row<ClassObjectRes>(), Row<ClassBook>(), Row<ClassProduct>(),
                  Row<ClassProductPrice>(), Row<ClassCultureProduct>(), Row<ClassProfit>(), Row<ClassBisnes>(),
                  Row<ClassBuisneseCreate>(), Row<ClassBuildBuisnes>(), Row<ClassBooty>()});
}

TEST(RecordsItems, EnumerationNumbers) {
  ExpectEnums({
      ENUM_CASE(EnumInventoryType::Equipment, -1),
      ENUM_CASE(EnumInventoryType::PackAnimals, 5),
      ENUM_CASE(EnumProduct::None, -1),
      ENUM_CASE(EnumProduct::RangedWeapons, 21),
      ENUM_CASE(EnumProductType::None, -1),
      ENUM_CASE(EnumProductType::RangedWeapons, 5),
      ENUM_CASE(EnumProductPriceType::RangedWeapons, 21),
      ENUM_CASE(EnumObjectConditionType::ClubPlural, 41),
      ENUM_CASE(EnumObjectCondition::Musty, 31),
      ENUM_CASE(EnumObjectHealthType::Count, 2),
      ENUM_CASE(EnumWeaponMaterialType::Arrow, 5),
      ENUM_CASE(EnumWeaponMaterial::Hand, 3),
  });
}

TEST(RecordsItems, ItemCloneIsIndependent) {
  ClassInventoryItem item;
  item.index = 12;
  // 40.5 has an exact single precision form, so the copy can be compared for plain equality.
  item.condition = 40.5f;
  auto copy = item.Clone();
  copy->health = 3;
  EXPECT_EQ(copy->index, 12);
  EXPECT_EQ(copy->condition, 40.5f);
  // Only the copy's health was changed, and the source still has the 100 it was constructed with.
  EXPECT_EQ(item.health, 100);
}

TEST(RecordsItems, ObjectContentFileRoundTrips) {
  auto o = ExpectRoundTrip<ClassObject>("a_object.json");
  EXPECT_EQ(o->price_type, EnumProductPriceType::BladedWeapons);
  EXPECT_EQ(o->value, (std::vector<std::uint8_t>{1, 0}));
  // The file's 0.1 has no exact binary form, so the comparison allows for float rounding.
  EXPECT_FLOAT_EQ(o->info.at(1), 0.1f);
  EXPECT_EQ(o->res_objects->path.at(1), "objects/sword_12_sheath");
  // Needs no look at single fields, so the returned record is dropped; the checks inside the round
  // trip are the whole test.
  ExpectRoundTrip<ClassBooty>("a_booty.json");
}

// ---- dialogues ----

TEST(RecordsDialogue, NewRecordsHaveTheirConstructionValues) {
  ExpectDefaults("dialogue",
                 {Row<ClassDialog>(), Row<ClassDialogElement>(), Row<ClassAnswer>(), Row<ClassAnswerElement>(),
                  Row<ClassQuestion>(), Row<ClassDialogCondition>(), Row<ClassDialogConditionElement>(),
                  Row<ClassDialogFunction>(), Row<ClassDialogFunctionElement>(), Row<ClassDialogInsert>(),
                  Row<ClassDialogInsertElement>(), Row<ClassDialogButton>()});
}

TEST(RecordsDialogue, EnumerationNumbers) {
  ExpectEnums({
      ENUM_CASE(EnumDialogType::close_back, 13),
      ENUM_CASE(EnumDialogTextType::unit_name, 2),
      ENUM_CASE(EnumCompareType::less_or_equal, 4),
      ENUM_CASE(EnumBotTownDialog::price, 6),
      ENUM_CASE(EnumDialogParam::lords_support, 5),
      ENUM_CASE(EnumAnswerCondition::move_dialog_param, 33),
      ENUM_CASE(EnumAnswerCondition::soldiers_for_retreat, 40),
      ENUM_CASE(EnumDialogFunction::hire_soldier, 20),
      ENUM_CASE(EnumDialogFunction::no_money, 39),
      ENUM_CASE(EnumAnswerInsert::ending_l_la, 19),
      ENUM_CASE(EnumAnswerInsert::majesty_excellency, 38),
  });
}

TEST(RecordsDialogue, ConversationTreeContentFileRoundTrips) {
  auto d = ExpectRoundTrip<ClassDialog>("a_dialog.json");
  const auto& root = d->element.at(0);
  EXPECT_EQ(root->condition->element.at(0)->condition, EnumAnswerCondition::at_war);
  // A dialogue element holds elements of its own type, so this step down shows that reading
  // recurses into the tree.
  const auto& child = root->element.at(0);
  EXPECT_EQ(child->type, EnumDialogType::close);
  EXPECT_EQ(child->answer.at(0)->element.at(0)->insert->insert.at(0)->symbol, "*");  // not in the file
  // The file's symbol must win over the construction value "*", which the child above keeps.
  EXPECT_EQ(root->question.at(0)->element.at(0)->insert->insert.at(0)->symbol, "#");
}

}  // namespace
