// The templates the battle manager names: the soldier (the root the outfit dresses: body,
// sounds, name label, aim and spine pivots), the melee weapon trigger, the burning and
// oil-soaked effects, the carried flags and bomb; and the participant record the connection
// logic makes for each player and bot.
//
// The soldier faces +z with his feet at the origin; the body model goes under the root.
#include <string>

#include "battle.h"
#include "battle_hud.h"

namespace assets::battle {

namespace {

using V = eng::Vector3;
using C = eng::Color;

const std::string kMaterials = kFolder + "materials/";
std::string Mat(const std::string& name) { return kMaterials + name; }

Obj Label(const std::string& name, const V& pos, const C& color) {
  Obj o = Point(name, pos);
  o.id = name;
  o.components.push_back(Component("TextMesh", {{"color", Col(color)},
                                                {"characterSize", 0.18},
                                                {"fontSize", 13},
                                                {"anchor", 4},  // middle centre
                                                {"alignment", 1}}));
  return o;
}

// The squad marker at the feet: a ring in the side's colour, a team badge over the head
// (shown by the battle's badge setting) and a brighter ring while the squad is selected.
Obj SquadMarker() {
  Obj root = Point("squad_gui", {});
  root.id = "squad_gui";
  Obj plane = Shape("plane", "cylinder", Mat("select_red"), {0, 0.02f, 0}, {0.9f, 0.005f, 0.9f});
  plane.id = "squad_plane";
  Obj badge = Shape("team_point", "sphere", Mat("team_red"), {0, 2.45f, 0}, {0.12f, 0.12f, 0.12f});
  badge.id = "squad_team_point";
  Obj select = Shape("plane_select", "cylinder", Mat("marker"), {0, 0.015f, 0}, {1.1f, 0.004f, 1.1f});
  select.id = "squad_plane_select";
  select.active = false;
  root.components.push_back(Component("sc_scuad_soldier", {{"plane", RefTo("squad_plane", "MeshRenderer")},
                                                           {"team_point", RefTo("squad_team_point", "MeshRenderer")},
                                                           {"plane_select", RefTo("squad_plane_select")}}));
  root.Add(std::move(plane));
  root.Add(std::move(badge));
  root.Add(std::move(select));
  return root;
}

// The squad object: its destination marker is the first child (detached when the squad
// starts), and the marker's first child shows by its colour whether the squad is selected.
Obj Squad() {
  Obj root = Point("Squad", {});
  root.id = "squad";
  Obj marker = Point("target_point", {});
  marker.id = "squad_target_point";
  // Large enough to find from the squad map's camera high above the field.
  marker.Add(Shape("flag", "cone", Mat("marker"), {0, 2.2f, 0}, {2.4f, 2.0f, 2.4f}, {180, 0, 0}));
  root.components.push_back(Component("sc_squad_soldiers", {{"target_point", RefTo("squad_target_point")}}));
  root.Add(std::move(marker));
  return root;
}

Obj Soldier() {
  Obj root;
  root.name = "soldier";
  root.id = "soldier";
  root.layer = 11;  // a team 0 body until SetTeam places him
  // Rotations stay frozen: the soldier turns his transform himself.
  const int upright = 16 | 32 | 64;
  root.components.push_back(Component("sc_man", {{"optimize_grounded", true},
                                                 {"rb_constraints", upright},
                                                 {"material", 0},  // flesh, the damage sounds' first row
                                                 {"fe_distance_type", 1},
                                                 {"visibling", false},
                                                 // Everyone but the local player is posed by the bone player.
                                                 {"lod_controller", true},
                                                 {"rotate_object", RefTo("rotate_object")},
                                                 {"aim_point_parent", RefTo("aim_point_parent")},
                                                 {"aim_point", RefTo("aim_point")},
                                                 {"audio_source", RefTo("audio_effects", "AudioSource")},
                                                 {"audio_source_voice", RefTo("audio_voice", "AudioSource")},
                                                 {"audio_source_step", RefTo("audio_steps", "AudioSource")},
                                                 {"sphere", RefTo("sphere")},
                                                 {"capsule_collider", RefTo("soldier", "CapsuleCollider")},
                                                 {"text_name", RefTo("name", "TextMesh")},
                                                 {"text_name_fon", RefTo("name_fon", "TextMesh")},
                                                 {"net_view", RefTo("soldier", "NetworkView")},
                                                 {"script_squad_gui", RefTo("squad_gui", "sc_scuad_soldier")}}));
  // Online every soldier is a networked object: the local player's own, or the room's.
  root.components.push_back(Component("NetworkView", {{"send_rate", 10.0}}));
  // Its state stream; offline it removes itself and the view.
  root.components.push_back(Component("sc_man_network"));
  root.components.push_back(Component("Rigidbody", {{"mass", 70.0},
                                                    {"drag", 0.0},
                                                    {"angularDrag", 0.05},
                                                    {"useGravity", true},
                                                    {"isKinematic", false},
                                                    {"constraints", upright}}));
  // The free-physics shape; ground following shortens it to lift the feet over bumps.
  root.components.push_back(Component(
      "CapsuleCollider", {{"radius", 0.3}, {"height", 1.8}, {"direction", 1}, {"center", Vec({0, 0.9f, 0})}}));

  Obj spine = Point("rotate_object", {0, 1.1f, 0});
  spine.id = "rotate_object";
  root.Add(std::move(spine));
  Obj aim = Point("aim_point_parent", {0, 1.55f, 0});
  aim.id = "aim_point_parent";
  Obj target = Point("aim_point", {0, 0, 5});
  target.id = "aim_point";
  aim.Add(std::move(target));
  root.Add(std::move(aim));
  root.Add(SoundSource("audio_effects", {0, 1.2f, 0}, 2, 60));
  root.Add(SoundSource("audio_voice", {0, 1.65f, 0}, 2, 80));
  root.Add(SoundSource("audio_steps", {0, 0.05f, 0}, 2, 30));
  // The name over the head, off until SetName shows it; its shadow copy just below.
  Obj name = Label("name", {0, 2.25f, 0}, {1, 1, 1, 1});
  name.active = false;
  name.Add(Label("name_fon", {0.006f, -0.006f, 0.004f}, {0, 0, 0, 0.8f}));
  root.Add(std::move(name));
  Obj sphere = Shape("sphere", "sphere", Mat("marker"), {0, 2.0f, 0}, {0.2f, 0.2f, 0.2f});
  sphere.id = "sphere";
  sphere.active = false;
  root.Add(std::move(sphere));
  root.Add(SquadMarker());
  return root;
}

// Hung on the right item point turned (0, -90, 0); the code scales the first child to
// (0.25, 0.25, reach + 0.1), so the unit box reaches from the grip along z, and the blow
// lands at the hit point near its end.
Obj WeaponController() {
  Obj root = Point("weapon_controller", {});
  Obj trigger = Point("trigger", {});
  trigger.id = "trigger";  // the trigger component names its collider and hit point by id
  trigger.layer = 13;
  trigger.components.push_back(
      Component("BoxCollider", {{"is_trigger", true}, {"center", Vec({0, 0, 0.5f})}, {"size", Vec({1, 1, 1})}}));
  Obj hit = Point("hit_point", {0, 0, 0.85f});
  hit.id = "hit_point";
  trigger.Add(std::move(hit));
  trigger.components.push_back(Component("sc_weapon_controller",
                                         {{"collision", {{"ref", "trigger"}, {"component", "BoxCollider"}}},
                                          {"hit_point", {{"ref", "hit_point"}}}}));
  root.Add(std::move(trigger));
  return root;
}

// A soldier-sized column of particles with the effect's own sound source.
Obj Effect(const std::string& name, const std::string& material, Json speed, Json size, float gravity, int rate) {
  Obj root = Point(name, {});
  root.components.push_back(
      Component("AudioSource",
                {{"play_on_awake", false}, {"spatial_blend", 1.0}, {"min_distance", 2.0}, {"max_distance", 60.0}}));
  Obj body = Point("particles", {0, 0.9f, 0});
  body.components.push_back(Component("ParticleSystem", {{"main",
                                                          {{"duration", 1.0},
                                                           {"loop", true},
                                                           {"startLifetime", Json::array({0.4, 0.9})},
                                                           {"startSpeed", std::move(speed)},
                                                           {"startSize", std::move(size)},
                                                           {"gravityModifier", R(gravity)},
                                                           {"simulationSpace", 1},
                                                           {"playOnAwake", true},
                                                           {"maxParticles", rate * 2}}},
                                                         {"emission", {{"enabled", true}, {"rateOverTime", rate}}},
                                                         {"shape",
                                                          {{"enabled", true},
                                                           {"shapeType", 5},  // box
                                                           {"scale", Vec({0.5f, 1.6f, 0.4f})}}},
                                                         {"randomSeed", 11},
                                                         {"useAutoRandomSeed", false}}));
  body.components.push_back(Component("ParticleSystemRenderer", {{"sharedMaterials", Json::array({material})}}));
  root.Add(std::move(body));
  return root;
}

// A pole along +x from below the grip (the item point holds it upright) with the cloth near the top.
Obj Flag(const std::string& name, const std::string& cloth) {
  Obj root = Point(name, {});
  root.Add(Shape("pole", "cylinder", Mat("pole"), {0.8f, 0, 0}, {0.05f, 1.2f, 0.05f}, {0, 0, 90}));
  root.Add(Shape("cloth", "box", Mat(cloth), {1.65f, 0, 0.33f}, {0.55f, 0.02f, 0.6f}));
  return root;
}

Obj Bomb() {
  Obj root = Point("bomb", {});
  root.Add(Shape("keg", "cylinder", Mat("keg"), {0, -0.22f, 0}, {0.32f, 0.2f, 0.32f}));
  for (int i = 0; i < 2; ++i)
    root.Add(
        Shape("hoop_" + std::to_string(i), "cylinder", Mat("hoop"), {0, i ? -0.1f : -0.34f, 0}, {0.34f, 0.02f, 0.34f}));
  root.Add(Shape("fuse", "cylinder", Mat("fuse"), {0, 0.0f, 0}, {0.02f, 0.04f, 0.02f}));
  return root;
}

// The tavern musician's lute: it plays the five melodies a conversation orders, by number.
Obj Lute() {
  Obj root = Point("lute", {});
  root.id = "lute";
  root.Add(Shape("body", "sphere", Mat("keg"), {0, -0.14f, 0}, {0.24f, 0.3f, 0.08f}));
  root.Add(Shape("neck", "box", Mat("keg"), {0, 0.16f, 0}, {0.04f, 0.32f, 0.02f}));
  root.Add(Shape("head", "box", Mat("hoop"), {0, 0.34f, 0}, {0.05f, 0.06f, 0.025f}));
  root.components.push_back(Component("AudioSource", {{"play_on_awake", false},
                                                      {"spatial_blend", 1.0},
                                                      {"min_distance", 2.0},
                                                      {"max_distance", 25.0}}));
  Json sound = Json::array();
  for (const std::string& m : kMelodies) sound.push_back({{"audio", "audio/melody/" + m}, {"volume", 0.7}});
  root.components.push_back(Component("sc_take_object", {{"audio_source", RefTo("lute", "AudioSource")}, {"sound", sound}}));
  return root;
}

// A participant of a round-mode battle: its record and the view its owner streams it by.
Obj ParticipantRecord() {
  Obj root = Point("player_info", {});
  root.components.push_back(Component("sc_player_info"));
  root.components.push_back(Component("NetworkView"));
  return root;
}

Json ParticleMat(const C& tint, bool additive) {
  return {{"shader", additive ? "Particles/Additive" : "Particles/Alpha Blended"},
          {"colors", {{"_TintColor", Col(tint)}}}};
}

}  // namespace

Json RefTo(const std::string& id, const std::string& component) {
  Json r = Ref(id);
  if (!component.empty()) r["component"] = component;
  return r;
}

Obj SoundSource(const std::string& name, const eng::Vector3& pos, float min_distance, float max_distance) {
  Obj o = Point(name, pos);
  o.id = name;
  o.components.push_back(Component("AudioSource", {{"play_on_awake", false},
                                                   {"spatial_blend", 1.0},
                                                   {"min_distance", R(min_distance)},
                                                   {"max_distance", R(max_distance)}}));
  return o;
}

bool WriteTemplates(const Context& c) {
  bool ok = WriteJson(c, kSoldier + ".json", Template(Soldier()));
  ok = WriteJson(c, kWeaponController + ".json", Template(WeaponController())) && ok;
  ok = WriteJson(c, kSquad + ".json", Template(Squad())) && ok;
  ok = WriteJson(
           c, kFireMan + ".json",
           Template(Effect("fire_man", Mat("fire"), Json::array({0.5, 1.5}), Json::array({0.25, 0.55}), -0.2f, 60))) &&
       ok;
  ok = WriteJson(
           c, kSmolaMan + ".json",
           Template(Effect("smola_man", Mat("oil"), Json::array({0.1, 0.4}), Json::array({0.1, 0.25}), 0.6f, 40))) &&
       ok;
  ok = WriteJson(c, kCarry + "flag_0.json", Template(Flag("flag_0", "cloth_red"))) && ok;
  ok = WriteJson(c, kCarry + "flag_1.json", Template(Flag("flag_1", "cloth_blue"))) && ok;
  ok = WriteJson(c, kCarry + "bomb.json", Template(Bomb())) && ok;
  ok = WriteJson(c, kCarry + "lute.json", Template(Lute())) && ok;
  ok = WriteJson(c, kFolder + "player_info.json", Template(ParticipantRecord())) && ok;

  struct Material {
    const char* name;
    C color;
  } solid[] = {{"marker", {1, 0.85f, 0.1f, 1}},       {"pole", {0.33f, 0.22f, 0.12f, 1}},
               {"cloth_red", {0.75f, 0.1f, 0.1f, 1}}, {"cloth_blue", {0.12f, 0.25f, 0.75f, 1}},
               {"keg", {0.45f, 0.3f, 0.16f, 1}},      {"hoop", {0.2f, 0.2f, 0.22f, 1}},
               {"fuse", {0.8f, 0.75f, 0.6f, 1}}};
  for (const Material& m : solid) ok = WriteJson(c, Mat(m.name) + ".mat.json", MaterialJson("Standard", m.color)) && ok;
  ok = WriteJson(c, Mat("fire") + ".mat.json", ParticleMat({1.0f, 0.55f, 0.15f, 0.9f}, true)) && ok;
  ok = WriteJson(c, Mat("oil") + ".mat.json", ParticleMat({0.12f, 0.09f, 0.05f, 0.85f}, false)) && ok;
  return ok;
}

}  // namespace assets::battle

namespace assets {

bool RunBattle(const Context& c) {
  bool ok = battle::WriteTemplates(c);
  ok = battle::WriteLayoutWindow(c) && ok;
  ok = battle::WriteWindows(c) && ok;
  return battle::WriteHorse(c) && ok;
}

}  // namespace assets

namespace assets::battle {

Obj ShatterObject() {
  Obj o = Point("Shatter", {});
  o.components.push_back(Component("MeshFracture", {{"fragment_life", 3.0}}));
  return o;
}

}  // namespace assets::battle
