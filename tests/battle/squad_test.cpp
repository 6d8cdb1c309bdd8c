// Squads of the player's side: the categories a squad takes, the box, line and random
// layouts handed to the members' AIs, the engines behind them, the commands that move the
// destination marker, the upkeep that drops lost members and removes an empty squad, and
// the marker under every soldier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/game/scenery/sc_point_radius.h"
#include "battle/siege/sc_siege.h"
#include "engine/render/renderer.h"
#include "bot_fixture.h"

namespace bot_test {
namespace BANNERET_UNIT {

using eng::Vector3;

// Squads are made the way the game makes them: the factory copies an inactive template and fills
// the copy with soldiers and engines. The tests then call CreateSquad for a layout or Command for
// an order, and read the result from the squad, its points and its members.
class SquadTest : public BotFixture {
 protected:
  void SetUp() override {
    BotFixture::SetUp();
    tpl = Make("Squad");
    // Inactive, so the template itself does not act as a squad while its copies do.
    tpl->SetActive(false);
    auto* s = tpl->AddComponent<sc_squad_soldiers>();
    // The marker is a child of the template, so each copied squad brings a marker of its own.
    eng::Object* marker = Make("target_point", &tpl->transform());
    Make("flag", &marker->transform())->AddComponent<eng::MeshRenderer>();
    s->target_point = &marker->transform();
    factory = Make("SquadNew")->AddComponent<sc_squad_new>();
    factory->script_game = game;
    factory->squad_ob = &tpl->transform();
  }

  // Squad objects in the scene besides the template.
  int Squads() const {
    int n = 0;
    // Entries may be empty, hence the null test before the template is ruled out by address.
    for (const auto& o : eng::Runtime::Get().objects())
      if (o && o.get() != tpl && o->GetComponent<sc_squad_soldiers>()) ++n;
    return n;
  }
  sc_man* Spear(int team, Vector3 at) {
    sc_man* m = Bot(team, at);
    // The weapon's info is held by a shared pointer. Changing type2 in place could turn other
    // soldiers with the same info into spearmen, so this man gets his own copy.
    auto o = std::make_shared<ClassObject>(*m->current_weapon->info);
    o->type2 = static_cast<int>(EnumWeaponLocalType::spear);
    m->current_weapon->info = o;
    return m;
  }
  // Having a script_horse is what makes a soldier count as mounted, so a bare object is enough
  // here.
  void Mount(sc_man* m) { m->script_horse = Make("horse")->AddComponent<sc_point_radius>(); }
  sc_siege* Engine(const std::string& name, Vector3 at, bool player) {
    eng::Object* o = Make(name);
    o->transform().SetPosition(at);
    auto* e = o->AddComponent<sc_siege>();
    e->player = player;
    // AddSquad collects engines from this list, so they must be entered before the squad is
    // created.
    game->siege.emplace_back(e);
    return e;
  }
  // A squad of `n` foot soldiers of side 0 standing in a row, the enemy far ahead.
  sc_squad_soldiers* Row(int n, bool mounted = false) {
    for (int i = 0; i < n; ++i) {
      sc_man* m = Bot(0, {static_cast<float>(i) * 2, 0, 0});
      if (mounted) Mount(m);
    }
    // Category 0 takes the whole side, including men and engines that were there before this call.
    // A test that needs exactly n members has to clear the side first.
    return factory->AddSquad(0);
  }
  static std::vector<Vector3> Local(const std::vector<eng::Ref<eng::Transform>>& points) {
    std::vector<Vector3> out;
    // An empty point becomes a far-off position, so the comparison fails with a readable value
    // instead of following a null reference.
    for (const auto& p : points) out.push_back(p ? p->localPosition() : Vector3(1e6f, 0, 0));
    return out;
  }
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }

  eng::Object* tpl = nullptr;
  sc_squad_new* factory = nullptr;
};

TEST_F(SquadTest, CategoriesTakeTheirSoldiersAndThePlayersEngines) {
  // The order matters: sword, spear and bow on foot, then the same three mounted. Soldier i
  // matches bit i of the masks below.
  std::vector<sc_man*> own = {Bot(0, {0, 0, 0}), Spear(0, {1, 0, 0}), Bot(0, {2, 0, 0}, kBow),
                              Bot(0, {3, 0, 0}), Spear(0, {4, 0, 0}), Bot(0, {5, 0, 0}, kBow)};
  for (size_t i = 3; i < 6; ++i) Mount(own[i]);
  // Never taken: placed on a fixed point, not taking orders, the other side.
  Bot(0, {6, 0, 0})->position_point = &Make("post")->transform();
  BotOf(Bot(0, {7, 0, 0}))->can_command = false;
  Bot(1, {0, 0, 30});
  sc_siege* engine = Engine("engine", {0, 0, -10}, true);
  Engine("enemy_engine", {0, 0, 40}, false);

  enum : unsigned { FS = 1, FP = 2, FB = 4, HS = 8, HP = 16, HB = 32 };
  // In category 8, for example, HS | HP is 8 + 16 = 24, which has bits 3 and 4 set and so expects
  // own[3] and own[4]. The value 63 stands for all six men.
  struct Case {
    int type;
    unsigned men;
    bool engines;
  } cases[] = {{0, 63, true},     {1, 63, false},    {2, FS | FP | FB, false}, {3, FS | FP, false},
               {4, FS, false},    {5, FP, false},    {6, FB, false},           {7, HS | HP | HB, false},
               {8, HS | HP, false}, {9, HS, false},  {10, HP, false},          {11, HB, false},
               {12, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Squads from earlier cases stay alive, so a soldier already in one squad can still be taken
    // into the next.
    sc_squad_soldiers* s = factory->AddSquad(c.type);
    ASSERT_NE(s, nullptr);
    std::vector<sc_man*> expected;
    for (size_t i = 0; i < own.size(); ++i)
      if (c.men & (1u << i)) expected.push_back(own[i]);
    std::vector<sc_man*> got;
    for (const auto& m : s->man) got.push_back(m.get());
    // Comparing the vectors also fixes the order: members stand in the squad in the order in which
    // they joined the side.
    EXPECT_EQ(got, expected);
    ASSERT_EQ(s->siege.size(), c.engines ? 1u : 0u);
    if (c.engines) {
      EXPECT_EQ(s->siege[0].get(), engine);
    }
    // One rider is enough to set horses, so the mixed categories 0 and 1 count as mounted too.
    EXPECT_EQ(s->horses, (c.men & (HS | HP | HB)) != 0);
    EXPECT_EQ(s->team, 0);
    EXPECT_EQ(s->team_enemy, 1);
    // New squads go to the back of the list, so here the index equals the category. The checks
    // after the loop use this when they take squad[2].
    EXPECT_EQ(factory->squad.back().get(), s);
  }
  // The squad stands on its first soldier, facing the first enemy; an engine squad on its engine.
  sc_squad_soldiers* foot = factory->squad[2].get();
  ExpectNear(foot->transform()->position(), own[0]->transform()->position());
  // The first enemy is at (0, 0, 30), straight ahead along z from the squad at the origin, which
  // gives a yaw of 0.
  EXPECT_NEAR(foot->transform()->eulerAngles().y, 0, 1e-3f);
  ExpectNear(factory->squad.back()->transform()->position(), {0, 0, -10});
  // One squad for each category from 0 to 12.
  EXPECT_EQ(Squads(), 13);
}

// Side 0 has no archer but side 1 does, so category 6 would find a man if the sides were mixed up.
// The numbers 13 and -1 lie just outside the valid range.
TEST_F(SquadTest, NobodyToTakeCreatesNothing) {
  Bot(0, {0, 0, 0});  // a swordsman, no archers
  Bot(1, {0, 0, 5}, kBow);
  EXPECT_EQ(factory->AddSquad(6), nullptr);
  EXPECT_EQ(factory->AddSquad(12), nullptr);  // no engines either
  EXPECT_EQ(factory->AddSquad(13), nullptr);
  EXPECT_EQ(factory->AddSquad(-1), nullptr);
  EXPECT_TRUE(factory->squad.empty());
  // A refusal must not leave a copied template behind in the scene.
  EXPECT_EQ(Squads(), 0);
}

TEST_F(SquadTest, GridsCentreFullColumnsAndPutTheRestOnTheRight) {
  struct Case {
    const char* what;
    EnumSquadType type;
    int n;
    bool mounted;
    // columns counts the full columns only. Ten men in a box make two columns of four, and the
    // remaining two stand in a third that size_x leaves out.
    int columns, rows;
    // The basic spacing is 1. A big layout doubles it and so do horses, which gives 2 x 2 = 4 for
    // the big cavalry box.
    float spacing;
  } cases[] = {
      {"box of 10", EnumSquadType::box, 10, false, 2, 4, 1},
      {"line of 10", EnumSquadType::line, 10, false, 5, 2, 1},
      {"box of 1", EnumSquadType::box, 1, false, 1, 1, 1},
      {"big line of 1", EnumSquadType::line_big, 1, false, 1, 1, 2},
      {"cavalry big box of 4", EnumSquadType::box_big, 4, true, 2, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->team[0]->man.clear();  // the last case's soldiers leave the side
    sc_squad_soldiers* s = Row(c.n, c.mounted);
    ASSERT_NE(s, nullptr);
    s->CreateSquad(static_cast<int>(c.type));
    EXPECT_EQ(s->size_x, c.columns);
    EXPECT_EQ(s->size_y, c.rows);
    EXPECT_FLOAT_EQ(s->distance, c.spacing);
    EXPECT_TRUE(s->wait);
    EXPECT_FLOAT_EQ(s->wait_timer, 5);
    ASSERT_EQ(s->point.size(), static_cast<size_t>(c.n));
    const float e = static_cast<float>(std::max(c.columns - 1, 0)), f = static_cast<float>(c.rows - 1);
    const std::vector<Vector3> at = Local(s->point);
    // Points are filled column by column, from the back row forward.
    for (int j = 0; j < c.n; ++j) {
      SCOPED_TRACE(j);
      const float i = static_cast<float>(j / c.rows), k = static_cast<float>(j % c.rows);
      // Man 9 in the box of 10 has i = 9 / 4 = 2 and k = 1, so he stands at x = 2 - 0.5 = 1.5 and
      // z = 1 - 1.5 = -0.5. Full columns are centred on 0, and the unfinished one is added to
      // their right.
      ExpectNear(at[static_cast<size_t>(j)], {c.spacing * (i - e / 2), 0, c.spacing * (k - f / 2)});
      // As children of the squad, the points travel with it when it walks.
      EXPECT_EQ(s->point[static_cast<size_t>(j)]->parent(), s->transform());
      const auto* r = s->point[static_cast<size_t>(j)]->gameObject()->GetComponent<sc_point_radius>();
      ASSERT_NE(r, nullptr);
      EXPECT_FLOAT_EQ(r->radius, 0.5f);
      // Each member walks to its own point, at the common pace.
      sc_bot* bot = BotOf(s->man[static_cast<size_t>(j)].get());
      // Member and point share an index, a pairing that the upkeep has to keep when members are
      // lost.
      EXPECT_EQ(bot->squad_target.get(), s->point[static_cast<size_t>(j)].get());
      EXPECT_EQ(bot->squad.get(), s);
      EXPECT_TRUE(bot->target && bot->other_doing);
      EXPECT_FLOAT_EQ(bot->stop_distance, 1);
      EXPECT_FLOAT_EQ(s->man[static_cast<size_t>(j)]->speed_factor, 0.75f);
    }
    // Forming up also moves the squad's transform to the middle of its soldiers.
    ExpectNear(s->transform()->position(), s->MiddlePos());
  }
}

TEST_F(SquadTest, TenInABoxAndInALineStandWhereTheFieldExpects) {
  sc_squad_soldiers* s = Row(10);
  s->CreateSquad(static_cast<int>(EnumSquadType::box));
  std::multiset<float> xs;
  // Exact float comparison works because the positions are multiples of one half. The multiset
  // keeps repeats, so it counts the men in each column.
  for (const Vector3& p : Local(s->point)) xs.insert(p.x);
  EXPECT_EQ(xs, (std::multiset<float>{-0.5f, -0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.5f, 1.5f}));
  s->CreateSquad(static_cast<int>(EnumSquadType::line));
  // A set drops repeats, so ten distinct places also prove that no two men share a spot.
  std::set<std::pair<float, float>> places;
  for (const Vector3& p : Local(s->point)) places.insert({p.x, p.z});
  std::set<std::pair<float, float>> expected;
  for (float x : {-2.f, -1.f, 0.f, 1.f, 2.f})
    for (float z : {-0.5f, 0.5f}) expected.insert({x, z});
  EXPECT_EQ(places, expected);
  // One soldier stands on the squad's own place.
  game->team[0]->man.clear();
  sc_squad_soldiers* one = Row(1);
  one->CreateSquad(static_cast<int>(EnumSquadType::line));
  // With one column and one row both centring terms are 0, so the point has no offset from the
  // squad.
  ExpectNear(one->point[0]->position(), one->transform()->position());
}

TEST_F(SquadTest, MountedRandomSquadDoublesItsSpacingOnce) {
  sc_squad_soldiers* s = Row(5, true);
  s->CreateSquad(static_cast<int>(EnumSquadType::box));
  EXPECT_FLOAT_EQ(s->man[0]->speed_factor, 0.75f);
  // Repeating the order shows that the spacing is worked out afresh: 1 doubled for horses stays 2,
  // where doubling the stored value would make it grow with each call.
  for (int i = 0; i < 3; ++i) s->CreateSquad(static_cast<int>(EnumSquadType::random));
  EXPECT_FLOAT_EQ(s->distance, 2);
  for (const Vector3& p : Local(s->point)) {
    EXPECT_LE(std::fabs(p.x), 1.0f);  // n / 5
    EXPECT_LE(std::fabs(p.z), 1.0f);
    EXPECT_EQ(p.y, 0);
  }
  // In the cloud every member goes back to his own pace.
  EXPECT_NE(s->man[0]->speed_factor, 0.75f);
}

TEST_F(SquadTest, EnginesLineUpBehindTheSoldiers) {
  // The squad made by this call is ignored. The engines come later, so a second squad of category
  // 0 is needed to hold the ten men and the three engines together.
  Row(10);
  std::vector<sc_siege*> engines;
  for (int i = 0; i < 3; ++i) engines.push_back(Engine("engine" + std::to_string(i), {float(i) * 8, 0, -10}, true));
  sc_squad_soldiers* s = factory->AddSquad(0);
  ASSERT_EQ(s->siege.size(), 3u);
  s->CreateSquad(static_cast<int>(EnumSquadType::line));
  ASSERT_EQ(s->siege_point.size(), 3u);
  const std::vector<Vector3> at = Local(s->siege_point);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // One row of three, spacing 5, two behind (spacing 1 x 10 soldiers / 5).
    ExpectNear(at[i], {5.0f * static_cast<float>(i) - 5, 0, -2});
    EXPECT_EQ(engines[i]->target.get(), s->siege_point[i].get());
    EXPECT_TRUE(engines[i]->other_doing);
  }
  // An engine-only squad gathers on its engines.
  sc_squad_soldiers* alone = factory->AddSquad(12);
  // Moved far away first, so the jump to the engines can be seen. They stand at x = 0, 8 and 16,
  // so their middle is at 8.
  alone->transform()->SetPosition({100, 0, 100});
  alone->CreateSquad(static_cast<int>(EnumSquadType::box));
  ExpectNear(alone->transform()->position(), {8, 0, -10});
}

TEST_F(SquadTest, WithoutMembersTheMiddleIsZeroAndTheSquadStays) {
  Engine("engine", {4, 0, 4}, true);
  sc_squad_soldiers* s = factory->AddSquad(12);
  // MiddlePos counts soldiers only. The engine at (4, 0, 4) does not affect it, and with no one to
  // average the result is zero.
  ExpectNear(s->MiddlePos(), {});
  s->siege.clear();
  ExpectNear(s->MiddlePosCatapult(), {});
  // A place other than zero is chosen on purpose: a squad that moved to its empty middle would
  // land on the origin.
  s->transform()->SetPosition({7, 0, 7});
  s->CreateSquad(static_cast<int>(EnumSquadType::box));
  ExpectNear(s->transform()->position(), {7, 0, 7});
  EXPECT_EQ(s->size_x, 0);
}

TEST_F(SquadTest, CommandsMoveTheMarker) {
  sc_squad_soldiers* s = Row(4);
  // The player joins the side after the squad was made, so he is not one of its four members.
  sc_man* player = Bot(0, {-20, 0, 0}, kSword, 90);
  game->script_man = player;
  game->pause = true;  // the soldiers stand; the squad and its marker move
  // The squad's start runs in this frame, and the marker is still its child before that.
  Frames(1, 0.02);
  eng::Transform* marker = s->target_point.get();
  ASSERT_NE(marker, nullptr);
  // Were the marker still a child, it would move along with the squad walking towards it and could
  // not be reached.
  EXPECT_EQ(marker->parent(), nullptr);  // detached at the squad's start

  s->Command(sc_squad_soldiers::kAdvance);
  ASSERT_EQ(s->point.size(), 4u);  // the first movement command lays the formation out
  // Read after the command, since laying out the formation also moves the squad to the middle of
  // its men.
  const Vector3 from = s->transform()->position();
  ExpectNear(marker->position(), from + s->transform()->forward() * 10);
  // The squad walks at 4 a second once the re-forming pause is over.
  Frames(60, 0.1);
  // The marker began 10 units away, so ending within 1.5 of it means the squad did walk there.
  EXPECT_LT((s->transform()->position() - marker->position()).magnitude(), 1.5f);

  s->Command(sc_squad_soldiers::kFollow);
  // Following is done in the frame update, so the marker needs one frame to reach the place ahead
  // of the player and take over his heading.
  Frames(1, 0.02);
  ExpectNear(marker->position(), player->transform()->position() + player->transform()->forward() * 10);
  EXPECT_NEAR(marker->eulerAngles().y, 90, 1e-2f);

  s->Command(sc_squad_soldiers::kHold);
  ExpectNear(marker->position(), s->transform()->position());

  // Attack without enemies leaves the marker; with one it goes onto him.
  s->SetPosition(3, 0, 3, 45);
  s->Command(sc_squad_soldiers::kAttack);
  Frames(2, 0.02);
  ExpectNear(marker->position(), {3, 0, 3});
  // No new command is given after he appears. The standing attack order has to find him in the
  // next frame.
  sc_man* enemy = Bot(1, {0, 0, 40});
  Frames(1, 0.02);
  EXPECT_EQ(s->target_man.get(), enemy->transform());
  ExpectNear(marker->position(), enemy->transform()->position());

  // Stop: the squad object stands.
  s->Command(sc_squad_soldiers::kStop);
  // The marker is still on the enemy at z = 40, so there is somewhere to go. At 4 a second the
  // squad would cover about 4 units in the second that follows.
  const Vector3 still = s->transform()->position();
  Frames(10, 0.1);
  ExpectNear(s->transform()->position(), still);
}

TEST_F(SquadTest, RandomSquadOrderedToStopStandsUntilTheNextCommand) {
  sc_squad_soldiers* s = Row(5);
  s->CreateSquad(static_cast<int>(EnumSquadType::random));
  // Stop comes first, so the advance after it has to lift command_stop and give the target back.
  // Attack differs from the others in freeing the men by clearing other_doing.
  struct Step {
    int command;
    bool target, command_stop, other_doing;
  } steps[] = {{sc_squad_soldiers::kStop, false, true, true},
               {sc_squad_soldiers::kAdvance, true, false, true},
               {sc_squad_soldiers::kAttack, true, false, false},
               {sc_squad_soldiers::kHold, true, false, true}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.command);
    s->Command(st.command);
    for (const auto& m : s->man) {
      const sc_bot* bot = BotOf(m.get());
      EXPECT_EQ(bot->target, st.target);
      EXPECT_EQ(bot->command_stop, st.command_stop);
      EXPECT_EQ(bot->other_doing, st.other_doing);
    }
  }
  // Stopped, nobody walks to his point.
  s->Command(sc_squad_soldiers::kStop);
  std::vector<Vector3> before;
  // Positions are taken after settling, so movement left over from the earlier orders is not
  // counted.
  Settle();
  for (const auto& m : s->man) before.push_back(m->transform()->position());
  // Two seconds would take a walking man well beyond the 0.3 allowed for drift.
  Frames(100, 0.02);
  for (size_t i = 0; i < s->man.size(); ++i)
    EXPECT_LT((s->man[i]->transform()->position() - before[i]).magnitude(), 0.3f) << i;
}

TEST_F(SquadTest, EngineOrdersHoldReleaseAndChooseTargets) {
  sc_siege* engine = Engine("engine", {0, 0, 0}, true);
  sc_squad_soldiers* s = factory->AddSquad(12);
  s->CreateSquad(static_cast<int>(EnumSquadType::box));
  // Laying out the squad gives the engine a point to go to, and the commands below either keep or
  // clear it.
  ASSERT_TRUE(engine->target);
  // For an engine, other_doing means being held to an order: advance lifts it, while stop sets it
  // and takes the point away.
  s->Command(sc_squad_soldiers::kAdvance);
  EXPECT_FALSE(engine->other_doing);  // acts on its own, its point kept
  EXPECT_TRUE(engine->target);
  s->Command(sc_squad_soldiers::kStop);
  EXPECT_TRUE(engine->other_doing);
  EXPECT_FALSE(engine->target);

  // The engine serves as its own enemy just to have a value that the order can clear. Choosing a
  // new kind of target must drop the old enemy.
  engine->enemy = engine->transform();
  s->CatapultCommand(1, static_cast<int>(EnumTarget::gate));
  EXPECT_EQ(engine->main_target_type, EnumTarget::gate);
  EXPECT_FALSE(engine->enemy);
  // Set again because the valid order has just cleared it. The unknown kind 9 must leave both the
  // enemy and the chosen kind alone.
  engine->enemy = engine->transform();
  s->CatapultCommand(1, 9);  // no such kind: nothing changes
  EXPECT_EQ(engine->main_target_type, EnumTarget::gate);
  EXPECT_TRUE(engine->enemy);
}

TEST_F(SquadTest, UpkeepDropsLostMembersAndRemovesAnEmptySquad) {
  sc_squad_soldiers* s = Row(3);
  s->CreateSquad(static_cast<int>(EnumSquadType::box));
  game->pause = true;
  // After this frame the marker is detached, so the count of children further down covers
  // formation points alone.
  Frames(1, 0.02);
  eng::Transform* marker = s->target_point.get();
  eng::Transform* kept_point = s->point[2].get();
  // Members are lost in two ways, by their object being destroyed and by the death flag. The
  // upkeep has to notice both.
  eng::Destroy(s->man[0]->gameObject());
  s->man[1]->death = true;
  // 101 frames of 0.1 are 10.1 seconds, just past one full upkeep interval.
  Frames(101, 0.1);  // upkeep within 10 s
  ASSERT_EQ(s->man.size(), 1u);
  ASSERT_EQ(s->point.size(), 1u);
  // The survivor was member 2 and is now member 0. His own point must move down with him, or he
  // would be sent to the place of a lost man.
  EXPECT_EQ(s->point[0].get(), kept_point);
  EXPECT_EQ(s->transform()->childCount(), 1);

  // The references are made while both objects still exist, because they turn empty on destruction
  // where a raw pointer would dangle.
  const eng::Ref<sc_squad_soldiers> ref(s);
  const eng::Ref<eng::Transform> marker_ref(marker);
  eng::Destroy(s->man[0]->gameObject());
  Frames(101, 0.1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(marker_ref);  // the detached marker goes with it
  // The factory's list keeps its entry, which is now an empty reference, so code going through the
  // list has to test for that.
  EXPECT_FALSE(factory->squad.front());
}

TEST_F(SquadTest, MarkerShowsItsSideAndSelection) {
  eng::Object* o = Make("marker");
  auto* marker = o->AddComponent<sc_scuad_soldier>();
  marker->plane = Make("ring", &o->transform())->AddComponent<eng::MeshRenderer>();
  marker->team_point = Make("badge", &o->transform())->AddComponent<eng::MeshRenderer>();
  marker->plane_select = &Make("select", &o->transform())->transform();
  // The badge needs both the caller's request and the game's team_points setting. Either one
  // switched off hides it.
  struct Case {
    bool asked, team_points, shown;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    game->team_points = c.team_points;
    marker->SetTeam(game, 1, c.asked);
    EXPECT_EQ(marker->team_point->enabled(), c.shown) << c.asked << c.team_points;
  }
  marker->SetTeam(nullptr, 5, true);  // no battle, no side: nothing breaks
  marker->Select(true);
  EXPECT_TRUE(marker->plane_select->gameObject()->activeSelf());
  marker->Select(false);
  EXPECT_FALSE(marker->plane_select->gameObject()->activeSelf());

  // The soldier's marker takes his side; the player's shows no badge.
  game->team_points = true;
  auto* on_soldier = Template()->AddComponent<sc_scuad_soldier>();
  // The badge is a child of the soldier template, so a soldier copied from it gets a badge of his
  // own.
  eng::Object* badge = Make("badge", &Template()->transform());
  on_soldier->team_point = badge->AddComponent<eng::MeshRenderer>();
  Template()->GetComponent<sc_man>()->script_squad_gui = on_soldier;
  sc_man* m = Bot(0, {});
  auto* copy = dynamic_cast<sc_scuad_soldier*>(m->script_squad_gui.get());
  ASSERT_NE(copy, nullptr);
  // The copied soldier's reference must lead to the marker inside the copy. If it still led to the
  // template, all soldiers would share one marker.
  ASSERT_NE(copy, on_soldier);
  EXPECT_TRUE(copy->team_point->enabled());
  m->player = true;
  // The player flag takes effect on the marker when the side is set again, which is why SetTeam
  // follows it.
  m->SetTeam(1);
  EXPECT_FALSE(copy->team_point->enabled());
}

// A field battle's catapult gets a marker from the manager's catapult marker template,
// coloured for its side, and keeps it as its squad marker.
TEST_F(SquadTest, FieldBattleCatapultCarriesItsSideMarker) {
  eng::Object* engine_tpl = Make("catapult");
  // Inactive, so the search for the created engine passes over the template.
  engine_tpl->SetActive(false);
  engine_tpl->AddComponent<sc_siege>();
  auto object = std::make_shared<ClassObject>();
  object->res_objects = std::make_shared<ResourcesTransforms>();
  // The path and the transform at the same index belong together, so this name leads to the
  // template made above.
  object->res_objects->path = {"catapult"};
  object->res_objects->current_transform = {&engine_tpl->transform()};
  // The list has to reach index 91, so it needs 92 entries.
  info->objects.resize(92);
  info->objects[91] = object;  // the field battle's plain catapult
  eng::Object* marker_tpl = Make("catapult_marker");
  marker_tpl->SetActive(false);
  auto* marker = marker_tpl->AddComponent<sc_scuad_soldier>();
  marker->team_point = marker_tpl->AddComponent<eng::MeshRenderer>();
  game->squad_catapult = &marker_tpl->transform();
  game->team_points = true;
  fight->script_game = game;

  auto entry = std::make_shared<ClassFU>();
  entry->catapult = true;
  entry->player_unit = true;
  fight->FU = {entry};
  // With no waiting time, the single CreateFight call below must place the entry at once, which
  // the emptied FU confirms.
  fight->fight_timer_max = 0;
  fight->CreateFight();
  ASSERT_TRUE(fight->FU.empty());
  sc_siege* engine = nullptr;
  // CreateFight hands back no engine, so the scene is searched for an active one other than the
  // template.
  for (const auto& o : eng::Runtime::Get().objects())
    if (o && o.get() != engine_tpl && o->activeSelf())
      if (auto* e = o->GetComponent<sc_siege>()) engine = e;
  ASSERT_NE(engine, nullptr);
  auto* copy = dynamic_cast<sc_scuad_soldier*>(engine->script_squad_gui.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, marker);
  // As a child of the engine, the marker moves along with it.
  EXPECT_EQ(copy->transform()->parent(), engine->transform());
  EXPECT_FALSE(copy->team_point->enabled());  // an engine shows no badge
}

}  // namespace
}  // namespace bot_test
