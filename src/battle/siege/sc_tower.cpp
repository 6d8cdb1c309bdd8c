#include "battle/siege/sc_tower.h"

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

void sc_tower::SetTowerMaterial(int _roof, const eng::AssetRef<eng::Material>& _tex_body,
                                const eng::AssetRef<eng::Material>& _tex_roof) {
  if (eng::MeshRenderer* b = body.get()) {
    b->SetSharedMaterial(_tex_body);
    death_material = _tex_body;
  }
  eng::MeshRenderer* r = roof.get();
  if (!r) return;
  if (_roof != 0)
    r->SetSharedMaterial(_tex_roof);
  else
    r->gameObject()->SetActive(false);
}

void sc_tower::Reflect(eng::TypeBuilder<sc_tower>& t) {
  t.Field("body", &sc_tower::body)
      .Field("roof", &sc_tower::roof)
      .Field("death_material", &sc_tower::death_material);
}
ENG_DEFINE_COMPONENT(sc_tower)
