// The soldier's motions under animation/man: every named motion has an engine clip keying
// the rotation of all 16 bones and carrying the events the soldier waits on; the bone
// player's clip objects and the soldier's controller name existing clips; every mask covers
// 16 bones at 5 levels.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "battle/characters/animation/clip_kinds.h"
#include "data/asset_check.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The trailing slash matters: file names are appended directly, and the same string is both joined
// to the root and shown as the file in a problem.
const std::string kFolder = "animation/man/";

// The file's JSON, or null with a problem when it is missing or does not parse.
Json Read(const fs::path& root, const std::string& rel, Problems& out) {
  std::ifstream in(root / rel);
  if (!in) {
    out.push_back({rel, "", "missing"});
    return nullptr;
  }
  // With exceptions switched off, a syntax error yields a discarded value instead of a throw, so
  // one broken file becomes a problem and the remaining checks still run.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    out.push_back({rel, "", "not valid JSON"});
    return nullptr;
  }
  return j;
}

// The bone check applies to any clip file in the folder; the event check applies only when the
// file's name gave a positive motion number.
void CheckClip(const std::string& rel, const Json& j, int motion, Problems& out) {
  // If a path is listed twice, the last entry decides.
  std::map<std::string, bool> keyed;  // bone path -> has rotation keys
  if (j.contains("bones") && j["bones"].is_array())
    for (const Json& b : j["bones"])
      if (b.contains("path") && b["path"].is_string()) {
        // The tests run from the outside in because indexing a const JSON object by an absent key
        // is not allowed; each contains call guards the lookup after it.
        const bool rot = b.contains("rotation") && b["rotation"].contains("keys") && b["rotation"]["keys"].is_array() &&
                         !b["rotation"]["keys"].empty();
        keyed[b["path"].get<std::string>()] = rot;
      }
  // The loop goes over the expected bones, not the listed ones, so extra bones pass and a bone
  // that is absent gets the same problem as one with an empty key list.
  for (int b = 0; b < 16; ++b) {
    auto it = keyed.find(anim_clips::AnimBonePath(b));
    if (it == keyed.end() || !it->second)
      out.push_back({rel, std::string("bones.") + anim_clips::AnimBonePath(b), "no rotation keys for this bone"});
  }
  if (motion <= 0) return;
  // Only event names are compared; when an event fires or how often it occurs plays no part.
  std::set<std::string> events;
  if (j.contains("events") && j["events"].is_array())
    for (const Json& e : j["events"])
      if (e.contains("function") && e["function"].is_string()) events.insert(e["function"].get<std::string>());
  // The events required depend on the motion's kind, so the motion number is first mapped to its
  // kind.
  for (const auto& e : anim_clips::EventsOf(anim_clips::KindOf(static_cast<EnumAnimLegasy>(motion))))
    if (!events.count(e.function)) out.push_back({rel, "events", std::string("no ") + e.function + " event"});
}

void CheckMask(const std::string& rel, const std::string& place, const Json& fields, Problems& out) {
  const Json* bones = fields.contains("bones") ? &fields["bones"] : nullptr;
  // The exact size is settled here so that the loop below can index 0 to 15 without further tests.
  if (!bones || !bones->is_array() || bones->size() != 16) {
    out.push_back({rel, place, "a mask needs 16 bones"});
    return;
  }
  for (size_t b = 0; b < 16; ++b) {
    const Json& bone = (*bones)[b];
    if (!bone.contains("lod") || !bone["lod"].is_array() || bone["lod"].size() != 5)
      out.push_back({rel, place + ".bones[" + std::to_string(b) + "]", "a mask bone needs 5 levels of detail"});
  }
}

// The children of a template's root that carry a component of `type`, by name.
std::map<std::string, Json> Children(const Json& tmpl, const std::string& type) {
  // The fields are copied out, so the result does not depend on the template staying alive. When
  // two children share a name, the later one replaces the earlier.
  std::map<std::string, Json> found;
  if (!tmpl.contains("objects") || !tmpl["objects"].is_array() || tmpl["objects"].empty()) return found;
  const Json& root = tmpl["objects"][0];
  // An empty result is not a problem in itself: the callers look up each name they expect and
  // report every one as absent.
  if (!root.contains("children")) return found;
  for (const Json& c : root["children"])
    for (const Json& comp : c.value("components", Json::array()))
      if (comp.value("type", "") == type) found[c.value("name", "")] = comp.value("fields", Json::object());
  return found;
}

// Every clip a controller's states and blend trees name, with its place.
void ControllerClips(const Json& j, const std::string& place, std::vector<std::pair<std::string, std::string>>& out) {
  // Walks the whole document, extending the place on the way down: key "states", element 2 and key
  // "clip" give ".states[2].clip". A "clip" that is not a string is descended into like any other
  // value, and other scalars end the recursion.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "clip" && it.value().is_string())
        out.push_back({place + ".clip", it.value().get<std::string>()});
      else
        ControllerClips(it.value(), place + "." + it.key(), out);
    }
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) ControllerClips(j[i], place + "[" + std::to_string(i) + "]", out);
  }
}

}  // namespace

void Clips(const sc_info&, const fs::path& root, Problems& out) {
  const fs::path dir = root / kFolder;
  std::error_code ec;
  std::set<std::string> clips;  // names of the clip files
  // A folder that does not exist skips the loop without throwing, and every motion is then
  // reported as missing below.
  if (fs::is_directory(dir, ec))
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      const std::string file = e.path().filename().string();
      const std::string ext = ".clip.json";
      // The length test comes first because the unsigned subtraction would wrap for a shorter
      // name; it also skips a file called just ".clip.json". For "run.clip.json", 13 - 10 leaves
      // "run".
      if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
      const std::string name = file.substr(0, file.size() - ext.size());
      // The name is recorded before the file is read, so a clip that does not parse is reported
      // once by Read and not a second time as missing.
      clips.insert(name);
      const Json j = Read(root, kFolder + file, out);
      if (!j.is_null()) CheckClip(kFolder + file, j, anim_clips::AnimLegasyValue(name), out);
    }
  // Motion 0 needs no clip, so counting starts at 1.
  for (int m = 1; m < anim_clips::kMotionCount; ++m)
    if (!clips.count(anim_clips::AnimLegasyName(m)))
      out.push_back({kFolder + anim_clips::AnimLegasyName(m) + ".clip.json", "", "missing"});

  const std::string bone_rel = kFolder + "bone_clips.json";
  const Json bone_clips = Read(root, bone_rel, out);
  if (!bone_clips.is_null()) {
    const auto found = Children(bone_clips, "sc_animation_clip");
    for (int m = 1; m < anim_clips::kMotionCount; ++m)
      if (!found.count(anim_clips::AnimLegasyName(m)))
        out.push_back({bone_rel, anim_clips::AnimLegasyName(m), "no bone clip of this motion"});
    for (const auto& [name, fields] : found) {
      // The source is a path from the resource root without its extension, not a name inside the
      // animation folder. An empty one is rejected before a path is built from it.
      const std::string source = fields.value("source", "");
      if (source.empty() || !fs::exists(root / (source + ".clip.json"), ec))
        out.push_back({bone_rel, name, "source clip \"" + source + "\" does not exist"});
    }
  }

  const std::string mask_rel = kFolder + "masks.json";
  const Json masks = Read(root, mask_rel, out);
  if (!masks.is_null()) {
    const auto found = Children(masks, "sc_animation_mask");
    // Every layer (base, action) by active layer (0, 1) by movement (standing, moving).
    for (int layer = 0; layer < 2; ++layer)
      for (int current = 0; current < 2; ++current)
        for (int doing = 0; doing < 2; ++doing) {
          // The three loops give eight names, from "layer0_current0_doing0" to
          // "layer1_current1_doing1"; the spelling must match the child names in the mask template
          // exactly.
          const std::string name =
              "layer" + std::to_string(layer) + "_current" + std::to_string(current) + "_doing" + std::to_string(doing);
          auto it = found.find(name);
          if (it == found.end())
            out.push_back({mask_rel, name, "missing"});
          else
            CheckMask(mask_rel, name, it->second, out);
        }
  }

  const std::string controller_rel = kFolder + "soldier.controller.json";
  const Json controller = Read(root, controller_rel, out);
  if (!controller.is_null()) {
    std::vector<std::pair<std::string, std::string>> named;
    ControllerClips(controller, "", named);
    // Clip names are resolved from the resource root. In a controller that is a JSON object each
    // place starts with a dot, which substr(1) drops from the report.
    for (const auto& [place, clip] : named)
      if (!fs::exists(root / (clip + ".clip.json"), ec))
        out.push_back({controller_rel, place.substr(1), "clip \"" + clip + "\" does not exist"});
  }
}

}  // namespace content_db::asset_rules
