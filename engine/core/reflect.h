#pragma once
// Type descriptions: a component or record declares its fields and callable methods once,
// and that one declaration drives copying on instantiate, scene-file loading, dumps for
// tests and calls by method name.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace eng {

class Object;
class Component;
struct NetworkPlayer;  // engine/net/network.h
using Json = nlohmann::json;

// An argument of a call by name: a scene-bound event's constant, a remote call's value, a
// value of a state stream. The empty value is no argument.
using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>, Vector2, Vector3,
                           std::shared_ptr<NetworkPlayer>>;

// What a method called by name takes, one per parameter (the Value alternatives, in order).
enum class ArgKind : uint8_t { Int, Float, Bool, Text, Object, Vector2, Vector3, Player };
const char* ArgKindName(ArgKind kind);
// The kind a value holds; false for the empty value.
bool KindOfValue(const Value& v, ArgKind* kind);

// Raised while reading a scene file; the message names the file and the place inside it.
class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What field readers need from the scene-file loader.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // The object a scene-file id names, or null.
  virtual Object* FindById(const std::string& id) const = 0;
  // An object template by resource path, or null.
  virtual Object* FindTemplate(const std::string& path) const = 0;
  // Throws SceneFileError naming the file and the current path.
  [[noreturn]] void Fail(const std::string& message) const { throw SceneFileError(Describe(message)); }
  virtual std::string Describe(const std::string& message) const = 0;
  // Path inside the file, for messages ("objects[2].components[0].fields.speed").
  std::vector<std::string> path;
};

// Originals mapped to their copies while instancing a tree.
using RemapTable = std::unordered_map<const void*, void*>;

// How dumps name a referenced object (its hierarchy path).
std::string DumpName(const Object* o);

// What a field's type does, shared by every field of that type (plain function pointers
// keep the per-field code small: records declare thousands of fields).
struct FieldOps {
  void (*copy)(void* dst, const void* src);
  void (*remap)(void* member, const RemapTable&);
  void (*read)(void* member, const Json&, LoadContext&);
  Json (*dump)(const void* member);
};

// Finds a field inside its owner (the record, or for components the Component*).
struct FieldAccess {
  virtual ~FieldAccess() = default;
  virtual void* Member(void* owner) const = 0;
};

struct FieldInfo {
  std::string name;
  std::shared_ptr<const FieldAccess> access;
  const FieldOps* ops = nullptr;

  void copy(void* dst, const void* src) const { ops->copy(Member(dst), Member(src)); }
  void remap(void* owner, const RemapTable& t) const { ops->remap(Member(owner), t); }
  void read(void* owner, const Json& j, LoadContext& ctx) const { ops->read(Member(owner), j, ctx); }
  Json dump(const void* owner) const;

 private:
  void* Member(void* owner) const { return access->Member(owner); }
  void* Member(const void* owner) const { return access->Member(const_cast<void*>(owner)); }
};

struct MethodInfo {
  std::string name;
  std::string owner;  // the declaring type's name, for messages
  std::vector<ArgKind> params;
  // Runs the method with arguments that Fits accepted.
  std::function<void(Component&, const Value* args)> invoke;

  // One argument per parameter, each of its kind; an int and a float stand for each other.
  // On a mismatch *why says what was wrong.
  bool Fits(std::span<const Value> args, std::string* why = nullptr) const;
  // Calls when the arguments fit; otherwise logs once and leaves the method alone.
  bool Call(Component& c, std::span<const Value> args) const;
  // A scene-bound event's, animation event's or delayed call's one constant: the empty value
  // is no argument, and a method without parameters ignores the constant.
  bool CallWithConstant(Component& c, const Value& constant) const;
};

// The per-frame calls a component type overrides, one bit each. The runtime keeps a list
// per call, so a pass visits only the components that have work in it.
enum FrameCall : uint32_t {
  kCallFixedUpdate = 1u << 0,
  kCallUpdate = 1u << 1,
  kCallLateUpdate = 1u << 2,
  kCallGui = 1u << 3,
  kAllFrameCalls = (1u << 4) - 1,
};
inline constexpr int kFrameCallCount = 4;

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;  // own fields only; see AllFields
  std::vector<MethodInfo> methods;
  std::function<Component*()> create;  // components only
  // Set by BuildTypeInfo; a type described by hand, or a component whose class is not
  // exactly `cpp_type`, gets every call.
  uint32_t frame_calls = kAllFrameCalls;
  const std::type_info* cpp_type = nullptr;

  const MethodInfo* FindMethod(const std::string& n) const;
  const FieldInfo* FindField(const std::string& n) const;
  // Base-class fields first.
  std::vector<const FieldInfo*> AllFields() const;
  bool IsA(const TypeInfo& other) const;
};

// How one field type is copied, re-pointed, read and dumped (engine/core/fields.h). Headers
// that specialise it keep their bodies free of Json's members (the type is only declared
// here): Read passes it on, Dump's return type is deduced where a *_types.cpp instantiates it.
template <class T>
struct FieldTraits;

namespace detail {
template <class T>
concept Record = requires {
  T::StaticInfo();
}
&&!std::is_base_of_v<Component, T>;

void RecordRead(const TypeInfo& info, void* obj, const Json& j, LoadContext& ctx);
Json RecordDump(const TypeInfo& info, const void* obj);
}  // namespace detail

// A deep copy of a record through its declared fields (nested shared records are copied
// too); the one way game code copies a record.
template <detail::Record T>
std::shared_ptr<T> Clone(const T& src) {
  auto p = std::make_shared<T>(src);
  for (const FieldInfo* f : T::StaticInfo().AllFields()) f->copy(p.get(), &src);
  return p;
}

// Registered component types, by name (for scene files).
const TypeInfo* FindComponentType(const std::string& name);
bool RegisterComponentType(const TypeInfo& info);

namespace detail {
// Every component type the engine defines (engine/engine_types.cpp).
const std::vector<const TypeInfo*>& EngineComponentTypes();
}  // namespace detail

}  // namespace eng
