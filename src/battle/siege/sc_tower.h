#pragma once
// The defenders' wall tower, as the castle dressing sees it: its body and roof take the
// castle's wall and roof materials so towers built at the start match the walls. Shooting
// comes with the siege engines themselves.
#include "engine/assets/asset.h"
#include "engine/core/object.h"

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

class sc_tower : public eng::Behaviour {
  ENG_COMPONENT(sc_tower, eng::Behaviour)
 public:
  eng::Ref<eng::MeshRenderer> body, roof;  // may be absent
  eng::AssetRef<eng::Material> death_material;       // what the broken tower shows

  // Roof 0: the castle has no roof, so the tower's is switched off.
  void SetTowerMaterial(int _roof, const eng::AssetRef<eng::Material>& _tex_body,
                        const eng::AssetRef<eng::Material>& _tex_roof);

  static void Reflect(eng::TypeBuilder<sc_tower>& t);
};
