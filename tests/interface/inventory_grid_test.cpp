// The item grids: a shop grid priced by the campaign database, ordered by price (the capped
// order of long lists included), a touched slot reported to the manager, the bars a shop and
// an inventory show, capacity numbers, marks and font sizes; the custom grid's bar and info;
// the entry strip's size rule and choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "interface/lists/gui_inv_list.h"
#include "interface/lists/gui_inventory.h"
#include "interface/windows/sc_window.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::Vector2;
namespace GUI = eng::GUI;
using GUI::DrawKind;
using Item = std::shared_ptr<ClassInventoryItem>;

// Makes a new 2 x 2 texture from 16 bytes, four channels for each of four pixels. Tests call it
// once per role and then tell the drawn textures apart by comparing handles, so two roles must not
// share one result.
eng::AssetRef<eng::Texture> Tex() {
  return eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
}

// Defaults give an item in full condition and health with no price. The price argument matters
// where a test fills the grid's list by hand, because SetObjects with pricing replaces it by the
// database price.
Item MakeItem(int index, float condition = 100, float health = 100, int price = 0) {
  auto i = std::make_shared<ClassInventoryItem>();
  i->index = index;
  i->condition = condition;
  i->health = health;
  i->price = price;
  return i;
}

// The list is shared, not copied into the grid: a test that keeps the returned handle sees the
// grid's changes to it, and the grid sees the test's.
HeldList<Item> List(std::vector<Item> items) { return std::make_shared<std::vector<Item>>(std::move(items)); }

std::vector<int> Prices(const std::vector<Item>& items) {
  std::vector<int> out;
  for (const Item& i : items) out.push_back(i->price);
  return out;
}

class InventoryGridTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    SetScreen(1280, 720);
    eng::Object* services = Make("Info");
    services->SetActive(false);
    info = services->AddComponent<sc_info>();
    // Object k costs 10 k. 1 a helmet (condition), 2 bread (health), 3 armour (both), 4 wood.
    for (int k = 0; k < 8; ++k) {
      auto o = std::make_shared<ClassObject>();
      o->price = 10 * k;
      if (k == 1 || k == 3) o->condition_type = EnumObjectConditionType::Costume;
      if (k == 2 || k == 3) o->health_type = EnumObjectHealthType::Count;
      // The push order makes the position in the list the object number, so an item with index 4
      // finds the object that costs 40.
      info->objects.push_back(o);
    }
    manager = Make("Manager")->AddComponent<sc_windows>();
  }

  // At (128, 72): slots of 128 px in `columns` columns, 512 x 288 of grid and a thin bar.
  gui_inventory* Grid(int columns = 4) {
    auto* g = Widget<gui_inventory>("grid", {0.1f, 0.1f, 0}, {0.4f, 0.4f, 1});
    g->script_info = info;
    g->script_windows = manager;
    g->slot_size = 0.1f;
    // Only the column count is given. The row count in y starts at 0 and is worked out by
    // SetObjects or ReScale.
    g->scale = {static_cast<float>(columns), 0};
    g->scroll_size = {0.01f, 0};
    // The style name is what Texts("price") filters on, which keeps price labels apart from slot
    // numbers.
    g->gui_style_text = Style("price");
    return g;
  }
  static std::shared_ptr<eng::GUIStyle> Style(const char* name) {
    auto s = std::make_shared<eng::GUIStyle>();
    s->name = name;
    return s;
  }
  // Holds for an unscrolled grid at the place Grid gives it. Slot 5 of four columns is column 1,
  // row 1: x = 128 + 128 + 64 = 320, y = 72 + 128 + 64 = 264.
  static Vector2 SlotCentre(int k, int columns = 4) {
    return {128 + static_cast<float>(k % columns) * 128 + 64, 72 + static_cast<float>(k / columns) * 128 + 64};
  }
  // A touch takes two frames, one where it begins and one where it ends at the same point, so it
  // counts as a tap and not as a drag.
  void Tap(Vector2 at) {
    Frame({Begin(at)});
    Frame({End(at)});
  }
  // Keeps the drawing order, which lets tests match the n-th result to the n-th slot. A null style
  // accepts every style. It hides the fixture's function of the same name, hence the qualified
  // call inside.
  static std::vector<GUI::DrawCommand> Drawn(DrawKind kind, const char* style = nullptr) {
    std::vector<GUI::DrawCommand> out;
    for (const GUI::DrawCommand& c : GuiFixture::Drawn().commands)
      if (c.kind == kind && (!style || c.style_name == style)) out.push_back(c);
    return out;
  }
  static std::vector<std::string> Texts(const char* style) {
    std::vector<std::string> out;
    for (const GUI::DrawCommand& c : Drawn(DrawKind::Label, style)) out.push_back(c.text);
    return out;
  }

  sc_info* info = nullptr;
  sc_windows* manager = nullptr;
};

// ---- a shop ----

TEST_F(InventoryGridTest, ShopGridPricesSortsAndReportsATouchedSlot) {
  auto* g = Grid();
  // A worn helmet is priced by its condition as the database prices it.
  const Item worn = MakeItem(1, 40);
  // The expected price is asked of the database on a clone, so the test does not repeat the wear
  // rule. The order checked below does need the result to lie between 0 and 20.
  const int worn_price = info->CalculateItemPrice(worn->Clone(), 1.0f);
  const HeldList<Item> goods = List({MakeItem(4), worn, MakeItem(0), MakeItem(7), MakeItem(2)});
  g->Reset();
  g->SetObjects(goods, nullptr, true);
  EXPECT_EQ(Prices(g->Held()), (std::vector<int>{40, worn_price, 0, 70, 20}));
  // Five items in four columns need a second row, and without a ReScale the capacity is just the
  // item count.
  EXPECT_FLOAT_EQ(g->scale.y, 2);
  EXPECT_EQ(g->inventory_max, 5);
  g->Sort();
  EXPECT_EQ(Prices(g->Held()), (std::vector<int>{70, 40, 20, worn_price, 0}));
  // Whoever still needs the goods after a Sort has to read them from Held(), because the old
  // handle now points at an empty list.
  EXPECT_TRUE(goods->empty());  // the order replaced the holder's list
  g->SelectCurrentObject(true);
  EXPECT_TRUE(g->selected);
  EXPECT_EQ(g->select_object, g->Held()[0]);
  // The flag stays up until someone lowers it. Without this line the check after the tap would
  // pass on the old pick.
  g->selected = false;

  Frame();
  // Five items give four labels: the item priced 0, now last, gets none.
  EXPECT_EQ(Texts("price"), (std::vector<std::string>{"70", "40", "20", std::to_string(worn_price)}));
  Tap(SlotCentre(2));
  EXPECT_TRUE(g->selected);
  EXPECT_EQ(g->select_num, 2);
  EXPECT_EQ(g->select_object, g->Held()[2]);
  EXPECT_TRUE(manager->select_object);
  EXPECT_EQ(manager->select_index, 2);
  EXPECT_EQ(manager->select_item, g->Held()[2]);

  // The object-0 slot shows its button only, and a touch on it picks nothing.
  g->selected = false;
  // Slot 4 opens the second row, centred at y = 264 and so inside the view that ends at 360. The
  // touch is refused because of the item, not because the slot is out of sight.
  Tap(SlotCentre(4));
  EXPECT_FALSE(g->selected);
  EXPECT_EQ(g->select_num, 2);
}

TEST_F(InventoryGridTest, HealthBarsShowOnlyOutsideAShop) {
  struct Row {
    const char* name;
    bool manager;
    EnumGwnInventoryType type;
    // Armour has both values, so 2 means both bars and 1 the condition bar alone. A grid without a
    // manager behaves like a shop here.
    size_t fills;  // condition and health fills of one armour item
  };
  const Row rows[] = {
      {"shop", true, EnumGwnInventoryType::shop, 1},
      {"inventory", true, EnumGwnInventoryType::inventory, 2},
      {"booty", true, EnumGwnInventoryType::booty, 2},
      {"no manager", false, EnumGwnInventoryType::inventory, 1},
  };
  const auto fill = Tex(), back = Tex();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* g = Grid();
    g->texture_bar = fill;
    g->texture_bar_back = back;
    g->color_item_condition = eng::Color(0, 1, 0, 1);
    g->color_item_health = eng::Color(1, 0, 0, 1);
    manager->inventory_type = r.type;
    // Drops the grid's link only; the manager itself lives on for the other rows.
    if (!r.manager) g->script_windows = nullptr;
    g->SetObjects(List({MakeItem(3, 100, 50)}), nullptr, true);
    Frame();
    std::vector<Rect> fills;
    for (const auto& c : Drawn(DrawKind::Texture))
      if (c.texture == fill) fills.push_back(c.rect);
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(fills.size(), r.fills);
    // Condition at the bottom, full at 100: the slot less both borders.
    const float bar = 128 * 0.1f;
    EXPECT_FLOAT_EQ(fills[0].width, 128 - 2 * 5);
    EXPECT_FLOAT_EQ(fills[0].y, 72 - 5 + 128 - bar);
    if (r.fills == 2) {
      // Health 50 of 100 fills half of the 118 px between the borders, 59 px. The bar is 12.8 px
      // high and sits directly on top of the condition bar.
      EXPECT_FLOAT_EQ(fills[1].width, (128 - 2 * 5) * 0.5f);
      EXPECT_FLOAT_EQ(fills[1].y, 72 - 5 + 128 - 2 * bar);
    }
    // Removes the grid before the next row, whose frame would otherwise draw both grids and count
    // too many fills.
    eng::Runtime::Get().DestroyNow(g->gameObject());
  }
}

TEST_F(InventoryGridTest, ConditionBarIsEmptyAtZero) {
  auto* g = Grid();
  const auto fill = Tex(), back = Tex();
  g->texture_bar = fill;
  g->texture_bar_back = back;
  g->SetObjects(List({MakeItem(1, 0)}), nullptr, true);
  Frame();
  int backs = 0;
  // Stays -1 when no fill is drawn. Leaving the fill out and drawing it with no width are both
  // accepted, but the background must appear once.
  float filled = -1;
  for (const auto& c : Drawn(DrawKind::Texture)) {
    if (c.texture == fill) filled = c.rect.width;
    if (c.texture == back) ++backs;
  }
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(filled == -1 || filled == 0) << filled;
}

// ---- the order ----

TEST_F(InventoryGridTest, SortIsDescendingWithACapOnLooks) {
  auto rising = [](int n) {
    std::vector<Item> items;
    for (int p = 1; p <= n; ++p) items.push_back(MakeItem(1, 100, 100, p));
    return items;
  };
  // What the capped order gives rising prices 1..n when pick `late` is the first to stop
  // after looking at `looked` of the n - late + 1 prices left: n down to n - late + 2, the
  // best of the looked-at ones, then the rest in their old order.
  auto expected = [](int n, int late, int looked) {
    std::vector<int> out;
    for (int p = n; p > n - late + 1; --p) out.push_back(p);
    out.push_back(looked);
    for (int p = 1; p <= n - late + 1; ++p)
      if (p != looked) out.push_back(p);
    return out;
  };
  struct Row {
    const char* name;
    std::vector<int> prices;  // empty: rising 1..n
    int n;
    std::vector<int> want;
  };
  // For 447 items, 431 full picks use 99,992 looks and leave 8 for the next. For 500, 275 full
  // picks use 99,825 and leave 175. The row with -5 shows that prices of 0 or less are not ranked
  // among themselves.
  const Row rows[] = {
      {"equal prices keep their order, unpriced go last", {30, 50, 30, 0, 80}, 0, {80, 50, 30, 30, 0}},
      {"nothing priced keeps the order", {0, -5, 0}, 0, {0, -5, 0}},
      {"446 items are fully ordered", {}, 446, expected(446, 446, 1)},
      {"447 items: the 432nd pick stops after 8 looks", {}, 447, expected(447, 432, 8)},
      {"500 items: the 276th pick stops after 175 looks", {}, 500, expected(500, 276, 175)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* g = Grid();
    std::vector<Item> items;
    if (r.n == 0) {
      for (int p : r.prices) items.push_back(MakeItem(1, 100, 100, p));
    } else {
      items = rising(r.n);
    }
    // Set for the first row alone, the one with five hand-written prices. Comparing the item
    // itself shows that the earlier of the two 30s comes first, which the prices cannot show.
    const Item first_30 = r.n == 0 && items.size() == 5 ? items[0] : nullptr;
    // SetObjects would price these again from the database and give every one of them the same
    // price, as they are all object 1.
    g->objects = List(items);  // priced by hand
    g->Sort();
    EXPECT_EQ(Prices(g->Held()), r.want);
    if (first_30) {
      EXPECT_EQ(g->Held()[2], first_30);
    }
    eng::Runtime::Get().DestroyNow(g->gameObject());
  }
}

// ---- capacity, empty lists and selection ----

TEST_F(InventoryGridTest, CapacityNumbersEverySlotAndPricesOnlyItems) {
  auto* g = Grid();
  g->draw_nums = true;
  g->font_size_nums = 0.5f;
  g->gui_style_text2 = Style("num");
  g->SetObjects(List({MakeItem(1), MakeItem(2), MakeItem(4), MakeItem(5), MakeItem(6)}), nullptr, true);
  // Has to come after SetObjects, which sets the capacity and rows from the item count. Twelve
  // places in four columns make three rows, and the third starts at y = 328, still inside the
  // view, so all twelve slots are drawn.
  g->ReScale(12);
  EXPECT_EQ(g->inventory_max, 12);
  EXPECT_FLOAT_EQ(g->scale.y, 3);
  Frame();
  // 1280 x 720: q = 6, so prices at 12 and numbers at 6.
  std::vector<std::string> nums;
  for (const auto& c : Drawn(DrawKind::Label, "num")) {
    nums.push_back(c.text);
    EXPECT_EQ(c.font_size, 6);
  }
  EXPECT_EQ(nums, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  const auto prices = Drawn(DrawKind::Label, "price");
  ASSERT_EQ(prices.size(), 5u);
  EXPECT_EQ(prices[0].font_size, 12);
  EXPECT_EQ(Drawn(DrawKind::Button).size(), 12u);
}

TEST_F(InventoryGridTest, EmptyListDrawsNothingAndKeepsTheChosenItem) {
  auto* g = Grid();
  g->SetObjects(List({MakeItem(1)}), nullptr, true);
  g->SelectObject(0, false);
  const Item before = g->select_object;
  g->SetObjects(List({}), nullptr, true);
  EXPECT_FLOAT_EQ(g->scale.y, 0);
  // On an empty list both calls leave the pick flag down and the old item in place. The chosen
  // item can therefore be one that is no longer listed, so holders should go by `selected`.
  g->SelectObject(3, true);
  g->SelectCurrentObject(true);
  EXPECT_FALSE(g->selected);
  Frame();
  EXPECT_TRUE(Drawn(DrawKind::Button).empty());
  EXPECT_EQ(g->select_object, before);
}

TEST_F(InventoryGridTest, GridShowsTheHoldersOwnList) {
  auto* g = Grid();
  const HeldList<Item> inventory = List({MakeItem(1), MakeItem(2), MakeItem(4)});
  g->SetObjects(inventory, nullptr, false);
  // Picks the last item on purpose: once it is sold, index 2 lies past the end of the two that
  // remain and has to come back to 1.
  g->SelectObject(2, true);
  // A sale takes the last item out of the holder's list, then the prices are made again.
  inventory->pop_back();
  g->CalculatePrice(nullptr, false);
  Frame();
  EXPECT_EQ(Texts("price"), (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(g->select_num, 1);
  EXPECT_EQ(g->select_object, (*inventory)[1]);
}

TEST_F(InventoryGridTest, SelectionIsClampedIntoTheList) {
  auto* g = Grid();
  g->SetObjects(List({MakeItem(1), MakeItem(2), MakeItem(4)}), nullptr, true);
  g->SelectObject(-4, true);
  EXPECT_EQ(g->select_num, 0);
  // A direct write skips the clamp in SelectObject, so the next frame has to pull 9 back to the
  // last index, 2, and refresh the chosen item with it.
  g->select_num = 9;
  Frame();
  EXPECT_EQ(g->select_num, 2);
  EXPECT_EQ(g->select_object, g->Held()[2]);
  g->ResetSelectObject();
  EXPECT_EQ(g->select_num, 0);
  EXPECT_FALSE(g->selected);
  // SelectObject() tells the manager again.
  g->select_num = 1;
  g->SelectObject();
  EXPECT_EQ(manager->select_item, g->Held()[1]);
}

TEST_F(InventoryGridTest, DragScrollsTheGridAndPicksNothing) {
  auto* g = Grid();
  std::vector<Item> items;
  // The indices run from 1 to 7 and avoid object 0, which refuses touches anyway. A missing pick
  // is then due to the drag.
  for (int i = 0; i < 20; ++i) items.push_back(MakeItem(1 + i % 7));
  g->SetObjects(List(items), nullptr, true);  // 5 rows: 640 px of slots in a 288 px view
  Vector2 at = SlotCentre(5);
  Frame({Begin(at)});
  for (int i = 0; i < 3; ++i) {
    // Three moves carry the finger from y = 264 to 204. Those 60 px are well below the 352 px the
    // grid can scroll, so the end of the list does not cut the movement short.
    at.y -= 20;
    Frame({Move(at)});
  }
  Frame({End(at)});
  EXPECT_GT(g->scrollPosition.y, 50);
  EXPECT_FALSE(g->selected);
  EXPECT_FALSE(manager->select_object);
  // Rows that left the view are not drawn, buttons included.
  for (int i = 0; i < 30 && g->update_scroll->move_delta != 0; ++i) Frame();
  EXPECT_LT(Drawn(DrawKind::Button).size(), 20u);
  // Rows are drawn or left out whole, so the count stays a multiple of the four columns.
  EXPECT_EQ(Drawn(DrawKind::Button).size() % 4, 0u);
}

TEST_F(InventoryGridTest, MarksLockedSlotsAndOnlyTheHighPriceMarker) {
  auto* g = Grid();
  const auto lock = Tex(), high = Tex(), middle = Tex(), low = Tex();
  g->texture_not_sell = lock;
  g->not_sell_index = 3;
  g->texture_price_high = high;
  g->texture_price_middle = middle;
  g->SetObjects(List({MakeItem(1), MakeItem(2), MakeItem(4), MakeItem(5)}), nullptr, true);
  // Reads the commands of the latest frame, so a changed texture shows in the count only after
  // another Frame().
  auto count = [&](const eng::AssetRef<eng::Texture>& t) {
    int n = 0;
    for (const auto& c : Drawn(DrawKind::Texture)) n += c.texture == t;
    return n;
  };
  Frame();
  EXPECT_EQ(count(lock), 3);
  EXPECT_EQ(count(high), 0);  // not without the low marker
  g->texture_price_low = low;
  Frame();
  // The low marker acts as the switch: once it is set, every one of the four slots shows the high
  // marker, while the middle and low ones are not drawn.
  EXPECT_EQ(count(high), 4);
  EXPECT_EQ(count(middle) + count(low), 0);
}

TEST_F(InventoryGridTest, SetObjectsArrayMakesNewItemsPricedAsBought) {
  auto* g = Grid();
  g->SetObjectsArray({2, 5});
  ASSERT_EQ(g->Held().size(), 2u);
  EXPECT_EQ(g->Held()[1]->index, 5);
  EXPECT_EQ(g->Held()[1]->condition, 100);
  // New items start in full condition, so objects 2 and 5 cost their full 20 and 50.
  EXPECT_EQ(Prices(g->Held()), (std::vector<int>{20, 50}));
}

// ---- the custom grid ----

TEST_F(InventoryGridTest, CustomGridShowsBarsAndTheTouchedRecordsInfo) {
  // Placed and sized like the grid that Grid() makes, so SlotCentre fits here too.
  auto* g = Widget<gui_inventory_custom>("skills", {0.1f, 0.1f, 0}, {0.4f, 0.4f, 1});
  g->slot_size = 0.1f;
  g->scale = {4, 1};
  g->scroll_size = {0.01f, 0};
  g->draw_bar = true;
  g->draw_info = true;
  const auto fill = Tex(), back = Tex();
  g->texture_bar = fill;
  g->texture_bar_back = back;
  g->params_info = std::make_shared<ClassTextParams>();
  g->params_info->gui_style->name = "info";
  // Without a shadow the info is a single label, which the check for exactly one text relies on.
  g->params_info->shadow = EnumTextShadow::none;
  auto record = [](int index, int value, const char* info) {
    auto r = std::make_shared<ClassICObject>();
    r->index = index;
    r->bar_value = value;
    r->bar_value_max = 100;
    r->info = info;
    return r;
  };
  g->SetObjects({record(7, 0, "none yet"), record(9, 30, "thirty")});
  Frame();
  std::vector<float> widths;
  for (const auto& c : Drawn(DrawKind::Texture))
    if (c.texture == fill) widths.push_back(c.rect.width);
  // A value of 0 still draws a fill, of no width; 30 of 100 fills 0.3 of the 118 px between the
  // borders, about 35.4.
  EXPECT_EQ(widths, (std::vector<float>{0, (128 - 10) * 0.3f}));
  Tap(SlotCentre(1));
  EXPECT_TRUE(g->selected);
  EXPECT_EQ(g->select_index, 1);
  // Here the selected object is the record's own index, 9, while select_index is its place in the
  // grid, 1.
  EXPECT_EQ(g->select_object, 9);
  EXPECT_FLOAT_EQ(g->timer_info, 3);
  Frame();
  ASSERT_EQ(Texts("info"), std::vector<std::string>{"thirty"});
  // The info starts at the left edge of the touched slot, 128 px into the grid.
  EXPECT_FLOAT_EQ(Drawn(DrawKind::Label, "info")[0].rect.x, 128 + 128);
  for (int i = 0; i < 160; ++i) Frame();
  // The timer stops at exactly 0 instead of running below it, and the info goes with it.
  EXPECT_EQ(g->timer_info, 0);
  EXPECT_TRUE(Texts("info").empty());
}

// ---- the entry strip ----

TEST_F(InventoryGridTest, StripShrinksToFitTheScreenAndChoosesAnEntry) {
  // Replaces the screen size from SetUp, as the numbers below are worked out for this one.
  SetScreen(1920, 1080);
  auto* s = Widget<gui_inv_list>("upgrades", {0, 0.1f, 0});
  s->axis = gui_inv_list::EnumGuiAxis::x;
  s->slot_size = 0.2f;
  for (int i = 0; i < 10; ++i) {
    auto e = std::make_shared<ClassGiuInvList>();
    e->text_0 = "gate " + std::to_string(i);
    s->element.push_back(e);
  }
  s->gui_style_text_0 = Style("name");
  Frame();
  // 0.2 x 1080 x 10 = 2160 is wider than 1920: each entry is 192 wide.
  EXPECT_FLOAT_EQ(s->temp_slot_size, 192);
  // A copy, because the tap below draws new frames while the test still needs the old rectangles.
  const auto buttons = Drawn(DrawKind::Button);
  ASSERT_EQ(buttons.size(), 10u);
  // The button starts a tenth of an entry, 19.2 px, inside its place: 576 + 19.2 = 595.2.
  EXPECT_FLOAT_EQ(buttons[3].rect.x, 192 * 3 + 19.2f);
  // A fifth of the shrunk entry size, 38.4, cut to the whole number 38.
  EXPECT_EQ(Drawn(DrawKind::Label, "name")[0].font_size, static_cast<int>(192.0f / 5));
  Tap(buttons[3].rect.center());
  EXPECT_TRUE(s->select);
  EXPECT_EQ(s->select_index, 3);
  s->Reset();
  EXPECT_TRUE(s->element.empty());
  EXPECT_FALSE(s->select);
}

}  // namespace
