// Visible names of units, armies and clans, and the characteristics line of an item.
#include <cmath>
#include <string>

#include "data/sc_info.h"
#include "engine/io/numtext.h"
#include "engine/math/mathf.h"
#include "language/sc_language.h"

namespace {

using Table = std::shared_ptr<ClassLanguage> sc_language::*;

// Row `row` of a table of the language; "" without a language object.
std::string T(const sc_info& in, Table table, int row) {
  const sc_language* l = in.Lang();
  // The table arrives as a member pointer, so this one helper serves each name table of the
  // language, and its empty result lets callers join texts without a null check.
  return l ? in.Text(l->*table, row) : std::string();
}

std::string Spaces(size_t n) { return std::string(n, ' '); }

// A soldier type reads "<kind> - <nation>"; characters and named types read their name.
std::string BaseName(const sc_info& in, const ClassGlobalUnit& u, int clan, const ClassGlobalTypeUnit* entry,
                     const ClassGlobalMapUnit* army) {
  // The order of these tests decides the name: the player's own name wins over a person's, a
  // person's over the army's, and only what is left is read as a named type or a soldier type.
  if (u.player) return in.player_name;
  // Unit 0 stands for no person here. For a person the name row comes from the person's record,
  // not from the type record that was passed in.
  if (u.unit > 0)
    return T(in, &sc_language::unit_name, records::Need(in.unit.at(static_cast<size_t>(u.unit)), "person").name_index);
  // Only the lookup by entry and army passes both pointers, so a lord takes the army's name there
  // and is named by its own type in the other overloads.
  if (army && entry && entry->lord) return T(in, &sc_language::unit_name, army->name_index);
  if (u.soldier_type == EnumSoldierTypes::none) return T(in, &sc_language::unit_name, u.name_index);
  // A type without a nation of its own takes the nation text of the clan passed in, which for army
  // and loss entries is the entry's clan. The type's own nation is a table row instead.
  std::string nation = u.nation != EnumUnitNation::none
                           ? T(in, &sc_language::unit_nation, static_cast<int>(u.nation))
                           : records::Need(in.clan.at(static_cast<size_t>(clan)), "clan").nation;
  return T(in, &sc_language::unit_type, static_cast<int>(u.soldier_type)) + " - " + nation;
}

// Adds the head count to the base name. A full entry of 5 reads "name(5)", and the same entry with
// 3 alive reads "name(3/5)". The player returns before that and never carries a count.
std::string EntryName(const sc_info& in, const ClassGlobalTypeUnit& e, const ClassGlobalMapUnit* army) {
  const ClassGlobalUnit& u = records::Need(in.GetClanUnit(e), "unit type");
  if (u.player) return in.player_name;
  std::string name = BaseName(in, u, e.clan, &e, army);
  if (e.count_alive == e.count) {
    // Only a complete entry drops the number for a single man. An entry of 1 with nobody alive
    // fails the test above and still reads "(0/1)".
    if (e.count_alive < 2) return name;
    return name + "(" + std::to_string(e.count) + ")";
  }
  return name + "(" + std::to_string(e.count_alive) + "/" + std::to_string(e.count) + ")";
}

}  // namespace

std::string sc_info::GetGlobalUnitName(const std::shared_ptr<ClassGlobalMapUnit>& unit) const {
  return T(*this, &sc_language::unit_name, records::Need(unit, "map unit").name_index);
}

std::string sc_info::GetUnitName(const std::shared_ptr<ClassGlobalUnit>& unit) const {
  const ClassGlobalUnit& u = records::Need(unit, "unit type");
  return BaseName(*this, u, u.clan, nullptr, nullptr);
}

std::string sc_info::GetUnitName(const std::shared_ptr<ClassGlobalTypeUnit>& entry) const {
  return EntryName(*this, records::Need(entry, "army entry"), nullptr);
}

std::string sc_info::GetUnitName(const std::shared_ptr<ClassGlobalTypeUnitSimple>& entry) const {
  const ClassGlobalTypeUnitSimple& e = records::Need(entry, "loss entry");
  const ClassGlobalUnit& u = records::Need(GetClanUnit(e.clan, e.type), "unit type");
  if (u.player) return player_name;
  std::string name = BaseName(*this, u, e.clan, nullptr, nullptr);
  // A loss entry has one count and no separate figure for the living, so it takes the short form,
  // and a single loss shows the name alone.
  if (e.count < 2) return name;
  return name + "(" + std::to_string(e.count) + ")";
}

std::string sc_info::GetUnitName(const std::shared_ptr<ClassGlobalTypeUnit>& entry,
                                 const std::shared_ptr<ClassGlobalMapUnit>& army) const {
  return EntryName(*this, records::Need(entry, "army entry"), &records::Need(army, "army"));
}

std::string sc_info::GetClanName(int clan_index) const {
  // A negative index becomes a huge size_t in the cast, so at() throws for it just as for one past
  // the end.
  const ClassClan& c = records::Need(clan.at(static_cast<size_t>(clan_index)), "clan");
  if (clan_index == 0) return c.name;  // the player named it
  return T(*this, &sc_language::clan_name, c.name_index);
}

std::string sc_info::GetObjectInfo(const std::shared_ptr<ClassInventoryItem>& item) const {
  const ClassInventoryItem& it = records::Need(item, "item");
  const ClassObject& o = records::Need(objects.at(static_cast<size_t>(it.index)), "object");
  // The at() check means an object must hold as many values as its type's line reads; a shorter
  // info array throws instead of showing a wrong number.
  auto info = [&](size_t k) { return o.info.at(k); };
  // C passes the value through GetItemConditionInfo together with this item, while R prints the
  // object's value as authored. Choosing between them decides whether the line reflects the single
  // item or its kind.
  auto C = [&](size_t k) { return std::to_string(GetItemConditionInfo(item, info(k))); };
  auto R = [&](size_t k) { return eng::FormatFloat(info(k)); };
  auto O = [&](int k) { return T(*this, &sc_language::object_info, k); };
  const std::string gap = "." + Spaces(7);

  switch (o.type) {
    case 0:
    case 1:
    case 2:
      return O(0) + " - " + C(0);
    case 3:
      return O(3) + "-" + C(0) + gap + O(4) + "-" + R(1);
    case 4: {
      // The subtype only selects the closing word: 2, 4 and 6 read row 6, and other subtypes read
      // row 5.
      bool two_handed = o.type2 == 2 || o.type2 == 4 || o.type2 == 6;
      return O(1) + "-" + C(0) + gap + O(2) + "-" + R(1) + "m." + Spaces(8) + O(two_handed ? 6 : 5);
    }
    case 5:
      return O(1) + "-" + C(0);
    case 6:
      return O(0) + "-" + C(0) + gap + O(11) + "-" + C(1) + gap + O(12) + "-" + R(2) + ".";
    case 7:
      return O(7) + "-" + R(0);
    case 8:
    case 10:
      return O(3) + "-" + C(0) + gap + O(1) + "-" + C(1);
    case 9:
      return O(3) + "-" + C(0);
    case 11:
      return O(11) + "-" + R(0) + Spaces(28) + T(*this, &sc_language::other, 26) + "-" + R(1);
    case 15:
      return O(13) + " +" + R(0);
    case 16: {
      // One unit is shown for each full 20 of health: 50 gives 2, and 19 gives 0.
      float v = it.health / 20.0f;
      int n = eng::Mathf::TruncOrZero(v);
      return std::to_string(n) + " " + T(*this, &sc_language::gwn_other, 89);
    }
    case 19: {
      // For this type type2 is a position in the book list, so it must name an existing book or
      // the lookup throws.
      const ClassBook& b = records::Need(book.at(static_cast<size_t>(o.type2)), "book");
      std::string text = T(*this, &sc_language::gwn_other, 110) + Spaces(25) +
                         T(*this, &sc_language::skills, static_cast<int>(b.skill_first)) + " +" + R(0);
      // The second value is read only when there is a second skill, so a book with one skill needs
      // just one value in its object's info.
      if (b.skill_second != EnumSkill::None)
        text += Spaces(24) + T(*this, &sc_language::skills, static_cast<int>(b.skill_second)) + " +" + R(1);
      return text;
    }
    default:  // goods, furniture, animals and the like have nothing to show
      return std::string();
  }
}
