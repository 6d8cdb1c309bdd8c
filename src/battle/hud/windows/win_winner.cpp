// The round winner window: the winning side, the result sound, and the top five by kills
// drawn in screen proportions.
#include "battle/hud/windows/win_winner.h"

#include <stdexcept>
#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/windows.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_placement.h"
#include "language/sc_language.h"

namespace GUI = eng::GUI;
using eng::Color;
using eng::Rect;

namespace {
// Below any real score: a record under it is never listed.
constexpr int kNoKills = -1000;

// Picks the colour for a team index as the game's table sees it. A missing game or an index
// outside the table gives grey: with two teams, both -1 and 2 are grey. An index inside the table
// whose entry or colour is absent gives white. The negative test has to come before the cast to
// size_t, which would turn -1 into a huge number.
Color TeamColour(const sc_game* game, int team) {
  if (!game || team < 0 || static_cast<size_t>(team) >= game->team.size()) return Color::grey();
  const ClassTeam* t = game->team[static_cast<size_t>(team)].get();
  return t && t->color ? t->color->color : Color::white();
}
}  // namespace

// Runs once per opening and fixes the texts, the sound and the ranking; Update and OnGUI
// afterwards only measure and draw. With no game or a winner outside the team table, lab_team
// keeps the text and style it already had.
void win_winner::Activate() {
  windows* w = script_windows.get();
  sc_game* game = w ? w->script_game.get() : nullptr;
  sc_language* lang = w ? w->language.get() : nullptr;
  const int winner = game ? game->team_winner : -1;
  if (lab_team && game && winner >= 0 && static_cast<size_t>(winner) < game->team.size()) {
    const ClassTeam* t = game->team[static_cast<size_t>(winner)].get();
    lab_team->text = t ? t->team_name : "";
    // The style may be shared with other labels of the template: the colour goes on a copy.
    auto style = lab_team->gui_style ? std::make_shared<eng::GUIStyle>(*lab_team->gui_style)
                                     : std::make_shared<eng::GUIStyle>();
    style->normal.textColor = TeamColour(game, winner);
    lab_team->gui_style = style;
  }
  if (lang) {
    // A short table is a content fault: the titles stay empty rather than the battle stopping.
    try {
      if (lab_winner) lab_winner->text = lang->GetText(lang->gwn_other, 90);
      if (lab_top_player) lab_top_player->text = lang->GetText(lang->gwn_other, 91);
    } catch (const std::out_of_range& e) {
      eng::LogWarning(std::string("win_winner: ") + e.what());
    }
  }
  // The order of the rows is settled here and does not change while the window is open. The rows
  // hold references to the participants' records, so the numbers OnGUI prints are read from those
  // records each time.
  AddTops();
  const sc_player_info* own = game ? game->player_info.get() : nullptr;
  if (audio_source && own) {
    // Only the local player's own team counts: being on any team index other than the winner's,
    // spectating included, plays sound_lose.
    audio_source->clip = own->team == winner ? sound_win : sound_lose;
    audio_source->Play();
  }
  if (sc_body_screen* stage = w ? w->script_body_screen.get() : nullptr)
    if (stage->activate) stage->Activate(false, 0, 0, 0, 0);
}

// Ranks by repeated selection: each pass takes the highest kills left in the working copy and then
// blanks that entry. The comparison is strict, so among equals the one earlier in all_player_info
// goes first: kills of 3, 7, 7 come out as entries 1, 2, 0.
void win_winner::AddTops() {
  player_info.clear();
  player_info_temp.clear();
  sc_game* game = script_windows && script_windows->script_game ? script_windows->script_game.get() : nullptr;
  if (!game) return;
  for (const auto& p : game->all_player_info)
    if (p) player_info_temp.push_back(p);
  for (int pass = 0; pass < 5; ++pass) {
    int best = kNoKills;
    // The list size stands for "nobody found", since no valid index can equal it. With three
    // participants the fourth and fifth passes end on it and add no row.
    size_t found = player_info_temp.size();
    for (size_t i = 0; i < player_info_temp.size(); ++i)
      if (player_info_temp[i] && player_info_temp[i]->kills > best) {
        best = player_info_temp[i]->kills;
        found = i;
      }
    if (found == player_info_temp.size()) continue;
    player_info.push_back(player_info_temp[found]);
    // Blanked, not erased: the scan skips null entries, so nobody is listed twice.
    player_info_temp[found] = nullptr;
  }
}

void win_winner::Update() {
  const float W = static_cast<float>(gui_placement::W()), H = static_cast<float>(gui_placement::H());
  scale = gui_placement::Scale();
  position = {window_position.x * W, window_position.y * H};
  size = {window_scale.x * W, window_scale.y * H};
  current_slot_size = {slot_size.x * W, slot_size.y * H};
  // Both insets use the same scale, so equal slot_step values give the same pixel margin on both
  // axes, whereas slot_size follows the width and height separately.
  current_slot_step = {slot_step.x * scale * 0.1f, slot_step.y * scale * 0.1f};
  current_icon_size = scale * icon_size * 0.1f;
  // The cast drops the fraction. With a scale of 1000 and font_size 1 the text is 1000 / 100 * 2 =
  // 20 high.
  if (gui_style_text) gui_style_text->fontSize = static_cast<int>(scale / 100 * (font_size + 1));
}

void win_winner::OnGUI() {
  const float W = static_cast<float>(gui_placement::W()), H = static_cast<float>(gui_placement::H());
  const float w = current_slot_size.x, h = current_slot_size.y;
  const float sx = current_slot_step.x, sy = current_slot_step.y, side = current_icon_size;
  // The shadow offset grows with the screen: shadow_size 0.3 at 1920 by 1080 gives 0.3 * 3000 *
  // 0.0005 = 0.45 pixels.
  const float d = shadow_size * (W + H) * 0.0005f;
  GUI::depth = depth;
  if (gui_skin) GUI::skin = gui_skin.get();
  const sc_game* game = script_windows && script_windows->script_game ? script_windows->script_game.get() : nullptr;
  // The column is a fraction of the screen width counted from the window's left edge, and the icon
  // is centred in the row's height. It leaves the GUI colour white, unlike the text helper below,
  // which leaves its own colour set.
  auto icon = [&](const eng::AssetRef<eng::Texture>& t, float column, float y0, Color tint) {
    if (!t) return;
    GUI::color = tint;
    GUI::DrawTexture(Rect(position.x + column * W, y0 + h / 2 - side / 2, side, side), t);
    GUI::color = Color::white();
  };
  auto text = [&](const std::string& s, float x, float y0, Color c) {
    if (!gui_style_text) return;
    if (shadow) {
      GUI::color = color_shadow;
      GUI::Label(Rect(x + d, y0 + d, w, h), s, *gui_style_text);
    }
    GUI::color = c;
    GUI::Label(Rect(x, y0, w, h), s, *gui_style_text);
  };
  for (size_t i = 0; i < player_info.size(); ++i) {
    const sc_player_info* p = player_info[i].get();
    if (!p) continue;
    // The first row begins one slot height below the window's top, which leaves a free strip above
    // the table.
    const float y0 = position.y + h + h * static_cast<float>(i);
    const Rect box(position.x + sx, y0 + sy, w - 2 * sx, h - 2 * sy);
    const Color team = TeamColour(game, p->team);
    GUI::color = team;
    if (texture_player) GUI::DrawTexture(box, texture_player);
    if (p->player_controll && texture_select) GUI::DrawTexture(box, texture_select);
    GUI::color = Color::white();
    GUI::Box(box, "");
    eng::AssetRef<eng::Texture> mark;
    // The administrator mark wins over the platform one. A human player whose platform is outside
    // icon_platform gets no mark at all; the bot icon is only for records that are neither.
    if (p->admin)
      mark = icon_admin;
    else if (p->player) {
      if (p->platform >= 0 && static_cast<size_t>(p->platform) < icon_platform.size())
        mark = icon_platform[static_cast<size_t>(p->platform)];
    } else
      mark = icon_bot;
    icon(mark, pos_platform, y0, Color::white());
    text(p->profile_name, position.x + pos_name * W, y0, team);
    GUI::color = Color::white();
    icon(icon_money, pos_money, y0, Color::white());
    // Numbers start one icon width to the right of their column so that they do not cover the
    // icon.
    text(std::to_string(p->money), position.x + pos_money * W + side, y0, color_money);
    icon(icon_kills, pos_kills, y0, color_kills);
    text(std::to_string(p->kills), position.x + pos_kills * W + side, y0, color_kills);
    icon(icon_deaths, pos_deaths, y0, color_deaths);
    text(std::to_string(p->deaths), position.x + pos_deaths * W + side, y0, color_deaths);
  }
  // The GUI colour is shared state; without this reset the last row's colour would tint whatever
  // is drawn next.
  GUI::color = Color::white();
}
