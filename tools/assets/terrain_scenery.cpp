// Scenery stand-ins: trees (trunk cylinder, cone or sphere crowns), box houses, wall sections
// and a round tower, each a template under figures/scenery/. Trunks, bodies and walls carry
// colliders, so the navmesh bake leaves them out of the walkable ground; bushes do not.
#include <cmath>

#include "terrain_parts.h"

namespace assets::terrain {

namespace {

const std::string kMat = "figures/scenery/materials/";

struct MaterialDef {
  const char* name;
  eng::Color color;
};
// These names are also spelled out by hand in Crown and the object builders below, joined to kMat,
// so a renamed or dropped entry leaves shapes pointing at a material that WriteScenery no longer
// writes.
const MaterialDef kMaterials[] = {
    {"bark", {0.36f, 0.25f, 0.16f, 1}},        {"bark_birch", {0.86f, 0.84f, 0.78f, 1}},
    {"leaves", {0.22f, 0.45f, 0.17f, 1}},      {"leaves_pine", {0.12f, 0.32f, 0.18f, 1}},
    {"leaves_snow", {0.82f, 0.87f, 0.86f, 1}}, {"leaves_dry", {0.52f, 0.5f, 0.24f, 1}},
    {"plaster", {0.85f, 0.8f, 0.68f, 1}},      {"stone", {0.55f, 0.54f, 0.5f, 1}},
    {"thatch", {0.66f, 0.55f, 0.3f, 1}},       {"tile", {0.55f, 0.22f, 0.16f, 1}},
    {"wood", {0.45f, 0.31f, 0.18f, 1}},
};

// Climate wins over kind: a pine in climate 1 gets leaves_snow, not leaves_pine. A climate other
// than 1 or 2 falls through to the green crowns.
std::string Crown(Tree kind, int climate) {
  if (climate == 1) return kMat + "leaves_snow";
  if (climate == 2) return kMat + "leaves_dry";
  return kMat + (kind == Tree::Pine ? "leaves_pine" : "leaves");
}

Obj WithCollider(Obj o, Json collider) {
  o.components.push_back(std::move(collider));
  return o;
}

}  // namespace

Obj TreeObject(Tree kind, int climate, const std::string& name) {
  Obj t;
  t.name = name;
  const std::string bark = kMat + (kind == Tree::Birch ? "bark_birch" : "bark");
  const std::string crown = Crown(kind, climate);
  // The cylinder is 2 tall: a scale of h/2 gives a trunk h high, standing on the origin.
  auto trunk = [&](float radius, float height) {
    return WithCollider(Shape("Trunk", "cylinder", bark, {0, height / 2, 0}, {radius * 2, height / 2, radius * 2}),
                        Component("CapsuleCollider"));
  };
  switch (kind) {
    case Tree::Oak:
      t.Add(trunk(0.3f, 4));
      t.Add(Shape("Crown", "sphere", crown, {0, 5.5f, 0}, {5, 4, 5}));
      break;
    case Tree::Pine:
      t.Add(trunk(0.25f, 3));
      t.Add(Shape("Crown", "cone", crown, {0, 4.8f, 0}, {4, 4.6f, 4}));
      t.Add(Shape("Crown2", "cone", crown, {0, 7.6f, 0}, {2.6f, 3.6f, 2.6f}));
      break;
    case Tree::Birch:
      t.Add(trunk(0.18f, 5));
      t.Add(Shape("Crown", "sphere", crown, {0, 6.2f, 0}, {2.8f, 4.2f, 2.8f}));
      break;
    case Tree::Bush:
      t.Add(Shape("Crown", "sphere", crown, {0, 0.6f, 0}, {2, 1.3f, 2}));
      break;
  }
  return t;
}

// Draws from the caller's generator, which moves on: Piece passes the same one to two rings in
// turn, so an extra draw here changes the second ring too. A count of 0 returns an empty group.
Obj TreeRing(const std::string& name, int climate, float inner, float outer, int count, Rng& rng,
             const std::function<float(float, float)>& ground) {
  Obj g;
  g.name = name;
  const Tree kinds[] = {Tree::Oak, Tree::Pine, Tree::Birch, Tree::Bush};
  for (int i = 0; i < count; ++i) {
    // Angle by index plus jitter, so the ring has no holes.
    const double a = (i + rng.Range(0.1, 0.9)) * 6.283185307179586 / count;
    // With a count of 6 each tree owns a 60 degree sector, and tree 2 lands between 126 and 174
    // degrees, so neighbours stay at least 12 degrees apart.
    const double r = rng.Range(inner, outer);
    const float x = static_cast<float>(R(r * std::cos(a), 2)), z = static_cast<float>(R(r * std::sin(a), 2));
    // Snow lands grow pines, deserts mostly bushes.
    Tree kind = kinds[rng.Int(0, 4)];
    // The extra draw is made only in climates 1 and 2, so equal seeds do not give the same ring
    // across climates.
    if (climate == 1 && rng.Int(0, 3) != 0) kind = Tree::Pine;
    if (climate == 2 && rng.Int(0, 3) != 0) kind = Tree::Bush;
    Obj t = TreeObject(kind, climate, "tree_" + std::to_string(i));
    // The height is taken at the rounded x and z, the very spot where the tree is placed.
    t.position = {x, ground(x, z), z};
    t.rotation = {0, static_cast<float>(rng.Int(0, 360)), 0};
    const float s = static_cast<float>(R(rng.Range(0.8, 1.3), 2));
    t.scale = {s, s, s};
    g.Add(std::move(t));
  }
  return g;
}

Obj HouseObject(const std::string& name, const eng::Vector3& size, bool long_roof) {
  Obj h;
  h.name = name;
  h.Add(WithCollider(Shape("Body", "box", kMat + "plaster", {0, size.y / 2, 0}, size), Component("BoxCollider")));
  // A gable: a box turned 45 degrees about the long axis, half sunk into the body.
  const float w = size.x / 1.4142f;
  h.Add(
      Shape("Roof", "box", kMat + (long_roof ? "thatch" : "tile"), {0, size.y, 0}, {w, w, size.z * 1.06f}, {0, 0, 45}));
  // The door is centred 0.03 outside the -z wall and is 0.1 thick, so it stands 0.08 proud and its
  // face never coincides with the plaster.
  h.Add(Shape("Door", "box", kMat + "wood", {0, 1, -size.z / 2 - 0.03f}, {1.1f, 2, 0.1f}));
  return h;
}

Obj WallObject(const std::string& name, float length) {
  Obj w;
  w.name = name;
  w.Add(WithCollider(Shape("Wall", "box", kMat + "stone", {0, 3, 0}, {length, 6, 2}), Component("BoxCollider")));
  // One merlon for every 2 of length: a wall of 12 gets six, at x = -5, -3 and so on to 5. The
  // division is cut to a whole number, so any remainder stays bare at the +x end.
  const int merlons = static_cast<int>(length / 2);
  for (int i = 0; i < merlons; ++i) {
    const float x = -length / 2 + 1 + i * 2;
    w.Add(Shape("Merlon_" + std::to_string(i), "box", kMat + "stone", {x, 6.5f, -0.7f}, {1, 1, 0.6f}));
  }
  return w;
}

Obj TowerObject(const std::string& name) {
  Obj t;
  t.name = name;
  // As with the trunks, a y scale of 5 makes the body 10 high, standing on the origin.
  t.Add(WithCollider(Shape("Body", "cylinder", kMat + "stone", {0, 5, 0}, {6, 5, 6}), Component("CapsuleCollider")));
  t.Add(Shape("Roof", "cone", kMat + "tile", {0, 12, 0}, {7, 4, 7}));
  return t;
}

bool WriteScenery(const Context& c) {
  // Each write stands before "&& ok", so a failure is remembered but the remaining files are still
  // written.
  bool ok = true;
  for (const MaterialDef& m : kMaterials)
    ok = WriteJson(c, kMat + m.name + ".mat.json", MaterialJson("Standard", m.color)) && ok;
  const struct {
    const char* file;
    Tree kind;
    int climate;
  } trees[] = {
      {"tree_oak", Tree::Oak, 0}, {"tree_pine", Tree::Pine, 0},      {"tree_birch", Tree::Birch, 0},
      {"bush", Tree::Bush, 0},    {"tree_pine_snow", Tree::Pine, 1}, {"bush_desert", Tree::Bush, 2},
  };
  const std::string dir = "figures/scenery/";
  for (const auto& t : trees)
    ok = WriteJson(c, dir + t.file + ".json", Template(TreeObject(t.kind, t.climate, t.file))) && ok;
  ok = WriteJson(c, dir + "house_small.json", Template(HouseObject("house_small", {5, 3, 4}, false))) && ok;
  ok = WriteJson(c, dir + "house_long.json", Template(HouseObject("house_long", {6, 3.5f, 11}, true))) && ok;
  ok = WriteJson(c, dir + "wall.json", Template(WallObject("wall", 12))) && ok;
  ok = WriteJson(c, dir + "wall_tower.json", Template(TowerObject("wall_tower"))) && ok;
  // A trees group for flat grounds (the castle landscapes' trees): woods around the middle.
  Rng rng(c.seed, 700);
  // The generator's number 700 is kept apart from those of the castle pieces (900 and up) and
  // castle trees (950 and up).
  ok = WriteJson(c, dir + "fon_trees_1.json",
                 Template(TreeRing("fon_trees_1", 0, 95, 130, 36, rng, [](float, float) { return 0.0f; }))) &&
       ok;
  return ok;
}

}  // namespace assets::terrain
