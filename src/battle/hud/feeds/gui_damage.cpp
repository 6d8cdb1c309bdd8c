#include "battle/hud/feeds/gui_damage.h"

#include "battle/hud/sc_input.h"
#include "engine/core/fields.h"

void gui_damage::AddElement(int _index, const std::string& _text) {
  auto e = std::make_shared<ClassGUIDamageElement>();
  if (_index >= 0 && _index < static_cast<int>(texture.size())) e->image = texture[static_cast<size_t>(_index)];
  e->icon = _index;
  e->text = _text;
  e->alpha = 1;
  e->timer = 0.5f;
  if (!element.empty()) element.back()->timer = 0;
  element.push_back(std::move(e));
  SetEnabled(true);
}
void gui_damage::Update() {}
void gui_damage::OnGUI() {}
void gui_damage::Reflect(eng::TypeBuilder<gui_damage>& t) {
  using T = gui_damage;
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("update", &T::update)
      .Field("speed", &T::speed)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("depth", &T::depth)
      .Field("font_position", &T::font_position)
      .Field("text_max_size", &T::text_max_size)
      .Field("color", &T::color)
      .Field("color_shadow", &T::color_shadow)
      .Field("gui_style", &T::gui_style)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("step_temp", &T::step_temp)
      .Field("rect", &T::rect)
      .Field("texture", &T::texture)
      .Field("element", &T::element);
}
ENG_DEFINE_COMPONENT(gui_damage)

void gui_weapon_new::Reset() {
  weapon.clear();
  select_num = 0;
}
void gui_weapon_new::OnGUI() {}
void gui_weapon_new::Reflect(eng::TypeBuilder<gui_weapon_new>& t) {
  using T = gui_weapon_new;
  t.Field("script_input", &T::script_input)
      .Field("index", &T::index)
      .Field("offset_pos", &T::offset_pos)
      .Field("text_pos", &T::text_pos)
      .Field("slot_size", &T::slot_size)
      .Field("weapon_size", &T::weapon_size)
      .Field("slot_step", &T::slot_step)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("start_angle", &T::start_angle)
      .Field("diff_angle", &T::diff_angle)
      .Field("fon_alpha", &T::fon_alpha)
      .Field("shadow", &T::shadow)
      .Field("select", &T::select)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("weapon", &T::weapon)
      .Field("selected", &T::selected)
      .Field("select_num", &T::select_num)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_weapon_new)

void gui_score::Update() {}
void gui_score::OnGUI() {}
void gui_score::Reflect(eng::TypeBuilder<gui_score>& t) {
  using T = gui_score;
  t.Field("script_input", &T::script_input)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("font_size", &T::font_size)
      .Field("players_offset", &T::players_offset)
      .Field("text_offset", &T::text_offset)
      .Field("tex_score", &T::tex_score)
      .Field("tex_score_team", &T::tex_score_team)
      .Field("tex_point_controll", &T::tex_point_controll)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("temp_position", &T::temp_position)
      .Field("temp_size", &T::temp_size)
      .Field("temp_pos_left", &T::temp_pos_left)
      .Field("temp_pos_right", &T::temp_pos_right)
      .Field("rigt_left", &T::rigt_left);
}
ENG_DEFINE_COMPONENT(gui_score)

void gui_health_restore::Update() {}
void gui_health_restore::OnGUI() {}
void gui_health_restore::Reflect(eng::TypeBuilder<gui_health_restore>& t) {
  using T = gui_health_restore;
  t.Field("center", &T::center)
      .Field("proporce", &T::proporce)
      .Field("Shadow", &T::Shadow)
      .Field("horisontal", &T::horisontal)
      .Field("vertical", &T::vertical)
      .Field("shadow_size", &T::shadow_size)
      .Field("alpha", &T::alpha)
      .Field("speed", &T::speed)
      .Field("depth", &T::depth)
      .Field("texture_size", &T::texture_size)
      .Field("texture", &T::texture)
      .Field("color", &T::color)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("scale", &T::scale)
      .Field("temp_scale", &T::temp_scale)
      .Field("rect", &T::rect)
      .Field("direction1", &T::direction1)
      .Field("direction2", &T::direction2);
}
ENG_DEFINE_COMPONENT(gui_health_restore)

void gui_kills_list::OnGUI() {}
void gui_kills_list::Reflect(eng::TypeBuilder<gui_kills_list>& t) {
  using T = gui_kills_list;
  t.Field("depth", &T::depth)
      .Field("alpha", &T::alpha)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("text_offset", &T::text_offset)
      .Field("slot_step", &T::slot_step)
      .Field("weapon_size", &T::weapon_size)
      .Field("slot_size", &T::slot_size)
      .Field("shadow", &T::shadow)
      .Field("tex_weapon_fon", &T::tex_weapon_fon)
      .Field("tex_horse", &T::tex_horse)
      .Field("color", &T::color)
      .Field("weapon_color", &T::weapon_color)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_style_text1", &T::gui_style_text1)
      .Field("element", &T::element)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_kills_list)
