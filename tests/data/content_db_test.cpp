// The campaign's content database: the check on content/campaign, damaged copies refused
// with the file and record named, the written form reading back the same, and a campaign
// started from the real content saving and loading back.
#include "data/asset_check.h"
#include "data/content_db.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
#include "engine/core/random.h"
#include "menu/scenes.h"
#include "support/campaign_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string Problems(const std::vector<content_db::Problem>& problems) {
  std::string out;
  for (const auto& p : problems) out += p.Text() + "\n";
  return out;
}

class ContentDbTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    copy_ = dir_ / "content_copy";
  }

  // A copy of the campaign content and the language tables to damage.
  void Copy() {
    fs::remove_all(copy_);
    fs::create_directories(copy_);
    fs::copy(content_db::DefaultDir(), copy_ / "campaign");
    fs::copy(content_db::DefaultLanguageDir(), copy_ / "language");
  }
  void EditJson(const fs::path& file, const std::function<void(Json&)>& edit) {
    Json j = Json::parse(test::ReadRaw(file));
    edit(j);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << j.dump(1);
  }
  std::vector<content_db::Problem> CheckCopy() { return content_db::CheckDir(copy_ / "campaign", copy_ / "language"); }

  fs::path copy_;
};

TEST_F(ContentDbTest, CheckPassesOnTheContent) {
  EXPECT_EQ(Problems(content_db::CheckDir(content_db::DefaultDir())), "");
  // With the asset rules: every model, clip and scene the content names is there.
  EXPECT_EQ(Problems(content_db::CheckContentDir(BANNERET_CONTENT_DIR)), "");
}

// Each damage fails the check with the file and the record named.
TEST_F(ContentDbTest, DamagedCopiesFailNamingTheRecord) {
  struct Case {
    const char* name;
    const char* file;  // under the copy
    std::function<void(Json&)> damage;
    const char* want_file;
    const char* want_record;  // part of the record text
  };
  const std::vector<Case> cases = {
      {"banner 817 removed", "campaign/objects.json", [](Json& j) { j["objects"].erase("817"); }, "objects.json",
       "objects[817]"},
      {"a price group without price steps", "campaign/tables.json",
       [](Json& j) { j["product_price"][3]["price_count"] = 0; }, "tables.json", "product_price[3].price_count"},
      {"a text table one row short", "language/clan_name.json", [](Json& j) { j["languages"]["English"].erase(26); },
       "language", "clan_name"},
      {"the lords' clan one unit type short", "campaign/units.json", [](Json& j) { j["units"]["4"].erase(399); },
       "units.json", "units[4]"},
      {"a unit carrying an unauthored object", "campaign/units.json",
       [](Json& j) { j["units"]["1"][3]["armor"][4]["value"] = {1000}; }, "units.json", "units[1][3].armor[4]"},
      {"a helmet in the horse slot", "campaign/units.json",
       [](Json& j) { j["units"]["10"][25]["armor"][6]["value"] = {281}; }, "units.json", "units[10][25].armor[6]"},
      {"a clan name row past the table", "campaign/clans.json", [](Json& j) { j["clan"][5]["name_index"] = 27; },
       "clans.json", "clan[5]"},
      {"a text the field cannot hold", "campaign/objects.json", [](Json& j) { j["objects"]["1"]["price"] = "cheap"; },
       "objects.json", "objects[1].price"},
      {"a key no holder has", "campaign/tables.json", [](Json& j) { j["prices"] = 1; }, "tables.json", "prices"},
      {"condition words running best first, so a new coat reads as holed", "campaign/objects.json",
       [](Json& j) {
         auto& words = j["object_condition"][1]["condition"];
         std::reverse(words.begin(), words.end());
       },
       "objects.json", "object_condition[1]"},
      {"a sparse index that is no number", "campaign/objects.json",
       [](Json& j) { j["objects"]["x1"] = Json::object(); }, "objects.json", "x1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Copy();
    EditJson(copy_ / c.file, c.damage);
    const auto problems = CheckCopy();
    ASSERT_FALSE(problems.empty());
    bool named = false;
    for (const auto& p : problems)
      named = named || (p.file == c.want_file && p.Text().find(c.want_record) != std::string::npos);
    EXPECT_TRUE(named) << Problems(problems);
  }
}

// A file that does not parse names its line; a missing file is named too.
TEST_F(ContentDbTest, UnreadableFilesAreNamed) {
  Copy();
  std::ofstream(copy_ / "campaign/armies.json", std::ios::trunc) << "{\n  \"global_unit\": [\n  {,\n";
  fs::remove(copy_ / "campaign/profile.json");
  const std::string text = Problems(CheckCopy());
  EXPECT_NE(text.find("armies.json: (file): not JSON"), std::string::npos) << text;
  EXPECT_NE(text.find("line 3"), std::string::npos) << text;
  EXPECT_NE(text.find("profile.json"), std::string::npos) << text;
}

// A damaged copy leaves a live database exactly as it was.
TEST_F(ContentDbTest, DamagedFileChangesNothing) {
  auto info = std::make_unique<sc_info>();
  auto simple = std::make_unique<sc_info_simple>();
  ASSERT_TRUE(content_db::Load(*info, content_db::DefaultDir(), simple.get()).ok());
  Copy();
  EditJson(copy_ / "campaign/units.json", [](Json& j) { j["units"]["15"][2]["level"] = "high"; });
  const auto r = content_db::Load(*info, copy_ / "campaign", simple.get());
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("units.json: units[15][2].level: "), std::string::npos) << r.errors[0];
  // Everything read before the bad file (clans, with the other units) stays the old records.
  EXPECT_EQ(content_db::Save(*info, copy_ / "again", simple.get()).errors.size(), 0u);
  for (const char* f : {"clans.json", "units.json", "objects.json", "profile.json"})
    EXPECT_EQ(test::ReadRaw(copy_ / "again" / f), test::ReadRaw(content_db::DefaultDir() / f)) << f;
}

// Loading and writing back gives the same files; gaps of the object list are placeholders.
TEST_F(ContentDbTest, WrittenFormReadsBackTheSame) {
  auto info = std::make_unique<sc_info>();
  auto simple = std::make_unique<sc_info_simple>();
  ASSERT_TRUE(content_db::Load(*info, content_db::DefaultDir(), simple.get()).ok());
  ASSERT_TRUE(content_db::Save(*info, copy_, simple.get()).ok());
  for (const auto& e : fs::directory_iterator(content_db::DefaultDir()))
    EXPECT_EQ(test::ReadRaw(copy_ / e.path().filename()), test::ReadRaw(e.path())) << e.path().filename();
  auto again = std::make_unique<sc_info>();
  auto simple_again = std::make_unique<sc_info_simple>();
  ASSERT_TRUE(content_db::Load(*again, copy_, simple_again.get()).ok());
  EXPECT_TRUE(content_db::DumpText(*info, simple.get()) == content_db::DumpText(*again, simple_again.get()));

  ASSERT_GT(info->objects.size(), 1440u);
  const ClassObject& gap = *info->objects[1439];
  EXPECT_EQ(gap.type, -1);
  EXPECT_EQ(gap.price, 0);
  EXPECT_EQ(gap.name_index, content_db::kEmptyObjectNameRow);
  EXPECT_EQ(gap.res_objects, nullptr);
  EXPECT_EQ(info->objects[817]->name, "Small banner");
  EXPECT_EQ(info->clan.at(4)->units.size(), 400u);
  EXPECT_EQ(info->clan.at(4)->units.at(70)->armor.size(), 8u);
  // The experience steps, iterated in single precision and truncated.
  const std::vector<int> first{100, 120, 144, 172, 207};
  EXPECT_EQ(std::vector<int>(info->skill_info->experience_max.begin(), info->skill_info->experience_max.begin() + 5),
            first);
}

// Values at every depth survive a write and a read, those equal to a default too: a unit's
// skill set back to 0, an item worn down, a placeholder made real, a record made null.
TEST_F(ContentDbTest, EditedValuesAtAnyDepthReadBack) {
  auto a = std::make_unique<sc_info>();
  auto simple = std::make_unique<sc_info_simple>();
  ASSERT_TRUE(content_db::Load(*a, content_db::DefaultDir(), simple.get()).ok());
  ClassGlobalUnit& u = *a->clan.at(13)->units.at(5);
  u.skills->skill.at(3)->score = 0;
  u.skills->skill.at(4)->experience = 77;
  u.skills->base_skill.at(0) = nullptr;
  u.item.at(1)->condition = 35.5f;
  u.armor.at(2)->value = {};
  *u.booty = {};
  a->objects.at(1300)->type = 4;
  a->objects.at(1300)->name = "Bill";
  a->objects.back()->price = 1;
  a->skill_info->skill.at(0)->factor = 0;
  a->clan.at(15)->global_unit.at(0)->global_unit.at(1)->commander->count = 0;
  a->mod_type.at(0)->clan_respect.at(3)->respect = 9;
  simple->quality.at(14)->shadows = false;
  ASSERT_TRUE(content_db::Save(*a, copy_, simple.get()).ok());
  auto b = std::make_unique<sc_info>();
  auto simple_b = std::make_unique<sc_info_simple>();
  ASSERT_TRUE(content_db::Load(*b, copy_, simple_b.get()).ok());
  EXPECT_TRUE(content_db::DumpText(*a, simple.get()) == content_db::DumpText(*b, simple_b.get()));
  EXPECT_EQ(b->clan.at(13)->units.at(5)->skills->skill.at(3)->score, 0);
  EXPECT_EQ(b->clan.at(13)->units.at(5)->skills->base_skill.at(0), nullptr);
  EXPECT_EQ(b->objects.at(1300)->name, "Bill");
}

// The scenes' singletons take their lists from the database, "Info" its content.
TEST_F(ContentDbTest, ScenesReadTheDatabaseAtCreation) {
  game::AddSceneSingletons();
  auto* simple = eng::Object::Find("InfoSimple")->GetComponent<sc_info_simple>();
  EXPECT_EQ(simple->quality.size(), 15u);
  EXPECT_EQ(simple->fight_opt.size(), 4u);
  ASSERT_NE(simple->current_fight_opt, nullptr);
  sc_info* info = game::AddCampaignInfo();
  EXPECT_EQ(info->clan.size(), 24u);
  ASSERT_NE(info->current_mod, nullptr);
  EXPECT_EQ(info->player_unit, info->clan[0]->units[0]);
  EXPECT_EQ(info->player_global_unit, info->clan[0]->global_unit[0]->global_unit[0]);
}

class ContentCampaignTest : public test::CampaignTest {
 protected:
  // The campaign map of the fixture with "Info" reading the real content at creation.
  void BuildReal(bool saved) {
    SetSaved(0, saved ? 1 : 0);
    Build();
    info->content = "campaign";
    StartScene();
  }
};

// A new campaign of the real content saves all seven files, every one of which the load
// chain's checks accept at the next start; saving the loaded campaign writes them again.
TEST_F(ContentCampaignTest, NewCampaignFromTheContentSavesAndLoadsBack) {
  std::vector<std::string> errors;
  auto old_sink = eng::SetLogSink([&](eng::LogLevel level, std::string_view m) {
    if (level == eng::LogLevel::Error) errors.emplace_back(m);
  });
  struct Restore {
    eng::LogSink sink;
    ~Restore() { eng::SetLogSink(std::move(sink)); }
  } restore{old_sink};
  BuildReal(false);  // a new slot: the campaign starts with the scene
  ASSERT_EQ(info->clan.size(), 24u);
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  // Every army of the era is on the map, the player's first; the clans' lords lead theirs.
  ASSERT_GT(info->global_unit.size(), 40u);
  EXPECT_EQ(info->global_unit[0], info->player_global_unit);
  EXPECT_EQ(info->global_unit[0]->clan, 0);
  EXPECT_EQ(info->clan_ai.size(), info->current_mod->clans.size());
  info->AddMoney(2500);
  info->Save();
  ASSERT_EQ(eng::Settings::GetInt("0save", 0), 1);
  const auto first = SlotFiles();
  for (const char* p : save_slot::kPrefixes) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(SlotXml(p).c_str())) << p;
    EXPECT_TRUE(doc.document_element()) << p;
  }

  eng::Settings::Save();
  eng::Runtime::Reset();
  BuildReal(true);
  EXPECT_FALSE(info->damaged) << info->damaged_text;
  EXPECT_EQ(info->money, 2500);
  EXPECT_EQ(info->clan.at(4)->units.size(), 400u);
  info->Save();
  EXPECT_EQ(SlotFiles(), first);
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  EXPECT_EQ(all, "");
}

// A town's volunteers (its old clan's first unit type) taken into the player's army and a
// realm's royal army, and the soldiers every army recruited, are still there after a save and
// the next start.
TEST_F(ContentCampaignTest, VolunteersKeepTheirPlaceInArmiesThroughASave) {
  BuildReal(false);
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  std::shared_ptr<ClassGlobalMapUnit> royal;
  for (const auto& u : info->global_unit)
    if (!royal && u && u->script_unit && u->type == 0 && u->king != 0 && u->clan == 1) royal = u;
  ASSERT_TRUE(royal);
  ASSERT_FALSE(game->buildings.empty());
  // The fixture's town of clan 1.
  auto* b = game->buildings[0]->GetComponent<sc_global_build>();
  ASSERT_TRUE(b && b->recruit);
  eng::Random::InitState(11);
  for (int k = 0; k < 50 && b->recruit->unit.empty(); ++k) b->AddRecruit();
  ASSERT_FALSE(b->recruit->unit.empty());
  const ClassGlobalTypeUnit volunteers = *b->recruit->unit[0];
  EXPECT_FALSE(info->GetClanUnit(volunteers.clan, volunteers.type)->character) << "volunteers are plain soldiers";
  const auto armies = {info->player_global_unit, royal};
  using Stacks = std::vector<std::tuple<int, int, int>>;
  const auto soldiers = [&](const ClassGlobalMapUnit& a) {
    Stacks out;
    for (const auto& s : a.unit)
      if (s && s->clan == volunteers.clan && s->type == volunteers.type) out.emplace_back(s->clan, s->type, s->count);
    return out;
  };
  std::vector<Stacks> before;
  for (const auto& a : armies) {
    auto stack = std::make_shared<ClassGlobalTypeUnit>(volunteers);
    a->script_unit->AddSoldersSingle(stack, false);
    before.push_back(soldiers(*a));
    ASSERT_FALSE(before.back().empty()) << a->name;
  }
  const std::string royal_name = royal->name;
  // Every army of the map, as it was saved.
  using Army = std::vector<std::tuple<int, int, int, bool>>;
  const auto stacks = [](const ClassGlobalMapUnit& a) {
    Army out;
    for (const auto& s : a.unit)
      if (s) out.emplace_back(s->clan, s->type, s->count, s->lord);
    return out;
  };
  std::vector<std::pair<std::string, Army>> saved;
  for (const auto& u : info->global_unit)
    if (u && u->type == 0) saved.emplace_back(u->name, stacks(*u));
  info->Save();

  eng::Settings::Save();
  eng::Runtime::Reset();
  BuildReal(true);
  ASSERT_FALSE(info->damaged) << info->damaged_text;
  std::shared_ptr<ClassGlobalMapUnit> royal_again;
  for (const auto& u : info->global_unit)
    if (u && u->type == 0 && u->clan == 1 && u->name == royal_name) royal_again = u;
  ASSERT_TRUE(royal_again);
  EXPECT_EQ(soldiers(*info->player_global_unit), before[0]) << "the player's army";
  EXPECT_EQ(soldiers(*royal_again), before[1]) << royal_name;
  std::vector<std::pair<std::string, Army>> loaded;
  for (const auto& u : info->global_unit)
    if (u && u->type == 0) loaded.emplace_back(u->name, stacks(*u));
  ASSERT_EQ(loaded.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(loaded[i], saved[i]) << "army " << i;
  // The kinds the clan's squad make-ups recruit name plain soldiers, never its ruler.
  for (int c : info->current_mod->clans) {
    const ClassClan& clan = Clan(c);
    ASSERT_EQ(clan.soldier_type.size(), 97u) << "clan " << c;
    for (const auto& make_up : info->squad_type.at(static_cast<size_t>(clan.squad_type_index))->squad)
      for (const auto& e : make_up->squad) {
        const int type = clan.soldier_type.at(static_cast<size_t>(e->unit));
        EXPECT_FALSE(info->GetClanUnit(c, type)->character) << "clan " << c << " kind " << static_cast<int>(e->unit);
      }
  }
}

}  // namespace
