#pragma once
// The older and special buttons that fire as soon as a touch begins on them: the legacy
// skin button, the on/off button, the invisible touch area, the blinking help button and
// the link button. None has the lock after enabling or blocking buttons.
#include <memory>
#include <string>

#include "data/resources.h"
#include "engine/audio/audio.h"
#include "engine/canvas/graphics.h"
#include "engine/core/object.h"
#include "interface/widgets/gui_placement.h"

// The oldest button, drawn as a skin button (the legacy campaign-map interface).
class gui_button : public eng::Behaviour {
  ENG_COMPONENT(gui_button, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  float shadow_size = 0.3f;  // whole pixels here
  float font_size = 0;
  std::shared_ptr<eng::GUIStyle> gui_style;       // its skin button
  std::shared_ptr<eng::GUIStyle> gui_style_text;  // its text
  std::string text;
  bool pressed = false;
  bool down_pressed = false;
  bool button_pressed = false;  // the GUI's own click of its skin button
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  float scale = 0;
  eng::Rect rect;

  static void Reflect(eng::TypeBuilder<gui_button>& t);

 protected:
  void LateUpdate() override;
  void OnGUI() override;
};

// An on/off button: a touch toggles `pressed`, which owners also write.
class gui_button_active : public eng::Behaviour {
  ENG_COMPONENT(gui_button_active, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  bool one_axis = false;  // scale = the shorter screen side
  bool Shadow = false;
  bool shadow_button = false;
  bool skin_button = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha = 1;
  int depth = 0;
  eng::Vector2 font_position;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::AssetRef<eng::Texture> texture;
  std::shared_ptr<ResourcesTexture> res_texture;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> gui_skin;
  std::shared_ptr<ResourcesSkin> res_gui_skin;
  eng::Ref<sc_gui_setting_font> font_setting;
  eng::Color normalColor = eng::Color::white();
  eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
  std::string text;
  bool pressed = false;  // the state
  bool down_pressed = false;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;

  static void Reflect(eng::TypeBuilder<gui_button_active>& t);

 protected:
  void LateUpdate() override;
  void OnGUI() override;
};

// An invisible touch area that also writes its text into a canvas text.
class gui_button_empty : public eng::Behaviour {
  ENG_COMPONENT(gui_button_empty, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  eng::Vector2 font_position;
  eng::AssetRef<eng::AudioClip> sound;
  eng::Ref<eng::UI::Text> ui_text;
  std::string text;
  bool pressed = false;
  bool down_pressed = false;
  bool button_pressed = false;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;

  void EnabledFalse();

  static void Reflect(eng::TypeBuilder<gui_button_empty>& t);

 protected:
  void LateUpdate() override;
};

// A blinking button shown until the player has pressed it once (kept in the settings).
class gui_button_help : public eng::Behaviour {
  ENG_COMPONENT(gui_button_help, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  bool shadow_button = false;
  bool size_x = false;
  bool size_y = false;
  bool select_back = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha = 1;
  int depth = 0;
  eng::Vector2 font_position;
  eng::Vector2 offset_position;
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_select;
  eng::AssetRef<eng::AudioClip> sound;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Color normalColor = eng::Color::white();
  eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
  std::string text;
  std::string save_button_pressed;  // the key is the object's name and this
  bool pressed = false;
  bool down_pressed = false;
  bool select = false;
  bool has_pressed = false;  // never pressed yet
  bool draw = false;         // the blink phase
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  float draw_timer = 0;
  eng::Rect rect;

  std::string SettingKey() const;
  void EnabledFalse();

  static void Reflect(eng::TypeBuilder<gui_button_help>& t);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnGUI() override;
};

// A button that opens a link on the GUI's own click.
class gui_button_link : public eng::Behaviour {
  ENG_COMPONENT(gui_button_link, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  bool shadow_button = false;
  bool size_x = false;
  bool size_y = false;
  bool box = false;  // a skin box without a texture
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha = 1;
  float rotate = 0;
  float rotate_speed = 0;
  int depth = 0;
  eng::Vector2 font_position;
  eng::Vector2 offset_position;  // whole units of scale, not tenths
  eng::AssetRef<eng::Texture> texture;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> skin_0;
  eng::Color normalColor = eng::Color::white();
  eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
  std::string text;
  std::string link;
  bool pressed = false;
  bool down_pressed = false;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;

  void EnabledFalse();

  static void Reflect(eng::TypeBuilder<gui_button_link>& t);

 protected:
  void LateUpdate() override;
  void OnGUI() override;
};
