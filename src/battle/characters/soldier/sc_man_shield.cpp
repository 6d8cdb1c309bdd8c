// Blocking: raising the shield or parrying with a weapon that can, warning computer soldiers
// of a coming blow, shield damage reaching every copy and the shield breaking.
#include <cmath>
#include <string>

#include "battle/characters/soldier/sc_blow_check.h"
#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "data/sc_info.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"

namespace {

constexpr int kLastWeaponMaterial = static_cast<int>(EnumWeaponMaterialType::Arrow);
// Keeps the draw's upper bound (power + 1) representable.
constexpr int kMaxShieldPower = 1'000'000'000;

void ShowDamage(const eng::Ref<gui_damage>& display, int icon, int health_max, float damage) {
  if (display) display->AddElement(icon, sc_game::DamagePercent(health_max, eng::Mathf::TruncOrZero(damage)));
}

sc_input* InputOf(const sc_man& man) { return man.script_game ? man.script_game->script_input.get() : nullptr; }

}  // namespace

void sc_man::Shield(bool raise, bool toggle) {
  const bool parry = current_weapon && current_weapon->kick_type && current_weapon->kick_type->defence;
  if ((!have_shield && !parry) || doing != EnumDoing::none) return;
  const bool up = toggle ? !shielding : raise;
  if (up && hit) return;
  if (kick_index != 0) KickFalse();
  old_shielding = shielding = up;
  if (!up) direction_defend = eng::Vector2::zero();
  if (have_shield) {
    if (shield_collider) shield_collider->SetEnabled(up);
  } else if (eng::Collider* c = WeaponCollider()) {
    // A parrying blade is live for other swings to meet; its own contacts are thrown away.
    c->SetEnabled(up);
    weapon_controller_enabled = up;
    kick_hit = up;
  }
  if (up && !fight && doing == EnumDoing::none) {
    fight = true;
    fight_timer = 0;
  }
}

void sc_man::ShieldUp() {
  if (have_shield) Shield(true, false);
}

void sc_man::DefendDirection(eng::Vector2 direction) { direction_defend = direction; }

void sc_man::DefenceEnemy() {
  if (hit || !script_enemy) return;
  sc_man& target = *script_enemy;
  const eng::Vector3 at = transform()->position();
  if ((at - target.transform()->position()).magnitude() >= 10) return;
  if (eng::Mathf::Abs(target.YawDifference(at)) >= 60) return;  // he does not see it coming
  if (!current_weapon || !current_weapon->kick_type) return;
  const auto& swings = current_weapon->kick_type->direction;
  if (kick_index < 0 || kick_index >= static_cast<int>(swings.size()) || !swings[static_cast<size_t>(kick_index)]) return;
  target.DefenceEnemyTrue(swings[static_cast<size_t>(kick_index)]->direction);
}

void sc_man::DefenceEnemyTrue(eng::Vector2 direction) {
  if (!script_bot) return;
  direction_defend = direction;
  const int chance = (unit ? unit->level : 0) * 3 + 20;
  auto* bot = dynamic_cast<sc_bot*>(script_bot.get());
  // A block holds the AI's next strike back for 1 to 2 s.
  if (eng::Random::Range(0, 100) < chance) {
    Shield(true, false);
    if (bot) bot->SetKickTimer(2);
  } else if (shielding && eng::Random::Range(0, 100) < chance) {
    if (bot) bot->SetKickTimer(2);
  }
}

void sc_man::ShieldDamage(int power, int material, sc_man* killer) {
  if (!shield || !have_shield) return;
  power = eng::Mathf::Clamp(power, 0, kMaxShieldPower);
  // The draw is the one an integer range gives with its bounds reversed: above a third of
  // the power, up to the power itself. Our Range swaps reversed bounds back to [third,
  // power), so the bounds are moved here; a power below 4 thus does no damage at all.
  const int third = power / 3;
  const int p = third == power ? power : eng::Random::Range(third + 1, power + 1);
  const float damage = static_cast<float>(p / 4);
  if (net_view) net_view->RPC("ShieldDamageNet", eng::RpcTarget::Others, {damage, material, blow::AttackerId(killer)});
  ApplyShieldDamage(damage, material);
  if (killer && killer->player)
    if (sc_input* input = InputOf(*this)) ShowDamage(input->damage_enemy, shield_health <= 0 ? 3 : 2, shield_health_max, damage);
}

void sc_man::ShieldDamageNet(float damage, int material, int attacker) {
  if (!AcceptBlowCall("ShieldDamageNet", true, attacker)) return;
  if (!std::isfinite(damage) || damage < 0 || material < -1 || material > kLastWeaponMaterial) {
    eng::LogWarning("ShieldDamageNet on " + gameObject()->name.str() + ": dropped, damage " + std::to_string(damage) +
                    " of material " + std::to_string(material));
    return;
  }
  ApplyShieldDamage(damage, material);
}

void sc_man::ApplyShieldDamage(float damage, int material_hit) {
  if (!shield || !have_shield) return;
  shield_health = eng::Mathf::AddSaturated(shield_health, -eng::Mathf::TruncOrZero(damage));
  if (material_hit >= 0 && script_info && current_shield >= 0 &&
      current_shield < static_cast<int>(script_info->objects.size()) && script_info->objects[static_cast<size_t>(current_shield)])
    PlayPoolClip(ContactSound(EnumWeaponHit::shield,
                              static_cast<int>(script_info->objects[static_cast<size_t>(current_shield)]->physic_material2),
                              material_hit),
                 false);
  sc_input* input = InputOf(*this);
  if (shield_health <= 0) {
    Shield(false, false);
    if (full_costume_weapon || !script_game)
      eng::Destroy(shield->gameObject());
    else
      script_game->DestroyShield(shield.get());
    have_shield = false;
    if (animator) animator->SetBool("have_shield", false);
    if (player && input) ShowDamage(input->damage_player, 3, shield_health_max, damage);
  } else if (player) {
    if (input) ShowDamage(input->damage_player, 2, shield_health_max, damage);
    if (script_game && unit) script_game->AddSkillExperience(unit.get(), EnumSkill::ShieldMastery, eng::Random::Range(5, 10));
  }
}

void sc_man::ShieldNetwork(bool raised) {
  old_shielding = shielding = raised;
  if (have_shield) {
    if (shield_collider) shield_collider->SetEnabled(raised);
  } else if (eng::Collider* c = WeaponCollider()) {
    c->SetEnabled(raised);
    weapon_controller_enabled = raised;
    kick_hit = raised;
  }
}

void sc_man::DestroyShield() {
  if (!shield) return;
  eng::Destroy(shield->gameObject());
  have_shield = false;
  if (animator) animator->SetBool("have_shield", false);
}
