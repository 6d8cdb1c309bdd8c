// The start of a battle and the arena as a player meets them at 1280x720: the scene loaded as
// the game loads it, the mouse through the window's event queue on the drawn buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_arena.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/windows.h"
#include "data/sc_info.h"
#include "engine/canvas/canvas.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/draw_list.h"
#include "engine/io/settings.h"
#include "engine/window/window.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

constexpr double kDt = 1.0 / 25;

class BattleStartWindowTest : public test::BattleSceneWindowFixture {
 protected:

  // The scene as the game loads it, with the language store every scene finds.
  void Load(const char* scene) {
    ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
    if (!eng::Object::Find("Language")) eng::Runtime::Get().CreateObject("Language")->AddComponent<sc_language>();
    game_ = eng::Object::Find("Game")->GetComponent<sc_game>();
    ASSERT_NE(game_, nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Window::Frame(kDt);
  }

  // A left click at a window pixel (y down from the top).
  void Click(float x, float y) {
    test::input::Motion(x, y);
    Frames(1);
    for (bool down : {true, false}) {
      test::input::Button(down, x, y);
      Frames(1);
    }
  }
  void Click(const gui_button2& b) {
    ASSERT_GT(b.rect.width, 0) << b.gameObject()->name << " was never drawn";
    Click(b.rect.x + b.rect.width / 2, b.rect.y + b.rect.height / 2);
    Frames(1);  // the press is read in the frame after the release
  }
  // A canvas element's middle (its rectangle counts y up from the bottom).
  void Click(const eng::RectTransform& r) {
    const eng::Rect s = r.screenRect();
    Click(s.x + s.width / 2, static_cast<float>(kH) - (s.y + s.height / 2));
  }

  // The shown button with this label, null when none is.
  static gui_button2* ButtonLabelled(const std::string& text) {
    for (const auto& o : eng::Runtime::Get().objects())
      if (o && o->activeInHierarchy())
        if (auto* b = o->GetComponent<gui_button2>(); b && b->enabled() && b->text == text) return b;
    return nullptr;
  }

  int Standing(int side) const {
    if (side >= static_cast<int>(game_->team.size())) return 0;
    int n = 0;
    for (const auto& r : game_->team[static_cast<size_t>(side)]->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) ++n;
    return n;
  }

  sc_game* game_ = nullptr;
};

// A first battle with the pre-battle pause on: the layout editor opens by itself and is
// closed with Back; the player's side forms up, the enemy waits at the "Fight" button however
// long the player waits, and comes when the button is clicked. Every soldier is placed a
// body's width from every other, the player too.
TEST_F(BattleStartWindowTest, ThePauseHoldsTheEnemyUntilFightIsClickedAndNobodyStandsInAnother) {
  eng::Settings::DeleteKey("open_button_opt");
  eng::Settings::SetInt("fight_time", 1);
  eng::Settings::SetInt("fight_scale", 100);  // fifty a side: many neighbours to measure
  eng::Settings::SetInt("game_mod", 9);
  Load("Fight_forest");
  PlayTheSetup();
  auto* manager = eng::Object::Find("Windows")->GetComponent<windows>();
  auto* fight = dynamic_cast<sc_fight*>(game_->scrip_fight.get());
  ASSERT_NE(fight, nullptr);
  Frames(10);
  ASSERT_EQ(manager->current_window, EnumWindow::button_opt) << "the editor opens over a first battle";
  gui_button2* back = ButtonLabelled("Back");
  ASSERT_NE(back, nullptr);
  Click(*back);
  Frames(2);
  ASSERT_EQ(manager->current_window, EnumWindow::none);

  // Where each soldier first stood, to measure the places the battle gave them.
  std::map<const sc_man*, eng::Vector3> placed;
  const auto note = [&] {
    for (const auto& r : game_->man)
      if (r && !placed.contains(r.get())) placed[r.get()] = r->transform()->position();
  };
  for (int i = 0; i < 150; ++i) {  // 6 s
    Frames(1);
    note();
  }
  ASSERT_NE(game_->script_man, nullptr) << "the player has his soldier";
  EXPECT_GT(Standing(0), 40) << "the player's side formed up";
  EXPECT_EQ(Standing(1), 0) << "the enemy waits for the player";
  sc_input* hud = game_->script_input.get();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->but_ready_fight && hud->but_ready_fight->gameObject()->activeInHierarchy());
  ASSERT_TRUE(hud->text_brt);
  EXPECT_EQ(hud->text_brt->text, "Fight");

  auto* ready = hud->but_ready_fight->GetComponent<eng::RectTransform>();
  ASSERT_NE(ready, nullptr);
  Click(*ready);
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    note();
  }
  EXPECT_GT(Standing(1), 40) << "the enemy came once Fight was clicked";
  EXPECT_FALSE(hud->but_ready_fight->gameObject()->activeSelf());

  // A soldier's collider is 0.6 m across.
  float closest = 1e9f;
  for (auto a = placed.begin(); a != placed.end(); ++a)
    for (auto b = std::next(a); b != placed.end(); ++b) {
      const float dx = a->second.x - b->second.x, dz = a->second.z - b->second.z;
      closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
    }
  EXPECT_GT(placed.size(), 80u);
  EXPECT_GE(closest, 0.6f) << "two soldiers were placed inside each other";
}

// The arena: the bot show, then the entry panel with its texts; a bet and the fight button
// clicked where they are drawn take the money and field the player against opponents,
// without the clicks turning the spectator's view.
TEST_F(BattleStartWindowTest, TheArenaPanelsButtonsBetAndFieldThePlayer) {
  // Entered as the command line enters it: the novices' tournament handed over, no campaign.
  eng::Object* record = eng::Runtime::Get().CreateObject("FightInfo");
  record->SurviveSceneChanges();
  record->AddComponent<sc_fight_info>()->arena = 1;
  Load("NewArena");
  auto* arena = eng::Object::Find("Arena")->GetComponent<sc_arena>();
  ASSERT_NE(arena, nullptr);
  Frames(5 * 25 + 10);
  ASSERT_TRUE(arena->gui && arena->gui->gameObject()->activeInHierarchy()) << "the entry panel opens";
  EXPECT_EQ(game_->script_man, nullptr) << "the player watches the show";
  sc_info* info = game_->script_info.get();
  ASSERT_NE(info, nullptr);
  const int money = info->money;
  EXPECT_EQ(arena->lab_money->text, std::to_string(money));
  EXPECT_EQ(arena->lab_payment->text, "payment - 300");
  EXPECT_EQ(arena->lab_profit->text, "profit - 3000");
  EXPECT_EQ(arena->lab_bet->text, "Make a bet on yourself");
  EXPECT_EQ(arena->but_fight->text, "Fight");
  EXPECT_EQ(arena->but_exit->text, "Exit");
  ASSERT_GE(money, 300 + 500) << "a player without a campaign can enter and bet";
  // Each caption of the panel is drawn inside its own place: the purse, the fee, the prize
  // and the bet line one under another, not written over each other.
  const eng::GUI::DrawList& drawn = eng::GUI::LastFrameDrawList();
  for (const std::string& text : {arena->lab_money->text, arena->lab_payment->text, arena->lab_profit->text,
                                  arena->lab_bet->text, std::string("500"), std::string("2500"), std::string("5000"),
                                  std::string("Fight"), std::string("Exit")}) {
    SCOPED_TRACE(text);
    bool found = false;
    for (const eng::GUI::DrawCommand& c : drawn.commands) {
      if (c.text != text || c.lines.empty()) continue;
      found = true;
      for (const eng::GUI::TextLine& line : c.lines) {
        EXPECT_GE(line.position.y, c.rect.y - 2);
        EXPECT_LE(line.position.y + line.height, c.rect.y + c.rect.height + 2) << "font " << c.font_size;
        EXPECT_LE(line.width, c.rect.width + 2);
      }
    }
    EXPECT_TRUE(found) << "drawn";
  }
  Capture("arena_entry_panel.png");

  const eng::Transform* watched = game_->script_camera ? game_->script_camera->target.get() : nullptr;
  Click(*arena->but_bet_500);
  EXPECT_EQ(arena->bet, 500);
  EXPECT_EQ(info->money, money - 500);
  EXPECT_FALSE(arena->gui_bet->gameObject()->activeSelf()) << "one bet a tournament";
  if (game_->script_camera) {
    EXPECT_EQ(game_->script_camera->target.get(), watched) << "the click was the button's, not the view's";
  }

  Click(*arena->but_fight);
  EXPECT_EQ(info->money, money - 500 - 300);
  EXPECT_FALSE(arena->gui->gameObject()->activeSelf());
  Frames(4 * 25);
  sc_man* me = game_->script_man.get();
  ASSERT_NE(me, nullptr) << "the player has a soldier in the first round";
  EXPECT_FALSE(me->death);
  EXPECT_EQ(me->team, 0);
  EXPECT_GT(Standing(1), 0) << "an opponent stands against him";
  EXPECT_TRUE(arena->start_fight) << "the round is fought";
  EXPECT_EQ(arena->lab_info->text, "Eliminate all opponents");
  EXPECT_TRUE(arena->input_canvas_ob->gameObject()->activeSelf()) << "his controls are shown";
}

// A kill in the arena is no campaign experience (the arena plays the campaign battle mode):
// the player's character gains no level and no level window opens over the fight.
TEST_F(BattleStartWindowTest, AnArenaKillGivesNoLevelAndOpensNoWindow) {
  eng::Object* record = eng::Runtime::Get().CreateObject("FightInfo");
  record->SurviveSceneChanges();
  record->AddComponent<sc_fight_info>()->arena = 1;
  Load("NewArena");
  auto* arena = eng::Object::Find("Arena")->GetComponent<sc_arena>();
  ASSERT_NE(arena, nullptr);
  sc_info* info = game_->script_info.get();
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(info->skill_info->experience_max.empty());
  // The player's character one point short of his next level, as a campaign may hand him in.
  if (!info->player_unit) {
    info->player_unit = std::make_shared<ClassGlobalUnit>();
    info->player_unit->player = true;
  }
  ClassGlobalUnit& hero = *info->player_unit;
  if (!hero.skills) hero.skills = std::make_shared<ClassSkills>();
  const auto& table = info->skill_info->experience_max;
  hero.skills->experience = table[std::clamp<size_t>(static_cast<size_t>(std::max(hero.level - 1, 0)), 0, table.size() - 1)] - 1;
  const int level = hero.level, experience = hero.skills->experience;

  Frames(5 * 25 + 10);
  Click(*arena->but_fight);
  Frames(3 * 25);
  sc_man* me = game_->script_man.get();
  ASSERT_NE(me, nullptr);
  ASSERT_TRUE(arena->start_fight);
  ASSERT_EQ(game_->team[1]->man.size(), 1u) << "the novices' first round is one against one";
  auto* rival = dynamic_cast<sc_man*>(game_->team[1]->man[0].get());
  ASSERT_NE(rival, nullptr);
  // He stands still at arm's length before the player, one blow from falling.
  if (auto* bot = rival->script_bot.get()) bot->SetEnabled(false);
  sc_camera2* rig = game_->script_camera.get();
  ASSERT_NE(rig, nullptr);
  const float yaw = rig->rotate_x * eng::Mathf::Deg2Rad;
  const eng::Vector3 ahead(std::sin(yaw), 0, std::cos(yaw));
  rival->transform()->SetPosition(me->transform()->position() + ahead * 1.2f);
  rival->transform()->SetRotation(eng::Quaternion::Euler(0, rig->rotate_x + 180, 0));
  rival->health = 20;

  // What his weapon skills hold before the blow.
  const auto skill_experience = [&] {
    long long sum = 0;
    if (me->unit && me->unit->skills)
      for (const auto& k : me->unit->skills->skill)
        if (k) sum += k->experience + 1000LL * k->score;
    return sum;
  };
  const long long skills = skill_experience();

  test::input::Motion(kW / 2.0f, kH / 2.0f);
  test::input::Button(true, kW / 2.0f, kH / 2.0f);
  for (int i = 0; i < 4 * 25 && !rival->death; ++i) Frames(1);
  test::input::Button(false, kW / 2.0f, kH / 2.0f);
  Frames(2);
  ASSERT_TRUE(rival->death) << "the held button cut him down";
  EXPECT_EQ(arena->kills, 1);
  Frames(10);
  auto* manager = eng::Object::Find("Windows")->GetComponent<windows>();
  EXPECT_EQ(manager->current_window, EnumWindow::none) << "no window opened over the arena";
  EXPECT_EQ(hero.level, level) << "no level from a tournament's kill";
  EXPECT_EQ(hero.skills->experience, experience);
  EXPECT_EQ(skill_experience(), skills) << "nor weapon skill";
}

}  // namespace
