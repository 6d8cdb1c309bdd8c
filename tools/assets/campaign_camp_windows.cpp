// A new campaign and the face editor; the camp and its forging, hunting, fishing and reading.
#include "campaign_screens.h"

namespace assets::campaign {

WindowSet CampWindows() { return {}; }

}  // namespace assets::campaign
