// The canvas feeds: how long the oldest line stays as the queue grows, one line object made a
// frame, lines shown and emptied as messages come and go, the clear button and Clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "menu/widgets/ui_feeds.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// Runs the message feed, the kill feed and the status line frame by frame and checks what they
// show and for how long. Each feed keeps a queue of messages apart from its list of line objects:
// adding extends the queue and shows the clear button, and later frames make the missing objects
// and write message i into line i. A timer in game time takes the oldest message off the front,
// sooner when the queue is long. The status line has no queue, just one text with its own
// countdown.
constexpr double kDt = 1.0 / 64;  // exact in binary, so the timers add up without error

// Info and Kills each build a feed with a line template of its own, but the feeds they return
// share the `lines` parent and the one clear button.
class FeedsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    templates = Make("templates");
    templates->SetActive(false);
    lines = Make("lines");
    clear_button = Make("clear");
    clear_button->SetActive(false);
    // Two by two pixels of four bytes each make the 16 bytes.
    sword = eng::Resources::CreateSprite(eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255)));
  }

  ui_info* Info() {
    eng::Object* line = Make("info line", &templates->transform());
    line->SetActive(false);
    auto* element = line->AddComponent<ui_info_element>();
    element->text = Make("text", &line->transform())->AddComponent<eng::UI::Text>();
    auto* feed = Make("info")->AddComponent<ui_info>();
    feed->element_template = &line->transform();
    feed->parent = &lines->transform();
    feed->button_clear = &clear_button->transform();
    return feed;
  }

  ui_kills_list* Kills() {
    eng::Object* line = Make("kill line", &templates->transform());
    line->SetActive(false);
    auto* element = line->AddComponent<ui_kill_list_element>();
    element->name_left = Make("left", &line->transform())->AddComponent<eng::UI::Text>();
    element->name_right = Make("right", &line->transform())->AddComponent<eng::UI::Text>();
    element->weapon = Make("weapon", &line->transform())->AddComponent<eng::UI::Image>();
    element->horse = Make("horse", &line->transform())->AddComponent<eng::UI::Image>();
    auto* feed = Make("kills")->AddComponent<ui_kills_list>();
    feed->element_template = &line->transform();
    feed->parent = &lines->transform();
    feed->button_clear = &clear_button->transform();
    return feed;
  }

  void Kill(ui_kills_list* feed, const std::string& left, bool horse = false) {
    feed->AddElement(left, "victim", eng::Color::red(), eng::Color::green(), sword, horse);
  }

  // Seconds the oldest of `n` queued lines stays: frames until it leaves, less the frame
  // that takes it.
  template <class Feed, class Add>
  float RetireTime(Feed* feed, int n, Add add) {
    // All messages are queued before the first frame, so the time is measured against the full
    // length n. One message leaves in frame 193, which gives 192 / 64 = 3 s.
    for (int i = 0; i < n; ++i) add(i);
    const size_t queued = Queue(feed).size();
    int frames = 0;
    // The frame limit ends the loop if nothing ever leaves; the result is then about 156 s and the
    // comparison fails instead of hanging.
    while (Queue(feed).size() == queued && frames < 10000) {
      Frames(1, kDt);
      ++frames;
    }
    return static_cast<float>((frames - 1) * kDt);
  }
  // The two feeds name their queues differently; these overloads let RetireTime serve both.
  static auto& Queue(ui_info* feed) { return feed->text; }
  static auto& Queue(ui_kills_list* feed) { return feed->element_info; }

  eng::Object* templates = nullptr;
  eng::Object* lines = nullptr;
  eng::Object* clear_button = nullptr;
  eng::AssetRef<eng::Sprite> sword;
};

TEST_F(FeedsTest, TheOldestMessageLeavesSoonerAsTheQueueGrows) {
  struct Case {
    // The times fit 3 s divided by the number of whole fives in the queue, held between 1 and 20.
    // So 14 messages count as 2 and give 1.5 s, 15 count as 3 and give 1 s, and 150 are held at 20
    // and give 0.15 s.
    int queued;
    float seconds;
  } cases[] = {{1, 3}, {9, 3}, {10, 1.5f}, {14, 1.5f}, {15, 1}, {20, 0.75f}, {100, 0.15f}, {150, 0.15f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queued);
    ui_info* feed = Info();
    // A frame of tolerance is needed because 0.15 s is 9.6 frames and cannot be met exactly.
    EXPECT_NEAR(RetireTime(feed, c.queued, [&](int i) { feed->AddElement("m" + std::to_string(i)); }), c.seconds, kDt);
    EXPECT_EQ(feed->timer, 0);
    if (c.queued > 1) {
      EXPECT_EQ(feed->text.front()->text, "m1");
    }
    // Without this the old feed, with messages still queued, would go on running beside the next
    // case's feed on the same clear button.
    eng::Runtime::Get().DestroyNow(feed->gameObject());
  }
}

TEST_F(FeedsTest, TheOldestKillLeavesSoonerStillAsTheQueueGrows) {
  struct Case {
    // Here the times fit 3 s divided by the square of the whole fives: 10 messages give 3 / 4 and
    // 20 give 3 / 16.
    int queued;
    float seconds;
  } cases[] = {{1, 3}, {5, 3}, {10, 0.75f}, {20, 0.1875f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queued);
    ui_kills_list* feed = Kills();
    EXPECT_NEAR(RetireTime(feed, c.queued, [&](int i) { Kill(feed, "k" + std::to_string(i)); }), c.seconds, kDt);
    eng::Runtime::Get().DestroyNow(feed->gameObject());
  }
}

TEST_F(FeedsTest, TwelveMessagesLeaveEveryOneAndAHalfSecondsUntilNineRemain) {
  ui_info* feed = Info();
  for (int i = 0; i < 12; ++i) feed->AddElement("m" + std::to_string(i));
  Frames(96 + 1, kDt);  // 1.5 s, and the frame that takes the first
  EXPECT_EQ(feed->text.size(), 11u);
  // Eleven and ten messages both still hold two whole fives, so each departure takes 96 frames and
  // one more.
  Frames(2 * 97, kDt);
  EXPECT_EQ(feed->text.size(), 9u);
  Frames(97, kDt);  // nine left: 3 s now
  EXPECT_EQ(feed->text.size(), 9u);
  // Together with the 97 frames above this makes 193, the 3 s wait and the frame that takes the
  // message.
  Frames(96, kDt);
  EXPECT_EQ(feed->text.size(), 8u);
}

TEST_F(FeedsTest, OneLineObjectIsMadeAFrameUntilEveryMessageHasOne) {
  ui_info* feed = Info();
  feed->AddElement("joined", eng::Color::green());
  feed->AddElement("left");
  feed->AddElement("banned", eng::Color::red());
  for (size_t frame = 1; frame <= 3; ++frame) {
    Frames(1, kDt);
    EXPECT_EQ(feed->element.size(), frame);
  }
  for (const auto& line : feed->element) {
    EXPECT_EQ(line->transform()->parent(), &lines->transform());
    EXPECT_FALSE(line->gameObject()->activeSelf());  // shown from the next frame
  }
  // The third line was made in the third frame, so it needs this one to be filled and shown.
  Frames(1, kDt);
  ASSERT_EQ(feed->element.size(), 3u);
  const char* texts[] = {"joined", "left", "banned"};
  const eng::Color colors[] = {eng::Color::green(), eng::Color::white(), eng::Color::red()};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(feed->element[i]->gameObject()->activeSelf());
    EXPECT_EQ(feed->element[i]->text->text, texts[i]);
    EXPECT_EQ(feed->element[i]->text->color, colors[i]);
  }

  // As messages leave, the lines below go hidden and emptied and are kept for later.
  feed->RomoveElement();
  feed->RomoveElement();
  Frames(1, kDt);
  EXPECT_EQ(feed->element[0]->text->text, "banned");
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_FALSE(feed->element[i]->gameObject()->activeSelf());
    EXPECT_EQ(feed->element[i]->text->text, "");
    EXPECT_EQ(feed->element[i]->text->color, eng::Color::white());
  }
  feed->AddElement("again");
  Frames(1, kDt);
  EXPECT_EQ(feed->element.size(), 3u);
  EXPECT_EQ(feed->element[1]->text->text, "again");
}

TEST_F(FeedsTest, OneMessageStaysThreeSecondsOfGameTimeAndTakesTheClearButtonWithIt) {
  ui_info* feed = Info();
  feed->AddElement("hello");
  EXPECT_TRUE(clear_button->activeSelf());
  eng::Time::SetTimeScale(0);  // paused: no game time passes
  // Well over the 193 frames that would take the message if the timer counted them.
  Frames(300, kDt);
  EXPECT_EQ(feed->text.size(), 1u);
  eng::Time::SetTimeScale(1);
  // Exactly 3 s of game time; the message is still there and leaves in the next frame.
  Frames(192, kDt);
  EXPECT_EQ(feed->text.size(), 1u);
  Frames(1, kDt);
  EXPECT_TRUE(feed->text.empty());
  EXPECT_FALSE(clear_button->activeSelf());
  Frames(1, kDt);
  EXPECT_FALSE(feed->element[0]->gameObject()->activeSelf());
  EXPECT_EQ(feed->element[0]->text->text, "");
  EXPECT_EQ(feed->timer, 0);  // no messages: the timer rests
}

TEST_F(FeedsTest, ClearHidesEveryLineAndTheButtonAndLeavesTheTimer) {
  ui_info* feed = Info();
  for (const char* m : {"a", "b"}) feed->AddElement(m);
  // Two frames make the two lines and the third shows the second one.
  Frames(3, kDt);
  ASSERT_TRUE(feed->element[1]->gameObject()->activeSelf());
  const float timer = feed->timer;
  EXPECT_GT(timer, 0);
  // The clear button calls it by name.
  EXPECT_EQ(feed->gameObject()->CallByName("Clear"), 1);
  EXPECT_TRUE(feed->text.empty());
  EXPECT_FALSE(clear_button->activeSelf());
  for (const auto& line : feed->element) {
    EXPECT_FALSE(line->gameObject()->activeSelf());
    EXPECT_EQ(line->text->text, "");
  }
  EXPECT_EQ(feed->timer, timer);
  feed->AddElement("c");
  Frames(1, kDt);
  // The timer goes on from where Clear left it, so a message added after Clear does not get a full
  // wait of its own.
  EXPECT_EQ(feed->timer, timer + static_cast<float>(kDt));
}

TEST_F(FeedsTest, AKillLineShowsBothNamesThePictureAndTheHorse) {
  ui_kills_list* feed = Kills();
  Kill(feed, "rider", true);
  Kill(feed, "archer", false);
  EXPECT_TRUE(clear_button->activeSelf());
  Frames(3, kDt);
  ASSERT_EQ(feed->element.size(), 2u);
  const ui_kill_list_element& first = *feed->element[0];
  EXPECT_TRUE(first.gameObject()->activeSelf());
  EXPECT_EQ(first.name_left->text, "rider");
  EXPECT_EQ(first.name_left->color, eng::Color::red());
  EXPECT_EQ(first.name_right->text, "victim");
  EXPECT_EQ(first.name_right->color, eng::Color::green());
  EXPECT_EQ(first.weapon->sprite, sword);
  EXPECT_TRUE(first.horse->enabled());
  EXPECT_FALSE(feed->element[1]->horse->enabled());

  // A line that goes idle loses its names; its picture and colours stay.
  feed->RomoveElement();
  Frames(1, kDt);
  const ui_kill_list_element& second = *feed->element[1];
  EXPECT_FALSE(second.gameObject()->activeSelf());
  EXPECT_EQ(second.name_left->text, "");
  EXPECT_EQ(second.name_right->text, "");
  EXPECT_EQ(second.weapon->sprite, sword);
  EXPECT_EQ(second.name_left->color, eng::Color::red());

  feed->Clear();
  EXPECT_TRUE(feed->element_info.empty());
  EXPECT_FALSE(clear_button->activeSelf());
  // No frame has run since Clear, so the call itself hides and empties the lines.
  EXPECT_FALSE(feed->element[0]->gameObject()->activeSelf());
  EXPECT_EQ(feed->element[0]->name_left->text, "");
  EXPECT_EQ(feed->element[0]->name_right->text, "");
}

TEST_F(FeedsTest, WithoutALineTemplateOrAClearButtonTheQueueStillDrains) {
  ui_info* feed = Info();
  // Two ways to lack a usable line: no template at all here, and below a template object without
  // the line component. Both are logged, and the messages still leave on time.
  feed->element_template = nullptr;
  feed->button_clear = nullptr;
  ui_kills_list* kills = Kills();
  kills->element_template = &Make("no line", &templates->transform())->transform();
  kills->min_elements = 0;  // bad scene data: taken as 1
  feed->AddElement("lost");
  Kill(kills, "nobody");
  Frames(193, kDt);
  EXPECT_TRUE(feed->text.empty());
  EXPECT_TRUE(kills->element_info.empty());
  EXPECT_TRUE(feed->element.empty());
  EXPECT_TRUE(kills->element.empty());
  EXPECT_TRUE(LogHas("carries no ui_info_element"));
  EXPECT_TRUE(LogHas("carries no ui_kill_list_element"));
  EXPECT_TRUE(LogHas("min_elements 0"));
}

// The status line: its colours by EnumLogColor, and a countdown that runs while paused.
TEST_F(FeedsTest, AStatusLineShowsItsColoursAndExpiresAlsoWhilePaused) {
  eng::Object* o = Make("log");
  o->SetActive(false);
  auto* log = o->AddComponent<ui_log>();
  log->image = Make("background", &o->transform())->AddComponent<eng::UI::Image>();
  log->text = Make("text", &o->transform())->AddComponent<eng::UI::Text>();
  // The colour number picks the same position in both arrays, so red means a red background with
  // yellow text.
  log->color = {eng::Color::green(), eng::Color::red()};
  log->color_text = {eng::Color::white(), eng::Color::yellow()};

  log->Log("Saved", static_cast<int>(EnumLogColor::red), 2);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(log->text->text, "Saved");
  EXPECT_EQ(log->image->color, eng::Color::red());
  EXPECT_EQ(log->text->color, eng::Color::yellow());
  eng::Time::SetTimeScale(0);
  int frames = 0;
  while (o->activeSelf() && frames < 1000) {
    Frames(1, kDt);
    ++frames;
  }
  // About 120 frames for 2 s is a step of 1/60 s. Counting the kDt given to Frames would take 128,
  // outside the tolerance, so the countdown follows neither game time nor that step.
  EXPECT_NEAR(frames, 120, 2);
  EXPECT_EQ(log->timer, 0);
  eng::Time::SetTimeScale(1);

  // A colour neither array covers keeps the colours shown; the line still shows.
  log->Log("Again", 5, 1);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(log->text->text, "Again");
  // Both arrays hold two colours, so 5 is out of range and the red of the first message stays.
  EXPECT_EQ(log->image->color, eng::Color::red());
  EXPECT_TRUE(LogHas("no colour 5"));
  log->CloseLog();
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(log->timer, 0);
}

}  // namespace
