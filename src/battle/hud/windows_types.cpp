// Type description of the battle window manager, compiled once here.
#include "battle/hud/windows.h"

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/preview/sc_body_screen.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows/win_menu.h"
#include "data/records/units.h"
#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/in_joystick.h"
#include "battle/hud/layout/win_button_opt.h"
#include "battle/hud/windows/win_fight_loss.h"
#include "battle/hud/windows/win_list.h"
#include "battle/hud/windows/win_shop.h"
#include "battle/hud/windows/win_units.h"
#include "battle/hud/windows/win_winner.h"
#include "battle/game/field/sc_fight_info.h"
#include "campaign/windows/gwnui_language_elements.h"
#include "dialogue/sc_dialog.h"
#include "menu/online/win_chat.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/game/scenery/sc_post_process.h"
#include "language/sc_language.h"
#include <stdexcept>
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "battle/game/scenery/sc_fps.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "interface/widgets/gui_text.h"
#include "menu/online/sc_net_work.h"
#include "engine/core/fields.h"
#include "interface/widgets/take_press.h"

// The fields language, script_info and script_info_simple are used below but have no entry here;
// Start and BattleManager fetch them at run time. OpenDialog is not registered either: it has five
// overloads, so &windows::OpenDialog alone would not name one function. The name OpenOldControll
// is also used as text in Invoke and CancelInvoke, so the strings must be changed together.
void windows::Reflect(eng::TypeBuilder<windows>& t) {
  t.Field("current_window", &windows::current_window)
      .Field("list_index", &windows::list_index)
      .Field("select_list", &windows::select_list)
      .Field("script_game", &windows::script_game)
      .Field("script_network", &windows::script_network)
      .Field("current_player_info", &windows::current_player_info)
      .Field("script_player", &windows::script_player)
      .Field("script_body_screen", &windows::script_body_screen)
      .Field("help_box_aply", &windows::help_box_aply)
      .Field("script_dialog", &windows::script_dialog)
      .Field("script_man_talk", &windows::script_man_talk)
      .Field("current_vote", &windows::current_vote)
      .Field("man", &windows::man)
      .Field("input", &windows::input)
      .Field("help_box", &windows::help_box)
      .Field("fon_windows", &windows::fon_windows)
      .Field("question_index", &windows::question_index)
      .Field("question_pressed", &windows::question_pressed)
      .Field("global_unit_0", &windows::global_unit_0)
      .Field("global_unit_1", &windows::global_unit_1)
      .Field("help_box_timer", &windows::help_box_timer)
      .Field("script_input", &windows::script_input)
      .Field("window", &windows::window)
      .Field("canvas", &windows::canvas)
      .Field("button_save_version", &windows::button_save_version)
      .Field("open_button_options", &windows::open_button_options)
      .Field("default_but_pos", &windows::default_but_pos)
      .Method("LoadButtonOpt", &windows::LoadButtonOpt)
      .Method("DefaultButtonOpt", &windows::DefaultButtonOpt)
      .Method("ResetSaveButton", &windows::ResetSaveButton)
      .Method("HelpFunction", &windows::HelpFunction)
      .Method("Back", &windows::Back)
      .Method("SelectList", &windows::SelectList)
      .Method("SetOptFPS", &windows::SetOptFPS)
      .Method("SetOptPostProcess", &windows::SetOptPostProcess)
      .Method("SetShadows", &windows::SetShadows)
      .Method("OpenOldControll", &windows::OpenOldControll)
      .Method("InputFalse", &windows::InputFalse)
      .Method("LoadLevel", &windows::LoadLevel)
      .Method("OpenHelpBox", &windows::OpenHelpBox)
      .Method("OpenHelpBoxAply", &windows::OpenHelpBoxAply);
}
ENG_DEFINE_COMPONENT(windows)

void windows::SetOptFPS() {
  if (sc_fps* counter = eng::Runtime::Get().FindObjectOfType<sc_fps>()) counter->DrawFPS();
}

namespace {
// Looks up a window by number and gives null both for an index past the end and for an empty slot,
// so callers need only one test. It does not create the window; entry->window may still be null.
ClassWindow* Entry(std::vector<std::shared_ptr<ClassWindow>>& table, EnumWindow id) {
  const auto i = static_cast<size_t>(id);
  return i < table.size() ? table[i].get() : nullptr;
}
win_button_opt* LayoutEditor(ClassWindow* entry) {
  return entry && entry->window ? entry->window->gameObject()->GetComponent<win_button_opt>() : nullptr;
}
// The fire button and the attack area exclude each other: showing one hides the other, and a
// control the HUD lacks is passed over.
void ShowFireButton(sc_input& hud, bool fire) {
  if (hud.but_fire) hud.but_fire->gameObject()->SetActive(fire);
  if (hud.attack_area) hud.attack_area->gameObject()->SetActive(!fire);
}
}  // namespace

// Switches the battle to one window, or back to play with EnumWindow::none. The entry's pause,
// weather, camera and input settings are applied first, then the window is made if needed, shown
// and started, and the others are hidden. Asking for the window that is already open starts it
// again.
void windows::ActivateWindow(EnumWindow _window) {
  const int id = static_cast<int>(_window);
  // A caller's slip must not leave the battle paused behind a window nobody can close.
  if (id < 0 || (!window.empty() && static_cast<size_t>(id) >= window.size())) {
    // The refusal happens before anything changes, so the current window and the pause state stay
    // as they were. An empty table does not refuse: the number is then recorded although nothing
    // is shown.
    eng::LogWarning("windows: window " + std::to_string(id) + " is not in the window table; refused");
    return;
  }
  eng::LogInfo("windows: window " + std::to_string(id));
  // Leaving the layout editor gives the HUD its input groups back before anything else shows.
  if (current_window == EnumWindow::button_opt)
    if (win_button_opt* editor = LayoutEditor(Entry(window, EnumWindow::button_opt))) editor->DeActivate();
  // Set after the layout editor has closed and before the new window starts, so code run by
  // StartWindow already sees the new number.
  current_window = _window;
  ClassWindow* entry = Entry(window, _window);
  if (entry && script_game)
    script_game->Pause(entry->pause, static_cast<float>(entry->time), entry->_weather, entry->_camera, entry->input,
                       entry->camera_controll);
  if (entry && !entry->window && entry->window_res && entry->window_res->Has())
    entry->window = CreateWindow(*entry->window_res, false);
  // Goes through the whole table so that a window left open by an earlier call is hidden as well.
  // Entries whose window has not been made yet are skipped.
  for (size_t i = 0; i < window.size(); ++i) {
    ClassWindow* e = window[i].get();
    if (!e || !e->window) continue;
    const bool on = i == static_cast<size_t>(id);
    e->window->gameObject()->SetActive(on);
    if (on) StartWindow(*e->window->gameObject());
  }
}

void windows::StartWindow(eng::Object& o) {
  // Captions are filled before the window's own start, so texts the window writes itself are not
  // overwritten by the general ones.
  if (auto* texts = o.GetComponent<gwnui_language_elements>()) texts->Activate(language.get());
  // The first of these the window carries is started; the others are only shown.
  if (auto* w = o.GetComponent<sc_window>()) return w->Activate(language.get(), script_info.get(), script_info_simple.get(), this);
  // The result of Start tells whether the window was handled. The order therefore decides which
  // component is started when an object carries more than one of them.
  if (Start(o.GetComponent<sc_dialog>())) return;
  if (Start(o.GetComponent<win_fight_loss>())) return;
  if (Start(o.GetComponent<win_fight_solders>())) return;
  if (Start(o.GetComponent<win_button_opt>())) return;
  if (Start(o.GetComponent<win_list>())) return;
  if (Start(o.GetComponent<win_winner>())) return;
  if (Start(o.GetComponent<win_units>())) return;
  if (Start(o.GetComponent<win_chat>())) return;
  if (Start(o.GetComponent<win_shop>())) return;
  if (Start(o.GetComponent<win_vote>())) return;
  // These two are given their manager and nothing more. There is no return between them, so an
  // object with both gets both bound.
  if (auto* w = o.GetComponent<win_menu>()) Bind(w->script_windows);
  if (auto* w = o.GetComponent<win_level>()) Bind(w->script_windows);
}

// Makes a window from its template under the canvas. The unnamed flag has no effect. Null means
// that no object was made; the entry then stays without a window and the next request tries again.
eng::Transform* windows::CreateWindow(ResourcesTransform& _window, bool) {
  eng::Object* o = InstanceWindow(_window, canvas.get(), "windows");
  if (!o) return nullptr;
  o->SetActive(true);
  return &o->transform();
}

// Records where the controls stand, then moves them to the player's saved places. The order
// matters: recording after the move would make the saved layout the default. For the same reason,
// a second call while controls are moved would take those places as the defaults.
void windows::LoadButtonOpt() {
  const std::string prefix = ButtonKeyPrefix();
  default_but_pos.clear();
  if (sc_input* hud = script_input.get()) {
    // Sized to match opt_button, so both lists share their indexes. An empty control slot keeps a
    // zero vector that DefaultButtonOpt skips.
    default_but_pos.assign(hud->opt_button.size(), eng::Vector3());
    for (size_t i = 0; i < hud->opt_button.size(); ++i) {
      eng::Transform* control = hud->opt_button[i].get();
      if (!control) continue;
      // Handles move controls only while the editor is open, whatever the scene authored.
      if (auto* handle = control->gameObject()->GetComponent<gui_move_button>()) handle->SetEnabled(false);
      const eng::Vector2 p = layout::ControlPosition(*control);
      // A canvas control is recorded by its canvas position with z at 0, any other by its full
      // local position. DefaultButtonOpt makes the same distinction when putting them back.
      default_but_pos[i] = layout::IsCanvasControl(*control) ? eng::Vector3(p.x, p.y, 0) : control->localPosition();
      eng::Vector2 stored;
      // The saved place is found through the control object's name, so renaming a control in the
      // scene loses the player's layout for it.
      if (layout::ReadStoredPosition(prefix, control->gameObject()->name, stored)) layout::PlaceControl(*control, stored);
    }
  }
  // HasKey separates "never set" from a stored 0, so a player who switched either option off keeps
  // that choice. This comes before the HUD test, so the defaults are written even in a scene
  // without a HUD.
  if (!eng::Settings::HasKey("joystick_static")) eng::Settings::SetInt("joystick_static", 1);
  if (!eng::Settings::HasKey("but_attack")) eng::Settings::SetInt("but_attack", 1);
  sc_input* hud = script_input.get();
  if (!hud) return;
  if (eng::Settings::GetInt("joystick_static") == 1 && hud->joystick) hud->joystick->statical = true;
  const bool fire = eng::Settings::GetInt("but_attack") == 1;
  ShowFireButton(*hud, fire);
  if (!fire && hud->attack_area && eng::Settings::GetInt("fire_help") == 0) hud->attack_area->draw_help = true;
}

// Moves the controls back but leaves the saved keys alone, so the old layout returns at the next
// load unless ResetSaveButton is called too.
void windows::DefaultButtonOpt() {
  sc_input* hud = script_input.get();
  if (!hud) return;
  // Bounded by both lists, because default_but_pos is empty until LoadButtonOpt has run with a
  // HUD.
  for (size_t i = 0; i < hud->opt_button.size() && i < default_but_pos.size(); ++i) {
    eng::Transform* control = hud->opt_button[i].get();
    if (!control) continue;
    const eng::Vector3& d = default_but_pos[i];
    if (layout::IsCanvasControl(*control))
      layout::PlaceControl(*control, {d.x, d.y});
    else
      control->SetLocalPosition(d);
  }
}

// Forgets the saved places, three keys per control, without moving anything on the screen. The
// prefix and names must be formed as in LoadButtonOpt, or the keys would not be found.
void windows::ResetSaveButton() {
  sc_input* hud = script_input.get();
  if (!hud) return;
  const std::string prefix = ButtonKeyPrefix();
  for (const auto& control : hud->opt_button) {
    if (!control) continue;
    const std::string& name = control->gameObject()->name;
    eng::Settings::DeleteKey(layout::PosXKey(prefix, name));
    eng::Settings::DeleteKey(layout::PosYKey(prefix, name));
    eng::Settings::DeleteKey(layout::MarkerKey(prefix, name));
  }
}

// Carries out the action behind a yes/no question by its number. Only 1 is known, the number
// OpenOldControll passes: it shows the fire button and saves the choice, so that LoadButtonOpt
// shows it again next time.
void windows::HelpFunction(int fun) {
  if (fun != 1) return;
  if (sc_input* hud = script_input.get()) ShowFireButton(*hud, true);
  eng::Settings::SetInt("but_attack", 1);
}

void windows::Start() {
  // The scene file cannot name the stores that outlive scenes (the language, the profile):
  // take the ones alive now, and the content database from the battle manager.
  if (!language) language = sc_language::instance;
  // Only gaps are filled, so references that are already set win. If script_game is not known yet,
  // BattleManager fills the same fields later.
  if (!script_info && script_game) script_info = script_game->script_info;
  if (!script_info_simple && script_game) script_info_simple = script_game->script_info_simple;
  LoadButtonOpt();
  open_button_options = eng::Settings::GetInt("open_button_opt") == 1;
}

void windows::Update() {
  // One HUD button a frame; the menu wins over the list, the list over the chat.
  if (sc_input* hud = script_input.get()) {
    // The chain stops at the first press, so the buttons after it are not asked in that frame.
    if (TakeDownPressed(hud->ui_but_menu.get()))
      ActivateWindow(EnumWindow::menu);
    else if (TakeDownPressed(hud->ui_but_list.get()))
      ActivateWindow(EnumWindow::player_list);
    else if (TakeDownPressed(hud->ui_but_chat.get()))
      ActivateWindow(EnumWindow::chat);
  }
  // On the desktop Escape opens the pause menu from play and closes it again; other windows
  // keep their own ways out (the end of a battle may have no way back into it).
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) {
    if (current_window == EnumWindow::none)
      ActivateWindow(EnumWindow::menu);
    else if (current_window == EnumWindow::menu)
      ActivateWindow(EnumWindow::none);
  }
  // Real time: a box shown over a frozen battle (the menu's save failure) must still go.
  if (help_box_timer > 0) {
    // Counts down the 3 seconds set by OpenHelpBox. The clamp to 0 below makes the box be hidden
    // once and not on each later frame.
    help_box_timer -= eng::Time::unscaledDeltaTime();
    if (help_box_timer <= 0) {
      help_box_timer = 0;
      if (help_box) help_box->gameObject()->SetActive(false);
    }
  }
  // The editor opens by itself once per installation, and only when the scene has it: an
  // entry without a window would leave an invisible window open that nothing closes.
  if (open_button_options || current_window != EnumWindow::none) return;
  // Not before the battle has set up: its start window (a custom battle's set-up) comes first.
  if (script_game && !script_game->start_game) return;
  const ClassWindow* editor = Entry(window, EnumWindow::button_opt);
  if (!editor || (!editor->window && !(editor->window_res && editor->window_res->Has()))) return;
  // Saved before the editor opens, so leaving the battle with the editor still showing does not
  // bring it back in the next one.
  eng::Settings::SetInt("open_button_opt", 1);
  ActivateWindow(EnumWindow::button_opt);
  open_button_options = true;
}

void windows::OpenHelpBoxAply(const std::string& text, int fun) {
  if (!help_box_aply) return eng::LogWarning("windows: no yes/no box for \"" + text + "\"");
  // The box gets its manager before Activate, so it can already reach it while it starts.
  Bind(help_box_aply->script_windows);
  help_box_aply->Activate(text, fun);
}

// Asks once per installation whether the player wants the earlier controls. While a window is open
// it tries again a second later, so the question does not appear on top of that window.
void windows::OpenOldControll() {
  if (current_window != EnumWindow::none) {
    // One retry pending at a time, however often the scene's controls call this.
    CancelInvoke("OpenOldControll");
    // The method is named by text, which the compiler does not check against the function.
    Invoke("OpenOldControll", 1);
    return;
  }
  // Only the presence of the key counts, not its value. It is written before the question is
  // shown, so a player who ignores the box is not asked again.
  if (eng::Settings::HasKey("open_old_controll")) return;
  eng::Settings::SetInt("open_old_controll", 1);
  std::string question = "Do you want to return the old controll?";
  if (language) {
    try {
      question = language->GetText(language->gwn_help_simple, 14);
    } catch (const std::out_of_range&) {
      eng::LogWarning("windows: gwn_help_simple has no row 14; the question is asked in English");
    }
  }
  OpenHelpBoxAply(question, 1);
}

void windows::InputFalse() {
  if (input) input->gameObject()->SetActive(false);
}

void windows::SetOptPostProcess() {
  sc_camera2* camera = script_game ? script_game->script_camera.get() : nullptr;
  // Without a battle manager, or when it has no camera, any camera of this type in the scene is
  // taken.
  if (!camera) camera = eng::Runtime::Get().FindObjectOfType<sc_camera2>();
  if (!camera || !camera->script_post_process)
    return eng::LogInfo("windows: no camera post-processing to switch");
  camera->script_post_process->SetEnabled(eng::Settings::GetInt("postprocessing") == 1);
}

void windows::SetShadows() {
  if (script_game) script_game->LoadLight();
}

// Shows a short message for 3 seconds. A new call replaces the text and starts the full time
// again, even with one second left. A box without an "info" child, or whose child has no gui_text,
// still appears but keeps its old text.
void windows::OpenHelpBox(const std::string& text) {
  if (!help_box) return eng::LogWarning("windows: no help box for \"" + text + "\"");
  help_box->gameObject()->SetActive(true);
  if (eng::Transform* info = help_box->Find("info"))
    if (auto* label = info->gameObject()->GetComponent<gui_text>()) label->text = text;
  help_box_timer = 3;
}

void windows::LoadLevel(int level) {
  // The time scale is global, so a value left by a paused battle would slow or freeze the scene
  // loaded next.
  eng::Time::SetTimeScale(1);
  // The Loading scene takes no argument; the level number is handed over through this setting and
  // must be written before the scene is requested.
  eng::Settings::SetInt("LoadLevel", level);
  eng::SceneManager::LoadScene("Loading");
}

// The common body behind the OpenDialog overloads: find the conversation component, give it its
// references, load the conversation, and open the window only if there is something to show. As a
// template defined in this source it is reached from elsewhere through those overloads.
template <class Unit>
void windows::StartDialog(EnumDialog dialog, const Unit& unit, bool interior, eng::Transform* target) {
  // The engine comes with window 8's template when the scene names none.
  if (!script_dialog)
    if (ClassWindow* e = Entry(window, EnumWindow::dialog)) {
      // The made window is stored in the table, so the ActivateWindow call at the end finds it and
      // does not make a second one.
      if (!e->window && e->window_res && e->window_res->Has()) e->window = CreateWindow(*e->window_res, false);
      if (e->window) script_dialog = e->window->gameObject()->GetComponent<sc_dialog>();
    }
  sc_dialog* engine = script_dialog.get();
  // Without a conversation engine window 8 would open on nothing that can close it.
  if (!engine) return eng::LogWarning("windows: no conversation engine for conversation " +
                                      std::to_string(static_cast<int>(dialog)));
  Bind(engine->script_windows);
  // Called for its side effect: it fills this manager's language, script_info and
  // script_body_screen, which the next lines copy. Moved below them, it could leave the
  // conversation without them.
  BattleManager();
  if (!engine->language) engine->language = language;
  if (!engine->script_info) engine->script_info = script_info;
  if (!engine->script_body_screen) engine->script_body_screen = script_body_screen;
  // Unlike the references above, build_info is replaced for each conversation when the battle has
  // fight information.
  if (script_game && script_game->script_fight_info) engine->build_info = script_game->script_fight_info->build_info;
  // The counter shows whether loading displayed anything: 4 before and 4 after means nothing was
  // said, and the battle goes on without a window; 5 after means there is a line to show.
  const int shown = engine->shown_count;
  engine->LoadDialogFULL(dialog, unit, interior, target);
  // A kind without a tree, or whose roots all fail, would open a window with no way out.
  if (engine->shown_count == shown)
    return eng::LogWarning("windows: conversation " + std::to_string(static_cast<int>(dialog)) +
                           " has nothing to say; no window");
  ActivateWindow(EnumWindow::dialog);
}

void windows::OpenDialog(EnumDialog dialog, sc_global_unit* unit, bool interior, eng::Transform* target) {
  StartDialog(dialog, unit, interior, target);
}
void windows::OpenDialog(EnumDialog dialog, const std::shared_ptr<ClassGlobalMapUnit>& unit, bool interior,
                         eng::Transform* target) {
  StartDialog(dialog, unit, interior, target);
}
void windows::OpenDialog(EnumDialog dialog, const std::shared_ptr<ClassGlobalUnit>& unit, bool interior,
                         eng::Transform* target) {
  StartDialog(dialog, unit, interior, target);
}
void windows::OpenDialog(EnumDialog dialog, const std::shared_ptr<ClassUnit>& unit, bool interior,
                         eng::Transform* target) {
  StartDialog(dialog, unit, interior, target);
}
void windows::OpenDialog(EnumDialog dialog, sc_man* unit, bool interior, eng::Transform* target) {
  StartDialog(dialog, unit, interior, target);
}

// Finds the battle manager on first need, through the object named "Game", and remembers it. It
// also fills references that are still empty and never replaces set ones. The result is null when
// there is no such object or component, so callers must test it; a later call searches again.
sc_game* windows::BattleManager() {
  if (!script_game)
    if (eng::Object* o = eng::Object::Find("Game")) script_game = o->GetComponent<sc_game>();
  sc_game* g = script_game.get();
  if (g) {
    if (!language) language = g->language;
    if (!script_info) script_info = g->script_info;
    if (!script_info_simple) script_info_simple = g->script_info_simple;
    // The game holds this under a more general type. If the object is not an sc_body_screen, the
    // cast gives null and the field stays empty.
    if (!script_body_screen) script_body_screen = dynamic_cast<sc_body_screen*>(g->script_body_screen.get());
  }
  return g;
}
