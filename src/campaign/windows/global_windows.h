#pragma once
// The campaign window manager. So far it only records which window was asked for; the
// windows themselves come with the campaign windows.
#include <vector>

#include "engine/core/object.h"

// Campaign window ids (the ones the game data opens).
enum class EnumGWN { menu_skills = 24, player_menu = 27 };

class global_windows : public eng::Behaviour {
  ENG_COMPONENT(global_windows, eng::Behaviour)
 public:
  int current_window = -1;   // the last window activated; -1 none
  std::vector<int> history;  // windows recorded with history, oldest first
  // Activates (or closes) window `id`; returns the window's object, none while the
  // windows are not built.
  eng::Object* ActivateWindow(bool activate, int id, bool record_history) {
    if (activate) {
      current_window = id;
      if (record_history) history.push_back(id);
    } else if (current_window == id) {
      current_window = -1;
    }
    return nullptr;
  }
};
