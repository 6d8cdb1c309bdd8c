// Bows, crossbows and thrown weapons (model 0 in hand, model 1 the quiver or bundle, model 2
// the projectile in the hand) and the flying projectiles of every EnumProjectile kind.
//
// Quivers and bundles are placed for the pelvis (the right hip, behind); the crossbow's bolt
// case for the right thigh, where the outfit hangs it.
#include <cmath>

#include "weapons_parts.h"

namespace assets::weapons {

namespace {

using V = eng::Vector3;

// An arrow or bolt from its nock at `a` to its point at `b`.
void Shaft(Obj& o, const V& a, const V& b, float d, bool fletched, const std::string& head_mat = Mat("dark_steel")) {
  const V dir = (b - a).normalized();
  const float head = d * 5;
  o.Add(Along("shaft", "cylinder", Mat("wood"), a, b - dir * head, d, d));
  o.Add(Along("head", "cone", head_mat, b - dir * head, b, d * 2.2f, d * 2.2f));
  if (fletched) {
    o.Add(AlongRoll("fletch_0", "box", Mat("feather"), a + dir * 0.02f, a + dir * 0.12f, d * 4, 0.002f, 0));
    o.Add(AlongRoll("fletch_1", "box", Mat("feather"), a + dir * 0.02f, a + dir * 0.12f, d * 4, 0.002f, 90));
  }
}

Obj Arrow(const std::string& name, const V& a, const V& b, float d, bool fletched) {
  Obj o;
  o.name = name;
  Shaft(o, a, b, d, fletched);
  return o;
}

// The projectile on the weapon ("pr") starts hidden: the outfit shows it on the weapon in hand,
// and the slung copy, made from the same model, keeps it hidden.
Obj Lying(Obj pr) {
  pr.active = false;
  return pr;
}

// ---- bows: stave along z (up is -z), shooting along +x, string on the -x side ----
Obj Bow(const std::string& look, int tier) {
  const float half = look == "long" ? 0.85f : look == "short" ? 0.55f : 0.62f;
  const float back = look == "recurve" ? 0.08f : 0.12f;  // string distance from the grip
  const std::string wood = look == "recurve" ? Mat("dark_wood") : Mat("wood");
  Obj w;
  w.name = "bow_" + look;
  w.Add(Along("grip", "cylinder", tier ? Mat("cloth_red") : Mat("leather"), V{0, 0, -0.07f}, V{0, 0, 0.07f}, 0.04f, 0.045f));
  for (int s = -1; s <= 1; s += 2) {
    const std::string side = s < 0 ? "upper" : "lower";
    const V grip{0, 0, s * 0.07f}, mid{-0.03f, 0, s * half * 0.6f}, tip{-back, 0, s * half};
    w.Add(Along("limb_" + side + "_0", "box", wood, grip, mid, 0.032f, 0.022f));
    w.Add(Along("limb_" + side + "_1", "box", wood, mid, tip, 0.026f, 0.018f));
    if (look == "recurve") w.Add(Along("limb_" + side + "_2", "box", wood, tip, tip + V{0.05f, 0, s * 0.07f}, 0.022f, 0.016f));
    if (tier) w.Add(Shape("nock_" + side, "sphere", Mat("gold"), tip, V{0.03f, 0.03f, 0.03f}));
  }
  // "bs" moves between its rest ("bsp") and the drawn point ("bsp2"); the cord moves with it.
  Obj bs = Point("bs", V{-back, 0, 0});
  bs.Add(Along("cord", "cylinder", Mat("string"), V{0, 0, -half}, V{0, 0, half}, 0.006f, 0.006f));
  w.Add(std::move(bs));
  w.Add(Point("bsp", V{-back, 0, 0}));
  w.Add(Point("bsp2", V{-back - 0.62f, 0, 0}));
  w.Add(Point("ap", V{0.025f, 0, -0.075f}));
  w.Add(Lying(Arrow("pr", V{-back, 0, -0.075f}, V{-back + 0.78f, 0, -0.075f}, 0.009f, true)));
  return w;
}

// ---- crossbows: stock along x, prod across z at the front ----
Obj Crossbow(const std::string& look, int tier) {
  const bool heavy = look == "heavy";
  const float span = heavy ? 0.36f : 0.3f, front = 0.3f, nut = 0.02f;
  const std::string prod = heavy ? Mat("dark_steel") : Mat("wood");
  Obj w;
  w.name = "crossbow_" + look;
  w.Add(Shape("stock", "box", Mat("dark_wood"), V{-0.05f, 0, 0.01f}, V{0.7f, 0.05f, 0.06f}));
  w.Add(Shape("lever", "box", Mat("dark_steel"), V{-0.1f, 0, 0.06f}, V{0.14f, 0.012f, 0.012f}));
  w.Add(Shape("nut", "box", tier ? Mat("gold") : Mat("brass"), V{nut, 0, -0.025f}, V{0.02f, 0.03f, 0.02f}));
  if (heavy) w.Add(Shape("stirrup", "box", Mat("dark_steel"), V{front + 0.05f, 0, 0}, V{0.02f, 0.1f, 0.1f}));
  for (int s = -1; s <= 1; s += 2)
    w.Add(Along(std::string("prod_") + (s < 0 ? "upper" : "lower"), "box", prod, V{front, 0, 0},
                V{front - 0.06f, 0, s * span}, 0.03f, 0.025f));
  Obj bs = Point("bs", V{front - 0.06f, 0, 0});
  bs.Add(Along("cord", "cylinder", Mat("string"), V{0, 0, -span}, V{0, 0, span}, 0.006f, 0.006f));
  w.Add(std::move(bs));
  w.Add(Point("bsp", V{front - 0.06f, 0, 0}));
  w.Add(Point("bsp2", V{nut, 0, 0}));
  w.Add(Point("ap", V{front, 0, -0.045f}));
  w.Add(Lying(Arrow("pr", V{nut, 0, -0.045f}, V{nut + (heavy ? 0.4f : 0.34f), 0, -0.045f}, 0.012f, false)));
  return w;
}

Obj Quiver() {
  Obj q;
  q.name = "quiver";
  const V bottom{-0.2f, -0.28f, 0.06f}, top{-0.23f, 0.12f, 0.15f};
  q.Add(Along("tube", "cylinder", Mat("leather"), bottom, top, 0.11f, 0.11f));
  q.Add(Along("strap", "box", Mat("dark_wood"), V{-0.12f, 0.02f, 0.02f}, V{-0.22f, -0.02f, 0.1f}, 0.02f, 0.02f));
  const V dir = (top - bottom).normalized();
  for (int i = 0; i < 4; ++i) {
    const V off{(i % 2) * 0.04f - 0.02f, 0, (i / 2) * 0.04f - 0.02f};
    q.Add(Along("fletch_" + std::to_string(i), "box", Mat("feather"), top + off, top + off + dir * 0.12f, 0.03f, 0.004f));
  }
  return q;
}

Obj BoltCase() {
  Obj q;
  q.name = "bolt_case";
  q.Add(Shape("case", "box", Mat("leather"), V{-0.1f, -0.12f, 0.02f}, V{0.06f, 0.28f, 0.12f}));
  for (int i = 0; i < 3; ++i)
    q.Add(Shape("bolt_" + std::to_string(i), "box", Mat("wood"), V{-0.1f, 0.04f, i * 0.035f - 0.015f}, V{0.012f, 0.06f, 0.012f}));
  return q;
}

// ---- thrown weapons, tip along -x like the melee ones ----
Obj Thrown(int kind, const std::string& look, const std::string& name) {
  Obj o;
  o.name = name;
  if (kind == kJavelin) {
    const float len = look == "dart" ? 0.55f : look == "pilum" ? 1.6f : 1.4f;
    const float tail = look == "dart" ? 0.15f : len * 0.4f;
    Shaft(o, V{tail, 0, 0}, V{tail - len, 0, 0}, look == "dart" ? 0.012f : 0.022f, look == "dart", Mat("steel"));
    if (look == "pilum")
      o.Add(Along("shank", "cylinder", Mat("dark_steel"), V{tail - len * 0.7f, 0, 0}, V{tail - len + 0.1f, 0, 0}, 0.012f, 0.012f));
  } else if (look == "knife") {
    o.Add(Shape("handle", "box", Mat("leather"), V{0.04f, 0, 0}, V{0.1f, 0.022f, 0.015f}));
    o.Add(Along("blade", "cone", Mat("steel"), V{-0.01f, 0, 0}, V{-0.17f, 0, 0}, 0.03f, 0.005f));
  } else if (look == "chakram") {
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 0.785398f;
      const V p{-0.1f + 0.1f * std::cos(a), 0.1f * std::sin(a), 0};
      o.Add(AlongRoll("ring_" + std::to_string(i), "box", Mat("steel"), p, p + V{-std::sin(a), std::cos(a), 0} * 0.08f, 0.006f,
                      0.02f, 0));
    }
  } else {
    o.Add(Along("haft", "cylinder", Mat("wood"), V{0.06f, 0, 0}, V{-0.38f, 0, 0}, 0.03f, 0.03f));
    o.Add(Shape("bit", "box", Mat("steel"), V{-0.34f, 0.06f, 0}, V{0.07f, 0.1f, 0.01f}));
    o.Add(Shape("edge", "box", Mat("steel"), V{-0.33f, 0.11f, 0}, V{0.12f, 0.02f, 0.012f}));
  }
  return o;
}

Obj Bundle(int kind, const std::string& look) {
  Obj b;
  b.name = look + "_bundle";
  // Hung at the right hip: pointing up and back, a few in a sheath or on a belt loop.
  const eng::Quaternion up = eng::Quaternion::FromToRotation(V{-1, 0, 0}, V{-0.1f, 1, 0.35f}.normalized());
  const int n = kind == kJavelin ? 3 : 2;
  for (int i = 0; i < n; ++i) {
    Obj one = Thrown(kind, look, "item_" + std::to_string(i));
    const float lift = kind == kJavelin ? (look == "dart" ? 0.05f : 0.3f) : 0.05f;
    one.position = V{-0.2f - i * 0.035f, lift - 0.25f, 0.1f + i * 0.03f};
    one.rotation = Angles(up);
    b.Add(std::move(one));
  }
  b.Add(Shape("sheath", "box", Mat("leather"), V{-0.21f, -0.2f, 0.11f}, V{0.1f, 0.14f, 0.1f}));
  return b;
}

// ---- flying projectiles: the tip at the origin, travelling along +z ----
// EnumProjectile numbers and the flight of each kind: launch speed (also the ray length a
// second) and life time; a thrown axe spins about its x axis.
struct Flight {
  int kind;
  float speed, life;
  V spin;
};
constexpr Flight kArrowFlight{0, 100, 10, {}}, kBoltFlight{1, 120, 10, {}}, kBoltBigFlight{2, 110, 10, {}},
    kJavelinFlight{5, 45, 10, {}}, kDartFlight{6, 55, 10, {}}, kAxeFlight{7, 35, 10, {1, 0, 0}};
constexpr int kStoneKind = 3, kFireStoneKind = 4;

std::string FlySound(const std::string& kind, int number) {
  return "audio/fly/" + std::to_string(number) + "_" + kind;
}

// The projectile's sound source and its arrow, pointing at the visual parts by id.
void AddArrow(Obj& p, const Flight& f, bool stuck_model) {
  const std::string id = p.name + "_";
  Obj sound = Point("sound", {});
  sound.id = id + "sound";
  sound.components.push_back(Component("AudioSource", {{"play_on_awake", false},
                                                       {"spatial_blend", 1.0},
                                                       {"min_distance", 2.0},
                                                       {"max_distance", 60.0}}));
  p.Add(std::move(sound));
  Obj& root = p.children.front();
  root.id = id + "root";
  for (Obj& c : root.children) c.id = id + c.name;
  Json fields = {{"projectile", f.kind},
                 {"speed", f.speed},
                 {"deactivate_timer", f.life},
                 {"rotate_axis", {f.spin.x, f.spin.y, f.spin.z}},
                 {"root", Ref(id + "root")},
                 {"transform_0", Ref(id + "transform_0")},
                 {"transform_1", Ref(id + "transform_1")},
                 {"audio_source", {{"ref", id + "sound"}, {"component", "AudioSource"}}},
                 {"sound_fly", {{"volume", 0.4}, {"sound", {FlySound(p.name, f.kind)}}}},
                 {"sound_round_hit", {"audio/round_hit/0", "audio/round_hit/1"}}};
  if (stuck_model) fields["transform_2"] = Ref(id + "transform_2");
  p.components.push_back(Component("sc_arrow", fields));
}
// Children as the arrow code finds them: "root" (the visual, hidden until the first frame of
// flight), under it "transform_0" (in flight), "transform_1" (after a hit) and "transform_2"
// (stuck in a body); the last two start hidden.
Obj Flying(const std::string& kind, float len, float d, bool fletched, float sink) {
  Obj p;
  p.name = kind;
  Obj root = Point("root", {});
  root.active = false;
  root.Add(Arrow("transform_0", V{0, 0, -len}, V{0, 0, 0}, d, fletched));
  // After a hit the point is buried in what it hit; in a body a broken stub shows.
  Obj hit = Arrow("transform_1", V{0, 0, -len + sink}, V{0, 0, sink}, d, fletched);
  hit.active = false;
  root.Add(std::move(hit));
  Obj stuck = Arrow("transform_2", V{0, 0, -len * 0.55f + sink}, V{0, 0, sink}, d, false);
  stuck.active = false;
  root.Add(std::move(stuck));
  p.Add(std::move(root));
  return p;
}

Obj FlyingAxe() {
  Obj p;
  p.name = "axe";
  Obj root = Point("root", {});
  root.active = false;
  // Spins about its middle (the arrow code turns transform_0 about rotate_axis).
  Obj axe = Thrown(kThrowing, "axe", "transform_0");
  axe.position = V{0, 0, -0.18f};
  axe.rotation = V{0, 90, 0};
  Obj hit = Thrown(kThrowing, "axe", "transform_1");
  hit.position = V{0, -0.1f, -0.32f};
  hit.rotation = V{0, 90, 0};
  hit.active = false;
  root.Add(std::move(axe));
  root.Add(std::move(hit));
  p.Add(std::move(root));
  return p;
}

// Stones of the stone-throwers fly as rigid bodies.
Obj Stone(const std::string& kind, bool fire) {
  Obj p;
  p.name = kind;
  p.components.push_back(Component("Rigidbody", {{"mass", 40}}));
  p.components.push_back(Component("SphereCollider", {{"radius", 0.25}}));
  Obj root = Point("root", {});
  Obj t0 = Point("transform_0", {});
  t0.Add(Shape("stone", "sphere", Mat("stone"), {}, V{0.5f, 0.46f, 0.48f}));
  if (fire) {
    t0.Add(Shape("flame", "sphere", Mat("fire"), V{0, 0.06f, 0}, V{0.56f, 0.5f, 0.54f}));
    t0.Add(Along("trail", "cone", Mat("fire"), V{0, 0, -0.1f}, V{0, 0, -0.9f}, 0.4f, 0.4f));
  }
  root.Add(std::move(t0));
  Obj t1 = Point("transform_1", {});
  t1.active = false;
  t1.Add(Shape("stone", "sphere", Mat("stone"), {}, V{0.5f, 0.4f, 0.48f}));
  root.Add(std::move(t1));
  p.Add(std::move(root));
  p.id = kind + "_";
  p.components.push_back(Component("sc_stone", {{"projectile", fire ? kFireStoneKind : kStoneKind},
                                                {"deactivate_timer", 10},
                                                {"fire", fire},
                                                {"effect", Json::array({{{"template", "figures/siege_old/stone_dust"}},
                                                                        {{"template", "figures/siege_old/stone_splash"}}})},
                                                {"rigid_body", {{"ref", p.id}, {"component", "Rigidbody"}}},
                                                {"collision", {{"ref", p.id}, {"component", "SphereCollider"}}}}));
  return p;
}

}  // namespace

bool WriteRanged(const Context& c) {
  bool ok = true;
  auto put = [&](const std::string& path, const Obj& o) { ok = WriteJson(c, "figures/weapons/" + path + ".json", Template(o)) && ok; };
  for (int tier = 0; tier < 2; ++tier) {
    for (const char* look : {"short", "long", "recurve"}) put(std::string("bow/") + look + "_" + kTiers[tier], Bow(look, tier));
    for (const char* look : {"light", "heavy"}) put(std::string("crossbow/") + look + "_" + kTiers[tier], Crossbow(look, tier));
  }
  put("bow/quiver", Quiver());
  put("bow/arrow_hand", Arrow("arrow_hand", V{0, 0, 0}, V{0, 0.78f, 0}, 0.009f, true));
  put("crossbow/case", BoltCase());
  put("crossbow/bolt_hand", Arrow("bolt_hand", V{0, 0, 0}, V{0, 0.34f, 0}, 0.012f, false));
  const struct {
    int kind;
    const char* look;
  } thrown[] = {{kJavelin, "javelin"}, {kJavelin, "dart"}, {kJavelin, "pilum"},
                {kThrowing, "axe"},    {kThrowing, "knife"}, {kThrowing, "chakram"}};
  for (const auto& t : thrown) {
    const std::string base = std::string(KindFolder(t.kind)) + "/" + t.look;
    // Model 0 carries the one held ("pr"), which the throw hides and the next draw shows.
    Obj hand;
    hand.name = t.look;
    hand.Add(Lying(Thrown(t.kind, t.look, "pr")));
    put(base, hand);
    put(base + "_bundle", Bundle(t.kind, t.look));
    put(base + "_hand", Thrown(t.kind, t.look, std::string(t.look) + "_hand"));
  }
  return ok;
}

bool WriteProjectiles(const Context& c) {
  bool ok = true;
  auto put = [&](const Obj& o) { ok = WriteJson(c, "figures/projectiles/" + o.name + ".json", Template(o)) && ok; };
  auto flying = [&](Obj p, const Flight& f, bool stuck_model) {
    AddArrow(p, f, stuck_model);
    put(p);
  };
  flying(Flying("arrow", 0.78f, 0.009f, true, 0.08f), kArrowFlight, true);
  flying(Flying("bolt", 0.36f, 0.012f, false, 0.06f), kBoltFlight, true);
  flying(Flying("bolt_big", 1.3f, 0.03f, true, 0.2f), kBoltBigFlight, true);
  put(Stone("stone", false));
  put(Stone("fire_stone", true));
  flying(Flying("javelin", 1.4f, 0.022f, false, 0.15f), kJavelinFlight, true);
  flying(Flying("dart", 0.55f, 0.012f, true, 0.08f), kDartFlight, true);
  flying(FlyingAxe(), kAxeFlight, false);
  return ok;
}

}  // namespace assets::weapons
