// The eleven field landscapes (terrain/<name>.json), their ground materials and the
// landscape table (terrain/landscapes.json) a field-battle scene's builder reads; the scenery
// and the scene files come from terrain_scenery.cpp and terrain_scenes.cpp.
//
// A landscape template: root <name> at the origin with children
//   "Terrain"     Terrain (regions: the tag, "rock", "road") + MeshRenderer (one material a
//                 region) + MeshCollider, placed so the battlefield's centre is at y = 0;
//   "Plane"       the ground plane around it, out to the horizon;
//   "Trees"       the battlefield's trees (switched by the tree setting);
//   "fon_trees_1" the background woods on the edge.
#include <algorithm>
#include <cmath>

#include "battle.h"
#include "modules.h"
#include "terrain_parts.h"

namespace assets {

namespace terrain {

const std::vector<Landscape>& Landscapes() {
  // Index = the campaign map's landscape number.
  static const std::vector<Landscape> l = {
      {"Plain", "Plain", "ls_g", 0, 0, 0, 1.0f, 0},
      {"SnowyPlain", "Snowy plain", "ls_s", 0, 1, 1, 0.9f, 0},
      {"DesertPlain", "Desert plain", "ls_d", 0, 2, 2, 1.1f, 0},
      {"Hills", "Hills", "ls_em_g", 1, 0, 0, 1.0f, 4},
      {"SnowyHills", "Snowy hills", "ls_em_s", 1, 1, 1, 0.9f, 4},
      {"DesertHills", "Desert hills", "ls_em_d", 1, 2, 2, 1.1f, 4},
      {"Mountains", "Mountains", "ls_m_g", 2, 0, 0, 1.0f, 8},
      {"SnowyMountains", "Snowy mountains", "ls_m_s", 2, 1, 1, 0.9f, 8},
      {"DesertMountains", "Desert mountains", "ls_m_d", 2, 2, 2, 1.1f, 8},
      {"Plain2", "Plain 2", "ls_g2", 0, 0, 0, 1.0f, 0},
      {"Hills2", "Hills 2", "ls_em_g2", 1, 0, 0, 1.0f, 4},
  };
  return l;
}

namespace {

const std::string kMat = "terrain/materials/";

// Value noise on a lattice of seeded values, smoothly blended: arithmetic only, so every
// libm gives the same heights.
class Noise {
 public:
  Noise(Rng& rng, int cells) : n_(cells + 1), v_(static_cast<size_t>(n_ * n_)) {
    for (auto& x : v_) x = static_cast<float>(rng.Unit());
  }
  // u, v in 0..1 over the whole field.
  float At(float u, float v) const {
    const float gx = std::clamp(u, 0.0f, 1.0f) * (n_ - 1), gz = std::clamp(v, 0.0f, 1.0f) * (n_ - 1);
    const int x0 = std::min(static_cast<int>(gx), n_ - 2), z0 = std::min(static_cast<int>(gz), n_ - 2);
    const float fx = Smooth(gx - x0), fz = Smooth(gz - z0);
    auto g = [&](int x, int z) { return v_[static_cast<size_t>(z * n_ + x)]; };
    const float a = g(x0, z0) + (g(x0 + 1, z0) - g(x0, z0)) * fx;
    const float b = g(x0, z0 + 1) + (g(x0 + 1, z0 + 1) - g(x0, z0 + 1)) * fx;
    return a + (b - a) * fz;
  }

 private:
  static float Smooth(float t) { return t * t * (3 - 2 * t); }
  int n_;
  std::vector<float> v_;
};

struct Relief {
  float height;  // Terrain size.y: the highest sample
  float centre;  // relief kept in the flattened middle (0..1 of the full relief)
};
const Relief kRelief[] = {{6, 0.5f}, {28, 0.25f}, {80, 0.08f}};

struct Field {
  std::vector<float> heights;  // 0..1, row by row along x
  std::vector<int> regions;
  float base = 0;  // world y of the grid's local y 0: the centre stands at 0
  float size_y = 1;
};

// The road runs across the field along x, wandering in z.
// A parabolic wave instead of a sine: no libm in what decides a cell's region.
float RoadZ(float x, float phase) {
  const float t = x * 1.5f + phase, fr = t - std::floor(t);
  return 0.5f + 0.08f * (x - 0.5f) + 0.05f * (8 * fr * (1 - fr) - 1);
}

Field MakeField(const Context& c, const Landscape& l, int index) {
  Rng rng(c.seed, 100 + static_cast<uint64_t>(index));
  const Noise coarse(rng, 4), mid(rng, 9), fine(rng, 20);
  const Relief& r = kRelief[l.relief];
  const int n = kResolution;
  Field f;
  f.size_y = r.height;
  f.heights.resize(static_cast<size_t>(n * n));
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      const float u = static_cast<float>(x) / (n - 1), v = static_cast<float>(z) / (n - 1);
      float h = 0.55f * coarse.At(u, v) + 0.3f * mid.At(u, v) + 0.15f * fine.At(u, v);
      if (l.relief == 2) h = h * h * 1.3f;  // sharper peaks
      // The middle is where the battle stands: keep it gentle; the edges keep their relief.
      const float du = u - 0.5f, dv = v - 0.5f;
      const float d = std::min(1.0f, std::sqrt(du * du + dv * dv) / 0.45f);
      const float keep = r.centre + (1 - r.centre) * d * d;
      f.heights[static_cast<size_t>(z * n + x)] = std::clamp(h * keep, 0.0f, 1.0f);
    }
  }
  for (auto& h : f.heights) h = static_cast<float>(R(h, 3));
  const int cells = n - 1;
  f.regions.assign(static_cast<size_t>(cells * cells), 0);
  const float phase = static_cast<float>(rng.Range(0, 1));
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      auto s = [&](int gx, int gz) { return f.heights[static_cast<size_t>(gz * n + gx)] * r.height; };
      const float cell = kSide / cells;
      const float slope = std::max(std::fabs(s(x + 1, z) - s(x, z)), std::fabs(s(x, z + 1) - s(x, z))) / cell;
      const float u = (x + 0.5f) / cells, v = (z + 0.5f) / cells;
      int region = 0;
      if (l.relief > 0 && (slope > 0.45f || s(x, z) > 0.75f * r.height)) region = 1;
      // The road crosses the whole field, over the rock too.
      if (std::fabs(v - RoadZ(u, phase)) < 0.012f) region = 2;
      f.regions[static_cast<size_t>(z * cells + x)] = region;
    }
  }
  const int mid_i = n / 2;
  f.base = -f.heights[static_cast<size_t>(mid_i * n + mid_i)] * r.height;
  return f;
}

// Ground height in the landscape's space (bilinear, like Terrain::SampleHeight).
float GroundAt(const Field& f, float wx, float wz) {
  const int n = kResolution;
  const float gx = std::clamp((wx + kSide / 2) / kSide, 0.0f, 1.0f) * (n - 1);
  const float gz = std::clamp((wz + kSide / 2) / kSide, 0.0f, 1.0f) * (n - 1);
  const int x0 = std::min(static_cast<int>(gx), n - 2), z0 = std::min(static_cast<int>(gz), n - 2);
  const float fx = gx - x0, fz = gz - z0;
  auto h = [&](int x, int z) { return f.heights[static_cast<size_t>(z * n + x)]; };
  const float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * fx;
  const float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * fx;
  // A little down, so trunks do not stand on their edge above a slope.
  return static_cast<float>(R((a + (b - a) * fz) * f.size_y + f.base - 0.15, 2));
}

struct Palette {
  eng::Color ground, ground2, plane, rock, road;
};
const Palette kPalettes[] = {
    {{0.33f, 0.5f, 0.22f, 1},
     {0.42f, 0.52f, 0.24f, 1},
     {0.3f, 0.46f, 0.2f, 1},
     {0.45f, 0.44f, 0.4f, 1},
     {0.5f, 0.42f, 0.3f, 1}},
    {{0.9f, 0.92f, 0.95f, 1},
     {0.82f, 0.86f, 0.9f, 1},
     {0.86f, 0.88f, 0.92f, 1},
     {0.5f, 0.5f, 0.52f, 1},
     {0.7f, 0.68f, 0.66f, 1}},
    {{0.82f, 0.7f, 0.46f, 1},
     {0.76f, 0.6f, 0.4f, 1},
     {0.8f, 0.67f, 0.44f, 1},
     {0.6f, 0.46f, 0.32f, 1},
     {0.7f, 0.58f, 0.4f, 1}},
};

// Ground variants of a landscape: the terrain's main ground and the plane, per variant.
std::string GroundMat(const Landscape& l, int variant) { return kMat + l.tag + "_" + std::to_string(variant); }
std::string PlaneMat(const Landscape& l, int variant) { return kMat + l.tag + "_plane_" + std::to_string(variant); }
constexpr int kVariants = 2;

}  // namespace

Obj LandscapeObject(const Context& c, const Landscape& l) {
  const int index = static_cast<int>(&l - Landscapes().data());
  const Field f = MakeField(c, l, index);
  Obj root;
  root.name = l.name;
  root.id = "ls_root";

  Obj t;
  t.name = "Terrain";
  t.id = "ls_terrain";
  t.position = {-kSide / 2, f.base, -kSide / 2};
  Json heights = Json::array();
  for (float h : f.heights) heights.push_back(R(h, 3));
  t.components.push_back(Component("Terrain", {{"size", Vec({kSide, f.size_y, kSide})},
                                               {"resolution", kResolution},
                                               {"heights", heights},
                                               {"regionNames", {l.tag, kRock, kRoad}},
                                               {"regions", f.regions}}));
  t.components.push_back(Component("MeshRenderer", {{"sharedMaterials",
                                                     {GroundMat(l, 0), kMat + "rock_" + std::to_string(l.climate),
                                                      kMat + "road_" + std::to_string(l.climate)}}}));
  t.components.push_back(Component("MeshCollider"));
  root.Add(std::move(t));

  // Just under the field's lowest point, so the plane never shows through the terrain.
  const float low = *std::min_element(f.heights.begin(), f.heights.end());
  root.Add(Shape("Plane", "plane", PlaneMat(l, 0), {0, static_cast<float>(R(f.base + low * f.size_y - 0.3, 2)), 0},
                 {2000, 1, 2000}))
      .id = "ls_plane";

  Rng rng(c.seed, 300 + static_cast<uint64_t>(index));
  auto ground = [&](float x, float z) { return GroundAt(f, x, z); };
  // Battlefield trees stand in groves off the middle; deserts have few.
  Obj trees;
  trees.name = "Trees";
  trees.id = "ls_trees";
  const int groves = l.climate == 2 ? 3 : 5;
  for (int g = 0; g < groves; ++g) {
    const double a = (g + rng.Range(0.2, 0.8)) * 6.283185307179586 / groves;
    const double r = rng.Range(45, 85);
    const float gx = static_cast<float>(r * std::cos(a)), gz = static_cast<float>(r * std::sin(a));
    Obj grove = TreeRing("grove_" + std::to_string(g), l.climate, 0, 9, l.climate == 2 ? 3 : 5, rng,
                         [&](float x, float z) { return GroundAt(f, x + gx, z + gz); });
    grove.position = {static_cast<float>(R(gx, 2)), 0, static_cast<float>(R(gz, 2))};
    trees.Add(std::move(grove));
  }
  root.Add(std::move(trees));
  root.Add(TreeRing("fon_trees_1", l.climate, 115, 145, l.climate == 2 ? 12 : 22, rng, ground));
  // The builder's handle on the template: its renderers and ground variants.
  Json ground_mats = Json::array(), plane_mats = Json::array();
  for (int v = 0; v < kVariants; ++v) {
    ground_mats.push_back(GroundMat(l, v));
    plane_mats.push_back(PlaneMat(l, v));
  }
  root.components.push_back(Component("sc_terrain_fight", {{"trees", Ref("ls_trees")},
                                                           {"mesh_terrain", battle::RefTo("ls_terrain", "MeshRenderer")},
                                                           {"mesh_terrain_plane", battle::RefTo("ls_plane", "MeshRenderer")},
                                                           {"res_mat_terrain", {{"path", ground_mats}}},
                                                           {"res_mat_terrain_plane", {{"path", plane_mats}}}}));
  return root;
}

Json LandscapeRow(const Landscape& l) {
  return {{"name", l.label},
          {"landscape_name", "terrain/" + l.name},
          // Every template carries its own trees on its own ground.
          {"trees_name", ""},
          {"material_name", GroundMat(l, 0)},
          {"camera_height", l.camera_height},
          {"light_intensity", R(l.light_intensity, 3)},
          {"weather_type", l.weather_type}};
}

bool WriteLandscapes(const Context& c) {
  bool ok = true;
  for (int climate = 0; climate < 3; ++climate) {
    const Palette& p = kPalettes[climate];
    ok = WriteJson(c, kMat + "rock_" + std::to_string(climate) + ".mat.json", MaterialJson("Standard", p.rock)) && ok;
    ok = WriteJson(c, kMat + "road_" + std::to_string(climate) + ".mat.json", MaterialJson("Standard", p.road)) && ok;
  }
  Json table = Json::array();
  for (const Landscape& l : Landscapes()) {
    const Palette& p = kPalettes[l.climate];
    Json ground = Json::array(), plane = Json::array();
    for (int v = 0; v < kVariants; ++v) {
      // The second variant is a drier (or greyer) ground.
      ok = WriteJson(c, GroundMat(l, v) + ".mat.json", MaterialJson("Standard", v == 0 ? p.ground : p.ground2)) && ok;
      ok = WriteJson(c, PlaneMat(l, v) + ".mat.json", MaterialJson("Standard", v == 0 ? p.plane : p.ground2)) && ok;
      ground.push_back(GroundMat(l, v));
      plane.push_back(PlaneMat(l, v));
    }
    ok = WriteJson(c, "terrain/" + l.name + ".json", Template(LandscapeObject(c, l))) && ok;
    // One ClassLandscape row, plus the template's ground variants for its sc_terrain_fight.
    Json row = LandscapeRow(l);
    row["tag"] = l.tag;
    row["res_mat_terrain"] = ground;
    row["res_mat_terrain_plane"] = plane;
    table.push_back(std::move(row));
  }
  ok = WriteJson(c, "terrain/landscapes.json", {{"landscape", table}}) && ok;
  return ok;
}

}  // namespace terrain

bool RunTerrain(const Context& c) {
  bool ok = terrain::WriteScenery(c);
  ok = terrain::WriteLandscapes(c) && ok;
  ok = terrain::WriteCastleDressing(c) && ok;
  ok = terrain::WriteScenes(c) && ok;
  return ok;
}

}  // namespace assets
