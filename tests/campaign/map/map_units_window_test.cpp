// The content campaign's map units in the real window: a new campaign puts every building
// on its marker and every army by a town of its clan, each named with its soldiers; the
// player's army marches to an order and its figure walks; saved and loaded, every unit is
// where it was, the player's army bound again and the camera's view kept, and a damaged
// slot's view comes back within the camera's limits; a mounted army marches as a rider,
// the player's too once he has a horse.
// Needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <map>

#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "data/save_slot.h"
#include "data/sc_info.h"
#include "engine/io/files.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/io/settings.h"
#include "engine/render/renderer.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class MapUnitsWindowTest : public test::BattleSceneWindowFixture {
 protected:
  // A new slot starts its campaign by itself (no new-game window yet); a saved one loads.
  sc_global_game* Load() {
    eng::Settings::SetInt("save_index", 0);
    EXPECT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    for (int i = 0; i < 4; ++i) Window::Frame(1.0 / 60);
    eng::Object* o = eng::Object::Find("GlobalGame");
    return o ? o->GetComponent<sc_global_game>() : nullptr;
  }

  // Every building stands on its marker; every army within 15 m of a town of its clan.
  static void ExpectOnMarkers(const sc_global_game& game) {
    ASSERT_FALSE(game.buildings.empty());
    for (const auto& b : game.buildings) {
      const ClassGlobalMapUnit& r = *b->global_unit;
      ASSERT_GE(r.point, 0);
      const eng::Vector3 marker = game.building_points.at(static_cast<size_t>(r.point))->position();
      EXPECT_LT(eng::Vector3::Distance(b->transform()->position(), marker), 1e-3f) << r.name_text;
      const auto* move = b->gameObject()->GetComponent<sc_global_move>();
      EXPECT_TRUE(!move || (!move->enabled() && !move->icon_player)) << r.name_text << " never marches";
    }
  }

  // The player's army is the one the camera follows, the taps send and the campaign names.
  static void ExpectPlayerBound(const sc_global_game& game) {
    const sc_info& info = *game.script_info;
    ASSERT_FALSE(info.global_unit.empty());
    const sc_global_unit* army = info.global_unit[0]->script_unit.get();
    ASSERT_NE(army, nullptr);
    EXPECT_TRUE(army->player);
    EXPECT_EQ(game.script_unit.get(), army);
    ASSERT_TRUE(game.script_camera && game.script_global_player);
    EXPECT_EQ(game.script_camera->target.get(), army->transform());
    EXPECT_EQ(game.script_global_player->player.get(), army->transform());
    EXPECT_EQ(game.script_global_player->script_move.get(), army->script_move.get());
  }
};

TEST_F(MapUnitsWindowTest, ANewCampaignPlacesEveryUnitAndTheArmyMarches) {
  sc_global_game* game = Load();
  ASSERT_NE(game, nullptr);
  ExpectOnMarkers(*game);
  for (const auto& u : game->unit) {
    const ClassGlobalMapUnit& r = *u->global_unit;
    if (r.type != 0 || r.index == 0) continue;
    float nearest = 1e9f;
    for (const auto& b : game->buildings)
      if (b->global_unit->clan == r.clan)
        nearest = std::min(nearest, eng::Vector3::Distance(b->transform()->position(), u->transform()->position()));
    EXPECT_LT(nearest, 15.0f) << r.name_text << " starts by a town of its clan";
  }
  ExpectPlayerBound(*game);

  // Near the camera the towns and armies are named with their soldiers.
  for (int i = 0; i < 12; ++i) Window::Frame(0.1);
  int named = 0;
  for (const auto& u : game->unit)
    if (u->draw_name && u->name_text_mesh && u->name_text_mesh->gameObject()->activeInHierarchy()) {
      ++named;
      EXPECT_NE(u->name_text_mesh->text.find(u->global_unit->name_text + "-"), std::string::npos);
    }
  EXPECT_GE(named, 3);
  Capture("map_units.png");

  // The player's army marches 60 m east and its figure walks.
  sc_global_move& move = *game->script_unit_move;
  const eng::Vector3 from = game->script_unit->transform()->position();
  ASSERT_TRUE(move.script_anim);
  const eng::Mesh* idle = move.script_anim->idle_mesh.get();
  move.Go(from + eng::Vector3(60, 0, 0), nullptr);
  bool walked = false;
  for (int i = 0; i < 20; ++i) {
    Window::Frame(0.05);
    walked = walked || move.script_anim->mesh_filter->sharedMesh.get() != idle;
  }
  EXPECT_TRUE(walked);
  Capture("map_units_march.png");
  for (int i = 0; i < 100 && move.move; ++i) Window::Frame(0.1);
  EXPECT_FALSE(move.move);
  EXPECT_LT(eng::Vector3::Distance(game->script_unit->transform()->position(), from + eng::Vector3(60, 0, 0)), 0.5f);
  EXPECT_NEAR(game->script_unit->transform()->position().y, 1, 0.01) << "on the land";

  // Saved and loaded, every unit is where it stood and the camera looks as it did.
  std::map<int, eng::Vector3> at;
  for (const auto& u : game->unit) at[u->index] = u->transform()->position();
  game->script_camera->distance = 37;
  game->script_camera->SetAngle(48);
  game->script_info->Save();
  game = Load();
  ASSERT_NE(game, nullptr);
  ExpectOnMarkers(*game);
  ASSERT_EQ(game->unit.size(), at.size());
  for (const auto& u : game->unit)
    EXPECT_LT(eng::Vector3::Distance(u->transform()->position(), at[u->index]), 0.05f) << u->global_unit->name_text;
  ExpectPlayerBound(*game);
  EXPECT_EQ(game->script_camera->distance, 37);
  EXPECT_NEAR(game->script_camera->GetAngle(), 48, 1e-3f);

  // A damaged slot's view, thousands of kilometres off and looking up from under the map:
  // the camera comes back within its limits and shows the map.
  // The slot is in a file when the profile made one, else in the older stored form.
  const std::string sg = save_slot::FileName("SG", 0);
  std::string xml = save_slot::Decode(eng::File::ReadText(sg).value_or("")).value_or("");
  if (xml.empty()) {
    ASSERT_EQ(eng::Settings::GetInt("0gc_d", -1), 37);
    eng::Settings::SetInt("0gc_d", 2000000000);
    eng::Settings::SetInt("0gc_a", 270);
  } else {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"global_cam_dis=\"37\"", "global_cam_dis=\"2000000000\""},
                                     {"global_cam_ang=\"48\"", "global_cam_ang=\"270\""}}) {
      const size_t k = xml.find(key);
      ASSERT_NE(k, std::string::npos) << key;
      xml.replace(k, key.size(), value);
    }
    eng::File::WriteText(sg, save_slot::Encode(xml));
  }
  game = Load();
  ASSERT_NE(game, nullptr);
  ASSERT_FALSE(game->script_info->damaged) << game->script_info->damaged_text;
  for (int i = 0; i < 30; ++i) Window::Frame(0.05);
  const sc_global_camera& camera = *game->script_camera;
  EXPECT_EQ(camera.distance, 100);
  EXPECT_NEAR(camera.GetAngle(), 10, 1e-3f);
  EXPECT_GE(camera.camera_main->localPosition().z, -100.5f);
  EXPECT_LE(camera.camera_main->localPosition().z, -5.0f);
  Capture("map_damaged_view.png");
}

// A mounted army is a knight on a horse, long where the foot soldier is narrow, in its
// clan's cloth with the horse's coat: not the foot soldier's figure.
TEST_F(MapUnitsWindowTest, AMountedArmyMarchesAsARider) {
  sc_global_game* game = Load();
  ASSERT_NE(game, nullptr);
  const sc_info& info = *game->script_info;
  const auto mounted = [&](const ClassGlobalMapUnit& r) {
    const ClassClan& c = *info.clan.at(static_cast<size_t>(r.old_clan));
    const auto& rows = info.squad_type.at(static_cast<size_t>(c.squad_type_index))->squad;
    return r.squad >= 0 && r.squad < static_cast<int>(rows.size()) && rows[static_cast<size_t>(r.squad)]->horses;
  };
  sc_global_unit* rider = nullptr;
  sc_global_unit* walker = nullptr;
  for (const auto& u : game->unit) {
    const ClassGlobalMapUnit& r = *u->global_unit;
    if (r.type != 0 || u->player) continue;
    sc_global_unit*& pick = mounted(r) ? rider : walker;
    if (!pick) pick = u.get();
  }
  ASSERT_TRUE(rider && walker) << "the content has armies on horseback and on foot";
  // The figure's length along its way (z) and the materials it is drawn with.
  const auto length = [](const sc_global_unit& u) {
    const sc_global_anim* a = u.script_move->script_anim.get();
    return a && a->idle_mesh ? a->idle_mesh->bounds().size().z : 0.0f;
  };
  const auto coat = [](const sc_global_unit& u) {
    const sc_global_anim* a = u.script_move->script_anim.get();
    if (!a || !a->mesh_renderer) return false;
    const auto& m = a->mesh_renderer->sharedMaterials();
    return m.size() == 3 && m[2] && m[2]->name.find("horse") != std::string::npos;
  };
  ASSERT_GT(length(*walker), 0.0f);
  EXPECT_GT(length(*rider), 3 * length(*walker)) << rider->global_unit->name_text << " rides";
  EXPECT_TRUE(coat(*rider));
  EXPECT_FALSE(coat(*walker));
  EXPECT_NE(rider->global_unit->icon, walker->global_unit->icon);

  // The player's army rides once his horse slot holds a horse, as the inventory sets it.
  sc_global_unit& player = *game->script_unit;
  ClassInt& horse = *game->player->armor.at(6);  // the horse slot
  horse.value = {600};
  player.script_move->CreateDefaultIcon();
  EXPECT_GT(length(player), 3 * length(*walker));
  EXPECT_TRUE(coat(player));
  // Seen from near, with the figure walking.
  game->script_camera->distance = 14;
  player.script_move->Go(player.transform()->position() + eng::Vector3(20, 0, 0), nullptr);
  for (int i = 0; i < 30; ++i) Window::Frame(0.05);
  Capture("map_rider.png");
  horse.value = {0};
  player.script_move->CreateDefaultIcon();
  EXPECT_FALSE(coat(player)) << "on foot again without the horse";
}

}  // namespace
