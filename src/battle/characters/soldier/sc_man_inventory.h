#pragma once
// The older campaign window's equipment column of one unit: a square button per armour
// slot, top right at `_position`; pressed while an inventory item of that slot is picked,
// it puts the item on the unit.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "data/records/units.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"

class sc_global_unit;
class sc_info;
class sc_gui;
namespace eng {
class GUIStyle;
}

class sc_man_inventory : public eng::Behaviour {
  ENG_COMPONENT(sc_man_inventory, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassGUIManInventory>> inventory;  // one per armour slot
  eng::Vector2 _position{1, 1};                                   // fractions of the screen
  float size = 0.167f;                                            // fraction of the screen height
  std::shared_ptr<ClassGlobalUnit> unit;
  eng::Ref<sc_global_unit> script_unit;  // the army whose inventory the items come from
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_gui> script_gui;
  std::shared_ptr<eng::GUIStyle> gui_style;
  eng::AssetRef<eng::Texture> tex_select;

  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<sc_man_inventory>& t);
};
