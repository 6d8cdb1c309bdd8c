// The older squad orders: the four commands and their targets, point sets handed out from
// their second point, the spread-out mode steering every soldier, the castle squad waiting
// at the stop point until the way in opens, and the button menu driving the squads.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_squad.h"
#include "battle/game/scenery/sc_point_radius.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/siege/sc_siege.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "bot_fixture.h"

namespace bot_test {
namespace BANNERET_UNIT {

using eng::Vector3;

// An order counts as carried out once it shows in the soldiers' AI, so the tests below read the
// squad's own fields and then the sc_bot of the men it commands.
class SquadOrdersTest : public BotFixture {
 protected:
  void SetUp() override {
    BotFixture::SetUp();
    game->pause = true;  // the soldiers stand; only the squads act
    // NewSquad hands a squad nothing but the game, so the fight is hung on the game here. The
    // castle test later flips fight->can_attack and expects the squad to react.
    game->scrip_fight = fight;
  }
  // An active squad of side 0 with one point set of `points` points (point 0 included).
  sc_squad* NewSquad(int points = 0, int solders = 0) {
    // The counter keeps squad names apart when one test makes several squads.
    eng::Object* o = Make("squad" + std::to_string(squads_++));
    auto* s = o->AddComponent<sc_squad>();
    s->script_game = game;
    s->solders = solders;
    auto set = std::make_shared<ClassTransform>();
    for (int i = 0; i < points; ++i) {
      // The points are children of the squad at local x 0, 1, 2 and so on, so the formation moves
      // and turns with the squad's transform.
      eng::Object* p = Make("p" + std::to_string(i), &o->transform());
      p->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
      set->_transform.emplace_back(&p->transform());
    }
    // Slots 0 and 1 share one set, so Squad(0) and Squad(1) draw on the same points, and slot 2 is
    // null. With points = 0 the shared set exists but is empty.
    s->type = {set, set, nullptr};
    return s;
  }
  // Men stand 2 apart along x, and side 1 gets its row at z = 40. They come back in creation
  // order, which the tests rely on when they compare by index.
  std::vector<sc_man*> Side(int n, int kind = kSword, int team = 0) {
    std::vector<sc_man*> out;
    for (int i = 0; i < n; ++i) out.push_back(Bot(team, {static_cast<float>(i) * 2, 0, static_cast<float>(team) * 40}, kind));
    return out;
  }

 private:
  int squads_ = 0;
};

TEST_F(SquadOrdersTest, CommandsChooseTheirTargets) {
  Side(3);
  sc_man* player = Bot(0, {-10, 0, 0});
  game->script_man = player;
  sc_squad* s = NewSquad();
  // Attack with nobody on the other side falls back on the squad itself.
  s->SquadCommand(sc_squad::kAttack);
  EXPECT_EQ(s->target.get(), s->transform());
  // He is created after the first attack order because his presence would hide the fallback to the
  // squad itself. As the one soldier on side 1 he is also the one possible attack target.
  sc_man* enemy = Bot(1, {0, 0, 40});
  struct Case {
    int command;
    eng::Transform* target;
  } cases[] = {{sc_squad::kHold, s->transform()},
               {sc_squad::kAttack, enemy->transform()},
               {sc_squad::kFollow, player->transform()},
               {sc_squad::kAdvance, s->transform()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Read again in each pass, because the squad may have been moved by an earlier command.
    const Vector3 before = s->transform()->position();
    s->SquadCommand(c.command);
    EXPECT_EQ(s->target.get(), c.target);
    EXPECT_EQ(s->command, c.command);
    const float jumped = (s->transform()->position() - before).magnitude();
    // Advance shifts the squad by 10 within the call itself, with no frame run. The other three
    // commands must leave it where it stands.
    EXPECT_NEAR(jumped, c.command == sc_squad::kAdvance ? 10 : 0, 1e-4f);
  }
  // The loop ended on kAdvance, so finding kAdvance afterwards shows that 7 was not stored.
  s->SquadCommand(7);  // no such command: nothing changes
  EXPECT_EQ(s->command, sc_squad::kAdvance);
}

// With 3 points and 5 men, man 0 gets point 1 and man 1 gets point 2. Point 0 is skipped, so men 2
// to 4 are left without a squad_target.
TEST_F(SquadOrdersTest, PointSetsHandOutFromTheSecondPointAndStopAtTheirEnd) {
  std::vector<sc_man*> men = Side(5);
  Bot(1, {0, 0, 40});
  sc_squad* s = NewSquad(3);
  s->Squad(1);
  EXPECT_EQ(s->squad, 1);
  EXPECT_EQ(s->speed, 0);
  EXPECT_TRUE(s->create_squad);
  EXPECT_TRUE(s->start_command);
  const auto& set = s->type[1]->_transform;
  for (size_t i = 0; i < men.size(); ++i) {
    SCOPED_TRACE(i);
    const sc_bot* bot = BotOf(men[i]);
    if (i < 2) {
      EXPECT_EQ(bot->squad_target.get(), set[i + 1].get());
      EXPECT_TRUE(bot->target && bot->other_doing);
      EXPECT_FLOAT_EQ(bot->stop_distance, 1);
    } else {
      EXPECT_FALSE(bot->squad_target);
    }
  }
  // Index 5 lies past the three slots of type, so it has to be caught before the lookup and
  // reported in the log.
  s->Squad(2 + 3);  // no such set: nothing handed out, no failure
  EXPECT_TRUE(LogHas("no point set 5"));
}

// Offsets are drawn anew with each follow order. Twenty rounds of twelve men give 240 draws per
// axis, so with even odds a missing value among four is practically impossible.
TEST_F(SquadOrdersTest, SpreadOutOffsetsAreSmallIntegersAroundTheGoal) {
  std::vector<sc_man*> men = Side(12);
  Bot(1, {0, 0, 40});
  sc_man* player = Bot(1, {0, 0, 60});  // on the other side, so the twelve are all of side 0
  game->script_man = player;
  sc_squad* s = NewSquad();
  s->Squad(sc_squad::kSpread);
  std::set<int> seen_x, seen_z;
  for (int round = 0; round < 20; ++round) {
    s->SquadCommand(sc_squad::kFollow);
    for (sc_man* m : men) {
      const sc_bot* bot = BotOf(m);
      EXPECT_FALSE(bot->squad_target);
      EXPECT_TRUE(bot->target && bot->other_doing && !bot->command_stop);
      // The player stands on whole coordinates and nobody moves between order and check, so the
      // difference is exactly the offset drawn for this man.
      const Vector3 d = bot->target_position - player->transform()->position();
      EXPECT_EQ(d.x, std::floor(d.x));
      EXPECT_EQ(d.y, 0);
      seen_x.insert(static_cast<int>(d.x));
      seen_z.insert(static_cast<int>(d.z));
    }
  }
  // The range is half open: -2 occurs and 2 does not.
  EXPECT_EQ(seen_x, (std::set<int>{-2, -1, 0, 1}));
  EXPECT_EQ(seen_z, (std::set<int>{-2, -1, 0, 1}));

  // Hold stops the man and takes his target away, attack lets him choose for himself, and advance
  // sets all three flags.
  struct Case {
    int command;
    bool target, other_doing, command_stop;
  } cases[] = {{sc_squad::kHold, false, false, true},
               {sc_squad::kAttack, true, false, false},
               {sc_squad::kAdvance, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The orders follow one another on the same squad, so each must also undo the flags of the one
    // before. Attack, for example, has to clear the command_stop that hold has just set.
    s->SquadCommand(c.command);
    for (sc_man* m : men) {
      const sc_bot* bot = BotOf(m);
      EXPECT_EQ(bot->target, c.target);
      EXPECT_EQ(bot->other_doing, c.other_doing);
      EXPECT_EQ(bot->command_stop, c.command_stop);
    }
  }
}

// Value 0 takes both weapons, 1 the swords and 2 the bows. The second man of each kind is ruled
// out, one by can_command and the other by a fixed post, so neither may appear in any group.
TEST_F(SquadOrdersTest, GroupsTakeTheirWeaponsOnly) {
  std::vector<sc_man*> swords = Side(2), bows = Side(2, kBow);
  BotOf(swords[1])->can_command = false;
  bows[1]->position_point = &Make("post")->transform();
  struct Case {
    int solders;
    std::vector<sc_man*> expected;
  } cases[] = {{0, {swords[0], bows[0]}}, {1, {swords[0]}}, {2, {bows[0]}}};
  for (const Case& c : cases) {
    sc_squad* s = NewSquad(0, c.solders);
    EXPECT_EQ(s->Group(), c.expected) << c.solders;
  }
}

// The stop point lies at z = 20, between the squad at 0 and the enemy at 40, so an attack has to
// pass it.
TEST_F(SquadOrdersTest, CastleSquadHoldsAtTheStopPointUntilTheWayIsOpen) {
  std::vector<sc_man*> men = Side(4);
  Bot(1, {0, 0, 40});
  eng::Object* stop = Make("stop");
  stop->transform().SetPosition({0, 0, 20});
  auto* radius = stop->AddComponent<sc_point_radius>();
  radius->radius = 5;
  game->game_setting->squad_stop_point = radius;
  // Six points leave five to hand out, enough for all four men. Each therefore holds a
  // squad_target that the opening of the way must clear.
  sc_squad* s = NewSquad(6);
  s->castle = true;
  s->activate = true;
  Frames(1, 0.02);
  s->Squad(0);  // the formation; the first command attacks
  // Place and heading are set after Squad(0), so the march starts from the origin whatever forming
  // up did to the transform.
  s->transform()->SetPosition({0, 0, 0});
  s->transform()->SetRotation(eng::Quaternion::identity());
  // 120 frames of 0.1 are 12 seconds. At 3 a second that is up to 36 units, far more than the 20
  // to the stop point, so a squad that did not halt would run past it.
  Frames(120, 0.1);  // the pause, then 3 a second towards the enemy
  EXPECT_EQ(s->command, sc_squad::kHold);
  // The radius is 5, and one frame at 3 a second covers 0.3, so 5.5 allows for the last step.
  EXPECT_LE((s->transform()->position() - stop->transform().position()).magnitude(), 5.5f);
  const Vector3 held = s->transform()->position();
  // Three more seconds would carry a marching squad about 9 units, so staying under 0.5 means that
  // it really stands.
  Frames(30, 0.1);
  EXPECT_LT((s->transform()->position() - held).magnitude(), 0.5f);
  for (sc_man* m : men) EXPECT_TRUE(BotOf(m)->can_command);

  fight->can_attack = true;
  // A single frame must be enough to switch the mode, the command and the flags of all the men.
  Frames(1, 0.02);
  EXPECT_EQ(s->squad, sc_squad::kSpread);
  EXPECT_EQ(s->command, sc_squad::kAttack);
  for (sc_man* m : men) {
    const sc_bot* bot = BotOf(m);
    EXPECT_FALSE(bot->can_command);  // free fighters now
    EXPECT_FALSE(bot->squad_target);
    EXPECT_TRUE(bot->target);
    EXPECT_FALSE(bot->other_doing);
  }
}

// Builds on the order fixture for its squads and soldiers, and drives them through button presses
// alone, so the tests check how the menu maps a button to a squad.
class SquadMenuTest : public SquadOrdersTest {
 protected:
  void SetUp() override {
    SquadOrdersTest::SetUp();
    menu_ob = Make("menu");
    menu = menu_ob->AddComponent<sc_squard_menu>();
    menu->script_game = game;
    for (int g = 0; g < 3; ++g) {
      menu->squad_menu.push_back(std::make_shared<ClassSquadMenu>());
      // Squad object g starts with solders = g, and the menu entry at the same index holds the
      // orders remembered for that group.
      menu->squad_ob.emplace_back(NewSquad(4, g));
    }
    auto buttons = [this](const std::string& name, int n) {
      std::vector<eng::Ref<gui_button_active>> out;
      for (int i = 0; i < n; ++i) out.emplace_back(Make(name + std::to_string(i), &menu_ob->transform())->AddComponent<gui_button_active>());
      return out;
    };
    menu->but_solder = buttons("group", 3);
    menu->but_squad = buttons("formation", 3);
    menu->but_command = buttons("command", 4);
    menu->but_cat_com = buttons("engine_move", 2);
    menu->but_cat_tar = buttons("engine_target", 4);
    menu->but_close = Make("close", &menu_ob->transform())->AddComponent<gui_button2>();
    hud_input = Make("input");
    hud_input->SetActive(false);
    menu->input = &hud_input->transform();
    Side(3);
    Side(2, kBow);
    Bot(1, {0, 0, 40});
    // The menu needs a frame to light its first group, which the next test reads before pressing
    // anything.
    Frames(1, 0.02);
  }
  // Imitates a click: the button flips its own pressed state, then one frame lets the menu react.
  // The flags must be set before the frame, and the menu has to put the lights right afterwards.
  void Press(const std::vector<eng::Ref<gui_button_active>>& buttons, size_t i) {
    buttons[i]->down_pressed = true;
    buttons[i]->pressed = !buttons[i]->pressed;
    Frames(1, 0.02);
  }
  static std::vector<bool> Lit(const std::vector<eng::Ref<gui_button_active>>& buttons) {
    std::vector<bool> out;
    for (const auto& b : buttons) out.push_back(b->pressed);
    return out;
  }

  eng::Object* menu_ob = nullptr;
  eng::Object* hud_input = nullptr;
  sc_squard_menu* menu = nullptr;
};

TEST_F(SquadMenuTest, ButtonsChooseGroupFormationAndCommand) {
  EXPECT_EQ(Lit(menu->but_solder), (std::vector<bool>{true, false, false}));

  Press(menu->but_solder, 2);
  EXPECT_EQ(menu->solder, 2);
  EXPECT_EQ(menu->squad_ob[2]->solders, 2);
  EXPECT_EQ(Lit(menu->but_solder), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Lit(menu->but_squad), (std::vector<bool>{false, false, false}));  // the group has no orders yet

  Press(menu->but_squad, 1);
  EXPECT_TRUE(menu->squad_menu[2]->activate);
  EXPECT_EQ(menu->squad_menu[2]->squad, 1);
  EXPECT_TRUE(menu->squad_ob[2]->activate);
  EXPECT_EQ(menu->squad_ob[2]->squad, 1);
  EXPECT_FALSE(menu->all_squad);
  EXPECT_EQ(Lit(menu->but_squad), (std::vector<bool>{false, true, false}));

  // The button index is the command number: 0 is hold, 1 attack and 3 advance.
  Press(menu->but_command, 0);
  EXPECT_EQ(menu->squad_menu[2]->command, 0);
  EXPECT_EQ(menu->squad_ob[2]->command, sc_squad::kHold);
  EXPECT_EQ(menu->squad_ob[2]->target.get(), menu->squad_ob[2]->transform());
  EXPECT_EQ(Lit(menu->but_command), (std::vector<bool>{true, false, false, false}));

  // Melee as well: groups 1 and 2 both ordered put group 0 out; melee uses squad object 0.
  menu->squad_menu[0]->activate = true;
  // Menu entry and squad object part ways here. Melee is entry 1 but works through squad object 0,
  // whose solders field changes from 0 to 1.
  Press(menu->but_solder, 1);
  EXPECT_EQ(menu->squad_ob[0]->solders, 1);
  // A command pressed without choosing a formation first is enough to activate the group.
  Press(menu->but_command, 3);
  EXPECT_TRUE(menu->squad_menu[1]->activate);
  EXPECT_FALSE(menu->squad_menu[0]->activate);
  EXPECT_TRUE(menu->squad_ob[0]->activate);
  EXPECT_EQ(menu->squad_ob[0]->command, sc_squad::kAdvance);

  // Back to everybody: the archers' squad stands down and squad 0 re-forms.
  Press(menu->but_solder, 0);
  // The archers would otherwise answer to squad object 2 and to squad object 0 at once, so the
  // order to everybody switches off both partial groups.
  Press(menu->but_command, 1);
  EXPECT_TRUE(menu->all_squad);
  EXPECT_FALSE(menu->squad_menu[1]->activate);
  EXPECT_FALSE(menu->squad_menu[2]->activate);
  EXPECT_FALSE(menu->squad_ob[2]->activate);
  EXPECT_EQ(menu->squad_ob[0]->command, sc_squad::kAttack);
}

TEST_F(SquadMenuTest, EngineButtonsOrderThePlayersCatapultsAndCloseHidesTheMenu) {
  auto engine = [this](const char* name, EnumSiegeType type, bool player) {
    auto* e = Make(name)->AddComponent<sc_siege>();
    e->type = type;
    e->player = player;
    // Aiming the engine at itself merely gives target a value, so that a later check can tell
    // whether an order cleared it.
    e->target = e->transform();
    game->siege.emplace_back(e);
    return e;
  };
  sc_siege* own = engine("own", EnumSiegeType::catapult, true);
  sc_siege* ram = engine("ram", EnumSiegeType::ram, true);
  sc_siege* enemy = engine("enemy", EnumSiegeType::catapult, false);
  // Three engines test the filter: the ram belongs to the player but is no catapult, and the
  // enemy's catapult is not the player's. Both must keep EnumTarget::none.
  Press(menu->but_cat_tar, 2);
  EXPECT_EQ(Lit(menu->but_cat_tar), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(own->main_target_type, EnumTarget::siege);
  EXPECT_EQ(ram->main_target_type, EnumTarget::none);
  EXPECT_EQ(enemy->main_target_type, EnumTarget::none);
  // Move button 0 holds the catapult by setting other_doing and clearing its target. Button 1
  // below releases it again.
  Press(menu->but_cat_com, 0);
  EXPECT_TRUE(own->other_doing);
  EXPECT_FALSE(own->target);
  EXPECT_TRUE(ram->target);
  Press(menu->but_cat_com, 1);
  EXPECT_FALSE(own->other_doing);
  EXPECT_EQ(Lit(menu->but_cat_com), (std::vector<bool>{false, true}));

  menu->but_close->pressed = true;
  Frames(1, 0.02);
  EXPECT_FALSE(menu_ob->activeSelf());
  EXPECT_TRUE(hud_input->activeSelf());
  // The press has to be used up, or the menu would close again as soon as it was reopened.
  EXPECT_FALSE(menu->but_close->pressed);
}

}  // namespace
}  // namespace bot_test
