// The town arena "NewArena" (scene 9 of the loading table): a walled ring of sand in a
// town, the battle manager of the battle scenes ("Info", "Game", "Fight" and their tables),
// the camera rig, the touch controls, and the tournament on "Arena" with its kinds, spawn
// groups and the entry and bet panels. The navmesh file is navmesh/NewArena.navmesh
// (banneret-navbake NewArena; outside the module's folders, so regenerating keeps it).
#include <cmath>
#include <string>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "battle_modes.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

using V = eng::Vector3;

const std::string kMat = "terrain/materials/";
constexpr float kPi = 3.14159265f;
constexpr float kRingRadius = 24;   // the inner face of the wall
constexpr int kWallSegments = 16;
constexpr float kGroupRadius = 13;  // where the spawn groups stand
constexpr int kSpawnGroups = 4;
constexpr int kPlacesPerGroup = 4;  // two groups a side: room for 8 a side
constexpr int kPrize = 3000;        // the entry fee is a tenth
// The purse of a player who comes without a campaign slot: the fee and the largest bet.
constexpr int kMoneyWithoutCampaign = kPrize / 10 + 5000;

// One round: soldiers on the field (both sides), kills the player needs, or survive.
struct Round {
  int max_unit, win_kill;
  bool winner;
};
// One tournament kind; the unit types index the arena clan's (8) units: 0 recruit, 1..4
// swordsmen, 5..8 fencers, 9..11 archers, by rising level.
struct Kind {
  bool player;
  std::vector<int> man_0, man_1;
  std::vector<Round> rounds;
};
// Kind 0 is the bot show (its unit types are replaced by the played kind's); 1 to 4 are the
// arenas a town may hold, from novices to veterans.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {false, {0, 1}, {0, 1}, {{8, 0, false}}},
      {true, {1, 5}, {0, 1, 5, 9}, {{2, 0, true}, {4, 1, false}, {6, 0, true}}},
      {true, {2, 6}, {1, 2, 5, 6, 10}, {{2, 0, true}, {4, 1, false}, {6, 2, false}, {4, 0, true}}},
      {true, {3, 7}, {2, 3, 6, 7, 10, 11}, {{2, 0, true}, {4, 1, false}, {6, 2, false}, {8, 0, true}}},
      {true, {4, 8}, {3, 4, 7, 8, 11}, {{2, 0, true}, {4, 1, false}, {6, 2, false}, {8, 2, false}, {2, 0, true}}},
  };
  return kinds;
}

Json KindJson(const Kind& k) {
  Json rounds = Json::array();
  for (const Round& r : k.rounds) rounds.push_back({{"max_unit", r.max_unit}, {"win_kill", r.win_kill}, {"winner", r.winner}});
  return {{"round", rounds}, {"player", k.player}, {"man_0", k.man_0}, {"man_1", k.man_1}};
}

// The floor, the wall ring with towers at the diagonals, and houses of the town beyond.
Obj ArenaGround() {
  Obj root = Point("Arena_ground", {});
  Obj outside = Shape("Ground", "plane", kMat + "ls_g_plane_0", {0, -0.05f, 0}, {400, 1, 400});
  root.Add(std::move(outside));
  Obj sand = Shape("Sand", "box", kMat + "ls_d_0", {0, -0.5f, 0}, {2 * kRingRadius + 8, 1, 2 * kRingRadius + 8});
  sand.components.push_back(Component("BoxCollider"));
  root.Add(std::move(sand));
  const float chord = 2 * (kRingRadius + 1) * std::sin(kPi / kWallSegments) + 0.6f;
  for (int i = 0; i < kWallSegments; ++i) {
    const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / kWallSegments;
    Obj wall = WallObject("Wall_" + std::to_string(i), static_cast<float>(R(chord, 2)));
    // The segment's length runs along its x; its centre sits a metre outside the ring.
    wall.position = {static_cast<float>(R((kRingRadius + 1) * std::sin(a), 2)), 0,
                     static_cast<float>(R((kRingRadius + 1) * std::cos(a), 2))};
    wall.rotation = {0, static_cast<float>(R(a * 180 / kPi, 2)), 0};
    root.Add(std::move(wall));
  }
  for (int i = 0; i < 4; ++i) {
    const float a = kPi / 4 + kPi / 2 * static_cast<float>(i);
    Obj tower = TowerObject("Tower_" + std::to_string(i));
    tower.position = {static_cast<float>(R((kRingRadius + 4) * std::sin(a), 2)), 0,
                      static_cast<float>(R((kRingRadius + 4) * std::cos(a), 2))};
    root.Add(std::move(tower));
  }
  const struct {
    V pos;
    float yaw;
    bool long_roof;
  } houses[] = {{{-44, 0, 10}, 90, true}, {{44, 0, -8}, 90, true}, {{12, 0, 46}, 0, false},
                {{-14, 0, -46}, 0, false}, {{38, 0, 36}, 45, false}, {{-38, 0, -34}, 45, false}};
  for (size_t i = 0; i < std::size(houses); ++i) {
    Obj h = HouseObject("House_" + std::to_string(i), houses[i].long_roof ? V{6, 3.5f, 11} : V{5, 3, 4},
                        houses[i].long_roof);
    h.position = houses[i].pos;
    h.rotation = {0, houses[i].yaw, 0};
    root.Add(std::move(h));
  }
  return root;
}

// Group g faces the middle from its quarter of the ring; its places stand in a short row.
Obj SpawnGroup(int g) {
  const float a = 2 * kPi * static_cast<float>(g) / kSpawnGroups;
  const float yaw = a * 180 / kPi + 180;
  Obj group = Point("spawn_group_" + std::to_string(g),
                    {static_cast<float>(R(kGroupRadius * std::sin(a), 2)), 0,
                     static_cast<float>(R(kGroupRadius * std::cos(a), 2))},
                    {0, static_cast<float>(R(yaw, 2)), 0});
  for (int p = 0; p < kPlacesPerGroup; ++p) {
    Obj place = Point("place_" + std::to_string(p), {static_cast<float>(p) * 2.5f - 3.75f, 0, 0});
    place.id = "arena_place_" + std::to_string(g) + "_" + std::to_string(p);
    group.Add(std::move(place));
  }
  return group;
}

Json TextStyle(const char* base, int font_size, const eng::Color& color) {
  return {{"base", base}, {"fontSize", font_size}, {"alignment", "MiddleCenter"}, {"normal", {{"textColor", Col(color)}}}};
}

// A widget object: placed at a screen fraction, sized by its scale (both x and y).
Obj Widget(const std::string& id, const V& at, const V& size) {
  Obj o = Point(id, at);
  o.id = id;
  o.scale = size;
  return o;
}

// Font sizes in the GUI's step, (W + H) / 300 pixels apiece: a caption's line fits its
// rectangle (the panel's labels are 6% of the height).
Obj Label(const std::string& id, const V& at, const V& size, const std::string& text, bool enabled = true,
          float font_size = 2.4f) {
  Obj o = Widget(id, at, size);
  Json f = {{"Shadow", true}, {"font_size", font_size}, {"text", text}, {"gui_style", TextStyle("label", 0, eng::Color::white())}};
  Json c = Component("gui_label", f);
  if (!enabled) c["enabled"] = false;
  o.components.push_back(c);
  return o;
}

Obj Button(const std::string& id, const V& at, const V& size, const std::string& text) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_button2", {{"Shadow", true},
                                                  {"font_size", 2.6},
                                                  {"text", text},
                                                  {"gui_style_text", TextStyle("label", 0, eng::Color::white())}}));
  return o;
}

// The entry panel (shown 5 s into the bot show) with the bet panel inside it, so no bet
// can be placed once the fight is paid; the quit button and the info label stay outside.
Obj EntryPanel() {
  Obj gui = Point("gui", {});
  gui.id = "arena_gui";
  gui.active = false;
  Obj back = Widget("arena_box", {0.3f, 0.22f, 0}, {0.4f, 0.56f, 1});
  back.components.push_back(Component("gui_box", {{"depth", 1}}));
  gui.Add(std::move(back));
  gui.Add(Label("lab_money", {0.32f, 0.24f, 0}, {0.36f, 0.06f, 1}, ""));
  gui.Add(Label("lab_payment", {0.32f, 0.31f, 0}, {0.36f, 0.06f, 1}, ""));
  gui.Add(Label("lab_profit", {0.32f, 0.38f, 0}, {0.36f, 0.06f, 1}, ""));
  Obj bets = Point("gui_bet", {});
  bets.id = "arena_gui_bet";
  bets.Add(Label("lab_bet", {0.32f, 0.46f, 0}, {0.36f, 0.06f, 1}, ""));
  bets.Add(Button("but_bet_500", {0.32f, 0.53f, 0}, {0.11f, 0.07f, 1}, "500"));
  bets.Add(Button("but_bet_2500", {0.445f, 0.53f, 0}, {0.11f, 0.07f, 1}, "2500"));
  bets.Add(Button("but_bet_5000", {0.57f, 0.53f, 0}, {0.11f, 0.07f, 1}, "5000"));
  gui.Add(std::move(bets));
  gui.Add(Button("but_fight", {0.32f, 0.66f, 0}, {0.17f, 0.08f, 1}, "Fight"));
  gui.Add(Button("but_exit", {0.51f, 0.66f, 0}, {0.17f, 0.08f, 1}, "Exit"));
  return gui;
}

Obj ArenaObject() {
  Obj arena = Point("Arena", {});
  arena.id = "arena";
  Json types = Json::array();
  for (const Kind& k : Kinds()) types.push_back(KindJson(k));
  Obj groups = Point("spawn_points", {});
  Json spawn = Json::array();
  for (int g = 0; g < kSpawnGroups; ++g) {
    Json places = Json::array();
    for (int p = 0; p < kPlacesPerGroup; ++p) places.push_back(Ref("arena_place_" + std::to_string(g) + "_" + std::to_string(p)));
    spawn.push_back({{"_transform", places}});
    groups.Add(SpawnGroup(g));
  }
  arena.Add(std::move(groups));
  arena.Add(EntryPanel());
  // Top middle: the HUD's menu and camera buttons hold the right-hand column.
  arena.Add(Button("but_quit", {0.46f, 0.02f, 0}, {0.08f, 0.06f, 1}, "X"));
  arena.Add(Label("lab_info", {0.15f, 0.1f, 0}, {0.7f, 0.08f, 1}, "", false, 4));
  const auto button = [](const char* id) { return battle::RefTo(id, "gui_button2"); };
  const auto label = [](const char* id) { return battle::RefTo(id, "gui_label"); };
  arena.components.push_back(Component("sc_arena", {{"profit", kPrize},
                                                    {"type", types},
                                                    {"spawn_pints", spawn},
                                                    {"team_points", Json::array({Json::object(), Json::object()})},
                                                    {"_camera", Ref("camera_rig")},
                                                    {"input_canvas_ob", Ref("input")},
                                                    {"gui", Ref("arena_gui")},
                                                    {"gui_bet", Ref("arena_gui_bet")},
                                                    {"but_exit", button("but_exit")},
                                                    {"but_quit", button("but_quit")},
                                                    {"but_fight", button("but_fight")},
                                                    {"but_bet_500", button("but_bet_500")},
                                                    {"but_bet_2500", button("but_bet_2500")},
                                                    {"but_bet_5000", button("but_bet_5000")},
                                                    {"lab_payment", label("lab_payment")},
                                                    {"lab_profit", label("lab_profit")},
                                                    {"lab_bet", label("lab_bet")},
                                                    {"lab_info", label("lab_info")},
                                                    {"lab_money", label("lab_money")},
                                                    {"script_game", battle::RefTo("game", "sc_game")},
                                                    {"script_info", battle::RefTo("info", "sc_info")},
                                                    {"script_fight", battle::RefTo("fight", "sc_fight")}}));
  return arena;
}

}  // namespace

bool WriteArena(const Context& c) {
  Json objects = Json::array();
  Obj camera = SceneCamera({0, 20, -36}, {30, 0, 0}, {0.62f, 0.74f, 0.88f, 1}, 800);
  objects.push_back(battle::CameraRig(camera, false).ToJson());
  objects.push_back(SceneSun(1.0f).ToJson());

  Obj info = Point("Info", {});
  info.id = "info";
  // A campaign slot's main file replaces the money when there is one.
  info.components.push_back(Component("sc_info", {{"content", "campaign"}, {"money", kMoneyWithoutCampaign}}));
  objects.push_back(info.ToJson());
  // The round modes' tables and markers keep the battle manager's scene rules; the arena
  // itself plays the campaign battle mode (0), whose start runs the arena's bot show.
  Obj spawn = Point("Spawn", {});
  Obj game = Point("Game", {});
  game.id = "game";
  game.components.push_back(battle::GameComponent());
  battle::AddInterfaceSound(game);
  game.Add(battle::BoneAnimationObject());
  game.Add(battle::ShatterObject());
  battle::AddProjectiles(game);
  battle::AddRoundModes(game, spawn);
  // The battle window manager the player controller reports to.
  game.Add(battle::WindowsObject());
  battle::AddPlayer(game, "windows", "fight");
  Json& f = game.components[0]["fields"];
  f["game_mod"] = 0;
  f["script_info"] = battle::RefTo("info", "sc_info");
  f["scrip_fight"] = battle::RefTo("fight", "sc_fight");
  f["script_arena"] = battle::RefTo("arena", "sc_arena");
  objects.push_back(game.ToJson());
  // Computer soldiers search enemies only with the field-battle driver at hand.
  Obj fight = Point("Fight", {});
  fight.id = "fight";
  // The soldiers read the driver's switches, but the arena fields its own men: the driver's
  // army work stays off (the arena plays the campaign battle mode).
  Json driver = Component("sc_fight", Json::object());
  driver["enabled"] = false;
  fight.components.push_back(std::move(driver));
  objects.push_back(fight.ToJson());

  // The touch controls, shown while the player's soldier fights.
  objects.push_back(battle::HudCanvas(false).ToJson());

  Obj landscape = Point("Landscape", {});
  landscape.Add(ArenaGround());
  objects.push_back(landscape.ToJson());
  objects.push_back(SceneWeather().ToJson());
  objects.push_back(spawn.ToJson());
  objects.push_back(ArenaObject().ToJson());
  objects.push_back(SceneMusic(1).ToJson());  // the battle's tracks

  Obj nav = Point("NavMesh", {});
  nav.components.push_back(Component(
      "NavMeshSurface",
      {{"data_path", "navmesh/NewArena"}, {"scene_id", "NewArena"}, {"cell_size", 0.4}, {"cell_height", 0.2}}));
  objects.push_back(nav.ToJson());
  return WriteJson(c, "scenes/NewArena.json", {{"objects", objects}});
}

}  // namespace assets::terrain
