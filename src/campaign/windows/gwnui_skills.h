#pragma once
// The skills window (campaign window 24): the player and the heroes of his army one at a
// time, where free base points raise the five base skills and each base point buys a batch
// of skill points for the skills under that base skill. Points go straight onto the live
// record; Undo restores the copy taken when the character was shown.
#include <memory>
#include <vector>

#include "data/records/animation.h"
#include "data/records/units.h"
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class ui_skill;
class ui_skill_info;
namespace eng {
class AudioSource;
class RectTransform;
}  // namespace eng
namespace eng::UI {
class Text;
}

class gwnui_skills : public sc_window {
  ENG_COMPONENT(gwnui_skills, sc_window)
 public:
  // ---- scene data ----
  eng::Ref<eng::Transform> skill_scores;  // the free-points read-out shown when scrolled down
  eng::Ref<eng::Transform> button_undo, button_unit_next, button_unit_prev;
  eng::Ref<eng::UI::Text> text_name, text_level, text_score, text_experience;
  eng::Ref<ui_skill_info> skill_info;
  eng::Ref<ui_skill> defence_skill;
  std::vector<eng::Ref<ui_skill>> base_skill;  // 5 rows, by EnumBaseSkill
  std::vector<eng::Ref<ui_skill>> skill;       // 30 rows, by EnumSkill
  std::vector<eng::Ref<eng::UI::Text>> text_local_score, text_local_score2;  // per base skill
  eng::Ref<eng::RectTransform> bar_experience, content;
  eng::Ref<eng::AudioSource> audio_source, audio_source_level;
  std::vector<std::shared_ptr<ClassAudio>> sound;  // 0 explanations, 1 spending

  // ---- run-time state ----
  std::shared_ptr<ClassGlobalMapUnit> global_unit;
  std::shared_ptr<ClassGlobalUnit> unit;
  std::shared_ptr<ClassGlobalTypeUnit> unit_type;
  bool changed = false;
  int current_unit = 0;
  int defence = 0;
  std::shared_ptr<ClassSkills> old_skills;
  std::vector<int> units;
  // Health the Health skill added since the snapshot, which Undo takes back with the points.
  int added_health = 0;

  using sc_window::Activate;
  void Activate() override;
  void AddUnits();
  void CalculateUnit();
  void Change(bool _value);
  void PlaySound(const std::shared_ptr<ClassAudio>& _sound);
  void CalculateSkillType() {}

  void PressButtonBaseSkillPlus(int _index);
  void PressButtonSkillPlus(int _index);
  void PressButtonNextUnit();
  void PressButtonPreviousiUnit();
  void PressButtonBaseSkillInfo(int _index);
  void PressButtonSkillInfo(int _index);
  void PressButtonCloseSkillInfo(int _index);
  void PressButtonUndo();
  void Back();
  void PressButtonSetSkills();

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwnui_skills>& t);

 private:
  void ShowInfo(bool _on);
};
