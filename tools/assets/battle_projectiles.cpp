// What shots need of a battle scene's "Game": the projectile templates by EnumProjectile, the
// layers a projectile's ray tests, and the object the flying projectiles live under.
#include <cstdint>

#include "battle.h"

namespace assets::battle {

namespace {

// By EnumProjectile: arrow, bolt, bolt_big, stone, fire_stone, javelin, dart, axe.
const char* const kProjectiles[] = {"arrow", "bolt", "bolt_big", "stone", "fire_stone", "javelin", "dart", "axe"};

}  // namespace

std::string ProjectileTemplate(int kind) { return std::string("figures/projectiles/") + kProjectiles[kind]; }

void AddProjectiles(Obj& game) {
  Obj holder;
  holder.name = "Projectiles";
  holder.id = "projectiles";
  game.Add(std::move(holder));
  for (Json& c : game.components) {
    if (c.value("type", "") != "sc_game") continue;
    Json& f = c["fields"];
    Json paths = Json::array();
    for (int k = 0; k < kProjectileKinds; ++k) paths.push_back(ProjectileTemplate(k));
    f["res_projectile"] = {{"path", paths}};
    // Ground and scenery (0), soldiers and horses of both sides (11, 12), the local player (17)
    // and shields (31); never the weapon triggers (13, 14).
    if (!f.contains("layer_mask_kick"))
      f["layer_mask_kick"] = static_cast<int32_t>((1u << 0) | (1u << 11) | (1u << 12) | (1u << 17) | (1u << 31));
    f["game_setting"]["projectiles"] = Ref("projectiles");
  }
}

}  // namespace assets::battle
