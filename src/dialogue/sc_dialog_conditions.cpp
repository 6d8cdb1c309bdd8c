// The conditions of a conversation: which root opens it, which child a condition node takes,
// which replies and answer lines show, and whether a priced reply is paid.
#include <limits>

#include "battle/characters/ai/sc_bot_town.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/records/battle.h"
#include "data/sc_info.h"
#include "dialogue/sc_dialog.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {
// The value is the left operand: with less, 3 against 5 holds and 5 against 5 does not. A
// comparison kind outside the five cases yields false.
bool Compare(EnumCompareType compare, int value, int reference) {
  switch (compare) {
    case EnumCompareType::equal:
      return value == reference;
    case EnumCompareType::greater:
      return value > reference;
    case EnumCompareType::less:
      return value < reference;
    case EnumCompareType::greater_or_equal:
      return value >= reference;
    case EnumCompareType::less_or_equal:
      return value <= reference;
  }
  return false;
}

// Adds in 64 bits and caps the total at the largest int, so that large armies cannot wrap to a
// negative power. Empty references are skipped, and an empty list gives 0, a case that
// army_power_ratio has to handle before it divides.
int PowerOf(const std::vector<eng::Ref<sc_global_unit>>& units) {
  long long sum = 0;
  for (const auto& u : units)
    if (u) sum += u->power;
  return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}
}  // namespace

// Tests the elements in order and stops at the first one that decides the result. The order
// matters because some elements do more than read: persuasion rolls the dice, and player_paid
// takes money when _pressed is set. Elements behind the deciding one neither roll nor charge. With
// no elements, or only null ones, "all" holds and "one" fails.
bool sc_dialog::CheckCondition(const std::shared_ptr<ClassDialogCondition>& _condition, bool _pressed) {
  if (!_condition) return true;  // an element without a guard
  switch (_condition->type) {
    case EnumDialogConditionType::all:
      for (const auto& e : _condition->element)
        if (e && !CheckConditionElement(*e, _pressed)) return false;
      return true;
    case EnumDialogConditionType::one:
      for (const auto& e : _condition->element)
        if (e && CheckConditionElement(*e, _pressed)) return true;
      return false;
  }
  // Reached only for a guard type other than "all" and "one"; such a guard refuses.
  return false;
}

// This lookup, like MapUnit, Army and Memory below, tests only for player; any other unit value
// means the respondent.
std::shared_ptr<ClassGlobalUnit> sc_dialog::Person(EnumInsertUnit _unit) const {
  return _unit == EnumInsertUnit::player ? player : respondent;
}
std::shared_ptr<ClassGlobalMapUnit> sc_dialog::MapUnit(EnumInsertUnit _unit) const {
  return _unit == EnumInsertUnit::player ? global_player : global_respondent;
}
sc_global_unit* sc_dialog::Army(EnumInsertUnit _unit) const {
  return _unit == EnumInsertUnit::player ? script_global_player.get() : script_global_respondent.get();
}

// Chooses which conversation memory a side uses. The unit's own record comes first, but only once
// its list has entries; otherwise the list on the map unit is used, even if that one is empty.
// Reads and writes both come through here, so they agree on the list.
std::vector<int>* sc_dialog::Memory(EnumInsertUnit _unit) const {
  const auto& entry = _unit == EnumInsertUnit::player ? unit_player : unit_respondent;
  if (entry && !entry->dialog.empty()) return &entry->dialog;
  // The returned pointer leads into a map unit that the member global_player or global_respondent
  // keeps alive, so use it at once and do not hold it across a change of sides.
  if (const auto map_unit = MapUnit(_unit)) return &map_unit->dialog;
  return nullptr;
}

// A side without memory and a list too short for the slot both read as 0, so authored conditions
// cannot tell "not written yet" from a stored 0.
int sc_dialog::GetDialog(EnumInsertUnit _unit, EnumDialogParam _param) const {
  const std::vector<int>* m = Memory(_unit);
  const size_t slot = static_cast<size_t>(_param);
  return m && slot < m->size() ? (*m)[slot] : 0;
}

void sc_dialog::SetDialog(EnumInsertUnit _unit, EnumDialogParam _param, int _value) {
  std::vector<int>* m = Memory(_unit);
  const size_t slot = static_cast<size_t>(_param);
  if (!m) return eng::LogWarning("dialog: no conversation memory to write slot " + std::to_string(slot));
  // Grows the list just far enough and fills the gap with 0, which is what GetDialog gave for
  // those slots before. Writing slot 5 into a list of three makes it six long, with slots 3 and 4
  // at 0.
  if (slot >= m->size()) m->resize(slot + 1, 0);
  (*m)[slot] = _value;
}

// A fresh roll on each call, with nothing remembered, so testing the same condition twice can give
// two answers. A person without skills, or a missing campaign record, fails the roll.
bool sc_dialog::PersuasionRoll(const std::shared_ptr<ClassGlobalUnit>& _person) const {
  if (!_person || !_person->skills || !script_info) return false;
  const auto& s = *_person->skills;
  const size_t persuasion = static_cast<size_t>(EnumSkill::Persuasion), charisma = 3;
  // Charisma counts half, rounded down, and a missing skill counts 0. Persuasion 30 and charisma
  // 25 give 30 + 12 = 42; the upper bound of the range is excluded, so the rolls 0 to 41 succeed.
  const int score = (persuasion < s.skill.size() && s.skill[persuasion] ? s.skill[persuasion]->score : 0) +
                    (charisma < s.base_skill.size() && s.base_skill[charisma] ? s.base_skill[charisma]->score : 0) / 2;
  return eng::Random::Range(0, script_info->skill_info->conviction_random) < score;
}

// Tests one element. For most kinds value_bool is the wanted outcome: the fact is worked out first
// and then compared with it, so false turns the condition round. Missing data is different: where
// needs() is used, the condition fails and is logged whatever value_bool says, so a negated
// condition does not pass just because its subject is absent.
bool sc_dialog::CheckConditionElement(const ClassDialogConditionElement& e, bool _pressed) {
  const bool vb = e.value_bool;
  const auto map_unit = MapUnit(e.unit);
  const auto needs = [&](bool present, const char* what) {
    if (!present)
      eng::LogWarning("dialog: condition " + std::to_string(static_cast<int>(e.condition)) + " has no " + what);
    return present;
  };
  // The comparison itself is matched with value_bool: "greater" with value_bool false holds for
  // values up to and including the reference.
  const auto cmp = [&](int value, int reference) { return Compare(e.compare, value, reference) == vb; };
  // Two clans without a relation record count as being at peace, so at_peace holds for them and
  // at_war does not.
  const auto relation = [&](EnumClanRespectType state) {
    if (!needs(global_player && script_info, "player's clan")) return false;
    const auto record = script_info->GetRespectRecord(global_player->clan, RespondentClan());
    return ((record ? record->state : EnumClanRespectType::Peace) == state) == vb;
  };
  // A home number below 1 means no home. A number above 0 counts as a home only if it points to an
  // existing map unit whose attack flag is set; an index past the end of the list or an empty
  // entry counts as having none.
  const auto home = [&](const std::shared_ptr<ClassGlobalMapUnit>& u) {
    if (!needs(u != nullptr, "map unit")) return false;
    if (u->home < 1) return !vb;
    const auto h = script_info && static_cast<size_t>(u->home) < script_info->global_unit.size()
                       ? script_info->global_unit[static_cast<size_t>(u->home)]
                       : nullptr;
    return (h && h->attack) == vb;
  };
  switch (e.condition) {
    case EnumAnswerCondition::none:
      return true;
    case EnumAnswerCondition::no_title:
      // The king field holds 0 for no title, 1 for king and 2 for warlord; the three title
      // conditions read the same field.
      return needs(map_unit != nullptr, "map unit") && (map_unit->king == 0) == vb;
    // This kind and the next ignore value_bool; to ask for the opposite, use the other kind.
    case EnumAnswerCondition::player_male:
      return player && player->man == 0;
    case EnumAnswerCondition::player_female:
      return player && player->man == 1;
    case EnumAnswerCondition::player_clan_unchanged:
      return needs(global_player != nullptr, "player map unit") && (global_player->old_clan == global_player->clan) == vb;
    case EnumAnswerCondition::respondent_clan_unchanged:
      return needs(global_respondent != nullptr, "respondent map unit") &&
             (global_respondent->old_clan == global_respondent->clan) == vb;
    case EnumAnswerCondition::king:
      return needs(map_unit != nullptr, "map unit") && (map_unit->king == 1) == vb;
    case EnumAnswerCondition::warlord:
      return needs(map_unit != nullptr, "map unit") && (map_unit->king == 2) == vb;
    case EnumAnswerCondition::same_clan:
      return needs(global_player && global_respondent, "map units") &&
             (global_player->clan == global_respondent->clan) == vb;
    case EnumAnswerCondition::player_clan:
      return needs(global_player != nullptr, "player map unit") && (global_player->clan == e.value_int) == vb;
    case EnumAnswerCondition::respondent_clan:
      return needs(global_respondent != nullptr, "respondent map unit") &&
             (global_respondent->clan == e.value_int) == vb;
    case EnumAnswerCondition::dialog_param:
      return cmp(GetDialog(e.unit, e.dialog_param), e.value_int);
    case EnumAnswerCondition::player_has_home:
      return home(global_player);
    case EnumAnswerCondition::respondent_has_home:
      return home(global_respondent);
    case EnumAnswerCondition::player_caught_respondent:
      return needs(script_global_windows.get() != nullptr, "campaign window manager") &&
             script_global_windows->player_hit_unit == vb;
    case EnumAnswerCondition::at_war:
      return relation(EnumClanRespectType::War);
    case EnumAnswerCondition::at_peace:
      return relation(EnumClanRespectType::Peace);
    case EnumAnswerCondition::allied:
      return relation(EnumClanRespectType::Union);
    case EnumAnswerCondition::army_power_ratio: {
      if (!needs(script_global_windows.get() != nullptr, "campaign window manager")) return false;
      const int enemy = PowerOf(script_global_windows->unit_1);
      // The division drops the fraction before the limit is tested. Powers of 900 against 300 give
      // q = 3, and 100 / 3 = 33.3 passes a value_float of 30. Powers of 400 against 1000 give q =
      // 0, which counts as above any limit. An enemy power of 0 also sets q to 0, which avoids
      // dividing by zero.
      const int q = enemy == 0 ? 0 : PowerOf(script_global_windows->unit_0) / enemy;
      const bool above = q == 0 || 100.0f / static_cast<float>(q) > e.value_float;  // 100 / 0: no limit
      return above == vb;
    }
    case EnumAnswerCondition::squad_has_room:
      return needs(script_info.get() != nullptr, "campaign") &&
             (script_info->GetSaveMaxSolders() < script_info->GetMaxSolders()) == vb;
    case EnumAnswerCondition::hero_in_squad:
      return needs(script_info && respondent, "respondent") &&
             script_info->CheckHero(respondent->clan, respondent->type) == vb;
    case EnumAnswerCondition::player_paid: {
      if (!needs(script_info.get() != nullptr, "campaign")) return false;
      // Read once, before any payment, so the result below still reflects the purse as it was
      // before the price was taken.
      const bool can_pay = script_info->CheckMoney(e.value_int);
      // Offering or listing a reply only tests; the money goes when the player pressed it
      // and can pay.
      if (_pressed && can_pay && vb) AddMoney(-e.value_int);
      return can_pay == vb;
    }
    case EnumAnswerCondition::bot_dialog_param: {
      if (!needs(script_talk_man.get() != nullptr, "townsman")) return false;
      const auto& m = script_talk_man->dialog;
      const size_t slot = static_cast<size_t>(e.dialog_param_bot);
      // A slot the townsman's memory does not reach reads as 0, as in GetDialog.
      return cmp(slot < m.size() ? m[slot] : 0, e.value_int);
    }
    case EnumAnswerCondition::bookseller_in_tavern:
      return needs(build_info != nullptr, "building") && build_info->bookseller == vb;
    case EnumAnswerCondition::traveller_in_tavern:
      return needs(build_info != nullptr, "building") && build_info->traveler == vb;
    case EnumAnswerCondition::hero_in_tavern:
      // The negation binds before the comparison: "the hero list is not empty" is what gets
      // matched with value_bool.
      return needs(build_info != nullptr, "building") && !build_info->heroes.empty() == vb;
    case EnumAnswerCondition::bot_saw_person: {
      if (!needs(script_talk_man.get() != nullptr, "townsman")) return false;
      const auto& saw = script_talk_man->see_unit_tavern;
      // A negative param, or one past the end of the list, counts as a person not seen.
      return (e.param >= 0 && static_cast<size_t>(e.param) < saw.size() && saw[static_cast<size_t>(e.param)]) == vb;
    }
    case EnumAnswerCondition::player_persuaded:
      // With value_bool false this holds when the roll fails, which includes a player without
      // skills.
      return PersuasionRoll(player) == vb;
    case EnumAnswerCondition::respondent_persuaded:
      return PersuasionRoll(respondent) == vb;
    case EnumAnswerCondition::soldier_count:
      return needs(map_unit != nullptr, "map unit") && cmp(map_unit->unit_count, e.value_int);
    case EnumAnswerCondition::relation:
      // Only the first relation entry is compared; the emptiness test in front of it keeps the
      // index valid.
      return needs(unit_respondent && !unit_respondent->relation.empty(), "respondent relation") &&
             cmp(unit_respondent->relation[0], e.value_int);
    case EnumAnswerCondition::in_battle: {
      sc_global_unit* army = Army(e.unit);
      return needs(army != nullptr, "army") && (army->fight.get() != nullptr) == vb;
    }
    case EnumAnswerCondition::soldiers_vs_minimum:
      return needs(map_unit != nullptr, "map unit") && cmp(map_unit->unit_count, map_unit->min_units);
    case EnumAnswerCondition::move_dialog_param: {
      // Reads the respondent's army whatever e.unit says. The param is a slot number as listed in
      // EnumDialogMove.
      sc_global_unit* army = script_global_respondent.get();
      if (!needs(army && army->script_move, "respondent army")) return false;
      const auto& m = army->script_move->dialog;
      return cmp(e.param >= 0 && static_cast<size_t>(e.param) < m.size() ? m[static_cast<size_t>(e.param)] : 0,
                 e.value_int);
    }
    case EnumAnswerCondition::soldiers_vs_maximum:
      return needs(map_unit != nullptr, "map unit") && cmp(map_unit->unit_count, map_unit->max_units);
    case EnumAnswerCondition::fame_for_king:
      // The fame and respect thresholds are strict: a value equal to the threshold is not enough.
      // Without the campaign record they fail without a log line.
      return script_info && (script_info->fame > script_info->info_king_fame) == vb;
    case EnumAnswerCondition::respect_for_king:
      return script_info && (script_info->respect > script_info->info_king_respect) == vb;
    case EnumAnswerCondition::fame_for_warlord:
      return script_info && (script_info->fame > script_info->info_warlord_fame) == vb;
    case EnumAnswerCondition::respect_for_warlord:
      return script_info && (script_info->respect > script_info->info_warlord_respect) == vb;
    case EnumAnswerCondition::bandit:
      // Bandits are recognised by clan number 15 alone.
      return needs(map_unit != nullptr, "map unit") && (map_unit->clan == 15) == vb;
    case EnumAnswerCondition::soldiers_for_retreat: {
      // The index is checked before GetDifficultyClass is called; a difficulty outside the list
      // becomes null and is logged as missing below.
      const auto difficulty =
          script_info && script_info->difficulty >= 0 &&
                  static_cast<size_t>(script_info->difficulty) < script_info->difficulties.size()
              ? script_info->GetDifficultyClass()
              : nullptr;
      return needs(map_unit && difficulty, "map unit or difficulty") && cmp(map_unit->unit_count, difficulty->retreat);
    }
  }
  return true;  // kinds outside the table hold
}
