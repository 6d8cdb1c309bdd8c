// Every harm done to a soldier: hit points through armour, height and difficulty, the hit
// reaction, the damage reaching every copy, burning, and the death that hands the body to
// the corpse handling. Also who may send the blows' remote calls.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/animation/sc_animation_clip.h"
#include "battle/characters/animation/sc_animation_man.h"
#include "battle/characters/soldier/sc_blow_check.h"
#include "battle/characters/soldier/sc_body_death.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_lookup.h"
#include "battle/characters/soldier/sc_weapon_controller.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/render/renderer.h"

namespace {

// The weapon materials a blow can carry (EnumWeaponMaterialType), -1 for none.
constexpr int kLastWeaponMaterial = static_cast<int>(EnumWeaponMaterialType::Arrow);
constexpr int kLastDamageType = static_cast<int>(EnumDamageType::explosion);

// Measured from the z axis towards x, which is why x goes first into Atan2: (1, 0, 0) gives 90
// degrees and (0, 0, 1) gives 0. The y part is ignored.
float YawOf(const eng::Vector3& v) { return eng::Mathf::Atan2(v.x, v.z) * eng::Mathf::Rad2Deg; }

// The bone player's reaction or death clip: set[kind] -> tree[height band] -> clip[side + 1];
// none where the tables lack it.
sc_animation_clip* BoneClip(const std::vector<std::shared_ptr<CustomAnimTreeArray>>& sets, int kind,
                            eng::Vector2 at) {
  // A side of -1 becomes column 0, so at = (-1, 3) reads row 3, column 0.
  const int row = eng::Mathf::TruncOrZero(at.y), column = eng::Mathf::TruncOrZero(at.x) + 1;
  if (kind < 0 || kind >= static_cast<int>(sets.size()) || !sets[static_cast<size_t>(kind)]) return nullptr;
  const auto& trees = sets[static_cast<size_t>(kind)]->tree;
  if (row < 0 || row >= static_cast<int>(trees.size()) || !trees[static_cast<size_t>(row)]) return nullptr;
  const auto& clips = trees[static_cast<size_t>(row)]->anim;
  if (column < 0 || column >= static_cast<int>(clips.size())) return nullptr;
  // An empty entry or a clip of another class comes out as null, just like an index outside the
  // tables.
  return dynamic_cast<sc_animation_clip*>(clips[static_cast<size_t>(column)].get());
}

}  // namespace

// Signed yaw from the soldier's facing to the point, 0 straight ahead. CalculateHit and HitEnemy
// take an absolute value under 90 as in front, and CalculateHit also reads the sign as a side.
float sc_man::YawDifference(const eng::Vector3& point) const {
  return Functions::AngleSingle180(YawOf(point - transform()->position()) - transform()->rotation().eulerAngleY());
}

// ---- who may send a blow ----

bool sc_man::AcceptBlowCall(const char* call, bool shield_hit, int attacker) const {
  // Gathers the victim as this machine sees it and leaves the verdict to blow::Accept. DamageNet
  // and HitVisualNet both return before changing anything when the answer is no.
  blow::Victim victim;
  victim.view = net_view.get();
  victim.game = script_game.get();
  victim.team = team;
  victim.position = transform()->position();
  victim.speed = current_velocity.magnitude();
  // A rider is judged by his horse's velocity, which replaces his own current_velocity.
  if (const auto* h = dynamic_cast<const sc_horse*>(script_horse.get())) victim.speed = h->velocity.magnitude();
  victim.name = gameObject()->name.str();
  return blow::Accept(call, shield_hit ? blow::Target::Shield : blow::Target::Soldier, victim, attacker);
}

bool sc_man::AcceptOwnerCall(const char* call) const {
  if (Functions::SentByActor(net_view.get(), false)) return true;
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  eng::LogWarning(std::string(call) + " on " + gameObject()->name.str() + ": dropped, sent by player " +
                  std::to_string(sender->actor_number) + " who does not run the soldier");
  return false;
}

// ---- sounds of the damage code ----

const ClassAudioClip* sc_man::VoicePool(const std::vector<std::shared_ptr<ClassAudioClip>>& pool) const {
  // The pool is indexed by unit->man. Without a unit, or with an index outside the pool, the
  // answer is null and PlayPoolClip stays silent.
  if (!unit || unit->man < 0 || unit->man >= static_cast<int>(pool.size())) return nullptr;
  return pool[static_cast<size_t>(unit->man)].get();
}

void sc_man::PlayPoolClip(const ClassAudioClip* entry, bool voice) {
  // A null entry is an ordinary case: VoicePool and ContactSound return it when their tables hold
  // no sound.
  if (!entry || entry->sound.empty() || !SoundAllowed()) return;
  const eng::AssetPath& path = entry->sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(entry->sound.size())))];
  const eng::AssetRef<eng::AudioClip> clip = eng::Resources::Load<eng::AudioClip>(path.path);
  if (voice)
    PlaySoundEffectVoice(clip, entry->volume, false);
  else
    PlaySoundEffect(clip, entry->volume);
}

// ApplyDamage starts this by name through Invoke, so the string there has to change along with the
// method.
void sc_man::HitSound() {
  if (script_game) PlayPoolClip(VoicePool(script_game->sound_hit_damage), true);
}

// ---- damage ----

void sc_man::Hit(float power, eng::Vector3 position, int material, sc_man* killer, int direction) {
  Damage(power, position, material, killer, direction, EnumDamageType::none);
  // The walker is told after the damage and whatever its outcome, even when Damage returned 0.
  if (auto* walker = dynamic_cast<sc_bot_town*>(script_bot_town.get())) walker->Attacked(killer);
}

// Runs where the blow is worked out: the damage is rolled once here, and the finished number goes
// to the other machines, so they don't roll their own. Returns the whole points of the blow, which
// can exceed the health that was left, or 0 for a dead soldier or an unusable power.
int sc_man::Damage(float power, eng::Vector3 position, int material, sc_man* killer, int direction,
                   EnumDamageType type) {
  if (death) return 0;
  // A negative power would add health in ApplyDamage, and NaN or infinity would run through the
  // whole formula and out to the other machines.
  if (!std::isfinite(power) || power < 0) {
    eng::LogWarning("Damage on " + gameObject()->name.str() + ": a power of " + std::to_string(power) + " does nothing");
    return 0;
  }
  // Zero is what the height formula below reads as a blow without a position.
  if (!eng::IsFinite(position)) position = eng::Vector3::zero();

  const float height = capsule_collider ? capsule_collider->height.get() : 0.0f;
  // 0 at the top of the head, the whole height at the feet; a damage without a position counts 1.
  const float h = position == eng::Vector3::zero()
                      ? 1.0f
                      : eng::Mathf::Clamp(transform()->position().y + height - position.y, 0.0f, height);
  // Example: power 100 rolls between 100 and 150. A roll of 120 against armor 50, one unit below
  // the top of the head, gives 120 / 1.5 / 2 = 40; at the very top h is 0 and the result is 80.
  // Negative armor counts as 0, so it cannot raise the damage.
  float d = eng::Random::Range(power, 1.5f * power) / (eng::Mathf::Max(armor, 0.0f) / 100 + 1) / (h + 1);
  // Difficulty touches only the damage the player takes: 0 leaves about a third of it, 2 about all
  // of it.
  if (player && script_info) d *= static_cast<float>(script_info->difficulty + 1) * 0.3333f;
  // Capped at the health left, so overkill earns nothing: d = 900 on 50 health counts as 50, and
  // DamageMan gets 50 / 10 = 5.
  const float experience = eng::Mathf::Clamp(d, 0.0f, static_cast<float>(eng::Mathf::Max(health, 0)));

  // Fire and oil set the man alight only above a power of 2000, and then on one roll of two.
  // Otherwise the damage stands but loses its type, so ApplyDamage lights nothing.
  if ((type == EnumDamageType::fire || type == EnumDamageType::oil) && !(power > 2000 && eng::Random::Range(0, 2) == 0))
    type = EnumDamageType::none;

  // A reaction needs a tenth of the full health or a killing blow. With health_max 200, d = 20
  // gives 100 / (200 / 20) = 10 and counts, while d = 19 gives 9.5 and does not.
  if (100.0f / (static_cast<float>(health_max) / d) >= 10 || d >= static_cast<float>(health)) {
    // Needed for a killing blow too: no reaction is shown then, but Death reads hit_type and
    // hit_direction to choose the fall.
    CalculateHit(position, killer, direction);
    if (doing == EnumDoing::none && d < static_cast<float>(health)) HitVisual(hit_type, hit_direction, blow::AttackerId(killer));
  }

  // Others, not All: this machine applies the damage itself in the next step, and All would take
  // the health twice.
  if (net_view)
    net_view->RPC("DamageNet", eng::RpcTarget::Others, {d, material, static_cast<int>(type), blow::AttackerId(killer)});
  ApplyDamage(d, material, static_cast<int>(type));
  // Called only where the blow was worked out, while DamageManAll in ApplyDamage runs on each
  // machine that applies it.
  if (script_game)
    script_game->DamageMan(this, killer, eng::Mathf::TruncOrZero(d), eng::Mathf::TruncOrZero(experience / 10));
  return eng::Mathf::TruncOrZero(d);
}

// Receives the call sent by Damage, so the parameters must keep the order of the list there.
void sc_man::DamageNet(float damage, int material, int type, int attacker) {
  if (!AcceptBlowCall("DamageNet", false, attacker)) return;
  // Checked before the type is cast to its enum and the damage subtracted. Material -1 is valid:
  // HitMan passes it because it plays the contact sound itself.
  if (!std::isfinite(damage) || damage < 0 || material < -1 || material > kLastWeaponMaterial || type < 0 ||
      type > kLastDamageType) {
    eng::LogWarning("DamageNet on " + gameObject()->name.str() + ": dropped, damage " + std::to_string(damage) +
                    " of material " + std::to_string(material) + " and type " + std::to_string(type));
    return;
  }
  ApplyDamage(damage, material, type);
}

void sc_man::ApplyDamage(float damage, int material_hit, int type) {
  // A call that arrives after the death is dropped here, so it neither lights the body nor takes
  // more health.
  if (death) return;
  // The soldier's own material picks the row of the sound table and the weapon's picks the column.
  if (material_hit >= 0) PlayPoolClip(ContactSound(EnumWeaponHit::man, material, material_hit), false);
  if (eng::Random::Range(0, 2) == 0) Invoke("HitSound", 0.5f);
  switch (static_cast<EnumDamageType>(type)) {
    case EnumDamageType::oil:
      CreateSmolaMan();
      break;
    case EnumDamageType::fire:
      CreateFireMan();
      break;
    case EnumDamageType::explosion:
      // The strength grows with the damage up to a limit: 400 gives 0.2, 600 and more give 0.3.
      if (player && script_game && script_game->script_camera)
        script_game->script_camera->ExplosionEffect(eng::Mathf::Clamp(damage / 2000, 0.0f, 0.3f));
      break;
    default:
      break;
  }
  // The fraction is dropped, so 0.8 takes nothing. Health is whole, so this agrees with the d >=
  // health test in Damage: 50.7 on 50 health takes 50 and kills. The saturated sum keeps a huge
  // damage from wrapping round to positive health.
  health = eng::Mathf::AddSaturated(health, -eng::Mathf::TruncOrZero(damage));
  if (health <= 0) Death();
  // After Death, so the accounts see the killing blow's soldier dead.
  if (script_game) script_game->DamageManAll(this, eng::Mathf::TruncOrZero(damage));
}

// ---- hit reactions ----

void sc_man::CalculateHit(const eng::Vector3& position, sc_man* killer, int direction) {
  // Fills hit_type and hit_direction and sends nothing. Front or back depends on where the killer
  // stands, or on the blow's point when there is no killer.
  const eng::Vector3 self = transform()->position();
  const eng::Vector3 reference = killer ? killer->transform()->position() : position;
  float a = eng::Mathf::Abs(YawDifference(reference));
  const float height = capsule_collider ? capsule_collider->height.get() : 0.0f;
  hit_direction.x = static_cast<float>(direction);
  // Height band from 0 at the feet to 4 at the top: a blow 1.35 up a body of 1.8 gives
  // RoundToInt(3.0) = 3.
  hit_direction.y = height > 0 ? static_cast<float>(eng::Mathf::Clamp(
                                     eng::Mathf::RoundToInt(4 * (position.y - self.y) / height), 0, 4))
                               : 0.0f;
  // Callers pass -2 when they don't know the side. It then comes from the blow's point: 45 degrees
  // gives -1, -45 gives 1, anything within 30 gives 0. Front or back is judged from that point as
  // well, not from the killer.
  if (direction < -1) {
    const float c = YawDifference(position);
    hit_direction.x = c > 30 ? -1.0f : (c < -30 ? 1.0f : 0.0f);
    a = eng::Mathf::Abs(c);
  }
  hit_type = a < 90 ? 1 : 2;
}

void sc_man::HitVisual(int hit_kind, eng::Vector2 hit_at, int attacker) {
  // A reaction takes no health, so it can go to All, and the sender passes the same checks as
  // everyone else. Without a view the method is called directly.
  if (net_view)
    net_view->RPC("HitVisualNet", eng::RpcTarget::All, {hit_kind, hit_at, attacker});
  else
    HitVisualNet(hit_kind, hit_at, attacker);
}

void sc_man::HitVisualNet(int hit_kind, eng::Vector2 hit_at, int attacker) {
  if (!AcceptBlowCall("HitVisualNet", false, attacker)) return;
  // These are the ranges the clip tables are laid out for; the values go straight to the animator
  // or to BoneClip.
  if ((hit_kind != 1 && hit_kind != 2) || !std::isfinite(hit_at.x) || !std::isfinite(hit_at.y) || hit_at.x < -1 ||
      hit_at.x > 1 || hit_at.y < 0 || hit_at.y > 4) {
    eng::LogWarning("HitVisualNet on " + gameObject()->name.str() + ": dropped, reaction " + std::to_string(hit_kind) +
                    " at (" + std::to_string(hit_at.x) + ", " + std::to_string(hit_at.y) + ")");
    return;
  }
  if (death) return;
  // The soldier's own swing and shield are broken off first. Once hit is set, Kick and StartKick
  // refuse until HitFalse.
  KickFalse();
  Shield(false, false);
  if (animator && animator_enabled) {
    // The reaction clip ends it through the event relay.
    animator->SetInteger("hit", hit_kind);
    animator->SetFloat("direction_hit_x", hit_at.x);
    animator->SetFloat("direction_hit_y", hit_at.y);
  } else {
    if (auto* bones = dynamic_cast<sc_animation_man*>(animation_man.get()); bones && animation_man_enabled && script_game)
      bones->PlayAnimation(BoneClip(script_game->custom_anim_hit, hit_kind, hit_at), 1);
    // No animator clip ends the reaction on this path. Without the timer hit would stay set and
    // block further swings.
    Invoke("HitFalse", 0.5f);
  }
  // Machines that only receive the blow don't run CalculateHit, so this is where their Death gets
  // the kind and the side from.
  hit_type = hit_kind;
  hit_direction = hit_at;
  hit = true;
  update_arrow = false;  // a drawn arrow is let down
}

void sc_man::HitFalse() {
  if (animator) animator->SetInteger("hit", 0);
  hit = false;
}

// ---- burning ----

namespace {

// One flame at a time: while fire_man is set, a new ignition only resets the timer and keeps the
// first effect and its damage figure. Fire on a man already burning with oil leaves the 800.
void Burn(sc_man& man, bool oil) {
  man.fire_man_timer = 0;  // burns 5 s more
  if (man.fire_man || !man.script_game) return;
  eng::Transform* effect = oil ? man.script_game->smola_man.get() : man.script_game->fire_man.get();
  if (!effect) return;
  // The effect is made a child of the soldier, so it moves with him.
  eng::Object* o = eng::Runtime::Get().Instantiate(*effect->gameObject(), man.transform());
  if (!o) return;
  man.fire_man = &o->transform();
  man.fire_man_damage = oil ? 800.0f : 200.0f;
  const ClassAudioClip* entry = man.VoicePool(man.script_game->sound_fire_damage);
  auto* source = o->GetComponent<eng::AudioSource>();
  if (source && entry && !entry->sound.empty() && man.SoundAllowed()) {
    const int pick = eng::Random::Range(0, static_cast<int>(entry->sound.size()));
    source->clip = eng::Resources::Load<eng::AudioClip>(entry->sound[static_cast<size_t>(pick)].path);
    source->SetVolume(entry->volume);
    source->Play();
  }
  // Counted from the lighting: resetting fire_man_timer does not lengthen the life of this object.
  eng::Destroy(o, 10);
}

}  // namespace

void sc_man::CreateFireMan() { Burn(*this, false); }
void sc_man::CreateSmolaMan() { Burn(*this, true); }

// ---- death ----

void sc_man::Death() {
  // The flag is set before anything else, so the steps below cannot lead back in, and later damage
  // and reactions are turned away.
  if (death) return;
  death = true;
  SetEnabled(false);  // no more frame steps
  if (animator) {
    // The killing blow plays no reaction; its side still chooses the fall.
    animator->SetInteger("hit", hit_type);
    animator->SetBool("death", true);
    // The fall has to play out off camera too, or the body would still be standing when the view
    // turns back.
    animator->cullingMode = eng::AnimatorCullingMode::AlwaysAnimate;
  }
  ik_weight = 0;

  if (script_bot) eng::Destroy(script_bot.get());
  if (player && script_game) script_game->PlayerDeath();

  // The squad display may sit on the soldier's own object, and switching that off would hide the
  // body with it.
  if (script_squad_gui && script_squad_gui->gameObject() != gameObject()) script_squad_gui->gameObject()->SetActive(false);
  if (text_name) text_name->SetEnabled(false);

  if (script_siege) UnuseSiege();
  if (current_take_object != 0) DropObject();
  Doing(EnumDoing::none, 0);
  // The town's head count comes with the town walk scene.

  if (shield_collider) shield_collider->SetEnabled(false);
  if (eng::Collider* c = WeaponCollider()) c->SetEnabled(false);
  // WeaponCollider prefers the current weapon's own collider, so the trigger of the soldier's
  // controller is switched off separately.
  if (auto* w = dynamic_cast<sc_weapon_controller*>(weapon_controller.get()); w && w->collision)
    w->collision->SetEnabled(false);
  weapon_controller_enabled = false;

  if (rigid_body) {
    // The body has to leave kinematic mode before a rider's fall velocity is set below.
    rigid_body->SetKinematic(false);
    rigid_body->SetConstraints(rb_constraints);
  }
  if (auto* h = dynamic_cast<sc_horse*>(script_horse.get())) {
    // The body falls off the horse at its speed before it turns solid; the horse runs on alone.
    Invoke("InvokeActivateCollider", 0.2f);
    if (animator) animator->SetBool("horse", false);
    // Only the horizontal speed is passed on, half as much again: a horse at 8 throws its rider at
    // 12.
    if (rigid_body) rigid_body->SetVelocity(eng::Vector3(h->velocity.x * 1.5f, 0, h->velocity.z * 1.5f));
    h->ManDeath();
    HorseFalse();
  } else if (capsule_collider) {
    capsule_collider->is_trigger = false;
  }
  if (capsule_collider) {
    // The standing capsule shrinks to lying size, and the higher friction brings the body to the
    // rest that ColliderFalse waits for.
    capsule_collider->height = 0.3f;
    capsule_collider->center = eng::Vector3(0, 0.3f, 0);
    if (const auto& m = capsule_collider->material()) m->dynamicFriction = 1.5f;
  }
  if (bow_string && bow_string_pos) bow_string->SetPosition(bow_string_pos->position());

  // The whole || is the condition of the ?:, so either part alone gives the longer wait of 20 s.
  Invoke("ColliderFalse", position_point || check_grounded_timer > 0 ? 20.0f : 1.0f);
  if (auto* bones = dynamic_cast<sc_animation_man*>(animation_man.get()); bones && animation_man_used && script_game)
    bones->PlayAnimationAndEnd(BoneClip(script_game->custom_anim_death, hit_type, hit_direction));

  // The owner's machine schedules the removal. Elsewhere, or when the soldier has no view or
  // owner, the corpse component takes over the body.
  const eng::NetworkPlayerPtr owner = net_view ? net_view->owner() : nullptr;
  if (owner && owner->is_local) {
    Invoke("DestroyObjectNet", 10);  // gone on every machine
  } else if (sc_body_death* corpse = AddDeathController(); corpse && script_game) {
    // New bodies go in at the front, so the oldest is at the back.
    script_game->body_deaths.insert(script_game->body_deaths.begin(), corpse);
  }
  if (auto* fight = dynamic_cast<sc_fight*>(script_fight.get())) fight->DeathUnit(fight_unit);

  if (script_game) {
    sc_game& g = *script_game;
    g.all_deaths.push_back(transform());
    // Death removes the soldier from the game's list and from his team's list, so a loop over
    // either must not deal damage while it holds iterators into it.
    std::erase_if(g.man, [this](const eng::Ref<sc_man>& m) { return m.get() == this; });
    if (team >= 0 && team < static_cast<int>(g.team.size()) && g.team[static_cast<size_t>(team)])
      std::erase_if(g.team[static_cast<size_t>(team)]->man,
                    [this](const eng::Ref<eng::Behaviour>& m) { return m.get() == this; });
    PlayPoolClip(VoicePool(g.sound_death), true);
  }
}

void sc_man::ColliderFalse() {
  // Looks again every second until the body moves slower than 0.2, then removes its physics for
  // good. A missing rigid body ends the checks.
  if (!rigid_body) return;
  if (rigid_body->velocity().magnitude() < 0.2f) {
    eng::Destroy(rigid_body.get());
    if (capsule_collider) eng::Destroy(capsule_collider.get());
  } else {
    Invoke("ColliderFalse", 1);
  }
}

void sc_man::InvokeActivateCollider() {
  if (capsule_collider) capsule_collider->is_trigger = false;
}

// Sinks the body by 0.005 every 0.1 s, so 0.05 a second. It schedules itself again each time and
// has no end of its own.
void sc_man::DeathProcess() {
  eng::Vector3 p = transform()->position();
  p.y -= 0.005f;
  transform()->SetPosition(p);
  Invoke("DeathProcess", 0.1f);
}

// The soldier component and the animator stay 5 s more, which leaves the fall time to play.
// lod_mesh is handed over now because it goes with this component.
sc_body_death* sc_man::AddDeathController() {
  eng::Destroy(this, 5);
  if (animator) eng::Destroy(animator.get(), 5);
  ReturnTacticPoint();
  auto* corpse = gameObject()->AddComponent<sc_body_death>();
  corpse->lod_mesh = lod_mesh;
  return corpse;
}
