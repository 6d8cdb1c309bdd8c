// sc_info: start-up, the load chain and the saving of a whole slot.
#include "data/sc_info.h"

#include <optional>

#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_player_menu.h"
#include "data/content_db.h"
#include "data/functions.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "language/sc_language.h"
#include "data/take_named.h"

namespace {

using game_lookup::TakeNamed;

// What the player reads on the map's info list.
constexpr const char* kDamagedText = "This saved game is damaged and was not loaded. Its files are kept as they are.";
constexpr const char* kRefusedText = "Not saved: this saved game is damaged, and its files are kept as they are.";
constexpr const char* kFailedText = "The game could not be saved.";

// The new-campaign wizard takes a campaign the menu started (it stores the slot's "save"
// flag as 0); a scene opened on a slot the menu never touched starts on the slot's names.
bool OpenWizard(sc_global_game& game, int slot) {
  global_windows* w = game.script_windows.get();
  if (!w || !eng::Settings::HasKey(save_slot::Key(slot, "save"))) return false;
  w->ActivateWindow(true, static_cast<int>(EnumGWN::player_menu), true);
  const ClassGWSit* e = w->Entry(static_cast<int>(EnumGWN::player_menu));
  return e && e->window && e->window->gameObject()->GetComponent<gwn_player_menu>();
}

}  // namespace

// ---- start-up ----

void sc_info::Awake() {
  TakeNamed(script_global_game, "GlobalGame");
  TakeNamed(script_info_simple, "InfoSimple");
  TakeNamed(language, "Language");
  if (!content.empty()) LoadContent();
  FindSavePath();
  LoadMod();
  LoadSetting();
  // A damaged slot is found here, before the main file or anything else is read.
  if (!CheckSlot()) return;
  if (LoadStep("LoadMain", &sc_info::LoadMain)) LoadStep("LoadPlayer", &sc_info::LoadPlayer);
}

void sc_info::Start() {
  if (script_global_game) {
    sc_global_game& game = *script_global_game;
    game.CreateMap();
    if (game.script_global_builds) {
      game.script_global_builds->AddBuilds();
    } else {
      AddGlobalUnits();
      SetGlobalOwners();
    }
    if (damaged) {
      // Found at creation; the player hears of it now that the map is there.
      TellPlayer(kDamagedText);
    } else if (save_slot::SaveFlag(save_index) != 0) {
      CreateGlobalUnits();
    } else if (!OpenWizard(game, save_index)) {
      // No wizard to take the names: the new campaign starts on the slot's own.
      if (game.script_windows) game.script_windows->Back();
      eng::LogInfo("Info: a new campaign in slot " + std::to_string(save_index) + " starts on the slot's names");
      CreateGlobalUnits();
    }
  } else if (!damaged && CheckOldForms()) {
    if (load_characters) LoadStep("LoadCharacters", &sc_info::LoadCharacters);
    if (load_clan_units && !damaged) LoadStep("LoadClanUnits", &sc_info::LoadClanUnits);
  }
  LoadAvatar();
  checked_.clear();
}

bool sc_info::LoadContent() {
  const content_db::LoadResult r = content_db::Load(*this, eng::ContentDir() / content);
  for (const std::string& e : r.errors) eng::LogError("Info: content database: " + e);
  return r.ok();
}

void sc_info::FindSavePath() {
  save_index = save_slot::ReadSlotIndex();
  save_path = eng::DataDir().string();
  save_slot::Recover(save_index);
}

void sc_info::LoadMod() {
  if (mod_type.empty()) return;
  const std::string key = save_slot::Key(save_index, "mod");
  if (eng::Settings::HasKey(key)) mod = static_cast<EnumMod>(eng::Settings::GetInt(key, 0));
  int m = static_cast<int>(mod);
  if (m < 0 || m >= static_cast<int>(mod_type.size())) {
    eng::LogWarning("Info: mod " + std::to_string(m) + " is not in this campaign; using mod 0");
    mod = static_cast<EnumMod>(0);
    m = 0;
  }
  current_mod = mod_type[static_cast<size_t>(m)];
}

void sc_info::LoadSetting() {
  SetFPS();
  if (clan.empty() || !clan[0]) {
    eng::LogError("Info: the campaign content has no clan 0");
    return;
  }
  player_clan = clan[0];
  if (!player_clan->units.empty()) player_unit = player_clan->units[0];
  // The player's army is also entry 0 of the map units; when the era files the map units
  // into the clans at scene start, that entry is the record that ends up in clan 0's list,
  // so take it here to keep one record for the player's army.
  if (current_mod && !current_mod->load_global_units && !global_unit.empty() && global_unit[0]) {
    player_global_unit = global_unit[0];
  } else if (!player_clan->global_unit.empty() && player_clan->global_unit[0] &&
             !player_clan->global_unit[0]->global_unit.empty()) {
    player_global_unit = player_clan->global_unit[0]->global_unit[0];
  }
  if (!player_unit || !player_global_unit)
    eng::LogError("Info: the campaign content lacks clan 0's unit type 0 or its first map unit");
}

void sc_info::LoadPlayer() {
  if (unit.size() > 1 && unit[1]) unit[1]->name_text = player_name;
  if (player_clan) {
    if (!player_clan->units.empty() && player_clan->units[0]) player_clan->units[0]->name_text = player_name;
    // The first three letters, whole UTF-8 characters.
    const std::string& name = player_clan->name;
    size_t end = 0;
    for (int letters = 0; end < name.size() && letters < 3; ++letters) {
      ++end;
      while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
    }
    player_clan->nation = name.substr(0, end);
  }
  if (player_global_unit) player_global_unit->name_text = player_name;
  if (!global_unit.empty() && global_unit[0] && global_unit[0]->script_unit)
    script_global_player = global_unit[0]->script_unit;
}

void sc_info::LoadAvatar() {
  if (!script_info_simple) return;
  auto avatar = script_info_simple->GetAvatar();
  save_info->avatar = script_info_simple->prifile_info ? script_info_simple->prifile_info->avatar : 0;
  if (unit.size() > 1 && unit[1] && avatar) unit[1]->image = avatar->texture;
}

void sc_info::CreateGlobalUnits() {
  if (damaged) {
    eng::LogError("Info: slot " + std::to_string(save_index) + " is damaged and was not loaded: " + damaged_text);
    return;
  }
  // Everything the chain will read is checked before its first step changes anything.
  if (!CheckOldForms()) {
    TellPlayer(kDamagedText);
    return;
  }
  struct Step {
    const char* name;
    void (sc_info::*run)();
  };
  static constexpr Step kChain[] = {
      {"LoadGameInfo", &sc_info::LoadGameInfo}, {"LoadGame", &sc_info::LoadGame},
      {"CreateClanAI", &sc_info::CreateClanAI}, {"LoadClans", &sc_info::LoadClans},
      {"LoadClanUnits", &sc_info::LoadClanUnits}, {"LoadUnits", &sc_info::LoadUnits},
      {"CreateUnits", &sc_info::CreateUnits},   {"CheckTribute", &sc_info::CheckTribute},
      {"LoadBusiness", &sc_info::LoadBusiness}, {"LoadEnd", &sc_info::LoadEnd},
      {"LoadPlayer", &sc_info::LoadPlayer},     {"LoadCharacters", &sc_info::LoadCharacters},
      {"LoadPlayerUnits", &sc_info::LoadPlayerUnits},
  };
  // A step that fails leaves the campaign half-loaded: it must never be saved.
  for (const Step& step : kChain)
    if (!LoadStep(step.name, step.run)) {
      TellPlayer(kDamagedText);
      return;
    }
}

bool sc_info::LoadStep(const char* name, void (sc_info::*step)()) {
  if (damaged) return false;
  try {
    (this->*step)();
  } catch (const std::exception& e) {
    MarkDamaged(std::string(name) + " failed: " + e.what());
  }
  return !damaged;
}

void sc_info::MarkDamaged(const std::string& why) {
  damaged = true;
  damaged_text = why;
  checked_.clear();
  eng::LogError("Info: save slot " + std::to_string(save_index) + " is damaged: " + why);
}

void sc_info::TellPlayer(const std::string& text) const {
  if (script_global_game) script_global_game->InfoAdd(Functions::GetColorText(text, eng::Color::red()));
}

void sc_info::LoadEnd() {
  if (script_global_game) {
    if (!script_global_game->pause && script_global_game->input_ob)
      script_global_game->input_ob->gameObject()->SetActive(true);
    script_global_game->CheckExperience(false);
  }
  ColculateShips();
  ColculateInventoryMax();
}

namespace {

struct FileCheck {
  const char* prefix;
  void (sc_info::*check)(const save_slot::Source&) const;
};
// In load-chain order, so a damaged slot names the first file the chain would trip on.
constexpr FileCheck kChecks[] = {
    {"SM", &sc_info::CheckMainFile},        {"SG", &sc_info::CheckGameFile},      {"SC", &sc_info::CheckClansFile},
    {"SCU", &sc_info::CheckClanUnitsFile},  {"SUNITS", &sc_info::CheckUnitsFile}, {"SB", &sc_info::CheckBusinessFile},
    {"SCH", &sc_info::CheckCharactersFile},
};

}  // namespace

// A key the older stored form of the file always writes: an empty file of a saved slot
// without it was cut short, and reading it as the older form would reset that part.
std::string sc_info::OldMarker(std::string_view prefix) const {
  if (prefix == "SM") return "money";
  if (prefix == "SG") return "th";
  if (prefix == "SUNITS") return "uc0_0_0";
  if (prefix == "SC" && current_mod && !current_mod->all_clans.empty())
    return "cwt" + std::to_string(current_mod->all_clans.front());
  return {};
}

// The same for the files whose older form depends on what the main file and the map's
// set-up bring: known once the scene has started.
std::string sc_info::LateOldMarker(std::string_view prefix) const {
  if (prefix == "SCU") return "scu";
  if (prefix == "SCH") return save_info && save_info->save_characters && save_info->load_characters ? "sch" : "";
  if (prefix == "SB" && current_mod)
    for (int c : current_mod->all_clans) {
      if (c < 0 || static_cast<size_t>(c) >= clan.size() || !clan[static_cast<size_t>(c)]) continue;
      const ClassClan& cl = *clan[static_cast<size_t>(c)];
      // The status of the clan's first town or castle, written for every building.
      if (cl.global_unit.size() > 1 && cl.global_unit[1] && !cl.global_unit[1]->global_unit.empty())
        return "c" + std::to_string(c) + "b0ss";
    }
  return {};
}

bool sc_info::CheckSlot() {
  checked_.clear();
  old_forms_.clear();
  if (!save_slot::IsSaved(save_index)) return true;
  // The upkeep divides by 5 - difficulty and every rule reads the difficulty's row.
  if (const int d = save_slot::OldInt(save_index, "difficulty");
      d < 0 || static_cast<size_t>(d) >= difficulties.size()) {
    MarkDamaged("its difficulty " + std::to_string(d) + " is not one of the campaign's difficulties (0 to " +
                std::to_string(static_cast<int>(difficulties.size()) - 1) + ")");
    return false;
  }
  for (const FileCheck& c : kChecks) {
    auto s = std::make_unique<save_slot::Source>();
    if (!OpenSlotFile(*s, c.prefix)) return false;
    if (s->form == save_slot::Form::Xml)
      checked_.push_back(std::move(s));
    else if (s->form == save_slot::Form::Old)
      old_forms_.emplace_back(c.prefix, s->empty_file);
  }
  return true;
}

bool sc_info::CheckOldForms() {
  for (const auto& [prefix, empty] : old_forms_) {
    save_slot::Source s;
    s.form = save_slot::Form::Old;
    s.file = save_slot::FileName(prefix, save_index) + " (stored settings)";
    s.slot = save_index;
    s.empty_file = empty;
    try {
      // The markers of files whose keys depend on the map are known only now.
      std::string marker = OldMarker(prefix);
      if (marker.empty()) marker = LateOldMarker(prefix);
      if (empty && !marker.empty() && !save_slot::OldHas(save_index, marker))
        throw save_slot::SlotDamaged(s.file, "the file is empty, and the slot holds no older stored form of it");
      for (const FileCheck& c : kChecks)
        if (c.prefix == prefix) (this->*c.check)(s);
    } catch (const save_slot::SlotDamaged& e) {
      MarkDamaged(e.what());
      return false;
    }
  }
  return true;
}

// ---- saving ----

void sc_info::Save() {
  if (!load) {
    if (RefuseSave("the slot")) {
      TellPlayer(kRefusedText);
    } else {
      save_slot::Batch batch(save_index);
      bool built = true;
      {
        // The writers stage their documents; nothing reaches the disk before all are built.
        struct Open {
          save_slot::Batch*& slot;
          ~Open() { slot = nullptr; }
        } open{batch_};
        batch_ = &batch;
        try {
          SaveGameInfo();
          SaveGame();
          SaveMain();
          SaveBusiness();
          SaveUnits();
          SaveClans();
          SaveClanUnits();
          SaveCharacters();
        } catch (const std::exception& e) {
          // Nothing staged is written. Older-form keys a writer set before the failure
          // stay with the other settings: that form has no batch to drop them from.
          eng::LogError(std::string("Info: the slot could not be saved: ") + e.what());
          built = false;
        }
      }
      // The flag lives in the settings file and goes to disk before the files do: a new
      // campaign's files under a stored "not saved" would be offered as a new game at the
      // next start. A flag that cannot be stored fails the save as a whole.
      const std::string flag_key = save_slot::Key(save_index, "save");
      const std::optional<int> flag_before = eng::Settings::FindInt(flag_key);
      const bool reflag = built && flag_before != 1;
      bool flagged = true;
      if (reflag) {
        eng::Settings::SetInt(flag_key, 1);
        flagged = eng::Settings::Save();
      }
      const bool written = built && flagged && batch.Commit();
      // Files left as they were (no journal to finish them) keep the flag they had.
      if (reflag && !written && !save_slot::HasJournal(save_index)) {
        if (flag_before)
          eng::Settings::SetInt(flag_key, *flag_before);
        else
          eng::Settings::DeleteKey(flag_key);
      }
      if (!eng::Settings::Save())
        eng::LogError("Info: the settings could not be written after saving slot " + std::to_string(save_index));
      if (!written) TellPlayer(kFailedText);
    }
  }
  if (script_global_game && script_global_game->lab_save) script_global_game->lab_save->gameObject()->SetActive(false);
}

bool sc_info::RefuseSave(const char* what) const {
  if (!damaged) return false;
  eng::LogError("Info: slot " + std::to_string(save_index) + " is damaged; not saving " + what + " over it");
  return true;
}

bool sc_info::WriteDocument(const char* prefix, const pugi::xml_document& doc) {
  checked_.clear();
  if (batch_) {
    batch_->Stage(prefix, doc);
    return true;
  }
  save_slot::Batch one(save_index);
  one.Stage(prefix, doc);
  if (one.Commit()) return true;
  TellPlayer(kFailedText);
  return false;
}

bool sc_info::OpenSlotFile(save_slot::Source& s, const char* prefix, bool require_saved) {
  const std::string file = save_slot::FileName(prefix, save_index);
  for (auto it = checked_.begin(); require_saved && it != checked_.end(); ++it) {
    if ((*it)->file != file) continue;
    s.form = (*it)->form;
    s.file = (*it)->file;
    s.slot = (*it)->slot;
    s.doc = std::move((*it)->doc);
    s.root = s.doc.document_element();
    s.index = std::move((*it)->index);    // the check's look-ups, for the same nodes
    s.staged = std::move((*it)->staged);  // and what it read
    checked_.erase(it);
    return true;
  }
  try {
    save_slot::Open(s, prefix, save_index, load_old_type, require_saved, OldMarker(prefix));
    if (s.form == save_slot::Form::Xml)
      for (const FileCheck& c : kChecks)
        if (std::string_view(c.prefix) == prefix) (this->*c.check)(s);
    return true;
  } catch (const save_slot::SlotDamaged& e) {
    MarkDamaged(e.what());
    return false;
  }
}

// ---- shared helpers ----

const sc_language* sc_info::Lang() const {
  if (language) return language.get();
  return sc_language::instance.get();
}

std::string sc_info::Text(const std::shared_ptr<ClassLanguage>& table, int row) const {
  const sc_language* l = Lang();
  if (!l) return std::string();
  return l->GetText(table, row);
}
