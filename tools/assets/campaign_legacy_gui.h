#pragma once
// The older immediate-mode map menus (sc_gui and its child menus) as one inactive scene
// object "GUI" (id "legacy_gui"), its preview link to the object with id "body_screen".
#include "assets.h"

namespace assets::campaign {

Obj LegacyMapMenus();

}  // namespace assets::campaign
