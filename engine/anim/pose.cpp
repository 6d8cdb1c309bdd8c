// Binding clip paths to transforms, sampling clips into poses, mixing and writing poses.
#include "engine/anim/pose.h"

#include <algorithm>

#include "engine/anim/anim_internal.h"
#include "engine/core/log.h"

namespace eng {

// Turns clip curves into transform changes by way of numbered slots. PoseLayout gives each bone
// path a slot, and Bind maps a clip's bones to those slots; SampleClip fills a Pose through that
// map, PoseAccumulator mixes weighted poses, OverridePose lays one pose over another, and
// WritePose sets the transforms. The slot index is the shared key between layout, poses and masks,
// so they must all come from the same layout. Channel flags travel with every bone, so position,
// rotation and scale that nothing animates are left alone.
void Pose::Clear(int slots) {
  bones.assign(static_cast<size_t>(std::max(slots, 0)), BonePose{});
}

// ---- layout ----

void PoseLayout::SetRoot(Transform* root) {
  // Slots, paths and bindings all refer to the old hierarchy, so they go together; slot indices,
  // poses and masks made earlier no longer match afterwards.
  root_ = Ref<Transform>(root);
  slots_.clear();
  by_path_.clear();
  bindings_.clear();
}

int PoseLayout::FindSlot(std::string_view path) const {
  auto it = by_path_.find(std::string(path));
  return it == by_path_.end() ? -1 : it->second;
}

// Returns the slot for a path, adding one on first use with the transform's current local pose as
// its rest pose. Call it before animation has moved the bone, or follow with CaptureRestPoses.
// Slots are only appended until SetRoot, so an index stays valid. A failed lookup is not
// remembered and is searched again on the next call.
int PoseLayout::SlotOf(std::string_view path) {
  int found = FindSlot(path);
  if (found >= 0) return found;
  Transform* root = root_.get();
  if (!root) return -1;
  Transform* t = path.empty() ? root : root->Find(std::string(path));
  if (!t) return -1;
  BonePose rest{t->localPosition(), t->localRotation(), t->localScale(), kPoseAll};
  slots_.push_back({std::string(path), Ref<Transform>(t), rest});
  const int slot = static_cast<int>(slots_.size()) - 1;
  by_path_.emplace(std::string(path), slot);
  return slot;
}

void PoseLayout::CaptureRestPoses() {
  // A slot whose transform is gone keeps its last rest pose.
  for (Slot& s : slots_)
    if (Transform* t = s.transform.get()) s.rest = {t->localPosition(), t->localRotation(), t->localScale(), kPoseAll};
}

const std::vector<int>& PoseLayout::Bind(const AnimationClip& clip) {
  Binding& b = bindings_[&clip];
  // The binding is reused until the clip's version changes, misses included: a bone added to the
  // hierarchy later is not picked up until then or until SetRoot.
  if (b.version == clip.version()) return b.slots;
  b.version = clip.version();
  b.slots.assign(clip.bones.size(), -1);
  for (size_t i = 0; i < clip.bones.size(); ++i) {
    b.slots[i] = SlotOf(clip.bones[i].path);
    // Every soldier shares the clip: one line per clip and path, not per model.
    if (b.slots[i] < 0 && root_)
      LogOnce(LogLevel::Warning, detail::ClipFileName(clip) + ": bone path \"" + clip.bones[i].path +
                                     "\" is not below \"" + root_->gameObject()->name + "\"; its keys are skipped");
  }
  return b.slots;
}

// Covers only the slots that exist now, so bind the clips first. An empty path selects the root,
// and an empty list gives weight 0 throughout.
BoneMask PoseLayout::MakeMask(std::span<const std::string> paths, bool with_children) const {
  BoneMask m;
  m.weights.assign(slots_.size(), 0.0f);
  Transform* root = root_.get();
  if (!root) return m;
  std::vector<Transform*> tops;
  for (const std::string& p : paths)
    if (Transform* t = p.empty() ? root : root->Find(p)) tops.push_back(t);
  for (size_t i = 0; i < slots_.size(); ++i) {
    Transform* t = slots_[i].transform.get();
    if (!t) continue;
    for (Transform* top : tops)
      if (t == top || (with_children && t->IsChildOf(top))) m.weights[i] = 1;
  }
  return m;
}

// ---- sampling ----

void SampleClip(const AnimationClip& clip, float local_time, std::span<const int> slots, Pose& out) {
  // Entry i of slots belongs to bone i of the clip, as Bind lays them out. The pose must already
  // be sized with Clear, because slots beyond it are skipped.
  const size_t n = std::min(slots.size(), clip.bones.size());
  for (size_t i = 0; i < n; ++i) {
    const int s = slots[i];
    if (s < 0 || s >= static_cast<int>(out.bones.size())) continue;
    const BoneCurves& c = clip.bones[i];
    BonePose& p = out.bones[s];
    if (!c.position.empty()) {
      p.position = c.position.Sample(local_time);
      p.channels |= kPosePosition;
    }
    if (!c.rotation.empty()) {
      p.rotation = c.rotation.Sample(local_time);
      p.channels |= kPoseRotation;
    }
    if (!c.scale.empty()) {
      p.scale = c.scale.Sample(local_time);
      p.channels |= kPoseScale;
    }
  }
}

// ---- mixing ----

void PoseAccumulator::Begin(int slots) { acc_.assign(static_cast<size_t>(std::max(slots, 0)), Acc{}); }

// Sums weighted values and keeps a separate weight total per channel, since one clip may key only
// a bone's rotation and another its position. Nothing is divided here; Resolve does that.
void PoseAccumulator::Add(const Pose& pose, float weight, const BoneMask& mask) {
  if (!(weight > 0)) return;
  const size_t n = std::min(acc_.size(), pose.bones.size());
  for (size_t i = 0; i < n; ++i) {
    const BonePose& b = pose.bones[i];
    if (!b.channels) continue;
    const float w = weight * mask.at(static_cast<int>(i));
    if (!(w > 0)) continue;
    Acc& a = acc_[i];
    if (b.channels & kPosePosition) {
      a.position += b.position * w;
      a.wp += w;
    }
    if (b.channels & kPoseRotation) {
      // Keep every added rotation on the same side as the sum, so opposite signs of one
      // orientation do not cancel.
      const float s = a.wr > 0 && Quaternion::Dot(a.rotation, b.rotation) < 0 ? -w : w;
      a.rotation = Quaternion(a.rotation.x + b.rotation.x * s, a.rotation.y + b.rotation.y * s,
                              a.rotation.z + b.rotation.z * s, a.rotation.w + b.rotation.w * s);
      a.wr += w;
    }
    if (b.channels & kPoseScale) {
      a.scale += b.scale * w;
      a.ws += w;
    }
  }
}

namespace {

// Rotations that cancel out leave a sum near zero length, which has no direction to normalise.
Quaternion NormalisedOr(const Quaternion& q, const Quaternion& fallback) {
  const float len2 = Quaternion::Dot(q, q);
  if (len2 < 1e-12f) return fallback;
  const float inv = 1.0f / std::sqrt(len2);
  return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

}  // namespace

void PoseAccumulator::Resolve(const PoseLayout& layout, Pose& out) const {
  static const Pose kNone;
  Resolve(layout, kNone, out);
}

// Totals of 1 or more are averaged, smaller ones are topped up from base, or from the rest pose
// where base lacks the channel. Bones that received no weight stay without channels. Since out is
// cleared first, it must not be the same object as base.
void PoseAccumulator::Resolve(const PoseLayout& layout, const Pose& base, Pose& out) const {
  static const BonePose kIdentity{Vector3(), Quaternion::identity(), Vector3(1, 1, 1), kPoseAll};
  out.Clear(static_cast<int>(acc_.size()));
  for (size_t i = 0; i < acc_.size(); ++i) {
    const Acc& a = acc_[i];
    if (a.wp <= 0 && a.wr <= 0 && a.ws <= 0) continue;
    const BonePose* b = i < base.bones.size() ? &base.bones[i] : nullptr;
    const BonePose& rest = static_cast<int>(i) < layout.size() ? layout.restPose(static_cast<int>(i)) : kIdentity;
    BonePose& o = out.bones[i];
    if (a.wp > 0) {
      const Vector3& from = b && (b->channels & kPosePosition) ? b->position : rest.position;
      // Two poses at x = 2 and 6 with weight 1 each give 8 / 2 = 4. One pose at x = 2 with weight
      // 0.25 over a base of 4 gives 0.5 + 4 * 0.75 = 3.5.
      o.position = a.wp >= 1 ? a.position / a.wp : a.position + from * (1 - a.wp);
      o.channels |= kPosePosition;
    }
    if (a.wr > 0) {
      Quaternion sum = a.rotation;
      if (a.wr < 1) {
        const Quaternion& from = b && (b->channels & kPoseRotation) ? b->rotation : rest.rotation;
        // The fill-in is flipped to the sum's side, as in Add, so that it blends along the shorter
        // way.
        const float w = (Quaternion::Dot(sum, from) < 0 ? -1.0f : 1.0f) * (1 - a.wr);
        sum = Quaternion(sum.x + from.x * w, sum.y + from.y * w, sum.z + from.z * w, sum.w + from.w * w);
      }
      o.rotation = NormalisedOr(sum, rest.rotation);
      o.channels |= kPoseRotation;
    }
    if (a.ws > 0) {
      const Vector3& from = b && (b->channels & kPoseScale) ? b->scale : rest.scale;
      o.scale = a.ws >= 1 ? a.scale / a.ws : a.scale + from * (1 - a.ws);
      o.channels |= kPoseScale;
    }
  }
}

// Blends each channel of layer over base in place, so several layers are applied in order, each on
// top of the last result. With base x = 2, layer x = 6 and weight 0.25 the result is 3.
void OverridePose(Pose& base, const Pose& layer, float weight, const PoseLayout& layout, const BoneMask& mask) {
  if (!(weight > 0)) return;
  if (base.bones.size() < layer.bones.size()) base.bones.resize(layer.bones.size());
  for (size_t i = 0; i < layer.bones.size(); ++i) {
    const BonePose& l = layer.bones[i];
    if (!l.channels) continue;
    const float w = std::min(1.0f, weight * mask.at(static_cast<int>(i)));
    if (!(w > 0)) continue;
    BonePose& b = base.bones[i];
    const bool bound = static_cast<int>(i) < layout.size();
    // A bone outside the layout has no rest pose; using the layer's own value means a channel
    // missing from base takes that value in full, whatever the weight.
    const BonePose& rest = bound ? layout.restPose(static_cast<int>(i)) : l;
    if (l.channels & kPosePosition) {
      const Vector3 from = (b.channels & kPosePosition) ? b.position : rest.position;
      b.position = Vector3::LerpUnclamped(from, l.position, w);
      b.channels |= kPosePosition;
    }
    if (l.channels & kPoseRotation) {
      const Quaternion from = (b.channels & kPoseRotation) ? b.rotation : rest.rotation;
      b.rotation = detail::NlerpShortest(from, l.rotation, w);
      b.channels |= kPoseRotation;
    }
    if (l.channels & kPoseScale) {
      const Vector3 from = (b.channels & kPoseScale) ? b.scale : rest.scale;
      b.scale = Vector3::LerpUnclamped(from, l.scale, w);
      b.channels |= kPoseScale;
    }
  }
}

void WritePose(const Pose& pose, const PoseLayout& layout) {
  const int n = std::min(static_cast<int>(pose.bones.size()), layout.size());
  for (int i = 0; i < n; ++i) {
    const BonePose& p = pose.bones[i];
    // Unflagged channels hold only default values, and writing them would reset bones that no clip
    // animates.
    if (!p.channels) continue;
    Transform* t = layout.transformAt(i);
    if (!t) continue;
    if (p.channels & kPosePosition) t->SetLocalPosition(p.position);
    if (p.channels & kPoseRotation) t->SetLocalRotation(p.rotation);
    if (p.channels & kPoseScale) t->SetLocalScale(p.scale);
  }
}

}  // namespace eng
