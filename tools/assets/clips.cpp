#include "modules.h"

namespace assets {

bool RunClips(const Context&) { return true; }

}  // namespace assets
