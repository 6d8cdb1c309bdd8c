/*
 * Puts up the ground of a field battle by following the level record of the battle manager. Each
 * frame sc_landscape compares its own copies of landscape, material and trees with the record and
 * rebuilds or restyles what differs; its setters write record and copy together, which keeps the
 * comparison quiet afterwards. A rebuild swaps the terrain instance, styles it, bakes the navmesh,
 * drops the flag and bomb points onto it and chooses the weather, in that order. Ground materials
 * pass from the builder to the terrain and on to the castle on the horizon. The castle builder
 * shares the functions in landscape_steps.
 */
#include "battle/game/scenery/sc_landscape.h"

#include <algorithm>
#include <string>

#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_ls_castle.h"
#include "battle/game/scenery/sc_post_process.h"
#include "battle/hud/sc_player.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

// ---- steps shared with the castle builder ----

namespace landscape_steps {

namespace {
// Calls the named method of that component with one int, when it has one.
void CallWithInt(eng::Behaviour* c, const char* method, int value) {
  // The weather component is known here only as a plain Behaviour, so its methods are looked up by
  // name. A component without the method is passed over silently.
  if (const eng::MethodInfo* m = c->Info().FindMethod(method)) {
    const eng::Value arg = value;
    m->Call(*c, std::span<const eng::Value>(&arg, 1));
  }
}
}  // namespace

// The landscape's own weather applies when the stored setting is 0 and always in Battle mode.
// Settings 1 and 2 ask for sunny or not sunny weather instead; another value outside Battle mode
// leaves the weather alone.
void ChooseWeather(const sc_game* game, eng::Behaviour* weather, int weather_type, sc_post_process* post) {
  if (weather) {
    const int stored = eng::Settings::GetInt("weather");
    if (stored == 0 || (game && game->game_mod == EnumGameMod::Battle))
      CallWithInt(weather, "LandScapeWeather", weather_type);
    else if (stored == 1)
      CallWithInt(weather, "LandScapeWeatherSunny", weather_type);
    else if (stored == 2)
      CallWithInt(weather, "LandScapeWeatherNotsunny", weather_type);
  }
  if (post) {
    using W = sc_ls_castle::EnumLSWeather;
    // Snow and desert grounds are bright, so their threshold is higher; at 0.365 much more of the
    // picture would glow.
    const bool bright = weather_type == static_cast<int>(W::snow) || weather_type == static_cast<int>(W::desert);
    post->bloom_threshold = bright ? 0.6f : 0.365f;
  }
}

// Reads a field through its JSON dump, so the caller needs no knowledge of the component's type. A
// boolean counts as 1 or 0; a missing component, a missing field or a value of another kind gives
// the fallback.
int ReadIntField(const eng::Component* c, const char* field, int fallback) {
  if (!c) return fallback;
  for (const eng::FieldInfo* f : c->Info().AllFields()) {
    if (f->name != field) continue;
    const eng::Json j = f->dump(c);
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    if (j.is_number_integer()) return j.get<int>();
    return fallback;
  }
  return fallback;
}

int CurrentWeather(const eng::Behaviour* weather) { return ReadIntField(weather, "weather", 0); }

// A draw of 0 means no trees. Even a lucky draw gives none when there is no current quality record
// or its trees option is off.
bool DrawTrees() {
  const bool drawn = eng::Random::Range(0, 3) != 0;
  const auto& quality = sc_info_simple::current_quality;
  return drawn && quality && quality->trees;
}

}  // namespace landscape_steps

namespace {

// An asset of another type becomes an empty handle, because the dynamic cast yields null.
eng::AssetRef<eng::Material> AsMaterial(const eng::AssetRef<eng::Asset>& a) {
  return eng::AssetRef<eng::Material>(std::dynamic_pointer_cast<eng::Material>(a.shared()));
}

// Variant m of a list, or none when the list lacks it.
eng::AssetRef<eng::Material> Variant(ResourcesMaterials* list, int m) {
  if (!list || m < 0 || m >= static_cast<int>(list->path.size())) return {};
  // The handles' cache is sized by its owner; a scene file gives only the paths.
  if (list->current_material.size() < list->path.size()) list->current_material.resize(list->path.size());
  return AsMaterial(list->Load(m));
}

}  // namespace

// ---- sc_terrain_fight ----

int sc_terrain_fight::VariantCount() const {
  return res_mat_terrain ? static_cast<int>(res_mat_terrain->path.size()) : 0;
}

void sc_terrain_fight::SetMaterial(int material) {
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp must not get a bound
  // below the lower one. With 3 variants, material 7 becomes 2.
  material_index = std::clamp(material, 0, std::max(VariantCount() - 1, 0));
  const int m = material_index;
  if (eng::MeshRenderer* r = mesh_terrain.get()) {
    // Slot 0 is the main ground; the rock and road regions keep theirs.
    std::vector<eng::AssetRef<eng::Material>> slots = r->sharedMaterials();
    // A renderer without materials gets one slot, so that writing slot 0 stays within the vector.
    if (slots.empty()) slots.resize(1);
    slots[0] = Variant(res_mat_terrain.get(), m);
    r->SetSharedMaterials(std::move(slots));
  }
  // The plane list is read at the index clamped against the terrain list, so both lists must be in
  // the same order. Where the plane list is shorter, the handle is empty.
  const eng::AssetRef<eng::Material> plane = Variant(res_mat_terrain_plane.get(), m);
  for (const auto* ref : {&mesh_terrain_plane, &mesh_terrain_plane2, &mesh_terrain_fon_back})
    if (eng::MeshRenderer* r = ref->get()) r->SetSharedMaterial(plane);
  sc_landscape* builder = script_landscape.get();
  // The silhouette is reached through the builder, so script_landscape must be set before this
  // runs. Without a FightInfo object castle number 2 is used.
  if (builder && builder->fon_castle) {
    eng::Object* fi_object = eng::Object::Find("FightInfo");
    const sc_fight_info* fi = fi_object ? fi_object->GetComponent<sc_fight_info>() : nullptr;
    builder->fon_castle->Activate(fi ? fi->fon_castle : 2, plane, 1.5f);
  }
}

void sc_terrain_fight::SetTrees(bool _trees) {
  if (eng::Transform* t = trees.get()) t->gameObject()->SetActive(_trees);
}

void sc_terrain_fight::Reflect(eng::TypeBuilder<sc_terrain_fight>& t) {
  using T = sc_terrain_fight;
  t.Field("trees", &T::trees)
      .Field("mesh_terrain", &T::mesh_terrain)
      .Field("mesh_terrain_plane", &T::mesh_terrain_plane)
      .Field("mesh_terrain_plane2", &T::mesh_terrain_plane2)
      .Field("mesh_terrain_fon_back", &T::mesh_terrain_fon_back)
      .Field("res_mat_terrain", &T::res_mat_terrain)
      .Field("res_mat_terrain_plane", &T::res_mat_terrain_plane)
      .Field("script_landscape", &T::script_landscape)
      .Field("material_index", &T::material_index)
      .Method("SetMaterial", &T::SetMaterial)
      .Method("SetTrees", &T::SetTrees);
}
ENG_DEFINE_COMPONENT(sc_terrain_fight)

// ---- sc_fon_castle ----

void sc_fon_castle::Activate(int castle, const eng::AssetRef<eng::Material>& ground, float scale) {
  if (eng::Transform* c = child.get()) c->SetLocalScale({scale, scale, scale});
  eng::MeshRenderer* silhouette = mesh_castle.get();
  if (silhouette) {
    eng::Transform* t = silhouette->transform();
    eng::Vector3 e = t->localEulerAngles();
    // The random turn is added to the present angle, so repeated calls keep turning the
    // silhouette.
    e.y += static_cast<float>(eng::Random::Range(0, 360));
    t->SetLocalEulerAngles(e);
  }
  if (eng::MeshRenderer* g = mesh_ground.get()) g->SetSharedMaterial(ground);
  if (!silhouette) return;
  if (castle < 0 || castle >= static_cast<int>(tex_castle.size())) {
    eng::LogWarning("sc_fon_castle: castle silhouette " + std::to_string(castle) + " is not among the " +
                    std::to_string(tex_castle.size()) + " textures; kept the last one");
  } else if (eng::AssetRef<eng::Material> m = silhouette->material()) {
    m->SetMainTexture(tex_castle[static_cast<size_t>(castle)]);
  }
  // Shown even when the castle number was refused; it then wears the texture it already had.
  silhouette->gameObject()->SetActive(true);
}

void sc_fon_castle::Reflect(eng::TypeBuilder<sc_fon_castle>& t) {
  t.Field("child", &sc_fon_castle::child)
      .Field("mesh_castle", &sc_fon_castle::mesh_castle)
      .Field("mesh_ground", &sc_fon_castle::mesh_ground)
      .Field("tex_castle", &sc_fon_castle::tex_castle);
}
ENG_DEFINE_COMPONENT(sc_fon_castle)

void sc_landscape_fon::Reflect(eng::TypeBuilder<sc_landscape_fon>& t) {
  t.Field("fon", &sc_landscape_fon::fon).Field("trees", &sc_landscape_fon::trees);
}
ENG_DEFINE_COMPONENT(sc_landscape_fon)

// ---- sc_landscape ----

void sc_landscape::Start() {
  if (!script_game)
    if (eng::Object* g = eng::Object::Find("Game")) script_game = g->GetComponent<sc_game>();
}

// Polls the level record. A new landscape waits for start_game, while material and tree changes
// wait until a terrain stands, since before that there is nothing to apply them to.
void sc_landscape::Update() {
  sc_game* game = script_game.get();
  if (!game) return;
  const ClassLevelInfo& level = *game->level_info;
  if (create_landscape && game->start_game && level.landscape != landscape_index) CreateLandscape(level.landscape);
  if (!script_landscape) return;
  if (level.landscape_material != material_index) SetMaterial(level.landscape_material);
  if (level.trees != trees) SetTrees(level.trees);
}

namespace {

// The scene's flag and bomb points were placed on the plain; on hills they would float or
// be buried, out of a soldier's reach. Each goes onto the new ground straight below or above it.
void SettlePoints(const sc_game* game) {
  // Points are gathered first and moved afterwards, and links left empty in the settings are
  // skipped.
  if (!game || !game->game_setting) return;
  const ClassGameSetting& gs = *game->game_setting;
  std::vector<eng::Transform*> points;
  for (const auto& area : gs.spawn_area)
    if (area)
      for (const auto* t : {&area->flag_point, &area->flag_base})
        if (t->get()) points.push_back(t->get());
  if (gs.bomb_base_point) points.push_back(gs.bomb_base_point.get());
  for (const auto& t : gs.bomb_target_point)
    if (t) points.push_back(t.get());
  for (eng::Transform* t : points) {
    const eng::Vector3 p = t->position();
    eng::RaycastHit hit;
    // The ray runs from height 1000 down to -1000 and meets only the static layers of the mask.
    // Only the height changes; a point with no ground under that column stays where it was.
    if (eng::Physics::Raycast({p.x, 1000, p.z}, {0, -1, 0}, &hit, 2000, game->layer_mask_static_default))
      t->SetPosition({p.x, hit.point.y, p.z});
  }
}

}  // namespace

void sc_landscape::CreateLandscape(int _landscape) {
  if (_landscape < 0 || _landscape >= static_cast<int>(landscape.size()) || !landscape[_landscape]) {
    // The index comes from stored settings and the online stream: refuse it, once a value.
    if (refused_landscape_ != _landscape)
      eng::LogWarning("CreateLandscape: landscape " + std::to_string(_landscape) + " is not in the table of " +
                      std::to_string(landscape.size()) + "; the ground stays as it is");
    refused_landscape_ = _landscape;
    return;
  }
  // A valid index resets the memory, so a bad index seen before is logged again if it returns
  // later.
  refused_landscape_ = INT_MIN;
  eng::LogInfo("CreateLandscape");
  // Stored before the template is built, so a template that fails is not tried again on each
  // following frame by Update.
  landscape_index = _landscape;
  const ClassLandscape& row = *landscape[static_cast<size_t>(_landscape)];
  if (!row.material_name.empty()) eng::Resources::Load<eng::Material>(row.material_name);
  // The new template first: when it cannot be built, the ground that stands stays.
  eng::Object* land = eng::Resources::InstantiateTemplate(row.landscape_name);
  sc_terrain_fight* terrain = land ? land->GetComponent<sc_terrain_fight>() : nullptr;
  if (!terrain) {
    eng::LogError("CreateLandscape: landscape " + std::to_string(_landscape) + " template \"" + row.landscape_name +
                  (land ? "\" carries no sc_terrain_fight" : "\" is missing"));
    // An instance without the terrain component is removed, or it would stay in the scene together
    // with the old ground.
    if (land) eng::Destroy(land);
    return;
  }
  if (sc_terrain_fight* old = script_landscape.get()) {
    // Switched off before being destroyed, so the old ground is out of the way when the navmesh is
    // baked and the points are dropped further down.
    old->gameObject()->SetActive(false);
    eng::Destroy(old->gameObject());
  }
  if (eng::Object* old = extra_trees_.get()) eng::Destroy(old);
  extra_trees_ = {};
  script_landscape = terrain;
  // Must come before SetMaterial, which uses this link to pass the plane material to the
  // background castle.
  terrain->script_landscape = this;
  // The max keeps the range from being empty when the template lists no variants; the terrain then
  // clamps the draw to 0.
  SetMaterial(eng::Random::Range(0, std::max(terrain->VariantCount(), 1)));
  RandomTrees();
  if (!row.trees_name.empty()) {
    if (eng::Object* tpl = eng::Resources::LoadTemplate(row.trees_name))
      extra_trees_ = eng::Instantiate(*tpl, eng::Vector3::zero(), eng::Quaternion::identity());
  }
  // Only a camera without a target is moved. Its height is counted from start_position, so
  // repeated rebuilds do not add up: with camera_height 10 it stands 10 above the start each time.
  if (sc_camera2* camera = script_camera.get(); camera && !camera->target) {
    eng::Transform* rig = camera->transform();
    rig->SetPosition(camera->start_position + eng::Vector3{0, static_cast<float>(row.camera_height), 0});
    eng::Vector3 e = rig->eulerAngles();
    e.y += static_cast<float>(eng::Random::Range(0, 360));
    rig->SetEulerAngles(e);
  }
  // Bakes only when the last successful bake was for another landscape. The index is stored on
  // success alone, so after a failure the next CreateLandscape tries again.
  if (eng::NavMeshSurface* nav = nav_surface.get(); nav && baked_landscape != _landscape) {
    std::string error;
    if (nav->BuildNavMesh(&error))
      baked_landscape = _landscape;
    else
      eng::LogError("CreateLandscape: navmesh of landscape " + std::to_string(_landscape) + " not baked: " + error);
  }
  // Runs after the swap, because the downward rays must meet the new ground.
  SettlePoints(script_game.get());
  landscape_steps::ChooseWeather(script_game.get(), script_weather.get(), row.weather_type, post_process.get());
  if (sc_game* game = script_game.get(); game && game->game_setting && game->game_setting->update_game_settings)
    game->UpdateGameSettings();
}

void sc_landscape::SetMaterial(int material) {
  if (sc_game* game = script_game.get()) game->level_info->landscape_material = material;
  // Keeps the requested number, not the clamped one. If the record says 9 and the terrain has 3
  // variants, the copy holds 9 while variant 2 is shown; storing 2 would make Update apply the
  // material again each frame.
  material_index = material;
  if (sc_terrain_fight* t = script_landscape.get()) t->SetMaterial(material);
}

void sc_landscape::SetTrees(bool _trees) {
  // Record and copy change together, so a random draw made here is not seen as a difference by
  // Update.
  if (sc_game* game = script_game.get()) game->level_info->trees = _trees;
  trees = _trees;
  if (sc_terrain_fight* t = script_landscape.get()) t->SetTrees(_trees);
}

void sc_landscape::RandomTrees() { SetTrees(landscape_steps::DrawTrees()); }

void sc_landscape::SetLight() {
  if (landscape_index < 0 || landscape_index >= static_cast<int>(landscape.size())) return;
  eng::Light* sun = direction_light.get();
  if (!sun || !landscape[static_cast<size_t>(landscape_index)]) return;
  // A random part up to 1 is taken off before the weather factor. A row with 1.5 and a draw of 0.5
  // gives 1.0 in dry weather, 0.5 in rain and 0.25 in heavy rain.
  float intensity = landscape[static_cast<size_t>(landscape_index)]->light_intensity - eng::Random::Range(0.0f, 1.0f);
  const int weather = landscape_steps::CurrentWeather(script_weather.get());
  if (weather == 1) intensity *= 0.5f;        // rain
  else if (weather == 2) intensity *= 0.25f;  // heavy rain
  sun->intensity = intensity;
}

void sc_landscape::Reflect(eng::TypeBuilder<sc_landscape>& t) {
  using T = sc_landscape;
  // These strings are the names used for lookup by reflection, so they must stay in step with
  // whoever asks for them.
  t.Field("script_game", &T::script_game)
      .Field("script_weather", &T::script_weather)
      .Field("script_camera", &T::script_camera)
      .Field("fon_castle", &T::fon_castle)
      .Field("post_process", &T::post_process)
      .Field("direction_light", &T::direction_light)
      .Field("create_landscape", &T::create_landscape)
      .Field("trees", &T::trees)
      .Field("landscape_index", &T::landscape_index)
      .Field("material_index", &T::material_index)
      .Field("landscape", &T::landscape)
      .Field("script_landscape", &T::script_landscape)
      .Field("nav_surface", &T::nav_surface)
      .Field("baked_landscape", &T::baked_landscape)
      .Method("CreateLandscape", &T::CreateLandscape)
      .Method("SetMaterial", &T::SetMaterial)
      .Method("SetTrees", &T::SetTrees)
      .Method("RandomTrees", &T::RandomTrees)
      .Method("SetLight", &T::SetLight);
}
ENG_DEFINE_COMPONENT(sc_landscape)

void sc_post_process::Activate() {
  // Both stored settings must be 1; another value in either one switches the component off.
  SetEnabled(eng::Settings::GetInt("post_process") == 1 && eng::Settings::GetInt("postprocessing") == 1);
}

void sc_post_process::Reflect(eng::TypeBuilder<sc_post_process>& t) {
  t.Field("bloom_threshold", &sc_post_process::bloom_threshold).Method("Activate", &sc_post_process::Activate);
}
ENG_DEFINE_COMPONENT(sc_post_process)
