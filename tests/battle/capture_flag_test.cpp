// Capture the flag on the generated forest field: the flags the battle manager makes from the
// scene's template, carried off, dropped, returned and brought home to win a round, the touch
// checks' order, the announcements, and the copies of another machine that follow the flag's
// state stream.
#include <gtest/gtest.h>

#include <string>

#include "battle/game/field/sc_flag.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "round_fixture.h"

namespace BANNERET_UNIT {

using round_test::kClanA;
using round_test::kClanB;
using C = sc_flag::EnumCondition;
using eng::Vector3;

// Builds a room member by hand. `EnterRoom` takes a list of these, and `local` marks the one that
// stands for this machine.
eng::NetworkPlayerPtr Player(int actor, bool local) {
  auto p = std::make_shared<eng::NetworkPlayer>();
  p->actor_number = actor;
  p->is_local = local;
  return p;
}

// Plays whole battles offline on the loaded field. A test calls `Start` first, since `flag` is
// null and `Base` has nothing to read before it, then places soldiers with `Soldier` and `Put` and
// lets `Check` or `Frames` run the game. Every rule is seen through the flags' condition, the
// scores and the last announcement.
class CaptureFlagTest : public round_test::RoundTest {
 protected:
  // Capture the flag between clans A and B offline; team t's flag stands on the ground at
  // z = ∓36, behind its spawn area.
  void Start() {
    // The settings are stored before `Load` so that the battle finds them when it is built. With
    // no bots, nobody but the soldiers a test makes can touch a flag.
    eng::Settings::SetInt("game_mod", static_cast<int>(EnumGameMod::CaptureFlag));
    eng::Settings::SetInt("team_0", kClanA);
    eng::Settings::SetInt("team_1", kClanB);
    eng::Settings::SetInt("bots", 0);
    Load(EnumGameMod::Change);
    // The interface sounds' source, which the announcements play on.
    if (!game->audio_source) game->audio_source = game->gameObject()->AddComponent<eng::AudioSource>();
    // The points are hung on the spawn areas after `Load`, which brings those areas, and before
    // the first frame, by which the manager has made the flags. A team whose area had no point
    // would get no flag, and the assertion on `flag` below would stop.
    for (int a = 0; a < 2; ++a) {
      eng::Object* point = Make("flag_point_" + std::to_string(a));
      point->transform().SetPosition(Ground(0, a == 0 ? -36.0f : 36.0f));
      game->game_setting->spawn_area[static_cast<size_t>(a)]->flag_point = &point->transform();
    }
    for (int t = 0; t < 2; ++t) {
      ClassTeamInfo& ti = *game->team_info[static_cast<size_t>(t)];
      // Each pair holds the address of a clip field, so the loop fills `ti` itself. Every event
      // and team gets its own path, which is what lets `Announced` tell the six announcements
      // apart.
      for (auto [clip, folder] : {std::pair{&ti.flag_taken, "flag_taken"}, std::pair{&ti.flag_droped, "flag_droped"},
                                  std::pair{&ti.flag_returned, "flag_returned"}}) {
        *clip = std::make_shared<ClassAudioClip>();
        (*clip)->volume = 1;
        (*clip)->sound = {eng::AssetPath{Sound(folder, t)}};
      }
    }
    // One frame for the manager to start the round and make the flags; the frame at the end of
    // `Start` then gives the new flags an update of their own before a test looks at them.
    Frames(1, 0.02);
    ASSERT_EQ(game->round_condition, EnumRoundCondition::play);
    ASSERT_EQ(game->team.size(), 2u);
    flag[0] = dynamic_cast<sc_flag*>(game->team[0]->script_flag.get());
    flag[1] = dynamic_cast<sc_flag*>(game->team[1]->script_flag.get());
    ASSERT_TRUE(flag[0] && flag[1]) << "the mode makes a flag for each team with a flag point";
    Frames(1, 0.02);
  }

  // Used both to fill the clips and to recognise them, so the two cannot drift apart.
  // `Sound("flag_taken", 1)` gives "audio/flag_taken/1/0_english".
  static std::string Sound(const std::string& folder, int team) {
    return "audio/" + folder + "/" + std::to_string(team) + "/0_english";
  }
  // The announcement last started by the battle manager, as its folder, or "-".
  std::string Announced() const {
    // The answer comes from the clip left on the source, so it stays the same after the sound has
    // ended, until another announcement or `Hush` replaces it. A clip outside the six paths gives
    // "other", which no test expects.
    if (!game->audio_source || !game->audio_source->clip) return "-";
    for (const char* folder : {"flag_taken", "flag_droped", "flag_returned"})
      for (int t = 0; t < 2; ++t)
        if (game->audio_source->clip == eng::Resources::Load<eng::AudioClip>(Sound(folder, t)))
          return std::string(folder) + " " + std::to_string(t);
    return "other";
  }
  // Forgets the last announcement, so that a later "-" proves nothing was announced in between.
  void Hush() const {
    if (game->audio_source) game->audio_source->clip = nullptr;
  }

  // Height of the field under a point: the ray starts at y = 200 and reaches down to y = -200.
  // Where it meets nothing the height is taken as 0.
  static Vector3 Ground(float x, float z) {
    eng::RaycastHit hit;
    if (eng::Physics::Raycast({x, 200, z}, {0, -1, 0}, &hit, 400)) return hit.point;
    return {x, 0, z};
  }
  Vector3 Base(int t) const { return flag[t]->base_point->position(); }

  // A soldier without AI of team t standing at `at`.
  sc_man* Soldier(int t, Vector3 at) {
    // The soldier takes the clan of his team, so `t` must be 0 or 1. Callers pass a point 0.1 m
    // above the ground.
    sc_man* m = game->CreateUnit(nullptr, game->team[static_cast<size_t>(t)]->clan, 1, at, {}, false, t, nullptr, 2,
                                 true, false);
    // EXPECT and not ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(m);
    return m;
  }
  // Moves him at once, without walking. A flag he carries follows only when a frame has run, so
  // tests run one before they kill him or measure the distance.
  static void Put(sc_man* m, Vector3 at) { m->transform()->SetPosition(at); }
  static void Kill(sc_man* m) { m->Damage(100000, Vector3::zero(), 0, nullptr, -2, EnumDamageType::none); }
  // Long enough for every flag's touch check to have run once.
  void Check() { Seconds(1.1f); }

  // Indexed by the team that owns the flag, not by the team that carries it: `flag[1]` is the one
  // team 0 is after.
  sc_flag* flag[2] = {};
};

// The full course of a capture, with team 0 taking the flag of team 1: touched at its base,
// carried across the field, and brought to the carrier's own base while `flag[0]` stands there.
TEST_F(CaptureFlagTest, CarryingTheEnemyFlagToOnesOwnStandingFlagWinsTheRound) {
  Start();
  EXPECT_EQ(flag[0]->condition, C::Base);
  EXPECT_LT(Vector3::Distance(flag[1]->transform()->position(), Base(1)), 0.01f);
  EXPECT_EQ(flag[1]->bp_index, 1);

  // One metre from the flag, well within the 3 m at which a touch counts.
  sc_man* a = Soldier(0, Base(1) + Vector3(1, 0.1f, 0));
  Check();
  ASSERT_EQ(flag[1]->condition, C::Taken);
  EXPECT_EQ(flag[1]->owner.get(), a);
  EXPECT_EQ(a->script_flag.get(), flag[1]);
  EXPECT_EQ(a->current_take_object, 2) << "the flag of team 1 is carried object 2";
  EXPECT_EQ(Announced(), "flag_taken 1");
  // Neither model shows while the flag is carried: `mesh` is the one standing at the base and
  // `dropped` the one lying on the ground.
  EXPECT_FALSE(flag[1]->mesh->gameObject()->activeSelf());
  EXPECT_FALSE(flag[1]->dropped->gameObject()->activeSelf());

  // It goes where he goes, every frame.
  Put(a, Vector3(5, Base(1).y + 0.1f, 10));
  // A single 0.02 s frame is enough here, which shows that following the carrier does not wait for
  // the touch check, made about once a second.
  Frames(1, 0.02);
  EXPECT_LT(Vector3::Distance(flag[1]->transform()->position(), a->transform()->position()), 0.2f);
  EXPECT_EQ(game->team[1]->score, 3);

  Put(a, Base(0) + Vector3(0.5f, 0.1f, 0.5f));
  Check();
  EXPECT_EQ(game->round_condition, EnumRoundCondition::cheer);
  EXPECT_EQ(game->team_winner, 0);
  // A capture takes a point from the team that lost its flag, 3 to 2, and leaves the winner's own
  // score at 3.
  EXPECT_EQ(game->team[1]->score, 2);
  EXPECT_EQ(game->team[0]->score, 3);
  EXPECT_EQ(flag[1]->condition, C::Base);
  EXPECT_FALSE(flag[1]->owner);
  EXPECT_FALSE(a->script_flag);
  EXPECT_EQ(a->current_take_object, 0);
  EXPECT_LT(Vector3::Distance(flag[1]->transform()->position(), Base(1)), 0.01f);
}

TEST_F(CaptureFlagTest, ADroppedFlagLiesWhereItsCarrierFellUntilATeamMateTouchesIt) {
  Start();
  sc_man* a = Soldier(0, Base(1) + Vector3(1, 0.1f, 0));
  Check();
  ASSERT_EQ(flag[1]->condition, C::Taken);
  // Far from both bases, at z = -36 and z = 36, so that no touch at a base can mix with the drop
  // and the return.
  const Vector3 fell = Ground(10, 10);
  Put(a, fell + Vector3(0, 0.1f, 0));
  // Lets the flag come along to the new spot before its carrier dies; the drop is measured from
  // there.
  Frames(1, 0.02);
  Kill(a);
  Frames(2, 0.02);
  EXPECT_EQ(flag[1]->condition, C::Dropped);
  EXPECT_FALSE(flag[1]->owner);
  EXPECT_FALSE(a->script_flag);
  EXPECT_LT(Vector3::Distance(flag[1]->transform()->position(), fell), 0.2f) << "on the ground below him";
  EXPECT_EQ(Announced(), "flag_droped 1");
  EXPECT_FALSE(flag[1]->mesh->gameObject()->activeSelf());
  EXPECT_TRUE(flag[1]->dropped->gameObject()->activeSelf());

  // A team-mate far off does nothing; one within 3 m sends it home.
  sc_man* b = Soldier(1, fell + Vector3(6, 0.1f, 0));
  // At 6 m he is outside the 3 m reach, and a whole check passes without effect. The same soldier
  // at 1.5 m then returns the flag, so distance alone makes the difference.
  Check();
  EXPECT_EQ(flag[1]->condition, C::Dropped);
  Put(b, fell + Vector3(1.5f, 0.1f, 0));
  Check();
  EXPECT_EQ(flag[1]->condition, C::Base);
  EXPECT_LT(Vector3::Distance(flag[1]->transform()->position(), Base(1)), 0.01f);
  EXPECT_EQ(Announced(), "flag_returned 1");
  EXPECT_TRUE(flag[1]->mesh->gameObject()->activeSelf());
  EXPECT_FALSE(flag[1]->dropped->gameObject()->activeSelf());
  EXPECT_FALSE(b->script_flag) << "a team-mate never carries his own flag";
}

TEST_F(CaptureFlagTest, ACarrierScoresOnlyWhileHisOwnFlagStandsAtHome) {
  Start();
  sc_man* a = Soldier(0, Base(1) + Vector3(1, 0.1f, 0));
  sc_man* b = Soldier(1, Base(0) + Vector3(1, 0.1f, 0));
  // Both flags are checked within the same 1.1 s, so each side has the other's flag before the
  // carriers change places.
  Check();
  ASSERT_EQ(flag[1]->owner.get(), a);
  ASSERT_EQ(flag[0]->owner.get(), b);

  // Both carriers at their own bases: neither flag stands there, nobody scores.
  Put(a, Base(0) + Vector3(0.5f, 0.1f, 0));
  Put(b, Base(1) + Vector3(0.5f, 0.1f, 0));
  Check();
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
  EXPECT_EQ(flag[0]->condition, C::Taken);
  EXPECT_EQ(flag[1]->condition, C::Taken);

  // B falls; a team-mate of A brings flag 0 home, and A, still waiting there, scores.
  Kill(b);
  // B fell at his own base, so `flag[0]` now lies near z = 36, and the new soldier of team 0 is
  // put one metre from it.
  Frames(2, 0.02);
  ASSERT_EQ(flag[0]->condition, C::Dropped);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
  Soldier(0, flag[0]->transform()->position() + Vector3(1, 0.1f, 0));
  // Time for two checks: one that sends `flag[0]` home, and a later one in which the carried
  // `flag[1]` finds it standing there and scores.
  Seconds(2.2f);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::cheer);
  EXPECT_EQ(game->team_winner, 0);
  EXPECT_EQ(game->team[1]->score, 2);
}

TEST_F(CaptureFlagTest, OneCheckReturnsAFlagFirstAndThenLetsAnEnemyAtItsBaseTakeIt) {
  struct Case {
    const char* what;
    bool enemy_at_base;
    C after;
  } cases[] = {
      {"team-mate and enemy at the dropped flag: it goes home", false, C::Base},
      {"an enemy waits at its base: he takes it there at once", true, C::Taken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case plays in a fresh battle. `Start` then writes the settings anew and points `flag`
    // at the new flags, as the old ones are gone with the reset.
    eng::Runtime::Reset();
    eng::Settings::DeleteAll();
    Start();
    sc_man* a = Soldier(0, Base(1) + Vector3(1, 0.1f, 0));
    Check();
    ASSERT_EQ(flag[1]->owner.get(), a);
    const Vector3 spot = Ground(-8, 5);
    Put(a, spot + Vector3(0, 0.1f, 0));
    Frames(1, 0.02);
    Kill(a);
    Frames(2, 0.02);
    ASSERT_EQ(flag[1]->condition, C::Dropped);
    // Restarts the interval between checks at a known point, so that the 1.06 s below hold exactly
    // one. A second check could let the enemy at the base take a flag that had only just come
    // home, and the test would no longer show that both happen in one.
    flag[1]->find_owner_timer = 0;
    sc_man* enemy = Soldier(0, spot + Vector3(1, 0.1f, 0));
    Soldier(1, spot + Vector3(-1, 0.1f, 0));
    // Stays null in the first case, where the flag must end without an owner, so the same
    // comparison with `owner` serves both cases.
    sc_man* waiting = c.enemy_at_base ? Soldier(0, Base(1) + Vector3(1, 0.1f, 0)) : nullptr;
    Seconds(1.06f);  // one check, made after the newcomers stood
    EXPECT_EQ(flag[1]->condition, c.after);
    EXPECT_EQ(flag[1]->owner.get(), waiting);
    EXPECT_FALSE(enemy->script_flag) << "the enemy at the dropped flag was too late";
  }
}

TEST_F(CaptureFlagTest, EveryRoundStartsWithBothFlagsAtHomeAndNoReturnIsAnnounced) {
  Start();
  sc_man* a = Soldier(0, Base(1) + Vector3(1, 0.1f, 0));
  Check();
  Put(a, Ground(0, 0) + Vector3(0, 0.1f, 0));
  Frames(1, 0.02);
  Kill(a);
  Frames(2, 0.02);
  ASSERT_EQ(flag[1]->condition, C::Dropped);
  // The drop has just been announced; without this, the "-" expected at the end could not hold.
  Hush();
  // The round runs out with the flag on the ground.
  game->game_timer = 0.03f;
  // Two frames make 0.04 s, just past the 0.03 s left on the round.
  Frames(2, 0.02);
  ASSERT_EQ(game->round_condition, EnumRoundCondition::cheer);
  // Long enough for the cheering to end and the next round to begin.
  Seconds(20.1f);
  ASSERT_EQ(game->round_condition, EnumRoundCondition::play);
  Frames(2, 0.02);
  EXPECT_EQ(flag[1]->condition, C::Base);
  EXPECT_LT(Vector3::Distance(flag[1]->transform()->position(), Base(1)), 0.01f);
  EXPECT_TRUE(flag[1]->mesh->gameObject()->activeSelf());
  EXPECT_FALSE(flag[1]->dropped->gameObject()->activeSelf());
  EXPECT_EQ(Announced(), "-");
}

TEST_F(CaptureFlagTest, EachFlagWearsItsTeamsClothOnBothModels) {
  Start();
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(t);
    // The cloths are listed by team number, so the list must reach past `t` before it is indexed.
    ASSERT_GT(flag[t]->texture.size(), static_cast<size_t>(t));
    const auto& cloth = flag[t]->texture[static_cast<size_t>(t)];
    ASSERT_TRUE(cloth);
    for (eng::Transform* model : {flag[t]->mesh.get(), flag[t]->dropped.get()}) {
      // Cloth and pole are separate renderers under each model. Checking both shows that the
      // team's texture goes on the one and does not spill over to the other.
      auto* r = model->Find("cloth")->gameObject()->GetComponent<eng::Renderer>();
      EXPECT_EQ(r->material()->mainTexture(), cloth);
      auto* pole = model->Find("staff/pole")->gameObject()->GetComponent<eng::Renderer>();
      EXPECT_NE(pole->material()->mainTexture(), cloth) << "the pole keeps its wood";
    }
  }
}

// ---- copies of another machine ----

class FlagCopyTest : public test::EngineTest {
 protected:
  // Builds by hand the little that a flag needs: a game marked as started, two teams, and two
  // spawn areas with their flag points at z = -30 and z = 30. The room is entered before any flag
  // is made, because a flag keeps its network view only in a room.
  void SetUp() override {
    EngineTest::SetUp();
    game = Make("Game")->AddComponent<sc_game>();
    game->start_game = game->create_game = game->start_mod_all = true;
    for (int t = 0; t < 2; ++t) game->team.push_back(std::make_shared<ClassTeam>());
    for (int a = 0; a < 2; ++a) {
      auto area = std::make_shared<ClassSpawnArea>();
      area->flag_point = &Make("point_" + std::to_string(a))->transform();
      area->flag_point->SetPosition({0, 0, a == 0 ? -30.0f : 30.0f});
      game->game_setting->spawn_area.push_back(area);
    }
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false)}, 2);  // we are not the master
  }
  // The mirror is shared by the whole process, so it is reset here, or the next test would begin
  // inside this room.
  void TearDown() override {
    eng::NetworkMirror::Reset();
    EngineTest::TearDown();
  }
  // The view is added before `sc_flag`, so that it is already on the object when the flag comes.
  // The flag is this machine's to run only if this machine is the master by then.
  sc_flag* Copy() {
    eng::Object* o = Make("flag");
    o->AddComponent<eng::NetworkView>();
    auto* f = o->AddComponent<sc_flag>();
    f->script_game = game;
    return f;
  }
  // What the owner's copy `from` streams, as `to` reads it.
  static void Stream(sc_flag* from, sc_flag* to) {
    // A writing stream collects the values and a reading one hands them back in the same order, so
    // a mismatch between the two halves of `OnSerializeNetworkView` shows up here.
    eng::NetworkStream out(true);
    from->OnSerializeNetworkView(out);
    eng::NetworkStream in(out.values());
    to->OnSerializeNetworkView(in);
  }
  // Feeds a state written out by hand, in the order position, condition, team, base index. The
  // conditions are 1 for Base, 2 for Dropped and 3 for Taken.
  static void Stream(std::vector<eng::Value> values, sc_flag* to) {
    eng::NetworkStream in(std::move(values));
    to->OnSerializeNetworkView(in);
  }
  sc_game* game = nullptr;
};

TEST_F(FlagCopyTest, ACopyWaitsForItsFirstStateThenTakesItsTeamAndBase) {
  sc_flag* copy = Copy();
  ASSERT_TRUE(copy->net_view) << "in a room the view stays";
  // Several frames without any state: a copy that acted on its default team would by now have put
  // itself into `game->team[0]`.
  Frames(3);
  EXPECT_FALSE(game->team[0]->script_flag) << "its defaults claim no team";
  EXPECT_EQ(copy->old_team, -1);

  // The state is taken up in steps, team by the first frame, base by the second, condition by the
  // third. The `old_` fields hold what has been applied so far, and -1 in `old_team` means no team
  // yet.
  Stream({Vector3(1, 0, 29), 1, 1, 1}, copy);
  Frames(1);
  EXPECT_EQ(copy->old_team, 1);
  EXPECT_EQ(game->team[1]->script_flag.get(), copy);
  EXPECT_FALSE(game->team[0]->script_flag);
  Frames(1);
  EXPECT_EQ(copy->bp_index_old, 1);
  EXPECT_EQ(copy->base_point.get(), game->game_setting->spawn_area[1]->flag_point.get());
  Frames(1);
  EXPECT_EQ(copy->old_condition, C::Base);

  Stream({Vector3(1, 0, 29), 3, 1, 1}, copy);
  Frames(1);
  EXPECT_EQ(copy->old_condition, C::Taken);
}

TEST_F(FlagCopyTest, BadStreamedValuesAreDroppedAndLogged) {
  sc_flag* copy = Copy();
  // A good state first, so that each refusal below has known values to leave in place. Every case
  // then spoils just one of the four.
  Stream({Vector3(1, 2, 3), 2, 1, 0}, copy);
  struct Case {
    const char* what;
    std::vector<eng::Value> values;
    const char* line;
  } cases[] = {
      {"a team the battle lacks", {Vector3(1, 2, 3), 2, 2, 0}, "team 2 refused"},
      {"a negative team", {Vector3(1, 2, 3), 2, -1, 0}, "team -1 refused"},
      {"a base index past the spawn areas", {Vector3(1, 2, 3), 2, 1, 2}, "base index 2 refused"},
      {"a base index below -1", {Vector3(1, 2, 3), 2, 1, -2}, "base index -2 refused"},
      {"a condition past Taken", {Vector3(1, 2, 3), 4, 1, 0}, "condition 4 refused"},
      {"a position that is not finite", {Vector3(NAN, 0, 0), 2, 1, 0}, "not finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the line found was written by this one.
    log.clear();
    Stream(c.values, copy);
    EXPECT_TRUE(LogHas(c.line));
    EXPECT_EQ(copy->team, 1);
    EXPECT_EQ(copy->bp_index, 0);
    EXPECT_EQ(copy->condition, C::Dropped);
    EXPECT_EQ(copy->network_pos, Vector3(1, 2, 3));
  }
  // The owner writes what the copy reads.
  sc_flag* owner = Copy();
  // The position is written from the owner's transform but arrives in the copy's `network_pos`;
  // the copy's own transform moves only in later frames.
  owner->transform()->SetPosition({4, 0, 5});
  owner->condition = C::Taken;
  owner->team = 1;
  owner->bp_index = 1;
  Stream(owner, copy);
  EXPECT_EQ(copy->network_pos, Vector3(4, 0, 5));
  EXPECT_EQ(copy->condition, C::Taken);
  EXPECT_EQ(copy->team, 1);
  EXPECT_EQ(copy->bp_index, 1);
}

TEST_F(FlagCopyTest, AFarCopyJumpsAndANearOneGlides) {
  struct Case {
    float behind;
    float moved;  // in one 0.01 s frame
  } cases[] = {{11, 11}, {5, 1}};
  // Eleven metres are closed in one frame, while of five only one is covered and four remain, so
  // the limit for jumping lies between the two.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behind);
    sc_flag* copy = Copy();
    copy->transform()->SetPosition({0, 0, 0});
    // Base index -1 is accepted and stands for no base point, so only the streamed position moves
    // the copy.
    Stream({Vector3(c.behind, 0, 0), 1, 0, -1}, copy);
    Frames(1);
    EXPECT_NEAR(copy->transform()->position().x, c.moved, 1e-3f);
    eng::Destroy(copy->gameObject());
    // Gives the destruction a frame to take effect before the next case makes its own copy.
    Frames(1);
  }
}

TEST_F(FlagCopyTest, OnTheMasterTheFlagDecidesAndAsksTheCarriersOwnerToTakeIt) {
  // Must come before `Copy`: the fixture's master is actor 2, and the flag would otherwise not be
  // ours to decide about.
  eng::NetworkMirror::SetMasterClient(1);
  sc_flag* f = Copy();
  ASSERT_TRUE(f->net_view && f->net_view->IsMine()) << "a room object is the master's to run";
  f->SetBasePoint(0);
  f->SetTeam(0);
  game->round_condition = EnumRoundCondition::play;
  // Another player's soldier, standing by the flag.
  eng::Object* o = Make("carrier");
  // Switched off before the soldier is added, so that he is described by the fields set here and
  // does not act himself.
  o->SetActive(false);
  o->transform().SetPosition({1, 0, -30});
  auto* view = o->AddComponent<eng::NetworkView>();
  // He belongs to actor 2, so the master may record him as carrier but has to ask that player's
  // machine to put the flag in his hands.
  view->owner_actor = 2;
  auto* m = o->AddComponent<sc_man>();
  m->net_view = view;
  m->team = 1;
  game->man.push_back(m);
  // Drops whatever was sent while setting up, so that the count below covers only the touch.
  eng::detail::OutgoingCalls().clear();
  // 110 frames of 0.01 s make 1.1 s, enough for one touch check.
  Frames(110);
  EXPECT_EQ(f->condition, C::Taken);
  EXPECT_EQ(f->owner.get(), m);
  EXPECT_EQ(m->script_flag.get(), f);
  int asked = 0;
  for (const auto& c : eng::detail::OutgoingCalls())
    if (c.method == "TakeObjectFlagNet") {
      ++asked;
      EXPECT_EQ(c.target_actor, 2);
      ASSERT_EQ(c.args.size(), 2u);
      EXPECT_EQ(c.args[0], eng::Value(true));
      EXPECT_EQ(c.args[1], eng::Value(0));
    }
  // Asked once and not again in the frames that follow, since the flag is Taken from then on.
  EXPECT_EQ(asked, 1);
}

}  // namespace
