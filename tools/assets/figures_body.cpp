// Soldier bodies: the skeleton's bones, one shape per bone and the outfit look's extras with
// a tabard on the thorax, merged per level of detail into one mesh skinned to those bones
// (one renderer a level instead of one a shape: a battle has hundreds of soldiers), three
// levels of detail and the soldier's animator.
#include <map>

#include "battle.h"
#include "engine/render/mesh.h"
#include "figures.h"
#include "skeleton.h"

namespace assets::figures {

namespace {

using V = eng::Vector3;

// A unit shape in its bone's space, sized by its full extent (the unit capsule and cylinder
// are 2 tall).
struct Piece {
  std::string shape, material;
  V centre, scale, rot;
};
Piece Part(const std::string& shape, const std::string& material, const V& centre, const V& size, const V& rot = {}) {
  V scale = size;
  if (shape == "capsule" || shape == "cylinder") scale.y = size.y * 0.5f;
  return {shape, material, centre, scale, rot};
}

struct Builder {
  int kind;
  const Look& look;
  Materials& mats;
  std::vector<Obj> bones;  // by skeleton index, children nested at the end
  std::vector<std::pair<int, Piece>> lod[3];  // each level's shapes with their bone

  std::string Mat(const char* part, const eng::Color& c) { return mats.Get(std::string(look.name) + "_" + part, c); }
  void Add(int bone, Piece p, int level) { lod[level].emplace_back(bone, std::move(p)); }
  const Bone& B(const char* name) const { return Humanoid()[static_cast<size_t>(BoneIndex(name))]; }
  V Size(const char* name) const { return B(name).size[kind]; }
  V Offset(const char* name) const { return B(name).offset[kind]; }
};

// Room round the pelvis for the limbs in any motion: arms raised or spread, a leg kicking.
const eng::Bounds kReach(V{0, 0.075f, 0}, V{1.8f, 2.25f, 1.8f});

// A level's shapes as one mesh in the model's space at rest, one sub-mesh per material (in
// `slots`, by first use), every vertex weighted wholly to its shape's bone; the bind poses
// are the bones' rest places. `rest` is the mesh's box.
Json LevelMesh(const std::vector<std::pair<int, Piece>>& pieces, int kind, std::vector<std::string>& slots, eng::Bounds& rest) {
  std::vector<V> vertices, normals;
  std::vector<int> bone_of;
  std::vector<std::vector<int>> subs;
  for (const auto& [bone, p] : pieces) {
    const eng::Mesh* shape = UnitShape(p.shape);
    if (!shape) continue;
    size_t slot = 0;
    while (slot < slots.size() && slots[slot] != p.material) ++slot;
    if (slot == slots.size()) slots.push_back(p.material), subs.emplace_back();
    const eng::Quaternion q = eng::Quaternion::Euler(p.rot);
    const eng::Matrix4x4 place = eng::Matrix4x4::Translate(RestModelPosition(bone, kind)) * eng::Matrix4x4::TRS(p.centre, q, p.scale);
    const eng::Matrix4x4 turn = eng::Matrix4x4::Rotate(q);
    const int first = static_cast<int>(vertices.size());
    for (size_t v = 0; v < shape->vertices.size(); ++v) {
      vertices.push_back(place.MultiplyPoint3x4(shape->vertices[v]));
      // Normals go by the inverse scale: a flattened sphere's stay square to its surface.
      const V n = v < shape->normals.size() ? shape->normals[v] : V{0, 1, 0};
      normals.push_back(turn.MultiplyVector(V{n.x / p.scale.x, n.y / p.scale.y, n.z / p.scale.z}).normalized());
      bone_of.push_back(bone);
    }
    for (int i : shape->GetTriangles(0)) subs[slot].push_back(first + i);
  }
  Json v = Json::array(), n = Json::array(), w = Json::array(), binds = Json::array(), s = Json::array();
  for (size_t i = 0; i < vertices.size(); ++i) {
    v.push_back(Vec(vertices[i]));
    n.push_back(Vec(normals[i], 3));
    w.push_back({{"bones", {bone_of[i]}}, {"weights", {1}}});
  }
  rest = eng::Bounds(vertices.empty() ? V{} : vertices[0], V{});
  for (const V& p : vertices) rest.Encapsulate(p);
  for (size_t b = 0; b < Humanoid().size(); ++b) {
    const eng::Matrix4x4 bind = eng::Matrix4x4::Translate(RestModelPosition(static_cast<int>(b), kind) * -1.0f);
    Json m = Json::array();
    for (float f : bind.m) m.push_back(R(f));
    binds.push_back(m);
  }
  for (auto& sub : subs) s.push_back(sub);
  return {{"vertices", v}, {"normals", n}, {"boneWeights", w}, {"bindposes", binds}, {"subMeshes", s}};
}

// Writes the level meshes; a level whose mesh another body has already written (the looks
// share most shapes) takes that file instead of a copy.
struct Meshes {
  const Context& c;
  std::map<std::string, std::string> written;  // text to path
  bool ok = true;
  std::string Put(int kind, const char* look, int level, const Json& mesh) {
    const std::string text = Text(mesh);
    auto it = written.find(text);
    if (it != written.end()) return it->second;
    const std::string path = "figures/man/body_mesh/" + std::to_string(kind) + "_" + look + "_lod" + std::to_string(level);
    ok = Write(c, path + ".mesh.json", text) && ok;
    written.emplace(text, path);
    return path;
  }
};

// The bone player of soldiers seen from afar: the 16 animated bones, each searched under its
// parent's entry, and the base and action layers, whose masks the scene's mask object gives.
Json BonePlayer() {
  static const char* const kNames[kAnimatedBones] = {"abdomen",    "spine",      "thorax",    "head",
                                                     "shoulder.L", "shoulder.R", "upperarm.L", "upperarm.R",
                                                     "forearm.L",  "forearm.R",  "hand.L",     "hand.R",
                                                     "thigh.L",    "thigh.R",    "calf.L",     "calf.R"};
  Json bones = Json::array();
  for (int b = 0; b < kAnimatedBones; ++b) {
    const int parent = Humanoid()[static_cast<size_t>(BoneIndex(kNames[b]))].parent;
    int root = -1;
    for (int p = 0; p < b && parent >= 0; ++p)
      if (Humanoid()[static_cast<size_t>(parent)].name == std::string(kNames[p])) root = p;
    bones.push_back({{"name", b}, {"root", root}});
  }
  return Component("sc_animation_man", {{"layer", Json::array({Json::object(), Json::object()})},
                                        {"bone", bones},
                                        {"mask_object", battle::kBoneMasks}});
}

std::string SkinOf(Materials& mats) { return mats.Get("skin", {0.86f, 0.66f, 0.52f, 1}); }

void Detail(Builder& b, const std::string& material) {
  const int thorax = BoneIndex("thorax");
  const V ts = b.Size("thorax"), to = b.Offset("thorax");
  const float front = to.z - ts.z * 0.5f - 0.004f;
  switch (b.look.detail) {
    case 1:  // quilting lines across the chest
      for (int i = 0; i < 3; ++i)
        b.Add(thorax, Part("box", material, V{0, to.y - ts.y * 0.3f + ts.y * 0.3f * i, front}, V{ts.x * 0.92f, 0.012f, 0.01f}), 0);
      break;
    case 2:  // bands of scales round the chest
      for (int i = 0; i < 3; ++i)
        b.Add(thorax, Part("box", material, V{0, to.y - ts.y * 0.32f + ts.y * 0.32f * i, to.z}, V{ts.x + 0.012f, 0.03f, ts.z + 0.012f}), 0);
      break;
    case 3:  // rivets in two rows
      for (int i = 0; i < 6; ++i)
        b.Add(thorax, Part("box", material, V{(i % 2 ? 0.1f : -0.1f) * ts.x / 0.4f, to.y - ts.y * 0.3f + ts.y * 0.3f * (i / 2), front}, V{0.025f, 0.025f, 0.015f}), 0);
      break;
    case 4: {  // lames over the belly
      const int spine = BoneIndex("spine");
      const V ss = b.Size("spine"), so = b.Offset("spine");
      for (int i = 0; i < 2; ++i)
        b.Add(spine, Part("box", material, V{0, so.y - ss.y * 0.25f + ss.y * 0.5f * i, so.z}, V{ss.x + 0.016f, 0.025f, ss.z + 0.016f}), 0);
      break;
    }
    default:
      break;
  }
}

Obj Body(int kind, const Look& look, Materials& mats, Materials& skin_mats, Meshes& meshes) {
  const auto& skel = Humanoid();
  Builder b{kind, look, mats, {}, {}};
  for (const Bone& bone : skel) {
    Obj o;
    o.name = bone.name;
    o.position = bone.rest[kind];
    b.bones.push_back(std::move(o));
  }
  const std::string torso = b.Mat("torso", look.torso), arms = b.Mat("arms", look.arms), forearms = b.Mat("forearms", look.forearms),
                    legs = b.Mat("legs", look.legs), calves = b.Mat("calves", look.calves), trim = b.Mat("trim", look.trim);
  const std::string skin = SkinOf(skin_mats);

  // Level 0: one shape per bone. The head bone carries only the neck: the outfit hangs the
  // head model there.
  static const char* kOrder[] = {"thorax",     "abdomen",   "spine",     "head",      "shoulder.L", "shoulder.R",
                                 "upperarm.L", "upperarm.R", "forearm.L", "forearm.R", "hand.L",     "hand.R",
                                 "thigh.L",    "thigh.R",   "calf.L",    "calf.R"};
  for (const char* name : kOrder) {
    const int i = BoneIndex(name);
    const Bone& bone = skel[static_cast<size_t>(i)];
    const std::string n = name;
    std::string mat = torso;
    if (n.rfind("shoulder", 0) == 0 || n.rfind("upperarm", 0) == 0) mat = arms;
    if (n.rfind("forearm", 0) == 0) mat = forearms;
    if (n.rfind("hand", 0) == 0 || n == "head") mat = skin;
    if (n.rfind("thigh", 0) == 0) mat = legs;
    if (n.rfind("calf", 0) == 0) mat = calves;
    if (n == "head") {
      const float w = bone.size[kind].x * 0.5f;
      b.Add(i, Part("capsule", mat, V{0, 0.02f, 0.005f}, V{w, 0.12f, w}), 0);
    } else if (n == "abdomen") {
      // Taller upwards, to close the gap below the spine's block.
      const V o = bone.offset[kind], s = bone.size[kind];
      b.Add(i, Part(bone.shape, mat, V{o.x, o.y + 0.015f, o.z}, V{s.x, s.y + 0.03f, s.z}), 0);
    } else {
      b.Add(i, Part(bone.shape, mat, bone.offset[kind], bone.size[kind]), 0);
    }
  }
  const int abdomen = BoneIndex("abdomen"), thorax = BoneIndex("thorax");
  const V as = b.Size("abdomen"), ts = b.Size("thorax"), to = b.Offset("thorax");
  b.Add(abdomen, Part("box", trim, V{0, -0.03f, 0}, V{as.x + 0.02f, 0.04f, as.z + 0.02f}), 0);
  if (look.skirt > 0) {
    const float len = look.skirt * (kind == 0 ? 1.0f : 0.94f);
    b.Add(abdomen, Part("box", torso, V{0, -0.02f - len * 0.5f, 0}, V{as.x + 0.05f, len, as.z + 0.04f}), 0);
  }
  if (look.pauldrons)
    for (const char* side : {"shoulder.L", "shoulder.R"}) {
      const float sx = std::string(side).back() == 'L' ? 1.0f : -1.0f;
      b.Add(BoneIndex(side), Part("sphere", torso, V{sx * 0.07f, 0.025f, 0}, V{0.17f, 0.11f, 0.16f}), 0);
    }
  Detail(b, trim);
  // The team colour: a clan's tint replaces this material in the level's slots.
  const std::string neutral = mats.Get("tabard", {0.78f, 0.77f, 0.72f, 1});
  const V tabard_at = look.surcoat ? V{0, to.y + ts.y * 0.5f - 0.34f, to.z} : V{0, to.y, to.z};
  const V tabard_size = look.surcoat ? V{ts.x + 0.03f, 0.68f, ts.z + 0.03f} : V{ts.x * 0.42f, ts.y * 0.96f, ts.z + 0.02f};
  b.Add(thorax, Part("box", neutral, tabard_at, tabard_size), 0);

  // Level 1: the trunk in two blocks, whole arms, thighs and calves.
  const V ss = b.Size("spine");
  b.Add(thorax, Part("box", torso, V{0, to.y - ss.y * 0.5f, 0}, V{ts.x, ts.y + ss.y, ts.z}), 1);
  const float hips = as.y + look.skirt * 0.6f;
  b.Add(abdomen, Part("box", torso, V{0, as.y * 0.5f - hips * 0.5f, 0}, V{as.x + (look.skirt > 0 ? 0.04f : 0), hips, as.z}), 1);
  for (const char* side : {"L", "R"}) {
    const std::string s = side;
    const float arm = -b.B(("forearm." + s).c_str()).rest[kind].y - b.B(("hand." + s).c_str()).rest[kind].y + 0.08f;
    b.Add(BoneIndex("upperarm." + s), Part("capsule", arms, V{0, -arm * 0.5f, 0}, V{0.095f, arm, 0.095f}), 1);
    b.Add(BoneIndex("thigh." + s), Part("capsule", legs, b.Offset(("thigh." + s).c_str()), b.Size(("thigh." + s).c_str())), 1);
    b.Add(BoneIndex("calf." + s), Part("capsule", calves, b.Offset(("calf." + s).c_str()), b.Size(("calf." + s).c_str())), 1);
  }

  // Each level is its own mesh, so level 1 has a tabard of its own.
  b.Add(thorax, Part("box", neutral, tabard_at, tabard_size + V{0, 0, 0.005f}), 1);

  // Level 2: one capsule from the ground to the neck, on the pelvis so a corpse lies down.
  const float neck = RestModelPosition(BoneIndex("head"), kind).y, pelvis = RestModelPosition(abdomen, kind).y;
  b.Add(abdomen, Part("capsule", torso, V{0, neck * 0.5f - pelvis, 0}, V{ts.x * 1.05f, neck, ts.z * 1.2f}), 2);

  // Nest the bones, children before parents (the table lists parents first). Each bone
  // has its name as id, for the renderers' bone lists.
  for (size_t i = 0; i < skel.size(); ++i) b.bones[i].id = skel[i].name;
  for (size_t i = skel.size(); i-- > 0;) {
    if (skel[i].parent < 0) continue;
    auto& parent = b.bones[static_cast<size_t>(skel[i].parent)];
    parent.children.insert(parent.children.begin(), std::move(b.bones[i]));
  }
  Obj root;
  root.name = std::string("body_") + std::to_string(kind) + "_" + look.name;
  root.children.push_back(std::move(b.bones[static_cast<size_t>(abdomen)]));
  Json bone_refs = Json::array();
  for (const Bone& bone : skel) bone_refs.push_back({{"ref", bone.name}, {"component", "Transform"}});
  const V pelvis_at = RestModelPosition(abdomen, kind);
  for (int l = 0; l < 3; ++l) {
    std::vector<std::string> slots;
    eng::Bounds rest;
    const std::string mesh = meshes.Put(kind, look.name, l, LevelMesh(b.lod[l], kind, slots, rest));
    // The box is in the pelvis's space and has room for the limbs' reach in any motion;
    // the single capsule of level 2 is rigid on the pelvis and keeps its own box.
    eng::Bounds box(rest.center - pelvis_at, rest.size());
    if (l < 2) box.Encapsulate(kReach);
    Obj level;
    level.name = "body_lod" + std::to_string(l);
    level.id = level.name;
    level.components.push_back(Component("SkinnedMeshRenderer", {{"sharedMaterials", slots},
                                                                 {"sharedMesh", mesh},
                                                                 {"bones", bone_refs},
                                                                 {"rootBone", {{"ref", "abdomen"}, {"component", "Transform"}}},
                                                                 {"localBounds", {{"center", Vec(box.center)}, {"size", Vec(box.size())}}}}));
    root.children.push_back(std::move(level));
  }
  const float height = kind == 0 ? 1.8f : 1.68f;
  static const float kThresholds[3] = {0.12f, 0.04f, 0.005f};
  Json lods = Json::array();
  for (int l = 0; l < 3; ++l)
    lods.push_back({{"screenRelativeTransitionHeight", R(kThresholds[l])},
                    {"renderers", Json::array({{{"ref", "body_lod" + std::to_string(l)}, {"component", "SkinnedMeshRenderer"}}})}});
  root.components.push_back(Component("LODGroup", {{"localReferencePoint", Vec(V{0, height * 0.5f, 0})}, {"size", R(height)}, {"lods", lods}}));
  root.components.push_back(Component("Animator", {{"runtimeAnimatorController", kController}}));
  root.components.push_back(BonePlayer());
  return root;
}

}  // namespace

bool WriteBodies(const Context& c) {
  Materials mats(c, "figures/outfit/materials");
  Materials skin(c, "figures/man/materials");
  Meshes meshes{c, {}, true};
  bool ok = true;
  for (int kind = 0; kind < kKinds; ++kind)
    for (size_t l = 0; l < Looks().size(); ++l)
      ok = WriteJson(c, BodyPath(kind, static_cast<int>(l)) + ".json", Template(Body(kind, Looks()[l], mats, skin, meshes))) && ok;
  return ok && mats.ok() && skin.ok() && meshes.ok;
}

}  // namespace assets::figures
