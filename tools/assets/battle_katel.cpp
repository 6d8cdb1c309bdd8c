// The boiling-oil cauldron: a pot hung between two posts that the pour clip tips over the
// wall's edge, the stream of oil from its lip and the splash where it lands.
#include "battle_katel.h"

#include "battle.h"
#include "siege_internal.h"

namespace assets::battle {

namespace {

using V = eng::Vector3;

// The header's kKatel spells out this same folder, so the two must change together or the template
// and the controller it names end up in different places.
const std::string kScenery = "battle/scenery/";
// Returns the path without an extension. Components refer to a material by this form, and
// WriteKatel adds .mat.json to the same string when it writes one.
std::string Mat(const std::string& name) { return kFolder + "materials/" + name; }

// Ground, soldiers' bodies (11, 12 and the local player's 17) and riderless horses: what may
// lie over a soldier, and the soldier himself.
constexpr int kCoverLayers = (1 << 0) | (1 << 11) | (1 << 12) | (1 << 15) | (1 << 17);
// The pour: the pot tips over in a second (the oil starts), pours, and rights itself.
constexpr float kTipped = 1, kRighting = 7, kPourEnd = 8;

Json Oil(const std::string& shape, float radius, Json speed, float gravity, int rate) {
  return Component("ParticleSystem",
                   {{"main",
                     {{"duration", 1.0},
                      {"loop", true},
                      {"startLifetime", Json::array({0.6, 1.2})},
                      {"startSpeed", std::move(speed)},
                      {"startSize", Json::array({0.15, 0.35})},
                      {"gravityModifier", R(gravity)},
                      {"simulationSpace", 1},
                      {"playOnAwake", true},
                      {"maxParticles", rate * 2}}},
                    {"emission", {{"enabled", false}, {"rateOverTime", rate}}},
                    {"shape", {{"enabled", true}, {"shapeType", shape == "cone" ? 4 : 2}, {"radius", R(radius)}}}});
}

// The id doubles as the object's name, and it is what sc_katel's references in Katel look up.
Obj Particles(const std::string& id, const V& pos, const V& rot, Json system) {
  Obj o = Point(id, pos, rot);
  o.id = id;
  // The drops use the material "oil", not the "katel_oil" of the pot's surface, so recolouring one
  // leaves the other as it was.
  o.components = {std::move(system),
                  Component("ParticleSystemRenderer", {{"sharedMaterials", Json::array({Mat("oil")})}})};
  return o;
}

}  // namespace

Obj Katel(float drop) {
  Obj root = Point("katel", {});
  root.id = "katel";
  root.active = false;
  // These references go by id, so each string must match an id set in this function, on the root
  // or on an object further down.
  root.components = {
      Component("sc_katel", {{"animator", RefTo("katel", "Animator")},
                             {"audio_source", RefTo("katel", "AudioSource")},
                             {"particle", RefTo("katel_stream", "ParticleSystem")},
                             {"particle2", RefTo("katel_splash", "ParticleSystem")},
                             {"hit_point", Ref("katel_hit_point")},
                             {"fire_point", Ref("katel_fire_point")},
                             {"layer_mask", kCoverLayers}}),
      Component("Animator", {{"runtimeAnimatorController", kScenery + "katel"}}),
      Component("AudioSource", {{"clip", "audio/fire_damage/1"},
                                {"play_on_awake", false},
                                {"spatial_blend", 1.0},
                                {"min_distance", 3.0},
                                {"max_distance", 60.0}}),
  };
  for (float x : {-0.9f, 0.9f}) root.Add(Shape("post", "box", Mat("katel_wood"), {x, 0.8f, 0}, {0.15f, 1.6f, 0.15f}));
  root.Add(Shape("axle", "cylinder", Mat("katel_iron"), {0, 1.5f, 0}, {0.06f, 0.95f, 0.06f}, {0, 0, 90}));
  // The pot turns about the axle; its lip faces +z, over the edge.
  Obj& pot = root.Add(Point("pot", {0, 1.5f, 0}));
  pot.Add(Shape("bowl", "cylinder", Mat("katel_iron"), {0, -0.4f, 0}, {1.1f, 0.4f, 1.1f}));
  pot.Add(Shape("oil", "cylinder", Mat("katel_oil"), {0, -0.02f, 0}, {1.0f, 0.02f, 1.0f}));
  // The stream leaves the lip straight down (the cone emits along its +z, turned to -y).
  pot.Add(Particles("katel_stream", {0, 0, 0.6f}, {90, 0, 0}, Oil("cone", 0.15f, Json::array({0.5, 1.0}), 1.0f, 40)));
  // Search point and landing point share one position, by default (0, -8, 2). Moving only one
  // would make the splash appear away from where sc_katel searches.
  Obj hit = Point("hit_point", {0, -drop, 2});
  hit.id = "katel_hit_point";
  root.Add(std::move(hit));
  Obj landing = Point("fire_point", {0, -drop, 2});
  landing.id = "katel_fire_point";
  // Turned the opposite way to the stream, so the splash's +z points up. It has to be added before
  // landing is moved into the root.
  landing.Add(
      Particles("katel_splash", {0, 0.1f, 0}, {-90, 0, 0}, Oil("hemisphere", 1.2f, Json::array({1.0, 3.0}), 0.8f, 30)));
  root.Add(std::move(landing));
  return root;
}

// Each write is called before "&& ok", so a failure does not stop the later files, yet the result
// is false if any one failed.
bool WriteKatel(const Context& c) {
  using siege::Event;
  using siege::Track;
  bool ok = WriteJson(c, kKatel + ".json", Template(Katel()));
  // The tracks find their object by the name "pot", which must stay the name of the child that
  // Katel adds.
  Track idle{"pot"}, pour{"pot"};
  idle.rotation = {{0.0f, 0.0f}};
  // The pot reaches 110 degrees at 1 s, holds there for six seconds and is level again at 8 s.
  pour.rotation = {{0.0f, 0.0f}, {kTipped, 110.0f}, {kRighting, 110.0f}, {kPourEnd, 0.0f}};
  // FireFalse comes at 7.9 s, just inside the 8 s clip.
  const std::vector<Event> events = {{kTipped, "StartFire"}, {kPourEnd - 0.1f, "FireFalse"}};
  ok = siege::WriteClip(c, kScenery + "katel_idle", 1, "loop", {idle}) && ok;
  // Clamping holds the last key, the level pot, if the state outlasts the clip, so the pour does
  // not repeat while "fire" stays set.
  ok = siege::WriteClip(c, kScenery + "katel_pour", kPourEnd, "clamp_forever", {pour}, events) && ok;
  // Builds a state with a single transition of zero duration, an immediate cut. Idle's angle
  // equals the pour's first and last keys, so a cut made at either shows no jump.
  const auto state = [](const std::string& name, const std::string& clip, const std::string& to, const char* mode) {
    return Json{
        {"name", name},
        {"clip", clip},
        {"transitions", Json::array({{{"to", to},
                                      {"duration", 0.0},
                                      {"conditions", Json::array({{{"parameter", "fire"}, {"mode", mode}}})}}})}};
  };
  // The two states lead only to each other: "fire" set takes idle to pour, and "fire" cleared
  // takes pour back to idle.
  const Json controller = {
      {"parameters", Json::array({{{"name", "fire"}, {"type", "bool"}}})},
      {"layers", Json::array({{{"name", "Base"},
                               {"states", Json::array({state("idle", kScenery + "katel_idle", "pour", "if"),
                                                       state("pour", kScenery + "katel_pour", "idle", "ifNot")})}}})}};
  ok = WriteJson(c, kScenery + "katel.controller.json", controller) && ok;
  ok = WriteJson(c, Mat("katel_iron") + ".mat.json", MaterialJson("Standard", {0.18f, 0.18f, 0.2f, 1})) && ok;
  ok = WriteJson(c, Mat("katel_wood") + ".mat.json", MaterialJson("Standard", {0.4f, 0.27f, 0.15f, 1})) && ok;
  ok = WriteJson(c, Mat("katel_oil") + ".mat.json", MaterialJson("Standard", {0.22f, 0.16f, 0.06f, 1})) && ok;
  return ok;
}

}  // namespace assets::battle
