#pragma once
// The conversation engine: walks an authored tree of elements for one conversation kind,
// shows the respondent's answer, tests conditions on the campaign, fills the texts'
// placeholders, runs the elements' functions and offers the player's replies as buttons.
// The campaign window manager shows it as window 26, the battle and town manager as 8.
//
// The code is split by concern: sc_dialog.cpp (the walk, buttons, header), and
// sc_dialog_conditions.cpp, sc_dialog_functions.cpp, sc_dialog_inserts.cpp.
#include <memory>
#include <string>
#include <vector>

#include "data/records/dialogue.h"
#include "data/records/units.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng::UI {
class Image;
}  // namespace eng::UI
namespace eng {
class AudioSource;
}  // namespace eng
class ClassAudio;

class windows;
class global_windows;
class sc_info;
class sc_language;
class sc_body_screen;
class sc_camera2;
class sc_global_unit;
class sc_global_game;
class sc_game;
class sc_man;
class sc_bot_town;
class ui_info;
class ClassFIBuildInfo;
class ClassGlobalMapUnit;
class ClassGlobalTypeUnit;
class ClassGlobalUnit;
class ClassUnit;
class ClassLanguage;
class sc_dialog;
class gui_button2;
class gui_label;

enum class EnumDialogFunctionReturn { none = 0, reset = 1 };
// Slots of an army mover's conversation memory (sc_global_move.dialog).
enum class EnumDialogMove { follow_player = 0, attack_castle = 1, go_to_place = 2, lords_support = 3 };

// One reply button: the child it leads to, and what its press runs.
class sc_dialog_button : public eng::Behaviour {
  ENG_COMPONENT(sc_dialog_button, eng::Behaviour)
 public:
  eng::Ref<sc_dialog> script_dialog;
  std::shared_ptr<ClassDialogFunctionElement> function = std::make_shared<ClassDialogFunctionElement>();
  std::shared_ptr<ClassDialogFunctionElement> condition_function = std::make_shared<ClassDialogFunctionElement>();
  std::shared_ptr<ClassDialogConditionElement> condition = std::make_shared<ClassDialogConditionElement>();
  int index = 0;
  std::string caption;         // the reply as shown
  eng::Ref<gui_button2> button;  // where it is drawn and pressed, when the template has one
  // Forwards the press to the owner.
  void PressButton();
  static void Reflect(eng::TypeBuilder<sc_dialog_button>& t);
};

class sc_dialog : public eng::Behaviour {
  ENG_COMPONENT(sc_dialog, eng::Behaviour)
 public:
  static constexpr int kWalkSteps = 1000;  // steps one opening or one press may take

  // ---- links set in the scene ----
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;
  eng::Ref<global_windows> script_global_windows;  // the campaign only
  eng::Ref<windows> script_windows;                // battle and town scenes only
  eng::Ref<sc_body_screen> script_body_screen;
  eng::Ref<sc_camera2> script_camera;
  eng::Ref<ui_info> info_list;
  eng::Ref<eng::UI::Image> image_avatar;
  eng::Ref<gui_label> text_name, text_level, text_answer;
  eng::Ref<eng::Transform> parent_buttons;
  eng::Vector2 button_pos;  // where the first reply stands under parent_buttons
  float button_step = 0;    // and how far below it each next one
  // A long list wraps into columns of `button_rows` (0: one column), `button_column_step`
  // apart and centred on button_pos.
  int button_rows = 0;
  float button_column_step = 0;
  eng::Ref<eng::Transform> button_close;
  eng::Ref<eng::Transform> button_template;  // carries a sc_dialog_button
  std::vector<eng::Color> color;             // colour slots (names, titles, places, ...)
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<std::shared_ptr<ClassAudio>> sounds;  // slot 0: money changing hands

  // ---- the trees and the walk ----
  std::vector<std::shared_ptr<ClassDialog>> dialog;  // by EnumDialog
  // The content file the trees come from when the scene gives none (under content/).
  std::string trees = "dialogue/trees.json";
  std::shared_ptr<ClassDialog> current_dialog;
  std::shared_ptr<ClassDialogElement> current_element;
  std::vector<eng::Ref<sc_dialog_button>> button_dialog;
  std::vector<std::shared_ptr<ClassDialogElement>> history;  // shown nodes, oldest first
  std::shared_ptr<ClassFIBuildInfo> build_info;              // the visited building
  int ce_count = 0;
  int commander_break_count = 0;
  int shown_count = 0;  // nodes shown so far: an opening that shows none needs no window

  // ---- what is shown (mirrored into the interface texts where they exist) ----
  std::string answer;                // the respondent's answer
  std::string name_caption, level_caption;
  std::vector<std::string> feed;     // message feed lines of this conversation

  // ---- the two sides ----
  eng::Ref<sc_global_unit> script_global_player, script_global_respondent;
  std::shared_ptr<ClassGlobalUnit> player, respondent;
  std::shared_ptr<ClassGlobalMapUnit> global_player, global_respondent;
  std::shared_ptr<ClassGlobalTypeUnit> global_type_player, global_type_respondent;
  std::shared_ptr<ClassUnit> unit_player, unit_respondent;
  eng::Ref<sc_man> script_player, script_respondent;
  eng::Ref<sc_bot_town> script_talk_man;
  eng::Ref<eng::Transform> target;
  bool interior = true;

  // The stub's kind, kept for callers that read what was asked for.
  EnumDialog kind = EnumDialog::None;

  // ---- opening ----
  void LoadDialogFULL(EnumDialog _dialog, sc_global_unit* _unit, bool _interior, eng::Transform* _target);
  void LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassGlobalMapUnit>& _unit, bool _interior,
                      eng::Transform* _target);
  void LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassGlobalUnit>& _unit, bool _interior,
                      eng::Transform* _target);
  void LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassUnit>& _unit, bool _interior,
                      eng::Transform* _target);
  void LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassGlobalTypeUnit>& _unit, bool _interior,
                      eng::Transform* _target);
  void LoadDialogFULL(EnumDialog _dialog, sc_man* _unit, bool _interior, eng::Transform* _target);
  // The same, walking from root `_element` without testing its condition.
  template <class Unit>
  void LoadDialogFULL(EnumDialog _dialog, int _element, const Unit& _unit, bool _interior, eng::Transform* _target) {
    ce_count = 0;
    TakeLanguage();
    SetDialogUnit(_unit);
    LoadDialog(_dialog, _element);
    target = _target;
    interior = _interior;
  }

  void SetDialogUnit(sc_global_unit* _unit);
  void SetDialogUnit(const std::shared_ptr<ClassGlobalMapUnit>& _unit);
  void SetDialogUnit(const std::shared_ptr<ClassGlobalUnit>& _unit);
  void SetDialogUnit(const std::shared_ptr<ClassUnit>& _unit);
  void SetDialogUnit(const std::shared_ptr<ClassGlobalTypeUnit>& _unit);
  void SetDialogUnit(sc_man* _unit);

  void LoadDialog(EnumDialog _dialog);
  void LoadDialog(EnumDialog _dialog, int _element);
  void LoadDialog(const std::shared_ptr<ClassDialog>& _dialog);
  // Reads the trees of `trees` into `dialog`; false (logged, `dialog` unchanged) when the
  // file is missing or does not read as a list of trees.
  bool LoadTrees();
  void Awake() override;
  // The scene's language store when none was linked.
  void TakeLanguage();
  // The header: portrait, name, level, the figures on the body screen.
  void Activate();
  void Update() override;

  // ---- the walk and the buttons ----
  void PressButton(sc_dialog_button& _button);
  void ButtonClose();
  void BackElement();
  void PreLoadElement(const std::shared_ptr<ClassDialogElement>& _element);
  void LoadElement(const std::shared_ptr<ClassDialogElement>& _element);
  void LoadQuestion(const std::shared_ptr<ClassDialogElement>& _element);
  std::string LoadAnswer(const std::vector<std::shared_ptr<ClassAnswer>>& _answer);
  std::string LoadAnswerElement(const ClassAnswer& _answer);
  std::string GetText(const ClassAnswerElement& _element);
  void ResetButtons();
  // Places the live replies in their rows and columns.
  void LayoutButtons();
  sc_dialog_button* CreateButton(int _index, const std::string& _text,
                                 std::shared_ptr<ClassDialogFunctionElement> _function = nullptr,
                                 std::shared_ptr<ClassDialogConditionElement> _condition = nullptr,
                                 std::shared_ptr<ClassDialogFunctionElement> _condition_function = nullptr);
  void CreateButtonBack();
  void CreateButtonReset();
  void CreateButtonQuit();
  void LoadResetElement();
  void LoadQuitElement();
  static std::shared_ptr<ClassDialogFunctionElement> CreateFunction(EnumDialogFunction _type, bool _bool, int _int,
                                                                    float _float);
  static std::shared_ptr<ClassDialogConditionElement> CreateCondition(EnumAnswerCondition _type, bool _bool, int _int,
                                                                      float _float, EnumDialogParam _param);
  // (i x 20 + 100) x clamp(power / 100, 1, 1000).
  static int GetPriceGlobalUnit(const sc_global_unit* _unit, int _index);
  std::string GetTitle(const std::shared_ptr<ClassGlobalMapUnit>& _unit);
  std::string GetProfession(const std::shared_ptr<ClassGlobalUnit>& _unit);
  void AddMoney(int _money);
  // Sound slot `_index` on the window's source; a missing slot or source plays nothing.
  void PlaySound(int _index);
  int played_sound = -1;  // the slot played last
  void SetAnswer(const std::string& _text);

  // ---- conditions (sc_dialog_conditions.cpp) ----
  // `_pressed`: the condition guards the reply the player has just pressed; only then does
  // a paying condition take the money.
  bool CheckCondition(const std::shared_ptr<ClassDialogCondition>& _condition, bool _pressed = false);
  bool CheckConditionElement(const ClassDialogConditionElement& _element, bool _pressed = false);
  int GetDialog(EnumInsertUnit _unit, EnumDialogParam _param) const;
  void SetDialog(EnumInsertUnit _unit, EnumDialogParam _param, int _value);
  bool PersuasionRoll(const std::shared_ptr<ClassGlobalUnit>& _person) const;

  // ---- functions (sc_dialog_functions.cpp) ----
  EnumDialogFunctionReturn Function(const std::shared_ptr<ClassDialogFunction>& _function, const std::string& _log);
  EnumDialogFunctionReturn FunctionElement(const ClassDialogFunctionElement& _element);
  std::string GetNearBuild(const std::shared_ptr<ClassGlobalMapUnit>& _unit);
  std::string GetHeroPosition(int _index);

  // ---- inserts (sc_dialog_inserts.cpp) ----
  std::string Insert(const ClassDialogInsertElement& _insert);
  std::string GetLanguageDialog(int _index) const;
  std::string GetLanguageDialog(int _index, const std::shared_ptr<ClassDialogInsert>& _insert);
  std::string GetLanguageDialog(std::string _text, const std::shared_ptr<ClassDialogInsert>& _insert);
  std::string GetLanguageDialogInsert(int _index, const std::string& _insert_symbol, const std::string& _insert_text);
  static std::shared_ptr<ClassDialogInsert> GetDialogInsert(EnumAnswerInsert _insert, EnumInsertUnit _unit,
                                                            const std::string& _symbol);
  static std::shared_ptr<ClassDialogInsertElement> CreateInsert(EnumAnswerInsert _type, EnumInsertUnit _unit,
                                                                const std::string& _symbol);

  // Text of colour slot `slot` wrapped in its tags (white when the slot is missing).
  std::string Colored(const std::string& _text, int _slot) const;
  std::string ColorTag(int _slot) const;

  static void Reflect(eng::TypeBuilder<sc_dialog>& t);

 private:
  void ClearSides();
  void FillPlayerSide();
  void FillRespondentFromCommander(const std::shared_ptr<ClassGlobalTypeUnit>& _commander);
  sc_global_game* GlobalGame() const;
  sc_game* BattleGame() const;
  void Feed(const std::string& _line);
  void FameGain(int _amount);
  void StandingLine(int _label_row, const eng::Color& _label_color, int _value);
  std::string Row(std::shared_ptr<ClassLanguage> sc_language::*_table, int _row) const;
  std::string PickRow(std::initializer_list<int> _rows) const;
  std::string WithEnding(std::string _text, EnumInsertUnit _unit, EnumAnswerInsert _ending, const char* _symbol);
  std::shared_ptr<ClassGlobalUnit> Person(EnumInsertUnit _unit) const;
  std::shared_ptr<ClassGlobalMapUnit> MapUnit(EnumInsertUnit _unit) const;
  sc_global_unit* Army(EnumInsertUnit _unit) const;
  std::vector<int>* Memory(EnumInsertUnit _unit) const;
  std::string ClanName(int _clan) const;
  std::string ClanNameColored(int _clan) const;
  EnumDialogFunctionReturn LifeOffer(bool _player, int _value);
  EnumDialogFunctionReturn HeroLocation(int _index, bool _fallback);
  EnumDialogFunctionReturn Persuade(bool _king);
  EnumDialogFunctionReturn Hire(bool _soldier);
  int RespondentClan() const;
};
