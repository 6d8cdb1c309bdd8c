#include "modules.h"

namespace assets {

bool RunWeapons(const Context&) { return true; }

void LinkWeapons(sc_info&) {}

}  // namespace assets
