// Type descriptions of the types in global_windows.h, compiled once here.
#include "campaign/windows/global_windows.h"
#include "engine/core/fields.h"

ENG_DEFINE_COMPONENT(global_windows)
