#pragma once
// The battle window manager. So far it keeps the shown window and the row a list reported;
// the battle windows come with the battle HUD.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class sc_game;
class sc_net_work;
class sc_player_info;
class sc_input;

class windows : public sc_windows {
  ENG_COMPONENT(windows, sc_windows)
 public:
  EnumWindow current_window = EnumWindow::none;
  int list_index = 0;
  bool select_list = false;  // a list reported a row; the battle windows clear it
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_net_work> script_network;
  eng::Ref<sc_player_info> current_player_info;  // the participant picked in the score list

  // The control layout: the HUD whose movable controls it places, the window table (entry
  // 2 is the layout editor), the parent of windows made from templates, the prefix of the
  // stored layout keys, the editor's one automatic opening and the scene's own positions.
  eng::Ref<sc_input> script_input;
  std::vector<std::shared_ptr<ClassWindow>> window;
  eng::Ref<eng::Transform> canvas;
  int button_save_version = 0;
  bool open_button_options = false;
  std::vector<eng::Vector3> default_but_pos;

  void ActivateWindow(EnumWindow _window);
  // Closes the open battle window.
  void Back() { ActivateWindow(EnumWindow::none); }
  void SelectList(int _index) {
    list_index = _index;
    select_list = true;
  }
  // After the options saved the stored "fps": the frame-rate counter re-reads it.
  void SetOptFPS();
  // The window instanced from its template under `canvas`, stretched over it.
  eng::Transform* CreateWindow(ResourcesTransform& _window, bool _fon_windows);
  // Records every movable control's scene position, places those with stored positions and
  // applies the stored joystick and attack choices.
  void LoadButtonOpt();
  // Puts the movable controls back where the scene had them; the stored layout stays.
  void DefaultButtonOpt();
  // Forgets the stored layout; the controls stay where they are until the next battle.
  void ResetSaveButton();
  // 1: back to the fire button.
  void HelpFunction(int fun);
  // The stored-key prefix of the layout.
  std::string ButtonKeyPrefix() const { return std::to_string(button_save_version); }

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<windows>& t);
};
