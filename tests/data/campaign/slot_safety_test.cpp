// A saved campaign is never lost: whatever damage a start finds, the slot's files and
// stored settings stay as they were (or are saved correctly), a saved slot never turns
// into a new campaign, and the player hears of a slot that is refused or a save that
// failed.
#include <climits>
#include <filesystem>
#include <functional>

#include "support/campaign_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

class SlotSafetyTest : public test::CampaignTest {
 protected:
  // A saved campaign in slot 0 with money 700, its files as they are after the save.
  void SaveCampaign() {
    StartNewCampaign();
    info->AddMoney(700);
    info->Save();
    eng::Settings::Save();
  }

  // The decoded document of a slot file with the first `from` replaced by `to`.
  void Edit(const char* prefix, const std::string& from, const std::string& to) {
    std::string xml = SlotXml(prefix);
    const size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos) << prefix << " has no " << from << " in " << xml;
    xml.replace(at, from.size(), to);
    WriteSlotRaw(prefix, save_slot::Encode(xml));
  }

  // The next start of the campaign map, with `before_start` run between building the
  // scene and its first frame (where content can be changed).
  void StartAgain(const std::function<void()>& before_start = {}) {
    eng::Settings::Save();
    eng::Runtime::Reset();
    Build();
    if (before_start) before_start();
    StartScene();
  }

  // A copy of the first element that starts with `open` ("<u_0 "), put right after it.
  void DuplicateFirst(const char* prefix, const std::string& open) {
    std::string xml = SlotXml(prefix);
    const size_t at = xml.find(open);
    ASSERT_NE(at, std::string::npos) << prefix << " has no " << open << xml.substr(0, 300);
    const std::string name = open.substr(1, open.size() - 2);
    const size_t tag_end = xml.find('>', at);
    size_t end = xml[tag_end - 1] == '/' ? tag_end + 1 : xml.find("</" + name + ">", at);
    ASSERT_NE(end, std::string::npos);
    if (xml[tag_end - 1] != '/') end += name.size() + 3;
    xml.insert(end, xml.substr(at, end - at));
    WriteSlotRaw(prefix, save_slot::Encode(xml));
  }

  std::string SettingsText() { return test::ReadRaw(dir_ / "settings.json"); }

  bool PlayerTold(const std::string& part) const {
    for (const auto& line : game->list_info->element)
      if (line->text.find(part) != std::string::npos) return true;
    return false;
  }
};

// Each damage is refused at the start: nothing of the slot is taken, saving afterwards
// writes neither files nor stored settings, and the info list says why nothing loaded.
TEST_F(SlotSafetyTest, DamagedSlotIsRefusedWholeAndNeverWritten) {
  struct Case {
    const char* name;
    std::function<void()> damage;  // on the saved slot, before the start
    std::function<void()> content = {};  // on the built scene, before the start
  };
  const std::vector<Case> cases = {
      {"a content table row the clans file names is missing", [] {},
       [this] { info->clan.at(1)->name_index = 1000000; }},
      {"a folder in place of a slot file",
       [this] {
         DeleteSlotFile("SUNITS");
         std::filesystem::create_directory(dir_ / "SUNITS0.xml");
       }},
      {"negative stack count of an army", [this] { Edit("SUNITS", " co=\"", " co=\"-1\" was=\""); }},
      {"character status out of range", [this] { Edit("SCH", " st=\"", " st=\"7\" was=\""); }},
      {"relation state out of range", [this] { Edit("SC", "<re_st_0>", "<re_st_0>5"); }},
      {"building status out of range", [this] { Edit("SB", " st=\"0\" sc=", " st=\"9\" sc="); }},
      {"siege progress not finite", [this] { Edit("SB", " sp=\"", " sp=\"nan\" was=\""); }},
      {"clan AI squad position not finite",
       [this] {
         Edit("SC", "<cl_1 ", "<cl_1 ai_c=\"1\" ");
         Edit("SC", "</cl_1>", "<ai_0 d=\"0\" l=\"0\" i=\"0\" t=\"0\" x=\"inf\" y=\"0\" z=\"0\"/></cl_1>");
       }},
      {"empty businesses file", [this] { WriteSlotRaw("SB", ""); }},
      {"empty characters file", [this] { WriteSlotRaw("SCH", ""); }},
      {"empty clan units file", [this] { WriteSlotRaw("SCU", ""); }},
      {"negative soldier count of a stack", [this] { Edit("SUNITS", "<s_0 cl=\"0\" ty=\"0\" co=\"1\"", "<s_0 cl=\"0\" ty=\"0\" co=\"-4\""); }},
      {"negative fighting count of a stack", [this] { Edit("SUNITS", " al=\"1\"", " al=\"-1\""); }},
      {"clan AI squad task out of range",
       [this] {
         Edit("SC", "<cl_1 ", "<cl_1 ai_c=\"1\" ");
         Edit("SC", "</cl_1>", "<ai_0 d=\"5\" l=\"0\" i=\"0\" t=\"0\" x=\"0\" y=\"0\" z=\"0\"/></cl_1>");
       }},
      {"equipment slot naming an object the campaign lacks", [this] { Edit("SM", "<arm_0>", "<arm_0>999999"); }},
      {"forge entry naming an object the campaign lacks",
       [this] { Edit("SM", " camp_foc=\"0\"", " camp_foc=\"1\" camp_fo0=\"-3\""); }},
      {"two armies of one index", [this] { DuplicateFirst("SUNITS", "<u_0 "); }},
      {"two stacks of one index in an army", [this] { DuplicateFirst("SUNITS", "<s_0 "); }},
  };
  SaveCampaign();
  const auto saved = SlotFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_ / "SUNITS0.xml");
    for (const auto& [name, text] : saved) eng::File::WriteText(name, text);
    c.damage();
    const auto before = SlotFiles();

    StartAgain([&] {
      if (c.content) c.content();
    });
    EXPECT_TRUE(info->damaged);
    EXPECT_TRUE(PlayerTold("damaged")) << info->damaged_text;
    EXPECT_NE(windows->current_window, static_cast<int>(EnumGWN::player_menu));
    EXPECT_FALSE(game->input_ob->gameObject()->activeSelf());
    const std::string settings = SettingsText();
    game->VisualSave();
    info->Save();
    info->SaveMain();
    info->SaveClanUnits();
    info->SaveCharacters();
    eng::Settings::Save();
    EXPECT_EQ(SlotFiles(), before);
    EXPECT_EQ(SettingsText(), settings);
    EXPECT_EQ(eng::Settings::GetInt("0save", 0), 1);
    EXPECT_TRUE(PlayerTold("Not saved"));
    EXPECT_FALSE(game->lab_save->gameObject()->activeSelf());
  }
}

// The refusal of a duplicate entry names the file and the entry.
TEST_F(SlotSafetyTest, DuplicateEntryIsNamedWithItsFile) {
  SaveCampaign();
  DuplicateFirst("SUNITS", "<u_0 ");
  StartAgain();
  ASSERT_TRUE(info->damaged);
  EXPECT_NE(info->damaged_text.find("SUNITS0.xml"), std::string::npos) << info->damaged_text;
  EXPECT_NE(info->damaged_text.find("\"u_0\""), std::string::npos) << info->damaged_text;
}

// The upkeep divides by 5 - difficulty and reads the difficulty's row: a stored difficulty
// the campaign's table does not hold (0 and 1 here) refuses the slot with its reason.
TEST_F(SlotSafetyTest, DifficultyOutsideTheTableIsRefused) {
  SaveCampaign();
  const auto saved = SlotFiles();
  struct Case {
    int difficulty;
    bool refused;
  } cases[] = {{-1, true}, {2, true}, {5, true}, {0, false}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    eng::Settings::SetInt("0difficulty", c.difficulty);
    StartAgain();
    EXPECT_EQ(info->damaged, c.refused) << info->damaged_text;
    if (!c.refused) {
      EXPECT_EQ(info->difficulty, c.difficulty);
      EXPECT_EQ(info->money, 700);
      continue;
    }
    EXPECT_NE(info->damaged_text.find("difficulty " + std::to_string(c.difficulty)), std::string::npos)
        << info->damaged_text;
    EXPECT_TRUE(PlayerTold("damaged"));
    EXPECT_FALSE(game->input_ob->gameObject()->activeSelf());
    info->Save();
    EXPECT_EQ(SlotFiles(), saved);
  }
}

// Damage found only in the older stored form refuses the slot before the load chain
// changes anything: no clan AI, no map objects, no map input.
TEST_F(SlotSafetyTest, OlderFormDamageIsFoundBeforeTheChainRuns) {
  SaveCampaign();
  for (const char* p : save_slot::kPrefixes) DeleteSlotFile(p);
  info->Save();  // the older form, now that the files are gone
  eng::Settings::Save();
  for (const char* p : save_slot::kPrefixes) eng::File::CreateEmptyIfMissing(save_slot::FileName(p, 0));

  struct Case {
    const char* name;
    const char* key;
    int value;
  };
  const Case cases[] = {
      {"an army of a clan that does not exist", "0uc1_0_0", 99},
      {"a negative count of stacks", "0ul1_0_0", -1},
      {"a stack of a unit type that does not exist", "0st1_0_0_0", 50},
      {"a character status out of range", "0ui1s", 4},
      {"a relation state out of range", "0crs0", -2},
      {"a building status out of range", "0c1b0ss", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(eng::Settings::HasKey(c.key));
    const int kept = eng::Settings::GetInt(c.key, 0);
    eng::Settings::SetInt(c.key, c.value);
    StartAgain();
    EXPECT_TRUE(info->damaged);
    EXPECT_NE(info->damaged_text.find("stored settings"), std::string::npos) << info->damaged_text;
    EXPECT_TRUE(info->clan_ai.empty());
    EXPECT_TRUE(info->global_unit_transform.empty());
    EXPECT_FALSE(game->input_ob->gameObject()->activeSelf());
    EXPECT_TRUE(PlayerTold("damaged"));
    const std::string settings = SettingsText();
    info->Save();
    eng::Settings::Save();
    EXPECT_EQ(SettingsText(), settings);
    eng::Settings::SetInt(c.key, kept);
  }
  StartAgain();
  EXPECT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(info->money, 700);
}

// A saved slot whose "save" setting is gone (the settings file lost or damaged apart
// from the slot files) loads as saved instead of opening as a new campaign.
TEST_F(SlotSafetyTest, MissingSaveFlagStillLoadsTheSavedSlot) {
  SaveCampaign();
  eng::Settings::DeleteKey("0save");
  StartAgain();
  EXPECT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_NE(windows->current_window, static_cast<int>(EnumGWN::player_menu));
  EXPECT_EQ(info->money, 700);
  EXPECT_TRUE(LogHas("no \"save\" setting"));
}

// The slot's flag in any number form of 1 reads as saved, and a flag that is no number at
// all falls back to the files as a missing one does: either way the saved campaign loads.
TEST_F(SlotSafetyTest, SaveFlagInAnotherFormStillLoadsTheSavedSlot) {
  const char* forms[] = {"1.0", "\"1\"", "1e0", "\"yes\"", "[1]", "true"};
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    SaveCampaign();
    std::string text = SettingsText();
    const std::string flag = "\"0save\": 1";
    const size_t at = text.find(flag);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, flag.size(), std::string("\"0save\": ") + form);
    ASSERT_TRUE(eng::File::WriteText(dir_ / "settings.json", text));
    eng::Settings::Reload();
    StartAgain();
    EXPECT_FALSE(info->damaged) << info->damaged_text;
    EXPECT_NE(windows->current_window, static_cast<int>(EnumGWN::player_menu)) << "not offered as a new game";
    EXPECT_EQ(info->money, 700);
  }
}

// A save whose "saved" flag cannot be stored fails as a whole and says so: the slot keeps
// its files and its flag as they were, and the next save, once the settings can be written,
// is found saved at the next start.
TEST_F(SlotSafetyTest, FailedSettingsWriteFailsTheSaveAndKeepsFlagAndFiles) {
  StartNewCampaign();
  info->AddMoney(700);
  ASSERT_TRUE(eng::Settings::Save()) << "the new game's \"not saved\" flag is on disk";
  // A folder where the settings' temporary file goes: the settings cannot be written.
  const std::filesystem::path blocker = eng::File::TempPathFor(dir_ / "settings.json") / "x";
  std::filesystem::create_directories(blocker);
  info->Save();
  EXPECT_TRUE(PlayerTold("could not be saved"));
  EXPECT_EQ(SlotXml("SM"), "") << "no files under a flag that still says not saved";
  EXPECT_EQ(eng::Settings::GetInt("0save", -1), 0);

  std::filesystem::remove_all(blocker.parent_path());
  info->Save();
  StartAgain();
  EXPECT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(info->money, 700);
}

// One bad value in the settings file costs that key only: the slot's flag survives.
TEST_F(SlotSafetyTest, OneBadSettingDoesNotLoseTheSlot) {
  SaveCampaign();
  std::string text = SettingsText();
  ASSERT_EQ(text.front(), '{');
  text.insert(1, "\"broken\": [1, 2], \"huge\": 99999999999, ");
  eng::File::WriteText(dir_ / "settings.json", text);
  eng::Settings::Reload();
  EXPECT_FALSE(eng::Settings::HasKey("broken"));
  EXPECT_EQ(eng::Settings::GetInt("0save", 0), 1);
  StartAgain();
  EXPECT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(info->money, 700);
}

// A position that became NaN is never written: the last saved one is kept, and the slot
// loads again.
TEST_F(SlotSafetyTest, NonFinitePositionIsNotSaved) {
  SaveCampaign();
  const eng::Vector3 was = info->global_unit_transform.at(1)->localPosition();
  info->global_unit_transform.at(1)->SetLocalPosition({std::nanf(""), 1, -INFINITY});
  info->Save();
  EXPECT_EQ(SlotXml("SUNITS").find("nan"), std::string::npos);
  EXPECT_EQ(SlotXml("SUNITS").find("inf"), std::string::npos);
  EXPECT_TRUE(LogHas("is saved instead"));
  StartAgain();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  const eng::Vector3 now = info->global_unit_transform.at(1)->localPosition();
  EXPECT_EQ(now.x, was.x);
  EXPECT_EQ(now.y, 1.0f);  // finite, so saved as it was
  EXPECT_EQ(now.z, was.z);
}

// A hire on a stack already at the largest count keeps it there instead of overflowing,
// and so does the town's count of the army.
TEST_F(SlotSafetyTest, HireOnAFullStackSaturates) {
  SaveCampaign();
  Edit("SUNITS", "<s_0 cl=\"0\" ty=\"0\" co=\"1\" al=\"1\"", "<s_0 cl=\"0\" ty=\"0\" co=\"2147483647\" al=\"2147483647\"");
  StartAgain();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(info->GetSaveMaxSolders(), INT_MAX);
  info->AddSolder(0, 0);
  EXPECT_NE(SlotXml("SUNITS").find("co=\"2147483647\" al=\"2147483647\""), std::string::npos);
}

// A save whose renames fail keeps its journal and says so; once the obstacle is gone the
// next start finishes it, and the slot is the new one, whole.
TEST_F(SlotSafetyTest, FailedRenameKeepsTheJournalAndTheNextStartFinishes) {
  SaveCampaign();
  StartAgain();
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  info->AddMoney(300);
  DeleteSlotFile("SUNITS");
  std::filesystem::create_directory(dir_ / "SUNITS0.xml");
  std::filesystem::create_directory(dir_ / "SUNITS0.xml" / "keep");  // not an empty folder
  info->Save();
  EXPECT_TRUE(eng::File::Exists("slot0.journal"));
  EXPECT_TRUE(PlayerTold("could not be saved"));

  // While the folder stands, the slot is refused rather than loaded in part.
  StartAgain();
  EXPECT_TRUE(info->damaged);
  EXPECT_TRUE(eng::File::Exists("slot0.journal"));

  std::filesystem::remove_all(dir_ / "SUNITS0.xml");
  StartAgain();
  EXPECT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_FALSE(eng::File::Exists("slot0.journal"));
  EXPECT_EQ(info->money, 1000);
  EXPECT_FALSE(SlotXml("SUNITS").empty());
}

}  // namespace
