/*
 * Declares play-time advert components and a pay button, each holding its settings as plain public
 * fields with defaults. AdsShow reaches the provider through its ads_demo reference and keeps
 * references to the campaign and profile scripts beside it. AdsDemoScript derives from both
 * listener interfaces, so the advert service can report load and show results straight to it, and
 * its failure handlers feed the placement back into AdvertisementLoad. ButtonMoney stands apart
 * from both: it has its own amount, drawing state and press flags, and refers to neither advert
 * class.
 */
#pragma once
// The older advert components scenes may still hold: the scheduler AdsShow (counts play
// time, opens a prompt before an advert, pays for a watched rewarded one), its provider
// AdsDemoScript on the object "AdsDemo" (and the unused second variant AdsDemoScriptIos),
// and ButtonMoney, a self-drawn button that pays at once while the device is online.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"

class sc_game;
class sc_global_game;
class sc_info;
class sc_info_simple;
class gui_new_button;
class AdsDemoScript;
namespace eng {
class AudioClip;
}

// RewardBonus::Bonus looks this component up through an object named "AdsShow" and calls AddMoney
// on it, so renaming that object or moving the component to another one cuts the older reward path
// without any compile error.
class AdsShow : public eng::Behaviour {
  ENG_COMPONENT(AdsShow, eng::Behaviour)
 public:
  static constexpr const char* kShowKey = "show";

  bool activate = true;
  bool internet = false;
  int show_index = 1;
  int timer = 10;
  int money = 500;
  // The same text as M_Ads::kFreeMoneyProduct, but written as a separate literal: a change to one
  // does not reach the other.
  std::string product_id = "vh2_money_free1000";
  eng::Ref<eng::Object> show_window;
  eng::Ref<eng::Object> button_money;
  eng::Ref<gui_new_button> button;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_global_game> script_global_game;
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<AdsDemoScript> ads_demo;
  std::vector<std::string> text;
  bool reward = false;
  bool activate_button = true;
  bool pause = false;
  int language = 0;
  float temp_timer = 0;
  float time_scale = 1, volume = 1;

  void ButtonPressed();
  void ShowButtonReward();
  void AddMoney();
  void Show();
  void ShowReward();
  void ShowAdvertising();
  void Pause(bool _active);
  void Activate();
  void CheckInternetButton();
  void ActivateButton();
  void CheckInternet();
  void Timer();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<AdsShow>& t);

 private:
  bool paused_ = false;  // the saved values belong to the prompt now open
};

class AdsDemoScript : public eng::Behaviour, public eng::Ads::ILoadListener, public eng::Ads::IShowListener {
  ENG_COMPONENT(AdsDemoScript, eng::Behaviour)
 public:
  std::string ANDROID_banner_id = "test-unit/banner", ANDROID_inter_id = "test-unit/interstitial",
              ANDROID_reward_id = "test-unit/rewarded";
  // These equal the default placement names in M_Ads::EngineAds. They too are separate literals,
  // so a renamed placement has to be changed in both places.
  std::string ENGINE_ADS_inter_id = "video", ENGINE_ADS_reward_id = "rewardedVideo";
  eng::Ads::BannerPosition banner_position = eng::Ads::BannerPosition::Bottom;
  bool use_engine_ads = true;
  int current_scene = 0;
  bool reward_money = false;
  std::vector<int> banner_scenes, inter_scenes;
  bool show_banner = false;
  std::string banner_adUnitId, inter_adUnitId, reward_adUnitId;
  // Owned here alone and distinct from sc_ads::bannerView; destroying the banner of one component
  // leaves the view of the other untouched.
  std::unique_ptr<eng::Ads::Sdk::BannerView> bannerView;

  void ShowInterstitial();
  void ShowRewardBasedVideo();
  void RequestBanner();
  void Timer5();
  void AdvertisementLoad(const std::string& placementId);

  // A finished load records nothing, as this class has no ready flag; sc_ads, by contrast, notes
  // IsReady at the same callback.
  void OnAdsAdLoaded(const std::string&) override {}
  // The placement named in the report is passed on as it came, so a failed "video" asks for
  // "video" again and leaves "rewardedVideo" alone. The error text is dropped.
  void OnAdsFailedToLoad(const std::string& placement, const std::string&) override { AdvertisementLoad(placement); }
  void OnShowFailure(const std::string& placement, const std::string&) override { AdvertisementLoad(placement); }
  void OnShowStart(const std::string&) override {}
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string& placement, eng::Ads::ShowCompletion) override;

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<AdsDemoScript>& t);

 protected:
  void WatchScene();
};

// The second provider variant; no component uses it.
class AdsDemoScriptIos : public eng::Behaviour {
  ENG_COMPONENT(AdsDemoScriptIos, eng::Behaviour)
 public:
  bool test = false;
  bool use_engine_ads = true;
  bool pause = false;
  std::string ANDROID_banner_id, ANDROID_inter_id, ANDROID_reward_id, IOS_banner_id, IOS_inter_id, IOS_reward_id;
  eng::Ads::BannerPosition banner_position = eng::Ads::BannerPosition::Bottom;
  int current_scene = 0;
  std::vector<int> banner_scenes, inter_scenes;
  bool show_banner = false;
  std::unique_ptr<eng::Ads::Sdk::BannerView> bannerView;
  std::shared_ptr<eng::Ads::Sdk::InterstitialAd> interstitial;  // never loaded

  void ShowInterstitial();
  // Has no effect, so this variant offers no rewarded advert whatever its reward identifiers hold.
  void ShowRewardBasedVideo() {}
  void RequestBanner();
  void Timer5();
  void ShowAds();
  void CloseAds();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<AdsDemoScriptIos>& t);
};

class ButtonMoney : public eng::Behaviour {
  ENG_COMPONENT(ButtonMoney, eng::Behaviour)
 public:
  int money = 500;
  bool proporce = false, center = false, Shadow = false, shadow_button = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha = 1;
  eng::Vector2 font_position;
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::AudioClip> sound;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Color normalColor = eng::Color::white();
  eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
  std::string text, temp_text;
  eng::Ref<sc_info> script_info;
  bool pressed = false, down_pressed = false;
  eng::Vector2 position, size, center_pos, font_pos;
  float scale = 0;
  eng::Rect rect;
  bool intrnetAn = false;

  void Show();
  // Switches the component on, not its object; the object's active state and its other components
  // stay as they were.
  void ButtonTrue() { SetEnabled(true); }
  void EnabledFalse();
  bool IsDownPressed() const { return down_pressed; }
  void wwwGETUrl();

  void Start() override;
  void LateUpdate() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<ButtonMoney>& t);
};

// The device is online, as the device service reports it.
bool DeviceOnline();
