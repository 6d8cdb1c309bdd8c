// After a battle: booty and prisoners, the event reports, and the older immediate-mode map menus.
#include "campaign_screens.h"

namespace assets::campaign {

WindowSet BootyWindows() { return {}; }

}  // namespace assets::campaign
