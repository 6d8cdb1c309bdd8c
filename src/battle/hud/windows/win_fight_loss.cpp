/*
 * Runs the two windows that end a campaign battle. On Activate each one first fills its missing
 * references from the window manager, so the manager must be bound before the call. The loss
 * window then turns the fight's loss record into lists, coloured totals and the spirit and stamina
 * of the hand-over record; the army window copies the manager's two army lists into its own. Each
 * Update rewrites the captions and answers the buttons, the fight button before the exit. The exit
 * to the map saves the player and the units before the loading scene is asked for.
 */
#include "battle/hud/windows/win_fight_loss.h"

#include <string>

#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "data/functions.h"
#include "data/records/battle.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// The window is made from a template, so it cannot name the scene's objects itself.
template <class Window>
void TakeReferences(Window& w) {
  // Only empty references are filled, so whatever the scene or template already named wins.
  // Without a manager nothing is looked up at all, not even the "Fight" object.
  windows* manager = w.script_windows.get();
  if (!manager) return;
  if (!w.language) w.language = manager->language;
  if (!w.script_info) w.script_info = manager->script_info;
  // The cast gives null when the battle manager runs another kind of fight; the search by object
  // name below is then the second chance.
  if (!w.script_fight && manager->script_game)
    w.script_fight = dynamic_cast<sc_fight*>(manager->script_game->scrip_fight.get());
  if (!w.script_fight)
    if (eng::Object* o = eng::Object::Find("Fight")) w.script_fight = o->GetComponent<sc_fight>();
}

sc_player* Player(windows* manager) {
  if (!manager) return nullptr;
  if (manager->script_player) return manager->script_player.get();
  return manager->script_game ? manager->script_game->script_player.get() : nullptr;
}

// A press is read once; a hidden button takes none.
bool Pressed(const eng::Ref<gui_button2>& button) {
  return button && button->gameObject()->activeSelf() && TakeDownPressed(button);
}

// Appends to one of the two groups and never clears, so the caller must start from empty groups.
// `group` must be 0 or 1, as only two are guaranteed to exist.
void Fill(gui_list_loss& list, int group, const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& soldiers) {
  while (list.units.size() < 2) list.units.push_back(std::make_shared<ClassGlobalTypeUnitSimpleArray>());
  auto& into = list.units[static_cast<size_t>(group)];
  if (!into) into = std::make_shared<ClassGlobalTypeUnitSimpleArray>();
  for (const auto& s : soldiers)
    if (s) into->Add(s->clan, s->type);
}

// The manager's army lists, taken from the field battle when nothing else filled them.
void TakeArmies(windows& manager, const sc_fight* driver) {
  // One filled side is enough to keep both as they are, so armies from two sources never mix.
  if (!manager.global_unit_0.empty() || !manager.global_unit_1.empty() || !driver) return;
  manager.global_unit_0 = driver->FU_0;
  manager.global_unit_1 = driver->FU_1;
}

int FightLossSpirit(int own_loss, int enemy_loss) {
  return 2 * (enemy_loss - static_cast<int>(1.5f * static_cast<float>(own_loss)));
}

// Each enemy lost is worth 5, divided by how many times the whole side outnumbers the player's
// soldiers. With 4 own and 8 allied, r = 12 / 4 = 3, so 7 enemies lost give 35 / 3, cut to 11.
// With 10 own and 5 allied the integer division gives 1 and nothing is shared.
int FightLossStamina(int enemy_loss, int player_count, int friend_count) {
  // Without own soldiers counted the allies cannot outnumber them: r stays 1.
  int r = player_count > 0 ? (player_count + friend_count) / player_count : 1;
  // A negative friend_count could bring r to 0 or below; the floor keeps the division valid.
  if (r < 1) r = 1;
  return static_cast<int>(1.0f / static_cast<float>(r) * static_cast<float>(enemy_loss) * 5.0f);
}

}  // namespace

void win_fight_loss::Activate() {
  TakeReferences(*this);
  for (gui_list_loss* list : {list_loss_0.get(), list_loss_1.get()})
    if (list) {
      // Made from the same template, the lists name nothing either: without the database
      // and the language they show their stand-in rows and headings.
      if (!list->script_windows) list->script_windows = script_windows;
      if (!list->language) list->language = language;
      if (!list->script_info) list->script_info = script_info;
      // Fresh groups on each opening: Fill only appends, so the old ones would count the same
      // soldiers twice.
      list->Reset();
      list->units = {std::make_shared<ClassGlobalTypeUnitSimpleArray>(),
                     std::make_shared<ClassGlobalTypeUnitSimpleArray>()};
    }
  const sc_language* lang = language.get();
  // Plain captions first: they are what remains when there is no battle driver. Otherwise
  // CalculateLoss replaces them with captions that carry the counts.
  if (lab_loss_0) lab_loss_0->text = LanguageText(lang, &sc_language::gwn_other, 9);
  if (lab_loss_1) lab_loss_1->text = LanguageText(lang, &sc_language::gwn_other, 10);
  const bool won = script_fight && script_fight->winner;
  if (lab_winer) lab_winer->text = LanguageText(lang, &sc_language::gwn_other, won ? 19 : 20);
  if (!script_fight) {
    eng::LogWarning("win_fight_loss: no battle driver; no losses to show");
    return;
  }
  if (!script_fight->unit_loss) script_fight->unit_loss = std::make_shared<ClassAutoFightUnit>();
  const ClassAutoFightUnit& loss = *script_fight->unit_loss;
  CalculateLoss(loss);
  // A side is gone when its dead and wounded together equal its starting count, for example 3 dead
  // and 5 wounded of 8. A side that started with 0 and lost none counts as gone too. Then there is
  // nobody to fight on with, and the fight button is hidden.
  const auto lost = [](size_t killed, size_t wounded, int started) {
    return static_cast<int>(killed + wounded) == started;
  };
  if (button_fight && (lost(loss.unit_0.size(), loss.wounded_unit_0.size(), script_fight->unit_start_count_0) ||
                       lost(loss.unit_1.size(), loss.wounded_unit_1.size(), script_fight->unit_start_count_1))) {
    // The press flags are cleared along with the hiding, so no earlier press stays on the button.
    button_fight->down_pressed = button_fight->pressed = false;
    button_fight->gameObject()->SetActive(false);
  }
}

// Expects lists emptied by Activate. Side 0 is treated as the player's and side 1 as the enemy's.
void win_fight_loss::CalculateLoss(const ClassAutoFightUnit& unit) {
  if (list_loss_0) {
    Fill(*list_loss_0, 0, unit.unit_0);
    Fill(*list_loss_0, 1, unit.wounded_unit_0);
  }
  if (list_loss_1) {
    Fill(*list_loss_1, 0, unit.unit_1);
    Fill(*list_loss_1, 1, unit.wounded_unit_1);
  }
  const int k0 = static_cast<int>(unit.unit_0.size()), w0 = static_cast<int>(unit.wounded_unit_0.size());
  const int k1 = static_cast<int>(unit.unit_1.size()), w1 = static_cast<int>(unit.wounded_unit_1.size());
  const eng::Color dead = color_loss.size() > 0 ? color_loss[0] : eng::Color::red();
  const eng::Color hurt = color_loss.size() > 1 ? color_loss[1] : eng::Color::yellow();
  const sc_language* lang = language.get();
  // The shadow gets the same words without colours, such as "caption (3/5)" for 3 dead and 5
  // wounded; only the front text is coloured.
  const auto total = [&](gui_label* label, int row, int k, int w) {
    if (!label) return;
    const std::string caption = LanguageText(lang, &sc_language::gwn_other, row);
    label->text_shadow = caption + " (" + std::to_string(k) + "/" + std::to_string(w) + ")";
    label->text = caption + " (" + Functions::GetColorText(std::to_string(k), dead) + "/" +
                  Functions::GetColorText(std::to_string(w), hurt) + ")";
  };
  total(lab_loss_0.get(), 9, k0, w0);
  total(lab_loss_1.get(), 10, k1, w1);
  // Without a hand-over record the losses are still shown, but no spirit or stamina is written.
  sc_fight_info* record = script_fight ? script_fight->script_fight_info.get() : nullptr;
  if (!record) return;
  if (!record->info) record->info = std::make_shared<ClassFIInfo>();
  ClassFIInfo& info = *record->info;
  // Both values are assigned, not added, so calculating again does not pile them up. The stamina
  // share reads the soldier counts already in the record.
  info.spirit = FightLossSpirit(k0 + w0, k1 + w1);
  info.stamina = FightLossStamina(k1 + w1, info.player_count, info.friend_count);
}

void win_fight_loss::Update() {
  const sc_language* lang = language.get();
  if (button_exit) button_exit->text = LanguageText(lang, &sc_language::entrance, 0);
  if (button_fight) button_fight->text = LanguageText(lang, &sc_language::menu_button, 2);
  if (!script_windows) return;
  // Closing the window lets the battle go on; returning here means an exit press in the same frame
  // is not acted on.
  if (Pressed(button_fight)) return script_windows->ActivateWindow(EnumWindow::none);
  if (!Pressed(button_exit)) return;
  const sc_game* game = script_windows->script_game.get();
  // Outside the campaign battle mode the exit goes to the main menu and saves nothing.
  if (!game || game->game_mod != EnumGameMod::Battle) return script_windows->LoadLevel(-1);
  if (sc_player* player = Player(script_windows.get())) player->Save();
  if (script_fight) script_fight->SaveUnits();
  script_windows->LoadLevel(0);
}

void win_fight_solders::Activate() {
  TakeReferences(*this);
  if (!script_windows) return;
  TakeArmies(*script_windows, script_fight.get());
  // Reset comes before the new contents. The assignment writes through global_unit, which must
  // therefore be set by then.
  const auto give = [](gui_units_info2* list, const std::vector<std::shared_ptr<ClassGlobalMapUnit>>& armies) {
    if (!list) return;
    list->Reset();
    *list->global_unit = armies;
  };
  give(list_info_0.get(), script_windows->global_unit_0);
  give(list_info_1.get(), script_windows->global_unit_1);
}

void win_fight_solders::Update() {
  const sc_language* lang = language.get();
  if (button_exit) button_exit->text = LanguageText(lang, &sc_language::entrance, 0);
  if (button_fight) button_fight->text = LanguageText(lang, &sc_language::gwn_other, 21);
  if (!script_windows) return;
  if (Pressed(button_fight)) {
    // The window closes before the restart, and the return keeps the exit from also loading the
    // map in this frame.
    script_windows->ActivateWindow(EnumWindow::none);
    if (script_fight) script_fight->Restart();
    return;
  }
  if (!Pressed(button_exit)) return;
  // The camera and aim choices survive this way back to the map as they do the loss window's.
  if (sc_player* player = Player(script_windows.get())) player->Save();
  if (script_fight) script_fight->SaveUnits();
  script_windows->LoadLevel(0);
}
