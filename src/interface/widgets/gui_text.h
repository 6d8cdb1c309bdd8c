#pragma once
// Two display widgets that take no touches: a plain screen-scaled text (help boxes, menu
// windows), and one or two textures drawn centred on a point at a screen-scaled size
// (the loading screen's picture).
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class gui_text : public eng::Behaviour {
  ENG_COMPONENT(gui_text, eng::Behaviour)
 public:
  std::string text;
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  float font_size = 0;
  float shadow_size = 0.3f;
  int depth = 0;
  std::shared_ptr<eng::GUIStyle> gui_style;
  // Written every frame.
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 position;
  float scale = 0;
  eng::Rect rect;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_text>& t);
};

// The local position counts in halves of the screen, so (1, 1) centres the picture; its
// size is the texture's pixel size times the local scale times (W + H) / 100.
class gui_image : public eng::Behaviour {
  ENG_COMPONENT(gui_image, eng::Behaviour)
 public:
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture2;  // drawn over texture, only with it
  int depth = 0;

  // The rectangle the picture is drawn in on the current screen.
  eng::Rect DrawRect() const;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_image>& t);
};
