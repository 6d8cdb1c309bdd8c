// The upkeep reports: the dead soldiers, the dead animals and the deserters.
#include "campaign/windows/gwn_deserters.h"

#include <stdexcept>
#include <string>

#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Turns the manager's casualty lists into report windows: activation copies rows and totals into
// the widgets, and later updates only wait for the closing button. The soldier and deserter
// reports share one row builder, which writes names straight into the list widget and returns the
// headcount for the caption. The animal report hands its inventory widget a copy of the manager's
// list and counts entries instead. Without a manager the totals are 0 and nothing can be closed
// from here. The two death reports close the window, while the deserters' report goes back to the
// previous one.
int gwn_reports::FillSoldierRows(const sc_info* info, const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& entries,
                                 std::vector<std::string>& names) {
  names.clear();
  int total = 0;
  for (const auto& e : entries) {
    if (!e) continue;
    std::string name;
    // The lookup may throw, so it is caught per entry: one bad record costs its own name and not
    // the rest of the report.
    try {
      if (info) name = info->GetUnitName(e);
    } catch (const std::exception& ex) {
      eng::LogError(std::string("report: a soldier entry of no known kind: ") + ex.what());
    }
    names.push_back(name);
    // Soldiers are summed, not rows: entries of 30 and 12 give two rows and a total of 42.
    total += e->count;
  }
  return total;
}

// ---- dead soldiers ----

void gwn_death_soldiers::Activate() {
  global_windows* w = script_global_windows.get();
  sc_info* info = gwn::Info(script_info, w);
  int total = 0;
  if (list) {
    list->Reset();
    total = gwn_reports::FillSoldierRows(info, w ? w->death_soldiers : global_windows::Groups{}, list->names);
  }
  if (lab_name)
    lab_name->text = LanguageText(language.get(), &sc_language::gwn_other, 123, "Dead soldiers") + " (" +
                     std::to_string(total) + ")";
}

void gwn_death_soldiers::ButtonClose() {
  if (global_windows* w = script_global_windows.get()) w->Close();
}

void gwn_death_soldiers::Update() {
  if (TakeDownPressed(button_close)) ButtonClose();
}

// ---- dead animals ----

void gwn_death_horses::Activate() {
  global_windows* w = script_global_windows.get();
  sc_info* info = gwn::Info(script_info, w);
  size_t n = 0;
  if (inventory && w) {
    inventory->script_info = info;
    inventory->script_windows = w;
    // The widget gets its own new vector, so what it does with the list leaves the manager's
    // record alone.
    inventory->SetObjects(std::make_shared<std::vector<gui_inventory::Item>>(w->death_horses), nullptr, false);
    n = w->death_horses.size();
  }
  if (lab_name)
    lab_name->text = LanguageText(language.get(), &sc_language::gwn_other, 120, "Dead animals") + " (" +
                     std::to_string(n) + ")";
}

void gwn_death_horses::ButtonClose() {
  if (global_windows* w = script_global_windows.get()) w->Close();
}

void gwn_death_horses::Update() {
  if (TakeDownPressed(button_close)) ButtonClose();
}

// ---- deserters ----

void gwn_deserters::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  int total = 0;
  if (list) {
    list->Reset();
    total = gwn_reports::FillSoldierRows(info, w ? w->deserter : global_windows::Groups{}, list->names);
  }
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (lab_info) lab_info->text = LanguageText(lang, &sc_language::gwn_other, 33);
  if (lab_deserters)
    lab_deserters->text = LanguageText(lang, &sc_language::gwn_other, 34, "Deserters.") + "(" + std::to_string(total) + ")";
}

void gwn_deserters::Update() {
  if (!TakeDownPressed(button_back)) return;
  if (global_windows* w = gwn::Manager(script_windows)) w->Back();
}
