#pragma once
// Shaders and materials. A shader here is a built-in kind of drawing found by name; a
// material names its shader and holds named properties: colours ("_Color", "_TintColor"),
// textures with offset and scale ("_MainTex", "_AlphaTex"), floats. Materials are shared by
// handle: a renderer's `material()` makes its own instance (renderer.h).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace eng {

// What a built-in shader draws; the drawing backend has one program per kind.
enum class ShaderKind {
  UnlitColor,    // the colour alone
  UnlitTexture,  // texture x colour, no light
  Lit,           // texture x colour under one directional light, a few point lights and the ambient colour
  Cutout,        // Lit, pixels below "_Cutoff" alpha dropped
  Transparent,   // alpha blended, drawn after the opaque ones, back to front
  Additive,      // added onto what is behind (fire, sparks), after the opaque ones
  Sky,           // the background: six faces or a gradient, behind everything
};

// Draw order buckets, as the usual engine's render queue numbers.
inline constexpr int kRenderQueueBackground = 1000;
inline constexpr int kRenderQueueGeometry = 2000;
inline constexpr int kRenderQueueAlphaTest = 2450;
inline constexpr int kRenderQueueTransparent = 3000;

class Shader : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::Shader;
  AssetKind kind() const override { return AssetKind::Shader; }

  ShaderKind shaderKind = ShaderKind::UnlitColor;
  int renderQueue = kRenderQueueGeometry;
  // The properties a new material with this shader starts with.
  std::map<std::string, Color, std::less<>> default_colors;
  std::map<std::string, float, std::less<>> default_floats;
  std::vector<std::string> texture_names;  // declared texture slots, "_MainTex" first

  // The built-in shader of that name; an unknown name gives the unlit colour shader and
  // logs one line per name. The names are the ones game code was written against
  // ("Standard", "Mobile/Diffuse", "Unlit/Transparent", "Particles/Additive",
  // "Skybox/6 Sided", ...); BuiltinNames lists them.
  static AssetRef<Shader> Find(std::string_view name);
  // Whether a built-in shader has the name (no fallback, no log).
  static bool Exists(std::string_view name);
  static std::vector<std::string> BuiltinNames();
  // The unlit colour shader the fallback gives.
  static constexpr const char* kFallbackName = "Unlit/Color";
};

// A texture slot: the texture (may be empty: the colour alone is drawn) and where it sits on
// the uvs: uv' = uv * scale + offset.
struct TextureProperty {
  AssetRef<Texture> texture;
  Vector2 offset;
  Vector2 scale = Vector2::one();
};

class Material : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::Material;
  AssetKind kind() const override { return AssetKind::Material; }

  // A material made at run time with the shader's default properties; no shader gives the
  // fallback one.
  static AssetRef<Material> Create(const AssetRef<Shader>& shader, std::string name = "New Material");
  static AssetRef<Material> Create(std::string_view shader_name, std::string name = "New Material");
  // A copy of every property, named "<name> (Instance)"; the copy belongs to no path.
  static AssetRef<Material> Instantiate(const Material& original);

  const AssetRef<Shader>& shader() const { return shader_; }
  // A new shader adds its default properties the material lacks; the others stay.
  void SetShader(const AssetRef<Shader>& shader);
  // -1: the shader's.
  int renderQueue() const { return render_queue_ >= 0 ? render_queue_ : (shader_ ? shader_->renderQueue : kRenderQueueGeometry); }
  void SetRenderQueue(int queue) { render_queue_ = queue, ++version_; }
  // Drawn after the opaque ones, back to front.
  bool isTransparent() const { return renderQueue() >= kRenderQueueTransparent; }

  // Whether the material holds the property (set, or a default of its shader).
  bool HasProperty(std::string_view name) const;

  // A colour not held reads as clear (0, 0, 0, 0).
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& c);
  float GetFloat(std::string_view name) const;  // 0 when not held
  void SetFloat(std::string_view name, float value);
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

  // Textures: setting the texture, offset or scale of a slot not held adds the slot.
  AssetRef<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, const AssetRef<Texture>& texture);
  Vector2 GetTextureOffset(std::string_view name) const;  // zero when not held
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 GetTextureScale(std::string_view name) const;   // one when not held
  void SetTextureScale(std::string_view name, const Vector2& scale);
  // The slot itself, or null.
  const TextureProperty* FindTexture(std::string_view name) const;

  // "_Color" and "_MainTex", as the usual engine's shorthands.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  AssetRef<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(const AssetRef<Texture>& t) { SetTexture("_MainTex", t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

  // Takes every property (and the shader) of another material; the name stays.
  void CopyPropertiesFromMaterial(const Material& other);

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, TextureProperty, std::less<>>& textures() const { return textures_; }

  // Changes with every property or shader change, so a backend re-reads what it keeps.
  uint64_t version() const { return version_; }

 private:
  TextureProperty& Slot(std::string_view name);
  AssetRef<Shader> shader_;
  int render_queue_ = -1;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TextureProperty, std::less<>> textures_;
  uint64_t version_ = 1;
};

// Reads the .mat.json format: {"shader": "Standard", "colors": {"_Color": [r, g, b, a]},
// "floats": {"_Glossiness": 0.5}, "textures": {"_MainTex": {"texture": "textures/x",
// "offset": [0, 0], "scale": [1, 1]}}, "renderQueue": 3000}. A texture path with nothing at
// it, or a value of the wrong kind, refuses the file with *error naming the place.
AssetRef<Material> ParseMaterialJson(std::string_view text, std::string* error);

}  // namespace eng
