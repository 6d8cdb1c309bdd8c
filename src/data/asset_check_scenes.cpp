// Scenes and landscapes: every scene file the game registers parses and has the object its
// code finds first; the landscape table covers the campaign map's eleven landscape numbers
// with templates whose terrain carries the landscape's ground region and the tree groups;
// baked navmesh files load for their scene.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "data/asset_check.h"
#include "data/asset_check_json.h"
#include "engine/nav/nav.h"
#include "menu/scenes.h"

namespace content_db::asset_rules {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Four passes run in turn: scene files, the landscape table, the builder tables held inside
// scenes, then the castle tables. Each pass reads its own JSON below root and shares nothing with
// the others but the problem list, to which it appends a file, a place and a message. A pass skips
// what it can't read and goes on, so one run gathers problems from several files. Paths inside the
// JSON carry no extension; the small helpers add it before looking on disk.
constexpr const char* kLandscapeTable = "terrain/landscapes.json";
constexpr const char* kCastleTable = "terrain/castle/landscapes.json";
constexpr const char* kDressing = "terrain/castle/dressing.json";

// The parsed file, or null with a problem.
json ReadOrReport(const fs::path& root, const std::string& rel, Problems& out) {
  std::ifstream in(root / rel, std::ios::binary);
  if (!in) {
    out.push_back({rel, "", "file is missing"});
    // The null pointer turns into a JSON null, so callers test is_null() and stop without a second
    // report.
    return nullptr;
  }
  // The false argument turns exceptions off: bad input comes back as a discarded value, which the
  // next test catches.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    out.push_back({rel, "", "not valid JSON"});
    return nullptr;
  }
  return j;
}

// Every object of the file's trees, each with its path ("objects[2].children[0]").
void ForEachObject(const json& file, const std::function<void(const json&, const std::string&)>& fn) {
  if (!file.contains("objects") || !file["objects"].is_array()) return;
  // An explicit stack replaces recursion. It holds pointers into the file, so the JSON must stay
  // alive and unchanged during the walk. The last entry pushed is visited first: of two roots,
  // objects[1] and its whole subtree come before objects[0].
  std::vector<std::pair<const json*, std::string>> stack;
  for (size_t i = 0; i < file["objects"].size(); ++i)
    stack.push_back({&file["objects"][i], "objects[" + std::to_string(i) + "]"});
  while (!stack.empty()) {
    // This copies the pair. A reference would dangle after pop_back, and the path is still needed
    // to build the children's paths.
    auto [o, path] = stack.back();
    stack.pop_back();
    // Callbacks may rely on getting a JSON object; any other entry is passed over along with
    // whatever it holds.
    if (!o->is_object()) continue;
    fn(*o, path);
    if (o->contains("children") && (*o)["children"].is_array())
      for (size_t i = 0; i < (*o)["children"].size(); ++i)
        stack.push_back({&(*o)["children"][i], path + ".children[" + std::to_string(i) + "]"});
  }
}

// The navmesh file comes from data_path if set, else from "scenes/" plus the surface's scene_id,
// else from the scene's own name. With scene "a", scene_id "b" and no data_path, the file is
// "scenes/b" plus the extension. The id handed to Load follows scene_id or the scene name even
// when data_path picks the file.
void CheckNavMeshes(const fs::path& root, const std::string& rel, const std::string& scene, const json& file,
                    Problems& out) {
  ForEachObject(file, [&](const json& o, const std::string& path) {
    const json* surface = ComponentOf(o, "NavMeshSurface");
    if (!surface) return;
    const json f = FieldsOf(surface);
    const std::string id = f.value("scene_id", std::string());
    const std::string data = f.value("data_path", std::string());
    const std::string file_rel =
        (data.empty() ? "scenes/" + (id.empty() ? scene : id) : data) + eng::NavMeshFile::kExtension;
    std::string error;
    // Existence is tested first so that an unbaked mesh gets the hint to run the bake tool, while
    // a file that is there but rejected gives the loader's own message.
    if (!fs::exists(root / file_rel))
      out.push_back({rel, path, "baked navmesh " + file_rel + " is missing (banneret-navbake " + scene + ")"});
    else if (!eng::NavMeshFile::Load(root / file_rel, id.empty() ? scene : id, &error))
      out.push_back({rel, path, "baked navmesh " + file_rel + " does not load: " + error});
  });
}

// A button drawn with its text needs one, or a picture to say what it does: a blank button
// tells the player nothing. Texts set from the tables at start keep an English default here.
void CheckButtonTexts(const std::string& rel, const json& file, Problems& out) {
  ForEachObject(file, [&](const json& o, const std::string& path) {
    const json* button = ComponentOf(o, "gui_button2");
    if (!button) return;
    const json f = FieldsOf(button);
    // A button without the draw_text field counts as drawing its text.
    if (!f.value("draw_text", true)) return;
    const bool text = f.contains("text") && f["text"].is_string() && !f["text"].get<std::string>().empty();
    // One picture field that is not null is enough; the picture's file is not looked up here.
    const bool picture = (f.contains("texture") && !f["texture"].is_null()) ||
                         (f.contains("res_texture") && !f["res_texture"].is_null());
    if (!text && !picture)
      out.push_back({rel, path, "button \"" + o.value("name", std::string()) + "\" has neither a text nor a picture"});
  });
}

void CheckSceneFiles(const fs::path& root, Problems& out) {
  for (const game::SceneFile& s : game::SceneFiles()) {
    const json file = ReadOrReport(root, s.path, out);
    if (file.is_null()) continue;
    if (!file.contains("objects") || !file["objects"].is_array()) {
      out.push_back({s.path, "objects", "a scene file needs its list of objects"});
      continue;
    }
    // Only root objects are searched, so a key object nested under another root counts as absent.
    const json* key = nullptr;
    for (const json& o : file["objects"])
      if (o.is_object() && o.value("name", "") == s.key_object) key = &o;
    if (!key) {
      out.push_back({s.path, "objects", "scene " + s.name + " has no root object \"" + s.key_object + "\""});
    } else if (s.key_object == "Info" || s.key_object == "InfoSimple") {
      // The two info objects must also carry their matching component. For other key objects,
      // being present under the right name is enough.
      const std::string type = s.key_object == "Info" ? "sc_info" : "sc_info_simple";
      if (!ComponentOf(*key, type)) out.push_back({s.path, s.key_object, "carries no " + type});
    }
    // These two run even when the key object is missing, since they need only the object list.
    CheckNavMeshes(root, s.path, s.name, file, out);
    CheckButtonTexts(s.path, file, out);
  }
}

// The path comes as JSON so that a missing or wrongly typed value is reported instead of throwing:
// the string is taken out only after is_string() holds. "terrain/x" is looked up as
// "terrain/x.mat.json", and an absent field passed as null reads "material null is missing".
void CheckMaterial(const fs::path& root, const std::string& rel, const std::string& place, const json& path,
                   Problems& out) {
  if (!path.is_string() || !fs::exists(root / (path.get<std::string>() + ".mat.json")))
    out.push_back({rel, place, "material " + path.dump() + " is missing"});
}

// Declared ahead because CheckLandscape calls it before its definition.
void CheckTerrainFight(const fs::path& root, const std::string& rel, const json& top, Problems& out);

// A row's position is its landscape number, so the index decides which tag the row and its terrain
// must carry: row 0 must be "ls_g" and row 9 "ls_g2". Reordering rows in the table therefore
// breaks the match.
void CheckLandscape(const fs::path& root, const json& row, size_t index, Problems& out) {
  const std::string place = "landscape[" + std::to_string(index) + "]";
  // Rows past the tag table get an empty tag instead of a read beyond the array; CheckLandscapes
  // has already reported the wrong row count.
  const std::string tag = index < std::size(kLandscapeTags) ? kLandscapeTags[index] : "";
  if (row.value("tag", "") != tag)
    out.push_back({kLandscapeTable, place + ".tag", "landscape " + std::to_string(index) + " is \"" + tag + "\""});
  for (const char* list : {"res_mat_terrain", "res_mat_terrain_plane"}) {
    if (!row.contains(list) || !row[list].is_array() || row[list].empty()) {
      out.push_back({kLandscapeTable, place + "." + list, "needs at least one ground variant"});
      continue;
    }
    for (size_t i = 0; i < row[list].size(); ++i)
      CheckMaterial(root, kLandscapeTable, place + "." + list + "[" + std::to_string(i) + "]", row[list][i], out);
  }
  const std::string rel = row.value("landscape_name", "") + ".json";
  const json file = ReadOrReport(root, rel, out);
  if (file.is_null()) return;
  if (!file.contains("objects") || !file["objects"].is_array() || file["objects"].size() != 1) {
    out.push_back({rel, "objects", "a template holds exactly one root"});
    return;
  }
  const json& top = file["objects"][0];
  for (const char* child : {"Terrain", "Plane", "Trees", "fon_trees_1"})
    if (!Child(top, child)) out.push_back({rel, top.value("name", ""), std::string("has no child \"") + child + "\""});
  // This looks at the template's root, so it comes before the return for a missing "Terrain"
  // child.
  CheckTerrainFight(root, rel, top, out);
  const json* terrain = Child(top, "Terrain");
  // The child loop above has already reported the missing child.
  if (!terrain) return;
  // FieldsOf accepts the null that ComponentOf gives for a missing component, so that case ends up
  // as an empty region list and is reported below.
  const json f = FieldsOf(ComponentOf(*terrain, "Terrain"));
  const json names = f.value("regionNames", json::array());
  // Region 0 is the main ground and must bear the landscape's tag; the emptiness test has to come
  // first because names[0] needs an element.
  if (names.empty() || names[0] != tag)
    out.push_back({rel, "Terrain.regionNames", "the main ground region is named \"" + tag + "\""});
  const json mats = FieldsOf(ComponentOf(*terrain, "MeshRenderer")).value("sharedMaterials", json::array());
  // Regions and materials are parallel lists: three region names call for three materials.
  if (mats.size() != names.size()) out.push_back({rel, "Terrain.sharedMaterials", "one material a ground region"});
  for (size_t i = 0; i < mats.size(); ++i)
    CheckMaterial(root, rel, "Terrain.sharedMaterials[" + std::to_string(i) + "]", mats[i], out);
}

// Tests only that the file is there, without parsing it. The empty check keeps "" from being
// looked up as ".json".
bool TemplateExists(const fs::path& root, const json& path) {
  return path.is_string() && !path.get<std::string>().empty() && fs::exists(root / (path.get<std::string>() + ".json"));
}

// The field builder's template carries its sc_terrain_fight with one ground variant at least.
void CheckTerrainFight(const fs::path& root, const std::string& rel, const json& top, Problems& out) {
  const json* c = ComponentOf(top, "sc_terrain_fight");
  if (!c) {
    out.push_back({rel, top.value("name", ""), "carries no sc_terrain_fight"});
    return;
  }
  const json f = FieldsOf(c);
  for (const char* list : {"res_mat_terrain", "res_mat_terrain_plane"}) {
    // Here each list is an object with its paths under "path", unlike the landscape table, where
    // the list is the array itself.
    const json paths = f.contains(list) ? f[list].value("path", json::array()) : json::array();
    if (paths.empty()) out.push_back({rel, std::string("sc_terrain_fight.") + list, "needs at least one ground variant"});
    for (size_t i = 0; i < paths.size(); ++i)
      CheckMaterial(root, rel, std::string("sc_terrain_fight.") + list + "[" + std::to_string(i) + "]", paths[i], out);
  }
  for (const char* link : {"mesh_terrain", "mesh_terrain_plane"})
    if (!f.contains(link)) out.push_back({rel, std::string("sc_terrain_fight.") + link, "is not linked"});
}

// A castle landscape row: every resource it names exists; the terrain piece carries the two
// tree groups the builder switches.
void CheckCastleRow(const fs::path& root, const std::string& rel, const std::string& place, const json& row,
                    Problems& out) {
  // The main material is required: a row without it passes null, which CheckMaterial reports. The
  // floor, physics surface, trees and terrain piece are optional and checked only when named.
  CheckMaterial(root, rel, place + ".material_name", row.value("material_name", json()), out);
  // The test also guards the row["floor_name"] below, since indexing a const JSON object by an
  // absent key is undefined.
  if (!row.value("floor_name", std::string()).empty())
    CheckMaterial(root, rel, place + ".floor_name", row["floor_name"], out);
  const std::string phys = row.value("physic_material", std::string());
  if (!phys.empty() && !fs::exists(root / (phys + ".json")))
    out.push_back({rel, place + ".physic_material", "physics surface " + phys + " is missing"});
  const std::string trees = row.value("trees_name", std::string());
  if (!trees.empty() && !TemplateExists(root, trees))
    out.push_back({rel, place + ".trees_name", "trees template " + trees + " is missing"});
  const std::string piece = row.value("terrain_name", std::string());
  if (piece.empty()) return;
  const json file = ReadOrReport(root, piece + ".json", out);
  if (file.is_null()) return;
  // A piece without objects becomes an empty object, so both tree groups are then reported as
  // missing.
  const json top = file.value("objects", json::array()).empty() ? json::object() : file["objects"][0];
  for (const char* child : {"Trees", "fon_trees_1"})
    if (!Child(top, child)) out.push_back({piece + ".json", place, std::string("has no child \"") + child + "\""});
}

// Serves both kinds of table: castle rows go to CheckCastleRow, while field rows need a terrain
// template and may name trees and a material.
void CheckLandscapeTable(const fs::path& root, const std::string& rel, const std::string& place, const json& rows,
                         bool castle, Problems& out) {
  if (!rows.is_array() || rows.size() != std::size(kLandscapeTags)) {
    out.push_back({rel, place,
                   "the campaign map names " + std::to_string(std::size(kLandscapeTags)) + " landscapes, the table has " +
                       std::to_string(rows.is_array() ? rows.size() : 0)});
    // A wrong count alone doesn't stop the check: with 10 rows the count is reported and those 10
    // are still looked at. Only a value that is no list ends it.
    if (!rows.is_array()) return;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string at = place + "[" + std::to_string(i) + "]";
    if (castle) {
      CheckCastleRow(root, rel, at, rows[i], out);
      continue;
    }
    if (!TemplateExists(root, rows[i].value("landscape_name", json())))
      out.push_back({rel, at + ".landscape_name", "terrain template is missing"});
    const std::string trees = rows[i].value("trees_name", std::string());
    if (!trees.empty() && !TemplateExists(root, trees))
      out.push_back({rel, at + ".trees_name", "trees template " + trees + " is missing"});
    if (!rows[i].value("material_name", std::string()).empty())
      CheckMaterial(root, rel, at + ".material_name", rows[i]["material_name"], out);
  }
}

// The silhouettes cover the hand-over record's fon_castle values 0, 1 and 2.
void CheckSilhouettes(const fs::path& root, const std::string& rel, const std::string& place, const json& tex,
                      Problems& out) {
  if (!tex.is_array() || tex.size() < 3) out.push_back({rel, place, "needs the silhouettes 0, 1 and 2"});
  // A short list is still checked entry by entry; a value that is no list has nothing to index.
  if (!tex.is_array()) return;
  for (size_t i = 0; i < tex.size(); ++i)
    if (!tex[i].is_string() || !fs::exists(root / (tex[i].get<std::string>() + ".png")))
      out.push_back({rel, place + "[" + std::to_string(i) + "]", "silhouette " + tex[i].dump() + " is missing"});
}

// A scene's music player names clips that exist, at least one of its own music type, and
// the source it plays on: without them the scene stays silent and says nothing.
void CheckMusic(const fs::path& root, const std::string& rel, const std::string& place, const json& fields,
                Problems& out) {
  if (!fields.contains("audio_source") || fields["audio_source"].is_null())
    out.push_back({rel, place + ".audio_source", "is not linked"});
  const json music = fields.value("music", json::array());
  // The music type is an index into the music list, 0 when the field is absent.
  const int type = fields.value("type", 0);
  // Counts the clips found on disk in the player's own list. With type 1, a good clip in music[0]
  // and none in music[1], it stays 0 and the player is reported. Clips in the other lists must
  // exist too but don't add to it.
  size_t own = 0;
  for (size_t t = 0; music.is_array() && t < music.size(); ++t) {
    const json audios = music[t].is_object() ? music[t].value("audios", json::array()) : json::array();
    for (size_t k = 0; audios.is_array() && k < audios.size(); ++k) {
      const std::string at = place + ".music[" + std::to_string(t) + "].audios[" + std::to_string(k) + "]";
      const std::string clip = audios[k].is_object() ? audios[k].value("audio", std::string()) : std::string();
      // Either a .wav or an .ogg file satisfies the clip.
      if (clip.empty() || (!fs::exists(root / (clip + ".wav")) && !fs::exists(root / (clip + ".ogg"))))
        out.push_back({rel, at, "music clip \"" + clip + "\" is missing"});
      else if (static_cast<int>(t) == type)
        ++own;
    }
  }
  if (own == 0) out.push_back({rel, place + ".music", "no track of the player's music type " + std::to_string(type)});
}

// The builders' tables inside the scene files.
void CheckSceneBuilders(const fs::path& root, Problems& out) {
  for (const game::SceneFile& s : game::SceneFiles()) {
    std::ifstream in(root / s.path, std::ios::binary);
    const json file = in ? json::parse(in, nullptr, false) : json();
    if (file.is_discarded() || file.is_null()) continue;  // told by CheckSceneFiles
    // The tests are independent, not a chain, because one object may carry several of these
    // components. A component without its table passes null on, and the table check reports it.
    ForEachObject(file, [&](const json& o, const std::string& path) {
      if (const json* c = ComponentOf(o, "sc_landscape"))
        CheckLandscapeTable(root, s.path, path + ".sc_landscape.landscape", FieldsOf(c).value("landscape", json()), false,
                            out);
      if (const json* c = ComponentOf(o, "sc_ls_castle"))
        CheckLandscapeTable(root, s.path, path + ".sc_ls_castle.land_scape", FieldsOf(c).value("land_scape", json()),
                            true, out);
      if (const json* c = ComponentOf(o, "musicScript")) CheckMusic(root, s.path, path + ".musicScript", FieldsOf(c), out);
      if (const json* c = ComponentOf(o, "sc_fon_castle"))
        CheckSilhouettes(root, s.path, path + ".sc_fon_castle.tex_castle", FieldsOf(c).value("tex_castle", json()), out);
    });
  }
}

// The castle scenes' tables: castle landscapes and the castle's wall, roof and silhouette lists.
void CheckCastleDressing(const fs::path& root, Problems& out) {
  const json table = ReadOrReport(root, kCastleTable, out);
  // A missing castle table doesn't end the pass; the dressing file is checked either way.
  if (!table.is_null()) CheckLandscapeTable(root, kCastleTable, "land_scape", table.value("land_scape", json()), true, out);
  const json dressing = ReadOrReport(root, kDressing, out);
  if (dressing.is_null()) return;
  for (const char* list : {"mat_body", "mat_roof"}) {
    const json mats = dressing.value(list, json::array());
    if (!mats.is_array() || mats.empty()) out.push_back({kDressing, list, "needs at least one material"});
    // An empty list needs no such exit, as the loop below simply runs zero times.
    if (!mats.is_array()) continue;
    for (size_t i = 0; i < mats.size(); ++i)
      CheckMaterial(root, kDressing, std::string(list) + "[" + std::to_string(i) + "]", mats[i], out);
  }
  CheckSilhouettes(root, kDressing, "tex_castle", dressing.value("tex_castle", json()), out);
}

void CheckLandscapes(const fs::path& root, Problems& out) {
  const json table = ReadOrReport(root, kLandscapeTable, out);
  if (table.is_null()) return;
  // A file without the "landscape" key counts as zero rows and fails the count below.
  const json rows = table.value("landscape", json::array());
  if (rows.size() != std::size(kLandscapeTags))
    out.push_back({kLandscapeTable, "landscape",
                   "the campaign map names " + std::to_string(std::size(kLandscapeTags)) +
                       " landscapes, the table has " + std::to_string(rows.size())});
  for (size_t i = 0; i < rows.size(); ++i) CheckLandscape(root, rows[i], i, out);
}

}  // namespace

// The campaign record is left unnamed because these rules read only files and the registered scene
// list.
void Scenes(const sc_info&, const std::filesystem::path& root, Problems& out) {
  CheckSceneFiles(root, out);
  CheckLandscapes(root, out);
  CheckSceneBuilders(root, out);
  CheckCastleDressing(root, out);
}

}  // namespace content_db::asset_rules
