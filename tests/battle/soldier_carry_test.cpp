// What a soldier carries, his gestures and voices: flags and the bomb and who may hand them
// over, two-handed objects against weapon changes, the level-of-detail gate of every sound,
// voices in the chosen language, the carried object's own sounds, and the older equipment
// column that puts an inventory item on a unit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_inventory.h"
#include "battle/characters/soldier/sc_take_object.h"
#include "battle/game/manager/sc_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/sc_gui.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/engine.h"
#include "engine/net/room_client.h"
#include "language/sc_language.h"
#include "support/engine_fixture.h"
#include "support/gui_fixture.h"

// A stand-in for the flag and the bomb the soldier links to.
class carry_test_marker : public eng::Behaviour {
  ENG_COMPONENT(carry_test_marker, eng::Behaviour)
};
ENG_DEFINE_COMPONENT(carry_test_marker)

namespace BANNERET_UNIT {

using Action = sc_man::EnumAction;
using DoingLocal = sc_man::EnumDoingLocal;

// These are indexes into info->objects as SetUp fills it, where entry 0 is the record for nothing.
// A weapon slot of the soldier is a different number: the sword is object 2 but sits in slot 1.
constexpr int kHands = 1, kSword = 2, kBow = 3;
// Indexes into game->take_object. Record 0 is empty and stands for carrying nothing, and the flag
// of team t is record t + 1, so team 1 gives kFlag1 = 2.
constexpr int kFlag0 = 1, kFlag1 = 2, kMug = 3, kBomb = 4;

eng::AssetPath Clip(const std::string& path) { return eng::AssetPath{path}; }
std::shared_ptr<ClassAudioClip> Pool(std::vector<std::string> clips, float volume = 0.6f) {
  auto p = std::make_shared<ClassAudioClip>();
  p->volume = volume;
  for (auto& c : clips) p->sound.push_back(Clip(c));
  return p;
}
// A voice table of one body kind, one clip per language.
std::vector<std::shared_ptr<ClassAudioClip2>> Voices(const std::string& table, int languages) {
  // The returned list has a single entry, so body kind 0 is the only one with a voice. A unit
  // whose man is 7 therefore falls outside each table built here.
  auto v = std::make_shared<ClassAudioClip2>();
  const char* names[] = {"0_english", "1_russian", "2_chinese"};
  // The language's position in the list is what language_index selects. The names array holds
  // three entries, so languages must not exceed 3. Voices("voice_attack", 2) yields
  // audio/voice_attack/0/0_english and audio/voice_attack/0/1_russian.
  for (int l = 0; l < languages; ++l) v->sound.push_back(Pool({"audio/" + table + "/0/" + names[l]}));
  return {v};
}

// A missing source or clip gives "-" instead of a null access, so a failed expectation can still
// print what was there.
std::string ClipName(const eng::AudioSource* s) { return s && s->clip ? s->clip->name : std::string("-"); }

// Builds by hand the small part of a battle that a soldier reads: weapon objects, detail levels,
// kick types, carried objects, two teams, a bomb and voice tables. The tests depend on the exact
// sizes and positions of these lists, so adding or reordering an entry changes what counts as out
// of range.
class SoldierCarryTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    templates_ = Make("templates");
    // Models made under this parent are inactive in the hierarchy, so they serve as patterns to
    // take a copy from and do not act in the scene themselves.
    templates_->SetActive(false);

    eng::Object* io = Make("Info");
    io->SetActive(false);
    info = io->AddComponent<sc_info>();
    const int kinds[] = {-1, 0, 1, 7};  // nothing, the hands, a sword, a bow
    for (int k : kinds) {
      auto o = std::make_shared<ClassObject>();
      // Maps the short list above to object types: -1 stays -1, the bow (7) becomes type 5, and
      // the hands (0) and sword (1) become type 4. type2 then keeps 0, 1 or 7, which are also
      // positions in the kick_type list filled below.
      o->type = k < 0 ? -1 : k == 7 ? 5 : 4;
      o->type2 = k < 0 ? 0 : k;
      o->info = {20, 1};
      info->objects.push_back(o);
    }

    eng::Object* so = Make("InfoSimple");
    so->SetActive(false);
    auto* simple = so->AddComponent<sc_info_simple>();
    auto options = std::make_shared<ClassFightOpt>();
    // Three detail levels, with sound allowed at 0 and 1 and forbidden at 2. Levels such as 3 and
    // -1 have no entry at all, and the sound gate test expects silence there too.
    for (bool audio : {true, true, false}) {
      auto level = std::make_shared<ClassFOLodMan>();
      level->audio = audio;
      options->lod_man.push_back(level);
    }
    simple->current_fight_opt = options;

    game = Make("Game")->AddComponent<sc_game>();
    // The battle counts as set up: the tests drive soldiers, not rounds.
    game->start_game = game->create_game = game->start_mod_all = true;
    game->script_info = info;
    game->script_info_simple = simple;
    // The list runs without gaps up to 7 because the bow's type2 is 7. Just entry 1, the sword's,
    // gets a draw sound.
    for (int k = 0; k <= 7; ++k) {
      auto t = std::make_shared<ClassKickType>();
      t->type = k == 7 ? EnumWeaponType::bow : EnumWeaponType::sword;
      if (k == 1) t->sound_select = {Clip("audio/draw/0_melee")};
      game->kick_type.push_back(t);
    }
    // Fills position 0, so that the records added next land on 1 to 4 and match the constants.
    game->take_object.push_back(std::make_shared<ClassTakeObject>());
    for (int i = 1; i <= 4; ++i) {
      auto r = std::make_shared<ClassTakeObject>();
      // The doing flag marks an object that occupies the whole soldier. With it set, TakeObject is
      // expected to put doing_local to take_object and switch to bare hands; the mug lacks it and
      // leaves the bow in hand.
      r->doing = i != kMug;
      r->anim_index = 10 + i;
      r->bone = i == kMug ? EnumBone::handR : EnumBone::spine2;
      r->take_object = std::make_shared<ResourcesTransform>();
      r->take_object->current_transform = Carried("carried_" + std::to_string(i));
      game->take_object.push_back(r);
    }
    // Exactly two teams, so 0 and 1 are valid flag numbers, while 2 and -1 are the nearest values
    // a flag call has to refuse.
    for (int t = 0; t < 2; ++t) {
      auto team = std::make_shared<ClassTeam>();
      team->script_flag = Make("flag_" + std::to_string(t))->AddComponent<carry_test_marker>();
      game->team.push_back(team);
    }
    game->game_setting->bomb = Make("bomb")->AddComponent<carry_test_marker>();
    // The attack shout is the one table with two languages. That lets the language test tell a
    // real choice (index 1) from a fall back to the first entry (index 5 or -3).
    game->voice_attack = Voices("voice_attack", 2);
    game->voice_cheer = Voices("voice_cheer", 1);
    game->voice_command_attack = Voices("voice_command_attack", 1);
    // The laugh has one pool per body kind and no language level. Its volume of 0.8 differs from
    // the default 0.6, so a test can tell which pool was played.
    game->voice_laugh = {Pool({"audio/voice_laugh/0"}, 0.8f)};
  }
  void TearDown() override {
    // The language index is static and outlives the fixture, so without this reset a test that
    // changed it would alter the voices of the next one.
    sc_language::language_index = 0;
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // The model of a carried object: a mug that clinks.
  eng::Transform* Carried(const std::string& name) {
    eng::Object* o = Make(name, &templates_->transform());
    auto* sounds = o->AddComponent<sc_take_object>();
    auto* source = o->AddComponent<eng::AudioSource>();
    // With playing on awake switched off, isPlaying can turn true only through a call that the
    // test makes. The soldier's own two sources are set up the same way.
    source->play_on_awake = false;
    sounds->audio_source = source;
    auto clink = std::make_shared<ClassAudio>();
    clink->audio = Clip("audio/round_hit/0");
    sounds->sound = {clink};
    return &o->transform();
  }

  // A soldier with a stand-in skeleton and the hands, a sword and a bow; the bow in hand.
  sc_man* Soldier(const std::string& name = "soldier") {
    eng::Object* o = Make(name);
    auto* m = o->AddComponent<sc_man>();
    for (auto* source : {&m->audio_source, &m->audio_source_voice}) {
      auto* s = o->AddComponent<eng::AudioSource>();
      s->play_on_awake = false;
      *source = s;
    }
    // Bones are looked up by casting EnumBone to an index, so the list must reach past the highest
    // bone that a carried object names.
    for (int b = 0; b < 14; ++b) m->bone.push_back(&Make("bone_" + std::to_string(b), m->transform())->transform());
    m->script_info = info;
    m->script_game = game;
    m->unit = Unit();
    // The order of adding fixes the slots: hands 0, sword 1, bow 2. weapon_index counts these
    // slots, while current_weapon_index holds the object number, so with the bow in hand they read
    // 2 and 3.
    for (int w : {kHands, kSword, kBow}) m->AddWeapon(w);
    m->WeaponSelectCurrent();
    return m;
  }

  // A unit with every skill, so the soldier's own start finds what it reads.
  static std::shared_ptr<ClassGlobalUnit> Unit() {
    auto u = std::make_shared<ClassGlobalUnit>();
    u->skills = std::make_shared<ClassSkills>();
    // resize leaves thirty null pointers, which is why the next loop has to give each one a
    // record.
    u->skills->skill.resize(30);
    for (auto& s : u->skills->skill) s = std::make_shared<ClassSkill>();
    for (auto& b : u->skills->base_skill) b = std::make_shared<ClassBaseSkill>();
    return u;
  }

  static eng::NetworkPlayerPtr Player(int actor, bool local) {
    auto p = std::make_shared<eng::NetworkPlayer>();
    p->actor_number = actor;
    p->is_local = local;
    return p;
  }

  eng::Object* templates_ = nullptr;
  sc_info* info = nullptr;
  sc_game* game = nullptr;
};

// ---- carrying ----

TEST_F(SoldierCarryTest, AOneHandedObjectHangsOnItsBoneAndGoesWhenDropped) {
  sc_man* m = Soldier();
  m->TakeObject(kMug);
  ASSERT_TRUE(m->take_object_transform);
  EXPECT_EQ(m->take_object_transform->parent(), m->bone[static_cast<size_t>(EnumBone::handR)]);
  EXPECT_TRUE(m->script_take_object);
  EXPECT_EQ(m->current_take_object, kMug);
  EXPECT_EQ(m->old_take_object, kMug);
  EXPECT_EQ(m->doing_local, DoingLocal::none);
  EXPECT_EQ(m->current_weapon_index, kBow);  // one hand: the weapon stays

  // The reference does not keep the mug alive and reads false once it is destroyed. A frame runs
  // between the drop and the check so that the destruction has taken effect.
  const eng::Ref<eng::Transform> mug = m->take_object_transform;
  m->TakeObject(0);
  Frames(1);
  EXPECT_FALSE(mug);
  EXPECT_FALSE(m->script_take_object);
  EXPECT_EQ(m->current_take_object, 0);
  EXPECT_EQ(m->old_take_object, 0);
}

TEST_F(SoldierCarryTest, ATwoHandedObjectBlocksWeaponChangesUntilItIsDropped) {
  sc_man* m = Soldier();
  m->TakeObject(kFlag0);
  EXPECT_EQ(m->doing_local, DoingLocal::take_object);
  EXPECT_EQ(m->weapon_index, 0);  // the bare hands
  // Tries three ways to change weapon: stepping to the next, picking slot 1 and selecting the
  // current one again. The two-handed object has to hold against each, leaving slot 0 and the
  // hands.
  m->NextWeapon(true);
  m->WeaponSelect(1, true, true);
  m->WeaponSelectCurrent();
  EXPECT_EQ(m->weapon_index, 0);
  EXPECT_EQ(m->current_weapon_index, kHands);

  m->DropObject();
  EXPECT_EQ(m->doing_local, DoingLocal::none);
  // Slot 2 is the bow he held before taking the flag, so the drop has to remember the earlier slot
  // and not settle for the hands.
  EXPECT_EQ(m->weapon_index, 2);  // his last weapon again
  EXPECT_EQ(m->current_weapon_index, kBow);
}

TEST_F(SoldierCarryTest, TakingAFlagWhileCarryingTheBombDropsTheBombFirst) {
  sc_man* m = Soldier();
  m->TakeObjectBomb(true);
  EXPECT_EQ(m->current_take_object, kBomb);
  EXPECT_EQ(m->script_bomb, game->game_setting->bomb);
  // Kept apart from the soldier's own field, because that field will point at the flag's model
  // after the next call and could no longer show that the bomb's model is gone.
  const eng::Ref<eng::Transform> bomb = m->take_object_transform;
  ASSERT_TRUE(bomb);

  m->TakeObjectFlag(true, 1);
  Frames(1);
  EXPECT_FALSE(bomb);
  EXPECT_FALSE(m->script_bomb);
  EXPECT_EQ(m->script_flag, game->team[1]->script_flag);
  EXPECT_EQ(m->current_take_object, kFlag1);
  ASSERT_TRUE(m->take_object_transform);
  // The name comes from the pattern made for record 2, which proves that team 1 led to record 2
  // and not to the record numbered like the team.
  EXPECT_EQ(m->take_object_transform->gameObject()->name.str(), "carried_2");

  m->TakeObjectFlag(false, 1);
  EXPECT_FALSE(m->script_flag);
  EXPECT_EQ(m->current_take_object, 0);
  EXPECT_EQ(m->current_weapon_index, kBow);
}

// Each case sends one call to a fresh soldier and checks both what he carries and, for a refused
// call, the log. The second part turns the roles round and checks the outgoing call, and the third
// runs without a room.
TEST_F(SoldierCarryTest, FlagAndBombCallsAreTakenOnlyFromTheDeciderWithAFlagThatExists) {
  // We (1) own the soldier, 2 is the master client, 3 another participant.
  struct Case {
    const char* what;
    const char* method;
    int sender;
    // For a flag call these are take or drop, then the team number; a bomb call has the first one
    // only.
    std::vector<eng::Value> args;
    int carried;  // afterwards
    // A piece of the log message expected for a refused call, or null when the call is accepted
    // and no message is looked for.
    const char* line;
  } cases[] = {
      {"the master hands over a flag", "TakeObjectFlagNet", 2, {true, 0}, kFlag0, nullptr},
      {"we take it ourselves", "TakeObjectFlagNet", 1, {true, 1}, kFlag1, nullptr},
      {"another participant", "TakeObjectFlagNet", 3, {true, 0}, 0, "from participant 3 dropped"},
      {"a team the battle lacks", "TakeObjectFlagNet", 2, {true, 2}, 0, "for team 2 dropped"},
      {"a negative team", "TakeObjectFlagNet", 2, {true, -1}, 0, "for team -1 dropped"},
      {"the bomb from the master", "TakeObjectBombNet", 2, {true}, kBomb, nullptr},
      {"the bomb from another", "TakeObjectBombNet", 3, {true}, 0, "TakeObjectBombNet from participant 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the room left by the previous case, so that participants and the master role are set
    // afresh each time.
    eng::NetworkMirror::Reset();
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false), Player(3, false)}, 2);
    sc_man* m = Soldier();
    auto* view = m->gameObject()->AddComponent<eng::NetworkView>();
    view->owner_actor = 1;
    m->net_view = view;
    // Runs the method as if the call had arrived from the given participant. The sender has to be
    // passed along, since it alone separates the accepted flag call of participant 2 from the
    // refused one of participant 3.
    eng::detail::RunCall(m->gameObject(), c.method, c.args, eng::Network::FindPlayer(c.sender));
    EXPECT_EQ(m->current_take_object, c.carried);
    if (c.line) {
      EXPECT_TRUE(LogHas(c.line));
    }
  }
  // Asked here for a soldier participant 3 owns, the flag goes to him and nothing changes here.
  eng::NetworkMirror::Reset();
  eng::NetworkMirror::SetConnected(true);
  // This time we are the master (1) and the soldier belongs to 3, so TakeObjectFlag has to send
  // the request on instead of acting locally.
  eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false), Player(3, false)}, 1);
  sc_man* theirs = Soldier("theirs");
  auto* view = theirs->gameObject()->AddComponent<eng::NetworkView>();
  view->owner_actor = 3;
  theirs->net_view = view;
  // Emptied first, so that the size of 1 below counts this one request and nothing sent earlier.
  eng::detail::OutgoingCalls().clear();
  theirs->TakeObjectFlag(true, 0);
  EXPECT_EQ(theirs->current_take_object, 0);
  ASSERT_EQ(eng::detail::OutgoingCalls().size(), 1u);
  EXPECT_EQ(eng::detail::OutgoingCalls()[0].method, "TakeObjectFlagNet");
  EXPECT_EQ(eng::detail::OutgoingCalls()[0].target_actor, 3);
  eng::detail::OutgoingCalls().clear();

  // Offline every call is our own.
  eng::NetworkMirror::Reset();
  // After the reset there is no room and the call carries no sender, yet it has to be accepted:
  // the soldier ends up with the flag of team 1, record 2.
  sc_man* m = Soldier("offline");
  m->gameObject()->CallByName("TakeObjectFlagNet", {true, 1});
  EXPECT_EQ(m->current_take_object, kFlag1);
}

// Checks both ends of the table, 99 above the last record (4) and -2 below the first. A refused
// index must leave the mug in place and write a log line with the number.
TEST_F(SoldierCarryTest, ACarriedObjectIndexOutsideTheTableIsRefused) {
  sc_man* m = Soldier();
  m->TakeObject(kMug);
  for (int index : {99, -2}) {
    // The bad number is written into the field before the call, so refusing it is not enough:
    // TakeObject also has to put the field back to the mug, which old_take_object still records.
    m->current_take_object = index;
    m->TakeObject(index);
    EXPECT_EQ(m->current_take_object, kMug);
    EXPECT_EQ(m->old_take_object, kMug);
    EXPECT_TRUE(LogHas("carried object " + std::to_string(index) + " is not in the table"));
  }
}

TEST_F(SoldierCarryTest, ACopyLetsGoOfADroppedObjectBeforeTakingTheNextWeapon) {
  sc_man* m = Soldier();
  m->TakeObject(kFlag0);
  // The owner dropped the flag and took his sword; the stream reports both at once.
  m->current_take_object = 0;
  // Both fields are set directly, with no DropObject call, so doing_local still says take_object
  // at this point. SelectWeaponNetwork has to notice that current_take_object (0) differs from
  // old_take_object (1) and let go first, or the block on weapon changes would keep the sword from
  // him.
  m->current_weapon_index = kSword;
  m->SelectWeaponNetwork(m->current_weapon_index, true);
  EXPECT_EQ(m->doing_local, DoingLocal::none);
  EXPECT_EQ(m->old_take_object, 0);
  EXPECT_EQ(m->current_weapon_index, kSword);
  EXPECT_EQ(m->old_weapon_index, kSword);
}

// ---- activities and gestures ----

TEST_F(SoldierCarryTest, CheersWaitForAFreeSoldierWhileCommandsAlwaysSpeak) {
  struct Case {
    const char* what;
    // Puts the fresh soldier into the situation under test before the action is asked for.
    std::function<void(sc_man&)> state;
    Action action;
    DoingLocal gesture;
    // Checked separately from the gesture, because a command during a swing shows no gesture and
    // still has to be heard.
    bool speaks;
  } cases[] = {
      {"cheer", [](sc_man&) {}, Action::cheer, DoingLocal::cheer, true},
      {"cheer in a swing", [](sc_man& m) { m.kick = true; }, Action::cheer, DoingLocal::none, false},
      {"cheer while hit", [](sc_man& m) { m.hit = true; }, Action::cheer, DoingLocal::none, false},
      {"cheer behind the shield", [](sc_man& m) { m.shielding = true; }, Action::cheer, DoingLocal::none, false},
      {"cheer while mounting", [](sc_man& m) { m.doing = EnumDoing::mounting; }, Action::cheer, DoingLocal::none,
       false},
      {"command", [](sc_man&) {}, Action::command_attack, DoingLocal::command, true},
      {"command in a swing", [](sc_man& m) { m.kick = true; }, Action::command_attack, DoingLocal::none, true},
      {"an unknown action", [](sc_man&) {}, static_cast<Action>(42), DoingLocal::none, false},
  };
  // A fixed seed makes the random picks the same in each run. The cheer's variant may still be 1
  // or 2, so the check below accepts either.
  eng::Random::InitState(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc_man* m = Soldier();
    c.state(*m);
    m->Action(c.action);
    EXPECT_EQ(m->doing_local, c.gesture);
    EXPECT_EQ(m->audio_source_voice->isPlaying(), c.speaks);
    if (c.gesture == DoingLocal::cheer) {
      EXPECT_GE(m->doing_local_index, 1);
      EXPECT_LE(m->doing_local_index, 2);
    }
  }
}

// Entering an activity clears the fighting stance and its timer. Asking for the activity already
// under way must return without doing that again, even when the index differs, as 1 and 2 do here.
TEST_F(SoldierCarryTest, AWholeBodyActivityEndsTheStanceAndTheGestureEndsByItsEvent) {
  sc_man* m = Soldier();
  m->fight = true;
  m->fight_timer = 2;
  m->Doing(EnumDoing::eat_table_left, 1);
  EXPECT_EQ(m->doing, EnumDoing::eat_table_left);
  EXPECT_FALSE(m->fight);
  EXPECT_EQ(m->fight_timer, 0);
  // Set again on purpose: the stance surviving the second call is the evidence that it did
  // nothing.
  m->fight = true;
  m->Doing(EnumDoing::eat_table_left, 2);  // the same activity again changes nothing
  EXPECT_TRUE(m->fight);

  m->doing_local = DoingLocal::cheer;
  // Called by its name, the way an animation event reaches a method, so renaming the method would
  // break the link without a compile error.
  m->gameObject()->CallByName("DoingLocalFalse");
  EXPECT_EQ(m->doing_local, DoingLocal::none);
}

TEST_F(SoldierCarryTest, TheWinnersCheerInBurstsThatDieOut) {
  eng::Random::InitState(5);
  sc_man* m = Soldier();
  // After this first call CheeringPlayer keeps itself going by scheduling its next run, and a
  // pending run is what IsInvoking reports.
  m->CheeringPlayer();
  int seconds = 0;
  while (m->IsInvoking("CheeringPlayer") && seconds < 600) {
    // Fifty frames of 0.1 s make 5 s per pass. The limit of 600 s allows 120 passes, so cheering
    // that does not die out fails the test instead of hanging it.
    Frames(50, 0.1);
    seconds += 5;
  }
  EXPECT_FALSE(m->IsInvoking("CheeringPlayer"));
}

// ---- sounds ----

TEST_F(SoldierCarryTest, EverySoundPassesTheLevelOfDetailGate) {
  struct Player {
    const char* what;
    std::function<void(sc_man&)> play;
    // Tells which of the soldier's two sources to look at, the voice or the effects.
    bool voice;
  } players[] = {
      {"effect", [](sc_man& m) { m.PlaySoundEffect(eng::Resources::Load<eng::AudioClip>("audio/round_hit/0"), 1); },
       false},
      {"effect record",
       [](sc_man& m) {
         ClassAudio a;
         a.audio = Clip("audio/round_hit/1");
         m.PlaySoundEffect(a);
       },
       false},
      {"draw sound",
       [](sc_man& m) {
         // Slot 1 is the sword, the weapon whose kick type has a draw sound. With the bow left in
         // hand there would be nothing to play at any level.
         m.WeaponSelect(1, true, false);
         m.SelectWeaponSound();
       },
       false},
      {"voice", [](sc_man& m) { m.PlaySoundEffectVoice(eng::Resources::Load<eng::AudioClip>("audio/voice_laugh/1"), 1, false); },
       true},
      {"spoken", [](sc_man& m) { m.VoiceAttack(); }, true},
      {"laugh", [](sc_man& m) { m.ActionNet(static_cast<int>(Action::laugh)); }, true},
      {"carried mug",
       [](sc_man& m) {
         m.TakeObject(kMug);
         // -1 names no particular sound, and one is still expected to play. The mug has a single
         // clink, so the outcome does not depend on a choice.
         m.script_take_object->gameObject()->CallByName("PlaySound", {-1});
       },
       false},
  };
  struct Level {
    int lod_visible;
    bool heard;
  } levels[] = {{0, true}, {1, true}, {2, false}, {3, false}, {-1, false}};
  // Seven ways to make a sound at five levels give 35 soldiers, each new, so that a sound from one
  // combination cannot be taken for the next.
  for (const Player& p : players)
    for (const Level& l : levels) {
      SCOPED_TRACE(std::string(p.what) + " at level " + std::to_string(l.lod_visible));
      sc_man* m = Soldier();
      m->lod_visible = l.lod_visible;
      p.play(*m);
      const eng::AudioSource* source = p.voice ? m->audio_source_voice.get() : m->audio_source.get();
      // A carried object plays through the source on its own model, so when there is one the check
      // moves from the soldier to that model.
      if (m->script_take_object) source = m->script_take_object->gameObject()->GetComponent<eng::AudioSource>();
      EXPECT_EQ(source->isPlaying(), l.heard);
    }
  // Without the battle's options nobody is heard.
  sc_man* m = Soldier("no options");
  // Taken away after the soldier is made, at a moment when he would otherwise be heard. The shout
  // has to cope with the null and stay silent.
  game->script_info_simple = nullptr;
  m->VoiceAttack();
  EXPECT_FALSE(m->audio_source_voice->isPlaying());
}

TEST_F(SoldierCarryTest, VoicesSpeakTheChosenLanguageOrElseTheFirst) {
  struct Case {
    int language;
    const char* clip;
  } cases[] = {{0, "0_english"}, {1, "1_russian"}, {5, "0_english"}, {-3, "0_english"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    sc_language::language_index = c.language;
    sc_man* m = Soldier();
    m->VoiceAttack();
    EXPECT_NE(ClipName(m->audio_source_voice).find(c.clip), std::string::npos) << ClipName(m->audio_source_voice);
    EXPECT_FALSE(m->audio_source_voice->loop);
  }
  sc_language::language_index = 0;
  sc_man* m = Soldier("looped");
  m->PlaySoundEffectLanguage(game->voice_cheer[0]->sound, true);
  EXPECT_TRUE(m->audio_source_voice->loop);
  // 0.6 is the volume of the pool, which shows that it is passed on to the source together with
  // the clip.
  EXPECT_FLOAT_EQ(m->audio_source_voice->volume, 0.6f);
  // A body kind the tables lack says nothing.
  sc_man* odd = Soldier("odd");
  // The tables have just body kind 0. The shout and the laugh look up different tables, so both
  // are tried.
  odd->unit->man = 7;
  odd->VoiceAttack();
  odd->ActionNet(static_cast<int>(Action::laugh));
  EXPECT_FALSE(odd->audio_source_voice->isPlaying());
}

TEST_F(SoldierCarryTest, ABreathWaitsForSilenceWhileALaughPlaysOverIt) {
  sc_man* m = Soldier();
  m->VoiceAttack();
  const std::string shout = ClipName(m->audio_source_voice);
  // The last argument is what makes this sound wait: with true it is dropped while the source is
  // busy, so the shout's clip has to stay.
  m->PlaySoundEffectVoice(eng::Resources::Load<eng::AudioClip>("audio/breath/0"), 1, true);
  EXPECT_EQ(ClipName(m->audio_source_voice), shout);
  m->ActionNet(static_cast<int>(Action::laugh));
  EXPECT_EQ(m->audio_source_voice->clip, eng::Resources::Load<eng::AudioClip>("audio/voice_laugh/0"));
  EXPECT_FLOAT_EQ(m->audio_source_voice->volume, 0.8f);
  EXPECT_TRUE(m->audio_source_voice->isPlaying());
}

TEST_F(SoldierCarryTest, ACarriedObjectPlaysOnlySoundsItHas) {
  eng::Object* o = Make("lute");
  auto* lute = o->AddComponent<sc_take_object>();
  auto* source = o->AddComponent<eng::AudioSource>();
  source->play_on_awake = false;
  auto note = std::make_shared<ClassAudio>();
  note->audio = Clip("audio/round_hit/0");
  note->volume = 0.3f;
  // Position 1 exists but holds null, while 2 and -5 lie outside the list. These are separate
  // checks in PlaySound, and both must end in silence.
  lute->sound = {note, nullptr};
  struct Case {
    int n;
    bool source;
    bool plays;
  } cases[] = {{0, true, true}, {1, true, false}, {2, true, false}, {-5, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Silences the source before each case, otherwise the note from the first one could still be
    // playing and hide a refusal.
    source->Stop();
    lute->audio_source = c.source ? source : nullptr;
    lute->PlaySound(c.n);
    EXPECT_EQ(source->isPlaying(), c.plays);
  }
  EXPECT_FLOAT_EQ(source->volume, 0.3f);
  // With an empty list -1 has nothing to choose from, so the request that works for the mug must
  // do nothing here.
  lute->sound.clear();
  lute->audio_source = source;
  source->Stop();
  lute->PlaySound(-1);
  EXPECT_FALSE(source->isPlaying());
}

// ---- the equipment column ----

class ManInventoryTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    SetScreen(1000, 600);
    eng::Object* io = Make("Info");
    io->SetActive(false);
    info = io->AddComponent<sc_info>();
    for (int type : {-1, 0, 0, 1, 0}) {  // 1, 2 and 4 helmets, 3 a body
      auto o = std::make_shared<ClassObject>();
      o->type = type;
      info->objects.push_back(o);
    }
    window = Make("window")->AddComponent<sc_gui>();
    army = Make("army")->AddComponent<sc_global_unit>();
    // Inventory positions and object numbers differ: position 0 holds helmet 2, position 1 the
    // body 3 and position 2 helmet 4.
    for (int index : {2, 3, 4}) {
      auto item = std::make_shared<ClassInventoryItem>();
      item->index = index;
      army->inventory.push_back(item);
    }
    panel = Make("panel")->AddComponent<sc_man_inventory>();
    panel->script_info = info;
    panel->script_gui = window;
    panel->script_unit = army;
    panel->unit = std::make_shared<ClassGlobalUnit>();
    // Each slot needs its own record with at least one entry, since the first entry is the worn
    // object; 0 means that nothing is worn.
    for (auto& slot : panel->unit->armor) {
      slot = std::make_shared<ClassInt>();
      slot->value = {0};
    }
    panel->inventory.resize(3);
    for (auto& look : panel->inventory) look = std::make_shared<ClassGUIManInventory>();
  }
  // Slot i's square: 100 px (size 1/6 of 600) in a column whose top right is (1000, 0).
  void Press(int slot) {
    // Aims at the middle of the square. Slot 0 is at (950, 50) and slot 2 at (950, 250).
    const eng::Vector2 at(950, 50 + 100.0f * static_cast<float>(slot));
    // The touch begins in one frame and ends at the same point in the next, which makes it a press
    // on the slot and not a drag.
    Frame({Begin(at)});
    Frame({End(at)});
  }
  std::vector<int> Inventory() const {
    std::vector<int> out;
    for (const auto& i : army->inventory) out.push_back(i->index);
    return out;
  }

  sc_info* info = nullptr;
  sc_gui* window = nullptr;
  sc_global_unit* army = nullptr;
  sc_man_inventory* panel = nullptr;
};

TEST_F(ManInventoryTest, AnItemGoesOnItsSlotSwappingWhatWasWornAndLeavingTheInventoryWhenNothingWas) {
  panel->size = 1.0f / 6;
  panel->_position = {1, 0};
  struct Step {
    const char* what;
    int picked;  // inventory entry, -1 none
    int slot;
    int worn;  // the slot's first entry afterwards
    std::vector<int> inventory;
    // Whether the window still has the item picked. A successful change clears the pick, and a
    // refused one keeps it so the player can try another slot.
    bool still_picked;
  } steps[] = {
      {"a helmet on the bare head leaves the inventory", 0, 0, 2, {3, 4}, false},
      {"another helmet swaps with the worn one", 1, 0, 4, {3, 2}, false},
      {"a body does not go on the helmet slot", 0, 0, 4, {3, 2}, true},
      {"the helmet on another slot", 1, 2, 4, {3, 2}, true},
      {"nothing picked", -1, 0, 4, {3, 2}, false},
      {"a pick past the list", 7, 0, 4, {3, 2}, true},
  };
  // The steps build on each other and must keep their order. The inventory starts as 2, 3, 4;
  // wearing 2 leaves 3, 4; picking position 1 then means helmet 4, which swaps with 2 and gives 3,
  // 2. From there on no step may change anything.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    window->inventory_select = s.picked >= 0;
    window->inventory_select_num = s.picked;
    Press(s.slot);
    EXPECT_EQ(panel->unit->armor[0]->value[0], s.worn);
    EXPECT_EQ(Inventory(), s.inventory);
    EXPECT_EQ(window->inventory_select, s.still_picked);
  }
}

}  // namespace
