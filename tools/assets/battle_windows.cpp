// The battle windows the window manager instances under the HUD canvas: each a full-canvas
// element carrying its window component and the widgets it names. Widgets are placed by
// their local position (the centre where the widget centres, else the top left corner) and
// sized by their scale, in screen fractions. Texts are English stand-ins; the windows take
// theirs from the text tables when they open.
#include <iterator>
#include <string>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "menu_slots.h"
#include "window_parts.h"

namespace assets::battle {

namespace {

using window_parts::Backdrop;
using window_parts::Button;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;

// Gives a path under the HUD folder with no file extension. Nothing here checks that the texture
// exists, so a misspelled name still goes into the window's JSON as it is.
std::string Art(const std::string& name) { return kHud + name; }

// The id is what the window's own component later passes to RefTo, so the two spellings must
// agree. Because the label is centred, the position is its middle: at (0.5, 0.3) with the default
// size of 0.3 by 0.06 it covers x 0.35 to 0.65 and y 0.27 to 0.33. Keep that in mind when placing
// it beside a widget that is positioned by its corner.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.5f,
          const V& size = {0.3f, 0.06f, 1}, const C& color = C::white()) {
  Obj o = Widget(id, at, size);
  // Keys are written to the JSON exactly as spelled. This component takes "Shadow" with a capital,
  // as the slider and the toggle do, while list widgets such as gui_units2 take "shadow". Copying
  // a field from one kind of widget to the other therefore needs a look at the case.
  o.components.push_back(Component("gui_label", {{"center", true},
                                                 {"Shadow", true},
                                                 {"font_size", R(font_size)},
                                                 {"text", text},
                                                 {"gui_style", Style(0, "MiddleCenter", color)}}));
  return o;
}

// Every bar uses the same fill and back textures; what tells one from another is the tint passed
// in _color. No fill level is written here, so the template holds just the look and the place of
// the bar.
Obj Bar(const std::string& id, const V& at, const C& fill, const V& size = {0.22f, 0.03f, 1}) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_bar", {{"center", true},
                                               {"front", true},
                                               {"font_size", 1.8},
                                               {"bar_scale", Vec2(1, 10)},
                                               {"texture", Art("bar_fill")},
                                               {"texture_back", Art("enemy_bar_back")},
                                               {"_color", Col(fill)},
                                               {"gui_style", Style(0)}}));
  return o;
}

// The hint goes into text_default rather than into a "text" field, which keeps the prompt apart
// from what the player types. Input is capped at 60 symbols for both users of this helper, the
// chat line and the vote reason.
Obj TextInput(const std::string& id, const V& at, const V& size, const std::string& hint) {
  Obj o = Widget(id, at, size);
  Json style = Style(0, "MiddleLeft");
  // The plate is patched into the finished style because the calls to Style here pass only a font
  // setting, an alignment and a colour. Doing it on the local copy leaves the styles of the other
  // widgets untouched.
  style["normal"]["background"] = Art("voice_plate");
  o.components.push_back(Component("gui_mobile_label", {{"center", true},
                                                        {"draw_box", true},
                                                        {"font_size", 2.2},
                                                        {"offset", 1},
                                                        {"max_symbols", 60},
                                                        {"text_default", hint},
                                                        {"gui_style", style}}));
  return o;
}

// Builds a plain settings block and not a widget: gui_list_loss takes one for its captions and one
// for its unit rows, differing in size alone. Alignment is fixed to the left, so a centred text
// needs another helper.
Json TextParams(float size, const C& color = C::white()) {
  return {{"use", true}, {"size", R(size)}, {"gui_style", Style(0, "MiddleLeft", color)}};
}

// The name handed to Root matters beyond this function: WriteWindows names the output file after
// the window object, and WindowTemplate has to return the matching path for the window's number.
Obj LevelWindow() {
  Obj root = Root("level");
  root.Add(Backdrop({0.5f, 0.45f, 0}, {0.5f, 0.5f, 1}));
  // The new level, the skill points to spend in the campaign, the way to the next level.
  root.Add(Label("label_level", {0.5f, 0.3f, 0}, "1 - level", 4));
  root.Add(Label("label_score", {0.5f, 0.4f, 0}, "0 - score", 3));
  root.Add(Bar("bar_level", {0.5f, 0.5f, 0}, {0.95f, 0.8f, 0.25f, 1}, {0.36f, 0.04f, 1}));
  root.Add(Button("button_ok", {0.5f, 0.62f, 0}, "OK"));
  // The window's component reaches its widgets through these references, each an id plus the type
  // of component wanted on that object. Renaming a widget, or building it with another helper,
  // means changing the entry here as well.
  root.components.push_back(Component("win_level", {{"button_ok", RefTo("button_ok", "gui_button2")},
                                                    {"label_level", RefTo("label_level", "gui_label")},
                                                    {"label_score", RefTo("label_score", "gui_label")},
                                                    {"bar_level", RefTo("bar_level", "gui_bar")}}));
  return root;
}

// The window has a list on the left, a column of buttons to its right and a row of vote buttons
// below. The list is placed by its top left corner and ends at x 0.05 + 0.7 = 0.75 and y 0.05 +
// 0.78 = 0.83, which leaves the column at x 0.86 and the row at y 0.91 clear of it.
Obj PlayerListWindow() {
  Obj root = Root("player_list");
  Obj list = Widget("player_list", {0.05f, 0.05f, 0}, {0.7f, 0.78f, 1});
  // Textures are wrapped in an object with a "path" key here, whereas win_winner below takes the
  // same pictures as bare strings. The platform icon holds two paths under one key. The column
  // positions must stay inside the row width: the last, 0.6, lies within a slot of 0.7.
  list.components.push_back(Component("gui_player_list", {{"texture", Art("panel")},
                                                          {"texture_select", {{"path", Art("select_frame")}}},
                                                          {"texture_player", {{"path", Art("weapon_slot_select")}}},
                                                          {"icon_admin", {{"path", Art("icon_admin")}}},
                                                          {"icon_bot", {{"path", Art("icon_bot")}}},
                                                          {"icon_money", {{"path", Art("icon_money")}}},
                                                          {"icon_kills", {{"path", Art("icon_kills")}}},
                                                          {"icon_deaths", {{"path", Art("icon_deaths")}}},
                                                          {"icon_platform", {{"path", Json::array({Art("icon_platform_0"),
                                                                                                    Art("icon_platform_1")})}}},
                                                          {"shadow", true},
                                                          {"font_size", 2.2},
                                                          {"icon_size", 0.35},
                                                          {"pos_platform", 0.02},
                                                          {"pos_name", 0.06},
                                                          {"pos_money", 0.4},
                                                          {"pos_kills", 0.5},
                                                          {"pos_deaths", 0.6},
                                                          {"slot_size", Vec2(0.7f, 0.06f)},
                                                          {"slot_step", Vec2(0.1f, 0.1f)},
                                                          {"scroll_size", Vec2(0.02f, 0)},
                                                          {"gui_style_text", Style(0, "MiddleLeft")},
                                                          {"gui_style_team", Style(0, "MiddleLeft", {1, 0.85f, 0.4f, 1})},
                                                          {"gui_style_button", Style(0)}}));
  root.Add(std::move(list));
  root.Add(Button("but_back", {0.86f, 0.09f, 0}, "Back"));
  root.Add(Button("but_log", {0.86f, 0.19f, 0}, "Log"));
  root.Add(Button("but_spectator", {0.86f, 0.29f, 0}, "Spectator"));
  // The room tools: offline or the room's owner only.
  Obj admin = Point("admin_window", {});
  // Point is given just a name and a position, so the id that the reference below looks for has to
  // be set by hand. The group sits at the origin, which keeps the positions of its buttons plain
  // screen fractions; moving the group would shift them together.
  admin.id = "admin_window";
  admin.Add(Button("but_add_bot", {0.86f, 0.42f, 0}, "Add bot"));
  admin.Add(Button("but_del_bot", {0.86f, 0.52f, 0}, "Remove bot"));
  admin.Add(Button("but_restart", {0.86f, 0.62f, 0}, "Restart"));
  admin.Add(Button("but_kick_all", {0.86f, 0.72f, 0}, "Kick all"));
  root.Add(std::move(admin));
  // A second group, built like the admin one, so that the vote buttons can be shown or hidden
  // apart from the room tools and from Back, Log and Spectator, which hang directly on the root.
  Obj vote = Point("vote_buttons", {});
  vote.id = "vote_buttons";
  vote.Add(Button("but_votemap", {0.2f, 0.91f, 0}, "Vote map"));
  vote.Add(Button("but_vote_kick", {0.4f, 0.91f, 0}, "Vote kick"));
  vote.Add(Button("but_vote_ban", {0.6f, 0.91f, 0}, "Vote ban"));
  root.Add(std::move(vote));
  // The list is referenced by its component, but the two groups are referenced as whole objects,
  // since they carry no component of their own and what the window needs is the object with its
  // children.
  Json f = {{"player_list", RefTo("player_list", "gui_player_list")},
            {"admin_window", Ref("admin_window")},
            {"vote_buttons", Ref("vote_buttons")}};
  // The field name in win_list and the id of the button are the same string, so one loop can fill
  // in the ten references. A new button needs a name that fits both uses and an entry in this
  // list; adding it to the root alone leaves the component without a reference to it.
  for (const char* b : {"but_back", "but_log", "but_spectator", "but_add_bot", "but_del_bot", "but_restart",
                        "but_votemap", "but_kick_all", "but_vote_ban", "but_vote_kick"})
    f[b] = RefTo(b, "gui_button2");
  root.components.push_back(Component("win_list", f));
  return root;
}

// Unlike the player list, this window has no list widget. The row layout, icons and colours are
// fields of win_winner itself, and the child widgets are just the backdrop and three captions.
Obj WinnerWindow() {
  Obj root = Root("winner");
  // The sound source sits on the root object, and the component below finds it under the id
  // "window", not under the window's name "winner". With a spatial blend of 0 it plays as flat
  // sound with no position in the scene.
  root.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0.0}}));
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.8f, 0.84f, 1}));
  root.Add(Label("lab_team", {0.5f, 0.14f, 0}, "Team", 3.5f, {0.6f, 0.07f, 1}));
  root.Add(Label("lab_winner", {0.5f, 0.23f, 0}, "VICTORY", 5, {0.6f, 0.09f, 1}, {1, 0.85f, 0.3f, 1}));
  root.Add(Label("lab_top_player", {0.5f, 0.32f, 0}, "Best players", 3, {0.6f, 0.06f, 1}));
  // The area for the rows starts at (0.15, 0.38) and is 0.7 by 0.5, so it ends at (0.85, 0.88).
  // That stays inside the backdrop, which spans 0.1 to 0.9 across and 0.08 to 0.92 down, and
  // begins just under the last caption, whose lower edge is at 0.35.
  root.components.push_back(Component("win_winner", {{"audio_source", RefTo("window", "AudioSource")},
                                                     {"lab_team", RefTo("lab_team", "gui_label")},
                                                     {"lab_winner", RefTo("lab_winner", "gui_label")},
                                                     {"lab_top_player", RefTo("lab_top_player", "gui_label")},
                                                     {"texture_select", Art("select_frame")},
                                                     {"texture_player", Art("weapon_slot_select")},
                                                     {"icon_admin", Art("icon_admin")},
                                                     {"icon_bot", Art("icon_bot")},
                                                     {"icon_money", Art("icon_money")},
                                                     {"icon_kills", Art("icon_kills")},
                                                     {"icon_deaths", Art("icon_deaths")},
                                                     {"icon_platform", Json::array({Art("icon_platform_0"), Art("icon_platform_1")})},
                                                     {"shadow", true},
                                                     {"font_size", 2.4},
                                                     {"icon_size", 0.35},
                                                     // the top rows' columns, fractions of the width
                                                     {"pos_platform", 0.02},
                                                     {"pos_name", 0.07},
                                                     {"pos_money", 0.38},
                                                     {"pos_kills", 0.48},
                                                     {"pos_deaths", 0.58},
                                                     {"window_position", Vec2(0.15f, 0.38f)},
                                                     {"window_scale", Vec2(0.7f, 0.5f)},
                                                     {"slot_size", Vec2(0.7f, 0.07f)},
                                                     {"slot_step", Vec2(0.1f, 0.1f)},
                                                     {"gui_style_text", Style(0, "MiddleLeft")},
                                                     {"color_money", Col({1, 0.85f, 0.3f, 1})},
                                                     {"color_kills", Col({0.5f, 1, 0.5f, 1})},
                                                     {"color_deaths", Col({1, 0.45f, 0.4f, 1})}}));
  return root;
}

// Three columns share the backdrop: the team tabs with the unit list under them, the skills in the
// middle, and the chosen unit's captions and bars around x 0.8. The lists are placed by their
// corner and the labels and bars by their centre, so equal x values don't line up between the two
// kinds.
Obj UnitsWindow() {
  Obj root = Root("units");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.96f, 0.94f, 1}));
  // One tab per team, then the spectators, from the strip's top left corner. A tab's height
  // is a share of its width too: a fifth of it, 48 pixels high for three tabs at 1280.
  Obj teams = Widget("list_teams", {0.04f, 0.05f, 0}, {0.56f, 0.08f, 1});
  teams.components.push_back(Component("gui_inventory_clamp", {{"shadow", true},
                                                               {"font_size", 1.0},
                                                               {"orintation", 1},
                                                               {"slot_size", Vec2(0.95f, 0.2f)},
                                                               {"texture_select", Art("select_frame")},
                                                               {"gui_style_text", Style(0)}}));
  root.Add(std::move(teams));
  Obj list = Widget("list", {0.04f, 0.16f, 0}, {0.3f, 0.62f, 1});
  // A row is 0.28 wide and the scroll strip 0.02, which together fill the list's width of 0.3.
  // Widening one of them means widening the widget or narrowing the other.
  list.components.push_back(Component("gui_units2", {{"font_size", 2.2},
                                                     {"shadow", true},
                                                     {"slot_size", Vec2(0.28f, 0.09f)},
                                                     {"scroll_size", Vec2(0.02f, 0)},
                                                     {"texture", Art("panel")},
                                                     {"texture_select", Art("select_frame")},
                                                     {"texture_bar", Art("bar_fill")},
                                                     {"gui_style_text", Style(0, "MiddleLeft")},
                                                     {"gui_style_text2", Style(0)}}));
  root.Add(std::move(list));
  Obj skills = Widget("skills", {0.37f, 0.16f, 0}, {0.23f, 0.3f, 1});
  skills.components.push_back(Component("gui_inventory_custom", {{"slot_size", 0.07},
                                                                 {"slot_step", 0.5},
                                                                 {"scale", Vec2(3, 2)},
                                                                 {"scroll_size", Vec2(0.02f, 0)},
                                                                 {"texture", Art("panel")},
                                                                 {"texture_select", Art("weapon_slot_select")},
                                                                 {"texture_bar", Art("bar_fill")},
                                                                 {"texture_bar_back", Art("enemy_bar_back")}}));
  root.Add(std::move(skills));
  root.Add(Label("label_clan", {0.8f, 0.1f, 0}, "Clan", 2.6f));
  root.Add(Label("label_level", {0.8f, 0.17f, 0}, "Level", 2.6f));
  // Captions and fills are read with the same index in the loop below, whose bound of 4 is written
  // out. Adding a stat means extending both arrays and the bound together.
  const char* captions[] = {"Health", "Power", "Accuracy", "Defence"};
  const C fills[] = {{0.85f, 0.2f, 0.2f, 1}, {0.95f, 0.6f, 0.2f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.6f, 0.6f, 0.65f, 1}};
  // The component receives these as ordered arrays and not by name, so position i must stand for
  // the same stat in both. Pushing the label and the bar in one pass of the loop keeps them in
  // step.
  Json labels = Json::array(), bars = Json::array();
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    // Rows are 0.09 apart, from 0.28 for the first to 0.55 for the fourth. A caption reaches 0.02
    // below its centre and its bar starts 0.025 below it, ending at 0.055; the next caption begins
    // at 0.07. The fourth bar is centred at 0.59, which leaves room for the experience bar at
    // 0.68.
    const float y = 0.28f + 0.09f * static_cast<float>(i);
    root.Add(Label("label_" + n, {0.8f, y, 0}, captions[i], 2.2f, {0.3f, 0.04f, 1}));
    root.Add(Bar("bar_" + n, {0.8f, y + 0.04f, 0}, fills[i]));
    labels.push_back(RefTo("label_" + n, "gui_label"));
    bars.push_back(RefTo("bar_" + n, "gui_bar"));
  }
  // These two bars have no caption and stay outside the arrays, since the component holds each in
  // a field of its own. The defence bar has the same grey as the fourth fill above but is a
  // separate widget with its own id, so a change to bar_3 doesn't reach it.
  root.Add(Bar("bar_experience", {0.8f, 0.68f, 0}, {0.95f, 0.8f, 0.25f, 1}));
  root.Add(Bar("bar_defence", {0.8f, 0.74f, 0}, {0.6f, 0.6f, 0.65f, 1}));
  root.Add(Label("label_timer", {0.5f, 0.84f, 0}, "", 2.6f));
  root.Add(Button("button_play", {0.8f, 0.87f, 0}, "Play", {0.2f, 0.09f, 1}));
  root.components.push_back(Component("win_units", {{"button_play", RefTo("button_play", "gui_button2")},
                                                    {"list", RefTo("list", "gui_units2")},
                                                    {"list_teams", RefTo("list_teams", "gui_inventory_clamp")},
                                                    {"skills", RefTo("skills", "gui_inventory_custom")},
                                                    {"label_timer", RefTo("label_timer", "gui_label")},
                                                    {"label_level", RefTo("label_level", "gui_label")},
                                                    {"label_clan", RefTo("label_clan", "gui_label")},
                                                    {"label", labels},
                                                    {"bar", bars},
                                                    {"bar_experience", RefTo("bar_experience", "gui_bar")},
                                                    {"bar_defence", RefTo("bar_defence", "gui_bar")}}));
  return root;
}

Obj ChatWindow() {
  Obj root = Root("chat");
  Obj list = Widget("list_chat", {0.1f, 0.06f, 0}, {0.8f, 0.66f, 1});
  list.components.push_back(Component("gui_info_scroll", {{"font_size", 2.2},
                                                          {"scroll_size", Vec2(0.02f, 0)},
                                                          {"texture", Art("panel")},
                                                          {"gui_style_text", Style(0, "MiddleLeft")}}));
  root.Add(std::move(list));
  // The input is centred, so 0.43 with a width of 0.66 puts its left edge at 0.10, in line with
  // the list, which is placed by its corner. Its upper edge is at 0.76, just below the list's end
  // at 0.72.
  root.Add(TextInput("label_input", {0.43f, 0.8f, 0}, {0.66f, 0.08f, 1}, "Message"));
  root.Add(Button("but_send", {0.85f, 0.8f, 0}, "Send", {0.12f, 0.08f, 1}));
  root.Add(Button("but_back", {0.5f, 0.92f, 0}, "Back"));
  root.components.push_back(Component("win_chat", {{"list_chat", RefTo("list_chat", "gui_info_scroll")},
                                                   {"but_back", RefTo("but_back", "gui_button2")},
                                                   {"but_send", RefTo("but_send", "gui_button2")},
                                                   {"label_input", RefTo("label_input", "gui_mobile_label")}}));
  return root;
}

// The slots, the inventory and the details of the chosen item stand side by side. The timer's x of
// 0.43 is the middle of the inventory, 0.2 + 0.46 / 2, so moving or widening the inventory means
// recomputing it.
Obj ShopWindow() {
  Obj root = Root("shop");
  root.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0.0}}));
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.96f, 0.94f, 1}));
  // The soldier's six slots down the left side.
  Json armor = Json::array();
  for (int i = 0; i < 6; ++i) {
    // The id is built once and used for both the widget and its reference, so the two can't drift
    // apart. Slots are 0.125 apart and 0.115 high, which leaves a gap of 0.01; the sixth is placed
    // at y 0.12 + 5 × 0.125 = 0.745.
    const std::string id = "button_armor_" + std::to_string(i);
    Obj slot = Widget(id, {0.075f, 0.12f + 0.125f * static_cast<float>(i), 0}, {0.065f, 0.115f, 1});
    slot.components.push_back(Component("gui_inventory_button", {{"draw_box", true},
                                                                 {"Shadow", true},
                                                                 {"font_size", 1.6},
                                                                 {"offset_scale", 0.85},
                                                                 {"texture_empty", Art("weapon_slot")},
                                                                 {"texture_backround", Art("weapon_slot")},
                                                                 {"texture_select", Art("weapon_slot_select")},
                                                                 {"texture_bar", Art("bar_fill")},
                                                                 {"texture_bar_back", Art("enemy_bar_back")},
                                                                 {"gui_style_text", Style(0)}}));
    root.Add(std::move(slot));
    // Each entry carries the slot's number beside its button, so the component can tell which kind
    // of item the button holds. The number equals the loop index: reordering the slots on the
    // screen without keeping their numbers would change which slot is which.
    armor.push_back({{"type", i}, {"button", RefTo(id, "gui_inventory_button")}});
  }
  Obj inventory = Widget("inventory", {0.2f, 0.07f, 0}, {0.46f, 0.74f, 1});
  inventory.components.push_back(Component("gui_inventory", {{"slot_size", 0.085},
                                                             {"slot_step", 0.5},
                                                             {"font_size", 1.6},
                                                             {"shadow", true},
                                                             {"scale", Vec2(5, 6)},
                                                             {"scroll_size", Vec2(0.02f, 0)},
                                                             {"texture", Art("panel")},
                                                             {"texture_select", Art("weapon_slot_select")},
                                                             {"texture_bar", Art("bar_fill")},
                                                             {"texture_bar_back", Art("enemy_bar_back")},
                                                             {"gui_style_text", Style(0)}}));
  root.Add(std::move(inventory));
  root.Add(Label("money", {0.83f, 0.08f, 0}, "0", 3, {0.26f, 0.06f, 1}, {1, 0.85f, 0.3f, 1}));
  root.Add(Label("label_name", {0.83f, 0.18f, 0}, "", 2.6f));
  // The description gets a box 0.2 high instead of the usual 0.06 to hold several lines. Centred
  // at 0.34 it covers 0.24 to 0.44, between the item's name, which ends at 0.21, and the price
  // caption, which starts at 0.47.
  root.Add(Label("info", {0.83f, 0.34f, 0}, "", 2, {0.26f, 0.2f, 1}));
  root.Add(Label("label_price", {0.83f, 0.5f, 0}, "Price", 2.4f));
  root.Add(Label("price", {0.83f, 0.56f, 0}, "0", 2.8f, {0.26f, 0.06f, 1}, {1, 0.85f, 0.3f, 1}));
  root.Add(Label("label_timer", {0.43f, 0.87f, 0}, "", 2.6f));
  root.Add(Button("button_buy", {0.83f, 0.7f, 0}, "Buy"));
  root.Add(Button("button_play", {0.83f, 0.87f, 0}, "Play", {0.2f, 0.09f, 1}));
  root.components.push_back(Component("win_shop", {{"button_play", RefTo("button_play", "gui_button2")},
                                                   {"button_buy", RefTo("button_buy", "gui_button2")},
                                                   {"inventory", RefTo("inventory", "gui_inventory")},
                                                   {"money", RefTo("money", "gui_label")},
                                                   {"price", RefTo("price", "gui_label")},
                                                   {"info", RefTo("info", "gui_label")},
                                                   {"label_name", RefTo("label_name", "gui_label")},
                                                   {"label_price", RefTo("label_price", "gui_label")},
                                                   {"label_timer", RefTo("label_timer", "gui_label")},
                                                   {"button_armor", armor}}));
  return root;
}

Obj MenuWindow() {
  Obj root = Root("menu");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.32f, 0.86f, 1}));
  // The heading is built by hand because win_menu refers to a gui_text component, while the Label
  // helper makes a gui_label. Swapping in the helper would leave the reference below pointing at a
  // component the object doesn't have.
  Obj label = Widget("label", {0.5f, 0.1f, 0}, {0.3f, 0.06f, 1});
  label.components.push_back(Component("gui_text", {{"center", true},
                                                    {"Shadow", true},
                                                    {"font_size", 3.5},
                                                    {"text", "Menu"},
                                                    {"gui_style", Style(0)}}));
  root.Add(std::move(label));
  // In the order of win_menu's actions; the window replaces them from the text tables.
  const char* texts[] = {"Continue", "Save", "Menu", "Exit", "Retreat", "Control settings", "Options"};
  Json buttons = Json::array();
  // Index i ties together the caption, the id and the place in the button array, so a button's
  // position in the column is also its action number. The column runs from y 0.2 to 0.8 in steps
  // of 0.1. The bound of 7 has to follow the number of texts, or the loop would skip one or read
  // past the array.
  for (int i = 0; i < 7; ++i) {
    const std::string id = "button_" + std::to_string(i);
    root.Add(Button(id, {0.5f, 0.2f + 0.1f * static_cast<float>(i), 0}, texts[i], {0.24f, 0.08f, 1}));
    buttons.push_back(RefTo(id, "gui_button2"));
  }
  root.components.push_back(Component("win_menu", {{"label", RefTo("label", "gui_text")}, {"button", buttons}}));
  return root;
}

// The options of the menu, the map and the battle: the sliders on the left, the switches
// on the right, the frame-rate choice under them. The level slider's range is the quality
// table's, set when the window opens.
Obj OptionsSlider(const std::string& id, const V& at, int min, int max, int value) {
  // The size is fixed so that the sliders form one column: centred on x 0.27, a track runs from
  // 0.09 to 0.45. The range and the starting value come from the caller's table and are passed on
  // without a check that the value lies within the range.
  Obj o = Widget(id, at, {0.36f, 0.04f, 1});
  o.components.push_back(Component("gui_slider", {{"center", true},
                                                  {"Shadow", true},
                                                  {"min", min},
                                                  {"max", max},
                                                  {"value", value},
                                                  {"draw_value", false},  // the caption above names it
                                                  {"font_size", 2.0},
                                                  {"gui_style_text", Style(0)}}));
  return o;
}

// The caption belongs to the toggle itself, unlike a slider, which needs a separate label above
// it. Neither a checked nor an unchecked state is written, so the template doesn't say how a
// switch starts out.
Obj OptionsToggle(const std::string& id, const V& at, const std::string& text) {
  Obj o = Widget(id, at, {0.4f, 0.05f, 1});
  o.components.push_back(Component("gui_tumbler", {{"center", true},
                                                   {"Shadow", true},
                                                   {"font_size", 1.7},
                                                   {"texture_box", Art("select_frame")},
                                                   {"texture_true", Art("cross_hit")},
                                                   {"text", text},
                                                   {"gui_style_text", Style(0)}}));
  return o;
}

Obj FightLossWindow() {
  Obj root = Root("fight_loss");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.96f, 0.94f, 1}));
  root.Add(Label("lab_winer", {0.5f, 0.09f, 0}, "VICTORY", 5, {0.6f, 0.09f, 1}, {1, 0.85f, 0.3f, 1}));
  root.Add(Label("lab_loss_0", {0.27f, 0.19f, 0}, "your loss", 3, {0.4f, 0.06f, 1}));
  root.Add(Label("lab_loss_1", {0.73f, 0.19f, 0}, "enemy loss", 3, {0.4f, 0.06f, 1}));
  // The same two colours go to both lists and to the window's own color_loss, in the same order.
  // Keeping them as one pair of constants means the totals and the lists can't end up in different
  // colours.
  const C red{1, 0.3f, 0.25f, 1}, yellow{1, 0.85f, 0.25f, 1};
  // The lists mirror each other: the first spans x 0.06 to 0.48 and the second 0.52 to 0.94. Their
  // middles, 0.27 and 0.73, are where the two captions above are centred. The side number in the
  // id matches the number in the component's field names.
  for (int side = 0; side < 2; ++side) {
    const std::string id = "list_loss_" + std::to_string(side);
    Obj list = Widget(id, {side == 0 ? 0.06f : 0.52f, 0.25f, 0}, {0.42f, 0.56f, 1});
    // Killed first, wounded second.
    list.components.push_back(Component("gui_list_loss", {{"slot_size", Vec2(0.4f, 0.05f)},
                                                          {"scroll_size", Vec2(0.02f, 0)},
                                                          {"lang_index", Json::array({116, 117})},
                                                          {"color_label", Json::array({Col(red), Col(yellow)})},
                                                          {"params_label", TextParams(2.6f)},
                                                          {"params_units", TextParams(2.2f)},
                                                          {"units", Json::array({{{"units", Json::array()}},
                                                                                 {{"units", Json::array()}}})}}));
    root.Add(std::move(list));
  }
  root.Add(Button("button_exit", {0.3f, 0.89f, 0}, "Exit"));
  root.Add(Button("button_fight", {0.7f, 0.89f, 0}, "Back"));
  // The id, the field and the reference all use the spelling lab_winer, while the winner window
  // has lab_winner. The strings must match within this window, so changing one of the three alone
  // would break the link.
  root.components.push_back(Component("win_fight_loss", {{"button_exit", RefTo("button_exit", "gui_button2")},
                                                         {"button_fight", RefTo("button_fight", "gui_button2")},
                                                         {"lab_loss_0", RefTo("lab_loss_0", "gui_label")},
                                                         {"lab_loss_1", RefTo("lab_loss_1", "gui_label")},
                                                         {"lab_winer", RefTo("lab_winer", "gui_label")},
                                                         {"list_loss_0", RefTo("list_loss_0", "gui_list_loss")},
                                                         {"list_loss_1", RefTo("list_loss_1", "gui_list_loss")},
                                                         {"color_loss", Json::array({Col(red), Col(yellow)})}}));
  return root;
}

// This shares the two-column layout and the button ids of the loss window, but the buttons read
// differently: button_exit is "Back" and button_fight is "Fight" here, against "Exit" and "Back"
// there. The ids can repeat because each window is written to a file of its own.
Obj FightSoldiersWindow() {
  Obj root = Root("fight_soldiers");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.96f, 0.94f, 1}));
  for (int side = 0; side < 2; ++side) {
    const std::string id = "list_info_" + std::to_string(side);
    Obj list = Widget(id, {side == 0 ? 0.06f : 0.52f, 0.08f, 0}, {0.42f, 0.72f, 1});
    list.components.push_back(Component("gui_units_info2", {{"font_size", 3.2},
                                                            {"shadow", true},
                                                            {"slot_size", Vec2(0.4f, 0.06f)},
                                                            {"scroll_size", Vec2(0.02f, 0)},
                                                            {"texture", Art("panel")},
                                                            {"texture_button", Art("voice_plate")},
                                                            {"texture_select", Art("select_frame")},
                                                            {"gui_style_text", Style(0, "MiddleLeft")}}));
    root.Add(std::move(list));
  }
  root.Add(Button("button_exit", {0.3f, 0.89f, 0}, "Back"));
  root.Add(Button("button_fight", {0.7f, 0.89f, 0}, "Fight"));
  // The component type is spelled win_fight_solders, whereas the window and its file are named
  // fight_soldiers. The two strings serve different lookups, so don't derive one from the other.
  root.components.push_back(Component("win_fight_solders", {{"button_exit", RefTo("button_exit", "gui_button2")},
                                                            {"button_fight", RefTo("button_fight", "gui_button2")},
                                                            {"list_info_0", RefTo("list_info_0", "gui_units_info2")},
                                                            {"list_info_1", RefTo("list_info_1", "gui_units_info2")}}));
  return root;
}

// The content is stacked inside a backdrop that spans y 0.2 to 0.7: the question, the caption, the
// input and the two buttons. The word "Reason" is written twice, once as the caption's text and
// once as the input's hint, and the component is given a reference to each widget.
Obj VoteWindow() {
  Obj root = Root("vote");
  root.Add(Backdrop({0.5f, 0.45f, 0}, {0.6f, 0.5f, 1}));
  root.Add(Label("label_info", {0.5f, 0.28f, 0}, "Vote", 3, {0.5f, 0.08f, 1}));
  root.Add(Label("label_reason", {0.5f, 0.38f, 0}, "Reason", 2.4f));
  root.Add(TextInput("input_reason", {0.5f, 0.47f, 0}, {0.5f, 0.08f, 1}, "Reason"));
  root.Add(Button("but_back", {0.38f, 0.6f, 0}, "Back"));
  root.Add(Button("but_apply", {0.62f, 0.6f, 0}, "Apply"));
  root.components.push_back(Component("win_vote", {{"but_back", RefTo("but_back", "gui_button2")},
                                                   {"but_apply", RefTo("but_apply", "gui_button2")},
                                                   {"label_info", RefTo("label_info", "gui_label")},
                                                   {"label_reason", RefTo("label_reason", "gui_label")},
                                                   {"input_reason", RefTo("input_reason", "gui_mobile_label")}}));
  return root;
}

// The conversation: who speaks, what he says and the replies, one under the other from
// the template button (hidden; the engine makes one copy per reply).
Obj DialogWindow() {
  Obj root = Root("dialog");
  // The panel takes the lower half of the screen, y 0.5 to 1.0, and leaves the upper half free for
  // the speaker. The rows below are packed to fit: the answer's box ends at 0.66, and the first
  // reply, 0.042 high and centred at 0.69, starts at 0.669.
  root.Add(Backdrop({0.5f, 0.75f, 0}, {0.92f, 0.5f, 1}));
  root.Add(Label("text_name", {0.5f, 0.53f, 0}, "Name", 3, {0.6f, 0.05f, 1}, {0.95f, 0.8f, 0.3f, 1}));
  root.Add(Label("text_level", {0.5f, 0.565f, 0}, "Level", 2.2f, {0.3f, 0.04f, 1}));
  root.Add(Label("text_answer", {0.5f, 0.62f, 0}, "", 2.4f, {0.86f, 0.08f, 1}));
  // Seven replies a column, the longest lists (the heroes to ask about) in three.
  Obj reply = Button("button_reply", {0.5f, 0.69f, 0}, "Reply", {0.6f, 0.042f, 1});
  reply.active = false;
  reply.components.push_back(Component("sc_dialog_button", {{"button", RefTo("button_reply", "gui_button2")}}));
  root.Add(std::move(reply));
  // The component gets the colours as an unnamed array, so the meaning of each lies in its
  // position alone. Append new kinds at the end; inserting one in the middle would recolour those
  // after it.
  Json colors = Json::array();
  // Names, titles, places, the default insert colour, numbers, professions, skills.
  for (const C& c : {C(0.95f, 0.8f, 0.3f, 1), C(0.75f, 0.85f, 1, 1), C(0.55f, 0.9f, 0.55f, 1), C(1, 1, 0.6f, 1),
                     C(1, 0.85f, 0.2f, 1), C(0.8f, 0.7f, 1, 1), C(0.6f, 0.9f, 1, 1)})
    colors.push_back(Col(c));
  // The button position repeats the place of the template above, so the two have to be changed
  // together. Seven rows with a step of 0.047 put the last centre at 0.69 + 6 × 0.047 = 0.972 and
  // its lower edge at 0.993, just inside the screen. An eighth row or a larger step would run off
  // the bottom.
  root.components.push_back(Component("sc_dialog", {{"text_name", RefTo("text_name", "gui_label")},
                                                    {"text_level", RefTo("text_level", "gui_label")},
                                                    {"text_answer", RefTo("text_answer", "gui_label")},
                                                    {"button_template", Ref("button_reply")},
                                                    {"button_pos", Vec2(0.5f, 0.69f)},
                                                    {"button_step", 0.047},
                                                    {"button_rows", 7},
                                                    {"button_column_step", 0.3},
                                                    {"color", colors},
                                                    {"interior", false}}));
  return root;
}

}  // namespace

// This builder stands outside the unnamed namespace, unlike the other windows here, so code in
// other source files can link to it. WriteWindows writes it out with the battle's windows as well.
Obj OptionsWindow() {
  Obj root = Root("menu_options");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.94f, 0.92f, 1}));
  root.Add(Label("label", {0.5f, 0.07f, 0}, "Options", 3.5f));
  // One row of this table yields a caption, a slider and two component fields. The three numbers
  // are the lowest value, the highest and the starting one, in that order; since they are all
  // plain ints, a swapped pair would compile without complaint.
  struct SliderRow {
    const char* label;
    const char* slider;
    const char* text;
    int min, max, value;
  } sliders[] = {{"text_graphics", "slider_graphics", "Graphics", 1, 15, 15},
                 {"label_fight_optimization", "slider_fight_optimization", "Optimization of battle", 0, 3, 3},
                 {"label_storm_blizzard", "slider_storm_blizzard", "Blizzard and storm", 0, 100, 30},
                 {"label_deaths", "slider_deaths", "Number of corpses", 0, 100, 30},
                 {"label_sensitivity", "slider_sensitivity", "Sensitivity", 1, 100, 50},
                 {"label_volume", "slider_volume", "Volume", 0, 100, 50},
                 {"label_music_volume", "slider_music_volume", "Music volume", 0, 100, 50}};
  Json fields = {{"label", RefTo("label", "gui_label")}};
  for (size_t i = 0; i < std::size(sliders); ++i) {
    const SliderRow& r = sliders[i];
    // Rows are 0.095 apart. The caption covers 0.02 either side of y and the slider, centred 0.04
    // lower, ends at y + 0.06, while the next caption starts at y + 0.075. The seventh row has its
    // caption at 0.70 and its slider at 0.74, above the buttons at 0.87.
    const float y = 0.13f + 0.095f * static_cast<float>(i);
    root.Add(Label(r.label, {0.27f, y, 0}, r.text, 2.2f, {0.4f, 0.04f, 1}));
    root.Add(OptionsSlider(r.slider, {0.27f, y + 0.04f, 0}, r.min, r.max, r.value));
    // The id from the table doubles as the field name in wn_options. These strings therefore have
    // to follow the component's fields, not just be unique.
    fields[r.label] = RefTo(r.label, "gui_label");
    fields[r.slider] = RefTo(r.slider, "gui_slider");
  }
  struct ToggleRow {
    const char* id;
    const char* text;
  } toggles[] = {{"toggle_postprocessing", "post-Processing"},
                 {"toggle_shadows", "Shadows"},
                 {"toggle_fps", "FPS"},
                 {"toggle_team_points", "Mark friends and enemies"},
                 {"toggle_horses", "Horses"},
                 {"toggle_kills_list", "Kills list in ofline"},
                 {"toggle_kills_list_online", "Kills list in online"},
                 {"toggle_weapon_drop_shot", "Shot on button release"},
                 {"toggle_wn_food", "Hunger among the soldiers"},
                 {"toggle_wn_stamina", "Tiredness among the soldiers"},
                 {"toggle_wn_animal_food", "Hunger among animals"},
                 {"toggle_wn_ships", "Shortage of ships"}};
  // Twelve switches at 0.053 apart run from y 0.12 to 0.703. The column is full: a thirteenth
  // would land at 0.756, on top of the hint below and close to the frame-rate choice at 0.78, so
  // another switch means tightening the step or moving those two.
  for (size_t i = 0; i < std::size(toggles); ++i) {
    root.Add(OptionsToggle(toggles[i].id, {0.72f, 0.12f + 0.053f * static_cast<float>(i), 0}, toggles[i].text));
    fields[toggles[i].id] = RefTo(toggles[i].id, "gui_tumbler");
  }
  // Two lines high: the hint runs longer in most languages than in English.
  root.Add(Label("label_fps", {0.72f, 0.735f, 0}, "Switch to <30 FPS> if your phone is overheating or low FPS", 1.6f,
                 {0.42f, 0.07f, 1}));
  fields["label_fps"] = RefTo("label_fps", "gui_label");  // the window's code captions it
  // This widget is placed by its corner, so x 0.52 lines it up with the left edge of the centred
  // toggles, 0.72 - 0.4 / 2.
  Obj fps = Widget("dropdown_fps", {0.52f, 0.78f, 0}, {0.4f, 0.06f, 1});
  // The two slots of 0.2 fill the width of 0.4, one for each name. The order of the names matters
  // to whatever reads the choice by its index: 60 FPS comes first and 30 FPS second.
  fps.components.push_back(Component("gui_drop_down", {{"draw_texture", false},
                                                       {"texture_select", Art("select_frame")},
                                                       {"font_size", 1.8},
                                                       {"depth", -5},
                                                       {"slot_size", Vec2(0.2f, 0.05f)},
                                                       {"scroll_size", Vec2(0.01f, 0.02f)},
                                                       {"scale", Vec2(2, 0)},
                                                       {"names", Json::array({"60 FPS", "30 FPS"})},
                                                       {"gui_style_text", Style(0)}}));
  root.Add(std::move(fps));
  // The bottom row stays above the menu's advert banner (the lowest fourteenth of the screen).
  root.Add(Button("button_default", {0.3f, 0.87f, 0}, "Default"));
  root.Add(Button("button_save", {0.5f, 0.87f, 0}, "Save"));
  root.Add(Button("button_back", {0.7f, 0.87f, 0}, "Back"));
  fields["dropdown_fps"] = RefTo("dropdown_fps", "gui_drop_down");
  for (const char* b : {"button_default", "button_save", "button_back"}) fields[b] = RefTo(b, "gui_button2");
  // The component is made last, once the loops and the single assignments have put their
  // references into the fields. An entry added to the fields after this line would not reach it.
  root.components.push_back(Component("wn_options", fields));
  return root;
}


// Turns a window's number into the path of its template, without the ".json" that WriteWindows
// appends. Number 5, for instance, gives the "units" path, and the file there comes from
// UnitsWindow. The cases and the names given to Root have to agree, since nothing checks that a
// path returned here was written.
std::string WindowTemplate(int id) {
  switch (id) {
    case 1: return kLevelWindow;
    // This window isn't in the list that WriteWindows goes through, so its path comes from a
    // shared constant instead of a name built here.
    case 2: return kButtonOptWindow;
    case 3: return kWindows + "player_list";
    case 4: return kWindows + "winner";
    case 5: return kWindows + "units";
    case 6: return kWindows + "chat";
    case 7: return kWindows + "shop";
    case 8: return kWindows + "dialog";
    case 9: return kWindows + "menu";
    case 10: return kWindows + "fight_loss";
    case 11: return kWindows + "fight_soldiers";
    case 12: return kWindows + "vote";
    case 13: return kWindows + "custom_battle";
    case 14: return kWindows + "menu_options";
    // Numbers outside 1 to 14, such as 0 or 15, end up here. A new window needs a case of its own
    // above as well as an entry in WriteWindows.
    default: return "";
  }
}

bool WriteWindows(const Context& c) {
  // The order of this list has no bearing on the window numbers, which live in WindowTemplate
  // alone. Each file is named after the window object itself, so two windows with the same name
  // would overwrite one another.
  const Obj windows[] = {LevelWindow(),  PlayerListWindow(), WinnerWindow(),    UnitsWindow(),
                         ChatWindow(),   ShopWindow(),       MenuWindow(),      FightLossWindow(),
                         FightSoldiersWindow(), VoteWindow(),  OptionsWindow(),    DialogWindow()};
  bool ok = true;
  // The write stands to the left of && so that it runs even after an earlier one has failed. If
  // the second window can't be written, the other ten are still attempted and the function returns
  // false at the end. Putting ok first would stop the writing at the first failure.
  for (const Obj& w : windows) ok = WriteJson(c, kWindows + w.name + ".json", Template(w)) && ok;
  // The setup window is built by menu_slots, and its file name is spelled out here instead of
  // being taken from the object. It has to stay the same as the path WindowTemplate returns for
  // 13.
  ok = WriteJson(c, kWindows + "custom_battle.json", Template(menu_slots::CustomBattleSetupWindow())) && ok;
  return ok;
}

}  // namespace assets::battle
