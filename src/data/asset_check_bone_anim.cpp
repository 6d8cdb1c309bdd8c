// The bone player's data in every battle scene: the clip tables of "Game" point at clip
// objects of the same scene, each named clip of animation_man_clip is the motion of its
// index, the mask object the body templates name holds every layer's masks with 16 bones, and
// every body with a bone player names that mask object. In every scene, the clip recorder's
// rig and the viewer hold what they read.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/characters/animation/clip_kinds.h"
#include "data/asset_check.h"
#include "data/asset_check_json.h"
#include "menu/scenes.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Also sizes kRigBoneNames below. Raising it without adding names would leave null pointers there,
// which CheckRecorder would turn into std::string; the "16" in the problem texts is written out
// and does not follow it either.
constexpr int kBones = 16;
// Used for the layer count of a body's bone player and, in CheckMasks, for both the layer and the
// current number in the mask names, so a change here alters both ranges.
constexpr int kLayers = 2;


// Objects of a tree by id (the clips) and by name (to find the mask object).
void Collect(const Json& o, std::map<std::string, const Json*>& by_id,
             std::map<std::string, const Json*>& by_name) {
  // Depth first, parent before children. The maps keep pointers into the parsed tree, so that tree
  // must stay alive and unchanged while they are in use.
  if (!o.is_object()) return;
  // Assignment lets a later object with the same id replace the earlier one, while emplace for
  // names below keeps the first object met.
  if (o.contains("id") && o["id"].is_string()) by_id[o["id"].get<std::string>()] = &o;
  if (o.contains("name") && o["name"].is_string()) by_name.emplace(o["name"].get<std::string>(), &o);
  if (o.contains("children") && o["children"].is_array())
    for (const Json& c : o["children"]) Collect(c, by_id, by_name);
}

// Lookup context for one scene file plus the place where problems go. The maps see just what
// Collect was given, so the same reference can resolve in an index of the whole scene and fail in
// one built from a single object. `out` is the caller's list, shared by every instance.
struct AnimScene {
  std::string file;
  std::map<std::string, const Json*> by_id, by_name;
  Problems& out;
  void Add(const std::string& place, const std::string& rule) { out.push_back({file, place, rule}); }

  // The clip object a table entry refers to; null (with a problem) when it is not one.
  const Json* Clip(const std::string& place, const Json& v) {
    // A reference is an object such as {"ref": "<id>"}. A JSON null ends up here too and is
    // reported, so a caller that allows empty slots must test for null first.
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
      Add(place, "names no clip object");
      return nullptr;
    }
    const auto it = by_id.find(v["ref"].get<std::string>());
    // An id that is found but whose object lacks the clip component gets the same message as an
    // unknown id.
    if (it == by_id.end() || !ComponentOf(*it->second, "sc_animation_clip")) {
      Add(place, "clip \"" + v["ref"].get<std::string>() + "\" is not an sc_animation_clip of this scene");
      return nullptr;
    }
    return it->second;
  }
};

// Lets callers loop or take a size without testing first: a missing key, a value of another type
// or a non-object all read as an empty array. The result refers into `fields`, so callers keep the
// FieldsOf result in a named local for as long as they use the array.
const Json& ArrayOf(const Json& fields, const std::string& key) {
  static const Json empty = Json::array();
  return fields.contains(key) && fields[key].is_array() ? fields[key] : empty;
}

// Checks the clip references of the game component, whose fields are passed in as `game`. The
// index in `s` is built from the Game object's own tree, so that is where the clips are looked
// for. A missing table reads as size 0, which the size checks on the named clips and on the hit
// and death sets report.
void CheckTables(AnimScene& s, const Json& game) {
  const std::string g = "Game.sc_game.";
  const Json& named = ArrayOf(game, "animation_man_clip");
  if (static_cast<int>(named.size()) != anim_clips::kMotionCount)
    s.Add(g + "animation_man_clip", "holds " + std::to_string(named.size()) + " clips, one per motion (" +
                                        std::to_string(anim_clips::kMotionCount) + ") is wanted");
  // Entry 0 is not looked up, though it counts towards the size above. A wrong size does not stop
  // this loop, so the entries that are there still get their names compared.
  for (size_t i = 1; i < named.size(); ++i) {
    const std::string place = g + "animation_man_clip[" + std::to_string(i) + "]";
    const Json* clip = s.Clip(place, named[i]);
    const std::string want = anim_clips::AnimLegasyName(static_cast<int>(i));
    if (clip && clip->value("name", "") != want) s.Add(place, "is \"" + clip->value("name", "") + "\", not " + want);
  }
  // These tables nest three deep, set to tree to clip, giving places such as
  // Game.sc_game.custom_anim_hit[1].tree[0].anim[2]. A null clip is a problem at this depth, and a
  // set or tree without its array adds no entries to check.
  for (const char* table : {"custom_anim_hit", "custom_anim_death", "custom_anim_defence"}) {
    const Json& sets = ArrayOf(game, table);
    for (size_t a = 0; a < sets.size(); ++a) {
      const Json& trees = ArrayOf(sets[a], "tree");
      for (size_t b = 0; b < trees.size(); ++b) {
        const Json& clips = ArrayOf(trees[b], "anim");
        for (size_t c = 0; c < clips.size(); ++c)
          s.Clip(g + table + "[" + std::to_string(a) + "].tree[" + std::to_string(b) + "].anim[" + std::to_string(c) +
                     "]",
                 clips[c]);
      }
    }
  }
  // Flat tables in which a null slot is allowed and passed over; any other value must resolve to a
  // clip.
  for (const char* table : {"custom_anim_horse", "custom_anim_doing", "custom_anim_doing_local"}) {
    const Json& clips = ArrayOf(game, table);
    for (size_t i = 0; i < clips.size(); ++i)
      if (!clips[i].is_null()) s.Clip(g + table + "[" + std::to_string(i) + "]", clips[i]);
  }
  // Hit reactions by kind 1 and 2, deaths too: an empty set would leave a soldier unmoved.
  for (const char* table : {"custom_anim_hit", "custom_anim_death"})
    if (ArrayOf(game, table).size() < 3) s.Add(g + table, "wants the sets of hit kinds 1 and 2");
}

// Runs once per scene for each distinct mask object name, looking the name up in the Game object's
// tree. Without the object it reports one problem and stops, rather than one for each mask.
void CheckMasks(AnimScene& s, const std::string& mask_object) {
  const auto it = s.by_name.find(mask_object);
  if (it == s.by_name.end()) {
    s.Add("Game", "no mask object \"" + mask_object + "\" for the bodies' bone players");
    return;
  }
  // Direct children only, by name; with duplicate names the last child is the one checked.
  std::map<std::string, const Json*> masks;
  for (const Json& c : ArrayOf(*it->second, "children"))
    if (c.is_object()) masks[c.value("name", "")] = &c;
  // Two layers, two currents and two doing values make eight names, from layer0_current0_doing0 to
  // layer1_current1_doing1. Each is checked on its own, so one missing mask does not hide problems
  // in the others.
  for (int l = 0; l < kLayers; ++l)
    for (int c = 0; c < kLayers; ++c)
      for (int d = 0; d < 2; ++d) {
        const std::string name =
            "layer" + std::to_string(l) + "_current" + std::to_string(c) + "_doing" + std::to_string(d);
        const auto m = masks.find(name);
        // A child with the right name but no mask component counts as missing.
        const Json* mask = m == masks.end() ? nullptr : ComponentOf(*m->second, "sc_animation_mask");
        if (!mask) {
          s.Add(mask_object + "." + name, "missing mask");
          continue;
        }
        const Json fields = FieldsOf(mask);
        const Json& bones = ArrayOf(fields, "bones");
        if (static_cast<int>(bones.size()) != kBones)
          s.Add(mask_object + "." + name, std::to_string(bones.size()) + " bones, 16 wanted");
        // Goes over the bones that are present even when their number is wrong; a bone without a
        // lod array counts as 0 levels.
        for (size_t b = 0; b < bones.size(); ++b)
          if (ArrayOf(bones[b], "lod").size() < 5)
            s.Add(mask_object + "." + name + ".bones[" + std::to_string(b) + "]", "fewer than 5 levels of detail");
      }
}

// The mask object names the bodies' bone players use, with a problem for a body without one.
std::set<std::string> BodyMaskObjects(const fs::path& root, Problems& out) {
  std::set<std::string> names;
  const fs::path dir = root / "figures/man/body";
  std::error_code ec;
  // Without the body directory no names are returned, so the scenes get no mask checks and nothing
  // is reported here.
  if (!fs::is_directory(dir, ec)) return names;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no specified order; sorting keeps the problem list the same from run
  // to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    Json t;
    const std::string rel = "figures/man/body/" + p.filename().string();
    // A body file that cannot be read or has no objects is passed over here without a problem.
    if (!ReadJson(p, t) || !t.contains("objects") || !t["objects"].is_array() || t["objects"].empty()) continue;
    // Only the first object of the file is examined, and a body without the bone player there is
    // skipped.
    const Json* player = ComponentOf(t["objects"][0], "sc_animation_man");
    if (!player) continue;
    const Json fields = FieldsOf(player);
    const std::string name = fields.value("mask_object", "");
    // Bodies that share a mask object collapse to one name in the set, so each scene checks it
    // once.
    if (name.empty()) out.push_back({rel, "sc_animation_man.mask_object", "names no mask object"});
    else names.insert(name);
    if (ArrayOf(fields, "bone").size() != kBones)
      out.push_back({rel, "sc_animation_man.bone", "the bone player wants its 16 bones"});
    if (ArrayOf(fields, "layer").size() != kLayers)
      out.push_back({rel, "sc_animation_man.layer", "the bone player wants a base and an action layer"});
  }
  return names;
}

// The transform names of the 16 bones, in bone order (sc_animation_man's bone_name).
const char* const kRigBoneNames[kBones] = {"abdomen",    "spine",      "thorax",    "head",      "shoulder.L", "shoulder.R",
                                        "upperarm.L", "upperarm.R", "forearm.L", "forearm.R", "hand.L",     "hand.R",
                                        "thigh.L",    "thigh.R",    "calf.L",     "calf.R"};

// The fallback also covers a number stored as a float, such as 3.0, because only integer JSON
// values are accepted.
int BoneIntOr(const Json& o, const char* key, int fallback) {
  return o.is_object() && o.contains(key) && o[key].is_number_integer() ? o[key].get<int>() : fallback;
}
std::string StringOr(const Json& o, const char* key) {
  return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : std::string();
}

// Searches the object itself and then its whole subtree, so a bone may sit at any depth of the
// rig.
bool HasName(const Json& o, const std::string& name) {
  if (!o.is_object()) return false;
  if (StringOr(o, "name") == name) return true;
  for (const Json& c : ArrayOf(o, "children"))
    if (HasName(c, name)) return true;
  return false;
}

// The object a reference field names in the scene, carrying `type`; null when it does not.
const Json* Referred(const AnimScene& s, const Json& v, const std::string& type) {
  if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) return nullptr;
  const auto it = s.by_id.find(v["ref"].get<std::string>());
  // An empty `type` accepts any object with that id, as the viewer's list needs. Unlike Clip, this
  // adds no problem, so each caller words its own.
  if (it == s.by_id.end() || (!type.empty() && !ComponentOf(*it->second, type))) return nullptr;
  return it->second;
}

// A recorder records only with its bone list, a running driver and a target clip: the bone
// player names the 16 bones in order, each found in the rig; the legacy player's clip or the
// controller exists.
void CheckRecorder(AnimScene& s, const fs::path& root, const Json& object, const Json& recorder) {
  const std::string place = StringOr(object, "name") + ".sc_animation_rec.";
  const Json f = FieldsOf(&recorder);
  // An absent field becomes a null Json, which Referred answers with a null pointer, so absent and
  // unresolved references take the same path.
  const Json* rig = Referred(s, f.value("animation_man", Json()), "sc_animation_man");
  if (!rig) {
    s.Add(place + "animation_man", "names no sc_animation_man of this scene: nothing is recorded without it");
  } else {
    const Json man = FieldsOf(ComponentOf(*rig, "sc_animation_man"));
    const Json& bones = ArrayOf(man, "bone");
    if (static_cast<int>(bones.size()) != kBones)
      s.Add(place + "animation_man", "its bone list holds " + std::to_string(bones.size()) + " bones, 16 wanted");
    // Stops at the shorter of the list and kBones, since a wrong length has already been reported.
    for (size_t b = 0; b < bones.size() && b < static_cast<size_t>(kBones); ++b) {
      // The fallback -2 fails both tests below, so a missing value is reported. A root of -1 means
      // the model itself; entry 3 may have root -1 to 2, and entry 0 only -1. Parents therefore
      // come before their children and no cycle can form.
      const int name = BoneIntOr(bones[b], "name", -2), parent = BoneIntOr(bones[b], "root", -2);
      if (name != static_cast<int>(b) || parent < -1 || parent >= static_cast<int>(b))
        s.Add(place + "animation_man.bone[" + std::to_string(b) + "]",
              "must name bone " + std::to_string(b) + " under an earlier entry or the model");
    }
    for (const char* name : kRigBoneNames)
      if (!HasName(*rig, name)) s.Add(place + "animation_man", std::string("the rig has no bone \"") + name + "\"");
  }
  // One of the two is enough, but when both resolve, the asset of each is checked below.
  const Json* legacy = Referred(s, f.value("animation", Json()), "Animation");
  const Json* animator = Referred(s, f.value("animator", Json()), "Animator");
  if (!legacy && !animator) s.Add(place + "animation", "names neither a legacy clip player nor a controller to record");
  std::error_code ec;
  if (legacy) {
    const std::string clip = StringOr(FieldsOf(ComponentOf(*legacy, "Animation")), "clip");
    // The stored path has no extension: "a/b" is looked for as a/b.clip.json under the root. The
    // error_code overload returns false instead of throwing, so a failed lookup is reported as a
    // missing file.
    if (clip.empty() || !fs::exists(root / (clip + ".clip.json"), ec))
      s.Add(place + "animation", "the legacy player's clip \"" + clip + "\" does not exist");
  }
  if (animator) {
    const std::string ctl = StringOr(FieldsOf(ComponentOf(*animator, "Animator")), "runtimeAnimatorController");
    if (ctl.empty() || !fs::exists(root / (ctl + ".controller.json"), ec))
      s.Add(place + "animator", "the controller \"" + ctl + "\" does not exist");
  }
  if (!Referred(s, f.value("rec_animation", Json()), "sc_animation_clip"))
    s.Add(place + "rec_animation", "names no sc_animation_clip of this scene to record into");
}

void CheckViewer(AnimScene& s, const Json& object, const Json& viewer) {
  const std::string place = StringOr(object, "name") + ".sc_animation_controller.";
  const Json f = FieldsOf(&viewer);
  const Json& anim = ArrayOf(f, "anim");
  if (anim.empty()) s.Add(place + "anim", "shows no object");
  for (size_t i = 0; i < anim.size(); ++i)
    if (!Referred(s, anim[i], "")) s.Add(place + "anim[" + std::to_string(i) + "]", "names no object of this scene");
  if (!Referred(s, f.value("text_anim", Json()), "Text")) s.Add(place + "text_anim", "names no Text of this scene");
}

// Visits the whole tree, so recorders and viewers are found at any depth and in scenes without a
// Game object.
void CheckAuthoring(AnimScene& s, const fs::path& root, const Json& o) {
  if (!o.is_object()) return;
  if (const Json* r = ComponentOf(o, "sc_animation_rec")) CheckRecorder(s, root, o, *r);
  if (const Json* v = ComponentOf(o, "sc_animation_controller")) CheckViewer(s, o, *v);
  for (const Json& c : ArrayOf(o, "children")) CheckAuthoring(s, root, c);
}

}  // namespace

// Reads the bodies once to learn which mask objects are in use, then goes through the scenes. Each
// scene gets the recorder and viewer checks over all its objects, and the table and mask checks
// only if it has a Game object with the sc_game component.
void BoneAnimation(const sc_info&, const fs::path& root, Problems& out) {
  const std::set<std::string> mask_objects = BodyMaskObjects(root, out);
  for (const game::SceneFile& f : game::SceneFiles()) {
    Json scene;
    if (!ReadJson(root / f.path, scene) || !scene.contains("objects") || !scene["objects"].is_array()) continue;
    // The index is filled from all objects before any check runs, because a reference may point to
    // an object later in the file.
    AnimScene all{f.path, {}, {}, out};
    for (const Json& o : scene["objects"]) Collect(o, all.by_id, all.by_name);
    for (const Json& o : scene["objects"]) CheckAuthoring(all, root, o);
    // Only top-level objects are considered, and the last one named "Game" is used.
    const Json* game = nullptr;
    for (const Json& o : scene["objects"])
      if (o.is_object() && o.value("name", "") == "Game") game = &o;
    const Json* manager = game ? ComponentOf(*game, "sc_game") : nullptr;
    if (!manager) continue;  // the battle rules report it
    // A second, narrower index: clips and mask objects must lie in the Game object's tree. Both
    // indexes point into `scene` and end with it in this pass of the loop.
    AnimScene s{f.path, {}, {}, out};
    Collect(*game, s.by_id, s.by_name);
    CheckTables(s, FieldsOf(manager));
    for (const std::string& name : mask_objects) CheckMasks(s, name);
  }
}

}  // namespace content_db::asset_rules
