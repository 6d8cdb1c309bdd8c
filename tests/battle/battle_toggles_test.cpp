// The battle manager's settings for every soldier at once (models, skeletons, self-hiding,
// shields, bodies, grounding, team badges, the bone players' frame skipping), the shadowed
// screen text and the interface sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/characters/animation/sc_animation_man.h"
#include "combat_fixture.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/net/room_client.h"
#include "engine/render/renderer.h"
#include "language/sc_language.h"
#include "support/gui_fixture.h"

// A stand-in for the squad marker under a soldier: its team badge.
class toggles_test_marker : public eng::Behaviour {
  ENG_COMPONENT(toggles_test_marker, eng::Behaviour)
 public:
  // May be null; one test clears it to show that a marker without a badge is tolerated.
  eng::Ref<eng::Renderer> team_point;
  // The marker type is local to this test, so the battle manager cannot name it in its own code;
  // the field is registered under the string "team_point", which has to stay in step with the
  // member.
  static void Reflect(eng::TypeBuilder<toggles_test_marker>& t) {
    t.Field("team_point", &toggles_test_marker::team_point);
  }
};
ENG_DEFINE_COMPONENT(toggles_test_marker)

// Draws one shadowed text in every GUI pass.
class toggles_test_text : public eng::Behaviour {
  ENG_COMPONENT(toggles_test_text, eng::Behaviour)
 public:
  eng::Ref<sc_game> game;
  // Handed to DrawText as it is; a number with no style behind it is a case of its own in the text
  // test.
  int style = 0;

 protected:
  void OnGUI() override {
    // The last argument scales the font: with 2, a unit of 30 gives size 60 and a unit of 14 gives
    // 28.
    if (game) game->DrawText({200, 100}, "Round 2", style, 2);
  }
};
ENG_DEFINE_COMPONENT(toggles_test_text)

namespace BANNERET_UNIT {

// Three soldiers of two sides, each with a model (carrying a bone player), a skeleton root,
// a shield, and a squad marker with a team badge; the first is the local player's.
class BattleTogglesTest : public combat_test::CombatTest {
 protected:
  // The base set-up runs first because game, Soldier and Make are used right after it. The content
  // directory is set for the sound clips that a later test loads by path.
  void SetUp() override {
    CombatTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    for (int i = 0; i < 3; ++i) {
      // The sides come out as 0, 1, 0 and the soldiers stand at x = 0, 2 and 4.
      sc_man* m = Soldier("soldier" + std::to_string(i), i % 2, {static_cast<float>(i) * 2, 0, 0}, 0);
      eng::Object* model = Make("model", m->transform());
      m->transform_child = &model->transform();
      m->animation_man = model->AddComponent<sc_animation_man>();
      // The skeleton root hangs under the model, so hiding the model hides it in the hierarchy
      // too. The tests therefore read activeSelf, which tells the two switches apart.
      m->spine_2 = &Make("spine_2", &model->transform())->transform();
      GiveShield(m);
      eng::Object* marker = Make("marker", m->transform());
      auto* squad_gui = marker->AddComponent<toggles_test_marker>();
      squad_gui->team_point = Make("badge", &marker->transform())->AddComponent<eng::MeshRenderer>();
      m->script_squad_gui = squad_gui;
      soldiers.push_back(m);
    }
    // Only the badge test depends on this flag: soldier 0 is the one whose badge must not be
    // touched.
    soldiers[0]->player = true;
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    CombatTest::TearDown();
  }
  // The cast holds because SetUp gives each soldier this marker type. It dereferences the marker,
  // so don't call it for a soldier whose script_squad_gui was cleared.
  static eng::Renderer* Badge(sc_man* m) {
    return static_cast<toggles_test_marker*>(m->script_squad_gui.get())->team_point.get();
  }
  static bool ModelShown(sc_man* m) { return m->transform_child->gameObject()->activeSelf(); }
  // Plain pointers that own nothing: an entry dangles once its object is destroyed, so a test must
  // not read it after that.
  std::vector<sc_man*> soldiers;
};

TEST_F(BattleTogglesTest, ModelsAndSkeletonsFollowTheirSwitch) {
  // Both switches start on, so the first call hides and the second shows again.
  game->ActivateMan();
  EXPECT_FALSE(game->activate_man);
  for (sc_man* m : soldiers) EXPECT_FALSE(ModelShown(m));
  game->ActivateMan();
  for (sc_man* m : soldiers) EXPECT_TRUE(ModelShown(m));

  game->ActivateManSkeleton();
  EXPECT_FALSE(game->activate_man_skeleton);
  for (sc_man* m : soldiers) EXPECT_FALSE(m->spine_2->gameObject()->activeSelf());
  game->ActivateManSkeleton();
  for (sc_man* m : soldiers) EXPECT_TRUE(m->spine_2->gameObject()->activeSelf());

  // A soldier that is gone is passed over.
  eng::Runtime::Get().DestroyNow(soldiers[2]->gameObject());
  // This third call hides the models again. Only soldier 1 is checked, since the pointer to
  // soldier 2 is no longer valid.
  game->ActivateMan();
  EXPECT_FALSE(ModelShown(soldiers[1]));
}

TEST_F(BattleTogglesTest, SwitchingSelfHidingOffShowsEverySoldierAndKeepsThemShown) {
  // Self-hiding starts off, unlike the model switch, so the first call turns it on.
  game->ActivateVisibling();
  EXPECT_TRUE(game->activate_visibling);
  for (sc_man* m : soldiers) EXPECT_TRUE(m->visibling);
  soldiers[1]->SetVisible(false);
  soldiers[2]->SetVisible(false);
  // Without this the later check would prove little: the models must really be hidden before
  // switching off can bring them back.
  ASSERT_FALSE(ModelShown(soldiers[1]));

  game->ActivateVisibling();
  EXPECT_FALSE(game->activate_visibling);
  for (sc_man* m : soldiers) {
    SCOPED_TRACE(m->gameObject()->name.str());
    EXPECT_TRUE(ModelShown(m));
    EXPECT_TRUE(m->visibled);
    EXPECT_FALSE(m->visibling);
    m->SetVisible(false);  // no longer hides itself
    EXPECT_TRUE(ModelShown(m));
  }
}

TEST_F(BattleTogglesTest, ShieldsGoUpThenDown) {
  game->ActivateShield();
  for (sc_man* m : soldiers) {
    EXPECT_TRUE(m->shielding);
    EXPECT_TRUE(m->shield_collider->enabled());
  }
  // Not a toggle: a soldier that lowered his own shield is raised with the others next time.
  soldiers[1]->Shield(false, false);
  // The direction belongs to the whole battle, not to each soldier. This second call means down
  // for everyone, so soldier 1, already down, stays down; flipping each soldier separately would
  // have raised him. The third call raises all three.
  game->ActivateShield();
  for (sc_man* m : soldiers) {
    EXPECT_FALSE(m->shielding);
    EXPECT_FALSE(m->shield_collider->enabled());
  }
  game->ActivateShield();
  EXPECT_TRUE(soldiers[1]->shielding);
}

TEST_F(BattleTogglesTest, BodiesAndGroundingChangeForTheLivingOnly) {
  // Marked dead before either call, so his body must stay kinematic and his grounding flag must
  // stay false while the two living soldiers change.
  soldiers[2]->death = true;
  game->IsKinematic(false);
  EXPECT_FALSE(soldiers[0]->rigid_body->isKinematic());
  EXPECT_FALSE(soldiers[1]->rigid_body->isKinematic());
  EXPECT_TRUE(soldiers[2]->rigid_body->isKinematic());

  game->OptimizeGrounded();
  EXPECT_TRUE(game->optimize_grounded);
  EXPECT_TRUE(soldiers[0]->optimize_grounded);
  EXPECT_TRUE(soldiers[1]->optimize_grounded);
  EXPECT_FALSE(soldiers[2]->optimize_grounded);
}

TEST_F(BattleTogglesTest, TeamBadgesFollowTheStoredSettingForEveryoneButThePlayer) {
  struct Case {
    const char* what;
    EnumGameMod mode;
    int stored;  // -1: never stored
    // Expected both for the manager's flag and for the badges of soldiers 1 and 2.
    bool badges;
    // Text the log must contain; null means the log is not checked for that case.
    const char* log;
  } cases[] = {
      {"stored 1", EnumGameMod::Battle, 1, true, nullptr},
      {"stored 0", EnumGameMod::Battle, 0, false, nullptr},
      {"never stored", EnumGameMod::Standard, -1, false, nullptr},
      {"a value that is no switch", EnumGameMod::Battle, 7, false, "team_points 7 is not 0 or 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before stored; otherwise "never stored" would still read the 0 of
    // "stored 0".
    eng::Settings::DeleteAll();
    if (c.stored >= 0) eng::Settings::SetInt("team_points", c.stored);
    // Every badge starts opposite to the expected result, so a match proves that the call wrote
    // it. With 1 stored all three start off, soldiers 1 and 2 go on, and the player's stays off.
    for (sc_man* m : soldiers) Badge(m)->SetEnabled(!c.badges);
    game->game_mod = c.mode;
    game->ActivateTeamPoints();
    EXPECT_EQ(game->team_points, c.badges);
    EXPECT_EQ(Badge(soldiers[0])->enabled(), !c.badges);  // the player's own stays as it was
    EXPECT_EQ(Badge(soldiers[1])->enabled(), c.badges);
    EXPECT_EQ(Badge(soldiers[2])->enabled(), c.badges);
    if (c.log) {
      EXPECT_TRUE(LogHas(c.log));
    }
  }

  // The empty mode leaves badges and the flag alone.
  eng::Settings::SetInt("team_points", 1);
  // The flag is already false from the last case, while the stored 1 would turn both flag and
  // badge on in another mode; both staying off shows that the mode stopped the call.
  Badge(soldiers[1])->SetEnabled(false);
  game->game_mod = EnumGameMod::Empty;
  game->ActivateTeamPoints();
  EXPECT_FALSE(game->team_points);
  EXPECT_FALSE(Badge(soldiers[1])->enabled());
  // A soldier without a marker, or a marker without a badge, is passed over.
  game->game_mod = EnumGameMod::Battle;
  soldiers[1]->script_squad_gui = nullptr;
  static_cast<toggles_test_marker*>(soldiers[2]->script_squad_gui.get())->team_point = nullptr;
  game->ActivateTeamPoints();
  // The flag still follows the stored 1, and the call gets through the list although neither of
  // the other two soldiers has a badge to set.
  EXPECT_TRUE(game->team_points);
}

TEST_F(BattleTogglesTest, TheSavedFrameSkippingReachesEveryBonePlayer) {
  eng::Object* profile = Make("InfoSimple");
  profile->SetActive(false);
  auto* simple = profile->AddComponent<sc_info_simple>();
  simple->current_fight_opt = std::make_shared<ClassFightOpt>();
  simple->current_fight_opt->skip_frame_factor = 9;
  // script_info_simple is still null here, so the bone players keep their initial factor of 4
  // although a profile object exists.
  game->SetAnimationParams();  // no profile yet: nothing
  for (sc_man* m : soldiers) EXPECT_EQ(static_cast<sc_animation_man*>(m->animation_man.get())->skip_frame_factor, 4);

  game->script_info_simple = simple;
  // He sits in the middle of the list, so the 9 on soldier 2 shows that the loop goes on past the
  // gap.
  soldiers[1]->animation_man = nullptr;  // a soldier without a bone player
  game->SetAnimationParams();
  EXPECT_EQ(static_cast<sc_animation_man*>(soldiers[0]->animation_man.get())->skip_frame_factor, 9);
  EXPECT_EQ(static_cast<sc_animation_man*>(soldiers[2]->animation_man.get())->skip_frame_factor, 9);
}

TEST_F(BattleTogglesTest, TheControlsAreTakenByNameButNotFromOtherPlayers) {
  // The input panel's controls call them by name.
  EXPECT_EQ(game->gameObject()->CallByName("ActivateShield"), 1);
  EXPECT_TRUE(soldiers[1]->shielding);

  EnterRoom();
  auto* view = game->gameObject()->AddComponent<eng::NetworkView>();
  game->net_view = view;
  // Each check describes the state before the remote call. The shields are already up from the
  // call by name, so an accepted ActivateShield would lower them and be noticed.
  struct Case {
    const char* method;
    std::function<bool()> unchanged;
  } cases[] = {
      {"ActivateMan", [&] { return game->activate_man; }},
      {"ActivateVisibling", [&] { return !game->activate_visibling; }},
      {"ActivateShield", [&] { return soldiers[1]->shielding; }},
      {"ActivateTeamPoints", [&] { return !game->team_points; }},
      {"SetAnimationParams",
       [&] { return static_cast<sc_animation_man*>(soldiers[1]->animation_man.get())->skip_frame_factor == 4; }},
  };
  // The stored 1 and the factor of 9 below give the calls something to change; without them an
  // accepted call could leave the same state as a dropped one.
  eng::Settings::SetInt("team_points", 1);
  eng::Object* profile = Make("InfoSimple");
  profile->SetActive(false);
  game->script_info_simple = profile->AddComponent<sc_info_simple>();
  game->script_info_simple->current_fight_opt = std::make_shared<ClassFightOpt>();
  game->script_info_simple->current_fight_opt->skip_frame_factor = 9;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Emptied for each case so that an earlier message cannot satisfy this one.
    log.clear();
    // Runs the method as a call that arrived from player 2, not from the local player.
    eng::detail::RunCall(game->gameObject(), c.method, {}, eng::Network::FindPlayer(2));
    EXPECT_TRUE(c.unchanged());
    EXPECT_TRUE(LogHas(std::string(c.method) + " from actor 2 dropped"));
  }
}

TEST_F(BattleTogglesTest, InterfaceSoundsPlayOnTheBattlesOwnSource) {
  auto clip = [](const std::string& path) { return eng::Resources::Load<eng::AudioClip>(path); };
  eng::Object* l = Make("Language");
  l->SetActive(false);
  game->language = l->AddComponent<sc_language>();
  game->audio_source = Make("interface sounds")->AddComponent<eng::AudioSource>();
  game->audio_source->play_on_awake = false;
  // Starts disabled, so the first case also shows that playing a sound enables the source. It is
  // not disabled again for the later cases.
  game->audio_source->SetEnabled(false);
  // The effect's enum value picks the entry: loser_round plays the one at index 2.
  game->sound_effect = {{"audio/interface/0_next_level"},
                        {"audio/interface/1_winner_round"},
                        {"audio/interface/2_loser_round"},
                        {"audio/interface/3_add_money"},
                        {"audio/interface/4_next_weapon"}};
  auto voice = std::make_shared<ClassAudioClip>();
  voice->volume = 0.8f;
  voice->sound = {{"audio/flag_scored/0/0_english"}, {"audio/flag_scored/1/0_english"}};
  std::vector<std::shared_ptr<ClassAudio>> spoken;
  for (const char* path : {"audio/breath/0", "audio/breath/1"}) {
    spoken.push_back(std::make_shared<ClassAudio>());
    spoken.back()->audio.path = path;
    // The size is read after the push, so the first entry gets 0.3 and the second 0.6.
    spoken.back()->volume = spoken.size() == 1 ? 0.3f : 0.6f;
  }

  // In the announcement cases clip and volume may come from different entries. Language 1 with
  // entry 0 plays breath/1 at entry 0's volume of 0.3; language 5 is past the list, so entry 1
  // gives both the clip and 0.6.
  struct Case {
    const char* what;
    int language;
    std::function<void(sc_game&)> play;
    std::string clip;
    float volume;
  } cases[] = {
      {"a clip", 0, [&](sc_game& g) { g.PlaySound(clip("audio/voice_laugh/1").shared(), 0.4f); }, "audio/voice_laugh/1",
       0.4f},
      {"an effect", 0, [](sc_game& g) { g.PlaySoundEffect(EnumSoundEffect::loser_round, 0.9f); },
       "audio/interface/2_loser_round", 0.9f},
      {"a voice in the language", 1, [&](sc_game& g) { g.PlaySoundLanguage(*voice); }, "audio/flag_scored/1/0_english",
       0.8f},
      {"a language beyond the voices", 5, [&](sc_game& g) { g.PlaySoundLanguage(*voice); },
       "audio/flag_scored/0/0_english", 0.8f},
      {"an announcement in the language", 1, [&](sc_game& g) { g.PlaySoundLanguage(spoken, 0); }, "audio/breath/1",
       0.3f},
      {"one beyond the list", 5, [&](sc_game& g) { g.PlaySoundLanguage(spoken, 1); }, "audio/breath/1", 0.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before playing, because the language calls read it to choose the clip.
    game->language->language = c.language;
    c.play(*game);
    EXPECT_TRUE(game->audio_source->enabled());
    EXPECT_EQ(game->audio_source->clip, clip(c.clip));
    EXPECT_FLOAT_EQ(game->audio_source->volume, c.volume);
    EXPECT_TRUE(game->audio_source->isPlaying());
  }

  // Nothing to play: the source keeps what it had.
  game->PlaySoundLanguage(spoken, 2);
  game->PlaySoundLanguage(ClassAudioClip{});
  // Two effects are left, so next_weapon has no entry and the call must leave the source alone.
  game->sound_effect.resize(2);
  game->PlaySoundEffect(EnumSoundEffect::next_weapon, 1);
  // Still the clip of the last case in the table, so adding a case after it changes this
  // expectation.
  EXPECT_EQ(game->audio_source->clip, clip("audio/breath/1"));
}

class BattleTextTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    game = Make("Game")->AddComponent<sc_game>();
    game->gui_style_0 = std::make_shared<eng::GUIStyle>();
    game->gui_style_0->name = "battle text";
    // White, to tell the text from its black shadow in the drawn labels.
    game->gui_style_0->normal.textColor = eng::Color::white();
    text = Make("text")->AddComponent<toggles_test_text>();
    text->game = game;
  }
  sc_game* game = nullptr;
  toggles_test_text* text = nullptr;
};

TEST_F(BattleTextTest, TheTextIsSizedByTheScreenWithAShadowBehindIt) {
  Frame();
  // The order matters: the shadow is label 0 and the text label 1, so the text is painted over its
  // shadow.
  const auto labels = Drawn().All(eng::GUI::DrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  // 1920 x 1080: a = 30, so the font is 60 and the shadow 3 up and left.
  EXPECT_EQ(game->gui_style_0->fontSize, 60);
  // The shadow offset is a tenth of a: 200 - 3 = 197 and 100 - 3 = 97, with the size unchanged.
  EXPECT_EQ(labels[0]->rect, eng::Rect(197, 97, 100, 100));
  EXPECT_EQ(labels[0]->text_color, eng::Color::black());
  EXPECT_EQ(labels[1]->rect, eng::Rect(200, 100, 100, 100));
  EXPECT_EQ(labels[1]->text_color, eng::Color::white());
  for (const auto* l : labels) {
    EXPECT_EQ(l->text, "Round 2");
    EXPECT_EQ(l->font_size, 60);
  }

  // Both screens fit a = (width + height) / 100: 3000 / 100 = 30 before, 1400 / 100 = 14 here.
  SetScreen(800, 600);  // a = 14: font 28, shadow 1.4
  Frame();
  EXPECT_EQ(Drawn().All(eng::GUI::DrawKind::Label)[1]->font_size, 28);
  // 200 - 1.4 is not exact in float, hence the tolerance.
  EXPECT_NEAR(Drawn().All(eng::GUI::DrawKind::Label)[0]->rect.x, 198.6f, 1e-4f);

  // An index past the styles draws nothing at all, neither text nor shadow.
  text->style = 1;  // the only style is 0
  Frame();
  EXPECT_TRUE(Drawn().All(eng::GUI::DrawKind::Label).empty());
}

}  // namespace
