// The round modes' part of a battle scene's "Game": each mode's rules (game_mod_info, by
// EnumGameMod), the three team slots (names, colours, flag announcements), the spawn areas
// with their rectangles, the flag and bomb points, an empty per-mode object list, the
// templates of the flag, its base and the bomb, and the connection logic with the scene's
// network view of "Game".
#include "battle_modes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "battle.h"
#include "data/records/battle.h"
#include "data/records/interface.h"
#include "png_file.h"

namespace assets::battle {

namespace {

using V = eng::Vector3;
using C = eng::Color;
using M = EnumGameMod;

const std::string kMaterials = kFolder + "materials/";
std::string Mat(const std::string& name) { return kMaterials + name; }

// One mode's rules. Timers are seconds; scores are rounds or lives a team may lose.
struct Mode {
  M mode;
  int score, game_timer, spawn_timer, buy_timer;
  int start_money, winner_money, loser_money, max_money, money_for_kill;
  bool round;  // participants, progression and a unit to choose
};
// A kill earns the victim's level × 7 (21 to 42 for the online unit types) times
// money_for_kill.
const Mode kModes[kGameModes] = {
    {M::Battle, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {M::Standard, 5, 150, 0, 20, 800, 3000, 1500, 16000, 10, true},
    {M::BattleOfNations, 100, 600, 5, 0, 0, 0, 0, 0, 0, true},
    {M::WeaponRace, 100, 600, 5, 0, 0, 0, 0, 0, 0, true},
    {M::Mercenaries, 100, 600, 5, 0, 0, 0, 0, 0, 0, true},
    {M::CaptureFlag, 3, 600, 5, 0, 0, 0, 0, 0, 0, true},
    {M::Bomb, 5, 180, 10, 0, 0, 0, 0, 0, 0, true},
    {M::Dynamic, 100, 600, 5, 0, 800, 0, 0, 16000, 10, true},
    {M::OneKick, 50, 300, 3, 0, 0, 0, 0, 0, 0, true},
    {M::CustomBattle, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {M::Arena, 10, 300, 5, 0, 0, 0, 0, 0, 0, true},
    {M::Empty, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
};
constexpr int kExperienceSteps = 10;

// Team slot s: colour s, and the row of the team-name table ("Green Team", "Red Team",
// "Blue Team") that matches it. Teams 0 and 1 have their flag announcements.
struct Slot {
  const char* colour;
  C color;
  int name_row;
};
const Slot kSlots[kTeamSlots] = {
    {"red", {0.85f, 0.2f, 0.2f, 1}, 1},
    {"blue", {0.2f, 0.35f, 0.9f, 1}, 2},
    {"green", {0.25f, 0.7f, 0.25f, 1}, 0},
};
constexpr int kAnnouncedTeams = 2;

Json ModeInfo(const Mode& m) {
  Json team = Json::array();
  for (int s = 0; s < kTeamSlots; ++s) team.push_back({{"color", s}});
  Json steps = Json::array();
  if (m.round)
    for (int i = 0; i < kExperienceSteps; ++i)
      // Weapon races step through weapons quickly; unit groups take longer.
      steps.push_back(m.mode == M::WeaponRace ? 40 + 20 * i : 100 + 50 * i);
  // Every round mode but the arena starts with the choice of a unit.
  // The custom battle starts in its set-up window.
  EnumWindow start = m.round && m.mode != M::Arena ? EnumWindow::units : EnumWindow::none;
  if (m.mode == M::CustomBattle) start = EnumWindow::custom_battle;
  return {{"game_mod", static_cast<int>(m.mode)},
          {"start_window", static_cast<int>(start)},
          {"team", team},
          {"start_team", 0},
          {"score", m.score},
          {"game_timer", m.game_timer},
          {"spawn_timer", m.spawn_timer},
          {"buy_timer", m.buy_timer},
          {"start_money", m.start_money},
          {"winner_money", m.winner_money},
          {"loser_money", m.loser_money},
          {"max_money", m.max_money},
          {"money_for_kill", m.money_for_kill},
          {"experience_max", steps}};
}

Json Announcement(const std::string& event, int team) {
  Json sound = Json::array();
  if (team < kAnnouncedTeams) sound.push_back("audio/" + event + "/" + std::to_string(team) + "/0_english");
  return {{"volume", 1.0}, {"sound", sound}};
}

Json TeamInfo(int s) {
  Json j = {{"all_mod", {{"name", kSlots[s].name_row}}}};
  for (const char* e : {"flag_taken", "flag_droped", "flag_returned", "flag_scored"}) j[e] = Announcement(e, s);
  return j;
}

Json TeamColor(int s) {
  const std::string c = kSlots[s].colour;
  return {
      {"color", Col(kSlots[s].color)}, {"mat_team_point", Mat("team_" + c)}, {"mat_select_point", Mat("select_" + c)}};
}

// A spawn rectangle: ± width in x and ± height in z around its object.
Obj Rectangle(const std::string& id, const V& pos, float yaw, float width, float height) {
  Obj o = Point(id, pos, {0, yaw, 0});
  o.id = id;
  o.components.push_back(Component("sc_area", {{"width", R(width)}, {"height", R(height)}}));
  return o;
}

Obj Marker(const std::string& id, const V& pos, float yaw = 0) {
  Obj o = Point(id, pos, {0, yaw, 0});
  o.id = id;
  return o;
}

// Where the sides stand on the open field: 0 and 1 face each other along z, as the field
// battle's armies do; 2 on the western flank in two rectangles.
struct Area {
  std::vector<Obj> rects;
  std::string flag_point;  // id, or empty
};

std::vector<Area> SpawnAreas(Obj& spawn) {
  std::vector<Area> areas(3);
  areas[0].rects.push_back(Rectangle("spawn_area_0_0", {0, 0, -40}, 0, 15, 15));
  areas[1].rects.push_back(Rectangle("spawn_area_1_0", {0, 0, 40}, 180, 15, 15));
  areas[2].rects.push_back(Rectangle("spawn_area_2_0", {-40, 0, -12}, 90, 12, 10));
  areas[2].rects.push_back(Rectangle("spawn_area_2_1", {-40, 0, 12}, 90, 12, 10));
  // The flags stand behind their sides.
  spawn.Add(Marker("flag_point_0", {0, 0, -52}));
  spawn.Add(Marker("flag_point_1", {0, 0, 52}, 180));
  areas[0].flag_point = "flag_point_0";
  areas[1].flag_point = "flag_point_1";
  // The bomb starts before side 0 and is planted at one of two points before side 1.
  spawn.Add(Marker("bomb_base_point", {0, 0, -30}));
  spawn.Add(Marker("bomb_target_0", {-20, 0, 25}));
  spawn.Add(Marker("bomb_target_1", {20, 0, 25}));
  return areas;
}

}  // namespace

void AddRoundModes(Obj& game, Obj& spawn) {
  if (game.id.empty()) game.id = "game";
  Json* component = nullptr;
  for (Json& c : game.components)
    if (c.value("type", "") == "sc_game") component = &c;
  if (!component) return;
  Json& f = (*component)["fields"];

  Json info = Json::array();
  for (const Mode& m : kModes) info.push_back(ModeInfo(m));
  f["game_mod_info"] = info;
  Json teams = Json::array(), colors = Json::array(), control = Json::array();
  for (int s = 0; s < kTeamSlots; ++s) {
    teams.push_back(TeamInfo(s));
    colors.push_back(TeamColor(s));
    control.push_back(Json::object());  // each team's horses and catapults of the round modes
  }
  f["team_info"] = teams;
  f["team_color"] = colors;
  f["team_controll"] = control;
  // The bomb mode's bomb is the siege bomb with its fuse and burst; its explosion deals the
  // damage (the first of the manager's list) and shows the effect (by the bomb's index).
  f["res_object"] = {{"flag", {{"path", kRound + "flag"}}},
                     {"flag_base", {{"path", kRound + "flag_base"}}},
                     {"bomb", {{"path", "figures/siege/bomb"}}}};
  f["explosion"] = Json::array({{{"template", "figures/siege/explosion"}}});
  f["res_explosion_effect"] = {{"path", Json::array({"figures/siege/explosion_effect"})}};

  Json& setting = f["game_setting"];
  setting["catapults"] = true;
  setting["horses"] = true;
  // The ground is sought from this high above a spawn point on the open field's hills.
  setting["spawn_height"] = 50;
  Json areas = Json::array();
  for (Area& a : SpawnAreas(spawn)) {
    Json rects = Json::array();
    for (Obj& r : a.rects) {
      rects.push_back(RefTo(r.id, "sc_area"));
      spawn.Add(std::move(r));
    }
    Json area = {{"catapults", true}, {"defence", false}, {"attack", false}};
    if (!a.flag_point.empty()) area["flag_point"] = Ref(a.flag_point);
    area["area"] = rects;
    areas.push_back(area);
  }
  setting["spawn_area"] = areas;
  Json mods = Json::array();
  for (int m = 0; m < kGameModes; ++m)
    mods.push_back({{"game_mod", m}, {"deactivate_object", Json::array()}, {"create_object", Json::array()}});
  setting["mod"] = mods;
  setting["bomb_base_point"] = Ref("bomb_base_point");
  setting["bomb_target_point"] = Json::array({Ref("bomb_target_0"), Ref("bomb_target_1")});

  // The connection logic's message colours: 0 chat, 2 departures and bans, 3 joins (1 unused).
  Json colours = Json::array();
  for (const eng::Color32& c : {eng::Color32{255, 255, 255, 255}, eng::Color32{200, 200, 200, 255},
                                eng::Color32{255, 110, 100, 255}, eng::Color32{120, 230, 120, 255}})
    colours.push_back(Json::array({c.r, c.g, c.b, c.a}));
  game.components.push_back(Component("sc_net_work", {{"color_network", colours}}));
  game.components.push_back(Component("NetworkView", {{"view_id", kGameViewId}}));
  f["net_view"] = RefTo(game.id, "NetworkView");
  f["script_network"] = RefTo(game.id, "sc_net_work");
}

namespace {

// The cloth of each team: its colour with a pale band across the middle.
std::string ClothPath(int s) { return kRound + "cloth_" + std::to_string(s); }
std::string ClothPng(const C& colour) {
  constexpr int kW = 32, kH = 20;
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::vector<uint8_t> px;
  px.reserve(kW * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool band = y >= 8 && y < 12;
      const float k = band ? 0.6f : 0.0f;  // towards white
      for (float c : {colour.r, colour.g, colour.b}) px.push_back(byte(c + (1 - c) * k));
      px.push_back(255);
    }
  return png_file::Encode(kW, kH, px.data());
}

// A pole standing up from the base with the cloth near its top. The flag dresses every
// direct child with a renderer in its team's cloth, so the pole's renderer sits one level
// down, under "staff".
Obj StandingFlag() {
  Obj mesh = Point("mesh", {});
  mesh.id = "flag_mesh";
  mesh.Add(Shape("cloth", "box", Mat("flag_cloth"), {0.33f, 2.15f, 0}, {0.6f, 0.45f, 0.02f}));
  mesh.Add(Point("staff", {})).Add(Shape("pole", "cylinder", Mat("pole"), {0, 1.25f, 0}, {0.06f, 1.25f, 0.06f}));
  return mesh;
}

// The same parts lying on the ground, in the same order.
Obj DroppedFlag() {
  Obj dropped = Point("dropped", {});
  dropped.id = "flag_dropped";
  dropped.active = false;
  dropped.Add(Shape("cloth", "box", Mat("flag_cloth"), {0.33f, 0.03f, 2.15f}, {0.6f, 0.02f, 0.45f}));
  dropped.Add(Point("staff", {}))
      .Add(Shape("pole", "cylinder", Mat("pole"), {0, 0.06f, 1.25f}, {0.06f, 1.25f, 0.06f}, {90, 0, 0}));
  return dropped;
}

Obj Flag() {
  Obj root = Point("flag", {});
  root.id = "flag";
  Json cloths = Json::array();
  for (int s = 0; s < kTeamSlots; ++s) cloths.push_back(ClothPath(s));
  root.components.push_back(Component("sc_flag", {{"net_view", RefTo("flag", "NetworkView")},
                                                  {"mesh", Ref("flag_mesh")},
                                                  {"dropped", Ref("flag_dropped")},
                                                  {"texture", cloths}}));
  root.components.push_back(Component("NetworkView"));
  root.Add(StandingFlag());
  root.Add(DroppedFlag());
  return root;
}

Obj FlagBase() {
  Obj root = Point("flag_base", {});
  root.Add(Shape("plinth", "cylinder", Mat("flag_base"), {0, 0.05f, 0}, {1.6f, 0.05f, 1.6f}));
  return root;
}

}  // namespace

bool WriteRoundTemplates(const Context& c) {
  bool ok = WriteJson(c, kRound + "flag.json", Template(Flag()));
  ok = WriteJson(c, kRound + "flag_base.json", Template(FlagBase())) && ok;
  ok = WriteJson(c, Mat("flag_base") + ".mat.json", MaterialJson("Standard", {0.55f, 0.53f, 0.5f, 1})) && ok;
  for (int s = 0; s < kTeamSlots; ++s) ok = Write(c, ClothPath(s) + ".png", ClothPng(kSlots[s].color)) && ok;
  ok = WriteJson(c, Mat("flag_cloth") + ".mat.json", MaterialJson("Standard", {1, 1, 1, 1}, ClothPath(0))) && ok;
  for (const Slot& s : kSlots) {
    // The badge over a soldier, and the half-clear ring under him.
    ok = WriteJson(c, Mat(std::string("team_") + s.colour) + ".mat.json", MaterialJson("Unlit/Color", s.color)) && ok;
    const C ring{s.color.r, s.color.g, s.color.b, 0.5f};
    ok = WriteJson(c, Mat(std::string("select_") + s.colour) + ".mat.json", MaterialJson("Unlit/Transparent", ring)) &&
         ok;
  }
  return ok;
}

}  // namespace assets::battle
