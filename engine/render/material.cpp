// Built-in shaders by name, materials and their properties, and the .mat.json reader.
#include "engine/render/material.h"

#include <memory>
#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/json_reader.h"

namespace eng {

namespace {

// One row of the built-in table. Colours and floats come with the defaults a material starts from;
// textures are bare slot names with nothing in them.
struct ShaderSpec {
  const char* name;
  ShaderKind kind;
  int queue;
  std::vector<std::pair<const char*, Color>> colors;
  std::vector<std::pair<const char*, float>> floats;
  std::vector<const char*> textures;
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kHalfGrey{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Color kSpecular{0.5f, 0.5f, 0.5f, 1};

// The shaders game code names, by the names it was written against. Several names share
// one kind of drawing: the mobile and legacy variants differ only in cost on a phone.
std::vector<ShaderSpec> Specs() {
  const std::vector<std::pair<const char*, float>> lit_floats = {{"_Glossiness", 0.5f}, {"_Metallic", 0}};
  const std::vector<const char*> six = {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"};
  // Row order is the order BuiltinNames returns. Names have to be unique: the lookup map would
  // keep only the first of two equal rows, while the name list would show both.
  return {
      {"Unlit/Color", ShaderKind::UnlitColor, kRenderQueueGeometry, {{"_Color", kWhite}}, {}, {}},
      {"Unlit/Texture", ShaderKind::UnlitTexture, kRenderQueueGeometry, {{"_Color", kWhite}}, {}, {"_MainTex"}},
      {"Unlit/Transparent", ShaderKind::Transparent, kRenderQueueTransparent, {{"_Color", kWhite}}, {}, {"_MainTex"}},
      {"Unlit/Transparent Cutout", ShaderKind::Cutout, kRenderQueueAlphaTest, {{"_Color", kWhite}}, {{"_Cutoff", 0.5f}},
       {"_MainTex"}},
      {"Unlit/Alpha Mask", ShaderKind::Transparent, kRenderQueueTransparent, {{"_Color", kWhite}}, {},
       {"_MainTex", "_AlphaTex"}},
      {"Standard", ShaderKind::Lit, kRenderQueueGeometry, {{"_Color", kWhite}}, lit_floats, {"_MainTex", "_BumpMap"}},
      {"Diffuse", ShaderKind::Lit, kRenderQueueGeometry, {{"_Color", kWhite}}, {}, {"_MainTex"}},
      {"Legacy Shaders/Diffuse", ShaderKind::Lit, kRenderQueueGeometry, {{"_Color", kWhite}}, {}, {"_MainTex"}},
      {"Mobile/Diffuse", ShaderKind::Lit, kRenderQueueGeometry, {{"_Color", kWhite}}, {}, {"_MainTex"}},
      {"Mobile/Bumped Diffuse", ShaderKind::Lit, kRenderQueueGeometry, {{"_Color", kWhite}}, {},
       {"_MainTex", "_BumpMap"}},
      {"Mobile/Bumped Specular", ShaderKind::Lit, kRenderQueueGeometry, {{"_Color", kWhite}, {"_SpecColor", kSpecular}},
       {{"_Shininess", 0.078f}}, {"_MainTex", "_BumpMap"}},
      {"Legacy Shaders/Specular", ShaderKind::Lit, kRenderQueueGeometry, {{"_Color", kWhite}, {"_SpecColor", kSpecular}},
       {{"_Shininess", 0.078f}}, {"_MainTex"}},
      {"Specular", ShaderKind::Lit, kRenderQueueGeometry, {{"_Color", kWhite}, {"_SpecColor", kSpecular}},
       {{"_Shininess", 0.078f}}, {"_MainTex"}},
      {"Legacy Shaders/Transparent/Cutout/Diffuse", ShaderKind::Cutout, kRenderQueueAlphaTest, {{"_Color", kWhite}},
       {{"_Cutoff", 0.5f}}, {"_MainTex"}},
      {"Transparent/Cutout/Diffuse", ShaderKind::Cutout, kRenderQueueAlphaTest, {{"_Color", kWhite}},
       {{"_Cutoff", 0.5f}}, {"_MainTex"}},
      {"Legacy Shaders/Transparent/Diffuse", ShaderKind::Transparent, kRenderQueueTransparent, {{"_Color", kWhite}},
       {}, {"_MainTex"}},
      {"Transparent/Diffuse", ShaderKind::Transparent, kRenderQueueTransparent, {{"_Color", kWhite}}, {},
       {"_MainTex"}},
      {"Particles/Alpha Blended", ShaderKind::Transparent, kRenderQueueTransparent, {{"_TintColor", kHalfGrey}}, {},
       {"_MainTex"}},
      {"Legacy Shaders/Particles/Alpha Blended", ShaderKind::Transparent, kRenderQueueTransparent,
       {{"_TintColor", kHalfGrey}}, {}, {"_MainTex"}},
      {"Particles/Additive", ShaderKind::Additive, kRenderQueueTransparent, {{"_TintColor", kHalfGrey}}, {},
       {"_MainTex"}},
      {"Legacy Shaders/Particles/Additive", ShaderKind::Additive, kRenderQueueTransparent, {{"_TintColor", kHalfGrey}},
       {}, {"_MainTex"}},
      {"Mobile/Particles/Additive", ShaderKind::Additive, kRenderQueueTransparent, {}, {}, {"_MainTex"}},
      {"Skybox/6 Sided", ShaderKind::Sky, kRenderQueueBackground, {{"_Tint", kHalfGrey}}, {{"_Exposure", 1}}, six},
      {"Skybox/Blended", ShaderKind::Sky, kRenderQueueBackground, {{"_Color", kWhite}}, {{"_Blend", 0}}, {}},
      {"Skybox/Gradient", ShaderKind::Sky, kRenderQueueBackground,
       {{"_SkyColor", {0.36f, 0.56f, 0.86f, 1}}, {"_HorizonColor", {0.8f, 0.85f, 0.9f, 1}},
        {"_GroundColor", {0.35f, 0.33f, 0.3f, 1}}},
       {}, {}},
  };
}

// The map answers lookups by name, and the separate list keeps the row order that an unordered map
// loses.
struct ShaderTable {
  std::unordered_map<std::string, std::shared_ptr<Shader>> by_name;
  std::vector<std::string> names;  // in the table's order
};

// Built in full on the first call and constant afterwards, so every material asking for one name
// shares the same Shader object. Building it also registers each shader with Resources, which
// therefore happens only once something here asks for a shader.
const ShaderTable& Shaders() {
  static const ShaderTable table = [] {
    ShaderTable t;
    for (const ShaderSpec& spec : Specs()) {
      auto s = std::make_shared<Shader>();
      s->name = spec.name;
      s->shaderKind = spec.kind;
      s->renderQueue = spec.queue;
      for (const auto& [n, c] : spec.colors) s->default_colors.emplace(n, c);
      for (const auto& [n, f] : spec.floats) s->default_floats.emplace(n, f);
      for (const char* n : spec.textures) s->texture_names.emplace_back(n);
      // This sky blends two sets of six faces, so its row lists no textures and the 6 x 2 = 12
      // slot names are put together here: "_FrontTex1", "_FrontTex2", "_BackTex1" and so on.
      if (std::string(spec.name) == "Skybox/Blended")
        for (const char* face : {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"})
          for (const char* slot : {"1", "2"}) s->texture_names.push_back(std::string(face) + slot);
      // Registration has to precede the move into the map below, which leaves `s` empty.
      Resources::RegisterBuiltin(s);
      t.names.push_back(spec.name);
      t.by_name.emplace(spec.name, std::move(s));
    }
    return t;
  }();
  return table;
}

}  // namespace

// An unknown name gets the fallback shader and a warning, not an empty handle; callers who need to
// tell the difference ask Exists first. The fallback's own row must stay in the table, since at()
// throws when the key is missing.
AssetRef<Shader> Shader::Find(std::string_view name) {
  const ShaderTable& t = Shaders();
  auto it = t.by_name.find(std::string(name));
  if (it != t.by_name.end()) return AssetRef<Shader>(it->second);
  LogOnce(LogLevel::Warning,
          "render: no shader \"" + std::string(name) + "\"; drawing with \"" + kFallbackName + "\" instead");
  return AssetRef<Shader>(t.by_name.at(kFallbackName));
}

bool Shader::Exists(std::string_view name) { return Shaders().by_name.count(std::string(name)) != 0; }

std::vector<std::string> Shader::BuiltinNames() { return Shaders().names; }

// ---- Material ----

AssetRef<Material> Material::Create(const AssetRef<Shader>& shader, std::string name) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  // Going through SetShader fills in the shader's default properties; an empty handle is replaced
  // by the fallback, so a material made here starts out with a shader.
  m->SetShader(shader ? shader : Shader::Find(Shader::kFallbackName));
  return AssetRef<Material>(std::move(m));
}

AssetRef<Material> Material::Create(std::string_view shader_name, std::string name) {
  return Create(Shader::Find(shader_name), std::move(name));
}

// Copies shader, properties and render queue, then gives the copy its own identity: no asset path,
// a name such as "Rock (Instance)", and a version count starting again at 1. Later writes to
// either material's colours, floats or texture slots don't reach the other.
AssetRef<Material> Material::Instantiate(const Material& original) {
  auto m = std::make_shared<Material>(original);
  m->path.clear();
  m->name = original.name + " (Instance)";
  m->version_ = 1;
  return AssetRef<Material>(std::move(m));
}

// Defaults are added only for names the material doesn't hold yet, so values survive a change of
// shader: with "_Cutoff" set to 0.3, moving to a cutout shader whose default is 0.5 keeps 0.3.
// Properties of the previous shader stay as well, and an empty handle clears the shader but leaves
// every property in place.
void Material::SetShader(const AssetRef<Shader>& shader) {
  shader_ = shader;
  if (shader_) {
    for (const auto& [n, c] : shader_->default_colors) colors_.try_emplace(n, c);
    for (const auto& [n, f] : shader_->default_floats) floats_.try_emplace(n, f);
    for (const std::string& n : shader_->texture_names) textures_.try_emplace(n);
  }
  ++version_;
}

// True for whatever the material holds, which may include names its present shader doesn't
// declare. A texture slot counts even while it is empty.
bool Material::HasProperty(std::string_view n) const {
  return colors_.count(n) || floats_.count(n) || textures_.count(n);
}

// A missing name reads as transparent black, the same as a stored (0, 0, 0, 0); HasProperty tells
// the two apart.
Color Material::GetColor(std::string_view n) const {
  auto it = colors_.find(n);
  return it != colors_.end() ? it->second : Color(0, 0, 0, 0);
}

// Looking up first means a string key is built only for a new name. The version goes up on each
// call, even when the value is unchanged, so a follower may see a change where there is none but
// doesn't miss one.
void Material::SetColor(std::string_view n, const Color& c) {
  auto it = colors_.find(n);
  if (it == colors_.end())
    colors_.emplace(std::string(n), c);
  else
    it->second = c;
  ++version_;
}

float Material::GetFloat(std::string_view n) const {
  auto it = floats_.find(n);
  return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view n, float value) {
  auto it = floats_.find(n);
  if (it == floats_.end())
    floats_.emplace(std::string(n), value);
  else
    it->second = value;
  ++version_;
}

// Finds or creates the slot for writing. The version is raised here, before the caller writes, so
// the reference is meant for one immediate write: a later write through a kept reference would go
// uncounted. Code that only reads should use FindTexture, which neither creates a slot nor raises
// the version.
TextureProperty& Material::Slot(std::string_view n) {
  auto it = textures_.find(n);
  if (it == textures_.end()) it = textures_.emplace(std::string(n), TextureProperty{}).first;
  ++version_;
  return it->second;
}

// The pointer leads into this material's own map, so it must not be kept across
// CopyPropertiesFromMaterial, which replaces the contents.
const TextureProperty* Material::FindTexture(std::string_view n) const {
  auto it = textures_.find(n);
  return it != textures_.end() ? &it->second : nullptr;
}

AssetRef<Texture> Material::GetTexture(std::string_view n) const {
  const TextureProperty* t = FindTexture(n);
  return t ? t->texture : AssetRef<Texture>();
}
void Material::SetTexture(std::string_view n, const AssetRef<Texture>& texture) { Slot(n).texture = texture; }
// Without a slot the offset reads zero and the scale below reads one, the pair that leaves uvs
// unchanged.
Vector2 Material::GetTextureOffset(std::string_view n) const {
  const TextureProperty* t = FindTexture(n);
  return t ? t->offset : Vector2::zero();
}
void Material::SetTextureOffset(std::string_view n, const Vector2& offset) { Slot(n).offset = offset; }
Vector2 Material::GetTextureScale(std::string_view n) const {
  const TextureProperty* t = FindTexture(n);
  return t ? t->scale : Vector2::one();
}
void Material::SetTextureScale(std::string_view n, const Vector2& scale) { Slot(n).scale = scale; }

// Name and path stay this material's own. The version is raised, not copied, because the other's
// number could equal the present one and hide the change from whoever compares versions.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  shader_ = other.shader_;
  render_queue_ = other.render_queue_;
  colors_ = other.colors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  ++version_;
}

// Reads in a fixed order, whatever the order of keys in the text: shader, colours, floats,
// textures, queue. A fault anywhere below throws out of the nested lambdas to the catch at the
// end, and the half-filled material is dropped with its handle.
AssetRef<Material> ParseMaterialJson(std::string_view text, std::string* error) {
  detail::JsonReader r(text, error);
  if (!r.ok()) return {};
  using Json = detail::JsonReader::Json;
  try {
    const Json& root = r.root();
    r.ExpectObject(root, {"shader", "colors", "floats", "textures", "renderQueue"});
    std::string shader_name = Shader::kFallbackName;
    r.At(root, "shader", [&](const Json& j) {
      shader_name = r.Text(j);
      // Checked here because Find would quietly put the fallback in place of a misspelt name.
      if (!Shader::Exists(shader_name)) r.Fail("no shader \"" + shader_name + "\"");
    });
    // Created before the properties are read, so the shader's defaults go in first and the file's
    // values replace them: a cutout material starts with "_Cutoff" at 0.5 and ends at 0.3 if the
    // file says so.
    auto m = Material::Create(shader_name, "");
    // Keys aren't checked against the shader, so an unknown one becomes an extra property. A
    // colour of three numbers gets alpha 1.
    r.At(root, "colors", [&](const Json& j) { r.Each(j, [&](const std::string& k, const Json& v) { m->SetColor(k, r.Colour(v)); }); });
    r.At(root, "floats", [&](const Json& j) { r.Each(j, [&](const std::string& k, const Json& v) { m->SetFloat(k, r.Float(v)); }); });
    r.At(root, "textures", [&](const Json& j) {
      r.Each(j, [&](const std::string& k, const Json& v) {
        r.ExpectObject(v, {"texture", "offset", "scale"});
        r.At(v, "texture", [&](const Json& t) {
          // An explicit null means the same as leaving the key out: no texture.
          if (t.is_null()) return;
          std::string path = r.Text(t);
          auto tex = Resources::Load<Texture>(path);
          // A texture that doesn't load fails the whole material, with a place such as
          // "textures._MainTex.texture" in the message.
          if (!tex) r.Fail("no texture at \"" + path + "\"");
          m->SetTexture(k, tex);
        });
        r.At(v, "offset", [&](const Json& o) { m->SetTextureOffset(k, r.Vec2(o)); });
        r.At(v, "scale", [&](const Json& s) { m->SetTextureScale(k, r.Vec2(s)); });
        // An entry that sets nothing, such as {}, still gets its empty slot, so HasProperty finds
        // the name.
        if (!m->FindTexture(k)) m->SetTexture(k, {});
      });
    });
    r.At(root, "renderQueue", [&](const Json& j) { m->SetRenderQueue(r.Int(j)); });
    return m;
  } catch (const detail::JsonReadError&) {
    // Fail has already written the message, if the caller gave somewhere to put it, before
    // throwing.
    return {};
  }
}

}  // namespace eng
