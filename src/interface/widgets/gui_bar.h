#pragma once
// The fill bar of windows and the HUD (health, condition, experience, squad size, money):
// a background and a fill whose width is the current value's part of the full value, with
// an optional caption.
#include <memory>
#include <string>

#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"
#include "interface/widgets/gui_placement.h"

class gui_bar : public eng::Behaviour {
  ENG_COMPONENT(gui_bar, eng::Behaviour)
 public:
  bool center = false;
  bool proporce = false;
  bool Shadow = false;
  bool front = false;  // the fill over the background (else under it)
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha1 = 1;        // opacity of the fill
  eng::Vector2 bar_scale;  // the fill's inner margin each side, percent of width and height
  eng::Vector2 border;     // a further inner margin each side, pixels
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  int depth = 0;
  std::string text;
  float count_0 = 100;  // the full value; 0 or less shows an empty bar
  float count_1 = 100;  // the current value
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_back;
  std::shared_ptr<ResourcesTexture> res_texture;
  std::shared_ptr<ResourcesTexture> res_texture_back;
  std::shared_ptr<eng::GUIStyle> gui_style;
  eng::AssetRef<eng::GuiSkin> gui_skin;       // the fill without a fill texture
  eng::AssetRef<eng::GuiSkin> gui_skin_back;  // the background without a texture
  std::shared_ptr<ResourcesSkin> res_skin;
  std::shared_ptr<ResourcesSkin> res_skin_back;
  eng::Color _color = eng::Color::white();       // the fill; its opacity is alpha1
  eng::Color _color_back = eng::Color::white();  // the background, opacity included
  eng::Ref<sc_gui_setting_font> font_setting;
  // Written every frame.
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  float scale = 0;
  eng::Rect rect;
  eng::Rect rect1;  // the fill

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_bar>& t);

 private:
  void DrawPart(const eng::Rect& r, const eng::AssetRef<eng::Texture>& tex, eng::GuiSkin* skin);
};
