// The main menu's own windows: the main panel, the three questions, the online or single
// choice, the options, and plain stand-ins (a title and Back) for the windows still to come.
// Widgets are placed by their local position (the centre) and sized by their scale, in
// screen fractions; canvas elements (the name and the avatar) by their anchors. Captions are
// English stand-ins: the windows take theirs from the text tables.
#include <string>
#include <vector>

#include "battle.h"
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

std::string Art(const std::string& name) { return battle::kHud + name; }

// The menu's plates and buttons keep their widget's own text size.
Obj Backdrop(const V& at, const V& size) { return window_parts::Backdrop(at, size, Style()); }
Obj Button(const std::string& id, const V& at, const std::string& text, const V& size = {0.2f, 0.07f, 1}) {
  return window_parts::Button(id, at, text, size, Style());
}

// A button whose press also calls a handler of the window's own sc_menu_window.
void Bind(Obj& button, const std::string& method, const Json& argument) {
  for (Json& c : button.components)
    if (c["type"] == "gui_button2")
      c["fields"]["event_down_pressed"] = Json::array(
          {{{"target", RefTo("window", "sc_menu_window")}, {"method", method}, {"argument", argument}}});
}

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
  Obj o = Point(id, {});
  o.id = id;
  o.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(x, y)},
                                                     {"anchorMax", Vec2(x, y)},
                                                     {"anchoredPosition", Vec2(0, 0)},
                                                     {"sizeDelta", Vec2(w, h)}}));
  return o;
}

Json ButtonEntry(const std::string& id, int window, int text, int function = 0) {
  return {{"button", RefTo(id, "gui_button2")}, {"window", window}, {"text", text}, {"function", function}};
}

// A caption set from a text table row (EnumLanguageType `type`).
Json TextElement(const std::string& id, const std::string& component, int type, int row) {
  return {{"text", RefTo(id, component)}, {"language_type", type}, {"language_index", row}};
}

constexpr int kTypeMenuWindow = 7, kTypeMenu = 8, kTypeGameMenu = 10;

// ---- the windows ----

// Window 0. Buttons in a column on the left; the player's name and avatar top right.
struct PanelButton {
  const char* id;
  const char* text;
  int window;
  int type;  // the table of its caption
  int row;
};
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

Obj Panel() {
  Obj root = Root("menu");
  root.Add(Label("label_title", {0.5f, 0.09f, 0}, "BANNERET", 6, {0.6f, 0.12f, 1}));
  Json buttons = Json::array(), texts = Json::array();
  float y = 0.22f;
  for (const PanelButton& b : kPanel) {
    Obj o = Button(b.id, {0.16f, y, 0}, b.text, {0.24f, 0.068f, 1});
    // The campaign by era and slot starts a new one; a slot's own Continue is in the slot list.
    if (b.window == 9) Bind(o, "SetNewGame", {{"bool", true}});
    root.Add(std::move(o));
    y += 0.083f;
    // Captions of the menu and game_menu tables come from the text elements below.
    buttons.push_back(ButtonEntry(b.id, b.window, b.type == kTypeMenuWindow ? b.row : -1));
    if (b.type != kTypeMenuWindow) texts.push_back(TextElement(b.id, "gui_button2", b.type, b.row));
  }
  // The player's name and avatar, shown with the panel.
  Obj plate = Element("plate", 0.86f, 0.9f, 300, 84);
  plate.components.push_back(Component("Image", {{"sprite", Art("panel")}, {"color", Col({1, 1, 1, 0.85f})},
                                                 {"raycastTarget", false}}));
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
  Obj root = Root(name);
  root.Add(Backdrop({0.5f, 0.47f, 0}, {0.56f, 0.46f, 1}));
  root.Add(Label("label", {0.5f, 0.4f, 0}, text, 2.6f, {0.5f, 0.24f, 1}));
  root.Add(Button("button_yes", {0.4f, 0.6f, 0}, "Yes", {0.16f, 0.08f, 1}));
  root.Add(Button("button_no", {0.6f, 0.6f, 0}, "No", {0.16f, 0.08f, 1}));
  root.components.push_back(Component(
      "sc_menu_question",
      {{"button", Json::array({RefTo("button_yes", "gui_button2"), RefTo("button_no", "gui_button2")})},
       {"label", RefTo("label", "gui_label")},
       {"type", type}}));
  return root;
}

// Window 11: online goes to the room list, single to the map of a custom battle.
Obj OnlineOffline() {
  Obj root = Root("online_ofline");
  root.Add(Backdrop({0.5f, 0.47f, 0}, {0.4f, 0.5f, 1}));
  Obj online = Button("button_online", {0.5f, 0.34f, 0}, "Online", {0.24f, 0.08f, 1});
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

// A window still to come: its title and Back. type < 0: a title no table holds yet.
struct StandIn {
  int id;
  const char* name;
  const char* title;
  int type;
  int row;
};
const StandIn kStandIns[] = {
    {5, "whats_new", "What's new", kTypeMenu, 4},
    {6, "toturials", "Tutorial", kTypeMenu, 5},
    {10, "create_game", "Create game", kTypeMenuWindow, 2},
    {12, "online", "Online", kTypeMenuWindow, 0},
    {17, "profile", "Profile", -1, 0},
    {18, "rate_app", "Rate the game", -1, 0},
    {20, "global_game_mods", "Global Map", kTypeMenuWindow, 59},
};

Obj StandInWindow(const StandIn& s) {
  Obj root = Root(s.name);
  root.Add(Backdrop({0.5f, 0.45f, 0}, {0.5f, 0.5f, 1}));
  root.Add(Label("label_title", {0.5f, 0.3f, 0}, s.title, 4));
  root.Add(Button("button_back", {0.5f, 0.6f, 0}, "Back", {0.18f, 0.08f, 1}));
  root.components.push_back(Component("sc_menu_window", {{"but_back", RefTo("button_back", "gui_button2")}}));
  if (s.type >= 0)
    root.components.push_back(Component(
        "gwnui_language_elements",
        {{"update", true}, {"element", Json::array({TextElement("label_title", "gui_label", s.type, s.row)})}}));
  return root;
}

}  // namespace

std::string WindowTemplate(int id) {
  static const char* kFiles[kWindowCount] = {
      "menu",        "question_new",  "question_continue", "language", "",        "whats_new",
      "toturials",   "question_exit", "save_slots",        "mods",     "create_game", "online_ofline",
      "online",      "maps",          "game_mods",         "loading",  "",        "profile",
      "rate_app",    "",              "global_game_mods",  "cb_settings"};
  // Window 4 is the options window the battle opens too.
  if (id == 4) return "battle/windows/menu_options";
  if (id < 0 || id >= kWindowCount || !*kFiles[id]) return "";
  return kWindows + kFiles[id];
}

Obj MainPanel() { return Panel(); }

bool WriteCoreWindows(const Context& c) {
  std::vector<Obj> windows = {
      Panel(),
      Question("question_new", 0,
               "Do you want to start a new game, all data will be lost? If after pressing <YES> nothing happens. "
               "Allow access to memory in the settings app."),
      Question("question_continue", 1, "Do you want to continue the game?"),
      Question("question_exit", 2, "Do you want to exit the game?"),
      OnlineOffline()};
  for (const StandIn& s : kStandIns) windows.push_back(StandInWindow(s));
  bool ok = true;
  for (const Obj& w : windows) ok = WriteJson(c, kWindows + w.name + ".json", Template(w)) && ok;
  return ok;
}

}  // namespace assets::menu
