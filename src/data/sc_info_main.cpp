// sc_info: the main file: the player's flags, quest, money and standing, statistics, camp,
// the body and equipment of the player's clan's unit types, the inventory, prisoners and
// owned banners.
//
// Both forms (the document and the older stored settings) are read into MainData and
// written from it, so the two cannot drift apart and the check reads exactly what the
// reader reads.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/numtext.h"

namespace {

// Sizes the inventory array in MainData and bounds the loops of both readers and both writers, so
// a change here changes what both forms hold.
constexpr int kInventoryKinds = 6;  // EnumInventoryType 0..5
std::string Num(long long n) { return std::to_string(n); }

// ---- key tables, in writer order (document key, stored-settings key) ----

constexpr struct {
  const char* key;
  // A pointer to member lets one row serve reading, writing, loading and saving. MainData keeps
  // the value at the row's own position, so a row can be added or moved without touching the
  // loops.
  int ClassSaveInfo::*field;
} kQuest[] = {
    {"task_type", &ClassSaveInfo::task_type},         {"task_castle", &ClassSaveInfo::task_castle},
    {"task_time", &ClassSaveInfo::task_time},         {"task_num", &ClassSaveInfo::task_num},
    {"player_nation", &ClassSaveInfo::player_nation}, {"player_history", &ClassSaveInfo::player_history},
};

constexpr struct {
  const char* key;
  // These values live in sc_info itself, not in the save record, so LoadMain and SaveMain reach
  // them through this.
  int sc_info::*field;
} kStanding[] = {
    {"dept", &sc_info::dept},
    {"fame", &sc_info::fame},
    {"respect", &sc_info::respect},
    {"throne", &sc_info::throne},
    {"lord_support", &sc_info::lord_support},
    {"spirit", &sc_info::spirit},
    {"spirit_count", &sc_info::spirit_count},
    {"squad_stamina", &sc_info::squad_stamina},
    {"max_price_level", &sc_info::max_price_level},
};

constexpr struct {
  const char* key;
  // The two forms name the statistics differently, so each row carries both keys. The quest and
  // standing tables need one key because both forms share it.
  const char* old;
  int ClassSaveInfo::*field;
} kStats[] = {
    {"kills", "st_k", &ClassSaveInfo::kills},
    {"deaths", "st_d", &ClassSaveInfo::deaths},
    {"kills_bow", "st_kb", &ClassSaveInfo::kills_bow},
    {"kills_sword", "st_ks", &ClassSaveInfo::kills_sword},
    {"kills_axe", "st_ka", &ClassSaveInfo::kills_axe},
    {"kills_spear", "st_ksp", &ClassSaveInfo::kills_spear},
    {"kills_mace", "st_km", &ClassSaveInfo::kills_mace},
    {"kills_crossbow", "st_kc", &ClassSaveInfo::kills_crossbow},
    {"deaths_bow", "st_db", &ClassSaveInfo::deaths_bow},
    {"deaths_sword", "st_ds", &ClassSaveInfo::deaths_sword},
    {"deaths_axe", "st_da", &ClassSaveInfo::deaths_axe},
    {"deaths_spear", "st_dsp", &ClassSaveInfo::deaths_spear},
    {"deaths_mace", "st_dm", &ClassSaveInfo::deaths_mace},
    {"deaths_crossbow", "st_dc", &ClassSaveInfo::deaths_crossbow},
};

// ---- what a main file holds ----

struct Slot {
  // Each part can be absent by itself. LoadMain then leaves that part of the slot as the content
  // set it.
  std::optional<int> index, health, condition;
};
struct Item {
  int index = 0;
  int health = 100;
  std::optional<int> condition;  // absent: drawn when the item is made
};
struct Kind {
  int not_sell = 0;
  std::vector<Item> items;
};
struct Prisoner {
  int clan = 0, type = 0, count = 0;
  bool none_alive = true;  // the document form counts none of them unwounded; the older one keeps the default
};

// The neutral copy between a stored form and the game. An empty optional means the file had no
// such value, and LoadMain mostly keeps what the game already holds; a plain member is always
// copied. The arrays run parallel to the key tables, and the vectors sized by content keep the
// content's positions.
struct MainData {
  bool mail_trainers = false, advisor = false;
  int trainers = 0;  // hired, 0 to 10
  std::string task_info;
  std::array<int, std::size(kQuest)> quest{};
  int player_man = 0;
  std::string money;  // the Base64 text
  std::array<int, std::size(kStanding)> standing{};
  int flag = 0, icon_ship = 0;
  std::array<int, std::size(kStats)> stats{};
  std::optional<int> camp_book, camp_forging, trade_factor, level;
  std::vector<std::optional<bool>> book_readed;
  std::vector<std::optional<int>> book_process;
  // An absent list and an empty one both leave the player with no forge objects after loading,
  // since LoadMain clears the old list first.
  std::optional<std::vector<int>> forge_objects;
  std::vector<std::optional<int>> body;
  std::vector<std::vector<Slot>> units;  // by unit type of the player's clan, then slot
  std::array<Kind, kInventoryKinds> inventory;
  std::vector<Prisoner> prisoners;
  std::vector<bool> flags;
};

// The content the file is walked by: the file holds as many books, banners, body entries,
// unit types and slots as the content has, and no more is read.
size_t BodyCount(const sc_info& in) { return in.player_unit ? in.player_unit->body.size() : 0; }
// A missing unit type counts as having no slots, so the readers can still give it an empty entry
// and keep the later types at their positions.
size_t SlotCount(const ClassGlobalUnit* u) { return u ? u->armor.size() : 0; }
const std::vector<std::shared_ptr<ClassGlobalUnit>>& UnitTypes(const sc_info& in) {
  // Static, because the function returns a reference and needs something that outlives the call
  // when there is no clan.
  static const std::vector<std::shared_ptr<ClassGlobalUnit>> none;
  return in.player_clan ? in.player_clan->units : none;
}

// The money of a stored text; an empty text is no money yet.
std::optional<int> MoneyOf(const std::string& text) {
  if (text.empty()) return 0;
  std::optional<std::string> digits = save_slot::Decode(text);
  // An empty optional means the text could not be read, which is different from a sum of 0.
  // ReadXml treats it as damage, while ReadOld logs it and goes on without money.
  return digits ? eng::ParseInt(*digits) : std::nullopt;
}

bool ObjectInRange(const sc_info& in, int index) {
  // The sign is tested before the cast, because a negative index would turn into a huge size_t.
  // With 10 objects, 0 to 9 pass.
  return index >= 0 && static_cast<size_t>(index) < in.objects.size();
}
bool UnitTypeInRange(const sc_info& in, int c, int type) {
  // The order matters: the clan's number and its record are tested first, because the next line
  // reads the record's unit list.
  if (c < 0 || static_cast<size_t>(c) >= in.clan.size() || !in.clan[static_cast<size_t>(c)]) return false;
  return type >= 0 && static_cast<size_t>(type) < in.clan[static_cast<size_t>(c)]->units.size();
}

// ---- the document ----

[[noreturn]] void Damaged(const save_slot::Source& s, const std::string& why) {
  // Leaves the reader by an exception, so the code after a failed check can rely on the value. The
  // file name travels with the reason.
  throw save_slot::SlotDamaged(s.file, why);
}

int Count(const save_slot::Source& s, pugi::xml_node node, const char* attr) {
  const int n = save_slot::Int(s, node, attr);
  // A negative count would make the loops run zero times and lose the entries silently, so it is
  // reported as damage instead.
  if (n < 0) Damaged(s, std::string("attribute \"") + attr + "\" of " + node.name() + " is negative");
  return n;
}

// For numbers kept as the text of a child element, as the equipment slots are, where most other
// values are attributes.
std::optional<int> OptChildInt(const save_slot::Source& s, pugi::xml_node parent, const std::string& name) {
  pugi::xml_node c = save_slot::Find(s, parent, name);
  if (!c) return std::nullopt;
  return save_slot::TextInt(s, c);
}

std::optional<bool> OptBool(const save_slot::Source& s, pugi::xml_node node, const std::string& attr) {
  if (!node.attribute(attr.c_str())) return std::nullopt;
  return save_slot::Bool(s, node, attr.c_str());
}

// Strict, unlike ReadOld: an object or unit type outside the content ends the read with
// SlotDamaged. It changes nothing in the game, which is what lets CheckMainFile run it as a test.
MainData ReadXml(const save_slot::Source& s, const sc_info& in) {
  const pugi::xml_node r = s.root;
  MainData d;
  d.mail_trainers = save_slot::Bool(s, r, "mail_trainers");
  // Slots saved before the count was kept have no trainers.
  if (r.attribute("trainers")) d.trainers = save_slot::Int(s, r, "trainers");
  d.advisor = save_slot::Bool(s, r, "advisor");
  d.task_info = save_slot::Text(s, r, "task_info");
  for (size_t i = 0; i < std::size(kQuest); ++i) d.quest[i] = save_slot::Int(s, r, kQuest[i].key);
  d.player_man = save_slot::Int(s, r, "player_man");
  d.money = save_slot::Text(s, r, "money");
  // Tested here although MainData keeps the text, so that unreadable money is found before
  // LoadMain changes the player's values.
  if (!MoneyOf(d.money)) Damaged(s, "attribute \"money\" of root does not hold a number: \"" + d.money + "\"");
  for (size_t i = 0; i < std::size(kStanding); ++i) d.standing[i] = save_slot::Int(s, r, kStanding[i].key);
  d.flag = save_slot::Int(s, r, "flag");
  d.icon_ship = save_slot::Int(s, r, "icon_ship");
  for (size_t i = 0; i < std::size(kStats); ++i) d.stats[i] = save_slot::Int(s, r, kStats[i].key);

  d.camp_book = save_slot::OptInt(s, r, "camp_b");
  // One entry is pushed for each book of the content, found in the file or not. LoadMain uses the
  // same position to index the books without a further range test.
  for (size_t i = 0; i < in.book.size(); ++i) {
    d.book_readed.push_back(OptBool(s, r, "camp_br" + Num(static_cast<long long>(i))));
    d.book_process.push_back(save_slot::OptInt(s, r, ("camp_bp" + Num(static_cast<long long>(i))).c_str()));
  }
  d.camp_forging = save_slot::OptInt(s, r, "camp_f");
  if (r.attribute("camp_foc")) {
    const int n = Count(s, r, "camp_foc");
    d.forge_objects.emplace();
    for (int i = 0; i < n; ++i) {
      const std::string key = "camp_fo" + Num(i);
      const int object = save_slot::Int(s, r, key.c_str());
      // The forge list goes into the save record as plain numbers, so this is the place where a
      // bad object number is caught.
      if (!ObjectInRange(in, object))
        Damaged(s, "forge entry " + key + " is object " + Num(object) + ", which the campaign does not have");
      d.forge_objects->push_back(object);
    }
  }
  d.trade_factor = save_slot::OptInt(s, r, "tr_f");
  d.level = save_slot::OptInt(s, r, "level");
  for (size_t i = 0; i < BodyCount(in); ++i)
    d.body.push_back(save_slot::OptInt(s, r, ("body_" + Num(static_cast<long long>(i))).c_str()));

  const auto& types = UnitTypes(in);
  for (size_t k = 0; k < types.size(); ++k) {
    // The entry is added before the search for the element, so a type missing from the file still
    // takes its place and units[k] stays the k-th unit type.
    std::vector<Slot>& slots = d.units.emplace_back();
    const pugi::xml_node u = save_slot::Find(s, r, "unit_" + Num(static_cast<long long>(k)));
    if (!u) continue;
    for (size_t i = 0; i < SlotCount(types[k].get()); ++i) {
      const std::string n = Num(static_cast<long long>(i));
      const std::optional<int> object = OptChildInt(s, u, "arm_" + n);
      // The slot's object indexes the content's objects wherever the unit is dressed.
      if (object && !ObjectInRange(in, *object))
        Damaged(s, std::string("equipment ") + u.name() + "/arm_" + n + " is object " + Num(*object) +
                       ", which the campaign does not have");
      slots.push_back({object, OptChildInt(s, u, "arm_h_" + n), OptChildInt(s, u, "arm_c_" + n)});
    }
  }

  for (int j = 0; j < kInventoryKinds; ++j) {
    const pugi::xml_node t = save_slot::Child(s, r, "inv_type_" + Num(j));
    Kind& kind = d.inventory[static_cast<size_t>(j)];
    // The kind's element carries the number of its items in "co", and the items are numbered from
    // 0 without gaps: a count of 3 asks for inv_0, inv_1 and inv_2.
    const int n = Count(s, t, "co");
    kind.not_sell = save_slot::Int(s, t, "nsi");
    for (int m = 0; m < n; ++m) {
      const pugi::xml_node e = save_slot::Child(s, t, "inv_" + Num(m));
      Item item;
      item.index = save_slot::TextInt(s, e);
      if (!ObjectInRange(in, item.index))
        Damaged(s, std::string("inventory item ") + t.name() + "/" + e.name() + " is object " + Num(item.index) +
                       ", which the campaign does not have");
      // A missing health becomes 100 at once, but a missing condition stays empty so that LoadMain
      // can draw one. A stored 0 is a real condition and is kept.
      item.health = save_slot::OptInt(s, e, "h").value_or(100);
      item.condition = save_slot::OptInt(s, e, "c");
      kind.items.push_back(item);
    }
  }

  const int prisoners = Count(s, r, "prc");
  for (int n = 0; n < prisoners; ++n) {
    const pugi::xml_node e = save_slot::Child(s, r, "pr_" + Num(n));
    Prisoner p{save_slot::Int(s, e, "cl"), save_slot::Int(s, e, "ty"), save_slot::Int(s, e, "co"), true};
    // The pair is tested together, because a unit type number has a meaning just within its clan.
    if (!UnitTypeInRange(in, p.clan, p.type))
      Damaged(s, std::string("prisoner ") + e.name() + " is unit type " + Num(p.type) + " of clan " + Num(p.clan) +
                     ", which the campaign does not have");
    d.prisoners.push_back(p);
  }

  for (size_t i = 0; i < in.flag.size(); ++i)
    d.flags.push_back(save_slot::Bool(s, r, ("fl_" + Num(static_cast<long long>(i))).c_str()));
  return d;
}

// Fills the root element it is given and leaves saving the document to the caller. Most absent
// values are written as 0; body entries and slot parts are left out instead, so that reading them
// back gives an empty optional again.
void WriteXml(const MainData& d, pugi::xml_node r) {
  using namespace save_slot;
  SetBool(r, "mail_trainers", d.mail_trainers);
  SetInt(r, "trainers", d.trainers);
  SetBool(r, "advisor", d.advisor);
  SetText(r, "task_info", d.task_info);
  for (size_t i = 0; i < std::size(kQuest); ++i) SetInt(r, kQuest[i].key, d.quest[i]);
  SetInt(r, "player_man", d.player_man);
  SetText(r, "money", d.money);
  for (size_t i = 0; i < std::size(kStanding); ++i) SetInt(r, kStanding[i].key, d.standing[i]);
  SetInt(r, "inventory_max", kInventoryKinds);
  SetInt(r, "flag", d.flag);
  SetInt(r, "icon_ship", d.icon_ship);
  for (size_t i = 0; i < std::size(kStats); ++i) SetInt(r, kStats[i].key, d.stats[i]);
  SetInt(r, "camp_b", d.camp_book.value_or(0));
  for (size_t i = 0; i < d.book_readed.size(); ++i) {
    SetBool(r, ("camp_br" + Num(static_cast<long long>(i))).c_str(), d.book_readed[i].value_or(false));
    SetInt(r, ("camp_bp" + Num(static_cast<long long>(i))).c_str(), d.book_process[i].value_or(0));
  }
  SetInt(r, "camp_f", d.camp_forging.value_or(0));
  // Gives the reference below something to bind to when there is no forge list, so both cases are
  // written as a count followed by that many entries.
  const std::vector<int> no_objects;
  const std::vector<int>& forge = d.forge_objects ? *d.forge_objects : no_objects;
  SetInt(r, "camp_foc", static_cast<long long>(forge.size()));
  for (size_t i = 0; i < forge.size(); ++i) SetInt(r, ("camp_fo" + Num(static_cast<long long>(i))).c_str(), forge[i]);
  SetInt(r, "tr_f", d.trade_factor.value_or(0));
  // A skipped entry leaves a gap in the keys, not a shift: if entry 0 is empty, entry 1 is still
  // written as body_1.
  for (size_t i = 0; i < d.body.size(); ++i)
    if (d.body[i]) SetInt(r, ("body_" + Num(static_cast<long long>(i))).c_str(), *d.body[i]);

  for (size_t k = 0; k < d.units.size(); ++k) {
    pugi::xml_node u = AddChild(r, "unit_" + Num(static_cast<long long>(k)));
    for (size_t i = 0; i < d.units[k].size(); ++i) {
      const Slot& slot = d.units[k][i];
      const std::string n = Num(static_cast<long long>(i));
      if (slot.index) AddTextInt(u, "arm_" + n, *slot.index);
      if (slot.health) AddTextInt(u, "arm_h_" + n, *slot.health);
      if (slot.condition) AddTextInt(u, "arm_c_" + n, *slot.condition);
    }
  }
  for (int j = 0; j < kInventoryKinds; ++j) {
    const Kind& kind = d.inventory[static_cast<size_t>(j)];
    // The number of items is written twice, as the element's text and as "co"; ReadXml uses "co".
    pugi::xml_node t = AddTextInt(r, "inv_type_" + Num(j), static_cast<long long>(kind.items.size()));
    SetInt(t, "co", static_cast<long long>(kind.items.size()));
    SetInt(t, "nsi", kind.not_sell);
    for (size_t m = 0; m < kind.items.size(); ++m) {
      pugi::xml_node e = AddTextInt(t, "inv_" + Num(static_cast<long long>(m)), kind.items[m].index);
      SetInt(e, "h", kind.items[m].health);
      SetInt(e, "c", kind.items[m].condition.value_or(0));
    }
  }
  SetInt(r, "prc", static_cast<long long>(d.prisoners.size()));
  for (size_t n = 0; n < d.prisoners.size(); ++n) {
    pugi::xml_node e = AddChild(r, "pr_" + Num(static_cast<long long>(n)));
    SetInt(e, "cl", d.prisoners[n].clan);
    SetInt(e, "ty", d.prisoners[n].type);
    SetInt(e, "co", d.prisoners[n].count);
  }
  for (size_t i = 0; i < d.flags.size(); ++i) SetBool(r, ("fl_" + Num(static_cast<long long>(i))).c_str(), d.flags[i]);
}

// ---- the older stored-settings form ----

std::optional<int> OldOpt(int slot, const std::string& key) {
  // The key is looked up first, so that a stored 0 and a value that was never stored stay
  // different.
  if (!save_slot::OldHas(slot, key)) return std::nullopt;
  return save_slot::OldInt(slot, key);
}

// A stored list count; garbage (negative or huge) reads as no entries.
int OldCount(int slot, const std::string& key) {
  const int n = save_slot::OldInt(slot, key);
  if (n < 0 || n > save_slot::kMaxOldListCount) {
    eng::LogError("Info: stored main-file count " + key + " is " + Num(n) + "; not read");
    return 0;
  }
  return n;
}

std::string OldUnitKey(size_t k, const char* field, size_t i) {
  // Type 2, field "sah" and slot 3 give "_2sah3".
  return "_" + Num(static_cast<long long>(k)) + field + Num(static_cast<long long>(i));
}
// Kind 1 and item 4 with field "ih" give "ih1_4". The underscore also keeps an item's condition,
// "ic1_4", apart from the count of its kind, "ic1".
std::string OldItemKey(const char* field, int j, int m) { return field + Num(j) + "_" + Num(m); }

// Lenient where ReadXml is strict: a bad entry is logged and dropped, and the rest of the slot
// still loads. Both fill the same MainData, so LoadMain treats the two results alike.
MainData ReadOld(int slot, const sc_info& in) {
  using save_slot::OldInt;
  MainData d;
  d.mail_trainers = OldInt(slot, "mail_trainers") == 1;
  d.trainers = OldInt(slot, "trainers");
  d.advisor = OldInt(slot, "advisor") == 1;
  d.task_info = save_slot::OldString(slot, "task_info");
  for (size_t i = 0; i < std::size(kQuest); ++i) d.quest[i] = OldInt(slot, kQuest[i].key);
  d.player_man = OldInt(slot, "player_man");
  d.money = save_slot::OldString(slot, "money");
  if (!MoneyOf(d.money)) {
    eng::LogError("Info: the stored money \"" + d.money + "\" is not a number; the player starts without money");
    d.money.clear();
  }
  for (size_t i = 0; i < std::size(kStanding); ++i) d.standing[i] = OldInt(slot, kStanding[i].key);
  d.flag = OldInt(slot, "flag");
  d.icon_ship = OldInt(slot, "icon_ship");
  for (size_t i = 0; i < std::size(kStats); ++i) d.stats[i] = OldInt(slot, kStats[i].old);

  d.camp_book = OldOpt(slot, "c_b");
  for (size_t i = 0; i < in.book.size(); ++i) {
    const std::optional<int> readed = OldOpt(slot, "c_br" + Num(static_cast<long long>(i)));
    // Just 1 counts as read. A missing key stays empty instead of becoming false, so the book
    // keeps the state it has.
    d.book_readed.push_back(readed ? std::optional<bool>(*readed == 1) : std::nullopt);
    d.book_process.push_back(OldOpt(slot, "c_bp" + Num(static_cast<long long>(i))));
  }
  d.camp_forging = OldOpt(slot, "c_f");
  if (save_slot::OldHas(slot, "c_foc")) {
    const int n = OldCount(slot, "c_foc");
    d.forge_objects.emplace();
    for (int i = 0; i < n; ++i) {
      const int object = OldInt(slot, "c_fo" + Num(i));
      if (!ObjectInRange(in, object)) {
        eng::LogError("Info: stored forge entry c_fo" + Num(i) + " is object " + Num(object) +
                      ", which the campaign does not have; dropped");
        // Dropped entries close up: of three stored objects with a bad one in the middle, the list
        // gets the first and the third.
        continue;
      }
      d.forge_objects->push_back(object);
    }
  }
  d.trade_factor = OldOpt(slot, "sm_trf");
  d.level = OldOpt(slot, "level");
  for (size_t i = 0; i < BodyCount(in); ++i) d.body.push_back(OldOpt(slot, "body_" + Num(static_cast<long long>(i))));

  const auto& types = UnitTypes(in);
  for (size_t k = 0; k < types.size(); ++k) {
    std::vector<Slot>& slots = d.units.emplace_back();
    for (size_t i = 0; i < SlotCount(types[k].get()); ++i) {
      std::optional<int> object = OldOpt(slot, OldUnitKey(k, "sa", i));
      if (object && !ObjectInRange(in, *object)) {
        eng::LogError("Info: stored equipment " + OldUnitKey(k, "sa", i) + " is object " + Num(*object) +
                      ", which the campaign does not have; dropped");
        // Just the object number is dropped. The slot itself is still pushed, because its position
        // in the list is its slot number, and its health and condition are still read.
        object.reset();
      }
      slots.push_back({object, OldOpt(slot, OldUnitKey(k, "sah", i)), OldOpt(slot, OldUnitKey(k, "sac", i))});
    }
  }

  for (int j = 0; j < kInventoryKinds; ++j) {
    Kind& kind = d.inventory[static_cast<size_t>(j)];
    const int n = OldCount(slot, "ic" + Num(j));
    kind.not_sell = OldInt(slot, "insi" + Num(j));
    for (int m = 0; m < n; ++m) {
      Item item;
      item.index = OldInt(slot, OldItemKey("i", j, m));
      // The stored count includes empty entries, so the list can end up shorter than the count.
      // The next save numbers the remaining items anew.
      if (item.index == 0) continue;  // the older form's empty entry
      if (!ObjectInRange(in, item.index)) {
        eng::LogError("Info: stored inventory item " + OldItemKey("i", j, m) + " is object " + Num(item.index) +
                      ", which the campaign does not have; dropped");
        continue;
      }
      item.health = OldOpt(slot, OldItemKey("ih", j, m)).value_or(100);
      item.condition = OldOpt(slot, OldItemKey("ic", j, m));
      kind.items.push_back(item);
    }
  }

  const int prisoners = OldCount(slot, "p");
  for (int n = 0; n < prisoners; ++n) {
    Prisoner p{OldInt(slot, "pc" + Num(n)), OldInt(slot, "pt" + Num(n)), OldInt(slot, "pl" + Num(n)), false};
    if (!UnitTypeInRange(in, p.clan, p.type)) {
      eng::LogError("Info: stored prisoner " + Num(n) + " is unit type " + Num(p.type) + " of clan " + Num(p.clan) +
                    ", which the campaign does not have; dropped");
      continue;
    }
    d.prisoners.push_back(p);
  }

  for (size_t i = 0; i < in.flag.size(); ++i)
    d.flags.push_back(OldInt(slot, "fl" + Num(static_cast<long long>(i))) == 1);
  return d;
}

// Mirrors ReadOld key by key, so a key changed in one must change in the other. The counts are
// written with their lists and limit how far ReadOld looks.
void WriteOld(const MainData& d, int slot) {
  using save_slot::OldSetInt;
  OldSetInt(slot, "mail_trainers", d.mail_trainers ? 1 : 0);
  OldSetInt(slot, "trainers", d.trainers);
  OldSetInt(slot, "advisor", d.advisor ? 1 : 0);
  save_slot::OldSetString(slot, "task_info", d.task_info);
  for (size_t i = 0; i < std::size(kQuest); ++i) OldSetInt(slot, kQuest[i].key, d.quest[i]);
  OldSetInt(slot, "player_man", d.player_man);
  save_slot::OldSetString(slot, "money", d.money);
  for (size_t i = 0; i < std::size(kStanding); ++i) OldSetInt(slot, kStanding[i].key, d.standing[i]);
  OldSetInt(slot, "inventory_max", kInventoryKinds);
  OldSetInt(slot, "flag", d.flag);
  OldSetInt(slot, "icon_ship", d.icon_ship);
  for (size_t i = 0; i < std::size(kStats); ++i) OldSetInt(slot, kStats[i].old, d.stats[i]);
  OldSetInt(slot, "c_b", d.camp_book.value_or(0));
  for (size_t i = 0; i < d.book_readed.size(); ++i) {
    OldSetInt(slot, "c_br" + Num(static_cast<long long>(i)), d.book_readed[i].value_or(false) ? 1 : 0);
    OldSetInt(slot, "c_bp" + Num(static_cast<long long>(i)), d.book_process[i].value_or(0));
  }
  OldSetInt(slot, "c_f", d.camp_forging.value_or(0));
  const std::vector<int> no_objects;
  const std::vector<int>& forge = d.forge_objects ? *d.forge_objects : no_objects;
  OldSetInt(slot, "c_foc", static_cast<int>(forge.size()));
  for (size_t i = 0; i < forge.size(); ++i) OldSetInt(slot, "c_fo" + Num(static_cast<long long>(i)), forge[i]);
  OldSetInt(slot, "sm_trf", d.trade_factor.value_or(0));
  // LoadOldLevel adds to the skill score each time it runs, so a level left in the settings would
  // award the points again at the next load.
  save_slot::OldDelete(slot, "level");  // read once by LoadOldLevel, never written again
  for (size_t i = 0; i < d.body.size(); ++i)
    if (d.body[i]) OldSetInt(slot, "body_" + Num(static_cast<long long>(i)), *d.body[i]);

  for (size_t k = 0; k < d.units.size(); ++k)
    for (size_t i = 0; i < d.units[k].size(); ++i) {
      const Slot& s = d.units[k][i];
      if (s.index) OldSetInt(slot, OldUnitKey(k, "sa", i), *s.index);
      if (s.health) OldSetInt(slot, OldUnitKey(k, "sah", i), *s.health);
      if (s.condition) OldSetInt(slot, OldUnitKey(k, "sac", i), *s.condition);
    }
  for (int j = 0; j < kInventoryKinds; ++j) {
    const Kind& kind = d.inventory[static_cast<size_t>(j)];
    OldSetInt(slot, "ic" + Num(j), static_cast<int>(kind.items.size()));
    OldSetInt(slot, "insi" + Num(j), kind.not_sell);
    for (size_t m = 0; m < kind.items.size(); ++m) {
      const int mi = static_cast<int>(m);
      OldSetInt(slot, OldItemKey("i", j, mi), kind.items[m].index);
      OldSetInt(slot, OldItemKey("ih", j, mi), kind.items[m].health);
      OldSetInt(slot, OldItemKey("ic", j, mi), kind.items[m].condition.value_or(0));
    }
  }
  OldSetInt(slot, "p", static_cast<int>(d.prisoners.size()));
  for (size_t n = 0; n < d.prisoners.size(); ++n) {
    const std::string i = Num(static_cast<long long>(n));
    OldSetInt(slot, "pc" + i, d.prisoners[n].clan);
    OldSetInt(slot, "pt" + i, d.prisoners[n].type);
    OldSetInt(slot, "pl" + i, d.prisoners[n].count);
  }
  for (size_t i = 0; i < d.flags.size(); ++i)
    OldSetInt(slot, "fl" + Num(static_cast<long long>(i)), d.flags[i] ? 1 : 0);
}

// A new hero's body: entry, first value.
constexpr std::pair<int, int> kNewBody[] = {{1, 3}, {2, 10}, {4, 3}, {5, 3}};

// The game keeps health, condition and progress as floats, while both forms store whole numbers,
// so 72.9 is saved as 72.
int Whole(float v) { return static_cast<int>(save_slot::Trunc(v)); }

// Sets the first value of a body entry or equipment slot, making the entry when the
// content left it empty.
void SetFirst(std::shared_ptr<ClassInt>& entry, int value) {
  if (!entry) entry = std::make_shared<ClassInt>();
  if (entry->value.empty())
    entry->value.push_back(value);
  else
    entry->value[0] = value;
}

std::shared_ptr<ClassInventoryItem>& SlotItem(ClassGlobalUnit& u, size_t i) {
  // Grows the list just far enough: with 2 items and slot 4 it becomes 5 long, and slots 2 and 3
  // stay empty until asked for. The returned reference points into the list, so it must not be
  // kept across a call that may grow it.
  if (u.item.size() <= i) u.item.resize(i + 1);
  if (!u.item[i]) u.item[i] = std::make_shared<ClassInventoryItem>();
  return u.item[i];
}

// Six inventory kinds, whatever the scene held, each its own record.
void EnsureInventoryKinds(sc_info& in) {
  // Grows but never shrinks, so further kinds in the content stay. The loop gives each empty place
  // a record of its own; one shared record would make an item added to one kind appear in the
  // others.
  if (in.inventory.size() < kInventoryKinds) in.inventory.resize(kInventoryKinds);
  for (auto& kind : in.inventory)
    if (!kind) kind = std::make_shared<ClassInventory>();
}

}  // namespace

// The older form's reader tests its own counts and object numbers.
void sc_info::CheckMainFile(const save_slot::Source& s) const {
  // The result is thrown away, because just the exception matters: a return without one means that
  // LoadMain can read the same document.
  if (s.form == save_slot::Form::Xml) ReadXml(s, *this);
}

void sc_info::LoadOldLevel(int level) {
  // Levels above 10 are halved and kept within 10 to 50: 30 becomes 15, 11 becomes 5 and is raised
  // to 10, and 120 becomes 60 and is cut to 50. Levels up to 10 stay as they are.
  if (level > 10) level = std::clamp(level / 2, 10, 50);
  if (!player_unit) return;
  player_unit->level = level;
  // Adds two points for each converted level on top of the present score, so a stored 30 becomes
  // level 15 and gives 30 points.
  if (player_unit->skills) player_unit->skills->score += 2 * level;
}

void sc_info::LoadMain() {
  eng::LogInfo("LoadMain");
  save_slot::Source s;
  if (!OpenSlotFile(s, "SM")) return;
  // The names and the difficulty come from the stored settings whichever form the main file has.
  player_name = save_slot::OldString(save_index, "player_name");
  if (player_clan) player_clan->name = save_slot::OldString(save_index, "clan_name");
  difficulty = save_slot::OldInt(save_index, "difficulty");
  // Done before the check for missing content, so the six inventory records exist even when the
  // main file is not read.
  EnsureInventoryKinds(*this);
  if (!player_clan || !player_unit || !player_global_unit) {
    eng::LogError("Info: the campaign content lacks the player's clan, hero or army; the main file is not read");
    return;
  }

  // A new game has no file to read. It replaces the names read above, sets the starting values and
  // leaves the rest as the content has it.
  if (s.form == save_slot::Form::New) {
    player_name = "Player";
    player_clan->name = "Player State";
    save_info->mail_trainers = true;
    player_unit->man = 0;
    // Body entries the content does not have are passed over, so a shorter body list gets just
    // those starting values that fit.
    for (auto [i, v] : kNewBody)
      if (static_cast<size_t>(i) < player_unit->body.size()) SetFirst(player_unit->body[static_cast<size_t>(i)], v);
    squad_stamina = 500;
    spirit = 900;
    spirit_count = 30;
    return;
  }

  // The whole file is read and tested before its first value is copied, so a SlotDamaged from
  // ReadXml does not leave the player half loaded.
  const MainData d = s.form == save_slot::Form::Xml ? ReadXml(s, *this) : ReadOld(save_index, *this);
  ClassSaveInfo& si = *save_info;
  si.mail_trainers = d.mail_trainers;
  // A damaged count keeps to what the trainers window can hire.
  si.trainers = std::clamp(d.trainers, 0, 10);
  si.advisor = d.advisor;
  si.task_info = d.task_info;
  for (size_t i = 0; i < std::size(kQuest); ++i) si.*kQuest[i].field = d.quest[i];
  player_unit->man = d.player_man;
  // Money is kept twice, as the stored text and as a number, and both are set from the same source
  // here.
  money_current = d.money;
  money = MoneyOf(d.money).value_or(0);
  for (size_t i = 0; i < std::size(kStanding); ++i) this->*kStanding[i].field = d.standing[i];
  player_global_unit->flag = d.flag;
  // The first ship entry holds the icon; any further ones are left alone.
  if (player_clan->ships.empty())
    player_clan->ships.push_back(d.icon_ship);
  else
    player_clan->ships[0] = d.icon_ship;
  for (size_t i = 0; i < std::size(kStats); ++i) si.*kStats[i].field = d.stats[i];

  if (d.camp_book) si.camp_book = *d.camp_book;
  for (size_t i = 0; i < d.book_readed.size(); ++i) {
    // The position is in range because the readers made one entry for each book. A book without a
    // record is skipped, and its stored values are ignored.
    ClassBook* b = book[i].get();
    if (!b) continue;
    if (d.book_readed[i]) b->readed = *d.book_readed[i];
    if (d.book_process[i]) b->process = static_cast<float>(*d.book_process[i]);
  }
  if (d.camp_forging) si.camp_forging = static_cast<float>(*d.camp_forging);
  // Cleared even when the file has no list, so nothing from an earlier game stays in the forge.
  si.camp_forge_object.clear();
  if (d.forge_objects) si.camp_forge_object = *d.forge_objects;
  if (d.trade_factor) si.trade_factor = static_cast<float>(*d.trade_factor);
  if (d.level) LoadOldLevel(*d.level);
  for (size_t i = 0; i < d.body.size(); ++i)
    if (d.body[i]) SetFirst(player_unit->body[i], *d.body[i]);

  const auto& types = player_clan->units;
  for (size_t k = 0; k < d.units.size(); ++k) {
    if (!types[k]) continue;
    ClassGlobalUnit& u = *types[k];
    for (size_t i = 0; i < d.units[k].size(); ++i) {
      const Slot& slot = d.units[k][i];
      if (slot.index) {
        // The item record is made before SetItemIndex is called. The object goes into both the
        // slot's first candidate and the item, because the inventory searches look at the
        // candidate while SaveMain prefers the item.
        SlotItem(u, i);
        SetFirst(u.armor[i], *slot.index);
        u.SetItemIndex(static_cast<int>(i), *slot.index);
      }
      if (slot.health) SlotItem(u, i)->health = static_cast<float>(*slot.health);
      if (slot.condition) SlotItem(u, i)->condition = static_cast<float>(*slot.condition);
    }
  }

  if (inventory_not_sell_index.size() < kInventoryKinds) inventory_not_sell_index.resize(kInventoryKinds);
  for (int j = 0; j < kInventoryKinds; ++j) {
    const Kind& kind = d.inventory[static_cast<size_t>(j)];
    auto& list = inventory[static_cast<size_t>(j)]->item;
    // Loading replaces the baggage; without this a second load would add the stored items to those
    // already there.
    list.clear();
    inventory_not_sell_index[static_cast<size_t>(j)] = kind.not_sell;
    for (const Item& it : kind.items) {
      auto item = std::make_shared<ClassInventoryItem>();
      item->index = it.index;
      item->health = static_cast<float>(it.health);
      // This is where an absent condition is drawn, once for each item. The next save stores the
      // drawn value, so it does not change at later loads.
      item->condition = static_cast<float>(it.condition ? *it.condition : eng::Random::Range(0, 100));
      list.push_back(std::move(item));
    }
  }

  player_global_unit->prisoner.clear();
  for (const Prisoner& p : d.prisoners) {
    auto entry = std::make_shared<ClassGlobalTypeUnit>();
    entry->clan = p.clan;
    entry->type = p.type;
    entry->count = p.count;
    // For a prisoner from the older form the count of unwounded keeps the default of a new record.
    if (p.none_alive) entry->count_alive = 0;
    player_global_unit->prisoner.push_back(std::move(entry));
  }

  for (size_t i = 0; i < d.flags.size(); ++i)
    if (flag[i]) flag[i]->buyed = d.flags[i];
}

void sc_info::SaveMain() {
  // Asked first, so a refused save neither collects nor writes anything.
  if (RefuseSave("the main file")) return;
  if (!player_clan || !player_unit || !player_global_unit) {
    eng::LogError("Info: the campaign content lacks the player's clan, hero or army; the main file is not saved");
    return;
  }
  const ClassSaveInfo& si = *save_info;
  MainData d;
  d.mail_trainers = si.mail_trainers;
  d.trainers = si.trainers;
  d.advisor = si.advisor;
  d.task_info = si.task_info;
  for (size_t i = 0; i < std::size(kQuest); ++i) d.quest[i] = si.*kQuest[i].field;
  d.player_man = player_unit->man;
  // Money without its text copy yet is written as the copy a change would make.
  d.money = money_current.empty() ? save_slot::Encode(eng::FormatInt(money)) : money_current;
  for (size_t i = 0; i < std::size(kStanding); ++i) d.standing[i] = this->*kStanding[i].field;
  d.flag = player_global_unit->flag;
  d.icon_ship = player_clan->ships.empty() ? 0 : player_clan->ships[0];
  for (size_t i = 0; i < std::size(kStats); ++i) d.stats[i] = si.*kStats[i].field;
  d.camp_book = si.camp_book;
  // A missing book is still written, as unread and with no progress, so the number in a key stays
  // the book's position.
  for (const auto& b : book) {
    d.book_readed.push_back(b ? b->readed : false);
    d.book_process.push_back(b ? Whole(b->process) : 0);
  }
  d.camp_forging = Whole(si.camp_forging);
  d.forge_objects = si.camp_forge_object;
  d.trade_factor = Whole(si.trade_factor);
  for (const auto& b : player_unit->body)
    d.body.push_back(b && !b->value.empty() ? std::optional<int>(b->value[0]) : std::nullopt);

  for (const auto& u : player_clan->units) {
    // A missing unit type gets an empty slot list, which keeps the types after it under their own
    // numbers.
    std::vector<Slot>& slots = d.units.emplace_back();
    if (!u) continue;
    for (size_t i = 0; i < u->armor.size(); ++i) {
      Slot slot;
      // The item is preferred because it also knows health and condition. Without one the slot's
      // first candidate gives just the object number, and the other two parts are not written.
      const ClassInventoryItem* item = i < u->item.size() ? u->item[i].get() : nullptr;
      if (item) {
        slot = {item->index, Whole(item->health), Whole(item->condition)};
      } else if (u->armor[i] && !u->armor[i]->value.empty()) {
        slot.index = u->armor[i]->value[0];
      }
      slots.push_back(slot);
    }
  }
  for (int j = 0; j < kInventoryKinds && static_cast<size_t>(j) < inventory.size(); ++j) {
    Kind& kind = d.inventory[static_cast<size_t>(j)];
    if (static_cast<size_t>(j) < inventory_not_sell_index.size())
      kind.not_sell = inventory_not_sell_index[static_cast<size_t>(j)];
    if (!inventory[static_cast<size_t>(j)]) continue;
    for (const auto& it : inventory[static_cast<size_t>(j)]->item)
      if (it) kind.items.push_back({it->index, Whole(it->health), Whole(it->condition)});
  }
  // Empty entries are skipped, so the prisoners are numbered without gaps, as the readers expect.
  // The last value has no effect here, since neither writer stores it.
  for (const auto& p : player_global_unit->prisoner)
    if (p) d.prisoners.push_back({p->clan, p->type, p->count, true});
  for (const auto& f : flag) d.flags.push_back(f && f->buyed);

  // One collected MainData serves either form, so what is saved does not depend on the form
  // chosen. The document is built completely in memory before it is handed over for writing.
  if (WritesFile("SM")) {
    pugi::xml_document doc;
    WriteXml(d, save_slot::NewDocument(doc));
    WriteDocument("SM", doc);
  } else {
    WriteOld(d, save_index);
  }
}
