// sc_info: the clan units file: levels, skills, looks and equipment that saved unit types
// (heroes, lords) gained during the campaign, laid over the content's unit types.
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "data/sc_info.h"
#include "data/sc_info_parts.h"
#include "engine/core/log.h"

namespace {

using info_parts::ClanElement;
using info_parts::Num;

// The clans whose units are saved, resolved against the content; a number outside the
// clan list is a range error of the content.
std::vector<ClassClan*> SavedClans(const sc_info& in) {
  std::vector<ClassClan*> out;
  if (!in.current_mod) return out;
  for (int c : in.current_mod->save_clans) {
    if (c < 0 || static_cast<size_t>(c) >= in.clan.size() || !in.clan[static_cast<size_t>(c)])
      throw std::out_of_range("saved clan " + std::to_string(c) + " is not in the clan list");
    out.push_back(in.clan[static_cast<size_t>(c)].get());
  }
  return out;
}

std::string UnitElement(size_t u) { return "u_" + Num(u); }

// One stored value: its attribute in the file and its key ending in the older form, each
// a name with the entry's number after it (none when `n` is negative). Spelled only when
// asked: a clan's heroes carry a hundred keys each.
struct Key {
  const char* file;
  const char* old;
  long long n;
  // Valid until the buffer is used again.
  const char* File(char (&buffer)[32]) const { return Spell(buffer, file); }
  std::string Old() const {
    char buffer[32];
    return Spell(buffer, old);
  }

 private:
  const char* Spell(char (&buffer)[32], const char* name) const {
    if (n < 0) return name;
    const size_t length = std::strlen(name);
    std::memcpy(buffer, name, length);
    *std::to_chars(buffer + length, buffer + sizeof buffer - 1, n).ptr = '\0';
    return buffer;
  }
};
Key K(const char* name) { return {name, name, -1}; }
Key K(const char* file, const char* old, size_t n) { return {file, old, static_cast<long long>(n)}; }

// First value of an appearance or equipment choice: the number the file keeps.
int& First(const std::shared_ptr<ClassInt>& choice, const char* what) {
  return records::Need(choice, what).value.at(0);
}

// Which groups of a unit type a reader takes or a writer stores.
struct Groups {
  bool skills, body, armor;
};

// Every key of the unit type's groups, in the order the writers store them; entries as
// many as the content's unit type has. Touches no value (the check walks it).
template <class F>
void UnitKeys(const ClassGlobalUnit& u, Groups g, F f) {
  if (g.skills) {
    for (const char* name : {"l", "h", "sc", "ex"}) f(K(name));
    if (u.skills) {
      for (size_t j = 0; j < u.skills->base_skill.size(); ++j) {
        f(K("bsk_", "bsk", j));
        f(K("bss_", "bss", j));
      }
      for (size_t k = 0; k < u.skills->skill.size(); ++k) {
        f(K("sk_", "sk", k));
        f(K("skex_", "ske", k));
      }
    }
  }
  if (g.body)
    for (size_t i = 0; i < u.body.size(); ++i) f(K("b_", "b", i));
  if (g.armor)
    for (size_t m = 0; m < u.item.size(); ++m) {
      f(K("a_", "a", m));
      f(K("a_h_", "ah", m));
      f(K("a_c_", "ac", m));
    }
}

// Reads the groups through `get` (a key to its number), walking UnitKeys' order.
// An equipment object outside the content's `object_count` objects leaves its slot empty:
// kept, it would be written into the main file, which the next start refuses.
template <class Get>
void ReadUnit(ClassGlobalUnit& u, Groups g, Get get, size_t object_count) {
  if (g.skills) {
    ClassSkills& sk = records::Need(u.skills, "skills");
    u.level = get(K("l"));
    u.health = u.health_restore = get(K("h"));
    sk.score = get(K("sc"));
    sk.experience = get(K("ex"));
    for (size_t j = 0; j < sk.base_skill.size(); ++j) {
      ClassBaseSkill& b = records::Need(sk.base_skill[j], "base skill");
      b.score = get(K("bsk_", "bsk", j));
      b.score_skills = get(K("bss_", "bss", j));
    }
    for (size_t k = 0; k < sk.skill.size(); ++k) {
      ClassSkill& s = records::Need(sk.skill[k], "skill");
      s.score = get(K("sk_", "sk", k));
      s.experience = get(K("skex_", "ske", k));
    }
  }
  if (g.body)
    for (size_t i = 0; i < u.body.size(); ++i) First(u.body[i], "body") = get(K("b_", "b", i));
  if (g.armor)
    for (size_t m = 0; m < u.item.size(); ++m) {
      int object = get(K("a_", "a", m));
      if (object < 0 || static_cast<size_t>(object) >= object_count) {
        eng::LogError("Info: a saved unit's equipment slot " + Num(m) + " is object " + std::to_string(object) +
                      ", which the campaign does not have; left empty");
        object = 0;
      }
      u.SetItemIndex(static_cast<int>(m), object);
      ClassInventoryItem& it = records::Need(u.item[m], "item slot");
      it.health = static_cast<float>(get(K("a_h_", "ah", m)));
      it.condition = static_cast<float>(get(K("a_c_", "ac", m)));
    }
}

// Writes the groups through `set` (a key and its number) in UnitKeys' order.
template <class Set>
void WriteUnit(const ClassGlobalUnit& u, Groups g, Set set) {
  if (g.skills) {
    const ClassSkills& sk = records::Need(u.skills, "skills");
    set(K("l"), u.level);
    set(K("h"), u.health);
    set(K("sc"), sk.score);
    set(K("ex"), sk.experience);
    for (size_t j = 0; j < sk.base_skill.size(); ++j) {
      const ClassBaseSkill& b = records::Need(sk.base_skill[j], "base skill");
      set(K("bsk_", "bsk", j), b.score);
      set(K("bss_", "bss", j), b.score_skills);
    }
    for (size_t k = 0; k < sk.skill.size(); ++k) {
      const ClassSkill& s = records::Need(sk.skill[k], "skill");
      set(K("sk_", "sk", k), s.score);
      set(K("skex_", "ske", k), s.experience);
    }
  }
  if (g.body)
    for (size_t i = 0; i < u.body.size(); ++i) set(K("b_", "b", i), First(u.body[i], "body"));
  if (g.armor)
    for (size_t m = 0; m < u.item.size(); ++m) {
      const ClassInventoryItem& it = records::Need(u.item[m], "item slot");
      set(K("a_", "a", m), First(u.armor.at(m), "armor slot"));
      set(K("a_h_", "ah", m), static_cast<int>(save_slot::Trunc(it.health)));
      set(K("a_c_", "ac", m), static_cast<int>(save_slot::Trunc(it.condition)));
    }
}

std::string OldUnitKey(const ClassClan& cl, size_t u, const Key& key) {
  return "c" + std::to_string(cl.index) + "u" + Num(u) + key.Old();
}

// The file's values, read by CheckClanUnitsFile: every saved unit type of the saved clans,
// in the order the reader takes them.
struct ClanUnitsRead {
  struct Unit {
    int clan;
    size_t unit;
    Groups groups;
    pugi::xml_node node;  // null when the file has none for it
    size_t at, count;     // its values in `values`, in UnitKeys' order
  };
  std::vector<Unit> units;
  std::vector<int> values;
};

// The saved unit types the check and the reader visit, in order: f(clan, unit index).
template <class F>
void SavedUnits(const sc_info& in, F f) {
  for (int c : in.current_mod->save_clans) {
    // A clan the content lacks is the reader's range error, not damage of the file.
    if (c < 0 || static_cast<size_t>(c) >= in.clan.size() || !in.clan[static_cast<size_t>(c)]) continue;
    const ClassClan& cl = *in.clan[static_cast<size_t>(c)];
    for (size_t u = 0; u < cl.units.size(); ++u)
      if (cl.units[u] && cl.units[u]->save) f(cl, u);
  }
}

bool operator==(Groups a, Groups b) { return a.skills == b.skills && a.body == b.body && a.armor == b.armor; }

Groups FileGroups(const ClassGlobalUnit& u, const ClassSaveInfo& si, bool loading) {
  if (loading) return {si.load_skills && u.save_skills, si.load_body && u.save_body, si.load_armor && u.save_armor};
  return {si.save_skills && u.save_skills, si.save_body && u.save_body, si.save_armor && u.save_armor};
}
// The older form follows the unit's own flags only.
Groups OwnGroups(const ClassGlobalUnit& u) { return {u.save_skills, u.save_body, u.save_armor}; }

}  // namespace

void sc_info::LoadClanUnits() {
  save_slot::Source s;
  if (!OpenSlotFile(s, "SCU")) return;
  switch (s.form) {
    case save_slot::Form::New:
      break;
    case save_slot::Form::Old:
      if (!save_slot::OldHas(save_index, "scu")) break;
      for (ClassClan* cl : SavedClans(*this))
        for (size_t u = 0; u < cl->units.size(); ++u) {
          if (!cl->units[u] || !cl->units[u]->save) continue;
          ReadUnit(*cl->units[u], OwnGroups(*cl->units[u]),
                   [&](const Key& k) { return save_slot::OldInt(save_index, OldUnitKey(*cl, u, k)); }, objects.size());
        }
      break;
    case save_slot::Form::Xml: {
      if (!save_info || !save_info->load_units) break;
      SavedClans(*this);  // a clan the content lacks is a range error
      // What the check read; again if the content changed since.
      auto fits = [&] {
        const ClanUnitsRead* r = save_slot::Staged<ClanUnitsRead>(s);
        if (!r) return false;
        size_t i = 0;
        bool same = true;
        SavedUnits(*this, [&](const ClassClan& cl, size_t u) {
          same = same && i < r->units.size() && r->units[i].clan == cl.index && r->units[i].unit == u &&
                 r->units[i].groups == FileGroups(*cl.units[u], *save_info, true);
          ++i;
        });
        return same && i == r->units.size();
      };
      if (!fits()) CheckClanUnitsFile(s);
      const ClanUnitsRead* read = save_slot::Staged<ClanUnitsRead>(s);
      if (!read) break;  // no era: nothing to read
      const ClanUnitsRead& r = *read;
      for (const ClanUnitsRead::Unit& x : r.units) {
        if (!x.node) continue;
        size_t at = x.at;
        char name[32];
        // A value past what the check read (a list that grew since) is asked of the file.
        ReadUnit(*clan[static_cast<size_t>(x.clan)]->units[x.unit], x.groups, [&](const Key& k) {
          return at < x.at + x.count ? r.values[at++] : save_slot::Int(s, x.node, k.File(name));
        }, objects.size());
      }
      break;
    }
  }
}

void sc_info::SaveClanUnits() {
  if (RefuseSave("the clan units")) return;
  if (WritesFile("SCU")) {
    pugi::xml_document doc;
    pugi::xml_node root = save_slot::NewDocument(doc);
    for (ClassClan* cl : SavedClans(*this)) {
      pugi::xml_node e = save_slot::AddChild(root, ClanElement(*cl));
      if (!save_info || !save_info->save_units) continue;
      for (size_t u = 0; u < cl->units.size(); ++u) {
        if (!cl->units[u] || !cl->units[u]->save) continue;
        pugi::xml_node ue = save_slot::AddChild(e, UnitElement(u));
        WriteUnit(*cl->units[u], FileGroups(*cl->units[u], *save_info, false), [&](const Key& k, int v) {
          char name[32];
          save_slot::SetInt(ue, k.File(name), v);
        });
      }
    }
    WriteDocument("SCU", doc);
  } else {
    save_slot::OldSetInt(save_index, "scu", 1);
    for (ClassClan* cl : SavedClans(*this))
      for (size_t u = 0; u < cl->units.size(); ++u) {
        if (!cl->units[u] || !cl->units[u]->save) continue;
        WriteUnit(*cl->units[u], OwnGroups(*cl->units[u]),
                  [&](const Key& k, int v) { save_slot::OldSetInt(save_index, OldUnitKey(*cl, u, k), v); });
      }
  }
}

void sc_info::CheckClanUnitsFile(const save_slot::Source& s) const {
  // The older form is checked as it is read.
  if (s.form != save_slot::Form::Xml || !current_mod || !save_info || !save_info->load_units) return;
  ClanUnitsRead& r = save_slot::Stage<ClanUnitsRead>(s);
  pugi::xml_node e;
  int e_clan = -1;
  SavedUnits(*this, [&](const ClassClan& cl, size_t u) {
    if (e_clan != cl.index || r.units.empty()) {
      e = save_slot::Find(s, s.root, ClanElement(cl));
      e_clan = cl.index;
    }
    const pugi::xml_node ue = e ? save_slot::Find(s, e, UnitElement(u)) : pugi::xml_node();
    const Groups groups = FileGroups(*cl.units[u], *save_info, true);
    r.units.push_back({cl.index, u, groups, ue, r.values.size(), 0});
    if (!ue) return;
    char name[32];
    UnitKeys(*cl.units[u], groups, [&](const Key& k) { r.values.push_back(save_slot::Int(s, ue, k.File(name))); });
    r.units.back().count = r.values.size() - r.units.back().at;
  });
}
