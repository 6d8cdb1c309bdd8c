#include "modules.h"

namespace assets {

bool RunFigures(const Context&) { return true; }

void LinkFigures(sc_info&) {}

}  // namespace assets
