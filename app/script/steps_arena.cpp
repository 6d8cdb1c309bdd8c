// Steps that fight as a player's hands do: the mouse turns the view toward the nearest
// standing enemy, W walks at him, the left button strikes once he is in reach. Nothing here
// touches a soldier: the game state only tells the hands where to go.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_arena.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_camera2.h"
#include "data/functions.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "script/script_driver.h"

namespace script {
namespace {

using eng::Vector2;
using eng::Vector3;

// The mouse's travel that turns the view one degree at the rig's sensitivity (the rig turns
// 360 degrees per 2200 pixels at the default 50, times its preset's speed over 50).
float PixelsPerDegree(const sc_camera2& rig) {
  const ClassCameraType* p = rig.Preset();
  const float turn = (p ? p->rotate_speed : 50) / 50 * rig.rotation_speed / 50;
  return turn > 0 ? 2200.0f / 360 / turn : 0;
}

float Reach(const sc_man& m) {
  const auto& w = m.current_weapon;
  return w && w->info && w->info->info.size() >= 2 ? w->info->info[1] : 1.5f;
}

// What the hands hold from one frame to the next; let go at the end of a fight.
struct Hands {
  bool forward = false, back = false, attack = false;

  void Key(bool& held, bool want, eng::KeyCode k) {
    if (held == want) return;
    if (want)
      eng::InputFeed::KeyDown(k);
    else
      eng::InputFeed::KeyUp(k);
    held = want;
  }
  void Attack(bool want) {
    if (attack == want) return;
    const Vector2 middle = Middle();
    if (want)
      eng::InputFeed::MouseDown(0, middle);
    else
      eng::InputFeed::MouseUp(0, middle);
    attack = want;
  }
  void LetGo() {
    Key(forward, false, eng::KeyCode::W);
    Key(back, false, eng::KeyCode::S);
    Attack(false);
  }
  static Vector2 Middle() {
    return {static_cast<float>(eng::Screen::width()) / 2, static_cast<float>(eng::Screen::height()) / 2};
  }
};

Hands& HandsOf() {
  static Hands hands;
  return hands;
}

sc_game* Game() {
  eng::Object* o = eng::Object::Find("Game");
  return o ? o->GetComponent<sc_game>() : nullptr;
}

// The nearest standing soldier of another team than the player's.
sc_man* NearestEnemy(const sc_game& game, const sc_man& me) {
  sc_man* best = nullptr;
  float best_d = 0;
  const Vector3 at = me.transform()->position();
  for (const auto& r : game.man) {
    sc_man* m = r.get();
    if (!m || m == &me || m->death || m->team == me.team || !m->gameObject()->activeInHierarchy()) continue;
    const float d = Vector3::Distance(at, m->transform()->position());
    if (!best || d < best_d) best = m, best_d = d;
  }
  return best;
}

enum class Round { fighting, no_enemy, fallen, no_soldier };

// One frame of the fight: the look, the walk and the strike for this frame.
Round FightFrame(Call& c, Hands& hands) {
  sc_game* game = Game();
  sc_man* me = game ? game->script_man.get() : nullptr;
  if (!me) {
    hands.LetGo();
    *c.seen = "the player has no soldier";
    return Round::no_soldier;
  }
  if (me->death) {
    hands.LetGo();
    *c.seen = "the player's soldier has fallen";
    return Round::fallen;
  }
  sc_man* enemy = NearestEnemy(*game, *me);
  if (!enemy) {
    hands.LetGo();
    *c.seen = "no enemy stands";
    return Round::no_enemy;
  }
  const sc_camera2* rig = sc_camera2::instance;
  const float ppd = rig ? PixelsPerDegree(*rig) : 0;
  const Vector3 from = me->transform()->position(), to = enemy->transform()->position();
  Vector3 flat = to - from;
  flat.y = 0;
  const float distance = flat.magnitude();
  float off = 0;
  if (rig && ppd > 0 && distance > 0.01f) {
    // Turn most of the way this frame, at most as far as a quick flick of the wrist.
    const float yaw = eng::Quaternion::LookRotation(flat).eulerAngleY();
    off = Functions::AngleSingle180(yaw - rig->rotate_x);
    const float pitch = -std::atan2(to.y - from.y, distance) * eng::Mathf::Rad2Deg;
    const float down = Functions::AngleSingle180(pitch - rig->rotate_y);
    const float turn = std::clamp(off * 0.6f, -25.0f, 25.0f), tilt = std::clamp(down * 0.3f, -10.0f, 10.0f);
    // The mouse's y grows upward; a look up lowers the rig's pitch.
    eng::InputFeed::MouseMotion(Hands::Middle(), {turn * ppd, -tilt * ppd});
  }
  const float reach = Reach(*me);
  hands.Key(hands.forward, distance > reach + 0.3f, eng::KeyCode::W);
  hands.Key(hands.back, distance < reach * 0.5f, eng::KeyCode::S);
  hands.Attack(distance < reach + 0.8f && std::fabs(off) < 20);
  *c.seen = "fighting " + enemy->gameObject()->name.str() + " " + std::to_string(distance) + " m away";
  return Round::fighting;
}

[[maybe_unused]] const bool registered = [] {
  // Waits for the player's soldier and an enemy, then fights until no enemy stands or the
  // soldier falls.
  Steps::Add(
      "fight-nearest",
      [](Call& c) {
        Hands& hands = HandsOf();
        if (c.calls == 0) hands = Hands{};
        const sc_camera2* rig = sc_camera2::instance;
        if (rig && rig->mobile) return Result::Fail("the view turns by touch here; the hands drive the mouse");
        // 1 before the fight, 2 once it began; never 0, so no reflex comes between its frames.
        int& stage = *c.stage;
        if (stage == 0) stage = 1;
        if (FightFrame(c, hands) == Round::fighting) {
          stage = 2;
          return Result::Wait();
        }
        return stage == 2 ? Result::Done() : Result::Wait();
      },
      0, 0);

  // The arena's tournament, round after round, until its result is decided (the way out is
  // due): the hands fight while the player's soldier stands and wait between rounds.
  Steps::Add(
      "fight-arena",
      [](Call& c) {
        Hands& hands = HandsOf();
        if (c.calls == 0) hands = Hands{};
        const sc_arena* arena = eng::Runtime::Get().FindObjectOfType<sc_arena>();
        if (!arena) return Result::Fail("no arena");
        const sc_camera2* rig = sc_camera2::instance;
        if (rig && rig->mobile) return Result::Fail("the view turns by touch here; the hands drive the mouse");
        *c.stage = 1;
        if (arena->IsInvoking("Quit")) {
          hands.LetGo();
          return Result::Done();
        }
        FightFrame(c, hands);
        *c.seen = "round " + std::to_string(arena->round_index + 1) + ", " + *c.seen;
        return Result::Wait();
      },
      0, 0);
  return true;
}();

}  // namespace
}  // namespace script
