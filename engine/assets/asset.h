#pragma once
// Assets: textures, sprites, skins, fonts and the other kinds the resource registry loads
// by resource path (the path under content/ without its extension).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace eng {

enum class AssetKind {
  Texture,
  Sprite,
  Material,
  Template,  // an object tree instanced by path
  Skin,
  Font,
  AudioClip,
  AnimationClip,
  AnimatorController,
  Mesh,
  PhysicsMaterial,
  Shader,
  Text,
};

const char* AssetKindName(AssetKind k);

// The kind a class of asset is loaded as; each asset class names it as kAssetKind.
template <class T>
inline constexpr AssetKind AssetKindOf = T::kAssetKind;

class Asset : public Lifetime {
 public:
  ~Asset() override = default;
  virtual AssetKind kind() const = 0;
  std::string name;  // last path element
  std::string path;  // resource path; empty for assets made at run time
  // Set when the engine destroys the asset; handles then read it as absent.
  bool destroyed() const { return destroyed_; }

 private:
  friend class AssetRegistry;
  bool destroyed_ = false;
};

// A strong handle: keeps the asset loaded (so "unload unused" spares it) and reads as
// empty once the engine has destroyed it.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::nullptr_t) {}
  explicit AssetRef(std::shared_ptr<T> p) : p_(std::move(p)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> AssetRef(const AssetRef<U>& o) : p_(o.shared()) {}

  T* get() const { return p_ && !p_->destroyed() ? p_.get() : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  const std::shared_ptr<T>& shared() const { return p_; }
  void reset() { p_.reset(); }
  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.get() == b.get(); }

 private:
  std::shared_ptr<T> p_;
};

// RGBA8 pixels, rows from the top.
class Texture : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::Texture;
  AssetKind kind() const override { return AssetKind::Texture; }
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4
  // Bumped when pixels change, so a drawing backend re-uploads.
  uint64_t version = 0;
  Color32 GetPixel(int x, int y) const;  // y from the top; out of range gives clear
};

class Sprite : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::Sprite;
  AssetKind kind() const override { return AssetKind::Sprite; }
  AssetRef<Texture> texture;
  Rect rect;      // pixels within the texture
  Vector2 pivot;  // 0..1, (0, 0) is the lower left corner
  Vector4 border;  // nine-slice border in pixels: left, bottom, right, top
};

// A TrueType font file; text drawing opens it per size.
class Font : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::Font;
  AssetKind kind() const override { return AssetKind::Font; }
  std::string file;  // absolute path of the .ttf/.otf
};

}  // namespace eng
