// The field-battle driver's casualties, experience, the end of the battle, saving, restarts
// and the developer keys.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/characters/ai/sc_squad_controll.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"

namespace {

// The stored switch of the developer keys; players never have it.
constexpr const char* kDeveloperKeys = "developer_keys";

// Drops the fraction and turns negatives and NaN into 0, so 16.8 gives 16 and -3 gives 0. Health
// values and the survival threshold below therefore never go under zero.
int Truncated(float v) { return v > 0 ? static_cast<int>(v) : 0; }

}  // namespace

// Books one fallen soldier in exactly one way: killed, sent back to the reserve (the player only),
// or wounded. The early returns keep these outcomes apart, so a soldier is never counted twice.
void sc_fight::DeathUnit(const std::shared_ptr<ClassFU>& _unit) {
  if (!Works() || !_unit || !_unit->global_type_unit || !_unit->unit) return;
  ClassGlobalTypeUnit& record = *_unit->global_type_unit;
  ClassGlobalUnit& unit = *_unit->unit;
  const ClassGlobalMapUnit* army = _unit->global_unit.get();
  const int surgery = army ? army->surgery : 0;
  const int bandaging = army ? army->bandaging : 0;
  const bool side_1 = _unit->team != 0;
  if (!unit.character) {
    // The roll runs from 0 to 99 and the soldier dies when it exceeds 30 plus half the army's
    // surgery. With surgery 0, rolls 31 to 99 kill; with surgery 40 the threshold is 50 and only
    // 51 to 99 do. Characters skip the roll and cannot be killed here.
    const int r = eng::Random::Range(0, 100);
    if (r > Truncated(static_cast<float>(surgery) * 0.5f) + 30) {
      // The loss lists take the type record once per soldier, so their sizes are head counts;
      // SaveUnits relies on that.
      record.AddCount(-1);
      (side_1 ? unit_loss->unit_1 : unit_loss->unit_0).push_back(_unit->global_type_unit);
      return;
    }
  }
  if (_unit->player) {
    int threshold = 0;
    try {
      threshold = script_info ? unit.GetMaxHealthPercent(10, script_info->GetSkillFactor(EnumSkill::Health)) : 0;
    } catch (const std::exception&) {
      // A failed skill lookup leaves 0 as the threshold, so any health above zero still allows a
      // return.
      threshold = 0;
    }
    if (unit.health > threshold && respawn_count >= 1 && ReserveCount(0) > 0) {
      // With bandaging 0 the share is 0.2, so a health_restore of 84 becomes 16; each point of
      // bandaging adds 0.006 to the share.
      unit.health = unit.health_restore =
          Truncated((static_cast<float>(bandaging) * 0.006f + 0.2f) * static_cast<float>(unit.health_restore));
      --respawn_count;
      respawn_player = true;
      // The player goes ahead of everyone already waiting in side 0's reserve, and the return
      // below skips the wounded booking.
      auto& reserve = FU_all[0]->FU;
      reserve.insert(reserve.begin(), _unit);
      return;
    }
  }
  if (unit.hero)
    unit.health = unit.health_restore =
        Truncated((static_cast<float>(surgery) * 0.006f + 0.2f) * static_cast<float>(unit.health_restore));
  // A wounded soldier lowers only the number fit to fight; the record's total is reduced solely in
  // the killed branch above.
  record.count_alive = std::max(0, record.count_alive - 1);
  (side_1 ? unit_loss->wounded_unit_1 : unit_loss->wounded_unit_0).push_back(_unit->global_type_unit);
}

void sc_fight::DeathHorse(const std::shared_ptr<ClassFU>& _unit) {
  if (!Works() || !_unit || !_unit->unit || !_unit->global_unit || !script_info) return;
  bool dead = false;
  try {
    dead = script_info->KillHorse(_unit->unit, _unit->global_unit);
  } catch (const std::exception& e) {
    eng::LogWarning(std::string("sc_fight: the horse check failed: ") + e.what());
    return;
  }
  if (dead && script_fight_info) script_fight_info->AddMessage(_unit->player ? 32 : 33, eng::Color::red());
}

// Only side 0 earns experience, and it gathers on the soldier type's record, not on the single
// soldier.
void sc_fight::AddExperience(const std::shared_ptr<ClassFU>& _unit, int _exp) {
  if (!Works() || !_unit || _unit->team != 0 || !_unit->global_type_unit) return;
  _unit->global_type_unit->experience += _exp;
}

void sc_fight::EndBattle() {
  // Side 0 is tested first, so a field empty on both sides counts as a defeat. If both still have
  // soldiers, winner keeps its earlier value.
  if (FieldCount(0) == 0)
    winner = false;
  else if (FieldCount(1) == 0)
    winner = true;
  CalculateLoss();
  // An open squad map closes; the battle's end is watched from the soldier's view.
  if (script_game && script_game->script_player && script_game->script_player->squad_menu)
    if (auto* map = script_game->script_player->squad_menu->GetComponent<sc_squad_controll>();
        map && map->gameObject()->activeSelf())
      map->Activate(false);
  MansCheer();
  // The method is found by its name, so renaming OpenEndFightWin means changing this string too.
  Invoke("OpenEndFightWin", 10);
  // From here EndFight returns at once, so it cannot turn a won battle into a loss during the
  // ten-second wait.
  restart = true;
  update_coldiers_timer = 0;
}

void sc_fight::CalculateLoss() {
  for (auto* side : {&FU_0, &FU_1})
    for (const auto& army : *side)
      if (army) army->RomoveDeadUnits();
  // The recount has to follow the removal so that it works on the reduced armies.
  CalculateUnits();
}

void sc_fight::MansCheer() {
  if (!script_game) return;
  const size_t side = FieldCount(0) == 0 ? 1 : 0;
  if (side >= script_game->team.size() || !script_game->team[side]) return;
  // Each survivor gets his own random delay of up to five seconds, so the cheers do not start
  // together.
  for (const auto& r : script_game->team[side]->man)
    if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death)
      m->Invoke("CheeringPlayer", eng::Random::Range(0.0f, 5.0f));
}

void sc_fight::OpenEndFightWin() {
  if (!script_windows && script_game) script_windows = script_game->script_windows;
  if (!script_windows)
    if (eng::Object* o = eng::Object::Find("Windows")) script_windows = o->GetComponent<windows>();
  if (script_windows)
    script_windows->ActivateWindow(EnumWindow::fight_loss);
  else
    eng::LogWarning("sc_fight: no battle window manager to show the end of the battle");
}

void sc_fight::EndFight() {
  // Refuses while the field is empty, while soldiers still wait in the spawn queue, or once the
  // battle has ended or is restarting.
  if (FieldCount(0) + FieldCount(1) == 0 || !FU.empty() || restart || (script_game && script_game->restart)) return;
  winner = false;
  CalculateLoss();
  OpenEndFightWin();
  restart = true;
}

// Unlike EndFight this has no guards and leaves restart as it is.
void sc_fight::BackFight() {
  winner = false;
  CalculateLoss();
  OpenEndFightWin();
}

void sc_fight::SaveUnits() {
  sc_fight_info* record = script_fight_info.get();
  if (!record || !script_info) {
    eng::LogWarning("sc_fight: SaveUnits without a hand-over record or content database; nothing saved");
    return;
  }
  script_info->SaveMain();
  script_info->SaveClanUnits();
  // The booty counts only if side 1's killed and wounded together equal its starting strength: of
  // 60 soldiers, 35 killed and 25 wounded qualify, 59 in all do not.
  if (record->booty)
    record->booty->active =
        static_cast<int>(unit_loss->unit_1.size() + unit_loss->wounded_unit_1.size()) == unit_start_count_1;
  // Gives each army without a soldier fit to fight the index of a randomly chosen opposing army in
  // start_loss. It must run before the armies are saved below, or the choice would be missing from
  // the save.
  const auto beaten = [](const std::vector<std::shared_ptr<ClassGlobalMapUnit>>& armies,
                         const std::vector<std::shared_ptr<ClassGlobalMapUnit>>& others) {
    std::vector<const ClassGlobalMapUnit*> victors;
    for (const auto& o : others)
      if (o) victors.push_back(o.get());
    for (const auto& army : armies) {
      if (!army || victors.empty()) continue;
      int alive = 0;
      for (const auto& u : army->unit)
        if (u) alive += u->count_alive;
      if (alive == 0)
        army->start_loss = victors[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(victors.size())))]->index;
    }
  };
  beaten(record->FU_0, record->FU_1);
  beaten(record->FU_1, record->FU_0);
  script_info->SaveFihtUnits(record->FU_0);
  script_info->SaveFihtUnits(record->FU_1);
  // Back to the campaign map through the loading scene.
  eng::Settings::SetInt("LoadLevel", 0);
}

// Empties reserves, formations and tactic counters but leaves the armies' records alone, because
// AddUnits refills the reserves from them.
void sc_fight::Restart() {
  if (script_game) script_game->RestartBattle();
  for (auto& reserve : FU_all)
    if (reserve) reserve->FU.clear();
  for (auto& fs : fight_sit)
    if (fs) {
      fs->count = 0;
      fs->pos = eng::Vector2(0, 0);
      fs->create = false;
    }
  archer_num = sworder_num = attack_num = 0;
  restart = false;
}

void sc_fight::AddUnits() {
  // Counted before the checks, so calls that rebuild nothing are included.
  ++add_units_calls;
  if (!Works() || !load_units) return;
  // What still stands of both armies comes back at the same places, in the same shares.
  FU.clear();
  for (auto& reserve : FU_all)
    if (reserve) reserve->FU.clear();
  respawn_player = false;
  // Both reserves must be filled before CreateFightUnits, which draws the first wave from them.
  FillReserve(0, FU_0, friend_point.get());
  FillReserve(1, FU_1, enemy_point.get());
  CreateFightUnits();
  CalculateUnits();
  winner = false;
  fight_ready = false;
  field_seen = false;
  update_coldiers_timer = 0;
  fight_timer = 0;
}

void sc_fight::DeveloperKeys() {
  if (!script_game || eng::Settings::GetInt(kDeveloperKeys) != 1) return;
  // Yields null when the side has no team, which both key handlers treat as nothing to hit.
  const auto soldiers = [this](size_t side) -> std::vector<eng::Ref<eng::Behaviour>>* {
    return side < script_game->team.size() && script_game->team[side] ? &script_game->team[side]->man : nullptr;
  };
  const auto blow = [](eng::Behaviour* b, float power) {
    if (auto* m = dynamic_cast<sc_man*>(b); m && !m->death)
      m->Damage(power, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none);
  };
  // Up to ten blows fall on random soldiers of side 0. The draw starts at index 1, sparing the
  // first in the list, and stops when one is left standing. Drawing someone already dead wastes
  // the blow.
  if (eng::Input::GetKeyDown(eng::KeyCode::Y))
    for (int i = 0; i < 10; ++i) {
      auto* list = soldiers(0);
      if (!list || FieldCount(0) <= 1 || list->size() < 2) break;
      blow((*list)[static_cast<size_t>(eng::Random::Range(1, static_cast<int>(list->size())))].get(), 10000);
    }
  // The limit is read again before each blow, so it shrinks as soldiers fall: with ten standing
  // and every blow felling one at once, the loop ends after five.
  if (eng::Input::GetKeyDown(eng::KeyCode::U))
    for (int blows = 0; blows < FieldCount(1); ++blows) {
      auto* list = soldiers(1);
      if (!list || list->empty()) break;
      blow((*list)[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list->size())))].get(), 100000);
    }
}
