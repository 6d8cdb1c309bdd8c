// Type descriptions of the records in items.h, compiled once here.
#include "data/records/items.h"

#include "engine/core/fields.h"

ENG_DEFINE_RECORD(ClassObject)
ENG_DEFINE_RECORD(ClassInventory)
ENG_DEFINE_RECORD(ClassInventoryItemList)
ENG_DEFINE_RECORD(ClassItemInventoryType)
ENG_DEFINE_RECORD(ClassInventorySlot)
ENG_DEFINE_RECORD(ClassInventorySlotSimple)
ENG_DEFINE_RECORD(ClassObjectCondition)
ENG_DEFINE_RECORD(ClassObjectRes)
ENG_DEFINE_RECORD(ClassBook)
ENG_DEFINE_RECORD(ClassClanShopObj)
ENG_DEFINE_RECORD(ClassProduct)
ENG_DEFINE_RECORD(ClassProductPrice)
ENG_DEFINE_RECORD(ClassCultureProduct)
ENG_DEFINE_RECORD(ClassProfit)
ENG_DEFINE_RECORD(ClassBisnes)
ENG_DEFINE_RECORD(ClassBuisneseCreate)
ENG_DEFINE_RECORD(ClassBuildBuisnes)
ENG_DEFINE_RECORD(ClassBooty)
