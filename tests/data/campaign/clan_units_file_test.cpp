// The clan units file: what saved unit types (heroes, lords) gained, laid over the
// content's unit types, in the slot file and the older stored-settings form.
#include <sstream>
#include <tuple>

#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

class ClanUnitsFileTest : public test::CampaignTest {
 protected:
  // A battle-like scene of slot 0 that has read nothing yet. Without `file` the slot has no
  // clan units file (the older stored-settings form).
  void StartScene0(bool saved = true, bool file = true) {
    SetSaved(0, 0);
    Build(false);
    if (!file) DeleteSlotFile("SCU");
    StartScene();
    SetSaved(0, saved ? 1 : 0);
    ASSERT_FALSE(info->damaged) << info->damaged_text;
  }

  ClassGlobalUnit& Hero() { return UnitType(4, 1); }
  ClassGlobalUnit& Player() { return UnitType(0, 0); }

  // Distinct values in every stored field of every unit type.
  void Scribble(int base) {
    int n = base;
    for (auto& cl : info->clan)
      for (auto& u : cl->units) {
        u->level = ++n;
        u->health = ++n;
        u->health_restore = ++n;
        u->skills->score = ++n;
        u->skills->experience = ++n;
        for (auto& b : u->skills->base_skill) b->score = ++n, b->score_skills = ++n;
        for (auto& k : u->skills->skill) k->score = ++n, k->experience = ++n;
        for (auto& b : u->body) b->value[0] = ++n;
        for (size_t m = 0; m < u->item.size(); ++m) {
          u->SetItemIndex(static_cast<int>(m), ++n % 100);
          u->item[m]->health = static_cast<float>(++n);
          u->item[m]->condition = static_cast<float>(++n);
        }
      }
  }

  // Every stored field of one unit type, by group.
  static std::string Skills(const ClassGlobalUnit& u) {
    std::ostringstream o;
    o << u.level << "," << u.health << "," << u.health_restore << "," << u.skills->score << "," << u.skills->experience;
    for (auto& b : u.skills->base_skill) o << " " << b->score << "/" << b->score_skills;
    for (auto& k : u.skills->skill) o << " " << k->score << "/" << k->experience;
    return o.str();
  }
  static std::string Body(const ClassGlobalUnit& u) {
    std::ostringstream o;
    for (auto& b : u.body) o << b->value[0] << " ";
    return o.str();
  }
  static std::string Armor(const ClassGlobalUnit& u) {
    std::ostringstream o;
    for (size_t m = 0; m < u.item.size(); ++m)
      o << u.armor[m]->value[0] << "/" << u.item[m]->index << "/" << u.item[m]->health << "/" << u.item[m]->condition
        << " ";
    return o.str();
  }
  static std::string Full(const ClassGlobalUnit& u) { return Skills(u) + "|" + Body(u) + "|" + Armor(u); }
  std::string State() {
    std::ostringstream o;
    for (auto& cl : info->clan)
      for (auto& u : cl->units) o << Full(*u) << "\n";
    return o.str();
  }

  pugi::xml_document Document() {
    pugi::xml_document doc;
    doc.load_string(SlotXml("SCU").c_str());
    return doc;
  }
  static std::string Raw(const pugi::xml_node& node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
  }
};

TEST_F(ClanUnitsFileTest, WritesOneElementPerSavedUnitTypeWithItsGroups) {
  StartScene0();
  Scribble(0);
  Hero().item[0]->health = 57.9f;
  info->SaveClanUnits();
  pugi::xml_document doc = Document();
  pugi::xml_node root = doc.child("root");
  // Clans of save_clans in order; only unit types with the save flag.
  std::vector<std::string> names;
  for (pugi::xml_node c : root.children()) {
    names.push_back(c.name());
    for (pugi::xml_node u : c.children()) names.push_back(std::string(" ") + u.name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"cl_0", " u_0", "cl_4", " u_1"}));

  // Attributes in group order: skills, body, armour.
  pugi::xml_node hero = root.child("cl_4").child("u_1");
  std::vector<std::string> attrs;
  for (pugi::xml_attribute a : hero.attributes()) attrs.push_back(a.name());
  std::vector<std::string> want = {"l", "h", "sc", "ex"};
  for (int j = 0; j < 5; ++j) want.insert(want.end(), {"bsk_" + std::to_string(j), "bss_" + std::to_string(j)});
  for (int k = 0; k < 30; ++k) want.insert(want.end(), {"sk_" + std::to_string(k), "skex_" + std::to_string(k)});
  for (int i = 0; i < 6; ++i) want.push_back("b_" + std::to_string(i));
  for (int m = 0; m < 7; ++m)
    want.insert(want.end(), {"a_" + std::to_string(m), "a_h_" + std::to_string(m), "a_c_" + std::to_string(m)});
  EXPECT_EQ(attrs, want);
  EXPECT_EQ(std::string(hero.attribute("l").value()), std::to_string(Hero().level));
  EXPECT_EQ(std::string(hero.attribute("h").value()), std::to_string(Hero().health));
  EXPECT_EQ(std::string(hero.attribute("a_0").value()), std::to_string(Hero().armor[0]->value[0]));
  EXPECT_STREQ(hero.attribute("a_h_0").value(), "57");  // truncated
  EXPECT_EQ(std::string(hero.attribute("a_c_1").value()), std::to_string(static_cast<int>(Hero().item[1]->condition)));
}

// The save_info switches and each unit type's own flags choose the groups written; the
// load_ switches and the unit's flags those read.
TEST_F(ClanUnitsFileTest, GroupsFollowTheSwitchesAndTheUnitFlags) {
  struct Case {
    const char* name;
    bool info_flag, unit_flag;
    bool written;
  };
  const Case cases[] = {
      {"both set", true, true, true},
      {"switch off", false, true, false},
      {"unit flag off", true, false, false},
  };
  using Flag = bool ClassSaveInfo::*;
  using UnitFlag = bool ClassGlobalUnit::*;
  const std::tuple<const char*, Flag, Flag, UnitFlag, const char*> groups[] = {
      {"skills", &ClassSaveInfo::save_skills, &ClassSaveInfo::load_skills, &ClassGlobalUnit::save_skills, "sk_3"},
      {"body", &ClassSaveInfo::save_body, &ClassSaveInfo::load_body, &ClassGlobalUnit::save_body, "b_2"},
      {"armour", &ClassSaveInfo::save_armor, &ClassSaveInfo::load_armor, &ClassGlobalUnit::save_armor, "a_h_4"},
  };
  for (auto [group, save_flag, load_flag, unit_flag, attr] : groups)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(group) + ": " + c.name);
      // Writing.
      StartScene0();
      Scribble(0);
      info->save_info.get()->*save_flag = c.info_flag;
      Hero().*unit_flag = c.unit_flag;
      info->SaveClanUnits();
      pugi::xml_document doc = Document();
      EXPECT_EQ(static_cast<bool>(doc.child("root").child("cl_4").child("u_1").attribute(attr)), c.written);
      EXPECT_EQ(static_cast<bool>(doc.child("root").child("cl_0").child("u_0").attribute(attr)), c.info_flag);

      // Reading a full file: the group is taken only when both flags are set.
      info->save_info.get()->*save_flag = true;
      Hero().*unit_flag = true;
      info->SaveClanUnits();
      Scribble(10000);
      const std::string skills = Skills(Hero()), body = Body(Hero()), armor = Armor(Hero());
      info->save_info.get()->*load_flag = c.info_flag;
      Hero().*unit_flag = c.unit_flag;
      info->LoadClanUnits();
      ASSERT_FALSE(info->damaged) << info->damaged_text;
      const std::string g = group;
      const std::string now = g == "skills" ? Skills(Hero()) : g == "body" ? Body(Hero()) : Armor(Hero());
      const std::string kept = g == "skills" ? skills : g == "body" ? body : armor;
      EXPECT_EQ(now == kept, !c.written);
      eng::Runtime::Reset();
    }
}

TEST_F(ClanUnitsFileTest, RoundTripInBothForms) {
  for (bool file : {true, false}) {
    SCOPED_TRACE(file ? "file" : "stored settings");
    eng::Settings::DeleteAll();
    StartScene0(true, file);
    Scribble(0);
    Hero().item[0]->health = 57.9f;
    Hero().health_restore = -1;
    info->SaveClanUnits();
    EXPECT_EQ(SlotXml("SCU").empty(), !file);
    // What comes back: health truncated, "h" giving the restore value too.
    Hero().item[0]->health = 57;
    Hero().health_restore = Hero().health;
    Player().health_restore = Player().health;
    const std::string hero = Full(Hero()), player = Full(Player());

    eng::Runtime::Reset();
    StartScene0(true, file);
    Scribble(5000);
    const std::string lord = Full(UnitType(1, 0)), town_soldier = Full(UnitType(4, 0));
    info->LoadClanUnits();
    ASSERT_FALSE(info->damaged) << info->damaged_text;
    EXPECT_EQ(Full(Hero()), hero);
    EXPECT_EQ(Full(Player()), player);
    // Unit types without the save flag and clans not saved keep the content's values.
    EXPECT_EQ(Full(UnitType(4, 0)), town_soldier);
    EXPECT_EQ(Full(UnitType(1, 0)), lord);
    eng::Runtime::Reset();
  }
}

// The armour index read for a slot sets the item's object index and the slot's value.
TEST_F(ClanUnitsFileTest, ArmourIndexSetsTheItemAndTheSlot) {
  StartScene0();
  Scribble(0);
  info->SaveClanUnits();
  pugi::xml_document doc = Document();
  doc.child("root").child("cl_4").child("u_1").attribute("a_6").set_value("42");
  WriteSlotXml("SCU", Raw(doc));
  info->LoadClanUnits();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(Hero().item[6]->index, 42);
  EXPECT_EQ(Hero().armor[6]->value[0], 42);
}

// Elements the reader has no use for change nothing and are not checked.
TEST_F(ClanUnitsFileTest, ReadsOnlySavedUnitTypesOfSavedClans) {
  struct Case {
    const char* name;
    std::string xml;
  };
  const std::string junk = " l=\"x\"";  // would be damage if it were read
  const Case cases[] = {
      {"empty clan elements (save_units was off)", "<root><cl_0/><cl_4/></root>"},
      {"unit type without the save flag", "<root><cl_0><u_1" + junk + "/></cl_0><cl_4/></root>"},
      {"clan not saved", "<root><cl_0/><cl_1><u_0" + junk + "/></cl_1><cl_4/></root>"},
      {"no clan elements", "<root/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSlotXml("SCU", c.xml);
    StartScene0();
    UnitType(0, 1).save_skills = true;
    Scribble(0);
    const std::string before = State();
    info->LoadClanUnits();
    EXPECT_FALSE(info->damaged) << info->damaged_text;
    EXPECT_EQ(State(), before);
    eng::Runtime::Reset();
  }

  // With save_units off the file holds just the empty clan elements.
  StartScene0();
  info->save_info->save_units = false;
  info->SaveClanUnits();
  EXPECT_EQ(Raw(Document()), "<root><cl_0/><cl_4/></root>");
  // With load_units off nothing is read or checked.
  WriteSlotXml("SCU", "<root><cl_4><u_1" + junk + "/></cl_4></root>");
  info->save_info->load_units = false;
  const std::string before = State();
  info->LoadClanUnits();
  EXPECT_FALSE(info->damaged);
  EXPECT_EQ(State(), before);
}

// The reader takes as many entries as the content's unit type has; extra ones are ignored.
TEST_F(ClanUnitsFileTest, ContentDecidesHowManyEntriesAreRead) {
  StartScene0();
  Scribble(0);
  info->SaveClanUnits();
  Scribble(5000);
  Hero().skills->skill.resize(3);
  Hero().body.resize(2);
  info->LoadClanUnits();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(Hero().skills->skill.size(), 3u);
  EXPECT_LT(Hero().skills->skill[2]->score, 5000);
  EXPECT_LT(Hero().body[1]->value[0], 5000);

  // More entries than the file holds: the file is damaged.
  info->SaveClanUnits();
  Hero().body.push_back(Hero().body[0]->Clone());
  const std::string before = State();
  info->LoadClanUnits();
  EXPECT_TRUE(info->damaged);
  EXPECT_EQ(State(), before);
}

TEST_F(ClanUnitsFileTest, OlderFormFollowsTheUnitFlagsOnly) {
  StartScene0(true, false);
  Scribble(0);
  // The save_ and load_ switches are not consulted by the older form.
  info->save_info->save_units = info->save_info->save_skills = false;
  Hero().save_body = false;
  info->SaveClanUnits();
  EXPECT_EQ(eng::Settings::GetInt("0scu", 0), 1);
  EXPECT_EQ(eng::Settings::GetInt("0c4u1l", -1), Hero().level);
  EXPECT_EQ(eng::Settings::GetInt("0c4u1ske29", -1), Hero().skills->skill[29]->experience);
  EXPECT_EQ(eng::Settings::GetInt("0c4u1ah6", -1), static_cast<int>(Hero().item[6]->health));
  EXPECT_EQ(eng::Settings::GetInt("0c0u0b5", -1), Player().body[5]->value[0]);
  EXPECT_FALSE(eng::Settings::HasKey("0c4u1b0"));  // the hero's body flag is off
  EXPECT_FALSE(eng::Settings::HasKey("0c4u0l"));   // no save flag
  EXPECT_FALSE(eng::Settings::HasKey("0c1u0l"));   // clan not saved

  const std::string level = std::to_string(Hero().level);
  Scribble(5000);
  info->save_info->load_skills = false;
  const std::string body = Body(Hero());
  info->LoadClanUnits();
  EXPECT_EQ(std::to_string(Hero().level), level);
  EXPECT_EQ(Hero().health_restore, Hero().health);
  EXPECT_EQ(Body(Hero()), body);

  // A slot never saved in the older form keeps the content.
  eng::Settings::DeleteKey("0scu");
  Scribble(9000);
  const std::string before = State();
  info->LoadClanUnits();
  EXPECT_EQ(State(), before);
}

TEST_F(ClanUnitsFileTest, NewCampaignReadsNothing) {
  StartScene0(false);
  Scribble(0);
  WriteSlotXml("SCU", "<root><cl_4><u_1 l=\"x\"/></cl_4></root>");
  eng::Settings::SetInt("0scu", 1);
  const std::string before = State();
  info->LoadClanUnits();
  EXPECT_FALSE(info->damaged);
  EXPECT_EQ(State(), before);
}

// Every attribute the writer stores for a unit type is one the reader requires.
TEST_F(ClanUnitsFileTest, DamagedFileIsRefusedAndChangesNothing) {
  StartScene0();
  Scribble(0);
  info->SaveClanUnits();
  const std::string good = SlotXml("SCU");
  std::vector<std::string> attrs;
  {
    pugi::xml_document doc = Document();
    for (pugi::xml_attribute a : doc.child("root").child("cl_4").child("u_1").attributes()) attrs.push_back(a.name());
  }
  ASSERT_EQ(attrs.size(), 4u + 10 + 60 + 6 + 21);
  for (bool missing : {true, false})
    for (const std::string& attr : attrs) {
      SCOPED_TRACE((missing ? "missing " : "no number: ") + attr);
      pugi::xml_document doc;
      doc.load_string(good.c_str());
      pugi::xml_node hero = doc.child("root").child("cl_4").child("u_1");
      if (missing)
        hero.remove_attribute(attr.c_str());
      else
        hero.attribute(attr.c_str()).set_value("1.5");
      WriteSlotXml("SCU", Raw(doc));
      Scribble(5000);
      const std::string before = State();
      info->damaged = false;
      info->LoadClanUnits();
      EXPECT_TRUE(info->damaged);
      EXPECT_NE(info->damaged_text.find("SCU0.xml"), std::string::npos) << info->damaged_text;
      EXPECT_EQ(State(), before);
    }
}

// The slot check at creation refuses the same file before anything is loaded.
TEST_F(ClanUnitsFileTest, StartUpRefusesADamagedFile) {
  WriteSlotXml("SCU", "<root><cl_0><u_0 l=\"1\"/></cl_0></root>");
  SetSaved();
  Build(false);
  for (const char* p : save_slot::kPrefixes)
    if (std::string_view(p) != "SCU") DeleteSlotFile(p);
  info->load_clan_units = true;
  StartScene();
  EXPECT_TRUE(info->damaged);
  EXPECT_NE(info->damaged_text.find("SCU0.xml"), std::string::npos) << info->damaged_text;
  EXPECT_EQ(Player().level, 1);
}

}  // namespace
