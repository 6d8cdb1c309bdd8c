// sc_info: the businesses file: the business places, former businesses and siege state of
// every town and castle, addressed by clan and position in the clan's building list.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "data/sc_info_parts.h"
#include "engine/core/log.h"

namespace {

using info_parts::Num;

using Places = std::vector<std::shared_ptr<ClassBuildBuisnes>>;
using MapUnits = std::vector<std::shared_ptr<ClassGlobalMapUnit>>;

constexpr int kTownPlaces = 5;  // business places of a town or castle
// Upper bound handed to the range checks of the stored status, in the file form and in the stored
// settings alike. A status whose value lies above Attack falls outside that range, so this
// constant has to follow the enum.
constexpr int kLastStatus = static_cast<int>(EnumBuildStatus::Attack);
// The era's clans in file order; an entry that is not in the clan list is skipped (logged
// by the writer and the reader, silently by the check).
std::vector<const ClassClan*> EraClans(const sc_info& in, bool log) {
  std::vector<const ClassClan*> out;
  // Without an era the list is empty: a save then writes no clan and a load touches no building.
  if (!in.current_mod) return out;
  for (int c : in.current_mod->all_clans) {
    if (c < 0 || static_cast<size_t>(c) >= in.clan.size() || !in.clan[static_cast<size_t>(c)]) {
      if (log) eng::LogError("Info: the era lists clan " + Num(c) + ", which the campaign does not have");
      continue;
    }
    // Plain pointers into the campaign's clan list, which keeps ownership; they hold only as long
    // as that list keeps these clans.
    out.push_back(in.clan[static_cast<size_t>(c)].get());
  }
  return out;
}

// The clan's towns and castles (entry 1 of its map-unit lists); nullptr when it has none.
const MapUnits* Buildings(const ClassClan& c) {
  // Entry 1 exists only from a size of 2 on, so the size is tested before the entry itself.
  if (c.global_unit.size() < 2 || !c.global_unit[1]) return nullptr;
  return &c.global_unit[1]->global_unit;
}

// Gives nullptr both for an empty list entry and for a unit without a building object; the callers
// skip either one but still count its position.
sc_global_build* BuildOf(const std::shared_ptr<ClassGlobalMapUnit>& u) { return u ? u->script_build.get() : nullptr; }

// "u_3" and the like: the prefix followed by decimal digits only.
bool IsIndexed(std::string_view name, std::string_view prefix) {
  // A bare prefix is refused too: "b_12" passes for "b_", while "b_" and "b_1x" do not. The prefix
  // has to stand at the start, so "ob_3" is not taken for a "b_" name.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  for (char ch : name.substr(prefix.size()))
    if (ch < '0' || ch > '9') return false;
  return true;
}

// ---- stored-settings keys (S is added by save_slot) ----

std::string PlaceKey(const char* field, int c, size_t j, size_t k) {
  // Clan 2, building 0, place 3 and field "bs" give "bs2_0_3". Reader and writer both build their
  // keys here, so a change of the pattern cuts off settings that are already stored.
  return field + Num(c) + "_" + Num(j) + "_" + Num(k);
}
// A list entry adds its position to the place key: entry 1 of "bo" for the place above is
// "bo2_0_3_1".
std::string EntryKey(const char* field, int c, size_t j, size_t k, size_t n) {
  return PlaceKey(field, c, j, k) + "_" + Num(n);
}
std::string FormerKey(int c, size_t j, size_t n) { return "bl" + Num(c) + "_" + Num(j) + "_" + Num(n); }
// Here the field comes last: the status of building 0 of clan 2 is under "c2b0ss".
std::string BuildKey(int c, size_t j, const char* field) { return "c" + Num(c) + "b" + Num(j) + field; }

// Appends the stored entries of one list of place (c, j, k).
void ReadOldList(int slot, const char* count_field, const char* entry_field, int c, size_t j, size_t k,
                 std::vector<int>& list) {
  const int count = save_slot::OldInt(slot, PlaceKey(count_field, c, j, k));
  // The count comes from storage and drives the loop below, so an oversized one is refused before
  // a single entry is read. The list then stays as the caller passed it, which is empty in
  // ReadOldPlace. A zero or negative count passes this test and reads nothing.
  if (count > save_slot::kMaxOldListCount) {
    eng::LogError("Info: stored business list " + PlaceKey(count_field, c, j, k) + " claims " + Num(count) +
                  " entries; not read");
    return;
  }
  for (int n = 0; n < count; ++n)
    list.push_back(save_slot::OldInt(slot, EntryKey(entry_field, c, j, k, static_cast<size_t>(n))));
}

// A place from the stored settings. The campaign load only raises flags (key 1); the town
// read takes any value above 0.
void ReadOldPlace(int slot, int c, size_t j, size_t k, ClassBuildBuisnes& p, bool campaign) {
  // Sets a flag but never clears it: a stored 0 leaves the flag the place already had. A stored 2
  // raises it for the town read and is ignored by the campaign load.
  auto flag = [&](const char* field, bool& value) {
    const int v = save_slot::OldInt(slot, PlaceKey(field, c, j, k));
    if (campaign ? v == 1 : v > 0) value = true;
  };
  flag("bs", p.start);
  flag("bt", p.trader);
  flag("bpr", p.provider);
  // Unlike the flags, the type and the two head counts are overwritten with whatever the settings
  // return.
  p.type = save_slot::OldInt(slot, PlaceKey("b", c, j, k));
  p.workers_count = save_slot::OldInt(slot, PlaceKey("bw", c, j, k));
  p.animals_count = save_slot::OldInt(slot, PlaceKey("ba", c, j, k));
  // ReadOldList appends, so the lists are emptied first; otherwise a second load would double
  // them.
  p.objects.clear();
  p.product.clear();
  p.food.clear();
  ReadOldList(slot, "boc", "bo", c, j, k, p.objects);
  ReadOldList(slot, "bpc", "bp", c, j, k, p.product);
  ReadOldList(slot, "bfc", "bf", c, j, k, p.food);
}

void WriteOldList(int slot, const char* count_field, const char* entry_field, int c, size_t j, size_t k,
                  const std::vector<int>& list) {
  // The reader goes by this count, so entries of an earlier, longer list that are still stored
  // under higher positions are not read back.
  save_slot::OldSetInt(slot, PlaceKey(count_field, c, j, k), static_cast<int>(list.size()));
  for (size_t n = 0; n < list.size(); ++n) save_slot::OldSetInt(slot, EntryKey(entry_field, c, j, k, n), list[n]);
}

// ---- the document ----

int ListCount(const save_slot::Source& s, pugi::xml_node b, const char* attr, const char* text) {
  const int count = save_slot::IntValue(s, b, attr, text);
  // Zero is a valid count and means an empty list. A negative one is refused here because
  // ReadPlace turns the count into a size.
  if (count < 0)
    throw save_slot::SlotDamaged(s.file, std::string("attribute \"") + attr + "\" of a business place is negative");
  return count;
}

// What a "b_" element holds.
struct Place {
  // Holds the values apart from the game's object, so that a damaged element can throw before a
  // place on the map has been changed.
  bool start = false, trader = false, provider = false;
  int type = 0, workers = 0, animals = 0;
  std::vector<int> objects, product, food;
};

// One "b_" element, in one pass over its attributes and one over its children; throws
// SlotDamaged on a bad element. `found` is scratch.
Place ReadPlace(const save_slot::Source& s, pugi::xml_node b, std::vector<pugi::xml_node>& found) {
  const char* v[9];
  // The texts land in v in the order of these names; the indexes used below, v[0] for "st" up to
  // v[8] for "fc", depend on it.
  save_slot::AttrTexts(b, {"st", "ty", "tr", "pr", "wc", "ac", "oc", "pc", "fc"}, v);
  Place p;
  p.start = save_slot::BoolValue(s, b, "st", v[0]);
  p.type = save_slot::IntValue(s, b, "ty", v[1]);
  p.trader = save_slot::BoolValue(s, b, "tr", v[2]);
  p.provider = save_slot::BoolValue(s, b, "pr", v[3]);
  p.workers = save_slot::IntValue(s, b, "wc", v[4]);
  p.animals = save_slot::IntValue(s, b, "ac", v[5]);
  struct List {
    const char* count_attr;
    const char* prefix;
    const char* text;
    std::vector<int>& out;
  };
  // Each row refers straight to a vector of p, so the loop fills p itself. "ob_" means an object
  // here, inside a place; directly under a building the same prefix marks a former business.
  List lists[] = {{"oc", "ob_", v[6], p.objects}, {"pc", "pr_", v[7], p.product}, {"fc", "fo_", v[8], p.food}};
  for (List& l : lists) {
    const int count = ListCount(s, b, l.count_attr, l.text);
    if (count == 0) continue;
    // The count is the file's own claim, so the memory taken up front is capped at 4096 handles.
    // With a count of 5000, entries 0 to 4095 come from this one pass and the other 904 are looked
    // up by name in the loop below.
    found.resize(static_cast<size_t>(count) < 4096 ? static_cast<size_t>(count) : 4096);
    save_slot::IndexedChildren(b, l.prefix, found);
    l.out.reserve(found.size());
    for (int n = 0; n < count; ++n) {
      const pugi::xml_node e = static_cast<size_t>(n) < found.size() ? found[static_cast<size_t>(n)] : pugi::xml_node();
      // An empty handle means the pass did not supply this entry, so it is looked up by its full
      // name.
      l.out.push_back(save_slot::TextInt(s, e ? e : save_slot::Child(s, b, l.prefix + Num(n))));
    }
  }
  return p;
}

// Its lists are replaced, so a second load does not double them.
void Apply(Place&& from, ClassBuildBuisnes& p) {
  // Overwrites every field, flags included, so a false from the file does clear a flag, unlike in
  // ReadOldPlace. The lists are moved, which leaves the source without them.
  p.start = from.start;
  p.type = from.type;
  p.trader = from.trader;
  p.provider = from.provider;
  p.workers_count = from.workers;
  p.animals_count = from.animals;
  p.objects = std::move(from.objects);
  p.product = std::move(from.product);
  p.food = std::move(from.food);
}

// The file's values, read by CheckBusinessFile: for each era clan, the buildings the
// reader finds by number (the first element of each name).
struct BusinessRead {
  struct Building {
    std::vector<std::pair<long long, Place>> places;  // k of "b_<k>", the first of each
    std::vector<std::pair<long long, bool>> former;   // n of "ob_<n>"
    // Empty when the file lacks the attribute, which LoadBusiness tells apart from a stored 0: an
    // absent value leaves the building's own in place.
    std::optional<int> status, siege_clan, siege_unit;
    std::optional<float> siege_process;
  };
  struct Clan {
    // Lets LoadBusiness see whether this read still belongs to the era's present clans.
    int index = 0;
    std::vector<std::pair<long long, Building>> buildings;  // j of "u_<j>"
  };
  std::vector<Clan> clans;  // in EraClans order

  template <class V>
  static V* At(std::vector<std::pair<long long, V>>& list, size_t n) {
    // Searches by the stored number, not by position, since the file's elements may have gaps or
    // stand in another order. The pointer leads into the list and is good only until the list
    // changes.
    for (auto& [k, v] : list)
      if (k == static_cast<long long>(n)) return &v;
    return nullptr;
  }
};

// Only the first element of a number is what Find finds for it; names that the check
// takes but Find never asks for (leading zeros) are not kept.
template <class V>
bool FirstOfName(const std::vector<std::pair<long long, V>>& list, std::optional<long long> n) {
  // No number means the name did not yield one, so the element is not kept. For two elements "b_1"
  // the first is kept and the second gives false.
  if (!n) return false;
  for (const auto& e : list)
    if (e.first == *n) return false;
  return true;
}

// Reads one "u_" element into plain values without touching the map, so it can run before the
// buildings exist.
BusinessRead::Building ReadBuilding(const save_slot::Source& s, pugi::xml_node u, std::vector<pugi::xml_node>& found) {
  BusinessRead::Building out;
  for (pugi::xml_node e = u.first_child(); e; e = e.next_sibling()) {
    if (e.type() != pugi::node_element) continue;
    const char* name = e.name();
    if (IsIndexed(name, "b_")) {
      // The place is read before the test for a repeated number, so a damaged duplicate still
      // throws although its values would be dropped.
      Place p = ReadPlace(s, e, found);
      if (const auto k = save_slot::NameIndex(name, "b_"); FirstOfName(out.places, k))
        out.places.emplace_back(*k, std::move(p));
    } else if (IsIndexed(name, "ob_")) {
      const bool v = save_slot::TextBool(s, e);
      if (const auto n = save_slot::NameIndex(name, "ob_"); FirstOfName(out.former, n)) out.former.emplace_back(*n, v);
    }
  }
  const char* v[4];
  save_slot::AttrTexts(u, {"st", "sc", "su", "sp"}, v);
  // The range is tested only when the attribute is present; a file without it leaves the status
  // unset rather than failing.
  if (v[0]) out.status = save_slot::IntValueIn(s, u, "st", v[0], 0, kLastStatus);
  out.siege_clan = save_slot::OptIntValue(s, u, "sc", v[1]);
  out.siege_unit = save_slot::OptIntValue(s, u, "su", v[2]);
  out.siege_process = save_slot::OptFloatValue(s, u, "sp", v[3]);
  return out;
}

// Makes a separate object for each place, all at their default values. GetLoadBusiness fills
// these, and calls again for a new set when a read fails halfway.
Places FreshPlaces() {
  Places out;
  for (int k = 0; k < kTownPlaces; ++k) out.push_back(std::make_shared<ClassBuildBuisnes>());
  return out;
}

}  // namespace

// Walks clans, buildings and places once and writes either the document or the stored settings, as
// WritesFile decides. Both branches hold the same values, so a new field has to go into both, and
// into both readers.
void sc_info::SaveBusiness() {
  if (RefuseSave("the businesses")) return;
  const bool file = WritesFile("SB");
  pugi::xml_document doc;
  pugi::xml_node root = file ? save_slot::NewDocument(doc) : pugi::xml_node();
  for (const ClassClan* cl : EraClans(*this, true)) {
    const int c = cl->index;
    // Added even for a clan without buildings, because CheckBusinessFile asks for this element for
    // each clan of the era.
    pugi::xml_node clb = file ? save_slot::AddChild(root, "clb_" + Num(c)) : pugi::xml_node();
    const MapUnits* list = Buildings(*cl);
    if (!list) continue;
    for (size_t j = 0; j < list->size(); ++j) {
      const sc_global_build* b = BuildOf((*list)[j]);
      // The skipped building still uses up its j, so the numbers in the file can have gaps and
      // keep matching the positions in the list.
      if (!b) continue;  // a building without its map object has nothing of its own to keep
      // A building without a siege object is stored with the values of a default one, so the siege
      // fields are written in either case.
      const ClassBuildSiege siege = b->siege ? *b->siege : ClassBuildSiege();
      if (file) {
        pugi::xml_node u = save_slot::AddChild(clb, "u_" + Num(j));
        for (size_t k = 0; k < b->create_buisness.size(); ++k) {
          // An empty place is left out but its k stays taken; the load skips empty places in the
          // same way.
          if (!b->create_buisness[k]) continue;
          const ClassBuildBuisnes& p = *b->create_buisness[k];
          pugi::xml_node e = save_slot::AddChild(u, "b_" + Num(k));
          save_slot::SetBool(e, "st", p.start);
          save_slot::SetInt(e, "ty", p.type);
          save_slot::SetBool(e, "tr", p.trader);
          save_slot::SetBool(e, "pr", p.provider);
          save_slot::SetInt(e, "wc", p.workers_count);
          save_slot::SetInt(e, "ac", p.animals_count);
          save_slot::SetInt(e, "oc", static_cast<long long>(p.objects.size()));
          save_slot::SetInt(e, "pc", static_cast<long long>(p.product.size()));
          save_slot::SetInt(e, "fc", static_cast<long long>(p.food.size()));
          for (size_t n = 0; n < p.objects.size(); ++n) save_slot::AddTextInt(e, "ob_" + Num(n), p.objects[n]);
          for (size_t n = 0; n < p.product.size(); ++n) save_slot::AddTextInt(e, "pr_" + Num(n), p.product[n]);
          for (size_t n = 0; n < p.food.size(); ++n) save_slot::AddTextInt(e, "fo_" + Num(n), p.food[n]);
        }
        for (size_t n = 0; n < b->old_buisness.size(); ++n)
          save_slot::AddChild(u, "ob_" + Num(n)).text().set(b->old_buisness[n] ? "true" : "false");
        save_slot::SetInt(u, "st", static_cast<int>(b->status));
        save_slot::SetInt(u, "sc", siege.clan);
        save_slot::SetInt(u, "su", siege.unit);
        // Stored as a whole number in both forms, so a fraction of the siege's progress does not
        // survive a save and load.
        save_slot::SetInt(u, "sp", save_slot::Trunc(siege.process));
      } else {
        const int slot = save_index;
        for (size_t k = 0; k < b->create_buisness.size(); ++k) {
          if (!b->create_buisness[k]) continue;
          const ClassBuildBuisnes& p = *b->create_buisness[k];
          // The 0 has to be written as well: the campaign load raises a flag on a stored 1, so a 1
          // left from an earlier save in this slot would bring the flag back.
          save_slot::OldSetInt(slot, PlaceKey("bs", c, j, k), p.start ? 1 : 0);
          save_slot::OldSetInt(slot, PlaceKey("bt", c, j, k), p.trader ? 1 : 0);
          save_slot::OldSetInt(slot, PlaceKey("bpr", c, j, k), p.provider ? 1 : 0);
          save_slot::OldSetInt(slot, PlaceKey("b", c, j, k), p.type);
          save_slot::OldSetInt(slot, PlaceKey("bw", c, j, k), p.workers_count);
          save_slot::OldSetInt(slot, PlaceKey("ba", c, j, k), p.animals_count);
          WriteOldList(slot, "boc", "bo", c, j, k, p.objects);
          WriteOldList(slot, "bpc", "bp", c, j, k, p.product);
          WriteOldList(slot, "bfc", "bf", c, j, k, p.food);
        }
        for (size_t n = 0; n < b->old_buisness.size(); ++n)
          save_slot::OldSetInt(slot, FormerKey(c, j, n), b->old_buisness[n] ? 1 : 0);
        save_slot::OldSetInt(slot, BuildKey(c, j, "ss"), static_cast<int>(b->status));
        save_slot::OldSetInt(slot, BuildKey(c, j, "sc"), siege.clan);
        save_slot::OldSetInt(slot, BuildKey(c, j, "su"), siege.unit);
        save_slot::OldSetInt(slot, BuildKey(c, j, "sp"), static_cast<int>(save_slot::Trunc(siege.process)));
      }
    }
  }
  // Handed over only once the whole document is built; the stored settings, by contrast, are set
  // one by one during the walk.
  if (file) WriteDocument("SB", doc);
}

void sc_info::LoadBusiness() {
  save_slot::Source s;
  if (!OpenSlotFile(s, "SB")) return;
  if (s.form == save_slot::Form::New) return;  // the buildings stay as the map built them
  const std::vector<const ClassClan*> clans = EraClans(*this, true);
  // Stays null for the stored settings. The loop uses it only below the branch that ends in
  // "continue" for that form.
  BusinessRead* read = nullptr;
  if (s.form == save_slot::Form::Xml) {
    // What the check read; again only if the era changed since.
    auto fits = [&] {
      // The staged read fits when it has the same clans in the same order. The loop below pairs
      // clans[ci] with read->clans[ci] by position, so a mismatch would give one clan the
      // buildings of another.
      const BusinessRead* r = save_slot::Staged<BusinessRead>(s);
      if (!r || r->clans.size() != clans.size()) return false;
      for (size_t i = 0; i < clans.size(); ++i)
        if (r->clans[i].index != clans[i]->index) return false;
      return true;
    };
    // Reads the file again and stages the result. Damage found here throws before the loop has
    // changed a building.
    if (!fits()) CheckBusinessFile(s);
    read = save_slot::Staged<BusinessRead>(s);
  }
  for (size_t ci = 0; ci < clans.size(); ++ci) {
    const ClassClan* cl = clans[ci];
    const int c = cl->index;
    const MapUnits* list = Buildings(*cl);
    if (!list) continue;
    for (size_t j = 0; j < list->size(); ++j) {
      sc_global_build* b = BuildOf((*list)[j]);
      if (!b) continue;
      // Both forms write into the siege fields below, so a building that has no siege object yet
      // gets one first.
      if (!b->siege) b->siege = std::make_shared<ClassBuildSiege>();
      ClassBuildSiege& siege = *b->siege;
      if (s.form == save_slot::Form::Old) {
        const int slot = save_index;
        for (size_t k = 0; k < b->create_buisness.size(); ++k)
          if (b->create_buisness[k]) ReadOldPlace(slot, c, j, k, *b->create_buisness[k], true);
        // Only raises the mark, like the place flags: a stored 0 leaves a former business that is
        // already set. The file form below assigns true and false alike.
        for (size_t n = 0; n < b->old_buisness.size(); ++n)
          if (save_slot::OldInt(slot, FormerKey(c, j, n)) == 1) b->old_buisness[n] = true;
        // The cast tests nothing; the range 0 to kLastStatus is tested in CheckBusinessFile.
        b->status = static_cast<EnumBuildStatus>(save_slot::OldInt(slot, BuildKey(c, j, "ss")));
        siege.clan = save_slot::OldInt(slot, BuildKey(c, j, "sc"));
        siege.unit = save_slot::OldInt(slot, BuildKey(c, j, "su"));
        siege.process = static_cast<float>(save_slot::OldInt(slot, BuildKey(c, j, "sp")));
        // What follows works on the staged read, which this form does not have.
        continue;
      }
      // Matched by number, so a building the file leaves out does not shift the ones after it.
      BusinessRead::Building* u = BusinessRead::At(read->clans[ci].buildings, j);
      if (!u) continue;  // not in the file: keeps its state
      for (size_t k = 0; k < b->create_buisness.size(); ++k) {
        if (!b->create_buisness[k]) continue;
        Place* e = BusinessRead::At(u->places, k);
        if (!e) {
          eng::LogWarning("Info: " + s.file + " has no place " + Num(k) + " of building " + Num(j) + " of clan " +
                          Num(c) + "; it keeps its state");
          continue;
        }
        // Moves the lists out of the staged read, which no longer holds them afterwards.
        Apply(std::move(*e), *b->create_buisness[k]);
      }
      for (size_t n = 0; n < b->old_buisness.size(); ++n)
        if (const bool* v = BusinessRead::At(u->former, n)) b->old_buisness[n] = *v;
      if (u->status) b->status = static_cast<EnumBuildStatus>(*u->status);
      if (u->siege_clan) siege.clan = *u->siege_clan;
      if (u->siege_unit) siege.unit = *u->siege_unit;
      if (u->siege_process) siege.process = *u->siege_process;
      // Tested after the values above are set, so it sees the status and unit now in force,
      // whether they came from the file or were kept.
      if (b->status == EnumBuildStatus::Siege) {
        // The besieger is a map unit, which the file check cannot see: test it here.
        const int at = siege.unit;
        if (at < 0 || static_cast<size_t>(at) >= global_unit.size() || !global_unit[static_cast<size_t>(at)]) {
          eng::LogError("Info: building " + Num(j) + " of clan " + Num(c) + " is besieged by map unit " + Num(at) +
                        ", which does not exist; its siege speed is kept");
        } else {
          // The speed is not stored but worked out from the besieger: an engineering of 0 gives
          // 1.0, 25 gives 1.5 and 100 gives 3.0. Dividing by 50.0f keeps the fraction.
          siege.speed = static_cast<float>(global_unit[static_cast<size_t>(at)]->engineering) / 50.0f + 1.0f;
        }
      }
    }
  }
}

// Reads the places of one building straight from the slot, without the staged read or the map's
// buildings. The result has kTownPlaces entries whatever happens; those the slot does not supply
// keep their defaults.
sc_info::List<ClassBuildBuisnes> sc_info::GetLoadBusiness(int clan_index, int unit_index) {
  Places out = FreshPlaces();
  try {
    save_slot::Source s;
    // The town asks without a loaded campaign: neither "save" nor load_old_type counts.
    save_slot::Open(s, "SB", save_index, false, false);
    if (s.form == save_slot::Form::Old) {
      // The position is cast to an unsigned type for the keys, where a negative one would turn
      // into a huge number.
      if (unit_index < 0) return out;
      for (size_t k = 0; k < out.size(); ++k)
        ReadOldPlace(save_index, clan_index, static_cast<size_t>(unit_index), k, *out[k], false);
    } else if (s.form == save_slot::Form::Xml) {
      pugi::xml_node clb = s.root.child(("clb_" + Num(clan_index)).c_str());
      // A missing clan element gives an empty node, and looking up a child of that gives an empty
      // node again, so the one test below covers both cases.
      pugi::xml_node u = clb.child(("u_" + Num(unit_index)).c_str());
      if (!u) return out;
      std::vector<pugi::xml_node> found;
      for (size_t k = 0; k < out.size(); ++k)
        if (pugi::xml_node e = u.child(("b_" + Num(k)).c_str())) Apply(ReadPlace(s, e, found), *out[k]);
    }
  } catch (const save_slot::SlotDamaged& e) {
    eng::LogError(std::string("Info: the town's businesses could not be read: ") + e.what());
    // Returns a new set instead of out, whose first places may already be filled when a later one
    // throws.
    return FreshPlaces();
  }
  return out;
}

// For the stored settings it tests the status values alone and stages nothing. For a file it reads
// everything into a BusinessRead that LoadBusiness later applies, so the elements need not be read
// twice.
void sc_info::CheckBusinessFile(const save_slot::Source& s) const {
  if (s.form == save_slot::Form::Old) {
    // Checked at the scene's start, when the buildings are known.
    for (const ClassClan* cl : EraClans(*this, false))
      if (const MapUnits* list = Buildings(*cl))
        for (size_t j = 0; j < list->size(); ++j)
          save_slot::OldIntIn(s, BuildKey(cl->index, j, "ss"), 0, kLastStatus);
    return;
  }
  // The buildings are not on the map yet: walk the building elements the file holds.
  BusinessRead& r = save_slot::Stage<BusinessRead>(s);
  std::vector<pugi::xml_node> found;
  for (const ClassClan* cl : EraClans(*this, false)) {
    // Added before the clan's buildings are read, so a clan without any still has its entry and
    // the positions keep matching EraClans.
    BusinessRead::Clan& out = r.clans.emplace_back();
    out.index = cl->index;
    pugi::xml_node clb = save_slot::Child(s, s.root, "clb_" + Num(cl->index));
    for (pugi::xml_node u = clb.first_child(); u; u = u.next_sibling()) {
      if (u.type() != pugi::node_element || !IsIndexed(u.name(), "u_")) continue;
      // Read before the test for a repeated number, as with places: a damaged second "u_3" still
      // throws, while an intact one is dropped in favour of the first.
      BusinessRead::Building b = ReadBuilding(s, u, found);
      if (const auto j = save_slot::NameIndex(u.name(), "u_"); FirstOfName(out.buildings, j))
        out.buildings.emplace_back(*j, std::move(b));
    }
  }
}
