#pragma once
// The older map interface's grid of a campaign map unit's inventory: one picture tile per
// item, and a pick reported to the interface that owns it.
#include <memory>

#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

class sc_gui;
class sc_info;

class sc_inventory : public eng::Behaviour {
  ENG_COMPONENT(sc_inventory, eng::Behaviour)
 public:
  eng::Vector2 scale;                   // columns and rows
  eng::Vector2 slot_size{1, 1};         // tile side in W (x only)
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  eng::AssetRef<eng::Texture> texture;  // background
  std::shared_ptr<ResourcesTexture> res_texture;
  eng::AssetRef<eng::Texture> texture_select;  // mark of the pick
  std::shared_ptr<ResourcesTexture> res_texture_select;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  eng::Ref<sc_gui> script_gui;
  eng::Ref<eng::Transform> unit;  // the map unit (sc_global_unit) whose inventory is shown
  eng::Ref<sc_info> script_info;
  int select_num = 0;
  eng::Rect rect;  // the view, from the last GUI pass

  void Start() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<sc_inventory>& t);
};
