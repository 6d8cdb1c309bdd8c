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
void gui_damage::Reflect(eng::TypeBuilder<gui_damage>&) {}
ENG_DEFINE_COMPONENT(gui_damage)

void gui_weapon_new::Reset() {
  weapon.clear();
  select_num = 0;
}
void gui_weapon_new::OnGUI() {}
void gui_weapon_new::Reflect(eng::TypeBuilder<gui_weapon_new>&) {}
ENG_DEFINE_COMPONENT(gui_weapon_new)

void gui_score::Update() {}
void gui_score::OnGUI() {}
void gui_score::Reflect(eng::TypeBuilder<gui_score>&) {}
ENG_DEFINE_COMPONENT(gui_score)

void gui_health_restore::Update() {}
void gui_health_restore::OnGUI() {}
void gui_health_restore::Reflect(eng::TypeBuilder<gui_health_restore>&) {}
ENG_DEFINE_COMPONENT(gui_health_restore)

void gui_kills_list::OnGUI() {}
void gui_kills_list::Reflect(eng::TypeBuilder<gui_kills_list>&) {}
ENG_DEFINE_COMPONENT(gui_kills_list)
