#pragma once
// Horses for the riding tests: the combat fixture's battle plus a horse object (health 500,
// speed 100, agility 10), its body model (abdomen > thorax > spine_2 > bone) and the horse
// template the battle manager instances: a floating body (no gravity, height and tilt held)
// with its body and head colliders, two sound sources and a saddle point.
#include <memory>
#include <string>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/siege/sc_siege.h"
#include "combat_fixture.h"
#include "data/resources.h"
#include "engine/anim/animation.h"

namespace horse_test {

constexpr int kHorse = 5;  // object index of the horse

class HorseTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    auto object = Item(6, 0, {0, 0, 0, 0, 0, 0, 0, 0, 500, 100, 10});
    object->res_objects = std::make_shared<ResourcesTransforms>();
    object->res_objects->path = {"horse_body"};
    object->res_objects->current_transform = {&BodyModel()->transform()};
    info->objects.push_back(object);
    game->horse_object = &Template()->transform();
  }

  eng::Object* BodyModel() {
    eng::Object* model = Make("HorseBody");
    model->SetActive(false);
    model->AddComponent<eng::Animation>();
    eng::Object* abdomen = Make("abdomen", &model->transform());
    eng::Object* thorax = Make("thorax", &abdomen->transform());
    eng::Object* spine = Make("spine_2", &thorax->transform());
    spine->transform().SetLocalPosition({0, 1.4f, 0});
    Make("bone", &spine->transform());
    return model;
  }

  eng::Object* Template() {
    eng::Object* root = Make("HorseTemplate");
    root->SetActive(false);
    auto* body = root->AddComponent<eng::Rigidbody>();
    body->SetMass(400);
    body->SetUseGravity(false);
    body->SetConstraints(eng::kFreezePositionY | eng::kFreezeRotation);
    auto* h = root->AddComponent<sc_horse>();
    h->rigid_body = body;
    h->rb_constraints = eng::kFreezePositionY | eng::kFreezeRotation;
    eng::Object* hull = Make("collider", &root->transform());
    auto* box = hull->AddComponent<eng::BoxCollider>();
    box->size = eng::Vector3(0.6f, 1, 2);
    box->center = eng::Vector3(0, 1.5f, 0);
    h->collision = box;
    eng::Object* head = Make("collider_head", &root->transform());
    auto* head_box = head->AddComponent<eng::BoxCollider>();
    head_box->size = eng::Vector3(0.3f, 0.3f, 0.5f);
    head_box->center = eng::Vector3(0, 2, 1.2f);
    h->collision_head = head_box;
    for (auto* s : {&h->audio_source, &h->audio_source_voice}) {
      auto* source = root->AddComponent<eng::AudioSource>();
      source->play_on_awake = false;
      *s = source;
    }
    h->bone = &Make("saddle", &root->transform())->transform();
    return root;
  }

  // A horse at `at` facing `yaw`, started and with its body built. Its periodic work is held
  // off so a test sets speed and clip state itself.
  sc_horse* Horse(eng::Vector3 at = {}, float yaw = 0) {
    sc_horse* h = game->CreateHorse(kHorse, at, {0, yaw, 0});
    Frames(1);
    h->update_timer_01 = 1 << 30;
    return h;
  }

  // A siege engine with `seats` seats a metre apart; seat 0 drives it.
  sc_siege* Engine(int seats) {
    eng::Object* o = Make("engine");
    auto* engine = o->AddComponent<sc_siege>();
    for (int i = 0; i < seats; ++i) {
      auto p = std::make_shared<sc_siege::ClassPlace>();
      p->point = &Make("seat " + std::to_string(i), &o->transform())->transform();
      p->point->SetLocalPosition({static_cast<float>(i), 0, 0});
      p->anim = 20 + i;
      engine->place.push_back(p);
    }
    return engine;
  }
};

}  // namespace horse_test
