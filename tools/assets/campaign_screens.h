#pragma once
// The campaign map's window templates, by window id, for the map scene writer: the
// manager's own windows and stubs (campaign_windows.cpp) and the map's screens, the menus,
// world map, info, mail and settings (campaign_screens.cpp).
#include <string>
#include <utility>
#include <vector>

#include "assets.h"

namespace assets::campaign {

inline const std::string kCampaignWindows = "windows/campaign/";

// The screens' templates with the window id each sits under.
std::vector<std::pair<int, Obj>> ScreenWindows();

// A background window (EnumGWindowFon id 1 to 6) with the switches of its table entry
// ("camera_controll", "touch_limit") where they differ from the defaults.
struct FonWindow {
  int id = 0;
  Obj window;
  Json entry = Json::object();
};

// The windows each part of the campaign brings, by window id, and its background windows.
struct WindowSet {
  std::vector<std::pair<int, Obj>> windows;
  std::vector<FonWindow> fon;
};
WindowSet FightWindows();     // pre-battle, battle settings, automatic battle, siege camp
WindowSet BootyWindows();     // booty and prisoners, event reports, the older map menus
WindowSet ArmyWindows();      // army, prisoners, garrison exchange, soldier sources and trainers
WindowSet DesignWindows();    // own soldier designs, squad and map units, spirit and banners, skills
WindowSet TownWindows();      // town menus, businesses, own towns, the profit report
WindowSet MarketWindows();    // markets, selling, goods, ships and siege goods, equipment
WindowSet PoliticsWindows();  // diplomacy, tribute, clans, the king, the advisor
WindowSet CampWindows();      // a new campaign, the camp and its activities

// Every part's set, in the order above.
std::vector<WindowSet> PartWindows();

}  // namespace assets::campaign
