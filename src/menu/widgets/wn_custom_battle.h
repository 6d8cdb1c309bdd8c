#pragma once
// The custom battle's set-up window (battle window 13): the player composes both sides as
// army entries of the era's native clans, each with unit types and head counts, sets the
// catapults and presses Play, which hands both lists to the battle driver. The side lists
// are the model; rows follow them one creation or removal per side (clan rows), per clan
// row (unit rows) and per unit row (type options) a frame, and the counts go the other
// way, from the fields into the model.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class ClassGlobalMapUnit;
class ClassGlobalTypeUnit;
class sc_body_screen;
class sc_fight;
class ui_drop_down_controller;
class wn_custom_battle;
namespace eng {
class AudioSource;
class RectTransform;
}  // namespace eng
namespace eng::UI {
class Dropdown;
class Image;
class InputField;
class Text;
}  // namespace eng::UI

class ui_cb_unit_element : public eng::Behaviour {
  ENG_COMPONENT(ui_cb_unit_element, eng::Behaviour)
 public:
  int team = 0, clan_element = 0, unit_element = 0;
  eng::Ref<eng::UI::Image> avatar, select;
  eng::Ref<eng::UI::Dropdown> drop_down;
  eng::Ref<eng::UI::InputField> count;
  eng::Ref<eng::RectTransform> tra_avatar, tra_count, tra_minus;
  eng::Ref<wn_custom_battle> script_custom_battle;
  void RemoveUnit();
  void SelectUnit(int select);
  void SelectCurrentUnit();
  static void Reflect(eng::TypeBuilder<ui_cb_unit_element>& t);
};

class ui_cb_clan_element : public eng::Behaviour {
  ENG_COMPONENT(ui_cb_clan_element, eng::Behaviour)
 public:
  int clan_element = 0, team = 0;
  eng::Ref<eng::UI::Text> text;
  eng::Ref<eng::UI::Dropdown> drop_down;
  eng::Ref<ui_drop_down_controller> drop_down_controller;
  eng::Ref<eng::RectTransform> content, button_plus, tra_minus;
  std::vector<eng::Ref<ui_cb_unit_element>> unit_element;
  eng::Ref<wn_custom_battle> script_custom_battle;
  void AddUnit();
  void SelectClan(int select);
  void RemoveClan();
  static void Reflect(eng::TypeBuilder<ui_cb_clan_element>& t);
};

class wn_custom_battle : public sc_window {
  ENG_COMPONENT(wn_custom_battle, sc_window)
 public:
  using Side = std::vector<std::shared_ptr<ClassGlobalMapUnit>>;
  // A head count or a catapult count above these is cut to them: the driver's caps.
  static constexpr int kMaxCount = 300;
  static constexpr int kMaxCatapults = 50;

  std::array<eng::Ref<eng::RectTransform>, 2> content, button_plus;
  std::array<eng::Ref<eng::UI::Text>, 2> text_count;
  std::array<eng::Ref<eng::UI::InputField>, 2> catapults_count;
  eng::Ref<eng::Transform> clan_element;  // the clan row template
  eng::Ref<eng::Transform> unit_element;  // the unit row template
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<eng::Ref<ui_cb_clan_element>> clan_element_0, clan_element_1;
  Side FU_0, FU_1;
  std::array<int, 2> count{0, 0};
  eng::Ref<ui_cb_unit_element> current_unit_element;

  using sc_window::Activate;
  void Activate() override;
  void Update() override;
  void AddClanFU_0();
  void AddClanFU_1();
  void RemoveClan(int team, int clan_element);
  void SelectClan(int team, int clan_element, int select);
  void AddUnit(int team, int clan_element);
  void RemoveUnit(int team, int clan_element, int unit_element);
  void SelectUnit(int team, int clan_element, int unit_element, int select);
  void SelectCurrentUnit(int team, int clan_element, int unit_element);
  void SelectUnitElement(ui_cb_unit_element* element);
  // Hands the two lists and the catapults to the battle driver and closes the window.
  void Play();
  // The battle scene's set-up window while it is open, else null.
  static wn_custom_battle* Open();
  // A run nobody watches plays the set-up window's sides as they stand, if it is open.
  static bool PlayUnattended();
  // One frame of keeping side `team`'s rows in step with its list.
  void UpdateElements(int team);
  // A count field's number: a whole number cut to 0..cap, or `last` while it holds none.
  static int ReadCount(const std::string& text, int last, int cap);
  // The era's native clans (the clan drop-down's options in order).
  std::vector<int> NativeClans() const;
  static void Reflect(eng::TypeBuilder<wn_custom_battle>& t);

 private:
  Side* SideOf(int team);
  std::vector<eng::Ref<ui_cb_clan_element>>* RowsOf(int team);
  int UnitTypes(int clan) const;
  sc_fight* Fight() const;
  sc_body_screen* BodyScreen() const;
  // The portrait of the clan's unit type.
  void Portrait(int clan, int type);
  void Click();
  void AddClan(int team);
};
