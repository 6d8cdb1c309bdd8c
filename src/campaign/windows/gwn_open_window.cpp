// The button-grid menus and the immediate-mode text filler.
#include "campaign/windows/gwn_open_window.h"

#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_language_elements.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_tumbler.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// Drives menus whose parallel lists are matched by position: a press on button i opens window[i],
// with the caption taken from row i of the same list. Captions are rewritten on each Update, then
// the press flags are polled, and at most one press is acted on per frame. The language filler
// instead writes its texts when it starts or is enabled.
constexpr int kOpenWindows = static_cast<int>(EnumLanguageType::gwn_open_windows);

// The Back button of both menus: "Back"; true when it was pressed (the press is taken).
bool BackPressed(gui_button2* back, const sc_language* lang) {
  if (!back) return false;
  // The current text doubles as the fallback, so a missing translation leaves the caption as it
  // was.
  back->text = LanguageText(lang, &sc_language::menu_button, 2, back->text);
  return TakeDownPressed(back);
}

void CaptionButtons(const std::vector<eng::Ref<gui_button2>>& buttons, const sc_language* lang, int index) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (gui_button2* b = buttons[i].get()) b->text = gwn::Caption(lang, kOpenWindows, static_cast<int>(i), index, b->text);
}

}  // namespace

void gwn_open_window::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  for (const auto& e : label)
    if (e)
      if (auto* l = dynamic_cast<gui_label*>(e->label.get()))
        l->text = gwn::Caption(lang, static_cast<int>(e->language_type), e->language_index, e->language_type_index, l->text);
}

void gwn_open_window::Function(int _index) {
  global_windows* w = gwn::Manager(script_windows);
  // Function 1 is the only preparation, and without a manager there is nothing to prepare.
  if (_index != 1 || !w) return;
  if (sc_info* info = gwn::Info(script_info, w)) w->global_unit = info->player_global_unit;
  // The own army, whatever list the army window showed last (a town's volunteers).
  w->type_units = EnumGwnTypeUnits::squad;
  w->unit_price = 5;
}

void gwn_open_window::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  // The press is taken before the manager is checked, so it does not linger when there is no
  // manager.
  const bool back = BackPressed(button_back.get(), lang);
  CaptionButtons(button, lang, index);
  if (!w) return;
  if (back) return w->Back();
  for (size_t i = 0; i < button.size(); ++i) {
    gui_button2* b = button[i].get();
    // A button the layout has no window for keeps its press.
    if (!b || !b->down_pressed || i >= window.size()) continue;
    // The preparation comes before the opening, so the target window is activated with the unit
    // and list type already set. A function list shorter than the buttons means no preparation for
    // the rest.
    if (i < function.size()) Function(function[i]);
    w->ActivateWindow(true, window[i], true);
    // After the opening: the target window reads the list in its frames, not on activation.
    w->inventory_type = EnumGwnInventoryType::shop;
    w->shop_sale = true;
    // With no entry for this button, the index chosen earlier stays in force.
    if (i < inventory_type.size()) w->inventory_index = inventory_type[i];
    b->down_pressed = false;
    return;
  }
}

void gwn_simple_windows::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  if (button_back) {
    button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
    // The widget clears its own press.
    if (button_back->down_pressed && w) return w->Back();
  }
  CaptionButtons(button, lang, index);
  if (!w) return;
  // The loop stops at the shorter list, so a button without a window keeps its press here too.
  for (size_t i = 0; i < button.size() && i < window.size(); ++i)
    if (TakeDownPressed(button[i])) {
      w->ActivateWindow(true, window[i], true);
      return;
    }
}

void gwn_language_elements::Activate() {
  // A manager's language replaces one already linked; the linked one is kept only when neither
  // manager has any, and the global instance comes last.
  if (script_windows && script_windows->language)
    language = script_windows->language;
  else if (script_windows2 && script_windows2->language)
    language = script_windows2->language;
  else if (!language)
    language = sc_language::instance;
  const sc_language* lang = language.get();
  if (!lang) return;
  for (const auto& e : label) {
    if (!e) continue;
    const auto caption = [&](const std::string& was) {
      return gwn::Caption(lang, static_cast<int>(e->language_type), e->language_index, e->language_type_index, was);
    };
    // The casts let one entry caption several kinds of widget; a link that is empty or of another
    // type is skipped.
    if (auto* l = dynamic_cast<gui_label*>(e->label.get())) l->text = caption(l->text);
    if (auto* b = dynamic_cast<gui_button2*>(e->button.get())) b->text = caption(b->text);
    if (auto* l = dynamic_cast<gui_new_label*>(e->new_label.get())) l->text = caption(l->text);
    if (auto* b = dynamic_cast<gui_new_button*>(e->new_button.get())) b->text = caption(b->text);
    if (auto* t = dynamic_cast<gui_tumbler*>(e->tumbler.get())) t->text = caption(t->text);
  }
}

void gwn_language_elements::Start() { Activate(); }
// Repeated on enabling, so that texts are refreshed when a hidden object is shown again.
void gwn_language_elements::OnEnable() { Activate(); }
