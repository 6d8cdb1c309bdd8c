// Own soldier designs, the squad and map unit windows, fighting spirit and banners, the skills window.
#include "campaign_screens.h"

namespace assets::campaign {

WindowSet DesignWindows() { return {}; }

}  // namespace assets::campaign
