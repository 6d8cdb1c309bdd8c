#pragma once
// The page dialogues, older than the conversation engine: a list of pages, each a text and
// buttons that lead to other pages or run a numbered game function. gwn_dialog is the
// campaign map's (it talks to the army met and asks the window manager for its functions),
// win_dialog the town's (it talks to the townsman and has its own fame and recruiting).
#include <memory>
#include <string>
#include <vector>

#include "data/records/dialogue.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

class global_windows;
class windows;
class sc_language;
class sc_info;
class sc_body_screen;
class gui_button2;
class gui_label;
class gui_box;

// What both windows share: the pages and their buttons.
class sc_page_dialog : public eng::Behaviour {
  ENG_COMPONENT(sc_page_dialog, eng::Behaviour)
 public:
  // One page; page 0 is the start page.
  class ClassDialog {
    ENG_RECORD(ClassDialog)
   public:
    std::string name_text;
    std::vector<std::shared_ptr<ClassDialogButton>> button;
    bool back = false;  // win_dialog: back closes the window from this page
    int text = 0;       // row of gwn_dialog; 0: no text
    int function = 0;   // win_dialog: run when the page is shown
    int money = 0;      // win_dialog: the money label; below 1 hidden
    static void Reflect(eng::TypeBuilder<ClassDialog>& t);
  };

  eng::Ref<gui_button2> button_back;
  eng::Ref<eng::Transform> button_ob;  // the button template
  std::vector<std::shared_ptr<ClassDialog>> dialog;
  int index = 0;
  float button_step = 40;
  eng::Vector2 button_pos;
  eng::Vector2 button_scale{1, 1};
  std::vector<eng::Ref<gui_button2>> button;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;
  std::string page_text;  // as shown

  void LoadDialog(int _index);
  void ResetDialog();
  static void Reflect(eng::TypeBuilder<sc_page_dialog>& t);

 protected:
  std::string Row(int _row) const;
  // The caption of button `b` of the page shown: its alternative where the test holds.
  virtual bool DoubleHolds(const ClassDialogButton&) { return false; }
  virtual void ShowText(const std::string&) {}
  virtual void OnPage(const ClassDialog&) {}
  // The first button pressed this frame (its press cleared), or none.
  gui_button2* TakePress(size_t* _which);
  ClassDialog* Page(int _index) const;
};

class gwn_dialog : public sc_page_dialog {
  ENG_COMPONENT(gwn_dialog, sc_page_dialog)
 public:
  eng::Ref<gui_label> gui_text, gui_name;
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_body_screen> body_screen;

  void Activate();
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_dialog>& t);

 protected:
  bool DoubleHolds(const ClassDialogButton& _button) override;
  void ShowText(const std::string& _text) override;
};

class win_dialog : public sc_page_dialog {
  ENG_COMPONENT(win_dialog, sc_page_dialog)
 public:
  eng::Ref<windows> script_windows;
  eng::Ref<gui_box> gui_text;
  eng::Ref<gui_label> lab_money;
  std::string money_text;  // as shown; empty while hidden

  void Activate();
  void Update() override;
  // The townsman's game functions; the result is the page to show (0: none).
  int DialogFunction(int _function);
  // What recruiting the townsman costs: price index x level x 5, halved, fraction dropped.
  int RecruitPrice() const;
  static void Reflect(eng::TypeBuilder<win_dialog>& t);

 protected:
  void ShowText(const std::string& _text) override;
  void OnPage(const ClassDialog& _page) override;

 private:
  int Recruit(bool _with_debt);
  sc_info* Campaign() const;
};
