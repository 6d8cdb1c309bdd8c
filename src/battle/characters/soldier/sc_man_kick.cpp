// Melee swings: starting one, its phases from the animation events, turning what the weapon
// trigger touched into one strike, the strike of a swing nobody sees, the lance charge, the
// contact sounds, and the soldier's own body contacts (horses, falling objects).
#include <cmath>
#include <string>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_unit.h"
#include "battle/characters/soldier/sc_weapon_controller.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/network.h"
#include "engine/physics/hit_volumes.h"

namespace {

// The swing entry of a kick type, or null.
const ClassKickDirection* SwingOf(const std::shared_ptr<ClassWeapon>& weapon, int index) {
  // Null stands for a missing weapon or kick type, an index outside the list and an empty entry
  // alike; CalculateDamage turns it into no damage.
  if (!weapon || !weapon->kick_type) return nullptr;
  const auto& d = weapon->kick_type->direction;
  if (index < 0 || index >= static_cast<int>(d.size())) return nullptr;
  return d[static_cast<size_t>(index)].get();
}

int MaterialOf(const std::shared_ptr<ClassWeapon>& weapon) {
  // ContactSound finds no sound for -1, so a weapon without info strikes silently.
  return weapon && weapon->info ? static_cast<int>(weapon->info->physic_material) : -1;
}

// Used when blade meets blade; contacts with anything else go by MaterialOf.
int Material2Of(const std::shared_ptr<ClassWeapon>& weapon) {
  return weapon && weapon->info ? static_cast<int>(weapon->info->physic_material2) : -1;
}

// A missing entry counts as 0. The code below reads entry 0 as the base damage, 1 as the reach and
// 2 as the stamina a swing costs.
float InfoOf(const std::shared_ptr<ClassWeapon>& weapon, size_t i) {
  if (!weapon || !weapon->info || i >= weapon->info->info.size()) return 0;
  return weapon->info->info[i];
}

// Surfaces a blade rings on differently, by the physics material's name.
int SurfaceMaterial(eng::Transform* touched) {
  eng::Collider* c = touched ? touched->gameObject()->GetComponent<eng::Collider>() : nullptr;
  if (!c || !c->effectiveMaterial()) return 0;
  std::string name = c->effectiveMaterial()->name;
  // A collider's private copy of a material carries this suffix. Cut off, "Stone (Instance)"
  // compares equal to "Stone".
  const std::string instance = " (Instance)";
  if (name.size() > instance.size() && name.compare(name.size() - instance.size(), instance.size(), instance) == 0)
    name.resize(name.size() - instance.size());
  if (name == "Stone") return 1;
  if (name == "Wood") return 2;
  if (name == "Metal") return 3;
  return 0;
}

constexpr int kLastWeaponHit = static_cast<int>(sc_man::EnumWeaponHit::other);

}  // namespace

// The current weapon's own controller comes before the soldier's. One of another class falls
// through to the second choice, and the result may be null.
sc_weapon_controller* sc_man::WeaponTrigger() const {
  if (current_weapon && current_weapon->weapon_controller)
    if (auto* w = dynamic_cast<sc_weapon_controller*>(current_weapon->weapon_controller.get())) return w;
  return dynamic_cast<sc_weapon_controller*>(weapon_controller.get());
}

// The answer follows current_weapon, so StartKick and EndKick reach the same collider only if the
// weapon is not changed between them. End a swing before changing it.
eng::Collider* sc_man::WeaponCollider() const {
  if (current_weapon && current_weapon->weapon_collider)
    if (auto* c = dynamic_cast<eng::Collider*>(current_weapon->weapon_collider.get())) return c;
  sc_weapon_controller* w = WeaponTrigger();
  return w ? w->collision.get() : nullptr;
}

void sc_man::ListHitVolumes() {
  if (capsule_collider) eng::HitVolumes::Add(capsule_collider.get(), team);
  if (shield_collider) eng::HitVolumes::Add(shield_collider.get(), team);
  // A blade is either swept through HitVolumes or left to the physics world, not both, so a
  // contact has a single source. Switching the mode needs this method to run again for each
  // soldier.
  const bool sweep = sc_weapon_controller::sweep_blades;
  auto blade = [&](eng::Collider* c) {
    if (!c) return;
    c->SetInDynamicWorld(!sweep);
    if (sweep)
      eng::HitVolumes::Add(c, team);
    else
      eng::HitVolumes::Remove(c);
  };
  // The same collider can be reached by more than one of these three ways, so blade() may run
  // twice for it.
  if (weapon_controller) blade(weapon_controller->gameObject()->GetComponent<eng::Collider>());
  if (auto* w = dynamic_cast<sc_weapon_controller*>(weapon_controller.get())) blade(w->collision.get());
  for (const auto& w : weapon)
    if (w) blade(dynamic_cast<eng::Collider*>(w->weapon_collider.get()));
}

// ---- a swing ----

void sc_man::Kick(int requested) {
  // Picks the swing and starts its animation; the blade goes live only in StartKick. A swing under
  // way, a hit reaction or any other doing refuses the call.
  if (kick_index != 0 || hit || doing != EnumDoing::none) return;
  if (script_game && current_take_object > 0 &&
      current_take_object < static_cast<int>(script_game->take_object.size())) {
    const auto& carried = script_game->take_object[static_cast<size_t>(current_take_object)];
    if (carried && carried->doing) return;  // both hands hold it
  }
  // Written as a negation so that a NaN stamina is refused as well.
  if (!(stamina > 0)) return;
  if (!current_weapon || !current_weapon->kick_type) return;
  const ClassKickType& kt = *current_weapon->kick_type;
  const int swings = static_cast<int>(kt.direction.size());
  if (swings < 2) return;  // entry 0 is "no swing": a kind without swings cannot strike
  // A request of 0 is valid and leaves the choice to the code below.
  if (requested < 0 || requested >= swings) {
    eng::LogWarning("Kick on " + gameObject()->name.str() + ": swing " + std::to_string(requested) +
                    " is not one of the weapon's " + std::to_string(swings - 1));
    return;
  }

  // The refusals all lie above this point, so a refused Kick leaves the soldier's state as it was.
  shoot = false;
  kick = true;
  kick_hit = false;
  can_attack = false;
  // StartKick does nothing while the shield is up, so it has to come down first.
  Shield(false, false);
  if (!fight && doing == EnumDoing::none) {
    fight = true;
    fight_timer = 0;
  }
  if (doing_local == EnumDoingLocal::cheer) DoingLocalFalse();

  int swing = requested;
  // Example: attack_direction 2 with the table {0, 3, 1} gives swing 1. A direction outside the
  // table, or an entry that names no real swing, ends in a random one from 1 to swings - 1.
  if (swing == 0) {
    if (attack_direction > 0 && attack_direction < static_cast<int>(kt.attack_direction.size()))
      swing = kt.attack_direction[static_cast<size_t>(attack_direction)];
    if (swing < 1 || swing >= swings) swing = eng::Random::Range(1, swings);
  }
  kick_index = swing;
  if (animator) {
    animator->SetInteger("kick", kt.direction[static_cast<size_t>(swing)] ? kt.direction[static_cast<size_t>(swing)]->animation : 0);
    animator->SetBool("can_attack", false);
  }
}

void sc_man::StartKick() {
  // The shield may have come up or a blow landed since Kick. The blade then stays off and the
  // swing costs no stamina.
  if (shielding || hit) return;
  AttackSound();
  StaminaWeapon();
  if (eng::Collider* c = WeaponCollider()) {
    c->SetEnabled(true);
    weapon_controller_enabled = true;
  }
}

// Switches off the blade only. kick_index stays set, so Kick still sees a swing under way until
// KickFalse.
void sc_man::EndKick() {
  if (eng::Collider* c = WeaponCollider()) {
    c->SetEnabled(false);
    weapon_controller_enabled = false;
  }
}

// Ends a swing completely. HitVisualNet and HitWeapon also use it to break one off early.
void sc_man::KickFalse() {
  kick = false;
  kick_hit = false;
  lod_kicked = false;
  // Copies take kick_index from the owner's stream.
  if (is_mine) {
    kick_index = 0;
    if (animator) animator->SetInteger("kick", 0);
  }
  EndKick();
}

void sc_man::StaminaWeapon() {
  // Stamina may drop below zero here; Kick then refuses until it is positive again.
  stamina -= InfoOf(current_weapon, 2);
  stamina_timer = 3;
}

void sc_man::AttackSound() {
  if (script_game) PlayPoolClip(VoicePool(script_game->sound_attack), true);
}

// ---- resolving contacts ----

void sc_man::HitWeapon() {
  // Turns everything the trigger has touched into at most one strike per swing. Blades and shields
  // are looked for first, then the first remaining contact takes the blow.
  sc_weapon_controller* trigger = WeaponTrigger();
  // A struck swing's or a parry's contacts are thrown away: no need to look for them.
  if (trigger && !kick_hit && sc_weapon_controller::sweep_blades) trigger->Sweep(team);
  if (!trigger || trigger->hit_objects.empty()) return;
  // kick_hit marks a swing that has already struck or been parried. Its later contacts are cleared
  // so that they don't pile up for the next one.
  if (kick_hit) {
    trigger->hit_objects.clear();
    return;
  }
  // Strikes may change the lists they came from; work on a copy.
  const std::vector<eng::Ref<eng::Transform>> touched = trigger->hit_objects;

  bool broken = false;
  // A blade or a raised shield met first stops the swing, whatever else it touched.
  for (const auto& ref : touched) {
    eng::Transform* e = ref.get();
    if (!e) continue;
    if (!knight_spear) {
      if (auto* other = e->gameObject()->GetComponent<sc_weapon_controller>()) {
        const int mine = Material2Of(current_weapon);
        const int theirs = other->script_man ? Material2Of(other->script_man->current_weapon) : -1;
        // Crossed blades only ring; neither soldier is hurt. Without both materials the swing
        // still stops, but silently.
        if (mine >= 0 && theirs >= 0) HitWeaponVisual(EnumWeaponHit::weapon, mine, theirs);
        broken = true;
        break;
      }
    }
    if (e->gameObject()->tag == "shield") {
      // A shield whose root carries no sc_man still stops the swing, but nobody takes the damage.
      if (auto* defender = e->root()->gameObject()->GetComponent<sc_man>()) HitShield(defender);
      broken = true;
      break;
    }
  }

  if (!broken) {
    // A couched lance passes blades by: they take no part in a charge's strike either.
    eng::Transform* first = nullptr;
    for (const auto& ref : touched) {
      eng::Transform* e = ref.get();
      if (!e || (knight_spear && e->gameObject()->GetComponent<sc_weapon_controller>())) continue;
      first = e;
      break;
    }
    if (!first) {
      trigger->hit_objects.clear();
      return;
    }
    // A soldier is looked for on the touched object itself, a horse or a unit on its root, so any
    // collider below a horse leads to that horse.
    sc_man* victim = first->gameObject()->GetComponent<sc_man>();
    sc_horse* horse = victim ? nullptr : first->root()->gameObject()->GetComponent<sc_horse>();
    sc_unit* target = victim || horse ? nullptr : first->root()->gameObject()->GetComponent<sc_unit>();
    if (victim || horse || target) {
      if (victim)
        HitMan(victim);
      else if (horse)
        HitHorse(horse, first);
      else
        HitUnit(target);
      // The swing plays on but hurts no more.
      trigger->hit_objects.clear();
      // EndKick rather than KickFalse: the swing's index and animation run on, while kick_hit bars
      // a second strike. Outside a charge KnightKickFalse returns at once.
      KnightKickFalse();
      EndKick();
      kick_hit = true;
      return;
    }
    HitOther(first);
  }

  // A parry, a shield or a plain surface cuts the swing short, unlike a blow that lands. kick_hit
  // is set last because KickFalse clears it.
  trigger->hit_objects.clear();
  KnightKickFalse();
  KickFalse();
  kick_hit = true;
}

float sc_man::ImpactFactor(const eng::Vector3& target_position, const eng::Vector3& target_velocity) const {
  // Only the speed along the line to the target counts. Closing at 6 gives 6 * 0.5 + 1 = 4, and
  // moving apart leaves 1.
  const eng::Vector3 u = (target_position - transform()->position()).normalized();
  const eng::Vector3 v = current_velocity - target_velocity;
  float factor = eng::Mathf::Max(eng::Vector3::Dot(u, v), 0.0f) * 0.5f + 1;
  // A charge turns that 4 into 16. The flag must still be set here, so HitWeapon strikes before it
  // calls KnightKickFalse.
  if (knight_spear) factor *= 4;
  return factor;
}

float sc_man::CalculateDamage(float impact) {
  // KickFalse sets kick_index to 0 on the owner's machine, so the damage has to be worked out
  // before the swing is ended.
  const ClassKickDirection* swing = SwingOf(current_weapon, kick_index);
  if (!swing || !current_weapon->info) return 0;
  const float base = static_cast<float>(GetItemConditionInfo(current_weapon->info->type, InfoOf(current_weapon, 0)));
  // Example: swing damage 2, base 30, skill 10, power 20 and impact 1.5 give 2 * (30 + 20 + 20) *
  // 1.5 = 210.
  return swing->damage * (base + 2.0f * static_cast<float>(weapon_skill) + static_cast<float>(power)) * impact;
}

int sc_man::GetItemConditionInfo(int slot, float value) {
  // Only a hero with an item in that slot has its condition counted. Everyone else gets the plain
  // value without its fraction, so 30.9 becomes 30.
  if (unit && unit->hero && slot >= 0 && slot < static_cast<int>(unit->item.size()) &&
      unit->item[static_cast<size_t>(slot)])
    return Functions::GetItemConditionInfo(unit->item[static_cast<size_t>(slot)], value);
  return eng::Mathf::TruncOrZero(value);
}

void sc_man::HitMan(sc_man* victim) {
  if (!victim) return;
  const float d = CalculateDamage(ImpactFactor(victim->transform()->position(), victim->current_velocity));
  sc_weapon_controller* trigger = WeaponTrigger();
  const eng::Vector3 at = trigger ? trigger->HitPosition() : eng::Vector3::zero();
  const ClassKickDirection* swing = SwingOf(current_weapon, kick_index);
  // Without swing data the side is -2, which makes CalculateHit work it out from the contact
  // point.
  const int side = swing ? eng::Mathf::TruncOrZero(swing->hit_direction.x) : -2;
  // Material -1 keeps ApplyDamage from playing a contact sound, since HitWeaponVisual below plays
  // it and the blow would be heard twice.
  victim->Hit(d, at, -1, this, side);
  // Checked after the blow, so it sees a death that this strike caused; one roll in three brings
  // the laugh.
  if (victim->death && eng::Random::Range(0, 3) == 0) Action(EnumAction::laugh);
  HitWeaponVisual(EnumWeaponHit::man, victim->material, MaterialOf(current_weapon));
}

void sc_man::HitHorse(sc_horse* horse, eng::Transform* touched) {
  if (!horse) return;
  float d = CalculateDamage(ImpactFactor(horse->transform()->position(), horse->velocity));
  if (touched && touched->gameObject()->name.str() == "collider_head") d *= 3;  // the head is the weak spot
  horse->Damage(d, MaterialOf(current_weapon), this);
  if (horse->death && eng::Random::Range(0, 3) == 0) Action(EnumAction::laugh);
  HitWeaponVisual(EnumWeaponHit::horse, horse->material, MaterialOf(current_weapon));
}

void sc_man::HitUnit(sc_unit* target) {
  if (!target) return;
  // A target that takes no melee damage still sounds, and the swing is used up on it all the same.
  if (target->damage_melee) {
    const float d = CalculateDamage(ImpactFactor(target->transform()->position(), target->velocity));
    target->Damage(d, eng::Vector3::zero(), MaterialOf(current_weapon), this);
    if (target->death && eng::Random::Range(0, 3) == 0) Action(EnumAction::laugh);
  }
  HitWeaponVisual(EnumWeaponHit::siege, target->material, MaterialOf(current_weapon));
}

void sc_man::HitShield(sc_man* defender) {
  if (!defender) return;
  const float d = CalculateDamage(ImpactFactor(defender->transform()->position(), defender->current_velocity));
  // The -1 stands for no material, as in HitMan; the contact sound is made below.
  defender->ShieldDamage(eng::Mathf::TruncOrZero(d), -1, this);
  // Either soldier's reference will do. current_shield is an index into info->objects, and without
  // a valid entry there the damage stands but no sound is played.
  sc_info* info = script_info ? script_info.get() : defender->script_info.get();
  const int shield = defender->current_shield;
  if (info && shield >= 0 && shield < static_cast<int>(info->objects.size()) && info->objects[static_cast<size_t>(shield)])
    HitWeaponVisual(EnumWeaponHit::shield, static_cast<int>(info->objects[static_cast<size_t>(shield)]->physic_material2),
                    MaterialOf(current_weapon));
}

void sc_man::HitOther(eng::Transform* touched) {
  HitWeaponVisual(EnumWeaponHit::other, SurfaceMaterial(touched), MaterialOf(current_weapon));
}

// Strikes script_enemy without a blade contact: distance and facing take its place. A bow shoots
// instead and skips both tests.
void sc_man::HitEnemy() {
  if (current_weapon && current_weapon->kick_type && current_weapon->kick_type->type == EnumWeaponType::bow) {
    Shoot();
    return;
  }
  if (!script_enemy) return;
  const eng::Vector3 enemy_at = script_enemy->transform()->position();
  // A weapon with 1.5 in entry 1 reaches 1.5 * 2 + 0.5 = 3.5. An enemy at exactly that distance is
  // missed, as is one 90 degrees or more off the facing.
  const float reach = InfoOf(current_weapon, 1) * 2 + 0.5f;
  if ((enemy_at - transform()->position()).magnitude() >= reach) return;
  if (eng::Mathf::Abs(YawDifference(enemy_at)) >= 90) return;
  HitMan(script_enemy.get());
}

// ---- lance charge ----

void sc_man::Knight() {
  if (knight_spear) return;
  knight_spear = true;
  // Cleared so that the charge can strike even if the last swing already did. The blade goes live
  // at once, without the stamina cost of StartKick.
  kick_hit = false;
  doing_local = EnumDoingLocal::knight;
  if (animator) animator->SetInteger("doing", 3);
  if (eng::Collider* c = WeaponCollider()) {
    c->SetEnabled(true);
    weapon_controller_enabled = true;
  }
}

// Calls a charge off without a strike: unlike KnightKickFalse it sets no waiting time and leaves
// the shield as it is.
void sc_man::KnightFalse() {
  if (!knight_spear) return;
  knight_spear = false;
  doing_local = EnumDoingLocal::none;
  if (animator) animator->SetInteger("doing", 0);
  EndKick();
}

void sc_man::KnightKickFalse() {
  // HitWeapon calls this after ordinary swings too, so returning here is the usual case.
  if (!knight_spear) return;
  knight_timer = 2;  // no new charge for a while after a strike
  knight_spear = false;
  doing_local = EnumDoingLocal::none;
  if (animator) animator->SetInteger("doing", 0);
  EndKick();
  if (shielding) Shield(false, false);
}

// ---- contact sounds ----

void sc_man::HitWeaponVisual(EnumWeaponHit type, int material1, int material2) {
  // The others get the call while this machine plays the sound directly, so the striker hears it
  // at once and without the sender check.
  if (net_view)
    net_view->RPC("HitWeaponVisualNet", eng::RpcTarget::Others, {static_cast<int>(type), material1, material2});
  PlayHitWeaponVisual(static_cast<int>(type), material1, material2);
}

void sc_man::HitWeaponVisualNet(int type, int material1, int material2) {
  if (!AcceptOwnerCall("HitWeaponVisualNet")) return;
  // Kind 0 is no contact, and the upper limit guards the cast to the enum. Upper limits for the
  // materials are left to ContactSound, which knows the tables.
  if (type < 1 || type > kLastWeaponHit || material1 < 0 || material2 < 0) {
    eng::LogWarning("HitWeaponVisualNet on " + gameObject()->name.str() + ": dropped, contact " + std::to_string(type) +
                    " of materials " + std::to_string(material1) + " and " + std::to_string(material2));
    return;
  }
  PlayHitWeaponVisual(type, material1, material2);
}

void sc_man::PlayHitWeaponVisual(int type, int material1, int material2) {
  // Checked again because HitWeaponVisual comes here without passing the checks of the remote
  // call.
  if (type < 1 || type > kLastWeaponHit) return;
  PlayPoolClip(ContactSound(static_cast<EnumWeaponHit>(type), material1, material2), false);
}

const ClassAudioClip* sc_man::ContactSound(EnumWeaponHit type, int material1, int material2) const {
  // A lookup in two steps: the material table gives an entry number, and that number picks the
  // sound. If shield_material row 1 holds 4 in column 2, shield material 1 struck by weapon
  // material 2 plays sound_hit_shield[4].
  if (!script_game || material1 < 0 || material2 < 0) return nullptr;
  const sc_game& g = *script_game;
  const std::vector<std::shared_ptr<ClassAudioClip>>* clips = nullptr;
  const std::vector<std::shared_ptr<ClassInt>>* materials = nullptr;
  switch (type) {
    case EnumWeaponHit::man:
    case EnumWeaponHit::horse:
      clips = &g.sound_damage, materials = &g.damage_material;
      break;
    case EnumWeaponHit::siege:
    case EnumWeaponHit::other:
      clips = &g.sound_hit_other, materials = &g.other_material;
      break;
    case EnumWeaponHit::shield:
      clips = &g.sound_hit_shield, materials = &g.shield_material;
      break;
    case EnumWeaponHit::weapon:
      clips = &g.sound_hit_weapon, materials = &g.weapon_material;
      break;
    default:
      return nullptr;
  }
  // Rows may be missing or differ in length, so each step is checked by itself; a gap means
  // silence.
  if (material1 >= static_cast<int>(materials->size()) || !(*materials)[static_cast<size_t>(material1)]) return nullptr;
  const auto& row = (*materials)[static_cast<size_t>(material1)]->value;
  if (material2 >= static_cast<int>(row.size())) return nullptr;
  const int entry = row[static_cast<size_t>(material2)];
  if (entry < 0 || entry >= static_cast<int>(clips->size())) return nullptr;
  return (*clips)[static_cast<size_t>(entry)].get();
}

// ---- the body's own contacts ----

void sc_man::OnCollisionEnter(const eng::Collision& collision) {
  if (death) return;
  grounded_ray_timer = eng::Mathf::Max(grounded_ray_timer, 2.0f);  // look for the ground again next step
  const float s = collision.relativeVelocity.magnitude();
  eng::Object* other = collision.gameObject();
  if (s > 5 && other) {
    // A horse counts only above a speed of 10, a falling object already above 5. A horse of his
    // own side still takes this branch, so the tag is not tested for it.
    const sc_horse* horse = s > 10 ? other->transform().root()->gameObject()->GetComponent<sc_horse>() : nullptr;
    if (horse) {
      // Run down by a horse of the other side (or a riderless one, team 2); his own side's rides by.
      if (horse->team != team) {
        const eng::Vector3 at =
            collision.contacts.empty() ? transform()->position() : collision.contacts[0].point;
        // A speed of 12 gives a power of 120. The rider may be null; the blow then has no killer
        // and is judged by the contact point alone.
        Hit(s * 10, at, 2, horse->script_man.get(), -2);
      }
    } else if (other->tag == "damage_object") {
      const eng::Vector3 at = collision.contacts.empty() ? other->transform().position() : collision.contacts[0].point;
      // Damage rather than Hit, since there is no attacker for a town walker to answer. A speed of
      // 6 gives a power of 12000.
      Damage(s * 2000, at, 2, nullptr, -2, EnumDamageType::none);
    }
  }
  // A computer soldier noticing the bomb comes with the AI.
}
