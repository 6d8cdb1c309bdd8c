// sc_info: the clan units file: levels, skills, looks and equipment that saved unit types
// (heroes, lords) gained during the campaign, laid over the content's unit types.
#include <charconv>
#include <stdexcept>

#include "data/sc_info.h"

namespace {

std::string Num(size_t n) { return std::to_string(n); }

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

std::string ClanElement(const ClassClan& cl) { return "cl_" + std::to_string(cl.index); }
std::string UnitElement(size_t u) { return "u_" + Num(u); }

// One stored value: its attribute in the file and its key ending in the older form.
struct Key {
  std::string file, old;
};
Key K(const char* name) { return {name, name}; }
// The number is written once for both names: a clan's heroes carry a hundred keys each.
Key K(const char* file, const char* old, size_t n) {
  char digits[24];
  const std::string_view number(digits, std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  Key k{file, old};
  k.file += number;
  k.old += number;
  return k;
}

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
template <class Get>
void ReadUnit(ClassGlobalUnit& u, Groups g, Get get) {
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
      u.SetItemIndex(static_cast<int>(m), get(K("a_", "a", m)));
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
  return "c" + std::to_string(cl.index) + "u" + Num(u) + key.old;
}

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
                   [&](const Key& k) { return save_slot::OldInt(save_index, OldUnitKey(*cl, u, k)); });
        }
      break;
    case save_slot::Form::Xml:
      if (!save_info || !save_info->load_units) break;
      // CheckClanUnitsFile has vouched for every attribute read here.
      for (ClassClan* cl : SavedClans(*this)) {
        pugi::xml_node e = save_slot::Find(s, s.root, ClanElement(*cl));
        if (!e) continue;
        for (size_t u = 0; u < cl->units.size(); ++u) {
          if (!cl->units[u] || !cl->units[u]->save) continue;
          pugi::xml_node ue = save_slot::Find(s, e, UnitElement(u));
          if (!ue) continue;
          ReadUnit(*cl->units[u], FileGroups(*cl->units[u], *save_info, true),
                   [&](const Key& k) { return save_slot::Int(s, ue, k.file.c_str()); });
        }
      }
      break;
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
        WriteUnit(*cl->units[u], FileGroups(*cl->units[u], *save_info, false),
                  [&](const Key& k, int v) { save_slot::SetInt(ue, k.file.c_str(), v); });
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
  // The older form holds only numbers that any value of is usable.
  if (s.form != save_slot::Form::Xml || !current_mod || !save_info || !save_info->load_units) return;
  for (int c : current_mod->save_clans) {
    // A clan the content lacks is the reader's range error, not damage of the file.
    if (c < 0 || static_cast<size_t>(c) >= clan.size() || !clan[static_cast<size_t>(c)]) continue;
    const ClassClan& cl = *clan[static_cast<size_t>(c)];
    pugi::xml_node e = save_slot::Find(s, s.root, ClanElement(cl));
    if (!e) continue;
    for (size_t u = 0; u < cl.units.size(); ++u) {
      if (!cl.units[u] || !cl.units[u]->save) continue;
      pugi::xml_node ue = save_slot::Find(s, e, UnitElement(u));
      if (!ue) continue;
      UnitKeys(*cl.units[u], FileGroups(*cl.units[u], *save_info, true),
               [&](const Key& k) { save_slot::Int(s, ue, k.file.c_str()); });
    }
  }
}
