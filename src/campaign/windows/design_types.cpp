// Type descriptions of the designs, squad, spirit and skills windows.
#include "campaign/windows/gwnui_skills.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "menu/widgets/ui_kit.h"

void gwnui_skills::Reflect(eng::TypeBuilder<gwnui_skills>& t) {
  using T = gwnui_skills;
  t.Field("skill_scores", &T::skill_scores)
      .Field("button_undo", &T::button_undo)
      .Field("button_unit_next", &T::button_unit_next)
      .Field("button_unit_prev", &T::button_unit_prev)
      .Field("text_name", &T::text_name)
      .Field("text_level", &T::text_level)
      .Field("text_score", &T::text_score)
      .Field("text_experience", &T::text_experience)
      .Field("skill_info", &T::skill_info)
      .Field("defence_skill", &T::defence_skill)
      .Field("base_skill", &T::base_skill)
      .Field("skill", &T::skill)
      .Field("text_local_score", &T::text_local_score)
      .Field("text_local_score2", &T::text_local_score2)
      .Field("bar_experience", &T::bar_experience)
      .Field("content", &T::content)
      .Field("audio_source", &T::audio_source)
      .Field("audio_source_level", &T::audio_source_level)
      .Field("sound", &T::sound)
      .Method("PressButtonBaseSkillPlus", &T::PressButtonBaseSkillPlus)
      .Method("PressButtonSkillPlus", &T::PressButtonSkillPlus)
      .Method("PressButtonNextUnit", &T::PressButtonNextUnit)
      .Method("PressButtonPreviousiUnit", &T::PressButtonPreviousiUnit)
      .Method("PressButtonBaseSkillInfo", &T::PressButtonBaseSkillInfo)
      .Method("PressButtonSkillInfo", &T::PressButtonSkillInfo)
      .Method("PressButtonCloseSkillInfo", &T::PressButtonCloseSkillInfo)
      .Method("PressButtonUndo", &T::PressButtonUndo)
      .Method("Back", &T::Back)
      .Method("PressButtonSetSkills", &T::PressButtonSetSkills);
}
ENG_DEFINE_COMPONENT(gwnui_skills)
