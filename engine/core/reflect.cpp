/*
 * Answers questions about type descriptions and carries out calls by name. Look-ups climb from a
 * type through its bases, so a derived declaration hides a base one of the same name. Component
 * types sit in one map keyed by name, filled through RegisterComponentType. A call by name passes
 * through Fits, and invoke runs only when the arguments were accepted.
 */
#include "engine/core/reflect.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

namespace {
// The map is built on first use, so a type that registers itself during static initialisation
// finds it ready whatever the order of the source files.
std::map<std::string, const TypeInfo*>& ComponentTypes() {
  static std::map<std::string, const TypeInfo*> types;
  return types;
}
}  // namespace

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

// For a chain A, B, C the list is A's fields, then B's, then C's. The pointers lead into the
// types' own vectors and go stale if those are changed.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (base) out = base->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

// Compares addresses, so a type needs exactly one TypeInfo instance.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const TypeInfo* FindComponentType(const std::string& name) {
  // Naming the list links in the engine's types, which register themselves.
  static const bool engine_types_linked = !detail::EngineComponentTypes().empty();
  (void)engine_types_linked;
  auto it = ComponentTypes().find(name);
  return it == ComponentTypes().end() ? nullptr : it->second;
}

// Keeps the address, so the description must outlive the map. A second type of the same name
// replaces the first.
bool RegisterComponentType(const TypeInfo& info) {
  ComponentTypes()[info.name] = &info;
  return true;
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::Text: return "text";
    case ArgKind::Object: return "object";
    case ArgKind::Vector2: return "two floats";
    case ArgKind::Vector3: return "three floats";
    case ArgKind::Player: return "player";
  }
  return "?";
}

bool KindOfValue(const Value& v, ArgKind* kind) {
  // Index 0 is the empty value, so kinds lie one below the variant's indices: a string has index 4
  // and gives 3, ArgKind::Text. The two lists must stay in the same order.
  if (v.index() == 0) return false;
  *kind = static_cast<ArgKind>(v.index() - 1);
  return true;
}

bool MethodInfo::Fits(std::span<const Value> args, std::string* why) const {
  if (args.size() != params.size()) {
    if (why) *why = "takes " + std::to_string(params.size()) + " arguments, given " + std::to_string(args.size());
    return false;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    ArgKind k;
    bool known = KindOfValue(args[i], &k);
    // A bool is not numeric here: it fits a bool parameter and no other.
    const bool numeric = known && (k == ArgKind::Int || k == ArgKind::Float) &&
                         (params[i] == ArgKind::Int || params[i] == ArgKind::Float);
    if (known && (k == params[i] || numeric)) continue;
    if (why)
      *why = "argument " + std::to_string(i + 1) + " should be " + ArgKindName(params[i]) + ", given " +
             (known ? ArgKindName(k) : "nothing");
    return false;
  }
  return true;
}

bool MethodInfo::Call(Component& c, std::span<const Value> args) const {
  std::string why;
  if (!Fits(args, &why)) {
    LogOnce(LogLevel::Error, "call of " + owner + "." + name + " dropped: it " + why);
    return false;
  }
  invoke(c, args.data());
  return true;
}

bool MethodInfo::CallWithConstant(Component& c, const Value& constant) const {
  // An empty constant given to a method with a parameter makes a call with no arguments, which
  // Fits refuses, so it is logged and dropped.
  if (params.empty() || std::holds_alternative<std::monostate>(constant)) return Call(c, {});
  return Call(c, std::span<const Value>(&constant, 1));
}

Json FieldInfo::dump(const void* owner) const { return ops->dump(Member(owner)); }

std::string DumpName(const Object* o) {
  if (!o) return "";
  std::string path = o->name;
  // Each ancestor's name goes in front, which gives "root/child/leaf".
  for (Transform* p = o->transform().parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  return path;
}

}  // namespace eng
