// The generated horses: every horse object's model loads with the bones, saddle point and
// head collider the horse looks up, plays its clips (a gallop moves the legs, the deaths
// fall to either side and stay down), and the asset rules pass on the content and catch a
// broken copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "assets/modules.h"
#include "data/asset_check.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/anim/anim.h"
#include "engine/physics/physics.h"
#include "engine/render/lod.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using eng::Animation;
using eng::Transform;

// Each horse model's Animation must have a clip under every one of these names. The broken-copy
// cases meet the same names as files, forward_2 as animation/horse/forward_2.clip.json, so
// renaming a clip means changing both places.
const char* const kClips[] = {"idle",           "back",           "left",            "right",
                              "forward_0",      "forward_1",      "forward_2",       "back_left",
                              "back_right",     "forward_1_left", "forward_1_right", "forward_2_left",
                              "forward_2_right", "death_0",       "death_1"};
// The trailing slash lets a bone name be appended directly. The fore legs and the neck both hang
// from spine_3 and use this prefix; the hind legs hang from the abdomen and do not.
const std::string kLegs = "abdomen/thorax/spine_2/spine_3/";

class HorseAssetsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    info_ = std::make_unique<sc_info>();
    simple_ = std::make_unique<sc_info_simple>();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a half-loaded
    // info_; TearDown still runs and clears the content folder.
    ASSERT_TRUE(content_db::Load(*info_, content_db::DefaultDir(), simple_.get()).ok());
  }
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // Gives indices into info_->objects in ascending order, passing over null slots. As long as no
  // type changes, the first entry is the same object on each call, which the broken-copy test
  // relies on to damage and then restore one horse.
  std::vector<int> HorseObjects() const {
    std::vector<int> out;
    for (size_t i = 0; i < info_->objects.size(); ++i)
      if (info_->objects[i] && info_->objects[i]->type == static_cast<int>(EnumObjectType::Horses))
        out.push_back(static_cast<int>(i));
    return out;
  }
  // A courser as the horse shows it: turned to face the horse's way. No camera sees it here,
  // so it animates off screen as a dying horse does.
  eng::Object* Courser() {
    eng::Object* o = eng::Resources::InstantiateTemplate("figures/horse/courser");
    if (!o) return nullptr;
    // The model faces -z, so half a turn about y makes it face +z. World x and z are therefore
    // opposite in sign to the model's own, and the tests below convert to the horse's local space
    // before judging left and right.
    o->transform().SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
    o->GetComponent<Animation>()->culling_type = eng::AnimationCullingType::AlwaysAnimate;
    return o;
  }
  std::unique_ptr<sc_info> info_;
  std::unique_ptr<sc_info_simple> simple_;
};

TEST_F(HorseAssetsTest, EveryHorseObjectsModelHasTheBonesTheHorseFinds) {
  const auto horses = HorseObjects();
  ASSERT_GE(horses.size(), 6u);
  // Only the first path of each object counts, and the set drops repeats, so a model shared by
  // several horse objects is instantiated once.
  std::set<std::string> models;
  for (int index : horses) {
    const auto& res = info_->objects[index]->res_objects;
    ASSERT_TRUE(res && !res->path.empty()) << index;
    models.insert(res->path[0]);
  }
  EXPECT_GE(models.size(), 6u);  // a model per breed at least
  for (const auto& path : models) {
    SCOPED_TRACE(path);
    eng::Object* horse = eng::Resources::InstantiateTemplate(path);
    ASSERT_NE(horse, nullptr);
    Transform* t = &horse->transform();
    for (const char* name : {"abdomen", "thorax", "spine_2", "spine_3", "neck", "neck2"}) {
      t = t->Find(name);  // each directly under the one before
      ASSERT_NE(t, nullptr) << name;
    }
    // The saddle point: on the back, looking where the head is (the model faces -z), since
    // the rider takes its angles as his own.
    Transform* seat = horse->transform().Find("abdomen/thorax/spine_2/bone");
    ASSERT_NE(seat, nullptr);
    // A forward z below -0.99 leaves the seat about 8 degrees of tilt away from the model's
    // facing.
    EXPECT_LT(seat->forward().z, -0.99f);
    // Dividing by the root's scale compares breeds of different size against one height. A model
    // scaled to 0.9 may have its seat at 1.314 in the world, since 1.314 / 0.9 is 1.46.
    const float scale = horse->transform().localScale().y;
    EXPECT_NEAR(seat->position().y / scale, 1.46f, 0.05f);
    Transform* head = horse->transform().Find("abdomen/thorax/spine_2/spine_3/neck/neck2");
    EXPECT_LT(head->position().z, seat->position().z - 0.5f);
    Transform* collider = head->Find("collider_head");
    ASSERT_NE(collider, nullptr);
    EXPECT_NE(collider->gameObject()->GetComponent<eng::BoxCollider>(), nullptr);

    auto* lod = horse->GetComponent<eng::LODGroup>();
    ASSERT_NE(lod, nullptr);
    ASSERT_EQ(lod->lodCount(), 2);
    for (const auto& level : lod->GetLODs()) {
      ASSERT_FALSE(level.renderers.empty());
      for (const auto& r : level.renderers) EXPECT_NE(r.get(), nullptr);
    }
    auto* anim = horse->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    for (const char* clip : kClips) EXPECT_TRUE(anim->has(clip)) << clip;
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_EQ(anim->culling_type, eng::AnimationCullingType::BasedOnRenderers);
  }
  EXPECT_FALSE(LogHas("error")) << (log.empty() ? "" : log[0]);
  EXPECT_FALSE(LogHas("is not below")) << (log.empty() ? "" : log[0]);
}

// Each horse object gets its breed's model, the fine ones the fine saddle; other objects none.
TEST_F(HorseAssetsTest, LinksGiveEachBreedItsModel) {
  // The last two cases show what decides. A horse of an unlisted breed, the Unicorn, still gets
  // the courser, so the Pack horse comes out empty because of its type 15 and not because its name
  // is unknown.
  const struct {
    const char* name;
    int type;
    const char* model;  // "" none
  } cases[] = {
      {"Pony", 6, "figures/horse/pony"},
      {"Destrier (fine)", 6, "figures/horse/destrier_fine"},
      {"Arabian", 6, "figures/horse/arabian"},
      {"Unicorn", 6, "figures/horse/courser"},
      {"Pack horse", 15, ""},
  };
  sc_info info;
  for (const auto& c : cases) {
    auto o = std::make_shared<ClassObject>();
    o->name = c.name;
    o->type = c.type;
    info.objects.push_back(o);
  }
  assets::LinkHorse(info);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // LinkHorse fills res_objects on the objects in place. An object without res_objects and one
    // with an empty path list both read as "" in the comparison, so either form counts as having
    // no model.
    const auto& res = info.objects[i]->res_objects;
    EXPECT_EQ(res && !res->path.empty() ? res->path[0] : "", cases[i].model) << cases[i].name;
  }
}

// Gaits loop and swing the legs, the faster the wider; the back bobs under the saddle.
TEST_F(HorseAssetsTest, GaitsLoopAndMoveTheLegs) {
  eng::Object* horse = Courser();
  ASSERT_NE(horse, nullptr);
  auto* anim = horse->GetComponent<Animation>();
  Transform* fore = horse->transform().Find(kLegs + "fore_thigh.L");
  Transform* hind = horse->transform().Find("abdomen/hind_thigh.R");
  Transform* seat = horse->transform().Find("abdomen/thorax/spine_2/bone");
  ASSERT_TRUE(fore && hind && seat);
  // Read before any frame is stepped. The fore leg's swing is the largest angle away from this
  // pose, so reading it later would measure from wherever a clip had put the leg.
  const eng::Quaternion rest = fore->localRotation();
  float widest[3] = {};
  for (int gait = 0; gait < 3; ++gait) {
    const std::string name = "forward_" + std::to_string(gait);
    anim->Play(name);
    float lo = 1e9f, hi = -1e9f, fore_swing = 0, hind_swing = 0;
    for (int f = 0; f < 300; ++f) {  // 3 s: several rounds of every gait
      Frames(1, 0.01);
      fore_swing = std::max(fore_swing, eng::Quaternion::Angle(rest, fore->localRotation()));
      hind_swing = std::max(hind_swing, eng::Quaternion::Angle(rest, hind->localRotation()));
      lo = std::min(lo, seat->position().y);
      hi = std::max(hi, seat->position().y);
    }
    // Still playing after 3 s means the clip wraps round: a one-second clip played once would have
    // ended at frame 100 and would give false here.
    EXPECT_TRUE(anim->IsPlaying(name)) << name;
    EXPECT_GT(fore_swing, 10) << name;
    EXPECT_GT(hind_swing, 10) << name;
    EXPECT_GT(hi - lo, 0.01f) << name;
    // The fore leg alone stands for the gait's width, and the comparisons after the loop are
    // strict, so two gaits with an equal swing fail.
    widest[gait] = fore_swing;
  }
  EXPECT_LT(widest[0], widest[1]);
  EXPECT_LT(widest[1], widest[2]);

  // Turning clips bend the neck toward the turn: the horse's right is its model's -x.
  const struct {
    const char* clip;
    float side;
  } turns[] = {{"left", 1}, {"right", -1}, {"forward_2_left", 1}, {"forward_1_right", -1}};
  Transform* head = horse->transform().Find(kLegs + "neck/neck2");
  for (const auto& t : turns) {
    anim->Play(t.clip);
    Frames(40, 0.01);
    // In local space the half turn given by Courser drops out. Multiplying by side folds both
    // directions into one check: a right turn with the head at x = -0.08 gives -0.08 * -1 = 0.08,
    // which passes, while a head bent the wrong way gives a negative product.
    const eng::Vector3 local = horse->transform().InverseTransformPoint(head->position());
    EXPECT_GT(local.x * t.side, 0.05f) << t.clip;
  }
}

// death_0 (standing) and death_1 (moving) lie the horse on opposite sides and keep it there.
TEST_F(HorseAssetsTest, DeathsFallToEitherSideAndStayDown) {
  float sides[2] = {};
  for (int d = 0; d < 2; ++d) {
    const std::string name = "death_" + std::to_string(d);
    SCOPED_TRACE(name);
    // A fresh horse for each death, so the second one starts from the standing pose and not from
    // where the first left the body.
    eng::Object* horse = Courser();
    ASSERT_NE(horse, nullptr);
    auto* anim = horse->GetComponent<Animation>();
    anim->CrossFade(name, 0.2f);
    Frames(300, 0.01);
    EXPECT_TRUE(anim->IsPlaying(name));
    Transform* abdomen = horse->transform().Find("abdomen");
    // The abdomen's up axis tells how the horse lies. Upright it points along y; on its side y is
    // near 0, where 0.2 allows about 11.5 degrees, and the sign of x names the side.
    const eng::Vector3 up = horse->transform().InverseTransformDirection(abdomen->up());
    EXPECT_LT(std::abs(up.y), 0.2f);
    sides[d] = up.x;
    EXPECT_LT(abdomen->position().y, 0.4f);
  }
  // Opposite sides give a negative product: 0.98 * -0.98 is about -0.96 and passes. Two falls to
  // the same side give about +0.96, and a horse pitched forward instead of sideways brings the
  // product near 0; both fail.
  EXPECT_LT(sides[0] * sides[1], -0.5f);
}

// The rules pass on the content; each broken copy is named.
TEST_F(HorseAssetsTest, RulesPassOnTheContentAndCatchBrokenCopies) {
  content_db::asset_rules::Problems problems;
  content_db::asset_rules::Horse(*info_, BANNERET_CONTENT_DIR, problems);
  for (const auto& p : problems) ADD_FAILURE() << p.Text();

  using Json = nlohmann::ordered_json;
  // The reading stream is a temporary that closes at the end of its statement, before the same
  // file is opened again and truncated. The ordered JSON type keeps the keys in the order of the
  // file.
  auto edit_json = [](const fs::path& file, const std::function<void(Json&)>& f) {
    Json j = Json::parse(std::ifstream(file));
    f(j);
    std::ofstream(file, std::ios::trunc) << j.dump(1);
  };
  const fs::path root = dir_ / "content";
  // The object at a path of names below the root.
  auto node = [](Json& j, std::initializer_list<const char*> names) -> Json& {
    // Starts at the file's root object and goes down one level per name, so {"abdomen", "thorax"}
    // ends at the thorax. It returns a reference into j, so what a case changes there is what
    // edit_json writes back.
    Json* o = &j["objects"][0];
    for (const char* n : names)
      for (auto& c : (*o)["children"])
        if (c["name"] == n) {
          o = &c;
          break;
        }
    return *o;
  };
  auto head = [&](Json& j) -> Json& { return node(j, {"abdomen", "thorax", "spine_2", "spine_3", "neck", "neck2"}); };
  const struct {
    const char* what;
    std::function<void()> damage;
    // Searched for as a substring of all the problems joined together, so a case may cause further
    // problems beside the one it names.
    const char* expected;
  } cases[] = {
      {"no head collider",
       [&] {
         edit_json(root / "figures/horse/courser.json", [&](Json& j) {
           auto& kids = head(j)["children"];
           for (auto& c : kids)
             if (c["name"] == "collider_head") c["name"] = "collider";
         });
       },
       "figures/horse/courser.json: collider_head: missing"},
      {"a broken chain",
       [&] { edit_json(root / "figures/horse/courser.json", [&](Json& j) { head(j)["name"] = "head"; }); },
       "figures/horse/courser.json: abdomen/thorax/spine_2/spine_3/neck: missing child \"neck2\""},
      {"no saddle point",
       [&] {
         edit_json(root / "figures/horse/pony_fine.json", [&](Json& j) {
           for (auto& c : node(j, {"abdomen", "thorax", "spine_2"})["children"])
             if (c["name"] == "bone") c["name"] = "seat";
         });
       },
       "figures/horse/pony_fine.json: abdomen/thorax/spine_2: missing the saddle point \"bone\""},
      {"a clip missing", [&] { fs::remove(root / "animation/horse/forward_2.clip.json"); },
       "animation/horse/forward_2.clip.json: (file): missing"},
      {"a gait that stops",
       [&] { edit_json(root / "animation/horse/forward_1.clip.json", [](Json& j) { j["wrap_mode"] = "once"; }); },
       "animation/horse/forward_1.clip.json: wrap_mode: a moving clip must loop"},
      {"a clip bone the model lacks",
       [&] {
         // The expected text stops after the folder because the rule goes on to name a model, and
         // the case does not depend on which one.
         edit_json(root / "animation/horse/idle.clip.json", [](Json& j) { j["bones"][1]["path"] = "abdomen/wing"; });
       },
       "animation/horse/idle.clip.json: bones[1]: \"abdomen/wing\" is not in figures/horse/"},
      {"a model not played", [&] { edit_json(root / "figures/horse/destrier.json", [](Json& j) {
                                     // The 12 indexes the model file's own clips list, whose order
                                     // is not that of kClips, where death_0 stands at 13.
                                     // Reordering the clips in the content makes this case remove
                                     // a different clip than the one expected.
                                     auto& comps = j["objects"][0]["components"];
                                     for (auto& c : comps)
                                       if (c["type"] == "Animation") c["fields"]["clips"].erase(12);
                                   }); },
       "figures/horse/destrier.json: Animation: does not play the clip \"death_0\""},
      {"a horse without its model", [&] { info_->objects[HorseObjects()[0]]->res_objects->path = {"figures/horse/zebra"}; },
       "].res_objects: model \"figures/horse/zebra\" does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an undamaged copy, or the damage of earlier cases would add up. The
    // folders are made anew because fs::copy does not create missing parents.
    fs::remove_all(root);
    for (const char* d : {"figures/horse", "animation/horse"}) {
      fs::create_directories(root / d);
      fs::copy(fs::path(BANNERET_CONTENT_DIR) / d, root / d, fs::copy_options::recursive);
    }
    // The database is not reloaded between cases, and one case changes it in memory. This is a
    // copy of the path list, put back only after the rules have run on the damaged value.
    const auto saved = info_->objects[HorseObjects()[0]]->res_objects->path;
    c.damage();
    content_db::asset_rules::Problems found;
    content_db::asset_rules::Horse(*info_, root, found);
    info_->objects[HorseObjects()[0]]->res_objects->path = saved;
    std::string text;
    for (const auto& p : found) text += p.Text() + "\n";
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
  }
}

}  // namespace
