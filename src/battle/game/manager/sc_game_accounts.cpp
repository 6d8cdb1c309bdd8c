// The battle's accounts of hits and deaths: experience for the player and the campaign's
// units, skill experience, the player's kill and death counts, the floating percentages,
// team scores of the round modes, and broken shields.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_arena.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/fracture_ops.h"
#include "battle/hud/sc_player.h"
#include "battle/siege/sc_siege.h"
#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"

namespace {

// Gives 0 when there is no man, no weapon in hand or no weapon record. AddStats has no per-weapon
// counter for 0, so such a kill or death moves only the totals.
int WeaponNameIndex(const sc_man* man) {
  return man && man->current_weapon && man->current_weapon->info ? man->current_weapon->info->name_index : 0;
}

// A man without a unit counts as level 0, so killing him is still recorded but pays no experience.
int LevelOf(const sc_man* man) { return man && man->unit ? man->unit->level : 0; }

// The enemy flag picks which of the two displays gets the number. Callers here pass style 1 for a
// blow that killed and 0 for one that left the man alive.
void Show(const eng::Ref<sc_input>& input, bool enemy, int style, int health_max, int damage) {
  if (!input) return;
  const eng::Ref<gui_damage>& display = enemy ? input->damage_enemy : input->damage_player;
  if (display) display->AddElement(style, sc_game::DamagePercent(health_max, damage));
}

// Modes in which a death costs the team a point.
bool DeathsCostScore(EnumGameMod mode) {
  switch (mode) {
    case EnumGameMod::BattleOfNations:
    case EnumGameMod::WeaponRace:
    case EnumGameMod::Mercenaries:
    case EnumGameMod::Dynamic:
    case EnumGameMod::OneKick:
    case EnumGameMod::Arena:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string sc_game::DamagePercent(int health_max, int damage) {
  const float share = 100.0f / (static_cast<float>(health_max) / static_cast<float>(damage));
  return std::to_string(eng::Mathf::CeilToInt(share)) + "%";
}

// Books one blow for the one who dealt it. It reads man->death, so the damage must already be
// applied, and each call with a dead man books another kill, so call it once per death.
// DamageManAll does the victim's side.
void sc_game::DamageMan(sc_man* man, sc_man* killer, int damage, int experience) {
  if (!man) return;
  // Experience for the blow itself is paid whether or not the man died; the reward for a kill
  // comes on top of it below.
  if (experience > 0 && killer) {
    if (killer->player) {
      AddExperience(experience);
      AddSkillWeaponExperience(killer, experience);
    }
    if (killer->player_info) killer->player_info->AddExperience(experience, false);
  }

  if (man->death) {
    if (killer) {
      // Kill rewards scale with the victim's level. For a level 5 man the player gets 35, while
      // another soldier's unit in a field fight gets 100.
      const int level = LevelOf(man);
      if (killer->player) {
        AddExperience(level * 7);
        AddStats(false, WeaponNameIndex(killer));
        Show(script_input, true, 1, man->health_max, damage);
        if (auto* arena = dynamic_cast<sc_arena*>(script_arena.get())) ++arena->kills;
      } else if (scrip_fight) {
        // A hero's experience goes to his campaign unit through script_info; any other killer's
        // goes to the fight's own unit. Outside a field fight a killer who is not the player gets
        // neither.
        if (killer->unit && killer->unit->hero && script_info)
          script_info->AddExperience(killer->unit, level * 20);
        else if (auto* fight = dynamic_cast<sc_fight*>(scrip_fight.get()))
          fight->AddExperience(killer->fight_unit, level * 20);
      }
      // The participant's account is separate from the campaign's, so the player's own kill can be
      // credited in both.
      if (killer->player_info) {
        killer->player_info->AddExperience(level * 7, true);
        ++killer->player_info->kills;
      }
      // Kills list: field battles by the offline option, never the empty mode, otherwise when
      // a human's soldier killed or died.
      const bool listed = game_mod == EnumGameMod::Battle || game_mod == EnumGameMod::CustomBattle
                              ? offline_kills_list
                              : game_mod != EnumGameMod::Empty && (killer->is_player || man->is_player);
      if (listed) {
        // The weapon in hand, or 10000 + the kill icon of the engine worked.
        const auto* engine = dynamic_cast<const sc_siege*>(killer->script_siege.get());
        const int weapon = engine ? 10000 + engine->kill_icon
                                  : (killer->current_weapon ? killer->current_weapon->index : 0);
        AddKillsList(killer->player_name, man->player_name, killer->team, man->team, weapon,
                     killer->script_horse != nullptr);
      }
    }
    // The player's death is counted under the killer's weapon, not his own. A death without a
    // killer leaves the statistics alone.
    if (man->player && killer) AddStats(true, WeaponNameIndex(killer));
  } else if (!man->player && killer && killer->player) {
    // A blow by the player that did not kill. Hits on the player himself are left out here, since
    // DamageManAll shows those on the other display.
    Show(script_input, true, 0, man->health_max, damage);
  }
}

// The victim's side of a blow, which needs no killer. A man still alive only gets his number shown
// if he is the player; the rest runs on death.
void sc_game::DamageManAll(sc_man* man, int damage) {
  if (!man) return;
  if (!man->death) {
    if (man->player) Show(script_input, false, 0, man->health_max, damage);
    return;
  }
  if (man->player) Show(script_input, false, 1, man->health_max, damage);
  // Only the copy that owns the soldier, or any soldier without a network view, reports the death
  // to his participant. Otherwise each machine in the room would report it. Without mode info the
  // respawn wait is 0.
  if (man->player_info && (!man->net_view || man->net_view->IsMine())) {
    const ClassGameModInfo* mode = ModInfo();
    man->player_info->Death(mode ? static_cast<float>(mode->spawn_timer) : 0);
  }
  // One machine takes the point, the master client in a room or the only one offline, so a death
  // costs the team's score once. A team number out of range or an empty slot costs nothing.
  const bool decides = !eng::Network::InRoom() || eng::Network::IsMasterClient();
  if (decides && DeathsCostScore(game_mod) && man->team >= 0 && man->team < static_cast<int>(team.size()) &&
      team[static_cast<size_t>(man->team)])
    --team[static_cast<size_t>(man->team)]->score;
}

void sc_game::AddExperience(int amount) {
  // A tournament's kills are no campaign experience, and no level window opens mid-fight.
  if (InArena()) return;
  // Only Battle adds real experience. Standard and Empty do nothing, and the other modes play the
  // effect without adding the amount.
  switch (game_mod) {
    case EnumGameMod::Standard:
    case EnumGameMod::Empty:
      return;
    case EnumGameMod::Battle:
      if (script_player) script_player->AddExperience(amount);
      return;
    default:
      if (script_player) script_player->ExperienceEffect();
      return;
  }
}

// The trained skill comes from the kick type of the weapon in the man's hand at this moment, so
// call it before he changes weapons. A missing link or a kick type without a skill trains nothing.
void sc_game::AddSkillWeaponExperience(sc_man* man, int amount) {
  if (!man || !man->unit || !man->current_weapon || !man->current_weapon->kick_type) return;
  const EnumSkill skill = man->current_weapon->kick_type->skill;
  if (skill != EnumSkill::None) AddSkillExperience(man->unit.get(), skill, amount);
}

// Adds experience to one skill and raises its score as often as the total allows. Unlike
// AddExperience, it also works in Empty mode.
void sc_game::AddSkillExperience(ClassGlobalUnit* unit, EnumSkill skill, int amount) {
  if (InArena() || (game_mod != EnumGameMod::Battle && game_mod != EnumGameMod::Empty)) return;
  if (amount == 0 || !unit || !unit->skills) return;
  const int index = static_cast<int>(skill);
  auto& skills = unit->skills->skill;
  if (index < 0 || index >= static_cast<int>(skills.size()) || !skills[static_cast<size_t>(index)]) return;
  ClassSkill& s = *skills[static_cast<size_t>(index)];
  // A score of 100 is the ceiling: nothing more is stored and no rise is announced.
  if (s.score > 99) return;

  // Wide enough that no stored experience overflows on the way.
  std::int64_t experience = static_cast<std::int64_t>(s.experience) + std::clamp(amount, 0, 1000);
  // Kept so that several steps from one gain are announced as a single line with their sum.
  const int score_before = s.score;
  // Worked example from score 0 with 0 stored and 250 gained: 250 exceeds 100, so score 1 and 250
  // - 110 = 140 left; 140 exceeds 110, so score 2 and 140 - 120 = 20 left; 20 does not exceed 120,
  // so it stops there.
  std::int64_t score = s.score;
  // The test uses the score before the step, the amount taken the score after it.
  while (experience > score * 10 + 100) {
    ++score;
    experience -= score * 10 + 100;
  }
  // One large gain can carry the loop past 100, so the score is clamped first and the remaining
  // experience is then held to that score's limit, at most 1100.
  score = std::clamp<std::int64_t>(score, 0, 100);
  experience = std::clamp<std::int64_t>(experience, 0, score * 10 + 100);
  s.score = static_cast<int>(score);
  s.experience = static_cast<int>(experience);
  if (s.score > score_before) SkillRiseInfo(skill, s.score - score_before);
}

void sc_game::AddStats(bool death, int weapon_name_index) {
  if (!script_info || !script_info->save_info) return;
  ClassSaveInfo& s = *script_info->save_info;
  // The total moves for any weapon; the switch below adds to a weapon's own counter only for the
  // name indexes it lists.
  ++(death ? s.deaths : s.kills);
  int* counter = nullptr;
  switch (weapon_name_index) {
    case 4: counter = death ? &s.deaths_sword : &s.kills_sword; break;
    case 5: counter = death ? &s.deaths_axe : &s.kills_axe; break;
    case 6: counter = death ? &s.deaths_spear : &s.kills_spear; break;
    case 7: counter = death ? &s.deaths_bow : &s.kills_bow; break;
    case 35: counter = death ? &s.deaths_mace : &s.kills_mace; break;
    case 51: counter = death ? &s.deaths_crossbow : &s.kills_crossbow; break;
    default: break;
  }
  if (counter) ++*counter;
}

void sc_game::PlayerDeath() {
  if (script_player) script_player->PlayerDeath();
}

void sc_game::DestroyShield(eng::Transform* shield) {
  if (!shield) return;
  // Heard only where the carrier's own sounds are (his level of detail), as every soldier
  // sound; a shield no one carries is heard.
  const sc_man* carrier = shield->gameObject()->GetComponentInParent<sc_man>();
  if (!sound_destroy_shield.empty() && (!carrier || carrier->SoundAllowed())) {
    // The pick indexes the list directly, which is why an empty list is ruled out first.
    const int pick = eng::Random::Range(0, static_cast<int>(sound_destroy_shield.size()));
    if (auto clip = eng::Resources::Load<eng::AudioClip>(sound_destroy_shield[static_cast<size_t>(pick)].path))
      eng::AudioSource::PlayClipAtPoint(clip, shield->position(), 1);
  }
  if (eng::Transform* piece = shield->Find("root/root/default")) {
    // The facing is read and the piece taken out of the shield, keeping its world pose, before the
    // shield is destroyed. Left as a child, the piece would go with its parent and nothing would
    // be there to shatter.
    const eng::Vector3 facing = shield->forward();
    piece->SetParent(nullptr, true);
    piece->gameObject()->tag = eng::MeshFracture::kExplodableTag;
    eng::Destroy(shield->gameObject());
    if (auto* kit = eng::Runtime::Get().FindObjectOfType<eng::MeshFracture>())
      fracture_ops::DestroyObject(*kit, piece->gameObject(), facing);
    else
      eng::Destroy(piece->gameObject(), 3);  // a scene without the effect: the piece just goes
    return;
  }
  // A shield without that child has nothing to break into pieces and simply disappears.
  eng::Destroy(shield->gameObject());
}
