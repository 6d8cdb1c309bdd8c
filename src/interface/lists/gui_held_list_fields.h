#pragma once
// Field rules of a held list, for the files that declare the fields of its widgets: a held
// list is a shared list, which the engine's field rules read and copy deep.
#include "engine/core/fields.h"
#include "interface/lists/gui_held_list.h"
