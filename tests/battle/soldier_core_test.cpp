// The soldier's life and frame step: numbers from the unit, teams and layers, places of a field
// battle, names, the parameters and removals other machines send, level of detail, the frame
// counters, walking and running on flat and sloping ground, stamina, burning and falling.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <set>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_player_info.h"
#include "data/functions.h"
#include "data/records/scene.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/net/network.h"
#include "engine/net/room_client.h"
#include "engine/render/renderer.h"
#include "support/soldier_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// Actor numbers tie a player to `owner_actor` and to the master passed to EnterRoom. Exactly the
// entry marked local is "us", so a room list should mark one player that way.
eng::NetworkPlayerPtr Player(int actor, bool local) {
  auto p = std::make_shared<eng::NetworkPlayer>();
  p->actor_number = actor;
  p->is_local = local;
  return p;
}

// Length on the ground plane only. Height is left out so that climbing a slope or dropping onto
// the ground does not count as running speed.
float Flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

class SoldierCoreTest : public test::SoldierFixture {
 protected:
  // The seed is set after the base SetUp, so whatever that draws does not shift the sequence.
  // Every test then starts from the same random state and the staggered counters and damage rolls
  // repeat from run to run.
  void SetUp() override {
    SoldierFixture::SetUp();
    eng::Random::InitState(7);
  }
  // Runs frames of dt with the driver asking for `wanted` (world) and `control` (body) each time.
  void Drive(sc_man* man, int frames, const Vector3& wanted, const Vector3& control, double dt = 0.02) {
    // The wish is repeated before every frame because it does not last: a soldier who is no longer
    // driven comes to rest, as the slope test checks.
    for (int i = 0; i < frames; ++i) {
      man->Run(wanted, control, 0, false);
      Frames(1, dt);
    }
  }
  // Lets the soldier come down and find the ground: a ray every frame for a second.
  void Settle(sc_man* man) {
    // One frame passes before the timer is written, so that the soldier's own first step comes
    // before the value of 1 and not after it. The 60 frames that follow cover 1.2 s.
    Frames(1, 0.02);
    man->check_grounded_timer = 1;
    Frames(60, 0.02);
  }
  // Counts the entries instead of searching for one, so a soldier listed twice fails just like one
  // not listed at all. `team` is used as an index without a check: pass only 0 or 1 here.
  bool Listed(int team, const sc_man* man) {
    int n = 0;
    for (const auto& m : game->team[static_cast<size_t>(team)]->man) n += m.get() == man;
    return n == 1;
  }
};

// ---- numbers from the unit ----

TEST_F(SoldierCoreTest, UnitNumbersFollowSkillsHeroHealthAndSettings) {
  // `restore` and `breath` are percentages. Endurance 50 gives a stamina of 100 + 50 = 150.
  // Recovery starts at the set share and endurance closes the gap to the whole: 70 % + 30 % * 0.5
  // = 85 % of 150 = 127.5, cut to 127. Breath is a plain share: 30 % of 150 = 45. Health is ten
  // per skill point, with the skill held between 1 and 100.
  struct Case {
    const char* what;
    int health_skill, endurance;
    bool hero;
    int kept_health, restore, breath;
    int want_health, want_max, want_stamina, want_restore, want_breath;
  } cases[] = {
      {"plain soldier", 50, 50, false, 0, 70, 30, 500, 500, 150, 127, 45},
      {"health skill 0 still counts one", 0, 50, false, 0, 70, 30, 10, 10, 150, 127, 45},
      {"health skill above 100 counts 100", 150, 50, false, 0, 70, 30, 1000, 1000, 150, 127, 45},
      {"a hero keeps his campaign health", 50, 50, true, 123, 70, 30, 123, 500, 150, 127, 45},
      {"endurance 0 recovers half at 50 %", 50, 0, false, 0, 50, 30, 500, 500, 100, 50, 30},
      {"endurance 100 recovers all", 50, 100, false, 0, 50, 30, 500, 500, 200, 200, 60},
  };
  // Settings, skills and campaign health are all in place before Spawn, because the soldier takes
  // his numbers from them as he starts; later changes would come too late for the checks after the
  // first frame.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->settings->restore_stamina = c.restore;
    game->settings->breath_stamina = c.breath;
    auto unit = AddUnit(50);
    SetSkill(*unit, EnumSkill::Health, c.health_skill);
    SetSkill(*unit, EnumSkill::Endurance, c.endurance);
    // Two different scores, so that power and agility read from each other's slot would show up.
    unit->skills->base_skill[0]->score = 33;
    unit->skills->base_skill[1]->score = 44;
    unit->hero = c.hero;
    unit->health = c.kept_health;
    sc_man* man = Spawn(unit, 1);
    Frames(1);
    EXPECT_EQ(man->health, c.want_health);
    EXPECT_EQ(man->health_max, c.want_max);
    EXPECT_EQ(man->stamina_max, c.want_stamina);
    EXPECT_FLOAT_EQ(man->stamina, static_cast<float>(c.want_stamina));
    EXPECT_EQ(man->restore_stamina, c.want_restore);
    EXPECT_EQ(man->breath_stamina, c.want_breath);
    EXPECT_EQ(man->power, 33);
    EXPECT_EQ(man->agility, 44);
    EXPECT_FLOAT_EQ(man->speed_max, 3.5f);  // athletics 50: factor 1
    EXPECT_TRUE(Listed(1, man));
    EXPECT_EQ(man->gameObject()->layer, 12);
    EXPECT_EQ(game->man.back().get(), man);
    eng::Runtime::Get().Destroy(man->gameObject());
  }
}

// ---- teams ----

TEST_F(SoldierCoreTest, TeamsListEachSoldierOnceAndSetTheLayers) {
  // He is spawned into team 0 and then put there again: the repeated call must not add a second
  // entry, which Listed would reject.
  sc_man* man = Spawn(AddUnit(), 0);
  man->SetTeam(0);
  EXPECT_TRUE(Listed(0, man));
  EXPECT_EQ(man->team_enemy, 1);
  man->SetTeam(1);
  EXPECT_TRUE(game->team[0]->man.empty());
  EXPECT_TRUE(Listed(1, man));
  EXPECT_EQ(man->gameObject()->layer, 12);
  EXPECT_EQ(man->team_enemy, 0);
  man->SetTeam(7);  // no such team: listed nowhere, and no layer past the table
  EXPECT_TRUE(game->team[0]->man.empty() && game->team[1]->man.empty());
  // 40 lies past the 32 layers a game object can have, and the two extremes are where arithmetic
  // on the team number would overflow. Each must end on the fallback layer 18 with an enemy team
  // that is not negative.
  for (int wild : {40, INT_MAX, INT_MIN}) {
    man->SetTeam(wild);
    EXPECT_EQ(man->gameObject()->layer, 18);
    EXPECT_GE(man->team_enemy, 0);
  }

  sc_man* player = Spawn(AddUnit(), 0, {5, 0, 0}, "player");
  player->player = true;
  player->SetTeam(1);
  // The ignore table belongs to the physics world and not to the soldier, so the result is read
  // there by layer pair after the local player changes sides.
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(17, 14));   // own blades pass
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(17, 13));  // the enemy's hit

  // The stream changed the team of a round-mode copy: the step applies it.
  game->game_mod = EnumGameMod::Standard;
  // SetTeam brings the list, the layer and `old_team` to 0. The bare write to `team` below then
  // leaves them behind, just as a streamed value does, and the step has to notice the difference.
  man->SetTeam(0);
  man->team = 1;
  Frames(2);
  EXPECT_TRUE(Listed(1, man));
  // With `old_team` caught up to 1 the change counts as settled, so it is not taken for a new one
  // in later frames.
  EXPECT_EQ(man->old_team, 1);
}

// ---- places of a field battle ----

TEST_F(SoldierCoreTest, PlacesAreNeverSharedAndHoldUntilThePlaceGoes) {
  auto places = std::make_shared<ClassFightPlaces>();
  places->start_points = true;
  // The outer index is the team, so there are two lists. A soldier with team -1 has no list at all
  // and must be turned away before the index is used.
  places->sworder_point = {std::make_shared<ClassTransformList>(), std::make_shared<ClassTransformList>()};
  for (int i = 0; i < 3; ++i) {
    eng::Object* p = Make("place");
    // The places sit at x = 10, 11 and 12 with z = 20, while the men spawn at z = 0 and x of 0 or
    // less. So z tells whether a man was moved and x tells which place he got.
    p->transform().SetPosition({10.0f + i, 0, 20});
    places->sworder_point[0]->_transform.push_back(&p->transform());
  }
  std::vector<sc_man*> men;
  // Five men for three places: two must go without, and they must not be doubled up on a place
  // already given away.
  for (int i = 0; i < 5; ++i) {
    men.push_back(Spawn(AddUnit(), 0, {-10.0f * i, 0, 0}));
    men.back()->fight_places = places;
  }
  sc_man* no_team = Spawn(AddUnit(), -1, {0, 0, -30});
  no_team->fight_places = places;
  sc_man* support = Spawn(AddUnit(), 1, {0, 0, -40});
  support->fight_places = places;
  // The flag is set before the first frame, in which places are handed out. Team 1 gets a free
  // place below, so the refusal comes from the flag and not from an empty list.
  support->fight_unit->support = true;
  places->sworder_point[1]->_transform.push_back(&Make("place 1")->transform());
  Frames(1);

  // Collects the x of each man placed. Two men on one place would leave fewer distinct values than
  // men counted in `placed`.
  std::set<float> taken;
  int placed = 0;
  for (sc_man* m : men) {
    if (!m->set_position) {
      EXPECT_NEAR(m->transform()->position().z, 0, 1e-3);  // stays where it was spawned
      continue;
    }
    ++placed;
    taken.insert(m->transform()->position().x);
    // A kinematic body is not moved by forces or collisions, so the crowd cannot push him off his
    // place.
    EXPECT_TRUE(m->rigid_body->isKinematic());
    EXPECT_FLOAT_EQ(m->position_point->position().x, m->transform()->position().x);
  }
  EXPECT_EQ(placed, 3);
  EXPECT_EQ(taken.size(), 3u);
  // A place leaves the list when it is taken, which is what keeps the next man from getting it.
  // The untouched list of team 1 below shows the reverse: a refused soldier uses nothing up.
  EXPECT_TRUE(places->sworder_point[0]->_transform.empty());
  EXPECT_FALSE(no_team->set_position);
  EXPECT_FALSE(support->set_position);  // supporting armies take places only on water
  EXPECT_EQ(places->sworder_point[1]->_transform.size(), 1u);

  // Held there until the place is switched off, then free again.
  sc_man* held = nullptr;
  for (sc_man* m : men)
    if (m->set_position) held = m;
  const float x = held->position_point->position().x;
  Frames(10);
  EXPECT_FLOAT_EQ(held->transform()->position().x, x);
  // Switching off the place's object is the signal for release. The next frame clears
  // `set_position` and gives the body back to physics, without which he could not walk again.
  held->position_point->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(held->set_position);
  EXPECT_FALSE(held->rigid_body->isKinematic());
  EXPECT_GT(held->check_grounded_timer, 19);
}

// ---- names ----

TEST_F(SoldierCoreTest, NameLabelShowsTheNameInTheTeamColour) {
  // The second case separates text from visibility: the local player's label receives the name but
  // is not switched on. With no team, not even the text is written, though `player_name` is still
  // kept.
  struct Case {
    const char* what;
    int team;
    bool player;
    bool shown;
    std::string text;
  } cases[] = {
      {"a soldier of team 1", 1, false, true, "Bob"},
      {"the local player's label stays as it was", 0, true, false, "Bob"},
      {"no team, no label", -1, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_man* man = Spawn(AddUnit(), c.team);
    man->player = c.player;
    eng::Object* label = Make("name", man->transform());
    man->text_name = label->AddComponent<eng::TextMesh>();
    man->text_name_fon = Make("shadow", &label->transform())->AddComponent<eng::TextMesh>();
    // The label starts switched off, so finding it active afterwards proves that SetName turned it
    // on.
    label->SetActive(false);
    man->SetName("Bob");
    EXPECT_EQ(man->player_name, "Bob");
    EXPECT_EQ(man->text_name->text, c.text);
    EXPECT_EQ(man->text_name_fon->text, c.text);
    EXPECT_EQ(label->activeSelf(), c.shown);
    if (c.team == 1) {
      EXPECT_EQ(man->text_name->color, eng::Color(0, 0, 1, 1));
    }
  }
}

// ---- what other machines send ----

class SoldierNetworkTest : public SoldierCoreTest {
 protected:
  // We are actor 1 in each room, and `master` picks which of the three decides for the room. A
  // soldier owned by actor 1 is therefore ours, and one owned by 2 or 3 is a copy.
  void Join(int master) {
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false), Player(3, false)}, master);
  }
  // Runs the receiving side directly, by method name, as if the call had just arrived. Sender 0
  // stands for no sender and is passed as null, which is how the offline cases are made.
  static void Call(sc_man* man, const std::string& method, std::vector<eng::Value> args, int sender) {
    eng::detail::RunCall(man->gameObject(), method, args, sender ? eng::Network::FindPlayer(sender) : nullptr);
  }
};

TEST_F(SoldierNetworkTest, ParametersAreTakenOnlyFromWhoRunsTheSoldierAndOnlyForKnownUnits) {
  // Owner 0 marks a soldier of the room, which the master speaks for; with any other owner only
  // that player is heard, not even the master. The record is held to the same owner as the
  // soldier, so a genuine sender still cannot attach someone else's record.
  struct Case {
    const char* what;
    bool online;
    int owner, master, sender, clan, type;
    bool taken;
    const char* log;
    int record_owner = -1;  // the record's view owner; -1: the soldier's
  } cases[] = {
      {"offline", false, 0, 0, 0, 0, 1, true, nullptr},
      {"from the owner", true, 2, 3, 2, 0, 1, true, nullptr},
      {"from the master, not the owner", true, 2, 3, 3, 0, 1, false, "SendParamsNet from actor 3 dropped"},
      {"a room soldier from the master", true, 0, 3, 3, 0, 1, true, nullptr},
      {"a room soldier from another", true, 0, 3, 2, 0, 1, false, "SendParamsNet from actor 2 dropped"},
      {"an unknown clan", true, 2, 3, 2, 4, 0, false, "no unit type 0 of clan 4"},
      {"a unit type past the clan's", true, 2, 3, 2, 0, 9, false, "no unit type 9 of clan 0"},
      {"a negative unit type", true, 2, 3, 2, 0, -1, false, "no unit type -1 of clan 0"},
      {"another player's record", true, 2, 3, 2, 0, 1, false, "belongs to another player", 3},
      {"a room record for a player's soldier", true, 2, 3, 2, 0, 1, false, "belongs to another player", 0},
  };
  // Two units are added so that types 0 and 1 exist in clan 0. Type 1 is the one sent, and its
  // health skill of 80 gives the 800 checked below.
  AddUnit(50);
  auto sent = AddUnit(80);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the room of the previous case, otherwise the offline rules could not be told from the
    // online ones.
    eng::NetworkMirror::Reset();
    if (c.online) Join(c.master);
    log.clear();
    // Spawned without a unit, like a copy that still waits for its parameters. A refused call must
    // leave it so: no unit, the default name and no record.
    sc_man* man = Spawn(nullptr, 0);
    auto* view = man->gameObject()->AddComponent<eng::NetworkView>();
    view->owner_actor = c.owner;
    man->net_view = view;
    man->is_mine = false;
    eng::Object* record = Make("record");
    auto* record_view = record->AddComponent<eng::NetworkView>();
    // This id is the last argument of the call and the only link to the record, so both numbers
    // must stay the same.
    record_view->view_id = 4242;
    record_view->owner_actor = c.record_owner < 0 ? c.owner : c.record_owner;
    auto* info_record = record->AddComponent<sc_player_info>();
    Call(man, "SendParamsNet", {std::string("Ivan"), true, c.clan, c.type, 4242}, c.sender);
    EXPECT_EQ(man->set_params, c.taken);
    EXPECT_EQ(man->unit == sent, c.taken);
    EXPECT_EQ(man->player_name, c.taken ? "Ivan" : "soldier");
    EXPECT_EQ(man->player_info.get() == info_record, c.taken);
    // The link is made in both directions or in neither. A half-made one would leave the record
    // pointing at a soldier that refused it.
    EXPECT_EQ(info_record->script_man.get() == man, c.taken);
    if (c.taken) {
      EXPECT_TRUE(man->is_player);
      EXPECT_EQ(man->health_max, 800);
    }
    if (c.log) {
      EXPECT_TRUE(LogHas(c.log));
    }
    eng::Runtime::Get().Destroy(man->gameObject());
    // The record has to go along with the soldier, and a frame has to pass, since the next case
    // creates another record under the same view id.
    eng::Runtime::Get().Destroy(record);
    Frames(1);
  }
}

// The answer is built from the soldier's present state and must carry the same five arguments in
// the order that SendParamsNet takes them: name, whether he is a player, clan, unit type and the
// record's view id.
TEST_F(SoldierNetworkTest, TheOwnerAnswersAParameterRequestWithItsUnitAndRecord) {
  Join(3);
  auto unit = AddUnit();
  sc_man* man = Spawn(unit, 0, {}, "Oleg");
  auto* view = man->gameObject()->AddComponent<eng::NetworkView>();
  view->view_id = 10;
  view->owner_actor = 1;
  man->net_view = view;
  eng::Object* record = Make("record");
  record->AddComponent<eng::NetworkView>()->view_id = 77;
  man->SetPlayerInfo(record->AddComponent<sc_player_info>());
  // Spawning and setting the record may already have queued calls. Emptying the queue here makes
  // the single entry found afterwards the answer itself.
  eng::detail::OutgoingCalls().clear();
  Call(man, "RequestParamsNet", {eng::Network::FindPlayer(2)}, 2);
  ASSERT_EQ(eng::detail::OutgoingCalls().size(), 1u);
  const auto& out = eng::detail::OutgoingCalls()[0];
  EXPECT_EQ(out.method, "SendParamsNet");
  // The answer goes to the one who asked, actor 2, and not to the whole room.
  EXPECT_EQ(out.target_actor, 2);
  EXPECT_EQ(out.args, (std::vector<eng::Value>{std::string("Oleg"), false, 0, unit->type, 77}));
}

TEST_F(SoldierNetworkTest, RemovalIsTakenFromTheOwnerOrTheMasterAndGivesTheTacticPointBack) {
  struct Case {
    const char* what;
    bool online;
    int sender;
    bool removed;
  } cases[] = {
      {"offline", false, 0, true},
      {"from the owner (us)", true, 1, true},
      {"from the master", true, 3, true},
      {"from another player", true, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::NetworkMirror::Reset();
    if (c.online) Join(3);
    log.clear();
    sc_man* man = Spawn(AddUnit(), 0);
    auto* view = man->gameObject()->AddComponent<eng::NetworkView>();
    view->owner_actor = c.online ? 1 : 0;
    man->net_view = view;
    auto points = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{1, 0, 0}});
    // The list of free points is shared, and `target_point` is the one this soldier has taken from
    // it. Removing him must put that point back at the front, so the size goes from 1 to 2; a
    // refused removal leaves the list alone.
    man->target_points = points;
    man->target_point = Vector3(9, 0, 9);
    // This reference goes empty once the object is destroyed, so it can be asked after the frame,
    // when the raw pointer may no longer be followed.
    eng::Ref<sc_man> ref = man;
    Call(man, "DestroyObjectNet", {}, c.sender);
    Frames(1);
    EXPECT_EQ(!ref, c.removed);
    EXPECT_EQ(points->size(), c.removed ? 2u : 1u);
    if (c.removed) {
      EXPECT_EQ(points->front(), Vector3(9, 0, 9));
    }
    if (!c.removed) {
      EXPECT_TRUE(LogHas("DestroyObjectNet from actor 2 dropped"));
      eng::Runtime::Get().Destroy(man->gameObject());
      Frames(1);
    }
  }
}

// ---- level of detail ----

TEST_F(SoldierCoreTest, LevelOfDetailFollowsTheCoarsestVisibleLevel) {
  // Maps the index of a mesh level to a detail number. With the first two meshes seen, the
  // coarsest is index 1, so `lod_visible` is 1 and `lod` is the entry at 1, which is 2. With none
  // seen, `lod_visible` is 3, one past the last index.
  options->current_fight_opt->lod = {0, 2, 3};
  sc_man* man = Spawn(AddUnit(), 0);
  std::vector<eng::Renderer*> levels;
  for (int i = 0; i < 3; ++i) {
    levels.push_back(Make("lod", man->transform())->AddComponent<eng::MeshRenderer>());
    man->lod_mesh.push_back(levels.back());
  }
  man->animator = man->gameObject()->AddComponent<eng::Animator>();
  man->UseAnimator(true);
  // The cases run in order on the same soldier. The last one matters because it follows the unseen
  // state: the animator that was put to rest has to be woken again.
  struct Case {
    const char* what;
    std::vector<bool> seen;
    bool visible;
    int lod, lod_anim, lod_visible;
  } cases[] = {
      {"seen near from the first look", {true, false, false}, true, 0, 0, 0},
      {"seen at the middle level", {true, true, false}, true, 2, 2, 1},
      {"seen by nobody", {false, false, false}, false, 3, 3, 3},
      {"seen near again", {true, false, false}, true, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) levels[static_cast<size_t>(i)]->ForceVisible(c.seen[static_cast<size_t>(i)]);
    man->CheckLod();
    EXPECT_EQ(man->visible, c.visible);
    EXPECT_EQ(man->lod, c.lod);
    EXPECT_EQ(man->lod_anim, c.lod_anim);
    EXPECT_EQ(man->lod_visible, c.lod_visible);
    EXPECT_EQ(man->animator->enabled(), c.visible);  // an unseen soldier's animator rests
    EXPECT_EQ(man->animator_enabled, c.visible);
  }
}

// ---- frame counters ----

TEST_F(SoldierCoreTest, FrameCountersFireEveryFrameUntilStaggeredThenAtTheirPace) {
  eng::NetworkMirror::SetConnected(true);
  eng::NetworkMirror::EnterRoom({Player(1, true)}, 1);  // the master keeps unseen copies animating
  game->game_mod = EnumGameMod::Standard;
  sc_man* man = Spawn(AddUnit(), 0);
  man->is_mine = false;  // a copy: nothing else touches the probes
  auto* seen = Make("lod", man->transform())->AddComponent<eng::MeshRenderer>();
  seen->ForceVisible(true);
  man->lod_mesh = {seen};
  man->animator = man->gameObject()->AddComponent<eng::Animator>();
  // What fires this frame: the six-frame level check, the thirty-frame friction, the
  // three-hundred-frame animator culling.
  auto frame = [&] {
    // Each probe is set to the opposite of what its counter writes, so a changed value after the
    // frame means that counter fired. The mesh is really seen, so the level check restores
    // `visible`, and the non-zero direction makes the friction step choose slippery. They must be
    // reset each time, or one firing would look like many.
    man->visible = false;
    man->lod_visible = 1;
    man->collider_friction = false;
    man->direction = Vector3(1, 0, 0);
    man->animator->cullingMode = eng::AnimatorCullingMode::CullCompletely;
    Frames(1, 0.01);
    return std::array<bool, 3>{man->visible, man->collider_friction,
                               man->animator->cullingMode == eng::AnimatorCullingMode::AlwaysAnimate};
  };
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frame(), (std::array<bool, 3>{true, true, true}));
  }
  while (!man->start_timers) frame();
  std::vector<int> fired[3];
  // Long enough for the slowest counter to fire twice: its latest start is frame 58, and 58 + 300
  // = 358 is below 420.
  for (int f = 0; f < 420; ++f) {
    auto got = frame();
    for (int k = 0; k < 3; ++k)
      if (got[static_cast<size_t>(k)]) fired[k].push_back(f);
  }
  const int pace[3] = {6, 30, 300};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(pace[k]);
    ASSERT_GE(fired[k].size(), 2u);
    EXPECT_LT(fired[k].front(), 60);  // a random start from 0 to 58
    // Only the gaps are checked, not the starts, since those are random. For the six-frame counter
    // each firing must come exactly 6 frames after the last.
    for (size_t i = 1; i < fired[k].size(); ++i) EXPECT_EQ(fired[k][i] - fired[k][i - 1], pace[k]);
  }

  // The starts are drawn per soldier.
  std::set<std::array<int, 3>> starts;
  // One shared start would make a whole army do its costly checks in the same frame. Six soldiers
  // must show at least two different sets of starts.
  for (int i = 0; i < 6; ++i) {
    sc_man* other = Spawn(AddUnit(), 0);
    Frames(1);
    other->StartTimers();
    EXPECT_TRUE(other->start_timers);
    for (int v : {other->update_timer_01, other->update_timer_05, other->update_timer_5}) {
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 59);
    }
    EXPECT_GE(other->timer_5, 0);
    EXPECT_LE(other->timer_5, 5);
    starts.insert({other->update_timer_01, other->update_timer_05, other->update_timer_5});
  }
  EXPECT_GT(starts.size(), 1u);
}

// ---- walking and running ----

TEST_F(SoldierCoreTest, ReachesTopSpeedOnFlatAndSlopingGroundAndFollowsTheSlope) {
  for (float degrees : {0.0f, 12.0f}) {
    SCOPED_TRACE(degrees);
    Slope(degrees);
    sc_man* man = Spawn(AddUnit(), 0, {0, 0.5f, 0});
    Settle(man);
    // Stops here if the ground was not found, since the speed checks below mean nothing for a
    // soldier in the air.
    ASSERT_TRUE(man->grounded);
    // The two vectors need not agree: the first is the way to go in the world, the second tells
    // which way that is for the body. Forward on the body's z axis allows the full speed. 300
    // frames are 6 s, at most 21 m at 3.5 m/s.
    Drive(man, 300, Vector3(1, 0, 0), Vector3(0, 0, 1));
    EXPECT_NEAR(Flat(man->rigid_body->velocity()), man->speed, 0.1f);
    const Vector3 at = man->transform()->position();
    EXPECT_GT(at.x, 10);
    // The height must match the slope at his x: at 12 degrees and x = 20 that is 20 * 0.2126 =
    // 4.25. A soldier who sank in or floated off would miss it by more than the margin.
    EXPECT_NEAR(at.y, at.x * std::tan(degrees * eng::Mathf::Deg2Rad), 0.15f);  // on the ground
    EXPECT_TRUE(man->collider_friction);                                       // moving: slippery
    // No longer driven: comes to rest and stands firm.
    Frames(200, 0.02);
    EXPECT_LT(Flat(man->rigid_body->velocity()), 0.1f);
    EXPECT_FALSE(man->collider_friction);
    // The high friction replaces the slippery material once he stands still. On the slope it is
    // what keeps him from sliding down again.
    EXPECT_EQ(man->capsule_collider->material()->staticFriction, 1.5f);
    eng::Runtime::Get().Destroy(man->gameObject());
    Frames(1);
  }
}

// Slow machines and headless runs take long frames: the push towards the wanted speed, measured
// every sixth frame and applied every frame, must not add up to more than the difference.
TEST_F(SoldierCoreTest, LongFramesReachTopSpeedWithoutOvershooting) {
  // With frames of 0.2 s, six of them are 1.2 s between two measurements, so a push that is not
  // limited has the most time to add up there.
  for (double dt : {1.0 / 60, 0.05, 0.1, 0.2}) {
    SCOPED_TRACE(dt);
    sc_man* man = Spawn(AddUnit(), 0, {0, 0.5f, 0});
    Settle(man);
    ASSERT_TRUE(man->grounded);
    float fastest = 0;
    // The same 8 s for every frame length, for example 40 frames of 0.2 s, so that the distance
    // check below can use one limit.
    const int frames = static_cast<int>(8 / dt);
    for (int i = 0; i < frames; ++i) {
      man->Run(Vector3(1, 0, 0), Vector3(0, 0, 1), 0, false);
      Frames(1, dt);
      fastest = std::max(fastest, Flat(man->rigid_body->velocity()));
    }
    EXPECT_NEAR(Flat(man->rigid_body->velocity()), man->speed, 0.2f);
    EXPECT_LT(fastest, man->speed * 1.25f);
    // Eight seconds at top speed cover speed * 8; the extra half second is the margin. The
    // distance would also reveal overshooting that the speed samples at frame ends miss.
    EXPECT_LT(man->transform()->position().x, man->speed * 8.5f);
    eng::Runtime::Get().Destroy(man->gameObject());
    Frames(1);
  }
}

TEST_F(SoldierCoreTest, BackwardsIsHalfTheTopSpeedAndWalkingIsTheWalkFactor) {
  sc_man* back = Spawn(AddUnit(), 0, {0, 0.5f, 0});
  sc_man* walk = Spawn(AddUnit(), 0, {10, 0.5f, 0});
  Frames(1, 0.02);
  // Both are settled together, because frames move the whole world and settling them one after the
  // other would run the first for longer.
  back->check_grounded_timer = walk->check_grounded_timer = 1;
  Frames(60, 0.02);
  walk->SpeedCondition(EnumSpeed::walk);
  for (int i = 0; i < 300; ++i) {
    // The negative z of the body vector is what makes this backwards. The world vector alone only
    // gives the direction of travel.
    back->Run(Vector3(0, 0, -1), Vector3(0, 0, -1), 0, false);
    walk->Run(Vector3(0, 0, 1), Vector3(0, 0, 1), 0, false);
    Frames(1, 0.02);
  }
  EXPECT_NEAR(Flat(back->rigid_body->velocity()), back->speed_max / 2, 0.1f);
  EXPECT_NEAR(Flat(walk->rigid_body->velocity()), walk->speed_max * 0.5f, 0.1f);
  // The speed check has no sign, so this one proves the direction: 6 s at 1.75 m/s is about 10 m
  // towards negative z.
  EXPECT_LT(back->transform()->position().z, -5);
}

TEST_F(SoldierCoreTest, TurnsToAHeadingAndRestsWithinItsDeadBand) {
  sc_man* man = Spawn(AddUnit(), 0);
  Frames(1, 0.02);
  auto yaw = [&] { return Functions::AngleSingle180(man->transform()->eulerAngles().y); };
  auto turn = [&](float heading, int frames) {
    for (int i = 0; i < frames; ++i) {
      // No movement is wanted here, only a heading. The last argument turns the heading on; the
      // walking tests pass false and their 0 is then not a heading to turn to.
      man->Run(Vector3(), Vector3(), heading, true);
      Frames(1, 0.02);
    }
  };
  turn(90, 200);
  EXPECT_NEAR(yaw(), 90, 0.1f);
  EXPECT_FLOAT_EQ(man->rotate_diff, 1.5f);  // refined, now resting
  // 91.2 is 1.2 degrees away from the 90 he rests at, less than the 1.5 of `rotate_diff`, so he
  // stays. The 93 that follows is 3 degrees away and makes him turn the whole way.
  turn(91.2f, 50);
  EXPECT_NEAR(yaw(), 90, 0.1f);  // inside the dead band
  turn(93, 100);
  EXPECT_NEAR(yaw(), 93, 0.1f);
  man->doing = EnumDoing::mounting;  // busy: no turning
  turn(0, 50);
  EXPECT_NEAR(yaw(), 93, 0.1f);
}

TEST_F(SoldierCoreTest, AnExhaustedRunnerWalksUntilHisStaminaPassesTwenty) {
  sc_man* man = Spawn(AddUnit(), 0);  // stamina 150, recovers 7.5 a second
  Frames(1);
  const float run = man->speed_max, walk = man->speed_max * 0.5f;
  man->stamina = 1;
  // The player's controller: drains while running fast, asks to run every frame.
  auto controller_frames = [&](int n) {
    // The order follows the controller: first the speed is decided from the stamina, then the
    // drain applies if he is still fast. With a top speed of 3.5 the limit is 1.75 * 1.5 = 2.625,
    // so walking costs nothing and lets him recover.
    for (int i = 0; i < n; ++i) {
      man->UpdateRunStamina();
      if (man->speed > walk * 1.5f) man->SetRunStamina(0);
      Frames(1, 0.05);
    }
  };
  controller_frames(1);
  EXPECT_FLOAT_EQ(man->speed, run);  // still above 0
  // A drain of 3 a second takes 0.15 per frame of 0.05 s, so the single point left is gone after 7
  // frames; ten leave some room.
  controller_frames(10);             // drained at 3 a second
  EXPECT_FLOAT_EQ(man->stamina, 0);
  // Reaching zero raises the threshold to 20. Without it he would run again at the first recovered
  // fraction and flicker between the two speeds.
  EXPECT_EQ(man->stamina_min, 20);
  EXPECT_FLOAT_EQ(man->speed, walk);
  // Recovery waits 3 s after the last drain, then 5 % of the stamina a second.
  while (man->stamina <= 20) {
    EXPECT_FLOAT_EQ(man->speed, walk);
    controller_frames(1);
  }
  EXPECT_GT(eng::Time::time(), 5.0);
  // The loop ends on stamina gained during a frame, and the speed is only decided at the start of
  // the next one, so one more is needed before he runs.
  controller_frames(1);
  EXPECT_EQ(man->stamina_min, 0);
  EXPECT_FLOAT_EQ(man->speed, run);
}

// ---- burning and falling ----

TEST_F(SoldierCoreTest, BurningHurtsEveryHalfSecondAndEndsAfterFive) {
  sc_man* man = Spawn(AddUnit(), 0);
  eng::Object* fire = Make("fire", man->transform());
  man->fire_man = &fire->transform();
  eng::Ref<eng::Object> fire_ref = fire;
  // The first frame gives him his normal health. The large value must be written after it, or the
  // start would overwrite it.
  Frames(1, 0.0625);
  man->health = man->health_max = 100000;  // lives through the whole burn
  // With the first frame this makes 79 * 0.0625 = 4.94 s, just short of the five, so the fire must
  // still be there. The next frame reaches 5 s, and one more lets the removal take effect.
  Frames(78, 0.0625);  // 16 frames a second, exact in binary
  EXPECT_TRUE(fire_ref);
  Frames(1, 0.0625);
  Frames(1, 0.0625);
  EXPECT_FALSE(fire_ref);
  EXPECT_FALSE(man->fire_man);
  EXPECT_FALSE(man->death);
  EXPECT_LT(man->health, 100000);
  EXPECT_GE(man->health, 100000 - 8 * 300);  // eight ticks of at most 300, before armour
}

TEST_F(SoldierCoreTest, FallingBelowMinusHundredKillsAtTheFiveSecondCheck) {
  // Passes through the same checks at a normal height, which shows that the depth kills and not
  // the check itself.
  sc_man* safe = Spawn(AddUnit(), 0, {0, 0.5f, 0});
  sc_man* fallen = Spawn(AddUnit(), 0, {0, -150, 0});
  // The first check comes within 0.1 + 5 s; a dead soldier's component goes 5 s after, so
  // he is looked at every frame until he dies.
  eng::Ref<sc_man> watched = fallen;
  bool died = false;
  // 110 frames of 0.05 s are 5.5 s, a little over the 5.1 s within which the first check must
  // come.
  for (int i = 0; i < 110 && !died; ++i) {
    Frames(1, 0.05);
    // The reference is tested first, because the component may already be gone and must not be
    // read then.
    died = watched && watched->death;
  }
  EXPECT_TRUE(died);
  EXPECT_FALSE(safe->death);
  EXPECT_EQ(safe->health, safe->health_max);
}

// ---- other machines' copies and small switches ----

TEST_F(SoldierCoreTest, CopiesRebuildOneOutfitPartAFrameOnlyInRoundModes) {
  sc_man* man = Spawn(AddUnit(), 0);
  man->is_mine = false;
  Frames(1);
  // Written directly, the way a stream leaves them: `current_` holds what is wanted and `old_`
  // what is worn. A difference between the two asks for a rebuild.
  man->current_body = 5;
  man->current_boot = 3;
  man->current_helmet = 2;
  Frames(3);
  EXPECT_EQ(man->old_body, 0);  // a campaign battle streams no outfit
  game->game_mod = EnumGameMod::Standard;
  // None of these objects is in the table: each part is tried, refused and settled in turn,
  // one a frame, the later ones waiting.
  Frames(1);
  // Only equality is checked, because a refused part must merely stop differing; otherwise it
  // would be tried again every frame and the boot and helmet would never get their turn.
  EXPECT_EQ(man->current_body, man->old_body);
  EXPECT_EQ(man->current_boot, 3);
  Frames(1);
  EXPECT_EQ(man->current_boot, man->old_boot);
  EXPECT_EQ(man->current_helmet, 2);
  Frames(1);
  EXPECT_EQ(man->current_helmet, man->old_helmet);
  Frames(1);
  EXPECT_EQ(man->current_helmet, man->old_helmet);  // not retried
}

TEST_F(SoldierCoreTest, StepSoundsComeFromTheGroundUntilFixed) {
  // The last row is a material without a sound of its own, which must fall back to 0 instead of
  // keeping some other step.
  struct Case {
    const char* material;
    int step;
  } cases[] = {{"Grass", 1}, {"Snow", 2},  {"Sand", 3},   {"Wood", 4},
               {"Metal", 5}, {"Stone", 6}, {"Ground", 7}, {"Ice", 0}};
  auto* box = ground->GetComponent<eng::BoxCollider>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    // The material is changed before a new soldier is spawned, since he looks at the ground in his
    // first frame.
    box->SetSharedMaterial(std::make_shared<eng::PhysicMaterial>(c.material));
    sc_man* man = Spawn(AddUnit(), 0);
    Frames(1);
    EXPECT_EQ(man->step_material, c.step);
    eng::Runtime::Get().Destroy(man->gameObject());
  }
  box->SetSharedMaterial(std::make_shared<eng::PhysicMaterial>("Stone"));
  sc_man* man = Spawn(AddUnit(), 0);
  Frames(1);
  // The ground is Stone, which would give 6. The value 4 set by hand must survive the ground
  // checks forced below, even though he is grounded and sees the stone.
  man->SetSteptMaterial(4);
  man->check_grounded_timer = 1;
  Frames(30, 0.02);
  EXPECT_TRUE(man->grounded);
  EXPECT_EQ(man->step_material, 4);
}

TEST_F(SoldierCoreTest, TheMarkerSphereShowsForAMoment) {
  sc_man* man = Spawn(AddUnit(), 0);
  Frames(1);
  man->ActivateSphere();
  EXPECT_TRUE(man->sphere->gameObject()->activeSelf());
  // Three frames of 0.01 s are enough for the sphere to switch itself off; nothing else in the
  // test hides it.
  Frames(3, 0.01);
  EXPECT_FALSE(man->sphere->gameObject()->activeSelf());
}

}  // namespace
