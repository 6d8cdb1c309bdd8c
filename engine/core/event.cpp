#include "engine/core/event.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace eng {

void Event::AddBound(Component* target, std::string method, Value argument) {
  calls.push_back({Ref<Component>(target), std::move(method), std::move(argument)});
}

int Event::AddListener(std::function<void()> listener) {
  int id = next_id_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Event::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Event::Invoke() const {
  // Copy first: a call may edit this event.
  std::vector<BoundCall> bound = calls;
  for (const BoundCall& c : bound) {
    Component* t = c.target.get();
    if (!t) continue;
    const MethodInfo* m = t->Info().FindMethod(c.method);
    if (!m) {
      LogOnce(LogLevel::Warning, "event: " + t->Info().name + " has no method \"" + c.method + "\"");
      continue;
    }
    Runtime::Get().SafeCall(*t, c.method.c_str(), [m, t, &c] { m->CallWithConstant(*t, c.argument); });
  }
  auto listeners = listeners_;
  for (const auto& l : listeners) {
    try {
      l.second();
    } catch (const std::exception& e) {
      LogError(std::string("exception in an event listener: ") + e.what());
    }
  }
}

}  // namespace eng
