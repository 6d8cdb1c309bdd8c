// The campaign's rules for money and debt, experience and levels, kings and warlords, and
// the small resets.
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "engine/io/paths.h"
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

// Builds a campaign and starts its scene for each test, then drives methods of info and checks the
// fields they leave behind. The rule tables run many rows against the same objects, so each row
// first writes the state its method reads. Money is held twice, as the plain number and as an
// encoded text copy, and the tests check that the two stay in step. SetKingTest builds on this
// fixture with its own small set of map units and two clans' member lists.
class MoneyTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    Build(false);
    StartScene();
  }
  // The money the text copy holds; nullopt when it holds none.
  std::optional<int> CopyValue() const {
    // Two steps can fail here: the copy may not decode, or the decoded text may not be a number.
    // Both end as nullopt.
    auto text = save_slot::Decode(info->money_current);
    return text ? eng::ParseInt(*text) : std::nullopt;
  }
};

// ---- money and debt ----

TEST_F(MoneyTest, AddMoney) {
  struct Case {
    const char* what;
    int money;
    std::string copy;
    int dept, amount;
    int money_after, dept_after;
  };
  // Debt is stored as a negative number in dept, and money stops at 0 when a payment exceeds it.
  // With 10 in hand and a debt of -5, paying 30 uses up the 10 and adds the missing 20, giving
  // -25. When the copy is readable it wins over the number: a copy of 40 plus 10 gives 50,
  // although money says 100.
  const Case cases[] = {
      {"payment beyond the money goes into debt", 100, "", 0, -250, 0, -150},
      {"debt grows", 10, "", -5, -30, 0, -25},
      {"income", 100, "", 0, 50, 150, 0},
      {"the copy is what a change starts from", 100, save_slot::Encode("40"), 0, 10, 50, 0},
      {"a copy that is no number falls back to the money", 100, save_slot::Encode("4o"), 0, 10, 110, 0},
      {"a copy that is no Base64 falls back to the money", 100, "###", 0, -10, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    info->money = c.money;
    info->money_current = c.copy;
    info->dept = c.dept;
    info->AddMoney(c.amount);
    EXPECT_EQ(info->money, c.money_after);
    EXPECT_EQ(info->dept, c.dept_after);
    // The copy is rewritten even where it was unreadable before, so the next change can start from
    // it.
    EXPECT_EQ(info->money_current, save_slot::Encode(std::to_string(c.money_after)));
  }
  EXPECT_TRUE(LogHas("stored money"));
}

TEST_F(MoneyTest, PayDept) {
  struct Case {
    int money, dept, money_after, dept_after;
  };
  // Paying takes the smaller of money and debt: 100 against -150 leaves -50 owed, 200 leaves 50 in
  // hand. Zero or negative money pays nothing and stays as it is.
  for (Case c : {Case{100, -150, 0, -50}, Case{200, -150, 50, 0}, Case{0, -150, 0, -150}, Case{100, 0, 100, 0},
                 Case{-5, -10, -5, -10}}) {
    SCOPED_TRACE(std::to_string(c.money) + " " + std::to_string(c.dept));
    info->money = c.money;
    info->dept = c.dept;
    // Clears the copy left from the row before, so that it can't stand in for this row's money.
    info->money_current.clear();
    info->PayDept();
    EXPECT_EQ(info->money, c.money_after);
    EXPECT_EQ(info->dept, c.dept_after);
  }
}

TEST_F(MoneyTest, PaidMoneyDoesNotComeBack) {
  info->AddMoney(200);
  info->dept = -150;
  info->PayDept();
  EXPECT_EQ(CopyValue(), 50);
  // This call starts from the copy, so it gives 60 only if PayDept stored the reduced 50 there. A
  // copy still at 200 would bring the paid 150 back and yield 210.
  info->AddMoney(10);
  EXPECT_EQ(info->money, 60);
  EXPECT_EQ(info->dept, 0);
}

// ---- experience and levels ----

TEST_F(MoneyTest, AddExperience) {
  auto& s = *info->skill_info;  // thresholds 100 x level, max level 50, 3 points a level
  struct Case {
    const char* what;
    int level, experience, amount;
    int level_after, experience_after, points;
  };
  // One call raises at most one level and keeps the rest: 350 at level 1 spends the threshold of
  // 100 and leaves 250. On reaching level 50 the bar is set to that level's threshold, 100 x 50 =
  // 5000, instead of the rest.
  const Case cases[] = {
      {"below the threshold", 1, 20, 50, 1, 70, 0},
      {"reaching it", 1, 20, 80, 2, 0, 3},
      {"two levels' worth raise one", 1, 0, 350, 2, 250, 3},
      {"a unit without a level takes the first threshold", 0, 0, 100, 1, 0, 3},
      {"at the maximum nothing changes", 50, 10, 5000, 50, 10, 0},
      {"reaching the maximum fills the bar", 49, 0, 4900, 50, 5000, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& u = *info->player_unit;
    u.level = c.level;
    u.skills->experience = c.experience;
    u.skills->score = 0;
    info->add_level = false;
    info->AddExperience(c.amount);
    EXPECT_EQ(u.level, c.level_after);
    EXPECT_EQ(u.skills->experience, c.experience_after);
    EXPECT_EQ(u.skills->score, c.points);
    EXPECT_EQ(info->add_level, c.points > 0);  // the player's unit
  }
  // The rest counts toward the next level at the next call.
  info->player_unit->level = 1;
  info->player_unit->skills->experience = 0;
  info->AddExperience(350);
  // Adding 0 still checks the threshold: the 250 left over covers the 200 of level 2, which gives
  // level 3 and a rest of 50.
  info->AddExperience(0);
  EXPECT_EQ(info->player_unit->level, 3);
  EXPECT_EQ(info->player_unit->skills->experience, 50);

  // Another unit levels without flagging the player's level-up.
  auto soldier = info->clan[1]->units[1];
  info->add_level = false;
  info->AddExperience(soldier, 100);
  EXPECT_EQ(soldier->level, 2);
  EXPECT_FALSE(info->add_level);

  // Without a table of thresholds nothing changes.
  s.experience_max.clear();
  info->AddExperience(soldier, 1000);
  EXPECT_EQ(soldier->level, 2);
  EXPECT_EQ(soldier->skills->experience, 0);
}

TEST_F(MoneyTest, RedoLevel) {
  auto& u = *info->player_unit;
  u.level = 0;
  u.health = 100;
  // Runs with both flag values to show that at level 0 add_level is left alone, not merely set to
  // false.
  for (bool flag : {false, true}) {
    info->add_level = flag;
    info->RedoLevel();
    EXPECT_EQ(u.level, 0);
    EXPECT_EQ(u.health, 100);
    EXPECT_EQ(info->add_level, flag);
  }
  u.level = 5;
  info->add_level = false;
  info->RedoLevel();
  EXPECT_EQ(u.level, 4);
  EXPECT_EQ(u.health, 90);
  EXPECT_TRUE(info->add_level);
  // At 10 health the level still drops, but the 10 health that goes with it is not taken.
  u.health = 10;
  info->RedoLevel();
  EXPECT_EQ(u.level, 3);
  EXPECT_EQ(u.health, 10);
}

TEST_F(MoneyTest, AddFullExp) {
  info->player_unit->health = 995;
  info->AddFullExp();
  // The gain of 10 is not trimmed to a limit: 995 becomes 1005, and from there a further call adds
  // nothing.
  EXPECT_EQ(info->player_unit->health, 1005);
  info->AddFullExp();
  EXPECT_EQ(info->player_unit->health, 1005);
}

// ---- kings and warlords ----

// Map units 0 (the player's army) and 5 of clan 0, 1 to 4 of clan 1, each with its map
// object. Clan 1's members are listed with the player's army first, so the rule that skips
// map unit 0 shows.
class SetKingTest : public MoneyTest {
 protected:
  void SetUp() override {
    MoneyTest::SetUp();
    // The base SetUp must have run already; its map units are dropped here so that a unit's index
    // equals its position in global_unit, global_unit_transform and map_unit.
    info->global_unit.clear();
    info->global_unit_transform.clear();
    for (int i = 0; i < 6; ++i) {
      auto m = std::make_shared<ClassGlobalMapUnit>();
      m->index = i;
      m->clan = i >= 1 && i <= 4 ? 1 : 0;
      eng::Object* o = Make("Unit" + std::to_string(i));
      auto* c = o->AddComponent<sc_global_unit>();
      c->global_unit = m;
      c->index = i;
      info->global_unit.push_back(m);
      info->global_unit_transform.emplace_back(&o->transform());
      map_unit.push_back(c);
    }
    Clan(0).unit = {0, 5};
    // Unit 0 belongs to clan 0 yet leads this list, and 2 stands before 1, so a successor search
    // has to follow list order and skip office holders.
    Clan(1).unit = {0, 2, 1, 3, 4};
  }
  std::vector<int> Kings() const {
    std::vector<int> k;
    for (auto& m : info->global_unit) k.push_back(m->king);
    return k;
  }
  std::vector<int> Calls() const {
    std::vector<int> k;
    for (auto* c : map_unit) k.push_back(c->activate_king_calls);
    return k;
  }
  // Plain pointers that own nothing, in the same order as info->global_unit.
  std::vector<sc_global_unit*> map_unit;
};

TEST_F(SetKingTest, OfficesAndSuccessors) {
  struct Case {
    const char* what;
    std::vector<int> kings;
    int clan_king, clan_warlord;
    int unit, office;
    std::vector<int> kings_after;
    int clan_king_after, clan_warlord_after;
    std::vector<int> calls;
  };
  // In a unit's king field 0 is no office, 1 king and 2 warlord, while the clan stores the
  // holder's unit index, or -1 for none. In the first row the search passes 0, the warlord 2 and
  // unit 1, which is stepping down itself, and crowns 3. The last column counts
  // activate_king_calls: one for each unit whose office changed.
  const Case cases[] = {
      {"a king who steps down is followed by the first member without an office, never the player's army",
       {0, 1, 2, 0, 0, 0},
       1,
       2,
       1,
       0,
       {0, 0, 2, 1, 0, 0},
       3,
       2,
       {0, 1, 0, 1, 0, 0}},
      {"a warlord who steps down is followed likewise",
       {0, 1, 2, 0, 0, 0},
       1,
       2,
       2,
       0,
       {0, 1, 0, 2, 0, 0},
       1,
       3,
       {0, 0, 1, 1, 0, 0}},
      {"a new king takes the crown from the old one",
       {0, 1, 2, 0, 0, 0},
       1,
       2,
       3,
       1,
       {0, 0, 2, 1, 0, 0},
       3,
       2,
       {0, 1, 0, 1, 0, 0}},
      {"a king made warlord leaves the crown to a successor and takes the title",
       {0, 1, 2, 0, 0, 0},
       1,
       2,
       1,
       2,
       {0, 2, 0, 1, 0, 0},
       3,
       1,
       {0, 1, 1, 1, 0, 0}},
      {"without a holder the clan's office stays empty",
       {0, 0, 0, 0, 0, 0},
       -1,
       -1,
       4,
       1,
       {0, 0, 0, 0, 1, 0},
       -1,
       -1,
       {0, 0, 0, 0, 1, 0}},
      {"no successor left: the office stays with the clan's record",
       {0, 1, 2, 2, 2, 0},
       1,
       4,
       1,
       0,
       {0, 0, 2, 2, 2, 0},
       1,
       4,
       {0, 1, 0, 0, 0, 0}},
      {"the player's clan never searches successors",
       {1, 0, 0, 0, 0, 0},
       -1,
       -1,
       0,
       0,
       {0, 0, 0, 0, 0, 0},
       -1,
       -1,
       {1, 0, 0, 0, 0, 0}},
      {"the player's clan: the crown is set and shown",
       {0, 0, 0, 0, 0, 0},
       -1,
       -1,
       5,
       1,
       {0, 0, 0, 0, 0, 1},
       -1,
       -1,
       {0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < 6; ++i) {
      info->global_unit[i]->king = c.kings[i];
      // The counters add up over calls and the units are shared by all rows, so each row starts
      // them at 0.
      map_unit[i]->activate_king_calls = 0;
    }
    ClassClan& clan = Clan(info->global_unit[static_cast<size_t>(c.unit)]->clan);
    clan.king = c.clan_king;
    clan.warlord = c.clan_warlord;
    info->SetKing(map_unit[static_cast<size_t>(c.unit)], c.office);
    EXPECT_EQ(Kings(), c.kings_after);
    EXPECT_EQ(clan.king, c.clan_king_after);
    EXPECT_EQ(clan.warlord, c.clan_warlord_after);
    EXPECT_EQ(Calls(), c.calls);
  }
}

TEST_F(SetKingTest, AClanOrMemberOutsideTheListsIsARangeError) {
  info->global_unit[1]->clan = 9;
  EXPECT_THROW(info->SetKing(map_unit[1], 1), std::out_of_range);
  info->global_unit[1]->clan = 1;
  // The unit must hold the crown, because only giving up an office starts the search that meets
  // member 7, beyond the six map units.
  info->global_unit[1]->king = 1;
  Clan(1).unit = {7};
  EXPECT_THROW(info->SetKing(map_unit[1], 0), std::out_of_range);
}

// ---- small resets ----

TEST_F(MoneyTest, SetPlayerName) {
  info->SetPlayerName("Edda");
  EXPECT_EQ(info->player_name, "Edda");
  EXPECT_EQ(info->player_global_unit->name_text, "Edda");
  EXPECT_EQ(eng::Settings::GetString("0player_name"), "Edda");
}

TEST_F(MoneyTest, ResetLordDialog) {
  info->throne = 5;
  info->lord_support = 7;
  auto army = info->global_unit[1];
  army->dialog = {1, 1, 1, 1, 1, 1, 1};
  info->global_unit[0]->dialog.clear();
  // Entries 4 and 5 are the ones cleared, each only if it exists: a list of five loses just its
  // last value and does not grow, and an empty list stays empty.
  info->unit[2]->dialog = {2, 2, 2, 2, 2};  // shorter than the throne talks
  info->unit[3]->dialog.assign(10, 3);
  info->ResetLordDialog();
  EXPECT_EQ(info->throne, 0);
  EXPECT_EQ(info->lord_support, 0);
  EXPECT_EQ(army->dialog, (std::vector<int>{1, 1, 1, 1, 0, 0, 1}));
  EXPECT_TRUE(info->global_unit[0]->dialog.empty());
  EXPECT_EQ(info->unit[2]->dialog, (std::vector<int>{2, 2, 2, 2, 0}));
  EXPECT_EQ(info->unit[3]->dialog, (std::vector<int>{3, 3, 3, 3, 0, 0, 3, 3, 3, 3}));
}

TEST_F(MoneyTest, ResetClanTributeTouchesTheErasClansOnly) {
  // Every clan gets a nonzero tribute first, so clan 2 still holding 9 afterwards proves it was
  // skipped.
  for (auto& c : info->clan) c->tribute = c->tribute_my = 9;
  info->ResetClanTribute();
  for (int c : {0, 1, 4}) {
    EXPECT_EQ(Clan(c).tribute, 0) << c;
    EXPECT_EQ(Clan(c).tribute_my, 0) << c;
  }
  EXPECT_EQ(Clan(2).tribute, 9);
}

TEST_F(MoneyTest, SaveStreamWriterLeavesAnEmptyFile) {
  const auto path = eng::DataDir() / "Assets/Data/Save/sv_file.vh";
  info->SaveStreamWriter();
  EXPECT_EQ(eng::File::ReadText(path), std::string());
  // Old content shows that a second call empties an existing file, not just creates a missing one.
  eng::File::WriteText(path, "old");
  info->SaveStreamWriter();
  EXPECT_EQ(eng::File::ReadText(path), std::string());
}

}  // namespace
