// A soldier's skills as the rows of a skill grid.
#include <string>

#include "data/sc_info.h"
#include "interface/windows/sc_window.h"
#include "language/sc_language.h"

namespace {

// Base skills grow to 30, skills to 100.
constexpr int kBaseSkillBar = 30;
constexpr int kSkillBar = 100;

// The printed number and the bar share one score, uncapped here: score 12 with bar_max 30 gives
// the text "12" and a bar value of 12 out of 30.
std::shared_ptr<ClassICObject> SkillRow(const std::shared_ptr<ResourcesTexture>& image, const eng::Color& color,
                                        int score, std::string info, int bar_max) {
  auto row = std::make_shared<ClassICObject>();
  row->res_image = image;
  row->color_bar = row->color_text_0 = color;
  row->text_0 = std::to_string(score);
  row->info = std::move(info);
  row->bar_value = score;
  row->bar_value_max = bar_max;
  return row;
}

}  // namespace

void sc_windows::AddSkills(std::vector<std::shared_ptr<ClassICObject>>& _objects,
                           const std::shared_ptr<ClassGlobalUnit>& _unit) {
  // Emptied before the early return, so a missing info or rule set leaves an empty grid, not the
  // previous soldier's rows.
  _objects.clear();
  const sc_info* info = script_info.get();
  if (!info || !info->skill_info) return;
  const ClassGlobalUnit& unit = records::Need(_unit, "unit");
  const ClassAllSkillInfo& rules = *info->skill_info;
  // May still be null; the rows are then built with empty info texts.
  const sc_language* lang = language ? language.get() : info->Lang();
  auto text = [&](const std::shared_ptr<ClassLanguage>& table, int row) {
    return lang ? lang->GetText(table, row) : std::string();
  };
  // Position b serves as rule index, EnumBaseSkill value and text row, so all three must keep the
  // same order.
  for (size_t b = 0; b < rules.base_skill.size(); ++b) {
    const ClassBaseSkillInfo& base = records::Need(rules.base_skill[b], "base skill");
    const int score = unit.GetBaseSkill(static_cast<EnumBaseSkill>(b));
    _objects.push_back(SkillRow(base.image, rules.base_skill_color, score,
                                text(lang ? lang->base_skills : nullptr, static_cast<int>(b)), kBaseSkillBar));
  }
  // The list sets which skills appear and their order; the enum value, not the list position,
  // picks rule and text. A list of 4, 1 shows skill 4 first, then skill 1.
  for (EnumSkill s : rules.skill_list) {
    const int k = static_cast<int>(s);
    const ClassSkillInfo& skill = records::Need(rules.skill.at(static_cast<size_t>(k)), "skill");
    _objects.push_back(
        SkillRow(skill.image, rules.skill_color, unit.GetSkill(s), text(lang ? lang->skills : nullptr, k), kSkillBar));
  }
}
