/*
 * Drives townsfolk along a path graph and creates them from short-lived spawn points. Each frame a
 * walker does one thing, in fixed priority: face a talker, walk to its target, or turn to its
 * standing spot. Arrival calls NextPoint, which picks a neighbour and hands it to SetPoint, and
 * that sets the next target. A spawn point waits, creates at most one unit, gives it the path and
 * first node, and removes itself; the town's man_current and man_pending counters are shared
 * between the points.
 */
#include "battle/game/town/sc_bot_town.h"

#include <algorithm>
#include <cmath>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/town/sc_path.h"
#include "battle/game/town/sc_town.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace {

constexpr float kArrived = 1;
// Five redraws after the first draw make six in all. With two neighbours, the node just left wins
// all six about once in 64 times, and the walker then turns back.
constexpr int kRedraws = 5;

float Heading(const eng::Vector3& from, const eng::Vector3& to) {
  // x comes first, so 0 degrees points along +z and 90 along +x: from the origin to (5, 0, 0)
  // gives 90. Height plays no part.
  return std::atan2(to.x - from.x, to.z - from.z) * eng::Mathf::Rad2Deg;
}

}  // namespace

void sc_bot_town::Start() {
  if (!script_man) script_man = gameObject()->GetComponent<sc_man>();
  if (!script_game)
    if (eng::Object* o = eng::Object::Find("Game")) script_game = o->GetComponent<sc_game>();
  if (!script_man) return;
  script_man->SpeedCondition(EnumSpeed::walk);
  if (take_object > 0) script_man->TakeObject(take_object);
  script_man->WeaponSelect(0, false, false);
  script_man->Doing(static_cast<EnumDoing>(man_doing), 0);
}

void sc_bot_town::Update() {
  sc_man* m = script_man.get();
  if (!m || m->death || script_bot) return;
  const eng::Vector3 at = transform()->position();
  // Talking outranks walking but leaves go_to_target set, so the walk carries on to the same
  // target once talk_man is cleared.
  if (talk_man) {
    const float heading = Heading(at, talk_man->transform()->position());
    target_angle = {0, heading, 0};
    m->RotateTo(heading, 1);
    if (m->doing != EnumDoing::none) m->Doing(EnumDoing::none, 0);
  } else if (go_to_target) {
    eng::Vector3 offset = target_position - at;
    // Height is dropped so that a target above or below the walker can still be reached. At
    // distance 0 there is no direction, and the last target_angle is kept.
    offset.y = 0;
    target_distance = offset.magnitude();
    if (target_distance > 0) target_angle = {0, Heading(at, target_position), 0};
    if (target_distance < kArrived) {
      if (point)
        NextPoint();
      else
        go_to_target = false;
    } else {
      m->Run(transform()->forward(), {0, 0, 1}, target_angle.y, true);
    }
  } else if (doing_point) {
    m->RotateTo(doing_point->localEulerAngles().y, 1);
  }
}

void sc_bot_town::SetPoint(std::shared_ptr<ClassPathPoint> _point) {
  point = std::move(_point);
  // A null node leaves go_to_target alone: a walk under way still finishes, and Update then stops
  // it because point is empty.
  if (!point) return;
  target_position = point->_position +
                    eng::Vector3(eng::Random::Range(-point->radius, point->radius), 0,
                                 eng::Random::Range(-point->radius, point->radius));
  go_to_target = true;
}

void sc_bot_town::NextPoint() {
  if (!point || point->near_point.empty() || !script_path) {
    go_to_target = false;
    return;
  }
  const auto draw = [&] {
    const int i = point->near_point[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(point->near_point.size())))];
    return i >= 0 && i < static_cast<int>(script_path->path.size()) ? script_path->path[static_cast<size_t>(i)] : nullptr;
  };
  std::shared_ptr<ClassPathPoint> next = draw();
  // A single neighbour is accepted even when it is the node just left, so a walker turns round at
  // a dead end.
  for (int tries = 0; tries < kRedraws && point->near_point.size() > 1 && next && next == point_old; ++tries) next = draw();
  if (!next) {
    // A link to a node the graph does not have ends the walk.
    go_to_target = false;
    return;
  }
  // Must come before SetPoint, which overwrites point.
  point_old = point;
  SetPoint(next);
}

// ---- spawn point ----

void sc_man_collider::Start() { Invoke("Create", eng::Random::Range(0.1f, 1.0f)); }

void sc_man_collider::OnDestroy() {
  if (pending && script_town) script_town->man_pending = std::max(0, script_town->man_pending - 1);
  pending = false;
}

void sc_man_collider::OnTriggerStay(eng::Collider& /*other*/) {
  // Someone stands here: no walker.
  if (!gameObject()->destroyPending()) eng::Destroy(gameObject());
}

void sc_man_collider::Create() {
  if (gameObject()->destroyPending()) return;
  // Marked for removal up front, so each return below also uses up this spawn point. The object
  // can still be read for the rest of the call, and OnDestroy later takes it off man_pending.
  eng::Destroy(gameObject());
  sc_town* town = script_town.get();
  // The limit is tested at creation time, not when the point was placed: with one slot left and
  // three points waiting, the first to fire takes it and the others vanish.
  if (!script_game || !man || !town || town->man_current >= town->man_max) return;
  sc_man* m = script_game->CreateUnit(nullptr, man->clan, man->type, transform()->position(), transform()->eulerAngles(),
                                      false, 0, nullptr, 1, false, false);
  if (!m) return;
  ++town->man_current;
  m->script_town = town;
  if (auto* bot = dynamic_cast<sc_bot_town*>(m->script_bot_town.get())) {
    bot->script_path = script_path;
    bot->SetPoint(point);
    bot->dialog_type_man = man->type_man;
    bot->dialog_type = man->dialog;
  }
  m->WeaponSelect(0, false, false);
}

void sc_bot_town::Reflect(eng::TypeBuilder<sc_bot_town>& t) {
  using T = sc_bot_town;
  t.Field("script_game", &T::script_game)
      .Field("script_path", &T::script_path)
      .Field("script_bot", &T::script_bot)
      .Field("doing_point", &T::doing_point)
      .Field("point", &T::point)
      .Field("point_old", &T::point_old)
      .Field("type", &T::type)
      .Field("man_doing", &T::man_doing)
      .Field("dialog_type", &T::dialog_type)
      .Field("go_to_target", &T::go_to_target)
      .Field("target_position", &T::target_position)
      .Field("target_angle", &T::target_angle)
      .Field("target_distance", &T::target_distance)
      .Field("talk_man", &T::talk_man)
      .Field("take_object", &T::take_object)
      .Field("dialog_want_talk", &T::dialog_want_talk)
      .Field("dialog_type_man", &T::dialog_type_man)
      .Field("attacked", &T::attacked)
      .Field("script_man", &T::script_man);
}
ENG_DEFINE_COMPONENT(sc_bot_town)

void sc_man_collider::Reflect(eng::TypeBuilder<sc_man_collider>& t) {
  using T = sc_man_collider;
  // Start schedules "Create" by its string, so the name registered here and the one given to
  // Invoke have to stay the same.
  t.Field("point", &T::point)
      .Field("script_game", &T::script_game)
      .Field("script_path", &T::script_path)
      .Field("script_town", &T::script_town)
      .Field("man", &T::man)
      .Method("Create", &T::Create);
}
ENG_DEFINE_COMPONENT(sc_man_collider)
