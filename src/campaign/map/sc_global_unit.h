#pragma once
// Components of the map-unit object template: the map unit itself, a town's or castle's
// building, its movement and its bot. So far they hold what the campaign database sets at
// load and reads at save; their behaviour on the map comes with the campaign simulation.
#include <memory>
#include <vector>

#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "engine/math/math.h"

class sc_info;
class sc_global_game;
class sc_global_move;
class sc_global_bot;

enum class EnumBuildStatus { Normal = 0, Siege = 1, Attack = 2 };
// The icon an army shows: its marching figure, its ship or its camp.
enum class EnumGlobalMove { Ground = 0, Water = 1, Camp = 2 };

class sc_global_unit : public eng::Behaviour {
  ENG_COMPONENT(sc_global_unit, eng::Behaviour)
 public:
  int index = 0;
  std::shared_ptr<ClassGlobalMapUnit> global_unit;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_global_move> script_move;
  eng::Ref<sc_global_bot> script_bot;
  bool player = false;
  bool hide = false;  // the army is inside a building
  int power_index = 0;
  int fire_stone = 0;
  std::vector<std::shared_ptr<ClassInventoryItem>> inventory;
  int activate_king_calls = 0;  // how often the king display was refreshed
  // Refreshes the king or warlord display after global_unit->king changed.
  void ActivateKing() { ++activate_king_calls; }
  // Shows or hides the unit's name and marks by the camera's view (with the map unit).
  void InCamera() {}
};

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
};

class sc_global_move : public eng::Behaviour {
  ENG_COMPONENT(sc_global_move, eng::Behaviour)
 public:
  bool move = false;  // the army is travelling
  bool camp = false;  // the army has pitched camp
  eng::Ref<eng::Transform> target;  // the map unit travelled to, if any
  eng::Vector3 target_position;
  EnumGlobalMove icon_index = EnumGlobalMove::Ground;
  eng::Ref<sc_global_unit> script_target;  // the map unit of `target`
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_global_unit> script_unit;
  eng::Ref<sc_global_bot> script_bot;
  // Travels to the point, or to the map unit `_target` (whose position then replaces it).
  void Go(const eng::Vector3& _position, eng::Transform* _target);
};

// The map AI of every army but the player's.
class sc_global_bot : public eng::Behaviour {
  ENG_COMPONENT(sc_global_bot, eng::Behaviour)
};
