/*
 * Converts scene JSON into numbers, references, call arguments, records and event bindings, and
 * converts them back for dumps. The readers nest: an event finds its target through ReadRefObject
 * and PickComponent and its argument through ReadValue, while a record hands each key to that
 * field's own reader. They share one load context, which resolves ids and templates, carries the
 * path of the value being read and ends a bad read through Fail. Several functions have no return
 * after Fail, so it must never come back to its caller.
 */
#include "engine/core/fields.h"

#include <cmath>

namespace eng::detail {

std::string JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "a whole number";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "text";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// Whole numbers are accepted too, so 3 reads as 3.0f.
float ReadFloat(const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, found " + JsonKind(j));
  // Beyond a float's range it would become infinite, and a pose of it NaN.
  const double d = j.get<double>();
  // Written as a negated <= so that NaN, which compares false with everything, is refused along
  // with values such as 1e39, above the float limit of about 3.4e38.
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) ctx.Fail("number out of range");
  return static_cast<float>(d);
}

long long ReadInteger(const Json& j, LoadContext& ctx) {
  if (j.is_number_integer()) return j.get<long long>();
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) ctx.Fail("number out of range");
    return static_cast<long long>(u);
  }
  // A number written with a decimal point still counts as whole if nothing follows the point: 3.0
  // gives 3, 3.5 falls through to the failure. The 9e18 bound lies just under the long long limit
  // of about 9.22e18, which keeps the cast defined.
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (std::trunc(d) == d && std::abs(d) < 9e18) return static_cast<long long>(d);
  }
  ctx.Fail("expected a whole number, found " + JsonKind(j));
}

// Takes a list of min_n to max_n numbers; both ends are allowed. The message joins the two with
// "or", which reads correctly while they differ by one, as in "3 or 4".
std::vector<float> ReadFloats(const Json& j, size_t min_n, size_t max_n, LoadContext& ctx) {
  if (!j.is_array() || j.size() < min_n || j.size() > max_n) {
    std::string want = min_n == max_n ? std::to_string(min_n) : std::to_string(min_n) + " or " + std::to_string(max_n);
    ctx.Fail("expected a list of " + want + " numbers, found " + JsonKind(j));
  }
  std::vector<float> out;
  for (size_t i = 0; i < j.size(); ++i) {
    // Adds the index to the path, so that a bad third entry is reported at [2] rather than at the
    // list as a whole.
    PathScope s(ctx, "[" + std::to_string(i) + "]");
    out.push_back(ReadFloat(j[i], ctx));
  }
  return out;
}

// Gives back a live object or fails, so callers need no null check. component_type is written only
// when the reference names a component; callers pass in an empty string and take a still empty one
// to mean that none was named.
Object* ReadRefObject(const Json& j, LoadContext& ctx, std::string* component_type) {
  if (!j.is_object()) ctx.Fail("expected a reference {\"ref\": id} or {\"template\": path}, found " + JsonKind(j));
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "ref" && it.key() != "template" && it.key() != "component")
      ctx.Fail("unknown key \"" + it.key() + "\" in a reference");
  Object* o = nullptr;
  // Equal answers mean both keys are there or neither is, so one comparison refuses both mistakes.
  if (j.contains("ref") == j.contains("template")) ctx.Fail("a reference has exactly one of \"ref\" and \"template\"");
  if (j.contains("ref")) {
    if (!j["ref"].is_string()) ctx.Fail("\"ref\" takes an object id");
    std::string id = j["ref"].get<std::string>();
    o = ctx.FindById(id);
    if (!o) ctx.Fail("dangling reference: no object with id \"" + id + "\"");
  } else {
    if (!j["template"].is_string()) ctx.Fail("\"template\" takes a resource path");
    std::string path = j["template"].get<std::string>();
    o = ctx.FindTemplate(path);
    if (!o) ctx.Fail("no object template at \"" + path + "\"");
  }
  if (j.contains("component")) {
    if (!j["component"].is_string()) ctx.Fail("\"component\" takes a type name");
    *component_type = j["component"].get<std::string>();
  }
  return o;
}

// Finds the first component of the object whose type is, or derives from, the one asked for. A
// named type takes precedence over wanted but must itself be a kind of wanted. At least one of the
// two has to be given, since the search dereferences the type; the event reader passes a null
// wanted and therefore refuses an empty name first.
Component* PickComponent(Object* o, const std::string& component_type, const TypeInfo* wanted, LoadContext& ctx) {
  const TypeInfo* type = wanted;
  if (!component_type.empty()) {
    type = FindComponentType(component_type);
    // Transform is taken from its own type info, whatever the lookup by name gave, and this has to
    // come before the null test below.
    if (component_type == "Transform") type = &Transform::StaticInfo();
    if (!type) ctx.Fail("unknown component type \"" + component_type + "\"");
    if (wanted && !type->IsA(*wanted)) ctx.Fail(component_type + " is not a " + wanted->name);
  }
  for (const auto& c : o->components())
    if (c->Info().IsA(*type)) return c.get();
  ctx.Fail("dangling reference: " + DumpName(o) + " has no " + type->name);
}

// The single key, not the form of the number, selects the kind of value: {"float": 3} gives a
// float and {"int": 3.0} an int. JSON null gives the empty value, which is also what a bound call
// without an argument holds.
Value ReadValue(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return {};
  if (!j.is_object() || j.size() != 1)
    ctx.Fail(
        "an argument is one of {\"int\": n}, {\"float\": x}, {\"bool\": b}, {\"string\": s}, {\"object\": ref}, "
        "{\"vector2\": [x, y]}, {\"vector3\": [x, y, z]}");
  auto it = j.begin();
  PathScope s(ctx, it.key());
  if (it.key() == "int") return static_cast<int>(ReadInteger(*it, ctx));
  if (it.key() == "float") return ReadFloat(*it, ctx);
  if (it.key() == "bool") {
    if (!it->is_boolean()) ctx.Fail("expected a bool");
    return it->get<bool>();
  }
  if (it.key() == "string") {
    if (!it->is_string()) ctx.Fail("expected text");
    return it->get<std::string>();
  }
  if (it.key() == "vector2") {
    auto f = ReadFloats(*it, 2, 2, ctx);
    return Vector2(f[0], f[1]);
  }
  if (it.key() == "vector3") {
    auto f = ReadFloats(*it, 3, 3, ctx);
    return Vector3(f[0], f[1], f[2]);
  }
  if (it.key() == "object") {
    std::string comp;
    Object* o = ReadRefObject(*it, ctx, &comp);
    return Ref<Object>(o);
  }
  ctx.Fail("unknown argument kind \"" + it.key() + "\"");
}

// Writes the same one-key form that ReadValue takes for numbers, bools, text, objects and vectors.
// A player is reduced to whether there is one, and the empty value matches no branch and becomes
// null.
Json DumpValue(const Value& v) {
  if (auto* p = std::get_if<int>(&v)) return Json{{"int", *p}};
  if (auto* p = std::get_if<float>(&v)) return Json{{"float", *p}};
  if (auto* p = std::get_if<bool>(&v)) return Json{{"bool", *p}};
  if (auto* p = std::get_if<std::string>(&v)) return Json{{"string", *p}};
  if (auto* p = std::get_if<Ref<Object>>(&v)) return Json{{"object", Json{{"ref", DumpName(p->get())}}}};
  if (auto* p = std::get_if<Vector2>(&v)) return Json{{"vector2", Json::array({p->x, p->y})}};
  if (auto* p = std::get_if<Vector3>(&v)) return Json{{"vector3", Json::array({p->x, p->y, p->z})}};
  if (auto* p = std::get_if<std::shared_ptr<NetworkPlayer>>(&v)) return Json{{"player", p->get() != nullptr}};
  return nullptr;
}

// Object references are the one kind of argument that can point into a copied hierarchy; other
// kinds are left untouched.
void RemapValue(Value& v, const RemapTable& t) {
  if (auto* p = std::get_if<Ref<Object>>(&v))
    if (Object* o = p->get()) *p = Remapped(o, t);
}

// Walks the keys of the JSON, not the fields of the type, so a field the file leaves out keeps the
// value it already had. An unknown key fails, which catches misspelt names. obj must be in the
// form OwnerAs expects.
void RecordRead(const TypeInfo& info, void* obj, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected the fields of " + info.name + ", found " + JsonKind(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = info.FindField(it.key());
    if (!f) ctx.Fail("unknown field \"" + it.key() + "\" of " + info.name);
    PathScope s(ctx, it.key());
    f->read(obj, *it, ctx);
  }
}

Json RecordDump(const TypeInfo& info, const void* obj) {
  Json out = Json::object();
  for (const FieldInfo* f : info.AllFields()) out[f->name] = f->dump(obj);
  return out;
}

}  // namespace eng::detail

namespace eng {

// Replaces the bound calls with those in the list, in file order, since that is the order they run
// in. Listeners added in code are not touched.
void FieldTraits<EventBase>::Read(EventBase& v, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a list of bound calls, found " + detail::JsonKind(j));
  v.calls.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    detail::PathScope s(ctx, "[" + std::to_string(i) + "]");
    const Json& e = j[i];
    if (!e.is_object()) ctx.Fail("a bound call is {\"target\": ref, \"method\": name, \"argument\": value}");
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "target" && it.key() != "method" && it.key() != "argument" && it.key() != "dynamic")
        ctx.Fail("unknown key \"" + it.key() + "\" in a bound call");
    if (!e.contains("target") || !e.contains("method")) ctx.Fail("a bound call needs \"target\" and \"method\"");
    BoundCall call;
    {
      // The inner block ends this path element before the method is checked; otherwise errors
      // about the method would be reported under "target".
      detail::PathScope t(ctx, "target");
      std::string comp;
      Object* o = detail::ReadRefObject(e["target"], ctx, &comp);
      // Without a component name PickComponent would have no type to look for, because no wanted
      // type is passed here.
      if (comp.empty()) ctx.Fail("a bound call's target names its \"component\"");
      call.target = detail::PickComponent(o, comp, nullptr, ctx);
    }
    if (!e["method"].is_string()) ctx.Fail("\"method\" takes a method name");
    call.method = e["method"].get<std::string>();
    // Checked while loading, so a misspelt method name stops the load instead of surfacing when
    // the event fires.
    if (!call.target->Info().FindMethod(call.method))
      ctx.Fail(call.target->Info().name + " has no method \"" + call.method + "\"");
    if (e.contains("dynamic")) {
      if (!e["dynamic"].is_boolean()) ctx.Fail("\"dynamic\" takes true or false");
      call.dynamic = e["dynamic"].get<bool>();
    }
    if (e.contains("argument")) {
      detail::PathScope a(ctx, "argument");
      call.argument = detail::ReadValue(e["argument"], ctx);
    }
    v.calls.push_back(std::move(call));
  }
}

// Leaves out an empty argument and a false dynamic flag, which are the defaults Read gives when
// those keys are absent. The component's name is written because Read insists on it; a dead target
// is written as null.
Json FieldTraits<EventBase>::Dump(const EventBase& v) {
  Json a = Json::array();
  for (const auto& c : v.calls) {
    Json e;
    e["target"] = c.target ? Json{{"ref", DumpName(c.target->gameObject())}, {"component", c.target->Info().name}}
                           : Json(nullptr);
    e["method"] = c.method;
    if (!std::holds_alternative<std::monostate>(c.argument)) e["argument"] = detail::DumpValue(c.argument);
    if (c.dynamic) e["dynamic"] = true;
    a.push_back(e);
  }
  return a;
}

// Redirects both places where a bound call can hold a pointer: its target and an object argument.
// Pointers not in the table keep their old destination.
void FieldTraits<EventBase>::Remap(EventBase& v, const RemapTable& t) {
  for (auto& c : v.calls) {
    if (Component* p = c.target.get()) c.target = detail::Remapped(p, t);
    detail::RemapValue(c.argument, t);
  }
}

}  // namespace eng
