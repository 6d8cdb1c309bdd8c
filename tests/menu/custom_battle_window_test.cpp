// The custom battle's set-up window in the real battle scene, played with the mouse and the
// keyboard: both starting sides shown, a clan added, a count and the catapults typed, Play,
// and the battle driver fielding what the window showed.
#include <gtest/gtest.h>

#include <string>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "data/records/units.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectables.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/gui/draw_list.h"
#include "engine/io/settings.h"
#include "menu/widgets/wn_custom_battle.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

class CustomBattleWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Settings::SetInt("game_mod", 9);
    eng::Settings::SetInt("open_button_opt", 1);  // no layout editor after Play
    eng::Settings::SetInt("fight_scale", 300);    // room for every soldier of both sides
  }
  // A click in the middle of a canvas element where the canvas drew it.
  void ClickOn(const eng::Component* c) {
    ASSERT_NE(c, nullptr);
    const eng::Rect r = c->GetComponent<eng::RectTransform>()->screenRect();
    hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
  }
  // A field emptied with Backspace and typed again, then Return.
  void Retype(eng::UI::InputField* field, const std::string& text) {
    ASSERT_NE(field, nullptr);
    ClickOn(field);
    for (size_t i = 0, n = field->text.size(); i < n; ++i) hands.Key(SDLK_BACKSPACE);
    hands.Type(text);
    hands.Key(SDLK_RETURN);
  }
  static int Total(const wn_custom_battle::Side& side) {
    int n = 0;
    for (const auto& entry : side)
      for (const auto& u : entry->unit) n += u->count_alive;
    return n;
  }

  test::PlayerInput hands;
};

TEST_F(CustomBattleWindowTest, PlayFieldsTheSidesAsTheWindowShowsThem) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  for (int i = 0; i < 5 && !wn_custom_battle::Open(); ++i) hands.Frames(1);
  wn_custom_battle* w = wn_custom_battle::Open();
  ASSERT_NE(w, nullptr) << "a custom battle opens on its set-up window";
  auto* game = eng::Object::Find("Game")->GetComponent<sc_game>();
  EXPECT_TRUE(game->pause) << "nothing moves before Play";
  hands.Frames(12);  // the rows, one a frame

  // The starting sides: side 0 led by the player's character, both sides' totals shown.
  ASSERT_EQ(w->FU_0.size(), 1u);
  ASSERT_EQ(w->FU_1.size(), 1u);
  ASSERT_TRUE(w->FU_0[0]->player);
  ASSERT_GE(w->FU_0[0]->unit.size(), 2u);
  EXPECT_EQ(w->FU_0[0]->unit[0]->count_alive, 1);
  ASSERT_EQ(w->clan_element_0.size(), 1u);
  ASSERT_EQ(w->clan_element_0[0]->unit_element.size(), w->FU_0[0]->unit.size());
  EXPECT_EQ(w->text_count[0]->text, std::to_string(Total(w->FU_0)));
  EXPECT_EQ(w->text_count[1]->text, std::to_string(Total(w->FU_1)));
  // Each unit's choice reads whole on its plate ("Swordsman Expert - Rus", not "Swordsman
  // Expert -" with the clan cut off), once its list is filled (a choice a frame).
  const auto captions_filled = [&] {
    for (const auto* side : {&w->clan_element_0, &w->clan_element_1})
      for (const auto& clan : *side)
        for (const auto& unit : clan->unit_element)
          if (!unit->drop_down || !unit->drop_down->captionText || unit->drop_down->captionText->text.empty())
            return false;
    return true;
  };
  for (int i = 0; i < 300 && !captions_filled(); ++i) hands.Frames(1);
  ASSERT_TRUE(captions_filled());
  hands.Frames(1);
  for (const auto* side : {&w->clan_element_0, &w->clan_element_1})
    for (const auto& clan : *side)
      for (const auto& unit : clan->unit_element) {
        const eng::UI::Text* caption = unit->drop_down ? unit->drop_down->captionText.get() : nullptr;
        ASSERT_NE(caption, nullptr);
        SCOPED_TRACE(caption->text);
        std::string shown;
        for (const eng::GUI::DrawCommand& c : eng::GUI::LastFrameDrawList().commands)
          if (c.kind == eng::GUI::DrawKind::CanvasText && c.text == caption->text && shown.empty())
            for (const eng::GUI::TextLine& line : c.lines)
              for (const eng::GUI::TextRun& run : line.runs) shown += (shown.empty() ? "" : " ") + run.text;
        std::erase(shown, ' ');
        std::string whole = caption->text;
        std::erase(whole, ' ');
        EXPECT_EQ(shown, whole);
      }
  Capture("custom_battle_setup.png");

  // "+" on the enemy's side adds clan 1 with one unit of type 0, a hundred strong.
  ClickOn(w->button_plus[1].get());
  hands.Frames(4);
  ASSERT_EQ(w->FU_1.size(), 2u);
  EXPECT_EQ(w->FU_1[1]->clan, 1);
  ASSERT_EQ(w->FU_1[1]->unit.size(), 1u);
  EXPECT_EQ(w->FU_1[1]->unit[0]->type, 0);
  EXPECT_EQ(w->FU_1[1]->unit[0]->count_alive, 100);
  EXPECT_EQ(w->clan_element_1.size(), 2u);

  // A count typed into side 0's second unit, and no catapults on either side.
  Retype(w->clan_element_0[0]->unit_element[1]->count.get(), "7");
  EXPECT_EQ(w->FU_0[0]->unit[1]->count_alive, 7);
  Retype(w->catapults_count[0].get(), "0");
  Retype(w->catapults_count[1].get(), "0");
  hands.Frames(1);
  EXPECT_EQ(w->text_count[0]->text, std::to_string(Total(w->FU_0)));
  Capture("custom_battle_setup_edited.png");
  const int total = Total(w->FU_0) + Total(w->FU_1);

  PlayTheSetup();
  auto* fight = dynamic_cast<sc_fight*>(game->scrip_fight.get());
  ASSERT_NE(fight, nullptr);
  ASSERT_EQ(fight->FU_0.size(), 1u);
  EXPECT_EQ(fight->FU_0[0], w->FU_0[0]) << "the driver holds the window's own entries";
  EXPECT_EQ(fight->FU_1.size(), 2u);
  EXPECT_EQ(fight->catapults_0, 0);
  EXPECT_EQ(fight->catapults_1, 0);
  for (int i = 0; i < 10 && !fight->load_units; ++i) hands.Frames(1);
  ASSERT_TRUE(fight->load_units) << "the driver took the sides";
  EXPECT_EQ(fight->unit_all_scale, total) << "every soldier the window counted";
  for (int i = 0; i < 300 && !game->script_man; ++i) hands.Frames(1);
  EXPECT_TRUE(game->script_man) << "the player's character took the field";
}

}  // namespace BANNERET_UNIT
