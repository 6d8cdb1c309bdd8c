#include "modules.h"

namespace assets {

bool RunTerrain(const Context&) { return true; }

}  // namespace assets
