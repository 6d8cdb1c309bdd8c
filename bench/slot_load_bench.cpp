// Loading a large campaign slot (43 clans, 604 map units, thousands of characters) against
// its floor: reading, Base64-decoding and parsing the slot's seven files. The load is what
// the campaign map does: "Info" created (the slot check, the main file), then the scene
// start with the whole load chain. A load that grows faster than its files shows up as a
// rising ratio between the two character counts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/game/scenery/sc_point_radius.h"
#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/save_slot.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/io/xml.h"
#include "engine/platform/device.h"
#include "language/sc_language.h"

namespace {

constexpr int kClans = 43;
constexpr int kMapUnits = 604;
constexpr int kTownClan = 4;  // the town characters: heroes for hire
constexpr int kArmiesPerClan = 7;
constexpr int kSoldierTypes = 3;  // unit types 0 lord, 1 and 2 recruits; characters follow

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::shared_ptr<ClassSkills> MakeSkills() {
  auto s = std::make_shared<ClassSkills>();
  s->base_skill.clear();
  s->skill.clear();
  for (int i = 0; i < 5; ++i) {
    s->base_skill.push_back(std::make_shared<ClassBaseSkill>());
    s->base_skill.back()->score = 5;
  }
  for (int i = 0; i < 30; ++i) {
    s->skill.push_back(std::make_shared<ClassSkill>());
    s->skill.back()->score = 10;
  }
  return s;
}

std::shared_ptr<ClassGlobalUnit> MakeUnitType(int clan, int type) {
  auto u = std::make_shared<ClassGlobalUnit>();
  u->clan = clan;
  u->type = type;
  u->level = 1;
  u->health = u->health_restore = 100;
  u->skills = MakeSkills();
  for (int i = 0; i < 6; ++i) {
    u->body.push_back(std::make_shared<ClassInt>());
    u->body.back()->value = {0};
  }
  for (size_t i = 0; i < 7; ++i) {
    u->armor[i] = std::make_shared<ClassInt>();
    u->armor[i]->value = {0};
    u->item[i] = std::make_shared<ClassInventoryItem>();
  }
  return u;
}

std::shared_ptr<ClassClan> MakeClan(int index) {
  auto c = std::make_shared<ClassClan>();
  c->index = index;
  c->name = "Clan " + std::to_string(index);
  c->name_index = index % 27;  // rows of the clan name table
  for (size_t i = 0; i < 4; ++i) {
    c->global_unit.push_back(std::make_shared<ClassGlobalUnitList>());
    c->native_unit[i] = std::make_shared<ClassListInt>();
  }
  return c;
}

std::shared_ptr<ClassGlobalTypeUnit> Commander(int clan, int type) {
  auto s = std::make_shared<ClassGlobalTypeUnit>();
  s->clan = clan;
  s->type = type;
  s->count = s->count_alive = 1;
  s->lord = true;
  return s;
}

// The clan of character n (n >= 2): every clan but the player's, in turn.
int CharacterClan(int n) { return 1 + n % (kClans - 1); }

// The authored content of a large campaign, in the shape of the tests' small one
// (tests/support/campaign_fixture.h): clan 0 the player, clan 4 the town characters, every
// other clan a lord, two recruit types and its share of the characters.
void FillContent(sc_info& in, int characters) {
  for (int i = 0; i < 100; ++i) {
    auto o = std::make_shared<ClassObject>();
    o->name = "object " + std::to_string(i);
    o->price = 10 * i;
    o->type = 12;
    o->info = {0, 0, 0, 0};
    in.objects.push_back(o);
  }
  in.objects[93]->type = in.objects[94]->type = 14;
  in.objects[93]->info = {12, 50, 0, 0};
  in.objects[94]->info = {20, 80, 0, 0};

  for (int c = 0; c < kClans; ++c) {
    auto cl = MakeClan(c);
    if (c == 0) {
      cl->units = {MakeUnitType(0, 0), MakeUnitType(0, 1)};
      ClassGlobalUnit& hero = *cl->units[0];
      hero.player = hero.character = hero.hero = true;
      hero.save = hero.save_skills = hero.save_body = hero.save_armor = true;
      cl->units[1]->squad_type = EnumSquadTypes::Recruit_1;
      cl->ships = {93};
    } else {
      for (int t = 0; t < kSoldierTypes; ++t) cl->units.push_back(MakeUnitType(c, t));
      cl->units[0]->character = true;
      cl->units[1]->squad_type = EnumSquadTypes::Recruit_1;
      cl->units[1]->soldier_type = EnumSoldierTypes::swordsman;
      cl->units[2]->squad_type = EnumSquadTypes::Recruit_2;
      cl->units[2]->soldier_type = EnumSoldierTypes::spearman;
      cl->squad_type_all = cl->squad_type_king = cl->squad_type_warlord = {0};
      cl->squad_type_town = cl->squad_type_castle = cl->squad_type_village = {0};
      cl->ships = {94};
    }
    cl->icon_man = {0};
    cl->icon_horse = {1};
    in.clan.push_back(cl);
  }

  auto set = std::make_shared<ClassClanSquadType>();
  auto make_up = std::make_shared<ClassSquadType>();
  for (auto [type, procent] : {std::pair{EnumSquadTypes::Recruit_1, 2}, std::pair{EnumSquadTypes::Recruit_2, 3}}) {
    auto e = std::make_shared<ClassSquadTypeUnit>();
    e->unit = type;
    e->procent = procent;
    make_up->squad.push_back(e);
  }
  set->squad.push_back(make_up);
  in.squad_type.push_back(set);

  auto era = std::make_shared<ClassMod>();
  era->year = 1300;
  for (int c = 0; c < kClans; ++c) {
    era->all_clans.push_back(c);
    if (c != 0 && c != kTownClan) era->clans.push_back(c);
  }
  era->save_clans = {0, kTownClan};
  for (int a = 0; a < kClans; ++a)
    for (int b = a + 1; b < kClans; ++b) {
      auto r = std::make_shared<ClassClanRespect>();
      r->clan1 = static_cast<EnumClanName>(a);
      r->clan2 = static_cast<EnumClanName>(b);
      r->state = (a + b) % 3 == 0 ? EnumClanRespectType::War : EnumClanRespectType::Peace;
      era->clan_respect.push_back(r);
    }

  // Named persons: 0 none, 1 the player, then one unit type each; the town clan's are saved
  // heroes for hire.
  for (int n = 0; n < characters; ++n) {
    auto u = std::make_shared<ClassUnit>();
    u->name_index = n < 2 ? 0 : 1 + n % 600;
    u->unit_info = n;
    in.unit.push_back(u);
    auto ui = std::make_shared<ClassUnitInfo>();
    ui->building_clan = n < 2 ? 1 : CharacterClan(n);
    in.unit_info.push_back(ui);
    if (n < 2) continue;
    const int c = CharacterClan(n);
    ClassClan& cl = *in.clan[static_cast<size_t>(c)];
    auto t = MakeUnitType(c, static_cast<int>(cl.units.size()));
    t->character = true;
    t->unit = n;
    if (c == kTownClan) {
      t->hero = t->save = t->save_skills = t->save_body = t->save_armor = true;
      ui->status = EnumUnitStatus::Tavern;
      auto hire = std::make_shared<ClassUnitIndex>();
      hire->clan = c;
      hire->type = t->type;
      era->hero.push_back(hire);
    }
    cl.units.push_back(std::move(t));
  }
  in.mod_type.push_back(era);

  // Map armies: the player's, then each clan's; a clan's first army is its king's, led by
  // its lord, the others by its characters in turn. Towns come from the map's markers.
  auto player = std::make_shared<ClassGlobalMapUnit>();
  player->name = "Player";
  player->name_index = 1;
  player->attack = false;
  player->squad = 0;
  player->home = player->owner = -1;
  player->commander = Commander(0, 0);
  in.global_unit.push_back(player);
  for (int c = 1; c < kClans; ++c) {
    const int types = static_cast<int>(in.clan[static_cast<size_t>(c)]->units.size());
    for (int a = 0; a < kArmiesPerClan; ++a) {
      auto army = std::make_shared<ClassGlobalMapUnit>();
      army->name = "Army " + std::to_string(c) + "/" + std::to_string(a);
      army->clan = army->old_clan = c;
      army->name_index = 2;
      army->king = a == 0 ? 1 : 0;
      army->home = army->owner = -1;
      const int lord = a == 0 || types <= kSoldierTypes ? 0 : kSoldierTypes + (a - 1) % (types - kSoldierTypes);
      army->commander = Commander(c, lord);
      army->dialog.assign(6, 0);
      in.global_unit.push_back(army);
    }
  }

  in.skill_info->experience_max.clear();
  for (int level = 1; level <= 50; ++level) in.skill_info->experience_max.push_back(100 * level);
  for (auto& s : in.skill_info->skill) s = std::make_shared<ClassSkillInfo>();
  in.skill_info->skill[0]->factor = 10;
  for (int i = 0; i < 6; ++i) in.inventory.push_back(std::make_shared<ClassInventory>());
  in.inventory_not_sell_index.assign(6, 0);
  for (int i = 0; i < 2; ++i) in.difficulties.push_back(std::make_shared<ClassDifficulty>());
  in.start_history.push_back(std::make_shared<ClassStartHistory>());
  for (int i = 0; i < 2; ++i) in.flag.push_back(std::make_shared<ClassFlag>());
  for (int i = 0; i < 2; ++i) {
    in.book.push_back(std::make_shared<ClassBook>());
    in.book.back()->index = i;
  }
  for (int i = 0; i < 2; ++i) {
    in.product.push_back(std::make_shared<ClassProduct>());
    in.product.back()->product = {84 + i};
  }
  for (int i = 0; i < 10; ++i) in.product_price.push_back(std::make_shared<ClassProductPrice>());
  in.culture_product.push_back(std::make_shared<ClassCultureProduct>());
  in.object_condition.push_back(std::make_shared<ClassObjectCondition>());
}

// An engine of its own, as the tests' EngineTest sets one up: no objects, a fresh data
// folder, the log counted instead of printed.
class LargeSlot {
 public:
  explicit LargeSlot(int characters) : characters_(characters) {
    eng::Runtime::Reset();
    dir_ = std::filesystem::temp_directory_path() /
           ("banneret-bench-" + std::to_string(::getpid()) + "-" + std::to_string(characters));
    std::filesystem::remove_all(dir_);
    eng::SetDataDir(dir_);
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Settings::Reload();
    eng::Settings::SetInt("0difficulty", 1);
    old_sink_ = eng::SetLogSink([this](eng::LogLevel l, std::string_view m) {
      if (l == eng::LogLevel::Error && first_error_.empty()) first_error_ = m;
    });
  }
  ~LargeSlot() {
    eng::Runtime::Reset();
    eng::SetLogSink(old_sink_);
    eng::SetDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A new campaign, given a state worth saving, saved once.
  void SaveNewCampaign() {
    eng::Settings::SetInt("0save", 0);
    Build();
    Start();
    info_->CreateGlobalUnits();
    for (size_t n = 1; n < info_->unit_info.size(); ++n) info_->unit_info[n]->timer = static_cast<int>(n);
    for (size_t n = 1; n < info_->unit.size(); ++n) info_->unit[n]->dialog[3] = static_cast<int>(n % 7);
    for (auto& ai : info_->clan_ai)
      for (int i = 0; i < 3; ++i) {
        auto q = std::make_shared<ClassClanSquad>();
        q->target_index = i;
        q->target_position = {1.5f * static_cast<float>(i), 0, 2};
        ai->squad.push_back(q);
      }
    info_->Save();
    eng::Settings::Save();
  }

  // The scene of the campaign map with "Info" not yet created.
  void Build() {
    eng::Runtime::Reset();
    eng::Settings::SetInt("save_index", 0);
    Make("Language")->AddComponent<sc_language>();
    Make("InfoSimple")->AddComponent<sc_info_simple>();
    eng::Object* go = Make("GlobalGame");
    auto* game = go->AddComponent<sc_global_game>();
    game->script_camera = Make("Camera", &go->transform())->AddComponent<sc_global_camera>();
    game->script_windows = Make("Windows", &go->transform())->AddComponent<global_windows>();
    eng::Object* lab = Make("LabSave", &go->transform());
    lab->SetActive(false);
    game->lab_save = &lab->transform();
    eng::Object* input = Make("Input", &go->transform());
    input->SetActive(false);
    game->input_ob = &input->transform();
    for (int i = 0; i < 3; ++i) game->bisnes.push_back(std::make_shared<ClassBisnes>());

    eng::Object* unit_template = Make("MapUnitTemplate");
    unit_template->AddComponent<sc_global_unit>();
    unit_template->AddComponent<sc_global_build>();
    unit_template->AddComponent<sc_global_move>();
    unit_template->AddComponent<sc_global_bot>();
    unit_template->SetActive(false);
    eng::Object* ai_template = Make("ClanAITemplate");
    ai_template->AddComponent<sc_clan_ai>();
    ai_template->SetActive(false);

    eng::Object* info_object = Make("Info");
    info_object->SetActive(false);
    info_ = info_object->AddComponent<sc_info>();
    info_->global_unit_ob = &unit_template->transform();
    info_->clan_ai_ob = &ai_template->transform();
    FillContent(*info_, characters_);

    // The towns: one marker each, clans 1.. in turn, each owned by one of its clan's armies.
    eng::Object* b = Make("Builds");
    auto* builds = b->AddComponent<sc_add_global_builds>();
    game->script_global_builds = builds;
    eng::Object* group = Make("Towns", &b->transform());
    const int towns = kMapUnits - static_cast<int>(info_->global_unit.size());
    for (int t = 0; t < towns; ++t) {
      const int c = 1 + t % (kClans - 1);
      eng::Object* marker = Make("Town" + std::to_string(t), &group->transform());
      marker->transform().SetLocalPosition({static_cast<float>(10 * t), 0, static_cast<float>(5 * c)});
      marker->AddComponent<sc_point_radius>()->radius = 4.7f;
      auto* set = marker->AddComponent<sc_global_build_set>();
      builds->building_points.emplace_back(&marker->transform());
      ClassGlobalMapUnit& town = *set->unit;
      town.name = "Town " + std::to_string(t);
      town.clan = town.old_clan = c;
      town.type = static_cast<int>(EnumGlobalUnitType::TownCastle);
      town.type_level = t % 3 == 0 ? 4 : 2;
      town.name_index = 3;
      town.owner = 1 + (c - 1) * kArmiesPerClan + (t / (kClans - 1)) % kArmiesPerClan;
      town.dialog.assign(6, 0);
    }
  }

  // "Info" created, then the first frame: the scene start with the load chain.
  void Start() {
    info_->gameObject()->SetActive(true);
    eng::Runtime::Get().Step(0.01);
  }

  // The floor: every file of the slot read, decoded and parsed, as Open does.
  bool ReadFiles() {
    for (const char* prefix : save_slot::kPrefixes) {
      std::optional<std::string> text = eng::File::ReadText(save_slot::FileName(prefix, 0));
      if (!text) return false;
      std::optional<std::string> xml = save_slot::Decode(*text);
      if (!xml) return false;
      pugi::xml_document doc;
      if (!eng::XmlParse(doc, *xml, nullptr)) return false;
      benchmark::DoNotOptimize(doc.document_element());
    }
    return true;
  }

  // Empty when the load read every file and restored what was saved.
  std::string LoadFault() const {
    if (!first_error_.empty()) return "logged: " + first_error_;
    if (info_->damaged) return info_->damaged_text;
    if (info_->global_unit.size() != kMapUnits) return "map units: " + std::to_string(info_->global_unit.size());
    for (size_t n = 1; n < info_->unit_info.size(); ++n)
      if (info_->unit_info[n]->timer != static_cast<int>(n)) return "character " + std::to_string(n) + " not loaded";
    for (auto& ai : info_->clan_ai)
      if (ai->squad.size() != 3) return "clan AI squads not loaded";
    return {};
  }

  size_t FileBytes() const {
    size_t bytes = 0;
    for (const char* prefix : save_slot::kPrefixes)
      bytes += eng::File::ReadText(save_slot::FileName(prefix, 0)).value_or("").size();
    return bytes;
  }

 private:
  eng::Object* Make(const std::string& name, eng::Transform* parent = nullptr) {
    return eng::Runtime::Get().CreateObject(name, parent);
  }

  int characters_;
  sc_info* info_ = nullptr;
  std::filesystem::path dir_;
  eng::LogSink old_sink_;
  std::string first_error_;
};

// Each iteration: the floor once, then the full load of a freshly built scene (the scene
// itself is not timed). The iteration time is the load; "ratio" is load / floor.
void BM_LoadLargeSlot(benchmark::State& state) {
  LargeSlot slot(static_cast<int>(state.range(0)));
  slot.SaveNewCampaign();
  double floor = 0, load = 0;
  bool checked = false;
  for (auto _ : state) {
    const Clock::time_point a = Clock::now();
    if (!slot.ReadFiles()) {
      state.SkipWithError(("the slot's files do not read back; " + slot.LoadFault()).c_str());
      return;
    }
    const Clock::time_point b = Clock::now();
    slot.Build();
    const Clock::time_point c = Clock::now();
    slot.Start();
    const Clock::time_point d = Clock::now();
    if (!checked) {
      const std::string fault = slot.LoadFault();
      if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
      }
      checked = true;
    }
    floor += Seconds(b - a);
    load += Seconds(d - c);
    state.SetIterationTime(Seconds(d - c));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000 * floor / n;
  state.counters["load_ms"] = 1000 * load / n;
  state.counters["ratio"] = floor > 0 ? load / floor : 0;
  state.counters["file_kb"] = static_cast<double>(slot.FileBytes()) / 1024;
}
BENCHMARK(BM_LoadLargeSlot)
    ->ArgName("characters")
    ->Arg(2000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
