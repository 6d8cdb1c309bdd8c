// A thrown stone's life: started at rest, back in its pool after its time.
#include "battle/siege/sc_stone.h"

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "engine/core/fields.h"
#include "engine/physics/physics.h"

void sc_stone::Activate() {
  CancelInvoke("DeActivate");
  Invoke("DeActivate", deactivate_timer);
  eng::Rigidbody* body = rigid_body ? rigid_body.get() : GetComponent<eng::Rigidbody>();
  if (!body) return;
  body->SetVelocity(eng::Vector3::zero());
  body->SetAngularVelocity(eng::Vector3::zero());
}

void sc_stone::DeActivate() {
  CancelInvoke("DeActivate");
  gameObject()->SetActive(false);
  if (script_game) script_game->ReturnProjectile(projectile, transform());
}

void sc_stone::Reflect(eng::TypeBuilder<sc_stone>& t) {
  using T = sc_stone;
  t.Field("script_game", &T::script_game)
      .Field("killer", &T::killer)
      .Field("fake", &T::fake)
      .Field("damage", &T::damage)
      .Field("team", &T::team)
      .Field("collision", &T::collision)
      .Field("rigid_body", &T::rigid_body)
      .Field("projectile", &T::projectile)
      .Field("deactivate_timer", &T::deactivate_timer);
  t.Method("DeActivate", &T::DeActivate);
}
ENG_DEFINE_COMPONENT(sc_stone)
