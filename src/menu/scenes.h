#pragma once
#include <string>
#include <vector>

namespace eng {
class Object;
}
class sc_info;

namespace game {

// The game's scene files (content paths) in build-index order, each with the root object
// the scene's code finds first: the campaign database "Info" in battle scenes, the profile
// "InfoSimple" in the menu, the loading screen's "Loading", the campaign simulation
// "GlobalGame" on the campaign map, the clip recorder's rig "Recorder" in the bone clips'
// authoring scene.
struct SceneFile {
  std::string name;
  std::string path;
  std::string key_object;
};
inline constexpr const char* kMenuFile = "scenes/MenuNew.json";
const std::vector<SceneFile>& SceneFiles();

// Registers the game's scenes in build-index order.
void RegisterGameScenes();

// The singletons every scene carries, found by name ("InfoSimple" with the menus' lists of
// the content database, "Language").
void AddSceneSingletons();
// The campaign database "Info" of a campaign, battle, arena or town scene, reading the
// content database at its creation. `setup` runs before that, on the inactive object (the
// scene's templates and references).
sc_info* AddCampaignInfo(void (*setup)(sc_info&) = nullptr);

}  // namespace game
