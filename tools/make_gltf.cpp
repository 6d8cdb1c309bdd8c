// banneret_make_gltf DIR: writes the glTF stand-ins the tests and content read, made from
// the engine's own shapes, so every file can be made again byte for byte:
//   crate.gltf   a 1 x 1 x 1 box, its top and bottom faces a second sub-mesh, vertex colours
//   figure.glb   a 2 m upright bar on two bones (hip at 0, chest at 1 m), skinned by height
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/render/gltf.h"
#include "engine/render/procedural.h"

namespace {

eng::AssetRef<eng::Mesh> Crate() {
  auto m = eng::Procedural::Box();
  m->name = "crate";
  // Faces whose normal is up or down go to sub-mesh 1.
  std::vector<int> sides, caps;
  const auto tris = m->GetTriangles(0);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    auto& to = std::fabs(m->normals[static_cast<size_t>(tris[i])].y) > 0.5f ? caps : sides;
    to.insert(to.end(), {tris[i], tris[i + 1], tris[i + 2]});
  }
  m->SetTriangles(sides, 0);
  m->SetTriangles(caps, 1);
  for (const eng::Vector3& v : m->vertices) m->colors.emplace_back(v.x + 0.5f, v.y + 0.5f, v.z + 0.5f, 1.0f);
  return m;
}

eng::AssetRef<eng::Mesh> Figure() {
  auto m = eng::Procedural::Cylinder(0.25f, 2, 8);
  m->name = "figure";
  for (eng::Vector3& v : m->vertices) v.y += 1;  // feet at the origin
  m->RecalculateBounds();
  // The lower half follows the hip, the upper the chest, blended over the middle 0.5 m.
  for (const eng::Vector3& v : m->vertices) {
    eng::BoneWeight w;
    const float up = std::clamp((v.y - 0.75f) / 0.5f, 0.0f, 1.0f);
    w.boneIndex0 = 0;
    w.weight0 = 1 - up;
    w.boneIndex1 = 1;
    w.weight1 = up;
    m->boneWeights.push_back(w);
  }
  m->bindposes = {eng::Matrix4x4::identity(), eng::Matrix4x4::Translate({0, -1, 0})};
  return m;
}

bool Save(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::cerr << "banneret_make_gltf: cannot write " << file << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: banneret_make_gltf DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  bool ok = Save(dir / "crate.gltf", eng::WriteGltf(*Crate(), false));
  ok = Save(dir / "figure.glb", eng::WriteGltf(*Figure(), true)) && ok;
  return ok ? 0 : 1;
}
