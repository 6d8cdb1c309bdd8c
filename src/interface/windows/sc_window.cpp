// Window activation and the way back under each manager, row selection of the managers'
// two item lists, and an item's information lines and bars.
#include "interface/windows/sc_window.h"

#include <string>

#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwnui_language_elements.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"

// ---- sc_window ----

void sc_window::Activate(sc_language* _language, sc_info* _info, sc_info_simple* _info_simple, sc_windows* _windows) {
  language = _language;
  script_info = _info;
  script_info_simple = _info_simple;
  parent_windows = _windows;
  // The three managers are looked up on the object that carries _windows. Those not found there
  // are null, and with a null _windows all three are, which leaves BackRoot with nothing to do.
  eng::Object* manager = _windows ? _windows->gameObject() : nullptr;
  script_windows = manager ? manager->GetComponent<windows>() : nullptr;
  script_global_windows = manager ? manager->GetComponent<global_windows>() : nullptr;
  script_menu = manager ? manager->GetComponent<sc_main_menu>() : nullptr;
  if (auto* elements = GetComponent<gwnui_language_elements>()) elements->Activate(language.get());
  // Frees a locked cursor so that the window can be used with the mouse; other lock states are
  // left alone.
  if (eng::Cursor::lockState() == eng::CursorLockMode::Locked) eng::Cursor::SetLockState(eng::CursorLockMode::None);
  // The window's own step runs last, when the references above are set and the language elements
  // are activated.
  Activate();
}

// Returns null when there is no template, so callers have to check the result.
eng::Transform* sc_window::CreateElement(eng::Transform* element, eng::Transform* parent) {
  if (!element) return nullptr;
  eng::Object* copy = eng::Runtime::Get().Instantiate(*element->gameObject());
  eng::Transform* t = &copy->transform();
  t->SetParent(parent);
  // Set after the reparenting, so the scale of 1 is relative to the new parent.
  t->SetLocalScale({1, 1, 1});
  return t;
}

void sc_window::BackRoot() {
  // The first manager present takes the request, in the order battle, global, menu, and the others
  // are not asked.
  if (windows* w = script_windows.get()) {
    w->Back();
  } else if (global_windows* g = script_global_windows.get()) {
    g->Back();
  } else if (sc_main_menu* m = script_menu.get()) {
    m->ActivateWindow(EnumMenuWindow::back, 0, true);
  }
}

void sc_window::Reflect(eng::TypeBuilder<sc_window>& t) {
  using T = sc_window;
  // Activate is overloaded, so the cast in this chain is needed to pick the version without
  // parameters.
  t.Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Field("script_info_simple", &T::script_info_simple)
      .Field("parent_windows", &T::parent_windows)
      .Field("script_windows", &T::script_windows)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("script_menu", &T::script_menu)
      .Method("Activate", static_cast<void (T::*)()>(&T::Activate))
      .Method("BackRoot", &T::BackRoot);
}
ENG_DEFINE_COMPONENT(sc_window)

eng::Object* InstanceWindow(ResourcesTransform& res, eng::Transform* canvas, const char* manager) {
  eng::Transform* tpl = res.Load();
  // A template that fails to load is logged and reported as null instead of throwing, so callers
  // must test the result.
  if (!tpl) {
    eng::LogWarning(std::string(manager) + ": window template \"" + res.path + "\" could not be loaded");
    return nullptr;
  }
  eng::Object* o = eng::Runtime::Get().Instantiate(*tpl->gameObject(), canvas);
  // Anchors at 0 and 1 span the whole parent, and sizeDelta is added to that span, so zero makes
  // the window exactly as large as the canvas. A template without a RectTransform skips this.
  if (auto* rt = o->GetComponent<eng::RectTransform>()) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
  }
  o->transform().SetLocalScale({1, 1, 1});
  return o;
}

// ---- sc_windows: selection ----

bool sc_windows::ListFields(int index, Selection& out) {
  // Hands out pointers to one list's set of fields, so both SelectObject versions can share their
  // code between the lists. Any index other than 0 and 1 returns false and leaves `out` untouched.
  if (index == 0) {
    out = {&select_object, &select_index, &object_index, &select_item};
    return true;
  }
  if (index == 1) {
    out = {&select_object1, &select_index1, &object_index1, &select_item1};
    return true;
  }
  return false;
}

namespace {

// The row a selection lands on in a list of n > 0 rows: past the end the last, before
// the start the first (so a negative row never reads outside the list).
size_t ClampRow(int row, size_t n) {
  // The negative case has to be caught before the cast, which would turn -1 into a huge number and
  // select the last row. For n = 3, row -1 gives 0, row 1 gives 1 and row 5 gives 2.
  if (row < 0) return 0;
  return static_cast<size_t>(row) < n ? static_cast<size_t>(row) : n - 1;
}

}  // namespace

void sc_windows::SelectObject(int _index, const std::vector<int>& _objects, int _object) {
  Selection s{};
  // An unknown list number changes nothing at all, not even the select_object flag.
  if (!ListFields(_index, s)) return;
  // An empty list still counts as a selection: the row and object index become 0 and select_object
  // is set. With {7, 12} and _object 5, the row becomes 1 and the object index 12.
  if (_objects.empty()) {
    *s.select_index = 0;
    *s.object_index = 0;
  } else {
    size_t row = ClampRow(_object, _objects.size());
    *s.select_index = static_cast<int>(row);
    *s.object_index = _objects[row];
  }
  *s.select_object = true;
}

void sc_windows::SelectObject(int _index, const std::vector<Item>& _objects, int _object) {
  Selection s{};
  if (!ListFields(_index, s)) return;
  if (_objects.empty()) {
    *s.select_index = 0;
    *s.object_index = 0;
  } else {
    size_t row = ClampRow(_object, _objects.size());
    // An empty entry is allowed: it yields object index 0, and the empty item is stored as the
    // selection.
    const Item& item = _objects[row];
    *s.select_index = static_cast<int>(row);
    *s.object_index = item ? item->index : 0;
    *s.select_item = item;
  }
  *s.select_object = true;
}

// ---- sc_windows: item lines ----

namespace {

// Throws instead of returning null, so the item code can use the result without checks.
// std::out_of_range is also what a bad index raises in ObjectOf.
const sc_language& Lang(const eng::Ref<sc_language>& language) {
  if (!language) throw std::out_of_range("item lines: no language store");
  return *language;
}
const sc_info& Database(const eng::Ref<sc_info>& info) {
  if (!info) throw std::out_of_range("item lines: no content database");
  return *info;
}
const ClassObject& ObjectOf(const sc_info& info, int index) {
  // A negative index becomes a huge number in the cast, so at() rejects it just like one past the
  // end.
  const auto& o = info.objects.at(static_cast<size_t>(index));
  if (!o) throw std::out_of_range("item lines: object " + std::to_string(index) + " has no record");
  return *o;
}
// A null label is skipped, so callers can leave out the lines they do not show.
void SetText(gui_label* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void sc_windows::SetItem(const Item& _item, gui_label* _info, gui_label* _l_name, gui_label* _l_price) {
  // With no item the labels keep their previous text; clearing them is the job of index 0, the
  // "nothing chosen" item.
  if (!_item) return;
  const sc_language& l = Lang(language);
  // The database is needed only for a real object; index 0 gets by with the language store.
  if (_item->index != 0) {
    const sc_info& info = Database(script_info);
    const ClassObject& o = ObjectOf(info, _item->index);
    SetText(_l_name, l.GetText(l.object_name, o.name_index) + info.GetItemCondition(_item));
    SetText(_l_price, std::to_string(_item->price));
    SetText(_info, info.GetObjectInfo(_item));
  } else {
    SetText(_l_name, l.GetText(l.other, 9));
    SetText(_l_price, "0");
    SetText(_info, "");
  }
}

void sc_windows::SetItem(const Item& _item, gui_label* _info, gui_label* _l_name, gui_label* _l_price, gui_bar* _b_cond,
                         gui_bar* _b_health) {
  // Writes the text lines first, so they are already updated if the record lookup below throws.
  SetItem(_item, _info, _l_name, _l_price);
  if (!_item) return;
  const sc_language& l = Lang(language);
  // Object 0's own record decides the bars of "nothing chosen" too.
  const ClassObject& o = ObjectOf(Database(script_info), _item->index);
  if (_b_cond) {
    const bool show = o.condition_type != EnumObjectConditionType::None;
    _b_cond->SetEnabled(show);
    if (show) {
      // Text and value are refreshed only while the bar is shown; a disabled bar keeps its old
      // ones.
      _b_cond->text = l.GetText(l.gwn_other, 102);
      _b_cond->count_1 = _item->condition;
    }
  }
  if (_b_health) {
    // The health bar is hidden throughout the shop, while the condition bar above does not depend
    // on the inventory type.
    const bool show = inventory_type != EnumGwnInventoryType::shop && o.health_type != EnumObjectHealthType::None;
    _b_health->SetEnabled(show);
    if (show) {
      // The enum value serves as the index into the language list, so the order of the two must
      // match.
      _b_health->text = l.GetText(l.object_health, static_cast<int>(o.health_type));
      _b_health->count_1 = _item->health;
    }
  }
}

void sc_windows::CheckSkillPermission(const Item& _item, const std::shared_ptr<ClassGlobalUnit>& _unit,
                                      gui_new_label* _l_skfac) {
  if (!_item || !_l_skfac) return;
  auto result = Database(script_info).CheckSkillPermission(_unit, _item->index);
  // With no result the label keeps both its text and its colour.
  if (!result) return;
  // The colour goes into the style object the label points to, so other labels sharing that object
  // change colour as well. Without a style only the text is set.
  if (_l_skfac->text_params && _l_skfac->text_params->gui_style)
    _l_skfac->text_params->gui_style->normal.textColor = result->color;
  _l_skfac->text = result->text;
}

void sc_windows::Reflect(eng::TypeBuilder<sc_windows>& t) {
  using T = sc_windows;
  t.Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Field("script_info_simple", &T::script_info_simple)
      .Field("inventory_type", &T::inventory_type)
      .Field("select_object", &T::select_object)
      .Field("select_object1", &T::select_object1)
      .Field("select_index", &T::select_index)
      .Field("select_index1", &T::select_index1)
      .Field("object_index", &T::object_index)
      .Field("object_index1", &T::object_index1)
      .Field("select_item", &T::select_item)
      .Field("select_item1", &T::select_item1);
}
ENG_DEFINE_COMPONENT(sc_windows)
