#pragma once
// The frame-rate counter the options switch on: an average over `fps_count_max` frames on a
// canvas label, coloured by how smooth it is, and optionally the lowest average seen.
#include <string>

#include "engine/core/object.h"

namespace eng::UI {
class Text;
}

class sc_fps : public eng::Behaviour {
  ENG_COMPONENT(sc_fps, eng::Behaviour)
 public:
  bool draw_fps = false;
  bool draw_low_fps = false;  // also show the lowest rate seen
  int fps = 0;                // the last average
  float fps_count_max = 100;  // frames per average
  float fps_low = 0;          // lowest average; 0 until StartLowFPS, 30 s after start
  float fps_full = 0;         // sum of the current average
  int fps_count = 0;          // frames summed
  eng::Ref<eng::UI::Text> lab_fps;

  static constexpr const char* kSettingKey = "fps";
  static constexpr float kLowDelay = 30;

  // Reads the stored "fps" (1 shows the counter) and shows or hides the label.
  void DrawFPS();
  void StartLowFPS() { fps_low = 1000; }
  // "red" below 20 frames a second, "yellow" below 50, "lime" from 50.
  std::string SelectColor() const;

  static void Reflect(eng::TypeBuilder<sc_fps>& t);

 protected:
  void Start() override;
  void Update() override;
};
