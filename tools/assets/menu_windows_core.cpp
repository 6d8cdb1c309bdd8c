// The main menu's own windows: the main panel, the three questions, the online or single
// choice, the options, and plain stand-ins (a title and Back) for the windows still to come.
// Widgets are placed by their local position (the centre) and sized by their scale, in
// screen fractions; canvas elements (the name and the avatar) by their anchors. Captions are
// English stand-ins: the windows take theirs from the text tables.
#include <string>
#include <vector>

#include "battle.h"
#include "menu_slots.h"
#include "battle_hud.h"
#include "menu_windows.h"
#include "window_parts.h"

namespace assets::menu {

namespace {

using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;
using battle::RefTo;

// Turns a bare picture name into its path in the battle HUD's art folder, so Art("panel") names
// the HUD's own panel picture and no copy of it is needed for the menu.
std::string Art(const std::string& name) { return battle::kHud + name; }

// The menu's plates and buttons keep their widget's own text size.
Obj Backdrop(const V& at, const V& size) { return window_parts::Backdrop(at, size, Style()); }
// The id given here is the one that ButtonEntry, TextElement and RefTo repeat as a plain string. A
// rename that misses one of them still compiles and leaves a reference to an id that is no longer
// in the template.
Obj Button(const std::string& id, const V& at, const std::string& text, const V& size = {0.2f, 0.07f, 1}) {
  return window_parts::Button(id, at, text, size, Style());
}

// A button whose press also calls a handler of the window's own sc_menu_window.
void Bind(Obj& button, const std::string& method, const Json& argument) {
  // The handler goes on the button's gui_button2 component, and the new one-entry array replaces
  // whatever event_down_pressed held, so a second Bind on the same button drops the first. The
  // target is found under the id "window", so the window's root has to carry a sc_menu_window.
  // Call it before the button is moved into its parent.
  for (Json& c : button.components)
    if (c["type"] == "gui_button2")
      c["fields"]["event_down_pressed"] = Json::array(
          {{{"target", RefTo("window", "sc_menu_window")}, {"method", method}, {"argument", argument}}});
}

// A centred caption with a shadow. The position is its middle and the size its whole box: the
// default {0.5, 0.08} placed at x 0.5 runs from 0.25 to 0.75 of the screen's width.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.5f,
          const V& size = {0.5f, 0.08f, 1}) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_label", {{"center", true},
                                                 {"Shadow", true},
                                                 {"font_size", R(font_size)},
                                                 {"text", text},
                                                 {"gui_style", Style()}}));
  return o;
}

// A canvas element anchored at (x, y) of its parent (y from the bottom), w x h canvas units.
Obj Element(const std::string& id, float x, float y, float w, float h) {
  // Both anchors are set to the same point, so the element does not stretch with its parent and
  // sizeDelta is its full size in canvas units. Because y counts from the bottom here, 0.9 is near
  // the top of the screen, while a widget at y 0.9 is near the bottom.
  Obj o = Point(id, {});
  o.id = id;
  o.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(x, y)},
                                                     {"anchorMax", Vec2(x, y)},
                                                     {"anchoredPosition", Vec2(0, 0)},
                                                     {"sizeDelta", Vec2(w, h)}}));
  return o;
}

// One row of a sc_menu_window button list: the button, the id of the window it leads to and its
// caption's row. Panel passes -1 as the row when the caption comes from a TextElement instead,
// which keeps each caption to a single source.
Json ButtonEntry(const std::string& id, int window, int text, int function = 0) {
  return {{"button", RefTo(id, "gui_button2")}, {"window", window}, {"text", text}, {"function", function}};
}

// A caption set from a text table row (EnumLanguageType `type`).
Json TextElement(const std::string& id, const std::string& component, int type, int row) {
  // `component` has to be the kind of component that really sits on the object `id`, since the
  // reference is made from both: "gui_label" for a Label, "gui_button2" for a Button.
  return {{"text", RefTo(id, component)}, {"language_type", type}, {"language_index", row}};
}

// Numbers of the text tables, written into the templates as they stand in language_type. They have
// to stay equal to the values of EnumLanguageType, as nothing here checks one against the other.
constexpr int kTypeMenuWindow = 7, kTypeMenu = 8, kTypeGameMenu = 10;

// ---- the windows ----

// Window 0. Buttons in a column on the left; the player's name and avatar top right.
struct PanelButton {
  // The id is the object's name in the template and also what the button and text lists refer to,
  // so it must be unique within the panel.
  const char* id;
  const char* text;
  int window;
  int type;  // the table of its caption
  int row;
};
// The order is the order on screen from the top down, and also the order of the sc_menu_window
// button list. The language captions of the menu scene are placed by hand at y 0.552, which is the
// fifth row (0.22 + 4 * 0.083), so adding, removing or moving a row above "button_language" means
// moving those captions as well.
const PanelButton kPanel[] = {
    {"button_global_map", "Global Map", 9, kTypeMenuWindow, 59},
    {"button_battles", "Battles", 11, kTypeMenuWindow, 60},
    {"button_new_game", "New game", 1, kTypeMenu, 0},
    {"button_continue", "Continue game", 2, kTypeMenu, 1},
    {"button_language", "Language", 3, kTypeMenu, 2},
    {"button_options", "Options", 4, kTypeMenu, 3},
    {"button_whats_new", "What's new", 5, kTypeMenu, 4},
    {"button_tutorial", "Tutorial", 6, kTypeMenu, 5},
    {"button_exit", "Exit", 7, kTypeGameMenu, 3},
};

// Builds the panel from nothing on every call. It is used twice, once for the scene through
// MainPanel and once for the template, so both come from the same table.
Obj Panel() {
  Obj root = Root("menu");
  root.Add(Label("label_title", {0.5f, 0.09f, 0}, "BANNERET", 6, {0.6f, 0.12f, 1}));
  Json buttons = Json::array(), texts = Json::array();
  // The centre of the first button. Nine rows 0.083 apart put the last centre at 0.22 + 8 * 0.083
  // = 0.884; with a height of 0.068 its lower edge is at 0.918, and 0.015 stays free between
  // neighbours. One more row would end at about 1.0, the very edge of the screen.
  float y = 0.22f;
  for (const PanelButton& b : kPanel) {
    Obj o = Button(b.id, {0.16f, y, 0}, b.text, {0.24f, 0.068f, 1});
    // The campaign by era and slot starts a new one; a slot's own Continue is in the slot list.
    if (b.window == 9) Bind(o, "SetNewGame", {{"bool", true}});
    // The button is moved away here, so anything that changes it, such as the Bind above, has to
    // come first. The lines below use only its id from the table.
    root.Add(std::move(o));
    y += 0.083f;
    // Captions of the menu and game_menu tables come from the text elements below.
    buttons.push_back(ButtonEntry(b.id, b.window, b.type == kTypeMenuWindow ? b.row : -1));
    // With the present table, the first two buttons keep their row in the button list (59 and 60),
    // and the other seven get -1 there and an entry here.
    if (b.type != kTypeMenuWindow) texts.push_back(TextElement(b.id, "gui_button2", b.type, b.row));
  }
  // The player's name and avatar, shown with the panel.
  Obj plate = Element("plate", 0.86f, 0.9f, 300, 84);
  // A press on the name plate opens the profile (window 17).
  plate.components.push_back(Component("Image", {{"sprite", Art("panel")}, {"color", Col({1, 1, 1, 0.85f})},
                                                 {"raycastTarget", true}}));
  // The press is taken by the plate's Image, named as targetGraphic, which is why that Image is a
  // raycast target. The avatar and the name lying on it are not, so a press on either of them
  // still reaches the plate.
  plate.components.push_back(Component(
      "PushButton", {{"targetGraphic", RefTo("plate", "Image")},
                     {"onClick", Json::array({{{"target", RefTo("window", "sc_menu_window")},
                                               {"method", "OpenWindow"},
                                               {"argument", {{"int", 17}}}}})}}));
  // Placed inside the 300-unit wide plate. Measured from the element's middle, 0.18 is 54 units
  // from the left, so the avatar covers 22 to 86. The name at 0.62 (186 units, 190 wide) covers 91
  // to 281, which leaves 5 units between them.
  Obj avatar = Element("image_avatar", 0.18f, 0.5f, 64, 64);
  avatar.components.push_back(Component("Image", {{"color", Col(C::white())}, {"raycastTarget", false}}));
  plate.Add(std::move(avatar));
  Obj name = Element("text_name", 0.62f, 0.5f, 190, 40);
  name.components.push_back(Component("Text", {{"text", "Player"},
                                               {"fontSize", 24},
                                               {"alignment", 3},
                                               {"color", Col(C::white())},
                                               {"raycastTarget", false}}));
  name.components.push_back(
      Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", Vec2(1, -1)}}));
  plate.Add(std::move(name));
  root.Add(std::move(plate));
  // Needed for more than the button list: the bound "SetNewGame" and the plate's "OpenWindow" both
  // name this component on the root as their target.
  root.components.push_back(Component("sc_menu_window", {{"button", buttons}}));
  root.components.push_back(Component("sc_menu", {{"text_name", RefTo("text_name", "Text")},
                                                  {"image_avatar", RefTo("image_avatar", "Image")},
                                                  {"main_menu", Ref("plate")}}));
  // Refilled every frame, so a language switch shows at once.
  root.components.push_back(Component("gwnui_language_elements", {{"update", true}, {"element", texts}}));
  return root;
}

// Windows 1, 2 and 7.
Obj Question(const std::string& name, int type, const std::string& text) {
  // The name becomes the file name when WriteCoreWindows saves the window, so it has to be the one
  // WindowTemplate lists for the id: "question_new" for 1, "question_continue" for 2,
  // "question_exit" for 7.
  Obj root = Root(name);
  root.Add(Backdrop({0.5f, 0.47f, 0}, {0.56f, 0.46f, 1}));
  root.Add(Label("label", {0.5f, 0.4f, 0}, text, 2.6f, {0.5f, 0.24f, 1}));
  root.Add(Button("button_yes", {0.4f, 0.6f, 0}, "Yes", {0.16f, 0.08f, 1}));
  root.Add(Button("button_no", {0.6f, 0.6f, 0}, "No", {0.16f, 0.08f, 1}));
  // The buttons are passed as a list without names, Yes first and No second, so their order
  // carries the meaning. `type` tells the three questions apart: 0 new game, 1 continue, 2 exit.
  root.components.push_back(Component(
      "sc_menu_question",
      {{"button", Json::array({RefTo("button_yes", "gui_button2"), RefTo("button_no", "gui_button2")})},
       {"label", RefTo("label", "gui_label")},
       {"type", type}}));
  return root;
}

// Window 11: online goes to the room list, single to the map of a custom battle.
Obj OnlineOffline() {
  // The spelling "online_ofline" is part of the template's path and appears the same way in
  // WindowTemplate. Changing it in one place only would make the menu look for a file that is not
  // written.
  Obj root = Root("online_ofline");
  root.Add(Backdrop({0.5f, 0.47f, 0}, {0.4f, 0.5f, 1}));
  Obj online = Button("button_online", {0.5f, 0.34f, 0}, "Online", {0.24f, 0.08f, 1});
  // Each choice does two things on a press: the bound handler sets the game type (0 online, 2
  // single), and the button's entry in the list below leads on to window 12 or 13.
  Bind(online, "SetGameType", {{"int", 0}});
  root.Add(std::move(online));
  Obj single = Button("button_single", {0.5f, 0.46f, 0}, "Single", {0.24f, 0.08f, 1});
  Bind(single, "SetGameType", {{"int", 2}});
  root.Add(std::move(single));
  root.Add(Button("button_back", {0.5f, 0.62f, 0}, "Back", {0.18f, 0.08f, 1}));
  root.components.push_back(Component(
      "sc_menu_window", {{"button", Json::array({ButtonEntry("button_online", 12, 0, 1),
                                                ButtonEntry("button_single", 13, 1, 2)})},
                         {"but_back", RefTo("button_back", "gui_button2")}}));
  return root;
}

// Window 12, the lobby: the connection line, the player's name and the create button over
// the room list with its column headers; the password window and the empty-rooms notice
// open over it.
Obj Field(const std::string& id, const V& at, const V& size, const std::string& hint, bool masked) {
  // A text box for typing, used for names and for passwords. `masked` is set only for the
  // passwords, `hint` is the default text, and an entry is limited to 20 symbols.
  Obj o = Widget(id, at, size);
  Json style = Style(0, "MiddleLeft");
  // Replaces only the background of the normal state; the rest of the style stays as Style made
  // it.
  style["normal"]["background"] = Art("voice_plate");
  o.components.push_back(Component("gui_mobile_label", {{"center", true},
                                                        {"draw_box", true},
                                                        {"font_size", 2.2},
                                                        {"offset", 1},
                                                        {"max_symbols", 20},
                                                        {"masked", masked},
                                                        {"text_default", hint},
                                                        {"gui_style", style}}));
  return o;
}

// Column positions of the room list, fractions of the screen width inside the list.
struct Column {
  // `field` is the literal name of a gui_servers_list field, as Lobby uses it for a key in the
  // list's JSON. It is not a caption.
  const char* field;
  float at;
};
// One table sets both the headers and the cells under them, so a column moved here moves in both.
// The order also numbers the headers, label_name_0 to label_name_5, and is the order in which
// sc_menu_online receives them.
const Column kColumns[] = {{"pos_name", 0.06f},     {"pos_map", 0.27f},     {"pos_mod", 0.4f},
                           {"pos_game_mod", 0.52f}, {"pos_players", 0.64f}, {"pos_bots", 0.71f}};
// The list's top left corner. Unlike most widgets here the list is not placed by its centre: with
// a size of 0.92 x 0.6 it runs from 0.04 to 0.96 across and from 0.2 to 0.8 down.
constexpr float kListX = 0.04f, kListY = 0.2f;

Obj Lobby() {
  Obj root = Root("online");
  // Silent until it is asked to play. sc_menu_online gets it as password_sound through the root's
  // id, so it has to stay on the root.
  root.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0.0}}));
  Obj back = Backdrop({0.5f, 0.5f, 0}, {0.96f, 0.92f, 1});
  // This template holds three backdrops, the lobby's and one in each of the two overlays, so each
  // is given an id of its own.
  back.id = "lobby_backdrop";
  root.Add(std::move(back));
  Obj status = Widget("label_network_status", {0.19f, 0.09f, 0}, {0.3f, 0.06f, 1});
  Json plate = Style(0);
  plate["normal"]["background"] = Art("bar_fill");
  status.components.push_back(
      Component("gui_label", {{"center", true}, {"font_size", 2.2}, {"text", ""}, {"gui_style", plate}}));
  root.Add(std::move(status));
  root.Add(Field("label_player_name", {0.5f, 0.09f, 0}, {0.26f, 0.06f, 1}, "Your name", false));
  root.Add(Button("button_create_game", {0.82f, 0.09f, 0}, "Create game", {0.26f, 0.07f, 1}));
  Json headers = Json::array();
  for (size_t i = 0; i < std::size(kColumns); ++i) {
    const std::string id = "label_name_" + std::to_string(i);
    // A header is placed by its centre but has to start where its column does, hence the added
    // 0.06, half of its 0.12 width. For pos_map that is 0.04 + 0.27 + 0.06 = 0.37, so the box
    // starts at 0.31, and the left-aligned text begins right above the cells.
    Obj h = Widget(id, {kListX + kColumns[i].at + 0.06f, 0.17f, 0}, {0.12f, 0.05f, 1});
    h.components.push_back(Component("gui_label", {{"center", true},
                                                   {"Shadow", true},
                                                   {"font_size", 1.8},
                                                   {"text", ""},
                                                   {"gui_style", Style(0, "MiddleLeft")}}));
    headers.push_back(RefTo(id, "gui_label"));
    root.Add(std::move(h));
  }
  Obj list = Widget("servers_list", {kListX, kListY, 0}, {0.92f, 0.6f, 1});
  Json list_fields = {{"texture", Art("panel")},
                      {"texture_select", Art("select_frame")},
                      {"icon_admin", Art("icon_admin")},
                      {"icon_lock", Art("icon_lock")},
                      {"gui_style_text", Style(0, "MiddleLeft")},
                      {"shadow", true},
                      {"font_size", 1.3},
                      {"icon_size", 0.3},
                      {"button_size", 1.1},
                      {"pos_index", 0.008},
                      {"pos_admin", 0.03},
                      {"pos_button", 0.78},
                      {"slot_size", Vec2(0.9f, 0.075f)},
                      {"scroll_size", Vec2(0.012f, 0.02f)},
                      {"slot_step", Vec2(0.02f, 0.02f)},
                      {"color_shadow", Col({0, 0, 0, 0.8f})},
                      {"color_map", Col({1, 0.9f, 0.7f, 1})},
                      {"color_game_mod", Col({0.8f, 0.9f, 1, 1})},
                      {"color_button", Col(C::white())}};
  // Adds the six column positions under their field names. pos_index, pos_admin and pos_button are
  // written out above instead, because those columns have no header.
  for (const Column& c : kColumns) list_fields[c.field] = R(c.at);
  list.components.push_back(Component("gui_servers_list", list_fields));
  root.Add(std::move(list));
  root.Add(Button("button_back", {0.5f, 0.89f, 0}, "Back", {0.18f, 0.07f, 1}));

  // A plain holder at the origin with scale 1, so the positions of its children are still
  // fractions of the whole screen. It starts inactive, and its children are hidden and shown along
  // with it.
  Obj password = Widget("password_window", {}, {1, 1, 1});
  password.active = false;
  Obj pback = Backdrop({0.5f, 0.47f, 0}, {0.44f, 0.36f, 1});
  pback.id = "password_backdrop";
  password.Add(std::move(pback));
  password.Add(Label("label_password_title", {0.5f, 0.36f, 0}, "Password", 3, {0.4f, 0.07f, 1}));
  password.Add(Field("label_password", {0.5f, 0.46f, 0}, {0.3f, 0.07f, 1}, "Password", true));
  password.Add(Button("button_password_join", {0.42f, 0.57f, 0}, "Join", {0.14f, 0.07f, 1}));
  password.Add(Button("button_password_back", {0.58f, 0.57f, 0}, "Back", {0.14f, 0.07f, 1}));
  root.Add(std::move(password));

  // Built like the password window: an inactive holder of scale 1 whose parts are placed in screen
  // fractions.
  Obj notice = Widget("emptyservers_window", {}, {1, 1, 1});
  notice.active = false;
  Obj nback = Backdrop({0.5f, 0.47f, 0}, {0.56f, 0.42f, 1});
  nback.id = "emptyservers_backdrop";
  notice.Add(std::move(nback));
  notice.Add(Label("label_emptyservers", {0.5f, 0.4f, 0},
                   "There are too many empty servers. Your server will close in 3 minutes if there is no more than "
                   "one player on it.",
                   2.4f, {0.5f, 0.2f, 1}));
  notice.Add(Button("button_create_game_es", {0.42f, 0.58f, 0}, "Create game", {0.2f, 0.07f, 1}));
  Obj nclose = Button("button_emptyservers_back", {0.6f, 0.58f, 0}, "Back", {0.14f, 0.07f, 1});
  // Bind is no use here, since it always targets sc_menu_window. This handler belongs to
  // sc_menu_online, and it closes the notice by calling OpenEmptyServers with false. The component
  // is added to the root further down, which is fine because the reference is only a pair of
  // names.
  for (Json& c : nclose.components)
    if (c["type"] == "gui_button2")
      c["fields"]["event_down_pressed"] = Json::array(
          {{{"target", RefTo("window", "sc_menu_online")}, {"method", "OpenEmptyServers"}, {"argument", {{"bool", false}}}}});
  notice.Add(std::move(nclose));
  root.Add(std::move(notice));

  // Only Back is handed to the general window component. The lobby's other buttons go to
  // sc_menu_online below.
  root.components.push_back(Component("sc_menu_window", {{"but_back", RefTo("button_back", "gui_button2")}}));
  root.components.push_back(Component(
      "sc_menu_online",
      {{"label_network_status", RefTo("label_network_status", "gui_label")},
       {"label_player_name", RefTo("label_player_name", "gui_mobile_label")},
       {"label_password", RefTo("label_password", "gui_mobile_label")},
       {"but_create_game", RefTo("button_create_game", "gui_button2")},
       {"but_create_game_es", RefTo("button_create_game_es", "gui_button2")},
       {"but_password_back", RefTo("button_password_back", "gui_button2")},
       {"but_password_join", RefTo("button_password_join", "gui_button2")},
       {"label_name", headers},
       {"password_window", Ref("password_window")},
       {"emptyservers_window", Ref("emptyservers_window")},
       {"password_elements", Json::array({Ref("servers_list"), Ref("button_create_game"), Ref("button_back")})},
       {"emptyservers_elements", Json::array({Ref("servers_list"), Ref("button_create_game"), Ref("button_back")})},
       {"password_sound", RefTo("window", "AudioSource")}}));
  // Covers the notice's text and the Join button only; these are the captions that this template
  // itself ties to text table rows.
  root.components.push_back(Component(
      "gwnui_language_elements",
      {{"update", true},
       {"element", Json::array({TextElement("label_emptyservers", "gui_label", kTypeMenuWindow, 61),
                                TextElement("button_password_join", "gui_button2", kTypeMenuWindow, 4)})}}));
  return root;
}

// Window 10, the create-game window: the room's name and password, its limits, the
// landscape, the weather and a clan for each team slot.
Obj Slider(const std::string& id, const V& at, int min, int max, int value) {
  // `min`, `max` and the starting `value` are written unchecked, so the caller has to keep value
  // within the range. The players' slider, for example, runs from 2 to 32 and starts at 32.
  Obj o = Widget(id, at, {0.34f, 0.05f, 1});
  o.components.push_back(Component("gui_slider", {{"center", true},
                                                  {"Shadow", true},
                                                  {"min", min},
                                                  {"max", max},
                                                  {"value", value},
                                                  {"font_size", 2.2},
                                                  {"font_position", Vec2(0, -1.1f)},
                                                  {"gui_style_text", Style(0)}}));
  return o;
}

// A drop-down whose closed slot has its corner at `corner`; `names` as many as the scene
// offers (the window writes their texts).
Obj DropDown(const std::string& id, const V& corner, int names, bool none) {
  Obj o = Widget(id, corner, {0.4f, 0.3f, 1});
  // A placeholder for each entry, so that the list has the right length before the texts are
  // written. With `names` 0 it starts empty, as the clan lists do.
  Json list = Json::array();
  for (int i = 0; i < names; ++i) list.push_back("-");
  // The background only under the open grid's own view: a closed one covers nothing.
  o.components.push_back(Component("gui_drop_down", {{"draw_texture", false},
                                                     {"texture_select", Art("select_frame")},
                                                     {"font_size", 1.6},
                                                     {"depth", -5},
                                                     {"slot_size", Vec2(0.2f, 0.06f)},
                                                     {"scroll_size", Vec2(0.01f, 0.02f)},
                                                     {"scale", Vec2(2, 0)},
                                                     {"none", none},
                                                     {"names", list},
                                                     {"gui_style_text", Style(0)}}));
  return o;
}

// Labels and sliders stand in two columns centred on x 0.3 and 0.7. Each control is built first
// and then named again in the component at the end, so a new control needs both steps.
Obj CreateGame() {
  Obj root = Root("create_game");
  Obj back = Backdrop({0.5f, 0.5f, 0}, {0.9f, 0.9f, 1});
  back.id = "create_backdrop";
  root.Add(std::move(back));
  root.Add(Label("label_title", {0.5f, 0.1f, 0}, "Create game", 3.5f));
  root.Add(Field("label_game_name", {0.3f, 0.2f, 0}, {0.34f, 0.07f, 1}, "Name of the game", false));
  root.Add(Field("label_password", {0.7f, 0.2f, 0}, {0.34f, 0.07f, 1}, "Password", true));
  root.Add(Label("label_maxplayers", {0.3f, 0.29f, 0}, "Maximum number of players", 2.2f, {0.34f, 0.05f, 1}));
  root.Add(Slider("slider_maxplayers", {0.3f, 0.385f, 0}, 2, 32, 32));
  root.Add(Label("label_maxbots", {0.7f, 0.29f, 0}, "Number of bots", 2.2f, {0.34f, 0.05f, 1}));
  root.Add(Slider("slider_maxbots", {0.7f, 0.385f, 0}, 0, 100, 8));
  root.Add(Label("label_horses", {0.3f, 0.44f, 0}, "Horses", 2.2f, {0.34f, 0.05f, 1}));
  root.Add(Slider("slider_horses", {0.3f, 0.535f, 0}, 0, 10, 2));
  root.Add(Label("label_catapults", {0.7f, 0.44f, 0}, "catapults", 2.2f, {0.34f, 0.05f, 1}));
  root.Add(Slider("slider_catapults", {0.7f, 0.535f, 0}, 0, 5, 2));
  Obj bows = Widget("tumbler_bows", {0.2f, 0.63f, 0}, {0.16f, 0.06f, 1});
  bows.components.push_back(Component("gui_tumbler", {{"center", true},
                                                      {"Shadow", true},
                                                      {"font_size", 2.0},
                                                      {"texture_box", Art("select_frame")},
                                                      {"texture_true", Art("cross_hit")},
                                                      {"text", "Bows"},
                                                      {"gui_style_text", Style(0)}}));
  root.Add(std::move(bows));
  root.Add(DropDown("drop_landscape", {0.33f, 0.6f, 0}, 6, false));
  root.Add(DropDown("drop_weather", {0.58f, 0.6f, 0}, 3, false));
  Json clans = Json::array();
  // No "none" entry: a slot the map plays starts on its first clan, since a room whose
  // slots all say none has no team to join.
  for (int i = 0; i < 3; ++i) {
    // The corners are 0.3 apart: 0.08, 0.38 and 0.68. A closed slot is 0.2 wide, so the last one
    // ends at 0.88, inside the backdrop's right edge at 0.95. The index is the team slot, and
    // `clans` keeps the same order.
    const std::string id = "drop_clan_" + std::to_string(i);
    root.Add(DropDown(id, {0.08f + 0.3f * static_cast<float>(i), 0.71f, 0}, 0, false));
    clans.push_back(RefTo(id, "gui_drop_down"));
  }
  root.Add(Button("button_play", {0.4f, 0.87f, 0}, "Play", {0.16f, 0.07f, 1}));
  root.Add(Button("button_back", {0.6f, 0.87f, 0}, "Back", {0.16f, 0.07f, 1}));
  root.components.push_back(Component("sc_menu_window", {{"but_back", RefTo("button_back", "gui_button2")}}));
  root.components.push_back(Component(
      "sc_menu_create_game",
      {{"label_game_name", RefTo("label_game_name", "gui_mobile_label")},
       {"label_password", RefTo("label_password", "gui_mobile_label")},
       {"but_play", RefTo("button_play", "gui_button2")},
       {"tumbler_bows", RefTo("tumbler_bows", "gui_tumbler")},
       {"slider_maxplayers", RefTo("slider_maxplayers", "gui_slider")},
       {"slider_maxbots", RefTo("slider_maxbots", "gui_slider")},
       {"slider_horses", RefTo("slider_horses", "gui_slider")},
       {"slider_catapults", RefTo("slider_catapults", "gui_slider")},
       {"label_maxplayers", RefTo("label_maxplayers", "gui_label")},
       {"label_maxbots", RefTo("label_maxbots", "gui_label")},
       {"label_horses", RefTo("label_horses", "gui_label")},
       {"label_catapults", RefTo("label_catapults", "gui_label")},
       {"drop_landscape", RefTo("drop_landscape", "gui_drop_down")},
       {"drop_weather", RefTo("drop_weather", "gui_drop_down")},
       {"drop_clan", clans}}));
  root.components.push_back(Component(
      "gwnui_language_elements",
      {{"update", true}, {"element", Json::array({TextElement("label_title", "gui_label", kTypeMenuWindow, 2)})}}));
  return root;
}

// A window still to come: its title and Back. type < 0: a title no table holds yet.
struct StandIn {
  // The id records which window this is. The file is named after `name`, so `name` has to equal
  // the entry for that id in WindowTemplate: 20 is "global_game_mods" in both.
  int id;
  const char* name;
  const char* title;
  int type;
  int row;
};
const StandIn kStandIns[] = {
    {20, "global_game_mods", "Global Map", kTypeMenuWindow, 59},
};

// Window 5: the news of this version over the menu, and Back.
Obj WhatsNewWindow() {
  Obj root = Root("whats_new");
  root.Add(Backdrop({0.5f, 0.47f, 0}, {0.62f, 0.7f, 1}));
  root.Add(Label("label_title", {0.5f, 0.19f, 0}, "What's new", 4));
  Obj news = Widget("label_news", {0.5f, 0.45f, 0}, {0.56f, 0.4f, 1});
  Json style = Style();
  // News is read as a list, so the text starts in the top left corner of its box. Only the
  // alignment of the default style changes.
  style["alignment"] = "UpperLeft";
  news.components.push_back(Component(
      "gui_label",
      {{"Shadow", true},
       {"center", true},
       {"font_size", 2.2},
       {"text",
        "- Custom battles open on the set-up window: compose both armies, their clans, units and head counts.\n"
        "- Castle defenders take the wall walk, attackers their assault points.\n"
        "- The campaign asks for a rating now and then; five stars lead to the store."},
       {"gui_style", style}}));
  root.Add(std::move(news));
  root.Add(Button("button_back", {0.5f, 0.74f, 0}, "Back", {0.18f, 0.08f, 1}));
  root.components.push_back(Component("sc_menu_whatsnew", {{"button_back", RefTo("button_back", "gui_button2")}}));
  // Just the title follows the language, from the same row as the panel's "What's new" button. The
  // news text stays as it is written above.
  root.components.push_back(Component(
      "gwnui_language_elements",
      {{"update", true}, {"element", Json::array({TextElement("label_title", "gui_label", kTypeMenu, 4)})}}));
  return root;
}

// Window 18: the older rating panel, five stars; the fourth and fifth open the store page.
Obj RatePanel() {
  Obj root = Root("rate_app");
  root.Add(Backdrop({0.5f, 0.45f, 0}, {0.5f, 0.4f, 1}));
  root.Add(Label("label_title", {0.5f, 0.33f, 0}, "Do you like the game? Rate it!", 3));
  Json stars = Json::array();
  // Stars are added from left to right, so index 0 is one star and index 4 is five. Their centres
  // run from 0.34 to 0.66 in steps of 0.08, which keeps the row centred on 0.5 under the title,
  // with 0.02 between stars.
  for (int i = 0; i < 5; ++i) {
    const std::string id = "star_" + std::to_string(i);
    Obj star = Widget(id, {0.34f + 0.08f * static_cast<float>(i), 0.5f, 0}, {0.06f, 0.1f, 1});
    star.components.push_back(Component("gui_new_button", {{"axis", 3},
                                                           {"axis_position", 3},
                                                           {"orintation", 0},
                                                           {"texture", "windows/campaign/art/star"},
                                                           {"text", ""},
                                                           {"gui_style", Style()}}));
    stars.push_back(RefTo(id, "gui_new_button"));
    root.Add(std::move(star));
  }
  root.components.push_back(Component("sc_menu_rate", {{"link", "https://play.google.com/store/apps"},
                                                       {"button_star", stars}}));
  return root;
}

Obj StandInWindow(const StandIn& s) {
  Obj root = Root(s.name);
  root.Add(Backdrop({0.5f, 0.45f, 0}, {0.5f, 0.5f, 1}));
  root.Add(Label("label_title", {0.5f, 0.3f, 0}, s.title, 4));
  root.Add(Button("button_back", {0.5f, 0.6f, 0}, "Back", {0.18f, 0.08f, 1}));
  root.components.push_back(Component("sc_menu_window", {{"but_back", RefTo("button_back", "gui_button2")}}));
  // A negative type adds no language component at all, so the title given in the table stays in
  // every language.
  if (s.type >= 0)
    root.components.push_back(Component(
        "gwnui_language_elements",
        {{"update", true}, {"element", Json::array({TextElement("label_title", "gui_label", s.type, s.row)})}}));
  return root;
}

}  // namespace

// The menu scene calls this for each id from 0 to 21 and writes a null where the path is empty.
// The path has no ".json"; WriteCoreWindows adds that when it saves.
std::string WindowTemplate(int id) {
  // Indexed by window id, so an entry must not be removed or shifted; a window without a file
  // keeps an empty string. The list has to stay full as well: a missing last entry would be a null
  // pointer, which the test below reads through.
  static const char* kFiles[kWindowCount] = {
      "menu",        "question_new",  "question_continue", "language", "",        "whats_new",
      "toturials",   "question_exit", "save_slots",        "mods",     "create_game", "online_ofline",
      "online",      "maps",          "game_mods",         "loading",  "",        "profile",
      "rate_app",    "",              "global_game_mods",  "cb_settings"};
  // Window 4 is the options window the battle opens too.
  if (id == 4) return "battle/windows/menu_options";
  // The range is tested first, so the table is read only with an id from 0 to 21. Id 16 passes the
  // range but has an empty name, so it gives "" just as -1 or 22 does.
  if (id < 0 || id >= kWindowCount || !*kFiles[id]) return "";
  return kWindows + kFiles[id];
}

// Gives the scene a panel of its own. The scene then adds the language captions to that copy, so
// the template saved below does not contain them.
Obj MainPanel() { return Panel(); }

// Writes only part of what WindowTemplate lists. The templates named in menu_slots.h, the loading
// window and the options window come from other modules, so a path returned there does not mean
// that the file is made here.
bool WriteCoreWindows(const Context& c) {
  std::vector<Obj> windows = {
      Panel(),
      Question("question_new", 0,
               "Do you want to start a new game, all data will be lost? If after pressing <YES> nothing happens. "
               "Allow access to memory in the settings app."),
      Question("question_continue", 1, "Do you want to continue the game?"),
      Question("question_exit", 2, "Do you want to exit the game?"),
      OnlineOffline(),
      Lobby(),
      CreateGame(),
      WhatsNewWindow(),
      RatePanel(),
      menu_slots::TutorialsWindow()};
  for (const StandIn& s : kStandIns) windows.push_back(StandInWindow(s));
  bool ok = true;
  // The write stands before `&& ok` on purpose. The other way round, the first failure would skip
  // all the windows after it; like this each one is tried, and a single failure still makes the
  // result false.
  for (const Obj& w : windows) ok = WriteJson(c, kWindows + w.name + ".json", Template(w)) && ok;
  return ok;
}

}  // namespace assets::menu
