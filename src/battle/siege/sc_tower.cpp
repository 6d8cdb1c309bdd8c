/*
 * Drives the sc_siege engine of a wall tower. Each frame, while that engine lives, the driver
 * measures distance and angles to the engine's current enemy, moves the engine's target point onto
 * him and asks it to fire when the pitch is within limits. The enemy comes from the engine's own
 * FindEnemy, called when a countdown stored in the engine runs out. Dressing the tower with
 * materials is independent of this loop and may happen before it starts.
 */
#include "battle/siege/sc_tower.h"

#include "battle/characters/soldier/sc_man.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_drive.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

void sc_tower::Awake() {
  if (!script_siege) script_siege = GetComponent<sc_siege>();
}

void sc_tower::Start() {
  Awake();  // the engine may have joined the object after the driver
  // The random first delay keeps towers that start together from all searching in the same frame.
  if (sc_siege* s = script_siege.get()) s->find_enemy_timer = eng::Random::Range(1.0f, 3.0f);
}

void sc_tower::Update() {
  sc_siege* s = script_siege.get();
  if (!s || s->death) return;
  if (const sc_man* enemy = s->enemy_man.get()) {
    const eng::Transform& from = s->shot_point ? *s->shot_point : *s->transform();
    enemy_distance = eng::Vector3::Distance(enemy->transform()->position(), s->transform()->position());
    // Aims 1.5 above the soldier's origin, not at his feet.
    const eng::Vector3 aim = enemy->transform()->position() + eng::Vector3(0, 1.5f, 0);
    if (s->target_point) s->target_point->SetPosition(aim);
    enemy_angle = siege_drive::LookAngles(from.position(), aim);
    // Only the copy that runs the fire cycle fires: on a follower Fire would leave the
    // engine in `fire` for good.
    if (siege_drive::PitchInside(enemy_angle.x, s->angle_max) && siege_drive::RunsHere(*s)) s->Fire();
  }
  s->find_enemy_timer -= eng::Time::deltaTime();
  // Nothing in this method winds the countdown up again; while it stays at or below zero, the
  // search is called every frame.
  if (s->find_enemy_timer <= 0) s->FindEnemy();
}

void sc_tower::SetTowerMaterial(int _roof, const eng::AssetRef<eng::Material>& _tex_body,
                                const eng::AssetRef<eng::Material>& _tex_roof) {
  // Looked up here as well, since the castle may be dressed before Awake has run.
  if (!script_siege) script_siege = GetComponent<sc_siege>();
  if (eng::MeshRenderer* b = body.get()) {
    b->SetSharedMaterial(_tex_body);
    if (sc_siege* s = script_siege.get()) s->death_material = _tex_body;
  }
  eng::MeshRenderer* r = roof.get();
  if (!r) return;
  if (_roof != 0)
    r->SetSharedMaterial(_tex_roof);
  else
    r->gameObject()->SetActive(false);
}

void sc_tower::Reflect(eng::TypeBuilder<sc_tower>& t) {
  using T = sc_tower;
  t.Field("script_siege", &T::script_siege)
      .Field("roof", &T::roof)
      .Field("body", &T::body)
      .Field("target_distance", &T::target_distance)
      .Field("enemy_distance", &T::enemy_distance)
      .Field("target_angle", &T::target_angle)
      .Field("enemy_angle", &T::enemy_angle);
}
ENG_DEFINE_COMPONENT(sc_tower)
