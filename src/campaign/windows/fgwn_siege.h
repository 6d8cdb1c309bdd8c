#pragma once
// Background window 6, the siege camp panel over the live map: the siege works in three
// bars (the whole, the camp in the first half, the siege weapons in the second) and, once
// they are complete, the assault. Closing it, or the army breaking camp, lifts the player's
// own siege.
#include "interface/windows/sc_window.h"

class sc_global_unit;
class sc_global_game;

class fgwn_siege : public sc_window {
  ENG_COMPONENT(fgwn_siege, sc_window)
 public:
  eng::Ref<eng::Transform> bar;
  eng::Ref<eng::Transform> bar_camp;
  eng::Ref<eng::Transform> bar_weapon;
  eng::Ref<eng::Transform> but_attack;
  eng::Ref<sc_global_unit> unit;  // the besieged town

  using sc_window::Activate;
  void Activate() override;
  void Update() override;

  void ButtonClose();
  void ButtonAttack();
  // The works complete at once, then the assault.
  void Attack();
  // Lifts the siege when it is the player's own and not yet at the assault.
  void SiegeFalse();

  static void Reflect(eng::TypeBuilder<fgwn_siege>& t);

 private:
  sc_global_game* Game() const;
  global_windows* Manager();
};
