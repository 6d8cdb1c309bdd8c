#pragma once
// Delivering a clip's events: each event a playing state passes is called by name on every
// component of the animated object that declares the method, once per pass over its time,
// in time order. The clip player and the animation controller both deliver through here.
#include "engine/anim/clip.h"
#include "engine/core/object.h"

namespace eng {

// Delivers the events of `clip` passed while a state's time moved from `from` to `to`.
// The times are the state's running times (not wrapped: a looped clip at its third round
// reads 2 lengths and more), so loops passed in one step are all delivered; `wrap` says how
// running time maps to clip time (Default: the clip's own). An event fires when its running
// time lies in (from, to], or in [from, to] when `from_start` says the state started at
// `from` this step (an event at 0 fires as the clip starts). Backwards (to < from) fires
// them in the reverse order of time. Nothing at weight 0 or below, or with from == to.
// Once and ClampForever clips pass each event at most once (times beyond the length clamp).
// Returns how many events were delivered. The calls may change the object (even destroy
// it at the end of the frame); delivery of this step's events still runs to the end.
int DeliverClipEvents(Object& target, const AnimationClip& clip, float from, float to, float weight,
                      WrapMode wrap = WrapMode::Default, bool from_start = false);

}  // namespace eng
