// The map's screens; none are built yet, so every id keeps its stub.
#include "campaign_screens.h"

namespace assets::campaign {

std::vector<std::pair<int, Obj>> ScreenWindows() { return {}; }

}  // namespace assets::campaign
