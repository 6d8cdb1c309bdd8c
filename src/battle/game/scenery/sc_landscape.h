#pragma once
// The field battle's ground: the landscape builder `sc_landscape` instances one terrain
// template of its table, each template's `sc_terrain_fight` applies ground variants and the
// tree switch, and `sc_fon_castle` is the castle silhouette on the horizon. The builders
// only follow the battle manager's replicated level record, so every player sees the same
// ground.
#include <climits>
#include <memory>
#include <vector>

#include "data/records/scene.h"
#include "data/resources.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"

namespace eng {
class Light;
class Material;
class MeshRenderer;
class NavMeshSurface;
}  // namespace eng
class sc_game;
class sc_camera2;
class sc_fon_castle;
class sc_landscape;
class sc_post_process;

// On the root of every field terrain template.
class sc_terrain_fight : public eng::Behaviour {
  ENG_COMPONENT(sc_terrain_fight, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> trees;  // the tree group; may be absent
  eng::Ref<eng::MeshRenderer> mesh_terrain, mesh_terrain_plane;
  eng::Ref<eng::MeshRenderer> mesh_terrain_plane2, mesh_terrain_fon_back;  // may be absent
  // Parallel lists; the terrain's count is the number of ground variants.
  std::shared_ptr<ResourcesMaterials> res_mat_terrain = std::make_shared<ResourcesMaterials>();
  std::shared_ptr<ResourcesMaterials> res_mat_terrain_plane = std::make_shared<ResourcesMaterials>();
  eng::Ref<sc_landscape> script_landscape;  // set by the builder
  int material_index = 0;

  int VariantCount() const;
  // A variant outside the list is clamped.
  void SetMaterial(int material);
  void SetTrees(bool _trees);

  static void Reflect(eng::TypeBuilder<sc_terrain_fight>& t);
};

// The background castle silhouette of field battles.
class sc_fon_castle : public eng::Behaviour {
  ENG_COMPONENT(sc_fon_castle, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> child;  // the scaled part
  eng::Ref<eng::MeshRenderer> mesh_castle, mesh_ground;
  std::vector<eng::AssetRef<eng::Texture>> tex_castle;  // by the hand-over record's fon_castle

  // A castle number outside tex_castle keeps the silhouette's texture, with a log line.
  void Activate(int castle, const eng::AssetRef<eng::Material>& ground, float scale);

  static void Reflect(eng::TypeBuilder<sc_fon_castle>& t);
};

// Background objects and tree groups of a scene; nothing reads them here.
class sc_landscape_fon : public eng::Behaviour {
  ENG_COMPONENT(sc_landscape_fon, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::Transform>> fon, trees;
  static void Reflect(eng::TypeBuilder<sc_landscape_fon>& t);
};

// Builds the field landscape the level record names, once the battle has started.
class sc_landscape : public eng::Behaviour {
  ENG_COMPONENT(sc_landscape, eng::Behaviour)
 public:
  eng::Ref<sc_game> script_game;            // found as "Game" at start when not linked
  eng::Ref<eng::Behaviour> script_weather;  // sc_weather_new; may be absent
  eng::Ref<sc_camera2> script_camera;       // may be absent
  eng::Ref<sc_fon_castle> fon_castle;       // may be absent
  eng::Ref<sc_post_process> post_process;   // may be absent
  eng::Ref<eng::Light> direction_light;     // the sun; may be absent
  bool create_landscape = true;
  bool trees = false;
  int landscape_index = -1;  // negative: none built
  int material_index = 0;
  std::vector<std::shared_ptr<ClassLandscape>> landscape;
  eng::Ref<sc_terrain_fight> script_landscape;  // the built template, or none
  // The scene's navmesh and the landscape its bake was made on: another landscape bakes
  // it anew, so soldiers walk the ground that stands.
  eng::Ref<eng::NavMeshSurface> nav_surface;
  int baked_landscape = -1;

  // An index outside the table is refused with a log line (once per value).
  void CreateLandscape(int _landscape);
  void SetMaterial(int material);
  void SetTrees(bool _trees);
  void RandomTrees();
  // The sun for the current weather; called by the weather after it applies one.
  void SetLight();

  static void Reflect(eng::TypeBuilder<sc_landscape>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  int refused_landscape_ = INT_MIN;  // the last index refused, told once
  eng::Ref<eng::Object> extra_trees_;  // the row's trees template, replaced on a rebuild
};
