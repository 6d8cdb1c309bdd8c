// The save-slot windows and the slot rules they share.
#include "menu/wn_save_slots.h"

#include <algorithm>
#include <string>

#include "data/save_slot.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_slider.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_save_slot.h"

namespace save_slots {

namespace {

constexpr int kEmptySlotRow = 8;    // menu_button "empty slot"
constexpr int kBusyRow = 7;         // menu_button "This slot is busy. ..."
constexpr int kEmptyLineRow = 9;    // menu_button "This slot is empty. Select another slot."
constexpr int kDifficultyRow = 27;  // gwn_other "Difficulty"

// Valid slots run from 0 to kSlots - 1.
bool InRange(int slot) { return slot >= 0 && slot < kSlots; }

}  // namespace

// Slot 3 gives the empty-slot words followed by a dash and 3. Play compares the entered name with
// this very text to tell an untouched label from a real name, so the windows must build their
// labels here and in the same language.
std::string DefaultLabel(const sc_language* language, int slot) {
  return Sentence(language, {{LanguageText(language, &sc_language::menu_button, kEmptySlotRow, "empty slot")},
                             Literal(" - " + std::to_string(slot))});
}

// The presence of the name key decides, whatever its value and whether or not anything else is
// stored for the slot.
bool Occupied(int slot) { return eng::Settings::HasKey(save_slot::Key(slot, "save_name")); }

// Brings a stored or slider value into 0 to kDifficulties - 1, so -1 becomes 0. The result is used
// as a row number in the language table.
int ClampDifficulty(int difficulty) { return std::clamp(difficulty, 0, kDifficulties - 1); }

std::string DifficultyCaption(const sc_language* language, int difficulty) {
  return Sentence(language, {{LanguageText(language, &sc_language::gwn_other, kDifficultyRow, "Difficulty")},
                             Literal(" - "),
                             {LanguageText(language, &sc_language::gwn_difficulty, ClampDifficulty(difficulty))}});
}

// Warns in the two cases where the slot does not fit the purpose: a new campaign on a named slot,
// or loading from an unnamed one. Otherwise the text is empty, which wn_save_slots takes as the
// sign to hide the line.
std::string SlotLine(const sc_language* language, bool new_game, int slot) {
  const bool occupied = Occupied(slot);
  if (new_game && occupied) return LanguageText(language, &sc_language::menu_button, kBusyRow);
  if (!new_game && !occupied) return LanguageText(language, &sc_language::menu_button, kEmptyLineRow);
  return "";
}

// The words in angle brackets come from the same language row as the play button's caption for a
// new game, so the hint quotes the button as the player sees it.
std::string MemoryHint(const sc_language* language) {
  const auto row = [language](int r) { return LanguageText(language, &sc_language::menu_button, r); };
  return Sentence(language, {{row(4)},
                             Literal(" <"),
                             {LanguageText(language, &sc_language::menu, 0)},
                             Literal("> "),
                             {row(5)},
                             {row(6)}});
}

// Both slot windows start a campaign through here. False means the choice was refused before
// anything was written, and the window stays open to say so; true means the settings are set and
// the loading scene has been requested.
bool Play(const sc_language* language, const Choice& c) {
  if (!InRange(c.slot)) {
    eng::LogWarning("save slots: no slot " + std::to_string(c.slot));
    return false;
  }
  // Loading needs a named slot. A new campaign may take any slot in range, a named one included,
  // which it then overwrites.
  if (!c.new_game && !Occupied(c.slot)) return false;
  const int n = c.slot;
  // Only a new campaign resets these two keys; a loaded one keeps the values its slot already
  // holds.
  if (c.new_game) {
    eng::Settings::SetInt(save_slot::Key(n, "save"), 0);
    eng::Settings::SetInt(save_slot::Key(n, "mod"), static_cast<int>(c.mod));
  }
  // This key has no slot number: it is shared by all slots and holds the one chosen last.
  eng::Settings::SetInt("save_index", n);
  // A new campaign under the default label stays unnamed, so it is still listed as empty
  // until its first save names it after the player. An emptied name counts as the label.
  if (!c.shown_name.empty() && c.shown_name != DefaultLabel(language, n))
    eng::Settings::SetString(save_slot::Key(n, "save_name"), c.shown_name);
  // Difficulty, player and clan are written for a loaded campaign too, so what the player changed
  // in the fields replaces the stored values.
  eng::Settings::SetInt(save_slot::Key(n, "difficulty"), ClampDifficulty(c.difficulty));
  eng::Settings::SetString(save_slot::Key(n, "player_name"), c.player_name);
  eng::Settings::SetString(save_slot::Key(n, "clan_name"), c.clan_name);
  eng::Settings::SetInt("LoadLevel", 0);
  // A failed write is only logged; the campaign still starts with the values set above.
  if (!eng::Settings::Save()) eng::LogWarning("save slots: the settings could not be written");
  // The time scale is not tied to a scene, so normal speed is restored before the change in case
  // the clock was slowed or stopped.
  eng::Time::SetTimeScale(1);
  eng::SceneManager::LoadScene("Loading");
  return true;
}

}  // namespace save_slots

namespace {

// This and the helpers below accept a null control and then do nothing or return a default, so a
// window with some fields left unset still works.
void Show(eng::Object* o, bool on) {
  if (o) o->SetActive(on);
}

template <class T>
void ShowComponent(T* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void SetText(eng::UI::Text* t, const std::string& s) {
  if (t) t->text = s;
}

// Silent, so that filling a field from the settings does not trigger its change handlers.
void SetInput(eng::UI::InputField* f, const std::string& s) {
  if (f) f->SetTextWithoutNotify(s);
}

std::string InputText(const eng::UI::InputField* f) { return f ? f->text : std::string(); }

int SliderValue(const eng::UI::Slider* s, int fallback) {
  return s ? static_cast<int>(s->value) : fallback;  // a whole number, the fraction dropped
}

}  // namespace

// ---- wn_save_slots ----

bool wn_save_slots::NewGame() const { return script_menu && script_menu->new_game; }

// Null both for a number outside the list and for a row that was left unset.
ui_save_slot* wn_save_slots::Row(int slot) const {
  return slot >= 0 && static_cast<size_t>(slot) < save_slots.size() ? save_slots[static_cast<size_t>(slot)].get()
                                                                     : nullptr;
}

// The row's text is the working copy of the name: it includes a change made in the editor that is
// not stored yet. Without a row the default label stands in, which Play treats as unnamed.
std::string wn_save_slots::RowName(int slot) const {
  const ui_save_slot* row = Row(slot);
  return row && row->txt_name ? row->txt_name->text : save_slots::DefaultLabel(language.get(), slot);
}

void wn_save_slots::Activate() {
  // Rows are filled before a slot is selected, and the selection comes before the info line below,
  // because selecting writes that line itself.
  UpdateSlots();
  const bool new_game = NewGame();
  if (new_game) {
    SelectEmptySlot();
  } else {
    SelectSlot(0);
  }
  Show(slot_params.get(), !new_game);
  Show(slot_edit.get(), false);
  SetText(txt_button_play.get(), LanguageText(language.get(), &sc_language::menu, new_game ? 0 : 1));
  // With a free slot the memory hint replaces the line left by the selection. If the chosen slot
  // is named, the warning from SelectSlot must stay visible, so a new game leaves it alone here.
  if (new_game && !save_slots::Occupied(current_slot)) {
    SetText(txt_info.get(), save_slots::MemoryHint(language.get()));
    ShowComponent(txt_info.get(), true);
  } else if (!new_game) {
    // Loading opens with the line hidden, even if slot 0 is empty; selecting a slot later brings
    // its warning.
    ShowComponent(txt_info.get(), false);
  }
  if (eng::Network::IsConnected()) eng::Network::Disconnect();
}

// Texts are read again from the settings, so a row name that was edited but not played is lost.
void wn_save_slots::UpdateSlots() {
  for (int n = 0; n < save_slots::kSlots; ++n) {
    ui_save_slot* row = Row(n);
    // The scene may have fewer rows than there are slots; missing ones are passed over.
    if (!row || !row->txt_name) continue;
    const std::string key = save_slot::Key(n, "save_name");
    row->txt_name->text = eng::Settings::HasKey(key) ? eng::Settings::GetString(key)
                                                     : save_slots::DefaultLabel(language.get(), n);
  }
}

// Takes the lowest unnamed slot: with 0 and 1 named and 2 free, slot 2 is selected.
void wn_save_slots::SelectEmptySlot() {
  for (int n = 0; n < save_slots::kSlots; ++n) {
    if (!save_slots::Occupied(n)) return SelectSlot(n);
  }
  // All ten are named: the kept slot, with its warning, before play overwrites it.
  SelectSlot(current_slot);
}

void wn_save_slots::SelectSlot(int _slot) {
  // A wrong number leaves the previous selection in place, which EditSlot relies on to notice the
  // refusal.
  if (_slot < 0 || _slot >= save_slots::kSlots) {
    eng::LogWarning("wn_save_slots: no slot " + std::to_string(_slot));
    return;
  }
  // The old row loses its mark while current_slot still points to it. Hiding first and showing
  // second also lets the same slot be selected again without losing its mark.
  if (ui_save_slot* old = Row(current_slot); old && old->img_select) old->img_select->gameObject()->SetActive(false);
  current_slot = _slot;
  if (ui_save_slot* row = Row(current_slot); row && row->img_select) row->img_select->gameObject()->SetActive(true);
  UpdadeSlotParams();
}

// Refills the fields from the selected slot's settings, so text typed for the previous slot is
// dropped when the selection changes. A slot without stored values shows empty names and the
// lowest difficulty.
void wn_save_slots::UpdadeSlotParams() {
  const int n = current_slot;
  SetInput(if_name.get(), eng::Settings::GetString(save_slot::Key(n, "player_name"), ""));
  SetInput(if_clan.get(), eng::Settings::GetString(save_slot::Key(n, "clan_name"), ""));
  if (slider_difficulty)
    slider_difficulty->SetValueWithoutNotify(
        static_cast<float>(save_slots::ClampDifficulty(eng::Settings::GetInt(save_slot::Key(n, "difficulty"), 0))));
  const std::string line = save_slots::SlotLine(language.get(), NewGame(), n);
  SetText(txt_info.get(), line);
  ShowComponent(txt_info.get(), !line.empty());
}

void wn_save_slots::EditSlot(int _slot) {
  SelectSlot(_slot);
  // If the selection was refused, the editor must not open, or it would rename the slot still
  // selected.
  if (current_slot != _slot) return;
  SetInput(if_edit_slot.get(), RowName(_slot));
  Show(slot_edit.get(), true);
}

// Only the row's text changes here. The name reaches the settings when Play collects it through
// RowName, so leaving the window without playing discards it.
void wn_save_slots::ApplySlot() {
  if (ui_save_slot* row = Row(current_slot); row && row->txt_name) row->txt_name->text = InputText(if_edit_slot.get());
  Show(slot_edit.get(), false);
}

void wn_save_slots::Play() {
  save_slots::Choice c;
  c.slot = current_slot;
  c.new_game = NewGame();
  // Taken from the row, not from the editor's field, so an edit that was not applied does not
  // count.
  c.shown_name = RowName(current_slot);
  c.player_name = InputText(if_name.get());
  c.clan_name = InputText(if_clan.get());
  c.difficulty = SliderValue(slider_difficulty.get(), 0);
  if (script_info_simple) c.mod = script_info_simple->current_mod;
  // On success the loading scene takes over. On refusal the window stays open and asks for another
  // slot.
  if (!save_slots::Play(language.get(), c)) {
    SetText(txt_info.get(), LanguageText(language.get(), &sc_language::menu_button, 9));
    ShowComponent(txt_info.get(), true);
  }
}

void wn_save_slots::Update() {
  // Rebuilt each frame from the slider, because UpdadeSlotParams moves the slider without
  // notifying anyone.
  if (txt_difficulty) txt_difficulty->text = save_slots::DifficultyCaption(language.get(), SliderValue(slider_difficulty.get(), 0));
}

void wn_save_slots::Reflect(eng::TypeBuilder<wn_save_slots>& t) {
  using T = wn_save_slots;
  t.Field("save_slots", &T::save_slots)
      .Field("txt_difficulty", &T::txt_difficulty)
      .Field("txt_info", &T::txt_info)
      .Field("txt_button_play", &T::txt_button_play)
      .Field("slider_difficulty", &T::slider_difficulty)
      .Field("if_name", &T::if_name)
      .Field("if_clan", &T::if_clan)
      .Field("if_edit_slot", &T::if_edit_slot)
      .Field("slot_params", &T::slot_params)
      .Field("slot_edit", &T::slot_edit)
      .Field("current_slot", &T::current_slot)
      .Method("SelectSlot", &T::SelectSlot)
      .Method("EditSlot", &T::EditSlot)
      .Method("ApplySlot", &T::ApplySlot)
      .Method("Play", &T::Play)
      .Method("SelectEmptySlot", &T::SelectEmptySlot)
      .Method("UpdateSlots", &T::UpdateSlots)
      .Method("UpdadeSlotParams", &T::UpdadeSlotParams);
}
ENG_DEFINE_COMPONENT(wn_save_slots)

// ---- sc_menu_save_slots ----

void sc_menu_save_slots::FindServices() {
  if (!script_menu) script_menu = gameObject()->GetComponentInParent<sc_main_menu>();
  if (!script_language) script_language = script_menu && script_menu->language ? script_menu->language.get()
                                                                               : sc_language::instance.get();
}

// The list's selection is clamped to a real slot, so the result can go straight into a settings
// key; without a list it is slot 0.
int sc_menu_save_slots::Chosen() const {
  return slots_list ? std::clamp(slots_list->select_num, 0, save_slots::kSlots - 1) : 0;
}

// The old campaign's player name becomes the slot's name. Once slot 0 has a name key the copy is
// not repeated, so a later name is not overwritten.
void sc_menu_save_slots::Awake() {
  // Older versions kept one campaign without a slot number: it is listed as slot 0.
  if (!save_slots::Occupied(0) && eng::Settings::HasKey("save"))
    eng::Settings::SetString(save_slot::Key(0, "save_name"), eng::Settings::GetString("player_name"));
}

void sc_menu_save_slots::Activate(bool _new_game) {
  FindServices();
  new_game = _new_game;
  const sc_language* lang = script_language.get();
  // The parameter fields are shown only when loading, as in wn_save_slots.
  Show(set_params.get(), !new_game);
  if (but_play) but_play->text = LanguageText(lang, &sc_language::menu, new_game ? 0 : 1);
  if (but_back) but_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (label_info) {
    label_info->text = new_game ? save_slots::MemoryHint(lang) : "";
    label_info->SetEnabled(new_game);
  }
  // The list has to be rebuilt first, since UpdadeInfo reads both its names and its selected
  // entry.
  UpdateSlots();
  UpdadeInfo();
  // All ten named: the entry play would overwrite carries its warning.
  if (new_game && label_info && save_slots::Occupied(Chosen()))
    label_info->text = LanguageText(lang, &sc_language::menu_button, 7);
  if (eng::Network::IsConnected()) eng::Network::Disconnect();
}

void sc_menu_save_slots::UpdateSlots() {
  if (!slots_list) return;
  // Emptied first, as otherwise each opening would add another kSlots entries.
  slots_list->names.clear();
  for (int n = 0; n < save_slots::kSlots; ++n) {
    const std::string key = save_slot::Key(n, "save_name");
    slots_list->names.push_back(eng::Settings::HasKey(key) ? eng::Settings::GetString(key)
                                                           : save_slots::DefaultLabel(script_language.get(), n));
  }
  // Loading starts at the first entry. A new game moves on to the first unnamed slot, and stays at
  // 0 when all are named, which Activate then marks with a warning.
  slots_list->select_num = 0;
  if (new_game) {
    for (int n = 0; n < save_slots::kSlots; ++n)
      if (!save_slots::Occupied(n)) {
        slots_list->select_num = n;
        break;
      }
  }
}

void sc_menu_save_slots::UpdadeInfo() {
  const int n = Chosen();
  // The bound matters because Chosen can name a slot even while the list still has no entries.
  if (input_label && slots_list && static_cast<size_t>(n) < slots_list->names.size())
    input_label->text = slots_list->names[static_cast<size_t>(n)];
  if (input_name) input_name->text = eng::Settings::GetString(save_slot::Key(n, "player_name"), "");
  if (input_clan) input_clan->text = eng::Settings::GetString(save_slot::Key(n, "clan_name"), "");
  if (slider_difficulty)
    slider_difficulty->value = save_slots::ClampDifficulty(eng::Settings::GetInt(save_slot::Key(n, "difficulty"), 0));
}

void sc_menu_save_slots::Update() {
  FindServices();
  const sc_language* lang = script_language.get();
  if (slots_list && slots_list->selected) {
    // The flag is cleared here so that one selection is handled once. UpdadeInfo must run before
    // the label is copied back below: after moving from entry 2 to entry 4 the label still holds
    // the name of 2, which would otherwise be written over entry 4.
    slots_list->selected = false;
    UpdadeInfo();
    if (new_game && label_info) {
      label_info->text = save_slots::Occupied(Chosen()) ? LanguageText(lang, &sc_language::menu_button, 7) : "";
      label_info->SetEnabled(true);
    }
  }
  const int n = Chosen();
  // The label doubles as the name editor: what is typed shows in the list on the same frame, but
  // is stored only when Play accepts it.
  if (slots_list && input_label && static_cast<size_t>(n) < slots_list->names.size())
    slots_list->names[static_cast<size_t>(n)] = input_label->text;
  if (slider_difficulty) {
    // The clamped value is put back into the slider, so the caption and the choice below both work
    // with a valid difficulty.
    slider_difficulty->value = save_slots::ClampDifficulty(slider_difficulty->value);
    slider_difficulty->text = save_slots::DifficultyCaption(lang, slider_difficulty->value);
  }
  if (but_play && but_play->down_pressed) {
    // Reset at once, so that one press starts one campaign.
    but_play->down_pressed = false;
    save_slots::Choice c;
    c.slot = n;
    c.new_game = new_game;
    // An untouched default label is passed on as it is; Play recognises it and leaves the slot
    // unnamed.
    c.shown_name = input_label ? input_label->text : save_slots::DefaultLabel(lang, n);
    c.player_name = input_name ? input_name->text : "";
    c.clan_name = input_clan ? input_clan->text : "";
    c.difficulty = slider_difficulty ? slider_difficulty->value : 0;
    if (script_menu && script_menu->script_info_simple) c.mod = script_menu->script_info_simple->current_mod;
    // A refused choice keeps the window open with the empty-slot message.
    if (!save_slots::Play(lang, c) && label_info) {
      label_info->text = LanguageText(lang, &sc_language::menu_button, 9);
      label_info->SetEnabled(true);
    }
  }
  if (but_back && but_back->down_pressed) {
    // Reset like the play button, so a single press leaves a single time; without a menu the press
    // is simply used up.
    but_back->down_pressed = false;
    if (script_menu) script_menu->ActivateWindow(EnumMenuWindow::back, 0, true);
  }
}

void sc_menu_save_slots::Reflect(eng::TypeBuilder<sc_menu_save_slots>& t) {
  using T = sc_menu_save_slots;
  t.Field("script_menu", &T::script_menu)
      .Field("script_language", &T::script_language)
      .Field("set_params", &T::set_params)
      .Field("slots_list", &T::slots_list)
      .Field("input_label", &T::input_label)
      .Field("input_name", &T::input_name)
      .Field("input_clan", &T::input_clan)
      .Field("label_info", &T::label_info)
      .Field("but_play", &T::but_play)
      .Field("but_back", &T::but_back)
      .Field("slider_difficulty", &T::slider_difficulty)
      .Field("lab_difficulty", &T::lab_difficulty)
      .Field("tex_difficulty", &T::tex_difficulty)
      .Method("UpdateSlots", &T::UpdateSlots)
      .Method("UpdadeInfo", &T::UpdadeInfo);
}
ENG_DEFINE_COMPONENT(sc_menu_save_slots)
