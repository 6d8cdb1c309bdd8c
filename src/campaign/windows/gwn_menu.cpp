// The game menu and the control settings of the campaign map.
#include "campaign/windows/gwn_menu.h"

#include <algorithm>

#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/io/numtext.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Polls the buttons once a frame and turns presses into window changes, saves or scene loads. The
// game menu finds its entry by position and acts on one press a frame, and without a window
// manager it logs the press and drops it. The control settings instead edit the shared settings
// record in place, so a change takes effect before it is stored, and Back does the storing.
void gwn_menu::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  sc_global_game* game = gwn::Game(script_game);
  gwn::Language(language, w);
  for (size_t i = 0; i < button.size(); ++i) {
    if (!button[i] || !button[i]->down_pressed) continue;
    if (!w) return eng::LogWarning("gwn_menu: no window manager; the press is ignored");
    // The position in the button list is the contract with the layout, so reordering the list
    // changes what each entry does. A press on a position above 5 does nothing, yet still ends
    // this frame's pass.
    switch (i) {
      case 0:
        w->ActivateWindow(false, 0, true);
        break;
      case 1:
        w->ActivateWindow(false, 0, true);
        if (game) game->VisualSave();
        if (info) info->Invoke("Save", 0.1f);
        break;
      case 2:
        // The next campaign battle starts from a fresh hand-over record.
        if (eng::Object* fi = eng::Object::Find("FightInfo")) eng::Runtime::Get().Destroy(fi);
        eng::Time::SetTimeScale(1);
        eng::Settings::SetInt("LoadLevel", -1);
        eng::SceneManager::LoadScene("Loading");
        break;
      case 3:
        // Saved directly, not through the delayed Invoke that entry 1 uses, because the
        // application is told to quit on the next step.
        if (info) info->Save();
        eng::Application::Quit();
        break;
      case 4:
        w->ActivateWindow(true, 76, true);
        break;
      case 5:
        w->ActivateWindow(true, 83, true);
        break;
      default:
        break;
    }
    // One entry a frame: the window it opened or closed decides the next.
    return;
  }
}

void gwn_controll_settings::Start() { controll_info = sc_info_simple::controll_info; }

void gwn_controll_settings::Update() {
  global_windows* w = gwn::Manager(script_windows);
  // Asked for again each frame while missing, since Start may have run before the shared record
  // existed.
  if (!controll_info) controll_info = sc_info_simple::controll_info;
  if (!controll_info) return;
  ClassControllInfo& c = *controll_info;
  // With bb_scale held to -5..5 the button's scale runs from 0.03 to 0.13, while the label shows
  // 0.5 to 1.5. At 3 the button gets 0.11 and the label reads 1.3.
  const float scale = 0.08f + 0.01f * static_cast<float>(c.bb_scale);
  if (button_back) button_back->transform()->SetLocalScale({scale, scale, scale});
  if (lab_bb_sc) {
    const sc_language* lang = w && w->language ? w->language.get() : sc_language::instance.get();
    lab_bb_sc->text = LanguageText(lang, &sc_language::menu_options, 38, "scale") + " " +
                      eng::FormatFloatG7(1 + 0.1f * static_cast<float>(c.bb_scale));
  }
  if (TakeDownPressed(but_bb_scale_plus))
    c.bb_scale = std::clamp(c.bb_scale + 1, -5, 5);
  else if (TakeDownPressed(but_bb_scale_minus))
    c.bb_scale = std::clamp(c.bb_scale - 1, -5, 5);
  // The settings are stored even when there is no window manager to go back with.
  if (TakeDownPressed(button_back)) {
    // Stored even when unchanged.
    sc_info_simple::StoreControllInfo();
    if (w) w->Back();
  }
}
