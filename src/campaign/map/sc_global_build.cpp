// sc_global_build: a building's recruit pools, market, arena and siege state.
#include "campaign/map/sc_global_build.h"

#include <cmath>
#include <stdexcept>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "data/take_named.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace {

using game_lookup::TakeNamed;

constexpr float kSiegeEnd = 100;   // progress at which the besiegers storm
constexpr float kAttackTime = 30;  // seconds the storm lasts without a map battle

template <class T>
const T& Need(const std::shared_ptr<T>& p, const char* what) {
  // Throws the same exception type as `vector::at`, so Guarded handles a null entry and a bad
  // index alike.
  if (!p) throw std::out_of_range(std::string("no ") + what);
  return *p;
}

// `type` is a position in the clan's `units` list. It is not checked here, so callers make sure it
// exists.
std::shared_ptr<ClassGlobalTypeUnit> PoolEntry(int clan, int type, int count) {
  auto e = std::make_shared<ClassGlobalTypeUnit>();
  e->clan = clan;
  e->type = type;
  e->SetCount(count);
  return e;
}

// A bad content index ends the routine with a log line, never undefined behaviour.
template <class F>
void Guarded(const std::string& who, const char* routine, F&& body) {
  // Only `out_of_range` is caught; other exceptions pass through. Whatever the body changed before
  // the throw stays changed.
  try {
    body();
  } catch (const std::out_of_range& e) {
    eng::LogError(who + ": " + routine + " stopped: " + e.what());
  }
}

}  // namespace

std::string sc_global_build::Who() const {
  // The index -1 marks a building whose unit or record is not set, so the name can be built for a
  // log line at any time.
  return "GlobalBuild " + std::to_string(script_unit && script_unit->global_unit ? script_unit->global_unit->index : -1);
}

// Prefers the game known to the info object and falls back to the unit's own. The result may be
// null, so callers test it.
sc_global_game* sc_global_build::Game() const {
  if (script_info && script_info->script_global_game) return script_info->script_global_game.get();
  return script_unit ? script_unit->script_game.get() : nullptr;
}

// Never returns null: a bad index or an empty slot throws. Callers dereference the result at once
// and must therefore run inside Guarded. It also needs `script_info` to be set.
const ClassClan* sc_global_build::ClanAt(int clan, const char* why) const {
  const sc_info& in = *script_info;
  if (clan < 0 || clan >= static_cast<int>(in.clan.size()) || !in.clan[static_cast<size_t>(clan)])
    throw std::out_of_range(std::string(why) + ": no clan " + std::to_string(clan));
  return in.clan[static_cast<size_t>(clan)].get();
}

// Follows the same contract as ClanAt, for the object list.
const ClassObject* sc_global_build::ObjectAt(int object, const char* why) const {
  const sc_info& in = *script_info;
  if (object < 0 || object >= static_cast<int>(in.objects.size()) || !in.objects[static_cast<size_t>(object)])
    throw std::out_of_range(std::string(why) + ": no object " + std::to_string(object));
  return in.objects[static_cast<size_t>(object)].get();
}

// ---- start and frame ----

void sc_global_build::LoadSettings() {
  TakeNamed(script_info, "Info");
  if (!script_unit) script_unit = gameObject()->GetComponent<sc_global_unit>();
}

void sc_global_build::Start() {
  // Must come first, because the test below reads both references it fills.
  LoadSettings();
  // Armies share the map-unit template but hold no town.
  if (!script_unit || !script_unit->global_unit || script_unit->global_unit->type == 0 || !script_info) {
    SetEnabled(false);
    return;
  }
  // The market is stocked shortly after the start, not in it. The delay is drawn per building, so
  // towns don't all stock at the same moment.
  Invoke("AddProducts", eng::Random::Range(0.05f, 0.3f));
}

void sc_global_build::Update() {
  sc_global_game* game = Game();
  // An army's copy may be switched on again with the other map components; it holds no town.
  if (!game || game->pause || !script_unit || !script_unit->global_unit || script_unit->global_unit->type == 0) return;
  // Timers run on the game's own `DeltaTime`, and the return above freezes them during a pause.
  const float dt = game->DeltaTime;
  // `timer_300` starts at 0 by default, so the first running frame already refills the pools.
  timer_300 -= dt;
  if (timer_300 <= 0) Timer300();
  switch (status) {
    case EnumBuildStatus::Siege:
      // Progress grows by `speed` a second, and the besieger's engineering sets that speed when
      // the siege starts.
      siege->process += dt * siege->speed;
      if (siege->process >= kSiegeEnd) {
        status = EnumBuildStatus::Attack;
        // The same counter is used again in the storm, now counting seconds, so it has to start
        // from zero.
        siege->process = 0;
      }
      break;
    case EnumBuildStatus::Attack:
      if (script_unit->fight) {
        siege->process = 0;  // the storm waits for the map battle at the walls
        break;
      }
      siege->process += dt;
      // The storm ends after 30 s without a battle, or as soon as the building belongs to the
      // besieging clan. A battle resets the count, so the full 30 s run again after it.
      if (siege->process >= kAttackTime || script_unit->global_unit->clan == siege->clan) SiegeFalse();
      break;
    case EnumBuildStatus::Normal:
      break;
  }
}

// ---- siege ----

void sc_global_build::Siege(sc_global_unit* _unit) {
  // A siege starts only from Normal. Repeated calls by the same army, or by a second one, neither
  // restart the progress nor change the recorded besieger.
  if (status != EnumBuildStatus::Normal || !_unit || !_unit->global_unit) return;
  const ClassGlobalMapUnit& army = *_unit->global_unit;
  status = EnumBuildStatus::Siege;
  siege->clan = army.clan;
  siege->unit = army.index;
  siege->process = 0;
  // An engineering of 0 gives speed 1 and a siege of 100 s; 100 gives 100 / 50 + 1 = 3, about 33
  // s.
  siege->speed = static_cast<float>(army.engineering) / 50.0f + 1.0f;
  if (sc_global_game* game = Game()) game->Siege(script_unit.get(), army.clan);
}

// Clan 0 is also a real clan, so `siege->clan` means something only while `status` is not Normal.
// Readers must check the status first.
void sc_global_build::SiegeFalse() {
  status = EnumBuildStatus::Normal;
  siege->process = 0;
  siege->clan = 0;
  siege->unit = 0;
}

// Goes straight to the storm and leaves the recorded clan and unit as they are.
void sc_global_build::SiegeAttack() {
  status = EnumBuildStatus::Attack;
  siege->process = 0;
}

// ---- pools ----

void sc_global_build::Timer300() {
  // Set again before the refills; the next one comes in 290 to 310 s.
  timer_300 = 300 + eng::Random::Range(-10.0f, 10.0f);
  AddRecruit();
  AddMercenary();
}

// Redraws the arena on each refill, then adds volunteers only to an empty pool.
void sc_global_build::AddRecruit() {
  if (!script_info || !script_unit || !script_unit->global_unit) return;
  const ClassGlobalMapUnit& r = *script_unit->global_unit;
  Guarded(Who(), "recruiting", [&] {
    // Only types 1 and 4 can hold an arena. One draw in three picks a value from 0 to 4, and 0
    // again means none, so the chance of an arena is 1/3 × 4/5 = 4/15.
    if (r.type == 1 || r.type == 4)
      arena = eng::Random::Range(0, 3) == 0 ? eng::Random::Range(0, 5) : 0;
    else
      arena = 0;
    // An empty pool is filled on two draws out of three. A pool with entries left is not topped
    // up.
    if (eng::Random::Range(0, 3) == 0 || !recruit->unit.empty()) return;
    // The volunteers are of the old clan's first unit type.
    const ClassClan& c = *ClanAt(r.old_clan, "volunteers");
    // PoolEntry takes type 0 unchecked, so the clan must be shown to have it first.
    if (c.units.empty() || !c.units[0]) throw std::out_of_range("clan " + std::to_string(r.old_clan) + " has no unit type 0");
    // The upper bound is exclusive: 3 to 9 volunteers.
    recruit->unit.push_back(PoolEntry(r.old_clan, 0, eng::Random::Range(3, 10)));
  });
}

void sc_global_build::AddMercenary() {
  if (!script_info || !script_unit || !script_unit->global_unit) return;
  const ClassGlobalMapUnit& r = *script_unit->global_unit;
  Guarded(Who(), "mercenaries", [&] {
    // This return leaves the whole routine, so `my_soldiers` below is considered only in a run
    // that also refilled the mercenaries.
    if (eng::Random::Range(0, 3) == 0 || !mercenary->unit.empty()) return;
    const ClassClan& c = *ClanAt(r.old_clan, "mercenaries");
    // Each unit type of the old clan has an even chance to appear, with 1 to 4 men. All draws can
    // fail, and the pool then stays empty until a later refill.
    for (size_t i = 0; i < c.units.size(); ++i)
      if (eng::Random::Range(0, 2) == 0)
        mercenary->unit.push_back(PoolEntry(r.old_clan, static_cast<int>(i), eng::Random::Range(1, 5)));
    if (eng::Random::Range(0, 4) == 0 || !my_soldiers->unit.empty()) return;
    const ClassClan& mine = *ClanAt(0, "the player's soldiers");
    // Starts at 1, so clan 0's first unit type is never offered here.
    for (size_t i = 1; i < mine.units.size(); ++i)
      if (eng::Random::Range(0, 2) == 0)
        my_soldiers->unit.push_back(PoolEntry(0, static_cast<int>(i), eng::Random::Range(1, 5)));
  });
}

// ---- market ----

void sc_global_build::AddProductPrice(const std::shared_ptr<ClassInventoryItem>& _item, int _value) {
  if (!_item || !script_info) return;
  Guarded(Who(), "price counter", [&] {
    // The item's object decides which counter moves. `at` turns a price type outside the table
    // into a logged error.
    const auto t = static_cast<size_t>(ObjectAt(_item->index, "price counter")->price_type);
    product_price.at(t) += _value;
  });
}

// Files an item under its object's category and counts it in the supply.
void sc_global_build::AddProduct(const std::shared_ptr<ClassInventoryItem>& _item) {
  if (!_item || !script_info) return;
  Guarded(Who(), "adding a product", [&] {
    const auto list = static_cast<size_t>(ObjectAt(_item->index, "adding a product")->global_type);
    std::shared_ptr<ClassInventoryItemList>& stock = product.at(list);
    // Slots are null until AddProducts has run, so the list is created on first use.
    if (!stock) stock = std::make_shared<ClassInventoryItemList>();
    // The price counter has its own guard: a bad price type is logged there and the item is still
    // stocked.
    AddProductPrice(_item, 1);
    stock->item.push_back(_item);
  });
}

void sc_global_build::AddProducts() {
  if (!script_info || !script_unit || !script_unit->global_unit) return;
  const sc_info& in = *script_info;
  // Stock follows `old_clan`, as the recruits do, so a change of `clan` does not change what the
  // town sells.
  const int c = script_unit->global_unit->old_clan;
  const sc_global_game* game = Game();
  const bool all = game && game->all_products;
  const sc_info_simple* profile = in.script_info_simple.get();
  Guarded(Who(), "market", [&] {
    const ClassClan& clan = *ClanAt(c, "market");
    product.resize(kCategories);
    for (size_t i = 0; i < static_cast<size_t>(kCategories); ++i) {
      // Each category gets a new list, which replaces whatever was stocked there before.
      auto list = std::make_shared<ClassInventoryItemList>();
      product[i] = list;
      const std::vector<int> none;
      const std::vector<int>& own = i < clan.product.size() && clan.product[i] ? clan.product[i]->value : none;
      // With `all_products` set, each object of the clan's list is stocked exactly once, and the
      // `continue` skips both the random draw and the profile's products.
      if (all) {
        for (int object : own) {
          auto item = Functions::ReturnInvetoryItem(object, 100, 100);
          AddProductPrice(item, 1);
          list->item.push_back(std::move(item));
        }
        continue;
      }
      const float m = static_cast<float>(Need(in.product.at(i), "product category").count);
      // The category's count is varied by half either way and cut to a whole number: a count of 10
      // draws between 5 and 15.
      const int n = static_cast<int>(eng::Random::Range(0.5f * m, 1.5f * m));
      if (!own.empty())
        for (int k = 0; k < n; ++k) {
          // Objects are drawn with replacement, so one may appear several times and another not at
          // all.
          const int object = own[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(own.size())))];
          auto item = Functions::ReturnInvetoryItem(object, eng::Random::Range(50, 100), 100);
          AddProductPrice(item, 1);
          list->item.push_back(std::move(item));
        }
      // The profile's products are added even if the clan has none in this category, and they
      // don't move the price counters.
      if (profile && i < profile->buy_products.size() && profile->buy_products[i])
        for (int object : profile->buy_products[i]->value)
          list->item.push_back(Functions::ReturnInvetoryItem(object, 100, 100));
    }
  });
}

void sc_global_build::Reflect(eng::TypeBuilder<sc_global_build>& t) {
  using T = sc_global_build;
  // AddProducts is registered under the name that Start passes to Invoke.
  t.Field("build", &T::build)
      .Field("siege", &T::siege)
      .Field("recruit", &T::recruit)
      .Field("mercenary", &T::mercenary)
      .Field("my_soldiers", &T::my_soldiers)
      .Field("buyed_products", &T::buyed_products)
      .Field("status", &T::status)
      .Field("arena", &T::arena)
      .Field("product", &T::product)
      .Field("product_price", &T::product_price)
      .Field("create_buisness", &T::create_buisness)
      .Field("script_unit", &T::script_unit)
      .Field("script_info", &T::script_info)
      .Field("timer_300", &T::timer_300)
      .Method("AddProducts", &T::AddProducts);
}
