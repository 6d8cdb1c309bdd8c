// The generated weapons: every object's models load and carry the children the outfit and
// the arrow code look up, they point the way the code's turns expect, and the asset rules
// pass on the content and catch a broken file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/asset_check.h"
#include "data/content_db.h"
#include "data/records/items.h"
#include "data/resources.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "support/engine_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using eng::Quaternion;
using eng::Vector3;

std::string Text(const std::vector<content_db::Problem>& problems) {
  std::string out;
  for (const auto& p : problems) out += p.Text() + "\n";
  return out;
}

class AssetsWeaponsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    info_ = std::make_unique<sc_info>();
    auto profile = std::make_unique<sc_info_simple>();
    ASSERT_TRUE(content_db::Load(*info_, content_db::DefaultDir(), profile.get()).ok());
  }
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  const ClassObject& Obj(int index) const { return *info_->objects.at(static_cast<size_t>(index)); }
  std::string Model(int index, int n = 0) const { return Obj(index).res_objects->path.at(static_cast<size_t>(n)); }
  // An active copy of an object's model under `parent` at local zero.
  eng::Transform* Instance(const std::string& path, eng::Transform* parent = nullptr) {
    eng::Object* t = eng::Resources::LoadTemplate(path);
    EXPECT_TRUE(t) << path;
    if (!t) return nullptr;
    return parent ? &eng::Instantiate(*t, parent)->transform() : &eng::Instantiate(*t)->transform();
  }
  std::vector<content_db::Problem> Check(const fs::path& root) const {
    std::vector<content_db::Problem> out;
    content_db::asset_rules::Weapons(*info_, root, out);
    return out;
  }

  std::unique_ptr<sc_info> info_;
};

TEST_F(AssetsWeaponsTest, EveryWeaponShieldAndBannerHasModelsThatLoadWithTheirChildren) {
  int checked = 0;
  for (size_t i = 0; i < info_->objects.size(); ++i) {
    const auto& o = info_->objects[i];
    if (!o || (o->type != 3 && o->type != 4 && o->type != 5)) continue;
    SCOPED_TRACE(o->name + " (" + std::to_string(i) + ")");
    ASSERT_TRUE(o->res_objects);
    const auto& paths = o->res_objects->path;
    ASSERT_EQ(paths.size(), o->type == 5 ? 3u : 1u);
    for (size_t m = 0; m < paths.size(); ++m) EXPECT_TRUE(o->res_objects->Load(static_cast<int>(m))) << paths[m];
    eng::Transform* w = o->res_objects->Load(0);
    if (!w) continue;
    std::vector<const char*> need;
    if (o->type == 3) need = {"root", "collider"};
    if (i >= 817 && i <= 819) need = {"flag_0", "flag_1", "flag_2"};
    if (o->type == 5 && o->type2 <= 8) need = {"pr", "ap", "bs", "bsp", "bsp2"};
    if (o->type == 5 && o->type2 >= 9) need = {"pr"};
    for (const char* n : need) EXPECT_TRUE(w->Find(n)) << n;
    ++checked;
  }
  EXPECT_GT(checked, 200);
  // Long shields hang on the back by their own point; round ones need none.
  EXPECT_TRUE(Obj(511).res_objects->Load(0)->Find("shield_point"));
  EXPECT_FALSE(Obj(509).res_objects->Load(0)->Find("shield_point"));
}

TEST_F(AssetsWeaponsTest, ModelsFollowTheRecordsKindLookAndReach) {
  const struct {
    int index;
    const char* path;
  } cases[] = {
      {380, "figures/weapons/sword/straight_90_plain"},   {392, "figures/weapons/sword/straight_90_rich"},
      {1032, "figures/weapons/sword/curved_95_plain"},   {430, "figures/weapons/sword/mace_80_plain"},
      {431, "figures/weapons/sword/morningstar_80_plain"}, {404, "figures/weapons/sword/club_70_plain"},
      {1551, "figures/weapons/sword_big/broad_130_plain"}, {402, "figures/weapons/spear/fork_160_plain"},
      {801, "figures/weapons/spear_big/lance_360_plain"},  {1595, "figures/weapons/axe_big/double_110_plain"},
      {818, "figures/weapons/banner/standard"},           {481, "figures/weapons/shield/buckler_plain"},
      {552, "figures/weapons/bow/long_plain"},            {972, "figures/weapons/crossbow/heavy_plain"},
      {1461, "figures/weapons/javelin/dart"},             {1581, "figures/weapons/throwing/chakram"},
  };
  for (const auto& c : cases) EXPECT_EQ(Model(c.index), c.path) << c.index;
  EXPECT_EQ(Model(552, 1), "figures/weapons/bow/quiver");
  EXPECT_EQ(Model(970, 1), "figures/weapons/crossbow/case");
}

// The melee trigger hangs on the item point turned (0, -90, 0) and reaches along its z: the
// blade must run the same way and end near the record's reach.
TEST_F(AssetsWeaponsTest, MeleeBladesRunAlongTheTriggerToTheirReach) {
  const Vector3 trigger = Quaternion::Euler(0, -90, 0) * Vector3::forward();
  for (int index : {380, 1032, 430, 404, 460, 409, 1595, 440, 442, 800}) {
    SCOPED_TRACE(Obj(index).name);
    eng::Transform* w = Instance(Model(index));
    ASSERT_TRUE(w);
    ASSERT_LT(trigger.x, -0.99f);  // the trigger reaches along the item point's -x
    float far = 0, off_axis = 0;
    for (eng::MeshRenderer* r : w->gameObject()->GetComponentsInChildren<eng::MeshRenderer>()) {
      const eng::Bounds b = r->bounds();
      far = std::max(far, -b.min().x);
      off_axis = std::max({off_axis, b.max().y, -b.min().y, b.max().z, -b.min().z});
    }
    EXPECT_NEAR(far, Obj(index).info[1], 0.12f);
    EXPECT_LT(off_axis, 0.3f);
  }
}

// A banner pole is turned (200, 0, 0) on the right item point, itself turned (0, 0, 90) on a
// hanging hand: the pole then stands up and every cloth trails behind (the body faces -z).
TEST_F(AssetsWeaponsTest, BannerStandsUpAndItsClothTrailsBehindInAHangingHand) {
  eng::Transform* hand = &Make("hand.R")->transform();
  eng::Transform* item = &Make("item", hand)->transform();
  item->SetLocalEulerAngles({0, 0, 90});
  for (int index : {817, 818, 819}) {
    eng::Transform* b = Instance(Model(index), item);
    ASSERT_TRUE(b);
    b->SetLocalEulerAngles({200, 0, 0});
    eng::Transform* pole = b->Find("pole");
    ASSERT_TRUE(pole);
    EXPECT_GT(pole->up().y, 0.99f);
    const float top = pole->TransformPoint({0, 1, 0}).y;
    EXPECT_NEAR(top, Obj(index).info[1], 0.05f) << index;
    for (const char* f : {"flag_0", "flag_1", "flag_2"}) {
      eng::Transform* flag = b->Find(f);
      ASSERT_TRUE(flag);
      EXPECT_FALSE(flag->gameObject()->activeSelf()) << f;  // the code switches one on
      EXPECT_GT(flag->position().z, 0.2f) << f;
      EXPECT_NEAR(flag->position().x, 0, 0.05f) << f;
      EXPECT_LT(flag->position().y, top) << f;
    }
  }
}

// The arrow lies from the string towards the arrow rest; drawing pulls the string back, away
// from the rest; the arrow in the drawing hand points along +y, which the code turns onto the
// rest; flying projectiles travel along +z with the point at the origin.
TEST_F(AssetsWeaponsTest, BowsArrowsAndProjectilesPointTheWayTheCodeTurnsThem) {
  for (int index : {550, 552, 1610, 970, 972}) {
    SCOPED_TRACE(Obj(index).name);
    eng::Transform* w = Instance(Model(index));
    ASSERT_TRUE(w);
    const Vector3 rest = w->Find("bsp")->localPosition(), drawn = w->Find("bsp2")->localPosition(),
                  ap = w->Find("ap")->localPosition();
    EXPECT_EQ(w->Find("bs")->localPosition(), rest);
    EXPECT_GT(Vector3::Distance(drawn, ap), Vector3::Distance(rest, ap) + 0.2f);
    EXPECT_FALSE(w->Find("pr")->gameObject()->activeSelf());  // shown by the outfit, never on the slung copy
    eng::Transform* head = w->Find("pr/head");
    ASSERT_TRUE(head);
    EXPECT_GT(head->position().x, ap.x - 0.01f);  // the point is past the rest, ahead
  }
  eng::Transform* arrow = Instance(Model(552, 2));
  ASSERT_TRUE(arrow && arrow->Find("head"));
  EXPECT_GT(arrow->Find("head")->position().y, 0.6f);

  for (const char* kind : {"arrow", "bolt", "bolt_big", "stone", "fire_stone", "javelin", "dart", "axe"}) {
    SCOPED_TRACE(kind);
    eng::Transform* p = Instance(std::string("figures/projectiles/") + kind);
    ASSERT_TRUE(p);
    eng::Transform* root = p->Find("root");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->Find("transform_0"));
    ASSERT_TRUE(root->Find("transform_1"));
    EXPECT_FALSE(root->Find("transform_1")->gameObject()->activeSelf());
    for (eng::MeshRenderer* r : root->Find("transform_0")->gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true))
      EXPECT_LT(r->transform()->position().z, 0.3f) << std::string(r->gameObject()->name);
  }
}

class AssetsWeaponsRulesTest : public AssetsWeaponsTest {
 protected:
  // A copy of the module's folders to damage.
  fs::path Copy() {
    const fs::path root = dir_ / "content";
    fs::remove_all(root);
    for (const char* f : {"figures/weapons", "figures/projectiles"}) {
      fs::create_directories(root / f);
      fs::copy(fs::path(BANNERET_CONTENT_DIR) / f, root / f, fs::copy_options::recursive);
    }
    return root;
  }
  static void Edit(const fs::path& file, const std::function<void(Json& root)>& edit) {
    Json j = Json::parse(test::ReadRaw(file));
    edit(j["objects"][0]);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << j.dump(1);
  }
  static void DropChild(Json& o, const std::string& name) {
    auto& c = o["children"];
    for (auto it = c.begin(); it != c.end(); ++it)
      if ((*it)["name"] == name) {
        c.erase(it);
        return;
      }
    FAIL() << "no child " << name;
  }
};

TEST_F(AssetsWeaponsRulesTest, PassOnTheContent) { EXPECT_EQ(Text(Check(BANNERET_CONTENT_DIR)), ""); }

TEST_F(AssetsWeaponsRulesTest, EachBrokenFileIsNamedWithItsRule) {
  const struct {
    const char* file;  // under the copy, without .json
    std::function<void(Json&)> edit;  // null: the file is deleted
    const char* expect;
  } cases[] = {
      {"figures/weapons/bow/long_plain", [](Json& o) { DropChild(o, "bsp2"); }, "long_plain.json: objects[552]: has no child \"bsp2\""},
      {"figures/weapons/crossbow/light_plain", [](Json& o) { DropChild(o, "pr"); }, "has no child \"pr\""},
      {"figures/weapons/javelin/javelin", [](Json& o) { DropChild(o, "pr"); }, "javelin.json: objects[1460]: has no child \"pr\""},
      {"figures/weapons/shield/round_plain", [](Json& o) { DropChild(o, "collider"); }, "has no child \"collider\""},
      {"figures/weapons/shield/kite_plain", [](Json& o) { o["children"][1].erase("components"); }, "has no collider"},
      {"figures/weapons/banner/standard", [](Json& o) { DropChild(o, "flag_2"); }, "objects[818]: has no child \"flag_2\""},
      {"figures/weapons/banner/great", [](Json& o) { o["children"][2].erase("components"); }, "draws nothing"},
      {"figures/weapons/sword/straight_90_plain", nullptr, "straight_90_plain.json: objects[380]: the model file is missing"},
      {"figures/weapons/bow/quiver", nullptr, "quiver.json: objects[550]: the model file is missing"},
      {"figures/projectiles/javelin", nullptr, "javelin.json: javelin: the model file is missing"},
      {"figures/projectiles/bolt", [](Json& o) { DropChild(o["children"][0], "transform_1"); }, "has no child \"transform_1\""},
      {"figures/projectiles/stone", [](Json& o) { o.erase("components"); }, "needs a Rigidbody and a collider"},
      {"figures/weapons/holders/shield", nullptr, "holders/shield.json: shield: the model file is missing"},
      {"figures/weapons/holders/bow", [](Json& o) { o.erase("children"); }, "needs a first child"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path root = Copy();
    const fs::path file = root / (std::string(c.file) + ".json");
    ASSERT_TRUE(fs::exists(file));
    if (c.edit)
      Edit(file, c.edit);
    else
      fs::remove(file);
    EXPECT_NE(Text(Check(root)).find(c.expect), std::string::npos) << Text(Check(root));
  }
  // A damaged file is refused as such, and a ranged weapon without its quiver and arrow
  // models is caught in the record itself.
  const fs::path root = Copy();
  std::ofstream(root / "figures/weapons/shield/tower_plain.json", std::ios::trunc) << "{\"objects\": [";
  EXPECT_NE(Text(Check(root)).find("tower_plain.json: objects[512]: not a template"), std::string::npos);
  info_->objects[551]->res_objects->path.resize(1);
  EXPECT_NE(Text(Check(BANNERET_CONTENT_DIR)).find("objects[551]: needs 3 model(s)"), std::string::npos);
}

}  // namespace
