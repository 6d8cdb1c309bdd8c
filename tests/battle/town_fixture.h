#pragma once
// The generated town scene, headless: its content database, the battle manager that makes
// its people, the town with its doors and path graph, and optionally the campaign's
// hand-over record made before the scene loads, as the map makes it before a town visit.
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/town/sc_interior.h"
#include "battle/game/town/sc_path.h"
#include "battle/game/town/sc_town.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/scene_file.h"
#include "engine/io/paths.h"
#include "engine/render/lighting.h"
#include "support/engine_fixture.h"

namespace town_test {

class TownTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Random::InitState(11);
    test::ReturningPlayer();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // The record the campaign map leaves for a visit of the town of map unit 3 of clan 2.
  sc_fight_info* MakeRecord(int start_door) {
    eng::Object* o = Make("FightInfo");
    record = o->AddComponent<sc_fight_info>();
    record->interior_start_point = start_door;
    record->clan = 2;
    auto town_unit = std::make_shared<ClassGlobalMapUnit>();
    town_unit->index = 3;
    town_unit->clan = 2;
    record->FU_1.push_back(town_unit);
    return record;
  }

  // Loads the town; the first frame runs its start (the player, the start door).
  void Load() {
    auto loaded = eng::LoadSceneFile("scenes/TownInteriorNew.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    game = eng::Object::Find("Game")->GetComponent<sc_game>();
    info = eng::Object::Find("Info")->GetComponent<sc_info>();
    town = eng::Object::Find("Town")->GetComponent<sc_town>();
    paths = eng::Object::Find("Paths")->GetComponent<sc_path>();
    ASSERT_TRUE(game && info && town && paths);
    eng::Object* profile_object = Make("InfoSimple");
    profile_object->SetActive(false);
    profile = profile_object->AddComponent<sc_info_simple>();
    ASSERT_TRUE(content_db::LoadProfile(*profile, std::filesystem::path(BANNERET_CONTENT_DIR) / "campaign").ok());
    profile->SetFightOpt();
    game->script_info_simple = profile;
    Frames(2, 0.02);
    ASSERT_TRUE(game->script_man) << "the player's soldier was not made";
  }

  sc_man* Player() const { return game->script_man.get(); }
  ClassTownInterior& Door(int i) const { return *town->interior.at(static_cast<size_t>(i)); }
  sc_door_trigger* Street(int i) const { return dynamic_cast<sc_door_trigger*>(Door(i).door.get()); }
  sc_interior* Room(int i) const { return dynamic_cast<sc_interior*>(Door(i).interior.get()); }

  // The town's street walkers that stand.
  std::vector<sc_man*> Walkers() const {
    std::vector<sc_man*> out;
    for (const auto& r : game->man)
      if (r && r->script_town.get() == town && !r->gameObject()->destroyPending()) out.push_back(r.get());
    return out;
  }

  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f), 0.02); }

  sc_fight_info* record = nullptr;
  sc_game* game = nullptr;
  sc_info* info = nullptr;
  sc_info_simple* profile = nullptr;
  sc_town* town = nullptr;
  sc_path* paths = nullptr;
};

}  // namespace town_test
