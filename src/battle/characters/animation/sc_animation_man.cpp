// The bone player's step, plays, fades and events.
#include "battle/characters/animation/sc_animation_man.h"

#include <algorithm>
#include <functional>

#include "battle/characters/animation/sc_animation_clip.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/lod.h"
#include "engine/render/renderer.h"
#include "battle/characters/soldier/list_at.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

// A clip the player can play: one with frames. A clip refused at load counts as none.
sc_animation_clip* Playable(const eng::Ref<eng::Behaviour>& ref) {
  // The cast gives null for an empty reference and for a behaviour of another type, so one test
  // covers both.
  auto* clip = dynamic_cast<sc_animation_clip*>(ref.get());
  return clip && !clip->frame.empty() ? clip : nullptr;
}
sc_animation_clip* Playable(sc_animation_clip* clip) { return clip && !clip->frame.empty() ? clip : nullptr; }

// The frame is clamped but the bone is not: frame 40 of a 30-frame clip reads frame 29, while a
// bone outside the frame's list gives null.
const ClassAnimClipBone* PoseOf(const sc_animation_clip& clip, int frame, int bone) {
  if (clip.frame.empty()) return nullptr;
  frame = std::clamp(frame, 0, static_cast<int>(clip.frame.size()) - 1);
  const ClassAnimFrame* f = clip.frame[static_cast<size_t>(frame)].get();
  if (!f || bone < 0 || bone >= static_cast<int>(f->bone.size())) return nullptr;
  return f->bone[static_cast<size_t>(bone)].get();
}

using soldier::At;

// Asks Find at this level before going down into the children in order, and returns the first hit;
// null when no branch has the name.
eng::Transform* FindBelow(eng::Transform& t, const std::string& name) {
  if (eng::Transform* direct = t.Find(name)) return direct;
  for (eng::Transform* c : t.children())
    if (eng::Transform* f = FindBelow(*c, name)) return f;
  return nullptr;
}

}  // namespace

ClassAnimLayer* sc_animation_man::LayerAt(int index) const { return At(layer, index); }

// Chooses by three keys: the layer asked for, the column of current_layer, and `doing` as the
// place in that column. The same layer can therefore drive other bones once another layer becomes
// current or `doing` changes. PoseAt and StepLayer take null to mean that the layer writes
// nothing.
sc_animation_mask* sc_animation_man::MaskOf(int index) const {
  const ClassAnimLayer* l = LayerAt(index);
  if (!l) return nullptr;
  const ClassAnimLayerMask* column = At(l->layer_mask, current_layer);
  if (!column || doing < 0 || doing >= static_cast<int>(column->mask.size())) return nullptr;
  auto* mask = dynamic_cast<sc_animation_mask*>(column->mask[static_cast<size_t>(doing)].get());
  // A mask short of bones was refused at load.
  return mask && static_cast<int>(mask->bones.size()) >= kBones ? mask : nullptr;
}

// A level outside fade_mask counts as off, and then no new fade is started.
bool sc_animation_man::FadeOn() const {
  return lod >= 0 && lod < static_cast<int>(fade_mask.size()) && fade_mask[static_cast<size_t>(lod)];
}

eng::Transform* sc_animation_man::BoneAt(int index) const {
  const ClassAnimBone* b = At(bone, index);
  return b ? b->bone.get() : nullptr;
}

// rotate_object, when set, replaces this transform's rotation for the angles of global bones only;
// positions do not go through it.
eng::Quaternion sc_animation_man::PivotRotation() const {
  return rotate_object ? rotate_object->rotation() : transform()->rotation();
}

// The distance between where the clip's fade bone is now and where the given frame would put it,
// kept within 0.1 and 2: 0.5 away gives 0.5, 3 away gives 2. A far pose is approached faster, and
// the lower limit keeps a fade moving when the bone is already there.
float sc_animation_man::FadeSpeed(const sc_animation_clip& clip, int frame) const {
  const ClassAnimClipBone* pose = PoseOf(clip, frame, clip.fade_bone);
  eng::Transform* b = BoneAt(clip.fade_bone);
  if (!pose || !b) return 1;
  const Vector3 aim = transform()->position() + transform()->rotation() * pose->g_position;
  return std::clamp((b->position() - aim).magnitude(), 0.1f, 2.0f);
}

// Writes one frame at once, without a blend, and changes no clock, event or layer state. It reads
// the mask's first level entry, whatever `lod` is.
void sc_animation_man::PoseAt(const sc_animation_clip& clip, int frame, int layer_index) {
  const sc_animation_mask* mask = MaskOf(layer_index);
  if (!mask) return;
  const Vector3 model = transform()->position();
  const Vector3 pivot = PivotRotation().eulerAngles();
  for (int i = 0; i < kBones; ++i) {
    eng::Transform* b = BoneAt(i);
    const ClassAnimClipBone* p = PoseOf(clip, frame, i);
    const ClassAnimMaskBone* mb = mask->bones[static_cast<size_t>(i)].get();
    const ClassAnimMaskBoneLod* l = mb ? At(mb->lod, 0) : nullptr;
    if (!b || !p || !l) continue;
    if (l->global) {
      if (l->update_position) b->SetPosition(model + p->g_position);
      if (l->update_rotation) b->SetEulerAngles(pivot + p->g_rotation);
    } else {
      if (l->update_position) b->SetLocalPosition(p->position);
      if (l->update_rotation) b->SetLocalEulerAngles(p->rotation);
    }
  }
}

void sc_animation_man::FindBones() {
  for (size_t k = 0; k < bone.size(); ++k) {
    ClassAnimBone* entry = bone[k].get();
    if (!entry) continue;
    // Cleared first, so a failed search leaves null and not the bone of an earlier call.
    entry->bone = nullptr;
    const int root = static_cast<int>(entry->root);
    const int name = static_cast<int>(entry->name);
    eng::Transform* start = nullptr;
    // A negative root searches from this transform, any other from a bone resolved earlier in this
    // same pass. Entry 4 may start at bone 2, but entry 2 with root 4 stays null. A bone that was
    // not found also leaves the entries rooted at it empty.
    if (root < 0)
      start = transform();
    else if (root < static_cast<int>(k))  // a root entry must come before its bone
      start = BoneAt(root);
    if (!start || name < 0 || name >= static_cast<int>(bone_name.size())) continue;
    entry->bone = FindBelow(*start, bone_name[static_cast<size_t>(name)]);
  }
}

void sc_animation_man::PlayAnimation(sc_animation_clip* clip, int layer_index) {
  ClassAnimLayer* l = LayerAt(layer_index);
  // A clip the layer already holds is not restarted, so it can be asked for every frame without
  // losing its place.
  if (!l || !Playable(clip) || l->animation.get() == clip) return;
  // The base layer does not claim current_layer: a clip started there leaves the masks chosen by
  // an upper layer in force.
  if (layer_index != base_layer) current_layer = layer_index;
  // Stored before Fade is called, because Fade takes its length from the clip the layer holds.
  l->animation = clip;
  ResetParams(layer_index);
  Fade(clip, layer_index);
}

void sc_animation_man::PlayAnimation(int layer_index, int index) {
  const ClassAnimLayer* l = LayerAt(layer_index);
  if (!l || index < 0 || index >= static_cast<int>(l->animations.size())) return;
  PlayAnimation(Playable(l->animations[static_cast<size_t>(index)]), layer_index);
}

void sc_animation_man::PlayAnimationAll(sc_animation_clip* clip) {
  if (!Playable(clip)) return;
  // The base layer is emptied too, so a clip it was already playing starts afresh; PlayAnimation
  // would otherwise return early.
  for (auto& l : layer)
    if (l) l->animation = nullptr;
  current_layer = base_layer;
  PlayAnimation(clip, base_layer);
}

// `end` makes End switch the component off once a clip that does not loop is over. A disabled
// component gets no Update to play the clip, so its last frame is posed straight away.
void sc_animation_man::PlayAnimationAndEnd(sc_animation_clip* clip) {
  ClassAnimLayer* base = LayerAt(base_layer);
  if (!base || !Playable(clip)) return;
  base->end = true;
  if (enabled())
    PlayAnimationAll(clip);
  else
    PlayAnimationEndFrameAll(clip);
}

void sc_animation_man::PlayAnimationEndFrame(sc_animation_clip* clip, int layer_index) {
  ClassAnimLayer* l = LayerAt(layer_index);
  if (!l || !Playable(clip) || l->animation.get() == clip) return;
  // With no clip held, StepLayer skips this layer, so it does not overwrite the final pose written
  // below.
  l->animation = nullptr;
  ResetParams(layer_index);
  PoseAt(*clip, static_cast<int>(clip->frame.size()) - 1, layer_index);
}

void sc_animation_man::PlayAnimationEndFrameAll(sc_animation_clip* clip) {
  if (!Playable(clip)) return;
  for (auto& l : layer)
    if (l) l->animation = nullptr;
  // Set before the pose is written, because the mask is chosen by current_layer.
  current_layer = base_layer;
  PlayAnimationEndFrame(clip, base_layer);
}

void sc_animation_man::PlayAnimationStartFrame(sc_animation_clip* clip, int layer_index) {
  if (!LayerAt(layer_index) || !Playable(clip)) return;
  PoseAt(*clip, 0, layer_index);
}

// Acts only while the layer still holds this very clip, so a late stop cannot cut off the one that
// replaced it.
void sc_animation_man::StopAnimation(sc_animation_clip* clip, int layer_index) {
  ClassAnimLayer* l = LayerAt(layer_index);
  if (!l || !clip || l->animation.get() != clip) return;
  l->animation = nullptr;
  current_layer = base_layer;
  // Going back to the base layer can change the masks of the layers still playing; the fade moves
  // their bones over instead of letting them jump.
  FadeAll();
}

// With `loop` true only a looping clip is stopped; with false, whatever the layer holds.
void sc_animation_man::StopAnimation(int layer_index, bool loop) {
  ClassAnimLayer* l = LayerAt(layer_index);
  if (!l || !l->animation) return;
  const auto* held = dynamic_cast<sc_animation_clip*>(l->animation.get());
  if (loop && !(held && held->loop)) return;  // a one-shot is left to finish
  l->animation = nullptr;
  current_layer = base_layer;
  FadeAll();
}

// The length comes from the held clip and the speed from the one passed in; when PlayAnimation
// calls, they are the same clip. The frame is clamped by PoseOf, so a 30-frame clip with
// fade_frames 40 is measured against frame 29.
void sc_animation_man::Fade(sc_animation_clip* clip, int layer_index) {
  ClassAnimLayer* l = LayerAt(layer_index);
  const sc_animation_clip* held = l ? Playable(l->animation) : nullptr;
  if (!FadeOn() || !held || !Playable(clip)) return;
  l->fade_time = static_cast<float>(held->fade_frames) * kFrameSeconds;
  l->fade_speed = FadeSpeed(*clip, clip->fade_frames);
}

// Restarts the held clip's fade at the neutral speed 1, with no distance measured.
void sc_animation_man::Fade(int layer_index) {
  ClassAnimLayer* l = LayerAt(layer_index);
  const sc_animation_clip* held = l ? Playable(l->animation) : nullptr;
  if (!FadeOn() || !held) return;
  l->fade_time = static_cast<float>(held->fade_frames) * kFrameSeconds;
  l->fade_speed = 1;
}

// Restarts the fade on each layer that holds a playable clip. No clock is reset, so the clips
// carry on from where they are.
void sc_animation_man::FadeAll() {
  if (!FadeOn()) return;
  for (auto& l : layer) {
    const sc_animation_clip* held = l ? Playable(l->animation) : nullptr;
    if (!held) continue;
    l->fade_time = static_cast<float>(held->fade_frames) * kFrameSeconds;
    // current_frame is the last event slice of whatever played before; PoseOf clamps it
    // into this clip's frames.
    l->fade_speed = FadeSpeed(*held, l->current_frame);
  }
}

// `doing` is one of the keys MaskOf reads, so a change can swap the masks of several layers at
// once, and the fade covers that. An unchanged value returns early; otherwise repeated calls would
// keep restarting the fades.
void sc_animation_man::SetDoing(int value) {
  if (value == doing) return;
  doing = value;
  FadeAll();
}

void sc_animation_man::End(int layer_index) {
  ClassAnimLayer* l = LayerAt(layer_index);
  if (!l) return;
  const auto* held = dynamic_cast<sc_animation_clip*>(l->animation.get());
  // A looping clip skips this block and only has its clocks and events reset, which starts it
  // over. Any other is dropped, which frees its bones for the remaining layers.
  if (!held || !held->loop) {
    if (l->end) SetEnabled(false);
    l->animation = nullptr;
    current_layer = base_layer;
    FadeAll();
  }
  ResetParams(layer_index);
}

// Lowers event flags 1 to 5 together with the clocks, so that the next play or loop can raise them
// again. Slot 0 is left out because 0 in a grid means no event. A running fade is not touched.
void sc_animation_man::ResetParams(int layer_index) {
  ClassAnimLayer* l = LayerAt(layer_index);
  if (!l) return;
  l->animation_frame = 0;
  l->animation_time = 0;
  l->current_time = 0;
  for (size_t e = 1; e <= 5 && e < l->anim_event.size(); ++e) l->anim_event[e] = 0;
}

// Appends the first renderer of each level that has one, in level order; CheckVisible uses the
// place in this list as the level.
void sc_animation_man::AddLODController() {
  if (auto* group = gameObject()->GetComponent<eng::LODGroup>())
    for (const eng::LOD& level : group->GetLODs())
      if (!level.renderers.empty()) lod_mesh.push_back(level.renderers.front());
}

// The first visible mesh in the list sets `lod`. When none is visible the last value stays, and
// with it the pose rate and mask level.
void sc_animation_man::CheckVisible() {
  for (size_t i = 0; i < lod_mesh.size(); ++i)
    if (lod_mesh[i] && lod_mesh[i]->isVisible()) {
      lod = static_cast<int>(i);
      return;
    }
}

void sc_animation_man::FindMasks() {
  if (mask_object.empty()) return;
  eng::Object* set = eng::Object::Find(mask_object);
  if (!set) {
    eng::LogWarning("sc_animation_man on " + gameObject()->name.str() + ": no mask object \"" + mask_object + "\"");
    return;
  }
  const int layers = static_cast<int>(layer.size());
  for (int l = 0; l < layers; ++l) {
    ClassAnimLayer* entry = layer[static_cast<size_t>(l)].get();
    // Masks already assigned win: only a layer with an empty list is filled.
    if (!entry || !entry->layer_mask.empty()) continue;
    for (int c = 0; c < layers; ++c) {
      auto column = std::make_shared<ClassAnimLayerMask>();
      for (int d = 0; d < 2; ++d) {
        // layer1_current0_doing1 is the mask of layer 1 while layer 0 is current and `doing` is 1.
        // A name that is not found still adds a null, which keeps the later places in step with
        // their keys.
        const std::string name =
            "layer" + std::to_string(l) + "_current" + std::to_string(c) + "_doing" + std::to_string(d);
        eng::Transform* t = set->transform().Find(name);
        column->mask.push_back(t ? t->gameObject()->GetComponent<sc_animation_mask>() : nullptr);
      }
      entry->layer_mask.push_back(column);
    }
  }
}

void sc_animation_man::Awake() {
  FindBones();
  FindMasks();
}

// A negative start puts off the first pose frame: from -3, with a period of 2, the fifth Update is
// the first to pose.
void sc_animation_man::Start() {
  // Players made together take their pose frames apart.
  skip_frame_index = eng::Random::Range(-10, 0);
}

// Steps one layer: the event clock moves on every call, the bones and the pose clock on pose
// frames only. Update goes through the layers in index order, so where two masks allow the same
// bone the higher layer has the last word.
void sc_animation_man::StepLayer(int index, bool pose_frame) {
  ClassAnimLayer* l = LayerAt(index);
  if (!l || !l->active) return;
  sc_animation_clip* clip = Playable(l->animation);
  if (!clip) return;
  const sc_animation_mask* mask = MaskOf(index);
  // Returning here holds the clip in place: neither clock moves, so it goes on from the same point
  // once a usable mask applies.
  if (!mask || mask->empty) return;
  const int frames = static_cast<int>(clip->frame.size());
  const float period = static_cast<float>(current_skip_frame);

  // Events run on their own clock every frame, so they keep time at every level. A long
  // frame can carry the clock over several slices: each one passed raises its event, or a
  // swing at 10 frames a second would skip its blow or its end.
  const float before = l->current_time;
  l->current_time += DeltaTime * 60 * clip->speed;
  const int slices = static_cast<int>(clip->event_frame.size());
  bool raised = false;
  if (slices > 0) {
    auto slice_at = [&](float time) {
      // Time counts clip frames, so this is the share of the clip played, in slices. With 20
      // slices over 60 frames, time 30 gives 10, which is slice 9. Time 0 is handled apart to
      // avoid a division by zero.
      const float reached = time > 0 ? slices / (frames / time) : 0;
      return std::clamp(eng::Mathf::RoundToInt(reached) - 1, 0, slices - 1);
    };
    // Begins one past the slice reached last time, or at slice 0 when the clip has just started.
    // In that same clip, going from time 30 to 36 reads slices 10 and 11.
    const int from = before > 0 ? slice_at(before) + 1 : 0;
    l->current_frame = slice_at(l->current_time);
    // While the clock stays within one slice, `from` lies one past it; the min then reads the same
    // slice again instead of running no step.
    for (int s = std::min(from, l->current_frame); s <= l->current_frame; ++s) {
      const int e = clip->event_frame[static_cast<size_t>(s)];
      // EventGrid puts an event in two neighbouring slices; the test for 0 keeps the second from
      // raising it again while the flag is still up.
      if (e > 0 && e < static_cast<int>(l->anim_event.size()) && l->anim_event[static_cast<size_t>(e)] == 0) {
        l->anim_event[static_cast<size_t>(e)] = 1;
        raised = true;
      }
    }
  }

  if (l->fade_time > 0) l->fade_time = std::max(0.0f, l->fade_time - DeltaTime * clip->speed * period);
  // The end clears the events, so it waits until the event clock has passed every slice
  // and what it raised has been read: the pose clock runs a whole period ahead at a far
  // level, and a long frame raises the last event on the clip's last step; an end before
  // the last event lost it and the soldier replayed his swing for good.
  auto finished = [&] {
    return l->animation_frame >= frames && !raised && (slices == 0 || l->current_frame >= slices - 1);
  };
  // The pose clock stands still on these frames, but an end that was held back for an event may
  // now be due.
  if (!pose_frame) {
    if (finished()) End(index);
    return;
  }

  const bool fading = l->fade_time > 0;
  const int frame = std::clamp(l->animation_frame, 0, frames - 1);
  // PoseAt uses the mask's first level, so bones written only at that level are still set when a
  // clip starts without a fade.
  if (!fading && frame == 0) {
    PoseAt(*clip, 0, index);
  } else {
    const Vector3 model = transform()->position();
    const Quaternion model_rotation = transform()->rotation();
    const Quaternion pivot = PivotRotation();
    // Scaled by the period, since a player posed less often has to cover the skipped frames too.
    // With DeltaTime 0.02, both speeds 1 and a period of 2, step is 0.04; a fade_pos of 10 then
    // moves a bone 0.4 of the remaining way. The cap of 1 prevents overshooting, and `turn` is the
    // most a bone may rotate in this step.
    const float step = DeltaTime * clip->speed * l->fade_speed * period;
    const float towards = std::min(1.0f, step * fade_pos);
    const float turn = step * fade_rot;
    for (int i = 0; i < kBones; ++i) {
      eng::Transform* b = BoneAt(i);
      const ClassAnimClipBone* p = PoseOf(*clip, frame, i);
      const ClassAnimMaskBone* mb = mask->bones[static_cast<size_t>(i)].get();
      // Here the entry for the current level decides, so a distant player can write fewer bones; a
      // null entry leaves the bone as it is.
      const ClassAnimMaskBoneLod* m = mb ? At(mb->lod, lod) : nullptr;
      if (!b || !p || !m) continue;
      // Global bones are aimed in world space from the model and the pivot, local ones relative to
      // their parent, so a local bone is carried along by whatever moves the bones above it.
      if (fading && m->global) {
        if (m->update_position) b->SetPosition(Vector3::Slerp(b->position(), model + p->g_position, towards));
        if (m->update_rotation)
          b->SetRotation(Quaternion::RotateTowards(b->rotation(), pivot * Quaternion::Euler(p->g_rotation), turn));
      } else if (fading) {
        if (m->update_position) b->SetLocalPosition(Vector3::Slerp(b->localPosition(), p->position, towards));
        if (m->update_rotation)
          b->SetLocalRotation(Quaternion::RotateTowards(b->localRotation(), Quaternion::Euler(p->rotation), turn));
      } else if (m->global) {
        if (m->update_position) b->SetPosition(model + model_rotation * p->g_position);
        if (m->update_rotation) b->SetRotation(pivot * Quaternion::Euler(p->g_rotation));
      } else {
        if (m->update_position) b->SetLocalPosition(p->position);
        if (m->update_rotation) b->SetLocalEulerAngles(p->rotation);
      }
    }
  }

  // The pose clock takes the whole period, so clips keep real time when posed less often.
  l->animation_time += DeltaTime * 60 * clip->speed * period;
  // The unrounded time is kept apart so that fractions add up: steps of 0.6 reach 0.6, 1.2 and
  // 1.8, which are frames 1, 1 and 2.
  l->animation_frame = eng::Mathf::RoundToInt(l->animation_time);
  if (finished()) End(index);
}

void sc_animation_man::Update() {
  DeltaTime = eng::Time::deltaTime();
  // With skip_frame 1 and skip_frame_factor 2, level 0 poses on every Update and level 2 on every
  // fifth.
  current_skip_frame = skip_frame + skip_frame_factor * lod;
  ++skip_frame_index;
  const bool pose_frame = skip_frame_index >= current_skip_frame;
  // pose_frame is settled before the loop, so all layers pose in the same Update and the counter
  // restarts once for all of them.
  for (int i = 0; i < static_cast<int>(layer.size()); ++i) StepLayer(i, pose_frame);
  if (pose_frame) skip_frame_index = 0;
}

void sc_animation_man::ClassAnimBone::Reflect(eng::TypeBuilder<ClassAnimBone>& t) {
  t.Field("name", &ClassAnimBone::name).Field("root", &ClassAnimBone::root).Field("bone", &ClassAnimBone::bone);
}
ENG_DEFINE_RECORD(sc_animation_man::ClassAnimBone)

void sc_animation_man::Reflect(eng::TypeBuilder<sc_animation_man>& t) {
  using T = sc_animation_man;
  // fade_mask keeps its default: the field tables hold no bit vectors.
  t.Field("layer", &T::layer)
      .Field("rotate_object", &T::rotate_object)
      .Field("lod_mesh", &T::lod_mesh)
      .Field("bone", &T::bone)
      .Field("base_layer", &T::base_layer)
      .Field("current_layer", &T::current_layer)
      .Field("doing", &T::doing)
      .Field("skip_frame", &T::skip_frame)
      .Field("skip_frame_factor", &T::skip_frame_factor)
      .Field("lod", &T::lod)
      .Field("bone_name", &T::bone_name)
      .Field("skip_frame_index", &T::skip_frame_index)
      .Field("current_skip_frame", &T::current_skip_frame)
      .Field("fade_pos", &T::fade_pos)
      .Field("fade_rot", &T::fade_rot)
      .Field("DeltaTime", &T::DeltaTime)
      .Field("mask_object", &T::mask_object);
  // An overloaded name is ambiguous by itself, so each is cast to one exact signature; the forms
  // taking a clip pointer are not registered.
  t.Method("FindBones", &T::FindBones)
      .Method("PlayAnimation", static_cast<void (T::*)(int, int)>(&T::PlayAnimation))
      .Method("StopAnimation", static_cast<void (T::*)(int, bool)>(&T::StopAnimation))
      .Method("Fade", static_cast<void (T::*)(int)>(&T::Fade))
      .Method("FadeAll", &T::FadeAll)
      .Method("SetDoing", &T::SetDoing)
      .Method("End", &T::End)
      .Method("ResetParams", &T::ResetParams)
      .Method("AddLODController", &T::AddLODController)
      .Method("CheckVisible", &T::CheckVisible);
}
ENG_DEFINE_COMPONENT(sc_animation_man)
