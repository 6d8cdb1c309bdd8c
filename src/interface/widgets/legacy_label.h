#pragma once
// An early screen-scaled label with an optional picture and touch test. It keeps its own
// placement and text rules, older than the widget library's; no game code holds it.
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class Label : public eng::Behaviour {
  ENG_COMPONENT(Label, eng::Behaviour)
 public:
  eng::AssetRef<eng::Texture> texture;  // drawn over the rectangle
  bool button = false;                  // tests touches
  bool proporce = false;                // size from (W + H) / 2, else screen fractions
  bool center = false;
  bool Shadow = false;
  float shadow_size = 0.3f;  // pixels, not scaled
  float font_size = 0;
  std::string text;
  eng::Vector2 label_position;  // the text's corner, fractions of the rectangle
  std::shared_ptr<eng::GUIStyle> gui_stile;
  bool pressed = false;
  bool downPressed = false;
  eng::Vector2 pointPressed;  // touch coordinates of the last press, not turned over
  eng::Rect rect;             // written by the GUI pass; touches test the last one

  bool IsPressed() const { return pressed; }
  bool IsDownPressed() const { return downPressed; }

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<Label>& t);
};
