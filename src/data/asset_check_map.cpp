// The campaign map: the scene whose key object is "GlobalGame" carries the campaign's
// tables (twelve info colours, a water object per quality 0 to 5, the water layer masks,
// the business kinds, the map's layer masks) with the developer switches off, and the
// templates the era records name lie inside the content folder: the map with ground
// colliders under the eleven landscape tags, the "global_water" sea and "map_collider"
// obstacles, and the buildings set with its sc_add_global_builds.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "data/asset_check.h"
#include "data/asset_check_json.h"
#include "data/sc_info.h"
#include "menu/scenes.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kLandscapeTags[] = {"ls_g",   "ls_s",   "ls_d",   "ls_em_g", "ls_em_s", "ls_em_d",
                                          "ls_m_g", "ls_m_s", "ls_m_d", "ls_g2",   "ls_em_g2"};
constexpr size_t kInfoColors = 12;
constexpr size_t kWaterQualities = 6;
constexpr size_t kWaterMasks = 3;

// A resource path the game may load: relative, inside the content folder.
bool InsideContent(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find(':') != std::string::npos)
    return false;
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

void ForEach(const json& o, const std::function<void(const json&)>& fn) {
  if (!o.is_object()) return;
  fn(o);
  if (o.contains("children") && o["children"].is_array())
    for (const json& c : o["children"]) ForEach(c, fn);
}

// The template's root object, or null with a problem.
const json* TemplateRoot(const fs::path& root, const std::string& place, const std::string& path, json& file,
                         Problems& out) {
  if (!InsideContent(path)) {
    out.push_back({"campaign", place, "\"" + path + "\" is not a path inside the content folder"});
    return nullptr;
  }
  const std::string rel = path + ".json";
  if (!ReadJson(root / rel, file) || !file.contains("objects") || !file["objects"].is_array() ||
      file["objects"].empty()) {
    out.push_back({"campaign", place, "the template " + rel + " is missing or not a template"});
    return nullptr;
  }
  return &file["objects"][0];
}

void CheckMapTemplate(const fs::path& root, const std::string& place, const std::string& path, Problems& out) {
  json file;
  const json* map = TemplateRoot(root, place, path, file, out);
  if (!map) return;
  const std::string rel = path + ".json";
  static const std::set<std::string> kColliders = {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"};
  std::set<std::string> tags;
  ForEach(*map, [&](const json& o) {
    bool collider = false;
    if (o.contains("components") && o["components"].is_array())
      for (const json& c : o["components"])
        if (c.is_object() && kColliders.count(c.value("type", ""))) collider = true;
    if (collider) tags.insert(o.value("tag", ""));
  });
  for (const char* tag : kLandscapeTags)
    if (!tags.count(tag)) out.push_back({rel, "objects", std::string("no ground collider tagged \"") + tag + "\""});
  if (!tags.count("global_water")) out.push_back({rel, "objects", "no sea collider tagged \"global_water\""});
  if (!tags.count("map_collider")) out.push_back({rel, "objects", "no obstacle collider tagged \"map_collider\""});
}

void CheckBuildings(const fs::path& root, const std::string& place, const std::string& path, Problems& out) {
  json file;
  const json* set = TemplateRoot(root, place, path, file, out);
  if (set && !ComponentOf(*set, "sc_add_global_builds"))
    out.push_back({path + ".json", "objects", "the buildings set's root carries no sc_add_global_builds"});
}

void CheckGame(const std::string& rel, const json& game, Problems& out) {
  const json* c = ComponentOf(game, "sc_global_game");
  if (!c) {
    out.push_back({rel, "GlobalGame", "carries no sc_global_game"});
    return;
  }
  const json f = FieldsOf(c);
  const auto count = [&](const char* key) { return f.contains(key) && f[key].is_array() ? f[key].size() : 0; };
  if (count("color_info") < kInfoColors)
    out.push_back({rel, "GlobalGame.color_info", "the info lines need " + std::to_string(kInfoColors) + " colours"});
  if (count("water") < kWaterQualities)
    out.push_back({rel, "GlobalGame.water", "a water object for each quality 0 to 5"});
  if (count("layer_mask_water") < kWaterMasks)
    out.push_back({rel, "GlobalGame.layer_mask_water", "the reflective and refractive qualities read masks 0 to 2"});
  if (count("bisnes") == 0) out.push_back({rel, "GlobalGame.bisnes", "no business kinds"});
  for (const char* mask : {"lm_landscape", "lm_global_unit", "lm_landscape_ray"})
    if (!f.contains(mask) || f[mask] == 0) out.push_back({rel, std::string("GlobalGame.") + mask, "an empty layer mask"});
  for (const char* sw : {"start_money", "all_products"})
    if (f.value(sw, false)) out.push_back({rel, std::string("GlobalGame.") + sw, "a developer switch left on"});
}

}  // namespace

void CampaignMap(const sc_info& info, const fs::path& root, Problems& out) {
  for (const game::SceneFile& s : game::SceneFiles()) {
    if (s.key_object != "GlobalGame") continue;
    json file;
    if (!ReadJson(root / s.path, file) || !file.contains("objects") || !file["objects"].is_array()) continue;
    std::set<std::string> names;
    for (const json& o : file["objects"]) {
      if (!o.is_object()) continue;
      names.insert(o.value("name", ""));
      if (o.value("name", "") == "GlobalGame") CheckGame(s.path, o, out);
    }
    for (const char* name : {"Info", "Camera", "BodyScreen"})
      if (!names.count(name)) out.push_back({s.path, "objects", std::string("no root object \"") + name + "\""});
  }
  for (size_t m = 0; m < info.mod_type.size(); ++m) {
    const ClassMod* mod = info.mod_type[m].get();
    if (!mod || !mod->load_map) continue;
    const std::string place = "mod_type[" + std::to_string(m) + "]";
    const int map = mod->global_map;
    if (map < 0 || map >= static_cast<int>(info.global_map.size()) || !info.global_map[static_cast<size_t>(map)]) {
      out.push_back({"campaign", place + ".global_map", "names map " + std::to_string(map) + ", which is not there"});
    } else {
      CheckMapTemplate(root, "global_map[" + std::to_string(map) + "].global_map",
                       info.global_map[static_cast<size_t>(map)]->global_map, out);
    }
    CheckBuildings(root, place + ".buildings", mod->buildings, out);
  }
}

}  // namespace content_db::asset_rules
