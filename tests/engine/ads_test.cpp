// The advert stand-in: loads after a delay or no fill, the full-screen panel's completion
// (watched, skipped, headless), shows of what is not loaded, listeners that are gone.
#include "engine/ads/ads.h"

#include <gtest/gtest.h>

#include "engine/core/fields.h"
#include "engine/io/settings.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace Ads = eng::Ads;
using Ads::ShowCompletion;

class ad_listener : public eng::Behaviour, public Ads::IInitializationListener, public Ads::ILoadListener,
                    public Ads::IShowListener {
  ENG_COMPONENT(ad_listener, eng::Behaviour)
 public:
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("init"); }
  void OnInitializationFailed(const std::string&) override { heard.push_back("init failed"); }
  void OnAdsAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
  void OnAdsFailedToLoad(const std::string& p, const std::string&) override { heard.push_back("load failed " + p); }
  void OnShowFailure(const std::string& p, const std::string&) override { heard.push_back("show failed " + p); }
  void OnShowStart(const std::string& p) override { heard.push_back("start " + p); }
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string& p, ShowCompletion c) override {
    // Any result other than Completed is written down as skipped.
    heard.push_back((c == ShowCompletion::Completed ? "completed " : "skipped ") + p);
  }
  static void Reflect(eng::TypeBuilder<ad_listener>&) {}
};
ENG_DEFINE_COMPONENT(ad_listener)

class AdsStandInTest : public test::EngineTest {
 protected:
  // One frame is run so that the init message has arrived by the time the listener is returned.
  // Tests that compare the whole list clear it first.
  ad_listener* Listener() {
    auto* l = Make("listener")->AddComponent<ad_listener>();
    Ads::Advertisement::Initialize("game", true, l);
    Frames(1);
    return l;
  }
};

TEST_F(AdsStandInTest, EnginePlacementLoadsShowsAndEndsAsTheCaseSays) {
  struct Case {
    const char* name;
    bool no_fill;
    double watch;       // seconds the panel stays before Close (< 0: never closed, headless end)
    std::vector<std::string> want;  // after init
  };
  const std::vector<Case> cases = {
      {"watched to the close button", false, 5.2, {"loaded rewardedVideo", "start rewardedVideo", "completed rewardedVideo"}},
      {"closed early", false, 1, {"loaded rewardedVideo", "start rewardedVideo", "skipped rewardedVideo"}},
      {"headless end", false, -1, {"loaded rewardedVideo", "start rewardedVideo", "completed rewardedVideo"}},
      {"no fill", true, 0, {"load failed rewardedVideo", "show failed rewardedVideo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh runtime, so no listener, load or panel of the case before can
    // add to the list. That is also why the listener is made inside the loop.
    eng::Runtime::Reset();
    eng::Settings::SetInt("ads_no_fill", c.no_fill ? 1 : 0);
    ad_listener* l = Listener();
    ASSERT_EQ(l->heard, std::vector<std::string>{"init"});
    l->heard.clear();
    Ads::Advertisement::Load("rewardedVideo", l);
    Frames(40);  // 0.4 s: not yet
    // A load without fill may report its failure early, so only the filled cases must still be
    // silent here.
    EXPECT_TRUE(l->heard.empty() || c.no_fill);
    // Together with the 40 frames before, this makes 0.6 s, enough for the load to have ended
    // either way.
    Frames(20);
    Ads::Advertisement::Show("rewardedVideo", l);
    Frames(1);
    if (c.watch >= 0) {
      // Five frames of 0.2 s make a second: 5.2 gives 26 frames and 1 gives 5. The close button is
      // expected from 5 s on, so only the first case sees it.
      Frames(static_cast<int>(c.watch * 5), 0.2);
      EXPECT_EQ(Ads::StandIn::closeButtonShown(), c.watch >= 5);
      Ads::StandIn::Close();
    } else {
      // Close is not called here; the panel has to end by itself after the set number of frames,
      // and it counts as completed.
      Frames(Ads::StandIn::options().headless_frames + 1);
    }
    Frames(1);
    EXPECT_EQ(l->heard, c.want);
    EXPECT_FALSE(Ads::StandIn::showing());
  }
}

TEST_F(AdsStandInTest, AShownPlacementMustLoadAgainAndOneAdvertShowsAtATime) {
  ad_listener* l = Listener();
  Ads::Advertisement::Load("video", l);
  Ads::Advertisement::Load("rewardedVideo", l);
  Frames(60);
  l->heard.clear();
  Ads::Advertisement::Show("video", l);
  Ads::Advertisement::Show("rewardedVideo", l);  // the panel is taken
  Frames(1);
  // The kind is read through this pointer on the next line, so the test must stop here if no panel
  // is up.
  ASSERT_TRUE(Ads::StandIn::showing());
  EXPECT_EQ(Ads::StandIn::showing()->kind, Ads::Kind::Interstitial);
  Ads::StandIn::Close();
  Ads::Advertisement::Show("video", l);  // shown once, so no longer loaded
  Frames(1);
  // The video is closed after a single frame and still counts as completed, unlike a rewarded
  // advert closed early, which is skipped.
  EXPECT_EQ(l->heard, (std::vector<std::string>{"start video", "show failed rewardedVideo", "completed video",
                                                "show failed video"}));
}

TEST_F(AdsStandInTest, ADestroyedListenerHearsNothing) {
  ad_listener* l = Listener();
  Ads::Advertisement::Load("video", l);
  // The listener goes while its load is still pending. The 80 frames run 0.8 s, past the delay,
  // and a pending count of 0 shows that the load was finished and not left waiting.
  eng::Destroy(l->gameObject());
  Frames(80);  // the callback comes and finds no listener
  EXPECT_EQ(Ads::StandIn::pendingCount(), 0);
}

TEST_F(AdsStandInTest, SdkAdvertsLoadShowAndRewardOnlyWhenWatched) {
  Ads::Sdk::Initialize(nullptr);
  Frames(1);
  struct Case {
    bool no_fill;
    bool watch;
    int rewards, closes;
  };
  for (const Case& c : std::vector<Case>{{false, true, 1, 1}, {false, false, 0, 1}, {true, true, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.no_fill << c.watch);
    eng::Settings::SetInt("ads_no_fill", c.no_fill ? 1 : 0);
    std::shared_ptr<Ads::Sdk::RewardedAd> ad;
    std::string error;
    // The callback writes to locals by reference, so the frames that deliver it must run before
    // this pass of the loop ends.
    Ads::Sdk::RewardedAd::Load("unit", {}, [&](std::shared_ptr<Ads::Sdk::RewardedAd> a, std::optional<Ads::Sdk::AdError> e) {
      ad = a;
      if (e) error = e->message;
    });
    Frames(60);
    EXPECT_EQ(ad == nullptr, c.no_fill);
    EXPECT_EQ(error.empty(), !c.no_fill);
    // Without fill there is no advert to show, so the case ends with the error check and its
    // counts are not used.
    if (!ad) continue;
    int rewards = 0, closes = 0;
    ad->OnAdFullScreenContentClosed = [&] { ++closes; };
    ASSERT_TRUE(ad->CanShowAd());
    ad->Show([&](const Ads::Sdk::Reward&) { ++rewards; });
    // Showing uses the advert up at once, before any frame has run.
    EXPECT_FALSE(ad->CanShowAd());
    // 26 frames of 0.2 s make 5.2 s, long enough for the reward; 2 frames make 0.4 s, which is
    // not.
    Frames(c.watch ? 26 : 2, 0.2);
    Ads::StandIn::Close();
    // No frame is run after Close, so the reward and the closing must have been reported by the
    // time it returns. The closing is reported once whether or not the advert was watched.
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(closes, c.closes);
  }
}

TEST_F(AdsStandInTest, BannerShowsOnceLoadedAndGoesWhenDestroyed) {
  Ads::Sdk::Initialize(nullptr);
  Frames(1);
  auto banner = std::make_unique<Ads::Sdk::BannerView>("banner", Ads::BannerPosition::Bottom);
  banner->LoadAd({});
  // Asking for the load shows nothing yet; the banner appears only after the delay.
  EXPECT_EQ(Ads::StandIn::bannerCount(), 0);
  Frames(60);
  EXPECT_EQ(Ads::StandIn::bannerCount(), 1);
  banner->Destroy();
  // The banner is gone as soon as Destroy returns, with no frame in between.
  EXPECT_EQ(Ads::StandIn::bannerCount(), 0);
  banner.reset();
  Frames(2);
  EXPECT_FALSE(eng::Object::Find("AdvertStandIn"));
}

}  // namespace BANNERET_UNIT
