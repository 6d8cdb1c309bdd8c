// The campaign map "GlobalMap_2" (scene 0 of the loading table) and the templates the era's
// records name: the map (terrain/global/map: land tiles tagged with the eleven landscape
// tags, the "global_water" sea, roads, "map_collider" mountains), the buildings set
// (terrain/global/buildings), the map unit, the clan AI, the hand-over record and the
// markers. The scene holds "Info", "Language", "GlobalGame" with its water objects, labels
// and tables, the camera rig "Camera", "BodyScreen" and the map's canvas "Input" (top bar,
// hints, info feed).
#include <string>
#include <vector>

#include "ads_parts.h"
#include "battle.h"
#include "battle_hud.h"
#include "campaign_legacy_gui.h"
#include "campaign_windows.h"
#include "pixel_picture.h"
#include "global_map_parts.h"
#include "terrain_parts.h"
#include "window_parts.h"

namespace assets::terrain {

namespace {

using V = eng::Vector3;
using C = eng::Color;

const std::string kGlobal = "terrain/global/";
const std::string kGlobalMat = "terrain/global/materials/";
const std::string kMat = "terrain/materials/";

// Physics layers of the map: its ground (land and sea) and its units.
constexpr int kGroundLayer = 8;
constexpr int kUnitLayer = 9;
constexpr int kWaterQualities = 6;

// Land: a grid of tiles around the origin, where the armies start.
constexpr int kCols = 5, kRows = 3;
constexpr float kTile = 120;
constexpr float kLandTop = 1;

Json Vec2(float x, float y) { return Json::array({R(x), R(y)}); }

Obj Empty(const std::string& name, const V& pos = {}) { return Point(name, pos); }

Obj WithCollider(Obj o, Json collider, const std::string& tag, int layer) {
  o.components.push_back(std::move(collider));
  o.tag = tag;
  o.layer = layer;
  return o;
}

// ---- the map template ----

Obj MapTemplate() {
  Obj map = Empty("GlobalMap");
  Obj land = Empty("Land");
  const auto& ls = Landscapes();
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      const int k = row * kCols + col;
      // The middle tile, where the armies start, is the plain.
      const Landscape& l = ls[static_cast<size_t>((k + 4) % static_cast<int>(ls.size()))];
      const V at{(col - (kCols - 1) / 2.0f) * kTile, kLandTop - 1, (row - (kRows - 1) / 2.0f) * kTile};
      land.Add(WithCollider(Shape("tile_" + std::to_string(k) + "_" + l.tag, "box", kMat + l.tag + "_0", at,
                                  {kTile, 2, kTile}),
                            Component("BoxCollider"), l.tag, kGroundLayer));
    }
  map.Add(std::move(land));
  // Roads across the land, drawn just over it; the tile under them answers the rays.
  Obj roads = Empty("Roads");
  const float span_x = kCols * kTile - 20, span_z = kRows * kTile - 20;
  roads.Add(Shape("road_east_west", "box", kMat + "road_0", {0, kLandTop + 0.02f, 0}, {span_x, 0.04f, 6}));
  roads.Add(Shape("road_north_south", "box", kMat + "road_0", {0, kLandTop + 0.02f, 0}, {6, 0.04f, span_z}));
  roads.Add(Shape("road_diagonal", "box", kMat + "road_0", {-120, kLandTop + 0.02f, 80}, {6, 0.04f, 200}, {0, 50, 0}));
  map.Add(std::move(roads));
  // Mountains no army crosses: a tap on them is not a destination.
  Obj mountains = Empty("Mountains");
  const struct {
    V at;
    float radius, height;
  } peaks[] = {{{170, kLandTop, 110}, 22, 38}, {{-210, kLandTop, -100}, 26, 44}, {{60, kLandTop, -130}, 18, 30}};
  int n = 0;
  for (const auto& p : peaks) {
    Obj m = Shape("map_collider_" + std::to_string(n++), "cone", kMat + "rock_0", p.at + V{0, p.height / 2, 0},
                  {p.radius * 2, p.height, p.radius * 2});
    mountains.Add(WithCollider(std::move(m), Component("CapsuleCollider", {{"radius", 0.35}, {"height", 1}}),
                               "map_collider", kGroundLayer));
  }
  map.Add(std::move(mountains));
  // The sea: one collider under the water surfaces, whichever of them shows.
  Obj sea = Empty("global_water", {0, -1, 0});
  sea.scale = {3000, 2, 3000};
  sea.components.push_back(Component("BoxCollider"));
  sea.tag = "global_water";
  sea.layer = kGroundLayer;
  map.Add(std::move(sea));
  map.Add(Shape("sea_bottom", "plane", kGlobalMat + "sea_bottom", {0, -3, 0}, {3000, 1, 3000}));
  AddMapPlaces(map);
  return map;
}

Obj ClanAITemplate() {
  Obj a = Empty("ClanAI");
  a.components.push_back(Component("sc_clan_ai"));
  return a;
}

Obj FightInfoTemplate() {
  Obj f = Empty("FightInfo");
  f.components.push_back(Component("sc_fight_info"));
  return f;
}

// A marker on the map: a post with a coloured head.
// The lord-task marker: a thin post with a head, a little over half a unit tall, since the
// map scales it to three times its town's scale (a town of scale 10 gets one 17 units tall).
Obj TaskMarker() {
  Obj m = Empty("TargetTask");
  m.Add(Shape("post", "cylinder", kGlobalMat + "pole", {0, 0.25f, 0}, {0.02f, 0.25f, 0.02f}));
  m.Add(Shape("head", "sphere", kGlobalMat + "task", {0, 0.55f, 0}, {0.12f, 0.12f, 0.12f}));
  return m;
}

// The map battle's marker: a post that stands over the armies' figures, and over it the
// label with both sides' counts and its dark copy just behind. The units' names stack above
// and below the label in its frame (7 units apart), so its scale sets their spacing.
Obj FightMarker() {
  Obj m = Empty("GlobalFight");
  m.Add(Shape("post", "cylinder", kGlobalMat + "pole", {0, 3, 0}, {0.15f, 3, 0.15f}));
  m.Add(Shape("head", "sphere", kGlobalMat + "fight", {0, 6.4f, 0}, {0.9f, 0.9f, 0.9f}));
  m.components.push_back(Component("sc_global_fight", {{"name_text", battle::RefTo("fight_label", "TextMesh")},
                                                       {"name_text_fon", battle::RefTo("fight_label_fon", "TextMesh")}}));
  const auto label = [](const std::string& id, const V& pos, const C& color) {
    Obj o = Point(id, pos);
    o.id = id;
    o.components.push_back(Component("TextMesh", {{"color", Col(color)},
                                                  {"characterSize", 0.8},
                                                  {"fontSize", 100},
                                                  {"anchor", 7},  // lower centre
                                                  {"alignment", 1}}));
    o.components.back()["fields"]["sharedMaterials"] = Json::array({kGlobalMat + "label"});
    return o;
  };
  Obj text = label("fight_label", {0, 7.5f, 0}, {1, 0.85f, 0.3f, 1});
  text.scale = {0.25f, 0.25f, 0.25f};
  text.active = false;
  text.Add(label("fight_label_fon", {0.25f, -0.25f, 0.2f}, {0, 0, 0, 0.85f}));
  m.Add(std::move(text));
  return m;
}

bool WriteMaterials(const Context& c) {
  bool ok = true;
  for (int q = 0; q < kWaterQualities; ++q) {
    // Deeper and clearer blues up the qualities.
    const float t = q / static_cast<float>(kWaterQualities - 1);
    ok = WriteJson(c, kGlobalMat + "water_" + std::to_string(q) + ".mat.json",
                   MaterialJson("Standard", {0.12f, 0.32f + 0.08f * t, 0.52f + 0.1f * t, 1})) &&
         ok;
  }
  ok = WriteJson(c, kGlobalMat + "sea_bottom.mat.json", MaterialJson("Standard", {0.08f, 0.2f, 0.32f, 1})) && ok;
  ok = WriteJson(c, kGlobalMat + "pole.mat.json", MaterialJson("Standard", {0.4f, 0.3f, 0.2f, 1})) && ok;
  ok = WriteJson(c, kGlobalMat + "banner.mat.json", MaterialJson("Standard", {0.7f, 0.12f, 0.1f, 1})) && ok;
  ok = WriteJson(c, kGlobalMat + "fight.mat.json", MaterialJson("Standard", {0.85f, 0.2f, 0.15f, 1})) && ok;
  ok = WriteJson(c, kGlobalMat + "task.mat.json", MaterialJson("Standard", {0.95f, 0.8f, 0.2f, 1})) && ok;
  ok = WriteJson(c, kGlobalMat + "target.mat.json", MaterialJson("Unlit/Transparent", {1, 0.9f, 0.3f, 0.7f})) && ok;
  return ok;
}

// ---- the scene ----

// The business kinds: purchase price and weekly profit.
Json Businesses() {
  Json b = Json::array();
  for (const auto& [price, profit] :
       std::vector<std::pair<int, int>>{{4000, 300}, {6000, 450}, {8000, 600}, {10000, 800}, {12000, 950}, {15000, 1200}})
    b.push_back({{"price", price}, {"profit", profit}});
  return b;
}

// The info lines' colours by index (4 lords' support, 5 squad stamina, 9 success,
// 10 failure, 11 skill experience).
Json InfoColors() {
  const eng::Color32 colors[] = {{255, 255, 255, 255}, {255, 215, 90, 255},  {120, 200, 255, 255},
                                 {255, 150, 60, 255},  {200, 140, 255, 255}, {140, 230, 200, 255},
                                 {230, 230, 150, 255}, {170, 170, 170, 255}, {255, 120, 120, 255},
                                 {110, 230, 110, 255}, {240, 80, 70, 255},   {120, 180, 255, 255}};
  Json j = Json::array();
  for (const eng::Color32& c : colors) j.push_back(Json::array({c.r, c.g, c.b, c.a}));
  return j;
}

Obj Element(const std::string& id, float x, float y, float w, float h, float px = 0.5f, float py = 0.5f) {
  Obj o = Point(id, {});
  o.id = id;
  o.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(x, y)},
                                                     {"anchorMax", Vec2(x, y)},
                                                     {"anchoredPosition", Vec2(0, 0)},
                                                     {"sizeDelta", Vec2(w, h)},
                                                     {"pivot", Vec2(px, py)}}));
  return o;
}

Obj Img(const std::string& id, float x, float y, float w, float h, const std::string& sprite) {
  Obj o = Element(id, x, y, w, h);
  o.components.push_back(Component("Image", {{"sprite", sprite}, {"color", Col(C::white())}, {"raycastTarget", false}}));
  return o;
}

Obj Caption(const std::string& id, float x, float y, float w, float h, const std::string& text, int size, int alignment) {
  Obj o = Element(id, x, y, w, h);
  o.components.push_back(Component("Text", {{"text", text},
                                            {"fontSize", size},
                                            {"alignment", alignment},
                                            {"color", Col(C::white())},
                                            {"raycastTarget", false}}));
  o.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", Vec2(1, -1)}}));
  return o;
}

const char* const kMenu[] = {"Menu", "Map", "Squad", "States", "Save", "Player", "Invent", "reset"};

Obj InputCanvas() {
  Obj root = Point("Input", {});
  root.id = "map_input";
  root.active = false;  // shown once the campaign has loaded
  root.components.push_back(Component("RectTransform"));
  root.components.push_back(Component("Canvas", {{"sortingOrder", 10}}));
  root.components.push_back(Component(
      "CanvasScaler", {{"uiScaleMode", 1}, {"referenceResolution", Vec2(1280, 720)}, {"matchWidthOrHeight", 0.5}}));

  // The top bar, across the top edge: avatar, money, time and date, then the menu buttons.
  Obj bar = Element("top_bar", 0.5f, 1, 1280, 56, 0.5f, 1);
  bar.components.push_back(Component("Image", {{"sprite", battle::kHud + "panel"}, {"color", Col(C::white())}, {"raycastTarget", false}}));
  Obj avatar = Img("image_avatar", 0, 0.5f, 48, 48, battle::kHud + "avatar");
  avatar.components[0]["fields"]["anchorMin"] = Vec2(0, 0.5f);
  avatar.components[0]["fields"]["anchorMax"] = Vec2(0, 0.5f);
  avatar.components[0]["fields"]["anchoredPosition"] = Vec2(32, 0);
  bar.Add(std::move(avatar));
  const auto at_left = [](Obj o, float x) {
    o.components[0]["fields"]["anchorMin"] = Vec2(0, 0.5f);
    o.components[0]["fields"]["anchorMax"] = Vec2(0, 0.5f);
    o.components[0]["fields"]["anchoredPosition"] = Vec2(x, 0);
    return o;
  };
  bar.Add(at_left(Img("icon_money", 0, 0.5f, 28, 28, battle::kHud + "icon_money"), 78));
  bar.Add(at_left(Caption("text_money", 0, 0.5f, 110, 40, "0", 20, 3), 152));
  bar.Add(at_left(Caption("lab_time_0", 0, 0.5f, 90, 40, "", 20, 4), 262));
  bar.Add(at_left(Caption("lab_time_1", 0, 0.5f, 170, 40, "", 18, 4), 392));
  bar.Add(at_left(Img("image_difficulty", 0, 0.5f, 28, 28, campaign::DifficultyIcon(0)), 486));
  // The buttons by the number they report (global_windows.Button): the seven with a caption
  // of the menu table, then the crown, the task and the market. text_button is in the
  // table's row order: "Save" (row 4) is button 6, "Invent" (row 6) button 4.
  constexpr int kLabelled = 7;
  const int row_of_button[kLabelled] = {0, 1, 2, 3, 6, 5, 4};
  Json labels = Json::array(), ignore = Json::array();
  std::vector<Json> label_by_row(kLabelled);
  for (int i = 0; i < 10; ++i) {
    const std::string id = "button_" + std::to_string(i);
    const bool labelled = i < kLabelled;
    const float x = labelled ? 540 + 84.0f * i : 1112 + 50.0f * (i - kLabelled);
    Obj b = at_left(Img(id, 0, 0.5f, labelled ? 80 : 44, 44, battle::kHud + "window_button"), x);
    b.components[1]["fields"]["raycastTarget"] = true;
    b.components.push_back(Component("gui_button_ui"));
    b.components.push_back(Component(
        "PushButton",
        {{"onClick", Json::array({{{"target", battle::RefTo("map_input", "sc_global_input")}, {"method", "Button"}, {"argument", {{"int", i}}}}})}}));
    if (labelled) {
      const int row = row_of_button[i];
      b.Add(Caption(id + "_text", 0.5f, 0.5f, 80, 44, kMenu[row], 16, 4));
      label_by_row[static_cast<size_t>(row)] = battle::RefTo(id + "_text", "Text");
    } else {
      const char* const icons[] = {"king_0", "task", "market"};
      b.Add(Img(id + "_icon", 0.5f, 0.5f, 32, 32, campaign::kCampaignArt + icons[i - kLabelled]));
    }
    ignore.push_back(battle::RefTo(id, "gui_button_ui"));
    if (i == 2) {
      // The squad's attention marker: an upgrade or skill points wait.
      Obj arrow = Img("lab_squad_arrow", 1, 1, 18, 18, battle::kHud + "arrow_point");
      arrow.active = false;
      b.Add(std::move(arrow));
    }
    bar.Add(std::move(b));
  }
  for (Json& l : label_by_row) labels.push_back(std::move(l));
  root.Add(std::move(bar));
  // The money window, opened by a money button at the top bar's right end until the
  // campaign windows hold it.
  root.Add(ads::MoneyWindow("map_"));
  // Under the top bar's right end, clear of its last button.
  root.Add(ads::MoneyButton("map_", 0.965f, 0.885f));

  // The lord-task indicator, shown while a task is open; pressed, it asks for the task (button 8).
  Obj task = Img("rect_transform_task", 0.5f, 0.86f, 36, 36, kGlobal + "art/task");
  task.active = false;
  task.components[1]["fields"]["raycastTarget"] = true;
  task.components.push_back(Component("gui_button_ui"));
  task.components.push_back(Component(
      "PushButton",
      {{"onClick", Json::array({{{"target", battle::RefTo("map_input", "sc_global_input")}, {"method", "Button"}, {"argument", {{"int", 8}}}}})}}));
  ignore.push_back(battle::RefTo("rect_transform_task", "gui_button_ui"));
  root.Add(std::move(task));

  // First-use hints by EnumInputHelp: none, zoom, rotate.
  Json help = Json::array();
  Obj none = Element("help_none", 0.5f, 0.2f, 10, 10);
  none.active = false;
  help.push_back(Ref("help_none"));
  root.Add(std::move(none));
  for (const char* h : {"help_zoom", "help_rotate"}) {
    Obj o = Img(h, 0.5f, 0.2f, 256, 64, kGlobal + "art/" + h);
    o.active = false;
    help.push_back(Ref(h));
    root.Add(std::move(o));
  }

  // The info feed: a parent that stacks the lines downwards and a hidden line template.
  Obj feed = Element("info_feed", 0.02f, 0.86f, 560, 220, 0, 1);
  feed.components.push_back(window_parts::StackedLines());
  Obj line = Element("info_feed_line", 0, 1, 560, 24, 0, 1);
  line.active = false;
  line.components.push_back(Component("Text", {{"fontSize", 17}, {"alignment", 3}, {"color", Col(C::white())}}));
  line.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}}));
  line.components.push_back(Component("ui_info_element", {{"text", battle::RefTo("info_feed_line", "Text")}}));
  feed.components.push_back(Component(
      "ui_info", {{"max_timer", 3}, {"element_template", Ref("info_feed_line")}, {"parent", Ref("info_feed")}}));
  feed.Add(std::move(line));
  root.Add(std::move(feed));

  root.components.push_back(Component("sc_global_input", {{"global_windows", battle::RefTo("global_windows", "global_windows")},
                                                          {"info", battle::RefTo("info_feed", "ui_info")},
                                                          {"image_avatar", battle::RefTo("image_avatar", "Image")},
                                                          {"text_button", labels},
                                                          {"rect_transform_task", Ref("rect_transform_task")},
                                                          {"rect_transform_help", help},
                                                          {"ignore_elements", ignore}}));
  return root;
}

// The orbit camera: the pivot "Camera" (its pitch is what the slots keep), the child and
// the holder whose local z is the zoom. The child adds no tilt of its own: the pivot's
// pitch limits of 10 and 90 degrees are then the view's, from the horizon to straight
// down, where a fixed tilt on top would turn the view over past the vertical.
Obj CameraRigObject() {
  Obj pivot = Empty("Camera");
  pivot.id = "camera_pivot";
  pivot.rotation = {60, 0, 0};
  Obj child = Empty("camera_child");
  child.id = "camera_child";
  Obj holder = Empty("camera_main", {0, 0, -60});
  holder.id = "camera_main";
  Obj cam = SceneCamera({}, {}, {0.55f, 0.7f, 0.86f, 1}, 4000);
  cam.id = "map_camera";
  // Off until the map applies the player's switch.
  Json post = Component("sc_post_process");
  post["enabled"] = false;
  cam.components.push_back(post);
  holder.Add(std::move(cam));
  child.Add(std::move(holder));
  pivot.Add(std::move(child));
  pivot.components.push_back(Component("sc_global_camera", {{"script_input", battle::RefTo("map_input", "sc_global_input")},
                                                            {"script_post_process", battle::RefTo("map_camera", "sc_post_process")},
                                                            {"distance", 60},
                                                            {"angle", 0},
                                                            {"main_camera", battle::RefTo("map_camera", "Camera")},
                                                            {"camera_child", Ref("camera_child")},
                                                            {"camera_main", Ref("camera_main")}}));
  return pivot;
}

Obj GlobalGameObject() {
  Obj game = Empty("GlobalGame");
  game.id = "global_game";
  Obj map_point = Empty("global_map_point");
  map_point.id = "global_map_point";
  game.Add(std::move(map_point));

  // One water surface per quality; the quality's own is the one shown.
  Obj water = Empty("Water");
  water.id = "water";
  water.components.push_back(Component("sc_water_surface"));
  Json waters = Json::array();
  for (int q = 0; q < kWaterQualities; ++q) {
    const std::string id = "water_" + std::to_string(q);
    Obj w = Shape(id, "plane", kGlobalMat + id, {0, 0.02f, 0}, {3000, 1, 3000});
    w.id = id;
    w.active = q == 0;
    waters.push_back(Ref(id));
    water.Add(std::move(w));
  }
  game.Add(std::move(water));

  // The money change label beside the top bar's money, with its sound.
  Obj money = Point("lab_money_add", {0.16f, 0.11f, 0});
  money.id = "lab_money_add";
  // Wide enough for a sum of ten digits on one line: a purchase once wrapped its last digit.
  money.scale = {0.3f, 0.05f, 1};
  Json money_label = Component("gui_label", {{"Shadow", true},
                                             {"font_size", 8},
                                             {"gui_style", {{"base", "label"},
                                                            {"fontSize", 0},
                                                            {"alignment", "MiddleLeft"},
                                                            {"wordWrap", false},
                                                            {"normal", {{"textColor", Col(C::yellow())}}}}}});
  money_label["enabled"] = false;
  money.components.push_back(money_label);
  money.components.push_back(
      Component("AudioSource", {{"clip", "audio/interface/3_add_money"}, {"play_on_awake", false}, {"spatial_blend", 0.0}}));
  game.Add(std::move(money));
  // "Saving..." while a save is being written.
  Obj save = Point("lab_save", {0.5f, 0.5f, 0});
  save.id = "lab_save";
  save.active = false;
  save.scale = {0.3f, 0.08f, 1};
  save.components.push_back(Component("gui_label", {{"center", true},
                                                    {"Shadow", true},
                                                    {"font_size", 10},
                                                    {"gui_style", {{"base", "label"},
                                                                   {"fontSize", 0},
                                                                   {"alignment", "MiddleCenter"},
                                                                   {"normal", {{"textColor", Col(C::white())}}}}}}));
  game.Add(std::move(save));
  // The immediate-mode info list; the canvas feed draws the lines.
  Obj list = Point("list_info", {0.02f, 0.16f, 0});
  list.id = "list_info";
  list.scale = {0.4f, 0.3f, 1};
  list.components.push_back(Component("gui_info"));
  game.Add(std::move(list));
  // The destination marker of the player's army: a flat ring a metre across at scale 1,
  // which the player's controller scales.
  Obj target = Empty("target");
  target.Add(Shape("ring", "cylinder", kGlobalMat + "target", {}, {1, 0.04f, 1}));
  target.id = "target";
  target.active = false;
  game.Add(std::move(target));

  const int ground = 1 << kGroundLayer, units = 1 << kUnitLayer;
  game.components.push_back(Component(
      "sc_global_game",
      {{"time", {{"minute", 1}, {"hour", 12}, {"day", 1}, {"day1", 0}, {"mounth", 0}, {"year", 1250}}},
       {"bisnes", Businesses()},
       {"color_info", InfoColors()},
       {"layer_mask_water", Json::array({ground, ground | units, ground | units | 1})},
       {"water", waters},
       {"global_map_point", Ref("global_map_point")},
       {"body_screen", battle::RefTo("body_screen", "sc_body_screen")},
       {"fight_ob", {{"template", kGlobal + "fight_info"}}},
       {"global_fight_ob", {{"template", kGlobal + "fight_marker"}}},
       {"target_task_ob", {{"template", kGlobal + "task_marker"}}},
       {"input_ob", Ref("map_input")},
       {"_camera", Ref("camera_pivot")},
       {"lm_landscape", ground},
       {"lm_global_unit", ground | units},
       {"lm_landscape_ray", ground},
       {"lab_money_add", battle::RefTo("lab_money_add", "gui_label")},
       {"lab_time_0", battle::RefTo("lab_time_0", "Text")},
       {"lab_time_1", battle::RefTo("lab_time_1", "Text")},
       {"lab_squad_arrow", battle::RefTo("lab_squad_arrow", "Image")},
       {"list_info", battle::RefTo("list_info", "gui_info")},
       {"lab_save", Ref("lab_save")},
       {"script_water", battle::RefTo("water", "sc_water_surface")},
       {"direction_light", battle::RefTo("map_sun", "Light")},
       {"script_info", battle::RefTo("info", "sc_info")},
       {"script_windows", battle::RefTo("global_windows", "global_windows")},
       {"script_global_player", battle::RefTo("global_game", "sc_global_player")},
       {"script_camera", battle::RefTo("camera_pivot", "sc_global_camera")},
       {"script_global_input", battle::RefTo("map_input", "sc_global_input")},
       {"body_screen", battle::RefTo("body_screen", "sc_body_screen")}}));
  game.components.push_back(Component("sc_global_player", {{"text_money", battle::RefTo("text_money", "Text")},
                                                           {"target", Ref("target")},
                                                           {"script_windows", battle::RefTo("global_windows", "global_windows")},
                                                           {"script_input", battle::RefTo("map_input", "sc_global_input")},
                                                           {"main_camera", battle::RefTo("map_camera", "Camera")}}));
  Obj windows = Empty("Windows");
  windows.id = "global_windows";
  campaign::AddManagerObjects(windows);
  windows.components.push_back(Component("global_windows", campaign::ManagerFields()));
  game.Add(std::move(windows));
  return game;
}

// ---- art: the hints and the task mark, lettered in the pixel font ----

using Picture = PixelPicture;

Picture Hint(const std::string& text) {
  Picture p(128, 32);
  p.Fill(0, 0, 128, 32, {25, 28, 36, 200});
  p.Fill(0, 0, 128, 1, {235, 230, 215, 220});
  p.Fill(0, 31, 128, 32, {235, 230, 215, 220});
  p.Letters(text, 3, {255, 235, 150, 255});
  return p;
}

bool WriteArt(const Context& c) {
  bool ok = Write(c, kGlobal + "art/help_zoom.png", Hint("PINCH ZOOM").Png());
  ok = Write(c, kGlobal + "art/help_rotate.png", Hint("DRAG TILT").Png()) && ok;
  Picture task(32, 32);
  task.Fill(2, 2, 30, 30, {150, 110, 20, 220});
  task.Letters("T", 5, {255, 255, 255, 255});
  return Write(c, kGlobal + "art/task.png", task.Png()) && ok;
}

}  // namespace

bool WriteGlobalMap(const Context& c) {
  bool ok = WriteMaterials(c);
  ok = WriteJson(c, kGlobal + "map.json", Template(MapTemplate())) && ok;
  ok = WriteJson(c, kGlobal + "buildings.json", Template(GlobalBuildingsTemplate())) && ok;
  ok = WriteJson(c, kGlobal + "map_unit.json", Template(GlobalMapUnitTemplate())) && ok;
  ok = WriteGlobalIcons(c) && ok;
  ok = WriteJson(c, kGlobal + "clan_ai.json", Template(ClanAITemplate())) && ok;
  ok = WriteJson(c, kGlobal + "fight_info.json", Template(FightInfoTemplate())) && ok;
  ok = WriteJson(c, kGlobal + "fight_marker.json", Template(FightMarker())) && ok;
  ok = WriteJson(c, kGlobal + "task_marker.json", Template(TaskMarker())) && ok;
  ok = WriteArt(c) && ok;

  Json objects = Json::array();
  Obj sun = SceneSun(1.0f);
  sun.id = "map_sun";
  objects.push_back(sun.ToJson());
  Obj lang = Empty("Language");
  lang.components.push_back(Component("sc_language"));
  objects.push_back(lang.ToJson());
  Obj info = Empty("Info");
  info.id = "info";
  Json difficulty_icons = Json::array();
  for (int d = 0; d < 5; ++d) difficulty_icons.push_back(campaign::DifficultyIcon(d));
  info.components.push_back(Component("sc_info", {{"content", "campaign"},
                                                   {"res_icon_difficulty", {{"path", difficulty_icons}}},
                                                   {"global_unit_ob", {{"template", kGlobal + "map_unit"}}},
                                                   {"clan_ai_ob", {{"template", kGlobal + "clan_ai"}}}}));
  objects.push_back(info.ToJson());
  objects.push_back(CameraRigObject().ToJson());
  // The battle's preview stage, so the booty and army windows show their soldiers.
  objects.push_back(battle::PreviewStage().ToJson());
  // The older map menus, kept for a scene that shows them; the game's own road is the windows.
  objects.push_back(campaign::LegacyMapMenus().ToJson());
  objects.push_back(InputCanvas().ToJson());
  objects.push_back(ads::RewardHolder().ToJson());
  objects.push_back(GlobalGameObject().ToJson());
  // The map's music: the campaign map's tracks.
  objects.push_back(SceneMusic(0).ToJson());
  return WriteJson(c, "scenes/GlobalMap_2.json", {{"objects", objects}}) && ok;
}

}  // namespace assets::terrain
