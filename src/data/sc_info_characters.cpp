// sc_info: the characters file: where each named character is and its dialogue memory.
#include <stdexcept>

#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "language/sc_language.h"

namespace {

std::string Num(size_t n) { return std::to_string(n); }

// Old-form key names of entry n.
std::string InfoKey(size_t n, const char* field) { return "ui" + Num(n) + field; }
std::string DialogKey(size_t n, size_t k) { return "u" + Num(n) + "d" + Num(k); }

}  // namespace

void sc_info::LoadCharacters() {
  if (save_info->load_characters) {
    save_slot::Source s;
    if (!OpenSlotFile(s, "SCH")) return;
    switch (s.form) {
      case save_slot::Form::New:
        break;
      case save_slot::Form::Old:
        if (!save_slot::OldHas(save_index, "sch")) break;
        for (size_t n = 1; n < unit_info.size(); ++n) {
          if (!unit_info[n]) continue;
          ClassUnitInfo& ui = *unit_info[n];
          ui.status = static_cast<EnumUnitStatus>(save_slot::OldInt(save_index, InfoKey(n, "s")));
          ui.building = save_slot::OldInt(save_index, InfoKey(n, "b"));
          ui.timer = save_slot::OldInt(save_index, InfoKey(n, "t"));
        }
        for (size_t n = 1; n < unit.size(); ++n) {
          if (!unit[n]) continue;
          std::vector<int>& dialog = unit[n]->dialog;
          for (size_t k = 0; k < dialog.size(); ++k) dialog[k] = save_slot::OldInt(save_index, DialogKey(n, k));
        }
        break;
      case save_slot::Form::Xml:
        // CheckCharactersFile has vouched for every attribute read here.
        save_slot::Indexed info("ui_"), memory("u_"), value("d");
        for (size_t n = 1; n < unit_info.size(); ++n) {
          pugi::xml_node e = save_slot::Find(s, s.root, info(n));
          if (!e || !unit_info[n]) continue;
          ClassUnitInfo& ui = *unit_info[n];
          ui.status = static_cast<EnumUnitStatus>(save_slot::Int(s, e, "st"));
          ui.building = save_slot::Int(s, e, "bld");
          ui.timer = save_slot::Int(s, e, "t");
        }
        for (size_t n = 1; n < unit.size(); ++n) {
          pugi::xml_node e = save_slot::Find(s, s.root, memory(n));
          if (!e || !unit[n]) continue;
          std::vector<int>& dialog = unit[n]->dialog;
          for (size_t k = 0; k < dialog.size(); ++k) dialog[k] = save_slot::Int(s, e, value(k).c_str());
        }
        break;
    }
  }

  // Every character without a home gets one of its clan's starting towns.
  for (size_t n = 1; n < unit_info.size(); ++n) {
    if (!unit_info[n] || unit_info[n]->building != 0) continue;
    ClassUnitInfo& ui = *unit_info[n];
    const std::vector<int>* towns = nullptr;
    if (ui.building_clan >= 0 && static_cast<size_t>(ui.building_clan) < clan.size()) {
      const auto& cl = clan[static_cast<size_t>(ui.building_clan)];
      if (cl && cl->native_unit.size() > 1 && cl->native_unit[1]) towns = &cl->native_unit[1]->value;
    }
    if (!towns || towns->empty()) {
      eng::LogWarning("Info: character " + Num(n) + " has no building and clan " + std::to_string(ui.building_clan) +
                      " has no starting towns; it stays without one");
      continue;
    }
    ui.building = towns->at(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(towns->size()))));
  }

  // Entry 1 is the player, named from the player's name elsewhere.
  const sc_language* lang = Lang();
  if (!lang) return;
  for (size_t n = 2; n < unit.size(); ++n) {
    if (!unit[n]) continue;
    try {
      unit[n]->name_text = Text(lang->unit_name, unit[n]->name_index);
    } catch (const std::out_of_range&) {
      eng::LogError("Info: character " + Num(n) + " names row " + std::to_string(unit[n]->name_index) +
                    ", which the unit name table does not have");
    }
  }
}

void sc_info::SaveCharacters() {
  if (!save_info->save_characters) return;
  if (RefuseSave("the characters")) return;
  if (WritesFile("SCH")) {
    pugi::xml_document doc;
    pugi::xml_node root = save_slot::NewDocument(doc);
    for (size_t n = 1; n < unit_info.size(); ++n) {
      if (!unit_info[n]) continue;
      const ClassUnitInfo& ui = *unit_info[n];
      pugi::xml_node e = save_slot::AddChild(root, "ui_" + Num(n));
      save_slot::SetInt(e, "st", static_cast<int>(ui.status));
      save_slot::SetInt(e, "bld", ui.building);
      save_slot::SetInt(e, "t", ui.timer);
    }
    for (size_t n = 1; n < unit.size(); ++n) {
      if (!unit[n]) continue;
      pugi::xml_node e = save_slot::AddChild(root, "u_" + Num(n));
      const std::vector<int>& dialog = unit[n]->dialog;
      for (size_t k = 0; k < dialog.size(); ++k) save_slot::SetInt(e, ("d" + Num(k)).c_str(), dialog[k]);
    }
    WriteDocument("SCH", doc);
  } else {
    save_slot::OldSetInt(save_index, "sch", 1);
    for (size_t n = 1; n < unit_info.size(); ++n) {
      if (!unit_info[n]) continue;
      const ClassUnitInfo& ui = *unit_info[n];
      save_slot::OldSetInt(save_index, InfoKey(n, "s"), static_cast<int>(ui.status));
      save_slot::OldSetInt(save_index, InfoKey(n, "b"), ui.building);
      save_slot::OldSetInt(save_index, InfoKey(n, "t"), ui.timer);
    }
    for (size_t n = 1; n < unit.size(); ++n) {
      if (!unit[n]) continue;
      const std::vector<int>& dialog = unit[n]->dialog;
      for (size_t k = 0; k < dialog.size(); ++k) save_slot::OldSetInt(save_index, DialogKey(n, k), dialog[k]);
    }
  }
}

void sc_info::CheckCharactersFile(const save_slot::Source& s) const {
  constexpr int kLast = static_cast<int>(EnumUnitStatus::Left);
  if (s.form == save_slot::Form::Old) {
    if (!save_slot::OldHas(save_index, "sch")) return;
    for (size_t n = 1; n < unit_info.size(); ++n)
      if (unit_info[n]) save_slot::OldIntIn(s, InfoKey(n, "s"), 0, kLast);
    return;
  }
  save_slot::Indexed info("ui_"), memory("u_"), value("d");
  for (size_t n = 1; n < unit_info.size(); ++n) {
    pugi::xml_node e = save_slot::Find(s, s.root, info(n));
    if (!e) continue;
    save_slot::IntIn(s, e, "st", 0, kLast);
    save_slot::Int(s, e, "bld");
    save_slot::Int(s, e, "t");
  }
  // A memory shorter than the content's is damage; extra values are ignored.
  for (size_t n = 1; n < unit.size(); ++n) {
    pugi::xml_node e = save_slot::Find(s, s.root, memory(n));
    if (!e || !unit[n]) continue;
    for (size_t k = 0; k < unit[n]->dialog.size(); ++k) save_slot::Int(s, e, value(k).c_str());
  }
}
