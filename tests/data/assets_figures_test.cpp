// The generated figures: bodies carry the bones, levels of detail and animator the soldier
// looks up, heads, hair, helmets, boots and gauntlets sit where the outfit hangs them, and
// the content rules pass on the committed files and catch broken ones.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "assets/figures.h"
#include "assets/skeleton.h"
#include "data/asset_check.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using Json = nlohmann::json;
namespace fig = assets::figures;

// Joins the problems one per line for a failure message; an empty list gives an empty string.
std::string Text(const std::vector<content_db::Problem>& problems) {
  std::string out;
  for (const auto& p : problems) out += p.Text() + "\n";
  return out;
}

// Each test gets its own freshly loaded content database in info_, with the engine pointed at the
// committed content directory, so a test may use model paths from the database directly.
class FiguresTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    info_ = std::make_unique<sc_info>();
    // A fatal failure here makes gtest skip the test body, so tests can dereference info_ without
    // checking it; TearDown still runs.
    ASSERT_TRUE(content_db::Load(*info_, content_db::DefaultDir()).ok());
  }
  void TearDown() override {
    // The database goes before the base fixture's teardown, in reverse order of SetUp, and the
    // content directory is reset so that the setting does not outlast the test.
    info_.reset();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // A model of the content as a live object. The soldier's controller comes from the clips;
  // until it is there a body loads without its Animator.
  eng::Object* Load(const std::string& path) {
    Json doc = Json::parse(test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / (path + ".json")));
    const bool controller = fs::exists(fs::path(BANNERET_CONTENT_DIR) / (std::string(fig::kController) + ".controller.json"));
    // A reference into doc, so what is erased below is also gone from the text that doc.dump()
    // hands to the loader. A file without components yields null here, which is why is_array() is
    // asked first.
    auto& comps = doc["objects"][0]["components"];
    if (!controller && comps.is_array())
      for (size_t i = comps.size(); i-- > 0;)
        if (comps[i]["type"] == "Animator") comps.erase(i);
    auto r = eng::LoadSceneText(doc.dump(), path);
    EXPECT_TRUE(r.ok()) << r.error;
    // Anything but exactly one root object gives null, so callers must assert the result before
    // using it.
    return r.ok() && r.roots.size() == 1 ? r.roots[0] : nullptr;
  }

  // Distinct model paths of the objects of one slot type, with their model number.
  std::map<std::string, size_t> Models(int type) const {
    // The value is the position in the object's path list, which the body test uses as the body
    // kind. emplace keeps the first entry: a path met at position 0 and again at position 1 stays
    // at 0.
    std::map<std::string, size_t> out;
    for (const auto& o : info_->objects)
      if (o && o->type == type && o->res_objects)
        for (size_t m = 0; m < o->res_objects->path.size(); ++m) out.emplace(o->res_objects->path[m], m);
    return out;
  }

  static eng::Bounds Box(eng::Object* o) {
    // The first renderer's bounds replace this starting box instead of being merged into it, so
    // the default value never stretches the result. An object without renderers returns the
    // default box, so ask for renderers first where there may be none.
    eng::Bounds box;
    bool any = false;
    for (auto* r : o->GetComponentsInChildren<eng::Renderer>()) {
      if (!any) box = r->bounds(), any = true;
      else box.Encapsulate(r->bounds());
    }
    return box;
  }

  std::unique_ptr<sc_info> info_;
};

// Collects the names of all descendants, depth first, without the name of the starting transform
// itself. The multiset keeps repeats, so count() shows a name used twice.
void Names(const eng::Transform& t, std::multiset<std::string>& out) {
  for (int i = 0; i < t.childCount(); ++i) {
    out.insert(t.GetChild(i)->name());
    Names(*t.GetChild(i), out);
  }
}

TEST_F(FiguresTest, EveryBodyCarriesTheBonesLevelsAndTabard) {
  const auto bodies = Models(1);
  ASSERT_GE(bodies.size(), 16u);  // every look for both body kinds
  const auto& skel = assets::Humanoid();
  // The second part of each entry picks the column of the skeleton's rest positions: a path listed
  // at position 1 is compared with rest[1].
  for (const auto& [path, kind] : bodies) {
    SCOPED_TRACE(path);
    eng::Object* body = Load(path);
    ASSERT_TRUE(body);
    const eng::Transform& root = body->transform();
    for (size_t b = 0; b < skel.size(); ++b) {
      // The lookup uses the full path from the root, such as abdomen/spine/thorax/head, so a bone
      // hung under the wrong parent fails here as well as a missing one.
      eng::Transform* bone = root.Find(assets::BonePath(static_cast<int>(b)));
      ASSERT_TRUE(bone) << skel[b].name;
      EXPECT_EQ(bone->localPosition(), skel[b].rest[kind]) << skel[b].name;
    }
    std::multiset<std::string> names;
    Names(root, names);
    // Names from the whole body are counted, meshes included. The path lookup above would still
    // succeed if a mesh object were also called spine; only this count notices it.
    for (const auto& bone : skel) EXPECT_EQ(names.count(bone.name), 1u) << bone.name << " is not a unique bone name";

    auto* lod = body->GetComponent<eng::LODGroup>();
    ASSERT_TRUE(lod);
    // Fatal on purpose, as the loop below indexes levels 0 to 2.
    ASSERT_EQ(lod->lodCount(), 3);
    // Each level is one mesh skinned to the skeleton, every vertex wholly on one bone.
    size_t vertices[3] = {};
    for (int l = 0; l < 3; ++l) {
      SCOPED_TRACE("level " + std::to_string(l));
      const auto& rs = lod->GetLODs()[static_cast<size_t>(l)].renderers;
      ASSERT_EQ(rs.size(), 1u);
      auto* skinned = dynamic_cast<eng::SkinnedMeshRenderer*>(rs[0].get());
      ASSERT_TRUE(skinned);
      EXPECT_EQ(std::string(skinned->gameObject()->name), "body_lod" + std::to_string(l));
      const eng::Mesh* mesh = skinned->sharedMesh.get();
      ASSERT_TRUE(mesh);
      ASSERT_EQ(skinned->bones.size(), skel.size());
      EXPECT_EQ(mesh->bindposes.size(), skel.size());
      // The bones must be in skeleton order, so that a bone index stored in a vertex weight means
      // the same bone in the skeleton table and in every level.
      for (size_t b = 0; b < skel.size(); ++b) EXPECT_EQ(skinned->bones[b].get(), root.Find(assets::BonePath(static_cast<int>(b))));
      EXPECT_EQ(skinned->rootBone.get(), root.Find("abdomen"));
      EXPECT_NE(skinned->localBounds.extents, eng::Vector3::zero());
      ASSERT_EQ(mesh->boneWeights.size(), mesh->vertices.size());
      for (const auto& w : mesh->boneWeights) {
        // Exactly 1 on the first slot and 0 on the rest: a vertex follows boneIndex0 alone.
        // BodyMeshesBendWithTheirBones reads only that index and depends on this.
        ASSERT_EQ(w.weight0, 1.0f);
        ASSERT_EQ(w.weight1 + w.weight2 + w.weight3, 0.0f);
      }
      // Submeshes and materials pair up by position, so a differing count would leave a part
      // without a material or a material without a part.
      EXPECT_EQ(mesh->subMeshCount(), static_cast<int>(skinned->sharedMaterials().size()));
      vertices[l] = mesh->vertices.size();
      // The team colour: levels 0 and 1 have the neutral tabard in a slot of their own.
      int tabards = 0;
      // Each comparison adds 0 or 1, and an empty material slot adds 0. Levels 0 and 1 must come
      // to 1, level 2 to 0.
      for (const auto& m : skinned->sharedMaterials()) tabards += m && m->path == "figures/outfit/materials/tabard";
      EXPECT_EQ(tabards, l < 2 ? 1 : 0);
    }
    EXPECT_GT(vertices[0], vertices[1]);
    EXPECT_GT(vertices[1], vertices[2]);
    // Every renderer of the body is in one level, so none draws at every distance.
    EXPECT_EQ(body->GetComponentsInChildren<eng::Renderer>().size(), 3u);

    // The file is read again because Load may have dropped the Animator from its own copy; the
    // reference to the controller must be in the committed file either way.
    const Json doc = Json::parse(test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / (path + ".json")));
    // Stays false when the body has no Animator at all, so a missing component fails the same
    // check as a wrong controller.
    bool animator = false;
    for (const auto& c : doc["objects"][0]["components"])
      if (c["type"] == "Animator") animator = c["fields"]["runtimeAnimatorController"] == fig::kController;
    EXPECT_TRUE(animator);
    eng::Runtime::Get().DestroyNow(body);
  }
}

// The skin is the mesh where the model stands, and each vertex stays put on its own bone
// while the joints bend: the other bones' vertices do not move.
TEST_F(FiguresTest, BodyMeshesBendWithTheirBones) {
  for (int kind = 0; kind < fig::kKinds; ++kind)
    for (int look : {0, fig::LookOf("Plate armour")}) {
      SCOPED_TRACE(fig::BodyPath(kind, look));
      eng::Object* body = Load(fig::BodyPath(kind, look));
      ASSERT_TRUE(body);
      // The body is moved and turned because at the origin model space and world space coincide,
      // and a skin that ignored the body's transform would pass unnoticed.
      body->transform().SetPosition({3, 0.5f, -2});
      body->transform().SetEulerAngles({0, 40, 0});
      const auto levels = body->GetComponentsInChildren<eng::SkinnedMeshRenderer>();
      ASSERT_EQ(levels.size(), 3u);
      std::vector<std::vector<eng::Vector3>> local(levels.size());  // each vertex in its bone's space
      for (size_t l = 0; l < levels.size(); ++l) {
        const eng::Mesh& mesh = *levels[l]->sharedMesh;
        std::vector<eng::Vector3> rest;
        levels[l]->SkinnedPositions(rest);
        ASSERT_EQ(rest.size(), mesh.vertices.size());
        ASSERT_EQ(mesh.boneWeights.size(), rest.size());
        for (size_t v = 0; v < rest.size(); ++v) {
          // Checked before the index is used two lines down to look up the bone.
          ASSERT_LT(static_cast<size_t>(mesh.boneWeights[v].boneIndex0), levels[l]->bones.size()) << "vertex " << v;
          // In the rest pose the bind poses must cancel the bones' own transforms, leaving each
          // vertex where the plain mesh would put it. The tolerance only absorbs float rounding.
          ASSERT_LT((rest[v] - body->transform().TransformPoint(mesh.vertices[v])).magnitude(), 1e-4f) << "vertex " << v;
          // Has to be recorded before any joint turns, since the second pass compares against
          // these rest values.
          local[l].push_back(levels[l]->bones[static_cast<size_t>(mesh.boneWeights[v].boneIndex0)]->InverseTransformPoint(rest[v]));
        }
      }
      const eng::Transform* forearm = body->transform().Find(assets::BonePath(assets::BoneIndex("forearm.L")));
      // The arm is turned above the forearm, so forearm and hand are carried along without being
      // rotated themselves; the thigh bends a second, separate branch of the skeleton.
      body->transform().Find(assets::BonePath(assets::BoneIndex("upperarm.L")))->SetLocalEulerAngles({-70, 0, 20});
      body->transform().Find(assets::BonePath(assets::BoneIndex("thigh.R")))->SetLocalEulerAngles({45, 0, 0});
      for (size_t l = 0; l < levels.size(); ++l) {
        const eng::Mesh& mesh = *levels[l]->sharedMesh;
        std::vector<eng::Vector3> bent;
        levels[l]->SkinnedPositions(bent);
        float hand_moved = 0;
        for (size_t v = 0; v < bent.size(); ++v) {
          const eng::Transform* bone = levels[l]->bones[static_cast<size_t>(mesh.boneWeights[v].boneIndex0)].get();
          // Compared in the bone's own space, a vertex that rides rigidly on its bone keeps its
          // coordinates however the bone turns. Influence from another bone would change them.
          ASSERT_LT((bone->InverseTransformPoint(bent[v]) - local[l][v]).magnitude(), 1e-4f) << "vertex " << v;
          if (bone->IsChildOf(forearm))
            hand_moved = std::max(hand_moved, (bent[v] - body->transform().TransformPoint(mesh.vertices[v])).magnitude());
        }
        if (l == 0) {
          // Without this the test would also pass if nothing had moved, because a still vertex on
          // a still bone keeps its local position too. The largest shift of the forearm's branch
          // proves that the pose reached the mesh.
          EXPECT_GT(hand_moved, 0.3f) << "the forearm's and hand's shapes follow the raised arm";
        }
      }
      eng::Runtime::Get().DestroyNow(body);
    }
}

// Hangs each outfit piece on the bone it belongs to and compares world bounds. The body stays
// where it was loaded, so world y 0 serves as the ground.
TEST_F(FiguresTest, OutfitSitsOnItsBones) {
  for (int kind = 0; kind < fig::kKinds; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    eng::Object* body = Load(fig::BodyPath(kind, 0));
    ASSERT_TRUE(body);
    eng::Transform& root = body->transform();
    // A template that cannot be created records a failure and returns null, so callers assert
    // before measuring.
    const auto hang = [&](const std::string& path, const std::string& bone) {
      eng::Object* o = eng::Resources::InstantiateTemplate(path);
      EXPECT_TRUE(o) << path;
      // With false the piece keeps its local placement and takes it relative to the bone. Keeping
      // the world placement instead would leave it at the origin and the bounds would say nothing
      // about the fit.
      if (o) o->transform().SetParent(root.Find(bone), false);
      return o;
    };
    // Boots reach the ground from the knee, on both body kinds.
    for (size_t b = 0; b < fig::BootLooks().size(); ++b)
      for (int side = 0; side < 2; ++side) {
        eng::Object* boot = hang(fig::BootPath(static_cast<int>(b), side), assets::BonePath(assets::BoneIndex(side ? "calf.R" : "calf.L")));
        ASSERT_TRUE(boot);
        const eng::Bounds box = Box(boot);
        EXPECT_NEAR(box.min().y, 0.0f, 0.03f) << fig::BootPath(static_cast<int>(b), side);
        EXPECT_LT(box.min().z, -0.1f) << "toes point forward (-z)";
        eng::Runtime::Get().DestroyNow(boot);
      }
    // Helmets crown the head; the bare-head stand-in draws nothing.
    const float top = assets::RestModelPosition(assets::BoneIndex("head"), kind).y + 0.24f;
    // The box must reach above top and begin more than 0.08 below it. With a head bone at y 1.50,
    // top is 1.74, so the helmet has to pass 1.74 and start under 1.66; one floating over the head
    // fails the second check.
    for (size_t h = 0; h < fig::HelmetLooks().size(); ++h) {
      eng::Object* helmet = hang(fig::HelmetPath(static_cast<int>(h)), "abdomen/spine/thorax/head");
      ASSERT_TRUE(helmet);
      const auto renderers = helmet->GetComponentsInChildren<eng::Renderer>();
      // Decided before Box is called, since an object without renderers has no meaningful bounds.
      if (std::string(fig::HelmetLooks()[h].name) == "bare") {
        EXPECT_TRUE(renderers.empty());
      } else {
        const eng::Bounds box = Box(helmet);
        EXPECT_GT(box.max().y, top) << fig::HelmetPath(static_cast<int>(h));
        EXPECT_LT(box.min().y, top - 0.08f) << fig::HelmetPath(static_cast<int>(h));
      }
      eng::Runtime::Get().DestroyNow(helmet);
    }
    // Gauntlets close over the body's own hands.
    for (int side = 0; side < 2; ++side) {
      const std::string bone = assets::BonePath(assets::BoneIndex(side ? "hand.R" : "hand.L"));
      eng::Object* g = hang(fig::HandPath(side), bone);
      ASSERT_TRUE(g);
      const assets::Bone& hb = assets::Humanoid()[static_cast<size_t>(assets::BoneIndex(side ? "hand.R" : "hand.L"))];
      // The hand's box is built from the skeleton table in bone space and then carried into world
      // space, so that it can be compared axis by axis with the glove's world bounds.
      const eng::Bounds hand = eng::Bounds(hb.offset[kind], hb.size[kind]).Transformed(root.Find(bone)->localToWorldMatrix());
      const eng::Bounds glove = Box(g);
      for (int a = 0; a < 3; ++a) {
        // The glove must enclose the hand on every axis, at both ends, with a small slack for
        // rounding.
        EXPECT_LE(glove.min()[a], hand.min()[a] + 1e-4f);
        EXPECT_GE(glove.max()[a], hand.max()[a] - 1e-4f);
      }
    }
  }
}

// Checks the child layout by name and position: faces under root, beards under beards, and the
// hair's renderer on its first child.
TEST_F(FiguresTest, HeadsHairAndFacesLoadWithTheirChildren) {
  // Fatal, because the loop indexes this list by body kind.
  ASSERT_EQ(info_->res_head_player.size(), static_cast<size_t>(fig::kKinds));
  for (int k = 0; k < fig::kKinds; ++k) {
    for (const auto& path : info_->res_head[static_cast<size_t>(k)]->path) {
      eng::Object* head = eng::Resources::InstantiateTemplate(path);
      ASSERT_TRUE(head) << path;
      EXPECT_TRUE(head->GetComponentInChildren<eng::Renderer>()) << path;
    }
    for (const auto& path : info_->res_head_player[static_cast<size_t>(k)]->path) {
      SCOPED_TRACE(path);
      eng::Object* head = eng::Resources::InstantiateTemplate(path);
      ASSERT_TRUE(head);
      eng::Transform* face = head->transform().Find("root");
      ASSERT_TRUE(face);
      ASSERT_GE(face->childCount(), 1);
      // The renderer must sit on each direct child of root; one deeper down does not count.
      for (int i = 0; i < face->childCount(); ++i) EXPECT_TRUE(face->GetChild(i)->GetComponent<eng::Renderer>());
      eng::Transform* beards = head->transform().Find("beards");
      ASSERT_TRUE(beards);
      ASSERT_EQ(beards->childCount(), fig::kBeards);
      for (int i = 0; i < beards->childCount(); ++i) {
        EXPECT_FALSE(beards->GetChild(i)->gameObject()->activeSelf()) << "beards start switched off";
        EXPECT_TRUE(beards->GetChild(i)->GetComponent<eng::Renderer>()) << "the beard itself takes the colour";
      }
    }
    // Pointers let one loop run over both hair lists without copying them.
    for (const auto* list : {&info_->res_hair, &info_->res_hair_player}) {
      const auto& paths = (*list)[static_cast<size_t>(k)]->path;
      // One more than the number of hair styles, because entry 0 is the empty path for no hair.
      // The loop below therefore starts at 1.
      ASSERT_EQ(paths.size(), static_cast<size_t>(fig::kHair + 1));
      EXPECT_EQ(paths[0], "") << "hair 0 is none";
      for (size_t n = 1; n < paths.size(); ++n) {
        eng::Object* hair = eng::Resources::InstantiateTemplate(paths[n]);
        ASSERT_TRUE(hair) << paths[n];
        ASSERT_GE(hair->transform().childCount(), 1);
        EXPECT_TRUE(hair->transform().GetChild(0)->GetComponent<eng::Renderer>()) << paths[n];
      }
    }
    for (const auto& path : info_->res_tex_face[static_cast<size_t>(k)]->path) {
      auto tex = eng::Resources::Load<eng::Texture>(path);
      ASSERT_TRUE(tex) << path;
      EXPECT_EQ(tex->width, 64);
    }
  }
  EXPECT_FALSE(info_->color_hair.empty());
  EXPECT_GE(info_->color_player_hair.size(), 8u);
}

TEST_F(FiguresTest, LinksGiveEveryOutfitObjectItsModelsAndFlags) {
  // One expected row: the object number, its first model path and, for helmets, the two flags
  // stored in value.
  struct Case {
    int object;
    const char* model0;
    int shows_head, shows_beard;  // -1: not a helmet
  };
  // The helmet rows cover three combinations: a kettle shows head and beard (1, 1), a bascinet
  // shows the head but hides the beard (1, 0), and a great helmet hides both (0, 0).
  const Case cases[] = {
      {968, "figures/man/body/0_shirt", -1, -1},     {181, "figures/man/body/0_mail", -1, -1},
      {829, "figures/man/body/0_plate", -1, -1},     {1490, "figures/man/body/0_robe", -1, -1},
      {379, "figures/outfit/helmet/bare", 1, 1},     {1, "figures/outfit/helmet/spangenhelm", 1, 1},
      {281, "figures/outfit/helmet/kettle", 1, 1},   {283, "figures/outfit/helmet/bascinet", 1, 0},
      {284, "figures/outfit/helmet/great", 0, 0},    {101, "figures/outfit/boots/shoes_l", -1, -1},
      {869, "figures/outfit/boots/wraps_l", -1, -1}, {1262, "figures/outfit/boots/sabatons_l", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    // at() throws on a number past the list, which fails the test instead of reading out of range.
    const auto& o = info_->objects.at(static_cast<size_t>(c.object));
    ASSERT_TRUE(o && o->res_objects);
    EXPECT_EQ(o->res_objects->path.at(0), c.model0);
    // Objects of slot type 0, the helmets, have one model. The others have two: bodies one per
    // body kind, boots a left and a right.
    EXPECT_EQ(o->res_objects->path.size(), o->type == 0 ? 1u : 2u);
    // Rows with -1 skip the flags, so value is not touched for bodies and boots.
    if (c.shows_head >= 0) {
      EXPECT_EQ(o->value.at(0), c.shows_head);
      EXPECT_EQ(o->value.at(1), c.shows_beard);
    }
  }
  for (const auto& b : info_->body_type)
    for (int index : b->body) EXPECT_EQ(info_->objects.at(static_cast<size_t>(index))->type, 1) << index;
  // One tabard tint per clan, in the clan's colour.
  ASSERT_FALSE(info_->clan.empty());
  for (size_t i = 0; i < info_->clan.size(); ++i) {
    // The clan's position in the list is also the number of its tabard material, so reordering the
    // clans without the materials fails here.
    auto mat = eng::Resources::Load<eng::Material>(fig::TabardPath(static_cast<int>(i)));
    ASSERT_TRUE(mat) << i;
    const eng::Color want = info_->clan[i]->color, got = mat->color();
    // Red, green and blue are compared with a small tolerance; alpha is not compared.
    EXPECT_NEAR(got.r, want.r, 1e-3f) << i;
    EXPECT_NEAR(got.g, want.g, 1e-3f) << i;
    EXPECT_NEAR(got.b, want.b, 1e-3f) << i;
  }
}

TEST_F(FiguresTest, RulesPassOnTheContent) {
  content_db::asset_rules::Problems problems;
  content_db::asset_rules::Figures(*info_, BANNERET_CONTENT_DIR, problems);
  EXPECT_TRUE(problems.empty()) << Text(problems);
}

// Every case breaks one thing, in a copy of the figures or in a freshly loaded database, and
// expects the rules to report it.
TEST_F(FiguresTest, RulesCatchBrokenFigures) {
  // The edits happen in a copy under the test directory, so the committed content is never written
  // to.
  const fs::path root = dir_ / "content";
  using Edit = std::function<void(Json&)>;
  // The explicit reference return type matters: with a deduced type the lambda would return a copy
  // and the edits would be lost.
  const auto object = [](Json& doc) -> Json& { return doc["objects"][0]; };
  const auto child = [](Json& o, const std::string& name) -> Json& {
    for (auto& c : o["children"])
      if (c["name"] == name) return c;
    // A name that is not in the file stops the case with an error, so a changed layout cannot turn
    // an edit into one that does nothing.
    throw std::runtime_error("no child " + name);
  };
  // A case can change a file, the loaded database, or both. A file with an edit is rewritten, a
  // file with a null edit is deleted, and an empty file name leaves the copy alone so that only
  // change applies.
  struct Case {
    const char* name;
    std::string file;  // edited under figures/ ("" for none)
    Edit edit;         // null: the file is removed
    std::function<void(sc_info&)> change;
    const char* expect;  // part of a problem's text
  };
  // Body paths already begin with figures/, so they join directly onto root.
  const std::string body = fig::BodyPath(0, fig::LookOf("Mail shirt")) + ".json";
  const std::vector<Case> cases = {
      {"a missing bone", body,
       [&](Json& d) {
         // Walks down the left arm to the forearm, so only the hand is removed and every bone
         // above it stays in place.
         auto& arm = child(child(child(child(child(child(object(d), "abdomen"), "spine"), "thorax"), "shoulder.L"), "upperarm.L"), "forearm.L");
         auto& kids = arm["children"];
         // The size is read anew each round, so the loop stays in range after the erase shortens
         // the array.
         for (size_t i = 0; i < kids.size(); ++i)
           if (kids[i]["name"] == "hand.L") kids.erase(i);
       },
       nullptr, "no bone \"hand.L\""},
      {"a renderer named like a bone", body, [&](Json& d) { child(object(d), "body_lod0")["name"] = "spine"; }, nullptr,
       "used more than once"},
      {"no level-of-detail group", body,
       [&](Json& d) {
         auto& comps = object(d)["components"];
         for (size_t i = 0; i < comps.size(); ++i)
           if (comps[i]["type"] == "LODGroup") comps.erase(i);
       },
       nullptr, "level-of-detail group"},
      {"an empty level", body, [&](Json& d) { object(d)["components"][0]["fields"]["lods"][2]["renderers"] = Json::array(); }, nullptr,
       "without renderers"},
      {"another controller", body, [&](Json& d) { object(d)["components"][1]["fields"]["runtimeAnimatorController"] = "animation/other"; },
       nullptr, "Animator"},
      {"a player head without beards", fig::HeadPath(0, 0, true) + ".json",
       [&](Json& d) {
         auto& kids = object(d)["children"];
         for (size_t i = 0; i < kids.size(); ++i)
           if (kids[i]["name"] == "beards") kids.erase(i);
       },
       nullptr, "child \"beards\""},
      {"a player head without its face root", fig::HeadPath(1, 2, true) + ".json", [&](Json& d) { child(object(d), "root")["name"] = "face_root"; },
       nullptr, "child \"root\""},
      {"hair without a child", fig::HairPath(0, 1, false) + ".json", [&](Json& d) { object(d).erase("children"); }, nullptr, "first child"},
      {"a missing face picture", fig::FacePath(0, 0) + ".png", nullptr, nullptr, "no picture"},
      {"a missing boot model", fig::BootPath(0, 1) + ".json", nullptr, nullptr, "no readable template"},
      {"a fallback body without models", "", {}, [](sc_info& in) { in.objects[968]->res_objects.reset(); }, "fallback object needs model 0"},
      {"boots with one model", "", {}, [](sc_info& in) { in.objects[101]->res_objects->path.resize(1); }, "fallback object needs model 1"},
      {"a fallback of another slot", "", {}, [](sc_info& in) { in.objects[379]->type = 1; }, "of another slot"},
      {"a default body that is a helmet", "", {}, [](sc_info& in) { in.body_type[0]->body = {1}; }, "not a body with a model"},
      {"no gauntlets", "", {}, [](sc_info& in) { in.hand.reset(); }, "needs model 0 (left)"},
      {"a head choice past the list", "", {},
       [](sc_info& in) {
         for (auto& clan : in.clan)
           for (auto& u : clan->units)
             if (u && !u->character && !u->body.empty()) {
               // Choices count from 0, so the number of heads is the first value past the list.
               // Only the first suitable unit is changed, which is enough for one problem.
               u->body[0]->value = {fig::kHeads};
               return;
             }
       },
       "no model for a choice"},
      {"too few colours for the named persons", "", {}, [](sc_info& in) { in.color_player_hair.clear(); }, "color_player_hair"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with a clean copy; otherwise the damage of one case would still be there
    // for the next and could produce its expected text.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(BANNERET_CONTENT_DIR) / "figures", root / "figures", fs::copy_options::recursive);
    if (!c.file.empty()) {
      const fs::path file = root / c.file;
      // Removing a file that is not there would succeed silently, so a wrong path must fail here.
      ASSERT_TRUE(fs::exists(file));
      if (!c.edit) {
        fs::remove(file);
      } else {
        // The document is read completely before the same file is opened for writing, which
        // empties it.
        Json doc = Json::parse(test::ReadRaw(file));
        c.edit(doc);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the rules read it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump(1);
      }
    }
    // Loaded anew for each case because change alters it in place; the fixture's info_ stays as it
    // was.
    auto info = std::make_unique<sc_info>();
    ASSERT_TRUE(content_db::Load(*info, content_db::DefaultDir()).ok());
    // Most cases leave change empty, and calling an empty std::function throws.
    if (c.change) c.change(*info);
    content_db::asset_rules::Problems problems;
    content_db::asset_rules::Figures(*info, root, problems);
    bool found = false;
    // One problem containing the expected text is enough. Other problems may appear beside it,
    // since a single break can upset more than one rule.
    for (const auto& p : problems) found = found || p.Text().find(c.expect) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.expect << "\" in:\n" << Text(problems);
  }
}

}  // namespace
