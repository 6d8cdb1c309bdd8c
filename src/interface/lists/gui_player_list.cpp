// The battle score table: fonts and placement in the frame step, the blocks, the log or
// the ban list in the GUI pass.
#include "interface/lists/gui_player_list.h"

#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/windows.h"
#include "data/functions.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"
#include "menu/online/sc_net_work.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {
// Shows a battle's teams as blocks with a row per player, or the battle log instead, and keeps
// track of the picked row. Update converts the fractional sizes to pixels; OnGUI opens the scroll
// view and writes the log or calls DrawTeams, which adds the ban list for an admin. A press stores
// the player in picked_ and its place in select_list and select_element. SortList reorders the
// rows and lets FollowPick find that player again. Drawing measures all_size, which sets the
// scroll height of the next pass.
eng::AssetRef<eng::Texture> Load(const std::shared_ptr<ResourcesTexture>& handle) {
  return handle ? handle->LoadAsync() : eng::AssetRef<eng::Texture>();
}
// Folds the test for a missing windows object into the result, so callers need a single null
// check.
sc_net_work* Network(const eng::Ref<windows>& w) { return w ? w->script_network.get() : nullptr; }
}  // namespace

void gui_player_list::SortList() {
  for (const auto& block : element) {
    if (!block) continue;
    std::vector<eng::Ref<sc_player_info>> sorted;
    auto& old = block->element;
    // Each pass moves the best remaining player to the new list. Kills of 3, 7 and 9 come out as
    // 9, 7, 3; on a tie the strict comparison keeps the earlier row first.
    for (size_t pass = 0; pass < old.size(); ++pass) {
      // The starting value is also a floor: a player with -1000 kills or fewer would never be
      // found and would drop out of the list.
      int best = -1000;
      size_t found = old.size();
      for (size_t i = 0; i < old.size(); ++i)
        if (sc_player_info* p = old[i].get(); p && p->kills > best) {
          best = p->kills;
          found = i;
        }
      // Only empty slots are left, so nothing is added; empty entries thus disappear from the
      // block.
      if (found == old.size()) continue;
      sorted.push_back(old[found]);
      // Clearing the slot keeps the player from being found again in the next pass.
      old[found] = nullptr;
    }
    block->element = std::move(sorted);
  }
  // Row numbers have just changed, so the stored pick may now point at someone else.
  FollowPick();
}

void gui_player_list::SelectedFalse() {
  // -1 matches no block or row, so the highlight disappears. The player stored in the windows
  // object is left alone here; FollowPick clears that one itself.
  select_list = -1;
  select_element = -1;
  selected = false;
  picked_ = nullptr;
}

void gui_player_list::FollowPick() {
  // Without a pick there is nothing to follow, and the windows object keeps its current player.
  if (!selected) return;
  // Gives null for a negative or too large position or an empty block, so a place left from a
  // longer list can be looked up.
  auto at = [this](int list, int row) -> sc_player_info* {
    if (list < 0 || row < 0 || list >= static_cast<int>(element.size()) || !element[static_cast<size_t>(list)])
      return nullptr;
    const auto& rows = element[static_cast<size_t>(list)]->element;
    return row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].get() : nullptr;
  };
  sc_player_info* who = picked_.get();
  // The usual case: the player is still in the same place and no search is needed.
  if (who && at(select_list, select_element) == who) return;
  // Goes through the other blocks as well, so a player who changed team stays picked. If picked_
  // gives no player, the loop does not run and the pick is dropped.
  for (size_t j = 0; who && j < element.size(); ++j) {
    if (!element[j]) continue;
    const auto& rows = element[j]->element;
    for (size_t k = 0; k < rows.size(); ++k)
      if (rows[k].get() == who) {
        // For example, a player picked in row 2 who now leads the block gets select_element 0, and
        // the highlight moves along.
        select_list = static_cast<int>(j);
        select_element = static_cast<int>(k);
        return;
      }
  }
  // The player is in none of the blocks any more, so the windows object must let go of them too.
  SelectedFalse();
  if (script_windows) script_windows->current_player_info = nullptr;
}

void gui_player_list::Update() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  scale = gp::Scale();
  position = Vector2(gp::LocalPosition(*this).x * W, gp::LocalPosition(*this).y * H);
  size = Vector2(gp::LocalScale(*this).x * W, gp::LocalScale(*this).y * H);
  current_slot_size = Vector2(slot_size.x * W, slot_size.y * H);
  current_admin_size = current_slot_size;
  // Rows are twice as high for an admin. DrawTeams uses this height for row spacing and the
  // heading, while text stays centred on the single slot height.
  if (sc_net_work* net = Network(script_windows); net && net->admin) current_admin_size = current_admin_size * 2.0f;
  current_scroll_size = Vector2(scroll_size.x * W, scroll_size.y * H);
  current_slot_step = slot_step * scale * 0.1f;
  current_button_size = button_size * W;
  current_info_size = info_size * W;
  current_icon_size = scale * icon_size * 0.1f;
  // With scale 1000 and font_size 1.5, f is 10 * 2.5 = 25. The text style gets 25, the button
  // style 16 and the team style 32, fractions cut off.
  const float f = scale / 100 * (font_size + 1);
  if (gui_style_text) gui_style_text->fontSize = static_cast<int>(f);
  if (gui_style_button) gui_style_button->fontSize = static_cast<int>(f / 1.5f);
  if (gui_style_team) gui_style_team->fontSize = static_cast<int>(f * 1.3f);
  // Must follow the position and size above; the same rectangle serves as drag area and as scroll
  // view.
  rect = gp::RectAt(position, size);
  gp::UpdateScroll(update_scroll, rect, scroll_position.y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::can_press);
}

void gui_player_list::OnGUI() {
  const float W = static_cast<float>(gp::W());
  GUI::depth = depth;
  // The resource handle takes precedence over the directly assigned skin, which is used only when
  // no handle is set.
  eng::AssetRef<eng::GuiSkin> skin_ref = res_gui_skin ? res_gui_skin->LoadAsync() : gui_skin;
  eng::AssetRef<eng::GuiSkin> select_ref = res_gui_skin_select ? res_gui_skin_select->LoadAsync() : nullptr;
  eng::GuiSkin* skin = skin_ref.get();
  if (skin) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, current_scroll_size);
  }
  if (texture) GUI::DrawTexture(gp::RectAt(position, size), texture);
  // all_size comes from the previous pass, so the scroll range follows a change in the number of
  // rows one pass later.
  scroll_position =
      GUI::BeginScrollView(rect, scroll_position, Rect(0, 0, size.x - 2 * current_scroll_size.x, all_size));
  const float SW = current_slot_size.x, SH = current_slot_size.y, my = current_slot_step.y;
  if (draw_log) {
    sc_game* game = script_windows && script_windows->script_game ? script_windows->script_game.get() : nullptr;
    // A missing game counts as an empty log. In that case nothing is drawn and all_size keeps its
    // last value.
    const int n = game ? static_cast<int>(game->all_log.size()) : 0;
    if (n > 0) {
      // One box spans the whole log: 20 lines of 30 pixels make it 600 high.
      GUI::Box(Rect(0, my, SW, SH * static_cast<float>(n)), "");
      for (int i = 0; i < n; ++i) {
        const ClassLog& line = *game->all_log[static_cast<size_t>(i)];
        // Each log line brings its own colour, so white is restored after the loop.
        GUI::color = line.color;
        if (gui_style_button)
          GUI::Label(Rect(0, my + SH * static_cast<float>(i), SW, SH - 2 * my), line.text, *gui_style_button);
      }
      GUI::color = Color::white();
      all_size = SH * static_cast<float>(n);
    }
  } else {
    DrawTeams(W, skin, select_ref.get());
  }
  GUI::EndScrollView();
}

void gui_player_list::DrawTeams(float W, eng::GuiSkin* skin, eng::GuiSkin* select_skin) {
  // A is the row pitch, doubled for an admin; SH remains the height of one line of text.
  const float A = current_admin_size.y, SW = current_slot_size.x, SH = current_slot_size.y;
  const float mx = current_slot_step.x, my = current_slot_step.y, I = current_icon_size;
  const float h = gp::ShadowOffset(shadow_size);
  const auto row_back = Load(texture_player), own_mark = Load(texture_select);
  const auto admin = Load(icon_admin), bot = Load(icon_bot), money = Load(icon_money), kills = Load(icon_kills),
             deaths = Load(icon_deaths);
  // Draws an icon at a fraction of the screen width with its value one icon width to the right.
  // Grey for a dead player overrides the column's own colour. The colour is left changed, and the
  // row resets it to white at its end.
  auto number = [&](const eng::AssetRef<eng::Texture>& icon, float pos, int value, float t, bool dead,
                    const Color& live) {
    GUI::color = dead ? Color::grey() : live;
    if (icon) GUI::DrawTexture(Rect(pos * W, t + SH * 0.5f - I * 0.5f, I, I), icon);
    if (!gui_style_text) return;
    if (shadow) {
      GUI::color = color_shadow;
      GUI::Label(Rect(h + I + pos * W, t + h, SW, SH), std::to_string(value), *gui_style_text);
    }
    GUI::color = dead ? Color::grey() : live;
    GUI::Label(Rect(I + pos * W, t, SW, SH), std::to_string(value), *gui_style_text);
  };
  all_size = 0;
  float y = 0;
  for (size_t b = 0; b < element.size(); ++b) {
    ClassPLETeam& block = *element[b];
    const int count = static_cast<int>(block.element.size());
    // A block is one row for the heading, one per player and a quarter row of space: with A at 40
    // and 5 players, 10 + 40 + 200 = 250.
    const float B = A * 0.25f + A + A * static_cast<float>(count);
    GUI::color = Color::white();
    GUI::Box(Rect(0, y, SW, B), "");
    if (gui_style_team) {
      // The living are counted while the rows are drawn, further down, so the heading shows the
      // number from the previous pass.
      const std::string heading =
          block.team_name + " " + std::to_string(block.leave_count) + " / " + std::to_string(count);
      if (shadow) {
        GUI::color = color_shadow;
        GUI::Label(Rect(h, y + h, SW, SH), heading, *gui_style_team);
      }
      GUI::color = block.color;
      GUI::Label(Rect(0, y, SW, SH), heading, *gui_style_team);
    }
    // Reset only after the heading has used it, then counted anew by the loop.
    block.leave_count = 0;
    for (int j = 0; j < count; ++j) {
      sc_player_info* p = block.element[static_cast<size_t>(j)].get();
      // An empty entry leaves a blank row and still counts in the total, until SortList removes
      // it.
      if (!p) continue;
      const float t = y + A + A * static_cast<float>(j);
      const Rect R(mx, t + my, SW - 2 * mx, A - 2 * my);
      if (!p->death) ++block.leave_count;
      GUI::color = p->death ? Color::grey() : block.color;
      if (row_back) GUI::DrawTexture(R, row_back);
      if (p->player_controll && own_mark) {
        GUI::color = block.color;
        GUI::DrawTexture(R, own_mark);
      }
      GUI::color = Color::white();
      GUI::Box(R, "");
      // The button is invisible and one slot high, so in the double rows of an admin only the
      // upper part takes a press.
      GUI::color = Color::clear();
      Functions::GUIEnabled(update_scroll->can_press);
      const bool clicked = GUI::Button(Rect(mx, t + my, SW - 2 * mx, SH - 2 * my), "");
      Functions::GUIEnabled(true);
      if (clicked) {
        if (script_windows) script_windows->current_player_info = p;
        // The player is remembered as well as the row, since sorting changes row numbers;
        // FollowPick relies on this.
        picked_ = p;
        select_list = static_cast<int>(b);
        select_element = j;
        selected = true;
      }
      GUI::color = Color::white();
      // Tested after the press, so a newly picked row is framed in the same pass.
      if (select_list == static_cast<int>(b) && select_element == j) {
        // The selection skin applies to this one box, and the list's skin is put back right after
        // it.
        if (select_skin) GUI::skin = select_skin;
        GUI::Box(R, "");
        GUI::skin = skin;
        GUI::color = Color::white();
      }
      eng::AssetRef<eng::Texture> icon;
      // An admin's icon takes precedence over the platform icon, and entries that are not players
      // get the bot icon.
      if (p->admin)
        icon = admin;
      else if (p->player) {
        // A platform number outside the icon list gives no icon, and the row is drawn without one.
        if (icon_platform && p->platform >= 0 && p->platform < static_cast<int>(icon_platform->path.size()))
          icon = icon_platform->LoadAsync(p->platform);
      } else {
        icon = bot;
      }
      // Centred on the slot height: with SH 40 and I 30 the icon starts 5 pixels below the top of
      // the row.
      if (icon) GUI::DrawTexture(Rect(pos_platform * W, t + SH * 0.5f - I * 0.5f, I, I), icon);
      if (gui_style_text) {
        if (shadow) {
          GUI::color = color_shadow;
          GUI::Label(Rect(h + pos_name * W, t + h, SW, SH), p->profile_name, *gui_style_text);
        }
        GUI::color = p->death ? Color::grey() : block.color;
        GUI::Label(Rect(pos_name * W, t, SW, SH), p->profile_name, *gui_style_text);
      }
      number(money, pos_money, p->money, t, p->death, color_money);
      number(kills, pos_kills, p->kills, t, p->death, color_kills);
      number(deaths, pos_deaths, p->deaths, t, p->death, color_deaths);
      GUI::color = Color::white();
    }
    // The total and the drawing position grow together, so the ban list can start at y and add its
    // own height to all_size.
    all_size += B;
    y += B;
  }
  sc_net_work* net = Network(script_windows);
  // Stays 0 unless the network object exists and has its admin flag set, so other players see no
  // ban list.
  const int n = net && net->admin ? static_cast<int>(net->ban_list.size()) : 0;
  if (n > 0) {
    // The ban list follows the last block, with single-height lines, although the player rows
    // above it are doubled.
    GUI::Box(Rect(0, y + my, SW, SH * static_cast<float>(n)), "");
    GUI::color = Color::red();
    for (int i = 0; i < n; ++i) {
      const ClassBanList& e = *net->ban_list[static_cast<size_t>(i)];
      if (gui_style_button)
        GUI::Label(Rect(0, y + my + SH * static_cast<float>(i), SW, SH - 2 * my), e.name + "   " + e.id,
                   *gui_style_button);
    }
    GUI::color = Color::white();
    all_size += SH * static_cast<float>(n);
  }
}

void gui_player_list::ClassPLETeam::Reflect(eng::TypeBuilder<ClassPLETeam>& t) {
  // leave_count is registered too, though DrawTeams recounts it in each pass and so overwrites a
  // value set from outside.
  t.Field("team", &ClassPLETeam::team)
      .Field("leave_count", &ClassPLETeam::leave_count)
      .Field("team_name", &ClassPLETeam::team_name)
      .Field("color", &ClassPLETeam::color)
      .Field("element", &ClassPLETeam::element);
}
ENG_DEFINE_RECORD(gui_player_list::ClassPLETeam)

void gui_player_list::ClassPLElement::Reflect(eng::TypeBuilder<ClassPLElement>& t) {
  t.Field("player_name", &ClassPLElement::player_name)
      .Field("admin", &ClassPLElement::admin)
      .Field("player", &ClassPLElement::player)
      .Field("platform", &ClassPLElement::platform)
      .Field("money", &ClassPLElement::money)
      .Field("kills", &ClassPLElement::kills)
      .Field("deaths", &ClassPLElement::deaths);
}
ENG_DEFINE_RECORD(gui_player_list::ClassPLElement)

void gui_player_list::Reflect(eng::TypeBuilder<gui_player_list>& t) {
  using T = gui_player_list;
  // picked_ is not among these fields. If selected is set while picked_ is empty, the next
  // FollowPick drops the selection.
  t.Field("script_windows", &T::script_windows)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("texture_player", &T::texture_player)
      .Field("icon_admin", &T::icon_admin)
      .Field("icon_bot", &T::icon_bot)
      .Field("icon_money", &T::icon_money)
      .Field("icon_kills", &T::icon_kills)
      .Field("icon_deaths", &T::icon_deaths)
      .Field("icon_platform", &T::icon_platform)
      .Field("shadow", &T::shadow)
      .Field("draw_log", &T::draw_log)
      .Field("selected", &T::selected)
      .Field("depth", &T::depth)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("icon_size", &T::icon_size)
      .Field("button_size", &T::button_size)
      .Field("info_size", &T::info_size)
      .Field("pos_platform", &T::pos_platform)
      .Field("pos_name", &T::pos_name)
      .Field("pos_money", &T::pos_money)
      .Field("pos_kills", &T::pos_kills)
      .Field("pos_deaths", &T::pos_deaths)
      .Field("slot_size", &T::slot_size)
      .Field("slot_step", &T::slot_step)
      .Field("scroll_size", &T::scroll_size)
      .Field("element", &T::element)
      .Field("button", &T::button)
      .Field("gui_skin", &T::gui_skin)
      .Field("res_gui_skin", &T::res_gui_skin)
      .Field("res_gui_skin_select", &T::res_gui_skin_select)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_style_team", &T::gui_style_team)
      .Field("gui_style_button", &T::gui_style_button)
      .Field("color_shadow", &T::color_shadow)
      .Field("color_money", &T::color_money)
      .Field("color_kills", &T::color_kills)
      .Field("color_deaths", &T::color_deaths)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("scroll_position", &T::scroll_position)
      .Field("current_scroll_size", &T::current_scroll_size)
      .Field("current_slot_size", &T::current_slot_size)
      .Field("current_admin_size", &T::current_admin_size)
      .Field("current_slot_step", &T::current_slot_step)
      .Field("select_list", &T::select_list)
      .Field("select_element", &T::select_element)
      .Field("scale", &T::scale)
      .Field("all_size", &T::all_size)
      .Field("current_icon_size", &T::current_icon_size)
      .Field("current_button_size", &T::current_button_size)
      .Field("current_info_size", &T::current_info_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("SortList", &T::SortList)
      .Method("SelectedFalse", &T::SelectedFalse);
}
ENG_DEFINE_COMPONENT(gui_player_list)
