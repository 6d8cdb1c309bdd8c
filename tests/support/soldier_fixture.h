#pragma once
// A battle scene small enough for soldier tests: "Info" with a hand-built content database
// (clan 0 and the skill factors of the real tables: health 10, every other 1), the graphics
// options, "Game" with two teams and the movement settings, a flat ground on layer 0, and a
// soldier template built in code. Spawn makes a soldier the way the battle manager's creation
// step does: instance, fill links and unit, SetTeam; its start step runs in the next frame.
#include <memory>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "support/engine_fixture.h"

namespace test {

class SoldierFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The content and profile components stay inactive: only their data is read.
    eng::Object* services = Make("Services");
    services->SetActive(false);
    info = services->AddComponent<sc_info>();
    for (size_t i = 0; i < info->skill_info->skill.size(); ++i) {
      info->skill_info->skill[i] = std::make_shared<ClassSkillInfo>();
      info->skill_info->skill[i]->factor = i == 0 ? 10 : 1;
    }
    info->clan.push_back(std::make_shared<ClassClan>());
    options = services->AddComponent<sc_info_simple>();
    options->current_fight_opt = std::make_shared<ClassFightOpt>();
    options->current_fight_opt->lod = {0, 1, 2};
    for (bool audio : {true, true, false, false}) {
      options->current_fight_opt->lod_man.push_back(std::make_shared<ClassFOLodMan>());
      options->current_fight_opt->lod_man.back()->audio = audio;
    }

    game = Make("Game")->AddComponent<sc_game>();
    // The battle counts as set up: the tests drive soldiers, not rounds.
    game->start_game = game->create_game = game->start_mod_all = true;
    game->script_info = info;
    game->script_info_simple = options;
    game->layer_mask_static_default = 1 << 0;
    for (eng::Color c : {eng::Color(1, 0, 0, 1), eng::Color(0, 0, 1, 1)}) {
      auto team = std::make_shared<ClassTeam>();
      team->color = std::make_shared<ClassTeamColor>();
      team->color->color = c;
      game->team.push_back(team);
    }

    ground = Make("Ground");
    ground->AddComponent<eng::BoxCollider>()->size = eng::Vector3(400, 1, 400);
    ground->transform().SetPosition({0, -0.5f, 0});
  }

  // Turns the ground into a slope rising along +x by `degrees`, its surface through the origin.
  void Slope(float degrees) {
    const eng::Quaternion tilt = eng::Quaternion::Euler(0, 0, degrees);
    ground->transform().SetRotation(tilt);
    ground->transform().SetPosition(tilt * eng::Vector3(0, -0.5f, 0));
  }

  // A unit type of clan 0 with every skill and base skill at `score`, listed among its units.
  std::shared_ptr<ClassGlobalUnit> AddUnit(int score = 50) {
    auto u = std::make_shared<ClassGlobalUnit>();
    u->clan = 0;
    u->type = static_cast<int>(info->clan[0]->units.size());
    u->skills = std::make_shared<ClassSkills>();
    for (auto& s : u->skills->base_skill) {
      s = std::make_shared<ClassBaseSkill>();
      s->score = score;
    }
    for (auto& s : u->skills->skill) {
      s = std::make_shared<ClassSkill>();
      s->score = score;
    }
    info->clan[0]->units.push_back(u);
    return u;
  }
  static void SetSkill(ClassGlobalUnit& u, EnumSkill s, int score) {
    u.skills->skill.at(static_cast<size_t>(s))->score = score;
  }

  // The soldier template: root with body, capsule, soldier and three sound sources; the aim
  // pivot with its look-at point, the spine pivot and the marker sphere below it.
  eng::Object* Template() {
    if (template_) return template_;
    template_ = Make("SoldierTemplate");
    template_->SetActive(false);
    auto* body = template_->AddComponent<eng::Rigidbody>();
    body->SetMass(70);
    auto* capsule = template_->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.3f;
    auto* man = template_->AddComponent<sc_man>();
    man->optimize_grounded = true;
    man->rb_constraints = eng::kFreezeRotation;
    man->capsule_collider = capsule;
    eng::AudioSource* sources[3];
    for (auto*& s : sources) {
      s = template_->AddComponent<eng::AudioSource>();
      s->play_on_awake = false;
    }
    man->audio_source = sources[0];
    man->audio_source_voice = sources[1];
    man->audio_source_step = sources[2];
    eng::Object* aim = Make("aim", &template_->transform());
    aim->transform().SetLocalPosition({0, 1.5f, 0});
    man->aim_point_parent = &aim->transform();
    man->aim_point = &Make("aim_point", &aim->transform())->transform();
    man->rotate_object = &Make("spine", &template_->transform())->transform();
    eng::Object* sphere = Make("sphere", &template_->transform());
    sphere->SetActive(false);
    man->sphere = &sphere->transform();
    return template_;
  }

  // A soldier of `unit` on `team` at `at`, as the battle manager creates one.
  sc_man* Spawn(const std::shared_ptr<ClassGlobalUnit>& unit, int team = 0, eng::Vector3 at = {},
                const std::string& name = "soldier") {
    eng::Object* o = eng::Runtime::Get().Instantiate(*Template(), at, eng::Quaternion::identity());
    o->name = name;
    o->SetActive(true);
    auto* man = o->GetComponent<sc_man>();
    man->script_info = info;
    man->script_game = game;
    man->unit = unit;
    man->clan = unit ? unit->clan : 0;
    man->type = unit ? unit->type : 0;
    man->player_name = name;
    man->SetTeam(team);
    return man;
  }

  sc_info* info = nullptr;
  sc_info_simple* options = nullptr;
  sc_game* game = nullptr;
  eng::Object* ground = nullptr;

 private:
  eng::Object* template_ = nullptr;
};

}  // namespace test
