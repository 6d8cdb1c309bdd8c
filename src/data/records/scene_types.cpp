// Type descriptions of the records in scene.h, compiled once here.
#include "data/records/scene.h"

#include "engine/core/fields.h"

ENG_DEFINE_RECORD(ClassLandscape)
ENG_DEFINE_RECORD(ClassLSCastle)
ENG_DEFINE_RECORD(ClassLevelInfo)
ENG_DEFINE_RECORD(ClassSetShader)
ENG_DEFINE_RECORD(ClassGate)
ENG_DEFINE_RECORD(ClassStoneEffect)
ENG_DEFINE_RECORD(ClassTownInterior)
ENG_DEFINE_RECORD(ClassTownMan)
ENG_DEFINE_RECORD(ClassCBInteriorObject)
ENG_DEFINE_RECORD(ClassCBInteriorObjectArray)
ENG_DEFINE_RECORD(ClassInteriorType)
ENG_DEFINE_RECORD(ClassInteriorDoing)
ENG_DEFINE_RECORD(ClassInteriorMan)
ENG_DEFINE_RECORD(ClassInteriorPoint)
ENG_DEFINE_RECORD(ClassTakeObject)
ENG_DEFINE_RECORD(ClassTakeObjectMan)
ENG_DEFINE_RECORD(ClassTransform)
ENG_DEFINE_RECORD(ClassTransformList)
ENG_DEFINE_RECORD(ClassMan)
