// The characters file: whereabouts and dialogue memory of the named characters, in the
// slot file and in the older stored-settings form, and the completion after loading.
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>

#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

class CharactersFileTest : public test::CampaignTest {
 protected:
  // A town scene of slot 0 (no map set-up, nothing loaded at start) whose only slot file
  // is the characters file as it is now (a document without characters when it was
  // missing or empty: an empty file of a saved slot is damage), or none with `sch_file`
  // false; the other readers then find no file and read nothing.
  void BuildTown(bool saved, bool sch_file) {
    SetSaved(0, saved ? 1 : 0);
    Build(false);
    for (const char* p : save_slot::kPrefixes)
      if (!sch_file || std::string_view(p) != "SCH") DeleteSlotFile(p);
    if (saved && sch_file && SlotXml("SCH").empty()) WriteSlotRaw("SCH", save_slot::Encode("<root/>"));
  }
  void StartTown(bool saved = true, bool sch_file = true) {
    BuildTown(saved, sch_file);
    StartScene();
    ASSERT_FALSE(info->damaged) << info->damaged_text;
    Clan(1).native_unit[1]->value = {7, 9};
  }

  // Drops the stored settings of earlier cases (keeping the fixture's difficulty).
  static void ClearSettings() {
    eng::Settings::DeleteAll();
    eng::Settings::SetInt("0difficulty", 1);
  }

  ClassUnitInfo& Where(size_t n) { return *info->unit_info.at(n); }
  std::vector<int>& Memory(size_t n) { return info->unit.at(n)->dialog; }
  std::string Name(int row) { return language->GetText(language->unit_name, row); }

  // Distinct values for every stored field of entries 1.. (entry 0 gets its own marks).
  void Scribble(int base) {
    for (size_t n = 0; n < info->unit_info.size(); ++n) {
      Where(n).status = static_cast<EnumUnitStatus>((base + n) % 4);
      Where(n).building = base + 10 * static_cast<int>(n);
      Where(n).timer = base + 100 * static_cast<int>(n);
    }
    for (size_t n = 0; n < info->unit.size(); ++n)
      for (size_t k = 0; k < Memory(n).size(); ++k)
        Memory(n)[k] = base + 1000 * static_cast<int>(n) + static_cast<int>(k);
  }

  struct Snapshot {
    std::vector<std::tuple<EnumUnitStatus, int, int>> where;
    std::vector<std::vector<int>> memory;
    std::vector<std::string> names;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() {
    Snapshot s;
    for (auto& ui : info->unit_info) s.where.emplace_back(ui->status, ui->building, ui->timer);
    for (auto& u : info->unit) {
      s.memory.push_back(u->dialog);
      s.names.push_back(u->name_text);
    }
    return s;
  }

  static std::string Doc(const std::string& body) { return "<root>" + body + "</root>"; }
  static std::string Dialog(int count, int value) {
    std::string out;
    for (int k = 0; k < count; ++k) out += " d" + std::to_string(k) + "=\"" + std::to_string(value + k) + "\"";
    return out;
  }
};

// Nothing is read, yet every character without a home gets a starting town of its clan and
// every character from entry 2 on is named.
TEST_F(CharactersFileTest, CompletesCharactersWhenNothingIsRead) {
  struct Case {
    const char* name;
    bool saved;
    bool load_characters;
    bool file;  // the stored values are in the slot file, else in the stored settings
  };
  const Case cases[] = {
      {"new campaign, file", false, true, true},
      {"new campaign, stored settings", false, true, false},
      {"reading switched off", true, false, true},
      {"stored settings without the sch mark", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteSlotFile("SCH");
    ClearSettings();
    if (c.file) {
      WriteSlotXml("SCH", Doc("<ui_1 st=\"3\" bld=\"50\" t=\"4\"/><ui_2 st=\"3\" bld=\"51\" t=\"4\"/><u_2" +
                              Dialog(10, 70) + "/>"));
    } else {
      for (int n = 1; n <= 2; ++n) {
        eng::Settings::SetInt("0ui" + std::to_string(n) + "b", 50);
        eng::Settings::SetInt("0ui" + std::to_string(n) + "s", 3);
      }
      eng::Settings::SetInt("0u2d0", 70);
    }
    StartTown(c.saved, c.file);
    info->save_info->load_characters = c.load_characters;
    info->unit[1]->name_text = "the player";
    Where(2).building = 0;
    const std::vector<int> memory = Memory(2);

    info->LoadCharacters();

    EXPECT_FALSE(info->damaged);
    for (size_t n = 1; n <= 2; ++n) {
      EXPECT_TRUE(Where(n).building == 7 || Where(n).building == 9) << n << ": " << Where(n).building;
      EXPECT_NE(Where(n).status, EnumUnitStatus::Left);
    }
    EXPECT_EQ(Memory(2), memory);
    EXPECT_EQ(Where(0).building, 0);  // entry 0 is never completed
    EXPECT_EQ(info->unit[1]->name_text, "the player");
    EXPECT_EQ(info->unit[2]->name_text, Name(5));
    EXPECT_EQ(info->unit[3]->name_text, Name(6));
    eng::Runtime::Reset();
  }
}

TEST_F(CharactersFileTest, RandomBuildingsCoverTheClansTowns) {
  StartTown(false);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    Where(1).building = 0;
    info->LoadCharacters();
    seen.insert(Where(1).building);
  }
  EXPECT_EQ(seen, (std::set<int>{7, 9}));
}

// A clan without starting towns, or one that does not exist, leaves the character without
// a building.
TEST_F(CharactersFileTest, NoTownToDrawLeavesTheBuildingEmpty) {
  StartTown(false);
  Where(1).building_clan = 2;  // exists, no towns
  Where(2).building_clan = 42;
  Clan(2).native_unit[1]->value.clear();
  info->LoadCharacters();
  EXPECT_EQ(Where(1).building, 0);
  EXPECT_EQ(Where(2).building, 0);
  EXPECT_TRUE(LogHas("clan 2 has no starting towns"));
  EXPECT_TRUE(LogHas("clan 42 has no starting towns"));
  EXPECT_EQ(info->unit[2]->name_text, Name(5));
}

TEST_F(CharactersFileTest, RoundTripInBothForms) {
  for (bool file : {true, false}) {
    SCOPED_TRACE(file ? "file" : "stored settings");
    DeleteSlotFile("SCH");
    ClearSettings();
    StartTown(true, file);
    Scribble(1);
    const Snapshot saved = Take();
    info->SaveCharacters();
    EXPECT_EQ(SlotXml("SCH").empty(), !file);

    eng::Settings::Save();
    eng::Runtime::Reset();
    StartTown(true, file);
    Scribble(5000);
    info->LoadCharacters();
    Snapshot loaded = Take();
    // Entry 0 was neither written nor read; names follow the table.
    Snapshot want = saved;
    want.where[0] = loaded.where[0];
    want.memory[0] = loaded.memory[0];
    EXPECT_EQ(std::get<1>(loaded.where[0]), 5000);
    EXPECT_EQ(loaded.memory[0][0], 5000);
    want.names = loaded.names;
    EXPECT_EQ(loaded, want);
    eng::Runtime::Reset();
  }
}

TEST_F(CharactersFileTest, WritesTheDocumentAndKeysInOrderWithoutEntryZero) {
  WriteSlotRaw("SCH", "");
  StartTown();
  Scribble(1);
  info->unit[3]->dialog.clear();  // still gets its element
  info->SaveCharacters();
  const std::string want = Doc("<ui_1 st=\"2\" bld=\"11\" t=\"101\"/><ui_2 st=\"3\" bld=\"21\" t=\"201\"/><u_1" +
                               Dialog(10, 1001) + "/><u_2" + Dialog(10, 2001) + "/><u_3/>");
  pugi::xml_document got;
  ASSERT_TRUE(got.load_string(SlotXml("SCH").c_str()));
  std::ostringstream text;
  got.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  EXPECT_EQ(text.str(), want);

  DeleteSlotFile("SCH");
  info->SaveCharacters();
  EXPECT_EQ(eng::Settings::GetInt("0sch", 0), 1);
  EXPECT_EQ(eng::Settings::GetInt("0ui2s", -1), 3);
  EXPECT_EQ(eng::Settings::GetInt("0ui2b", -1), 21);
  EXPECT_EQ(eng::Settings::GetInt("0ui2t", -1), 201);
  EXPECT_EQ(eng::Settings::GetInt("0u2d9", -1), 2010);
  EXPECT_FALSE(eng::Settings::HasKey("0ui0s"));
  EXPECT_FALSE(eng::Settings::HasKey("0u0d0"));
  EXPECT_FALSE(eng::Settings::HasKey("0u3d0"));
}

TEST_F(CharactersFileTest, SwitchedOffSavingWritesNothing) {
  WriteSlotXml("SCH", Doc("<ui_1 st=\"1\" bld=\"2\" t=\"3\"/>"));
  StartTown();
  info->save_info->save_characters = false;
  const auto before = SlotFiles();
  info->SaveCharacters();
  EXPECT_EQ(SlotFiles(), before);
  DeleteSlotFile("SCH");
  info->SaveCharacters();
  EXPECT_FALSE(eng::Settings::HasKey("0sch"));
  EXPECT_FALSE(eng::Settings::HasKey("0ui1s"));
}

// Absent elements keep the content; entry 0 is never read; extra memory values are ignored.
TEST_F(CharactersFileTest, ReadsOnlyTheElementsPresent) {
  WriteSlotXml("SCH", Doc("<ui_0 st=\"3\" bld=\"99\" t=\"99\"/><ui_2 st=\"2\" bld=\"40\" t=\"8\"/>"
                          "<u_0" +
                          Dialog(10, 99) + "/><u_3" + Dialog(12, 300) + "/>"));
  StartTown();
  Scribble(1);
  const Snapshot before = Take();
  info->LoadCharacters();
  Snapshot want = before;
  want.where[2] = {EnumUnitStatus::Squad, 40, 8};
  want.memory[3] = {300, 301, 302, 303, 304, 305, 306, 307, 308, 309};
  Snapshot got = Take();
  want.names = got.names;
  EXPECT_EQ(got, want);
}

TEST_F(CharactersFileTest, DamagedFileIsRefusedAndChangesNothing) {
  struct Case {
    const char* name;
    std::string body;
  };
  const Case cases[] = {
      {"missing building", "<ui_1 st=\"1\" t=\"3\"/>"},
      {"missing status", "<ui_1 bld=\"1\" t=\"3\"/>"},
      {"timer no number", "<ui_1 st=\"1\" bld=\"2\" t=\"soon\"/>"},
      {"memory shorter than the content's", "<u_2" + Dialog(9, 1) + "/>"},
      {"memory value no number", "<u_1" + Dialog(9, 1) + " d9=\"x\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteSlotFile("SCH");
    StartTown();
    Scribble(1);
    Where(1).building = 0;  // would be completed by a load that went on
    info->unit[2]->name_text = "unchanged";
    const Snapshot before = Take();
    WriteSlotXml("SCH", Doc("<ui_2 st=\"3\" bld=\"60\" t=\"6\"/>" + c.body));
    info->LoadCharacters();
    EXPECT_TRUE(info->damaged);
    EXPECT_NE(info->damaged_text.find("SCH0.xml"), std::string::npos) << info->damaged_text;
    EXPECT_EQ(Take(), before);
    eng::Runtime::Reset();
  }
}

// The slot check at start-up refuses the same file before anything is loaded.
TEST_F(CharactersFileTest, StartUpRefusesADamagedFile) {
  WriteSlotXml("SCH", Doc("<u_1" + Dialog(3, 1) + "/>"));
  BuildTown(true, true);
  info->load_characters = true;
  StartScene();
  EXPECT_TRUE(info->damaged);
  EXPECT_EQ(Memory(1), std::vector<int>(10, 0));
  EXPECT_EQ(info->unit[2]->name_text, "");
}

}  // namespace
