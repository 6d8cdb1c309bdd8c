// Type descriptions of the records in animation.h, compiled once here.
#include "data/records/animation.h"

#include "engine/core/fields.h"

ENG_DEFINE_RECORD(ClassAnimMaskBoneLod)
ENG_DEFINE_RECORD(ClassAnimMaskBone)
ENG_DEFINE_RECORD(ClassAnimLayerMask)
ENG_DEFINE_RECORD(ClassAnimTree)
ENG_DEFINE_RECORD(ClassAnimLayer)
ENG_DEFINE_RECORD(ClassCustomAnimTree)
ENG_DEFINE_RECORD(CustomAnimTreeArray)
ENG_DEFINE_RECORD(ClassAnimClipBone)
ENG_DEFINE_RECORD(ClassAnimFrame)
ENG_DEFINE_RECORD(ClassAnimBoneLod)
ENG_DEFINE_RECORD(ClassAnimBone)
ENG_DEFINE_RECORD(ClassManAnimSettingBone)
ENG_DEFINE_RECORD(ClassManAnimSetting)
ENG_DEFINE_RECORD(ClassAnimLegasy)
ENG_DEFINE_RECORD(ClassAnimLegasyArray)
ENG_DEFINE_RECORD(ClassAnimAnimal)
ENG_DEFINE_RECORD(ClassAnimAnimalArray)
ENG_DEFINE_RECORD(ClassAnimationClip)
ENG_DEFINE_RECORD(ClassAudio)
ENG_DEFINE_RECORD(ClassAudioArray)
ENG_DEFINE_RECORD(ClassAudioClip)
ENG_DEFINE_RECORD(ClassAudioClip2)
