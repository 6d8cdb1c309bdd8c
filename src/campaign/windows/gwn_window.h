#pragma once
// A campaign window that is not an sc_window: the manager runs its own Activate() each time
// it shows it. Also the closable stand-in every window id without its own window gets, and
// the least of the go-to-castle window the dialogue actions set.
#include <string>

#include "engine/core/object.h"

class global_windows;
class gui_button2;
class gui_label;
class gui_clan_towns;
class sc_language;

class gwn_window : public eng::Behaviour {
  ENG_COMPONENT(gwn_window, eng::Behaviour)
 public:
  eng::Ref<global_windows> script_windows;
  virtual void Activate() {}

  static void Reflect(eng::TypeBuilder<gwn_window>& t);
};

// A window id whose window is not built yet: its title and Back, so the clock its entry
// stops never stays stopped behind nothing the player can close.
class gwn_stub : public gwn_window {
  ENG_COMPONENT(gwn_stub, gwn_window)
 public:
  eng::Ref<gui_label> label_title;
  eng::Ref<gui_button2> button_back;
  std::string title;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_stub>& t);
};

// Window 68, sending the lord in `global_unit_1` to a castle: an enemy one to attack, or one
// of the player's clan.
class gwn_gocastle : public gwn_stub {
  ENG_COMPONENT(gwn_gocastle, gwn_stub)
 public:
  bool attack = false;
  eng::Ref<gui_button2> button_go;
  eng::Ref<gui_clan_towns> list;
  int player_clan = 0;
  eng::Ref<sc_language> language;

  void Activate() override;
  void AddCastles();
  void AddEnemy();
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_gocastle>& t);

 private:
  int listed = -1;  // the mode the list was filled for: 1 attack, 0 own castles
};
