// The campaign's rating window (80) under a player's mouse in a real window: closing it
// without a rating, a low rating that stays off the store, a high one that opens it, each
// leaving the map's clock to the manager again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "menu/widgets/wn_help.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

// Drives the rating window with mouse clicks and checks what it leaves behind: the stored rating,
// the count of opened store pages and the manager's current window. SetUp loads the campaign map
// and borrows raw pointers to the game and its window manager. For each case the test clears the
// stored rating and the headless device, opens the window through the manager, clicks at the
// widgets' screen rectangles, then runs frames until the window has gone.
class RateWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that call, so it is checked
    // again here before anything needs the window.
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Device::Headless::Reset();
    eng::Settings::SetInt("save_index", 0);
    eng::Settings::SetInt("InputHelp", 2);
    ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    hands.Frames(3);
    eng::Object* o = eng::Object::Find("GlobalGame");
    ASSERT_NE(o, nullptr);
    game = o->GetComponent<sc_global_game>();
    ASSERT_TRUE(game && game->script_windows);
    w = game->script_windows.get();
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
  }
  // Gives null when the manager has no entry or window for this id, so the caller asserts on the
  // result.
  uiwn_rate_app* Open() {
    w->ActivateWindow(true, static_cast<int>(EnumGWN::rate_app), true);
    hands.Frames(2);
    const ClassGWSit* e = w->Entry(static_cast<int>(EnumGWN::rate_app));
    return e && e->window ? e->window->gameObject()->GetComponent<uiwn_rate_app>() : nullptr;
  }
  // Clicks the middle of the rectangle. Its y counts up from the bottom while the mouse counts
  // down, hence the flip: in a window 720 high, a rectangle at y 100 with height 40 is clicked at
  // 720 - 120 = 600.
  void ClickOn(const eng::Component* c) {
    ASSERT_NE(c, nullptr);
    const eng::Rect r = c->GetComponent<eng::RectTransform>()->screenRect();
    hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
  }
  bool Shown(const uiwn_rate_app* r) const { return r->gameObject()->activeInHierarchy(); }

  test::PlayerInput hands;
  sc_global_game* game = nullptr;
  global_windows* w = nullptr;
};

TEST_F(RateWindowTest, StarsRateCloseAndSendOnlyHighRatingsToTheStore) {
  const struct Case {
    const char* name;
    int stars;  // 0: the close button
    int stored;
    bool store_page;
    bool closes_at_once;
  } cases[] = {
      {"closed without a rating", 0, 0, false, true},
      {"three stars", 3, 3, false, false},
      {"five stars", 5, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets keep one case's rating and opened page from counting in the next.
    eng::Settings::DeleteKey("rate1");
    eng::Device::Headless::Reset();
    uiwn_rate_app* rate = Open();
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(Shown(rate));
    ASSERT_EQ(rate->button_star.size(), 5u);
    EXPECT_FALSE(rate->button_rate->gameObject()->activeSelf()) << "no confirm button before a star";
    if (c.stars == 0) {
      ClickOn(rate->transform()->Find("rate_panel/button_close")->gameObject()->GetComponent<eng::UI::Image>());
    } else {
      ClickOn(rate->button_star[static_cast<size_t>(c.stars - 1)].get());
      EXPECT_TRUE(rate->button_rate->gameObject()->activeSelf());
      // The chosen star and those before it take the star colour: for three stars, indexes 0 to 2
      // are lit and 3 and 4 are not.
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rate->button_star[static_cast<size_t>(i)]->color == rate->color_star, i < c.stars) << "star " << i;
      if (c.stars == 3) Capture("rate_window_three_stars.png");
      ClickOn(rate->button_rate.get());
    }
    // The fallback of -1 tells a missing key from a stored 0, so the first case proves that
    // closing also writes a value.
    EXPECT_EQ(eng::Settings::GetInt("rate1", -1), c.stored);
    EXPECT_EQ(eng::Device::Headless::openedCount(), c.store_page ? 1 : 0);
    if (c.store_page) {
      EXPECT_EQ(eng::Device::Headless::lastOpenedUrl(), rate->link_android);
    }
    // Only the close button hides the window at once; after a rating it is still up here and goes
    // during the frames below.
    EXPECT_EQ(Shown(rate), !c.closes_at_once);
    hands.Frames(33);  // a little over a second
    EXPECT_FALSE(Shown(rate)) << "the window has closed";
    EXPECT_EQ(w->current_window, -1) << "and the map is open again";
  }
}

}  // namespace BANNERET_UNIT
