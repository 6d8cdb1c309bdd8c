// The first-generation siege set: the landing ship, the first ram and the wheeled ram, the
// self-driven catapult and the wall towers, their wrecks, and the dust and splash a stone
// leaves where it lands. Machines face +z with the ground at y = 0.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../png_file.h"
#include "modules.h"
#include "siege_internal.h"

namespace assets {
namespace siege_old {

namespace {

using V = eng::Vector3;

const std::string kFolder = "figures/siege_old/";
const std::string kStone = "figures/projectiles/stone";
const std::string kFireStone = "figures/projectiles/fire_stone";
// Takes a bare name such as "wood" and gives "figures/siege_old/materials/wood". Materials adds
// ".mat.json" to the same string when it writes the file, so shapes and files agree as long as
// both go through here.
std::string Mat(const std::string& name) { return kFolder + "materials/" + name; }
Json TemplateRef(const std::string& path) { return {{"template", path}}; }
// Points at one component of the object with this id, where a plain Ref names just the object. The
// id must be one set on an Obj of the same template.
Json RefTo(const std::string& id, const std::string& component) {
  Json r = Ref(id);
  r["component"] = component;
  return r;
}
// The result is an array even for a single clip: {"siege_death/0"} becomes
// ["audio/siege_death/0"].
Json Clips(const std::vector<std::string>& clips) {
  Json out = Json::array();
  for (const std::string& c : clips) out.push_back("audio/" + c);
  return out;
}
// Carries no clip, so whatever plays it has to supply one; Splash writes out its own source
// because it needs a fixed clip.
Json Sound() {
  return Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 1.0}, {"max_distance", 150.0}});
}
Json Box(const V& center, const V& size) {
  return Component("BoxCollider", {{"center", Vec(center)}, {"size", Vec(size)}});
}

// ---- impact effects ----

// Soft round puffs: a bare particle quad shows as a hard-edged square of dust or spray.
const std::string kPuff = kFolder + "textures/puff";
constexpr int kPuffPx = 32;

// The colour bytes stay white and the shape lives in alpha alone, so the material's tint decides
// the colour and one texture serves dust, spray and foam.
std::string PuffPng() {
  std::vector<uint8_t> px(static_cast<size_t>(kPuffPx * kPuffPx * 4), 255);
  for (int y = 0; y < kPuffPx; ++y)
    for (int x = 0; x < kPuffPx; ++x) {
      // The half pixel samples at pixel centres, which keeps the puff symmetric: column 0 gives
      // -0.969 and column 31 gives +0.969.
      const float u = (static_cast<float>(x) + 0.5f) / kPuffPx * 2 - 1, v = (static_cast<float>(y) + 0.5f) / kPuffPx * 2 - 1;
      // 1 at the centre, 0 at radius 1. The corners lie at radius 1.37, and without the clamp
      // their t of -0.37 would come out of the curve below as about 0.51, leaving four visible
      // corners.
      const float t = std::clamp(1 - std::sqrt(u * u + v * v), 0.0f, 1.0f);
      // Smoothstep flattens the fade at the rim and at the centre, so no edge shows; t = 0.5 gives
      // alpha 128. The + 3 selects the alpha byte of an RGBA pixel.
      px[static_cast<size_t>((y * kPuffPx + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(t * t * (3 - 2 * t) * 255));
    }
  return png_file::Encode(kPuffPx, kPuffPx, px.data());
}

Json ParticleMat(const eng::Color& tint, bool soft) {
  Json m = {{"shader", "Particles/Alpha Blended"}, {"colors", {{"_TintColor", Col(tint)}}}};
  // Names the texture without its extension; Materials writes the picture itself to kPuff +
  // ".png".
  if (soft) m["textures"] = {{"_MainTex", {{"texture", kPuff}}}};
  return m;
}

// A one-shot burst of `count` particles, stopped until a stone plays it.
Obj Burst(const std::string& name, const std::string& material, float life, Json speed, Json size, float gravity,
          int count, float radius, const V& pos = {}) {
  Obj o = Point(name, pos);
  // The whole burst leaves at time 0: the steady rate is zero, minCount equals maxCount, and
  // maxParticles is the same number, so the cap does not cut into it.
  o.components = {
      Component("ParticleSystem",
                {{"main",
                  {{"duration", 1.0},
                   {"loop", false},
                   {"startLifetime", R(life)},
                   {"startSpeed", std::move(speed)},
                   {"startSize", std::move(size)},
                   {"gravityModifier", R(gravity)},
                   {"simulationSpace", 1},
                   {"playOnAwake", false},
                   {"maxParticles", count}}},
                 {"emission",
                  {{"enabled", true},
                   {"rateOverTime", 0.0},
                   {"bursts", Json::array({{{"time", 0.0}, {"minCount", count}, {"maxCount", count}}})}}},
                 {"shape", {{"enabled", true}, {"shapeType", 2}, {"radius", R(radius)}}}}),
      Component("ParticleSystemRenderer", {{"sharedMaterials", Json::array({material})}}),
  };
  return o;
}

// Entry 0 of a stone's effects: a cloud of dust and flung earth; the stone picks its clip.
Obj Dust() {
  // The root's name is also the file name RunSiegeOld writes, so renaming it moves the template.
  Obj root = Point("stone_dust", {});
  root.components = {Sound()};
  // The slightly negative gravity lets the cloud drift upwards, while the clods below have full
  // gravity and fall back.
  root.Add(Burst("dust", Mat("particle_dust"), 2.2f, Json::array({1.0, 3.5}), Json::array({1.2, 2.6}), -0.02f, 24, 1.2f));
  root.Add(Burst("earth", Mat("particle_earth"), 1.2f, Json::array({3.0, 7.0}), Json::array({0.1, 0.3}), 1.0f, 20, 0.4f));
  return root;
}

// Entry 1: a column of spray with its own clip.
Obj Splash() {
  Obj root = Point("stone_splash", {});
  // Repeats the settings of Sound() with a clip added; a change of range there has to be made here
  // too.
  root.components = {Component("AudioSource", {{"clip", "audio/stone_impact/0"},
                                               {"play_on_awake", false},
                                               {"spatial_blend", 1.0},
                                               {"max_distance", 150.0}})};
  // Spray is fast and falls under full gravity within 1.4 s; the foam is slow, weightless and
  // lasts 2.5 s, so it lingers after the column has gone.
  root.Add(Burst("spray", Mat("particle_water"), 1.4f, Json::array({5.0, 10.0}), Json::array({0.3, 0.8}), 1.0f, 40, 0.5f));
  root.Add(Burst("foam", Mat("particle_foam"), 2.5f, Json::array({0.5, 1.5}), Json::array({1.0, 2.0}), 0.0f, 12, 1.0f));
  return root;
}

// ---- wrecks ----

// Loose planks on bodies that the death scatters; each piece one renderer.
Obj Wreck(const std::string& name, const std::string& material, float half_x, float half_z, int count, uint64_t seed,
          uint64_t stream) {
  // The planks depend on seed and stream alone, so a rerun with the same seed gives the same
  // wreck. RunSiegeOld gives each wreck its own stream, so a new plank count in one leaves the
  // others as they were.
  Rng rng(seed, stream);
  Obj root = Point(name, {});
  root.components = {Sound()};
  for (int i = 0; i < count; ++i) {
    // Braces evaluate their values from left to right, so the order of the draws is fixed. Adding,
    // dropping or reordering a draw in this loop changes the planks that follow.
    const V size{static_cast<float>(R(rng.Range(0.2, 0.5), 3)), static_cast<float>(R(rng.Range(0.1, 0.25), 3)),
                 static_cast<float>(R(rng.Range(0.8, 2.2), 3))};
    // The half extents bound the plank centres, not their ends: the ship's 1.8 and 5.0 spread
    // centres over 3.6 by 10 m, and a plank up to 2.2 m long can reach beyond that.
    const V pos{static_cast<float>(R(rng.Range(-half_x, half_x), 3)), static_cast<float>(R(rng.Range(0.3, 1.5), 3)),
                static_cast<float>(R(rng.Range(-half_z, half_z), 3))};
    const V rot{static_cast<float>(rng.Int(-30, 30)), static_cast<float>(rng.Int(0, 360)), 0};
    Obj piece = Shape("piece_" + std::to_string(i), "box", Mat(material), pos, size, rot);
    piece.components.push_back(Component("Rigidbody", {{"mass", 60.0}, {"drag", 0.2}}));
    // A unit box, because the piece is already stretched to its size; giving the size again here
    // would count it twice.
    piece.components.push_back(Box({}, {1, 1, 1}));
    root.Add(std::move(piece));
  }
  return root;
}

// The health component every machine carries, its wreck and bar anchor.
Json Health(const std::string& id, const std::string& wreck, int health, bool de_activate) {
  // Relies on a naming rule: the caller must give its objects the ids id + "_top" and id +
  // "_body". The wreck must likewise be the name of a Wreck that RunSiegeOld writes, since the
  // reference is built from the folder and that name.
  return Component("sc_siege_old", {{"health", health},
                                    {"health_max", health},
                                    {"de_activate", de_activate},
                                    {"target_point", Ref(id + "_top")},
                                    {"body", Ref(id + "_body")},
                                    {"death_ob", TemplateRef(kFolder + wreck)},
                                    {"sound_death", Clips({"siege_death/0"})}});
}

// ---- the landing ship ----

Obj Ship() {
  Obj root = Point("ship", {});
  root.id = "ship";
  root.layer = 0;
  // Here and in the other builders a child is finished before its parent gets another one, so no
  // reference returned by Add has to outlive a later Add on the same parent. Keep to that when
  // adding parts.
  Obj& body = root.Add(Point("body", {}));
  body.id = "ship_body";
  body.Add(Shape("hull", "box", Mat("hull"), {0, 0.6f, 0}, {4.0f, 1.6f, 11.0f}));
  body.Add(Shape("bow", "box", Mat("hull"), {0, 0.8f, 6.0f}, {3.0f, 1.4f, 1.6f}, {0, 45, 0}));
  // The deck's top is at 1.42 + 0.04 = 1.46, just under the 1.5 at which the archer and swordsman
  // points stand; move them together.
  body.Add(Shape("deck", "box", Mat("wood"), {0, 1.42f, 0}, {3.8f, 0.08f, 10.6f}));
  body.Add(Shape("mast", "cylinder", Mat("wood_dark"), {0, 5.0f, -1.0f}, {0.25f, 3.6f, 0.25f}));
  body.Add(Shape("sail", "box", Mat("sail"), {0, 5.6f, -0.8f}, {3.4f, 2.8f, 0.05f}));
  // Each rail is 0.1 wide and fills the strip between the deck's edge at 1.9 and the hull's side
  // at 2.0.
  for (float x : {-1.95f, 1.95f}) body.Add(Shape("rail", "box", Mat("wood_dark"), {x, 1.75f, 0}, {0.1f, 0.6f, 10.6f}));
  // The ramp hinges at the bow, folded up (-60 about x) until the ship lands.
  Obj& ramp = root.Add(Point("platform", {0, 1.5f, 5.6f}, {-60, 0, 0}));
  // The script turns this empty hinge, not the plank. Its -60 must match platform_angle below, or
  // the ramp would jump when the script first sets it.
  ramp.id = "ship_platform";
  // Centred 2 m out with a length of 4 m, the plank has its near edge on the hinge. At the open
  // angle of 20 the far end drops 4 * sin 20 = 1.37 from 1.5, ending about 0.13 above the ground.
  ramp.Add(Shape("ramp", "box", Mat("wood"), {0, 0, 2.0f}, {2.4f, 0.12f, 4.0f}));
  Obj& archers = root.Add(Point("archer_points", {}));
  archers.id = "ship_archers";
  // Integer division makes rows of two: 0 and 1 stand at z = -3.5, 2 and 3 at z = -1.5, with odd
  // numbers on +x.
  for (int i = 0; i < 4; ++i)
    archers.Add(Point("archer_" + std::to_string(i), {i % 2 ? 1.3f : -1.3f, 1.5f, -3.5f + 2.0f * (i / 2)}));
  Obj& swordsmen = root.Add(Point("swordsman_points", {}));
  swordsmen.id = "ship_swordsmen";
  // Two rows of three, nearer the ramp than the archers: number 4 has column 1 and row 1, so it
  // stands at x = 0, z = 2.4.
  for (int i = 0; i < 6; ++i)
    swordsmen.Add(Point("swordsman_" + std::to_string(i), {-1.0f + (i % 3), 1.5f, 1.0f + 1.4f * (i / 3)}));
  Obj& stop = root.Add(Point("stop_ob", {0, 1.0f, 0}));
  stop.id = "ship_stop";
  // The obstacle is a little larger than the ship's collider, 4.4 by 12 m against 4.0 by 11.5, and
  // carving cuts that area out of the navigation mesh. It sits on its own child so that the script
  // can address it apart from the hull.
  stop.components = {Component("NavMeshObstacle", {{"shape", 1}, {"size", Vec({4.4f, 3.0f, 12.0f})}, {"carving", true}})};
  Obj& raft = root.Add(Point("plot", {0, 0, -7.5f}));
  raft.id = "ship_plot";
  // The raft starts hidden behind the stern, which ends at z = -5.5; the health component holds
  // the reference to it.
  raft.active = false;
  for (int i = 0; i < 5; ++i)
    raft.Add(Shape("log", "cylinder", Mat("wood_dark"), {-1.2f + 0.6f * i, 0.1f, 0}, {0.5f, 1.4f, 0.5f}, {90, 0, 0}));
  root.Add(Point("target_point", {0, 4.0f, 0})).id = "ship_top";
  // The order matters here: the raft is attached afterwards through index 2, which is Health after
  // the box and the sound. A component inserted ahead of it would send the raft to the wrong one.
  root.components = {
      Box({0, 0.8f, 0}, {4.0f, 1.8f, 11.5f}),
      Sound(),
      Health("ship", "ship_wreck", 5000, true),
      Component("sc_ship", {{"platform", Ref("ship_platform")},
                            {"platform_angle", -60},
                            {"platform_angle_open", 20},
                            {"stop_ob", Ref("ship_stop")},
                            {"archer_points", Ref("ship_archers")},
                            {"swordsman_points", Ref("ship_swordsmen")},
                            {"_collider", RefTo("ship", "BoxCollider")},
                            {"script_siege", RefTo("ship", "sc_siege_old")}}),
  };
  // The health component draws its raft from this; the ship's own fields keep the rest.
  root.components[2]["fields"]["plot"] = Ref("ship_plot");
  return root;
}

// ---- the rams ----

Obj WallCrusher() {
  Obj root = Point("wall_crusher2", {});
  // The short prefix is what Health receives, so the body and target point below have to be
  // "wc_body" and "wc_top".
  root.id = "wc";
  Obj& body = root.Add(Point("body", {}));
  body.id = "wc_body";
  body.Add(Shape("frame", "box", Mat("wood_dark"), {0, 1.0f, 0}, {1.8f, 0.3f, 4.6f}));
  // Turned 90 degrees about x, the upright cylinder lies along z, in the direction of the blow,
  // with the iron head at its front end.
  body.Add(Shape("log", "cylinder", Mat("wood"), {0, 1.6f, 0.4f}, {0.5f, 2.6f, 0.5f}, {90, 0, 0}));
  body.Add(Shape("head", "box", Mat("iron"), {0, 1.6f, 3.0f}, {0.6f, 0.6f, 0.4f}));
  // A wheel 1 m across with its centre at 0.5 just touches the ground; the quarter turn about z
  // lays its axle along x.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.5f, 1.5f})
      body.Add(Shape("wheel", "cylinder", Mat("wood_dark"), {x, 0.5f, z}, {1.0f, 0.1f, 1.0f}, {0, 0, 90}));
  root.Add(Point("target_point", {0, 3.0f, 0})).id = "wc_top";
  root.components = {
      Component("Rigidbody", {{"mass", 2000.0}, {"angularDrag", 2.0}, {"drag", 0.5}}),
      Box({0, 1.2f, 0.3f}, {2.0f, 1.8f, 5.4f}),
      Sound(),
      Health("wc", "wall_crusher2_wreck", 3000, false),
      Component("sc_wall_crusher2", {{"sound_hit", Clips({"siege_fire/1_ram"})},
                                     {"script_siege", RefTo("wc", "sc_siege_old")},
                                     {"rigid_body", RefTo("wc", "Rigidbody")}}),
  };
  return root;
}

// Unlike the wall crusher this ram rolls on wheel colliders and carries no health component, so it
// needs no body id, target point or wreck.
Obj WellCrusher() {
  Obj root = Point("well_crusher", {});
  root.id = "wel";
  root.Add(Shape("frame", "box", Mat("wood_dark"), {0, 1.0f, 0}, {1.8f, 0.3f, 4.6f}));
  root.Add(Shape("log", "cylinder", Mat("wood"), {0, 1.6f, 0.4f}, {0.5f, 2.6f, 0.5f}, {90, 0, 0}));
  Json wheels = Json::array();
  int i = 0;
  // The order of the loops is the order of the array handed to the script: wheels 0 and 1 are in
  // front, 2 and 3 behind. Swapping the z values would put the rear pair first.
  for (float z : {1.5f, -1.5f})  // the front pair steers
    for (float x : {-1.0f, 1.0f}) {
      Obj& w = root.Add(Point("wheel_" + std::to_string(i), {x, 0.8f, z}));
      // The counter advances here, after the name has used it, so "wheel_0" and "wel_wheel_0" are
      // the same wheel.
      w.id = "wel_wheel_" + std::to_string(i++);
      w.components = {Component("WheelCollider", {{"radius", 0.5}, {"suspensionDistance", 0.3}})};
      // The rim hangs 0.3 below the hub, the full suspension distance: 0.8 - 0.3 = 0.5, which is
      // the wheel's radius, so it is drawn touching the ground.
      w.Add(Shape("rim", "cylinder", Mat("wood_dark"), {0, -0.3f, 0}, {1.0f, 0.1f, 1.0f}, {0, 0, 90}));
      wheels.push_back(RefTo(w.id, "WheelCollider"));
    }
  root.components = {
      Component("Rigidbody", {{"mass", 1500.0}, {"angularDrag", 2.0}}),
      Box({0, 1.3f, 0.3f}, {2.0f, 1.2f, 5.4f}),
      Component("sc_well_crusher", {{"wheel_collider", wheels}, {"sound_hit", Clips({"siege_fire/1_ram"})}}),
  };
  return root;
}

// ---- the catapult ----

Obj CatapultOld() {
  Obj root = Point("catapult_old", {});
  root.id = "cat";
  Obj& body = root.Add(Point("body", {}));
  body.id = "cat_body";
  // The Animator sits on the body and not on the root because the clips address their track as
  // "arm", a direct child of this object. Renaming the arm or putting a level in between would
  // detach the animation.
  body.components = {Component("Animator", {{"runtimeAnimatorController", kFolder + "catapult_old/controller"}}),
                     Component("sc_tower_shoot", {{"script_catapult", RefTo("cat", "sc_catapult_old")},
                                                  {"bullet", Ref("cat_arm_stone")}})};
  body.Add(Shape("base", "box", Mat("wood_dark"), {0, 0.7f, 0}, {2.2f, 0.3f, 3.6f}));
  for (float x : {-0.9f, 0.9f}) body.Add(Shape("post", "box", Mat("wood"), {x, 1.6f, 0.2f}, {0.25f, 1.6f, 0.25f}));
  for (float x : {-1.2f, 1.2f})
    for (float z : {-1.3f, 1.3f})
      body.Add(Shape("wheel", "cylinder", Mat("wood_dark"), {x, 0.5f, z}, {1.0f, 0.1f, 1.0f}, {0, 0, 90}));
  // The arm swings about its axle from lying back to upright and throws.
  Obj& arm = body.Add(Point("arm", {0, 1.3f, 0.2f}, {-70, 0, 0}));
  // The beam's centre is half its length above the axle, so its foot stays on the pivot while the
  // arm turns. The arm's resting -70 is also the first key of the three clips, which keeps idle
  // from starting with a jump.
  arm.Add(Shape("beam", "box", Mat("wood"), {0, 1.4f, 0}, {0.25f, 2.8f, 0.25f}));
  arm.Add(Shape("cup", "box", Mat("wood_dark"), {0, 2.8f, 0}, {0.6f, 0.15f, 0.6f}));
  // This is the stone seen lying in the cup. sc_tower_shoot gets it under "bullet", while "bullet"
  // on sc_catapult_old is the template of the projectile.
  arm.Add(Shape("arm_stone", "sphere", Mat("stone"), {0, 3.05f, 0}, {0.5f, 0.5f, 0.5f})).id = "cat_arm_stone";
  // Near where the cup's stone is at release: with the arm at 10 degrees it stands at y = 1.3 +
  // 3.05 * cos 10 = 4.3 and z = 0.2 + 3.05 * sin 10 = 0.73. Moving the arm or its release angle
  // calls for moving this point.
  root.Add(Point("shoot_point", {0, 4.2f, 1.2f})).id = "cat_shoot";
  root.Add(Point("target_point", {0, 4.0f, 0})).id = "cat_top";
  root.components = {
      Component("Rigidbody", {{"mass", 1500.0}, {"angularDrag", 2.0}, {"drag", 0.5}}),
      Box({0, 1.3f, 0}, {2.4f, 2.0f, 3.8f}),
      Sound(),
      Health("cat", "catapult_old_wreck", 3000, false),
      Component("sc_catapult_old", {{"shoot_point", Ref("cat_shoot")},
                                    {"bullet", TemplateRef(kStone)},
                                    {"bullet_fire", TemplateRef(kFireStone)},
                                    {"animator", RefTo("cat_body", "Animator")},
                                    {"script_siege", RefTo("cat", "sc_siege_old")}}),
  };
  return root;
}

// ---- the wall towers ----

Obj TowerOld(int type) {
  // 0 selects the archer tower and any other value the stone thrower, here and in the choices
  // below.
  const std::string name = type == 0 ? "tower_old_archer" : "tower_old_stone";
  const std::string id = type == 0 ? "twa" : "tws";
  Obj root = Point(name, {});
  root.id = id;
  // The wall is 8 m high and centred at 4, so its top is at y = 8, where the turret stands. The
  // root's collider repeats the same box.
  Obj& body = root.Add(Shape("body", "box", Mat("wall"), {0, 4.0f, 0}, {4.0f, 8.0f, 4.0f}));
  body.id = id + "_body";
  root.Add(Shape("roof", "cone", Mat("roof"), {0, 10.6f, 0}, {4.6f, 1.6f, 4.6f})).id = id + "_roofed";
  // The turret turns in yaw on the top; its arm (or bow) tilts in pitch.
  Obj& turret = root.Add(Point("turret", {0, 8.0f, 0}));
  turret.id = id + "_turret";
  turret.Add(Shape("platform", "box", Mat("wood"), {0, 0.15f, 0}, {3.0f, 0.3f, 3.0f}));
  // Nesting the tilt inside the turret makes the pitch axis follow the yaw, while the platform, a
  // child of the turret alone, stays level.
  Obj& tilt = turret.Add(Point("turret2", {0, 1.0f, 0}));
  tilt.id = id + "_turret2";
  if (type == 0) {
    tilt.Add(Shape("bow", "box", Mat("wood_dark"), {0, 0, 0.4f}, {2.0f, 0.15f, 0.15f}));
    tilt.Add(Shape("stock", "box", Mat("wood"), {0, 0, 0}, {0.2f, 0.2f, 1.6f}));
  } else {
    tilt.Add(Shape("arm", "box", Mat("wood"), {0, 0, 0.6f}, {0.3f, 0.3f, 2.2f}));
    tilt.Add(Shape("cup", "box", Mat("wood_dark"), {0, 0.2f, 1.6f}, {0.6f, 0.15f, 0.6f}));
  }
  // Hung on the tilting part, the muzzle follows both yaw and pitch; the see point below hangs on
  // the turret and follows yaw alone.
  tilt.Add(Point("shoot_point", {0, 0.4f, 1.8f})).id = id + "_shoot";
  turret.Add(Point("see_point", {0, 1.2f, 0.5f})).id = id + "_see";
  root.Add(Point("target_point", {0, 9.0f, 0})).id = id + "_top";
  root.components = {
      Box({0, 4.0f, 0}, {4.0f, 8.0f, 4.0f}),
      Sound(),
      Health(id, "tower_old_wreck", 6000, false),
      Component("sc_tower_old", {{"type", type},
                                 {"arrow", 1},
                                 {"damage", type == 0 ? 60 : 500},
                                 {"roof", Ref(id + "_roofed")},
                                 {"body", Ref(id + "_body")},
                                 {"turret", Ref(id + "_turret")},
                                 {"turret2", Ref(id + "_turret2")},
                                 {"shoot_point", Ref(id + "_shoot")},
                                 {"see_point", Ref(id + "_see")},
                                 {"bullet", TemplateRef(kStone)},
                                 {"bullet_fire", TemplateRef(kFireStone)},
                                 {"sound", Clips({type == 0 ? "siege_fire/4_tower" : "siege_fire/0_catapult"})},
                                 {"script_siege", RefTo(id, "sc_siege_old")}}),
  };
  return root;
}

// The catapult's clips: idle, driving (rocking gently) and the throw, whose events release the
// stone and show a new one in the cup.
bool CatapultClips(const Context& c) {
  const std::string d = kFolder + "catapult_old/";
  using siege::Track;
  // Keys are time and degrees. Two equal keys look idle, but they hold the arm at its resting
  // angle for the whole loop.
  const Track hold{"arm", 'x', {{0, -70}, {1, -70}}};
  // Ends on the angle it starts with, so the loop has no visible seam.
  const Track rock{"arm", 'x', {{0, -70}, {0.5f, -66}, {1, -70}}};
  const Track swing{"arm", 'x', {{0, -70}, {0.35f, 10}, {2.0f, -70}}};
  // "Shoot" falls on the swing's key at 10 degrees, so retiming the throw means changing both.
  // "ShootFalse" comes at 1.9 s, just before the arm is back at rest at 2.0.
  const std::vector<siege::Event> events = {{0.35f, "Shoot"}, {1.9f, "ShootFalse"}};
  bool ok = siege::WriteClip(c, d + "idle", 1, "loop", {hold});
  ok = ok && siege::WriteClip(c, d + "drive", 1, "loop", {rock});
  // Clamping holds the last pose when the throw is over, so the arm waits at -70 instead of
  // throwing again until a transition takes it away.
  ok = ok && siege::WriteClip(c, d + "throw", 2.0f, "clamp_forever", {swing}, events);
  const auto to = [](const char* state, int doing, float exit = -1) {
    Json t = {{"to", state},
              {"duration", 0.1},
              {"conditions", Json::array({{{"parameter", "doing"}, {"mode", "equals"}, {"threshold", doing}}})}};
    // With the default of -1 the key is left out and the transition depends on "doing" alone; an
    // exit of 1 makes it wait for the end of the clip as well.
    if (exit >= 0) t["exitTime"] = exit;
    return t;
  };
  // The values of "doing" are 0 idle, 1 drive and 2 throw. The throw state has no way out for 2,
  // so while the value stays 2 the machine rests in the clamped end, and another throw needs 0 or
  // 1 in between.
  const Json controller = {
      {"parameters", Json::array({{{"name", "doing"}, {"type", "int"}}})},
      {"layers",
       Json::array({{{"name", "Base"},
                     {"states", Json::array({{{"name", "idle"},
                                              {"clip", d + "idle"},
                                              {"transitions", Json::array({to("drive", 1), to("throw", 2)})}},
                                             {{"name", "drive"},
                                              {"clip", d + "drive"},
                                              {"transitions", Json::array({to("idle", 0), to("throw", 2)})}},
                                             // A throw always ends before anything else.
                                             {{"name", "throw"},
                                              {"clip", d + "throw"},
                                              {"transitions", Json::array({to("idle", 0, 1), to("drive", 1, 1)})}}})}}})}};
  // The Animator names this file without the ".controller.json" ending, so the path must stay in
  // step with CatapultOld.
  return ok && WriteJson(c, d + "controller.controller.json", controller);
}

bool Materials(const Context& c) {
  const std::pair<const char*, eng::Color> solid[] = {
      {"wood", {0.55f, 0.38f, 0.2f, 1}}, {"wood_dark", {0.35f, 0.23f, 0.12f, 1}}, {"hull", {0.4f, 0.27f, 0.15f, 1}},
      {"sail", {0.85f, 0.8f, 0.68f, 1}}, {"iron", {0.32f, 0.33f, 0.36f, 1}},      {"stone", {0.45f, 0.44f, 0.42f, 1}},
      {"wall", {0.62f, 0.6f, 0.55f, 1}}, {"roof", {0.55f, 0.2f, 0.15f, 1}},
  };
  bool ok = true;
  // The && stops at the first failure, so the remaining materials and the puff are not written
  // after one fails.
  for (const auto& [name, col] : solid) ok = ok && WriteJson(c, Mat(name) + ".mat.json", MaterialJson("Standard", col));
  // Particle shaders tint at twice the colour: these are half of what shows.
  // Clods of earth stay hard-edged; dust, spray and foam are puffs, denser at their centre
  // than the squares were to show as much.
  struct Particle {
    const char* name;
    eng::Color tint;
    bool soft;
  };
  const Particle particles[] = {{"particle_dust", {0.3f, 0.26f, 0.2f, 0.45f}, true},
                                {"particle_earth", {0.16f, 0.12f, 0.08f, 0.5f}, false},
                                {"particle_water", {0.36f, 0.42f, 0.48f, 0.5f}, true},
                                {"particle_foam", {0.48f, 0.49f, 0.5f, 0.45f}, true}};
  for (const Particle& p : particles) ok = ok && WriteJson(c, Mat(p.name) + ".mat.json", ParticleMat(p.tint, p.soft));
  ok = ok && Write(c, kPuff + ".png", PuffPng());
  return ok;
}

}  // namespace

}  // namespace siege_old

bool RunSiegeOld(const Context& c) {
  using namespace siege_old;
  bool ok = Materials(c);
  // The write comes before "&& ok", so a failed template does not keep the later ones from being
  // written, yet the failure still shows in the result.
  const auto put = [&](const Obj& o) { ok = WriteJson(c, kFolder + o.name + ".json", Template(o)) && ok; };
  put(Dust());
  put(Splash());
  put(Ship());
  put(WallCrusher());
  put(WellCrusher());
  put(CatapultOld());
  put(TowerOld(0));
  put(TowerOld(1));
  // Streams 1 to 4 go out in the order of the calls. A new wreck belongs at the end; put in
  // between, it would shift the streams after it and reshuffle those wrecks.
  uint64_t stream = 1;
  put(Wreck("ship_wreck", "hull", 1.8f, 5.0f, 14, c.seed, stream++));
  put(Wreck("wall_crusher2_wreck", "wood", 0.9f, 2.2f, 8, c.seed, stream++));
  put(Wreck("catapult_old_wreck", "wood", 1.0f, 1.6f, 8, c.seed, stream++));
  put(Wreck("tower_old_wreck", "wall", 2.0f, 2.0f, 12, c.seed, stream++));
  // The clips are called first so that they are written even when something before them has
  // failed.
  return CatapultClips(c) && ok;
}

}  // namespace assets
