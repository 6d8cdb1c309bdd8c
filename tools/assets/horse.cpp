#include "modules.h"

namespace assets {

bool RunHorse(const Context&) { return true; }

void LinkHorse(sc_info&) {}

}  // namespace assets
