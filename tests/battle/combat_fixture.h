#pragma once
// Small battles for the combat tests: a battle manager with two teams, a content database
// left asleep (its object inactive, so nothing loads), the HUD's damage displays, a sword,
// a parrying spear and a shield, and soldiers made of a root with a kinematic body, a
// capsule and a blade trigger reaching 1.5 ahead at chest height.
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_weapon_controller.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "data/sc_info.h"
#include "engine/net/network.h"
#include "engine/net/room_client.h"
#include "support/engine_fixture.h"

namespace combat_test {

// Object indexes of the little content database.
constexpr int kHands = 1, kSword = 2, kShield = 3, kSpear = 4;

class CombatTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Random::InitState(1);
    eng::Object* g = Make("Game");
    game = g->AddComponent<sc_game>();
    // The battle counts as set up: the tests drive soldiers, not rounds.
    game->start_game = game->create_game = game->start_mod_all = true;
    player_controller = g->AddComponent<sc_player>();
    game->script_player = player_controller;
    for (int i = 0; i < 2; ++i) game->team.push_back(std::make_shared<ClassTeam>());

    eng::Object* hud = Make("Input");
    input = hud->AddComponent<sc_input>();
    enemy_display = Make("damage enemy", &hud->transform())->AddComponent<gui_damage>();
    player_display = Make("damage player", &hud->transform())->AddComponent<gui_damage>();
    input->damage_enemy = enemy_display;
    input->damage_player = player_display;
    game->script_input = input;

    eng::Object* i = Make("Info");
    i->SetActive(false);
    info = i->AddComponent<sc_info>();
    game->script_info = info;
    // Factor 1 everywhere: a unit's health is its health skill, 100 for every fixture soldier.
    for (auto& f : info->skill_info->skill) {
      f = std::make_shared<ClassSkillInfo>();
      f->factor = 1;
    }
    info->objects = {Item(0, 0, {}), Item(4, 0, {1, 0, 0}), Item(4, 1, {20, 1, 5}), Item(3, 0, {60}),
                     Item(4, 5, {30, 2, 5})};
    info->objects[kSword]->name_index = 4;
    info->objects[kShield]->physic_material2 = EnumWeaponMaterial::Wood;
    info->objects[kSpear]->value = {1, 0};

    game->kick_type.resize(6);
    game->kick_type[0] = Kind(EnumSkill::None, false, {1.0f});
    game->kick_type[1] = Kind(EnumSkill::OneHanded, false, {1.0f, 1.5f, 2.0f});
    game->kick_type[1]->attack_direction = {0, 3, 1, 2};
    game->kick_type[5] = Kind(EnumSkill::Polearm, true, {1.0f, 1.2f});
  }

  static std::shared_ptr<ClassObject> Item(int type, int type2, std::vector<float> values) {
    auto o = std::make_shared<ClassObject>();
    o->type = type;
    o->type2 = type2;
    o->info = std::move(values);
    o->physic_material = EnumWeaponMaterialType::SwordSpear;
    o->physic_material2 = EnumWeaponMaterial::Blade;
    return o;
  }

  // An attack kind with entry 0 (no swing) and one swing per damage factor; swing i sets
  // the animator's "kick" to 10 + i, guards at (i, 0) and throws the victim to side i - 2.
  static std::shared_ptr<ClassKickType> Kind(EnumSkill skill, bool defence, std::vector<float> damage) {
    auto k = std::make_shared<ClassKickType>();
    k->skill = skill;
    k->defence = defence;
    k->shield = true;
    k->direction.push_back(std::make_shared<ClassKickDirection>());
    for (size_t i = 0; i < damage.size(); ++i) {
      auto d = std::make_shared<ClassKickDirection>();
      d->animation = 10 + static_cast<int>(i) + 1;
      d->damage = damage[i];
      d->direction = eng::Vector2(static_cast<float>(i + 1), 0);
      d->hit_direction = eng::Vector2(static_cast<float>(i) - 1, 0);
      k->direction.push_back(d);
    }
    return k;
  }

  static std::shared_ptr<ClassGlobalUnit> Unit(int level) {
    auto u = std::make_shared<ClassGlobalUnit>();
    u->level = level;
    u->skills = std::make_shared<ClassSkills>();
    for (auto& s : u->skills->skill) s = std::make_shared<ClassSkill>();
    u->skills->skill[0]->score = 100;
    for (auto& s : u->skills->base_skill) s = std::make_shared<ClassBaseSkill>();
    return u;
  }

  std::shared_ptr<ClassWeapon> Weapon(int index, sc_weapon_controller* trigger) {
    auto w = std::make_shared<ClassWeapon>();
    w->index = index;
    w->info = info->objects[static_cast<size_t>(index)];
    w->kick_type = game->kick_type[static_cast<size_t>(w->info->type2)];
    if (trigger) {
      w->weapon_controller = trigger;
      w->weapon_collider = trigger->collision.get();
    }
    return w;
  }

  // A soldier at `at` turned `yaw` degrees about y, listed with the battle manager, holding
  // `weapon` (a blade trigger, off until a swing or a parry turns it on).
  sc_man* Soldier(const std::string& name, int team, eng::Vector3 at, float yaw, int weapon = kSword) {
    eng::Object* root = Make(name);
    root->layer = 11 + team;
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles({0, yaw, 0});
    auto* body = root->AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = root->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = eng::Vector3(0, 0.9f, 0);
    auto* m = root->AddComponent<sc_man>();
    m->rigid_body = body;
    m->capsule_collider = capsule;
    m->script_game = game;
    m->script_info = info;
    m->team = team;
    m->team_enemy = 1 - team;
    m->unit = Unit(1);
    m->health = m->health_max = 100;

    eng::Object* blade = Make(name + " blade", &root->transform());
    blade->layer = 13 + team;
    blade->transform().SetLocalPosition({0.2f, 1.3f, 0.3f});
    auto* box = blade->AddComponent<eng::BoxCollider>();
    box->is_trigger = true;
    box->size = eng::Vector3(0.1f, 0.1f, 1.2f);
    box->center = eng::Vector3(0, 0, 0.6f);
    box->SetEnabled(false);
    auto* trigger = blade->AddComponent<sc_weapon_controller>();
    trigger->collision = box;
    trigger->script_man = m;
    eng::Object* tip = Make(name + " tip", &blade->transform());
    tip->transform().SetLocalPosition({0, 0, 1.0f});
    trigger->hit_point = &tip->transform();
    m->weapon_controller = trigger;
    m->weapon = {Weapon(kHands, nullptr), Weapon(weapon, trigger)};
    m->current_weapon = m->weapon.back();
    m->weapon_index = 1;
    m->current_weapon_index = weapon;

    game->man.push_back(m);
    game->team[static_cast<size_t>(team)]->man.push_back(m);
    return m;
  }

  // A shield on the soldier's arm, half a metre in front of him: the model with its mesh
  // part "root/root/default" and its collider (tag "shield", layer 31, off until raised).
  eng::Collider* GiveShield(sc_man* m) {
    eng::Object* model = Make(m->gameObject()->name.str() + " shield", m->transform());
    model->transform().SetLocalPosition({0, 1.2f, 0.45f});
    eng::Object* r1 = Make("root", &model->transform());
    eng::Object* r2 = Make("root", &r1->transform());
    Make("default", &r2->transform());
    eng::Object* c = Make("collider", &model->transform());
    c->tag = "shield";
    c->layer = 31;
    auto* box = c->AddComponent<eng::BoxCollider>();
    box->size = eng::Vector3(0.7f, 0.9f, 0.05f);
    box->SetEnabled(false);
    m->shield = &model->transform();
    m->shield_collider = box;
    m->have_shield = true;
    m->current_shield = kShield;
    m->shield_health = m->shield_health_max = 60;
    return box;
  }

  // The melee damage a swing of this attacker deals a resting target, before the roll.
  static float SwingPower(const sc_man& attacker) {
    const auto& swing = attacker.current_weapon->kick_type->direction[static_cast<size_t>(attacker.kick_index)];
    return swing->damage * (attacker.current_weapon->info->info[0] + 2.0f * static_cast<float>(attacker.weapon_skill) +
                            static_cast<float>(attacker.power));
  }

  static eng::NetworkPlayerPtr Player(int actor, bool local) {
    auto p = std::make_shared<eng::NetworkPlayer>();
    p->actor_number = actor;
    p->nick_name = "p" + std::to_string(actor);
    p->is_local = local;
    return p;
  }

  // In a room of players 1 (here), 2 and 3, player 1 the master.
  void EnterRoom() {
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false), Player(3, false)}, 1);
  }
  // A view owned by that actor (0: the room's); with an id, findable by it.
  static eng::NetworkView* GiveView(sc_man* m, int owner_actor, int view_id = 0) {
    auto* view = m->gameObject()->AddComponent<eng::NetworkView>();
    view->owner_actor = owner_actor;
    m->net_view = view;
    if (view_id > 0) {
      view->view_id = view_id;
      eng::detail::IndexView(view);
    }
    return view;
  }

  sc_game* game = nullptr;
  sc_player* player_controller = nullptr;
  sc_input* input = nullptr;
  gui_damage* enemy_display = nullptr;
  gui_damage* player_display = nullptr;
  sc_info* info = nullptr;
};

}  // namespace combat_test
