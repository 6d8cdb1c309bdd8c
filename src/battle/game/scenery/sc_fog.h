#pragma once
// The fog and background plane that follows the camera, shown by the graphics quality and
// tinted by the time of day; and the water plane kept under the camera. While the plane is
// shown its tint is also the scene's distance mist: clear near the camera, thickening with
// distance to the tint's alpha.
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Renderer;
}

class sc_fog : public eng::Behaviour {
  ENG_COMPONENT(sc_fog, eng::Behaviour)
 public:
  int distance = 500;  // hundredths of the plane's unit scale
  eng::Ref<eng::Transform> target;
  eng::Ref<eng::Transform> fog;  // the scaled plane; this object's own when absent
  eng::Ref<eng::Transform> fon;  // background scaled with it
  eng::Ref<eng::Renderer> mesh_renderer;
  eng::Color day_color = eng::Color::white();
  eng::Color morning_color = eng::Color::white();
  eng::Color evening_color = eng::Color::white();
  eng::Color night_color = eng::Color::white();
  eng::Color color = eng::Color::white();
  eng::Color temp_color = eng::Color::white();
  std::vector<eng::Ref<eng::Transform>> fon_mesh;
  bool color_blend = false;
  float blend_speed = 0.1f;

  // Nothing nearer the camera than this is misted (the player, the ground at his feet and
  // the soldiers around him); at kMistReach the mist covers the tint's alpha of the view.
  static constexpr float kMistClear = 40;
  static constexpr float kMistReach = 300;

  // Shows the fog object exactly when the quality's fog flag is on.
  void SetFog();
  // Times of day: 0 morning, 1 day, 2 evening, 3 night.
  void BlendColor(int time, float speed);
  void SetColor(int time);
  void ActivateFon(int index);

  static void Reflect(eng::TypeBuilder<sc_fog>& t);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  eng::Transform* FogTransform() const;
  // The tint colour of a time of day, or null for another value.
  const eng::Color* TimeColor(int time) const;
  void ApplyTint();
  // The distance mist from the plane's current tint, whoever wrote it (the weather or the
  // time of day); off while the plane is hidden.
  void Mist();
  void MistOff();
  bool mist_on_ = false;
};

class sc_water_tiling : public eng::Behaviour {
  ENG_COMPONENT(sc_water_tiling, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> _camera;

  static void Reflect(eng::TypeBuilder<sc_water_tiling>& t);

 protected:
  void Update() override;
};
