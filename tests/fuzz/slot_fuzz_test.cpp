// Mutation fuzz of a saved slot: each of its seven files, and the older stored form. Whatever
// a file holds, the campaign scene starts without a crash; a refused slot is never written
// over; an accepted one loads again after a save, and from then on load and save repeat
// the same files.
#include <climits>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/campaign_fixture.h"
#include "support/fuzz_edit.h"
#include "support/mutator.h"

namespace BANNERET_UNIT {

using Files = std::map<std::string, std::string>;

class SlotFuzzTest : public test::CampaignTest {
 protected:
  // A new campaign with something in every list the files keep, saved into slot 0.
  void SaveRichCampaign() {
    // The game's generator draws soldiers and goods: seeded, so the slot is the same each time.
    eng::Random::InitState(test::FuzzSeed());
    StartNewCampaign();
    info->AddMoney(1234);
    info->fame = 17;
    info->inventory[0]->item = {Item(5, 50, 80), Item(84)};
    info->inventory[3]->item = {Item(93, 20, 60)};
    info->save_info->camp_forge_object = {3, 7};
    info->player_global_unit->prisoner.push_back(Stack(1, 1, 3, 0));
    info->global_unit.at(0)->unit.push_back(Stack(0, 1, 4, 3, false, 25));
    info->unit.at(2)->dialog.at(3) = 5;
    sc_global_build& town = *Clan(1).global_unit.at(1)->global_unit.at(0)->script_build;
    ClassBuildBuisnes& place = *town.create_buisness.at(1);
    place.start = place.trader = true;
    place.type = 2;
    place.workers_count = 4;
    place.objects = {84, 85};
    place.product = {86};
    place.food = {87, 88, 89};
    town.old_buisness.at(0) = true;
    town.status = EnumBuildStatus::Attack;
    town.siege->clan = 0;
    town.siege->unit = 0;
    town.siege->process = 40;
    auto squad = std::make_shared<ClassClanSquad>();
    squad->doing = 1;
    squad->lords_count = 1;
    squad->timer = 5;
    squad->target_position = {10.5f, 0, 20.25f};
    Clan(1).clan_ai->squad.push_back(squad);
    info->Save();
    ASSERT_EQ(eng::Settings::GetInt("0save", 0), 1);
  }

  // The slot's settings as the file holds them: the older form and "save" both live there.
  std::string SettingsText() {
    eng::Settings::Save();
    return eng::File::ReadText("settings.json").value_or("<missing>");
  }

  // The first change between two sets of slot files, decoded where possible.
  std::string FilesDifference(const Files& a, const Files& b) {
    for (const auto& [name, text] : a) {
      auto it = b.find(name);
      if (it == b.end() || it->second == text) continue;
      const auto da = save_slot::Decode(text), db = save_slot::Decode(it->second);
      if (da && db) return name + " " + test::Difference(*da, *db);
      return name + " (raw) " + test::Difference(text, it->second);
    }
    return "the same";
  }

  // A slot the scene refused must stay as it was through every writer: the whole save on
  // the map, and the partial saves a battle or a town makes.
  std::string CheckRefused(const Files& before, const std::string& settings_before) {
    info->Save();
    if (SlotFiles() != before) return "the save of a refused slot changed " + FilesDifference(before, SlotFiles());
    info->SaveMain();
    info->SaveClanUnits();
    info->SaveCharacters();
    if (SlotFiles() != before)
      return "a partial save of a refused slot changed " + FilesDifference(before, SlotFiles());
    if (eng::Settings::GetInt("0save", -99) != 1) return "the save of a refused slot changed its \"save\" setting";
    if (SettingsText() != settings_before) return "the save of a refused slot changed the stored settings";
    // A battle starts from the map, so one that takes the slot (the older form's armies are
    // checked against the map's units) could not have followed; one that refuses it must
    // not write either.
    Restart(false);
    if (!info->damaged) return {};
    info->SaveMain();
    info->SaveClanUnits();
    info->SaveCharacters();
    info->SaveFihtUnits(info->global_unit);
    info->AddSolder(0, 1);
    info->AddHero(4, 1);
    if (SlotFiles() != before)
      return "a battle's save of a refused slot changed " + FilesDifference(before, SlotFiles());
    return {};
  }

  // An accepted slot, saved, is accepted again and saves the same files as the first save.
  std::string CheckAccepted() {
    // The town's reads of the slot (they open the files again) must not trip either.
    info->GetLoadBusiness(1, 0);
    info->CheckHero(4, 1);
    info->GetSaveMaxSolders();
    info->Save();
    const Files first = SlotFiles();
    Restart();
    if (info->damaged) return "the saved slot is refused at the next start: " + info->damaged_text;
    info->Save();
    const Files second = SlotFiles();
    if (second != first) return "load and save are not stable: " + FilesDifference(first, second);
    return {};
  }

  // Starts the campaign over the slot as it is now and checks the invariants; "" when
  // they hold.
  std::string StartAndCheck() {
    const Files before = SlotFiles();
    const std::string settings_before = SettingsText();
    Restart();
    if (info->damaged) return CheckRefused(before, settings_before);
    return CheckAccepted();
  }

  // Reports a failed run with what it takes to reproduce and reduce it.
  void Report(const std::string& what, int run, const std::string& failure, const std::string& input) {
    ADD_FAILURE() << what << ", run " << run << " (seed " << test::FuzzSeed() << "): " << failure
                  << "\n  input: " << input;
  }
};

struct FileCase {
  const char* prefix;
  int runs;  // per CI run; BANNERET_FUZZ_RUNS overrides
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.prefix; }

class SlotFileFuzzTest : public SlotFuzzTest, public ::testing::WithParamInterface<FileCase> {};

// Mostly the decoded document is mutated: half of the runs with edits that keep it
// well-formed, so they reach the readers, three in eight with any byte edits, which
// mostly reach the parser; one run in eight mutates the Base64 text itself.
TEST_P(SlotFileFuzzTest, MutatedFileIsRefusedUntouchedOrLoadsStably) {
  const char* prefix = GetParam().prefix;
  SaveRichCampaign();
  const Files seed = SlotFiles();
  const std::string name = save_slot::FileName(prefix, 0);
  const std::string seed_xml = SlotXml(prefix);
  ASSERT_FALSE(seed_xml.empty());

  // The unmutated slot is the baseline every run starts from: it must itself be stable.
  ASSERT_EQ(StartAndCheck(), "");

  test::Mutator mutator(test::FuzzSeed() ^ static_cast<uint32_t>(std::hash<std::string>{}(prefix)));
  const int runs = test::FuzzRuns(GetParam().runs);
  for (int run = 0; run < runs; ++run) {
    eng::Random::InitState(test::FuzzSeed() + static_cast<uint32_t>(run));
    for (const auto& [file, text] : seed) eng::File::WriteText(file, text);
    SetSaved();
    const int mode = mutator.Below(8);
    const bool raw = mode == 0;
    const std::string mutated = raw        ? mutator.Mutate(seed.at(name))
                                : mode < 4 ? mutator.Mutate(seed_xml)
                                           : test::MutateValues(seed_xml, mutator);
    WriteSlotRaw(prefix, raw ? mutated : save_slot::Encode(mutated));
    const std::string failure = StartAndCheck();
    if (!failure.empty())
      Report(name, run, failure,
             raw ? "raw " + test::Difference(seed.at(name), mutated) : test::Difference(seed_xml, mutated));
  }
}

// Run counts keep each file near a second in a release build.
INSTANTIATE_TEST_SUITE_P(SlotFiles, SlotFileFuzzTest,
                         ::testing::Values(FileCase{"SM", 150}, FileCase{"SG", 150}, FileCase{"SC", 150},
                                           FileCase{"SCU", 150}, FileCase{"SCH", 150}, FileCase{"SUNITS", 150},
                                           FileCase{"SB", 150}),
                         [](const ::testing::TestParamInfo<FileCase>& p) { return std::string(p.param.prefix); });

// Cases the fuzz found, reduced to one edit each, so they run whatever the seed.
TEST_F(SlotFuzzTest, ReducedCasesAreRefusedUntouchedOrLoadStably) {
  SaveRichCampaign();
  const Files seed = SlotFiles();
  auto replace = [&](const char* prefix, const std::string& from, const std::string& to) {
    std::string xml = SlotXml(prefix);
    const size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos) << prefix << ": " << from;
    WriteSlotXml(prefix, xml.replace(at, from.size(), to));
  };
  struct Case {
    const char* what;
    std::function<void()> edit;
  };
  const Case cases[] = {
      // The town sums the player's saved stacks in an int.
      {"a stack of the player's army as big as an int holds",
       [&] { replace("SUNITS", "<s_0 cl=\"0\" ty=\"0\" co=\"1\"", "<s_0 cl=\"0\" ty=\"0\" co=\"2147483647\""); }},
      // The army walks, so the map takes the hero's horse from its armour slot but not
      // from its item: the main file keeps the horse, the clan units file drops it.
      {"a horse in the hero's clan units slot", [&] { replace("SCU", " a_6=\"0\"", " a_6=\"6\""); }},
      {"the hero's horse as a save writes it",
       [&] {
         replace("SCU", " a_6=\"0\"", " a_6=\"6\"");
         replace("SM", "<arm_6>0</arm_6>", "<arm_6>6</arm_6>");
       }},
      {"the hero's horse in the older stored form",
       [&] {
         for (const char* p : save_slot::kPrefixes) DeleteSlotFile(p);
         info->Save();
         for (const char* p : save_slot::kPrefixes) WriteSlotRaw(p, "");
         eng::Settings::SetInt("0c0u0a6", 6);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [file, text] : seed) eng::File::WriteText(file, text);
    SetSaved();
    c.edit();
    EXPECT_EQ(StartAndCheck(), "");
  }
}

// The older stored form: the slot's files are there but empty, so every reader takes the
// stored settings keys. A few of those keys get extreme numbers, another type, or go.
TEST_F(SlotFuzzTest, MutatedOlderStoredFormIsRefusedUntouchedOrLoadsStably) {
  SaveRichCampaign();
  for (const char* p : save_slot::kPrefixes) DeleteSlotFile(p);
  info->Save();  // no files: the older form
  ASSERT_TRUE(eng::Settings::HasKey("0money"));
  const std::string seed_settings = SettingsText();

  // The slot's keys, from the settings file's one-key-a-line form, grouped by their name
  // without the numbers ("ul0_0_0" and "ul1_0_0" are both "ul__"): a key is drawn by
  // group first, so the few list counts are picked as often as the many skill values.
  std::map<std::string, std::vector<std::string>> groups;
  {
    std::istringstream lines(seed_settings);
    for (std::string line; std::getline(lines, line);) {
      const size_t open = line.find('"'), close = line.find('"', open + 1);
      if (open == std::string::npos || close == std::string::npos) continue;
      const std::string key = line.substr(open + 1, close - open - 1);
      if (key.size() < 2 || key[0] != '0' || key == "0save") continue;
      std::string shape;
      for (char c : key.substr(1))
        if (c < '0' || c > '9') shape += c;
      groups[shape].push_back(key);
    }
  }
  std::vector<const std::vector<std::string>*> shapes;
  for (const auto& [shape, list] : groups) shapes.push_back(&list);
  ASSERT_GT(shapes.size(), 50u);

  auto restore = [&] {
    eng::File::WriteText("settings.json", seed_settings);
    eng::Settings::Reload();
    for (const char* p : save_slot::kPrefixes) WriteSlotRaw(p, "");
  };
  restore();
  ASSERT_EQ(StartAndCheck(), "");

  static constexpr int kNumbers[] = {-1, 0, 1, 2, 3, 6, 7, 10001, 100000000, INT_MAX, INT_MIN};
  test::Mutator mutator(test::FuzzSeed());
  const int runs = test::FuzzRuns(80);
  for (int run = 0; run < runs; ++run) {
    eng::Random::InitState(test::FuzzSeed() + static_cast<uint32_t>(run));
    restore();
    std::string edits;
    for (int e = 1 + mutator.Below(3); e > 0; --e) {
      const auto& group = *shapes[static_cast<size_t>(mutator.Below(static_cast<int>(shapes.size())))];
      const std::string& key = group[static_cast<size_t>(mutator.Below(static_cast<int>(group.size())))];
      switch (mutator.Below(10)) {
        case 0:
          eng::Settings::DeleteKey(key);
          edits += " " + key + " deleted;";
          break;
        case 1:
          eng::Settings::SetString(key, "x");
          edits += " " + key + "=\"x\";";
          break;
        default: {
          const int v = kNumbers[mutator.Below(static_cast<int>(std::size(kNumbers)))];
          eng::Settings::SetInt(key, v);
          edits += " " + key + "=" + std::to_string(v) + ";";
        }
      }
    }
    const std::string failure = StartAndCheck();
    if (!failure.empty()) Report("the older stored form", run, failure, edits);
  }
}

}  // namespace
