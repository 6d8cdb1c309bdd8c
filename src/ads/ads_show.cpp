/*
 * Counts play time towards an ad prompt, freezes the game while the prompt is open, and hands the
 * player's answer to an ad component that shows the video. AdsShow finds that component by object
 * name, and the way back is a flag: a finished reward video raises reward_money, which AdsShow
 * polls each frame and turns into money. The prompt tally lives in Settings, so it is shared by
 * whichever AdsShow runs. AdsDemoScript and AdsDemoScriptIos also follow the active scene to place
 * or remove a banner. ButtonMoney stands apart, an on-screen button that pays through sc_info and
 * then disables itself for a while.
 */
#include "ads/ads_show.h"

#include <algorithm>

#include "battle/game/manager/sc_game.h"
#include "campaign/map/sc_global_game.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/platform/device.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_placement.h"

namespace Ads = eng::Ads;
namespace GUI = eng::GUI;
namespace Settings = eng::Settings;

// Anything but NotReachable counts as online, so this tells that a network exists, not that an ad
// is ready to show.
bool DeviceOnline() { return eng::Device::InternetReachability() != eng::Device::Reachability::NotReachable; }

namespace {
bool ListHas(const std::vector<int>& l, int v) { return std::find(l.begin(), l.end(), v) != l.end(); }
// InRoom is tested first, so outside a room the answer is false whatever IsMasterClient reports.
bool IsMasterOfRoom() { return eng::Network::InRoom() && eng::Network::IsMasterClient(); }
}  // namespace

// ---- AdsShow ----

void AdsShow::Start() {
  // Stays null when the scene has no object of this name; each later use checks for that.
  if (eng::Object* o = eng::Object::Find("AdsDemo")) ads_demo = o->GetComponent<AdsDemoScript>();
  if (activate) Activate();
  Invoke("CheckInternetButton", 1);
}

void AdsShow::OnEnable() {
  // An index outside the list of texts leaves the button's label as it was.
  language = Settings::GetInt("language", 0);
  if (gui_new_button* b = button.get())
    if (language >= 0 && language < static_cast<int>(text.size())) b->text = text[static_cast<size_t>(language)];
}

void AdsShow::Activate() {
  // Seeds the tally only once. Starting it at show_index makes the first full interval prompt:
  // with show_index 3 the next count is 4, which is above 3. After that reset to 0, counts 1 to 3
  // pass silently and the fourth prompts.
  if (!Settings::HasKey(kShowKey)) Settings::SetInt(kShowKey, show_index);
}

void AdsShow::Update() {
  sc_global_game* map = script_global_game.get();
  // A campaign map counts only while unpaused; a battle counts whenever its script is set, leaving
  // the time scale test below to exclude frozen time.
  const bool playing = (map && !map->pause) || script_game;
  // The scale must be exactly 1, so neither a frozen nor a sped-up game moves the timer forward.
  if (internet && activate && eng::Time::timeScale() == 1 && playing) {
    temp_timer += eng::Time::deltaTime();
    if (temp_timer >= static_cast<float>(timer)) {
      const int show = Settings::GetInt(kShowKey, 0) + 1;
      Settings::SetInt(kShowKey, show);
      if (show > show_index) {
        // The tally restarts before Show runs, so an offline Show uses up the turn as well.
        Settings::SetInt(kShowKey, 0);
        Show();
      }
      temp_timer = 0;
    }
  }
  // Picks up the flag raised by OnShowComplete. Clearing it after the call keeps one finished
  // video from being handled again on the next frame.
  if (AdsDemoScript* demo = ads_demo.get(); demo && demo->reward_money) {
    AddMoney();
    demo->reward_money = false;
  }
}

// Re-arms itself first, then advances the same stored tally as Update, without Update's checks on
// pause, time scale or connection.
void AdsShow::Timer() {
  Invoke("Timer", static_cast<float>(timer));
  const int show = Settings::GetInt(kShowKey, 0) + 1;
  Settings::SetInt(kShowKey, show);
  if (show > show_index) {
    Settings::SetInt(kShowKey, 0);
    Show();
  }
}

void AdsShow::Show() {
  // Checks the connection afresh, since the polled value can be up to ten seconds old. Offline it
  // returns before pausing, so the game never freezes without a prompt to answer.
  internet = DeviceOnline();
  if (!internet) return;
  if (eng::Object* w = show_window.get()) w->SetActive(true);
  Pause(true);
}

void AdsShow::ButtonPressed() {
  if (reward)
    ShowReward();
  else
    ShowAdvertising();
}

void AdsShow::ShowReward() {
  // Clears the choice made by ShowButtonReward, so the next timed prompt leads to an ordinary ad
  // again.
  reward = false;
  Pause(false);
  if (eng::Object* w = show_window.get()) w->SetActive(false);
  if (AdsDemoScript* demo = ads_demo.get()) demo->ShowRewardBasedVideo();
}

void AdsShow::ShowAdvertising() {
  // Time, volume and the pause flag are restored before the ad is requested, so the game is not
  // left frozen if no ad component was found.
  Pause(false);
  if (eng::Object* w = show_window.get()) w->SetActive(false);
  if (AdsDemoScript* demo = ads_demo.get()) demo->ShowInterstitial();
}

void AdsShow::ShowButtonReward() {
  // Must be set before the prompt is answered, because ButtonPressed reads it to choose between
  // the two kinds of ad.
  reward = true;
  Show();
}

// Pause(true) saves the state and freezes the game; Pause(false) writes the saved state back. A
// game already paused when the prompt opened therefore stays paused afterwards. When both scripts
// are set, the campaign map alone is handled, and the same order in all three places keeps save
// and restore on the same object.
void AdsShow::Pause(bool _active) {
  if (_active) {
    // A second pause while the prompt is open keeps what the first saved, so answering
    // the prompt brings the game back rather than the frozen state.
    if (!paused_) {
      time_scale = eng::Time::timeScale();
      volume = eng::AudioListener::volume;
      if (sc_global_game* g = script_global_game.get())
        pause = g->pause;
      else if (sc_game* g = script_game.get())
        pause = g->pause;
    }
    paused_ = true;
    eng::Time::SetTimeScale(0);
    eng::AudioListener::volume = 0;
    if (sc_global_game* g = script_global_game.get())
      g->pause = true;
    else if (sc_game* g = script_game.get())
      g->pause = true;
    return;
  }
  paused_ = false;
  eng::Time::SetTimeScale(time_scale);
  eng::AudioListener::volume = volume;
  if (sc_global_game* g = script_global_game.get())
    g->pause = pause;
  else if (sc_game* g = script_game.get())
    g->pause = pause;
}

void AdsShow::CheckInternet() { internet = DeviceOnline(); }

void AdsShow::CheckInternetButton() {
  // Scheduled before the early returns, so polling goes on every ten seconds even with no button
  // or while this player is the room's master.
  Invoke("CheckInternetButton", 10);
  internet = DeviceOnline();
  eng::Object* b = button_money.get();
  if (!b) return;
  if (IsMasterOfRoom()) {
    if (b->activeSelf()) b->SetActive(false);
  } else if (!internet || activate_button) {
    // Offline hides it; online shows it unless a reward was just paid.
    b->SetActive(internet);
  }
}

void AdsShow::AddMoney() {
  if (!internet) return;
  if (sc_global_game* g = script_global_game.get()) {
    g->AddMoney(money, true);
    // Keeps CheckInternetButton from showing the button again during the 30 second wait; the flag
    // turns true again in ActivateButton.
    activate_button = false;
    if (eng::Object* b = button_money.get()) b->SetActive(false);
    Invoke("ActivateButton", 30);
  } else if (sc_info_simple* s = script_info_simple.get()) {
    s->AddP(product_id);
  }
}

void AdsShow::ActivateButton() {
  if (!DeviceOnline()) return;
  activate_button = true;
  if (eng::Object* b = button_money.get()) b->SetActive(true);
}

// The names passed to Invoke as strings match methods registered here, so a rename has to change
// both places.
void AdsShow::Reflect(eng::TypeBuilder<AdsShow>& t) {
  using T = AdsShow;
  t.Field("activate", &T::activate)
      .Field("internet", &T::internet)
      .Field("show_index", &T::show_index)
      .Field("timer", &T::timer)
      .Field("money", &T::money)
      .Field("product_id", &T::product_id)
      .Field("show_window", &T::show_window)
      .Field("button_money", &T::button_money)
      .Field("button", &T::button)
      .Field("script_game", &T::script_game)
      .Field("script_global_game", &T::script_global_game)
      .Field("script_info_simple", &T::script_info_simple)
      .Field("text", &T::text)
      .Field("activate_button", &T::activate_button)
      .Method("ButtonPressed", &T::ButtonPressed)
      .Method("ShowButtonReward", &T::ShowButtonReward)
      .Method("AddMoney", &T::AddMoney)
      .Method("CheckInternetButton", &T::CheckInternetButton)
      .Method("ActivateButton", &T::ActivateButton)
      .Method("CheckInternet", &T::CheckInternet)
      .Method("Timer", &T::Timer);
}
ENG_DEFINE_COMPONENT(AdsShow)

// ---- AdsDemoScript ----

void AdsDemoScript::Start() {
  Invoke("Timer5", 5);
  // RequestBanner reads the copy, so changing the reflected id after Start does not affect later
  // banners.
  banner_adUnitId = ANDROID_banner_id;
  inter_adUnitId = ANDROID_inter_id;
  reward_adUnitId = ANDROID_reward_id;
}

void AdsDemoScript::Update() { WatchScene(); }

void AdsDemoScript::WatchScene() {
  const int scene = eng::SceneManager::activeSceneIndex();
  // Only a change of scene index gets past here, so a banner is requested and an interstitial
  // shown once per scene entered, not once per frame. Moving from one banner scene straight to
  // another replaces the banner.
  if (scene == current_scene) return;
  current_scene = scene;
  if (ListHas(banner_scenes, scene)) {
    show_banner = true;
    RequestBanner();
  } else {
    show_banner = false;
    if (bannerView) {
      bannerView->Destroy();
      bannerView = nullptr;
    }
  }
  if (ListHas(inter_scenes, scene)) ShowInterstitial();
}

void AdsDemoScript::RequestBanner() {
  // The old banner is destroyed explicitly before its pointer is overwritten, so two never stay up
  // together.
  if (bannerView) bannerView->Destroy();
  bannerView = std::make_unique<Ads::Sdk::BannerView>(banner_adUnitId, banner_position);
  bannerView->LoadAd({});
}

// A repeating sweep every five seconds that removes a banner still held while the current scene
// wants none.
void AdsDemoScript::Timer5() {
  Invoke("Timer5", 5);
  if (!show_banner && bannerView) {
    bannerView->Destroy();
    bannerView = nullptr;
  }
}

void AdsDemoScript::ShowInterstitial() {
  // Passing this makes the component the listener, which is how the end of the ad reaches
  // OnShowComplete. With use_engine_ads off the call does nothing.
  if (use_engine_ads) Ads::Advertisement::Show(ENGINE_ADS_inter_id, this);
}

void AdsDemoScript::ShowRewardBasedVideo() {
  if (use_engine_ads) Ads::Advertisement::Show(ENGINE_ADS_reward_id, this);
}

// Pays nothing itself: it leaves a flag for AdsShow::Update, then loads the same placement again
// so another show can follow.
void AdsDemoScript::OnShowComplete(const std::string& placement, Ads::ShowCompletion) {
  if (placement == ENGINE_ADS_reward_id) reward_money = true;
  AdvertisementLoad(placement);
}

void AdsDemoScript::AdvertisementLoad(const std::string& placementId) {
  eng::LogInfo("AdvertisementLoad");
  // A placement matching neither id is logged but not loaded.
  if (placementId == ENGINE_ADS_inter_id)
    Ads::Advertisement::Load(ENGINE_ADS_inter_id, this);
  else if (placementId == ENGINE_ADS_reward_id)
    Ads::Advertisement::Load(ENGINE_ADS_reward_id, this);
}

void AdsDemoScript::Reflect(eng::TypeBuilder<AdsDemoScript>& t) {
  using T = AdsDemoScript;
  t.Field("ANDROID_banner_id", &T::ANDROID_banner_id)
      .Field("ANDROID_inter_id", &T::ANDROID_inter_id)
      .Field("ANDROID_reward_id", &T::ANDROID_reward_id)
      .Field("ENGINE_ADS_inter_id", &T::ENGINE_ADS_inter_id)
      .Field("ENGINE_ADS_reward_id", &T::ENGINE_ADS_reward_id)
      .Field("banner_position", &T::banner_position)
      .Field("use_engine_ads", &T::use_engine_ads)
      .Field("banner_scenes", &T::banner_scenes)
      .Field("inter_scenes", &T::inter_scenes)
      .Method("Timer5", &T::Timer5)
      .Method("ShowInterstitial", &T::ShowInterstitial)
      .Method("ShowRewardBasedVideo", &T::ShowRewardBasedVideo);
}
ENG_DEFINE_COMPONENT(AdsDemoScript)

// ---- AdsDemoScriptIos ----

void AdsDemoScriptIos::Awake() {
  if (test) {
    // Overwrites both sets of ids before the duplicate check and before any banner request reads
    // them.
    ANDROID_banner_id = IOS_banner_id = "test-unit/banner";
    ANDROID_inter_id = IOS_inter_id = "test-unit/interstitial";
    ANDROID_reward_id = IOS_reward_id = "test-unit/rewarded";
  }
  // Looks up its own name: if another object answers, this one is a duplicate, for instance after
  // returning to the scene that holds it, and destroys itself. The survivor is kept across scene
  // changes, so its banner state carries over.
  eng::Object* first = eng::Object::Find(gameObject()->name);
  if (first && first != gameObject()) {
    eng::Destroy(gameObject());
    return;
  }
  gameObject()->SurviveSceneChanges();
}

void AdsDemoScriptIos::Start() { Invoke("Timer5", 5); }

void AdsDemoScriptIos::Update() {
  const int scene = eng::SceneManager::activeSceneIndex();
  if (scene == current_scene) return;
  current_scene = scene;
  // Set on each scene change and read again by Timer5, which must not remove a banner the current
  // scene wants.
  show_banner = ListHas(banner_scenes, scene);
  if (show_banner) {
    RequestBanner();
  } else if (bannerView) {
    bannerView->Destroy();
    bannerView = nullptr;
  }
  if (ListHas(inter_scenes, scene)) ShowInterstitial();
}

void AdsDemoScriptIos::RequestBanner() {
  if (bannerView) bannerView->Destroy();
  bannerView = std::make_unique<Ads::Sdk::BannerView>(ANDROID_banner_id, banner_position);
  bannerView->LoadAd({});
}

void AdsDemoScriptIos::Timer5() {
  Invoke("Timer5", 5);
  if (!show_banner && bannerView) {
    bannerView->Destroy();
    bannerView = nullptr;
  }
}

void AdsDemoScriptIos::ShowInterstitial() {
  // Nothing ever loads its interstitial, so nothing shows.
  if (!use_engine_ads && interstitial && interstitial->CanShowAd()) interstitial->Show();
}

// Uses the listener's pause switch and leaves its volume alone, unlike AdsShow::Pause. CloseAds
// sets the time scale to 1 rather than to a remembered value.
void AdsDemoScriptIos::ShowAds() {
  eng::Time::SetTimeScale(0);
  eng::AudioListener::pause = true;
  pause = true;
}

void AdsDemoScriptIos::CloseAds() {
  eng::Time::SetTimeScale(1);
  eng::AudioListener::pause = false;
  pause = false;
}

void AdsDemoScriptIos::Reflect(eng::TypeBuilder<AdsDemoScriptIos>& t) {
  using T = AdsDemoScriptIos;
  t.Field("test", &T::test)
      .Field("use_engine_ads", &T::use_engine_ads)
      .Field("banner_position", &T::banner_position)
      .Field("banner_scenes", &T::banner_scenes)
      .Field("inter_scenes", &T::inter_scenes)
      .Method("Timer5", &T::Timer5)
      .Method("ShowAds", &T::ShowAds)
      .Method("CloseAds", &T::CloseAds);
}
ENG_DEFINE_COMPONENT(AdsDemoScriptIos)

// ---- ButtonMoney ----

void ButtonMoney::wwwGETUrl() {
  // Sends no request despite the name; the result is kept for Show, which does not check again.
  intrnetAn = DeviceOnline();
  SetEnabled(intrnetAn);
}

void ButtonMoney::Start() {
  wwwGETUrl();
  temp_text = text;
}

void ButtonMoney::EnabledFalse() {
  pressed = false;
  down_pressed = false;
  SetEnabled(false);
}

void ButtonMoney::LateUpdate() {
  pressed = false;
  down_pressed = false;
  const int sw = eng::Screen::width(), sh = eng::Screen::height();
  // Integer division drops the remainder: 1280 x 720 gives 2000 / 3 = 666. The text size and text
  // shadow use this scale too.
  scale = static_cast<float>((sw + sh) / 3);
  const eng::Vector3 lp = transform()->localPosition(), ls = transform()->localScale();
  position = {lp.x * sw, lp.y * sh};
  // Position and scale are fractions of the screen. At 1280 x 720 a local scale of 0.1 by 0.1
  // gives 128 x 72 pixels, or with proporce about 66.6 on both sides, which keeps the shape on any
  // aspect ratio.
  size = proporce ? eng::Vector2(scale * ls.x, scale * ls.y) : eng::Vector2(ls.x * sw, ls.y * sh);
  // With center on, the rectangle moves back by half its size, so the position marks its middle
  // instead of its top left corner.
  center_pos = center ? eng::Vector2(-size.x / 2, -size.y / 2) : eng::Vector2(0, 0);
  rect = eng::Rect(position.x + center_pos.x, position.y + center_pos.y, size.x, size.y);
  font_pos = {size.x * font_position.x, size.y * font_position.y};
  if (const eng::Touch* t = gui_placement::FirstTouchIn(rect)) {
    pressed = true;
    // True only in the frame the touch begins, so a held finger keeps the pressed tint but pays
    // once.
    down_pressed = t->phase == eng::TouchPhase::Began;
  }
  if (!down_pressed) return;
  if (auto* source = gameObject()->GetComponent<eng::AudioSource>())
    source->Play();
  else if (sound)
    eng::AudioSource::PlayClipAtPoint(sound, transform()->position());
  Show();
}

void ButtonMoney::Show() {
  if (!intrnetAn) return;
  if (sc_info* info = script_info.get()) info->AddMoney(money);
  // Disabled straight after paying, with ButtonTrue due 60 seconds later.
  SetEnabled(false);
  Invoke("ButtonTrue", 60);
}

void ButtonMoney::OnGUI() {
  if (texture && shadow_button) {
    GUI::color = eng::Color(0, 0, 0, 0.5f);
    // Drawn before the image so that it lies beneath; the offset here is in plain pixels, while
    // the text shadow's grows with the screen.
    GUI::DrawTexture({rect.x + shadow_size, rect.y + shadow_size, rect.width, rect.height}, texture);
  }
  if (texture) {
    const eng::Color& tint = pressed ? pressedColor : normalColor;
    // The alpha field replaces the tint's own alpha.
    GUI::color = eng::Color(tint.r, tint.g, tint.b, alpha);
    GUI::DrawTexture(rect, texture);
  }
  if (!gui_style_text) return;
  // A copy, so the size computed for this screen does not alter the stored style.
  eng::GUIStyle style = *gui_style_text;
  // With scale 666 and font_size 2 this is 3 * 666 / 100 = 19.98, cut to 19.
  style.fontSize = static_cast<int>((font_size + 1) * scale / 100);
  const eng::Rect at(rect.x + font_pos.x, rect.y + font_pos.y, rect.width, rect.height);
  if (Shadow) {
    const float d = shadow_size * scale / 1000;
    GUI::color = eng::Color::black();
    GUI::Label({at.x + d, at.y + d, at.width, at.height}, text, style);
  }
  // Resets the black of the shadow or the tint of the image, which would otherwise colour the
  // label.
  GUI::color = eng::Color::white();
  GUI::Label(at, text, style);
}

void ButtonMoney::Reflect(eng::TypeBuilder<ButtonMoney>& t) {
  using T = ButtonMoney;
  t.Field("money", &T::money)
      .Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_button", &T::shadow_button)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("alpha", &T::alpha)
      .Field("font_position", &T::font_position)
      .Field("texture", &T::texture)
      .Field("sound", &T::sound)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("text", &T::text)
      .Field("script_info", &T::script_info)
      .Method("ButtonTrue", &T::ButtonTrue)
      .Method("EnabledFalse", &T::EnabledFalse)
      .Method("Show", &T::Show);
}
ENG_DEFINE_COMPONENT(ButtonMoney)
