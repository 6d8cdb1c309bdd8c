#pragma once
// Companions that act on other buttons: the back button's size setting, the slide of a
// window's buttons when it opens and closes, and the periodic swing of a button.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "interface/widgets/gui_button2.h"

// Scales its object by the player's back-button size step when enabled.
class gui_button_back : public eng::Behaviour {
  ENG_COMPONENT(gui_button_back, eng::Behaviour)
 public:
  // The scale for a step: canvas elements and immediate-mode buttons differ.
  static float ScaleFor(int bb_scale, bool canvas);

  static void Reflect(eng::TypeBuilder<gui_button_back>& t);

 protected:
  void OnEnable() override;
};

// Slide direction.
enum class EnumBA { up = 0, down = 1, left = 2, right = 3 };

class gui_button_animation : public eng::Behaviour {
  ENG_COMPONENT(gui_button_animation, eng::Behaviour)
 public:
  EnumBA type = EnumBA::up;
  float start_position = 1;  // distance unit of the slide
  float speed = 10;
  float step = 0.5f;
  eng::Ref<eng::AudioSource> audio_source;
  eng::AssetRef<eng::AudioClip> sound;
  std::vector<eng::Ref<eng::Transform>> button;
  std::vector<eng::Vector3> button_position;        // current targets
  std::vector<eng::Vector3> button_start_position;  // resting places
  std::vector<eng::Vector3> button_end_position;    // hidden places
  float temp_speed = 0;

  static eng::Vector2 Direction(EnumBA type);
  void RecPosition();
  void SetPosition();
  void Animate(bool start);

  static void Reflect(eng::TypeBuilder<gui_button_animation>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

// Swing state; the label animations copy it to move in step.
enum class EnumRBCondition { none = 0, normal = 1, right = 2, left = 3 };

class gui_button_animation2 : public eng::Behaviour {
  ENG_COMPONENT(gui_button_animation2, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button;
  EnumRBCondition condition = EnumRBCondition::none;
  eng::Vector2 rotate_angle;  // x one side, y the other, degrees
  eng::Vector2 alpha;         // the two opacities of the pulse
  int rotate_count = 3;
  float rotate_speed = 100;
  float rotate_timer = 3;
  float alpha_speed = 100;
  float r_timer = 0;
  float r_count = 0;
  float target_alpha = 0;

  static void Reflect(eng::TypeBuilder<gui_button_animation2>& t);

 protected:
  void Start() override;
  void Update() override;
};

// The swing and pulse both animators run, on any target's angle and alpha.
struct SwingPulse {
  EnumRBCondition& condition;
  const eng::Vector2& rotate_angle;
  const eng::Vector2& alpha;
  int rotate_count;
  float rotate_speed, rotate_timer, alpha_speed;
  float& r_timer;
  float& r_count;
  float& target_alpha;
  void Step(float& rotate, float& target_alpha_value, float dt) const;
};
