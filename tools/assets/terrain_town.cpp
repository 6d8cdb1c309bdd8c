// The town walk scene "TownInteriorNew" (scene 7 of the loading table) and the interiors its
// doors build: stand-in houses along a grid of streets, a walker path graph of sc_path_point
// nodes on "Paths", five business doors and the tavern (door 5), the walker spawn point, and
// the rooms figures/scenery/interiors/business_0 and tavern_0 with their places and layouts.
#include <string>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "terrain_parts.h"
#include "window_parts.h"

namespace assets::terrain {

namespace {

using battle::RefTo;

const std::string kMat = "figures/scenery/materials/";
const std::string kInteriors = "figures/scenery/interiors/";
const std::string kTown = "figures/scenery/town/";
const std::string kBusiness = kInteriors + "business_0";
const std::string kTavern = kInteriors + "tavern_0";
const std::string kProbe = kTown + "man_collider";

constexpr int kTavernDoor = 5;  // doors 0 to 4 are the town's business slots
constexpr float kStreet = 24;  // distance between path nodes along a street
constexpr int kGrid = 4;       // path nodes a side

Obj Empty(const std::string& name, const eng::Vector3& pos = {}, const eng::Vector3& rot = {}) {
  Obj o;
  o.name = name;
  o.position = pos;
  o.rotation = rot;
  return o;
}

Obj Solid(const std::string& name, const std::string& material, const eng::Vector3& pos, const eng::Vector3& size) {
  Obj o = Shape(name, "box", material, pos, size);
  o.components.push_back(Component("BoxCollider"));
  return o;
}

// A door trigger in front of a door at `pos` (facing -z of its parent); the player stands at
// its point, two metres out, facing away from the door.
Obj DoorTrigger(const std::string& id, const eng::Vector3& pos, float facing) {
  Obj d = Empty(id, pos);
  d.id = id;
  d.components.push_back(Component("BoxCollider", {{"is_trigger", true}, {"size", Vec({1.4f, 2, 1})}, {"center", Vec({0, 1, 0})}}));
  Obj p = Point(id + "_point", {0, 0, facing < 0 ? -2.0f : 2.0f}, {0, facing < 0 ? 180.0f : 0.0f, 0});
  p.id = id + "_point";
  d.components.push_back(Component("sc_door_trigger", {{"point", Ref(p.id)}}));
  d.Add(std::move(p));
  return d;
}

// Four walls and a floor, the way out in the middle of the south wall (at -z).
void AddRoom(Obj& root, float w, float d, const std::string& floor) {
  root.Add(Solid("Floor", kMat + floor, {0, -0.5f, 0}, {w, 1, d}));
  root.Add(Solid("Wall_n", kMat + "plaster", {0, 2, d / 2}, {w, 4, 0.3f}));
  root.Add(Solid("Wall_e", kMat + "plaster", {w / 2, 2, 0}, {0.3f, 4, d}));
  root.Add(Solid("Wall_w", kMat + "plaster", {-w / 2, 2, 0}, {0.3f, 4, d}));
  root.Add(Solid("Wall_s_l", kMat + "plaster", {-w / 4 - 0.6f, 2, -d / 2}, {w / 2 - 1.2f, 4, 0.3f}));
  root.Add(Solid("Wall_s_r", kMat + "plaster", {w / 4 + 0.6f, 2, -d / 2}, {w / 2 - 1.2f, 4, 0.3f}));
  // Entering puts the player just inside, facing the room.
  Obj exit = DoorTrigger("exit", {0, 0, -d / 2 - 0.6f}, 1);
  exit.children[0].position = {0, 0, 2.5f};
  root.Add(std::move(exit));
}

// A shelf with `places` spots for goods.
Obj Shelf(const std::string& id, const eng::Vector3& pos, int places) {
  Obj s = Empty(id, pos);
  s.id = id;
  s.active = false;  // shown when the business owns it
  s.Add(Shape("Body", "box", kMat + "wood", {0, 0.9f, 0}, {2, 1.8f, 0.5f}));
  Json refs = Json::array();
  for (int i = 0; i < places; ++i) {
    Obj p = Point("place_" + std::to_string(i), {-0.75f + 0.5f * static_cast<float>(i % 4), 0.5f + 0.6f * static_cast<float>(i / 4), 0});
    p.id = id + "_place_" + std::to_string(i);
    refs.push_back(Ref(p.id));
    s.Add(std::move(p));
  }
  s.components.push_back(Component("sc_interior_object", {{"pints", refs}}));
  return s;
}

// The business room: one layout per business kind (coop, pigsty, cow shed, stable), each with
// a cabinet, a goods shelf and a food shelf, animal pens, two workers, a trader and a provider.
bool WriteBusiness(const Context& c) {
  Obj root = Empty("business_0");
  AddRoom(root, 16, 14, "wood");
  const char* kinds[] = {"coop", "Pigsty", "Cow", "Stable"};
  Json layouts = Json::array();
  for (int k = 0; k < 4; ++k) {
    const std::string l = std::string("layout_") + kinds[k];
    Obj layout = Empty(l);
    layout.id = l;
    layout.active = false;
    Json objects = Json::array();
    const int equipment[] = {115, 116, 117};
    for (int e = 0; e < 3; ++e) {
      const std::string id = l + "_object_" + std::to_string(e);
      Obj o = equipment[e] == 115 ? Empty(id, {-5, 0, 5}) : Shelf(id, {-1.5f + 3.5f * static_cast<float>(e - 1), 0, 6.5f}, 8);
      if (equipment[e] == 115) {
        o.id = id;
        o.active = false;
        o.Add(Shape("Body", "box", kMat + "wood", {0, 1, 0}, {1.2f, 2, 0.6f}));
      }
      Json entry = {{"object_index", equipment[e]}, {"transform_object", Ref(id)}, {"point", Ref(id)}};
      if (equipment[e] != 115) entry["script_object"] = RefTo(id, "sc_interior_object");
      objects.push_back(entry);
      layout.Add(std::move(o));
    }
    Json animals = Json::array();
    for (int a = 0; a < 4; ++a) {
      const std::string id = l + "_animal_" + std::to_string(a);
      Obj pen = Shape(id, "box", kMat + (k == 0 ? "plaster" : "thatch"), {-6 + 2.5f * a, 0.4f, -2}, {1.4f, 0.8f, 0.8f});
      pen.id = id;
      pen.active = false;
      animals.push_back(Ref(id));
      layout.Add(std::move(pen));
    }
    Json workers = Json::array();
    for (int w = 0; w < 2; ++w) {
      Obj p = Point(l + "_worker_" + std::to_string(w), {4.0f + 2 * w, 0, 2}, {0, 200, 0});
      p.id = p.name;
      workers.push_back(Ref(p.id));
      layout.Add(std::move(p));
    }
    Obj trader = Point(l + "_trader", {3, 0, -4}, {0, 180, 0});
    trader.id = trader.name;
    Obj provider = Point(l + "_provider", {-3, 0, -4}, {0, 180, 0});
    provider.id = provider.name;
    layouts.push_back({{"name", kinds[k]},
                       {"current", Ref(l)},
                       {"current_object", objects},
                       {"animals", animals},
                       {"worker_points", workers},
                       {"trader_point", Ref(trader.id)},
                       {"provider_point", Ref(provider.id)}});
    layout.Add(std::move(trader));
    layout.Add(std::move(provider));
    root.Add(std::move(layout));
  }
  root.components.push_back(Component("sc_interior", {{"buisnese_type", 0},
                                                      {"door_trigger", RefTo("exit", "sc_door_trigger")},
                                                      {"buisnese", layouts},
                                                      {"dl_color", Col({1, 0.85f, 0.7f, 1})},
                                                      {"dl_intensity", 0.6}}));
  return WriteJson(c, kBusiness + ".json", Template(root));
}

// The tavern: a counter with the barman, tables with eaters and drinkers, a musician and
// standing townsfolk, all clan 4's townsfolk (unit types below 50; 10 is the musician, who
// plays what he is asked for). The heroes for hire come with the building's offer.
bool WriteTavern(const Context& c) {
  Obj root = Empty("tavern_0");
  AddRoom(root, 18, 16, "wood");
  root.Add(Solid("Counter", kMat + "wood", {0, 0.55f, 5.5f}, {6, 1.1f, 1}));
  for (int t = 0; t < 2; ++t) root.Add(Solid("Table_" + std::to_string(t), kMat + "wood", {-4.5f + 9.0f * t, 0.4f, 0}, {2.5f, 0.8f, 1.2f}));
  struct Place {
    const char* name;
    eng::Vector3 pos;
    float yaw;
    int man, type, take_object;
    bool blocked;
    std::vector<int> doing;  // EnumDoing: eat, idle, drink at a table's left or right
  };
  const std::vector<Place> places = {
      {"barman", {0, 0, 6.6f}, 180, 3, 2, 0, true, {}},
      {"waiter", {2.5f, 0, 3}, 200, 4, 3, 0, false, {}},
      {"musician", {-7, 0, 6}, 150, 10, 4, battle::kCarryLute, false, {}},
      {"table_0_left", {-4.5f, 0, -1.1f}, 0, 5, 6, 0, false, {7, 9, 11}},
      {"table_0_right", {-4.5f, 0, 1.1f}, 180, 6, 6, 0, false, {8, 10, 12}},
      {"table_1_left", {4.5f, 0, -1.1f}, 0, 7, 6, 0, false, {7, 9, 11}},
      {"table_1_right", {4.5f, 0, 1.1f}, 180, 11, 6, 0, false, {8, 10, 12}},
      {"standing_0", {-6, 0, -5}, 45, 12, 6, 0, false, {13}},
      {"standing_1", {6, 0, -5}, 315, 13, 1, 0, false, {}},
      {"standing_2", {7, 0, 4}, 250, 14, 6, 0, false, {}},
  };
  Json men = Json::array();
  for (const Place& p : places) {
    Obj point = Point("place_" + std::string(p.name), p.pos, {0, p.yaw, 0});
    point.id = point.name;
    Json doing = Json::array();
    for (int d : p.doing) doing.push_back({{"doing", d}, {"take_object", 0}});
    men.push_back({{"man", p.man},
                   {"take_object", p.take_object},
                   {"blocked", p.blocked},
                   {"type", p.type},
                   {"doing", doing},
                   {"point", Ref(point.id)}});
    root.Add(std::move(point));
  }
  root.components.push_back(Component("sc_interior", {{"buisnese_type", -1},
                                                      {"door_trigger", RefTo("exit", "sc_door_trigger")},
                                                      {"man", men},
                                                      {"dl_color", Col({1, 0.8f, 0.6f, 1})},
                                                      {"dl_intensity", 0.5}}));
  return WriteJson(c, kTavern + ".json", Template(root));
}

// The walker spawn point: a trigger at body height, so the ground does not count.
bool WriteProbe(const Context& c) {
  Obj root = Empty("man_collider");
  root.layer = 2;  // ignored by rays
  root.components.push_back(
      Component("SphereCollider", {{"is_trigger", true}, {"radius", 0.45}, {"center", Vec({0, 1, 0})}}));
  root.components.push_back(Component("sc_man_collider"));
  return WriteJson(c, kProbe + ".json", Template(root));
}

std::string Node(int i, int j) { return "node_" + std::to_string(i) + "_" + std::to_string(j); }

bool WriteTownScene(const Context& c) {
  Json objects = Json::array();
  // The camera rig the player's soldier and the doors place.
  Obj cam = Empty("Main Camera", {0, 2.6f, -5.5f - kStreet * 1.5f}, {12, 0, 0});
  cam.tag = "MainCamera";
  cam.components.push_back(Component("Camera", {{"fieldOfView", 55},
                                                {"clearFlags", 1},
                                                {"backgroundColor", Col({0.62f, 0.74f, 0.88f, 1})},
                                                {"nearClipPlane", 0.3},
                                                {"farClipPlane", 800}}));
  objects.push_back(battle::CameraRig(cam, false).ToJson());

  Obj sun = Empty("Sun", {}, {50, -30, 0});
  sun.id = "sun";
  sun.components.push_back(
      Component("Light", {{"type", 1}, {"intensity", 1.1}, {"shadows", 2}, {"color", Vec({1, 0.96f, 0.9f}, 3)}}));
  objects.push_back(sun.ToJson());

  Obj info = Empty("Info");
  info.id = "info";
  info.components.push_back(Component("sc_info", {{"content", "campaign"}}));
  objects.push_back(info.ToJson());

  // The battle manager without a mode: it only makes and keeps the town's people.
  Obj game = Empty("Game");
  game.id = "game";
  game.components.push_back(battle::GameComponent());
  battle::AddInterfaceSound(game);
  game.components[0]["fields"]["script_info"] = RefTo("info", "sc_info");
  game.components[0]["fields"]["light"] = RefTo("sun", "Light");
  game.components[0]["fields"]["game_mod"] = 11;  // EnumGameMod::Empty
  // Rules for no mode: the table is read by the mode's number, so every row up to Empty is there.
  Json modes = Json::array();
  for (int m = 0; m <= 11; ++m) modes.push_back({{"game_mod", m}});
  game.components[0]["fields"]["game_mod_info"] = modes;
  // The battle window manager the player controller reports to.
  game.Add(battle::WindowsObject());
  battle::AddPlayer(game, "windows", "");
  game.Add(battle::BoneAnimationObject());
  game.Add(battle::ShatterObject());
  battle::AddProjectiles(game);
  objects.push_back(game.ToJson());

  // The field-battle driver a struck townsman's enemy search needs (soldiers link "Fight" as
  // they start); switched off, as the town fights no battle.
  Obj fight = Empty("Fight");
  fight.id = "fight";
  Json driver = Component("sc_fight");
  driver["enabled"] = false;
  fight.components.push_back(driver);
  objects.push_back(fight.ToJson());

  // Streets: a grid of path nodes, each linked to its neighbours along the streets.
  Obj paths = Empty("Paths");
  paths.id = "paths";
  paths.components.push_back(Component("sc_path"));
  const float half = kStreet * (kGrid - 1) / 2;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      Obj n = Empty(Node(i, j), {-half + kStreet * i, 0, -half + kStreet * j});
      n.id = Node(i, j);
      Json near = Json::array();
      if (i > 0) near.push_back(Ref(Node(i - 1, j)));
      if (i + 1 < kGrid) near.push_back(Ref(Node(i + 1, j)));
      if (j > 0) near.push_back(Ref(Node(i, j - 1)));
      if (j + 1 < kGrid) near.push_back(Ref(Node(i, j + 1)));
      n.components.push_back(Component("sc_path_point", {{"radius", 2}, {"near_point", near}}));
      paths.Add(std::move(n));
    }
  objects.push_back(paths.ToJson());

  // Houses in the blocks between the streets, their doors on the street side (-z). The first
  // six blocks' houses carry the doors: five businesses, then the tavern.
  Obj town = Empty("Town");
  town.id = "town";
  Obj houses = Empty("Houses");
  Json renderers = Json::array();
  Json doors = Json::array();
  Obj interiors = Empty("Interiors", {0, 0, 400});
  int block = 0;
  for (int i = 0; i + 1 < kGrid; ++i)
    for (int j = 0; j + 1 < kGrid; ++j, ++block) {
      const eng::Vector3 at{-half + kStreet * (i + 0.5f), 0, -half + kStreet * (j + 0.5f)};
      const std::string id = "house_" + std::to_string(block);
      Obj h = HouseObject(id, {8, 5, 7}, block % 2 == 0);
      h.position = at;
      h.children[0].id = id + "_body";
      h.children[1].id = id + "_roof";
      renderers.push_back(RefTo(h.children[0].id, "MeshRenderer"));
      renderers.push_back(RefTo(h.children[1].id, "MeshRenderer"));
      if (block <= kTavernDoor) {
        const std::string door = "door_" + std::to_string(block);
        h.Add(DoorTrigger(door, {0, 0, -3.5f - 0.6f}, -1));
        Obj spot = Point("interior_" + std::to_string(block), {60.0f * block, 0, 0});
        spot.id = spot.name;
        const bool tavern = block == kTavernDoor;
        doors.push_back({{"type", tavern ? 1 : 0},
                         {"create_mans", tavern},
                         {"interior_point", Ref(spot.id)},
                         {"interior_name", Json::array({tavern ? kTavern : kBusiness})},
                         {"door", RefTo(door, "sc_door_trigger")}});
        interiors.Add(std::move(spot));
      }
      houses.Add(std::move(h));
    }
  town.Add(std::move(houses));
  town.Add(std::move(interiors));
  town.Add(Solid("Ground", kMat + "plaster", {0, -0.5f, 0}, {kStreet * (kGrid + 1), 1, kStreet * (kGrid + 1)}));
  Json spawns = Json::array();
  for (int s = 0; s < 2; ++s) {
    Obj p = Point("spawn_" + std::to_string(s), {-half + kStreet * (s + 1), 0.1f, -half}, {0, 0, 0});
    p.id = p.name;
    spawns.push_back(Ref(p.id));
    town.Add(std::move(p));
  }
  town.components.push_back(Component("sc_town", {{"spawn_pints", spawns},
                                                  {"town_renderers", renderers},
                                                  {"interior", doors},
                                                  {"interior_index", Json::array({0, 0, 0, 0, 0})},
                                                  {"man_max", 10},
                                                  {"distance_min", 8},
                                                  {"distance_max", 60},
                                                  {"dir_light", RefTo("sun", "Light")},
                                                  {"_camera", Ref(battle::kRigId)},
                                                  {"man_collider", {{"template", kProbe}}},
                                                  {"input_canvas_ob", Ref(battle::kInputId)},
                                                  {"script_game", RefTo("game", "sc_game")},
                                                  {"script_path", RefTo("paths", "sc_path")},
                                                  {"script_info", RefTo("info", "sc_info")},
                                                  {"script_weather", Ref("weather")},
                                                  {"script_music", Ref("music")},
                                                  {"create_mans", true},
                                                  {"create_time", 5}}));
  objects.push_back(town.ToJson());
  // The touch controls, shown once the player stands in the town.
  objects.push_back(battle::HudCanvas(false).ToJson());

  Obj weather = Empty("Weather");
  weather.id = "weather";
  objects.push_back(weather.ToJson());
  Obj music = Empty("Music");
  music.id = "music";
  objects.push_back(music.ToJson());

  Obj control = Empty("InteriorControl");
  // The talk offer over a resident within reach; the control shows it while one is near.
  Obj talk = window_parts::Button("button_talk", {0.5f, 0.8f, 0}, "Talk");
  talk.active = false;
  control.Add(std::move(talk));
  control.components.push_back(Component("sc_interior_control", {{"script_game", RefTo("game", "sc_game")},
                                                                 {"script_info", RefTo("info", "sc_info")},
                                                                 {"script_windows", RefTo("windows", "windows")},
                                                                 {"button_talk", RefTo("button_talk", "gui_button2")}}));
  objects.push_back(control.ToJson());
  return WriteJson(c, "scenes/TownInteriorNew.json", {{"objects", objects}});
}

}  // namespace

bool WriteTown(const Context& c) {
  bool ok = WriteBusiness(c);
  ok = WriteTavern(c) && ok;
  ok = WriteProbe(c) && ok;
  ok = WriteTownScene(c) && ok;
  return ok;
}

}  // namespace assets::terrain
