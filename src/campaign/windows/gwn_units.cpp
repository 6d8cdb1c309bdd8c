// The army window: recruiting from a town's volunteers or tavern, upgrading experienced
// soldiers and the selected soldier's portrait and bars.
#include "campaign/windows/gwn_units.h"

#include <algorithm>
#include <stdexcept>

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/runtime.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace gwn_army {

// Each index is tested for below zero before the cast to size_t, then against the size, so a group
// with a stale clan or type gives null instead of reading past the table. The result is the shared
// template itself, not a copy: changing it changes every group of that clan and type.
std::shared_ptr<ClassGlobalUnit> Template(const sc_info* info, const ClassGlobalTypeUnit* group) {
  if (!info || !group || group->clan < 0 || static_cast<size_t>(group->clan) >= info->clan.size()) return nullptr;
  const ClassClan* clan = info->clan[static_cast<size_t>(group->clan)].get();
  if (!clan || group->type < 0 || static_cast<size_t>(group->type) >= clan->units.size()) return nullptr;
  return clan->units[static_cast<size_t>(group->type)];
}

// Uses a temporary group on the stack to go through the same bounds checks as other soldiers.
// Because the shared pointer itself comes back, callers can compare it with another template to
// recognise the player.
std::shared_ptr<ClassGlobalUnit> Player(const sc_info* info) {
  ClassGlobalTypeUnit me;
  me.clan = 0;
  me.type = 0;
  return Template(info, &me);
}

int Armor(const sc_info* info, const std::shared_ptr<ClassGlobalUnit>& unit, bool weapon) {
  if (!info || !unit) return 0;
  try {
    return info->CalculateArmor(unit, weapon);
  } catch (const std::exception&) {
    // An object number the catalogue lacks: the bar shows no armour rather than stop the window.
    return 0;
  }
}

int RecruitPrice(const sc_info* info, const ClassGlobalUnit& unit, int unit_price) {
  int equipment = 0;
  if (unit.clan == 0 && info) {
    int sum = 0;
    // Items with an unknown object number or an empty catalogue slot add nothing to the price.
    for (const auto& i : unit.item)
      if (i && i->index >= 0 && static_cast<size_t>(i->index) < info->objects.size() && info->objects[static_cast<size_t>(i->index)])
        sum += info->objects[static_cast<size_t>(i->index)]->price;
    // Integer division drops the remainder: items worth 2350 add 23. With price_index 2, level 5
    // and unit_price 5 the second part is 50, so the soldier costs 73; one from another clan would
    // cost just the 50.
    equipment = sum / 100;
  }
  return equipment + unit.price_index * unit.level * unit_price;
}

void SetBar(gui_bar* bar, const std::string& text, float value, float full) {
  if (!bar) return;
  bar->text = text;
  // The filled part goes into count_1 and the full length into count_0; swapping them would turn
  // the bar's proportion upside down.
  bar->count_1 = value;
  bar->count_0 = full;
}

void ShowStats(const sc_language* lang, const std::vector<eng::Ref<gui_label>>& label,
               const std::vector<eng::Ref<gui_bar>>& bar, const ClassGlobalUnit& unit, int armor) {
  // Captions 0 to 3 take text rows 2 to 5. A shorter label vector just shows fewer of them.
  for (size_t i = 0; i < label.size() && i < 4; ++i)
    if (gui_label* l = label[i].get())
      l->text = LanguageText(lang, &sc_language::window_level, 2 + static_cast<int>(i), l->text);
  // The text is scaled down but the bar keeps the raw number: health 873 reads 87/100 on a bar
  // filled 873 of 1000.
  if (bar.size() > 0) SetBar(bar[0].get(), std::to_string(unit.health / 10) + "/100", static_cast<float>(unit.health), 1000);
  // Power is strength, which grows to 30; accuracy the best of the ranged skills.
  int power = 0, accuracy = 0;
  try {
    // Strength 18 gives 60 and 30 gives 100; 35 would give 116 and is clamped. Power is set before
    // the ranged skills are read, so if one of those throws, power keeps its value and accuracy
    // stays 0.
    power = std::clamp(unit.GetBaseSkill(EnumBaseSkill::Strength) * 100 / 30, 0, 100);
    accuracy = std::clamp(std::max({unit.GetSkill(EnumSkill::Bow), unit.GetSkill(EnumSkill::Crossbow),
                                    unit.GetSkill(EnumSkill::Throwing)}),
                          0, 100);
  } catch (const std::exception&) {
    // A type without its skill table shows empty bars.
  }
  const int values[] = {power, accuracy};
  // Bars 1 and 2 take values 0 and 1, since bar 0 is already used for health.
  for (size_t i = 1; i < 3 && i < bar.size(); ++i)
    SetBar(bar[i].get(), std::to_string(values[i - 1]) + "/100", static_cast<float>(values[i - 1]), 100);
  // Armour 240 reads 48/100 while the bar is filled 240 of 500.
  if (bar.size() > 3)
    SetBar(bar[3].get(), LanguageText(lang, &sc_language::window_level, 5) + " - " + std::to_string(armor / 5) + "/100",
           static_cast<float>(armor), 500);
}

void ShowArmed(sc_body_screen* body, const std::shared_ptr<ClassGlobalUnit>& unit) {
  if (body && unit) body->CreateUnit(unit, true, true, true, false, true, true, true, 0);
}

int Count(const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& groups) {
  int n = 0;
  for (const auto& g : groups)
    if (g) n += g->count;
  return n;
}

std::string Text(const sc_language* lang, std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
  return LanguageText(lang, table, row);
}

int Last(const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& groups) {
  // An empty list gives 0, not -1, so that std::clamp(i, 0, Last(groups)) has valid bounds. Row 0
  // does not exist then, so callers must still test for an empty list before indexing.
  return std::max(0, static_cast<int>(groups.size()) - 1);
}

}  // namespace gwn_army

namespace {

void UnitsShow(const eng::Ref<eng::Transform>& t, bool on) {
  // Comparing with activeSelf first makes repeated calls harmless: the object is switched just
  // when its state differs.
  if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}

void UnitsEnable(const eng::Ref<gui_button2>& b, bool on) {
  if (b) b->SetEnabled(on);
}

// A press of a button the player can see: a disabled or hidden one is not drawn.
bool UnitsPressed(const eng::Ref<gui_button2>& b) {
  if (!b || !b->enabled() || !b->gameObject()->activeInHierarchy()) {
    // The flag is cleared even though the press is refused; otherwise a press left on a hidden
    // button would fire as soon as the button came back.
    if (b) b->down_pressed = false;
    return false;
  }
  return TakeDownPressed(b);
}

// Experience equal to the maximum is enough here, and a type with no next types is at the end of
// its line.
bool UnitsUpgradable(const ClassGlobalTypeUnit& g, const ClassGlobalUnit* t) {
  return t && t->next_solder && !t->next_solder->empty() && g.experience >= g.experience_max;
}

}  // namespace

global_windows* gwn_units::Manager() {
  // The scene is searched while the link is empty, then the found manager is reused.
  if (!script_global_windows) script_global_windows = eng::Runtime::Get().FindObjectOfType<global_windows>();
  return script_global_windows.get();
}

sc_global_game* gwn_units::GameLink() {
  if (!script_game) {
    global_windows* w = Manager();
    // The manager's game has priority; the global instance serves when there is no manager or it
    // has no game.
    script_game = w && w->script_game ? w->script_game : sc_global_game::instance;
  }
  return script_game.get();
}

sc_global_unit* gwn_units::PlayerArmy() {
  sc_global_game* g = GameLink();
  // Comes from the game rather than from global_unit, because the window may be showing a town's
  // list or another army while recruits join the player's.
  return g ? g->script_unit.get() : nullptr;
}

sc_body_screen* gwn_units::Stage() {
  if (!body_screen)
    if (global_windows* w = Manager()) body_screen = w->body_screen;
  return body_screen.get();
}

// Points into global_unit's own vector. Adding or erasing groups leaves this pointer valid, but
// replacing global_unit can leave it dangling, so fetch it again after that.
gwn_units::Groups* gwn_units::Shown() { return global_unit ? &global_unit->unit : nullptr; }

void gwn_units::BuildPortrait() {
  sc_body_screen* body = Stage();
  global_windows* w = Manager();
  // With no soldier the stage is left as it was; callers that need it empty call DestroyUnit
  // themselves.
  if (!body || !unit) return;
  if (avatars) {
    body->Activate(true, 3, 4, 0, 2);
    body->CreateUnit(unit, false, false, false, true, false, false, true, 0);
  } else {
    body->Activate(true, 1, 0, 0, w ? w->body_screen_interior : 0);
    gwn_army::ShowArmed(body, unit);
  }
}

void gwn_units::AddSkills() {
  global_windows* w = Manager();
  if (!w || !unit) return;
  try {
    // Only std::out_of_range is absorbed, so a skill number missing from a table costs the list
    // and not the window; other exceptions pass through.
    w->AddSkills(skills.get(), unit);
  } catch (const std::out_of_range& e) {
    eng::LogWarning(std::string("gwn_units: the skills cannot be listed: ") + e.what());
  }
}

void gwn_units::Activate() {
  global_windows* w = Manager();
  sc_info* info = script_info.get();
  if (!w || !info) return eng::LogWarning("gwn_units: opened without its manager or database");
  if (sc_global_unit* army = PlayerArmy()) army->SetSquadSkills();
  max_units = info->GetLidership();
  // The squad bar counts the player's own army, so it is switched off while another unit's squad
  // is shown.
  if (bar_squad) bar_squad->SetEnabled(w->type_units != EnumGwnTypeUnits::squad_other);
  UnitsShow(recruit, w->type_units == EnumGwnTypeUnits::volunteers || w->type_units == EnumGwnTypeUnits::tavern);
  global_unit = w->global_unit;
  // Dropped before the new army is looked at, so that an empty army does not keep the soldier from
  // the previous opening.
  unit.reset();
  if (global_unit && !global_unit->unit.empty()) {
    // The first group is shown at once, without waiting for Update to handle a selection.
    unit = gwn_army::Template(info, global_unit->unit.front().get());
    BuildPortrait();
  } else if (sc_body_screen* body = Stage()) {
    body->DestroyUnit();
  }
  AddSkills();
  CheckUpgrade();
  ColculateSolders();
  w->SelectList(0, 0);
  if (list) {
    list->Reset();
    list->global_unit = global_unit;
    list->select_index = 0;
    if (!list->script_info) list->script_info = script_info;
    if (!list->language) list->language = language;
    if (!list->script_global_windows) list->script_global_windows = w;
  }
  if (list_upgrade) {
    // The two lists report to different manager slots: the groups to list_index_0, the upgrade
    // choices to list_index_1.
    list_upgrade->select_index = 1;
    if (!list_upgrade->script_global_windows) list_upgrade->script_global_windows = w;
  }
}

void gwn_units::SetUnit() {
  global_windows* w = Manager();
  Groups* groups = Shown();
  global_type_unit.reset();
  if (!w || !groups || groups->empty()) return;
  // The clamped row is written back to the manager, so the other methods see it too: with three
  // groups, row 5 becomes 2. Without the empty test above, the next line would read a missing
  // element.
  w->list_index_0 = std::clamp(w->list_index_0, 0, gwn_army::Last(*groups));
  global_type_unit = (*groups)[static_cast<size_t>(w->list_index_0)];
  // When the group has no template, unit keeps its earlier value, while global_type_unit already
  // points to the new group.
  if (auto t = gwn_army::Template(script_info.get(), global_type_unit.get())) unit = t;
}

void gwn_units::SetUpgradeButtons(bool on) {
  UnitsEnable(button_upgrade, on);
  UnitsEnable(button_upgrade_type_random, on);
}

void gwn_units::SelectionChanged() {
  global_windows* w = Manager();
  sc_info* info = script_info.get();
  // Computed once per selection and stored, because Update draws the armour bar from this field
  // every frame.
  armor = gwn_army::Armor(info, unit, false);
  defence = gwn_army::Armor(info, unit, true);
  BuildPortrait();
  // The upgrade choices belong to the group selected before, so the window with them is closed.
  ActivateUpgrateWindow(false);
  // Only the player's own soldiers are his to upgrade; entry 0 is the player himself.
  const bool own = global_unit && info && global_unit == info->player_global_unit;
  const ClassGlobalTypeUnit* g = global_type_unit.get();
  const bool upgrade = own && g && unit && g->experience > g->experience_max && w && w->list_index_0 != 0 &&
                       unit->next_solder && !unit->next_solder->empty();
  SetUpgradeButtons(upgrade);
  // Must follow SetUpgradeButtons, which may just have switched the button off. A hero with skill
  // points to spend needs it on even without next types, since for a hero it opens the skills
  // window.
  if (own && unit && unit->hero && unit->skills && unit->skills->score > 0) UnitsEnable(button_upgrade, true);
  if (inventory && inventory->gameObject()->activeInHierarchy() && unit && unit->booty)
    inventory->objects = std::make_shared<std::vector<std::shared_ptr<ClassInventoryItem>>>(
        Functions::ReturnInvetoryItem(*unit->booty, -1, -1));
  AddSkills();
}

void gwn_units::Recruit(const std::shared_ptr<ClassGlobalTypeUnit>& type_unit, const std::shared_ptr<ClassGlobalUnit>& _unit) {
  global_windows* w = Manager();
  sc_info* info = script_info.get();
  Groups* groups = Shown();
  // type_unit must be the caller's own copy of the pointer, not a reference to the element in the
  // list: std::erase at the end compares with it while moving elements.
  if (!w || !info || !groups || groups->empty() || !type_unit || !_unit) return;
  // Only a town's volunteers and tavern are for hire.
  if (w->type_units != EnumGwnTypeUnits::volunteers && w->type_units != EnumGwnTypeUnits::tavern) return;
  const ClassGlobalMapUnit* army = info->player_global_unit.get();
  if (!army) return;
  const int price = gwn_army::RecruitPrice(info, *_unit, w->unit_price);
  // Money, room and level are tested in this order before anything changes, so a refusal shows one
  // help message and costs nothing.
  if (info->money < price) return w->Help(0, true);
  if (army->unit_count >= max_units) return w->Help(3, false);
  const auto me = gwn_army::Player(info);
  const int level = me ? me->level : 0;
  // With player level 5 and difficulty 1 the limit is 5 + 8 - 2 = 11: a level 11 soldier may be
  // hired, a level 12 one is refused. Each step of difficulty lowers the limit by two.
  if (level + 8 - 2 * info->difficulty < _unit->level) return w->Help(6, false);
  if (sc_global_game* g = GameLink()) g->AddMoney(-price, true);
  else info->money -= price;
  if (sc_global_unit* s = PlayerArmy()) s->AddSoldersSingle(type_unit, false);
  type_unit->AddCount(-1);
  // An emptied group leaves the list, which shifts the groups after it down by one; loops over the
  // list have to allow for that.
  if (type_unit->count <= 0) std::erase(*groups, type_unit);
}

void gwn_units::UpdateRecruit() {
  global_windows* w = Manager();
  if (!w || !global_unit) return;
  global_unit->ColculateSolders();
  if (!global_unit->unit.empty()) w->SelectList(w->list_index_0, 0);
  // Hiring the last soldier of the last group shortens the list: with four groups and row 3
  // selected, three remain and the row becomes 2.
  w->list_index_0 = std::clamp(w->list_index_0, 0, gwn_army::Last(global_unit->unit));
  if (list) list->select_num = w->list_index_0;
  // With nobody left to hire, the panel, both soldier links and the portrait go together; Update
  // stops refreshing the soldier once the list is empty, so they would otherwise stay.
  if (global_unit->unit.empty()) {
    UnitsShow(recruit, false);
    unit.reset();
    global_type_unit.reset();
    if (sc_body_screen* body = Stage()) body->DestroyUnit();
  }
}

void gwn_units::ColculateSolders() {
  global_windows* w = Manager();
  if (!label_count || !w || !global_unit) return;
  const sc_language* lang = language.get();
  int total = 0, alive = 0;
  for (const auto& g : global_unit->unit)
    if (g) {
      total += g->count;
      alive += g->count_alive;
    }
  const std::string n = std::to_string(total);
  if (w->type_units == EnumGwnTypeUnits::tavern)
    label_count->text = gwn_army::Text(lang, &sc_language::gwn_town, 1) + " (" + n + ")";
  else if (w->type_units == EnumGwnTypeUnits::volunteers)
    label_count->text = gwn_army::Text(lang, &sc_language::gwn_town, 14) + " (" + n + ")";
  else if (alive != total)
    label_count->text = global_unit->name_text + " (" + std::to_string(alive) + "/" + n + ")";
  else
    label_count->text = global_unit->name_text + " (" + n + ")";
}

void gwn_units::ActivateUpgrateWindow(bool activate) {
  if (sc_body_screen* body = Stage())
    if (body->buttons) body->buttons->gameObject()->SetActive(!activate);
  UnitsShow(upgrade_window, activate);
}

// Moves a soldier of one group into a next type, chosen at random or by list_index_1, for the
// player's own army only. return_true means the group still has experience for another step,
// return_break means stop, and return_restart means the group was removed and later positions have
// shifted.
EnumReturnVoid gwn_units::Upgrade(int _unit, bool random) {
  global_windows* w = Manager();
  sc_info* info = script_info.get();
  Groups* groups = Shown();
  if (!w || !info || !groups || _unit < 0 || static_cast<size_t>(_unit) >= groups->size() ||
      global_unit != info->player_global_unit)
    return EnumReturnVoid::return_break;
  // Held as a copy, so the group stays alive and readable after it is erased from the list below.
  const std::shared_ptr<ClassGlobalTypeUnit> g = (*groups)[static_cast<size_t>(_unit)];
  const auto from = gwn_army::Template(info, g.get());
  if (!g || !from || !from->next_solder || from->next_solder->empty()) return EnumReturnVoid::return_break;
  const std::vector<int>& next = *from->next_solder;
  const int r = random ? eng::Random::Range(0, static_cast<int>(next.size())) : w->list_index_1;
  // Covers a selected row that does not belong to this soldier's next types.
  if (r < 0 || static_cast<size_t>(r) >= next.size()) return EnumReturnVoid::return_break;
  auto target = std::make_shared<ClassGlobalTypeUnit>();
  // An upgrade stays in the same clan; just the type changes.
  target->clan = g->clan;
  target->type = next[static_cast<size_t>(r)];
  const auto to = gwn_army::Template(info, target.get());
  if (!to) {
    eng::LogWarning("gwn_units: upgrade target " + std::to_string(target->type) + " is not in the content");
    return EnumReturnVoid::return_break;
  }
  // Equipment is not charged here, unlike in RecruitPrice: price_index 3, level 6 and unit_price 5
  // cost 90.
  const int price = to->price_index * to->level * w->unit_price;
  if (info->money < price) {
    w->Help(0, true);
    return EnumReturnVoid::return_break;
  }
  if (sc_global_game* game = GameLink()) game->AddMoney(-price, true);
  else info->money -= price;
  Functions::UpgrateGlobalTypeUnit(*groups, target, _unit);
  // The surplus is kept: 250 with a maximum of 100 leaves 150 and the result is return_true; 120
  // leaves 20 and the result is return_break.
  g->experience -= g->experience_max;
  const auto recount = [this] {
    global_unit->ColculateSolders();
    // The army record and its unit on the map keep separate totals, so both are counted again when
    // the map unit exists.
    if (sc_global_unit* s = global_unit->script_unit.get()) s->ColculateSolders();
  };
  if (g->count <= 0) {
    std::erase(*groups, g);
    recount();
    SetUpgradeButtons(false);
    ActivateUpgrateWindow(false);
    return EnumReturnVoid::return_restart;
  }
  recount();
  if (g->experience >= g->experience_max) return EnumReturnVoid::return_true;
  SetUpgradeButtons(false);
  ActivateUpgrateWindow(false);
  return EnumReturnVoid::return_break;
}

void gwn_units::UpdateUpgrade() {
  global_windows* w = Manager();
  if (!w || !global_unit) return;
  w->list_index_0 = std::clamp(w->list_index_0, 0, gwn_army::Last(global_unit->unit));
  if (list) list->select_num = w->list_index_0;
  CheckUpgrade();
}

void gwn_units::CheckUpgrade() {
  sc_info* info = script_info.get();
  bool any = false;
  if (global_unit && info && global_unit == info->player_global_unit)
    for (const auto& g : global_unit->unit)
      if (g && g->experience > g->experience_max)
        if (auto t = gwn_army::Template(info, g.get()); t && t->next_solder && !t->next_solder->empty()) any = true;
  UnitsEnable(button_upgrade_all_random, any);
}

// Refreshes texts and bars first, then takes up a changed selection, then handles the buttons, so
// a press acts on the selected soldier. Leaving, opening a hero's skills and opening the dialog
// return at once, because another window is then in charge.
void gwn_units::Update() {
  global_windows* w = Manager();
  sc_info* info = script_info.get();
  if (!w || !info) return;
  const sc_language* lang = language.get();
  // 1.
  if (label_money) label_money->text = std::to_string(info->money);
  // 2.
  if (global_unit && !global_unit->unit.empty()) {
    // Repeated every frame, since the groups and the selected row can change between frames.
    SetUnit();
    if (unit) {
      if (label_price) label_price->text = std::to_string(gwn_army::RecruitPrice(info, *unit, w->unit_price));
      if (label_level) label_level->text = std::to_string(unit->level) + " - " + gwn_army::Text(lang, &sc_language::window_level, 0);
      if (lab_price) lab_price->text = gwn_army::Text(lang, &sc_language::other, 4);
      gwn_army::ShowStats(lang, label, bar, *unit, armor);
    }
  }
  // 3.
  const ClassGlobalMapUnit* army = info->player_global_unit.get();
  const int count = army ? army->unit_count : 0;
  gwn_army::SetBar(bar_squad.get(),
                   gwn_army::Text(lang, &sc_language::global_menu, 2) + "  " + std::to_string(count) + " / " + std::to_string(max_units),
                   static_cast<float>(count), static_cast<float>(max_units));
  // 4.
  if (w->select_list_0) {
    // Cleared before the work, so each selection rebuilds the portrait once and not on every
    // frame.
    w->select_list_0 = false;
    SetUnit();
    if (unit) SelectionChanged();
  }
  if (w->select_list_1) w->select_list_1 = false;
  // 5.
  if (UnitsPressed(button_back)) {
    if (list) list->Reset();
    // The preview stage is switched off before the manager goes back to the earlier window.
    if (sc_body_screen* body = Stage()) body->Activate(false, 1, 0, 0, 0);
    if (sc_global_game* g = GameLink()) g->CheckExperience(false);
    w->Back();
    return;
  }
  Groups* groups = Shown();
  const auto selected = [&]() -> std::shared_ptr<ClassGlobalTypeUnit> {
    if (!groups || groups->empty()) return nullptr;
    // Clamps a local copy without touching the manager's row, and returns a shared pointer, so the
    // group outlives its removal from the list.
    const int i = std::clamp(w->list_index_0, 0, gwn_army::Last(*groups));
    return (*groups)[static_cast<size_t>(i)];
  };
  const auto recruited = [this] {
    UpdateRecruit();
    ColculateSolders();
  };
  if (UnitsPressed(button_recruit)) {
    if (auto g = selected()) Recruit(g, gwn_army::Template(info, g.get()));
    recruited();
  }
  if (UnitsPressed(button_recruit_type)) {
    const auto first = selected();
    // The number is fixed before the loop because count falls with each hire.
    const int n = first ? first->count : 0;
    for (int i = 0; i < n; ++i)
      if (auto g = selected()) Recruit(g, gwn_army::Template(info, g.get()));
    recruited();
  }
  if (UnitsPressed(button_recruit_all) && groups) {
    // From the last group to the first: an emptied group's removal never skips one.
    for (int k = static_cast<int>(groups->size()) - 1; k >= 0; --k) {
      // Hiring can shorten the list, so the position is tested again on each pass.
      if (static_cast<size_t>(k) >= groups->size()) continue;
      const auto g = (*groups)[static_cast<size_t>(k)];
      const auto t = gwn_army::Template(info, g.get());
      const int n = g ? g->count : 0;
      for (int i = 0; i < n; ++i) Recruit(g, t);
    }
    recruited();
  }
  const auto upgraded = [this] {
    UpdateUpgrade();
    ColculateSolders();
  };
  if (UnitsPressed(button_upgrade)) {
    if (list_upgrade) list_upgrade->Reset();
    const auto g = selected();
    if (g && unit && unit->hero) {
      w->menu_skills_unit = g;
      // A hero does not change type; he gets the skills window, which is told through
      // menu_skills_unit whose skills to show.
      w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_skills), true);
      return;
    }
    if (g && unit && unit->next_solder && list_upgrade) {
      const ClassClan* clan = g->clan >= 0 && static_cast<size_t>(g->clan) < info->clan.size()
                                  ? info->clan[static_cast<size_t>(g->clan)].get()
                                  : nullptr;
      // Nation 0 means the soldier has none of his own, so the clan's name is used.
      const std::string nation = static_cast<int>(unit->nation) != 0
                                     ? gwn_army::Text(lang, &sc_language::unit_nation, static_cast<int>(unit->nation))
                                     : (clan ? clan->nation : std::string());
      for (int type : *unit->next_solder) {
        ClassGlobalTypeUnit n;
        n.clan = g->clan;
        n.type = type;
        const auto t = gwn_army::Template(info, &n);
        const std::string kind = t ? gwn_army::Text(lang, &sc_language::unit_type, static_cast<int>(t->soldier_type)) : "?";
        // One name per next type, in the same order, because Upgrade uses the selected row as an
        // index into next_solder. An unknown type still gets a "?" row; skipping it would shift
        // the later choices.
        list_upgrade->names.push_back(kind + "-" + nation);
      }
    }
    w->SelectList(0, 1);
    ActivateUpgrateWindow(true);
  }
  if (UnitsPressed(button_back_upgrade)) ActivateUpgrateWindow(false);
  if (UnitsPressed(button_window_upgrade)) {
    Upgrade(w->list_index_0, false);
    upgraded();
  }
  if (UnitsPressed(button_window_upgrade_all)) {
    const auto g = selected();
    const int n = g ? g->count : 0;
    for (int i = 0; i < n; ++i)
      if (Upgrade(w->list_index_0, false) == EnumReturnVoid::return_break) break;
    upgraded();
  }
  // Both buttons are read before the test; inside the || a press of the first would leave the
  // second one's press unread.
  const bool type_random = UnitsPressed(button_upgrade_type_random);
  const bool window_random = UnitsPressed(button_window_upgrade_all_random);
  if (type_random || window_random) {
    const auto g = selected();
    const int n = g ? g->count : 0;
    // g stays readable after its removal, and its count of 0 ends the loop before Upgrade could
    // touch the group that moved into the row.
    for (int i = 0; i < n && g->count > 0 && g->experience >= g->experience_max; ++i)
      if (Upgrade(w->list_index_0, true) == EnumReturnVoid::return_break) break;
    upgraded();
  }
  if (UnitsPressed(button_upgrade_all_random) && groups) {
    // Each step moves a soldier up a type, so the scan ends; the cap only guards odd content.
    int steps = 0;
    for (size_t k = 0; k < groups->size() && steps < 100000;) {
      const auto g = (*groups)[k];
      bool restart = false;
      if (g && UnitsUpgradable(*g, gwn_army::Template(info, g.get()).get())) {
        const int n = g->count;
        for (int i = 0; i < n && g->count > 0 && g->experience >= g->experience_max; ++i, ++steps) {
          const EnumReturnVoid r = Upgrade(static_cast<int>(k), true);
          if (r == EnumReturnVoid::return_break) break;
          // The group at k is gone and the next one took its place, so going on with this row
          // would upgrade a different group.
          if (r == EnumReturnVoid::return_restart) {
            restart = true;
            break;
          }
        }
      }
      // After a removal the scan starts over from row 1, as positions have shifted; otherwise it
      // moves to the next group.
      k = restart ? 1 : k + 1;
    }
    upgraded();
  }
  if (UnitsPressed(button_dialog))
    if (unit) {
      w->OpenDialog(EnumDialog::Lord, unit, true);
      return;
    }
  if (UnitsPressed(button_set_unit) && w->SET_script_info) {
    const auto g = selected();
    const auto me = gwn_army::Player(info);
    sc_info* set = w->SET_script_info.get();
    // The target must exist in the second database too, so its own clan and unit tables are
    // measured before indexing. The player's template is left out by comparing pointers.
    if (g && unit && unit != me && g->clan == 4 && g->type > 399 && set->clan.size() > 4 && set->clan[4] &&
        static_cast<size_t>(g->type) < set->clan[4]->units.size() && me) {
      if (auto& target = set->clan[4]->units[static_cast<size_t>(g->type)]) {
        // Type 412 with the name Guard becomes "412)Guard".
        target->name = std::to_string(g->type) + ")" + unit->name_text;
        const auto copy_first = [](auto& to, const auto& from) {
          // Copies just the first value of each entry, up to the shorter list, and passes over
          // entries that are null or empty on either side.
          for (size_t i = 0; i < to.size() && i < from.size(); ++i)
            if (to[i] && from[i] && !to[i]->value.empty() && !from[i]->value.empty()) to[i]->value[0] = from[i]->value[0];
        };
        copy_first(target->body, me->body);
        copy_first(target->armor, me->armor);
        eng::LogInfo("SET UNIT GOOD!!!");
      }
    }
  }
}

void gwn_units::OnDisable() {
  // Uses the stored link instead of Stage, so closing never starts a search of the scene. The
  // activate test avoids switching off a stage that Back has already switched off.
  if (sc_body_screen* body = body_screen.get(); body && body->activate) body->Activate(false, 1, 0, 0, 0);
}
