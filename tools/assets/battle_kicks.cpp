// The attack kinds by weapon kind (sc_game.kick_type, indexed by the objects' `type2`), the
// guard directions of the player's controller and the locomotion grids of the bone player.
//
// A swing's `animation` is its motion's EnumAnimLegasy value: the soldier controller enters
// a swing while the int "kick" equals it. Its length and the moment its blow lands are the
// generated clip's (clips_motions.cpp, clip_kinds.h), so a soldier nobody sees strikes when
// a seen one would.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle/characters/animation/clip_kinds.h"
#include "clips_motions.h"
#include "data/records/battle.h"
#include "data/records/units.h"

namespace assets::battle {

namespace {

using anim_clips::ClipKind;

// How a swing meets the one it strikes. The guard direction is the defender's (x +1 his
// right, y 1 high); the reaction side follows the hit code (x −1 struck on his right).
enum class Role { front, up, from_left, from_right, shot };

struct SwingLook {
  eng::Vector2 guard;     // ClassKickDirection.direction
  eng::Vector2 reaction;  // ClassKickDirection.hit_direction (x the side, y the height band)
  float damage;
};

SwingLook LookOf(Role r) {
  switch (r) {
    case Role::front:
      return {{0, 0}, {0, 2}, 1.0f};
    case Role::up:
      return {{0, 1}, {0, 4}, 1.15f};
    case Role::from_left:  // the blade starts at the attacker's left: the defender's right
      return {{1, 0}, {-1, 3}, 1.0f};
    case Role::from_right:
      return {{-1, 0}, {1, 3}, 1.0f};
    case Role::shot:
      break;
  }
  return {{0, 0}, {0, 2}, 1.0f};
}

struct Swing {
  const char* motion;
  Role role;
};

struct Kind {
  const char* name;
  EnumWeaponType type;
  EnumBone bone, bone_object, bone_quiver;
  EnumWeaponPointType weapon_point;
  EnumBaseSkill base_skill;
  EnumSkill skill;
  int type_anim;    // locomotion grid and guard set: 0 plain, 1 sword, 2 axe
  int select_anim;  // draw animation: 0 none, 1 at the hip, 2 from the back, 3 bow, 4 crossbow, 5 throwing
  float distance;   // ranged: detection radius = distance × (skill + 30)
  bool shield, defence;
  std::vector<Swing> swings;
  const char* draw;  // audio/draw/<...>, or null
  const char* shot;  // audio/shot/<...>, or null
};

// Melee kinds are held in the right hand, slung at the pelvis and trained by strength.
Kind Melee(const char* name, EnumWeaponPointType point, EnumSkill skill, int type_anim, int select_anim, bool shield,
           bool defence, std::vector<Swing> swings, const char* draw) {
  return {name,
          EnumWeaponType::sword,
          EnumBone::itemR,
          EnumBone::itemR,
          EnumBone::pelvis,
          point,
          EnumBaseSkill::Strength,
          skill,
          type_anim,
          select_anim,
          1,
          shield,
          defence,
          std::move(swings),
          draw,
          nullptr};
}

// Ranged kinds have one shot, train agility and never parry.
Kind Ranged(const char* name, EnumBone bone, EnumWeaponPointType point, EnumSkill skill, int select_anim,
            float distance, bool shield, const char* motion, const char* draw, const char* shot) {
  return {name,
          EnumWeaponType::bow,
          bone,
          EnumBone::itemR,
          EnumBone::pelvis,
          point,
          EnumBaseSkill::Agility,
          skill,
          0,
          select_anim,
          distance,
          shield,
          false,
          {{motion, Role::shot}},
          draw,
          shot};
}

// By EnumWeaponLocalType. Two-handed axes swing like two-handed swords; lances may go with a
// shield (the mounted charge with the shield up).
const std::vector<Kind>& Kinds() {
  using B = EnumBone;
  using P = EnumWeaponPointType;
  using S = EnumSkill;
  const std::vector<Swing> big = {{"big_sword_left", Role::from_left},
                                  {"big_sword_right", Role::from_right},
                                  {"big_sword_front", Role::front},
                                  {"big_sword_up", Role::up}};
  static const std::vector<Kind> kinds = {
      Melee("hand", P::none, S::None, 0, 0, true, false,
            {{"hand_left", Role::from_left},
             {"hand_right", Role::from_right},
             {"hand_front", Role::front},
             {"hand_down", Role::up}},
            nullptr),
      Melee("sword", P::sword, S::OneHanded, 1, 1, true, true,
            {{"sword_lefttoright", Role::from_left},
             {"sword_righttoleft", Role::from_right},
             {"sword_front", Role::front},
             {"sword_up", Role::up}},
            "0_melee"),
      Melee("sword_big", P::sword_big, S::TwoHanded, 1, 2, false, true, big, "0_melee"),
      Melee("axe", P::axe, S::OneHanded, 2, 1, true, true,
            {{"axe_left", Role::from_left},
             {"axe_right", Role::from_right},
             {"axe_front", Role::front},
             {"axe_up", Role::up}},
            "0_melee"),
      Melee("axe_big", P::axe_big, S::TwoHanded, 2, 2, false, true, big, "0_melee"),
      Melee("spear", P::none, S::Polearm, 0, 2, true, true, {{"spear_up", Role::up}}, "0_melee"),
      Melee("spear_big", P::none, S::Polearm, 0, 2, true, true, {{"spear_up", Role::up}}, "0_melee"),
      Ranged("bow", B::itemL, P::bow, S::Bow, 3, 1, false, "bow", "1_bow", "0_bow"),
      Ranged("crossbow", B::itemL, P::crossbow, S::Crossbow, 4, 1.2f, false, "cross_bow", "1_bow", "1_crossbow"),
      Ranged("javelin", B::itemR, P::none, S::Throwing, 5, 0.4f, true, "throwing_javelin", "0_melee", "2_throw"),
      Ranged("throwing_axes", B::itemR, P::none, S::Throwing, 5, 0.35f, true, "throwing_axe", "0_melee", "2_throw"),
  };
  return kinds;
}

float Length(int motion) {
  static const std::vector<clips::Motion> motions = clips::Motions();
  return motions.at(static_cast<size_t>(motion) - 1).length;
}

// The fraction of the clip at which the named event fires, or `fallback`.
float EventAt(int motion, const char* function, float fallback) {
  for (const anim_clips::ClipEvent& e : anim_clips::EventsOf(anim_clips::KindOf(static_cast<EnumAnimLegasy>(motion))))
    if (std::string(e.function) == function) return e.fraction;
  return fallback;
}

Json Direction(const Swing& s) {
  const int motion = anim_clips::AnimLegasyValue(s.motion);
  const bool melee = anim_clips::KindOf(static_cast<EnumAnimLegasy>(motion)) == ClipKind::melee;
  const float length = Length(motion);
  // Melee hurts from StartKick to EndKick; a shot leaves at Shoot.
  const float start = melee ? EventAt(motion, "StartKick", 0.4f) : EventAt(motion, "Shoot", 0.5f);
  const float end = melee ? EventAt(motion, "EndKick", 0.6f) : start;
  const SwingLook look = LookOf(s.role);
  return {{"name", s.motion},
          {"animation", motion},
          {"damage", R(look.damage, 3)},
          {"time_kick_start", R(start, 3)},
          {"time_kick_end", R(end, 3)},
          {"time_kick_middle", R(length * (start + end) / 2, 3)},
          {"time_kick_full", R(length, 3)},
          {"animation_legasy", motion},
          {"direction", Json::array({R(look.guard.x), R(look.guard.y)})},
          {"hit_direction", Json::array({R(look.reaction.x), R(look.reaction.y)})}};
}

// The controller reports 1 (no stroke) or 2..6 (a stroke up, left, down, right, up again);
// 0 leaves the swing to chance, so entry 0 stays 0.
Json AttackDirections(const Kind& k) {
  auto find = [&](Role r) {
    for (size_t i = 0; i < k.swings.size(); ++i)
      if (k.swings[i].role == r) return static_cast<int>(i) + 1;
    return 1;
  };
  const int up = find(Role::up);
  // A stroke to the left draws the blade from the right, and the other way round.
  return Json::array({0, 1, up, find(Role::from_right), find(Role::front), find(Role::from_left), up});
}

Json KickType(const Kind& k) {
  Json directions = Json::array({{{"name", "none"}}});
  for (const Swing& s : k.swings) directions.push_back(Direction(s));
  Json draw = Json::array(), shot = Json::array();
  if (k.draw) draw.push_back(std::string("audio/draw/") + k.draw);
  if (k.shot) shot.push_back({{"audio", std::string("audio/shot/") + k.shot}, {"volume", 0.8}});
  const int local = static_cast<int>(&k - Kinds().data());
  return {{"name", k.name},
          {"type", static_cast<int>(k.type)},
          {"local_type", local},
          {"bone", static_cast<int>(k.bone)},
          {"bone_object", static_cast<int>(k.bone_object)},
          {"bone_quiver", static_cast<int>(k.bone_quiver)},
          {"weapon_point", static_cast<int>(k.weapon_point)},
          {"base_skill", static_cast<int>(k.base_skill)},
          {"skill", static_cast<int>(k.skill)},
          {"type_anim", k.type_anim},
          {"select_anim", k.select_anim},
          {"distance", R(k.distance, 3)},
          {"shield", k.shield},
          {"defence", k.defence},
          {"IK", true},
          {"attack_direction", AttackDirections(k)},
          {"direction", directions},
          {"sound_select", draw},
          {"sound_shot", shot}};
}

int Value(const std::string& name) { return anim_clips::AnimLegasyValue(name); }

// Rows by the forward cell + 2 (run back .. run forward), columns by the sideways cell + 2
// (run left .. run right); `set` is "" (plain), "sword_" or "axe_".
Json Grid(const std::string& set) {
  const std::string idle = set.empty() ? "idle" : "idle_" + set.substr(0, set.size() - 1);
  auto cell = [&](const std::string& pace, const std::string& dir) { return Value(pace + set + dir); };
  const char* ahead[5] = {"run_", "walk_", "", "walk_", "run_"};
  Json rows = Json::array();
  for (int f = -2; f <= 2; ++f) {
    Json row = Json::array();
    for (int s = -2; s <= 2; ++s) {
      const std::string side = s < 0 ? "left" : "right";
      const std::string fwd = f < 0 ? "back" : "forward";
      if (f == 0 && s == 0)
        row.push_back(Value(idle));
      else if (f == 0)
        row.push_back(cell(ahead[s + 2], side));
      else if (s == 0)
        row.push_back(cell(ahead[f + 2], fwd));
      else  // diagonals run when either part runs
        row.push_back(cell(std::abs(f) == 2 || std::abs(s) == 2 ? "run_" : "walk_", fwd + "_" + side));
    }
    rows.push_back({{"name", std::string(f < 0 ? "back_" : "forward_") + std::to_string(std::abs(f))}, {"anim", row}});
  }
  return {{"anim", rows}};
}

}  // namespace

Json KickTypes() {
  Json out = Json::array();
  for (const Kind& k : Kinds()) out.push_back(KickType(k));
  return out;
}

// By the controller's quantised stroke (0 up, 1 left, 2 down, 3 right, 4 up), in the guard
// directions of the swings above.
Json DefenceDirections() {
  return Json::array({Json::array({0.0, 1.0}), Json::array({-1.0, 0.0}), Json::array({0.0, 0.0}),
                      Json::array({1.0, 0.0}), Json::array({0.0, 1.0})});
}

Json LocomotionGrids() { return Json::array({Grid(""), Grid("sword_"), Grid("axe_")}); }

}  // namespace assets::battle
