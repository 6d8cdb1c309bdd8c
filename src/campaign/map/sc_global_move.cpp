// sc_global_move: an army's speed, steps and arrival, its figure, ship and camp, hiding in
// buildings, following a friend and the detour along the path graph; sc_global_anim: the
// marching figure's walk.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "language/sc_language.h"
#include "data/take_named.h"

namespace {

using game_lookup::TakeNamed;

// One number serves two lookups in ActivateIcon: the page passed to OpenHelp and the entry read
// from gwn_help. The two must stay aligned, or the window and the text line would give different
// advice.
constexpr int kShipHelp = 13;
constexpr const char* kShipHelpText =
    "Not enough space on the ships. You will sail very slowly if you do not buy more ships.";

// Heading in degrees on the ground plane, with height ignored. The arguments go in as (dx, dz), so
// +z is 0 and +x is 90: from (0, 0) to (5, 0) gives 90. Two points on the same spot give 0.
float Yaw(const eng::Vector3& from, const eng::Vector3& to) {
  const float dx = to.x - from.x, dz = to.z - from.z;
  if (dx == 0 && dz == 0) return 0;
  return std::atan2(dx, dz) * eng::Mathf::Rad2Deg;
}

// Returns a pointer into the list, so it is good only while the list is left unchanged, and null
// when the list is empty. The draw relies on the integer Range leaving out its upper bound: a list
// of 3 yields index 0, 1 or 2.
template <class T>
const T* Pick(const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// ---- start and frame ----

void sc_global_move::Start() {
  TakeNamed(script_game, "GlobalGame");
  if (!script_unit) script_unit = gameObject()->GetComponent<sc_global_unit>();
  if (!script_bot) script_bot = gameObject()->GetComponent<sc_global_bot>();
  // Towns, castles, villages and ports share the template but never march.
  if (script_unit && script_unit->global_unit && script_unit->global_unit->type != 0) {
    // Disabled before any icon is made, so these units get no marching figure, ship or camp from
    // this component.
    SetEnabled(false);
    return;
  }
  CreateDefaultIcon();
  out_camera = false;
  timer_temp = 0;
  // Comes after CreateDefaultIcon because Move ends in SettleOnGround, which sets the height and
  // may swap the marching figure for the ship. Both models have to exist by then to be switched.
  Move(eng::Time::deltaTime());
  if (dialog.size() < 4) dialog.resize(4);
  for (size_t i = 0; i < 3; ++i) dialog[i] = eng::Random::Range(0, 5);
  dialog[3] = eng::Random::Range(0, 2);
}

// Works out the speed, then takes a step when one is due, then looks after the friend being
// followed. Pausing the game stops all three, and the timers hold their values until it resumes.
void sc_global_move::Update() {
  if (!script_game || script_game->pause || !script_unit || !script_unit->global_unit) return;
  const ClassGlobalMapUnit& r = *script_unit->global_unit;
  const float frame = eng::Time::deltaTime();
  // Scouting softens the slowdown from army size or load: 0 gives a divisor of 100, 50 gives 200.
  const int k = r.scouting * 2 + 100;
  if (icon_index == EnumGlobalMove::Water) {
    // The cast is outside the division, so whole counts lower the speed in jumps. With k at 100,
    // 99 men sail at full speed, 100 at half and 250 at a third.
    local_speed = speed / static_cast<float>(r.unit_count / k + 1);
    if (script_unit->player)
      if (const sc_info* info = script_game->script_info.get()) {
        // An overall_speed of 10 leaves the player's ship speed as it is. Men beyond capacity then
        // slow it further: 20 too many give 20 * 0.05 + 1 = 2, so half speed.
        local_speed *= info->overall_speed * 0.1f;
        if (r.unit_count > info->overall_capacity)
          local_speed /= static_cast<float>(r.unit_count - info->overall_capacity) * 0.05f + 1;
      }
  } else {
    // Here the division is done in floats, so speed falls smoothly: squad_speed 50 with k at 100
    // gives speed / 1.5.
    local_speed = speed / (r.squad_speed / static_cast<float>(k) + 1);
  }
  if (script_anim) script_anim->speed = local_speed;

  if (move) {
    timer += frame;
    if (timer >= timer_temp) {
      timer = 0;
      // In view timer_temp is 0, so a step is taken each frame with that frame's time. Out of view
      // the army waits for timer_temp and then covers timer_max worth of travel in one step, which
      // saves a ground ray per frame.
      delta_time = out_camera ? timer_max : frame;
      Move(delta_time);
    }
  }

  // Every 3 seconds the distance to the friend is checked on the ground plane. Beyond 20 the army
  // is sent to a random spot near the friend, not to the friend itself, so arriving does not call
  // HitUnit.
  if (sc_global_unit* f = target_friend.get()) {
    target_timer += frame;
    if (target_timer >= 3) {
      target_timer = 0;
      const eng::Vector3 a = transform()->position(), b = f->transform()->position();
      const float dx = a.x - b.x, dz = a.z - b.z;
      if (std::sqrt(dx * dx + dz * dz) > 20) {
        const eng::Vector3 near{b.x + static_cast<float>(eng::Random::Range(-10, 10)), b.y,
                                b.z + static_cast<float>(eng::Random::Range(-10, 10))};
        Go(script_game->GetPosition(near), nullptr);
        // Stop leaves this state alone, so it outlasts the arrival, and TargetFriendFalse later
        // sets it back to idle.
        doing = EnumDoing::attack;
      }
    }
  }
}

// ---- one step ----

void sc_global_move::SettleOnGround() {
  eng::RaycastHit hit;
  if (!GroundBelow(hit)) return;
  eng::Transform& tr = *transform();
  eng::Vector3 at = tr.position();
  at.y = hit.point.y;
  tr.SetPosition(at);
  const bool sea = hit.transform() && hit.transform()->gameObject()->tag == "global_water";
  if (sea && icon_index == EnumGlobalMove::Ground) ActivateIcon(EnumGlobalMove::Water);
  if (!sea && icon_index == EnumGlobalMove::Water) ActivateIcon(EnumGlobalMove::Ground);
}

bool sc_global_move::GroundBelow(eng::RaycastHit& hit) const {
  if (!script_game) return false;
  // Clears the army's own layer from the mask, so the ray does not stop on the army itself or on
  // others in that layer. Starting 500 above and running 1000, it reaches ground down to 500 below
  // the army.
  const int mask = script_game->lm_global_unit.value & ~(1 << gameObject()->layer);
  return eng::Physics::Raycast(transform()->position() + eng::Vector3(0, 500, 0), eng::Vector3(0, -1, 0), &hit, 1000,
                               mask);
}

// Takes one step towards the current aim, which is the detour point if there is one, else the
// target unit, else the plain position. It turns first, because the step runs along forward(), and
// settles on the ground last, because the step itself does not follow the terrain.
void sc_global_move::Move(float _delta_time) {
  eng::Transform& tr = *transform();
  eng::Vector3 p = target_position;
  if (script_target && script_target->hide) {
    // The unit went into a building: the army goes on to where it was last seen.
    target = nullptr;
    script_target = nullptr;
  }
  if (have_point) {
    p = point_position;
  } else if (target) {
    p = target->position();
    // Refreshed each step while the army heads for a unit. If that unit then hides, the last value
    // is where the march ends. On a detour this branch is not reached and the stored position
    // stays as it was.
    target_position = p;
  }
  const eng::Vector3 angles = tr.eulerAngles();
  tr.SetEulerAngles({angles.x, Yaw(tr.position(), p), angles.z});
  const float step = local_speed * _delta_time;
  tr.SetPosition(tr.position() + tr.forward() * step);
  const float s = script_target && script_target->global_unit ? static_cast<float>(script_target->global_unit->scale)
                                                              : 0.0f;
  // Measured after the step, so a long step that overshoots still counts as arrival. With a step
  // of 10 and no target scale, an army 15 away ends 5 past the start of this test's range and is
  // placed on its goal, instead of passing it and turning back on the next step.
  if (eng::Vector3::Distance(tr.position(), p) < step + s) {
    if (have_point) {
      NextNMAPoint();
    } else if (target) {
      sc_global_unit* reached = script_target.get();
      // Stop runs before HitUnit, so any order HitUnit gives is not cancelled by it. The unit
      // reached is read beforehand, so the hit goes to the one this march was aimed at.
      Stop();
      // Halts short of the target by its scale, along the line of approach: a town of scale 5 is
      // met 5 units from its centre.
      tr.SetPosition(target_position - tr.forward() * s);
      if (script_unit && reached) script_unit->HitUnit(reached);
    } else {
      tr.SetPosition(p);
      Stop();
    }
  }
  SettleOnGround();
}

// ---- orders ----

void sc_global_move::Go(const eng::Vector3& _position, eng::Transform* _target) {
  // Must come before target is overwritten, because Hide is given the old target, the building the
  // army is leaving.
  if (script_unit && script_unit->hide) Hide(false, target.get());
  if (camp) {
    camp = false;
    UpdateIcon();
  }
  target = _target;
  move = true;
  target_position = _position;
  // Cleared first so that a march to open ground does not keep the previous unit. A target without
  // sc_global_unit also leaves this null, and Move then uses scale 0 and hits nothing on arrival.
  script_target = nullptr;
  if (_target) {
    target_position = _target->position();
    script_target = _target->gameObject()->GetComponent<sc_global_unit>();
  }
  if (script_anim) script_anim->run = true;
}

// Ends the march and any detour, then settles what the order was for. Defence and attack_now
// return to idle and free the bot, a siege pitches camp, and other states carry on. The target is
// kept, since Go passes it to Hide when a hidden army sets out again.
void sc_global_move::Stop() {
  move = false;
  have_point = false;
  if (script_anim) script_anim->Idle();
  switch (doing) {
    case EnumDoing::defence:
    case EnumDoing::attack_now:
      doing = EnumDoing::idle;
      if (script_bot) script_bot->StopBusy();
      break;
    case EnumDoing::siege:
      camp = true;
      UpdateIcon();
      break;
    default:
      break;
  }
}

// Moves the army into or out of a building. Its entry is first removed from the building it was
// last tied to, so hiding twice does not list it twice there. With a null _target the remembered
// building stays the same.
void sc_global_move::Hide(bool _hide, eng::Transform* _target) {
  if (sc_global_unit* b = script_target_build.get())
    std::erase_if(b->friend_, [&](const auto& t) { return t.get() == transform(); });
  if (_target) {
    script_target_build = _target->gameObject()->GetComponent<sc_global_unit>();
    if (_hide && script_target_build) script_target_build->friend_.emplace_back(transform());
  }
  if (script_bot) script_bot->enemy = nullptr;
  if (body) body->gameObject()->SetActive(!_hide);
  if (!script_unit) return;
  script_unit->ActivateName(!_hide);
  script_unit->hide = _hide;
  // Both hide and power_index are set before ColculateSolders, so that call runs with the new
  // state: 3 in a building, 1 in the open.
  script_unit->power_index = _hide ? 3 : 1;
  script_unit->ColculateSolders();
}

// Sends the army to a random spot within about 10 of the unit on each axis. The march has no
// target, so arrival skips HitUnit, and Stop pitches the camp because doing is already siege.
void sc_global_move::Siege(sc_global_unit* _unit) {
  if (!_unit || !script_game) return;
  doing = EnumDoing::siege;
  eng::Vector3 p = _unit->transform()->position();
  p.x += static_cast<float>(eng::Random::Range(-10, 10));
  p.z += static_cast<float>(eng::Random::Range(-10, 10));
  Go(script_game->GetPosition(p), nullptr);
}

void sc_global_move::SiegeFalse() {
  doing = EnumDoing::idle;
  enemy_siege = nullptr;
  camp = false;
  UpdateIcon();
}

// Follows the unit for a random time of 60 to 120, after which TargetFriendFalse is called by
// name. Renaming that method means changing this string as well, since the compiler does not link
// the two.
void sc_global_move::TargetFriend(sc_global_unit* _target) {
  target_friend = _target;
  Invoke("TargetFriendFalse", eng::Random::Range(60.0f, 120.0f));
}

void sc_global_move::TargetFriendFalse() {
  target_friend = nullptr;
  doing = EnumDoing::idle;
}

// Shifts the army by exactly _radius in a random direction, breaking camp first, then fits its
// height and icon to the new ground.
void sc_global_move::RandomNearPosition(int _radius) {
  if (camp) {
    camp = false;
    UpdateIcon();
  }
  const float yaw = eng::Random::Range(0.0f, 360.0f) * eng::Mathf::Deg2Rad;
  eng::Transform& tr = *transform();
  tr.SetPosition(tr.position() + eng::Vector3(std::sin(yaw), 0, std::cos(yaw)) * static_cast<float>(_radius));
  SettleOnGround();
}

// Drops a point onto whatever lies below it, on all layers, unlike GroundBelow. If nothing is hit
// the point comes back unchanged.
eng::Vector3 sc_global_move::PositionNormal(const eng::Vector3& _position) const {
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(_position + eng::Vector3(0, 500, 0), eng::Vector3(0, -1, 0), &hit, 1000, eng::Physics::kAllLayers))
    return hit.point;
  return _position;
}

// ---- icons ----

void sc_global_move::CreateDefaultIcon() {
  if (!script_unit || !script_unit->global_unit || !script_game || !script_game->script_info) return;
  const sc_info& info = *script_game->script_info;
  ClassGlobalMapUnit& r = *script_unit->global_unit;
  const int c = r.old_clan;
  if (c < 0 || c >= static_cast<int>(info.clan.size()) || !info.clan[static_cast<size_t>(c)]) {
    eng::LogError("GlobalMove " + std::to_string(script_unit->index) + ": no clan " + std::to_string(c) + " for icons");
    return;
  }
  const ClassClan& culture = *info.clan[static_cast<size_t>(c)];
  bool mounted = false;
  if (script_unit->player) {
    const ClassGlobalUnit* p = script_game->player.get();
    mounted = p && p->armor.size() > kHorseSlot && p->armor[kHorseSlot] && !p->armor[kHorseSlot]->value.empty() &&
              p->armor[kHorseSlot]->value[0] != 0;
  } else {
    const int set = culture.squad_type_index;
    const ClassClanSquadType* types = set >= 0 && set < static_cast<int>(info.squad_type.size())
                                          ? info.squad_type[static_cast<size_t>(set)].get()
                                          : nullptr;
    if (types && r.squad >= 0 && r.squad < static_cast<int>(types->squad.size()) &&
        types->squad[static_cast<size_t>(r.squad)])
      mounted = types->squad[static_cast<size_t>(r.squad)]->horses;
  }
  const int* icon = Pick(mounted ? culture.icon_horse : culture.icon_man);
  if (!icon) {
    eng::LogError("GlobalMove " + std::to_string(script_unit->index) + ": clan " + std::to_string(c) +
                  " has no marching figures");
    return;
  }
  r.icon = *icon;
  CreateIcon(r.icon);
  UpdateIcon();
}

eng::Transform* sc_global_move::MakeIcon(eng::Ref<eng::Transform>& slot, const std::string& path) {
  if (!body) body = transform()->Find("body");
  if (!body) {
    eng::LogError("GlobalMove: the map unit has no \"body\" for its icons");
    return nullptr;
  }
  if (slot) eng::Destroy(slot->gameObject());
  // Cleared before the template is looked up, so a failed load leaves the slot empty instead of
  // pointing at the model just destroyed.
  slot = nullptr;
  eng::Object* tpl = path.empty() ? nullptr : eng::Resources::LoadTemplate(path);
  if (!tpl) {
    eng::LogError("GlobalMove: no icon template \"" + path + "\"");
    return nullptr;
  }
  eng::Object* o = eng::Instantiate(*tpl, body.get());
  o->transform().SetLocalPosition({});
  o->transform().SetLocalRotation(eng::Quaternion::identity());
  o->SetActive(false);
  slot = &o->transform();
  return slot.get();
}

void sc_global_move::CreateIcon(int _index) {
  const sc_info* info = script_game ? script_game->script_info.get() : nullptr;
  if (!info || !info->res_icon || _index < 0 || _index >= static_cast<int>(info->res_icon->path.size())) {
    eng::LogError("GlobalMove: no marching figure " + std::to_string(_index));
    return;
  }
  if (eng::Transform* t = MakeIcon(icon_player, info->res_icon->path[static_cast<size_t>(_index)])) {
    script_anim = t->gameObject()->GetComponent<sc_global_anim>();
    if (!script_anim) script_anim = t->gameObject()->GetComponentInChildren<sc_global_anim>(true);
  }
  const ClassGlobalMapUnit* r = script_unit ? script_unit->global_unit.get() : nullptr;
  const int c = r ? r->old_clan : -1;
  if (c < 0 || c >= static_cast<int>(info->clan.size()) || !info->clan[static_cast<size_t>(c)]) return;
  const ClassClan& culture = *info->clan[static_cast<size_t>(c)];
  // Ship and camp are made even if the marching figure failed to load. An empty list simply leaves
  // that model out, and ActivateIcon copes with the gap.
  if (const int* ship = Pick(culture.ships)) CreateShip(*ship);
  if (const int* tent = Pick(culture.icon_camp)) CreateCamp(*tent);
}

void sc_global_move::CreateShip(int _index) {
  const sc_info* info = script_game ? script_game->script_info.get() : nullptr;
  const ClassObject* o = info && _index >= 0 && _index < static_cast<int>(info->objects.size())
                             ? info->objects[static_cast<size_t>(_index)].get()
                             : nullptr;
  if (!o || !o->res_objects || o->res_objects->path.empty()) {
    eng::LogError("GlobalMove: object " + std::to_string(_index) + " has no ship model");
    return;
  }
  MakeIcon(icon_ship, o->res_objects->path[0]);
}

void sc_global_move::CreateCamp(int _index) {
  const sc_info* info = script_game ? script_game->script_info.get() : nullptr;
  if (!info || !info->res_icon_camp || _index < 0 || _index >= static_cast<int>(info->res_icon_camp->path.size())) {
    eng::LogError("GlobalMove: no camp " + std::to_string(_index));
    return;
  }
  MakeIcon(icon_camp, info->res_icon_camp->path[static_cast<size_t>(_index)]);
}

// Picks the icon from scratch, where water outranks camp: an army with camp set shows its ship
// while it is over water.
void sc_global_move::UpdateIcon() {
  eng::RaycastHit hit;
  if (!GroundBelow(hit)) return;
  if (hit.transform() && hit.transform()->gameObject()->tag == "global_water")
    ActivateIcon(EnumGlobalMove::Water);
  else
    ActivateIcon(camp ? EnumGlobalMove::Camp : EnumGlobalMove::Ground);
}

// Shows one model and hides the other two. When the player's overloaded army takes to the ship, it
// also warns about space, either by opening the help page or by adding a red line to the messages,
// depending on the wn_ships setting.
void sc_global_move::ActivateIcon(EnumGlobalMove _index) {
  icon_index = _index;
  if (icon_player) icon_player->gameObject()->SetActive(_index == EnumGlobalMove::Ground);
  if (icon_ship) icon_ship->gameObject()->SetActive(_index == EnumGlobalMove::Water);
  if (icon_camp) icon_camp->gameObject()->SetActive(_index == EnumGlobalMove::Camp);
  if (_index != EnumGlobalMove::Water || !script_unit || !script_unit->player || !script_game || script_game->pause)
    return;
  const sc_info* info = script_game->script_info.get();
  const ClassGlobalMapUnit* r = script_unit->global_unit.get();
  if (!info || !r || r->unit_count <= info->overall_capacity) return;
  if (eng::Settings::GetInt("wn_ships", 0) == 1 && script_game->script_windows) {
    script_game->script_windows->OpenHelp(kShipHelp);
    return;
  }
  // The English text stands in when there is no language object, when the entry is empty, or when
  // the lookup throws for a missing entry.
  std::string text = kShipHelpText;
  if (const sc_language* lang = script_game->language.get()) {
    try {
      if (const std::string& t = lang->GetText(lang->gwn_help, kShipHelp); !t.empty()) text = t;
    } catch (const std::out_of_range&) {
    }
  }
  script_game->InfoAdd(Functions::GetColorText(text, eng::Color::red()));
}

// Here true means visible: the body is switched on and the army steps every frame. False switches
// it off and moves it to the long step. sc_global_anim::Hide takes its argument in the same sense.
void sc_global_move::HideIcon(bool _hide) {
  if (script_anim) script_anim->Hide(_hide);
  if (body) body->gameObject()->SetActive(_hide);
  // The far step's interval is drawn as the army leaves the camera and kept until it returns.
  if (!_hide && out_camera) return;
  out_camera = !_hide;
  timer_temp = _hide ? 0 : timer_max + eng::Random::Range(0.0f, 2.0f);
}

void sc_global_move::OutCamera(bool _out) {
  out_camera = _out;
  timer_temp = _out ? timer_max + eng::Random::Range(0.0f, 2.0f) : 0;
}

// ---- the detour along the path graph ----

void sc_global_move::CanGo() {
  if (!script_game) return;
  const eng::Vector3 a = transform()->position();
  const eng::Vector3 from{a.x, 10, a.z}, to{target_position.x, 10, target_position.z};
  const int mask = script_game->lm_global_unit.value & ~(1 << gameObject()->layer);
  eng::RaycastHit hit;
  if (eng::Physics::Linecast(from, to, &hit, mask) &&
      hit.distance < eng::Vector3::Distance(a, target_position) - 1) {
    FindNearPoint(hit.point);
    NextPoint();
  } else {
    have_point = false;
  }
}

// Picks a random spot in a square of side 2 * radius around the point and drops it to the ground,
// so armies sent through the same point do not all tread one spot.
void sc_global_move::PointInRadius() {
  if (!point) return;
  const float r = point->radius;
  eng::Vector3 p = point->_position;
  p.x += eng::Random::Range(-r, r);
  p.z += eng::Random::Range(-r, r);
  point_position = PositionNormal(p);
}

void sc_global_move::FindNearPoint(const eng::Vector3& _position) {
  if (!script_game) return;
  std::shared_ptr<ClassPathPoint> best;
  // Doubles as the search limit: a path point 50 or more from the obstacle is not considered, and
  // when none is nearer the current point is left alone.
  float best_d = 50;
  for (const auto& n : script_game->path) {
    if (!n) continue;
    const float d = eng::Vector3::Distance(n->_position, _position);
    if (d < best_d) {
      best_d = d;
      best = n;
    }
  }
  if (!best) return;
  point = best;
  PointInRadius();
  have_point = true;
}

// Chooses the neighbour whose direction differs least from the direction to the goal. With the
// goal due north and neighbours at 20 and 70 degrees from it, the first is taken. Indices outside
// the path are skipped, and a point without usable neighbours stays current.
void sc_global_move::NextPoint() {
  if (!point || !script_game) return;
  const auto& path = script_game->path;
  const eng::Vector3 goal = target_position - point->_position;
  std::shared_ptr<ClassPathPoint> best;
  float best_angle = 1e9f;
  for (int i : point->near_point) {
    if (i < 0 || i >= static_cast<int>(path.size()) || !path[static_cast<size_t>(i)]) continue;
    const auto& n = path[static_cast<size_t>(i)];
    const float angle = eng::Vector3::Angle(n->_position - point->_position, goal);
    if (angle < best_angle) {
      best_angle = angle;
      best = n;
    }
  }
  if (!best) return;
  old_point = point->index;
  point = best;
  PointInRadius();
}

void sc_global_move::NextNMAPoint() {
  // Hands out the stored points in order, one per arrival. With 3 points, arrivals take 0, 1 and
  // 2; the next one ends the detour and Move heads for the target again.
  if (nma_point < static_cast<int>(points.size())) {
    point_position = PositionNormal(points[static_cast<size_t>(nma_point++)]);
  } else {
    have_point = false;
  }
}

// ---- the walk ----

void sc_global_anim::Update() {
  if (!run || hide) return;
  timer += eng::Time::deltaTime();
  // Keeps the steps in time with the march, since sc_global_move copies local_speed into speed: at
  // 2 the mesh changes every 0.2 s, at 4 every 0.1 s. Testing speed first avoids dividing by zero
  // and stops the walk for a standing army.
  if (speed > 0 && timer > 0.4f / speed) {
    timer = 0;
    Run();
  }
}

void sc_global_anim::Run() {
  if (run_mesh.empty()) return;
  // Guards against a frame number left over from a longer mesh list.
  if (run_frame >= static_cast<int>(run_mesh.size())) run_frame = 0;
  if (mesh_filter) mesh_filter->sharedMesh = run_mesh[static_cast<size_t>(run_frame)];
  if (++run_frame >= static_cast<int>(run_mesh.size())) run_frame = 0;
}

// run_frame is kept, so the walk picks up where it left off when run is set again.
void sc_global_anim::Idle() {
  if (mesh_filter && idle_mesh) mesh_filter->sharedMesh = idle_mesh;
  run = false;
}

void sc_global_anim::Hide(bool _hide) {
  if (mesh_renderer) mesh_renderer->SetEnabled(_hide);
  hide = !_hide;
}
