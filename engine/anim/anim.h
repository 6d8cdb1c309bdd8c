#pragma once
// Animation: value curves, clips, poses, clip events and the clip player in one include.
#include "engine/anim/animation.h"
#include "engine/anim/clip.h"
#include "engine/anim/curve.h"
#include "engine/anim/events.h"
#include "engine/anim/pose.h"
