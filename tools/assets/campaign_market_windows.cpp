// Trade: the markets, selling, goods, ships and siege goods, the equipment window.
#include "campaign_screens.h"

namespace assets::campaign {

WindowSet MarketWindows() { return {}; }

}  // namespace assets::campaign
