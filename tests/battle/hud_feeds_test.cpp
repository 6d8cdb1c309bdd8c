// The HUD's immediate-mode indicators: the damage feed's entry timeline, the texts the
// battle manager gives it, the radial weapon selector's slots and choice, the team score
// bar's sides, the flipping texture and the kill rows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/feeds/gui_damage.h"
#include "battle/hud/sc_input.h"
#include "combat_fixture.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/canvas/canvas.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

namespace GUI = eng::GUI;
using eng::Vector2;
using GUI::DrawKind;

// Helpers shared by the indicator tests. A test places a widget, hands it textures and styles,
// runs Frame and then reads the recorded draw commands back. Commands are matched by texture
// reference, so a separate Tex call for each role tells an icon from a background even though the
// pixels are the same.
class HudFeedsTest : public test::GuiFixture {
 protected:
  static eng::AssetRef<eng::Texture> Tex() {
    // Two by two pixels at four bytes each need exactly these 16 bytes.
    return eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  }
  static std::shared_ptr<eng::GUIStyle> Style() {
    auto s = std::make_shared<eng::GUIStyle>();
    s->name = "feed";
    s->normal.textColor = eng::Color::white();
    return s;
  }
  // Returns the texture commands that use t, in drawing order, which lets a test check what lies
  // under what. The pointers lead into the draw list itself, so they have to be used before the
  // next Frame changes that list.
  static std::vector<const GUI::DrawCommand*> Of(const eng::AssetRef<eng::Texture>& t) {
    std::vector<const GUI::DrawCommand*> out;
    for (const GUI::DrawCommand& c : Drawn().commands)
      if (c.kind == DrawKind::Texture && c.texture == t) out.push_back(&c);
    return out;
  }
  // The whole chain down to current_texture is built here, so a slot can be drawn without loading
  // anything. The default leaves the icon reference empty, which is enough for tests that look at
  // the slots alone.
  static std::shared_ptr<ClassWeapon> Weapon(const eng::AssetRef<eng::Texture>& icon = {}) {
    auto w = std::make_shared<ClassWeapon>();
    w->info = std::make_shared<ClassObject>();
    w->info->image_res = std::make_shared<ResourcesTexture>();
    w->info->image_res->current_texture = icon;
    return w;
  }
};

// Frames of 1/8 s keep the sums exact.
constexpr double kStep = 0.125;

// An entry starts with timer 0.5 and position 0. At 1/8 s a frame the timer needs four frames to
// run out, then the position grows by 0.125 a frame while the opacity falls one and a half times
// as fast: at position 0.25 it is 1 - 1.5 x 0.25 = 0.625.
TEST_F(HudFeedsTest, AHitStandsHalfASecondRisesHalfASecondAndTheFeedSwitchesOff) {
  auto* feed = Widget<gui_damage>("feed", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
  feed->update = true;
  feed->texture = {Tex(), Tex()};
  feed->gui_style = Style();
  feed->AddElement(1, "40%");
  ASSERT_EQ(feed->element.size(), 1u);
  EXPECT_EQ(feed->element[0]->image, feed->texture[1]);
  EXPECT_EQ(feed->element[0]->icon, 1);
  EXPECT_TRUE(feed->enabled());

  // The fourth row has both timer and position at 0: the frame that uses up the waiting time does
  // not yet lift the entry. The last row sits exactly at half a unit and the entry is still there,
  // so the limit itself does not remove it.
  struct Step {
    float timer, position, alpha;
  } steps[] = {
      {0.375f, 0, 1},       {0.25f, 0, 1},      {0.125f, 0, 1},       {0, 0, 1},
      {0, 0.125f, 0.8125f}, {0, 0.25f, 0.625f}, {0, 0.375f, 0.4375f}, {0, 0.5f, 0.25f},
  };
  int frame = 0;
  for (const Step& s : steps) {
    // Frames are counted from 1, so a failure reports the same number as the row's place in the
    // table.
    SCOPED_TRACE(++frame);
    Frame({}, kStep);
    ASSERT_EQ(feed->element.size(), 1u);
    EXPECT_FLOAT_EQ(feed->element[0]->timer, s.timer);
    EXPECT_FLOAT_EQ(feed->element[0]->position, s.position);
    EXPECT_FLOAT_EQ(feed->element[0]->alpha, s.alpha);
  }
  // Drawn lifted by position x scale, at the entry's opacity; the text likewise.
  const float scale = (1920 + 1080) / 3;
  const auto icons = Of(feed->texture[1]);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_FLOAT_EQ(icons[0]->rect.x, 960);
  // The scale is 3000 / 3 = 1000, so half a unit of position lifts the icon by 500 pixels, from
  // 540 to 40.
  EXPECT_FLOAT_EQ(icons[0]->rect.y, 540 - 0.5f * scale);
  EXPECT_FLOAT_EQ(icons[0]->rect.width, 192);
  EXPECT_FLOAT_EQ(icons[0]->tint.a, 0.25f);
  const auto* text = Drawn().Find(DrawKind::Label, "40%");
  ASSERT_NE(text, nullptr);
  EXPECT_FLOAT_EQ(text->rect.y, 540 - 0.5f * scale);
  EXPECT_EQ(text->font_size, 10);  // (0 + 1) x 1000 / 100

  // The ninth frame would take the position to 0.625, past the half unit, so the entry is dropped.
  // With the list empty the feed disables itself, and one more frame confirms that no text is left
  // behind.
  Frame({}, kStep);
  EXPECT_TRUE(feed->element.empty());
  EXPECT_FALSE(feed->enabled());
  Frame({}, kStep);
  EXPECT_EQ(Drawn().Find(DrawKind::Label, "40%"), nullptr);
}

// Adding an entry cuts short the wait of the one before it. After one frame the first timer would
// be 0.375, yet the second AddElement sets it to 0, so the first starts to rise while the second
// begins its own half second.
TEST_F(HudFeedsTest, ASecondHitStartsTheFirstRisingAndTheRemovalSkipsTheNextEntryThatFrame) {
  auto* feed = Widget<gui_damage>("feed", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
  feed->update = true;
  feed->AddElement(0, "first");
  Frame({}, kStep);
  feed->AddElement(0, "second");
  ASSERT_EQ(feed->element.size(), 2u);
  EXPECT_EQ(feed->element[0]->timer, 0);
  EXPECT_EQ(feed->element[1]->timer, 0.5f);

  // Four frames of 1/8 s lift the first entry to exactly 0.5 and use up the second entry's timer
  // in the same frame. That sets up the next frame, in which one entry leaves while the other is
  // due to rise.
  for (int i = 0; i < 4; ++i) Frame({}, kStep);
  ASSERT_EQ(feed->element.size(), 2u);
  EXPECT_FLOAT_EQ(feed->element[0]->position, 0.5f);
  EXPECT_FLOAT_EQ(feed->element[1]->timer, 0);
  // The first one passes half a unit and goes; the second, moved into its place, waits.
  Frame({}, kStep);
  ASSERT_EQ(feed->element.size(), 1u);
  EXPECT_EQ(feed->element[0]->text, "second");
  EXPECT_FLOAT_EQ(feed->element[0]->position, 0);
  // The second entry's rise starts one frame late because of the removal, then goes on at the
  // usual 0.125 a frame.
  Frame({}, kStep);
  EXPECT_FLOAT_EQ(feed->element[0]->position, 0.125f);
}

// The update flag is left unset here. Twelve frames make 1.5 s, longer than a whole entry life of
// about one second, so an unchanged timer of 0.5 shows that the entry's clock is stopped and not
// just slow.
TEST_F(HudFeedsTest, EntriesStandStillWhileTheFeedDoesNotUpdate) {
  auto* feed = Widget<gui_damage>("feed", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
  feed->AddElement(5, "");  // no icon at that index: only the text is kept
  for (int i = 0; i < 12; ++i) Frame({}, kStep);
  ASSERT_EQ(feed->element.size(), 1u);
  EXPECT_FALSE(feed->element[0]->image);
  EXPECT_EQ(feed->element[0]->timer, 0.5f);
  EXPECT_TRUE(feed->enabled());
}

// The position is always taken as fractions of 1920 x 1080, giving (960, 270). The size is 0.1 x
// 1920 by 0.2 x 1080 in the plain case and 0.1 and 0.2 of the 1000 pixel unit with proporce.
// Centring moves the corner back by half the size: 960 - 96 = 864 and 270 - 108 = 162.
TEST_F(HudFeedsTest, TheFeedRectangleFollowsTheScreenTheScaleAndTheCentre) {
  struct Case {
    const char* what;
    bool proporce, center;
    eng::Rect rect;
  } cases[] = {
      {"screen fractions", false, false, {960, 270, 192, 216}},
      {"scale units", true, false, {960, 270, 100, 200}},
      {"centred", false, true, {864, 162, 192, 216}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* feed = Widget<gui_damage>(c.what, {0.5f, 0.25f, 0}, {0.1f, 0.2f, 1});
    feed->proporce = c.proporce;
    feed->center = c.center;
    feed->font_position = {0.5f, 0.25f};
    feed->AddElement(0, "x");
    Frame();
    EXPECT_EQ(feed->rect.x, c.rect.x);
    EXPECT_EQ(feed->rect.y, c.rect.y);
    EXPECT_FLOAT_EQ(feed->rect.width, c.rect.width);
    EXPECT_FLOAT_EQ(feed->rect.height, c.rect.height);
    // font_pos is measured inside the rectangle, so it depends on the size alone: centring the
    // feed moves the corner but leaves this value as it was.
    EXPECT_FLOAT_EQ(feed->font_pos.x, c.rect.width * 0.5f);
    EXPECT_FLOAT_EQ(feed->font_pos.y, c.rect.height * 0.25f);
    // Each case makes its own widget, and switching it off keeps it out of the frames of the cases
    // that follow.
    feed->gameObject()->SetActive(false);
  }
}

// The shadow has to be the first of the two labels, because later commands are drawn over earlier
// ones and the black copy would otherwise cover the text. Its shift is 2 x 3000 x 0.0005 = 3
// pixels on both axes.
TEST_F(HudFeedsTest, ShadowedTextsGetABlackCopyMovedByTheShadowSize) {
  auto* feed = Widget<gui_damage>("feed", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
  feed->gui_style = Style();
  feed->Shadow = true;
  feed->shadow_size = 2;
  feed->AddElement(0, "12%");
  Frame();
  const auto labels = Drawn().All(DrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  const float s = 2 * (1920 + 1080) * 0.0005f;
  EXPECT_FLOAT_EQ(labels[0]->rect.x, 960 + s);
  EXPECT_FLOAT_EQ(labels[0]->rect.y, 540 + s);
  EXPECT_FLOAT_EQ(labels[0]->text_color.r, 0);
  EXPECT_FLOAT_EQ(labels[1]->rect.x, 960);
  EXPECT_FLOAT_EQ(labels[1]->text_color.r, 1);
}

// ---- weapon selector ----

TEST_F(HudFeedsTest, SlotSizeTakesTheScreenUnitForShortListsAndTheRingFormulaFromFour) {
  struct Case {
    int weapons;
    float side;
  } cases[] = {
      {1, 10},
      {3, 10},  // 0.1 x 1000 / 10
      {4, 0.1f * 1080 / (2 * std::sin(3.14159265f / 4)) / (0.2f * 16 + 4)},
      {6, 0.1f * 1080 / (2 * std::sin(3.14159265f / 6)) / (0.2f * 36 + 6)},
  };
  // Up to three weapons the side stays at 10. From four it follows the ring: for four, 108 / (2 x
  // 0.7071) = 76.4, divided by 3.2 + 4 = 7.2, gives about 10.6; for six, 108 / 1 divided by 13.2
  // gives about 8.2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapons);
    auto* sel = Widget<gui_weapon_new>("selector", {0.5f, 0.5f, 0});
    sel->texture = Tex();
    for (int i = 0; i < c.weapons; ++i) sel->weapon.push_back(Weapon());
    Frame();
    const auto buttons = Drawn().All(DrawKind::Button);
    ASSERT_EQ(buttons.size(), static_cast<size_t>(c.weapons));
    // The button width is the plain side for the chosen slot too; the factor of 1.3 shows in the
    // background texture.
    for (const auto* b : buttons) EXPECT_NEAR(b->rect.width, c.side, 1e-3f);
    // The chosen slot's background is drawn larger.
    const auto faces = Of(sel->texture);
    ASSERT_EQ(faces.size(), static_cast<size_t>(c.weapons));
    // Slot 0 is the chosen one because select_num is left at its starting value.
    EXPECT_NEAR(faces[0]->rect.width, 1.3f * c.side, 1e-3f);
    // A single weapon has no second background, so reading faces[1] would run past the end.
    if (c.weapons > 1) {
      EXPECT_NEAR(faces[1]->rect.width, c.side, 1e-3f);
    }
    // The button count covers the whole draw list, so a selector left active would add its slots
    // to the next case.
    sel->gameObject()->SetActive(false);
  }
}

// The angles run from 180 degrees in steps of 60. A slot's corner is the centre less half its
// side, plus 60 x (1 + sin) across and 60 x cos down. At 120 degrees that is 60 x 1.866 to the
// right and 30 up. The chosen slot uses half of its enlarged side, 65, so it grows around its own
// middle.
TEST_F(HudFeedsTest, SlotsLieOnAHalfCircleRightOfTheCentreWithTheIconInTheMiddle) {
  auto* sel = Widget<gui_weapon_new>("selector", {0.5f, 0.5f, 0});
  sel->slot_size = 1;  // side 100, ring radius 100 x 3 x 0.2 = 60
  sel->weapon_size = 0.5f;
  sel->select_num = 1;
  const auto icon = Tex();
  sel->weapon = {Weapon(), Weapon(icon), Weapon()};
  Frame();
  const auto buttons = Drawn().All(DrawKind::Button);
  ASSERT_EQ(buttons.size(), 3u);
  struct Slot {
    float x, y;
  } slots[] = {
      {960 - 50 + 60, 540 - 50 - 60},                              // 180: top
      {960 - 65 + 60 * (1 + std::sqrt(3.0f) / 2), 540 - 65 - 30},  // 120, chosen (side 130)
      {960 - 50 + 60 * (1 + std::sqrt(3.0f) / 2), 540 - 50 + 30},  // 60
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(buttons[i]->rect.x, slots[i].x, 1e-2f);
    EXPECT_NEAR(buttons[i]->rect.y, slots[i].y, 1e-2f);
    // The buttons are fully transparent: what the player sees comes from the textures, and the
    // button is there to take the touch.
    EXPECT_FLOAT_EQ(buttons[i]->tint.a, 0);
  }
  const auto icons = Of(icon);
  ASSERT_EQ(icons.size(), 1u);
  // The icon takes weapon_size of the enlarged side, 0.5 x 130 = 65, and the remaining 65 pixels
  // are split evenly, which gives the 32.5 offset below.
  EXPECT_NEAR(icons[0]->rect.width, 65, 1e-3f);
  EXPECT_NEAR(icons[0]->rect.x, slots[1].x + 32.5f, 1e-2f);
}

// An index past the end is corrected during the frame: 7 with three weapons becomes 2. That
// correction does not count as a choice, so selected stays false. A real choice needs gui_enable,
// select and a finger on a slot together.
TEST_F(HudFeedsTest, TheChoiceIsPulledBackToTheLastSlotAndATouchOnASlotChoosesIt) {
  auto* sel = Widget<gui_weapon_new>("selector", {0.5f, 0.5f, 0});
  sel->slot_size = 1;
  sel->texture_select = Tex();
  sel->weapon = {Weapon(), Weapon(), Weapon()};
  sel->select_num = 7;
  Frame();
  EXPECT_EQ(sel->select_num, 2);
  EXPECT_FALSE(sel->selected);
  const auto frames = Of(sel->texture_select);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_NEAR(frames[0]->rect.width, 130, 1e-3f);

  // Slot 0 lies at (970, 430), 100 on a side.
  struct Case {
    const char* what;
    Vector2 at;
    bool gui_enable, select;
    bool selected;
  } cases[] = {
      {"outside every slot", {100, 100}, true, true, false},
      {"touches switched off", {1020, 480}, false, true, false},
      {"choosing switched off", {1020, 480}, true, false, false},
      {"on slot 0", {1020, 480}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The chosen slot is put back to 2 before each case, so slot 0 has its plain side of 100 and
    // the touch at (1020, 480) hits its exact middle.
    sel->select_num = 2;
    sel->selected = false;
    sel->select = c.select;
    sc_info_simple::gui_enable = c.gui_enable;
    Frame({Begin(c.at)});
    // Cancelling the finger ends the touch, so the next case begins with none held down.
    Frame({Cancel()});
    EXPECT_EQ(sel->selected, c.selected);
    EXPECT_EQ(sel->select_num, c.selected ? 0 : 2);
  }
  // This switch is static and outlives the test, and one of the cases may have left it off.
  sc_info_simple::gui_enable = true;
}

TEST_F(HudFeedsTest, ResetEmptiesTheSelector) {
  auto* sel = Widget<gui_weapon_new>("selector", {0.5f, 0.5f, 0});
  sel->weapon = {Weapon(), Weapon()};
  sel->select_num = 1;
  sel->Reset();
  EXPECT_TRUE(sel->weapon.empty());
  EXPECT_EQ(sel->select_num, 0);
  Frame();
  EXPECT_TRUE(Drawn().All(DrawKind::Button).empty());
}

// A canvas anchor counts y from the bottom while drawing counts it from the top, so 0.75 becomes
// (1 - 0.75) x 1080 = 270. offset_pos is then added downwards and to the right as fractions of the
// screen.
TEST_F(HudFeedsTest, TheSelectorCentreComesFromItsCanvasAnchor) {
  eng::Object* o = Make("selector");
  auto* rt = o->AddComponent<eng::RectTransform>();
  rt->anchorMin = {0.25f, 0.75f};
  rt->anchorMax = {0.25f, 0.75f};
  auto* sel = o->AddComponent<gui_weapon_new>();
  sel->slot_size = 1;
  sel->offset_pos = {0.1f, 0.1f};
  sel->weapon = {Weapon()};
  sel->select_num = 1;  // pulled back to slot 0
  Frame();
  const auto* b = Drawn().Find(DrawKind::Button);
  ASSERT_NE(b, nullptr);
  // Centre (480 + 192, 270 + 108); one slot at 180 degrees, ring radius 20, side 130.
  EXPECT_NEAR(b->rect.x, 672 - 65 + 20, 1e-2f);
  EXPECT_NEAR(b->rect.y, 378 - 65 - 20, 1e-2f);
}

// ---- score bar ----

class HudScoreTest : public HudFeedsTest {
 protected:
  // The manager and the input sit on an inactive object and serve as plain data, while the bar is
  // a live widget that reaches the teams through input and then script_game. With t = 15 a team's
  // box is 2t = 30 wide and a control point takes 15.
  void SetUp() override {
    HudFeedsTest::SetUp();
    eng::Object* g = Make("Game");
    g->SetActive(false);  // a data holder: no battle runs
    game = g->AddComponent<sc_game>();
    input = g->AddComponent<sc_input>();
    input->script_game = game;
    bar = Widget<gui_score>("score", {0, 0, 0});
    bar->script_input = input;
    bar->position = {0.5f, 0.1f};
    bar->size = 0.05f;  // t = 0.05 x 3000 x 0.1 = 15
    bar->tex_score = Tex();
    bar->tex_score_team = Tex();
    bar->tex_point_controll = Tex();
    bar->gui_style_text = Style();
  }
  // Replaces the whole team list. The scores within one test must differ, because ScoreX finds a
  // team by its printed score.
  void Teams(std::vector<std::pair<int, int>> score_points) {
    game->team.clear();
    for (auto [score, points] : score_points) {
      auto t = std::make_shared<ClassTeam>();
      t->score = score;
      t->controll_points = points;
      game->team.push_back(t);
    }
  }
  static float ScoreX(int score) {
    const auto* l = Drawn().Find(DrawKind::Label, std::to_string(score));
    // -1 stands for a label that was not drawn, a place no expected box has.
    return l ? l->rect.x : -1;
  }
  sc_game* game = nullptr;
  sc_input* input = nullptr;
  gui_score* bar = nullptr;
};

// The side flips after each team, so two teams flip it twice a frame and it ends where it began.
// Team 0 fills 960 to 990 and its two points follow at 990 and 1005; team 1 fills 930 to 960 and
// its point lies at 930 - 15 = 915.
TEST_F(HudScoreTest, TwoTeamsKeepTheirSidesEveryFrameWithTheirPointsOutside) {
  Teams({{7, 2}, {9, 1}});
  bar->rigt_left = true;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    Frame();
    EXPECT_FLOAT_EQ(ScoreX(7), 960);       // right of the centre
    EXPECT_FLOAT_EQ(ScoreX(9), 960 - 30);  // left of it
    std::vector<float> points;
    for (const auto* c : Of(bar->tex_point_controll)) points.push_back(c->rect.x);
    EXPECT_EQ(points, (std::vector<float>{990, 1005, 915}));
  }
  const auto* label = Drawn().Find(DrawKind::Label, "7");
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->rect.y, 108);
  EXPECT_EQ(label->font_size, 3);                // the whole part of 2 x 15 / 10
  EXPECT_TRUE(Of(bar->tex_score_team).empty());  // no local participant
}

// rigt_left carries over between frames. Three teams flip it three times, so a frame that began on
// the right leaves it on the left for the next. A second team on the same side lies one box of 30
// further out: 990 on the right, 900 on the left.
TEST_F(HudScoreTest, AnOddNumberOfTeamsSwapsSidesFromOneDrawingToTheNext) {
  Teams({{1, 0}, {2, 0}, {3, 0}});
  bar->rigt_left = true;
  Frame();
  EXPECT_FLOAT_EQ(ScoreX(1), 960);
  EXPECT_FLOAT_EQ(ScoreX(2), 930);
  EXPECT_FLOAT_EQ(ScoreX(3), 990);
  Frame();
  EXPECT_FLOAT_EQ(ScoreX(1), 930);
  EXPECT_FLOAT_EQ(ScoreX(2), 960);
  EXPECT_FLOAT_EQ(ScoreX(3), 900);
}

TEST_F(HudScoreTest, TheLocalTeamIsHighlighted) {
  Teams({{1, 0}, {2, 0}});
  eng::Object* r = Make("record");
  r->SetActive(false);
  auto* record = r->AddComponent<sc_player_info>();
  game->player_info = record;
  struct Case {
    int team;
    float highlighted_x;  // -1: none
  } cases[] = {{1, 930}, {0, 960}, {-1, -1}, {5, -1}};
  // Team 1 is drawn on the left at 930 and team 0 on the right at 960, so the mark has to follow
  // the team index. An index of -1 and one past the two teams both give no mark.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.team);
    bar->rigt_left = true;
    record->team = c.team;
    Frame();
    const auto marks = Of(bar->tex_score_team);
    if (c.highlighted_x < 0) {
      EXPECT_TRUE(marks.empty());
    } else {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_FLOAT_EQ(marks[0]->rect.x, c.highlighted_x);
    }
  }
}

TEST_F(HudScoreTest, NothingIsDrawnWithoutABattleManager) {
  Teams({{1, 0}});
  input->script_game = nullptr;
  Frame();
  EXPECT_TRUE(Of(bar->tex_score).empty());
}

// ---- flipping texture and kill rows ----

TEST_F(HudFeedsTest, TheFlippingTextureTurnsToMinusOneAndBackAroundItsCentre) {
  auto* coin = Widget<gui_health_restore>("coin", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
  coin->horisontal = true;
  coin->speed = 0.5f;
  coin->texture = Tex();
  const float factors[] = {0.5f, 0, -0.5f, -0.5f, 0, 0.5f, 1, 0.5f};
  for (size_t i = 0; i < std::size(factors); ++i) {
    SCOPED_TRACE(i);
    Frame();
    EXPECT_FLOAT_EQ(coin->temp_scale.x, factors[i]);
    EXPECT_FLOAT_EQ(coin->temp_scale.y, 1);  // vertical flipping is off
    const auto drawn = Of(coin->texture);
    ASSERT_EQ(drawn.size(), 1u);
    // The middle is taken as x plus half the width, which holds for a mirrored width below zero as
    // well as for the frames where the width is 0. It must stay at 960 + 96 whatever the factor
    // is.
    EXPECT_NEAR(drawn[0]->rect.x + drawn[0]->rect.width / 2, 960 + 96, 1e-3f);
  }
}

TEST_F(HudFeedsTest, KillRowsPutTheNamesOutsideTheIconAndMarkHorsemen) {
  auto* list = Widget<gui_kills_list>("kills", {0.5f, 0.2f, 0});
  list->gui_style_text = Style();
  list->gui_style_text1 = Style();
  list->tex_horse = Tex();
  list->text_offset = 0.5f;
  // Each row gets a texture of its own, so counting the commands for the first row's icon leaves
  // the second row out.
  auto row = [](const char* a, const char* b, bool horse) {
    auto e = std::make_shared<ClassGKL_Element>();
    e->texture = Tex();
    e->text1 = a;
    e->text2 = b;
    e->color1 = eng::Color::red();
    e->color2 = eng::Color::blue();
    e->horse = horse;
    return e;
  };
  list->element = {row("Ann", "Bob", true), row("Cid", "Dan", false)};
  Frame();
  // Row width 192, pitch 108 (the row height too); row 1 lies one pitch lower.
  const auto* ann = Drawn().Find(DrawKind::Label, "Ann");
  const auto* bob = Drawn().Find(DrawKind::Label, "Bob");
  const auto* cid = Drawn().Find(DrawKind::Label, "Cid");
  ASSERT_TRUE(ann && bob && cid);
  // Ann starts at 768 and Bob at 1152, on either side of the icon, whose left edge is at 960 + 96
  // - 54 = 1002. Red and blue then show that color1 goes with text1 and color2 with text2.
  EXPECT_FLOAT_EQ(ann->rect.x, 960 - 96 - 96);
  EXPECT_FLOAT_EQ(bob->rect.x, 960 + 96 + 96);
  EXPECT_FLOAT_EQ(ann->rect.y, 216 - 54);
  EXPECT_FLOAT_EQ(cid->rect.y, 216 - 54 + 108);
  EXPECT_FLOAT_EQ(ann->text_color.r, 1);
  EXPECT_FLOAT_EQ(bob->text_color.b, 1);
  EXPECT_EQ(Of(list->tex_horse).size(), 1u);
  // The icon twice: its black shadow, then itself.
  const auto icons = Of(list->element[0]->texture);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_FLOAT_EQ(icons[0]->tint.r, 0);
  EXPECT_FLOAT_EQ(icons[1]->rect.x, 960 + 96 - 54);
  list->Reset();
  Frame();
  EXPECT_EQ(Drawn().Find(DrawKind::Label, "Ann"), nullptr);
}

// ---- the texts the battle manager gives the feeds ----

class HudFeedTextsTest : public combat_test::CombatTest {};

// The text is the hit's damage over health_max, not over the health that is left. One victim takes
// all three hits, 195 points against a full health of 120, and the last still reads 100%. The 45
// point hit is 37.5% and must read 38%, so the fraction is not simply cut off.
TEST_F(HudFeedTextsTest, TheLocalPlayersHitsShowTheirShareOfFullHealthOnTheEnemyFeed) {
  sc_man* killer = Soldier("killer", 0, {0, 0, 0}, 0);
  sc_man* victim = Soldier("victim", 1, {0, 0, 1}, 180);
  killer->player = true;
  victim->health_max = 120;
  struct Case {
    int damage;
    const char* text;
  } cases[] = {{30, "25%"}, {45, "38%"}, {120, "100%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    game->DamageMan(victim, killer, c.damage, 0);
    ASSERT_FALSE(enemy_display->element.empty());
    // Entries pile up over the three hits, so the newest is read from the back of the list.
    EXPECT_EQ(enemy_display->element.back()->icon, 0);
    EXPECT_EQ(enemy_display->element.back()->text, c.text);
  }
  // The local player dealt the damage and took none, so the player's own feed must stay empty.
  EXPECT_TRUE(player_display->element.empty());
}

}  // namespace
