// The advert manager over the engine's stand-in: the countdown before an advert, readiness,
// the fallback order, scene entries and banners, reloads; the rewards and the money window;
// the older components; the loading-screen promotion.
#include <gtest/gtest.h>

#include "ads/ads_show.h"
#include "ads/sc_ad_starting_gui.h"
#include "ads/sc_ads.h"
#include "ads/sc_ads_reward.h"
#include "ads/sc_game_ads.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "campaign/map/sc_global_game.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace StandIn = eng::Ads::StandIn;
using M_Ads::EnumAdCondition;
using M_Ads::sc_ad_starting_gui;
using M_Ads::sc_ads;
using M_Ads::sc_ads_reward;

// Two empty scenes are enough here, since the tests only need scene indexes and scene changes.
// overlay belongs to the latest Manager() call; after a Runtime::Reset it must not be read until
// Manager() has run again.
class AdsManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A static flag that a countdown sets to false. It is set back both here and in TearDown,
    // because a test may end while a countdown is still running and would otherwise leave widgets
    // off for the next one.
    sc_info_simple::gui_enable = true;
    eng::SceneManager::Register("ads_scene_a", [] {});
    eng::SceneManager::Register("ads_scene_b", [] {});
    eng::SceneManager::LoadScene("ads_scene_a");
  }
  void TearDown() override {
    sc_info_simple::gui_enable = true;
    EngineTest::TearDown();
  }
  // The manager as the menu holds it, with its overlay on the first child.
  sc_ads* Manager(bool ready = true, const std::function<void(sc_ads&)>& set = {}) {
    eng::Object* o = Make("Ads");
    // The object stays inactive while it is put together, so that set has changed the manager's
    // fields before the object is first active.
    o->SetActive(false);
    eng::Object* child = Make("AdStartingGui", &o->transform());
    child->SetActive(false);
    overlay = child->AddComponent<sc_ad_starting_gui>();
    auto* ads = o->AddComponent<sc_ads>();
    if (set) set(*ads);
    o->SetActive(true);
    // A default frame is 0.01 s, so this is 0.7 s, enough for a load of 0.5 s that starts in the
    // first frames.
    if (ready) Frames(70);  // initialised and both kinds loaded
    return ads;
  }
  sc_ad_starting_gui* overlay = nullptr;
};

TEST_F(AdsManagerTest, DeathCountdownPausesShowsTheSecondsThenOpensTheAdvertWithTheGameRunning) {
  sc_ads* ads = Manager();
  ASSERT_EQ(ads->engine_inter_condition, EnumAdCondition::IsReady);
  auto* player = Make("player")->AddComponent<sc_player>();
  eng::Time::SetTimeScale(0.5f);  // the map had its own speed: the end of a countdown runs at 1
  player->PlayerDeath();
  Frames(590);  // 3 s of game time at half speed
  EXPECT_FALSE(ads->start_ad_timer.draw);
  // So far 590 * 0.01 s * 0.5 = 2.95 s of game time have passed. These 15 frames bring it to 3.025
  // s, just past the wait after a death.
  Frames(15);
  ASSERT_TRUE(ads->start_ad_timer.draw);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_TRUE(eng::AudioListener::pause);
  EXPECT_FALSE(sc_info_simple::gui_enable);
  ASSERT_TRUE(overlay->gameObject()->activeSelf());
  // The frames add up over the rows: 0.4 s, 0.9 s and 1.9 s into the countdown leave about 2.6,
  // 2.1 and 1.1 s, shown as 3, 2 and 1. The caption is thus the nearest whole second; rounding up
  // would still show 3 at 0.9 s. The time scale is 0 meanwhile, so the countdown has to run on
  // unscaled time.
  struct Step {
    int frames;  // of 0.1 s
    const char* caption;
  };
  EXPECT_EQ(overlay->Caption(), " 3");
  for (const Step& s : std::vector<Step>{{4, " 3"}, {5, " 2"}, {10, " 1"}}) {
    Frames(s.frames, 0.1);
    EXPECT_EQ(overlay->Caption(), s.caption) << s.frames;
  }
  EXPECT_FALSE(StandIn::showing());
  // Brings the countdown to 3.1 s, past its three seconds.
  Frames(12, 0.1);
  ASSERT_TRUE(StandIn::showing());
  EXPECT_EQ(StandIn::showing()->kind, eng::Ads::Kind::Interstitial);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(eng::AudioListener::pause);
  EXPECT_TRUE(sc_info_simple::gui_enable);
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(AdsManagerTest, ARequestWhileNothingIsReadyChangesNothing) {
  for (bool rewarded : {false, true}) {
    SCOPED_TRACE(rewarded);
    // A second manager in the same run removes itself, so each pass needs a fresh runtime for its
    // own manager to be the one tested.
    eng::Runtime::Reset();
    eng::SceneManager::LoadScene("ads_scene_a");
    sc_ads* ads = Manager(false);
    Frames(2);  // initialised, nothing loaded yet
    // The argument true asks for the countdown before the advert; with false, as in the reward
    // tests, the advert opens without one. Here not even the countdown may start, as it would stop
    // the game for nothing.
    rewarded ? ads->ShowRewardedAd(true) : ads->ShowInterstitialAd(true);
    EXPECT_FALSE(ads->start_ad_timer.draw);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
  }
}

// The two choices are made at different times. The countdown starts because a ready engine
// placement counts as readiness too; at its end only_sdk_ads rules that placement out and the SDK
// has nothing to show. The interstitial path then logs one error, the rewarded path none.
TEST_F(AdsManagerTest, OnlySdkWithOnlyTheEnginePlacementReadyEndsTheCountdownWithoutAnAdvert) {
  struct Case {
    bool rewarded;
    int errors;
  };
  for (const Case& c : std::vector<Case>{{false, 1}, {true, 0}}) {
    SCOPED_TRACE(c.rewarded);
    eng::Runtime::Reset();
    // The errors are counted per case, so lines from the previous pass must go.
    log.clear();
    eng::SceneManager::LoadScene("ads_scene_a");
    sc_ads* ads = Manager(true, [](sc_ads& a) { a.sdk_ads.only_sdk_ads = true; });
    // The SDK's adverts are gone (shown elsewhere, say); the engine's are ready.
    ads->interstitialAd = nullptr;
    ads->rewardedAd = nullptr;
    c.rewarded ? ads->ShowRewardedAd(true) : ads->ShowInterstitialAd(true);
    ASSERT_TRUE(ads->start_ad_timer.draw);
    Frames(31, 0.1);
    EXPECT_FALSE(ads->start_ad_timer.draw);
    EXPECT_FALSE(StandIn::showing());
    EXPECT_EQ(LogCount("error: Interstitial ad is not ready yet."), c.errors);
  }
}

TEST_F(AdsManagerTest, ReadinessIsTestedOnlyWhenTheCountdownStarts) {
  sc_ads* ads = Manager(true, [](sc_ads& a) { a.engine_ads.only_engine_ads = true; });
  ads->ShowInterstitialAd(true);
  // Changes only the manager's own note of readiness. A second test of it at the end of the
  // countdown would find None and open nothing.
  ads->engine_inter_condition = EnumAdCondition::None;  // no longer ready mid-countdown
  Frames(31, 0.1);
  ASSERT_TRUE(StandIn::showing());  // the placement is still loaded in the service
  EXPECT_TRUE(StandIn::showing()->engine);
}

TEST_F(AdsManagerTest, TheFirstFrameIsASceneEntryAndBannersFollowTheScenes) {
  const int a = eng::SceneManager::IndexOf("ads_scene_a");
  const int b = eng::SceneManager::IndexOf("ads_scene_b");
  sc_ads* ads = Manager(false, [&](sc_ads& m) {
    m.ads_scenes = {a};
    m.banner.scenes = {a};
    // Without this the manager would go with its scene at the first LoadScene below, and the
    // banner checks would say nothing about how it follows scene changes.
    m.gameObject()->SurviveSceneChanges();
  });
  // No scene has changed since the manager was made, yet the first frame must record the scene it
  // finds, as that is what makes it count as an entry.
  Frames(1);
  EXPECT_EQ(ads->current_scene, a);
  // Asked before anything loaded: it falls to the engine service and fails without effect.
  Frames(1);
  EXPECT_FALSE(StandIn::showing());
  EXPECT_TRUE(LogHas("loading the placement video"));
  Frames(70);
  ASSERT_TRUE(ads->bannerView);
  EXPECT_EQ(StandIn::bannerCount(), 1);
  eng::SceneManager::LoadScene("ads_scene_b");
  Frames(1);
  EXPECT_FALSE(ads->bannerView);
  // The count is taken from the service, so it shows that the banner is really gone and not just
  // forgotten by the manager.
  EXPECT_EQ(StandIn::bannerCount(), 0);
  eng::SceneManager::LoadScene("ads_scene_a");
  Frames(70);
  ASSERT_TRUE(ads->bannerView);
  EXPECT_EQ(ads->bannerView->loadCount(), 1);  // a new view
  EXPECT_EQ(StandIn::bannerCount(), 1);
  (void)b;
}

TEST_F(AdsManagerTest, AFailedEngineLoadOrShowIsLoadedAgainAtOnce) {
  eng::Settings::SetInt("ads_no_fill", 1);
  sc_ads* ads = Manager(false);
  Frames(60);  // the first load fails after its 0.5 s
  // The two counts are compared instead of checked against fixed numbers: what matters is that
  // another load began within the next 0.6 s, not how many there were by then.
  const int first = LogCount("loading the placement rewardedVideo");
  EXPECT_GE(first, 1);
  Frames(60);
  EXPECT_GT(LogCount("loading the placement rewardedVideo"), first);
  EXPECT_EQ(ads->engine_reward_condition, EnumAdCondition::None);
  eng::Settings::SetInt("ads_no_fill", 0);
  // Nothing asks for a load here. The manager's own repeated loading has to bring the advert once
  // loads can succeed again.
  Frames(70);
  EXPECT_EQ(ads->engine_reward_condition, EnumAdCondition::IsReady);
}

TEST_F(AdsManagerTest, AManagerInALaterSceneRemovesItselfAndTheFirstGoesOn) {
  sc_ads* first = Manager();
  first->gameObject()->SurviveSceneChanges();
  eng::SceneManager::LoadScene("ads_scene_b");
  Frames(1);
  // This call also points overlay at the copy's child, so overlay is of no use for the first
  // manager from here on.
  Manager(false);  // the menu's copy, met again
  Frames(2);
  EXPECT_EQ(sc_ads::instance.get(), first);
  // One line in the log means that the copy removed itself before it initialised the service a
  // second time.
  EXPECT_EQ(LogCount("Advertisement: initialising game"), 1);
  int managers = 0;
  for (const auto& o : eng::Runtime::Get().objects()) managers += o && o->GetComponent<sc_ads>() != nullptr;
  EXPECT_EQ(managers, 1);
}

TEST_F(AdsManagerTest, CallersDoNothingWithoutAManager) {
  auto* player = Make("player")->AddComponent<sc_player>();
  // Called directly, where the first test goes through PlayerDeath and its wait of 3 s.
  player->ShowDeathAdvert();
  Frames(2);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(StandIn::showing());
}

// ---- rewards ----

class AdsRewardTest : public AdsManagerTest {
 protected:
  // The money window under a canvas-less parent: badge, free-money button, texts.
  uiwn_purchases* Window(bool active) {
    eng::Object* w = Make("uiwn_purchases");
    w->SetActive(false);
    auto* money = Make("money", &w->transform())->AddComponent<eng::UI::Text>();
    // The badge is the parent of the amount's text, and BadgeShown relies on that: it reads the
    // parent's active state, while the text itself stays active throughout.
    eng::Object* badge = Make("badge", &w->transform());
    badge->SetActive(false);
    auto* add = Make("add", &badge->transform())->AddComponent<eng::UI::Text>();
    auto* free = Make("free", &w->transform())->AddComponent<eng::UI::PushButton>();
    auto* win = w->AddComponent<uiwn_purchases>();
    win->text_money = money;
    win->text_money_add = add;
    win->button_free_money = free;
    w->SetActive(active);
    return win;
  }
  sc_ads_reward* Holder() {
    auto* r = Make("AdsReward")->AddComponent<sc_ads_reward>();
    // Bound by method name, so a rename of RewardInPurchases has to be made in this string as
    // well; the compiler will not point it out.
    r->reward_event.AddBound(r, "RewardInPurchases");
    return r;
  }
  sc_global_game* Map(sc_info*& info) {
    eng::Object* io = Make("Info");
    // Neither this object nor GlobalGame is ever activated. The tests use them as plain data,
    // which is why the links between them and the instance are set by hand.
    io->SetActive(false);
    info = io->AddComponent<sc_info>();
    eng::Object* g = Make("GlobalGame");
    g->SetActive(false);
    auto* game = g->AddComponent<sc_global_game>();
    auto* label = Make("lab_money_add")->AddComponent<gui_label>();
    // Starts disabled, so that finding it enabled later proves a reward was announced on the map.
    label->SetEnabled(false);
    game->lab_money_add = label;
    game->script_info = info;
    info->script_global_game = game;
    sc_global_game::instance = game;
    return game;
  }
  // Offers the one product that stands for free money. A reward earned in the menu shows up as an
  // entry in cp, the list whose size the tests check.
  sc_info_simple* Profile() {
    eng::Object* o = Make("InfoSimple");
    o->SetActive(false);
    auto* s = o->AddComponent<sc_info_simple>();
    auto p = std::make_shared<ClassRewardProduct>();
    p->id = M_Ads::kFreeMoneyProduct;
    p->consume = true;
    s->p.push_back(p);
    return s;
  }
  static bool BadgeShown(uiwn_purchases* w) { return w->text_money_add->transform()->parent()->gameObject()->activeSelf(); }
};

// On the map the 1000 goes straight into the campaign's money, and the window only decides whether
// its badge or the map's label announces it. In the menu there is no campaign to pay: an open
// window leaves one pending purchase, and with the window closed nothing is paid or kept.
TEST_F(AdsRewardTest, AWatchedRewardPaysWhereThePlayerIs) {
  struct Case {
    const char* name;
    bool map, window_open;
    int money, pending;
    bool badge, map_label;
    bool skip = false;  // closed before its close button: the engine's advert still pays
  };
  const std::vector<Case> cases = {
      {"map, window open", true, true, 1000, 0, true, false},
      {"map, window closed (help toast)", true, false, 1000, 0, false, true},
      {"menu, window open", false, true, 0, 1, true, false},
      {"menu, window closed", false, false, 0, 0, false, false},
      {"map, window open, skipped", true, true, 1000, 0, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    eng::SceneManager::LoadScene("ads_scene_a");
    sc_info* info = nullptr;
    sc_global_game* map = c.map ? Map(info) : nullptr;
    sc_info_simple* profile = Profile();
    sc_ads* ads = Manager(true, [](sc_ads& a) { a.engine_ads.only_engine_ads = true; });
    Holder();
    uiwn_purchases* w = Window(true);
    w->script_info = info;
    w->script_info_simple = profile;
    Frames(1);
    // The window is closed after a frame in the open state, not created closed, so the case is one
    // of a player who has left it.
    if (!c.window_open) w->gameObject()->SetActive(false);
    ads->ShowRewardedAd(false);  // through the engine service
    Frames(1);
    ASSERT_TRUE(StandIn::showing());
    if (c.skip) StandIn::Close();
    // A headless advert ends by itself after headless_frames; the two extra frames let the reward
    // arrive.
    Frames(StandIn::options().headless_frames + 2);
    EXPECT_EQ(info ? info->money : 0, c.money);
    EXPECT_EQ(static_cast<int>(profile->cp.size()), c.pending);
    EXPECT_EQ(BadgeShown(w), c.badge);
    if (c.badge) {
      EXPECT_EQ(w->text_money_add->text, "+1000");
    }
    if (map) {
      EXPECT_EQ(map->lab_money_add->enabled(), c.map_label);
    }
  }
}

// The rewards come at 0 s and 1 s. The badge is still there at 2.9 s and gone at 3.1 s, so the
// second reward does not restart the three seconds; if it did, the badge would stay until 4 s.
TEST_F(AdsRewardTest, TwoQuickRewardsBothPayAndTheBadgeHidesThreeSecondsAfterTheFirst) {
  sc_info* info = nullptr;
  Map(info);
  sc_ads_reward* holder = Holder();
  uiwn_purchases* w = Window(true);
  w->script_info = info;
  Frames(1);
  holder->Reward();
  Frames(10, 0.1);
  holder->Reward();
  EXPECT_EQ(info->money, 2000);
  Frames(19, 0.1);
  EXPECT_TRUE(BadgeShown(w));
  Frames(2, 0.1);
  EXPECT_FALSE(BadgeShown(w));
}

TEST_F(AdsRewardTest, TheFreeMoneyButtonShowsOnlyWhileARewardedAdvertIsReady) {
  // Readiness is the test's: no engine service, and the SDK's loads fail once.
  StandIn::options().engine_supported = false;
  eng::Settings::SetInt("ads_no_fill", 1);
  sc_ads* ads = Manager(false);
  uiwn_purchases* w = Window(true);
  eng::Object* button = w->button_free_money->gameObject();
  Frames(1);
  EXPECT_FALSE(button->activeSelf());
  ads->engine_reward_condition = EnumAdCondition::IsReady;  // ready before the first look
  Frames(9, 0.1);
  EXPECT_FALSE(button->activeSelf());
  Frames(2, 0.1);  // the look 1 s after the start
  EXPECT_TRUE(button->activeSelf());
  w->ButtonFreeMoney();  // a countdown starts; the button hides until the next look finds one
  EXPECT_TRUE(ads->start_ad_timer.draw);
  EXPECT_FALSE(button->activeSelf());
  // Ends the countdown begun by the press, so that no advert opens during the frames that follow.
  ads->StopAdTimer();
  ads->engine_reward_condition = EnumAdCondition::None;
  // The looks fall at about 1, 6 and 11 s. These 5.2 s take the clock from about 1.1 s to 6.3 s,
  // past a look that finds nothing ready; the 50 frames further down pass the one at 11 s.
  Frames(52, 0.1);
  EXPECT_FALSE(button->activeSelf());
  ads->engine_reward_condition = EnumAdCondition::IsReady;
  Frames(50, 0.1);  // the looks every 5 s
  EXPECT_TRUE(button->activeSelf());
}

// ---- the older components ----

class AdsOlderTest : public AdsRewardTest {
 protected:
  // Either map or game may be null, or both, as in the menu. The fields are set before the object
  // is first active, the prompt starts hidden and the money button starts shown. A caller that
  // needs a profile sets it afterwards.
  AdsShow* Scheduler(sc_global_game* map, sc_game* game) {
    eng::Object* o = Make("AdsShow");
    o->SetActive(false);
    window = Make("prompt");
    window->SetActive(false);
    money_button = Make("button_money");
    auto* s = o->AddComponent<AdsShow>();
    s->script_global_game = map;
    s->script_game = game;
    s->show_window = window;
    s->button_money = money_button;
    o->SetActive(true);
    return s;
  }
  eng::Object* window = nullptr;
  eng::Object* money_button = nullptr;
};

TEST_F(AdsOlderTest, TheSchedulerCountsPlayTimeToItsPrompts) {
  auto* game = Make("Game")->AddComponent<sc_game>();
  AdsShow* s = Scheduler(nullptr, game);
  Frames(1);
  // The default of -1 tells a missing key from a stored 0, the value found once the prompt has
  // opened.
  EXPECT_EQ(eng::Settings::GetInt("show", -1), 1);
  Frames(99);  // the first look is 1 s after the first frame
  EXPECT_FALSE(s->internet);
  Frames(2);
  EXPECT_TRUE(s->internet);
  Frames(990);
  EXPECT_FALSE(window->activeSelf());
  Frames(20);
  ASSERT_TRUE(window->activeSelf());  // 10 s of play after the look
  EXPECT_EQ(eng::Settings::GetInt("show", -1), 0);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  s->ButtonPressed();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // The count starts again after the answer, with a longer wait: nothing after 19.9 s, the prompt
  // by 20.1 s.
  Frames(1990);
  EXPECT_FALSE(window->activeSelf());
  Frames(20);
  EXPECT_TRUE(window->activeSelf());  // and 20 s later
}

// Each case stops the count in its own way. The slowed one shows that half speed does not count at
// half rate but not at all; the other that a paused map stops it even with the time scale at 1.
TEST_F(AdsOlderTest, NothingCountsWhileTheGameStandsStill) {
  struct Case {
    const char* name;
    float time_scale;
    bool map_paused;
  };
  for (const Case& c : std::vector<Case>{{"slowed", 0.5f, false}, {"map paused", 1, true}}) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    sc_info* info = nullptr;
    sc_global_game* map = Map(info);
    map->pause = c.map_paused;
    AdsShow* s = Scheduler(map, nullptr);
    // 1.1 s, past the look at 1 s after which the count can begin. The 5000 frames below are 50 s,
    // five times the wait for a first prompt, so a running count could not go unnoticed.
    Frames(110);
    eng::Time::SetTimeScale(c.time_scale);
    const float counted = s->temp_timer;
    Frames(5000);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(s->temp_timer, counted);
  }
}

TEST_F(AdsOlderTest, ASecondPauseWhileThePromptIsOpenKeepsTheGameRunningAfterTheAnswer) {
  auto* game = Make("Game")->AddComponent<sc_game>();
  AdsShow* s = Scheduler(nullptr, game);
  Frames(110);
  s->Show();
  ASSERT_EQ(eng::Time::timeScale(), 0);
  // The game already stands at 0 here. A pause that remembered the speed it found would now
  // remember 0, and the answer would leave the game standing.
  s->ShowButtonReward();  // the free-money button still takes presses
  s->ButtonPressed();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(eng::AudioListener::volume, 1);
  EXPECT_FALSE(game->pause);
}

TEST_F(AdsOlderTest, ARewardedAdvertPaysByScene) {
  for (bool on_map : {true, false}) {
    SCOPED_TRACE(on_map);
    eng::Runtime::Reset();
    sc_info* info = nullptr;
    sc_global_game* map = on_map ? Map(info) : nullptr;
    sc_info_simple* profile = Profile();
    sc_ads* ads = Manager();  // initialises the engine service
    (void)ads;
    auto* demo = Make("AdsDemo")->AddComponent<AdsDemoScript>();
    // The older components do not load through the manager, so the rewarded placement is requested
    // here by its id; the 120 frames below give it time to load.
    demo->AdvertisementLoad(demo->ENGINE_ADS_reward_id);
    AdsShow* s = Scheduler(map, nullptr);
    s->script_info_simple = profile;
    s->activate = false;  // no prompts of its own in between
    Frames(120);
    s->ShowButtonReward();
    s->ButtonPressed();
    Frames(StandIn::options().headless_frames + 3);
    // The older reward is 500 on the map, half of what the money window pays. In the menu it
    // becomes one pending purchase instead.
    EXPECT_EQ(info ? info->money : 0, on_map ? 500 : 0);
    EXPECT_EQ(static_cast<int>(profile->cp.size()), on_map ? 0 : 1);
    if (!on_map) continue;
    EXPECT_TRUE(map->lab_money_add->enabled());
    EXPECT_FALSE(money_button->activeSelf());
    // The button rests for 30 s after the reward: still hidden after about 29.5 s, back after
    // about 30.5 s.
    Frames(2950);
    EXPECT_FALSE(money_button->activeSelf());
    Frames(100);
    EXPECT_TRUE(money_button->activeSelf());  // 30 s later
  }
}

TEST_F(AdsOlderTest, AMoneyButtonPaysOnlineWithoutAnAdvertAndRestsAMinute) {
  sc_info* info = nullptr;
  Map(info);
  auto* b = Make("ButtonMoney")->AddComponent<ButtonMoney>();
  b->script_info = info;
  Frames(1);
  ASSERT_TRUE(b->enabled());
  b->Show();
  EXPECT_EQ(info->money, 500);
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(StandIn::showing());
  // 59.9 s after the press; the next 20 frames cross the full minute.
  Frames(5990);
  EXPECT_FALSE(b->enabled());
  Frames(20);
  EXPECT_TRUE(b->enabled());
}

// The connection is tested on the first frame. Its return does not enable the button later, and
// even a direct call of Show leaves intrnetAn false.
TEST_F(AdsOlderTest, AMoneyButtonOfflineOnItsFirstFrameStaysDisabled) {
  eng::Device::Headless::SetReachability(eng::Device::Reachability::NotReachable);
  auto* b = Make("ButtonMoney")->AddComponent<ButtonMoney>();
  Frames(1);
  EXPECT_FALSE(b->enabled());
  eng::Device::Headless::SetReachability(eng::Device::Reachability::ViaLocalAreaNetwork);
  Frames(100);
  b->Show();
  EXPECT_FALSE(b->intrnetAn);
}

// ---- the promotion ----

class PromotionTest : public test::EngineTest {
 protected:
  // Returns the object still inactive, so the caller decides when the loading screen begins. game
  // and button go together by index: button[1] is the install button of game[1].
  sc_game_ads* Promotion(bool demo) {
    if (demo) Make("AdsDemo")->AddComponent<AdsDemoScript>();
    eng::Object* o = Make("GameAds");
    o->SetActive(false);
    auto* p = o->AddComponent<sc_game_ads>();
    for (int i = 0; i < 2; ++i) {
      eng::Object* g = Make("game_" + std::to_string(i));
      g->SetActive(false);
      p->game.push_back(g);
      p->button.push_back(Make("install_" + std::to_string(i))->AddComponent<gui_button_link>());
    }
    return p;
  }
  // How many of `runs` loading screens showed a promotion.
  int Shown(int runs, bool demo) {
    int shown = 0;
    for (int i = 0; i < runs; ++i) {
      // Drops the objects but not the stored settings, so "more_games" holds for all runs and the
      // counters of shown promotions add up from one run to the next.
      eng::Runtime::Reset();
      sc_game_ads* p = Promotion(demo);
      p->gameObject()->SetActive(true);
      Frames(1);
      for (auto& g : p->game) shown += g->activeSelf();
    }
    return shown;
  }
};

TEST_F(PromotionTest, PromotesOnlyWhenAllowedAndAtMostThreeTimesAGame) {
  EXPECT_EQ(Shown(30, true), 0);  // "more_games" missing
  eng::Settings::SetInt("more_games", 3);
  EXPECT_EQ(Shown(30, false), 0);  // no AdsDemo
  // The game is drawn by chance, so there are far more runs than the six shows expected. Once both
  // counters stand at 3, further runs add nothing.
  EXPECT_EQ(Shown(200, true), 6);  // two games, three times each
  EXPECT_EQ(eng::Settings::GetInt("count_game_link0"), 3);
  EXPECT_EQ(eng::Settings::GetInt("count_game_link1"), 3);
}

TEST_F(PromotionTest, APressedInstallButtonEndsThatGamesPromotion) {
  eng::Settings::SetInt("more_games", 3);
  sc_game_ads* p = Promotion(true);
  p->gameObject()->SetActive(true);
  // This screen may itself promote game 0 and use up one of its three shows, which is why the last
  // check allows fewer than 3.
  Frames(1);
  p->button[1]->down_pressed = true;
  // Called directly, so the press set above is handled without a frame in between. It puts the
  // counter straight to the limit of 3, the same state as after three shows.
  p->Update();
  EXPECT_EQ(eng::Settings::GetInt("count_game_link1"), 3);
  // Only game 0 is promoted from now on; a draw of game 1 ends without another try.
  EXPECT_LE(Shown(200, true), 3);
}

}  // namespace BANNERET_UNIT
