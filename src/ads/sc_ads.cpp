/*
 * Serves interstitials, rewarded adverts and banners from two sources, the SDK and the engine's
 * advert service. Awake keeps a single manager, Start initialises both sources, and each answers
 * with a callback that loads its first adverts. SDK readiness is asked of the loaded advert
 * objects, while the engine service's readiness is remembered in two condition fields that its
 * listener calls update. Update handles scene entries and the countdown, which ends in the same
 * Show methods called without a timer. An advert that has been shown is replaced by loading the
 * next, and rewards from both sources go to sc_ads_reward::instance.
 */
#include "ads/sc_ads.h"

#include <algorithm>

#include "ads/sc_ad_starting_gui.h"
#include "ads/sc_ads_reward.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace M_Ads {

namespace Ads = eng::Ads;
namespace Sdk = eng::Ads::Sdk;

namespace {
bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
Sdk::AdRequest Request() { return Sdk::AdRequest{{sc_ads::kKeyword}}; }
}  // namespace

void sc_ads::Awake() {
  // A later scene may bring its own manager. The first one stays, and the newcomer removes its
  // whole object before it can take over the instance.
  if (instance && instance.get() != this) {
    eng::Destroy(gameObject());
    return;
  }
  gameObject()->SurviveSceneChanges();
  instance = this;
  LoadAdTimer();
}

void sc_ads::OnDestroy() {
  // The test matters for a destroyed duplicate: without it, its end would clear the reference to
  // the surviving manager.
  if (instance.get() == this) instance = nullptr;
}

void sc_ads::LoadAdTimer() {
  eng::Transform& t = gameObject()->transform();
  // Only the child at index 0 is looked at, so the overlay has to stay first. With no child or no
  // such component the reference is empty, and the countdown runs without a display.
  start_ad_timer.ad_starting_gui =
      t.childCount() > 0 ? t.GetChild(0)->gameObject()->GetComponent<sc_ad_starting_gui>() : nullptr;
}

void sc_ads::Initialize() {
  // The identifiers are chosen before the SDK is initialised because its completion callback loads
  // adverts with them. The engine service's placement names do not depend on test_mode; it gets
  // the flag itself.
  if (test_mode) {
    sdk_inter_id_current = sdk_inter_id_test;
    sdk_reward_id_current = sdk_reward_id_test;
    sdk_banner_id_current = sdk_banner_id_test;
  } else {
    sdk_inter_id_current = sdk_ads.android_id.inter_id;
    sdk_reward_id_current = sdk_ads.android_id.reward_id;
    sdk_banner_id_current = sdk_ads.android_id.banner_id;
  }
  eng::Ref<sc_ads> self = this;
  Sdk::Initialize([self] {
    // The captured reference is tested because the callback may arrive after the manager has been
    // destroyed.
    if (self) self->SdkInitializeComplete();
  });
  if (Ads::Advertisement::isSupported()) Ads::Advertisement::Initialize(engine_ads.android_id, test_mode, this);
}

void sc_ads::SdkInitializeComplete() {
  eng::LogInfo("Ads: the advertising SDK is initialised.");
  SdkLoadInterstitialAd();
  SdkLoadRewardedAd();
}

template <class Ad>
void sc_ads::RegisterEventHandlers(Ad& ad, const char* kind, void (sc_ads::*reload)()) {
  // One set of handlers for both advert classes; reload is the member that loads the matching
  // kind. Closing and failing to open both call it, since either way the current advert is
  // finished. Clicks, payments and impressions are only logged.
  eng::Ref<sc_ads> self = this;
  const std::string k = kind;
  ad.OnAdPaid = [k](const Sdk::AdValue& v) {
    eng::LogInfo(k + " ad paid " + std::to_string(v.value) + " " + v.currency + ".");
  };
  ad.OnAdImpressionRecorded = [k] { eng::LogInfo(k + " ad recorded an impression."); };
  ad.OnAdClicked = [k] { eng::LogInfo(k + " ad was clicked."); };
  ad.OnAdFullScreenContentOpened = [k] { eng::LogInfo(k + " ad full screen content opened."); };
  ad.OnAdFullScreenContentClosed = [self, k, reload] {
    if (self) (self.get()->*reload)();
    eng::LogInfo(k + " ad full screen content closed.");
  };
  ad.OnAdFullScreenContentFailed = [self, k, reload](const Sdk::AdError& e) {
    if (self) (self.get()->*reload)();
    eng::LogError(k + " ad failed to open full screen content with error : " + e.message);
  };
}

void sc_ads::SdkLoadInterstitialAd() {
  // Also runs as the reload step after an advert closes, so the old object is destroyed and the
  // pointer emptied before the new request. Until that request succeeds, SdkCanShowInterstitialAd
  // returns false.
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd = nullptr;
  }
  eng::LogInfo("Loading the interstitial ad.");
  eng::Ref<sc_ads> self = this;
  Sdk::InterstitialAd::Load(sdk_inter_id_current, Request(),
                            [self](std::shared_ptr<Sdk::InterstitialAd> ad, std::optional<Sdk::AdError> error) {
                              // Needs both an advert and no error. On failure interstitialAd stays
                              // null, and ShowInterstitialAd then turns to the engine service
                              // unless only_sdk_ads is set.
                              if (!ad || error) {
                                eng::LogError("interstitial ad failed to load an ad with error : " +
                                              (error ? error->message : std::string("no advert")));
                                return;
                              }
                              if (!self) return;
                              eng::LogInfo("Interstitial ad loaded with response : " + ad->responseInfo());
                              self->interstitialAd = ad;
                              self->RegisterEventHandlers(*ad, "Interstitial", &sc_ads::SdkLoadInterstitialAd);
                            });
}

// Follows the same steps as SdkLoadInterstitialAd, with its own identifier, pointer and reload
// member.
void sc_ads::SdkLoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd = nullptr;
  }
  eng::LogInfo("Loading the rewarded ad.");
  eng::Ref<sc_ads> self = this;
  Sdk::RewardedAd::Load(sdk_reward_id_current, Request(),
                        [self](std::shared_ptr<Sdk::RewardedAd> ad, std::optional<Sdk::AdError> error) {
                          if (!ad || error) {
                            eng::LogError("Rewarded ad failed to load an ad with error : " +
                                          (error ? error->message : std::string("no advert")));
                            return;
                          }
                          if (!self) return;
                          eng::LogInfo("Rewarded ad loaded with response : " + ad->responseInfo());
                          self->rewardedAd = ad;
                          self->RegisterEventHandlers(*ad, "Rewarded", &sc_ads::SdkLoadRewardedAd);
                        });
}

void sc_ads::SdkShowInterstitialAd() {
  if (!SdkCanShowInterstitialAd()) {
    eng::LogError("Interstitial ad is not ready yet.");
    return;
  }
  eng::LogInfo("Showing interstitial ad.");
  interstitialAd->Show();
}

void sc_ads::SdkShowRewardedAd() {
  if (!SdkCanShowRewardedAd()) return;
  // The reward is granted from the SDK's reward callback, not from the closing of the advert. The
  // amount the SDK reports is only logged; the sum paid comes from kRewardMoney.
  rewardedAd->Show([](const Sdk::Reward& r) {
    eng::LogInfo("Rewarded ad rewarded the user. Type: " + r.type + ", amount: " + std::to_string(r.amount) + ".");
    if (sc_ads_reward* holder = sc_ads_reward::instance.get()) holder->Reward();
  });
}

void sc_ads::SdkDestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = nullptr;
}

bool sc_ads::RewardedAdIsReady() const {
  return engine_reward_condition == EnumAdCondition::IsReady || SdkCanShowRewardedAd();
}
bool sc_ads::InterstitialAdIsReady() const {
  return engine_inter_condition == EnumAdCondition::IsReady || SdkCanShowInterstitialAd();
}

void sc_ads::ShowInterstitialAd(bool _start_timer) {
  // With a timer, the call only starts the countdown, and only if some source is ready, so the
  // game is not paused for nothing. The advert itself comes from a second call with false, made by
  // Update.
  if (_start_timer) {
    if (InterstitialAdIsReady()) StartAdTimer(EnumAdType::Interstitial);
    return;
  }
  // The order decides the source: only_sdk_ads wins even if only_engine_ads is set too; otherwise
  // a ready SDK advert goes first, and the engine service takes what remains.
  if (sdk_ads.only_sdk_ads) return SdkShowInterstitialAd();
  if (!engine_ads.only_engine_ads && SdkCanShowInterstitialAd()) return SdkShowInterstitialAd();
  Ads::Advertisement::Show(engine_ads.inter_id, this);
}

void sc_ads::ShowRewardedAd(bool _start_timer) {
  if (_start_timer) {
    if (RewardedAdIsReady()) StartAdTimer(EnumAdType::Rewarded);
    return;
  }
  if (sdk_ads.only_sdk_ads) return SdkShowRewardedAd();
  if (!engine_ads.only_engine_ads && SdkCanShowRewardedAd()) return SdkShowRewardedAd();
  Ads::Advertisement::Show(engine_ads.reward_id, this);
}

void sc_ads::StartAdTimer(EnumAdType _type) {
  start_ad_timer.draw = true;
  start_ad_timer.type = _type;
  start_ad_timer.time = kCountdown;
  // The overlay gets its own copy of the 3 seconds. Both copies fall by unscaled time, but only
  // start_ad_timer.time ends the countdown.
  if (sc_ad_starting_gui* gui = start_ad_timer.ad_starting_gui.get()) gui->Activate(true, kCountdown);
  Pause(true);
}

void sc_ads::StopAdTimer() {
  start_ad_timer.draw = false;
  start_ad_timer.time = 0;
  if (sc_ad_starting_gui* gui = start_ad_timer.ad_starting_gui.get()) gui->Activate(false);
  Pause(false);
}

// Switches time, sound and the interface together, so each Pause(true) needs a matching
// Pause(false); StartAdTimer and StopAdTimer form that pair.
void sc_ads::Pause(bool _pause) {
  // The end of a countdown runs the game at 1 whatever it was before.
  eng::Time::SetTimeScale(_pause ? 0.0f : 1.0f);
  eng::AudioListener::pause = _pause;
  sc_info_simple::gui_enable = !_pause;
}

void sc_ads::Update() {
  const int scene = eng::SceneManager::activeSceneIndex();
  // An entry is a change of scene index, so loading the same scene again does not count. Moving
  // between two banner scenes keeps the existing view and loads a new advert into it; moving to an
  // unlisted scene destroys it.
  if (scene != current_scene) {
    current_scene = scene;
    if (Contains(ads_scenes, scene)) ShowInterstitialAd(false);
    if (Contains(banner.scenes, scene))
      LoadBannerView();
    else if (bannerView)
      DestroyBanner();
  }
  if (start_ad_timer.draw) {
    // Pause has set the time scale to 0, so scaled time would never bring the countdown to its
    // end. At 0.5 s a frame, 3 falls to 0 on the sixth frame, and 0 already counts as finished.
    start_ad_timer.time -= eng::Time::unscaledDeltaTime();
    if (start_ad_timer.time <= 0) {
      // Stopping comes first, so that draw is false and the game is running again before the
      // advert is asked for. StopAdTimer leaves type alone, which is why it can still be read
      // below.
      StopAdTimer();
      if (start_ad_timer.type == EnumAdType::Rewarded)
        ShowRewardedAd(false);
      else if (start_ad_timer.type == EnumAdType::Interstitial)
        ShowInterstitialAd(false);
    }
  }
}

void sc_ads::CreateBannerView() {
  eng::LogInfo("Creating banner view");
  // Guarantees that at most one view exists; DestroyBanner does nothing when there is none.
  DestroyBanner();
  bannerView = std::make_unique<Sdk::BannerView>(sdk_banner_id_current, banner.position);
}

void sc_ads::LoadBannerView() {
  if (!bannerView) CreateBannerView();
  eng::LogInfo("Loading banner ad.");
  bannerView->LoadAd(Request());
}

void sc_ads::DestroyBanner() {
  if (!bannerView) return;
  eng::LogInfo("Destroying banner ad.");
  bannerView->Destroy();
  bannerView = nullptr;
}

void sc_ads::AdvertisementCondition(const std::string& placementId, EnumAdCondition _condition) {
  // A placement that matches neither name is ignored, here and in AdvertisementLoad.
  if (placementId == engine_ads.inter_id)
    engine_inter_condition = _condition;
  else if (placementId == engine_ads.reward_id)
    engine_reward_condition = _condition;
}

void sc_ads::AdvertisementLoad(const std::string& placementId) {
  eng::LogInfo("Ads: loading the placement " + placementId);
  if (placementId == engine_ads.inter_id)
    Ads::Advertisement::Load(engine_ads.inter_id, this);
  else if (placementId == engine_ads.reward_id)
    Ads::Advertisement::Load(engine_ads.reward_id, this);
}

void sc_ads::OnInitializationComplete() {
  eng::LogInfo("Ads: the engine's advert service is initialised.");
  Ads::Advertisement::Load(engine_ads.inter_id, this);
  Ads::Advertisement::Load(engine_ads.reward_id, this);
}

void sc_ads::OnInitializationFailed(const std::string& message) {
  eng::LogWarning("Ads: the engine's advert service failed to initialise: " + message);
}

void sc_ads::OnAdsAdLoaded(const std::string& placement) { AdvertisementCondition(placement, EnumAdCondition::IsReady); }

void sc_ads::OnAdsFailedToLoad(const std::string& placement, const std::string&) {
  AdvertisementCondition(placement, EnumAdCondition::None);
  AdvertisementLoad(placement);
}

void sc_ads::OnShowFailure(const std::string& placement, const std::string&) {
  AdvertisementCondition(placement, EnumAdCondition::None);
  AdvertisementLoad(placement);
}

void sc_ads::OnShowComplete(const std::string& placement, Ads::ShowCompletion) {
  // The flag is cleared before the new load is requested. In the reverse order, a load that
  // reported back at once would have its IsReady overwritten with None.
  AdvertisementCondition(placement, EnumAdCondition::None);
  AdvertisementLoad(placement);
  // Skipped or not, the reward is granted.
  if (placement == engine_ads.reward_id)
    if (sc_ads_reward* holder = sc_ads_reward::instance.get()) holder->Reward();
}

void sc_ads::Reflect(eng::TypeBuilder<sc_ads>& t) {
  t.Field("test_mode", &sc_ads::test_mode)
      .Field("sdk_ads", &sc_ads::sdk_ads)
      .Field("engine_ads", &sc_ads::engine_ads)
      .Field("ads_scenes", &sc_ads::ads_scenes)
      .Field("banner", &sc_ads::banner)
      .Method("ShowInterstitialAd", &sc_ads::ShowInterstitialAd)
      .Method("ShowRewardedAd", &sc_ads::ShowRewardedAd)
      .Method("ShowBannerAd", &sc_ads::ShowBannerAd)
      .Method("DestroyBanner", &sc_ads::DestroyBanner);
}
ENG_DEFINE_COMPONENT(sc_ads)

void SdkAdsID::Reflect(eng::TypeBuilder<SdkAdsID>& t) {
  t.Field("inter_id", &SdkAdsID::inter_id).Field("reward_id", &SdkAdsID::reward_id).Field("banner_id", &SdkAdsID::banner_id);
}
ENG_DEFINE_RECORD(SdkAdsID)
void SdkAds::Reflect(eng::TypeBuilder<SdkAds>& t) {
  t.Field("only_sdk_ads", &SdkAds::only_sdk_ads).Field("android_id", &SdkAds::android_id).Field("IOS_id", &SdkAds::IOS_id);
}
ENG_DEFINE_RECORD(SdkAds)
void EngineAds::Reflect(eng::TypeBuilder<EngineAds>& t) {
  t.Field("only_engine_ads", &EngineAds::only_engine_ads)
      .Field("android_id", &EngineAds::android_id)
      .Field("IOS_id", &EngineAds::IOS_id)
      .Field("inter_id", &EngineAds::inter_id)
      .Field("reward_id", &EngineAds::reward_id);
}
ENG_DEFINE_RECORD(EngineAds)
void Banner::Reflect(eng::TypeBuilder<Banner>& t) {
  t.Field("position", &Banner::position).Field("scenes", &Banner::scenes);
}
ENG_DEFINE_RECORD(Banner)

}  // namespace M_Ads
