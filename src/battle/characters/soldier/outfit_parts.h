#pragma once
// Small pieces of dressing a figure from item records, shared by the soldier's outfit and the
// unit preview stage: a template of an item or model list, an item's flag, a random entry of
// a unit's candidate list, hanging an instance on a bone and tinting what was hung.
#include <memory>
#include <string_view>
#include <vector>

#include "data/records/items.h"
#include "data/records/units.h"
#include "data/resources.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "battle/characters/soldier/list_at.h"

namespace outfit {

using soldier::At;

// A missing flag reads as false.
inline bool Flag(const ClassObject* o, int i) {
  return o && i >= 0 && i < static_cast<int>(o->value.size()) && o->value[static_cast<size_t>(i)] != 0;
}

// A template of a list handle, or null for a number outside it.
inline eng::Transform* ModelAt(ResourcesTransforms* models, int number) {
  if (!models || number < 0 || number >= static_cast<int>(models->path.size())) return nullptr;
  // Lists written without their load cache get one, else nothing would ever load.
  if (models->current_transform.size() < models->path.size()) models->current_transform.resize(models->path.size());
  return models->Load(number);
}
inline eng::Transform* ModelOf(const ClassObject* o, int number) {
  return o ? ModelAt(o->res_objects.get(), number) : nullptr;
}

// A random element of a unit's candidate list; 0 (nothing) for an empty one, `otherwise`
// when the unit has no such list.
inline int Pick(const std::vector<std::shared_ptr<ClassInt>>& lists, int i, int otherwise) {
  const ClassInt* l = At(lists, i);
  if (!l) return otherwise;
  if (l->value.empty()) return 0;
  return l->value[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(l->value.size())))];
}

// An instance of the template under `parent` at zero local position.
inline eng::Transform* Attach(eng::Transform* model, eng::Transform* parent, const eng::Vector3& angles) {
  if (!model || !parent) return nullptr;
  eng::Object* o = eng::Instantiate(*model->gameObject(), parent);
  o->transform().SetLocalPosition(eng::Vector3::zero());
  o->transform().SetLocalEulerAngles(angles);
  return &o->transform();
}

inline void SetMainTexture(eng::Transform* t, const eng::AssetRef<eng::Texture>& texture) {
  if (!t || !texture) return;
  if (auto* r = t->gameObject()->GetComponent<eng::Renderer>())
    if (auto m = r->material()) m->SetMainTexture(texture);
}
inline void SetColor(eng::Transform* t, const eng::Color& color) {
  if (!t) return;
  if (auto* r = t->gameObject()->GetComponent<eng::Renderer>())
    if (auto m = r->material()) m->SetColor(color);
}

}  // namespace outfit
