// The canvas list and item grid: rows made from their template and selected by place, and
// a grid that follows its owner's item list one cell a frame, dropping cells from the front.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "menu/widgets/ui_lists.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::RectTransform;
namespace UI = eng::UI;
using Item = std::shared_ptr<ClassInventoryItem>;

// Builds small row and cell templates by hand, lets the list and the grid copy them, and reads the
// copies back through their slot vectors. The templates sit under a switched-off parent while the
// copies land under an active one, so a template itself stays hidden. The row list is checked
// right after each call. The grid shares one item vector with the test, which edits it and then
// steps frames until the cells have followed. Slot entries read as empty once their object is
// destroyed, and the highlight and number helpers rely on that.
class WidgetsListsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = Make("Canvas")->AddComponent<eng::Canvas>();
    templates = Make("templates", canvas->transform());
    templates->SetActive(false);
    eng::Object* services = Make("Info");
    services->SetActive(false);
    info = services->AddComponent<sc_info>();
    // Object k costs 10 (k + 1); object 1 wears (condition), object 2 is eaten (health).
    for (int k = 0; k < 3; ++k) {
      auto o = std::make_shared<ClassObject>();
      o->price = 10 * (k + 1);
      if (k == 1) o->condition_type = EnumObjectConditionType::Costume;
      if (k == 2) o->health_type = EnumObjectHealthType::Count;
      o->image_res = std::make_shared<ResourcesTexture>();
      // A 2 by 2 picture at four bytes a pixel takes 16 bytes. Each object gets a texture of its
      // own, so a cell showing the wrong object's picture can be told apart.
      o->image_res->current_texture = eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
      info->objects.push_back(o);
    }
  }

  RectTransform* Element(const std::string& name, eng::Transform* parent) {
    return Make(name, parent)->AddComponent<RectTransform>();
  }
  template <class T>
  T* Part(const std::string& name, eng::Transform* parent) {
    return Element(name, parent)->gameObject()->template AddComponent<T>();
  }
  // A bar inside its row object.
  RectTransform* Bar(const std::string& name, eng::Transform* row) {
    // The wrapping object is made first and the bar goes inside it. The bar is scaled in x to show
    // its value, while hiding a bar switches off the wrapper, so the two never touch the same
    // object.
    return Element(name, &Element(name + " row", row)->gameObject()->transform());
  }

  // Each call makes a new template, list and row parent, so a test can call it in a loop without
  // rows from an earlier list getting in the way.
  ui_list* List() {
    RectTransform* row = Element("row", &templates->transform());
    auto* e = row->gameObject()->AddComponent<ui_list_element>();
    e->image = Part<UI::Image>("picture", row->transform());
    e->select = Part<UI::Image>("highlight", row->transform());
    // The highlight starts switched off on the template, so a fresh copy is not highlighted until
    // something selects it.
    e->select->SetEnabled(false);
    e->text = Part<UI::Text>("text", row->transform());
    e->number = Part<UI::Text>("number", row->transform());
    e->bar_0 = Bar("bar 0", row->transform());
    e->bar_1 = Bar("bar 1", row->transform());
    auto* list = Make("list", canvas->transform())->AddComponent<ui_list>();
    list->element_template = row->transform();
    list->parent_slot = Element("rows", canvas->transform());
    return list;
  }
  static void Fill(ui_list* list, int rows) {
    // The first bar's value grows by 10 a row, so row 3 gets 30, and the second bar stays at 0.
    // The empty picture argument shows that a row needs no sprite.
    for (int i = 0; i < rows; ++i) list->AddElement(i, {}, "book " + std::to_string(i), 10.0f * i, 0);
  }
  static std::vector<bool> Highlights(const ui_list* list) {
    std::vector<bool> on;
    // A destroyed row counts as not highlighted but keeps its position, so the result has one
    // entry per slot and can be compared by place.
    for (const auto& row : list->slot) on.push_back(row && row->select->enabled());
    return on;
  }

  ui_inventory* Grid() {
    RectTransform* cell = Element("cell", &templates->transform());
    auto* c = cell->gameObject()->AddComponent<ui_inventory_item>();
    c->image = Part<UI::Image>("picture", cell->transform());
    c->select = Part<UI::Image>("highlight", cell->transform());
    c->select->SetEnabled(false);
    c->price = Part<UI::Text>("price", cell->transform());
    c->number = Part<UI::Text>("number", cell->transform());
    c->health = Bar("health", cell->transform());
    c->condition = Bar("condition", cell->transform());
    auto* grid = Make("grid", canvas->transform())->AddComponent<ui_inventory>();
    // The database is handed over by hand and must be set before items arrive, because prices and
    // pictures are looked up in it when a cell is filled.
    grid->script_info = info;
    grid->element_template = cell->transform();
    grid->parent_slot = Element("cells", canvas->transform());
    return grid;
  }
  static Item NewItem(int object, float health = 100) {
    auto it = std::make_shared<ClassInventoryItem>();
    it->index = object;
    it->health = health;
    return it;
  }
  // The vector is returned as a shared pointer and the grid holds that same vector, so a later
  // push_back or erase in a test is what the grid sees on its next frame.
  static ui_inventory::Items Items(std::initializer_list<Item> items) {
    return std::make_shared<std::vector<Item>>(items);
  }
  // Per cell: its number text, or "dead" for a cell that went.
  static std::vector<std::string> Numbers(const ui_inventory* grid) {
    std::vector<std::string> out;
    for (const auto& c : grid->slot) out.push_back(c ? c->number->text : "dead");
    return out;
  }
  static std::vector<bool> Highlights(const ui_inventory* grid) {
    std::vector<bool> on;
    for (const auto& c : grid->slot) on.push_back(c && c->select->enabled());
    return on;
  }

  eng::Canvas* canvas = nullptr;
  eng::Object* templates = nullptr;
  sc_info* info = nullptr;
};

// ---- ui_list ----

TEST_F(WidgetsListsTest, RowsShowTheirPartsByTheListsSwitches) {
  ui_list* list = List();
  list->number = false;
  list->bar_1 = false;
  const auto picture = eng::Resources::CreateSprite(eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255)));
  struct Case {
    float bar, scale;
  } cases[] = {{50, 0.5f}, {0, 0}, {100, 1}, {150, 1}, {-20, 0}};
  // Values are percentages, clamped to 0 to 100 and divided by 100: 50 gives 0.5, 150 gives 1 and
  // -20 gives 0. Both bars get the value, though the second is hidden.
  for (int i = 0; i < 5; ++i) list->AddElement(i, picture, "book", cases[i].bar, cases[i].bar);
  ASSERT_EQ(list->slot.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ui_list_element* row = list->slot[static_cast<size_t>(i)].get();
    EXPECT_EQ(row->script_list.get(), list);
    EXPECT_EQ(row->index, i);
    EXPECT_EQ(row->transform()->parent(), list->parent_slot->transform());
    EXPECT_TRUE(row->gameObject()->activeInHierarchy());
    EXPECT_EQ(row->image->sprite.get(), picture.get());
    // The number text is written even when the list hides numbers; the switch just disables the
    // text component.
    EXPECT_EQ(row->number->text, std::to_string(i));
    EXPECT_FALSE(row->number->enabled());
    EXPECT_TRUE(row->text->enabled());
    EXPECT_TRUE(row->bar_0->gameObject()->activeInHierarchy());
    EXPECT_FALSE(row->bar_1->transform()->parent()->gameObject()->activeSelf());
    // Five rows with different scales also show that each copy points at its own bar and not at
    // the template's.
    EXPECT_FLOAT_EQ(row->bar_0->transform()->localScale().x, cases[i].scale);
    EXPECT_FLOAT_EQ(row->bar_0->transform()->localScale().y, 1);
  }
  // A template without a row shows nothing and says so.
  list->element_template = &Make("not a row", &templates->transform())->transform();
  list->AddElement(5, picture, "x", 0, 0);
  EXPECT_EQ(list->slot.size(), 5u);
  EXPECT_TRUE(LogHas("carries no ui_list_element"));
}

// A request below 0 becomes 0, but one past the last row changes nothing: with 5 rows and place 2
// selected, asking for 5 leaves 2 highlighted. With no rows even the clamped 0 is past the end, so
// -3 selects nothing.
TEST_F(WidgetsListsTest, SelectionClampsBelowAndIgnoresPastTheEnd) {
  struct Case {
    int rows, before, request;
    bool selects;
    int after;
  } cases[] = {
      {5, 2, -3, true, 0}, {5, 2, 5, false, 2}, {5, 2, 4, true, 4}, {5, 0, 0, true, 0},
      {5, 9, 1, true, 1},  // an old place past the rows is simply not switched off
      {0, 0, -3, false, 0}, {0, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.before << " -> " << c.request);
    ui_list* list = List();
    Fill(list, c.rows);
    list->select_index = c.before;
    // The old place was written straight into the field, so its highlight has to be lit by hand
    // for Select to have something to switch off. The check keeps place 9 of 5 rows from being
    // indexed.
    if (c.before < c.rows) list->slot[static_cast<size_t>(c.before)]->select->SetEnabled(true);
    list->Select(c.request);
    EXPECT_EQ(list->selected, c.selects);
    EXPECT_EQ(list->select_index, c.after);
    std::vector<bool> want(static_cast<size_t>(c.rows), false);
    if (c.selects)
      want[static_cast<size_t>(c.after)] = true;
    else if (c.before < c.rows)
      want[static_cast<size_t>(c.before)] = true;
    EXPECT_EQ(Highlights(list), want);
    if (c.selects) {
      EXPECT_EQ(list->current_element.get(), list->slot[static_cast<size_t>(c.after)].get());
    }
  }
  // Selection switched off: nothing.
  ui_list* list = List();
  Fill(list, 3);
  list->select = false;
  list->Select(1);
  EXPECT_FALSE(list->selected);
  EXPECT_EQ(Highlights(list), std::vector<bool>(3, false));
}

TEST_F(WidgetsListsTest, ClearThenNewRowsSelectWithoutTheOldPlace) {
  ui_list* list = List();
  Fill(list, 5);
  list->Select(4);
  list->Clear();
  EXPECT_TRUE(list->slot.empty());
  EXPECT_EQ(list->select_index, 4);  // the selection fields stay
  // Clear empties the slot vector at once, but the row objects are checked as gone from the parent
  // after a frame has run.
  Frames(1);
  EXPECT_EQ(list->parent_slot->transform()->childCount(), 0);
  Fill(list, 2);
  // Clear leaves this flag set from the earlier selection, so it is reset here; otherwise the
  // check after Select would pass without Select doing anything.
  list->selected = false;
  // The remembered place is still 4 while there are 2 rows, so Select must check the old place
  // against the row count before switching off its highlight.
  list->Select(1);
  EXPECT_TRUE(list->selected);
  EXPECT_EQ(Highlights(list), (std::vector<bool>{false, true}));
  // The row's button selects its own place; a row without its list does nothing.
  list->slot[0]->Select();
  EXPECT_EQ(list->select_index, 0);
  list->slot[1]->script_list = nullptr;
  list->slot[1]->Select();
  EXPECT_EQ(list->select_index, 0);
  // A row someone else destroyed is passed over.
  eng::Runtime::Get().DestroyNow(list->slot[0]->gameObject());
  list->slot[1]->script_list = list;
  list->slot[1]->Select();
  EXPECT_EQ(list->select_index, 1);
  // Selecting the destroyed row still moves the place to 0 and switches off row 1, but leaves no
  // current element.
  list->Select(0);
  EXPECT_EQ(list->select_index, 0);
  EXPECT_FALSE(list->current_element);
  EXPECT_FALSE(list->slot[1]->select->enabled());
}

// ---- ui_inventory ----

TEST_F(WidgetsListsTest, SetItemsMakesACellPerItemAndSelects) {
  ui_inventory* grid = Grid();
  grid->price = false;
  auto items = Items({NewItem(0), NewItem(1), NewItem(2)});
  (*items)[1]->condition = 30;  // 20/3 + (20 - 20/3) * 0.3 = 10.67, then a third below 50: 3
  grid->SetItems(items, 0);
  ASSERT_EQ(grid->slot.size(), 3u);
  EXPECT_EQ(grid->item.get(), items.get());  // the owner's own list
  EXPECT_EQ(Highlights(grid), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(grid->select_item.get(), (*items)[0].get());
  EXPECT_TRUE(grid->selected);
  EXPECT_EQ(grid->select_index, 0);
  EXPECT_EQ(Numbers(grid), (std::vector<std::string>{"0", "1", "2"}));
  // The worn item comes to 10.67 / 3 = 3.56, cut down to 3; rounding would give 4. Unworn items
  // show the full price of their object.
  const char* prices[] = {"10", "3", "30"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ui_inventory_item* cell = grid->slot[i].get();
    EXPECT_EQ(cell->item.get(), (*items)[i].get());
    EXPECT_EQ(cell->script_inventory.get(), grid);
    EXPECT_TRUE(cell->destroy);
    EXPECT_EQ(cell->price->text, prices[i]);
    EXPECT_FALSE(cell->price->enabled());
    EXPECT_TRUE(cell->number->enabled());
    EXPECT_TRUE(cell->health->gameObject()->activeInHierarchy());
    EXPECT_TRUE(cell->image->sprite);
    EXPECT_EQ(cell->image->sprite->texture.get(), info->objects[i]->image_res->current_texture.get());
  }
  EXPECT_EQ((*items)[1]->price, 3);  // the price is kept on the item too
  Frames(1);
  EXPECT_FLOAT_EQ(grid->slot[1]->condition->transform()->localScale().x, 0.3f);

  // No selection asked for, and a selection past the cells: nothing.
  grid->selected = false;
  grid->SetItems(items, -1);
  EXPECT_FALSE(grid->selected);
  // Three cells have places 0 to 2, so 3 is refused and the flag stays false.
  grid->Select(3);
  EXPECT_FALSE(grid->selected);
  grid->Select(2);
  EXPECT_EQ(Highlights(grid), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(grid->select_item.get(), (*items)[2].get());
}

// With three cells and two items the grid drops its front cell in one frame, and the surviving
// cells move down a place. The selection, at 2, is clamped to the last cell, 1.
TEST_F(WidgetsListsTest, RemovingTheFirstItemDropsTheFirstCellThenRenumbers) {
  ui_inventory* grid = Grid();
  auto items = Items({NewItem(0), NewItem(1), NewItem(2)});
  grid->SetItems(items, 2);
  eng::Ref<eng::Object> first(grid->slot[0]->gameObject());
  ui_inventory_item* second = grid->slot[1].get();
  items->erase(items->begin());
  Frames(1);
  ASSERT_EQ(grid->slot.size(), 2u);
  EXPECT_FALSE(first);
  EXPECT_EQ(grid->slot[0].get(), second);
  EXPECT_EQ(grid->select_index, 1);  // clamped to the cells
  // The counts now match, so this frame refills the cells by place: the cells made as 1 and 2
  // become 0 and 1 and take the items now at those places.
  Frames(1);
  EXPECT_EQ(Numbers(grid), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(grid->slot[0]->index, 0);
  EXPECT_EQ(grid->slot[0]->item.get(), (*items)[0].get());
  // The renumbered cell's button selects its new place.
  grid->slot[0]->Select();
  EXPECT_EQ(grid->select_index, 0);
  EXPECT_EQ(grid->select_item.get(), (*items)[0].get());
}

TEST_F(WidgetsListsTest, AddedItemsGetOneCellAFrameFilledOnceAllAreThere) {
  ui_inventory* grid = Grid();
  auto items = Items({NewItem(0)});
  grid->SetItems(items, -1);
  items->push_back(NewItem(1));
  items->push_back(NewItem(2));
  // Items rose from 1 to 3, so the grid is two cells short. Two frames add a cell each and the
  // third fills them, which is why the new cells are empty until then.
  Frames(1);
  ASSERT_EQ(grid->slot.size(), 2u);
  EXPECT_FALSE(grid->slot[1]->item);
  Frames(1);
  ASSERT_EQ(grid->slot.size(), 3u);
  EXPECT_FALSE(grid->slot[1]->item);  // a frame makes a cell or fills, never both
  EXPECT_FALSE(grid->slot[2]->item);
  Frames(1);
  EXPECT_EQ(grid->slot[1]->item.get(), (*items)[1].get());
  EXPECT_EQ(grid->slot[2]->item.get(), (*items)[2].get());
  EXPECT_EQ(Numbers(grid), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(grid->slot[2]->price->text, "30");
  // An item swapped in place refills its cell.
  (*items)[0] = NewItem(2);
  // The counts already agree, so one frame is enough to notice the different item pointer and take
  // the price from object 2 instead of object 0.
  Frames(1);
  EXPECT_EQ(grid->slot[0]->item.get(), (*items)[0].get());
  EXPECT_EQ(grid->slot[0]->price->text, "30");
}

TEST_F(WidgetsListsTest, AGridWithoutCellsSelectsNothingUntilCellsCome) {
  ui_inventory* grid = Grid();
  Frames(1);
  // With no cells the clamp to the last place gives 0 - 1 = -1, so code using this index must be
  // ready for a negative value.
  EXPECT_EQ(grid->select_index, -1);
  grid->Select(0);
  EXPECT_FALSE(grid->selected);
  auto items = Items({NewItem(0), NewItem(1)});
  grid->item = items;
  // The list was assigned directly, without SetItems, so the cells come one a frame and two items
  // need two frames.
  Frames(2);
  grid->Select(0);
  EXPECT_TRUE(grid->selected);
  EXPECT_EQ(grid->select_index, 0);
  EXPECT_EQ(Highlights(grid), (std::vector<bool>{true, false}));
  // Clear empties the cells; the next frames build them again.
  grid->Clear();
  // Clear leaves the item list in place, so the first frame afterwards already makes one of the
  // two cells.
  Frames(1);
  EXPECT_EQ(grid->slot.size(), 1u);
}

TEST_F(WidgetsListsTest, ACellWhoseItemIsUsedUpGoesWithoutAReplacement) {
  ui_inventory* grid = Grid();
  auto items = Items({NewItem(2), NewItem(2, 40)});
  grid->SetItems(items, 1);
  Frames(1);
  EXPECT_FLOAT_EQ(grid->slot[1]->health->transform()->localScale().x, 0.4f);
  (*items)[1]->health = 0;
  (*items)[1]->price = 7;
  Frames(1);
  EXPECT_FALSE(grid->slot[1]);
  // The dead cell keeps its slot entry, so the grid still counts two cells for two items and makes
  // no new one. Three more frames give a replacement time to appear if the count were wrong.
  Frames(3);
  EXPECT_EQ(Numbers(grid), (std::vector<std::string>{"0", "dead"}));
  grid->Select(0);
  EXPECT_EQ(Highlights(grid), (std::vector<bool>{true, false}));
  grid->Select(1);  // a dead cell takes the selection but shows no highlight
  EXPECT_EQ(grid->select_item.get(), (*items)[1].get());
  grid->Clear();
  EXPECT_TRUE(grid->slot.empty());
  // A grid that keeps its cells leaves them.
  grid->destroy = false;
  // The switch is turned off before the cells are made. The item starts with no health left, which
  // would otherwise remove its cell.
  grid->SetItems(Items({NewItem(0, 0)}), -1);
  Frames(2);
  EXPECT_TRUE(grid->slot[0]);
}

TEST_F(WidgetsListsTest, BadItemsLeaveTheirCellsEmpty) {
  ui_inventory* grid = Grid();
  // The table holds objects 0 to 2, so 9 and -1 are out of range and the third entry is null. Each
  // still gets a cell, which keeps cell places in step with item places.
  grid->SetItems(Items({NewItem(0), NewItem(9), nullptr, NewItem(-1)}), -1);
  ASSERT_EQ(grid->slot.size(), 4u);
  EXPECT_EQ(grid->slot[0]->price->text, "10");
  for (size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(grid->slot[i]->image->sprite);
    EXPECT_EQ(grid->slot[i]->price->text, "");
  }
  EXPECT_TRUE(LogHas("which the objects table does not hold"));
  EXPECT_TRUE(LogHas("an empty entry in its item list"));
  // Runs the grid's frame work over the null and out-of-range entries, which it has to get through
  // without reading them as objects.
  Frames(2);
  // Without the campaign database the cells still come, with no picture or price.
  grid->script_info = nullptr;
  grid->SetItems(Items({NewItem(0)}), 0);
  EXPECT_EQ(grid->slot[0]->price->text, "");
  EXPECT_TRUE(LogHas("has no campaign database"));
  // A free cell's button does nothing.
  eng::Ref<ui_inventory_item> free_cell(Make("loot")->AddComponent<ui_inventory_item>());
  free_cell->Select();
  free_cell->item = NewItem(0, 0);
  free_cell->destroy = true;
  Frames(1);
  EXPECT_FALSE(free_cell);
}

}  // namespace BANNERET_UNIT
