// Automatic map battles: the marker sc_global_fight and the dice model of sc_global_game
// that both the marker and the player's automatic-battle window run.
#include "campaign/map/sc_global_fight.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "data/take_named.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace {

using game_lookup::TakeNamed;

// Runs battles between map units as repeated random exchanges. CreateGlobalFight places a marker
// and enters both units in it, plus the garrison when a building is attacked. The marker's Update
// then calls Fight every kFightPeriod seconds, which hands units1 and units2 to GlobalFight. That
// call erases beaten units from those same lists, and EndFight treats an emptied list as the end
// of the battle. units_all_1 and units_all_2 keep each unit that entered, so units that dropped
// out early are still released and, on the losing side, defeated.
constexpr float kFightPeriod = 2;     // seconds of scaled time between runs of the model
constexpr int kMarkerExchanges = 10;  // exchanges per run under a marker
constexpr float kLabelDistance = 100;
constexpr int kUnitFontSize = 70;

// A random element of a non-empty list.
template <class T>
const T& PickOne(const std::vector<T>& list) {
  // The index is drawn from 0 up to but not including the size, so an empty list has no valid
  // result and callers must check first.
  return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// ---- the marker ----

void sc_global_fight::Reflect(eng::TypeBuilder<sc_global_fight>& t) {
  using T = sc_global_fight;
  t.Field("name_text", &T::name_text)
      .Field("name_text_fon", &T::name_text_fon)
      .Field("units1", &T::units1)
      .Field("units2", &T::units2)
      .Field("units_all_1", &T::units_all_1)
      .Field("units_all_2", &T::units_all_2)
      .Field("units_count_1", &T::units_count_1)
      .Field("units_count_2", &T::units_count_2)
      .Field("draw_name", &T::draw_name)
      .Field("script_game", &T::script_game)
      .Field("script_info", &T::script_info)
      .Field("camera_timer", &T::camera_timer)
      .Field("camera_timer_max", &T::camera_timer_max)
      .Field("timer_fight", &T::timer_fight);
}

void sc_global_fight::Start() {
  TakeNamed(script_game, "GlobalGame");
  TakeNamed(script_info, "Info");
  InCamera();
}

// The pause flag stops both timers but not the labels, which keep turning with the camera while
// the game is paused.
void sc_global_fight::Update() {
  if (!script_game || !script_game->pause) {
    const float dt = eng::Time::deltaTime();
    camera_timer += dt;
    if (camera_timer > camera_timer_max) InCamera();
    timer_fight += dt;
    if (timer_fight >= kFightPeriod) Fight();
  }
  UpdateUnits();
}

// Decides whether the label is drawn and when to look again. At distance 450 the label is off and
// the next look comes after 4.5 s; at 50 it is on and the next look comes after 0.5 s. Without
// script_game the distance counts as 0, so the label shows.
void sc_global_fight::InCamera() {
  const float d = script_game ? script_game->CameraDistance(transform()->position()) : 0.0f;
  draw_name = d < kLabelDistance;
  camera_timer = 0;
  // Far markers look again less often, at least every 10 s.
  camera_timer_max = std::min(d / 100, 10.0f);
}

// The timer is reset before the checks, so a run that cannot proceed waits a full period before
// the next try.
void sc_global_fight::Fight() {
  timer_fight = 0;
  if (!script_game) {
    eng::LogOnce(eng::LogLevel::Error, "GlobalFight: no \"GlobalGame\"; the battle stands still");
    return;
  }
  if (script_game->pause) return;
  // GlobalFight shrinks units1 and units2 in place. The counts are refreshed after it and before
  // EndFight, which returns at once while both sides still have units.
  script_game->GlobalFight(units1, units2, kMarkerExchanges);
  ColculateUnits();
  script_game->EndFight(units1, units2, units_all_1, units_all_2, gameObject(), false);
}

// Sums the living soldiers of the units still fighting; a unit erased from units1 or units2 no
// longer counts.
void sc_global_fight::ColculateUnits() {
  const auto sum = [](const std::vector<eng::Ref<sc_global_unit>>& units) {
    int n = 0;
    for (const auto& u : units)
      if (u && u->global_unit) n += u->global_unit->unit_alive_count;
    return n;
  };
  units_count_1 = sum(units1);
  units_count_2 = sum(units2);
}

void sc_global_fight::UpdateUnits() {
  eng::TextMesh* label = name_text.get();
  if (!draw_name) {
    if (label) label->gameObject()->SetActive(false);
    return;
  }
  if (!label) return;
  label->gameObject()->SetActive(true);
  // Either link to the camera may be absent; the label then keeps its last rotation.
  const sc_global_camera* cam = script_game ? script_game->script_camera.get() : nullptr;
  const eng::Camera* view = cam ? cam->main_camera.get() : nullptr;
  if (view) label->transform()->SetRotation(view->transform()->rotation());
  const std::string text = std::to_string(units_count_1) + " VS " + std::to_string(units_count_2);
  label->text = text;
  if (name_text_fon) name_text_fon->text = text;
  // The first side's names stack upwards above the label, the second side's downwards.
  const auto place = [&](const std::vector<eng::Ref<sc_global_unit>>& units, float sign, float start) {
    for (size_t c = 0; c < units.size(); ++c) {
      sc_global_unit* u = units[c].get();
      // A name is moved only while the unit's own fight field points at this marker, so a unit
      // released or taken up by another battle is left alone. A skipped unit still uses up its
      // index and leaves a gap in the stack.
      if (!u || u->fight.get() != this || !u->global_unit || !u->name_text_mesh) continue;
      eng::TextMesh* name = u->name_text_mesh.get();
      name->gameObject()->SetActive(true);
      const std::string s = u->global_unit->name_text + "-" + std::to_string(u->global_unit->unit_count);
      for (eng::TextMesh* l : {name, u->name_text_mesh_fon.get()}) {
        if (!l) continue;
        l->text = s;
        l->fontSize = kUnitFontSize;
      }
      // Offsets are in the label's local space, so the label must be turned to the camera before
      // this. Names of the first side sit at 10, 17, 24 and so on, those of the second at -7, -14,
      // -21.
      name->transform()->SetPosition(
          label->transform()->TransformPoint({0, sign * (7.0f * static_cast<float>(c) + start), 0}));
      name->transform()->SetRotation(label->transform()->rotation());
    }
  };
  place(units_all_1, 1, 10);
  place(units_all_2, -1, 7);
}

// Breaks the battle off with no winner: the units get their components back and leave the fight,
// but Loss is not called as it is in EndFight.
void sc_global_fight::End() {
  // Each side is copied first, so the loop stays valid even if releasing a unit changes the
  // marker's lists.
  for (const auto* side : {&units_all_1, &units_all_2})
    for (const auto& u : std::vector<eng::Ref<sc_global_unit>>(*side))
      if (u) {
        u->ActivateComponents(true);
        u->FightFalse();
      }
  eng::Destroy(gameObject());
}

// ---- starting a battle ----

void sc_global_game::CreateGlobalFight(sc_global_unit* _unit1, sc_global_unit* _unit2) {
  // Both records are dereferenced without further checks below, so a missing unit or record ends
  // the call before anything is created.
  if (!_unit1 || !_unit2 || !_unit1->global_unit || !_unit2->global_unit) {
    eng::LogError("GlobalGame: a map battle needs two map units with their records");
    return;
  }
  if (!global_fight_ob) {
    eng::LogError("GlobalGame: no template of the map battle marker; the battle does not start");
    return;
  }
  const ClassGlobalMapUnit& defender = *_unit2->global_unit;
  // A type other than 0 marks the defender as a building, which brings in its garrison and may
  // bring up the player's windows.
  const bool building = defender.type != 0;
  global_windows* windows = script_windows.get();
  const sc_global_build* town = _unit2->script_build.get();
  if (building && town && town->build && town->build->siege && player_global_unit && player_global_unit->king != 0 &&
      defender.clan == player_global_unit->clan && windows) {
    // The king or warlord hears of an attack on one of his clan's towns.
    windows->mail = std::make_shared<ClassMail>();
    windows->mail->clan = _unit1->global_unit->clan;
    windows->mail->unit = _unit2;
    windows->mail_index = 0;
    windows->ActivateWindow(true, static_cast<int>(EnumGWN::attack_your_town), false);
  }
  eng::Object* o = eng::Instantiate(*global_fight_ob->gameObject(), _unit1->transform()->position(),
                                    eng::Quaternion::identity());
  o->SetActive(true);
  sc_global_fight* m = o->GetComponent<sc_global_fight>();
  if (!m) {
    eng::LogError("GlobalGame: the map battle marker's template has no sc_global_fight");
    eng::Destroy(o);
    return;
  }
  // The references are filled in here because the marker can be used before its own Start has
  // looked them up.
  m->script_game = this;
  m->script_info = script_info;
  m->units1.emplace_back(_unit1);
  m->units_all_1.emplace_back(_unit1);
  // The defender goes into both lists: units2 shrinks as units fall, while units_all_2 must stay
  // complete for the ending.
  m->units2.emplace_back(_unit2);
  m->units_all_2.emplace_back(_unit2);
  if (building) {
    // The garrison defends; the player's army inside is asked instead of drawn in.
    for (const auto& f : std::vector<eng::Ref<eng::Transform>>(_unit2->friend_)) {
      sc_global_unit* g = f ? f->gameObject()->GetComponent<sc_global_unit>() : nullptr;
      // The building may be listed among its own friend_ entries; without this check it would
      // fight twice and be drawn twice as a target.
      if (!g || g == _unit2 || !g->global_unit) continue;
      if (!g->player) {
        m->units2.emplace_back(g);
        m->units_all_2.emplace_back(g);
        g->fight = m;
        g->ActivateComponents(false);
      } else if (script_info && script_info->GetClanWar(_unit1->global_unit->clan, g->global_unit->clan) && windows) {
        // Reached only when the attacker's clan is at war with the clan of the player's army. The
        // attacker is stored before the window opens, so the window has it from the start.
        windows->global_unit_1 = _unit1;
        windows->ActivateWindow(true, static_cast<int>(EnumGWN::attack_town), false);
      }
    }
  }
  // Setting fight ties the units to this marker, and UpdateUnits relies on that to place their
  // names. The components switched off here are switched on again by End or EndFight.
  for (sc_global_unit* u : {_unit1, _unit2}) {
    u->fight = m;
    u->ActivateComponents(false);
  }
  // Gives the label its numbers at once instead of after the first run of the model.
  m->ColculateUnits();
}

// ---- the dice model ----

std::shared_ptr<ClassAutoFightUnit> sc_global_game::GlobalFight(UnitList& units1, UnitList& units2,
                                                                int _fight_scale) {
  // Collects the losses of this run through GFDamageUnit. It is returned untouched when a side is
  // empty from the start.
  auto loss = std::make_shared<ClassAutoFightUnit>();
  if (units1.empty() || units2.empty()) return loss;
  // Power is summed once per run, so soldiers lost during the exchanges do not change the odds
  // until the next call.
  const int a = GFAddFightUnits(units1);
  const int b = GFAddFightUnits(units2);
  for (int r = 0; r < _fight_scale; ++r) {
    // The chance to strike is proportional to power. With a = 30 and b = 10 the draw is 0 to 39,
    // and the first side strikes on 0 to 29, three times in four.
    const int x = eng::Random::Range(0, a + b);
    const bool first = x < a;
    UnitList& targets = first ? units2 : units1;
    UnitList& strikers = first ? units1 : units2;
    const size_t ti = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(targets.size())));
    sc_global_unit* t = targets[ti].get();
    if (t && t->global_unit && !t->global_unit->fight_unit.empty()) {
      // The last argument is the index of the side that suffers the loss: 1 when the first side
      // strikes, 0 when the second does.
      const std::shared_ptr<ClassGlobalTypeUnit> dead = GFDamageUnit(t, loss, first ? 1 : 0);
      GFAddExperience(PickOne(strikers).get(), dead);
    }
    // A unit erased here is no longer reached by GFCalculateSolders at the end, so its totals are
    // refreshed now. A null reference is erased as well and uses up the exchange.
    if (!t || !t->global_unit || t->global_unit->fight_unit.empty()) {
      // Its last able soldier fell (or it had none): it leaves the fight.
      if (t) t->ColculateSolders();
      targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(ti));
    }
    // Both sides must be non-empty at the top of the loop, because a target and a striker are
    // drawn from them by index.
    if (units1.empty() || units2.empty()) break;
  }
  GFCalculateSolders(units1, units2);
  return loss;
}

// Rebuilds fight_unit as one entry per living soldier, holding the index of its type in unit, and
// returns the side's total power. Living counts of 3 and 2 give 0, 0, 0, 1, 1, so a larger group
// is hit proportionally more often. The order of unit must not change while these indexes are in
// use.
int sc_global_game::GFAddFightUnits(const UnitList& _units) {
  int power = 0;
  for (const auto& ref : _units) {
    sc_global_unit* u = ref.get();
    if (!u || !u->global_unit) continue;
    ClassGlobalMapUnit& r = *u->global_unit;
    // Clearing first drops entries left over from the previous run, which would otherwise be
    // counted twice.
    r.fight_unit.clear();
    for (size_t j = 0; j < r.unit.size(); ++j)
      if (r.unit[j]) r.fight_unit.insert(r.fight_unit.end(), static_cast<size_t>(std::max(r.unit[j]->count_alive, 0)),
                                          static_cast<int>(j));
    power += u->power;
  }
  return power;
}

std::shared_ptr<ClassGlobalTypeUnit> sc_global_game::GFDamageUnit(sc_global_unit* _global_unit,
                                                                  const std::shared_ptr<ClassAutoFightUnit>& _loss,
                                                                  int _unit_loss) {
  if (!_global_unit || !_global_unit->global_unit || _global_unit->global_unit->fight_unit.empty()) return nullptr;
  const std::shared_ptr<ClassGlobalMapUnit>& record = _global_unit->global_unit;
  std::vector<int>& able = record->fight_unit;
  // The draw is over soldiers, not types; the entry found is then used as an index into the
  // record's unit list.
  const size_t k = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(able.size())));
  const int j = able[k];
  std::shared_ptr<ClassGlobalTypeUnit> dead =
      j >= 0 && j < static_cast<int>(record->unit.size()) ? record->unit[static_cast<size_t>(j)] : nullptr;
  if (dead && script_info) {
    try {
      script_info->KillTypeUnit(record, dead, _loss, _unit_loss);
    } catch (const std::out_of_range& e) {
      // A type the content lacks falls without being booked.
      eng::LogError("GlobalGame: map battle: " + std::string(e.what()) + " (clan " + std::to_string(dead->clan) +
                    ", type " + std::to_string(dead->type) + ")");
    }
  }
  // The draw picks any able soldier alike, so the last one may take the fallen one's place:
  // a battle of thousands stays linear in its exchanges.
  able[k] = able.back();
  // The entry is removed even if the loss could not be booked, so the list shrinks with every hit
  // and the unit can eventually leave the fight. With 0, 0, 1, 2 and k = 1, the list becomes 0, 2,
  // 1.
  able.pop_back();
  return dead;
}

// Only units flagged as the player's gain experience, so computer units pass through without
// effect.
void sc_global_game::GFAddExperience(sc_global_unit* _global_unit, const std::shared_ptr<ClassGlobalTypeUnit>& _dead_unit) {
  if (!_global_unit || !_global_unit->player || !_global_unit->global_unit || !_dead_unit || !script_info) return;
  auto& list = _global_unit->global_unit->unit;
  if (list.empty()) return;
  // Each entry of the list has the same chance, whatever its number of living soldiers.
  const std::shared_ptr<ClassGlobalTypeUnit> e = PickOne(list);
  if (!e) return;
  try {
    // The reward is ten times the fallen type's level, so a level 3 soldier is worth 30. A hero
    // receives it on the type record through AddExperience, others on the drawn entry itself.
    const int v = 10 * records::Need(script_info->GetClanUnit(*_dead_unit), "unit type").level;
    const std::shared_ptr<ClassGlobalUnit> type = script_info->GetClanUnit(*e);
    if (type && type->hero)
      script_info->AddExperience(type, v);
    else
      e->experience += v;
  } catch (const std::out_of_range& err) {
    // A failed lookup costs only this reward; the loss is already booked and the battle continues.
    eng::LogError("GlobalGame: map battle experience: " + std::string(err.what()));
  }
}

void sc_global_game::GFCalculateSolders(const UnitList& unit_0, const UnitList& unit_1) {
  for (const UnitList* side : {&unit_0, &unit_1})
    for (const auto& ref : *side)
      if (sc_global_unit* u = ref.get(); u && u->global_unit) {
        u->global_unit->RomoveDeadUnits();
        u->ColculateSolders();
      }
}

// Does nothing while both sides can fight, unless _end_fight forces the end. A forced end with
// units left on both sides releases them all without a defeat, since only a side whose fighting
// list is empty takes the loss.
void sc_global_game::EndFight(const UnitList& unit_0, const UnitList& unit_1, const UnitList& unit_all_0,
                              const UnitList& unit_all_1, eng::Object* _fight, bool _end_fight) {
  if (!_end_fight && !unit_0.empty() && !unit_1.empty()) return;
  // Copies: a defeat sends armies home, which may start other encounters.
  const UnitList fighting_0 = unit_0, fighting_1 = unit_1;
  const auto finish = [&](const UnitList& all, const UnitList& own, const UnitList& winners) {
    for (const auto& ref : UnitList(all)) {
      sc_global_unit* u = ref.get();
      if (!u) continue;
      // Each unit is released and its totals refreshed before Loss is called, so a defeat acts on
      // a unit that is no longer tied to the battle.
      u->ActivateComponents(true);
      u->FightFalse();
      u->RestoreLord();
      u->ColculateSolders();
      if (!own.empty()) continue;
      // Winners without a unit or record are filtered out, because PickOne needs a non-empty list
      // and the chosen record is passed on to Loss.
      std::vector<sc_global_unit*> live;
      for (const auto& w : winners)
        if (w && w->global_unit) live.push_back(w.get());
      if (live.empty()) {
        eng::LogWarning("GlobalGame: a map battle ended with neither side fighting; no defeat");
        continue;
      }
      u->Loss(PickOne(live)->global_unit);
    }
  };
  finish(unit_all_0, fighting_0, fighting_1);
  finish(unit_all_1, fighting_1, fighting_0);
  // The marker goes last, because the lists passed in by Fight are its own fields.
  if (_fight) eng::Destroy(_fight);
}
