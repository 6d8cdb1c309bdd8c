// A whole save slot: saving and loading it back, crash safety, damaged files.
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

using CampaignSlotTest = test::CampaignTest;

struct Interrupted {};

pugi::xml_document Doc(const std::string& value) {
  pugi::xml_document doc;
  save_slot::NewDocument(doc).append_attribute("v").set_value(value.c_str());
  return doc;
}

// A commit stopped after any of its steps leaves either every old file or every new one
// once the next start recovers the slot.
TEST_F(CampaignSlotTest, InterruptedCommitLeavesTheWholeOldOrTheWholeNewSlot) {
  const std::vector<const char*> prefixes = {"SM", "SG", "SUNITS"};
  auto write_all = [&](const std::string& v) {
    save_slot::Batch batch(2);
    for (const char* p : prefixes) batch.Stage(p, Doc(v));
    return batch.Commit();
  };
  const int steps = 2 * static_cast<int>(prefixes.size()) + 1;  // new files, journal, renames
  for (int stop = 0; stop < steps; ++stop) {
    ASSERT_TRUE(write_all("old"));
    const auto before = SlotFiles(2);
    save_slot::test_commit_step = [stop](int step) {
      if (step == stop) throw Interrupted{};
    };
    EXPECT_THROW(write_all("new"), Interrupted);
    save_slot::test_commit_step = nullptr;
    save_slot::Recover(2);
    int old_count = 0, new_count = 0;
    for (const char* p : prefixes) {
      const std::string xml = SlotXml(p, 2);
      old_count += xml.find("\"old\"") != std::string::npos;
      new_count += xml.find("\"new\"") != std::string::npos;
    }
    const bool committed = stop >= static_cast<int>(prefixes.size());
    EXPECT_EQ(old_count, committed ? 0 : 3) << "stopped after step " << stop;
    EXPECT_EQ(new_count, committed ? 3 : 0) << "stopped after step " << stop;
    for (const char* p : prefixes) EXPECT_FALSE(eng::File::Exists(save_slot::FileName(p, 2) + ".new")) << stop;
    EXPECT_FALSE(eng::File::Exists("slot2.journal")) << stop;
    if (!committed) {
      EXPECT_EQ(SlotFiles(2), before) << stop;
    }
  }
}

// The same for the save of a whole campaign, stopped after each of its files.
TEST_F(CampaignSlotTest, InterruptedCampaignSaveKeepsOneWholeSlot) {
  StartNewCampaign();
  info->Save();
  const auto old_files = SlotFiles();
  info->AddMoney(999);
  info->Save();
  const auto new_files = SlotFiles();
  ASSERT_NE(old_files, new_files);
  for (int stop = 0; stop < 15; ++stop) {
    for (const auto& [name, text] : old_files) eng::File::WriteText(name, text);
    save_slot::test_commit_step = [stop](int step) {
      if (step == stop) throw Interrupted{};
    };
    EXPECT_THROW(info->Save(), Interrupted);
    save_slot::test_commit_step = nullptr;
    save_slot::Recover(0);
    const auto files = SlotFiles();
    EXPECT_TRUE(files == old_files || files == new_files) << "stopped after step " << stop;
    EXPECT_EQ(files == new_files, stop >= 7) << "stopped after step " << stop;
  }
}

TEST_F(CampaignSlotTest, ContainerIsStandardBase64OfTheText) {
  EXPECT_EQ(sc_info::Encode("abc"), "YWJj");
  EXPECT_EQ(sc_info::Decode("YWJj"), "abc");
  const std::string text = "Ærøskøbing 北京 Москва";
  EXPECT_EQ(sc_info::Decode(sc_info::Encode(text)), text);
  EXPECT_EQ(sc_info::Decode("not base64!"), "");
}

TEST_F(CampaignSlotTest, SaveWithLoadSetWritesNothingAndHidesTheLabel) {
  Build();
  StartScene();
  info->load = true;
  game->VisualSave();
  ASSERT_TRUE(game->lab_save->gameObject()->activeSelf());
  const auto before = SlotFiles();
  info->Save();
  EXPECT_EQ(SlotFiles(), before);
  EXPECT_EQ(eng::Settings::GetInt("0save", 0), 0);
  EXPECT_FALSE(game->lab_save->gameObject()->activeSelf());
}

TEST_F(CampaignSlotTest, SaveMarksTheSlotSavedAndHidesTheLabel) {
  StartNewCampaign();
  game->VisualSave();
  info->Save();
  EXPECT_EQ(eng::Settings::GetInt("0save", 0), 1);
  EXPECT_FALSE(game->lab_save->gameObject()->activeSelf());
  for (const char* p : save_slot::kPrefixes) EXPECT_FALSE(SlotXml(p).empty()) << p;
}

// A saved campaign loads back with every field the files carry: saving the loaded
// campaign again writes the same seven files.
TEST_F(CampaignSlotTest, SavedCampaignLoadsBackUnchanged) {
  StartNewCampaign();
  info->AddMoney(1234);
  info->fame = 17;
  info->Save();
  const auto first = SlotFiles();
  const eng::Vector3 enemy_at = info->global_unit_transform.at(1)->localPosition();

  Restart();
  EXPECT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(info->money, 1234);
  EXPECT_EQ(info->fame, 17);
  const eng::Vector3 loaded_at = info->global_unit_transform.at(1)->localPosition();
  EXPECT_EQ(loaded_at.x, enemy_at.x);  // bit-exact, not near
  EXPECT_EQ(loaded_at.z, enemy_at.z);
  info->Save();
  EXPECT_EQ(SlotFiles(), first);
}

// The check at creation reads the files for the load chain; content that changed shape
// before the chain ran is read by its new shape: a character's memory made shorter reads
// the first values, one made longer than the file holds refuses the slot.
TEST_F(CampaignSlotTest, ChainReadsByTheContentItHasWhenItChangedSinceTheCheck) {
  StartNewCampaign();
  for (size_t k = 0; k < 10; ++k) info->unit.at(2)->dialog[k] = 20 + static_cast<int>(k);
  info->unit.at(3)->dialog[9] = 39;
  info->Save();
  eng::Settings::Save();

  for (size_t length : {4, 11}) {
    SCOPED_TRACE(length);
    eng::Runtime::Reset();
    Build();
    info_object->SetActive(true);  // the check has read every file
    info->unit.at(2)->dialog.resize(length);
    Frames(1);
    if (length == 4) {
      ASSERT_FALSE(info->damaged) << info->damaged_text;
      EXPECT_EQ(info->unit.at(2)->dialog, (std::vector<int>{20, 21, 22, 23}));
      EXPECT_EQ(info->unit.at(3)->dialog.at(9), 39);
    } else {
      EXPECT_TRUE(info->damaged);
      EXPECT_NE(info->damaged_text.find("SCH0.xml"), std::string::npos) << info->damaged_text;
    }
  }
}

// Without its files the slot is kept in the older stored-settings form, and loads from it.
TEST_F(CampaignSlotTest, OlderStoredFormRoundTripsWhenTheFilesAreMissing) {
  StartNewCampaign();
  info->AddMoney(500);
  info->Save();
  const auto file_form = SlotFiles();

  for (const char* p : save_slot::kPrefixes) DeleteSlotFile(p);
  info->Save();
  for (const char* p : save_slot::kPrefixes) EXPECT_FALSE(eng::File::Exists(save_slot::FileName(p, 0))) << p;
  EXPECT_TRUE(eng::Settings::HasKey("0money"));

  // Load from the older form (the files are back, empty) and save into the files: the
  // file form is the same as before.
  for (const char* p : save_slot::kPrefixes) eng::File::CreateEmptyIfMissing(save_slot::FileName(p, 0));
  Restart();
  EXPECT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(info->money, 500);
  info->Save();
  EXPECT_EQ(SlotFiles(), file_form);
}

// The editor switch keeps every file of every slot out of both directions.
TEST_F(CampaignSlotTest, OldTypeSwitchNeitherReadsNorWritesTheFiles) {
  StartNewCampaign();
  info->AddMoney(100);
  info->Save();
  const auto files = SlotFiles();
  info->load_old_type = true;
  info->AddMoney(50);
  info->Save();
  EXPECT_EQ(SlotFiles(), files);
  EXPECT_TRUE(eng::Settings::HasKey("0money"));

  eng::Settings::Save();
  eng::Runtime::Reset();
  Build();
  info->load_old_type = true;
  StartScene();
  EXPECT_EQ(info->money, 150);  // the stored form's, not the file's 100
  eng::Runtime::Reset();
  Build();
  StartScene();
  EXPECT_EQ(info->money, 100);
}

// A damaged file is refused before anything of the campaign changes, and the slot keeps
// its files: a later save does not write over them.
TEST_F(CampaignSlotTest, DamagedSlotFileIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    const char* prefix;
    std::function<std::string(const std::string& xml)> damage;  // returns the raw file text
  };
  const std::vector<Case> cases = {
      {"not Base64", "SM", [](const std::string&) { return std::string("%%% not base64 %%%"); }},
      {"not XML", "SG", [](const std::string&) { return save_slot::Encode("<root th=\"1\""); }},
      {"wrong root", "SC", [](const std::string&) { return save_slot::Encode("<slot/>"); }},
      {"truncated", "SUNITS", [](const std::string& xml) { return save_slot::Encode(xml.substr(0, xml.size() / 2)); }},
      {"missing attribute", "SG",
       [](const std::string& xml) {
         std::string x = xml;
         x.erase(x.find(" th=\""), x.find('"', x.find(" th=\"") + 5) - x.find(" th=\"") + 1);
         return save_slot::Encode(x);
       }},
      {"not a number", "SM",
       [](const std::string& xml) {
         std::string x = xml;
         const size_t at = x.find(" fame=\"") + 7;
         x.replace(at, x.find('"', at) - at, "many");
         return save_slot::Encode(x);
       }},
      {"empty", "SM", [](const std::string&) { return std::string(); }},
  };
  StartNewCampaign();
  info->AddMoney(700);
  info->Save();
  const auto saved = SlotFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, text] : saved) eng::File::WriteText(name, text);
    const std::string damaged_text = c.damage(SlotXml(c.prefix));
    WriteSlotRaw(c.prefix, damaged_text);
    const auto before = SlotFiles();

    Restart();
    EXPECT_TRUE(info->damaged);
    EXPECT_NE(info->damaged_text.find(save_slot::FileName(c.prefix, 0)), std::string::npos) << info->damaged_text;
    EXPECT_TRUE(LogHas("damaged"));
    // Nothing of the slot was taken: the main file's values and the armies are untouched.
    EXPECT_EQ(info->money, 0);
    EXPECT_TRUE(info->global_unit_transform.empty());
    EXPECT_TRUE(info->clan_ai.empty());
    info->Save();
    EXPECT_EQ(SlotFiles(), before);
  }
}

TEST_F(CampaignSlotTest, BattleEditsShowAtTheNextCampaignLoad) {
  StartNewCampaign();
  info->Save();
  auto enemy = info->global_unit.at(1);
  ASSERT_GE(enemy->unit.size(), 2u);
  const int stacks = static_cast<int>(enemy->unit.size());

  // The battle scene: a fresh database without the map edits the army's element in place.
  Restart(false);
  auto beaten = eng::Clone(*enemy);
  beaten->unit.resize(static_cast<size_t>(stacks - 1));
  beaten->unit[0] = eng::Clone(*enemy->unit[0]);
  beaten->start_loss = 0;
  info->SaveFihtUnits({beaten});

  Restart();
  auto loaded = info->global_unit.at(1);
  EXPECT_EQ(loaded->start_loss, 0);
  EXPECT_EQ(static_cast<int>(loaded->unit.size()), stacks - 1);
}

}  // namespace
