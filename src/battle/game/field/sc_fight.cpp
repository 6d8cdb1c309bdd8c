// The field-battle driver: start-up, the frame step, building and scaling the two armies.
#include "battle/game/field/sc_fight.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "battle/siege/sc_gate.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "language/sc_language.h"

namespace {

// The reserve holds one pointer per soldier, so this bounds how far a single count record can grow
// it.
constexpr int kMaxStackSoldiers = 100000;

template <class T>
T* Named(const char* name) {
  eng::Object* o = eng::Object::Find(name);
  return o ? o->GetComponent<T>() : nullptr;
}

// The clan's unit of a count record; null (logged) when the content has none.
std::shared_ptr<ClassGlobalUnit> UnitOf(const sc_info* info, const ClassGlobalTypeUnit& record) {
  if (!info) return nullptr;
  // A clan or type the content does not know is turned from an exception into null; FillReserve
  // then skips that stack and the battle goes on.
  try {
    return info->GetClanUnit(record.clan, record.type);
  } catch (const std::exception&) {
    eng::LogWarning("sc_fight: clan " + std::to_string(record.clan) + " has no unit type " +
                    std::to_string(record.type) + "; its soldiers stay out of the battle");
    return nullptr;
  }
}

// Turns a spawn point to face another at its own height.
void Face(eng::Transform* from, const eng::Transform* to) {
  if (!from || !to || from == to) return;
  // Taking over the own height keeps the turn level, so soldiers formed up on a slope do not lean
  // toward the enemy.
  eng::Vector3 target = to->position();
  target.y = from->position().y;
  // The limit is a squared distance, so points less than a millimetre apart on the level are left
  // alone: they give no direction to look in.
  if ((target - from->position()).sqrMagnitude() > 1e-6f) from->LookAt(target);
}

}  // namespace

sc_info* sc_fight::Database() const { return script_info.get(); }
sc_game* sc_fight::Manager() const { return script_game.get(); }

// The frame step runs only in these two modes. A true result also guarantees that script_game is
// set, which Update relies on when it reads pause.
bool sc_fight::Works() const {
  if (!enabled() || !script_game) return false;
  return script_game->game_mod == EnumGameMod::Battle || script_game->game_mod == EnumGameMod::CustomBattle;
}

void sc_fight::Awake() {
  fight_places = std::make_shared<ClassFightPlaces>();
}

// Gathers the battle's settings in rising order of precedence: saved settings first, then the set_
// values of the scene, which win where they are given. The hand-over record supplies the armies,
// the fire stones and the gate's strength.
void sc_fight::Start() {
  namespace S = eng::Settings;
  if (!script_game) script_game = Named<sc_game>("Game");
  if (!script_info) script_info = Named<sc_info>("Info");
  if (!script_fight_info) script_fight_info = Named<sc_fight_info>("FightInfo");
  // This comes after the manager lookup because the windows are taken from the manager.
  if (!script_windows && script_game) script_windows = script_game->script_windows;
  if (!fight_places) fight_places = std::make_shared<ClassFightPlaces>();
  fight_places->start_points = start_points;
  fight_places->water_fight = water_fight;
  fight_places->sworder_point = sworder_point;
  fight_places->archer_point = archer_point;
  while (fight_sit.size() < 2) fight_sit.push_back(std::make_shared<ClassFS>());
  while (FU_all.size() < 2) FU_all.push_back(std::make_shared<ClassFUALL>());
  // Later code indexes both sides and dereferences the entries without a test, so null entries
  // from the scene are replaced here.
  for (auto& s : fight_sit)
    if (!s) s = std::make_shared<ClassFS>();
  for (auto& r : FU_all)
    if (!r) r = std::make_shared<ClassFUALL>();
  if (!unit_loss) unit_loss = std::make_shared<ClassAutoFightUnit>();
  fire_stones.resize(2, 0);

  // Without a saved value the battle has 20 places, and never more than the scene's maximum. A
  // set_fight_scale of 50 replaces both the scale and the maximum, so it can also raise the limit
  // that AddCatapults uses.
  fight_scale = std::min(S::HasKey("fight_scale") ? S::GetInt("fight_scale") : 20, fight_scale_max);
  if (set_fight_scale > 0) fight_scale_max = fight_scale = set_fight_scale;
  fight_scale = std::max(fight_scale, 0);
  if (set_deactive_trees && sc_info_simple::current_quality) sc_info_simple::current_quality->trees = false;
  fight_dis = S::GetInt("fight_dis");
  if (set_fight_distance >= 0) fight_dis = set_fight_distance;
  use_tactic = S::GetInt("tactic") == 1;
  // The waiting phase before the fight exists only in open-field battles; castle and near battles
  // leave ready_to_fight as it is.
  if (!castle && !near_battle && (S::GetInt("fight_time") == 1 || set_fight_time)) {
    fight_time = true;
    ready_to_fight = false;
  }
  fire_stone_active = S::GetInt("fire_stone_active") == 1;
  if (sc_fight_info* record = script_fight_info.get()) {
    tactic_team = record->team;
    global_map_player = record->global_map_player;
    // One respawn for every full ten points of bandaging: a skill of 35 gives 3. Without a
    // campaign player there are none.
    respawn_count = global_map_player ? global_map_player->bandaging / 10 : 0;
    FU_0 = record->FU_0;
    FU_1 = record->FU_1;
    const ClassFightTeam* t0 = record->team_set.size() > 0 ? record->team_set[0].get() : nullptr;
    const ClassFightTeam* t1 = record->team_set.size() > 1 ? record->team_set[1].get() : nullptr;
    if (record->team_set.size() < 2) eng::LogWarning("sc_fight: the hand-over record lists no siege equipment for both sides");
    // The fire_stone_active setting holds back only side 0's stones; side 1 gets the number in its
    // record regardless.
    fire_stones[0] = fire_stone_active && t0 ? t0->fire_stone : 0;
    fire_stones[1] = t1 ? t1->fire_stone : 0;
  }
  ClassGameSetting* setting = script_game ? script_game->game_setting.get() : nullptr;
  // A gate of another type, or no gate, fails the cast and skips this block.
  if (auto* gate = setting ? dynamic_cast<sc_gate*>(setting->gate.get()) : nullptr) {
    // The campaign place's gate level sets its strength; the defenders hold it.
    if (const sc_fight_info* record = script_fight_info.get()) gate->health = gate->health_max = std::max(0, record->gate) * 2000;
    gate->team = tactic_team;
  }
  AddStones();
}

// One frame of the driver: load models, build the armies once, then run CreateFight in each frame
// that follows. Developer keys are handled first, even while the battle is paused or the driver
// does not apply.
void sc_fight::Update() {
  DeveloperKeys();
  if (!Works() || script_game->pause) return;
  if (update_solders) UpdateSolders();
  if (load_recources) LoadRecources();
  // The fight is built in a room or fully offline; a client that is connected but not yet in a
  // room waits.
  if (eng::Network::InRoom() || !eng::Network::IsConnected()) {
    // The battle's teams are built by the battle manager's first frame.
    if (!load_units && script_game->start_game) LoadFightUnits();
    // Models still being loaded hold the soldiers back. The flag may be cleared by LoadRecources
    // earlier in this same frame.
    if (load_units && !load_recources) CreateFight();
  }
}

void sc_fight::FillReserve(int side, const std::vector<std::shared_ptr<ClassGlobalMapUnit>>& armies,
                           eng::Transform* point) {
  // A soldier in the reserve is a pointer, not a record of his own: a stack with 30 alive adds the
  // same ClassFU 30 times. Whatever is changed in that entry therefore changes for all 30.
  auto& reserve = FU_all[static_cast<size_t>(side)]->FU;
  for (const auto& army : armies) {
    if (!army || !army->active) continue;
    for (size_t k = 0; k < army->unit.size(); ++k) {
      const auto& record = army->unit[k];
      if (!record) continue;
      auto entry = std::make_shared<ClassFU>();
      // On side 0 the first record of the player's army is marked as his. When alone is set, the
      // break drops the rest of the army, so other armies of that side add nobody.
      if (side == 0 && k == 0 && army->player)
        entry->player = true;
      else if (side == 0 && alone)
        break;
      entry->global_unit = army;
      entry->global_type_unit = record;
      entry->point = point;
      entry->team = side;
      entry->flag = army->flag;
      entry->unit = UnitOf(Database(), *record);
      // A stack whose unit is unknown is left out, so entries in the reserve have a unit.
      if (!entry->unit) continue;
      // Counts come from save files and the custom battle's typed numbers.
      int alive = record->count_alive;
      if (alive > kMaxStackSoldiers) {
        eng::LogWarning("sc_fight: a stack of clan " + std::to_string(record->clan) + " claims " +
                        std::to_string(alive) + " soldiers; " + std::to_string(kMaxStackSoldiers) + " take the field");
        alive = kMaxStackSoldiers;
      }
      for (int n = 0; n < alive; ++n) reserve.push_back(entry);
    }
  }
}

// Builds both armies once, in a fixed order: choose and turn the spawn points, fill the reserves,
// scale them to the battle's size, add catapults, create the units and take the counts. Each step
// reads what the one before it left behind.
void sc_fight::LoadFightUnits() {
  if (load_units) return;
  // Without a hand-over record a custom battle makes up its own armies, unless some have already
  // been set.
  if (script_game->game_mod == EnumGameMod::CustomBattle && !script_fight_info) {
    if (FU_0.empty() && FU_1.empty()) CustomBattleArmies();
    const auto clan = [](const std::vector<std::shared_ptr<ClassGlobalMapUnit>>& side) {
      return side.empty() || !side.front() ? std::string("none") : std::to_string(side.front()->clan);
    };
    eng::LogInfo("sc_fight: custom battle of clan " + clan(FU_0) + " against clan " + clan(FU_1));
  }
  if (FU_0.empty() && FU_1.empty()) {
    // No armies: nothing to place, and no draws taken from the game's generator.
    load_units = true;
    return;
  }

  // Spawn points: side a's entry of a combination is the attackers' in a castle scene.
  const int a = castle ? 1 - tactic_team : eng::Random::Range(0, 2);
  // Side 0 stands at entry a of the pair and side 1 at entry b. In a castle held by side 1, a is 0
  // and the attacking side 0 gets entry 0; if side 0 holds it, a is 1 and entry 0 goes to side 1.
  const int b = 1 - a;
  const int combinations = static_cast<int>(spawn_combination.size());
  int index = 0;
  // The combination list is ordered by distance and cut at two bounds. With bounds 2 and 5 and 8
  // combinations, setting 0 draws from 0 to 1, setting 1 from 2 to 4 and setting 2 from 5 to 7;
  // any other setting takes the first.
  switch (fight_dis) {
    case 0:
      index = eng::Random::Range(0, fight_near_commbin);
      break;
    case 1:
      index = eng::Random::Range(fight_near_commbin, fight_far_commbin);
      break;
    case 2:
      index = eng::Random::Range(fight_far_commbin, combinations);
      break;
    default:
      break;
  }
  // Scene boundaries outside the list fall back to the first pair.
  if (index < 0 || index >= combinations) index = 0;
  const ClassInt* pair = combinations > 0 ? spawn_combination[static_cast<size_t>(index)].get() : nullptr;
  const auto point_at = [this](int i) -> eng::Transform* {
    return i >= 0 && i < static_cast<int>(spawn_unit.size()) ? spawn_unit[static_cast<size_t>(i)].get() : nullptr;
  };
  // A missing or short pair gives -1, which point_at turns into null, and the fallback below takes
  // over.
  int enemy = pair && pair->value.size() > static_cast<size_t>(b) ? pair->value[static_cast<size_t>(b)] : -1;
  int own = pair && pair->value.size() > static_cast<size_t>(a) ? pair->value[static_cast<size_t>(a)] : -1;
  // The scene's fixed points index spawn_unit directly and replace the drawn ones; they pass
  // through the same range check.
  if (set_enemy_point >= 0) enemy = set_enemy_point;
  if (set_player_point >= 0) own = set_player_point;
  enemy_point = point_at(enemy);
  friend_point = point_at(own);
  if (!enemy_point || !friend_point) {
    eng::LogWarning("sc_fight: spawn combination " + std::to_string(index) + " names no spawn points (" +
                    std::to_string(own) + ", " + std::to_string(enemy) + "); both sides form up at the driver");
    if (!enemy_point) enemy_point = transform();
    if (!friend_point) friend_point = transform();
  }
  Face(enemy_point.get(), friend_point.get());
  Face(friend_point.get(), enemy_point.get());

  FillReserve(0, FU_0, friend_point.get());
  FillReserve(1, FU_1, enemy_point.get());
  // Scaling counts the reserves, so both must be filled by now; AddCatapults in turn reads the
  // scaled numbers.
  ScaleArmies();
  if (script_game->game_setting && script_game->game_setting->catapults) AddCatapults(friend_point.get(), enemy_point.get());
  CreateFightUnits();
  CalculateUnits();
  // Set last, since Update starts CreateFight as soon as it sees this flag.
  load_units = true;
}

// Shares the battle's places between the sides in proportion to their reserves, then corrects the
// shares. For reserves of 100 and 300 and a scale of 40, d is 0.1 and the sides get 10 and 30.
void sc_fight::ScaleArmies() {
  const int r0 = ReserveCount(0), r1 = ReserveCount(1);
  unit_all_scale = r0 + r1;
  const int s = std::min(r0 + r1, fight_scale);
  // Two empty reserves would otherwise divide by zero.
  float d = r0 + r1 > 0 ? static_cast<float>(s) / static_cast<float>(r0 + r1) : 0;
  // Tactics help only when the battle is scaled down, side 0 is the smaller side and the skill is
  // above 10. In the example above a skill of 50 raises d to 0.15, which gives 15 against 25.
  if (use_tactic && script_fight_info && fight_scale < unit_all_scale && r0 < r1 && global_map_player &&
      global_map_player->tactics > 10) {
    const int skill = global_map_player->tactics;
    const sc_language* language = script_game->language.get();
    std::string text;
    // If the text is missing, the message still shows the percentage.
    if (language && language->gwn_info && !language->gwn_info->language.empty()) {
      try {
        text = language->GetText(language->gwn_info, 34);
      } catch (const std::out_of_range&) {
      }
    }
    script_game->InfoAdd(text + " " + std::to_string(skill) + "%", eng::Color::green());
    d *= 1 + static_cast<float>(skill) * 0.01f;
  }
  unit_0_scale = static_cast<int>(d * static_cast<float>(r0));
  unit_1_scale = s - unit_0_scale;
  // Each side is given at least a fifth of the places, then no more than it has men. With reserves
  // of 4 and 396 and a scale of 40, side 0's share of 0 is raised to 8 and cut back to 4, leaving
  // 36 for side 1.
  const int f = s / 5;
  if (unit_0_scale < f) {
    unit_0_scale = f;
    unit_1_scale = s - f;
  }
  if (unit_1_scale < f) {
    unit_1_scale = f;
    unit_0_scale = s - f;
  }
  // These two caps must come after the minimum, which may promise more men than a reserve holds.
  // As s never exceeds r0 + r1, the other side can always fill the places given up.
  if (r0 < unit_0_scale) {
    unit_0_scale = r0;
    unit_1_scale = s - r0;
  }
  if (r1 < unit_1_scale) {
    unit_1_scale = r1;
    unit_0_scale = s - r1;
  }
}

void sc_fight::AddCatapults(eng::Transform* _point_0, eng::Transform* _point_1) {
  const sc_fight_info* record = script_fight_info.get();
  int c0 = 0, c1 = 0;
  if (script_game->game_mod == EnumGameMod::CustomBattle) {
    c0 = catapults_0;
    c1 = catapults_1;
  } else {
    // One catapult for every ten soldiers taking the field, as far as the record's list reaches:
    // 35 soldiers and a list of 5 give 3.
    c0 = std::min(unit_0_scale / 10, record ? static_cast<int>(record->siege_weapon_0.size()) : 0);
    c1 = std::min(unit_1_scale / 10, record ? static_cast<int>(record->siege_weapon_1.size()) : 0);
    if (!script_game->catapults_active) c0 = 0;
  }
  if (near_battle) return;
  // A custom battle's count is the window's and is outside input: at most one per place of
  // the largest battle.
  c0 = std::clamp(c0, 0, fight_scale_max);
  c1 = std::clamp(c1, 0, fight_scale_max);
  const auto made_up = [] {
    auto item = std::make_shared<ClassInventoryItem>();
    // Either of the two item numbers is drawn with equal chance, separately for each catapult.
    item->index = eng::Random::Range(0, 2) == 0 ? 91 : 92;
    return item;
  };
  // In a castle only the attackers bring catapults: side 0 when side 1 holds it, otherwise side 1.
  // In the open both sides do.
  if (!castle || tactic_team == 1)
    for (int i = 0; i < c0; ++i) {
      auto entry = std::make_shared<ClassFU>();
      entry->catapult = true;
      entry->team = 0;
      entry->point = _point_0;
      // A custom battle's count comes from its window, not from a leftover record's list.
      if (record && i < static_cast<int>(record->siege_weapon_0.size())) {
        entry->siege = record->siege_weapon_0[static_cast<size_t>(i)];
        // The front of side 0's list counts as the player's own: with 2 entries in
        // siege_weapon_player, catapults 0 and 1 are marked and later ones are not.
        entry->player_unit = i < static_cast<int>(record->siege_weapon_player.size());
      } else {
        entry->siege = made_up();
        entry->player_unit = true;
      }
      FU_siege_0.push_back(entry);
    }
  if (!(castle && tactic_team == 1))
    for (int i = 0; i < c1; ++i) {
      auto entry = std::make_shared<ClassFU>();
      entry->catapult = true;
      entry->team = 1;
      entry->point = _point_1;
      entry->siege = record && i < static_cast<int>(record->siege_weapon_1.size()) ? record->siege_weapon_1[static_cast<size_t>(i)]
                                                                                    : made_up();
      FU_siege_1.push_back(entry);
    }
}

// Counts the living from the army records, not from the reserves. Inactive armies, unknown units
// and soldiers above the stack limit are therefore included, and the totals can exceed the men
// available to the battle.
void sc_fight::CalculateUnits() {
  const auto count = [](const std::vector<std::shared_ptr<ClassGlobalMapUnit>>& armies) {
    int n = 0;
    for (const auto& army : armies) {
      if (!army) continue;
      army->ColculateSolders();
      for (const auto& record : army->unit)
        if (record) n += record->count_alive;
    }
    return n;
  };
  unit_count_0 = count(FU_0);
  unit_count_1 = count(FU_1);
  // The starting strength is taken while it is still 0, so later recounts change the current
  // numbers but not the figure to compare them with.
  if (unit_start_count_0 == 0) unit_start_count_0 = unit_count_0;
  if (unit_start_count_1 == 0) unit_start_count_1 = unit_count_1;
}

// Collects the armour objects of the units in FU, each number once, so that an object worn by many
// soldiers is loaded a single time. Armour slots 3 and 4 and numbers of 0 or less are left out.
void sc_fight::LoadRecourcesObject() {
  resources_object.clear();
  for (const auto& entry : FU) {
    if (!entry || !entry->unit) continue;
    for (size_t slot = 0; slot < entry->unit->armor.size(); ++slot) {
      if (slot == 3 || slot == 4 || !entry->unit->armor[slot]) continue;
      for (int object : entry->unit->armor[slot]->value)
        if (object > 0 && std::find(resources_object.begin(), resources_object.end(), object) == resources_object.end())
          resources_object.push_back(object);
    }
  }
  load_resources_object = true;
}

// Spreads model loading over many frames, one object at a time, to avoid a long stall. The list is
// made in the first call that finds FU filled; until then the calls do nothing.
void sc_fight::LoadRecources() {
  if (!load_resources_object) {
    if (!FU.empty()) LoadRecourcesObject();
    return;
  }
  if (lr_index >= static_cast<int>(resources_object.size())) {
    load_recources = false;
    return;
  }
  // The counter must pass the maximum: with lr_timer_max 2, two calls return here and the third
  // loads an object.
  if (++lr_timer <= lr_timer_max) return;
  lr_timer = 0;
  const sc_info* info = Database();
  const int object = resources_object[static_cast<size_t>(lr_index++)];
  // Object numbers come from unit data and may lie beyond the object table; such a number uses up
  // its turn without loading anything.
  if (info && object < static_cast<int>(info->objects.size()) && info->objects[static_cast<size_t>(object)]) {
    const auto& models = info->objects[static_cast<size_t>(object)]->res_objects;
    if (models)
      for (int i = 0; i < static_cast<int>(models->path.size()); ++i) models->Load(i);
  }
  // Ending here and not at the next call lets CreateFight start in the same frame as the last
  // load.
  if (lr_index >= static_cast<int>(resources_object.size())) load_recources = false;
}

void sc_fight::Reflect(eng::TypeBuilder<sc_fight>& t) {
  // Lists scene settings and some battle state by name; progress markers such as load_units and
  // lr_index are left out.
  t.Field("castle", &sc_fight::castle)
      .Field("near_battle", &sc_fight::near_battle)
      .Field("start_points", &sc_fight::start_points)
      .Field("water_fight", &sc_fight::water_fight)
      .Field("can_attack", &sc_fight::can_attack)
      .Field("update_solders", &sc_fight::update_solders)
      .Field("rotate_points", &sc_fight::rotate_points)
      .Field("set_fight_time", &sc_fight::set_fight_time)
      .Field("set_deactive_trees", &sc_fight::set_deactive_trees)
      .Field("alone", &sc_fight::alone)
      .Field("fire_stone_active", &sc_fight::fire_stone_active)
      .Field("input_ob", &sc_fight::input_ob)
      .Field("audio_horn", &sc_fight::audio_horn)
      .Field("spawn_unit", &sc_fight::spawn_unit)
      .Field("spawn_near_fight", &sc_fight::spawn_near_fight)
      .Field("spawn_combination", &sc_fight::spawn_combination)
      .Field("siege_ship", &sc_fight::siege_ship)
      .Field("support_area", &sc_fight::support_area)
      .Field("fight_sit", &sc_fight::fight_sit)
      .Field("fire_stones", &sc_fight::fire_stones)
      .Field("FU_all", &sc_fight::FU_all)
      .Field("sworder_point", &sc_fight::sworder_point)
      .Field("archer_point", &sc_fight::archer_point)
      .Field("points_archer", &sc_fight::points_archer)
      .Field("points_sworder", &sc_fight::points_sworder)
      .Field("points_attack", &sc_fight::points_attack)
      .Field("unit_loss", &sc_fight::unit_loss)
      .Field("fight_near_commbin", &sc_fight::fight_near_commbin)
      .Field("fight_far_commbin", &sc_fight::fight_far_commbin)
      .Field("fight_scale_max", &sc_fight::fight_scale_max)
      .Field("set_fight_scale", &sc_fight::set_fight_scale)
      .Field("set_fight_distance", &sc_fight::set_fight_distance)
      .Field("set_landscape", &sc_fight::set_landscape)
      .Field("set_player_point", &sc_fight::set_player_point)
      .Field("set_enemy_point", &sc_fight::set_enemy_point)
      .Field("catapults_0", &sc_fight::catapults_0)
      .Field("catapults_1", &sc_fight::catapults_1)
      .Field("spawn_speed", &sc_fight::spawn_speed)
      .Field("step", &sc_fight::step)
      .Field("step_castle", &sc_fight::step_castle)
      .Field("squad_width", &sc_fight::squad_width)
      .Field("script_gate", &sc_fight::script_gate)
      .Field("fight_timer_max", &sc_fight::fight_timer_max)
      .Field("tactic_team", &sc_fight::tactic_team)
      .Field("defence_angle", &sc_fight::defence_angle)
      .Field("attack_angle", &sc_fight::attack_angle)
      .Field("load_recources", &sc_fight::load_recources)
      .Field("lr_timer_max", &sc_fight::lr_timer_max)
      .Method("AddUnits", &sc_fight::AddUnits)
      .Method("OpenEndFightWin", &sc_fight::OpenEndFightWin)
      .Method("ReadyToFight", &sc_fight::ReadyToFight)
      .Method("EndFight", &sc_fight::EndFight)
      .Method("BackFight", &sc_fight::BackFight)
      .Method("SaveUnits", &sc_fight::SaveUnits)
      .Method("Restart", &sc_fight::Restart)
      .Method("REC_SwordsmanArcherPoints", &sc_fight::REC_SwordsmanArcherPoints);
}
ENG_DEFINE_COMPONENT(sc_fight)
