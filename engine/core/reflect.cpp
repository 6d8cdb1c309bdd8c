#include "engine/core/reflect.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace eng {

namespace {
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

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (base) out = base->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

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

bool RegisterComponentType(const TypeInfo& info) {
  ComponentTypes()[info.name] = &info;
  return true;
}

Json FieldInfo::dump(const void* owner) const { return ops->dump(Member(owner)); }

std::string DumpName(const Object* o) {
  if (!o) return "";
  std::string path = o->name;
  for (Transform* p = o->transform().parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  return path;
}

}  // namespace eng
