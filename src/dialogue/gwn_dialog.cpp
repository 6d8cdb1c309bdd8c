/*
 * Runs conversations from authored lists of pages: a shared base builds a page's text and buttons,
 * and two windows, one for the campaign map and one for the town, decide what a press does.
 * Activate opens page 0; after that each Update looks at the back button first, then takes one
 * press, reads the matching entry of the current page and works out the next page number. Zero
 * means stay, and a positive number goes to LoadDialog, which rebuilds the window. The current
 * page number is the state that links loading to the later press handling.
 */
#include "dialogue/gwn_dialog.h"

#include <string>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/preview/sc_body_screen.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "dialogue/dialog_lists.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"

// ---- pages ----

void sc_page_dialog::ClassDialog::Reflect(eng::TypeBuilder<ClassDialog>& t) {
  t.Field("name_text", &ClassDialog::name_text)
      .Field("button", &ClassDialog::button)
      .Field("back", &ClassDialog::back)
      .Field("text", &ClassDialog::text)
      .Field("function", &ClassDialog::function)
      .Field("money", &ClassDialog::money);
}
ENG_DEFINE_RECORD(sc_page_dialog::ClassDialog)

void sc_page_dialog::Reflect(eng::TypeBuilder<sc_page_dialog>& t) {
  using T = sc_page_dialog;
  t.Field("button_back", &T::button_back)
      .Field("button_ob", &T::button_ob)
      .Field("dialog", &T::dialog)
      .Field("index", &T::index)
      .Field("button_step", &T::button_step)
      .Field("button_pos", &T::button_pos)
      .Field("button_scale", &T::button_scale)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(sc_page_dialog)

std::string sc_page_dialog::Row(int _row) const { return LanguageText(language.get(), &sc_language::gwn_dialog, _row); }

sc_page_dialog::ClassDialog* sc_page_dialog::Page(int _index) const { return dialog_lists::At(dialog, _index); }

void sc_page_dialog::ResetDialog() {
  // Destroys the whole object behind each button, not just its component; clearing the list then
  // keeps TakePress from polling dead buttons.
  for (auto& b : button)
    if (b) eng::Runtime::Get().Destroy(b->gameObject());
  button.clear();
  page_text.clear();
  ShowText("");
}

// The old page is torn down before the new one is looked up, so a bad number leaves an empty
// window with the index unchanged.
void sc_page_dialog::LoadDialog(int _index) {
  ResetDialog();
  ClassDialog* page = Page(_index);
  if (!page) return eng::LogWarning(std::string(Info().name) + ": no page " + std::to_string(_index));
  index = _index;
  for (size_t i = 0; i < page->button.size(); ++i) {
    const ClassDialogButton* b = page->button[i].get();
    if (!b) continue;
    eng::Object* o = button_ob ? eng::Runtime::Get().Instantiate(*button_ob->gameObject(), transform())
                               : eng::Runtime::Get().CreateObject("page button", transform());
    o->SetActive(true);
    // Buttons are laid out by their place in the list: with button_pos.y 100 and button_step -30,
    // the third entry (i = 2) sits at y = 40.
    o->transform().SetLocalPosition(eng::Vector3(button_pos.x, button_pos.y + button_step * static_cast<float>(i), 0));
    o->transform().SetLocalScale(eng::Vector3(button_scale.x, button_scale.y, 1));
    auto* g = o->GetComponent<gui_button2>();
    if (!g) g = o->AddComponent<gui_button2>();
    // The caption is chosen once, at load; a condition that changes while the page is open does
    // not relabel the button.
    g->text = Row(b->double_function > 0 && DoubleHolds(*b) ? b->double_name : b->name);
    button.push_back(g);
  }
  // Row 0 stands for "no text" here, so it gives a blank instead of the table's first row.
  page_text = page->text == 0 ? std::string() : Row(page->text);
  ShowText(page_text);
  // Must stay last, because OnPage may load another page from inside this call. If it ran before
  // the loop, this page's buttons would be added to those of the page that replaced it.
  OnPage(*page);
}

// Returns the first pressed button and clears its flag, so one press acts once. _which is written
// only when a button is returned.
gui_button2* sc_page_dialog::TakePress(size_t* _which) {
  for (size_t i = 0; i < button.size(); ++i)
    if (gui_button2* b = button[i].get(); b && b->down_pressed) {
      b->down_pressed = false;
      *_which = i;
      return b;
    }
  return nullptr;
}

// ---- the campaign map's window ----

void gwn_dialog::Reflect(eng::TypeBuilder<gwn_dialog>& t) {
  using T = gwn_dialog;
  t.Field("gui_text", &T::gui_text)
      .Field("gui_name", &T::gui_name)
      .Field("script_windows", &T::script_windows)
      .Field("body_screen", &T::body_screen);
}
ENG_DEFINE_COMPONENT(gwn_dialog)

bool gwn_dialog::DoubleHolds(const ClassDialogButton& _button) {
  return script_windows && script_windows->DialogDoubleFunction(_button.double_function);
}

void gwn_dialog::ShowText(const std::string& _text) {
  if (gui_text) gui_text->text = _text;
}

// Missing pieces are skipped one by one: without an army or commander there is no figure, but page
// 0 still opens.
void gwn_dialog::Activate() {
  sc_global_unit* army = script_windows ? script_windows->global_unit_1.get() : nullptr;
  const auto& unit = army ? army->global_unit : nullptr;
  if (unit && gui_name) gui_name->text = LanguageText(language.get(), &sc_language::unit_name, unit->name_index);
  if (body_screen && unit) {
    body_screen->Activate(true, 0, 3, unit->flag, 0);
    if (script_info && unit->commander) {
      // The commander's clan and type are indexes into nested lists; either one out of range gives
      // null and no figure is created.
      const ClassClan* c = dialog_lists::At(script_info->clan, unit->commander->clan);
      if (auto person = c ? dialog_lists::AtShared(c->units, unit->commander->type) : nullptr)
        body_screen->CreateUnit(person, true, true, true, true, true, true, true, 0);
    }
  }
  LoadDialog(0);
}

void gwn_dialog::Update() {
  if (button_back) {
    button_back->text = LanguageText(language.get(), &sc_language::menu_button, 2);
    if (button_back->down_pressed) {
      button_back->down_pressed = false;
      // Back steps to page 0 from any other page, and closes the window only from page 0.
      if (index != 0) return LoadDialog(0);
      if (script_windows) script_windows->Back();
      if (body_screen) body_screen->Activate(false, 0, 0, 0, 0);
      return;
    }
  }
  size_t i = 0;
  if (!TakePress(&i)) return;
  const ClassDialog* page = Page(index);
  const ClassDialogButton* b = page && i < page->button.size() ? page->button[i].get() : nullptr;
  if (!b) return;
  // Later rules override earlier ones: the authored target, then a positive function result, then
  // the double target. With dialog 2, a function returning 5 and a double condition that holds
  // with double_dialog 7, page 7 opens.
  int next = std::max(b->dialog, 0);
  if (b->function > 0 && script_windows)
    if (const int r = script_windows->DialogFunction(b->function); r > 0) next = r;
  // Tested after the function has run, so it sees that function's effects. Its target replaces
  // next even when it is 0, which keeps the current page.
  if (b->double_function > 0 && DoubleHolds(*b)) next = b->double_dialog;
  if (next > 0) LoadDialog(next);
}

// ---- the town's window ----

void win_dialog::Reflect(eng::TypeBuilder<win_dialog>& t) {
  using T = win_dialog;
  t.Field("script_windows", &T::script_windows).Field("gui_text", &T::gui_text).Field("lab_money", &T::lab_money);
}
ENG_DEFINE_COMPONENT(win_dialog)

sc_info* win_dialog::Campaign() const {
  if (script_info) return script_info.get();
  return script_windows ? script_windows->script_info.get() : nullptr;
}

void win_dialog::ShowText(const std::string& _text) {
  if (gui_text) gui_text->text = _text;
}

// The function's returned page number is dropped here; a page function can change page only by
// calling LoadDialog itself, as function 1 does.
void win_dialog::OnPage(const ClassDialog& _page) {
  if (_page.function > 0) DialogFunction(_page.function);
  // The page may have changed under the function (page 1 for a townsman who will not talk).
  const ClassDialog* shown = Page(index);
  // After a nested load, _page is still the outer page, so the price is read through index;
  // otherwise the outer page's money would overwrite the label. Amounts below 1 hide it.
  const int money = shown ? shown->money : 0;
  money_text = money < 1 ? std::string() : std::to_string(money);
  if (lab_money) {
    lab_money->gameObject()->SetActive(money >= 1);
    lab_money->text = money_text;
  }
}

void win_dialog::Activate() { LoadDialog(0); }

void win_dialog::Update() {
  if (button_back) {
    button_back->text = LanguageText(language.get(), &sc_language::menu_button, 2);
    if (button_back->down_pressed) {
      button_back->down_pressed = false;
      const ClassDialog* page = Page(index);
      // Unlike the map window, a page marked back also closes the conversation directly.
      if (index == 0 || (page && page->back)) {
        if (script_windows) script_windows->ActivateWindow(EnumWindow::none);
      } else {
        LoadDialog(0);
      }
      return;
    }
  }
  size_t i = 0;
  if (!TakePress(&i)) return;
  const ClassDialog* page = Page(index);
  const ClassDialogButton* b = page && i < page->button.size() ? page->button[i].get() : nullptr;
  if (!b) return;
  int next = std::max(b->dialog, 0);
  if (b->function > 0)
    if (const int r = DialogFunction(b->function); r > 0) next = r;
  if (next > 0) LoadDialog(next);
}

int win_dialog::RecruitPrice() const {
  sc_bot_town* t = script_windows ? script_windows->script_man_talk.get() : nullptr;
  const sc_man* figure = t ? t->script_man.get() : nullptr;
  if (!figure || !figure->unit) return 0;
  // Half of price_index * level * 5, with the fraction dropped: 3 * 3 * 5 = 45 gives 22.
  return static_cast<int>(static_cast<float>(figure->unit->price_index * figure->unit->level * 5) * 0.5f);
}

// Relies on DialogFunction having already found the windows and the townsman, since neither is
// checked here. Returns the page to show: 8 when the price is refused, 9 when the soldier cannot
// be added, 5 on success.
int win_dialog::Recruit(bool _with_debt) {
  sc_bot_town* t = script_windows->script_man_talk.get();
  sc_info* info = Campaign();
  sc_game* game = script_windows->script_game.get();
  const int price = RecruitPrice() + (_with_debt ? t->dialog_dept : 0);
  if (!info || !info->CheckMoney(price)) return 8;
  const sc_man* figure = t->script_man.get();
  if (!game || !figure || !figure->unit || !game->AddSolder(figure->unit->clan, figure->unit->type)) return 9;
  t->dialog_want_recruit = 10;
  // Money is taken only after AddSolder succeeds, so a failed recruitment costs nothing.
  info->AddMoney(-price);
  return 5;
}

// A positive result is the page to open; 0 leaves the choice to the caller. Progress is kept in
// the townsman's dialog_ fields, so it outlasts a page change.
int win_dialog::DialogFunction(int _function) {
  sc_bot_town* t = script_windows ? script_windows->script_man_talk.get() : nullptr;
  if (!t) {
    if (_function >= 1 && _function <= 5) eng::LogWarning("win_dialog: nobody to talk to");
    return 0;
  }
  sc_game* game = script_windows->script_game.get();
  switch (_function) {
    case 1:
      if (t->dialog_want_talk == 0) LoadDialog(1);
      return 0;
    case 2:
      // Checked first so that this function rewards a townsman once: the first successful request
      // returns 2, later ones 4.
      if (t->dialog_fame) return 4;
      if (t->dialog_want_fame == 0) return 3;
      if (game) game->AddFame(3);
      t->dialog_fame = true;
      return 2;
    case 3:
      if (t->dialog_want_talk == 0 && game) game->AddFame(3);
      return 0;
    case 4:
      if (t->dialog_type_man == 0) return 10;
      if (t->dialog_want_recruit == 0) return 3;
      // 10 is the mark Recruit leaves on success, so asking again gets page 7 instead of a second
      // purchase.
      if (t->dialog_want_recruit == 10) return 7;
      if (t->dialog_want_recruit == 1) {
        // Written into the page itself before its number is returned, so OnPage finds the amount
        // when page 6 loads: a debt of 40 shows as "40".
        if (ClassDialog* debt = Page(6)) debt->money = t->dialog_dept;
        return 6;
      }
      return Recruit(false);
    case 5:
      // Charges the debt on top of the recruit's price: 22 plus a debt of 40 makes 62.
      return Recruit(true);
    default:
      return 0;
  }
}
