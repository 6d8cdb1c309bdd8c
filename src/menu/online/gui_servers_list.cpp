/*
 * Draws the scrolling list of network rooms and turns a press into a selection, a join or a visit
 * to the store page. Update finds the services and converts the layout fractions into pixels;
 * OnGUI relies on those pixel values, so sizes are only right after an Update. OnGUI copies the
 * room list, works out which rows are in view and hands each to DrawRoom. DrawRoom gets its texts
 * from CellsOf and its button from the comparison of versions. GUI colour and the enabled flag are
 * global state, so drawing code sets the colour before use and switches enabling back on.
 */
#include "menu/online/gui_servers_list.h"

#include <algorithm>
#include <string>

#include "data/functions.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "interface/widgets/gui_placement.h"
#include "language/sc_language.h"
#include "menu/online/room_properties.h"
#include "menu/online/sc_menu_online.h"
#include "menu/sc_main_menu.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

// Rows of the menu window texts.
constexpr int kListJoinRow = 4, kListUpdateRow = 5, kListOldVersionRow = 6, kListNoRoomsRow = 10;
// A room of this many properties or fewer was made by an older build.
constexpr size_t kListOldProperties = 10;

// A missing key and a value of another type both give 0 with present false. The flag is rewritten
// on each call, so a caller sharing one flag must read it before the next call.
int ListedInt(const eng::RoomInfo& room, const char* key, bool& present) {
  const auto it = room.properties.find(key);
  const int* v = it != room.properties.end() ? std::get_if<int>(&it->second) : nullptr;
  present = v != nullptr;
  return v ? *v : 0;
}

// Row `row` of a name table, or "unknown" when the table lacks it.
std::string ListedName(const sc_language* l, std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
  // Callers pass -1 for a property the room does not have, and it ends here.
  if (!l || row < 0) return "unknown";
  const ClassLanguage* t = (l->*table).get();
  // The checks run from the outside in, since each relies on the one before. A negative language
  // turns into a huge size_t and fails the bounds test too.
  const int lang = sc_language::TableLanguage(l->language);
  if (!t || static_cast<size_t>(lang) >= t->language.size() || !t->language[static_cast<size_t>(lang)] ||
      static_cast<size_t>(row) >= t->language[static_cast<size_t>(lang)]->text.size())
    return "unknown";
  return l->GetText(*t, row);
}

}  // namespace

// The maker's green wins over the striping. Otherwise rows 0, 2, 4 are white and 1, 3, 5 grey.
Color gui_servers_list::RowColor(int index, bool maker) {
  if (maker) return Color::green();
  return index % 2 == 1 ? Color::grey() : Color::white();
}

// With our version at 1.5, a room at 1.6 asks for an update, one at 1.4 is old and one at 1.5 can
// be joined. The comparison is exact, so both sides must hold the very same float.
gui_servers_list::Action gui_servers_list::ActionFor(float room_version, float our_version) {
  if (room_version > our_version) return Action::update;
  if (room_version < our_version) return Action::old_version;
  return Action::join;
}

// Accepts a float or an int. A room without a usable "v" counts as version 0, which is older than
// any positive version of ours.
float gui_servers_list::RoomVersion(const eng::RoomInfo& room) {
  const auto it = room.properties.find("v");
  if (it == room.properties.end()) return 0;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return 0;
}

gui_servers_list::Cells gui_servers_list::CellsOf(const eng::RoomInfo& room, int index) const {
  const sc_language* l = script_language.get();
  Cells c;
  // Rows count from 0 but are shown from 1: index 0 gives "1)". text_plus follows as the common
  // ending.
  c.index = std::to_string(index + 1) + ")" + text_plus;
  c.name = room.name + text_plus;
  bool has = false;
  // Read in a statement of its own because it sets has. Inside the call below, the order in which
  // the arguments are evaluated would not be fixed.
  const int map = ListedInt(room, "l", has);
  c.map = ListedName(l, &sc_language::map, has ? map : -1);
  // The "unknown" of a map or a game mode stays without the ending, while the mod below gets it in
  // either case.
  if (c.map != "unknown") c.map += text_plus;
  const int mod = ListedInt(room, "m", has);
  const sc_info_simple* info = script_info_simple.get();
  c.mod = "unknown";
  // The index comes from the network, so it is checked against the list and for an empty entry
  // before use.
  if (has && info && mod >= 0 && static_cast<size_t>(mod) < info->mod.size() && info->mod[static_cast<size_t>(mod)]) {
    const ClassMenuMod& era = *info->mod[static_cast<size_t>(mod)];
    // A negative name_index means the entry carries its own name; otherwise it is a row of the
    // language table.
    c.mod = era.name_index < 0 ? era.name : ListedName(l, &sc_language::mod, era.name_index);
  }
  c.mod += text_plus;
  const int gm = ListedInt(room, "gm", has);
  c.game_mod = ListedName(l, &sc_language::game_mod, has ? gm : -1);
  if (c.game_mod != "unknown") c.game_mod += text_plus;
  c.players = std::to_string(room.player_count) + "/" + std::to_string(room.max_players) + text_plus;
  const int bots = ListedInt(room, "b", has);
  // A room without "b" shows no number, which keeps it apart from a room with 0 bots.
  c.bots = (has ? std::to_string(bots) : std::string()) + text_plus;
  return c;
}

// Fills only what is still unset, so references stored in the scene win, and what was not found is
// tried again at the next Update. The menu must be looked up before the language and the info,
// because both are taken from it.
void gui_servers_list::FindServices() {
  if (!script_online) script_online = gameObject()->GetComponentInParent<sc_menu_online>();
  if (!script_menu) script_menu = gameObject()->GetComponentInParent<sc_main_menu>();
  if (!script_language) script_language = script_menu && script_menu->language ? script_menu->language.get()
                                                                               : sc_language::instance.get();
  if (!script_info_simple && script_menu) script_info_simple = script_menu->script_info_simple;
}

void gui_servers_list::Update() {
  FindServices();
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  // A third of width plus height, in whole numbers: 1920 x 1080 gives 1000. Steps, icons and font
  // grow with it, so they follow both screen dimensions.
  scale = static_cast<float>((gp::W() + gp::H()) / 3);
  // Positions and sizes are screen fractions turned into pixels, plus a fixed pixel offset.
  position = Vector2(gp::LocalPosition(*this).x * W, gp::LocalPosition(*this).y * H) + pixel_position;
  size = Vector2(gp::LocalScale(*this).x * W, gp::LocalScale(*this).y * H) + pixel_size;
  current_slot_size = Vector2(slot_size.x * W, slot_size.y * H);
  current_scroll_size = Vector2(scroll_size.x * W, scroll_size.y * H);
  current_slot_step = slot_step * scale * 0.1f;
  current_icon_size = scale * icon_size * 0.1f;
  current_button_size = pixel_size.x + button_size * W * 0.1f;
  // At a scale of 1000, a font_size of 2 gives 1000 / 100 x 3 = 30. The result is written into the
  // style object itself.
  if (gui_style_text) gui_style_text->fontSize = static_cast<int>(scale / 100 * (font_size + 1));
  rect = gp::RectAt(position, size);
  // Needs the rect and scroll size computed just above.
  gp::DragList(update_scroll, rect, current_scroll_size, scroll_position.y);
}

void gui_servers_list::OnGUI() {
  const float W = static_cast<float>(gp::W());
  GUI::depth = depth;
  if (eng::GuiSkin* s = skin.get()) {
    GUI::skin = s;
    gp::SizeScrollBars(*s, current_scroll_size);
  }
  if (texture) GUI::DrawTexture(gp::RectAt(position, size), texture);
  const auto& rooms = eng::Network::roomList();
  // The content is as tall as all rooms together, though only some get drawn: 20 rooms of 60
  // pixels make 1200. That keeps the scroll bar true to the whole list.
  scroll_position = GUI::BeginScrollView(
      rect, scroll_position,
      Rect(0, 0, size.x - 2 * current_scroll_size.x, current_slot_size.y * static_cast<float>(rooms.size())));
  // The shadow's shift grows with the screen: 1920 x 1080 gives 1.5 pixels for each unit of
  // shadow_size.
  const float f = shadow_size * (static_cast<float>(gp::W() + gp::H())) * 0.0005f;
  // A missing menu or language shows the same text as an empty list. DrawRoom uses script_menu
  // without a test, so this check must stay ahead of it.
  if (rooms.empty() || !script_menu || !script_language) {
    if (gui_style_text) {
      const std::string none =
          LanguageText(script_language.get(), &sc_language::menu_window, kListNoRoomsRow, "Servers not found...");
      if (shadow) {
        GUI::color = color_shadow;
        GUI::Label(Rect(pos_name * W + f, f, current_slot_size.x, current_slot_size.y), none, *gui_style_text);
      }
      GUI::color = color_name;
      GUI::Label(Rect(pos_name * W, 0, current_slot_size.x, current_slot_size.y), none, *gui_style_text);
    }
    // The early return has to close the scroll view as well, since each begin needs its end.
    GUI::EndScrollView();
    return;
  }
  // Over a copy: a join changes the scene's windows, not the list, but a press must not
  // see the list change under it.
  const std::vector<eng::RoomInfo> shown = rooms;
  // Only the rows in view: the others can be neither seen nor pressed.
  const float row = std::max(current_slot_size.y, 1.0f);
  // One spare row is taken above and one below. With rows of 60, a scroll of 300 and a view 360
  // high, first is 5 - 1 = 4 and last is 11 + 1 = 12, cut to the last room. The minimum row height
  // of 1 prevents a division by zero.
  const int first = std::max(static_cast<int>(scroll_position.y / row) - 1, 0);
  const int last = std::min(static_cast<int>((scroll_position.y + rect.height) / row) + 1,
                            static_cast<int>(shown.size()) - 1);
  for (int i = first; i <= last; ++i) DrawRoom(shown[static_cast<size_t>(i)], i, W);
  GUI::EndScrollView();
}

void gui_servers_list::DrawRoom(const eng::RoomInfo& room, int i, float W) {
  const Vector2 slot = current_slot_size, step = current_slot_step, scroll = current_scroll_size;
  // Measured from the top of the scroll content, not of the screen; the scroll view does the
  // shifting.
  const float y = slot.y * static_cast<float>(i);
  const float f = shadow_size * (static_cast<float>(gp::W() + gp::H())) * 0.0005f;
  bool has = false;
  // "a" above 0 marks a maker's room; draw_logo gives every row that look.
  const bool maker = ListedInt(room, "a", has) > 0 || draw_logo;
  GUI::color = RowColor(i, maker);
  GUI::Box(Rect(step.x, step.y + y, slot.x - 2 * step.x - scroll.x + pixel_size.x, slot.y - 2 * step.y), "");
  // Without a scroll helper, presses are always allowed.
  const bool can_press = update_scroll ? update_scroll->can_press : true;
  // A clear colour hides the button but leaves it pressable, so the row itself acts as the button.
  // Its width stops short by the action button's width.
  GUI::color = Color::clear();
  Functions::GUIEnabled(can_press);
  if (GUI::Button(Rect(step.x, step.y + y, slot.x - 2 * step.x - current_button_size, slot.y - 2 * step.y), "")) {
    selected = true;
    select_index = i;
  }
  // Switched back on at once, or everything drawn afterwards would be disabled too.
  Functions::GUIEnabled(true);
  if (selected && select_index == i && texture_select) {
    GUI::color = Color::green();
    GUI::DrawTexture(Rect(step.x, step.y + y, slot.x - 2 * step.x - scroll.x + pixel_size.x, slot.y - 2 * step.y),
                     texture_select);
  }
  if (gui_style_text) {
    const Cells c = CellsOf(room, i);
    // Draws one column's text at a fraction of the screen width: 0.25 of 1920 starts at 480. The
    // shadow goes first so that the text lies over it.
    const auto cell = [&](float pos, const std::string& text, const Color& color) {
      if (shadow) {
        GUI::color = color_shadow;
        GUI::Label(Rect(pos * W + f, y + f, slot.x, slot.y), text, *gui_style_text);
      }
      GUI::color = color;
      GUI::Label(Rect(pos * W, y, slot.x, slot.y), text, *gui_style_text);
    };
    cell(pos_index, c.index, color_name);
    if (maker && icon_admin) {
      // White keeps the icon's own colours; the cell before left its text colour set.
      GUI::color = Color::white();
      const float s = current_icon_size;
      // Centred on the row's height: a 40-pixel icon in a 60-pixel row starts 10 below its top.
      GUI::DrawTexture(Rect(pos_admin * W, y + slot.y * 0.5f - s * 0.5f, s, s), icon_admin);
    }
    cell(pos_name, c.name, color_name);
    cell(pos_map, c.map, color_map);
    cell(pos_mod, c.mod, color_mod);
    cell(pos_game_mod, c.game_mod, color_game_mod);
    cell(pos_players, c.players, color_players);
    cell(pos_bots, c.bots, color_bots);
  }
  const sc_language* l = script_language.get();
  const Rect action(pos_button * W, y, current_button_size, slot.y);
  const auto text = [&](int row, const char* english) {
    return LanguageText(l, &sc_language::menu_window, row, english);
  };
  switch (ActionFor(RoomVersion(room), script_menu->online_version)) {
    case Action::update:
      GUI::color = color_button;
      Functions::GUIEnabled(can_press);
      if (GUI::Button(action, text(kListUpdateRow, "Update"))) {
        // An empty link is never passed on to the device. That case and a failed opening end in
        // the same warning.
        if (store_link.empty() || !eng::Device::OpenUrl(store_link))
          eng::LogWarning("gui_servers_list: no store page to open (\"" + store_link + "\")");
      }
      Functions::GUIEnabled(true);
      break;
    case Action::old_version:
      GUI::color = Color::white();
      if (gui_style_text) GUI::Label(action, text(kListOldVersionRow, "Old version"), *gui_style_text);
      break;
    case Action::join: {
      GUI::color = color_button;
      Functions::GUIEnabled(can_press);
      // The press is only remembered here. Enabling is restored and the lock drawn over the button
      // before the join runs, so the join cannot leave this row half drawn.
      const bool join = GUI::Button(action, text(kListJoinRow, "Join"));
      Functions::GUIEnabled(true);
      if (room.locked && icon_lock) {
        GUI::color = Color::white();
        GUI::DrawTexture(Rect(pos_button * W, y, slot.y, slot.y), icon_lock);
      }
      if (join) {
        // The online window takes the join when there is one, otherwise the menu does. The room
        // belongs to OnGUI's local copy and lives only until that call ends.
        if (script_online)
          script_online->JoinPressed(room);
        else
          script_menu->Join(room);
      }
      break;
    }
  }
  // Judged by the number of properties alone, apart from the version: 10 gets the label, 11 does
  // not. It is drawn in addition to whatever the switch has put there.
  if (room.properties.size() <= kListOldProperties && gui_style_text) {
    GUI::color = Color::white();
    GUI::Label(action, text(kListOldVersionRow, "Old version"), *gui_style_text);
  }
  // Leaves no tint behind for the next row or for whatever is drawn after the list.
  GUI::color = Color::white();
}

void gui_servers_list::Reflect(eng::TypeBuilder<gui_servers_list>& t) {
  using T = gui_servers_list;
  // The pixel values Update computes are not registered, nor are the scroll position and the
  // scroll helper; the fields here are the references, the layout and style settings, and the
  // selection.
  t.Field("script_language", &T::script_language)
      .Field("script_info_simple", &T::script_info_simple)
      .Field("script_menu", &T::script_menu)
      .Field("script_online", &T::script_online)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("icon_admin", &T::icon_admin)
      .Field("icon_lock", &T::icon_lock)
      .Field("skin", &T::skin)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("shadow", &T::shadow)
      .Field("draw_logo", &T::draw_logo)
      .Field("depth", &T::depth)
      .Field("selected", &T::selected)
      .Field("select_index", &T::select_index)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("icon_size", &T::icon_size)
      .Field("button_size", &T::button_size)
      .Field("pos_admin", &T::pos_admin)
      .Field("pos_index", &T::pos_index)
      .Field("pos_name", &T::pos_name)
      .Field("pos_map", &T::pos_map)
      .Field("pos_mod", &T::pos_mod)
      .Field("pos_game_mod", &T::pos_game_mod)
      .Field("pos_players", &T::pos_players)
      .Field("pos_bots", &T::pos_bots)
      .Field("pos_button", &T::pos_button)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("slot_step", &T::slot_step)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("text_plus", &T::text_plus)
      .Field("store_link", &T::store_link)
      .Field("color_shadow", &T::color_shadow)
      .Field("color_name", &T::color_name)
      .Field("color_map", &T::color_map)
      .Field("color_mod", &T::color_mod)
      .Field("color_game_mod", &T::color_game_mod)
      .Field("color_players", &T::color_players)
      .Field("color_bots", &T::color_bots)
      .Field("color_button", &T::color_button);
}
ENG_DEFINE_COMPONENT(gui_servers_list)
