// The battle shop: the objects on sale for one equipment slot, bought with battle money onto
// the participant's own unit, then play.
#include "battle/hud/windows/win_shop.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_game_internal.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/window_parts.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "interface/lists/gui_inventory.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"

using game_detail::TableText;

namespace {

// Builds a stand-alone item at full condition and health. Index 0 serves as the empty item, which
// the buy step refuses.
std::shared_ptr<ClassInventoryItem> NewItem(int index) {
  auto item = std::make_shared<ClassInventoryItem>();
  item->index = index;
  item->condition = 100;
  item->health = 100;
  return item;
}

// The object worn in a slot (its first variant); 0 for an empty or missing slot.
int Worn(const ClassGlobalUnit* u, size_t slot) {
  if (!u || slot >= u->armor.size() || !u->armor[slot] || u->armor[slot]->value.empty()) return 0;
  return u->armor[slot]->value[0];
}

void ShowPortrait(windows* w, const std::shared_ptr<ClassGlobalUnit>& unit) {
  sc_body_screen* body = w ? w->script_body_screen.get() : nullptr;
  if (body && unit) body->CreateUnit(unit, true, true, true, false, false, true, true, 0);
}

}  // namespace

// Prepares the window in a fixed order: links and captions, then the participant's unit, then the
// portrait and slot buttons that read that unit. Without a participant record the unit of the last
// opening stays.
void win_shop::Activate() {
  if (eng::Cursor::lockState() == eng::CursorLockMode::Locked) eng::Cursor::SetLockState(eng::CursorLockMode::None);
  windows* w = script_windows.get();
  sc_game* g = Game(w);
  if (!g) return eng::LogWarning("win_shop: no battle manager; the shop stays empty");
  if (inventory && !inventory->script_info) inventory->script_info = w->script_info;
  if (inventory && !inventory->script_windows) inventory->script_windows = w;
  for (const auto& b : button_armor)
    if (b && b->button && !b->button->script_info) b->button->script_info = w->script_info;
  // The ranged slot is blocked when the battle has bows turned off; Update then discards presses
  // on it. It is set at each opening, so a changed rule takes effect the next time.
  if (static_cast<size_t>(kRangedSlot) < button_armor.size() && button_armor[kRangedSlot] && button_armor[kRangedSlot]->button)
    button_armor[kRangedSlot]->button->blocked = !g->bows;
  if (button_play) button_play->text = Text(w, &sc_language::menu_button, 3);
  if (button_buy) button_buy->text = Text(w, &sc_language::other, 5);
  if (g->player_info) unit = g->player_info->unit;
  if (sc_body_screen* body = w->script_body_screen.get()) body->Activate(true, 1, 0, 0, 0);
  ShowPortrait(w, unit);
  AddArmor();
  UpdatePlayerItems();
  SetItem(NewItem(0));
}

void win_shop::SetItem(const std::shared_ptr<ClassInventoryItem>& item) {
  windows* w = script_windows.get();
  if (!w || !item) return;
  // An item whose texts or data are missing costs only a warning; the exception must not leave the
  // window's update.
  try {
    w->SetItem(item, info.get(), label_name.get(), price.get());
  } catch (const std::out_of_range& e) {
    eng::LogWarning(std::string("win_shop: the item cannot be shown: ") + e.what());
  }
}

void win_shop::AddArmor() {
  if (!inventory) return;
  windows* w = script_windows.get();
  Game(w);
  inventory->Reset();
  const sc_info_simple* profile = w ? w->script_info_simple.get() : nullptr;
  // Stays null without a profile or when the slot lies outside its list. An empty array is then
  // handed on, so the goods of the previous slot do not remain on show.
  const ClassListInt* offer =
      profile && current_inventory >= 0 && current_inventory < static_cast<int>(profile->armor.size())
          ? profile->armor[static_cast<size_t>(current_inventory)].get()
          : nullptr;
  if (!offer) eng::LogWarning("win_shop: the profile offers nothing for slot " + std::to_string(current_inventory));
  // Priced at the content price: there is no town in a battle.
  inventory->SetObjectsArray(offer ? offer->value : std::vector<int>());
  inventory->Sort();
  if (w) w->SelectObject(0, inventory->Held(), 0);
}

// Rebuilds the slot buttons from what the unit wears now, so it has to run after each change to
// the unit's armor.
void win_shop::UpdatePlayerItems() {
  windows* w = script_windows.get();
  sc_info* db = w ? w->script_info.get() : nullptr;
  for (size_t i = 0; i < button_armor.size(); ++i) {
    gui_inventory_button* b = button_armor[i] ? button_armor[i]->button.get() : nullptr;
    if (!b) continue;
    b->item = NewItem(Worn(unit.get(), i));
    const ClassObject* o = game_detail::ObjectAt(db, b->item->index);
    b->texture = o && o->image_res ? o->image_res->Load() : eng::AssetRef<eng::Texture>();
    // Index 0 is an empty slot and has no price; an object unknown to the database is skipped as
    // well.
    if (o && b->item->index > 0) db->CalculateItemPrice(b->item, 1.0f);
  }
}

void win_shop::Update() {
  windows* w = script_windows.get();
  sc_game* g = Game(w);
  if (!g) return;
  sc_player_info* pi = g->player_info.get();
  sc_info* db = w->script_info.get();

  if (label_price) label_price->text = Text(w, &sc_language::other, 4);
  if (money && pi) money->text = std::to_string(pi->money);

  if (inventory && inventory->selected) {
    // Cleared at once so that one click is handled once.
    inventory->selected = false;
    SetItem(inventory->select_object ? inventory->select_object : w->select_item);
  }

  for (size_t i = 0; i < button_armor.size(); ++i) {
    gui_inventory_button* b = button_armor[i] ? button_armor[i]->button.get() : nullptr;
    if (!b || !b->down_pressed) continue;
    // Cleared before the blocked test, so a press on a blocked slot is dropped and cannot take
    // effect later when the slot opens.
    b->down_pressed = false;
    if (b->blocked) continue;
    // Must be set before AddArmor, which reads it to find the slot's goods.
    current_inventory = static_cast<int>(i);
    if (b->item && db && b->item->index > 0 && game_detail::ObjectAt(db, b->item->index))
      db->CalculateItemPrice(b->item, 1.0f);
    SetItem(b->item);
    AddArmor();
    // Comes after AddArmor, which makes a selection of its own, so the worn object has the last
    // word. An empty slot leaves object_index alone.
    if (const int worn = Worn(unit.get(), i)) w->object_index = worn;
  }
  for (size_t i = 0; i < button_armor.size(); ++i)
    if (gui_inventory_button* b = button_armor[i] ? button_armor[i]->button.get() : nullptr)
      b->pressed = static_cast<int>(i) == current_inventory;

  // The press is read and cleared before any check, so a refused purchase is not tried again on
  // the next frame.
  const bool buy = button_buy && button_buy->down_pressed;
  if (button_buy) button_buy->down_pressed = false;
  const ClassInventoryItem* chosen = w->select_item.get();
  if (buy && chosen && chosen->index > 0) {
    const ClassObject* object = game_detail::ObjectAt(db, chosen->index);
    if (!object) {
      eng::LogWarning("win_shop: object " + std::to_string(chosen->index) + " is not in the content database");
    } else if (!pi || !unit) {
      eng::LogWarning("win_shop: no participant to buy for");
    } else if (pi->money < object->price) {
      // Reached only when the money is below the price: 299 against 300 is refused, while exactly
      // 300 buys.
      w->OpenHelpBox(Text(w, &sc_language::helpbox, 0));
      // Returns before the play button is read, so a play press from the same frame stays set and
      // is handled by the next update.
      return;
    } else {
      const int bought = chosen->index;
      g->AddMoneyInfo(-object->price, false);
      // The armor list may be shorter than the slot number. Buying for slot 4 with three entries
      // grows it to five, and the new entries are null, hence the check that follows.
      if (unit->armor.size() <= static_cast<size_t>(current_inventory))
        unit->armor.resize(static_cast<size_t>(current_inventory) + 1);
      // Only the first variant is replaced, the one Worn reads; further variants in the slot stay
      // as they were.
      auto& slot = unit->armor[static_cast<size_t>(current_inventory)];
      if (!slot) slot = std::make_shared<ClassInt>();
      if (slot->value.empty())
        slot->value.push_back(bought);
      else
        slot->value[0] = bought;
      ShowPortrait(w, unit);
      if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
      // The buttons hold items made earlier, so without this the slot would go on showing the old
      // object.
      UpdatePlayerItems();
    }
  }

  const bool play = button_play && button_play->down_pressed;
  if (button_play) button_play->down_pressed = false;
  // In the Standard mode the start of play closes the shop and spawns the player without a press.
  // The preview is switched off and the window closed before the spawn.
  if (play || (g->game_mod == EnumGameMod::Standard && g->round_condition == EnumRoundCondition::play)) {
    if (sc_body_screen* body = w->script_body_screen.get()) body->Activate(false, 1, 0, 0, 0);
    w->ActivateWindow(EnumWindow::none);
    g->SpawnAndPlay(false);
  }

  if (label_timer) {
    const bool show = eng::Network::InRoom() && g->game_timer > 0;
    label_timer->SetEnabled(show);
    // Rounded to the nearest second: 12.4 shows 12, and the last 0.4 shows 0 until the timer
    // reaches zero and the label is hidden.
    if (show) label_timer->text = std::to_string(static_cast<long>(std::lround(g->game_timer)));
  }
}
