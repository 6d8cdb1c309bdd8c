// The sea battle scenes: the open shore "Fight_sea" and the harbour "Fight_port". Each carries
// the battle objects of the field battle ("Info", "Game", "Fight", "Landscape", "Weather",
// "Fog", "Spawn") and a navmesh surface baked into navmesh/<scene>.navmesh (banneret-navbake
// <scene>).
//
// Land lies north of the shore line at z = kShore on the castle ground, the sea south of it.
// Three landing ships of the first-generation template start far out and sail north to the
// shore, where their ramps come down onto the land. The defenders (team 0, the driver's
// tactic team) form up inland, the attackers' spawn points are on the beach where the ships
// land, so both armies stand on the baked ground. The port adds a stone quay along the shore
// and houses behind it, and the defenders' first-generation machines: a tower at each end of
// the quay and a catapult behind the houses.
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "modules.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

using V = eng::Vector3;

constexpr float kShore = -55;       // the land's south edge
constexpr float kLandTop = 0.3f;    // the ramp's end rests at this height
constexpr float kLanding = -63;     // a landed ship's origin: bow at the shore, ramp over it
constexpr int kWaterLayer = 4;      // what the stones tell a splash by
const float kShipX[] = {-25, 0, 25};

struct Layout {
  const char* scene;
  bool port;
};

Obj Empty(const std::string& name, const V& pos = {}, const V& rot = {}) {
  Obj o;
  o.name = name;
  o.position = pos;
  o.rotation = rot;
  return o;
}

Obj Marker(const std::string& id, const V& pos, const V& rot = {}) {
  Obj o = Empty(id, pos, rot);
  o.id = id;
  return o;
}

// Gives every id of a template tree, and every reference to one, the prefix, so several
// copies live in one scene.
void Prefix(Json& j, const std::string& prefix) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if ((it.key() == "id" || it.key() == "ref") && it.value().is_string())
        it.value() = prefix + it.value().get<std::string>();
      else
        Prefix(it.value(), prefix);
    }
  } else if (j.is_array()) {
    for (Json& e : j) Prefix(e, prefix);
  }
}

// The landing ship as its template's generator writes it.
Json ShipTemplate(const Context& c) {
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("banneret-sea-ship-" + std::to_string(::getpid()));
  Context t = c;
  t.out = tmp;
  Json ship;
  if (RunSiegeOld(t)) {
    std::ifstream in(tmp / "figures/siege_old/ship.json");
    const Json file = Json::parse(in, nullptr, false);
    if (!file.is_discarded() && file.contains("objects") && file["objects"].is_array() && file["objects"].size() == 1)
      ship = file["objects"][0];
  }
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);
  return ship;
}

// The first-generation machines the harbour's defenders hold, as their generator writes them:
// by file name under figures/siege_old, null where one is missing.
std::vector<Json> OldMachines(const Context& c, const std::vector<std::string>& names) {
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("banneret-sea-machines-" + std::to_string(::getpid()));
  Context t = c;
  t.out = tmp;
  std::vector<Json> out(names.size());
  if (RunSiegeOld(t))
    for (size_t i = 0; i < names.size(); ++i) {
      std::ifstream in(tmp / ("figures/siege_old/" + names[i] + ".json"));
      const Json file = Json::parse(in, nullptr, false);
      if (!file.is_discarded() && file.contains("objects") && file["objects"].is_array() && file["objects"].size() == 1)
        out[i] = file["objects"][0];
    }
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);
  return out;
}

// The harbour's defence (side 0): an archer tower and a stone-throwing tower at the ends of
// the quay, and a self-driven catapult behind the houses. None needs a crew.
bool AddHarbourMachines(const Context& c, Json& objects) {
  struct Place {
    const char* file;
    const char* prefix;
    V at;
    bool moves;  // left out of the bake: it drives off its place
  };
  const Place places[] = {{"tower_old_archer", "harbour_archer_", {-57, kLandTop, kShore + 6}, false},
                          {"tower_old_stone", "harbour_stone_", {57, kLandTop, kShore + 6}, false},
                          {"catapult_old", "harbour_catapult_", {0, kLandTop, -8}, true}};
  std::vector<std::string> names;
  for (const Place& p : places) names.push_back(p.file);
  const std::vector<Json> machines = OldMachines(c, names);
  for (size_t i = 0; i < machines.size(); ++i) {
    if (machines[i].is_null()) return false;
    Json m = machines[i];
    Prefix(m, places[i].prefix);
    m["name"] = std::string(places[i].prefix) + "machine";
    m["position"] = Vec(places[i].at);
    m["rotation"] = Vec({0, 180, 0});  // facing the sea
    for (Json& comp : m["components"])
      if (comp.value("type", "") == "sc_siege_old") comp["fields"]["team"] = 0;
    if (places[i].moves) m["components"].push_back(Component("NavMeshModifier", {{"ignore_from_build", true}}));
    objects.push_back(m);
  }
  return true;
}

// One ship out at sea with its route to the shore under "Ships/route_<i>"; the attackers'
// side (1) owns it.
Json ShipObject(const Json& tmpl, int i, Obj& routes, Json& route_points) {
  const std::string prefix = "ship" + std::to_string(i) + "_";
  const float x = kShipX[i];
  Obj route = Empty("route_" + std::to_string(i));
  route_points = Json::array();
  const float z[] = {-100, kLanding};
  for (int k = 0; k < 2; ++k) {
    Obj p = Marker(prefix + "point_" + std::to_string(k), {x, 0, z[k]});
    route_points.push_back(Ref(p.id));
    route.Add(std::move(p));
  }
  routes.Add(std::move(route));

  Json ship = tmpl;
  Prefix(ship, prefix);
  // The ship's own collider goes off when it lands; the deck, its rails and the ramp stay
  // solid, so the soldiers released from their places stand on the deck and walk down the
  // ramp ashore rather than over the side into the sea.
  std::function<void(Json&)> solid = [&solid](Json& o) {
    const std::string name = o.value("name", "");
    if (name == "rail" && o.contains("components")) o["components"].push_back(Component("BoxCollider"));
    // The deck's collider reaches forward under the ramp's hinge: no seam to sink into.
    if (name == "deck" && o.contains("components"))
      o["components"].push_back(Component("BoxCollider", {{"center", Vec({0, 0, 0.02f})}, {"size", Vec({1, 1, 1.04f})}}));
    // The ramp's collider is as wide as the deck, with unseen side boards: a soldier walking
    // off the deck's front corners or down the ramp at a slant stays on it.
    if (name == "ramp" && o.contains("components"))
      o["components"].push_back(Component("BoxCollider", {{"size", Vec({1.6f, 1, 1})}}));
    if (name == "platform")
      for (int side : {-1, 1}) {
        Obj board = Empty("ramp_side", {side * 1.95f, 0.5f, 2});
        board.components.push_back(Component("BoxCollider", {{"size", Vec({0.1f, 1, 4})}}));
        o["children"].push_back(board.ToJson());
      }
    if (o.contains("children"))
      for (Json& child : o["children"]) solid(child);
  };
  solid(ship);
  ship["name"] = "ship_" + std::to_string(i);
  ship["position"] = Vec({x, 0, -140});
  ship["components"].push_back(Component("NavMeshModifier", {{"ignore_from_build", true}}));
  for (Json& comp : ship["components"]) {
    if (comp.value("type", "") == "sc_ship") {
      comp["fields"]["target_point"] = route_points;
      comp["fields"]["script_fight"] = battle::RefTo("fight", "sc_fight");
      // The ships are in the scene from its start, so the battle driver's restart finds them
      // active: with `ship` it lists their places, and the first wave boards them.
      comp["fields"]["ship"] = true;
    }
    if (comp.value("type", "") == "sc_siege_old") comp["fields"]["team"] = 1;
  }
  return ship;
}

// The driver's tactic points: defending archers along the top of the beach, swordsmen
// behind them, the attackers' gathering where the ramps come down.
Obj DefencePoints() {
  Obj points = Empty("defence_points");
  Obj archers = Empty("point_archer");
  int n = 0;
  for (float x = -30; x <= 30; x += 5) archers.Add(Empty("archer_" + std::to_string(n++), {x, kLandTop, -30}, {0, 180, 0}));
  points.Add(std::move(archers));
  Obj sworders = Empty("point_sworder");
  n = 0;
  for (float x = -12; x <= 12; x += 4) sworders.Add(Empty("sworder_" + std::to_string(n++), {x, kLandTop, -38}, {0, 180, 0}));
  points.Add(std::move(sworders));
  Obj attack = Empty("point_attack");
  n = 0;
  for (float x : kShipX) attack.Add(Empty("attack_" + std::to_string(n++), {x, kLandTop, kShore + 6}));
  points.Add(std::move(attack));
  return points;
}

// The driver: entry 0 of each pair the attackers' beach, entry 1 the defenders' ground
// inland, nearer to farther.
Obj FightObject(const Json& ships) {
  Obj fight = Empty("Fight");
  fight.id = "fight";
  const float inland[] = {-20, 0, 20};
  Json points = Json::array(), pairs = Json::array();
  for (int i = 0; i < 3; ++i) {
    for (int side = 0; side < 2; ++side) {
      const int n = i * 2 + side;
      const V at = side == 0 ? V{static_cast<float>(i - 1) * 20, 0, -42} : V{0, 0, inland[i]};
      Obj p = Empty("spawn_unit_" + std::to_string(n), at, side == 1 ? V{0, 180, 0} : V{});
      p.id = "fight_spawn_" + std::to_string(n);
      points.push_back(Ref(p.id));
      fight.Add(std::move(p));
    }
    pairs.push_back({{"value", Json::array({i * 2, i * 2 + 1})}});
  }
  Obj horn = battle::SoundSource("fight_horn", {0, 8, 0}, 30, 400);
  horn.components[0]["fields"]["clip"] = "audio/horn/0";
  horn.components[0]["fields"]["spatial_blend"] = 0.0;
  fight.Add(std::move(horn));
  Obj support = Marker("support_area", {0, 0, 25});
  support.components.push_back(Component("sc_area", {{"width", 12}, {"height", 6}}));
  fight.Add(std::move(support));
  Obj tactic = DefencePoints();
  const Json tactic_points = TacticPoints(tactic);
  fight.Add(std::move(tactic));
  fight.components.push_back(Component("sc_fight", {{"spawn_unit", points},
                                                    {"spawn_combination", pairs},
                                                    {"fight_near_commbin", 1},
                                                    {"fight_far_commbin", 2},
                                                    {"fight_sit", Json::array({Json::object(), Json::object()})},
                                                    {"FU_all", Json::array({Json::object(), Json::object()})},
                                                    {"audio_horn", battle::RefTo("fight_horn", "AudioSource")},
                                                    {"castle", true},
                                                    {"water_fight", true},
                                                    {"tactic_team", 0},
                                                    {"step_castle", 1},
                                                    {"siege_ship", ships},
                                                    {"support_area", Json::array({battle::RefTo("support_area", "sc_area")})}}));
  fight.components.back()["fields"].update(tactic_points);
  return fight;
}

// The harbour: a stone quay along the shore with bollards, and houses behind it.
Obj Port() {
  Obj port = Empty("Port");
  Obj quay = Shape("quay", "box", "terrain/castle/materials/wall_0", {0, kLandTop - 0.6f, kShore + 4}, {120, 1.2f, 8});
  quay.id = "quay";
  quay.components.push_back(Component("BoxCollider"));
  port.Add(std::move(quay));
  for (float x = -50; x <= 50; x += 10)
    port.Add(Shape("bollard", "cylinder", "terrain/castle/materials/wall_1", {x, kLandTop + 0.3f, kShore + 0.6f},
                   {0.4f, 0.3f, 0.4f}));
  int n = 0;
  for (float x : {-40.0f, -30.0f, 30.0f, 40.0f, -45.0f, 45.0f}) {
    const bool back = n >= 4;
    Obj h = HouseObject("house_" + std::to_string(n), {6, 4.0f + (n % 2), 5}, n % 2 == 1);
    h.position = {x, kLandTop, back ? -12.0f : -24.0f};
    h.rotation = {0, 180, 0};
    port.Add(std::move(h));
    ++n;
  }
  return port;
}

bool WriteSeaScene(const Context& c, const Layout& l, const Json& ship_template) {
  Json objects = Json::array();
  Obj camera = SceneCamera({-30, 16, -95}, {14, 25, 0}, {0.62f, 0.74f, 0.88f, 1}, 1500);
  camera.components.push_back(Component("sc_post_process"));
  objects.push_back(battle::CameraRig(camera, true).ToJson());
  Obj sun = SceneSun(1.0f);
  sun.id = "sun";
  objects.push_back(sun.ToJson());
  Obj info = Empty("Info");
  info.id = "info";
  info.components.push_back(Component("sc_info", {{"content", "campaign"}}));
  objects.push_back(info.ToJson());

  // Both round-mode sides stand on land: the attackers' on the beach, the defenders inland.
  Obj spawn = Empty("Spawn");
  spawn.Add(Empty("team_0", {0, 0, -40}));
  spawn.Add(Empty("team_1", {0, 0, 40}, {0, 180, 0}));
  Obj game = SceneBattleGame(spawn);
  Json& fields = game.components[0]["fields"];
  // Walls, houses and the shore stand in the way: bots walk the baked mesh's paths.
  fields["navmesh"] = true;
  Json& setting = fields["game_setting"];
  setting["horses"] = false;

  Obj ships_root = Empty("Ships");
  Obj routes = Empty("Routes");
  Json ships = Json::array(), ship_slots = Json::array(), fight_ships = Json::array();
  for (int i = 0; i < 3; ++i) {
    Json route;
    ships.push_back(ShipObject(ship_template, i, routes, route));
    const std::string id = "ship" + std::to_string(i) + "_ship";
    ship_slots.push_back({{"ship", battle::RefTo(id, "sc_ship")}});
    fight_ships.push_back(battle::RefTo(id, "sc_siege_old"));
  }
  ships_root.Add(std::move(routes));
  setting["ship"] = ship_slots;

  objects.push_back(game.ToJson());
  objects.push_back(battle::HudCanvas(true).ToJson());
  objects.push_back(battle::SquadMap().ToJson());
  objects.push_back(battle::SquadFactory().ToJson());
  objects.push_back(FightObject(fight_ships).ToJson());

  // The land on the castle ground the builder dresses, the sea south of it.
  Obj landscape = Empty("Landscape");
  landscape.id = "landscape";
  const float land_len = 150 - kShore;
  Obj ground = Shape("Ground", "box", "terrain/materials/ls_g_plane_0", {0, kLandTop - 0.5f, kShore + land_len / 2},
                     {300, 1, land_len});
  ground.id = "castle_ground";
  ground.components.push_back(Component("BoxCollider"));
  landscape.Add(std::move(ground));
  Json rows = Json::array();
  for (const Landscape& row : Landscapes()) rows.push_back(CastleLandscapeRow(row));
  landscape.components.push_back(
      Component("sc_ls_castle", {{"script_game", battle::RefTo("game", "sc_game")},
                                 {"script_weather", battle::RefTo("weather", "sc_weather_new")},
                                 {"post_process", battle::RefTo("main_camera", "sc_post_process")},
                                 {"mesh", Ref("castle_ground")},
                                 {"direction_light", battle::RefTo("sun", "Light")},
                                 {"land_scape", rows}}));
  objects.push_back(landscape.ToJson());

  // The water: its surface on the water layer for the stones' splash, left out of the bake.
  Obj sea = Empty("Sea");
  const float sea_len = kShore + 150;
  Obj water = Shape("water", "box", "terrain/global/materials/water_3", {0, -0.05f, kShore - sea_len / 2},
                    {300, 0.1f, sea_len});
  water.id = "water";
  water.layer = kWaterLayer;
  water.components.push_back(Component("BoxCollider"));
  water.components.push_back(Component("NavMeshModifier", {{"ignore_from_build", true}}));
  sea.Add(std::move(water));
  sea.Add(Shape("sea_bottom", "box", "terrain/global/materials/sea_bottom", {0, -3.5f, kShore - sea_len / 2},
                {300, 1, sea_len}));
  objects.push_back(sea.ToJson());

  if (l.port) {
    objects.push_back(Port().ToJson());
    if (!AddHarbourMachines(c, objects)) return false;
  }
  objects.push_back(ships_root.ToJson());
  for (const Json& s : ships) objects.push_back(s);

  objects.push_back(SceneBattleWeather(true).ToJson());
  objects.push_back(SceneBattleFog().ToJson());
  objects.push_back(SceneMusic(1).ToJson());  // the battle's tracks
  objects.push_back(spawn.ToJson());

  objects.push_back(SceneNavMesh(l.scene).ToJson());
  return WriteJson(c, std::string("scenes/") + l.scene + ".json", {{"objects", objects}});
}

}  // namespace

bool WriteSeaScenes(const Context& c) {
  const Json ship = ShipTemplate(c);
  if (ship.is_null()) return false;
  bool ok = true;
  for (const Layout& l : {Layout{"Fight_sea", false}, Layout{"Fight_port", true}}) ok = WriteSeaScene(c, l, ship) && ok;
  return ok;
}

}  // namespace assets::terrain
