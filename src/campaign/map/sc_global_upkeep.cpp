// Army upkeep of the player's squad: food and forage, starvation, healing, fatigue, fighting
// spirit, training, desertion and the wear of equipment.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/settings.h"
#include "language/sc_language.h"

using eng::Color;

namespace {

using Item = std::shared_ptr<ClassInventoryItem>;
using Entry = std::shared_ptr<ClassGlobalTypeUnit>;
using GlobalType = EnumObjectConditionGlobalType;

// Feeds, starves, heals, tires, trains and wears down the player's army, with one routine for each
// effect. The meals set the flags `hunger` and `hunger_animal`, and the starvation and healing
// routines read them, so the last meal decides whether the wounded recover or weaken. Each routine
// does its work inside UpkeepRun, which ends it with a log entry when a record is out of range.
// Losses to hunger are drawn through Passes and grow with difficulty. Marching fatigue gathers in
// `squad_stamina_temp` until SquadStamina or SquadStaminaCamp settles and clears it.
constexpr int kHelpFood = 16, kHelpForage = 33, kHelpTired = 27;
constexpr float kSpoiled = 20;  // food and forage at this condition or less are not eaten

// A bad index raises out_of_range, which UpkeepRun catches, so a damaged item ends the current
// routine instead of reading past the table.
const ClassObject& ObjectOf(const sc_info& info, int index) {
  if (index < 0 || static_cast<size_t>(index) >= info.objects.size())
    throw std::out_of_range("no object " + std::to_string(index));
  return records::Need(info.objects[static_cast<size_t>(index)], "object");
}

// Returns the live list, not a copy: RemoveFrom edits the army's stores through this reference.
std::vector<Item>& Inventory(sc_info& info, EnumInventoryType kind) {
  const auto k = static_cast<size_t>(kind);
  if (k >= info.inventory.size()) throw std::out_of_range("no inventory " + std::to_string(k));
  return records::Need(info.inventory[k], "inventory").item;
}

// An entry holds the head counts and the soldiers' experience. Level, hero flag and health belong
// to the unit record found by clan and type.
ClassGlobalUnit& UnitOf(const sc_info& info, const ClassGlobalTypeUnit& e) {
  return records::Need(info.GetClanUnit(e.clan, e.type), "unit type");
}

// An empty entry counts as no hero, so callers need no null test of their own.
bool IsHero(const sc_info& info, const Entry& e) { return e && UnitOf(info, *e).hero; }

// Maximum health depends on the factor of skill 0. An empty skill list makes at(0) throw, which
// stops the routine.
int MaxHealth(const sc_info& info, const ClassGlobalUnit& u) {
  return u.GetMaxHealth(records::Need(records::Need(info.skill_info, "skill info").skill.at(0), "skill 0").factor);
}

// One candidate picked per pass while pass k stays under a bound drawn afresh each pass
// from 0 to difficulty + 1; each pass removes its pick from the candidates.
template <class T>
void Passes(int difficulty, std::vector<T>& candidates, const std::function<void(T&)>& pass) {
  for (int k = 0;; ++k) {
    // With difficulty 2 the bound is 0 to 3, so the first pass runs in three cases of four, the
    // second then in two of four, the third in one of four, and a fourth never. The most picks in
    // one call is therefore difficulty + 1.
    const int bound = eng::Random::Range(0, difficulty + 2);
    if (k >= bound || candidates.empty()) return;
    const auto i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())));
    // The pick is copied before the erase, which would otherwise leave a reference to a moved or
    // destroyed element. Only this one slot goes: a candidate listed several times can be picked
    // again.
    T pick = candidates[i];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    pass(pick);
  }
}

// The provisions of one kind (food or forage), sorted as a meal needs them.
struct Stock {
  std::vector<Item> edible;  // condition above 20, in inventory order
  std::vector<Item> remove;  // spoiled and used up
};

Stock SortStock(sc_info& info, GlobalType kind) {
  Stock s;
  for (const Item& it : Inventory(info, EnumInventoryType::Provisions)) {
    if (!it || ObjectOf(info, it->index).global_type != kind) continue;
    // A spoiled item that still has health enters neither list, so it stays in the stores uneaten.
    // It is marked for removal only once its health is gone as well.
    if (it->condition > kSpoiled)
      s.edible.push_back(it);
    else if (it->health <= 0)
      s.remove.push_back(it);
  }
  return s;
}

// Eats `need` out of the edible stock in order; returns what is still missing and counts the
// items used up (marked for removal).
double Eat(const sc_info& info, Stock& s, double need, int& used) {
  for (const Item& it : s.edible) {
    // An item's worth is its price share times its health: price 50 at health 100 gives factor
    // 0.05 and value 5.
    const double factor = (ObjectOf(info, it->index).price / 10) * 0.01;
    const double value = factor * it->health;
    // Passes over empty and worthless items, which also keeps a zero factor out of the division
    // below.
    if (value <= 0) continue;
    // Only the part eaten is taken off, converted back to health. With a need of 8 and two items
    // worth 5 each, the first is emptied and counted, and the second covers the remaining 3,
    // keeping value 2, which at factor 0.05 is health 40.
    if (value >= need) {
      it->health = static_cast<float>((value - need) / factor);
      return 0;
    }
    it->health = 0;
    need -= value;
    ++used;
    s.remove.push_back(it);
  }
  return need;
}

void RemoveFrom(std::vector<Item>& list, const std::vector<Item>& gone) {
  // Compares the shared pointers, so exactly the marked objects go and other items with equal
  // contents stay.
  std::erase_if(list, [&](const Item& it) { return std::find(gone.begin(), gone.end(), it) != gone.end(); });
}

// The animals of the army: kept items, pack animals and the worn horses of the heroes.
struct Animal {
  Item item;
  EnumInventoryType kind;
  std::shared_ptr<ClassGlobalUnit> rider;  // the hero wearing it (worn horses only)
};

// The kind recorded with each animal tells HungerHorses which inventory to take it from. The items
// are shared, so a health change made through this list reaches the stores and the saddles
// directly. Without an army only the two inventories are searched.
std::vector<Animal> Animals(sc_info& info, const ClassGlobalMapUnit* army) {
  std::vector<Animal> out;
  for (const Item& it : Inventory(info, EnumInventoryType::Things))
    if (it && ObjectOf(info, it->index).global_type == GlobalType::Animals) out.push_back({it, EnumInventoryType::Things, {}});
  for (const Item& it : Inventory(info, EnumInventoryType::PackAnimals))
    if (it) out.push_back({it, EnumInventoryType::PackAnimals, {}});
  if (army)
    for (const Entry& e : army->unit) {
      if (!e) continue;
      const auto u = info.GetClanUnit(e->clan, e->type);
      if (!u || !u->hero) continue;
      const Item& horse = u->item.at(static_cast<size_t>(EnumObjectType::Horses));
      // Item index 0 in the horse slot stands for an empty saddle, the same value HungerHorses
      // puts there when a mount dies.
      if (horse && horse->index != 0) out.push_back({horse, EnumInventoryType::Equipment, u});
    }
  return out;
}

}  // namespace

// ---- shared by the upkeep routines ----

const ClassDifficulty* sc_global_game::UpkeepDifficulty() const {
  // A null result tells the caller to skip its run. The record stays owned by the table, so
  // callers must not keep or free the pointer.
  if (!script_info) return nullptr;
  const int d = script_info->difficulty;
  const auto& table = script_info->difficulties;
  if (d < 0 || static_cast<size_t>(d) >= table.size() || !table[static_cast<size_t>(d)]) {
    eng::LogOnce(eng::LogLevel::Warning, "GlobalGame: no difficulty " + std::to_string(d) + "; the army upkeep waits");
    return nullptr;
  }
  return table[static_cast<size_t>(d)].get();
}

ClassGlobalMapUnit* sc_global_game::UpkeepArmy() const {
  // The record bound to the map unit comes first and `player_global_unit` is the fallback. Both
  // can be missing, so callers test the result.
  if (script_unit && script_unit->global_unit) return script_unit->global_unit.get();
  return player_global_unit.get();
}

bool sc_global_game::UpkeepCamp() const {
  // Being hidden in a building counts as camp, so rest and doubled care apply there too.
  return (script_unit_move && script_unit_move->camp) || (script_unit && script_unit->hide);
}

// On true the caller must leave at once, before it changes anything; the routine's name has then
// been passed to Issue.
bool sc_global_game::UpkeepPaused(const char* routine) {
  if (!pause) return false;
  Issue(routine);
  return true;
}

// Only out_of_range is caught; other exceptions pass through. Nothing is rolled back, so changes
// made before the throw remain, and a routine should check its inputs before it alters records.
void sc_global_game::UpkeepRun(const char* routine, const std::function<void()>& body) {
  if (!script_info) return;
  try {
    body();
  } catch (const std::out_of_range& e) {
    // A damaged record of the slot or content: this run stops, the next one tries again.
    eng::LogOnce(eng::LogLevel::Error, std::string("GlobalGame: ") + routine + " stopped: " + e.what());
  }
}

void sc_global_game::UpkeepHelp(const char* setting, int row, const char* english) {
  // The window opens only while the setting is 1, which is also the default, and a window script
  // exists. Otherwise the same advice goes to the info list as red text.
  if (eng::Settings::GetInt(setting, 1) == 1 && script_windows) {
    script_windows->OpenHelp(row);
    return;
  }
  std::string text = english;
  // The English text stays in use when there is no language object, the row is out of range or the
  // translation is empty.
  if (language) try {
      if (const std::string& t = language->GetText(language->gwn_help, row); !t.empty()) text = t;
    } catch (const std::out_of_range&) {
    }
  InfoAdd(Functions::GetColorText(text, Color::red()));
}

void sc_global_game::UpkeepLine(int label, const eng::Color& color, const std::string& amount,
                                const eng::Color& amount_color) {
  try {
    std::string line = Functions::GetColorText(Label(label), color);
    // An empty amount leaves the label alone on the line, as Deserters uses it when discipline
    // holds.
    if (!amount.empty()) line += Functions::GetColorText(amount, amount_color);
    InfoAdd(line);
  } catch (const std::out_of_range&) {
    eng::LogOnce(eng::LogLevel::Warning, "GlobalGame: no info text " + std::to_string(label));
  }
}

// ---- hunger flags at start ----

void sc_global_game::CheckHunger() {
  Ran("CheckHunger");
  UpkeepRun("CheckHunger", [&] {
    const ClassDifficulty* d = UpkeepDifficulty();
    // When the difficulty does not ask for food the flag keeps its earlier value. Otherwise this
    // only looks at the stock: nothing is eaten and no spirit is lost.
    if (!d || !d->squad_food) return;
    const Stock s = SortStock(*script_info, GlobalType::Food);
    // With no edible item at all none_of is true, so an empty store counts as hunger. Health is
    // tested because the edible list can contain items that are already used up.
    script_info->global_unit_info->hunger =
        std::none_of(s.edible.begin(), s.edible.end(), [](const Item& it) { return it->health > 0; });
  });
}

void sc_global_game::CheckHungerAnimals() {
  Ran("CheckHungerAnimals");
  UpkeepRun("CheckHungerAnimals", [&] {
    const ClassDifficulty* d = UpkeepDifficulty();
    if (!d || !d->animal_food) return;
    const Stock s = SortStock(*script_info, GlobalType::Fodder);
    script_info->global_unit_info->hunger_animal =
        std::none_of(s.edible.begin(), s.edible.end(), [](const Item& it) { return it->health > 0; });
  });
}

// ---- feeding ----

void sc_global_game::CheckFood() {
  Ran("CheckFood");
  if (UpkeepPaused("CheckFood")) return;
  UpkeepRun("CheckFood", [&] {
    sc_info& info = *script_info;
    const ClassDifficulty* d = UpkeepDifficulty();
    if (!d) return;
    // The stock is sorted even when the difficulty asks for no food, since the marked leftovers
    // are still cleared at the end.
    Stock stock = SortStock(info, GlobalType::Food);
    const ClassGlobalMapUnit* army = UpkeepArmy();
    double need = 0;
    int used = 0;
    if (d->squad_food && army && !army->unit.empty()) {
      const int invert = info.GetDifficultyInvert();
      // The value is a divisor in the next step, so zero or less stops the meal before anything
      // has been eaten or flagged.
      if (invert <= 0) throw std::out_of_range("difficulty " + std::to_string(info.difficulty) + " leaves no need");
      const int power = script_unit ? script_unit->power : 0;
      // Rounding up makes any positive strength cost at least one: power 95 with an inverse of 3
      // gives 95 / 30 = 3.17, so 4 units of food.
      need = std::ceil(power / (invert * 10.0));
      need = Eat(info, stock, need, used);
    }
    // What is left of the need is the shortfall. It starts at 0, so an empty army or a difficulty
    // without food rules clears the hunger flag.
    if (need > 0) {
      info.global_unit_info->hunger = true;
      AddSpirit(-eng::Random::Range(10, 30));
      UpkeepHelp("wn_food", kHelpFood, "Squad has nothing to eat, buy food and replenish stocks");
    } else {
      info.global_unit_info->hunger = false;
    }
    if (used > 0) UpkeepLine(9, InfoColor(0), " -" + std::to_string(used), Color::red());
    // Runs after a failed meal as well, because whatever was there has been eaten. The list is
    // edited only now, when Eat has finished with the items.
    RemoveFrom(Inventory(info, EnumInventoryType::Provisions), stock.remove);
  });
}

void sc_global_game::CheckFoodAnimals() {
  Ran("CheckFoodAnimals");
  if (UpkeepPaused("CheckFoodAnimals")) return;
  UpkeepRun("CheckFoodAnimals", [&] {
    sc_info& info = *script_info;
    const ClassDifficulty* d = UpkeepDifficulty();
    if (!d) return;
    Stock stock = SortStock(info, GlobalType::Fodder);
    int n = static_cast<int>(Inventory(info, EnumInventoryType::PackAnimals).size());
    if (const ClassGlobalMapUnit* army = UpkeepArmy())
      for (const Entry& e : army->unit) {
        if (!e) continue;
        const auto& horse = UnitOf(info, *e).armor.at(static_cast<size_t>(EnumObjectType::Horses));
        // Ordinary mounted troops keep no horse item of their own. A nonzero first value in the
        // unit's horse armour means one animal for each man of the entry, wounded included.
        if (horse && !horse->value.empty() && horse->value[0] != 0) n += e->count;
      }
    for (const Item& it : Inventory(info, EnumInventoryType::Things))
      if (it && ObjectOf(info, it->index).global_type == GlobalType::Animals) ++n;
    double need = 0;
    int used = 0;
    if (n > 0 && d->animal_food) {
      const int invert = info.GetDifficultyInvert();
      if (invert <= 0) throw std::out_of_range("difficulty " + std::to_string(info.difficulty) + " leaves no need");
      // The two fives cancel, so this is the number of animals over the inverse, rounded up: 7
      // animals with an inverse of 3 need 3 units of forage.
      need = std::ceil((5.0 * n) / (5.0 * invert));
      need = Eat(info, stock, need, used);
    }
    if (need > 0) {
      info.global_unit_info->hunger_animal = true;
      AddSpirit(-eng::Random::Range(5, 15));
      UpkeepHelp("wn_an_food", kHelpForage,
                 "Your animals have nothing to eat. Buy forage at the market, otherwise the animals may die.");
    } else {
      info.global_unit_info->hunger_animal = false;
    }
    if (used > 0) UpkeepLine(31, InfoColor(0), " -" + std::to_string(used), Color::red());
    RemoveFrom(Inventory(info, EnumInventoryType::Provisions), stock.remove);
  });
}

// ---- starvation ----

void sc_global_game::HungerUnits() {
  Ran("HungerUnits");
  if (UpkeepPaused("HungerUnits")) return;
  UpkeepRun("HungerUnits", [&] {
    sc_info& info = *script_info;
    ClassGlobalMapUnit* army = UpkeepArmy();
    if (!army || army->unit.empty() || !info.global_unit_info->hunger) return;
    std::vector<Entry> local;
    // The victims are written straight into the window's list, so the window opened below has
    // them. Without windows a local list takes its place and the deaths still happen.
    std::vector<Entry>& dead = script_windows ? script_windows->death_soldiers : local;
    dead.clear();
    std::vector<Entry> candidates;
    // Only entries without a fit man left can lose soldiers, and heroes are spared. An entry is
    // listed once per man, so larger ones are drawn more often.
    for (const Entry& e : army->unit)
      if (e && e->count_alive <= 0 && !IsHero(info, e)) candidates.insert(candidates.end(), std::max(0, e->count), e);
    Passes<Entry>(info.difficulty, candidates, [&](Entry& e) {
      Functions::AddGlobalTypeUnitOnce(dead, e, false);
      // Removal may change the army's list, which is why the draw works on a separate candidate
      // list whose shared pointers keep the entries alive.
      if (script_unit) script_unit->RemoveSolder(e);
    });
    if (dead.empty()) return;
    const int m = static_cast<int>(dead.size());
    // The loss grows with the number of entries in the list: three of them cost 30 to 59 spirit.
    AddSpirit(-eng::Random::Range(10 * m, 20 * m));
    if (script_windows) script_windows->ActivateWindow(true, static_cast<int>(EnumGWN::death_soldiers), true);
  });
}

void sc_global_game::HungerHorses() {
  Ran("HungerHorses");
  if (UpkeepPaused("HungerHorses")) return;
  UpkeepRun("HungerHorses", [&] {
    sc_info& info = *script_info;
    if (!info.global_unit_info->hunger_animal) return;
    std::vector<Animal> candidates = Animals(info, UpkeepArmy());
    // Only animals already at zero health can die. RestoreWoundedHorses brings them there while
    // they go hungry, so starvation takes two stages.
    std::erase_if(candidates, [](const Animal& a) { return a.item->health > 0; });
    if (candidates.empty()) return;
    std::vector<Item> local;
    std::vector<Item>& dead = script_windows ? script_windows->death_horses : local;
    dead.clear();
    Passes<Animal>(info.difficulty, candidates, [&](Animal& a) {
      dead.push_back(a.item);
      if (a.rider) {
        // The rider's own saddle empties (not the player's, whoever rode the horse).
        a.rider->SetItem(Functions::ReturnInvetoryItem(0, 100, 100), static_cast<int>(EnumObjectType::Horses));
      } else {
        // An animal without a rider lies in an inventory and is taken out of the one noted when it
        // was collected.
        info.RemoveInventoryType(Functions::AddClassItemInventoryType(a.item, a.kind));
      }
    });
    if (dead.empty()) return;
    for (size_t i = 0; i < dead.size(); ++i) AddSpirit(-5);
    if (script_windows) script_windows->ActivateWindow(true, static_cast<int>(EnumGWN::death_horses), true);
  });
}

// ---- wounds and healing ----

void sc_global_game::RestoreWoundedUnits() {
  Ran("RestoreWoundedUnits");
  if (UpkeepPaused("RestoreWoundedUnits")) return;
  UpkeepRun("RestoreWoundedUnits", [&] {
    sc_info& info = *script_info;
    ClassGlobalMapUnit* army = UpkeepArmy();
    if (!army || army->unit.empty()) return;
    // Hunger turns this routine round: the same call that heals a fed army weakens a hungry one.
    if (info.global_unit_info->hunger) {
      std::vector<Entry> candidates;
      for (const Entry& e : army->unit)
        if (e) candidates.insert(candidates.end(), std::max(0, e->count), e);
      Passes<Entry>(info.difficulty, candidates, [&](Entry& e) {
        ClassGlobalUnit& u = UnitOf(info, *e);
        if (u.hero) {
          // Hunger leaves a hero at 10 health or less alone, and the clamp below has 10 as its
          // floor, so it cannot kill him here.
          if (u.health <= 10) return;
          const int factor = records::Need(records::Need(info.skill_info, "skill info").skill.at(0), "skill 0").factor;
          const int max = u.GetMaxHealth(factor);
          const int loss = u.GetMaxHealthPercent(eng::Random::Range(10, 30), factor);
          // The upper bound is raised to at least 10 because std::clamp requires its bounds to be
          // in order, even for a hero whose maximum is lower.
          u.health = std::clamp(u.health - loss, 10, std::max(10, max));
          u.health_restore = u.health;
        } else if (e->count_alive > 0) {
          // The soldier becomes wounded, not dead: `count` is unchanged. Once no fit man is left,
          // the entry is open to HungerUnits.
          --e->count_alive;
        }
      });
    } else {
      std::vector<Entry> care;
      for (const Entry& e : army->unit) {
        if (!e) continue;
        const ClassGlobalUnit& u = UnitOf(info, *e);
        // A hero needs care while below full health even if his entry counts him as fit.
        if (e->count_alive < e->count || (u.hero && u.health < MaxHealth(info, u))) care.push_back(e);
      }
      int a = player_global_unit ? player_global_unit->bandaging : army->bandaging;
      if (UpkeepCamp()) a *= 2;
      // Bandaging 35 gives 3 + 1 = 4 treatments, and in camp 70 gives 8. Without any skill there
      // is still one. The loop ends early when nobody needs care.
      for (int pass = 0; pass < a / 10 + 1 && !care.empty(); ++pass) {
        const auto i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(care.size())));
        ClassGlobalTypeUnit& e = *care[i];
        ClassGlobalUnit& u = UnitOf(info, e);
        bool done;
        if (u.character) {
          const int b = MaxHealth(info, u);
          // A character regains a tenth of the maximum plus 0.2 percent of it per skill point:
          // with maximum 200 and skill 50 that is 20 + 20 = 40 health.
          u.health = std::clamp(u.health + static_cast<int>(b * 0.1 + b * a * 0.002), 0, std::max(0, b));
          u.health_restore = u.health;
          // A character is fit again only above a third of full health, but stays in care until
          // fully healed. The army's total of fit men rises together with the entry's count.
          if (u.health > b / 3 && e.count_alive <= 0) {
            ++e.count_alive;
            ++army->unit_alive_count;
          }
          done = u.health >= b;
        } else {
          ++e.count_alive;
          ++army->unit_alive_count;
          done = e.count_alive >= e.count;
        }
        // A patient who is done leaves the draw, so the remaining treatments go to the others.
        if (done) care.erase(care.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    // Both branches change the counts, so the map unit's own numbers are worked out again after
    // either.
    if (script_unit) script_unit->ColculateSolders();
  });
}

void sc_global_game::RestoreWoundedHorses() {
  Ran("RestoreWoundedHorses");
  if (UpkeepPaused("RestoreWoundedHorses")) return;
  UpkeepRun("RestoreWoundedHorses", [&] {
    sc_info& info = *script_info;
    const std::vector<Animal> all = Animals(info, UpkeepArmy());
    std::vector<Item> wounded, living;
    for (const Animal& a : all) {
      // An animal at zero health is in the wounded list but not the living one: feeding can still
      // bring it back, while hunger has nothing more to take from it.
      if (a.item->health < 100) wounded.push_back(a.item);
      if (a.item->health > 0) living.push_back(a.item);
    }
    if (info.global_unit_info->hunger_animal) {
      Passes<Item>(info.difficulty, living, [](Item& it) {
        it->health = std::clamp(it->health - static_cast<float>(eng::Random::Range(10, 30)), 0.0f, 100.0f);
      });
      // Hungry animals are not healed in the same run.
      return;
    }
    if (wounded.empty()) return;
    const ClassGlobalMapUnit* skills = player_global_unit ? player_global_unit.get() : UpkeepArmy();
    int v = skills ? skills->veterinary : 0, c = skills ? skills->animalcare : 0;
    if (UpkeepCamp()) v *= 2, c *= 2;
    // Veterinary 50 and animal care 20 give 15 + 1 + 10 = 26 health per treatment. The pass count
    // divides each skill as an integer: 5 + 0 + 1 = 6 treatments.
    const int gain = static_cast<int>(v * 0.3 + c * 0.05 + 10);
    for (int pass = 0; pass < v / 10 + c / 50 + 1 && !wounded.empty(); ++pass) {
      const auto i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(wounded.size())));
      Item& it = wounded[i];
      it->health = std::clamp(it->health + static_cast<float>(gain), 0.0f, 100.0f);
      if (it->health >= 100) wounded.erase(wounded.begin() + static_cast<std::ptrdiff_t>(i));
    }
  });
}

// ---- fighting spirit ----

void sc_global_game::CheckSpirit() {
  Ran("CheckSpirit");
  UpkeepRun("CheckSpirit", [&] {
    sc_info& info = *script_info;
    ClassFIInfo local;
    // Without a fight record a local one with zero spirit stands in, so the countdown below works
    // the same way on the map alone.
    ClassFIInfo& pending = script_fight && script_fight->info ? *script_fight->info : local;
    if (pending.spirit <= 0) {
      // Without a gain from battle the countdown falls by one per run. At zero it costs spirit and
      // restarts at 10: difficulty 1 makes d 2, a loss of 14 to 29. Spirit already at zero or
      // below is not charged.
      if (--info.spirit_count <= 0) {
        const int d = info.difficulty + 1;
        if (info.spirit > 0) pending.spirit -= eng::Random::Range(7 * d, 15 * d);
        info.spirit_count = 10;
      }
    } else {
      // A gain in spirit puts off the next loss by ten more runs.
      info.spirit_count += 10;
    }
    if (pending.spirit != 0) {
      const int s = pending.spirit;
      // Cleared before it is applied, so the result of one battle is not counted again on the next
      // run.
      pending.spirit = 0;
      AddSpirit(s);
    }
  });
}

void sc_global_game::AddFlagFightSpirit() {
  Ran("AddFlagFightSpirit");
  UpkeepRun("AddFlagFightSpirit", [&] {
    // The flag has an effect in about half of the runs.
    if (eng::Random::Range(0, 2) != 0) return;
    const ClassGlobalMapUnit* army = player_global_unit ? player_global_unit.get() : UpkeepArmy();
    if (!army) return;
    const auto& flags = script_info->flag;
    if (army->flag < 0 || static_cast<size_t>(army->flag) >= flags.size())
      throw std::out_of_range("no flag " + std::to_string(army->flag));
    const int s = records::Need(flags[static_cast<size_t>(army->flag)], "flag").fight_spirit;
    if (s > 0) AddSpirit(s);
  });
}

// ---- squad stamina ----

void sc_global_game::CheckSquadStamina() {
  Ran("CheckSquadStamina");
  UpkeepRun("CheckSquadStamina", [&] {
    sc_info& info = *script_info;
    // An army inside a building neither gathers nor sheds fatigue here. Outside, marching adds 5
    // to 9 and standing still takes off 2 to 4, within 0 to 100.
    if (script_unit && !script_unit->hide) {
      int& t = info.squad_stamina_temp;
      if (script_unit_move && script_unit_move->move)
        t += eng::Random::Range(5, 10);
      else if (t > 0)
        t -= eng::Random::Range(2, 5);
      t = std::clamp(t, 0, 100);
    }
    if (script_fight && script_fight->info && script_fight->info->stamina != 0) {
      const int s = script_fight->info->stamina;
      // The battle's cost is taken once and then zeroed. A cost of 40 takes 20 to 39 stamina.
      script_fight->info->stamina = 0;
      AddSquadStamina(-eng::Random::Range(s / 2, s));
    }
  });
}

void sc_global_game::SquadStamina() {
  Ran("SquadStamina");
  if (UpkeepPaused("SquadStamina")) return;
  UpkeepRun("SquadStamina", [&] {
    sc_info& info = *script_info;
    // In camp the gathered fatigue is dropped without being charged.
    if (UpkeepCamp()) info.squad_stamina_temp = 0;
    const int t = info.squad_stamina_temp;
    if (t > 0) {
      // Between half and nearly all of the fatigue is charged: 60 gathered costs 30 to 59 stamina.
      // Low stamina is judged after this charge.
      AddSquadStamina(-eng::Random::Range(t / 2, t));
      if (info.squad_stamina < 50) {
        AddSpirit(-static_cast<int>(eng::Random::Range(5.0f, 10.0f)));
        UpkeepHelp("wn_stamina", kHelpTired, "Your squad is tired, set up camp or relax in the city, castle or village");
      }
    }
    info.squad_stamina_temp = 0;
  });
}

void sc_global_game::SquadStaminaCamp() {
  Ran("SquadStaminaCamp");
  UpkeepRun("SquadStaminaCamp", [&] {
    sc_info& info = *script_info;
    if (!UpkeepCamp()) return;
    if (info.squad_stamina < 1000) {
      // The gain follows what is missing, kept within 20 to 100. At stamina 950 the bound is 50
      // and the gain 25 to 50, while at 300 the bound is 100 and the gain 50 to 100.
      const int m = std::clamp(1000 - info.squad_stamina, 20, 100);
      const int g = static_cast<int>(eng::Random::Range(m * 0.5f, static_cast<float>(m)));
      AddSquadStamina(g);
      // Tested after the gain: a squad still under 500 also takes a tenth of it as spirit.
      if (info.squad_stamina < 500) AddSpirit(g / 10);
    } else {
      // A fully rested squad loses spirit by staying in camp.
      AddSpirit(-static_cast<int>(eng::Random::Range(5.0f, 10.0f)));
    }
    info.squad_stamina_temp = 0;
  });
}

// ---- training ----

void sc_global_game::TrainingSquad() {
  Ran("TrainingSquad");
  if (UpkeepPaused("TrainingSquad")) return;
  UpkeepRun("TrainingSquad", [&] {
    sc_info& info = *script_info;
    ClassGlobalMapUnit* army = UpkeepArmy();
    const ClassGlobalMapUnit* skills = player_global_unit ? player_global_unit.get() : army;
    const int t = skills ? skills->training : 0;
    if (t <= 0 || !army || army->unit.empty()) return;
    // Training 10 gives a budget of 20 to 39 points of experience, doubled in camp.
    int budget = eng::Random::Range(2 * t, 4 * t);
    if (UpkeepCamp()) budget *= 2;
    const int trainer = skills->trainer;
    // `trainer` is a position in the army's list, not a unit type, so it has to fit the current
    // list before use.
    if (trainer < 0 || static_cast<size_t>(trainer) >= army->unit.size())
      throw std::out_of_range("no trainer entry " + std::to_string(trainer));
    const int level = UnitOf(info, records::Need(army->unit[static_cast<size_t>(trainer)], "trainer")).level;
    std::vector<Entry> pupils;
    // Only entries of a lower level than the trainer can learn, and the trainer's own entry is
    // left out.
    for (size_t i = 0; i < army->unit.size(); ++i)
      if (static_cast<int>(i) != trainer && army->unit[i] && UnitOf(info, *army->unit[i]).level < level)
        pupils.push_back(army->unit[i]);
    int total = 0;
    for (int pass = 0; !pupils.empty() && budget > 0 && pass < 1001; ++pass) {
      const int n = eng::Random::Range(5, 10);
      const Entry& e = pupils[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pupils.size())))];
      const std::shared_ptr<ClassGlobalUnit> u = info.GetClanUnit(e->clan, e->type);
      if (u && u->hero) {
        info.AddExperience(u, n);
        total += n;
      } else if (u && u->next_solder && !u->next_solder->empty()) {
        e->experience += n;
        total += n;
      }
      // The budget shrinks even when the pupil could learn nothing, so the loop ends in any case.
      // The last lesson may go a little over the budget.
      budget -= n;
    }
    if (total > 0) UpkeepLine(4, Color::yellow(), " +" + std::to_string(total), Color::green());
    CheckExperience(false);
  });
}

// ---- desertion ----

void sc_global_game::Deserters() {
  Ran("Deserters");
  if (UpkeepPaused("Deserters")) return;
  UpkeepRun("Deserters", [&] {
    sc_info& info = *script_info;
    ClassGlobalMapUnit* army = UpkeepArmy();
    if (!army || !script_unit) return;
    script_unit->ColculateCharacters();
    // Characters may stand anywhere in the list: only the others can desert.
    auto soldiers = [&] {
      // Gives positions in the army's list as it stands now. They are worked out again before each
      // removal, since removing a soldier can shift the entries behind him.
      std::vector<int> out;
      for (size_t i = 0; i < army->unit.size(); ++i)
        if (army->unit[i] && !UnitOf(info, *army->unit[i]).character) out.push_back(static_cast<int>(i));
      return out;
    };
    if (soldiers().empty()) return;
    // Desertion is considered in one run of five.
    if (eng::Random::Range(0, 5) != 0) return;
    // The draw is 0 to 699, so spirit of 699 or more rules desertion out, and spirit 350 lets it
    // go on about half the time.
    if (info.spirit >= eng::Random::Range(0, 700)) return;
    const int discipline = player ? player->GetSkill(EnumSkill::Discipline) : 0;
    // Discipline gets a second chance to hold the men, against a draw of 0 to 149. The player is
    // told when it does.
    if (discipline >= eng::Random::Range(0, 150)) {
      UpkeepLine(21, Color::green(), "", Color::green());
      return;
    }
    // Spirit 400 and discipline 50 give 600 / 200 + 50 / 10 = 8. The draw then falls between a
    // third of that and the whole, and a draw of 5.4 means 6 removals.
    float k = (1000 - info.spirit) / 200.0f + (100 - discipline) / 10.0f;
    k = eng::Random::Range(k / 3, k);
    std::vector<Entry> gone;
    for (int i = 0; i < static_cast<int>(k) + 1; ++i) {
      const std::vector<int> left = soldiers();
      if (left.empty()) break;
      const int at = left[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(left.size())))];
      // The deserter is noted before the removal, while his position is still valid.
      Functions::AddGlobalTypeUnitOnce(gone, army->unit[static_cast<size_t>(at)], true);
      script_unit->RemoveSolders(at);
    }
    if (gone.empty() || !script_windows) return;
    script_windows->deserter = std::move(gone);
    script_windows->ActivateWindow(true, static_cast<int>(EnumGWN::deserters), true);
  });
}

// ---- wear ----

void sc_global_game::ObjectsCondition() {
  Ran("ObjectsCondition");
  if (UpkeepPaused("ObjectsCondition")) return;
  UpkeepRun("ObjectsCondition", [&] {
    sc_info& info = *script_info;
    std::vector<Item> wear;
    for (size_t k = 0; k < info.inventory.size(); ++k) {
      if (!info.inventory[k]) continue;
      for (const Item& it : info.inventory[k]->item) {
        // Skips empty slots and items already worn down to zero.
        if (!it || it->index < 1 || it->condition <= 0) continue;
        const ClassObject& o = ObjectOf(info, it->index);
        if (o.condition_type == EnumObjectConditionType::None) continue;
        // Arms and armour lying among the things do not wear; those the heroes carry are added in
        // the loop over the army.
        if (k == static_cast<size_t>(EnumInventoryType::Things) && o.global_type == GlobalType::ArmourWeapon) continue;
        wear.push_back(it);
      }
    }
    if (const ClassGlobalMapUnit* army = UpkeepArmy())
      for (const Entry& e : army->unit) {
        if (!e) continue;
        const ClassGlobalUnit& u = UnitOf(info, *e);
        if (!u.hero) continue;
        for (const Item& it : u.item)
          if (it && it->index > 0 && ObjectOf(info, it->index).condition_type != EnumObjectConditionType::None)
            wear.push_back(it);
      }
    const ClassGlobalMapUnit* s = player_global_unit ? player_global_unit.get() : UpkeepArmy();
    const int weaponcare = s ? s->weaponcare : 0, animalcare = s ? s->animalcare : 0,
              engineering = s ? s->engineering : 0;
    for (const Item& it : wear) {
      const ClassObject& o = ObjectOf(info, it->index);
      double loss;
      switch (o.global_type) {
        case GlobalType::ArmourWeapon:
          // Weapon care 0 costs 1.0 per run and weapon care 100 costs 0.3, so skill slows the wear
          // but does not stop it at that level.
          loss = (100 - weaponcare) * 0.007 + 0.3;
          break;
        case GlobalType::Animals:
          // The clamp keeps the divisor at 1 or more, so animal care of 10 or less costs the full
          // 1.1, while 50 costs 1 / 5 + 0.1 = 0.3.
          loss = 1 / std::clamp(animalcare * 0.1, 1.0, 1000.0) + 0.1;
          break;
        case GlobalType::SiegeWeapons:
          loss = (100 - engineering) * 0.007 + 0.3;
          break;
        default: {
          // All other goods, provisions among them, wear at the rate of their condition type, and
          // no skill slows this.
          const auto c = static_cast<size_t>(o.condition_type);
          if (c >= info.object_condition.size()) throw std::out_of_range("no object condition " + std::to_string(c));
          loss = records::Need(info.object_condition[c], "object condition").condition_factor;
        }
      }
      // Condition stays within 0 to 100. Provisions that fall to 20 or less here are no longer
      // eaten at the next meal.
      it->condition = std::clamp(static_cast<float>(it->condition - loss), 0.0f, 100.0f);
    }
  });
}
