#pragma once
// A field battle on the generated forest field, headless: the scene with its content
// database, battle tables, templates and baked navigation mesh, and two armies of computer
// soldiers made from the clans' unit records the way the battle manager makes them. Used
// by the battle test that runs to a wipe-out and by the battle benchmark.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "menu/widgets/wn_custom_battle.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_file.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/render/procedural.h"
#include "support/engine_fixture.h"

namespace test {

class FieldBattle {
 public:
  // What a soldier fights with.
  enum class Role { melee, archer, rider };

  // Loads the forest field; false with `error` set when the content is not there. The
  // soldiers are the test's own, placed by hand, unless `armies` is given: it then hands the
  // field-battle driver its two sides before the first frame, and the driver deploys them.
  bool Load(std::string* error, const std::function<void(FieldBattle&)>& armies = {}) {
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    auto loaded = eng::LoadSceneFile("scenes/Fight_forest.json");
    if (!loaded.ok()) return Fail(error, loaded.error);
    eng::Object* info_object = eng::Object::Find("Info");
    eng::Object* game_object = eng::Object::Find("Game");
    eng::Object* fight_object = eng::Object::Find("Fight");
    if (!info_object || !game_object || !fight_object) return Fail(error, "no Info, Game or Fight");
    info = info_object->GetComponent<sc_info>();
    game = game_object->GetComponent<sc_game>();
    fight = fight_object->GetComponent<sc_fight>();
    if (!info || !game || !fight || !game->man_object) return Fail(error, "the scene lacks its battle components");
    // The profile's battle presets; the scene has no profile object of its own.
    eng::Object* profile_object = eng::Runtime::Get().CreateObject("InfoSimple");
    profile_object->SetActive(false);
    auto* profile = profile_object->AddComponent<sc_info_simple>();
    auto scratch = std::make_unique<sc_info>();
    if (!content_db::Load(*scratch, std::filesystem::path(BANNERET_CONTENT_DIR) / "campaign", profile).ok())
      return Fail(error, "the content database does not load");
    profile->SetFightOpt();
    game->script_info_simple = profile;
    game->script_info = info;
    // A custom battle along the navigation mesh with horses: the battle manager's set-up
    // runs in the first frame and builds the two sides.
    game->game_mod = EnumGameMod::CustomBattle;
    game->navmesh = true;
    eng::Settings::SetInt("horses", 1);
    // The plain the tests' places were measured on, not a random landscape (stored 1 = the first).
    if (!eng::Settings::HasKey("landscape")) eng::Settings::SetInt("landscape", 1);
    test::ReturningPlayer();
    if (armies)
      armies(*this);
    else
      fight->load_units = true;  // the driver has nothing to deploy
    eng::Runtime::Get().Step(0.02);
    // The custom battle opens on its set-up window: these battles start as composed, and the
    // driver takes the sides in the next frame.
    if (wn_custom_battle::PlayUnattended()) eng::Runtime::Get().Step(0.02);
    while (game->team.size() < 2) {
      game->team.push_back(std::make_shared<ClassTeam>());
      game->team.back()->color = std::make_shared<ClassTeamColor>();
    }
    if (!game->game_setting) game->game_setting = std::make_shared<ClassGameSetting>();
    game->game_setting->horses = true;
    return true;
  }

  void Unload() {
    eng::Resources::Clear();
    eng::SetContentDir({});
  }

  // The first unit type of the clan that fits the role: a one-handed blade and a shield, a bow
  // or crossbow as the last weapon, or a horse; null when the clan has none.
  std::shared_ptr<ClassGlobalUnit> UnitFor(int clan, Role role) const {
    if (clan < 0 || clan >= static_cast<int>(info->clan.size()) || !info->clan[static_cast<size_t>(clan)]) return nullptr;
    for (const auto& u : info->clan[static_cast<size_t>(clan)]->units) {
      if (!u || u->armor.size() < 5) continue;
      const ClassObject* w = Object(First(*u, 4));
      const ClassObject* w2 = Object(First(*u, 5));
      const bool ranged = w2 && (w2->type2 == 7 || w2->type2 == 8);
      const bool mounted = u->armor.size() > 6 && First(*u, 6) > 0;
      switch (role) {
        case Role::melee:
          if (w && w->type2 == 1 && !w2 && !mounted && First(*u, 3) > 0) return u;
          break;
        case Role::archer:
          if (ranged && !mounted) return u;
          break;
        case Role::rider:
          if (mounted && !ranged) return u;
          break;
      }
    }
    return nullptr;
  }

  // A computer soldier as the battle manager creates one: the template instanced, links and
  // unit filled, the team set, the outfit (and a rider's horse) built, the AI added.
  sc_man* Bot(const std::shared_ptr<ClassGlobalUnit>& unit, int team, const eng::Vector3& at, float yaw) {
    eng::Object* o =
        eng::Runtime::Get().Instantiate(*game->man_object->gameObject(), at, eng::Quaternion::Euler(0, yaw, 0));
    o->name = "bot" + std::to_string(count_++);
    o->SetActive(true);
    auto* man = o->GetComponent<sc_man>();
    man->script_info = info;
    man->script_game = game;
    man->script_fight = fight;
    man->unit = eng::Clone(*unit);  // his wounds are his own
    man->clan = unit->clan;
    man->type = unit->type;
    man->player_name = o->name.str();
    man->SetTeam(team);
    man->CreateMan();
    man->AddScriptBot();
    return man;
  }

  // `count` soldiers of the role in ranks of `per_rank`, 1.6 apart, centred on (x, z), facing `yaw`.
  int Army(int clan, Role role, int team, int count, int per_rank, float x, float z, float yaw) {
    const auto unit = UnitFor(clan, role);
    if (!unit) return 0;
    const float forward = team == 0 ? -1.0f : 1.0f;  // ranks grow away from the enemy
    for (int i = 0; i < count; ++i) {
      const float px = x + (static_cast<float>(i % per_rank) - static_cast<float>(per_rank - 1) / 2) * 1.6f;
      const float pz = z + forward * static_cast<float>(i / per_rank) * 1.6f;
      Bot(unit, team, {px, Ground(px, pz) + 0.05f, pz}, yaw);
    }
    return count;
  }

  int Alive(int team) const {
    int n = 0;
    for (const auto& r : game->team[static_cast<size_t>(team)]->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) ++n;
    return n;
  }

  int Horses() const {
    int n = 0;
    for (const auto& h : game->horse)
      if (h) ++n;
    return n;
  }

  static float Ground(float x, float z) {
    auto* terrain = eng::Runtime::Get().FindObjectOfType<eng::Terrain>();
    return terrain ? terrain->SampleHeight({x, 0, z}) : 0;
  }

  sc_info* info = nullptr;
  sc_game* game = nullptr;
  sc_fight* fight = nullptr;

 private:
  static bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
  }
  static int First(const ClassGlobalUnit& u, size_t slot) {
    const auto& list = u.armor[slot];
    return list && !list->value.empty() ? list->value[0] : 0;
  }
  const ClassObject* Object(int index) const {
    return index > 0 && index < static_cast<int>(info->objects.size()) ? info->objects[static_cast<size_t>(index)].get()
                                                                       : nullptr;
  }

  int count_ = 0;
};

}  // namespace test
