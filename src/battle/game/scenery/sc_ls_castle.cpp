/*
 * Dresses a castle battle: sc_ls_castle follows the level record for the ground, trees and weather
 * around the castle, and sc_castle styles the building once at start. The first compares its
 * copies with the record each frame and, on a change, swaps materials, the terrain piece and the
 * trees. The second takes wall, roof, flag and gate weapon from the fight info, then hands the
 * loaded materials to the defence towers a moment later. Both find the battle manager through the
 * same helper, and content that cannot be found is mostly logged and passed over.
 */
#include "battle/game/scenery/sc_ls_castle.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_post_process.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_tower.h"
#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/physics/physics.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

// Stores what it finds in the caller's link, so later reads of that link need no search. The
// result is null when the scene has no "Game" object.
sc_game* FindGame(eng::Ref<sc_game>& link) {
  if (!link)
    if (eng::Object* g = eng::Object::Find("Game")) link = g->GetComponent<sc_game>();
  return link.get();
}

eng::Renderer* RendererOf(const eng::Ref<eng::Transform>& t) {
  return t ? t->gameObject()->GetComponent<eng::Renderer>() : nullptr;
}

// A physics surface file "<path>.json" ({"dynamicFriction", "staticFriction",
// "bounciness"}), read once a path; none for an empty, missing or damaged one.
eng::PhysicMaterialPtr LoadPhysicMaterial(const std::string& path) {
  // Failed reads are cached as null too, so a damaged file is read and reported once and not on
  // each landscape change.
  static std::map<std::string, eng::PhysicMaterialPtr> cache;
  // An empty path, or one containing "..", gives no surface before the cache or the disk is
  // touched, and without a log line.
  if (path.empty() || path.find("..") != std::string::npos) return nullptr;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  eng::PhysicMaterialPtr m;
  const auto text = eng::File::ReadText(eng::ContentDir() / (path + ".json"));
  // With exceptions off, broken text parses to a discarded value, which is not an object and so
  // ends in the warning below.
  const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (j.is_object()) {
    m = std::make_shared<eng::PhysicMaterial>(path);
    // A key the file leaves out keeps the default of a new PhysicMaterial.
    m->dynamicFriction = j.value("dynamicFriction", m->dynamicFriction);
    m->staticFriction = j.value("staticFriction", m->staticFriction);
    m->bounciness = j.value("bounciness", m->bounciness);
  } else {
    eng::LogWarning("sc_ls_castle: physics surface \"" + path + "\" is missing or damaged");
  }
  cache[path] = m;
  return m;
}

template <class T>
bool InRange(int i, const std::vector<T>& list) {
  return i >= 0 && i < static_cast<int>(list.size());
}

}  // namespace

// ---- sc_ls_castle ----

void sc_ls_castle::Start() { FindGame(script_game); }

// Unlike the field builder this does not wait for the battle to start. Tree changes in the record
// are followed only while a terrain piece stands.
void sc_ls_castle::Update() {
  sc_game* game = script_game.get();
  if (!game) return;
  const ClassLevelInfo& level = *game->level_info;
  if (level.landscape != landscape_index) CreateLandscape(level.landscape);
  if (landscape && level.trees != trees) CreateTrees(level.trees);
}

void sc_ls_castle::CreateLandscape(int _landscape) {
  if (!InRange(_landscape, land_scape) || !land_scape[static_cast<size_t>(_landscape)]) {
    if (refused_landscape_ != _landscape)
      eng::LogWarning("sc_ls_castle: landscape " + std::to_string(_landscape) + " is not in the table of " +
                      std::to_string(land_scape.size()) + "; the ground stays as it is");
    refused_landscape_ = _landscape;
    return;
  }
  refused_landscape_ = INT_MIN;
  // Set before anything is loaded, so Update does not repeat the whole change each frame when a
  // piece turns out to be missing.
  landscape_index = _landscape;
  const ClassLSCastle& row = *land_scape[static_cast<size_t>(_landscape)];
  // One material serves both the ground mesh and the background, so the two match.
  const auto ground = eng::Resources::Load<eng::Material>(row.material_name);
  if (eng::Renderer* r = RendererOf(mesh)) r->SetSharedMaterial(ground);
  if (mesh)
    if (auto* collider = mesh->gameObject()->GetComponent<eng::Collider>())
      collider->SetSharedMaterial(LoadPhysicMaterial(row.physic_material.path));
  if (eng::Renderer* r = RendererOf(fon)) r->SetSharedMaterial(ground);
  if (eng::Renderer* r = RendererOf(floor)) r->SetSharedMaterial(eng::Resources::Load<eng::Material>(row.floor_name));

  if (landscape) eng::Destroy(landscape->gameObject());
  // Cleared so that a row without a terrain piece, or with a missing one, leaves no link to the
  // destroyed object; Update and CreateTrees both test this link.
  landscape = {};
  if (!row.terrain_name.empty()) {
    if (eng::Object* tpl = eng::Resources::LoadTemplate(row.terrain_name))
      landscape = &eng::Instantiate(*tpl, transform())->transform();
    else
      eng::LogError("sc_ls_castle: terrain piece \"" + row.terrain_name + "\" is missing");
  }
  // Must follow the new terrain piece, because CreateTrees also switches the tree groups among its
  // children.
  RandomTrees();
  landscape_steps::ChooseWeather(script_game.get(), script_weather.get(), row.weather_type, post_process.get());
}

// Trees come from two places: a separate template, destroyed and made again on each call, and
// groups inside the terrain piece, which are only shown or hidden. Writing the record and the copy
// together keeps Update from calling again.
void sc_ls_castle::CreateTrees(bool _trees) {
  if (sc_game* game = script_game.get()) game->level_info->trees = _trees;
  trees = _trees;
  if (tree) eng::Destroy(tree->gameObject());
  tree = {};
  const ClassLSCastle* row = InRange(landscape_index, land_scape) ? land_scape[landscape_index].get() : nullptr;
  if (_trees && row && !row->trees_name.empty()) {
    // Placed at the castle's position but without a parent, unlike the terrain piece, so the link
    // in `tree` is what the next call uses to remove it.
    if (eng::Object* tpl = eng::Resources::LoadTemplate(row->trees_name))
      tree = &eng::Instantiate(*tpl, transform()->position(), eng::Quaternion::identity())->transform();
    else
      eng::LogError("sc_ls_castle: trees \"" + row->trees_name + "\" are missing");
  }
  if (eng::Transform* piece = landscape.get())
    for (eng::Transform* child : piece->children())
      if (child->gameObject()->name == "Trees" || child->gameObject()->name == "fon_trees_1")
        child->gameObject()->SetActive(_trees);
}

void sc_ls_castle::RandomTrees() { CreateTrees(landscape_steps::DrawTrees()); }

void sc_ls_castle::SetLight() {
  // The sun is touched only when edit_light_intensity is on. There is no random part here: a row
  // with 1.2 gives 0.6 in rain and 0.3 in heavy rain.
  if (edit_light_intensity && direction_light && InRange(landscape_index, land_scape) &&
      land_scape[landscape_index]) {
    float intensity = land_scape[landscape_index]->light_intensity;
    const int weather = landscape_steps::CurrentWeather(script_weather.get());
    if (weather == 2) intensity *= 0.25f;       // heavy rain
    else if (weather == 1) intensity *= 0.5f;   // rain
    direction_light->intensity = intensity;
  }
  // An interior keeps its own light.
  eng::Behaviour* town = script_town.get();
  // The town is read through reflection, and a missing field counts as 0, meaning no interior. Its
  // SetLight is called last, so it has the final word over the sun set above.
  if (town && landscape_steps::ReadIntField(town, "interior_activate", 0) != 0)
    if (const eng::MethodInfo* m = town->Info().FindMethod("SetLight")) m->Call(*town, {});
}

void sc_ls_castle::Reflect(eng::TypeBuilder<sc_ls_castle>& t) {
  using T = sc_ls_castle;
  // The names given here are what lookups by reflection see, so a renamed string breaks its
  // callers without a compile error.
  t.Field("script_game", &T::script_game)
      .Field("script_town", &T::script_town)
      .Field("script_weather", &T::script_weather)
      .Field("post_process", &T::post_process)
      .Field("mesh", &T::mesh)
      .Field("fon", &T::fon)
      .Field("floor", &T::floor)
      .Field("direction_light", &T::direction_light)
      .Field("landscape_index", &T::landscape_index)
      .Field("trees", &T::trees)
      .Field("edit_light_intensity", &T::edit_light_intensity)
      .Field("land_scape", &T::land_scape)
      .Field("landscape", &T::landscape)
      .Field("tree", &T::tree)
      .Method("CreateLandscape", &T::CreateLandscape)
      .Method("CreateTrees", &T::CreateTrees)
      .Method("RandomTrees", &T::RandomTrees)
      .Method("SetLight", &T::SetLight);
}
ENG_DEFINE_COMPONENT(sc_ls_castle)

// ---- sc_castle ----

void sc_castle::Start() {
  FindGame(script_game);
  if (!script_fight)
    if (eng::Object* f = eng::Object::Find("Fight")) script_fight = f->GetComponent<sc_fight>();
  if (eng::Object* fi = eng::Object::Find("FightInfo")) script_fi = fi->GetComponent<sc_fight_info>();
  CreateCastle();
  CreateTowers();
  Invoke("SetTowerMaterial", 0.1f);
}

void sc_castle::CreateCastle() {
  const sc_fight_info* fi = script_fi.get();
  if (fi) type_castle = fi->type_castle;
  // A short list (an old save) reads as zeros.
  if (type_castle.size() < 3) type_castle.resize(4, 0);
  const int body = type_castle[0], roof_material = type_castle[1], r = type_castle[2];
  // A number outside the list gives an empty handle and a warning, which the lambda further down
  // then declines to apply.
  const auto load = [](const std::vector<std::string>& list, int i, const char* what) {
    if (InRange(i, list)) return eng::Resources::Load<eng::Material>(list[static_cast<size_t>(i)]);
    eng::LogWarning(std::string("sc_castle: ") + what + " " + std::to_string(i) + " is not among the " +
                    std::to_string(list.size()) + " materials");
    return eng::AssetRef<eng::Material>();
  };
  material_body = load(mat_body, body, "wall material");
  material_roof = load(mat_roof, roof_material, "roof material");
  // A refused material leaves the renderers as the scene made them.
  const auto give = [](eng::MeshRenderer* m, const eng::AssetRef<eng::Material>& mat) {
    if (m && mat) m->SetSharedMaterial(mat);
  };
  give(castle_mesh.get(), material_body);
  // Roof shape 0 means that no extra roof is switched on. The scene's other roof meshes still get
  // their material below.
  if (r != 0 && !roof.empty()) {
    if (InRange(r, roof) && roof[static_cast<size_t>(r)])
      roof[static_cast<size_t>(r)]->gameObject()->SetActive(true);
    else
      eng::LogWarning("sc_castle: roof " + std::to_string(r) + " is not among the " + std::to_string(roof.size()) +
                      " roofs");
    // roof_mesh is checked separately, since it may be shorter than the list of roofs.
    if (InRange(r, roof_mesh)) give(roof_mesh[static_cast<size_t>(r)].get(), material_roof);
  }
  for (const auto& m : body_meshes) give(m.get(), material_body);
  for (const auto& m : roof_meshes) give(m.get(), material_roof);

  if (flag_mesh && fi) {
    sc_game* game = script_game.get();
    // The content database comes from the battle manager if it has one, otherwise from the scene
    // object "Info".
    const sc_info* info = game ? game->script_info.get() : nullptr;
    if (!info)
      if (eng::Object* o = eng::Object::Find("Info")) info = o->GetComponent<sc_info>();
    // The checks run from left to right: range, then entry, then picture, so nothing is read
    // through a null link.
    if (info && InRange(fi->flag, info->flag) && info->flag[static_cast<size_t>(fi->flag)] &&
        info->flag[static_cast<size_t>(fi->flag)]->res_image) {
      if (auto m = flag_mesh->material()) m->SetMainTexture(info->flag[static_cast<size_t>(fi->flag)]->res_image->Load());
    } else {
      eng::LogWarning("sc_castle: flag " + std::to_string(fi->flag) + " is not in the content database");
    }
  }
}

void sc_castle::CreateTowers() {
  if (const sc_fight_info* fi = script_fi.get()) gate_weapon = fi->gate_weapon;
  eng::Behaviour* cauldron = katel.get();
  // Only gate weapon 1 brings out the cauldron; for other values it stays as the scene made it.
  if (gate_weapon != 1 || !cauldron) return;
  cauldron->gameObject()->SetActive(true);
  const sc_fight* fight = script_fight.get();
  // The cauldron defends the fight's tactic team, or side 0 when there is no fight object. It is
  // linked as a plain Behaviour, hence the call by name.
  const eng::Value side = fight ? fight->tactic_team : 0;
  if (const eng::MethodInfo* m = cauldron->Info().FindMethod("SetTeam"))
    m->Call(*cauldron, std::span<const eng::Value>(&side, 1));
}

void sc_castle::SetTowerMaterial() {
  const sc_game* game = script_game.get();
  if (!game || !game->game_setting) return;
  // Falls back to roof 0 if the list is too short, so the method does not depend on CreateCastle
  // having padded it.
  const int r = type_castle.size() > 2 ? type_castle[2] : 0;
  for (const auto& slot : game->game_setting->siege_defence) {
    // An empty slot or another kind of engine gives null from the cast, and siege engines that are
    // not towers are skipped.
    auto* engine = slot ? dynamic_cast<sc_siege*>(slot->siege.get()) : nullptr;
    if (!engine || engine->type != EnumSiegeType::tower) continue;
    if (auto* tower = engine->gameObject()->GetComponent<sc_tower>())
      tower->SetTowerMaterial(r, material_body, material_roof);
  }
}

void sc_castle::Reflect(eng::TypeBuilder<sc_castle>& t) {
  using T = sc_castle;
  t.Field("script_game", &T::script_game)
      .Field("script_fight", &T::script_fight)
      .Field("script_fi", &T::script_fi)
      .Field("type_castle", &T::type_castle)
      .Field("gate_weapon", &T::gate_weapon)
      .Field("katel", &T::katel)
      .Field("castle_mesh", &T::castle_mesh)
      .Field("body_meshes", &T::body_meshes)
      .Field("roof_mesh", &T::roof_mesh)
      .Field("roof_meshes", &T::roof_meshes)
      .Field("roof", &T::roof)
      .Field("mat_body", &T::mat_body)
      .Field("mat_roof", &T::mat_roof)
      .Field("flag_mesh", &T::flag_mesh)
      .Field("material_body", &T::material_body)
      .Field("material_roof", &T::material_roof)
      .Method("CreateCastle", &T::CreateCastle)
      .Method("CreateTowers", &T::CreateTowers)
      .Method("SetTowerMaterial", &T::SetTowerMaterial);
}
ENG_DEFINE_COMPONENT(sc_castle)
