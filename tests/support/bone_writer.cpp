/*
 * Marks the bone with a different local x per phase, so its position names the writer.
 */
#include "support/bone_writer.h"

#include "engine/core/fields.h"

namespace test {

void bone_writer::Update() {
  if (in_update && bone) bone->SetLocalPosition({-1, 0, 0});
}

void bone_writer::LateUpdate() {
  // With both flags set, -2 replaces Update's -1.
  if (in_late_update && bone) bone->SetLocalPosition({-2, 0, 0});
}

}  // namespace test

ENG_DEFINE_COMPONENT(test::bone_writer)
