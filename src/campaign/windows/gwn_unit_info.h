#pragma once
// Window 4, the map units at a clicked spot: their information list, a look at one army's
// squad, and going to the first of them.
#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_units_info;
class sc_global_player;
class sc_global_unit;
class sc_info;
class sc_language;

class gwn_unit_info : public gwn_window {
  ENG_COMPONENT(gwn_unit_info, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_units, button_go;
  eng::Ref<gui_units_info> list_info;
  eng::Ref<sc_global_player> script_player;
  eng::Ref<sc_language> language;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_unit_info>& t);

  // The player's army set moving to the map unit (also the stacked units' Go).
  static void SendPlayerTo(sc_global_player* _player, const sc_info* _info, sc_global_unit* _target);
};
