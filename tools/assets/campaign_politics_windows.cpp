// Politics: diplomacy, war and peace, tribute, clans and gifts, the king screen, the advisor.
#include "campaign_screens.h"

namespace assets::campaign {

WindowSet PoliticsWindows() { return {}; }

}  // namespace assets::campaign
