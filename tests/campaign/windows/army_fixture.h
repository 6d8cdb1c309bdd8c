#pragma once
// The army windows on the real campaign map scene, headless: an army of the player alone,
// a volunteer pool or garrison made of the content's soldier types, and the toast the
// windows answer a refusal with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/windows_fixture.h"
#include "language/sc_language.h"
#include "support/quiet_campaign.h"

namespace test {

class ArmyWindowsTest : public CampaignWindowsTest {
 protected:
  using Group = std::shared_ptr<ClassGlobalTypeUnit>;

  void SetUp() override {
    CampaignWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(info->player_unit && info->player_global_unit);
    ASSERT_EQ(info->player_unit, info->clan[0]->units[0]) << "the player is units[0] of clan 0";
    // The player alone in his army, rich, and free to recruit as many as he likes.
    ClassGlobalMapUnit& army = Army();
    std::erase_if(army.unit, [](const Group& g) { return !g || g->clan != 0 || g->type != 0; });
    army.prisoner.clear();
    game->script_unit->ColculateSolders();
    info->money = 1000000;
    SetSkill(EnumSkill::Leadership, 30);
    info->difficulty = 0;
    info->clan[0]->units[0]->level = 30;
  }

  ClassGlobalMapUnit& Army() const { return *info->player_global_unit; }
  void SetSkill(EnumSkill s, int value) const {
    info->player_unit->skills->skill.at(static_cast<size_t>(s))->score = value;
  }

  // The n-th plain soldier type of the clan (no character, no hero, not entry 0).
  int PlainType(int clan, int n = 0) const {
    const auto& units = info->clan.at(static_cast<size_t>(clan))->units;
    for (size_t i = 1; i < units.size(); ++i)
      if (units[i] && !units[i]->character && !units[i]->hero && n-- == 0) return static_cast<int>(i);
    ADD_FAILURE() << "clan " << clan << " has too few plain soldier types";
    return 1;
  }
  ClassGlobalUnit& TypeOf(int clan, int type) const {
    return *info->clan.at(static_cast<size_t>(clan))->units.at(static_cast<size_t>(type));
  }
  static Group Make(int clan, int type, int count, int experience = 0, int experience_max = 100) {
    auto g = std::make_shared<ClassGlobalTypeUnit>();
    g->clan = clan;
    g->type = type;
    g->SetCount(count);
    g->experience = experience;
    g->experience_max = experience_max;
    return g;
  }
  static std::shared_ptr<ClassGlobalMapUnit> Pool(std::vector<Group> groups) {
    auto u = std::make_shared<ClassGlobalMapUnit>();
    u->name_text = "Pool";
    u->unit = std::move(groups);
    u->ColculateSolders();
    return u;
  }
  // The army window on a list, as the soldier sources menu or the squad menu opens it.
  void OpenUnits(const std::shared_ptr<ClassGlobalMapUnit>& shown, EnumGwnTypeUnits type, int price) {
    w->global_unit = shown;
    w->type_units = type;
    w->unit_price = price;
    w->OpenWindow(static_cast<int>(EnumGWN::units));
    Frames(1, 1.0 / 60);
  }
  void Select(int row) {
    w->SelectList(row, 0);
    Frames(1, 1.0 / 60);
  }
  // The toast's message since the last ClearToast; "" when none showed.
  std::string Toast() const {
    if (!w->help) return "";
    return w->help_simple_text.empty() ? LanguageText(w->language.get(), &sc_language::gwn_help_simple, w->help_simple_index)
                                       : w->help_simple_text;
  }
  void ClearToast() const { w->HelpClose(); }
  int ArmyCount() const { return Army().unit_count; }
  int CountOf(const std::vector<Group>& list, int clan, int type) const {
    int n = 0;
    for (const auto& g : list)
      if (g && g->clan == clan && g->type == type) n += g->count;
    return n;
  }
  template <class T>
  T* Widget(int id) const {
    eng::Object* o = Shown(id);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

}  // namespace test
