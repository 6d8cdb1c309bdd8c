/*
 * Draws at most one promoted game in Start and shows it in place of the loading object, then
 * handles its buttons and labels each frame in Update. Both share one saved counter per game:
 * Start raises it with each showing, and a press in Update sets it to 3, the value at which Start
 * turns that game away.
 */
#include "ads/sc_game_ads.h"

#include "ads/ads_show.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"

namespace Settings = eng::Settings;

void sc_game_ads::Start() {
  eng::Object* demo = eng::Object::Find("AdsDemo");
  const bool provider = demo && demo->GetComponent<AdsDemoScript>();
  language = Settings::GetInt("language", 0);
  if (Settings::GetInt(kMoreGames, 0) < 3) return;
  // The upper end is excluded, so the draw is 0, 1 or 2 and one start in three goes on.
  if (eng::Random::Range(0, 3) != 0) return;
  if (game.empty()) return;
  // The game is drawn before its count is read: a used-up game ends the draw.
  const int p = eng::Random::Range(0, static_cast<int>(game.size()));
  const std::string key = kCountKey + std::to_string(p);
  if (Settings::GetInt(key, 0) > 2 || !provider) return;
  Settings::SetInt(key, Settings::GetInt(key, 0) + 1);
  if (eng::Object* g = game[static_cast<size_t>(p)].get()) g->SetActive(true);
  if (eng::Object* l = loading.get()) l->SetActive(false);
}

void sc_game_ads::Update() {
  // Button i must belong to game i, since Start builds the same key from the drawn game index.
  for (size_t i = 0; i < button.size(); ++i)
    if (gui_button_link* b = button[i].get(); b && b->down_pressed)
      Settings::SetInt(kCountKey + std::to_string(i), 3);
  if (language < 0 || language >= static_cast<int>(text_install.size())) return;
  for (const auto& l : button_install)
    if (gui_label* label = l.get()) label->text = text_install[static_cast<size_t>(language)];
}

void sc_game_ads::Reflect(eng::TypeBuilder<sc_game_ads>& t) {
  t.Field("loading", &sc_game_ads::loading)
      .Field("game", &sc_game_ads::game)
      .Field("button", &sc_game_ads::button)
      .Field("button_install", &sc_game_ads::button_install)
      .Field("text_install", &sc_game_ads::text_install);
}
ENG_DEFINE_COMPONENT(sc_game_ads)
