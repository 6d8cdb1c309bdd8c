// The older and special buttons: one timeline table per button, the help button's stored
// key and blink, the link opener and its local turn, the back button's size steps, and the
// companions that slide and swing buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button_animation.h"
#include "interface/widgets/gui_button_simple.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector2;
using eng::Vector3;
using test::TouchAt;

constexpr Vector2 kOn{960, 540};
constexpr Vector2 kOff{100, 100};

class ButtonVariantsTest : public test::GuiFixture {
 protected:
  using Script = std::vector<std::vector<TouchAt>>;
  // One letter per frame from `flags`, after each frame of the script.
  std::string Run(const Script& script, const std::function<char()>& flags) {
    std::string out;
    for (const auto& events : script) {
      for (const TouchAt& e : events) Feed({e});
      Frame();
      out += flags();
    }
    return out;
  }
  template <class T>
  T* Centred(const std::string& name) {
    auto* b = Widget<T>(name, {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
    b->center = true;
    return b;
  }
  static char Letter(bool fired, bool held) { return fired ? 'F' : held ? 'P' : '.'; }
};

const std::vector<std::vector<TouchAt>> kTap = {{test::GuiFixture::Begin(kOn)}, {}, {test::GuiFixture::End(kOn)}, {}};
const std::vector<std::vector<TouchAt>> kSlideIn = {
    {test::GuiFixture::Begin(kOff)}, {test::GuiFixture::Move(kOn)}, {test::GuiFixture::End(kOn)}};

TEST_F(ButtonVariantsTest, LegacyButtonFiresAsATouchBegins) {
  auto* b = Centred<gui_button>("old");
  Frame();
  EXPECT_EQ(Run(kTap, [&] { return Letter(b->down_pressed, b->pressed); }), "FPP.");
  EXPECT_EQ(Run(kSlideIn, [&] { return Letter(b->down_pressed, b->pressed); }), ".PP");
  // With the switch off it neither reports nor moves its rectangle.
  sc_info_simple::gui_enable = false;
  const eng::Rect before = b->rect;
  b->transform()->SetLocalPosition({0.2f, 0.2f, 0});
  EXPECT_EQ(Run(kTap, [&] { return Letter(b->down_pressed, b->pressed); }), "....");
  EXPECT_EQ(b->rect, before);
}

TEST_F(ButtonVariantsTest, ActiveButtonTogglesOncePerTouch) {
  auto* b = Centred<gui_button_active>("toggle");
  Frame();
  auto flags = [&] { return b->down_pressed ? (b->pressed ? 'N' : 'F') : (b->pressed ? '1' : '0'); };
  // N: fired and now on, F: fired and now off; 1 and 0: the state without a touch event.
  EXPECT_EQ(Run(kTap, flags), "N111");
  EXPECT_EQ(Run(kTap, flags), "F000");
  EXPECT_EQ(Run(kSlideIn, flags), "000");
  // The owner may set the state; a touch turns it over from there.
  b->pressed = true;
  EXPECT_EQ(Run({{Begin(kOn)}, {End(kOn)}}, flags), "F0");
  sc_info_simple::gui_enable = false;
  EXPECT_EQ(Run(kTap, flags), "0000");
}

TEST_F(ButtonVariantsTest, EmptyButtonFiresAndWritesItsText) {
  auto* b = Centred<gui_button_empty>("area");
  b->text = "caption";
  auto* canvas_text = Make("label")->AddComponent<eng::UI::Text>();
  b->ui_text = canvas_text;
  Frame();
  EXPECT_EQ(canvas_text->text, "caption");
  EXPECT_EQ(Run(kTap, [&] { return b->button_pressed != b->down_pressed ? '?' : Letter(b->down_pressed, b->pressed); }),
            "FPP.");
  // It draws nothing of its own.
  for (const auto& c : Drawn().commands) EXPECT_TRUE(c.canvas);
}

TEST_F(ButtonVariantsTest, HelpButtonRemembersItsPressAndBlinks) {
  auto* b = Centred<gui_button_help>("help");
  b->save_button_pressed = "_shop";
  b->gui_style_text = std::make_shared<eng::GUIStyle>();
  b->text = "?";
  Frame();
  EXPECT_TRUE(b->has_pressed);
  // 0.5 s shown, 0.5 s hidden: it flips every 17 frames of 0.03 s.
  b->draw_timer = 0;
  int toggles = 0;
  bool last = b->draw;
  bool seen_drawn = false;
  for (int i = 0; i < 51; ++i) {
    Frame({}, 0.03);
    if (b->draw != last) ++toggles;
    last = b->draw;
    if (b->draw) seen_drawn = seen_drawn || Drawn().Find(eng::GUI::DrawKind::Label, "?") != nullptr;
  }
  EXPECT_EQ(toggles, 3);
  EXPECT_TRUE(seen_drawn);
  // Touches off: the blink stands still.
  sc_info_simple::gui_enable = false;
  const float timer = b->draw_timer;
  Frame();
  EXPECT_EQ(b->draw_timer, timer);
  sc_info_simple::gui_enable = true;

  EXPECT_EQ(Run(kTap, [&] { return Letter(b->down_pressed, b->pressed); }), "FPP.");
  EXPECT_FALSE(b->has_pressed);
  EXPECT_EQ(eng::Settings::GetInt("help_shop", 0), 1);
  for (int i = 0; i < 60; ++i) {
    Frame();
    EXPECT_EQ(Drawn().Find(eng::GUI::DrawKind::Label, "?"), nullptr);
  }
  // After a restart: never drawn, still reporting.
  auto* again = Centred<gui_button_help>("help");
  again->save_button_pressed = "_shop";
  Frame();
  EXPECT_FALSE(again->has_pressed);
  EXPECT_EQ(Run({{Begin(kOn)}}, [&] { return Letter(again->down_pressed, again->pressed); }), "F");
  // Another key is its own.
  auto* other = Centred<gui_button_help>("help");
  other->save_button_pressed = "_map";
  Frame();
  EXPECT_TRUE(other->has_pressed);
}

// A touch fires as it begins; the link opens only on the GUI's click of its clear button.
TEST_F(ButtonVariantsTest, LinkButtonOpensOnTheGuiClick) {
  auto* b = Centred<gui_button_link>("link");
  b->link = "https://example.org/news";
  Frame();
  Frame({Begin(kOn)});
  EXPECT_TRUE(b->down_pressed);
  EXPECT_EQ(eng::Device::Headless::openedCount(), 0);
  Frame({End(kOn)});
  EXPECT_EQ(eng::Device::Headless::openedCount(), 1);
  EXPECT_EQ(eng::Device::Headless::lastOpenedUrl(), "https://example.org/news");
  const auto* clear = Drawn().Find(eng::GUI::DrawKind::Button);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->tint.a, 0);
}

// The turn is the link's own: what draws after it stands upright.
TEST_F(ButtonVariantsTest, LinkButtonTurnStaysLocal) {
  auto* b = Centred<gui_button_link>("link");
  b->rotate_speed = 90;
  b->gui_style_text = std::make_shared<eng::GUIStyle>();
  b->text = "ad";
  auto* after = Widget<gui_box>("after", {0.1f, 0.1f, 0}, {0.1f, 0.1f, 1});
  after->text = "box";
  after->gui_style = std::make_shared<eng::GUIStyle>();
  for (int i = 0; i < 4; ++i) Frame({}, 0.125);  // half a second
  EXPECT_NEAR(b->rotate, 45, 1e-3);
  const auto* text = Drawn().Find(eng::GUI::DrawKind::Label, "ad");
  ASSERT_NE(text, nullptr);
  EXPECT_NEAR(text->angle, 45, 1e-3);
  const auto* box_text = Drawn().Find(eng::GUI::DrawKind::Label, "box");
  ASSERT_NE(box_text, nullptr);
  EXPECT_NEAR(box_text->angle, 0, 1e-3);
  // The turn needs touches on.
  sc_info_simple::gui_enable = false;
  Frame({}, 0.125);
  EXPECT_NEAR(b->rotate, 45, 1e-3);
}

TEST_F(ButtonVariantsTest, BackButtonSizeSteps) {
  struct Row {
    int step;
    bool canvas;
    float scale;
  };
  for (const Row& r : std::vector<Row>{
           {-5, false, 0.03f}, {5, false, 0.13f}, {-5, true, 0.5f}, {5, true, 1.5f}, {0, false, 0.08f}, {0, true, 1}}) {
    SCOPED_TRACE(std::to_string(r.step) + (r.canvas ? " canvas" : ""));
    EXPECT_NEAR(gui_button_back::ScaleFor(r.step, r.canvas), r.scale, 1e-6);
    sc_info_simple::controll_info->bb_scale = r.step;
    eng::Object* o = Make("back");
    if (r.canvas) o->AddComponent<eng::RectTransform>();
    o->AddComponent<gui_button_back>();
    EXPECT_NEAR(o->transform().localScale().x, r.scale, 1e-6);
    EXPECT_NEAR(o->transform().localScale().z, r.scale, 1e-6);
  }
}

TEST_F(ButtonVariantsTest, AnimationSlidesButtonsInAndOut) {
  std::vector<eng::Transform*> buttons;
  for (int i = 0; i < 3; ++i) {
    eng::Object* o = Make("b" + std::to_string(i));
    o->transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
    buttons.push_back(&o->transform());
  }
  auto& rt = eng::Runtime::Get();
  rt.HoldLifecycle();
  eng::Object* holder = Make("window");
  auto* anim = holder->AddComponent<gui_button_animation>();
  anim->type = EnumBA::down;
  for (auto* t : buttons) anim->button.push_back(t);
  rt.ReleaseLifecycle();
  rt.AwakeObjectTree(holder);
  // Hidden 0.5, 1 and 1.5 units down the world's y, the later ones farther.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(anim->button_start_position[i], Vector3(static_cast<float>(i), 0, 0));
    EXPECT_EQ(anim->button_end_position[i], Vector3(static_cast<float>(i), 0.5f * (i + 1), 0));
    EXPECT_EQ(buttons[i]->position(), anim->button_end_position[i]);
  }
  Frame();  // starts: slides in at speed 10, a fifth of the way per 0.02 s frame
  EXPECT_FLOAT_EQ(anim->temp_speed, 10);
  EXPECT_NEAR(buttons[2]->position().y, 1.5f * 0.8f, 1e-5);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_NEAR(buttons[2]->position().y, 0, 1e-4);
  anim->Animate(false);
  EXPECT_NEAR(anim->temp_speed, 10.0f / 3, 1e-5);
  Frame();
  EXPECT_NEAR(buttons[2]->position().y, 1.5f * (10.0f / 3 * 0.02f), 1e-4);

  struct Dir {
    EnumBA type;
    Vector2 d;
  };
  for (const Dir& d : std::vector<Dir>{{EnumBA::up, {0, -1}},
                                       {EnumBA::down, {0, 1}},
                                       {EnumBA::left, {-1, 0}},
                                       {EnumBA::right, {1, 0}},
                                       {static_cast<EnumBA>(7), {0, 0}}})
    EXPECT_EQ(gui_button_animation::Direction(d.type), d.d);
}

// The swing: a sequence of states with the extreme angles reached in each.
TEST_F(ButtonVariantsTest, SwingAndPulse) {
  struct Row {
    int count;
    std::vector<EnumRBCondition> states;
    std::vector<float> extremes;
  };
  using C = EnumRBCondition;
  const std::vector<Row> rows = {
      {1, {C::none, C::left, C::normal, C::none}, {10}},
      {3, {C::none, C::left, C::right, C::left, C::normal, C::none}, {10, -10, 10}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.count);
    auto* b = Centred<gui_button2>("swung");
    auto* swing = Make("swing")->AddComponent<gui_button_animation2>();
    swing->button = b;
    swing->rotate_angle = {10, -10};
    swing->alpha = {1, 0.5f};
    swing->alpha_speed = 10;
    swing->rotate_timer = 0.1f;
    swing->rotate_count = r.count;
    std::vector<C> states = {swing->condition};
    std::vector<float> extremes;
    float min_alpha = 1;
    for (int i = 0; i < 100 && !(states.size() > 1 && states.back() == C::none); ++i) {
      Frame();
      if (swing->condition != states.back()) {
        if (states.back() == C::left || states.back() == C::right) extremes.push_back(b->rotate);
        states.push_back(swing->condition);
      }
      min_alpha = std::min(min_alpha, b->alpha);
    }
    EXPECT_EQ(states, r.states);
    EXPECT_EQ(extremes, r.extremes);
    EXPECT_EQ(b->rotate, 0);
    EXPECT_LT(min_alpha, 1);         // it pulsed while swinging
    EXPECT_NEAR(b->alpha, 1, 1e-6);  // and came back to alpha.x
    eng::Runtime::Get().DestroyNow(b->gameObject());
    eng::Runtime::Get().DestroyNow(swing->gameObject());
  }
  // No angles: it never leaves `none`, so it never pulses either.
  auto* b = Centred<gui_button2>("still");
  auto* swing = Make("swing")->AddComponent<gui_button_animation2>();
  swing->button = b;
  swing->alpha = {1, 0.5f};
  for (int i = 0; i < 250; ++i) Frame();
  EXPECT_EQ(swing->condition, EnumRBCondition::none);
  EXPECT_EQ(b->rotate, 0);
  EXPECT_EQ(b->alpha, 1);
}

}  // namespace
