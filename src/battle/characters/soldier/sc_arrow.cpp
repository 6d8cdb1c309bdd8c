// A projectile's flight, hits and return to its pool.
#include "battle/characters/soldier/sc_arrow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/assets/resources.h"

namespace {

constexpr int kArrowMaterial = 5;  // what hit a soldier or shield: an arrow
constexpr int kHorseMaterial = 4;
// Downward acceleration, added to the velocity once per frame in Update.
const eng::Vector3 kGravity(0, -8, 0);

// An unset reference is skipped, so a projectile may lack any of its visual stages.
void Show(const eng::Ref<eng::Transform>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

// Works in 64 bits and clamps, so a huge power saturates instead of wrapping: 40 gives 120, and
// 1000000000 gives the largest int.
int Tripled(int power) {
  const int64_t p = static_cast<int64_t>(power) * 3;
  return static_cast<int>(std::clamp<int64_t>(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An empty list gives an empty clip, which PlaySound ignores.
eng::AssetRef<eng::AudioClip> RandomClip(const std::vector<eng::AssetPath>& clips) {
  if (clips.empty()) return {};
  const auto& path = clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
  return eng::Resources::Load<eng::AudioClip>(path.path);
}

}  // namespace

// Triples before halving, and the integer division drops the fraction: power 25 does 12 to the
// body and 75 / 2 = 37 to the head.
int sc_arrow::HorseDamage(int power, bool head) { return (head ? Tripled(power) : power) / 2; }

// Launches along the current forward axis, so the projectile must be aimed before this runs.
void sc_arrow::SetVelocity() {
  velocity = transform()->forward() * speed;
  // A projectile back from a hit within half a second must keep its new flight's sound.
  CancelInvoke("DisableAudioSource");
  if (sound_fly) PlaySound(RandomClip(sound_fly->sound), sound_fly->volume, true);
}

void sc_arrow::ActivateVisual(bool on) {
  activate_visual = on;
  Show(root, on);
}

// Resets the projectile for its next flight before handing it back to the pool: flying again,
// first visual stage chosen, full timer. The root stays hidden until Update shows it in the first
// flying frame. The velocity is left alone, so a new flight needs SetVelocity.
void sc_arrow::DeActivate() {
  activate = true;
  ActivateVisual(false);
  gameObject()->SetActive(false);
  Show(transform_0, true);
  Show(transform_1, false);
  Show(transform_2, false);
  d_timer = deactivate_timer;
  if (script_game) script_game->ReturnProjectile(projectile, transform());
}

// Switches the source back on first, because DisableAudioSource may have turned it off after an
// earlier hit.
void sc_arrow::PlaySound(const eng::AssetRef<eng::AudioClip>& clip, float volume, bool loop) {
  if (!audio_source || !clip) return;
  if (!audio_source->enabled()) audio_source->SetEnabled(true);
  audio_source->clip = clip;
  audio_source->SetVolume(volume);
  audio_source->loop = loop;
  audio_source->Play();
}

void sc_arrow::StopSound() {
  if (audio_source) audio_source->Stop();
}

void sc_arrow::DisableAudioSource() {
  if (audio_source) audio_source->SetEnabled(false);
}

void sc_arrow::Start() {
  SetVelocity();
  d_timer = deactivate_timer;
}

// While activate is set the projectile flies; after a hit it only waits. The life timer runs down
// in both states and ends in DeActivate. At time scale 0 nothing moves or ages.
void sc_arrow::Update() {
  if (eng::Time::timeScale() == 0) return;
  DeltaTime = eng::Time::deltaTime();
  if (activate) {
    if (!activate_visual) ActivateVisual(true);
    eng::Transform* t = transform();
    ray_cast = false;
    // The ray is speed x frame time long even when the fall is faster: a steep drop may pass
    // through something thin.
    if (script_game) {
      ray_cast = eng::Physics::Raycast(t->position(), t->forward(), &ray_cast_hit, DeltaTime * speed,
                                       script_game->layer_mask_kick);
      // A hit on the shooter's own transform is dropped, and the projectile flies on this frame.
      if (ray_cast && script_man && ray_cast_hit.transform() == script_man->transform()) ray_cast = false;
    }
    if (ray_cast) {
      Strike();
      return;  // the life timer rests in the frame of a hit
    }
    // Spins only the model in transform_0; the projectile's own forward axis must keep following
    // the flight, since the ray is cast along it.
    if (rotate_axis != eng::Vector3::zero() && transform_0) transform_0->Rotate(rotate_axis * rotate_speed * DeltaTime);
    velocity += kGravity * DeltaTime;
    t->SetPosition(t->position() + velocity * DeltaTime);
    // Turning along the velocity bends the next frame's ray with the arc. A zero velocity has no
    // direction to look along.
    if (velocity.sqrMagnitude() > 0) t->SetRotation(eng::Quaternion::LookRotation(velocity));
  }
  if (d_timer > 0) d_timer -= DeltaTime;
  if (d_timer <= 0) DeActivate();
}

// Stops the projectile at the hit point, then picks the outcome from the component on the hit
// object's root: soldier, horse or anything else. A hit without a transform or root leaves it
// there until the timer ends.
void sc_arrow::Strike() {
  const eng::RaycastHit hit = ray_cast_hit;
  eng::Transform* t = transform();
  t->SetPosition(hit.point);
  activate = false;
  Show(transform_0, false);
  Show(transform_1, true);
  StopSound();
  // The delay leaves the source on for the impact sound that may start below.
  Invoke("DisableAudioSource", 0.5f);

  eng::Transform* collider_transform = hit.transform();
  eng::Transform* hit_root = hit.root();
  if (!collider_transform || !hit_root) return;
  sc_man* shooter = script_man.get();
  if (auto* man = hit_root->gameObject()->GetComponent<sc_man>()) {
    if (collider_transform->gameObject()->tag == "shield") {
      t->SetParent(collider_transform->parent());
      // A shield takes half the power, rounded toward zero: 25 gives 12. This branch precedes the
      // team test, so it applies to shields of either side.
      if (!fake) man->ShieldDamage(power / 2, kArrowMaterial, shooter);
    } else if (shooter && man->team == shooter->team) {
      // A teammate takes no damage, and the projectile goes straight back to the pool. Without a
      // shooter there is no team to compare, so the hit counts.
      DeActivate();
    } else {
      // A fake projectile looks the same on impact but deals no damage.
      if (!fake) man->Hit(static_cast<float>(power), hit.point, kArrowMaterial, shooter, -2);
      // Only the local player sees arrows stay in bodies; every other body hit ends at once.
      if (man->player || (shooter && shooter->player))
        StickInto(*man);
      else
        DeActivate();
    }
  } else if (auto* horse = hit_root->gameObject()->GetComponent<sc_horse>()) {
    if (!fake) {
      const bool head = collider_transform->gameObject()->name == "collider_head";
      const int damage = HorseDamage(power, head);
      if (head) power = Tripled(power);
      horse->Damage(static_cast<float>(damage), kHorseMaterial, shooter);
    }
  } else {
    // Scenery, engines and gates only ring: projectiles harm no damageable object.
    PlaySound(RandomClip(sound_round_hit), 1, false);
  }
  // Moving things carry what stuck in them.
  if (gameObject()->activeSelf() &&
      (collider_transform->gameObject()->tag == "dinamic" || hit_root->gameObject()->tag == "siege"))
    t->SetParent(collider_transform);
}

// Sinks the projectile up to 0.2 toward the nearest bone, or the soldier's own transform if none
// is found, then hangs it there so it follows the animation. The 0.1 shift is made before the
// reparenting, so it is measured in the old parent's axes, not the bone's.
void sc_arrow::StickInto(sc_man& man) {
  eng::Transform* t = transform();
  eng::Transform* bone = man.FindNearBone(t->position());
  if (!bone) bone = man.transform();
  t->SetPosition(eng::Vector3::MoveTowards(t->position(), bone->position(), 0.2f));
  eng::Vector3 local = t->localPosition();
  local.z += 0.1f;
  t->SetLocalPosition(local);
  t->SetParent(bone);
  // Without a third stage the ordinary hit model stays visible.
  if (transform_2) {
    Show(transform_1, false);
    Show(transform_2, true);
  }
}

void sc_arrow::Reflect(eng::TypeBuilder<sc_arrow>& t) {
  using T = sc_arrow;
  t.Field("script_game", &T::script_game)
      .Field("script_man", &T::script_man)
      .Field("sound_round_hit", &T::sound_round_hit)
      .Field("sound_fly", &T::sound_fly)
      .Field("audio_source", &T::audio_source)
      .Field("root", &T::root)
      .Field("transform_0", &T::transform_0)
      .Field("transform_1", &T::transform_1)
      .Field("transform_2", &T::transform_2)
      .Field("projectile", &T::projectile)
      .Field("deactivate_timer", &T::deactivate_timer)
      .Field("speed", &T::speed)
      .Field("power", &T::power)
      .Field("fake", &T::fake)
      .Field("activate", &T::activate)
      .Field("rotate_axis", &T::rotate_axis)
      .Field("rotate_speed", &T::rotate_speed)
      .Field("activate_visual", &T::activate_visual)
      .Field("velocity", &T::velocity)
      .Field("d_timer", &T::d_timer);
  // DisableAudioSource is scheduled and cancelled by name, so this string must match those in
  // Strike and SetVelocity.
  t.Method("DisableAudioSource", &T::DisableAudioSource).Method("DeActivate", &T::DeActivate);
}
ENG_DEFINE_COMPONENT(sc_arrow)
