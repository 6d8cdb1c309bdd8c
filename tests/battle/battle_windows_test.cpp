// The battle window manager with its small windows on a hand-built battle: a battle manager
// that is never started (only its pause and chat are used), a HUD with the three window
// buttons and the two attack controls, the short help box and the yes/no box, and window
// objects for the menu, level, chat and vote entries whose references are all empty, as
// windows made from templates are. Entry 2 is made from the generated layout template.
#include <filesystem>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/game/scenery/sc_post_process.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "data/sc_info_simple.h"
#include "dialogue/sc_dialog.h"
#include "engine/render/lighting.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_menu.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_text.h"
#include "interface/widgets/gui_text_scroll.h"
#include "language/sc_language.h"
#include "menu/online/sc_net_work.h"
#include "menu/online/win_chat.h"
#include "support/gui_fixture.h"
#include "support/language_tables.h"

namespace BANNERET_UNIT {

namespace S = eng::Settings;

// Row `row` holds `text`, the rows before it are "-".
std::shared_ptr<ClassLanguage> TableWith(int row, std::string text) {
  // The table gets row + 1 entries, so the text lands at exactly index `row`: TableWith(3,
  // "Options") gives {"-", "-", "-", "Options"}. The row must be zero or more, because back()
  // needs at least one entry. The filler makes a read of the wrong row show up as "-" in a failed
  // comparison.
  std::vector<std::string> rows(static_cast<size_t>(row) + 1, "-");
  rows.back() = std::move(text);
  return test::English(std::move(rows));
}

// Fixture that wires game, player, network, language, HUD and window manager to each other by
// hand, with no scene file. Tests drive it in two ways: they set a button's down_pressed and call
// Update() on one object, or they run Frames() so that time, timers and repeated calls advance.
// Objects that must keep quiet during Frames() are made inactive, while the window manager and the
// HUD stay active.
class BattleWindowsTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    test::ReturningPlayer();

    eng::Object* game_o = Make("Game");
    game_o->SetActive(false);  // only its pause, chat and votes are used
    game = game_o->AddComponent<sc_game>();
    eng::Object* player_o = Make("Player");
    player_o->SetActive(false);
    player = player_o->AddComponent<sc_player>();
    eng::Object* net_o = Make("Network");
    net_o->SetActive(false);  // no view: lines go straight to the battle manager
    net = net_o->AddComponent<sc_net_work>();
    net->script_game = game;
    game->script_network = net;

    eng::Object* lang_o = Make("Language");
    lang_o->SetActive(false);
    language = lang_o->AddComponent<sc_language>();
    // The order of these rows matters, not just their words: the menu test expects button 4 to
    // show row 6, "Retreat", so moving a row changes what the buttons are expected to say.
    language->game_menu = test::English({"Continue", "Save", "Menu", "Exit", "Next fight", "Control settings", "Retreat"});
    language->menu = TableWith(3, "Options");
    language->menu_button = test::English({"Yes", "No"});
    language->helpbox = test::English({"No money.", "No place.", "No space."});
    language->gwn_help_simple = TableWith(14, "Back to the old control?");
    language->gwn_war_reason = TableWith(12, "Reason:");
    // 47 entries make 46 the last valid index; the vote window's words sit in rows 43 to 46, and
    // the vote test puts its questions together from them.
    std::vector<std::string> mw(47, "-");
    mw[43] = "Ban";
    mw[44] = "Kick";
    mw[45] = "for 10 minutes";
    mw[46] = "Start voting";
    language->menu_window = test::English(mw);

    // The HUD object stays active here because its own active flag is what the manager switches
    // for entries that hide the HUD, and the tests read that flag directly.
    eng::Object* hud_o = Make("HUD");
    hud = hud_o->AddComponent<sc_input>();
    hud->ui_but_menu = Make("but_menu", &hud_o->transform())->AddComponent<gui_convas_button>();
    hud->ui_but_list = Make("but_list", &hud_o->transform())->AddComponent<gui_convas_button>();
    hud->ui_but_chat = Make("but_chat", &hud_o->transform())->AddComponent<gui_convas_button>();
    hud->but_fire = Make("fire", &hud_o->transform())->AddComponent<gui_button_fire>();
    hud->attack_area = Make("attack_area", &hud_o->transform())->AddComponent<gui_attack_area>();

    // This object has to be active: several tests call only Frames() and rely on the manager's own
    // Update and its delayed calls to handle Escape, the help box timer and the old control
    // question.
    eng::Object* win_o = Make("Windows");
    win = win_o->AddComponent<windows>();
    win->script_game = game;
    win->script_player = player;
    win->script_input = hud;
    win->language = language;
    // Set before the first call of Window() below, which makes each window object as a child of
    // this canvas.
    win->canvas = &Make("canvas")->transform();
    game->script_windows = win;
    game->script_input = hud;
    game->script_player = player;

    // The box starts hidden, so a test that finds it shown knows that OpenHelpBox did it. Its text
    // widget is a child and is reached through the saved `info` pointer.
    eng::Object* box = Make("help_box");
    box->SetActive(false);
    info = Make("info", &box->transform())->AddComponent<gui_text>();
    win->help_box = &box->transform();

    eng::Object* yes_no = Make("help_aply");
    aply = yes_no->AddComponent<win_help_aply>();
    aply->text_info = Make("text", &yes_no->transform())->AddComponent<gui_text>();
    aply->but_yes = Button("yes", yes_no);
    aply->but_no = Button("no", yes_no);
    // Hidden only after its text and both buttons are in place; Shown(aply) is then false until
    // OpenHelpBoxAply or OpenOldControll opens the box.
    yes_no->SetActive(false);
    win->help_box_aply = aply;

    // Entry 0 is normal play; the menu freezes the battle and hides the HUD; the chat pauses
    // without freezing. The others keep the record's defaults.
    for (int i = 0; i <= static_cast<int>(EnumWindow::menu_options); ++i) {
      // One entry is pushed for each id from 0 up to and including menu_options, so an entry's
      // position equals its enum value. Flags(), Window() and the tests index the table by id and
      // depend on this.
      auto e = std::make_shared<ClassWindow>();
      e->name = static_cast<EnumWindow>(i);
      win->window.push_back(e);
    }
    // The arguments are time scale, pause and play. Pause and time are separate on purpose: the
    // menu has 0 and true, while the chat has 1 and true, so delayed calls still run behind an
    // open chat.
    Flags(EnumWindow::none, 1, false, true);
    Flags(EnumWindow::menu, 0, true, false);
    Flags(EnumWindow::chat, 1, true, false);
    // Entry 2, button_opt, gets only a resource path and no window object. Its empty reference is
    // the precondition of the template test, which expects the first activation to fill it.
    win->window[2]->window_res = std::make_shared<ResourcesTransform>();
    win->window[2]->window_res->path = "battle/windows/button_opt";

    eng::Object* menu_o = Window(EnumWindow::menu, "menu");
    menu = menu_o->AddComponent<win_menu>();
    // The tests address these buttons by position, so all seven must exist in this order: 0
    // continue, 1 save, 2 main menu, 3 exit, 4 retreat, 5 control settings, 6 options.
    for (int i = 0; i < 7; ++i) menu->button.push_back(Button("button_" + std::to_string(i), menu_o));
    eng::Object* level_o = Window(EnumWindow::level, "level");
    level = level_o->AddComponent<win_level>();
    level->button_ok = Button("ok", level_o);
    eng::Object* chat_o = Window(EnumWindow::chat, "chat");
    chat = chat_o->AddComponent<win_chat>();
    chat->list_chat = Make("list", &chat_o->transform())->AddComponent<gui_info_scroll>();
    chat->but_back = Button("back", chat_o);
    chat->but_send = Button("send", chat_o);
    chat->label_input = Make("input", &chat_o->transform())->AddComponent<gui_mobile_label>();
    eng::Object* vote_o = Window(EnumWindow::vote, "vote");
    vote = vote_o->AddComponent<win_vote>();
    vote->but_back = Button("back", vote_o);
    vote->but_apply = Button("apply", vote_o);
    vote->label_info = Make("info", &vote_o->transform())->AddComponent<gui_label>();
    vote->label_reason = Make("reason", &vote_o->transform())->AddComponent<gui_label>();
    vote->input_reason = Make("reason_input", &vote_o->transform())->AddComponent<gui_mobile_label>();
    // These two windows carry no script, since the tests only need something that can be shown and
    // hidden when a retreat or the options button leads to them.
    Window(EnumWindow::fight_loss, "fight_loss");
    Window(EnumWindow::menu_options, "options");
  }
  void TearDown() override {
    // The content directory is set for the whole process, so it is cleared here to keep it from
    // reaching tests that run after this fixture.
    eng::SetContentDir({});
    GuiFixture::TearDown();
  }

  // `play` sets the camera, camera control and input flags together, because no test here needs
  // them to differ. The entry must already be in the table, so this can only be called after the
  // loop in SetUp.
  void Flags(EnumWindow id, int time, bool pause, bool play) {
    ClassWindow& e = *win->window[static_cast<size_t>(id)];
    e.time = time;
    e.pause = pause;
    e._camera = e.camera_controll = e.input = play;
  }
  // Makes a hidden object under the canvas and stores it in the entry for `id`, so that
  // ActivateWindow finds a ready window instead of needing a template. The caller adds the
  // window's script and widgets to the returned object.
  eng::Object* Window(EnumWindow id, const std::string& name) {
    eng::Object* o = Make(name, win->canvas.get());
    o->SetActive(false);
    win->window[static_cast<size_t>(id)]->window = &o->transform();
    return o;
  }
  gui_button2* Button(const std::string& name, eng::Object* parent) {
    return Make(name, &parent->transform())->AddComponent<gui_button2>();
  }
  // Sets the flag that a window's Update reads, in place of a simulated pointer. Nothing happens
  // until that Update runs, so a press must be followed by a direct Update() call or by a frame.
  static void Press(gui_button2* b) { b->down_pressed = true; }
  void PressMenu(int i) {
    Press(menu->button[static_cast<size_t>(i)].get());
    menu->Update();
  }
  // Looks at the object's own flag only; a hidden parent does not change the answer.
  bool Shown(eng::Behaviour* c) const { return c->gameObject()->activeSelf(); }

  // Plain pointers filled in by SetUp for each test. The fixture never deletes them; the objects
  // they belong to come from Make().
  sc_game* game = nullptr;
  sc_player* player = nullptr;
  sc_net_work* net = nullptr;
  sc_language* language = nullptr;
  sc_input* hud = nullptr;
  windows* win = nullptr;
  gui_text* info = nullptr;
  win_help_aply* aply = nullptr;
  win_menu* menu = nullptr;
  win_level* level = nullptr;
  win_chat* chat = nullptr;
  win_vote* vote = nullptr;
};

TEST_F(BattleWindowsTest, EachEntrysFlagsReachTheBattleAndOnlineNeverPauses) {
  const struct {
    EnumWindow id;
    bool online;
    bool pause;
    float time;
    bool hud_shown;
  } cases[] = {
      {EnumWindow::menu, false, true, 0, false},
      {EnumWindow::chat, false, true, 1, false},
      {EnumWindow::menu, true, false, 1, false},
      {EnumWindow::none, false, false, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    // The third case opens the same menu entry as the first, with time 0 and pause true in the
    // table, but expects pause false and time scale 1. Being connected must override the entry,
    // while the HUD is still hidden.
    game->connected = c.online;
    win->ActivateWindow(EnumWindow::menu);  // from a paused state, so entry 0 must restore play
    win->ActivateWindow(c.id);
    EXPECT_EQ(win->current_window, c.id);
    EXPECT_EQ(game->pause, c.pause);
    EXPECT_EQ(eng::Time::timeScale(), c.time);
    EXPECT_EQ(hud->gameObject()->activeSelf(), c.hud_shown);
    // Demands something only when the window pauses: the player script must then be disabled. With
    // c.pause false the expression is false whatever the script's state, so those cases do not
    // check it.
    EXPECT_FALSE(player->enabled() && c.pause) << "the player's controls stop behind a pausing window";
    // Starts at 1 because entry 0 is normal play and has no window object. Entries that were never
    // given a window are skipped by the null check, so the loop proves that at most the requested
    // one is shown.
    for (size_t i = 1; i < win->window.size(); ++i) {
      if (eng::Transform* t = win->window[i]->window.get()) {
        EXPECT_EQ(t->gameObject()->activeSelf(), i == static_cast<size_t>(c.id)) << "window " << i;
      }
    }
  }
}

TEST_F(BattleWindowsTest, AnIdOutsideTheTableIsRefusedAndChangesNothing) {
  // The chat is opened first so that "unchanged" can be told from a fallback to entry 0: a refused
  // id must leave the id, the visible window and the pause as the chat set them.
  win->ActivateWindow(EnumWindow::chat);
  for (int bad : {-1, 15, 1000}) {
    // Cleared on each pass, otherwise the message logged for -1 would also satisfy the check for
    // 15 and 1000.
    log.clear();
    win->ActivateWindow(static_cast<EnumWindow>(bad));
    EXPECT_TRUE(LogHas("not in the window table")) << bad;
    EXPECT_EQ(win->current_window, EnumWindow::chat);
    EXPECT_TRUE(Shown(chat));
    EXPECT_TRUE(game->pause);
  }
}

TEST_F(BattleWindowsTest, WindowsMadeFromTemplatesAreMadeOnceAndKept) {
  ASSERT_EQ(win->window[2]->window.get(), nullptr);
  win->ActivateWindow(EnumWindow::button_opt);
  eng::Transform* made = win->window[2]->window.get();
  ASSERT_NE(made, nullptr);
  // The object made from the template must hang under the canvas, like the windows made by hand.
  EXPECT_EQ(made->parent(), win->canvas.get());
  win->ActivateWindow(EnumWindow::menu);
  EXPECT_FALSE(made->gameObject()->activeSelf()) << "hidden, not destroyed";
  win->ActivateWindow(EnumWindow::button_opt);
  // The same pointer on the second opening shows that the stored object was reused and no second
  // one was made.
  EXPECT_EQ(win->window[2]->window.get(), made);
  EXPECT_TRUE(made->gameObject()->activeSelf());
}

TEST_F(BattleWindowsTest, OneHudButtonAFrameMenuFirstThenListThenChat) {
  const struct {
    bool menu, list, chat;
    EnumWindow opened;
  } cases[] = {
      {true, true, true, EnumWindow::menu},
      {false, true, true, EnumWindow::player_list},
      {false, false, true, EnumWindow::chat},
      {false, false, false, EnumWindow::none},
  };
  for (const auto& c : cases) {
    // Returns to normal play first, so that each case starts without an open window and its result
    // does not depend on the case before.
    win->ActivateWindow(EnumWindow::none);
    win->open_button_options = true;  // a returning player: no editor on its own
    hud->ui_but_menu->down_pressed = c.menu;
    hud->ui_but_list->down_pressed = c.list;
    hud->ui_but_chat->down_pressed = c.chat;
    win->Update();
    EXPECT_EQ(win->current_window, c.opened);
    // Only the button taken is cleared; the others are left to their own readers.
    const int taken = static_cast<int>(c.opened);
    // 9, 3 and 6 are the ids of the menu, the player list and the chat. In the first case all
    // three are pressed and 9 is taken, so the menu flag must be false while the list and chat
    // flags stay true. In the last case 0 is taken and all three are false anyway.
    EXPECT_EQ(hud->ui_but_menu->down_pressed, c.menu && taken != 9);
    EXPECT_EQ(hud->ui_but_list->down_pressed, c.list && taken != 3);
    EXPECT_EQ(hud->ui_but_chat->down_pressed, c.chat && taken != 6);
  }
  // A HUD without its buttons opens nothing.
  hud->ui_but_menu = nullptr;
  hud->ui_but_list = nullptr;
  hud->ui_but_chat = nullptr;
  // With all three references null, Update must check each one before reading its flag; a missing
  // check would crash here.
  win->ActivateWindow(EnumWindow::none);
  win->Update();
  EXPECT_EQ(win->current_window, EnumWindow::none);
}

TEST_F(BattleWindowsTest, EscapeOpensAndClosesOnlyThePauseMenu) {
  win->open_button_options = true;
  const struct {
    EnumWindow shown, after;
  } cases[] = {
      {EnumWindow::none, EnumWindow::menu},
      {EnumWindow::menu, EnumWindow::none},
      {EnumWindow::fight_loss, EnumWindow::fight_loss},  // the end of a battle keeps its own way out
      {EnumWindow::shop, EnumWindow::shop},
  };
  for (const auto& c : cases) {
    win->ActivateWindow(c.shown);
    // One frame sees the key go down and the next sees it released, so each case counts as one
    // fresh press. If a held key counted again in the second frame, the menu opened in the first
    // case would close at once and the check would fail.
    eng::InputFeed::KeyDown(eng::KeyCode::Escape);
    Frames(1, 0.01);
    eng::InputFeed::KeyUp(eng::KeyCode::Escape);
    Frames(1, 0.01);
    EXPECT_EQ(win->current_window, c.after) << static_cast<int>(c.shown);
  }
}

TEST_F(BattleWindowsTest, HelpBoxLivesThreeSecondsAfterItsLastText) {
  win->OpenHelpBox("first");
  Frames(200, 0.01);  // 2 s
  win->OpenHelpBox("second");
  EXPECT_EQ(info->text, "second");
  // Now 4.8 s have passed since the first text but only 2.8 s since the second. The box can still
  // be shown only if the second call restarted the three seconds; the 30 frames that follow bring
  // it to 3.1 s.
  Frames(280, 0.01);  // 2.8 s after the second text
  EXPECT_TRUE(win->help_box->gameObject()->activeSelf());
  Frames(30, 0.01);
  EXPECT_FALSE(win->help_box->gameObject()->activeSelf());
  EXPECT_EQ(win->help_box_timer, 0);
}

TEST_F(BattleWindowsTest, HelpBoxGoesAlsoWhileAWindowFreezesTheBattle) {
  win->ActivateWindow(EnumWindow::menu);
  ASSERT_EQ(eng::Time::timeScale(), 0);
  win->OpenHelpBox("frozen");
  // 3.1 s of frames at time scale 0. A timer counting scaled time would not move at all, so the
  // box can only close if its timer runs on unscaled time.
  Frames(310, 0.01);
  EXPECT_FALSE(win->help_box->gameObject()->activeSelf());
}

TEST_F(BattleWindowsTest, OldControlQuestionWaitsForTheWindowAndIsAskedOnce) {
  win->ActivateWindow(EnumWindow::chat);  // time runs behind it
  win->OpenOldControll();
  // 2.5 s is long enough for retries at about 1 s and 2 s, and both must find the chat still open
  // and put the question off again.
  Frames(250, 0.01);
  EXPECT_FALSE(Shown(aply)) << "not over an open window";
  EXPECT_TRUE(win->IsInvoking("OpenOldControll")) << "asks again a second later";
  // The stored mark may be written only when the question is really shown; written earlier, it
  // would stop the question from ever being asked.
  EXPECT_FALSE(S::HasKey("open_old_controll"));
  win->ActivateWindow(EnumWindow::none);
  // 1.1 s covers the wait for the next retry, wherever in its one-second cycle the window was
  // closed.
  Frames(110, 0.01);
  EXPECT_TRUE(Shown(aply));
  EXPECT_EQ(aply->text_info->text, "Back to the old control?");
  EXPECT_EQ(aply->function, 1);
  EXPECT_EQ(aply->but_yes->text, "Yes");
  EXPECT_EQ(aply->but_no->text, "No");
  EXPECT_EQ(S::GetInt("open_old_controll"), 1);
  EXPECT_FALSE(win->IsInvoking("OpenOldControll"));

  // Closed by hand so that a second showing could be noticed; the call after it must stop at the
  // stored mark.
  aply->gameObject()->SetActive(false);
  win->OpenOldControll();
  EXPECT_FALSE(Shown(aply)) << "asked once per installation";
}

TEST_F(BattleWindowsTest, YesRunsTheBoxFunctionNoOnlyCloses) {
  const struct {
    int fun;
    bool yes;
    bool fire_after;
  } cases[] = {{1, true, true}, {1, false, false}, {2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fun);
    // Every case starts from the same state: attack area shown, fire button hidden, setting 0.
    // Function 1 with yes turns all three round, and function 1 with no must leave them alone.
    // Function 2 with yes must end in this starting state, so that case shows it does not act like
    // function 1.
    S::SetInt("but_attack", 0);
    hud->but_fire->gameObject()->SetActive(false);
    hud->attack_area->gameObject()->SetActive(true);
    aply->script_windows = nullptr;  // the box names nothing until the manager opens it
    win->OpenHelpBoxAply("switch?", c.fun);
    ASSERT_TRUE(Shown(aply));
    Press(c.yes ? aply->but_yes.get() : aply->but_no.get());
    aply->Update();
    EXPECT_FALSE(Shown(aply));
    EXPECT_EQ(hud->but_fire->gameObject()->activeSelf(), c.fire_after);
    EXPECT_EQ(hud->attack_area->gameObject()->activeSelf(), !c.fire_after);
    EXPECT_EQ(S::GetInt("but_attack"), c.fire_after ? 1 : 0);
  }
}

TEST_F(BattleWindowsTest, MenuTakesItsTextsAndLinksFromTheManager) {
  win->ActivateWindow(EnumWindow::menu);
  menu->Update();
  EXPECT_EQ(menu->script_windows.get(), win);
  EXPECT_EQ(menu->script_game.get(), game);
  // Button order is not table order: button 4 shows row 6 of game_menu, button 5 shows row 5, and
  // button 6 takes "Options" from row 3 of the separate `menu` table. Row 4, "Next fight", appears
  // on no button.
  const char* want[] = {"Continue", "Save", "Menu", "Exit", "Retreat", "Control settings", "Options"};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(menu->button[i]->text, want[i]) << i;
}

TEST_F(BattleWindowsTest, RetreatOnlyInACampaignBattleWithARunningDriver) {
  eng::Object* fight_o = Make("Fight");
  fight_o->SetActive(false);
  auto* fight = fight_o->AddComponent<sc_fight>();
  fight->script_windows = win;
  fight->winner = true;
  // Retreat has three outcomes. A campaign battle with an enabled driver is lost and shows
  // fight_loss; with a disabled or absent driver the menu just closes and nothing is lost. In the
  // other two modes the press does nothing, so the menu stays open and the button is grey.
  const struct {
    EnumGameMod mode;
    bool driver, enabled;
    EnumWindow after;
    bool grey;
  } cases[] = {
      {EnumGameMod::Battle, true, true, EnumWindow::fight_loss, false},
      {EnumGameMod::Battle, true, false, EnumWindow::none, false},
      {EnumGameMod::Battle, false, false, EnumWindow::none, false},
      {EnumGameMod::Standard, true, true, EnumWindow::menu, true},
      {EnumGameMod::CustomBattle, true, true, EnumWindow::menu, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    game->game_mod = c.mode;
    game->scrip_fight = c.driver ? fight : nullptr;
    fight->SetEnabled(c.enabled);
    // Set back on each pass because the first case turns it false, which would make the later "not
    // lost" checks fail.
    fight->winner = true;
    win->ActivateWindow(EnumWindow::menu);
    PressMenu(4);
    EXPECT_EQ(win->current_window, c.after);
    EXPECT_EQ(fight->winner, c.after != EnumWindow::fight_loss) << "a retreat is a lost battle";
    EXPECT_EQ(menu->button[4]->normalColor == eng::Color::grey(), c.grey);
  }
}

TEST_F(BattleWindowsTest, MenuButtonsThatSwitchWindows) {
  const struct {
    int button;
    EnumWindow after;
  } cases[] = {{0, EnumWindow::none}, {5, EnumWindow::button_opt}, {6, EnumWindow::menu_options}};
  for (const auto& c : cases) {
    win->ActivateWindow(EnumWindow::menu);
    PressMenu(c.button);
    EXPECT_EQ(win->current_window, c.after) << c.button;
  }
  // There is no history: closing the options returns to play.
  win->Back();
  EXPECT_EQ(win->current_window, EnumWindow::none);
  EXPECT_FALSE(game->pause);
}

TEST_F(BattleWindowsTest, LeavingForTheMainMenuDropsTheHandOverRecord) {
  bool loading = false;
  eng::SceneManager::Register("Loading", [&] { loading = true; });
  eng::Object* fi = Make("FightInfo");
  // The record is marked to outlive a scene change, so loading alone would not remove it. That
  // Find returns null at the end shows that the menu destroys it explicitly.
  fi->SurviveSceneChanges();
  player->cam_index = 2;
  win->ActivateWindow(EnumWindow::menu);
  PressMenu(2);
  Frames(1);
  EXPECT_TRUE(loading);
  EXPECT_EQ(S::GetInt("LoadLevel"), -1);
  EXPECT_EQ(S::GetInt("cam"), 2) << "the camera choice is kept";
  // The open menu had set the time scale to 0; unless leaving restores 1, the next scene would
  // start frozen.
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(eng::Object::Find("FightInfo"), nullptr);
}

TEST_F(BattleWindowsTest, ExitKeepsTheCameraChoiceAndQuits) {
  player->cam_index = 1;
  win->ActivateWindow(EnumWindow::menu);
  PressMenu(3);
  EXPECT_EQ(S::GetInt("cam"), 1);
  // Quitting is only a request that the runtime records, so the test carries on and can read it.
  EXPECT_TRUE(eng::Runtime::Get().quitRequested());
}

TEST_F(BattleWindowsTest, SaveWritesTheSettingsOrSaysItCouldNot) {
  for (bool blocked : {true, false}) {
    SCOPED_TRACE(blocked);
    const std::filesystem::path file = eng::DataDir() / "settings.json";
    // Creating "x" turns the temporary path itself into a directory that is not empty, so the
    // settings cannot be written there as a file. This makes the save fail without touching
    // permissions.
    const std::filesystem::path blocker = eng::File::TempPathFor(file) / "x";
    if (blocked) std::filesystem::create_directories(blocker);
    player->cam_index = 3;
    player->find_enemy = true;
    // Clears what the blocked pass left behind, so that the second pass can prove that a
    // successful save shows no message.
    win->help_box->gameObject()->SetActive(false);
    info->text.clear();
    win->ActivateWindow(EnumWindow::menu);
    PressMenu(1);
    if (blocked) {
      EXPECT_EQ(win->current_window, EnumWindow::menu) << "the menu stays so the player sees it";
      EXPECT_TRUE(win->help_box->gameObject()->activeSelf());
      EXPECT_EQ(info->text, "Could not save the settings.");
      // Removes the whole directory at the temporary path, not just "x", so that the next pass can
      // write its file there.
      std::filesystem::remove_all(blocker.parent_path());
    } else {
      EXPECT_EQ(win->current_window, EnumWindow::none);
      EXPECT_FALSE(win->help_box->gameObject()->activeSelf());
      S::Reload();  // what a restart reads
      EXPECT_EQ(S::GetInt("cam"), 3);
      // find_enemy was set to true and is stored under "aim" as 1.
      EXPECT_EQ(S::GetInt("aim"), 1);
    }
  }
}

TEST_F(BattleWindowsTest, HelpTextBoxShowsKnownEntriesOnly) {
  eng::Object* o = Make("helpbox");
  o->SetActive(false);
  auto* box = o->AddComponent<win_helpbox>();
  box->info = Make("info", &o->transform())->AddComponent<gui_label>();
  box->button_back = Button("back", o);
  box->language = language;
  // The help table has three rows, 0 to 2, so these are the nearest bad values on either side.
  // Both must leave the box hidden and log a message.
  for (int bad : {-1, 3}) {
    log.clear();
    box->Activate(bad);
    EXPECT_FALSE(o->activeSelf()) << bad;
    EXPECT_TRUE(LogHas("no help text")) << bad;
  }
  box->Activate(2);
  ASSERT_TRUE(o->activeSelf());
  // The text is checked only after an Update, which also handles the back button further down.
  box->Update();
  EXPECT_EQ(box->info->text, "No space.");
  Press(box->button_back.get());
  box->Update();
  EXPECT_FALSE(o->activeSelf());
}

TEST_F(BattleWindowsTest, LevelPanelIsLeftByItsOkButton) {
  win->ActivateWindow(EnumWindow::level);
  // SetUp never sets this link, so finding it shows that opening the window through the manager
  // provides it; the OK button needs it to get back to play.
  ASSERT_EQ(level->script_windows.get(), win);
  Press(level->button_ok.get());
  level->Update();
  EXPECT_EQ(win->current_window, EnumWindow::none);
}

TEST_F(BattleWindowsTest, ChatSendsOneLineEveryThreeSecondsAndReopeningLiftsThePause) {
  win->ActivateWindow(EnumWindow::chat);
  ASSERT_EQ(chat->script_windows.get(), win);
  const auto send = [&](const std::string& text) {
    chat->label_input->text = text;
    Press(chat->but_send.get());
    chat->Update();
  };
  send("");
  EXPECT_TRUE(game->chat.empty()) << "an empty line is not sent";
  // An empty line must not start the three-second pause either, or the "hello" right after it
  // would be held back.
  EXPECT_TRUE(chat->can_send);
  send("hello");
  ASSERT_EQ(game->chat.size(), 1u);
  EXPECT_NE(game->chat[0].find("hello"), std::string::npos);
  EXPECT_NE(game->chat[0].find("Player"), std::string::npos) << "no participant record: the stand-in name";
  EXPECT_EQ(chat->label_input->text, "");
  EXPECT_EQ(chat->list_chat->element.size(), 1u);
  EXPECT_EQ(chat->list_chat->element[0]->color, eng::Color::white());

  // 2 s after "hello" the pause still holds. The 110 frames further down bring it to 3.1 s, and
  // the same text then goes through. The clock runs because the chat entry keeps time scale 1.
  Frames(200, 0.01);
  send("again");
  EXPECT_EQ(game->chat.size(), 1u) << "within the pause";
  EXPECT_EQ(chat->label_input->text, "again") << "kept for later";
  Frames(110, 0.01);
  send("again");
  EXPECT_EQ(game->chat.size(), 2u);

  send("third");
  EXPECT_EQ(game->chat.size(), 2u);
  win->ActivateWindow(EnumWindow::none);
  win->ActivateWindow(EnumWindow::chat);
  send("third");
  EXPECT_EQ(game->chat.size(), 3u) << "opening the window lifts the pause";

  // Lines arriving from elsewhere show within a second.
  game->chat.push_back("from another player");
  Frames(110, 0.01);
  // Four lines: "hello", the "again" that got through, "third" and the one pushed straight into
  // the battle's chat. The last shows that the window follows game->chat itself, not only its own
  // sends.
  EXPECT_EQ(chat->list_chat->element.size(), 4u);
  Press(chat->but_back.get());
  chat->Update();
  EXPECT_EQ(win->current_window, EnumWindow::none);
}

TEST_F(BattleWindowsTest, VoteAsksAboutTheSelectedParticipant) {
  eng::Object* pi_o = Make("pi");
  pi_o->SetActive(false);
  auto* who = pi_o->AddComponent<sc_player_info>();
  who->profile_name = "Ivo";
  const struct {
    EnumVoteType type;
    // The kick question is row 44, the name and "?"; the ban question is row 43, the name, row 45
    // and "?", which gives "Ban Ivo for 10 minutes?".
    const char* question;
  } cases[] = {{EnumVoteType::kick, "Kick Ivo?"}, {EnumVoteType::ban, "Ban Ivo for 10 minutes?"}};
  for (const auto& c : cases) {
    win->current_player_info = who;
    win->current_vote = c.type;
    // On the second pass the vote window is already open, so activating it again must still
    // rebuild the question for the new vote type.
    win->ActivateWindow(EnumWindow::vote);
    EXPECT_EQ(vote->label_info->text, c.question);
    EXPECT_EQ(vote->label_reason->text, "Reason:");
    EXPECT_EQ(vote->but_apply->text, "Start voting");
  }
  // Nobody selected: the question stays as it was.
  vote->label_info->text = "unchanged";
  win->current_player_info = nullptr;
  win->ActivateWindow(EnumWindow::vote);
  EXPECT_EQ(vote->label_info->text, "unchanged");
  // Offline the record has no network object: apply sends nothing and closes.
  win->current_player_info = who;
  Press(vote->but_apply.get());
  vote->Update();
  EXPECT_EQ(win->current_window, EnumWindow::none);
  EXPECT_FALSE(game->vote_player->vote);
}

TEST_F(BattleWindowsTest, OptionHooksApplyTheStoredChoices) {
  log.clear();
  win->SetOptPostProcess();  // no camera rig in this battle
  EXPECT_TRUE(LogHas("no camera post-processing"));

  eng::Object* cam_o = Make("Camera");
  cam_o->SetActive(false);
  auto* camera = cam_o->AddComponent<sc_camera2>();
  auto* post = Make("PostProcess")->AddComponent<sc_post_process>();
  camera->script_post_process = post;
  game->script_camera = camera;
  game->light = Make("Sun")->AddComponent<eng::Light>();
  // Held at true for all cases, so that the stored "shadows" value is the only thing that changes
  // the sun between them.
  sc_info_simple::current_quality->shadows = true;
  const struct {
    int postprocessing, shadows;
    bool post_on;
    eng::LightShadows sun;
  } cases[] = {
      {1, 1, true, eng::LightShadows::Hard},
      {0, 0, false, eng::LightShadows::None},
      {2, 1, false, eng::LightShadows::Hard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.postprocessing);
    S::SetInt("postprocessing", c.postprocessing);
    S::SetInt("shadows", c.shadows);
    win->SetOptPostProcess();
    win->SetShadows();
    EXPECT_EQ(post->enabled(), c.post_on);
    EXPECT_EQ(game->light->shadows, c.sun);
  }
}

}  // namespace

namespace BANNERET_UNIT {

TEST_F(BattleWindowsTest, AConversationGetsTheTownAndTheRespondentThenWindowEight) {
  win->open_button_options = true;
  eng::Object* resident = Make("resident");
  auto* soldier = resident->AddComponent<sc_man>();
  // No conversation engine in the scene: nothing opens that could not be closed.
  win->OpenDialog(EnumDialog::Local, soldier, false, &resident->transform());
  EXPECT_EQ(win->current_window, EnumWindow::none);
  EXPECT_TRUE(LogHas("no conversation engine"));

  // Gives the dialog entry a window object, which is also where the conversation engine lives; the
  // manager gets its own link to that engine.
  eng::Object* talk = Window(EnumWindow::dialog, "dialog");
  auto* engine = talk->AddComponent<sc_dialog>();
  win->script_dialog = engine;
  // A kind with nothing to say opens no window; with a tree of one node it opens.
  win->OpenDialog(EnumDialog::Local, soldier, false, &resident->transform());
  EXPECT_EQ(win->current_window, EnumWindow::none);
  EXPECT_TRUE(LogHas("conversation 7 has nothing to say"));
  // The table is indexed by the kind's enum value, so it needs a slot for each kind used. The
  // slots left null stand for kinds that have nothing to say.
  engine->dialog.assign(10, nullptr);
  for (EnumDialog kind : {EnumDialog::Local, EnumDialog::Lord}) {
    engine->dialog[static_cast<size_t>(kind)] = std::make_shared<ClassDialog>();
    // One empty node is enough for a conversation to count as having something to say.
    engine->dialog[static_cast<size_t>(kind)]->element.push_back(std::make_shared<ClassDialogElement>());
  }
  auto* record = Make("FightInfo")->AddComponent<sc_fight_info>();
  record->build_info->bookseller = true;
  game->script_fight_info = record;
  win->OpenDialog(EnumDialog::Local, soldier, false, &resident->transform());
  EXPECT_EQ(win->current_window, EnumWindow::dialog);
  EXPECT_TRUE(talk->activeSelf());
  EXPECT_EQ(engine->kind, EnumDialog::Local);
  EXPECT_EQ(engine->script_respondent.get(), soldier);
  EXPECT_FALSE(engine->interior);
  EXPECT_EQ(engine->target.get(), &resident->transform());
  EXPECT_EQ(engine->build_info, record->build_info) << "the visited town";
  EXPECT_EQ(engine->script_windows.get(), win);

  // Another kind of respondent replaces the last one; closing returns to play.
  auto army = std::make_shared<ClassGlobalMapUnit>();
  win->OpenDialog(EnumDialog::Lord, army, true, nullptr);
  EXPECT_EQ(engine->global_respondent, army);
  // The engine holds either a soldier or a map unit as respondent. Starting with the army must
  // clear the soldier from the conversation before, or the engine would have two at once.
  EXPECT_EQ(engine->script_respondent.get(), nullptr);
  EXPECT_TRUE(engine->interior);
  engine->ButtonClose();
  EXPECT_EQ(win->current_window, EnumWindow::none);
  EXPECT_FALSE(talk->activeSelf());
}

}  // namespace
