// The battle's and the town's edits of the player's saved army, in both forms of the map
// armies file.
#include <optional>
#include <tuple>

#include "engine/core/random.h"
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

// One saved stack; al -1 stands for a missing "al".
struct Row {
  int cl, ty, co, al, ex, l;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << "{" << r.cl << "," << r.ty << "," << r.co << "," << r.al << "," << r.ex << "," << r.l << "}";
}

// The saved army as the file holds it: its "co" and every stack element or key present,
// stale ones included.
struct SavedArmy {
  int co = 0, sl = 0;
  std::vector<Row> stacks;
};

class ArmyEditsTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    eng::Random::InitState(3);
    // The campaign saves the whole slot before it enters a battle or a town.
    SetSaved(0, 0);
    Build();
    info->clan[1]->soldier_type = {0, 1, 2};
    StartScene();  // a new slot: the campaign starts with the scene
    info->Save();
    eng::Settings::Save();
    eng::Runtime::Reset();
  }

  // Writes the player's saved army (cl_0/ut_0/u_0, or the keys of 0_0_0): every row, of
  // which the first `co` are its stacks (default all).
  void WriteArmy(bool file, const std::vector<Row>& rows, std::optional<int> co = {}) {
    const int n = co.value_or(static_cast<int>(rows.size()));
    if (file) {
      std::string xml = R"(<root><cl_0><ut_0><u_0 x="1" y="0" z="2" cl="0" ki="0" co=")" + std::to_string(n) +
                        R"(" re="0" sq="0" ga="1" gw="0" sl="-1" iu="-1">)";
      for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        xml += "<s_" + std::to_string(i) + " cl=\"" + std::to_string(r.cl) + "\" ty=\"" + std::to_string(r.ty) +
               "\" co=\"" + std::to_string(r.co) + "\"" +
               (r.al >= 0 ? " al=\"" + std::to_string(r.al) + "\"" : std::string()) + " ex=\"" + std::to_string(r.ex) +
               "\" l=\"" + std::to_string(r.l) + "\"/>";
      }
      xml += "<t_0>0</t_0><t_1>0</t_1><t_2>0</t_2><t_3>0</t_3></u_0></ut_0></cl_0></root>";
      WriteSlotXml("SUNITS", xml);
      return;
    }
    WriteSlotRaw("SUNITS", "");
    eng::Settings::SetInt("0uc0_0_0", 0);
    eng::Settings::SetInt("0ul0_0_0", n);
    eng::Settings::SetInt("0usl0_0_0", -1);
    for (size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const std::string a = "0_0_0_" + std::to_string(i);
      eng::Settings::SetInt("0sc" + a, r.cl);
      eng::Settings::SetInt("0st" + a, r.ty);
      eng::Settings::SetInt("0sl" + a, r.co);
      if (r.al >= 0)
        eng::Settings::SetInt("0sal" + a, r.al);
      else
        eng::Settings::DeleteKey("0sal" + a);
      eng::Settings::SetInt("0se" + a, r.ex);
      eng::Settings::SetInt("0slo" + a, r.l);
    }
  }

  SavedArmy ReadArmy(bool file) {
    SavedArmy out;
    if (file) {
      pugi::xml_document doc;
      EXPECT_TRUE(doc.load_string(SlotXml("SUNITS").c_str()));
      pugi::xml_node u = doc.child("root").child("cl_0").child("ut_0").child("u_0");
      out.co = u.attribute("co").as_int();
      out.sl = u.attribute("sl").as_int();
      for (int i = 0;; ++i) {
        pugi::xml_node s = u.child(("s_" + std::to_string(i)).c_str());
        if (!s) break;
        out.stacks.push_back({s.attribute("cl").as_int(), s.attribute("ty").as_int(), s.attribute("co").as_int(),
                              s.attribute("al") ? s.attribute("al").as_int() : -1, s.attribute("ex").as_int(),
                              s.attribute("l").as_int()});
      }
      return out;
    }
    out.co = eng::Settings::GetInt("0ul0_0_0");
    out.sl = eng::Settings::GetInt("0usl0_0_0");
    for (int i = 0;; ++i) {
      const std::string a = "0_0_0_" + std::to_string(i);
      if (!eng::Settings::HasKey("0sc" + a)) break;
      out.stacks.push_back({eng::Settings::GetInt("0sc" + a), eng::Settings::GetInt("0st" + a),
                            eng::Settings::GetInt("0sl" + a), eng::Settings::GetInt("0sal" + a, -1),
                            eng::Settings::GetInt("0se" + a), eng::Settings::GetInt("0slo" + a)});
    }
    return out;
  }

  // How often the player's army element holds a child of this name.
  int Elements(const std::string& name) {
    pugi::xml_document doc;
    doc.load_string(SlotXml("SUNITS").c_str());
    int n = 0;
    for (pugi::xml_node c : doc.child("root").child("cl_0").child("ut_0").child("u_0").children(name.c_str())) {
      (void)c;
      ++n;
    }
    return n;
  }

  // A town or battle scene (no campaign map).
  void Scene() {
    Build(false);
    StartScene();
  }

  ClassUnitInfo& Hero() { return *info->unit_info.at(1); }  // the hero for hire (4, 1)

  // The player's commander, a recruit stack and three stacks of other clans.
  const std::vector<Row> five_ = {
      {0, 0, 1, 1, 0, 1}, {0, 1, 6, 5, 10, 0}, {1, 1, 4, 4, 0, 0}, {1, 2, 3, 3, 0, 0}, {4, 0, 2, 2, 0, 0}};
};

class ArmyEditsFormTest : public ArmyEditsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ArmyEditsFormTest, HiringAnExistingTypeRaisesItsStack) {
  // "al" present, or missing (it then counts as "co").
  for (int al : {3, -1}) {
    SCOPED_TRACE(al);
    WriteArmy(GetParam(), {{0, 0, 1, 1, 0, 1}, {0, 1, 5, al, 0, 0}});
    Scene();
    info->AddSolder(0, 1);
    const SavedArmy a = ReadArmy(GetParam());
    EXPECT_EQ(a.co, 2);
    ASSERT_EQ(a.stacks.size(), 2u);
    EXPECT_EQ(a.stacks[1], (Row{0, 1, 6, al >= 0 ? al + 1 : 6, 0, 0}));
    eng::Runtime::Reset();
  }
}

TEST_P(ArmyEditsFormTest, HiringANewTypeAppendsAStack) {
  WriteArmy(GetParam(), {{0, 0, 1, 1, 0, 1}, {0, 1, 5, 5, 0, 0}});
  Scene();
  info->AddSolder(1, 2);
  const SavedArmy a = ReadArmy(GetParam());
  EXPECT_EQ(a.co, 3);
  ASSERT_EQ(a.stacks.size(), 3u);
  EXPECT_EQ(a.stacks[2], (Row{1, 2, 1, 1, 0, 0}));
  EXPECT_EQ(a.stacks[1], (Row{0, 1, 5, 5, 0, 0}));
}

TEST_P(ArmyEditsFormTest, BattleWritesItsOutcomeAndLeavesStaleStacks) {
  WriteArmy(GetParam(), five_);
  Scene();
  // The battle took two stacks and wounded soldiers of the rest.
  auto army = std::make_shared<ClassGlobalMapUnit>();
  army->start_loss = 1;
  army->unit = {Stack(0, 0, 1, 1, true, 0), Stack(0, 1, 4, 2, false, 30), Stack(1, 1, 1, 0, false, 5)};
  // An army the file does not hold is left out.
  auto stranger = std::make_shared<ClassGlobalMapUnit>();
  stranger->index_clan = 1;
  stranger->index_unit = 5;
  stranger->unit = {Stack(1, 1, 9, 9, false, 0)};
  info->SaveFihtUnits({army, stranger});

  const SavedArmy a = ReadArmy(GetParam());
  EXPECT_EQ(a.co, 3);
  EXPECT_EQ(a.sl, 1);
  ASSERT_EQ(a.stacks.size(), 5u);
  EXPECT_EQ(a.stacks[0], (Row{0, 0, 1, 1, 0, 1}));
  EXPECT_EQ(a.stacks[1], (Row{0, 1, 4, 2, 30, 0}));
  EXPECT_EQ(a.stacks[2], (Row{1, 1, 1, 0, 5, 0}));
  EXPECT_EQ(a.stacks[3], five_[3]);  // stale, never read again
  EXPECT_EQ(a.stacks[4], five_[4]);
  if (GetParam())
    EXPECT_EQ(SlotXml("SUNITS").find("u_5"), std::string::npos);
  else
    EXPECT_FALSE(eng::Settings::HasKey("0uc1_0_5"));

  // The campaign map reads three stacks.
  eng::Settings::Save();
  eng::Runtime::Reset();
  Build();
  info->clan[1]->soldier_type = {0, 1, 2};
  StartScene();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  ClassGlobalMapUnit& player = *info->global_unit[0];
  ASSERT_EQ(player.unit.size(), 3u);
  EXPECT_EQ(player.unit[0], player.commander);
  EXPECT_EQ(std::tie(player.unit[2]->clan, player.unit[2]->type, player.unit[2]->count), std::make_tuple(1, 1, 1));
  EXPECT_EQ(player.start_loss, 1);
}

TEST_P(ArmyEditsFormTest, HiringAfterABattleReplacesTheStaleStack) {
  struct Case {
    const char* name;
    void (sc_info::*hire)(int, int);
    int clan, type;
  };
  for (const Case& c : {Case{"soldier", &sc_info::AddSolder, 4, 0}, Case{"hero", &sc_info::AddHero, 4, 1}}) {
    SCOPED_TRACE(c.name);
    WriteArmy(GetParam(), five_, 3);  // a battle lowered "co" to 3
    Scene();
    sc_info* db = info;  // a member-pointer call through a member trips GCC's vptr check
    (db->*c.hire)(c.clan, c.type);
    const SavedArmy a = ReadArmy(GetParam());
    EXPECT_EQ(a.co, 4);
    ASSERT_EQ(a.stacks.size(), 5u);
    EXPECT_EQ(a.stacks[3], (Row{c.clan, c.type, 1, 1, 0, 0}));
    EXPECT_EQ(a.stacks[4], five_[4]);
    if (GetParam()) {
      EXPECT_EQ(Elements("s_3"), 1);
    }
    eng::Runtime::Reset();
  }
}

TEST_P(ArmyEditsFormTest, HiringTheSameHeroTwiceChangesNothingTheSecondTime) {
  WriteArmy(GetParam(), {{0, 0, 1, 1, 0, 1}, {0, 1, 5, 5, 0, 0}});
  Scene();
  EXPECT_FALSE(info->CheckHero(4, 1));
  info->AddHero(4, 1);
  EXPECT_TRUE(info->CheckHero(4, 1));
  const SavedArmy first = ReadArmy(GetParam());
  EXPECT_EQ(first.co, 3);
  ASSERT_EQ(first.stacks.size(), 3u);
  EXPECT_EQ(first.stacks[2], (Row{4, 1, 1, 1, 0, 0}));
  EXPECT_EQ(Hero().status, EnumUnitStatus::Squad);
  EXPECT_GE(Hero().timer, 60);
  EXPECT_LE(Hero().timer, 119);

  const std::string text = SlotXml("SUNITS");
  const int timer = Hero().timer;
  Hero().status = EnumUnitStatus::Left;  // shows whether the second hire touches it
  info->AddHero(4, 1);
  EXPECT_EQ(SlotXml("SUNITS"), text);
  EXPECT_EQ(ReadArmy(GetParam()).stacks, first.stacks);
  EXPECT_EQ(Hero().status, EnumUnitStatus::Left);
  EXPECT_EQ(Hero().timer, timer);
}

TEST_P(ArmyEditsFormTest, QueriesCountOnlyTheArmysStacks) {
  // The player and 12 soldiers in two stacks; a stale hero stack past "co".
  WriteArmy(GetParam(), {{0, 0, 1, 1, 0, 1}, {0, 1, 5, 5, 0, 0}, {1, 1, 7, 3, 0, 0}, {4, 1, 100, 100, 0, 0}}, 3);
  Scene();
  EXPECT_EQ(info->GetSaveMaxSolders(), 13);
  EXPECT_TRUE(info->CheckHero(1, 1));
  EXPECT_FALSE(info->CheckHero(4, 1));
}

INSTANTIATE_TEST_SUITE_P(BothForms, ArmyEditsFormTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "File" : "StoredSettings"; });

TEST_F(ArmyEditsTest, BattleArmyWithMoreStacksThanElementsKeepsTheFileLoadable) {
  WriteArmy(true, {{0, 0, 1, 1, 0, 1}});
  Scene();
  auto army = std::make_shared<ClassGlobalMapUnit>();
  army->unit = {Stack(0, 0, 1, 1, true, 0), Stack(0, 1, 2, 2, false, 0)};
  info->SaveFihtUnits({army});
  const SavedArmy a = ReadArmy(true);
  EXPECT_EQ(a.co, 2);
  ASSERT_EQ(a.stacks.size(), 2u);
  EXPECT_EQ(a.stacks[1], (Row{0, 1, 2, 2, 0, 0}));
  eng::Runtime::Reset();
  Scene();
  EXPECT_FALSE(info->damaged) << info->damaged_text;
}

TEST_F(ArmyEditsTest, EditsChangeNothingWithoutAUsableArmy) {
  const std::string army =
      R"(<root><cl_0><ut_0><u_0 x="1" y="0" z="2" cl="0" ki="0" co="1" re="0" sq="0" ga="1" gw="0" sl="-1">)"
      R"(<s_0 cl="0" ty="0" co="1" ex="0"/></u_0></ut_0></cl_0></root>)";
  struct Case {
    const char* name;
    std::string xml;
    int clan, type;  // of the hire
    int max_solders;
  };
  const Case cases[] = {
      {"no army of the player", R"(<root><cl_1><ut_0/></cl_1></root>)", 4, 1, 0},
      {"damaged file", R"(<root><cl_0><ut_0><u_0 x="1" y="0" z="2" cl="0"/></ut_0></cl_0></root>)", 4, 1, 0},
      {"not Base64", "", 4, 1, 0},
      {"unknown unit type", army, 4, 7, 1},
      {"unknown clan", army, 12, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSaved(0, 0);  // so the scene itself does not refuse the slot first
    if (c.xml.empty())
      WriteSlotRaw("SUNITS", "@@ not base64 @@");
    else
      WriteSlotXml("SUNITS", c.xml);
    Scene();
    const auto files = SlotFiles();
    info->AddSolder(c.clan, c.type);
    info->AddHero(c.clan, c.type);
    if (c.max_solders == 0) info->SaveFihtUnits({std::make_shared<ClassGlobalMapUnit>()});
    EXPECT_EQ(SlotFiles(), files);
    EXPECT_EQ(Hero().status, EnumUnitStatus::Tavern);
    EXPECT_EQ(info->GetSaveMaxSolders(), c.max_solders);
    EXPECT_FALSE(info->CheckHero(4, 1));
    eng::Runtime::Reset();
  }
}

}  // namespace
