// The main menu's window stack.
#include "menu/sc_main_menu.h"

#include <string>

#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "interface/widgets/gui_button_animation.h"

namespace {

bool IsMenuWindow(int id) { return id >= -1 && id < kMenuWindowCount && id != 16 && id != 19; }

template <class T>
T* SlotAt(std::vector<T>& v, int id) {
  return id >= 0 && static_cast<size_t>(id) < v.size() ? &v[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

sc_window* sc_main_menu::ActivateWindow(EnumMenuWindow _window, int _function, bool _history) {
  const int id = static_cast<int>(_window);
  if (!IsMenuWindow(id)) {
    eng::LogWarning("sc_main_menu: no menu window " + std::to_string(id));
    return nullptr;
  }
  // 1. Hide the window shown now (its slot may be empty).
  if (auto* shown = SlotAt(window, static_cast<int>(window_num)); shown && shown->get()) shown->get()->SetActive(false);
  window_old_num = window_num;
  window_num = _window;
  // 2. First use: the window from its template.
  if (id >= 0) {
    if (window.size() <= static_cast<size_t>(id)) window.resize(static_cast<size_t>(id) + 1);
    auto* res = SlotAt(window_res, id);
    if (!window[static_cast<size_t>(id)].get() && res && *res && (*res)->Has()) {
      window[static_cast<size_t>(id)] = CreateWindow(**res);
    }
  }
  // 3. Back: the second-to-last id, else the menu with an empty history.
  if (id == -1) {
    if (windows_history.size() >= 2) {
      windows_history.pop_back();
      window_num = static_cast<EnumMenuWindow>(windows_history.back());
    } else {
      window_num = EnumMenuWindow::menu;
      windows_history.clear();
    }
  } else if (window_num != EnumMenuWindow::menu && _history) {
    // 4. The menu itself is never recorded.
    windows_history.push_back(static_cast<int>(window_num));
  }
  // 5. Activation by the first component the window carries; 6. shown, then Function.
  sc_window* result = nullptr;
  auto* slot = SlotAt(window, static_cast<int>(window_num));
  if (eng::Object* o = slot ? slot->get() : nullptr) {
    if ((result = o->GetComponent<sc_window>())) {
      result->Activate(language.get(), nullptr, script_info_simple.get(), this);
    } else if (auto* other = o->GetComponent<sc_menu_activated>()) {
      other->MenuActivate();
    }
    o->SetActive(true);
  }
  Function(_function);
  return result;
}

void sc_main_menu::Back() { ActivateWindow(EnumMenuWindow::back, 0, true); }

void sc_main_menu::OpenWindow(int _window) {
  if (!IsMenuWindow(_window)) {
    eng::LogWarning("sc_main_menu: no menu window " + std::to_string(_window));
    return;
  }
  ActivateWindow(static_cast<EnumMenuWindow>(_window), 0, true);
}

eng::Object* sc_main_menu::CreateWindow(ResourcesTransform& _res) {
  eng::Transform* tpl = _res.Load();
  if (!tpl) {
    eng::LogWarning("sc_main_menu: window template \"" + _res.path + "\" could not be loaded");
    return nullptr;
  }
  eng::Object* o = eng::Runtime::Get().Instantiate(*tpl->gameObject(), canvas.get());
  if (auto* rt = o->GetComponent<eng::RectTransform>()) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
  }
  o->transform().SetLocalScale({1, 1, 1});
  return o;
}

void sc_main_menu::AfterActivateWindow() {
  if (auto* old = SlotAt(window, static_cast<int>(window_old_num)); old && old->get()) old->get()->SetActive(false);
  if (auto* now = SlotAt(window, static_cast<int>(window_num)); now && now->get()) {
    now->get()->SetActive(true);
    if (auto* anim = now->get()->GetComponent<gui_button_animation>()) anim->Animate(true);
  }
}

void sc_main_menu::Function(int _index) {
  if (_index == 1) SetMultiplayer(true);
  if (_index == 2) SetMultiplayer(false);
}

void sc_main_menu::SetGameType(int _type) { game_type = static_cast<EnumGameType>(_type); }
void sc_main_menu::SetNewGame(bool _new_game) { new_game = _new_game; }

// ---- still to come with the controller's start-up and settings ----

void sc_main_menu::OpenWindowFon(EnumMenuWindowFon _window) { current_window_fon = _window; }
void sc_main_menu::OpenWindowFon(int _window) { OpenWindowFon(static_cast<EnumMenuWindowFon>(_window)); }
void sc_main_menu::SetMultiplayer(bool _multiplayer) { multiplayer = _multiplayer; }
void sc_main_menu::Log(const std::string& _text, bool) {
  log = _text;
  log_timer = 0;
  log_enabled = true;
}
void sc_main_menu::Log(int) {}
void sc_main_menu::ErrorLog(int) {}
void sc_main_menu::ActivateLanguageGUI() {}
void sc_main_menu::PlayGame() {}
void sc_main_menu::LoadScene() {}
void sc_main_menu::LoadMainOptions() {}
void sc_main_menu::LoadOptions() {}
void sc_main_menu::SaveMainOptions() {}
void sc_main_menu::StartOptions() {}
void sc_main_menu::SetGraphics(int) {}
void sc_main_menu::Awake() {}
void sc_main_menu::Start() {}
void sc_main_menu::Update() {}

void sc_main_menu::ClassFonWindow::Reflect(eng::TypeBuilder<ClassFonWindow>& t) {
  t.Field("window", &ClassFonWindow::window).Field("window_res", &ClassFonWindow::window_res);
}
ENG_DEFINE_RECORD(sc_main_menu::ClassFonWindow)

void sc_main_menu::ClassMenuLoadingInfo::Reflect(eng::TypeBuilder<ClassMenuLoadingInfo>& t) {
  using T = ClassMenuLoadingInfo;
  t.Field("map", &T::map)
      .Field("game_mod", &T::game_mod)
      .Field("players", &T::players)
      .Field("players_max", &T::players_max)
      .Field("bots", &T::bots)
      .Field("horses", &T::horses)
      .Field("catapults", &T::catapults)
      .Field("bows", &T::bows)
      .Field("clan", &T::clan);
}
ENG_DEFINE_RECORD(sc_main_menu::ClassMenuLoadingInfo)

void sc_main_menu::Reflect(eng::TypeBuilder<sc_main_menu>& t) {
  using T = sc_main_menu;
  t.Field("window_num", &T::window_num)
      .Field("window_old_num", &T::window_old_num)
      .Field("windows_history", &T::windows_history)
      .Field("window", &T::window)
      .Field("window_res", &T::window_res)
      .Field("canvas", &T::canvas)
      .Field("main_menu", &T::main_menu)
      .Field("new_game", &T::new_game)
      .Field("game_type", &T::game_type)
      .Method("Back", &T::Back)
      .Method("OpenWindow", &T::OpenWindow)
      .Method("AfterActivateWindow", &T::AfterActivateWindow)
      .Method("SetGameType", &T::SetGameType)
      .Method("SetNewGame", &T::SetNewGame)
      .Method("PlayGame", &T::PlayGame)
      .Method("LoadScene", &T::LoadScene);
}
ENG_DEFINE_COMPONENT(sc_main_menu)
ENG_DEFINE_COMPONENT(sc_menu_activated)
