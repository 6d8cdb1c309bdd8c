#pragma once
// The battle's chat window and the vote-request window of an online room.
#include "engine/core/object.h"

class windows;
class gui_info_scroll;
class gui_button2;
class gui_label;
class gui_mobile_label;

class win_chat : public eng::Behaviour {
  ENG_COMPONENT(win_chat, eng::Behaviour)
 public:
  eng::Ref<windows> script_windows;
  eng::Ref<gui_info_scroll> list_chat;
  eng::Ref<gui_button2> but_back, but_send;
  eng::Ref<gui_mobile_label> label_input;
  float update_timer = 0;
  float can_timer = 0;  // seconds left of the send pause
  bool can_send = true;

  // Called by the window manager when window 6 opens: lifts the send pause.
  void Activate();
  // Refills the list from the battle manager's chat lines.
  void UpdateChat();

  void Update() override;
  static void Reflect(eng::TypeBuilder<win_chat>& t);
};

class win_vote : public eng::Behaviour {
  ENG_COMPONENT(win_vote, eng::Behaviour)
 public:
  eng::Ref<windows> script_windows;
  eng::Ref<gui_button2> but_back, but_apply;
  eng::Ref<gui_label> label_info, label_reason;
  eng::Ref<gui_mobile_label> input_reason;

  // Called by the window manager when window 12 opens: the question for the selected
  // participant.
  void Activate();

  void Update() override;
  static void Reflect(eng::TypeBuilder<win_vote>& t);
};
