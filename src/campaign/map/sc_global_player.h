#pragma once
// The player's map controller and the map's input canvas. So far they hold what the
// campaign binds when the player's army is set (the army, its unit and mover, the
// destination marker) and the canvas info feed; steering, the camera and taps come with
// the map player.
#include <memory>
#include <vector>

#include "data/records/units.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {
class Camera;
}
namespace eng::UI {
class Text;
class Image;
}  // namespace eng::UI
class sc_global_unit;
class sc_global_move;
class ui_info;
class gui_button_ui;

enum class EnumInputHelp { None = 0, Zoom = 1, Rotate = 2 };

class sc_global_player : public eng::Behaviour {
  ENG_COMPONENT(sc_global_player, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Text> text_money;
  eng::Ref<eng::Transform> player;  // the player's map object
  eng::Ref<eng::Transform> target;  // the destination marker
  eng::Ref<sc_global_unit> script_unit;
  eng::Ref<sc_global_move> script_move;
  std::shared_ptr<ClassGlobalMapUnit> player_unit;
  eng::Ref<eng::Camera> main_camera;
  // Shows the destination marker at the point.
  void TargetVisual(const eng::Vector3& _position);
  static void Reflect(eng::TypeBuilder<sc_global_player>& t);
};

class sc_global_input : public eng::Behaviour {
  ENG_COMPONENT(sc_global_input, eng::Behaviour)
 public:
  eng::Ref<ui_info> info;  // the canvas info feed
  EnumInputHelp current_help = EnumInputHelp::None;
  eng::Ref<eng::UI::Image> image_avatar;
  std::vector<eng::Ref<eng::UI::Text>> text_button;        // the menu buttons' labels
  eng::Ref<eng::Transform> rect_transform_task;            // the lord-task indicator
  std::vector<eng::Ref<eng::Transform>> rect_transform_help;  // by EnumInputHelp
  std::vector<eng::Ref<gui_button_ui>> ignore_elements;    // pressed, they block map touches
  static void Reflect(eng::TypeBuilder<sc_global_input>& t);
};
