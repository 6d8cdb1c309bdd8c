#pragma once
// Widgets on a headless screen: a screen size, touches scripted frame by frame in drawing
// coordinates (origin top left, y down; turned over for the input feed), frame stepping and
// the draw list of the last repaint.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gui/gui.h"
#include "engine/platform/device.h"
#include "support/info_simple_fixture.h"

namespace test {

// One finger's event in one frame.
struct TouchAt {
  enum Kind { begin, move, end, cancel };
  Kind kind = begin;
  int finger = 0;
  eng::Vector2 at;  // drawing coordinates
};

class GuiFixture : public InfoSimpleFixture {
 protected:
  void SetUp() override {
    InfoSimpleFixture::SetUp();
    eng::Device::Headless::Reset();
    eng::InputFeed::Clear();
    eng::GUI::ResetState();
    SetScreen(1920, 1080);
    CopyStyles(eng::GUI::DefaultSkin(), saved_skin_);
  }
  void TearDown() override {
    // Widgets size the styles of the skin in use, the built-in one too, which outlives the test.
    CopyStyles(saved_skin_, eng::GUI::DefaultSkin());
    eng::InputFeed::Clear();
    InfoSimpleFixture::TearDown();
  }
  static void CopyStyles(const eng::GuiSkin& from, eng::GuiSkin& to) {
    for (auto member :
         {&eng::GuiSkin::box, &eng::GuiSkin::button, &eng::GuiSkin::label, &eng::GuiSkin::textField,
          &eng::GuiSkin::horizontalSlider, &eng::GuiSkin::horizontalSliderThumb, &eng::GuiSkin::horizontalScrollbar,
          &eng::GuiSkin::horizontalScrollbarThumb, &eng::GuiSkin::verticalScrollbar,
          &eng::GuiSkin::verticalScrollbarThumb, &eng::GuiSkin::scrollView})
      to.*member = from.*member;
    to.customStyles = from.customStyles;
  }

  void SetScreen(int w, int h) { eng::Screen::SetSize(w, h); }
  static int W() { return eng::Screen::width(); }
  static int H() { return eng::Screen::height(); }
  // A drawing point as a touch position.
  static eng::Vector2 ToTouch(eng::Vector2 p) { return {p.x, static_cast<float>(H()) - p.y}; }

  // Queues the events of one frame (they take effect in that frame's input phase).
  static void Feed(std::initializer_list<TouchAt> events) {
    for (const TouchAt& e : events) {
      switch (e.kind) {
        case TouchAt::begin:
          eng::InputFeed::TouchBegin(e.finger, ToTouch(e.at));
          break;
        case TouchAt::move:
          eng::InputFeed::TouchMove(e.finger, ToTouch(e.at));
          break;
        case TouchAt::end:
          eng::InputFeed::TouchEnd(e.finger, ToTouch(e.at));
          break;
        case TouchAt::cancel:
          eng::InputFeed::TouchCancel(e.finger);
          break;
      }
    }
  }
  // One frame of dt seconds with these touch events.
  void Frame(std::initializer_list<TouchAt> events = {}, double dt = kDt) {
    Feed(events);
    eng::Runtime::Get().Step(dt);
  }

 public:
  // Touch events for Frame and for tables of scripts.
  static TouchAt Begin(eng::Vector2 at, int finger = 0) { return {TouchAt::begin, finger, at}; }
  static TouchAt Move(eng::Vector2 at, int finger = 0) { return {TouchAt::move, finger, at}; }
  static TouchAt End(eng::Vector2 at, int finger = 0) { return {TouchAt::end, finger, at}; }
  static TouchAt Cancel(int finger = 0) { return {TouchAt::cancel, finger, {}}; }

 protected:
  // A widget on an object of its own, its transform set before its first frame.
  template <class T>
  T* Widget(const std::string& name, eng::Vector3 local_position, eng::Vector3 local_scale = {1, 1, 1},
            eng::Transform* parent = nullptr) {
    eng::Object* o = Make(name, parent);
    o->transform().SetLocalPosition(local_position);
    o->transform().SetLocalScale(local_scale);
    return o->AddComponent<T>();
  }

  static const eng::GUI::DrawList& Drawn() { return eng::GUI::LastFrameDrawList(); }

  static constexpr double kDt = 0.02;  // 50 frames a second

 private:
  eng::GuiSkin saved_skin_;
};

}  // namespace test
