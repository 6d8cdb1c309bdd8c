// The siege camp panel: the progress bars, the assault and lifting the player's siege.
#include "campaign/windows/fgwn_siege.h"

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

// Turns the state of one besieged unit's building into bar scales and a visible assault button,
// frame by frame. The unit is picked up from the manager when the panel is activated, and Update
// then reads progress and status from its building. Every exit by button passes through
// ButtonClose, which tries to lift the siege before it hides the panel; the status decides whether
// there is anything to lift.
sc_global_game* fgwn_siege::Game() const {
  const global_windows* w = script_global_windows.get();
  if (w && w->script_game) return w->script_game.get();
  return sc_global_game::instance.get();
}

global_windows* fgwn_siege::Manager() {
  if (!script_global_windows) script_global_windows = eng::Runtime::Get().FindObjectOfType<global_windows>();
  return script_global_windows.get();
}

void fgwn_siege::Activate() {
  global_windows* w = Manager();
  // Read once per activation, so the manager's global_unit_1 must be set before the panel is
  // opened.
  unit = w ? w->global_unit_1 : nullptr;
  if (but_attack) but_attack->gameObject()->SetActive(false);
}

void fgwn_siege::Update() {
  sc_global_game* game = Game();
  // 1. The army broke camp.
  if (game && game->script_unit_move && !game->script_unit_move->camp) ButtonClose();
  // 2.
  if (!game || game->pause || !unit || !unit->script_build) return;
  const sc_global_build& b = *unit->script_build;
  // 3. Unclamped: the camp bar runs past its half and the weapon bar starts below zero.
  if (b.status == EnumBuildStatus::Siege && b.siege && b.siege->process > 0) {
    // At 30 the scales are 0.3, 0.6 and -0.4; at 75 they are 0.75, 1.5 and 0.5.
    const float p = b.siege->process;
    if (bar) bar->SetLocalScale({p / 100, 1, 1});
    if (bar_camp) bar_camp->SetLocalScale({p / 50, 1, 1});
    if (bar_weapon) bar_weapon->SetLocalScale({(p - 50) / 50, 1, 1});
  }
  // 4.
  if (b.status == EnumBuildStatus::Attack && but_attack && !but_attack->gameObject()->activeSelf())
    but_attack->gameObject()->SetActive(true);
}

void fgwn_siege::SiegeFalse() {
  const sc_global_game* game = Game();
  const sc_global_unit* player = game ? game->script_unit.get() : nullptr;
  if (!unit || !unit->script_build || !player) return;
  sc_global_build& b = *unit->script_build;
  // Status Attack fails this test, so closing the panel after the works are complete leaves the
  // siege in place.
  if (b.status == EnumBuildStatus::Siege && b.siege && b.siege->unit == player->index) b.SiegeFalse();
}

void fgwn_siege::ButtonClose() {
  SiegeFalse();
  if (global_windows* w = Manager()) {
    w->SiegeCampFalse();
    w->OpenWindowFon(EnumGWindowFon::none);
  }
}

void fgwn_siege::ButtonAttack() {
  sc_global_game* game = Game();
  sc_global_unit* player = game ? game->script_unit.get() : nullptr;
  if (player && unit)
    player->HitUnit(unit.get());
  else
    eng::LogWarning("fgwn_siege: no army or no besieged town; no assault");
  ButtonClose();
}

void fgwn_siege::Attack() {
  if (unit && unit->script_build) {
    if (unit->script_build->siege) unit->script_build->siege->process = 100;
    // Set before ButtonAttack, because the SiegeFalse call inside ButtonClose lifts a siege still
    // in status Siege.
    unit->script_build->status = EnumBuildStatus::Attack;
  }
  ButtonAttack();
}
