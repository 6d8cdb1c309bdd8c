/*
 * Loads assets and object templates by resource path, caches them and lets them go again. One
 * process-wide Registry holds the decoders, the assets cached by kind and path, the template
 * objects and the built-ins. A load checks the path, drops the cache if the content folder
 * changed, looks in the cache and only then goes to disk; failures are remembered too. Templates
 * are scene files kept as objects below an inactive holder and copied on demand. Unloading is only
 * queued by the call; the hook set up by InstallResources does it in the Input phase of a later
 * frame.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/internal.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_file.h"
#include "engine/core/services.h"
#include "engine/io/paths.h"

namespace eng {

// The one place allowed to mark assets destroyed (see Asset).
class AssetRegistry {
 public:
  static void MarkDestroyed(Asset& a) { a.destroyed_ = true; }
};

namespace {
namespace fs = std::filesystem;

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kTemplateExtension = ".json";

// One way to read a kind: the extension is appended to the resource path as it stands, so it
// includes the dot and may have several parts, such as ".clip.json".
struct Decoder {
  AssetKind kind;
  std::string extension;
  AssetDecoder decode;
};

struct UnloadRequest {
  std::shared_ptr<AsyncOperation> op;
  long long frame;  // frame_count when asked
};

struct Registry {
  // The order matters: with both a.png and a.jpg on disk, a Texture load takes a.png.
  std::vector<Decoder> decoders;  // registration order
  // Key: kind and path. A null asset remembers that nothing usable is there, so a handle
  // asking every frame costs a lookup, not a directory scan and a log line.
  std::unordered_map<std::string, std::shared_ptr<Asset>> assets;
  // Template roots by path. A Ref goes empty when its object is destroyed, so an entry must be
  // checked before use.
  std::unordered_map<std::string, Ref<Object>> templates;
  // Paths that were missing or did not load; they return null without touching the disk until
  // ForgetTemplates runs.
  std::unordered_set<std::string> failed_templates;
  // Paths whose scene file is being read at this moment, kept to detect templates that refer to
  // themselves.
  std::unordered_set<std::string> loading_templates;
  Ref<Object> holder;
  // Strong references held apart from `assets`, so FreeUnused does not visit them.
  std::vector<std::shared_ptr<Asset>> builtins;
  std::shared_ptr<Font> default_font;
  std::shared_ptr<GuiSkin> default_skin;
  fs::path content_dir;
  // False until the first FollowContentDir call, which has no earlier folder to compare with.
  bool content_dir_known = false;
  std::vector<UnloadRequest> unloads;
  // Counts attempts, failed ones and templates included; cache hits leave it alone.
  int decodes = 0;

  // The sprite extensions mirror the texture ones because DecodeSprite loads the Texture of the
  // same path.
  Registry() {
    decoders.push_back({AssetKind::Texture, ".png", detail::DecodeImage});
    decoders.push_back({AssetKind::Texture, ".jpg", detail::DecodeImage});
    decoders.push_back({AssetKind::Texture, ".jpeg", detail::DecodeImage});
    decoders.push_back({AssetKind::Sprite, ".png", detail::DecodeSprite});
    decoders.push_back({AssetKind::Sprite, ".jpg", detail::DecodeSprite});
    decoders.push_back({AssetKind::Sprite, ".jpeg", detail::DecodeSprite});
    decoders.push_back({AssetKind::Skin, ".skin.json", detail::DecodeSkin});
    decoders.push_back({AssetKind::Font, ".ttf", detail::DecodeFont});
    decoders.push_back({AssetKind::Font, ".otf", detail::DecodeFont});
  }
};

// Never destroyed: handles in static storage may outlive main.
Registry& R() {
  // Built on first use, because static initialisers in other files register kinds before main and
  // may run before this file's own.
  static Registry* r = new Registry();
  return *r;
}

// One letter for the kind, then the path: "ui/logo" is "Aui/logo" as a Texture and "Bui/logo" as a
// Sprite, so both can be cached side by side.
std::string Key(AssetKind kind, std::string_view path) {
  std::string k(1, static_cast<char>('A' + static_cast<int>(kind)));
  k += path;
  return k;
}

// Empty is kept apart from Bad so that an unset path fails without a log line.
enum class PathCheck { Empty, Bad, Ok };

// Resource paths are relative, '/'-separated and stay inside the content folder.
PathCheck CheckPath(std::string_view path) {
  if (path.empty()) return PathCheck::Empty;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return PathCheck::Bad;
  size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2, the
  // size, and finds an empty part. A leading or doubled slash gives an empty part as well.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return PathCheck::Bad;
    start = end + 1;
  }
  return PathCheck::Ok;
}

bool UsablePath(std::string_view path) {
  switch (CheckPath(path)) {
    case PathCheck::Empty:
      return false;
    case PathCheck::Bad:
      LogOnce(LogLevel::Error, "resources: \"" + std::string(path) + "\" is not a resource path");
      return false;
    case PathCheck::Ok:
      return true;
  }
  return false;
}

bool IsFile(const fs::path& p) {
  // With an error_code, a path that cannot be examined counts as no file instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string LastElement(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void DestroyHolder(Registry& r) {
  if (Object* h = r.holder.get()) {
    Runtime& rt = Runtime::Get();
    // Inside a frame the per-frame passes may be walking the object list.
    if (rt.inFrame())
      rt.Destroy(h);
    else
      rt.DestroyNow(h);
  }
  // Dropped even when the destruction is only queued, so the next Holder call builds a new one.
  r.holder = nullptr;
}

void ForgetTemplates(Registry& r) {
  r.templates.clear();
  r.failed_templates.clear();
  DestroyHolder(r);
}

// Drops only the registry's references: assets still held by handles stay usable, but the next
// Load decodes a new copy. Decoders, built-ins and queued unloads are kept.
void Forget(Registry& r) {
  r.assets.clear();
  ForgetTemplates(r);
}

// Cached paths belong to one content folder; a new folder starts afresh.
void FollowContentDir(Registry& r) {
  // Must come before a cache lookup in the loading functions, or a path could be answered with an
  // asset from the previous folder.
  fs::path dir = ContentDir();
  if (r.content_dir_known && dir == r.content_dir) return;
  if (r.content_dir_known) Forget(r);
  r.content_dir = std::move(dir);
  r.content_dir_known = true;
}

// Whether any file is named path.<something>: then a miss is the wrong kind, not a typo.
bool AnythingAt(const Registry& r, const std::string& path) {
  fs::path full = r.content_dir / path;
  // For "ui/logo" this looks in ui for names that start with "logo." and go on, such as
  // "logo.txt". A folder that cannot be listed sets ec and counts as empty.
  std::string prefix = full.filename().string() + ".";
  std::error_code ec;
  for (fs::directory_iterator it(full.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

bool IsBuiltin(const Registry& r, const Asset* a) {
  for (const auto& b : r.builtins)
    if (b.get() == a) return true;
  return false;
}

// Reads the file for one kind and path and caches the outcome. The first extension that exists
// decides: if that file fails to decode, later extensions are not tried and the failure is cached.
AssetRef<Asset> Decode(Registry& r, AssetKind kind, const std::string& path, const std::string& key) {
  // By index, because a decoder that registers a kind can grow the vector and invalidate
  // iterators.
  for (size_t i = 0; i < r.decoders.size(); ++i) {
    if (r.decoders[i].kind != kind) continue;
    AssetSource src{path, r.content_dir / (path + r.decoders[i].extension), r.decoders[i].extension};
    if (!IsFile(src.file)) continue;
    AssetDecoder decode = r.decoders[i].decode;  // a decoder may register kinds
    ++r.decodes;
    std::string error;
    std::shared_ptr<Asset> a;
    try {
      a = decode(src, error);
    } catch (const std::exception& e) {
      // `a` is still null here, so the exception's text is reported below like an ordinary
      // decoding error.
      error = e.what();
    }
    // The cache key is built from the kind, and DestroyAsset rebuilds it from the asset's own
    // kind(), so the two have to agree.
    if (a && a->kind() != kind) {
      error = std::string("the decoder made a ") + AssetKindName(a->kind()) + ", not a " + AssetKindName(kind);
      a.reset();
    }
    if (!a) {
      LogError(path + src.extension + ": " + (error.empty() ? "cannot be decoded" : error));
      r.assets[key] = nullptr;
      return {};
    }
    // Set here rather than by the decoders; a non-empty path is also what tells DestroyAsset to
    // look in the cache.
    a->path = path;
    a->name = LastElement(path);
    r.assets[key] = a;
    return AssetRef<Asset>(a);
  }
  if (!AnythingAt(r, path)) LogOnce(LogLevel::Warning, "resources: nothing at \"" + path + "\"");
  r.assets[key] = nullptr;
  return {};
}

Object* Holder(Registry& r) {
  // A holder waiting to be destroyed is not reused, since new templates would be put below a dying
  // object.
  if (Object* h = r.holder.get(); h && !h->destroyPending()) return h;
  Object* h = Runtime::Get().CreateObject("[object templates]");
  // Inactive, so finds, per-frame calls and lifecycle calls pass the templates by.
  h->SetActive(false);
  // The cached templates live below it and are meant to outlast the scene that first asked for
  // them.
  h->SurviveSceneChanges();
  r.holder = h;
  return h;
}

// Frees unused assets until none is left: freeing a sprite can leave its texture unused.
void FreeUnused(Registry& r) {
  // If the map yields a texture before the sprite using it, the first pass sees two references and
  // spares it, then frees the sprite; the second pass frees the texture.
  for (bool freed = true; freed;) {
    freed = false;
    for (auto it = r.assets.begin(); it != r.assets.end();) {
      // A count of 1 means that only the cache holds it. Null entries, the remembered misses,
      // stay.
      if (it->second && it->second.use_count() == 1) {
        // Taken out of the map first, so the asset is alive while it is marked and dies only after
        // its entry is gone.
        std::shared_ptr<Asset> a = std::move(it->second);
        it = r.assets.erase(it);
        AssetRegistry::MarkDestroyed(*a);
        a.reset();
        freed = true;
      } else {
        ++it;
      }
    }
  }
}

// Runs once per frame from the Input hook. A request made in frame 10 is left alone while
// frame_count is 10 and completed in a later frame; one FreeUnused pass serves all requests that
// are due.
void RunUnloads() {
  Registry& r = R();
  if (r.unloads.empty()) return;
  long long now = Runtime::Get().frame_count;
  bool due = false;
  for (const auto& u : r.unloads) due = due || u.frame != now;
  if (!due) return;
  FreeUnused(r);
  std::erase_if(r.unloads, [now](const UnloadRequest& u) {
    if (u.frame == now) return false;
    u.op->progress = 1;
    u.op->isDone = true;
    return true;
  });
}

}  // namespace

namespace Resources {

void Install() {
  SetTemplateResolver([](const std::string& path) { return LoadTemplate(path); });
}

// A kind and extension already known get the new decoder in their old place, so the search order
// holds; others go to the end. Loaded assets are untouched, while remembered misses of the kind
// are dropped. Templates are refused because LoadTemplate reads them through the scene loader, not
// a decoder.
void RegisterKind(AssetKind kind, std::vector<std::string> extensions, AssetDecoder decoder) {
  Registry& r = R();
  if (kind == AssetKind::Template || !decoder) {
    LogError(std::string("resources: cannot register kind ") + AssetKindName(kind));
    return;
  }
  for (std::string& ext : extensions) {
    if (ext.empty() || ext[0] != '.') {
      LogError("resources: \"" + ext + "\" is not an extension");
      continue;
    }
    auto it = std::find_if(r.decoders.begin(), r.decoders.end(),
                           [&](const Decoder& d) { return d.kind == kind && d.extension == ext; });
    if (it != r.decoders.end())
      it->decode = decoder;
    else
      r.decoders.push_back({kind, std::move(ext), decoder});
  }
  // Paths that found nothing of this kind may find something now.
  std::erase_if(r.assets, [kind](const auto& e) { return !e.second && e.first[0] == Key(kind, "")[0]; });
}

AssetRef<Asset> Load(std::string_view path, AssetKind kind) {
  if (kind == AssetKind::Template || !UsablePath(path)) return {};
  Registry& r = R();
  FollowContentDir(r);
  std::string key = Key(kind, path);
  if (auto it = r.assets.find(key); it != r.assets.end()) {
    // A remembered miss: it was logged when first found, so it is answered quietly.
    if (!it->second) return {};
    if (!it->second->destroyed()) return AssetRef<Asset>(it->second);
    // Handles read a destroyed asset as empty, so returning it would look like a failure; it is
    // decoded anew instead.
    r.assets.erase(it);
  }
  return Decode(r, kind, std::string(path), key);
}

// The kind comes from the first registered extension that exists, so a .png loads as a Texture,
// not a Sprite. Templates are not found this way, having no decoder. A miss is not cached and
// searches the disk again on the next call.
AssetRef<Asset> LoadAny(std::string_view path) {
  if (!UsablePath(path)) return {};
  Registry& r = R();
  FollowContentDir(r);
  std::string p(path);
  for (size_t i = 0; i < r.decoders.size(); ++i)
    if (IsFile(r.content_dir / (p + r.decoders[i].extension))) return Load(p, r.decoders[i].kind);
  if (!AnythingAt(r, p)) LogOnce(LogLevel::Warning, "resources: nothing at \"" + p + "\"");
  return {};
}

// The load happens in full before this returns, so the request comes back finished. isDone says
// nothing about success: a failed load leaves the asset or object empty.
std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, AssetKind kind) {
  auto req = std::make_shared<ResourceRequest>();
  if (kind == AssetKind::Template)
    req->object = LoadTemplate(path);
  else
    req->asset = Load(path, kind);
  req->progress = 1;
  req->isDone = true;
  return req;
}

// Matches only the root of a cached template; its children and instantiated copies give an empty
// string.
std::string TemplatePathOf(const Object* tpl) {
  if (!tpl) return {};
  for (const auto& [path, o] : R().templates)
    if (o.get() == tpl) return path;
  return {};
}

Object* LoadTemplate(std::string_view path) {
  if (!UsablePath(path)) return nullptr;
  Registry& r = R();
  FollowContentDir(r);
  std::string p(path);
  if (auto it = r.templates.find(p); it != r.templates.end()) {
    Object* o = it->second.get();
    // A template that is gone or about to go is forgotten and read from its file again.
    if (o && !o->destroyPending()) return o;
    r.templates.erase(it);
  }
  if (r.failed_templates.count(p)) return nullptr;
  // Paths are in this set only during LoadSceneFile, so a hit means a nested call wants a template
  // still being read, as when a refers to b and b back to a.
  if (r.loading_templates.count(p)) {
    LogError(p + kTemplateExtension + ": the template refers to itself");
    return nullptr;
  }
  std::string file = p + kTemplateExtension;
  if (!IsFile(r.content_dir / file)) {
    if (!AnythingAt(r, p)) LogOnce(LogLevel::Warning, "resources: no object template at \"" + p + "\"");
    r.failed_templates.insert(p);
    return nullptr;
  }
  r.loading_templates.insert(p);
  ++r.decodes;
  SceneFileResult res = LoadSceneFile(file, SceneFileOptions{.awake = false});
  r.loading_templates.erase(p);
  if (!res.ok()) {  // the loader has logged why and removed what it built
    r.failed_templates.insert(p);
    return nullptr;
  }
  if (res.roots.size() != 1) {
    LogError(file + ": a template holds exactly one root object, found " + std::to_string(res.roots.size()));
    // None of the roots will be kept, so they are removed here. An empty file also ends up here,
    // with nothing to remove.
    for (Object* o : res.roots) Runtime::Get().DestroyNow(o);
    r.failed_templates.insert(p);
    return nullptr;
  }
  Object* root = res.roots[0];
  // Local pose kept: the holder sits at the origin, so the world pose is the file's.
  root->transform().SetParent(&Holder(r)->transform(), false);
  r.templates[p] = root;
  return root;
}

// Returns a copy, so changes to it leave the cached template as it was; null when the template
// does not load.
Object* InstantiateTemplate(std::string_view path) {
  Object* t = LoadTemplate(path);
  return t ? Instantiate(*t) : nullptr;
}

void DestroyAsset(Asset* asset) {
  if (!asset) return;
  Registry& r = R();
  if (IsBuiltin(r, asset)) {
    LogOnce(LogLevel::Warning, "resources: the built-in asset \"" + asset->name + "\" cannot be destroyed");
    return;
  }
  // Marked before the cache lets go, so that handles still sharing the asset read as empty while
  // they keep its memory alive.
  AssetRegistry::MarkDestroyed(*asset);
  if (asset->path.empty()) return;
  auto it = r.assets.find(Key(asset->kind(), asset->path));
  // The pointer is compared because, after Clear or a change of folder, the path may belong to a
  // newer asset. Nothing may use `asset` after the erase.
  if (it != r.assets.end() && it->second.get() == asset) r.assets.erase(it);  // may free it
}

// Only queues the request; nothing is freed until RunUnloads sees a different frame number, so
// handles dropped later in this frame still count.
std::shared_ptr<AsyncOperation> UnloadUnusedAssets() {
  Registry& r = R();
  Runtime& rt = Runtime::Get();
  auto op = std::make_shared<AsyncOperation>();
  r.unloads.push_back({op, rt.frame_count});
  return op;
}

AssetRef<Texture> CreateTexture(int width, int height, std::vector<uint8_t> rgba) {
  // The buffer must match exactly: 2 x 3 needs 24 bytes. The limits are tested first, so the
  // product is at most 16384 * 16384 * 4, or 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    LogError("CreateTexture: " + std::to_string(width) + " x " + std::to_string(height) + " needs " +
             (width > 0 && height > 0 ? std::to_string(static_cast<size_t>(width) * height * 4) : std::string("no")) +
             " bytes of RGBA, given " + std::to_string(rgba.size()));
    return {};
  }
  // The path stays empty and the cache does not know the texture, so it lives only as long as its
  // handles.
  auto t = std::make_shared<Texture>();
  t->width = width;
  t->height = height;
  t->pixels = std::move(rgba);
  return AssetRef<Texture>(t);
}

// Covers the whole texture with the pivot at the lower left corner, whereas sprites loaded by path
// are pivoted at the centre.
AssetRef<Sprite> CreateSprite(const AssetRef<Texture>& texture) {
  if (!texture) return {};
  return CreateSprite(texture, Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)),
                      Vector2(0, 0));
}

AssetRef<Sprite> CreateSprite(const AssetRef<Texture>& texture, const Rect& rect, const Vector2& pivot) {
  if (!texture) return {};
  // Written as a negated list of things that must hold, so a NaN, which fails each comparison, is
  // rejected too. In a 64 wide texture, x 60 with width 8 ends at 68 and is refused.
  if (!(rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 && rect.xMax() <= texture->width &&
        rect.yMax() <= texture->height)) {
    LogError("CreateSprite: the rectangle lies outside the texture " + texture->name);
    return {};
  }
  auto s = std::make_shared<Sprite>();
  s->name = texture->name;
  s->texture = texture;
  s->rect = rect;
  s->pivot = pivot;
  return AssetRef<Sprite>(s);
}

void RegisterBuiltin(std::shared_ptr<Asset> asset) {
  if (!asset) return;
  Registry& r = R();
  // A built-in of the same kind and name is replaced. The parameter holds its own reference, so
  // registering the same asset twice, as when two styles share a background, does not free it.
  std::erase_if(r.builtins,
                [&](const std::shared_ptr<Asset>& b) { return b->kind() == asset->kind() && b->name == asset->name; });
  r.builtins.push_back(std::move(asset));
}

AssetRef<Asset> FindBuiltin(AssetKind kind, std::string_view name) {
  // The default font and skin are made on first request, so they have to be created before the
  // search can find them.
  if (kind == AssetKind::Font) DefaultFont();
  if (kind == AssetKind::Skin) DefaultSkin();
  for (const auto& b : R().builtins)
    if (b->kind() == kind && b->name == name) return AssetRef<Asset>(b);
  return {};
}

AssetRef<Font> DefaultFont() {
  Registry& r = R();
  if (!r.default_font) {
    r.default_font = std::make_shared<Font>();
    r.default_font->name = "DejaVuSans";
    r.default_font->file = kDefaultFontFile;
    // A missing file only warns; callers still get a font object, and the warning comes from its
    // creation, not from later calls.
    if (!IsFile(r.default_font->file))
      LogOnce(LogLevel::Warning, std::string("resources: the default font ") + kDefaultFontFile +
                                     " is missing (install fonts-dejavu-core)");
    RegisterBuiltin(r.default_font);
  }
  return AssetRef<Font>(r.default_font);
}

AssetRef<GuiSkin> DefaultSkin() {
  Registry& r = R();
  if (!r.default_skin) {
    r.default_skin = detail::MakeDefaultSkin(DefaultFont());
    // Named before it is registered, because RegisterBuiltin and FindBuiltin go by kind and name.
    r.default_skin->name = "default";
    RegisterBuiltin(r.default_skin);
    // Its textures are part of it; nobody may destroy them either.
    for (const auto& named : detail::NamedStyles())
      if (const auto& bg = ((*r.default_skin).*named.member).normal.background) RegisterBuiltin(bg.shared());
  }
  return AssetRef<GuiSkin>(r.default_skin);
}

// Parses afresh on each call and caches nothing. ParseSkin leaves the file name out of its errors,
// so it is added here.
AssetRef<GuiSkin> LoadSkinText(std::string_view json_text, const std::string& file_name) {
  std::string error;
  std::shared_ptr<GuiSkin> skin = detail::ParseSkin(json_text, error);
  if (!skin) {
    LogError(file_name + ": " + error);
    return {};
  }
  skin->name = file_name;
  return AssetRef<GuiSkin>(skin);
}

int DecodeCount() { return R().decodes; }

// Answers from the cache alone, without loading, logging or following a changed content folder. A
// remembered miss counts as not loaded.
bool IsLoaded(std::string_view path, AssetKind kind) {
  Registry& r = R();
  if (kind == AssetKind::Template) {
    auto it = r.templates.find(std::string(path));
    return it != r.templates.end() && it->second;
  }
  auto it = r.assets.find(Key(kind, path));
  return it != r.assets.end() && it->second && !it->second->destroyed();
}

void Clear() { Forget(R()); }

}  // namespace Resources

bool CollectUnusedMemory() {
#if defined(__GLIBC__)
  // Hands free heap memory back to the system; true when some was released. It frees no assets, so
  // it gains most after an unload has finished.
  return malloc_trim(0) != 0;
#else
  return false;
#endif
}

void services::InstallResources(Runtime& rt) {
  Resources::Install();
  rt.AddPhaseHook(Phase::Input, RunUnloads, "resources");
}

// Templates went with the objects and are loaded afresh; pending unloads are dropped
// undone. Loaded assets stay: they are the content's files, the same in every run.
void services::ResetResources() {
  Registry& r = R();
  r.unloads.clear();
  ForgetTemplates(r);
}

namespace detail {

// Null becomes JSON null and a loaded asset its path. One without a path is put in brackets, such
// as "(logo)", to tell its name from a path.
Json DumpAssetRef(const Asset* asset) {
  if (!asset) return nullptr;
  if (!asset->path.empty()) return asset->path;
  return "(" + (asset->name.empty() ? std::string("made at run time") : asset->name) + ")";
}

std::string ReadAssetPath(const Json& j, LoadContext& ctx) {
  // Null reads as the empty path, for which Load returns an empty handle without logging.
  if (j.is_null()) return {};
  if (!j.is_string()) ctx.Fail("expected a resource path, found " + JsonKind(j));
  return j.get<std::string>();
}

}  // namespace detail

Json FieldTraits<GUIStyle>::Dump(const GUIStyle& v) { return detail::DumpGuiStyle(v); }

}  // namespace eng
