/*
 * Chooses by type, at compile time, how a member is read, dumped, copied and re-pointed, then
 * hides that type behind void pointers so that generic code can handle a whole record. Each kind
 * supplies Read and Dump; Copy and Remap are optional, with plain assignment and no action as the
 * fallbacks. Containers and records call the traits of their elements and fields, so the
 * operations recurse through nested data. BuildTypeInfo runs a type's Reflect with a TypeBuilder,
 * which stores for each member an accessor that finds it and the table of operations for its type.
 */
#pragma once
// Field kinds: how each field type is copied, re-pointed, read from a scene file and dumped.
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_values.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

namespace detail {

// Scoped path element for messages.
struct PathScope {
  LoadContext& ctx;
  // Pushes on construction and pops on destruction, so the path is restored on every way out of
  // the scope, an exception included. Scopes must end in reverse order of creation, which local
  // variables guarantee.
  PathScope(LoadContext& c, std::string part) : ctx(c) { ctx.path.push_back(std::move(part)); }
  ~PathScope() { ctx.path.pop_back(); }
};

std::string JsonKind(const Json& j);
float ReadFloat(const Json& j, LoadContext& ctx);
long long ReadInteger(const Json& j, LoadContext& ctx);
std::vector<float> ReadFloats(const Json& j, size_t min_n, size_t max_n, LoadContext& ctx);
Object* ReadRefObject(const Json& j, LoadContext& ctx, std::string* component_type);
Component* PickComponent(Object* o, const std::string& component_type, const TypeInfo* wanted, LoadContext& ctx);
Value ReadValue(const Json& j, LoadContext& ctx);
Json DumpValue(const Value& v);
void RemapValue(Value& v, const RemapTable& t);

// Looks up the replacement for a pointer. Null stays null, and a pointer not in the table comes
// back unchanged, so references to things outside the copied set still lead to the originals.
template <class T>
T* Remapped(T* p, const RemapTable& t) {
  if (!p) return nullptr;
  // The key is the address of the Lifetime base, which may differ from that of the T itself under
  // multiple inheritance. Keys and stored values must both be made from a Lifetime pointer, or the
  // lookup misses and the cast back below is invalid.
  const void* key = static_cast<const void*>(static_cast<const Lifetime*>(p));
  auto it = t.find(key);
  if (it == t.end()) return p;
  // Gives null if the replacement turns out not to be a T.
  return dynamic_cast<T*>(static_cast<Lifetime*>(it->second));
}

}  // namespace detail

// ---- scalars ----

template <>
struct FieldTraits<bool> {
  static void Read(bool& v, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected a bool, found " + detail::JsonKind(j));
    v = j.get<bool>();
  }
  static Json Dump(const bool& v) { return v; }
};

// Serves every integer type except bool, which has its own kind so that 0 and 1 are not taken for
// false and true.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldTraits<T> {
  static void Read(T& v, const Json& j, LoadContext& ctx) {
    long long n = detail::ReadInteger(j, ctx);
    // The upper limit is compared as unsigned because the maximum of a 64-bit unsigned type would
    // turn into -1 as a long long and refuse every positive number. For uint8_t, -1 fails the
    // first test and 256 the second.
    if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
        (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
      ctx.Fail("number out of range");
    v = static_cast<T>(n);
  }
  static Json Dump(const T& v) { return v; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldTraits<T> {
  // Doubles pass through ReadFloat as well, so they have a float's range and precision.
  static void Read(T& v, const Json& j, LoadContext& ctx) { v = static_cast<T>(detail::ReadFloat(j, ctx)); }
  static Json Dump(const T& v) { return v; }
};

// Enums are stored as their numbers, not their names. Renumbering or reordering the enumerators
// therefore changes what existing scene files mean.
template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
  static void Read(T& v, const Json& j, LoadContext& ctx) { v = static_cast<T>(detail::ReadInteger(j, ctx)); }
  static Json Dump(const T& v) { return static_cast<long long>(v); }
};

template <>
struct FieldTraits<std::string> {
  static void Read(std::string& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected text, found " + detail::JsonKind(j));
    v = j.get<std::string>();
  }
  static Json Dump(const std::string& v) { return v; }
};

template <>
struct FieldTraits<AssetPath> {
  static void Read(AssetPath& v, const Json& j, LoadContext& ctx) {
    // Null and "" both give an empty path; Dump writes the empty one as "". Whether an asset
    // exists at the path is not checked here.
    if (j.is_null()) return void(v.path.clear());
    if (!j.is_string()) ctx.Fail("expected a resource path, found " + detail::JsonKind(j));
    v.path = j.get<std::string>();
  }
  static Json Dump(const AssetPath& v) { return v.path; }
};

// The file holds the mask's bits as one number, not a list of layers: layers 0 and 3 are 1 + 8 =
// 9.
template <>
struct FieldTraits<LayerMask> {
  static void Read(LayerMask& v, const Json& j, LoadContext& ctx) {
    v.value = static_cast<int>(detail::ReadInteger(j, ctx));
  }
  static Json Dump(const LayerMask& v) { return v.value; }
};

// ---- math ----

template <>
struct FieldTraits<Vector2> {
  static void Read(Vector2& v, const Json& j, LoadContext& ctx) {
    auto f = detail::ReadFloats(j, 2, 2, ctx);
    v = Vector2(f[0], f[1]);
  }
  static Json Dump(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vector3> {
  static void Read(Vector3& v, const Json& j, LoadContext& ctx) {
    auto f = detail::ReadFloats(j, 3, 3, ctx);
    v = Vector3(f[0], f[1], f[2]);
  }
  static Json Dump(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Vector4> {
  static void Read(Vector4& v, const Json& j, LoadContext& ctx) {
    auto f = detail::ReadFloats(j, 4, 4, ctx);
    v = Vector4(f[0], f[1], f[2], f[3]);
  }
  static Json Dump(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Rotations: three Euler angles in degrees, or four quaternion components.
template <>
struct FieldTraits<Quaternion> {
  static void Read(Quaternion& v, const Json& j, LoadContext& ctx) {
    auto f = detail::ReadFloats(j, 3, 4, ctx);
    // The length of the list tells the two forms apart. Four components are in x, y, z, w order
    // and are normalized, since hand-written or rounded values seldom have unit length.
    if (f.size() == 3)
      v = Quaternion::Euler(f[0], f[1], f[2]);
    else {
      v.x = f[0], v.y = f[1], v.z = f[2], v.w = f[3];
      v = Quaternion::Normalize(v);
    }
  }
  // Dumps angles whichever form was read, so a rotation given as four components comes out as
  // three numbers.
  static Json Dump(const Quaternion& v) {
    Vector3 e = v.eulerAngles();
    return Json::array({e.x, e.y, e.z});
  }
};
// Colours: [r, g, b] or [r, g, b, a].
template <>
struct FieldTraits<Color> {
  static void Read(Color& v, const Json& j, LoadContext& ctx) {
    auto f = detail::ReadFloats(j, 3, 4, ctx);
    // A missing alpha means opaque. Channels are not clamped, so values above 1 pass through.
    v = Color{f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
  }
  static Json Dump(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldTraits<Color32> {
  static void Read(Color32& v, const Json& j, LoadContext& ctx) {
    auto f = detail::ReadFloats(j, 3, 4, ctx);
    // Channels run from 0 to 255 here, unlike Color. The range is tested first because casting an
    // out-of-range float to an integer is undefined; the last test then refuses fractions, as
    // 127.5 becomes 127 and no longer matches.
    for (float x : f)
      if (x < 0 || x > 255 || x != static_cast<float>(static_cast<int>(x))) ctx.Fail("expected whole numbers 0..255");
    v = Color32{static_cast<uint8_t>(f[0]), static_cast<uint8_t>(f[1]), static_cast<uint8_t>(f[2]),
                static_cast<uint8_t>(f.size() == 4 ? f[3] : 255)};
  }
  static Json Dump(const Color32& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
// Rectangles: [x, y, width, height].
template <>
struct FieldTraits<Rect> {
  static void Read(Rect& v, const Json& j, LoadContext& ctx) {
    auto f = detail::ReadFloats(j, 4, 4, ctx);
    v = Rect{f[0], f[1], f[2], f[3]};
  }
  static Json Dump(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};

// ---- references ----
// In scene files: {"ref": "object id"}, optionally with "component": "type name";
// {"template": "resource path"} names an object template; null is empty.

template <class T>
struct FieldTraits<Ref<T>> {
  // An object reference may not name a component. A component reference may leave the name out, in
  // which case the first component that is a T is taken; naming one narrows the choice to that
  // type, which must still be a T.
  static void Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) return void(v = nullptr);
    std::string component_type;
    Object* o = detail::ReadRefObject(j, ctx, &component_type);
    if constexpr (std::is_same_v<T, Object>) {
      if (!component_type.empty()) ctx.Fail("an object reference takes no component");
      v = o;
    } else {
      Component* c = detail::PickComponent(o, component_type, &T::StaticInfo(), ctx);
      v = dynamic_cast<T*>(c);
    }
  }
  // Writes the component's actual type rather than T, so a reference declared with a base type
  // shows what it really points at.
  static Json Dump(const Ref<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, Object>)
      return Json{{"ref", DumpName(v.get())}};
    else
      return Json{{"ref", DumpName(v->gameObject())}, {"component", v->Info().name}};
  }
  static void Remap(Ref<T>& v, const RemapTable& t) {
    if (T* p = v.get()) v = detail::Remapped(p, t);
  }
};

// Events: a list of {"target": ref with "component", "method": name, "argument": value}
// (or "dynamic": true to pass the event's value).
template <>
struct FieldTraits<EventBase> {
  static void Read(EventBase& v, const Json& j, LoadContext& ctx);
  static Json Dump(const EventBase& v);
  static void Remap(EventBase& v, const RemapTable& t);
};
// Both event classes convert to EventBase, so they can share its functions. There is no Copy here,
// so CopyField falls back on the event's assignment, which takes over the bound calls and leaves
// the destination's listeners in place.
template <>
struct FieldTraits<Event> : FieldTraits<EventBase> {};
template <class T>
struct FieldTraits<EventOf<T>> : FieldTraits<EventBase> {};

// ---- containers and records ----

namespace detail {
// Uses the kind's own Copy where there is one. Containers must copy elements through this and not
// by assignment, or shared records inside them would end up shared between copy and original.
template <class M>
void CopyField(M& dst, const M& src) {
  if constexpr (requires { FieldTraits<M>::Copy(dst, src); })
    FieldTraits<M>::Copy(dst, src);
  else
    dst = src;
}
// Kinds without a Remap hold no pointers to redirect, so nothing happens for them.
template <class M>
void RemapField(M& v, const RemapTable& t) {
  if constexpr (requires { FieldTraits<M>::Remap(v, t); }) FieldTraits<M>::Remap(v, t);
}
}  // namespace detail

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, found " + detail::JsonKind(j));
    // Clearing before resizing makes every element start from its defaults. With resize alone, old
    // elements would survive and show through wherever a record in the file leaves a field out.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      detail::PathScope s(ctx, "[" + std::to_string(i) + "]");
      FieldTraits<T>::Read(v[i], j[i], ctx);
    }
  }
  static Json Dump(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::Dump(e));
    return a;
  }
  // Goes element by element so that shared records inside the list are duplicated; assigning the
  // vector would copy only their pointers.
  static void Copy(std::vector<T>& dst, const std::vector<T>& src) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) detail::CopyField(dst[i], src[i]);
  }
  static void Remap(std::vector<T>& v, const RemapTable& t) {
    for (auto& e : v) detail::RemapField(e, t);
  }
};

// A fixed number of values (one per side, say): a shorter list leaves the rest as they are,
// a longer one is refused.
template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  // With four slots and a list of two, slots 0 and 1 are read while 2 and 3 keep their values, so
  // defaults set by the owner stay in force.
  static void Read(std::array<T, N>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, found " + detail::JsonKind(j));
    if (j.size() > N) ctx.Fail("expected at most " + std::to_string(N) + " values, found " + std::to_string(j.size()));
    for (size_t i = 0; i < j.size() && i < N; ++i) {
      detail::PathScope s(ctx, "[" + std::to_string(i) + "]");
      FieldTraits<T>::Read(v[i], j[i], ctx);
    }
  }
  static Json Dump(const std::array<T, N>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::Dump(e));
    return a;
  }
  static void Copy(std::array<T, N>& dst, const std::array<T, N>& src) {
    for (size_t i = 0; i < N; ++i) detail::CopyField(dst[i], src[i]);
  }
  static void Remap(std::array<T, N>& v, const RemapTable& t) {
    for (auto& e : v) detail::RemapField(e, t);
  }
};

template <detail::Record T>
struct FieldTraits<T> {
  static void Read(T& v, const Json& j, LoadContext& ctx) { detail::RecordRead(T::StaticInfo(), &v, j, ctx); }
  static Json Dump(const T& v) { return detail::RecordDump(T::StaticInfo(), &v); }
  // Assignment comes first to carry over members that were never declared as fields; the field
  // copies then replace shared pointers with deep copies. In the opposite order the assignment
  // would put the shared pointers back.
  static void Copy(T& dst, const T& src) {
    // Copying onto itself would otherwise swap the record's shared data for fresh duplicates,
    // cutting it off from other holders.
    if (&dst == &src) return;
    dst = src;
    for (const FieldInfo* f : T::StaticInfo().AllFields()) f->copy(&dst, &src);
  }
  static void Remap(T& v, const RemapTable& t) {
    for (const FieldInfo* f : T::StaticInfo().AllFields()) f->remap(&v, t);
  }
};

// Shared records are deep-copied, so a copy never edits the original's data.
template <detail::Record T>
struct FieldTraits<std::shared_ptr<T>> {
  static void Read(std::shared_ptr<T>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) return void(v.reset());
    // A new record is made even if one was already held, so fields left out take their defaults
    // and anyone else holding the old record sees no change.
    v = std::make_shared<T>();
    FieldTraits<T>::Read(*v, j, ctx);
  }
  static Json Dump(const std::shared_ptr<T>& v) { return v ? FieldTraits<T>::Dump(*v) : Json(nullptr); }
  // Two pointers to the same record become two separate records in the copy. The recursion follows
  // such pointers to the end, so records must not lead back to themselves.
  static void Copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src) {
    if (!src) return void(dst.reset());
    auto p = std::make_shared<T>();
    FieldTraits<T>::Copy(*p, *src);
    dst = std::move(p);
  }
  static void Remap(std::shared_ptr<T>& v, const RemapTable& t) {
    if (v) FieldTraits<T>::Remap(*v, t);
  }
};

// A list handed out by pointer (a soldier keeps the list he took a point from, to give the
// point back) is still its component's own: read, copied and instantiated deep, never null.
template <class T>
struct FieldTraits<std::shared_ptr<std::vector<T>>> {
  using List = std::vector<T>;
  static void Read(std::shared_ptr<List>& v, const Json& j, LoadContext& ctx) {
    // The empty list is made before null is looked at, so null in the file gives an empty list and
    // not an empty pointer.
    v = std::make_shared<List>();
    if (!j.is_null()) FieldTraits<List>::Read(*v, j, ctx);
  }
  static Json Dump(const std::shared_ptr<List>& v) { return v ? FieldTraits<List>::Dump(*v) : Json::array(); }
  // A null source still produces a fresh empty list, which upholds the never-null rule for the
  // copy. Dump and Remap nevertheless accept a null pointer.
  static void Copy(std::shared_ptr<List>& dst, const std::shared_ptr<List>& src) {
    auto p = std::make_shared<List>();
    if (src) FieldTraits<List>::Copy(*p, *src);
    dst = std::move(p);
  }
  static void Remap(std::shared_ptr<List>& v, const RemapTable& t) {
    if (v) FieldTraits<List>::Remap(*v, t);
  }
};

// ---- declaring fields and methods ----

namespace detail {
// The kind of a parameter of a method called by name, and the argument as that parameter.
template <class A>
constexpr ArgKind KindOfParam() {
  // Matches exact types, after the caller has stripped references and const. There are no implicit
  // conversions, so a double or an enum parameter stops the build at the assertion below, whose
  // condition depends on A so that it fires only when this branch is chosen.
  if constexpr (std::is_same_v<A, int>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<A, float>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<A, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<A, std::string>)
    return ArgKind::Text;
  else if constexpr (std::is_same_v<A, Object*> || std::is_same_v<A, Ref<Object>>)
    return ArgKind::Object;
  else if constexpr (std::is_same_v<A, Vector2>)
    return ArgKind::Vector2;
  else if constexpr (std::is_same_v<A, Vector3>)
    return ArgKind::Vector3;
  else if constexpr (std::is_same_v<A, std::shared_ptr<NetworkPlayer>>)
    return ArgKind::Player;
  else
    static_assert(sizeof(A) == 0,
                  "methods called by name take ints, floats, bools, text, objects, two or three floats, or a player");
}

// Only after MethodInfo::Fits accepted the value.
template <class A>
A ArgAs(const Value& v) {
  // Ints and floats stand in for each other. A float given to an int parameter is cut toward zero:
  // 2.9 becomes 2 and -2.9 becomes -2. For the remaining types std::get demands the exact kind and
  // throws otherwise.
  if constexpr (std::is_same_v<A, int>) {
    if (auto* p = std::get_if<float>(&v)) return static_cast<int>(*p);
    return std::get<int>(v);
  } else if constexpr (std::is_same_v<A, float>) {
    if (auto* p = std::get_if<int>(&v)) return static_cast<float>(*p);
    return std::get<float>(v);
  } else if constexpr (std::is_same_v<A, Object*>) {
    // The raw pointer can be null when the referenced object is gone, so methods taking an Object*
    // must allow for that.
    return std::get<Ref<Object>>(v).get();
  } else {
    return std::get<A>(v);
  }
}

// Pairs args[0] with the first parameter, args[1] with the second and so on, so args must hold at
// least as many values as fn has parameters. Stripping const and references lets a const
// std::string& parameter read a std::string. The downcast is unchecked: c must really be a T.
template <class T, class C, class... A, size_t... I>
void InvokeWith(Component& c, void (C::*fn)(A...), const Value* args, std::index_sequence<I...>) {
  (static_cast<T&>(c).*fn)(ArgAs<std::decay_t<A>>(args[I])...);
}
}  // namespace detail

namespace detail {
// Field owners are passed as the record's address, or for components as a Component*.
template <class T>
T* OwnerAs(void* p) {
  // A component pointer that became void* must return through Component* before it is narrowed to
  // T. Casting straight to T* would give a wrong address wherever Component is not at the start of
  // T.
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(static_cast<Component*>(p));
  else
    return static_cast<T*>(p);
}

// Remembers which member of T a field is and finds it in any given owner; the owner must be in the
// form OwnerAs expects.
template <class T, class M>
struct MemberAccess final : FieldAccess {
  explicit MemberAccess(M T::*m) : member(m) {}
  void* Member(void* owner) const override { return &(OwnerAs<T>(owner)->*member); }
  M T::*member;
};

// One table per member type, built on first use and shared by every field of that type. The
// functions cast blindly, so each pointer handed to them must be the address of an M.
template <class M>
const FieldOps& OpsOf() {
  static const FieldOps ops{
      [](void* d, const void* s) { CopyField(*static_cast<M*>(d), *static_cast<const M*>(s)); },
      [](void* m, const RemapTable& t) { RemapField(*static_cast<M*>(m), t); },
      [](void* m, const Json& j, LoadContext& ctx) { FieldTraits<M>::Read(*static_cast<M*>(m), j, ctx); },
      [](const void* m) { return FieldTraits<M>::Dump(*static_cast<const M*>(m)); },
  };
  return ops;
}
}  // namespace detail

// Field accessors take a pointer to the record, or for components a Component*.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Takes members inherited from a base C as well and converts them to members of T, so that the
  // accessor always starts from a T. The name is the key used in scene files; changing it breaks
  // files that use the old one.
  template <class C, class M>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(const char* name, M C::*member) {
    FieldInfo f;
    f.name = name;
    f.access = std::make_shared<detail::MemberAccess<T, M>>(static_cast<M T::*>(member));
    f.ops = &detail::OpsOf<M>();
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Accepts non-const member functions that return void, with any number of parameters of the
  // supported kinds. The parameter kinds are recorded in order beside the call itself, so that a
  // value can be checked before ArgAs unpacks it.
  template <class C, class... A>
  requires std::is_base_of_v<C, T> TypeBuilder& Method(const char* name, void (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<Component, T>, "only components have methods called by name");
    MethodInfo m;
    m.name = name;
    // Relies on the type's name being set already, which BuildTypeInfo does before it calls
    // Reflect.
    m.owner = info_.name;
    m.params = {detail::KindOfParam<std::decay_t<A>>()...};
    m.invoke = [fn](Component& c, const Value* args) {
      detail::InvokeWith<T>(c, fn, args, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
// Which per-frame calls T overrides. A friend of Component, so it can name the protected
// base calls; an override it cannot name (private in T) counts as one.
template <class T>
struct FrameCallsOf {
  // The type of &T::fn names the class that declares the function. It is a Component member
  // pointer only if no class between Component and T overrides it, so an override inherited from a
  // middle class counts too. A type overriding just Update and OnGUI gets kCallUpdate | kCallGui.
  static constexpr uint32_t Get() {
    uint32_t m = 0;
    using Call = void (Component::*)();
#define ENG_FRAME_CALL(fn, bit)                               \
  if constexpr (!requires { &T::fn; })                        \
    m |= bit;                                                 \
  else if constexpr (!std::is_same_v<decltype(&T::fn), Call>) \
    m |= bit;
    ENG_FRAME_CALL(FixedUpdate, kCallFixedUpdate)
    ENG_FRAME_CALL(Update, kCallUpdate)
    ENG_FRAME_CALL(LateUpdate, kCallLateUpdate)
    ENG_FRAME_CALL(OnGUI, kCallGui)
#undef ENG_FRAME_CALL
    return m;
  }
};

// Fills the one static TypeInfo of T and returns it. Each call runs Reflect again and appends to
// the same lists, so a type must be built once and the result kept.
template <class T>
const TypeInfo& BuildTypeInfo(const char* name) {
  static TypeInfo info;
  info.name = name;
  // Asking for the base's info here means the base is described before T's own fields are added. A
  // Super of void, or none at all, marks a root type.
  if constexpr (requires { typename T::Super; } && !std::is_void_v<typename T::Super>)
    info.base = &T::Super::StaticInfo();
  // Abstract types and those without a default constructor get no create function, though they can
  // still be described and serve as bases. The new component belongs to whoever calls create.
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = [] { return static_cast<Component*>(new T()); };
  if constexpr (std::is_base_of_v<Component, T>) {
    info.frame_calls = FrameCallsOf<T>::Get();
    info.cpp_type = &typeid(T);
  }
  TypeBuilder<T> builder(info);
  // Reflect is optional; a type without one gets no fields or methods of its own.
  if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) T::Reflect(builder);
  return info;
}
}  // namespace detail

}  // namespace eng
