// Automatic map battles: the dice model's odds (seeded runs), its early stop and empty
// lists, the marker from the content template with its label, its camera check and its
// 2-second runs to the end and the defeat, the windows a battle opens for the player, the
// experience a striking player's army earns, ending a battle without defeat, and the
// unit-information window and the ground query.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/map/map_fixture.h"
#include "campaign/map/sc_global_fight.h"
#include "campaign/windows/global_windows.h"
#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"

namespace BANNERET_UNIT {

using UnitList = sc_global_game::UnitList;

// Two ways into a battle are tested here: GlobalFight called directly on two lists, where the test
// sets the powers itself, and CreateGlobalFight, which puts a marker on the map that then fights
// as frames run.
class MapFightTest : public test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    windows = Make("Windows")->AddComponent<global_windows>();
    game->script_windows = windows;
    eng::Object* marker = eng::Resources::LoadTemplate("terrain/global/fight_marker");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a null
    // template.
    ASSERT_NE(marker, nullptr);
    game->global_fight_ob = &marker->transform();
  }

  // Clans 0 and 2 at war as well (1 and 2 are already).
  void WarWithThePlayer() {
    auto war = std::make_shared<ClassClanRespect>();
    war->clan1 = static_cast<EnumClanName>(0);
    war->clan2 = static_cast<EnumClanName>(2);
    war->state = EnumClanRespectType::War;
    info->current_mod->clan_respect.push_back(war);
    // respect_clan holds an index into clan_respect. The literal 1 is right only while the list
    // held exactly one record before the push, so call this once in a test.
    info->clan[0]->respect_clan[2] = info->clan[2]->respect_clan[0] = 1;
  }

  // Side 0 is the first list and any other value the second. Killed and wounded are added
  // together, because an exchange puts one soldier out of action in either way.
  static int Losses(const ClassAutoFightUnit& l, int side) {
    return static_cast<int>(side == 0 ? l.unit_0.size() + l.wounded_unit_0.size()
                                      : l.unit_1.size() + l.wounded_unit_1.size());
  }

  // A name label and its dark copy, as the map-unit template gives every unit.
  void Label(sc_global_unit* u) {
    // The marker test reads these texts, so the labels must be there before the battle starts. The
    // copy is a child of the name and moves with it.
    eng::Object* name = Make("name", u->transform());
    u->name_text_mesh = name->AddComponent<eng::TextMesh>();
    u->name_text_mesh_fon = Make("name_fon", &name->transform())->AddComponent<eng::TextMesh>();
  }

  // Returns whichever battle is found, so the tests keep to one at a time. It is null again once a
  // battle has ended and a frame has run.
  sc_global_fight* Marker() const { return eng::Runtime::Get().FindObjectOfType<sc_global_fight>(); }

  // The component belongs to its scene object; the game holds the same one, so a window opened by
  // the game can be read here.
  global_windows* windows = nullptr;
};

// The expected share is a / (a + b): 300 / (300 + 100) = 0.75. With both powers at zero there is
// no ratio, and the strike goes to the second side.
TEST_F(MapFightTest, TheSidesStrikeInProportionToTheirPower) {
  const struct {
    const char* name;
    int a, b;
    double first;  // the share of exchanges the first side strikes
  } cases[] = {
      {"300 against 100", 300, 100, 0.75},
      {"equal sides", 100, 100, 0.5},
      {"100 against 0", 100, 0, 1.0},
      {"0 against 0: the second side always", 0, 0, 0.0},
  };
  // Five runs of 200 give 1000 exchanges a row. At a share of 0.5 the standard deviation is about
  // 0.016, so the tolerance of 0.04 is some two and a half deviations; the fixed seeds make the
  // outcome repeatable.
  constexpr int kExchanges = 200, kSeeds = 5;
  for (const auto& c : cases) {
    int first = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      eng::Random::InitState(static_cast<uint32_t>(seed));
      // 500 soldiers cannot run out in 200 exchanges, so the run never stops early and the losses
      // add up to exactly kExchanges.
      sc_global_unit* x = Unit(1, 0, {Entry(1, 1, 500)});
      sc_global_unit* y = Unit(2, 0, {Entry(2, 1, 500)});
      for (sc_global_unit* u : {x, y}) u->ColculateSolders();
      // Set after ColculateSolders, which would overwrite it. The sides have 500 soldiers each, so
      // a share of 0.75 can come only from these values: the model must not recount the power in
      // the middle of a run.
      x->power = c.a;
      y->power = c.b;
      UnitList s1{x}, s2{y};
      const auto loss = game->GlobalFight(s1, s2, kExchanges);
      ASSERT_EQ(Losses(*loss, 0) + Losses(*loss, 1), kExchanges) << c.name << ": one soldier falls an exchange";
      // A soldier lost by the second side is a strike by the first, so the second side's losses
      // count the first side's strikes.
      first += Losses(*loss, 1);
      // The records keep what the losses book: the killed leave, the wounded stay unfit.
      const ClassGlobalMapUnit& r = *y->global_unit;
      // If 30 of 100 fallen are killed and 70 wounded, the record shows 470 soldiers, 400 of them
      // able.
      EXPECT_EQ(r.unit_count, 500 - static_cast<int>(loss->unit_1.size())) << c.name;
      EXPECT_EQ(r.unit_alive_count, 500 - Losses(*loss, 1)) << c.name;
      EXPECT_EQ(y->power, r.unit_alive_count) << c.name << ": recounted after the run";
    }
    EXPECT_NEAR(first / static_cast<double>(kExchanges * kSeeds), c.first, 0.04) << c.name;
  }
}

TEST_F(MapFightTest, RunsStopWhenASideIsBeatenAndEmptyListsChangeNothing) {
  // A side's last unit losing its last able soldier ends the run early.
  sc_global_unit* weak = Unit(1, 0, {Entry(1, 1, 3)});
  sc_global_unit* strong = Unit(2, 0, {Entry(2, 1, 100)});
  for (sc_global_unit* u : {weak, strong}) u->ColculateSolders();
  // At 1 against 1000 the weak side is struck almost every time, so its three soldiers are gone
  // after a few of the 1000 exchanges allowed.
  weak->power = 1;
  strong->power = 1000;
  UnitList s1{weak}, s2{strong};
  auto loss = game->GlobalFight(s1, s2, 1000);
  EXPECT_TRUE(s1.empty()) << "the beaten unit left its list";
  ASSERT_EQ(s2.size(), 1u);
  EXPECT_EQ(Losses(*loss, 0), 3);
  EXPECT_LT(Losses(*loss, 1), 100) << "the run stopped with the first side";
  EXPECT_EQ(weak->global_unit->unit_alive_count, 0);

  // A unit without an able soldier leaves the first time it is the target, without loss.
  sc_global_unit* wounded = Unit(1, 0, {Entry(1, 1, 5, 0)});
  wounded->ColculateSolders();
  // With no able soldier on one side and the power cleared on the other, it is 0 against 0. The
  // second side then strikes, which makes the wounded unit the target at the first exchange.
  strong->power = 0;
  UnitList w1{wounded}, w2{strong};
  loss = game->GlobalFight(w1, w2, 10);
  EXPECT_TRUE(w1.empty());
  EXPECT_EQ(Losses(*loss, 0) + Losses(*loss, 1), 0);
  EXPECT_EQ(wounded->global_unit->unit_count, 5);

  // Either list empty: an empty record, the other side untouched.
  for (bool first_empty : {true, false}) {
    sc_global_unit* u = Unit(2, 0, {Entry(2, 1, 4)});
    u->ColculateSolders();
    UnitList some{u}, none;
    loss = first_empty ? game->GlobalFight(none, some, 10) : game->GlobalFight(some, none, 10);
    EXPECT_EQ(Losses(*loss, 0) + Losses(*loss, 1), 0) << first_empty;
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(u->global_unit->unit_count, 4);
    EXPECT_EQ(u->global_unit->unit_alive_count, 4);
    EXPECT_TRUE(u->global_unit->fight_unit.empty()) << "not even the scratch list is filled";
  }
}

// Five soldiers of level 3 fall at 30 points each, which gives 150. It goes to the soldiers' entry
// on the map unit, or to the skills of the clan's unit type when the entry is a hero.
TEST_F(MapFightTest, AStrikingPlayersArmyEarnsExperience) {
  info->clan[2]->units[2]->level = 3;
  info->clan[0]->units[0]->hero = true;
  info->skill_info->max_level = 10;
  // The gain of 150 stays well below this 1000, so the totals can be compared as plain sums.
  info->skill_info->experience_max = {1000};
  const struct {
    const char* name;
    bool player, hero;
    int unit_experience, hero_experience;  // after five fallen soldiers of level 3
  } cases[] = {
      {"the player's soldiers", true, false, 150, 0},
      {"the player's hero", true, true, 0, 150},
      {"a computer army gains nothing", false, false, 0, 0},
  };
  for (const auto& c : cases) {
    // The hero's skills live in the clan data shared by the rows. Without the reset, the 150 from
    // the hero's row would still be there when the computer army is expected to have 0.
    info->clan[0]->units[0]->skills->experience = 0;
    sc_global_unit* army = Unit(0, 0, {c.hero ? Entry(0, 0, 1) : Entry(0, 1, 20)});
    // The last row is of clan 0 as well and still earns nothing: the flag decides, not the clan.
    army->player = c.player;
    sc_global_unit* enemy = Unit(2, 0, {Entry(2, 2, 20)});
    for (sc_global_unit* u : {army, enemy}) u->ColculateSolders();
    enemy->power = 0;  // the player's side strikes every exchange
    UnitList s1{army}, s2{enemy};
    const auto loss = game->GlobalFight(s1, s2, 5);
    ASSERT_EQ(Losses(*loss, 1), 5) << c.name;
    EXPECT_EQ(army->global_unit->unit[0]->experience, c.unit_experience) << c.name;
    EXPECT_EQ(info->clan[0]->units[0]->skills->experience, c.hero_experience) << c.name;
  }
}

TEST_F(MapFightTest, TheMarkerLabelsBothSidesAndHidesFarFromTheCamera) {
  sc_global_unit* a = Unit(1, 0, {Entry(1, 1, 12)}, {0, 0, 0});
  sc_global_unit* b = Unit(2, 0, {Entry(2, 1, 7)}, {2, 0, 0});
  // Stands two metres from the defender, yet the battle starts without it: the second side counts
  // 7 until the test adds this army by hand.
  sc_global_unit* c = Unit(2, 0, {Entry(2, 1, 3)}, {2, 0, 2});
  for (sc_global_unit* u : {a, b, c}) Label(u);
  Frames(1);
  game->CreateGlobalFight(a, b);
  sc_global_fight* m = Marker();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->units1.size(), 1u);
  EXPECT_EQ(m->units1[0].get(), a) << "the attacker's side comes first";
  EXPECT_EQ(m->units2[0].get(), b);
  for (sc_global_unit* u : {a, b}) {
    EXPECT_EQ(u->fight.get(), m);
    EXPECT_FALSE(u->script_move->enabled()) << "in battle the army stands";
  }
  EXPECT_EQ(m->units_count_1, 12);
  EXPECT_EQ(m->units_count_2, 7);
  // The label is written as the marker runs, so a frame must pass before its text can be read.
  Frames(1);
  ASSERT_TRUE(m->name_text && m->name_text_fon);
  EXPECT_TRUE(m->name_text->gameObject()->activeInHierarchy());
  EXPECT_EQ(m->name_text->text, "12 VS 7");
  EXPECT_EQ(m->name_text_fon->text, "12 VS 7");

  // A second defender joins: the counts follow, and the names stack by side, the
  // attacker's above the label, the defenders' below it one under the other.
  m->units2.emplace_back(c);
  // A joining army goes into both lists: units2 holds those still fighting, units_all_2 those who
  // took part, whom the end of the battle has to deal with.
  m->units_all_2.emplace_back(c);
  c->fight = m;
  // The counts do not follow the lists by themselves; this call turns 7 into 7 + 3 = 10.
  m->ColculateUnits();
  Frames(1);
  EXPECT_EQ(m->name_text->text, "12 VS 10");
  const eng::Transform* label = m->name_text->transform();
  // Measured in the label's own space, so the result does not depend on where the marker stands or
  // how it is turned.
  const auto local_y = [&](sc_global_unit* u) {
    return label->InverseTransformPoint(u->name_text_mesh->transform()->position()).y;
  };
  const struct {
    sc_global_unit* unit;
    float y;
    const char* text;
  } names[] = {{a, 10, "Unit 0-12"}, {b, -7, "Unit 1-7"}, {c, -14, "Unit 2-3"}};
  for (const auto& n : names) {
    EXPECT_TRUE(n.unit->name_text_mesh->gameObject()->activeSelf()) << n.text;
    EXPECT_NEAR(local_y(n.unit), n.y, 1e-3f) << n.text;
    EXPECT_EQ(n.unit->name_text_mesh->text, n.text);
    EXPECT_EQ(n.unit->name_text_mesh_fon->text, n.text);
    EXPECT_EQ(n.unit->name_text_mesh->fontSize, 70) << n.text;
  }
}

// Both intervals fit a hundredth of the camera value: 250 gives 2.5 s and 50 gives 0.5 s. The new
// value is noticed only at the next check, so the label comes back with a delay.
TEST_F(MapFightTest, TheMarkerChecksTheCameraLessOftenWhenFar) {
  sc_global_unit* a = Unit(1, 0, {Entry(1, 1, 120)}, {0, 0, 0});
  sc_global_unit* b = Unit(2, 0, {Entry(2, 1, 70)}, {2, 0, 0});
  Frames(1);
  camera = 250;
  game->CreateGlobalFight(a, b);
  sc_global_fight* m = Marker();
  ASSERT_NE(m, nullptr);
  // The clock has to climb from -1000 to 2 s before the first exchange. Left at its start, it
  // would fight within the 2.6 s of this test and change "120 VS 70".
  m->timer_fight = -1000;  // no exchanges meanwhile
  Frames(1);
  EXPECT_FALSE(m->draw_name);
  EXPECT_FALSE(m->name_text->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(m->camera_timer_max, 2.5f);
  camera = 50;
  Frames(240);  // 2.4 s
  EXPECT_FALSE(m->name_text->gameObject()->activeSelf()) << "not checked again before 2.5 s";
  // 2.6 s in all, just past the check due at 2.5 s.
  Frames(20);
  EXPECT_TRUE(m->draw_name);
  EXPECT_TRUE(m->name_text->gameObject()->activeSelf());
  EXPECT_EQ(m->name_text->text, "120 VS 70");
  EXPECT_FLOAT_EQ(m->camera_timer_max, 0.5f);
}

TEST_F(MapFightTest, TheMarkerFightsEveryTwoSecondsUntilASideIsBeaten) {
  // The building of clan 1 to which its beaten armies are sent; it stands well away from the
  // battle, so the move shows in their positions.
  sc_global_unit* home = Unit(1, 1, {Entry(1, 1, 10)}, {-60, 0, 40});
  sc_global_unit* attacker = Unit(1, 0, {Entry(1, 1, 30)}, {0, 0, 0});
  sc_global_unit* joined = Unit(1, 0, {Entry(1, 1, 20)}, {1, 0, 1});
  sc_global_unit* defender = Unit(2, 0, {Entry(2, 1, 200)}, {2, 0, 0});
  Frames(1);
  game->CreateGlobalFight(attacker, defender);
  sc_global_fight* m = Marker();
  ASSERT_NE(m, nullptr);
  // Another army of the first side joins, as the encounter lets it.
  m->units1.emplace_back(joined);
  m->units_all_1.emplace_back(joined);
  joined->fight = m;
  // CreateGlobalFight did this for the two armies it was given. One added by hand must be stopped
  // here, or finding its movement enabled at the end would prove nothing.
  joined->ActivateComponents(false);
  m->ColculateUnits();

  // Paused, the battle stands still.
  game->pause = true;
  // Five seconds, enough for two runs if the pause did not hold the clock. The total stays at 30 +
  // 20 + 200 = 250.
  Frames(500);
  EXPECT_EQ(m->units_count_1 + m->units_count_2, 250);
  EXPECT_EQ(defender->global_unit->unit_alive_count, 200);
  game->pause = false;
  // The paused seconds must not count, so the first run is still a tenth of a second away.
  Frames(190);  // 1.9 s
  EXPECT_EQ(defender->global_unit->unit_alive_count + attacker->global_unit->unit_alive_count +
                joined->global_unit->unit_alive_count,
            250)
      << "nothing before 2 s";
  Frames(20);
  EXPECT_EQ(m->units_count_1 + m->units_count_2, 240) << "ten exchanges at 2 s, one soldier out each";
  // At most 60 s of map time, looked at once a second; the bound keeps a battle that never ends
  // from hanging the test.
  for (int i = 0; i < 60 && Marker(); ++i) Frames(100);
  EXPECT_EQ(Marker(), nullptr) << "the marker goes when a side is beaten";
  ASSERT_GT(defender->global_unit->unit_alive_count, 0) << "200 against 50 of the same level";
  for (sc_global_unit* u : {attacker, joined}) {
    EXPECT_EQ(u->fight.get(), nullptr);
    // The count is zero and not merely the able ones: defeat removes the wounded too, whom the
    // exchanges alone leave in the record.
    EXPECT_EQ(u->global_unit->unit_count, 0) << "the defeat takes the soldiers";
    EXPECT_EQ(u->transform()->position(), home->transform()->position()) << "and sends the army home";
    EXPECT_TRUE(u->script_move->enabled());
  }
  EXPECT_EQ(defender->fight.get(), nullptr);
  EXPECT_TRUE(defender->script_move->enabled()) << "the winner moves again";
  EXPECT_EQ(defender->transform()->position(), eng::Vector3(2, 0, 0));
}

TEST_F(MapFightTest, AnAttackOnTheTownThePlayerIsInOrOwnsOpensItsWindow) {
  // Window 25 needs three things together: a town of clan 0, a king value other than zero and a
  // town that can be besieged. Rows three to five each take one of them away. Window 28 needs the
  // player inside and at war with the attacker.
  const struct {
    const char* name;
    int town_clan, king;
    bool siege, player_inside, war;
    int window;  // -1 none
  } cases[] = {
      {"the king's own town", 0, 1, true, false, false, 25},
      {"a warlord's clan's town", 0, 2, true, false, false, 25},
      {"no king or warlord", 0, 0, true, false, false, -1},
      {"a village cannot be besieged", 0, 1, false, false, false, -1},
      {"another clan's town", 1, 1, true, false, false, -1},
      {"the player inside, at war with the attacker", 1, 0, true, true, true, 28},
      {"the player inside, at peace with the attacker", 1, 0, true, true, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.war) WarWithThePlayer();
    sc_global_unit* player = Unit(0, 0, {Entry(0, 1, 10)}, {50, 0, 50});
    player->global_unit->king = c.king;
    // Units of earlier rows stay on the map, so the game has to be pointed at this row's player
    // army.
    game->player_global_unit = player->global_unit;
    sc_global_unit* town = Unit(c.town_clan, 1, {Entry(c.town_clan, 1, 20)}, {40, 0, 40});
    // A new record for each row, so the siege flag set here reaches no other town.
    town->script_build->build = std::make_shared<ClassGlobalBuild>();
    town->script_build->build->siege = c.siege;
    sc_global_unit* garrison = Unit(c.town_clan, 0, {Entry(c.town_clan, 1, 8)}, {40, 0, 40});
    // Marks the garrison as a computer army even in the rows where its clan is the player's.
    garrison->player = false;
    // friend_ lists the transforms of those inside. The battle takes its defenders from it, the
    // town first and then the garrison.
    town->friend_.emplace_back(garrison->transform());
    if (c.player_inside) town->friend_.emplace_back(player->transform());
    sc_global_unit* attacker = Unit(2, 0, {Entry(2, 1, 30)}, {45, 0, 40});
    Frames(1);
    // The window manager outlives the row; a 25 left from the row before would pass for a window
    // opened now.
    windows->current_window = -1;
    game->CreateGlobalFight(attacker, town);
    EXPECT_EQ(windows->current_window, c.window);
    if (c.window == 25) {
      ASSERT_TRUE(windows->mail);
      EXPECT_EQ(windows->mail->clan, 2);
      EXPECT_EQ(windows->mail->unit.get(), town);
      EXPECT_EQ(windows->mail_index, 0) << "\"attacked your\"";
    }
    if (c.window == 28) {
      EXPECT_EQ(windows->global_unit_1.get(), attacker);
    }
    sc_global_fight* m = attacker->fight.get();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->units2.size(), 2u) << "the town and its garrison; the player's army stays out";
    EXPECT_EQ(m->units2[0].get(), town);
    EXPECT_EQ(m->units2[1].get(), garrison);
    EXPECT_EQ(garrison->fight.get(), m);
    EXPECT_FALSE(garrison->script_move->enabled());
    EXPECT_EQ(player->fight.get(), nullptr);
    m->End();
    Frames(1);
    // The last row differs from this one only in being at peace, so the war must be taken back.
    // The record stays in the list and just the references to it change.
    if (c.war) info->clan[0]->respect_clan[2] = info->clan[2]->respect_clan[0] = 0;
  }
}

// Three ways to ask for an end while both sides still have soldiers. Unforced, EndFight leaves the
// battle running; forced, or through the marker's End, both armies are released with their six
// soldiers, where they stood.
TEST_F(MapFightTest, EndingABattleEarlyAppliesNoDefeat) {
  const struct {
    const char* name;
    bool end_fight, by_marker;
    bool ended;
  } cases[] = {
      {"both sides fighting, not forced: nothing", false, false, false},
      {"both sides fighting, forced (leaving the battle window)", true, false, true},
      {"the marker's End", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sc_global_unit* a = Unit(1, 0, {Entry(1, 1, 6)}, {0, 0, 0});
    sc_global_unit* b = Unit(2, 0, {Entry(2, 1, 6)}, {3, 0, 0});
    Frames(1);
    game->CreateGlobalFight(a, b);
    sc_global_fight* m = Marker();
    ASSERT_NE(m, nullptr);
    if (c.by_marker)
      m->End();
    else
      game->EndFight(m->units1, m->units2, m->units_all_1, m->units_all_2, m->gameObject(), c.end_fight);
    Frames(1);
    EXPECT_EQ(Marker() == nullptr, c.ended);
    for (sc_global_unit* u : {a, b}) {
      EXPECT_EQ(u->fight.get() == nullptr, c.ended);
      EXPECT_EQ(u->script_move->enabled(), c.ended);
      EXPECT_EQ(u->global_unit->unit_count, 6) << "no soldier lost";
    }
    EXPECT_EQ(a->transform()->position(), eng::Vector3(0, 0, 0)) << "nobody sent home";
    // The unforced row leaves its battle running. It must go before the next row, where Marker
    // could otherwise find the old one.
    if (Marker()) Marker()->End();
    Frames(1);
  }
}

TEST_F(MapFightTest, TheUnitInformationWindowListsTheUnitAndThoseInsideIt) {
  sc_global_unit* army = Unit(0, 0, {Entry(0, 1, 4)});
  sc_global_unit* town = Unit(1, 1, {Entry(1, 1, 20)}, {30, 0, 0});
  sc_global_unit* inside = Unit(1, 0, {Entry(1, 1, 5)}, {30, 0, 0});
  town->friend_.emplace_back(inside->transform());
  // The traveller fills unit_0. The target fills unit_1, followed by those in its friend_ list, so
  // the town comes before the army inside it.
  game->GoTo(army->transform(), town->transform());
  EXPECT_EQ(windows->current_window, 4);
  ASSERT_EQ(windows->unit_0.size(), 1u);
  EXPECT_EQ(windows->unit_0[0].get(), army);
  ASSERT_EQ(windows->unit_1.size(), 2u);
  EXPECT_EQ(windows->unit_1[0].get(), town);
  EXPECT_EQ(windows->unit_1[1].get(), inside);
  // Objects without a map unit: a logged refusal, the window stays.
  windows->current_window = -1;
  game->GoTo(army->transform(), &Make("rock")->transform());
  EXPECT_EQ(windows->current_window, -1);
  EXPECT_TRUE(LogHas("unit-information window"));
}

// Inside the map, x and z are kept and the height is replaced by the ground's, whether the point
// starts above or below it. Off the map there is no ground to find, and the point comes back with
// its height of 7.
TEST_F(MapFightTest, GetPositionPutsAPointOnTheMapGround) {
  const struct {
    eng::Vector3 at, ground;
  } cases[] = {
      {{10, 40, 20}, {10, 0, 20}},    // from above the land
      {{10, -30, 20}, {10, 0, 20}},   // from below it
      {{400, 5, 0}, {400, 0, 0}},     // the sea is map ground too
      {{2000, 7, 0}, {2000, 7, 0}},   // off the map: unchanged
  };
  for (const auto& c : cases) {
    const eng::Vector3 p = game->GetPosition(c.at);
    EXPECT_NEAR(eng::Vector3::Distance(p, c.ground), 0, 1e-3f) << c.at.x << " " << c.at.y;
  }
}

TEST_F(MapFightTest, ThePlayersAutomaticBattleRunsTheSameModelToTheEnd) {
  // As the automatic-battle window drives it: each press runs the model with the button's
  // exchanges, EndFight unforced, and ends the map battles of everyone who took part.
  info->clan[2]->units[1]->level = 3;
  sc_global_unit* home = Unit(2, 1, {Entry(2, 1, 10)}, {-80, 0, 60});
  sc_global_unit* player = Unit(0, 0, {Entry(0, 1, 40)}, {10, 0, 10});
  sc_global_unit* enemy = Unit(2, 0, {Entry(2, 1, 8)}, {12, 0, 10});
  sc_global_unit* other = Unit(1, 0, {Entry(1, 1, 15)}, {14, 0, 10});
  Frames(1);
  game->CreateGlobalFight(other, enemy);  // the enemy was already fighting on the map
  ASSERT_TRUE(enemy->fight);
  UnitList unit_0{player}, unit_1{enemy};
  // Copied before the first press, because GlobalFight takes beaten units out of the lists it is
  // given. EndFight needs the full lists to apply the defeat to an army that has already left its
  // side.
  const UnitList all_0 = unit_0, all_1 = unit_1;
  int presses = 0;
  // The limit of 100 presses, 500 exchanges at most, stops the test from looping forever if
  // neither side empties.
  while (!unit_0.empty() && !unit_1.empty() && presses < 100) {
    game->GlobalFight(unit_0, unit_1, 5);
    // Unforced, so it does nothing while both lists still have units and applies the defeat on the
    // press that empties one. There is no marker to remove, hence the null.
    game->EndFight(unit_0, unit_1, all_0, all_1, nullptr, false);
    for (const UnitList* side : {&all_0, &all_1})
      for (const auto& u : *side)
        if (u && u->fight) u->fight->End();
    ++presses;
  }
  Frames(1);
  ASSERT_TRUE(unit_1.empty()) << "40 against 8 of three times the level";
  EXPECT_EQ(Marker(), nullptr) << "the map battle the enemy was in is over";
  // No frame has run between the start of that battle and its end, so its 2-second clock never
  // reached an exchange.
  EXPECT_EQ(other->global_unit->unit_count, 15) << "ended without losses";
  EXPECT_EQ(other->fight.get(), nullptr);
  EXPECT_EQ(enemy->global_unit->unit_count, 0) << "the beaten army loses its soldiers";
  EXPECT_EQ(enemy->transform()->position(), home->transform()->position());
  EXPECT_EQ(player->transform()->position(), eng::Vector3(10, 0, 10)) << "the winner stays";
  // All eight fell, killed or wounded, which makes 8 * 30 = 240. The player's own losses take
  // nothing from the entry's experience.
  EXPECT_EQ(player->global_unit->unit[0]->experience, 8 * 30) << "30 for every soldier of level 3 he made fall";
}

}  // namespace BANNERET_UNIT
