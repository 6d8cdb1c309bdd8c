// Type descriptions of the records in resources.h, compiled once here.
#include "data/resources.h"

#include "engine/core/fields.h"

ENG_DEFINE_RECORD(ResourcesTexture)
ENG_DEFINE_RECORD(ResourcesTextures)
ENG_DEFINE_RECORD(ResourcesSprite)
ENG_DEFINE_RECORD(ResourcesSprites)
ENG_DEFINE_RECORD(ResourcesMaterial)
ENG_DEFINE_RECORD(ResourcesMaterials)
ENG_DEFINE_RECORD(ResourcesTransform)
ENG_DEFINE_RECORD(ResourcesTransforms)
ENG_DEFINE_RECORD(ResourcesSkin)
ENG_DEFINE_RECORD(ResourcesObject)
ENG_DEFINE_RECORD(ClassResTransforms)
