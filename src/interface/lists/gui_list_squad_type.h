#pragma once
// A strip of picture buttons from which one entry is chosen (the squad types and commands).
// Sized every frame in the update, drawn in the GUI pass; the holder writes select_index
// and reads and clears select.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

class gui_list_squad_type : public eng::Behaviour {
  ENG_COMPONENT(gui_list_squad_type, eng::Behaviour)
 public:
  // The strip's own directions; not the library-wide axis.
  enum class EnumGuiAxis { none = 0, x = 1, y = 2 };

  float slot_size = 0;      // entry size, fraction of the screen side across the strip
  float max_slot_size = 1;  // longest strip, fraction of the screen side along it
  float slot_step = 0.1f;   // inset of each entry, fraction of the entry size
  EnumGuiAxis axis = EnumGuiAxis::none;
  std::shared_ptr<ResourcesTexture> texture_select;
  std::vector<std::shared_ptr<ClassGiuInvListST>> element;
  int select_index = 0;
  bool select = false;
  eng::Vector2 temp_position;
  float temp_slot_size = 0;
  float temp_slot_step = 0;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_list_squad_type>& t);
};
