// Ranged shots: the bow clip's events nock the projectile, play the draw and release the shot,
// which the battle manager makes.
#include <cmath>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"

namespace {

// A missing weapon, a missing info block or an index past the end reads as 0, so callers can use
// the result without testing it first.
float InfoAt(const std::shared_ptr<ClassWeapon>& weapon, size_t i) {
  if (!weapon || !weapon->info || i >= weapon->info->info.size()) return 0;
  return weapon->info->info[i];
}

void ShowModel(const eng::Ref<eng::Transform>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

}  // namespace

// Runs on every machine up to the is_mine test: the arrow disappears, stamina is spent and the
// shot sounds. Only the owner goes on to aim and call AttackArcher.
void sc_man::Shoot() {
  if (!current_weapon || !current_weapon->kick_type || current_weapon->kick_type->type != EnumWeaponType::bow) return;
  // The local shared pointer keeps this weapon's data alive and unchanged for the whole shot, even
  // if a call below swaps current_weapon.
  const std::shared_ptr<ClassWeapon> weapon = current_weapon;
  shoot = true;
  update_arrow = false;
  const int kind = eng::Mathf::TruncOrZero(InfoAt(weapon, 1));
  ActivateArrowFalse();
  StaminaWeapon();
  const auto& shots = weapon->kick_type->sound_shot;
  if (!shots.empty())
    if (const auto& entry = shots[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(shots.size())))])
      PlaySoundEffect(*entry);
  if (!is_mine || !script_game) return;  // the owner's copy shoots; the others see its copy

  if (auto* bot = dynamic_cast<sc_bot*>(script_bot.get())) target_position = bot->CalculateTargetPos();
  const eng::Vector3 origin = transform()->position() + eng::Vector3(0, 1.5f, 0);
  const eng::Vector3 to = target_position - origin;
  // A target exactly at the origin, or one that is not finite, gives no direction to look along,
  // so the shot follows the body's own rotation.
  const eng::Quaternion rotation =
      eng::IsFinite(to) && to.sqrMagnitude() > 0 ? eng::Quaternion::LookRotation(to) : transform()->rotation();
  const int base = GetItemConditionInfo(weapon->info ? weapon->info->type : 0, InfoAt(weapon, 0));
  // With base 10, weapon_skill 50 and agility 12 this gives 50 + 28 + 12 = 90. The sums saturate,
  // so extreme values cannot wrap round to a negative power.
  const int shot_power =
      eng::Mathf::AddSaturated(eng::Mathf::AddSaturated(weapon_skill, eng::Mathf::TruncOrZero(2.8f * static_cast<float>(base))), agility);
  script_game->AttackArcher(this, origin, rotation, shot_power, weapon_skill, kind);
}

void sc_man::ActivateArrow() {
  if (animator) animator->SetBool("have_projectile", true);
  if (current_weapon) ShowModel(current_weapon->projectile, true);
}

void sc_man::ActivateArrowFalse() {
  if (animator) animator->SetBool("have_projectile", false);
  if (!current_weapon) return;
  ShowModel(current_weapon->projectile, false);
  ShowModel(current_weapon->weapon_projectile, false);
}

// Unlike ActivateArrowFalse, this hides the projectile but shows weapon_projectile.
void sc_man::ActivateArrowFalse2() {
  if (animator) animator->SetBool("have_projectile", false);
  if (!current_weapon) return;
  ShowModel(current_weapon->projectile, false);
  ShowModel(current_weapon->weapon_projectile, true);
}

// Sets update_arrow even when there is no sound to play: StepNearest then aims the arrow and eases
// the string until Shoot clears the flag.
void sc_man::BowReleaseSound() {
  update_arrow = true;
  if (!script_game || script_game->sound_release_bow.empty()) return;
  const auto& clips = script_game->sound_release_bow;
  const auto& path = clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
  PlaySoundEffect(eng::Resources::Load<eng::AudioClip>(path.path), 0.8f);
}
