// The soldier group lists (names, counts, bars, level-up marks, portraits, taps and their
// reports), the army info panels of an encounter, the older display-only panel, the squad
// strip and a soldier's skill rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hud/windows.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "interface/lists/gui_list_squad_type.h"
#include "interface/lists/gui_units.h"
#include "interface/lists/gui_units_info.h"
#include "interface/windows/sc_window.h"
#include "support/army_content.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Color;
using eng::Rect;
using eng::Vector2;
namespace GUI = eng::GUI;
using GUI::DrawKind;
using test::Group;

// Checks the four values one by one, so a failure names the one that is off. The tolerance absorbs
// the float rounding of sizes worked out from screen fractions.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.width, want.width, 1e-3);
  EXPECT_NEAR(got.height, want.height, 1e-3);
}

// Fixture for the lists and panels below. SetUp builds the database, the language tables and the
// two window managers; the static helpers pick recorded draw commands by kind, text or texture,
// and the tests compare them with pixel positions worked out by hand.
class UnitListsTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    eng::Object* services = Make("Services");
    services->SetActive(false);
    language = services->AddComponent<sc_language>();
    info = services->AddComponent<sc_info>();
    test::FillArmyContent(*info, *language);
    eng::Object* managers = Make("Managers");
    battle = managers->AddComponent<windows>();
    campaign = managers->AddComponent<global_windows>();
    bar = Tex();
    mark = Tex();
    frame = Tex();
  }
  static eng::AssetRef<eng::Texture> Tex() {
    // Four pixels of four bytes, all white and opaque. Each call makes a new asset, so bar, mark
    // and frame can be told apart although their pixels are equal.
    return eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  }
  static std::shared_ptr<eng::GUIStyle> Style() {
    auto s = std::make_shared<eng::GUIStyle>();
    s->name = "text";
    return s;
  }
  static std::vector<GUI::DrawCommand> Textures(const eng::AssetRef<eng::Texture>& t) {
    std::vector<GUI::DrawCommand> out;
    for (const GUI::DrawCommand& c : Drawn().commands)
      if (c.kind == DrawKind::Texture && c.texture == t) out.push_back(c);
    return out;
  }
  static std::vector<GUI::DrawCommand> Of(DrawKind kind) {
    std::vector<GUI::DrawCommand> out;
    for (const GUI::DrawCommand& c : Drawn().commands)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const GUI::DrawCommand& c : Of(DrawKind::Label)) out.push_back(c.text);
    return out;
  }
  // The label with this text; fails when there is none.
  static GUI::DrawCommand Label(const std::string& text) {
    // The first match in drawing order wins, so a row can be looked up only by a text that is
    // unique on the screen.
    for (const GUI::DrawCommand& c : Of(DrawKind::Label))
      if (c.text == text) return c;
    // An ASSERT can't be used in a function that returns a value. The caller goes on with an empty
    // command, so one missing label may cause several failures.
    ADD_FAILURE() << "no label \"" << text << "\"";
    return {};
  }
  void Tap(Vector2 at) {
    // Down and up go into separate frames at the same point: a press and a release with no
    // movement between them.
    Frame({Begin(at)});
    Frame({End(at)});
  }

  // Rows 480 x 108 from the top left of 1920 x 1080, a 10-pixel border, thin bars.
  template <class L>
  L* List(const char* name) {
    // On 1920 x 1080 the panel is 480 x 540, five rows of 108. The scroll size below adds 19.2 x
    // 10.8, which gives the 550-pixel view of the drag test.
    auto* l = Widget<L>(name, {0, 0, 0}, {0.25f, 0.5f, 1});
    l->slot_size = {0.25f, 0.1f};
    l->scroll_size = {0.01f, 0.01f};
    l->gui_style_text = Style();
    l->gui_style_text2 = Style();
    l->texture_bar = bar;
    l->level_up = mark;
    l->texture_select = frame;
    l->bar_color = eng::Color32(10, 200, 10, 255);
    l->script_info = info;
    l->language = language;
    return l;
  }
  std::shared_ptr<ClassGlobalMapUnit> Army(std::vector<std::shared_ptr<ClassGlobalTypeUnit>> groups, bool player,
                                           int clan = 0, std::string name = "") {
    auto a = std::make_shared<ClassGlobalMapUnit>();
    a->player = player;
    a->clan = clan;
    a->unit = std::move(groups);
    // The assignment runs from right to left: name_text takes the moved string and name copies it.
    // A test that cares which one is shown has to change one of them afterwards.
    a->name = a->name_text = std::move(name);
    a->ColculateSolders();
    return a;
  }

  sc_language* language = nullptr;
  sc_info* info = nullptr;
  windows* battle = nullptr;
  global_windows* campaign = nullptr;
  eng::AssetRef<eng::Texture> bar, mark, frame;
};

// These fit List's default slot size on 1920 x 1080. A test that changes the slot size or the
// screen needs its own numbers, such as h = 54 in the bar colour test.
constexpr float kW = 480, kH = 108, kE = 10;

// ---- group lists ----

TEST_F(UnitListsTest, ArmyRowsShowNamesCountsBarsAndMarks) {
  auto* list = List<gui_units>("army");
  const auto portrait = Tex();
  info->unit[1]->image->path = "portraits/ivan";
  info->unit[1]->image->current_texture = portrait;
  // Six rows take 648 pixels, more than the panel's 540. The last one starts at y = 540 and its
  // commands are still expected in the record.
  list->global_unit = Army({Group(0, 1, 5, 5, 250), Group(0, 1, 3, 1), Group(0, 2, 10, 2, 500), Group(0, 3, 1, 1),
                            Group(0, 1, 1, 1, 0, 3), Group(0, 0, 1, 1)},
                           true);
  Frame();
  const Color fit(eng::Color32(10, 200, 10, 255)), yellow(eng::Color32(255, 235, 4, 255)),
      red(eng::Color32(255, 0, 0, 255));
  struct Row {
    const char* name;
    float text_x;  // the portrait or the mark moves the name right
    bool fill;
    float share;
    Color colour;
  };
  // A name starts after what stands to its left: 0.7 x 108 = 75.6 for the mark in the first row,
  // 108 - 2 x 10 = 88 for Ivan's portrait. Ivan is a single soldier, so his bar measures health
  // and not a head count.
  const std::vector<Row> rows = {
      {"Swordsman - Rus(5)", 0.7f * kH, true, 1, fit},
      {"Swordsman - Rus(1/3)", 0, true, 1.0f / 3, yellow},
      {"Veteran swordsman - Rus(2/10)", 0, true, 0.2f, red},  // no upgrade: no mark
      {"Ivan", kH - 2 * kE, true, 0.5f, yellow},              // 50 of 10 x 10 health
      {"Swordsman - Rus (Surgeon)", 0, true, 1, fit},
      {"Boris", 0, false, 0, fit},  // no health to measure the player against
  };
  const auto bars = Textures(bar);
  // Walks through the bar commands with an uneven step: two for a row with a fill, one for a
  // backing alone. Here that makes 5 x 2 + 1 = 11, and the check after the loop finds any surplus.
  size_t b = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.name);
    const float y = kH * static_cast<float>(i);
    const GUI::DrawCommand name = Label(r.name);
    EXPECT_FLOAT_EQ(name.rect.x, r.text_x);
    EXPECT_FLOAT_EQ(name.rect.y, y);
    EXPECT_EQ(name.font_size, 20);
    ASSERT_LT(b, bars.size());
    // The black backing comes first, 480 - 2 x 10 = 460 wide, in the lowest tenth of the row.
    // EXPECT_EQ evaluates its arguments once, so the increment below counts one bar.
    ExpectRect(bars[b].rect, Rect(kE, y + kH - 10.8f, kW - 2 * kE, 10.8f));
    EXPECT_EQ(bars[b++].tint, Color(eng::Color32(0, 0, 0, 255)));
    if (!r.fill) continue;
    ASSERT_LT(b, bars.size());
    EXPECT_NEAR(bars[b].rect.width, r.share * (kW - 2 * kE), 1e-3);
    EXPECT_EQ(bars[b++].tint, r.colour);
  }
  EXPECT_EQ(b, bars.size());
  // Two upgrades paid for by 250 of 100 each; the character's mark is green and bare.
  const auto marks = Textures(mark);
  ASSERT_EQ(marks.size(), 2u);
  // The mark is centred in the height of the row: (1 - 0.7) / 2 = 0.15, or 16.2 pixels free above
  // and below.
  ExpectRect(marks[0].rect, Rect(0, 0.15f * kH, 0.7f * kH, 0.7f * kH));
  EXPECT_EQ(marks[0].tint, Color::white());
  ExpectRect(marks[1].rect, Rect(0, 3 * kH + 0.15f * kH, 0.7f * kH, 0.7f * kH));
  EXPECT_EQ(marks[1].tint, Color(0, 1, 0, 1));
  // The number shares the mark's rectangle. 250 / 100 is cut down to 2; the remaining 50 don't
  // count.
  ExpectRect(Label("2").rect, Rect(0, 0.15f * kH, 0.7f * kH, 0.7f * kH));
  const auto portraits = Textures(portrait);
  ASSERT_EQ(portraits.size(), 1u);
  ExpectRect(portraits[0].rect, Rect(kE, 3 * kH + kE, kH - 2 * kE, kH - 2 * kE));
  // The first row is selected: framed.
  const auto frames = Textures(frame);
  ASSERT_EQ(frames.size(), 1u);
  ExpectRect(frames[0].rect, Rect(0, 0, kW, kH));

  // Not the player's army: no specialist suffix. A smaller screen: a smaller text.
  list->global_unit->player = false;
  SetScreen(1280, 720);
  Frame();
  // This is the Surgeon's row without its suffix. The other swordsmen have a count in the name,
  // and Label compares the whole text, so they can't match.
  EXPECT_EQ(Label("Swordsman - Rus").font_size, 12);
}

TEST_F(UnitListsTest, BarColourFollowsTheFitShare) {
  struct Case {
    int count, alive;
    bool fill;
    const char* colour;  // red, yellow or fit
  };
  // A thousand soldiers give steps of 0.001, which pin the limits: red ends between 0.332 and
  // 0.333, yellow between 0.665 and 0.666. So 1 of 3 is yellow and 2 of 3 already has the fit
  // colour.
  const std::vector<Case> cases = {
      {3, 1, true, "yellow"},   {3, 2, true, "fit"},         {1000, 333, true, "yellow"},
      {1000, 332, true, "red"}, {1000, 665, true, "yellow"}, {1000, 666, true, "fit"},
      {5, 0, false, ""},        {0, 0, false, ""},           {5, 7, true, "fit"},  // more fit than soldiers: drawn full
  };
  auto* list = List<gui_units2>("handed");
  list->script_info = nullptr;  // the bar comes from the counts alone
  // Rows of 54 pixels: the nine cases take 486 and fit the 540-pixel panel.
  list->slot_size = {0.25f, 0.05f};
  for (const Case& c : cases) list->unit->push_back(Group(0, 1, c.count, c.alive));
  Frame();
  const float h = 54, bar_y = h - 5.4f;
  std::vector<std::vector<GUI::DrawCommand>> by_row(cases.size());
  for (const GUI::DrawCommand& d : Textures(bar)) {
    // Turns the top of a bar back into its row: (156.6 - 48.6) / 54 is row 2. Adding 0.5 makes the
    // cast round to the nearest row, so 1.9999 doesn't fall to 1.
    const auto row = static_cast<size_t>((d.rect.y - bar_y) / h + 0.5f);
    ASSERT_LT(row, cases.size());
    by_row[row].push_back(d);
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::to_string(c.alive) + " of " + std::to_string(c.count));
    ASSERT_EQ(by_row[i].size(), c.fill ? 2u : 1u);
    EXPECT_FLOAT_EQ(by_row[i][0].rect.width, kW - 2 * kE);
    EXPECT_EQ(by_row[i][0].tint, Color(0, 0, 0, 1));
    if (!c.fill) continue;
    const std::string colour = c.colour;
    const Color want = colour == "red"      ? Color(eng::Color32(255, 0, 0, 255))
                       : colour == "yellow" ? Color(eng::Color32(255, 235, 4, 255))
                                            : Color(eng::Color32(10, 200, 10, 255));
    EXPECT_EQ(by_row[i][1].tint, want);
  }
  // Without a database every row reads the fixed name.
  EXPECT_EQ(Texts().front(), "Конный Обученный Фехтовальщик - Rus(23)");
}

TEST_F(UnitListsTest, PixelTermsWidenThePanelAndEveryRow) {
  auto* list = List<gui_units>("army");
  list->pixel_position = {5, 7};
  list->pixel_size = {10, 0};
  list->global_unit = Army({Group(0, 1, 5, 5)}, true);
  Frame();
  EXPECT_EQ(list->slot_size_temp, Vector2(kW + 10, kH));
  ExpectRect(list->rect_without_scroll_temp, Rect(5, 7, kW + 10, 540));
  ExpectRect(list->rect_temp, Rect(5, 7, kW + 10 + 19.2f, 540 + 10.8f));
  // The back starts one scroll step before the panel, at 5 - 19.2 = -14.2. Its three extra steps
  // are the left margin, the scroll strip and the right margin, so it ends at 533.4, one step past
  // rect_temp.
  ExpectRect(list->rect_back_temp, Rect(5 - 19.2f, 7 - 10.8f, kW + 10 + 3 * 19.2f, 540 + 3 * 10.8f));
  ExpectRect(Label("Swordsman - Rus(5)").rect, Rect(5, 7, kW + 10, kH));
}

TEST_F(UnitListsTest, SelectionIsClampedToTheRows) {
  auto* list = List<gui_units>("army");
  struct Case {
    int rows, select, want;
  };
  // 7 of three rows becomes the last row, 2, and -1 becomes 0. With no rows the result is 0 and
  // not -1, so a select_num of 0 doesn't prove that a row exists.
  for (const Case& c : std::vector<Case>{{3, 7, 2}, {3, -1, 0}, {0, 4, 0}, {3, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.select) + " of " + std::to_string(c.rows));
    std::vector<std::shared_ptr<ClassGlobalTypeUnit>> groups;
    for (int i = 0; i < c.rows; ++i) groups.push_back(Group(0, 1, 4, 4));
    list->global_unit = Army(groups, true);
    list->select_num = c.select;
    Frame();
    EXPECT_EQ(list->select_num, c.want);
  }
  // Reset drops the army; the panel then draws no rows.
  list->scrollPosition = {0, 30};
  list->Reset();
  EXPECT_FALSE(list->global_unit);
  EXPECT_EQ(list->scrollPosition, Vector2());
  Frame();
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(Of(DrawKind::Button).empty());
}

TEST_F(UnitListsTest, ATapSelectsTheRowAndTellsTheManager) {
  // The army window's list tells the campaign manager which of its two lists it is.
  auto* army = List<gui_units>("army");
  // Picks the fields the manager gets: 1 means select_list_1 and list_index_1. The tap at y = 266
  // lies in row 2, from 216 to 324.
  army->select_index = 1;
  army->script_global_windows = campaign;
  army->global_unit = Army({Group(0, 1, 5, 5), Group(0, 1, 3, 3), Group(0, 2, 2, 2)}, true);
  Frame();
  Tap({240, 2 * kH + 50});
  EXPECT_EQ(army->select_num, 2);
  EXPECT_TRUE(campaign->select_list_1);
  EXPECT_EQ(campaign->list_index_1, 2);
  EXPECT_FALSE(campaign->select_list_0);
  // The selected row's button takes the selection tint.
  army->select_color = eng::Color32(200, 100, 0, 255);
  // The tint was set after the last pass, so another one is needed before it can show in the
  // commands.
  Frame();
  const auto buttons = Of(DrawKind::Button);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[2].tint, Color(eng::Color32(200, 100, 0, 255)));
  EXPECT_EQ(buttons[0].tint, Color::white());
  // The next list lies on the same spot. If this one stayed, its three buttons would be counted
  // with the new ones and it could take the next tap.
  eng::Runtime::Get().DestroyNow(army->gameObject());

  // A battle list with both managers reports to the battle one and raises its own flag.
  auto* handed = List<gui_units2>("handed");
  handed->script_windows = battle;
  handed->script_global_windows = campaign;
  // The first half left this flag raised; uncleared, it would fail the check that the campaign
  // manager hears nothing.
  campaign->select_list_1 = false;
  *handed->unit = {Group(0, 1, 5, 5), Group(0, 1, 3, 3)};
  Frame();
  Tap({240, kH + 50});
  EXPECT_EQ(handed->select_num, 1);
  EXPECT_TRUE(handed->selected);
  EXPECT_TRUE(battle->select_list);
  EXPECT_EQ(battle->list_index, 1);
  EXPECT_FALSE(campaign->select_list_0 || campaign->select_list_1);
  // The holder's later changes to its own list show on the next pass.
  handed->unit->push_back(Group(0, 2, 1, 1));
  Frame();
  EXPECT_EQ(Of(DrawKind::Button).size(), 3u);
}

TEST_F(UnitListsTest, ADragScrollsAndSelectsNothing) {
  auto* army = List<gui_units>("army");
  army->script_global_windows = campaign;
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> groups;
  for (int i = 0; i < 10; ++i) groups.push_back(Group(0, 1, 4, 4));
  army->global_unit = Army(groups, true);  // 1080 px of rows in a 550 px view
  Frame();
  // The finger starts on row 3, from 324 to 432, so a release taken for a tap would move
  // select_num away from 0.
  Vector2 at{240, 400};
  Frame({Begin(at)});
  for (int i = 0; i < 4; ++i) {
    // The finger goes up 80 pixels in four steps and the content follows it, so the scroll
    // position grows. The check asks for more than 50, not for the exact distance.
    at.y -= 20;
    Frame({Move(at)});
  }
  // Read while the finger is still down: the drag has to withdraw the press before the release
  // arrives.
  EXPECT_FALSE(army->update_scroll->can_press);
  Frame({End(at)});
  EXPECT_GT(army->scrollPosition.y, 50);
  EXPECT_EQ(army->select_num, 0);
  EXPECT_FALSE(campaign->select_list_0);
}

TEST_F(UnitListsTest, TouchQueriesOfTheArmyList) {
  auto* army = List<gui_units>("army");
  army->global_unit = Army({Group(0, 1, 5, 5)}, true);
  Frame();
  EXPECT_EQ(army->IsPressed(), EnumPressed::none);
  Frame({Begin({100, 100})});
  EXPECT_EQ(army->IsPressed(), EnumPressed::down_pressed);
  Frame({Move({100, 90})});
  EXPECT_EQ(army->IsPressed(), EnumPressed::moved);
  EXPECT_NE(army->IsMoved(), Vector2());
  Frame();
  EXPECT_EQ(army->IsPressed(), EnumPressed::pressed);  // held still
  // No frame runs before the next two checks, so the queries read the switch when they are called
  // and answer none although the finger is still down.
  sc_info_simple::gui_enable = false;
  EXPECT_EQ(army->IsPressed(), EnumPressed::none);
  EXPECT_EQ(army->IsMoved(), Vector2());
  sc_info_simple::gui_enable = true;
  // The first finger is lifted before the second lands, so the last none comes from the position,
  // 1500 against a list about 500 wide, and not from the old touch.
  Frame({End({100, 90})});
  Frame({Begin({1500, 100})});  // outside the list
  EXPECT_EQ(army->IsPressed(), EnumPressed::none);
}

// ---- info panels ----

class UnitInfoTest : public UnitListsTest {
 protected:
  // A map army of the encounter.
  eng::Ref<sc_global_unit> Side(std::shared_ptr<ClassGlobalMapUnit> record) {
    // The encounter panel lists map components, so an army record has to be wrapped in one; the
    // older panel further down takes the records directly.
    auto* u = Make("army")->AddComponent<sc_global_unit>();
    u->global_unit = std::move(record);
    return u;
  }
  // Lines 400 x 50 on 1000 x 1000.
  gui_units_info* Panel(const char* name, float x, int select_index) {
    auto* p = Widget<gui_units_info>(name, {x, 0, 0}, {0.45f, 0.9f, 1});
    p->slot_size = {0.4f, 0.05f};
    p->scroll_size = {0.01f, 0.01f};
    p->gui_style_text = Style();
    p->script_info = info;
    p->language = language;
    p->script_global_windows = campaign;
    p->select_index = select_index;
    return p;
  }
};

TEST_F(UnitInfoTest, EncounterPanelsShowBothSidesWithTotals) {
  SetScreen(1000, 1000);
  auto* ours = Panel("ours", 0, 0);
  auto* theirs = Panel("theirs", 0.5f, 1);
  // 5 + 1 + 1 fit of 5 + 3 + 1 soldiers give 7/9 in the title. Guard is complete, shows one number
  // and adds 2 to both sums, hence 9 and 11 in the totals line.
  ours->global_unit->push_back(
      Side(Army({Group(0, 1, 5, 5), Group(0, 1, 3, 1), Group(0, 3, 1, 1)}, true, 0, "Boris's army")));
  ours->global_unit->push_back(Side(Army({Group(0, 2, 2, 2)}, false, 0, "Guard")));
  theirs->global_unit->push_back(Side(Army({Group(1, 0, 1, 1), Group(1, 1, 12, 12)}, false, 1, "Horde")));
  Frame();
  // Blocks of 50 + 3 x 50 + 50 and 50 + 50 + 50 below the totals line.
  EXPECT_FLOAT_EQ(Label("Boris's army(7/9)").rect.y, 50);
  const std::vector<std::pair<std::string, float>> lines = {
      {"Swordsman - Rus(5)", 100}, {"Swordsman - Rus(1/3)", 150}, {"Ivan", 200}};
  for (const auto& [text, y] : lines) {
    SCOPED_TRACE(text);
    const GUI::DrawCommand l = Label(text);
    // A group line is inset by a tenth of the 400-pixel slot on either side, which leaves 320, and
    // uses nine tenths of its 50 pixels.
    ExpectRect(l.rect, Rect(40, y, 320, 45));
    EXPECT_EQ(l.text_color, Color(1, 0, 0, 1));  // the clan's colour
  }
  EXPECT_FLOAT_EQ(Label("Guard(2)").rect.y, 300);
  EXPECT_FLOAT_EQ(Label("Veteran swordsman - Rus(2)").rect.y, 350);
  const GUI::DrawCommand totals = Label("Combat-ready - 9     All - 11");
  EXPECT_FLOAT_EQ(totals.rect.y, 0);
  EXPECT_EQ(totals.text_color, Color::white());
  EXPECT_EQ(ours->unit_count, 11);
  EXPECT_EQ(ours->unit_count_alive, 9);
  // The other side, in its clan's colour, in the second panel.
  const GUI::DrawCommand horde = Label("Horde(13)");
  EXPECT_FLOAT_EQ(horde.rect.x, 500);
  EXPECT_EQ(Label("Khan Batu").text_color, Color(0, 0, 1, 1));
  EXPECT_EQ(Label("Swordsman - Tat(12)").rect.y, 150);
  // Called for the failure it reports when the text is missing; the returned command isn't used.
  Label("Combat-ready - 13     All - 13");

  // A tap on the second army's group line selects that army; the manager learns the panel.
  Tap({200, 370});
  EXPECT_EQ(ours->select_num, 1);
  EXPECT_TRUE(campaign->select_list_0);
  // The report carries the index of the army, not of the line that was hit: y = 370 is the fifth
  // line below the first title, but army 1.
  EXPECT_EQ(campaign->list_index_0, 1);
  // y = 120 hits the khan's line, from 100 to 150. His army is the panel's only one, and the tap
  // is still reported.
  Tap({700, 120});
  EXPECT_TRUE(campaign->select_list_1);
  EXPECT_EQ(campaign->list_index_1, 0);
  // A selection past the armies comes back to the last during the pass.
  ours->select_num = 5;
  Frame();
  EXPECT_EQ(ours->select_num, 1);
  // An empty side counts nothing.
  ours->Reset();
  Frame();
  Label("Combat-ready - 0     All - 0");
  EXPECT_EQ(ours->select_num, 0);
}

TEST_F(UnitInfoTest, ADragScrollsThePanelAndSelectsNothing) {
  SetScreen(1000, 1000);
  auto* ours = Panel("ours", 0, 0);
  for (int i = 0; i < 4; ++i)
    ours->global_unit->push_back(Side(Army({Group(0, 1, 5, 5), Group(0, 1, 3, 3)}, true, 0, "A")));
  Frame();  // 850 px of content in a 910 px view: make it longer
  for (int i = 0; i < 4; ++i)
    ours->global_unit->push_back(Side(Army({Group(0, 1, 5, 5), Group(0, 1, 3, 3)}, true, 0, "B")));
  // Eight armies of 50 + 2 x 50 + 50 = 200 pixels and the totals line make 1650, beyond the
  // 910-pixel view, so there is room to scroll.
  Frame();
  // (600 - 50) / 200 puts the finger on army 2, so a release taken for a tap would show in
  // select_num.
  Vector2 at{200, 600};
  Frame({Begin(at)});
  for (int i = 0; i < 4; ++i) {
    at.y -= 20;
    Frame({Move(at)});
  }
  Frame({End(at)});
  EXPECT_GT(ours->scrollPosition.y, 50);
  EXPECT_EQ(ours->select_num, 0);
  EXPECT_FALSE(campaign->select_list_0);
}

TEST_F(UnitInfoTest, OlderPanelNamesGroupsByKindAndOnlyShows) {
  SetScreen(1000, 1000);
  auto* panel = Widget<gui_units_info2>("between fights", {0, 0, 0}, {0.45f, 0.9f, 1});
  panel->slot_size = {0.4f, 0.05f};
  panel->scroll_size = {0.01f, 0.01f};
  panel->gui_style_text = Style();
  panel->script_info = info;
  panel->language = language;
  // The khan has no soldier kind: his line shows his own name.
  auto horde = Army({Group(1, 0, 1, 1), Group(1, 1, 12, 10)}, false, 1, "Horde");
  // A decoy: the title has to come from name, as "Horde(13)" below shows.
  horde->name_text = "not shown";
  panel->global_unit->push_back(horde);
  panel->global_unit->push_back(Army({Group(0, 2, 4, 4)}, true, 0, "Boris's army"));
  Frame();
  ExpectRect(Label("Khan Batu(1)").rect, Rect(0, 100, 400, 50));
  // Ten of the twelve are fit, but this panel writes the full count. The total works the same way:
  // 13 + 4 = 17.
  EXPECT_EQ(Label("Swordsman-Tat(12)").text_color, Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(Label("Horde(13)").rect.y, 50);
  EXPECT_FLOAT_EQ(Label("Boris's army(4)").rect.y, 250);
  EXPECT_EQ(Label("All (17)").text_color, Color::white());
  // A tap selects nothing.
  Tap({200, 270});
  EXPECT_EQ(panel->select_num, 0);
  EXPECT_FALSE(campaign->select_list_0);
  // Russian.
  language->language = 1;
  // The soldier kind, the khan's name and the word for the total change with the language; the
  // clan suffix "Tat" stays.
  Frame();
  Label("Мечник-Tat(12)");
  Label("Хан Батый(1)");
  Label("Всего (17)");
}

// ---- squad strip ----

TEST_F(UnitListsTest, SquadStripSizesAndChooses) {
  struct Case {
    gui_list_squad_type::EnumGuiAxis axis;
    float size;  // entry size on 1920 x 1080
    bool downwards;
  };
  using Axis = gui_list_squad_type::EnumGuiAxis;
  const auto picture = Tex();
  const auto selection = Tex();
  // Ten entries share the screen: 1920 / 10 = 192 or 1080 / 10 = 108, less than the 384 or 216
  // that a slot size of 0.2 would give. Without an axis the size comes from the width, but the
  // strip runs downwards.
  for (const Case& c : std::vector<Case>{{Axis::x, 192, false}, {Axis::none, 192, true}, {Axis::y, 108, true}}) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    auto* strip = Widget<gui_list_squad_type>("strip", {0, 0, 0});
    strip->axis = c.axis;
    strip->slot_size = 0.2f;
    strip->max_slot_size = 1;
    strip->texture_select = std::make_shared<ResourcesTexture>();
    strip->texture_select->current_texture = selection;
    for (int i = 0; i < 10; ++i) {
      auto e = std::make_shared<ClassGiuInvListST>();
      e->res_texture = std::make_shared<ResourcesTexture>();
      e->res_texture->current_texture = picture;
      strip->element.push_back(e);
    }
    strip->select_index = 2;
    Frame();
    EXPECT_FLOAT_EQ(strip->temp_slot_size, c.size);
    const float step = c.size * 0.1f, side = c.size - 2 * step;
    auto entry = [&](int i) {
      const float at = c.size * static_cast<float>(i);
      return c.downwards ? Rect(step, step + at, side, side) : Rect(step + at, step, side, side);
    };
    const auto pictures = Textures(picture);
    ASSERT_EQ(pictures.size(), 10u);
    // Without an axis entry 7 starts at y = 1363.2, below the screen, and is still expected in the
    // record.
    ExpectRect(pictures[7].rect, entry(7));
    // The holder's choice is framed without a tap.
    const auto frames = Textures(selection);
    ASSERT_EQ(frames.size(), 1u);
    ExpectRect(frames[0].rect, entry(2));
    // select tells that a tap happened, select_index which entry is chosen; a preset index must
    // not look like a tap.
    EXPECT_FALSE(strip->select);
    // Entry 4 can be tapped in each layout: its centre is 4.5 x 192 = 864 or 4.5 x 108 = 486 along
    // the strip, within 1080.
    const Rect four = entry(4);
    Tap({four.x + four.width / 2, four.y + four.height / 2});
    EXPECT_TRUE(strip->select);
    EXPECT_EQ(strip->select_index, 4);
    // Removed at once, or the next case would count 20 pictures and two frames.
    eng::Runtime::Get().DestroyNow(strip->gameObject());
  }
}

// ---- skill rows ----

struct SkillGrid {
  std::vector<std::shared_ptr<ClassICObject>> objects;
};

TEST_F(UnitListsTest, SkillRowsAreBaseSkillsOutOf30ThenSkillsOutOf100) {
  language->base_skills = test::Rows({{"Strength", "Agility", "Intellect", "Charisma", "Diligence"}});
  std::vector<std::string> skill_names(30);
  skill_names[0] = "Health";
  skill_names[1] = "One-handed";
  skill_names[4] = "Athletics";
  language->skills = test::Rows({skill_names});
  auto& rules = *info->skill_info;
  rules.base_skill_color = Color(0, 1, 1, 1);
  rules.skill_color = Color(1, 1, 0, 1);
  // Separate image objects, so the pointer comparison at the end can tell one base skill from
  // another.
  for (auto& b : rules.base_skill) {
    b = std::make_shared<ClassBaseSkillInfo>();
    b->image = std::make_shared<ResourcesTexture>();
  }
  for (auto& s : rules.skill)
    if (!s) s = std::make_shared<ClassSkillInfo>();
  // The rows follow this list and not the skill indexes, which run 1, 4, 0 here. Going by index
  // would put Health before One-handed.
  rules.skill_list = {EnumSkill::OneHanded, EnumSkill::Athletics, EnumSkill::Health};
  auto soldier = test::UnitType(0, 1, EnumSoldierTypes::swordsman);
  // The scores 5 to 9 differ, so a row with the wrong skill shows in the number as well as in the
  // name.
  for (int b = 0; b < 5; ++b) soldier->skills->base_skill[static_cast<size_t>(b)]->score = 5 + b;
  soldier->skills->skill[1]->score = 40;
  soldier->skills->skill[4]->score = 12;
  soldier->skills->skill[0]->score = 75;
  battle->script_info = info;
  battle->language = language;

  SkillGrid grid;
  // If AddSkills appended to the old rows, the count below would be 9 and not 5 + 3 = 8.
  grid.objects.push_back(std::make_shared<ClassICObject>());  // an old row goes
  battle->AddSkills(&grid, soldier);
  struct Want {
    const char* info;
    int score, max;
  };
  const std::vector<Want> want = {{"Strength", 5, 30},    {"Agility", 6, 30},   {"Intellect", 7, 30},
                                  {"Charisma", 8, 30},    {"Diligence", 9, 30}, {"One-handed", 40, 100},
                                  {"Athletics", 12, 100}, {"Health", 75, 100}};
  ASSERT_EQ(grid.objects.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].info);
    const ClassICObject& row = *grid.objects[i];
    EXPECT_EQ(row.info, want[i].info);
    EXPECT_EQ(row.text_0, std::to_string(want[i].score));
    EXPECT_EQ(row.bar_value, want[i].score);
    EXPECT_EQ(row.bar_value_max, want[i].max);
    const Color colour = i < 5 ? rules.base_skill_color : rules.skill_color;
    EXPECT_EQ(row.color_bar, colour);
    EXPECT_EQ(row.color_text_0, colour);
    EXPECT_EQ(row.index, 0);
  }
  EXPECT_EQ(grid.objects[0]->res_image, rules.base_skill[0]->image);
  EXPECT_EQ(grid.objects[5]->res_image, rules.skill[1]->image);
}

}  // namespace
