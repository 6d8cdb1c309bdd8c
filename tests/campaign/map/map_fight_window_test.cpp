// A map battle between two computer armies of the content campaign in the real window: the
// marker stands where the attacker met the defender, its label reads both sides' soldiers
// and the armies' names stack above and below it; the model's first run takes ten soldiers
// out after 2 s and the label follows. Needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <string>

#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_fight.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class MapFightWindowTest : public test::BattleSceneWindowFixture {
 protected:
  sc_global_game* Load() {
    eng::Settings::SetInt("save_index", 0);
    EXPECT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    for (int i = 0; i < 4; ++i) Window::Frame(1.0 / 60);
    eng::Object* o = eng::Object::Find("GlobalGame");
    return o ? o->GetComponent<sc_global_game>() : nullptr;
  }
};

TEST_F(MapFightWindowTest, TwoComputerArmiesFightUnderAMarker) {
  sc_global_game* game = Load();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->script_unit);
  // Two computer armies of two clans, brought beside the player's army in the camera's view.
  sc_global_unit* a = nullptr;
  sc_global_unit* b = nullptr;
  for (const auto& u : game->unit) {
    if (!u || u->player || !u->global_unit || u->global_unit->type != 0 || u->global_unit->unit_alive_count < 12)
      continue;
    if (!a)
      a = u.get();
    else if (u->global_unit->clan != a->global_unit->clan) {
      b = u.get();
      break;
    }
  }
  ASSERT_TRUE(a && b) << "the campaign has armies of two clans";
  // Open land clear of the towns, where the player's army (which the camera follows) waits.
  eng::Vector3 at = game->script_unit->transform()->position();
  for (float r = 0; r < 400; r += 10) {
    const eng::Vector3 p = game->GetPosition(at + eng::Vector3(r, 0, -r));
    bool clear = p.y > 0.5f;  // land, not sea
    for (const auto& u : game->unit)
      if (u && u.get() != game->script_unit.get() && u.get() != a && u.get() != b)
        clear = clear && eng::Vector3::Distance(u->transform()->position(), p) > 40;
    if (clear) {
      at = p;
      break;
    }
  }
  if (game->script_unit->script_move) game->script_unit->script_move->Stop();
  game->script_unit->transform()->SetPosition(at);
  a->transform()->SetPosition(game->GetPosition(at + eng::Vector3(3, 0, -2)));
  b->transform()->SetPosition(game->GetPosition(at + eng::Vector3(6, 0, -2)));
  game->script_camera->distance = 30;
  for (int i = 0; i < 60; ++i) Window::Frame(1.0 / 60);

  game->CreateGlobalFight(a, b);
  sc_global_fight* m = eng::Runtime::Get().FindObjectOfType<sc_global_fight>();
  ASSERT_NE(m, nullptr);
  const int n1 = a->global_unit->unit_alive_count, n2 = b->global_unit->unit_alive_count;
  for (int i = 0; i < 30; ++i) Window::Frame(1.0 / 60);
  ASSERT_TRUE(m->name_text);
  EXPECT_TRUE(m->draw_name) << "the camera is near";
  EXPECT_TRUE(m->name_text->gameObject()->activeInHierarchy());
  EXPECT_EQ(m->name_text->text, std::to_string(n1) + " VS " + std::to_string(n2));
  EXPECT_LT(eng::Vector3::Distance(m->transform()->position(), a->transform()->position()), 1e-3f)
      << "the marker stands at the attacker";
  EXPECT_TRUE(a->name_text_mesh->gameObject()->activeInHierarchy());
  EXPECT_GT(a->name_text_mesh->transform()->position().y, m->name_text->transform()->position().y);
  EXPECT_LT(b->name_text_mesh->transform()->position().y, m->name_text->transform()->position().y);

  // The picture: the marker's red head where the camera sees it.
  const eng::Image img = Capture("map_fight.png");
  ASSERT_GT(img.width, 0);
  const eng::Camera* view = game->script_camera->main_camera.get();
  ASSERT_NE(view, nullptr);
  const eng::Transform* marker_head = m->transform()->Find("head");
  ASSERT_NE(marker_head, nullptr);
  const eng::Vector3 head = view->WorldToScreenPoint(marker_head->position());
  const int hx = static_cast<int>(head.x), hy = img.height - 1 - static_cast<int>(head.y);
  ASSERT_TRUE(hx >= 0 && hx < img.width && hy >= 0 && hy < img.height) << hx << ", " << hy;
  const uint32_t px = img.Rgba(hx, hy);
  const int red = static_cast<int>(px >> 24), green = static_cast<int>((px >> 16) & 0xff);
  EXPECT_GT(red, green + 40) << "the marker's head at " << hx << ", " << hy;

  // The first run after 2 s takes ten soldiers out of the fight.
  for (int i = 0; i < 120 && m->units_count_1 + m->units_count_2 == n1 + n2; ++i) Window::Frame(1.0 / 60);
  EXPECT_EQ(m->units_count_1 + m->units_count_2, n1 + n2 - 10);
  Window::Frame(1.0 / 60);
  EXPECT_EQ(m->name_text->text, std::to_string(m->units_count_1) + " VS " + std::to_string(m->units_count_2));
  Capture("map_fight_2s.png");
}

}  // namespace BANNERET_UNIT
