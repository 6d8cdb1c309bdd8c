// The camp menu and the camp's background activities: forging, hunting and fishing, reading.
#include "campaign/windows/gwn_camp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/io/numtext.h"
#include "engine/math/mathf.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_lists.h"

namespace camp_windows {

const ClassObject* ObjectAt(const sc_info* info, int id) {
  if (!info || id < 0 || static_cast<size_t>(id) >= info->objects.size()) return nullptr;
  return info->objects[static_cast<size_t>(id)].get();
}

std::string Row(const sc_language* lang, std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
  return LanguageText(lang, table, row);
}

// Written only on a change, so a caller may pass its text every frame, as the forge does with its
// speed line.
void SetText(const eng::Ref<eng::UI::Text>& t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}

// An index past the game's colour table, or no game at all, gives white, so a message can still be
// coloured and shown.
eng::Color InfoColor(const sc_global_game* game, size_t i) {
  return game && i < game->color_info.size() ? static_cast<eng::Color>(game->color_info[i]) : eng::Color::white();
}

}  // namespace camp_windows

using camp_windows::InfoColor;
using camp_windows::ObjectAt;
using camp_windows::Row;

// Anything missing on the way to the score reads as 0, which callers treat as an untrained player.
// A negative enum value becomes a huge index in the cast and fails the same bound check.
int CampSkill(const sc_global_game* game, EnumSkill skill) {
  if (!game || !game->player || !game->player->skills) return 0;
  const auto& list = game->player->skills->skill;
  const auto i = static_cast<size_t>(skill);
  return i < list.size() && list[i] ? list[i]->score : 0;
}

int CampBaseSkill(const sc_global_game* game, EnumBaseSkill skill) {
  if (!game || !game->player || !game->player->skills) return 0;
  const auto& list = game->player->skills->base_skill;
  const auto i = static_cast<size_t>(skill);
  return i < list.size() && list[i] ? list[i]->score : 0;
}

// ---- the camp menu ----

void gwn_camp::MakeCamp(int fon) {
  sc_global_game* game = sc_global_game::instance.get();
  if (sc_global_move* move = game ? game->script_unit_move.get() : nullptr) {
    // The camp flag has to be up before an activity window opens, because Running closes that
    // window in any frame in which the army is not camping.
    move->camp = true;
    move->Stop();
    move->UpdateIcon();
  }
  global_windows* w = script_global_windows.get();
  if (!w) return;
  w->ActivateWindow(false, 0, true);
  // A fon of 0 is a plain camp with no activity. Otherwise the menu is closed first and the
  // activity's window is opened after it.
  if (fon > 0) w->OpenWindowFon(static_cast<EnumGWindowFon>(fon));
}

// The check also does the refusing: below the need it shows a help text with the skill's name and
// the required score, so the caller only has to return on false. A score equal to the need passes.
bool gwn_camp::HasSkill(int score, int need, const std::string& skill_name) {
  if (score >= need) return true;
  if (global_windows* w = script_global_windows.get())
    w->Help(Row(language.get(), &sc_language::gwn_help_simple, 15), skill_name, "*", std::to_string(need), "&");
  return false;
}

void gwn_camp::Update() {
  if (!script_global_windows) script_global_windows = gwn::Manager(script_global_windows);
  global_windows* w = script_global_windows.get();
  if (!language) gwn::Language(language, w);
  if (!script_info) gwn::Info(script_info, w);
  const sc_language* lang = language.get();
  sc_info* info = script_info.get();
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_camp) button_camp->text = LanguageText(lang, &sc_language::gwn_other, 74, button_camp->text);
  if (lab_name) lab_name->text = LanguageText(lang, &sc_language::gwn_other, 78, lab_name->text);
  if (lab_info) lab_info->text = LanguageText(lang, &sc_language::gwn_other, 82, lab_info->text);
  if (!w) return;
  const sc_global_game* game = sc_global_game::instance.get();
  // Without an army on the map the answer is Ground, so the fishing test refuses and the hunting
  // test lets the player through.
  const auto icon = [game] {
    const sc_global_move* move = game ? game->script_unit_move.get() : nullptr;
    return move ? move->icon_index : EnumGlobalMove::Ground;
  };
  const auto need_items = [&](int row, const std::string& items) {
    w->Help(Row(lang, &sc_language::gwn_help_simple, row) + items);
  };
  const auto object_name = [lang](int row) { return Row(lang, &sc_language::object_name, row); };
  // Each press handled returns, so at most one button acts per frame. Hunting and fishing test
  // skill, then equipment, then terrain, and only the first failure shows its help.
  if (TakeDownPressed(button_back)) return w->Back();
  if (TakeDownPressed(button_camp)) return MakeCamp(0);
  if (TakeDownPressed(button_hunting)) {
    if (!HasSkill(CampSkill(game, EnumSkill::HuntingFishing), 10, Row(lang, &sc_language::skills, 11))) return;
    // One of the two types is enough here, while forging below needs both of its objects.
    if (!info || (!info->CheckTypeInInventory(5, 7) && !info->CheckTypeInInventory(5, 8)))
      return need_items(18, object_name(7) + ", " + object_name(51));
    if (icon() == EnumGlobalMove::Water) return w->Help(16, false);
    return MakeCamp(static_cast<int>(EnumGWindowFon::camp_hunting));
  }
  if (TakeDownPressed(button_fishing)) {
    if (!HasSkill(CampSkill(game, EnumSkill::HuntingFishing), 10, Row(lang, &sc_language::skills, 11))) return;
    if (!info || !info->CheckObjectInInventory(139)) return need_items(19, object_name(90));
    if (icon() != EnumGlobalMove::Water) return w->Help(17, false);
    return MakeCamp(static_cast<int>(EnumGWindowFon::camp_fishing));
  }
  if (TakeDownPressed(button_forging)) {
    if (!HasSkill(CampSkill(game, EnumSkill::Forging), 10, Row(lang, &sc_language::skills, 24))) return;
    if (!info || !info->CheckObjectInInventory(137) || !info->CheckObjectInInventory(138))
      return need_items(19, object_name(91) + ", " + object_name(92));
    return MakeCamp(static_cast<int>(EnumGWindowFon::camp_forging));
  }
  if (TakeDownPressed(button_reading)) {
    // A null info gives an intellect of 0, which fails the requirement of 3 and returns, so info
    // is not null when the books are looked up below.
    const int intellect = info ? info->GetBaseSkill(EnumBaseSkill::Intellect) : 0;
    if (!HasSkill(intellect, 3, Row(lang, &sc_language::base_skills, 2))) return;
    if (info->CheckTypesInInventory(EnumInventoryType::Other, 19).empty())
      return w->Help(Row(lang, &sc_language::gwn_help_simple, 20));
    return MakeCamp(static_cast<int>(EnumGWindowFon::camp_reading));
  }
}

void gwn_self_lord::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (TakeDownPressed(button_back) && w) w->ActivateWindow(false, 0, true);
}

// ---- the activities' base ----

sc_global_game* fgwn_camp_base::Game() const { return sc_global_game::instance.get(); }

global_windows* fgwn_camp_base::Manager() {
  if (!script_global_windows) script_global_windows = gwn::Manager(script_global_windows);
  return script_global_windows.get();
}

void fgwn_camp_base::ButtonClose() {
  if (global_windows* w = Manager()) w->OpenWindowFon(EnumGWindowFon::none);
}

// The common gate of the activities' frame steps. It closes the window once the army is gone or no
// longer camping, then answers whether game time is running. True also means Game() is not null,
// which the Update methods rely on when they read DeltaTime without another test.
bool fgwn_camp_base::Running() {
  sc_global_game* game = Game();
  const sc_global_move* move = game ? game->script_unit_move.get() : nullptr;
  // The frame's work goes on after the close, as it always did.
  if (!move || !move->camp) ButtonClose();
  return game && !game->pause;
}

// Only the x scale changes, so the bar's fill is a fraction: callers divide their 0 to 100 figures
// by 100 first.
void fgwn_camp_base::SetBar(float scale) {
  if (!bar) return;
  eng::Transform* t = bar->transform();
  eng::Vector3 s = t->localScale();
  s.x = scale;
  t->SetLocalScale(s);
}

// Covers part of the remaining gap each frame, so the bar glides: with dt 0.02 it moves 6% of the
// way. SetBar is the one to use when the bar must be right at once, as on opening.
void fgwn_camp_base::MoveBar(float target, float dt) {
  if (bar) SetBar(eng::Mathf::Lerp(bar->transform()->localScale().x, target, dt * 3));
}

// ---- forging ----

int fgwn_camp_forging::Price(int object) const {
  const ClassObject* o = ObjectAt(script_info.get(), object);
  // 0 stands for an unknown object as well as a free one; StartForge has to test for it before
  // dividing.
  return o ? o->price : 0;
}

void fgwn_camp_forging::PlayClip(size_t i) {
  if (audio_source && i < audio_clip.size() && audio_clip[i]) audio_source->PlayOneShot(audio_clip[i]);
}

// The order matters: AddObjects rebuilds the cells from the saved queue, StartForge then takes the
// speed from the queue's front, and AddForgeWeapons fills the grid of weapons to choose from and
// counts the materials.
void fgwn_camp_forging::Activate() {
  if (inventory) inventory->script_info = script_info;
  const sc_language* lang = language.get();
  camp_windows::SetText(text_name, Row(lang, &sc_language::gwn_other, 78) + " - " + Row(lang, &sc_language::skills, 24));
  camp_windows::SetText(text_bar, Row(lang, &sc_language::gwn_other, 108));
  AddObjects();
  StartForge();
  AddForgeWeapons();
}

// Rebuilds the whole strip from the saved queue, so it can be called after any change to the
// queue. The old cells are destroyed before the list is cleared, since the list is how they are
// found.
void fgwn_camp_forging::AddObjects() {
  for (const auto& s : slot)
    if (s && s->slot) eng::Runtime::Get().Destroy(s->slot->gameObject());
  slot.clear();
  sc_info* info = script_info.get();
  if (!info || !info->save_info) return;
  for (int id : info->save_info->camp_forge_object) {
    auto entry = std::make_shared<ClassInventorySlotSimple>();
    entry->item = Functions::ReturnInvetoryItem(id, 100, 100);
    if (eng::Transform* t = CreateElement(slot_template.get(), parent_slot.get())) {
      t->gameObject()->SetActive(true);
      if (auto* cell = t->gameObject()->GetComponent<ui_inventory_item_simple>()) {
        cell->item = entry->item;
        if (cell->image) cell->image->sprite = eng::UI::SpriteRef(ui_inventory::ItemPicture(info, *entry->item));
        if (cell->price) cell->price->text = std::to_string(info->CalculateItemPrice(entry->item, 1.0f));
        entry->slot = cell;
      }
    }
    // Pushed even when no cell could be made, to keep slot[i] matched with camp_forge_object[i];
    // EndForge takes the front of both together.
    slot.push_back(entry);
  }
  if (!slot.empty()) SelectSlot(0);
}

void fgwn_camp_forging::SelectSlot(int n) {
  if (n < 0 || static_cast<size_t>(n) >= slot.size()) return;
  // Every cell is written, not just the chosen one, so the previous mark goes out in the same
  // pass.
  for (size_t i = 0; i < slot.size(); ++i)
    if (slot[i] && slot[i]->slot && slot[i]->slot->select)
      slot[i]->slot->select->gameObject()->SetActive(static_cast<int>(i) == n);
}

// Prepares the weapon at the front of the queue. The saved progress is shown but not reset, so a
// forging interrupted at 40 goes on from 40 when the window opens again; EndForge is what sets it
// back to 0.
void fgwn_camp_forging::StartForge() {
  sc_info* info = script_info.get();
  if (!slot.empty()) SelectSlot(0);
  if (info && info->save_info) SetBar(info->save_info->camp_forging / 100);
  forge_at_once = false;
  if (!info || !info->save_info || info->save_info->camp_forge_object.empty()) return;
  const int price = Price(info->save_info->camp_forge_object.front());
  // Dearer weapons take longer: a price of 500 gives a base speed of 2 points per unit of game
  // time, 2000 gives 0.5. A price of 0 cannot be divided by, so the flag makes the next step add
  // the full 100.
  if (price > 0)
    speed_forge = 1000.0f / static_cast<float>(price);
  else
    forge_at_once = true;
}

void fgwn_camp_forging::AddForgeWeapons() {
  sc_info* info = script_info.get();
  forge_weapons.clear();
  // The activity's own link to the simple records comes first, the one held by info serves when it
  // is not set.
  const sc_info_simple* simple = script_info_simple ? script_info_simple.get() : (info ? info->script_info_simple.get() : nullptr);
  const int skill = CampSkill(Game(), EnumSkill::Forging);
  if (info && simple && simple->armor.size() > 4 && simple->armor[4]) {
    for (int id : simple->armor[4]->value) {
      const ClassObject* o = ObjectAt(info, id);
      if (!o) continue;
      // Skill caps the price of what can be forged: at skill 20 anything up to 3000 is offered and
      // 3001 is not. From 100 on there is no cap.
      if (skill * 150 < o->price && skill < 100) continue;
      // Both material fields must say wood for a weapon to be left out; one with only a single
      // match stays in the list.
      if (o->physic_material == EnumWeaponMaterialType::WoodWeapon && o->physic_material2 == EnumWeaponMaterial::Wood)
        continue;
      forge_weapons.push_back(Functions::ReturnInvetoryItem(id, 100, 100));
    }
    forge_weapons = Functions::SortInvetoryItem(forge_weapons, *info);
  }
  if (inventory) {
    // The grid gets a list of its own, filled with a copy, so it does not share forge_weapons. The
    // items themselves are shared pointers and stay common to both.
    auto held = NewHeldList<std::shared_ptr<ClassInventoryItem>>();
    *held = forge_weapons;
    inventory->SetItems(held, 0);
  }
  CountResources();
}

// These lists are snapshots of the bag, not views of it. They must be taken again before checking
// the stock and after using it, as AddForgeWeapon does on both sides.
void fgwn_camp_forging::CountResources() {
  const sc_info* info = script_info.get();
  if (!info) return;
  inventory_iron = info->CheckObjectsInInventory(EnumInventoryType::Other, 112);
  inventory_wood = info->CheckObjectsInInventory(EnumInventoryType::Other, 110);
}

void fgwn_camp_forging::Update() {
  if (!Running()) return;
  sc_info* info = script_info.get();
  sc_global_game* game = Game();
  if (!info || !info->save_info) return;
  ClassSaveInfo& save = *info->save_info;
  const float dt = game->DeltaTime;
  MoveBar(save.camp_forging / 100, dt);
  if (!save.camp_forge_object.empty()) {
    const float skill = static_cast<float>(CampSkill(game, EnumSkill::Forging));
    // Skill speeds the work up: 50 doubles it and 100 triples it. At base speed 2 and skill 50 the
    // weapon gains 4 points per unit of game time and is done after 25.
    const float g = forge_at_once ? 100.0f : dt * speed_forge * (1 + skill / 50);
    char line[96];
    std::snprintf(line, sizeof line, "speed_forge - %s speed - %.3f", eng::FormatFloatG7(speed_forge).c_str(),
                  static_cast<double>(g));
    camp_windows::SetText(text_speed, line);
    // Progress is kept in the save record, so it outlives the window. What goes over 100 is
    // dropped: 99 plus 4 ends this weapon and the next one starts from 0.
    save.camp_forging += g;
    if (save.camp_forging >= 100) EndForge();
  }
  // The grid raises the flag on a choice and it is lowered here, so the costs are worked out once
  // per choice. AddForgeWeapon later charges these stored counts, so they have to belong to the
  // item selected.
  if (inventory && inventory->selected) {
    inventory->selected = false;
    const int price = inventory->select_item ? Price(inventory->select_item->index) : 0;
    iron_count = IronCount(price);
    wood_count = WoodCount(price);
    camp_windows::SetText(text_iron, std::to_string(iron_count));
    camp_windows::SetText(text_wood, std::to_string(wood_count));
  }
}

void fgwn_camp_forging::AddForgeWeapon() {
  sc_info* info = script_info.get();
  if (!info || !info->save_info || !inventory || !inventory->select_item) return;
  // The bag may have changed since the last count, so the stock is taken afresh before it is
  // compared with the cost.
  CountResources();
  if (static_cast<int>(inventory_iron.size()) < iron_count || static_cast<int>(inventory_wood.size()) < wood_count) {
    if (global_windows* w = Manager()) w->Help(8, false);
    return;
  }
  auto& other = info->GetInventory(static_cast<int>(EnumInventoryType::Other));
  // Pieces are found by pointer, not by index, because every erase shifts the rest of the bag. The
  // pieces come from the snapshot lists, which the erase does not touch, so walking them stays
  // valid.
  const auto take = [&other](const Items& pieces, int count) {
    for (int i = 0; i < count && static_cast<size_t>(i) < pieces.size(); ++i)
      other.erase(std::remove(other.begin(), other.end(), pieces[static_cast<size_t>(i)]), other.end());
  };
  take(inventory_iron, iron_count);
  take(inventory_wood, wood_count);
  info->save_info->camp_forge_object.push_back(inventory->select_item->index);
  AddObjects();
  // Without this the snapshots would still hold the pieces just used up.
  CountResources();
  // The first weapon queued starts now.
  if (info->save_info->camp_forge_object.size() == 1) StartForge();
  PlayClip(1);
}

// Called when progress reaches 100. It delivers the front weapon, then removes it from the strip
// and the queue together and starts the next. With no room in the bag it returns before the
// removal, so the weapon stays first and is worked on again from 0.
void fgwn_camp_forging::EndForge() {
  sc_info* info = script_info.get();
  sc_global_game* game = Game();
  if (!info || !info->save_info) return;
  ClassSaveInfo& save = *info->save_info;
  save.camp_forging = 0;
  if (save.camp_forge_object.empty()) return;
  const int id = save.camp_forge_object.front();
  // The cell's item is the one handed over; a new one of the same kind at full condition is made
  // only when the strip has no entry for it.
  auto item = slot.empty() || !slot[0] || !slot[0]->item ? Functions::ReturnInvetoryItem(id, 100, 100) : slot[0]->item;
  if (!info->AddInventory(EnumInventoryType::Things, item)) {
    if (global_windows* w = Manager()) w->Help(2, false);
    return;
  }
  if (game) {
    game->InfoAdd(Functions::GetColorText(Row(language.get(), &sc_language::gwn_info, 26), InfoColor(game, 9)) +
                  Functions::GetColorText(" +1", eng::Color::green()));
    // Experience follows the price in whole numbers: a weapon of 500 gives 10, one under 50 gives
    // 0.
    game->AddSkillExperience(EnumSkill::Forging, Price(id) / 50, true);
  }
  if (!slot.empty()) {
    if (slot[0] && slot[0]->slot) eng::Runtime::Get().Destroy(slot[0]->slot->gameObject());
    // slot and camp_forge_object lose their front entry in the same call; dropping only one would
    // pair every later cell with the wrong weapon.
    slot.erase(slot.begin());
  }
  save.camp_forge_object.erase(save.camp_forge_object.begin());
  // Must come after the erase, since the speed is read from whatever is then at the front. On an
  // empty queue it only empties the bar and clears forge_at_once.
  StartForge();
  PlayClip(0);
}

void fgwn_camp_forging::ButtonAdd() {
  if (window_add) window_add->gameObject()->SetActive(true);
  sc_global_game* game = Game();
  if (sc_global_input* input = game ? game->script_global_input.get() : nullptr)
    input->SetTouchLimit({0.6f, 0}, input->current_touch_limit_y);
}

eng::Routine fgwn_camp_forging::WidenTouchArea() {
  // The wait runs on real time, so it ends even while game time is stopped or slowed. The game is
  // looked up after it, because it may have gone in the meantime.
  co_await eng::WaitForSecondsRealtime(0.01f);
  sc_global_game* game = Game();
  if (sc_global_input* input = game ? game->script_global_input.get() : nullptr)
    input->SetTouchLimit({0.3f, 0}, input->current_touch_limit_y);
}

void fgwn_camp_forging::ButtonAddClose() {
  if (window_add) window_add->gameObject()->SetActive(false);
  StartRoutine(WidenTouchArea());
}

void fgwn_camp_forging::ButtonClose() {
  if (window_add) window_add->gameObject()->SetActive(false);
  fgwn_camp_base::ButtonClose();
}

// ---- hunting and fishing ----

void fgwn_camp_hunting::SetTexts() {
  // One class serves both activities, and type picks the language rows. SetTexts has to run before
  // Activate reads the title and bar rows and before AddLoot reports a result.
  const bool fish = type == EnumType::fishing;
  text_type_name = fish ? 105 : 104;
  text_type_bar = fish ? 107 : 106;
  text_type_successfully = fish ? 25 : 23;
  text_type_fail = fish ? 24 : 22;
}

// The stock of game belongs to a place. Camping again within 50 units of a known spot returns to
// its remaining stock instead of rolling a new one; the first spot in range wins, even if a later
// one is nearer.
void fgwn_camp_hunting::ChoosePopulation(const eng::Vector3& at) {
  current_population = nullptr;
  for (const auto& p : population)
    if (p && (p->position - at).magnitude() < 50) {
      current_population = p;
      break;
    }
  if (!current_population) {
    current_population = std::make_shared<ClassPopulation>();
    current_population->population = eng::Random::Range(10, 100);
    current_population->position = at;
    population.push_back(current_population);
  }
  SetBar(static_cast<float>(current_population->population) / 100);
}

void fgwn_camp_hunting::Activate() {
  SetTexts();
  const sc_language* lang = language.get();
  camp_windows::SetText(text_name, Row(lang, &sc_language::gwn_other, 78) + " - " +
                                       Row(lang, &sc_language::gwn_other, text_type_name));
  camp_windows::SetText(text_bar, Row(lang, &sc_language::gwn_other, text_type_bar));
  sc_global_game* game = Game();
  ChoosePopulation(game && game->script_unit ? game->script_unit->transform()->position() : eng::Vector3{});
  for (const auto& s : slot)
    if (s) eng::Runtime::Get().Destroy(s->gameObject());
  slot.clear();
  // The first attempt comes after a random wait of 5 to 10, counted down in game time, so a pause
  // holds it.
  timer = eng::Random::Range(5.0f, 10.0f);
}

void fgwn_camp_hunting::Update() {
  if (!Running()) return;
  sc_global_game* game = Game();
  if (!current_population) return;
  // The target is read afresh each frame, so the bar sinks smoothly after a catch lowers the
  // stock.
  MoveBar(static_cast<float>(current_population->population) / 100, game->DeltaTime);
  timer -= game->DeltaTime;
  if (timer <= 0) AddLoot();
}

// Adds a cell for one catch. item must not be null, since its index is read without a test. The
// cell joins slot only when it was fully made, so Activate and Reprice can walk that list.
void fgwn_camp_hunting::AddSlot(const std::shared_ptr<ClassInventoryItem>& item) {
  sc_info* info = script_info.get();
  eng::Transform* t = CreateElement(slot_template.get(), parent_slot.get());
  if (!t) return;
  t->gameObject()->SetActive(true);
  auto* cell = t->gameObject()->GetComponent<ui_inventory_item>();
  if (!cell) return;
  cell->item = item;
  cell->destroy = true;
  const ClassObject* o = ObjectAt(info, item->index);
  if (cell->image && info) cell->image->sprite = eng::UI::SpriteRef(ui_inventory::ItemPicture(info, *item));
  // The bar's parent is switched rather than the bar, so the whole row goes away with it.
  const auto show_row = [](eng::RectTransform* bar, bool on) {
    if (eng::Transform* row = bar ? bar->transform()->parent() : nullptr) row->gameObject()->SetActive(on);
  };
  // An object whose condition or health type is the zero value has no use for that bar, and an
  // unknown object shows neither.
  show_row(cell->condition.get(), o && o->condition_type != EnumObjectConditionType{});
  show_row(cell->health.get(), o && o->health_type != EnumObjectHealthType{});
  slot.push_back(cell);
}

void fgwn_camp_hunting::Reprice() {
  sc_info* info = script_info.get();
  if (!info) return;
  for (const auto& s : slot)
    if (s && s->item) s->item->price = info->CalculateItemPrice(s->item, 1.0f);
}

void fgwn_camp_hunting::AddLoot() {
  // The next wait is set before anything can return, so a failed or cut-short attempt also waits
  // its turn instead of being retried every frame.
  timer = eng::Random::Range(5.0f, 10.0f);
  sc_global_game* game = Game();
  sc_info* info = script_info.get();
  if (!current_population || !info) return;
  const int s = CampSkill(game, EnumSkill::HuntingFishing);
  // Two rolls must both succeed: the stock decides whether there is game, the skill whether it is
  // caught. With a stock of 60 and a skill of 50 about 30 attempts in 100 succeed.
  const bool found = eng::Random::Range(0, 100) < current_population->population;
  const bool caught = found && eng::Random::Range(0, 100) < s;
  // With no catchable objects listed a lucky roll falls through to the failure message, which also
  // keeps the random index below from being drawn from an empty list.
  if (caught && !objects.empty()) {
    // The upper bound is not included, so skill 35 gives 1 or 2 pieces.
    const int count = eng::Random::Range(1, std::max(1, s / 10));
    // A missing size entry or a negative size counts as 0, which makes the bag full from the
    // start.
    const size_t limit = info->inventory_max.size() > 1 ? static_cast<size_t>(std::max(0, info->inventory_max[1])) : 0;
    for (int i = 0; i < count; ++i) {
      if (info->GetInventory(1).size() >= limit) {
        if (global_windows* w = Manager()) w->Help(2, false);
        return;
      }
      auto item = std::make_shared<ClassInventoryItem>();
      item->index = objects[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(objects.size())))];
      item->condition = 100;
      item->health = 100;
      AddSlot(item);
      info->AddInventory(1, item);
      item->price = info->CalculateItemPrice(item, 1.0f);
    }
    // Each piece caught takes 5 from the stock, held at 0 or above: a stock of 8 after 2 pieces
    // becomes 0, and then the first roll can no longer succeed here.
    current_population->population = std::clamp(current_population->population - 5 * count, 0, 100);
    if (audio_source) audio_source->Play();
    if (game) {
      game->InfoAdd(Functions::GetColorText(Row(language.get(), &sc_language::gwn_info, text_type_successfully),
                                            InfoColor(game, 9)) +
                    Functions::GetColorText(" +" + std::to_string(count), eng::Color::green()));
      game->AddSkillExperience(EnumSkill::HuntingFishing, 5 * count, true);
    }
  } else if (game) {
    game->InfoAdd(Functions::GetColorText(Row(language.get(), &sc_language::gwn_info, text_type_fail), InfoColor(game, 10)));
  }
  Reprice();
}

// ---- reading ----

ClassBook* fgwn_camp_reading::Book(const ClassInventoryItem& item) const {
  const sc_info* info = script_info.get();
  const ClassObject* o = ObjectAt(info, item.index);
  // type2 is the book's place in info->book. info needs no test of its own, because ObjectAt gives
  // null without it and o is checked first.
  if (!o || o->type2 < 0 || static_cast<size_t>(o->type2) >= info->book.size()) return nullptr;
  // The record belongs to info, not to the inventory item, so reading progress is kept per kind of
  // book and two copies of the same one share it.
  return info->book[static_cast<size_t>(o->type2)].get();
}

void fgwn_camp_reading::Activate() {
  sc_info* info = script_info.get();
  const sc_language* lang = language.get();
  if (list_books) list_books->script_info = script_info;
  SetBar(0);
  camp_windows::SetText(text_name, Row(lang, &sc_language::gwn_other, 78) + " - " + Row(lang, &sc_language::gwn_other, 113));
  camp_windows::SetText(text_bar, Row(lang, &sc_language::gwn_other, 112));
  // The list is taken once on opening, and camp_book, the list's rows and Update all index into
  // it, so its order must not change while the window is in use.
  books = info ? info->CheckTypesInInventory(EnumInventoryType::Other, 19) : decltype(books){};
  if (list_books) list_books->Clear();
  for (size_t i = 0; i < books.size(); ++i) {
    const ClassObject* o = ObjectAt(info, books[i]->index);
    const ClassBook* b = Book(*books[i]);
    if (list_books)
      list_books->AddElement(static_cast<int>(i), ui_inventory::ItemPicture(info, *books[i]),
                             o ? Row(lang, &sc_language::object_name, o->name_index) : std::string(), b ? b->process : 0, 0);
  }
  if (info && info->save_info) {
    int& chosen = info->save_info->camp_book;
    // The saved choice may point past the books now carried: a choice of 4 with 3 books becomes 2.
    // With no books it is set to 0, and Update's range check then stops there.
    chosen = books.empty() ? 0 : std::clamp(chosen, 0, static_cast<int>(books.size()) - 1);
    if (list_books && !books.empty()) list_books->Select(chosen);
  }
}

void fgwn_camp_reading::Update() {
  if (!Running()) return;
  sc_info* info = script_info.get();
  sc_global_game* game = Game();
  if (!info || !info->save_info) return;
  // A reference into the save record, so a new choice is remembered as soon as it is written.
  int& chosen = info->save_info->camp_book;
  if (list_books && list_books->selected) {
    list_books->selected = false;
    chosen = list_books->select_index;
  }
  if (chosen < 0 || static_cast<size_t>(chosen) >= books.size() || !books[static_cast<size_t>(chosen)]) return;
  const ClassInventoryItem& item = *books[static_cast<size_t>(chosen)];
  ClassBook* r = Book(item);
  if (!r) return;
  SetBar(r->process / 100);
  if (list_books && list_books->current_element) list_books->current_element->SetBar0(r->process);
  // A finished book still shows its full bar but no longer advances, so choosing it again costs
  // and gives nothing.
  if (r->process < 100) {
    const float intellect = static_cast<float>(CampBaseSkill(game, EnumBaseSkill::Intellect));
    // Intellect adds to a fixed base: at 10 the rate is 0.2 + 0.2 = 0.4, so a whole book takes 250
    // units of game time; at 0 it takes 500.
    r->process += game->DeltaTime * (0.2f + intellect / 50);
    if (r->process >= 100) {
      r->process = 100;
      // readed guards the reward, so a book already marked pays out no second time even if its
      // progress reaches 100 again.
      if (!r->readed) FinishBook(*r, item);
    }
  }
}

void fgwn_camp_reading::FinishBook(ClassBook& book, const ClassInventoryItem& item) {
  sc_global_game* game = Game();
  book.readed = true;
  const ClassObject* o = ObjectAt(script_info.get(), item.index);
  // The skill points come from the first info value of the book's object, with any fraction cut
  // off; an object without one gives 0.
  const int gain = o && !o->info.empty() ? static_cast<int>(o->info[0]) : 0;
  if (game) {
    game->InfoAdd(Functions::GetColorText(Row(language.get(), &sc_language::gwn_info, 27), InfoColor(game, 9)));
    game->AddSkillScore(book.skill_first, gain);
    // The second skill is optional and gets the same gain as the first, not a share of it.
    if (book.skill_second != EnumSkill::None) game->AddSkillScore(book.skill_second, gain);
  }
  if (audio_source) audio_source->Play();
}
