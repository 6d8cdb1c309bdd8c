// Type descriptions of the records in resources.h, compiled once here.
#include "data/resources.h"
#include "engine/core/fields.h"

// Describes each resource record to the engine by pairing a text key with a pointer to the member
// that holds the value, then naming the same type in ENG_DEFINE_RECORD. Ten records register
// "path"; ClassResTransforms registers "transform" instead. The Reflect functions share no state
// and do not call one another.
void ResourcesTexture::Reflect(eng::TypeBuilder<ResourcesTexture>& t) { t.Field("path", &ResourcesTexture::path); }
ENG_DEFINE_RECORD(ResourcesTexture)

void ResourcesTextures::Reflect(eng::TypeBuilder<ResourcesTextures>& t) { t.Field("path", &ResourcesTextures::path); }
ENG_DEFINE_RECORD(ResourcesTextures)

void ResourcesSprite::Reflect(eng::TypeBuilder<ResourcesSprite>& t) { t.Field("path", &ResourcesSprite::path); }
ENG_DEFINE_RECORD(ResourcesSprite)

void ResourcesSprites::Reflect(eng::TypeBuilder<ResourcesSprites>& t) { t.Field("path", &ResourcesSprites::path); }
ENG_DEFINE_RECORD(ResourcesSprites)

void ResourcesMaterial::Reflect(eng::TypeBuilder<ResourcesMaterial>& t) { t.Field("path", &ResourcesMaterial::path); }
ENG_DEFINE_RECORD(ResourcesMaterial)

void ResourcesMaterials::Reflect(eng::TypeBuilder<ResourcesMaterials>& t) {
  // The compiler does not tie the key to the member: renaming the member breaks the pointer
  // expression, while the string keeps its old text until edited by hand.
  t.Field("path", &ResourcesMaterials::path);
}
ENG_DEFINE_RECORD(ResourcesMaterials)

void ResourcesTransform::Reflect(eng::TypeBuilder<ResourcesTransform>& t) {
  t.Field("path", &ResourcesTransform::path);
}
ENG_DEFINE_RECORD(ResourcesTransform)

void ResourcesTransforms::Reflect(eng::TypeBuilder<ResourcesTransforms>& t) {
  // Registered separately from ResourcesTransform: a Field call added in that type's Reflect does
  // not run here.
  t.Field("path", &ResourcesTransforms::path);
}
ENG_DEFINE_RECORD(ResourcesTransforms)

void ResourcesSkin::Reflect(eng::TypeBuilder<ResourcesSkin>& t) { t.Field("path", &ResourcesSkin::path); }
ENG_DEFINE_RECORD(ResourcesSkin)

void ResourcesObject::Reflect(eng::TypeBuilder<ResourcesObject>& t) { t.Field("path", &ResourcesObject::path); }
ENG_DEFINE_RECORD(ResourcesObject)

void ClassResTransforms::Reflect(eng::TypeBuilder<ClassResTransforms>& t) {
  // The key matches the member's singular name, not the plural in the type's name.
  t.Field("transform", &ClassResTransforms::transform);
}
ENG_DEFINE_RECORD(ClassResTransforms)
