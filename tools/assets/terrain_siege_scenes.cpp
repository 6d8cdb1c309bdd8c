// The land siege scenes: the castle "FightCastleNew", the great town "FightBigTownTower" and
// the village "FightVillageNew". Each carries the battle objects of the field battle ("Info",
// "Game", "Fight", "Landscape", "Weather", "Fog", "Spawn") and a navmesh surface baked into
// navmesh/<scene>.navmesh (banneret-navbake <scene>).
//
// Castle and town stand on a flat castle ground dressed by sc_ls_castle. The walls close a
// courtyard north of the field (z from 15 to 48, x within 26 m), the gate in the middle of
// the south wall facing the attackers at -z. Ramps along the side walls lead up to the wall
// walk at 8 m. The battle settings name the gate, the ram's route to it, two siege tower
// routes to the south wall with their wall obstacles, the defence slots on the corners (wall
// towers) and over the gate (ballista), the catapult stop area, the squads' stop point and
// the bomb's points; the driver's "defence_points" give archers the wall walk and swordsmen
// the courtyard behind the gate. The village has houses on the field and no walls.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <unistd.h>

#include "battle.h"
#include "battle_hud.h"
#include "battle_katel.h"
#include "siege_internal.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

using V = eng::Vector3;

const std::string kCastleMat = "terrain/castle/materials/";

// The courtyard and its walls (wall centre lines), and the wall's build.
constexpr float kHalfWidth = 26, kFront = 15, kBack = 48;
constexpr float kWallHeight = 8, kWallThick = 3;
// The wall closes on the gate's leaves (2.2 m each side of the middle, 5 m high): the
// template's posts and lintel are drawn only, so a wider gap would let soldiers slip past
// the leaves.
constexpr float kGateHalf = 2.2f, kGateTop = 5;
// The gate's leaves stand near the wall's outer face.
constexpr float kGateZ = kFront - 1.2f;

struct Layout {
  const char* scene;
  bool walls;  // castle and town: walls, gate and siege slots
  bool town;   // houses in the courtyard, towers along the side walls too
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

// A solid block of wall: a drawn box with its collider, so the bake leaves it out of the
// ground and its top is the wall walk.
Obj Block(const std::string& name, const V& centre, const V& size, const V& rot = {}) {
  Obj b = Shape(name, "box", kCastleMat + "wall_0", centre, size, rot);
  b.components.push_back(Component("BoxCollider"));
  return b;
}

// The walls with the gate's gap, the lintel over it and the two ramps up to the walk. The
// renderers are listed for the castle's wall material.
Obj Walls(std::vector<std::string>& bodies) {
  Obj walls = Empty("Walls");
  const float h = kWallHeight / 2;
  const float side_len = (kHalfWidth - kGateHalf);
  const float span = 2 * kHalfWidth + kWallThick;
  const auto add = [&](Obj b) {
    b.id = "wall_" + b.name;
    bodies.push_back(b.id);
    walls.Add(std::move(b));
  };
  add(Block("front_left", {-(kGateHalf + side_len / 2), h, kFront}, {side_len, kWallHeight, kWallThick}));
  add(Block("front_right", {kGateHalf + side_len / 2, h, kFront}, {side_len, kWallHeight, kWallThick}));
  add(Block("over_gate", {0, kGateTop + (kWallHeight - kGateTop) / 2, kFront},
            {2 * kGateHalf, kWallHeight - kGateTop, kWallThick}));
  add(Block("back", {0, h, kBack}, {span, kWallHeight, kWallThick}));
  for (int s : {-1, 1})
    add(Block(s < 0 ? "west" : "east", {s * kHalfWidth, h, (kFront + kBack) / 2},
              {kWallThick, kWallHeight, kBack - kFront - kWallThick}));
  // Ramps along the inner faces of the side walls, from the courtyard's north up to the walk
  // at the south corners. Under 20 degrees: on steeper ones the bake's cells step higher
  // than a soldier climbs.
  const float run = 24, slope = std::atan2(kWallHeight, run) * 57.29578f;
  const float length = std::sqrt(run * run + kWallHeight * kWallHeight);
  const float inner = kHalfWidth - kWallThick / 2;
  const float top_z = kFront + kWallThick / 2;
  for (int s : {-1, 1}) {
    // Clear of the wall towers standing on the corners.
    Obj ramp = Block(s < 0 ? "ramp_west" : "ramp_east", {s * (inner - 3.5f), h - 0.25f, top_z + run / 2},
                     {3, 0.5f, length}, {static_cast<float>(R(slope, 2)), 0, 0});
    add(std::move(ramp));
    // The strip between the ramp and the wall is filled to the walk's height: soldiers who
    // wandered into it found no way out to an enemy on the walk.
    add(Block(s < 0 ? "ramp_fill_west" : "ramp_fill_east", {s * (inner - 1), h, top_z + run / 2}, {2, kWallHeight, run}));
  }
  // Merlons on the outer edge of the south wall, where the attackers come from.
  for (float x = -kHalfWidth + 1; x <= kHalfWidth - 1; x += 2.5f) {
    if (std::abs(x) < 1.5f) continue;  // the cauldron's place over the gate
    walls.Add(Shape("merlon", "box", kCastleMat + "wall_0", {x, kWallHeight + 0.5f, kFront - kWallThick / 2 + 0.3f},
                    {1.2f, 1, 0.6f}));
  }
  return walls;
}

// The gate: the gate template's tree as its generator writes it, at the gap of the south
// wall. The bake leaves it out, so the gateway is ground once the gate falls; while it stands
// its obstacle closes the way.
Json GateObject() {
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("banneret-siege-gate-" + std::to_string(::getpid()));
  Context c;
  c.out = tmp;
  Json gate;
  if (siege::WriteGate(c)) {
    std::ifstream in(tmp / (siege::kFigures + "gate.json"));
    const Json file = Json::parse(in, nullptr, false);
    if (!file.is_discarded() && file.contains("objects") && file["objects"].is_array() && file["objects"].size() == 1)
      gate = file["objects"][0];
  }
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);
  if (gate.is_null()) return gate;
  gate["id"] = "gate";
  gate["position"] = Vec({0, 0, kGateZ});
  gate["components"].push_back(Component("NavMeshModifier", {{"ignore_from_build", true}}));
  return gate;
}

bool HasComponent(const Json& o, const std::string& type) {
  if (!o.contains("components")) return false;
  for (const Json& c : o["components"])
    if (c.value("type", "") == type) return true;
  return false;
}

// The ram's and the towers' routes and the defence slots, under "Siege".
struct SiegeSlots {
  Json ram, towers = Json::array(), defence = Json::array();
};

Obj SiegeObject(const Layout& l, SiegeSlots& slots) {
  Obj siege = Empty("Siege");
  // The ram rolls straight up the road to the gate; its last point is before the leaves. The
  // engines start within their crew call (20 m) of the attackers' spawn points at z -15, -30
  // and -45: nobody walks back to an engine left behind the army, and a tower without crew
  // holds the soldiers on its places for good.
  Obj ram = Empty("ram_route");
  Json ram_points = Json::array();
  const float ram_z[] = {-30, -20, kGateZ - 4.5f};
  for (int i = 0; i < 3; ++i) {
    Obj p = Marker("ram_point_" + std::to_string(i), {0, 0, ram_z[i]});
    ram_points.push_back(Ref(p.id));
    ram.Add(std::move(p));
  }
  siege.Add(std::move(ram));
  slots.ram = {{"activate", true}, {"point", ram_points}};

  // Two towers to the south wall, each route ending with the tower's face at the wall.
  for (int t = 0; t < 2; ++t) {
    const float x = t == 0 ? -15.0f : 15.0f;
    Obj route = Empty("tower_route_" + std::to_string(t));
    Json points = Json::array();
    const float z[] = {-28, -10, kFront - kWallThick / 2 - 3};
    for (int i = 0; i < 3; ++i) {
      Obj p = Marker("tower_" + std::to_string(t) + "_point_" + std::to_string(i), {x, 0, z[i]});
      points.push_back(Ref(p.id));
      route.Add(std::move(p));
    }
    // The outer half of the walk where the platform lands: paths keep off it until the
    // platform is down, and the inner half still joins the walk's two ends.
    Obj stop = Marker("tower_" + std::to_string(t) + "_stop", {x, kWallHeight, kFront - 1.0f});
    stop.components.push_back(Component(
        "NavMeshObstacle", {{"shape", 1}, {"center", Vec({0, 1, 0})}, {"size", Vec({4, 2, 1.6f})}, {"carving", true}}));
    route.Add(std::move(stop));
    siege.Add(std::move(route));
    // The tower's platform hinges at 9 m and lies level at 0: 15 degrees down rests its end
    // on the walk a metre lower.
    slots.towers.push_back({{"point", points},
                            {"stop_ob", battle::RefTo("tower_" + std::to_string(t) + "_stop", "NavMeshObstacle")},
                            {"platform_angle", 15}});
  }

  // Defence slots: point 0 unused, 1 a ballista's place, 2 a wall tower's; siege_index picks
  // the engine (the manager's siege_defence list, by the same index).
  struct Slot {
    V at;
    int index;
  };
  // Wall towers are keeps of their own, standing on the ground at the corners; ballistas
  // stand on the walk.
  std::vector<Slot> places = {{{-kHalfWidth, 0, kFront}, 2}, {{kHalfWidth, 0, kFront}, 2},
                              {{-kHalfWidth, 0, kBack}, 2},  {{kHalfWidth, 0, kBack}, 2},
                              {{-9, kWallHeight, kFront + 0.5f}, 1}, {{9, kWallHeight, kFront + 0.5f}, 1}};
  if (l.town)
    for (int s : {-1, 1}) places.push_back({{s * kHalfWidth, 0, (kFront + kBack) / 2}, 2});
  for (size_t i = 0; i < places.size(); ++i) {
    Obj slot = Empty("defence_" + std::to_string(i), places[i].at, {0, 180, 0});
    // A wall tower is built at run time, after the bake: its keep juts out past the walls'
    // corners, so paths are carved round it.
    if (places[i].index == 2)
      slot.components.push_back(Component(
          "NavMeshObstacle", {{"shape", 1}, {"center", Vec({0, 5, 0})}, {"size", Vec({4.4f, 10, 4.4f})}, {"carving", true}}));
    Json points = Json::array();
    for (int k = 0; k < 3; ++k) {
      Obj p = Marker("defence_" + std::to_string(i) + "_" + std::to_string(k), {});
      points.push_back(Ref(p.id));
      slot.Add(std::move(p));
    }
    siege.Add(std::move(slot));
    slots.defence.push_back({{"point", points}, {"siege_index", places[i].index}});
  }

  // Catapults stop out of the archers' reach; squads gather before the wall.
  Obj catapults = Marker("catapult_stop_point", {0, 0, -30});
  catapults.components.push_back(Component("sc_point_radius", {{"radius", 12}}));
  siege.Add(std::move(catapults));
  Obj squads = Marker("squad_stop_point", {0, 0, 2});
  squads.components.push_back(Component("sc_point_radius", {{"radius", 8}}));
  siege.Add(std::move(squads));
  return siege;
}

// The driver's tactic points: archers on the wall walk of the south wall, swordsmen behind
// the gate, the attackers' gathering before it.
Obj DefencePoints() {
  Obj points = Empty("defence_points");
  Obj archers = Empty("point_archer");
  int n = 0;
  for (float x = -kHalfWidth + 3; x <= kHalfWidth - 3; x += 3) {
    if (std::abs(x) < 2) continue;  // the cauldron
    archers.Add(Empty("archer_" + std::to_string(n++), {x, kWallHeight, kFront + 0.5f}, {0, 180, 0}));
  }
  points.Add(std::move(archers));
  Obj sworders = Empty("point_sworder");
  n = 0;
  for (float z : {kFront + 5, kFront + 8})
    for (float x = -6; x <= 6; x += 3) sworders.Add(Empty("sworder_" + std::to_string(n++), {x, 0, z}, {0, 180, 0}));
  points.Add(std::move(sworders));
  Obj attack = Empty("point_attack");
  n = 0;
  for (float x = -8; x <= 8; x += 4) attack.Add(Empty("attack_" + std::to_string(n++), {x, 0, kFront - 8}));
  points.Add(std::move(attack));
  return points;
}

// The driver: attackers' spawn points out on the field near, middle and far (entry 0 of each
// pair), the defenders' in the courtyard (entry 1); a village battle is a field battle.
Obj FightObject(const Layout& l, bool gate) {
  Obj fight = Empty("Fight");
  fight.id = "fight";
  const float out[] = {-15, -30, -45};
  Json points = Json::array(), pairs = Json::array();
  for (int i = 0; i < 3; ++i) {
    for (int side = 0; side < 2; ++side) {
      const int n = i * 2 + side;
      V at = side == 0 ? V{0, 0, out[i]} : V{0, 0, l.walls ? 32.0f : -out[i]};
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
  Json fields = {{"spawn_unit", points},
                 {"spawn_combination", pairs},
                 {"fight_near_commbin", 1},
                 {"fight_far_commbin", 2},
                 {"fight_sit", Json::array({Json::object(), Json::object()})},
                 {"FU_all", Json::array({Json::object(), Json::object()})},
                 {"audio_horn", battle::RefTo("fight_horn", "AudioSource")}};
  if (l.walls) {
    fields["castle"] = true;
    fields["tactic_team"] = 0;
    fields["step_castle"] = 1;
    // Reinforcements of the defenders come into the courtyard.
    Obj support = Marker("support_area", {0, 0, 34});
    support.components.push_back(Component("sc_area", {{"width", 10}, {"height", 5}}));
    fields["support_area"] = Json::array({battle::RefTo("support_area", "sc_area")});
    fight.Add(std::move(support));
    Obj points = DefencePoints();
    fields.update(TacticPoints(points));
    fight.Add(std::move(points));
    if (gate) fields["script_gate"] = battle::RefTo("gate", "sc_gate");
  }
  fight.components.push_back(Component("sc_fight", fields));
  return fight;
}

// Houses: in the village along both sides of the field, in the town in the courtyard's
// north corners, clear of the spawn areas and the routes.
void AddHouses(const Layout& l, Obj& into) {
  struct House {
    V at;
    float yaw;
    V size;
  };
  std::vector<House> houses;
  if (l.walls) {
    for (int s : {-1, 1}) {
      houses.push_back({{s * 13.0f, 0, 42}, 0, {5, 4, 5}});
      houses.push_back({{s * 6.0f, 0, 42}, 0, {5, 5, 5}});
    }
  } else {
    const float zs[] = {-22, -8, 8, 22};
    for (int s : {-1, 1})
      for (int i = 0; i < 4; ++i)
        houses.push_back({{s * (i % 2 ? 30.0f : 24.0f), 0, zs[i]}, s < 0 ? 90.0f : -90.0f, {6, 4, 5 + (i % 2) * 2.0f}});
  }
  for (size_t i = 0; i < houses.size(); ++i) {
    Obj h = HouseObject("house_" + std::to_string(i), houses[i].size, i % 2 == 1);
    h.position = houses[i].at;
    h.rotation = {0, houses[i].yaw, 0};
    into.Add(std::move(h));
  }
}

bool WriteSiegeScene(const Context& c, const Layout& l) {
  Json objects = Json::array();
  Obj camera = SceneCamera({0, 18, -58}, {16, 0, 0}, {0.62f, 0.74f, 0.88f, 1}, 1500);
  camera.components.push_back(Component("sc_post_process"));
  objects.push_back(battle::CameraRig(camera, true).ToJson());
  Obj sun = SceneSun(1.0f);
  sun.id = "sun";
  objects.push_back(sun.ToJson());
  Obj info = Empty("Info");
  info.id = "info";
  info.components.push_back(Component("sc_info", {{"content", "campaign"}}));
  objects.push_back(info.ToJson());

  Obj spawn = Empty("Spawn");
  spawn.Add(Empty("team_0", {0, 0, -40}));
  spawn.Add(Empty("team_1", {0, 0, l.walls ? 32.0f : 40.0f}, {0, 180, 0}));
  Obj game = SceneBattleGame(spawn);
  // Inside the walls the defenders' area and flag keep to the courtyard.
  if (l.walls)
    for (Obj& o : spawn.children) {
      if (o.id == "spawn_area_1_0") {
        o.position = {0, 0, 32};
        o.components[0]["fields"]["width"] = 12;
        o.components[0]["fields"]["height"] = 6;
      }
      if (o.id == "flag_point_1") o.position = {0, 0, 43};
    }

  Json gate = l.walls ? GateObject() : Json();
  if (l.walls && gate.is_null()) return false;
  // The gate's own parts come with the gate template; it is linked once they are there.
  const bool gate_unit = l.walls && HasComponent(gate, "sc_gate");
  Json& fields = game.components[0]["fields"];
  // Walls, houses and the shore stand in the way: bots walk the baked mesh's paths.
  fields["navmesh"] = true;
  Json& setting = fields["game_setting"];
  SiegeSlots slots;
  Obj siege;
  if (l.walls) {
    siege = SiegeObject(l, slots);
    setting["ram"] = slots.ram;
    setting["siege_towers"] = slots.towers;
    setting["siege_defence"] = slots.defence;
    setting["catapult_stop_point"] = battle::RefTo("catapult_stop_point", "sc_point_radius");
    setting["squad_stop_point"] = battle::RefTo("squad_stop_point", "sc_point_radius");
    setting["horses"] = false;
    if (gate_unit) setting["gate"] = battle::RefTo("gate", "sc_gate");
    fields["siege_defence"] = Json::array({{{"name", "none"}},
                                           {{"name", "ballista"}, {"transform", {{"template", "figures/siege/ballista"}}}},
                                           {{"name", "wall tower"},
                                            {"transform", {{"template", "figures/siege/wall_tower"}}}}});
  }
  objects.push_back(game.ToJson());
  objects.push_back(battle::HudCanvas(true).ToJson());
  objects.push_back(battle::SquadMap().ToJson());
  objects.push_back(battle::SquadFactory().ToJson());
  objects.push_back(FightObject(l, gate_unit).ToJson());

  // The flat ground the castle builder dresses with the battle's landscape.
  Obj landscape = Empty("Landscape");
  landscape.id = "landscape";
  Obj ground = Shape("Ground", "box", "terrain/materials/ls_g_plane_0", {0, -0.5f, 0}, {300, 1, 300});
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

  if (l.walls) {
    Obj castle = Empty("Castle");
    castle.id = "castle";
    std::vector<std::string> bodies;
    castle.Add(Walls(bodies));
    // The cauldron over the gate, its lip over the outer edge.
    Obj katel = battle::Katel();
    katel.position = {0, kWallHeight, kFront - kWallThick / 2 + 0.5f};
    katel.rotation = {0, 180, 0};
    castle.Add(std::move(katel));
    if (l.town) AddHouses(l, castle);
    Json meshes = Json::array();
    for (const std::string& id : bodies) meshes.push_back(battle::RefTo(id, "MeshRenderer"));
    const Json dressing = {{"mat_body", Json::array({kCastleMat + "wall_0", kCastleMat + "wall_1", kCastleMat + "wall_2",
                                                     kCastleMat + "wall_3"})},
                           {"mat_roof", Json::array({kCastleMat + "roof_0", kCastleMat + "roof_1", kCastleMat + "roof_2",
                                                     kCastleMat + "roof_3"})}};
    castle.components.push_back(Component("sc_castle", {{"script_game", battle::RefTo("game", "sc_game")},
                                                        {"script_fight", battle::RefTo("fight", "sc_fight")},
                                                        {"katel", battle::RefTo("katel", "sc_katel")},
                                                        {"body_meshes", meshes},
                                                        {"mat_body", dressing["mat_body"]},
                                                        {"mat_roof", dressing["mat_roof"]}}));
    objects.push_back(castle.ToJson());
    objects.push_back(gate);
    objects.push_back(siege.ToJson());
  } else {
    Obj village = Empty("Village");
    AddHouses(l, village);
    objects.push_back(village.ToJson());
  }

  objects.push_back(SceneBattleWeather(true).ToJson());
  objects.push_back(SceneBattleFog().ToJson());
  objects.push_back(SceneMusic(1).ToJson());  // the battle's tracks
  objects.push_back(spawn.ToJson());

  objects.push_back(SceneNavMesh(l.scene).ToJson());
  return WriteJson(c, std::string("scenes/") + l.scene + ".json", {{"objects", objects}});
}

}  // namespace

Json TacticPoints(const Obj& defence_points) {
  Json out = Json::object();
  for (const char* group : {"point_archer", "point_sworder", "point_attack"}) {
    Json list = Json::array();
    for (const Obj& g : defence_points.children)
      if (g.name == group)
        for (const Obj& p : g.children) list.push_back(Vec(defence_points.position + g.position + p.position));
    out[std::string("points_") + (group + 6)] = list;
  }
  return out;
}

bool WriteSiegeScenes(const Context& c) {
  bool ok = true;
  for (const Layout& l : {Layout{"FightCastleNew", true, false}, Layout{"FightBigTownTower", true, true},
                          Layout{"FightVillageNew", false, false}})
    ok = WriteSiegeScene(c, l) && ok;
  return ok;
}

}  // namespace assets::terrain
