// The generated horse: the battle scene's horse template and animal tables with a catalogue
// courser give a horse that sc_game::CreateHorse builds with its model, and that carries a
// rider forward at a gallop playing the forward clips.
#include <nlohmann/json.hpp>

#include "engine/anim/animation.h"
#include "engine/assets/resources.h"
#include "engine/core/scene_file.h"
#include "engine/io/paths.h"
#include "horse_fixture.h"
#include "support/read_file.h"

namespace horse_test {
namespace BANNERET_UNIT {

using eng::Vector3;
using Json = nlohmann::json;

class HorseContentTest : public HorseTest {
 protected:
  void SetUp() override {
    HorseTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    // The scene's battle manager, asleep under another name, lends the fixture its horse tables;
    // "Spawn", "Info" and "Fight" come along for what its settings and links name.
    Json scene = Json::parse(test::ReadRaw(std::string(BANNERET_CONTENT_DIR) + "/scenes/Fight_forest.json"));
    Json manager;
    Json others = Json::array();
    for (const Json& o : scene["objects"]) {
      if (o["name"] == "Game") manager = o;
      if (o["name"] == "Spawn" || o["name"] == "Info" || o["name"] == "Fight") others.push_back(o);
    }
    ASSERT_FALSE(manager.is_null());
    // The weather and fog it links stay behind: the horse tables do not need them.
    for (Json& c : manager["components"])
      if (c.contains("fields")) {
        c["fields"].erase("script_weather");
        c["fields"].erase("script_fog");
      }
    // So do the HUD, the camera rig, the player controller that links them and the screenshot key.
    for (Json& c : manager["components"])
      if (c.contains("fields"))
        for (const char* link : {"script_camera", "script_input", "script_player"}) c["fields"].erase(link);
    for (Json& child : manager["children"])
      if (child.contains("components"))
        for (Json& c : child["components"])
          if (c["type"] == "windows" && c.contains("fields"))
            for (const char* link : {"script_input", "canvas", "input", "script_player"}) c["fields"].erase(link);
    Json kept = Json::array();
    for (const Json& c : manager["components"])
      if (c["type"] != "sc_player" && c["type"] != "sc_screen_shot") kept.push_back(c);
    manager["components"] = kept;
    ASSERT_EQ(others.size(), 3u);
    manager["name"] = "GeneratedGame";
    Json part = Json::array({manager});
    for (const Json& o : others) part.push_back(o);
    eng::SceneFileOptions asleep;
    asleep.awake = false;
    auto loaded = eng::LoadSceneText(Json{{"objects", part}}.dump(), "Fight_forest Game", asleep);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    auto* generated = loaded.roots.at(0)->GetComponent<sc_game>();
    ASSERT_NE(generated, nullptr);
    game->horse_object = generated->horse_object;
    game->anim_animal = generated->anim_animal;
    game->clip_animal = generated->clip_animal;
    game->sound_animal_idle = generated->sound_animal_idle;
    game->sound_animal_damage = generated->sound_animal_damage;
    game->sound_animal_death = generated->sound_animal_death;
    game->sound_animal_step = generated->sound_animal_step;
    game->layer_mask_static_default = generated->layer_mask_static_default;

    // The catalogue's courser in the fixture's horse slot.
    Json objects = Json::parse(test::ReadRaw(std::string(BANNERET_CONTENT_DIR) + "/campaign/objects.json"));
    const Json& courser = objects["objects"]["602"];
    auto o = std::make_shared<ClassObject>();
    o->type = 6;
    o->info = courser["info"].get<std::vector<float>>();
    o->res_objects = std::make_shared<ResourcesTransforms>();
    o->res_objects->path = {courser["res_objects"]["path"][0].get<std::string>()};
    o->res_objects->current_transform.resize(1);  // the loaded template's slot
    info->objects[kHorse] = o;

    eng::Object* ground = Make("Ground");
    auto* box = ground->AddComponent<eng::BoxCollider>();
    box->size = Vector3(400, 1, 400);
    box->center = Vector3(0, -0.5f, 0);
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    HorseTest::TearDown();
  }
};

TEST_F(HorseContentTest, AGeneratedHorseCarriesItsRiderForwardPlayingTheForwardClips) {
  ASSERT_TRUE(game->horse_object);
  sc_horse* h = game->CreateHorse(kHorse, {0, 0, 0}, {0, 0, 0});
  ASSERT_NE(h, nullptr);
  Frames(1);
  EXPECT_EQ(h->health, 500);
  EXPECT_FLOAT_EQ(h->speed, 110);
  ASSERT_TRUE(h->body && h->neck2) << (log.empty() ? "" : log.back());
  ASSERT_TRUE(h->anim_component);
  EXPECT_EQ(h->bone->parent(), h->spine_2->Find("bone"));
  // The head is the model's own collider, moving with the head bone; the template's stand-in
  // is gone, so nothing of the horse is left on the ground layer.
  EXPECT_EQ(h->collision_head->gameObject()->name.str(), "collider_head");
  EXPECT_EQ(h->collision_head->transform()->parent(), h->neck2);
  int heads = 0;
  std::vector<eng::Transform*> open = {h->transform()};
  while (!open.empty()) {
    eng::Transform* t = open.back();
    open.pop_back();
    if (t->gameObject()->name.str() == "collider_head") ++heads;
    for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
  }
  EXPECT_EQ(heads, 1);

  sc_man* m = Soldier("rider", 1, {1, 0, 0}, 0);
  m->visible = true;
  m->SetHorse(h, false);
  EXPECT_EQ(h->team, 1);
  EXPECT_EQ(h->collision->gameObject()->layer, 12);
  EXPECT_EQ(h->collision_head->gameObject()->layer, 12);
  bool trotted = false;
  for (int i = 0; i < 400; ++i) {
    m->Run(Vector3(), Vector3(0, 0, 1), 0, false);
    Frames(1);
    trotted = trotted || h->anim == EnumAnimAnimal::forward_1;
  }
  // Forward along +z at about a tenth of its speed, on the ground, at a gallop.
  EXPECT_GT(h->transform()->position().z, 20);
  EXPECT_NEAR(h->velocity.z, 11, 1.5f);
  EXPECT_NEAR(h->transform()->position().y, 0, 0.05f);
  EXPECT_TRUE(h->grounded);
  EXPECT_TRUE(trotted);
  EXPECT_EQ(h->anim, EnumAnimAnimal::forward_2);
  EXPECT_TRUE(h->anim_component->IsPlaying("forward_2"));
}

}  // namespace
}  // namespace horse_test
