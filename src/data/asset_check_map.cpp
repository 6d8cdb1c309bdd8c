// The campaign map: the scene whose key object is "GlobalGame" carries the campaign's
// tables (twelve info colours, a water object per quality 0 to 5, the water layer masks,
// the business kinds, the map's layer masks) with the developer switches off, and the
// templates the era records name lie inside the content folder: the map with ground
// colliders under the eleven landscape tags, the "global_water" sea and "map_collider"
// obstacles, and the buildings set with its sc_add_global_builds, whose towns each name a
// battle scene and an old clan with a volunteer type, and a native town or castle for every
// clan whose heroes move between taverns. The window manager's table holds an entry for every
// window id, and every id a window or the simulation can open has a template: an entry without
// one would stop the clock behind nothing the player can close.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "data/asset_check.h"
#include "data/asset_check_json.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "menu/scenes.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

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

// The battle scenes a building's type_level may name (the loading table's numbers).
bool BattleScene(int level) { return level >= 1 && level <= 8 && level != 7; }

// The buildings set: its markers' records give every clan with armies a town or castle
// (the player's clan starts without land), and the map villages, a great town and a port,
// each on a battle scene. Returns whether a wander area is among its objects; `native`
// gets the clans that have a native town or castle (the old clan of a type 1 marker).
bool CheckBuildings(const sc_info& info, const ClassMod& mod, const fs::path& root, const std::string& place,
                    const std::string& path, std::set<int>& native, Problems& out) {
  json file;
  const json* set = TemplateRoot(root, place, path, file, out);
  if (!set) return false;
  const std::string rel = path + ".json";
  if (!ComponentOf(*set, "sc_add_global_builds"))
    out.push_back({rel, "objects", "the buildings set's root carries no sc_add_global_builds"});
  std::set<int> seats;
  bool village = false, great_town = false, port = false, wander = false;
  ForEach(*set, [&](const json& o) {
    if (ComponentOf(o, "sc_global_place")) wander = true;
    const json* marker = ComponentOf(o, "sc_global_build_set");
    if (!marker) return;
    const json f = FieldsOf(marker);
    const json u = f.contains("unit") && f["unit"].is_object() ? f["unit"] : json::object();
    const std::string at = "marker " + o.value("name", std::string("?"));
    const int clan = u.value("clan", 0), type = u.value("type", 0), level = u.value("type_level", 2);
    if (clan < 0 || clan >= static_cast<int>(info.clan.size()) || !info.clan[static_cast<size_t>(clan)])
      out.push_back({rel, at, "names clan " + std::to_string(clan) + ", which the campaign lacks"});
    if (type < 1 || type > 3) out.push_back({rel, at, "type " + std::to_string(type) + " is no building"});
    if (!BattleScene(level))
      out.push_back({rel, at, "type_level " + std::to_string(level) + " names no battle scene"});
    // The town's volunteers are of its old clan's unit type 0 (an old clan of 0 means its clan).
    const int old_clan = u.value("old_clan", 0) == 0 ? clan : u.value("old_clan", 0);
    const ClassClan* culture = old_clan >= 0 && old_clan < static_cast<int>(info.clan.size())
                                   ? info.clan[static_cast<size_t>(old_clan)].get()
                                   : nullptr;
    if (type >= 1 && type <= 3 && (!culture || culture->units.empty() || !culture->units[0]))
      out.push_back({rel, at, "old clan " + std::to_string(old_clan) + " has no unit type 0 for its volunteers"});
    if (type == 1) seats.insert(clan);
    if (type == 1) native.insert(old_clan);
    village = village || type == 2;
    great_town = great_town || (type == 1 && level == 4);
    port = port || (type == 3 && level == 8);
  });
  for (int c : mod.all_clans) {
    const ClassClan* clan = c >= 0 && c < static_cast<int>(info.clan.size()) ? info.clan[static_cast<size_t>(c)].get()
                                                                              : nullptr;
    const bool armies = clan && !clan->global_unit.empty() && clan->global_unit[0] &&
                        !clan->global_unit[0]->global_unit.empty();
    if (c != 0 && armies && !seats.count(c))
      out.push_back({rel, "markers", "clan " + std::to_string(c) + " has armies but no town or castle"});
  }
  if (!village) out.push_back({rel, "markers", "no village"});
  if (!great_town) out.push_back({rel, "markers", "no great town (type_level 4)"});
  if (!port) out.push_back({rel, "markers", "no port (type 3, type_level 8)"});
  return wander;
}

bool HasWanderArea(const fs::path& root, const std::string& path) {
  json file;
  if (!InsideContent(path) || !ReadJson(root / (path + ".json"), file) || !file.contains("objects")) return false;
  bool found = false;
  for (const json& o : file["objects"]) ForEach(o, [&](const json& x) { found = found || ComponentOf(x, "sc_global_place"); });
  return found;
}

// The map-unit template: the two labels, crown, star and banner the unit shows, its mover
// and the "body" the mover puts the icons under.
void CheckMapUnit(const fs::path& root, const std::string& place, const std::string& path, Problems& out) {
  json file;
  const json* u = TemplateRoot(root, place, path, file, out);
  if (!u) return;
  const std::string rel = path + ".json";
  const json* unit = ComponentOf(*u, "sc_global_unit");
  if (!unit) {
    out.push_back({rel, "objects", "the map unit's root carries no sc_global_unit"});
    return;
  }
  const json f = FieldsOf(unit);
  for (const char* field : {"name_text_mesh", "name_text_mesh_fon", "king_ob", "star_ob", "flag_ob"})
    if (!f.contains(field) || f[field].is_null())
      out.push_back({rel, std::string("sc_global_unit.") + field, "not set"});
  if (!ComponentOf(*u, "sc_global_move")) out.push_back({rel, "objects", "the map unit carries no sc_global_move"});
  bool body = false;
  if (u->contains("children") && (*u)["children"].is_array())
    for (const json& c : (*u)["children"]) body = body || c.value("name", "") == "body";
  if (!body) out.push_back({rel, "objects", "the map unit has no child \"body\" for its icons"});
}

// Marching figures, camps and ships: every clan's icon indexes name a template there is.
void CheckIcons(const sc_info& info, const fs::path& root, Problems& out) {
  const auto templates = [&](const std::shared_ptr<ResourcesTransforms>& list, const char* name) {
    size_t n = 0;
    if (!list) return n;
    for (const std::string& p : list->path) {
      if (!InsideContent(p) || !fs::exists(root / (p + ".json")))
        out.push_back({"campaign", std::string(name) + "[" + std::to_string(n) + "]", "no template \"" + p + "\""});
      ++n;
    }
    return n;
  };
  const size_t figures = templates(info.res_icon, "res_icon"), camps = templates(info.res_icon_camp, "res_icon_camp");
  for (size_t c = 0; c < info.clan.size(); ++c) {
    const ClassClan* clan = info.clan[c].get();
    if (!clan) continue;
    const std::string at = "clan[" + std::to_string(c) + "]";
    const auto in = [&](const std::vector<int>& list, size_t size, const char* field) {
      for (int i : list)
        if (i < 0 || static_cast<size_t>(i) >= size)
          out.push_back({"campaign", at + "." + field, std::to_string(i) + " names no template"});
    };
    in(clan->icon_man, figures, "icon_man");
    in(clan->icon_horse, figures, "icon_horse");
    in(clan->icon_camp, camps, "icon_camp");
    for (int s : clan->ships) {
      const ClassObject* o =
          s >= 0 && s < static_cast<int>(info.objects.size()) ? info.objects[static_cast<size_t>(s)].get() : nullptr;
      if (!o || !o->res_objects || o->res_objects->path.empty())
        out.push_back({"campaign", at + ".ships", "object " + std::to_string(s) + " has no ship model"});
    }
  }
}

// Twice a week the heroes move to a native town or castle of the clan their record names:
// every such clan needs one, or its heroes never move.
void CheckHeroHomes(const sc_info& info, const std::set<int>& native, const std::string& place, Problems& out) {
  std::set<int> told;
  for (const auto& clan : info.clan) {
    if (!clan) continue;
    for (const auto& type : clan->units) {
      if (!type || !type->hero || type->player) continue;
      const int c = type->unit;
      if (c < 0 || static_cast<size_t>(c) >= info.unit.size() || !info.unit[static_cast<size_t>(c)]) continue;
      const int r = info.unit[static_cast<size_t>(c)]->unit_info;
      if (r < 0 || static_cast<size_t>(r) >= info.unit_info.size() || !info.unit_info[static_cast<size_t>(r)]) continue;
      const int home = info.unit_info[static_cast<size_t>(r)]->building_clan;
      if (native.count(home) || !told.insert(home).second) continue;
      out.push_back({"campaign", place, "clan " + std::to_string(home) + " has heroes (character " + std::to_string(c) +
                                            ") but no native town or castle for them"});
    }
  }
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

void CheckWindowTable(const fs::path& root, const std::string& rel, const json& game, Problems& out) {
  const json* manager = nullptr;
  ForEach(game, [&](const json& o) {
    if (!manager) manager = ComponentOf(o, "global_windows");
  });
  if (!manager) {
    out.push_back({rel, "GlobalGame", "no global_windows window manager"});
    return;
  }
  const json f = FieldsOf(manager);
  const json table = f.contains("window") && f["window"].is_array() ? f["window"] : json::array();
  if (table.size() != static_cast<size_t>(kGWNCount))
    out.push_back({rel, "global_windows.window", "the table needs " + std::to_string(kGWNCount) + " entries, one per window id"});
  for (size_t i = 0; i < table.size(); ++i) {
    const int id = static_cast<int>(i);
    if (!IsGWN(id)) continue;
    const std::string at = "global_windows.window[" + std::to_string(id) + "]";
    const json& e = table[i];
    const std::string path =
        e.is_object() && e.contains("window_ui") && e["window_ui"].is_object() ? e["window_ui"].value("path", "") : "";
    if (path.empty()) {
      out.push_back({rel, at, std::string("window ") + GWNName(id) + " has no template"});
      continue;
    }
    json file;
    TemplateRoot(root, rel + " " + at, path, file, out);
  }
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
      if (o.value("name", "") == "GlobalGame") {
        CheckGame(s.path, o, out);
        CheckWindowTable(root, s.path, o, out);
      }
    }
    for (const char* name : {"Info", "Camera", "BodyScreen"})
      if (!names.count(name)) out.push_back({s.path, "objects", std::string("no root object \"") + name + "\""});
    for (const json& o : file["objects"]) {
      const json* c = o.is_object() && o.value("name", "") == "Info" ? ComponentOf(o, "sc_info") : nullptr;
      const json f = c ? FieldsOf(c) : json::object();
      if (f.contains("global_unit_ob") && f["global_unit_ob"].is_object() && f["global_unit_ob"].contains("template"))
        CheckMapUnit(root, s.path + " Info.global_unit_ob", f["global_unit_ob"]["template"].get<std::string>(), out);
      else if (c)
        out.push_back({s.path, "Info.global_unit_ob", "no map-unit template"});
    }
  }
  CheckIcons(info, root, out);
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
    std::set<int> native;
    bool wander = CheckBuildings(info, *mod, root, place + ".buildings", mod->buildings, native, out);
    CheckHeroHomes(info, native, place + ".buildings", out);
    if (map >= 0 && map < static_cast<int>(info.global_map.size()) && info.global_map[static_cast<size_t>(map)])
      wander = wander || HasWanderArea(root, info.global_map[static_cast<size_t>(map)]->global_map);
    if (!wander) out.push_back({"campaign", place, "the map has no wander area (sc_global_place)"});
  }
}

}  // namespace content_db::asset_rules
