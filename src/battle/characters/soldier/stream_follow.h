#pragma once
// How a copy that does not own a streamed object follows its owner's pose: within `jump`
// metres it glides by `follow` of the way a frame, beyond it jumps; the rotation turns by
// dt × 10 toward the streamed angles, unless nothing has arrived yet (zero angles).
#include "engine/core/object.h"
#include "engine/math/quaternion.h"

namespace stream_follow {

inline void FollowPose(eng::Transform& t, const eng::Vector3& position, const eng::Vector3& angles, float jump,
                       float follow, float dt) {
  if (eng::Vector3::Distance(t.position(), position) > jump)
    t.SetPosition(position);
  else
    t.SetPosition(eng::Vector3::Lerp(t.position(), position, follow));
  if (angles != eng::Vector3::zero())
    t.SetRotation(eng::Quaternion::Lerp(t.rotation(), eng::Quaternion::Euler(angles), dt * 10));
}

}  // namespace stream_follow
