// The siege engine on its own: the fire cycle over built clips (with a "load" clip, without,
// without a clip player), the campaign's stone count, fire stones, the HUD markers and texts
// of hits, a ram's death, the campaign rule that only Damage kills, the ballistic elevation
// (out of reach, no mass, a tipped engine) and the ram's strike on the ground plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight.h"
#include "battle/hud/feeds/gui_damage.h"
#include "battle/hud/sc_player.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_stone.h"
#include "combat_fixture.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/physics/physics.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

using eng::Vector3;
using Condition = sc_siege::EnumCondition;

// A gate that notes the strikes it takes.
class StruckGate : public sc_unit {
  ENG_COMPONENT(StruckGate, sc_unit)
 public:
  std::vector<float> hits;
  Vector3 last_force;
  void Damage(float d, const Vector3& force, int, sc_man*) override {
    hits.push_back(d);
    last_force = force;
  }
  static void Reflect(eng::TypeBuilder<StruckGate>&) {}
};
ENG_DEFINE_COMPONENT(StruckGate)

class SiegeEngineTest : public combat_test::CombatTest {
 protected:
  struct Options {
    EnumSiegeType type = EnumSiegeType::siege_tower;  // its shot does nothing, so only the cycle shows
    bool anim = true;
    bool load = true;
    int team = 0;
  };

  // An engine at the origin facing +z with a shot point 2 m up, an aim point, a shown
  // projectile, a sound source and, if asked, a clip player with 1 s loops "idle" and "move",
  // a 1 s once "fire" and a 2 s once "load".
  sc_siege* Engine(const Options& o) {
    eng::Object* root = Make("engine");
    auto* source = root->AddComponent<eng::AudioSource>();
    source->play_on_awake = false;
    eng::Animation* anim = nullptr;
    if (o.anim) {
      anim = root->AddComponent<eng::Animation>();
      anim->play_automatically = false;
      const auto loop = [](const char* name) {
        return eng::ClipBuilder(name).Length(1).Wrap(eng::WrapMode::Loop).Position("part", 0, {}).Build();
      };
      const auto once = [](const char* name, float length) {
        return eng::ClipBuilder(name).Length(length).Wrap(eng::WrapMode::Once).Position("part", 0, {}).Build();
      };
      anim->AddClip(loop("idle"), "idle");
      anim->AddClip(loop("move"), "move");
      anim->AddClip(once("fire", 1), "fire");
      if (o.load) anim->AddClip(once("load", 2), "load");
    }
    Make("part", &root->transform());
    auto* s = root->AddComponent<sc_siege>();
    s->script_game = game;
    s->type = o.type;
    s->team = o.team;
    s->anim_component = anim;
    s->audio_source = source;
    s->shot_point = &Make("shot_point", &root->transform())->transform();
    s->shot_point->SetLocalPosition({0, 2, 0});
    s->target_point = &Make("target_point", &root->transform())->transform();
    s->target_point->SetLocalPosition({0, 0, 100});
    s->visual_projectile = &Make("visual_projectile", &root->transform())->transform();
    s->sound_load = std::make_shared<ClassAudioClip>();
    s->sound_death = std::make_shared<ClassAudioClip>();
    return s;
  }

  // Stone templates for kinds 3 and 4 (a 50 kg body) and the field-battle driver that holds
  // the fire stones.
  sc_fight* Stones() {
    game->res_projectile->path.assign(8, "");
    game->res_projectile->current_transform.resize(8);
    for (EnumProjectile kind : {EnumProjectile::stone, EnumProjectile::fire_stone}) {
      eng::Object* t = Make(kind == EnumProjectile::stone ? "stone" : "fire_stone");
      t->SetActive(false);
      auto* body = t->AddComponent<eng::Rigidbody>();
      body->SetMass(50);
      auto* stone = t->AddComponent<sc_stone>();
      stone->rigid_body = body;
      stone->projectile = kind;
      game->res_projectile->path[static_cast<size_t>(kind)] = t->name.str();
      game->res_projectile->current_transform[static_cast<size_t>(kind)] = &t->transform();
    }
    eng::Object* f = Make("Fight");
    f->SetActive(false);  // only its stone count is used
    auto* fight = f->AddComponent<sc_fight>();
    game->scrip_fight = fight;
    return fight;
  }

  // A random state whose next float draw between d and 1.5 d cuts to exactly d.
  static void DrawExactly(float d) {
    for (uint32_t seed = 1;; ++seed) {
      eng::Random::InitState(seed);
      if (static_cast<int>(eng::Random::Range(d, 1.5f * d)) == static_cast<int>(d)) {
        eng::Random::InitState(seed);
        return;
      }
    }
  }
};

// One table over the clip timeline: when the shot leaves, when loading runs, when the engine
// is loaded again, and that Fire is refused in every state but loaded and idle.
TEST_F(SiegeEngineTest, TheFireCycleFollowsItsClips) {
  struct Case {
    const char* what;
    bool anim, load;
    float shot_at;    // the shot leaves
    float load_from;  // "load" starts (negative: never)
    float loaded_at;  // idle and loaded again
  } cases[] = {
      {"with a load clip", true, true, 0.5f, 1.0f, 1.0f + 2.0f + 5.0f},
      {"without a load clip", true, false, 0.5f, -1, 1.0f + 5.0f},
      {"without a clip player", false, false, 0.0f, -1, 5.0f},
  };
  constexpr float kDt = 0.01f, kTolerance = 0.08f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc_siege* s = Engine({EnumSiegeType::siege_tower, c.anim, c.load});
    Frames(2);
    ASSERT_EQ(s->condition, Condition::idle);
    ASSERT_TRUE(s->have_projectile);
    s->Fire();
    ASSERT_EQ(s->condition, Condition::fire);
    float t = 0, shot = -1, load = -1, loaded = -1;
    bool refused_everywhere = true;
    while (t < 10 && loaded < 0) {
      Frames(1, kDt);
      t += kDt;
      if (shot < 0 && !s->have_projectile) shot = t;
      if (load < 0 && s->condition == Condition::load) load = t;
      if (s->condition == Condition::idle && s->have_projectile) loaded = t;
      if (s->condition == Condition::fire || s->condition == Condition::load) {
        const Condition before = s->condition;
        const bool had = s->have_projectile;
        s->Fire();
        refused_everywhere = refused_everywhere && s->condition == before && s->have_projectile == had;
      }
      EXPECT_EQ(s->visual_projectile->gameObject()->activeSelf(), s->have_projectile) << "at " << t;
    }
    EXPECT_NEAR(shot, c.shot_at, kTolerance);
    if (c.load_from < 0)
      EXPECT_LT(load, 0);
    else
      EXPECT_NEAR(load, c.load_from, kTolerance);
    EXPECT_NEAR(loaded, c.loaded_at, kTolerance);
    EXPECT_TRUE(refused_everywhere);
    // Rolling, it is refused too.
    s->condition = Condition::move;
    s->Fire();
    EXPECT_EQ(s->condition, Condition::move);
    eng::Destroy(s->gameObject());
    Frames(1);
  }
}

// A campaign engine throws its 20 stones and no more.
TEST_F(SiegeEngineTest, ACampaignCatapultStopsAfterItsTwentiethStone) {
  Stones();
  sc_siege* s = Engine({EnumSiegeType::catapult, false, false});
  s->projectile_count = 20;
  s->reload_timer_max = 0.05f;
  Frames(2);
  int shots = 0;
  for (int i = 0; i < 400 && shots < 25; ++i) {
    const bool ready = s->condition == Condition::idle && s->have_projectile;
    s->Fire();
    if (ready && s->condition == Condition::fire) ++shots;
    Frames(1, 0.02);
  }
  EXPECT_EQ(shots, 20);
  EXPECT_EQ(s->projectile_count, 0);
  EXPECT_TRUE(s->have_projectile);
  s->Fire();
  EXPECT_EQ(s->condition, Condition::idle);
}

// Fire stones while the battle driver holds them for the engine's side, then plain ones; an
// engine of nobody's side always throws plain stones.
TEST_F(SiegeEngineTest, FireStonesWhileTheSideHasThem) {
  struct Case {
    const char* what;
    int team;
    std::vector<EnumProjectile> thrown;
    std::vector<int> left;
  } cases[] = {
      {"team 0 with two", 0, {EnumProjectile::fire_stone, EnumProjectile::fire_stone, EnumProjectile::stone}, {0, 0}},
      {"nobody's", -1, {EnumProjectile::stone, EnumProjectile::stone, EnumProjectile::stone}, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc_fight* fight = Stones();
    fight->fire_stones = {2, 0};
    sc_siege* s = Engine({EnumSiegeType::catapult, false, false, c.team});
    Frames(1);
    EXPECT_FLOAT_EQ(s->projectile_mass, 50);
    for (size_t i = 0; i < c.thrown.size(); ++i) {
      s->CreateProjectile();
      EXPECT_EQ(s->projectile, c.thrown[i]) << "stone " << i;
    }
    EXPECT_EQ(fight->fire_stones, c.left);
  }
}

TEST_F(SiegeEngineTest, TheHitTextIsTheShareOfFullHealthRoundedUp) {
  struct Case {
    int health_max, damage;
    const char* text;
  } cases[] = {
      {1000, 300, "34%"}, {1000, 1000, "100%"}, {1000, 1, "1%"},
      {100, 300, "100%"},  // more than the whole health: q = 0
      {1000, 0, "0%"},     // a hit cut to nothing
      {0, 10, "100%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sc_unit::HitText(c.health_max, c.damage), c.text) << c.health_max << " / " << c.damage;
}

// Hits on engines: which HUD feed shows them, with which marker and text.
TEST_F(SiegeEngineTest, HitsShowTheirMarkerInTheFeedOfTheLocalPlayer) {
  sc_man* me = Soldier("me", 0, {0, 0, -20}, 0);
  me->player = true;
  sc_man* other = Soldier("other", 1, {0, 0, 20}, 180);
  struct Case {
    const char* what;
    EnumSiegeType type;
    int health;
    bool operated_by_me;
    sc_man* killer;
    float damage;
    gui_damage* feed;  // none: no feed
    int marker;
    const char* text;
  } cases[] = {
      {"my catapult hit", EnumSiegeType::catapult, 1000, true, other, 300, player_display, 6, "34%"},
      {"a ram I destroy", EnumSiegeType::ram, 100, false, me, 300, enemy_display, 9, "100%"},
      {"a ballista I graze", EnumSiegeType::balista, 1000, false, me, 0, enemy_display, 12, "0%"},
      {"strangers", EnumSiegeType::tower, 1000, false, other, 300, nullptr, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc_siege* s = Engine({c.type, false, false, 0});
    s->health = c.health;
    s->health_max = c.health;
    if (c.operated_by_me) s->controll_man = me;
    Frames(1);
    player_display->element.clear();
    enemy_display->element.clear();
    DrawExactly(c.damage);
    s->Damage(c.damage, {}, 0, c.killer);
    EXPECT_EQ(s->health, c.health - static_cast<int>(c.damage));
    for (gui_damage* feed : {player_display, enemy_display}) {
      if (feed != c.feed) {
        EXPECT_TRUE(feed->element.empty());
        continue;
      }
      ASSERT_EQ(feed->element.size(), 1u);
      EXPECT_EQ(feed->element[0]->icon, c.marker);
      EXPECT_EQ(feed->element[0]->text, c.text);
    }
    eng::Destroy(s->gameObject());
    Frames(1);
  }
  // A dead or unkillable engine takes nothing, nor a hit that would heal.
  sc_siege* s = Engine({EnumSiegeType::catapult, false, false, 0});
  Frames(1);
  s->unkillable = true;
  s->Damage(50, {}, 0, me);
  s->unkillable = false;
  s->Damage(-50, {}, 0, me);
  s->Damage(NAN, {}, 0, me);
  EXPECT_EQ(s->health, 100);
  EXPECT_TRUE(LogHas("is ignored"));
}

// A ram struck down by the local player: its marker, the wreck with its pieces, its own parts
// hidden, the destroyed-ram line, the lists left, and the object gone 3 s later.
TEST_F(SiegeEngineTest, ARamDiesIntoItsWreckAndGoesThreeSecondsLater) {
  sc_man* me = Soldier("me", 0, {0, 0, -20}, 0);
  me->player = true;
  eng::Object* wreck = Make("ram wreck");
  wreck->SetActive(false);
  wreck->AddComponent<eng::AudioSource>()->play_on_awake = false;
  for (const char* n : {"plank", "log"}) Make(n, &wreck->transform());
  sc_siege* s = Engine({EnumSiegeType::ram, true, true, 1});
  s->death_object = &wreck->transform();
  s->place.push_back(std::make_shared<sc_siege::ClassPlace>());
  s->place.back()->point = &Make("place_0", s->transform())->transform();
  sc_man* crew = Soldier("crew", 1, {0, 0, -2}, 0);
  s->health = s->health_max = 200;
  game->team_controll = {std::make_shared<ClassTeamControll>(), std::make_shared<ClassTeamControll>()};
  s->SetTeamSpawn(1);
  Frames(1);
  ASSERT_EQ(game->team_controll[1]->catapult.size(), 1u);
  crew->UseSiege(s);
  ASSERT_EQ(crew->script_siege.get(), s);
  const size_t lines = game->all_log.size();
  eng::Object* engine = s->gameObject();
  s->Damage(1000, {}, 0, me);
  ASSERT_EQ(enemy_display->element.size(), 1u);
  EXPECT_EQ(enemy_display->element[0]->icon, 9);
  EXPECT_TRUE(s->death);
  EXPECT_FALSE(s->enabled());
  for (eng::Transform* part : engine->transform().children()) EXPECT_FALSE(part->gameObject()->activeSelf());
  eng::Object* made = eng::Object::Find("ram wreck");  // the template itself is inactive
  ASSERT_TRUE(made);
  ASSERT_NE(made, wreck);
  EXPECT_EQ(made->transform().childCount(), 2);
  EXPECT_EQ(game->all_log.size(), lines + 1);  // the destroyed-ram line
  EXPECT_TRUE(game->all_log.back()->color == eng::Color::green());  // the other side's ram (team 1)
  for (const auto& u : game->unit) EXPECT_NE(u.get(), s);
  for (const auto& e : game->siege) EXPECT_NE(e.get(), s);
  EXPECT_TRUE(game->team_controll[1]->catapult.empty());
  EXPECT_FALSE(crew->script_siege) << "the crew stepped off";
  EXPECT_FALSE(s->place[0]->man);
  // A second blow finds it dead.
  s->Damage(1000, {}, 0, me);
  EXPECT_EQ(enemy_display->element.size(), 1u);
  eng::Ref<eng::Transform> alive = &engine->transform();
  Frames(290, 0.01);
  EXPECT_TRUE(alive);
  Frames(20, 0.01);
  EXPECT_FALSE(alive);
}

// Campaign battles kill an engine only through Damage; every other mode also when its health
// is emptied from outside.
TEST_F(SiegeEngineTest, OnlyTheCampaignKeepsAnEngineWithNoHealthStanding) {
  struct Case {
    EnumGameMod mode;
    bool dies;
  } cases[] = {{EnumGameMod::Battle, false}, {EnumGameMod::Standard, true}, {EnumGameMod::CaptureFlag, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    game->game_mod = c.mode;
    sc_siege* s = Engine({EnumSiegeType::catapult, false, false, 0});
    Frames(1);
    s->health = 0;
    Frames(1);
    EXPECT_EQ(s->death, c.dies);
    eng::Destroy(s->gameObject());
    Frames(1);
  }
}

// The ballistic elevation of a catapult: a reachable aim sets it, an aim out of reach or a
// projectile without mass keeps the last one; a tipped engine does not re-aim its shot parent.
TEST_F(SiegeEngineTest, TheElevationKeepsItsLastValueWhenThereIsNoSolution) {
  sc_siege* s = Engine({EnumSiegeType::catapult, false, false, 0});
  s->shot_point_parent = &Make("shot_point_parent", s->transform())->transform();
  s->projectile_mass = 50;  // 60000 / 50 / 20 = 60 m/s: about 367 m at best
  Frames(1);
  s->SetShotAngle({0, 0, 100});
  const float reached = s->fire_angle;
  EXPECT_TRUE(std::isfinite(reached));
  EXPECT_NE(reached, 0);
  EXPECT_NEAR(Functions::AngleSingle180(s->shot_point_parent->eulerAngles().x), Functions::AngleSingle180(reached),
              0.01f);
  struct Case {
    const char* what;
    Vector3 aim;
    float mass;
  } keep[] = {{"out of reach", {0, 0, 1000}, 50}, {"no mass", {0, 0, 50}, 0}};
  for (const Case& c : keep) {
    SCOPED_TRACE(c.what);
    s->projectile_mass = c.mass;
    s->SetShotAngle(c.aim);
    EXPECT_EQ(s->fire_angle, reached);
  }
  // Tipped: on its side nothing of the parent changes; nose up it takes the yaw only.
  struct Tip {
    const char* what;
    Vector3 engine;
    bool yaw, pitch;
  } tips[] = {{"upright", {0, 30, 0}, true, true}, {"on its side", {0, 30, 60}, false, false},
              {"nose up", {-60, 30, 0}, true, false}};
  s->projectile_mass = 50;
  for (const Tip& t : tips) {
    SCOPED_TRACE(t.what);
    s->transform()->SetEulerAngles({});
    s->shot_point_parent->SetParent(nullptr);
    s->shot_point_parent->SetEulerAngles({7, 200, 3});
    s->transform()->SetEulerAngles(t.engine);
    s->SetShotAngle(s->shot_point->position() + s->transform()->forward() * 100);
    const Vector3 e = s->shot_point_parent->eulerAngles();
    EXPECT_NEAR(Functions::AngleSingle180(e.y), t.yaw ? 30 : -160, 0.05f);
    EXPECT_NEAR(Functions::AngleSingle180(e.x), t.pitch ? Functions::AngleSingle180(s->fire_angle) : 7, 0.05f);
  }
}

// A ram strikes only a standing gate within its reach on the ground plane, at its damage and
// along its heading.
TEST_F(SiegeEngineTest, ARamStrikesOnlyWithinReachOnTheGroundPlane) {
  struct Case {
    const char* what;
    Vector3 gate;
    bool is_gate, dead;
    bool struck;
  } cases[] = {
      {"4 m ahead", {0, 0, 4}, true, false, true},
      {"4 m ahead and 10 m up", {0, 10, 4}, true, false, true},
      {"6 m ahead", {0, 0, 6}, true, false, false},
      {"5.5 m ahead, level", {0, 0, 5.5f}, true, false, false},
      {"fallen", {0, 0, 2}, true, true, false},
      {"an engine, not a gate", {0, 0, 2}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Object* g = Make("gate");
    g->transform().SetPosition(c.gate);
    auto* gate = g->AddComponent<StruckGate>();
    gate->unit_type = c.is_gate ? sc_unit::EnumUnitType::gate : sc_unit::EnumUnitType::siege;
    gate->death = c.dead;
    sc_siege* s = Engine({EnumSiegeType::ram, false, false, 0});
    s->enemy_siege = gate;
    s->GateDamage();
    ASSERT_EQ(gate->hits.size(), c.struck ? 1u : 0u);
    if (c.struck) {
      EXPECT_FLOAT_EQ(gate->hits[0], 500);  // a new ram's damage
      EXPECT_NEAR(gate->last_force.z, 60000, 1);
    }
    eng::Destroy(s->gameObject());
    eng::Destroy(g);
    Frames(1);
  }
}

// The generated ballista and wall tower turn their head so the shot point looks at the aim
// point, above and to the side alike (the head sits turned round under its pitching part).
TEST_F(SiegeEngineTest, TheTurretHeadsOfTheTemplatesLookAtTheirAimPoint) {
  eng::SetContentDir(BANNERET_CONTENT_DIR);
  struct Case {
    const char* file;
    Vector3 aim;  // from the shot point
  } cases[] = {{"ballista", {10, 8, 30}}, {"ballista", {-20, -3, 25}}, {"wall_tower", {5, -6, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " aiming at " + testing::PrintToString(c.aim));
    eng::Object* o = eng::Resources::InstantiateTemplate(std::string("figures/siege/") + c.file);
    ASSERT_TRUE(o);
    auto* s = o->GetComponent<sc_siege>();
    ASSERT_TRUE(s && s->shot_point && s->target_point);
    s->mobility = 2000;  // turns at once
    s->target_point->SetParent(nullptr);
    const Vector3 at = s->shot_point->position() + c.aim;
    s->target_point->SetPosition(at);
    Frames(20, 0.02);
    const Vector3 to = at - s->shot_point->position();
    const float off = std::acos(std::clamp(Vector3::Dot(to.normalized(), s->shot_point->forward()), -1.0f, 1.0f));
    EXPECT_LT(off * 57.29578f, 2.0f);
    eng::Destroy(o);
    eng::Destroy(s->target_point->gameObject());
    Frames(1);
  }
  eng::SetContentDir({});
}

// A custom battle on the forest field with catapults: the player walks up to his side's
// catapult, mans it with F and fires it with the mouse; the stone leaves and the engine
// reloads. Pictures go to the build folder's "play" folder.
class SiegeEngineWindowTest : public test::BattleSceneWindowFixture {
 protected:
  template <class Done>
  bool Until(Done done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) in_.Frames(1);
    return done();
  }
  void Shot(const std::string& name) {
    Capture(name);
    const std::filesystem::path shots = std::filesystem::path(BANNERET_BINARY).parent_path() / "play";
    std::error_code ec;
    std::filesystem::create_directories(shots, ec);
    std::filesystem::copy_file(dir_ / name, shots / name, std::filesystem::copy_options::overwrite_existing, ec);
  }
  // A thrown stone: the template's copy, active in the field.
  static eng::Object* FlyingStone() { return eng::Object::Find("stone"); }
  test::PlayerInput in_;
};

TEST_F(SiegeEngineWindowTest, ThePlayerMansACatapultWithFAndFiresIt) {
  test::ReturningPlayer();
  eng::Settings::SetInt("game_mod", 9);
  eng::Settings::SetInt("fight_scale", 20);
  eng::Settings::SetInt("max_catapults", 1);
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  PlayTheSetup();
  eng::Object* g = eng::Object::Find("Game");
  ASSERT_NE(g, nullptr);
  sc_game* game = g->GetComponent<sc_game>();
  sc_siege* mine = nullptr;
  const auto deployed = [&] {
    for (const auto& r : game->siege)
      if (auto* s = dynamic_cast<sc_siege*>(r.get()); s && s->team == 0 && s->type == EnumSiegeType::catapult)
        mine = s;
    return game->script_man && mine;
  };
  ASSERT_TRUE(Until(deployed, 400)) << "the custom battle fielded the player and his catapult";
  in_.Frames(5);
  Shot("siege_01_catapults.png");
  sc_man& me = *game->script_man;
  // He stands where the crew takes its places and the engine offers itself.
  me.SetPosition(mine->find_point->position());
  ASSERT_TRUE(Until([&] { return game->script_player->script_near_siege.get() == mine; }, 150));
  in_.Key(SDLK_f);
  ASSERT_TRUE(Until([&] { return me.script_siege.get() == mine; }, 10)) << "F manned the catapult";
  EXPECT_EQ(me.siege_place, mine->controll_place);
  ASSERT_TRUE(Until([&] { return game->script_camera->index == static_cast<int>(EnumCamera::catapult); }, 10));
  in_.Frames(30);
  Shot("siege_02_manned.png");
  // The left button fires: the arm throws, the stone leaves at half the clip and flies.
  ASSERT_TRUE(mine->have_projectile);
  in_.ButtonDown(kW / 2.0f, kH / 2.0f);
  in_.Frames(1);
  in_.ButtonUp(kW / 2.0f, kH / 2.0f);
  EXPECT_EQ(mine->condition, sc_siege::EnumCondition::fire) << "the button fired";
  ASSERT_TRUE(Until([&] { return !mine->have_projectile; }, 200)) << "the stone left";
  EXPECT_EQ(mine->visual_projectile->gameObject()->activeSelf(), false);
  eng::Object* stone = FlyingStone();
  ASSERT_NE(stone, nullptr);
  const eng::Vector3 thrown = stone->transform().position();
  in_.Frames(10);
  EXPECT_GT(eng::Vector3::Distance(stone->transform().position(), thrown), 1.0f) << "the stone flies";
  Shot("siege_03_stone_in_flight.png");
  // It loads again (a short reload keeps the test quick) and is ready for the next stone.
  mine->reload_timer_max = 0.5f;
  ASSERT_TRUE(Until([&] { return mine->have_projectile && mine->condition == sc_siege::EnumCondition::idle; }, 1200));
  EXPECT_TRUE(mine->visual_projectile->gameObject()->activeSelf());
}


// The same battle left to the bots: idle soldiers of a side walk to its catapult and man
// it, and the crew's driver aims and throws at the enemy.
TEST_F(SiegeEngineWindowTest, BotsCrewTheirSidesCatapultAndThrow) {
  eng::Random::InitState(1);
  test::ReturningPlayer();
  eng::Settings::SetInt("game_mod", 9);
  eng::Settings::SetInt("fight_scale", 20);
  eng::Settings::SetInt("max_catapults", 1);
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  PlayTheSetup();
  sc_game* game = eng::Object::Find("Game")->GetComponent<sc_game>();
  sc_siege* crewed = nullptr;
  const auto manned = [&] {
    for (const auto& r : game->siege)
      if (auto* s = dynamic_cast<sc_siege*>(r.get());
          s && s->type == EnumSiegeType::catapult && s->controll_man && s->controll_man->script_bot)
        crewed = s;
    return crewed != nullptr;
  };
  // The wait is the battle's own: stepped without drawing, then drawn for the pictures.
  const auto wait = [](auto done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) eng::Runtime::Get().Step(1.0 / 30);
    return done();
  };
  ASSERT_TRUE(Until([&] { return game->script_man && !game->siege.empty(); }, 400)) << "the battle fielded its engines";
  // Until a bot answers the crew search, the catapult keeps beside an idle soldier on foot.
  sc_siege* engine = dynamic_cast<sc_siege*>(game->siege.front().get());
  ASSERT_NE(engine, nullptr);
  const auto reserved = [&] {
    for (const auto& p : engine->place)
      if (p && p->busy_man) return true;
    for (const auto& m : game->man)
      if (m && m->script_bot && !m->death && !m->script_horse && !m->script_siege && !m->position_point) {
        const eng::Vector3 at = m->transform()->position() + m->transform()->forward() * 6.0f;
        engine->transform()->SetPosition({at.x, engine->transform()->position().y, at.z});
        break;
      }
    return false;
  };
  ASSERT_TRUE(wait(reserved, 1500)) << "a bot answered the crew search";
  ASSERT_TRUE(wait(manned, 1500)) << "a bot took a catapult's controlling place";
  EXPECT_EQ(crewed->team, crewed->controll_man->team) << "the engine takes its crew's side";
  in_.Frames(5);
  Shot("siege_04_bots_crew.png");
  ASSERT_TRUE(wait([&] { return !crewed->have_projectile || crewed->death; }, 4000)) << "the crew threw a stone";
  if (!crewed->death) {
    in_.Frames(10);
    EXPECT_NE(FlyingStone(), nullptr);
    Shot("siege_05_bot_stone.png");
  }
}

}  // namespace
