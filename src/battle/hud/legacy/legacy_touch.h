#pragma once
// The older touch controls that scenes may still hold: buttons and a stick that draw
// themselves and test the touches on their own, and a set that gathers eight buttons and
// a look swipe into flags. They ignore the global touch switch. They are placed by their
// world position as fractions of the screen (y from the top) and sized by their local
// scale times (W + H) / 2.
#include <optional>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class Button0 : public eng::Behaviour {
  ENG_COMPONENT(Button0, eng::Behaviour)
 public:
  bool draw_text = false;
  std::string text;
  eng::GUIStyle gui_style_0;  // its font size is set here
  eng::AssetRef<eng::Texture> image;
  bool pressed = false;
  bool downPressed = false;
  eng::Vector2 pointPressed;  // platform pixels

  bool IsPressed() const { return pressed; }
  bool IsDownPressed() const { return downPressed; }
  eng::Vector2 GetPointPressed() const { return pointPressed; }
  eng::Vector2 GetCenter() const;
  eng::Vector2 GetSize() const;
  eng::Rect GetPixelInset() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<Button0>& t);

 protected:
  virtual eng::Color Tint() const;
};

// The same button under its other scene name.
class in_button : public Button0 {
  ENG_COMPONENT(in_button, Button0)
 public:
  static void Reflect(eng::TypeBuilder<in_button>& t);
};

// A button with a selected look.
class Button2 : public Button0 {
  ENG_COMPONENT(Button2, Button0)
 public:
  bool select = false;
  static void Reflect(eng::TypeBuilder<Button2>& t);

 protected:
  eng::Color Tint() const override;
};

class Joystick : public eng::Behaviour {
  ENG_COMPONENT(Joystick, eng::Behaviour)
 public:
  float minRadius = 1;  // knob travel, in quarters of width plus height
  float maxRadius = 3;  // capture radius, same units
  eng::AssetRef<eng::Texture> image;
  eng::AssetRef<eng::Texture> background;
  eng::Color normalColor = eng::Color::white();
  eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
  bool pressed = false;
  eng::Vector2 offset;  // the knob's, screen pixels

  // The offset from `position` (screen pixels) of the first touch within `radius`.
  static std::optional<eng::Vector2> IsPressed(eng::Vector2 position, float radius);
  bool IsPressed() const { return pressed; }
  eng::Vector2 GetOffset() const;
  eng::Vector2 GetCenter() const;
  eng::Vector2 GetSize(const eng::AssetRef<eng::Texture>& texture = {}) const;
  eng::Rect GetPixelInset(const eng::AssetRef<eng::Texture>& texture = {}) const;

  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<Joystick>& t);
};

class InputManager : public eng::Behaviour {
  ENG_COMPONENT(InputManager, eng::Behaviour)
 public:
  eng::Ref<eng::Object> pause_menu;
  bool mobile = false;  // touches; else the mouse
  // Shared by every instance and kept across scenes.
  static inline eng::Vector2 movement;
  static inline eng::Vector2 view;            // the look delta
  static inline eng::Vector2 touch_position;  // platform pixels
  bool pause = false, resume = false, exit = false, fire = false;
  bool up = false, down = false, left = false, right = false, touch = false;
  eng::Ref<Button0> pauseButton, resumeButton, exitButton, fireButton;
  eng::Ref<Button0> upButton, downButton, leftButton, rightButton;
  eng::Vector3 rotation;  // this frame's swipe

  eng::Vector2 GetRotation() const;

  void Update() override;
  void LateUpdate() override;
  static void Reflect(eng::TypeBuilder<InputManager>& t);
};
