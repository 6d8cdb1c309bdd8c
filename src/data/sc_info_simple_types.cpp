// Type descriptions of the records in sc_info_simple.h, compiled once here.
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"

ENG_DEFINE_RECORD(ClassAvatarPack)
ENG_DEFINE_RECORD(ClassRewardProduct)
