#pragma once
// The row of squad slots at the top of the tactical map: one slot (ClassSLObject: category,
// icon, corner badge, squad once made) per squad category, drawn in the immediate-mode GUI
// pass. A pressed slot becomes select_num and raises select, which
// the map reads and clears.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class sc_info;
class windows;

class sc_squad_list : public eng::Behaviour {
  ENG_COMPONENT(sc_squad_list, eng::Behaviour)
 public:
  int index = 0;
  eng::Vector2 slot_size{0.24f, 0.24f};  // both fractions of the screen width
  float slot_step = 0;                   // icon inset, in units of (W + H) * 0.0005
  int scale = 0;                         // slots drawn
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  bool select = false;  // a slot was pressed; the map clears it
  eng::AssetRef<eng::Texture> texture, texture_select, texture_plus;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  eng::Ref<sc_info> script_info;
  eng::Ref<windows> script_windows;
  std::vector<std::shared_ptr<ClassSLObject>> objects;
  int select_num = 0;

  // The selected slot, or null when select_num is outside the slots.
  ClassSLObject* Selected() const;

  void Awake() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<sc_squad_list>& t);
};
