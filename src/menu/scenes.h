#pragma once

namespace eng {
class Object;
}
class sc_info;

namespace game {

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
