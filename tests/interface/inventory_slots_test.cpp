// The equipment slot (size rules, the flip on each new touch, the first-touch rule, the
// blocked overlay, stacked bars) and the side tabs (sizes, a touch, refusing a change, and a
// strip without tabs whose choice of -1 its holder can use safely).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_inventory_clamp.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::Vector2;
namespace GUI = eng::GUI;
using GUI::DrawKind;

eng::AssetRef<eng::Texture> Tex() {
  return eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
}

// A handle whose texture is already there, so nothing is read from disk.
std::shared_ptr<ResourcesTexture> Handle(const eng::AssetRef<eng::Texture>& t) {
  auto h = std::make_shared<ResourcesTexture>();
  h->path = "test/loaded";
  h->current_texture = t;
  return h;
}

class InventorySlotsTest : public test::GuiFixture {
 protected:
  // A 100 x 100 slot with its top-left corner at (200, 100) on 1920 x 1080.
  gui_inventory_button* Slot() {
    auto* b = Widget<gui_inventory_button>("slot", {200.0f / 1920, 100.0f / 1080, 0}, {0.1f, 0.1f, 1});
    b->orintation = EnumOrintation::top_left;
    b->orintation_size = EnumOrintationSize::hor_ver;
    return b;
  }
  static std::vector<GUI::DrawCommand> Textures(const eng::AssetRef<eng::Texture>& t) {
    std::vector<GUI::DrawCommand> out;
    for (const auto& c : Drawn().commands)
      if (c.kind == DrawKind::Texture && c.texture == t) out.push_back(c);
    return out;
  }
  static constexpr Vector2 kIn{250, 150};
};

// ---- equipment slot ----

TEST_F(InventorySlotsTest, SlotSizeRules) {
  struct Row {
    EnumOrintationSize rule;
    Vector2 size;
  };
  const Row rows[] = {
      {EnumOrintationSize::none, {192, 108}},
      {EnumOrintationSize::horizontal, {192, 192}},
      {EnumOrintationSize::vertical, {108, 108}},
      {EnumOrintationSize::hor_ver, {100, 100}},  // (1920 + 1080) / 3 = 1000
  };
  for (const Row& r : rows) {
    auto* b = Slot();
    b->orintation_size = r.rule;
    b->orintation = EnumOrintation::center;
    b->offset_scale = 0.5f;
    Frame();
    EXPECT_EQ(b->size, r.size) << static_cast<int>(r.rule);
    EXPECT_EQ(b->rect, Rect(200 - r.size.x / 2, 100 - r.size.y / 2, r.size.x, r.size.y));
    EXPECT_EQ(b->rect2, Rect(200 - r.size.x / 4, 100 - r.size.y / 4, r.size.x / 2, r.size.y / 2));
    eng::Runtime::Get().DestroyNow(b->gameObject());
  }
}

TEST_F(InventorySlotsTest, EachNewTouchFlipsAndRaisesForOneFrame) {
  auto* b = Slot();
  Frame({Begin(kIn)});
  EXPECT_TRUE(b->down_pressed);
  EXPECT_TRUE(b->pressed);
  Frame({Move(kIn + Vector2(1, 1))});  // still held: no second flip
  EXPECT_FALSE(b->down_pressed);
  EXPECT_TRUE(b->pressed);
  Frame({End(kIn)});
  Frame({Begin(kIn)});
  EXPECT_TRUE(b->down_pressed);
  EXPECT_FALSE(b->pressed);
  Frame({End(kIn)});
  // Nothing reacts while the GUI switch is off.
  sc_info_simple::gui_enable = false;
  Frame({Begin(kIn)});
  EXPECT_FALSE(b->down_pressed);
  EXPECT_FALSE(b->pressed);
}

TEST_F(InventorySlotsTest, AnOldTouchHeldInsideHidesANewOne) {
  auto* b = Slot();
  Frame({Begin(kIn, 0)});
  b->pressed = false;  // the holder's write
  Frame({Move(kIn, 0), Begin(kIn + Vector2(10, 10), 1)});
  EXPECT_FALSE(b->down_pressed);
  EXPECT_FALSE(b->pressed);
}

TEST_F(InventorySlotsTest, BlockedSlotStillReportsAndShowsItsOverlay) {
  auto* b = Slot();
  const auto frame = Tex(), overlay = Tex();
  b->texture_select = frame;
  b->res_texture_blocked = Handle(overlay);
  b->blocked = true;
  Frame({Begin(kIn)});
  EXPECT_TRUE(b->down_pressed);
  Frame();
  EXPECT_EQ(Textures(overlay).size(), 1u);
  EXPECT_TRUE(Textures(frame).empty());
  b->blocked = false;
  Frame();
  EXPECT_TRUE(Textures(overlay).empty());
  EXPECT_EQ(Textures(frame).size(), 1u);  // the current slot
}

TEST_F(InventorySlotsTest, ConditionBarUnderTheHealthBarAndTheLabelFont) {
  eng::Object* services = Make("Info");
  services->SetActive(false);
  auto* info = services->AddComponent<sc_info>();
  for (int k = 0; k < 2; ++k) {
    auto o = std::make_shared<ClassObject>();
    o->condition_type = k ? EnumObjectConditionType::Costume : EnumObjectConditionType::None;
    o->health_type = k ? EnumObjectHealthType::Count : EnumObjectHealthType::None;
    info->objects.push_back(o);
  }
  auto* b = Slot();
  b->script_info = info;
  const auto fill = Tex();
  b->texture_bar = fill;
  b->texture_bar_back = Tex();
  b->item->index = 1;
  b->item->condition = 50;
  b->item->health = 20;
  b->gui_style_text = std::make_shared<eng::GUIStyle>();
  b->gui_style_text->name = "label";
  b->text = "Head";
  Frame();
  const auto fills = Textures(fill);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].rect, Rect(200, 190, 50, 10));
  EXPECT_EQ(fills[0].tint, eng::Color(0, 1, 0, 0.3f));
  EXPECT_EQ(fills[1].rect, Rect(200, 180, 20, 10));
  EXPECT_EQ(fills[1].tint, eng::Color(1, 0, 0, 0.3f));
  bool label = false;
  for (const auto& c : Drawn().commands)
    if (c.kind == DrawKind::Label && c.text == "Head") {
      label = true;
      EXPECT_EQ(c.font_size, 10);  // scale 1000, font_size 0
    }
  EXPECT_TRUE(label);
  // An item without a condition or health has no bars.
  b->item->index = 0;
  Frame();
  EXPECT_TRUE(Textures(fill).empty());
}

// ---- side tabs ----

class SideTabsTest : public InventorySlotsTest {
 protected:
  // A strip 900 px wide from (100, 100), its tabs' size the share of each.
  gui_inventory_clamp* Strip(int tabs) {
    auto* s = Widget<gui_inventory_clamp>("sides", {100.0f / 1920, 100.0f / 1080, 0}, {900.0f / 1920, 0.5f, 1});
    s->orintation = EnumOrintation::top_left;
    s->gui_style_text = std::make_shared<eng::GUIStyle>();
    s->gui_style_text->name = "side";
    for (int i = 0; i < tabs; ++i) {
      auto e = std::make_shared<gui_inventory_clamp::ClassEement>();
      e->text = "side " + std::to_string(i);
      e->color = eng::Color(1, 0, 0, 1);
      s->element.push_back(e);
    }
    return s;
  }
  static Vector2 TabCentre(int i) { return {100 + 300 * static_cast<float>(i) + 150, 250}; }
  void Tap(Vector2 at) {
    Frame({Begin(at)});
    Frame({End(at)});
  }
};

TEST_F(SideTabsTest, ThreeTabsShareTheStrip) {
  auto* s = Strip(3);
  Frame();
  EXPECT_EQ(s->current_slot_size, Vector2(300, 300));
  std::vector<Rect> tabs;
  for (const auto& c : Drawn().commands)
    if (c.kind == DrawKind::Label && c.style_name == "side") {
      tabs.push_back(c.rect);
      EXPECT_EQ(c.font_size, 30);  // trunc(300 / 20 x 2)
    }
  EXPECT_EQ(tabs, (std::vector<Rect>{Rect(100, 100, 300, 300), Rect(400, 100, 300, 300), Rect(700, 100, 300, 300)}));
}

TEST_F(SideTabsTest, ATouchChoosesAndTheHolderMayRefuse) {
  auto* s = Strip(3);
  Frame();
  Tap(TabCentre(2));
  EXPECT_TRUE(s->selected);
  EXPECT_EQ(s->select_index, 2);
  EXPECT_EQ(s->select_index_old, 0);
  EXPECT_EQ(s->SelectedElement(), s->element[2]);
  // Refused: the holder puts the old choice back.
  s->selected = false;
  s->select_index = s->select_index_old;
  // The chosen tab again: raised, and old equals the choice.
  Tap(TabCentre(0));
  EXPECT_TRUE(s->selected);
  EXPECT_EQ(s->select_index, 0);
  EXPECT_EQ(s->select_index_old, 0);
}

TEST_F(SideTabsTest, StripWithoutTabsLeavesNoChoiceToIndexWith) {
  struct Row {
    const char* name;
    int tabs;
    int stored;
    int after;
    bool has;
  };
  const Row rows[] = {
      {"no tabs", 0, 0, -1, false},
      {"choice past the last tab", 2, 5, 1, true},
      {"a tab", 2, 1, 1, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* s = Strip(r.tabs);
    s->select_index = r.stored;
    Frame();
    EXPECT_EQ(s->select_index, r.after);
    EXPECT_EQ(s->HasSelection(), r.has);
    EXPECT_EQ(s->SelectedElement(), r.has ? s->element[static_cast<size_t>(r.after)] : nullptr);
    eng::Runtime::Get().DestroyNow(s->gameObject());
  }
  // A holder that sets a choice before any tab exists still gets none.
  auto* s = Strip(0);
  s->select_index = -3;
  EXPECT_EQ(s->SelectedElement(), nullptr);
}

}  // namespace
