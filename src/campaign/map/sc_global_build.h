#pragma once
// The town logic of a town, castle, village or port.
#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "engine/math/math.h"

class sc_info;
class sc_global_game;
class sc_global_unit;
class sc_global_move;

enum class EnumBuildStatus { Normal = 0, Siege = 1, Attack = 2 };

// The town logic of a building; so far what the database sets at load and reads at save.
class sc_global_build : public eng::Behaviour {
  ENG_COMPONENT(sc_global_build, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassBuildBuisnes>> create_buisness;  // one per business place
  std::vector<bool> old_buisness;                                   // former businesses
  EnumBuildStatus status = EnumBuildStatus::Normal;
  std::shared_ptr<ClassBuildSiege> siege = std::make_shared<ClassBuildSiege>();
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_global_unit> script_unit;
  std::shared_ptr<ClassGlobalBuild> build;
  std::vector<int> product_price;                                   // the town's stock by EnumProductPriceType
  std::vector<std::shared_ptr<ClassInventoryItem>> buyed_products;  // bought from the player, by identity
  int arena = 0;  // above 0: the town has an arena
  int siege_false_calls = 0;
  // Ends a siege of the building (with the towns and castles).
  void SiegeFalse() { ++siege_false_calls; }
};
