#pragma once
// Rewarded-advert money: the reward holder and its reward event, the money window with its
// free-money button and +amount badge, and the older scheduler's reward forwarder. A
// watched rewarded advert is worth 1000: on the campaign map at once, in the main menu as a
// pending "vh2_money_free1000" product in the profile.
#include <string>

#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "interface/windows/sc_window.h"

class sc_global_game;
class AdsShow;

namespace M_Ads {

inline constexpr int kRewardMoney = 1000;
inline constexpr const char* kFreeMoneyProduct = "vh2_money_free1000";

class sc_ads_reward : public eng::Behaviour {
  ENG_COMPONENT(sc_ads_reward, eng::Behaviour)
 public:
  static inline eng::Ref<sc_ads_reward> instance;

  eng::Event reward_event;  // bound in the scene to RewardInPurchases
  bool is_rewarded = false;

  void Reward();
  void RewardInPurchases();

  void Awake() override { instance = this; }
  static void Reflect(eng::TypeBuilder<sc_ads_reward>& t);
};

}  // namespace M_Ads

// The money window: the player's money, the free-money button and the +amount badge.
class uiwn_purchases : public sc_window {
  ENG_COMPONENT(uiwn_purchases, sc_window)
 public:
  static inline eng::Ref<uiwn_purchases> instance;
  static constexpr float kFirstLook = 1, kNextLook = 5, kBadge = 3;

  eng::Ref<eng::UI::Text> text_money;
  eng::Ref<eng::UI::Text> text_money_add;  // its parent object is the badge
  eng::Ref<eng::UI::PushButton> button_free_money;

  void ButtonFreeMoney();
  void GetFreeMoney();
  void AddMoney(int _money);
  void ButtonBack();
  // The top-bar money button: shows the window with the scene's campaign data and profile.
  void Open();

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<uiwn_purchases>& t);

 private:
  eng::Routine ButtonFreeMoneyActivateStart();
  eng::Routine ButtonFreeMoneyActivate();
  eng::Routine HideBadge();
  void ShowButtonIfReady(bool& shown);
  void SetButton(bool on);
};

// Forwards a reward to the older scheduler on the object "AdsShow".
class RewardBonus : public eng::Behaviour {
  ENG_COMPONENT(RewardBonus, eng::Behaviour)
 public:
  eng::Ref<sc_global_game> script_global_game;  // never read
  eng::Ref<AdsShow> ads_show;
  int money = 500;  // never read: the scheduler pays its own

  void Bonus();
  static void Reflect(eng::TypeBuilder<RewardBonus>& t);
};
