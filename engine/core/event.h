#pragma once
// Events bound in the scene: an ordered list of (target component, method name,
// optional constant argument) filled from scene files, plus listeners added in code.
// Invoking calls the bound ones in order, then the listeners; dead targets are skipped.
// `Event` carries no value; `EventOf<T>` carries the element's value (a slider's float, a
// toggle's bool, a drop-down's int, an input field's text) to its listeners, and to bound
// calls marked `dynamic` in place of their constant. An exception in one call is logged and
// the others still run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace eng {

struct BoundCall {
  Ref<Component> target;
  std::string method;
  Value argument;
  // Takes the event's value instead of `argument` (value-carrying events only).
  bool dynamic = false;
};

// The part every event shares: the bound calls, which copies keep.
class EventBase {
 public:
  std::vector<BoundCall> calls;

  void AddBound(Component* target, std::string method, Value argument = {});
  void AddDynamic(Component* target, std::string method);

 protected:
  // `value` is the event's value for dynamic calls, or null.
  void RunBound(const Value* value) const;
  static void RunListener(const std::function<void()>& fn);
};

class Event : public EventBase {
 public:
  // Returns an id for RemoveListener.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke() const;

  // Copies keep the bound calls; code listeners belong to the original.
  Event() = default;
  Event(const Event& o) : EventBase(o) {}
  Event& operator=(const Event& o) {
    calls = o.calls;
    return *this;
  }

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int next_id_ = 1;
};

// T is int, float, bool or std::string.
template <class T>
class EventOf : public EventBase {
 public:
  int AddListener(std::function<void(T)> listener) {
    int id = next_id_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(const T& value) const {
    const Value v = value;
    RunBound(&v);
    auto listeners = listeners_;
    for (const auto& l : listeners) RunListener([&] { l.second(value); });
  }

  EventOf() = default;
  EventOf(const EventOf& o) : EventBase(o) {}
  EventOf& operator=(const EventOf& o) {
    calls = o.calls;
    return *this;
  }

 private:
  std::vector<std::pair<int, std::function<void(T)>>> listeners_;
  int next_id_ = 1;
};

}  // namespace eng
