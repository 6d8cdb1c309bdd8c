// The hand-over record: survives scene loads, collects the battle's news for the map and
// draws what a visited town building offers.
#include "battle/game/field/sc_fight_info.h"

#include <cstddef>
#include <string>
#include <vector>

#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

// Where a hero of the era stays, through its unit type and person; null (logged) when the
// content or the characters file breaks the chain.
const ClassUnitInfo* HeroRecord(const sc_info& info, const ClassUnitIndex& hero) {
  // Gives back nullptr so that a failed check can log and leave in one statement; the message
  // carries both numbers of the hero, since several heroes may share one broken link.
  const auto bad = [&](const std::string& why) {
    eng::LogWarning("FightInfo: hero (" + std::to_string(hero.clan) + ", " + std::to_string(hero.type) + ") " + why);
    return nullptr;
  };
  // The links are plain ints from the data, so each is tested for negative before the cast, then
  // against the size, then for an empty slot. Another order could subscript out of range.
  if (hero.clan < 0 || static_cast<size_t>(hero.clan) >= info.clan.size() || !info.clan[hero.clan])
    return bad("names no clan");
  const auto& units = info.clan[hero.clan]->units;
  if (hero.type < 0 || static_cast<size_t>(hero.type) >= units.size() || !units[hero.type])
    return bad("names no unit type");
  const int person = units[hero.type]->unit;
  if (person < 0 || static_cast<size_t>(person) >= info.unit.size() || !info.unit[person]) return bad("has no person");
  const int where = info.unit[person]->unit_info;
  if (where < 0 || static_cast<size_t>(where) >= info.unit_info.size() || !info.unit_info[where])
    return bad("has no whereabouts");
  // The pointer is borrowed: the record stays owned by the content's list, so use it only while
  // that entry lives.
  return info.unit_info[where].get();
}

// Silent on failure, unlike HeroRecord: LoadBuildInfo writes the warning, because it knows which
// hero led to the index.
const ClassGlobalMapUnit* MapUnit(const sc_info& info, int index) {
  if (index < 0 || static_cast<size_t>(index) >= info.global_unit.size()) return nullptr;
  return info.global_unit[index].get();
}

}  // namespace

std::shared_ptr<ClassFIBuildInfo> sc_fight_info::NewBuildInfo() {
  auto b = std::make_shared<ClassFIBuildInfo>();
  b->build_index = -1;
  return b;
}

void sc_fight_info::Start() { gameObject()->SurviveSceneChanges(); }

// The message keeps the number of its text, not the string, and goes to the end, so the list stays
// in the order of reporting.
void sc_fight_info::AddMessage(int _text, const eng::Color& _color) {
  auto m = std::make_shared<ClassFIMessage>();
  m->text = _text;
  m->color = _color;
  fight_messages.push_back(std::move(m));
}

void sc_fight_info::LoadBuildInfo(int _index, sc_info* _info) {
  if (!_info) {
    eng::LogWarning("FightInfo: LoadBuildInfo for map unit " + std::to_string(_index) + " without the content");
    return;
  }
  // The field is public and may have been emptied; a new record starts at -1, so a visit to a real
  // map unit then goes through the draw below.
  if (!build_info) build_info = NewBuildInfo();
  ClassFIBuildInfo& b = *build_info;
  static const std::vector<std::shared_ptr<ClassUnitIndex>> kNoHeroes;
  const auto& heroes = _info->current_mod ? _info->current_mod->hero : kNoHeroes;

  // Only the last building is remembered. Going back to the same one keeps its offer, while
  // visiting A, then B, then A draws A's offer a second time.
  if (_index != b.build_index) {
    b.build_index = _index;
    // The upper bound of the integer Range is exclusive, so the bookseller is there one time in
    // three and the traveler one time in two.
    b.bookseller = eng::Random::Range(0, 3) == 0;
    b.traveler = eng::Random::Range(0, 2) == 0;

    // 3, 4 or 5 books: the bound is drawn anew before each pass.
    b.books.clear();
    // Drawing from a pool of indices and erasing each drawn one keeps a book from being offered
    // twice.
    std::vector<int> pool;
    for (size_t i = 0; i < _info->book.size(); ++i) pool.push_back(static_cast<int>(i));
    // With five or more books in the pool, the fresh bound gives 3 books with chance 1/3, 4 with
    // 2/3 * 2/3 = 4/9 and 5 with 2/3 * 1/3 = 2/9. A smaller pool may run out first.
    for (int n = 0; n < eng::Random::Range(3, 6) && !pool.empty(); ++n) {
      const size_t at = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())));
      b.books.push_back(pool[at]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }

    b.heroes_info.clear();
    for (const auto& hero : heroes) {
      // Pushed before any test can skip the hero, so heroes_info has one entry per hero in the
      // order of the mod's list, and position h means the same hero in both.
      auto rumour = std::make_shared<ClassFIHeroInfo>();
      b.heroes_info.push_back(rumour);
      if (!hero || eng::Random::Range(0, 2) != 0) continue;
      const ClassUnitInfo* record = HeroRecord(*_info, *hero);
      const ClassGlobalMapUnit* place = record ? MapUnit(*_info, record->building) : nullptr;
      if (!place) {
        // HeroRecord has already logged a missing record; only a record that points to no map unit
        // still needs its warning.
        if (record)
          eng::LogWarning("FightInfo: hero (" + std::to_string(hero->clan) + ", " + std::to_string(hero->type) +
                          ") stays at map unit " + std::to_string(record->building) + ", which does not exist");
        continue;  // no place to tell of: no rumour
      }
      rumour->know = true;
      rumour->pay = eng::Random::Range(0, 2) == 0;
      // Drawn from 100 to 499 even when pay is false, so read it together with pay.
      rumour->pay_price = eng::Random::Range(100, 500);
      rumour->build = place->name_index;
      rumour->build_near = place->name_index_near;
      rumour->clan = place->clan;
    }
  }

  // Outside the test above on purpose of content: a hero's status or building can differ between
  // two visits, so the list is rebuilt even when the offer is kept. It holds positions in the
  // mod's hero list.
  b.heroes.clear();
  for (size_t h = 0; h < heroes.size(); ++h) {
    const ClassUnitInfo* record = heroes[h] ? HeroRecord(*_info, *heroes[h]) : nullptr;
    if (record && record->status == EnumUnitStatus::Tavern && record->building == _index)
      b.heroes.push_back(static_cast<int>(h));
  }
}

void sc_fight_info::Reflect(eng::TypeBuilder<sc_fight_info>& t) {
  using T = sc_fight_info;
  // Names are strings beside the member pointers, so the compiler does not notice if one is
  // renamed without the other.
  t.Field("FU_0", &T::FU_0)
      .Field("FU_1", &T::FU_1)
      .Field("siege_weapon_0", &T::siege_weapon_0)
      .Field("siege_weapon_1", &T::siege_weapon_1)
      .Field("siege_weapon_player", &T::siege_weapon_player)
      .Field("fight_messages", &T::fight_messages)
      .Field("team_set", &T::team_set)
      .Field("prisoner", &T::prisoner)
      .Field("war", &T::war)
      .Field("tower", &T::tower)
      .Field("interior", &T::interior)
      .Field("gate", &T::gate)
      .Field("clan", &T::clan)
      .Field("arena", &T::arena)
      .Field("flag", &T::flag)
      .Field("gate_weapon", &T::gate_weapon)
      .Field("fon_castle", &T::fon_castle)
      .Field("booty", &T::booty)
      .Field("info", &T::info)
      .Field("build_info", &T::build_info)
      .Field("global_map_player", &T::global_map_player)
      .Field("team", &T::team)
      .Field("type_castle", &T::type_castle)
      .Field("landscape", &T::landscape)
      .Field("unit_loss_0", &T::unit_loss_0)
      .Field("unit_loss_1", &T::unit_loss_1)
      .Field("interior_start_point", &T::interior_start_point)
      .Field("buisness_type", &T::buisness_type);
}
ENG_DEFINE_COMPONENT(sc_fight_info)
