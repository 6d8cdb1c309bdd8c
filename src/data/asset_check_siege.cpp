// Siege content: each engine template carries the points, crew places and clips the siege
// engine looks up by name, the clips' paths exist in the model, its engine component has the
// sounds it draws from and a catapult a stone it can aim, the gate's leaves hang on hinges
// with a hidden broken form, the bomb has its parts, and the siege objects' models exist.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/asset_check.h"
#include "data/asset_check_json.h"
#include "data/sc_info.h"
#include "menu/scenes.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Kept relative to the content base: the same string is joined to base for reading and goes
// unchanged into the problem's file field.
const std::string kDir = "figures/siege/";

// One row per engine. The name yields two files, so "ram" asks for figures/siege/ram.json and
// figures/siege/ram_wreck.json, and a new row makes CheckEngine demand both.
struct EngineRules {
  const char* name;
  // Two engines may share a folder: the trebuchet uses "catapult" and the covered ram "ram". The
  // shared clips are then tested against each model, so a bone path has to exist in both.
  const char* clips;  // folder under animation/siege/
  // Added to kCommon by CheckEngine; list here only what is particular to this engine.
  std::vector<std::string> children;
};

// Every engine: the points of the siege engine, its crew and health bar.
const std::vector<std::string> kCommon = {"shot_point",   "camera_point",  "target_point", "find_point", "see_point",
                                          "center_point", "health_parent", "health_mesh",  "places",     "place_0"};

const std::vector<EngineRules>& Engines() {
  static const std::vector<EngineRules> rules = {
      {"catapult", "catapult", {"arm", "visual_projectile", "shot_point_parent", "wheel_fl", "wheel_br"}},
      {"trebuchet", "catapult", {"arm", "visual_projectile", "shot_point_parent", "wheel_fl", "wheel_br"}},
      {"ballista", "ballista", {"turret_horizontal", "turret_vertical", "visual_projectile", "bow_l", "bow_r"}},
      {"ram", "ram", {"ram", "wheel_fl", "wheel_br"}},
      {"covered_ram", "ram", {"ram", "roof", "wheel_fl", "wheel_br"}},
      {"siege_tower", "siege_tower", {"platform", "archer_points", "swordsman_points", "wheel_fl", "wheel_br"}},
      {"wall_tower", "wall_tower", {"turret_horizontal", "turret_vertical", "visual_projectile"}},
  };
  return rules;
}

// The template's one root, or null with a problem.
const Json* Root(const Json& t, const std::string& rel, Problems& out) {
  // The contains() tests have to come before the lookups, because operator[] on a const nlohmann
  // object must not be given an absent key.
  if (t.contains("objects") && t["objects"].is_array() && t["objects"].size() == 1 && t["objects"][0].is_object())
    return &t["objects"][0];
  out.push_back({rel, "objects", "a template holds exactly one root object"});
  return nullptr;
}

// Tests the object itself and then its children depth first, so with duplicate names the first in
// that order wins. The pointer leads into the caller's document, which has to outlive it. The
// object must be a JSON object, since value() throws on other kinds.
const Json* FindNamed(const Json& o, const std::string& name) {
  if (o.value("name", "") == name) return &o;
  if (o.contains("children"))
    for (const Json& c : o["children"])
      if (const Json* f = FindNamed(c, name)) return f;
  return nullptr;
}

// The clips idle, move and fire (and load, where the engine reloads by a clip) on the root's
// Animation, each a file whose paths lie in the model. True when it lists a "load" clip.
bool CheckClips(const Json& root, const std::string& rel, const std::string& folder, const fs::path& base,
                Problems& out) {
  const Json* anim = ComponentOf(root, "Animation");
  if (!anim) {
    out.push_back({rel, root.value("name", ""), "no Animation clip player"});
    // Returning false here also keeps CheckSiegeEngine from asking for a loading sound.
    return false;
  }
  // A set makes a clip that is listed twice harmless; entries that are not strings are dropped.
  std::set<std::string> listed;
  const Json f = FieldsOf(anim);
  if (f.contains("clips") && f["clips"].is_array())
    for (const Json& c : f["clips"])
      if (c.is_string()) listed.insert(c.get<std::string>());
  const std::string load = "animation/siege/" + folder + "/load";
  for (const char* name : {"idle", "move", "load", "fire"}) {
    // The component lists clips without an extension. For folder "ram" and "idle" the listed path
    // is animation/siege/ram/idle and the file is animation/siege/ram/idle.clip.json.
    const std::string path = "animation/siege/" + folder + "/" + name;
    if (!listed.count(path)) {
      // The engine plays these without looking; "load" is its choice.
      if (path != load) out.push_back({rel, "Animation.clips", std::string("no \"") + name + "\" clip (" + path + ")"});
      continue;
    }
    Json clip;
    const std::string file = path + ".clip.json";
    if (!ReadJson(base / file, clip)) {
      out.push_back({file, "", "missing or not JSON"});
      continue;
    }
    // A clip without a bones list has no paths to compare, so it passes.
    if (!clip.contains("bones")) continue;
    for (const Json& b : clip["bones"]) {
      const std::string p = b.value("path", "");
      // An empty path is not looked up. The others are resolved from the engine's root, and a clip
      // that fits one engine can fail for another sharing its folder.
      if (!p.empty() && !At(root, p)) out.push_back({file, "bones " + p, "no such part in " + rel});
    }
  }
  // This tells what the component lists, not whether the file could be read: a listed "load" clip
  // with a broken file still makes the loading sound required.
  return listed.count(load) > 0;
}

// The projectile templates the battle scenes name for a kind (res_projectile.path[kind]).
std::set<std::string> ProjectileTemplates(const fs::path& base, int kind) {
  // A set, so a template named by several scenes is looked at once.
  std::set<std::string> paths;
  // A negative kind yields no templates, which leaves the caller's projectile loop empty. It also
  // lets the casts below keep the value.
  if (kind < 0) return paths;
  for (const game::SceneFile& f : game::SceneFiles()) {
    Json scene;
    // Unreadable scenes are passed over without a problem, as this function has no list to report
    // to.
    if (!ReadJson(base / f.path, scene) || !scene.contains("objects") || !scene["objects"].is_array()) continue;
    for (const Json& o : scene["objects"]) {
      if (!o.is_object() || o.value("name", "") != "Game") continue;
      const Json game = FieldsOf(ComponentOf(o, "sc_game"));
      if (!game.contains("res_projectile") || !game["res_projectile"].is_object()) continue;
      // value() returns a copy, or the empty array when "path" is absent; binding it to a const
      // reference keeps that temporary alive to the end of the loop body.
      const Json& list = game["res_projectile"].value("path", Json::array());
      // A list too short for the kind adds nothing; kind 3 needs at least four entries.
      if (list.is_array() && static_cast<size_t>(kind) < list.size() && list[static_cast<size_t>(kind)].is_string())
        paths.insert(list[static_cast<size_t>(kind)].get<std::string>());
    }
  }
  return paths;
}

// Returns 0 whether the field, its "sound" member or the array is absent, so callers treat "not
// set" and "empty" as one problem. Every entry counts, whatever it holds.
size_t SoundCount(const Json& f, const char* field) {
  if (!f.contains(field) || !f[field].is_object() || !f[field].contains("sound") || !f[field]["sound"].is_array())
    return 0;
  return f[field]["sound"].size();
}

// The engine component: the parts it cannot do without, the sound lists it draws a clip from
// without looking, and for a catapult a projectile with a body and a mass to aim by.
void CheckSiegeEngine(const Json& root, const std::string& rel, bool load_clip, const fs::path& base, Problems& out) {
  const Json* c = ComponentOf(root, "sc_siege");
  const std::string name = root.value("name", "");
  if (!c) {
    out.push_back({rel, name, "no sc_siege (the siege engine)"});
    return;
  }
  const Json f = FieldsOf(c);
  // Prefix for the problem's place: a root named "ballista" gives "ballista.sc_siege.shot_point".
  const std::string place = name + ".sc_siege.";
  // A field written as null counts as unset, just like an absent one.
  for (const char* field : {"shot_point", "target_point", "find_point", "camera_point", "audio_source", "death_object"})
    if (!f.contains(field) || f[field].is_null()) out.push_back({rel, place + field, "not set"});
  if (SoundCount(f, "sound_death") == 0)
    out.push_back({rel, place + "sound_death", "no clip: a destroyed engine plays one of them"});
  if (load_clip && SoundCount(f, "sound_load") == 0)
    out.push_back({rel, place + "sound_load", "no clip beside a \"load\" clip: loading plays one of them"});
  // An absent type reads as 0, so an engine that does not state its type is checked as a catapult.
  const int type = f.value("type", 0);
  if (type != 0) return;  // only catapults throw stones
  // An absent or non-integer projectile falls back to kind 3, the fourth entry of the scenes' path
  // list.
  const int kind = f.contains("projectile") && f["projectile"].is_number_integer() ? f["projectile"].get<int>() : 3;
  for (const std::string& path : ProjectileTemplates(base, kind)) {
    Json t;
    if (!ReadJson(base / (path + ".json"), t) || !t.contains("objects") || !t["objects"].is_array() ||
        t["objects"].empty())
      continue;  // the battle rules report a missing projectile template
    const Json* body = ComponentOf(t["objects"][0], "Rigidbody");
    if (!body) {
      out.push_back({rel, place + "projectile",
                     "the projectile template " + path + " has no rigid body: a catapult throws it"});
      continue;
    }
    // Only a mass that is written and not above zero is reported: 0 and -1 are, 0.5 is not, and an
    // absent mass passes.
    const Json bf = FieldsOf(body);
    if (bf.contains("mass") && bf["mass"].is_number() && !(bf["mass"].get<double>() > 0))
      out.push_back({rel, place + "projectile",
                     "the projectile template " + path + " has no mass: the catapult aims by it (projectile_mass 0)"});
  }
}

void CheckEngine(const EngineRules& e, const fs::path& base, Problems& out) {
  const std::string rel = kDir + e.name + ".json";
  Json t;
  if (!ReadJson(base / rel, t)) {
    // The early returns here and after Root() also skip the wreck, so its problems appear only
    // once the template itself loads.
    out.push_back({rel, "", "missing or not JSON"});
    return;
  }
  const Json* root = Root(t, rel, out);
  if (!root) return;
  // A copy, so that one engine's extra names do not reach the next engine.
  std::vector<std::string> names = kCommon;
  names.insert(names.end(), e.children.begin(), e.children.end());
  for (const std::string& n : names)
    if (!FindNamed(*root, n)) out.push_back({rel, n, "named child missing"});
  if (!ComponentOf(*root, "BoxCollider")) out.push_back({rel, root->value("name", ""), "no collider"});
  // CheckClips has to run first, because its result decides whether CheckSiegeEngine requires
  // sound_load.
  const bool load_clip = CheckClips(*root, rel, e.clips, base, out);
  CheckSiegeEngine(*root, rel, load_clip, base, out);

  const std::string wreck = kDir + e.name + "_wreck.json";
  Json w;
  if (!ReadJson(base / wreck, w)) {
    out.push_back({wreck, "", "missing or not JSON"});
    return;
  }
  // Root() has already noted a malformed wreck, so there is no else branch. Only the root's direct
  // children are taken as pieces.
  if (const Json* wr = Root(w, wreck, out)) {
    if (!wr->contains("children") || (*wr)["children"].empty())
      out.push_back({wreck, "children", "a wreck has pieces"});
    else
      for (const Json& piece : (*wr)["children"])
        if (!ComponentOf(piece, "MeshRenderer"))
          out.push_back(
              {wreck, piece.value("name", ""), "each wreck piece draws itself (it takes the death material)"});
  }
}

void CheckGate(const fs::path& base, Problems& out) {
  const std::string rel = kDir + "gate.json";
  Json t;
  if (!ReadJson(base / rel, t)) {
    out.push_back({rel, "", "missing or not JSON"});
    return;
  }
  const Json* root = Root(t, rel, out);
  if (!root) return;
  int leaves = 0;
  // Leaves are numbered without gaps from 0 and the first missing number ends the search: with
  // gate_0 and gate_2 alone, one leaf is counted and gate_2 is not examined.
  for (int i = 0;; ++i) {
    const std::string n = "gate_" + std::to_string(i);
    const Json* leaf = Child(*root, n);
    if (!leaf) break;
    // Counted before the other tests, so a leaf with faults does not also raise the two-leaves
    // problem.
    ++leaves;
    if (!ComponentOf(*leaf, "Rigidbody")) out.push_back({rel, n, "a leaf is a rigid body"});
    if (!ComponentOf(*leaf, "HingeJoint")) out.push_back({rel, n, "a leaf hangs on a hinge joint"});
    const Json* broken = Child(*root, n + "_damage");
    if (!broken) {
      out.push_back({rel, n + "_damage", "a leaf has its broken form"});
      continue;
    }
    // An absent "active" reads as true, so the template has to write active: false on the broken
    // form.
    if (broken->value("active", true)) out.push_back({rel, n + "_damage", "the broken form starts hidden"});
    if (!broken->contains("children") || (*broken)["children"].empty())
      out.push_back({rel, n + "_damage", "the broken form's children are the debris"});
  }
  // Two is a minimum; further leaves are accepted and checked in the same way.
  if (leaves < 2) out.push_back({rel, "gate_0, gate_1", "the gate has two leaves"});
  const Json* stop = FindNamed(*root, "stop_object");
  if (!stop || !ComponentOf(*stop, "NavMeshObstacle")) out.push_back({rel, "stop_object", "no navigation obstacle"});
  for (const char* n : {"health_parent", "health_mesh"})
    if (!FindNamed(*root, n)) out.push_back({rel, n, "named child missing"});
}

void CheckBomb(const fs::path& base, Problems& out) {
  const std::string rel = kDir + "bomb.json";
  Json t;
  if (!ReadJson(base / rel, t)) {
    out.push_back({rel, "", "missing or not JSON"});
    return;
  }
  const Json* root = Root(t, rel, out);
  if (!root) return;
  for (const char* n : {"mesh", "mesh_destroy", "fuse", "rope", "health_parent", "health_mesh"})
    if (!FindNamed(*root, n)) out.push_back({rel, n, "named child missing"});
  for (const char* n : {"mesh_destroy", "fuse"}) {
    const Json* o = FindNamed(*root, n);
    // The loop above has already reported the absent part.
    if (!o) continue;
    // An absent controller reads as "", which is reported like a name without a file. The stored
    // name lacks the .controller.json ending.
    const std::string ctl = FieldsOf(ComponentOf(*o, "Animator")).value("runtimeAnimatorController", "");
    if (ctl.empty() || !fs::exists(base / (ctl + ".controller.json")))
      out.push_back({rel, n, "no Animator with an existing controller"});
  }
  // Only the presence of these two files is tested; they are not opened.
  for (const char* f : {"explosion.json", "explosion_effect.json"})
    if (!fs::exists(base / (kDir + f))) out.push_back({kDir + f, "", "missing"});
}

}  // namespace

void Siege(const sc_info& info, const fs::path& root, Problems& out) {
  for (const EngineRules& e : Engines()) CheckEngine(e, root, out);
  CheckGate(root, out);
  CheckBomb(root, out);
  // Siege weapons (global type 3) show their first model.
  for (size_t i = 0; i < info.objects.size(); ++i) {
    const auto& o = info.objects[i];
    // Empty record slots are skipped, but i still counts them, so the index in the problem is the
    // real position in info.objects.
    if (!o || static_cast<int>(o->global_type) != 3) continue;
    const std::string place = "objects[" + std::to_string(i) + "].res_objects";
    // Only path[0] is examined here. Paths are stored without ".json", which the file test adds.
    if (!o->res_objects || o->res_objects->path.empty() || o->res_objects->path[0].empty())
      out.push_back({"campaign/objects.json", place, "a siege weapon has a model"});
    else if (!fs::exists(root / (o->res_objects->path[0] + ".json")))
      out.push_back({"campaign/objects.json", place, "no template " + o->res_objects->path[0]});
  }
}

}  // namespace content_db::asset_rules
