#include "menu/scenes.h"

#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"

namespace game {

namespace {

// Gives the inactive profile its lists, then wakes it: its creation step reads them.
void StartInfoSimple(eng::Object& simple) {
  sc_info_simple* info_simple = simple.GetComponent<sc_info_simple>();
  if (!info_simple) info_simple = simple.AddComponent<sc_info_simple>();
  const content_db::LoadResult r = content_db::LoadProfile(*info_simple, content_db::DefaultDir());
  for (const std::string& e : r.errors) eng::LogError("InfoSimple: content database: " + e);
  simple.SetActive(true);
}

eng::Object* FindRoot(const std::vector<eng::Object*>& roots, const std::string& name) {
  for (eng::Object* o : roots)
    if (o->name == name) return o;
  return nullptr;
}

// The menu's file holds the camera, the background and the singletons, inactive; what the
// file lacks is made here, so the menu still works without it.
void BuildMenu() {
  auto& rt = eng::Runtime::Get();
  const eng::SceneFileResult r = eng::LoadSceneFile(kMenuFile);
  if (!r.ok()) eng::LogError(r.error);
  eng::Object* simple = r.ok() ? FindRoot(r.roots, "InfoSimple") : nullptr;
  eng::Object* language = r.ok() ? FindRoot(r.roots, "Language") : nullptr;
  if (r.ok() && (!simple || !language)) eng::LogError(std::string(kMenuFile) + ": no \"InfoSimple\" or \"Language\"");
  if (!simple) {
    simple = rt.CreateObject("InfoSimple");
    simple->SetActive(false);
  }
  StartInfoSimple(*simple);
  // The era window offers the content's eras.
  if (auto* info = simple->GetComponent<sc_info_simple>())
    for (eng::Object* root : r.roots)
      if (auto* menu = root->GetComponentInChildren<sc_main_menu>(true); menu && menu->mods.empty()) menu->mods = info->mod;
  if (!language) {
    language = rt.CreateObject("Language");
    language->SetActive(false);
  }
  if (!language->GetComponent<sc_language>()) language->AddComponent<sc_language>();
  language->SetActive(true);
}

// A scene file, with the profile store before it and the language store after it when the
// file has none: every text a battle, the arena or a town shows is looked up through the
// latter, and the stores of the scene before are gone.
void BuildFromFile(const std::string& path) {
  // The profile store is in every scene, before the file's objects wake and look for it: the
  // battle's records, chat lines and bans carry the player's name and id from it.
  if (!eng::Object::Find("InfoSimple")) {
    eng::Object* simple = eng::Runtime::Get().CreateObject("InfoSimple");
    simple->SetActive(false);
    StartInfoSimple(*simple);
  }
  const eng::SceneFileResult r = eng::LoadSceneFile(path);
  if (!r.ok()) eng::LogError(r.error);
  if (!eng::Object::Find("Language")) eng::Runtime::Get().CreateObject("Language")->AddComponent<sc_language>();
}

}  // namespace

void AddSceneSingletons() {
  auto& rt = eng::Runtime::Get();
  eng::Object* simple = rt.CreateObject("InfoSimple");
  simple->SetActive(false);
  StartInfoSimple(*simple);
  rt.CreateObject("Language")->AddComponent<sc_language>();
}

sc_info* AddCampaignInfo(void (*setup)(sc_info&)) {
  eng::Object* o = eng::Runtime::Get().CreateObject("Info");
  o->SetActive(false);
  auto* info = o->AddComponent<sc_info>();
  info->content = content_db::DefaultDir().filename().string();
  if (setup) setup(*info);
  o->SetActive(true);
  return info;
}

const std::vector<SceneFile>& SceneFiles() {
  static const std::vector<SceneFile> files = {
      {"MenuNew", kMenuFile, "InfoSimple"},
      {"Loading", "scenes/Loading.json", "Loading"},
      {"Fight_forest", "scenes/Fight_forest.json", "Info"},
      {"FightCastleNew", "scenes/FightCastleNew.json", "Info"},
      {"FightVillageNew", "scenes/FightVillageNew.json", "Info"},
      {"FightBigTownTower", "scenes/FightBigTownTower.json", "Info"},
      {"Fight_sea", "scenes/Fight_sea.json", "Info"},
      {"Fight_port", "scenes/Fight_port.json", "Info"},
      {"TownInteriorNew", "scenes/TownInteriorNew.json", "Town"},
      {"NewArena", "scenes/NewArena.json", "Info"},
      {"GlobalMap_2", "scenes/GlobalMap_2.json", "GlobalGame"},
      {"AnimationRecorder", "scenes/AnimationRecorder.json", "Recorder"},
  };
  return files;
}

void RegisterGameScenes() {
  // The main menu: its file, with the profile given its lists before it wakes.
  eng::SceneManager::Register("MenuNew", BuildMenu);
  for (const SceneFile& f : SceneFiles())
    if (f.name != "MenuNew") eng::SceneManager::Register(f.name, [path = f.path] { BuildFromFile(path); });
}

}  // namespace game
