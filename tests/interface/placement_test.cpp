// The placement rule: screen units at common sizes, anchors, text sizes and shadows, the
// widgets' own variants, scroll offsets and the touch test with y turned over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_placement.h"
#include "interface/widgets/gui_scroll_window.h"
#include "menu/sc_main_menu.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;
using eng::Vector3;

// The placement arithmetic is checked in two ways: by calling the gui_placement functions
// directly, and by reading the rectangles that widgets work out in a frame. Widget fields are set
// before Frame and read after it, since a rectangle follows from a frame and not from the
// assignment. Tests that need another screen size set it first; the rest count on 1920 x 1080.
// Towards the end the subject changes to the managers: which one hears of a tapped row, and which
// window going back leads to.
class PlacementTest : public test::GuiFixture {};

// Compares to within float rounding, so it suits results that come out even. Values with thirds in
// them are compared with EXPECT_NEAR instead.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
}

// Units that depend on the screen alone.
TEST_F(PlacementTest, ScreenUnitsAtCommonSizes) {
  // With S = w + h: scale is S / 3, scale_x and scale_y are two thirds of a side, font_step is S /
  // 300 and half is S / 2, all cut to whole numbers. box_x, box_y and shadow_unit (S / 2000) keep
  // their fractions. For 800 x 480, S is 1280, which gives 426, 533, 320, 4 and 640, and a shadow
  // unit of 0.64.
  struct Row {
    int w, h;
    float scale, scale_x, scale_y, box_x, box_y;
    int font_step, half;
    float shadow_unit;
    Vector2 xy_pair;
  };
  const std::vector<Row> rows = {
      {800, 480, 426, 533, 320, 533.3333f, 320, 4, 640, 0.64f, {640, 640}},
      {1280, 720, 666, 853, 480, 853.3333f, 480, 6, 1000, 1.0f, {1000, 1000}},
      {1920, 1080, 1000, 1280, 720, 1280, 720, 10, 1500, 1.5f, {1500, 1500}},
      {1001, 1000, 667, 667, 666, 667.3333f, 666.6667f, 6, 1000, 1.0005f, {1000, 1000}},
      {1921, 1081, 1000, 1280, 720, 1280.6667f, 720.6667f, 10, 1501, 1.501f, {1501, 1501}},
  };
  // The odd sizes are there for the cutting: 1001 + 1000 = 2001 has a half of 1000 but a shadow
  // unit of 1.0005, so the shadow unit cannot be derived from the whole half-sum.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    SetScreen(r.w, r.h);
    EXPECT_EQ(gp::Scale(), r.scale);
    EXPECT_EQ(gp::ButtonScale(true, false), r.scale_x);
    EXPECT_EQ(gp::ButtonScale(false, true), r.scale_y);
    EXPECT_EQ(gp::ButtonScale(true, true), r.scale_x);  // size_x wins
    EXPECT_NEAR(gp::BoxScale(EnumGuiAxis::x), r.box_x, 1e-3);
    EXPECT_NEAR(gp::BoxScale(EnumGuiAxis::y), r.box_y, 1e-3);
    // For xy and none a box uses the common whole scale; only the single axes keep a fraction.
    EXPECT_EQ(gp::BoxScale(EnumGuiAxis::xy), r.scale);
    EXPECT_EQ(gp::BoxScale(EnumGuiAxis::none), r.scale);
    EXPECT_EQ(gp::FontStep(), r.font_step);
    EXPECT_EQ(gp::HalfSum(), r.half);
    EXPECT_NEAR(gp::ShadowUnit(), r.shadow_unit, 1e-5);
    const float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
    EXPECT_EQ(gp::AxisFactors(EnumGuiAxis::x), Vector2(w, w));
    EXPECT_EQ(gp::AxisFactors(EnumGuiAxis::y), Vector2(h, h));
    EXPECT_EQ(gp::AxisFactors(EnumGuiAxis::none), Vector2(w, h));
    EXPECT_EQ(gp::AxisFactors(EnumGuiAxis::xy), r.xy_pair);
    EXPECT_EQ(gp::AxisBase(EnumGuiAxis::x), w);
    EXPECT_EQ(gp::AxisBase(EnumGuiAxis::y), h);
    // none means different things in the two functions: AxisFactors gives width and height, while
    // AxisBase, which has a single number to return, gives the half-sum.
    EXPECT_EQ(gp::AxisBase(EnumGuiAxis::none), r.xy_pair.x);
  }
}

// Both sizes count from f + 1, so f = 0 still gives one step and -0.5 gives half a step. They
// differ in when the fraction is cut: at 800 x 480 with f = 3, the scale gives 4 x 426 / 100 = 17,
// but the step was already cut to 4 and gives 4 x 4 = 16. The shadow distance is the shadow size
// times the unrounded shadow unit, 0.3 x 1.5 = 0.45.
TEST_F(PlacementTest, FontStepsAndShadowDistances) {
  struct Row {
    int w, h;
    float f;
    int by_scale, by_step;
    float shadow, shadow_px;
  };
  const std::vector<Row> rows = {
      {1920, 1080, 20, 210, 210, 0.3f, 0.45f},
      {800, 480, 3, 17, 16, 1, 0.64f},  // 4 * 426 / 100 = 17.04
      {1280, 720, 3, 26, 24, 1, 1},     // 4 * 6.66
      {1280, 720, -0.5f, 3, 3, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + " f=" + std::to_string(r.f));
    SetScreen(r.w, r.h);
    EXPECT_EQ(gp::ScaleFontSize(r.f, gp::Scale()), r.by_scale);
    EXPECT_EQ(gp::StepFontSize(r.f), r.by_step);
    EXPECT_NEAR(gp::ShadowOffset(r.shadow), r.shadow_px, 1e-5);
  }
}

TEST_F(PlacementTest, AnchorTable) {
  const Vector2 s(100, 40);
  // The anchors are written as numbers, so reordering the enum breaks this test. Each offset moves
  // the corner back by none, half or all of the size; 9 and -1 name no anchor and give no shift.
  const std::vector<std::pair<int, Vector2>> rows = {
      {0, {-50, -20}}, {1, {0, 0}},   {2, {-100, 0}},   {3, {0, -40}}, {4, {-100, -40}}, {5, {-50, 0}},
      {6, {-50, -40}}, {7, {0, -20}}, {8, {-100, -20}}, {9, {0, 0}},   {-1, {0, 0}},
  };
  for (const auto& [value, offset] : rows) {
    SCOPED_TRACE(value);
    EXPECT_EQ(gp::Anchor(static_cast<EnumOrintation>(value), s), offset);
  }
  // The anchor table wins over centring; without either the corner is the position.
  EXPECT_EQ(gp::CenterOffset(true, EnumOrintation::down_right, true, s), Vector2(-100, -40));
  // With the first flag off the anchor is ignored even though one is passed, and plain centring
  // takes half the size.
  EXPECT_EQ(gp::CenterOffset(false, EnumOrintation::down_right, true, s), Vector2(-50, -20));
  EXPECT_EQ(gp::CenterOffset(false, EnumOrintation::down_right, false, s), Vector2(0, 0));
}

// Each widget's own variant of the rule, read after one frame.
TEST_F(PlacementTest, WidgetVariants) {
  SetScreen(1000, 500);  // scale 500
  auto* plain = Widget<gui_button2>("plain", {0.5f, 0.5f, 0}, {0.2f, 0.1f, 1});
  plain->center = true;
  auto* prop = Widget<gui_button2>("prop", {0.5f, 0.5f, 0}, {0.2f, 0.1f, 1});
  // proporce changes the size but not the position: 0.2 x 500 = 100 wide, still centred on 0.5 x
  // 1000, so the corner is at 450.
  prop->center = prop->proporce = true;
  auto* offset = Widget<gui_button2>("offset", {0, 0, 0}, {0.1f, 0.1f, 1});
  offset->offset_position = {1, 0};
  auto* corner = Widget<gui_button2>("corner", {0.5f, 0.5f, 0}, {0.2f, 0.1f, 1});
  // Both ways of shifting are switched on to show that the anchor wins: 500 - 200 = 300 and 250 -
  // 50 = 200.
  corner->center = corner->set_orintation = true;
  corner->orintation = EnumOrintation::down_right;
  auto* pixels = Widget<gui_button2>("pixels", {0, 0, 0}, {0.1f, 0.1f, 1});
  // Pixel terms are added to the fractions as they are: the width is 0.1 x 1000 + 5 = 105 and the
  // height 0.1 x 500 + 6 = 56.
  pixels->pixel_position = {3, 4};
  pixels->pixel_size = {5, 6};
  auto* link = Widget<gui_button_link>("link", {0, 0, 0}, {0.1f, 0.1f, 1});
  // The same offset of 1 is given to several widgets because each has its own unit for it: 50 px
  // for gui_button2 and the help button, 500 for the link and the proportional box, 1000 for the
  // plain box.
  link->offset_position = {1, 0};
  auto* help = Widget<gui_button_help>("help", {0, 0, 0}, {0.1f, 0.1f, 1});
  help->offset_position = {1, 0};
  auto* box_prop = Widget<gui_box>("box_prop", {0, 0, 0}, {0.1f, 0.1f, 1});
  box_prop->proporce = true;
  box_prop->offset_position = {1, 0};
  auto* box_plain = Widget<gui_box>("box_plain", {0, 0, 0}, {0.1f, 0.1f, 1});
  box_plain->offset_position = {1, 0};
  auto* box_axis = Widget<gui_box>("box_axis", {0, 0, 0}, {0.3f, 0.3f, 1});
  box_axis->proporce = true;
  // The y scale is 500 x 2 / 3 = 333.33, and 0.3 of it makes a side of 100.
  box_axis->axis = EnumGuiAxis::y;
  auto* old = Widget<gui_button>("old", {0.1f, 0.1f, 0}, {0.1f, 0.1f, 1});
  auto* empty = Widget<gui_button_empty>("empty", {0.1f, 0.1f, 0}, {0.1f, 0.2f, 1});
  // The centre is at (100, 50) and the size is 50 x 100 from the scale, so the corner lands at
  // (75, 0).
  empty->proporce = empty->center = true;
  Frame();

  ExpectRect(plain->rect, Rect(400, 225, 200, 50));
  EXPECT_EQ(plain->size, Vector2(200, 50));
  EXPECT_EQ(plain->center_pos, Vector2(-100, -25));
  ExpectRect(prop->rect, Rect(450, 225, 100, 50));
  ExpectRect(offset->rect, Rect(50, 0, 100, 50));     // a tenth of the scale
  ExpectRect(corner->rect, Rect(300, 200, 200, 50));  // bottom right on the point
  ExpectRect(pixels->rect, Rect(3, 4, 105, 56));
  ExpectRect(link->rect, Rect(500, 0, 100, 50));  // the whole scale
  ExpectRect(help->rect, Rect(50, 0, 100, 50));
  ExpectRect(box_prop->rect, Rect(500, 0, 50, 50));
  ExpectRect(box_plain->rect, Rect(1000, 0, 100, 50));  // the width of the screen
  EXPECT_NEAR(box_axis->scale, 333.3333f, 1e-3);
  EXPECT_NEAR(box_axis->size.x, 100, 1e-3);
  ExpectRect(old->rect, Rect(100, 50, 100, 50));
  ExpectRect(empty->rect, Rect(75, 0, 50, 100));

  // A turned screen shows on the next frame.
  SetScreen(500, 1000);
  Frame();
  // On 500 x 1000 the size becomes 100 x 100 and the centre (250, 500).
  ExpectRect(plain->rect, Rect(200, 450, 100, 100));
}

// With sides that do not divide by three, the box keeps 1081 x 2 / 3 = 720.6667 while the button
// cuts it to 720. Replacing one rule by the other would move widgets by a fraction of a pixel.
TEST_F(PlacementTest, BoxAndButtonScalesOnAnOddScreen) {
  SetScreen(1921, 1081);
  auto* box = Widget<gui_box>("box", {0, 0, 0}, {1, 1, 1});
  box->axis = EnumGuiAxis::y;
  auto* button = Widget<gui_button2>("button", {0, 0, 0}, {1, 1, 1});
  button->size_y = true;
  auto* active = Widget<gui_button_active>("active", {0, 0, 0}, {1, 1, 1});
  active->one_axis = true;
  Frame();
  EXPECT_NEAR(box->scale, 720.6667f, 1e-3);
  EXPECT_EQ(button->scale, 720);
  EXPECT_EQ(active->scale, 1081);  // the shorter side
}

TEST_F(PlacementTest, ScrollOffsetMovesWidgetsUp) {
  SetScreen(1000, 500);
  auto* area = Widget<gui_scroll_window>("area", {0, 0, 0});
  area->content_size = {1, 3};
  auto* inside = Widget<gui_button2>("inside", {0.5f, 0.5f, 0}, {0.2f, 0.1f, 1});
  inside->center = true;
  inside->scroll_window = area;
  auto* box = Widget<gui_box>("box", {0.5f, 0.5f, 0}, {0.2f, 0.1f, 1});
  box->scroll_window = area;
  Frame();
  area->global_position = {0, 120};
  Frame();
  // Checked before the rectangles, which mean nothing unless the area kept the position through
  // its own frame.
  EXPECT_EQ(area->global_position, Vector2(0, 120));
  // The scrolled distance is subtracted from y: 225 - 120 = 105, and for the box, which is not
  // centred, 250 - 120 = 130.
  ExpectRect(inside->rect, Rect(400, 105, 200, 50));
  ExpectRect(box->rect, Rect(500, 130, 200, 50));
  // A destroyed area counts as none: the last offset stays.
  eng::Runtime::Get().DestroyNow(area->gameObject());
  Frame();
  // The button has its own copy of the offset, so it can still be read when the area is gone.
  EXPECT_EQ(inside->global_position, Vector2(0, 120));
}

// Drawn text: the font setting wins over the widget's own, even without a style.
TEST_F(PlacementTest, TextMetricsOfDrawnWidgets) {
  auto own = std::make_shared<eng::GUIStyle>();
  auto* box = Widget<gui_box>("box", {0.1f, 0.1f, 0}, {0.2f, 0.1f, 1});
  box->gui_style = own;
  box->font_size = 20;
  box->Shadow = true;
  box->text = "hello";
  Frame();
  // Two frames follow each change, so the commands read here come from a frame that started with
  // the new values in place.
  Frame();
  auto labels = Drawn().All(eng::GUI::DrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  // 21 steps of 10 px. The shadow is drawn first, so labels[0] is the shadow and labels[1] the
  // text.
  EXPECT_EQ(labels[0]->font_size, 210);
  EXPECT_NEAR(labels[0]->rect.x - labels[1]->rect.x, 0.45f, 1e-4);  // shadow 0.3 at 1920 x 1080
  EXPECT_NEAR(labels[0]->rect.y - labels[1]->rect.y, 0.45f, 1e-4);

  auto* setting = Widget<sc_gui_setting_font>("font", {0, 0, 0});
  setting->gui_style = std::make_shared<eng::GUIStyle>();
  setting->font_size = 4;
  setting->shadow_size = 2;
  box->font_setting = setting;
  Frame();
  Frame();
  labels = Drawn().All(eng::GUI::DrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  // The setting's own numbers are used: (4 + 1) x 10 = 50 px, and a shadow of 2 x 1.5 = 3 px.
  EXPECT_EQ(labels[0]->font_size, 50);
  EXPECT_NEAR(labels[0]->rect.x - labels[1]->rect.x, 3.0f, 1e-4);

  setting->gui_style = nullptr;  // the setting's empty style draws no text
  Frame();
  Frame();
  // The box still has a style of its own, but it is not used as a fallback while a setting is
  // attached. Only the text disappears; the box is drawn as before.
  EXPECT_TRUE(Drawn().All(eng::GUI::DrawKind::Label).empty());
  EXPECT_NE(Drawn().Find(eng::GUI::DrawKind::Box), nullptr);
}

// The lists' screen-fraction placement and its variants, on 1920 x 1080 (scale 1000).
TEST_F(PlacementTest, ScreenFractionPlacement) {
  struct Row {
    const char* name;
    bool less_bar, no_pixels, scale_bars;
    Rect rect;
  };
  const std::vector<Row> rows = {
      {"plain", false, false, false, Rect(197, 113, 384 + 5 + 96, 216 + 6 + 54)},
      {"height less the bar", true, false, false, Rect(197, 113, 384 + 5 + 96, 216 + 6 - 54)},
      {"no pixel terms", false, true, false, Rect(192, 108, 384 + 96, 216 + 54)},
      {"scale bars", false, false, true, Rect(197, 113, 384 + 5 + 50, 216 + 6 + 50)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gp::FractionInputs in;
    in.local_position = {0.1f, 0.1f};
    in.local_scale = {0.2f, 0.2f};
    in.pixel_position = {5, 5};
    in.pixel_size = {5, 6};
    in.scroll_size = {0.05f, 0.05f};
    in.height_less_bar = r.less_bar;
    in.no_pixel_terms = r.no_pixels;
    in.scale_bars = r.scale_bars;
    const gp::FractionPlacement p = gp::PlaceByFraction(in);
    EXPECT_NEAR(p.rect.x, r.rect.x, 1e-3);
    EXPECT_NEAR(p.rect.y, r.rect.y, 1e-3);
    EXPECT_NEAR(p.rect.width, r.rect.width, 1e-3);
    EXPECT_NEAR(p.rect.height, r.rect.height, 1e-3);
  }
  // The frame grows by the border on all four sides: 0.01 x 1920 = 19.2 moves x to 80.8 and widens
  // 200 by 38.4. With the last argument set, the border is 0.01 of the scale, 10 px both ways.
  ExpectRect(gp::BackgroundFrame({100, 100}, {200, 50}, {0.01f, 0.01f}, false), Rect(80.8f, 89.2f, 238.4f, 71.6f));
  ExpectRect(gp::BackgroundFrame({100, 100}, {200, 50}, {0.01f, 0.01f}, true), Rect(90, 90, 220, 70));

  int select = 7;
  // An index past the end moves to the last row, 3 - 1 = 2; one that is in range stays, so a
  // longer list does not bring the old 7 back.
  gp::ClampSelection(select, 3);
  EXPECT_EQ(select, 2);
  gp::ClampSelection(select, 5);
  EXPECT_EQ(select, 2);
}

// A tapped row goes to the battle manager when the list has one, else to the campaign's.
TEST_F(PlacementTest, SelectionReportRouting) {
  auto* battle = Make("battle")->AddComponent<windows>();
  auto* campaign = Make("campaign")->AddComponent<global_windows>();
  auto* list = Make("list")->AddComponent<gui_box>();
  int select_num = 0;
  bool picked = false;
  // Both managers are given, and the battle one takes the report alone: the campaign's flag stays
  // off although list number 1 is passed.
  gp::ReportSelection(*list, 4, select_num, picked, battle, campaign, 1);
  EXPECT_EQ(select_num, 4);
  EXPECT_TRUE(picked);
  EXPECT_TRUE(battle->select_list);
  EXPECT_EQ(battle->list_index, 4);
  EXPECT_FALSE(campaign->select_list_1);

  struct Row {
    int list_number;
    bool flag0, flag1;
  };
  // The list number is recorded for every list, but only lists 0 and 1 have a flag and an index of
  // their own; list 2 sets neither.
  for (const Row& r : std::vector<Row>{{0, true, false}, {1, false, true}, {2, false, false}}) {
    SCOPED_TRACE(r.list_number);
    // The manager is shared by the rows, so flags raised by one row have to be lowered before the
    // next.
    campaign->select_list_0 = campaign->select_list_1 = false;
    gp::ReportSelection(*list, 3, select_num, picked, nullptr, campaign, r.list_number);
    EXPECT_EQ(campaign->select_list_index, r.list_number);
    EXPECT_EQ(campaign->select_list_0, r.flag0);
    EXPECT_EQ(campaign->select_list_1, r.flag1);
    if (r.flag0) {
      EXPECT_EQ(campaign->list_index_0, 3);
    }
    if (r.flag1) {
      EXPECT_EQ(campaign->list_index_1, 3);
    }
  }
  // Lowered again so that the last call has to raise it itself: the list's own selection is
  // updated even with no manager to tell.
  picked = false;
  gp::ReportSelection(*list, 1, select_num, picked, nullptr, nullptr, 0);
  EXPECT_TRUE(picked);
  EXPECT_EQ(select_num, 1);
}

// The managers' going back.
TEST_F(PlacementTest, ManagersGoBack) {
  auto* battle = Make("battle")->AddComponent<windows>();
  battle->ActivateWindow(EnumWindow::shop);
  battle->Back();
  EXPECT_EQ(battle->current_window, EnumWindow::none);

  auto* campaign = Make("campaign")->AddComponent<global_windows>();
  // Each call with history on adds its window, giving 3, 5. Going back drops the last entry and
  // shows the one before it; when nothing is left, the current window becomes -1.
  campaign->ActivateWindow(true, 3, true);
  campaign->ActivateWindow(true, 5, true);
  campaign->Back();
  EXPECT_EQ(campaign->current_window, 3);
  EXPECT_EQ(campaign->history, std::vector<int>({3}));
  campaign->Back();
  EXPECT_EQ(campaign->current_window, -1);
  EXPECT_TRUE(campaign->history.empty());

  auto* menu = Make("menu")->AddComponent<sc_main_menu>();
  // In the menu, -1 is not a window but the request to go back.
  auto show = [&](int w, bool history) { menu->ActivateWindow(static_cast<EnumMenuWindow>(w), 0, history); };
  show(3, true);
  show(0, true);  // the first window is never recorded
  show(5, true);
  // Shown without being recorded, so the history still ends with 5.
  show(6, false);
  EXPECT_EQ(menu->windows_history, std::vector<int>({3, 5}));
  // Going back drops 5, the last recorded window, and shows 3. Although 6 was on screen, the step
  // does not lead to 5.
  show(-1, true);
  EXPECT_EQ(static_cast<int>(menu->window_num), 3);
  EXPECT_EQ(menu->windows_history, std::vector<int>({3}));
  // With the last entry dropped the menu falls back to window 0, which is why that one needs no
  // record.
  show(-1, true);
  EXPECT_EQ(static_cast<int>(menu->window_num), 0);
}

// A touch is tested at (x, H - y): the bottom edge of the screen is drawing y = H.
TEST_F(PlacementTest, TouchesAreTestedWithYTurnedOver) {
  SetScreen(800, 480);
  // The feed counts y from the bottom edge: y = 0 becomes 480 in drawing coordinates, and 470
  // becomes 10.
  eng::InputFeed::TouchBegin(0, {100, 0});
  eng::InputFeed::TouchBegin(1, {100, 470});
  Frame();
  ASSERT_EQ(eng::Input::touchCount(), 2);
  EXPECT_EQ(gp::TouchPoint(eng::Input::GetTouch(0)), Vector2(100, 480));
  const eng::Touch* low = gp::FirstTouchIn(Rect(90, 470, 20, 20));
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->fingerId, 0);
  const eng::Touch* high = gp::FirstTouchIn(Rect(90, 0, 20, 20));
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->fingerId, 1);
  // Both touches are at x = 100, outside this rectangle, and a miss is reported as null.
  EXPECT_EQ(gp::FirstTouchIn(Rect(0, 0, 50, 50)), nullptr);
  // Both inside: the first in the engine's order.
  EXPECT_EQ(gp::FirstTouchIn(Rect(0, 0, 800, 481))->fingerId, 0);
}

}  // namespace
