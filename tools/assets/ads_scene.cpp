// The advert objects of the menu, the campaign map and the loading screen.
#include <vector>

#include "ads_parts.h"
#include "battle.h"
#include "battle_hud.h"
#include "png_file.h"

namespace assets::ads {

namespace {

using C = eng::Color;

// A JSON pair with x first, the form that the RectTransform fields and the shadow distance below
// take.
Json V2(float x, float y) { return Json::array({R(x), R(y)}); }

// Both anchors sit on the same point, so x and y are fractions of the parent while w and h stay a
// fixed size around that centre. In the 300 high money window, y = 0.4 with h = 56 puts the centre
// at 120 and the edges at 92 and 148.
Obj Element(const std::string& id, float x, float y, float w, float h) {
  Obj o = Point(id, {});
  o.id = id;
  o.components.push_back(Component("RectTransform", {{"anchorMin", V2(x, y)},
                                                     {"anchorMax", V2(x, y)},
                                                     {"anchoredPosition", V2(0, 0)},
                                                     {"sizeDelta", V2(w, h)},
                                                     {"pivot", V2(0.5f, 0.5f)}}));
  return o;
}

Obj Label(const std::string& id, float x, float y, float w, float h, const std::string& text, int size,
          const C& color = C::white()) {
  Obj o = Element(id, x, y, w, h);
  o.components.push_back(Component(
      "Text", {{"text", text}, {"fontSize", size}, {"alignment", 4}, {"color", Col(color)}, {"raycastTarget", false}}));
  // Pushed after the Text, so a Label carries three components: RectTransform, Text and Shadow.
  o.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", V2(1, -1)}}));
  return o;
}

// The target is a component reference made by battle::RefTo and the method is a plain string, so
// renaming the method on that component goes unnoticed when this tool compiles.
Obj Button(const std::string& id, float x, float y, float w, float h, const std::string& text, const Json& target,
           const std::string& method) {
  Obj b = Element(id, x, y, w, h);
  b.components.push_back(
      Component("Image", {{"sprite", battle::kHud + "window_button"}, {"color", Col(C::white())}, {"raycastTarget", true}}));
  b.components.push_back(
      Component("PushButton", {{"onClick", Json::array({{{"target", target}, {"method", method}}})}}));
  // The caption is a child as large as the button and lies over its Image. It works as a click
  // area only because Label turns raycastTarget off while the Image keeps it on.
  b.Add(Label(id + "_text", 0.5f, 0.5f, w, h, text, 18));
  return b;
}

}  // namespace

bool WriteArt(const Context& c) {
  // 4 x 4 pixels of four bytes, 64 in all, each 255: opaque white, which takes on a tint's colour
  // unchanged.
  const std::vector<uint8_t> white(4 * 4 * 4, 255);
  return Write(c, "ad_white_fon.png", png_file::Encode(4, 4, white.data()));
}

Obj Manager(int banner_scene) {
  Obj ads = Point("Ads", {});
  ads.id = "ads";
  Obj overlay = Point("AdStartingGui", {});
  overlay.active = false;  // only a countdown shows it
  overlay.components.push_back(Component("sc_ad_starting_gui"));
  // The move empties overlay, so its components and active flag have to be set before this step.
  ads.Add(std::move(overlay));
  Json banner_scenes = Json::array();
  // Scene 0 is a valid choice and gives [0]; a negative number leaves the list empty.
  if (banner_scene >= 0) banner_scenes.push_back(banner_scene);
  ads.components.push_back(Component("sc_ads", {{"test_mode", true},
                                                {"ads_scenes", Json::array()},
                                                {"banner", {{"position", 1}, {"scenes", banner_scenes}}}}));
  return ads;
}

Obj RewardHolder() {
  Obj r = Point("AdsReward", {});
  // The event below points back at this same object by id, so the two strings must stay equal.
  r.id = "ads_reward";
  r.components.push_back(Component(
      "sc_ads_reward",
      {{"reward_event", Json::array({{{"target", battle::RefTo("ads_reward", "sc_ads_reward")}, {"method", "RewardInPurchases"}}})}}));
  return r;
}

// The prefix p goes into each id but not into the object's name: with "menu_" the root's id is
// "menu_purchases" and its name stays "uiwn_purchases".
Obj MoneyWindow(const std::string& p) {
  Obj w = Element(p + "purchases", 0.5f, 0.5f, 520, 300);
  w.name = "uiwn_purchases";
  w.active = false;
  w.components.push_back(Component("Image", {{"sprite", battle::kHud + "panel"}, {"color", Col(C::white())}, {"raycastTarget", true}}));
  // The reference is built from an id and a component type alone, so the buttons can use it before
  // that component is added at the end.
  const Json self = battle::RefTo(p + "purchases", "uiwn_purchases");
  w.Add(Label(p + "purchases_title", 0.5f, 0.86f, 480, 40, "Money", 26));
  // Starts empty; the window's component gets a reference to this Text as text_money.
  w.Add(Label(p + "purchases_money", 0.5f, 0.66f, 480, 40, "", 24, {1, 0.85f, 0.35f, 1}));
  Obj badge = Element(p + "purchases_badge", 0.8f, 0.66f, 120, 40);
  // The badge is what is hidden, and the label inside goes with it; text_money_add refers to that
  // label, not to the badge.
  badge.active = false;
  badge.Add(Label(p + "purchases_add", 0.5f, 0.5f, 120, 40, "+1000", 24, {0.45f, 1, 0.45f, 1}));
  w.Add(std::move(badge));
  Obj free = Button(p + "purchases_free", 0.5f, 0.4f, 300, 56, "Free money: watch an advert", self, "ButtonFreeMoney");
  free.active = false;  // shown once a rewarded advert is ready
  w.Add(std::move(free));
  w.Add(Button(p + "purchases_back", 0.5f, 0.14f, 160, 44, "Back", self, "ButtonBack"));
  // These ids repeat the ones given to the children above, so a change to either side must be made
  // in both.
  w.components.push_back(Component("uiwn_purchases", {{"text_money", battle::RefTo(p + "purchases_money", "Text")},
                                                      {"text_money_add", battle::RefTo(p + "purchases_add", "Text")},
                                                      {"button_free_money", battle::RefTo(p + "purchases_free", "PushButton")}}));
  return w;
}

// Works with the MoneyWindow built with the same prefix, since the target's id is put together
// from p.
Obj MoneyButton(const std::string& p, float x, float y) {
  return Button(p + "money_button", x, y, 88, 44, "+ Money", battle::RefTo(p + "purchases", "uiwn_purchases"), "Open");
}

Obj Promotion() {
  Obj ads = Point("GameAds", {});
  ads.id = "game_ads";
  Obj panel = Point("Game_0", {});
  panel.id = "game_ads_0";
  panel.active = false;
  // Placed by position and scale, without the RectTransform that Element gives the window's parts.
  Obj title = Point("Title", {0.5f, 0.3f, 0});
  title.scale = {0.6f, 0.1f, 1};
  title.components.push_back(Component("gui_label", {{"center", true},
                                                     {"Shadow", true},
                                                     {"font_size", 3},
                                                     {"text", "Another game by the makers of Banneret"},
                                                     {"gui_style", {{"base", "label"}, {"alignment", "MiddleCenter"}}}}));
  panel.Add(std::move(title));
  // One object carries both the link and the label, so the two references to it below differ only
  // in component type.
  Obj install = Point("Install", {0.5f, 0.6f, 0});
  install.id = "game_ads_install_0";
  install.scale = {0.24f, 0.1f, 1};
  // The store link is scene data; none is set, so the button opens nothing.
  install.components.push_back(Component("gui_button_link", {{"center", true}, {"box", true}, {"link", ""}}));
  install.components.push_back(Component("gui_label", {{"center", true},
                                                       {"font_size", 2.6},
                                                       {"text", "Install"},
                                                       {"gui_style", {{"base", "label"}, {"alignment", "MiddleCenter"}}}}));
  panel.Add(std::move(install));
  ads.Add(std::move(panel));
  // The game, button and button_install lists have one entry each, for the single panel;
  // text_install holds the same word in English and Russian.
  ads.components.push_back(Component("sc_game_ads", {{"game", Json::array({Ref("game_ads_0")})},
                                                     {"button", Json::array({battle::RefTo("game_ads_install_0", "gui_button_link")})},
                                                     {"button_install", Json::array({battle::RefTo("game_ads_install_0", "gui_label")})},
                                                     {"text_install", Json::array({"Install", "Установить"})}}));
  return ads;
}

}  // namespace assets::ads
