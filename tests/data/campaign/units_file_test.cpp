// The map armies file: the armies of a new campaign, the map objects, the saved armies'
// round trip in both forms, and damaged files.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "engine/core/random.h"
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

class UnitsFileTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    eng::Random::InitState(7);
  }
  // Content changes of a test, made after each Build and before the scene starts.
  std::function<void()> tune;
  void Tune() {
    // The clans file derives this table (squad type -> unit type); it is given here so the
    // armies can be generated whatever that reader does.
    Clan(1).soldier_type = {0, 1, 2};
    if (tune) tune();
  }
  void NewGame() {
    SetSaved(0, 0);
    Build();
    Tune();
    StartScene();  // a new slot: the campaign starts with the scene
  }
  // The scene of a saved slot (the next start of the campaign).
  void Open() {
    Build();
    Tune();
    StartScene();
  }
  void Reopen() {
    eng::Settings::Save();
    eng::Runtime::Reset();
    Open();
  }
  // A slot saved whole, every file in the file form; no scene left.
  void SavedSlot() {
    NewGame();
    info->Save();
    eng::Settings::Save();
    eng::Runtime::Reset();
  }
  ClassGlobalMapUnit& Unit(int p) { return *info->global_unit.at(static_cast<size_t>(p)); }
  eng::Transform& Object(int p) { return *Unit(p).script_unit->transform(); }
  static int Soldiers(const ClassGlobalMapUnit& u) {
    int n = 0;
    for (const auto& s : u.unit)
      if (!s->lord) n += s->count;
    return n;
  }
};

using Row = std::tuple<int, int, int, int, int, bool>;  // clan, type, count, alive, experience, lord
std::vector<Row> Stacks(const ClassGlobalMapUnit& u) {
  std::vector<Row> out;
  for (const auto& s : u.unit) out.emplace_back(s->clan, s->type, s->count, s->count_alive, s->experience, s->lord);
  return out;
}

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST_F(UnitsFileTest, NewCampaignGivesThePlayerOnlyHisCommanderAndGeneratesTheOthers) {
  NewGame();
  ASSERT_FALSE(info->damaged);
  ClassGlobalMapUnit& player = Unit(0);
  ASSERT_EQ(player.unit.size(), 1u);
  EXPECT_EQ(player.unit[0], player.commander);
  EXPECT_EQ(player.start_loss, -1);

  // Enemy king: squad from the king's list, commander first, then shares 2 : 3 of mid 20.
  ClassGlobalMapUnit& enemy = Unit(1);
  EXPECT_EQ(enemy.squad, 0);
  ASSERT_EQ(enemy.unit.size(), 3u);
  EXPECT_EQ(enemy.unit[0], enemy.commander);
  const auto& a = *enemy.unit[1];
  const auto& b = *enemy.unit[2];
  EXPECT_EQ(std::tie(a.clan, a.type, b.clan, b.type), std::make_tuple(1, 1, 1, 2));
  EXPECT_GE(a.count, 5);  // 8 x 0.7 .. 8 x 1.3, whole part
  EXPECT_LE(a.count, 10);
  EXPECT_GE(b.count, 8);  // 12 x 0.7 .. 12 x 1.3
  EXPECT_LE(b.count, 15);
  EXPECT_EQ(a.count_alive, a.count);
  EXPECT_EQ(a.experience_max, 100);
  EXPECT_FALSE(a.lord);
  // The town's garrison is generated too (town list of its clan).
  EXPECT_GT(Soldiers(Unit(2)), 0);

  // Clan lists of the third pass.
  EXPECT_EQ(Clan(1).king, 1);
  EXPECT_EQ(enemy.home, 2);  // the town's owner is army 0 of clan 1
  EXPECT_EQ(Clan(0).unit, std::vector<int>{0});
  EXPECT_EQ(Clan(1).unit, std::vector<int>{1});
  EXPECT_EQ(Clan(1).building, std::vector<int>{2});
  EXPECT_EQ(Clan(1).native_buildings, std::vector<int>{2});
  EXPECT_EQ(Clan(1).native_unit[0]->value, std::vector<int>{1});
  EXPECT_EQ(Clan(1).native_unit[1]->value, std::vector<int>{2});
  EXPECT_EQ(enemy.icon, 2);  // on foot: the clan's man icon
}

TEST_F(UnitsFileTest, MapObjectsArePlacedAndEquipped) {
  NewGame();
  ASSERT_EQ(game->unit.size(), 3u);
  ASSERT_EQ(info->global_unit_transform.size(), 3u);
  ASSERT_EQ(game->buildings.size(), 1u);

  // The town stands on its marker.
  ClassGlobalMapUnit& town = Unit(2);
  sc_global_unit* town_object = town.script_unit.get();
  ASSERT_TRUE(town_object);
  EXPECT_EQ(game->buildings[0].get(), town_object);
  EXPECT_EQ(Object(2).localPosition(), eng::Vector3(100, 0, 50));
  EXPECT_EQ(town.scale, 4);
  EXPECT_EQ(town_object->power_index, 3);
  EXPECT_GE(town_object->fire_stone, 10);  // level 4: always
  EXPECT_LE(town_object->fire_stone, 29);
  sc_global_build* build = town.script_build.get();
  ASSERT_TRUE(build);
  EXPECT_EQ(build->old_buisness, std::vector<bool>(3, false));
  EXPECT_EQ(build->create_buisness.size(), 5u);
  EXPECT_EQ(build->build, town_marker->build);
  EXPECT_EQ(build->script_unit.get(), town_object);

  // Armies stand within 10 of their base: the enemy's home, the player's friend clan's town.
  for (int p : {0, 1}) {
    const eng::Vector3 pos = Object(p).localPosition();
    EXPECT_LE(std::abs(pos.x - 100), 10) << p;
    EXPECT_LE(std::abs(pos.z - 50), 10) << p;
    EXPECT_EQ(pos.y, 0) << p;
  }

  ClassGlobalMapUnit& enemy = Unit(1);
  sc_global_unit& e = *enemy.script_unit;
  EXPECT_EQ(enemy.name_home, info->Text(language->unit_name, 3));
  ASSERT_TRUE(e.script_move);
  EXPECT_EQ(e.script_move->script_unit.get(), &e);
  EXPECT_TRUE(e.script_bot);
  EXPECT_EQ(e.script_move->script_bot, e.script_bot);
  // A king carries 5..14 of 91/92, 5..14 of 87 and 1..4 of 84..86.
  int trade = 0, food = 0, other = 0;
  for (const auto& item : e.inventory) {
    if (item->index == 91 || item->index == 92)
      ++trade;
    else if (item->index == 87)
      ++food;
    else if (item->index >= 84 && item->index <= 86)
      ++other;
    else
      ADD_FAILURE() << "object " << item->index;
    EXPECT_EQ(item->condition, 100);
  }
  EXPECT_GE(trade, 5);
  EXPECT_LE(trade, 14);
  EXPECT_GE(food, 5);
  EXPECT_LE(food, 14);
  EXPECT_GE(other, 1);
  EXPECT_LE(other, 4);

  sc_global_unit& p = *Unit(0).script_unit;
  EXPECT_TRUE(p.player);
  EXPECT_TRUE(p.inventory.empty());
  EXPECT_FALSE(p.script_bot);
  EXPECT_EQ(game->script_unit.get(), &p);
}

TEST_F(UnitsFileTest, CommanderOfAnArmyOnFootLosesHisHorse) {
  struct Case {
    bool horses;
    int horse_left, icon;
  };
  for (const Case& c : {Case{false, 0, 2}, Case{true, 6, 3}}) {
    SCOPED_TRACE(c.horses);
    tune = [&] { info->squad_type[0]->squad[0]->horses = c.horses; };
    NewGame();
    EXPECT_EQ(UnitType(1, 0).armor[6]->value[0], c.horse_left);
    EXPECT_EQ(Unit(1).icon, c.icon);
    eng::Runtime::Reset();
  }
}

TEST_F(UnitsFileTest, ArmyWithoutShareOrSquadGetsNoSoldiers) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool logged;  // the army's index is logged
  };
  auto shares = [&](int a, int b) {
    info->squad_type[0]->squad[0]->squad[0]->procent = a;
    info->squad_type[0]->squad[0]->squad[1]->procent = b;
  };
  auto mid = [&](int units) { info->global_unit[1]->min_units = info->global_unit[1]->max_units = units; };
  const Case cases[] = {
      {"no shares (0 / 0)", [&] { shares(0, 0); }, false},
      {"no shares, mid 0",
       [&] {
         shares(0, 0);
         mid(0);
       },
       false},
      {"shares that cancel out (x / 0)", [&] { shares(2, -2); }, false},
      {"squad past the make-ups", [&] { info->global_unit[1]->squad = 3; }, true},
      {"no squad to draw", [&] { Clan(1).squad_type_king.clear(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    tune = c.change;
    NewGame();
    ClassGlobalMapUnit& enemy = Unit(1);
    ASSERT_EQ(enemy.unit.size(), 1u);
    EXPECT_EQ(enemy.unit[0], enemy.commander);
    EXPECT_EQ(LogHas("map unit 1 has no squad make-up"), c.logged);
    eng::Runtime::Reset();
  }
}

// mid 0 makes every base 0 (procent / inf), below 0 the bases are negative: a share then
// gives one soldier or none, and none at all once its base is -1/0.7 or lower.
TEST_F(UnitsFileTest, ArmyWithMidZeroOrBelowGetsAtMostOneSoldierAShare) {
  struct Case {
    const char* name;
    int units;     // min_units = max_units
    int a, b;      // procent of the shares (unit types 1 and 2)
    bool a_gives;  // the share can give its soldier
    bool b_gives;
  };
  // At mid -2 the bases are -0.2 and -1.8.
  const Case cases[] = {{"mid 0", 0, 2, 3, true, true}, {"mid -2", -2, 1, 9, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<int, int> armies_with;  // unit type -> seeds whose army has its stack
    const int seeds = 16;
    for (int seed = 1; seed <= seeds; ++seed) {
      tune = [&] {
        info->global_unit[1]->min_units = info->global_unit[1]->max_units = c.units;
        info->squad_type[0]->squad[0]->squad[0]->procent = c.a;
        info->squad_type[0]->squad[0]->squad[1]->procent = c.b;
        eng::Random::InitState(static_cast<uint32_t>(seed));
      };
      NewGame();
      ClassGlobalMapUnit& enemy = Unit(1);
      ASSERT_GE(enemy.unit.size(), 1u);
      EXPECT_EQ(enemy.unit[0], enemy.commander);
      for (size_t i = 1; i < enemy.unit.size(); ++i) {
        const ClassGlobalTypeUnit& st = *enemy.unit[i];
        EXPECT_EQ(st.count, 1);
        EXPECT_EQ(st.count_alive, 1);
        ++armies_with[st.type];
      }
      eng::Runtime::Reset();
    }
    // Over the seeds a share that can give its soldier does so sometimes, not always.
    for (auto [type, gives] : {std::pair{1, c.a_gives}, std::pair{2, c.b_gives}}) {
      SCOPED_TRACE(type);
      if (gives) {
        EXPECT_GT(armies_with[type], 0);
        EXPECT_LT(armies_with[type], seeds);
      } else {
        EXPECT_EQ(armies_with[type], 0);
      }
    }
  }
}

TEST_F(UnitsFileTest, AuthoredStacksStayBehindTheCommander) {
  std::shared_ptr<ClassGlobalTypeUnit> guard, veteran, garrison;
  tune = [&] {
    guard = Stack(0, 1, 3);
    veteran = Stack(1, 2, 4, 2, false, 30);
    garrison = Stack(1, 1, 6);
    info->global_unit[0]->unit = {guard};
    info->global_unit[1]->unit = {veteran};
    town_marker->unit->unit = {garrison};
  };
  NewGame();
  ASSERT_FALSE(info->damaged);
  auto check = [&] {
    ClassGlobalMapUnit& player = Unit(0);
    EXPECT_EQ(player.unit, (std::vector<std::shared_ptr<ClassGlobalTypeUnit>>{player.commander, guard}));
    ClassGlobalMapUnit& enemy = Unit(1);
    ASSERT_GE(enemy.unit.size(), 3u);  // the generated soldiers follow
    EXPECT_EQ(enemy.unit[0], enemy.commander);
    EXPECT_EQ(enemy.unit[1], veteran);
    EXPECT_EQ(std::count(enemy.unit.begin(), enemy.unit.end(), enemy.commander), 1);
    EXPECT_EQ(Stacks(enemy)[1], Row(1, 2, 4, 2, 30, false));
    ClassGlobalMapUnit& town = Unit(2);
    ASSERT_GE(town.unit.size(), 2u);
    EXPECT_EQ(town.unit[0], garrison);
  };
  check();
  // A second load of the scene finds the commander at the head and keeps him once.
  info->LoadUnits();
  info->CreateUnits();
  check();
}

TEST_F(UnitsFileTest, LoadingTwiceRebuildsInsteadOfAdding) {
  NewGame();
  const auto old_objects = info->global_unit_transform;
  info->LoadUnits();
  info->CreateUnits();
  Frames(1);
  for (const auto& t : old_objects) EXPECT_FALSE(t);  // replaced, not left on the map
  EXPECT_EQ(info->global_unit_transform.size(), 3u);
  EXPECT_EQ(game->unit.size(), 3u);
  EXPECT_EQ(game->buildings.size(), 1u);
  EXPECT_EQ(Clan(1).unit, std::vector<int>{1});
  EXPECT_EQ(Clan(1).building, std::vector<int>{2});
  EXPECT_EQ(Clan(1).native_buildings, std::vector<int>{2});
  EXPECT_EQ(Clan(1).native_unit[0]->value, std::vector<int>{1});
  EXPECT_EQ(Clan(0).native_unit[0]->value, std::vector<int>{0});
  EXPECT_EQ(Unit(0).unit.size(), 1u);
  EXPECT_EQ(std::count(Unit(1).unit.begin(), Unit(1).unit.end(), Unit(1).commander), 1);
  EXPECT_LE(Unit(1).script_unit->inventory.size(), 14u + 14u + 4u);
}

// ---- saved armies ----

struct Saved {
  int clan, king, recruit, squad, gate, gate_weapon, start_loss, ignore_unit;
  std::vector<int> dialog, tower;
  std::vector<Row> stacks;
  uint32_t x, y, z;
  bool operator==(const Saved&) const = default;
};

class UnitsRoundTripTest : public UnitsFileTest, public ::testing::WithParamInterface<bool> {
 protected:
  Saved Take(int p) {
    ClassGlobalMapUnit& u = Unit(p);
    const eng::Vector3 pos = Object(p).localPosition();
    return {u.clan,        u.king,   u.recruit, u.squad,   u.gate,      u.gate_weapon, u.start_loss,
            u.ignore_unit, u.dialog, u.tower,   Stacks(u), Bits(pos.x), Bits(pos.y),   Bits(pos.z)};
  }
};

TEST_P(UnitsRoundTripTest, SavedArmiesReadBackExactly) {
  const bool file = GetParam();
  NewGame();
  if (!file) DeleteSlotFile("SUNITS");  // a slot from before the files: stored settings

  ClassGlobalMapUnit& player = Unit(0);
  Object(0).SetLocalPosition({0.1f, -3.3333333f, 1e-7f});
  auto hired = std::make_shared<ClassGlobalTypeUnit>();
  hired->clan = 0;
  hired->type = 1;
  hired->count = 5;
  hired->count_alive = 4;
  hired->experience = 9;
  player.unit.push_back(hired);
  player.start_loss = 1;

  ClassGlobalMapUnit& enemy = Unit(1);
  Object(1).SetLocalPosition({12345.678f, 0.5f, -0.3f});
  enemy.unit[1]->count_alive = enemy.unit[1]->count - 2;
  enemy.unit[1]->experience = 42;
  enemy.ignore_unit = 0;
  enemy.recruit = 2;
  enemy.dialog = {1, 2, 3, 4, 5, 6};

  ClassGlobalMapUnit& town = Unit(2);
  town.gate = 3;
  town.gate_weapon = 2;
  town.tower = {1, 2, 3, 4};
  town.recruit = 1;
  town.start_loss = 5;
  town.ignore_unit = 7;

  const std::vector<Saved> before = {Take(0), Take(1), Take(2)};
  info->Save();
  ASSERT_EQ(!SlotXml("SUNITS").empty(), file);
  Reopen();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  for (int p = 0; p < 3; ++p) EXPECT_EQ(Take(p), before[static_cast<size_t>(p)]) << "map unit " << p;
  // The lord stacks are the armies' commander objects again.
  EXPECT_EQ(Unit(0).unit[0], Unit(0).commander);
  EXPECT_EQ(Unit(1).unit[0], Unit(1).commander);
}

INSTANTIATE_TEST_SUITE_P(BothForms, UnitsRoundTripTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "File" : "StoredSettings"; });

std::vector<std::string> Names(pugi::xml_node n, bool attributes) {
  std::vector<std::string> out;
  if (attributes)
    for (auto a : n.attributes()) out.emplace_back(a.name());
  else
    for (auto c : n.children()) out.emplace_back(c.name());
  return out;
}

TEST_F(UnitsFileTest, WritesTheLayoutOtherBuildsRead) {
  NewGame();
  info->Save();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(SlotXml("SUNITS").c_str()));
  pugi::xml_node root = doc.child("root");
  EXPECT_EQ(Names(root, false), (std::vector<std::string>{"cl_0", "cl_1", "cl_4"}));
  EXPECT_EQ(Names(root.child("cl_4"), false), (std::vector<std::string>{"ut_0", "ut_1", "ut_2", "ut_3"}));
  pugi::xml_node enemy = root.child("cl_1").child("ut_0").child("u_0");
  EXPECT_EQ(Names(enemy, true), (std::vector<std::string>{"x", "y", "z", "cl", "ki", "co", "re", "sq", "ga", "gw", "sl",
                                                          "iu", "d0", "d1", "d2", "d3", "d4", "d5"}));
  EXPECT_EQ(Names(enemy, false), (std::vector<std::string>{"s_0", "s_1", "s_2", "t_0", "t_1", "t_2", "t_3"}));
  EXPECT_EQ(Names(enemy.child("s_0"), true), (std::vector<std::string>{"cl", "ty", "co", "al", "ex", "l"}));
  EXPECT_STREQ(enemy.child("s_0").attribute("l").value(), "1");
  EXPECT_STREQ(enemy.attribute("co").value(), "3");
  EXPECT_TRUE(root.child("cl_1").child("ut_1").child("u_0"));  // the town
}

TEST_F(UnitsFileTest, StoredSettingsUseTheSlotAndAddressInTheirKeys) {
  NewGame();
  DeleteSlotFile("SUNITS");
  Unit(2).tower = {0, 0, 8, 0};
  info->Save();
  EXPECT_EQ(eng::Settings::GetInt("0sl0_0_0_0", -1), 1);  // the player's first stack count
  EXPECT_EQ(eng::Settings::GetInt("0uc1_0_0", -1), 1);
  EXPECT_EQ(eng::Settings::GetInt("0ul1_0_0", -1), 3);
  EXPECT_EQ(eng::Settings::GetInt("0ut1_1_0_2", -1), 8);
  EXPECT_FALSE(eng::Settings::HasKey("0ug1_0_0"));  // gates and towers only for places
  EXPECT_TRUE(eng::Settings::HasKey("0ug1_1_0"));
}

TEST_F(UnitsFileTest, MissingOptionalAttributesTakeTheirDefaults) {
  SavedSlot();
  WriteSlotXml("SUNITS", R"(<root>
    <cl_0><ut_0><u_0 x="5" y="0" z="5" cl="0" ki="0" co="1" re="0" sq="0" ga="1" gw="0" sl="-1">
      <s_0 cl="0" ty="0" co="1" ex="0"/></u_0></ut_0></cl_0>
    <cl_1><ut_0><u_0 x="7" y="0.25" z="-7" cl="1" ki="1" co="3" re="0" sq="0" ga="1" gw="0" sl="-1" d2="9">
      <s_0 cl="1" ty="0" co="1" ex="0"/>
      <s_1 cl="1" ty="1" co="7" ex="3"/>
      <s_2 cl="1" ty="2" co="4" al="2" ex="0" l="0"/></u_0></ut_0></cl_1></root>)");
  Open();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  // "l" missing: a character type is the lord, so the commander stands in its place.
  ASSERT_EQ(Unit(0).unit.size(), 1u);
  EXPECT_EQ(Unit(0).unit[0], Unit(0).commander);
  ClassGlobalMapUnit& enemy = Unit(1);
  ASSERT_EQ(enemy.unit.size(), 3u);
  EXPECT_EQ(enemy.unit[0], enemy.commander);
  EXPECT_EQ(Stacks(enemy)[1], Row(1, 1, 7, 7, 3, false));  // "al" missing: all alive
  EXPECT_EQ(Stacks(enemy)[2], Row(1, 2, 4, 2, 0, false));
  EXPECT_EQ(enemy.ignore_unit, -1);  // "iu" missing: the content's
  EXPECT_EQ(enemy.dialog, (std::vector<int>{0, 0, 9, 0, 0, 0}));
  EXPECT_EQ(Object(1).localPosition(), eng::Vector3(7, 0.25f, -7));
  // A map unit without an element is set up new.
  EXPECT_EQ(Unit(2).start_loss, -1);
  EXPECT_GT(Soldiers(Unit(2)), 0);
}

TEST_F(UnitsFileTest, DamagedFileIsRefusedBeforeAnythingChanges) {
  const std::string good =
      R"(<root><cl_0><ut_0>)"
      R"(<u_0 x="1.5" y="0" z="-2" cl="0" ki="0" co="2" re="0" sq="0" ga="1" gw="0" sl="-1" iu="-1" d0="0">)"
      R"(<s_0 cl="0" ty="0" co="1" al="1" ex="0" l="1"/><s_1 cl="0" ty="1" co="4" al="4" ex="0" l="0"/>)"
      R"(<t_0>0</t_0></u_0></ut_0></cl_0></root>)";
  struct Case {
    const char* name;
    std::string from, to;
  };
  const Case cases[] = {
      {"valid", "", ""},
      {"army clan missing", R"( cl="0" ki)", " ki"},
      {"king not a number", R"(ki="0")", R"(ki="one")"},
      {"x not a number", R"(x="1.5")", R"(x="1,5")"},
      {"x not finite", R"(x="1.5")", R"(x="nan")"},
      {"z missing", R"( z="-2")", ""},
      {"stack count names a missing stack", R"(co="2" re)", R"(co="3" re)"},
      {"stack type missing", R"(ty="1" )", ""},
      {"stack alive not a number", R"(al="4")", R"(al="four")"},
      {"stack lord not a number", R"(l="0")", R"(l="no")"},
      {"ignore not a number", R"(iu="-1")", R"(iu="none")"},
      {"dialog not a number", R"(d0="0")", R"(d0="x")"},
      {"tower not a number", "<t_0>0</t_0>", "<t_0>high</t_0>"},
      {"army clan out of range", R"(z="-2" cl="0")", R"(z="-2" cl="5")"},
      {"stack clan out of range", R"(<s_1 cl="0")", R"(<s_1 cl="9")"},
      {"stack type out of range", R"(ty="1")", R"(ty="2")"},
      {"stack type negative", R"(ty="1")", R"(ty="-1")"},
  };
  SavedSlot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string xml = good;
    if (!c.from.empty()) {
      const size_t at = xml.find(c.from);
      ASSERT_NE(at, std::string::npos);
      xml.replace(at, c.from.size(), c.to);
    }
    WriteSlotXml("SUNITS", xml);
    Open();
    const bool valid = c.from.empty();
    EXPECT_EQ(info->damaged, !valid);
    if (valid) {
      EXPECT_EQ(Unit(0).unit.size(), 2u);
    } else {
      EXPECT_NE(info->damaged_text.find("SUNITS0.xml"), std::string::npos) << info->damaged_text;
      EXPECT_TRUE(game->unit.empty());
      EXPECT_TRUE(Unit(0).unit.empty());
      EXPECT_TRUE(Unit(1).unit.empty());
      EXPECT_EQ(Unit(1).start_loss, 0);
    }
    eng::Runtime::Reset();
  }
}

TEST_F(UnitsFileTest, StoredSettingsNamingNoUnitTypeAreRefused) {
  SavedSlot();
  WriteSlotRaw("SUNITS", "");
  eng::Settings::SetInt("0uc0_0_0", 0);
  eng::Settings::SetInt("0ul0_0_0", 2);
  eng::Settings::SetInt("0sc0_0_0_1", 9);
  Open();
  EXPECT_TRUE(info->damaged);
  EXPECT_NE(info->damaged_text.find("0_0_0_1"), std::string::npos) << info->damaged_text;
  EXPECT_TRUE(Unit(0).unit.empty());
  EXPECT_TRUE(Clan(1).unit.empty());
}

// ---- the player's army after the characters are read ----

TEST_F(UnitsFileTest, PlayerArmyHeroesAreOrderedAndWoundedOnesCountNotAlive) {
  // Health 100 at most (Health 10 x factor 10): a hero below a third of it is wounded.
  struct Case {
    int health, alive;
  };
  for (const Case& c : {Case{100, 1}, Case{33, 1}, Case{32, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.health);
    NewGame();
    UnitType(0, 0).hero = true;  // the player leads the list of heroes
    UnitType(0, 0).health = 0;   // the first hero counts alive whatever his health
    UnitType(4, 1).health = c.health;
    ClassGlobalMapUnit& army = *info->player_global_unit;
    auto make = [](int clan, int type, int count) {
      auto s = std::make_shared<ClassGlobalTypeUnit>();
      s->clan = clan;
      s->type = type;
      s->count = s->count_alive = count;
      return s;
    };
    auto soldier = make(0, 1, 5), lord = make(1, 0, 1), hero = make(4, 1, 3);
    army.unit = {army.commander, soldier, lord, hero};
    info->unit_info[1]->status = EnumUnitStatus::Tavern;
    info->LoadPlayerUnits();
    EXPECT_EQ(army.unit, (std::vector<std::shared_ptr<ClassGlobalTypeUnit>>{army.commander, hero, soldier}));
    EXPECT_EQ(army.character_counts, 2);
    EXPECT_EQ(army.commander->count_alive, 1);
    EXPECT_EQ(hero->count, 1);
    EXPECT_EQ(hero->count_alive, c.alive);
    EXPECT_EQ(soldier->count_alive, 5);
    EXPECT_EQ(info->unit_info[1]->status, EnumUnitStatus::Squad);
    eng::Runtime::Reset();
  }
}

TEST_F(UnitsFileTest, HeroNotInThePlayerArmyGoesBackToTheTavern) {
  NewGame();
  info->unit_info[1]->status = EnumUnitStatus::Squad;
  info->LoadPlayerUnits();
  EXPECT_EQ(info->unit_info[1]->status, EnumUnitStatus::Tavern);
  info->unit_info[1]->status = EnumUnitStatus::Left;
  info->LoadPlayerUnits();
  EXPECT_EQ(info->unit_info[1]->status, EnumUnitStatus::Left);
}

}  // namespace
