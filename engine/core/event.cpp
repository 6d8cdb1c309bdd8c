/*
 * Invoking an event first runs the calls bound by component and method name, then the function
 * listeners in the order they were added. Both passes walk copies, so edits made by a callee take
 * effect from the next invoke. A listener that throws is logged and the rest still run.
 */
#include "engine/core/event.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace eng {

void EventBase::AddBound(Component* target, std::string method, Value argument) {
  calls.push_back({Ref<Component>(target), std::move(method), std::move(argument)});
}

void EventBase::AddDynamic(Component* target, std::string method) {
  calls.push_back({Ref<Component>(target), std::move(method), {}, true});
}

void EventBase::RunBound(const Value* value) const {
  // Copy first: a call may edit this event.
  std::vector<BoundCall> bound = calls;
  for (const BoundCall& c : bound) {
    Component* t = c.target.get();
    // An empty target is skipped silently, and its entry stays in the list.
    if (!t) continue;
    const MethodInfo* m = t->Info().FindMethod(c.method);
    if (!m) {
      LogOnce(LogLevel::Warning, "event: " + t->Info().name + " has no method \"" + c.method + "\"");
      continue;
    }
    // Event::Invoke passes null, so there even a dynamic call gets its stored argument, the
    // default Value from AddDynamic.
    const Value& arg = c.dynamic && value ? *value : c.argument;
    Runtime::Get().SafeCall(*t, c.method.c_str(), [m, t, &arg] { m->CallWithConstant(*t, arg); });
  }
}

void EventBase::RunListener(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogError(std::string("exception in an event listener: ") + e.what());
  } catch (...) {
    LogError("exception in an event listener");
  }
}

int Event::AddListener(std::function<void()> listener) {
  int id = next_id_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Event::RemoveListener(int id) {
  // An unknown id removes nothing.
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Event::Invoke() const {
  RunBound(nullptr);
  auto listeners = listeners_;
  for (const auto& l : listeners) RunListener(l.second);
}

}  // namespace eng
