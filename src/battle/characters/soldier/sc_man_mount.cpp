// Mounting, riding and leaving a horse, and sitting on a siege engine's seat: the whole-body
// states between on foot and in the saddle, the rider's control of the horse, the lance
// charge's aim limit, and the seat that moves or works an engine.
#include <algorithm>
#include <cmath>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/animation/sc_animation_man.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_lookup.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "battle/siege/sc_siege.h"
#include "data/functions.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/network.h"

namespace {

using eng::Vector3;

// Used as a zero-based index, so an item list needs at least seven entries before it can hold a
// horse.
constexpr int kHorseItem = 6;         // the hero's horse in his item slots
constexpr float kHeroHorseHealth = 30;  // a horse item below this stays in the stable
constexpr float kSidePoint = 0.65f;   // where a soldier stands to mount, beside the saddle
constexpr float kSeatHeight = 0.09f;  // the pelvis's height in the saddle pose
constexpr float kStandHeight = 0.08f; // ... when stepping off
constexpr float kStepOff = 0.8f;      // where he lands, left of the horse

using soldier::AnimatorRuns;
using soldier::LanceInHand;
// Gives null for a disabled player as well as a missing one, so callers can read null as "no bone
// clip will play or end here".
sc_animation_man* BonePlayer(const sc_man& m) {
  auto* a = dynamic_cast<sc_animation_man*>(m.animation_man.get());
  return a && a->isActiveAndEnabled() ? a : nullptr;
}
// Null when there is no horse or when the stored script is of another type; callers have to test
// it.
sc_horse* HorseOf(const sc_man& m) { return dynamic_cast<sc_horse*>(m.script_horse.get()); }
sc_siege* SiegeOf(const sc_man& m) { return dynamic_cast<sc_siege*>(m.script_siege.get()); }

// The mounting clips of the bone player, by the legacy clip numbers.
void PlayBoneClip(sc_man& m, EnumAnimLegasy clip) {
  // Quietly does nothing without an active player, a battle manager or a clip in that slot. States
  // that wait for a clip to end therefore need their own way out, which Dismounting and RideStep
  // have.
  sc_animation_man* player = BonePlayer(m);
  if (!player || !m.script_game) return;
  const auto& clips = m.script_game->animation_man_clip;
  const size_t i = static_cast<size_t>(clip);
  if (i < clips.size() && clips[i]) player->PlayAnimation(clips[i].get(), 0);
}

void SetDoing(sc_man& m, int value) {
  if (m.animator) m.animator->SetInteger("doing", value);
}

// Null when the list is too short and also when the slot itself is empty.
ClassInventoryItem* HorseItem(const sc_man& m) {
  if (!m.unit || m.unit->item.size() <= static_cast<size_t>(kHorseItem)) return nullptr;
  return m.unit->item[static_cast<size_t>(kHorseItem)].get();
}

// Mounting, Dismounting and UseSiege call this first, so no swing, fight timer or raised shield
// carries over into a whole-body state.
void Unarm(sc_man& m) {
  m.KickFalse();
  m.fight = false;
  m.fight_timer = 0;
  m.Shield(false, false);
}

// Keeps the heading and drops the pitch and roll taken over from a sloping saddle or seat.
void Upright(sc_man& m) { m.transform()->SetLocalEulerAngles({0, m.transform()->rotation().eulerAngleY(), 0}); }

// The soldier's physics rests while a horse or a seat carries him.
void Carried(sc_man& m, bool on) {
  // As a trigger the capsule no longer pushes against the horse or engine it sits inside, and a
  // kinematic body is not pulled away by gravity while the steps below write its position.
  if (m.capsule_collider) m.capsule_collider->is_trigger = on;
  if (m.rigid_body) m.rigid_body->SetKinematic(on);
}

// Covers the weapon's collider against the horse's body and head. SetHorse switches it on when the
// rider is seated and off again for the same horse when he leaves, so the two calls must stay
// paired.
void IgnoreHorse(sc_man& m, sc_horse* h, bool ignore) {
  eng::Collider* trigger = m.WeaponCollider();
  if (!trigger || !h) return;
  if (h->collision) eng::Physics::IgnoreCollision(trigger, h->collision, ignore);
  if (h->collision_head) eng::Physics::IgnoreCollision(trigger, h->collision_head, ignore);
}

// False offline, so the ownership hand-over is skipped there and a horse is taken at once.
bool MineOnline(const sc_man& m) { return m.net_view && eng::Network::InRoom() && m.net_view->IsMine(); }

// The riding parameters of the animator, on every copy of a rider.
void RidingParams(sc_man& m, const sc_horse& h, float dt) {
  // The animator is used without a test, so call this only after AnimatorRuns has said yes.
  eng::Animator& a = *m.animator;
  a.SetFloat("direction_fwd", h.current_speed, 0.3f, 2 * dt);
  // A horse speed of 3 aims for 2, 6 or more is capped at 4, and -1.5 or less at -1; while
  // fighting the target is 0.
  a.SetFloat("speed", m.fight ? 0.0f : std::clamp(h.current_speed / 1.5f, -1.0f, 4.0f), 0.1f, 0.1f * dt);
  // Moves by two a second, so a full blend from the base layer to the kick layer takes half a
  // second; the two weights add up to 1.
  m.kl_weight = eng::Mathf::MoveTowards(m.kl_weight, 1, 2 * dt);
  if (const ClassGameSettings* s = m.script_game ? m.script_game->settings.get() : nullptr) {
    // The layer numbers come from settings, so they are checked against this animator before use.
    if (s->animator_base_layer >= 0 && s->animator_base_layer < a.layerCount())
      a.SetLayerWeight(s->animator_base_layer, 1 - m.kl_weight);
    if (s->animator_kick_layer >= 0 && s->animator_kick_layer < a.layerCount())
      a.SetLayerWeight(s->animator_kick_layer, m.kl_weight);
  }
}

// The pelvis's offset from its pose in the saddle (or standing), in the horse's frame.
// Without a pelvis there is nothing to wait for.
Vector3 PoseOffset(const sc_man& m, float height) {
  if (!m.pelvus) return Vector3();
  const Vector3 p = m.pelvus->localPosition();
  // A pelvis at 0.07 with a wanted height of 0.09 gives 0.02 upward, which the callers multiply by
  // ten to 0.2. Depth is left out, so movement along z never delays the end of a blend.
  return Vector3(p.x, height - p.y, 0);
}

// A horse without a saddle bone carries the rider at its own origin.
eng::Transform* Saddle(sc_horse& h) { return h.bone ? h.bone.get() : h.transform(); }

}  // namespace

// ---- horses ----

void sc_man::Mounting(sc_horse* horse) {
  // Starts the climb: it picks the side, reserves the horse and leaves the rest to RideStep. A man
  // already busy, riding or seated is refused, as is a dead horse.
  if (!horse || script_siege || script_horse || doing != EnumDoing::none || horse->death) return;
  if (MineOnline(*this) && horse->net_view && !horse->net_view->IsMine()) {
    // The horse's machine hands it over first; the frame step mounts once it is ours.
    script_horse_network = horse;
    // Nothing else has changed at this point, and script_horse is still empty, so a later call
    // passes the guard above and begins the climb.
    horse->SetOwner();
    return;
  }
  Unarm(*this);
  const Vector3 to_me = transform()->position() - horse->transform()->position();
  // Bearing of the man as seen from the horse, measured from +z. With the horse heading 90, a man
  // at bearing 120 gives 30 and mounts from the right; at 60 he gives -30 and mounts from the
  // left.
  const float yaw = eng::Mathf::Atan2(to_me.x, to_me.z) * eng::Mathf::Rad2Deg;
  mount_horse_right = Functions::AngleSingle180(yaw - horse->transform()->rotation().eulerAngleY()) >= 0;
  doing = EnumDoing::mounting_pos;
  script_horse_network = nullptr;
  script_horse = horse;
  horse->SetThrottle(0, 0);
  horse->throttle = horse->steer = 0;
  horse->script_man = this;
  // Marks the horse as taken during the climb; SetHorse clears this mark once he is its rider.
  horse->script_man_busy = this;
  Carried(*this, true);
}

// Second half of the climb, after the clip: the horse becomes his here, while RideStep still
// blends him into the saddle and then sets doing back to none.
void sc_man::Mount() {
  if (!script_horse) return;
  SetDoing(*this, 0);
  doing = EnumDoing::mounting_lerp_pos;
  // Mounting and dismounting share this timer, so each blend must restart it or the time limit
  // would strike early.
  mount_lerp_timer = 0;
  SetHorse(HorseOf(*this), false);
}

// Accepted only from a settled ride, so it cannot interrupt a climb or start twice. The horse is
// stopped first because RideStep passes on no steering in this state.
void sc_man::Dismounting() {
  sc_horse* h = HorseOf(*this);
  if (!h || doing != EnumDoing::none) return;
  Unarm(*this);
  doing = EnumDoing::dismounting;
  SetDoing(*this, 1);
  h->SetThrottle(0, 0);
  h->throttle = h->steer = 0;
  PlayBoneClip(*this, EnumAnimLegasy::dismounting);
  // With no animator and no bone player there is no clip to wait for, so he is put on foot
  // straight away.
  if (!AnimatorRuns(*this) && !BonePlayer(*this)) DismountEnd();
}

// The horse stays attached during this blend because RideStep places the man relative to it;
// DismountEnd lets it go.
void sc_man::Dismount() {
  if (!script_horse) return;
  SetDoing(*this, 0);
  doing = EnumDoing::dismounting_lerp_pos;
  mount_lerp_timer = 0;
}

void sc_man::DismountEnd() {
  doing = EnumDoing::none;
  // Must come before HorseFalse, which empties script_horse and with it the way to reach the
  // horse.
  if (sc_horse* h = HorseOf(*this)) h->Dismount();
  HorseFalse();
}

// Puts the man on foot where he is, without any clip or blend; the release of the horse itself is
// in SetHorse.
void sc_man::HorseFalse() {
  doing = EnumDoing::none;
  SetDoing(*this, 0);
  Upright(*this);
  SetPosition(transform()->position());
  SetHorse(nullptr, false);
}

// The one place where rider and horse are tied together or parted: a horse seats him, null
// releases the one he has. It does nothing while he sits on an engine, whose seat governs the same
// collider and body.
void sc_man::SetHorse(sc_horse* horse, bool) {
  if (script_siege) return;
  if (horse) {
    use = EnumUse::horse;
    horse->script_man = this;
    horse->script_man_busy = nullptr;
    horse->SetTeam(team);
    if (MineOnline(*this) && horse->net_view) {
      if (!horse->net_view->IsMine()) horse->SetOwner();
      horse->SetViewID(net_view);
    }
    IgnoreHorse(*this, horse, true);
    // The horse's speed replaces his own while he rides, so a horse speed of 80 gives 8; the
    // release below restores speed_max.
    potencial_speed = horse->speed / 10;
  } else {
    use = EnumUse::none;
    if (sc_horse* old = HorseOf(*this)) {
      // Each link is cleared only if it still names this man, so a horse already claimed by
      // someone else keeps its new rider.
      if (old->script_man.get() == this) old->script_man = nullptr;
      if (old->script_man_busy.get() == this) old->script_man_busy = nullptr;
      old->SetTeam(2);
      if (MineOnline(*this)) old->man_id = 0;
      IgnoreHorse(*this, old, false);
    }
    // Ends a lance charge here because RideStep, which normally ends it, returns early once there
    // is no horse.
    KnightFalse();
    potencial_speed = speed_max;
  }
  if (player && script_game && script_game->script_player) script_game->script_player->SetHorse(horse != nullptr);
  Carried(*this, horse != nullptr);
  if (animator) animator->SetBool("horse", horse != nullptr);
  // Assigned only now because the release branch above still reads the old horse from this field.
  script_horse = horse;
  KickFalse();
}

// Spawns a horse with the man already in the saddle, without the climb. Index 0 means none, and a
// hero also needs a horse item that is healthy enough.
void sc_man::CreateHorse(int index) {
  if (index == 0 || !script_game) return;
  const ClassInventoryItem* item = unit && unit->hero ? HorseItem(*this) : nullptr;
  if (unit && unit->hero && (!item || item->health < kHeroHorseHealth)) return;
  const auto* fight = dynamic_cast<const sc_fight*>(script_fight.get());
  const bool field = fight && !fight->castle && script_game->horses_active && script_game->game_setting &&
                     script_game->game_setting->horses;
  // Outside an arena this needs a field battle, not a castle, with horses enabled both in the
  // manager and in the game settings.
  if (!field && !script_arena) return;
  sc_horse* h = script_game->CreateHorse(index, transform()->position(), transform()->eulerAngles());
  if (!h) return;
  script_horse = h;
  // The item's health serves as a percentage: with a full health of 300 and an item at 50 the
  // horse starts at 150. The fraction of the item's health is cut off.
  if (item) h->health = (h->health_max / 100) * static_cast<int>(item->health);
  SetHorse(h, false);
}

// Writes the value into the hero's horse item, where CreateHorse reads it for the next horse;
// other soldiers keep no record.
void sc_man::HorseDamage(int horse_health) {
  if (!unit || !unit->hero) return;
  if (ClassInventoryItem* item = HorseItem(*this)) item->health = static_cast<float>(horse_health);
}

void sc_man::HorseDeath() {
  auto* fight = dynamic_cast<sc_fight*>(script_fight.get());
  if (fight && unit && unit->hero) fight->DeathHorse(fight_unit);
}

// Runs the ride as a state machine: mounting_pos, mounting, mounting_lerp_pos, none for the
// settled ride, then dismounting and dismounting_lerp_pos. Turning and control come first, and the
// position is written last, from where the horse is now.
void sc_man::RideStep(float dt) {
  sc_horse* h = HorseOf(*this);
  if (!h) return;
  current_velocity = h->velocity;
  const bool mounting_state = doing == EnumDoing::mounting_pos || doing == EnumDoing::mounting ||
                              doing == EnumDoing::mounting_lerp_pos;
  if (mounting_state) {
    transform()->SetRotation(eng::Quaternion::Slerp(transform()->rotation(), h->transform()->rotation(), dt * 10));
    // Nobody sees him: no clip will end the climb.
    if (!AnimatorRuns(*this) && !BonePlayer(*this) && doing != EnumDoing::mounting_lerp_pos) Mount();
  }
  if (doing == EnumDoing::none) {
    // Steering reaches the horse only in the settled ride, never during a climb or descent.
    h->SetThrottle(direction_temp_simple.z, direction_temp_simple.x);
    if (knight_timer > 0) knight_timer -= dt;
    float limited;
    // The charge needs a raised shield, a horse faster than 6, a lance in hand and an expired
    // knight_timer. Losing any of these ends it on the next step.
    if (shielding && h->magnitude > 6 && LanceInHand(*this) && knight_timer <= 0) {
      if (!knight_spear) Knight();
      limited = std::clamp(rotation_hor, -40.0f, 40.0f);
    } else {
      if (knight_spear) KnightFalse();
      // An aim of 90 stays 90 here but is held to 40 during a charge.
      limited = std::clamp(rotation_hor, -160.0f, 130.0f);
    }
    // Eases toward the limit, so entering or leaving a charge swings the aim instead of snapping
    // it.
    rotation_hor_clamp = eng::Mathf::Lerp(rotation_hor_clamp, limited, dt * 5);
    if (AnimatorRuns(*this)) {
      if (aim_point_parent) aim_point_parent->SetLocalEulerAngles({rotation_ver, rotation_hor_clamp, 0});
      RidingParams(*this, *h, dt);
    } else if (lod == 0 && aim_point_parent) {
      aim_point_parent->SetLocalEulerAngles({rotation_ver, rotation_hor_clamp, 0});
    }
  }
  eng::Transform* horse_t = h->transform();
  // Reads doing afresh: when Mount was called above for an unseen man, this same step runs the
  // last blend and seats him.
  switch (doing) {
    case EnumDoing::mounting_pos:
    case EnumDoing::mounting: {
      const Vector3 side =
          horse_t->position() + horse_t->TransformDirection({mount_horse_right ? kSidePoint : -kSidePoint, 0, 0});
      if (doing == EnumDoing::mounting) {
        // Held beside the horse on each step, so he stays with it if it still moves during the
        // clip.
        transform()->SetPosition(side);
        break;
      }
      transform()->SetPosition(Vector3::Slerp(transform()->position(), side, dt * 10));
      // The clip starts only once he is within 0.05 of the mounting point, since it is made for
      // one side and one place.
      if ((transform()->position() - side).magnitude() < 0.05f) {
        SetDoing(*this, mount_horse_right ? 9 : 2);
        PlayBoneClip(*this, mount_horse_right ? EnumAnimLegasy::mounting_right : EnumAnimLegasy::mounting_left);
        doing = EnumDoing::mounting;
      }
      break;
    }
    case EnumDoing::mounting_lerp_pos: {
      const Vector3 off = PoseOffset(*this, kSeatHeight);
      // As the clip brings the pelvis into the saddle pose the offset shrinks to nothing. It
      // counts as done below 0.01, which is at most 0.1 after the factor of ten, so the switch to
      // the plain saddle position hardly shows.
      transform()->SetPosition(Saddle(*h)->position() + 10 * horse_t->TransformDirection(off));
      mount_lerp_timer += dt;
      // The clip may never bring the pelvis exactly into the saddle pose: sit down anyway.
      if (off.magnitude() < 0.01f || mount_lerp_timer > kMountLerpLimit || (!AnimatorRuns(*this) && !BonePlayer(*this)))
        doing = EnumDoing::none;
      break;
    }
    case EnumDoing::dismounting_lerp_pos: {
      const Vector3 off = PoseOffset(*this, kStandHeight);
      // Same blend as for mounting, but around a point to the horse's left, whichever side he
      // mounted from.
      transform()->SetPosition(horse_t->position() + horse_t->TransformDirection({-kStepOff, 0, 0}) +
                               10 * horse_t->TransformDirection(off));
      mount_lerp_timer += dt;
      if (off.magnitude() < 0.01f || mount_lerp_timer > kMountLerpLimit || (!AnimatorRuns(*this) && !BonePlayer(*this)))
        DismountEnd();
      break;
    }
    case EnumDoing::none:
    case EnumDoing::dismounting: {
      // Dismounting is included, so he stays in the saddle while the clip plays and leaves it only
      // in the blend that follows.
      eng::Transform* saddle = Saddle(*h);
      transform()->SetRotation(saddle->rotation());
      transform()->SetPosition(saddle->position());
      break;
    }
    default:
      break;
  }
}

// For copies of a rider: it shows the ride but sends no controls and changes no state.
void sc_man::RiderCopyStep(float dt) {
  sc_horse* h = HorseOf(*this);
  if (!h) return;
  if (AnimatorRuns(*this)) RidingParams(*this, *h, dt);
  eng::Transform* saddle = Saddle(*h);
  transform()->SetRotation(saddle->rotation());
  transform()->SetPosition(saddle->position());
}

// ---- siege seats ----

void sc_man::UseSiege(sc_siege* engine) {
  // Takes the first free seat and does nothing when all are taken. A rider has to leave his horse
  // first.
  if (!engine || script_siege || script_horse) return;
  int seat = -1;
  for (size_t i = 0; i < engine->place.size(); ++i)
    if (engine->place[i] && !engine->place[i]->man) {
      seat = static_cast<int>(i);
      break;
    }
  if (seat < 0) return;
  sc_siege::ClassPlace& p = *engine->place[static_cast<size_t>(seat)];
  Unarm(*this);
  WeaponSelect(0, false, false);
  doing = EnumDoing::force_siege;
  SetDoing(*this, p.anim);
  if (eng::Random::Range(0, 2) == 0) Action(EnumAction::siege_force);
  // Makes SeatStep glide him to the seat; without it he would jump there.
  lerp_pos = true;
  Carried(*this, true);
  use = EnumUse::siege;
  script_siege = engine;
  siege_place = seat;
  p.man = this;
  p.busy_man = this;
  engine->UpdatePlaces();
  engine->SetViewID(net_view, seat);
  // Only the man on the control seat takes ownership of the engine; the others just register their
  // view with their seat.
  if (seat == engine->controll_place) engine->SetOwner();
}

// Frees both the man and the seat, and is also how SeatStep removes him from a destroyed engine.
void sc_man::UnuseSiege() {
  use = EnumUse::none;
  doing = EnumDoing::none;
  SetDoing(*this, 0);
  SetPosition(transform()->position());
  Carried(*this, false);
  Upright(*this);
  if (auto* bot = dynamic_cast<sc_bot*>(script_bot.get())) {
    bot->other_doing = false;
    bot->can_command = true;
    WeaponSelectCurrent();
  }
  if (sc_siege* engine = SiegeOf(*this)) {
    if (siege_place >= 0 && siege_place < static_cast<int>(engine->place.size()))
      if (sc_siege::ClassPlace* p = engine->place[static_cast<size_t>(siege_place)].get()) {
        // Clears the seat only if it still holds this man, so a successor is not thrown out.
        if (p->man.get() == this) p->man = nullptr;
        if (p->busy_man.get() == this) p->busy_man = nullptr;
        p->man_id = 0;
      }
    // Nobody drives the engine any more.
    if (siege_place == engine->controll_place) engine->throttle = engine->steer = 0;
    engine->UpdatePlaces();
  }
  // Cleared last, because the steps above find the engine and the seat through these two fields.
  script_siege = nullptr;
  siege_place = 0;
}

void sc_man::SeatStep(float dt) {
  sc_siege* engine = SiegeOf(*this);
  if (!engine) return;
  current_velocity = engine->velocity;
  const sc_siege::ClassPlace* p = siege_place >= 0 && siege_place < static_cast<int>(engine->place.size())
                                      ? engine->place[static_cast<size_t>(siege_place)].get()
                                      : nullptr;
  if (p && p->point) {
    transform()->SetRotation(eng::Quaternion::Slerp(transform()->rotation(), p->point->rotation(), dt * 10));
    const Vector3 seat = p->point->position();
    if (lerp_pos) {
      // Glides at 5 units a second, so a seat one unit away takes about a fifth of a second;
      // within 0.05 he is fixed to it and follows it exactly.
      transform()->SetPosition(Vector3::MoveTowards(transform()->position(), seat, 5 * dt));
      if ((transform()->position() - seat).magnitude() < 0.05f) lerp_pos = false;
    } else {
      transform()->SetPosition(seat);
    }
  }
  const Vector3 v = engine->velocity;
  direction_transform = engine->transform()->InverseTransformDirection(v) / 3.5f;
  // Ground speed only: 1 gives a weight of 0.5, and 2 or more gives 1.
  temp_magnitude = eng::Mathf::Clamp01(Vector3(v.x, 0, v.z).magnitude() / 2);
  if (AnimatorRuns(*this)) {
    eng::Animator& a = *animator;
    a.SetFloat("direction_fwd", direction_transform.z, 0.3f, 2 * dt);
    a.SetFloat("direction_bwd", direction_transform.x, 0.3f, 2 * dt);
    // Half a unit a second, so the layers take two seconds to go from rest to full effort.
    kl_weight = eng::Mathf::MoveTowards(kl_weight, temp_magnitude, 0.5f * dt);
    if (const ClassGameSettings* s = script_game ? script_game->settings.get() : nullptr) {
      if (s->animator_base_layer >= 0 && s->animator_base_layer < a.layerCount())
        a.SetLayerWeight(s->animator_base_layer, 1 - kl_weight);
      if (s->animator_kick_layer >= 0 && s->animator_kick_layer < a.layerCount())
        a.SetLayerWeight(s->animator_kick_layer, kl_weight);
    }
  }
  // Checked at the end, since UnuseSiege drops the engine that the whole step works with.
  if (engine->death) UnuseSiege();
}
