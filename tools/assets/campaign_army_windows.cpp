// The army: the army window, prisoners, the garrison exchange, soldier sources and trainers.
#include "campaign_screens.h"

namespace assets::campaign {

WindowSet ArmyWindows() { return {}; }

}  // namespace assets::campaign
