#pragma once
// Window 59: one business slot of a settlement. An empty slot offers the production types and
// takes a type's resources from the player's goods to create it; a created one is equipped
// with its tools, animals, workers and food, runs and stops, hires a seller and a supplier,
// hands over its products and leads into its room in the town scene.
#include <vector>

#include "campaign/windows/gwn_window.h"
#include "engine/assets/asset.h"
#include "engine/math/math.h"

class gui_button2;
class gui_button_active;
class gui_label;
class gui_box;
class gui_inventory;
class gui_inventory_hard;
class gui_inventory_simple;
class sc_info;
class sc_language;
class sc_global_game;
class sc_global_build;
class ClassBuildBuisnes;
class ClassBuisneseCreate;
namespace eng {
class Texture;
}

class gwn_create_buisnese : public gwn_window {
  ENG_COMPONENT(gwn_create_buisnese, gwn_window)
 public:
  // Every food store holds at most this many.
  static constexpr size_t kFoodStore = 40;

  int trader_price = 160;
  int provider_price = 120;
  eng::Ref<gui_button2> button_start, button_back, button_next, button_go_build, but_take_obj_inv, but_take_product,
      but_take_product_all, but_recruit_trader, but_recruit_provider;
  std::vector<eng::Ref<gui_button_active>> button_activate;  // the tabs
  eng::Ref<gui_label> lab_money, lab_info1, lab_cb_info, lab_cb_resources, lab_cb_buildprice, lab_need_objects,
      lab_start_buisness, lab_animals, lab_workers, lab_resources, lab_need_resources, lab_price_trader, lab_price_provider;
  eng::Ref<gui_box> box_trader, box_provider;
  eng::Ref<gui_inventory_simple> inv_create_buisness;  // entry e: type e + 1
  eng::Ref<gui_inventory_hard> inv_resources, inv_objects, inv_animals, inv_food, inv_food_need, inv_workers;
  eng::Ref<gui_inventory> inv_products;
  eng::AssetRef<eng::Texture> tex_have, tex_have_not;
  eng::Ref<eng::Transform> win_create, win_buisness;
  std::vector<eng::Ref<eng::Transform>> window;  // the tabs' panels
  std::vector<int> draw_money;                   // by tab: 1 when the money label shows
  eng::Color gray_color{0.35f, 0.35f, 0.35f, 1};
  eng::Ref<sc_global_build> script_build;
  int current_buisness = 0;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_game> script_game;

  void Start() override;
  void Activate() override;
  void Update() override;

  void CreateBuisnese();
  void SelectBuisnese();
  void TakeObjInv();
  void OpenWindow(int _window);
  void LoadStartBuisness();
  bool CheckStartBuisness(bool _help);
  void CheckWorkersButtons();
  void TakeAnimalsInv();
  void TakeFoodInv();
  void BuyWorkers();
  void TakeProduct();
  void TakeProductAll();
  void LoadObjects();
  bool CheckObjInv();
  void LoadAnimals();
  void LoadFood();
  void LoadFoodNeed();
  void LoadWorkers();
  void LoadProducts();

  // The slot shown and its type; null when the settlement or the content lacks them.
  ClassBuildBuisnes* Slot() const;
  const ClassBuisneseCreate* Kind(int type) const;

  static void Reflect(eng::TypeBuilder<gwn_create_buisnese>& t);

 private:
  global_windows* Windows();
  sc_info* Info();
  const sc_language* Lang();
  void Help(int row);
  bool TakeOneProduct();
};
