// Clips: sampling their channels, the builder, and the clip file (.clip.json) both ways.
#include "engine/anim/clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/anim/anim_internal.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "engine/render/json_reader.h"

namespace eng {

namespace {

// The segment of `keys` that holds t: the index of the last key at or before t, -1 before
// the first key (or for NaN) and size-1 at or past the last.
template <class K>
int SegmentOf(const std::vector<K>& keys, float t) {
  // The keys must already be in time order. A result i from 0 to n-2 means keys[i].time <= t <
  // keys[i+1].time, so callers may read keys[i+1] after ruling out -1 and n-1.
  const int n = static_cast<int>(keys.size());
  // Written as a negated >= because a comparison with NaN is false: NaN leaves here and never
  // reaches the cast to int below.
  if (n == 0 || !(t >= keys[0].time)) return -1;
  if (t >= keys[n - 1].time) return n - 1;
  // Keys mostly come at a steady frame rate: a guess from the span lands on the segment or
  // next to it, cheaper than a search for every bone of every model each frame.
  const float first = keys[0].time, span = keys[n - 1].time - first;
  // From here n is at least 2 and t lies between the first and last key, so span is above 0. With
  // keys at 0, 1, 2 and 10 and t = 5 the guess is 5 / 10 * 3 = 1.5, cut to 1; the loop then moves
  // to 2, where 2 <= 5 < 10 holds.
  int i = std::clamp(static_cast<int>((t - first) / span * static_cast<float>(n - 1)), 0, n - 2);
  for (int step = 0; step < 3; ++step) {
    // Neither step can leave the array: t is not before keys[0] and is before keys[n-1].
    if (t < keys[i].time) --i;
    else if (t >= keys[i + 1].time) ++i;
    else return i;
  }
  // For unevenly spaced keys the guess can be more than a few segments off, so a binary search
  // finishes the job. Among keys of equal time it lands on the last one, as the loop does.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// The sort is stable because two keys at the same time make a jump: the first ends the segment
// before it, the second starts the one after. Swapping them would change the curve.
template <class K>
void SortByTime(std::vector<K>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

// Holds the first value before the first key and the last value after the last one; wrapping the
// time is left to the caller (see LocalTime). A channel without keys gives a default Vector3, so a
// caller that wants something else must test for keys first.
Vector3 Vector3Channel::Sample(float t) const {
  if (keys.empty()) return Vector3();
  const int i = SegmentOf(keys, t);
  if (i < 0) return keys.front().value;
  // This also covers a channel with a single key, where SegmentOf gives 0 or -1, so keys[i + 1]
  // below always exists.
  if (i >= static_cast<int>(keys.size()) - 1) return keys.back().value;
  const Vector3Key& a = keys[i];
  const Vector3Key& b = keys[i + 1];
  switch (interpolation) {
    case KeyInterpolation::Constant:
      return a.value;
    case KeyInterpolation::Smooth:
      // Each axis is its own curve. Only the tangents that face the segment count, the out tangent
      // of a and the in tangent of b; the zeros fill the sides that belong to the neighbouring
      // segments.
      return {HermiteBetween({a.time, a.value.x, 0, a.out_tangent.x}, {b.time, b.value.x, b.in_tangent.x, 0}, t),
              HermiteBetween({a.time, a.value.y, 0, a.out_tangent.y}, {b.time, b.value.y, b.in_tangent.y, 0}, t),
              HermiteBetween({a.time, a.value.z, 0, a.out_tangent.z}, {b.time, b.value.z, b.in_tangent.z, 0}, t)};
    case KeyInterpolation::Linear:
      break;
  }
  const float dt = b.time - a.time;
  // The share of the segment already passed: keys at 1 and 3 with t = 1.5 give s = 0.25.
  const float s = dt > 0 ? (t - a.time) / dt : 1.0f;
  return Vector3::LerpUnclamped(a.value, b.value, s);
}

// Works like Vector3Channel::Sample, with identity as the answer for a channel without keys and
// the blend chosen by the channel's interpolation.
Quaternion RotationChannel::Sample(float t) const {
  if (keys.empty()) return Quaternion::identity();
  const int i = SegmentOf(keys, t);
  if (i < 0) return keys.front().value;
  if (i >= static_cast<int>(keys.size()) - 1) return keys.back().value;
  const QuaternionKey& a = keys[i];
  const QuaternionKey& b = keys[i + 1];
  const float dt = b.time - a.time;
  const float s = dt > 0 ? (t - a.time) / dt : 1.0f;
  // The blends work on the keys as stored. ClipBuilder::Rotation and ReadRotationChannel pass
  // theirs through UnitRotation on the way in; code that fills keys directly has to do that
  // itself.
  if (interpolation == RotationInterpolation::Slerp) return Quaternion::SlerpUnclamped(a.value, b.value, s);
  return detail::NlerpShortest(a.value, b.value, s);
}

// ---- the clip ----

uint64_t AnimationClip::NextVersion() {
  // One counter serves all clips, so two calls never return the same number, not even for
  // different clips or from different threads. It starts at 1, which leaves 0 free to mean that no
  // version was seen yet, as in the Animator's ClipBinding.
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Call this after editing bones in place: the vectors are open to direct changes, which do not
// raise the version by themselves, and the Animator keeps its binding of a clip along with the
// version it saw.
void AnimationClip::MarkChanged() { version_ = NextVersion(); }

// A linear search for the exact path; gives the first match, or -1 when there is none.
int AnimationClip::FindBone(std::string_view path) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].path == path) return static_cast<int>(i);
  return -1;
}

// Finds the bone or adds an empty one. The reference points into the bones vector, so do not hold
// it across a call that may add another bone: growing the vector can move its elements. Only
// adding takes a new version here, not what the caller then does with the curves.
BoneCurves& AnimationClip::Bone(std::string_view path) {
  int i = FindBone(path);
  if (i >= 0) return bones[i];
  MarkChanged();
  bones.push_back({});
  bones.back().path = std::string(path);
  return bones.back();
}

// Expects events to be in time order and keeps them so. An event goes behind those with the same
// time: with events at 0.2, 0.5 and 0.5, a new one at 0.5 lands at index 3.
void AnimationClip::AddEvent(const AnimationEvent& e) {
  auto it = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events.insert(it, e);
}

// Puts keys and events that were appended in arbitrary order into the time order that SegmentOf
// and AddEvent rely on, then takes a new version.
void AnimationClip::SortKeys() {
  for (BoneCurves& b : bones) {
    SortByTime(b.position.keys);
    SortByTime(b.rotation.keys);
    SortByTime(b.scale.keys);
  }
  SortByTime(events);
  MarkChanged();
}

// Default stands for the clip's own wrap mode; another mode overrides it for this call only.
float AnimationClip::LocalTime(float t, WrapMode mode) const {
  if (mode == WrapMode::Default) mode = wrap_mode;
  return WrapTime(t, length, mode);
}

// ---- the builder ----

ClipBuilder::ClipBuilder(std::string name, float frame_rate) : clip_(std::make_shared<AnimationClip>()) {
  clip_->name = std::move(name);
  clip_->frame_rate = frame_rate;
}

// A value of 0 or more is taken by Build as it is, even when keys lie beyond it; a negative one
// makes Build derive the length from the content.
ClipBuilder& ClipBuilder::Length(float seconds) {
  length_ = seconds;
  return *this;
}

ClipBuilder& ClipBuilder::Wrap(WrapMode mode) {
  clip_->wrap_mode = mode;
  return *this;
}

// Keys may be added in any order, since Build sorts its copy. This overload leaves the channel's
// interpolation alone.
ClipBuilder& ClipBuilder::Position(std::string_view path, float time, const Vector3& value) {
  clip_->Bone(path).position.keys.push_back({time, value, {}, {}});
  return *this;
}

ClipBuilder& ClipBuilder::Position(std::string_view path, float time, const Vector3& value,
                                   const Vector3& in_tangent, const Vector3& out_tangent) {
  Vector3Channel& c = clip_->Bone(path).position;
  c.keys.push_back({time, value, in_tangent, out_tangent});
  // Interpolation belongs to the whole channel, so one key with tangents makes all of this bone's
  // position keys smooth. Those added without tangents then count as having zero tangents, which
  // flattens the curve at them.
  c.interpolation = KeyInterpolation::Smooth;
  return *this;
}

ClipBuilder& ClipBuilder::Rotation(std::string_view path, float time, const Quaternion& value) {
  clip_->Bone(path).rotation.keys.push_back({time, detail::UnitRotation(value)});
  return *this;
}

ClipBuilder& ClipBuilder::RotationEuler(std::string_view path, float time, const Vector3& euler_degrees) {
  return Rotation(path, time, Quaternion::Euler(euler_degrees));
}

ClipBuilder& ClipBuilder::Scale(std::string_view path, float time, const Vector3& value) {
  clip_->Bone(path).scale.keys.push_back({time, value, {}, {}});
  return *this;
}

// Naming a path that has no keys yet creates the bone. The order of calls matters for positions: a
// later Position call with tangents sets the channel to Smooth again.
ClipBuilder& ClipBuilder::Interpolation(std::string_view path, KeyInterpolation position, KeyInterpolation scale) {
  BoneCurves& b = clip_->Bone(path);
  b.position.interpolation = position;
  b.scale.interpolation = scale;
  return *this;
}

ClipBuilder& ClipBuilder::Interpolation(std::string_view path, RotationInterpolation rotation) {
  clip_->Bone(path).rotation.interpolation = rotation;
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string function_name) {
  AnimationEvent e;
  e.time = time;
  e.function_name = std::move(function_name);
  // Appended rather than inserted with AddEvent, because the overloads below reach the new event
  // through events.back() to attach their argument. Build sorts the events later.
  clip_->events.push_back(std::move(e));
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string function_name, int argument) {
  Event(time, std::move(function_name));
  clip_->events.back().argument = EventArgument::Int;
  clip_->events.back().int_parameter = argument;
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string function_name, float argument) {
  Event(time, std::move(function_name));
  clip_->events.back().argument = EventArgument::Float;
  clip_->events.back().float_parameter = argument;
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string function_name, std::string argument) {
  Event(time, std::move(function_name));
  clip_->events.back().argument = EventArgument::String;
  clip_->events.back().string_parameter = std::move(argument);
  return *this;
}

// Works on a copy, so the builder can go on adding and build again without touching clips it
// already handed out.
AssetRef<AnimationClip> ClipBuilder::Build() const {
  auto c = std::make_shared<AnimationClip>(*clip_);
  // Has to come before the length is worked out, because back() is the latest key or event only
  // once they are sorted.
  c->SortKeys();
  if (length_ >= 0) {
    c->length = length_;
  } else {
    // The length runs to the last key or event of the whole clip: position keys up to 1.2 and an
    // event at 1.5 give 1.5. Starting from 0 keeps an empty clip at 0 and the result from going
    // negative.
    float end = 0;
    for (const BoneCurves& b : c->bones) {
      if (!b.position.empty()) end = std::max(end, b.position.keys.back().time);
      if (!b.rotation.empty()) end = std::max(end, b.rotation.keys.back().time);
      if (!b.scale.empty()) end = std::max(end, b.scale.keys.back().time);
    }
    if (!c->events.empty()) end = std::max(end, c->events.back().time);
    c->length = end;
  }
  return AssetRef<AnimationClip>(std::move(c));
}

// ---- the file ----

namespace {

struct WrapName {
  WrapMode mode;
  const char* name;
};
// Both the writer and the parser use this table, so a mode added here works in both directions.
// WrapMode::Default has no entry.
constexpr WrapName kWrapNames[] = {{WrapMode::Once, "once"},
                                   {WrapMode::Loop, "loop"},
                                   {WrapMode::PingPong, "ping_pong"},
                                   {WrapMode::ClampForever, "clamp_forever"}};

// A mode missing from the table, such as Default, is written as "once", so that is what it becomes
// when the file is read back.
const char* WrapModeName(WrapMode m) {
  for (const WrapName& w : kWrapNames)
    if (w.mode == m) return w.name;
  return "once";
}

// These words must match the ones ReadVectorChannel accepts.
const char* InterpolationName(KeyInterpolation k) {
  switch (k) {
    case KeyInterpolation::Smooth:
      return "smooth";
    case KeyInterpolation::Constant:
      return "constant";
    case KeyInterpolation::Linear:
      break;
  }
  return "linear";
}

bool AllFinite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Floats as their shortest round-trip text; the caller checked they are finite.
void Numbers(std::string& out, std::initializer_list<float> values) {
  out += '[';
  bool first = true;
  for (float v : values) {
    if (!first) out += ", ";
    first = false;
    out += FormatFloat(v);
  }
  out += ']';
}

// Goes through the JSON library so that quotes, backslashes and control characters in paths and
// names come out escaped.
std::string Quoted(const std::string& s) { return nlohmann::json(s).dump(); }

void WriteVectorChannel(std::string& out, const char* key, const Vector3Channel& c) {
  // Starts with a comma because the bone's "path" has already been written ahead of every channel.
  out += ",\n      \"";
  out += key;
  out += "\": {\"interpolation\": \"";
  out += InterpolationName(c.interpolation);
  out += "\", \"keys\": [";
  for (size_t i = 0; i < c.keys.size(); ++i) {
    const Vector3Key& k = c.keys[i];
    out += i ? ",\n        " : "\n        ";
    // A smooth key is ten numbers: time, value, in tangent, out tangent. Other keys are four, and
    // any tangents they hold are not saved. KeyNumbers insists on exactly these counts, so change
    // writer and reader together.
    if (c.interpolation == KeyInterpolation::Smooth)
      Numbers(out, {k.time, k.value.x, k.value.y, k.value.z, k.in_tangent.x, k.in_tangent.y, k.in_tangent.z,
                    k.out_tangent.x, k.out_tangent.y, k.out_tangent.z});
    else
      Numbers(out, {k.time, k.value.x, k.value.y, k.value.z});
  }
  out += "]}";
}

// The first value that cannot be written, or empty.
std::string FirstNonFinite(const AnimationClip& clip) {
  // JSON has no way to write NaN or infinity, so such values have to be found before any text is
  // made.
  if (!AllFinite({clip.frame_rate, clip.length})) return "frame_rate or length";
  for (size_t b = 0; b < clip.bones.size(); ++b) {
    const BoneCurves& bc = clip.bones[b];
    // Builds the place for the message, for example bones[2].position.keys[5], counting from 0.
    auto where = [&](const char* channel, size_t k) {
      return "bones[" + std::to_string(b) + "]." + channel + ".keys[" + std::to_string(k) + "]";
    };
    for (size_t k = 0; k < bc.position.keys.size(); ++k) {
      const Vector3Key& x = bc.position.keys[k];
      // Tangents are tested even when the channel is not smooth and they would not be written.
      if (!AllFinite({x.time, x.value.x, x.value.y, x.value.z, x.in_tangent.x, x.in_tangent.y, x.in_tangent.z,
                      x.out_tangent.x, x.out_tangent.y, x.out_tangent.z}))
        return where("position", k);
    }
    for (size_t k = 0; k < bc.rotation.keys.size(); ++k) {
      const QuaternionKey& x = bc.rotation.keys[k];
      if (!AllFinite({x.time, x.value.x, x.value.y, x.value.z, x.value.w})) return where("rotation", k);
    }
    for (size_t k = 0; k < bc.scale.keys.size(); ++k) {
      const Vector3Key& x = bc.scale.keys[k];
      if (!AllFinite({x.time, x.value.x, x.value.y, x.value.z, x.in_tangent.x, x.in_tangent.y, x.in_tangent.z,
                      x.out_tangent.x, x.out_tangent.y, x.out_tangent.z}))
        return where("scale", k);
    }
  }
  // The float parameter is tested whatever kind of argument the event carries.
  for (size_t e = 0; e < clip.events.size(); ++e)
    if (!AllFinite({clip.events[e].time, clip.events[e].float_parameter})) return "events[" + std::to_string(e) + "]";
  return {};
}

}  // namespace

// Puts the text together by hand, with one key to a line. It does not look for NaN or infinity;
// SaveClip does that first, and other callers need to make sure of it themselves.
std::string ClipToJson(const AnimationClip& clip) {
  std::string out = "{\n  \"frame_rate\": " + FormatFloat(clip.frame_rate) + ",\n  \"length\": " +
                    FormatFloat(clip.length) + ",\n  \"wrap_mode\": \"" + WrapModeName(clip.wrap_mode) +
                    "\",\n  \"bones\": [";
  for (size_t b = 0; b < clip.bones.size(); ++b) {
    const BoneCurves& bc = clip.bones[b];
    out += b ? ",\n    {\"path\": " : "\n    {\"path\": ";
    out += Quoted(bc.path);
    // Channels without keys are left out, and the parser leaves a missing channel empty. Their
    // interpolation setting is therefore not kept.
    if (!bc.position.empty()) WriteVectorChannel(out, "position", bc.position);
    if (!bc.rotation.empty()) {
      out += ",\n      \"rotation\": {\"interpolation\": \"";
      out += bc.rotation.interpolation == RotationInterpolation::Slerp ? "slerp" : "nlerp";
      out += "\", \"keys\": [";
      for (size_t i = 0; i < bc.rotation.keys.size(); ++i) {
        const QuaternionKey& k = bc.rotation.keys[i];
        out += i ? ",\n        " : "\n        ";
        Numbers(out, {k.time, k.value.x, k.value.y, k.value.z, k.value.w});
      }
      out += "]}";
    }
    if (!bc.scale.empty()) WriteVectorChannel(out, "scale", bc.scale);
    out += "}";
  }
  // An empty list closes on the same line as "[]", a filled one on a line of its own.
  out += clip.bones.empty() ? "],\n  \"events\": [" : "\n  ],\n  \"events\": [";
  for (size_t i = 0; i < clip.events.size(); ++i) {
    const AnimationEvent& e = clip.events[i];
    out += i ? ",\n    " : "\n    ";
    out += "{\"time\": " + FormatFloat(e.time) + ", \"function\": " + Quoted(e.function_name);
    // Writes only the argument the event's kind selects, since the parser refuses an event with
    // more than one.
    switch (e.argument) {
      case EventArgument::Int:
        out += ", \"int\": " + FormatInt(e.int_parameter);
        break;
      case EventArgument::Float:
        out += ", \"float\": " + FormatFloat(e.float_parameter);
        break;
      case EventArgument::String:
        out += ", \"string\": " + Quoted(e.string_parameter);
        break;
      case EventArgument::None:
        break;
    }
    out += "}";
  }
  out += clip.events.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// Checks the whole clip before writing, so a clip with a bad number leaves a file already there as
// it was. error may be null when the caller wants only the result.
bool SaveClip(const AnimationClip& clip, const std::filesystem::path& file, std::string* error) {
  std::string bad = FirstNonFinite(clip);
  if (!bad.empty()) {
    if (error) *error = bad + ": not a finite number";
    return false;
  }
  if (!File::WriteText(file, ClipToJson(clip))) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

namespace {

using detail::JsonReader;
using Json = nlohmann::json;

// Every float the parser keeps comes through here, which gives loaded clips the same guarantee
// that SaveClip demands. Fail does not return; it throws the JsonReadError that ParseClipJson
// catches.
float Finite(JsonReader& r, const Json& j) {
  // A tool that wrote a NaN through a JSON library leaves null in its place.
  if (j.is_null()) r.Fail("not a number (NaN)");
  float v = r.Float(j);
  if (!std::isfinite(v)) r.Fail("not a finite number");
  return v;
}

std::vector<float> KeyNumbers(JsonReader& r, const Json& j, size_t n) {
  if (!j.is_array() || j.size() != n) r.Fail("expected " + std::to_string(n) + " numbers");
  std::vector<float> out;
  out.reserve(n);
  // List is used only to walk the elements: the numbers go into out, and the zeros it collects are
  // dropped.
  r.List<int>(j, [&](const Json& e) {
    out.push_back(Finite(r, e));
    return 0;
  });
  return out;
}

// Keys must rise in time (equal times make a jump).
template <class K>
void CheckOrder(JsonReader& r, const std::vector<K>& keys) {
  // Keys out of order are refused rather than sorted, so loaded channels meet SegmentOf's
  // requirement without a sort. Times 0, 1, 1, 2 pass; 0, 1, 0.5 fail at keys[2].
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time < keys[i - 1].time)
      r.Fail("keys[" + std::to_string(i) + "]: time " + FormatFloat(keys[i].time) + " is before the key ahead of it");
}

void ReadVectorChannel(JsonReader& r, const Json& j, Vector3Channel& c) {
  r.ExpectObject(j, {"interpolation", "keys"});
  // Must be read before the keys, because it decides how many numbers each key has. The place of
  // the two entries in the file does not matter, as they are looked up by name. Without this entry
  // the channel keeps its default.
  r.At(j, "interpolation", [&](const Json& v) {
    std::string s = r.Text(v);
    if (s == "linear") c.interpolation = KeyInterpolation::Linear;
    else if (s == "smooth") c.interpolation = KeyInterpolation::Smooth;
    else if (s == "constant") c.interpolation = KeyInterpolation::Constant;
    else r.Fail("unknown interpolation \"" + s + "\" (linear, smooth, constant)");
  });
  const bool smooth = c.interpolation == KeyInterpolation::Smooth;
  c.keys = r.List<Vector3Key>(j, "keys", [&](const Json& k) {
    auto f = KeyNumbers(r, k, smooth ? 10 : 4);
    Vector3Key key{f[0], {f[1], f[2], f[3]}, {}, {}};
    if (smooth) {
      // The same order as WriteVectorChannel: in tangent in 4 to 6, out tangent in 7 to 9.
      key.in_tangent = {f[4], f[5], f[6]};
      key.out_tangent = {f[7], f[8], f[9]};
    }
    return key;
  });
  CheckOrder(r, c.keys);
}

void ReadRotationChannel(JsonReader& r, const Json& j, RotationChannel& c) {
  r.ExpectObject(j, {"interpolation", "keys"});
  r.At(j, "interpolation", [&](const Json& v) {
    std::string s = r.Text(v);
    if (s == "nlerp") c.interpolation = RotationInterpolation::Nlerp;
    else if (s == "slerp") c.interpolation = RotationInterpolation::Slerp;
    else r.Fail("unknown interpolation \"" + s + "\" (nlerp, slerp)");
  });
  c.keys = r.List<QuaternionKey>(j, "keys", [&](const Json& k) {
    auto f = KeyNumbers(r, k, 5);
    Quaternion q(f[1], f[2], f[3], f[4]);
    // Four values at or close to zero have no direction to normalise, so they are refused before
    // UnitRotation sees them. Values of 0, 0, 0, 0.5 add up to 0.5 and pass, since a rotation in
    // the file need not have length 1.
    if (std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) + std::fabs(q.w) < 1e-4f) r.Fail("a rotation of length 0");
    return QuaternionKey{f[0], detail::UnitRotation(q)};
  });
  CheckOrder(r, c.keys);
}

}  // namespace

// Returns a complete clip or an empty reference, never a half-read one. On failure the reason goes
// to error, if given; on success error is left untouched. file_name is used only in the warnings
// about skipped events.
AssetRef<AnimationClip> ParseClipJson(std::string_view text, const std::string& file_name, std::string* error) {
  std::string why;
  JsonReader r(text, &why);
  auto clip = std::make_shared<AnimationClip>();
  bool ok = r.ok();
  if (ok) {
    try {
      const Json& root = r.root();
      r.ExpectObject(root, {"frame_rate", "length", "wrap_mode", "bones", "events"});
      r.At(root, "frame_rate", [&](const Json& v) {
        clip->frame_rate = Finite(r, v);
        if (!(clip->frame_rate > 0)) r.Fail("must be above 0");
      });
      bool has_length = false;
      r.At(root, "length", [&](const Json& v) {
        clip->length = Finite(r, v);
        has_length = true;
        if (clip->length < 0) r.Fail("must not be below 0");
      });
      // Tested out here because the callback above does not run for a missing entry. The length is
      // required, while frame_rate and wrap_mode fall back to the clip's defaults.
      if (!has_length) r.Fail("no \"length\"");
      r.At(root, "wrap_mode", [&](const Json& v) {
        std::string s = r.Text(v);
        bool known = false;
        for (const WrapName& w : kWrapNames)
          if (s == w.name) clip->wrap_mode = w.mode, known = true;
        if (!known) r.Fail("unknown wrap mode \"" + s + "\" (once, loop, ping_pong, clamp_forever)");
      });
      clip->bones = r.List<BoneCurves>(root, "bones", [&](const Json& b) {
        r.ExpectObject(b, {"path", "position", "rotation", "scale"});
        BoneCurves bc;
        if (!b.contains("path")) r.Fail("no \"path\"");
        r.At(b, "path", [&](const Json& v) { bc.path = r.Text(v); });
        r.At(b, "position", [&](const Json& v) { ReadVectorChannel(r, v, bc.position); });
        r.At(b, "rotation", [&](const Json& v) { ReadRotationChannel(r, v, bc.rotation); });
        r.At(b, "scale", [&](const Json& v) { ReadVectorChannel(r, v, bc.scale); });
        return bc;
      });
      // Compares each path with all earlier ones. A second entry for a path would be out of
      // FindBone's reach, since that stops at the first match.
      for (size_t i = 0; i < clip->bones.size(); ++i)
        for (size_t k = 0; k < i; ++k)
          if (clip->bones[i].path == clip->bones[k].path)
            r.Fail("bones[" + std::to_string(i) + "]: the path \"" + clip->bones[i].path + "\" is listed twice");
      // Collected in a list of their own first; which of them belong in the clip is decided below
      // against the length read earlier.
      std::vector<AnimationEvent> events = r.List<AnimationEvent>(root, "events", [&](const Json& e) {
        r.ExpectObject(e, {"time", "function", "int", "float", "string"});
        AnimationEvent ev;
        if (!e.contains("time") || !e.contains("function")) r.Fail("an event needs \"time\" and \"function\"");
        r.At(e, "time", [&](const Json& v) { ev.time = Finite(r, v); });
        r.At(e, "function", [&](const Json& v) { ev.function_name = r.Text(v); });
        if (ev.function_name.empty()) r.Fail("an empty function name");
        // Counts the argument entries present, as each callback overwrites the kind set before it.
        // With both "int" and "float" the count is 2 and the event is refused; with none it stays
        // without an argument.
        int args = 0;
        r.At(e, "int", [&](const Json& v) {
          ev.argument = EventArgument::Int, ev.int_parameter = r.Int(v), ++args;
        });
        r.At(e, "float", [&](const Json& v) {
          ev.argument = EventArgument::Float, ev.float_parameter = Finite(r, v), ++args;
        });
        r.At(e, "string", [&](const Json& v) {
          ev.argument = EventArgument::String, ev.string_parameter = r.Text(v), ++args;
        });
        if (args > 1) r.Fail("an event carries one argument at most");
        return ev;
      });
      // An event the clip never reaches is dropped, not the whole clip.
      for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        // Both ends belong to the clip: with a length of 1.5 an event at 1.5 stays, while one at
        // 1.6 or -0.1 is skipped with a warning.
        if (e.time < 0 || e.time > clip->length) {
          LogWarning(file_name + ": events[" + std::to_string(i) + "] (\"" + e.function_name + "\" at " +
                     FormatFloat(e.time) + ") lies outside the clip's 0.." + FormatFloat(clip->length) +
                     "; skipped");
          continue;
        }
        clip->events.push_back(e);
      }
      // Unlike keys, events may stand in any order in the file. Those with equal times keep their
      // file order.
      SortByTime(clip->events);
    } catch (const detail::JsonReadError&) {
      ok = false;
    }
  }
  if (!ok) {
    if (error) *error = why;
    return {};
  }
  // Taken last, so the version stands for the finished content.
  clip->MarkChanged();
  return AssetRef<AnimationClip>(std::move(clip));
}

namespace detail {

// A name for messages: the file when the clip has a path, else its name in quotes, else a general
// phrase.
std::string ClipFileName(const AnimationClip& clip) {
  if (!clip.path.empty()) return clip.path + ".clip.json";
  return clip.name.empty() ? std::string("a clip made in code") : "clip \"" + clip.name + "\"";
}

// Reports an unreadable file itself and leaves errors in the content to ParseClipJson, which fills
// the same error string.
std::shared_ptr<Asset> DecodeAnimationClip(const AssetSource& src, std::string& error) {
  auto text = File::ReadText(src.file);
  if (!text) {
    error = "cannot read the file";
    return nullptr;
  }
  return ParseClipJson(*text, src.path + src.extension, &error).shared();
}

}  // namespace detail

}  // namespace eng
