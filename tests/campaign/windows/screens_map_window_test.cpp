// The world map as a player uses it in a real window: it opens over the army with the places,
// the clans' names and the legend; in target mode a tap sends the army, but not one in the
// rightmost tenth; a drag pans it in step with the zoom, held within its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_map.h"
#include "campaign/windows/screens_fixture.h"
#include "engine/gui/draw_list.h"
#include "engine/physics/physics.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"

namespace BANNERET_UNIT {

using eng::Vector3;

class ScreensMapWindowTest : public test::ScreensWindowFixture {
 protected:
  gwn_map* OpenMap() {
    eng::Object* window = Open(1);
    map = window ? window->GetComponent<gwn_map>() : nullptr;
    EXPECT_TRUE(map && map->_camera);
    return map;
  }
  Vector3 Camera() const { return map->_camera->transform()->position(); }
  std::vector<std::string> Texts(int depth) const {
    std::vector<std::string> out;
    for (const auto* c : eng::GUI::LastFrameDrawList().All(eng::GUI::DrawKind::Label))
      if (c->depth == depth) out.push_back(c->text);
    return out;
  }
  // A mouse drag of `frames` steps of `dx` window pixels across the map's middle.
  void Drag(int dx, int frames) {
    float x = 500, y = 400;
    hands.Move(x, y);
    hands.ButtonDown(x, y);
    for (int i = 0; i < frames; ++i) {
      x += static_cast<float>(dx);
      hands.Move(x, y, dx, 0);
    }
    hands.ButtonUp(x, y);
    Frames(1);
  }
  gwn_map* map = nullptr;
};

TEST_F(ScreensMapWindowTest, OpensOverTheArmyWithPlacesClanNamesAndTheLegend) {
  ASSERT_TRUE(OpenMap());
  const Vector3 army = game->script_unit->transform()->position();
  EXPECT_NEAR(Camera().x, army.x, 0.01f);
  EXPECT_NEAR(Camera().z, army.z, 0.01f);
  Frames(2);
  const eng::Camera& cam = *map->_camera;
  ASSERT_GT(cam.orthographicSize, 100) << "zoomed out far enough for the clans' names";

  // Every fortified place near the view is named with its army size.
  const std::vector<std::string> places = Texts(50);
  int near = 0;
  for (const auto& ref : game->unit) {
    const sc_global_unit* u = ref.get();
    if (!u || u->global_unit->type == 0 || !u->global_unit->attack) continue;
    const Vector3 p = u->transform()->position();
    if (std::hypot(p.x - Camera().x, p.z - Camera().z) >= 2 * cam.orthographicSize) continue;
    ++near;
    const std::string want = u->global_unit->name_text + "-" + std::to_string(u->global_unit->unit_count);
    EXPECT_NE(std::find(places.begin(), places.end(), want), places.end()) << want;
  }
  EXPECT_GT(near, 0);
  for (const auto& ref : game->unit)
    if (ref && ref->global_unit->type == 0) {
      const std::string army = ref->global_unit->name_text + "-" + std::to_string(ref->global_unit->unit_count);
      EXPECT_EQ(std::find(places.begin(), places.end(), army), places.end()) << army << " is an army, not a place";
    }

  // The clans that hold land have their names over it; the legend lists every clan.
  const auto& all = info->current_mod->all_clans;
  std::set<std::string> clans_named;
  for (const std::string& t : Texts(40)) clans_named.insert(t);
  EXPECT_FALSE(clans_named.empty());
  int legend = 0;
  const std::vector<std::string> rows = Texts(0);
  for (int id : all) {
    const ClassClan& clan = *info->clan[static_cast<size_t>(id)];
    legend += std::count(rows.begin(), rows.end(), clan.name_text) > 0;
    if (clan.building.empty()) {
      EXPECT_EQ(clans_named.count(clan.name_text), 0u) << clan.name_text << " has no land";
    }
  }
  EXPECT_EQ(legend, static_cast<int>(all.size()));
  Capture("world_map.png");
}

TEST_F(ScreensMapWindowTest, TargetModeTapSendsTheArmyButNotFromTheRightmostTenth) {
  ASSERT_TRUE(OpenMap());
  ASSERT_TRUE(map->button_target && map->icon_target);
  sc_global_player* player = game->script_global_player.get();
  ASSERT_TRUE(player && player->target);
  hands.Click(map->button_target->rect);
  ASSERT_TRUE(map->button_target->pressed) << "target mode";
  const float w = static_cast<float>(kW), h = static_cast<float>(kH);
  struct Case {
    const char* name;
    float x, y;  // window pixels
    bool sends;
    bool marker;
  };
  const float units_per_pixel = 2 * map->_camera->orthographicSize / h;
  for (const Case& c : {Case{"the rightmost tenth", 0.95f * w, 0.9f * h, false, false},
                        Case{"near the army", w / 2 + 30 / units_per_pixel, h / 2, true, false},
                        Case{"far from the army", 0.2f * w, h / 2, true, true}}) {
    SCOPED_TRACE(c.name);
    const Vector3 before = player->target->position();
    // Where the ground is under the tap (window y counts down).
    const eng::Ray ray = map->_camera->ScreenPointToRay({c.x, h - c.y, 0});
    eng::RaycastHit ground;
    ASSERT_TRUE(eng::Physics::Raycast(ray.origin, ray.direction, &ground, 5000, game->lm_global_unit.value));
    hands.Click(c.x, c.y);
    if (!c.sends) {
      EXPECT_EQ(player->target->position(), before) << "no destination";
      continue;
    }
    EXPECT_NEAR(player->target->position().x, ground.point.x, 0.5f);
    EXPECT_NEAR(player->target->position().z, ground.point.z, 0.5f);
    ASSERT_TRUE(player->script_move);
    EXPECT_TRUE(player->script_move->move) << "the army is sent";
    EXPECT_NEAR(player->script_move->target_position.x, ground.point.x, 0.5f);
    EXPECT_NEAR(player->script_move->target_position.z, ground.point.z, 0.5f);
    EXPECT_EQ(map->icon_target->gameObject()->activeSelf(), c.marker) << "the marker shows beyond 50 units";
  }
  // OK ends target mode.
  hands.Click(map->button_ok->rect);
  EXPECT_FALSE(map->button_target->pressed);
}

TEST_F(ScreensMapWindowTest, PanFollowsTheZoomAndStaysInItsBounds) {
  ASSERT_TRUE(OpenMap());
  // The constructor's zoom limits, and bounds wide enough not to stop the drag.
  map->distance = {20, 100};
  map->size_x_max = {5000, -5000};
  map->size_y_max = {5000, -5000};
  std::vector<float> moved;
  for (float size : {20.0f, 100.0f}) {
    map->_camera->orthographicSize = size;
    const float x0 = Camera().x;
    Drag(3, 5);
    moved.push_back(Camera().x - x0);
  }
  ASSERT_LT(moved[0], 0.0f) << "the map follows the finger: the camera goes the other way";
  EXPECT_NEAR(moved[1] / moved[0], 5.0f, 0.01f) << "100 / 20";

  // A held zoom button narrows the view, even while the map window stands the clock still.
  game->Pause(true, 0);
  map->_camera->orthographicSize = 60;
  hands.Move(map->button_zoom_plus->rect.x + 5, map->button_zoom_plus->rect.y + 5);
  hands.ButtonDown(map->button_zoom_plus->rect.x + 5, map->button_zoom_plus->rect.y + 5);
  Frames(3);
  EXPECT_LT(map->_camera->orthographicSize, 60.0f);
  hands.ButtonUp(map->button_zoom_plus->rect.x + 5, map->button_zoom_plus->rect.y + 5);
  game->Pause(true, 1);

  // The constructor's bounds cross: the lower bound wins on both axes, every frame.
  map->size_x_max = {220, 430};
  map->size_y_max = {220, 430};
  Frames(2);  // the frame after the zoom button let go
  EXPECT_EQ(Camera().x, 430.0f);
  EXPECT_EQ(Camera().z, 430.0f);
  Drag(-3, 3);
  EXPECT_EQ(Camera().x, 430.0f);
  EXPECT_EQ(Camera().z, 430.0f);
}

}  // namespace
