// The tactical squad map of the field battle scene: a camera looking straight down on the
// field, the slot row along the top, the formation and command strips on the left, the engine
// target strip on the right, the back and zoom buttons, the placement pad bottom right with
// its close button, the ground arrow of a placement and the arrow towards the enemy. The
// widgets place themselves by their local position as screen fractions (y from the top).
#include <string>

#include "battle.h"
#include "battle_hud.h"

namespace assets::battle {

namespace {

using V = eng::Vector3;
using C = eng::Color;

std::string Art(const std::string& name) { return kSquadMapArt + name; }
std::string Id(const std::string& name) { return kSquadMapId + "_" + name; }

Json Style() {
  return {
      {"base", "label"}, {"fontSize", 0}, {"alignment", "MiddleCenter"}, {"normal", {{"textColor", Col(C::white())}}}};
}

Obj Button(const std::string& name, const V& at, const V& size, const std::string& text, bool held) {
  Obj o = Point(name, at);
  o.id = Id(name);
  o.scale = size;
  Json f = {{"center", true},
            {"Shadow", true},
            {"font_size", 3},
            {"depth", -2},
            {"texture", kHud + "window_button"},
            {"text", text},
            {"gui_style_text", Style()}};
  if (held) f["pressed_type"] = 2;  // read while held, never fired
  o.components.push_back(Component("gui_button2", f));
  return o;
}

// A strip of picture entries; disabled until a slot with a squad is picked.
Obj Strip(const std::string& name, const V& at, const std::string& art, int entries) {
  Obj o = Point(name, at);
  o.id = Id(name);
  Json element = Json::array();
  for (int i = 0; i < entries; ++i)
    element.push_back({{"res_texture", {{"path", Art(art + "_" + std::to_string(i))}}}});
  Json c = Component("gui_list_squad_type", {{"slot_size", 0.06},
                                             {"max_slot_size", 0.7},
                                             {"slot_step", 0.05},
                                             {"axis", 2},
                                             {"texture_select", {{"path", kHud + "select_frame"}}},
                                             {"element", element}});
  c["enabled"] = false;
  o.components.push_back(c);
  return o;
}

}  // namespace

Obj SquadMap() {
  Obj map = Point("SquadMap", {});
  map.id = kSquadMapId;
  map.active = false;

  // Orthographic, straight down; the zoom changes its size, the pan its x and z.
  Obj camera = Point("map_camera", {0, 120, -20}, {90, 0, 0});
  camera.id = Id("camera");
  camera.components.push_back(Component("Camera", {{"orthographic", true},
                                                   {"orthographicSize", 35},
                                                   {"clearFlags", 2},
                                                   {"backgroundColor", Col({0.16f, 0.2f, 0.14f, 1})},
                                                   {"nearClipPlane", 1},
                                                   {"farClipPlane", 400},
                                                   {"depth", 2}}));
  // Towards the enemy: a needle in the view's plane below the slot row, turned about the
  // view axis; it points up the screen at heading 0.
  Obj needle = Point("enemy_arrow", {0, 22, 20});
  needle.id = Id("enemy_arrow");
  needle.Add(Shape("enemy_arrow_mesh", "cone", Art("enemy_arrow"), {}, {2, 5, 2}));
  camera.Add(std::move(needle));
  map.Add(std::move(camera));

  // The destination being placed: a flat arrow on the ground pointing along +z.
  Obj arrow = Point("target_arrow", {});
  arrow.id = Id("target_arrow");
  arrow.active = false;
  arrow.Add(Shape("target_arrow_head", "cone", Art("ground_arrow"), {0, 0.6f, 2.5f}, {2.4f, 3, 2.4f}, {90, 0, 0}));
  arrow.Add(Shape("target_arrow_shaft", "box", Art("ground_arrow"), {0, 0.6f, -0.5f}, {0.8f, 0.3f, 3}));
  map.Add(std::move(arrow));

  // The slot row: one slot per squad category, icons inset, badges in the corner.
  Obj row = Point("squad_list", {0.02f, 0.02f, 0});
  row.id = Id("list");
  // Wide enough for every slot and the add tile behind the last one (14 tiles of 0.06).
  row.scale = {0.84f, 0.107f, 1};
  Json slots = Json::array();
  for (int i = 0; i < kSquadCategories; ++i)
    slots.push_back({{"index", i}, {"res_image", {{"path", Art("slot_" + std::to_string(i))}}}});
  row.components.push_back(Component("sc_squad_list", {{"slot_size", Json::array({0.06, 0.06})},
                                                       {"slot_step", 4},
                                                       {"scale", kSquadCategories},
                                                       {"scroll_size", Json::array({0.0, 0.0})},
                                                       {"back_round_size", Json::array({0.005, 0.01})},
                                                       {"texture", Art("row_back")},
                                                       {"texture_select", kHud + "select_frame"},
                                                       {"texture_plus", Art("slot_add")},
                                                       {"script_info", RefTo("info", "sc_info")},
                                                       {"objects", slots}}));
  map.Add(std::move(row));

  map.Add(Strip("list_formation", {0.01f, 0.18f, 0}, "formation", 5));
  map.Add(Strip("list_command", {0.075f, 0.18f, 0}, "command", 5));
  map.Add(Strip("list_engine", {0.93f, 0.18f, 0}, "target", 4));
  map.Add(Button("back", {0.935f, 0.07f, 0}, {0.1f, 0.08f, 1}, "Back", false));
  map.Add(Button("zoom_plus", {0.96f, 0.72f, 0}, {0.05f, 0.09f, 1}, "+", true));
  map.Add(Button("zoom_minus", {0.96f, 0.86f, 0}, {0.05f, 0.09f, 1}, "-", true));

  // The placement pad, bottom right (x 0.68 to 0.9 of the width, y 0.05 to 0.4 of the height
  // from the bottom): a drag on it pans, a press elsewhere places.
  Obj pad = Point("pad", {});
  pad.id = Id("pad");
  pad.active = false;
  Obj base = Point("pad_base", {1.58f, 1.55f, 0});
  base.scale = {0.05f, 0.05f, 1};
  base.components.push_back(Component("gui_image", {{"texture", kHud + "joystick_base"}}));
  pad.Add(std::move(base));
  pad.Add(Button("target_close", {0.79f, 0.53f, 0}, {0.12f, 0.07f, 1}, "Close", false));
  // The ring alone does not say that it moves the map rather than placing the squad.
  Obj caption = Point("pad_caption", {0.79f, 0.775f, 0});
  caption.id = Id("pad_caption");
  caption.scale = {0.17f, 0.06f, 1};
  caption.components.push_back(Component("gui_box", {{"center", true},
                                                     {"Shadow", true},
                                                     {"box", false},
                                                     {"font_size", 2},
                                                     {"text", "Drag to move the map"},
                                                     {"gui_style", Style()}}));
  pad.Add(std::move(caption));
  map.Add(std::move(pad));

  map.components.push_back(
      Component("sc_squad_controll", {{"orthographic", true},
                                      {"script_camera", RefTo(kRigId, "sc_camera2")},
                                      {"script_game", RefTo("game", "sc_game")},
                                      {"script_squad", RefTo("squad_factory", "sc_squad_new")},
                                      {"fog", Ref("fog")},
                                      {"weather", Ref("weather")},
                                      {"joystick", Ref(Id("pad"))},
                                      {"target_arrow", Ref(Id("target_arrow"))},
                                      {"enemy_arrow", Ref(Id("enemy_arrow"))},
                                      {"texture", Json::array({Art("badge_squad"), Art("badge_empty")})},
                                      {"but_squad", RefTo("hud_ui_but_squad", "gui_convas_button")},
                                      {"but_back", RefTo(Id("back"), "gui_button2")},
                                      {"button_zoom_plus", RefTo(Id("zoom_plus"), "gui_button2")},
                                      {"button_zoom_minus", RefTo(Id("zoom_minus"), "gui_button2")},
                                      {"but_target_close", RefTo(Id("target_close"), "gui_button2")},
                                      {"list_squad", RefTo(Id("list"), "sc_squad_list")},
                                      {"list_squad_type", RefTo(Id("list_formation"), "gui_list_squad_type")},
                                      {"list_squad_command", RefTo(Id("list_command"), "gui_list_squad_type")},
                                      {"list_catapult_command", RefTo(Id("list_engine"), "gui_list_squad_type")},
                                      {"main_camera", RefTo(Id("camera"), "Camera")},
                                      {"size_max_x", Json::array({-150, 150})},
                                      {"size_max_y", Json::array({-150, 150})},
                                      {"zoom_max", Json::array({20, 150})},
                                      // Normal pan area: between the strips, below the slot row. The y pair reads
                                      // (1 - bottom margin of the height, top margin of the width).
                                      {"limits_x", Json::array({0.14, 0.08})},
                                      {"limits_y", Json::array({1.0, 0.085})},
                                      {"limits_target_x", Json::array({0.68, 0.1})},
                                      {"limits_target_y", Json::array({0.95, 0.3375})}}));
  return map;
}

Obj SquadFactory() {
  Obj o = Point("SquadNew", {});
  o.id = "squad_factory";
  Json f = {{"team", 0}, {"script_game", RefTo("game", "sc_game")}, {"squad_ob", {{"template", kSquadTemplate}}}};
  o.components.push_back(Component("sc_squad_new", f));
  return o;
}

}  // namespace assets::battle
