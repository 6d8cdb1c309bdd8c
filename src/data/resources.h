#pragma once
// Asset handles: records that name a packaged asset by its resource path and fetch it
// from the resources only when first asked, so records can name thousands of assets
// without loading them at start. Content gives only the paths: the caches are run-time
// state and not declared fields, though Clone and instancing still carry what a handle
// holds (records copy whole before their declared fields are deep-copied).
#include <string>
#include <vector>

#include "engine/assets/resources.h"

class ResourcesTexture {
  ENG_RECORD(ResourcesTexture)
 public:
  std::string path;
  eng::AssetRef<eng::Texture> current_texture;
  eng::AssetRef<eng::Sprite> sprite;  // made from the texture by GetSprite

  eng::AssetRef<eng::Texture> Load();
  eng::AssetRef<eng::Texture> LoadAsync();
  // The whole texture, pivot at the lower left; none while the texture cannot be loaded.
  eng::AssetRef<eng::Sprite> GetSprite();

  static void Reflect(eng::TypeBuilder<ResourcesTexture>& t);
};

class ResourcesTextures {
  ENG_RECORD(ResourcesTextures)
 public:
  std::vector<std::string> path;
  std::vector<eng::AssetRef<eng::Texture>> current_texture;

  // Loads without keeping it: a later call loads again.
  eng::AssetRef<eng::Texture> Load(int index);
  eng::AssetRef<eng::Texture> LoadAsync(int index);

  static void Reflect(eng::TypeBuilder<ResourcesTextures>& t);
};

class ResourcesSprite {
  ENG_RECORD(ResourcesSprite)
 public:
  std::string path;
  eng::AssetRef<eng::Sprite> current_texture;

  eng::AssetRef<eng::Sprite> Load();
  eng::AssetRef<eng::Sprite> LoadAsync();

  static void Reflect(eng::TypeBuilder<ResourcesSprite>& t);
};

class ResourcesSprites {
  ENG_RECORD(ResourcesSprites)
 public:
  std::vector<std::string> path;
  std::vector<eng::AssetRef<eng::Sprite>> current_texture;

  // Loads without keeping it: a later call loads again.
  eng::AssetRef<eng::Sprite> Load(int index);
  eng::AssetRef<eng::Sprite> LoadAsync(int index);

  static void Reflect(eng::TypeBuilder<ResourcesSprites>& t);
};

// The engine has no material class yet: a material is any asset of the Material kind.
class ResourcesMaterial {
  ENG_RECORD(ResourcesMaterial)
 public:
  std::string path;
  eng::AssetRef<eng::Asset> current_material;

  eng::AssetRef<eng::Asset> Load();
  eng::AssetRef<eng::Asset> LoadAsync();

  static void Reflect(eng::TypeBuilder<ResourcesMaterial>& t);
};

class ResourcesMaterials {
  ENG_RECORD(ResourcesMaterials)
 public:
  std::vector<std::string> path;
  std::vector<eng::AssetRef<eng::Asset>> current_material;

  // Loads without keeping it: a later call loads again.
  eng::AssetRef<eng::Asset> Load(int index);
  eng::AssetRef<eng::Asset> LoadAsync(int index);

  static void Reflect(eng::TypeBuilder<ResourcesMaterials>& t);
};

// An object template; callers instance it (eng::Instantiate(*t->gameObject())).
class ResourcesTransform {
  ENG_RECORD(ResourcesTransform)
 public:
  std::string path;
  eng::Ref<eng::Transform> current_transform;  // the template's root

  eng::Transform* Load();
  eng::Transform* LoadAsync();
  bool Has() const { return !path.empty(); }

  static void Reflect(eng::TypeBuilder<ResourcesTransform>& t);
};

class ResourcesTransforms {
  ENG_RECORD(ResourcesTransforms)
 public:
  std::vector<std::string> path;
  std::vector<eng::Ref<eng::Transform>> current_transform;

  // Both keep what they load: templates stay loaded anyway.
  eng::Transform* Load(int index);
  eng::Transform* LoadAsync(int index);
  // Throws std::out_of_range for an index outside path.
  bool Has(int index) const { return !path.at(static_cast<size_t>(index)).empty(); }

  static void Reflect(eng::TypeBuilder<ResourcesTransforms>& t);
};

class ResourcesSkin {
  ENG_RECORD(ResourcesSkin)
 public:
  std::string path;
  eng::AssetRef<eng::GuiSkin> current_skin;

  eng::AssetRef<eng::GuiSkin> Load();
  eng::AssetRef<eng::GuiSkin> LoadAsync();

  static void Reflect(eng::TypeBuilder<ResourcesSkin>& t);
};

// Any asset, untyped; nothing is kept (current_obj stays empty).
class ResourcesObject {
  ENG_RECORD(ResourcesObject)
 public:
  std::string path;
  eng::AssetRef<eng::Asset> current_obj;

  eng::AssetRef<eng::Asset> Load() const;

  static void Reflect(eng::TypeBuilder<ResourcesObject>& t);
};

// ---- reading list handles ----

namespace eng {
namespace detail {
// Read from content, a list handle's cache gets one empty slot per path, so every authored
// index finds its slot and the cache length counts the variants.
template <class H, auto Cache>
struct HandleListTraits {
  static void Read(H& v, const Json& j, LoadContext& ctx) {
    RecordRead(H::StaticInfo(), &v, j, ctx);
    auto& cache = v.*Cache;
    if (cache.size() < v.path.size()) cache.resize(v.path.size());
  }
  static auto Dump(const H& v) { return RecordDump(H::StaticInfo(), &v); }
  static void Copy(H& dst, const H& src) {
    if (&dst == &src) return;
    dst = src;
    for (const FieldInfo* f : H::StaticInfo().AllFields()) f->copy(&dst, &src);
  }
  static void Remap(H& v, const RemapTable& t) {
    for (const FieldInfo* f : H::StaticInfo().AllFields()) f->remap(&v, t);
  }
};
}  // namespace detail

template <>
struct FieldTraits<ResourcesTextures>
    : detail::HandleListTraits<ResourcesTextures, &ResourcesTextures::current_texture> {};
template <>
struct FieldTraits<ResourcesSprites> : detail::HandleListTraits<ResourcesSprites, &ResourcesSprites::current_texture> {
};
template <>
struct FieldTraits<ResourcesMaterials>
    : detail::HandleListTraits<ResourcesMaterials, &ResourcesMaterials::current_material> {};
template <>
struct FieldTraits<ResourcesTransforms>
    : detail::HandleListTraits<ResourcesTransforms, &ResourcesTransforms::current_transform> {};
}  // namespace eng

// A group of template lists.
class ClassResTransforms {
  ENG_RECORD(ClassResTransforms)
 public:
  std::vector<std::shared_ptr<ResourcesTransforms>> transform;
  static void Reflect(eng::TypeBuilder<ClassResTransforms>& t);
};
