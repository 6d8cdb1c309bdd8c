// sc_info: start-up, the load chain and the saving of a whole slot.
#include "data/sc_info.h"

#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "language/sc_language.h"

namespace {

template <class T>
void TakeNamed(eng::Ref<T>& field, const char* name) {
  if (field) return;
  if (eng::Object* o = eng::Object::Find(name)) field = o->GetComponent<T>();
}

}  // namespace

void sc_info::Reflect(eng::TypeBuilder<sc_info>& t) {
  t.Field("player_name", &sc_info::player_name)
      .Field("money_current", &sc_info::money_current)
      .Field("money", &sc_info::money)
      .Field("dept", &sc_info::dept)
      .Field("fame", &sc_info::fame)
      .Field("respect", &sc_info::respect)
      .Field("throne", &sc_info::throne)
      .Field("lord_support", &sc_info::lord_support)
      .Field("spirit", &sc_info::spirit)
      .Field("spirit_count", &sc_info::spirit_count)
      .Field("squad_stamina", &sc_info::squad_stamina)
      .Field("difficulty", &sc_info::difficulty)
      .Field("max_price_level", &sc_info::max_price_level)
      .Field("info_king_fame", &sc_info::info_king_fame)
      .Field("info_king_respect", &sc_info::info_king_respect)
      .Field("info_warlord_fame", &sc_info::info_warlord_fame)
      .Field("info_warlord_respect", &sc_info::info_warlord_respect)
      .Field("inventory", &sc_info::inventory)
      .Field("inventory_max", &sc_info::inventory_max)
      .Field("inventory_not_sell_index", &sc_info::inventory_not_sell_index)
      .Field("inventory_not_sell_min", &sc_info::inventory_not_sell_min)
      .Field("save_info", &sc_info::save_info)
      .Field("game_info", &sc_info::game_info)
      .Field("unit", &sc_info::unit)
      .Field("unit_info", &sc_info::unit_info)
      .Field("res_head", &sc_info::res_head)
      .Field("res_head_player", &sc_info::res_head_player)
      .Field("res_hair", &sc_info::res_hair)
      .Field("res_hair_player", &sc_info::res_hair_player)
      .Field("res_tex_face", &sc_info::res_tex_face)
      .Field("res_unit_photo", &sc_info::res_unit_photo)
      .Field("res_icon", &sc_info::res_icon)
      .Field("res_icon_camp", &sc_info::res_icon_camp)
      .Field("res_icon_difficulty", &sc_info::res_icon_difficulty)
      .Field("res_sprite_difficulty", &sc_info::res_sprite_difficulty)
      .Field("head_fps", &sc_info::head_fps)
      .Field("hand", &sc_info::hand)
      .Field("color_hair", &sc_info::color_hair)
      .Field("color_player_hair", &sc_info::color_player_hair)
      .Field("player_heads", &sc_info::player_heads)
      .Field("player_faces", &sc_info::player_faces)
      .Field("sprite_bar", &sc_info::sprite_bar)
      .Field("global_unit_ob", &sc_info::global_unit_ob)
      .Field("clan_ai_ob", &sc_info::clan_ai_ob)
      .Field("objects", &sc_info::objects)
      .Field("product", &sc_info::product)
      .Field("product_price", &sc_info::product_price)
      .Field("buisnese_create", &sc_info::buisnese_create)
      .Field("flag", &sc_info::flag)
      .Field("weapon_anim", &sc_info::weapon_anim)
      .Field("body_type", &sc_info::body_type)
      .Field("squad_type", &sc_info::squad_type)
      .Field("object_condition", &sc_info::object_condition)
      .Field("culture_product", &sc_info::culture_product)
      .Field("book", &sc_info::book)
      .Field("soldier_type", &sc_info::soldier_type)
      .Field("soldier_experience_type", &sc_info::soldier_experience_type)
      .Field("mod_type", &sc_info::mod_type)
      .Field("clan", &sc_info::clan)
      .Field("global_map", &sc_info::global_map)
      .Field("difficulties", &sc_info::difficulties)
      .Field("start_history", &sc_info::start_history)
      .Field("info", &sc_info::info)
      .Field("skill_info", &sc_info::skill_info)
      .Field("hero_info", &sc_info::hero_info)
      .Field("global_unit_info", &sc_info::global_unit_info)
      .Field("copy_global_units_s", &sc_info::copy_global_units_s)
      .Field("copy_global_units_e", &sc_info::copy_global_units_e)
      .Field("copy_clan", &sc_info::copy_clan)
      .Field("paste_clan", &sc_info::paste_clan)
      .Field("global_unit", &sc_info::global_unit)
      .Field("mod", &sc_info::mod)
      .Field("script_global_game", &sc_info::script_global_game)
      .Field("script_info_simple", &sc_info::script_info_simple)
      .Field("language", &sc_info::language)
      .Field("load", &sc_info::load)
      .Field("load_old_type", &sc_info::load_old_type)
      .Field("load_characters", &sc_info::load_characters)
      .Field("load_clan_units", &sc_info::load_clan_units)
      .Field("save", &sc_info::save)
      .Field("save_unit", &sc_info::save_unit)
      .Field("load_num", &sc_info::load_num)
      .Field("unit_num", &sc_info::unit_num)
      .Method("Save", &sc_info::Save)
      .Method("CreateGlobalUnits", &sc_info::CreateGlobalUnits);
}

// ---- start-up ----

void sc_info::Awake() {
  TakeNamed(script_global_game, "GlobalGame");
  TakeNamed(script_info_simple, "InfoSimple");
  TakeNamed(language, "Language");
  FindSavePath();
  LoadMod();
  LoadSetting();
  // A damaged slot is found here, before the main file or anything else is read.
  if (!CheckSlot()) return;
  LoadMain();
  LoadPlayer();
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
      eng::LogError("Info: slot " + std::to_string(save_index) + " is damaged and was not loaded: " + damaged_text);
    } else if (eng::Settings::GetInt(save_slot::Key(save_index, "save"), 0) != 0) {
      CreateGlobalUnits();
    } else if (game.script_windows) {
      game.script_windows->ActivateWindow(true, static_cast<int>(EnumGWN::player_menu), true);
    }
  } else if (!damaged) {
    if (load_characters) LoadCharacters();
    if (load_clan_units) LoadClanUnits();
  }
  LoadAvatar();
  checked_.clear();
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
  LoadGameInfo();
  LoadGame();
  CreateClanAI();
  LoadClans();
  LoadClanUnits();
  LoadUnits();
  CreateUnits();
  CheckTribute();
  LoadBusiness();
  LoadEnd();
  LoadPlayer();
  LoadCharacters();
  LoadPlayerUnits();
}

void sc_info::LoadEnd() {
  if (script_global_game) {
    if (!script_global_game->pause_ && script_global_game->input_ob)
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

// A key the older stored form of the file always writes, for the files whose loss would
// silently reset part of the campaign; the other readers change nothing without their keys.
std::string sc_info::OldMarker(std::string_view prefix) const {
  if (prefix == "SM") return "money";
  if (prefix == "SG") return "th";
  if (prefix == "SUNITS") return "uc0_0_0";
  if (prefix == "SC" && current_mod && !current_mod->all_clans.empty())
    return "cwt" + std::to_string(current_mod->all_clans.front());
  return {};
}

bool sc_info::CheckSlot() {
  if (!save_slot::IsSaved(save_index)) return true;
  checked_.clear();
  for (const FileCheck& c : kChecks) {
    auto s = std::make_unique<save_slot::Source>();
    if (!OpenSlotFile(*s, c.prefix)) {
      checked_.clear();
      return false;
    }
    if (s->form == save_slot::Form::Xml) checked_.push_back(std::move(s));
  }
  return true;
}

// ---- saving ----

void sc_info::Save() {
  if (!load) {
    if (!RefuseSave("the slot")) {
      save_slot::Batch batch(save_index);
      {
        // The writers stage their documents; nothing reaches the disk before all are built.
        struct Open {
          save_slot::Batch*& slot;
          ~Open() { slot = nullptr; }
        } open{batch_};
        batch_ = &batch;
        SaveGameInfo();
        SaveGame();
        SaveMain();
        SaveBusiness();
        SaveUnits();
        SaveClans();
        SaveClanUnits();
        SaveCharacters();
      }
      if (batch.Commit()) eng::Settings::SetInt(save_slot::Key(save_index, "save"), 1);
      eng::Settings::Save();
    }
  }
  if (script_global_game && script_global_game->lab_save) script_global_game->lab_save->gameObject()->SetActive(false);
}

bool sc_info::RefuseSave(const char* what) const {
  if (!damaged) return false;
  eng::LogError("Info: slot " + std::to_string(save_index) + " is damaged; not saving " + what + " over it");
  return true;
}

void sc_info::WriteDocument(const char* prefix, const pugi::xml_document& doc) {
  checked_.clear();
  if (batch_) {
    batch_->Stage(prefix, doc);
    return;
  }
  save_slot::Batch one(save_index);
  one.Stage(prefix, doc);
  one.Commit();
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
    damaged = true;
    damaged_text = e.what();
    eng::LogError("Info: save slot " + std::to_string(save_index) + " is damaged: " + damaged_text);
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
