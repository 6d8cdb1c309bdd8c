// A lord task on the campaign map in a real window: a task bound as a loaded slot binds it
// shows its panel under the top bar and its marker over the town; a click on the panel asks
// the campaign windows for the task (button 8); once the garrison is full the next check
// writes "Task completed" and the standing lines into the info feed and the panel goes.
// Needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_help.h"
#include "interface/widgets/gui_button2.h"
#include "data/sc_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "menu/scenes.h"
#include "menu/widgets/ui_feeds.h"
#include "support/battlefield_fixture.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class TaskWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Settings::SetInt("save_index", 0);
    ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    Window::Frame(1.0 / 60);
    hands.Frames(3);
    eng::Object* o = eng::Object::Find("GlobalGame");
    ASSERT_NE(o, nullptr);
    game = o->GetComponent<sc_global_game>();
    ASSERT_TRUE(game && game->script_unit && game->script_global_input && game->script_info);
    input = game->script_global_input.get();
    test::KeepArmiesHome(*game);
  }
  // Whether a shown line of the canvas feed holds `text`.
  bool FeedShows(const std::string& text) const {
    const ui_info* feed = input->info.get();
    if (!feed) return false;
    for (const auto& e : feed->element)
      if (e && e->gameObject()->activeInHierarchy() && e->text && e->text->text.find(text) != std::string::npos)
        return true;
    return false;
  }

  test::PlayerInput hands;
  sc_global_game* game = nullptr;
  sc_global_input* input = nullptr;
};

TEST_F(TaskWindowTest, TheTaskPanelShowsAsksAndGoesWhenTheTaskIsDone) {
  hands.Frames(70);  // the start's own task binding has run
  ASSERT_TRUE(input->rect_transform_task);
  eng::Transform* panel = input->rect_transform_task.get();
  EXPECT_FALSE(panel->gameObject()->activeInHierarchy()) << "a new campaign has no task";
  sc_global_unit* town = nullptr;
  for (const auto& b : game->buildings)
    if (b && b->global_unit && b->global_unit->type == 1 && b->global_unit->unit_count > 0) {
      town = b.get();
      break;
    }
  ASSERT_NE(town, nullptr);
  auto* rect = panel->gameObject()->GetComponent<eng::RectTransform>();
  ASSERT_NE(rect, nullptr);
  game->timer5 = -1e9f;  // the check comes when the test asks for it
  const eng::Image before = Capture("task_none.png");

  ClassSaveInfo& s = *game->script_info->save_info;
  s.task_info = "Lord task: fill up the garrison of " + town->global_unit->name_text;
  s.task_type = 2;
  s.task_castle = town->index;
  s.task_time = 500;
  s.task_num = town->global_unit->unit_count + 1;
  game->LoadTask();
  hands.Frames(2);
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  ASSERT_TRUE(game->target_task) << "the marker over the town";
  EXPECT_TRUE(game->target_task->gameObject()->activeInHierarchy());
  EXPECT_NEAR(game->target_task->position().x, town->transform()->position().x, 0.01f);
  EXPECT_TRUE(town->player_controll);
  const eng::Image shown = Capture("task_panel.png");
  const eng::Rect r = rect->screenRect();
  const int cx = static_cast<int>(r.x + r.width / 2), cy = kH - static_cast<int>(r.y + r.height / 2);
  ASSERT_GT(shown.width, 0);
  EXPECT_NE(shown.Rgba(cx, cy), before.Rgba(cx, cy)) << "the panel is drawn under the top bar";

  // A click on the panel is no map tap: the campaign windows are asked for the task.
  hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
  EXPECT_EQ(game->script_windows->last_button, 8);
  EXPECT_FALSE(game->script_unit_move->move) << "the army stays";
  // The help window shows the task's text alone; Back returns to the running map.
  global_windows* w = game->script_windows.get();
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::help1));
  const ClassGWSit* entry = w->Entry(w->current_window);
  gwn_help* help = entry && entry->window ? entry->window->gameObject()->GetComponent<gwn_help>() : nullptr;
  ASSERT_TRUE(help && help->button_back);
  hands.Click(help->button_back->rect);
  EXPECT_EQ(w->current_window, -1) << "nothing shown";
  EXPECT_FALSE(game->pause);

  // The garrison is full: the next check ends the task.
  s.task_num = town->global_unit->unit_count;
  const int respect = game->script_info->respect;
  game->timer5 = 4.99f;
  for (int i = 0; i < 300 && !FeedShows("Task completed"); ++i) hands.Frames(1);
  EXPECT_TRUE(FeedShows("Task completed"));
  EXPECT_TRUE(FeedShows("Respect"));
  EXPECT_EQ(game->script_info->respect, respect + 10);
  // The lines stack downwards, one under the other, not drawn over each other.
  hands.Frames(3);
  std::vector<float> tops;
  for (const auto& e : input->info->element)
    if (e && e->gameObject()->activeInHierarchy())
      if (auto* line = e->gameObject()->GetComponent<eng::RectTransform>()) tops.push_back(line->screenRect().y);
  ASSERT_GE(tops.size(), 3u);
  for (size_t i = 1; i < tops.size(); ++i) EXPECT_LE(tops[i], tops[i - 1] - 20) << "line " << i;
  EXPECT_EQ(s.task_type, 0);
  EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
  EXPECT_FALSE(game->target_task);
  EXPECT_FALSE(town->player_controll);
  Capture("task_done_info.png");
}

}  // namespace BANNERET_UNIT
