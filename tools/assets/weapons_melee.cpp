// Melee weapons: swords, maces, axes, spears and lances, cut to their reach. The grip is at
// the origin and the business end reaches to x = -reach, where the melee trigger ends.
#include <cmath>

#include "weapons_parts.h"

namespace assets::weapons {

namespace {

using V = eng::Vector3;

// Material paths for one tier: blades and heads, then guards and other trim, then the wrapping of
// the handle.
struct Fit {
  std::string metal, fitting, grip;
};

Fit FitOf(int tier) { return tier ? Fit{Mat("steel"), Mat("gold"), Mat("cloth_red")} : Fit{Mat("steel"), Mat("dark_steel"), Mat("leather")}; }

// The weapon lies along x with the butt on the + side, so grip is how far the handle reaches
// behind the origin. The guard length runs along y and is ignored when disc is set.
void Hilt(Obj& w, const Fit& f, float grip, float guard, bool disc) {
  w.Add(Along("grip", "cylinder", f.grip, V{grip, 0, 0}, V{-0.05f, 0, 0}, 0.032f, 0.032f));
  w.Add(Shape("pommel", "sphere", f.fitting, V{grip + 0.015f, 0, 0}, V{0.045f, 0.045f, 0.045f}));
  if (disc)
    w.Add(Along("guard", "cylinder", f.fitting, V{-0.05f, 0, 0}, V{-0.065f, 0, 0}, 0.08f, 0.08f));
  else
    w.Add(Shape("guard", "box", f.fitting, V{-0.058f, 0, 0}, V{0.022f, guard, 0.03f}));
}

Obj Sword(int kind, const std::string& look, float reach, int tier) {
  const Fit f = FitOf(tier);
  const bool big = kind == kSwordBig;
  Obj w;
  w.name = std::string(KindFolder(kind)) + "_" + look;
  const float grip = big ? 0.24f : 0.1f;
  const float width = look == "broad" ? 0.085f : big ? 0.055f : 0.048f;
  const float start = -0.066f;
  if (look == "curved") {
    Hilt(w, f, grip, 0, true);
    // Three straight pieces bending towards +y, then the point.
    const float tip = reach - 0.08f;
    // start is negative, so tip + start is the length of the three pieces. For reach 0.9 it is
    // 0.754, which puts the joints at about x = -0.317, -0.569 and -0.82. The y steps grow, so the
    // bend tightens towards the point.
    const V p[4] = {V{start, 0, 0}, V{start - (tip + start) / 3, 0.008f, 0}, V{start - 2 * (tip + start) / 3, 0.026f, 0},
                    V{-tip, 0.055f, 0}};
    for (int i = 0; i < 3; ++i) w.Add(Along("blade_" + std::to_string(i), "box", f.metal, p[i], p[i + 1], width, 0.008f));
    w.Add(Along("point", "cone", f.metal, p[3], V{-reach, 0.08f, 0}, width, 0.008f));
  } else {
    Hilt(w, f, grip, big ? 0.32f : look == "broad" ? 0.26f : 0.2f, false);
    if (look == "broad") {
      // Blunt, square end.
      w.Add(Along("blade", "box", f.metal, V{start, 0, 0}, V{-reach, 0, 0}, width, 0.01f));
    } else {
      // The blade stops 0.09 short and the cone fills the rest, so the whole still ends at -reach.
      w.Add(Along("blade", "box", f.metal, V{start, 0, 0}, V{-(reach - 0.09f), 0, 0}, width, 0.008f));
      w.Add(Along("point", "cone", f.metal, V{-(reach - 0.09f), 0, 0}, V{-reach, 0, 0}, width, 0.008f));
      // Slightly thicker than the blade, 0.01 against 0.008, so it stands out by 0.001 on both
      // faces instead of vanishing inside.
      w.Add(Along("fuller", "box", f.fitting, V{start - 0.02f, 0, 0}, V{-(reach * 0.6f), 0, 0}, width * 0.25f, 0.01f));
    }
  }
  return w;
}

Obj Mace(const std::string& look, float reach, int tier) {
  const Fit f = FitOf(tier);
  Obj w;
  w.name = "sword_" + look;
  // With reach 0.8 the head's centre is at -0.74, and the mace's flanges, running 0.06 past it,
  // end exactly at -0.8.
  const float head = -(reach - 0.06f);
  if (look == "club") {
    w.Add(Along("haft", "cylinder", Mat("wood"), V{0.1f, 0, 0}, V{head * 0.5f, 0, 0}, 0.04f, 0.04f));
    w.Add(Along("head", "capsule", Mat("dark_wood"), V{head * 0.5f, 0, 0}, V{-reach, 0, 0}, 0.085f, 0.085f));
    // Leaves before any fitting is added, so both tiers of a club have the same shape and
    // materials.
    return w;
  }
  w.Add(Along("haft", "cylinder", Mat("dark_wood"), V{0.1f, 0, 0}, V{head, 0, 0}, 0.035f, 0.035f));
  w.Add(Along("grip", "cylinder", f.grip, V{0.08f, 0, 0}, V{-0.06f, 0, 0}, 0.042f, 0.042f));
  w.Add(Shape("head", "sphere", f.metal, V{head, 0, 0}, V{0.11f, 0.11f, 0.11f}));
  if (look == "mace") {
    // Each plate passes through the axis and sticks out on both sides, so four plates 45 degrees
    // apart give eight ribs. At 0.15 wide they rise 0.02 above the 0.11 ball.
    for (int i = 0; i < 4; ++i)
      w.Add(AlongRoll("flange_" + std::to_string(i), "box", f.fitting, V{head + 0.05f, 0, 0}, V{head - 0.06f, 0, 0}, 0.02f,
                      0.15f, static_cast<float>(i) * 45.0f));
  } else {
    // The haft takes up the +x side, so the sixth spike leans away from it. That direction is not
    // of unit length, and normalizing it keeps all spikes equally long.
    const V dirs[6] = {V{0, 1, 0}, V{0, -1, 0}, V{0, 0, 1}, V{0, 0, -1}, V{-1, 0, 0}, V{0.6f, 0.55f, 0.55f}};
    for (int i = 0; i < 6; ++i) {
      const V d = dirs[i].normalized();
      w.Add(Along("spike_" + std::to_string(i), "cone", f.fitting, V{head, 0, 0} + d * 0.05f, V{head, 0, 0} + d * 0.1f,
                  0.03f, 0.03f));
    }
  }
  return w;
}

Obj Axe(int kind, const std::string& look, float reach, int tier) {
  const Fit f = FitOf(tier);
  const bool big = kind == kAxeBig;
  Obj w;
  w.name = std::string(KindFolder(kind)) + "_" + look;
  w.Add(Along("haft", "cylinder", Mat("wood"), V{big ? 0.35f : 0.1f, 0, 0}, V{-reach, 0, 0}, 0.036f, 0.036f));
  w.Add(Along("grip", "cylinder", f.grip, V{big ? 0.3f : 0.08f, 0, 0}, V{-0.06f, 0, 0}, 0.042f, 0.042f));
  const float bit = look == "broad" || big ? 0.2f : 0.13f;
  const float top = -(reach - 0.03f);
  // The bit: a plate along +y, wider at its edge (a second, turned plate makes the beard).
  auto blade = [&](const std::string& name, float side) {
    // side is 1 or -1 and mirrors the plate across the haft. A bit of 0.2 has its plate centred
    // 0.12 from the axis and its edge at 0.22; the edge strip is 0.18 long against the plate's
    // 0.09.
    w.Add(Shape(name, "box", f.metal, V{top + 0.04f, side * (0.02f + bit * 0.5f), 0}, V{0.09f, bit, 0.01f}));
    w.Add(Shape(name + "_edge", "box", f.metal, V{top + 0.02f, side * (0.02f + bit), 0}, V{bit * 0.9f, 0.02f, 0.012f}));
  };
  blade("bit", 1);
  // A great axe gets a second bit on the -y side, where the one-handed axe has its small poll.
  if (big)
    blade("bit_back", -1);
  else
    w.Add(Shape("poll", "box", f.fitting, V{top + 0.04f, -0.03f, 0}, V{0.05f, 0.05f, 0.04f}));
  return w;
}

Obj Spear(int kind, const std::string& look, float reach, int tier) {
  const Fit f = FitOf(tier);
  Obj w;
  w.name = std::string(KindFolder(kind)) + "_" + look;
  if (look == "lance") {
    const float shaft = -(reach - 0.35f);
    w.Add(Along("shaft", "cylinder", Mat("cloth_white"), V{0.7f, 0, 0}, V{shaft, 0, 0}, 0.07f, 0.07f));
    // The taper overlaps the steel point by 0.04, so no gap shows where it thins out. For reach
    // 2.8 it ends at -2.74, while the point runs from -2.7 to -2.8.
    w.Add(Along("taper", "cone", Mat("cloth_white"), V{shaft, 0, 0}, V{-(reach - 0.06f), 0, 0}, 0.07f, 0.07f));
    w.Add(Along("point", "cone", f.metal, V{-(reach - 0.1f), 0, 0}, V{-reach, 0, 0}, 0.035f, 0.035f));
    w.Add(Along("vamplate", "cone", f.fitting, V{-0.06f, 0, 0}, V{-0.4f, 0, 0}, 0.22f, 0.22f));
    // A little thicker than the shaft, 0.072 against 0.07, so the red lies on top of the white.
    w.Add(Along("stripe", "cylinder", Mat("cloth_red"), V{-0.6f, 0, 0}, V{-0.8f, 0, 0}, 0.072f, 0.072f));
    return w;
  }
  const float head = look == "pike" ? 0.22f : 0.3f;
  // The shaft ends where the head begins, so a longer reach lengthens the shaft and not the head.
  // At reach 2.2 a pike's socket is at -1.98 and a leaf's at -1.9.
  const float socket = -(reach - head);
  w.Add(Along("shaft", "cylinder", Mat("wood"), V{0.5f, 0, 0}, V{socket, 0, 0}, 0.034f, 0.034f));
  if (look == "fork") {
    w.Add(Shape("bar", "box", Mat("dark_steel"), V{socket, 0, 0}, V{0.03f, 0.2f, 0.02f}));
    // The tines sit at y = -0.09, 0 and 0.09 and are named from tine_0 to tine_2; the crossbar,
    // 0.2 long, joins them at the socket.
    for (int i = -1; i <= 1; ++i)
      w.Add(Along("tine_" + std::to_string(i + 1), "cylinder", Mat("dark_steel"), V{socket, i * 0.09f, 0},
                  V{-reach, i * 0.09f, 0}, 0.015f, 0.015f));
    return w;
  }
  w.Add(Along("socket", "cylinder", f.fitting, V{socket + 0.04f, 0, 0}, V{socket - 0.04f, 0, 0}, 0.042f, 0.042f));
  if (look == "pike")
    w.Add(Along("head", "cone", f.metal, V{socket, 0, 0}, V{-reach, 0, 0}, 0.035f, 0.035f));
  else
    w.Add(Along("head", "cone", f.metal, V{socket, 0, 0}, V{-reach, 0, 0}, 0.075f, 0.016f));
  // The winged spear keeps the flat leaf head and only adds this crossbar just past the socket.
  if (look == "winged") w.Add(Shape("wings", "box", f.metal, V{socket - 0.02f, 0, 0}, V{0.03f, 0.2f, 0.012f}));
  return w;
}

}  // namespace

bool WriteMelee(const Context& c) {
  bool ok = true;
  for (const auto& l : MeleeLooks())
    for (double r : l.reaches)
      for (int tier = 0; tier < 2; ++tier) {
        const float reach = static_cast<float>(r);
        const std::string look = l.look;
        Obj w;
        // Maces, morningstars and clubs share kSword with the blades, so they must be picked out
        // by look first, or Sword would build them as straight swords.
        if (l.kind == kSword && (look == "mace" || look == "morningstar" || look == "club"))
          w = Mace(look, reach, tier);
        else if (l.kind == kSword || l.kind == kSwordBig)
          w = Sword(l.kind, look, reach, tier);
        else if (l.kind == kAxe || l.kind == kAxeBig)
          w = Axe(l.kind, look, reach, tier);
        else
          w = Spear(l.kind, look, reach, tier);
        // The name comes from the same MeleePath and the same table steps as in ModelsFor, so a
        // linked path finds its file; only the extension is added here.
        ok = WriteJson(c, MeleePath(l.kind, look, r, tier) + ".json", Template(w)) && ok;
      }
  return ok;
}

}  // namespace assets::weapons
