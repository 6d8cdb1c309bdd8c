/*
 * Runs the window where two armies are set up, each a list of clan entries holding unit entries,
 * and hands them to the battle driver. FU_0 and FU_1 are the state; the edit methods change them
 * and build no rows themselves. Update then moves the on-screen rows toward that data a step at a
 * time and writes each bound row's team and indices, which the row passes back when pressed. Unit
 * counts flow the other way, from the input fields into the data. Activate fills the sides and the
 * catapult fields, and Play gives both to the driver and closes the window.
 */
#include "menu/widgets/wn_custom_battle.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/characters/preview/sc_body_screen.h"
#include "battle/hud/windows.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "menu/widgets/ui_kit.h"

namespace {

// UpdateElements calls this for the same parts every frame, so the state is compared first and
// SetActive runs only on a change. It switches the whole object, not just the component.
void ShowPart(eng::Component* c, bool on) {
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

std::shared_ptr<ClassGlobalTypeUnit> NewTypeUnit(int clan, int type, int count) {
  auto u = std::make_shared<ClassGlobalTypeUnit>();
  u->clan = clan;
  u->type = type;
  u->count_alive = count;
  return u;
}

template <class Row>
Row* CopyRow(eng::Transform* tpl, eng::Transform* parent) {
  if (!tpl || !parent) return nullptr;
  eng::Object* o = eng::Runtime::Get().Instantiate(*tpl->gameObject(), parent);
  o->transform().SetLocalScale({1, 1, 1});
  o->SetActive(true);
  return o->GetComponent<Row>();
}

// Names through the database; a clan or type it lacks reads as its number.
std::string ClanName(const sc_info* info, int clan) {
  try {
    if (info) return info->GetClanName(clan);
  } catch (const std::exception&) {
  }
  return std::to_string(clan);
}

// A null unit falls through to the number just as an exception does: type 3 without a record reads
// "3".
std::string TypeName(const sc_info* info, int clan, int type) {
  try {
    if (info)
      if (auto u = info->GetClanUnit(clan, type)) return info->GetUnitName(u);
  } catch (const std::exception&) {
  }
  return std::to_string(type);
}

}  // namespace

// ---- rows ----

void ui_cb_unit_element::RemoveUnit() {
  if (auto* w = script_custom_battle.get()) w->RemoveUnit(team, clan_element, unit_element);
}
// SelectUnit makes no sound itself; the click comes from SelectUnitElement, which also moves the
// highlight to this row.
void ui_cb_unit_element::SelectUnit(int s) {
  if (auto* w = script_custom_battle.get()) {
    w->SelectUnit(team, clan_element, unit_element, s);
    w->SelectUnitElement(this);
  }
}
void ui_cb_unit_element::SelectCurrentUnit() {
  if (auto* w = script_custom_battle.get()) {
    w->SelectCurrentUnit(team, clan_element, unit_element);
    w->SelectUnitElement(this);
  }
}

void ui_cb_clan_element::AddUnit() {
  if (auto* w = script_custom_battle.get()) w->AddUnit(team, clan_element);
}
void ui_cb_clan_element::SelectClan(int s) {
  if (auto* w = script_custom_battle.get()) w->SelectClan(team, clan_element, s);
}
void ui_cb_clan_element::RemoveClan() {
  if (auto* w = script_custom_battle.get()) w->RemoveClan(team, clan_element);
}

// ---- the window ----

wn_custom_battle::Side* wn_custom_battle::SideOf(int team) { return team == 0 ? &FU_0 : team == 1 ? &FU_1 : nullptr; }

std::vector<eng::Ref<ui_cb_clan_element>>* wn_custom_battle::RowsOf(int team) {
  return team == 0 ? &clan_element_0 : team == 1 ? &clan_element_1 : nullptr;
}

// A position in this list is the option number in a clan drop-down, so its order matters. With
// natives {2, 5, 7}, option 1 is clan 5, both when SelectClan reads the choice and when
// UpdateElements shows it. Without a database or a current mod the list is empty and SelectClan
// refuses every choice.
std::vector<int> wn_custom_battle::NativeClans() const {
  const sc_info* info = script_info.get();
  return info && info->current_mod ? info->current_mod->native_clans : std::vector<int>{};
}

// Types are numbered from 0, so the result is also one past the highest type. A clan out of range
// or with a null record has 0 types.
int wn_custom_battle::UnitTypes(int clan) const {
  const sc_info* info = script_info.get();
  if (!info || clan < 0 || clan >= static_cast<int>(info->clan.size()) || !info->clan[static_cast<size_t>(clan)]) return 0;
  return static_cast<int>(info->clan[static_cast<size_t>(clan)]->units.size());
}

// With `last` 40 and, say, a cap of 500, "75" gives 75, "-5" gives 0, "900" gives 500, and "12x"
// or an empty text gives 40.
int wn_custom_battle::ReadCount(const std::string& text, int last, int cap) {
  int v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  const auto r = std::from_chars(b, e, v);
  // Empty while typing, or not a whole number: the last valid count stays.
  if (text.empty() || r.ec == std::errc::invalid_argument || r.ptr != e) return last;
  // A number too long for an int leaves `v` unset, so the sign alone picks the end of the range.
  // Trailing characters were already refused above, because from_chars moves ptr past all the
  // digits even on overflow.
  if (r.ec == std::errc::result_out_of_range) return text[0] == '-' ? 0 : cap;
  return std::clamp(v, 0, cap);
}

void wn_custom_battle::Click() {
  if (eng::AudioSource* a = audio_source.get()) a->Play();
}

// Null without a window manager or a game, and also when the current driver is not an sc_fight.
// Play then only warns and still closes the window.
sc_fight* wn_custom_battle::Fight() const {
  windows* w = script_windows.get();
  return w && w->script_game ? dynamic_cast<sc_fight*>(w->script_game->scrip_fight.get()) : nullptr;
}

sc_body_screen* wn_custom_battle::BodyScreen() const {
  windows* w = script_windows.get();
  return w ? w->script_body_screen.get() : nullptr;
}

// A lookup that throws or finds nothing leaves the screen as it is, since CreateUnit is reached
// only with a unit.
void wn_custom_battle::Portrait(int clan, int type) {
  sc_body_screen* screen = BodyScreen();
  const sc_info* info = script_info.get();
  if (!screen || !info) return;
  std::shared_ptr<ClassGlobalUnit> unit;
  try {
    unit = info->GetClanUnit(clan, type);
  } catch (const std::exception&) {
  }
  if (unit) screen->CreateUnit(unit, true, true, true, false, true, true, true, 0);
}

// The sides are settled before the rest, because the portrait shows the first unit of side 0 and
// the driver's catapult numbers, read at the end, can come from CustomBattleArmies. Without a
// driver both catapult fields start at 10.
void wn_custom_battle::Activate() {
  sc_fight* fight = Fight();
  // Starting sides: the window's own from its scene, else those the driver already holds,
  // else the battle's two team clans.
  if (FU_0.empty() && FU_1.empty() && fight) {
    // The driver's own sides come with its catapults (the battle manager's count).
    if (fight->FU_0.empty() && fight->FU_1.empty() && fight->script_info) fight->CustomBattleArmies();
    FU_0 = fight->FU_0;
    FU_1 = fight->FU_1;
  }
  if (FU_0.empty() && FU_1.empty() && script_info) sc_fight::CustomBattleSides(*script_info, FU_0, FU_1);
  if (sc_body_screen* screen = BodyScreen()) screen->Activate(true, 1, 0, 0, 0);
  if (!FU_0.empty() && FU_0.front() && !FU_0.front()->unit.empty() && FU_0.front()->unit.front())
    Portrait(FU_0.front()->unit.front()->clan, FU_0.front()->unit.front()->type);
  for (int t = 0; t < 2; ++t)
    if (eng::UI::InputField* f = catapults_count[static_cast<size_t>(t)].get())
      f->SetTextWithoutNotify(std::to_string(fight ? (t == 0 ? fight->catapults_0 : fight->catapults_1) : 10));
}

void wn_custom_battle::Update() {
  UpdateElements(0);
  UpdateElements(1);
}

// Only the data grows here; UpdateElements makes the row later. The new entry is clan 1 with 100
// units of type 0.
void wn_custom_battle::AddClan(int team) {
  Click();
  Side* side = SideOf(team);
  if (!side) return;
  auto entry = std::make_shared<ClassGlobalMapUnit>();
  entry->clan = 1;
  entry->unit.push_back(NewTypeUnit(1, 0, 100));
  side->push_back(entry);
}
void wn_custom_battle::AddClanFU_0() { AddClan(0); }
void wn_custom_battle::AddClanFU_1() { AddClan(1); }

// The first entry is kept by UpdateElements hiding its minus button, not by a test here.
void wn_custom_battle::RemoveClan(int team, int i) {
  Click();
  Side* side = SideOf(team);
  if (side && i >= 0 && i < static_cast<int>(side->size())) side->erase(side->begin() + i);
}

void wn_custom_battle::SelectClan(int team, int i, int select) {
  Side* side = SideOf(team);
  const std::vector<int> natives = NativeClans();
  if (!side || i < 0 || i >= static_cast<int>(side->size()) || select < 0 || select >= static_cast<int>(natives.size())) {
    eng::LogWarning("wn_custom_battle: no clan choice " + std::to_string(select) + " for entry " + std::to_string(i));
    return;
  }
  ClassGlobalMapUnit& entry = *(*side)[static_cast<size_t>(i)];
  entry.clan = natives[static_cast<size_t>(select)];
  // A new clan discards the entry's units and builds others: a clan with 4 types gives types 1, 2
  // and 3 at 100 each. On team 0 an entry marked `player` first gets a single unit of type 0.
  entry.unit.clear();
  if (team == 0 && entry.player) entry.unit.push_back(NewTypeUnit(entry.clan, 0, 1));
  for (int t = 1; t < UnitTypes(entry.clan); ++t) entry.unit.push_back(NewTypeUnit(entry.clan, t, 100));
  // The click comes last, so a refused choice logs and stays silent; AddClan, RemoveClan, AddUnit
  // and RemoveUnit click before their checks.
  Click();
}

void wn_custom_battle::AddUnit(int team, int i) {
  Click();
  Side* side = SideOf(team);
  if (!side || i < 0 || i >= static_cast<int>(side->size())) return;
  ClassGlobalMapUnit& entry = *(*side)[static_cast<size_t>(i)];
  entry.unit.push_back(NewTypeUnit(entry.clan, 0, 100));
}

void wn_custom_battle::RemoveUnit(int team, int i, int j) {
  Click();
  Side* side = SideOf(team);
  if (!side || i < 0 || i >= static_cast<int>(side->size())) return;
  auto& units = (*side)[static_cast<size_t>(i)]->unit;
  if (j >= 0 && j < static_cast<int>(units.size())) units.erase(units.begin() + j);
}

// The option number is stored directly as the unit's type, which holds because UpdateElements
// names the options by type 0, 1, 2... in order.
void wn_custom_battle::SelectUnit(int team, int i, int j, int select) {
  Side* side = SideOf(team);
  if (!side || i < 0 || i >= static_cast<int>(side->size())) return;
  auto& units = (*side)[static_cast<size_t>(i)]->unit;
  if (j < 0 || j >= static_cast<int>(units.size())) return;
  units[static_cast<size_t>(j)]->type = select;
  Portrait(units[static_cast<size_t>(j)]->clan, select);
}

void wn_custom_battle::SelectCurrentUnit(int team, int i, int j) {
  Side* side = SideOf(team);
  if (!side || i < 0 || i >= static_cast<int>(side->size())) return;
  const auto& units = (*side)[static_cast<size_t>(i)]->unit;
  if (j >= 0 && j < static_cast<int>(units.size()) && units[static_cast<size_t>(j)])
    Portrait(units[static_cast<size_t>(j)]->clan, units[static_cast<size_t>(j)]->type);
}

// The old highlight is cleared before `current_unit_element` moves, or the reference to it would
// be lost. This order also keeps a row lit when it is picked twice.
void wn_custom_battle::SelectUnitElement(ui_cb_unit_element* element) {
  if (ui_cb_unit_element* old = current_unit_element.get(); old && old->select) old->select->SetEnabled(false);
  current_unit_element = element;
  if (element && element->select) element->select->SetEnabled(true);
  Click();
}

// Takes one step per call. While the clan counts differ, one clan row is added or dropped and
// nothing is bound; once they agree, each clan row does the same with its unit rows, and each unit
// row with its drop-down options. An entry with 3 units and no unit rows gains one in each of
// three calls, and the fourth binds them.
void wn_custom_battle::UpdateElements(int team) {
  Side* side = SideOf(team);
  auto* rows = RowsOf(team);
  if (!side || !rows) return;
  count[static_cast<size_t>(team)] = 0;
  const sc_info* info = script_info.get();
  const std::vector<int> natives = NativeClans();
  const auto clan_color = [info](int c) {
    return info && c >= 0 && c < static_cast<int>(info->clan.size()) && info->clan[static_cast<size_t>(c)]
               ? info->clan[static_cast<size_t>(c)]->color
               : eng::Color::white();
  };
  eng::RectTransform* holder = content[static_cast<size_t>(team)].get();
  if (side->size() > rows->size()) {
    auto* row = CopyRow<ui_cb_clan_element>(clan_element.get(), holder ? holder->transform() : nullptr);
    if (!row) {
      eng::LogOnce(eng::LogLevel::Warning, "wn_custom_battle: no clan row template");
      return;
    }
    if (row->drop_down) {
      row->drop_down->ClearOptions();
      std::vector<std::string> names;
      for (int c : natives) names.push_back(ClanName(info, c));
      row->drop_down->AddOptions(names);
    }
    if (ui_drop_down_controller* dc = row->drop_down_controller.get()) {
      // Colours go in by the same `natives` order as the names, so element 1 belongs to option 1.
      dc->element.clear();
      for (int c : natives) {
        const eng::Color k = clan_color(c);
        dc->AddElement(k.r, k.g, k.b, k.a);
      }
    }
    rows->emplace_back(row);
    if (eng::RectTransform* plus = button_plus[static_cast<size_t>(team)].get()) plus->transform()->SetAsLastSibling();
  } else if (side->size() < rows->size()) {
    if (ui_cb_clan_element* last = rows->back().get()) eng::Runtime::Get().Destroy(last->gameObject());
    // Popped even when the reference is already dead, so the counts still come to agree.
    rows->pop_back();
  } else {
    for (size_t i = 0; i < side->size(); ++i) {
      ui_cb_clan_element* row = (*rows)[i].get();
      ClassGlobalMapUnit* entry = (*side)[i].get();
      if (!row || !entry) continue;
      ShowPart(row->tra_minus.get(), i != 0);
      row->team = team;
      row->clan_element = static_cast<int>(i);
      row->script_custom_battle = this;
      const auto at = std::find(natives.begin(), natives.end(), entry->clan);
      if (row->drop_down) {
        // Set without notifying because this runs every frame: a change event reaching SelectClan
        // would rebuild the entry's units.
        row->drop_down->SetValueWithoutNotify(at == natives.end() ? 0 : static_cast<int>(at - natives.begin()));
        row->drop_down->RefreshShownValue();
      }
      if (row->text) row->text->color = clan_color(entry->clan);
      if (entry->unit.size() == row->unit_element.size()) {
        const int types = UnitTypes(entry->clan);
        for (size_t j = 0; j < entry->unit.size(); ++j) {
          ClassGlobalTypeUnit* unit = entry->unit[j].get();
          ui_cb_unit_element* u = row->unit_element[j].get();
          if (!unit || !u) continue;
          // The first unit of team 0's first entry shows an avatar in place of a count field. Its
          // count_alive is not read from input but still adds to the total.
          const bool hero = team == 0 && i == 0 && j == 0;
          if (hero) {
            ShowPart(u->tra_minus.get(), false);
            ShowPart(u->tra_avatar.get(), true);
            ShowPart(u->tra_count.get(), false);
            if (u->avatar && script_info_simple)
              if (auto a = script_info_simple->GetAvatar(); a && a->sprite) u->avatar->sprite = a->sprite->Load();
          } else {
            ShowPart(u->tra_minus.get(), !(i == 0 && j == 0));
            ShowPart(u->tra_avatar.get(), false);
            ShowPart(u->tra_count.get(), true);
            // Read on each frame the row is bound, not on a change event; an empty field keeps the
            // previous count.
            if (u->count) unit->count_alive = ReadCount(u->count->text, unit->count_alive, kMaxCount);
          }
          u->team = team;
          u->clan_element = static_cast<int>(i);
          u->unit_element = static_cast<int>(j);
          u->script_custom_battle = this;
          if (eng::UI::Dropdown* d = u->drop_down.get()) {
            // Options grow or shrink by one a frame until there is one per unit type, and only
            // then are the texts and the value set. The max keeps the clamp's upper bound from
            // being -1 when a clan has no types.
            const int options = static_cast<int>(d->options.size());
            if (options == types) {
              for (int k = 0; k < types; ++k)
                d->options[static_cast<size_t>(k)].text = TypeName(info, entry->clan, k);
              d->SetValueWithoutNotify(std::clamp(unit->type, 0, std::max(0, options - 1)));
              d->RefreshShownValue();
            } else if (options < types) {
              d->AddOptions(std::vector<std::string>{""});
            } else {
              d->options.pop_back();
            }
          }
          count[static_cast<size_t>(team)] += unit->count_alive;
        }
      } else if (entry->unit.size() > row->unit_element.size()) {
        auto* u = CopyRow<ui_cb_unit_element>(unit_element.get(), row->content ? row->content->transform() : nullptr);
        if (!u) continue;
        const size_t j = row->unit_element.size();
        // The field must hold the unit's count before the row is bound, because binding reads the
        // field back into count_alive and the template's own text would replace it.
        if (u->count) u->count->SetTextWithoutNotify(std::to_string(entry->unit[j] ? entry->unit[j]->count_alive : 0));
        row->unit_element.emplace_back(u);
        if (row->button_plus) row->button_plus->transform()->SetAsLastSibling();
      } else {
        // back() is valid here: this branch means there are more rows than units, so at least one
        // row.
        if (ui_cb_unit_element* last = row->unit_element.back().get()) eng::Runtime::Get().Destroy(last->gameObject());
        row->unit_element.pop_back();
      }
    }
  }
  if (eng::UI::Text* t = text_count[static_cast<size_t>(team)].get()) t->text = std::to_string(count[static_cast<size_t>(team)]);
}

// The catapult fields are read only now, with the driver's present number as the fallback, so an
// empty field leaves it unchanged. Unit counts need no reading here, as UpdateElements puts them
// into the sides.
void wn_custom_battle::Play() {
  windows* w = script_windows.get();
  if (sc_fight* fight = Fight()) {
    fight->FU_0 = FU_0;
    fight->FU_1 = FU_1;
    for (int t = 0; t < 2; ++t) {
      int& c = t == 0 ? fight->catapults_0 : fight->catapults_1;
      if (eng::UI::InputField* f = catapults_count[static_cast<size_t>(t)].get()) c = ReadCount(f->text, c, kMaxCatapults);
    }
  } else {
    eng::LogWarning("wn_custom_battle: no battle driver to hand the sides to");
  }
  if (sc_body_screen* screen = BodyScreen()) screen->Activate(false, 1, 0, 0, 0);
  if (w) w->ActivateWindow(EnumWindow::none);
}

// Gives the window only while it is the current one. A table too short for the enum value, a null
// entry or a window object without this component also gives null.
wn_custom_battle* wn_custom_battle::Open() {
  eng::Object* o = eng::Object::Find("Game");
  const sc_game* game = o ? o->GetComponent<sc_game>() : nullptr;
  windows* w = game ? game->script_windows.get() : nullptr;
  if (!w || w->current_window != EnumWindow::custom_battle) return nullptr;
  const size_t id = static_cast<size_t>(EnumWindow::custom_battle);
  const ClassWindow* e = id < w->window.size() ? w->window[id].get() : nullptr;
  return e && e->window ? e->window->gameObject()->GetComponent<wn_custom_battle>() : nullptr;
}

// False means the window was not open and nothing was done; true means Play ran, even if it found
// no driver.
bool wn_custom_battle::PlayUnattended() {
  wn_custom_battle* setup = Open();
  if (!setup) return false;
  setup->Play();
  return true;
}

void ui_cb_unit_element::Reflect(eng::TypeBuilder<ui_cb_unit_element>& t) {
  using T = ui_cb_unit_element;
  // `team`, `clan_element`, `unit_element` and `script_custom_battle` are not registered;
  // UpdateElements writes them whenever the row is bound.
  t.Field("avatar", &T::avatar)
      .Field("select", &T::select)
      .Field("drop_down", &T::drop_down)
      .Field("count", &T::count)
      .Field("tra_avatar", &T::tra_avatar)
      .Field("tra_count", &T::tra_count)
      .Field("tra_minus", &T::tra_minus)
      .Method("RemoveUnit", &T::RemoveUnit)
      .Method("SelectUnit", &T::SelectUnit)
      .Method("SelectCurrentUnit", &T::SelectCurrentUnit);
}
ENG_DEFINE_COMPONENT(ui_cb_unit_element)

void ui_cb_clan_element::Reflect(eng::TypeBuilder<ui_cb_clan_element>& t) {
  using T = ui_cb_clan_element;
  t.Field("text", &T::text)
      .Field("drop_down", &T::drop_down)
      .Field("drop_down_controller", &T::drop_down_controller)
      .Field("content", &T::content)
      .Field("button_plus", &T::button_plus)
      .Field("tra_minus", &T::tra_minus)
      .Method("AddUnit", &T::AddUnit)
      .Method("SelectClan", &T::SelectClan)
      .Method("RemoveClan", &T::RemoveClan);
}
ENG_DEFINE_COMPONENT(ui_cb_clan_element)

void wn_custom_battle::Reflect(eng::TypeBuilder<wn_custom_battle>& t) {
  using T = wn_custom_battle;
  // `clan_element` and `unit_element` are the templates that CopyRow copies, not indices as in the
  // rows. The lists of live rows, clan_element_0 and clan_element_1, are not registered.
  t.Field("content", &T::content)
      .Field("button_plus", &T::button_plus)
      .Field("text_count", &T::text_count)
      .Field("catapults_count", &T::catapults_count)
      .Field("clan_element", &T::clan_element)
      .Field("unit_element", &T::unit_element)
      .Field("audio_source", &T::audio_source)
      .Field("FU_0", &T::FU_0)
      .Field("FU_1", &T::FU_1)
      .Method("AddClanFU_0", &T::AddClanFU_0)
      .Method("AddClanFU_1", &T::AddClanFU_1)
      .Method("Play", &T::Play);
}
ENG_DEFINE_COMPONENT(wn_custom_battle)
