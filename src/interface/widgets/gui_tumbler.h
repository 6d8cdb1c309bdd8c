#pragma once
// On/off toggles: gui_tumbler, a button face with a text and a check box at its right end
// that flips on a tap which begins and ends on it (and not after a scroll drag), and
// gui_tumbler_new, a lock that flips as soon as a touch begins on it.
#include <memory>
#include <string>

#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"
#include "interface/widgets/gui_placement.h"

class gui_scroll_window;

class gui_tumbler : public eng::Behaviour {
  ENG_COMPONENT(gui_tumbler, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  bool shadow_button = false;  // a dark copy of the face behind it
  bool draw_button = true;
  float shadow_size = 0.3f;
  float font_size = 0;
  float box_scale = 1;
  float tumbler_scale = 1;  // the check mark relative to the check box
  float alpha = 1;          // opacity of the face
  int depth = 0;
  eng::Vector2 font_position;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::AssetRef<eng::Texture> texture;       // the face
  eng::AssetRef<eng::Texture> texture_box;   // the check box
  eng::AssetRef<eng::Texture> texture_true;  // the check mark
  std::shared_ptr<ResourcesTexture> res_texture;
  std::shared_ptr<ResourcesTexture> res_texture_box;
  std::shared_ptr<ResourcesTexture> res_texture_true;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> skin;
  std::shared_ptr<ResourcesSkin> res_skin;
  eng::Ref<gui_scroll_window> scroll_window;
  eng::Ref<sc_gui_setting_font> font_setting;
  eng::Color normalColor = eng::Color::white();   // the face when off
  eng::Color pressedColor = eng::Color::white();  // the face when on
  std::string text;
  bool pressed = false;       // the state: on
  bool down_pressed = false;  // the state flipped this frame
  bool button_pressed = false;
  // A touch began on the toggle and no scroll drag spoiled it. It stays set after a flip,
  // so a later touch that ends on the toggle flips it again wherever it began.
  bool touched = false;
  // Written every frame.
  eng::Vector2 global_position;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;        // the text part
  eng::Rect rect_press;  // the whole control, the touch area
  eng::Rect rect_box;    // the square check box at the right end

  void Update() override;
  void OnGUI() override;
  // The touch test, at the end of the update.
  void IsPressed();
  // Off, no flip reported, and disabled.
  void EnabledFalse();

  static void Reflect(eng::TypeBuilder<gui_tumbler>& t);
};

class gui_tumbler_new : public eng::Behaviour {
  ENG_COMPONENT(gui_tumbler_new, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  bool shadow_button = false;
  bool size_x = false;
  bool size_y = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha = 1;
  int depth = 0;
  float lock_position = 0;  // left edge of the lock mark, fraction of the width
  float lock_offset = 0;    // inset of the mark, tenths of scale
  eng::Vector2 font_position;
  eng::Vector2 offset_position;  // in units of scale (not tenths)
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_lock;
  eng::AssetRef<eng::Texture> texture_unlock;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> skin_0;
  eng::Color normalColor = eng::Color::white();
  eng::Color pressedColor = eng::Color(0.5f, 0.5f, 0.5f, 1);
  std::string text;
  bool locked = false;
  bool down_pressed = false;  // from its after-update step to the next one
  bool button_pressed = false;
  // Written every frame.
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;

  void LateUpdate() override;
  void OnGUI() override;
  void EnabledFalse();

  static void Reflect(eng::TypeBuilder<gui_tumbler_new>& t);
};
