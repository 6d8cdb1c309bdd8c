/*
 * Pays for rewarded adverts and runs the window that offers them. A finished advert calls Reward,
 * whose event leads to RewardInPurchases; that pays through the money window if it is open and
 * otherwise straight into the campaign. The window polls the advert manager with timed routines
 * and shows its free-money button once a rewarded advert is ready. RewardBonus is a separate path
 * that only passes the call to the older AdsShow.
 */
#include "ads/sc_ads_reward.h"

#include "ads/ads_show.h"
#include "ads/sc_ads.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "menu/sc_main_menu.h"

namespace M_Ads {

void sc_ads_reward::Reward() {
  // Set before the event is raised, so whatever is bound to the event already finds it true.
  is_rewarded = true;
  reward_event.Invoke();
}

void sc_ads_reward::RewardInPurchases() {
  // The instance may exist while its window is hidden, so the active state is tested too; a hidden
  // window would take the reward without showing its badge.
  if (uiwn_purchases* window = uiwn_purchases::instance.get();
      window && window->gameObject()->activeInHierarchy()) {
    window->GetFreeMoney();
    return;
  }
  if (sc_global_game* game = sc_global_game::instance.get()) game->AddMoney(kRewardMoney, true);
}

void sc_ads_reward::Reflect(eng::TypeBuilder<sc_ads_reward>& t) {
  t.Field("reward_event", &sc_ads_reward::reward_event)
      .Method("Reward", &sc_ads_reward::Reward)
      .Method("RewardInPurchases", &sc_ads_reward::RewardInPurchases);
}
ENG_DEFINE_COMPONENT(sc_ads_reward)

}  // namespace M_Ads

using M_Ads::sc_ads;

void uiwn_purchases::SetButton(bool on) {
  if (eng::UI::PushButton* b = button_free_money.get()) b->gameObject()->SetActive(on);
}

void uiwn_purchases::Start() {
  SetButton(false);
  StartRoutine(ButtonFreeMoneyActivateStart());
}

// Reports through shown whether to stop looking. It only switches the button on; hiding it is left
// to Start and ButtonFreeMoney.
void uiwn_purchases::ShowButtonIfReady(bool& shown) {
  sc_ads* ads = sc_ads::instance.get();
  shown = ads && ads->RewardedAdIsReady();
  if (shown) SetButton(true);
}

eng::Routine uiwn_purchases::ButtonFreeMoneyActivateStart() {
  eng::LogInfo("ButtonFreeMoneyActivateStart");
  // Looks come 1 s after Start and then every 5 s until one succeeds: an advert that becomes ready
  // at 7 s misses the looks at 1 and 6, and the button appears at 11. Real time keeps this going
  // while the game is paused.
  co_await eng::WaitForSecondsRealtime{kFirstLook};
  bool shown = false;
  ShowButtonIfReady(shown);
  if (!shown) StartRoutine(ButtonFreeMoneyActivate());
}

eng::Routine uiwn_purchases::ButtonFreeMoneyActivate() {
  eng::LogInfo("ButtonFreeMoneyActivate");
  co_await eng::WaitForSecondsRealtime{kNextLook};
  bool shown = false;
  ShowButtonIfReady(shown);
  if (!shown) StartRoutine(ButtonFreeMoneyActivate());
}

void uiwn_purchases::Update() {
  if (sc_info* info = script_info.get())
    if (eng::UI::Text* t = text_money.get()) t->text = std::to_string(info->money);
}

void uiwn_purchases::ButtonFreeMoney() {
  if (sc_ads* ads = sc_ads::instance.get()) ads->ShowRewardedAd(true);
  // Hidden at once so that the same advert cannot be asked for twice; the routine brings the
  // button back when another look finds one ready.
  SetButton(false);
  StartRoutine(ButtonFreeMoneyActivate());
}

void uiwn_purchases::GetFreeMoney() {
  AddMoney(M_Ads::kRewardMoney);
  sc_info* info = script_info.get();
  // With a campaign the money is added directly; without one it is stored in the profile as a
  // product. The badge above shows +1000 in both cases.
  if (info && info->script_global_game) {
    info->script_global_game->AddMoney(M_Ads::kRewardMoney, false);
  } else if (sc_info_simple* simple = script_info_simple.get()) {
    simple->AddP(M_Ads::kFreeMoneyProduct);
  }
}

// Pays nothing despite its name: it fills in and shows the badge, then starts the routine that
// hides it after 3 s. The payment itself is made in GetFreeMoney.
void uiwn_purchases::AddMoney(int _money) {
  eng::UI::Text* t = text_money_add.get();
  if (!t) return;
  t->text = "+" + std::to_string(_money);
  if (eng::Transform* badge = t->transform()->parent()) badge->gameObject()->SetActive(true);
  StartRoutine(HideBadge());
}

eng::Routine uiwn_purchases::HideBadge() {
  co_await eng::WaitForSecondsRealtime{kBadge};
  // Fetched again after the wait, because the text may have been destroyed in the meantime.
  if (eng::UI::Text* t = text_money_add.get())
    if (eng::Transform* badge = t->transform()->parent()) badge->gameObject()->SetActive(false);
}

void uiwn_purchases::ButtonBack() {
  eng::Transform& root = *transform()->root();
  global_windows* campaign = root.gameObject()->GetComponent<global_windows>();
  sc_main_menu* menu = root.gameObject()->GetComponent<sc_main_menu>();
  // Opened by a manager: back through it; opened by its own button: close.
  if (campaign && parent_windows.get() == campaign)
    campaign->Back();
  else if (menu && parent_windows.get() == menu)
    menu->Back();
  else
    gameObject()->SetActive(false);
  // Hides the badge without waiting for HideBadge, so that it is not still up when the window is
  // next opened.
  if (eng::UI::Text* t = text_money_add.get())
    if (eng::Transform* badge = t->transform()->parent()) badge->gameObject()->SetActive(false);
}

void uiwn_purchases::Open() {
  // Found by object name, and only while the reference is empty. If "Info" is missing, Update
  // leaves the money text alone and GetFreeMoney takes the profile branch.
  if (!script_info)
    if (eng::Object* o = eng::Object::Find("Info")) script_info = o->GetComponent<sc_info>();
  if (!script_info_simple)
    if (eng::Object* o = eng::Object::Find("InfoSimple")) script_info_simple = o->GetComponent<sc_info_simple>();
  gameObject()->SetActive(true);
}

void uiwn_purchases::Reflect(eng::TypeBuilder<uiwn_purchases>& t) {
  t.Field("text_money", &uiwn_purchases::text_money)
      .Field("text_money_add", &uiwn_purchases::text_money_add)
      .Field("button_free_money", &uiwn_purchases::button_free_money)
      .Method("ButtonFreeMoney", &uiwn_purchases::ButtonFreeMoney)
      .Method("GetFreeMoney", &uiwn_purchases::GetFreeMoney)
      .Method("AddMoney", &uiwn_purchases::AddMoney)
      .Method("ButtonBack", &uiwn_purchases::ButtonBack)
      .Method("Open", &uiwn_purchases::Open);
}
ENG_DEFINE_COMPONENT(uiwn_purchases)

void RewardBonus::Bonus() {
  // Searches once and keeps the result; if no "AdsShow" object exists, the call does nothing and
  // the next one searches again.
  if (!ads_show)
    if (eng::Object* o = eng::Object::Find("AdsShow")) ads_show = o->GetComponent<AdsShow>();
  if (AdsShow* a = ads_show.get()) a->AddMoney();
}

void RewardBonus::Reflect(eng::TypeBuilder<RewardBonus>& t) {
  t.Field("script_global_game", &RewardBonus::script_global_game)
      .Field("ads_show", &RewardBonus::ads_show)
      .Field("money", &RewardBonus::money)
      .Method("Bonus", &RewardBonus::Bonus);
}
ENG_DEFINE_COMPONENT(RewardBonus)
