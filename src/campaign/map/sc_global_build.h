#pragma once
// The town logic of a town, castle, village or port: the recruit pools and their refills,
// the market and its price counters, the arena, the business slots and the siege state.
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

class sc_global_build : public eng::Behaviour {
  ENG_COMPONENT(sc_global_build, eng::Behaviour)
 public:
  static constexpr int kCategories = 22;  // EnumProduct 0 to 21
  static constexpr int kPriceTypes = 22;  // EnumProductPriceType 0 to 21

  std::shared_ptr<ClassGlobalBuild> build = std::make_shared<ClassGlobalBuild>();
  std::shared_ptr<ClassBuildSiege> siege = std::make_shared<ClassBuildSiege>();
  std::shared_ptr<ClassGlobalMapUnit> recruit = std::make_shared<ClassGlobalMapUnit>();      // volunteers
  std::shared_ptr<ClassGlobalMapUnit> mercenary = std::make_shared<ClassGlobalMapUnit>();    // mercenaries
  std::shared_ptr<ClassGlobalMapUnit> my_soldiers = std::make_shared<ClassGlobalMapUnit>();  // clan 0's types
  std::vector<std::shared_ptr<ClassInventoryItem>> buyed_products;  // bought from the player, by identity
  EnumBuildStatus status = EnumBuildStatus::Normal;
  int arena = 0;                 // above 0: the town holds an arena of that kind
  std::vector<bool> old_buisness;  // former businesses
  std::vector<std::shared_ptr<ClassInventoryItemList>> product =
      std::vector<std::shared_ptr<ClassInventoryItemList>>(kCategories);  // the market by EnumProduct
  std::vector<int> product_price = std::vector<int>(kPriceTypes);          // the town's supply by price type
  std::vector<std::shared_ptr<ClassBuildBuisnes>> create_buisness;  // one per business place
  eng::Ref<sc_global_unit> script_unit;
  eng::Ref<sc_info> script_info;
  float timer_300 = 0;

  void Start() override;
  void Update() override;

  // Starts a siege by the army `_unit` when the building is at peace.
  void Siege(sc_global_unit* _unit);
  void SiegeFalse();
  void SiegeAttack();
  void AddProductPrice(const std::shared_ptr<ClassInventoryItem>& _item, int _value);
  void AddProduct(const std::shared_ptr<ClassInventoryItem>& _item);
  // ---- internal steps ----
  void AddProducts();
  void AddRecruit();
  void AddMercenary();
  void Timer300();
  void LoadSettings();

  static void Reflect(eng::TypeBuilder<sc_global_build>& t);

 private:
  sc_global_game* Game() const;
  // Checked look-ups: null (logged) when the content names nothing there.
  const ClassClan* ClanAt(int clan, const char* why) const;
  const ClassObject* ObjectAt(int object, const char* why) const;
  std::string Who() const;
};
