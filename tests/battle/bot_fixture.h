#pragma once
// Computer soldiers on a small flat field: the soldier scene with a 60 x 60 ground, a "Fight"
// driver (the enemy search needs one), unit layers that see bodies and walls, a sword of
// reach 1.5 and a bow, and bots made the way the battle manager makes them.
#include <memory>
#include <string>

#include "battle/characters/ai/sc_bot.h"
#include "battle/game/field/sc_fight.h"
#include "engine/core/random.h"
#include "engine/nav/nav.h"
#include "support/soldier_fixture.h"

namespace bot_test {

constexpr int kSword = 1, kBow = 2;

class BotFixture : public test::SoldierFixture {
 protected:
  void SetUp() override {
    SoldierFixture::SetUp();
    eng::Random::InitState(11);
    ground->GetComponent<eng::BoxCollider>()->size = eng::Vector3(60, 1, 60);
    // Bodies a line of sight can meet: chest height lies inside the capsule.
    auto* capsule = Template()->GetComponent<eng::CapsuleCollider>();
    capsule->height = 1.8f;
    capsule->center = eng::Vector3(0, 0.9f, 0);
    game->layer_mask_unit = (1 << 0) | (1 << 11) | (1 << 12);
    fight = Make("Fight")->AddComponent<sc_fight>();

    auto object = [](float reach) {
      auto o = std::make_shared<ClassObject>();
      o->info = {20, reach, 5};
      return o;
    };
    info->objects = {object(0), object(1.5f), object(0.5f)};
    game->kick_type.resize(3);
    game->kick_type[kSword] = Kind(EnumWeaponType::sword, 3);
    game->kick_type[kBow] = Kind(EnumWeaponType::bow, 2);
    game->kick_type[kBow]->distance = 1;
  }

  static std::shared_ptr<ClassKickType> Kind(EnumWeaponType type, int swings) {
    auto k = std::make_shared<ClassKickType>();
    k->type = type;
    for (int i = 0; i < swings; ++i) {
      auto d = std::make_shared<ClassKickDirection>();
      d->time_kick_middle = 0.3f;
      d->time_kick_full = 1.0f;
      k->direction.push_back(d);
    }
    return k;
  }

  void Arm(sc_man* m, int kind) {
    auto w = std::make_shared<ClassWeapon>();
    w->index = kind;
    w->info = info->objects[static_cast<size_t>(kind)];
    w->kick_type = game->kick_type[static_cast<size_t>(kind)];
    m->weapon = {w};
    m->current_weapon = w;
  }

  // A computer soldier of `team` at `at` facing `yaw`, armed with `kind`, its AI added.
  sc_man* Bot(int team, eng::Vector3 at, int kind = kSword, float yaw = 0, int level = 0, int health_score = 10) {
    auto unit = AddUnit(health_score);
    unit->level = level;
    sc_man* m = Spawn(unit, team, at, "bot" + std::to_string(count_++));
    m->transform()->SetEulerAngles({0, yaw, 0});
    Arm(m, kind);
    m->AddScriptBot();
    return m;
  }
  static sc_bot* BotOf(sc_man* m) { return dynamic_cast<sc_bot*>(m->script_bot.get()); }

  // One frame for the starts, then a second of ground rays so everybody stands.
  void Settle(double dt = 0.02) {
    Frames(1, dt);
    for (auto& m : game->man)
      if (m) m->check_grounded_timer = 1;
  }

  // A box on the static layer (walls, platforms).
  eng::Object* Box(const std::string& name, eng::Vector3 at, eng::Vector3 size) {
    eng::Object* o = Make(name);
    o->transform().SetPosition(at);
    o->AddComponent<eng::BoxCollider>()->size = size;
    return o;
  }

  // Bakes the walkable mesh of the static boxes (soldiers' bodies move, so they are left out).
  void BakeMesh() {
    std::string error;
    auto sources = eng::NavMeshBuilder::CollectSources(nullptr, 1 << 0, eng::NavMeshBuilder::CollectObjects::All,
                                                       eng::NavMesh::kWalkableArea);
    auto data = eng::NavMeshBuilder::BuildNavMeshData(eng::NavMeshBuildSettings{}, sources, "bot_test", &error);
    ASSERT_TRUE(data) << error;
    eng::NavMesh::AddNavMeshData(data);
    game->navmesh = true;
  }

  sc_fight* fight = nullptr;

 private:
  int count_ = 0;
};

}  // namespace bot_test
