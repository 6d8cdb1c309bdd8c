// The content authoring commands of the campaign database and of Comander, on small
// in-code content: weapon pools, booty, lords, experience steps, price counts, relation
// records, and the refusals on content too small for a command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/comander.h"
#include "data/content_db.h"
#include "data/content_sections.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/scene_file.h"
#include "engine/io/files.h"
#include "engine/platform/device.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using Ints = std::vector<int>;
using T = EnumSoldierTypes;

// Builds a unit type whose armour slots each hold the single value 0, which these tests read as an
// empty slot. The list is cleared first, so the slot count is exactly the one asked for, whatever
// the constructor puts there. The default of 7 gives indices 0..6; tests that read slot 7, where
// the lords' lances go, must ask for 8.
std::shared_ptr<ClassGlobalUnit> NewUnit(T type, int slots = 7) {
  auto u = std::make_shared<ClassGlobalUnit>();
  u->soldier_type = type;
  u->armor.clear();
  for (int s = 0; s < slots; ++s) {
    u->armor.push_back(std::make_shared<ClassInt>());
    u->armor.back()->value = {0};
  }
  return u;
}

// The info list is taken by value and moved in, so each object owns its figures. The default has
// four entries because the price and level test reads results back from indices 2 and 3; a refusal
// case passes a list of two on purpose.
std::shared_ptr<ClassObject> NewObject(int type, int type2 = 0, std::vector<float> info = {0, 0, 0, 0}) {
  auto o = std::make_shared<ClassObject>();
  o->type = type;
  o->type2 = type2;
  o->info = std::move(info);
  return o;
}

// The weapon class and level of every soldier type: the four grades of each class run
// levels 1..4; recruits, mounted recruits and throwers are level 0 of their class.
void FillSoldierLists(sc_info& in) {
  using G = EnumSoldierGlobalTypes;
  using E = EnumSoldierExperienceType;
  // Both lists are indexed by the numeric soldier type, 0..61. Filling them with recruit first
  // means that types 0 and 21, which none of the ranges below cover, keep the recruit class and
  // the recruit level.
  in.soldier_type.assign(62, G::recruit);
  in.soldier_experience_type.assign(62, E::recruit);
  // Writes four neighbouring types, first to first + 3, with levels 1 to 4. For example, base 22
  // with swordsman makes types 22..25 swordsmen, and type 24 gets level 3. The bases therefore
  // have to stay four apart.
  auto grades = [&](int first, G g) {
    for (int k = 0; k < 4; ++k) {
      in.soldier_type[static_cast<size_t>(first + k)] = g;
      in.soldier_experience_type[static_cast<size_t>(first + k)] = static_cast<E>(k + 1);
    }
  };
  for (int base : {1, 22}) grades(base, G::swordsman);
  for (int base : {5, 26}) grades(base, G::spearman);
  for (int base : {9, 30}) grades(base, G::axeman);
  for (int base : {13, 34}) grades(base, G::archer);
  for (int base : {17, 38}) grades(base, G::crossbowman);
  for (int base : {42, 50}) grades(base, G::fencer);
  for (int base : {46, 54}) grades(base, G::shooter);
  // Throwers get a class here but no level, so their experience entry stays at the recruit value
  // set above.
  for (int t = 58; t <= 61; ++t) in.soldier_type[static_cast<size_t>(t)] = G::thrower;
}

// Fixture that puts sc_info and Comander on one object and fills the smallest content the commands
// accept, which each test then extends or damages. Commands are looked up by name and run on these
// two components, and a refusal is read from info->command_refusal.
class ContentCommandsTest : public test::EngineTest {
 public:
  // Must rebuild everything from nothing, because the refusal test calls TearDown and SetUp again
  // for each of its cases. The pointers object, info and comander are replaced each time, so
  // nothing taken from them may be kept across that call.
  void SetUp() override {
    EngineTest::SetUp();
    object = Make("Info");
    info = object->AddComponent<sc_info>();
    comander = object->AddComponent<Comander>();
    // 24 clans, each with its index and one unit type 0; 2000 plain objects.
    for (int c = 0; c < 24; ++c) {
      // The index field starts out equal to the position in the list. The relation test later
      // changes it for one clan to tell the two apart.
      auto clan = std::make_shared<ClassClan>();
      clan->index = c;
      clan->units.push_back(NewUnit(T::recruit));
      info->clan.push_back(clan);
    }
    // The list must reach past the highest weapon number the commands hand out; the cases here go
    // up to 1632. Number 5000 in a refusal case lies outside it.
    for (int i = 0; i < 2000; ++i) info->objects.push_back(NewObject(12));
    FillSoldierLists(*info);
  }

  ClassClan& Clan(int c) { return *info->clan[static_cast<size_t>(c)]; }
  // The unit list holds shared pointers, so a reference from here stays valid while further units
  // are appended to the clan.
  ClassGlobalUnit& Unit(int c, int u) { return *Clan(c).units[static_cast<size_t>(u)]; }
  // Returns a copy of the slot's list, so a value read before a run can be compared with one read
  // after it.
  Ints Slot(int c, int u, int s) { return Unit(c, u).armor[static_cast<size_t>(s)]->value; }
  // Appends a unit type to the clan; its index.
  int Add(int c, T type, int slots = 7) {
    // SetUp has already placed unit 0, so the first call for a clan returns 1.
    Clan(c).units.push_back(NewUnit(type, slots));
    return static_cast<int>(Clan(c).units.size()) - 1;
  }
  // Appends recruits until the clan has count units. Units already there keep their own slot
  // count: after Grow(4, 401, 8), unit 0 still has the 7 slots from SetUp while units 1..400 have
  // 8.
  void Grow(int c, size_t count, int slots = 7) {
    while (Clan(c).units.size() < count) Add(c, T::recruit, slots);
  }
  // The whole object, with its components, as one text, so that two equal texts show a command
  // changed none of the dumped fields. A refusal does set command_refusal, so comparing across one
  // relies on that field staying out of the dump.
  std::string Snapshot() const { return eng::DumpObject(*object).dump(); }
  // The ASSERT leaves just this helper when the name is unknown; the calling test goes on and
  // fails at its own checks. SCOPED_TRACE or the streamed name tells which command was meant.
  void Run(const char* name) {
    const ContentCommand* c = FindContentCommand(name);
    ASSERT_NE(c, nullptr) << name;
    c->run(*info, *comander);
  }

  eng::Object* object = nullptr;
  sc_info* info = nullptr;
  Comander* comander = nullptr;
};

// ---- weapon pools ----

struct WeaponCase {
  // One expectation: a unit of this type in this clan holds exactly these numbers, in this order,
  // in the given armour slot. Both the in-code test and the test on the copied content use it.
  int clan;
  T type;
  int slot;
  Ints expected;
};

// Adds one unit per row, runs the command once over all clans, then reads each row's slot. In the
// rows, melee pools land in slot 4 and bows and crossbows in slot 5; a row expecting {0} shows
// that the slot is left or made empty.
TEST_F(ContentCommandsTest, ClanWeaponGivesEachClassAndLevelItsPool) {
  const std::vector<WeaponCase> cases = {
      {1, T::axeman, 4, {410, 411, 415}},
      {1, T::archer_experienced, 5, {552, 553}},
      {1, T::archer_experienced, 4, {0}},
      {2, T::mounted_swordsman_experienced, 4, {1056}},  // the eastern table, then the overwrite
      {2, T::swordsman_expert, 4, {1573}},
      {2, T::fencer_experienced, 4, {1061, 1062}},
      {2, T::spearman, 4, {441, 442}},
      {3, T::recruit, 3, {0}},
      {3, T::recruit, 4, {0}},
      {3, T::recruit, 5, {0}},
      {3, T::swordsman_experienced, 4, {1045, 1046, 1047, 1048}},
      {3, T::archer_elite, 5, {566, 567}},
      {5, T::swordsman, 4, {1041, 1042, 1043, 1044}},
      {6, T::mounted_swordsman_elite, 4, {1058}},
      {7, T::mounted_spearman, 4, {445, 446}},
      {7, T::mounted_spearman_expert, 4, {800}},
      {10, T::fencer_expert, 4, {475, 476, 478}},
      {10, T::mounted_spearman_elite, 4, {801}},
      {10, T::crossbowman_experienced, 5, {972}},
      {11, T::archer_expert, 5, {554, 555}},
      {11, T::swordsman_elite, 4, {385, 389, 391}},
      {12, T::fencer, 4, {461}},
      {13, T::mounted_swordsman_expert, 4, {1057}},
      {14, T::axeman_elite, 4, {414, 419, 423}},
      {16, T::fencer_elite, 4, {1065, 1066, 385}},
      {17, T::archer, 5, {551}},
      {17, T::fencer_expert, 4, {1030, 1031, 1032}},
      {18, T::archer_expert, 5, {1611}},
      {18, T::fencer_expert, 4, {1030, 1031}},
      {19, T::fencer_elite, 4, {0}},
      {19, T::fencer_experienced, 4, {382, 462, 463, 466, 416}},
      {22, T::swordsman_expert, 4, {1050, 1051}},
      {22, T::archer_elite, 5, {1622}},
      {21, T::thrower, 4, {0}},
  };
  // Remembers where each row's unit landed, since several rows share a clan and even a type. The
  // two archer_experienced rows of clan 1 become two units, one checked in slot 5 and one in slot
  // 4.
  std::vector<int> at;
  for (const auto& c : cases) at.push_back(Add(c.clan, c.type));
  // Row 7 is the first recruit row of clan 3, which expects {0} in slot 3. Giving that unit a
  // shield beforehand proves that the command empties the slot; without it the row would pass on
  // the starting 0. The number 7 is a position in the table, so a row inserted above it has to
  // move it as well.
  Unit(3, at[7]).armor[3]->value = {515};
  Run("CommandSetClanWeapon");
  // Stops here on a refusal, because a refused command changes nothing and each row would then
  // report its own failure.
  ASSERT_EQ(info->command_refusal, "");
  for (size_t k = 0; k < cases.size(); ++k)
    EXPECT_EQ(Slot(cases[k].clan, at[k], cases[k].slot), cases[k].expected)
        << "case " << k << ": clan " << cases[k].clan << " soldier type " << static_cast<int>(cases[k].type);
  EXPECT_TRUE(LogHas("CommandSetClanWeapon"));
}

// The units that Grow appends are all recruits, so the different weapons expected within clans 15
// and 23 can come from the unit's index alone and not from its type.
TEST_F(ContentCommandsTest, ClanWeaponSetsUnitZeroByClanAndBanditsAndModesByIndex) {
  Grow(15, 44);
  Grow(23, 12);
  // A marker in the last unit of clan 23. It must still be 77 afterwards, which shows that the
  // weapons given by index in that clan do not reach unit 11.
  Unit(23, 11).armor[4]->value = {77};
  Run("CommandSetClanWeapon");
  ASSERT_EQ(info->command_refusal, "");
  struct Case {
    int clan, unit, slot;
    Ints expected;
  };
  const std::vector<Case> cases = {
      {1, 0, 4, {420}},  {2, 0, 4, {1564}},      {18, 0, 4, {0}},     {18, 0, 5, {551}}, {19, 0, 4, {460, 420}},
      {15, 0, 4, {420}}, {15, 7, 4, {461, 462}}, {15, 13, 5, {1621}}, {15, 13, 4, {0}},  {15, 42, 5, {1632}},
      {15, 43, 4, {0}},  {15, 43, 5, {0}},       {23, 0, 4, {383}},   {23, 3, 5, {552}}, {23, 3, 4, {1595}},
      {23, 8, 5, {970}}, {23, 9, 4, {1595}},     {23, 11, 4, {77}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Slot(c.clan, c.unit, c.slot), c.expected) << "clan " << c.clan << " unit " << c.unit;
}

// Two mounted spearmen get the same old booty, shield and horse and differ just in level, so a
// difference in the result comes from the level. For the low one, 5 and 7 are kept, 6 goes, 515
// comes from slot 3, four weapons come from the pools of the same run, and 900 is the horse. The
// high one gets no 900.
TEST_F(ContentCommandsTest, BootyKeepsArmourThenAddsSlotsAndHorsesOfLowLevelsOnly) {
  info->objects[5] = NewObject(0);                    // helmet
  info->objects[6] = NewObject(3);                    // shield: dropped from the old list
  info->objects[7] = NewObject(2);                    // boots
  info->objects[900] = NewObject(6);                  // horse
  int low = Add(1, T::mounted_spearman_experienced);  // level 2
  int high = Add(1, T::mounted_spearman_expert);      // level 3
  int none = Add(1, T::spearman);
  for (int u : {low, high}) {
    *Unit(1, u).booty = {5, 6, 7};
    // The zeros beside 900 and 515 stand for no object, and the expected lists show that they are
    // skipped, whichever side they are on.
    Unit(1, u).armor[6]->value = {900, 0};
    Unit(1, u).armor[3]->value = {0, 515};
  }
  Run("CommandSetClanWeapon");
  EXPECT_EQ(*Unit(1, low).booty, (Ints{5, 7, 515, 443, 444, 448, 449, 900}));
  EXPECT_EQ(*Unit(1, high).booty, (Ints{5, 7, 515, 445, 446, 450, 451}));
  // A unit whose booty was empty before the command stays without booty, even though it takes part
  // in the same run.
  EXPECT_TRUE(Unit(1, none).booty->empty());
  // Run again: nothing is doubled.
  Run("CommandSetClanWeapon");
  EXPECT_EQ(*Unit(1, low).booty, (Ints{5, 7, 515, 443, 444, 448, 449, 900}));
}

// ---- lords ----

TEST_F(ContentCommandsTest, LordsWeaponsFixedPooledAndLances) {
  // Makes units 0..400: 399 is the last one the command arms here, and 400 is the neighbour that
  // must keep its 0. Eight slots are needed because lances are written to slot 7.
  Grow(4, 401, 8);
  // Sets the two inputs of the lance choice, the horse in slot 6 and the shield in slot 3. Units
  // not passed through here stay on foot, with 0 in both slots.
  auto ride = [&](int u, bool shield) {
    Unit(4, u).armor[6]->value = {900};
    Unit(4, u).armor[3]->value = {shield ? 515 : 0};
  };
  ride(146, false);
  ride(147, true);
  ride(70, false);
  ride(210, false);
  ride(296, true);
  ride(283, true);
  ride(284, false);
  Unit(4, 10).armor[4]->value = {12345};
  // Fixes the state of the generator before the draws. The pool checks hold for any seed, but the
  // repeat at the end needs this exact starting state again.
  eng::Random::InitState(7);
  Run("CommandSetLordsWeapon");
  ASSERT_EQ(info->command_refusal, "");
  EXPECT_EQ(Slot(4, 10, 4), Ints{12345});  // 0..69 untouched
  EXPECT_EQ(Slot(4, 70, 4), Ints{472});
  EXPECT_EQ(Slot(4, 70, 7), Ints{453});  // no shield: the big lance
  EXPECT_EQ(Slot(4, 146, 4), Ints{1065});
  EXPECT_EQ(Slot(4, 146, 7), Ints{0});  // no shield and no big lance
  EXPECT_EQ(Slot(4, 147, 7), Ints{446});
  EXPECT_EQ(Slot(4, 210, 7), Ints{0});
  EXPECT_EQ(Slot(4, 131, 4), Ints{1053});
  EXPECT_EQ(Slot(4, 296, 4), Ints{554});
  EXPECT_EQ(Slot(4, 296, 7), Ints{0});  // no lance call
  EXPECT_EQ(Slot(4, 302, 4), Ints{0});
  EXPECT_EQ(Slot(4, 381, 4), Ints{473});
  EXPECT_EQ(Slot(4, 400, 7), Ints{0});
  // True when slot 4 holds exactly one weapon and that weapon is in the pool. The size is tested
  // first, so w[0] is not read from an empty list.
  auto in = [&](int u, Ints pool) {
    Ints w = Slot(4, u, 4);
    return w.size() == 1 && std::find(pool.begin(), pool.end(), w[0]) != pool.end();
  };
  EXPECT_TRUE(in(100, {470, 1064, 1065, 1066, 1057, 1058, 1063, 1574, 1573}));
  EXPECT_TRUE(in(120, {1051, 1052, 1053, 1054}));
  EXPECT_TRUE(in(284, {391, 392, 473, 431, 418, 430, 423, 419, 422, 417}));  // without shield: the first ten
  EXPECT_TRUE(in(390, {472, 473, 1032, 1033, 1034, 1035, 1036, 1054, 470, 471, 1066, 1065}));

  // The same seed draws the same weapons.
  std::vector<Ints> first;
  // Records units 70..399, with unit u at position u - 70, so unit 100 sits at 30. The second run
  // starts from units that are already armed; equal results therefore also show that the weapon
  // drawn does not depend on the one held before.
  for (int u = 70; u < 400; ++u) first.push_back(Slot(4, u, 4));
  eng::Random::InitState(7);
  Run("CommandSetLordsWeapon");
  for (int u = 70; u < 400; ++u) EXPECT_EQ(Slot(4, u, 4), first[static_cast<size_t>(u - 70)]) << u;
}

// ---- refusals ----

TEST_F(ContentCommandsTest, CommandsRefuseContentTooSmallAndChangeNothing) {
  // One way to make the content too small, with the text the refusal must contain. The damage
  // function receives the fixture as an argument because it runs after SetUp has rebuilt the
  // content, and it can reach the members since the fixture declares them public.
  struct Case {
    const char* command;
    std::function<void(ContentCommandsTest&)> damage;
    std::string names;
  };
  // Where a case needs a minimum, the content falls short of it by one: 23 clans instead of 24,
  // 399 units for 400, 279 for 280. The rest of the content stays large enough, so that the
  // refusal names the intended cause and not an earlier one.
  const std::vector<Case> cases = {
      {"CommandSetClanWeapon", [](ContentCommandsTest& t) { t.info->clan.pop_back(); }, "clan 23"},
      {"CommandSetClanWeapon", [](ContentCommandsTest& t) { t.Unit(9, 0).armor.resize(5); }, "clan 9 unit 0"},
      {"CommandSetClanWeapon",
       [](ContentCommandsTest& t) {
         // The unit is appended with its full seven slots, so the booty number 5000, beyond the
         // 2000 objects, is what gets refused.
         int u = t.Add(12, T::spearman);
         *t.Unit(12, u).booty = {5000};
       },
       "object 5000"},
      {"CommandSetLordsWeapon",
       [](ContentCommandsTest& t) {
         // Unit 0 keeps the 7 slots from SetUp and is not the one reported; unit 150 is cut down
         // to 7 and must be named. The clan also has just 200 units here, and the refusal is still
         // about the slot.
         t.Grow(4, 200, 8);
         t.Unit(4, 150).armor.resize(7);
       },
       "clan 4 unit 150 has no armour slot 7"},
      {"CommandSetUnitsRange", [](ContentCommandsTest& t) { t.Grow(4, 399); }, "clan 4 needs 400"},
      {"CommandSetRandomUnits", [](ContentCommandsTest& t) { t.Grow(4, 279); }, "clan 4 needs 280"},
      {"CommandSetCommanders", [](ContentCommandsTest& t) { t.Grow(4, 400); }, "clan 22 has no map-unit list"},
      {"CommandSetObjectSkillInfo",
       [](ContentCommandsTest& t) {
         // Two figures instead of four on a weapon, so the record has no place at indices 2 and 3.
         t.info->objects[3] = NewObject(4, 1, {1, 2});
       },
       "object 3"},
      {"CommandCalculatePriceCount",
       [](ContentCommandsTest& t) {
         // The fixture holds no price records at all, so the class of the object in this product
         // has no record to count into.
         auto p = std::make_shared<ClassProduct>();
         p->product = {4};
         t.info->objects[4]->price_type = EnumProductPriceType::Shields;
         t.info->product.push_back(p);
       },
       "price class 18"},
      {"AddClansRespect", [](ContentCommandsTest& t) { t.info->mod_type.clear(); }, "era 0"},
      {"CopyClan", [](ContentCommandsTest& t) { t.info->copy_clan = 30; }, "clan 30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + std::string(" / ") + c.names);
    // Rebuilds the content for each case, so one case's damage cannot cause the next one's
    // refusal. The final TearDown, called by the test framework, then belongs to the last case.
    TearDown();
    SetUp();
    c.damage(*this);
    // Taken after the damage and before the command, so the comparison covers the command alone.
    // Clearing the log next does the same for the refusal line looked for below.
    std::string before = Snapshot();
    log.clear();
    Run(c.command);
    EXPECT_NE(info->command_refusal.find(c.names), std::string::npos) << info->command_refusal;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(LogHas(std::string("error: ") + c.command + ": refused"));
  }
}

// ---- figures ----

TEST_F(ContentCommandsTest, ExperienceStepsGrowInSinglePrecisionAndTruncate) {
  // The command fills the list at the length it already has: 50 zeros go in and 50 steps must come
  // out.
  info->skill_info->experience_max.assign(50, 0);
  Run("CommandSetExperienceMax");
  const auto& e = info->skill_info->experience_max;
  ASSERT_EQ(e.size(), 50u);
  EXPECT_EQ(Ints(e.begin(), e.begin() + 10), (Ints{100, 120, 144, 172, 207, 248, 298, 358, 429, 515}));
  // The running value keeps its fraction and only the stored number is cut. After 144 comes 172.8,
  // stored as 172, and then 207.36, stored as 207; multiplying the stored 172 would give 206. The
  // value stays a float because the rounding of each product can decide which whole number is
  // left.
  float x = 100.0f;
  for (int v : e) {
    EXPECT_EQ(v, static_cast<int>(x));
    x *= 1.2f;
  }
}

// Normally a product's count is split evenly over its objects and added to the class of each
// object. Product 0 has count 10 and objects 1, 3 and 2, so the polearm class gets 3.33, cut to 3,
// and the bladed class 6.67, cut to 6, to which product 1 adds its 7.
TEST_F(ContentCommandsTest, PriceCountsShareEachProductsCountByClass) {
  using P = EnumProductPriceType;
  // The records go in by class number, 0..21, so that product_price can be indexed with the class
  // in the checks.
  for (int c = 0; c <= 21; ++c) {
    auto pp = std::make_shared<ClassProductPrice>();
    pp->type = static_cast<P>(c);
    info->product_price.push_back(pp);
  }
  info->objects[1]->price_type = P::BladedWeapons;
  info->objects[2]->price_type = P::BladedWeapons;
  info->objects[3]->price_type = P::PolearmWeapons;
  info->objects[4]->price_type = P::Headwear;
  // Thirteen products are needed because classes 15..18 take the counts of products 9..12. The
  // counts 100 + p make the source readable: 109 can come from product 9 and 112 from product 12.
  for (int p = 0; p < 13; ++p) {
    auto product = std::make_shared<ClassProduct>();
    product->count = 100 + p;
    info->product.push_back(product);
  }
  info->product[0]->count = 10;
  info->product[0]->product = {1, 3, 2};
  info->product[1]->count = 7;
  info->product[1]->product = {1};
  // A count this large would be obvious in the bladed total if add_price_count = false were
  // ignored: 1013 instead of 13.
  info->product[2]->count = 1000;
  info->product[2]->product = {1};
  info->product[2]->add_price_count = false;
  // Gives product 9 a headwear object, so that the ordinary share of 109 would also fall to class
  // 15. The expected 109 shows that the direct count replaces the share; adding both would give
  // 218.
  info->product[9]->product = {4};
  Run("CommandCalculatePriceCount");
  ASSERT_EQ(info->command_refusal, "");
  EXPECT_EQ(info->product_price[19]->price_count, 6 + 7);  // 10 / 3 x 2 = 6.67, whole part
  EXPECT_EQ(info->product_price[20]->price_count, 3);
  EXPECT_EQ(info->product_price[15]->price_count, 109);  // product 9's count instead
  EXPECT_EQ(info->product_price[18]->price_count, 112);
  EXPECT_EQ(info->product_price[5]->price_count, 0);
}

// The level is read from info[3] and the stamina from info[2]. Worked through: the second sword
// gives (30 + 12) / 30 = 1.4, so 2; the shield (250 + 200) / 200 = 2.25, so 2; the helmet 26 / 25
// = 1.04, so 2. The costume with defence 0 still gets level 1.
TEST_F(ContentCommandsTest, ObjectPricesLevelsAndStamina) {
  struct Case {
    std::shared_ptr<ClassObject> object;
    int price;
    float level;
    float stamina;
  };
  // A horse's level comes from its price, so the price is set before the command and must come out
  // unchanged. 500000 / 2000 would be 250, which shows the limit of 100.
  auto horse = NewObject(6, 0, {0, 0, 0, 0});
  horse->price = 500000;
  // Levels: melee (damage + 10 x length) / 30, ranged damage / 20, armour defence / 25 all
  // rounded up; shields (strength + 2 x size) / 200 rounded down; horses price / 2000 up to 100.
  const std::vector<Case> cases = {
      {NewObject(4, 1, {10.9f, 1.5f, 0, 0}), 3500, 1, 5},
      {NewObject(4, 2, {30, 1.2f, 0, 0}), 5200, 2, 10},
      {NewObject(5, 7, {45, 0, 0, 0}), 9000, 3, 5},
      {NewObject(5, 9, {30, 0, 0, 0}), 1500, 2, 5},
      {NewObject(3, 0, {250, 100, 0, 0}), 0, 2, 0},
      {NewObject(0, 0, {26, 0, 0, 0}), 0, 2, 0},
      {NewObject(1, 0, {0, 0, 0, 0}), 0, 1, 0},
      {NewObject(4, 0, {10, 1, 0, 0}), 3000, 1, 0},  // unarmed: no stamina
      {horse, 500000, 100, 0},
  };
  // Keeps the plain object at 0 and puts the cases from 1 on. The checks go through the shared
  // pointers in the table, so they do not depend on that shift.
  info->objects.resize(1);
  for (const auto& c : cases) info->objects.push_back(c.object);
  Run("CommandSetObjectALLInfo");
  ASSERT_EQ(info->command_refusal, "");
  for (size_t k = 0; k < cases.size(); ++k) {
    const ClassObject& o = *cases[k].object;
    EXPECT_EQ(o.price, cases[k].price) << k;
    EXPECT_EQ(o.info[3], cases[k].level) << k;
    EXPECT_EQ(o.info[2], cases[k].stamina) << k;
  }
}

// Runs the two classifying commands on one object per kind. A kind may have a price class without
// a condition, as type 9 does, and a type2 such as 10 under type 5 gets neither.
TEST_F(ContentCommandsTest, ConditionAndPriceClassesByObjectKind) {
  using C = EnumObjectConditionType;
  using P = EnumProductPriceType;
  struct Case {
    int type, type2;
    C condition;
    P price;
  };
  const std::vector<Case> cases = {
      {0, 0, C::Helmet, P::Headwear},
      {1, 0, C::Costume, P::Costumes},
      {3, 0, C::ShieldWooden, P::Shields},
      {4, 2, C::Sword, P::BladedWeapons},
      {4, 4, C::Axe, P::BladedWeapons},
      {4, 6, C::Spear, P::PolearmWeapons},
      {5, 8, C::Crossbow, P::RangedWeapons},
      {5, 10, C::None, P::None},
      {6, 0, C::Horse, P::Livestock},
      {7, 3, C::FoodFeminine, P::MeatProducts},
      {9, 0, C::None, P::Engineering},
      {13, 0, C::None, P::Furniture},
      {17, 0, C::None, P::None},
  };
  info->objects.clear();
  for (const auto& c : cases) info->objects.push_back(NewObject(c.type, c.type2));
  // A helmet by type whose condition is already set to Axe. It must keep Axe, so the command fills
  // in just those objects that have no condition yet.
  auto kept = NewObject(0);
  kept->condition_type = C::Axe;
  info->objects.push_back(kept);
  Run("CommandSetObjectCondition");
  Run("CommandSetObjectPriceType");
  for (size_t k = 0; k < cases.size(); ++k) {
    EXPECT_EQ(info->objects[k]->condition_type, cases[k].condition) << k;
    EXPECT_EQ(info->objects[k]->price_type, cases[k].price) << k;
  }
  EXPECT_EQ(kept->condition_type, C::Axe);
}

// ---- town units, commanders, profiles ----

TEST_F(ContentCommandsTest, RandomTownUnitsDrawEachSourceOnce) {
  // Units 210..264 are the 55 sources and 265..279 the 15 places to fill. Each source gets its own
  // name, so the names in the filled places tell where each unit came from.
  Grow(4, 300);
  for (int u = 210; u <= 264; ++u) Unit(4, u).name = "source " + std::to_string(u);
  eng::Random::InitState(3);
  Run("CommandSetRandomUnits");
  std::set<std::string> drawn;
  for (int u = 265; u <= 279; ++u) {
    // rfind with position 0 tests whether the name starts with "source ". A place that was not
    // filled has an empty name and fails here.
    ASSERT_EQ(Unit(4, u).name.rfind("source ", 0), 0u) << u;
    drawn.insert(Unit(4, u).name);
  }
  // A set drops duplicates, so 15 names for 15 places means that no source was drawn twice. The
  // loop after it checks that the sources were copied and not taken away, and unit 280 marks the
  // end of the filled range.
  EXPECT_EQ(drawn.size(), 15u);
  for (int u = 210; u <= 264; ++u) EXPECT_EQ(Unit(4, u).name, "source " + std::to_string(u));
  EXPECT_EQ(Unit(4, 280).name, "");
}

// Three commanders on the map must get unit types 380..382 of clan 4, and then each of those types
// its own profile. Running the first command twice shows that the numbers are assigned anew from
// 380 and do not continue at 383.
TEST_F(ContentCommandsTest, CommandersTwiceThenProfilesAgree) {
  Grow(4, 400);
  auto list = std::make_shared<ClassGlobalUnitList>();
  for (int a = 0; a < 3; ++a) {
    auto m = std::make_shared<ClassGlobalMapUnit>();
    m->commander = std::make_shared<ClassGlobalTypeUnit>();
    m->name_index = a == 0 ? 0 : 650;
    list->global_unit.push_back(m);
  }
  Clan(22).global_unit.push_back(list);
  // Five profiles exist beforehand, so the new ones must be appended as 5, 6 and 7 and the total
  // must be 8. The number in the name "5)Игрок" is that position.
  info->unit.resize(5);
  Run("CommandSetCommanders");
  Run("CommandSetCommanders");
  Run("CommandAddUnitProfiles");
  ASSERT_EQ(info->command_refusal, "");
  ASSERT_EQ(info->unit.size(), 8u);
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(list->global_unit[static_cast<size_t>(a)]->commander->type, 380 + a);
    EXPECT_EQ(list->global_unit[static_cast<size_t>(a)]->commander->clan, 4);
    EXPECT_EQ(Unit(4, 380 + a).unit, 5 + a);
    EXPECT_EQ(info->unit[static_cast<size_t>(5 + a)]->name_index,
              list->global_unit[static_cast<size_t>(a)]->name_index);
  }
  EXPECT_EQ(info->unit[5]->name, "5)Игрок");
  EXPECT_EQ(list->global_unit[0]->name, "Игрок");
  // Parentheses matter here: Ints(10, 0) is ten zeros, while braces would give the two values 10
  // and 0.
  EXPECT_EQ(info->unit[6]->dialog, Ints(10, 0));
  EXPECT_EQ(info->CommandAddNames().size(), 661u);
}

// ---- modes and histories ----

TEST_F(ContentCommandsTest, ModeArmorNeedsAHelperThenFillsTheShops) {
  // Builds clan 23 with two modes of seven men each. The resized buy_armor holds eight null
  // pointers per man, so a slot that is still null later was not touched, whereas one with an
  // empty list was visited and given nothing.
  auto entry = std::make_shared<ClassClanGameMod>();
  entry->mod = EnumGameMod::Standard;
  entry->man.push_back(std::make_shared<ClassCGMMans>());
  for (int i = 0; i < 7; ++i) {
    auto man = std::make_shared<ClassCGMMan>();
    man->buy_armor.resize(8);
    entry->man[0]->man.push_back(man);
  }
  auto race = std::make_shared<ClassClanGameMod>();
  race->mod = EnumGameMod::WeaponRace;
  race->man.push_back(std::make_shared<ClassCGMMans>());
  for (int i = 0; i < 7; ++i) race->man[0]->man.push_back(std::make_shared<ClassCGMMan>());
  Clan(23).game_mods = std::make_shared<ClassClanGameMods>();
  Clan(23).game_mods->mod = {entry, race};

  // Without a CommanderHelper on the object the command leaves the content alone and writes no log
  // line. This has to be checked before the helper is added further down.
  std::string before = Snapshot();
  Run("CommandUpdateModArmor");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(LogHas("CommandUpdateModArmor"));

  auto* helper = object->AddComponent<CommanderHelper>();
  helper->script_info_simple = Make("InfoSimple")->AddComponent<sc_info_simple>();
  Run("CommandUpdateModArmor");
  ASSERT_EQ(info->command_refusal, "");
  const auto& men = entry->man[0]->man;
  EXPECT_EQ(men[6]->buy_armor[0]->value.size(), 65u);
  EXPECT_EQ(men[0]->buy_armor[1]->value.size(), 105u);
  EXPECT_EQ(men[3]->buy_armor[2]->value.size(), 43u);
  EXPECT_EQ(men[0]->buy_armor[3]->value.size(), 20u);
  EXPECT_EQ(men[1]->buy_armor[4]->value.size(), 27u);
  // Reads through the pointer, so the second man must have a list in slot 3, and it must be empty.
  EXPECT_TRUE(men[1]->buy_armor[3]->value.empty());
  EXPECT_EQ(men[5]->buy_armor[5]->value.size(), 15u);
  EXPECT_EQ(men[6]->buy_armor[4], nullptr);  // only the first six get weapons
  EXPECT_EQ(race->man[0]->man[6]->weapon_race, (Ints{970, 971, 972, 973, 974, 975, 975}));
  EXPECT_TRUE(LogHas("CommandUpdateModArmor"));
}

// Each command run copies weapon slots from a model clan to another: here clan 1 to clan 14 and
// clan 10 to clan 13. The slots before 4 stay the clan's own, as the 902 in slot 3 shows.
TEST_F(ContentCommandsTest, HistoriesCopyTheModelClansWeapons) {
  // Makes count histories in which each slot of history k holds weapon + k, so a number names both
  // its clan and its history. For example, 102 in clan 14 can only be history 2 of clan 1, and 208
  // in clan 13 history 8 of clan 10.
  auto histories = [](int count, int weapon) {
    std::vector<std::shared_ptr<ClassClanPlayerHistory>> h;
    for (int k = 0; k < count; ++k) {
      auto e = std::make_shared<ClassClanPlayerHistory>();
      for (int s = 0; s < 7; ++s) {
        e->armor.push_back(std::make_shared<ClassInt>());
        e->armor.back()->value = {weapon + k};
      }
      e->inventory.push_back(std::make_shared<ClassInt>());
      h.push_back(e);
    }
    return h;
  };
  Clan(1).player_history = histories(9, 100);
  Clan(14).player_history = histories(9, 900);
  Clan(10).player_history = histories(9, 200);
  Clan(13).player_history = histories(9, 300);
  Run("CommandSetHistory");
  ASSERT_EQ(info->command_refusal, "");
  EXPECT_EQ(Clan(14).player_history[2]->armor[4]->value, Ints{102});
  EXPECT_EQ(Clan(14).player_history[2]->armor[3]->value, Ints{902});
  EXPECT_EQ(Clan(13).player_history[8]->armor[5]->value, Ints{208});
  EXPECT_EQ(Clan(1).player_history[3]->inventory[0]->value, (Ints{381, 382, 383, 386}));
  EXPECT_EQ(Clan(13).player_history[3]->inventory[0]->value, (Ints{381, 382, 383, 386}));

  // One history more than the model clan has, so history 9 would have no source. In the first run
  // clan 20 had no histories, so this is what turns the same command into a refusal. The snapshot
  // is taken after the first run's changes.
  Clan(20).player_history = histories(10, 0);  // more than clan 10 has
  std::string before = Snapshot();
  Run("CommandSetHistory");
  EXPECT_NE(info->command_refusal.find("clan 10 has 9 start histories, clan 20 copies 10"), std::string::npos);
  EXPECT_EQ(Snapshot(), before);
}

// ---- the copying tool ----

TEST_F(ContentCommandsTest, ClansRespectHasEveryPairOnceWithItself) {
  // Three clans give 3 x 4 / 2 = 6 pairs, counting each clan with itself. The record already in
  // the list must be replaced, since keeping it would make 7.
  auto era = std::make_shared<ClassMod>();
  era->all_clans = {0, 1, 4};
  era->clan_respect.push_back(std::make_shared<ClassClanRespect>());
  info->mod_type.push_back(era);
  Run("AddClansRespect");
  ASSERT_EQ(era->clan_respect.size(), 6u);
  const std::vector<std::pair<int, int>> pairs = {{0, 0}, {0, 1}, {0, 4}, {1, 1}, {1, 4}, {4, 4}};
  for (size_t k = 0; k < pairs.size(); ++k) {
    EXPECT_EQ(static_cast<int>(era->clan_respect[k]->clan1), pairs[k].first);
    EXPECT_EQ(static_cast<int>(era->clan_respect[k]->clan2), pairs[k].second);
  }
  EXPECT_EQ(era->clan_respect[2]->name, "Player-Town");
  // Makes the clan's index differ from its position, so the name of the last pair, position 4 with
  // itself, must follow the index and become "30-30". Running the command again rebuilds the list
  // and does not extend it.
  Clan(4).index = 30;
  Run("AddClansRespect");
  EXPECT_EQ(era->clan_respect[5]->name, "30-30");
}

TEST_F(ContentCommandsTest, CopyClanPastesTheRecordAndCopyTextUsesTheClipboard) {
  info->copy_clan = 3;
  info->paste_clan = 5;
  Run("CopyClan");
  // Compares the shared pointers, not the contents: after the command both positions hold the same
  // record, so a change made through one shows in the other.
  EXPECT_EQ(info->clan[5], info->clan[3]);
  comander->CopyText("Лесные Бандиты");
  EXPECT_EQ(eng::Device::ClipboardText(), "Лесные Бандиты");
  EXPECT_TRUE(LogHas("info: Info"));
}

TEST_F(ContentCommandsTest, UnitBootyUpgradesLevelsAndSquadTypes) {
  // The expected list keeps the zeros of empty slots, unlike the booty CommandSetClanWeapon
  // builds. The second unit already has booty and must be left as it is; paste_clan selects the
  // clan to work on.
  int u = Add(2, T::mounted_swordsman);
  Unit(2, u).armor[4]->value = {12};
  Unit(2, u).armor[6]->value = {900};
  int kept = Add(2, T::spearman);
  *Unit(2, kept).booty = {5};
  info->paste_clan = 2;
  Run("AddUnitBooty");
  EXPECT_EQ(*Unit(2, u).booty, (Ints{0, 0, 0, 12, 900}));
  EXPECT_EQ(*Unit(2, kept).booty, Ints{5});

  // Upgrade chains: recruits go to every first grade the clan has, elites to none.
  Unit(0, 0).next_solder = std::make_shared<Ints>(Ints{42});
  // The units land at fixed positions: swordsman 1, experienced 2, mounted 3, elite 4, and the
  // recruit added last 5. So the foot swordsman leads to {2, 3}, the next grade and the mounted
  // form, and recruit 5 leads to {1}. The elite starts with a link to 1, which must be emptied.
  int sw = Add(0, T::swordsman);
  int sw2 = Add(0, T::swordsman_experienced);
  int msw = Add(0, T::mounted_swordsman);
  int elite = Add(0, T::swordsman_elite);
  *Unit(0, elite).next_solder = {1};
  Add(0, T::recruit);
  Run("SetNextSoldierAll");
  EXPECT_EQ(*Unit(0, 0).next_solder, Ints{42});  // the player's own
  EXPECT_EQ(*Unit(0, sw).next_solder, (Ints{sw2, msw}));
  EXPECT_EQ(*Unit(0, 5).next_solder, Ints{sw});
  EXPECT_TRUE(Unit(0, elite).next_solder->empty());

  // Levels and health by grade, body armour defence into the object.
  info->objects[44]->info = {0, 0, 0, 0};
  // The expert grade must give level 10. Health and the defence written to object 44, worn in slot
  // 1, are drawn at random, so they are checked as ranges: 500..550 and 225..275, both ends
  // included.
  Unit(1, 0).soldier_type = T::swordsman_expert;
  Unit(1, 0).armor[1]->value = {44};
  eng::Random::InitState(11);
  Run("SetLevelAll");
  EXPECT_EQ(Unit(1, 0).level, 10);
  EXPECT_GE(Unit(1, 0).health, 500);
  EXPECT_LT(Unit(1, 0).health, 551);
  EXPECT_GE(info->objects[44]->info[0], 225);
  EXPECT_LT(info->objects[44]->info[0], 276);

  // The first three of a group get the group's three squad types.
  for (int k = 0; k < 4; ++k) Add(6, k % 2 ? T::spearman : T::swordsman);
  // The loop above adds swordsman, spearman, swordsman, spearman as units 1..4, and the two
  // classes count as one group. Units 1 and 3 therefore get the first and third squad type, and
  // unit 4, the fourth of the group, gets Recruit.
  Run("SetSquadTypeAllClans");
  EXPECT_EQ(Unit(6, 1).squad_type, EnumSquadTypes::Fencer);
  EXPECT_EQ(Unit(6, 3).squad_type, EnumSquadTypes::Fencer_2);
  EXPECT_EQ(Unit(6, 4).squad_type, EnumSquadTypes::Recruit);
}

// List k of the shop window goes into armour list k + 1, and list 0 keeps its own value. With two
// window lists, three armour lists are needed.
TEST_F(ContentCommandsTest, ArmorListsFillFromTheShopWindow) {
  auto* simple = object->AddComponent<sc_info_simple>();
  for (int k = 0; k < 3; ++k) simple->armor.push_back(std::make_shared<ClassListInt>());
  simple->armor[0]->value = {1};
  std::vector<std::shared_ptr<ClassListInt>> window(2);
  for (auto& l : window) l = std::make_shared<ClassListInt>();
  window[0]->value = {5, 6};
  window[1]->value = {7};
  comander->AddArmor();  // no shop window yet: nothing
  EXPECT_TRUE(simple->armor[1]->value.empty());
  // Just the address of the local vector is stored, so window has to outlive the AddArmor call
  // that reads through it.
  comander->shop_objects = &window;
  comander->AddArmor();
  EXPECT_EQ(simple->armor[0]->value, Ints{1});
  EXPECT_EQ(simple->armor[1]->value, (Ints{5, 6}));
  EXPECT_EQ(simple->armor[2]->value, Ints{7});
}

}  // namespace

// ---- the tool on a copy of the real content ----

namespace BANNERET_UNIT {

// Copies of content/campaign and content/language in the test's folder, the tool run on
// them, and the database read back.
class ContentToolTest : public test::EngineTest {
 public:
  // Gives each named run its own content folder. The two copied parts are real files, so a tool
  // run cannot reach the source content through them; the link loop skips them because they
  // already exist in the target.
  std::filesystem::path Copy(const std::string& name) {
    const std::filesystem::path to = dir_ / name;
    // The folder must exist before the recursive copies, which create their own target folder but
    // not its parents.
    std::filesystem::create_directories(to);
    for (const char* part : {"campaign", "language"})
      std::filesystem::copy(std::filesystem::path(BANNERET_CONTENT_DIR) / part, to / part,
                            std::filesystem::copy_options::recursive);
    // The models, clips and scenes the check also reads are not written by the tool: linked.
    for (const auto& e : std::filesystem::directory_iterator(BANNERET_CONTENT_DIR))
      if (e.is_directory() && !std::filesystem::exists(to / e.path().filename()))
        std::filesystem::create_directory_symlink(e.path(), to / e.path().filename());
    return to;
  }
  struct ToolRun {
    // Stays -1 when the process did not end by a normal exit, so it cannot be mistaken for one of
    // the tool's own codes.
    int exit_code = -1;
    std::string output;
  };
  // Runs the tool through the shell, which splits args into words, and collects both output
  // streams in one file. A run over 120 seconds is ended by timeout, which reports exit code 124.
  // Each call overwrites that file, so its text is read into the result before returning.
  ToolRun Tool(const std::filesystem::path& content, const std::string& args) {
    const std::string out = (dir_ / "tool-out.txt").string();
    const std::string cmd = "timeout 120 " + std::string(BANNERET_CONTENT_TOOL) + " --content-dir " + content.string() +
                            " " + args + " >" + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    ToolRun r;
    if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    r.output = eng::File::ReadText(out).value_or("");
    return r;
  }
  // Makes a new object on each call, so two databases can be held side by side. Load errors are
  // reported with EXPECT, since a gtest ASSERT cannot be used in a function that returns a value.
  sc_info* Load(const std::filesystem::path& content) {
    eng::Object* o = Make("Info");
    o->SetActive(false);
    sc_info* in = o->AddComponent<sc_info>();
    auto r = content_db::Load(*in, content / "campaign");
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
    return in;
  }
  // Joins the texts of the campaign database files in a fixed order for comparing before and
  // after. A file that cannot be read contributes a marker, so losing one also changes the result.
  std::string Files(const std::filesystem::path& content) {
    std::string all;
    for (const char* f : content_db::detail::kFiles)
      all += eng::File::ReadText(content / "campaign" / f).value_or("<missing>");
    return all;
  }
};

// The first unit of the type, or null when the clan has none. The search starts at 1 because unit
// 0 gets its weapon by clan and not by its class and level. The clan still owns the unit, so the
// pointer lives as long as the loaded content.
const ClassGlobalUnit* UnitOfType(const sc_info& in, int clan, T type) {
  const auto& units = in.clan[static_cast<size_t>(clan)]->units;
  for (size_t i = 1; i < units.size(); ++i)
    if (units[i]->soldier_type == type) return units[i].get();
  return nullptr;
}

TEST_F(ContentToolTest, CommandsOnACopyOfTheContentGiveTheRulesResults) {
  const auto copy = Copy("content");
  // The order of the commands matters. CopyClan comes after the weapons, so clan 5 receives clan 3
  // already armed, and the relations are built last, after the paste, so that they are checked
  // against the indices the clans have in the end.
  ToolRun run = Tool(copy,
                     "--seed 4 --copy-clan 3 --paste-clan 5 run CommandSetClanWeapon CommandSetLordsWeapon "
                     "CommandSetExperienceMax CommandCalculatePriceCount CopyClan AddClansRespect");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  for (const char* logged :
       {"CommandSetClanWeapon", "CommandSetLordsWeapon", "CommandSetExperienceMax", "CommandCalculatePriceCount"})
    EXPECT_NE(run.output.find(logged), std::string::npos) << logged;
  const sc_info& before = *Load(BANNERET_CONTENT_DIR);
  const sc_info& after = *Load(copy);

  // Weapon pools by class and level, the eastern table and the mounted overwrite.
  const std::vector<WeaponCase> cases = {
      {1, T::axeman, 4, {410, 411, 415}},
      {1, T::archer_experienced, 5, {552, 553}},
      {2, T::mounted_swordsman_experienced, 4, {1056}},
      {2, T::swordsman_expert, 4, {1573}},
      {3, T::swordsman_experienced, 4, {1045, 1046, 1047, 1048}},
      {3, T::archer_elite, 5, {566, 567}},
      {7, T::mounted_spearman_expert, 4, {800}},
      {10, T::mounted_spearman_elite, 4, {801}},
      {11, T::archer_expert, 5, {554, 555}},
      {13, T::mounted_swordsman_expert, 4, {1057}},
      {18, T::archer_expert, 5, {1611}},
      {22, T::swordsman_expert, 4, {1050, 1051}},
  };
  for (const auto& c : cases) {
    // The real content decides which types a clan has, so the lookup may fail; the ASSERT stops
    // before the null pointer is used.
    const ClassGlobalUnit* u = UnitOfType(after, c.clan, c.type);
    ASSERT_NE(u, nullptr) << "clan " << c.clan << " has no soldier type " << static_cast<int>(c.type);
    EXPECT_EQ(u->armor[static_cast<size_t>(c.slot)]->value, c.expected)
        << "clan " << c.clan << " soldier type " << static_cast<int>(c.type);
  }
  auto slot = [&](int clan, int unit, int s) {
    return after.clan[static_cast<size_t>(clan)]
        ->units[static_cast<size_t>(unit)]
        ->armor[static_cast<size_t>(s)]
        ->value;
  };
  EXPECT_EQ(slot(1, 0, 4), Ints{420});
  EXPECT_EQ(slot(18, 0, 5), Ints{551});
  EXPECT_EQ(slot(15, 7, 4), (Ints{461, 462}));
  EXPECT_EQ(slot(15, 43, 4), Ints{0});
  EXPECT_EQ(slot(15, 43, 5), Ints{0});
  EXPECT_EQ(slot(23, 8, 5), Ints{970});

  // Lords: fixed weapons, a pool draw, and lances by horse and shield.
  EXPECT_EQ(slot(4, 70, 4), Ints{472});
  EXPECT_EQ(slot(4, 146, 4), Ints{1065});
  // The pool for units 73..94. Which weapon each one gets depends on the seed, so the check asks
  // for exactly one weapon from this list.
  const Ints p1 = {472, 391, 392,  477,  431,  418,  430, 469, 423, 473, 470,
                   468, 471, 1063, 1064, 1065, 1066, 467, 414, 384, 385};
  for (int u = 73; u <= 94; ++u) {
    Ints w = slot(4, u, 4);
    ASSERT_EQ(w.size(), 1u) << u;
    EXPECT_NE(std::find(p1.begin(), p1.end(), w[0]), p1.end()) << u;
  }
  for (int u = 145; u <= 147; ++u) {
    // Reads horse and shield from the content itself and derives the expected lance: 446 when both
    // are there, otherwise 0. The check thus holds even when the riders' equipment in the content
    // changes.
    const bool horse = slot(4, u, 6)[0] != 0, shield = slot(4, u, 3)[0] != 0;
    EXPECT_EQ(slot(4, u, 7), Ints{horse && shield ? 446 : 0}) << u;
  }

  // Experience steps.
  const auto& e = after.skill_info->experience_max;
  ASSERT_EQ(e.size(), before.skill_info->experience_max.size());
  ASSERT_GE(e.size(), 10u);
  EXPECT_EQ(Ints(e.begin(), e.begin() + 10), (Ints{100, 120, 144, 172, 207, 248, 298, 358, 429, 515}));

  // Price counts: the armour classes take their product's count.
  for (const auto& pp : after.product_price) {
    int t = static_cast<int>(pp->type);
    // Class t takes product t - 6, so 15 reads product 9 and 18 reads product 12. The products
    // must be long enough for that.
    if (t >= 15 && t <= 18) {
      EXPECT_EQ(pp->price_count, after.product[static_cast<size_t>(t - 6)]->count) << t;
    }
  }

  // Clan 5 is now clan 3's record, and the era has a relation for every pair i <= j.
  EXPECT_EQ(eng::FieldTraits<ClassClan>::Dump(*after.clan[5]), eng::FieldTraits<ClassClan>::Dump(*after.clan[3]));
  const ClassMod& era = *after.mod_type[static_cast<size_t>(after.mod)];
  const auto& all = era.all_clans;
  // The count of pairs i <= j among n clans, n(n + 1) / 2. Checking it first keeps the running
  // position k in the loops below within the list.
  ASSERT_EQ(era.clan_respect.size(), all.size() * (all.size() + 1) / 2);
  size_t k = 0;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i; j < all.size(); ++j, ++k) {
      const ClassClanRespect& r = *era.clan_respect[k];
      // all_clans holds positions in the clan list, while a relation stores the clan's index, so
      // the expected value goes through the clan record.
      EXPECT_EQ(static_cast<int>(r.clan1), after.clan[static_cast<size_t>(all[i])]->index) << k;
      EXPECT_EQ(static_cast<int>(r.clan2), after.clan[static_cast<size_t>(all[j])]->index) << k;
    }
  EXPECT_EQ(era.clan_respect[1]->name, "Player-Rus");
}

// One copy serves all cases, because none of them may change it. Exit code 1 is a command refusing
// the content and 2 a wrong command line. In the second case a valid command comes before the
// unknown one, so the files must stay unchanged even though part of the line could have been
// carried out.
TEST_F(ContentToolTest, RefusedOrMistypedRunsWriteNothing) {
  const auto copy = Copy("content");
  const std::string files = Files(copy);
  struct Case {
    std::string args;
    int exit_code;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"--paste-clan 40 run CopyClan", 1, "CopyClan refused: clan 40 to paste over is missing"},
      {"run CommandSetExperienceMax NoSuchCommand", 2, "unknown command \"NoSuchCommand\""},
      {"run", 2, "run needs at least one command"},
      {"--seed -3 run CommandSetLordsWeapon", 2, "--seed takes a whole number"},
      {"check CommandSetClanWeapon", 2, "check takes no commands"},
  };
  for (const auto& c : cases) {
    ToolRun r = Tool(copy, c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_EQ(Files(copy), files) << c.args;
  }
  // After the failed runs the content must still pass the tool's own check, and no staging folder
  // may be left in it.
  ToolRun check = Tool(copy, "check");
  EXPECT_EQ(check.exit_code, 0) << check.output;
  EXPECT_FALSE(std::filesystem::exists(copy / "campaign" / ".banneret-content-staging"));
}

TEST_F(ContentToolTest, TheSeedRepeatsARandomRun) {
  // Each run changes its content, so comparing seeds takes three separate copies with the same
  // start. Equal text for a and b shows that the seed determines the result; c differs in the seed
  // alone and must differ in text.
  const auto a = Copy("a"), b = Copy("b"), c = Copy("c");
  ASSERT_EQ(Tool(a, "--seed 9 run CommandSetLordsWeapon").exit_code, 0);
  ASSERT_EQ(Tool(b, "--seed 9 run CommandSetLordsWeapon").exit_code, 0);
  ASSERT_EQ(Tool(c, "--seed 10 run CommandSetLordsWeapon").exit_code, 0);
  EXPECT_EQ(Files(a), Files(b));
  EXPECT_NE(Files(a), Files(c));
}

}  // namespace
