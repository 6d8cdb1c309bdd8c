#pragma once
// What each named soldier motion is for: its kind, the engine events its clip must carry
// and where, and the event numbers of its bone-player grid. The clip generator, the asset
// check and the soldier all read this one table, so a swing's events cannot drift apart
// between the engine clip, the bone clip and the code that waits on them.
#include <string>
#include <string_view>
#include <vector>

#include "data/records/animation.h"

namespace anim_clips {

enum class ClipKind {
  locomotion,  // walk and run cycles, looping
  hold,        // idles, guards, shield, riding poses, looping
  melee,       // swings: StartKick, EndKick, KickFalse, DefenceEnemy
  ranged,      // bow and crossbow: ActivateArrow, BowReleaseSound, Shoot, KickFalse
  thrown,      // javelin and axe throws: ActivateArrowFalse2, Shoot, KickFalse
  hit,         // hit reactions: HitFalse
  death,       // falls that end lying down
  mount,       // Mount near the end
  dismount,    // Dismount near the end
};

struct ClipEvent {
  const char* function;  // engine event name (the relay's method)
  float fraction;        // of the clip's length
  int number;            // bone-grid event number of the layer that plays it; 0: none
};

constexpr int kMotionCount = 96;  // EnumAnimLegasy values, `none` included
// Slices of every bone clip's event grid.
constexpr int kEventGridSize = 20;

// The slash path of an animated bone below the body model ("abdomen/spine/thorax"), by
// EnumAnimBone value; "" outside 0..15.
const char* AnimBonePath(int bone);

// The enum value's name ("walk_sword_back_left"); "" outside 0..95.
const char* AnimLegasyName(int value);
// The value of a name, -1 when it is none of them.
int AnimLegasyValue(std::string_view name);
ClipKind KindOf(EnumAnimLegasy motion);
bool Loops(ClipKind kind);
// The events a clip of this kind carries, in time order.
const std::vector<ClipEvent>& EventsOf(ClipKind kind);
// The bone-player grid of a kind: kEventGridSize entries, each event in the slice its
// fraction falls in and the next one (so a long frame that skips a slice still raises it);
// empty for kinds without numbered events.
std::vector<int> EventGrid(ClipKind kind);

}  // namespace anim_clips
