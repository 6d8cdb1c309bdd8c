// The skills window: spending, undo, the explanations and leaving.
#include "campaign/windows/gwnui_skills.h"

#include <algorithm>
#include <string>

#include "battle/hud/windows.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_kit.h"

namespace skills_window {

void SetText(eng::UI::Text* t, const std::string& s) {
  if (t) t->text = s;
}

// Update calls this for many objects every frame, so the state is compared first and SetActive
// runs on a real change.
void Show(eng::Object* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
void Show(eng::Transform* t, bool on) {
  if (t) Show(t->gameObject(), on);
}

// A bar drawn by the horizontal scale of its rectangle.
void SetBar(eng::RectTransform* bar, float fraction) {
  if (!bar) return;
  eng::Transform& t = bar->gameObject()->transform();
  eng::Vector3 s = t.localScale();
  // Keeps an overfull or negative value inside the frame: 1.2 is drawn as 1.
  s.x = std::clamp(fraction, 0.0f, 1.0f);
  t.SetLocalScale(s);
}

// A maximum of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
float Ratio(int value, int max) { return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f; }

// Gives null both for a row outside the list and for an empty slot, so callers need one test. The
// list keeps ownership.
template <class T>
T* At(const std::vector<std::shared_ptr<T>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace skills_window

using skills_window::At;
using skills_window::Ratio;
using skills_window::SetBar;
using skills_window::SetText;

// The order matters: AddUnits needs the army, and CalculateUnit needs the list and the selection
// that AddUnits leaves.
void gwnui_skills::Activate() {
  // 1. Row names.
  for (size_t k = 0; k < base_skill.size(); ++k)
    if (ui_skill* row = base_skill[k].get())
      SetText(row->text_name.get(), LanguageText(language.get(), &sc_language::base_skills, static_cast<int>(k)));
  for (size_t k = 0; k < skill.size(); ++k)
    if (ui_skill* row = skill[k].get())
      SetText(row->text_name.get(), LanguageText(language.get(), &sc_language::skills, static_cast<int>(k)));
  ShowInfo(false);
  // 2. The player's army.
  global_unit = script_info && !script_info->global_unit.empty() ? script_info->global_unit.front() : nullptr;
  // The first character is the default; AddUnits may move the selection.
  current_unit = 0;
  AddUnits();
  CalculateUnit();
  // 3. A level just gained.
  if (script_info && script_info->add_level) {
    if (audio_source_level) audio_source_level->Play();
    script_info->add_level = false;
  }
}

// Stores positions in the army's list, not the groups: an army of character, spearmen, character
// gives 0 and 2. The positions hold while the army's list keeps its order, so run this again after
// changing it.
void gwnui_skills::AddUnits() {
  units.clear();
  if (global_unit && script_info) {
    for (size_t i = 0; i < global_unit->unit.size(); ++i) {
      const auto& group = global_unit->unit[i];
      if (!group) continue;
      std::shared_ptr<ClassGlobalUnit> record;
      // A type missing from the clans is logged and skipped, so one bad group doesn't keep the
      // window from opening.
      try {
        record = script_info->GetClanUnit(group->clan, group->type);
      } catch (const std::exception&) {
        eng::LogWarning("gwnui_skills: the army holds unit " + std::to_string(group->type) + " of clan " +
                        std::to_string(group->clan) + ", which the clans lack");
        continue;
      }
      if (!record || !record->character) continue;
      units.push_back(static_cast<int>(i));
      // Starts on the character the manager asked for. current_unit counts within `units`, so the
      // entry just added is size - 1 and not i.
      if (script_global_windows && script_global_windows->menu_skills_unit == group)
        current_unit = static_cast<int>(units.size()) - 1;
    }
  }
  // Switching makes sense with two or more characters.
  const bool many = units.size() > 1;
  skills_window::Show(button_unit_next.get(), many);
  skills_window::Show(button_unit_prev.get(), many);
}

// Loads the selected character and takes the copy that undo returns to. Points spent on the
// previous character can't be undone after this, because its copy is dropped here. Everything is
// cleared first, so an early exit leaves nothing of the last character.
void gwnui_skills::CalculateUnit() {
  unit_type.reset();
  unit.reset();
  old_skills.reset();
  added_health = 0;
  if (units.empty() || !global_unit || !script_info) {
    Change(false);
    return;
  }
  current_unit = std::clamp(current_unit, 0, static_cast<int>(units.size()) - 1);
  // Two steps: current_unit picks an entry of `units`, and that entry is the row in the army.
  unit_type = global_unit->unit[static_cast<size_t>(units[static_cast<size_t>(current_unit)])];
  unit = script_info->GetClanUnit(unit_type->clan, unit_type->type);
  defence = script_info->CalculateArmor(unit, false);
  // A separate copy is needed because the plus buttons change unit->skills in place.
  if (unit && unit->skills) old_skills = unit->skills->Clone();
  Change(false);
}

// The undo button is visible exactly while a change is marked.
void gwnui_skills::Change(bool _value) {
  changed = _value;
  skills_window::Show(button_undo.get(), _value);
}

void gwnui_skills::PlaySound(const std::shared_ptr<ClassAudio>& _sound) {
  if (!audio_source || !_sound || _sound->audio.empty()) return;
  audio_source->PlayOneShot(eng::Resources::Load<eng::AudioClip>(_sound->audio.path), _sound->volume);
}

// Turns one free point into one point of the base skill plus score_plus points for the skills
// under it. With score_plus 3, a score of 2, base 4 and 0 skill points become 1, 5 and 3. Nothing
// is spent at the maximum or without free points.
void gwnui_skills::PressButtonBaseSkillPlus(int _index) {
  if (unit && unit->skills && script_info && script_info->skill_info) {
    ClassSkills& s = *unit->skills;
    ClassBaseSkill* base = At(s.base_skill, _index);
    if (base && s.score > 0 && base->score < script_info->skill_info->max_base_score) {
      --s.score;
      ++base->score;
      base->score_skills += script_info->skill_info->score_plus;
    }
  }
  PlaySound(At(sound, 1) ? sound[1] : nullptr);
  Change(true);
}

// Spends a point of the base skill that the rule names, not one of the character's free points.
// Without a rule there is no base skill to pay from, so nothing is raised.
void gwnui_skills::PressButtonSkillPlus(int _index) {
  if (unit && unit->skills && script_info && script_info->skill_info) {
    ClassSkills& s = *unit->skills;
    const ClassSkillInfo* rule = At(script_info->skill_info->skill, _index);
    ClassSkill* target = At(s.skill, _index);
    ClassBaseSkill* base = rule ? At(s.base_skill, rule->base_skill) : nullptr;
    if (target && base && base->score_skills > 0 && target->score < script_info->skill_info->max_score) {
      --base->score_skills;
      ++target->score;
      if (_index == static_cast<int>(EnumSkill::Health)) {
        // Health lives on the unit and not in the skills, so the undo copy doesn't cover it. The
        // gain is measured instead of assumed: 100 rising to 110 adds 10 to what undo takes back.
        const int before = unit->health;
        script_info->AddHealthUnit(unit, 1);
        added_health += unit->health - before;
      }
    }
  }
  PlaySound(At(sound, 1) ? sound[1] : nullptr);
  Change(true);
}

void gwnui_skills::PressButtonUndo() {
  if (unit && old_skills) {
    // Cloned again instead of handed over, so the saved copy stays untouched and serves for
    // further undos.
    unit->skills = old_skills->Clone();
    // Without this, spending on Health and undoing again and again raised health for ever.
    unit->health -= added_health;
  }
  // The raised health has been taken back, so a second undo must subtract nothing.
  added_health = 0;
  Change(false);
}

void gwnui_skills::PressButtonNextUnit() {
  if (units.empty()) return;
  // Wraps round: after the last character comes the first.
  current_unit = (current_unit + 1) % static_cast<int>(units.size());
  CalculateUnit();
}

void gwnui_skills::PressButtonPreviousiUnit() {
  if (units.empty()) return;
  const int n = static_cast<int>(units.size());
  // Adding n keeps the value from going negative, since -1 % 3 is -1 in C++. With three
  // characters, going back from 0 gives (0 - 1 + 3) % 3 = 2.
  current_unit = (current_unit - 1 + n) % n;
  CalculateUnit();
}

void gwnui_skills::ShowInfo(bool _on) {
  if (skill_info) skills_window::Show(skill_info->gameObject(), _on);
}

void gwnui_skills::PressButtonBaseSkillInfo(int _index) {
  // Rows 0 to 4 are accepted; for any other the panel stays as it is.
  if (!skill_info || _index < 0 || _index >= 5) return;
  const sc_language* lang = language.get();
  const std::string name = LanguageText(lang, &sc_language::base_skills, _index);
  SetText(skill_info->text_name.get(), name);
  SetText(skill_info->text_info.get(), name + " - " + LanguageText(lang, &sc_language::base_skills_info, _index));
  const ClassBaseSkillInfo* rule =
      script_info && script_info->skill_info ? At(script_info->skill_info->base_skill, _index) : nullptr;
  SetText(skill_info->text_type.get(), rule ? LanguageText(lang, &sc_language::skills_type, rule->type) : "");
  // The panel is shared with the skill explanations, so the line left by the last skill has to be
  // cleared.
  SetText(skill_info->text_experience.get(), "");
  ShowInfo(true);
  PlaySound(At(sound, 0) ? sound[0] : nullptr);
}

void gwnui_skills::PressButtonSkillInfo(int _index) {
  if (!skill_info || _index < 0 || _index >= 30) return;
  const sc_language* lang = language.get();
  const std::string name = LanguageText(lang, &sc_language::skills, _index);
  SetText(skill_info->text_name.get(), name);
  SetText(skill_info->text_info.get(), name + " - " + LanguageText(lang, &sc_language::skills_info, _index));
  const ClassSkillInfo* rule =
      script_info && script_info->skill_info ? At(script_info->skill_info->skill, _index) : nullptr;
  // The English words are passed as fallback captions for the text table.
  std::string type, how = LanguageText(lang, &sc_language::gwn_other, 124, "How to improve") + ":";
  if (rule) {
    type = LanguageText(lang, &sc_language::skills_type, rule->type);
    // Zero stands for no second skill, so skill 0 can't be named here.
    if (rule->second_skill > 0)
      type += " " + LanguageText(lang, &sc_language::gwn_other, 125, "The second skill") + " - " +
              LanguageText(lang, &sc_language::skills, rule->second_skill);
    // Adds one phrase for each way of gaining experience listed in the rule.
    for (int e : rule->experience) how += " " + LanguageText(lang, &sc_language::skills_experience, e);
  }
  SetText(skill_info->text_type.get(), type);
  SetText(skill_info->text_experience.get(), how);
  ShowInfo(true);
  PlaySound(At(sound, 0) ? sound[0] : nullptr);
}

void gwnui_skills::PressButtonCloseSkillInfo(int) { ShowInfo(false); }

void gwnui_skills::Back() {
  ShowInfo(false);
  // Within the campaign, leaving also checks experience and refreshes the squad's skills. With no
  // campaign manager, the other window set is just told to go back.
  if (global_windows* w = script_global_windows.get()) {
    w->Back();
    if (script_info && script_info->script_global_game) script_info->script_global_game->CheckExperience(false);
    // Dropped so that the next opening doesn't jump to this character again; AddUnits looks for
    // it.
    w->menu_skills_unit.reset();
    if (script_info && script_info->script_global_player) script_info->script_global_player->SetSquadSkills();
  } else if (script_windows) {
    script_windows->Back();
  }
}

// Copies the shown character's skills and base skills onto unit 24 of clan 23 in the manager's SET
// data. Free points, experience and level are not copied.
void gwnui_skills::PressButtonSetSkills() {
  global_windows* w = script_global_windows.get();
  sc_info* target = w ? w->SET_script_info.get() : nullptr;
  if (!target || !unit || !unit->skills) return;
  // Both lists are measured before they are indexed, so smaller data ends in the warning below.
  ClassClan* clan = target->clan.size() > 23 ? target->clan[23].get() : nullptr;
  ClassGlobalUnit* hero = clan && clan->units.size() > 24 ? clan->units[24].get() : nullptr;
  if (!hero || !hero->skills) {
    eng::LogWarning("gwnui_skills: the SET data has no character 24 of clan 23");
    return;
  }
  hero->skills->skill = unit->skills->skill;
  hero->skills->base_skill = unit->skills->base_skill;
  eng::LogInfo("SET HERO  GOOD!!!");
}

void gwnui_skills::Update() {
  // Developer key: the player's level back to 1.
  if (eng::Input::GetKeyUp(eng::KeyCode::U) && script_info && script_info->player_unit) script_info->player_unit->level = 1;
  // Without a character or rules the texts keep their last contents.
  if (!unit || !unit->skills || !script_info || !script_info->skill_info) return;
  const sc_language* lang = language.get();
  const ClassAllSkillInfo& rules = *script_info->skill_info;
  const ClassSkills& s = *unit->skills;
  // 1. and 2. Name, level, free points.
  std::string name = unit->name_text;
  // A skill_type of 0 adds no title after the name.
  if (unit_type && unit_type->skill_type > 0)
    name += " (" + LanguageText(lang, &sc_language::skill_man_type, unit_type->skill_type) + ")";
  SetText(text_name.get(), name);
  SetText(text_level.get(), std::to_string(unit->level) + "-" + LanguageText(lang, &sc_language::window_level, 0));
  SetText(text_score.get(), std::to_string(s.score) + " - " + LanguageText(lang, &sc_language::window_level, 1));
  // 3. Experience.
  int exp = 0, exp_max = 0;
  // A character's experience is kept with its skills, and its maximum comes from a table by level:
  // level 3 reads entry 2. A level outside the table gives 0, which Ratio draws as an empty bar.
  // Other units take both numbers from their group.
  if (unit->character) {
    exp = s.experience;
    const int l = unit->level - 1;
    exp_max = l >= 0 && static_cast<size_t>(l) < rules.experience_max.size() ? rules.experience_max[static_cast<size_t>(l)] : 0;
  } else if (unit_type) {
    exp = unit_type->experience;
    exp_max = unit_type->experience_max;
  }
  SetText(text_experience.get(), std::to_string(exp) + " / " + std::to_string(exp_max));
  SetBar(bar_experience.get(), Ratio(exp, exp_max));
  // 4. Defence.
  if (ui_skill* row = defence_skill.get()) {
    // Defence runs on a scale of 500, shown as 100: 250 reads "50 / 100" and fills half the bar.
    // The text drops the remainder, so 254 also reads 50.
    SetText(row->text_score.get(), std::to_string(defence / 5) + " / 100");
    SetBar(row->bar_score.get(), static_cast<float>(defence) / 500.0f);
  }
  // 5. Base skills.
  for (size_t k = 0; k < base_skill.size(); ++k) {
    const ClassBaseSkill* b = At(s.base_skill, static_cast<int>(k));
    if (!b) continue;
    const std::string local = std::to_string(b->score_skills);
    // The same number goes to two sets of labels, and each list is measured by itself because
    // either may be shorter than the base skills.
    if (k < text_local_score.size()) SetText(text_local_score[k].get(), local);
    if (k < text_local_score2.size()) SetText(text_local_score2[k].get(), local);
    if (ui_skill* row = base_skill[k].get()) {
      SetText(row->text_score.get(), std::to_string(b->score));
      SetBar(row->bar_score.get(), Ratio(b->score, rules.max_base_score));
      // Must match the test in PressButtonBaseSkillPlus, so that the button is offered just when a
      // press can spend a point.
      if (row->but_plus) skills_window::Show(row->but_plus->gameObject(), s.score > 0 && b->score < rules.max_base_score);
    }
  }
  // 6. Skills.
  for (size_t k = 0; k < skill.size(); ++k) {
    ui_skill* row = skill[k].get();
    const ClassSkill* sk = At(s.skill, static_cast<int>(k));
    if (!row || !sk) continue;
    const ClassSkillInfo* rule = At(rules.skill, static_cast<int>(k));
    const ClassBaseSkill* owner = rule ? At(s.base_skill, rule->base_skill) : nullptr;
    SetText(row->text_score.get(), std::to_string(sk->score));
    SetBar(row->bar_score.get(), Ratio(sk->score, rules.max_score));
    SetText(row->text_bar_experience.get(), std::to_string(sk->experience));
    // The experience needed depends on the skill's present score, so the bar's full length changes
    // as the skill rises.
    SetBar(row->bar_experience.get(), Ratio(sk->experience, rules.GetSkillExpMax(sk->score)));
    // Mirrors the test in PressButtonSkillPlus; a skill without a rule has no owner and gets no
    // button.
    if (row->but_plus)
      skills_window::Show(row->but_plus->gameObject(), owner && owner->score_skills > 0 && sk->score < rules.max_score);
  }
  // 7. The free-points panel once the list is scrolled well down.
  bool scrolled = false;
  if (content) {
    const float y = content->gameObject()->transform().localPosition().y;
    const float h = content->rect().height;
    // The first test also keeps the division away from zero. The panel appears once y passes the
    // height divided by 7.5: at a height of 900 that is 120, so 100 hides it and 150 shows it.
    scrolled = y > 10 && h / y < 7.5f;
  }
  skills_window::Show(skill_scores.get(), scrolled);
}
