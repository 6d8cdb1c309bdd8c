// The campaign window manager's templates and table. Immediate-mode widgets are placed by
// their local position (the centre) and sized by their scale, in screen fractions; canvas
// windows are laid out for 1280 x 720. Texts are English stand-ins; the windows take theirs
// from the text tables when they show.
#include "campaign_windows.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "menu_campaign_windows.h"
#include "pixel_picture.h"
#include "window_parts.h"

namespace assets::campaign {

namespace {

using V = eng::Vector3;
using C = eng::Color;
using battle::RefTo;
using window_parts::Backdrop;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

constexpr int kIds = 84;
bool Named(int id) { return (id >= 0 && id <= 80) || id == 83; }

const char* const kNames[kIds] = {
    "menu", "map", "units", "menu_shop", "unit_info", "fight", "auto_fight", "many_units", "menu_town", "help",
    "menu_self_town", "units_town", "help1", "fight_set", "booty", "inventory", "market", "market_armor", "shop",
    "market_weapon", "sell", "town_loss", "war", "profit", "menu_skills", "attack_your_town", "dialog", "player_menu",
    "attack_town", "menu_king", "army", "war_peace", "war_peace_aply", "menu_town_control", "market_siege", "shop2",
    "player", "info", "menu_lord", "market_horses", "clans_war", "menu_village", "menu_self_village", "menu_port",
    "shop_ship", "menu_self_port", "menu_town_bisnes", "market_food", "flags", "deserters", "up_spirit", "trade",
    "menu_soldiers", "trener", "create_solders", "menu_soldiers_self", "inventory_create_solders", "units2",
    "menu_town2", "menu_create_bisnes", "menu_player_face", "squad_menu_info", "menu_diplomacy", "clans",
    "clans_respect", "tribute", "war_tribute_aply", "respect_clan_menu", "go_to_castle", "menu_bisnes_empty",
    "market_other", "menu_difficulty", "menu_squad", "menu_advisor", "menu_camp", "menu_inventory", "menu_controll",
    "profile", "death_horses", "death_soldiers", "rate_app", "", "", "menu_options"};

Obj Label(const std::string& id, const V& at, const V& size, const std::string& text, float font_size, int depth = 0) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_label", {{"center", true},
                                                 {"Shadow", true},
                                                 {"depth", depth},
                                                 {"font_size", R(font_size)},
                                                 {"text", text},
                                                 {"gui_style", Style(0)}}));
  return o;
}

Obj Button(const std::string& id, const V& at, const std::string& text, const V& size = {0.16f, 0.08f, 1},
           int depth = 0) {
  Obj o = window_parts::Button(id, at, text, size);
  o.components.back()["fields"]["depth"] = depth;
  return o;
}

// The stand-in of a window not built yet: its name and Back.
Obj StubWindow(int id) {
  const std::string name = kNames[id];
  Obj root = Root(name);
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.5f, 0.4f, 1}));
  root.Add(Label("label_title", {0.5f, 0.42f, 0}, {0.46f, 0.1f, 1}, name, 3.5f));
  root.Add(Button("button_back", {0.5f, 0.6f, 0}, "Back"));
  root.components.push_back(Component(id == 68 ? "gwn_gocastle" : "gwn_stub",
                                      {{"label_title", RefTo("label_title", "gui_label")},
                                       {"button_back", RefTo("button_back", "gui_button2")},
                                       {"title", name}}));
  return root;
}

// Windows 12 (a message) and 9 (a question with Yes).
Obj HelpWindow(bool question) {
  Obj root = Root(question ? "help" : "help1");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.62f, 0.44f, 1}));
  Obj label = Label("label", {0.5f, 0.44f, 0}, {0.56f, 0.22f, 1}, "", 3);
  root.Add(std::move(label));
  Json f = {{"label", RefTo("label", "gui_label")}};
  if (question) {
    root.Add(Button("button_ok", {0.38f, 0.62f, 0}, "Yes"));
    root.Add(Button("button_back", {0.62f, 0.62f, 0}, "Back"));
    f["button_ok"] = RefTo("button_ok", "gui_button2");
  } else {
    root.Add(Button("button_back", {0.5f, 0.62f, 0}, "Back"));
  }
  f["button_back"] = RefTo("button_back", "gui_button2");
  root.components.push_back(Component("gwn_help", f));
  return root;
}

// ---- canvas pieces, for 1280 x 720 ----

Obj Element(const std::string& id, float x, float y, float w, float h) {
  Obj o = Point(id, {});
  o.id = id;
  o.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(x, y)},
                                                     {"anchorMax", Vec2(x, y)},
                                                     {"anchoredPosition", Vec2(0, 0)},
                                                     {"sizeDelta", Vec2(w, h)},
                                                     {"pivot", Vec2(0.5f, 0.5f)}}));
  return o;
}

Obj Text(const std::string& id, float x, float y, float w, float h, const std::string& text, int size) {
  Obj o = Element(id, x, y, w, h);
  o.components.push_back(Component(
      "Text", {{"text", text}, {"fontSize", size}, {"alignment", 4}, {"color", Col(C::white())}, {"raycastTarget", false}}));
  o.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", Vec2(1, -1)}}));
  return o;
}

Obj CanvasButton(const std::string& id, float x, float y, float w, float h, const std::string& sprite,
                 const Json& target, const std::string& method, const Json& argument = Json()) {
  Obj b = Element(id, x, y, w, h);
  b.components.push_back(Component("Image", {{"sprite", sprite}, {"color", Col(C::white())}, {"raycastTarget", true}}));
  Json call = {{"target", target}, {"method", method}};
  if (!argument.is_null()) call["argument"] = argument;
  b.components.push_back(Component("PushButton", {{"onClick", Json::array({call})}}));
  return b;
}

// Window 80: five stars, the confirm button once a star is chosen, and a close button.
Obj RateWindow() {
  Obj root = Root("rate_app");
  root.id = "rate_app";
  Obj panel = Element("rate_panel", 0.5f, 0.5f, 560, 300);
  panel.components.push_back(Component("Image", {{"sprite", battle::kHud + "panel"}, {"color", Col(C::white())}, {"raycastTarget", true}}));
  const Json self = RefTo("rate_app", "uiwn_rate_app");
  panel.Add(Text("rate_title", 0.5f, 0.84f, 520, 44, "Do you like the game? Rate it!", 24));
  Json stars = Json::array();
  for (int i = 0; i < 5; ++i) {
    const std::string id = "star_" + std::to_string(i);
    panel.Add(CanvasButton(id, 0.18f + 0.16f * static_cast<float>(i), 0.55f, 64, 64, kCampaignArt + "star", self,
                           "ButtonStar", {{"int", i + 1}}));
    stars.push_back(RefTo(id, "Image"));
  }
  Obj rate = CanvasButton("button_rate", 0.5f, 0.2f, 180, 50, battle::kHud + "window_button", self, "ButtonRate");
  rate.Add(Text("button_rate_text", 0.5f, 0.5f, 180, 50, "Rate", 20));
  panel.Add(std::move(rate));
  Obj close = CanvasButton("button_close", 0.94f, 0.9f, 40, 40, battle::kHud + "window_button", self, "ButtonClose");
  close.Add(Text("button_close_text", 0.5f, 0.5f, 40, 40, "X", 20));
  panel.Add(std::move(close));
  root.Add(std::move(panel));
  root.components.push_back(Component("uiwn_rate_app", {{"button_star", stars},
                                                        {"button_rate", Ref("button_rate")},
                                                        {"color_star", Col({1, 0.8f, 0.2f, 1})},
                                                        {"link_android", "https://play.google.com/store/apps"},
                                                        {"link_ios", "https://apps.apple.com"}}));
  return root;
}

// Window 26, the conversation: the respondent stands on the body screen above; his name,
// level and answer, then the replies one under the other from the hidden template button
// (the engine makes one copy per reply). The close button shows after the player's army ran
// into the other one, or when there is nothing to reply.
Obj DialogWindow() {
  Obj root = Root("dialog");
  root.Add(Backdrop({0.5f, 0.75f, 0}, {0.92f, 0.5f, 1}));
  const C gold(0.95f, 0.8f, 0.3f, 1);
  root.Add(window_parts::MapLabel("text_name", {0.5f, 0.53f, 0}, {0.6f, 0.05f, 1}, "Name", 3, "MiddleCenter", gold));
  root.Add(window_parts::MapLabel("text_level", {0.5f, 0.565f, 0}, {0.3f, 0.04f, 1}, "Level", 2.2f));
  root.Add(window_parts::MapLabel("text_answer", {0.5f, 0.62f, 0}, {0.86f, 0.08f, 1}, "", 2.4f));
  // Seven replies a column, the longest lists (the heroes to ask about) in three.
  Obj reply = Button("button_reply", {0.5f, 0.69f, 0}, "Reply", {0.6f, 0.042f, 1}, 4);
  reply.active = false;
  reply.components.push_back(Component("sc_dialog_button", {{"button", RefTo("button_reply", "gui_button2")}}));
  root.Add(std::move(reply));
  root.Add(Button("button_close", {0.93f, 0.54f, 0}, "X", {0.04f, 0.06f, 1}, 4));
  Json colors = Json::array();
  // Names, titles, places, the default insert colour, numbers, professions, skills.
  for (const C& c : {gold, C(0.75f, 0.85f, 1, 1), C(0.55f, 0.9f, 0.55f, 1), C(1, 1, 0.6f, 1), C(1, 0.85f, 0.2f, 1),
                     C(0.8f, 0.7f, 1, 1), C(0.6f, 0.9f, 1, 1)})
    colors.push_back(Col(c));
  root.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0.0}}));
  root.components.push_back(Component("sc_dialog", {{"text_name", RefTo("text_name", "gui_label")},
                                                    {"text_level", RefTo("text_level", "gui_label")},
                                                    {"text_answer", RefTo("text_answer", "gui_label")},
                                                    {"button_template", Ref("button_reply")},
                                                    {"button_close", Ref("button_close")},
                                                    {"button_pos", Vec2(0.5f, 0.69f)},
                                                    {"button_step", 0.047},
                                                    {"button_rows", 7},
                                                    {"button_column_step", 0.3},
                                                    {"color", colors},
                                                    {"audio_source", RefTo("window", "AudioSource")},
                                                    {"sounds", Json::array({{{"audio", "audio/dialog/0_money"}, {"volume", 0.6}}})}}));
  return root;
}

// The manager's own templates by id; every other id without a screen gets its stub.
std::map<int, Obj> OwnWindows() {
  std::map<int, Obj> own;
  own.emplace(9, HelpWindow(true));
  own.emplace(12, HelpWindow(false));
  own.emplace(26, DialogWindow());
  own.emplace(80, RateWindow());
  return own;
}

// EnumGWindowFon: 0 is none, which never has a window.
constexpr int kFonIds = 7;
const char* const kFonNames[kFonIds] = {"", "camp", "camp_hunting", "camp_fishing", "camp_forging", "camp_reading", "siege"};

std::string FonTemplatePath(int id) { return kCampaignWindows + "fon_" + kFonNames[id]; }

// The background windows the parts bring, by id. The sets live for the generator's run.
std::map<int, const FonWindow*> AllFonWindows() {
  static const std::vector<WindowSet> sets = PartWindows();
  std::map<int, const FonWindow*> all;
  for (const WindowSet& set : sets)
    for (const FonWindow& f : set.fon)
      if (f.id > 0 && f.id < kFonIds) all[f.id] = &f;
  return all;
}

std::string TemplatePath(int id) { return kCampaignWindows + (Named(id) ? kNames[id] : ""); }

// A canvas window (sc_window family) is drawn with canvas widgets; the toasts only show over
// immediate-mode ones.
bool IsCanvasWindow(const Obj& root) {
  for (const Json& c : root.components) {
    const std::string type = c.value("type", "");
    if (type.rfind("gwnui_", 0) == 0 || type.rfind("uiwn_", 0) == 0 || type.rfind("wn_", 0) == 0) return true;
  }
  return false;
}

// The canvas windows the menu's module writes for the map: the profile and the options.
const std::map<int, std::string>& MenuWindows() {
  static const std::map<int, std::string> windows = {{77, menu_campaign::kProfile}, {83, menu_campaign::kOptions}};
  return windows;
}

// Every other named id's template: the screens', the parts', the manager's own, else the stub.
std::map<int, Obj> AllWindows() {
  std::map<int, Obj> all = OwnWindows();
  for (auto& [id, tpl] : ScreenWindows())
    if (Named(id)) all[id] = tpl;
  for (const WindowSet& set : PartWindows())
    for (const auto& [id, tpl] : set.windows)
      if (Named(id)) all[id] = tpl;
  for (int id = 0; id < kIds; ++id)
    if (Named(id) && !all.count(id) && !MenuWindows().count(id)) all.emplace(id, StubWindow(id));
  return all;
}

// ---- art ----

using Picture = PixelPicture;

// A crown on the top bar's king button: grey while the player is no king, gold once he is.
Picture Crown(eng::Color32 ink) {
  Picture p(32, 32);
  p.Fill(6, 20, 26, 25, ink);
  for (int k = 0; k < 3; ++k) {
    const int x = 6 + k * 8;
    p.Fill(x, 10 + (k == 1 ? -3 : 0), x + 4, 20, ink);
  }
  return p;
}

Picture Star() {
  Picture p(32, 32);
  // A five-pointed star from its inequalities: inside when within the pentagram's edges.
  const float cx = 15.5f, cy = 16.5f, r = 15, ri = 6;
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float rr = i % 2 == 0 ? r : ri;
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      bool in = false;
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        if ((yi > y + 0.5f) != (yj > y + 0.5f) && x + 0.5f < (xj - xi) * (y + 0.5f - yi) / (yj - yi) + xi) in = !in;
      }
      if (in) p.Set(x, y, {255, 255, 255, 255});
    }
  return p;
}

Picture Lettered(const std::string& text, eng::Color32 plate) {
  Picture p(32, 32);
  p.Fill(2, 2, 30, 30, plate);
  p.Letters(text, text.size() > 1 ? 2 : 5, {255, 255, 255, 255});
  return p;
}

bool WriteArt(const Context& c) {
  bool ok = Write(c, kCampaignArt + "king_0.png", Crown({170, 170, 170, 255}).Png());
  ok = Write(c, kCampaignArt + "king_1.png", Crown({250, 205, 60, 255}).Png()) && ok;
  ok = Write(c, kCampaignArt + "task.png", Lettered("T", {150, 110, 20, 220}).Png()) && ok;
  ok = Write(c, kCampaignArt + "market.png", Lettered("M", {40, 120, 60, 220}).Png()) && ok;
  ok = Write(c, kCampaignArt + "star.png", Star().Png()) && ok;
  // The difficulty levels 0 to 4: one to five pips, green to red.
  const eng::Color32 inks[] = {{90, 200, 90, 255}, {170, 210, 80, 255}, {240, 200, 60, 255}, {240, 130, 50, 255}, {230, 60, 50, 255}};
  for (int d = 0; d < 5; ++d) {
    Picture p(32, 32);
    p.Fill(1, 1, 31, 31, {25, 28, 36, 220});
    for (int k = 0; k <= d; ++k) p.Fill(4 + k * 5, 22 - k * 4, 8 + k * 5, 28, inks[d]);
    ok = Write(c, DifficultyIcon(d) + ".png", p.Png()) && ok;
  }
  return ok;
}

// A toast: the text plate near the top, Back, and in the money one the free-money button.
Obj Toast(bool money) {
  const std::string p = money ? "help_simple_money" : "help_simple";
  Obj root = Point(p, {});
  root.id = p;
  root.active = false;
  Json plate_style = Style(0);
  plate_style["normal"]["background"] = battle::kHud + "panel";
  Obj plate = Widget(p + "_plate", {0.5f, 0.2f, 0}, {0.62f, money ? 0.2f : 0.12f, 1});
  plate.components.push_back(Component("gui_label", {{"center", true}, {"depth", -2}, {"text", ""}, {"gui_style", plate_style}}));
  root.Add(std::move(plate));
  // The text ends short of Back (0.69 to 0.79), or a long message runs under it.
  root.Add(Label(p + "_info", {0.44f, money ? 0.16f : 0.2f, 0}, {0.44f, 0.1f, 1}, "", 2.8f, -3));
  root.Add(Button(p + "_back", {0.74f, money ? 0.16f : 0.2f, 0}, "Back", {0.1f, 0.07f, 1}, -3));
  Json f = {{"info", RefTo(p + "_info", "gui_label")},
            {"button_back", RefTo(p + "_back", "gui_button2")},
            {"script_windows", RefTo("global_windows", "global_windows")}};
  if (money) {
    root.Add(Button(p + "_free", {0.5f, 0.25f, 0}, "Free money", {0.2f, 0.06f, 1}, -3));
    f["button_money"] = RefTo(p + "_free", "gui_button2");
  }
  root.components.push_back(Component("gwn_help_simple", f));
  return root;
}

}  // namespace

std::string DifficultyIcon(int level) { return kCampaignArt + "difficulty_" + std::to_string(level); }

std::vector<WindowSet> PartWindows() {
  return {FightWindows(), BootyWindows(), ArmyWindows(), DesignWindows(),
          TownWindows(), MarketWindows(), PoliticsWindows(), CampWindows()};
}

Json WindowTable() {
  const std::map<int, Obj> all = AllWindows();
  Json table = Json::array();
  for (int id = 0; id < kIds; ++id) {
    // Every window pauses the campaign behind it (the map's clock, schedule and armies keep
    // still) and keeps the map in view; engine time runs on, so a delayed save, a toast's
    // timer and the window's own animation still come due. Its own switches come with its
    // screen.
    Json e = {{"time", 1}, {"UI", false}, {"_camera", true}, {"empty_camera", false}, {"light", true},
              {"input", false}, {"pause", true}, {"camera_controll", false}, {"fon_windows", false}};
    const auto it = all.find(id);
    if (it != all.end()) {
      e["window_ui"] = {{"path", TemplatePath(id)}};
      e["UI"] = IsCanvasWindow(it->second);
    } else if (const auto menu = MenuWindows().find(id); menu != MenuWindows().end()) {
      e["window_ui"] = {{"path", menu->second}};
      e["UI"] = true;
    }
    table.push_back(e);
  }
  return table;
}

Json WindowFonTable() {
  // A background window without a template shows nothing and leaves the camera to the player.
  Json table = Json::array();
  for (int i = 0; i < kFonIds; ++i)
    table.push_back({{"camera_controll", true}, {"touch_limit", {{"activate", false}, {"x", Vec2(0, 0)}, {"y", Vec2(0, 0)}}}});
  for (const auto& [id, fon] : AllFonWindows()) {
    Json& e = table[static_cast<size_t>(id)];
    e.update(fon->entry);
    e["window_ui"] = {{"path", FonTemplatePath(id)}};
  }
  return table;
}

void AddManagerObjects(Obj& windows) {
  const auto canvas = [](const std::string& name, const std::string& id, int order) {
    Obj o = Point(name, {});
    o.id = id;
    o.components.push_back(Component("RectTransform"));
    o.components.push_back(Component("Canvas", {{"sortingOrder", order}}));
    o.components.push_back(Component(
        "CanvasScaler", {{"uiScaleMode", 1}, {"referenceResolution", Vec2(1280, 720)}, {"matchWidthOrHeight", 0.5}}));
    return o;
  };
  Obj fon = canvas("FonWindows", "fon_windows", 15);
  windows.Add(std::move(fon));
  Obj win = canvas("WindowCanvas", "window_canvas", 20);
  // The message popup over the canvas windows.
  Obj popup = Element("wn_help", 0.5f, 0.82f, 640, 90);
  popup.active = false;
  popup.components.push_back(Component("Image", {{"sprite", battle::kHud + "panel"}, {"color", Col(C::white())}, {"raycastTarget", false}}));
  popup.Add(Text("wn_help_text", 0.5f, 0.5f, 600, 80, "", 22));
  popup.components.push_back(Component("wn_help", {{"text_info", RefTo("wn_help_text", "Text")}}));
  win.Add(std::move(popup));
  windows.Add(std::move(win));
  // The backdrop camera: a plain colour behind windows that hide the map.
  Obj backdrop = Point("EmptyCamera", {0, -500, 0});
  backdrop.id = "empty_camera";
  backdrop.active = false;
  backdrop.components.push_back(Component("Camera", {{"clearFlags", 2},
                                                      {"backgroundColor", Col({0.12f, 0.1f, 0.08f, 1})},
                                                      {"depth", -2},
                                                      {"cullingMask", 0}}));
  windows.Add(std::move(backdrop));
  windows.Add(Toast(false));
  windows.Add(Toast(true));
}

Json ManagerFields() {
  return {{"window", WindowTable()},
          {"window_fon", WindowFonTable()},
          {"icons_but_king", Json::array({kCampaignArt + "king_0", kCampaignArt + "king_1"})},
          {"button_king_ui", RefTo("button_7_icon", "Image")},
          {"img_difficulty", RefTo("image_difficulty", "Image")},
          {"input", Ref("map_input")},
          {"camera_transform", Ref("map_camera")},
          {"empty_camera", Ref("empty_camera")},
          {"canvas", Ref("window_canvas")},
          {"fon_windows", Ref("fon_windows")},
          {"help_simple", RefTo("help_simple", "gwn_help_simple")},
          {"help_simple_money", RefTo("help_simple_money", "gwn_help_simple")},
          {"window_help_simple", RefTo("wn_help", "wn_help")},
          {"script_game", RefTo("global_game", "sc_global_game")},
          {"script_player", RefTo("global_game", "sc_global_player")},
          {"body_screen", RefTo("body_screen", "sc_body_screen")},
          {"global_input", RefTo("map_input", "sc_global_input")},
          {"script_info", RefTo("info", "sc_info")}};
}

bool WriteWindows(const Context& c) {
  bool ok = WriteArt(c);
  for (const auto& [id, tpl] : AllWindows()) ok = WriteJson(c, TemplatePath(id) + ".json", Template(tpl)) && ok;
  for (const auto& [id, fon] : AllFonWindows())
    ok = WriteJson(c, FonTemplatePath(id) + ".json", Template(fon->window)) && ok;
  return ok;
}

}  // namespace assets::campaign
