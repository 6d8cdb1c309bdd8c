#include "menu/scenes.h"

#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "language/sc_language.h"

namespace game {

void AddSceneSingletons() {
  auto& rt = eng::Runtime::Get();
  // Inactive until the lists are in: its creation step reads them.
  eng::Object* simple = rt.CreateObject("InfoSimple");
  simple->SetActive(false);
  auto* info_simple = simple->AddComponent<sc_info_simple>();
  const content_db::LoadResult r = content_db::LoadProfile(*info_simple, content_db::DefaultDir());
  for (const std::string& e : r.errors) eng::LogError("InfoSimple: content database: " + e);
  simple->SetActive(true);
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

void RegisterGameScenes() {
  // The main menu; only its singletons until the menu itself lands.
  eng::SceneManager::Register("MenuNew", [] { AddSceneSingletons(); });
}

}  // namespace game
