/*
 * Collects what a melee blade touches into hit_objects, from trigger contacts and from a per-frame
 * sweep, both ending in Note. The sweep joins the blade's last pose to its present one, so last_
 * and swept_frame_ must be updated together.
 */
#include "battle/characters/soldier/sc_weapon_controller.h"

#include <algorithm>

#include "battle/characters/soldier/sc_man.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"

void sc_weapon_controller::OnTriggerStay(eng::Collider& other) { Note(&other); }

void sc_weapon_controller::Note(eng::Collider* c) {
  eng::Transform* t = c ? c->transform() : nullptr;
  if (!t) return;
  // A blade stays in contact for many frames; the search keeps one entry per transform.
  if (std::find(hit_objects.begin(), hit_objects.end(), t) == hit_objects.end()) hit_objects.push_back(t);
}

void sc_weapon_controller::Sweep(int side) {
  eng::Collider* blade = collision.get();
  if (!blade || !blade->isActiveAndEnabled()) return;
  eng::HitVolumes::Blade now;
  if (!eng::HitVolumes::BladeOf(*blade, &now)) return;
  const long long frame = eng::Time::frameCount();
  if (swept_frame_ == frame) return;  // once a frame
  // The stored pose counts only if it is one frame old: in frame 42 a pose from 41 is used, one
  // from 40 is not.
  const eng::HitVolumes::Blade& from = swept_frame_ == frame - 1 ? last_ : now;
  // As a trigger's contacts of one step: the soldiers' volumes and the world's colliders
  // together, in the order the colliders were made.
  eng::HitVolumes::Sweep(from, now, side, &found_);
  std::vector<eng::Collider*> world;
  eng::HitVolumes::OverlapWorld(blade, &world);
  if (!world.empty()) {
    found_.insert(found_.end(), world.begin(), world.end());
    std::stable_sort(found_.begin(), found_.end(), [](const eng::Collider* a, const eng::Collider* b) {
      return eng::HitVolumes::SerialOf(a) < eng::HitVolumes::SerialOf(b);
    });
  }
  for (eng::Collider* c : found_) Note(c);
  last_ = now;
  swept_frame_ = frame;
}

void sc_weapon_controller::NotePose() {
  eng::Collider* blade = collision.get();
  // This also marks the frame as swept, so a Sweep later in the same frame returns early.
  if (blade && eng::HitVolumes::BladeOf(*blade, &last_)) swept_frame_ = eng::Time::frameCount();
}

eng::Vector3 sc_weapon_controller::HitPosition() const {
  if (hit_point) return hit_point->position();
  return transform()->position();
}

void sc_weapon_controller::Reflect(eng::TypeBuilder<sc_weapon_controller>& t) {
  using T = sc_weapon_controller;
  t.Field("hit_point", &T::hit_point).Field("collision", &T::collision).Field("script_man", &T::script_man);
}
ENG_DEFINE_COMPONENT(sc_weapon_controller)
