// Siege engines: catapult (mangonel and trebuchet), ballista, rams, siege tower and wall
// tower, each with the named points the battle code looks up, crew places, a collider, its
// "idle", "move", "load", "fire" clips and a wreck; the gate, bomb and explosion are in
// siege_fort.cpp.
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "data/records/items.h"
#include "data/resources.h"
#include "data/sc_info.h"
#include "modules.h"
#include "siege_internal.h"

namespace assets {

namespace siege {

namespace {

using V = eng::Vector3;
constexpr double kPi = 3.14159265358979323846;

// A turn about one axis as [x, y, z, w]. Dividing by 360 instead of 180 gives the half angle a
// quaternion needs: 90 degrees about x becomes about [0.7071, 0, 0, 0.7071]. An axis letter other
// than x, y or z would leave the vector part zero.
Json Quat(char axis, double degrees) {
  const double h = degrees * kPi / 360.0;
  const double s = R(std::sin(h), 6), w = R(std::cos(h), 6);
  return Json::array({axis == 'x' ? s : 0.0, axis == 'y' ? s : 0.0, axis == 'z' ? s : 0.0, w});
}

}  // namespace

// A material's path without its extension. Materials adds ".mat.json" to the same path, so a name
// used here needs an entry in that table.
std::string Mat(const std::string& name) { return kFigures + "materials/" + name; }


// The wheel's origin is its hub, so a clip can turn it in place. The unit cylinder is 2 tall,
// hence width / 2, and the 90 degrees about z lay its axis along x. The spoke is 0.04 wider than
// the rim, so it shows on both sides and makes the rolling visible.
Obj Wheel(const std::string& name, const V& pos, float radius, float width) {
  Obj w = Point(name, pos);
  w.Add(Shape("rim", "cylinder", Mat("wood_dark"), {}, {2 * radius, width / 2, 2 * radius}, {0, 0, 90}));
  w.Add(Shape("spoke", "box", Mat("iron"), {0, 0, 0}, {width + 0.04f, 1.9f * radius, 0.12f}));
  return w;
}

Obj HealthBar(float height) {
  Obj p = Point("health_parent", {0, height, 0});
  p.Add(Shape("health_back", "box", Mat("health_back"), {0, 0, 0.01f}, {1.7f, 0.22f, 0.02f}));
  // The pivot sits at the bar's left end: the fill is 1.6 wide and centred 0.8 to the right, so
  // scaling health_mesh along x shortens the bar towards the left instead of towards its middle.
  Obj& fill = p.Add(Point("health_mesh", {-0.8f, 0, 0}));
  fill.Add(Shape("fill", "box", Mat("health_fill"), {0.8f, 0, 0}, {1.6f, 0.16f, 0.03f}));
  return p;
}

Json BoxCollider(const V& center, const V& size, bool trigger) {
  Json f = {{"center", Vec(center)}, {"size", Vec(size)}};
  // The key is written only for a trigger; a solid collider relies on the component's default.
  if (trigger) f["is_trigger"] = true;
  return Component("BoxCollider", f);
}

Json Body(float mass) { return Component("Rigidbody", {{"mass", R(mass)}, {"angularDrag", 2.0}, {"drag", 0.5}}); }

Json Sound() {
  return Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 1.0}, {"max_distance", 120.0}});
}

// The four clip names are fixed, so the folder must hold all of them, and the clip writers below
// use the same names. Both catapults share the "catapult" folder and both rams share "ram". The
// engine starts in its idle clip.
Json Player(const std::string& folder) {
  Json clips = Json::array();
  for (const char* n : {"idle", "move", "load", "fire"}) clips.push_back(kClips + folder + "/" + n);
  return Component("Animation", {{"clip", kClips + folder + "/idle"}, {"clips", clips}, {"play_automatically", true}});
}

// Turns tracks into a clip file. A channel without keys is left out of its bone, so the clip says
// nothing about that part of the pose; this lets a track move an object without also fixing its
// rotation or scale.
bool WriteClip(const Context& c, const std::string& rel, float length, const std::string& wrap,
               const std::vector<Track>& tracks, const std::vector<Event>& events) {
  Json bones = Json::array();
  for (const Track& t : tracks) {
    Json b = {{"path", t.path}};
    if (!t.position.empty()) {
      Json k = Json::array();
      for (const auto& [time, v] : t.position) k.push_back({R(time), R(v.x), R(v.y), R(v.z)});
      b["position"] = {{"keys", k}};
    }
    if (!t.rotation.empty()) {
      Json k = Json::array();
      for (const auto& [time, deg] : t.rotation) {
        Json key = Quat(t.axis, deg);
        // The time goes in front of the quaternion, giving five numbers per key: 90 degrees about
        // x at 0.5 s is about [0.5, 0.7071, 0, 0, 0.7071].
        key.insert(key.begin(), R(time));
        k.push_back(key);
      }
      b["rotation"] = {{"interpolation", "slerp"}, {"keys", k}};
    }
    if (!t.scale.empty()) {
      Json k = Json::array();
      for (const auto& [time, v] : t.scale) k.push_back({R(time), R(v.x), R(v.y), R(v.z)});
      b["scale"] = {{"keys", k}};
    }
    bones.push_back(b);
  }
  Json j = {{"frame_rate", 30}, {"length", R(length)}, {"wrap_mode", wrap}, {"bones", bones}};
  // A clip without events carries no "events" key at all.
  if (!events.empty()) {
    Json e = Json::array();
    for (const Event& ev : events) e.push_back({{"time", R(ev.time)}, {"function", ev.function}});
    j["events"] = e;
  }
  return WriteJson(c, rel + ".clip.json", j);
}

// The circumference used as a time in seconds, so at normal playback the wheel matches a ground
// speed of one unit per second. A radius of 0.5 gives 3.142.
float RollLength(float radius) { return static_cast<float>(R(2 * kPi * radius, 3)); }

// One full turn in five keys; radius 0.5 puts them at about 0, 0.79, 1.57, 2.36 and 3.14 s. The
// last key, 360 degrees, is the same pose as the first, so the loop has no jump. Quat does not
// wrap its angle, so w runs 1, 0.71, 0, -0.71, -1 and neighbouring keys stay on the same side for
// slerp.
Track Roll(const std::string& path, float radius) {
  const float len = RollLength(radius);
  Track t{path};
  // Quarter turns: slerp between keys 90 degrees apart keeps the sense of the turn.
  for (int i = 0; i <= 4; ++i) t.rotation.push_back({len * i / 4, 90.0f * i});
  return t;
}

// Scatters the pieces over a rectangle of twice half_x by twice half_z around the origin. The same
// seed, stream and piece list give the same draws, and a separate stream per wreck keeps a change
// to one from shifting the others.
Json Wreck(const std::string& name, const std::vector<Piece>& pieces, float half_x, float half_z, uint64_t seed,
           uint64_t stream) {
  Rng rng(seed, stream);
  Obj root = Point(name, {});
  root.components.push_back(Sound());
  int i = 0;
  for (const Piece& p : pieces) {
    // A log (a cylinder longer than wide) lies on its side, not on end.
    const bool log = p.shape == "cylinder" && p.size.y > p.size.x;
    // Five numbers are drawn per piece, log or not, and the braces evaluate them left to right, so
    // the layout depends on this order. The height is 0.4 of the thickness, a little under half,
    // so pieces settle into the ground: a beam 0.25 thick lies at 0.1.
    const V pos{static_cast<float>(rng.Range(-half_x, half_x)),
                static_cast<float>(R((log ? p.size.x : p.size.y) * 0.4, 3)),
                static_cast<float>(rng.Range(-half_z, half_z))};
    // A log gets 90 degrees about x to lay it down, and its z tilt shrinks from 35 to at most 7
    // degrees either way.
    const V rot{static_cast<float>(rng.Range(-35, 35) + (log ? 90 : 0)), static_cast<float>(rng.Range(0, 360)),
                static_cast<float>(rng.Range(-35, 35) * (log ? 0.2 : 1))};
    root.Add(Shape("piece_" + std::to_string(i++), p.shape, p.material, pos, p.size, rot));
  }
  return Template(root);
}

namespace {

// The points every engine carries; positions per engine.
struct Points {
  // Callers fill this by position, so the order of the fields matters. Engines that add their
  // points with with_shot false leave shot empty.
  V shot, camera, target, find, see, center;
  V camera_rot{12, 0, 0};
  float health = 4;
};
// Pass with_shot false when the engine has its own shot_point deeper in its tree, as the catapults
// and the ballista head do. A second one here would give two objects the same id in TagNamed.
void AddPoints(Obj& root, const Points& p, bool with_shot = true) {
  if (with_shot) root.Add(Point("shot_point", p.shot));
  root.Add(Point("camera_point", p.camera, p.camera_rot));
  root.Add(Point("target_point", p.target));
  root.Add(Point("find_point", p.find));
  root.Add(Point("see_point", p.see));
  root.Add(Point("center_point", p.center));
  root.Add(HealthBar(p.health));
}

// "places" holding place_0.. in order; place 0 is the controlling one.
Obj Places(const std::vector<std::pair<V, float>>& at) {
  // The numbering has no gaps, which AddEngine relies on when it counts the places. The float
  // beside each position is the yaw in degrees.
  Obj h = Point("places", {});
  for (size_t i = 0; i < at.size(); ++i) h.Add(Point("place_" + std::to_string(i), at[i].first, {0, at[i].second, 0}));
  return h;
}

// Hubs stand one radius above the ground, so the rims touch y = 0. Front is +z.
void AddWheels(Obj& root, float x, float z_front, float z_back, float radius, float width) {
  root.Add(Wheel("wheel_fl", {-x, radius, z_front}, radius, width));
  root.Add(Wheel("wheel_fr", {x, radius, z_front}, radius, width));
  root.Add(Wheel("wheel_bl", {-x, radius, z_back}, radius, width));
  root.Add(Wheel("wheel_br", {x, radius, z_back}, radius, width));
}
// These paths start at the template's root, so the wheels must stay direct children of it under
// the names AddWheels gives them.
std::vector<Track> Rolls(float radius) {
  return {Roll("wheel_fl", radius), Roll("wheel_fr", radius), Roll("wheel_bl", radius), Roll("wheel_br", radius)};
}

// ---- the engine component ----
// The engine turns the horizontal part to its offset + the aim's yaw and pitches the vertical
// part against the aim's pitch, so the head sits turned round under the vertical part and the
// horizontal offset is half a turn (kTurretYaw).
constexpr float kTurretYaw = 180;

// EnumSiegeType, EnumTarget, EnumProjectile and EnumCamera values as the engine reads them.
enum Kind { kCatapult = 0, kRam = 1, kSiegeTower = 2, kBalista = 3, kTower = 4 };
enum Target { kMan = 1, kSiege = 2, kGate = 3 };
constexpr int kStone = 3, kBolt = 1, kBoltBig = 2;
constexpr int kCameraCatapult = 8, kCameraBalista = 9;

// Filled by position in the AddEngine calls, so a new field belongs at the end with a default, as
// crew has.
struct Siege {
  std::string file;  // figures/siege/<file>; its wreck is <file>_wreck
  Kind type;
  bool controlled;
  std::vector<int> target_type;
  int projectile;
  float speed;
  int health;
  int camera;
  const char* fire_sound;  // audio/siege_fire/<name>
  bool crew = true;        // the wall tower shoots by itself
};

// Gives an object its own name as id when the name is in the set, through the whole tree. Listed
// names must therefore be unique within a template; unlisted ones, such as the siege tower's two
// sets of point_0 to point_3, may repeat.
void TagNamed(Obj& o, const std::set<std::string>& names) {
  if (names.count(o.name)) o.id = o.name;
  for (Obj& c : o.children) TagNamed(c, names);
}

// Searches depth first and counts the root itself.
bool HasNamed(const Obj& o, const std::string& name) {
  if (o.name == name) return true;
  for (const Obj& c : o.children)
    if (HasNamed(c, name)) return true;
  return false;
}

// With a component type the reference names that component on the object, otherwise the object
// itself.
Json RefOf(const std::string& id, const std::string& component = "") {
  Json r = Ref(id);
  if (!component.empty()) r["component"] = component;
  return r;
}

// The sc_siege of a template: its kind and numbers, and its named parts by reference.
void AddEngine(Obj& root, const Siege& e) {
  // Call this once the named parts and the components it refers to are in place: ids and
  // references come from what the tree holds at this moment, and a part added later would get
  // neither.
  root.id = "engine";
  const std::vector<std::string> parts = {"shot_point",        "camera_point",      "target_point",
                                          "find_point",        "see_point",         "center_point",
                                          "health_parent",     "health_mesh",       "visual_projectile",
                                          "shot_point_parent", "turret_horizontal", "turret_vertical"};
  std::set<std::string> named(parts.begin(), parts.end());
  // Counts place_0, place_1 and so on until the first missing number; a place after a gap would be
  // left out.
  int places = 0;
  while (HasNamed(root, "place_" + std::to_string(places))) named.insert("place_" + std::to_string(places++));
  TagNamed(root, named);
  Json f = Json::object();
  f["health"] = e.health;
  f["health_max"] = e.health;
  f["speed"] = R(e.speed);
  f["collision"] = RefOf("engine", "BoxCollider");
  bool has_body = false;
  // The siege tower and the wall tower have no Rigidbody, so the field is left out for them
  // instead of referring to a component that does not exist.
  for (const Json& c : root.components) has_body = has_body || c.value("type", "") == "Rigidbody";
  if (has_body) f["rigid_body"] = RefOf("engine", "Rigidbody");
  f["anim_component"] = RefOf("engine", "Animation");
  f["audio_source"] = RefOf("engine", "AudioSource");
  f["death_object"] = {{"template", kFigures + e.file + "_wreck"}};
  // Parts an engine lacks get no field: the rams have no visual_projectile, and only the catapults
  // have a shot_point_parent.
  for (const std::string& n : parts)
    if (HasNamed(root, n)) f[n] = RefOf(n);
  // Without a crew the list stays empty even if the template has place objects, as on the wall
  // tower.
  Json place = Json::array();
  if (e.crew)
    for (int i = 0; i < places; ++i) place.push_back({{"point", RefOf("place_" + std::to_string(i))}, {"anim", 0}});
  f["place"] = place;
  f["sound_move"] = {{"audio", "audio/siege_move/0"}, {"volume", 0.5}};
  f["sound_fire"] = {{"volume", 0.8}, {"sound", Json::array({std::string("audio/siege_fire/") + e.fire_sound})}};
  f["sound_load"] = {{"volume", 0.6}, {"sound", Json::array({"audio/siege_load/0"})}};
  f["sound_death"] = {{"volume", 0.9}, {"sound", Json::array({"audio/siege_death/0"})}};
  f["target_type"] = e.target_type;
  f["type"] = static_cast<int>(e.type);
  f["projectile"] = e.projectile;
  f["camera_type"] = e.camera;
  f["controlled"] = e.controlled;
  f["takeover"] = e.crew;
  // The icon number is the engine's kind, so both rams share one and both catapults share another.
  f["kill_icon"] = static_cast<int>(e.type);
  if (HasNamed(root, "turret_horizontal")) f["turret_horizontal_angle"] = R(kTurretYaw);
  root.components.push_back(Component("sc_siege", f));
}

// ---- catapults ----
constexpr float kCatapultWheel = 0.5f;
// Tilt about x in degrees, 0 being upright. At -70 the arm lies back towards -z, nearly level; at
// 15 it leans forward past upright.
constexpr float kArmLoaded = -70, kArmThrown = 15;

// One builder for both sizes: the trebuchet has a higher axle, an arm twice as long and a
// counterweight. The arm pivots on the axle and the wheels have the same radius, so both can play
// the same clips.
Json Catapult(bool trebuchet) {
  const float axle = trebuchet ? 3.6f : 1.6f, arm = trebuchet ? 6.0f : 3.0f, half = 0.9f;
  Obj root = Point(trebuchet ? "Trebuchet" : "Mangonel", {});
  // The box is 1.2 axle heights tall and centred at 0.6, so it stands exactly on the ground: for
  // the mangonel, from 0 to 1.92. The NavMeshObstacle at the end repeats this centre and size;
  // change both together.
  root.components = {Body(trebuchet ? 3000 : 1500), BoxCollider({0, axle * 0.6f, 0}, {2.4f, axle * 1.2f, 4.2f}),
                     Sound(), Player("catapult")};
  AddStream(root);
  Obj& body = root.Add(Point("body", {}));
  for (float x : {-half, half}) {
    body.Add(Shape("rail", "box", Mat("wood"), {x, 0.6f, 0}, {0.25f, 0.25f, 4}));
    // Runs from the rail's height of 0.6 up to the axle: with an axle at 1.6 the post is 1.0 tall
    // and centred at 1.1.
    body.Add(Shape("upright", "box", Mat("wood"), {x, (axle + 0.6f) / 2, 0}, {0.22f, axle - 0.6f, 0.22f}));
    body.Add(Shape("brace", "box", Mat("wood"), {x, (axle + 0.6f) / 2, -0.7f}, {0.16f, axle, 0.16f}, {-30, 0, 0}));
  }
  for (float z : {-1.8f, 1.8f}) body.Add(Shape("cross", "box", Mat("wood"), {0, 0.6f, z}, {2.05f, 0.22f, 0.25f}));
  body.Add(Shape("axle", "cylinder", Mat("iron"), {0, axle, 0}, {0.18f, 1.0f, 0.18f}, {0, 0, 90}));
  body.Add(Shape("stop_beam", "box", Mat("wood_dark"), {0, axle + 0.7f, 0.5f}, {2.0f, 0.25f, 0.25f}));
  body.Add(Shape("winch", "cylinder", Mat("wood_dark"), {0, 0.9f, -1.6f}, {0.3f, 0.8f, 0.3f}, {0, 0, 90}));
  AddWheels(root, 1.1f, 1.4f, -1.4f, kCatapultWheel, 0.2f);

  // The pivot that the clips key as "arm". It starts at the loaded angle, which the idle clip also
  // holds, so nothing jumps when the clip begins.
  Obj& a = root.Add(Point("arm", {0, axle, 0}, {kArmLoaded, 0, 0}));
  a.Add(Shape("beam", "box", Mat("wood"), {0, arm / 2 - (trebuchet ? 1.0f : 0.2f), 0}, {0.2f, arm, 0.2f}));
  a.Add(Shape("cup", "box", Mat("wood_dark"), {0, arm - 0.1f, 0.15f}, {0.6f, 0.15f, 0.6f}));
  if (trebuchet) a.Add(Shape("counterweight", "box", Mat("stone"), {0, -1.4f, 0}, {1.0f, 1.0f, 1.0f}));
  // A child of the arm, so the stone swings with the cup. Its name is one that AddEngine looks
  // for.
  a.Add(Shape("visual_projectile", "sphere", Mat("shot_stone"), {0, arm + 0.15f, 0.15f}, {0.45f, 0.45f, 0.45f}));

  // The release point: the cup at the top of the throw.
  const double t = kArmThrown * kPi / 180;
  // The arm's tip at the throw angle, measured from the axle. For the mangonel that is about y =
  // 1.6 + 3 * 0.966 = 4.50 and z = 3 * 0.259 = 0.78.
  const V release{0, static_cast<float>(R(axle + arm * std::cos(t))), static_cast<float>(R(arm * std::sin(t)))};
  // Hangs on the root, not on the arm, so the release point stays still while the arm swings.
  Obj& parent = root.Add(Point("shot_point_parent", release));
  parent.Add(Point("shot_point", {0, 0, 0.3f}));
  AddPoints(root,
            {{},
             {0, axle + 3, -8},
             {0, 0, 40},
             {0, 0, -2.6f},
             {0, axle + 0.5f, 1.2f},
             {0, axle * 0.7f, 0},
             {12, 0, 0},
             axle + arm + 0.8f},
            false);
  root.Add(Places({{{0, 0, -2.4f}, 0}, {{-1.5f, 0, -1.0f}, 90}, {{1.5f, 0, -1.0f}, -90}, {{0, 0, -3.2f}, 0}}));
  // The two differ here in file, speed and health; the trebuchet is slower and tougher. The file
  // name also selects the wreck, so it must match the name in Engines.
  AddEngine(root, {trebuchet ? "trebuchet" : "catapult", kCatapult, true, {kGate, kSiege, kMan}, kStone,
                   trebuchet ? 1.5f : 2.0f, trebuchet ? 1500 : 1000, kCameraCatapult, "0_catapult"});
  // A hole in the walking mesh where it stands: its crew, mostly in front of it with the
  // army, walks round it to the find point behind instead of into its body, where they
  // stuck for good.
  root.components.push_back(Component("NavMeshObstacle", {{"shape", 1},
                                                          {"center", Vec({0, axle * 0.6f, 0})},
                                                          {"size", Vec({2.4f, axle * 1.2f, 4.2f})},
                                                          {"carving", true},
                                                          {"carving_move_threshold", 0.5}}));
  root.components.push_back(CatapultDriver());
  return Template(root);
}

// Serves both catapults, since the tracks hold angles and wheel turns but no arm lengths. The
// clips join end to end: fire goes from loaded to thrown and holds, load starts at thrown and
// returns to the angle idle holds.
bool CatapultClips(const Context& c) {
  const std::string d = kClips + "catapult/";
  Track hold{"arm", 'x', {{0, kArmLoaded}}};
  bool ok = WriteClip(c, d + "idle", 1, "loop", {hold});
  ok = ok && WriteClip(c, d + "move", RollLength(kCatapultWheel), "loop", Rolls(kCatapultWheel));
  // The stone leaves at half the clip (the engine's default event fraction): the arm is up.
  ok =
      ok && WriteClip(c, d + "fire", 1, "once", {{"arm", 'x', {{0, kArmLoaded}, {0.5f, kArmThrown}, {1, kArmThrown}}}});
  // Starts at the angle fire ends on; a different first key would make the arm jump between the
  // two clips.
  ok = ok && WriteClip(c, d + "load", 2.5f, "once", {{"arm", 'x', {{0, kArmThrown}, {2.5f, kArmLoaded}}}});
  return ok;
}

// ---- ballista head, also on the wall tower ----
constexpr float kBowLoaded = 25, kBowLoose = -10;
// The string's z on the head: it starts behind the bow's pivots, which are at 0.9, and ends just
// in front of them.
constexpr float kStringLoaded = 0.35f, kStringLoose = 0.95f;

// Height is where the turning part sits on its carrier. The nesting turret_horizontal,
// turret_vertical, head is spelled out in the clip paths below, so a renamed or moved part needs
// those changed too.
Obj BallistaHead(float height) {
  Obj h = Point("turret_horizontal", {0, height, 0});
  h.Add(Shape("mount", "cylinder", Mat("wood_dark"), {0, 0.15f, 0}, {0.5f, 0.15f, 0.5f}));
  Obj& pitch = h.Add(Point("turret_vertical", {0, 0.45f, 0}));
  Obj& v = pitch.Add(Point("head", {}, {0, kTurretYaw, 0}));
  v.Add(Shape("stock", "box", Mat("wood"), {0, 0, 0.2f}, {0.3f, 0.22f, 2.2f}));
  v.Add(Shape("bow_frame", "box", Mat("iron"), {0, 0, 0.9f}, {0.5f, 0.4f, 0.2f}));
  // Each limb reaches outward from its pivot, so the yaw swings the tip. The angles and the
  // string's position match BowPose when loaded, so the template already stands in the idle pose.
  Obj& l = v.Add(Point("bow_l", {-0.25f, 0, 0.9f}, {0, -kBowLoaded, 0}));
  l.Add(Shape("limb", "box", Mat("wood_dark"), {-0.55f, 0, 0}, {1.1f, 0.1f, 0.1f}));
  Obj& r = v.Add(Point("bow_r", {0.25f, 0, 0.9f}, {0, kBowLoaded, 0}));
  r.Add(Shape("limb", "box", Mat("wood_dark"), {0.55f, 0, 0}, {1.1f, 0.1f, 0.1f}));
  Obj& s = v.Add(Point("string", {0, 0.14f, kStringLoaded}));
  s.Add(Shape("cord", "box", Mat("rope"), {}, {1.6f, 0.03f, 0.03f}));
  v.Add(Shape("visual_projectile", "box", Mat("iron"), {0, 0.16f, 0.9f}, {0.06f, 0.06f, 1.3f}));
  // Just past the tip of the shown bolt, which is centred at 0.9 and 1.3 long and so ends at 1.55.
  v.Add(Point("shot_point", {0, 0.16f, 1.6f}));
  return h;
}

// Paths from the template's root; they hold for the ballista and the wall tower because both add
// the head directly to the root.
const std::string kBowL = "turret_horizontal/turret_vertical/head/bow_l";
const std::string kBowR = "turret_horizontal/turret_vertical/head/bow_r";
const std::string kString = "turret_horizontal/turret_vertical/head/string";

// A still pose with one key per track. The left arm mirrors the right, and the string has an empty
// rotation list because it only slides.
std::vector<Track> BowPose(float bow, float string) {
  return {{kBowL, 'y', {{0, -bow}}}, {kBowR, 'y', {{0, bow}}}, {kString, 'x', {}, {{0, {0, 0.14f, string}}}}};
}

// Writes the four clips for an engine that carries the head. The ballista passes its wheel turns
// as the move tracks; the wall tower has no wheels and passes none.
bool HeadClips(const Context& c, const std::string& folder, std::vector<Track> move, float move_length) {
  const std::string d = kClips + folder + "/";
  bool ok = WriteClip(c, d + "idle", 1, "loop", BowPose(kBowLoaded, kStringLoaded));
  // An empty list becomes the loaded pose, so the clip still holds the bow rather than having no
  // bones.
  if (move.empty()) move = BowPose(kBowLoaded, kStringLoaded);
  ok = ok && WriteClip(c, d + "move", move_length, "loop", move);
  // The arms snap forward by half the clip, when the bolt leaves.
  ok = ok && WriteClip(c, d + "fire", 0.6f, "once",
                       {{kBowL, 'y', {{0, -kBowLoaded}, {0.3f, -kBowLoose}, {0.6f, -kBowLoose}}},
                        {kBowR, 'y', {{0, kBowLoaded}, {0.3f, kBowLoose}, {0.6f, kBowLoose}}},
                        {kString, 'x', {}, {{0, {0, 0.14f, kStringLoaded}}, {0.3f, {0, 0.14f, kStringLoose}}}}});
  // Begins at the loose pose that fire ends in and finishes at the loaded pose that idle holds.
  ok = ok && WriteClip(c, d + "load", 2, "once",
                       {{kBowL, 'y', {{0, -kBowLoose}, {2, -kBowLoaded}}},
                        {kBowR, 'y', {{0, kBowLoose}, {2, kBowLoaded}}},
                        {kString, 'x', {}, {{0, {0, 0.14f, kStringLoose}}, {2, {0, 0.14f, kStringLoaded}}}}});
  return ok;
}

constexpr float kBallistaWheel = 0.35f;

Json Ballista() {
  Obj root = Point("Ballista", {});
  root.components = {Body(600), BoxCollider({0, 0.8f, 0}, {1.6f, 1.6f, 2.4f}), Sound(), Player("ballista")};
  AddStream(root);
  Obj& body = root.Add(Point("body", {}));
  body.Add(Shape("bed", "box", Mat("wood"), {0, 0.55f, 0}, {1.2f, 0.2f, 2.2f}));
  body.Add(Shape("trail", "box", Mat("wood"), {0, 0.45f, -1.3f}, {0.25f, 0.18f, 1.0f}, {-10, 0, 0}));
  AddWheels(root, 0.75f, 0.7f, -0.7f, kBallistaWheel, 0.14f);
  // 0.65 is the top of the bed, which is centred at 0.55 and 0.2 thick.
  root.Add(BallistaHead(0.65f));
  // The first point is empty and with_shot is false because the head already carries shot_point,
  // which has to turn with it.
  AddPoints(root, {{}, {0, 2.2f, -4.5f}, {0, 0, 40}, {0, 0, -2.0f}, {0, 1.3f, 0.5f}, {0, 0.8f, 0}, {12, 0, 0}, 2.2f},
            false);
  root.Add(Places({{{0, 0, -1.3f}, 0}, {{-1.0f, 0, 0}, 90}}));
  AddEngine(root, {"ballista", kBalista, true, {kMan, kSiege}, kBoltBig, 3, 600, kCameraBalista, "3_balista"});
  root.components.push_back(BallistaDriver());
  return Template(root);
}

// ---- rams ----
constexpr float kRamWheel = 0.45f;
// The log hangs on two chains of this length, so it swings level along their arc.
constexpr float kRamHang = 2.2f, kRamChain = 1.1f;

// The covered ram adds a roof and two more crew places, and is heavier, slower and tougher. Both
// variants keep the same wheels and swinging group, so one set of clips fits both.
Json Ram(bool covered) {
  Obj root = Point(covered ? "Covered ram" : "Battering ram", {});
  root.components = {Body(covered ? 2500 : 1800), BoxCollider({0, 1.3f, 0.3f}, {2.4f, 2.6f, 5.4f}), Sound(),
                     Player("ram")};
  AddStream(root);
  Obj& frame = root.Add(Point("frame", {}));
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-2.0f, 2.0f}) frame.Add(Shape("post", "box", Mat("wood"), {x, 1.3f, z}, {0.2f, 1.8f, 0.2f}));
    frame.Add(Shape("top_beam", "box", Mat("wood"), {x, 2.25f, 0}, {0.22f, 0.22f, 4.3f}));
    frame.Add(Shape("bottom_beam", "box", Mat("wood"), {x, 0.45f, 0}, {0.22f, 0.22f, 4.3f}));
  }
  frame.Add(Shape("hang_beam", "box", Mat("wood_dark"), {0, 2.3f, 0}, {2.0f, 0.2f, 0.25f}));
  if (covered) {
    Obj& roof = root.Add(Point("roof", {}));
    roof.Add(Shape("roof_l", "box", Mat("hide"), {-0.6f, 2.7f, 0}, {1.5f, 0.1f, 4.6f}, {0, 0, 30}));
    roof.Add(Shape("roof_r", "box", Mat("hide"), {0.6f, 2.7f, 0}, {1.5f, 0.1f, 4.6f}, {0, 0, -30}));
  }
  AddWheels(root, 1.1f, 1.6f, -1.6f, kRamWheel, 0.2f);
  // The clips move this whole group by position, so the chains shift along with the log instead of
  // tilting. Its height is the rest position RamAt gives for 0 degrees.
  Obj& ram = root.Add(Point("ram", {0, kRamHang, 0}));
  for (float z : {-0.6f, 0.6f}) ram.Add(Shape("chain", "box", Mat("rope"), {0, -0.5f, z}, {0.05f, 1.0f, 0.05f}));
  // The -1.1 repeats kRamChain as a plain number, so a new chain length has to be entered here, on
  // the head and in the shot point too. Scaled by 2.5, the 2-tall cylinder is 5 long and reaches
  // from z = -2.1 to 2.9.
  ram.Add(Shape("log", "cylinder", Mat("wood_dark"), {0, -1.1f, 0.4f}, {0.45f, 2.5f, 0.45f}, {90, 0, 0}));
  ram.Add(Shape("head", "box", Mat("iron"), {0, -1.1f, 3.0f}, {0.55f, 0.55f, 0.4f}));
  // The shot point is the middle of the iron head's front face: 3.0 plus half of 0.4 along z, at
  // height 2.2 - 1.1.
  AddPoints(root,
            {{0, 1.1f, 3.2f}, {0, 4, -8}, {0, 0, 30}, {2.2f, 0, 0}, {0, 2.0f, 2.5f}, {0, 1.2f, 0}, {12, 0, 0}, 3.6f});
  std::vector<std::pair<V, float>> places = {
      {{-0.5f, 0, -1.2f}, 0}, {{0.5f, 0, -1.2f}, 0}, {{-0.5f, 0, 0}, 0}, {{0.5f, 0, 0}, 0}};
  // Appended, so the first four places keep their numbers and these become place_4 and place_5.
  if (covered) places.insert(places.end(), {{{-0.5f, 0, 1.2f}, 0}, {{0.5f, 0, 1.2f}, 0}});
  root.Add(Places(places));
  // Not driven by hand: its driver runs it with any crew, and a hand-driven engine forgets its
  // enemy, for a ram the gate, when someone takes its controlling place.
  AddEngine(root, {covered ? "covered_ram" : "ram", kRam, false, {kGate}, kStone, covered ? 1.8f : 2.0f,
                   covered ? 2500 : 1500, kCameraCatapult, "1_ram"});
  root.components.push_back(RamDriver());
  return Template(root);
}

// The group's position for a swing angle: it rises by chain * (1 - cos) and shifts by -chain *
// sin. At 35 degrees that is about y = 2.40, z = -0.63; at -40 about y = 2.46, z = 0.71.
V RamAt(float degrees) {
  const double a = degrees * kPi / 180;
  return {0, static_cast<float>(R(kRamHang + kRamChain * (1 - std::cos(a)))),
          static_cast<float>(R(-kRamChain * std::sin(a)))};
}

bool RamClips(const Context& c) {
  const std::string d = kClips + "ram/";
  // Positive angles swing the log back; it strikes forward at half the clip.
  auto swing = [](std::vector<std::pair<float, float>> keys) {
    Track t{"ram"};
    for (const auto& [time, deg] : keys) t.position.push_back({time, RamAt(deg)});
    return t;
  };
  bool ok = WriteClip(c, d + "idle", 1, "loop", {swing({{0, 0}})});
  std::vector<Track> move = Rolls(kRamWheel);
  // Sways 6 degrees back at half a wheel turn and is at rest again by the end, so it loops in step
  // with the wheels.
  move.push_back(swing({{0, 0}, {RollLength(kRamWheel) / 2, 6}, {RollLength(kRamWheel), 0}}));
  ok = ok && WriteClip(c, d + "move", RollLength(kRamWheel), "loop", move);
  // Draws back to 35 degrees by 0.4 s, strikes through to -40 at 0.6 s, and is back at rest when
  // the clip ends.
  ok = ok && WriteClip(c, d + "fire", 1.2f, "once", {swing({{0, 0}, {0.4f, 35}, {0.6f, -40}, {1.2f, 0}})});
  ok = ok && WriteClip(c, d + "load", 1.5f, "once", {swing({{0, 0}, {0.5f, 10}, {1.0f, -5}, {1.5f, 0}})});
  return ok;
}

// ---- siege tower ----
constexpr float kTowerWheel = 0.6f, kTowerTop = 9.0f;
constexpr float kPlatformClosed = -60;  // the tower driver's default closed angle; 0 lies level on the wall

// The deck height kTowerTop places the top floor, platform, hatch and troop points, so those move
// together. The collider, walls and corner posts use plain numbers and have to be changed by hand.
Json SiegeTower() {
  Obj root = Point("Siege tower", {});
  // No body: the tower driver moves it along its route.
  root.components = {BoxCollider({0, 4.9f, 0}, {3.2f, 9.8f, 3.2f}), Sound(), Player("siege_tower")};
  AddStream(root);
  Obj& frame = root.Add(Point("frame", {}));
  for (float x : {-1.5f, 1.5f}) frame.Add(Shape("side", "box", Mat("hide"), {x, 5.2f, 0}, {0.12f, 8.8f, 3.0f}));
  frame.Add(Shape("back", "box", Mat("hide"), {0, 5.2f, -1.5f}, {3.0f, 8.8f, 0.12f}));
  frame.Add(Shape("front", "box", Mat("wood"), {0, 4.5f, 1.5f}, {3.0f, 7.4f, 0.12f}));
  for (float y : {0.8f, 3.6f, 6.3f, kTowerTop})
    frame.Add(Shape("floor", "box", Mat("wood"), {0, y, 0}, {3.1f, 0.15f, 3.1f}));
  for (float x : {-1.45f, 1.45f})
    for (float z : {-1.45f, 1.45f})
      frame.Add(Shape("corner", "box", Mat("wood_dark"), {x, 5.0f, z}, {0.25f, 10.0f, 0.25f}));
  AddWheels(root, 1.65f, 1.1f, -1.1f, kTowerWheel, 0.3f);

  // The hinge line: the plank is 3.5 long and centred 1.75 out, so its near edge lies on this
  // point. At -60 degrees its far end stands about 3 units higher than the hinge.
  Obj& platform = root.Add(Point("platform", {0, kTowerTop, 1.55f}, {kPlatformClosed, 0, 0}));
  platform.Add(Shape("plank", "box", Mat("wood"), {0, 0.05f, 1.75f}, {2.6f, 0.12f, 3.5f}));
  // The shutter is 1 tall and centred 0.5 up, so it turns about its lower edge; the clips' -80
  // degrees drop it backwards.
  Obj& hatch = root.Add(Point("hatch", {0, kTowerTop + 1.0f, -1.5f}));
  hatch.Add(Shape("shutter", "box", Mat("wood_dark"), {0, 0.5f, 0}, {2.0f, 1.0f, 0.1f}));

  // Four across the front of the deck at x = -1.05, -0.35, 0.35 and 1.05. The 0.08 puts them on
  // the floor's surface, as the floor is 0.15 thick and centred on kTowerTop.
  Obj& archers = root.Add(Point("archer_points", {}));
  for (int i = 0; i < 4; ++i)
    archers.Add(Point("point_" + std::to_string(i), {-1.05f + 0.7f * i, kTowerTop + 0.08f, 0.9f}));
  // Two rows of two behind the archers: odd numbers stand at x = 0.6 and even ones at -0.6, with 0
  // and 1 in the nearer row and 2 and 3 at z = -1.0.
  Obj& swords = root.Add(Point("swordsman_points", {}));
  for (int i = 0; i < 4; ++i)
    swords.Add(Point("point_" + std::to_string(i), {i % 2 ? 0.6f : -0.6f, kTowerTop + 0.08f, i < 2 ? -0.2f : -1.0f}));

  AddPoints(root, {{0, kTowerTop + 1.5f, 1.5f},
                   {0, 12, -12},
                   {0, 0, 20},
                   {0, 0, -2.4f},
                   {0, kTowerTop + 1.5f, 1.4f},
                   {0, 4.5f, 0},
                   {20, 0, 0},
                   kTowerTop + 3});
  root.Add(Places(
      {{{0, 0, -2.2f}, 0}, {{-1.0f, 0, -2.2f}, 0}, {{1.0f, 0, -2.2f}, 0}, {{-2.1f, 0, 0}, 90}, {{2.1f, 0, 0}, -90}}));
  // The empty braces give the engine an empty target_type list.
  AddEngine(root, {"siege_tower", kSiegeTower, false, {}, kStone, 1, 3000, kCameraCatapult, "2_siege_tower"});
  // Built after AddEngine, so the root passed in already has its ids and its sc_siege.
  root.components.push_back(SiegeTowerDriver(root));
  return Template(root);
}

// Fire opens the hatch to -80 by half its length and keeps it there; load starts at -80 and shuts
// it to the 0 that idle holds.
bool TowerClips(const Context& c) {
  // The platform belongs to the tower driver, so no clip keys it.
  const std::string d = kClips + "siege_tower/";
  bool ok = WriteClip(c, d + "idle", 1, "loop", {{"hatch", 'x', {{0, 0}}}});
  ok = ok && WriteClip(c, d + "move", RollLength(kTowerWheel), "loop", Rolls(kTowerWheel));
  ok = ok && WriteClip(c, d + "fire", 1, "once", {{"hatch", 'x', {{0, 0}, {0.5f, -80}, {1, -80}}}});
  ok = ok && WriteClip(c, d + "load", 1, "once", {{"hatch", 'x', {{0, -80}, {1, 0}}}});
  return ok;
}

// ---- wall tower ----
constexpr float kWallTop = 10.0f;

// A fixed engine: speed 0, no wheels and no Rigidbody. kWallTop places the keep, the merlons, the
// head and the points together.
Json WallTower() {
  Obj root = Point("Wall tower", {});
  root.components = {BoxCollider({0, kWallTop / 2, 0}, {4.2f, kWallTop, 4.2f}), Sound(), Player("wall_tower")};
  AddStream(root);
  Obj& walls = root.Add(Point("walls", {}));
  walls.Add(Shape("keep", "box", Mat("wall"), {0, kWallTop / 2, 0}, {4.0f, kWallTop, 4.0f}));
  // The first four merlons line the front and the other four the back, each row at x = -1.6,
  // -0.53, 0.54 and 1.61.
  for (int i = 0; i < 8; ++i) {
    const float a = -1.6f + (i % 4) * 1.07f;
    const V pos = i < 4 ? V{a, kWallTop + 0.4f, 1.8f} : V{a, kWallTop + 0.4f, -1.8f};
    walls.Add(Shape("merlon", "box", Mat("wall"), pos, {0.6f, 0.8f, 0.4f}));
  }
  root.Add(BallistaHead(kWallTop));
  AddPoints(root,
            {{},
             {0, kWallTop + 3, -6},
             {0, 0, 40},
             {0, kWallTop, -1.2f},
             {0, kWallTop + 1.2f, 1.8f},
             {0, kWallTop - 1, 0},
             {20, 0, 0},
             kWallTop + 2.5f},
            false);
  root.Add(Places({{{0, kWallTop, -1.0f}, 0}}));
  // The final false turns the crew off, so place_0 exists as an object but is not listed in the
  // engine's places, and takeover is false.
  AddEngine(root, {"wall_tower", kTower, false, {kMan, kSiege}, kBolt, 0, 5000, kCameraBalista, "4_tower", false});
  root.components.push_back(TowerDriver(root));
  return Template(root);
}

// What RunSiege needs for one engine: the builder of its template, and the pieces and half extents
// of its wreck. The name must equal the file given to AddEngine, which refers to the wreck by it.
struct Engine {
  std::string name;
  std::function<Json()> make;
  std::vector<Piece> wreck;
  float half_x, half_z;
};

// The order matters: RunSiege numbers the wrecks' random streams along this list, so an entry put
// in the middle rearranges the wrecks after it. Add new engines at the end.
std::vector<Engine> Engines() {
  const Piece beam{"box", Mat("wood"), {0.25f, 0.25f, 3.5f}}, short_beam{"box", Mat("wood"), {0.22f, 0.22f, 1.6f}};
  const Piece wheel{"cylinder", Mat("wood_dark"), {1.0f, 0.1f, 1.0f}}, plank{"box", Mat("wood"), {1.2f, 0.1f, 2.4f}};
  const Piece hide{"box", Mat("hide"), {1.6f, 0.08f, 2.4f}}, block{"box", Mat("wall"), {1.0f, 0.7f, 0.8f}};
  // The one piece here that Wreck treats as a log, because its y of 2.0 exceeds its x of 0.45; the
  // wheels are cylinders too but flat.
  const Piece log{"cylinder", Mat("wood_dark"), {0.45f, 2.0f, 0.45f}};
  return {
      {"catapult",
       [] { return Catapult(false); },
       {beam, beam, short_beam, short_beam, wheel, wheel, wheel},
       1.6f,
       2.2f},
      {"trebuchet",
       [] { return Catapult(true); },
       {beam, beam, beam, beam, short_beam, wheel, wheel, block},
       2.0f,
       3.0f},
      {"ballista", Ballista, {short_beam, short_beam, wheel, wheel, plank}, 1.0f, 1.4f},
      {"ram", [] { return Ram(false); }, {beam, beam, short_beam, wheel, wheel, log}, 1.5f, 2.5f},
      {"covered_ram", [] { return Ram(true); }, {beam, beam, hide, hide, wheel, wheel, log}, 1.5f, 2.5f},
      {"siege_tower", SiegeTower, {beam, beam, beam, plank, plank, hide, hide, hide, wheel, wheel, wheel}, 3.0f, 3.0f},
      {"wall_tower", WallTower, {block, block, block, block, block, block, block, block, short_beam}, 2.8f, 2.8f},
  };
}

bool Materials(const Context& c) {
  const std::pair<const char*, eng::Color> mats[] = {
      {"wood", {0.55f, 0.38f, 0.2f, 1}},       {"wood_dark", {0.35f, 0.23f, 0.12f, 1}},
      {"iron", {0.32f, 0.33f, 0.36f, 1}},      {"rope", {0.7f, 0.62f, 0.45f, 1}},
      {"hide", {0.6f, 0.5f, 0.38f, 1}},        {"stone", {0.45f, 0.44f, 0.42f, 1}},
      {"shot_stone", {0.5f, 0.48f, 0.45f, 1}}, {"wall", {0.62f, 0.6f, 0.55f, 1}},
      {"health_back", {0.1f, 0.1f, 0.1f, 1}},  {"health_fill", {0.2f, 0.85f, 0.2f, 1}},
      {"bomb", {0.15f, 0.14f, 0.13f, 1}},      {"fuse", {0.8f, 0.7f, 0.5f, 1}},
      {"spark", {1.0f, 0.75f, 0.2f, 1}},
  };
  bool ok = true;
  // After the first failed write the remaining materials are skipped.
  for (const auto& [name, col] : mats) ok = ok && WriteJson(c, Mat(name) + ".mat.json", MaterialJson("Standard", col));
  return ok;
}

}  // namespace
}  // namespace siege

// Writes materials, then each engine with its wreck, then the shared clips, then the gate, bomb
// and explosion. The first failure stops the writes after it, and files already written stay.
bool RunSiege(const Context& c) {
  using namespace siege;
  bool ok = Materials(c);
  // Goes up by one per wreck, so the catapult's wreck uses stream 1 and the trebuchet's stream 2.
  uint64_t stream = 1;
  for (const Engine& e : Engines()) {
    ok = ok && WriteJson(c, kFigures + e.name + ".json", e.make());
    ok = ok && WriteJson(c, kFigures + e.name + "_wreck.json",
                         Wreck(e.name + "_wreck", e.wreck, e.half_x, e.half_z, c.seed, stream++));
  }
  ok = ok && CatapultClips(c) && RamClips(c) && TowerClips(c);
  ok = ok && HeadClips(c, "ballista", Rolls(kBallistaWheel), RollLength(kBallistaWheel));
  // The empty track list makes the move clip hold the loaded bow for one second.
  ok = ok && HeadClips(c, "wall_tower", {}, 1);
  return ok && WriteGate(c) && WriteBomb(c) && WriteExplosion(c);
}

// Points the listed entries of info.objects at the templates RunSiege writes, replacing any
// res_objects they had. The paths have no extension. The ballista and the wall tower are not in
// this list.
void LinkSiege(sc_info& info) {
  const std::pair<int, const char*> links[] = {
      {84, "ram"}, {85, "covered_ram"}, {86, "siege_tower"}, {91, "catapult"}, {92, "trebuchet"}};
  for (const auto& [index, name] : links) {
    // An index beyond the list or an empty entry is passed over quietly, so a shorter object table
    // still links the rest.
    if (index >= static_cast<int>(info.objects.size()) || !info.objects[index]) continue;
    auto res = std::make_shared<ResourcesTransforms>();
    res->path = {siege::kFigures + name};
    info.objects[index]->res_objects = res;
  }
}

}  // namespace assets
