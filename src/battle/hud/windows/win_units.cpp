// Team and unit choice: the team strip under the balance rule, the offered unit types with the
// preview's portrait, bars, level and skills, and play.
#include "battle/hud/windows/win_units.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_game_internal.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/window_parts.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_inventory_clamp.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"

using game_detail::At;
using game_detail::TableText;

namespace {

constexpr int kTeamFullRow = 13;  // "The team is full."

void SetText(const eng::Ref<gui_label>& label, const std::string& text) {
  if (label) label->text = text;
}

void Portrait(windows* w, bool on) {
  if (sc_body_screen* body = w ? w->script_body_screen.get() : nullptr) body->Activate(on, 1, 0, 0, 0);
}

// Per team the participants standing in it; spectators are not counted.
std::vector<int> TeamCounts(const sc_game& g) {
  // Sized by the battle's teams, so the index is the team number. A record with a team number
  // beyond the list is skipped like a spectator.
  std::vector<int> count(g.team.size(), 0);
  for (const auto& r : g.all_player_info)
    if (r && r->team >= 0 && r->team < static_cast<int>(count.size())) ++count[static_cast<size_t>(r->team)];
  return count;
}

// The health the soldier spawns with, as the battle gives it.
int PreviewHealth(const ClassGlobalUnit& u, const sc_info* info) {
  if (u.hero) return u.health;
  int factor = 1;
  if (info && info->skill_info) {
    const auto& list = info->skill_info->skill;
    const size_t h = static_cast<size_t>(EnumSkill::Health);
    if (h < list.size() && list[h]) factor = list[h]->factor;
  }
  // The skill is held to 1 to 100 before it is multiplied, so a unit with skill 0 still has one
  // factor's worth of health. Skill 45 with a factor of 10 gives 450; without skill data the
  // factor is 1.
  return std::clamp(u.GetSkill(EnumSkill::Health), 1, 100) * factor;
}

// Power is strength, which grows to 30; accuracy the best of the ranged skills.
int PreviewPower(const ClassGlobalUnit& u) {
  // Whole-number scaling to percent: strength 15 gives 50, 10 gives 33, and anything above 30 is
  // held at 100.
  return std::clamp(u.GetBaseSkill(EnumBaseSkill::Strength) * 100 / 30, 0, 100);
}
int PreviewAccuracy(const ClassGlobalUnit& u) {
  const int best = std::max({u.GetSkill(EnumSkill::Bow), u.GetSkill(EnumSkill::Crossbow), u.GetSkill(EnumSkill::Throwing)});
  return std::clamp(best, 0, 100);
}

// The database's count; objects it cannot count (no protection value, or none in the
// database) count nothing, which a weapon slot's objects commonly do.
int Protection(const sc_info& info, const std::shared_ptr<ClassGlobalUnit>& unit, bool all_slots, bool random) {
  // The database's own count is tried first. The sum below runs only when it throws out_of_range,
  // and it passes over the objects that cannot be counted instead of giving up on the whole unit.
  try {
    return all_slots ? info.CalculateArmor(unit, true) : info.CalculateArmor(unit, false, random);
  } catch (const std::out_of_range&) {
  }
  float sum = 0;
  // Without all_slots the sum stops after the first three slots.
  for (size_t slot = 0; slot < unit->armor.size() && (all_slots || slot < 3); ++slot) {
    const auto& variants = unit->armor[slot];
    if (!variants || variants->value.empty()) continue;
    const int n = static_cast<int>(variants->value.size());
    // The pick is used as an index into the variants, so it has to stay below n. Without random
    // the first variant counts.
    const int pick = random ? eng::Random::Range(0, n) : 0;
    const ClassObject* o = game_detail::ObjectAt(&info, variants->value[static_cast<size_t>(pick)]);
    if (o && !o->info.empty()) sum += o->info[0];
  }
  return static_cast<int>(sum);
}

// count_1 is the filled part and count_0 the full length. The text is separate, so it can use
// another scale than the bar.
void SetBar(const eng::Ref<gui_bar>& bar, const std::string& text, float value, float full) {
  if (!bar) return;
  bar->text = text;
  bar->count_1 = value;
  bar->count_0 = full;
}

// Returns a slot's variants with at least one element, growing the armor list and filling in a 0
// as needed, so callers may use [0] unchecked. The slot must not be negative. The reference points
// into the shared ClassInt, so it outlives a later growth of the armor list.
std::vector<int>& Slot(ClassGlobalUnit& u, int slot) {
  if (u.armor.size() <= static_cast<size_t>(slot)) u.armor.resize(static_cast<size_t>(slot) + 1);
  auto& s = u.armor[static_cast<size_t>(slot)];
  if (!s) s = std::make_shared<ClassInt>();
  if (s->value.empty()) s->value = {0};
  return s->value;
}

}  // namespace

// Fills only the links the unit list lacks, so it can be repeated. Activate calls it too and so
// does not depend on which of them runs first.
void win_units::Start() {
  windows* w = script_windows.get();
  Game(w);
  if (list && w) {
    if (!list->script_info) list->script_info = w->script_info;
    if (!list->language) list->language = w->language;
    if (!list->script_windows) list->script_windows = w;
  }
}

void win_units::Activate() {
  if (eng::Cursor::lockState() == eng::CursorLockMode::Locked) eng::Cursor::SetLockState(eng::CursorLockMode::None);
  windows* w = script_windows.get();
  sc_game* g = Game(w);
  Start();
  if (!g) return eng::LogWarning("win_units: no battle manager; the window stays empty");
  if (button_play) button_play->text = Text(w, &sc_language::menu_button, 3);
  // Label i takes row 2 + i, so the four labels read rows 2 to 5; more labels than four are left
  // alone.
  for (size_t i = 0; i < label.size() && i < 4; ++i) SetText(label[i], Text(w, &sc_language::window_level, 2 + static_cast<int>(i)));

  if (list_teams) {
    list_teams->element.clear();
    // A null team still gets an element, which keeps the element index equal to the team number.
    for (const auto& t : g->team) {
      auto e = std::make_shared<gui_inventory_clamp::ClassEement>();
      if (t) {
        e->text = t->team_name;
        if (t->color) e->color = t->color->color;
      }
      list_teams->element.push_back(e);
    }
    auto spectators = std::make_shared<gui_inventory_clamp::ClassEement>();
    spectators->text = "观察者";
    spectators->color = eng::Color::white();
    // Spectators come after the teams: with two teams this is element 2, which is no valid team
    // number, so CheckTeams lets it through.
    list_teams->element.push_back(spectators);
  }
  // ChoseTeam sets chosen even when it moves nobody, so a later opening does not shift the player
  // again while the flag stands.
  if (!chosen) ChoseTeam(0);
  if (list_teams && g->player_info) {
    list_teams->select_index = g->player_info->team < 0 ? -1 : g->player_info->team;
    // Both indices start equal, because a refused choice is taken back by copying the old index
    // over the new one.
    list_teams->select_index_old = list_teams->select_index;
  }
  // Comes last, since the team may just have been changed and the offered units are read from the
  // battle afterwards.
  LoadUnits();
}

void win_units::ChoseTeam(int team) {
  chosen = true;
  sc_game* g = Game(script_windows.get());
  if (!g || team < 0 || team >= static_cast<int>(g->team.size())) return;
  const std::vector<int> count = TeamCounts(*g);
  for (size_t k = 0; k < count.size(); ++k)
    if (count[k] + 1 < count[static_cast<size_t>(team)]) {
      if (list_teams) list_teams->select_index = list_teams->select_index_old = static_cast<int>(k);
      g->SetTeam(static_cast<int>(k));
      return;
    }
}

// Refuses a team that is already at least two ahead of another: with 5 and 3 team 0 is refused,
// with 4 and 3 it is allowed. A number outside the team list passes, which is how spectating gets
// through.
bool win_units::CheckTeams(int team) {
  sc_game* g = Game(script_windows.get());
  if (!g || team < 0 || team >= static_cast<int>(g->team.size())) return true;
  const std::vector<int> count = TeamCounts(*g);
  for (int c : count)
    if (c + 1 < count[static_cast<size_t>(team)]) return false;
  return true;
}

void win_units::LoadUnits() {
  windows* w = script_windows.get();
  sc_game* g = Game(w);
  if (!g) return;
  sc_player_info* pi = g->player_info.get();
  // A spectator has no unit to choose, so the list and the preview are left untouched.
  if (pi && pi->team < 0) return;
  if (label_clan) {
    // Emptied first, so that a clan missing from the content does not leave the former clan's name
    // standing.
    label_clan->text.clear();
    if (!g->player_units.empty() && g->player_units.front())
      if (const ClassClan* clan = game_detail::Clan(w->script_info.get(), g->player_units.front()->clan)) {
        label_clan->text = Text(w, &sc_language::clan_name, clan->name_index);
        if (label_clan->gui_style) label_clan->gui_style->normal.textColor = clan->color;
      }
  }
  if (list) {
    list->Reset();
    // The list gets its own vector, so later changes to the battle's vector do not alter its
    // length; the entries themselves are shared. The stored type number is not checked here, as
    // CreateUnit clamps it.
    list->unit = std::make_shared<std::vector<std::shared_ptr<ClassGlobalTypeUnit>>>(g->player_units);
    if (pi) list->select_num = pi->current_type;
  }
  Portrait(w, true);
  CreateUnit();
}

// Turns the selected offer into the preview: it finds the clan's template, clones it, fits the
// race weapon, then works out protection, portrait and skills from the result. An empty list
// changes nothing.
void win_units::CreateUnit() {
  if (!list || !list->unit || list->unit->empty()) return;
  windows* w = script_windows.get();
  sc_game* g = Game(w);
  const sc_info* info = w ? w->script_info.get() : nullptr;
  auto& offered = *list->unit;
  // A selection left from a longer list is pulled into range: 5 with three types offered becomes
  // 2. The range is valid because an empty list has already returned.
  list->select_num = std::clamp(list->select_num, 0, static_cast<int>(offered.size()) - 1);
  const ClassGlobalTypeUnit* entry = offered[static_cast<size_t>(list->select_num)].get();
  const ClassClan* clan = entry ? game_detail::Clan(info, entry->clan) : nullptr;
  const ClassGlobalUnit* tpl = clan ? At(clan->units, entry->type) : nullptr;
  if (!tpl) {
    eng::LogWarning("win_units: the offered unit type is not in the content database; no preview");
    return;
  }
  // The weapon race below rewrites slots, so it works on a clone and not on the content database's
  // template.
  unit = tpl->Clone(true);

  if (g && g->game_mod == EnumGameMod::WeaponRace) {
    // Leaves one variant per slot, so the random pick in the protection count has only one object
    // to choose.
    for (auto& slot : unit->armor)
      if (slot && slot->value.size() > 1) slot->value.erase(slot->value.begin() + 1, slot->value.end());
    if (const sc_player_info* pi = g->player_info.get()) {
      // A chain of lookups from team to clan mode to unit group to stage, each giving null when
      // the one before is missing. If any link fails, the clone keeps its own weapons.
      const ClassTeam* t = At(g->team, pi->team);
      const ClassClanGameMod* set = t ? game_detail::ClanMode(info, t->clan, g->game_mod) : nullptr;
      const ClassCGMMans* group = set ? At(set->man, pi->current_unit) : nullptr;
      const ClassCGMMan* stage = group ? At(group->man, list->select_num) : nullptr;
      if (stage && pi->current_weapon >= 0 && pi->current_weapon < static_cast<int>(stage->weapon_race.size())) {
        const int weapon = stage->weapon_race[static_cast<size_t>(pi->current_weapon)];
        std::vector<int>& ranged = Slot(*unit, kRangedSlot);
        // The race weapon takes over the slot the unit fights with: a unit with a ranged weapon
        // gets it there and loses its melee weapon, any other unit gets it in the melee slot. So
        // only one of the two slots is armed by this step.
        if (ranged[0] != 0) {
          ranged[0] = weapon;
          Slot(*unit, kMeleeSlot)[0] = 0;
        } else {
          Slot(*unit, kMeleeSlot)[0] = weapon;
        }
      }
    }
  }

  if (info) {
    // Counted after the weapon change, so the figures fit the unit shown. It is done once per
    // preview and not in Update, where a random variant would be drawn anew each frame and make
    // the bar jump.
    armor = Protection(*info, unit, false, true);
    defence = Protection(*info, unit, true, false);
  }
  if (sc_body_screen* body = w ? w->script_body_screen.get() : nullptr)
    body->CreateUnit(unit, true, true, true, false, false, true, true, 0);
  // A text table the content lacks leaves the panel empty rather than the window half-built.
  if (w) try {
      w->AddSkills(skills.get(), unit);
    } catch (const std::out_of_range& e) {
      eng::LogWarning(std::string("win_units: the skills cannot be listed: ") + e.what());
      if (skills) skills->objects.clear();
    }
}

void win_units::Update() {
  windows* w = script_windows.get();
  sc_game* g = Game(w);
  if (!g) return;
  sc_player_info* pi = g->player_info.get();
  const bool has_entries = list && list->unit && !list->unit->empty();

  if (has_entries && unit) {
    SetText(label_level, std::to_string(unit->level) + "-" + Text(w, &sc_language::window_level, 0));
    const int health = PreviewHealth(*unit, w->script_info.get());
    // Text and bar use different scales: health 450 reads "45/100" and fills 450 of 1000. Armor
    // does the same with 5 and 500, so 230 reads "46/100".
    if (bar.size() > 0) SetBar(bar[0], std::to_string(health / 10) + "/100", static_cast<float>(health), 1000);
    const int power = PreviewPower(*unit), accuracy = PreviewAccuracy(*unit);
    if (bar.size() > 1) SetBar(bar[1], std::to_string(power) + "/100", static_cast<float>(power), 100);
    if (bar.size() > 2) SetBar(bar[2], std::to_string(accuracy) + "/100", static_cast<float>(accuracy), 100);
    if (bar.size() > 3) SetBar(bar[3], std::to_string(armor / 5) + "/100", static_cast<float>(armor), 500);
    SetBar(bar_defence, Text(w, &sc_language::window_level, 5), static_cast<float>(armor), 500);
    if (pi)
      SetBar(bar_experience, Text(w, &sc_language::gwn_other, 129), static_cast<float>(pi->experience),
             static_cast<float>(pi->experience_max));
  }

  if (list && list->selected) {
    list->selected = false;
    CreateUnit();
  }

  if (list_teams && list_teams->selected) {
    list_teams->selected = false;
    const int choice = list_teams->select_index;
    if (CheckTeams(choice)) {
      // The team is set before LoadUnits, which reads the player's team and the units on offer.
      g->SetTeam(choice);
      LoadUnits();
    } else {
      // The strip has already moved to the refused team, so it is put back before the message
      // opens.
      list_teams->select_index = list_teams->select_index_old;
      if (w) w->OpenHelpBox(Text(w, &sc_language::gwn_help_simple, kTeamFullRow));
    }
  }

  const bool play_pressed = button_play && button_play->down_pressed;
  if (button_play) button_play->down_pressed = false;
  // Besides a press, the start of play in the Standard mode ends the choice with whatever unit is
  // selected.
  if (play_pressed || (g->game_mod == EnumGameMod::Standard && g->round_condition == EnumRoundCondition::play)) {
    Portrait(w, false);
    w->ActivateWindow(EnumWindow::none);
    // Read again because team changes and window calls ran since the pointer was taken at the top.
    pi = g->player_info.get();
    // A spectator, or a player with no units on offer, only gets the window closed and is not
    // spawned.
    if (pi && pi->team >= 0 && has_entries) {
      const int sel = std::clamp(list->select_num, 0, static_cast<int>(list->unit->size()) - 1);
      if (const ClassGlobalTypeUnit* entry = (*list->unit)[static_cast<size_t>(sel)].get()) {
        // The chosen unit has to be in the participant's record before the spawn is asked for.
        g->SetPIUnit(entry->clan, entry->type, sel);
        g->SpawnAndPlay(true);
      }
    }
    // Emptied only after the spawn, because entry points into the list's own vector.
    if (list) list->Reset();
  }

  if (label_timer) {
    // The countdown belongs to room play: offline, or once the timer has run out, the label is
    // hidden instead of showing 0.
    const bool show = eng::Network::InRoom() && g->game_timer > 0;
    label_timer->SetEnabled(show);
    if (show) label_timer->text = std::to_string(static_cast<long>(std::lround(g->game_timer)));
  }
}
