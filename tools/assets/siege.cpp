#include "modules.h"

namespace assets {

bool RunSiege(const Context&) { return true; }

void LinkSiege(sc_info&) {}

}  // namespace assets
