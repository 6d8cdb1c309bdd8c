// The businesses file: business places, former businesses and siege state of the towns and
// castles, in the slot file and in the older stored-settings form, and the town's read of
// one building.
#include <sstream>
#include <string_view>
#include <tuple>

#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

// Exercises saving and loading of building state by running one slot through two scenes in a row.
// A test starts a scene, adds buildings, fills them and saves; it then resets the runtime, adds
// equal but blank buildings and loads into them. Snapshots taken by value before and after are
// compared, so any field that a load wrongly changes or misses shows up. The slot's files and
// stored settings are the only link between the scenes, which makes the order of starting, writing
// and loading matter in each test.
class BusinessFileTest : public test::CampaignTest {
 protected:
  // A scene of slot 0 without the map whose only slot file is the businesses file as it is
  // now (empty when it was missing), or none with `sb_file` false. The buildings are added
  // by the test.
  void StartTown(bool saved = true, bool sb_file = true) {
    SetSaved(0, saved ? 1 : 0);
    Build(false);
    // The deletions sit between Build and StartScene, so the scene starts with just the files the
    // test wants. With the businesses file gone too, the later save and load go through the stored
    // settings.
    for (const char* p : save_slot::kPrefixes)
      if (!sb_file || std::string_view(p) != "SB") DeleteSlotFile(p);
    StartScene();
    // A fatal assertion in a helper ends only the helper; the calling test still runs on after a
    // failure here.
    ASSERT_FALSE(info->damaged) << info->damaged_text;
  }
  // The next scene of the same slot (stored settings and files stay).
  void NextScene(bool sb_file = true) {
    // The settings are saved before the reset so that the next scene can read them. Buildings
    // belong to the scene that made them, so callers add new ones after this call instead of using
    // old references.
    eng::Settings::Save();
    eng::Runtime::Reset();
    StartTown(true, sb_file);
  }

  // A town of `clan` at the next position of its town-and-castle list.
  sc_global_build& AddBuilding(int clan, int places, int former = 0) {
    auto& list = Clan(clan).global_unit[1]->global_unit;
    auto unit = std::make_shared<ClassGlobalMapUnit>();
    unit->clan = unit->index_clan = clan;
    // Read before the push, so the index equals the building's position in the list. That position
    // is the number in its u_ element and in its stored keys.
    unit->index_unit = static_cast<int>(list.size());
    unit->type = static_cast<int>(EnumGlobalUnitType::TownCastle);
    auto* b = Make("Town")->AddComponent<sc_global_build>();
    for (int k = 0; k < places; ++k) b->create_buisness.push_back(std::make_shared<ClassBuildBuisnes>());
    b->old_buisness.assign(static_cast<size_t>(former), false);
    unit->script_build = b;
    list.push_back(unit);
    return *b;
  }
  // Clan 1: two towns (3 and 5 places, 2 former businesses), clan 4: one town without
  // places but with 3 former businesses.
  std::vector<sc_global_build*> AddTowns() {
    // A braced list is evaluated left to right, so the buildings are reliably 0 and 1 of clan 1
    // and 0 of clan 4.
    return {&AddBuilding(1, 3, 2), &AddBuilding(1, 5, 0), &AddBuilding(4, 0, 3)};
  }

  // Distinct values in every saved field; lists of 0 to 2 entries.
  static void Fill(sc_global_build& b, int base) {
    // Places are 10 apart and use at most v + 8, so no number repeats within a building. With base
    // 100, place 1 gets v = 110: type 110, 111 workers, 112 animals, objects {113}, products {115,
    // 116} and no food. The remainders shift the list lengths, so a place never has three lists of
    // equal length.
    for (size_t k = 0; k < b.create_buisness.size(); ++k) {
      ClassBuildBuisnes& p = *b.create_buisness[k];
      const int v = base + 10 * static_cast<int>(k);
      p.start = k % 2 == 0;
      p.trader = k % 3 == 0;
      p.provider = k % 2 == 1;
      p.type = v;
      p.workers_count = v + 1;
      p.animals_count = v + 2;
      p.objects.clear();
      p.product.clear();
      p.food.clear();
      for (size_t n = 0; n < k % 3; ++n) p.objects.push_back(v + 3 + static_cast<int>(n));
      for (size_t n = 0; n < (k + 1) % 3; ++n) p.product.push_back(v + 5 + static_cast<int>(n));
      for (size_t n = 0; n < (k + 2) % 3; ++n) p.food.push_back(v + 7 + static_cast<int>(n));
    }
    for (size_t n = 0; n < b.old_buisness.size(); ++n) b.old_buisness[n] = n % 2 == 0;
    b.status = static_cast<EnumBuildStatus>(base % 3);
    b.siege->clan = base % 5;
    b.siege->unit = 1;
    // The fraction makes the cut to a whole number on saving visible: 100.9 comes back as 100.
    b.siege->process = static_cast<float>(base) + 0.9f;
  }

  using Place = std::tuple<bool, bool, bool, int, int, int, std::vector<int>, std::vector<int>, std::vector<int>>;
  // Plain values without pointers into the building, so a snapshot stays as it was when a load
  // changes the building afterwards.
  struct State {
    std::vector<Place> places;
    std::vector<bool> former;
    int status = 0, clan = 0, unit = 0;
    float process = 0, speed = 0;
    bool operator==(const State&) const = default;
  };
  static State Take(const sc_global_build& b) {
    State s;
    for (auto& p : b.create_buisness)
      s.places.emplace_back(p->start, p->trader, p->provider, p->type, p->workers_count, p->animals_count, p->objects,
                            p->product, p->food);
    s.former = b.old_buisness;
    s.status = static_cast<int>(b.status);
    s.clan = b.siege->clan;
    s.unit = b.siege->unit;
    s.process = b.siege->process;
    s.speed = b.siege->speed;
    return s;
  }
  static std::vector<State> Take(const std::vector<sc_global_build*>& towns) {
    std::vector<State> out;
    for (auto* b : towns) out.push_back(Take(*b));
    return out;
  }

  // Parsing and printing again removes differences in layout and the XML declaration, while the
  // order of elements and attributes stays and can be compared as text.
  static std::string Raw(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return "<not xml>";
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
  }

  // A town with two objects, no products and one food, besieged at 37.9 by map unit 1.
  static void EdgeCase(sc_global_build& b) {
    // Needs a building with at least one place; at() throws otherwise. The trader flag and the
    // products are left at their defaults, which gives the document its tr="false" and pc="0".
    ClassBuildBuisnes& p = *b.create_buisness.at(0);
    p.start = p.provider = true;
    p.type = 3;
    p.workers_count = 4;
    p.animals_count = 5;
    p.objects = {11, 12};
    p.food = {13};
    b.old_buisness = {true, false};
    b.status = EnumBuildStatus::Siege;
    b.siege->clan = 0;
    b.siege->unit = 1;
    b.siege->process = 37.9f;
  }

  // The name ob_ is used twice: inside b_0 it holds the place's object numbers, directly under u_0
  // the flags of the former businesses. Clans 0 and 4 have no buildings here but still get an
  // element. Other tests damage this text by replacing the first match of a fragment, so a change
  // here must keep those fragments findable.
  static constexpr const char* kEdgeDoc =
      "<root><clb_0/><clb_1><u_0 st=\"1\" sc=\"0\" su=\"1\" sp=\"37\"><b_0 st=\"true\" ty=\"3\" tr=\"false\" "
      "pr=\"true\" wc=\"4\" ac=\"5\" oc=\"2\" pc=\"0\" fc=\"1\"><ob_0>11</ob_0><ob_1>12</ob_1><fo_0>13</fo_0></b_0>"
      "<ob_0>true</ob_0><ob_1>false</ob_1></u_0></clb_1><clb_4/></root>";
};

TEST_F(BusinessFileTest, WritesTheDocumentInOrderAndReadsItBack) {
  StartTown();
  EdgeCase(AddBuilding(1, 1));
  info->SaveBusiness();
  EXPECT_EQ(Raw(SlotXml("SB")), kEdgeDoc);

  NextScene();
  // Map unit 1 is the besieger named in the file, and the siege speed is worked out from its
  // engineering on loading.
  info->global_unit[1]->engineering = 25;
  sc_global_build& b = AddBuilding(1, 1, 2);
  // A value the load has to overwrite, so that the 1.5 below can't be left over from before.
  b.siege->speed = 4;
  info->LoadBusiness();
  const ClassBuildBuisnes& p = *b.create_buisness[0];
  EXPECT_EQ(p.objects, (std::vector<int>{11, 12}));
  EXPECT_TRUE(p.product.empty());
  EXPECT_EQ(p.food, std::vector<int>{13});
  EXPECT_TRUE(p.start && p.provider && !p.trader);
  EXPECT_EQ(b.old_buisness, (std::vector<bool>{true, false}));
  EXPECT_EQ(b.siege->process, 37.0f);
  EXPECT_FLOAT_EQ(b.siege->speed, 1.5f);  // 25 / 50 + 1
}

TEST_F(BusinessFileTest, StoredSettingsFormKeepsTheSpeed) {
  StartTown(true, false);
  EdgeCase(AddBuilding(1, 1));
  info->SaveBusiness();
  // The numbers after the letters are clan, building, place and list entry: 0bo1_0_0_1 is entry 1
  // of the objects in place 0 of building 0 of clan 1, hence 12.
  const std::pair<const char*, int> keys[] = {
      {"0bs1_0_0", 1},  {"0bt1_0_0", 0},  {"0bpr1_0_0", 1}, {"0b1_0_0", 3},     {"0bw1_0_0", 4},    {"0ba1_0_0", 5},
      {"0boc1_0_0", 2}, {"0bpc1_0_0", 0}, {"0bfc1_0_0", 1}, {"0bo1_0_0_0", 11}, {"0bo1_0_0_1", 12}, {"0bf1_0_0_0", 13},
      {"0bl1_0_0", 1},  {"0bl1_0_1", 0},  {"0c1b0ss", 1},   {"0c1b0sc", 0},     {"0c1b0su", 1},     {"0c1b0sp", 37},
  };
  // The default of -1 tells a missing key from a stored 0.
  for (auto [key, value] : keys) EXPECT_EQ(eng::Settings::GetInt(key, -1), value) << key;

  NextScene(false);
  // With the file form this would give a speed of 1.5; the stored form must leave the 4 set below.
  info->global_unit[1]->engineering = 25;
  sc_global_build& b = AddBuilding(1, 1);
  b.siege->speed = 4;
  info->LoadBusiness();
  EXPECT_EQ(b.create_buisness[0]->objects, (std::vector<int>{11, 12}));
  EXPECT_EQ(b.create_buisness[0]->food, std::vector<int>{13});
  EXPECT_EQ(b.siege->process, 37.0f);
  EXPECT_EQ(b.status, EnumBuildStatus::Siege);
  EXPECT_EQ(b.siege->speed, 4.0f);
}

// Both forms bring back every building; a second load does not double the lists.
TEST_F(BusinessFileTest, RoundTripInBothForms) {
  for (bool file : {true, false}) {
    SCOPED_TRACE(file ? "file" : "stored settings");
    DeleteSlotFile("SB");
    StartTown(true, file);
    auto towns = AddTowns();
    for (size_t i = 0; i < towns.size(); ++i) Fill(*towns[i], 100 * static_cast<int>(i + 1));
    std::vector<State> saved = Take(towns);
    info->SaveBusiness();

    NextScene(file);
    towns = AddTowns();
    for (int pass = 0; pass < 2; ++pass) {
      info->LoadBusiness();
      std::vector<State> loaded = Take(towns);
      for (size_t i = 0; i < saved.size(); ++i) {
        // Loading returns the whole part only, so the expected 100.9 becomes 100 before the
        // comparison. Doing it again in the second pass changes nothing.
        saved[i].process = static_cast<float>(static_cast<int>(saved[i].process));
        saved[i].speed = loaded[i].speed;  // derived, not saved
      }
      EXPECT_EQ(loaded, saved) << "pass " << pass;
    }
    EXPECT_FALSE(info->damaged);
    eng::Runtime::Reset();
    // Keys of one form must not feed the next pass. DeleteAll takes every key with it, so the
    // difficulty is stored afterwards.
    eng::Settings::DeleteAll();
    eng::Settings::SetInt("0difficulty", 1);
  }
}

TEST_F(BusinessFileTest, StoredSettingsLoadNeverClearsAFlag) {
  StartTown(true, false);
  sc_global_build& b = AddBuilding(1, 2, 1);
  info->SaveBusiness();  // every flag stored as 0
  // This is the type of place 1, so one place has a stored 0 and the other no key at all.
  eng::Settings::DeleteKey("0b1_0_1");
  // Set after the save, so memory and storage disagree. A stored 0 leaves a flag as it is, while
  // the type is overwritten in either case.
  for (auto& p : b.create_buisness) {
    p->start = p->trader = p->provider = true;
    p->type = 7;
  }
  b.old_buisness[0] = true;
  info->LoadBusiness();
  for (auto& p : b.create_buisness) EXPECT_TRUE(p->start && p->trader && p->provider);
  EXPECT_TRUE(b.old_buisness[0]);
  EXPECT_EQ(b.create_buisness[0]->type, 0);  // stored 0
  EXPECT_EQ(b.create_buisness[1]->type, 0);  // absent key reads 0
}

// The file is valid and fits the building, so a load that ignored the slot's "save" of 0 would
// change the type to 3.
TEST_F(BusinessFileTest, NewSlotKeepsTheBuildings) {
  WriteSlotXml("SB", kEdgeDoc);
  StartTown(false);
  sc_global_build& b = AddBuilding(1, 1);
  const State before = Take(b);
  info->LoadBusiness();
  EXPECT_EQ(Take(b), before);
}

// A building without its element keeps its state, and so does a place without its element.
TEST_F(BusinessFileTest, MissingElementsKeepTheirState) {
  WriteSlotXml("SB",
               "<root><clb_0/><clb_1><u_1 st=\"2\"><b_0 st=\"true\" ty=\"9\" tr=\"false\" pr=\"false\" wc=\"1\" "
               "ac=\"2\" oc=\"0\" pc=\"1\" fc=\"0\"><pr_0>5</pr_0></b_0></u_1></clb_1><clb_4/></root>");
  StartTown();
  auto towns = AddTowns();
  for (size_t i = 0; i < towns.size(); ++i) Fill(*towns[i], 100 * static_cast<int>(i + 1));
  // Expected state starts as the filled one, and only what the file holds is replaced. Building 1
  // has five places but one element, so places 1 to 4 stay; without sc, su and sp the siege keeps
  // its 200.9 and its speed.
  std::vector<State> want = Take(towns);
  info->LoadBusiness();
  want[1].places[0] = Place{true, false, false, 9, 1, 2, {}, {5}, {}};
  want[1].status = 2;  // the only building attribute present
  EXPECT_EQ(Take(towns), want);
  EXPECT_TRUE(LogHas("no place 1 of building 1 of clan 1"));
}

// The index itself is still taken over, and the file doesn't count as damaged. Only the speed,
// which needs the besieger's engineering, can't be worked out and stays at 4.
TEST_F(BusinessFileTest, BesiegerOutsideTheMapUnitsKeepsTheSpeed) {
  std::string doc = kEdgeDoc;
  doc.replace(doc.find("su=\"1\""), 6, "su=\"99\"");
  WriteSlotXml("SB", doc);
  StartTown();
  sc_global_build& b = AddBuilding(1, 1);
  b.siege->speed = 4;
  info->LoadBusiness();
  EXPECT_FALSE(info->damaged);
  EXPECT_EQ(b.siege->unit, 99);
  EXPECT_EQ(b.siege->speed, 4.0f);
  EXPECT_TRUE(LogHas("map unit 99, which does not exist"));
}

TEST_F(BusinessFileTest, DamagedFileIsRefusedAndChangesNothing) {
  // Counts one object but is closed without any. It goes into building 9 of clan 4, which the
  // scene lacks, to show that elements without a building are checked as well.
  const std::string place =
      "<b_0 st=\"true\" ty=\"3\" tr=\"false\" pr=\"true\" wc=\"4\" ac=\"5\" oc=\"1\" pc=\"0\" fc=\"0\">";
  struct Case {
    const char* name;
    std::string from, to;  // replaced in the edge-case document
  };
  const Case cases[] = {
      {"missing clan element", "<clb_4/>", ""},
      {"missing place attribute", " wc=\"4\"", ""},
      {"type no number", "ty=\"3\"", "ty=\"three\""},
      {"flag not a boolean", "st=\"true\"", "st=\"yes\""},
      {"fewer objects than counted", "<ob_1>12</ob_1>", ""},
      {"negative count", "pc=\"0\"", "pc=\"-1\""},
      {"food no number", "<fo_0>13</fo_0>", "<fo_0>x</fo_0>"},
      {"former business not a boolean", "<ob_0>true</ob_0>", "<ob_0>maybe</ob_0>"},
      {"progress no number", "sp=\"37\"", "sp=\"abc\""},
      {"bad building the map does not have", "<clb_4/>", "<clb_4><u_9>" + place + "</b_0></u_9></clb_4>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string doc = kEdgeDoc;
    const size_t at = doc.find(c.from);
    // Stops the test if the document no longer holds the fragment, since the case would then
    // damage nothing.
    ASSERT_NE(at, std::string::npos);
    doc.replace(at, c.from.size(), c.to);
    // The scene starts before the damaged text is written; otherwise start-up would refuse the
    // slot and LoadBusiness wouldn't be what is tested.
    StartTown();
    auto towns = AddTowns();
    // Values that differ from those in the document, so a load that applied some of it before
    // finding the damage would be noticed.
    Fill(*towns[0], 100);
    const std::vector<State> before = Take(towns);
    WriteSlotXml("SB", doc);
    info->LoadBusiness();
    EXPECT_TRUE(info->damaged);
    EXPECT_NE(info->damaged_text.find("SB0.xml"), std::string::npos) << info->damaged_text;
    EXPECT_EQ(Take(towns), before);
    // StartTown keeps this file, so the next case would otherwise start on the damaged one.
    DeleteSlotFile("SB");
    eng::Runtime::Reset();
  }
}

TEST_F(BusinessFileTest, StartUpRefusesADamagedFile) {
  std::string doc = kEdgeDoc;
  doc.replace(doc.find("<clb_4/>"), 8, "");
  WriteSlotXml("SB", doc);
  // Repeats the steps of StartTown, which can't be used here because it asserts that the slot is
  // not damaged.
  SetSaved();
  Build(false);
  for (const char* p : save_slot::kPrefixes)
    if (std::string_view(p) != "SB") DeleteSlotFile(p);
  StartScene();
  EXPECT_TRUE(info->damaged);
  EXPECT_NE(info->damaged_text.find("clb_4"), std::string::npos) << info->damaged_text;
}

// The town reads one building without the campaign: always five records, whatever the
// slot's "save" and the old-form switch say.
TEST_F(BusinessFileTest, TownReadGivesFiveRecords) {
  // Lacks the elements of clans 0 and 4, which LoadBusiness demands; the read of one building does
  // without them. The upper-case TRUE must count as true.
  const std::string two_places =
      "<root><clb_1><u_0><b_0 st=\"TRUE\" ty=\"3\" tr=\"false\" pr=\"true\" wc=\"4\" ac=\"5\" oc=\"1\" pc=\"0\" "
      "fc=\"0\"><ob_0>11</ob_0></b_0><b_1 st=\"false\" ty=\"8\" tr=\"true\" pr=\"false\" wc=\"0\" ac=\"0\" oc=\"0\" "
      "pc=\"0\" fc=\"0\"/></u_0></clb_1></root>";
  struct Case {
    const char* name;
    std::string file;  // "" : empty file, the stored settings are read
    int clan, unit;
    std::vector<int> types;
    bool logged = false;
  };
  // A building with fewer places is filled up with blank records, as in {3, 8, 0, 0, 0}. One
  // damaged place blanks all five, so place 1 loses its 8, and this is only logged and doesn't
  // mark the slot as damaged.
  const Case cases[] = {
      {"building with two places", two_places, 1, 0, {3, 8, 0, 0, 0}},
      {"clan not in the file", two_places, 3, 0, {0, 0, 0, 0, 0}},
      {"building not in the file", two_places, 1, 7, {0, 0, 0, 0, 0}},
      {"damaged place",
       std::string(two_places).replace(two_places.find(" wc=\"4\""), 7, ""),
       1,
       0,
       {0, 0, 0, 0, 0},
       true},
      {"stored settings", "", 2, 1, {0, 6, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case checks the log for the same message, so lines from an earlier case must be gone.
    log.clear();
    StartTown(false);
    info->load_old_type = true;
    if (c.file.empty()) {
      WriteSlotRaw("SB", "");
      eng::Settings::SetInt("0bs2_1_1", 2);  // above 0 counts
      eng::Settings::SetInt("0b2_1_1", 6);
      eng::Settings::SetInt("0bpc2_1_1", 2);
      // Two products are counted but only entry 1 is stored. The absent entry 0 reads as 0, which
      // gives {0, 44}.
      eng::Settings::SetInt("0bp2_1_1_1", 44);
    } else {
      WriteSlotXml("SB", c.file);
    }
    auto places = info->GetLoadBusiness(c.clan, c.unit);
    ASSERT_EQ(places.size(), 5u);
    std::vector<int> types;
    for (auto& p : places) types.push_back(p->type);
    EXPECT_EQ(types, c.types);
    EXPECT_FALSE(info->damaged);
    EXPECT_EQ(LogHas("town's businesses could not be read"), c.logged);
    if (std::string_view(c.name) == "building with two places") {
      EXPECT_TRUE(places[0]->start && places[0]->provider && places[1]->trader);
      EXPECT_EQ(places[0]->objects, std::vector<int>{11});
    }
    if (c.file.empty()) {
      EXPECT_TRUE(places[1]->start);
      EXPECT_EQ(places[1]->product, (std::vector<int>{0, 44}));
    }
    eng::Runtime::Reset();
  }
}

}  // namespace
