// The tile panels: both price orders with their cap on looks (the 200-tile order), the
// detailed panel's grid with its extra button and picks, the simple panel's tile measured in
// the width, and the anchored panel following its anchor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/sc_gui.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/lists/sc_inventory.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::Vector2;
namespace GUI = eng::GUI;
using GUI::DrawKind;

template <class T>
std::shared_ptr<T> Tile(int price, int index = 0) {
  auto t = std::make_shared<T>();
  t->price = price;
  t->index = index;
  return t;
}

template <class T>
std::vector<int> Prices(const std::vector<std::shared_ptr<T>>& tiles) {
  std::vector<int> out;
  for (const auto& t : tiles) out.push_back(t->price);
  return out;
}

std::vector<int> Range(int from, int to) {  // from, from ± 1, ..., to
  std::vector<int> out;
  for (int p = from;; p += from <= to ? 1 : -1) {
    out.push_back(p);
    if (p == to) break;
  }
  return out;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class InventoryPanelsTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    SetScreen(1280, 720);
  }
  static std::vector<GUI::DrawCommand> Buttons() {
    std::vector<GUI::DrawCommand> out;
    for (const auto& c : Drawn().commands)
      if (c.kind == DrawKind::Button) out.push_back(c);
    return out;
  }
  void Tap(Vector2 at) {
    Frame({Begin(at)});
    Frame({End(at)});
  }
  // At (128, 72): 128 px tiles in 3 columns and 3 rows.
  gui_inventory_hard* Hard(int tiles) {
    auto* h = Widget<gui_inventory_hard>("business", {0.1f, 0.1f, 0}, {0.6f, 0.7f, 1});
    h->axis = gui_inventory_hard::EnumAxis::width;
    h->fon_size = h->slot_size = {0.1f, 0.1f};
    h->scroll_size = {0.01f, 0.01f};
    h->scale = {3, 3};
    for (int i = 0; i < tiles; ++i) h->objects.push_back(Tile<ClassISObjectHard>(10 * (i + 1), i));
    return h;
  }
};

// ---- the orders ----

TEST_F(InventoryPanelsTest, SortAndSort2LookAtNoMoreThan20000Tiles) {
  struct Row {
    const char* name;
    bool descending;
    std::vector<int> prices;
    std::vector<int> want;
  };
  const Row rows[] = {
      {"highest first, the first of equals first", true, {50, 0, 120, 50}, {120, 50, 50, 0}},
      {"lowest first", false, {50, 0, 120, 50}, {0, 50, 50, 120}},
      {"nothing undercuts 10,000,000", false, {10000000, 5, 20000000, 3}, {3, 5, 10000000, 20000000}},
      {"199 tiles sort completely", true, Range(1, 199), Range(199, 1)},
      // 186 full picks look 19,995 times; the 187th sees 1..5 and takes 5.
      {"200 rising tiles", true, Range(1, 200), Join({Range(200, 15), {5}, Range(1, 4), Range(6, 14)})},
      {"200 falling tiles, lowest first", false, Range(200, 1),
       Join({Range(1, 186), {196}, Range(200, 197), Range(195, 187)})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* h = Hard(0);
    for (size_t i = 0; i < r.prices.size(); ++i)
      h->objects.push_back(Tile<ClassISObjectHard>(r.prices[i], static_cast<int>(i)));
    const auto first_50 = h->objects[0];
    r.descending ? h->Sort() : h->Sort2();
    EXPECT_EQ(Prices(h->objects), r.want);
    if (r.prices[0] == 50) {
      EXPECT_EQ(h->objects[1], first_50);
    }
    eng::Runtime::Get().DestroyNow(h->gameObject());
  }
  // The other panels order the same way.
  auto* s = Widget<gui_inventory_simple>("flags", {0, 0, 0});
  auto* s1 = Widget<gui_inventory_simple1>("colours", {0, 0, 0});
  for (int p : {50, 0, 120}) {
    s->objects.push_back(Tile<ClassISObject>(p));
    s1->objects.push_back(Tile<ClassISObject>(p));
  }
  s->Sort2();
  s1->Sort();
  EXPECT_EQ(Prices(s->objects), (std::vector<int>{0, 50, 120}));
  EXPECT_EQ(Prices(s1->objects), (std::vector<int>{120, 50, 0}));
}

// ---- the detailed panel ----

TEST_F(InventoryPanelsTest, SevenTilesInThreeColumnsWithTheExtraButton) {
  auto* h = Hard(7);
  h->texture_button = eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  Frame();
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 10u);  // 9 tiles, then the extra one
  EXPECT_EQ(buttons[8].rect, Rect(128 + 256, 72 + 256, 128, 128));
  EXPECT_EQ(buttons[9].rect, Rect(128 + 384, 72 + 256, 128, 128));
  // Height less the bar: the view loses the horizontal bar's 7.2 px.
  EXPECT_FLOAT_EQ(h->rect.height, 504 - 7.2f);

  Tap(buttons[9].rect.center());
  EXPECT_TRUE(h->button_pressed);
  Frame();
  EXPECT_FALSE(h->button_pressed);
  // An empty place is a button that picks nothing; a tile is picked.
  Tap(buttons[8].rect.center());
  EXPECT_FALSE(h->selected);
  Tap(buttons[5].rect.center());
  EXPECT_TRUE(h->selected);
  EXPECT_EQ(h->select_num, 5);
  // A pick past a shrunk list comes back to the last tile.
  h->objects.resize(3);
  Frame();
  EXPECT_EQ(h->select_num, 2);
  h->Reset();
  EXPECT_TRUE(h->objects.empty());
  EXPECT_EQ(h->select_num, 0);
}

TEST_F(InventoryPanelsTest, DraggedPanelsScrollAndPickNothing) {
  auto drag = [&](Vector2 at) {
    Frame({Begin(at)});
    for (int i = 0; i < 3; ++i) {
      at.y -= 20;
      Frame({Move(at)});
    }
    Frame({End(at)});
  };
  auto* h = Hard(18);
  h->scale.y = 6;  // 768 px of tiles in a 497 px view
  Frame();
  drag({128 + 192, 72 + 192});
  EXPECT_GT(h->scrollPosition.y, 50);
  EXPECT_FALSE(h->selected);
  eng::Runtime::Get().DestroyNow(h->gameObject());

  auto* s = Widget<gui_inventory_simple>("flags", {0.1f, 0.1f, 0}, {0.6f, 0.5f, 1});
  s->scale = {2, 6};
  s->slot_size = {0.1f, 0.1f};
  for (int i = 0; i < 12; ++i) s->objects.push_back(Tile<ClassISObject>(i));
  Frame();
  drag({128 + 64, 72 + 64});
  EXPECT_GT(s->scrollPosition.y, 50);
  EXPECT_FALSE(s->select);
}

TEST_F(InventoryPanelsTest, DetailedTileTexts) {
  auto* h = Hard(2);
  h->gui_style_text = std::make_shared<eng::GUIStyle>();
  h->gui_style_text->name = "t";
  h->font_size_price = 2;
  h->objects[1]->price = 0;
  h->objects[0]->text_0 = "Wood";
  h->objects[0]->text_1 = "need 3";
  h->color = eng::Color(1, 1, 0, 1);
  Frame();
  std::vector<std::string> texts;
  for (const auto& c : Drawn().commands)
    if (c.kind == DrawKind::Label && !c.text.empty()) texts.push_back(c.text);
  // The price only when above 0, at (2 x 1 + 1) x 6 = 18 pixels.
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "Wood", "need 3"}));
  for (const auto& c : Drawn().commands)
    if (c.kind == DrawKind::Label && c.text == "10") {
      EXPECT_EQ(c.font_size, 18);
      EXPECT_EQ(c.tint, eng::Color(1, 1, 0, 1));
    }
}

// ---- the simple panel ----

TEST_F(InventoryPanelsTest, SimpleTileIsMeasuredInTheWidthOnAPortraitScreen) {
  SetScreen(720, 1280);
  auto* s = Widget<gui_inventory_simple>("morale", {0, 0, 0}, {0.9f, 0.5f, 1});
  s->scale = {2, 1};
  s->slot_size = {0.24f, 0.5f};
  s->objects = {Tile<ClassISObject>(5), Tile<ClassISObject>(6)};
  Frame();
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_FLOAT_EQ(buttons[1].rect.x, 0.24f * 720);
  EXPECT_FLOAT_EQ(buttons[1].rect.height, 0.5f * 720);
  Tap(buttons[1].rect.center());
  EXPECT_TRUE(s->select);
  EXPECT_EQ(s->select_num, 1);
}

// ---- the anchored panel ----

TEST_F(InventoryPanelsTest, AnchoredPanelFollowsItsAnchor) {
  auto* s = Widget<gui_inventory_simple1>("hair", {0.5f, 0.5f, 0}, {0.2f, 0.3f, 1});
  s->orintation = EnumOrintation::center;
  s->scale = {1, 1};
  s->objects = {Tile<ClassISObject>(1)};
  auto first_x = [] { return Buttons().at(0).rect.x; };
  // The corner takes the anchor of the pass before; a frame's layout pass gives the
  // repaint its anchor.
  Frame();
  EXPECT_FLOAT_EQ(first_x(), 640 - 128);
  EXPECT_FLOAT_EQ(s->center_pos.x, -128);
  EXPECT_FLOAT_EQ(s->center_pos.y, -108);
  s->transform()->SetLocalScale({0.4f, 0.3f, 1});
  Frame();
  EXPECT_FLOAT_EQ(first_x(), 640 - 256);
  // The view is shorter than a tile: touch near its corner.
  const Rect tile = Buttons().at(0).rect;
  Tap({tile.x + 10, tile.y + 10});
  EXPECT_TRUE(s->selected);
  EXPECT_EQ(s->select_num, 0);
}

// The older map interface's grid: the map unit's items as tiles, a pick told to the
// interface that owns it, and nothing to pick without a unit or past its items.
TEST_F(InventoryPanelsTest, MapUnitGridReportsPicksToItsInterface) {
  auto* gui = Make("Gui")->AddComponent<sc_gui>();
  auto* army_object = Make("Army");
  auto* army = army_object->AddComponent<sc_global_unit>();
  for (int i = 0; i < 3; ++i) army->inventory.push_back(std::make_shared<ClassInventoryItem>());
  gui->unit = &army_object->transform();
  auto* grid = Widget<sc_inventory>("map inventory", {0.1f, 0.1f, 0}, {0.5f, 0.5f, 1});
  grid->slot_size = {0.1f, 0.1f};
  grid->scale = {2, 2};
  grid->script_gui = gui;
  Frame();  // Start takes the interface's unit
  EXPECT_EQ(grid->unit.get(), &army_object->transform());
  const auto tiles = Buttons();
  ASSERT_EQ(tiles.size(), 4u);  // a 2 x 2 grid, one place empty
  EXPECT_EQ(tiles[3].rect, Rect(128 + 128, 72 + 128, 128, 128));
  Tap(tiles[3].rect.center());  // the empty place
  EXPECT_FALSE(gui->inventory_select);
  Tap(tiles[2].rect.center());
  EXPECT_TRUE(gui->inventory_select);
  EXPECT_EQ(gui->inventory_select_num, 2);
  EXPECT_EQ(grid->select_num, 2);
  // Without a unit: only empty buttons.
  grid->unit = nullptr;
  gui->inventory_select = false;
  Frame();
  Tap(Buttons()[0].rect.center());
  EXPECT_FALSE(gui->inventory_select);
}

}  // namespace
