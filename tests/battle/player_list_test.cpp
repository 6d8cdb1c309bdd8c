// The player lists: the immediate-mode window's grouping, buttons and vote buttons; the
// canvas list's blocks, rows one a frame, and rows' icons and rights. Participants are
// plain records on a hand-made battle manager, offline.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <chrono>
#include <functional>
#include <thread>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_list.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "interface/lists/gui_player_list.h"
#include "interface/widgets/gui_button2.h"
#include "language/sc_language.h"
#include "menu/online/sc_net_work.h"
#include "engine/net/network.h"
#include "engine/net/room_server.h"
#include "menu/online/remote_calls.h"
#include "menu/online/wn_player_list.h"
#include "support/engine_fixture.h"
#include "support/language_tables.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

// Builds an offline battle as plain data and drives the two player lists over it by hand. A test
// adds records through Record, rebuilds a list or calls its Activate or Update, and reads back the
// groups, texts and shown objects. Both lists work through one windows object, which leads them to
// the battle and its records and also carries the current pick and the current vote.
// CanvasListTest adds the canvas list with its templates to this set-up, and the two online
// fixtures add a room server on top of that.
class PlayerListTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Inactive: the manager and the records are only data here.
    eng::Object* g = Make("Game");
    g->SetActive(false);
    game = g->AddComponent<sc_game>();
    network = g->AddComponent<sc_net_work>();
    // The hosted tests switch admin and read ban_list on this same object, so the battle has to
    // point at it before a row asks for a right.
    game->script_network = network;
    // The position in game->team is the team number that Record takes: 0 is Red and 1 is Blue.
    // Numbers such as -1 or 7 have no entry here, and the tests use them for the spectator group.
    for (const char* name : {"Red", "Blue"}) {
      auto t = std::make_shared<ClassTeam>();
      t->team_name = name;
      t->color = std::make_shared<ClassTeamColor>();
      t->color->color = name[0] == 'R' ? eng::Color::red() : eng::Color::blue();
      game->team.push_back(t);
    }
    eng::Object* l = Make("Language");
    l->SetActive(false);
    language = l->AddComponent<sc_language>();
    // These are the labels the tests look for: "Back" on the back button, and "Play" or "Watch" on
    // the spectator button, depending on whether the player is in a team.
    language->menu_button = test::English(test::Sparse(5, {{2, "Back"}, {3, "Play"}}));
    language->gwn_other = test::English(test::Sparse(95, {{92, "Watch"}}));
    manager = Make("Windows")->AddComponent<windows>();
    manager->script_game = game;
    manager->language = language;
  }

  // Appends to all_player_info, so the order of the calls is the order of the records. The tests
  // for equal kills and for row positions count on that. The object holds the component; the
  // caller gets a plain pointer to change the record later.
  sc_player_info* Record(const std::string& name, int team, int kills = 0, bool human = true) {
    eng::Object* o = Make("record " + name);
    o->SetActive(false);
    auto* p = o->AddComponent<sc_player_info>();
    p->profile_name = name;
    p->team = team;
    p->kills = kills;
    p->player = human;
    game->all_player_info.push_back(p);
    return p;
  }

  // The object is switched off before the component goes on, so the button is only data. The tests
  // stand in for a click by setting down_pressed themselves.
  static gui_button2* Button(eng::Object* parent, const char* name) {
    eng::Object* o = eng::Runtime::Get().CreateObject(name, &parent->transform());
    o->SetActive(false);
    return o->AddComponent<gui_button2>();
  }

  // The immediate-mode list window with its groups and buttons, started by hand.
  win_list* ImmediateWindow() {
    eng::Object* o = Make("win_list");
    auto* w = o->AddComponent<win_list>();
    w->script_windows = manager;
    eng::Object* lo = Make("list", &o->transform());
    lo->SetActive(false);
    w->player_list = lo->AddComponent<gui_player_list>();
    w->admin_window = &Make("admin", &o->transform())->transform();
    w->vote_buttons = &Make("votes", &o->transform())->transform();
    w->but_back = Button(o, "back");
    w->but_spectator = Button(o, "spectator");
    w->but_vote_kick = Button(o, "vote kick");
    w->but_vote_ban = Button(o, "vote ban");
    // Both groups start in the opposite state to the one an offline Activate must leave, so the
    // checks on them pass only if Activate really switches them.
    w->admin_window->gameObject()->SetActive(false);
    w->vote_buttons->gameObject()->SetActive(true);
    return w;
  }

  // Lists the names of a group in its own order. An empty slot becomes "-", so a group that kept a
  // null record fails the comparison instead of crashing the test.
  static std::vector<std::string> Names(const gui_player_list::ClassPLETeam& e) {
    std::vector<std::string> out;
    for (const auto& p : e.element) out.push_back(p ? p->profile_name : "-");
    return out;
  }

  sc_game* game = nullptr;
  sc_net_work* network = nullptr;
  sc_language* language = nullptr;
  windows* manager = nullptr;
};

TEST_F(PlayerListTest, OfflineTheRoomToolsShowAndTheVoteButtonsHide) {
  win_list* w = ImmediateWindow();
  // Set so that the check below can see Activate drop an old selection.
  w->player_list->selected = true;
  w->Activate();
  EXPECT_TRUE(w->admin_window->gameObject()->activeSelf());
  EXPECT_FALSE(w->vote_buttons->gameObject()->activeSelf());
  EXPECT_FALSE(w->player_list->selected);
  EXPECT_EQ(w->but_back->text, "Back");

  wn_player_list* canvas = Make("wn_player_list")->AddComponent<wn_player_list>();
  canvas->script_windows = manager;
  canvas->admin_window = &Make("canvas admin")->transform();
  canvas->admin_window->gameObject()->SetActive(false);
  canvas->Activate();
  EXPECT_TRUE(canvas->admin_window->gameObject()->activeSelf());
}

// Traced: Red holds Ann 2, Cid 5 and Dan 2. Sorting by kills puts Cid first, and Ann stays ahead
// of Dan because she was recorded first. Bob is alone in Blue. Eve and Fay have no team of this
// battle, so both land in the last group, and the null record appears nowhere.
TEST_F(PlayerListTest, TeamsAreGroupedInTeamOrderByKillsAndEqualKillsKeepTheirOrder) {
  Record("Ann", 0, 2);
  Record("Bob", 1, 1);
  Record("Cid", 0, 5);
  Record("Dan", 0, 2);
  Record("Eve", -1, 9);
  Record("Fay", 7, 0);  // a team the battle does not have
  game->all_player_info.push_back(nullptr);  // a player who left
  win_list* w = ImmediateWindow();
  w->UpdatePlayerList();
  const auto& e = w->player_list->element;
  // Two teams and the spectators. This must stop the test when it fails, since the lines below
  // index the groups.
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0]->team_name, "Red");
  EXPECT_EQ(e[0]->color, eng::Color::red());
  EXPECT_EQ(Names(*e[0]), (std::vector<std::string>{"Cid", "Ann", "Dan"}));
  EXPECT_EQ(Names(*e[1]), (std::vector<std::string>{"Bob"}));
  EXPECT_EQ(e[2]->team, -1);
  EXPECT_EQ(e[2]->team_name, " ");
  EXPECT_EQ(e[2]->color, eng::Color::white());
  EXPECT_EQ(Names(*e[2]), (std::vector<std::string>{"Eve", "Fay"}));
}

TEST_F(PlayerListTest, ASpectatorSeesPlayAndPressingItJoinsTeamZero) {
  sc_player_info* own = Record("Me", -1);
  // Tells the battle which record is the local player's; the spectator button's label and its
  // effect follow this record's team.
  game->player_info = own;
  win_list* w = ImmediateWindow();
  w->Activate();
  w->Update();
  EXPECT_EQ(w->but_spectator->text, "Play");
  // One Update handles the whole press: it moves the player from team -1 to 0, clears the flag so
  // the press does not count twice, changes the label and rebuilds the groups.
  w->but_spectator->down_pressed = true;
  w->Update();
  EXPECT_EQ(own->team, 0);
  EXPECT_FALSE(w->but_spectator->down_pressed);
  EXPECT_EQ(w->but_spectator->text, "Watch");
  // The rebuilt list has the player in team 0 now.
  EXPECT_EQ(Names(*w->player_list->element[0]), (std::vector<std::string>{"Me"}));
}

TEST_F(PlayerListTest, TheVoteButtonsShowOnlyForASelectedHuman) {
  sc_player_info* human = Record("Ann", 0);
  sc_player_info* bot = Record("Bot", 1, 0, false);
  // Two conditions have to hold together: something is selected in the list, and the manager's
  // pick is a human. Each hidden case breaks one of them. The stale pick is a human still held by
  // the manager after the selection is gone.
  struct Case {
    const char* what;
    sc_player_info* picked;
    bool selected;
    bool shown;
  } cases[] = {
      {"a human", human, true, true},
      {"a bot", bot, true, false},
      {"a stale pick without a selection", human, false, false},
      {"nobody", nullptr, true, false},
  };
  win_list* w = ImmediateWindow();
  w->Activate();
  for (const Case& c : cases) {
    // Both halves of the state are set anew for each case, because the window and the manager live
    // through the whole loop.
    w->player_list->selected = c.selected;
    manager->current_player_info = c.picked;
    w->Update();
    EXPECT_EQ(w->vote_buttons->gameObject()->activeSelf(), c.shown) << c.what;
    // A vote press on anyone but a selected human opens nothing.
    manager->current_vote = EnumVoteType::none;
    // The press is set even where the buttons are hidden, so this tests the handling of the press
    // itself and not just the visibility.
    w->but_vote_kick->down_pressed = true;
    w->Update();
    EXPECT_EQ(manager->current_vote, c.shown ? EnumVoteType::kick : EnumVoteType::none) << c.what;
    // Without this reset the kick vote of the shown case would still be standing when the ban is
    // pressed, and the two results could not be told apart.
    manager->current_vote = EnumVoteType::none;
    w->but_vote_ban->down_pressed = true;
    w->Update();
    EXPECT_EQ(manager->current_vote, c.shown ? EnumVoteType::ban : EnumVoteType::none) << c.what;
  }
}

// ---- the canvas list ----

class CanvasListTest : public PlayerListTest {
 protected:
  // Builds a chain of templates: the list points at the block template, and the block template
  // points at the row template. The list makes blocks from the first, and each block makes its
  // rows from the second, so a reference left out here shows up only once a block is updated.
  void SetUp() override {
    PlayerListTest::SetUp();
    eng::Object* o = Make("wn_player_list");
    o->AddComponent<eng::RectTransform>();
    list = o->AddComponent<wn_player_list>();
    list->script_windows = manager;
    list->language = language;
    // Differs from the white of other rows and from both team colours, so a yellow button can only
    // be the own row's.
    list->color_select = eng::Color::yellow();
    // Templates are kept inactive, as scenes keep them.
    eng::Object* row = Make("row template");
    row->SetActive(false);
    row->AddComponent<eng::RectTransform>();
    auto* r = row->AddComponent<ui_player_element>();
    // The parts hang under the row so that a copy of the template brings its own texts and images
    // along.
    auto child = [&](const char* name) { return Make(name, &row->transform()); };
    r->t_name = child("name")->AddComponent<eng::UI::Text>();
    r->t_money = child("money")->AddComponent<eng::UI::Text>();
    r->t_kills = child("kills")->AddComponent<eng::UI::Text>();
    r->t_deaths = child("deaths")->AddComponent<eng::UI::Text>();
    r->i_platform = child("platform")->AddComponent<eng::UI::Image>();
    r->i_button = child("button")->AddComponent<eng::UI::Image>();
    r->i_select = child("select")->AddComponent<eng::UI::Image>();
    r->i_death = child("death")->AddComponent<eng::UI::Image>();
    r->admin_menu = &child("admin menu")->transform();
    eng::Object* block = Make("block template");
    block->SetActive(false);
    block->AddComponent<eng::RectTransform>();
    auto* b = block->AddComponent<ui_team_element>();
    b->element_template = &row->transform();
    b->t_name = Make("heading", &block->transform())->AddComponent<eng::UI::Text>();
    list->team_template = &block->transform();
    list->parent = &Make("blocks", &o->transform())->transform();
    list->parent->gameObject()->AddComponent<eng::RectTransform>();
    list->vote_buttons = &Make("votes", &o->transform())->transform();
  }
  // Makes a new sprite on each call, so the tests can tell the marks apart by address alone.
  static eng::UI::SpriteRef Sprite() { return eng::UI::SpriteRef(eng::AssetRef<eng::Sprite>(std::make_shared<eng::Sprite>())); }
  // Counts the rows that are switched on, passing over empty slots. It can be lower than
  // element.size(), because surplus rows are hidden and stay in the vector.
  static int Shown(const ui_team_element& b) {
    int n = 0;
    for (const auto& r : b.element) n += r && r->gameObject()->activeSelf();
    return n;
  }
  wn_player_list* list = nullptr;
};

TEST_F(CanvasListTest, BlocksAreMadeForEveryTeamAndTheSpectatorsUnderTheParent) {
  Record("Ann", 1);
  Record("Eve", -1);
  Record("Bob", 0);
  list->select_element = nullptr;
  // A pick made before the rebuild; the check below expects UpdatePlayerList to drop it.
  manager->current_player_info = game->all_player_info[0];
  list->UpdatePlayerList();
  // The records come in the order 1, -1, 0, yet the blocks follow the battle: Red, Blue, then the
  // spectators with team -1.
  ASSERT_EQ(list->element_team.size(), 3u);
  EXPECT_EQ(manager->current_player_info.get(), nullptr);
  const ui_team_element& spectators = *list->element_team[2];
  EXPECT_EQ(spectators.team, -1);
  EXPECT_EQ(spectators.team_name, " ");
  ASSERT_EQ(spectators.player_info.size(), 1u);
  EXPECT_EQ(spectators.player_info[0]->profile_name, "Eve");
  EXPECT_EQ(list->element_team[0]->team_name, "Red");
  EXPECT_EQ(list->element_team[1]->color, eng::Color::blue());
  for (const auto& b : list->element_team) {
    EXPECT_EQ(b->transform()->parent(), list->parent.get());
    EXPECT_EQ(b->script_player_list.get(), list);
  }
  // A rebuild reuses the blocks and refills them.
  list->UpdatePlayerList();
  EXPECT_EQ(list->element_team.size(), 3u);
  // Still one record and not two: a rebuild replaces a block's records instead of adding to them.
  EXPECT_EQ(list->element_team[0]->player_info.size(), 1u);
}

TEST_F(CanvasListTest, RowsAppearOneAFrameAndSurplusRowsHideInTheSameFrame) {
  for (int i = 0; i < 4; ++i) Record("P" + std::to_string(i), 0);
  list->UpdatePlayerList();
  ui_team_element& block = *list->element_team[0];
  // Each Update brings at most one new row, so four records need four calls and the count of shown
  // rows equals the frame number.
  for (int frame = 1; frame <= 4; ++frame) {
    block.Update();
    EXPECT_EQ(Shown(block), frame) << "frame " << frame;
  }
  Record("P4", 0);
  // P1 is dead but still belongs to the team, which sets the two numbers of the heading apart.
  game->all_player_info[1]->death = true;
  list->UpdatePlayerList();
  block.Update();  // the fifth row
  block.Update();
  ASSERT_EQ(Shown(block), 5);
  // The heading gives the living and then the total: five records with P1 dead make 4/5. After the
  // cut to P0, P1 and P2 it reads 2/3.
  EXPECT_EQ(block.t_name->text, "Red - 4/5");
  EXPECT_EQ(block.element[4]->player_info->profile_name, "P4");
  // Three records left: rows 4 and 5 go at once.
  game->all_player_info.resize(3);
  list->UpdatePlayerList();
  // One call is enough here. Growing is spread over frames, but hiding is not, so no row goes on
  // showing a record that has left.
  block.Update();
  EXPECT_EQ(Shown(block), 3);
  // The hidden rows are still in element at positions 3 and 4, so shrinking does not shorten the
  // vector.
  EXPECT_FALSE(block.element[3]->gameObject()->activeSelf());
  EXPECT_FALSE(block.element[4]->gameObject()->activeSelf());
  EXPECT_EQ(block.t_name->text, "Red - 2/3");
  EXPECT_EQ(block.element[0]->t_name->color, eng::Color::red());
}

TEST_F(CanvasListTest, ARowShowsItsRecordsMarkAndTheOwnRowsColour) {
  list->img_admin = Sprite();
  list->img_bot = Sprite();
  // Two icons, indexed by the record's platform number: 0 and 1 have one, and 9 lies past the end
  // and must give no sprite.
  list->img_platform = {Sprite(), Sprite()};
  struct Case {
    const char* what;
    bool human, admin, own;
    int platform;
    // Borrowed from the sprites the list holds, which outlive the table. The rows show the
    // precedence: the master's mark and the bot's mark each win over a platform number that does
    // have an icon. The admin menu is missing only for the bot.
    eng::Sprite* mark;
    bool admin_menu;
  } cases[] = {
      {"the master", true, true, false, 1, list->img_admin.get(), true},
      {"another human", true, false, false, 1, list->img_platform[1].get(), true},
      {"a bot", false, false, false, 0, list->img_bot.get(), false},
      {"a platform past the icons", true, false, false, 9, nullptr, true},
      {"our own record", true, false, true, 0, list->img_platform[0].get(), true},
  };
  sc_player_info* p = Record("Ann", 0);
  p->money = 120;
  p->kills = 3;
  p->deaths = 2;
  list->UpdatePlayerList();
  ui_team_element& block = *list->element_team[0];
  block.Update();
  block.Update();
  // The same row serves all the cases. It reads its record afresh on each Update, so changing the
  // record is enough and the list needs no rebuild.
  ui_player_element& row = *block.element[0];
  for (const Case& c : cases) {
    p->player = c.human;
    p->admin = c.admin;
    p->player_controll = c.own;
    p->platform = c.platform;
    row.Update();
    EXPECT_EQ(row.i_platform->sprite.get(), c.mark) << c.what;
    EXPECT_EQ(row.admin_menu->gameObject()->activeSelf(), c.admin_menu) << c.what;
    EXPECT_EQ(row.i_button->color, c.own ? eng::Color::yellow() : eng::Color::white()) << c.what;
  }
  EXPECT_EQ(row.t_name->text, "Ann");
  EXPECT_EQ(row.t_money->text, "120");
  EXPECT_EQ(row.t_kills->text, "3");
  EXPECT_EQ(row.t_deaths->text, "2");
  EXPECT_FALSE(row.i_death->gameObject()->activeSelf());
  p->death = true;
  row.Update();
  EXPECT_TRUE(row.i_death->gameObject()->activeSelf());
}

TEST_F(CanvasListTest, SelectingARowPicksItsRecordButABotNeverShowsTheVoteButtons) {
  // Recorded first and with the same kills as Ann, so the bot is row 0 and Ann is row 1.
  sc_player_info* bot = Record("Bot", 0, 0, false);
  Record("Ann", 0);
  list->UpdatePlayerList();
  ui_team_element& block = *list->element_team[0];
  for (int i = 0; i < 3; ++i) block.Update();
  // A selection is kept in two places: the list remembers the row, and the manager remembers the
  // record. The vote code works from the record.
  block.element[0]->Select();
  EXPECT_EQ(list->select_element.get(), block.element[0].get());
  EXPECT_EQ(manager->current_player_info.get(), bot);
  list->Update();
  EXPECT_FALSE(list->vote_buttons->gameObject()->activeSelf());
  // Select does not have to touch the other rows. Each row sets its own marker in Update,
  // depending on whether it is the one the list remembers.
  block.element[0]->Update();
  EXPECT_TRUE(block.element[0]->i_select->gameObject()->activeSelf());
  block.element[1]->Update();
  EXPECT_FALSE(block.element[1]->i_select->gameObject()->activeSelf());
  // Offline even a human's row keeps them hidden: nobody to vote with.
  block.element[1]->Select();
  list->Update();
  EXPECT_FALSE(list->vote_buttons->gameObject()->activeSelf());
  // A vote on a bot opens nothing.
  block.element[0]->Select();
  list->ButtonVoteCick();
  EXPECT_EQ(manager->current_vote, EnumVoteType::none);
}

TEST_F(CanvasListTest, ARowWithoutARecordOrARowTemplateIsLeftAlone) {
  // A row whose record is gone does nothing on any action.
  eng::Object* o = Make("bare row");
  auto* row = o->AddComponent<ui_player_element>();
  row->script_player_list = list;
  // Runs the row's actions through member pointers with no record set. Getting through the loop
  // without a crash is half of the test; the other half is that Select did not make this row the
  // list's selection.
  for (auto act : {&ui_player_element::Select, &ui_player_element::Kick, &ui_player_element::Ban,
                   &ui_player_element::BanMin, &ui_player_element::BanForever, &ui_player_element::UnBan,
                   &ui_player_element::Kill, &ui_player_element::Update})
    (row->*act)();
  EXPECT_EQ(list->select_element.get(), nullptr);
  // A block without a row template makes no rows and says why.
  Record("Ann", 0);
  // With no blocks left, the rebuild has to copy the block template again, and by then the
  // template has lost its row template.
  list->element_team.clear();
  list->team_template->gameObject()->GetComponent<ui_team_element>()->element_template = nullptr;
  list->UpdatePlayerList();
  ui_team_element& block = *list->element_team[0];
  block.Update();
  block.Update();
  EXPECT_TRUE(block.element.empty());
  EXPECT_TRUE(LogHas("row template"));
}

// ---- online: this process joins a room another client hosts ----

class OnlinePlayerListTest : public CanvasListTest {
 protected:
  // Another client creates the room, so that client is the master and this process joins as an
  // ordinary guest. Each step waits for the one before: the room must exist before the join, and
  // the join needs the lobby.
  void SetUp() override {
    CanvasListTest::SetUp();
    // As the dedicated server runs.
    eng::net::RoomServerOptions options;
    options.call_rules = remote_calls::Table();
    server = std::make_unique<eng::net::RoomServer>(std::move(options));
    // Port 0 lets the system choose a free port, which server->port() then reports, so test runs
    // side by side do not collide.
    ASSERT_TRUE(server->Start(0));
    // The server gets its own thread because the test thread blocks in the client's calls and in
    // FramesUntil while it waits for answers.
    server->RunInThread();
    host = std::make_unique<test::NetTestClient>();
    ASSERT_TRUE(host->ConnectAndHello(server->port(), "Host", "id-host", "1.0"));
    eng::net::CreateRoom hall;
    hall.name = "Hall";
    ASSERT_TRUE(host->Create(hall));
    eng::Network::SetNickName("Guest");
    ASSERT_TRUE(eng::Network::Connect("127.0.0.1", server->port(), "1.0"));
    ASSERT_TRUE(FramesUntil([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }));
    ASSERT_TRUE(eng::Network::JoinRoom("Hall"));
    ASSERT_TRUE(FramesUntil([] { return eng::Network::InRoom(); }));
  }
  // Leaves first and runs two frames so the disconnect can be worked off while the server still
  // answers. The other client closes next, and the server stops after both.
  void TearDown() override {
    eng::Network::Disconnect();
    Frames(2, 0.02);
    host.reset();
    server->Stop();
    CanvasListTest::TearDown();
  }
  std::unique_ptr<eng::net::RoomServer> server;
  std::unique_ptr<test::NetTestClient> host;
};

TEST_F(OnlinePlayerListTest, TheRoomToolsShowOnlyOnTheMasterAndTheVoteButtonsForAPickedHuman) {
  win_list* w = ImmediateWindow();
  list->admin_window = &Make("canvas admin")->transform();
  struct Step {
    const char* what;
    bool master;
  } steps[] = {{"a guest", false}, {"the master after the host left", true}};
  for (const Step& s : steps) {
    if (s.master) {
      // Dropping the host's connection passes the master role to this process, the one player
      // left. The step has to come second, as nothing here gives the role back.
      host.reset();
      ASSERT_TRUE(FramesUntil([] { return eng::Network::IsMasterClient(); }));
    }
    w->Activate();
    list->Activate();
    EXPECT_EQ(w->admin_window->gameObject()->activeSelf(), s.master) << s.what;
    EXPECT_EQ(list->admin_window->gameObject()->activeSelf(), s.master) << s.what;
  }
  // Connected, a picked human shows the canvas list's vote buttons; a bot does not.
  sc_player_info* human = Record("Ann", 0);
  sc_player_info* bot = Record("Bot", 0, 0, false);
  // Only the manager's pick is set, with no row selected: the canvas list goes by the record
  // alone, where the immediate-mode window also wants a selection.
  for (sc_player_info* p : {human, bot}) {
    manager->current_player_info = p;
    list->Update();
    EXPECT_EQ(list->vote_buttons->gameObject()->activeSelf(), p == human) << p->profile_name;
  }
}

// ---- online: this process hosts and Bob, a plain client, plays in the room ----

class HostedPlayerListTest : public CanvasListTest {
 protected:
  // This process creates the room, so it is the master, and Bob joins second as actor 2. The
  // fixture ends with one record, Bob's, in row 0 of the Red block.
  void SetUp() override {
    CanvasListTest::SetUp();
    server = std::make_unique<eng::net::RoomServer>();
    ASSERT_TRUE(server->Start(0));
    server->RunInThread();
    eng::Network::SetNickName("Host");
    ASSERT_TRUE(eng::Network::Connect("127.0.0.1", server->port(), "1.0"));
    ASSERT_TRUE(FramesUntil([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }));
    ASSERT_TRUE(eng::Network::CreateRoom("Hall"));
    ASSERT_TRUE(FramesUntil([] { return eng::Network::InRoom(); }));
    bob = std::make_unique<test::NetTestClient>();
    ASSERT_TRUE(bob->ConnectAndHello(server->port(), "Bob", "id-Bob", "1.0"));
    ASSERT_TRUE(bob->Join("Hall"));
    // Bob's own join returning does not mean that this process has heard of him. The tests address
    // calls to actor 2, so they need him in the local player list first.
    ASSERT_TRUE(FramesUntil([] { return eng::Network::FindPlayer(2) != nullptr; }));
    // Bob's record as the host's copy of it: his view, owned by him.
    eng::Object* o = Make("record Bob");
    // Kept off until the view has its id and owner and the record its manager, so nothing wakes
    // half wired.
    o->SetActive(false);
    auto* view = o->AddComponent<eng::NetworkView>();
    view->view_id = 2001;
    view->owner_actor = 2;
    record = o->AddComponent<sc_player_info>();
    record->profile_name = "Bob";
    record->profile_id = "id-Bob";
    record->player = true;
    record->script_game = game;
    o->SetActive(true);
    game->all_player_info = {record};
    list->UpdatePlayerList();
    // Rows are made by the block's Update and not by the rebuild, so without these calls there
    // would be no element 0 to take.
    for (int i = 0; i < 2; ++i) list->element_team[0]->Update();
    row = list->element_team[0]->element[0].get();
  }
  void TearDown() override {
    eng::Network::Disconnect();
    Frames(2, 0.02);
    bob.reset();
    server->Stop();
    CanvasListTest::TearDown();
  }
  // The next call among `methods` or "marker" that reaches Bob, while this process runs.
  std::string NextCallAtBob(std::initializer_list<const char*> methods) {
    std::string got = "nothing";
    // Runs frames here and pumps Bob in turn, so a call can leave this process and arrive in the
    // same wait. The first match wins and later calls of the batch are dropped. If the wait runs
    // out, the result stays "nothing".
    FramesUntil([&] {
      bob->Pump(1);
      for (auto& r : bob->TakeAll()) {
        const auto* rpc = std::get_if<eng::net::Rpc>(&r);
        // Other messages are put aside instead of lost: the server's notice that Bob has left can
        // arrive in the same batch as the ban call.
        if (!rpc) {
          kept.push_back(std::move(r));
          continue;
        }
        if (got != "nothing") continue;
        if (rpc->method == "marker") got = "marker";
        for (const char* m : methods)
          if (rpc->method == m) got = m;
      }
      return got != "nothing";
    });
    return got;
  }
  // Proves that something was not sent. The marker leaves after the action under test, so if it is
  // the first call to reach Bob, no earlier call was on its way. This rests on calls arriving in
  // the order they were sent.
  void MarkerFromHost() { record->NetView()->RPC("marker", eng::Network::FindPlayer(2)); }

  std::unique_ptr<eng::net::RoomServer> server;
  std::unique_ptr<test::NetTestClient> bob;
  std::vector<eng::net::Message> kept;  // what else reached Bob while calls were awaited
  sc_player_info* record = nullptr;
  ui_player_element* row = nullptr;
};

TEST_F(HostedPlayerListTest, AKickFromARowNeedsTheAdminRightAndReachesItsTarget) {
  ASSERT_TRUE(row && row->player_info.get() == record);
  // The process is the room's master in both halves, so the result depends on this flag alone.
  network->admin = false;
  row->Kick();
  MarkerFromHost();
  EXPECT_EQ(NextCallAtBob({"KickNet"}), "marker") << "a non-admin's kick was sent";
  network->admin = true;
  row->Kick();
  EXPECT_EQ(NextCallAtBob({"KickNet"}), "KickNet");
}

TEST_F(HostedPlayerListTest, AMastersBanAlsoKeepsTheIdOutOfTheRoom) {
  network->admin = true;
  row->Ban();
  EXPECT_EQ(NextCallAtBob({"BanNet"}), "BanNet");
  std::optional<eng::net::LeftRoom> left;
  ASSERT_TRUE(FramesUntil([&] {
    bob->Pump(1);
    // New messages join those already put aside, and the whole store is searched, because the
    // notice may have come in while BanNet was awaited.
    for (auto& m : bob->TakeAll()) kept.push_back(std::move(m));
    for (const auto& m : kept)
      if (auto* l = std::get_if<eng::net::LeftRoom>(&m)) left = *l;
    return left.has_value();
  })) << "the server did not remove the banned player";
  EXPECT_EQ(left->reason, eng::net::LeaveReason::Banned);
  // The ban outlasts the removal: joining again is refused with the same reason, and the host's
  // ban_list holds the id taken from Bob's record.
  EXPECT_FALSE(bob->Join("Hall"));
  ASSERT_TRUE(bob->refusal());
  EXPECT_EQ(bob->refusal()->reason, eng::net::RefuseReason::Banned);
  ASSERT_EQ(network->ban_list.size(), 1u);
  EXPECT_EQ(network->ban_list[0]->id, "id-Bob");
}

TEST_F(OnlinePlayerListTest, OnlyTheMastersKickThrowsUsOutAndEveryoneSeesUsLeave) {
  // A third client who is neither master nor target. It sends the same kick the host sends later,
  // so the sender is the one difference between the two calls.
  auto cid = std::make_unique<test::NetTestClient>();
  ASSERT_TRUE(cid->ConnectAndHello(server->port(), "Cid", "id-cid", "1.0"));
  ASSERT_TRUE(cid->Join("Hall"));
  const int us = eng::Network::LocalPlayer()->actor_number;
  // Our own record, on our own view.
  eng::Object* o = Make("record Guest");
  o->SetActive(false);
  auto* view = o->AddComponent<eng::NetworkView>();
  // The calls below name view 2001, so our record must sit on a view with that id for the master's
  // kick to find it.
  view->view_id = 2001;
  view->owner_actor = us;
  auto* own = o->AddComponent<sc_player_info>();
  own->player = true;
  own->player_controll = true;
  own->script_game = game;
  o->SetActive(true);
  Frames(1, 0.02);

  // A snapshot of the rooms, compared after the refused kick to show that it changed nothing on
  // the server.
  const std::string before = server->DescribeRooms();
  cid->Send(eng::net::Rpc{0, 2001, eng::net::RpcTarget::Player, us, "KickNet", {}});
  auto refused = cid->Wait<eng::net::Refused>();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason, eng::net::RefuseReason::NotMaster);
  // Gives a kick that had been passed on by mistake time to arrive; checking at once would prove
  // nothing.
  Frames(5, 0.02);
  EXPECT_TRUE(eng::Network::InRoom()) << "a forged kick threw us out";
  EXPECT_EQ(server->DescribeRooms(), before);

  host->Send(eng::net::Rpc{0, 2001, eng::net::RpcTarget::Player, us, "KickNet", {}});
  ASSERT_TRUE(FramesUntil([] { return !eng::Network::InRoom(); })) << "the master's kick did not reach us";
  // Both remaining clients must be told, and the actor number makes sure it is our leaving they
  // hear of.
  for (test::NetTestClient* c : {host.get(), cid.get()})
    EXPECT_TRUE(c->WaitFor<eng::net::PlayerLeft>([&](const eng::net::PlayerLeft& l) { return l.actor == us; }));
}

}  // namespace
