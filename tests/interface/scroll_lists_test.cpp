// The grid lists and the score list: content heights that are not whole rows, picks and
// their report, the value bars' colours and fills, the losses list's blocks and fixed
// texts, the score list's kill order, alive counts one pass late, administrator rows and a
// pick that follows its participant through a rebuild.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/lists/gui_list.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/lists/gui_player_list.h"
#include "menu/online/sc_net_work.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::Vector2;
namespace GUI = eng::GUI;
using GUI::DrawKind;

class ScrollListsTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    SetScreen(1000, 500);
  }
  static std::vector<GUI::DrawCommand> Drawn(DrawKind kind) {
    std::vector<GUI::DrawCommand> out;
    for (const GUI::DrawCommand& c : GuiFixture::Drawn().commands)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const GUI::DrawCommand& c : Drawn(DrawKind::Label)) out.push_back(c.text);
    return out;
  }
  static std::shared_ptr<eng::GUIStyle> Style() {
    auto s = std::make_shared<eng::GUIStyle>();
    s->name = "text";
    return s;
  }
  static eng::AssetRef<eng::Texture> Tex() {
    return eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  }
  // The content height a scroll view holds: it clamps an offset far past the end to
  // content less the visible height.
  template <class L>
  float ScrolledToEnd(L* list, float visible) {
    list->scrollPosition.y = 1e5f;
    Frame();
    return list->scrollPosition.y + visible;
  }
  void Tap(Vector2 at) {
    Frame({Begin(at)});
    Frame({End(at)});
  }
};

// ---- gui_list ----

class GridListTest : public ScrollListsTest {
 protected:
  // At (100, 50): a 500 x 50 view with 10 px bars; slots 200 x 100.
  gui_list* MakeList(int names, float columns) {
    auto* l = Widget<gui_list>("list", {0.1f, 0.1f, 0}, {0.5f, 0.1f, 1});
    l->scale.x = columns;
    l->slot_size = {0.2f, 0.2f};
    l->scroll_size = {0.01f, 0.02f};
    l->gui_style_text = Style();
    for (int i = 0; i < names; ++i) l->names.push_back("n" + std::to_string(i));
    Frame();
    return l;
  }
};

TEST_F(GridListTest, ContentIsNotRoundedToWholeRows) {
  struct Row {
    const char* name;
    int names;
    float columns;
    float rows;       // scale.y
    float content;    // pixels
    Rect last_slot;   // in the view's coordinates
  };
  const std::vector<Row> rows = {
      {"5 names in 2 columns: three rows drawn, 2.5 rows of content", 5, 2, 2.5f, 250, Rect(0, 200, 200, 100)},
      {"one column: a row per name", 3, 1, 3, 300, Rect(0, 200, 200, 100)},
      {"4 names in 2 columns", 4, 2, 2, 200, Rect(200, 100, 200, 100)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* l = MakeList(r.names, r.columns);
    EXPECT_FLOAT_EQ(l->scale.y, r.rows);
    const auto buttons = Drawn(DrawKind::Button);
    ASSERT_EQ(buttons.size(), static_cast<size_t>(r.names));
    EXPECT_FLOAT_EQ(buttons.back().rect.x - l->rect.x, r.last_slot.x);
    EXPECT_FLOAT_EQ(buttons.back().rect.y - l->rect.y, r.last_slot.y);
    EXPECT_EQ(Texts().size(), static_cast<size_t>(r.names));
    EXPECT_NEAR(ScrolledToEnd(l, l->rect.height), r.content, 1e-3);
    eng::Runtime::Get().DestroyNow(l->gameObject());
  }
}

TEST_F(GridListTest, TapPicksReportsAndAShrunkListClamps) {
  auto* l = MakeList(5, 2);
  auto* manager = ScrollListsTest::Make("Windows")->AddComponent<windows>();
  l->script_windows = manager;
  // Element 3: second column of the second row, in the 50 px high view scrolled by 100.
  l->scrollPosition.y = 100;
  Frame();
  ASSERT_FLOAT_EQ(l->scrollPosition.y, 100);
  Tap({100 + 300, 50 + 100 + 20 - 100});
  EXPECT_EQ(l->select_num, 3);
  EXPECT_TRUE(l->selected);
  EXPECT_TRUE(manager->select_list);
  EXPECT_EQ(manager->list_index, 3);

  l->names.resize(2);
  Frame();
  EXPECT_EQ(l->select_num, 1);
  l->names.clear();
  l->select_num = 4;
  Frame();
  EXPECT_EQ(l->select_num, 4);  // nothing to clamp to
}

// ---- gui_list_bar ----

TEST_F(ScrollListsTest, BarColoursAndFills) {
  struct Row {
    const char* name;
    int maximum, value;
    float width;  // of a 200 px row
    eng::Color tint;
  };
  const std::vector<Row> rows = {
      {"-100 is empty", 100, -100, 0, eng::Color::red()},
      {"100 of 100 is full", 100, 100, 200, eng::Color::green()},
      {"34 is green", 100, 34, 134, eng::Color::green()},
      {"33 is yellow", 100, 33, 133, eng::Color::yellow()},
      {"-33 is yellow", 100, -33, 67, eng::Color::yellow()},
      {"-34 is red", 100, -34, 66, eng::Color::red()},
      {"above the maximum is drawn full", 50, 90, 200, eng::Color::green()},
  };
  auto* l = Widget<gui_list_bar>("bars", {0, 0, 0}, {0.5f, 0.9f, 1});
  l->scale.x = 1;
  l->slot_size = {0.2f, 0.1f};  // 200 x 50
  l->scroll_size = {0.01f, 0.01f};
  l->texture_bar_0 = Tex();
  for (const Row& r : rows) {
    auto e = std::make_shared<ClassGUIListBar>();
    e->bar_count_0 = r.maximum;
    e->bar_count_1 = r.value;
    l->element.push_back(e);
  }
  Frame();
  std::vector<GUI::DrawCommand> fills;
  for (const auto& c : Drawn(DrawKind::Texture))
    if (c.texture == l->texture_bar_0) fills.push_back(c);
  ASSERT_EQ(fills.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_NEAR(fills[i].rect.width, rows[i].width, 1e-3);
    EXPECT_FLOAT_EQ(fills[i].rect.height, 25);
    EXPECT_FLOAT_EQ(fills[i].rect.y, 50.0f * static_cast<float>(i) + 25);
    EXPECT_EQ(fills[i].tint, rows[i].tint);
  }
}

TEST_F(ScrollListsTest, BarRowTakesAPressOnlyOnItsNameHalf) {
  auto* l = Widget<gui_list_bar>("bars", {0, 0, 0}, {0.5f, 0.9f, 1});
  l->scale.x = 1;
  l->slot_size = {0.2f, 0.1f};
  l->scroll_size = {0.01f, 0.01f};
  for (int i = 0; i < 2; ++i) l->element.push_back(std::make_shared<ClassGUIListBar>());
  Frame();
  Tap({100, 50 + 40});  // the second row's bar
  EXPECT_FALSE(l->select);
  Tap({100, 50 + 10});  // its name
  EXPECT_TRUE(l->select);
  EXPECT_EQ(l->select_num, 1);
}

// ---- gui_list2, gui_list_box, gui_label_scroll ----

TEST_F(ScrollListsTest, IconRowsWithoutIconsAtTheEndReportToTheCampaign) {
  auto* l = Widget<gui_list2>("rows", {0, 0, 0}, {0.5f, 0.9f, 1});
  l->scale.x = 1;
  l->slot_size = {0.4f, 0.1f};  // 400 x 50
  l->scroll_size = {0.01f, 0.01f};
  l->select_index = 1;
  auto* manager = ScrollListsTest::Make("GlobalWindows")->AddComponent<global_windows>();
  l->script_global_windows = manager;
  l->gui_style_text_1 = Style();
  l->text_0 = {"a", "b", "c"};
  l->text_1 = {"1", "2", "3"};
  l->colors = {eng::Color::red()};
  l->texture_icon = {Tex()};
  Frame();
  const auto icons = Drawn(DrawKind::Texture);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].rect, Rect(0, 0, 50, 50));  // a square of the row height at the left
  const auto labels = Drawn(DrawKind::Label);
  ASSERT_EQ(labels.size(), 3u);  // only the second texts have a style
  EXPECT_EQ(labels[0].text_color, eng::Color::red());
  Tap({200, 125});
  EXPECT_EQ(l->select_num, 2);
  EXPECT_TRUE(manager->select_list_1);
  EXPECT_EQ(manager->list_index_1, 2);
}

TEST_F(ScrollListsTest, BoxListColoursEachNameAndMarksWithTheTextureOnly) {
  auto* l = Widget<gui_list_box>("boxes", {0, 0, 0}, {0.5f, 0.9f, 1});
  l->scale.x = 2;
  l->slot_size = {0.2f, 0.1f};
  l->scroll_size = {0.01f, 0.01f};
  l->gui_style_text = Style();
  for (eng::Color c : {eng::Color::red(), eng::Color::green()}) {
    auto e = std::make_shared<ClassGUIList>();
    e->name = "x";
    e->_color = eng::Color(c.r, c.g, c.b, 0.2f);
    l->element.push_back(e);
  }
  Frame();
  const auto labels = Drawn(DrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text_color, eng::Color::red());  // opaque
  EXPECT_EQ(labels[1].text_color, eng::Color::green());
  EXPECT_TRUE(Drawn(DrawKind::Box).empty());  // no plain-box mark without a texture
  Tap({300, 25});
  EXPECT_TRUE(l->select);
  EXPECT_EQ(l->select_num, 1);
}

TEST_F(ScrollListsTest, ScrollLabelHeightIsEstimatedFromTheTextLength) {
  auto* l = Widget<gui_label_scroll>("label", {0, 0, 0}, {0.5f, 0.2f, 1});
  l->gui_style = Style();
  Frame();
  EXPECT_FLOAT_EQ(l->ContentHeight(), 0);
  l->scrollPosition.y = 50;
  Frame();
  EXPECT_FLOAT_EQ(l->scrollPosition.y, 0);  // an empty text cannot scroll
  l->text = std::string(700, 'a');
  Frame();
  // Font (0 + 1) x 500 / 100 = 5: 700 x 5 x 5 / (0.5 x 1400).
  EXPECT_EQ(l->gui_style->fontSize, 5);
  EXPECT_FLOAT_EQ(l->ContentHeight(), 25);
}

// ---- gui_list_loss ----

TEST_F(ScrollListsTest, LossBlocksAndTheirFixedTexts) {
  auto* l = Widget<gui_list_loss>("loss", {0, 0, 0}, {0.5f, 0.9f, 1});
  l->slot_size = {0.2f, 0.1f};  // sw 200, rh 50, gap 10
  l->scroll_size = {0.01f, 0.01f};
  l->color_label = {eng::Color::white(), eng::Color::white()};
  l->lang_index = {0, 1};
  auto killed = std::make_shared<ClassGlobalTypeUnitSimpleArray>();
  killed->Add(1, 1);
  killed->Add(1, 2);
  for (int i = 0; i < 12; ++i) killed->Add(1, 3);
  l->units = {killed, std::make_shared<ClassGlobalTypeUnitSimpleArray>()};
  Frame();
  std::vector<Rect> blocks;
  for (const auto& c : Drawn(DrawKind::Box))
    if (c.rect.x == 0 && c.rect.width == 200) blocks.push_back(c.rect);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_FLOAT_EQ(blocks[0].height, 10 + 4 * 50);  // the gap, the heading and 3 entries
  EXPECT_FLOAT_EQ(blocks[1].y, 210);
  EXPECT_FLOAT_EQ(blocks[1].height, 10 + 50);  // the heading alone
  const auto texts = Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Элитный Мечник Рус (12)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Убитые (14)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Убитые (0)"), texts.end());
  EXPECT_EQ(l->unit_count, 0);  // the last group drawn
}

// ---- gui_player_list ----

class ScoreListTest : public ScrollListsTest {
 protected:
  sc_player_info* Player(const std::string& name, int kills, bool dead = false) {
    auto* p = Make(name)->AddComponent<sc_player_info>();
    p->profile_name = name;
    p->kills = kills;
    p->death = dead;
    return p;
  }
  gui_player_list* MakeList() {
    auto* l = Widget<gui_player_list>("score", {0, 0, 0}, {0.8f, 0.9f, 1});
    manager = Make("Windows")->AddComponent<windows>();
    net = Make("Net")->AddComponent<sc_net_work>();
    manager->script_network = net;
    l->script_windows = manager;
    l->slot_size = {0.5f, 0.1f};  // 500 x 50
    l->gui_style_text = Style();
    l->gui_style_team = Style();
    l->gui_style_button = Style();
    return l;
  }
  static std::shared_ptr<gui_player_list::ClassPLETeam> Block(std::vector<sc_player_info*> members) {
    auto b = std::make_shared<gui_player_list::ClassPLETeam>();
    b->team_name = "Red";
    for (auto* p : members) b->element.emplace_back(p);
    return b;
  }
  static std::vector<std::string> Names(const gui_player_list::ClassPLETeam& b) {
    std::vector<std::string> out;
    for (const auto& p : b.element) out.push_back(p ? p->profile_name : "-");
    return out;
  }
  windows* manager = nullptr;
  sc_net_work* net = nullptr;
};

TEST_F(ScoreListTest, SortListOrdersByKills) {
  struct Row {
    const char* name;
    std::vector<int> kills;
    std::vector<std::string> order;
  };
  const std::vector<Row> rows = {
      {"ties keep their order", {5, 7, 7, 2}, {"p1", "p2", "p0", "p3"}},
      {"-1000 kills drops out", {3, -1000, -999}, {"p0", "p2"}},
      {"an empty block stays empty", {}, {}},
  };
  auto* l = MakeList();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<sc_player_info*> members;
    for (size_t i = 0; i < r.kills.size(); ++i) members.push_back(Player("p" + std::to_string(i), r.kills[i]));
    auto block = Block(members);
    block->element.insert(block->element.begin() + static_cast<long>(block->element.size() / 2), nullptr);
    l->element = {block};
    l->SortList();
    EXPECT_EQ(Names(*block), r.order);
  }
}

// Kills a participant in the repaint pass only, before the list draws (it is made first).
class KillOnRepaint : public eng::Behaviour {
  ENG_COMPONENT(KillOnRepaint, eng::Behaviour)
 public:
  eng::Ref<sc_player_info> victim;
  void OnGUI() override {
    if (GUI::CurrentEvent().type == GUI::EventType::Repaint && victim) victim->death = true;
  }
  static void Reflect(eng::TypeBuilder<KillOnRepaint>&) {}
};
ENG_DEFINE_COMPONENT(KillOnRepaint)

TEST_F(ScoreListTest, AliveCountShowsOnePassLate) {
  auto* killer = ScrollListsTest::Make("killer")->AddComponent<KillOnRepaint>();
  auto* l = MakeList();
  auto* a = Player("a", 0);
  auto block = Block({a, Player("b", 0, true), Player("c", 0), Player("d", 0, true), Player("e", 0)});
  block->leave_count = 9;  // left by an earlier drawing
  l->element = {block};
  killer->victim = a;
  // Each frame has a layout pass, then the repaint: a dies between them. The repaint shows
  // the layout pass's count and counts again.
  Frame();
  EXPECT_NE(GuiFixture::Drawn().Find(DrawKind::Label, "Red 3 / 5"), nullptr) << ::testing::PrintToString(Texts());
  EXPECT_EQ(block->leave_count, 2);
  Frame();
  EXPECT_NE(GuiFixture::Drawn().Find(DrawKind::Label, "Red 2 / 5"), nullptr);
}

TEST_F(ScoreListTest, AdministratorRowsAreTwiceAsTallAndTheBanListFollows) {
  for (bool admin : {false, true}) {
    SCOPED_TRACE(admin);
    auto* l = MakeList();
    net->admin = admin;
    auto ban = std::make_shared<ClassBanList>();
    ban->name = "troll";
    ban->id = "42";
    net->ban_list = {ban};
    l->element = {Block({Player("a", 0), Player("b", 0)})};
    Frame();
    Frame();
    const float A = admin ? 100 : 50;
    EXPECT_FLOAT_EQ(l->current_admin_size.y, A);
    // Block: a quarter row, the heading row and two rows; the ban line adds a slot.
    EXPECT_FLOAT_EQ(l->all_size, A * 0.25f + A + 2 * A + (admin ? 50 : 0));
    const auto* name = GuiFixture::Drawn().Find(DrawKind::Label, "b");
    ASSERT_NE(name, nullptr);
    EXPECT_FLOAT_EQ(name->rect.y, A + A);
    EXPECT_FLOAT_EQ(name->rect.height, 50);  // the name keeps the slot height
    EXPECT_EQ(GuiFixture::Drawn().Find(DrawKind::Label, "troll   42") != nullptr, admin);
    eng::Runtime::Get().DestroyNow(l->gameObject());
  }
}

TEST_F(ScoreListTest, PickFollowsItsParticipantThroughARebuild) {
  auto* l = MakeList();
  auto* a = Player("a", 5);
  auto* b = Player("b", 1);
  l->element = {Block({a, b})};
  l->SortList();
  Frame();
  Tap({100, 50 + 50 + 10});  // the second row (its top at 100): b
  ASSERT_TRUE(l->selected);
  EXPECT_EQ(l->select_element, 1);
  EXPECT_EQ(manager->current_player_info.get(), b);

  // b now leads: the rebuilt block puts b first, and the pick moves with b.
  b->kills = 9;
  l->element = {Block({a, b})};
  l->SortList();
  EXPECT_TRUE(l->selected);
  EXPECT_EQ(l->select_element, 0);
  EXPECT_EQ(manager->current_player_info.get(), b);

  // b left the battle: the pick is cleared rather than landing on a.
  l->element = {Block({a})};
  l->SortList();
  EXPECT_FALSE(l->selected);
  EXPECT_EQ(l->select_list, -1);
  EXPECT_EQ(manager->current_player_info.get(), nullptr);
}

}  // namespace
