// The battle scenes' HUD content: loaded, every reference of the HUD canvas and of the player
// controller resolves, the camera rig has its presets and its pivot chain, every picture the
// HUD names exists, and the touch controls sit where a thumb finds them without overlapping.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_player.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectables.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_file.h"
#include "engine/io/paths.h"
#include "engine/render/camera.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const char* const kScenes[] = {"Fight_forest", "NewArena", "TownInteriorNew"};

class HudAssetsTest : public test::EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
    auto loaded = eng::LoadSceneFile(std::string("scenes/") + GetParam() + ".json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    eng::Object* g = eng::Object::Find("Game");
    ASSERT_NE(g, nullptr);
    game = g->GetComponent<sc_game>();
    player = g->GetComponent<sc_player>();
    ASSERT_TRUE(game && player);
  }
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // The fields of a component whose dump holds an unset reference (null), anywhere inside.
  static std::vector<std::string> Unset(const eng::Component& c, const std::set<std::string>& runtime) {
    std::vector<std::string> out;
    for (const eng::FieldInfo* f : c.Info().AllFields()) {
      if (runtime.count(f->name)) continue;
      const Json d = f->dump(&c);
      bool missing = d.is_null();
      const std::function<void(const Json&)> scan = [&](const Json& j) {
        if (j.is_null()) missing = true;
        if (j.is_array() || j.is_object())
          for (const auto& e : j) scan(e);
      };
      if (d.is_array() || d.is_object()) {
        if (d.empty() && d.is_array()) missing = true;
        scan(d);
      }
      if (missing) out.push_back(f->name);
    }
    return out;
  }

  // The scene file's JSON.
  Json SceneJson() const {
    std::ifstream in(fs::path(BANNERET_CONTENT_DIR) / "scenes" / (std::string(GetParam()) + ".json"));
    Json j;
    in >> j;
    return j;
  }

  sc_game* game = nullptr;
  sc_player* player = nullptr;
};

TEST_P(HudAssetsTest, CanvasAndControllerReferencesResolve) {
  sc_input* input = game->script_input.get();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(player->script_input.get(), input);
  EXPECT_EQ(game->script_player.get(), player);
  ASSERT_NE(game->script_camera.get(), nullptr);
  EXPECT_EQ(player->script_camera.get(), game->script_camera.get());
  // Every reference of the canvas is scene data.
  EXPECT_EQ(Unset(*input, {}), std::vector<std::string>{}) << GetParam();
  ASSERT_NE(input->gameObject()->GetComponent<eng::Canvas>(), nullptr);
  ASSERT_NE(input->gameObject()->GetComponent<eng::CanvasScaler>(), nullptr);
  // The controller's runtime state (the soldier, the nearby horse or engine, the instanced
  // marker, the language found at creation) is no scene data; the town has no field driver.
  std::set<std::string> runtime = {"script_man",  "script_man_enemy", "script_near_horse", "script_near_siege",
                                   "script_game", "language",         "target_plane",      "squad_man_menu",
                                   "squad_menu"};  // no squad panel yet
  if (std::string(GetParam()) == "TownInteriorNew") runtime.insert("script_fight");
  EXPECT_EQ(Unset(*player, runtime), std::vector<std::string>{}) << GetParam();
  EXPECT_EQ(player->texture_use.size(), 6u);
  EXPECT_GE(player->textures.size(), 3u);
  ASSERT_TRUE(player->target_plane_ob);
  eng::Transform* marker = player->target_plane_ob->Load();
  ASSERT_NE(marker, nullptr);
  auto* point = marker->gameObject()->GetComponent<sc_enemy_point>();
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->plane && point->arrow);
  EXPECT_EQ(game->defence_direction.size(), 5u);

  // The camera handlers are each bound to a canvas push button calling this canvas.
  std::multiset<std::string> bound;
  const std::function<void(eng::Transform*)> collect = [&](eng::Transform* t) {
    if (auto* b = t->gameObject()->GetComponent<eng::UI::PushButton>())
      for (const eng::BoundCall& call : b->onClick.calls) {
        EXPECT_EQ(call.target.get(), input) << t->gameObject()->name;
        bound.insert(call.method);
      }
    for (int i = 0; i < t->childCount(); ++i) collect(t->GetChild(i));
  };
  collect(input->transform());
  for (const char* m : {"NextCamera", "NextCameraBot", "NextCameraFree", "NextTarget", "PrevTarget"})
    EXPECT_GE(bound.count(m), 1u) << m;
}

TEST_P(HudAssetsTest, RigCarriesItsPresetsAndPivots) {
  sc_camera2* rig = game->script_camera.get();
  ASSERT_NE(rig, nullptr);
  ASSERT_EQ(rig->camera_type_man.size(), static_cast<size_t>(EnumCamera::free) + 1);
  for (size_t i = 0; i < rig->camera_type_man.size(); ++i) {
    const ClassCameraType& p = *rig->camera_type_man[i];
    SCOPED_TRACE(p.name);
    EXPECT_LT(static_cast<size_t>(p.camera_zoom), rig->camera_type_man.size());
    EXPECT_GT(p.zoom, 10);
    EXPECT_LT(p.zoom, 100);
    EXPECT_LE(p.distance, 0);  // behind the pivot
  }
  const auto& presets = rig->camera_type_man;
  EXPECT_EQ(presets[static_cast<size_t>(EnumCamera::man_fps)]->type, EnumCameraType::FPS);
  EXPECT_EQ(presets[static_cast<size_t>(EnumCamera::free)]->type, EnumCameraType::free);
  EXPECT_EQ(presets[static_cast<size_t>(EnumCamera::catapult)]->target_type, EnumCameraTargetType::siege);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(presets[static_cast<size_t>(i)]->target_type, EnumCameraTargetType::man);
  for (int i = 0; i + 1 < 5; ++i)  // the third-person presets step outwards
    EXPECT_GT(-presets[static_cast<size_t>(i + 1)]->distance, -presets[static_cast<size_t>(i)]->distance);
  for (int c : player->cameras) EXPECT_LT(static_cast<size_t>(c), presets.size());

  // rig -> camera_root -> camera_children_root -> camera_children -> camera_transform -> camera
  ASSERT_TRUE(rig->camera_root && rig->camera_children_root && rig->camera_children && rig->camera_transform);
  ASSERT_TRUE(rig->camera_main_transform && rig->main_camera && rig->ray_point && rig->arrow);
  EXPECT_EQ(rig->camera_root->parent(), rig->transform());
  EXPECT_EQ(rig->camera_children_root->parent(), rig->camera_root.get());
  EXPECT_EQ(rig->camera_children->parent(), rig->camera_children_root.get());
  EXPECT_EQ(rig->camera_transform->parent(), rig->camera_children.get());
  EXPECT_EQ(rig->camera_main_transform->parent(), rig->camera_transform.get());
  EXPECT_EQ(rig->main_camera->gameObject(), rig->camera_main_transform->gameObject());
  EXPECT_EQ(rig->ray_point->parent(), rig->transform());
  EXPECT_EQ(rig->ray_point->gameObject()->name, "ray_point");
  EXPECT_NE(rig->mask, 0);
  EXPECT_NE(rig->mask, ~0);  // bodies do not push the camera around
}

// Every sprite or texture path the scene's HUD, controller and rig name is a picture in the content.
TEST_P(HudAssetsTest, PicturesExist) {
  std::set<std::string> paths;
  const std::function<void(const Json&, const std::string&)> scan = [&](const Json& j, const std::string& key) {
    if (j.is_string()) {
      static const std::set<std::string> kKeys = {"sprite", "texture", "texture2", "texture_select", "texture_use",
                                                  "textures", "sprite_bomb"};
      if (kKeys.count(key)) paths.insert(j.get<std::string>());
      return;
    }
    if (j.is_object())
      for (auto it = j.begin(); it != j.end(); ++it) scan(it.value(), it.key());
    if (j.is_array())
      for (const auto& e : j) scan(e, key);
  };
  scan(SceneJson(), "");
  EXPECT_GT(paths.size(), 40u);
  for (const std::string& p : paths)
    EXPECT_TRUE(fs::exists(fs::path(BANNERET_CONTENT_DIR) / (p + ".png"))) << p;
}

// At 1280 x 720: the stick on the left half low down, attack and block on the right half low
// down, the bars in the top left; every canvas button inside the screen and no two touch
// rectangles of buttons shown together overlapping.
TEST_P(HudAssetsTest, ControlsSitWhereThumbsReach) {
  sc_input* input = game->script_input.get();
  ASSERT_NE(input, nullptr);
  const auto lp = [](const eng::Component* c) { return c->transform()->localPosition(); };
  ASSERT_TRUE(input->joystick && input->but_fire && input->but_defence);
  EXPECT_LT(lp(input->joystick.get()).x, 0.3f);
  EXPECT_GT(lp(input->joystick.get()).y, 0.6f);
  for (const eng::Component* b : {static_cast<eng::Component*>(input->but_fire.get()), static_cast<eng::Component*>(input->but_defence.get())}) {
    EXPECT_GT(lp(b).x, 0.6f);
    EXPECT_GT(lp(b).y, 0.6f);
  }
  ASSERT_TRUE(input->bar_health);
  const auto* health = input->bar_health->gameObject()->GetComponent<eng::RectTransform>();
  ASSERT_NE(health, nullptr);
  EXPECT_LT(health->anchorMin.x, 0.25f);
  EXPECT_GT(health->anchorMin.y, 0.8f);

  constexpr float kW = 1280, kH = 720, kG = (1280 + 720) / 3;
  struct Box {
    std::string name;
    float x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  std::vector<gui_convas_button*> buttons;
  const std::function<void(eng::Transform*)> collect = [&](eng::Transform* t) {
    if (auto* b = t->gameObject()->GetComponent<gui_convas_button>()) buttons.push_back(b);
    for (int i = 0; i < t->childCount(); ++i) collect(t->GetChild(i));
  };
  collect(input->transform());
  EXPECT_EQ(buttons.size(), 12u);
  for (const gui_convas_button* ref : buttons) {
    const auto* e = ref->gameObject()->GetComponent<eng::RectTransform>();
    ASSERT_NE(e, nullptr);
    const float cx = e->anchorMin.x * kW, cy = (1 - e->anchorMin.y) * kH;
    const float w = e->sizeDelta.x * 0.002f * kG, h = e->sizeDelta.y * 0.002f * kG;
    boxes.push_back({ref->gameObject()->name, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
    EXPECT_GE(boxes.back().x0, 0) << boxes.back().name;
    EXPECT_LE(boxes.back().x1, kW) << boxes.back().name;
    EXPECT_GE(boxes.back().y0, 0) << boxes.back().name;
    EXPECT_LE(boxes.back().y1, kH) << boxes.back().name;
  }
  // The fire and block buttons' capture circles, as boxes.
  const float unit = (1280 + 720) / 10;
  for (const gui_button_fire* f : {input->but_fire.get(), input->but_defence.get()}) {
    const float r = f->radius_min * unit;
    const eng::Vector3 p = lp(f);
    boxes.push_back({f->gameObject()->name, p.x * kW - r, p.y * kH - r, p.x * kW + r, p.y * kH + r});
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      const bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      EXPECT_FALSE(overlap) << a.name << " and " << b.name;
    }
}

INSTANTIATE_TEST_SUITE_P(BattleScenes, HudAssetsTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
