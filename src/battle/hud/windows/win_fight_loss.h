#pragma once
// The windows that close a campaign battle: the losses of both sides with the result, which
// write the battle's effect on spirit and stamina into the hand-over record and lead back
// to the map; and the two army lists with a next fight.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

class windows;
class sc_info;
class sc_fight;
class sc_language;
class gui_button2;
class gui_label;
class gui_list_loss;
class gui_units_info2;
class ClassAutoFightUnit;

class win_fight_loss : public eng::Behaviour {
  ENG_COMPONENT(win_fight_loss, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_exit, button_fight;
  eng::Ref<gui_label> lab_loss_0, lab_loss_1, lab_winer;
  eng::Ref<gui_list_loss> list_loss_0, list_loss_1;  // group 0 the dead, group 1 the wounded
  eng::Ref<windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_fight> script_fight;
  eng::Ref<sc_language> language;
  std::vector<eng::Color> color_loss;  // 0 the dead count, 1 the wounded count

  // Called by the window manager when window 10 opens.
  void Activate();
  // Fills the lists and labels from the loss record and writes spirit and stamina.
  void CalculateLoss(const ClassAutoFightUnit& unit);

  void Update() override;
  static void Reflect(eng::TypeBuilder<win_fight_loss>& t);
};

class win_fight_solders : public eng::Behaviour {
  ENG_COMPONENT(win_fight_solders, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_exit, button_fight;
  eng::Ref<gui_units_info2> list_info_0, list_info_1;
  eng::Ref<windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_fight> script_fight;
  eng::Ref<sc_language> language;

  // Called by the window manager when window 11 opens.
  void Activate();

  void Update() override;
  static void Reflect(eng::TypeBuilder<win_fight_solders>& t);
};
