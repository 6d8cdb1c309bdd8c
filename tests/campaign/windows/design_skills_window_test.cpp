// The skills window in the campaign map of a new campaign, in a real window: points spent by
// clicking the plus buttons go onto the live record, Undo takes back the points and the health
// the Health skill added, the characters step with next and previous, the explanation panel
// names a skill's type and how to improve it, and Back commits through the campaign.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/hud/windows.h"
#include "campaign/windows/gwnui_skills.h"
#include "campaign/windows/screens_fixture.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_kit.h"

namespace BANNERET_UNIT {

// Checks that the skills window moves points correctly between three stores: the character's free
// points, the pool under each base skill, and the single skills fed by that pool. The tests write
// starting scores into the live player record, open the window, press its buttons and read the
// same record back. Undo, stepping between characters, the explanation panel, Back and the
// developer's Set button are covered on the same window. The player is found through the first
// army on the map, and tests that change the army's members must reopen the window for its list to
// follow.
class DesignSkillsWindowTest : public test::ScreensWindowFixture {
 protected:
  void SetUp() override {
    ScreensWindowFixture::SetUp();
    // A skip or fatal failure in the base SetUp does not stop this function by itself, and `info`
    // may not be usable then.
    if (IsSkipped() || HasFatalFailure()) return;
    info->add_level = false;
    army = info->global_unit.front();
    ASSERT_TRUE(army && !army->unit.empty());
    // The army holds only clan and type numbers for its groups. This turns the first group into
    // the unit record that the window edits.
    player = info->GetClanUnit(army->unit[0]->clan, army->unit[0]->type);
    ASSERT_TRUE(player && player->character && player->skills);
  }
  gwnui_skills* OpenSkills() {
    eng::Object* o = Open(24);
    return o ? o->GetComponent<gwnui_skills>() : nullptr;
  }
  void Click(const eng::Component* c) {
    ASSERT_NE(c, nullptr);
    // Refuses to click something hidden, since the click would land on whatever is drawn at that
    // place and the test would fail later for an unclear reason.
    ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name << " is not shown";
    const eng::Rect r = c->GetComponent<eng::RectTransform>()->screenRect();
    // The canvas counts y from the bottom and the mouse from the top, so the centre is turned over
    // with the window's height `kH`.
    hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
  }
  // A missing component counts as not shown, so the checks need no null test of their own. The
  // overload below does the same for plain transforms.
  static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const eng::Ref<eng::Transform>& t) { return t && t->gameObject()->activeInHierarchy(); }
  // Returns a reference into the live record, so a test can set a score through it and later read
  // what the window made of it.
  ClassBaseSkill& Base(int k) { return *player->skills->base_skill[static_cast<size_t>(k)]; }
  ClassSkill& Skill(int k) { return *player->skills->skill[static_cast<size_t>(k)]; }
  // Gives the index of the base skill whose pool pays for skill `k`.
  int OwnerOf(int k) const { return info->skill_info->skill[static_cast<size_t>(k)]->base_skill; }

  std::shared_ptr<ClassGlobalMapUnit> army;
  std::shared_ptr<ClassGlobalUnit> player;
};

TEST_F(DesignSkillsWindowTest, ABasePointBuysFifteenPointsForItsOwnSkillsOnly) {
  player->skills->score = 2;
  // The pools are emptied first, so that any plus button seen after the click comes from the one
  // base point spent there.
  for (int b = 0; b < 5; ++b) Base(b).score_skills = 0;
  const int power = static_cast<int>(EnumBaseSkill::Strength);
  Base(power).score = 10;
  gwnui_skills* w = OpenSkills();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->base_skill.size(), 5u);
  ASSERT_EQ(w->skill.size(), 30u);
  EXPECT_EQ(w->base_skill[0]->text_name->text, "Power");
  EXPECT_EQ(w->skill[29]->text_name->text, "Looting");
  // No skill has points to take yet.
  for (int k = 0; k < 30; ++k) EXPECT_FALSE(Shown(w->skill[static_cast<size_t>(k)]->but_plus.get())) << k;
  // One free point is turned into one base level and a pool of 15: free 2 to 1, Strength 10 to 11,
  // pool 0 to 15.
  Click(w->base_skill[power]->but_plus.get());
  EXPECT_EQ(player->skills->score, 1);
  EXPECT_EQ(Base(power).score, 11);
  EXPECT_EQ(Base(power).score_skills, 15);
  EXPECT_TRUE(Shown(w->button_undo)) << "undo offered after spending";
  // The labels are read only after another frame, while the record itself is already up to date.
  hands.Frames(1);
  EXPECT_EQ(w->text_local_score[power]->text, "15");
  EXPECT_EQ(w->base_skill[power]->text_score->text, "11");
  // Exactly the skills under Power take points now.
  int owned = 0;
  for (int k = 0; k < 30; ++k) {
    // A skill offers its plus only if its own base skill has points and it is still below 100, so
    // a full skill under this base is expected to stay without one.
    const bool own = OwnerOf(k) == power && Skill(k).score < 100;
    owned += own;
    EXPECT_EQ(Shown(w->skill[static_cast<size_t>(k)]->but_plus.get()), own) << "skill " << k;
  }
  // Without this, the loop would also pass if no skill belonged to the base and no button
  // appeared.
  ASSERT_GT(owned, 0);
}

TEST_F(DesignSkillsWindowTest, FullSkillsAndEmptyPoolsTakeNothing) {
  const int power = static_cast<int>(EnumBaseSkill::Strength);
  int under_power = -1;
  // The search begins at 1 to pass over skill 0, the Health skill, whose points change the
  // player's health as well.
  for (int k = 1; k < 30 && under_power < 0; ++k)
    if (OwnerOf(k) == power) under_power = k;
  ASSERT_GE(under_power, 0);
  struct Case {
    const char* name;
    int free, base_score, pool, skill_score;
    bool base_plus;  // the base plus is pressed, else the skill's
    int want_free, want_base, want_pool, want_skill;
  };
  // In the first four cases one condition for spending is missing and each number must stay as it
  // was. The last one goes through: the pool drops from 5 to 4 and the skill rises from 10 to 11.
  const Case cases[] = {
      {"no free base points", 0, 10, 0, 10, true, 0, 10, 0, 10},
      {"a base skill at 100", 3, 100, 0, 10, true, 3, 100, 0, 10},
      {"a skill at 100 with points left", 0, 10, 5, 100, false, 0, 10, 5, 100},
      {"an empty pool", 0, 10, 0, 10, false, 0, 10, 0, 10},
      {"a skill with points", 0, 10, 5, 10, false, 0, 10, 4, 11},
  };
  gwnui_skills* w = OpenSkills();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->skills->score = c.free;
    Base(power).score = c.base_score;
    Base(power).score_skills = c.pool;
    Skill(under_power).score = c.skill_score;
    // The scores were written directly into the record while the window was open, so the window is
    // told of the change and given a frame before the press.
    w->Change(false);
    hands.Frames(1);
    // A hidden plus pressed by its bound handler still answers, but changes nothing.
    if (c.base_plus)
      w->base_skill[power]->PressButtonPlus();
    else
      w->skill[static_cast<size_t>(under_power)]->PressButtonPlus();
    EXPECT_TRUE(w->changed);
    EXPECT_EQ(player->skills->score, c.want_free);
    EXPECT_EQ(Base(power).score, c.want_base);
    EXPECT_EQ(Base(power).score_skills, c.want_pool);
    EXPECT_EQ(Skill(under_power).score, c.want_skill);
  }
}

TEST_F(DesignSkillsWindowTest, UndoTakesBackHealthWithThePointsSoRepeatsCannotRaiseIt) {
  const int health = static_cast<int>(EnumSkill::Health);
  const int owner = OwnerOf(health);
  const int factor = info->skill_info->skill[0]->factor;
  ASSERT_GT(factor, 0);
  // Three points are enough for the two clicks of a round and leave one over, so the plus button
  // is still shown for the second click.
  Base(owner).score_skills = 3;
  Skill(health).score = 20;
  const int health_before = player->health;
  gwnui_skills* w = OpenSkills();
  ASSERT_NE(w, nullptr);
  // Repeating the round exposes health left behind by Undo. If it stayed, the second round would
  // end at four times the factor above the start instead of two.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Click(w->skill[0]->but_plus.get());
    Click(w->skill[0]->but_plus.get());
    EXPECT_EQ(Skill(health).score, 22);
    EXPECT_EQ(player->health, health_before + 2 * factor) << "each point adds the skill's factor";
    Click(w->button_undo->GetComponent<eng::UI::PushButton>());
    EXPECT_EQ(Skill(health).score, 20);
    EXPECT_EQ(Base(owner).score_skills, 3);
    EXPECT_EQ(player->health, health_before) << "undo takes the health back too";
    EXPECT_FALSE(Shown(w->button_undo));
  }
}

TEST_F(DesignSkillsWindowTest, NextAndPreviousStepOverTheCharactersOnly) {
  gwnui_skills* w = OpenSkills();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->units.size(), 1u) << "a new campaign's army has the player alone";
  EXPECT_FALSE(Shown(w->button_unit_next));
  EXPECT_FALSE(Shown(w->button_unit_prev));
  // A hero and an ordinary soldier join: only the hero is listed.
  int hero_type = -1, soldier_type = -1;
  // This is a reference to the clan's list, so a hero appended below becomes part of the real clan
  // and its type is the last index.
  const auto& own = info->clan[0]->units;
  for (size_t t = 1; t < own.size(); ++t) {
    if (own[t] && own[t]->character && hero_type < 0) hero_type = static_cast<int>(t);
    if (own[t] && !own[t]->character && soldier_type < 0) soldier_type = static_cast<int>(t);
  }
  ASSERT_GE(soldier_type, 0);
  std::shared_ptr<ClassGlobalUnit> hero;
  if (hero_type < 0) {
    // Used only if the clan has no hero of its own. The copy keeps the player's character data,
    // which makes the window list it, but must not count as the player.
    hero = player->Clone(true);
    hero->player = false;
    hero->name_text = "Hero";
    info->clan[0]->units.push_back(hero);
    hero_type = static_cast<int>(info->clan[0]->units.size()) - 1;
  } else {
    hero = own[static_cast<size_t>(hero_type)];
  }
  // The soldier goes in before the hero, so the hero is the army's third group but the second
  // character. An index of 1 in the window then proves that the soldier was passed over.
  for (int t : {soldier_type, hero_type}) {
    auto g = std::make_shared<ClassGlobalTypeUnit>();
    g->clan = 0;
    g->type = t;
    army->unit.push_back(g);
  }
  // The window is closed and opened again because its list of characters has to include the new
  // groups.
  manager->Close();
  manager->menu_skills_unit = army->unit.back();
  w = OpenSkills();
  ASSERT_EQ(w->units.size(), 2u);
  EXPECT_EQ(w->current_unit, 1) << "opened on the group the army window chose";
  EXPECT_EQ(w->unit, hero);
  EXPECT_TRUE(Shown(w->button_unit_next));
  // From the last of two characters, next goes round to the player at index 0; previous from there
  // goes round to the hero again.
  Click(w->button_unit_next->GetComponent<eng::UI::PushButton>());
  EXPECT_EQ(w->unit, player) << "wraps round";
  Click(w->button_unit_prev->GetComponent<eng::UI::PushButton>());
  EXPECT_EQ(w->unit, hero);
}

TEST_F(DesignSkillsWindowTest, TheExplanationNamesTypeSecondSkillAndHowToImprove) {
  // Looks for a skill that has both a second skill and at least one way to improve, because the
  // panel's texts for both are checked on the same skill.
  int paired = -1;
  for (int k = 0; k < 30 && paired < 0; ++k)
    if (info->skill_info->skill[static_cast<size_t>(k)]->second_skill > 0 &&
        !info->skill_info->skill[static_cast<size_t>(k)]->experience.empty())
      paired = k;
  gwnui_skills* w = OpenSkills();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Shown(w->skill_info.get()));
  // The name of a base skill is itself a button, found by its object name below the row.
  Click(w->base_skill[0]->gameObject()->transform().Find("base_skill_0_name")->gameObject()->GetComponent<eng::UI::PushButton>());
  ASSERT_TRUE(Shown(w->skill_info.get()));
  EXPECT_EQ(w->skill_info->text_name->text, "Power");
  EXPECT_EQ(w->skill_info->text_info->text.rfind("Power - ", 0), 0u);
  // For a base skill the improvement text must be empty.
  EXPECT_EQ(w->skill_info->text_experience->text, "");
  w->PressButtonCloseSkillInfo(0);
  EXPECT_FALSE(Shown(w->skill_info.get()));
  // Checked this late so that the base skill part above runs even with content that has no such
  // skill.
  ASSERT_GE(paired, 0) << "the content has a paired skill with improvements";
  const ClassSkillInfo& rule = *info->skill_info->skill[static_cast<size_t>(paired)];
  w->PressButtonSkillInfo(paired);
  hands.Frames(1);
  Capture("skills_info_panel.png");
  const std::string type = w->skill_info->text_type->text;
  EXPECT_NE(type.find(" The second skill - "), std::string::npos) << type;
  const std::string how = w->skill_info->text_experience->text;
  EXPECT_EQ(how.rfind("How to improve:", 0), 0u) << how;
  // The expected words come from the same language table, so the test does not depend on their
  // wording. Only the skill's first way to improve is looked for.
  EXPECT_NE(how.find(" " + LanguageText(info->language.get(), &sc_language::skills_experience, rule.experience[0])),
            std::string::npos);
}

TEST_F(DesignSkillsWindowTest, BackCommitsThroughTheCampaignOrTheBattleManager) {
  gwnui_skills* w = OpenSkills();
  ASSERT_NE(w, nullptr);
  Capture("skills_rows.png");
  // Set on purpose before Back, so that the null found afterwards shows that Back cleared it.
  manager->menu_skills_unit = army->unit[0];
  // The counter may already have run on the map, so the check is for exactly one more call.
  const int checks = game->check_experience_calls;
  Click(w->gameObject()->transform().Find("button_back")->gameObject()->GetComponent<eng::UI::PushButton>());
  EXPECT_EQ(manager->current_window, -1) << "back on the map";
  EXPECT_EQ(game->check_experience_calls, checks + 1) << "the experience check ran";
  EXPECT_EQ(manager->menu_skills_unit, nullptr);
  // Where only the battle's window manager holds the window, its Back closes the battle window.
  eng::Object* host = Make("battle windows");
  host->SetActive(false);
  auto* battle = host->AddComponent<windows>();
  battle->current_window = EnumWindow::menu;
  // With the campaign's manager gone from the window, Back has only the battle's manager left to
  // close through.
  w->script_global_windows = nullptr;
  w->script_windows = battle;
  w->Back();
  EXPECT_EQ(battle->current_window, EnumWindow::none);
}

TEST_F(DesignSkillsWindowTest, SetCopiesTheSkillsOnlyWhereTheSceneHasSetData) {
  gwnui_skills* w = OpenSkills();
  ASSERT_NE(w, nullptr);
  eng::Object* set_button = w->gameObject()->transform().Find("button_set")->gameObject();
  ASSERT_TRUE(set_button->activeInHierarchy()) << "the developer button stays in the live window";
  // With no target the click must do nothing, which is seen from the log staying without a "SET
  // HERO" line.
  manager->SET_script_info = nullptr;
  Click(set_button->GetComponent<eng::UI::PushButton>());
  EXPECT_EQ(LogCount("SET HERO"), 0);
  // A second data object with character 24 of clan 23 takes the shown character's skills.
  eng::Object* o = Make("SET info");
  o->SetActive(false);
  auto* target = o->AddComponent<sc_info>();
  // 24 entries make index 23 the last valid one, and likewise 25 units reach index 24. The other
  // entries stay null, so only this clan and this unit can be used.
  target->clan.resize(24);
  target->clan[23] = std::make_shared<ClassClan>();
  target->clan[23]->units.resize(25);
  auto hero = std::make_shared<ClassGlobalUnit>();
  // The unit needs a skills object of its own beforehand, since the Set button fills its two lists
  // and does not have to create it.
  hero->skills = std::make_shared<ClassSkills>();
  target->clan[23]->units[24] = hero;
  manager->SET_script_info = target;
  Click(set_button->GetComponent<eng::UI::PushButton>());
  // The lists hold pointers, so equality means that both characters refer to the same skill
  // objects, and a later change to one shows in the other.
  EXPECT_EQ(hero->skills->skill, player->skills->skill) << "shared, not copied";
  EXPECT_EQ(hero->skills->base_skill, player->skills->base_skill);
  EXPECT_EQ(LogCount("SET HERO  GOOD!!!"), 1);
  // Leaves the manager without a pointer to the data object made for this test.
  manager->SET_script_info = nullptr;
}

}  // namespace
