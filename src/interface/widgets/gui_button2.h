#pragma once
// The touch button windows hold most: placed from its transform every frame, drawn in the
// GUI pass, polled through `pressed` (held) and `down_pressed` (fired this frame).
#include <memory>
#include <string>
#include <vector>

#include "data/resources.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "interface/widgets/gui_placement.h"
#include "interface/widgets/gui_scroll_window.h"

enum class EnumButtonPressType {
  pressed_up = 0,    // a touch that began on it ends on it
  pressed_down = 1,  // a touch begins on it
  pressed = 2,       // never fires; the owner reads `pressed`
};

class gui_button2 : public eng::Behaviour {
  ENG_COMPONENT(gui_button2, eng::Behaviour)
 public:
  bool draw_text = true;
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  bool shadow_button = false;
  bool skin_button = false;
  bool size_x = false;
  bool size_y = false;
  bool select_back = false;
  bool set_orintation = false;
  EnumButtonPressType pressed_type = EnumButtonPressType::pressed_up;
  EnumOrintation orintation = EnumOrintation::center;
  float font_size = 0;
  float shadow_size = 0.3f;
  float shadow_button_size = 3;
  float alpha = 1;
  float alpha_text = 1;
  float rotate = 0;
  float rotate_speed = 0;
  int depth = 0;
  eng::Vector2 font_position;
  eng::Vector2 offset_position;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::AssetRef<eng::Texture> texture;
  std::shared_ptr<ResourcesTexture> res_texture;
  eng::AssetRef<eng::Texture> texture_select;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> gui_skin;
  std::shared_ptr<ResourcesSkin> res_gui_skin;
  eng::Ref<gui_scroll_window> scroll_window;
  eng::Ref<sc_gui_setting_font> font_setting;
  std::vector<eng::Ref<gui_button2>> can_press_buttons;  // held ones block this one
  eng::Color normalColor = eng::Color::white();
  eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
  std::string text;
  std::string text_copy;
  bool pressed = false;
  bool down_pressed = false;
  bool select = false;
  int index = 0;
  bool touched = false;
  bool can_press = true;
  eng::Vector2 global_position;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;
  eng::Event event_down_pressed;

  void IsPressed();
  bool CanPressButtons() const;
  void DownPressed();
  void CopyText(const std::string& textToCopy);
  eng::Vector2 GetOrintation(const eng::Vector2& _size) const;
  void EnabledFalse();
  // Ends the lock after enabling.
  eng::Routine CanPress();

  // Whether a shown button was drawn under the point (screen pixels, y up from the bottom,
  // as the mouse reports it): a click there is the button's, not the world's.
  static bool AnyUnder(const eng::Vector3& screen_point);

  static void Reflect(eng::TypeBuilder<gui_button2>& t);

 protected:
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnGUI() override;

 private:
  void Place();
  void Fire();
};
