#pragma once
// Events bound in the scene: an ordered list of (target component, method name,
// optional constant argument) filled from scene files, plus listeners added in code.
// Invoking calls the bound ones in order, then the listeners; dead targets are skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace eng {

struct BoundCall {
  Ref<Component> target;
  std::string method;
  Value argument;
};

class Event {
 public:
  std::vector<BoundCall> calls;

  void AddBound(Component* target, std::string method, Value argument = {});
  // Returns an id for RemoveListener.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke() const;

  // Copies keep the bound calls; code listeners belong to the original.
  Event() = default;
  Event(const Event& o) : calls(o.calls) {}
  Event& operator=(const Event& o) {
    calls = o.calls;
    return *this;
  }

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int next_id_ = 1;
};

}  // namespace eng
