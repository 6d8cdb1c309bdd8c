// sc_global_unit: a map unit's counts, soldier list, timers, sectors, label and markers,
// owner changes and defeat.
#include "campaign/map/sc_global_unit.h"

#include <algorithm>
#include <stdexcept>

#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "language/sc_language.h"
#include "data/take_named.h"

namespace {

using game_lookup::TakeNamed;

// InCamera shows the name label only while the camera is strictly nearer than this distance; at
// exactly 150 the label is already off.
constexpr float kNameDistance = 150;

// A type counts as mounted when its horse armour slot exists and the first value there is not
// zero. A short armour list, a null slot or an empty value list all mean on foot.
bool Rides(const ClassGlobalUnit& t) {
  if (t.armor.size() <= kHorseSlot || !t.armor[kHorseSlot]) return false;
  const auto& v = t.armor[kHorseSlot]->value;
  return !v.empty() && v[0] != 0;
}

// Two entries are the same kind of soldier when clan, type and lord agree. Counts are left out on
// purpose of the test, since the Add methods use it to find the row to merge into.
bool Matches(const ClassGlobalTypeUnit& a, const ClassGlobalTypeUnit& b) {
  return a.clan == b.clan && a.type == b.type && a.lord == b.lord;
}

}  // namespace

// ---- look-ups ----

bool sc_global_unit::Paused() const { return script_game && script_game->pause; }

// Checks both the range and the slot itself, and logs the failure with the caller's reason in why.
// The pointer returned is borrowed from script_info, so callers must not delete it, and they must
// handle nullptr.
ClassClan* sc_global_unit::ClanAt(int clan, const char* why) const {
  const sc_info* info = script_info.get();
  if (info && clan >= 0 && clan < static_cast<int>(info->clan.size()) && info->clan[static_cast<size_t>(clan)])
    return info->clan[static_cast<size_t>(clan)].get();
  eng::LogError("GlobalUnit " + std::to_string(index) + ": " + why + ": no clan " + std::to_string(clan));
  return nullptr;
}

// The type number is an index into the units of the entry's own clan, so clan and type only mean
// something together. A bad clan logs twice, once in ClanAt and once here.
std::shared_ptr<ClassGlobalUnit> sc_global_unit::UnitType(const ClassGlobalTypeUnit& e, const char* why) const {
  if (const ClassClan* c = ClanAt(e.clan, why))
    if (e.type >= 0 && e.type < static_cast<int>(c->units.size()) && c->units[static_cast<size_t>(e.type)])
      return c->units[static_cast<size_t>(e.type)];
  eng::LogError("GlobalUnit " + std::to_string(index) + ": " + why + ": no unit type " + std::to_string(e.type) +
                " of clan " + std::to_string(e.clan));
  return nullptr;
}

// ---- start and frame ----

void sc_global_unit::Start() {
  // These look-ups come first because the colour, the counts and the name below are all read
  // through script_info. Component pointers that are already set are kept.
  TakeNamed(script_game, "GlobalGame");
  TakeNamed(script_info, "Info");
  if (!script_bot) script_bot = gameObject()->GetComponent<sc_global_bot>();
  if (!script_move) script_move = gameObject()->GetComponent<sc_global_move>();
  if (!script_build) script_build = gameObject()->GetComponent<sc_global_build>();
  if (!global_unit) {
    eng::LogError("GlobalUnit " + std::to_string(index) + ": no record; the unit stays idle");
    SetEnabled(false);
    return;
  }
  // SetColor also runs LoadName, which puts the colour and font size on the labels. LoadNameText
  // then stores the text that DrawName later combines with the counts.
  SetColor();
  ColculateSolders();
  SetSquadSkills();
  LoadNameText();
  // A building joins its sector once, here. An army is placed by Timer10, which repeats because
  // armies move; at start it only resumes the countdown of a truce its record already holds.
  if (global_unit->type != 0)
    AddToSector();
  else
    CheckIgnoreUnit();
}

// Two clocks run here: the camera and loss timers use real frame time, the others use the game's
// own DeltaTime. A pause stops both. A hidden unit runs only timer_10_hide, so its camera checks,
// pending loss and other timers stand still until it is shown.
void sc_global_unit::Update() {
  if (!global_unit || Paused()) return;
  const float frame = eng::Time::deltaTime();
  const float dt = script_game ? script_game->DeltaTime : frame;
  if (!hide) {
    camera_timer += frame;
    if (camera_timer > camera_timer_max) InCamera();
    // Zero means that no loss is pending. The timer is set back to exactly 0 before StartLoss, so
    // one countdown triggers one loss.
    if (loss_timer > 0) {
      loss_timer -= frame;
      if (loss_timer <= 0) {
        loss_timer = 0;
        StartLoss();
      }
    }
    timer_10 -= dt;
    if (timer_10 <= 0) Timer10();
    timer_30 -= dt;
    if (timer_30 <= 0) Timer30();
  }
  timer_10_hide -= dt;
  if (timer_10_hide <= 0) Timer10Hide();
}

// InCamera sets draw_name, so the label text and rotation are rebuilt per frame only for units
// near the camera.
void sc_global_unit::LateUpdate() {
  if (draw_name && !Paused()) DrawName();
}

// The random part gives a wait of about 7.5 to 12.5 seconds, which keeps units from all doing
// their sector look-up in the same frame.
void sc_global_unit::Timer10() {
  timer_10 = 10 + eng::Random::Range(-2.5f, 2.5f);
  if (global_unit->type == 0) AddToSector();
}

// Only buildings refill on this timer. Armies refill in Timer10Hide, because AddSoldierTimer turns
// away an army that is not hidden.
void sc_global_unit::Timer30() {
  timer_30 = 30 + eng::Random::Range(-2.5f, 2.5f);
  if (global_unit->type != 0) AddSoldierTimer();
}

// Runs for hidden and visible units alike. Armies try to refill here, and units not marked as the
// player's also heal some wounded.
void sc_global_unit::Timer10Hide() {
  timer_10_hide = 10 + eng::Random::Range(-2.5f, 2.5f);
  if (global_unit->type == 0) AddSoldierTimer();
  if (!player) RestoreWoundedUnits();
}

// ---- counting ----

void sc_global_unit::ColculateSolders() {
  if (!global_unit) return;
  ClassGlobalMapUnit& r = *global_unit;
  // All totals restart from zero, so the method can be run again after each change to the list
  // without counting anyone twice.
  power = 0;
  r.unit_count = r.unit_alive_count = 0;
  r.squad_speed = 0;
  for (const auto& e : r.unit) {
    if (!e) continue;
    r.unit_count += e->count;
    r.unit_alive_count += e->count_alive;
    // An entry whose type the content lacks counts its soldiers but adds no strength.
    const std::shared_ptr<ClassGlobalUnit> t = script_info ? UnitType(*e, "counting") : nullptr;
    if (t) power += t->level * e->count_alive;
    // Riders weigh a fifth of a foot soldier, and the wounded count too, since this uses count and
    // not count_alive. Ten riders and five on foot give 10 * 0.2 + 5 = 7.
    r.squad_speed += static_cast<float>(e->count) * (t && Rides(*t) ? 0.2f : 1.0f);
  }
  power *= power_index;
}

// Retakes the strength alone and leaves the head counts as they are. RestoreWoundedUnits uses it
// after it has raised unit_alive_count by hand.
void sc_global_unit::CalculatePower() {
  if (!global_unit) return;
  power = 0;
  for (const auto& e : global_unit->unit) {
    if (!e) continue;
    if (const auto t = script_info ? UnitType(*e, "strength") : nullptr) power += t->level * e->count_alive;
  }
  power *= power_index;
}

// Counts entries and not heads: a character entry adds one whatever its count is.
void sc_global_unit::ColculateCharacters() {
  if (!global_unit) return;
  int n = 0;
  for (const auto& e : global_unit->unit)
    if (e)
      if (const auto t = UnitType(*e, "characters"); t && t->character) ++n;
  global_unit->character_counts = n;
}

// ---- the soldier list ----

void sc_global_unit::AddSolders(const std::shared_ptr<ClassGlobalTypeUnit>& s) {
  // Merges into the first matching entry. Without a match the caller's own object goes into the
  // list, so it is shared from then on and a later change to the entry shows in the caller's copy
  // of the pointer too.
  if (!s || !global_unit) return;
  auto& list = global_unit->unit;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e && Matches(*e, *s); });
  if (it != list.end())
    (*it)->AddCount(s->count);
  else
    list.push_back(s);
  ColculateSolders();
}

// Adds one soldier whatever s->count says, and builds a fresh entry so that s is not shared with
// the list. _insert puts a new entry at the front; it has no effect when a match exists.
void sc_global_unit::AddSoldersSingle(const std::shared_ptr<ClassGlobalTypeUnit>& s, bool _insert) {
  if (!s || !global_unit) return;
  auto& list = global_unit->unit;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e && Matches(*e, *s); });
  if (it != list.end()) {
    (*it)->AddCount(1);
  } else {
    auto e = std::make_shared<ClassGlobalTypeUnit>();
    e->clan = s->clan;
    e->type = s->type;
    e->lord = s->lord;
    e->SetCount(1);
    if (_insert)
      list.insert(list.begin(), std::move(e));
    else
      list.push_back(std::move(e));
  }
  ColculateSolders();
}

// Carries the total and the living separately, so the wounded stay wounded. Merging 5 soldiers
// with 2 alive into 10 with 7 alive gives 15 with 9 alive.
void sc_global_unit::AddSoldersNew(const std::shared_ptr<ClassGlobalTypeUnit>& s) {
  if (!s || !global_unit) return;
  auto& list = global_unit->unit;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e && Matches(*e, *s); });
  if (it != list.end()) {
    (*it)->count += s->count;
    (*it)->count_alive += s->count_alive;
  } else {
    auto e = std::make_shared<ClassGlobalTypeUnit>();
    e->clan = s->clan;
    e->type = s->type;
    e->lord = s->lord;
    e->count = s->count;
    e->count_alive = s->count_alive;
    list.push_back(std::move(e));
  }
  ColculateSolders();
}

// Draws on the present owner's unit type 1, unlike AddSoldersOldClan, which recruits by the unit's
// old_clan.
void sc_global_unit::AddSoldersClan(int _min, int _max) {
  if (!global_unit) return;
  auto e = std::make_shared<ClassGlobalTypeUnit>();
  e->clan = global_unit->clan;
  e->type = 1;
  e->SetCount(eng::Random::Range(_min, _max));
  AddSolders(e);
}

// Recruits come from old_clan, which NewClan does not touch, so a unit that changes hands keeps
// raising the same kind of troops. The path is clan, squad set, squad row, row member, soldier
// kind, unit type. Each index comes from data and is checked; a break in the chain logs an error
// and adds nobody.
void sc_global_unit::AddSoldersOldClan(int _min, int _max) {
  if (!global_unit || !script_info) return;
  const ClassGlobalMapUnit& r = *global_unit;
  // A unit of clan 0 with recruit set to 2 gets no recruits. This is a valid setting, so it
  // returns without an error.
  if (r.clan == 0 && r.recruit == 2) return;
  const ClassClan* culture = ClanAt(r.old_clan, "recruiting");
  if (!culture) return;
  const sc_info& info = *script_info;
  const int set = culture->squad_type_index;
  if (set < 0 || set >= static_cast<int>(info.squad_type.size()) || !info.squad_type[static_cast<size_t>(set)]) {
    eng::LogError("GlobalUnit " + std::to_string(index) + ": recruiting: no squad set " + std::to_string(set));
    return;
  }
  const auto& rows = info.squad_type[static_cast<size_t>(set)]->squad;
  if (r.squad < 0 || r.squad >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(r.squad)] ||
      rows[static_cast<size_t>(r.squad)]->squad.empty()) {
    eng::LogError("GlobalUnit " + std::to_string(index) + ": recruiting: no squad row " + std::to_string(r.squad) +
                  " in set " + std::to_string(set));
    return;
  }
  const ClassSquadType& row = *rows[static_cast<size_t>(r.squad)];
  int pick = -1;
  if (!row.procent.empty()) {
    // The list holds member positions, and repeats act as weights: with {0, 0, 1} member 0 is
    // drawn two times out of three.
    pick = row.procent[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(row.procent.size())))];
  } else {
    // A row without its weighted list draws by its members' shares, which that list spells out.
    int sum = 0;
    for (const auto& m : row.squad) sum += m ? std::max(m->procent, 0) : 0;
    // Walks the shares until the draw falls inside one. With shares 50, 30 and 20 and a draw of
    // 60, the first leaves 10, and 10 is below 30, so member 1 is picked. Negative shares count as
    // 0. If all are 0 the draw matches nobody and member 0 is taken.
    int draw = eng::Random::Range(0, std::max(sum, 1));
    for (size_t i = 0; i < row.squad.size() && pick < 0; ++i) {
      const int share = row.squad[i] ? std::max(row.squad[i]->procent, 0) : 0;
      if (draw < share) pick = static_cast<int>(i);
      draw -= share;
    }
    if (pick < 0) pick = 0;
  }
  if (pick < 0 || pick >= static_cast<int>(row.squad.size()) || !row.squad[static_cast<size_t>(pick)]) {
    eng::LogError("GlobalUnit " + std::to_string(index) + ": recruiting: squad row " + std::to_string(r.squad) +
                  " names no member " + std::to_string(pick));
    return;
  }
  // A row member names a general kind of soldier. The culture's soldier_type table turns that kind
  // into the clan's own type index, so one squad set can serve several clans.
  const int kind = static_cast<int>(row.squad[static_cast<size_t>(pick)]->unit);
  if (kind < 0 || kind >= static_cast<int>(culture->soldier_type.size())) {
    eng::LogError("GlobalUnit " + std::to_string(index) + ": recruiting: clan " + std::to_string(r.old_clan) +
                  " has no soldier of kind " + std::to_string(kind));
    return;
  }
  auto e = std::make_shared<ClassGlobalTypeUnit>();
  e->clan = r.old_clan;
  e->type = culture->soldier_type[static_cast<size_t>(kind)];
  // The type is proved to exist before any payment below, so the king is not charged for soldiers
  // that cannot be added.
  if (!UnitType(*e, "recruiting")) return;
  // Keeps the lower bound at 1 or more and the upper one no smaller. The top of the range is not
  // drawn, so a call with (2, 5) gives 2 to 4, and (0, 2) becomes (1, 2) and gives one soldier.
  const int lo = std::max(_min, 1);
  const int hi = std::max(_max, lo);
  e->SetCount(eng::Random::Range(lo, hi));
  // Slot 0 of the map's units is read as the player's army. If payment is due and script_game
  // refuses it, or there is no script_game, the recruits are dropped before AddSolders.
  const auto& player_army = info.global_unit.empty() ? nullptr : info.global_unit[0];
  if (player_army && player_army->king == 1 && r.clan == player_army->clan && r.recruit == 1) {
    // The king pays for the recruits of his towns under paid recruiting.
    if (!script_game || !script_game->AddSoldersOldClan(e)) return;
  }
  AddSolders(e);
}

// Works on whole entries by pointer. Adding does not merge with a matching row, and removing takes
// out only that same object, not another entry with equal fields.
void sc_global_unit::AddUnits(bool _add, const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& _units) {
  if (!global_unit) return;
  auto& list = global_unit->unit;
  for (const auto& u : _units) {
    if (_add)
      list.push_back(u);
    else
      std::erase(list, u);
  }
  if (script_info) ColculateSolders();
}

void sc_global_unit::RemoveSolders(int _solder) {
  if (!global_unit) return;
  auto& list = global_unit->unit;
  if (_solder < 0 || _solder >= static_cast<int>(list.size()) || !list[static_cast<size_t>(_solder)]) {
    eng::LogError("GlobalUnit " + std::to_string(index) + ": no soldier entry " + std::to_string(_solder));
    return;
  }
  // This reference points into the entry that the erase below may destroy, so the count must be
  // read before it and e must not be used after.
  ClassGlobalTypeUnit& e = *list[static_cast<size_t>(_solder)];
  if (e.count > 0) e.AddCount(-1);
  if (e.count < 1) list.erase(list.begin() + _solder);
  ColculateSolders();
}

void sc_global_unit::RemoveSolder(const std::shared_ptr<ClassGlobalTypeUnit>& _unit) {
  if (!_unit || !global_unit) return;
  if (_unit->count > 0) _unit->AddCount(-1);
  // The last soldier leaves with his entry; either way the counts are taken again, or the
  // strength and the label would still show him.
  if (_unit->count <= 0) std::erase(global_unit->unit, _unit);
  ColculateSolders();
}

// Character entries stay, whatever the name suggests. Null entries and those whose type cannot be
// found go with the ordinary soldiers, so script_info must be present or the characters would go
// too; Loss checks that first.
void sc_global_unit::RomoveAllUnits() {
  if (!global_unit) return;
  std::erase_if(global_unit->unit, [&](const auto& e) {
    if (!e) return true;
    const auto t = UnitType(*e, "keeping the lords");
    return !t || !t->character;
  });
  ColculateSolders();
}

void sc_global_unit::SetSquadSkills() {
  if (script_info && global_unit) script_info->SetSquadSkills(global_unit);
}

// ---- truce ----

void sc_global_unit::SetIgnoreUnit(int _unit) {
  if (!global_unit) return;
  global_unit->ignore_unit = _unit;
  CheckIgnoreUnit();
}

// A negative ignore_unit means no truce. The delayed call finds its method by name, so the string
// must change along with the method. As Start also comes here, a truce found in the record gets a
// full 120 seconds again.
void sc_global_unit::CheckIgnoreUnit() {
  if (global_unit && global_unit->ignore_unit >= 0) Invoke("IgnoreUnitFalse", 120);
}

void sc_global_unit::IgnoreUnitFalse() {
  if (!global_unit) return;
  ClassGlobalMapUnit& r = *global_unit;
  r.ignore_unit = -1;
  // The unit's own dialog flags come first. Only when that list is empty are the flags of the
  // commander's character record used; those belong to script_info and not to this unit, so the
  // reset below changes them for every reader.
  std::vector<int>* flags = &r.dialog;
  if (flags->empty()) {
    flags = nullptr;
    if (r.commander && script_info)
      if (const auto t = UnitType(*r.commander, "truce")) {
        if (t->unit >= 0 && t->unit < static_cast<int>(script_info->unit.size()) &&
            script_info->unit[static_cast<size_t>(t->unit)])
          flags = &script_info->unit[static_cast<size_t>(t->unit)]->dialog;
        else
          eng::LogError("GlobalUnit " + std::to_string(index) + ": truce: no character " + std::to_string(t->unit));
      }
  }
  if (!flags) return;
  // The size test lets a short flag list pass without a write beyond its end.
  for (size_t f : {size_t{2}, size_t{3}})
    if (f < flags->size()) (*flags)[f] = 0;
}

// ---- name, colour and markers ----

void sc_global_unit::InCamera() {
  // Without script_game the distance is 0, so the unit counts as near and its name is shown.
  const float d = script_game ? script_game->CameraDistance(transform()->position()) : 0.0f;
  const bool near = d < kNameDistance;
  if (script_move) script_move->HideIcon(near);
  ActivateName(near);
  draw_name = near;
  camera_timer = 0;
  // Distant units are checked less often. At distance 300 the next check comes after 3 to 5
  // seconds; from 1000 upward the first part stays at 10, so the wait is 10 to 12.
  camera_timer_max = std::min(d / 100, 10.0f) + eng::Random::Range(0.0f, 2.0f);
}

// Being near is not enough: the label also needs a record with attack set and a running game.
void sc_global_unit::ActivateName(bool _activate) {
  if (!name_text_mesh) return;
  name_text_mesh->gameObject()->SetActive(_activate && global_unit && global_unit->attack && !Paused());
}

void sc_global_unit::DrawName() {
  if (!global_unit) return;
  const ClassGlobalMapUnit& r = *global_unit;
  const std::string prefix = script_build && script_build->arena > 0 ? "\u265E " : "";
  // The living are shown apart only when some are wounded: 12 healthy soldiers read "Fort-12", and
  // with 9 of them alive it reads "Fort-9/12".
  name_text = prefix + r.name_text + "-" +
              (r.unit_alive_count == r.unit_count
                   ? std::to_string(r.unit_count)
                   : std::to_string(r.unit_alive_count) + "/" + std::to_string(r.unit_count));
  const int size = fight ? 70 : font_size;
  for (eng::TextMesh* label : {name_text_mesh.get(), name_text_mesh_fon.get()}) {
    if (!label) continue;
    label->text = name_text;
    label->fontSize = size;
  }
  if (eng::TextMesh* label = name_text_mesh.get()) {
    // During a fight the label's position is left as it is. Outside one it is put back at the
    // height given by the record's scale.
    if (!fight) label->transform()->SetLocalPosition({0, static_cast<float>(r.scale), 0});
    // Taking over the camera's rotation keeps the text facing the viewer as the camera turns.
    const sc_global_camera* cam = script_game ? script_game->script_camera.get() : nullptr;
    if (cam && cam->main_camera) label->transform()->SetRotation(cam->main_camera->transform()->rotation());
  }
}

void sc_global_unit::LoadName() {
  ActivateKing();
  ActivateFlag();
  if (!global_unit) return;
  // The larger size is stored in font_size and not just on the label, because DrawName returns to
  // that value after a fight.
  if (global_unit->type == 1) font_size = 150;
  if (eng::TextMesh* label = name_text_mesh.get()) {
    // Shows the label at once, without the distance and attack tests; the next InCamera settles
    // whether it stays.
    label->gameObject()->SetActive(true);
    label->transform()->SetLocalPosition({0, static_cast<float>(global_unit->scale), 0});
    label->color = color;
  }
  for (eng::TextMesh* label : {name_text_mesh.get(), name_text_mesh_fon.get()})
    if (label) label->fontSize = font_size;
}

void sc_global_unit::LoadNameText() {
  if (!global_unit) return;
  ClassGlobalMapUnit& r = *global_unit;
  const sc_language* lang = script_info ? script_info->Lang() : nullptr;
  // Reports whether a translated name was found. A missing language or row leaves out unchanged,
  // so the caller can fall back to the record's plain name.
  const auto name = [&](int row, std::string& out) {
    if (!lang) return false;
    try {
      out = script_info->Text(lang->unit_name, row);
      return true;
    } catch (const std::out_of_range&) {
      eng::LogWarning("GlobalUnit " + std::to_string(index) + ": no unit name " + std::to_string(row));
      return false;
    }
  };
  std::string text;
  if (player && script_info && !script_info->player_name.empty())
    text = script_info->player_name;  // the player's army bears the player's name
  else if (r.name_index <= 0 || !name(r.name_index, text))
    text = r.name;
  std::string near;
  // The nearby name is added in brackets only when its row exists, so a missing translation leaves
  // no empty brackets.
  if (r.name_index_near > 0 && name(r.name_index_near, near)) text += " (" + near + ")";
  r.name_text = text;
}

void sc_global_unit::SetColor() {
  if (!global_unit) return;
  // If the clan is missing, the unit keeps its former colour, and the labels and markers are still
  // refreshed.
  if (const ClassClan* c = ClanAt(global_unit->clan, "colour")) color = c->color;
  LoadName();
}

void sc_global_unit::ActivateKing() {
  ++activate_king_calls;
  if (!global_unit) return;
  const int king = global_unit->king;
  bool has_buildings = false;
  if (king == 1 && script_info)
    if (const ClassClan* c = ClanAt(global_unit->clan, "crown")) has_buildings = !c->building.empty();
  // The crown needs king 1 and a clan that still has a building. A king 1 whose clan has none
  // shows neither marker; the star is for king 2 alone.
  const bool crown = king == 1 && has_buildings;
  if (king_ob) king_ob->gameObject()->SetActive(crown);
  if (star_ob) star_ob->gameObject()->SetActive(!crown && king == 2);
}

void sc_global_unit::ActivateFlag() {
  if (!flag_ob || !global_unit) return;
  eng::Object* banner = flag_ob->gameObject();
  const int f = global_unit->flag;
  if (f <= 0) {
    if (banner->activeSelf()) banner->SetActive(false);
    return;
  }
  // An unknown flag number is logged and leaves the banner as it was, shown or hidden.
  if (!script_info || f >= static_cast<int>(script_info->flag.size()) || !script_info->flag[static_cast<size_t>(f)]) {
    eng::LogError("GlobalUnit " + std::to_string(index) + ": no flag " + std::to_string(f));
    return;
  }
  if (!banner->activeSelf()) banner->SetActive(true);
  const auto& image = script_info->flag[static_cast<size_t>(f)]->res_image;
  if (auto* r = banner->GetComponent<eng::Renderer>(); r && image)
    if (auto m = r->material()) m->SetMainTexture(image->Load());
}

// ---- automatic battles ----

void sc_global_unit::ActivateComponents(bool _index) {
  // Despite its name, _index is an on and off switch for movement, bot and label together.
  if (script_move) script_move->SetEnabled(_index);
  if (script_bot) script_bot->SetEnabled(_index);
  ActivateName(_index);
}

void sc_global_unit::FightFalse() {
  fight = nullptr;
  if (script_bot) script_bot->enemy = nullptr;
  if (script_build) script_build->SiegeFalse();
  // An owner change that came during the fight was parked in new_clan by Loss. It is applied here,
  // after fight is cleared, and NewClan sets new_clan back to -1 once it succeeds.
  if (new_clan >= 0) NewClan(new_clan);
}

void sc_global_unit::RestoreLord() {
  if (!global_unit || global_unit->type != 0) return;
  ClassGlobalMapUnit& r = *global_unit;
  // Brings the commander back with a count of one. If the list is empty he is also entered there,
  // as a fresh entry and not as the commander object itself, so the army has at least one soldier.
  if (r.commander) {
    r.commander->SetCount(1);
    if (r.unit.empty()) AddSoldersSingle(r.commander, false);
  }
  ColculateSolders();
}

// ---- owner changes and defeat ----

void sc_global_unit::NewClan(int _clan) {
  if (!global_unit || !script_info) return;
  ClassGlobalMapUnit& r = *global_unit;
  // Both clans are looked up before anything changes, so a bad number leaves the unit with its old
  // owner and in its old list.
  ClassClan* old_owner = ClanAt(r.clan, "change of owner");
  ClassClan* new_owner = ClanAt(_clan, "change of owner");
  if (!old_owner || !new_owner) return;
  const bool building = r.type != 0;
  std::erase(building ? old_owner->building : old_owner->unit, r.index);
  // A ruling army gives up its rank while r.clan still names the old clan; after the next line
  // that link is gone.
  if (!building && (r.king == 1 || r.king == 2)) script_info->SetKing(this, 0);
  r.clan = _clan;
  // Must follow the change of r.clan, since the colour and the crown are both read from the clan
  // it names.
  SetColor();
  new_clan = -1;
  (building ? new_owner->building : new_owner->unit).push_back(r.index);
}

void sc_global_unit::StartLoss() {
  if (!global_unit || global_unit->start_loss < 0) return;
  const int w = global_unit->start_loss;
  // start_loss holds the winner's index. It is cleared before Loss runs, so the same defeat is not
  // carried out twice.
  global_unit->start_loss = -1;
  if (!script_info || w >= static_cast<int>(script_info->global_unit.size()) ||
      !script_info->global_unit[static_cast<size_t>(w)]) {
    eng::LogError("GlobalUnit " + std::to_string(index) + ": the slot names winner " + std::to_string(w) +
                  ", which the map does not have");
    return;
  }
  Loss(script_info->global_unit[static_cast<size_t>(w)]);
}

// Ordinary soldiers are removed in either case and characters stay. A building then passes to the
// winner and is manned again, and may take its lord along; an army keeps its clan and is moved to
// a home.
void sc_global_unit::Loss(const std::shared_ptr<ClassGlobalMapUnit>& _unit) {
  if (!_unit || !global_unit || !script_info) return;
  sc_info& info = *script_info;
  ClassGlobalMapUnit& r = *global_unit;
  if (player && script_game) script_game->Invoke("DrawNames", 0.1f);
  RomoveAllUnits();
  if (r.type != 0) {
    // NewClan overwrites r.clan, so the loser is saved here for TownLoss.
    const int old_owner = r.clan;
    NewClan(_unit->clan);
    // Comes after NewClan, so the paid recruiting test sees the new owner. With min_units 90 each
    // of the three rounds asks for 10 to 29 soldiers; below 9 the divisions give small numbers
    // that AddSoldersOldClan lifts to at least 1.
    for (int i = 0; i < 3; ++i) AddSoldersOldClan(r.min_units / 9, r.min_units / 3);
    const auto& player_army = info.global_unit.empty() ? nullptr : info.global_unit[0];
    if (player_army && player_army->king == 1 && _unit->clan == player_army->clan &&
        (player_army->clan == 0 || r.type != 2) && script_game)
      script_game->TownLoss(this, old_owner);
    if (r.owner >= 0) {
      // The lord is looked up through index_clan, not r.clan, which by now names the winner. owner
      // is his position in that clan's first army list, and a negative value means the building
      // has no lord.
      const ClassClan* c = ClanAt(r.index_clan, "owner lord");
      const ClassGlobalUnitList* armies = c && !c->global_unit.empty() ? c->global_unit[0].get() : nullptr;
      if (!armies || r.owner >= static_cast<int>(armies->global_unit.size()) ||
          !armies->global_unit[static_cast<size_t>(r.owner)]) {
        eng::LogError("GlobalUnit " + std::to_string(index) + ": no owner lord " + std::to_string(r.owner) +
                      " in clan " + std::to_string(r.index_clan));
        return;
      }
      if (sc_global_unit* lord = armies->global_unit[static_cast<size_t>(r.owner)]->script_unit.get()) {
        // A lord in the middle of a fight must not switch clans yet. The new clan waits in
        // new_clan until his FightFalse.
        if (lord->fight)
          lord->new_clan = _unit->clan;
        else
          lord->NewClan(_unit->clan);
      }
    }
    return;
  }
  // An army goes home: its own building, one of its clan's, or the first not at war.
  if (!script_game) return;
  const auto& units = script_game->unit;
  sc_global_unit* home = nullptr;
  // Only a home of 1 or more names a unit. Otherwise a random building of the clan is taken, and
  // if it has none, the first building whose owner is not at war with it.
  if (r.home >= 1) {
    if (r.home >= static_cast<int>(units.size()) || !units[static_cast<size_t>(r.home)]) {
      eng::LogError("GlobalUnit " + std::to_string(index) + ": no home " + std::to_string(r.home));
      return;
    }
    home = units[static_cast<size_t>(r.home)].get();
  } else if (const ClassClan* c = ClanAt(r.clan, "going home"); c && !c->building.empty()) {
    const int b = c->building[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(c->building.size())))];
    if (b < 0 || b >= static_cast<int>(units.size()) || !units[static_cast<size_t>(b)]) {
      eng::LogError("GlobalUnit " + std::to_string(index) + ": clan " + std::to_string(r.clan) +
                    " lists no building " + std::to_string(b));
      return;
    }
    home = units[static_cast<size_t>(b)].get();
  } else {
    for (const auto& b : script_game->buildings)
      if (b && b->global_unit && !info.GetClanWar(b->global_unit->clan, r.clan)) {
        home = b.get();
        break;
      }
  }
  if (!home || !home->global_unit) return;
  transform()->SetPosition(home->transform()->position());
  if (player) {
    // The player's army is only moved and halted there. Others go on to HitUnit, unless the home's
    // owner is at war with them, which can happen when a fixed home has changed hands.
    if (script_move) script_move->Stop();
  } else if (!info.GetClanWar(r.clan, home->global_unit->clan)) {
    HitUnit(home);
  }
}

void sc_global_unit::HitUnit(sc_global_unit* _unit) {
  if (script_game && _unit) script_game->HitUnit(this, _unit, false);
}

// ---- sectors ----

void sc_global_unit::AddToSector() {
  if (!script_game) return;
  const eng::Vector3 p = transform()->position();
  const float half = script_game->sector_size / 2;
  // The sector position is its centre, and height is ignored. With sector_size 100 and a centre at
  // x 200, x must lie strictly between 150 and 250.
  const auto inside = [&](const ClassGlobalSector& s) {
    return p.x > s._position.x - half && p.x < s._position.x + half && p.z > s._position.z - half &&
           p.z < s._position.z + half;
  };
  if (sector && sector->activate && inside(*sector)) return;
  // The unit leaves its old sector's list before it joins the next, or it would be listed in both.
  if (sector && sector->activate) std::erase_if(sector->unit, [&](const auto& u) { return u.get() == this; });
  for (const auto& s : script_game->sector)
    if (s && inside(*s)) {
      s->unit.emplace_back(this);
      sector = s;
      return;
    }
}

// ---- refill and healing ----

void sc_global_unit::AddSoldierTimer() {
  if (!global_unit) return;
  const ClassGlobalMapUnit& r = *global_unit;
  const bool army = r.type == 0;
  // The player's army, units without attack, units in a fight and armies that are not hidden get
  // no refill.
  if (player || !r.attack || fight || (army && !hide)) return;
  // Below min_units 2 to 4 soldiers are asked for each time. Up to max_units an army keeps that
  // pace, while a building gets one soldier in one try out of five. From max_units on, one still
  // joins in one try of 5 for armies or 20 for buildings, so the maximum slows growth but does not
  // cap it.
  if (r.unit_count < r.min_units) {
    AddSoldersOldClan(2, 5);
  } else if (r.unit_count < r.max_units) {
    if (army)
      AddSoldersOldClan(2, 5);
    else if (eng::Random::Range(0, 5) == 0)
      AddSoldersOldClan(0, 2);
  } else if (eng::Random::Range(0, army ? 5 : 20) == 0) {
    AddSoldersOldClan(0, 2);
  }
}

// Heals one random entry per call. wounded_unit holds positions in the list, filled by
// AddWoundedUnits, and is used up before the list is searched again.
void sc_global_unit::RestoreWoundedUnits() {
  if (!global_unit || global_unit->unit.empty()) return;
  ClassGlobalMapUnit& r = *global_unit;
  auto& list = r.unit;
  if (!wounded_unit.empty()) {
    const size_t q = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(wounded_unit.size())));
    const int pos = wounded_unit[q];
    // The list may have changed since the positions were noted, so range, null and wounds are
    // checked again; a position that no longer fits is dropped.
    ClassGlobalTypeUnit* e =
        pos >= 0 && pos < static_cast<int>(list.size()) ? list[static_cast<size_t>(pos)].get() : nullptr;
    if (e && e->count_alive < e->count) {
      const auto t = UnitType(*e, "healing");
      if (t && t->character) {
        const auto& skills = script_info ? script_info->skill_info : nullptr;
        if (!skills || skills->skill.empty() || !skills->skill[0]) {
          eng::LogError("GlobalUnit " + std::to_string(index) + ": healing: the campaign has no skill table");
          return;
        }
        // A character recovers in one step: his health is restored by the first skill's factor, he
        // counts as one living soldier, and his position leaves the queue at once.
        t->RestoreHealth(skills->skill[0]->factor);
        e->count_alive = 1;
        r.unit_alive_count += 1;
        wounded_unit.erase(wounded_unit.begin() + static_cast<std::ptrdiff_t>(q));
      } else {
        // Heals bandaging / 10 + 1 soldiers, but no more than are wounded. With bandaging 25 that
        // is 3, or 2 if only two are hurt. The position stays queued until a later call finds the
        // entry whole.
        const int n = std::clamp(r.bandaging / 10 + 1, 0, e->count - e->count_alive);
        e->count_alive += n;
        r.unit_alive_count += n;
      }
      CalculatePower();
    } else {
      wounded_unit.erase(wounded_unit.begin() + static_cast<std::ptrdiff_t>(q));
    }
  }
  // With the queue empty, one random entry is sampled, and only if it is wounded is the whole list
  // scanned. With one wounded entry in four, a call starts healing one time in four, and the
  // healing itself begins on the next call.
  if (wounded_unit.empty()) {
    const auto& e = list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
    if (e && e->count_alive < e->count) AddWoundedUnits();
  }
}

// Stores positions and not pointers, so they hold only while the order of the list stays the same.
// The old queue is cleared even when there is no record.
void sc_global_unit::AddWoundedUnits() {
  wounded_unit.clear();
  if (!global_unit) return;
  const auto& list = global_unit->unit;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->count_alive < list[i]->count) wounded_unit.push_back(static_cast<int>(i));
}
