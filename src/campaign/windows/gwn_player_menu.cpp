// The new campaign's wizard and the face editor.
#include "campaign/windows/gwn_player_menu.h"

#include <algorithm>
#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/characters/soldier/outfit_parts.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/records/interface.h"
#include "data/save_slot.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/settings.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace player_menu {

// Turns the new player's choices into campaign data, through two windows polled every frame. The
// wizard shows one page at a time and keeps the difficulty in sc_info up to date; a history button
// then runs PlayGame, which fills in the names, unit, goods and money before the global units are
// created. The face editor has no such final step: each choice goes straight into the shared
// player unit. Both use the same body slots: 0 head, 1 hair, 2 beard, 3 face, 4 hair colour, 5
// beard colour. The wizard's record lookups give null for an index out of range, so callers must
// check.
template <class T>
T* At(const std::vector<std::shared_ptr<T>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}

// A random entry of the list; `fallback` when it is empty.
int Pick(const std::vector<int>& list, int fallback = 0) {
  // Relies on the integer Range leaving out its upper bound; otherwise the index could run one
  // past the end.
  return list.empty() ? fallback : list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

void SetEnabled(const eng::Ref<gui_button2>& b, bool on) {
  if (b) b->SetEnabled(on);
}

}  // namespace player_menu

using player_menu::At;
using player_menu::Pick;

// Each difficulty step costs 5000: difficulty 0 gives 25000, 2 gives 15000 and 4 gives 5000. From
// 5 on, the clamp holds the sum at 0.
int gwn_player_menu::StartMoney(int difficulty) { return std::clamp(25000 - 5000 * difficulty, 0, 25000); }

void gwn_player_menu::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  if (list_clan) list_clan->Reset();
  // Emptied together with the visible list, so that a second opening does not append the same
  // clans again.
  clan.clear();
  if (info && info->current_mod) {
    const ClassMod& mod = *info->current_mod;
    // The player's own state is no place to appear in. The era's list need not hold it
    // first (the content's starts with the first realm), so it is skipped by its id.
    for (size_t p = 0; p < mod.clans.size(); ++p) {
      const int c = mod.clans[p];
      const ClassClan* record = At(info->clan, c);
      if (c == 0 || !record) continue;
      int row = record->name_index;
      // The mod may rename its clans: its table is looked up by the record's own index, not by c,
      // and an index outside it keeps the default name row.
      if (!mod.clan_name.empty() && record->index >= 0 && static_cast<size_t>(record->index) < mod.clan_name.size())
        row = mod.clan_name[static_cast<size_t>(record->index)];
      if (list_clan) {
        list_clan->names.push_back(LanguageText(lang, &sc_language::clan_name, row, record->name));
        list_clan->colors.push_back(record->color);
      }
      // Pushed in step with the list's rows, because PlayGame turns the selected row back into a
      // clan number. With mod clans 3, 0, 5 this holds 3, 5, so row 1 means clan 5.
      clan.push_back(c);
    }
  }
  if (w) w->SelectList(0, 0);
  if (info) {
    if (lab_name) lab_name->text = info->player_name;
    if (const ClassClan* own = At(info->clan, 0); own && lab_clan_name) lab_clan_name->text = own->name;
    if (slider_difficulty) slider_difficulty->value = info->difficulty;
  }
  // The page is not reset on activation, so Back has to follow whatever window_index holds now.
  player_menu::SetEnabled(button_back, window_index != 0);
  ShowPage();
}

void gwn_player_menu::ShowPage() {
  for (size_t i = 0; i < window.size(); ++i)
    if (window[i]) window[i]->gameObject()->SetActive(static_cast<int>(i) == window_index);
}

void gwn_player_menu::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  // Takes the table as a member pointer, so one helper serves every language list used below.
  const auto row = [lang](std::shared_ptr<ClassLanguage> sc_language::*table, int r, const std::string& was) {
    return LanguageText(lang, table, r, was);
  };
  const auto set = [](const eng::Ref<gui_label>& l, const std::string& s) {
    if (l) l->text = s;
  };
  if (button_ok) button_ok->text = row(&sc_language::gwn_other, 18, button_ok->text);
  if (button_back) button_back->text = row(&sc_language::menu_button, 2, button_back->text);
  if (window_index == 0 && slider_difficulty && info) {
    gui_slider& s = *slider_difficulty;
    // Written back into the slider, since the value goes on to index the icons and the difficulty
    // records and is stored in sc_info.
    s.value = std::clamp(s.value, 0, 4);
    s.text = row(&sc_language::gwn_other, 27, "Difficulty") + " - " + row(&sc_language::gwn_difficulty, s.value, "");
    if (lab_difficulty && info->res_icon_difficulty && static_cast<size_t>(s.value) < info->res_icon_difficulty->path.size())
      lab_difficulty->texture = info->res_icon_difficulty->Load(s.value);
    info->difficulty = s.value;
    const ClassDifficulty* d = At(info->difficulties, s.value);
    const auto yes_no = [&](bool on) { return row(&sc_language::menu_button, on ? 0 : 1, on ? "Yes" : "No"); };
    set(lab_money, std::to_string(StartMoney(s.value)));
    set(lab_dif_money, row(&sc_language::gwn_other, 85, "Start-up capital") + " - ");
    // Without a record for this difficulty the detail labels keep their last text.
    if (d) {
      set(lab_dif_level, row(&sc_language::window_level, 0, "level") + " - " + std::to_string(d->level));
      set(lab_dif_retreat, row(&sc_language::gwn_other, 127, "Free retreat at squad size") + " - " + std::to_string(d->retreat));
      set(lab_dif_spirit, row(&sc_language::gwn_info, 3, "Fighting spirit") + " - " + yes_no(d->squad_fight_spirit));
      set(lab_dif_food, row(&sc_language::gwn_info, 9, "Food stocks") + " - " + yes_no(d->squad_food));
      set(lab_dif_stamina, row(&sc_language::gwn_info, 13, "Squad stamina") + " - " + yes_no(d->squad_stamina));
      set(lab_dif_food_animal, row(&sc_language::gwn_info, 31, "Forage stocks") + " - " + yes_no(d->animal_food));
      set(lab_dif_item_permision,
          row(&sc_language::gwn_other, 126, "Skills limit equipment") + " - " + yes_no(d->item_permission));
    }
  } else if (window_index == 1) {
    set(lab_player_name, row(&sc_language::gwn_other, 83, "Your name"));
    set(lab_player_clan_name, row(&sc_language::gwn_other, 84, "Name of your state"));
  } else if (window_index == 2) {
    set(lab_state, row(&sc_language::gwn_other, 0, "In what place you appear"));
  } else if (window_index == 3) {
    set(lab_history, row(&sc_language::gwn_other, 86, "Who are you?"));
    // The button's position is the history number: it picks the caption here, and in PlayGame both
    // the clan's own history and the common start record.
    for (size_t k = 0; k < button_history.size(); ++k) {
      gui_button2* b = button_history[k].get();
      if (!b) continue;
      b->text = row(&sc_language::gwn_start_history, static_cast<int>(k), b->text);
      if (TakeDownPressed(b)) {
        history = static_cast<int>(k);
        // Returns at once, so the page buttons are not handled in the frame that starts the
        // campaign.
        return PlayGame();
      }
    }
  }
  const int pages = static_cast<int>(window.size());
  if (TakeDownPressed(button_ok)) {
    if (window_index < pages) ++window_index;
    player_menu::SetEnabled(button_back, window_index != 0);
    // With four pages, OK on page 2 moves to index 3, and 3 >= 4 - 1 switches both buttons off.
    if (window_index >= pages - 1) {
      // The history page has only its history buttons.
      player_menu::SetEnabled(button_ok, false);
      player_menu::SetEnabled(button_back, false);
    }
    ShowPage();
  } else if (TakeDownPressed(button_back)) {
    if (window_index > 0) --window_index;
    player_menu::SetEnabled(button_back, window_index != 0);
    ShowPage();
  }
}

// Runs in numbered steps whose order matters: the choices must be in the database before
// CreateGlobalUnits, and the window changes come last. Without a database nothing is started;
// other missing records only skip the steps that need them.
void gwn_player_menu::PlayGame() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  if (!info) return eng::LogWarning("gwn_player_menu: no campaign database; the campaign does not start");
  sc_global_game* game = sc_global_game::instance.get();
  // 1.
  const int select = list_clan ? list_clan->select_num : 0;
  // Falls back to 0, the player's own clan, when no valid row is selected.
  const int friend_clan = select >= 0 && static_cast<size_t>(select) < clan.size() ? clan[static_cast<size_t>(select)] : 0;
  if (info->player_global_unit) info->player_global_unit->friend_ = friend_clan;
  if (lab_name) info->player_name = lab_name->text;
  ClassClan* own = At(info->clan, 0);
  if (own && lab_clan_name) own->name = lab_clan_name->text;
  // 2.
  const int slot = info->save_index;
  // The names and the difficulty also go into the settings under keys of the current save slot, so
  // they can be read there by slot.
  eng::Settings::SetString(save_slot::Key(slot, "player_name"), info->player_name);
  eng::Settings::SetString(save_slot::Key(slot, "clan_name"), own ? own->name : std::string());
  eng::Settings::SetInt(save_slot::Key(slot, "difficulty"), info->difficulty);
  // 3.
  const ClassClan* chosen = At(info->clan, friend_clan);
  // The history number is used twice: here within the chosen clan's list, for looks and goods, and
  // below in the common list, for levels and skills. A null result skips looks, armour, goods and
  // the ship, but money and units still follow.
  const ClassClanPlayerHistory* h = chosen ? At(chosen->player_history, history) : nullptr;
  if (info->save_info) {
    info->save_info->player_nation = friend_clan;
    info->save_info->player_history = history;
  }
  // 4.
  std::shared_ptr<ClassGlobalUnit> unit = own && !own->units.empty() ? own->units[0] : info->player_unit;
  const ClassDifficulty* d = At(info->difficulties, info->difficulty);
  const ClassStartHistory* start = At(info->start_history, history);
  // A test start adds 20 levels and random skill bonuses, replaces the start money with a million
  // and passes over the skills window.
  const bool test_start = game && game->start_money;
  if (unit && unit->skills) {
    ClassSkills& sk = *unit->skills;
    unit->level = d ? d->level : 0;
    // Set before the history's levels are added, so only the difficulty's level earns points.
    // Difficulty level 3 with history level 2 gives score 6 and final level 5.
    sk.score = 2 * unit->level;
    if (start) unit->level += start->level;
    // 5. and 6.
    if (test_start) unit->level += 20;
    if (start) {
      // Adds to the scores the unit already has. The loop ends with the shorter list, so a history
      // may name fewer skills than the unit holds.
      for (size_t j = 0; j < start->skill.size() && j < sk.skill.size(); ++j)
        if (sk.skill[j]) sk.skill[j]->score += start->skill[j] + (test_start ? eng::Random::Range(30, 50) : 0);
      for (size_t i = 0; i < start->base_skill.size() && i < sk.base_skill.size(); ++i)
        if (sk.base_skill[i]) sk.base_skill[i]->score += start->base_skill[i] + (test_start ? eng::Random::Range(10, 15) : 0);
    }
    // 7.
    info->SetHealthUnit(unit);
  }
  if (unit && h) {
    // 8. One colour for hair and beard.
    while (unit->body.size() < 6) unit->body.push_back(std::make_shared<ClassInt>());
    // Writes only the first value of a slot and creates the record or that value when missing. The
    // slot itself must exist, which the loop above ensures for 0 to 5.
    const auto look = [&](size_t part, int value) {
      auto& v = unit->body[part];
      if (!v) v = std::make_shared<ClassInt>();
      if (v->value.empty()) v->value.push_back(0);
      v->value[0] = value;
    };
    // Drawn once and stored twice; two draws could give different colours.
    const int colour = Pick(h->hair_color);
    look(4, colour);
    look(5, colour);
    // Covers head, hair and beard; slot 3, the face, is not touched and keeps its value. A part
    // the history does not list becomes 0.
    for (size_t part = 0; part < 3; ++part)
      look(part, part < h->body.size() && h->body[part] ? Pick(h->body[part]->value) : 0);
    // 9.
    for (size_t j = 0; j < h->armor.size() && j < unit->armor.size() && j < unit->item.size(); ++j) {
      // An armour slot is filled only when the history offers something for it and the unit has
      // both an item record and a non-empty armour list there.
      if (!h->armor[j] || h->armor[j]->value.empty() || !unit->item[j] || !unit->armor[j] || unit->armor[j]->value.empty())
        continue;
      unit->SetItemIndex(static_cast<int>(j), Pick(h->armor[j]->value));
      // Condition and health are written after SetItemIndex, so these values are the ones that
      // stay.
      unit->item[j]->condition = eng::Random::Range(70, 100);
      unit->item[j]->health = 100;
    }
  }
  if (h) {
    // 10.
    const int rounds = h->inventory_count * (5 - info->difficulty);
    for (size_t k = 0; k < h->inventory.size(); ++k) {
      if (!h->inventory[k] || h->inventory[k]->value.empty()) continue;
      for (int n = 0; n < rounds; ++n)
        if (eng::Random::Range(0, 3) != 0)
          info->AddInventoryOld(static_cast<int>(k), Pick(h->inventory[k]->value), eng::Random::Range(70, 100),
                                eng::Random::Range(70, 100));
    }
    // The main goods are not left to chance: each listed id is added once, whatever the
    // difficulty.
    for (size_t k = 0; k < h->inventory_main.size(); ++k)
      if (h->inventory_main[k])
        for (int id : h->inventory_main[k]->value)
          info->AddInventoryOld(static_cast<int>(k), id, eng::Random::Range(70, 100), eng::Random::Range(70, 100));
    // 11.
    if (own) {
      // The ship takes the first place in the clan's fleet; any further ships stay.
      if (own->ships.empty()) own->ships.push_back(h->ship);
      else own->ships[0] = h->ship;
    }
    // The same ship is also entered in goods list 3, even when the clan record is missing.
    info->AddInventoryOld(3, h->ship, -1, 100);
  }
  // 12.
  info->AddMoney(test_start ? 1000000 : StartMoney(slider_difficulty ? slider_difficulty->value : info->difficulty));
  // 13.
  info->CreateGlobalUnits();
  // 14.
  if (w) {
    if (test_start)
      w->ActivateWindow(false, 0, true);
    else
      w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_skills), true);
    // This is the manager's window history, not the chosen start history. It is cleared after the
    // window call, so anything that call added to it goes as well.
    w->history.clear();
  }
}

// ---- the face editor ----

int gwn_player_face::Body(size_t part) const {
  // Reading never grows the list; a missing unit, slot or value simply reads as 0.
  if (!player_unit || part >= player_unit->body.size() || !player_unit->body[part] || player_unit->body[part]->value.empty())
    return 0;
  return player_unit->body[part]->value[0];
}

// Extends the list up to the wanted slot, giving each new slot its own record so that no two share
// a value. Only the first value is replaced.
void gwn_player_face::SetBody(size_t part, int value) {
  if (!player_unit) return;
  while (player_unit->body.size() <= part) player_unit->body.push_back(std::make_shared<ClassInt>());
  auto& v = player_unit->body[part];
  if (!v) v = std::make_shared<ClassInt>();
  if (v->value.empty()) v->value.push_back(0);
  v->value[0] = value;
}

void gwn_player_face::Step(size_t part, bool next, int count) {
  // An empty choice list leaves the look alone and avoids a division by zero in the next step.
  if (count <= 0) return;
  // The second modulo is needed because C++ keeps the sign of a negative remainder. With count 5,
  // stepping back from 0 gives -1, then 4, and stepping on from 4 gives 0. A stored value beyond
  // the count is brought back into range too.
  const int v = ((Body(part) + (next ? 1 : -1)) % count + count) % count;
  SetBody(part, v);
}

sc_body_screen* gwn_player_face::Stage() {
  // Takes the manager's stage once and remembers it; the result is null when neither side has one,
  // so every caller checks.
  if (!body_screen && script_windows && script_windows->body_screen) body_screen = script_windows->body_screen;
  return body_screen.get();
}

void gwn_player_face::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  gwn::Language(language, w);
  if (!info) return;
  // The pointer is shared with the database, so edits reach the player's unit at once and leaving
  // the window does not undo them.
  player_unit = info->player_unit;
  if (sc_body_screen* stage = Stage()) stage->Activate(true, 3, 4, 0, 2);
  CreatePersonage();
  // The field runs against its name: 0 is a man, anything else a woman. It also serves as the
  // index into the hair and face resources.
  const bool man = !player_unit || player_unit->man == 0;
  if (but_man) but_man->pressed = man;
  if (but_woman) but_woman->pressed = !man;
  for (gui_inventory_simple1* grid : {hair_color.get(), beard_color.get()}) {
    if (!grid) continue;
    // Cleared first, so that reopening the window does not double the swatches.
    grid->objects.clear();
    for (size_t i = 0; i < info->color_player_hair.size(); ++i) {
      auto swatch = std::make_shared<ClassISObject>();
      // The swatch number is the palette index, the same number stored in body slots 4 and 5; this
      // lets the saved selection be restored below.
      swatch->index = static_cast<int>(i);
      swatch->image = color_texture;
      swatch->color = info->color_player_hair[i];
      grid->objects.push_back(swatch);
    }
  }
  if (hair_color) hair_color->select_num = Body(4);
  if (beard_color) beard_color->select_num = Body(5);
  // Face steps count from this copy, so it has to start at the stored face.
  face_index = Body(3);
}

// Rebuilds the figure from the unit's present data, so callers must store their change first. The
// helmet follows the tumbler; without a stage or a unit nothing happens.
void gwn_player_face::CreatePersonage() {
  if (sc_body_screen* stage = Stage(); stage && player_unit)
    stage->CreateUnit(player_unit, false, false, false, true, false, tum_helmet && tum_helmet->pressed, true, 0);
}

void gwn_player_face::NextHead(bool _next) {
  const sc_info* info = script_info.get();
  // Without a database the count is 0, so the head stays as it is.
  Step(0, _next, info ? static_cast<int>(info->player_heads.size()) : 0);
  CreatePersonage();
}

void gwn_player_face::NextHair(bool _next) {
  sc_info* info = script_info.get();
  const int man = player_unit ? player_unit->man : 0;
  // Men and women have separate hair lists, so the number of choices depends on the current sex; a
  // missing list counts as 0.
  const ResourcesTransforms* hair =
      info && man >= 0 && static_cast<size_t>(man) < info->res_hair_player.size() ? info->res_hair_player[static_cast<size_t>(man)].get()
                                                                                   : nullptr;
  Step(1, _next, hair ? static_cast<int>(hair->path.size()) : 0);
  CreatePersonage();
}

void gwn_player_face::NextBeard(bool _next) {
  // The count is fixed here rather than read from a resource list: beards run from 0 to 18, and 18
  // wraps to 0.
  Step(2, _next, 19);
  CreatePersonage();
}

void gwn_player_face::NextFace(bool _next) {
  sc_info* info = script_info.get();
  const int count = info ? static_cast<int>(info->player_faces.size()) : 0;
  if (count <= 0) return;
  // Wraps in the same way as Step, but on face_index, because the new face is put on the standing
  // figure by a texture change instead of a rebuild.
  face_index = ((face_index + (_next ? 1 : -1)) % count + count) % count;
  const int man = player_unit ? player_unit->man : 0;
  sc_body_screen* stage = Stage();
  if (stage && stage->face && man >= 0 && static_cast<size_t>(man) < info->res_tex_face.size() && info->res_tex_face[static_cast<size_t>(man)]) {
    ResourcesTextures& faces = *info->res_tex_face[static_cast<size_t>(man)];
    if (static_cast<size_t>(face_index) < faces.path.size())
      if (eng::AssetRef<eng::Texture> tex = faces.Load(face_index)) {
        // When the face has a "root" node, each of its children gets the texture; otherwise only
        // the first child does.
        if (eng::Transform* root = stage->face->Find("root"))
          for (eng::Transform* c : root->children()) outfit::SetMainTexture(c, tex);
        else if (stage->face->childCount() > 0)
          outfit::SetMainTexture(stage->face->GetChild(0), tex);
      }
  }
  // Stored even when no texture could be shown, so the next rebuild works from the new number.
  SetBody(3, face_index);
}

void gwn_player_face::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (but_man) but_man->text = LanguageText(lang, &sc_language::gwn_other, 40, but_man->text);
  if (but_woman) but_woman->text = LanguageText(lang, &sc_language::gwn_other, 41, but_woman->text);
  if (tum_helmet) tum_helmet->text = LanguageText(lang, &sc_language::object_name, 0, tum_helmet->text);
  // Leaving switches the stage off as well, and the return keeps other presses of this frame from
  // rebuilding the figure.
  if (TakeDownPressed(button_back)) {
    if (w) w->Back();
    if (sc_body_screen* stage = Stage()) stage->Activate(false, 0, 0, 0, 0);
    return;
  }
  // The tumbler's pressed state is read by CreatePersonage; here only the press event is cleared,
  // so the figure is rebuilt once per change.
  if (tum_helmet && tum_helmet->down_pressed) {
    tum_helmet->down_pressed = false;
    CreatePersonage();
  }
  // Makes the two buttons act as a pair: exactly one is lit, and pressing the lit one leaves it
  // lit. The unit is changed before the rebuild that reads it.
  const auto gender = [this](int man) {
    if (but_man) but_man->pressed = man == 0;
    if (but_woman) but_woman->pressed = man != 0;
    if (player_unit) player_unit->man = man;
    CreatePersonage();
  };
  if (TakeDownPressed(but_man)) gender(0);
  if (TakeDownPressed(but_woman)) gender(1);
  if (TakeDownPressed(button_head_left)) NextHead(false);
  if (TakeDownPressed(button_head_right)) NextHead(true);
  if (TakeDownPressed(button_hair_left)) NextHair(false);
  if (TakeDownPressed(button_hair_right)) NextHair(true);
  if (TakeDownPressed(button_beard_left)) NextBeard(false);
  if (TakeDownPressed(button_beard_right)) NextBeard(true);
  if (TakeDownPressed(button_face_left)) NextFace(false);
  if (TakeDownPressed(button_face_right)) NextFace(true);
  sc_body_screen* stage = Stage();
  const auto colour = [&](gui_inventory_simple1* grid, eng::Transform* part, size_t body, bool first_child) {
    if (!grid || !grid->selected) return;
    // Cleared before the index is checked, so an invalid choice is dropped instead of being tried
    // again each frame.
    grid->selected = false;
    const int i = grid->select_num;
    if (!info || i < 0 || static_cast<size_t>(i) >= info->color_player_hair.size()) return;
    // Hair is tinted on its first child, the beard on the node itself. With no node to tint, the
    // colour is still stored below and is there for the next rebuild.
    eng::Transform* target = part && first_child ? (part->childCount() > 0 ? part->GetChild(0) : nullptr) : part;
    if (target) outfit::SetColor(target, info->color_player_hair[static_cast<size_t>(i)]);
    SetBody(body, i);
  };
  colour(hair_color.get(), stage ? stage->hair.get() : nullptr, 4, true);
  colour(beard_color.get(), stage ? stage->beard.get() : nullptr, 5, false);
}
