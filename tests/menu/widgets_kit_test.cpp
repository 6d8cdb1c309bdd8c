// The canvas widget kit: the slider read-out and its picture, the picture fit, the back
// button's size step, per-option drop-down colours, the size copies and edits, and the rows
// whose presses reach their owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/gui/screen.h"
#include "menu/widgets/ui_kit.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::RectTransform;
using eng::Vector2;
namespace UI = eng::UI;

// Stands in for the profile window: takes SelectAvatar by name.
class kit_profile_probe : public eng::Behaviour {
  ENG_COMPONENT(kit_profile_probe, eng::Behaviour)
 public:
  std::vector<int> chosen;
  void SelectAvatar(int index) { chosen.push_back(index); }
  static void Reflect(eng::TypeBuilder<kit_profile_probe>& t) { t.Method("SelectAvatar", &kit_profile_probe::SelectAvatar); }
};
ENG_DEFINE_COMPONENT(kit_profile_probe)

class WidgetsKitTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::SetSize(1280, 720);
    canvas = Make("Canvas")->AddComponent<eng::Canvas>();
    old_step = sc_info_simple::controll_info->bb_scale;
  }
  void TearDown() override {
    sc_info_simple::controll_info->bb_scale = old_step;
    EngineTest::TearDown();
  }
  RectTransform* Element(const std::string& name, eng::Component* parent, Vector2 size = {100, 100}) {
    auto* rt = Make(name, parent->transform())->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  static eng::AssetRef<eng::Sprite> Picture() {
    return eng::Resources::CreateSprite(eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255)));
  }

  eng::Canvas* canvas = nullptr;
  int old_step = 0;
};

TEST_F(WidgetsKitTest, SliderWritesItsValueAndShowsThePictureOfItsWholePart) {
  auto* s = Element("slider", canvas)->gameObject()->AddComponent<UI::Slider>();
  s->maxValue = 10;
  auto* read_out = Make("read-out")->AddComponent<ui_slider>();
  read_out->slider = s;
  read_out->text_value = Element("value", canvas)->gameObject()->AddComponent<UI::Text>();
  read_out->image = Element("picture", canvas)->gameObject()->AddComponent<UI::Image>();
  for (int i = 0; i < 4; ++i) read_out->images.push_back(Picture());
  struct Case {
    float value;
    const char* text;
    int picture;  // -1: the one shown before stays
  } cases[] = {{2.7f, "2.7", 2}, {0, "0", 0}, {2, "2", 2}, {0.5f, "0.5", 0}, {3.99f, "3.99", 3},
               {1.0f / 3, "0.3333333", 0}, {4, "4", -1}, {7.5f, "7.5", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    read_out->image->sprite = read_out->images[1];
    s->SetValueWithoutNotify(c.value);
    Frames(1);
    EXPECT_EQ(read_out->text_value->text, c.text);
    EXPECT_EQ(read_out->image->sprite.get(), read_out->images[static_cast<size_t>(c.picture < 0 ? 1 : c.picture)].get());
  }
  EXPECT_TRUE(LogHas("has no picture"));

  // Without a picture the value is still written.
  read_out->image = nullptr;
  s->SetValueWithoutNotify(6);
  Frames(1);
  EXPECT_EQ(read_out->text_value->text, "6");
}

TEST_F(WidgetsKitTest, LimitSizeFitsAPictureKeepingItsShape) {
  struct Case {
    Vector2 size, fitted;
  } cases[] = {{{300, 300}, {768, 768}},  {{400, 200}, {1024, 512}}, {{200, 400}, {384, 768}},
               {{2048, 1024}, {1024, 512}}, {{0, 50}, {0, 768}},      {{50, 0}, {1024, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.size));
    auto* fit = Make("fit")->AddComponent<ui_limit_size>();
    fit->image = Element("picture", canvas, c.size)->gameObject()->AddComponent<UI::Image>();
    fit->ExpandImage();
    const eng::Rect r = fit->image->rectTransform()->rect();
    EXPECT_FLOAT_EQ(r.width, c.fitted.x);
    EXPECT_FLOAT_EQ(r.height, c.fitted.y);
  }
  // A picture with no size keeps it, with a line in the log; no picture, nothing.
  auto* fit = Make("fit")->AddComponent<ui_limit_size>();
  fit->image = Element("empty", canvas, {0, 0})->gameObject()->AddComponent<UI::Image>();
  fit->ExpandImage();
  EXPECT_EQ(fit->image->rectTransform()->rect().width, 0);
  EXPECT_TRUE(LogHas("has no size"));
  fit->image = nullptr;
  fit->ExpandImage();
}

TEST_F(WidgetsKitTest, BackButtonTakesTheSizeStepEachTimeItIsShown) {
  struct Case {
    int step;
    float scale;
  } cases[] = {{-5, 0.5f}, {0, 1}, {5, 1.5f}, {2, 1.2f}, {-40, 0.5f}, {9, 1.5f}};
  RectTransform* button = Element("back", canvas);
  button->gameObject()->SetActive(false);
  button->gameObject()->AddComponent<ui_button_back>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    sc_info_simple::controll_info->bb_scale = c.step;
    button->transform()->SetLocalScale(eng::Vector3(1, 1, 1) * 0.9f);
    button->gameObject()->SetActive(true);
    Frames(1, 0.005);  // not yet: it waits 0.01 s
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.9f);
    Frames(2, 0.005);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(button->transform()->localScale().z, c.scale);
    button->gameObject()->SetActive(false);
  }
  // The wait is in real time: a stopped game still scales it.
  eng::Runtime::Get().time_scale = 0;
  sc_info_simple::controll_info->bb_scale = -5;
  button->gameObject()->SetActive(true);
  Frames(3, 0.01);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.5f);
  // Hidden before its wait ends: not scaled.
  button->gameObject()->SetActive(false);
  sc_info_simple::controll_info->bb_scale = 5;
  button->gameObject()->SetActive(true);
  button->gameObject()->SetActive(false);
  Frames(3, 0.01);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.5f);
  eng::Runtime::Get().time_scale = 1;
  // An object without a rectangle is left as it is.
  eng::Object* plain = Make("plain");
  plain->AddComponent<ui_button_back>();
  Frames(3, 0.01);
  EXPECT_FLOAT_EQ(plain->transform().localScale().x, 1);
}

TEST_F(WidgetsKitTest, DropDownColoursTheOptionsItHasColoursFor) {
  auto* dd = Element("dd", canvas, {200, 40})->gameObject()->AddComponent<UI::Dropdown>();
  dd->targetGraphic = dd->gameObject()->AddComponent<UI::Image>();
  RectTransform* tpl = Element("Template", dd, {200, 150});
  RectTransform* item = Element("Item", tpl, {200, 30});
  item->gameObject()->AddComponent<UI::Toggle>()->targetGraphic = item->gameObject()->AddComponent<UI::Image>();
  dd->itemText = Element("Label", item, {200, 30})->gameObject()->AddComponent<UI::Text>();
  const eng::Color template_colour(0.2f, 0.2f, 0.2f, 1);
  dd->itemText->color = template_colour;
  dd->templateRect = tpl;
  tpl->gameObject()->SetActive(false);
  auto* colours = dd->gameObject()->AddComponent<ui_drop_down_controller>();
  auto* element = item->gameObject()->AddComponent<ui_drop_down_element>();
  element->controller = colours;
  element->text = dd->itemText;
  dd->AddOptions({"a", "b", "c", "d", "e"});
  const eng::Color want[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}};
  for (const auto& c : want) colours->AddElement(c.r, c.g, c.b, c.a);
  Frames(1);
  dd->Show();
  ASSERT_TRUE(dd->isShown());
  Frames(1);
  eng::Transform& content = dd->list()->transform();
  ASSERT_EQ(content.childCount(), 6);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    auto* t = content.GetChild(k + 1)->gameObject()->GetComponentInChildren<UI::Text>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->color, k < 3 ? want[k] : template_colour);
  }
  // Colours added while the list is open show the next time it opens.
  colours->AddElement(1, 1, 0, 1);
  Frames(1);
  EXPECT_EQ(content.GetChild(4)->gameObject()->GetComponentInChildren<UI::Text>()->color, template_colour);
  dd->Hide();
  Frames(1);
  dd->Show();
  Frames(1);
  EXPECT_EQ(dd->list()->transform().GetChild(4)->gameObject()->GetComponentInChildren<UI::Text>()->color,
            eng::Color(1, 1, 0, 1));
}

TEST_F(WidgetsKitTest, SizeCopiesAndEdits) {
  RectTransform* target = Element("target", canvas, {120, 0});
  RectTransform* current = Element("current", canvas, {10, 30});
  auto* copy = Make("copy")->AddComponent<ui_copy_params>();
  copy->current = current;
  copy->target = target;
  copy->sizeDeltaX = copy->sizeDeltaY = true;
  Frames(1);
  // A target of height 0 gives its width only.
  EXPECT_EQ(current->sizeDelta, Vector2(120, 30));
  target->sizeDelta.y = 45;
  Frames(1);
  EXPECT_EQ(current->sizeDelta, Vector2(120, 45));

  // Once, the other way, with no zero test.
  RectTransform* from = Element("from", canvas, {70, 0});
  RectTransform* to = Element("to", canvas, {5, 5});
  auto* start = Make("start")->AddComponent<ui_copy_params_start>();
  start->current = from;
  start->target = to;
  start->sizeDeltaX = start->sizeDeltaY = true;
  Frames(1);
  EXPECT_EQ(to->sizeDelta, Vector2(70, 0));
  from->sizeDelta = {90, 90};
  Frames(1);
  EXPECT_EQ(to->sizeDelta, Vector2(70, 0));

  // The left side moves by the target's width; both left flags give the same as one.
  RectTransform* edit = Element("edit", canvas, {100, 100});
  auto* e = Make("edit")->AddComponent<ui_edit>();
  e->target = target;
  e->edit = edit;
  e->factor = 0.5f;
  e->size_to_posX = e->size_left = true;
  Frames(1);
  EXPECT_FLOAT_EQ(edit->offsetMin().x, 60);
  EXPECT_FLOAT_EQ(edit->offsetMax().x, 50);  // the right side stays
  EXPECT_FLOAT_EQ(edit->offsetMin().y, -50);
  e->size_to_posX = e->size_left = false;
  e->size_right = true;
  Frames(1);
  EXPECT_FLOAT_EQ(edit->offsetMax().x, -60);
  EXPECT_FLOAT_EQ(edit->offsetMin().x, 60);
  EXPECT_FLOAT_EQ(edit->offsetMax().y, 50);

  // The element's width follows the screen's height.
  auto* width = Element("width", canvas, {10, 40})->gameObject()->AddComponent<ui_element>();
  width->scale = 0.25f;
  Frames(1);
  EXPECT_EQ(width->rect_transform->sizeDelta, Vector2(180, 40));
  eng::Screen::SetSize(1280, 400);
  Frames(1);
  EXPECT_EQ(width->rect_transform->sizeDelta, Vector2(100, 40));

  // A scroll view's content goes back to its top right corner when shown.
  RectTransform* content = Element("content", canvas, {100, 400});
  content->anchoredPosition = {0, -300};
  content->gameObject()->SetActive(false);
  content->gameObject()->AddComponent<ui_scroll_content>()->on_enable = true;
  content->gameObject()->SetActive(true);
  EXPECT_EQ(content->offsetMax(), Vector2(0, 0));
  EXPECT_EQ(content->offsetMin(), Vector2(-50, -500));  // the other corner stays

  // Unset references do nothing.
  Make("bare")->AddComponent<ui_edit>();
  Make("bare")->AddComponent<ui_copy_params>();
  Make("bare")->AddComponent<ui_copy_params_start>();
  Make("bare")->AddComponent<ui_element>();
  Frames(2);
}

TEST_F(WidgetsKitTest, RowPressesReachTheirOwnersOnlyWhenSet) {
  // An avatar tile no profile window filled does nothing.
  auto* tile = Make("tile")->AddComponent<ui_avatar_element>();
  tile->index = 4;
  tile->PressButton();
  auto* profile = Make("profile")->AddComponent<kit_profile_probe>();
  tile->script_profile = profile;
  tile->PressButton();
  EXPECT_EQ(profile->chosen, std::vector<int>{4});

  auto* row = Make("skill")->AddComponent<ui_skill>();
  row->PressButtonPlus();
  int points = 0;
  row->event_button_plus.AddListener([&] { ++points; });
  row->PressButtonPlus();
  EXPECT_EQ(points, 1);

  // The button latches on its first press and plays its sound when it has one.
  auto* button = Make("tab")->AddComponent<ui_button>();
  button->Pressed();
  EXPECT_TRUE(button->pressed);
  button->gameObject()->AddComponent<eng::AudioSource>();
  button->Pressed();
  EXPECT_TRUE(button->pressed);
}

}  // namespace BANNERET_UNIT
