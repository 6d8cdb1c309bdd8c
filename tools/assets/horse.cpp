// Horse models: one template per breed, plain and fine (a richer saddle cloth), all on one
// skeleton so the clips in animation/horse fit every breed; breeds differ by coat and size.
#include <cctype>

#include "data/sc_info.h"
#include "horse_rig.h"
#include "modules.h"

namespace assets {

namespace horse {

namespace {
using V = eng::Vector3;
using C = eng::Color;

constexpr const char* kFolder = "figures/horse/";
constexpr const char* kMaterials = "figures/horse/materials/";

// One row per breed drives both the files written and the model linked to an object: the name goes
// into mesh and material file names and is what BreedOf compares with, so a change reaches all
// three.
struct Breed {
  const char* name;   // the object's name, lower case, without " (fine)"
  // Applied to the root alone, so the bones' local rest positions stay equal across breeds and one
  // set of clips fits them all.
  float size;         // the model's scale
  C coat, mane;
};

const Breed kBreeds[] = {
    {"pony", 0.84f, {0.66f, 0.55f, 0.36f, 1}, {0.27f, 0.21f, 0.14f, 1}},
    {"rouncey", 0.94f, {0.42f, 0.25f, 0.13f, 1}, {0.08f, 0.07f, 0.06f, 1}},
    {"courser", 1.0f, {0.58f, 0.29f, 0.12f, 1}, {0.42f, 0.19f, 0.08f, 1}},
    {"palfrey", 0.96f, {0.7f, 0.7f, 0.68f, 1}, {0.48f, 0.48f, 0.47f, 1}},
    {"destrier", 1.08f, {0.13f, 0.12f, 0.11f, 1}, {0.05f, 0.05f, 0.05f, 1}},
    {"arabian", 0.98f, {0.88f, 0.86f, 0.82f, 1}, {0.78f, 0.76f, 0.72f, 1}},
};
// An index into kBreeds, the courser's row; reordering the table moves the fallback unless this
// follows.
constexpr int kDefaultBreed = 2;

std::string Mat(const std::string& name) { return std::string(kMaterials) + name; }

// The neck leans forward and the head hangs nose down; the pieces and the head collider share these.
constexpr float kNeckTilt = -38;
constexpr float kHeadTilt = -40;
// In the frame of "neck2", 0.24 from the poll along the tilted head: 0.24 * sin 40 is 0.154 down,
// 0.24 * cos 40 about 0.185 forward. A new kHeadTilt needs a new centre, or the head swings off
// the neck.
const V kHeadCentre{0, -0.154f, -0.185f};

// Copies only the name and the offset from the parent; the caller nests the result as the parent
// column of Bones() says. The index must be valid, as nothing here checks it.
Obj BoneObj(int b) {
  Obj o;
  o.name = Bones()[b].name;
  o.position = Bones()[b].rest;
  return o;
}

// Level-of-detail members get ids; the group on the root names them.
Obj Piece(std::vector<std::string>& lod, const std::string& name, const std::string& shape, const std::string& mat,
          const V& pos, const V& size, const V& rot = {}) {
  Obj o = Shape(name, shape, Mat(mat), pos, size, rot);
  // The list's length before the push serves as the number, so ids run r0, r1 and so on, unique
  // within one list but not between two.
  o.id = "r" + std::to_string(lod.size());
  lod.push_back(o.id);
  return o;
}

// Builds thigh, shin and hoof as one chain under the parent. The rest offsets put the hooves on
// the ground: for a foreleg the bones add up to a shin at 0.58, the hoof's centre is 0.54 lower at
// 0.04, and half its 0.08 height reaches 0. A changed bone length must be matched here.
void Leg(Obj& parent, std::vector<std::string>& lod, const std::string& side, bool fore, const std::string& coat) {
  const std::string thigh = std::string(fore ? "fore" : "hind") + "_thigh." + side;
  const std::string shin = std::string(fore ? "fore" : "hind") + "_shin." + side;
  Obj t = BoneObj(BoneIndex(thigh));
  if (fore)
    t.Add(Piece(lod, "thigh", "capsule", coat, {0, -0.26f, 0}, {0.17f, 0.28f, 0.2f}));
  else
    t.Add(Piece(lod, "thigh", "capsule", coat, {0, -0.24f, 0.02f}, {0.2f, 0.28f, 0.26f}));
  Obj s = BoneObj(BoneIndex(shin));
  s.Add(Piece(lod, "shin", "capsule", coat, {0, -0.27f, 0}, {0.1f, 0.27f, 0.11f}));
  s.Add(Piece(lod, "hoof", "box", "hoof", {0, -0.54f, -0.01f}, {0.13f, 0.08f, 0.15f}));
  t.Add(std::move(s));
  parent.Add(std::move(t));
}

// Hangs the pieces on the bones from the inside out. A finished part is moved into its parent, so
// whatever belongs to it has to be added before that move.
Json Model(const Breed& b, bool fine) {
  const std::string name = b.name;
  const std::string coat = "coat_" + name, mane = "mane_" + name, cloth = fine ? "cloth_fine" : "cloth";
  std::vector<std::string> lod;  // level 0 renderers

  Obj root;
  root.name = name + (fine ? "_fine" : "");
  root.scale = {b.size, b.size, b.size};

  Obj abdomen = BoneObj(BoneIndex("abdomen"));
  abdomen.Add(Piece(lod, "rump", "sphere", coat, {0, 0.03f, 0.05f}, {0.56f, 0.58f, 0.64f}));
  Obj thorax = BoneObj(BoneIndex("thorax"));
  thorax.Add(Piece(lod, "barrel", "capsule", coat, {0, 0, 0}, {0.56f, 0.5f, 0.64f}, {90, 0, 0}));
  Obj spine2 = BoneObj(BoneIndex("spine_2"));
  spine2.Add(Piece(lod, "saddle_cloth", "box", cloth, {0, -0.1f, 0}, {0.62f, 0.3f, 0.56f}));
  // The extra piece shifts the ids after it: the saddle is r3 on a plain horse and r4 on a fine
  // one. The detail group is built from the collected list, so no id is fixed elsewhere.
  if (fine) spine2.Add(Piece(lod, "saddle_trim", "box", "trim", {0, -0.24f, 0}, {0.63f, 0.04f, 0.57f}));
  spine2.Add(Piece(lod, "saddle", "box", "leather", {0, 0.07f, 0}, {0.4f, 0.1f, 0.48f}));
  spine2.Add(Piece(lod, "pommel", "box", "leather", {0, 0.13f, -0.22f}, {0.3f, 0.1f, 0.06f}));
  spine2.Add(Piece(lod, "cantle", "box", "leather", {0, 0.15f, 0.22f}, {0.34f, 0.14f, 0.06f}));
  for (int s = 0; s < 2; ++s) {
    const float x = s == 0 ? 0.3f : -0.3f;
    const std::string side = s == 0 ? ".L" : ".R";
    spine2.Add(Piece(lod, "strap" + side, "box", "leather", {x, -0.2f, 0}, {0.02f, 0.42f, 0.04f}));
    spine2.Add(Piece(lod, "stirrup" + side, "box", "iron", {x, -0.42f, 0}, {0.04f, 0.05f, 0.12f}));
  }
  // The saddle point: the rider's position and angles follow it, so it faces the horse's way.
  Obj seat = BoneObj(BoneIndex("bone"));
  // The model faces -z, and the half turn points the seat's own +z that way.
  seat.rotation = {0, 180, 0};
  spine2.Add(std::move(seat));

  Obj spine3 = BoneObj(BoneIndex("spine_3"));
  spine3.Add(Piece(lod, "chest", "sphere", coat, {0, -0.08f, -0.02f}, {0.52f, 0.68f, 0.54f}));
  Obj neck = BoneObj(BoneIndex("neck"));
  // Centred halfway to the "neck2" bone at (0.46, -0.36); the tilt is that line's angle, atan(0.36
  // / 0.46), about 38 degrees. Moving the bone means changing all three.
  neck.Add(Piece(lod, "neck", "capsule", coat, {0, 0.23f, -0.18f}, {0.26f, 0.3f, 0.36f}, {kNeckTilt, 0, 0}));
  neck.Add(Piece(lod, "mane", "box", mane, {0, 0.317f, -0.07f}, {0.06f, 0.6f, 0.08f}, {kNeckTilt, 0, 0}));
  Obj head = BoneObj(BoneIndex("neck2"));
  head.Add(Piece(lod, "head", "box", coat, kHeadCentre, {0.2f, 0.24f, 0.56f}, {kHeadTilt, 0, 0}));
  head.Add(Piece(lod, "muzzle", "box", "muzzle", {0, -0.31f, -0.37f}, {0.17f, 0.17f, 0.14f}, {kHeadTilt, 0, 0}));
  for (int s = 0; s < 2; ++s) {
    const float x = s == 0 ? 0.06f : -0.06f;
    const std::string side = s == 0 ? ".L" : ".R";
    head.Add(Piece(lod, "ear" + side, "box", coat, {x, 0.08f, 0.02f}, {0.05f, 0.13f, 0.04f}, {-10, 0, 0}));
    // At 0.096 from the middle, with the head's side at 0.1, the eyes stand out a little from the
    // box.
    head.Add(Piece(lod, "eye" + side, "sphere", "eye", {x * 1.6f, -0.07f, -0.12f}, {0.05f, 0.05f, 0.05f}));
  }
  // Larger than the head box by 0.02 on each side. It sits under the head bone, so it follows the
  // animation, and it bypasses Piece because it has nothing to draw.
  Obj collider;
  collider.name = "collider_head";
  collider.position = kHeadCentre;
  collider.rotation = {kHeadTilt, 0, 0};
  collider.components.push_back(Component("BoxCollider", {{"size", Vec({0.24f, 0.28f, 0.6f})}}));
  head.Add(std::move(collider));
  neck.Add(std::move(head));
  spine3.Add(std::move(neck));
  Leg(spine3, lod, "L", true, coat);
  Leg(spine3, lod, "R", true, coat);
  spine2.Add(std::move(spine3));
  thorax.Add(std::move(spine2));
  abdomen.Add(std::move(thorax));

  Obj tail = BoneObj(BoneIndex("tail"));
  tail.Add(Piece(lod, "tail", "capsule", mane, {0, -0.29f, 0.078f}, {0.12f, 0.3f, 0.12f}, {-15, 0, 0}));
  abdomen.Add(std::move(tail));
  Leg(abdomen, lod, "L", false, coat);
  Leg(abdomen, lod, "R", false, coat);
  root.Add(std::move(abdomen));

  // The far level: a few unmoving boxes.
  std::vector<std::string> far;
  // Attached to the root rather than to a bone, so the clips leave it still.
  Obj coarse;
  coarse.name = "lod1";
  coarse.Add(Piece(far, "trunk", "box", coat, {0, 1.14f, 0.12f}, {0.55f, 0.58f, 1.5f}));
  coarse.Add(Piece(far, "head", "box", coat, {0, 1.72f, -0.76f}, {0.24f, 0.8f, 0.3f}, {kNeckTilt, 0, 0}));
  coarse.Add(Piece(far, "fore_legs", "box", coat, {0, 0.56f, -0.42f}, {0.38f, 1.12f, 0.16f}));
  coarse.Add(Piece(far, "hind_legs", "box", coat, {0, 0.56f, 0.54f}, {0.38f, 1.12f, 0.2f}));
  // Both lists count from r0, so the far ids become fr0, fr1 and so on. Objects and list must
  // change together; otherwise the far level would name the detailed pieces.
  for (auto& o : coarse.children) o.id = "f" + o.id;
  for (auto& id : far) id = "f" + id;
  root.Add(std::move(coarse));

  auto renderers = [](const std::vector<std::string>& ids) {
    Json list = Json::array();
    for (const auto& id : ids) {
      Json r = Ref(id);
      r["component"] = "MeshRenderer";
      list.push_back(r);
    }
    return list;
  };
  Json levels = Json::array({
      {{"screenRelativeTransitionHeight", 0.12}, {"renderers", renderers(lod)}},
      {{"screenRelativeTransitionHeight", 0.015}, {"renderers", renderers(far)}},
  });
  root.components.push_back(
      Component("LODGroup", {{"localReferencePoint", Vec({0, 1.1f, 0})}, {"size", 2.6}, {"lods", levels}}));

  Json clips = Json::array();
  // Starts at 1 because the first clip is set as the default below; ClipNames() must hold at least
  // one name.
  for (size_t i = 1; i < ClipNames().size(); ++i) clips.push_back("animation/horse/" + ClipNames()[i]);
  // Off screen the pose waits; the horse switches to always animating when it dies.
  root.components.push_back(
      Component("Animation", {{"clip", "animation/horse/" + ClipNames()[0]}, {"clips", clips}, {"culling_type", 1}}));
  return Template(root);
}

// Compares the first word in lower case: "Destrier (fine)" gives "destrier", row 4, while an empty
// or unknown name falls through to the default.
int BreedOf(const std::string& object_name) {
  std::string n;
  for (char ch : object_name) {
    if (ch == ' ' || ch == '(') break;
    // The cast keeps tolower defined for bytes that are negative as plain char.
    n += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  for (int i = 0; i < static_cast<int>(std::size(kBreeds)); ++i)
    if (n == kBreeds[i].name) return i;
  return kDefaultBreed;
}

}  // namespace

// Parents are row numbers, -1 for the top, and stand before their children; inserting a row shifts
// every later number. Positions are relative to the parent: "spine_2" rests at 1.12 + 0.02 + 0.2 =
// 1.34 high.
const std::vector<Bone>& Bones() {
  static const std::vector<Bone> bones = {
      {"abdomen", -1, V{0, 1.12f, 0.42f}},      // hindquarters
      {"thorax", 0, V{0, 0.02f, -0.42f}},       // the barrel
      {"spine_2", 1, V{0, 0.2f, 0.02f}},        // the back, under the saddle
      {"spine_3", 2, V{0, -0.06f, -0.42f}},     // withers and chest
      {"neck", 3, V{0, 0.18f, -0.14f}},
      {"neck2", 4, V{0, 0.46f, -0.36f}},        // the poll: the head hangs from it
      {"bone", 2, V{0, 0.12f, 0}},              // the saddle point, on the seat
      {"tail", 0, V{0, 0.18f, 0.34f}},
      {"fore_thigh.L", 3, V{0.16f, -0.18f, -0.02f}},
      {"fore_shin.L", 8, V{0, -0.52f, 0}},
      {"fore_thigh.R", 3, V{-0.16f, -0.18f, -0.02f}},
      {"fore_shin.R", 10, V{0, -0.52f, 0}},
      {"hind_thigh.L", 0, V{0.16f, -0.04f, 0.12f}},
      {"hind_shin.L", 12, V{0, -0.5f, 0}},
      {"hind_thigh.R", 0, V{-0.16f, -0.04f, 0.12f}},
      {"hind_shin.R", 14, V{0, -0.5f, 0}},
  };
  return bones;
}

// Gives -1 for an unknown name, which must not be used as an index.
int BoneIndex(const std::string& name) {
  const auto& b = Bones();
  for (size_t i = 0; i < b.size(); ++i)
    if (name == b[i].name) return static_cast<int>(i);
  return -1;
}

// Climbs to the top bone, putting each parent in front: 9 gives
// "abdomen/thorax/spine_2/spine_3/fore_thigh.L/fore_shin.L". The model's root is not part of the
// path, and the nesting in Model has to agree with it.
std::string BonePath(int bone) {
  const auto& b = Bones();
  std::string path = b[bone].name;
  for (int p = b[bone].parent; p >= 0; p = b[p].parent) path = std::string(b[p].name) + "/" + path;
  return path;
}

}  // namespace horse

bool RunHorse(const Context& c) {
  using horse::kBreeds;
  // Each write stands left of "&& ok", so one failure is remembered without skipping the files
  // after it.
  bool ok = true;
  const struct {
    const char* name;
    eng::Color color;
  } shared[] = {
      {"hoof", {0.16f, 0.15f, 0.14f, 1}},   {"muzzle", {0.2f, 0.17f, 0.15f, 1}}, {"eye", {0.04f, 0.03f, 0.03f, 1}},
      {"leather", {0.36f, 0.2f, 0.1f, 1}},  {"iron", {0.5f, 0.5f, 0.52f, 1}},    {"cloth", {0.4f, 0.36f, 0.28f, 1}},
      {"cloth_fine", {0.55f, 0.08f, 0.1f, 1}}, {"trim", {0.85f, 0.68f, 0.2f, 1}},
  };
  for (const auto& m : shared)
    ok = WriteJson(c, std::string(horse::kMaterials) + m.name + ".mat.json", MaterialJson("Standard", m.color)) && ok;
  for (const auto& b : kBreeds) {
    const std::string n = b.name;
    // These names must equal the ones Model composes for its coat and mane pieces.
    ok = WriteJson(c, horse::kMaterials + ("coat_" + n) + ".mat.json", MaterialJson("Standard", b.coat)) && ok;
    ok = WriteJson(c, horse::kMaterials + ("mane_" + n) + ".mat.json", MaterialJson("Standard", b.mane)) && ok;
    ok = WriteJson(c, horse::kFolder + n + ".json", horse::Model(b, false)) && ok;
    ok = WriteJson(c, horse::kFolder + n + "_fine.json", horse::Model(b, true)) && ok;
  }
  return horse::WriteClips(c) && ok;
}

// Every horse object gets its breed's model; a name the breeds lack gets the courser.
void LinkHorse(sc_info& info) {
  for (auto& o : info.objects) {
    if (!o || o->type != static_cast<int>(EnumObjectType::Horses)) continue;
    // Searched in the whole name and in lower case only, unlike the breed, which ignores case.
    const bool fine = o->name.find("(fine)") != std::string::npos;
    auto res = std::make_shared<ResourcesTransforms>();
    // The path of a file RunHorse writes, without ".json": "Courser (fine)" gives
    // "figures/horse/courser_fine".
    res->path = {horse::kFolder + std::string(horse::kBreeds[horse::BreedOf(o->name)].name) + (fine ? "_fine" : "")};
    o->res_objects = res;
  }
}

}  // namespace assets
