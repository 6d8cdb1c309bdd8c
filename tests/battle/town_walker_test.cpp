// Town walkers: the conversation parameters they draw, walking the path graph, the
// musician's tunes and the idle man's activity, turning into a fighter when hit, the spawn
// points that make them and the target areas that mark the graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_take_object.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "town_fixture.h"

namespace town_test {
namespace BANNERET_UNIT {

constexpr int kTownsman = 50;  // a town person of clan 4

class TownWalkerTest : public TownTest {
 protected:
  void LoadQuiet() {
    Load();
    // No street crowd of its own: the walkers here are made by hand.
    town->man_max = 0;
    const ClassPathPoint& a = *paths->path[0];
    street_from = a._position;
    street_to = paths->path[static_cast<size_t>(a.near_point[0])]->_position;
  }

  sc_bot_town* MakeWalker(const eng::Vector3& at, int type = kTownsman) {
    sc_man* m = game->CreateUnit(nullptr, 4, type, at, {}, false, 0, nullptr, 1, false, false);
    return m ? dynamic_cast<sc_bot_town*>(m->script_bot_town.get()) : nullptr;
  }

  static std::shared_ptr<ClassPathPoint> Node(int index, const eng::Vector3& at, std::vector<int> near, float radius = 0) {
    auto p = std::make_shared<ClassPathPoint>();
    p->index = index;
    p->_position = at;
    p->radius = radius;
    p->near_point = std::move(near);
    return p;
  }

  // A spot along the first street of the scene's graph, `d` metres from its first node.
  eng::Vector3 Street(float d) const { return street_from + (street_to - street_from).normalized() * d; }

  eng::Vector3 street_from, street_to;
};

TEST_F(TownWalkerTest, ConversationParametersStayInTheirRanges) {
  LoadQuiet();
  sc_bot_town* bot = MakeWalker(Street(2));
  ASSERT_TRUE(bot);
  Frames(1, 0.02);  // set-up draws them once
  ASSERT_EQ(bot->dialog.size(), 7u);
  ASSERT_EQ(bot->see_unit_tavern.size(), 3u);

  struct Case {
    int level, debt_min, debt_max;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 5, 99}, Case{3, 15, 299}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    bot->script_man->unit->level = c.level;
    constexpr int kDraws = 600;
    int debt_lo = 1 << 30, debt_hi = -1, characters = 0, tavern = 0;
    std::set<int> talk, fame, recruit, recently, price, persuasion, mood;
    for (int i = 0; i < kDraws; ++i) {
      bot->LoadDialogParams();
      debt_lo = std::min(debt_lo, bot->dialog_dept);
      debt_hi = std::max(debt_hi, bot->dialog_dept);
      talk.insert(bot->dialog_want_talk);
      fame.insert(bot->dialog_want_fame);
      recruit.insert(bot->dialog_want_recruit);
      characters += bot->Dialog(EnumBotTownDialog::character);
      mood.insert(bot->Dialog(EnumBotTownDialog::mood));
      persuasion.insert(bot->Dialog(EnumBotTownDialog::persuasion));
      recently.insert(bot->Dialog(EnumBotTownDialog::recent_doing));
      price.insert(bot->Dialog(EnumBotTownDialog::price));
      ASSERT_EQ(bot->Dialog(EnumBotTownDialog::state), 0);
      ASSERT_EQ(bot->Dialog(EnumBotTownDialog::acquaintance), 0);
      for (bool seen : bot->see_unit_tavern) tavern += seen;
    }
    EXPECT_GE(debt_lo, c.debt_min);
    EXPECT_LE(debt_hi, c.debt_max);
    // Both ends of the draw are reached (near enough for a few hundred draws).
    EXPECT_LE(debt_lo, c.debt_min + (c.debt_max - c.debt_min) / 10);
    EXPECT_GE(debt_hi, c.debt_max - (c.debt_max - c.debt_min) / 10);
    EXPECT_EQ(talk, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(fame, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(recruit, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(mood, (std::set<int>{0, 1}));
    EXPECT_EQ(persuasion, (std::set<int>{0, 1}));
    EXPECT_EQ(recently, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(price.count(0) && price.count(5) && price.count(49));
    EXPECT_EQ(*price.rbegin(), 49);
    EXPECT_EQ(*std::next(price.begin()), 5) << "a price factor is 0 or 5..49";
    // One in five is of difficult character; two in three tavern facts hold.
    EXPECT_NEAR(characters / static_cast<double>(kDraws), 0.2, 0.06);
    EXPECT_NEAR(tavern / (3.0 * kDraws), 2.0 / 3, 0.06);
  }
}

TEST_F(TownWalkerTest, WalkersTakeTheGraphWithoutTurningBack) {
  LoadQuiet();
  sc_bot_town* bot = MakeWalker(Street(2));
  ASSERT_TRUE(bot);
  Frames(1, 0.02);
  // A crossing with three ways out, entered from way 1.
  auto hub = Node(0, Street(2), {1, 2, 3});
  paths->path = {hub, Node(1, Street(8), {0}), Node(2, Street(12), {0}), Node(3, Street(16), {0})};
  bot->script_path = paths;
  int back = 0;
  std::set<int> taken;
  for (int i = 0; i < 300; ++i) {
    bot->point = hub;
    bot->point_old = paths->path[1];
    bot->NextPoint();
    ASSERT_TRUE(bot->point);
    EXPECT_EQ(bot->point_old, hub);
    taken.insert(bot->point->index);
    back += bot->point == paths->path[1];
  }
  EXPECT_TRUE(taken.count(2) && taken.count(3));
  EXPECT_LE(back, 5) << "about one in 729 goes back; without the redraw one in three would";
  // Every way out leads back: the redraws give up and it goes back after all.
  hub->near_point = {1, 1};
  bot->point = hub;
  bot->point_old = paths->path[1];
  bot->NextPoint();
  EXPECT_EQ(bot->point, paths->path[1]);
  EXPECT_TRUE(bot->go_to_target);

  // Two nodes linked only to each other: the walker goes back and forth along the street.
  paths->path = {Node(0, Street(2), {1}, 0.5f), Node(1, Street(8), {0}, 0.5f)};
  bot->point_old = nullptr;
  bot->SetPoint(paths->path[1]);
  std::vector<int> visits = {1};
  for (int i = 0; i < 1500 && visits.size() < 4; ++i) {
    Frames(1, 0.02);
    if (bot->point->index != visits.back()) visits.push_back(bot->point->index);
  }
  EXPECT_EQ(visits, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_TRUE(bot->go_to_target);

  // A node with no way out ends the walk once reached.
  paths->path[0]->near_point.clear();
  for (int i = 0; i < 1000 && bot->go_to_target; ++i) Frames(1, 0.02);
  EXPECT_FALSE(bot->go_to_target);
  EXPECT_EQ(bot->point, paths->path[0]);
  EXPECT_LT(eng::Vector3::Distance(bot->transform()->position(), paths->path[0]->_position), 1.5f);
}

TEST_F(TownWalkerTest, AHitWalkerBecomesAFighterOnce) {
  LoadQuiet();
  std::vector<sc_bot_town*> walkers;
  for (int i = 0; i < 12; ++i) walkers.push_back(MakeWalker(Street(2 + 1.5f * static_cast<float>(i))));
  for (sc_bot_town* w : walkers) ASSERT_TRUE(w);
  sc_bot_town* musician = walkers[0];
  musician->type = EnumManTownType::musician;
  musician->take_object = 1;  // something in his hands
  Frames(1, 0.02);
  sc_man* m = musician->script_man.get();
  ASSERT_NE(m->current_take_object, 0);
  ASSERT_TRUE(m->take_object_transform);
  EXPECT_EQ(m->speed_condition, EnumSpeed::walk);
  EXPECT_TRUE(m->animator && m->animator->keepAnimatorStateOnDisable);
  EXPECT_EQ(musician->rigid_body.get(), m->GetComponent<eng::Rigidbody>());

  // The others carry only their first weapon (as a townsman with bare hands does).
  for (size_t i = 1; i < walkers.size(); ++i) walkers[i]->script_man->weapon.resize(1);
  std::vector<size_t> weapons_before;
  for (sc_bot_town* w : walkers) weapons_before.push_back(w->script_man->weapon.size());
  m->Hit(1, eng::Vector3::zero(), -1, nullptr, -2);
  ASSERT_FALSE(m->death);
  ASSERT_TRUE(musician->attacked);
  auto* fighter = dynamic_cast<sc_bot*>(musician->script_bot.get());
  ASSERT_TRUE(fighter);
  EXPECT_EQ(m->script_bot.get(), fighter);
  EXPECT_EQ(m->current_take_object, 0) << "the instrument is dropped";
  EXPECT_FALSE(m->take_object_transform);
  EXPECT_EQ(m->speed_condition, EnumSpeed::run);
  m->Hit(1, eng::Vector3::zero(), -1, nullptr, -2);
  EXPECT_EQ(musician->script_bot.get(), fighter) << "a second hit changes nothing";
  EXPECT_EQ(m->gameObject()->GetComponents<sc_bot>().size(), 1u);

  // Unarmed townsmen pick up one of the two fighting weapons half of the time.
  int armed = 0;
  for (size_t i = 1; i < walkers.size(); ++i) walkers[i]->script_man->Hit(1, eng::Vector3::zero(), -1, nullptr, -2);
  for (size_t i = 0; i < walkers.size(); ++i) {
    const auto& list = walkers[i]->script_man->weapon;
    ASSERT_TRUE(walkers[i]->script_bot) << i;
    if (weapons_before[i] > 1) {
      EXPECT_EQ(list.size(), weapons_before[i]) << "armed townsmen keep their weapons";
      continue;
    }
    ASSERT_LE(list.size(), weapons_before[i] + 1);
    if (list.size() == weapons_before[i]) continue;
    ++armed;
    const int picked = list.back()->index;
    EXPECT_TRUE(picked == sc_bot_town::kFightWeapons[0] || picked == sc_bot_town::kFightWeapons[1]) << picked;
  }
  EXPECT_TRUE(armed > 0 && armed < 11) << armed;

  // Two seconds after the hit the fighter looks for an enemy.
  Frames(1, 0.02);  // the AI's own set-up
  fighter->find_enemy_timer = 50;
  Seconds(1.8f);
  EXPECT_GT(fighter->find_enemy_timer, 45);
  Seconds(0.3f);
  // The timer was zeroed and the search ran: a blow from no one leaves him nobody to find, and
  // the next search is 3 to 5 s away (or this one is still going through a side).
  EXPECT_TRUE(fighter->find_enemy_update || (fighter->find_enemy_timer > 2.5f && fighter->find_enemy_timer <= 5))
      << fighter->find_enemy_timer;
  EXPECT_FALSE(fighter->enemy);

  // A townsman killed by the blow gets no AI.
  sc_bot_town* last = MakeWalker(Street(1));
  Frames(1, 0.02);
  last->script_man->Hit(1e6f, eng::Vector3::zero(), -1, nullptr, -2);
  ASSERT_TRUE(last->script_man->death);
  EXPECT_FALSE(last->script_bot);
  EXPECT_FALSE(last->attacked);
}

// The town fights no battle, yet a townsman the player strikes turns on him: he finds the
// player as his enemy, comes at him and his blows land, while a bystander is left alone.
TEST_F(TownWalkerTest, AStruckWalkerFindsAndFightsTheOneWhoStruckHim) {
  LoadQuiet();
  sc_man* me = Player();
  const eng::Vector3 at = me->transform()->position();
  sc_bot_town* walker = MakeWalker(at + eng::Vector3(4, 0, 0));
  sc_bot_town* bystander = MakeWalker(at + eng::Vector3(-4, 0, 1));
  ASSERT_TRUE(walker && bystander);
  Frames(2, 0.02);
  sc_man* m = walker->script_man.get();
  const int health = me->health;
  m->Hit(1, m->transform()->position() + eng::Vector3(0, 1.2f, 0), -1, me, -2);
  ASSERT_FALSE(m->death);
  auto* fighter = dynamic_cast<sc_bot*>(walker->script_bot.get());
  ASSERT_TRUE(fighter);
  EXPECT_EQ(m->team_enemy, me->team) << "he fights on the side against the player's";
  EXPECT_NE(m->team, me->team);
  EXPECT_TRUE(m->script_fight) << "the town gives its fighters the field-battle driver the search needs";

  Seconds(3);
  EXPECT_EQ(fighter->enemy.get(), me) << "the search found the one who struck";
  bool struck = false;
  float nearest = 1e9f;
  // A melee fighter circles his man for 5 to 10 s before he steps in.
  for (int i = 0; i < 1500 && !struck; ++i) {
    Frames(1, 0.02);
    nearest = std::min(nearest, eng::Vector3::Distance(m->transform()->position(), me->transform()->position()));
    struck = me->health < health;
  }
  EXPECT_LT(nearest, 2.5f) << "he came at the player";
  EXPECT_TRUE(struck) << "and his blows land";
  EXPECT_EQ(fighter->enemy.get(), me);
  EXPECT_FALSE(bystander->script_bot) << "the bystander was not hit and keeps walking";
}

TEST_F(TownWalkerTest, MusiciansPlayAndIdleMenGoBackToTheirActivity) {
  LoadQuiet();
  sc_bot_town* musician = MakeWalker(Street(2));
  sc_bot_town* idle = MakeWalker(Street(6));
  ASSERT_TRUE(musician && idle);
  musician->type = EnumManTownType::musician;
  musician->take_object = 1;
  idle->type = EnumManTownType::man;
  idle->man_doing = static_cast<int>(EnumDoing::eat_table_left);
  idle->timer_type = 100;
  Frames(1, 0.02);
  sc_man* idle_man = idle->script_man.get();
  EXPECT_EQ(idle_man->doing, EnumDoing::eat_table_left) << "set-up starts the activity";

  // The held object makes a sound: a tune every 5..10 s, not over one still playing.
  sc_man* m = musician->script_man.get();
  ASSERT_TRUE(m->take_object_transform);
  eng::Object* held = m->take_object_transform->gameObject();
  auto* source = held->AddComponent<eng::AudioSource>();
  auto* instrument = held->AddComponent<sc_take_object>();
  instrument->audio_source = source;
  auto tune = std::make_shared<ClassAudio>();
  tune->audio.path = "audio/voice_laugh/1";
  tune->volume = 1;
  instrument->sound = {tune};
  m->script_take_object = instrument;
  // Near enough to be heard at every level of detail.
  for (auto& level : profile->current_fight_opt->lod_man) level->audio = true;
  ASSERT_TRUE(m->SoundAllowed());
  Seconds(1);
  EXPECT_FALSE(source->isPlaying()) << "not before the timer";
  musician->timer_type = 0.01f;
  Frames(1, 0.02);
  EXPECT_GE(musician->timer_type, 5 - 0.05f);
  EXPECT_LE(musician->timer_type, 10);
  EXPECT_TRUE(source->isPlaying());

  // Talked to, the idle man stops; once the talk ends his timer brings the activity back.
  idle->talk_man = Player();
  idle->timer_type = 0.01f;
  Frames(2, 0.02);
  EXPECT_EQ(idle_man->doing, EnumDoing::none);
  EXPECT_GE(idle->timer_type, 5 - 0.05f) << "the timer runs while he talks";
  idle->talk_man = nullptr;
  Seconds(4.8f);
  EXPECT_EQ(idle_man->doing, EnumDoing::none) << "not before the timer";
  Seconds(5.3f);
  EXPECT_EQ(idle_man->doing, EnumDoing::eat_table_left);
}

TEST_F(TownWalkerTest, ASpawnPointMakesOneWalkerOnItsNode) {
  LoadQuiet();
  town->man_max = 10;
  struct Case {
    const char* what;
    int type;
    bool made;
  };
  for (const Case& c : {Case{"a town person", kTownsman, true}, Case{"a kind the clan lacks", 999, false}}) {
    SCOPED_TRACE(c.what);
    const int before = town->man_current;
    const size_t people = game->man.size();
    eng::Object* o = eng::Instantiate(*town->man_collider->gameObject(), Street(4), eng::Quaternion::identity());
    auto* probe = o->GetComponent<sc_man_collider>();
    ASSERT_TRUE(probe);
    auto kind = std::make_shared<ClassTownMan>();
    kind->clan = 4;
    kind->type = c.type;
    kind->type_man = 7;
    kind->dialog = EnumDialog::Soldier;
    probe->script_game = game;
    probe->script_path = paths;
    probe->script_town = town;
    probe->point = paths->path[0];
    probe->man = kind;
    probe->Create();
    EXPECT_TRUE(o->destroyPending());
    EXPECT_EQ(town->man_current, before + (c.made ? 1 : 0));
    Frames(1, 0.02);
    ASSERT_EQ(game->man.size(), people + (c.made ? 1 : 0));
    if (!c.made) continue;
    sc_man* m = game->man.back().get();
    auto* bot = dynamic_cast<sc_bot_town*>(m->script_bot_town.get());
    ASSERT_TRUE(bot);
    EXPECT_EQ(m->script_town.get(), town);
    EXPECT_EQ(bot->script_path.get(), paths);
    EXPECT_EQ(bot->point, paths->path[0]);
    EXPECT_TRUE(bot->go_to_target);
    EXPECT_EQ(bot->dialog_type_man, 7);
    EXPECT_EQ(bot->dialog_type, EnumDialog::Soldier);
    EXPECT_LT(eng::Vector3::Distance(m->transform()->position(), Street(4)), 0.5f);
  }
}

TEST_F(TownWalkerTest, TargetAreasJoinTheGraphAndMarkTheirPoints) {
  LoadQuiet();
  const size_t areas = paths->target.size();
  const eng::Vector3 at = paths->path[5]->_position;
  for (auto& p : paths->path) p->target = -1;
  // A point exactly on the rectangle's edge is outside it.
  auto edge = Node(16, at + eng::Vector3(3, 0, 0), {});
  edge->target = -1;
  paths->path.push_back(edge);
  eng::Object* o = Make("area");
  o->transform().SetPosition(at - eng::Vector3(0, 0, 1));
  auto* area = o->AddComponent<sc_target>();
  area->size = {4, 6};
  area->point_position = {0, 0, 1};
  area->size_point = {3, 1};
  Frames(2, 0.02);
  ASSERT_EQ(paths->target.size(), areas + 1);
  const ClassTarget& t = *paths->target.back();
  EXPECT_EQ(t.index, static_cast<int>(areas));
  EXPECT_EQ(t._position, o->transform().position());
  EXPECT_EQ(t.size, eng::Vector2(4, 6));
  for (const auto& p : paths->path)
    EXPECT_EQ(p->target, p == paths->path[5] ? static_cast<int>(areas) : -1) << "point " << p->index;
}

}  // namespace
}  // namespace town_test
