#pragma once
// Two small lists of coloured lines: the info box (the campaign map's passing messages,
// stacked in a fixed area, emptied and hidden by its clear button) and the simple list
// (rows in the engine's own scroll view with an optional mark on one row). Neither takes
// touches of its own; both place themselves from the transform as screen fractions.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class gui_new_button;
class sc_info;
class windows;
class global_windows;

class gui_info : public eng::Behaviour {
  ENG_COMPONENT(gui_info, eng::Behaviour)
 public:
  int depth = 0;
  float alpha = 1;
  float font_size = 1;
  float shadow_size = 0.3f;  // carried, not read
  eng::Vector2 button_size{0.1f, 0.1f}, slot_size{0.1f, 0.1f};  // carried, not read
  eng::Vector2 back_round_size{0.01f, 0.01f};
  bool shadow = false;  // carried, not read
  eng::AssetRef<eng::Texture> texture;
  eng::Color32 color = eng::Color32(255, 255, 255, 255);
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  eng::Ref<gui_new_button> button_clear;
  std::vector<std::shared_ptr<ClassGLS>> element;  // first line on top

  void Reset();
  // The clear button shows and hides with the box.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_info>& t);
};

class gui_list_simple : public eng::Behaviour {
  ENG_COMPONENT(gui_list_simple, eng::Behaviour)
 public:
  int depth = 0;
  float alpha = 1;
  float font_size = 1;
  float shadow_size = 0.3f;
  float slot_step = 0;  // gap between rows, fraction of H
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  bool shadow = false;
  eng::AssetRef<eng::Texture> texture, texture_select;
  eng::AssetRef<eng::AudioClip> sound;  // carried, not read
  eng::Color32 color = eng::Color32(255, 255, 255, 255);
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Ref<sc_info> script_info;                  // carried, not read
  eng::Ref<windows> script_windows;               // carried, not read
  eng::Ref<global_windows> script_global_windows;  // carried, not read
  std::vector<std::shared_ptr<ClassGLS>> element;
  int select_num = 0;
  int select_index = 0;  // carried, not read

  void Reset();
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_list_simple>& t);
};
