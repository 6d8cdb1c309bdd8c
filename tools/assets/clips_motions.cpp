// The motion library: key poses built from a few parameters per family (step cycles by
// direction and pace, weapon holds, swing arcs, draws, throws, guards, falls, mounting).
//
// Angles on the skeleton of skeleton.h (the body faces -z, ".L" is +x): a hanging limb
// swings forward with +x and out to its +x side with +z; the trunk bends forward with -x
// and turns to its right with +y.
#include "clips_motions.h"

#include <cmath>

namespace assets::clips {

namespace {

using V = eng::Vector3;

enum B {
  abdomen,
  spine,
  thorax,
  head,
  shoulderL,
  shoulderR,
  upperarmL,
  upperarmR,
  forearmL,
  forearmR,
  handL,
  handR,
  thighL,
  thighR,
  calfL,
  calfR
};

constexpr float kPi = 3.14159265f;

enum class Hold { none, sword, axe, shield, bow };

// The arms for a weapon carried at rest.
void ApplyHold(Pose& p, Hold h) {
  switch (h) {
    case Hold::none:
      p.rot[upperarmL] = V{0, 0, 6};
      p.rot[upperarmR] = V{0, 0, -6};
      p.rot[forearmL] = p.rot[forearmR] = V{10, 0, 0};
      break;
    case Hold::sword:
      p.rot[upperarmR] = V{25, 0, -10};
      p.rot[forearmR] = V{55, 0, 0};
      p.rot[handR] = V{-10, 0, 0};
      p.rot[upperarmL] = V{30, 0, 15};
      p.rot[forearmL] = V{75, 0, 0};
      break;
    case Hold::axe:
      p.rot[upperarmR] = V{15, 0, -12};
      p.rot[forearmR] = V{85, 0, 0};
      p.rot[upperarmL] = V{15, 0, 8};
      p.rot[forearmL] = V{30, 0, 0};
      break;
    case Hold::shield:
      p.rot[upperarmL] = V{75, 0, -20};
      p.rot[forearmL] = V{75, 0, 0};
      p.rot[upperarmR] = V{30, 0, -15};
      p.rot[forearmR] = V{70, 0, 0};
      break;
    case Hold::bow:
      p.rot[upperarmL] = V{20, 0, 10};
      p.rot[forearmL] = V{20, 0, 0};
      p.rot[upperarmR] = V{10, 0, -8};
      p.rot[forearmR] = V{20, 0, 0};
      break;
  }
}

Pose Stand(Hold h) {
  Pose p;
  ApplyHold(p, h);
  return p;
}

// Knees a little bent, feet apart: ready to fight.
Pose Stance(Hold h) {
  Pose p = Stand(h);
  p.hip = V{0, 0.98f, 0};
  p.rot[thighL] = V{10, 0, 5};
  p.rot[thighR] = V{10, 0, -5};
  p.rot[calfL] = p.rot[calfR] = V{-18, 0, 0};
  return p;
}

// Astride the saddle: the abdomen just above the point the soldier stands on.
Pose Seated() {
  Pose p;
  p.hip = V{0, kSeatHeight, 0};
  p.rot[spine] = V{-5, 0, 0};
  p.rot[thighL] = V{55, 0, 25};
  p.rot[thighR] = V{55, 0, -25};
  p.rot[calfL] = p.rot[calfR] = V{-70, 0, 0};
  p.rot[upperarmL] = V{35, 0, 10};
  p.rot[upperarmR] = V{35, 0, -10};
  p.rot[forearmL] = p.rot[forearmR] = V{50, 0, 0};
  return p;
}

// One step cycle: `dir` in degrees (0 forward, 90 right, 180 back, -90 left).
Motion Step(const std::string& name, float dir, bool run, Hold hold) {
  Motion m{name, run ? 0.72f : 1.0f, {}, true};
  const float fwd = std::cos(dir * kPi / 180), side = std::sin(dir * kPi / 180);
  const float swing = run ? 40.0f : 25.0f, knee = run ? 70.0f : 35.0f, bob = run ? 0.05f : 0.03f;
  for (int i = 0; i <= 4; ++i) {
    const float phase = 2 * kPi * static_cast<float>(i) / 4, s = std::sin(phase), c = std::cos(phase);
    Pose p = Stand(hold);
    // The body's right is -x, so stepping right swings the legs towards -x.
    p.rot[thighL] = V{swing * fwd * s, 0, -0.6f * swing * side * s};
    p.rot[thighR] = V{-swing * fwd * s, 0, 0.6f * swing * side * s};
    p.rot[calfL] = V{-knee * std::max(0.0f, c), 0, 0};
    p.rot[calfR] = V{-knee * std::max(0.0f, -c), 0, 0};
    p.hip = V{0, (run ? 0.97f : 1.0f) - bob * 0.5f * (1 + std::cos(2 * phase)), 0};
    p.rot[abdomen] = V{0, -3 * s, 0};
    p.rot[spine] = V{-(run ? 10.0f : 3.0f) * fwd, 4 * s, 0};
    p.rot[head] = V{(run ? 8.0f : 2.0f) * fwd, 0, 0};
    if (hold == Hold::none) {
      p.rot[upperarmL] = V{-0.7f * swing * fwd * s, 0, 6};
      p.rot[upperarmR] = V{0.7f * swing * fwd * s, 0, -6};
      p.rot[forearmL] = p.rot[forearmR] = V{run ? 60.0f : 15.0f, 0, 0};
    }
    m.keys.push_back({static_cast<float>(i) / 4, p});
  }
  return m;
}

// A resting loop: breathing on the chest over a base pose.
Motion Breathe(const std::string& name, const Pose& base, float length, bool keys_hip) {
  Motion m{name, length, {}, keys_hip};
  for (int i = 0; i <= 2; ++i) {
    Pose p = base;
    p.rot[thorax].x += i == 1 ? -1.5f : 0.0f;
    p.rot[head].x += i == 1 ? 1.0f : 0.0f;
    if (keys_hip && i == 1) p.hip.y += 0.01f;
    m.keys.push_back({static_cast<float>(i) / 2, p});
  }
  return m;
}

struct Arc {
  V upper_wind, fore_wind, upper_strike, fore_strike;
  float turn_wind, turn_strike, bend_strike;  // spine y at wind-up and blow, spine x at the blow
};

// A blow: guard, wind-up at 0.3, the blow from 0.4 to 0.6 (the damaging window), follow
// through, back to guard. Two-handed weapons bring the left arm along.
Motion Swing(const std::string& name, float length, Hold hold, const Arc& a, bool two_handed, bool lunge) {
  Motion m{name, length, {}, lunge};
  const Pose guard = lunge ? Stance(hold) : Stand(hold);
  auto arms = [&](Pose& p, V upper, V fore) {
    p.rot[upperarmR] = upper;
    p.rot[forearmR] = fore;
    if (two_handed) {
      p.rot[upperarmL] = V{upper.x, -upper.y, upper.z + 25};
      p.rot[forearmL] = fore;
    }
  };
  Pose wind = guard, strike = guard, follow = guard;
  arms(wind, a.upper_wind, a.fore_wind);
  wind.rot[spine].y = a.turn_wind;
  arms(strike, a.upper_strike, a.fore_strike);
  strike.rot[spine] = V{a.bend_strike, a.turn_strike, 0};
  arms(follow, a.upper_strike + (a.upper_strike - a.upper_wind) * 0.15f, a.fore_strike * 0.5f);
  follow.rot[spine] = V{a.bend_strike * 1.2f, a.turn_strike * 1.25f, 0};
  if (lunge) {
    for (Pose* p : {&strike, &follow}) {
      p->hip = V{0, 0.95f, -0.06f};
      p->rot[thighL] = V{28, 0, 5};
      p->rot[calfL] = V{-25, 0, 0};
      p->rot[thighR] = V{-12, 0, -5};
      p->rot[calfR] = V{-10, 0, 0};
    }
  }
  m.keys = {{0, guard}, {0.3f, wind}, {0.5f, strike}, {0.65f, follow}, {1, guard}};
  return m;
}

// The four arcs of a one-handed weapon, by direction.
Arc FrontArc() { return {{25, 0, -15}, {110, 0, 0}, {85, 0, -5}, {5, 0, 0}, -20, 20, -10}; }
Arc UpArc(float raise) { return {{raise, 0, -10}, {60, 0, 0}, {45, 0, -5}, {15, 0, 0}, 0, 5, -25}; }
Arc LeftArc() { return {{85, 0, 60}, {40, 0, 0}, {80, 0, -75}, {10, 0, 0}, -35, 35, -5}; }
Arc RightArc() { return {{85, 0, -85}, {40, 0, 0}, {80, 0, 50}, {10, 0, 0}, 35, -35, -5}; }

Motion Guard(const std::string& name, Hold hold, V upper, V fore, float turn, bool both_arms) {
  Pose p = Stance(hold);
  p.rot[upperarmR] = upper;
  p.rot[forearmR] = fore;
  p.rot[spine].y = turn;
  if (both_arms) {
    p.rot[upperarmL] = V{upper.x, -upper.y, -upper.z + 10};
    p.rot[forearmL] = fore;
  }
  return Breathe(name, p, 1.0f, true);
}

void Guards(std::vector<Motion>& out, const std::string& prefix, Hold hold, bool both_arms) {
  out.push_back(Guard(prefix + "front", hold, {55, 0, -10}, {70, 0, 0}, 0, both_arms));
  out.push_back(Guard(prefix + "up", hold, {150, 0, -20}, {70, 0, 0}, 0, both_arms));
  out.push_back(Guard(prefix + "left", hold, {60, 0, 45}, {60, 0, 0}, -15, both_arms));
  out.push_back(Guard(prefix + "right", hold, {60, 0, -60}, {60, 0, 0}, 15, both_arms));
}

void Steps(std::vector<Motion>& out, const std::string& walk, const std::string& run, Hold hold) {
  const struct {
    const char* name;
    float dir;
  } dirs[] = {{"forward", 0},        {"back", 180},         {"left", -90},       {"right", 90},
              {"forward_left", -45}, {"forward_right", 45}, {"back_left", -135}, {"back_right", 135}};
  for (bool is_run : {false, true})
    for (const auto& d : dirs) out.push_back(Step((is_run ? run : walk) + d.name, d.dir, is_run, hold));
}

Motion Bow() {
  Motion m{"bow", 1.6f, {}, false};
  const Pose hold = Stand(Hold::bow);
  Pose nock = hold, raise = hold, draw = hold, loose = hold;
  nock.rot[upperarmR] = V{45, 0, 15};
  nock.rot[forearmR] = V{90, 0, 0};
  nock.rot[upperarmL] = V{40, 0, 0};
  nock.rot[forearmL] = V{30, 0, 0};
  raise.rot[upperarmL] = V{90, 0, -5};
  raise.rot[forearmL] = V{0, 0, 0};
  raise.rot[upperarmR] = V{90, 0, 10};
  raise.rot[forearmR] = V{60, 0, 0};
  raise.rot[spine] = V{0, -20, 0};
  raise.rot[head] = V{0, 20, 0};
  draw = raise;
  draw.rot[upperarmL] = V{90, 0, 0};
  draw.rot[upperarmR] = V{90, 0, -15};
  draw.rot[forearmR] = V{150, 0, 0};
  draw.rot[spine] = V{0, -25, 0};
  draw.rot[head] = V{0, 25, 0};
  loose = draw;
  loose.rot[upperarmR] = V{95, 0, -30};
  loose.rot[forearmR] = V{110, 0, 0};
  m.keys = {{0, hold}, {0.15f, nock}, {0.35f, raise}, {0.65f, draw}, {0.72f, loose}, {1, hold}};
  return m;
}

Motion Crossbow() {
  Motion m{"cross_bow", 2.0f, {}, true};
  Pose hold = Stand(Hold::none);
  hold.rot[upperarmL] = V{35, 0, 5};
  hold.rot[forearmL] = V{60, 0, 0};
  hold.rot[upperarmR] = V{20, 0, -10};
  hold.rot[forearmR] = V{70, 0, 0};
  Pose load = hold, span = hold, aim = hold, recoil = hold;
  load.hip = V{0, 0.95f, 0};
  load.rot[spine] = V{-35, 0, 0};
  load.rot[upperarmL] = V{60, 0, 10};
  load.rot[forearmL] = V{20, 0, 0};
  load.rot[upperarmR] = V{60, 0, -10};
  load.rot[forearmR] = V{20, 0, 0};
  load.rot[thighR] = V{30, 0, 0};
  load.rot[calfR] = V{-40, 0, 0};
  span = load;
  span.rot[spine] = V{-20, 0, 0};
  span.rot[upperarmR] = V{40, 0, -10};
  span.rot[forearmR] = V{100, 0, 0};
  aim.rot[upperarmL] = V{90, 0, -10};
  aim.rot[forearmL] = V{20, 0, 0};
  aim.rot[upperarmR] = V{80, 0, -20};
  aim.rot[forearmR] = V{100, 0, 0};
  aim.rot[head] = V{-10, 0, 0};
  recoil = aim;
  recoil.rot[spine] = V{5, 0, 0};
  recoil.rot[upperarmL] = V{95, 0, -10};
  m.keys = {{0, hold}, {0.15f, load}, {0.35f, span}, {0.55f, aim}, {0.7f, aim}, {0.78f, recoil}, {1, hold}};
  return m;
}

Motion Throw(const std::string& name, float length, float elbow) {
  Motion m{name, length, {}, true};
  Pose hold = Stand(Hold::none);
  hold.rot[upperarmR] = V{20, 0, -15};
  hold.rot[forearmR] = V{70, 0, 0};
  Pose raise = hold, wind = hold, release = hold, follow = hold;
  raise.rot[upperarmR] = V{150, 0, -25};
  raise.rot[forearmR] = V{elbow, 0, 0};
  raise.rot[spine] = V{8, 25, 0};
  raise.rot[upperarmL] = V{70, 0, 10};
  raise.rot[forearmL] = V{10, 0, 0};
  wind = raise;
  wind.rot[upperarmR] = V{175, 0, -20};
  wind.rot[forearmR] = V{elbow * 0.75f, 0, 0};
  wind.rot[spine] = V{12, 35, 0};
  release.rot[upperarmR] = V{95, 0, -5};
  release.rot[forearmR] = V{5, 0, 0};
  release.rot[spine] = V{-15, -25, 0};
  release.rot[thighL] = V{25, 0, 0};
  release.rot[calfL] = V{-15, 0, 0};
  release.hip = V{0, 0.97f, -0.05f};
  follow = release;
  follow.rot[upperarmR] = V{60, 0, 10};
  follow.rot[forearmR] = V{10, 0, 0};
  follow.rot[spine] = V{-20, -25, 0};
  m.keys = {{0, hold}, {0.15f, raise}, {0.4f, wind}, {0.55f, release}, {0.75f, follow}, {1, hold}};
  return m;
}

Motion Hit() {
  Motion m{"hit_spine_front", 0.8f, {}, true};
  const Pose rest = Stand(Hold::none);
  Pose recoil = rest, back = rest;
  recoil.hip = V{0, 0.98f, 0.06f};
  recoil.rot[spine] = V{15, 0, 0};
  recoil.rot[thorax] = V{10, 0, 0};
  recoil.rot[head] = V{20, 0, 0};
  recoil.rot[upperarmL] = V{30, 0, 20};
  recoil.rot[upperarmR] = V{30, 0, -20};
  recoil.rot[thighL] = recoil.rot[thighR] = V{-8, 0, 0};
  back.hip = V{0, 0.99f, 0.03f};
  back.rot[spine] = V{6, 0, 0};
  back.rot[head] = V{8, 0, 0};
  m.keys = {{0, rest}, {0.15f, recoil}, {0.5f, back}, {1, rest}};
  return m;
}

// A fall that ends lying: `face` +1 on the back (the trunk tips to +z), -1 on the face.
Motion Death(const std::string& name, float face) {
  Motion m{name, 2.0f, {}, true};
  const Pose rest = Stand(Hold::none);
  Pose buckle = rest, fall = rest, down = rest;
  buckle.hip = V{0, 0.85f, 0.05f * face};
  buckle.rot[thighL] = buckle.rot[thighR] = V{25, 0, 0};
  buckle.rot[calfL] = buckle.rot[calfR] = V{-45, 0, 0};
  buckle.rot[spine] = V{10 * face, 0, 0};
  buckle.rot[head] = V{15 * face, 0, 0};
  buckle.rot[upperarmL] = V{20, 0, 30};
  buckle.rot[upperarmR] = V{20, 0, -30};
  fall.hip = V{0, 0.45f, 0.35f * face};
  fall.rot[abdomen] = V{60 * face, 0, 0};
  fall.rot[thighL] = fall.rot[thighR] = V{10, 0, 0};
  fall.rot[calfL] = fall.rot[calfR] = V{-20, 0, 0};
  fall.rot[upperarmL] = V{40, 0, 50};
  fall.rot[upperarmR] = V{40, 0, -50};
  down.hip = V{0, 0.12f, 0.45f * face};
  down.rot[abdomen] = V{90 * face, 0, 0};
  // Arms fall along the body, elbows a little bent: spread out they read as a stiff T.
  down.rot[upperarmL] = V{-10, 0, 15};
  down.rot[upperarmR] = V{-10, 0, -15};
  down.rot[forearmL] = down.rot[forearmR] = V{25, 0, 0};
  down.rot[head] = face > 0 ? V{10, 0, 0} : V{0, 70, 0};
  m.keys = {{0, rest}, {0.2f, buckle}, {0.55f, fall}, {0.75f, down}, {1, down}};
  return m;
}

// Climbing into the saddle from the side where the horse is at model x = `side` × 0.65.
// The climb ends on the saddle; the last keys put the abdomen at the seat above the
// soldier's own point, where the rider's clips hold it, just before the Mount event moves
// the soldier onto the saddle.
Motion Mounting(const std::string& name, float side) {
  Motion m{name, 2.0f, {}, true};
  const int near_thigh = side > 0 ? thighL : thighR, near_calf = side > 0 ? calfL : calfR;
  const int far_thigh = side > 0 ? thighR : thighL;
  const Pose rest = Stand(Hold::none);
  Pose foot = rest, push = rest, over = rest, seat = Seated();
  foot.hip = V{0.1f * side, 1.0f, 0};
  foot.rot[near_thigh] = V{70, 0, 0};
  foot.rot[near_calf] = V{-90, 0, 0};
  foot.rot[upperarmL] = V{120, 0, 10 * side};
  foot.rot[upperarmR] = V{120, 0, 10 * side};
  push = foot;
  push.hip = V{0.35f * side, 1.5f, 0};
  push.rot[near_thigh] = V{20, 0, 0};
  push.rot[near_calf] = V{-30, 0, 0};
  push.rot[spine] = V{-25, 0, 0};
  push.rot[upperarmL] = push.rot[upperarmR] = V{60, 0, 10 * side};
  over = push;
  over.hip = V{0.6f * side, 1.55f, 0};
  over.rot[far_thigh] = V{30, 0, 60 * side};
  Pose high_seat = seat;
  high_seat.hip = V{0.65f * side, kSaddleHeight + kSeatHeight, 0};
  m.keys = {{0, rest},          {0.2f, foot},       {0.45f, push}, {0.65f, over},
            {0.85f, high_seat}, {0.94f, high_seat}, {0.97f, seat}, {1, seat}};
  return m;
}

// Off to the horse's left (model +x), ending on the ground beside it.
Motion Dismounting() {
  Motion m{"dismounting", 2.0f, {}, true};
  const Pose seat = Seated();
  Pose lean = seat, hang = Stand(Hold::none), drop = hang, stand = hang;
  lean.hip = V{0.2f, kSeatHeight + 0.25f, 0};
  lean.rot[thighR] = V{30, 0, 60};
  lean.rot[spine] = V{-20, 0, 0};
  hang.hip = V{0.6f, 0, 0};
  hang.rot[upperarmL] = hang.rot[upperarmR] = V{120, 0, -10};
  drop.hip = V{0.8f, 1.0f - kSaddleHeight - 0.08f, 0};
  drop.rot[thighL] = drop.rot[thighR] = V{40, 0, 0};
  drop.rot[calfL] = drop.rot[calfR] = V{-60, 0, 0};
  stand.hip = V{0.8f, 1.0f - kSaddleHeight, 0};
  m.keys = {{0, seat}, {0.25f, lean}, {0.5f, hang}, {0.75f, drop}, {0.9f, stand}, {1, stand}};
  return m;
}

Motion Knight(const std::string& name, bool lance, bool shield) {
  Pose p = Seated();
  if (lance) {
    p.rot[spine] = V{-12, 0, 0};
    p.rot[upperarmR] = V{15, 0, -15};
    p.rot[forearmR] = V{85, 0, 0};
  }
  if (shield) {
    p.rot[upperarmL] = V{75, 0, -20};
    p.rot[forearmL] = V{75, 0, 0};
  }
  return Breathe(name, p, 1.5f, true);
}

}  // namespace

Motion DrawWeapon() {
  Motion m{kDrawWeapon, 0.6f, {}, false};
  const Pose rest = Stand(Hold::none);
  Pose reach = rest, grip = rest, forward = rest;
  // Behind the right hip, the trunk turned a little after the hand, the eyes kept ahead.
  reach.rot[upperarmR] = V{-40, 0, -12};
  reach.rot[forearmR] = V{85, 0, 0};
  reach.rot[handR] = V{0, 0, -10};
  reach.rot[spine] = V{0, 15, 0};
  reach.rot[head] = V{0, -12, 0};
  reach.rot[upperarmL] = V{12, 0, 10};
  grip = reach;
  grip.rot[upperarmR] = V{5, 0, -20};
  grip.rot[forearmR] = V{75, 0, 0};
  grip.rot[spine] = V{0, 8, 0};
  forward.rot[upperarmR] = V{50, 0, -12};
  forward.rot[forearmR] = V{45, 0, 0};
  forward.rot[handR] = V{-10, 0, 0};
  forward.rot[spine] = V{0, -6, 0};
  forward.rot[upperarmL] = V{15, 0, 8};
  m.keys = {{0, rest}, {0.3f, reach}, {0.45f, grip}, {0.7f, forward}, {1, rest}};
  return m;
}

std::vector<Motion> Motions() {
  std::vector<Motion> out;
  out.push_back(Breathe("idle", Stand(Hold::none), 2.0f, false));
  Steps(out, "walk_", "run_", Hold::none);
  out.push_back(Breathe("shielding", Stance(Hold::shield), 1.0f, true));
  out.push_back(Swing("sword_lefttoright", 1.1f, Hold::sword, LeftArc(), false, true));
  out.push_back(Swing("sword_righttoleft", 1.1f, Hold::sword, RightArc(), false, true));
  out.push_back(Swing("sword_front", 1.1f, Hold::sword, FrontArc(), false, true));
  out.push_back(Swing("sword_up", 1.1f, Hold::sword, UpArc(170), false, true));
  out.push_back(Breathe("idle_sword", Stance(Hold::sword), 2.0f, true));
  Steps(out, "walk_sword_", "run_sword_", Hold::sword);
  out.push_back(Swing("big_sword_front", 1.5f, Hold::sword, FrontArc(), true, true));
  out.push_back(Swing("big_sword_up", 1.5f, Hold::sword, UpArc(175), true, true));
  out.push_back(Swing("big_sword_left", 1.5f, Hold::sword, LeftArc(), true, true));
  out.push_back(Swing("big_sword_right", 1.5f, Hold::sword, RightArc(), true, true));
  out.push_back(Breathe("idle_axe", Stance(Hold::axe), 2.0f, true));
  Steps(out, "walk_axe_", "run_axe_", Hold::axe);
  out.push_back(Swing("axe_front", 1.3f, Hold::axe, FrontArc(), false, true));
  out.push_back(
      Swing("axe_up", 1.3f, Hold::axe, {{175, 0, 0}, {80, 0, 0}, {40, 0, -5}, {10, 0, 0}, 0, 0, -30}, false, true));
  out.push_back(Swing("axe_left", 1.3f, Hold::axe, LeftArc(), false, true));
  out.push_back(Swing("axe_right", 1.3f, Hold::axe, RightArc(), false, true));
  out.push_back(Swing("spear_up", 1.2f, Hold::none, {{165, 0, -15}, {100, 0, 0}, {120, 0, -5}, {5, 0, 0}, -15, 15, -10},
                      false, true));
  out.push_back(Bow());
  out.push_back(Crossbow());
  out.push_back(Swing("hand_front", 0.8f, Hold::none, {{40, 0, -20}, {120, 0, 0}, {90, 0, 0}, {0, 0, 0}, -15, 20, -5},
                      false, false));
  out.push_back(Swing("hand_down", 0.8f, Hold::none, {{150, 0, -10}, {90, 0, 0}, {60, 0, 0}, {20, 0, 0}, 0, 0, -20},
                      false, false));
  out.push_back(Swing("hand_left", 0.8f, Hold::none, {{70, 0, 40}, {80, 0, 0}, {80, 0, -50}, {60, 0, 0}, -25, 25, 0},
                      false, false));
  out.push_back(Swing("hand_right", 0.8f, Hold::none, {{70, 0, -60}, {80, 0, 0}, {80, 0, 30}, {60, 0, 0}, 25, -25, 0},
                      false, false));
  out.push_back(Hit());
  out.push_back(Knight("knight_idle", false, false));
  out.push_back(Knight("knight_spear_shield", true, true));
  out.push_back(Throw("throwing_javelin", 1.2f, 80));
  out.push_back(Throw("throwing_axe", 1.1f, 110));
  {
    Motion run = Step("run_forward_shield", 0, true, Hold::shield);
    out.push_back(run);
  }
  out.push_back(Death("death_back", 1));
  out.push_back(Death("death_front", -1));
  out.push_back(Mounting("mounting_right", 1));
  out.push_back(Mounting("mounting_left", -1));
  out.push_back(Dismounting());
  out.push_back(Knight("knight_spear_no_shield", true, false));
  Guards(out, "defence_", Hold::none, true);
  Guards(out, "defence_sword_", Hold::sword, false);
  Guards(out, "defence_axe_", Hold::axe, false);
  return out;
}

}  // namespace assets::clips
