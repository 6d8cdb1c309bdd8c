#pragma once
// The custom battle settings window (menu window 21), opened after the map for any game
// type but a quick battle. So far only its caption, Back and Play, which starts the chosen
// map's battle through the loading scene; the battle options come with the custom battle
// set-up.
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

namespace eng::UI {
class Text;
}

class wn_cb_settings : public sc_window {
  ENG_COMPONENT(wn_cb_settings, sc_window)
 public:
  eng::Ref<eng::UI::Text> txt_caption;
  eng::Ref<eng::UI::Text> txt_back;
  eng::Ref<eng::UI::Text> txt_play;

  using sc_window::Activate;
  void Activate() override;
  void Play();
  void Back();
  static void Reflect(eng::TypeBuilder<wn_cb_settings>& t);
};
