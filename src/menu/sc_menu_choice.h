#pragma once
// The small choice windows of the main menu, each making one choice and handing it on: the
// language (window 3), the campaign era (9, on to the save slots), the battle map (13, on to
// the game modes for a quick battle or the custom battle settings otherwise) and the game
// mode (14). wn_language_text gives canvas texts one fixed string per language.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "menu/sc_main_menu.h"

class sc_language;
class sc_info_simple;
class gui_button2;
class gui_label;
class gui_inventory_hard;
class gui_maps;
class gui_mods;
namespace eng::UI {
class Text;
}

// A window made from a template finds the menu above it (the menu's canvas sits under the
// controller's object) and the language store through it.
class sc_menu_choice_base : public sc_menu_activated {
  ENG_COMPONENT(sc_menu_choice_base, sc_menu_activated)
 public:
  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<sc_language> script_language;
  static void Reflect(eng::TypeBuilder<sc_menu_choice_base>& t);

 protected:
  void FindServices();
  sc_info_simple* InfoSimple() const;
};

class sc_menu_language : public sc_menu_choice_base {
  ENG_COMPONENT(sc_menu_language, sc_menu_choice_base)
 public:
  std::vector<eng::Ref<gui_button2>> button;  // by language position
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_label> label;  // the current language's name

  // Back to the window before, then the menu's per-language objects of the new language.
  void Back();
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_language>& t);
};

class wn_language_text : public eng::Behaviour {
  ENG_COMPONENT(wn_language_text, eng::Behaviour)
 public:
  class ClassElement {
    ENG_RECORD(ClassElement)
   public:
    eng::Ref<eng::UI::Text> text;
    std::vector<std::string> language_text;  // by language position; entry 0 stands in for missing ones
    static void Reflect(eng::TypeBuilder<ClassElement>& t);
  };
  std::vector<std::shared_ptr<ClassElement>> element;

  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<wn_language_text>& t);
};

class sc_menu_mod : public sc_menu_choice_base {
  ENG_COMPONENT(sc_menu_mod, sc_menu_choice_base)
 public:
  eng::Ref<gui_button2> but_play;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_inventory_hard> mods_list;
  eng::Ref<gui_label> label_mod;

  void MenuActivate() override { Activate(); }
  // One entry per era of the menu's list: its name, its century, its picture.
  void Activate();
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_mod>& t);
};

class sc_menu_maps : public sc_menu_choice_base {
  ENG_COMPONENT(sc_menu_maps, sc_menu_choice_base)
 public:
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<gui_maps> list_maps;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_next;

  void MenuActivate() override { Activate(); }
  // Every map that is not hidden, in list order. A map in development stays highlighted
  // but does not lead on; the generic menu window on the same object, if any, greys its
  // next button for it.
  void Activate();
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_maps>& t);
};

class sc_menu_mods : public sc_menu_choice_base {
  ENG_COMPONENT(sc_menu_mods, sc_menu_choice_base)
 public:
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<gui_mods> list_mods;

  void MenuActivate() override { Activate(); }
  // The modes the chosen map lists, in its order, skipping hidden ones. Back and next are
  // the generic menu window's on the same object.
  void Activate();
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_mods>& t);
};
