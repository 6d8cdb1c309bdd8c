// The touch button's press protocol, scripted frame by frame: the fire frame of each press
// type, scroll drags, blocking buttons, the lock after enabling, two fingers, the firing
// order and what it draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_scroll_window.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::Vector2;
using test::TouchAt;

// Runs a function in its update: enables a widget in the middle of a frame.
class UiTouchHook : public eng::Behaviour {
  ENG_COMPONENT(UiTouchHook, eng::Behaviour)
 public:
  std::function<void()> on_update;
  void Update() override {
    auto f = std::move(on_update);
    on_update = nullptr;
    if (f) f();
  }
};
ENG_DEFINE_COMPONENT(UiTouchHook)

constexpr Vector2 kOn{960, 540};   // the button's centre on 1920 x 1080
constexpr Vector2 kOff{100, 100};  // far from it

class TouchButtonTest : public test::GuiFixture {
 protected:
  // A button of 192 x 108 centred on the screen, past its lock.
  gui_button2* MakeButton(EnumButtonPressType type, gui_scroll_window* area = nullptr) {
    auto* b = Widget<gui_button2>("button", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
    b->center = true;
    b->pressed_type = type;
    b->scroll_window = area;
    Frame();
    return b;
  }
  // One letter per frame: F fired (down_pressed), P held only, '.' neither.
  using Script = std::vector<std::vector<TouchAt>>;
  std::string Run(gui_button2* b, const Script& script) {
    std::string out;
    for (const auto& events : script) {
      for (const TouchAt& e : events) Feed({e});
      Frame();
      out += b->down_pressed ? 'F' : b->pressed ? 'P' : '.';
    }
    return out;
  }
};

TEST_F(TouchButtonTest, FireFramePerPressType) {
  struct Row {
    const char* name;
    EnumButtonPressType type;
    Script script;
    const char* flags;
  };
  const Vector2 up10 = kOn - Vector2(0, 10);
  const std::vector<Row> rows = {
      {"up: tap", EnumButtonPressType::pressed_up, {{Begin(kOn)}, {}, {End(kOn)}, {}}, "PPF."},
      {"up: leaves and ends elsewhere",
       EnumButtonPressType::pressed_up,
       {{Begin(kOn)}, {Move(kOff)}, {End(kOff)}},
       "P.."},
      {"up: moves on the button", EnumButtonPressType::pressed_up, {{Begin(kOn)}, {Move(up10)}, {End(up10)}}, "PPF"},
      {"down: fires as it begins", EnumButtonPressType::pressed_down, {{Begin(kOn)}, {}, {End(kOn)}}, "FPP"},
      {"down: begins elsewhere", EnumButtonPressType::pressed_down, {{Begin(kOff)}, {Move(kOn)}, {End(kOn)}}, ".PP"},
      {"held only", EnumButtonPressType::pressed, {{Begin(kOn)}, {}, {End(kOn)}, {}}, "PPP."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* b = MakeButton(r.type);
    EXPECT_EQ(Run(b, r.script), r.flags);
    eng::Runtime::Get().DestroyNow(b->gameObject());
  }
}

// `touched` stays set after a press: a later touch that begins elsewhere and ends on the
// button fires it.
TEST_F(TouchButtonTest, LaterTouchEndingOnTheButtonFires) {
  auto* b = MakeButton(EnumButtonPressType::pressed_up);
  EXPECT_EQ(Run(b, {{Begin(kOn)}, {Move(kOff)}, {End(kOff)}}), "P..");
  EXPECT_TRUE(b->touched);
  EXPECT_EQ(Run(b, {{Begin(kOff)}, {Move(kOn)}, {End(kOn)}}), ".PF");
}

// A button in a scroll area that the finger drags.
TEST_F(TouchButtonTest, InsideADraggedScrollArea) {
  struct Row {
    const char* name;
    EnumButtonPressType type;
    float step;  // pixels the finger moves up per frame, four times
    const char* flags;
  };
  const std::vector<Row> rows = {
      {"up: a drag of 40 px presses without firing", EnumButtonPressType::pressed_up, 10, "PPPPPP"},
      {"up: 20 px stays a press", EnumButtonPressType::pressed_up, 5, "PPPPPF"},
      {"down: fires as it begins, drag or not", EnumButtonPressType::pressed_down, 10, "FPPPPP"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* area = Widget<gui_scroll_window>("area", {0, 0, 0});
    area->content_size = {1, 3};
    auto* b = MakeButton(r.type, area);
    Script script = {{Begin(kOn)}};
    Vector2 at = kOn;
    for (int i = 0; i < 4; ++i) {
      at.y -= r.step;  // up the screen
      script.push_back({Move(at)});
    }
    script.push_back({End(at)});
    EXPECT_EQ(Run(b, script), r.flags);
    // The content followed the finger up.
    EXPECT_NEAR(area->global_position.y, 4 * r.step + (r.step - 2), 1e-3);  // and it glides on
    eng::Runtime::Get().DestroyNow(b->gameObject());
    eng::Runtime::Get().DestroyNow(area->gameObject());
    Frame();
  }
}

// The same drag outside any scroll area leaves the press alone.
TEST_F(TouchButtonTest, DragOutsideAScrollAreaStillFires) {
  auto* b = MakeButton(EnumButtonPressType::pressed_up);
  Script script = {{Begin(kOn)}};
  for (float dy : {10.f, 20.f, 30.f, 40.f}) script.push_back({Move(kOn - Vector2(0, dy))});
  script.push_back({End(kOn - Vector2(0, 40))});
  EXPECT_EQ(Run(b, script), "PPPPPF");
}

TEST_F(TouchButtonTest, HeldBlockingButtonStopsIt) {
  auto* blocker = Widget<gui_button2>("blocker", {0.1f, 0.1f, 0}, {0.1f, 0.1f, 1});
  blocker->center = true;
  const Vector2 on_blocker{192, 108};
  auto* b = MakeButton(EnumButtonPressType::pressed_up);
  b->can_press_buttons = {eng::Ref<gui_button2>(blocker)};
  EXPECT_EQ(Run(b, {{Begin(on_blocker, 0)}, {Begin(kOn, 1)}, {End(kOn, 1)}}), "...");
  EXPECT_TRUE(blocker->pressed);
  // Once the blocker is let go, the button works again.
  EXPECT_EQ(Run(b, {{End(on_blocker, 0)}, {}, {Begin(kOn, 1)}, {End(kOn, 1)}}), "..PF");
  // An empty entry blocks nothing.
  b->can_press_buttons = {eng::Ref<gui_button2>()};
  EXPECT_EQ(Run(b, {{Begin(kOn)}, {End(kOn)}}), "PF");
}

// Enabled in the frame of a touch, it ignores that frame; 0.01 s of real time later it
// reacts, also with the game's time stopped.
TEST_F(TouchButtonTest, LockAfterEnablingRunsOnRealTime) {
  auto* b = MakeButton(EnumButtonPressType::pressed);
  b->SetEnabled(false);
  Frame();
  eng::Time::SetTimeScale(0);
  auto* hook = Widget<UiTouchHook>("hook", {0, 0, 0});
  hook->on_update = [b] { b->SetEnabled(true); };
  Frame({Begin(kOn)});
  EXPECT_FALSE(b->can_press);
  EXPECT_FALSE(b->pressed);
  Frame();
  EXPECT_TRUE(b->can_press);
  EXPECT_TRUE(b->pressed);
}

TEST_F(TouchButtonTest, TwoFingersOnlyTheFirstCounts) {
  auto* b = MakeButton(EnumButtonPressType::pressed_up);
  const Vector2 second = kOn + Vector2(20, 0);
  EXPECT_EQ(Run(b, {{Begin(kOn, 0)}, {Begin(second, 1)}, {End(second, 1)}, {}, {End(kOn, 0)}}), "PPPPF");
}

TEST_F(TouchButtonTest, SwitchOffStopsPressesNotPlacement) {
  auto* b = MakeButton(EnumButtonPressType::pressed_down);
  b->rotate_speed = 90;
  sc_info_simple::gui_enable = false;
  b->transform()->SetLocalPosition({0.25f, 0.5f, 0});
  EXPECT_EQ(Run(b, {{Begin({480, 540})}, {End({480, 540})}}), "..");
  EXPECT_FLOAT_EQ(b->rect.x, 480 - 96);
  EXPECT_NEAR(b->rotate, 90 * 2 * kDt, 1e-4);
  EXPECT_NE(Drawn().Find(eng::GUI::DrawKind::Box), nullptr);
}

// Scene callbacks run first, then the button's own reaction, then the flag is set.
TEST_F(TouchButtonTest, FiringOrderAndClipboard) {
  auto* b = MakeButton(EnumButtonPressType::pressed_down);
  b->text_copy = "room 42";
  std::vector<std::string> seen;
  b->event_down_pressed.AddListener([&] {
    seen.push_back(std::string(b->down_pressed ? "flag" : "no flag") + ", clipboard '" + eng::Device::ClipboardText() +
                   "'");
  });
  Frame({Begin(kOn)});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "no flag, clipboard ''");
  EXPECT_TRUE(b->down_pressed);
  EXPECT_EQ(eng::Device::ClipboardText(), "room 42");

  // Without a text nothing is copied.
  eng::Device::Headless::Reset();
  b->text_copy.clear();
  Frame({End(kOn)});
  Frame({Begin(kOn)});
  EXPECT_EQ(eng::Device::ClipboardText(), "");
}

// The owner polls in its update: it sees the press in the frame after the touch, once.
TEST_F(TouchButtonTest, OwnerSeesThePressTheFrameAfter) {
  auto* b = MakeButton(EnumButtonPressType::pressed_down);
  int seen = 0;
  auto* hook = Widget<UiTouchHook>("owner", {0, 0, 0});
  std::function<void()> poll = [&] {
    if (b->down_pressed) {
      b->down_pressed = false;
      ++seen;
    }
    hook->on_update = poll;
  };
  hook->on_update = poll;
  Frame({Begin(kOn)});
  EXPECT_EQ(seen, 0);
  Frame();
  EXPECT_EQ(seen, 1);
  Frame();
  EXPECT_EQ(seen, 1);
}

// The face turns with `rotate`; the text stays upright.
TEST_F(TouchButtonTest, RotationTurnsTheFaceNotTheText) {
  auto* b = MakeButton(EnumButtonPressType::pressed_up);
  b->gui_style_text = std::make_shared<eng::GUIStyle>();
  b->text = "go";
  b->rotate_speed = 90;
  for (int i = 0; i < 4; ++i) Frame({}, 0.25);
  EXPECT_NEAR(b->rotate, 90, 1e-3);
  const auto* face = Drawn().Find(eng::GUI::DrawKind::Box);
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(face->angle, 90, 1e-3);
  EXPECT_EQ(face->pivot, Vector2(960, 540));
  const auto* label = Drawn().Find(eng::GUI::DrawKind::Label, "go");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->angle, 0, 1e-3);
}

TEST_F(TouchButtonTest, EnabledFalseClearsTheFlags) {
  auto* b = MakeButton(EnumButtonPressType::pressed_down);
  Frame({Begin(kOn)});
  ASSERT_TRUE(b->down_pressed);
  b->EnabledFalse();
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(b->pressed);
  EXPECT_FALSE(b->down_pressed);
}

}  // namespace
