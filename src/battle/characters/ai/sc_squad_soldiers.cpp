/*
 * Gathers soldiers and siege engines of one side into squads, lays out their formations and walks
 * them about the field. The factory fills a copied template with members but lays nothing out;
 * CreateSquad does that, called directly or by Command when a moving order finds no points yet.
 * Formation points are children of the squad object, so Update only has to move that object
 * towards its marker and the whole formation follows. Members and points are paired by index in
 * parallel lists, which must be trimmed together. CheckSquad keeps rescheduling itself until the
 * squad is empty and then destroys it.
 */
#include "battle/characters/ai/sc_squad_soldiers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/ai/sc_bot_helpers.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_lookup.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_point_radius.h"
#include "battle/siege/sc_siege.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace {

using bot_detail::As;
using bot_detail::BotOf;
using bot_detail::Heading;
using bot_detail::kSquadAhead;
using eng::Quaternion;
using eng::Vector3;

constexpr int kCategories = 13;   // AddSquad's types 0..12
constexpr float kArrived = 1;     // the squad object stands within this of its marker
constexpr float kReform = 5;      // seconds the squad object waits while a new formation forms
constexpr float kPointRadius = 0.5f;

// A member that still counts: its object exists and it is not dead.
bool Present(const sc_man* m) { return m && !m->death; }
bool Present(const sc_siege* s) { return s && !s->death; }

// A soldier without a weapon, or whose weapon has no info, is not a spearman.
bool Spear(const sc_man& m) {
  const ClassObject* o = m.current_weapon ? m.current_weapon->info.get() : nullptr;
  return o && (o->type2 == static_cast<int>(EnumWeaponLocalType::spear) ||
               o->type2 == static_cast<int>(EnumWeaponLocalType::spear_big));
}

// Whether category `type` takes soldier `m` (ranged = bow kinds, melee = sword kinds).
bool Takes(int type, const sc_man& m) {
  const bool mounted = static_cast<bool>(m.script_horse);
  const bool melee = bot_detail::Melee(m), ranged = bot_detail::Ranged(m);
  switch (type) {
    case 0:
    // Categories 0 and 1 take the same soldiers; they differ in AddSquad, which adds siege engines
    // to 0 but not to 1. A mounted spearman who counts as melee qualifies for 0, 1, 7, 8 and 10.
    case 1: return true;
    case 2: return !mounted;
    case 3: return !mounted && melee;
    case 4: return !mounted && melee && !Spear(m);
    case 5: return !mounted && melee && Spear(m);
    case 6: return !mounted && ranged;
    case 7: return mounted;
    case 8: return mounted && melee;
    case 9: return mounted && melee && !Spear(m);
    case 10: return mounted && melee && Spear(m);
    case 11: return mounted && ranged;
    // Category 12 would end here, but AddSquad skips the soldiers altogether for it.
    default: return false;
  }
}

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

// Grid places, column by column, centred on the full columns; a short last column stands
// on the right outside the centring.
void LayGrid(const std::vector<eng::Ref<eng::Transform>>& points, float spacing, float factor, float z_shift,
             int* columns, int* rows) {
  const int n = static_cast<int>(points.size());
  if (n == 0) {
    if (columns) *columns = 0;
    if (rows) *rows = 0;
    return;
  }
  // c is the number of places in one column, front to back, and w the number of full columns; a
  // larger factor makes the block wider and shallower. For 10 points, factor 1 gives ceil(3.16) =
  // 4 places and 2 full columns, while factor 3 gives ceil(1.05) = 2 places and 5 columns.
  const int c = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)) / factor)));
  const int w = n / c;
  // Either pointer may be null: the siege layout passes none, so size_x and size_y keep describing
  // the soldiers.
  if (columns) *columns = w;
  if (rows) *rows = c;
  const float e = static_cast<float>(std::clamp(w - 1, 0, 1000));
  const float f = static_cast<float>(std::clamp(c - 1, 0, 1000));
  for (int j = 0; j < n; ++j) {
    if (!points[static_cast<size_t>(j)]) continue;
    // Integer division picks the column and the remainder the place in it. With 10 points, factor
    // 1 and spacing 1, the last one (j = 9) has i = 2 and k = 1, so it stands at x = 2 - 0.5 = 1.5
    // and z = 1 - 1.5 = -0.5. A positive z_shift moves the grid backwards, since the squad walks
    // along its own forward axis.
    const float i = static_cast<float>(j / c), k = static_cast<float>(j % c);
    points[static_cast<size_t>(j)]->SetLocalPosition(
        {spacing * i - spacing * e / 2, 0, spacing * k - spacing * f / 2 - z_shift});
  }
}

// One formation point per member, children of the squad object with zero local rotation;
// a list that no longer matches its members is made to match (extra points go).
void FitPoints(std::vector<eng::Ref<eng::Transform>>& points, size_t members, eng::Transform* parent,
               const std::string& name) {
  while (points.size() > members) {
    if (points.back()) eng::Destroy(points.back()->gameObject());
    points.pop_back();
  }
  // A point whose object is gone is rebuilt in its own slot, so the other points keep their index
  // and with it their member.
  for (auto& p : points)
    if (!p) {
      eng::Object* o = eng::Runtime::Get().CreateObject(name);
      o->transform().SetParent(parent, false);
      o->AddComponent<sc_point_radius>()->radius = kPointRadius;
      p = &o->transform();
    }
  while (points.size() < members) {
    eng::Object* o = eng::Runtime::Get().CreateObject(name);
    o->transform().SetParent(parent, false);
    o->transform().SetLocalRotation(Quaternion::identity());
    o->AddComponent<sc_point_radius>()->radius = kPointRadius;
    points.emplace_back(&o->transform());
  }
}

}  // namespace

// ---- the squad ----

void sc_squad_soldiers::Start() {
  if (!script_game) script_game = soldier::FindNamed<sc_game>("Game");
  // The marker stays where it is put while the squad walks.
  if (target_point) target_point->SetParent(nullptr, true);
  // Each squad draws its own delay, so squads started together tend to do their upkeep at
  // different times.
  Invoke("CheckSquad", eng::Random::Range(5.0f, 10.0f));
}

void sc_squad_soldiers::CreateSquad(int type) {
  // A bad number is refused before anything is changed, so the current formation stays as it is.
  if (type < 0 || type > static_cast<int>(EnumSquadType::line_big)) {
    eng::LogWarning("CreateSquad: no formation " + std::to_string(type));
    return;
  }
  const auto kind = static_cast<EnumSquadType>(type);
  // Laying out the same formation again does not hold the squad up. While wait is set, Update
  // still turns the squad object but does not walk it.
  if (kind != squad_type) {
    wait = true;
    wait_timer = kReform;
  }
  squad_type = kind;

  // The random cloud keeps its spacing; the base is kept apart from the horses' doubling so
  // that laying out a mounted random squad twice does not double it twice.
  float base = doubled_ ? distance / 2 : distance;
  float factor = 1;
  switch (kind) {
    case EnumSquadType::box: base = 1; break;
    case EnumSquadType::box_big: base = 2; break;
    case EnumSquadType::line: base = 1, factor = 3; break;
    case EnumSquadType::line_big: base = 2, factor = 3; break;
    case EnumSquadType::random: break;
  }
  // A mounted random squad with distance 1 gets 2 here; on the next layout base is 2 / 2 = 1 and
  // distance comes out as 2 again.
  distance = horses ? base * 2 : base;
  doubled_ = horses;

  FitPoints(point, man.size(), transform(), "squad_point");
  const int n = static_cast<int>(point.size());
  if (kind == EnumSquadType::random) {
    // 20 soldiers are scattered within 4 units each way. The scatter ignores distance, which still
    // decides how far back the engines go. size_x and size_y keep the values of the last grid.
    const float spread = static_cast<float>(n) / 5;
    for (auto& p : point)
      if (p) p->SetLocalPosition({eng::Random::Range(-spread, spread), 0, eng::Random::Range(-spread, spread)});
  } else {
    LayGrid(point, distance, factor, 0, &size_x, &size_y);
  }

  for (size_t i = 0; i < man.size() && i < point.size(); ++i) {
    // A dead soldier keeps his index and his point until CheckSquad removes both; he just gets no
    // orders.
    sc_man* m = man[i].get();
    sc_bot* bot = Present(m) ? BotOf(m) : nullptr;
    if (!bot) continue;
    bot->target_enemy = nullptr;
    bot->target = true;
    bot->other_doing = true;
    bot->stop_distance = 1;
    bot->offset_angle = 0;
    // Handed out after FitPoints, which may have replaced or removed the point this soldier held
    // before.
    bot->squad_target = point[i];
    bot->squad = this;
    if (kind != EnumSquadType::random) {
      m->SetAthleticsMiddle();
      m->ShieldUp();
    } else {
      m->SetAthletics();
    }
  }

  // Without soldiers the middle is no place: the squad keeps where it stands.
  if (std::any_of(man.begin(), man.end(), [](const eng::Ref<sc_man>& m) { return Present(m.get()); }))
    transform()->SetPosition(MiddlePos());
  // Must come after the spacing is settled, because it reads squad_type and distance. It moves the
  // squad object only when no living soldier has already placed it.
  if (!siege.empty()) CreateSquadCatapult();
}

void sc_squad_soldiers::CreateSquadCatapult() {
  float factor = 1;
  switch (squad_type) {
    case EnumSquadType::box: distance_siege = 5; break;
    case EnumSquadType::box_big: distance_siege = 10; break;
    case EnumSquadType::line: distance_siege = 5, factor = 2; break;
    case EnumSquadType::line_big: distance_siege = 10, factor = 2; break;
    // A random squad keeps whatever distance_siege it had; its engines are scattered without it.
    case EnumSquadType::random: break;
  }
  FitPoints(siege_point, siege.size(), transform(), "squad_siege_point");
  const float m = static_cast<float>(siege_point.size());
  const float s = static_cast<float>(man.size());
  // With 4 engines, 20 soldiers and distance 1, the engines land within 4 units sideways and
  // between 14 and 6 units behind the middle. In a grid formation the same soldiers push the
  // engine grid back by 1 * 20 / 5 = 4.
  if (squad_type == EnumSquadType::random) {
    for (auto& p : siege_point)
      if (p) p->SetLocalPosition({eng::Random::Range(-m, m), 0, eng::Random::Range(-m, m) - distance * s / 2});
  } else {
    // Behind the soldiers.
    LayGrid(siege_point, distance_siege, factor, distance * s / 5, nullptr, nullptr);
  }
  for (size_t i = 0; i < siege.size() && i < siege_point.size(); ++i) {
    sc_siege* e = siege[i].get();
    if (!Present(e)) continue;
    e->target = siege_point[i];
    e->other_doing = true;
  }
  if (!std::any_of(man.begin(), man.end(), [](const eng::Ref<sc_man>& m) { return Present(m.get()); }) &&
      std::any_of(siege.begin(), siege.end(), [](const eng::Ref<sc_siege>& e) { return Present(e.get()); }))
    transform()->SetPosition(MiddlePosCatapult());
}

void sc_squad_soldiers::Command(int command) {
  if (command < kAttack || command > kHold) {
    eng::LogWarning("Command: no squad command " + std::to_string(command));
    return;
  }
  squad_command = command;
  // Attack and stop need no points, so a new squad stays without a formation until it is told to
  // advance, follow or hold.
  if (command > kStop && point.empty() && siege_point.empty()) CreateSquad(static_cast<int>(squad_type));

  // Soldiers in a grid formation get no flags here: their points halt with the squad object, which
  // Update does not walk under stop.
  if (squad_type == EnumSquadType::random)
    for (const auto& r : man) {
      sc_bot* bot = Present(r.get()) ? BotOf(r.get()) : nullptr;
      if (!bot) continue;
      if (command == kStop) {
        bot->target = false;
        bot->command_stop = true;
      } else {
        bot->target = true;
        bot->command_stop = false;
        bot->other_doing = command >= kAdvance;  // under attack they hunt freely
      }
    }

  if (target_point) {
    eng::Transform* t = transform();
    if (command == kHold) {
      // With the marker on the squad itself, Update finds no distance to cover and the squad
      // stands. To send it to a chosen place, call SetPosition after this command, or the place is
      // overwritten here.
      target_point->SetPosition(t->position());
    } else if (command == kAdvance) {
      // Set once, from where the squad stands and faces now; repeating the command starts again
      // from its new position. Under attack and follow the marker is moved by Update instead.
      target_point->SetPosition(t->position() + t->forward() * kSquadAhead);
      target_point->SetRotation(Quaternion::Euler(0, t->rotation().eulerAngleY(), 0));
    }
  }
  CatapultCommand(0, command);
}

void sc_squad_soldiers::CatapultCommand(int type, int index) {
  // The index is checked only for target kinds; movement orders arrive from Command already within
  // range. Other values of type change nothing.
  if (type == 1 && (index < 0 || index > static_cast<int>(EnumTarget::gate))) {
    eng::LogWarning("CatapultCommand: no target kind " + std::to_string(index));
    return;
  }
  for (const auto& r : siege) {
    sc_siege* e = r.get();
    if (!e) continue;
    if (type == 0) {
      if (index == kStop) {
        e->other_doing = true;
        // Takes away the formation point that CreateSquadCatapult gave the engine.
        e->target = nullptr;
      } else {
        e->other_doing = false;
      }
    } else if (type == 1) {
      // The new kind is stored before NullEnemy, so whatever looks for an enemy next already sees
      // it.
      e->main_target_type = static_cast<EnumTarget>(index);
      e->NullEnemy();
    }
  }
}

void sc_squad_soldiers::SetPosition(float x, float y, float z, float rot) {
  // Without a marker the call does nothing. Under follow, or under attack with a target, Update
  // moves the marker again on its next run, so a placed position lasts only under the other
  // commands.
  if (!target_point) return;
  target_point->SetPosition({x, y, z});
  target_point->SetRotation(Quaternion::Euler(0, rot, 0));
}

eng::Vector3 sc_squad_soldiers::MiddlePos() const {
  Vector3 sum;
  int count = 0;
  for (const auto& m : man)
    if (Present(m.get())) sum += m->transform()->position(), ++count;
  // Zero stands for "nobody" but is also a real place on the field, so CreateSquad checks for
  // living members before using the result.
  return count ? sum / static_cast<float>(count) : Vector3();
}

eng::Vector3 sc_squad_soldiers::MiddlePosCatapult() const {
  Vector3 sum;
  int count = 0;
  for (const auto& e : siege)
    if (Present(e.get())) sum += e->transform()->position(), ++count;
  return count ? sum / static_cast<float>(count) : Vector3();
}

void sc_squad_soldiers::RotateTo(float angle) {
  eng::Transform* t = transform();
  // Turns by a share of the remaining angle: at 0.02 s per frame that is a tenth, so 90 degrees
  // off becomes 81 after one call. It has to be called each frame to complete a turn.
  t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::Euler(0, angle, 0), eng::Time::deltaTime() * 5));
}

void sc_squad_soldiers::Update() {
  // Without a marker nothing below runs, the reform countdown included.
  if (!target_point) return;
  const float dt = eng::Time::deltaTime();
  eng::Transform* t = transform();
  // Height is left out, so a marker on higher or lower ground still counts as reached.
  const Vector3 offset = Flat(target_point->position() - t->position());
  target_distance = offset.magnitude();
  // Two equal positions give no direction, so the last angle is kept.
  if (target_distance > 0) target_angle = Heading(t->position(), target_point->position());
  if (target_distance > kArrived) {
    RotateTo(target_angle);
    // The step goes along the squad's own forward, not straight at the marker, so the path curves
    // while it is still turning. Speed 4 at 0.02 s per frame moves it 0.08 units.
    if (!wait && squad_command != kStop) t->SetPosition(t->position() + t->forward() * (speed * dt));
  } else {
    // Once arrived, the squad takes up the heading the marker was given.
    RotateTo(target_point->rotation().eulerAngleY());
  }

  // The marker is rewritten each frame, after the walking step above, so the squad reacts to the
  // player's new place one frame later. Only the turn about the vertical axis is copied.
  if (squad_command == kFollow && script_game && script_game->script_man) {
    eng::Transform* p = script_game->script_man->transform();
    target_point->SetPosition(p->position() + p->forward() * kSquadAhead);
    target_point->SetRotation(Quaternion::Euler(0, p->rotation().eulerAngleY(), 0));
  }

  if (squad_command == kAttack) {
    // A fallen enemy is no target: the marker would stay on his body.
    if (target_man)
      if (auto* m = target_man->gameObject()->GetComponent<sc_man>(); m && m->death) target_man = nullptr;
    const auto& enemies = bot_detail::TeamMen(script_game.get(), team_enemy);
    // One enemy is picked at random and kept until he dies or is gone. If the picked entry is
    // empty, target_man stays null and the next frame picks again.
    if (!target_man && !enemies.empty()) {
      const auto& pick = enemies[static_cast<size_t>(bot_detail::RandomInt(0, static_cast<int>(enemies.size()) - 1))];
      if (pick) target_man = pick->transform();
    }
    if (target_man) {
      const Vector3 at = target_man->position();
      target_point->SetPosition(at);
      target_point->SetRotation(Quaternion::Euler(0, Heading(t->position(), at), 0));
    }
  }

  // Ends the wait that CreateSquad began. A wait raised without a timer is not cleared here.
  if (wait_timer > 0) {
    wait_timer -= dt;
    if (wait_timer <= 0) {
      wait = false;
      wait_timer = 0;
    }
  }
}

void sc_squad_soldiers::CheckSquad() {
  // Runs from the back so that an erase shifts only entries already visited. The test comes before
  // the decrement, so three members are visited as 2, 1, 0 and an empty list is skipped.
  for (size_t i = man.size(); i-- > 0;)
    if (!Present(man[i].get())) {
      man.erase(man.begin() + static_cast<std::ptrdiff_t>(i));
      // The point goes with its member to keep the two lists paired; there may be none if no
      // formation was ever laid out. The others keep their places, and the gap closes only at the
      // next CreateSquad.
      if (i < point.size()) {
        if (point[i]) eng::Destroy(point[i]->gameObject());
        point.erase(point.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  for (size_t i = siege.size(); i-- > 0;)
    if (!Present(siege[i].get())) {
      siege.erase(siege.begin() + static_cast<std::ptrdiff_t>(i));
      if (i < siege_point.size()) {
        if (siege_point[i]) eng::Destroy(siege_point[i]->gameObject());
        siege_point.erase(siege_point.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  if (man.empty() && siege.empty()) {
    // The detached marker would outlive the squad.
    if (target_point && target_point->root() != transform()) eng::Destroy(target_point->gameObject());
    // Returning without a new Invoke ends the chain of upkeep calls.
    eng::Destroy(gameObject());
    return;
  }
  Invoke("CheckSquad", eng::Random::Range(5.0f, 10.0f));
}

// ---- the factory ----

void sc_squad_new::Start() {
  if (!script_game) script_game = soldier::FindNamed<sc_game>("Game");
}

sc_squad_soldiers* sc_squad_new::AddSquad(int type) {
  if (type < 0 || type >= kCategories) {
    eng::LogWarning("AddSquad: no squad category " + std::to_string(type));
    return nullptr;
  }
  std::vector<eng::Ref<sc_man>> men;
  bool mounted = false;
  if (type != 12)
    for (const auto& r : bot_detail::TeamMen(script_game.get(), team)) {
      auto* m = As<sc_man>(r);
      // Soldiers that already have a position_point are passed over, as are dead ones and entries
      // that are not an sc_man.
      if (!Present(m) || m->position_point) continue;
      const sc_bot* bot = BotOf(m);
      if (!bot || !bot->can_command || !Takes(type, *m)) continue;
      // One rider is enough to mark the whole squad as mounted, and CreateSquad then doubles its
      // spacing.
      mounted = mounted || static_cast<bool>(m->script_horse);
      men.emplace_back(m);
    }
  std::vector<eng::Ref<sc_siege>> engines;
  if ((type == 0 || type == 12) && script_game)
    for (const auto& r : script_game->siege)
      if (auto* e = As<sc_siege>(r); Present(e) && e->player) engines.emplace_back(e);
  // Both this test and the template check come before the copy is made, so a refusal leaves
  // nothing to undo.
  if (men.empty() && engines.empty()) return nullptr;
  if (!squad_ob) {
    eng::LogWarning("AddSquad: no squad template");
    return nullptr;
  }

  // At least one list is filled here, so front() is valid. The place is provisional, as
  // CreateSquad later moves the squad to the middle of its living members.
  const Vector3 at = !men.empty() ? men.front()->transform()->position() : engines.front()->transform()->position();
  Quaternion facing = Quaternion::identity();
  const sc_man* first_enemy = nullptr;
  // abs(team - 1) swaps sides 0 and 1. The squad faces the first enemy listed; without one it
  // takes the heading of friend_point, and failing that it stays unrotated.
  for (const auto& r : bot_detail::TeamMen(script_game.get(), std::abs(team - 1)))
    if ((first_enemy = As<sc_man>(r))) break;
  if (first_enemy) {
    facing = Quaternion::Euler(0, Heading(at, first_enemy->transform()->position()), 0);
  } else if (auto* fight = script_game ? As<sc_fight>(script_game->scrip_fight) : nullptr; fight && fight->friend_point) {
    facing = Quaternion::Euler(0, fight->friend_point->rotation().eulerAngleY(), 0);
  }

  eng::Object* o = eng::Runtime::Get().Instantiate(*squad_ob->gameObject(), at, facing);
  auto* s = o ? o->GetComponent<sc_squad_soldiers>() : nullptr;
  if (!s) {
    eng::LogWarning("AddSquad: the squad template carries no sc_squad_soldiers");
    if (o) eng::Destroy(o);
    return nullptr;
  }
  o->SetActive(true);
  s->man = std::move(men);
  s->siege = std::move(engines);
  s->horses = mounted;
  s->script_game = script_game;
  s->team = team;
  s->team_enemy = std::abs(team - 1);
  // Nothing here drops the entry when CheckSquad destroys the squad, so test each reference before
  // use.
  squad.emplace_back(s);
  return s;
}

// ---- the marker ----

void sc_scuad_soldier::SetTeam(sc_game* game, int team, bool team_point_on) {
  const ClassTeam* side = bot_detail::TeamOf(game, team);
  const ClassTeamColor* colour = side ? side->color.get() : nullptr;
  if (team_point) {
    // The badge is switched on or off even when the side has no colour; the materials are then
    // left as they were. Without a game the badge is hidden.
    team_point->SetEnabled(team_point_on && game && game->team_points);
    if (colour && !colour->mat_team_point.empty())
      if (auto m = eng::Resources::Load<eng::Material>(colour->mat_team_point.path)) team_point->SetSharedMaterial(m);
  }
  if (plane && colour && !colour->mat_select_point.empty())
    if (auto m = eng::Resources::Load<eng::Material>(colour->mat_select_point.path)) plane->SetSharedMaterial(m);
}

void sc_scuad_soldier::Select(bool on) {
  if (plane_select) plane_select->gameObject()->SetActive(on);
}
void sc_squad_soldiers::Reflect(eng::TypeBuilder<sc_squad_soldiers>& t) {
  using T = sc_squad_soldiers;
  t.Field("script_game", &T::script_game)
      .Field("target_point", &T::target_point)
      .Field("target_man", &T::target_man)
      .Field("man", &T::man)
      .Field("siege", &T::siege)
      .Field("point", &T::point)
      .Field("siege_point", &T::siege_point)
      .Field("horses", &T::horses)
      .Field("team", &T::team)
      .Field("team_enemy", &T::team_enemy)
      .Field("squad_type", &T::squad_type)
      .Field("squad_command", &T::squad_command)
      .Field("size_x", &T::size_x)
      .Field("size_y", &T::size_y)
      .Field("distance", &T::distance)
      .Field("distance_siege", &T::distance_siege)
      .Field("wait", &T::wait)
      .Field("target_distance", &T::target_distance)
      .Field("target_angle", &T::target_angle)
      .Field("speed", &T::speed)
      .Field("wait_timer", &T::wait_timer);
  // Start and CheckSquad pass this name to Invoke as a string, so the two spellings must stay the
  // same.
  t.Method("CheckSquad", &T::CheckSquad);
}
ENG_DEFINE_COMPONENT(sc_squad_soldiers)

void sc_squad_new::Reflect(eng::TypeBuilder<sc_squad_new>& t) {
  using T = sc_squad_new;
  t.Field("team", &T::team).Field("script_game", &T::script_game).Field("squad", &T::squad).Field("squad_ob", &T::squad_ob);
}
ENG_DEFINE_COMPONENT(sc_squad_new)

void sc_scuad_soldier::Reflect(eng::TypeBuilder<sc_scuad_soldier>& t) {
  using T = sc_scuad_soldier;
  t.Field("plane", &T::plane).Field("team_point", &T::team_point).Field("plane_select", &T::plane_select);
}
ENG_DEFINE_COMPONENT(sc_scuad_soldier)
