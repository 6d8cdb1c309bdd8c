/*
 * Connects the controls of the menu's windows to sc_main_menu: each frame the components refresh
 * their captions from the language store, test their buttons and ask the controller to change
 * window. The controller and the store are looked up when needed and then kept in the component.
 * The question window goes further and acts itself: it writes the campaign's settings and loads
 * the next scene, or quits. The main panel mirrors the player's profile and switches a second
 * object along with itself.
 */
#include "menu/sc_menu_window.h"

#include "data/resources.h"
#include "data/save_slot.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// A window made from a template has no scene values: the controller above it, and its store.
void FindServices(const eng::Component& c, eng::Ref<sc_main_menu>& menu, eng::Ref<sc_language>* language) {
  // The menu comes first because the language store is taken from it, with the global instance as
  // the substitute. References already set are kept, and those still empty are tried again on the
  // next call. A null language pointer means the caller has no use for texts.
  if (!menu) menu = c.gameObject()->GetComponentInParent<sc_main_menu>();
  if (language && !*language) *language = menu && menu->language ? menu->language.get() : sc_language::instance.get();
}

}  // namespace

// ---- sc_menu_window ----

void sc_menu_window::FindMenu() { FindServices(*this, script_menu, &script_language); }

void sc_menu_window::Start() { FindMenu(); }

void sc_menu_window::SetGameType(int _type) {
  // Looked up here too, so that a control's handler works even if it is called before Start.
  FindMenu();
  if (sc_main_menu* m = script_menu.get()) m->SetGameType(_type);
}

void sc_menu_window::OpenWindow(int _window) {
  FindMenu();
  if (sc_main_menu* m = script_menu.get()) m->OpenWindow(_window);
}

void sc_menu_window::SetNewGame(bool _new_game) {
  FindMenu();
  if (sc_main_menu* m = script_menu.get()) m->SetNewGame(_new_game);
}

void sc_menu_window::Update() {
  FindMenu();
  sc_main_menu* menu = script_menu.get();
  const sc_language* lang = script_language.get();
  // Empty records and records without a control are skipped, so the list may have gaps.
  for (const auto& b : button) {
    gui_button2* control = b ? b->button.get() : nullptr;
    if (!control) continue;
    // The present caption is passed as the fallback, so a missing text leaves the button as it is.
    // Captions are set every frame, which lets a language change show while the window is open.
    if (b->text >= 0) control->text = LanguageText(lang, &sc_language::menu_window, b->text, control->text);
    if (TakeDownPressed(control) && menu) menu->ActivateWindow(b->window, b->function, true);
  }
  if (but_back) {
    // The options are saved and the connection dropped only when a menu took the press; without
    // one, back does nothing.
    if (TakeDownPressed(but_back) && menu) {
      menu->ActivateWindow(EnumMenuWindow::back, 0, true);
      if (save_main_options) menu->SaveMainOptions();
      // Going on with next keeps the connection; only back ends it.
      if (disconnect && eng::Network::IsConnected()) eng::Network::Disconnect();
    }
    but_back->text = LanguageText(lang, &sc_language::menu_button, 2, but_back->text);
  }
  if (but_next) {
    // can_next_window blocks the step but not the caption, which is refreshed below either way.
    // Other components can change the flag at any time, since it is read at the press.
    if (TakeDownPressed(but_next) && can_next_window && menu) {
      menu->ActivateWindow(next_window, 0, true);
      if (save_main_options) menu->SaveMainOptions();
    }
    but_next->text = LanguageText(lang, &sc_language::gwn_other, 18, but_next->text);
  }
}

void sc_menu_window::ClassButton::Reflect(eng::TypeBuilder<ClassButton>& t) {
  t.Field("button", &ClassButton::button)
      .Field("window", &ClassButton::window)
      .Field("text", &ClassButton::text)
      .Field("function", &ClassButton::function);
}
ENG_DEFINE_RECORD(sc_menu_window::ClassButton)

void sc_menu_window::Reflect(eng::TypeBuilder<sc_menu_window>& t) {
  using T = sc_menu_window;
  // The strings are the registered names, separate from the C++ identifiers: renaming a member
  // alone does not change them.
  t.Field("script_menu", &T::script_menu)
      .Field("script_language", &T::script_language)
      .Field("button", &T::button)
      .Field("but_back", &T::but_back)
      .Field("but_next", &T::but_next)
      .Field("next_window", &T::next_window)
      .Field("can_next_window", &T::can_next_window)
      .Field("save_main_options", &T::save_main_options)
      .Field("disconnect", &T::disconnect)
      .Method("SetGameType", &T::SetGameType)
      .Method("SetNewGame", &T::SetNewGame)
      .Method("OpenWindow", &T::OpenWindow);
}
ENG_DEFINE_COMPONENT(sc_menu_window)

// ---- sc_menu ----

void sc_menu::Start() { FindServices(*this, script_menu, nullptr); }

void sc_menu::Update() {
  // The menu is looked up once, in Start; without it, or without its profile store, the panel
  // keeps its present name and picture.
  const sc_main_menu* menu = script_menu.get();
  const sc_info_simple* info = menu ? menu->script_info_simple.get() : nullptr;
  if (!info) return;
  // Copied every frame, so a changed name or avatar appears without any notification.
  if (eng::UI::Text* t = text_name.get(); t && info->prifile_info) t->text = info->prifile_info->name;
  if (eng::UI::Image* img = image_avatar.get()) {
    const std::shared_ptr<ClassAvatar> avatar = info->GetAvatar();
    // With no avatar, or one without a sprite, an empty sprite replaces the former picture.
    img->sprite = avatar && avatar->sprite ? avatar->sprite->LoadAsync() : eng::UI::SpriteRef{};
  }
}

void sc_menu::OnEnable() {
  // main_menu is a separate object that has to follow this panel: shown when the panel is enabled,
  // hidden in OnDisable.
  if (eng::Object* o = main_menu.get()) o->SetActive(true);
}

void sc_menu::OnDisable() {
  if (eng::Object* o = main_menu.get()) o->SetActive(false);
}

void sc_menu::Reflect(eng::TypeBuilder<sc_menu>& t) {
  using T = sc_menu;
  t.Field("script_menu", &T::script_menu)
      .Field("text_name", &T::text_name)
      .Field("image_avatar", &T::image_avatar)
      .Field("main_menu", &T::main_menu);
}
ENG_DEFINE_COMPONENT(sc_menu)

// ---- sc_menu_question ----

void sc_menu_question::ResetSave() {
  // Touches only the keys without a slot number; the slot's own flag is written separately in Yes.
  eng::Settings::SetInt("save", 0);
  eng::Settings::SetString("player_name", "Player");
  eng::Settings::SetString("clan_name", "Player State");
}

void sc_menu_question::Start() { FindServices(*this, script_menu, &script_language); }

void sc_menu_question::Yes() {
  // The campaign map loads the chosen slot and reads its own "save" flag, not the older
  // form's: a new game marks that slot new (its wizard opens, its files are written over),
  // and so does continuing a slot that was never played.
  const int slot = save_slot::ReadSlotIndex();
  // Worked out before the switch because both campaign answers may write it.
  const std::string slot_flag = save_slot::Key(slot, "save");
  switch (type) {
    case continue_game:
      // Two separate checks for the two forms of save. With "save" at 1 and a slot already played
      // neither applies, and the stored names and the slot's flag stay as they are.
      if (eng::Settings::GetInt("save") == 0) ResetSave();
      if (!save_slot::IsSaved(slot)) eng::Settings::SetInt(slot_flag, 0);
      break;
    case new_game:
      // A new game resets without looking at what is stored, unlike continuing.
      ResetSave();
      eng::Settings::SetInt(slot_flag, 0);
      break;
    case exit:
      eng::Application::Quit();
      // Returns rather than breaks, so that quitting neither changes the settings below nor loads
      // a scene.
      return;
    // type is a plain int that can be set from outside, so it may hold a number beyond the enum;
    // nothing is stored or loaded then.
    default:
      eng::LogWarning("sc_menu_question: no question " + std::to_string(type));
      return;
  }
  // Reached by new and continued games alike. These values are written before the scene change, so
  // they are in place when "Loading" starts.
  eng::Settings::SetInt("player_point", 0);
  eng::Settings::SetInt("LoadLevel", 0);
  eng::SceneManager::LoadScene("Loading");
}

void sc_menu_question::Update() {
  FindServices(*this, script_menu, &script_language);
  const sc_language* lang = script_language.get();
  // A list with fewer than two buttons gives null here instead of reading past its end.
  gui_button2* yes = button.size() > 0 ? button[0].get() : nullptr;
  gui_button2* no = button.size() > 1 ? button[1].get() : nullptr;
  if (yes) yes->text = LanguageText(lang, &sc_language::menu_button, 0, yes->text);
  if (no) no->text = LanguageText(lang, &sc_language::menu_button, 1, no->text);
  // type is also the row in menu_question: 0 asks about a new game, 1 about continuing, 2 about
  // leaving. The enum's values and the table's rows must therefore stay in step.
  if (gui_label* l = label.get()) l->text = LanguageText(lang, &sc_language::menu_question, type, l->text);
  if (TakeDownPressed(yes)) Yes();
  if (TakeDownPressed(no) && script_menu) script_menu->ActivateWindow(EnumMenuWindow::back, 0, true);
}

void sc_menu_question::Reflect(eng::TypeBuilder<sc_menu_question>& t) {
  using T = sc_menu_question;
  t.Field("script_menu", &T::script_menu)
      .Field("script_language", &T::script_language)
      .Field("button", &T::button)
      .Field("label", &T::label)
      .Field("type", &T::type);
}
ENG_DEFINE_COMPONENT(sc_menu_question)

// ---- QuitOnEscapeOrBack ----

void QuitOnEscapeOrBack::Update() {
  // GetKeyDown is true only in the frame in which the key goes down, so holding it does not repeat
  // the call.
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::Application::Quit();
}
ENG_DEFINE_COMPONENT(QuitOnEscapeOrBack)
