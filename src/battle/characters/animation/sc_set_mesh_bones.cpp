/*
 * SetBones first collects the bones used by the target's skinned meshes into a table by name, then
 * rewrites the bone list and root bone of each skinned mesh under this object from it. Without a
 * target nothing is changed.
 */
#include "battle/characters/animation/sc_set_mesh_bones.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

void sc_set_mesh_bones::SetBones() {
  eng::Object* skeleton = target.get();
  if (!skeleton) {
    eng::LogWarning("SetBones on " + eng::DumpName(gameObject()) + ": no target skeleton");
    return;
  }
  std::unordered_map<std::string, eng::Transform*> by_name;
  for (eng::SkinnedMeshRenderer* mesh : skeleton->GetComponentsInChildren<eng::SkinnedMeshRenderer>(true))
    for (const auto& b : mesh->bones)
      if (eng::Transform* t = b.get()) by_name.try_emplace(t->name(), t);

  for (eng::SkinnedMeshRenderer* mesh : gameObject()->GetComponentsInChildren<eng::SkinnedMeshRenderer>(true)) {
    // The new list keeps the length and order of the old one, because a skinned mesh's vertex
    // weights refer to bones by index.
    std::vector<eng::Ref<eng::Transform>> bones(mesh->bones.size());
    for (size_t i = 0; i < mesh->bones.size(); ++i) {
      const eng::Transform* old = mesh->bones[i].get();
      if (!old) continue;  // an empty place stays empty
      const std::string& name = old->name();
      if (auto it = by_name.find(name); it != by_name.end()) {
        bones[i] = it->second;
      } else {
        eng::LogWarning("Unable to map bone \"" + name + "\" to target skeleton.");
      }
    }
    mesh->bones = std::move(bones);
    // A root bone whose name the target lacks stays as it was, and unlike the bones above this is
    // not logged.
    if (const eng::Transform* root = mesh->rootBone.get())
      if (auto it = by_name.find(root->name()); it != by_name.end()) mesh->rootBone = it->second;
  }
}

void sc_set_mesh_bones::Reflect(eng::TypeBuilder<sc_set_mesh_bones>& t) {
  t.Field("target", &sc_set_mesh_bones::target).Method("SetBones", &sc_set_mesh_bones::SetBones);
}
ENG_DEFINE_COMPONENT(sc_set_mesh_bones)
