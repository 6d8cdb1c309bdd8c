// sc_global_game: what a victory brings (money, objects, prisoners), the booty window, the
// window of a taken town and the king's paid recruiting; and two map queries, the
// unit-information window and the ground under a point.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace {

// Sums are kept in 64 bits and cut to the int range here, so a huge total ends at the limit
// instead of wrapping.
int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// ---- booty ----

void sc_global_game::Booty() {
  sc_fight_info* f = script_fight.get();
  if (!f) {
    eng::LogError("GlobalGame: no hand-over record; no booty");
    return;
  }
  if (!f->booty) f->booty = std::make_shared<ClassBooty>();
  if (!f->info) f->info = std::make_shared<ClassFIInfo>();
  ClassBooty& booty = *f->booty;
  // The last result is wiped before counting, so a second call replaces the booty and prisoners
  // and does not add to them.
  booty.active = true;
  booty.money = 0;
  booty.objects.clear();
  f->prisoner.clear();
  int64_t own = 0, allies = 0;
  for (const auto& r : f->FU_0) {
    if (!r) continue;
    for (const auto& e : r->unit)
      if (e) (r->index == 0 ? own : allies) += e->count;
  }
  // A draw below `share` falls under `p` in proportion to the player's own men: 30 own and 10
  // allied soldiers give the player three finds in four.
  const int p = ClampToInt(own), share = ClampToInt(own + allies);
  f->info->player_count = p;
  f->info->friend_count = ClampToInt(allies);
  const int booting = player_global_unit ? player_global_unit->booting : 0;
  const int difficulty = script_info ? script_info->difficulty : 0;
  // Example: booting 50 at difficulty 1 gives 10 - 5 + 25 = 30, and m is raised to 100, a chance
  // of 30 in 100. At b = 200, m is 210, so a find is still not certain. With b at 0 or below there
  // are no objects.
  const int b = booting / 5 - 5 * difficulty + 25;
  const int m = std::clamp(b + 10, 100, 1000);
  int64_t money = 0;
  for (const auto& r : f->FU_1) {
    if (!r) continue;
    // Ten for each man in the record's unit_count, independent of the draws below and not reduced
    // by the allies' share.
    money += static_cast<int64_t>(r->unit_count) * 10;
    for (const auto& e : r->unit) {
      if (!e) continue;
      std::shared_ptr<ClassGlobalUnit> type;
      try {
        // GetClanUnit can throw for an unknown type. The type then stays empty, which rules out
        // objects and prisoners, while the money already added remains.
        type = script_info ? script_info->GetClanUnit(*e) : nullptr;
      } catch (const std::out_of_range&) {
        eng::LogError("GlobalGame: booty: no unit type " + std::to_string(e->type) + " of clan " +
                      std::to_string(e->clan) + "; its soldiers bring no objects and no prisoners");
      }
      for (int s = 0; s < e->count; ++s) {
        const int x = eng::Random::Range(0, share);
        const int c = eng::Random::Range(0, m);
        if (x < p && c < b && type && type->booty && !type->booty->empty()) {
          const std::vector<int>& drops = *type->booty;
          // Every entry of the list is equally likely, so an object listed twice drops twice as
          // often.
          const int o = drops[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(drops.size())))];
          const int condition = eng::Random::Range(0, 50);
          const int health = eng::Random::Range(0, 50);
          booty.objects.push_back(Functions::AddInvetoryItem(o, condition, health));
        }
        if (!e->lord && type && !type->character) {
          // One soldier in 5 at difficulty 0, one in 15 at difficulty 2. The draws are separate
          // from those for objects, so one soldier can bring both. Lords and characters are not
          // taken.
          const int d = eng::Random::Range(0, 5 * difficulty + 5);
          const int y = eng::Random::Range(0, share);
          if (d == 0 && y < p) Functions::AddGlobalTypeUnitOnce(f->prisoner, e, false);
        }
      }
    }
  }
  booty.money = ClampToInt(money);
}

// Empties the booty and the prisoners but leaves the head counts in f->info as Booty set them.
void sc_global_game::BootyClear() {
  sc_fight_info* f = script_fight.get();
  if (!f) return;
  if (f->booty) {
    f->booty->active = false;
    f->booty->money = 0;
    f->booty->objects.clear();
  }
  f->prisoner.clear();
}

void sc_global_game::StartBooty() {
  if (pause) {
    // Waits for the window that paused the campaign to close.
    Invoke("StartBooty", 0.05f);
    return;
  }
  if (script_windows) script_windows->ActivateWindow(true, static_cast<int>(EnumGWN::booty), true);
}

// ---- taken towns and paid recruiting ----

void sc_global_game::TownLoss(sc_global_unit* _unit, int _old_clan) {
  global_windows* w = script_windows.get();
  if (!w) return;
  w->history.clear();
  // The town and its former clan are stored before the window is activated, so they are in place
  // when it opens.
  w->global_town_loss = _unit;
  w->town_loss_clan = _old_clan;
  w->ActivateWindow(true, static_cast<int>(EnumGWN::town_loss), true);
}

// Charges the price and reports whether it was paid; adding the soldiers is left to the caller.
// Every refusal comes before AddMoney, so false means no money was taken.
bool sc_global_game::AddSoldersOldClan(const std::shared_ptr<ClassGlobalTypeUnit>& temp_solders) {
  if (!temp_solders || !script_info) return false;
  const ClassGlobalTypeUnit& e = *temp_solders;
  const sc_info& info = *script_info;
  // The order matters: the clan is proven to exist before its unit list is read, and the type's
  // range is checked before its entry.
  if (e.clan < 0 || e.clan >= static_cast<int>(info.clan.size()) || !info.clan[static_cast<size_t>(e.clan)] ||
      e.type < 0 || e.type >= static_cast<int>(info.clan[static_cast<size_t>(e.clan)]->units.size()) ||
      !info.clan[static_cast<size_t>(e.clan)]->units[static_cast<size_t>(e.type)]) {
    eng::LogError("GlobalGame: recruits of no unit type (" + std::to_string(e.clan) + ", " + std::to_string(e.type) +
                  ")");
    return false;
  }
  // Level times count times 10, widened to 64 bits before multiplying: 20 men of level 3 cost 600.
  // A price too large for an int is refused before it is narrowed.
  const int64_t price =
      static_cast<int64_t>(info.clan[static_cast<size_t>(e.clan)]->units[static_cast<size_t>(e.type)]->level) *
      e.count * 10;
  if (price > std::numeric_limits<int>::max() || !info.CheckMoney(static_cast<int>(price))) return false;
  script_info->AddMoney(-static_cast<int>(price));
  return true;
}

// ---- map queries ----

void sc_global_game::GoTo(eng::Transform* _unit1, eng::Transform* _unit2) {
  global_windows* w = script_windows.get();
  sc_global_unit* a = _unit1 ? _unit1->gameObject()->GetComponent<sc_global_unit>() : nullptr;
  sc_global_unit* b = _unit2 ? _unit2->gameObject()->GetComponent<sc_global_unit>() : nullptr;
  if (!w || !a || !b) {
    eng::LogError("GlobalGame: the unit-information window needs two map units and the window manager");
    return;
  }
  w->unit_0 = {eng::Ref<sc_global_unit>(a)};
  std::vector<eng::Ref<sc_global_unit>> other{eng::Ref<sc_global_unit>(b)};
  // The second unit stays first in the list, followed by those of its friends that are map units.
  // Friends of the first unit are not added.
  for (const auto& f : b->friend_)
    if (f)
      if (sc_global_unit* g = f->gameObject()->GetComponent<sc_global_unit>()) other.emplace_back(g);
  w->unit_1 = std::move(other);
  w->ActivateWindow(true, static_cast<int>(EnumGWN::unit_info), false);
}

// Casts a ray down from 500 above the point over a length of 1000, so ground up to 500 above or
// below is found: for a height of 20, from 520 down to -480. Without a hit the point comes back
// unchanged, so callers cannot tell a miss from level ground.
eng::Vector3 sc_global_game::GetPosition(const eng::Vector3& _position) const {
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(_position + eng::Vector3(0, 500, 0), eng::Vector3(0, -1, 0), &hit, 1000,
                            lm_global_unit.value))
    return hit.point;
  return _position;
}
