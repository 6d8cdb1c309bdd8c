// sc_info: the characters file: where each named character is and its dialogue memory.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/sc_info.h"
#include "data/sc_info_parts.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "language/sc_language.h"

namespace {

using info_parts::Num;

// Old-form key names of entry n.
std::string InfoKey(size_t n, const char* field) { return "ui" + Num(n) + field; }
// Both numbers need the "d" between them: entry 1, value 12 gives "u1d12" and entry 11, value 2
// gives "u11d2", which would otherwise be the same key.
std::string DialogKey(size_t n, size_t k) { return "u" + Num(n) + "d" + Num(k); }

// The file's values, read by CheckCharactersFile in the content's shape of that moment.
struct CharactersRead {
  // An entry whose `found` stays false had no element in the file, and the loader then leaves that
  // character as it is.
  struct Where {
    bool found = false;
    int status = 0, building = 0, timer = 0;
  };
  std::vector<Where> where;  // by unit_info entry
  // By unit entry: the memory's length then (-1 for no record), its first value in
  // `values` (-1 when the file has no element for it).
  std::vector<std::pair<int, int>> memory;
  // All memories lie back to back here. With lengths 3 and 2 for the first two entries found,
  // their pairs in `memory` are (3, 0) and (2, 3).
  std::vector<int> values;

  // Guards the unchecked indexing and copying in LoadCharacters: the staged values may be used
  // only while both lists and each memory have the sizes they had at the check. A changed presence
  // in unit_info is not compared, since the loader tests that itself.
  bool Fits(const sc_info& in) const {
    if (where.size() != in.unit_info.size() || memory.size() != in.unit.size()) return false;
    // Entry 0 is skipped here as in the other loops over these lists.
    for (size_t n = 1; n < memory.size(); ++n)
      if (memory[n].first != (in.unit[n] ? static_cast<int>(in.unit[n]->dialog.size()) : -1)) return false;
    return true;
  }
};

}  // namespace

// Restoring depends on load_characters, but the homes and names below are given on every load, so
// a new campaign gets them too.
void sc_info::LoadCharacters() {
  if (save_info->load_characters) {
    save_slot::Source s;
    // A file that cannot be opened ends the whole load: no home is drawn and no name is set
    // either.
    if (!OpenSlotFile(s, "SCH")) return;
    switch (s.form) {
      case save_slot::Form::New:
        break;
      case save_slot::Form::Old:
        // The "sch" key marks that SaveCharacters wrote this form. Without it no key is asked for
        // and the content's values stay.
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
      case save_slot::Form::Xml: {
        // The check read the file; again only if the content changed since.
        const CharactersRead* r = save_slot::Staged<CharactersRead>(s);
        // A second check sizes its result by the present content, so the indexing below is in
        // range afterwards. The pointer has to be fetched again because the check stages new
        // values.
        if (!r || !r->Fits(*this)) {
          CheckCharactersFile(s);
          r = save_slot::Staged<CharactersRead>(s);
        }
        for (size_t n = 1; n < unit_info.size(); ++n) {
          const CharactersRead::Where& w = r->where[n];
          // An entry missing from the file, or one the content has no record for, is passed over
          // and not reset.
          if (!w.found || !unit_info[n]) continue;
          ClassUnitInfo& ui = *unit_info[n];
          ui.status = static_cast<EnumUnitStatus>(w.status);
          ui.building = w.building;
          ui.timer = w.timer;
        }
        for (size_t n = 1; n < unit.size(); ++n) {
          const auto [length, first] = r->memory[n];
          // -1 as length means the content had no such unit, -1 as start that the file had no
          // element. Either would make the copy below run from a wrong place.
          if (length < 0 || first < 0) continue;
          // The length equals the target's size, as Fits or the fresh check has ensured, so the
          // copy fills the memory exactly.
          std::copy_n(r->values.begin() + first, length, unit[n]->dialog.begin());
        }
        break;
      }
    }
  }

  // Every character without a home gets one of its clan's starting towns.
  for (size_t n = 1; n < unit_info.size(); ++n) {
    // Building 0 stands for no home. This must run after the restore, or a saved home would be
    // replaced by a random one.
    if (!unit_info[n] || unit_info[n]->building != 0) continue;
    ClassUnitInfo& ui = *unit_info[n];
    const std::vector<int>* towns = nullptr;
    if (ui.building_clan >= 0 && static_cast<size_t>(ui.building_clan) < clan.size()) {
      const auto& cl = clan[static_cast<size_t>(ui.building_clan)];
      // The starting towns are in list 1 of native_unit, so the clan must have at least two lists
      // and the second must exist.
      if (cl && cl->native_unit.size() > 1 && cl->native_unit[1]) towns = &cl->native_unit[1]->value;
    }
    if (!towns || towns->empty()) {
      eng::LogWarning("Info: character " + Num(n) + " has no building and clan " + std::to_string(ui.building_clan) +
                      " has no starting towns; it stays without one");
      continue;
    }
    // Empty lists were turned away above, so there is at least one town to draw. Three towns ask
    // for Range(0, 3), and at() throws on any index past 2.
    ui.building = towns->at(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(towns->size()))));
  }

  // Entry 1 is the player, named from the player's name elsewhere.
  const sc_language* lang = Lang();
  if (!lang) return;
  for (size_t n = 2; n < unit.size(); ++n) {
    if (!unit[n]) continue;
    // Caught inside the loop so that one bad row costs only that character's new name; the old
    // text stays and the rest are still named.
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
  // Both branches store the same values; which form is written is decided by WritesFile alone.
  if (WritesFile("SCH")) {
    pugi::xml_document doc;
    pugi::xml_node root = save_slot::NewDocument(doc);
    for (size_t n = 1; n < unit_info.size(); ++n) {
      // Skipped entries leave a gap in the numbering instead of moving the others: entry 5 is
      // "ui_5" even when entry 4 is null, which lets the reader match by number.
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
    // Load and check both look for this marker before they read any other key of this form.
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

// Changes no character: it tests the file and, for the XML form, leaves the parsed numbers staged
// on the source, where LoadCharacters picks them up.
void sc_info::CheckCharactersFile(const save_slot::Source& s) const {
  constexpr int kLast = static_cast<int>(EnumUnitStatus::Left);
  if (s.form == save_slot::Form::Old) {
    if (!save_slot::OldHas(save_index, "sch")) return;
    // In the older form only the status is held to a range, because it is cast to an enum; homes,
    // timers and memories are not looked at here.
    for (size_t n = 1; n < unit_info.size(); ++n)
      if (unit_info[n]) save_slot::OldIntIn(s, InfoKey(n, "s"), 0, kLast);
    return;
  }
  // One pass over the root's children finds each entry's element, the first of its name
  // as Find would; each is then checked in entry order, so the first fault is named.
  CharactersRead& r = save_slot::Stage<CharactersRead>(s);
  std::vector<pugi::xml_node> info(unit_info.size()), memory(unit.size());
  save_slot::IndexedChildren(s.root, {{"ui_", &info}, {"u_", &memory}});
  // Sized by the content, not by what the file holds, since Fits compares this size with
  // unit_info.
  r.where.resize(unit_info.size());
  for (size_t n = 1; n < unit_info.size(); ++n) {
    const pugi::xml_node e = info[n];
    if (!e) continue;
    const char* v[3];
    save_slot::AttrTexts(e, {"st", "bld", "t"}, v);
    CharactersRead::Where& w = r.where[n];
    w.status = save_slot::IntValueIn(s, e, "st", v[0], 0, kLast);
    w.building = save_slot::IntValue(s, e, "bld", v[1]);
    w.timer = save_slot::IntValue(s, e, "t", v[2]);
    w.found = true;
  }
  // A memory shorter than the content's is damage; extra values are ignored.
  r.memory.assign(unit.size(), {-1, -1});
  std::vector<const char*> texts;
  for (size_t n = 1; n < unit.size(); ++n) {
    if (!unit[n]) continue;
    const size_t length = unit[n]->dialog.size();
    // Recorded before the element is looked up, so Fits can compare the length even for a unit the
    // file does not mention.
    r.memory[n].first = static_cast<int>(length);
    const pugi::xml_node e = memory[n];
    if (!e) continue;
    texts.resize(length);
    save_slot::IndexedAttrTexts(e, "d", texts);
    // The start is the count of values stored so far, so it must be taken before the loop adds
    // this unit's own. After 5 earlier values it is 5.
    r.memory[n].second = static_cast<int>(r.values.size());
    for (size_t k = 0; k < length; ++k) r.values.push_back(save_slot::IndexedIntValue(s, e, "d", k, texts[k]));
  }
}
