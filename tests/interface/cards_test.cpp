// The menu cards and the small lists: stacked card icons, the selection clamp of a shrunk
// grid and the empty grid's missing pick, news pictures in rows with their links, the
// tutorials page's tiles and links, the info box's clear button, the simple list's rows and
// the clan towns list's town pick and its clamps after a refill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "engine/platform/device.h"
#include "interface/lists/gui_clan_towns.h"
#include "interface/widgets/gui_info.h"
#include "interface/lists/gui_maps.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/lists/gui_toturial_list.h"
#include "language/sc_language.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::Vector2;
namespace GUI = eng::GUI;
using GUI::DrawKind;

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.width, want.width, 1e-3);
  EXPECT_NEAR(got.height, want.height, 1e-3);
}

class CardsTest : public test::GuiFixture {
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
  // The captions drawn, empty ones left out.
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const GUI::DrawCommand& c : Drawn(DrawKind::Label))
      if (!c.text.empty()) out.push_back(c.text);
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
  static const GUI::DrawCommand* Of(const eng::AssetRef<eng::Texture>& t) {
    for (const GUI::DrawCommand& c : GuiFixture::Drawn().commands)
      if (c.kind == DrawKind::Texture && c.texture == t) return &c;
    return nullptr;
  }
  void Tap(Vector2 at) {
    Frame({Begin(at)});
    Frame({End(at)});
  }
  // At (100, 50), two columns of 200 px cells and slots (C = W = 1000), no picture inset:
  // icons are 40 px and stack up from (160, 160) inside a card.
  template <class Cards>
  static Cards* Grid(Cards* g) {
    g->scale.x = 2;
    g->slot_size = {0.2f, 0.2f};
    g->fon_size = {0.2f, 0.2f};
    g->texture_horses = Tex();
    g->texture_catapults = Tex();
    g->texture_new = Tex();
    return g;
  }
};

// ---- map and mode cards ----

TEST_F(CardsTest, CardIconsStackUpFromThePicturesCorner) {
  auto* maps = Grid(Widget<gui_maps>("maps", {0.1f, 0.1f, 0}, {0.5f, 0.8f, 1}));
  maps->texture_HD = Tex();
  auto m = std::make_shared<ClassGameMap>();
  m->HD = m->horses = m->catapults = m->NEW = true;
  maps->map = {m};
  auto* mods = Grid(Widget<gui_mods>("mods", {0.1f, 0.1f, 0}, {0.5f, 0.8f, 1}));
  auto mode = std::make_shared<ClassGameMod>();
  mode->horses = mode->catapults = mode->NEW = true;
  mods->element = {mode};
  Frame();
  const Vector2 o(100, 50);
  ExpectRect(Of(maps->texture_HD)->rect, Rect(o.x + 160, o.y + 160, 40, 40));
  ExpectRect(Of(maps->texture_horses)->rect, Rect(o.x + 160, o.y + 120, 40, 40));
  ExpectRect(Of(maps->texture_catapults)->rect, Rect(o.x + 160, o.y + 80, 40, 40));
  // The new icon is half high, over the catapults.
  ExpectRect(Of(maps->texture_new)->rect, Rect(o.x + 160, o.y + 60, 40, 20));
  // Without the high-detail icon the horses come first.
  ExpectRect(Of(mods->texture_horses)->rect, Rect(o.x + 160, o.y + 160, 40, 40));
  ExpectRect(Of(mods->texture_new)->rect, Rect(o.x + 160, o.y + 100, 40, 20));
}

TEST_F(CardsTest, CardSelectionClampsAndAnEmptyGridHasNoPick) {
  auto* maps = Grid(Widget<gui_maps>("maps", {0.1f, 0.1f, 0}, {0.5f, 0.8f, 1}));
  for (int i = 0; i < 3; ++i) maps->map.push_back(std::make_shared<ClassGameMap>());
  maps->select_num = 7;
  Frame();
  EXPECT_EQ(maps->select_num, 2);
  EXPECT_EQ(maps->SelectedMap(), maps->map[2]);
  Tap({100 + 300, 50 + 100});
  EXPECT_EQ(maps->select_num, 1);
  EXPECT_TRUE(maps->selected);

  maps->Reset();
  maps->select_num = 5;
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(maps->scale.y, 1);
  EXPECT_EQ(Drawn(DrawKind::Button).size(), 2u);  // one row of empty cells
  EXPECT_EQ(maps->select_num, 5);
  EXPECT_EQ(maps->SelectedMap(), nullptr);

  auto* mods = Grid(Widget<gui_mods>("mods", {0.1f, 0.1f, 0}, {0.5f, 0.8f, 1}));
  Frame();
  EXPECT_EQ(mods->SelectedElement(), nullptr);
  mods->can_select = false;
  mods->element = {std::make_shared<ClassGameMod>()};
  mods->Select(0);
  EXPECT_FALSE(mods->selected);
}

TEST_F(CardsTest, CardNamesFallBackWithoutANameTable) {
  auto* language = Make("Language")->AddComponent<sc_language>();
  language->map = std::make_shared<ClassLanguage>();
  language->game_mod = std::make_shared<ClassLanguage>();
  auto* maps = Grid(Widget<gui_maps>("maps", {0.1f, 0.1f, 0}, {0.5f, 0.8f, 1}));
  maps->gui_style_text = Style();
  maps->language = language;
  auto m = std::make_shared<ClassGameMap>();
  m->name = "Forest";
  maps->map = {m};
  auto* mods = Grid(Widget<gui_mods>("mods", {0.1f, 0.1f, 0}, {0.5f, 0.8f, 1}));
  mods->gui_style_text = Style();
  mods->language = language;
  auto mode = std::make_shared<ClassGameMod>();
  mode->mod = EnumGameMod::CaptureFlag;
  mods->element = {mode};
  Frame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Forest", "CaptureFlag"}));
}

// ---- what's new ----

TEST_F(CardsTest, NewsPicturesFillRowsAndOpenWebLinksOnly) {
  auto* news = Widget<gui_list_watsnew>("news", {0, 0, 0}, {0.6f, 0.8f, 1});  // 600 x 400
  news->scroll_size = {0.01f, 0.01f};
  auto entry = std::make_shared<ClassWhatsNewElement>();
  for (int i = 0; i < 4; ++i) entry->armor.push_back(eng::AssetPath{"news/picture" + std::to_string(i)});
  entry->link = {"https://example.org/a", "javascript:alert(1)", "", "http://example.org/d"};
  news->element = {entry};
  Frame();
  Frame();
  // Two rows of 200 px cells: the empty fifth and sixth cells still have their boxes.
  const auto boxes = Drawn(DrawKind::Box);
  ASSERT_EQ(boxes.size(), 6u);
  ExpectRect(boxes[5].rect, Rect(400, 30 + 200, 200, 200));  // below half a line unit (30)
  EXPECT_FLOAT_EQ(news->temp_pos, 30 + 400);

  struct Row {
    int picture;
    int opened;  // openings so far
    std::string last;
  };
  const Vector2 cell0(100, 130);
  const std::vector<Row> rows = {
      {0, 1, "https://example.org/a"},
      {1, 1, "https://example.org/a"},  // not a web address
      {2, 1, "https://example.org/a"},  // no link
      {3, 2, "http://example.org/d"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.picture);
    Tap(cell0 + Vector2(static_cast<float>(r.picture % 3) * 200, static_cast<float>(r.picture / 3) * 200));
    EXPECT_EQ(eng::Device::Headless::openedCount(), r.opened);
    EXPECT_EQ(eng::Device::Headless::lastOpenedUrl(), r.last);
  }
}

// ---- tutorials ----

TEST_F(CardsTest, TutorialTilesTakeRowsAndOpenTheirLinks) {
  auto* list = Widget<gui_toturial_list>("tutorials", {0, 0, 0}, {0.6f, 0.8f, 1});  // 600 x 400
  list->scroll_size = {0.01f, 0.01f};
  list->gui_style_text = Style();
  auto language = Make("Language")->AddComponent<sc_language>();
  list->language = language;
  list->text = std::make_shared<ClassLanguage>();
  auto english = std::make_shared<ClassString>();
  english->text = {"zero", "one"};
  list->text->language = {english};
  auto tutorial = std::make_shared<ClassTotElement>();
  auto own = std::make_shared<ClassTEText>();
  own->text = "own";
  auto looked_up = std::make_shared<ClassTEText>();
  looked_up->type = 1;
  looked_up->link_texture = eng::AssetPath{"tutorials/play"};
  looked_up->link_text = "https://example.org/video";
  tutorial->text = {own, looked_up};
  for (int i = 0; i < 4; ++i) {
    auto tile = std::make_shared<ClassTotLink>();
    tile->image = eng::AssetPath{"tutorials/tile"};
    tile->link = "https://example.org/tile" + std::to_string(i);
    tutorial->chanel_link.push_back(tile);
  }
  list->element = {tutorial, std::make_shared<ClassTotElement>()};
  Frame();
  Frame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"own", "one"}));
  // Line unit e = 60, tile S = 200: half a unit, two lines, two rows of tiles; then the empty
  // tutorial's half unit.
  EXPECT_FLOAT_EQ(list->temp_pos, 30 + 120 + 400 + 30);
  // (1 + 1) x ((1000 + 500) div 300), for the next pass.
  EXPECT_EQ(list->gui_style_text->fontSize, 10);

  // The line's picture: 200 x 33 centred under the second line (top 90).
  Tap({300, 100});
  EXPECT_EQ(eng::Device::Headless::lastOpenedUrl(), "https://example.org/video");
  // Tile 3 sits alone on the second row of tiles (top 150 + 200 + gap), scrolled into view.
  list->scrollPosition.y = 1e5f;
  Frame();
  ASSERT_FLOAT_EQ(list->scrollPosition.y, 580 - 405);  // the end: content less the view
  Tap({100, 150 + 200 + 100 - 175});
  EXPECT_EQ(eng::Device::Headless::lastOpenedUrl(), "https://example.org/tile3");
}

// ---- info box and simple list ----

TEST_F(CardsTest, InfoBoxShowsLinesAndItsClearButtonHidesIt) {
  auto* info = Widget<gui_info>("info", {0.1f, 0.1f, 0}, {0.4f, 0.4f, 1});
  info->gui_style_text = Style();
  auto* clear = Make("Clear")->AddComponent<gui_new_button>();
  info->button_clear = clear;
  for (const char* text : {"first", "second"}) {
    auto line = std::make_shared<ClassGLS>();
    line->text = text;
    info->element.push_back(line);
  }
  Frame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second"}));
  const auto labels = Drawn(DrawKind::Label);
  EXPECT_LT(labels[0].rect.y, labels[1].rect.y);
  EXPECT_EQ(labels[0].text_color, eng::Color::black());  // a line's default colour

  clear->down_pressed = true;
  Frame();
  EXPECT_FALSE(clear->down_pressed);
  EXPECT_TRUE(info->element.empty());
  EXPECT_FALSE(info->enabled());
  EXPECT_FALSE(clear->enabled());
  Frame();
  EXPECT_TRUE(Texts().empty());
  info->SetEnabled(true);
  EXPECT_TRUE(clear->enabled());
}

TEST_F(CardsTest, SimpleListRowsAndMark) {
  SetScreen(1000, 600);
  auto* list = Widget<gui_list_simple>("simple", {0, 0, 0}, {0.5f, 0.5f, 1});
  list->slot_size = {0.3f, 0.1f};
  list->slot_step = 0.02f;
  list->gui_style_text = Style();
  list->texture_select = Tex();
  list->shadow = true;
  for (int i = 0; i < 5; ++i) {
    auto line = std::make_shared<ClassGLS>();
    line->text = "row" + std::to_string(i);
    if (i == 0) line->text_shadow = "plain";
    list->element.push_back(line);
  }
  list->select_num = 7;
  Frame();
  std::vector<float> tops;
  for (const auto& b : Drawn(DrawKind::Box)) tops.push_back(b.rect.y);
  EXPECT_EQ(tops, (std::vector<float>{0, 72, 144, 216, 288}));
  EXPECT_EQ(list->select_num, 4);
  ExpectRect(Of(list->texture_select)->rect, Rect(0, 288, 300, 60));
  const auto texts = Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "plain");  // the shadow copy
  EXPECT_EQ(texts[1], "row0");
  EXPECT_EQ(texts[2], "row1");  // an empty shadow text repeats the row's text
  list->element.clear();
  list->select_num = 7;
  Frame();
  EXPECT_EQ(list->select_num, 7);
}

// ---- clan towns ----

class ClanTownsTest : public CardsTest {
 protected:
  // Clans of the given town counts; towns are map units named "t<clan><town>".
  gui_clan_towns* MakeList(const std::vector<int>& towns) {
    auto* list = Widget<gui_clan_towns>("towns", {0, 0, 0}, {0.5f, 0.8f, 1});
    list->slot_size = {0.4f, 0.1f};  // rows 400 x 50
    list->scroll_size = {0.01f, 0.01f};
    list->gui_style_text = Style();
    list->script_game = game = Make("GlobalGame")->AddComponent<sc_global_game>();
    list->text = "Your castles";
    Fill(list, towns);
    return list;
  }
  void Fill(gui_clan_towns* list, const std::vector<int>& towns) {
    list->clan.clear();
    for (size_t j = 0; j < towns.size(); ++j) {
      auto c = std::make_shared<ClassClan>();
      c->name_text = "clan" + std::to_string(j);
      for (int k = 0; k < towns[j]; ++k) {
        auto* unit = Make("unit")->AddComponent<sc_global_unit>();
        unit->global_unit = std::make_shared<ClassGlobalMapUnit>();
        // A map unit names itself and counts its soldiers from its entries when it starts.
        unit->global_unit->name = "t" + std::to_string(j) + std::to_string(k);
        unit->global_unit->name_text = unit->global_unit->name;
        auto entry = std::make_shared<ClassGlobalTypeUnit>();
        entry->SetCount(10 * k);
        unit->global_unit->unit = {entry};
        unit->global_unit->unit_count = 10 * k;
        c->building.push_back(static_cast<int>(game->unit.size()));
        game->unit.emplace_back(unit);
      }
      list->clan.push_back(c);
    }
  }
  sc_global_game* game = nullptr;
};

TEST_F(ClanTownsTest, BlocksAndATownPick) {
  auto* list = MakeList({2, 0, 2});
  Frame();
  // Title, then blocks of 4, 2 and 4 rows: the third clan's heading at 350.
  EXPECT_NE(GuiFixture::Drawn().Find(DrawKind::Label, "clan2 (2)"), nullptr);
  EXPECT_FLOAT_EQ(GuiFixture::Drawn().Find(DrawKind::Label, "clan2 (2)")->rect.y, 350);
  EXPECT_NE(GuiFixture::Drawn().Find(DrawKind::Label, "t01 (10)"), nullptr);
  EXPECT_NE(GuiFixture::Drawn().Find(DrawKind::Label, "Your castles"), nullptr);
  list->scrollPosition.y = 1e5f;
  Frame();
  EXPECT_NEAR(list->scrollPosition.y + list->rect.height, 50 * (1 + 4 + 2 + 4), 1e-3);
  list->scrollPosition.y = 0;
  Frame();

  list->scrollPosition.y = 100;
  Frame();
  Tap({200, 350 + 50 + 50 + 20 - 100});  // town 1 of clan 2
  EXPECT_EQ(list->select_num, 2);
  EXPECT_EQ(list->select_num2, 1);
  Frame();
  // The picked clan's block is white, the others grey.
  std::vector<eng::Color> tints;
  for (const auto& b : Drawn(DrawKind::Box))
    if (b.rect.width == 400 && b.rect.height > 50) tints.push_back(b.tint);
  ASSERT_EQ(tints.size(), 3u);
  EXPECT_NE(tints[0], tints[2]);
  EXPECT_EQ(tints[0], tints[1]);
}

TEST_F(ClanTownsTest, ARefillWithFewerClansOrTownsClampsThePick) {
  auto* list = MakeList({2, 3});
  list->select_num = 1;
  list->select_num2 = 2;
  Frame();
  Fill(list, {2, 1});  // without Reset
  Frame();
  EXPECT_EQ(list->select_num, 1);
  EXPECT_EQ(list->select_num2, 0);
  Fill(list, {3});
  Frame();
  EXPECT_EQ(list->select_num, 0);
  EXPECT_EQ(list->select_num2, 0);
  list->select_num2 = 2;
  // A drag from town 0 onto town 1 picks neither.
  Frame({Begin({200, 120})});
  Frame({Move({200, 170})});
  Frame({End({200, 170})});
  EXPECT_EQ(list->select_num2, 2);
}

}  // namespace
