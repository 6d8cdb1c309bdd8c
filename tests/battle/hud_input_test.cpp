// The HUD canvas: its labels and the player's avatar at creation, the vote window and its
// 30 s close, the developer buttons behind the developer switch, the spinning ground marker
// and the arrow towards a distant target.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/sc_input.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/canvas/graphics.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/render/renderer.h"
#include "engine/window/quality.h"
#include "interface/widgets/gui_button2.h"
#include "language/sc_language.h"
#include "support/army_content.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// Runs the HUD input object against hand-filled text tables and an inactive battle manager. The
// HUD is built inactive too, so a test can still attach labels, buttons or an avatar before
// activating it. Tests that call the input's methods directly need not activate it at all.
class HudInputTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Object* holder = Make("Services");
    holder->SetActive(false);  // data only: no battle runs and no tables load
    game = holder->AddComponent<sc_game>();
    language = holder->AddComponent<sc_language>();
    // The tables are filled at the row numbers the HUD reads and left sparse elsewhere, so a label
    // taken from a wrong row does not match the expected text.
    language->gwn_other = test::Rows({test::Sparse(
        100, {{7, "Fight"}, {93, "Attack!!!"}, {94, "Intimidation"}, {95, "Victory!!!"}, {96, "Laugh"}})});
    language->menu_button = test::Rows({test::Sparse(3, {{0, "Yes"}, {1, "No"}, {2, "Back"}})});
    language->menu_window = test::Rows({test::Sparse(46, {{43, "Ban"}, {44, "Kick"}, {45, "for 10 minutes"}})});
    language->gwn_war_reason = test::Rows({test::Sparse(13, {{12, "Reason:"}})});
    // The HUD finds its texts through the manager's language, so this link has to be set before
    // the HUD starts.
    game->language = language;

    hud = Make("Input");
    hud->SetActive(false);  // filled before it starts
    input = hud->AddComponent<sc_input>();
    input->script_game = game;
    vote = Make("vote", &hud->transform());
    vote->SetActive(false);
    input->input_vote = &vote->transform();
    input->text_vote_info = Text("info");
    input->text_vote_reason = Text("reason");
    input->text_vote_yes = Text("yes");
    input->text_vote_no = Text("no");
  }
  eng::UI::Text* Text(const std::string& name) { return Make(name, &vote->transform())->AddComponent<eng::UI::Text>(); }
  // The button's object is inactive, so it acts as a place for the label and does not run as a
  // widget.
  gui_button2* Button(const std::string& name) {
    eng::Object* o = Make(name, &hud->transform());
    o->SetActive(false);
    return o->AddComponent<gui_button2>();
  }
  std::string Info() const { return input->text_vote_info->text; }
  std::string Reason() const { return input->text_vote_reason->text; }

  sc_game* game = nullptr;
  sc_language* language = nullptr;
  eng::Object* hud = nullptr;
  eng::Object* vote = nullptr;
  sc_input* input = nullptr;
};

// Activating the HUD triggers the filling, which is why the buttons, the text, the image and the
// profile data are all attached first.
TEST_F(HudInputTest, AtCreationTheVoicePanelIsLabelledAndTheAvatarShown) {
  gui_button2* buttons[] = {Button("a"), Button("ae"), Button("c"), Button("l"), Button("b")};
  input->but_v_a = buttons[0];
  input->but_v_ae = buttons[1];
  input->but_v_c = buttons[2];
  input->but_v_l = buttons[3];
  input->but_v_b = buttons[4];
  input->text_brt = Make("brt", &hud->transform())->AddComponent<eng::UI::Text>();
  input->img_avatar = Make("avatar", &hud->transform())->AddComponent<eng::UI::Image>();

  eng::Object* s = Make("InfoSimple");
  s->SetActive(false);
  auto* simple = s->AddComponent<sc_info_simple>();
  const auto sprite = eng::Resources::CreateSprite(eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255)));
  for (int i = 0; i < 2; ++i) {
    auto a = std::make_shared<ClassAvatar>();
    a->sprite = std::make_shared<ResourcesSprite>();
    // Avatar 0 has no sprite and avatar 1 has one, so the image can match only if the profile's
    // avatar number was used as the index.
    if (i == 1) a->sprite->current_texture = sprite;
    simple->avatar.push_back(a);
  }
  simple->prifile_info->avatar = 1;
  game->script_info_simple = simple;

  hud->SetActive(true);
  Frames(1);
  EXPECT_EQ(input->text_brt->text, "Fight");
  const char* labels[] = {"Attack!!!", "Intimidation", "Victory!!!", "Laugh", "Back"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(buttons[i]->text, labels[i]);
  EXPECT_EQ(input->img_avatar->sprite, sprite);
}

// Three gaps at once: a table that ends before row 93, a table without a single language, and a
// manager without a language. Labels that have no text keep what the scene gave them, while row 7
// is still found through sc_language::instance. No profile data is set either, so the avatar image
// stays without a sprite.
TEST_F(HudInputTest, MissingTextsLeaveTheSceneLabelsAsTheyWere) {
  language->gwn_other = test::Rows({test::Sparse(8, {{7, "Fight"}})});  // rows 93.. missing
  game->language = nullptr;  // and the manager without a language: the last one created serves
  sc_language::instance = language;
  input->but_v_a = Button("a");
  input->but_v_a->text = "as in the scene";
  input->but_v_b = Button("b");
  input->but_v_b->text = "as in the scene";
  language->menu_button = std::make_shared<ClassLanguage>();  // no languages at all
  input->text_brt = Make("brt", &hud->transform())->AddComponent<eng::UI::Text>();
  input->img_avatar = Make("avatar", &hud->transform())->AddComponent<eng::UI::Image>();
  hud->SetActive(true);
  Frames(1);
  EXPECT_EQ(input->text_brt->text, "Fight");
  EXPECT_EQ(input->but_v_a->text, "as in the scene");
  EXPECT_EQ(input->but_v_b->text, "as in the scene");
  EXPECT_FALSE(input->img_avatar->sprite);
  // The static pointer would otherwise outlive the language component it points to and reach later
  // tests.
  sc_language::instance = nullptr;
}

// Each opening must replace the pending close of the one before it. The second opening comes at 25
// s, so a close left over from the first would shut the window only 5 s later, well inside the
// 29.5 s during which it has to stay open.
TEST_F(HudInputTest, TheVoteWindowAsksWithTheNamesAndReasonAndEachOpeningGetsThirtySeconds) {
  hud->SetActive(true);
  input->OpenVoteWindow("Eve", "rude", EnumVoteType::kick);
  EXPECT_TRUE(vote->activeSelf());
  EXPECT_EQ(Info(), "Kick Eve?");
  EXPECT_EQ(Reason(), "Reason: rude");
  EXPECT_EQ(input->text_vote_yes->text, "Yes");
  EXPECT_EQ(input->text_vote_no->text, "No");

  Frames(100, 0.25);  // 25 s
  ASSERT_TRUE(vote->activeSelf());
  // A vote of no kind keeps the question and takes the new reason.
  input->OpenVoteWindow("Bob", "spam", EnumVoteType::none);
  EXPECT_EQ(Info(), "Kick Eve?");
  EXPECT_EQ(Reason(), "Reason: spam");
  Frames(118, 0.25);  // 29.5 s after the second opening, 54.5 s after the first
  EXPECT_TRUE(vote->activeSelf());
  // One more second brings the count to 30.5 s after the second opening, just past its own limit.
  Frames(4, 0.25);
  EXPECT_FALSE(vote->activeSelf());

  input->OpenVoteWindow("Eve", "cheats", EnumVoteType::ban);
  EXPECT_TRUE(vote->activeSelf());
  // The ban question takes the length of the ban from a further table row and puts it after the
  // name, which the kick question does not do.
  EXPECT_EQ(Info(), "Ban Eve for 10 minutes?");
  input->CloseVoteWindow();
  EXPECT_FALSE(vote->activeSelf());
  // Closing by hand must also drop the timed close, or it would still be waiting when the window
  // is opened again.
  EXPECT_FALSE(input->IsInvoking("CloseVoteWindow"));
}

// A running vote needs vote, type and player_info filled in on the manager before the button is
// pressed. One press adds exactly one vote, then closes the window and cancels its timed close.
TEST_F(HudInputTest, TheYesButtonVotesAndClosesTheWindow) {
  hud->SetActive(true);
  eng::Object* r = Make("record");
  r->SetActive(false);
  game->vote_player->vote = true;
  game->vote_player->type = EnumVoteType::kick;
  game->vote_player->player_info = r->AddComponent<sc_player_info>();
  input->OpenVoteWindow("Eve", "rude", EnumVoteType::kick);
  input->VotePlus();
  EXPECT_EQ(game->vote_player->vote_count, 1);
  EXPECT_FALSE(vote->activeSelf());
  EXPECT_FALSE(input->IsInvoking("CloseVoteWindow"));
}

// Each action is tried on a fresh manager, first without the switch and then with it. The check
// compares the state before and after a press, so it does not depend on whether a flag starts on
// or off.
TEST_F(HudInputTest, DeveloperButtonsWorkOnlyWithTheDeveloperSwitch) {
  // Each press against the flag it toggles (or the engine value it sets).
  struct Case {
    const char* what;
    std::function<void(sc_input&)> press;
    std::function<bool(const sc_game&)> state;
  } cases[] = {
      {"bodies", [](sc_input& i) { i.SetCommand(1); }, [](const sc_game& g) { return g.activate_man; }},
      {"visibility", [](sc_input& i) { i.SetCommand(2); }, [](const sc_game& g) { return g.activate_visibling; }},
      {"shields", [](sc_input& i) { i.SetCommand(3); }, [](const sc_game& g) { return g.activate_shield; }},
      {"sync", [](sc_input& i) { i.SetvSyncCount(2); },
       [](const sc_game&) { return eng::QualitySettings::vSyncCount() == 2; }},
      {"physics step", [](sc_input& i) { i.SetFixedDeltaTime(0.05f); },
       [](const sc_game&) { return eng::Time::fixedDeltaTime() == 0.05f; }},
  };
  for (const bool developer : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (developer ? " with the switch" : " without it"));
      eng::Object* holder = Make("Game");
      holder->SetActive(false);
      auto* g = holder->AddComponent<sc_game>();
      input->script_game = g;
      // Both engine values are global, so they go back to something other than the pressed values.
      // Otherwise a value left by an earlier press would hide whether this one had an effect.
      eng::QualitySettings::SetVSyncCount(0);
      eng::Time::SetFixedDeltaTime(0.02f);
      if (developer)
        eng::Settings::SetInt("developer_keys", 1);
      else
        eng::Settings::DeleteKey("developer_keys");
      const bool before = c.state(*g);
      c.press(*input);
      // The state must change exactly when the switch is on, so one line covers both the blocked
      // and the working press.
      EXPECT_EQ(c.state(*g) != before, developer);
    }
  }
  // Other commands do nothing.
  const sc_game& g = *input->script_game;
  const bool flags[] = {g.activate_man, g.activate_visibling, g.activate_shield};
  // The loop ends with the switch on, so it is the command numbers 4 and 0 that have no effect
  // here and not the missing switch.
  input->SetCommand(4);
  input->SetCommand(0);
  EXPECT_EQ(g.activate_man, flags[0]);
  EXPECT_EQ(g.activate_visibling, flags[1]);
  EXPECT_EQ(g.activate_shield, flags[2]);
  eng::Settings::DeleteKey("developer_keys");
}

// One turn in 36 s is 10 degrees a second, so 36 frames of 0.25 s give 9 s and 90 degrees. The
// next 27 s complete the turn.
TEST_F(HudInputTest, TheGroundMarkerTurnsOnceIn36Seconds) {
  eng::Object* marker = Make("marker");
  eng::Object* plate = Make("plate", &marker->transform());
  auto* point = marker->AddComponent<sc_enemy_point>();
  point->plane = &plate->transform();
  Frames(36, 0.25);  // 9 s
  EXPECT_NEAR(plate->transform().localEulerAngles().y, 90, 0.05f);
  Frames(108, 0.25);
  // After a full turn the Euler angle may read just under 360 as well as 0. The angle between the
  // rotations is close to 0 in both cases.
  EXPECT_NEAR(eng::Quaternion::Angle(eng::Quaternion::identity(), plate->transform().localRotation()), 0, 0.1f);
}

// The arrow stands at the origin, so the target's coordinates give the distance directly. Exactly
// 20 m still counts as near. The cases share one arrow and run in order, so the last one also
// shows that a visible arrow is hidden again.
TEST_F(HudInputTest, TheExitArrowHidesWithin20MetresAndPointsAtTheTargetBeyond) {
  eng::Object* a = Make("arrow");
  auto* mesh = a->AddComponent<eng::MeshRenderer>();
  auto* arrow = a->AddComponent<sc_exit_arrow>();
  arrow->mesh = mesh;
  eng::Object* target = Make("target");
  struct Case {
    const char* what;
    bool has_target;
    Vector3 at;
    bool shown;
    Vector3 forward;
  } cases[] = {
      {"no target", false, {}, false, {}},
      {"near", true, {0, 0, 10}, false, {}},
      {"at 20 m", true, {0, 0, 20}, false, {}},
      {"beyond, ahead", true, {0, 0, 25}, true, {0, 0, 1}},
      {"beyond, to the side", true, {30, 0, 0}, true, {1, 0, 0}},
      {"near again", true, {5, 0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrow->target = c.has_target ? &target->transform() : nullptr;
    target->transform().SetPosition(c.at);
    Frames(1);
    EXPECT_EQ(mesh->enabled(), c.shown);
    // The direction matters only while the arrow is shown; for hidden cases the table holds a
    // placeholder of zero.
    if (c.shown) {
      EXPECT_LT(Vector3::Distance(a->transform().forward(), c.forward), 1e-4f);
    }
  }
}

}  // namespace
