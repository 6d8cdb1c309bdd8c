// Shields, banners and the holders that carry slung copies on a soldier's back and hips.
#include "weapons_parts.h"

namespace assets::weapons {

namespace {

using V = eng::Vector3;
using Q = eng::Quaternion;

// ---- shields: worn on the left forearm (at angles 0), the face outwards along +x ----
struct ShieldLook {
  const char* look;
  float width, height;  // across the arm (z) and along it (y)
  bool long_shape;      // kites and towers sit on the back by their "shield_point"
};

constexpr float kArm = -0.14f;  // middle of the forearm below its joint
constexpr float kFace = 0.075f;

Obj Shield(const ShieldLook& s, int tier) {
  const std::string paint = std::string(s.look) == "eastern" ? Mat("paint_green")
                            : std::string(s.look) == "kite"  ? Mat("paint_blue")
                            : std::string(s.look) == "tower" ? Mat("paint_ochre")
                                                             : Mat("paint_red");
  const std::string metal = tier ? Mat("gold") : Mat("dark_steel");
  Obj sh;
  sh.name = std::string("shield_") + s.look;
  Obj root = Point("root", {});
  const V centre{kFace, kArm, 0};
  const std::string look = s.look;
  if (look == "buckler" || look == "round" || look == "eastern") {
    root.Add(Along("face", "cylinder", paint, centre, centre + V{0.025f, 0, 0}, s.width, s.width));
    root.Add(Along("rim", "cylinder", Mat("dark_wood"), centre - V{0.004f, 0, 0}, centre + V{0.02f, 0, 0}, s.width + 0.03f,
                   s.width + 0.03f));
    if (look == "eastern")
      root.Add(Along("boss", "cone", metal, centre + V{0.02f, 0, 0}, centre + V{0.1f, 0, 0}, 0.16f, 0.16f));
    else
      root.Add(Shape("boss", "sphere", metal, centre + V{0.025f, 0, 0}, V{0.07f, s.width * 0.25f, s.width * 0.25f}));
  } else if (look == "heater") {
    const float top = s.height * 0.55f;
    root.Add(Shape("face", "box", paint, centre + V{0, s.height / 2 - top / 2, 0}, V{0.025f, top, s.width}));
    root.Add(Shape("point", "cone", paint, centre + V{0, s.height / 2 - top - (s.height - top) / 2, 0},
                   V{0.025f, s.height - top, s.width}, V{0, 0, 180}));
    root.Add(Shape("band", "box", metal, centre + V{0.015f, s.height / 2 - 0.04f, 0}, V{0.01f, 0.05f, s.width}));
  } else if (look == "kite") {
    const float top = s.height * 0.35f;
    root.Add(Shape("face", "box", paint, centre + V{0, s.height / 2 - top / 2, 0}, V{0.025f, top, s.width}));
    root.Add(Shape("point", "cone", paint, centre + V{0, s.height / 2 - top - (s.height - top) / 2, 0},
                   V{0.025f, s.height - top, s.width}, V{0, 0, 180}));
    root.Add(Shape("boss", "sphere", metal, centre + V{0.02f, s.height * 0.12f, 0}, V{0.05f, 0.1f, 0.1f}));
  } else {
    root.Add(Shape("face", "box", paint, centre, V{0.03f, s.height, s.width}));
    root.Add(Shape("ridge", "box", Mat("dark_wood"), centre + V{0.02f, 0, 0}, V{0.02f, s.height, 0.08f}));
    root.Add(Shape("band", "box", metal, centre + V{0.02f, s.height * 0.3f, 0}, V{0.015f, 0.05f, s.width}));
  }
  sh.Add(std::move(root));
  // The blocking collider: off until the guard is raised, found by name and tag.
  Obj col = Point("collider", centre);
  col.tag = "shield";
  col.components.push_back(Component("BoxCollider", {{"size", Vec(V{0.08f, s.height, s.width})}}));
  sh.Add(std::move(col));
  // On the back the long shields hang lower, so they clear the head, and lean out at the bottom.
  if (s.long_shape) sh.Add(Point("shield_point", V{-0.04f, -s.height * 0.25f, 0}, V{0, 0, -8}));
  return sh;
}

// ---- banners: the pole's top is at +x, so a hanging arm holds it upright; the code turns it
// (200, 0, 0), and the cloth is laid out so that after that turn it trails behind ----
Obj Banner(const std::string& name, float reach) {
  Obj b;
  b.name = "banner_" + name;
  b.Add(Along("pole", "cylinder", Mat("dark_wood"), V{-0.5f, 0, 0}, V{reach, 0, 0}, 0.04f, 0.04f));
  b.Add(Along("finial", "cone", Mat("gold"), V{reach, 0, 0}, V{reach + 0.14f, 0, 0}, 0.06f, 0.06f));
  const V behind = Q::Inverse(Q::Euler(200, 0, 0)) * V{0, 0, 1};
  const V face = V::Cross(V{1, 0, 0}, behind);
  // Box axes: y along the cloth's reach away from the pole, z its thin side, x along the pole.
  const V ang = Angles(Q::LookRotation(face, behind));
  const struct {
    float down, out;  // size along the pole and away from it
    const char* mat;
    const char* shape;
  } flags[3] = {{0.8f, 0.6f, "cloth_white", "box"}, {0.4f, 1.1f, "cloth_red", "cone"}, {1.1f, 0.45f, "cloth_blue", "box"}};
  for (int i = 0; i < 3; ++i) {
    const auto& f = flags[i];
    // The cloth starts at the pole and reaches away from it (a pennant's point too).
    const V pos = V{reach - 0.05f - f.down / 2, 0, 0} + behind * (f.out / 2 + 0.02f);
    Obj flag = Shape("flag_" + std::to_string(i), f.shape, Mat(f.mat), pos, V{f.down, f.out, 0.01f}, ang);
    flag.active = false;
    b.Add(std::move(flag));
  }
  return b;
}

// ---- holders: the first child is where the slung weapon goes ----
Obj Holder(const std::string& name, const V& pos, const Q& turn, const V& strap_a, const V& strap_b) {
  Obj h;
  h.name = "holder_" + name;
  h.Add(Point("point", pos, Angles(turn)));
  h.Add(Along("strap", "box", Mat("leather"), strap_a, strap_b, 0.04f, 0.012f));
  return h;
}

// The turn that lays a weapon's blade (its -x) along `dir`, its flat (y) across `side`.
Q Blade(const V& dir, const V& side) {
  const V d = dir.normalized();
  // Local -x to d and local y towards side: forward (z) is then -x cross y.
  const V y = (side - d * V::Dot(side, d)).normalized();
  const V z = V::Cross(d * -1.0f, y);
  return Q::LookRotation(z, y);
}

}  // namespace

bool WriteShields(const Context& c) {
  const ShieldLook looks[] = {{"buckler", 0.36f, 0.36f, false}, {"round", 0.8f, 0.8f, false},  {"eastern", 0.7f, 0.7f, false},
                              {"heater", 0.56f, 0.76f, true},   {"kite", 0.52f, 1.0f, true},   {"tower", 0.6f, 1.15f, true}};
  bool ok = true;
  for (const auto& s : looks)
    for (int tier = 0; tier < 2; ++tier)
      ok = WriteJson(c, std::string("figures/weapons/shield/") + s.look + "_" + kTiers[tier] + ".json", Template(Shield(s, tier))) && ok;
  return ok;
}

bool WriteBanners(const Context& c) {
  bool ok = true;
  const struct {
    const char* name;
    float reach;
  } banners[] = {{"small", 2.0f}, {"standard", 2.4f}, {"great", 2.8f}};
  for (const auto& b : banners)
    ok = WriteJson(c, std::string("figures/weapons/banner/") + b.name + ".json", Template(Banner(b.name, b.reach))) && ok;
  return ok;
}

bool WriteHolders(const Context& c) {
  // Positions in the space of the bone the code hangs them on: "spine" for swords, "thorax"
  // for the rest. The back is +z, the left +x.
  const V back{0, 0, 1};
  const Obj holders[] = {
      // 1: a sword at the left hip, point down and back.
      Holder("sword", V{0.2f, -0.12f, 0.02f}, Blade(V{0, -0.94f, 0.34f}, back), V{0.17f, -0.1f, -0.08f},
             V{0.17f, -0.12f, 0.1f}),
      // 2: a great sword across the back, hilt over the right shoulder.
      Holder("sword_big", V{-0.16f, 0.32f, 0.15f}, Blade(V{0.45f, -0.89f, 0}, back), V{-0.18f, 0.26f, -0.11f},
             V{0.18f, -0.1f, 0.13f}),
      // 3: an axe on the back, head above the right shoulder.
      Holder("axe", V{0.12f, -0.22f, 0.15f}, Blade(V{-0.35f, 0.94f, 0}, back), V{0.15f, -0.2f, 0.12f},
             V{0.15f, -0.2f, -0.11f}),
      // 4: a great axe on the back, head above the left shoulder.
      Holder("axe_big", V{-0.2f, -0.36f, 0.16f}, Blade(V{0.42f, 0.9f, 0}, back), V{0.18f, 0.26f, -0.11f},
             V{-0.18f, -0.1f, 0.13f}),
      // 5: a bow across the back, flat against it (the stave is the bow's z, its plane x-z).
      Holder("bow", V{0, 0.1f, 0.15f}, Q::LookRotation(V{0.5f, 0.87f, 0}, back), V{0.18f, 0.26f, -0.11f},
             V{-0.18f, -0.1f, 0.13f}),
      // 6: a crossbow on the back, prod up.
      Holder("crossbow", V{0, 0.05f, 0.16f}, Q::LookRotation(V{1, 0, 0}, back), V{0.18f, 0.26f, -0.11f},
             V{-0.18f, -0.1f, 0.13f}),
      // 7: the shield on the back, face outwards (the shield's +x to the back).
      Holder("shield", V{0, 0.12f, 0.14f}, Q::Euler(0, -90, 0), V{-0.18f, 0.26f, -0.11f}, V{0.18f, -0.1f, 0.13f}),
  };
  bool ok = true;
  for (const auto& h : holders)
    ok = WriteJson(c, "figures/weapons/holders/" + h.name.substr(7) + ".json", Template(h)) && ok;
  return ok;
}

}  // namespace assets::weapons
