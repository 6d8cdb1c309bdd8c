// The clans file: war timers, tributes, clan AI squads, building history and relations, in
// the slot file and the older stored-settings form, and the clan look-up data prepared on
// every load (names, squad table, products, squad lotteries, relation table).
#include <sstream>
#include <stdexcept>

#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

// Fixture for the clans file. Tests call StartMap, put a state in with Scribble, then save or
// load, and read the outcome field by field, as State's text or as Raw's document. Clans 0, 1 and
// 4 carry the stored values, and clan 1 is the one whose AI the helpers use.
class ClansFileTest : public test::CampaignTest {
 protected:
  // The campaign map of slot 0 after its set-up and the creation of the clan AIs, as the
  // load chain has it right before the clans are read. Without `file` the slot has no
  // clans file (the older stored-settings form).
  void StartMap(bool saved = true, bool file = true) {
    // The slot counts as unsaved while the scene is created, so creation reads no campaign from
    // it. The flag the test asked for is set after StartScene, just before the clans are loaded.
    SetSaved(0, 0);
    Build();
    // Removed between Build and StartScene. With no file there, SaveClans falls back to the stored
    // settings, so this one step picks the form under test.
    if (!file) DeleteSlotFile("SC");
    StartScene();
    SetSaved(0, saved ? 1 : 0);
    info->CreateClanAI();
    // ASSERT_* returns from the enclosing function only, which is why StartMap returns void. A
    // failure here marks the test as failed but does not end the calling test.
    ASSERT_FALSE(info->damaged) << info->damaged_text;
    ASSERT_TRUE(Clan(1).clan_ai);
  }

  // Returns the AI's own list by reference, so tests can assign or clear it in place. Clan 1 must
  // already have its AI, which StartMap checks.
  std::vector<std::shared_ptr<ClassClanSquad>>& Squads() { return Clan(1).clan_ai->squad; }
  ClassClanRespect& Record(size_t m) { return *info->current_mod->clan_respect.at(m); }

  // Derives three different integers from base: base 1 gives doing 1, lords_count 2, target_index
  // 3, and base 4 gives 4, 5, 6. The remainder keeps doing within 0 to 4 for a large base too,
  // such as 5003, which gives 3.
  static std::shared_ptr<ClassClanSquad> Squad(int base, float timer, eng::Vector3 at) {
    auto q = std::make_shared<ClassClanSquad>();
    q->doing = base % 5;
    q->lords_count = base + 1;
    q->target_index = base + 2;
    q->timer = timer;
    q->timer_max = 99;  // not stored
    q->target_position = at;
    return q;
  }

  // Distinct values in every stored field.
  void Scribble(int base) {
    // The offsets keep the three numbers of a clan apart: with base 1, clan 4 gets war timer 5,
    // tribute 15 and tribute_my 25. A field stored under its neighbour's name would show up as a
    // wrong value.
    for (int c : {0, 1, 4}) {
      Clan(c).war_time = base + c;
      Clan(c).tribute = base + 10 + c;
      Clan(c).tribute_my = base + 20 + c;
      Clan(c).stat_buildings = {base + c, base + 1, base + 2};
    }
    // The timers have fractions of both signs to show that storing cuts towards zero: 12.7 becomes
    // 12 and -3.9 becomes -3, not -4. The positions 0.1, 1e7 and 1/3 test that a float survives as
    // text.
    Squads() = {Squad(base, 12.7f, {0.1f, -2.5f, 1e7f}), Squad(base + 3, -3.9f, {1.0f / 3, 0, 4})};
    for (size_t m = 0; m < 3; ++m) {
      // Records 0, 1 and 2 get the states -1, 0 and 1, so a negative state goes through both forms
      // as well.
      Record(m).state = static_cast<EnumClanRespectType>(static_cast<int>(m) - 1);
      Record(m).respect = base + 100 + static_cast<int>(m);
    }
  }

  // Everything LoadClans may change, as text.
  std::string State() {
    // One text lets a test compare everything before and after a load with a single check. The
    // stream prints floats with its default six digits, so exact float checks are made on the
    // fields themselves in the round trip.
    std::ostringstream o;
    for (auto& cl : info->clan) {
      o << cl->index << ":" << cl->name_text << "|" << cl->war_time << "," << cl->tribute << "," << cl->tribute_my
        << "|sb";
      for (int v : cl->stat_buildings) o << " " << v;
      o << "|re";
      for (int v : cl->respect_clan) o << " " << v;
      // The squad table and the products enter by size alone, which is enough to reveal lists that
      // grow on a second load.
      o << "|st" << cl->soldier_type.size() << "|pr" << cl->product.size() << "|u";
      for (auto& u : cl->units) o << " " << u->name_text;
      o << "\n";
    }
    for (auto& q : Squads())
      o << "squad " << q->doing << "," << q->lords_count << "," << q->target_index << "," << q->timer << ","
        << q->target_position.x << "," << q->target_position.y << "," << q->target_position.z << "\n";
    for (auto& r : info->current_mod->clan_respect)
      o << "record " << static_cast<int>(r->state) << "," << r->respect << "\n";
    o << "lottery " << info->squad_type[0]->squad[0]->procent.size() << "\n";
    return o.str();
  }

  // Parses the file and prints it again without indentation or declaration, so comparisons depend
  // on nodes, order and values but not on layout. Text that does not parse gives a marker that
  // matches no expected document.
  std::string Raw() {
    pugi::xml_document doc;
    if (!doc.load_string(SlotXml("SC").c_str())) return "<unparsed>";
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
  }

  // Fetches the expected text from the same language table the loader uses, so the tests state a
  // row number and do not depend on the wording.
  std::string Name(const std::shared_ptr<ClassLanguage>& table, int row) { return language->GetText(table, row); }
};

// The document of a known state, node by node: the order is part of the format.
TEST_F(ClansFileTest, WritesTheDocumentInOrder) {
  // SaveClans writes the document only where the slot file exists, even an empty one. Without this
  // file the values would go to the stored settings.
  WriteSlotRaw("SC", "");
  StartMap();
  Scribble(1);
  Clan(0).stat_buildings = {5, 7};
  Clan(4).stat_buildings = {1, 2, 3, 4, 5, 6};  // never more than five are written
  info->SaveClans();
  // Clans come first and the relation records last, each record as its state and then its respect.
  // In clan 1 the squads stand before the building counts, and ai_c appears only there because the
  // other two have no AI. Short building lists are filled up with zeros: {5, 7} becomes 5, 7, 0,
  // 0, 0. Record 2 has state 2 - 1 = 1 and respect 1 + 100 + 2 = 103.
  const std::string want =
      "<root>"
      "<cl_0 wt=\"1\" tr=\"11\" "
      "trm=\"21\"><sb_0>5</sb_0><sb_1>7</sb_1><sb_2>0</sb_2><sb_3>0</sb_3><sb_4>0</sb_4></cl_0>"
      "<cl_1 wt=\"2\" tr=\"12\" trm=\"22\" ai_c=\"2\">"
      "<ai_0 d=\"1\" l=\"2\" i=\"3\" t=\"12\" x=\"0.1\" y=\"-2.5\" z=\"1e+07\"/>"
      "<ai_1 d=\"4\" l=\"5\" i=\"6\" t=\"-3\" x=\"0.33333334\" y=\"0\" z=\"4\"/>"
      "<sb_0>2</sb_0><sb_1>2</sb_1><sb_2>3</sb_2><sb_3>0</sb_3><sb_4>0</sb_4></cl_1>"
      "<cl_4 wt=\"5\" tr=\"15\" "
      "trm=\"25\"><sb_0>1</sb_0><sb_1>2</sb_1><sb_2>3</sb_2><sb_3>4</sb_3><sb_4>5</sb_4></cl_4>"
      "<re_st_0>-1</re_st_0><re_0>101</re_0><re_st_1>0</re_st_1><re_1>102</re_1><re_st_2>1</re_st_2><re_2>103</re_2>"
      "</root>";
  EXPECT_EQ(Raw(), want);

  // An AI with no squads still says so.
  Squads().clear();
  // The second save goes over a file that already holds two squads. Finding sb_0 directly after
  // the opening tag with ai_c="0" proves that the old squad elements are gone.
  info->SaveClans();
  EXPECT_NE(Raw().find("<cl_1 wt=\"2\" tr=\"12\" trm=\"22\" ai_c=\"0\"><sb_0>"), std::string::npos) << Raw();
}

// Checks the stored-settings keys one by one. They start with the slot number, and a clan's number
// follows the key's letters: 0cwt4 is the war timer of clan 4 in slot 0, here 1 + 4 = 5, and
// 0csb1_2 is entry 2 of clan 1's building list.
TEST_F(ClansFileTest, WritesTheOlderFormWithoutAFile) {
  StartMap(true, false);
  Scribble(1);
  Clan(0).stat_buildings = {5, 7};
  info->SaveClans();
  EXPECT_FALSE(eng::File::Exists("SC0.xml"));
  // The default 999 is none of the expected values, so a missing key fails the comparison instead
  // of passing by chance.
  for (auto [key, value] :
       {std::pair{"0cwt4", 5}, std::pair{"0ct1", 12}, std::pair{"0ctm0", 21}, std::pair{"0csb0_0", 5},
        std::pair{"0csb0_1", 7}, std::pair{"0csb1_2", 3}, std::pair{"0crs0", -1}, std::pair{"0crl2", 103},
        // each squad replaces the one before: the last one stays
        std::pair{"0aid1", 4}, std::pair{"0ail1", 5}, std::pair{"0aii1", 6}, std::pair{"0ait1", -3}})
    EXPECT_EQ(eng::Settings::GetInt(key, 999), value) << key;
  // Positions are stored as floats and come back exactly, unlike the timer, which is stored as a
  // whole number. The values belong to the second squad, which overwrote the first.
  EXPECT_EQ(eng::Settings::GetFloat("0aix1", 9), 1.0f / 3);
  EXPECT_EQ(eng::Settings::GetFloat("0aiz1", 9), 4.0f);
  EXPECT_FALSE(eng::Settings::HasKey("0csb0_2"));  // only the entries the list holds
  EXPECT_FALSE(eng::Settings::HasKey("0aid0"));    // clans without AI
}

TEST_F(ClansFileTest, RoundTripInBothForms) {
  for (bool file : {true, false}) {
    SCOPED_TRACE(file ? "file" : "stored settings");
    // Clears what the earlier pass stored, so the second form cannot pass on values left behind by
    // the first.
    eng::Settings::DeleteAll();
    StartMap(true, file);
    Scribble(1);
    Clan(0).stat_buildings = {5, 7};
    info->SaveClans();
    // Confirms that the save really took the form this pass is about: text in the file for one,
    // none for the other.
    EXPECT_EQ(SlotXml("SC").empty(), !file);

    eng::Runtime::Reset();
    StartMap(true, file);
    // The new scene gets values far from the saved ones, for example a war timer of 5000 against
    // 1. A field the load skips therefore keeps a wrong number and fails. The squads are emptied
    // by hand so that any squad found later must come from the load.
    Scribble(5000);
    Squads().clear();
    info->LoadClans();
    ASSERT_FALSE(info->damaged) << info->damaged_text;
    // Both forms end with five entries. The document holds the zeros, while the older form stores
    // just two keys for this list and the absent ones read as 0.
    EXPECT_EQ(Clan(0).stat_buildings, (std::vector<int>{5, 7, 0, 0, 0}));
    EXPECT_EQ(Clan(1).stat_buildings, (std::vector<int>{2, 2, 3, 0, 0}));
    for (int c : {0, 1, 4}) {
      EXPECT_EQ(Clan(c).war_time, 1 + c);
      EXPECT_EQ(Clan(c).tribute, 11 + c);
      EXPECT_EQ(Clan(c).tribute_my, 21 + c);
    }
    for (size_t m = 0; m < 3; ++m) {
      EXPECT_EQ(static_cast<int>(Record(m).state), static_cast<int>(m) - 1);
      EXPECT_EQ(Record(m).respect, 101 + static_cast<int>(m));
    }
    if (file) {
      ASSERT_EQ(Squads().size(), 2u);
      const ClassClanSquad& q = *Squads()[0];
      EXPECT_EQ(q.doing, 1);
      EXPECT_EQ(q.lords_count, 2);
      EXPECT_EQ(q.target_index, 3);
      EXPECT_EQ(q.timer, 12.0f);
      // The 99 given by Squad is not in the file, so the squad made by the load has 0 here.
      EXPECT_EQ(q.timer_max, 0.0f);
      EXPECT_EQ(q.target_position.x, 0.1f);  // bit-exact
      EXPECT_EQ(q.target_position.z, 1e7f);
      EXPECT_EQ(Squads()[1]->timer, -3.0f);
      EXPECT_EQ(Squads()[1]->target_position.x, 1.0f / 3);
    } else {
      EXPECT_TRUE(Squads().empty());  // the older form restores no squads
    }
    eng::Runtime::Reset();
  }
}

// Loading twice (or on lists the scene filled) rebuilds the lists instead of growing them.
TEST_F(ClansFileTest, SecondLoadDoesNotDoubleTheLists) {
  for (bool file : {true, false}) {
    SCOPED_TRACE(file ? "file" : "stored settings");
    eng::Settings::DeleteAll();
    StartMap(true, file);
    Scribble(1);
    info->SaveClans();
    // Emptied so that the count at the end comes from the loads alone: two squads from the file,
    // none from the stored settings.
    Squads().clear();
    info->LoadClans();
    const std::string once = State();
    info->LoadClans();
    // The first load may change the state, but the second must not. A list that is appended to
    // instead of rebuilt would change a size in the text.
    EXPECT_EQ(State(), once);
    EXPECT_EQ(Clan(1).stat_buildings.size(), 5u);
    EXPECT_EQ(Clan(2).respect_clan.size(), info->clan.size());
    // The lottery has five entries after two loads; one that was added to without being cleared
    // would have ten.
    EXPECT_EQ(info->squad_type[0]->squad[0]->procent, (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(Squads().size(), file ? 2u : 0u);
    eng::Runtime::Reset();
  }
}

// A new campaign gets the look-up data but nothing from the file.
TEST_F(ClansFileTest, NewCampaignPreparesTheClansAndReadsNoFile) {
  WriteSlotXml("SC", "<root><cl_0 wt=\"9\" tr=\"9\" trm=\"9\"/></root>");  // would be damaged if read
  // The older form is baited too. War timer 0 for clan 1 further down shows that neither the
  // file's nor the setting's 9 was taken.
  eng::Settings::SetInt("0cwt1", 9);
  StartMap(false);
  // A single entry that must stay as it is: the padding to five belongs to reading a saved slot,
  // not to preparing a new one.
  Clan(1).stat_buildings = {3};
  info->LoadClans();
  EXPECT_FALSE(info->damaged);
  EXPECT_EQ(Clan(1).war_time, 0);
  EXPECT_EQ(Clan(1).stat_buildings, std::vector<int>{3});
  EXPECT_TRUE(Squads().empty());
  EXPECT_EQ(Clan(1).name_text, Name(language->clan_name, 1));
  // One entry per squad type, numbers 0 to 96.
  EXPECT_EQ(Clan(1).soldier_type.size(), 97u);
  EXPECT_EQ(Clan(1).product.size(), info->product.size());
  EXPECT_EQ(info->squad_type[0]->squad[0]->procent, (std::vector<int>{0, 0, 1, 1, 1}));
  EXPECT_EQ(Clan(1).respect_clan.at(4), 2);
}

// Entry t of a clan's squad table: the last unit of squad type t; 0 where none.
TEST_F(ClansFileTest, SquadTableMapsEachSquadTypeToTheLastUnit) {
  StartMap(false);
  // Units 1 and 2 now share type 1. The later position wins, so entry 1 holds 2.
  UnitType(1, 2).squad_type = EnumSquadTypes::Recruit_1;  // two units of type 1
  UnitType(1, 0).squad_type = EnumSquadTypes::desert_bandit_6;
  info->LoadClans();
  std::vector<int> want(97, 0);
  want[1] = 2;
  want[96] = 0;  // unit 0 maps to position 0 either way
  EXPECT_EQ(Clan(1).soldier_type, want);
  EXPECT_EQ(Clan(0).soldier_type[1], 1);

  // 97 is one past the table's last entry. The load throws instead of writing outside the table.
  UnitType(1, 1).squad_type = static_cast<EnumSquadTypes>(97);
  EXPECT_THROW(info->LoadClans(), std::out_of_range);
}

// The town clan's names are set first with the table the scene gave it, even when it is
// not of the era.
TEST_F(ClansFileTest, TownClanIsNamedWithTheSceneTable) {
  StartMap(false);
  // Leaves clan 4 out of the era's list, so the load gives it names but neither a new squad table
  // nor products.
  info->current_mod->all_clans = {0, 1};
  Clan(4).product.clear();  // the new campaign's start loaded the era's clans already
  // The -1 shows which entries the load writes. Entries 0 and 6 receive the positions of units 0
  // and 1, while entry 1 keeps -1, which a rebuilt table would not have.
  Clan(4).soldier_type.assign(97, -1);
  UnitType(4, 0).soldier_type = EnumSoldierTypes::recruit;
  UnitType(4, 1).squad_type = EnumSquadTypes::Shooter;
  info->LoadClans();
  EXPECT_EQ(Clan(4).soldier_type[0], 0);
  EXPECT_EQ(Clan(4).soldier_type[6], 1);
  EXPECT_EQ(Clan(4).soldier_type[1], -1);
  EXPECT_EQ(UnitType(4, 1).name_text, Name(language->unit_name, 5));
  EXPECT_TRUE(Clan(4).product.empty());  // not of the era: no products

  // With an empty table there is nowhere to put positions. The load must accept that and leave the
  // table empty.
  Clan(4).soldier_type.clear();  // none given: only the names
  info->LoadClans();
  EXPECT_TRUE(Clan(4).soldier_type.empty());
}

TEST_F(ClansFileTest, ClanNamesFollowTheTableTheEraListAndThePlayer) {
  StartMap(false);
  // A name the player chose wins over both the language table and the era's list, as the checks on
  // clan 0 show in both rounds.
  Clan(0).name = "Ragnhild's Realm";
  info->LoadClans();
  EXPECT_EQ(Clan(0).name_text, "Ragnhild's Realm");
  EXPECT_EQ(Clan(1).name_text, Name(language->clan_name, 1));
  EXPECT_EQ(Clan(4).name_text, Name(language->clan_name, 4));

  // The list is indexed by clan and holds rows of the name table: clan 1 takes row 7 and clan 4
  // row 9. Entry 0 says 3 but is not used, since clan 0 has its own name.
  info->current_mod->clan_name = {3, 7, 0, 0, 9};
  info->LoadClans();
  EXPECT_EQ(Clan(0).name_text, "Ragnhild's Realm");
  EXPECT_EQ(Clan(1).name_text, Name(language->clan_name, 7));
  EXPECT_EQ(Clan(4).name_text, Name(language->clan_name, 9));

  info->current_mod->clan_name = {3, 7};  // clan 4 has no entry
  EXPECT_THROW(info->LoadClans(), std::out_of_range);
  // With the list empty the name comes from the clan's own name_index again, so a row far beyond
  // the table must throw as well.
  info->current_mod->clan_name.clear();
  Clan(1).name_index = 100000;
  EXPECT_THROW(info->LoadClans(), std::out_of_range);
}

TEST_F(ClansFileTest, UnitNames) {
  StartMap(false);
  info->player_global_unit->name = "Ragnhild";
  Clan(1).nation = "Eny";
  ClassGlobalUnit& plain = UnitType(1, 1);  // swordsman, no nation of its own
  ClassGlobalUnit& bandit = UnitType(1, 2);
  bandit.soldier_type = EnumSoldierTypes::recruit;
  // A nation on the unit goes before the clan's: this unit is named after row 2 of the nation
  // table, while its neighbour without one gets the clan's "Eny".
  bandit.nation = static_cast<EnumUnitNation>(2);
  // A unit without a soldier type must lose its old name, hence the text set on the next line.
  UnitType(0, 1).soldier_type = EnumSoldierTypes::none;
  UnitType(0, 1).name_text = "old";
  info->LoadClans();
  EXPECT_EQ(UnitType(0, 0).name_text, "Ragnhild");
  EXPECT_EQ(UnitType(0, 1).name_text, "");
  EXPECT_EQ(plain.name_text, Name(language->unit_type, 1) + " - Eny");
  EXPECT_EQ(bandit.name_text, Name(language->unit_type, 0) + " - " + Name(language->unit_nation, 2));
  EXPECT_EQ(UnitType(1, 0).name_text, Name(language->unit_name, 6));  // person 3
  EXPECT_EQ(UnitType(4, 1).name_text, Name(language->unit_name, 5));  // person 2

  UnitType(1, 0).unit = 4;  // no such person
  EXPECT_THROW(info->LoadClans(), std::out_of_range);
  // Puts the valid person back, so that the following exception can come only from the nation 100.
  UnitType(1, 0).unit = 3;
  bandit.nation = static_cast<EnumUnitNation>(100);
  EXPECT_THROW(info->LoadClans(), std::out_of_range);
}

TEST_F(ClansFileTest, ProductsAddTheGoodsOfTheClansCulture) {
  StartMap(false);
  // Two cultures: 0 (none) and 1 with goods for product types 0 and 1.
  auto culture = std::make_shared<ClassCultureProduct>();
  // Type 0 gets the goods {60, 70} and type 1 the goods {61, 71}, so the result tells which type
  // was looked up.
  for (int t = 0; t < 2; ++t) {
    auto goods = std::make_shared<ClassClanShopObj>();
    goods->obj = {60 + t, 70 + t};
    culture->product.push_back(goods);
  }
  // Added behind the existing entry 0, which makes it culture 1, the one clan 1 is given below.
  info->culture_product.push_back(culture);
  info->product[0]->culture_product = EnumProductType::Costumes;  // type 1
  auto beyond = std::make_shared<ClassProduct>();
  beyond->product = {90};
  beyond->culture_product = static_cast<EnumProductType>(2);  // the culture has no such type
  info->product.push_back(beyond);
  Clan(1).culture_product = EnumCultureProduct::European;
  info->LoadClans();
  ASSERT_EQ(Clan(1).product.size(), 3u);
  // The product's own goods come first and the culture's follow: 84, then 61 and 71 of type 1.
  EXPECT_EQ(Clan(1).product[0]->value, (std::vector<int>{84, 61, 71}));
  EXPECT_EQ(Clan(1).product[1]->value, std::vector<int>{85});
  // A type the culture does not list adds nothing and is no error, so just the product's own 90
  // remains.
  EXPECT_EQ(Clan(1).product[2]->value, std::vector<int>{90});
  EXPECT_EQ(Clan(0).product[0]->value, std::vector<int>{84});  // no culture
  // The content's lists are copied, not shared.
  Clan(1).product[0]->value.push_back(1);
  EXPECT_EQ(info->product[0]->product, std::vector<int>{84});
}

// Row a, column b holds the number of the record for clans a and b, and the table is symmetric.
// Record 1 joins clans 0 and 4, so Clan(0) has 1 at column 4 and Clan(4) has 1 at column 0. Record
// 2 does the same for clans 1 and 4. Pairs without a record hold 0, so a 0 alone does not tell
// whether there is a record.
TEST_F(ClansFileTest, RelationTableNamesTheRecordOfEachPair) {
  StartMap(false);
  info->LoadClans();
  for (auto& cl : info->clan) EXPECT_EQ(cl->respect_clan.size(), 5u) << cl->index;
  EXPECT_EQ(Clan(0).respect_clan, (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(Clan(1).respect_clan, (std::vector<int>{0, 0, 0, 0, 2}));
  EXPECT_EQ(Clan(4).respect_clan, (std::vector<int>{1, 2, 0, 0, 0}));
  EXPECT_EQ(Clan(2).respect_clan, (std::vector<int>(5, 0)));

  // One record (m = 0) for clans 3 and 5: their entries are 0, as for pairs without one.
  auto c5 = std::make_shared<ClassClan>();
  c5->index = 5;
  // With a sixth clan in the list each row checked below must have six entries, since the row
  // length follows the clan list.
  info->clan.push_back(c5);
  auto r = std::make_shared<ClassClanRespect>();
  r->clan1 = static_cast<EnumClanName>(3);
  r->clan2 = static_cast<EnumClanName>(5);
  info->current_mod->clan_respect = {r};
  info->LoadClans();
  EXPECT_EQ(Clan(3).respect_clan, (std::vector<int>(6, 0)));
  EXPECT_EQ(Clan(5).respect_clan, (std::vector<int>(6, 0)));

  // No clan 6 exists, so the record points past the end of the rows and the load throws.
  r->clan2 = static_cast<EnumClanName>(6);
  EXPECT_THROW(info->LoadClans(), std::out_of_range);
}

TEST_F(ClansFileTest, DamagedFileIsRefusedAndChangesNothing) {
  const std::string sb = "<sb_0>1</sb_0><sb_1>2</sb_1><sb_2>3</sb_2><sb_3>4</sb_3><sb_4>5</sb_4>";
  const std::string squad = "<ai_0 d=\"1\" l=\"2\" i=\"3\" t=\"4\" x=\"1\" y=\"2\" z=\"3\"/>";
  const std::string records =
      "<re_st_0>0</re_st_0><re_0>5</re_0><re_st_1>0</re_st_1><re_1>5</re_1>"
      "<re_st_2>1</re_st_2><re_2>5</re_2>";
  auto doc = [&](const std::string& c0, const std::string& c1, const std::string& rec) {
    // Puts clan 4 before the relation records and leaves clan 1's element to the caller; an empty
    // c1 makes the document without that clan.
    return "<root><cl_0 wt=\"1\" tr=\"2\" trm=\"3\">" + sb + "</cl_0>" + c1 + "<cl_4 wt=\"1\" tr=\"2\" trm=\"3\">" +
           sb + "</cl_4>" + c0 + rec + "</root>";
  };
  const std::string good_c1 = "<cl_1 wt=\"1\" tr=\"2\" trm=\"3\" ai_c=\"1\">" + squad + sb + "</cl_1>";
  struct Case {
    const char* name;
    std::string xml;
  };
  // Each entry spoils one place in an otherwise complete document. The defects in the relation
  // records come after all the clans, so a load that applied values while still reading would
  // already have changed the clans by then.
  const Case cases[] = {
      {"clan element missing", doc("", "", records)},
      {"war timer missing", doc("", "<cl_1 tr=\"2\" trm=\"3\">" + sb + "</cl_1>", records)},
      {"tribute no number", doc("", "<cl_1 wt=\"1\" tr=\"two\" trm=\"3\">" + sb + "</cl_1>", records)},
      {"squad count beyond the squads",
       doc("", "<cl_1 wt=\"1\" tr=\"2\" trm=\"3\" ai_c=\"2\">" + squad + sb + "</cl_1>", records)},
      {"squad count negative", doc("", "<cl_1 wt=\"1\" tr=\"2\" trm=\"3\" ai_c=\"-1\">" + sb + "</cl_1>", records)},
      {"squad count no number", doc("", "<cl_1 wt=\"1\" tr=\"2\" trm=\"3\" ai_c=\"x\">" + sb + "</cl_1>", records)},
      {"squad timer missing",
       doc("",
           "<cl_1 wt=\"1\" tr=\"2\" trm=\"3\" ai_c=\"1\"><ai_0 d=\"1\" l=\"2\" i=\"3\" x=\"1\" y=\"2\" z=\"3\"/>" + sb +
               "</cl_1>",
           records)},
      {"squad position no number", doc("",
                                       "<cl_1 wt=\"1\" tr=\"2\" trm=\"3\" ai_c=\"1\"><ai_0 d=\"1\" l=\"2\" i=\"3\" "
                                       "t=\"4\" x=\"1\" y=\"north\" z=\"3\"/>" +
                                           sb + "</cl_1>",
                                       records)},
      {"building count missing",
       doc("", "<cl_1 wt=\"1\" tr=\"2\" trm=\"3\"><sb_0>1</sb_0><sb_1>2</sb_1><sb_2>3</sb_2><sb_4>5</sb_4></cl_1>",
           records)},
      {"building count no number", doc("",
                                       "<cl_1 wt=\"1\" tr=\"2\" trm=\"3\"><sb_0>1</sb_0><sb_1>2</sb_1><sb_2>3</sb_2>"
                                       "<sb_3>many</sb_3><sb_4>5</sb_4></cl_1>",
                                       records)},
      {"relation state missing",
       doc("", good_c1, "<re_0>5</re_0><re_st_1>0</re_st_1><re_1>5</re_1><re_st_2>1</re_st_2><re_2>5</re_2>")},
      {"last respect missing",
       doc("", good_c1, "<re_st_0>0</re_st_0><re_0>5</re_0><re_st_1>0</re_st_1><re_1>5</re_1><re_st_2>1</re_st_2>")},
      {"respect no number", doc("", good_c1,
                                "<re_st_0>0</re_st_0><re_0>5.5</re_0><re_st_1>0</re_st_1><re_1>5</re_1>"
                                "<re_st_2>1</re_st_2><re_2>5</re_2>")},
  };
  // The well-formed document loads, with and without the optional count.
  for (const std::string& c1 : {good_c1, "<cl_1 wt=\"1\" tr=\"2\" trm=\"3\">" + sb + "</cl_1>"}) {
    // Loading the sound documents first shows that the cases below fail because of their own
    // defect and not because of the shared parts.
    WriteSlotXml("SC", doc("", c1, records));
    StartMap();
    info->LoadClans();
    EXPECT_FALSE(info->damaged) << info->damaged_text;
    EXPECT_EQ(Clan(1).stat_buildings, (std::vector<int>{1, 2, 3, 4, 5}));
    eng::Runtime::Reset();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSlotXml("SC", c.xml);
    StartMap();
    Scribble(1);
    // Marks the look-up data as well. A successful load would replace these names and the lottery
    // {7}, so the comparison also proves that a refused file stops the load before that
    // preparation.
    for (auto& cl : info->clan) cl->name_text = "unchanged";
    info->squad_type[0]->squad[0]->procent = {7};
    const std::string before = State();
    info->LoadClans();
    EXPECT_TRUE(info->damaged);
    EXPECT_NE(info->damaged_text.find("SC0.xml"), std::string::npos) << info->damaged_text;
    EXPECT_EQ(State(), before);
    eng::Runtime::Reset();
  }
}

// The slot check at creation refuses the same file before the campaign loads.
TEST_F(ClansFileTest, StartUpRefusesADamagedFile) {
  WriteSlotXml("SC", "<root><cl_0 wt=\"1\" tr=\"2\"/></root>");
  // Marked as saved before Build, unlike in StartMap, so that the check runs while the scene is
  // created.
  SetSaved();
  Build();
  // Leaves SC as the only slot file, so that the refusal can come from no other one.
  for (const char* p : save_slot::kPrefixes)
    if (std::string_view(p) != "SC") DeleteSlotFile(p);
  StartScene();
  EXPECT_TRUE(info->damaged);
  EXPECT_NE(info->damaged_text.find("SC0.xml"), std::string::npos) << info->damaged_text;
  // Empty look-up tables show that the load chain never got as far as preparing the clans.
  EXPECT_TRUE(Clan(1).soldier_type.empty());
  EXPECT_TRUE(Clan(1).respect_clan.empty());
}

}  // namespace
