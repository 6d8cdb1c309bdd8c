#pragma once
// The tactical squad map of a field battle: its own camera looking down on the field, the
// slot row, and the formation, command and engine target lists. Pressing a slot makes (or
// picks) the squad of that category; under the hold command the player places the squad's
// destination by pressing the ground and dragging towards the facing wanted. While the map
// is open the battle camera, fog, weather and the HUD are hidden. It always commands side 0.
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace eng {
class Camera;
}
class gui_button2;
class gui_convas_button;
class gui_list_squad_type;
class sc_camera2;
class sc_game;
class sc_squad_list;
class sc_squad_new;
class sc_squad_soldiers;

class sc_squad_controll : public eng::Behaviour {
  ENG_COMPONENT(sc_squad_controll, eng::Behaviour)
 public:
  bool orthographic = false;  // zoom changes the size, else the camera's height
  bool target_pos = false;    // destination placement is on
  eng::Ref<sc_camera2> script_camera;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_squad_new> script_squad;
  eng::Ref<eng::Transform> fog, weather;
  eng::Ref<eng::Transform> joystick;  // the placement pad; its area pans in placement mode
  eng::Ref<eng::Transform> target_arrow;
  eng::Ref<eng::Transform> enemy_arrow;
  eng::AssetRef<eng::Texture> draw_texture;
  std::vector<eng::AssetPath> texture;  // slot badges: [0] with a squad, [1] without
  eng::Ref<gui_convas_button> but_squad;
  eng::Ref<gui_button2> but_back, button_zoom_plus, button_zoom_minus, but_target_close;
  eng::Ref<sc_squad_list> list_squad;
  eng::Ref<gui_list_squad_type> list_squad_type, list_squad_command, list_catapult_command;
  eng::Ref<eng::Camera> main_camera;
  eng::Vector2 size_max_x{-500, 500}, size_max_y{-500, 500};
  eng::Vector2 zoom_max{50, 500};
  // Pan area margins as screen fractions: x from the left and right; y is odd, see PanArea.
  eng::Vector2 limits_x, limits_y;
  eng::Vector2 limits_target_x, limits_target_y;
  eng::Touch touch_mobile;  // the first touch of the last frame, its movement divided by 5
  eng::Vector2 current_limits_x, current_limits_y;
  eng::Vector3 rotation;
  eng::Vector3 start_mouse_pos;

  static constexpr float kZoomSpeed = 50;
  static constexpr float kRayLength = 5000;

  void Activate(bool a);
  void TargetPos(bool on);
  void CheckSquad();
  void SelectFalse();
  void SelectSquad();
  void SelectSquad(sc_squad_soldiers* squad);
  // Average position of side 0's soldiers; zero when it has none.
  eng::Vector3 MiddlePos() const;

  // The pan area for these margins, in input pixels (y up): x from limits_x.x * W to
  // W - limits_x.y * W, y from H - limits_y.x * H to H - limits_y.y * W (width, not height).
  static eng::Rect PanArea(const eng::Vector2& limits_x, const eng::Vector2& limits_y);
  static bool Inside(const eng::Rect& area, const eng::Vector2& point);

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_squad_controll>& t);

 private:
  bool Zoom(float dt);
  void Pan(float dt);
  void Place();
  void ButtonsAndLists();
  void StoreTouch();
  sc_squad_soldiers* SelectedSquad() const;
  void EnableLists(bool formation_and_command, bool engines);
  bool GroundPoint(const eng::Vector2& screen, eng::Vector3* point) const;

  bool placing_ = false;  // a placement press started and has not been released
};
