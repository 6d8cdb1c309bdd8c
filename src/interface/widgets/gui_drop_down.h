#pragma once
// The pick-one list. Closed, one slot shows the chosen name (with an arrow when there is
// more than one); a tap opens a touch-scrolled grid of name slots, optionally headed by a
// no-choice slot (-1), and a tap on a slot chooses it and closes the list. While open it
// hides the scene objects it would cover. Placed straight from its transform as screen
// fractions, anew in every GUI pass.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"
#include "interface/widgets/gui_placement.h"

class gui_drop_down : public eng::Behaviour {
  ENG_COMPONENT(gui_drop_down, eng::Behaviour)
 public:
  int index = 0;
  int depth = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  float arrow_size = 1;  // side of the arrow, fraction of the slot height
  // x: the open grid's columns (scene data); y: its rows, written by the widget.
  eng::Vector2 scale;
  eng::Vector2 slot_size{0.1f, 0.1f};          // fractions of W and H
  eng::Vector2 scroll_size{0.1f, 0.1f};        // bar thickness, fractions of W and H
  eng::Vector2 back_round_size{0.01f, 0.01f};  // background margin, fractions of W and H
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool draw_texture = true;
  eng::AssetRef<eng::Texture> texture;         // the background
  eng::AssetRef<eng::Texture> texture_select;  // over the chosen slot of the open grid
  eng::AssetRef<eng::Texture> texture_arrow;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  std::vector<eng::Ref<eng::Transform>> deactivate_elements;  // hidden while open
  std::vector<std::string> names;
  std::vector<eng::Color> colors;  // per name; may be shorter
  int select_index = 0;            // -1: the no-choice slot
  std::string text_none = "X";
  bool open = false;
  bool down_pressed = false;  // a choice was made; read it in the next frame's update
  bool none = false;          // the open grid is headed by a no-choice slot
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;  // the open grid, written while open
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  // Empties the names and colours, selects 0 and closes; the scroll offset stays.
  void Reset();
  void ActivateComponents(bool activate);
  void UpdateScroll();
  // The columns the grid uses: scale.x, at least one.
  float Columns() const;

  void Update() override;
  void LateUpdate() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_drop_down>& t);

 private:
  void Choose(int choice);
  gui_placement::DragGuard drag_;
  void Caption(const eng::Rect& r, const std::string& text, float a);
};
