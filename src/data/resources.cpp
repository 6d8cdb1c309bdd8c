/*
 * Turns the resource paths held by handle records into loaded assets on first request, and mostly
 * keeps the result in the handle. The public methods pass their path, cache and asset kind to the
 * helpers below; the exceptions are GetSprite, which builds on its own handle's LoadAsync, and the
 * untyped Load. Load and LoadAsync of one handle share a cache, so whichever fills it serves both.
 * List lookups never grow their cache, so it must be sized beforehand, as reading from content
 * does.
 */
#include "data/resources.h"

namespace {

namespace Res = eng::Resources;
using eng::AssetKind;
using eng::AssetRef;

// The asset of exactly the handle's kind at the path, or none.
template <class T>
AssetRef<T> Fetch(const std::string& path, AssetKind kind, bool async) {
  // Nothing here waits for an asynchronous request: what it holds at this moment is taken, and a
  // null request leaves the handle empty.
  AssetRef<eng::Asset> a;
  if (async) {
    if (auto req = Res::LoadAsync(path, kind)) a = req->asset;
  } else {
    a = Res::Load(path, kind);
  }
  // For materials T is plain eng::Asset, so the cast below would let any asset through. This
  // comparison is what turns away, say, a texture found at a material's path.
  if (!a || a->kind() != kind) return {};
  return AssetRef<T>(std::dynamic_pointer_cast<T>(a.shared()));
}

// A failed load leaves the cache empty, so the next call tries again. Once filled, the cache wins
// even if path has changed.
template <class T>
AssetRef<T> LoadOne(const std::string& path, AssetRef<T>& cache, AssetKind kind, bool async) {
  if (cache) return cache;
  cache = path.empty() ? AssetRef<T>() : Fetch<T>(path, kind, async);
  return cache;
}

// Lists: an index past the cache gives none; a negative one, or one inside the cache but
// past the paths, is a range error.
template <class T>
AssetRef<T> LoadAt(const std::vector<std::string>& path, std::vector<AssetRef<T>>& cache, int index, AssetKind kind,
                   bool async, bool keep) {
  if (index >= static_cast<int>(cache.size())) return {};
  // With three slots and two paths, index 2 returns a filled slot but throws at path.at when the
  // slot is empty. Index -1 becomes a huge size_t and throws here.
  AssetRef<T>& slot = cache.at(static_cast<size_t>(index));
  if (slot) return slot;
  const std::string& p = path.at(static_cast<size_t>(index));
  if (p.empty()) return {};
  AssetRef<T> result = Fetch<T>(p, kind, async);
  // Without keep the slot stays as it was, though a slot filled earlier by a keeping call was
  // already returned above.
  if (keep) slot = result;
  return result;
}

// A template being destroyed is reloaded by the registry, so the handle lets it go too.
bool Live(const eng::Ref<eng::Transform>& t) { return t && !t->gameObject()->destroyPending(); }

eng::Transform* FetchTemplate(const std::string& path, bool async) {
  eng::Object* o = nullptr;
  if (async) {
    if (auto req = Res::LoadAsync(path, AssetKind::Template)) o = req->object.get();
  } else {
    o = Res::LoadTemplate(path);
  }
  // The pointer is to the template's own root, not to a new instance, and the caller does not own
  // it.
  return o ? &o->transform() : nullptr;
}

eng::Transform* LoadTemplateOne(const std::string& path, eng::Ref<eng::Transform>& cache, bool async) {
  if (Live(cache)) return cache.get();
  // Assigning even on failure replaces a reference to a template that is being destroyed.
  cache = path.empty() ? nullptr : FetchTemplate(path, async);
  return cache.get();
}

eng::Transform* LoadTemplateAt(const std::vector<std::string>& path, std::vector<eng::Ref<eng::Transform>>& cache,
                               int index, bool async) {
  if (index >= static_cast<int>(cache.size())) return nullptr;
  eng::Ref<eng::Transform>& slot = cache.at(static_cast<size_t>(index));
  if (Live(slot)) return slot.get();
  const std::string& p = path.at(static_cast<size_t>(index));
  // An empty path returns null but leaves the slot untouched.
  if (p.empty()) return nullptr;
  slot = FetchTemplate(p, async);
  return slot.get();
}

}  // namespace

// ---- textures ----

AssetRef<eng::Texture> ResourcesTexture::Load() { return LoadOne(path, current_texture, AssetKind::Texture, false); }
AssetRef<eng::Texture> ResourcesTexture::LoadAsync() {
  return LoadOne(path, current_texture, AssetKind::Texture, true);
}

AssetRef<eng::Sprite> ResourcesTexture::GetSprite() {
  // A sprite whose texture the engine destroyed draws nothing: make it again.
  if (sprite && sprite->texture) return sprite;
  // Dropping the old sprite first means a failed texture load cannot leave it behind in the
  // handle.
  sprite.reset();
  AssetRef<eng::Texture> texture = LoadAsync();
  if (!texture) return {};
  sprite = Res::CreateSprite(texture);
  return sprite;
}

AssetRef<eng::Texture> ResourcesTextures::Load(int index) {
  // The last two arguments are async and keep, in that order.
  return LoadAt(path, current_texture, index, AssetKind::Texture, false, false);
}
AssetRef<eng::Texture> ResourcesTextures::LoadAsync(int index) {
  return LoadAt(path, current_texture, index, AssetKind::Texture, true, true);
}

// ---- sprites ----

AssetRef<eng::Sprite> ResourcesSprite::Load() { return LoadOne(path, current_texture, AssetKind::Sprite, false); }
AssetRef<eng::Sprite> ResourcesSprite::LoadAsync() { return LoadOne(path, current_texture, AssetKind::Sprite, true); }

AssetRef<eng::Sprite> ResourcesSprites::Load(int index) {
  return LoadAt(path, current_texture, index, AssetKind::Sprite, false, false);
}
AssetRef<eng::Sprite> ResourcesSprites::LoadAsync(int index) {
  return LoadAt(path, current_texture, index, AssetKind::Sprite, true, true);
}

// ---- materials ----

AssetRef<eng::Asset> ResourcesMaterial::Load() { return LoadOne(path, current_material, AssetKind::Material, false); }
AssetRef<eng::Asset> ResourcesMaterial::LoadAsync() {
  return LoadOne(path, current_material, AssetKind::Material, true);
}

AssetRef<eng::Asset> ResourcesMaterials::Load(int index) {
  return LoadAt(path, current_material, index, AssetKind::Material, false, false);
}
AssetRef<eng::Asset> ResourcesMaterials::LoadAsync(int index) {
  return LoadAt(path, current_material, index, AssetKind::Material, true, true);
}

// ---- templates ----

eng::Transform* ResourcesTransform::Load() { return LoadTemplateOne(path, current_transform, false); }
eng::Transform* ResourcesTransform::LoadAsync() { return LoadTemplateOne(path, current_transform, true); }

eng::Transform* ResourcesTransforms::Load(int index) { return LoadTemplateAt(path, current_transform, index, false); }
eng::Transform* ResourcesTransforms::LoadAsync(int index) {
  return LoadTemplateAt(path, current_transform, index, true);
}

// ---- skins and untyped ----

AssetRef<eng::GuiSkin> ResourcesSkin::Load() { return LoadOne(path, current_skin, AssetKind::Skin, false); }
AssetRef<eng::GuiSkin> ResourcesSkin::LoadAsync() { return LoadOne(path, current_skin, AssetKind::Skin, true); }

AssetRef<eng::Asset> ResourcesObject::Load() const {
  if (path.empty()) return {};
  // No kind is checked and nothing is stored, so each call asks the resources again.
  return Res::LoadAny(path);
}
