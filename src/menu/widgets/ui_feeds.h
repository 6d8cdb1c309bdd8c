#pragma once
// The canvas feeds of short-lived lines: the message feed (`ui_info`) and the kill feed
// (`ui_kills_list`), whose oldest line leaves after a time that shortens as the queue grows,
// and a window's single status line (`ui_log`).
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng::UI {
class Text;
class Image;
}  // namespace eng::UI

class ui_info_element : public eng::Behaviour {
  ENG_COMPONENT(ui_info_element, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Text> text;
  static void Reflect(eng::TypeBuilder<ui_info_element>& t);
};

class ui_info : public eng::Behaviour {
  ENG_COMPONENT(ui_info, eng::Behaviour)
 public:
  float max_timer = 3;
  eng::Ref<eng::Transform> element_template;  // one line, carrying a ui_info_element
  eng::Ref<eng::Transform> parent;
  eng::Ref<eng::Transform> button_clear;
  std::vector<eng::Ref<ui_info_element>> element;
  std::vector<std::shared_ptr<ClassUIInfoElement>> text;  // oldest first
  float timer = 0;

  // The oldest message leaves after max_timer / (n clamped to 5..100, divided by 5 whole);
  // at most one line object is made a frame, and lines past the queue are hidden and emptied.
  void Update() override;
  void AddElement(const std::string& _text);
  void AddElement(const std::string& _text, const eng::Color& color);
  // Empties the queue and every line, hides them and the clear button; the timer stays.
  void Clear();
  void RomoveElement();
  // A line from the template under `parent`; null (logged) when the template has no line.
  ui_info_element* CreateElement();
  static void Reflect(eng::TypeBuilder<ui_info>& t);
};

class ui_kill_list_element : public eng::Behaviour {
  ENG_COMPONENT(ui_kill_list_element, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Image> weapon, horse;
  eng::Ref<eng::UI::Text> name_left, name_right;
  static void Reflect(eng::TypeBuilder<ui_kill_list_element>& t);
};

class ui_kills_list : public eng::Behaviour {
  ENG_COMPONENT(ui_kills_list, eng::Behaviour)
 public:
  float max_timer = 3;
  float min_elements = 5;
  eng::Ref<eng::Transform> element_template;  // one line, carrying a ui_kill_list_element
  eng::Ref<eng::Transform> parent;
  eng::Ref<eng::Transform> button_clear;
  std::vector<eng::Ref<ui_kill_list_element>> element;
  std::vector<std::shared_ptr<ClassUKLInfoElement>> element_info;  // oldest first
  float timer = 0;

  // As ui_info, the oldest kill leaving after max_timer * (min_elements / c)^2 with c the
  // queue length clamped to min_elements..100 (a min_elements below 1 counts as 1).
  void Update() override;
  void AddElement(std::shared_ptr<ClassUKLInfoElement> info);
  void AddElement(const std::string& name_left, const std::string& name_right, const eng::Color& color_left,
                  const eng::Color& color_right, eng::AssetRef<eng::Sprite> weapon, bool horse);
  void Clear();
  void RomoveElement();
  ui_kill_list_element* CreateElement();
  static void Reflect(eng::TypeBuilder<ui_kills_list>& t);
};

enum class EnumLogColor { green = 0, red = 1 };

// A coloured status line a window shows for a while to report how an operation went.
class ui_log : public eng::Behaviour {
  ENG_COMPONENT(ui_log, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Image> image;        // background
  eng::Ref<eng::UI::Text> text;
  std::vector<eng::Color> color;         // background, by EnumLogColor
  std::vector<eng::Color> color_text;    // text, by EnumLogColor
  float timer = 0;                       // seconds left

  // Shows the line for `seconds`; a colour that either array lacks keeps the colours shown
  // (logged).
  void Log(const std::string& _text, int _color, float seconds);
  void CloseLog();
  // Counts down also while the game is paused (a frame of 1/60 s at time scale 0).
  void Update() override;
  static void Reflect(eng::TypeBuilder<ui_log>& t);
};
