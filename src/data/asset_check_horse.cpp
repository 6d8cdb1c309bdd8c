// Horses: every horse object has a model; each model carries the bones the horse component
// finds (abdomen/thorax/spine_2/spine_3/neck/neck2), the saddle point "bone" on spine_2, the
// head collider, a level-of-detail group and a clip player with a clip per animal clip
// number; every clip animates bones the model has, and the gaits loop.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "data/asset_check.h"
#include "data/asset_check_json.h"
#include "data/sc_info.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Each name a child of the one before, from the model's root.
const char* const kChain[] = {"abdomen", "thorax", "spine_2", "spine_3", "neck", "neck2"};
// By animal clip number 1..15.
const char* const kClips[] = {"idle",           "back",           "left",            "right",
                              "forward_0",      "forward_1",      "forward_2",       "back_left",
                              "back_right",     "forward_1_left", "forward_1_right", "forward_2_left",
                              "forward_2_right", "death_0",       "death_1"};
// Any one of these types is enough for the head.
const char* const kColliders[] = {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"};

// Gives false both when the file cannot be opened and when it does not parse; a caller that needs
// to tell the two apart must look at the file itself, as CheckClip does.
bool Read(const fs::path& file, Json& out) {
  std::ifstream in(file);
  if (!in) return false;
  out = Json::parse(in, nullptr, false);
  return !out.is_discarded();
}

// Returns the first match as a pointer into `o`, valid only while that object lives unchanged.
const Json* Component(const Json& o, const std::string& type) {
  if (!o.contains("components") || !o["components"].is_array()) return nullptr;
  for (const auto& c : o["components"])
    if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}

// Tries the object's own children before going deeper, then searches each branch in turn, so a
// match directly below wins over one further down.
const Json* FindBelow(const Json& o, const std::string& name) {
  if (const Json* c = Child(o, name)) return c;
  if (o.contains("children") && o["children"].is_array())
    for (const auto& c : o["children"])
      if (const Json* f = FindBelow(c, name)) return f;
  return nullptr;
}

bool IsDeath(const std::string& clip) { return clip.starts_with("death_"); }

// The root stays null until CheckModel has read a file with exactly one root object; CheckClip
// relies on that to pass over models already reported.
struct Model {
  std::string file;
  Json root;
};

// Checks one model; the clips it plays go into `clips` (resource path -> the models using it).
void CheckModel(const fs::path& root_dir, Model& m, std::map<std::string, std::vector<const Model*>>& clips, Problems& out) {
  Json doc;
  if (!Read(root_dir / m.file, doc)) {
    out.push_back({m.file, "(file)", "not readable JSON"});
    return;
  }
  if (!doc.contains("objects") || !doc["objects"].is_array() || doc["objects"].size() != 1 || !doc["objects"][0].is_object()) {
    out.push_back({m.file, "objects", "not one root object"});
    return;
  }
  // Copied out of the document, which ends with this function, because the clip checks still
  // search the model later.
  m.root = doc["objects"][0];
  const Json* o = &m.root;
  std::string place = "(root)";
  // The walk stops at the first gap, since deeper bones have no parent to be looked up under. The
  // problem is placed at the last bone reached: without "neck" it names
  // "abdomen/thorax/spine_2/spine_3".
  for (const char* name : kChain) {
    const Json* next = Child(*o, name);
    if (!next) {
      out.push_back({m.file, place, std::string("missing child \"") + name + "\""});
      o = nullptr;
      break;
    }
    o = next;
    place = place == "(root)" ? name : place + "/" + name;
  }
  // Tested only when spine_2 exists, so a broken chain is not reported a second time here.
  if (const Json* spine2 = At(m.root, "abdomen/thorax/spine_2"); spine2 && !Child(*spine2, "bone"))
    out.push_back({m.file, "abdomen/thorax/spine_2", "missing the saddle point \"bone\""});
  // The head collider may sit anywhere in the model, so the whole tree is searched instead of a
  // fixed path.
  const Json* head = FindBelow(m.root, "collider_head");
  bool collider = false;
  if (head)
    for (const char* type : kColliders) collider = collider || Component(*head, type);
  if (!collider) out.push_back({m.file, "collider_head", head ? "has no collider" : "missing"});
  const Json* lod = Component(m.root, "LODGroup");
  if (!lod || !lod->contains("fields") || !(*lod)["fields"].contains("lods") || (*lod)["fields"]["lods"].empty())
    out.push_back({m.file, "(root)", "no level-of-detail group with levels"});

  const Json* anim = Component(m.root, "Animation");
  // Joins the single "clip" and the "clips" list; as a set it also ensures that a model is entered
  // only once among a clip's users.
  std::set<std::string> named;
  if (anim && anim->contains("fields")) {
    const Json& f = (*anim)["fields"];
    if (f.contains("clip") && f["clip"].is_string()) named.insert(f["clip"].get<std::string>());
    if (f.contains("clips") && f["clips"].is_array())
      for (const auto& c : f["clips"])
        if (c.is_string()) named.insert(c.get<std::string>());
  }
  // Without the component this one problem stands in for the 15 missing clips that would otherwise
  // follow.
  if (!anim) out.push_back({m.file, "(root)", "no Animation component"});
  for (const char* clip : kClips)
    if (anim && !named.count(std::string("animation/horse/") + clip))
      out.push_back({m.file, "Animation", std::string("does not play the clip \"") + clip + "\""});
  // Clips outside the numbered list are entered too and get the same checks. The pointer must stay
  // valid until CheckClip has run.
  for (const auto& c : named) clips[c].push_back(&m);
}

// Runs once per clip however many models play it, with all of them in `users` to compare bones
// against.
void CheckClip(const fs::path& root_dir, const std::string& path, const std::vector<const Model*>& users, Problems& out) {
  const std::string file = path + ".clip.json";
  Json clip;
  if (!Read(root_dir / file, clip)) {
    out.push_back({file, "(file)", fs::exists(root_dir / file) ? "not readable JSON" : "missing"});
    return;
  }
  const std::string name = fs::path(path).filename().string();
  // An absent wrap mode counts as "once", which suits a death but is a problem for every other
  // clip, idle included.
  const std::string wrap = clip.value("wrap_mode", "once");
  if (IsDeath(name) ? (wrap == "loop" || wrap == "ping_pong") : wrap != "loop")
    out.push_back({file, "wrap_mode", IsDeath(name) ? "a death must hold its end" : "a moving clip must loop"});
  if (!clip.contains("bones") || !clip["bones"].is_array() || clip["bones"].empty()) {
    out.push_back({file, "bones", "animates no bone"});
    return;
  }
  bool abdomen = false;
  for (size_t i = 0; i < clip["bones"].size(); ++i) {
    const Json& b = clip["bones"][i];
    const std::string bone = b.is_object() ? b.value("path", "") : "";
    abdomen = abdomen || bone == "abdomen";
    // Bone paths are compared with each model that plays the clip, so one bad path in a shared
    // clip can give a problem per model.
    for (const Model* m : users)
      if (!m->root.is_null() && !At(m->root, bone))
        out.push_back({file, "bones[" + std::to_string(i) + "]", "\"" + bone + "\" is not in " + m->file});
  }
  if (!abdomen) out.push_back({file, "bones", "does not move the abdomen"});
}

}  // namespace

void Horse(const sc_info& info, const fs::path& root, Problems& out) {
  // Horse objects that name the same file share one entry, so the model is checked once.
  std::map<std::string, Model> models;  // by file
  for (size_t i = 0; i < info.objects.size(); ++i) {
    const auto& o = info.objects[i];
    if (!o || o->type != static_cast<int>(EnumObjectType::Horses)) continue;
    const std::string record = "objects[" + std::to_string(i) + "].res_objects";
    // Only the first path is required to be filled, but every path listed is then looked up.
    if (!o->res_objects || o->res_objects->path.empty() || o->res_objects->path[0].empty()) {
      out.push_back({"objects.json", record, "a horse without a model"});
      continue;
    }
    for (const auto& p : o->res_objects->path) {
      const std::string file = p + ".json";
      if (!fs::exists(root / file))
        out.push_back({"objects.json", record, "model \"" + p + "\" does not exist"});
      else
        models.emplace(file, Model{file, {}});
    }
  }
  // Holds pointers into `models`, which must not change from here on. All models are checked
  // before any clip, because that pass fills in the users and the roots the clip checks need.
  std::map<std::string, std::vector<const Model*>> clips;
  for (auto& [file, m] : models) CheckModel(root, m, clips, out);
  for (const auto& [path, users] : clips) CheckClip(root, path, users, out);
}

}  // namespace content_db::asset_rules
