/*
 * Translates motion numbers to names and back, sorts motions into clip kinds and gives each kind
 * its looping rule and its timed events. KindOf lists the one-off motions itself and judges the
 * remaining ones by the start of their name, so the name table also affects how a motion is
 * classed. EventsOf places events as fractions of a clip, and EventGrid spreads the numbered ones
 * over a fixed count of slices. Names, paths and event lists are static data that callers only
 * borrow, while a grid is a fresh vector owned by the caller.
 */
#include "battle/characters/animation/clip_kinds.h"

#include <algorithm>

namespace anim_clips {

namespace {

// The index is the motion number, so the order must match EnumAnimLegasy. Too many names fail to
// compile, but too few leave null pointers at the end, which the comparison in AnimLegasyValue
// cannot take.
const char* const kNames[kMotionCount] = {
    "none",
    "idle",
    "walk_forward",
    "walk_back",
    "walk_left",
    "walk_right",
    "walk_forward_left",
    "walk_forward_right",
    "walk_back_left",
    "walk_back_right",
    "run_forward",
    "run_back",
    "run_left",
    "run_right",
    "run_forward_left",
    "run_forward_right",
    "run_back_left",
    "run_back_right",
    "shielding",
    "sword_lefttoright",
    "sword_righttoleft",
    "sword_front",
    "sword_up",
    "idle_sword",
    "walk_sword_forward",
    "walk_sword_back",
    "walk_sword_left",
    "walk_sword_right",
    "walk_sword_forward_left",
    "walk_sword_forward_right",
    "walk_sword_back_left",
    "walk_sword_back_right",
    "run_sword_forward",
    "run_sword_back",
    "run_sword_left",
    "run_sword_right",
    "run_sword_forward_left",
    "run_sword_forward_right",
    "run_sword_back_left",
    "run_sword_back_right",
    "big_sword_front",
    "big_sword_up",
    "big_sword_left",
    "big_sword_right",
    "idle_axe",
    "walk_axe_forward",
    "walk_axe_back",
    "walk_axe_left",
    "walk_axe_right",
    "walk_axe_forward_left",
    "walk_axe_forward_right",
    "walk_axe_back_left",
    "walk_axe_back_right",
    "run_axe_forward",
    "run_axe_back",
    "run_axe_left",
    "run_axe_right",
    "run_axe_forward_left",
    "run_axe_forward_right",
    "run_axe_back_left",
    "run_axe_back_right",
    "axe_front",
    "axe_up",
    "axe_left",
    "axe_right",
    "spear_up",
    "bow",
    "cross_bow",
    "hand_front",
    "hand_down",
    "hand_left",
    "hand_right",
    "hit_spine_front",
    "knight_idle",
    "knight_spear_shield",
    "throwing_javelin",
    "throwing_axe",
    "run_forward_shield",
    "death_back",
    "death_front",
    "mounting_right",
    "mounting_left",
    "dismounting",
    "knight_spear_no_shield",
    "defence_front",
    "defence_up",
    "defence_left",
    "defence_right",
    "defence_sword_front",
    "defence_sword_up",
    "defence_sword_left",
    "defence_sword_right",
    "defence_axe_front",
    "defence_axe_up",
    "defence_axe_left",
    "defence_axe_right",
};

// The index is the bone number, and a parent comes before its children. From 4 on, even numbers
// are left and odd ones right.
const char* const kBonePaths[16] = {
    "abdomen",
    "abdomen/spine",
    "abdomen/spine/thorax",
    "abdomen/spine/thorax/head",
    "abdomen/spine/thorax/shoulder.L",
    "abdomen/spine/thorax/shoulder.R",
    "abdomen/spine/thorax/shoulder.L/upperarm.L",
    "abdomen/spine/thorax/shoulder.R/upperarm.R",
    "abdomen/spine/thorax/shoulder.L/upperarm.L/forearm.L",
    "abdomen/spine/thorax/shoulder.R/upperarm.R/forearm.R",
    "abdomen/spine/thorax/shoulder.L/upperarm.L/forearm.L/hand.L",
    "abdomen/spine/thorax/shoulder.R/upperarm.R/forearm.R/hand.R",
    "abdomen/thigh.L",
    "abdomen/thigh.R",
    "abdomen/thigh.L/calf.L",
    "abdomen/thigh.R/calf.R",
};

// A string shorter than the prefix is compared whole and so does not match; substr from 0 cannot
// throw.
bool Starts(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

const char* AnimBonePath(int bone) { return bone >= 0 && bone < 16 ? kBonePaths[bone] : ""; }

// A number out of range gets a literal and not null, so KindOf can build a string_view from the
// result directly.
const char* AnimLegasyName(int value) { return value >= 0 && value < kMotionCount ? kNames[value] : ""; }

// Needs an exact match, case included: "walk_forward" gives 2. Compare the result with -1, because
// 0 is the valid number of "none".
int AnimLegasyValue(std::string_view name) {
  for (int i = 0; i < kMotionCount; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

ClipKind KindOf(EnumAnimLegasy motion) {
  using E = EnumAnimLegasy;
  switch (motion) {
    case E::sword_lefttoright:
    case E::sword_righttoleft:
    case E::sword_front:
    case E::sword_up:
    case E::big_sword_front:
    case E::big_sword_up:
    case E::big_sword_left:
    case E::big_sword_right:
    case E::axe_front:
    case E::axe_up:
    case E::axe_left:
    case E::axe_right:
    case E::spear_up:
    case E::hand_front:
    case E::hand_down:
    case E::hand_left:
    case E::hand_right:
      return ClipKind::melee;
    case E::bow:
    case E::cross_bow:
      return ClipKind::ranged;
    case E::throwing_javelin:
    case E::throwing_axe:
      return ClipKind::thrown;
    case E::hit_spine_front:
      return ClipKind::hit;
    case E::death_back:
    case E::death_front:
      return ClipKind::death;
    case E::mounting_right:
    case E::mounting_left:
      return ClipKind::mount;
    case E::dismounting:
      return ClipKind::dismount;
    default:
      break;
  }
  const std::string_view name = AnimLegasyName(static_cast<int>(motion));
  // Carried weapons make no difference: walk_sword_left and run_forward_shield are both
  // locomotion. idle_axe, shielding and the defence motions match neither prefix and become hold.
  if (Starts(name, "walk_") || Starts(name, "run_")) return ClipKind::locomotion;
  return ClipKind::hold;
}

// Death neither loops nor has events; the other kinds that play once have at least one event.
bool Loops(ClipKind kind) { return kind == ClipKind::locomotion || kind == ClipKind::hold; }

const std::vector<ClipEvent>& EventsOf(ClipKind kind) {
  // Melee numbers 1 StartKick, 2 EndKick, 3 KickFalse, 4 DefenceEnemy; ranged 1 Shoot,
  // 2 ActivateArrow, 3 KickFalse, 4 BowReleaseSound, 5 ActivateArrowFalse2; mounting 3.
  // The blow hurts from 0.4 to 0.6 of the swing, the weapons' default strike window;
  // DefenceEnemy comes before it so the enemy can still raise a guard.
  static const std::vector<ClipEvent> none,
      melee = {{"DefenceEnemy", 0.2f, 4}, {"StartKick", 0.4f, 1}, {"EndKick", 0.6f, 2}, {"KickFalse", 0.9f, 3}};
  // The number tells which event it is and the fraction when it comes, so numbers need not rise
  // along the clip. Thrown weapons below share this numbering.
  static const std::vector<ClipEvent> ranged = {
      {"ActivateArrow", 0.1f, 2}, {"BowReleaseSound", 0.35f, 4}, {"Shoot", 0.7f, 1}, {"KickFalse", 0.9f, 3}};
  static const std::vector<ClipEvent> thrown = {
      {"ActivateArrowFalse2", 0.1f, 5}, {"Shoot", 0.55f, 1}, {"KickFalse", 0.9f, 3}};
  // Number 0 keeps HitFalse out of EventGrid, so it exists only in this list.
  static const std::vector<ClipEvent> hit = {{"HitFalse", 0.9f, 0}};
  // The seat rule reads the pelvis once the clip has settled it, so these come last.
  static const std::vector<ClipEvent> mount = {{"Mount", 0.98f, 3}};
  static const std::vector<ClipEvent> dismount = {{"Dismount", 0.95f, 3}};
  switch (kind) {
    case ClipKind::melee:
      return melee;
    case ClipKind::ranged:
      return ranged;
    case ClipKind::thrown:
      return thrown;
    case ClipKind::hit:
      return hit;
    case ClipKind::mount:
      return mount;
    case ClipKind::dismount:
      return dismount;
    default:
      return none;
  }
}

std::vector<int> EventGrid(ClipKind kind) {
  std::vector<int> grid;
  for (const ClipEvent& e : EventsOf(kind)) {
    if (e.number <= 0) continue;
    // The grid is made at the first numbered event. Kinds without one, such as hit or locomotion,
    // return an empty vector, so check the size before indexing.
    if (grid.empty()) grid.assign(kEventGridSize, 0);
    // In a grid of 20 slices a fraction of 0.4 falls into slice 8. The limit keeps a fraction of 1
    // in the last slice instead of one past the end.
    const int slice = std::min(kEventGridSize - 1, static_cast<int>(e.fraction * kEventGridSize));
    grid[slice] = e.number;
    // The number is repeated in the following slice if that is still free. A later event may
    // overwrite the copy, since its own slice is written unconditionally.
    if (slice + 1 < kEventGridSize && grid[slice + 1] == 0) grid[slice + 1] = e.number;
  }
  return grid;
}

}  // namespace anim_clips
