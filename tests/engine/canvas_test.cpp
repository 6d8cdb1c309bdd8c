// The canvas: rectangles and scaling, pointer events, controls, layouts, drawing records and
// scene files of canvas windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/events.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/assets/resources.h"
#include "engine/gui/screen.h"
#include "engine/io/paths.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::RectTransform;
using eng::Vector2;
namespace UI = eng::UI;

// Records the pointer events it takes, in order, into a shared list.
class probe_handler : public eng::Behaviour,
                      public UI::IPointerDownHandler,
                      public UI::IPointerUpHandler,
                      public UI::IPointerClickHandler,
                      public UI::IPointerEnterHandler,
                      public UI::IPointerExitHandler {
  ENG_COMPONENT(probe_handler, eng::Behaviour)
 public:
  // Borrowed from the test body, which owns the vector. While it is null, Note drops the event, so
  // a handler can be added first and given its list afterwards.
  std::vector<std::string>* out = nullptr;
  void Note(const char* what) {
    // Gives entries such as "img.down". The object's name leads, so several handlers can share one
    // list and the test still sees both who took an event and in what order.
    if (out) out->push_back(std::string(gameObject()->name) + "." + what);
  }
  void OnPointerDown(UI::PointerEventData&) override { Note("down"); }
  void OnPointerUp(UI::PointerEventData&) override { Note("up"); }
  void OnPointerClick(UI::PointerEventData&) override { Note("click"); }
  void OnPointerEnter(UI::PointerEventData&) override { Note("enter"); }
  void OnPointerExit(UI::PointerEventData&) override { Note("exit"); }
  // Nothing is registered here: tests set this handler's list directly from code, and no binding
  // looks up one of its methods by name.
  static void Reflect(eng::TypeBuilder<probe_handler>&) {}
};
ENG_DEFINE_COMPONENT(probe_handler)

// A target for bound calls.
class probe_target : public eng::Behaviour {
  ENG_COMPONENT(probe_target, eng::Behaviour)
 public:
  // Bound calls append here through Take and Pick, and one test's listener lambda pushes into it
  // too, so a single list shows the order between the two kinds of call.
  std::vector<std::string> got;
  void Take(int n) { got.push_back("Take" + std::to_string(n)); }
  void Pick(int n) { got.push_back("Pick" + std::to_string(n)); }
  // Throws on purpose, so that a test can put a failing call ahead of others and see whether those
  // still run.
  void Fail() { throw std::runtime_error("boom"); }
  static void Reflect(eng::TypeBuilder<probe_target>& t) {
    // These strings are the names that AddBound, AddDynamic and the "method" entries of a scene
    // file use. Renaming one here means changing it in those places as well.
    t.Method("Take", &probe_target::Take).Method("Pick", &probe_target::Pick).Method("Fail", &probe_target::Fail);
  }
};
ENG_DEFINE_COMPONENT(probe_target)

class CanvasTest : public test::EngineTest {
 protected:
  // The base fixture is set up before the screen size is touched. At 1920 x 1080 the screen equals
  // NewCanvas's default reference, so the scale is 1 and one canvas unit is one pixel, which At
  // and most expected rectangles depend on.
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::SetSize(1920, 1080);
  }
  // The object is named after its order, so two canvases of order 0 share the name "Canvas0". The
  // match weight has no effect while width and height give the same ratio, as at 1920 x 1080 or
  // 1280 x 720 with the default reference; it counts only when the two differ.
  eng::Canvas* NewCanvas(int order = 0, Vector2 reference = {1920, 1080}, float match = 0.5f) {
    auto* c = Make("Canvas" + std::to_string(order))->AddComponent<eng::Canvas>();
    c->sortingOrder = order;
    auto* s = c->gameObject()->AddComponent<eng::CanvasScaler>();
    s->uiScaleMode = eng::CanvasScaler::ScaleWithScreenSize;
    s->referenceResolution = reference;
    s->matchWidthOrHeight = match;
    return c;
  }
  // Anchors and pivot are left at their defaults, which put pos at the element's centre, measured
  // from the parent's centre with y up. At scale 1, pos (100, 0) and size 100 x 100 directly under
  // a canvas give the screen rectangle (1010, 490, 100, 100).
  RectTransform* Element(const std::string& name, eng::Component* parent, Vector2 pos = {}, Vector2 size = {100, 100}) {
    auto* o = Make(name, parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  // The Image makes the element visible in the draw list and also gives pointer events something
  // to hit; a bare Element takes no touch by itself.
  UI::Image* ImageAt(const std::string& name, eng::Component* parent, Vector2 pos, Vector2 size = {100, 100}) {
    return Element(name, parent, pos, size)->gameObject()->AddComponent<UI::Image>();
  }
  // Screen point of a canvas point (centre-origin canvas units at scale 1).
  static Vector2 At(float x, float y) { return {960 + x, 540 + y}; }
  // A frame runs between press and release, so the two are handled separately, and another runs
  // after the release so that its events are in by the time Tap returns. Callers can check their
  // lists straight away.
  void Tap(int finger, Vector2 p) {
    eng::InputFeed::TouchBegin(finger, p);
    Frames(1);
    eng::InputFeed::TouchEnd(finger, p);
    Frames(1);
  }
  // Keeps the draw order, back to front, and drops commands that don't come from a canvas. The
  // pointers lead into the last frame's own list, so use them before running another frame.
  std::vector<const eng::GUI::DrawCommand*> CanvasCommands() {
    std::vector<const eng::GUI::DrawCommand*> out;
    for (const auto& c : eng::GUI::LastFrameDrawList().commands)
      if (c.canvas) out.push_back(&c);
    return out;
  }
};

::testing::AssertionResult RectNear(const Rect& got, const Rect& want) {
  // Wide enough for expected values written to three decimals, such as 573.333 for 860 * 2/3, yet
  // far below a pixel. A NaN makes its comparison false, so it ends in the failure branch.
  const float e = 0.01f;
  if (std::fabs(got.x - want.x) < e && std::fabs(got.y - want.y) < e && std::fabs(got.width - want.width) < e &&
      std::fabs(got.height - want.height) < e)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.width << ", " << got.height
                                       << "), want (" << want.x << ", " << want.y << ", " << want.width << ", "
                                       << want.height << ")";
}

// ---- rectangles

TEST_F(CanvasTest, RectanglesAtTwoScreenSizes) {
  struct Case {
    const char* name;
    Vector2 amin, amax, pos, size, pivot;
    Rect at1080, at720;  // screen pixels, bottom-left origin
  };
  // The size is the anchor span plus sizeDelta: stretched over 1920 with -40 gives 1880, starting
  // at x = 20. The position places the pivot relative to the anchor: with both at the top-left
  // corner, (10, -10) puts the top edge at 1070, and a height of 50 puts the bottom at 1020. For
  // the right edge, the pivot at x = 1 sits at 1920 - 50 = 1870, so the left side is 1770. The
  // negative width collapses to 0 at the pivot, x = 960.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f}, {860, 490, 200, 100}, {573.333f, 326.667f, 133.333f, 66.667f}},
      {"stretched with insets", {0, 0}, {1, 1}, {0, 0}, {-40, -20}, {0.5f, 0.5f}, {20, 10, 1880, 1060}, {13.333f, 6.667f, 1253.333f, 706.667f}},
      {"top-left corner, pivot at its corner", {0, 1}, {0, 1}, {10, -10}, {300, 50}, {0, 1}, {10, 1020, 300, 50}, {6.667f, 680, 200, 33.333f}},
      {"right edge stretched vertically", {1, 0}, {1, 1}, {-50, 0}, {100, 0}, {1, 0.5f}, {1770, 0, 100, 1080}, {1180, 0, 66.667f, 720}},
      {"negative size counts as 0", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-30, 40}, {0.5f, 0.5f}, {960, 520, 0, 40}, {640, 346.667f, 0, 26.667f}},
  };
  auto* canvas = NewCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Element(c.name, canvas, c.pos, c.size);
    rt->anchorMin = c.amin;
    rt->anchorMax = c.amax;
    rt->pivot = c.pivot;
    // The previous case left the screen at 1280 x 720, so the larger size has to be set again
    // before its rectangle is checked.
    eng::Screen::SetSize(1920, 1080);
    Frames(1);
    EXPECT_TRUE(RectNear(rt->screenRect(), c.at1080));
    eng::Screen::SetSize(1280, 720);  // the same reference: everything scales by 2/3
    Frames(1);
    EXPECT_TRUE(RectNear(rt->screenRect(), c.at720));
  }
  // A NaN size is 0 too.
  RectTransform* nan = Element("nan", canvas, {0, 0}, {NAN, 10});
  // The screen is still 1280 x 720 here, which doesn't matter: the expected width is 0 at any
  // scale. An unhandled NaN would fail the check, since NaN compares unequal to 0.
  Frames(1);
  EXPECT_EQ(nan->rect().width, 0);
}

TEST_F(CanvasTest, ScalerMatchesWidthOrHeight) {
  // A scaler on the stack, attached to no object: ScaleFor takes the screen size as arguments, so
  // the formula can be checked without a canvas or a frame.
  eng::CanvasScaler s;
  s.uiScaleMode = eng::CanvasScaler::ScaleWithScreenSize;
  s.referenceResolution = {800, 600};
  struct Case {
    float match;
    int w, h;
    float want;
  };
  // At 1600 x 600 the width ratio is 1600 / 800 = 2 and the height ratio 600 / 600 = 1. Match 0
  // takes the first, 1 the second, and 0.5 gives sqrt(2 * 1), the geometric mean and not the
  // average 1.5. At 400 x 1200 the ratios are 0.5 and 2.
  for (Case c : {Case{0, 1600, 600, 2}, Case{1, 1600, 600, 1}, Case{0.5f, 1600, 600, std::sqrt(2.0f)},
                 Case{0, 400, 1200, 0.5f}, Case{1, 400, 1200, 2}}) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFor(c.w, c.h), c.want, 1e-4) << c.match << " " << c.w << "x" << c.h;
  }
  s.uiScaleMode = eng::CanvasScaler::ConstantPixelSize;
  // In this mode the factor is returned as it stands; a 10 x 10 screen against an 800 x 600
  // reference would otherwise give a tiny scale.
  s.scaleFactor = 1.5f;
  EXPECT_EQ(s.ScaleFor(10, 10), 1.5f);
}

TEST_F(CanvasTest, OffsetMaxOnOneAxisKeepsTheOther) {
  auto* canvas = NewCanvas();
  RectTransform* rt = Element("panel", canvas, {10, 20}, {100, 60});
  const Vector2 min_before = rt->offsetMin(), max_before = rt->offsetMax();
  // The panel starts with offsets (-40, -10) and (60, 50). Moving the right side to 90 must widen
  // it to 130 and leave the left side at -40, which means the anchored position has to shift as
  // well, to x = 25 with the pivot in the middle. Changing the size alone would push both sides
  // outwards.
  rt->SetOffsetMax({max_before.x + 30, max_before.y});
  EXPECT_EQ(rt->offsetMin(), min_before);
  EXPECT_EQ(rt->offsetMax().y, max_before.y);
  EXPECT_EQ(rt->sizeDelta, Vector2(130, 60));
}

// ---- pointer events

TEST_F(CanvasTest, DownDragOutAndReleaseGiveNoClick) {
  std::vector<std::string> got;
  auto* canvas = NewCanvas();
  auto* img = ImageAt("img", canvas, {0, 0});
  img->gameObject()->AddComponent<probe_handler>()->out = &got;
  eng::InputFeed::TouchBegin(0, At(0, 0));
  Frames(1);
  // The image reaches 50 units either side of the centre, so 300 is well outside it while the
  // finger is still down.
  eng::InputFeed::TouchMove(0, At(300, 0));
  Frames(1);
  eng::InputFeed::TouchEnd(0, At(300, 0));
  Frames(1);
  // The release still goes to the object that took the press, although the finger has left it, but
  // no click follows because it ended elsewhere. The exit comes during the drag, ahead of the up.
  EXPECT_EQ(got, (std::vector<std::string>{"img.enter", "img.down", "img.exit", "img.up"}));
  got.clear();
  Tap(1, At(10, 10));
  // When press and release are on the same object the click follows the up, and the exit comes
  // last, once the finger is gone. Other tests count on this order when they index into the list.
  EXPECT_EQ(got, (std::vector<std::string>{"img.enter", "img.down", "img.up", "img.click", "img.exit"}));
}

TEST_F(CanvasTest, FrontMostTakesTheEventAndBubblesToAHandler) {
  std::vector<std::string> got;
  auto* back = NewCanvas(0);
  auto* front = NewCanvas(5);
  // Sibling order: the later sibling is in front.
  auto* a = ImageAt("a", back, {0, 0});
  auto* b = ImageAt("b", back, {0, 0});
  for (auto* i : {a, b}) i->gameObject()->AddComponent<probe_handler>()->out = &got;
  Tap(0, At(0, 0));
  // Entry 0 is the enter event and entry 1 the press, so index 1 names whoever took the press.
  EXPECT_EQ(got[1], "b.down");
  // A higher canvas order is in front whatever the creation order; its child bubbles to it.
  auto* parent = Element("parent", front, {0, 0});
  parent->gameObject()->AddComponent<probe_handler>()->out = &got;
  // The parent has a handler but no graphic, and the child a graphic but no handler. The press can
  // therefore reach the parent only by hitting the child and passing upwards.
  ImageAt("child", parent, {0, 0});
  got.clear();
  Tap(0, At(0, 0));
  EXPECT_EQ(got[1], "parent.down");
  // A group that lets raycasts through hands the event to what is behind.
  auto* group = parent->gameObject()->AddComponent<eng::CanvasGroup>();
  // The group sits on the parent, yet it is the child's image that stops being hit: the setting
  // reaches down the hierarchy. It stays off for the rest of the test, so the last tap also passes
  // through the front canvas.
  group->blocksRaycasts = false;
  got.clear();
  Tap(0, At(0, 0));
  EXPECT_EQ(got[1], "b.down");
  // Not a raycast target: passed by too.
  b->raycastTarget = false;
  got.clear();
  Tap(0, At(0, 0));
  EXPECT_EQ(got[1], "a.down");
}

TEST_F(CanvasTest, TwoTouchesPressTwoButtons) {
  auto* canvas = NewCanvas();
  auto* fire = Element("fire", canvas, {-400, 0})->gameObject()->AddComponent<UI::PushButton>();
  auto* stick = Element("stick", canvas, {400, 0})->gameObject()->AddComponent<UI::PushButton>();
  for (auto* b : {fire, stick}) {
    // The image is what the touch hits, and as the target graphic it is also what the button tints
    // to show its state.
    b->targetGraphic = b->gameObject()->AddComponent<UI::Image>();
  }
  int clicks = 0;
  for (auto* b : {fire, stick}) b->onClick.AddListener([&] { ++clicks; });
  // Both touches begin before a frame runs, so one frame has to track two pointers, each with its
  // own pressed object. With a single shared press the second would replace the first.
  eng::InputFeed::TouchBegin(0, At(-400, 0));
  eng::InputFeed::TouchBegin(1, At(400, 0));
  Frames(1);
  EXPECT_EQ(fire->currentState(), UI::Selectable::Pressed);
  EXPECT_EQ(stick->currentState(), UI::Selectable::Pressed);
  EXPECT_EQ(fire->targetGraphic->tint().r, fire->colors.pressedColor.r);
  eng::InputFeed::TouchEnd(0, At(-400, 0));
  eng::InputFeed::TouchEnd(1, At(400, 0));
  Frames(1);
  // One click from each button: neither release may cancel or absorb the other.
  EXPECT_EQ(clicks, 2);
}

TEST_F(CanvasTest, HandlersAddedAndRemovedAtRunTime) {
  std::vector<std::string> got;
  auto* canvas = NewCanvas();
  auto* img = ImageAt("img", canvas, {0, 0});
  // The image is hit here, but nothing on it handles events; the tap has to pass without effect
  // and must not spoil the later ones on the same object.
  Tap(0, At(0, 0));
  EXPECT_TRUE(got.empty());
  auto* h = img->gameObject()->AddComponent<probe_handler>();
  h->out = &got;
  Tap(0, At(0, 0));
  // Enter, down, up, click and exit: a handler added after the image was already tapped gets the
  // complete set.
  EXPECT_EQ(got.size(), 5u);
  // Disabling the component, not the object, leaves the image visible and still hit, so the
  // silence that follows comes from the handler's enabled state alone.
  h->SetEnabled(false);
  got.clear();
  Tap(0, At(0, 0));
  EXPECT_TRUE(got.empty());
}

// ---- events with values, buttons

TEST_F(CanvasTest, ButtonRunsBoundCallThenListenersAndDisabledDoesNotClick) {
  auto* canvas = NewCanvas();
  auto* b = Element("ok", canvas)->gameObject()->AddComponent<UI::PushButton>();
  b->targetGraphic = b->gameObject()->AddComponent<UI::Image>();
  auto* target = Make("t")->AddComponent<probe_target>();
  // Placed first on purpose: if its exception escaped, neither Take nor the listener would run.
  // The 7 in the next call is fixed when the binding is made and is passed at the click.
  b->onClick.AddBound(target, "Fail");
  b->onClick.AddBound(target, "Take", 7);
  b->onClick.AddListener([&] { target->got.push_back("listener"); });
  Tap(0, At(0, 0));
  // Bound calls run first, in the order they were added, and then the listeners.
  EXPECT_EQ(target->got, (std::vector<std::string>{"Take7", "listener"}));
  EXPECT_TRUE(LogHas("boom"));  // the failing call is logged and the others still ran
  // Nothing is unbound, so the empty list after the next tap shows that the button itself holds
  // back the click.
  b->interactable = false;
  target->got.clear();
  Tap(0, At(0, 0));
  EXPECT_TRUE(target->got.empty());
  EXPECT_EQ(b->currentState(), UI::Selectable::Disabled);
  EXPECT_EQ(b->targetGraphic->tint().a, b->colors.disabledColor.a);
  const auto cmds = CanvasCommands();
  // The button has one image and no label, so a single command is expected, and its alpha shows
  // that the state tint reaches the draw record and not just the component.
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_NEAR(cmds[0]->tint.a, b->colors.disabledColor.a, 1e-4);
}

TEST_F(CanvasTest, ValueEventsPassTheirValueToDynamicCallsAndListeners) {
  eng::EventOf<int> e;
  auto* target = Make("t")->AddComponent<probe_target>();
  // A dynamic call receives the value given to Invoke, while a bound one keeps its own argument.
  // Invoke(4) therefore yields Pick4 and Take1.
  e.AddDynamic(target, "Pick");
  e.AddBound(target, "Take", 1);
  int heard = -1;
  // The returned id is what RemoveListener needs later; a lambda can't be compared, so it couldn't
  // be found by value.
  const int id = e.AddListener([&](int v) { heard = v; });
  // The exception must stay inside Invoke: if it got out, it would end the test before the checks
  // below.
  e.AddListener([](int) { throw std::runtime_error("listener failed"); });
  e.Invoke(4);
  EXPECT_EQ(target->got, (std::vector<std::string>{"Pick4", "Take1"}));
  EXPECT_EQ(heard, 4);
  EXPECT_TRUE(LogHas("listener failed"));
  e.RemoveListener(id);
  e.Invoke(5);
  // Still 4 after Invoke(5), since the listener that writes it has been removed by its id.
  EXPECT_EQ(heard, 4);
}

// ---- drop-down

TEST_F(CanvasTest, DropdownItemsAreSiblingsAfterTheHiddenTemplateItem) {
  auto* canvas = NewCanvas();
  auto* dd = Element("dd", canvas, {0, 0}, {200, 40})->gameObject()->AddComponent<UI::Dropdown>();
  dd->targetGraphic = dd->gameObject()->AddComponent<UI::Image>();
  // The template hangs below the drop-down and holds one item with a toggle, an image and a label.
  // The item is the pattern for the option rows, and itemText tells the drop-down which text in it
  // to fill.
  RectTransform* tpl = Element("Template", dd, {0, -100}, {200, 150});
  RectTransform* item = Element("Item", tpl, {0, 50}, {200, 30});
  item->gameObject()->AddComponent<UI::Toggle>()->targetGraphic = item->gameObject()->AddComponent<UI::Image>();
  dd->itemText = Element("Label", item, {}, {200, 30})->gameObject()->AddComponent<UI::Text>();
  dd->captionText = Element("Caption", dd, {}, {200, 40})->gameObject()->AddComponent<UI::Text>();
  dd->templateRect = tpl;
  // Made inactive once it is fully built, so it is neither drawn nor hit before the drop-down
  // opens its list.
  tpl->gameObject()->SetActive(false);
  dd->AddOptions({"a", "b", "c", "d", "e"});
  int changes = 0, last = -1;
  dd->onValueChanged.AddListener([&](int v) { ++changes, last = v; });
  Frames(1);
  Tap(0, At(0, 0));
  ASSERT_TRUE(dd->isShown());
  eng::Transform& content = dd->list()->transform();
  // Six children for five options: child 0 is the item pattern, kept but inactive, and option k is
  // child k + 1. Code that indexes the list has to add that one.
  ASSERT_EQ(content.childCount(), 6);
  EXPECT_FALSE(content.GetChild(0)->gameObject()->activeSelf());
  for (int k = 0; k < 5; ++k) {
    auto* t = content.GetChild(k + 1)->gameObject()->GetComponentInChildren<UI::Text>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, std::string(1, char('a' + k)));
  }
  // Choose option 3 by touching its item.
  Frames(1);
  // Child 4 is option index 3, the text "d", because the inactive pattern takes index 0.
  auto* third = content.GetChild(4)->gameObject()->GetComponent<RectTransform>();
  // A copy, taken while the list is open: the tap below closes the list, and the rectangle must
  // not depend on the item after that.
  const eng::Rect r = third->screenRect();
  Tap(0, {r.x + r.width / 2, r.y + r.height / 2});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(dd->captionText->text, "d");
  EXPECT_FALSE(dd->isShown());
  // Changes the value and the caption but leaves the listener uncalled, so the change count stays
  // at 1.
  dd->SetValueWithoutNotify(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dd->captionText->text, "b");
  // A plain assignment has no chance to check its range, so the correction comes with the next
  // frame: five options make 4 the highest index.
  dd->value = 99;  // out of the options: clamped, shown, no event
  Frames(1);
  EXPECT_EQ(dd->value, 4);
  EXPECT_EQ(changes, 1);
}

// ---- layout

TEST_F(CanvasTest, VerticalRowsGridWrapAndForcedRebuild) {
  auto* canvas = NewCanvas();
  RectTransform* column = Element("column", canvas, {0, 0}, {300, 400});
  auto* v = column->gameObject()->AddComponent<UI::VerticalLayoutGroup>();
  // The 10 and 10 are the left and right insets and the 20 is the top one. The inner width is 300
  // - 10 - 10 = 280, which the rows take in place of their own 50.
  v->padding = {10, 10, 20, 0};
  v->spacing = 5;
  // With height neither expanded nor controlled, each row keeps its own 40. Otherwise the group
  // could set the heights or spread the spare space, and the 45 step would not hold.
  v->childForceExpandHeight = false;
  v->childControlHeight = false;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(Element("row" + std::to_string(i), column, {}, {50, 40}));
  Frames(1);
  // Rows go down from the top inset, 40 high and 5 apart, stretched to the inner width.
  const Rect col = column->screenRect();
  for (int i = 0; i < 3; ++i) {
    const Rect r = rows[i]->screenRect();
    // Measured downwards from the column's top edge, since y grows upwards in screen rectangles.
    // The tops fall at 20, 65 and 110.
    EXPECT_NEAR(col.yMax() - r.yMax(), 20 + i * 45, 0.01) << i;
    EXPECT_NEAR(r.x - col.x, 10, 0.01);
    EXPECT_NEAR(r.width, 280, 0.01);
  }
  // A size change shows after a forced rebuild in the same frame.
  rows[0]->sizeDelta.y = 100;
  // Runs the layout at once, without a frame. Row 0 is now 100 high, so row 1 begins at 20 + 100 +
  // 5 = 125, up from 65. The saved column rectangle still holds, as only the rows have changed.
  UI::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  EXPECT_NEAR(col.yMax() - rows[1]->screenRect().yMax(), 20 + 105, 0.01);

  RectTransform* grid = Element("grid", canvas, {0, 0}, {400, 400});
  auto* g = grid->gameObject()->AddComponent<UI::GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  // The column count is fixed, so it doesn't depend on the grid's width; seven cells make rows of
  // 3, 3 and 1.
  g->constraint = UI::GridLayoutGroup::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(Element("cell" + std::to_string(i), grid));
  UI::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  const Rect gr = grid->screenRect();
  for (int i = 0; i < 7; ++i) {
    const Rect r = cells[i]->screenRect();
    // Integer arithmetic turns the index into a place: cell 5 is in column 5 % 3 = 2 and row 5 / 3
    // = 1, so it lies 220 to the right and 55 down. The steps are cell plus spacing, 100 + 10 and
    // 50 + 5.
    EXPECT_NEAR(r.x - gr.x, (i % 3) * 110, 0.01) << i;
    EXPECT_NEAR(gr.yMax() - r.yMax(), (i / 3) * 55, 0.01) << i;
    EXPECT_NEAR(r.width, 100, 0.01);
  }
  // A fitter sizes the grid's parent-free height to its rows.
  grid->gameObject()->AddComponent<UI::ContentSizeFitter>()->verticalFit = UI::ContentSizeFitter::PreferredSize;
  UI::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // The partly filled last row counts in full: three rows of 50 with two gaps of 5 make 160, down
  // from the 400 the grid was created with. There is no gap after the last row.
  EXPECT_NEAR(grid->rect().height, 3 * 50 + 2 * 5, 0.01);
}

TEST_F(CanvasTest, HorizontalRowSharesByLayoutElements) {
  auto* canvas = NewCanvas();
  RectTransform* row = Element("row", canvas, {0, 0}, {500, 50});
  auto* h = row->gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
  // Turned off so that only a flexible width earns a share of the spare space; the first two
  // children must stay at exactly 100 and 80.
  h->childForceExpandWidth = false;
  struct Case {
    float pref, flex;  // -1: not set
    float width;
  };
  // 500 - 180 = 320 is left for the flexible ones, shared 1 : 2.
  const Case cases[] = {{100, 0, 100}, {80, -1, 80}, {0, 1, 320.0f / 3}, {0, 2, 640.0f / 3}};
  std::vector<RectTransform*> kids;
  for (const Case& c : cases) {
    RectTransform* k = Element("k", row, {}, {10, 10});
    auto* le = k->gameObject()->AddComponent<UI::LayoutElement>();
    le->preferredWidth = c.pref;
    le->flexibleWidth = c.flex;
    kids.push_back(k);
  }
  UI::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // A running left edge: each child has to begin where the one before it ended, so a gap or an
  // overlap shows up even when the widths are right.
  float x = row->screenRect().x;
  for (size_t i = 0; i < kids.size(); ++i) {
    const Rect r = kids[i]->screenRect();
    EXPECT_NEAR(r.width, cases[i].width, 0.01) << i;
    EXPECT_NEAR(r.x, x, 0.01) << i;
    EXPECT_NEAR(r.height, 50, 0.01) << i;  // controlled and expanded across
    x += r.width;
  }
}

TEST_F(CanvasTest, ElasticScrollSpringsBackAndSyncsItsBar) {
  auto* canvas = NewCanvas();
  RectTransform* view = Element("view", canvas, {0, 0}, {200, 200});
  // The scroll view needs a graphic for the touch to land on; the content here has none.
  view->gameObject()->AddComponent<UI::Image>();
  auto* sr = view->gameObject()->AddComponent<UI::ScrollRect>();
  RectTransform* content = Element("content", view, {0, 0}, {200, 600});
  // Hanging the content from the view's top edge by its own top makes anchoredPosition.y the
  // distance scrolled: 0 shows the top, and 600 - 200 = 400 shows the end.
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  sr->content = content;
  sr->horizontal = false;
  // Without inertia the spring alone moves the content after release, so where it settles doesn't
  // depend on how fast the finger was going.
  sr->inertia = false;
  auto* bar = Element("bar", canvas, {150, 0}, {20, 200})->gameObject()->AddComponent<UI::Scrollbar>();
  // Bottom to top makes 1 the upper end of the bar, matching a normalized position in which 1 is
  // the top of the content and 0 the end.
  bar->direction = eng::UI::SliderDirection::BottomToTop;
  sr->verticalScrollbar = bar;
  eng::InputFeed::TouchBegin(0, At(0, 0));
  Frames(1);
  eng::InputFeed::TouchMove(0, At(0, -100));  // pulled down past the top: moves less than the finger
  Frames(1);
  EXPECT_LT(content->anchoredPosition.y, 0);
  // Strictly between -100 and 0: the content gives way past its edge, but with resistance.
  // Clamping would leave it at 0 and free movement would take it to -100.
  EXPECT_GT(content->anchoredPosition.y, -100);
  eng::InputFeed::TouchEnd(0, At(0, -100));
  // Leaves the spring time to settle; the tolerance after it allows for a small remainder.
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5);
  EXPECT_NEAR(bar->value, 1, 1e-3);  // showing the top
  // Sets the scroll from code; the content has to move to its end and the bar has to follow, not
  // just when a finger drags.
  sr->SetNormalizedPosition({0, 0});
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition.y, 400, 0.5);
  EXPECT_NEAR(bar->value, 0, 1e-3);
}

// ---- slider, scroll rect, toggle, input field

TEST_F(CanvasTest, WholeNumberSliderDraggedByATouch) {
  auto* canvas = NewCanvas();
  auto* s = Element("slider", canvas, {0, 0}, {400, 20})->gameObject()->AddComponent<UI::Slider>();
  s->targetGraphic = s->gameObject()->AddComponent<UI::Image>();
  s->minValue = 2;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  eng::InputFeed::TouchBegin(0, At(-200, 0));
  Frames(1);
  // If the 400-wide bar maps straight onto 2 to 10, then -130 is 2 + 8 * 70 / 400 = 3.4, which
  // must be reported as a whole number. The last point, 260, lies beyond the right end at 200 and
  // must stop at the maximum.
  for (float x : {-130.0f, -20.0f, 77.0f, 260.0f}) {
    eng::InputFeed::TouchMove(0, At(x, 5));
    Frames(1);
  }
  eng::InputFeed::TouchEnd(0, At(260, 5));
  Frames(1);
  // With nothing reported, the loop below would pass without checking a single value.
  ASSERT_FALSE(seen.empty());
  for (float v : seen) {
    EXPECT_EQ(v, std::round(v));
    EXPECT_GE(v, 2);
    EXPECT_LE(v, 10);
  }
  EXPECT_EQ(s->value, 10);
}

TEST_F(CanvasTest, ClampedScrollRectKeepsItsContentInside) {
  auto* canvas = NewCanvas();
  RectTransform* view = Element("view", canvas, {0, 0}, {200, 200});
  view->gameObject()->AddComponent<UI::Image>();
  view->gameObject()->AddComponent<UI::RectMask2D>();
  auto* sr = view->gameObject()->AddComponent<UI::ScrollRect>();
  RectTransform* content = Element("content", view, {0, 0}, {200, 600});
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  sr->content = content;
  sr->horizontal = false;
  sr->movementType = UI::ScrollRect::Clamped;
  eng::InputFeed::TouchBegin(0, At(0, 0));
  Frames(1);
  eng::InputFeed::TouchMove(0, At(0, 150));  // up by 150: the content follows
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition.y, 150, 0.5);
  // This point is above the top of the screen, but the drag belongs to the view that was pressed,
  // so the content keeps following until its limit.
  eng::InputFeed::TouchMove(0, At(0, 900));  // far past the end: stops at 400
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition.y, 400, 0.5);
  // One move from far past the end to far past the start: the content has to stop at 0, with no
  // share of the overshoot left over.
  eng::InputFeed::TouchMove(0, At(0, -900));
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5);
  eng::InputFeed::TouchEnd(0, At(0, -900));
  // The frames after the release check that nothing carries on moving once the finger is up.
  Frames(3);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5);
}

TEST_F(CanvasTest, ToggleGroupKeepsOneOn) {
  auto* canvas = NewCanvas();
  auto* group = canvas->gameObject()->AddComponent<UI::ToggleGroup>();
  std::vector<UI::Toggle*> ts;
  for (int i = 0; i < 3; ++i) {
    // Centres at -200, 0 and 200 with a width of 100 keep the toggles apart, so each tap has just
    // one toggle under it.
    auto* t = Element("t" + std::to_string(i), canvas, {-200.0f + 200 * i, 0})->gameObject()->AddComponent<UI::Toggle>();
    t->targetGraphic = t->gameObject()->AddComponent<UI::Image>();
    t->group = group;
    // Only the first starts on, so the group already has one choice for the tap on the third to
    // replace.
    t->isOn = i == 0;
    ts.push_back(t);
  }
  Frames(1);
  Tap(0, At(200, 0));
  EXPECT_FALSE(ts[0]->isOn);
  EXPECT_TRUE(ts[2]->isOn);
  Tap(0, At(200, 0));  // the only one on stays on
  EXPECT_TRUE(ts[2]->isOn);
}

TEST_F(CanvasTest, InputFieldLimitPasswordSubmitAndEndEdit) {
  auto* canvas = NewCanvas();
  auto* f = Element("field", canvas, {0, 0}, {300, 40})->gameObject()->AddComponent<UI::InputField>();
  f->targetGraphic = f->gameObject()->AddComponent<UI::Image>();
  f->textComponent = Element("text", f, {}, {300, 40})->gameObject()->AddComponent<UI::Text>();
  f->characterLimit = 5;
  // Longer text keeps the first five units and never half a pair: the emoji needs two.
  f->SetText("abcd\xF0\x9F\x98\x80z");
  // Four letters leave one unit free and the emoji takes two, so it is dropped whole. The z behind
  // it is not pulled in to fill the gap: the text is cut at that point, not filtered.
  EXPECT_EQ(f->text, "abcd");
  f->SetText("abc\xF0\x9F\x98\x80z");
  // Three letters and the two units of the emoji make exactly five, so the pair fits and the z is
  // cut.
  EXPECT_EQ(f->text, "abc\xF0\x9F\x98\x80");
  std::vector<std::string> ends, submits;
  f->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
  f->onSubmit.AddListener([&](std::string s) { submits.push_back(s); });
  // Empties the field before the limit of 5 meets typed text; what is left from above already uses
  // up all five units.
  f->SetText("");
  f->contentType = UI::InputField::Password;
  Tap(0, At(0, 0));
  ASSERT_TRUE(f->isFocused());
  eng::InputFeed::Text("pa\xD0\xB6s");
  Frames(1);
  EXPECT_EQ(f->text, "pa\xD0\xB6s");
  // One star per character, not per byte: the typed text is five bytes in UTF-8 but four
  // characters. The field's own text stays readable, and just the displayed component is masked.
  EXPECT_EQ(f->textComponent->text, "****");
  // The caret is drawn after the text.
  const auto cmds = CanvasCommands();
  // At least the background image, the text and the caret.
  ASSERT_GE(cmds.size(), 3u);
  EXPECT_EQ(cmds.back()->kind, eng::GUI::DrawKind::CanvasImage);
  EXPECT_EQ(cmds[cmds.size() - 2]->text, "****");
  // Return both submits and ends the edit, so each list gets one entry, holding the real text and
  // not the stars.
  eng::InputFeed::KeyDown(eng::KeyCode::Return);
  Frames(1);
  eng::InputFeed::KeyUp(eng::KeyCode::Return);
  Frames(1);
  EXPECT_EQ(submits, (std::vector<std::string>{"pa\xD0\xB6s"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"pa\xD0\xB6s"}));
  EXPECT_FALSE(f->isFocused());
  // Focusing a field with text selects it all, drawn behind the text; typing replaces it.
  f->contentType = UI::InputField::Standard;
  f->SetText("old");
  Tap(0, At(0, 0));
  ASSERT_TRUE(f->isFocused());
  {
    const auto drawn = CanvasCommands();
    ASSERT_GE(drawn.size(), 3u);
    // With a selection the order is the selection rectangle and then the text, so the highlight
    // sits second from the end and doesn't cover the letters.
    const auto* sel = drawn[drawn.size() - 2];
    EXPECT_EQ(sel->kind, eng::GUI::DrawKind::CanvasImage);
    EXPECT_EQ(sel->tint, f->selectionColor);
    EXPECT_GT(sel->rect.width, 0);
    EXPECT_EQ(drawn.back()->text, "old");
  }
  eng::InputFeed::Text("new");
  Frames(1);
  EXPECT_EQ(f->text, "new");
  // A press away from the field, which covers 150 units either side of the centre, ends this edit.
  // The next tap then focuses the field afresh under its new content type.
  Tap(0, At(800, 400));
  // Integers take digits only.
  f->SetText("");
  f->contentType = UI::InputField::IntegerNumber;
  Tap(0, At(0, 0));
  eng::InputFeed::Text("-1a2.3");
  Frames(1);
  // A leading minus is accepted along with the digits, while the letter and the point are dropped
  // one by one and the rest still gets in. The result has four characters and fits the limit of 5.
  EXPECT_EQ(f->text, "-123");
  Tap(0, At(800, 400));  // a press elsewhere ends the edit
  EXPECT_FALSE(f->isFocused());
  // Looks at the newest entry, since earlier edits in this test have reported to the same list.
  EXPECT_EQ(ends.back(), "-123");
}

// ---- drawing records

TEST_F(CanvasTest, DrawRecordsComeBeforeTheGuiAndFollowSiblingOrder) {
  auto* canvas = NewCanvas();
  auto* a = ImageAt("a", canvas, {0, 0});
  a->color = eng::Color::red();
  auto* fill = ImageAt("fill", canvas, {100, 0}, {100, 50});
  fill->type = UI::Image::Filled;
  fill->fillMethod = UI::Image::Horizontal;
  fill->fillAmount = 0.25f;
  auto* radial = ImageAt("radial", canvas, {-300, 0});
  radial->type = UI::Image::Filled;
  radial->fillMethod = UI::Image::Radial360;
  radial->fillAmount = 0.5f;
  auto* text = Element("label", canvas, {0, 200}, {400, 50})->gameObject()->AddComponent<UI::Text>();
  text->text = "<color=red>Hi</color> there";
  text->gameObject()->AddComponent<UI::Outline>();
  // Several frames, so that the layout count checked below would show a text that is laid out anew
  // for every frame.
  Frames(3);
  const auto cmds = CanvasCommands();
  // Three images, four outline copies of the label and then the label itself. The copies come
  // first so that the real text is drawn over them.
  ASSERT_EQ(cmds.size(), 3u + 4 + 1);
  EXPECT_EQ(&eng::GUI::LastFrameDrawList().commands.front(), cmds[0]);
  EXPECT_EQ(cmds[0]->tint.r, 1);
  // The image spans 1010 to 1110, and a quarter of 100 leaves 25 from the left. The uv width is
  // cut by the same share, so the sprite is cropped and not squeezed.
  EXPECT_TRUE(RectNear(cmds[1]->rect, {1010, 515, 25, 50}));
  EXPECT_NEAR(cmds[1]->uv.width, 0.25f, 1e-5);
  // Half a turn clockwise from the bottom: the left half (centre, bottom, lower-left and
  // upper-left corners, top).
  ASSERT_EQ(cmds[2]->shape.size(), 5u);
  // The image's centre is at (660, 540), with y down in draw records. Point 1 is the bottom
  // middle, where the sweep starts, and point 4 the top middle, where half a turn ends.
  EXPECT_TRUE(RectNear({cmds[2]->shape[1].x, cmds[2]->shape[1].y, 0, 0}, {660, 590, 0, 0}));
  EXPECT_TRUE(RectNear({cmds[2]->shape[4].x, cmds[2]->shape[4].y, 0, 0}, {660, 490, 0, 0}));
  const auto* label = cmds.back();
  EXPECT_EQ(label->text, "Hi there");
  ASSERT_EQ(label->lines.size(), 1u);
  // The markup is gone from the text but leaves two runs, "Hi" in red and the rest in the text's
  // own colour.
  ASSERT_EQ(label->lines[0].runs.size(), 2u);
  EXPECT_EQ(label->lines[0].runs[0].color, eng::Color::red());
  // Command 3 is the first outline copy. Its first run is the word marked red, so a red of 0 shows
  // that the effect colour replaces even colours set by markup.
  EXPECT_EQ(cmds[3]->lines[0].runs[0].color.r, 0);  // outline copies in the effect colour
  // Laid out once for the string, not per frame.
  EXPECT_EQ(text->layoutCount(), 1);
  text->text = "other";
  // The new string costs one more layout, and the second frame must reuse it.
  Frames(2);
  EXPECT_EQ(text->layoutCount(), 2);
  // Best fit takes the largest size within its range at which the text fits its box.
  auto* fit = Element("fit", canvas, {0, -300}, {120, 30})->gameObject()->AddComponent<UI::Text>();
  fit->text = "a rather long caption";
  fit->resizeTextForBestFit = true;
  fit->resizeTextMinSize = 6;
  fit->resizeTextMaxSize = 40;
  Frames(1);
  EXPECT_GE(fit->bestFitSize(), 6);
  // Well below the allowed 40, so the box and not the upper limit decides the size.
  EXPECT_LT(fit->bestFitSize(), 20);
  const auto* fitted = eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::CanvasText, fit->text);
  ASSERT_TRUE(fitted);
  ASSERT_FALSE(fitted->lines.empty());
  for (const auto& line : fitted->lines) EXPECT_LE(line.width, 120.5f);
  // The bottom of the last line, measured from the top of the box, against its height of 30. Both
  // this and the width check allow half a pixel.
  EXPECT_LE(fitted->lines.back().position.y + fitted->lines.back().height - fitted->rect.y, 30.5f);
}

TEST_F(CanvasTest, TiledImageRepeatsItsSpriteAndCutsTheLastRowAndColumn) {
  // An 80 x 40 texture whose lower-left quarter is the 40 x 20 sprite: uv (0, 0.5, 0.5, 0.5).
  auto tex = eng::Resources::CreateTexture(80, 40, std::vector<uint8_t>(80 * 40 * 4, 255));
  // Looks a tile up by its rectangle in the last frame, so the cases don't depend on the order in
  // which tiles are drawn. Null means that no tile lies there.
  auto find = [this](const Rect& want) -> const eng::GUI::DrawCommand* {
    for (const auto* c : CanvasCommands())
      if (RectNear(c->rect, want)) return c;
    return nullptr;
  };
  struct Case {
    const char* name;
    Vector2 reference;  // 960 x 540 doubles the canvas
    eng::Vector4 border;
    bool fill_center;
    Vector2 size;
    size_t tiles;
    Rect probe;  // top-left origin, screen pixels
    Rect uv;
  };
  // In the scaled case, 100 x 50 becomes 200 x 100 pixels at (860, 490) and a tile 80 x 40. The
  // last column is 1020 to 1060 and the top row 490 to 510, each half a tile, so the uv is halved
  // both ways. A cut row keeps the tile's bottom, hence v from 0.75. With borders there are 4
  // corners, 10 horizontal and 8 vertical edge tiles and 20 in the middle: 42, or 22 without the
  // middle.
  const Case cases[] = {
      // 100 x 50 at (910, 515): columns 40, 40, 20 from the left, rows 20, 20, 10 from the bottom.
      {"lower-left tile whole", {1920, 1080}, {}, true, {100, 50}, 9, {910, 545, 40, 20}, {0, 0.5f, 0.5f, 0.5f}},
      {"last column cut", {1920, 1080}, {}, true, {100, 50}, 9, {990, 545, 20, 20}, {0, 0.5f, 0.25f, 0.5f}},
      {"top row keeps the tile's bottom", {1920, 1080}, {}, true, {100, 50}, 9, {950, 515, 40, 10}, {0, 0.75f, 0.5f, 0.25f}},
      {"tiles scale with the canvas", {960, 540}, {}, true, {100, 50}, 9, {1020, 490, 40, 20}, {0, 0.75f, 0.25f, 0.25f}},
      // Borders 10 left and right, 5 top and bottom: a 20 x 10 middle tile; 110 x 50 at
      // (905, 515) has a 90 x 40 middle: 5 columns (the last 10 wide) by 4 rows.
      {"corner once", {1920, 1080}, {10, 5, 10, 5}, true, {110, 50}, 4 + 2 * 5 + 2 * 4 + 5 * 4, {905, 560, 10, 5}, {0, 0.875f, 0.125f, 0.125f}},
      {"edge repeats along its length", {1920, 1080}, {10, 5, 10, 5}, true, {110, 50}, 42, {935, 515, 20, 5}, {0.125f, 0.5f, 0.25f, 0.125f}},
      {"middle cut column", {1920, 1080}, {10, 5, 10, 5}, true, {110, 50}, 42, {995, 550, 10, 10}, {0.125f, 0.625f, 0.125f, 0.25f}},
      {"no middle without fillCenter", {1920, 1080}, {10, 5, 10, 5}, false, {110, 50}, 22, {}, {}},
  };
  eng::Object* last = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The canvases of earlier cases still exist, so the previous one is switched off; otherwise
    // its tiles would be added to this case's count.
    if (last) last->SetActive(false);
    auto sprite = eng::Resources::CreateSprite(tex, {0, 0, 40, 20}, {0.5f, 0.5f});
    sprite->border = c.border;
    auto* canvas = NewCanvas(0, c.reference);
    last = canvas->gameObject();
    auto* img = ImageAt("tiled", canvas, {0, 0}, c.size);
    img->sprite = sprite;
    img->type = UI::Image::Tiled;
    img->fillCenter = c.fill_center;
    Frames(1);
    EXPECT_EQ(CanvasCommands().size(), c.tiles);
    const auto* tile = find(c.probe);
    // An empty uv marks the case with no tile of its own to probe. The right edge starts at 905 +
    // 110 - 10 = 1005, just under the 5-pixel top border. The second rectangle is where the fourth
    // middle tile of the top row would be, 915 + 3 * 20 = 975.
    if (c.uv.width == 0) {  // the right edge is a run of tiles, nothing over the middle
      EXPECT_TRUE(find({1005, 520, 10, 10}));
      EXPECT_FALSE(find({975, 520, 20, 10}));
      continue;
    }
    ASSERT_TRUE(tile);
    EXPECT_TRUE(RectNear(tile->uv, c.uv));
    EXPECT_TRUE(tile->texture);
  }
  // A one-pixel sprite over a large rectangle: larger tiles rather than a million of them,
  // still covering the rectangle.
  last->SetActive(false);
  auto* big = ImageAt("big", NewCanvas(), {0, 0}, {1000, 1000});
  big->sprite = eng::Resources::CreateSprite(tex, {0, 0, 1, 1}, {0.5f, 0.5f});
  big->type = UI::Image::Tiled;
  Frames(1);
  const auto cmds = CanvasCommands();
  EXPECT_LE(cmds.size(), 1024u);
  // The lower bound rules out a single stretched quad: the image must still be built from many
  // tiles.
  EXPECT_GT(cmds.size(), 100u);
  double area = 0;
  // Summed in double so that many small float areas don't lose precision. A total of 1000 * 1000
  // means that the tiles leave no net gap or overlap.
  for (const auto* c : cmds) area += double(c->rect.width) * c->rect.height;
  EXPECT_NEAR(area, 1e6, 1);
}

TEST_F(CanvasTest, QuarterAndHalfRadialFills) {
  using M = UI::Image;
  struct Case {
    const char* name;
    int method, origin;
    bool clockwise;
    float amount;
    Vector2 size;
    bool drawn;
    std::vector<Vector2> shape;  // from the rectangle's top-left corner, y down; empty: the whole rectangle
  };
  const float k = 41.4214f;  // 100 tan 22.5°
  // Each outline starts at the pivot, goes to where the sweep begins, then through any corners it
  // passes, to where the ray meets the border. A quarter fill of 0.25 sweeps 22.5° and meets the
  // top side at k; 0.5 sweeps 45° and ends in the corner. For the half fill, 0.25 is 45° from the
  // bottom middle: 100 across and 100 up, which is exactly a corner of the 200 x 100 rectangle.
  const Case cases[] = {
      {"quarter: nothing at 0", M::Radial90, 0, true, 0, {100, 100}, false, {}},
      {"quarter from bottom left", M::Radial90, 0, true, 0.25f, {100, 100}, true, {{0, 100}, {0, 0}, {k, 0}}},
      {"quarter to the diagonal", M::Radial90, 0, true, 0.5f, {100, 100}, true, {{0, 100}, {0, 0}, {100, 0}}},
      {"quarter whole", M::Radial90, 0, true, 1, {100, 100}, true, {}},
      {"quarter from top left", M::Radial90, 1, true, 0.5f, {100, 100}, true, {{0, 0}, {100, 0}, {100, 100}}},
      {"quarter from top right", M::Radial90, 2, true, 0.25f, {100, 100}, true, {{100, 0}, {100, 100}, {100 - k, 100}}},
      {"quarter from bottom right", M::Radial90, 3, true, 0.5f, {100, 100}, true, {{100, 100}, {0, 100}, {0, 0}}},
      {"quarter anticlockwise", M::Radial90, 0, false, 0.25f, {100, 100}, true, {{0, 100}, {100, 100}, {100, 100 - k}}},
      {"half: nothing at 0", M::Radial180, 0, true, 0, {200, 100}, false, {}},
      {"half from the bottom", M::Radial180, 0, true, 0.25f, {200, 100}, true, {{100, 100}, {0, 100}, {0, 0}}},
      {"half from the bottom to the top", M::Radial180, 0, true, 0.5f, {200, 100}, true,
       {{100, 100}, {0, 100}, {0, 0}, {100, 0}}},
      {"half whole", M::Radial180, 0, true, 1, {200, 100}, true, {}},
      {"half from the left", M::Radial180, 1, true, 0.5f, {200, 100}, true, {{0, 50}, {0, 0}, {200, 0}, {200, 50}}},
      {"half from the top", M::Radial180, 2, true, 0.25f, {200, 100}, true, {{100, 0}, {200, 0}, {200, 100}}},
      {"half from the right anticlockwise", M::Radial180, 3, false, 0.5f, {200, 100}, true,
       {{200, 50}, {200, 0}, {0, 0}, {0, 50}}},
  };
  auto* canvas = NewCanvas();
  auto* img = ImageAt("fill", canvas, {0, 0});
  img->type = UI::Image::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One image serves all the cases, so every setting that a case varies is assigned anew; one
    // left out would carry over from the case before.
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    img->rectTransform()->sizeDelta = c.size;
    Frames(1);
    const auto cmds = CanvasCommands();
    // An amount of 0 produces no command at all, not an empty shape, so there is nothing further
    // to compare for it.
    ASSERT_EQ(cmds.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    const Rect whole{960 - c.size.x / 2, 540 - c.size.y / 2, c.size.x, c.size.y};
    // The rectangle stays whole for a partial fill; the outline alone does the cutting. At an
    // amount of 1 the outline is empty and the rectangle is drawn as it is.
    EXPECT_TRUE(RectNear(cmds[0]->rect, whole));
    ASSERT_EQ(cmds[0]->shape.size(), c.shape.size());
    for (size_t i = 0; i < c.shape.size(); ++i)
      EXPECT_TRUE(RectNear({cmds[0]->shape[i].x, cmds[0]->shape[i].y, 0, 0},
                           {whole.x + c.shape[i].x, whole.y + c.shape[i].y, 0, 0}))
          << "point " << i;
  }
}

TEST_F(CanvasTest, NestedCanvasSortsWithItsParentUnlessItOverridesSorting) {
  auto* back = NewCanvas(0);
  auto* front = NewCanvas(5);
  // On the back canvas: a panel holding a nested canvas and an image, then a later sibling;
  // on the front canvas, a cover. All overlap at (100, 0).
  RectTransform* panel = Element("panel", back, {100, 0});
  // Has no scaler of its own and sits on an ordinary panel, so its place and scale have to come
  // from the canvas around it.
  auto* nested = panel->gameObject()->AddComponent<eng::Canvas>();
  nested->sortingOrder = 10;
  auto* inner = ImageAt("inner", panel, {0, 0});
  inner->color = eng::Color::red();
  ImageAt("after", back, {100, 0})->color = eng::Color::green();
  ImageAt("cover", front, {100, 0})->color = eng::Color::blue();
  // Turns the draw order into letters, back to front, by the pure tint of each image: r for inner,
  // g for after, b for cover.
  auto order = [this] {
    std::string s;
    for (const auto* c : CanvasCommands()) s += c->tint.r == 1 ? 'r' : c->tint.g == 1 ? 'g' : 'b';
    return s;
  };
  // Hits are listed front to back, so each expected list is the drawn string read backwards: "gbr"
  // goes with inner, cover, after.
  auto hits = [] {
    std::vector<std::string> names;
    for (eng::Object* o : eng::CanvasSystem::RaycastAll(At(100, 0))) names.push_back(o->name);
    return names;
  };
  struct Case {
    const char* name;
    bool override_sorting;
    int order;
    std::string drawn;
    std::vector<std::string> hits;
  };
  // Back has order 0 and front 5. Without the override the nested canvas's 10 is ignored, and
  // inner is drawn where its panel stands among the siblings, below the later "after". With it, 10
  // goes above both canvases, 3 between them, and -1 below even the canvas that contains it.
  const Case cases[] = {
      {"in its parent's sibling order", false, 10, "rgb", {"cover", "after", "inner"}},
      {"over every canvas by its own order", true, 10, "gbr", {"inner", "cover", "after"}},
      {"between the two", true, 3, "grb", {"cover", "inner", "after"}},
      {"behind its own parent", true, -1, "rgb", {"cover", "after", "inner"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nested->overrideSorting = c.override_sorting;
    nested->sortingOrder = c.order;
    Frames(1);
    EXPECT_EQ(order(), c.drawn);
    EXPECT_EQ(hits(), c.hits);
    // Placed by its parent either way.
    EXPECT_TRUE(RectNear(inner->rectTransform()->screenRect(), {1010, 490, 100, 100}));
  }
  // Pointer events go to the front-most by the same order.
  std::vector<std::string> got;
  inner->gameObject()->AddComponent<probe_handler>()->out = &got;
  // The loop ended with the nested canvas at the very back, so it is brought to the front again
  // before the tap.
  nested->overrideSorting = true;
  nested->sortingOrder = 10;
  Tap(0, At(100, 0));
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[1], "inner.down");
}

TEST_F(CanvasTest, MaskClipsChildrenAndTheirHits) {
  std::vector<std::string> got;
  auto* canvas = NewCanvas();
  RectTransform* mask = Element("mask", canvas, {0, 0}, {100, 100});
  mask->gameObject()->AddComponent<UI::RectMask2D>();
  // Centred at 100 and 200 wide, the image covers x from 0 to 200, while the mask ends at 50. The
  // first quarter of it is all that shows or can be hit.
  auto* inner = ImageAt("inner", mask, {100, 0}, {200, 100});
  inner->gameObject()->AddComponent<probe_handler>()->out = &got;
  Frames(1);
  const auto cmds = CanvasCommands();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_TRUE(cmds[0]->clipped);
  // The record keeps the image's rectangle and carries the mask's as a separate clip. The mask
  // object has no graphic, so it adds no command of its own.
  EXPECT_TRUE(RectNear(cmds[0]->clip, {910, 490, 100, 100}));
  Tap(0, At(150, 0));  // on the image, outside the mask
  EXPECT_TRUE(got.empty());
  Tap(0, At(40, 0));
  EXPECT_FALSE(got.empty());
}

// ---- scene files

TEST_F(CanvasTest, SceneFileCarriesElementsReferencesAndBindings) {
  // A reference names an object by its id and then a component on it, as the bindings to "t" do.
  // One binding carries a fixed argument and the other is marked dynamic, which are the file's
  // counterparts of AddBound and AddDynamic.
  const char* scene = R"({"objects": [
    {"id": "t", "name": "Target", "components": [{"type": "probe_target"}]},
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}},
       {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080]}}],
     "children": [
       {"id": "img", "name": "Icon", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}},
          {"type": "Image", "fields": {"sprite": "sprites/nowhere", "color": [0, 1, 0, 1]}},
          {"type": "EventTrigger", "fields": {"pointerClick": [
             {"target": {"ref": "t", "component": "probe_target"}, "method": "Take", "argument": {"int": 3}}]}}]},
       {"id": "sl", "name": "Volume", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [0, -200], "sizeDelta": [400, 20]}},
          {"type": "Image"},
          {"type": "Slider", "fields": {"targetGraphic": {"ref": "sl", "component": "Image"}, "maxValue": 10,
             "wholeNumbers": true, "onValueChanged": [
               {"target": {"ref": "t", "component": "probe_target"}, "method": "Pick", "dynamic": true}]}}]}]}]})";
  auto r = eng::LoadSceneText(scene, "window.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // Roots come in file order, so index 0 is Target.
  auto* target = r.roots[0]->GetComponent<probe_target>();
  Frames(3);
  // The missing sprite is logged once, not per frame.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](auto& l) { return l.find("no sprite at \"sprites/nowhere\"") != std::string::npos; }),
            1);
  // The missing sprite draws untextured in its colour.
  const auto cmds = CanvasCommands();
  // The icon and the slider's own image: a sprite that can't be found must not remove the image
  // from the frame.
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0]->tint, eng::Color(0, 1, 0, 1));
  Tap(0, At(0, 0));
  // The slider is centred at (0, -200) and 400 wide, so this touches its right end and gives the
  // maximum of 10. The release at the same spot must not report again, as the value hasn't
  // changed.
  Tap(0, At(200, -200));
  EXPECT_EQ(target->got, (std::vector<std::string>{"Take3", "Pick10"}));
}

// The drop-down authored under content/ is instanced by path; its references point into the copy.
TEST_F(CanvasTest, DropdownTemplateFromContent) {
  eng::SetContentDir(BANNERET_CONTENT_DIR);
  auto* canvas = NewCanvas();
  eng::Object* o = eng::Resources::InstantiateTemplate("interface/canvas/dropdown");
  // Cleared ahead of the first ASSERT, which leaves the test when it fails and would skip this
  // call if it came later.
  eng::SetContentDir({});
  ASSERT_TRUE(o);
  o->transform().SetParent(canvas->transform(), false);
  auto* dd = o->GetComponent<UI::Dropdown>();
  ASSERT_TRUE(dd);
  ASSERT_TRUE(dd->captionText);
  // The caption's parent has to be the new object itself; a reference still aimed at the template
  // would have a different parent, and the texts checked below would never change.
  EXPECT_EQ(dd->captionText->gameObject()->transform().parent(), &o->transform());
  dd->AddOptions({"Plain", "Hills", "Mountains"});
  Frames(1);
  // No choice has been made yet: adding the options is enough for the caption to show the first
  // one after a frame.
  EXPECT_EQ(dd->captionText->text, "Plain");
  Tap(0, At(0, 0));
  ASSERT_TRUE(dd->isShown());
  Frames(1);
  // Child 0 is the inactive item pattern, so child 3 is option index 2, "Mountains".
  eng::Transform* third = dd->list()->transform().GetChild(3);
  ASSERT_TRUE(third);
  const Rect r = third->gameObject()->GetComponent<RectTransform>()->screenRect();
  Tap(0, {r.x + r.width / 2, r.y + r.height / 2});
  EXPECT_EQ(dd->value, 2);
  EXPECT_EQ(dd->captionText->text, "Mountains");
}

}  // namespace
