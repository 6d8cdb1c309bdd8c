#pragma once
// Animation clips: keyed local positions, rotations and scales per bone path (a path of
// child names below the animated root, "Hips/Spine/Head"; "" is the root itself), a length
// and wrap mode, and named events. Loaded by resource path from <path>.clip.json (format in
// docs/architecture.md, "Animation"), or built in code with ClipBuilder and saved to that
// format, so content tools can make them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/assets/asset.h"

namespace eng {

// How a position or scale channel runs between its keys.
enum class KeyInterpolation : uint8_t {
  Linear = 0,    // straight lines
  Smooth = 1,    // Hermite curves by the keys' tangents
  Constant = 2,  // holds each key's value up to the next
};

// How a rotation channel runs between its keys; both take the shorter way round.
enum class RotationInterpolation : uint8_t {
  Nlerp = 0,  // normalised linear blend: cheap, slightly uneven speed
  Slerp = 1,  // even angular speed
};

struct Vector3Key {
  float time = 0;
  Vector3 value;
  Vector3 in_tangent;  // per second; used by KeyInterpolation::Smooth
  Vector3 out_tangent;
  friend bool operator==(const Vector3Key&, const Vector3Key&) = default;
};

struct QuaternionKey {
  float time = 0;
  Quaternion value;  // unit length
  friend bool operator==(const QuaternionKey&, const QuaternionKey&) = default;
};

// A position or scale channel; no keys means the clip leaves it alone.
struct Vector3Channel {
  std::vector<Vector3Key> keys;  // by time
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  bool empty() const { return keys.empty(); }
  // The value at t (clamped to the keys' span).
  Vector3 Sample(float t) const;
};

struct RotationChannel {
  std::vector<QuaternionKey> keys;  // by time
  RotationInterpolation interpolation = RotationInterpolation::Nlerp;
  bool empty() const { return keys.empty(); }
  Quaternion Sample(float t) const;
};

// Every channel of one bone path.
struct BoneCurves {
  std::string path;
  Vector3Channel position;
  RotationChannel rotation;
  Vector3Channel scale;
};

// The argument an event hands to its method, if any.
enum class EventArgument : uint8_t { None = 0, Int = 1, Float = 2, String = 3 };

// At `time` seconds into the clip, the player calls `function_name` by name on every
// component of the animated object that declares it.
struct AnimationEvent {
  float time = 0;
  std::string function_name;
  EventArgument argument = EventArgument::None;
  int int_parameter = 0;
  float float_parameter = 0;
  std::string string_parameter;
  friend bool operator==(const AnimationEvent&, const AnimationEvent&) = default;
};

class AnimationClip : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::AnimationClip;
  AssetKind kind() const override { return AssetKind::AnimationClip; }

  float frame_rate = 30;  // frames per second the keys were made at
  float length = 0;       // seconds
  WrapMode wrap_mode = WrapMode::Once;
  std::vector<BoneCurves> bones;        // one entry per path
  std::vector<AnimationEvent> events;   // by time

  // The entry of a path, or -1.
  int FindBone(std::string_view path) const;
  // The entry of a path, added when missing.
  BoneCurves& Bone(std::string_view path);
  // Adds an event in time order (after the ones at the same time).
  void AddEvent(const AnimationEvent& e);
  // Keeps keys and events in time order after direct edits; the loader and the builder
  // do it themselves.
  void SortKeys();
  // Unique across clips and renewed by edits through these operations (MarkChanged after
  // direct ones); bindings cached per clip compare it.
  uint64_t version() const { return version_; }
  void MarkChanged();

  // The clip's own time for a player's time t under `mode` (Default: the clip's wrap mode).
  float LocalTime(float t, WrapMode mode = WrapMode::Default) const;

 private:
  uint64_t version_ = NextVersion();
  static uint64_t NextVersion();
};

// Builds a clip in code: keys per bone path and channel in any order, events, then Build.
//   auto clip = ClipBuilder("fire").Length(1.2f).Rotation("arm", 0, q0).Rotation("arm", 0.6f, q1)
//                   .Event(0.6f, "Shot").Build();
class ClipBuilder {
 public:
  explicit ClipBuilder(std::string name, float frame_rate = 30);

  // Without a length the clip ends at its last key or event.
  ClipBuilder& Length(float seconds);
  ClipBuilder& Wrap(WrapMode mode);
  ClipBuilder& Position(std::string_view path, float time, const Vector3& value);
  // A key with tangents; the channel becomes KeyInterpolation::Smooth.
  ClipBuilder& Position(std::string_view path, float time, const Vector3& value, const Vector3& in_tangent,
                        const Vector3& out_tangent);
  ClipBuilder& Rotation(std::string_view path, float time, const Quaternion& value);
  ClipBuilder& RotationEuler(std::string_view path, float time, const Vector3& euler_degrees);
  ClipBuilder& Scale(std::string_view path, float time, const Vector3& value);
  ClipBuilder& Interpolation(std::string_view path, KeyInterpolation position, KeyInterpolation scale);
  ClipBuilder& Interpolation(std::string_view path, RotationInterpolation rotation);
  ClipBuilder& Event(float time, std::string function_name);
  ClipBuilder& Event(float time, std::string function_name, int argument);
  ClipBuilder& Event(float time, std::string function_name, float argument);
  ClipBuilder& Event(float time, std::string function_name, std::string argument);
  // The clip, keys and events sorted by time. The builder can go on to build more.
  AssetRef<AnimationClip> Build() const;

 private:
  std::shared_ptr<AnimationClip> clip_;
  float length_ = -1;
};

// The clip as clip-file text (floats in shortest round-trip form).
std::string ClipToJson(const AnimationClip& clip);
// Writes the clip file atomically; false with `error` set on failure or when a value is
// not finite.
bool SaveClip(const AnimationClip& clip, const std::filesystem::path& file, std::string* error = nullptr);
// A clip from clip-file text; empty with `error` naming the place ("bones[1].rotation.keys[3]:
// not a finite number") when refused. `file_name` names the file in the one log line per
// skipped event.
AssetRef<AnimationClip> ParseClipJson(std::string_view text, const std::string& file_name, std::string* error);

}  // namespace eng
