// Clip events: which ones a step of a state's time passes, and their calls by name.
#include "engine/anim/events.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"

namespace eng {

namespace {

struct Passed {
  double at;  // running time
  size_t index;
};

// A round count beyond this in one step is a runaway (a tiny clip at a huge step); the
// rounds past it are not worth a call each.
constexpr double kMaxRounds = 1000;

}  // namespace

int DeliverClipEvents(Object& target, const AnimationClip& clip, float from, float to, float weight, WrapMode wrap,
                      bool from_start) {
  if (!(weight > 0) || clip.events.empty()) return 0;
  if (from == to && !from_start) return 0;
  if (!std::isfinite(from) || !std::isfinite(to)) return 0;
  if (wrap == WrapMode::Default) wrap = clip.wrap_mode;
  const bool forward = to >= from;
  const double lo = std::min(from, to), hi = std::max(from, to);
  const double len = clip.length;
  // Forward the step covers (from, to], backward [to, from); the start point counts too
  // when the state began there.
  auto inside = [&](double t) {
    if (t < lo || t > hi) return false;
    if (from_start) return true;
    return forward ? t > lo : t < hi;
  };

  std::vector<Passed> passed;
  const bool repeats = (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && len > 0;
  if (!repeats) {
    for (size_t i = 0; i < clip.events.size(); ++i)
      if (inside(clip.events[i].time)) passed.push_back({clip.events[i].time, i});
  } else {
    double first = std::floor(lo / len) - 1, last = std::floor(hi / len) + 1;
    if (last - first > kMaxRounds) first = last - kMaxRounds;
    // Counted in whole rounds: past 2^53 adding one to a double no longer moves it.
    const int rounds = static_cast<int>(last - first);
    for (int r = 0; r <= rounds; ++r)
      for (size_t i = 0; i < clip.events.size(); ++i) {
        const double k = first + r;
        const double e = clip.events[i].time;
        // Ping-pong runs the odd rounds backwards; an event at a turning point belongs to
        // the forward rounds, so it fires once there.
        const bool back = wrap == WrapMode::PingPong && std::fmod(std::fabs(k), 2.0) == 1.0;
        if (back && (e <= 0 || e >= len)) continue;
        const double at = k * len + (back ? len - e : e);
        if (inside(at)) passed.push_back({at, i});
      }
  }
  if (passed.empty()) return 0;
  std::stable_sort(passed.begin(), passed.end(), [forward](const Passed& a, const Passed& b) {
    if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
    return a.index < b.index;
  });

  // Copies: a call may edit or drop the clip (a player's RemoveClip).
  struct Call {
    std::string method;
    Value arg;
  };
  std::vector<Call> calls;
  calls.reserve(passed.size());
  for (const Passed& p : passed) {
    const AnimationEvent& e = clip.events[p.index];
    Value arg;
    switch (e.argument) {
      case EventArgument::Int:
        arg = e.int_parameter;
        break;
      case EventArgument::Float:
        arg = e.float_parameter;
        break;
      case EventArgument::String:
        arg = e.string_parameter;
        break;
      case EventArgument::None:
        break;
    }
    calls.push_back({e.function_name, std::move(arg)});
  }
  for (const Call& c : calls) target.CallByName(c.method, c.arg);
  return static_cast<int>(calls.size());
}

}  // namespace eng
