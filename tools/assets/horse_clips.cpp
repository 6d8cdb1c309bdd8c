// The horse's clips, one per animal clip number, named like the numbers so the horse's clip
// table finds them as states. Every clip keys every moving bone, so a cross-fade between any
// two never falls back to the rest pose half way. Gaits loop; the two deaths fall to either
// side and hold the last pose.
#include <cmath>
#include <numbers>

#include "horse_rig.h"

namespace assets::horse {

namespace {

struct D3 {
  double x = 0, y = 0, z = 0;
};
struct Quat {
  double x = 0, y = 0, z = 0, w = 1;
};

Quat Mul(const Quat& a, const Quat& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The engine's Euler order (z, then x, then y), in doubles so the rounded keys never depend on
// the float library.
Quat Euler(const D3& deg) {
  const double k = std::numbers::pi / 360;
  const Quat qx{std::sin(deg.x * k), 0, 0, std::cos(deg.x * k)};
  const Quat qy{0, std::sin(deg.y * k), 0, std::cos(deg.y * k)};
  const Quat qz{0, 0, std::sin(deg.z * k), std::cos(deg.z * k)};
  return Mul(Mul(qy, qx), qz);
}

// A pose: per bone a rotation (Euler degrees) and, for the abdomen, an offset from rest.
struct Pose {
  std::vector<D3> rot = std::vector<D3>(Bones().size());
  D3 lift;
  D3& operator[](const char* bone) { return rot[static_cast<size_t>(BoneIndex(bone))]; }
};

// The bones the clips key: all but the saddle point, which rides on spine_2.
bool Keyed(int b) { return std::string(Bones()[b].name) != "bone"; }

Json Clip(const std::vector<std::pair<double, Pose>>& keys, double length, const char* wrap) {
  Json bones = Json::array();
  for (int b = 0; b < static_cast<int>(Bones().size()); ++b) {
    if (!Keyed(b)) continue;
    Json bone = {{"path", BonePath(b)}};
    if (b == BoneIndex("abdomen")) {
      Json pos = Json::array();
      const auto& r = Bones()[b].rest;
      for (const auto& [t, p] : keys)
        pos.push_back({R(t), R(r.x + p.lift.x), R(r.y + p.lift.y), R(r.z + p.lift.z)});
      bone["position"] = {{"keys", pos}};
    }
    Json rot = Json::array();
    for (const auto& [t, p] : keys) {
      const Quat q = Euler(p.rot[static_cast<size_t>(b)]);
      rot.push_back({R(t), R(q.x), R(q.y), R(q.z), R(q.w)});
    }
    bone["rotation"] = {{"interpolation", "slerp"}, {"keys", rot}};
    bones.push_back(bone);
  }
  return {{"frame_rate", 30}, {"length", R(length)}, {"wrap_mode", wrap}, {"bones", bones}};
}

struct Gait {
  double period;
  int dir;                 // 1 forward, -1 backward
  double fore, hind;       // thigh swing, degrees either way
  double fore_flex, hind_flex;  // knee and hock bend while the leg swings forward
  double phase[4];         // fore.L, fore.R, hind.L, hind.R, in cycles
  double bob;              // up and down, metres
  int bobs;                // per cycle
  double pitch;            // rocking of the body, degrees
  double neck;             // nodding, degrees
  double tail_lift;        // degrees
  int turn;                // -1 left, 1 right, 0 straight
};

constexpr int kSteps = 12;  // keys per cycle

Json GaitClip(const Gait& g) {
  const double tau = 2 * std::numbers::pi;
  const char* thighs[4] = {"fore_thigh.L", "fore_thigh.R", "hind_thigh.L", "hind_thigh.R"};
  const char* shins[4] = {"fore_shin.L", "fore_shin.R", "hind_shin.L", "hind_shin.R"};
  std::vector<std::pair<double, Pose>> keys;
  for (int k = 0; k <= kSteps; ++k) {
    const double u = static_cast<double>(k % kSteps) / kSteps;  // the last key repeats the first
    const double a = tau * u * g.dir;
    Pose p;
    for (int l = 0; l < 4; ++l) {
      const double phi = a + tau * g.phase[l];
      const bool fore = l < 2;
      // Swing: positive x brings the hoof forward (the head is at -z).
      p[thighs[l]].x = (fore ? g.fore : g.hind) * std::sin(phi);
      const double flex = std::max(0.0, std::cos(phi) * g.dir);
      // The knee folds the hoof back, the hock brings it forward.
      p[shins[l]].x = fore ? -g.fore_flex * flex : g.hind_flex * flex;
    }
    p.lift.y = g.bob * std::cos(a * g.bobs);
    p["abdomen"].x = g.pitch * std::sin(a);
    p["thorax"].y = 5.0 * g.turn;
    p["neck"].x = g.neck * std::sin(a * g.bobs);
    p["neck"].y = 14.0 * g.turn;
    p["neck2"].x = -0.5 * g.neck * std::sin(a * g.bobs);
    p["neck2"].y = 8.0 * g.turn;
    p["tail"].x = -g.tail_lift;
    p["tail"].z = 6 * std::sin(a);
    keys.emplace_back(g.period * k / kSteps, p);
  }
  return Clip(keys, g.period, "loop");
}

Json Idle() {
  std::vector<std::pair<double, Pose>> keys;
  const double nod[] = {0, 3, 0, -2, 0}, swish[] = {0, 8, 0, -8, 0};
  for (int k = 0; k <= 4; ++k) {
    Pose p;
    p.lift.y = k % 2 == 1 ? 0.006 : 0;  // breathing
    p["neck"].x = nod[k];
    p["neck2"].x = -1.3 * nod[k];
    p["tail"].z = swish[k];
    p["hind_shin.R"].x = 12;  // resting a hind foot
    keys.emplace_back(k * 1.0, p);
  }
  return Clip(keys, 4, "loop");
}

// Falls on its side: side 1 rolls the back toward -x (down on the right), -1 toward +x.
// Moving, it pitches onto its chest first and slides on.
Json Death(int side, bool moving) {
  const double len = moving ? 1.2 : 1.4;
  const double at[] = {0, 0.22 * len, 0.55 * len, len};
  std::vector<std::pair<double, Pose>> keys;
  for (int k = 0; k < 4; ++k) {
    const double roll[] = {0, 6, 40, 86}, drop[] = {0, -0.14, -0.42, -0.82};
    const double pitch_still[] = {0, 4, 6, 0}, pitch_moving[] = {0, -10, -6, 0};
    Pose p;
    p.lift.y = drop[k];
    p.lift.z = moving ? -0.35 * k / 3.0 : 0;
    p["abdomen"].x = moving ? pitch_moving[k] : pitch_still[k];
    p["abdomen"].z = side * roll[k];
    const double neck[] = {0, -15, -30, -40}, head[] = {0, -20, -15, -10};
    p["neck"].x = neck[k];
    p["neck2"].x = head[k];
    const double fore[] = {0, 25, 20, 15}, fore_shin[] = {0, -50, -25, -10};
    const double hind[] = {0, -20, -25, -25}, hind_shin[] = {0, 30, 15, 10};
    for (const char* s : {".L", ".R"}) {
      p[("fore_thigh" + std::string(s)).c_str()].x = fore[k];
      p[("fore_shin" + std::string(s)).c_str()].x = fore_shin[k];
      p[("hind_thigh" + std::string(s)).c_str()].x = hind[k];
      p[("hind_shin" + std::string(s)).c_str()].x = hind_shin[k];
    }
    p["tail"].x = k == 0 ? 0 : -10;
    keys.emplace_back(at[k], p);
  }
  return Clip(keys, len, "clamp_forever");
}

//                                  period dir fore hind fflex hflex  phases                bob  bobs pitch neck tail turn
constexpr Gait kWalk{1.1, 1, 18, 16, 30, 25, {0.25, 0.75, 0, 0.5}, 0.015, 2, 0, 4, 5, 0};
constexpr Gait kTrot{0.72, 1, 24, 22, 50, 40, {0, 0.5, 0.5, 0}, 0.04, 2, 0, 3, 15, 0};
constexpr Gait kGallop{0.56, 1, 34, 32, 60, 45, {0.45, 0.57, 0, 0.12}, 0.06, 1, 5, 8, 30, 0};
constexpr Gait kBack{1.3, -1, 14, 12, 25, 20, {0.25, 0.75, 0, 0.5}, 0.01, 2, 0, 3, 0, 0};
constexpr Gait kTurn{1.2, 1, 10, 8, 25, 20, {0.25, 0.75, 0, 0.5}, 0.01, 2, 0, 2, 0, 0};

Gait Turning(Gait g, int turn) {
  g.turn = turn;
  return g;
}

}  // namespace

const std::vector<std::string>& ClipNames() {
  static const std::vector<std::string> names = {
      "idle",      "back",       "left",           "right",           "forward_0",      "forward_1",
      "forward_2", "back_left",  "back_right",     "forward_1_left",  "forward_1_right", "forward_2_left",
      "forward_2_right", "death_0", "death_1"};
  return names;
}

bool WriteClips(const Context& c) {
  const std::pair<const char*, Json> clips[] = {
      {"idle", Idle()},
      {"back", GaitClip(kBack)},
      {"left", GaitClip(Turning(kTurn, -1))},
      {"right", GaitClip(Turning(kTurn, 1))},
      {"forward_0", GaitClip(kWalk)},
      {"forward_1", GaitClip(kTrot)},
      {"forward_2", GaitClip(kGallop)},
      {"back_left", GaitClip(Turning(kBack, -1))},
      {"back_right", GaitClip(Turning(kBack, 1))},
      {"forward_1_left", GaitClip(Turning(kTrot, -1))},
      {"forward_1_right", GaitClip(Turning(kTrot, 1))},
      {"forward_2_left", GaitClip(Turning(kGallop, -1))},
      {"forward_2_right", GaitClip(Turning(kGallop, 1))},
      {"death_0", Death(1, false)},
      {"death_1", Death(-1, true)},
  };
  bool ok = true;
  for (const auto& [name, clip] : clips) ok = WriteJson(c, std::string("animation/horse/") + name + ".clip.json", clip) && ok;
  return ok;
}

}  // namespace assets::horse
