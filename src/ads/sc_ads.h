#pragma once
// The advert manager: one object that survives every scene. Interstitials at scene entries
// and at fixed moments of play, rewarded adverts the player asks for, banners in listed
// scenes; the SDK first and the engine's advert service as the fallback (both are the
// engine's local stand-in, engine/ads/). A moment of play asks with a countdown: 3 s with
// the game paused, then the advert, with the game running again.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/object.h"

namespace M_Ads {

class sc_ad_starting_gui;

enum class EnumAdType { Interstitial = 0, Rewarded = 1, Banner = 2 };
enum class EnumAdCondition { None = 0, IsReady = 1 };

// The SDK's published test unit identifiers.
inline constexpr const char* kTestInterId = "test-unit/interstitial";
inline constexpr const char* kTestRewardId = "test-unit/rewarded";
inline constexpr const char* kTestBannerId = "test-unit/banner";

struct SdkAdsID {
  ENG_RECORD(SdkAdsID)
 public:
  std::string inter_id = kTestInterId, reward_id = kTestRewardId, banner_id = kTestBannerId;
  static void Reflect(eng::TypeBuilder<SdkAdsID>& t);
};

struct SdkAds {
  ENG_RECORD(SdkAds)
 public:
  bool only_sdk_ads = false;
  SdkAdsID android_id;
  SdkAdsID IOS_id;  // held, never read
  static void Reflect(eng::TypeBuilder<SdkAds>& t);
};

struct EngineAds {
  ENG_RECORD(EngineAds)
 public:
  bool only_engine_ads = false;
  std::string android_id = "banneret-game";
  std::string IOS_id;  // held, never read
  std::string inter_id = "video";
  std::string reward_id = "rewardedVideo";
  static void Reflect(eng::TypeBuilder<EngineAds>& t);
};

struct Banner {
  ENG_RECORD(Banner)
 public:
  eng::Ads::BannerPosition position = eng::Ads::BannerPosition::Bottom;
  std::vector<int> scenes;
  static void Reflect(eng::TypeBuilder<Banner>& t);
};

struct ClassStartAdTimer {
  bool draw = false;
  float time = 0;
  EnumAdType type = EnumAdType::Interstitial;
  eng::Ref<sc_ad_starting_gui> ad_starting_gui;
};

class sc_ads : public eng::Behaviour,
               public eng::Ads::IInitializationListener,
               public eng::Ads::ILoadListener,
               public eng::Ads::IShowListener {
  ENG_COMPONENT(sc_ads, eng::Behaviour)
 public:
  static inline eng::Ref<sc_ads> instance;
  static constexpr float kCountdown = 3;
  static constexpr const char* kKeyword = "medieval";

  bool test_mode = false;
  SdkAds sdk_ads;
  EngineAds engine_ads;
  std::vector<int> ads_scenes;
  ClassStartAdTimer start_ad_timer;
  int current_scene = -1;  // so the first scene counts as an entry
  std::string sdk_inter_id_current = kTestInterId, sdk_reward_id_current = kTestRewardId,
              sdk_banner_id_current = kTestBannerId;
  std::string sdk_inter_id_test = kTestInterId, sdk_reward_id_test = kTestRewardId,
              sdk_banner_id_test = kTestBannerId;
  Banner banner;
  std::shared_ptr<eng::Ads::Sdk::InterstitialAd> interstitialAd;
  std::shared_ptr<eng::Ads::Sdk::RewardedAd> rewardedAd;
  std::unique_ptr<eng::Ads::Sdk::BannerView> bannerView;
  EnumAdCondition engine_inter_condition = EnumAdCondition::None;
  EnumAdCondition engine_reward_condition = EnumAdCondition::None;

  // What other components call, after testing `instance`.
  void ShowInterstitialAd(bool _start_timer);
  void ShowRewardedAd(bool _start_timer);
  bool RewardedAdIsReady() const;
  bool InterstitialAdIsReady() const;
  void ShowBannerAd() { LoadBannerView(); }
  void DestroyBanner();

  void LoadAdTimer();
  void Initialize();
  void StartAdTimer(EnumAdType _type);
  void StopAdTimer();
  void Pause(bool _pause);
  void SdkInitializeComplete();
  void SdkLoadInterstitialAd();
  void SdkLoadRewardedAd();
  void SdkShowInterstitialAd();
  void SdkShowRewardedAd();
  bool SdkCanShowInterstitialAd() const { return interstitialAd && interstitialAd->CanShowAd(); }
  bool SdkCanShowRewardedAd() const { return rewardedAd && rewardedAd->CanShowAd(); }
  void SdkDestroyInterstitialAd();
  void CreateBannerView();
  void LoadBannerView();
  void AdvertisementLoad(const std::string& placementId);
  void AdvertisementCondition(const std::string& placementId, EnumAdCondition _condition);

  // The engine service's listener.
  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& message) override;
  void OnAdsAdLoaded(const std::string& placement) override;
  void OnAdsFailedToLoad(const std::string& placement, const std::string& message) override;
  void OnShowFailure(const std::string& placement, const std::string& message) override;
  void OnShowStart(const std::string&) override {}
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string& placement, eng::Ads::ShowCompletion state) override;

  void Awake() override;
  void Start() override { Initialize(); }
  void Update() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<sc_ads>& t);

 private:
  template <class Ad>
  void RegisterEventHandlers(Ad& ad, const char* kind, void (sc_ads::*reload)());
};

}  // namespace M_Ads
