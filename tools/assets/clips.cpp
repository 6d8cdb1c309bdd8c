// The soldier's motions: 95 engine clips (animation/man/<motion>.clip.json, one per
// EnumAnimLegasy name) and the weapon draw, the bare rig they are recorded on, the bone
// player's clip objects and masks, and the controller of the player's own soldier.
#include <cstdio>

#include "battle/characters/animation/clip_kinds.h"
#include "clips_motions.h"
#include "engine/math/quaternion.h"
#include "modules.h"
#include "skeleton.h"

namespace assets {

namespace {

using clips::Motion;
using namespace anim_clips;

const std::string kFolder = "animation/man/";

Json Key3(float t, const eng::Vector3& v) { return Json::array({R(t), R(v.x), R(v.y), R(v.z)}); }

// The weapon draw's events: the draw sound as the blade leaves its sheath, then the end of
// the selection before the clip blends out.
const std::vector<ClipEvent> kDrawEvents = {{"SelectWeaponSound", 0.4f, 0}, {"SelectWeaponFalse", 0.85f, 0}};

Json ClipJson(const Motion& m, const char* wrap_mode, const std::vector<ClipEvent>& clip_events) {
  Json bones = Json::array();
  for (int b = 0; b < kAnimatedBones; ++b) {
    Json rot = Json::array(), pos = Json::array();
    for (const auto& k : m.keys) {
      const float t = k.at * m.length;
      const eng::Quaternion q = eng::Quaternion::Euler(k.pose.rot[static_cast<size_t>(b)]);
      rot.push_back(Json::array({R(t), R(q.x), R(q.y), R(q.z), R(q.w)}));
      if (b == 0 && m.keys_hip) pos.push_back(Key3(t, k.pose.hip));
    }
    Json bone = {{"path", BonePath(b)}};
    if (!pos.empty()) bone["position"] = {{"keys", pos}};
    bone["rotation"] = {{"interpolation", "slerp"}, {"keys", rot}};
    bones.push_back(bone);
  }
  Json events = Json::array();
  for (const ClipEvent& e : clip_events)
    events.push_back({{"time", R(e.fraction * m.length)}, {"function", e.function}});
  Json j = {{"frame_rate", 60}, {"length", R(m.length)}, {"wrap_mode", wrap_mode}, {"bones", bones}};
  if (!events.empty()) j["events"] = events;
  return j;
}

Json ClipJson(const Motion& m, ClipKind kind) {
  return ClipJson(m, Loops(kind) ? "loop" : kind == ClipKind::death ? "clamp_forever" : "once", EventsOf(kind));
}

// The skeleton alone, at rest: what the bone clips are recorded on until a body is given.
Json RigJson() {
  const auto& bones = Humanoid();
  std::vector<Obj> objs(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    objs[i].name = bones[i].name;
    objs[i].position = bones[i].rest[0];
  }
  // Children are copied into their parents, so fill from the leaves up.
  Obj root;
  root.name = "man_rig";
  for (size_t i = bones.size(); i-- > 0;) {
    if (bones[i].parent < 0) continue;
    auto& parent = objs[static_cast<size_t>(bones[i].parent)].children;
    parent.insert(parent.begin(), objs[i]);
  }
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].parent < 0) root.children.push_back(objs[i]);
  return Template(root);
}

int FadeFrames(ClipKind kind) {
  switch (kind) {
    case ClipKind::melee:
    case ClipKind::ranged:
    case ClipKind::thrown:
      return 12;
    case ClipKind::hit:
      return 8;
    case ClipKind::death:
      return 10;
    case ClipKind::mount:
    case ClipKind::dismount:
      return 15;
    default:
      return 20;
  }
}

}  // namespace

Obj clips::BoneClipsObject(const std::vector<Motion>& motions) {
  Obj root;
  root.name = "bone_clips";
  for (size_t i = 0; i < motions.size(); ++i) {
    const Motion& m = motions[i];
    const ClipKind kind = KindOf(static_cast<EnumAnimLegasy>(i + 1));
    Json fields = {{"fade_frames", FadeFrames(kind)}, {"time", R(m.length)}, {"loop", Loops(kind)}};
    const std::vector<int> grid = EventGrid(kind);
    if (!grid.empty()) fields["event_frame"] = grid;
    fields["source"] = kFolder + m.name;
    fields["rig"] = kFolder + "rig";
    Obj o;
    o.name = m.name;
    o.components.push_back(Component("sc_animation_clip", fields));
    root.Add(o);
  }
  return root;
}

// Per layer (0 base, 1 action), active layer and movement: which bones the layer writes.
// Nothing is playing on the action layer: the base has the body. A standing soldier's
// action has the whole body; a moving one's keeps the base on the hips and legs.
Obj clips::MasksObject() {
  auto is_leg = [](int b) { return b == 0 || b >= 12; };
  Obj root;
  root.name = "masks";
  for (int layer = 0; layer < 2; ++layer)
    for (int current = 0; current < 2; ++current)
      for (int doing = 0; doing < 2; ++doing) {
        Json bones = Json::array();
        for (int b = 0; b < kAnimatedBones; ++b) {
          bool writes;
          if (layer == 0)
            writes = current == 0 || is_leg(b);
          else
            writes = current == 1 && doing == 0 ? true : !is_leg(b);
          Json lods = Json::array();
          for (int lod = 0; lod < 5; ++lod) {
            // Far off the hands are too small to see move.
            const bool on = writes && !(lod >= 3 && (b == 10 || b == 11));
            Json l = Json::object();
            if (on && b == 0) l["update_position"] = true;
            if (on) l["update_rotation"] = true;
            lods.push_back(l);
          }
          bones.push_back({{"name", b}, {"lod", lods}});
        }
        Obj o;
        o.name =
            "layer" + std::to_string(layer) + "_current" + std::to_string(current) + "_doing" + std::to_string(doing);
        o.components.push_back(Component("sc_animation_mask", {{"bones", bones}}));
        root.Add(o);
      }
  return root;
}

Json SoldierControllerJson();

bool RunClips(const Context& c) {
  const std::vector<Motion> motions = clips::Motions();
  if (static_cast<int>(motions.size()) != kMotionCount - 1) {
    std::fprintf(stderr, "clips: %zu motions, want %d\n", motions.size(), kMotionCount - 1);
    return false;
  }
  for (int b = 0; b < kAnimatedBones; ++b)
    if (BonePath(b) != AnimBonePath(b)) {
      std::fprintf(stderr, "clips: bone %d is at \"%s\", the bone player looks at \"%s\"\n", b, BonePath(b).c_str(),
                   AnimBonePath(b));
      return false;
    }
  bool ok = WriteJson(c, kFolder + "rig.json", RigJson());
  for (size_t i = 0; i < motions.size(); ++i) {
    const Motion& m = motions[i];
    if (m.name != AnimLegasyName(static_cast<int>(i) + 1)) {
      std::fprintf(stderr, "clips: motion %zu is \"%s\", want \"%s\"\n", i + 1, m.name.c_str(),
                   AnimLegasyName(static_cast<int>(i) + 1));
      return false;
    }
    ok = WriteJson(c, kFolder + m.name + ".clip.json", ClipJson(m, KindOf(static_cast<EnumAnimLegasy>(i + 1)))) && ok;
  }
  ok = WriteJson(c, kFolder + clips::kDrawWeapon + ".clip.json", ClipJson(clips::DrawWeapon(), "once", kDrawEvents)) &&
       ok;
  ok = WriteJson(c, kFolder + "bone_clips.json", Template(clips::BoneClipsObject(motions))) && ok;
  ok = WriteJson(c, kFolder + "masks.json", Template(clips::MasksObject())) && ok;
  ok = WriteJson(c, kFolder + "soldier.controller.json", SoldierControllerJson()) && ok;
  return ok;
}

}  // namespace assets
