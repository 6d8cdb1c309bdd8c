#pragma once
// The save-slot windows: the player picks one of ten campaign slots to start a new campaign
// in (after the era window) or to continue the one kept there. A slot is a group of stored
// settings whose keys begin with the slot number; a slot counts as occupied exactly when
// its n + "save_name" key exists. Both windows store the slot's keys only on play, then
// "save_index" and "LoadLevel" 0, and change to "Loading". wn_save_slots is the canvas
// window; sc_menu_save_slots the older one built from the immediate-mode widgets.
#include <string>
#include <vector>

#include "data/records/world.h"
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"
#include "menu/sc_main_menu.h"

class sc_language;
class ui_save_slot;
class gui_list;
class gui_mobile_label;
class gui_label;
class gui_button2;
class gui_slider;
namespace eng::UI {
class Text;
class Slider;
class InputField;
}  // namespace eng::UI

// The rules both windows share.
namespace save_slots {

inline constexpr int kSlots = 10;
inline constexpr int kDifficulties = 5;  // rows of gwn_difficulty

// menu_button row 8, " - ", the slot number ("empty slot - 3"), in the current language.
std::string DefaultLabel(const sc_language* language, int slot);
bool Occupied(int slot);
// A stored difficulty outside the table's rows reads as the nearest one.
int ClampDifficulty(int difficulty);
// gwn_other row 27, " - ", the difficulty's row ("Difficulty - Middle").
std::string DifficultyCaption(const sc_language* language, int difficulty);
// The line for a selected slot: the busy warning for a new campaign in an occupied slot,
// the empty-slot line when continuing an unoccupied one, otherwise none ("").
std::string SlotLine(const sc_language* language, bool new_game, int slot);
// The memory-access hint of a new campaign.
std::string MemoryHint(const sc_language* language);

struct Choice {
  int slot = 0;
  bool new_game = false;
  std::string shown_name;  // the row's name, perhaps renamed
  std::string player_name;
  std::string clan_name;
  int difficulty = 2;
  EnumMod mod = EnumMod::Varnholt_14th;  // the era, for a new campaign
};
// Stores the choice and loads "Loading" with "LoadLevel" 0. Continuing an unoccupied
// slot (or a slot outside 0..9) stores nothing and gives false.
bool Play(const sc_language* language, const Choice& choice);

}  // namespace save_slots

class wn_save_slots : public sc_window {
  ENG_COMPONENT(wn_save_slots, sc_window)
 public:
  std::vector<eng::Ref<ui_save_slot>> save_slots;  // one row per slot, by number
  eng::Ref<eng::UI::Text> txt_difficulty;
  eng::Ref<eng::UI::Text> txt_info;
  eng::Ref<eng::UI::Text> txt_button_play;
  eng::Ref<eng::UI::Slider> slider_difficulty;  // whole numbers 0..4
  eng::Ref<eng::UI::InputField> if_name;
  eng::Ref<eng::UI::InputField> if_clan;
  eng::Ref<eng::UI::InputField> if_edit_slot;
  eng::Ref<eng::Object> slot_params;  // name, state name and difficulty
  eng::Ref<eng::Object> slot_edit;    // the rename panel
  int current_slot = 0;               // kept between openings

  using sc_window::Activate;
  // Names the rows, selects by the mode (the first free slot for a new campaign, else
  // slot 0), shows the controls and the play caption of the mode, drops a connection.
  void Activate() override;
  void SelectSlot(int _slot);
  // Selects the slot and opens the rename panel with its shown name.
  void EditSlot(int _slot);
  // Puts the typed name on the selected row (stored only on play) and closes the panel.
  void ApplySlot();
  void Play();
  // The first slot without a name; with all ten named, the kept one, selected again so
  // its busy warning shows.
  void SelectEmptySlot();
  void UpdateSlots();
  void UpdadeSlotParams();

  void Update() override;
  static void Reflect(eng::TypeBuilder<wn_save_slots>& t);

 private:
  bool NewGame() const;
  ui_save_slot* Row(int slot) const;
  std::string RowName(int slot) const;
};

class sc_menu_save_slots : public sc_menu_activated {
  ENG_COMPONENT(sc_menu_save_slots, sc_menu_activated)
 public:
  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<sc_language> script_language;
  eng::Ref<eng::Object> set_params;
  eng::Ref<gui_list> slots_list;
  eng::Ref<gui_mobile_label> input_label;  // the chosen slot's name; typing renames it
  eng::Ref<gui_mobile_label> input_name;
  eng::Ref<gui_mobile_label> input_clan;
  eng::Ref<gui_label> label_info;
  eng::Ref<gui_button2> but_play;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_slider> slider_difficulty;
  eng::Ref<gui_label> lab_difficulty;
  std::vector<eng::AssetRef<eng::Texture>> tex_difficulty;  // one picture per difficulty
  bool new_game = false;

  // The window switch passes false: continue.
  void MenuActivate() override { Activate(false); }
  void Activate(bool _new_game);
  void UpdateSlots();
  void UpdadeInfo();

  // The single save of older versions becomes slot 0's name.
  void Awake() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_save_slots>& t);

 private:
  void FindServices();
  int Chosen() const;
};
