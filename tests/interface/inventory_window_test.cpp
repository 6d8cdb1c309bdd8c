// A shop grid in a real window, with the game's own texts in English and in Russian: the
// goods priced by the campaign database and ordered by price, their pictures and prices on
// screen, and a finger on a slot reported to the manager, which names the item. Needs an X
// server like the other window tests; skips without one unless BANNERET_REQUIRE_DISPLAY.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/window/capture.h"
#include "engine/window/window.h"
#include "interface/lists/gui_inventory.h"
#include "interface/widgets/gui_label.h"
#include "interface/windows/sc_window.h"
#include "language/sc_language.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector2;
using eng::Vector3;
using test::Near;
using test::Rgba;

eng::AssetRef<eng::Texture> Solid(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(16, 255);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
  }
  return eng::Resources::CreateTexture(2, 2, px);
}

std::shared_ptr<eng::GUIStyle> WhiteText(const char* name) {
  auto s = std::make_shared<eng::GUIStyle>();
  s->name = name;
  s->normal.textColor = eng::Color::white();
  return s;
}

class InventoryWindowTest : public test::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    sc_info_simple::gui_enable = true;
  }
  void TearDown() override {
    eng::SetContentDir({});
    WindowFixture::TearDown();
  }
  template <class T>
  T* Widget(const std::string& name, Vector3 position, Vector3 scale) {
    eng::Object* o = Make(name);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    return o->AddComponent<T>();
  }
  static void Frame() { eng::Window::Frame(1.0 / 60); }
  static void Finger(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 5;
    e.tfinger.x = at.x / kW;
    e.tfinger.y = at.y / kH;
    e.tfinger.windowID = SDL_GetWindowID(eng::Window::sdlWindow());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame();
  }
  // Pixels in the box that are brighter than the background.
  static int Ink(const eng::Image& img, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += (img.Rgba(x, y) >> 24) > 128;
    return n;
  }

  // The shop in `language`: after a tap on the second slot, what the manager names and the
  // captured screen.
  struct Shop {
    std::string name;
    std::optional<eng::Image> image;
  };
  Shop Run(int language_number, const std::string& capture) {
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", language_number);
    auto* language = Make("Language")->AddComponent<sc_language>();
    eng::Object* services = Make("Info");
    services->SetActive(false);
    auto* info = services->AddComponent<sc_info>();
    info->language = language;
    // Objects 1 to 3 are the first three names of the table: helmet, costume, boots.
    const int prices[] = {0, 30, 50, 20};
    const eng::AssetRef<eng::Texture> pictures[] = {{}, Solid(255, 0, 0), Solid(0, 255, 0), Solid(0, 0, 255)};
    for (int k = 0; k < 4; ++k) {
      auto o = std::make_shared<ClassObject>();
      o->name_index = k > 0 ? k - 1 : 0;
      o->type = 12;
      o->info = {5};
      o->price = prices[k];
      o->image_res = std::make_shared<ResourcesTexture>();
      o->image_res->path = "shop/" + std::to_string(k);
      o->image_res->current_texture = pictures[k];
      info->objects.push_back(o);
    }
    auto* manager = Make("Shop")->AddComponent<sc_windows>();
    manager->language = language;
    manager->script_info = info;

    // (16, 24): three 64 px slots.
    auto* grid = Widget<gui_inventory>("Goods", {0.05f, 0.1f, 0}, {0.6f, 0.3f, 1});
    grid->script_info = info;
    grid->script_windows = manager;
    grid->slot_size = 0.2f;
    grid->scale = {3, 0};
    grid->scroll_size = {0.02f, 0};
    grid->font_size = 13;  // (13 + 1) x (320 + 240) / 300 = 14 px
    grid->gui_style_text = WhiteText("price");
    auto goods = NewHeldList<std::shared_ptr<ClassInventoryItem>>();
    for (int k = 1; k <= 3; ++k) {
      goods->push_back(std::make_shared<ClassInventoryItem>());
      goods->back()->index = k;
    }
    grid->Reset();
    grid->SetObjects(goods, nullptr, true);
    grid->Sort();

    auto* name = Widget<gui_label>("Name", {0.05f, 0.6f, 0}, {0.9f, 0.2f, 1});
    name->font_size = 9;
    name->gui_style = WhiteText("name");
    auto* price = Widget<gui_label>("Price", {0.05f, 0.8f, 0}, {0.9f, 0.15f, 1});
    price->font_size = 9;
    price->gui_style = WhiteText("name");

    Frame();
    Finger(SDL_FINGERDOWN, {112, 56});
    Finger(SDL_FINGERUP, {112, 56});
    EXPECT_TRUE(grid->selected);
    EXPECT_EQ(grid->select_num, 1);
    EXPECT_TRUE(manager->select_object);
    manager->SetItem(manager->select_item, nullptr, name, price);
    Frame();
    Frame();
    eng::ScreenCapture::CaptureScreenshot(capture);
    Frame();
    Shop shop;
    shop.name = name->text;
    shop.image = eng::LoadPng(dir_ / capture);
    return shop;
  }
};

TEST_F(InventoryWindowTest, ShopGridShowsPricedGoodsAndNamesTheTouchedOneInEnglishAndRussian) {
  struct Row {
    int language;
    const char* name;
  };
  std::vector<Shop> shops;
  for (const Row& r : {Row{0, "Helmet"}, Row{1, "Шлем"}}) {
    SCOPED_TRACE(r.name);
    shops.push_back(Run(r.language, "shop" + std::to_string(r.language) + ".png"));
    const Shop& shop = shops.back();
    EXPECT_EQ(shop.name, r.name);
    ASSERT_TRUE(shop.image);
    const eng::Image& img = *shop.image;
    ASSERT_EQ(img.width, kW);
    // The dearest first: costume 50, helmet 30, boots 20, each picture below its price.
    struct Probe {
      int x, y;
      uint32_t rgba;
      const char* what;
    };
    const Probe probes[] = {
        {16 + 50, 24 + 50, Rgba(0, 255, 0), "costume"},
        {80 + 50, 24 + 50, Rgba(255, 0, 0), "helmet"},
        {144 + 50, 24 + 50, Rgba(0, 0, 255), "boots"},
        {250, 50, Rgba(0, 0, 0), "right of the grid"},
    };
    for (const Probe& p : probes)
      EXPECT_TRUE(Near(img.Rgba(p.x, p.y), p.rgba)) << p.what << " at " << p.x << "," << p.y;
    // White price digits in each slot's top-left corner (the green one carries red and blue
    // at 0, so only text makes its red channel bright).
    EXPECT_GT(Ink(img, 16, 24, 30, 16), 5) << "price of the costume";
    // The name and the price lines.
    EXPECT_GT(Ink(img, 16, 144, 200, 40), 20) << "name";
    EXPECT_GT(Ink(img, 16, 192, 100, 30), 5) << "price";
    // Each language's run starts from a clean scene.
    for (const char* n : {"Language", "Info", "Shop", "Goods", "Name", "Price"})
      eng::Runtime::Get().DestroyNow(eng::Object::Find(n));
  }
  ASSERT_EQ(shops.size(), 2u);
  // The names differ on screen, the goods do not.
  int differ_name = 0, differ_goods = 0;
  for (int y = 144; y < 184; ++y)
    for (int x = 16; x < 216; ++x) differ_name += shops[0].image->Rgba(x, y) != shops[1].image->Rgba(x, y);
  for (int y = 24; y < 88; ++y)
    for (int x = 16; x < 208; ++x) differ_goods += shops[0].image->Rgba(x, y) != shops[1].image->Rgba(x, y);
  EXPECT_GT(differ_name, 20);
  EXPECT_EQ(differ_goods, 0);
}

}  // namespace
