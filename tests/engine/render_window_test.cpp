// The cameras' drawing in a real window: each shader kind's pixels, the sun's light and
// shadow, fog, the sky, text meshes, skinned meshes and a camera drawn into a render
// texture against the same camera on the screen. Needs an X server like the other window
// tests; skips without one unless BANNERET_REQUIRE_DISPLAY says one must be there.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/window/capture.h"
#include "engine/window/gl_scene.h"
#include "engine/window/render_texture.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

using eng::AssetRef;
using eng::Camera;
using eng::Color;
using eng::Image;
using eng::Material;
using eng::MeshRenderer;
using eng::Quaternion;
using eng::Vector3;
namespace Window = eng::Window;
namespace RenderSettings = eng::RenderSettings;

using test::Near;
using test::Rgba;

AssetRef<eng::Texture> Solid(eng::Color32 c, int size = 2) {
  auto t = std::make_shared<eng::Texture>();
  t->name = "solid";
  t->width = t->height = size;
  for (int i = 0; i < size * size; ++i) t->pixels.insert(t->pixels.end(), {c.r, c.g, c.b, c.a});
  return AssetRef<eng::Texture>(t);
}

AssetRef<Material> Mat(const char* shader, Color color = Color::white(), AssetRef<eng::Texture> tex = {}) {
  AssetRef<Material> m = Material::Create(shader);
  if (m->HasProperty("_TintColor") && !m->HasProperty("_Color"))
    m->SetColor("_TintColor", color);
  else
    m->SetColor("_Color", color);
  if (tex) m->SetMainTexture(tex);
  return m;
}

uint32_t Rgb8(float r, float g, float b) {
  auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return Rgba(c(r), c(g), c(b));
}

class RenderWindowTest : public test::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Object* o = Make("camera");
    o->tag = "MainCamera";
    camera = o->AddComponent<Camera>();  // at the origin looking along +z
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1, 1);
    RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  }

  MeshRenderer* Shape(eng::Procedural::PrimitiveType type, const Vector3& at, const AssetRef<Material>& m,
                      float size = 1) {
    eng::Object* o = eng::Procedural::CreatePrimitive(type, nullptr, false);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(Vector3(size, size, size));
    auto* r = o->GetComponent<MeshRenderer>();
    r->SetSharedMaterial(m);
    return r;
  }
  MeshRenderer* Cube(const Vector3& at, const AssetRef<Material>& m, float size = 1) {
    return Shape(eng::Procedural::PrimitiveType::Cube, at, m, size);
  }
  eng::Light* Sun(const Vector3& direction, float intensity = 1) {
    eng::Object* o = Make("sun");
    o->transform().SetRotation(Quaternion::LookRotation(direction));
    auto* l = o->AddComponent<eng::Light>();
    l->intensity = intensity;
    return l;
  }
  // One engine frame in the window, captured (rows from the top).
  Image Shot() {
    const std::string name = "shot" + std::to_string(++shots_) + ".png";
    eng::ScreenCapture::CaptureScreenshot(name);
    Window::Frame(0.01);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    auto img = eng::LoadPng(dir_ / name);
    EXPECT_TRUE(img) << name;
    return img ? *img : Image{};
  }

  Camera* camera = nullptr;
  int shots_ = 0;
};

// ---- shader kinds ----

// A cube face square to the camera, in front of the blue background, drawn by each kind.
TEST_F(RenderWindowTest, EachShaderKindDrawsItsColour) {
  Sun({0, 0, 1}, 0.5f);  // straight onto the face the camera sees
  struct Case {
    const char* what;
    AssetRef<Material> material;
    uint32_t want;
  };
  AssetRef<Material> offset = Mat("Unlit/Texture");
  {
    // Left half red, right half green; an offset of half a width shows the green half at the centre.
    auto t = std::make_shared<eng::Texture>();
    t->name = "halves";
    t->width = 8, t->height = 8;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        t->pixels.insert(t->pixels.end(), {uint8_t(x < 4 ? 255 : 0), uint8_t(x < 4 ? 0 : 255), 0, 255});
    offset->SetMainTexture(AssetRef<eng::Texture>(t));
    offset->SetMainTextureScale({0.25f, 1});
    offset->SetMainTextureOffset({0.5f, 0});
  }
  AssetRef<Material> alpha_mask = Mat("Unlit/Alpha Mask", Color(1, 0, 0, 1));
  alpha_mask->SetTexture("_AlphaTex", Solid({255, 255, 255, 128}));
  const Case cases[] = {
      {"unlit colour", Mat("Unlit/Color", Color(1, 0.5f, 0, 1)), Rgba(255, 128, 0)},
      {"unlit texture times colour", Mat("Unlit/Texture", Color(1, 1, 0.5f, 1), Solid({200, 100, 255, 255})),
       Rgba(200, 100, 128)},
      {"texture offset and scale", offset, Rgba(0, 255, 0)},
      {"missing texture: the colour", Mat("Unlit/Texture", Color(0, 1, 0, 1)), Rgba(0, 255, 0)},
      {"lit: texture x (ambient + sun)", Mat("Standard", Color::white(), Solid({200, 100, 50, 255})),
       Rgb8(200 / 255.0f * 0.7f, 100 / 255.0f * 0.7f, 50 / 255.0f * 0.7f)},
      {"cut-out below its cutoff", Mat("Transparent/Cutout/Diffuse", Color(1, 0, 0, 0.3f)), Rgba(0, 0, 255)},
      {"cut-out above its cutoff", Mat("Unlit/Transparent Cutout", Color(1, 0, 0, 0.7f)), Rgba(255, 0, 0)},
      {"transparent: half over the background", Mat("Unlit/Transparent", Color(1, 0, 0, 0.5f)), Rgba(128, 0, 128)},
      {"alpha mask: the mask's alpha", alpha_mask, Rgba(128, 0, 127)},
      // Particle shaders draw both sides: the cube's front and back faces both add.
      {"additive: twice the tint onto the background", Mat("Particles/Additive", Color(0.25f, 0.1f, 0, 1)),
       Rgba(255, 102, 255)},
  };
  MeshRenderer* cube = Cube({0, 0, 5}, cases[0].material);
  for (const Case& c : cases) {
    cube->SetSharedMaterial(c.material);
    Image img = Shot();
    EXPECT_TRUE(Near(img.Rgba(kW / 2, kH / 2), c.want, 4)) << c.what;
    EXPECT_EQ(img.Rgba(10, 10), Rgba(0, 0, 255)) << c.what << ": the background";
  }
}

// Transparent items go back to front over the opaque ones, whatever order they were made in.
TEST_F(RenderWindowTest, TransparentItemsBlendBackToFront) {
  Cube({0, 0, 5}, Mat("Unlit/Transparent", Color(1, 0, 0, 0.5f)), 0.5f);
  Cube({0, 0, 6}, Mat("Unlit/Transparent", Color(0, 1, 0, 0.5f)), 0.5f);
  Cube({0, 0, 8}, Mat("Unlit/Color", Color(1, 1, 1, 1)), 3);
  MeshRenderer* hidden = Cube({0, 0, 12}, Mat("Unlit/Transparent", Color(0, 0, 0, 1)), 1);
  // Red over green over white; the black one is behind the white cube.
  EXPECT_TRUE(Near(Shot().Rgba(kW / 2, kH / 2), Rgba(191, 128, 64), 4));
  hidden->transform()->SetPosition({0, 0, 4});
  EXPECT_TRUE(Near(Shot().Rgba(kW / 2, kH / 2), Rgba(0, 0, 0), 4)) << "now in front of them all";
}

// Cameras draw by depth, each into its rectangle, clearing what its flags say, seeing its layers.
TEST_F(RenderWindowTest, CamerasByDepthRectanglesClearFlagsAndLayers) {
  camera->backgroundColor = Color(1, 0, 0, 1);
  Cube({0, 0, 5}, Mat("Unlit/Color", Color(0, 1, 0, 1)));
  MeshRenderer* other = Cube({0, 0, 4}, Mat("Unlit/Color", Color(1, 1, 0, 1)), 0.5f);
  other->gameObject()->layer = 3;
  camera->cullingMask = eng::LayerMask::Of({0});
  eng::Object* o = Make("overlay");
  o->transform().SetPosition({0, 0, -2});
  Camera* overlay = o->AddComponent<Camera>();
  overlay->depth = 1;
  overlay->rect = eng::Rect(0.5f, 0, 0.5f, 1);
  overlay->backgroundColor = Color(1, 1, 1, 1);
  overlay->cullingMask = eng::LayerMask::Of({3});
  struct Case {
    const char* what;
    eng::CameraClearFlags flags;
    uint32_t right_edge;  // the overlay's half, away from the cubes
  } cases[] = {
      {"solid colour", eng::CameraClearFlags::SolidColor, Rgba(255, 255, 255)},
      {"depth only: the first camera's picture stays", eng::CameraClearFlags::Depth, Rgba(255, 0, 0)},
      {"nothing", eng::CameraClearFlags::Nothing, Rgba(255, 0, 0)},
  };
  for (const Case& c : cases) {
    overlay->clearFlags = c.flags;
    Image img = Shot();
    EXPECT_EQ(img.Rgba(5, kH / 2), Rgba(255, 0, 0)) << c.what << ": the first camera's background";
    EXPECT_EQ(img.Rgba(kW / 2 - 10, kH / 2), Rgba(0, 255, 0)) << c.what << ": its cube, left of the centre";
    EXPECT_EQ(img.Rgba(kW - 5, kH / 2), c.right_edge) << c.what;
    // The overlay sees only layer 3: the small cube in the middle of its rectangle.
    EXPECT_EQ(img.Rgba(kW * 3 / 4, kH / 2), Rgba(255, 255, 0)) << c.what;
    // The first camera's cube goes on under the overlay unless the overlay cleared its colour.
    EXPECT_EQ(img.Rgba(kW / 2 + 10, kH / 2), c.flags == eng::CameraClearFlags::SolidColor ? Rgba(255, 255, 255)
                                                                                        : Rgba(0, 255, 0))
        << c.what;
  }
  // The overlay drawn first (lower depth) is covered by the first camera's clear.
  overlay->depth = -1;
  overlay->clearFlags = eng::CameraClearFlags::SolidColor;
  EXPECT_EQ(Shot().Rgba(kW - 5, kH / 2), Rgba(255, 0, 0));
}

// Vertex colours multiply the material's colour; a mesh changed after its upload is sent again.
TEST_F(RenderWindowTest, VertexColoursAndMeshEdits) {
  MeshRenderer* cube = Cube({0, 0, 5}, Mat("Unlit/Color", Color(1, 1, 1, 1)));
  eng::Mesh& mesh = *cube->GetComponent<eng::MeshFilter>()->mesh();
  EXPECT_TRUE(Near(Shot().Rgba(kW / 2, kH / 2), Rgba(255, 255, 255)));
  mesh.colors.assign(mesh.vertices.size(), Color(0, 1, 0, 1));
  mesh.MarkChanged();
  EXPECT_TRUE(Near(Shot().Rgba(kW / 2, kH / 2), Rgba(0, 255, 0)));
  // Indices past the vertices: refused with the mesh's name, nothing drawn.
  mesh.SetTriangles({0, 1, 999});
  Image img = Shot();
  EXPECT_EQ(img.Rgba(kW / 2, kH / 2), Rgba(0, 0, 255));
  EXPECT_TRUE(LogHas("is not drawn")) << ::testing::PrintToString(log);
}

// ---- light and shadow ----

// A cube turned 45 degrees shows two faces: the one facing the sun lit by it, the other by
// the ambient light alone.
TEST_F(RenderWindowTest, LitTexturedCubeShowsItsFaceColours) {
  Sun(Vector3(1, 0, 1), 0.6f);
  MeshRenderer* cube = Cube({0, 0, 5}, Mat("Standard", Color::white(), Solid({200, 150, 100, 255})));
  cube->transform()->SetEulerAngles({0, 45, 0});
  Image img = Shot();
  const uint32_t sunny = Rgb8(200 / 255.0f * 0.8f, 150 / 255.0f * 0.8f, 100 / 255.0f * 0.8f);
  const uint32_t shaded = Rgb8(200 / 255.0f * 0.2f, 150 / 255.0f * 0.2f, 100 / 255.0f * 0.2f);
  EXPECT_TRUE(Near(img.Rgba(kW / 2 - 15, kH / 2), sunny, 4));
  EXPECT_TRUE(Near(img.Rgba(kW / 2 + 15, kH / 2), shaded, 4));
  EXPECT_EQ(img.Rgba(kW / 2 + 60, kH / 2), Rgba(0, 0, 255));

  // A point light beside the shaded face brightens it; out of its range it does not.
  eng::Object* lamp = Make("lamp");
  lamp->transform().SetPosition({2, 0, 4});
  auto* point = lamp->AddComponent<eng::Light>();
  point->type = eng::LightType::Point;
  point->range = 6;
  point->color = Color(1, 0, 0, 1);
  const uint32_t lamp_lit = Shot().Rgba(kW / 2 + 15, kH / 2);
  EXPECT_GT(int(lamp_lit >> 24), int(shaded >> 24) + 20);
  EXPECT_TRUE(Near(lamp_lit & 0x00ffffff, shaded & 0x00ffffff, 4)) << "only red light was added";
  lamp->transform().SetPosition({20, 0, 4});
  EXPECT_TRUE(Near(Shot().Rgba(kW / 2 + 15, kH / 2), shaded, 4));
}

// A cube over a plane, the sun slanting from -x: the shadow falls on the plane at +x.
TEST_F(RenderWindowTest, ShadowsDarkenThePlaneUnderTheCubeOnlyWhenOn) {
  camera->transform()->SetPosition({0, 10, 0});
  camera->transform()->SetEulerAngles({90, 0, 0});  // looking down, +z up the screen
  eng::Light* sun = Sun(Vector3(1, -1, 0));
  MeshRenderer* plane =
      Shape(eng::Procedural::PrimitiveType::Plane, {0, 0, 0}, Mat("Standard", Color::white()));
  MeshRenderer* cube = Cube({0, 1, 0}, Mat("Unlit/Color", Color(1, 0, 0, 1)));
  // On the plane, 1.25 either side of the cube: 26 pixels at 10 m.
  const int shadowed_x = kW / 2 + 26, lit_x = kW / 2 - 26;
  struct Case {
    const char* what;
    eng::LightShadows shadows;
    eng::ShadowQuality quality;
    bool casts, receives;
    bool dark;
  } cases[] = {
      {"hard", eng::LightShadows::Hard, eng::ShadowQuality::All, true, true, true},
      {"soft", eng::LightShadows::Soft, eng::ShadowQuality::All, true, true, true},
      {"soft under hard only", eng::LightShadows::Soft, eng::ShadowQuality::HardOnly, true, true, true},
      {"none", eng::LightShadows::None, eng::ShadowQuality::All, true, true, false},
      {"quality off", eng::LightShadows::Hard, eng::ShadowQuality::Disable, true, true, false},
      {"cube casts none", eng::LightShadows::Hard, eng::ShadowQuality::All, false, true, false},
      {"plane receives none", eng::LightShadows::Soft, eng::ShadowQuality::All, true, false, false},
  };
  for (const Case& c : cases) {
    sun->shadows = c.shadows;
    eng::QualitySettings::SetShadows(c.quality);
    cube->castShadows = c.casts;
    plane->receiveShadows = c.receives;
    Image img = Shot();
    const uint32_t lit = img.Rgba(lit_x, kH / 2), under = img.Rgba(shadowed_x, kH / 2);
    // Lit: white x (0.2 + cos 45); in shadow the ambient alone.
    EXPECT_TRUE(Near(lit, Rgb8(0.907f, 0.907f, 0.907f), 4)) << c.what;
    if (c.dark)
      EXPECT_TRUE(Near(under, Rgb8(0.2f, 0.2f, 0.2f), 6)) << c.what;
    else
      EXPECT_EQ(under, lit) << c.what;
    EXPECT_EQ(img.Rgba(kW / 2, kH / 2), Rgba(255, 0, 0)) << c.what << ": the cube";
  }
  eng::QualitySettings::SetShadows(eng::ShadowQuality::All);
}

// ---- fog and sky ----

// A red cube far away takes the fog's colour by the fog factor of its distance; one near
// barely changes.
TEST_F(RenderWindowTest, FogTintsFarObjectsByItsMode) {
  MeshRenderer* cube = Cube({0, 0, 40}, Mat("Unlit/Color", Color(1, 0, 0, 1)), 4);
  Sun({0, 0, 1}, 0.8f);
  RenderSettings::fogColor = Color(0, 1, 0, 1);
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 80;
  RenderSettings::fogDensity = 0.02f;
  const float d = 38;  // to the face the camera sees
  struct Case {
    const char* what;
    bool on;
    eng::FogMode mode;
  } cases[] = {
      {"off", false, eng::FogMode::Linear},
      {"linear", true, eng::FogMode::Linear},
      {"exponential", true, eng::FogMode::Exponential},
      {"exponential squared", true, eng::FogMode::ExponentialSquared},
  };
  for (const Case& c : cases) {
    RenderSettings::fog = c.on;
    RenderSettings::fogMode = c.mode;
    const float f = RenderSettings::FogFactor(d);
    EXPECT_TRUE(Near(Shot().Rgba(kW / 2, kH / 2), Rgb8(f, 1 - f, 0), 4)) << c.what << " f=" << f;
  }
  // Lit surfaces are fogged after the light.
  cube->SetSharedMaterial(Mat("Standard", Color::white()));
  RenderSettings::fogMode = eng::FogMode::Linear;
  const float f = RenderSettings::FogFactor(d);
  EXPECT_TRUE(Near(Shot().Rgba(kW / 2, kH / 2), Rgb8(f, f + (1 - f), f), 4));
  // The background is not fogged.
  EXPECT_EQ(Shot().Rgba(5, 5), Rgba(0, 0, 255));
}

// A six-sided sky: whichever way the camera looks, that face's picture fills the view.
TEST_F(RenderWindowTest, SkyBoxFillsTheBackground) {
  AssetRef<Material> sky = Material::Create("Skybox/6 Sided");
  struct Face {
    const char* slot;
    Vector3 euler;
    eng::Color32 colour;
  } faces[] = {
      {"_FrontTex", {0, 0, 0}, {255, 0, 0, 255}},   {"_BackTex", {0, 180, 0}, {0, 255, 0, 255}},
      {"_LeftTex", {0, 90, 0}, {0, 0, 255, 255}},   {"_RightTex", {0, -90, 0}, {255, 255, 0, 255}},
      {"_UpTex", {-90, 0, 0}, {0, 255, 255, 255}},  {"_DownTex", {90, 0, 0}, {255, 0, 255, 255}},
  };
  for (const Face& f : faces) sky->SetTexture(f.slot, Solid(f.colour));
  RenderSettings::skybox = sky;
  camera->clearFlags = eng::CameraClearFlags::Skybox;
  Cube({0, 0, 5}, Mat("Unlit/Color", Color(1, 1, 1, 1)));
  for (const Face& f : faces) {
    camera->transform()->SetEulerAngles(f.euler);
    Image img = Shot();
    const uint32_t want = Rgba(f.colour.r, f.colour.g, f.colour.b);
    for (auto [x, y] : {std::pair{5, 5}, {kW - 5, 5}, {5, kH - 5}, {kW - 5, kH - 5}})
      EXPECT_EQ(img.Rgba(x, y), want) << f.slot << " at " << x << "," << y;
  }
  camera->transform()->SetEulerAngles({0, 0, 0});
  EXPECT_EQ(Shot().Rgba(kW / 2, kH / 2), Rgba(255, 255, 255)) << "the cube in front of the sky";

  // The tint (grey is neutral) and the blended sky's mix of its two sets.
  sky->SetColor("_Tint", Color(0.25f, 0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(Near(Shot().Rgba(5, 5), Rgba(128, 0, 0)));
  AssetRef<Material> blended = Material::Create("Skybox/Blended");
  blended->SetTexture("_FrontTex1", Solid({255, 0, 0, 255}));
  blended->SetTexture("_FrontTex2", Solid({0, 0, 255, 255}));
  blended->SetFloat("_Blend", 0.25f);
  RenderSettings::skybox = blended;
  EXPECT_TRUE(Near(Shot().Rgba(5, 5), Rgba(191, 0, 64)));
  // The gradient sky: straight up its sky colour, straight down its ground colour.
  AssetRef<Material> gradient = Material::Create("Skybox/Gradient");
  gradient->SetColor("_SkyColor", Color(0, 0, 1, 1));
  gradient->SetColor("_HorizonColor", Color(1, 1, 1, 1));
  gradient->SetColor("_GroundColor", Color(0, 1, 0, 1));
  RenderSettings::skybox = gradient;
  camera->transform()->SetEulerAngles({-90, 0, 0});
  EXPECT_TRUE(Near(Shot().Rgba(kW / 2, kH / 2), Rgba(0, 0, 255), 24));
  camera->transform()->SetEulerAngles({90, 0, 0});
  EXPECT_TRUE(Near(Shot().Rgba(kW / 2, kH / 2), Rgba(0, 255, 0), 24));
  camera->transform()->SetEulerAngles({0, 0, 0});
  // Without a sky material the camera's colour.
  RenderSettings::skybox = {};
  EXPECT_EQ(Shot().Rgba(5, 5), Rgba(0, 0, 255));
}

// ---- text, skinning ----

TEST_F(RenderWindowTest, TextMeshShowsItsGlyphs) {
  eng::Object* o = Make("label");
  o->transform().SetPosition({0, 0, 5});
  auto* text = o->AddComponent<eng::TextMesh>();
  text->text = "HHH";
  text->anchor = eng::TextAnchor::MiddleCenter;
  text->characterSize = 0.1f;
  text->fontSize = 40;  // a line 0.4 high
  text->color = Color(1, 0, 0, 1);
  auto count = [](const Image& img, uint32_t colour) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += Near(img.Rgba(x, y), colour, 40) ? 1 : 0;
    return n;
  };
  Image img = Shot();
  const int red = count(img, Rgba(255, 0, 0));
  EXPECT_GT(red, 30);
  // Glyph strokes, not a filled box: within the red pixels' box much is still blue; the
  // box sits on the transform (the anchor is its middle).
  int x0 = kW, x1 = -1, y0 = kH, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (Near(img.Rgba(x, y), Rgba(255, 0, 0), 40)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  EXPECT_LT(red, (x1 - x0 + 1) * (y1 - y0 + 1) * 4 / 5);
  EXPECT_NEAR((x0 + x1) / 2, kW / 2, 3);
  EXPECT_NEAR((y0 + y1) / 2, kH / 2, 4);
  // Capitals are about half of a line 0.4 high (17 pixels at 5 m).
  EXPECT_GE(y1 - y0, 6);
  EXPECT_LE(y1 - y0, 15);
  // Turned away from the camera it still faces it.
  o->transform().SetEulerAngles({0, 150, 0});
  EXPECT_NEAR(count(Shot(), Rgba(255, 0, 0)), red, red / 10);
  text->text.clear();
  EXPECT_EQ(count(Shot(), Rgba(255, 0, 0)), 0);
}

// A strip of two segments, the upper one on its own bone: turning that bone swings the
// upper segment sideways.
TEST_F(RenderWindowTest, SkinnedMeshFollowsItsBones) {
  camera->transform()->SetPosition({0, 1, -5});
  eng::Object* root = Make("figure");
  eng::Object* hip = Make("hip", &root->transform());
  eng::Object* knee = Make("knee", &hip->transform());
  knee->transform().SetLocalPosition({0, 1, 0});
  AssetRef<eng::Mesh> mesh = eng::Mesh::Create("strip");
  const float w = 0.25f;
  mesh->vertices = {{-w, 0, 0}, {-w, 1, 0}, {w, 1, 0}, {w, 0, 0}, {-w, 1, 0}, {-w, 2, 0}, {w, 2, 0}, {w, 1, 0}};
  for (int i = 0; i < 8; ++i) {
    eng::BoneWeight bw;
    bw.boneIndex0 = i < 4 ? 0 : 1;
    bw.weight0 = 1;
    mesh->boneWeights.push_back(bw);
  }
  mesh->bindposes = {eng::Matrix4x4::identity(), eng::Matrix4x4::Translate({0, -1, 0})};
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  auto* skin = root->AddComponent<eng::SkinnedMeshRenderer>();
  skin->sharedMesh = mesh;
  skin->bones = {&hip->transform(), &knee->transform()};
  skin->rootBone = &hip->transform();
  skin->localBounds = eng::Bounds({0, 1, 0}, {4, 4, 4});
  skin->SetSharedMaterial(Mat("Unlit/Color", Color(1, 1, 0, 1)));

  // Camera at height 1, 5 m away: 41.6 pixels a metre.
  const int upper_y = kH / 2 - 21;   // y = 1.5 on the strip
  const int aside_x = kW / 2 - 29;   // x = -0.7
  Image img = Shot();
  EXPECT_EQ(img.Rgba(kW / 2, upper_y), Rgba(255, 255, 0));
  EXPECT_EQ(img.Rgba(aside_x, kH / 2), Rgba(0, 0, 255));
  knee->transform().SetLocalEulerAngles({0, 0, 90});  // the upper segment swings to -x
  img = Shot();
  EXPECT_EQ(img.Rgba(kW / 2, upper_y), Rgba(0, 0, 255));
  EXPECT_EQ(img.Rgba(aside_x, kH / 2), Rgba(255, 255, 0));
  EXPECT_EQ(img.Rgba(kW / 2, kH / 2 + 21), Rgba(255, 255, 0)) << "the lower segment stays";
  // Moving the whole figure moves both segments.
  root->transform().SetPosition({1, 0, 0});
  EXPECT_EQ(Shot().Rgba(aside_x, kH / 2), Rgba(0, 0, 255));
}

// ---- particles and developer drawing ----

TEST_F(RenderWindowTest, ParticlesAreCameraFacingQuads) {
  eng::Object* o = Make("sparks");
  o->transform().SetPosition({0, 0, 5});
  o->transform().SetEulerAngles({0, 60, 0});  // the quads face the camera whatever the emitter's turn
  auto* ps = o->AddComponent<eng::ParticleSystem>();
  ps->main.startSpeed = 0;
  ps->main.startSize = 1;
  ps->main.startLifetime = 100;
  ps->main.startColor = Color(1, 1, 0, 1);
  ps->emission.rateOverTime = 0;
  ps->shape.enabled = false;
  auto* r = o->AddComponent<eng::ParticleSystemRenderer>();
  r->SetSharedMaterial(Mat("Particles/Alpha Blended", Color(0.5f, 0.5f, 0.5f, 0.5f)));
  EXPECT_EQ(Shot().Rgba(kW / 2, kH / 2), Rgba(0, 0, 255)) << "no particles yet";
  ps->Emit(1);
  Image img = Shot();
  // A square a metre wide at 5 m: 41.6 pixels, the particle's colour times twice the tint.
  for (auto [x, y] : {std::pair{kW / 2, kH / 2}, {kW / 2 + 18, kH / 2}, {kW / 2, kH / 2 - 18}})
    EXPECT_TRUE(Near(img.Rgba(x, y), Rgba(255, 255, 0), 4)) << x << "," << y;
  EXPECT_EQ(img.Rgba(kW / 2 + 26, kH / 2), Rgba(0, 0, 255));
  // Additive particles add onto the background; cleared ones are gone.
  r->SetSharedMaterial(Mat("Particles/Additive", Color(0.25f, 0, 0, 1)));
  EXPECT_TRUE(Near(Shot().Rgba(kW / 2, kH / 2), Rgba(128, 0, 255), 4));
  ps->Clear();
  EXPECT_EQ(Shot().Rgba(kW / 2, kH / 2), Rgba(0, 0, 255));
}

// A marker drawing a wire cube around itself: drawn over the screen's cameras only while
// the developer flag is on.
class WireBox : public eng::Behaviour {
  ENG_COMPONENT(WireBox, eng::Behaviour)
 public:
  int calls = 0;
  void OnDrawGizmos() {
    ++calls;
    eng::Gizmos::color = Color(1, 1, 1, 1);
    eng::Gizmos::DrawWireCube(transform()->position(), Vector3(2, 2, 2));
  }
  static void Reflect(eng::TypeBuilder<WireBox>& t) { t.Method("OnDrawGizmos", &WireBox::OnDrawGizmos); }
};
ENG_DEFINE_COMPONENT(WireBox)

TEST_F(RenderWindowTest, DeveloperDrawingOnlyWithTheFlag) {
  eng::Object* o = Make("marker");
  o->transform().SetPosition({0, 0, 10});
  auto* box = o->AddComponent<WireBox>();
  // The cube's edges at x = +-1, 10 m away with its near face at 9 m: 23 pixels from the centre.
  auto edge_pixels = [&](const Image& img) {
    int n = 0;
    for (int x = kW / 2 - 30; x <= kW / 2 + 30; ++x) n += img.Rgba(x, kH / 2) != Rgba(0, 0, 255);
    return n;
  };
  EXPECT_EQ(edge_pixels(Shot()), 0);
  EXPECT_EQ(box->calls, 0) << "no drawing method runs with the flag off";
  eng::Gizmos::SetEnabled(true);
  Image img = Shot();
  eng::Gizmos::SetEnabled(false);
  EXPECT_EQ(box->calls, 1);
  EXPECT_GE(edge_pixels(img), 2);
  EXPECT_LE(edge_pixels(img), 8) << "lines, not a filled box";
  EXPECT_EQ(img.Rgba(kW / 2, kH / 2), Rgba(0, 0, 255));
  // An opaque cube in front hides them.
  Cube({0, 0, 6}, Mat("Unlit/Color", Color(0, 1, 0, 1)), 3);
  eng::Gizmos::SetEnabled(true);
  img = Shot();
  eng::Gizmos::SetEnabled(false);
  for (int x = kW / 2 - 30; x <= kW / 2 + 30; ++x) EXPECT_EQ(img.Rgba(x, kH / 2), Rgba(0, 255, 0)) << x;
}

// ---- render textures ----

// The same view drawn into a 128 x 128 texture and into a 128 x 128 corner of the screen.
TEST_F(RenderWindowTest, RenderTextureMatchesTheScreen) {
  camera->clearFlags = eng::CameraClearFlags::SolidColor;
  camera->transform()->SetPosition({0, 3, -6});
  camera->transform()->SetEulerAngles({25, 0, 0});
  eng::Light* sun = Sun(Vector3(0.5f, -1, 0.3f), 0.8f);
  sun->shadows = eng::LightShadows::Soft;
  Shape(eng::Procedural::PrimitiveType::Plane, {0, 0, 0}, Mat("Standard", Color(0.6f, 0.8f, 0.6f, 1)));
  MeshRenderer* cube = Cube({0, 1, 0}, Mat("Standard", Color::white(), Solid({220, 120, 60, 255})));
  cube->transform()->SetEulerAngles({0, 30, 0});
  Shape(eng::Procedural::PrimitiveType::Sphere, {1.5f, 0.5f, 1}, Mat("Unlit/Transparent", Color(1, 1, 0, 0.5f)));

  auto target = std::make_shared<eng::RenderTexture>(128, 128);
  camera->targetTexture = target;
  Shot();
  const Image frame = target->Read();
  ASSERT_EQ(frame.width, 128);
  // Camera::Render draws at once, into the texture.
  target->Bind();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  eng::RenderTexture::BindScreen();
  camera->Render();
  EXPECT_EQ(target->Read().pixels, frame.pixels);

  camera->targetTexture = {};
  camera->rect = eng::Rect(0, 0, 128.0f / kW, 128.0f / kH);
  Image screen = Shot();
  int differ = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) differ += !Near(screen.Rgba(x, kH - 128 + y), frame.Rgba(x, y), 2);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(screen.Rgba(200, 10), Rgba(0, 0, 0)) << "outside the camera's rectangle";
  EXPECT_GT(eng::detail::SceneRenderer().lastStats().shadow_casters, 0);
}

// ---- the game's own window and frame loop ----

// tests/data/scene3d/field.json through banneret: a terrain, crates, a stone block, a
// skinned figure with its arm raised by its shoulder bone and falling snow. Where each should be comes from
// the same scene loaded here, through its camera.
TEST_F(RenderWindowTest, SceneFileDrawsThroughTheGamesWindow) {
  Window::Close();  // the child opens its own
  const std::filesystem::path content = std::filesystem::path(BANNERET_TEST_DATA) / "scene3d";
  const test::GameRun run = test::RunGame(
      "", dir_, "--content-dir " + content.string() + " --scene-file field.json --frames 5 --capture field.png");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  auto img = eng::LoadPng(dir_ / "field.png");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, 1280);

  camera->gameObject()->tag = "Untagged";  // the scene's camera is the main one
  eng::SetContentDir(content);
  eng::Resources::Clear();
  auto loaded = eng::LoadSceneFile("field.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  eng::Screen::SetSize(1280, 720);
  const Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  auto at = [&](const Vector3& world) {
    const Vector3 p = cam->WorldToScreenPoint(world);
    return img->Rgba(static_cast<int>(p.x), 720 - static_cast<int>(p.y));
  };
  auto channels = [](uint32_t c) { return std::array<int, 3>{int(c >> 24), int(c >> 16 & 255), int(c >> 8 & 255)}; };
  struct Case {
    const char* what;
    Vector3 world;
    bool (*looks)(std::array<int, 3>);
  } cases[] = {
      {"the terrain near by", {0, 0, -3}, [](std::array<int, 3> c) { return c[1] > c[0] + 20 && c[1] > c[2] + 20; }},
      {"the hills far off", {-12, 2, 26}, [](std::array<int, 3> c) { return c[1] > c[0] + 20 && c[1] > c[2] + 20; }},
      {"a crate", {-3.5f, 0.6f, 1}, [](std::array<int, 3> c) { return c[0] > c[1] * 4 / 3 && c[1] > c[2]; }},
      {"the small crate", {-2.2f, 0.4f, 2.6f}, [](std::array<int, 3> c) { return c[0] > c[1] * 4 / 3 && c[1] > c[2]; }},
      {"the stone block", {3.5f, 0.75f, 3},
       [](std::array<int, 3> c) { return std::abs(c[0] - c[1]) < 12 && std::abs(c[2] - c[1]) < 20; }},
      {"the figure's chest", {0.5f, 1.4f, 1}, [](std::array<int, 3> c) { return c[0] > 2 * c[1] && c[0] > 2 * c[2]; }},
      {"its raised arm", {-0.05f, 2.05f, 1}, [](std::array<int, 3> c) { return c[0] > 2 * c[1] && c[0] > 2 * c[2]; }},
      {"not where the arm lies unbent", {-0.35f, 1.7f, 1},
       [](std::array<int, 3> c) { return !(c[0] > 2 * c[1] && c[0] > 2 * c[2]); }},
  };
  for (const Case& c : cases) {
    const auto got = channels(at(c.world));
    EXPECT_TRUE(c.looks(got)) << c.what << ": " << got[0] << "," << got[1] << "," << got[2];
  }
  EXPECT_TRUE(Near(img->Rgba(640, 5), Rgba(140, 179, 230), 2)) << "the sky colour above the hills";
  // Snow falling on the left, white as nothing else in the scene is: flakes of 0.2 m about
  // 14 m away, 10 pixels across.
  const Vector3 snow = cam->WorldToScreenPoint({-8, 3, 2});
  int flakes = 0, elsewhere = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const auto c = channels(img->Rgba(x, y));
      if (c[0] > 225 && c[1] > 225 && c[2] > 225) (std::abs(x - snow.x) < 200 ? flakes : elsewhere)++;
    }
  EXPECT_GT(flakes, 3000);
  EXPECT_LT(elsewhere, flakes / 20) << "the flakes fall where their emitter is";
  eng::Resources::Clear();
  eng::SetContentDir({});
}

}  // namespace
