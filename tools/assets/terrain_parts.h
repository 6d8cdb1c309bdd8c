#pragma once
// What the terrain module makes: the field landscapes, the scenery models (trees, houses,
// walls) they and the scenes carry, and the scene files.
#include <functional>
#include <string>
#include <vector>

#include "assets.h"

namespace assets::terrain {

// One field landscape, in the order of the campaign map's landscape numbers.
struct Landscape {
  std::string name;   // template file terrain/<name>.json and its root
  std::string label;  // the landscape-name table's English name
  std::string tag;    // the campaign map's terrain tag; also the main ground region
  int relief;         // 0 plain, 1 hills, 2 mountains
  int climate;        // 0 green, 1 snow, 2 desert
  int weather_type;   // sc_ls_castle.EnumLSWeather: rain 0, snow 1, desert 2
  float light_intensity;
  int camera_height;
};
const std::vector<Landscape>& Landscapes();

// Region names of every landscape's terrain, after the main ground (region 0).
inline constexpr const char* kRock = "rock";
inline constexpr const char* kRoad = "road";

// Terrain side in metres and grid points a side.
inline constexpr float kSide = 300;
inline constexpr int kResolution = 49;

// The landscape template's root (terrain, ground plane, "Trees", "fon_trees_1").
Obj LandscapeObject(const Context& c, const Landscape& l);
bool WriteLandscapes(const Context& c);
// The ClassLandscape row of a landscape, as the field builder's table holds it.
Json LandscapeRow(const Landscape& l);

// Castle dressing (terrain_castle.cpp): the castle landscape table, its terrain pieces,
// trees, floors and physics surfaces, the castle's wall and roof materials and the
// horizon's castle silhouettes.
bool WriteCastleDressing(const Context& c);
// The castle builder's row of a landscape, as terrain/castle/landscapes.json holds it.
Json CastleLandscapeRow(const Landscape& l);
// The field battle's horizon castle (sc_fon_castle), its silhouette off until shown.
Obj FonCastleObject();

// Scenery models, as written to figures/scenery/<name>.json; `climate` tints the trees.
enum class Tree { Oak, Pine, Birch, Bush };
Obj TreeObject(Tree kind, int climate, const std::string& name);
// Trees standing in a ring between `inner` and `outer` metres from the centre, on the
// ground height `ground(x, z)` (relative to the group's origin).
Obj TreeRing(const std::string& name, int climate, float inner, float outer, int count, Rng& rng,
             const std::function<float(float, float)>& ground);
Obj HouseObject(const std::string& name, const eng::Vector3& size, bool long_roof);
Obj WallObject(const std::string& name, float length);
Obj TowerObject(const std::string& name);
bool WriteScenery(const Context& c);

bool WriteScenes(const Context& c);
// The town walk scene, its interiors and its walker spawn point (terrain_town.cpp).
bool WriteTown(const Context& c);

// Objects of the battle scenes that the arena scene shares (terrain_scenes.cpp): the main
// camera, the sun and the weather's particle objects.
Obj SceneCamera(const eng::Vector3& pos, const eng::Vector3& rot, const eng::Color& background, float far_clip,
                int clear_flags = 1);
Obj SceneSun(float intensity);
Obj SceneWeather();
// The battle manager "Game" as the field battle has it, with the round modes' areas and
// points added to `spawn`; the weather (linked to the field or the castle ground builder on
// "Landscape") and the fog plane of the battle scenes.
Obj SceneBattleGame(Obj& spawn);
Obj SceneBattleWeather(bool castle_ground);
Obj SceneBattleFog();
// The navmesh surface of a battle scene, baked to navmesh/<scene>.
Obj SceneNavMesh(const std::string& scene);
// The land siege scenes "FightCastleNew", "FightBigTownTower" and "FightVillageNew"
// (terrain_siege_scenes.cpp).
bool WriteSiegeScenes(const Context& c);
// The sea battle scenes "Fight_sea" and "Fight_port" (terrain_sea_scenes.cpp).
bool WriteSeaScenes(const Context& c);
// The battle driver's tactic points as the editor command leaves them in a scene
// ("points_archer", "points_sworder", "points_attack"), from its "defence_points" child
// standing, with the driver, at the scene's origin unrotated. The siege grounds are flat,
// so the ground under a point is where it stands.
Json TacticPoints(const Obj& defence_points);
// The town arena "NewArena" (arena_scene.cpp).
bool WriteArena(const Context& c);
// The scenes' music (terrain_music.cpp): the stand-in tracks of a music type (0 the campaign
// map and the menu, 1 battles) as resource paths, the musicScript of a type playing on
// `source` (a reference to an AudioSource), and a "Music" object carrying both.
std::vector<std::string> MusicTracks(int type);
Json MusicComponent(int type, const Json& source);
Obj SceneMusic(int type);
// The main menu "MenuNew" (menu_scene.cpp) and the loading scene "Loading" (loading_scene.cpp).
bool WriteMenu(const Context& c);
bool WriteLoading(const Context& c);
// The bone clips' authoring scene "AnimationRecorder" (recorder_scene.cpp).
bool WriteRecorder(const Context& c);
// The campaign map "GlobalMap_2" and the templates its era names (global_map_scene.cpp).
bool WriteGlobalMap(const Context& c);

}  // namespace assets::terrain
