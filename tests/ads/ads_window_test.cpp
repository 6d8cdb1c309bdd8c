// Adverts in the real window, played with the mouse: the money window from its button, its
// free-money button, the countdown, the stand-in advert and its close button, the +1000
// badge; the countdown over a battle after the player's death.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/sc_ad_starting_gui.h"
#include "ads/sc_ads.h"
#include "ads/sc_ads_reward.h"
#include "battle/hud/sc_player.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "interface/widgets/gui_button2.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

namespace StandIn = eng::Ads::StandIn;
using M_Ads::sc_ads;

// Each test plays through the real window, and the window's frames drive the adverts, so the tests
// are chains of clicks and waits. The ads manager is reached through sc_ads::instance, which the
// menu scene brings, so each test loads MenuNew before any other scene.
class AdsWindowTest : public test::BattleSceneWindowFixture {
 protected:
  // The countdown sets the time scale to 0 and, in a battle, gui_enable to false. Both are global,
  // so a test that stops midway would hand a frozen clock to the next one if they were not put
  // back here.
  void TearDown() override {
    eng::Time::SetTimeScale(1);
    sc_info_simple::gui_enable = true;
    BattleSceneWindowFixture::TearDown();
  }
  // The middle of a canvas element, in window pixels (origin top left).
  static eng::Vector2 Middle(const eng::Component* c) {
    const eng::Rect r = c->GetComponent<eng::RectTransform>()->screenRect();
    // The element's rectangle counts y from the bottom and the mouse counts it from the top, so
    // the middle is flipped. In a window 720 high, a button with y 100 and height 40 has its
    // middle 120 up, which is 600 down.
    return {r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2)};
  }
  void Click(const eng::Component* c) {
    // A null element is reported here as a failure, but the assertion leaves just this function:
    // the calling test goes on without the click.
    ASSERT_NE(c, nullptr);
    const eng::Vector2 at = Middle(c);
    hands.Click(at.x, at.y);
  }
  // Waits in frames of 0.1 s: fewer frames to draw, the same real time for the adverts.
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame, so a product that falls a hair short is not
    // cut down by one: 3.2 s gives 32.5, hence 32 frames.
    for (int i = 0, n = static_cast<int>(s * 10 + 0.5); i < n; ++i) eng::Window::Frame(0.1);
  }
  // Averages every eighth pixel both ways. The three colour channels are added, not averaged, so
  // the scale runs from 0 to 765. The divisor equals the number of samples when both sides are
  // multiples of 8: a 1280 by 720 picture gives 160 * 90 = 14400.
  static int Brightness(const eng::Image& img) {
    long long sum = 0;
    for (int y = 0; y < img.height; y += 8)
      for (int x = 0; x < img.width; x += 8) {
        const uint32_t p = img.Rgba(x, y);
        sum += (p >> 24) + ((p >> 16) & 255) + ((p >> 8) & 255);
      }
    return static_cast<int>(sum / ((img.width / 8) * (img.height / 8)));
  }
  // The campaign map with the computer side kept still: a war or a report would open its
  // window over the money window and take the clicks.
  void OpenTheMapQuietly() {
    ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    // A single frame runs before the armies and clans are stilled, so the computer side has a
    // tenth of a second to act at most. The 0.9 s at the end brings the whole wait to one second.
    eng::Window::Frame(0.1);
    eng::Object* o = eng::Object::Find("GlobalGame");
    ASSERT_NE(o, nullptr);
    auto* game = o->GetComponent<sc_global_game>();
    ASSERT_NE(game, nullptr);
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    Seconds(0.9);
  }
  // Gives null both when no such object is found and when it has no button; Click turns either
  // into a failure.
  eng::UI::PushButton* ButtonNamed(const std::string& name) {
    eng::Object* o = eng::Object::Find(name);
    return o ? o->GetComponent<eng::UI::PushButton>() : nullptr;
  }

  test::PlayerInput hands{1.0 / 30};
};

TEST_F(AdsWindowTest, TheMenusMoneyWindowPlaysARewardedAdvertAndShowsTheBadge) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
  Seconds(1);  // the adverts load
  ASSERT_TRUE(sc_ads::instance);
  ASSERT_TRUE(sc_ads::instance->RewardedAdIsReady());
  auto* profile = eng::Object::Find("InfoSimple")->GetComponent<sc_info_simple>();
  // The count is taken beforehand, so the check after the advert holds whatever the profile
  // already carries.
  const size_t pending = profile->cp.size();

  Click(ButtonNamed("menu_money_button"));
  uiwn_purchases* window = uiwn_purchases::instance.get();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->gameObject()->activeInHierarchy());
  eng::Object* free = window->button_free_money->gameObject();
  // The button stays hidden until the window has looked for a ready advert, so a click straight
  // after opening would find nothing to press.
  EXPECT_FALSE(free->activeSelf());
  Seconds(1.2);  // the first look
  ASSERT_TRUE(free->activeInHierarchy());
  Capture("ads_money_window.png");

  Click(window->button_free_money.get());
  ASSERT_TRUE(sc_ads::instance->start_ad_timer.draw);
  // Game time stands still during the countdown, yet the waits below still move it on, because the
  // adverts go by real time.
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_FALSE(free->activeSelf());
  Seconds(3.2);
  ASSERT_TRUE(StandIn::showing());
  EXPECT_EQ(StandIn::showing()->kind, eng::Ads::Kind::Rewarded);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  Seconds(5.2);
  ASSERT_TRUE(StandIn::closeButtonShown());
  const eng::Image panel = Capture("ads_advert_panel.png");
  // On the 0 to 765 scale, 120 is an average of 40 for each channel.
  EXPECT_LT(Brightness(panel), 120);  // the dark panel over the menu

  // This box is already in window pixels from the top left, so it goes to the click as it is,
  // without the flip that Middle makes.
  const StandIn::Box close = StandIn::CloseButtonRect();
  hands.Click({close.x, close.y, close.w, close.h});
  EXPECT_FALSE(StandIn::showing());
  eng::Object* badge = window->text_money_add->transform()->parent()->gameObject();
  ASSERT_TRUE(badge->activeSelf());
  EXPECT_EQ(window->text_money_add->text, "+1000");
  // Exactly one entry is added, at the back, so one watched advert gives one reward.
  EXPECT_EQ(profile->cp.size(), pending + 1);
  EXPECT_EQ(profile->cp.back()->id, M_Ads::kFreeMoneyProduct);
  Capture("ads_money_badge.png");
  Seconds(3.2);
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(AdsWindowTest, TheMapsMoneyButtonOpensItsWindowAndAWatchedAdvertPaysTheCampaign) {
  // The map is entered by way of the menu because the manager is created there and has to outlive
  // the change of scene.
  ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
  Seconds(1);
  OpenTheMapQuietly();
  // A failed assertion inside OpenTheMapQuietly returns from that helper alone, so the test has to
  // stop itself before it uses a map that did not load.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(sc_ads::instance);  // came along from the menu
  eng::Object* input = eng::Object::Find("Input");
  ASSERT_NE(input, nullptr);
  input->SetActive(true);  // as the campaign does once loaded
  hands.Frames(2);
  auto* info = eng::Object::Find("Info")->GetComponent<sc_info>();
  const int money = info->money;
  Click(ButtonNamed("map_money_button"));
  uiwn_purchases* window = uiwn_purchases::instance.get();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->gameObject()->activeInHierarchy());
  Seconds(1.2);
  ASSERT_TRUE(window->button_free_money->gameObject()->activeInHierarchy());
  sc_global_game* map = sc_global_game::instance.get();
  ASSERT_TRUE(map && map->script_global_player && map->script_global_player->script_move && map->script_windows);
  const sc_global_move& march = *map->script_global_player->script_move;
  // Without this starting point, a standing army after the click would prove nothing about where
  // the click went.
  ASSERT_FALSE(march.move) << "the army stands at first";
  Click(window->button_free_money.get());
  // The click is the window's: the map beneath neither sends the army there nor lists the
  // armies standing under it.
  EXPECT_FALSE(march.move) << "the click marched the army";
  // The map's own windows put their number here, such as 5 and 6 in the next test; -1 means that
  // the click opened none of them.
  EXPECT_EQ(map->script_windows->current_window, -1);
  Seconds(3.2 + 5.2);
  const StandIn::Box close = StandIn::CloseButtonRect();
  hands.Click({close.x, close.y, close.w, close.h});
  // With a campaign running, the reward is in its money as soon as the closing click has been
  // played. The sum is compared with the earlier amount, so the starting money does not matter.
  EXPECT_EQ(info->money, money + 1000);
  EXPECT_EQ(window->text_money_add->text, "+1000");
  Click(ButtonNamed("map_purchases_back"));
  EXPECT_FALSE(window->gameObject()->activeSelf());
}

// The pre-battle window's Auto fight asks the manager for an interstitial: its countdown
// stops the map, the stand-in advert follows, and the automatic battle is open behind it.
TEST_F(AdsWindowTest, AutoFightOnTheMapShowsTheInterstitialBeforeTheAutomaticBattle) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
  Seconds(1);
  OpenTheMapQuietly();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(sc_ads::instance && sc_ads::instance->InterstitialAdIsReady());
  auto* game = eng::Object::Find("GlobalGame")->GetComponent<sc_global_game>();
  sc_global_unit* player = game->script_unit.get();
  ASSERT_TRUE(player && player->global_unit);
  // Any army will do that is of type 0, has men and belongs to a clan with a respect record
  // towards the player's. The record must exist because the war is written into it below. The loop
  // does not stop at a match, so the last one is taken.
  sc_global_unit* enemy = nullptr;
  for (const auto& u : game->unit)
    if (u && u.get() != player && u->global_unit && u->global_unit->type == 0 && u->global_unit->unit_count > 0 &&
        game->script_info->GetRespectRecord(player->global_unit->clan, u->global_unit->clan))
      enemy = u.get();
  ASSERT_NE(enemy, nullptr);
  // War is declared before the armies meet, so that HitUnit brings up the pre-battle window
  // between enemies.
  game->script_info->GetRespectRecord(player->global_unit->clan, enemy->global_unit->clan)->state = EnumClanRespectType::War;
  game->HitUnit(player, enemy, true);
  global_windows* w = game->script_windows.get();
  ASSERT_EQ(w->current_window, 5) << "the pre-battle window";
  hands.Frames(2);
  eng::Object* button = eng::Object::Find("button_auto_fight");
  ASSERT_NE(button, nullptr);
  // A gui_button2 carries its own rectangle, which is clicked directly; the canvas buttons
  // elsewhere need Middle.
  hands.Click(button->GetComponent<gui_button2>()->rect);
  EXPECT_TRUE(sc_ads::instance->start_ad_timer.draw) << "the countdown runs";
  EXPECT_EQ(w->current_window, 6) << "the automatic battle is open behind it";
  Seconds(3.2);
  ASSERT_TRUE(StandIn::showing());
  EXPECT_EQ(StandIn::showing()->kind, eng::Ads::Kind::Interstitial);
}

TEST_F(AdsWindowTest, TheCountdownAndTheAdvertPanelTakeTheClicksMeantForTheMapsMoneyButton) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
  Seconds(1);
  OpenTheMapQuietly();
  if (HasFatalFailure()) return;
  eng::Object* input = eng::Object::Find("Input");
  ASSERT_NE(input, nullptr);
  input->SetActive(true);
  hands.Frames(2);
  ASSERT_TRUE(sc_ads::instance->InterstitialAdIsReady());
  eng::UI::PushButton* money = ButtonNamed("map_money_button");
  ASSERT_NE(money, nullptr);
  const eng::Vector2 on_money = Middle(money);
  // Where the close button lies over the money button (window pixels, origin top left).
  const StandIn::Box close = StandIn::CloseButtonRect();
  // The overlap is worked out from the top left, so the button's edges are flipped first. In a
  // window 720 high, a button with y 640 and height 60 spans 20 to 80; a close button from 10 to
  // 50 shares 20 to 50 with it, and the click goes to 35.
  const eng::Rect drawn = money->GetComponent<eng::RectTransform>()->screenRect();
  const float left = std::max(close.x, drawn.x), right = std::min(close.x + close.w, drawn.x + drawn.width);
  const float top = std::max(close.y, static_cast<float>(kH) - (drawn.y + drawn.height));
  const float bottom = std::min(close.y + close.h, static_cast<float>(kH) - drawn.y);
  ASSERT_TRUE(left < right && top < bottom) << "the close button lies over the money button";
  const eng::Vector2 on_close{(left + right) / 2, (top + bottom) / 2};
  // Whether the money window opened; it closes again, so each step stands alone.
  const auto opened = [] {
    eng::Object* w = uiwn_purchases::instance ? uiwn_purchases::instance->gameObject() : nullptr;
    if (!w || !w->activeInHierarchy()) return false;
    w->SetActive(false);
    return true;
  };
  ASSERT_FALSE(opened());

  sc_ads::instance->ShowInterstitialAd(true);
  ASSERT_TRUE(sc_ads::instance->start_ad_timer.draw);
  hands.Frames(1);
  hands.Click(on_money.x, on_money.y);
  EXPECT_FALSE(opened()) << "a click through the countdown";
  Seconds(3.2);
  ASSERT_TRUE(StandIn::showing());
  hands.Click(on_money.x, on_money.y);
  EXPECT_FALSE(opened()) << "a click through the advert";
  Seconds(5.2);
  ASSERT_TRUE(StandIn::closeButtonShown());
  hands.Click(on_close.x, on_close.y);
  EXPECT_FALSE(StandIn::showing());
  EXPECT_FALSE(opened()) << "the close button's click reached the money button";

  // The same point now opens the window, which shows that the earlier clicks were stopped by what
  // lay above the button and did not simply miss it.
  hands.Click(on_money.x, on_money.y);
  EXPECT_TRUE(opened()) << "the map takes clicks again";
}

// The menu's banner strip lies under the countdown's darkening like everything else, and
// the advert itself covers both.
TEST_F(AdsWindowTest, TheCountdownDrawsOverTheMenusBanner) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
  Seconds(1);
  ASSERT_EQ(StandIn::bannerCount(), 1);
  ASSERT_TRUE(sc_ads::instance->InterstitialAdIsReady());
  const StandIn::Box b = StandIn::BannerRect(sc_ads::instance->banner.position);
  // The strip's middle row, away from its caption.
  const auto strip = [&](const eng::Image& img) {
    long long sum = 0;
    int n = 0;
    const int y = static_cast<int>(b.y + b.h / 2);
    for (int x = static_cast<int>(b.x) + 2; x < static_cast<int>(b.x + b.w * 0.3f); x += 2, ++n) {
      const uint32_t p = img.Rgba(x, y);
      sum += (p >> 24) + ((p >> 16) & 255) + ((p >> 8) & 255);
    }
    return n ? static_cast<int>(sum / n) : 0;
  };
  const int before = strip(Capture("ads_banner_menu.png"));
  // The later checks are fractions of this value, so the strip has to be bright enough to start
  // with for a darkening to be seen.
  ASSERT_GT(before, 60) << "the banner is drawn";
  sc_ads::instance->ShowInterstitialAd(true);
  hands.Frames(2);
  ASSERT_TRUE(sc_ads::instance->start_ad_timer.draw);
  EXPECT_LT(strip(Capture("ads_countdown_over_banner.png")), before * 0.4) << "the banner shows through the countdown";
  Seconds(3.2);
  ASSERT_TRUE(StandIn::showing());
  const int advert = strip(Capture("ads_advert_over_banner.png"));
  EXPECT_LT(advert, before * 0.5) << "the banner shows over the advert";
  StandIn::Close();
}

TEST_F(AdsWindowTest, ThePlayersDeathInABattleBringsTheCountdownThenTheAdvert) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
  Seconds(1);
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  Seconds(1);
  auto* player = eng::Runtime::Get().FindObjectOfType<sc_player>();
  ASSERT_NE(player, nullptr);
  const int before = Brightness(Capture("ads_battle_before.png"));
  player->PlayerDeath();
  // The countdown comes some time after the death, not with it. At 3.1 s it has just begun, which
  // is why the caption below still shows its first number.
  Seconds(3.1);
  ASSERT_TRUE(sc_ads::instance->start_ad_timer.draw);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_FALSE(sc_info_simple::gui_enable);
  auto* overlay = sc_ads::instance->start_ad_timer.ad_starting_gui.get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Caption(), " 3");
  const eng::Image countdown = Capture("ads_countdown_battle.png");
  // The limit is relative to the same battle before the death: a picture that measured 300 has to
  // fall below 120.
  EXPECT_LT(Brightness(countdown), before * 0.4) << "the screen is darkened";
  Seconds(3);
  ASSERT_TRUE(StandIn::showing());
  EXPECT_EQ(StandIn::showing()->kind, eng::Ads::Kind::Interstitial);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  Capture("ads_advert_panel_battle.png");
}

}  // namespace BANNERET_UNIT
