// Castle dressing, under terrain/castle/:
//   landscapes.json   {"land_scape": [...]}: one ClassLSCastle row a campaign landscape number
//                     (the castle scene builder's table), each naming its ground material
//                     (the field landscape's main ground), floor, physics surface, terrain
//                     piece and trees;
//   <Relief><Climate>.json  terrain pieces: hills around the castle ground, each with the
//                     "Trees" and "fon_trees_1" groups the builder switches;
//   trees_<climate>.json    the trees standing round the castle;
//   materials/        floor_<climate>, wall_<i>, roof_<i>, fon_castle;
//   fon_castle.mesh.json    the horizon silhouette's shape: the four outward walls of a
//                     unit box, no top or bottom, so it reads whole at any yaw;
//   physics/          ground_<climate>.json: dynamicFriction, staticFriction, bounciness;
//   dressing.json     {"mat_body": [...], "mat_roof": [...], "tex_castle": [...]}: the castle's
//                     wall and roof materials by type_castle[0] and [1], and the horizon
//                     silhouettes by the hand-over record's fon_castle (0, 1, 2);
//   fon_castle_<i>.png      the silhouettes: a keep, a walled town, a hill fort.
#include <cmath>

#include "../png_file.h"
#include "engine/render/mesh.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

const std::string kDir = "terrain/castle/";
const std::string kMat = kDir + "materials/";
const char* const kClimates[] = {"", "Snowy", "Desert"};
const char* const kReliefs[] = {"Plain", "Hills", "Mountains"};

std::string PiecePath(const Landscape& l) {
  return kDir + kClimates[l.climate] + kReliefs[l.relief];
}
std::string TreesPath(int climate) { return kDir + "trees_" + std::to_string(climate); }
std::string FloorPath(int climate) { return kMat + "floor_" + std::to_string(climate); }
std::string PhysicsPath(int climate) { return kDir + "physics/ground_" + std::to_string(climate); }
std::string SilhouettePath(int i) { return kDir + "fon_castle_" + std::to_string(i); }
const std::string kSilhouetteMesh = kDir + "fon_castle";

constexpr int kWalls = 4, kRoofs = 4, kSilhouettes = 3;
// The silhouette is drawn on 64 x 32 and kept between empty bands above and below: textures
// repeat and are mipmapped, and with the wall's foot on the image's edge it would bleed into
// a line over the top when the wall is seen at a slant.
constexpr int kSilhouetteW = 64, kSilhouetteH = 32, kSilhouettePad = 16;
constexpr int kSilhouetteImageH = kSilhouetteH + 2 * kSilhouettePad;

const eng::Color kFloors[] = {{0.45f, 0.38f, 0.28f, 1}, {0.86f, 0.88f, 0.9f, 1}, {0.78f, 0.66f, 0.45f, 1}};
const eng::Color kWallColors[kWalls] = {
    {0.55f, 0.54f, 0.5f, 1}, {0.76f, 0.66f, 0.48f, 1}, {0.38f, 0.37f, 0.36f, 1}, {0.85f, 0.83f, 0.78f, 1}};
const eng::Color kRoofColors[kRoofs] = {
    {0.55f, 0.22f, 0.16f, 1}, {0.3f, 0.32f, 0.38f, 1}, {0.45f, 0.31f, 0.18f, 1}, {0.22f, 0.4f, 0.3f, 1}};
// Snow grips least, sand most.
const double kFriction[][2] = {{0.6, 0.6}, {0.35, 0.4}, {0.7, 0.75}};

// Hills round the castle ground, out of the way of the walls (over 70 m from the middle).
Obj Piece(const Context& c, const Landscape& l, int index) {
  Rng rng(c.seed, 900 + static_cast<uint64_t>(index));
  Obj root;
  root.name = kClimates[l.climate] + std::string(kReliefs[l.relief]);
  const std::string ground = "terrain/materials/" + l.tag + "_0";
  const int hills = 3 + 3 * l.relief;
  for (int i = 0; i < hills; ++i) {
    const double a = (i + rng.Range(0.2, 0.8)) * 6.283185307179586 / hills;
    const double r = rng.Range(95, 140);
    const float h = static_cast<float>(R(rng.Range(4, 10) * (1 + 2 * l.relief), 2));
    const float w = static_cast<float>(R(rng.Range(35, 60), 2));
    root.Add(Shape("hill_" + std::to_string(i), "sphere", ground,
                   {static_cast<float>(R(r * std::cos(a), 2)), 0, static_cast<float>(R(r * std::sin(a), 2))},
                   {w, h, w}));
  }
  const auto flat = [](float, float) { return 0.0f; };
  root.Add(TreeRing("Trees", l.climate, 75, 90, l.climate == 2 ? 3 : 6, rng, flat));
  root.Add(TreeRing("fon_trees_1", l.climate, 150, 180, l.climate == 2 ? 5 : 10, rng, flat));
  return root;
}

struct Rgba {
  uint8_t r, g, b, a;
};

// A dark outline against the sky: battlements, towers and, by kind, a keep or roofs.
std::string Silhouette(int kind) {
  const int w = kSilhouetteW, h = kSilhouetteH;
  std::vector<Rgba> px(static_cast<size_t>(w * kSilhouetteImageH), Rgba{0, 0, 0, 0});
  const Rgba ink{52, 56, 66, 255};
  auto fill = [&](int x0, int x1, int top) {  // columns x0..x1 from row `top` down
    for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x)
      for (int y = std::max(top, 0); y < h; ++y) px[static_cast<size_t>((y + kSilhouettePad) * w + x)] = ink;
  };
  // Wall and corner towers run to both edges, so neighbouring walls of the four-sided
  // silhouette meet at a shared tower.
  const int wall = kind == 2 ? 20 : 22;
  fill(0, 63, wall);
  for (int x = 8; x < 56; x += 4) fill(x, x + 1, wall - 2);  // merlons
  fill(0, 5, wall - 8);
  fill(58, 63, wall - 8);
  if (kind == 0) fill(26, 37, 4);  // the keep
  if (kind == 1)
    for (int x = 14; x < 50; x += 9) fill(x, x + 5, wall - 6);  // town roofs
  if (kind == 2) {
    fill(0, 63, 26);  // the hill under the fort
    fill(28, 35, 8);
  }
  return png_file::Encode(w, kSilhouetteImageH, &px.front().r);
}

// Four walls of a unit box facing out, each textured left to right as seen from outside;
// the far walls face away and are not drawn. The walls show the silhouette's band of the
// image, the foot half a texel in so it stays solid.
eng::Mesh SilhouetteMesh() {
  eng::Mesh m;
  std::vector<int> tri;
  // Each wall: its outward normal and its rightward axis seen from outside.
  const eng::Vector3 walls[4][2] = {{{0, 0, -1}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {-1, 0, 0}},
                                    {{-1, 0, 0}, {0, 0, -1}}};
  for (const auto& w : walls) {
    const int base = m.vertexCount();
    for (int k = 0; k < 4; ++k) {
      const float u = (k == 1 || k == 2) ? 1.0f : 0.0f, v = k >= 2 ? 1.0f : 0.0f;
      m.vertices.push_back((w[0] + w[1] * (u * 2 - 1) + eng::Vector3{0, v * 2 - 1, 0}) * 0.5f);
      m.normals.push_back(w[0]);
      const float foot = (kSilhouettePad + 0.5f) / kSilhouetteImageH;
      const float top = static_cast<float>(kSilhouettePad + kSilhouetteH) / kSilhouetteImageH;
      m.uv.emplace_back(u, foot + v * (top - foot));
    }
    // Clockwise seen from outside: the front face.
    tri.insert(tri.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  m.SetTriangles(std::move(tri));
  m.RecalculateBounds();
  return m;
}

}  // namespace

Json CastleLandscapeRow(const Landscape& l) {
  return {{"name", l.label},
          {"trees_name", TreesPath(l.climate)},
          {"terrain_name", PiecePath(l)},
          {"material_name", "terrain/materials/" + l.tag + "_0"},
          {"floor_name", FloorPath(l.climate)},
          {"light_intensity", R(l.light_intensity + 0.3, 3)},
          {"weather_type", l.weather_type},
          {"physic_material", PhysicsPath(l.climate)}};
}

Obj FonCastleObject() {
  // Far out on the horizon, behind team 1; the builder turns it and shows it.
  Obj fon;
  fon.name = "FonCastle";
  fon.id = "fon_castle";
  fon.position = {0, 0, 650};
  Obj child;
  child.name = "child";
  child.id = "fon_castle_child";
  Obj castle = Shape("Castle", "box", kMat + "fon_castle", {0, 15, 0}, {60, 30, 60});
  castle.components[0]["fields"]["sharedMesh"] = kSilhouetteMesh;
  castle.id = "fon_castle_mesh";
  castle.active = false;
  child.Add(std::move(castle));
  Obj ground = Shape("Ground", "plane", "terrain/materials/ls_g_plane_0", {0, -0.5f, 0}, {140, 1, 60});
  ground.id = "fon_castle_ground";
  child.Add(std::move(ground));
  fon.Add(std::move(child));
  Json textures = Json::array();
  for (int i = 0; i < kSilhouettes; ++i) textures.push_back(SilhouettePath(i));
  fon.components.push_back(Component("sc_fon_castle", {{"child", Ref("fon_castle_child")},
                                                       {"mesh_castle", Ref("fon_castle_mesh")},
                                                       {"mesh_ground", Ref("fon_castle_ground")},
                                                       {"tex_castle", textures}}));
  // Component references name the component.
  auto& f = fon.components.back()["fields"];
  f["mesh_castle"]["component"] = "MeshRenderer";
  f["mesh_ground"]["component"] = "MeshRenderer";
  return fon;
}

bool WriteCastleDressing(const Context& c) {
  bool ok = true;
  for (int climate = 0; climate < 3; ++climate) {
    ok = WriteJson(c, FloorPath(climate) + ".mat.json", MaterialJson("Standard", kFloors[climate])) && ok;
    ok = WriteJson(c, PhysicsPath(climate) + ".json",
                   {{"dynamicFriction", kFriction[climate][0]},
                    {"staticFriction", kFriction[climate][1]},
                    {"bounciness", 0.0}}) &&
         ok;
    Rng rng(c.seed, 950 + static_cast<uint64_t>(climate));
    ok = WriteJson(c, TreesPath(climate) + ".json",
                   Template(TreeRing("castle_trees", climate, 60, 75, climate == 2 ? 4 : 8, rng,
                                     [](float, float) { return 0.0f; }))) &&
         ok;
  }
  Json body = Json::array(), roof = Json::array(), tex = Json::array();
  for (int i = 0; i < kWalls; ++i) {
    ok = WriteJson(c, kMat + "wall_" + std::to_string(i) + ".mat.json", MaterialJson("Standard", kWallColors[i])) && ok;
    body.push_back(kMat + "wall_" + std::to_string(i));
  }
  for (int i = 0; i < kRoofs; ++i) {
    ok = WriteJson(c, kMat + "roof_" + std::to_string(i) + ".mat.json", MaterialJson("Standard", kRoofColors[i])) && ok;
    roof.push_back(kMat + "roof_" + std::to_string(i));
  }
  for (int i = 0; i < kSilhouettes; ++i) {
    ok = Write(c, SilhouettePath(i) + ".png", Silhouette(i)) && ok;
    tex.push_back(SilhouettePath(i));
  }
  ok = WriteJson(c, kSilhouetteMesh + ".mesh.json", MeshJson(SilhouetteMesh())) && ok;
  ok = WriteJson(c, kMat + "fon_castle.mat.json",
                 MaterialJson("Unlit/Transparent", {1, 1, 1, 1}, SilhouettePath(0))) &&
       ok;
  ok = WriteJson(c, kDir + "dressing.json", {{"mat_body", body}, {"mat_roof", roof}, {"tex_castle", tex}}) && ok;

  // Pieces are shared by landscapes of one relief and climate (the second plain and hills
  // take the green ones).
  Json rows = Json::array();
  const auto& all = Landscapes();
  for (size_t i = 0; i < all.size(); ++i) {
    const Landscape& l = all[i];
    const std::string piece = PiecePath(l);
    if (i < 9) ok = WriteJson(c, piece + ".json", Template(Piece(c, l, static_cast<int>(i)))) && ok;
    rows.push_back(CastleLandscapeRow(l));
  }
  ok = WriteJson(c, kDir + "landscapes.json", {{"land_scape", rows}}) && ok;
  return ok;
}

}  // namespace assets::terrain
