#pragma once
// A king's foreign policy: the diplomacy menu (window 62), the choice of a clan to declare
// war on or make peace with (31), the confirmation with its price (32) and the report that
// two clans went to war, made peace or formed a union (22).
#include <string>
#include <vector>

#include "campaign/windows/global_windows.h"
#include "engine/math/math.h"

#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class gui_list;
class sc_language;
class sc_info;
class sc_global_game;
class ClassClan;

namespace politics {
// The clan of the player's map unit; -1 without one.
int PlayerClan(const sc_global_game* game, const sc_info* info);
// The clan record at `c`; null outside the campaign's clans.
ClassClan* ClanAt(const sc_info* info, int c);
// The state of the pair's relation record (-1 war, 0 peace, 1 union); `fallback` without one.
int PairState(const sc_info* info, int a, int b, int fallback);
// What a peace with a clan of `buildings` costs a player holding `money`: free up to 5
// buildings, else a third of the money kept within 10000..100000.
int PeacePrice(int buildings, int money);
// "Back" in the chosen language.
std::string BackCaption(const sc_language* language);
void TextColor(gui_label& label, const eng::Color& color);
// Opens window `id` with history, then sets its component `T` and runs its activation again:
// a window made on first opening has already been activated before the opener could set it.
template <class T, class F>
void OpenWith(global_windows& w, int id, F set);
}  // namespace politics

class gwn_diplomacy : public gwn_window {
  ENG_COMPONENT(gwn_diplomacy, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_war, button_peace, button_tribute, button_respect;
  eng::Ref<sc_language> language;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_diplomacy>& t);
};

class gwn_war_peace : public gwn_window {
  ENG_COMPONENT(gwn_war_peace, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_go;
  eng::Ref<gui_list> list;
  bool war = true;  // choosing whom to declare war on; false: whom to make peace with
  int player_clan = 0;
  std::vector<int> clan;  // the clan of each list row
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void AddFriendClan();  // clans at peace: war targets
  void AddEnemyClan();   // clans at war: peace partners
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_war_peace>& t);

 private:
  void AddClans(int state);
};

class gwn_wp_aply : public gwn_window {
  ENG_COMPONENT(gwn_wp_aply, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_ok;
  eng::Ref<gui_label> label, lab_money;
  bool war = true;
  int money = 0;  // the peace's price; 0 free
  int player_clan = 0;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_wp_aply>& t);

 private:
  void Apply();
};

class gwn_war : public gwn_window {
  ENG_COMPONENT(gwn_war, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_label> lab_0, lab_fra_0, lab_fra_1, lab_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_war>& t);
};

template <class T, class F>
void politics::OpenWith(global_windows& w, int id, F set) {
  w.ActivateWindow(true, id, true);
  const ClassGWSit* e = w.Entry(id);
  if (!e || !e->window || w.current_window != id) return;
  if (T* c = e->window->gameObject()->template GetComponent<T>()) {
    set(*c);
    c->Activate();
  }
}
