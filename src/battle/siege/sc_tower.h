#pragma once
// The driver of a wall tower: a static engine without crew that shoots at the enemy soldier
// its searches find, from within its pitch limits, and whose body and roof take the
// castle's wall and roof materials (the castle dressing calls SetTowerMaterial).
#include "engine/assets/asset.h"
#include "engine/core/object.h"

class sc_siege;
namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

class sc_tower : public eng::Behaviour {
  ENG_COMPONENT(sc_tower, eng::Behaviour)
 public:
  eng::Ref<sc_siege> script_siege;    // the engine on the same object when left empty
  eng::Ref<eng::MeshRenderer> roof;  // may be absent
  eng::Ref<eng::MeshRenderer> body;  // may be absent
  float target_distance = 0;
  float enemy_distance = 0;
  eng::Vector3 target_angle;
  eng::Vector3 enemy_angle;

  // The body (and the engine's debris) wear `_tex_body`; roof 0: the castle has no roof, so
  // the tower's is switched off, otherwise it wears `_tex_roof`.
  void SetTowerMaterial(int _roof, const eng::AssetRef<eng::Material>& _tex_body,
                        const eng::AssetRef<eng::Material>& _tex_roof);

  static void Reflect(eng::TypeBuilder<sc_tower>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
