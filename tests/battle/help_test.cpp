// Help for new players: the blinking highlights of buttons not yet pressed in this version,
// and the tip shown in turn each time a scene opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/scenery/sc_help.h"
#include "engine/assets/resources.h"
#include "engine/canvas/selectables.h"
#include "engine/engine.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/language_records.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Color;
using eng::Vector2;

// The buttons, canvas buttons and helper are real components run by the fixture's frames. A test
// reads the outcome from the pending lists, the stored settings and the recorded draw commands.
class HelpTest : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // Four pixels of four bytes each. The picture's identity is what matters: Highlights() tells
    // the help's draws from the buttons' own by it.
    picture = eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  }
  // Callers keep the x values at least one width (0.1) apart, so the rectangles do not overlap and
  // a tap lands on one button.
  gui_button2* Button(const std::string& name, float x) {
    return Widget<gui_button2>(name, {x, 0.5f, 0}, {0.1f, 0.1f, 1});
  }
  // The three lists are matched by position, and a null entry still takes up its place. They are
  // filled after the component is added, so a test must run a frame before it reads what is
  // pending.
  sc_button_help* Helper(std::vector<gui_button2*> buttons, std::vector<gui_button2*> copies = {},
                         std::vector<eng::UI::PushButton*> canvas = {}) {
    auto* h = Make("Help")->AddComponent<sc_button_help>();
    for (auto* b : buttons) h->button.emplace_back(b);
    for (auto* c : copies) h->button_copy1.emplace_back(c);
    for (auto* c : canvas) h->button_ui.emplace_back(c);
    h->texture = picture;
    h->color_select = Color(1, 0, 0, 1);
    return h;
  }
  eng::UI::PushButton* CanvasButton(const std::string& name, Color normal) {
    auto* b = Make(name)->AddComponent<eng::UI::PushButton>();
    b->colors.normalColor = normal;
    return b;
  }
  // The rectangles the highlight is drawn over in the last repaint.
  std::vector<eng::Rect> Highlights() const {
    std::vector<eng::Rect> out;
    for (const auto& c : Drawn().commands)
      if (c.kind == eng::GUI::DrawKind::Texture && c.texture == picture) {
        // Checked on each highlight found, so every test that collects rectangles also checks the
        // depth they are drawn at.
        EXPECT_EQ(c.depth, sc_button_help::kDepth);
        out.push_back(c.rect);
      }
    return out;
  }
  // Half a second in frames whose times add up exactly, so the phase turns on the last one.
  void HalfSecond() { Frames(8, 0.0625); }
  // Press and release go in separate frames at the same point, the button's centre.
  void Tap(const gui_button2& b) {
    const Vector2 at = b.rect.center();
    Frame({Begin(at)});
    Frame({End(at)});
  }

  eng::AssetRef<eng::Texture> picture;
};

TEST_F(HelpTest, UnpressedButtonsBlinkUntilPressedOncePerVersion) {
  auto* a = Button("a", 0.2f);
  auto* b = Button("b", 0.5f);
  auto* c = Button("c", 0.8f);
  // The key is the version, then "help_button_", then the position in the list. It has to be
  // stored before the first frame, when the help works out what is still pending.
  eng::Settings::SetInt("1.8help_button_1", 1);  // pressed in an earlier session
  auto* help = Helper({a, b, c});
  Frame();
  EXPECT_EQ(help->help_button, (std::vector<int>{0, 2}));
  // The index given to a button is its position in the full list, not among the pending ones: c
  // gets 2 although b is skipped.
  EXPECT_EQ(a->index, 0);
  EXPECT_EQ(c->index, 2);
  EXPECT_TRUE(Highlights().empty()) << "the first half second is the hidden phase";

  HalfSecond();
  ASSERT_TRUE(help->draw);
  const std::vector<eng::Rect> shown = Highlights();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], a->rect);
  EXPECT_EQ(shown[1], c->rect);
  HalfSecond();
  EXPECT_TRUE(Highlights().empty()) << "half a second on, half a second off";

  Tap(*a);
  Frame();  // the help reads the press in the frame after the button fired
  EXPECT_EQ(eng::Settings::GetInt("1.8help_button_0"), 1);
  EXPECT_EQ(help->help_button, (std::vector<int>{2}));
  while (!help->draw) Frame();
  // The tap's own frames moved the blink clock on, so the loop above waits for the visible phase
  // instead of counting frames.
  Frame();
  ASSERT_EQ(Highlights().size(), 1u) << "only the pressed button stops blinking";
  EXPECT_EQ(Highlights()[0], c->rect);

  Tap(*c);
  Frame();
  EXPECT_TRUE(help->help_button.empty());
  Frame();
  EXPECT_FALSE(help->enabled()) << "nothing left to highlight";
  Frame();
  EXPECT_TRUE(Highlights().empty());

  // The next scene of this version highlights nothing; a new version text everything again.
  auto* same = Helper({a, b, c});
  // By now all three 1.8 keys are stored: b's from the start, a's and c's from the taps. The
  // version is changed before the first frame, so this helper looks up 1.9 keys, finds none and
  // has all three pending.
  auto* next = Helper({a, b, c});
  next->version = "1.9";
  Frame();
  EXPECT_TRUE(same->help_button.empty());
  EXPECT_EQ(next->help_button, (std::vector<int>{0, 1, 2}));
}

TEST_F(HelpTest, AHiddenButtonIsHighlightedOnItsCopyOrNotAtAll) {
  auto* a = Button("a", 0.2f);
  auto* b = Button("b", 0.5f);
  auto* copy_a = Button("copy a", 0.3f);
  auto* copy_b = Button("copy b", 0.6f);
  auto* help = Helper({a, b, nullptr}, {copy_a, copy_b});  // the copy list is shorter
  // Two ways of being hidden are covered: an inactive object for a and copy_b, a disabled
  // component for b.
  a->gameObject()->SetActive(false);
  b->SetEnabled(false);
  copy_b->gameObject()->SetActive(false);
  Frame();
  HalfSecond();
  Frame();
  const std::vector<eng::Rect> shown = Highlights();
  ASSERT_EQ(shown.size(), 1u) << "b and its copy are both hidden; position 2 has no button";
  EXPECT_EQ(shown[0], copy_a->rect);
  EXPECT_EQ(help->help_button, (std::vector<int>{0, 1, 2})) << "hidden ones stay pending";
  // The copy carries the same index as its original, which ties a press on it to position 0 and to
  // the same settings key.
  EXPECT_EQ(copy_a->index, 0);

  // Pressing the copy counts for its position.
  Tap(*copy_a);
  Frame();
  EXPECT_EQ(eng::Settings::GetInt("1.8help_button_0"), 1);
  EXPECT_EQ(help->help_button, (std::vector<int>{1, 2}));
}

TEST_F(HelpTest, AtMostOnePressIsRecordedAFrame) {
  auto* a = Button("a", 0.2f);
  auto* b = Button("b", 0.5f);
  auto* help = Helper({a, b});
  Frame();
  // Setting both flags by hand and calling ActivateHelps() directly puts two presses into one
  // pass. The first call takes position 0 and leaves b's press waiting; the second call takes that
  // one.
  a->down_pressed = b->down_pressed = true;
  help->ActivateHelps();
  EXPECT_EQ(help->help_button, (std::vector<int>{1}));
  EXPECT_FALSE(eng::Settings::HasKey("1.8help_button_1"));
  help->ActivateHelps();
  EXPECT_TRUE(help->help_button.empty());
}

TEST_F(HelpTest, CanvasButtonsBlinkTheirNormalColourUntilClicked) {
  const Color own_a(0.2f, 0.4f, 0.6f, 1), own_b(0.3f, 0.3f, 0.3f, 1), own_c(0.9f, 0.9f, 0.1f, 1);
  auto* a = CanvasButton("a", own_a);
  auto* b = CanvasButton("b", own_b);
  auto* c = CanvasButton("c", own_c);
  // Canvas buttons have their own "help_button_ui_" keys, so position 1 here is separate from
  // position 1 of the other button list.
  eng::Settings::SetInt("1.8help_button_ui_1", 1);
  auto* help = Helper({}, {}, {a, b, c});
  const Color pressed_before = a->colors.pressedColor;
  Frame();
  EXPECT_EQ(help->help_button_ui, (std::vector<int>{0, 2}));
  // The entry is emptied but its slot stays, so c keeps position 2.
  EXPECT_FALSE(help->button_ui[1]) << "pressed before: no longer watched";

  HalfSecond();  // the first turn shows the own colour and starts the blink phase
  EXPECT_EQ(a->colors.normalColor, own_a);
  HalfSecond();
  EXPECT_EQ(a->colors.normalColor, help->color_select);
  EXPECT_EQ(c->colors.normalColor, help->color_select);
  EXPECT_EQ(b->colors.normalColor, own_b);
  EXPECT_EQ(a->colors.pressedColor, pressed_before) << "only the normal colour blinks";

  // No frame runs between the click and the next three checks: the setting, the colour and the
  // pending list must all change inside the click itself.
  a->Press();
  EXPECT_EQ(eng::Settings::GetInt("1.8help_button_ui_0"), 1);
  EXPECT_EQ(a->colors.normalColor, own_a) << "given back at once";
  EXPECT_EQ(help->help_button_ui, (std::vector<int>{2}));
  // Two turns bring the blink round to the highlight colour again, so c shows it while a must keep
  // its own.
  HalfSecond();
  HalfSecond();
  EXPECT_EQ(a->colors.normalColor, own_a);
  EXPECT_EQ(c->colors.normalColor, help->color_select);

  // A second click, or a click handler number out of range, changes nothing.
  for (int index : {0, 1, -1, 3, 1000}) help->ButtonPressed(index);
  // Position 0 was clicked above and 1 was stored beforehand; -1, 3 and 1000 lie outside the list
  // of three.
  EXPECT_EQ(help->help_button_ui, (std::vector<int>{2}));
  EXPECT_FALSE(eng::Settings::HasKey("1.8help_button_ui_3"));

  c->Press();
  Frame();
  EXPECT_FALSE(help->enabled());
  EXPECT_EQ(c->colors.normalColor, own_c);
}

TEST_F(HelpTest, TheBlinkGoesOnWhileTheGameStandsStill) {
  auto* help = Helper({Button("a", 0.5f)});
  // 31 frames of 0.016 s make 0.496 s, just short of the half second; the next one makes 0.512 s
  // and turns the phase.
  Frames(31, 0);
  EXPECT_FALSE(help->draw);
  Frame({}, 0);
  EXPECT_TRUE(help->draw) << "32 frames of 0.016 s in place of no frame time";
}

// ---- tips ----

class TipsTest : public test::EngineTest {
 protected:
  static std::shared_ptr<ClassString> Tips(std::vector<std::string> rows) {
    auto s = std::make_shared<ClassString>();
    s->text = std::move(rows);
    return s;
  }
  // A scene opening: the tip component wakes with its label beside it.
  gui_label* Open(const std::vector<std::shared_ptr<ClassString>>& text, bool with_label = true) {
    // The object stays inactive until the label and the texts are in place, because the tip is
    // chosen on waking. The label can therefore be read straight after Open(), without a frame.
    eng::Object* o = Make("Tip");
    o->SetActive(false);
    gui_label* label = with_label ? o->AddComponent<gui_label>() : nullptr;
    o->AddComponent<sc_help>()->text = text;
    o->SetActive(true);
    return label;
  }
};

// The list is indexed by language number: 0 is English, 1 Russian and 8 German, with empty entries
// from 2 to 7.
TEST_F(TipsTest, EachOpeningShowsTheNextTipOfTheStoredLanguage) {
  // English and Russian have three tips, German only one, Chinese none.
  const std::vector<std::shared_ptr<ClassString>> text = {Tips({"en0", "en1", "en2"}),
                                                          Tips({"ru0", "ru1", "ru2"}),
                                                          nullptr,
                                                          nullptr,
                                                          nullptr,
                                                          nullptr,
                                                          nullptr,
                                                          nullptr,
                                                          Tips({"de0"})};
  struct Case {
    int help;  // -1: not stored
    int language;
    std::string shown;
    int next;
    bool warned;
  };
  // The turn wraps at the English count, not the shown language's: German has one tip, yet showing
  // "de0" at turn 0 stores 1. A turn past the end starts over instead of being reduced: 7 shows
  // "en0", where 7 modulo 3 would give "en1".
  const Case cases[] = {
      {-1, 0, "en0", 1, false}, {1, 0, "en1", 2, false},  {2, 0, "en2", 0, false},  // wraps after the last
      {2, 1, "ru2", 0, false},  {0, 8, "de0", 1, false},  {1, 8, "en1", 2, true},   // German has no tip 1
      {0, 2, "en0", 1, true},   {1, 11, "en1", 2, true},  {1, -4, "en1", 2, true},  // no list for them
      {7, 0, "en0", 1, false},  {-3, 1, "ru0", 1, false},                           // a stale or damaged turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("help " + std::to_string(c.help) + " language " + std::to_string(c.language));
    // Cleared for each case, so an earlier fallback's warning cannot count for this one.
    log.clear();
    if (c.help < 0)
      eng::Settings::DeleteKey("help");
    else
      eng::Settings::SetInt("help", c.help);
    eng::Settings::SetInt("language", c.language);
    gui_label* label = Open(text);
    EXPECT_EQ(label->text, c.shown);
    EXPECT_EQ(eng::Settings::GetInt("help"), c.next);
    EXPECT_EQ(LogHas("showing the English one"), c.warned);
  }

  // Opening after opening goes round the list.
  eng::Settings::SetInt("language", 0);
  eng::Settings::SetInt("help", 0);
  std::string seen;
  // Each opening makes a new component, so the turn passes from one to the next only through the
  // stored "help" setting.
  for (int i = 0; i < 4; ++i) seen += Open(text)->text + " ";
  EXPECT_EQ(seen, "en0 en1 en2 en0 ");
}

TEST_F(TipsTest, NoTipsOrNoLabelIsLoggedAndNeverACrash) {
  // A turn of 1 shows that nothing was written: a reset would leave 0 and a step forward another
  // number.
  eng::Settings::SetInt("help", 1);
  gui_label* label = Open({});
  EXPECT_EQ(label->text, "");
  EXPECT_TRUE(LogHas("no tips to show"));
  EXPECT_EQ(eng::Settings::GetInt("help"), 1);
  // An English entry without rows is treated like a missing list, and the turn stays at 1.
  Open({Tips({})});
  EXPECT_EQ(eng::Settings::GetInt("help"), 1);

  // With two tips, turn 1 is the last, so moving on wraps to 0. Open() returns null here, as no
  // label was made.
  Open({Tips({"en0", "en1"})}, false);
  EXPECT_TRUE(LogHas("no label to show them on"));
  EXPECT_EQ(eng::Settings::GetInt("help"), 0) << "the turn still moves on";
}

}  // namespace
