// sc_info: the rules of money and debt, experience and levels, kings and warlords, and a
// few small resets.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "engine/io/settings.h"

namespace {

int ClampInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The map component of map unit `index`, when its scene object is there.
sc_global_unit* MapComponent(const sc_info& in, int index) {
  if (index < 0 || static_cast<size_t>(index) >= in.global_unit_transform.size()) return nullptr;
  const eng::Ref<eng::Transform>& t = in.global_unit_transform[static_cast<size_t>(index)];
  return t ? t->GetComponent<sc_global_unit>() : nullptr;
}

void ActivateKingAt(const sc_info& in, int index) {
  if (sc_global_unit* u = MapComponent(in, index)) u->ActivateKing();
}

// When the holder of `office` gives it up, the first other member of the clan without an
// office takes it (never the player's army, map unit 0). Returns the successor or -1.
int PassOffice(sc_info& in, ClassClan& c, int office) {
  for (int index : c.unit) {
    ClassGlobalMapUnit& member = *in.global_unit.at(static_cast<size_t>(index));
    if (member.king != 0 || index == 0) continue;
    member.king = office;
    ActivateKingAt(in, index);
    return index;
  }
  return -1;
}

}  // namespace

int ExperienceThreshold(const ClassAllSkillInfo& s, int level) {
  if (s.experience_max.empty()) return 0;
  const long long last = static_cast<long long>(s.experience_max.size()) - 1;
  return s.experience_max[static_cast<size_t>(std::clamp<long long>(level - 1LL, 0, last))];
}

// ---- money ----

void sc_info::AddMoney(int amount) {
  long long start = money;
  if (!money_current.empty()) {
    std::optional<int> stored;
    if (std::optional<std::string> text = save_slot::Decode(money_current)) stored = eng::ParseInt(*text);
    if (stored) {
      start = *stored;
    } else {
      eng::LogError("Info: the stored money \"" + money_current + "\" is not a number; starting from " +
                    std::to_string(money));
    }
  }
  const long long value = start + amount;
  money = ClampInt(value);
  if (value < 0) {
    dept = ClampInt(static_cast<long long>(dept) + value);
    money = 0;
  }
  money_current = save_slot::Encode(eng::FormatInt(money));
}

void sc_info::PayDept() {
  if (money <= 0 || dept == 0) return;
  const long long s = static_cast<long long>(money) + dept;
  if (s < 0) {
    money = 0;
    dept = ClampInt(s);
  } else {
    money = ClampInt(s);
    dept = 0;
  }
  // The text copy is what the next change starts from: without this the paid money would
  // come back.
  money_current = save_slot::Encode(eng::FormatInt(money));
}

// ---- experience and levels ----

void sc_info::AddExperience(int amount) { AddExperience(player_unit, amount); }

void sc_info::AddExperience(const std::shared_ptr<ClassGlobalUnit>& u, int amount) {
  if (!u || !u->skills || !skill_info) return;
  const ClassAllSkillInfo& s = *skill_info;
  if (u->level >= s.max_level || s.experience_max.empty()) return;
  int& experience = u->skills->experience;
  experience = ClampInt(static_cast<long long>(experience) + amount);
  const int threshold = ExperienceThreshold(s, u->level);
  if (experience < threshold) return;
  experience -= threshold;
  AddLevel(u);
  if (u->level >= s.max_level) experience = ExperienceThreshold(s, u->level);
}

void sc_info::AddLevel(const std::shared_ptr<ClassGlobalUnit>& u) {
  if (!u || !skill_info || u->level >= skill_info->max_level) return;
  ++u->level;
  if (u->skills) u->skills->score += skill_info->base_score_plus;
  if (u->player) add_level = true;
}

void sc_info::RedoLevel() {
  if (!player_unit || player_unit->level <= 0) return;
  --player_unit->level;
  if (player_unit->health > 10) player_unit->health -= 10;
  add_level = true;
}

void sc_info::AddFullExp() {
  if (player_unit && player_unit->health < 1000) player_unit->health += 10;
}

// ---- kings and warlords ----

void sc_info::SetKing(sc_global_unit* u, int office) {
  if (!u || !u->global_unit) return;
  ClassGlobalMapUnit& m = *u->global_unit;
  ClassClan& c = *clan.at(static_cast<size_t>(m.clan));
  // The player's clan has no successors: its offices follow the player.
  if (office != m.king && !c.unit.empty() && m.clan != 0) {
    if (m.king == 1) {
      const int next = PassOffice(*this, c, 1);
      if (next >= 0) c.king = next;
    } else if (m.king == 2) {
      const int next = PassOffice(*this, c, 2);
      if (next >= 0) c.warlord = next;
    }
  }
  if (office == 2 && c.warlord >= 0) {
    global_unit.at(static_cast<size_t>(c.warlord))->king = 0;
    ActivateKingAt(*this, c.warlord);
    c.warlord = m.index;
  } else if (office == 1 && c.king >= 0) {
    global_unit.at(static_cast<size_t>(c.king))->king = 0;
    ActivateKingAt(*this, c.king);
    c.king = m.index;
  }
  m.king = office;
  u->ActivateKing();
}

// ---- small resets ----

void sc_info::SetPlayerName(const std::string& name) {
  player_name = name;
  if (player_global_unit) player_global_unit->name_text = name;
  eng::Settings::SetString(save_slot::Key(save_index, "player_name"), name);
}

void sc_info::ResetLordDialog() {
  throne = 0;
  lord_support = 0;
  // Entries 4 and 5 are the throne talks; a shorter array has fewer to reset.
  auto reset = [](std::vector<int>& dialog) {
    for (size_t i = 4; i <= 5 && i < dialog.size(); ++i) dialog[i] = 0;
  };
  for (auto& m : global_unit)
    if (m) reset(m->dialog);
  for (auto& u : unit)
    if (u) reset(u->dialog);
}

void sc_info::ResetClanTribute() {
  if (!current_mod) return;
  for (int c : current_mod->all_clans) {
    ClassClan& cl = *clan.at(static_cast<size_t>(c));
    cl.tribute = 0;
    cl.tribute_my = 0;
  }
}

void sc_info::SaveStreamWriter() {
  if (!eng::File::WriteText("Assets/Data/Save/sv_file.vh", ""))
    eng::LogError("SaveStreamWriter: the file was not written");
}
