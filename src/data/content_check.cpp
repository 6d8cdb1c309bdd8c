// The content check: the shape the game's fixed indexes, commands and rules rely on.
#include <algorithm>
#include <map>
#include <memory>

#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "language/language_store.h"

namespace content_db {

namespace {

// Builds the record paths that problems carry. Calls nest, so At(At("units", 4), 70) gives
// "units[4][70]".
std::string At(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

// The object kinds (ClassObject.type) the game's fixed object indexes stand for.
struct FixedObject {
  // Used as a direct subscript by Objects, which has by then only made sure of 1441 entries. An
  // index above 1440 added here needs that minimum raised with it.
  int index;
  int type;  // -1: any kind, but authored (a name)
  const char* what;
};
constexpr FixedObject kFixedObjects[] = {
    {1, 0, "the default helmet"},
    {84, 8, "a ram"},
    {85, 8, "a ram"},
    {86, 9, "the siege tower"},
    {87, 16, "the fire stones"},
    {91, 10, "a catapult"},
    {92, 10, "a catapult"},
    {93, 11, "the starting ship"},
    {101, 2, "the default boots"},
    {110, 12, "wood"},
    {112, 12, "iron"},
    {116, 13, "the goods shelf"},
    {117, 13, "the food shelf"},
    {137, 12, "the anvil"},
    {138, 12, "the instruments"},
    {139, 17, "the fishing rod"},
    {379, 0, "the helmet model holder"},
    {402, 4, "a peasant's weapon"},
    {404, 4, "a peasant's weapon"},
    {817, 4, "a banner"},
    {818, 4, "a banner"},
    {819, 4, "a banner"},
    {869, 2, "the boots model holder"},
    {968, 1, "the body model holder"},
    {1440, -1, "the first-person arms"},
};

// Clans and the unit types the editor commands and the run time read.
struct ClanNeed {
  int clan;
  // A count, not an index: 43 means that unit types 0 to 42 must be there.
  size_t units;
  const char* why;
};
// The clan numbers subscript the clan list unchecked, which holds because Clans gives up earlier
// unless the list has exactly 24 entries and no nulls. Keep them within 0 to 23.
constexpr ClanNeed kClanNeeds[] = {
    {0, 1, "the player's clan"}, {4, 400, "the town people and the lords the lords' weapons command walks"},
    {8, 1, "the arena"},         {15, 43, "the bandits, equipped by unit index"},
    {20, 1, "the rebels"},       {23, 10, "the online modes' clan, equipped by unit index"},
};
constexpr int kPlayableClans[] = {1, 2};
// Start histories copied from a model clan (target, source).
constexpr std::pair<int, int> kHistoryCopies[] = {{14, 1},  {5, 3},   {6, 2},   {7, 2},   {9, 2},   {21, 2},  {11, 10},
                                                  {12, 10}, {13, 10}, {15, 10}, {16, 10}, {19, 10}, {20, 10}, {23, 17}};

// Walks the loaded content and gathers every broken rule in out_ instead of stopping at the first.
// A bad table does not end the run, so each method must test sizes and nulls itself before it
// subscripts or dereferences, even where another method has already reported the same fault.
class Checker {
 public:
  // The texts are read here, before Run, because the later name checks need the row counts; their
  // problems therefore head the list. An empty path leaves texts_ false, and no name row is then
  // checked.
  Checker(const sc_info& in, const sc_info_simple* p, const std::filesystem::path& lang) : in_(in), profile_(p) {
    if (!lang.empty()) LoadTexts(lang);
  }

  // Moves the gathered problems out, so a Checker serves for one Run.
  std::vector<Problem> Run() {
    Tables();
    Objects();
    Clans();
    Persons();
    // Armies subscripts clans up to 22 and dereferences each clan without a test of its own, so it
    // is skipped on a short list or one with nulls. Clans reports both cases.
    if (in_.clan.size() >= 24 && std::all_of(in_.clan.begin(), in_.clan.end(), [](auto& c) { return c != nullptr; }))
      Armies();
    Profile();
    return std::move(out_);
  }

 private:
  // Records the problem and nothing more; a caller that cannot go on has to return or continue
  // itself.
  void Fail(const char* file, const std::string& record, const std::string& rule) {
    out_.push_back({file, record, rule});
  }
  // True when the size fits, so that a caller can guard its subscripts with the result. With exact
  // set, 25 entries fail a want of 24; without it they pass.
  template <class L>
  bool Length(const char* file, const char* name, const L& list, size_t want, bool exact = true) {
    if (exact ? list.size() == want : list.size() >= want) return true;
    Fail(file, name,
         "holds " + std::to_string(list.size()) + " entries, " + (exact ? "" : "at least ") + std::to_string(want) +
             " expected");
    return false;
  }
  // Reports each null rather than the first one, and returns false if there was one. An empty list
  // passes, so a minimum size needs its own Length call.
  template <class L>
  bool NoNulls(const char* file, const std::string& name, const L& list) {
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i)
      if (!list[i]) Fail(file, At(name, i), "is empty (null)"), ok = false;
    return ok;
  }

  // ---- texts ----
  void LoadTexts(const std::filesystem::path& dir) {
    LanguageTableSet set = LanguageTables::LoadAll(dir);
    for (const std::string& e : set.errors) {
      // The part before the first colon is taken as the record: "a.json: bad" is filed under
      // "a.json" with the rule "text table: a.json: bad". Without a colon the whole message
      // becomes the record.
      const size_t colon = e.find(':');
      Fail("language", colon == std::string::npos ? e : e.substr(0, colon), "text table: " + e);
    }
    for (const LanguageTableShape& shape : LanguageTables::Shapes()) {
      if (!shape.required) continue;
      auto it = set.files.find(shape.table);
      if (it == set.files.end()) {
        // A table that failed to load is absent from the set as well. Absence is therefore
        // reported only when there were no load errors, so that one broken file does not also
        // count as missing.
        if (set.errors.empty()) Fail("language", std::string(shape.table) + ".json", "the text table is missing");
        continue;
      }
      for (size_t t = 0; t < it->second.tables.size(); ++t) {
        const auto& table = it->second.tables[t];
        if (!table || static_cast<int>(table->language.size()) < shape.entries)
          Fail("language", std::string(shape.table) + ".json",
               "holds fewer than " + std::to_string(shape.entries) + " language records");
      }
    }
    // Row counts come from the first language record alone. A table that is missing or has no
    // first record gets no entry in rows_, and Row then treats it as having 0 rows.
    for (const char* name :
         {"clan_name", "unit_name", "unit_type", "unit_nation", "object_name", "skills", "base_skills"})
      if (auto t = set.Find(name); t && !t->language.empty() && t->language[0])
        rows_[name] = static_cast<int>(t->language[0]->text.size());
    // The object names are copied whole, not just counted, because Objects must see whether a
    // placeholder's row is empty. The table set itself is gone when this method returns.
    if (auto t = set.Find("object_name"); t && !t->language.empty() && t->language[0])
      object_names_ = t->language[0]->text;
    // Set even after load errors: each name index that uses a missing table is then reported on
    // its own as well.
    texts_ = true;
  }
  // A name index the content uses must have its row in the table.
  void Row(const char* file, const std::string& record, const char* table, int row) {
    if (!texts_) return;
    auto it = rows_.find(table);
    // With 10 rows, indexes 0 to 9 pass. With no such table the count is 0 and even row 0 fails.
    const int rows = it == rows_.end() ? 0 : it->second;
    if (row < 0 || row >= rows)
      Fail(file, record,
           "name row " + std::to_string(row) + " is not in the text table " + table + " (" + std::to_string(rows) +
               " rows)");
  }

  // ---- objects ----
  bool RealObject(int index) const {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. A null entry or a negative type, the mark of a placeholder or model holder, counts as
    // no object.
    return index >= 0 && static_cast<size_t>(index) < in_.objects.size() && in_.objects[static_cast<size_t>(index)] &&
           in_.objects[static_cast<size_t>(index)]->type >= 0;
  }
  // An object list of a record: every entry 0 (nothing) or an authored object.
  void ObjectRefs(const char* file, const std::string& record, const std::vector<int>& list) {
    // Stops at the first bad entry, so a list yields at most one problem per check; further bad
    // entries show up once that one is corrected.
    for (int o : list)
      if (o != 0 && !RealObject(o)) {
        // The wording tells two cases apart: an index inside the catalogue points at an entry that
        // is null or has a negative type, while a negative or too large one points at nothing.
        Fail(file, record,
             "names object " + std::to_string(o) +
                 (o > 0 && static_cast<size_t>(o) < in_.objects.size() ? ", an unauthored placeholder"
                                                                       : ", which is not in the catalogue"));
        return;
      }
  }

  // Slots 0..3 and 6 hold their own kind (helmet, body armour, boots, shield, horse); the
  // weapon slots 4, 5 and 7 hold melee or ranged weapons.
  void SlotKinds(const char* file, const std::string& record, size_t slot, const std::vector<int>& list) {
    for (int o : list) {
      // Indexes that name no real object are passed over because the callers run ObjectRefs on the
      // same list first, which reports them. The test also protects the subscript on the next
      // line.
      if (o == 0 || !RealObject(o)) continue;
      const int type = in_.objects[static_cast<size_t>(o)]->type;
      const bool weapon_slot = slot == 4 || slot == 5 || slot == 7;
      // Outside the weapon slots the type must equal the slot number: slot 2 takes type 2 and slot
      // 6 takes type 6. Slot 7 accepts type 4 or 5, the same as slots 4 and 5.
      const bool fits = weapon_slot ? type == 4 || type == 5 : type == (slot == 6 ? 6 : static_cast<int>(slot));
      if (!fits) {
        Fail(
            file, record,
            "slot " + std::to_string(slot) + " holds object " + std::to_string(o) + " of type " + std::to_string(type));
        return;
      }
    }
  }

  void Objects() {
    const char* f = "objects.json";
    // Both early returns matter: the fixed indexes below reach 1440, and the loops dereference
    // entries without a null test. After either failure the rest of this method, books and weapon
    // kinds included, goes unchecked.
    if (!Length(f, "objects", in_.objects, 1441, false)) return;
    if (!NoNulls(f, "objects", in_.objects)) return;
    for (const FixedObject& x : kFixedObjects) {
      const ClassObject& o = *in_.objects[static_cast<size_t>(x.index)];
      const std::string rec = At("objects", static_cast<size_t>(x.index));
      // A fixed entry with type -1 in the table only needs a name. For the others a negative type
      // reads as a placeholder and another type as a mismatch: object 84 with type 6 is reported
      // as "is of type 6; a ram is type 8".
      if (o.name.empty() || (x.type >= 0 && o.type < 0))
        Fail(f, rec, std::string("is a placeholder; the game needs ") + x.what + " here");
      else if (x.type >= 0 && o.type != x.type)
        Fail(f, rec, "is of type " + std::to_string(o.type) + "; " + x.what + " is type " + std::to_string(x.type));
    }
    for (size_t i = 0; i < in_.objects.size(); ++i) {
      const ClassObject& o = *in_.objects[i];
      // A negative type with a name is exempt from the placeholder rules and from the price and
      // name checks below.
      if (o.type < 0 && !o.name.empty()) continue;  // a model holder
      if (o.type < 0) {
        if (o.price != 0 || o.res_objects) Fail(f, At("objects", i), "a placeholder has no price and no models");
        // Row cannot be used here, since it would accept a row with text in it. The index must be
        // inside object_name and the string there must be empty, so an unused object cannot show a
        // name.
        if (texts_ && (o.name_index < 0 || static_cast<size_t>(o.name_index) >= object_names_.size() ||
                       !object_names_[static_cast<size_t>(o.name_index)].empty()))
          Fail(f, At("objects", i), "a placeholder's name row must be an empty row of object_name");
        continue;
      }
      Row(f, At("objects", i), "object_name", o.name_index);
      if (o.price < 0) Fail(f, At("objects", i), "has a negative price");
      // What type2 means depends on type: for type 19 it subscripts book, for types 4 and 5 it
      // subscripts weapon_anim. Both limits are the actual list sizes, so a list that is too short
      // brings up the objects pointing past its end too.
      if (o.type == 19 && (o.type2 < 0 || static_cast<size_t>(o.type2) >= in_.book.size()))
        Fail(f, At("objects", i), "a book's type2 names no book record");
      if ((o.type == 4 || o.type == 5) && (o.type2 < 0 || static_cast<size_t>(o.type2) >= in_.weapon_anim.size()))
        Fail(f, At("objects", i), "a weapon's type2 names no weapon kind");
    }
    Length(f, "weapon_anim", in_.weapon_anim, 11);
    Length(f, "object_condition", in_.object_condition, 42);
    if (NoNulls(f, "object_condition", in_.object_condition))
      for (size_t i = 0; i < in_.object_condition.size(); ++i) {
        // Band 4 holds condition 80 to 100: a new item must read as new, not as worn out.
        using E = EnumObjectCondition;
        const auto& words = in_.object_condition[i]->condition;
        const auto fresh = [](E w) { return w == E::New || w == E::Sharp || w == E::Young || w == E::Fresh; };
        // An empty word list is allowed. Otherwise there are five words, one per 20 points, of
        // which the last must be one of the four fresh words and the first must not. A list
        // entered in reverse order fails on this; the three middle words are not examined.
        if (!words.empty() && (words.size() != 5 || !fresh(words.back()) || fresh(words.front())))
          Fail(f, At("object_condition", i), "needs five words from the worst band (0-19) to the best (80-100)");
      }
    for (size_t i = 0; i < in_.book.size(); ++i)
      if (in_.book[i] && !RealObject(in_.book[i]->index)) Fail(f, At("book", i), "names no authored object");
  }

  // ---- tables ----
  void Tables() {
    const char* f = "tables.json";
    Length(f, "soldier_type", in_.soldier_type, 62);
    Length(f, "soldier_experience_type", in_.soldier_experience_type, 62);
    // The contents are walked only if the length is right and no entry is null, because the loop
    // dereferences each entry. The same pattern guards the price and culture tables below.
    if (Length(f, "product", in_.product, 22) && NoNulls(f, "product", in_.product))
      for (size_t i = 0; i < in_.product.size(); ++i) ObjectRefs(f, At("product", i), in_.product[i]->product);
    if (Length(f, "product_price", in_.product_price, 22) && NoNulls(f, "product_price", in_.product_price)) {
      // Prices divide by the normal stock of the object's class; class 0 is priced without
      // it, and a class no object has is never divided by (the price-count command sets
      // such classes to 0).
      std::vector<bool> used(in_.product_price.size(), false);
      // Tables runs before Objects has looked for nulls, hence the test of o. A negative
      // price_type becomes a huge number in the cast and drops out at the size comparison, as a
      // class past the end does.
      for (const auto& o : in_.objects)
        if (const auto c = o ? static_cast<size_t>(o->price_type) : 0; c > 0 && c < used.size()) used[c] = true;
      // A price_count of 0 is a problem only for a class that some object has. If class 5 has no
      // objects, its 0 passes; give one object price_type 5 and it is reported.
      for (size_t i = 0; i < in_.product_price.size(); ++i)
        if (used[i] && in_.product_price[i]->price_count <= 0)
          Fail(f, At("product_price", i) + ".price_count", "must be above 0 (prices of its objects divide by it)");
    }
    if (Length(f, "culture_product", in_.culture_product, 8) && NoNulls(f, "culture_product", in_.culture_product))
      for (size_t i = 0; i < in_.culture_product.size(); ++i)
        for (size_t k = 0; k < in_.culture_product[i]->product.size(); ++k)
          if (auto& p = in_.culture_product[i]->product[k])
            ObjectRefs(f, At(At("culture_product", i) + ".product", k), p->obj);
    Length(f, "difficulties", in_.difficulties, 5);
    NoNulls(f, "difficulties", in_.difficulties);
    Length(f, "start_history", in_.start_history, 9);
    NoNulls(f, "start_history", in_.start_history);
    Length(f, "inventory", in_.inventory, 6);
    NoNulls(f, "inventory", in_.inventory);
    // Everything below dereferences skill_info. It stands last so that this return leaves none of
    // the other tables unchecked.
    if (!in_.skill_info) return Fail(f, "skill_info", "is missing");
    Length(f, "skill_info.experience_max", in_.skill_info->experience_max, 50);
    if (Length(f, "skill_info.skill", in_.skill_info->skill, 30)) NoNulls(f, "skill_info.skill", in_.skill_info->skill);
    if (Length(f, "skill_info.base_skill", in_.skill_info->base_skill, 5))
      NoNulls(f, "skill_info.base_skill", in_.skill_info->base_skill);
    // Runs whatever the list's length and skips nulls, so a list of the wrong size still has its
    // name rows checked.
    for (size_t i = 0; i < in_.skill_info->skill.size(); ++i)
      if (auto& s = in_.skill_info->skill[i]) Row(f, At("skill_info.skill", i), "skills", s->name_index);
    for (size_t i = 0; i < in_.skill_info->base_skill.size(); ++i)
      if (auto& s = in_.skill_info->base_skill[i]) Row(f, At("skill_info.base_skill", i), "base_skills", s->name_index);
  }

  // ---- clans and unit types ----
  void UnitType(const ClassGlobalUnit& u, size_t clan, size_t type) {
    const char* f = "units.json";
    const std::string rec = At(At("units", clan), type);
    // A unit type stores its own position. Inserting or removing one in the middle shifts those
    // after it, and each of them is reported until its type is renumbered.
    if (u.clan != static_cast<int>(clan) || u.type != static_cast<int>(type))
      Fail(f, rec, "clan and type must be its place (" + std::to_string(clan) + ", " + std::to_string(type) + ")");
    // The null test has to come first, as the size tests and the scans in the next branch go
    // through the skills pointer. The sizes are exact: a 31st skill fails too.
    if (!u.skills || u.skills->skill.size() != 30 || u.skills->base_skill.size() != 5)
      Fail(f, rec + ".skills", "needs 30 skills and 5 base skills");
    else if (std::any_of(u.skills->skill.begin(), u.skills->skill.end(), [](auto& s) { return !s; }) ||
             std::any_of(u.skills->base_skill.begin(), u.skills->base_skill.end(), [](auto& s) { return !s; }))
      Fail(f, rec + ".skills", "has an empty (null) skill");
    // Seven slots cover 0 to 6. The eighth, slot 7, is demanded only of the lords, in Clans.
    if (u.armor.size() < 7) Fail(f, rec + ".armor", "needs at least 7 equipment slots");
    for (size_t s = 0; s < u.armor.size(); ++s) {
      // An empty slot is written as a list holding 0; a list with no entries fails. The continue
      // also keeps the two checks below from dereferencing a null slot.
      if (!u.armor[s] || u.armor[s]->value.empty()) {
        Fail(f, At(rec + ".armor", s), "an equipment slot holds at least one entry (0: nothing)");
        continue;
      }
      ObjectRefs(f, At(rec + ".armor", s), u.armor[s]->value);
      SlotKinds(f, At(rec + ".armor", s), s, u.armor[s]->value);
    }
    if (u.item.size() < 7) Fail(f, rec + ".item", "needs 7 equipped items");
    // Each item holds a single index, which is wrapped in a one-entry list to share the rules of
    // ObjectRefs. Null items are reported here without stopping the loop.
    for (size_t s = 0; s < u.item.size(); ++s)
      if (!u.item[s])
        Fail(f, At(rec + ".item", s), "is empty (null)");
      else
        ObjectRefs(f, At(rec + ".item", s), {u.item[s]->index});
    if (u.booty) ObjectRefs(f, rec + ".booty", *u.booty);
    // The limit is the loaded table's size rather than 62, so a short soldier_type table also
    // brings up the unit types that point past its end.
    const int st = static_cast<int>(u.soldier_type);
    if (st < 0 || static_cast<size_t>(st) >= in_.soldier_type.size())
      Fail(f, rec + ".soldier_type", "is not one of the soldier types");
    Row(f, rec, "unit_type", u.name_index);
    Row(f, rec + ".nation", "unit_nation", static_cast<int>(u.nation));
    // The list is optional, and its numbers are unit types of the same clan, not of other clans.
    if (u.next_solder)
      for (int n : *u.next_solder)
        if (!UnitExists(static_cast<int>(clan), n))
          Fail(f, rec + ".next_solder", "names unit type " + std::to_string(n));
    if (u.character && (u.unit < 0 || static_cast<size_t>(u.unit) >= in_.unit.size()))
      Fail(f, rec + ".unit", "a character names a person of `unit`");
  }

  void Clans() {
    const char* f = "clans.json";
    // The code below subscripts clans by fixed numbers up to 23 and dereferences them unchecked,
    // so a wrong count or a null ends the whole method, the era and squad checks included.
    if (!Length(f, "clan", in_.clan, 24) || !NoNulls(f, "clan", in_.clan)) return;
    for (size_t c = 0; c < in_.clan.size(); ++c) {
      const ClassClan& cl = *in_.clan[c];
      const std::string rec = At("clan", c);
      if (cl.index != static_cast<int>(c)) Fail(f, rec + ".index", "must be its place in the list");
      Row(f, rec, "clan_name", cl.name_index);
      if (cl.units.empty()) Fail("units.json", At("units", c), "a clan the game or the commands use has no unit types");
      for (size_t t = 0; t < cl.units.size(); ++t)
        if (!cl.units[t])
          Fail("units.json", At(At("units", c), t), "is empty (null)");
        else
          UnitType(*cl.units[t], c, t);
      ObjectRefs(f, rec + ".ships", cl.ships);
      // The limit is at least 1, so with an empty squad_type list index 0 still passes. The empty
      // list is then reported once by its own length check instead of once more for each clan.
      if (cl.squad_type_index < 0 ||
          static_cast<size_t>(cl.squad_type_index) >= std::max<size_t>(1, in_.squad_type.size()))
        Fail(f, rec + ".squad_type_index", "names no squad set");
      if (!cl.player_history.empty() && cl.player_history.size() < 4)
        Fail(f, rec + ".player_history", "start histories: none or at least 4");
      for (size_t h = 0; h < cl.player_history.size(); ++h) {
        const auto& p = cl.player_history[h];
        if (!p) {
          Fail(f, At(rec + ".player_history", h), "is empty (null)");
          continue;
        }
        // Slots 4 and 5 need a size of at least 6. Unlike a unit type's equipment, a null slot is
        // accepted here and skipped by the loop below.
        if (p->armor.size() < 6) Fail(f, At(rec + ".player_history", h) + ".armor", "needs the weapon slots 4 and 5");
        for (size_t s = 0; s < p->armor.size(); ++s)
          if (p->armor[s]) {
            ObjectRefs(f, At(At(rec + ".player_history", h) + ".armor", s), p->armor[s]->value);
            SlotKinds(f, At(At(rec + ".player_history", h) + ".armor", s), s, p->armor[s]->value);
          }
        if (p->inventory.empty()) Fail(f, At(rec + ".player_history", h) + ".inventory", "needs slot 0");
        ObjectRefs(f, At(rec + ".player_history", h) + ".ship", {p->ship});
      }
      if (cl.global_unit.size() < 4) Fail(f, rec + ".global_unit", "needs the 4 map unit lists");
    }
    for (const ClanNeed& n : kClanNeeds)
      if (in_.clan[static_cast<size_t>(n.clan)]->units.size() < n.units)
        Fail("units.json", At("units", static_cast<size_t>(n.clan)),
             "needs at least " + std::to_string(n.units) + " unit types: " + n.why);
    const auto& clan0 = in_.clan[0]->units;
    if (!clan0.empty() && clan0[0] && !clan0[0]->player) Fail("units.json", "units[0][0]", "must be the player");
    // Covers unit types 70 to 399 of clan 4. A shorter list simply ends the loop, since its
    // missing entries were reported against the required 400 above, and nulls were reported in the
    // walk over the clans.
    for (size_t t = 70; t < in_.clan[4]->units.size() && t < 400; ++t)
      if (in_.clan[4]->units[t] && in_.clan[4]->units[t]->armor.size() < 8)
        Fail("units.json", At(At("units", 4), t) + ".armor", "a lord needs the lance slot (8 slots)");
    for (int c : kPlayableClans)
      if (in_.clan[static_cast<size_t>(c)]->player_history.size() != 9)
        Fail(f, At("clan", static_cast<size_t>(c)) + ".player_history", "a playable clan has the 9 start histories");
    // The source is compared with the target's present count: if clan 14 holds 9 histories, clan 1
    // needs at least 9. A target without histories asks nothing of its source.
    for (auto [target, source] : kHistoryCopies)
      if (in_.clan[static_cast<size_t>(source)]->player_history.size() <
          in_.clan[static_cast<size_t>(target)]->player_history.size())
        Fail(f, At("clan", static_cast<size_t>(source)) + ".player_history",
             "has fewer start histories than clan " + std::to_string(target) + ", which copies them");
    const auto& shop = in_.clan[14]->shop;
    if (shop.empty() || !shop[0] || shop[0]->type.empty())
      Fail(f, "clan[14].shop", "needs a first shop type with goods");
    // The online modes by their number: 1 Standard, 3 weapon race and 7 Dynamic outfit six,
    // seven and six men of their first list.
    const auto& mods = in_.clan[23]->game_mods;
    // Modes are subscripts here, and 7 is the highest one read below, hence at least 8 records.
    if (!mods || mods->mod.size() < 8) {
      Fail(f, "clan[23].game_mods", "needs a record for each mode up to 7, at the mode's number");
    } else {
      // Only the first list of men counts for each mode. It must reach the given number, and each
      // man in it, those beyond that number too, needs at least 6 shop slots. The tests run from
      // the outside in, so that nothing null or empty is dereferenced.
      for (auto [mode, men] : {std::pair{1, 6}, std::pair{3, 7}, std::pair{7, 6}}) {
        const auto& m = mods->mod[static_cast<size_t>(mode)];
        if (!m || m->man.empty() || !m->man[0] || m->man[0]->man.size() < static_cast<size_t>(men) ||
            std::any_of(m->man[0]->man.begin(), m->man[0]->man.end(),
                        [](auto& x) { return !x || x->buy_armor.size() < 6; }))
          Fail(f, "clan[23].game_mods.mod[" + std::to_string(mode) + "]",
               "needs " + std::to_string(men) + " men with their shop slots");
      }
    }
    // Eras.
    if (!Length(f, "mod_type", in_.mod_type, 1, false) || !NoNulls(f, "mod_type", in_.mod_type)) return;
    for (size_t m = 0; m < in_.mod_type.size(); ++m) {
      const ClassMod& era = *in_.mod_type[m];
      const std::string rec = At("mod_type", m);
      for (const auto* list : {&era.all_clans, &era.clans, &era.save_clans, &era.main_clans})
        for (int c : *list)
          if (c < 0 || static_cast<size_t>(c) >= in_.clan.size()) Fail(f, rec, "names clan " + std::to_string(c));
      for (size_t r = 0; r < era.clan_respect.size(); ++r) {
        const auto& x = era.clan_respect[r];
        // The cast turns a negative clan number into a huge one, so a single comparison catches
        // both ends of the range.
        if (!x || static_cast<size_t>(x->clan1) >= in_.clan.size() || static_cast<size_t>(x->clan2) >= in_.clan.size())
          Fail(f, At(rec + ".clan_respect", r), "names a clan that is not there");
      }
      for (size_t h = 0; h < era.hero.size(); ++h)
        if (!era.hero[h] || !UnitExists(era.hero[h]->clan, era.hero[h]->type))
          Fail(f, At(rec + ".hero", h), "names no unit type");
    }
    // The squad commands read set 7 and clan 15's make-ups.
    if (Length(f, "squad_type", in_.squad_type, 8, false))
      for (size_t s = 0; s < in_.squad_type.size(); ++s)
        if (!in_.squad_type[s] || in_.squad_type[s]->squad.empty()) Fail(f, At("squad_type", s), "holds no squad");
    if (in_.clan[15]->squad_type.empty()) Fail(f, "clan[15].squad_type", "the bandits need their squad make-ups");
  }

  // Tests the range of both numbers and that the clan is not null, but not that the unit type
  // itself is: a null inside the range counts as existing here and is left for Clans to report.
  bool UnitExists(int clan, int type) const {
    return clan >= 0 && static_cast<size_t>(clan) < in_.clan.size() && in_.clan[static_cast<size_t>(clan)] &&
           type >= 0 && static_cast<size_t>(type) < in_.clan[static_cast<size_t>(clan)]->units.size();
  }

  void Persons() {
    const char* f = "units.json";
    if (!Length(f, "unit", in_.unit, 2, false) || !NoNulls(f, "unit", in_.unit)) return;
    // The result is not needed, because the loop below uses only the size of unit_info and
    // dereferences none of its entries.
    NoNulls(f, "unit_info", in_.unit_info);
    for (size_t i = 0; i < in_.unit.size(); ++i) {
      Row(f, At("unit", i), "unit_name", in_.unit[i]->name_index);
      if (in_.unit[i]->unit_info < 0 || static_cast<size_t>(in_.unit[i]->unit_info) >= in_.unit_info.size())
        Fail(f, At("unit", i) + ".unit_info", "names no entry of unit_info");
    }
  }

  // The caller must have ruled out a null army. Commander and soldiers are pairs of clan and type,
  // resolved through UnitExists.
  void Army(const ClassGlobalMapUnit& a, const std::string& rec) {
    const char* f = "armies.json";
    Row(f, rec, "unit_name", a.name_index);
    if (!a.commander || !UnitExists(a.commander->clan, a.commander->type))
      Fail(f, rec + ".commander", "names no unit type");
    for (size_t s = 0; s < a.unit.size(); ++s)
      if (!a.unit[s] || !UnitExists(a.unit[s]->clan, a.unit[s]->type))
        Fail(f, At(rec + ".unit", s), "names no unit type");
    // A negative squad means none is named and passes. Otherwise the number is a position in squad
    // set 0, whatever the clan's own squad_type_index says; the tests before the comparison keep a
    // missing set from being dereferenced.
    if (a.squad >= 0 && (in_.squad_type.empty() || !in_.squad_type[0] ||
                         static_cast<size_t>(a.squad) >= in_.squad_type[0]->squad.size()))
      Fail(f, rec + ".squad", "names no squad make-up");
  }

  // The map's armies: filed in the clans' first lists when the era reads them from there,
  // else the flat list; either way the player's army comes first, of clan 0.
  void Armies() {
    const char* f = "armies.json";
    // The first era alone decides which source is checked. The other source is not looked at, so
    // mistakes in it surface when the flag changes.
    const bool from_clans = !in_.mod_type.empty() && in_.mod_type[0] && in_.mod_type[0]->load_global_units;
    if (!from_clans) {
      if (!Length(f, "global_unit", in_.global_unit, 1, false) || !NoNulls(f, "global_unit", in_.global_unit)) return;
      if (in_.global_unit[0]->clan != 0) Fail(f, "global_unit[0]", "the player's army is map unit 0, of clan 0");
      for (size_t i = 0; i < in_.global_unit.size(); ++i) Army(*in_.global_unit[i], At("global_unit", i));
      return;
    }
    for (size_t c = 0; c < in_.clan.size(); ++c) {
      const auto& lists = in_.clan[c]->global_unit;
      for (size_t g = 0; g < lists.size(); ++g) {
        // A null list is accepted as no armies. Only the first lists of clans 0, 15 and 22 are
        // required, by the checks after this loop.
        if (!lists[g]) continue;
        const std::string rec = At(At("armies", c), g) + ".global_unit";
        for (size_t i = 0; i < lists[g]->global_unit.size(); ++i)
          if (!lists[g]->global_unit[i])
            Fail(f, At(rec, i), "is empty (null)");
          else
            Army(*lists[g]->global_unit[i], At(rec, i));
      }
    }
    // Each test shields the next from an empty list or a null. Null armies were reported above
    // without stopping, so they can still turn up here.
    const auto& first = in_.clan[0]->global_unit;
    if (first.empty() || !first[0] || first[0]->global_unit.empty() || !first[0]->global_unit[0] ||
        first[0]->global_unit[0]->clan != 0)
      Fail(f, "armies[0][0]", "the player's army comes first, of clan 0");
    for (int c : {15, 22})
      if (in_.clan[static_cast<size_t>(c)]->global_unit.empty() || !in_.clan[static_cast<size_t>(c)]->global_unit[0] ||
          in_.clan[static_cast<size_t>(c)]->global_unit[0]->global_unit.empty())
        Fail(f, At("armies", static_cast<size_t>(c)) + "[0]", "the commanders' commands walk this clan's armies");
  }

  void Profile() {
    // The profile is optional; without one these rules are skipped and nothing is reported.
    if (!profile_) return;
    const char* f = "profile.json";
    const sc_info_simple& p = *profile_;
    Length(f, "quality", p.quality, 15);
    Length(f, "fight_opt", p.fight_opt, 4);
    Length(f, "game_mod", p.game_mod, 12);
    Length(f, "map", p.map, 1, false);
    Length(f, "mod", p.mod, 1, false);
    Length(f, "clan", p.clan, 1, false);
    Length(f, "avatar", p.avatar, 1, false);
    NoNulls(f, "quality", p.quality);
    NoNulls(f, "fight_opt", p.fight_opt);
    // Soldiers ask lod_man at the level of their visible renderer, the last entry standing
    // for nobody seeing them; a short list silences them.
    for (size_t o = 0; o < p.fight_opt.size(); ++o) {
      if (!p.fight_opt[o]) continue;
      const ClassFightOpt& fo = *p.fight_opt[o];
      // With 3 level renderers lod_man needs at least 4 entries: 0 to 2 for the levels and 3 for a
      // soldier nobody sees.
      if (fo.lod_man.size() < fo.lod.size() + 1)
        Fail(f, At("fight_opt", o) + ".lod_man", "one entry per level renderer and one for an unseen soldier");
      for (size_t l = 0; l < fo.lod.size(); ++l)
        if (fo.lod[l] < 0 || static_cast<size_t>(fo.lod[l]) > fo.lod.size())
          Fail(f, At("fight_opt", o) + ".lod" + "[" + std::to_string(l) + "]", "a level of detail from 0 to the level count");
    }
    // Position and number must agree, as a swap of two modes would keep the length of 12 and pass
    // unnoticed otherwise. Null entries are skipped.
    for (size_t g = 0; g < p.game_mod.size(); ++g)
      if (p.game_mod[g] && static_cast<size_t>(p.game_mod[g]->mod) != g)
        Fail(f, At("game_mod", g), "the game modes are in the order of their numbers");
    for (size_t c = 0; c < p.clan.size(); ++c)
      if (p.clan[c]) Row(f, At("clan", c), "clan_name", p.clan[c]->name_index);
    // A room names its teams' clans by number, read as this list's entry by the menus and as
    // the battle's clan by the battle: entry k must be clan k.
    for (size_t c = 0; c < p.clan.size(); ++c)
      if (p.clan[c] && (c >= in_.clan.size() || !in_.clan[c] || in_.clan[c]->name_index != p.clan[c]->name_index))
        Fail(f, At("clan", c), "the entry of clan " + std::to_string(c) + " names another clan");
    for (size_t m = 0; m < p.mod.size(); ++m)
      for (size_t g = 0; p.mod[m] && g < p.mod[m]->clan_mod.size(); ++g)
        for (int c : p.mod[m]->clan_mod[g] ? p.mod[m]->clan_mod[g]->value : std::vector<int>{})
          if (c <= 0 || static_cast<size_t>(c) >= p.clan.size() || static_cast<size_t>(c) >= in_.clan.size())
            Fail(f, At("mod", m) + ".clan_mod" + "[" + std::to_string(g) + "]",
                 "clan " + std::to_string(c) + " is no clan a team can play (1 up to the clan count)");
  }

  // A reference and a plain pointer: the caller keeps both objects alive while the Checker runs.
  const sc_info& in_;
  const sc_info_simple* profile_;
  bool texts_ = false;
  // Rows per text table, filled by LoadTexts. The transparent comparison lets Row look up a C
  // string without building a std::string.
  std::map<std::string, int, std::less<>> rows_;
  std::vector<std::string> object_names_;
  std::vector<Problem> out_;
};

}  // namespace

std::vector<Problem> Check(const sc_info& info, const sc_info_simple* profile,
                           const std::filesystem::path& language_dir) {
  return Checker(info, profile, language_dir).Run();
}

// Loads into temporary objects and checks those. If loading fails, only the load errors come back:
// the shape rules would otherwise report content as missing that merely had not been read.
std::vector<Problem> CheckDir(const std::filesystem::path& dir, const std::filesystem::path& language_dir) {
  auto info = std::make_unique<sc_info>();
  auto profile = std::make_unique<sc_info_simple>();
  LoadResult r = Load(*info, dir, profile.get());
  if (!r.ok()) {
    std::vector<Problem> out;
    // "file: place: what", or "file: what" for a file that could not be read at all.
    for (const std::string& e : r.errors) {
      // Splits at the first ": " and then at the next one. "clans.json: clan[3].index: not a
      // number" becomes the file "clans.json", the record "clan[3].index" and the rule "not a
      // number".
      const size_t a = e.find(": ");
      if (a == std::string::npos) {
        out.push_back({e, "(file)", "could not be read"});
        continue;
      }
      const std::string rest = e.substr(a + 2);
      const size_t b = rest.find(": ");
      const std::string place = b == std::string::npos ? std::string() : rest.substr(0, b);
      // A space shows that the middle part is prose and not a place: "units.json: cannot open:
      // denied" is filed under "(file)" with the rule "cannot open: denied". A non-empty place
      // also means the second separator was found, so b is valid in the substr below.
      if (!place.empty() && place.find(' ') == std::string::npos)
        out.push_back({e.substr(0, a), place, rest.substr(b + 2)});
      else
        out.push_back({e.substr(0, a), "(file)", rest});
    }
    return out;
  }
  return Check(*info, profile.get(), language_dir);
}

}  // namespace content_db
