// A canvas window with a book list and a forge grid, instanced from a template file under the
// real window: a click on a row or a cell lights it and reports it to the owner, and a drag
// over the list scrolls it without choosing. Captures are kept in BANNERET_KEEP_CAPTURES when set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/window/capture.h"
#include "menu/widgets/ui_lists.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

using test::Near;
using test::Rgba;

// Left half: a scrolled list of 40-pixel rows (grey, yellow when lit). Right half: a grid of
// 60-pixel cells (blue, yellow when lit).
constexpr const char* kTemplate = R"({"objects": [
 {"id": "window", "name": "Kit window", "components": [
   {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
   {"type": "Canvas"}],
  "children": [
   {"id": "books", "name": "Books", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}},
     {"type": "Image", "fields": {"color": [0.1, 0.1, 0.1, 1]}},
     {"type": "RectMask2D"},
     {"type": "ScrollRect", "fields": {"content": {"ref": "rows", "component": "RectTransform"},
                                       "horizontal": false, "movementType": 2, "inertia": false}},
     {"type": "ui_list", "fields": {"element_template": {"ref": "row", "component": "Transform"},
                                    "parent_slot": {"ref": "rows", "component": "RectTransform"},
                                    "bar_1": false}}],
    "children": [
     {"id": "rows", "name": "Rows", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                            "sizeDelta": [0, 0]}},
       {"type": "VerticalLayoutGroup", "fields": {"childForceExpandHeight": false, "spacing": 4}},
       {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}]},
     {"id": "row", "name": "Row", "active": false, "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [160, 40]}},
       {"type": "LayoutElement", "fields": {"preferredHeight": 40}},
       {"type": "Image", "fields": {"color": [0.5, 0.5, 0.5, 1]}},
       {"type": "PushButton", "fields": {"targetGraphic": {"ref": "row", "component": "Image"}, "transition": 0,
          "onClick": [{"target": {"ref": "row", "component": "ui_list_element"}, "method": "Select"}]}},
       {"type": "ui_list_element", "fields": {
          "image": {"ref": "row_picture", "component": "Image"}, "select": {"ref": "row_lit", "component": "Image"},
          "text": {"ref": "row_text", "component": "Text"}, "number": {"ref": "row_number", "component": "Text"},
          "bar_0": {"ref": "row_bar", "component": "RectTransform"}}}],
      "children": [
       {"id": "row_lit", "name": "Highlight", "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
         {"type": "Image", "enabled": false, "fields": {"color": [1, 1, 0, 1], "raycastTarget": false}}]},
       {"id": "row_picture", "name": "Picture", "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [20, 0],
                                              "sizeDelta": [30, 30]}},
         {"type": "Image", "fields": {"raycastTarget": false}}]},
       {"id": "row_text", "name": "Text", "components": [
         {"type": "RectTransform", "fields": {"anchoredPosition": [0, 4], "sizeDelta": [80, 24]}},
         {"type": "Text", "fields": {"fontSize": 14, "color": [0, 0, 0, 1], "raycastTarget": false}}]},
       {"id": "row_number", "name": "Number", "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                                              "anchoredPosition": [-14, 0], "sizeDelta": [20, 24]}},
         {"type": "Text", "fields": {"fontSize": 14, "color": [0, 0, 0, 1], "raycastTarget": false}}]},
       {"id": "row_bar_row", "name": "Bar row", "components": [
         {"type": "RectTransform", "fields": {"anchoredPosition": [0, -12], "sizeDelta": [80, 6]}}],
        "children": [
         {"id": "row_bar", "name": "Bar", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                                                "sizeDelta": [0, 0]}},
           {"type": "Image", "fields": {"color": [0, 0.8, 0, 1], "raycastTarget": false}}]}]}]}]},
   {"id": "forge", "name": "Forge", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
     {"type": "ui_inventory", "fields": {"element_template": {"ref": "cell", "component": "Transform"},
                                         "parent_slot": {"ref": "cells", "component": "RectTransform"},
                                         "condition": false}}],
    "children": [
     {"id": "cells", "name": "Cells", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "GridLayoutGroup", "fields": {"cellSize": [60, 60], "spacing": [10, 10], "padding": [10, 10, 10, 10]}}]},
     {"id": "cell", "name": "Cell", "active": false, "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}},
       {"type": "Image", "fields": {"color": [0.1, 0.2, 0.8, 1]}},
       {"type": "PushButton", "fields": {"targetGraphic": {"ref": "cell", "component": "Image"}, "transition": 0,
          "onClick": [{"target": {"ref": "cell", "component": "ui_inventory_item"}, "method": "Select"}]}},
       {"type": "ui_inventory_item", "fields": {
          "image": {"ref": "cell_picture", "component": "Image"}, "select": {"ref": "cell_lit", "component": "Image"},
          "price": {"ref": "cell_price", "component": "Text"}, "number": {"ref": "cell_number", "component": "Text"},
          "health": {"ref": "cell_health", "component": "RectTransform"}}}],
      "children": [
       {"id": "cell_lit", "name": "Highlight", "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
         {"type": "Image", "enabled": false, "fields": {"color": [1, 1, 0, 1], "raycastTarget": false}}]},
       {"id": "cell_picture", "name": "Picture", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [28, 28]}},
         {"type": "Image", "fields": {"raycastTarget": false}}]},
       {"id": "cell_price", "name": "Price", "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                              "sizeDelta": [0, 16]}},
         {"type": "Text", "fields": {"fontSize": 12, "alignment": 1, "raycastTarget": false}}]},
       {"id": "cell_number", "name": "Number", "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [8, 8],
                                              "sizeDelta": [14, 14]}},
         {"type": "Text", "fields": {"fontSize": 10, "raycastTarget": false}}]},
       {"id": "cell_health_row", "name": "Health row", "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                              "sizeDelta": [-20, 4]}}],
        "children": [
         {"id": "cell_health", "name": "Health", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                                                "sizeDelta": [0, 0]}},
           {"type": "Image", "fields": {"color": [0.9, 0.1, 0.1, 1], "raycastTarget": false}}]}]}]}]}]}
]})";

// Builds a list and a grid from the JSON template, clicks and drags them with pointer input, and
// checks both their state and the pixels drawn. SetUp writes the template to disk, instances it
// and gives the forge three priced objects to look its items up in. Middle finds where to click an
// element and Face picks the pixel that tells lit from plain, both from the element's current
// rectangle, so they follow it when it scrolls. The widgets report a choice through selected,
// select_index and select_item, which the tests read as an owner would. Layout has to run for some
// frames before a position is used.
class MenuWidgetsWindowTest : public test::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // Without this the rest would run with no window after a skip or a failed base SetUp.
    if (IsSkipped() || HasFatalFailure()) return;
    const auto content = dir_ / "content";
    ASSERT_TRUE(eng::File::WriteText(content / "test" / "kit_window.json", kTemplate));
    // Content is redirected only while the template loads: "test/kit_window" is then found as
    // test/kit_window.json in the test's own directory. The reset comes before the assertion on
    // window, so a failed load does not leave the redirect in place.
    eng::SetContentDir(content);
    window = eng::Resources::InstantiateTemplate("test/kit_window");
    eng::SetContentDir({});
    ASSERT_TRUE(window) << testing::PrintToString(log);
    books = window->GetComponentInChildren<ui_list>();
    forge = window->GetComponentInChildren<ui_inventory>();
    ASSERT_TRUE(books && forge);

    eng::Object* services = Make("Info");
    // The holder is made inactive first; sc_info serves here only as a source of object data for
    // the forge.
    services->SetActive(false);
    info = services->AddComponent<sc_info>();
    // Two by two pixels at four bytes each, 16 bytes of opaque white.
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    for (int k = 0; k < 3; ++k) {
      auto o = std::make_shared<ClassObject>();
      // Prices are 25, 50 and 75, all different, so a cell's price text tells which object it
      // shows.
      o->price = 25 * (k + 1);
      o->image_res = std::make_shared<ResourcesTexture>();
      // The texture is set directly, with no path given, so the cells need no picture file.
      o->image_res->current_texture = eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(white, white + 16));
      info->objects.push_back(o);
    }
    // Items carry only an index into info->objects, so the forge needs this before SetItems in the
    // tests.
    forge->script_info = info;
  }
  void TearDown() override { WindowFixture::TearDown(); }

  // The middle of a canvas element, in window pixels (origin top left).
  static eng::Vector2 Middle(const eng::Component* c) {
    const eng::Rect r = c->GetComponent<eng::RectTransform>()->screenRect();
    // Canvas y grows upward and pointer y downward, hence the flip: a row at y 300 with height 40
    // is clicked at kH - 320.
    return {r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2)};
  }
  void Click(const eng::Component* c) {
    const eng::Vector2 at = Middle(c);
    hands.Click(at.x, at.y);
  }
  eng::Image Capture(const std::string& name) {
    // This only asks for the picture; a frame has to be drawn before the file can be read back.
    eng::ScreenCapture::CaptureScreenshot(name);
    hands.Frames(1);
    auto img = eng::LoadPng(dir_ / name);
    // Keeping a copy is optional and does not affect the result. Overwriting is allowed because
    // copy_file would otherwise throw on a second run into the same folder.
    if (const char* keep = std::getenv("BANNERET_KEEP_CAPTURES"); keep && img) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(dir_ / name, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // A picture that cannot be loaded comes back as a default Image, so the first test checks the
    // width before it reads pixels.
    return img ? *img : eng::Image{};
  }
  // A point near the right edge of a row or the corner of a cell: the highlight or the plain face.
  static uint32_t Face(const eng::Image& img, const eng::Component* c) {
    const eng::Rect r = c->GetComponent<eng::RectTransform>()->screenRect();
    // The sample lies 4 pixels in from the right and top edges, where nothing else is drawn. In a
    // 60-pixel cell that is x 56, while the centred 28-pixel picture spans 16 to 44; in a 40-pixel
    // row the number's box starts 8 pixels below the top.
    return img.Rgba(static_cast<int>(r.x + r.width - 4), kH - static_cast<int>(r.y + r.height - 4));
  }

  test::PlayerInput hands{1.0 / 60};
  eng::Object* window = nullptr;
  ui_list* books = nullptr;
  ui_inventory* forge = nullptr;
  sc_info* info = nullptr;
};

TEST_F(MenuWidgetsWindowTest, AClickLightsTheRowOrCellAndADragScrollsTheList) {
  // Eight rows of 40 pixels with gaps of 4 make 348 pixels of content, which gives the later drag
  // something to scroll.
  for (int i = 0; i < 8; ++i) books->AddElement(i, {}, "Book " + std::to_string(i), 12.5f * i, 0);
  auto items = std::make_shared<std::vector<std::shared_ptr<ClassInventoryItem>>>();
  for (int k = 0; k < 4; ++k) {
    auto it = std::make_shared<ClassInventoryItem>();
    // Four items share three objects: the indices run 0, 1, 2, 0, so none points past
    // info->objects.
    it->index = k % 3;
    it->health = 100 - 20 * k;
    items->push_back(it);
  }
  forge->SetItems(items, -1);
  // The layout groups place rows and cells during these frames; a click before that would use
  // rectangles not yet laid out.
  hands.Frames(3);

  // The book at place 2.
  const ui_list_element* row2 = books->slot[2].get();
  Click(row2);
  EXPECT_TRUE(books->selected);
  EXPECT_EQ(books->select_index, 2);
  // The owner clears the flag after reading it. Cleared here, it also lets the check after the
  // drag prove that no new choice was made.
  books->selected = false;
  // The forge's cell at place 1.
  Click(forge->slot[1].get());
  EXPECT_TRUE(forge->selected);
  EXPECT_EQ(forge->select_index, 1);
  // Pointers are compared, so the forge must hand back the very item from the list and not an
  // equal copy.
  EXPECT_EQ(forge->select_item.get(), (*items)[1].get());
  forge->selected = false;

  eng::Image img = Capture("kit_selected.png");
  ASSERT_EQ(img.width, kW);
  // The list and the grid keep separate choices, so the book is still lit after the cell was
  // clicked.
  EXPECT_TRUE(Near(Face(img, row2), Rgba(255, 255, 0))) << "the chosen book is lit";
  EXPECT_TRUE(Near(Face(img, books->slot[1].get()), Rgba(128, 128, 128))) << "the others are not";
  EXPECT_TRUE(Near(Face(img, forge->slot[1].get()), Rgba(255, 255, 0))) << "the chosen cell is lit";
  // The template's colour 0.1, 0.2, 0.8 times 255 gives about 26, 51, 204; the grey row's 0.5
  // gives 128 in the same way.
  EXPECT_TRUE(Near(Face(img, forge->slot[0].get()), Rgba(26, 51, 204))) << "the others are not";
  // The item at place 1 has index 1, and that object costs 25 * 2 = 50.
  EXPECT_EQ(forge->slot[1]->price->text, "50");
  EXPECT_EQ(books->slot[3]->number->text, "3");

  // A drag up over the rows moves them up and chooses nothing.
  const float before = row2->GetComponent<eng::RectTransform>()->screenRect().y;
  // The drag starts on a row other than the lit one, so a press wrongly taken as a click would
  // change select_index from 2 to 4.
  const eng::Vector2 start = Middle(books->slot[4].get());
  hands.Move(start.x, start.y);
  hands.ButtonDown(start.x, start.y);
  // Each step passes both the new position and its own delta, and the two must agree: six steps of
  // -10 end 60 pixels above the start.
  for (int step = 1; step <= 6; ++step) hands.Move(start.x, start.y - 10.0f * step, 0, -10);
  // The rows have moved 60 pixels too, so the release is over the same row as the press. Only the
  // drag in between keeps it from counting as a click.
  hands.ButtonUp(start.x, start.y - 60);
  hands.Frames(2);
  const float after = row2->GetComponent<eng::RectTransform>()->screenRect().y;
  // screenRect's y grows upward, so a list moving up gives a positive difference.
  EXPECT_NEAR(after - before, 60, 2);
  EXPECT_FALSE(books->selected);
  EXPECT_EQ(books->select_index, 2);
  img = Capture("kit_scrolled.png");
  // Row 2 begins 2 * 44 = 88 pixels below the top of the list and 28 after the drag, so it is
  // still inside the mask and its sample point can be seen.
  EXPECT_TRUE(Near(Face(img, row2), Rgba(255, 255, 0))) << "the lit row moved with the list";
}

// After the first item leaves (forged, sold), the cells move up: a click on the first cell
// now chooses the item it shows, with its new number.
TEST_F(MenuWidgetsWindowTest, AfterTheFirstItemLeavesAClickChoosesTheItemShown) {
  auto items = std::make_shared<std::vector<std::shared_ptr<ClassInventoryItem>>>();
  for (int k = 0; k < 3; ++k) {
    auto it = std::make_shared<ClassInventoryItem>();
    // Each item gets its own object, so the prices 25, 50 and 75 identify the items once they have
    // moved.
    it->index = k;
    items->push_back(it);
  }
  forge->SetItems(items, -1);
  // The three cells exist before the removal, so what follows tests the update of a filled grid
  // and not a first fill.
  hands.Frames(2);
  // The vector is the one given to SetItems and the forge is not told of the change; it has to
  // notice the shorter list by itself in the frames that follow.
  items->erase(items->begin());
  hands.Frames(3);
  // Stops here if a stale third cell remains or too few are left, since both slots are used below.
  ASSERT_EQ(forge->slot.size(), 2u);
  Click(forge->slot[0].get());
  EXPECT_TRUE(forge->selected);
  // Place 0 now holds what was the second item; a cell still bound to the removed one would report
  // the wrong pointer.
  EXPECT_EQ(forge->select_item.get(), (*items)[0].get());
  EXPECT_EQ(forge->slot[0]->number->text, "0");
  // The number is the new place, 0, but the price is still that of object 1, 25 * 2 = 50, so the
  // two come from different sources.
  EXPECT_EQ(forge->slot[0]->price->text, "50");
  // The flag from the first click is still set, so only select_item can show that this second
  // click took effect.
  Click(forge->slot[1].get());
  EXPECT_EQ(forge->select_item.get(), (*items)[1].get());
  const eng::Image img = Capture("kit_after_removal.png");
  EXPECT_TRUE(Near(Face(img, forge->slot[1].get()), Rgba(255, 255, 0)));
  // The first cell was lit by the earlier click, so its plain blue proves that choosing another
  // cell puts the old highlight out.
  EXPECT_TRUE(Near(Face(img, forge->slot[0].get()), Rgba(26, 51, 204)));
}

}  // namespace BANNERET_UNIT
