#include "battle/characters/preview/sc_body_screen.h"

#include "data/records/units.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"

void sc_body_screen::ClassBSgui::Reflect(eng::TypeBuilder<ClassBSgui>& t) {
  t.Field("gui", &ClassBSgui::gui).Field("touch_area", &ClassBSgui::touch_area).Field("buttons", &ClassBSgui::buttons);
}
ENG_DEFINE_RECORD(sc_body_screen::ClassBSgui)

void sc_body_screen::Reflect(eng::TypeBuilder<sc_body_screen>& t) {
  t.Field("create_point", &sc_body_screen::create_point)
      .Field("gui", &sc_body_screen::gui)
      .Field("buttons", &sc_body_screen::buttons)
      .Field("activate", &sc_body_screen::activate)
      .Field("angle", &sc_body_screen::angle)
      .Field("angle_man", &sc_body_screen::angle_man)
      .Field("angle_horse", &sc_body_screen::angle_horse)
      .Field("camera_index", &sc_body_screen::camera_index);
}
ENG_DEFINE_COMPONENT(sc_body_screen)

void sc_body_screen::Activate(bool _activate, int _gui, int _camera, int, int) {
  angle = angle_man;
  activate = _activate;
  gameObject()->SetActive(_activate);
  const bool in_range = _gui >= 0 && static_cast<size_t>(_gui) < gui.size() && gui[static_cast<size_t>(_gui)];
  if (buttons) buttons->gameObject()->SetActive(in_range && gui[static_cast<size_t>(_gui)]->buttons);
  for (size_t i = 0; i < gui.size(); ++i)
    if (gui[i] && gui[i]->gui) gui[i]->gui->gameObject()->SetActive(static_cast<int>(i) == _gui);
  camera_index = _camera;
}

void sc_body_screen::CreateUnit(const std::shared_ptr<ClassGlobalUnit>& _unit, bool, bool, bool, bool, bool, bool,
                                bool _lider, int _point) {
  if (_lider) DestroyUnit();
  if (_point == 0) shown_unit = _unit;
}

void sc_body_screen::DestroyUnit() {
  for (const auto& spot : create_point) {
    if (!spot) continue;
    std::vector<eng::Object*> figures;
    for (int i = 0; i < spot->childCount(); ++i) figures.push_back(spot->GetChild(i)->gameObject());
    for (eng::Object* f : figures) eng::Runtime::Get().Destroy(f);
  }
  shown_unit = nullptr;
}
