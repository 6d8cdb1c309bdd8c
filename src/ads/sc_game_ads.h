#pragma once
// The loading screen's promotion of another game: decided once when the loading screen
// starts, at most three times per game and never again after its install button was
// pressed ("count_game_link" + index), and only when "more_games" is 3 or more.
#include <string>
#include <vector>

#include "engine/core/object.h"

class gui_button_link;
class gui_label;

class sc_game_ads : public eng::Behaviour {
  ENG_COMPONENT(sc_game_ads, eng::Behaviour)
 public:
  static constexpr const char* kMoreGames = "more_games";
  static constexpr const char* kCountKey = "count_game_link";

  eng::Ref<eng::Object> loading;
  std::vector<eng::Ref<eng::Object>> game;
  std::vector<eng::Ref<gui_button_link>> button;
  std::vector<eng::Ref<gui_label>> button_install;
  std::vector<std::string> text_install;
  int language = 0;

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_game_ads>& t);
};
