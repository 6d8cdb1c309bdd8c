// Towns: the town menus and the town walk, businesses, own towns and defences, the profit report.
#include "campaign_screens.h"

namespace assets::campaign {

WindowSet TownWindows() { return {}; }

}  // namespace assets::campaign
