// The unit shapes every generated model is built from: a child object per piece draws one of
// these, scaled. Each is 1 wide; the capsule and the cylinder are 2 tall, like a
// scaled capsule collider of height 2.
#include "engine/render/mesh.h"
#include "engine/render/procedural.h"
#include "modules.h"

namespace assets {

namespace {

struct UnitShapeEntry {
  const char* name;
  eng::AssetRef<eng::Mesh> mesh;
};

const std::vector<UnitShapeEntry>& UnitShapes() {
  static const std::vector<UnitShapeEntry> shapes = {
      {"box", eng::Procedural::Box()},
      {"sphere", eng::Procedural::Sphere(0.5f, 12, 6)},
      {"capsule", eng::Procedural::Capsule(0.5f, 2, 12, 6)},
      {"cylinder", eng::Procedural::Cylinder(0.5f, 2, 12)},
      {"cone", eng::Procedural::Cone(0.5f, 1, 12)},
      {"plane", eng::Procedural::Plane(1, 1, 1, 1)},
  };
  return shapes;
}

}  // namespace

const eng::Mesh* UnitShape(const std::string& name) {
  for (const auto& s : UnitShapes())
    if (name == s.name) return s.mesh.get();
  return nullptr;
}

bool RunShapes(const Context& c) {
  bool ok = true;
  for (const auto& s : UnitShapes()) ok = WriteJson(c, std::string("meshes/shapes/") + s.name + ".mesh.json", MeshJson(*s.mesh)) && ok;
  return ok;
}

}  // namespace assets
