// The encounter: the pre-battle window, the battle settings, the automatic battle and the siege camp panel.
#include "campaign_screens.h"

namespace assets::campaign {

WindowSet FightWindows() { return {}; }

}  // namespace assets::campaign
