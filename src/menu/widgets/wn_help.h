#pragma once
// Two small canvas windows of the campaign map: the message popup `wn_help`, which shows a
// text for 3 s, and the star-rating window `uiwn_rate_app` the map's window manager opens
// on a timer while the stored rating is below its threshold.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "interface/windows/sc_window.h"

namespace eng::UI {
class Text;
class Image;
}  // namespace eng::UI

class wn_help : public eng::Behaviour {
  ENG_COMPONENT(wn_help, eng::Behaviour)
 public:
  static constexpr float kShown = 3;
  eng::Ref<eng::UI::Text> text_info;
  float timer = 0;  // seconds left

  // Shows the text for 3 s (again from 3 when already shown); an empty text does nothing.
  void Open(const std::string& text);
  void Close();
  // Real time: a window under it may have stopped the clock.
  void Update() override;
  static void Reflect(eng::TypeBuilder<wn_help>& t);
};

class uiwn_rate_app : public sc_window {
  ENG_COMPONENT(uiwn_rate_app, sc_window)
 public:
  int rate = 0;
  int rate_min = 4;  // the lowest rating that opens the store page
  std::string link_android;
  std::string link_ios;
  std::vector<eng::Ref<eng::UI::Image>> button_star;  // five, in order
  eng::Ref<eng::Transform> button_rate;               // the confirm button
  eng::Color color_star{1, 0.8f, 0.2f, 1};
  eng::Event event_close;
  std::string rate_key = "rate1";

  using sc_window::Activate;
  void ButtonStar(int star);
  void ButtonRate();
  void ButtonClose();
  void SetRate(int _rate);
  void CloseInvoke();

  void Start() override;
  static void Reflect(eng::TypeBuilder<uiwn_rate_app>& t);

 private:
  eng::Routine Closing();
  // Hidden; the scene's close event, else the manager that opened it takes its Back.
  void Closed();
};
