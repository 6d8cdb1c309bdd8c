// Two generated soldiers of different clans, dressed from their unit records, fight on the
// forest field until one falls: the swing and the fall are captured from a real window.
// Needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_file.h"
#include "engine/physics/hit_volumes.h"
#include "engine/render/camera.h"
#include "engine/render/procedural.h"
#include "engine/window/capture.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;
namespace Window = eng::Window;
namespace fs = std::filesystem;

class SoldierFightWindowTest : public test::BattlefieldWindowFixture {
 protected:
  // The first unit type of the clan that carries a one-handed blade and a shield.
  std::shared_ptr<ClassGlobalUnit> Swordsman(int clan) {
    const auto& units = info->clan.at(static_cast<size_t>(clan))->units;
    for (const auto& u : units) {
      if (!u || u->armor.size() < 5) continue;
      auto first = [&](size_t slot) {
        const auto& list = u->armor[slot];
        return list && !list->value.empty() ? list->value[0] : 0;
      };
      const int weapon = first(4), shield = first(3);
      if (weapon <= 0 || shield <= 0 || weapon >= static_cast<int>(info->objects.size())) continue;
      const auto& w = info->objects[static_cast<size_t>(weapon)];
      if (w && w->type2 == 1) return u;
    }
    return nullptr;
  }

  // A soldier as the battle manager creates one: the template instanced, links and unit
  // filled, the team set and the outfit built from the unit.
  sc_man* Spawn(const std::shared_ptr<ClassGlobalUnit>& unit, int team, const Vector3& at, float yaw,
                const std::string& name) {
    eng::Object* o = eng::Runtime::Get().Instantiate(*game->man_object->gameObject(), at,
                                                     eng::Quaternion::Euler(0, yaw, 0));
    o->name = name;
    o->SetActive(true);
    auto* man = o->GetComponent<sc_man>();
    man->script_info = info;
    man->script_game = game;
    // A record of its own: the fight lowers its health, not the clan's table.
    man->unit = eng::Clone(*unit);
    man->clan = unit->clan;
    man->type = unit->type;
    man->player_name = name;
    man->SetTeam(team);
    man->CreateMan();
    return man;
  }

  // Turns towards the other, closes in to striking distance and swings whenever he can.
  static void Drive(sc_man* me, const sc_man* other) {
    if (me->death || other->death) return;
    const Vector3 d = other->transform()->position() - me->transform()->position();
    const float heading = std::atan2(d.x, d.z) * 180 / 3.14159265f;
    const Vector3 flat(d.x, 0, d.z);
    if (flat.magnitude() > 1.8f) {
      me->Run(flat.normalized(), Vector3(0, 0, 1), heading, true);
    } else {
      me->Run(Vector3(), Vector3(), heading, true);
      if (!me->kick) me->Kick(0);
    }
  }

  // The forest field with its battle manager, content and the profile's battle presets.
  void LoadField() {
    auto loaded = eng::LoadSceneFile("scenes/Fight_forest.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    eng::Object* info_object = eng::Object::Find("Info");
    eng::Object* game_object = eng::Object::Find("Game");
    ASSERT_TRUE(info_object && game_object);
    info = info_object->GetComponent<sc_info>();
    game = game_object->GetComponent<sc_game>();
    ASSERT_TRUE(info && game && game->man_object);
    ASSERT_FALSE(info->clan.empty());
    // The profile's battle presets decide what soldiers hear; the scene has no profile object.
    eng::Object* profile_object = eng::Runtime::Get().CreateObject("InfoSimple");
    profile_object->SetActive(false);
    auto* profile = profile_object->AddComponent<sc_info_simple>();
    auto scratch = std::make_unique<sc_info>();
    ASSERT_TRUE(content_db::Load(*scratch, fs::path(BANNERET_CONTENT_DIR) / "campaign", profile).ok());
    profile->SetFightOpt();
    game->script_info_simple = profile;
    if (game->team.size() < 2)
      for (int i = 0; i < 2; ++i) {
        game->team.push_back(std::make_shared<ClassTeam>());
        game->team.back()->color = std::make_shared<ClassTeamColor>();
      }
  }

  sc_info* info = nullptr;
  sc_game* game = nullptr;
};

TEST_F(SoldierFightWindowTest, TwoSoldiersFightUntilOneFalls) {
  eng::Random::InitState(7);
  LoadField();
  if (HasFatalFailure()) return;
  auto red_unit = Swordsman(1), blue_unit = Swordsman(2);
  ASSERT_TRUE(red_unit && blue_unit);
  const float z = -30;
  sc_man* red = Spawn(red_unit, 0, {-1.2f, Ground(-1.2f, z) + 0.05f, z}, 90, "red");
  sc_man* blue = Spawn(blue_unit, 1, {1.2f, Ground(1.2f, z) + 0.05f, z}, -90, "blue");
  ASSERT_TRUE(red->transform_child && blue->transform_child) << "the outfit builds a body model";
  ASSERT_TRUE(red->current_weapon && blue->current_weapon);

  if (eng::Camera* scene_camera = eng::Camera::main()) scene_camera->gameObject()->tag = "Untagged";
  eng::Object* cam = eng::Runtime::Get().CreateObject("close camera");
  cam->tag = "MainCamera";
  const float ground = Ground(0, z);
  cam->transform().SetPosition({0, ground + 1.8f, z - 5.5f});
  cam->transform().LookAt(Vector3{0, ground + 1.0f, z});
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = 50;
  camera->farClipPlane = 400;

  // Short fights: a few blows decide it.
  Window::Frame(1.0 / 30);
  for (sc_man* m : {red, blue}) m->health = m->health_max = 60;
  ASSERT_TRUE(red->pelvus && blue->pelvus);
  const float red_pelvis = red->pelvus->position().y, blue_pelvis = blue->pelvus->position().y;

  bool swing_captured = false;
  sc_man* fallen = nullptr;
  int frames = 0;
  for (; frames < 1800 && !fallen; ++frames) {
    Drive(red, blue);
    Drive(blue, red);
    Window::Frame(1.0 / 30);
    if (!swing_captured && red->weapon_controller_enabled && (red->animator_enabled || red->animation_man_enabled)) {
      Capture("fight_swing.png");
      swing_captured = true;
    }
    if (red->death) fallen = red;
    if (blue->death) fallen = blue;
  }
  ASSERT_NE(fallen, nullptr) << "nobody fell in " << frames << " frames; health " << red->health << " / "
                             << blue->health;
  EXPECT_TRUE(swing_captured);
  const sc_man* standing = fallen == red ? blue : red;
  EXPECT_FALSE(standing->death);

  // The fallen soldier left his side's list and the battle's, and lies down.
  const auto& side = game->team[static_cast<size_t>(fallen->team)]->man;
  for (const auto& m : side) EXPECT_NE(m.get(), fallen);
  for (const auto& m : game->man) EXPECT_NE(m.get(), fallen);
  eng::Transform* pelvis = fallen->pelvus;
  const float standing_height = fallen == red ? red_pelvis : blue_pelvis;
  for (int i = 0; i < 60; ++i) Window::Frame(1.0 / 30);
  const eng::Image img = Capture("fight_fall.png");
  EXPECT_EQ(img.width, kWidth);
  if (pelvis) {
    EXPECT_LT(pelvis->position().y, standing_height - 0.3f) << "the body falls";
  }
}

}  // namespace

namespace BANNERET_UNIT {

// A swordsman cuts down an enemy with a comrade standing in his arc, at his right front:
// the blade sweeps through the comrade, who is never struck (a trigger struck him on the
// first swing), and the enemy falls.
TEST_F(SoldierFightWindowTest, ABladePassesThroughAComradeAndStrikesTheEnemy) {
  eng::Random::InitState(7);
  LoadField();
  if (HasFatalFailure()) return;
  auto red_unit = Swordsman(1), blue_unit = Swordsman(2);
  ASSERT_TRUE(red_unit && blue_unit);
  const float z = -30;
  sc_man* red = Spawn(red_unit, 0, {-1.2f, Ground(-1.2f, z) + 0.05f, z}, 90, "red");
  sc_man* blue = Spawn(blue_unit, 1, {1.0f, Ground(1.0f, z) + 0.05f, z}, -90, "blue");
  sc_man* comrade = Spawn(red_unit, 0, {0.6f, Ground(0.6f, z - 1.1f) + 0.05f, z - 1.1f}, 90, "comrade");
  ASSERT_TRUE(red->current_weapon && comrade->transform_child);

  if (eng::Camera* scene_camera = eng::Camera::main()) scene_camera->gameObject()->tag = "Untagged";
  eng::Object* cam = eng::Runtime::Get().CreateObject("close camera");
  cam->tag = "MainCamera";
  const float ground = Ground(0, z);
  cam->transform().SetPosition({0, ground + 1.8f, z - 5.5f});
  cam->transform().LookAt(Vector3{0, ground + 1.0f, z});
  cam->AddComponent<eng::Camera>()->fieldOfView = 50;

  Window::Frame(1.0 / 30);
  blue->health = blue->health_max = 60;
  const int comrade_health = comrade->health;
  const uint64_t narrow = eng::HitVolumes::counts().narrow;
  bool captured = false;
  int frames = 0;
  for (; frames < 1800 && !blue->death; ++frames) {
    Drive(red, blue);  // only red fights: nobody else's blade is out
    comrade->Run(Vector3(), Vector3(), 90, true);
    Window::Frame(1.0 / 30);
    if (!captured && red->weapon_controller_enabled && (red->animator_enabled || red->animation_man_enabled)) {
      Capture("fight_through_comrade.png");
      captured = true;
    }
    ASSERT_EQ(comrade->health, comrade_health) << "struck by his own side at frame " << frames;
  }
  EXPECT_TRUE(blue->death) << "health " << blue->health << " after " << frames << " frames";
  EXPECT_GT(eng::HitVolumes::counts().narrow, narrow);  // the blade was swept
}

}  // namespace
