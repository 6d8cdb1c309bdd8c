// The campaign map's units and markers: the map-unit template (name label and its shadow,
// crown, star, banner, the "body" that holds an army's icons), the marching figures with
// their walk meshes, the camps and the ships; the buildings set (a seat for every clan
// with armies, great towns, villages and a port), the wander areas and the path nodes.
#include <cmath>
#include <string>
#include <vector>

#include "battle.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "data/sc_info.h"
#include "global_map_parts.h"

namespace assets::terrain {

namespace {

using V = eng::Vector3;
using C = eng::Color;

const std::string kGlobal = "terrain/global/";
const std::string kGlobalMat = "terrain/global/materials/";
const std::string kIcons = "terrain/global/icons/";
const std::string kIconMeshes = "terrain/global/icons/meshes/";

constexpr int kUnitLayer = 9;
constexpr int kFigures = 24;  // marching figures on foot per clan index, and as many riders
constexpr int kCamps = 4;
constexpr int kWalkFrames = 4;
constexpr float kLand = 1;  // the land's top

// ---- meshes made of unit shapes ----

struct Piece {
  std::string shape;
  V pos, size, rot;
  int submesh = 0;  // 0 cloth in the clan's colour, 1 the rest
};

eng::Mesh Merge(const std::vector<Piece>& pieces, int submeshes) {
  eng::Mesh m;
  std::vector<std::vector<int>> tris(static_cast<size_t>(submeshes));
  for (const Piece& p : pieces) {
    const eng::Mesh* s = UnitShape(p.shape);
    if (!s) continue;
    const eng::Quaternion q = eng::Quaternion::Euler(p.rot);
    const int base = m.vertexCount();
    for (size_t i = 0; i < s->vertices.size(); ++i) {
      const V v = s->vertices[i];
      m.vertices.push_back(p.pos + q * V{v.x * p.size.x, v.y * p.size.y, v.z * p.size.z});
      V n = i < s->normals.size() ? s->normals[i] : V{0, 1, 0};
      n = q * V{n.x / p.size.x, n.y / p.size.y, n.z / p.size.z};
      m.normals.push_back(n.normalized());
      m.uv.push_back(i < s->uv.size() ? s->uv[i] : eng::Vector2{});
    }
    for (int t : s->triangles()) tris[static_cast<size_t>(p.submesh)].push_back(base + t);
  }
  m.SetSubMeshCount(submeshes);
  for (int k = 0; k < submeshes; ++k) m.SetTriangles(tris[static_cast<size_t>(k)], k);
  m.RecalculateBounds();
  return m;
}

// A soldier about 2.6 m tall facing +z with a spear and a shield; `swing` turns the legs
// and arms about the hips and shoulders (degrees, left side forward when positive).
eng::Mesh Walker(float swing) {
  std::vector<Piece> p;
  const float hip = 1.1f, shoulder = 2.0f;
  const auto limb = [&](float x, float top, float length, float angle, float width, int sub) {
    const float a = angle * 3.14159265f / 180;
    // The limb hangs from (x, top) and swings forward (+z) with the angle.
    const V mid{x, top - std::cos(a) * length / 2, std::sin(a) * length / 2};
    p.push_back({"box", mid, {width, length, width}, {-angle, 0, 0}, sub});
  };
  limb(-0.22f, hip, 1.1f, swing, 0.3f, 1);
  limb(0.22f, hip, 1.1f, -swing, 0.3f, 1);
  p.push_back({"box", {0, 1.55f, 0}, {0.8f, 1.0f, 0.45f}, {}, 0});  // tabard
  p.push_back({"sphere", {0, 2.35f, 0}, {0.48f, 0.48f, 0.48f}, {}, 1});
  p.push_back({"cone", {0, 2.62f, 0}, {0.52f, 0.25f, 0.52f}, {}, 1});  // helmet
  limb(-0.52f, shoulder, 0.9f, -swing * 0.6f, 0.22f, 0);
  limb(0.52f, shoulder, 0.9f, swing * 0.6f, 0.22f, 0);
  p.push_back({"cylinder", {0.62f, 1.9f, 0.1f}, {0.07f, 1.5f, 0.07f}, {}, 1});  // spear
  p.push_back({"cone", {0.62f, 3.5f, 0.1f}, {0.14f, 0.3f, 0.14f}, {}, 1});
  p.push_back({"box", {-0.62f, 1.5f, 0.15f}, {0.1f, 0.8f, 0.6f}, {}, 0});  // shield
  return Merge(p, 2);
}

// A knight on a horse, facing +z: the horse about 2.6 m long, the rider's helmet at 3.4 m
// and his lance above it, so a mounted army reads apart from the foot soldier at map scale.
// `swing` turns the horse's legs in diagonal pairs. Submeshes: 0 the clan's cloth (the
// horse's caparison, the rider's tabard and shield), 1 the rest of the rider, 2 the coat.
eng::Mesh Rider(float swing) {
  std::vector<Piece> p;
  const auto leg = [&](float x, float z, float angle) {
    const float a = angle * 3.14159265f / 180, top = 1.35f, length = 1.25f;
    p.push_back({"box", {x, top - std::cos(a) * length / 2, z + std::sin(a) * length / 2}, {0.2f, length, 0.2f},
                 {-angle, 0, 0}, 2});
  };
  leg(-0.22f, 0.8f, swing);
  leg(0.22f, -0.8f, swing);
  leg(0.22f, 0.8f, -swing);
  leg(-0.22f, -0.8f, -swing);
  p.push_back({"box", {0, 1.55f, 0}, {0.7f, 0.7f, 2.1f}, {}, 2});                 // barrel
  p.push_back({"box", {0, 2.2f, 1.2f}, {0.36f, 1.0f, 0.45f}, {35, 0, 0}, 2});    // neck
  p.push_back({"box", {0, 2.62f, 1.62f}, {0.3f, 0.32f, 0.72f}, {25, 0, 0}, 2});  // head
  p.push_back({"box", {0, 1.42f, -1.2f}, {0.14f, 0.8f, 0.14f}, {25, 0, 0}, 2});  // tail
  p.push_back({"box", {0, 1.7f, -0.05f}, {0.8f, 0.6f, 1.2f}, {}, 0});            // caparison
  p.push_back({"box", {-0.42f, 1.72f, 0.12f}, {0.16f, 0.7f, 0.2f}, {}, 1});      // the rider's legs
  p.push_back({"box", {0.42f, 1.72f, 0.12f}, {0.16f, 0.7f, 0.2f}, {}, 1});
  p.push_back({"box", {0, 2.45f, -0.1f}, {0.6f, 0.85f, 0.38f}, {}, 0});  // tabard
  p.push_back({"box", {-0.38f, 2.5f, 0}, {0.15f, 0.6f, 0.15f}, {}, 0});
  p.push_back({"box", {0.38f, 2.5f, 0.05f}, {0.15f, 0.6f, 0.15f}, {}, 0});
  p.push_back({"sphere", {0, 3.1f, -0.1f}, {0.4f, 0.4f, 0.4f}, {}, 1});
  p.push_back({"cone", {0, 3.36f, -0.1f}, {0.44f, 0.22f, 0.44f}, {}, 1});  // helmet
  p.push_back({"cylinder", {0.48f, 3.0f, 0.25f}, {0.07f, 1.7f, 0.07f}, {}, 1});  // lance
  p.push_back({"cone", {0.48f, 4.85f, 0.25f}, {0.14f, 0.3f, 0.14f}, {}, 1});
  p.push_back({"box", {0.48f, 4.3f, 0.0f}, {0.04f, 0.3f, 0.5f}, {}, 0});  // pennant
  p.push_back({"box", {-0.5f, 2.35f, 0.05f}, {0.1f, 0.7f, 0.5f}, {}, 0});  // shield
  return Merge(p, 3);
}

std::string WalkMesh(int frame) { return kIconMeshes + (frame < 0 ? "idle" : "walk_" + std::to_string(frame)); }
std::string RideMesh(int frame) { return kIconMeshes + (frame < 0 ? "ride_idle" : "ride_" + std::to_string(frame)); }

// Distinct cloth colours by clan index.
C Cloth(int c) {
  const float hue = std::fmod(c * 0.618034f, 1.0f);
  const float s = c % 2 ? 0.75f : 0.55f, v = c % 3 ? 0.85f : 0.65f;
  const float h6 = hue * 6;
  const int i = static_cast<int>(h6) % 6;
  const float f = h6 - std::floor(h6), pv = v * (1 - s), qv = v * (1 - s * f), tv = v * (1 - s * (1 - f));
  const float rgb[6][3] = {{v, tv, pv}, {qv, v, pv}, {pv, v, tv}, {pv, qv, v}, {tv, pv, v}, {v, pv, qv}};
  return {rgb[i][0], rgb[i][1], rgb[i][2], 1};
}

// ---- icons ----

// A marching figure in clan c's cloth: on foot, or mounted with the horse's coat.
Obj Figure(int c, bool mounted) {
  const auto mesh = mounted ? RideMesh : WalkMesh;
  Obj o = Point((mounted ? "ride_" : "walk_") + std::to_string(c), {});
  o.id = "figure";
  o.scale = {2, 2, 2};  // read from the map's usual height
  o.components.push_back(Component("MeshFilter", {{"sharedMesh", mesh(-1)}}));
  Json materials = Json::array({kGlobalMat + "cloth_" + std::to_string(c), kGlobalMat + "figure"});
  if (mounted) materials.push_back(kGlobalMat + "horse");
  o.components.push_back(Component("MeshRenderer", {{"sharedMaterials", materials}}));
  Json frames = Json::array();
  for (int f = 0; f < kWalkFrames; ++f) frames.push_back(mesh(f));
  o.components.push_back(Component("sc_global_anim", {{"idle_mesh", mesh(-1)},
                                                      {"run_mesh", frames},
                                                      {"mesh_filter", battle::RefTo("figure", "MeshFilter")},
                                                      {"mesh_renderer", battle::RefTo("figure", "MeshRenderer")}}));
  return o;
}

Obj Camp(int k) {
  Obj o = Point("camp_" + std::to_string(k), {});
  o.scale = {1.6f, 1.6f, 1.6f};
  const int tents = 2 + k % 3;
  for (int t = 0; t < tents; ++t) {
    const float a = 6.2832f * t / tents + k;
    const V at{std::cos(a) * 2.4f, 0, std::sin(a) * 2.4f};
    o.Add(Shape("tent_" + std::to_string(t), "cone", kGlobalMat + (k % 2 ? "tent_dark" : "tent"), at + V{0, 1.1f, 0},
                {2.2f, 2.2f, 2.2f}));
  }
  o.Add(Shape("fire", "cone", kGlobalMat + "fire", {0, 0.35f, 0}, {0.7f, 0.7f, 0.7f}));
  o.Add(Shape("pole", "cylinder", kGlobalMat + "pole", {0.9f, 1.6f, 0.9f}, {0.08f, 1.6f, 0.08f}));
  return o;
}

// A ship facing +z: hull, mast and sail; `length` sets its size.
Obj Ship(const std::string& name, float length) {
  Obj o = Point(name, {});
  o.scale = {1.5f, 1.5f, 1.5f};
  const float w = length * 0.32f;
  o.Add(Shape("hull", "box", kGlobalMat + "hull", {0, 0.5f, 0}, {w, 1.1f, length}));
  o.Add(Shape("bow", "box", kGlobalMat + "hull", {0, 0.7f, length / 2}, {w * 0.7f, 0.9f, w * 0.7f}, {0, 45, 0}));
  o.Add(Shape("mast", "cylinder", kGlobalMat + "pole", {0, 3.2f, 0}, {0.14f, 2.6f, 0.14f}));
  o.Add(Shape("sail", "box", kGlobalMat + "sail", {0, 3.6f, 0.1f}, {w * 1.5f, 2.6f, 0.08f}));
  return o;
}

// res_icon: the figures on foot by clan index, then the riders.
std::string FigurePath(int k) {
  return kIcons + (k < kFigures ? "walk_" + std::to_string(k) : "ride_" + std::to_string(k - kFigures));
}
std::string CampPath(int k) { return kIcons + "camp_" + std::to_string(k); }
const char* const kShips[] = {"ship_cog", "ship_knarr"};

// ---- buildings ----

struct Seat {
  int clan;
  int type;        // 1 town or castle, 2 village, 3 port
  int type_level;  // the battle scene fought there
  int name_index;
  float x, z;
};

// Every clan with armies has its seat; two great towns, villages and a port.
const Seat kSeats[] = {
    {1, 1, 2, 223, 30, 25},      {2, 1, 2, 407, 250, -30},    {3, 1, 2, 368, 250, 140},
    {5, 1, 2, 345, 160, 40},     {6, 1, 2, 411, 80, -70},     {7, 1, 2, 425, 160, -150},
    {9, 1, 2, 439, -90, -150},   {10, 1, 2, 23, -170, 60},    {11, 1, 2, 30, -250, 140},
    {12, 1, 2, 39, -90, 70},     {13, 1, 2, 46, -10, 140},    {14, 1, 2, 211, -250, -30},
    {15, 1, 2, 135, -170, -150}, {16, 1, 4, 136, 80, 140},    {17, 1, 2, 150, 230, 60},
    {18, 1, 2, 392, -10, -150},  {19, 1, 2, 159, 270, -150},  {20, 1, 2, 148, -250, -150},
    {21, 1, 2, 454, 110, -10},   {22, 1, 2, 357, -170, -50},  {4, 1, 4, 139, -60, -20},   {8, 1, 2, 143, -215, 15},
    {10, 2, 3, 24, -130, 120},   {11, 2, 3, 32, -210, 100},   {12, 2, 3, 40, -50, 100},
    {13, 2, 3, 52, 30, 100},     {2, 2, 3, 15, 200, -90},     {17, 2, 3, 153, 200, 110},
    {14, 3, 8, 212, -290, 40},
};

Obj CastleModel() {
  Obj m = Point("model", {});
  m.Add(Shape("keep", "box", kGlobalMat + "stone", {0, 4, 0}, {5, 8, 5}));
  m.Add(Shape("keep_roof", "cone", kGlobalMat + "roof", {0, 9.2f, 0}, {6, 2.4f, 6}));
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? 5.5f : -5.5f, z = i / 2 ? 5.5f : -5.5f;
    m.Add(Shape("tower_" + std::to_string(i), "cylinder", kGlobalMat + "stone", {x, 3, z}, {2.2f, 3, 2.2f}));
    m.Add(Shape("tower_roof_" + std::to_string(i), "cone", kGlobalMat + "roof", {x, 6.8f, z}, {2.8f, 1.6f, 2.8f}));
  }
  for (int i = 0; i < 4; ++i)
    m.Add(Shape("wall_" + std::to_string(i), "box", kGlobalMat + "stone", {0, 1.6f, 0}, {11, 3.2f, 0.8f},
                {0, 90.0f * i, 0}));
  // The walls stand on the square's sides: each box is moved out along its own normal.
  for (int i = 0; i < 4; ++i) {
    Obj& w = m.children[m.children.size() - 4 + static_cast<size_t>(i)];
    const float a = 1.5708f * static_cast<float>(i);
    w.position = {std::sin(a) * 5.5f, 1.6f, std::cos(a) * 5.5f};
  }
  return m;
}

Obj TownModel() {
  Obj m = CastleModel();
  const V houses[] = {{-9, 0, 3}, {-8, 0, -6}, {9, 0, -2}, {8, 0, 7}, {2, 0, -10}, {-3, 0, 10}};
  int n = 0;
  for (const V& h : houses) {
    const std::string id = std::to_string(n++);
    m.Add(Shape("house_" + id, "box", kGlobalMat + "plaster", h + V{0, 1.2f, 0}, {3, 2.4f, 2.6f}));
    m.Add(Shape("house_roof_" + id, "cone", kGlobalMat + "roof", h + V{0, 3.1f, 0}, {3.6f, 1.4f, 3.2f}));
  }
  return m;
}

Obj VillageModel() {
  Obj m = Point("model", {});
  const V huts[] = {{-3, 0, 0}, {3, 0, 1}, {0, 0, -3.5f}};
  int n = 0;
  for (const V& h : huts) {
    const std::string id = std::to_string(n++);
    m.Add(Shape("hut_" + id, "box", kGlobalMat + "plaster", h + V{0, 1, 0}, {2.4f, 2, 2.2f}));
    m.Add(Shape("hut_roof_" + id, "cone", kGlobalMat + "thatch", h + V{0, 2.6f, 0}, {3, 1.3f, 2.8f}));
  }
  m.Add(Shape("field", "box", kGlobalMat + "field", {0, 0.03f, 5}, {7, 0.05f, 3.5f}));
  return m;
}

Obj PortModel() {
  Obj m = VillageModel();
  m.Add(Shape("tower", "cylinder", kGlobalMat + "stone", {4, 3, -4}, {2.4f, 3, 2.4f}));
  m.Add(Shape("tower_roof", "cone", kGlobalMat + "roof", {4, 6.8f, -4}, {3, 1.6f, 3}));
  m.Add(Shape("pier", "box", kGlobalMat + "hull", {-8, 0.3f, 0}, {8, 0.3f, 1.6f}));
  Obj boat = Ship("boat", 5);
  boat.position = {-10, -0.6f, 2.5f};
  boat.rotation = {0, 90, 0};
  m.Add(std::move(boat));
  return m;
}

Obj BuildMarker(const Seat& s, int n) {
  Obj o = Point("build_" + std::to_string(n), {s.x, kLand, s.z});
  const bool great = s.type == 1 && s.type_level == 4;
  const int scale = s.type == 2 ? 6 : great ? 12 : 10;
  Json unit = {{"clan", s.clan},        {"old_clan", s.clan},
               {"type", s.type},        {"type_level", s.type_level},
               {"name_index", s.name_index},
               {"scale", scale},        {"owner", -1},
               {"home", -1},            {"start_loss", -1},
               {"min_units", s.type == 2 ? 5 : great ? 40 : 20},
               {"max_units", s.type == 2 ? 15 : great ? 120 : 60}};
  o.components.push_back(Component(
      "sc_global_build_set", {{"unit", unit}, {"build", {{"siege", s.type == 1}, {"interior", {0, 0, 0, 0, 0}}}}}));
  o.Add(s.type == 2 ? VillageModel() : s.type == 3 ? PortModel() : great ? TownModel() : CastleModel());
  return o;
}

// ---- the map unit ----

Obj Label(const std::string& id, const V& pos, const C& color) {
  Obj o = Point(id, pos);
  o.id = id;
  o.components.push_back(Component("TextMesh", {{"color", Col(color)},
                                                {"characterSize", 0.2},
                                                {"fontSize", 100},
                                                {"anchor", 7},  // lower centre: the name stands on the unit
                                                {"alignment", 1}}));
  // Drawn with the see-through pass, after the land it stands over.
  o.components.back()["fields"]["sharedMaterials"] = Json::array({kGlobalMat + "label"});
  return o;
}

}  // namespace

Obj GlobalMapUnitTemplate() {
  Obj u = Point("GlobalUnit", {});
  u.layer = kUnitLayer;
  u.components.push_back(Component("sc_global_unit", {{"name_text_mesh", battle::RefTo("name", "TextMesh")},
                                                      {"name_text_mesh_fon", battle::RefTo("name_fon", "TextMesh")},
                                                      {"king_ob", Ref("king")},
                                                      {"star_ob", Ref("star")},
                                                      {"flag_ob", Ref("flag")}}));
  u.components.push_back(Component("sc_global_build"));
  u.components.push_back(Component("sc_global_move", {{"body", Ref("body")}}));
  u.components.push_back(Component("sc_global_bot"));
  // Taps pick units by it; hundreds of marching armies would refit it every frame for
  // queries that never ask for this layer.
  u.components.push_back(
      Component("SphereCollider", {{"radius", 2.0}, {"center", Vec({0, 1.5f, 0})}, {"query_only", true}}));
  Obj body = Point("body", {});
  body.id = "body";
  u.Add(std::move(body));
  // The name over the unit, its dark copy just behind it, and over the name the crown of
  // a king or the star of a warlord; the label's height is the unit's scale.
  Obj name = Label("name", {0, 1, 0}, C::white());
  Obj shadow = Label("name_fon", {0.06f, -0.06f, 0.05f}, {0, 0, 0, 0.85f});
  name.Add(std::move(shadow));
  Obj king = Shape("king", "cone", kGlobalMat + "crown", {0, 3.2f, 0}, {1.4f, 0.9f, 1.4f}, {180, 0, 0});
  king.id = "king";
  king.active = false;
  name.Add(std::move(king));
  Obj star = Shape("star", "sphere", kGlobalMat + "star", {0, 3.2f, 0}, {0.8f, 0.8f, 0.8f});
  star.id = "star";
  star.active = false;
  name.Add(std::move(star));
  u.Add(std::move(name));
  // The bought banner, beside the unit.
  Obj flag = Shape("flag", "box", kGlobalMat + "banner", {1.2f, 3.6f, 0}, {1.2f, 0.8f, 0.04f});
  flag.id = "flag";
  flag.active = false;
  flag.Add(Shape("flag_pole", "cylinder", kGlobalMat + "pole", {-0.5f, -2.25f, 0}, {0.05f, 3.5f, 1}));
  u.Add(std::move(flag));
  return u;
}

Obj GlobalBuildingsTemplate() {
  Obj b = Point("GlobalBuildings", {});
  b.components.push_back(Component("sc_add_global_builds"));
  // Groups by kind; a marker's place in scene order is its point.
  Obj seats = Point("seats", {}), villages = Point("villages", {}), ports = Point("ports", {});
  int n = 0;
  for (const Seat& s : kSeats) (s.type == 1 ? seats : s.type == 2 ? villages : ports).Add(BuildMarker(s, n++));
  b.Add(std::move(seats));
  b.Add(std::move(villages));
  b.Add(std::move(ports));
  return b;
}

void AddMapPlaces(Obj& map) {
  // Wander areas between the towns, where idle armies walk.
  Obj places = Point("Places", {});
  const struct {
    V at;
    float x, z;
  } areas[] = {{{-130, kLand, 10}, 40, 25}, {{130, kLand, 90}, 35, 25}, {{40, kLand, -120}, 45, 20},
               {{-40, kLand, 50}, 30, 20},  {{200, kLand, 0}, 30, 30}};
  int n = 0;
  for (const auto& a : areas) {
    Obj p = Point("place_" + std::to_string(n++), a.at);
    p.components.push_back(Component("sc_global_place", {{"size", Json::array({R(a.x), R(a.z)})}}));
    places.Add(std::move(p));
  }
  map.Add(std::move(places));
  // A path around the mountains: each node linked to the next and the one before.
  Obj paths = Point("Paths", {});
  const V nodes[] = {{120, kLand, 150}, {140, kLand, 70}, {200, kLand, 80}, {-170, kLand, -130},
                     {-240, kLand, -70}, {-180, kLand, -60}, {20, kLand, -120}, {60, kLand, -95}, {100, kLand, -130}};
  const int count = static_cast<int>(std::size(nodes));
  for (int i = 0; i < count; ++i) {
    Obj p = Point("path_" + std::to_string(i), nodes[i]);
    p.id = "path_" + std::to_string(i);
    Json links = Json::array();
    // Three chains of three nodes, one around each mountain.
    if (i % 3 > 0) links.push_back(Ref("path_" + std::to_string(i - 1)));
    if (i % 3 < 2) links.push_back(Ref("path_" + std::to_string(i + 1)));
    p.components.push_back(Component("sc_global_point", {{"radius", 4.0}, {"near_point", links}}));
    paths.Add(std::move(p));
  }
  map.Add(std::move(paths));
}

bool WriteGlobalIcons(const Context& c) {
  bool ok = true;
  const struct {
    const char* name;
    C color;
  } materials[] = {{"figure", {0.55f, 0.5f, 0.45f, 1}}, {"tent", {0.85f, 0.8f, 0.65f, 1}},
                   {"tent_dark", {0.55f, 0.45f, 0.3f, 1}}, {"fire", {1, 0.45f, 0.1f, 1}},
                   {"hull", {0.42f, 0.28f, 0.15f, 1}},    {"sail", {0.92f, 0.9f, 0.82f, 1}},
                   {"stone", {0.62f, 0.6f, 0.56f, 1}},    {"roof", {0.55f, 0.22f, 0.15f, 1}},
                   {"plaster", {0.86f, 0.8f, 0.68f, 1}},  {"thatch", {0.72f, 0.6f, 0.3f, 1}},
                   {"field", {0.7f, 0.65f, 0.25f, 1}},    {"crown", {1, 0.82f, 0.15f, 1}},
                   {"star", {0.85f, 0.9f, 1, 1}},         {"horse", {0.45f, 0.29f, 0.17f, 1}}};
  for (const auto& m : materials)
    ok = WriteJson(c, kGlobalMat + m.name + ".mat.json", MaterialJson("Standard", m.color)) && ok;
  ok = WriteJson(c, kGlobalMat + "label.mat.json", MaterialJson("Unlit/Transparent", C::white())) && ok;
  for (int k = 0; k < kFigures; ++k)
    ok = WriteJson(c, kGlobalMat + "cloth_" + std::to_string(k) + ".mat.json", MaterialJson("Standard", Cloth(k))) && ok;
  ok = WriteJson(c, WalkMesh(-1) + ".mesh.json", MeshJson(Walker(0))) && ok;
  const float swings[kWalkFrames] = {28, 0, -28, 0};
  for (int f = 0; f < kWalkFrames; ++f) ok = WriteJson(c, WalkMesh(f) + ".mesh.json", MeshJson(Walker(swings[f]))) && ok;
  ok = WriteJson(c, RideMesh(-1) + ".mesh.json", MeshJson(Rider(0))) && ok;
  for (int f = 0; f < kWalkFrames; ++f) ok = WriteJson(c, RideMesh(f) + ".mesh.json", MeshJson(Rider(swings[f]))) && ok;
  for (int k = 0; k < 2 * kFigures; ++k)
    ok = WriteJson(c, FigurePath(k) + ".json", Template(Figure(k % kFigures, k >= kFigures))) && ok;
  for (int k = 0; k < kCamps; ++k) ok = WriteJson(c, CampPath(k) + ".json", Template(Camp(k))) && ok;
  ok = WriteJson(c, kIcons + kShips[0] + ".json", Template(Ship(kShips[0], 7))) && ok;
  ok = WriteJson(c, kIcons + kShips[1] + ".json", Template(Ship(kShips[1], 9))) && ok;
  return ok;
}

std::vector<std::string> GlobalFigurePaths() {
  std::vector<std::string> out;
  for (int k = 0; k < 2 * kFigures; ++k) out.push_back(FigurePath(k));
  return out;
}

std::vector<std::string> GlobalCampPaths() {
  std::vector<std::string> out;
  for (int k = 0; k < kCamps; ++k) out.push_back(CampPath(k));
  return out;
}

std::vector<std::pair<int, std::string>> GlobalShipPaths() { return {{93, kIcons + kShips[0]}, {94, kIcons + kShips[1]}}; }

}  // namespace assets::terrain

namespace assets {

void LinkGlobalMap(sc_info& info) {
  info.res_icon = std::make_shared<ResourcesTransforms>();
  info.res_icon->path = terrain::GlobalFigurePaths();
  // Each clan marches in its own cloth, on foot or, with a mounted squad, on horseback.
  for (const auto& clan : info.clan) {
    if (!clan) continue;
    const int k = clan->index % terrain::kFigures;
    clan->icon_man = {k};
    clan->icon_horse = {terrain::kFigures + k};
  }
  info.res_icon_camp = std::make_shared<ResourcesTransforms>();
  info.res_icon_camp->path = terrain::GlobalCampPaths();
  for (const auto& [index, path] : terrain::GlobalShipPaths()) {
    if (index >= static_cast<int>(info.objects.size()) || !info.objects[static_cast<size_t>(index)]) continue;
    auto res = std::make_shared<ResourcesTransforms>();
    res->path = {path};
    info.objects[static_cast<size_t>(index)]->res_objects = res;
  }
}

}  // namespace assets
