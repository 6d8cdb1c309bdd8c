// Votes, the kills list, chat lines, bots from the player list, the battle's information
// lines and their log, the teams' participant lists and the administrator marker.
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "menu/widgets/ui_feeds.h"

void sc_game::InfoAdd(const std::string& text, const eng::Color& color) {
  if (script_input && script_input->list_info) script_input->list_info->AddElement(text, color);
  auto line = std::make_shared<ClassLog>();
  line->text = text;
  line->color = color;
  all_log.push_back(std::move(line));
  if (all_log.size() > 200) all_log.erase(all_log.begin());
}
