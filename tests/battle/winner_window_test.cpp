// The round winner window: the ranking of the top five, the result sound, the winning
// team's caption, and the table's sizes and drawing at a known screen size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_winner.h"
#include "engine/audio/audio.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/screen.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "support/engine_fixture.h"
#include "support/language_tables.h"

namespace BANNERET_UNIT {

// Each test runs against one winner window that SetUp wires by hand: a game with two teams, a
// language table, a window manager and the window with its three labels. Tests add players through
// Record, open the window with ActivateWindow and then read back its ranking, sound and labels, or
// the draw list of the next frame.
class WinnerWindowTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::SetSize(1920, 1080);
    eng::Object* g = Make("Game");
    g->SetActive(false);
    game = g->AddComponent<sc_game>();
    // The order matters: Red becomes team 0 and Blue team 1, the numbers that Record and
    // team_winner use below.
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
    // Texts 90 and 91 are the captions that the title and top labels are expected to show once the
    // window is open.
    language->gwn_other = test::English(test::Sparse(95, {{90, "Winner"}, {91, "Top 5 players"}}));
    manager = Make("Windows")->AddComponent<windows>();
    manager->script_game = game;
    manager->language = language;
    // The window as a template would make it: no reference to the manager of its own.
    eng::Object* o = Make("win_winner");
    window = o->AddComponent<win_winner>();
    window->lab_team = Make("team", &o->transform())->AddComponent<gui_label>();
    window->lab_winner = Make("title", &o->transform())->AddComponent<gui_label>();
    window->lab_top_player = Make("top", &o->transform())->AddComponent<gui_label>();
    auto entry = std::make_shared<ClassWindow>();
    entry->name = EnumWindow::winner;
    entry->window = &o->transform();
    entry->pause = false;
    // The manager's list is indexed by the enum's value. The resize leaves the slots before this
    // one empty, so the winner window is the one a test here can open.
    manager->window.resize(static_cast<size_t>(EnumWindow::winner) + 1);
    manager->window[static_cast<size_t>(EnumWindow::winner)] = entry;
  }

  // Appends to the game's list in call order, which is what decides between players with equal
  // kills. The record is returned so that a test can change further fields before opening the
  // window.
  sc_player_info* Record(const std::string& name, int team, int kills, bool human = true) {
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
  // An empty slot in the ranking reads as "-", so it shows up as a difference in the comparison
  // instead of being dereferenced.
  std::vector<std::string> Top() const {
    std::vector<std::string> out;
    for (const auto& p : window->player_info) out.push_back(p ? p->profile_name : "-");
    return out;
  }
  static eng::AssetRef<eng::Texture> Texture(const char* name) {
    auto t = std::make_shared<eng::Texture>();
    t->name = name;
    t->width = t->height = 2;
    // 2 x 2 pixels of four bytes each make 16.
    t->pixels.assign(16, 255);
    return eng::AssetRef<eng::Texture>(t);
  }
  static eng::AssetRef<eng::AudioClip> Clip() { return eng::AssetRef<eng::AudioClip>(std::make_shared<eng::AudioClip>()); }

  sc_game* game = nullptr;
  sc_language* language = nullptr;
  windows* manager = nullptr;
  win_winner* window = nullptr;
};

// In the second case p2 leads with 9 kills, p1 and p3 share 7 and keep the order they were
// recorded in, and p0 comes last with 1. In the first, p5 is sixth and drops out.
TEST_F(WinnerWindowTest, TheTopFiveAreRankedByKillsTheEarlierOfEqualsFirst) {
  struct Case {
    const char* what;
    std::vector<int> kills;
    std::vector<std::string> top;
  } cases[] = {
      {"six with a tie", {9, 7, 7, 5, 3, 1}, {"p0", "p1", "p2", "p3", "p4"}},
      {"ties out of order", {1, 7, 9, 7}, {"p2", "p1", "p3", "p0"}},
      {"at or below -1000 never listed", {-1000, 0, -1001, -999}, {"p1", "p3"}},
      {"nobody", {}, {}},
  };
  for (const Case& c : cases) {
    // The same window serves every case, so a ranking left over from the case before would fail
    // the next one, most plainly the last, which expects an empty list.
    game->all_player_info.clear();
    for (size_t i = 0; i < c.kills.size(); ++i) Record("p" + std::to_string(i), 0, c.kills[i]);
    game->all_player_info.push_back(nullptr);  // a player who left
    manager->ActivateWindow(EnumWindow::winner);
    // SetUp sets only the manager's side of the link; opening the window has to supply the other.
    EXPECT_EQ(window->script_windows.get(), manager) << c.what;
    EXPECT_EQ(Top(), c.top) << c.what;
  }
}

TEST_F(WinnerWindowTest, TheWinnersNameInItsColourAndTheSoundByTheLocalTeam) {
  window->audio_source = Make("audio")->AddComponent<eng::AudioSource>();
  // Two separate clips, because the check below tells them apart by pointer alone.
  window->sound_win = Clip();
  window->sound_lose = Clip();
  sc_player_info* own = Record("Me", 0, 0);
  game->player_info = own;
  // Winning means that the local player's team number equals the winner's. Team -1 equals neither
  // team, so that player hears the losing sound.
  struct Case {
    int own_team, winner;
    bool won;
  } cases[] = {{0, 0, true}, {1, 0, false}, {-1, 0, false}, {1, 1, true}};
  for (const Case& c : cases) {
    own->team = c.own_team;
    game->team_winner = c.winner;
    manager->ActivateWindow(EnumWindow::winner);
    EXPECT_EQ(window->audio_source->clip.get(), (c.won ? window->sound_win : window->sound_lose).get())
        << "team " << c.own_team << " winner " << c.winner;
    EXPECT_EQ(window->lab_team->text, game->team[static_cast<size_t>(c.winner)]->team_name);
    // The style is read on the next line, so the test stops here if the label has none.
    ASSERT_TRUE(window->lab_team->gui_style);
    EXPECT_EQ(window->lab_team->gui_style->normal.textColor, game->team[static_cast<size_t>(c.winner)]->color->color);
  }
  EXPECT_EQ(window->lab_winner->text, "Winner");
  EXPECT_EQ(window->lab_top_player->text, "Top 5 players");
}

TEST_F(WinnerWindowTest, AtFullHdTheScaleIsAThousandWithThirtyPixelIconsAndFontTwenty) {
  // Kills of 4, 3 and 2 fix the rows as Ann, Bot, Zed, the order in which the icons and texts are
  // expected.
  sc_player_info* admin = Record("Ann", 0, 4);
  admin->admin = true;
  Record("Bot", 1, 3, false);
  // Team -1 matches neither team, yet the row is still expected, with its kills icon.
  sc_player_info* stray = Record("Zed", -1, 2);
  stray->platform = 5;  // past the platform icons
  window->icon_admin = Texture("admin");
  window->icon_bot = Texture("bot");
  window->icon_kills = Texture("kills");
  window->icon_platform = {Texture("pc")};
  // Fractions of the screen: a height of 0.05 on 1080 lines gives rows of 54 pixels.
  window->slot_size = {0.5f, 0.05f};
  window->pos_kills = 0.3f;
  manager->ActivateWindow(EnumWindow::winner);
  // The draw list read below is that of the last frame, so one has to run after the window opens.
  Frames(1);
  EXPECT_EQ(window->scale, 1000);
  EXPECT_FLOAT_EQ(window->current_icon_size, 30);
  // The captions are labels of their own; the table's texts are the rest.
  const auto table_text = [&](const eng::GUI::DrawCommand& cmd) {
    // Captions are recognised by their text alone, so no player here may be named like one of
    // them.
    return cmd.kind == eng::GUI::DrawKind::Label && cmd.text != window->lab_team->text &&
           cmd.text != window->lab_winner->text && cmd.text != window->lab_top_player->text;
  };
  std::vector<std::string> icons;
  for (const auto& cmd : eng::GUI::LastFrameDrawList().commands) {
    EXPECT_FALSE(table_text(cmd)) << "a text without a text style: " << cmd.text;
    // The exact width of 30 picks out the icons and passes over textures drawn at other sizes.
    if (cmd.kind == eng::GUI::DrawKind::Texture && cmd.texture && cmd.rect.width == 30) icons.push_back(cmd.texture->name);
  }
  // Each row's mark, then its kills icon; the stray platform number gives no mark.
  EXPECT_EQ(icons, (std::vector<std::string>{"admin", "kills", "bot", "kills", "kills"}));

  // Until now the table drew its icons but no texts. With a style present, the window sets its
  // font size itself and the next frame brings the texts.
  window->gui_style_text = std::make_shared<eng::GUIStyle>();
  Frames(1);
  EXPECT_EQ(window->gui_style_text->fontSize, 20);
  std::vector<std::string> texts;
  for (const auto& cmd : eng::GUI::LastFrameDrawList().commands)
    if (table_text(cmd)) {
      texts.push_back(cmd.text);
      EXPECT_EQ(cmd.font_size, 20) << cmd.text;
    }
  // Guards the access to the first text.
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Ann");
  // Row 0 starts one row below the table's top.
  for (const auto& cmd : eng::GUI::LastFrameDrawList().commands)
    if (table_text(cmd) && cmd.text == "Ann") {
      // 54 pixels, exactly one row's height, so the table's top lies at 0.
      EXPECT_FLOAT_EQ(cmd.rect.y, 1080 * 0.05f);
    }
}

}  // namespace
