#pragma once
// The advert objects the scenes share: the advert manager with its countdown overlay, the
// reward holder, the money window and its opening button, and the loading screen's
// promotion.
#include <string>

#include "assets.h"

namespace assets::ads {

// The background the countdown overlay tints black ("ad_white_fon").
bool WriteArt(const Context& c);
// "Ads": the manager (banner in scene `banner_scene`, or none when -1) and its overlay.
Obj Manager(int banner_scene);
// "AdsReward": the holder whose reward event pays through the money window.
Obj RewardHolder();
// The money window "uiwn_purchases" (inactive) and a button that opens it, for a canvas
// made to 1280 x 720; ids start with `prefix`.
Obj MoneyWindow(const std::string& prefix);
Obj MoneyButton(const std::string& prefix, float x, float y);
// "GameAds": the promotion, one stand-in panel drawn over the loading bar. The loading bar
// is drawn by the component that also carries the load, so the promotion never hides it.
Obj Promotion();

}  // namespace assets::ads
