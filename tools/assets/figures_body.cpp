// Soldier bodies: the skeleton's bones with one shape per bone under each, the outfit look's
// extras, a tabard on the thorax, three levels of detail and the soldier's animator.
#include "battle.h"
#include "figures.h"
#include "skeleton.h"

namespace assets::figures {

namespace {

using V = eng::Vector3;

// A shape sized by its full extent (the unit capsule and cylinder are 2 tall).
Obj Part(const std::string& name, const std::string& shape, const std::string& material, const V& centre, const V& size,
         const V& rot = {}) {
  V scale = size;
  if (shape == "capsule" || shape == "cylinder") scale.y = size.y * 0.5f;
  Obj o = Shape(name, shape, material, centre, scale, rot);
  o.id = name;
  return o;
}

struct Builder {
  int kind;
  const Look& look;
  Materials& mats;
  std::vector<Obj> bones;  // by skeleton index, children nested at the end
  std::vector<std::string> lod[3];

  std::string Mat(const char* part, const eng::Color& c) { return mats.Get(std::string(look.name) + "_" + part, c); }
  void Add(int bone, Obj o, int level) {
    lod[level].push_back(o.id);
    bones[static_cast<size_t>(bone)].Add(std::move(o));
  }
  const Bone& B(const char* name) const { return Humanoid()[static_cast<size_t>(BoneIndex(name))]; }
  V Size(const char* name) const { return B(name).size[kind]; }
  V Offset(const char* name) const { return B(name).offset[kind]; }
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
        b.Add(thorax, Part("quilt_" + std::to_string(i + 1), "box", material, V{0, to.y - ts.y * 0.3f + ts.y * 0.3f * i, front}, V{ts.x * 0.92f, 0.012f, 0.01f}), 0);
      break;
    case 2:  // bands of scales round the chest
      for (int i = 0; i < 3; ++i)
        b.Add(thorax, Part("band_" + std::to_string(i + 1), "box", material, V{0, to.y - ts.y * 0.32f + ts.y * 0.32f * i, to.z}, V{ts.x + 0.012f, 0.03f, ts.z + 0.012f}), 0);
      break;
    case 3:  // rivets in two rows
      for (int i = 0; i < 6; ++i)
        b.Add(thorax, Part("stud_" + std::to_string(i + 1), "box", material, V{(i % 2 ? 0.1f : -0.1f) * ts.x / 0.4f, to.y - ts.y * 0.3f + ts.y * 0.3f * (i / 2), front}, V{0.025f, 0.025f, 0.015f}), 0);
      break;
    case 4: {  // lames over the belly
      const int spine = BoneIndex("spine");
      const V ss = b.Size("spine"), so = b.Offset("spine");
      for (int i = 0; i < 2; ++i)
        b.Add(spine, Part("lame_" + std::to_string(i + 1), "box", material, V{0, so.y - ss.y * 0.25f + ss.y * 0.5f * i, so.z}, V{ss.x + 0.016f, 0.025f, ss.z + 0.016f}), 0);
      break;
    }
    default:
      break;
  }
}

Obj Body(int kind, const Look& look, Materials& mats, Materials& skin_mats) {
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

  // Level 0: one shape per bone, the thorax first (the level's visibility stand-in). The
  // head bone carries only the neck: the outfit hangs the head model there.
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
      b.Add(i, Part("geo_neck", "capsule", mat, V{0, 0.02f, 0.005f}, V{w, 0.12f, w}), 0);
    } else if (n == "abdomen") {
      // Taller upwards, to close the gap below the spine's block.
      const V o = bone.offset[kind], s = bone.size[kind];
      b.Add(i, Part("geo_abdomen", bone.shape, mat, V{o.x, o.y + 0.015f, o.z}, V{s.x, s.y + 0.03f, s.z}), 0);
    } else {
      b.Add(i, Part("geo_" + n, bone.shape, mat, bone.offset[kind], bone.size[kind]), 0);
    }
  }
  const int abdomen = BoneIndex("abdomen"), thorax = BoneIndex("thorax");
  const V as = b.Size("abdomen"), ts = b.Size("thorax"), to = b.Offset("thorax");
  b.Add(abdomen, Part("belt", "box", trim, V{0, -0.03f, 0}, V{as.x + 0.02f, 0.04f, as.z + 0.02f}), 0);
  if (look.skirt > 0) {
    const float len = look.skirt * (kind == 0 ? 1.0f : 0.94f);
    b.Add(abdomen, Part("skirt", "box", torso, V{0, -0.02f - len * 0.5f, 0}, V{as.x + 0.05f, len, as.z + 0.04f}), 0);
  }
  if (look.pauldrons)
    for (const char* side : {"shoulder.L", "shoulder.R"}) {
      const float sx = std::string(side).back() == 'L' ? 1.0f : -1.0f;
      b.Add(BoneIndex(side), Part(std::string("pauldron.") + (sx > 0 ? "L" : "R"), "sphere", torso, V{sx * 0.07f, 0.025f, 0}, V{0.17f, 0.11f, 0.16f}), 0);
    }
  Detail(b, trim);
  // The team colour: the code swaps this renderer's material for a clan's tint.
  const std::string neutral = mats.Get("tabard", {0.78f, 0.77f, 0.72f, 1});
  const V tabard_at = look.surcoat ? V{0, to.y + ts.y * 0.5f - 0.34f, to.z} : V{0, to.y, to.z};
  const V tabard_size = look.surcoat ? V{ts.x + 0.03f, 0.68f, ts.z + 0.03f} : V{ts.x * 0.42f, ts.y * 0.96f, ts.z + 0.02f};
  b.Add(thorax, Part("tabard", "box", neutral, tabard_at, tabard_size), 0);

  // Level 1: the trunk in two blocks, whole arms, thighs and calves.
  const V ss = b.Size("spine");
  b.Add(thorax, Part("lod1_torso", "box", torso, V{0, to.y - ss.y * 0.5f, 0}, V{ts.x, ts.y + ss.y, ts.z}), 1);
  const float hips = as.y + look.skirt * 0.6f;
  b.Add(abdomen, Part("lod1_hips", "box", torso, V{0, as.y * 0.5f - hips * 0.5f, 0}, V{as.x + (look.skirt > 0 ? 0.04f : 0), hips, as.z}), 1);
  for (const char* side : {"L", "R"}) {
    const std::string s = side;
    const float arm = -b.B(("forearm." + s).c_str()).rest[kind].y - b.B(("hand." + s).c_str()).rest[kind].y + 0.08f;
    b.Add(BoneIndex("upperarm." + s), Part("lod1_arm." + s, "capsule", arms, V{0, -arm * 0.5f, 0}, V{0.095f, arm, 0.095f}), 1);
    b.Add(BoneIndex("thigh." + s), Part("lod1_thigh." + s, "capsule", legs, b.Offset(("thigh." + s).c_str()), b.Size(("thigh." + s).c_str())), 1);
    b.Add(BoneIndex("calf." + s), Part("lod1_calf." + s, "capsule", calves, b.Offset(("calf." + s).c_str()), b.Size(("calf." + s).c_str())), 1);
  }

  // A renderer belongs to one level, so level 1 has a tabard of its own.
  b.Add(thorax, Part("lod1_tabard", "box", neutral, tabard_at, tabard_size + V{0, 0, 0.005f}), 1);

  // Level 2: one capsule from the ground to the neck, on the pelvis so a corpse lies down.
  const float neck = RestModelPosition(BoneIndex("head"), kind).y, pelvis = RestModelPosition(abdomen, kind).y;
  b.Add(abdomen, Part("lod2_body", "capsule", torso, V{0, neck * 0.5f - pelvis, 0}, V{ts.x * 1.05f, neck, ts.z * 1.2f}), 2);

  // Nest the bones, children before parents (the table lists parents first).
  for (size_t i = skel.size(); i-- > 0;) {
    if (skel[i].parent < 0) continue;
    auto& parent = b.bones[static_cast<size_t>(skel[i].parent)];
    parent.children.insert(parent.children.begin(), std::move(b.bones[i]));
  }
  Obj root;
  root.name = std::string("body_") + std::to_string(kind) + "_" + look.name;
  root.children.push_back(std::move(b.bones[static_cast<size_t>(abdomen)]));
  const float height = kind == 0 ? 1.8f : 1.68f;
  static const float kThresholds[3] = {0.12f, 0.04f, 0.005f};
  Json lods = Json::array();
  for (int l = 0; l < 3; ++l) {
    Json renderers = Json::array();
    for (const auto& id : b.lod[l]) renderers.push_back({{"ref", id}, {"component", "MeshRenderer"}});
    lods.push_back({{"screenRelativeTransitionHeight", R(kThresholds[l])}, {"renderers", renderers}});
  }
  root.components.push_back(Component("LODGroup", {{"localReferencePoint", Vec(V{0, height * 0.5f, 0})}, {"size", R(height)}, {"lods", lods}}));
  root.components.push_back(Component("Animator", {{"runtimeAnimatorController", kController}}));
  root.components.push_back(BonePlayer());
  return root;
}

}  // namespace

bool WriteBodies(const Context& c) {
  Materials mats(c, "figures/outfit/materials");
  Materials skin(c, "figures/man/materials");
  bool ok = true;
  for (int kind = 0; kind < kKinds; ++kind)
    for (size_t l = 0; l < Looks().size(); ++l)
      ok = WriteJson(c, BodyPath(kind, static_cast<int>(l)) + ".json", Template(Body(kind, Looks()[l], mats, skin))) && ok;
  return ok && mats.ok() && skin.ok();
}

}  // namespace assets::figures
