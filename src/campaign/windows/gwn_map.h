#pragma once
// The world map: a top-down orthographic camera over the whole campaign, panned by dragging,
// zoomed with two held buttons and, in target mode, tapped to send the army to a point. It
// draws the fortified places near the view with their army sizes and siege state, the clans'
// names over their lands and a legend of every clan in its colour.
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"
#include "engine/assets/asset.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

namespace eng {
class Camera;
class Texture;
class GuiSkin;
}  // namespace eng
class gui_button2;
class gui_button_active;
class sc_language;
class sc_global_player;
class sc_global_game;
class sc_icon_player;

class gwn_map : public gwn_window {
  ENG_COMPONENT(gwn_map, gwn_window)
 public:
  eng::Vector2 size_x_max{220, 430};  // world X: x the upper bound, y the lower
  eng::Vector2 size_y_max{220, 430};  // world Z likewise
  eng::Vector2 distance{20, 100};     // orthographic size: x the smallest (and the pan divisor), y the largest
  eng::Ref<gui_button2> button_ok;
  eng::Ref<gui_button2> button_zoom_plus;
  eng::Ref<gui_button2> button_zoom_minus;
  eng::Ref<gui_button_active> button_target;
  eng::Ref<eng::Camera> _camera;
  std::shared_ptr<eng::GUIStyle> gui_style;  // the legend's names
  eng::AssetRef<eng::GuiSkin> gui_skin;
  eng::Ref<eng::Transform> icon_target;
  eng::AssetRef<eng::Texture> tex_clan_color;
  eng::AssetRef<eng::Texture> tex_clan_fon;
  std::vector<eng::AssetRef<eng::Texture>> tex_build_status;  // by building status; empty: none
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_player> script_player;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_icon_player> script_icon_player;
  std::vector<eng::Vector3> clan_name_pos;  // by the era's all_clans
  eng::Vector2 view;
  eng::Vector3 rotation;
  bool mobile = true;

  // On opening: over the player's army, the marker and the clans' name places anew.
  void Activate() override;
  // The marker at the destination, shown only farther than 50 units from the army.
  void ActivateTarget();
  void LoadClans();
  eng::Vector2 GetRotation() const;
  // The last touch that began this frame, at its own position (bottom-left origin); zero
  // when none did.
  eng::Vector3 Touch() const;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gwn_map>& t);

 private:
  void Links();
  void DrawPlaces(const eng::Camera& cam);
  void DrawClans(const eng::Camera& cam);
  void DrawLegend();
};
