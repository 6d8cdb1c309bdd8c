#pragma once
// The resource registry: assets and object templates loaded from content/ by kind and
// resource path (the path under the content folder without its extension), once, and
// kept until the engine destroys them or "unload unused" frees them.
//
// Files per kind (more come from the facilities that register their kinds):
//   Texture  <path>.png / .jpg / .jpeg   decoded to RGBA8
//   Sprite   <path>.png / .jpg / .jpeg   the whole texture, pivot at its centre
//   Skin     <path>.skin.json            named GUI styles (format in docs/architecture.md)
//   Font     <path>.ttf / .otf           the file's absolute path; text drawing opens it
//   Template <path>.json                 a scene file holding one root object
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"

namespace eng {

// An operation that finishes on a later frame; routines wait for isDone.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;  // 0..1
};

// The asynchronous form of a load. Loading is synchronous, so the request is done and its
// result set when LoadAsync returns.
struct ResourceRequest : AsyncOperation {
  AssetRef<Asset> asset;  // empty when nothing of the kind is at the path
  Ref<Object> object;     // the template root, for AssetKind::Template
  template <class T>
  AssetRef<T> As() const {
    return AssetRef<T>(std::dynamic_pointer_cast<T>(asset.shared()));
  }
};

// What a decoder is given: one file of its kind.
struct AssetSource {
  std::string path;            // resource path
  std::filesystem::path file;  // absolute file path
  std::string extension;       // the matched extension, e.g. ".png"
};
// Returns the asset, or null with `error` set (the registry logs it with the file name).
// The registry fills the asset's name and path.
using AssetDecoder = std::function<std::shared_ptr<Asset>(const AssetSource&, std::string& error)>;

namespace Resources {

// Adds a kind's extensions (tried in the order given; ".skin.json" style compound
// extensions work) with their decoder; an extension given again for the kind replaces its
// decoder. Templates are built in and not registered here.
void RegisterKind(AssetKind kind, std::vector<std::string> extensions, AssetDecoder decoder);

// The asset of that kind at the path, loaded on first use. An empty path, a path that
// holds only other kinds, or a damaged file gives an empty handle; a path with nothing at
// all logs once. A path may not leave the content folder.
AssetRef<Asset> Load(std::string_view path, AssetKind kind);
template <class T>
AssetRef<T> Load(std::string_view path) {
  return AssetRef<T>(std::dynamic_pointer_cast<T>(Load(path, AssetKindOf<T>).shared()));
}
// The first kind found at the path, in registration order; templates are not included.
AssetRef<Asset> LoadAny(std::string_view path);
// Completes within the call: the result can be read at once.
std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, AssetKind kind);

// An object template by path: a root kept inactive under a hidden holder that survives
// scene changes, never woken. Instance it with eng::Instantiate; the copy keeps the
// template's pose. Null when missing or refused (the scene loader logs why).
Object* LoadTemplate(std::string_view path);
// An active copy of the template at its own pose, or null.
Object* InstantiateTemplate(std::string_view path);
// The path a loaded template came from (what networked creation names); empty for any
// other object.
std::string TemplatePathOf(const Object* tpl);

// Destroys the asset now: every handle reads it as absent and the next load of its path
// loads it again. Built-in assets are refused.
void DestroyAsset(Asset* asset);

// Frees every loaded asset that no handle holds (an asset another held asset uses, such
// as a sprite's texture, counts as held). Reports done on a later frame, freeing what is
// unused then. Templates stay: scene objects refer to them by plain references.
std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

// Textures and sprites made at run time; they live while a handle holds them.
// rgba holds width * height * 4 bytes, rows from the top. Bad sizes give an empty handle.
AssetRef<Texture> CreateTexture(int width, int height, std::vector<uint8_t> rgba);
// The whole texture, pivot at the lower left corner; no texture gives no sprite.
AssetRef<Sprite> CreateSprite(const AssetRef<Texture>& texture);
// rect in pixels inside the texture (y up), pivot 0..1 of the rect.
AssetRef<Sprite> CreateSprite(const AssetRef<Texture>& texture, const Rect& rect, const Vector2& pivot);

// Built-in assets found by kind and name (shaders register theirs by name); never freed.
void RegisterBuiltin(std::shared_ptr<Asset> asset);
AssetRef<Asset> FindBuiltin(AssetKind kind, std::string_view name);
template <class T>
AssetRef<T> FindBuiltin(std::string_view name) {
  return AssetRef<T>(std::dynamic_pointer_cast<T>(FindBuiltin(AssetKindOf<T>, name).shared()));
}
// The system sans font (DejaVu Sans), built-in name "DejaVuSans".
AssetRef<Font> DefaultFont();
// Every named style with a plain look and the default font, built-in name "default".
AssetRef<GuiSkin> DefaultSkin();

// A skin from skin-file text (file_name names it in messages); empty and logged on errors.
AssetRef<GuiSkin> LoadSkinText(std::string_view json_text, const std::string& file_name);

// Sets the template resolver of scene files; done at start-up, harmless to repeat.
void Install();

// For tests: decoder runs so far, and whether a path is loaded now.
int DecodeCount();
bool IsLoaded(std::string_view path, AssetKind kind);
// Forgets every loaded asset and template (handles keep theirs); also happens when the
// content folder changes.
void Clear();

}  // namespace Resources

// Hands the heap's free pages back to the system now (glibc's malloc_trim; elsewhere
// nothing); true when some went back. The object pools keep their chunks. For after a
// restart, beside Resources::UnloadUnusedAssets.
bool CollectUnusedMemory();

// ---- fields ----

namespace detail {
// A style object as skin files write it. Keys not given keep their value; "base" first
// copies the named style of base_skin.
void ReadGuiStyle(GUIStyle& style, const Json& j, LoadContext& ctx, const GuiSkin* base_skin, bool allow_name);
Json DumpGuiStyle(const GUIStyle& style);
Json DumpAssetRef(const Asset* asset);
// A resource path as scene files write it: empty for null; refuses anything but text.
std::string ReadAssetPath(const Json& j, LoadContext& ctx);
}  // namespace detail

// In scene files an asset is its resource path, or null; a missing asset refuses the file.
template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldTraits<AssetRef<T>> {
  static void Read(AssetRef<T>& v, const Json& j, LoadContext& ctx) {
    std::string path = detail::ReadAssetPath(j, ctx);
    if (path.empty()) return v.reset();
    v = Resources::Load<T>(path);
    if (!v) ctx.Fail(std::string("no ") + AssetKindName(AssetKindOf<T>) + " at \"" + path + "\"");
  }
  static auto Dump(const AssetRef<T>& v) { return detail::DumpAssetRef(v.get()); }
};

// A style as in skin files; "base" names a style of the default skin.
template <>
struct FieldTraits<GUIStyle> {
  static void Read(GUIStyle& v, const Json& j, LoadContext& ctx) {
    detail::ReadGuiStyle(v, j, ctx, Resources::DefaultSkin().get(), true);
  }
  static Json Dump(const GUIStyle& v);
};

}  // namespace eng
