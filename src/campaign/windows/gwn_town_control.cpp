// The settlement's defences: layouts, offers and purchases.
#include "campaign/windows/gwn_town_control.h"

#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_menu_town.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_inv_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace defence_parts {

// Shows a settlement's gate, gate weapon and towers and sells replacements for them. Activate
// picks the layout, type, and each button lookup goes through it. A press on a part calls
// LoadList, which remembers the part in index and tower_index and lists its offers; Buy turns
// those two back into a slot of the settlement, charges the price and writes the new type, and
// Pictures redraws. The part codes 0 for the gate, 1 for a tower and 2 for the gate weapon must
// agree across these methods.
eng::AssetRef<eng::Texture> Picture(const std::shared_ptr<ResourcesTextures>& set, int value) {
  if (!set || value < 0 || static_cast<size_t>(value) >= set->path.size()) return {};
  return set->Load(value);
}

// Gives null for a position past the end. A negative layout number cast to size_t is huge and so
// gives null as well.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace defence_parts

// The settlement is looked up afresh on each call and not stored. Null means there is no manager,
// settlement or unit data, and callers have to test for it.
ClassGlobalMapUnit* gwn_town_control::Place() {
  global_windows* w = gwn::Manager(script_windows);
  sc_global_unit* s = w ? town_menus::Settlement(*w) : nullptr;
  return s ? s->global_unit.get() : nullptr;
}

gui_button2* gwn_town_control::Gate() const { return defence_parts::At(button_gate, static_cast<size_t>(type)); }
gui_button2* gwn_town_control::GateWeapon() const {
  return defence_parts::At(button_gate_weapon, static_cast<size_t>(type));
}

// A missing layout counts as 0 towers, so loops over the towers simply do not run.
size_t gwn_town_control::Towers() const {
  const auto t = static_cast<size_t>(type);
  return t < button_tower.size() && button_tower[t] ? button_tower[t]->button.size() : 0;
}

// The test against Towers also proves that the layout's entry exists, which is why it is used
// below without another check. A widget of another type gives null.
gui_button2* gwn_town_control::Tower(size_t i) const {
  if (i >= Towers()) return nullptr;
  return dynamic_cast<gui_button2*>(button_tower[static_cast<size_t>(type)]->button[i].get());
}

void gwn_town_control::Pictures() {
  const ClassGlobalMapUnit* p = Place();
  if (!p) return;
  if (gui_button2* g = Gate()) g->text = std::to_string(p->gate);
  if (gui_button2* g = GateWeapon()) g->texture = defence_parts::Picture(res_texture_gate_weapon, p->gate_weapon);
  // A button past the settlement's own tower slots gets an empty texture, so no picture of an
  // earlier settlement stays on it.
  for (size_t i = 0; i < Towers(); ++i)
    if (gui_button2* b = Tower(i))
      b->texture =
          i < p->tower.size() ? defence_parts::Picture(res_texture, p->tower[i]) : eng::AssetRef<eng::Texture>{};
}

void gwn_town_control::Activate() {
  const ClassGlobalMapUnit* p = Place();
  if (!p) return eng::LogWarning("defences window: no settlement to show");
  // Another battle scene keeps the layout of the settlement shown before.
  switch (p->type_level) {
    // Levels 2, 4 and 8 select layouts 0, 1 and 2. This has to come before Pictures and the window
    // loop, since both depend on type.
    case 2:
      type = 0;
      break;
    case 4:
      type = 1;
      break;
    case 8:
      type = 2;
      break;
    default:
      break;
  }
  index = 0;
  if (inv_list) inv_list->Reset();
  if (lab_info) lab_info->text.clear();
  Pictures();
  for (size_t i = 0; i < window.size(); ++i)
    if (window[i]) window[i]->gameObject()->SetActive(static_cast<int>(i) == type);
  // No part has the code -1, so this clears the mark from each button.
  SelectButton(-1, -1);
}

void gwn_town_control::LoadList(int _index, int _tower_index) {
  if (button_buy) button_buy->gameObject()->SetActive(true);
  // Buy reads these two later to find the slot, so they have to match the offers listed below.
  index = _index;
  tower_index = _tower_index;
  if (lab_info) lab_info->text.clear();
  if (inv_list) {
    inv_list->Reset();
    if (_index >= 0 && static_cast<size_t>(_index) < objects.size() && objects[static_cast<size_t>(_index)])
      for (const auto& o : objects[static_cast<size_t>(_index)]->element) {
        if (!o) continue;
        auto e = std::make_shared<ClassGiuInvList>();
        // A texture resource takes precedence; the direct texture is used when there is none.
        e->texture = o->res_texture ? o->res_texture->Load() : o->texture;
        e->text_1 = std::to_string(o->price);
        // Only gate offers show their type as a number, the same number the gate button carries.
        if (_index == 0) e->text_0 = std::to_string(o->type);
        inv_list->element.push_back(e);
      }
  }
  SelectButton(_index, _tower_index);
}

// Marks one part and clears the others in the current layout. With type 1 and button 2 the third
// tower is marked; the button number matters for towers only.
void gwn_town_control::SelectButton(int _type, int _button) {
  if (gui_button2* g = Gate()) g->select = _type == 0;
  if (gui_button2* g = GateWeapon()) g->select = _type == 2;
  for (size_t i = 0; i < Towers(); ++i)
    if (gui_button2* b = Tower(i)) b->select = _type == 1 && static_cast<int>(i) == _button;
}

void gwn_town_control::Buy() {
  ClassGlobalMapUnit* p = Place();
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  if (!p || !info || !inv_list || !inv_list->select) return;
  if (index < 0 || static_cast<size_t>(index) >= objects.size() || !objects[static_cast<size_t>(index)]) return;
  const auto& offers = objects[static_cast<size_t>(index)]->element;
  if (inv_list->select_index < 0 || static_cast<size_t>(inv_list->select_index) >= offers.size()) return;
  const ClassOS* o = offers[static_cast<size_t>(inv_list->select_index)].get();
  if (!o) return;
  // The pointer lets the gate, its weapon and a tower share the same comparison, payment and
  // write. It stays null when the remembered part has no slot here.
  int* slot = nullptr;
  if (index == 2)
    slot = &p->gate_weapon;
  else if (index == 0)
    slot = &p->gate;
  // A tower button past this settlement's slots (a layout kept from a larger one) buys nothing.
  else if (index == 1 && tower_index >= 0 && static_cast<size_t>(tower_index) < p->tower.size() &&
           static_cast<size_t>(tower_index) < Towers())
    slot = &p->tower[static_cast<size_t>(tower_index)];
  if (!slot) return;
  // Tested before the money, so a part already in place is never charged again, and a player
  // without money still gets this message.
  if (*slot == o->type) {
    if (lab_info) lab_info->text = LanguageText(lang, &sc_language::gwn_other, 26, "It is already purchased.");
    return;
  }
  if (!info->CheckMoney(o->price)) {
    if (lab_info) lab_info->text = LanguageText(lang, &sc_language::helpbox, 0, "No money.");
    return;
  }
  // All refusals lie above, so the payment and the new type go together. The pictures are redrawn
  // after the slot is written, or they would show the old part.
  info->AddMoney(-o->price);
  *slot = o->type;
  Pictures();
  if (lab_info) lab_info->text.clear();
}

void gwn_town_control::Update() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_buy) button_buy->text = LanguageText(lang, &sc_language::other, 5, button_buy->text);
  if (lab_money && info) lab_money->text = std::to_string(info->money);
  const ClassGlobalMapUnit* p = Place();
  // The gate's number is refreshed on each call, not only after a purchase.
  if (gui_button2* g = Gate(); g && p) g->text = std::to_string(p->gate);
  if (TakeDownPressed(Gate())) {
    LoadList(0, 0);
  } else if (TakeDownPressed(GateWeapon())) {
    LoadList(2, 0);
  } else {
    // The towers are tested only if neither gate button was pressed, and the loop ends at the
    // first pressed one, so one list at most is loaded per call.
    for (size_t i = 0; i < Towers(); ++i)
      if (TakeDownPressed(Tower(i))) {
        // A button past this settlement's tower slots does nothing.
        if (p && i < p->tower.size()) LoadList(1, static_cast<int>(i));
        break;
      }
  }
  // Comes after the part buttons, so a purchase works with the part remembered last, even one
  // chosen in this same call.
  if (TakeDownPressed(button_buy)) Buy();
  if (TakeDownPressed(button_back)) w->Back();
}
