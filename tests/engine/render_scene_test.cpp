// Scene files and templates carry the render components; lights, fog and the shadow
// setting game code changes at run time.
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

class RenderSceneTest : public test::ResourceContentTest {
 protected:
  void SetUp() override {
    ResourceContentTest::SetUp();
    // The scene refers to this as "meshes/tri": the path within the content folder without the
    // .mesh.json ending.
    Write("meshes/tri.mesh.json", R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "subMeshes": [[0,1,2]]})");
    // The file gives no name of its own. The material is called "cloth" after the file.
    Write("materials/cloth.mat.json", R"({"shader": "Mobile/Diffuse", "colors": {"_Color": [0, 0, 1]}})");
  }
  void Write(const std::string& rel, const std::string& text) {
    // An ofstream does not create missing folders, so they are made first. Folders that already
    // exist are no error.
    std::filesystem::create_directories((content_ / rel).parent_path());
    // The stream is a temporary, so it is closed and the text written out by the end of the
    // statement, before a test loads the file.
    std::ofstream(content_ / rel) << text;
  }
};

// References go by id and may point ahead: the LODGroup on "figure" names "near" and "far", which
// appear later as its children. They can be resolved once those objects exist. Enum fields are
// plain numbers, so a reordered enum changes what the file means; clearFlags 2 must stay
// SolidColor and anchor 4 MiddleCenter.
const char* kScene = R"({"objects": [
  {"id": "cam", "name": "Main", "tag": "MainCamera", "position": [0, 1, -10], "components": [
    {"type": "Camera", "fields": {"fieldOfView": 45, "farClipPlane": 500, "clearFlags": 2,
                                   "backgroundColor": [0, 0, 0, 1], "cullingMask": 3, "depth": 2,
                                   "rect": [0, 0, 0.5, 1]}}]},
  {"id": "sun", "name": "Sun", "components": [
    {"type": "Light", "fields": {"type": 1, "intensity": 0.7, "shadows": 2, "color": [1, 0.9, 0.8]}}]},
  {"id": "figure", "name": "Figure", "components": [
    {"type": "LODGroup", "fields": {"size": 2, "lods": [
      {"screenRelativeTransitionHeight": 0.3, "renderers": [{"ref": "near", "component": "MeshRenderer"}]},
      {"screenRelativeTransitionHeight": 0.05, "renderers": [{"ref": "far", "component": "SkinnedMeshRenderer"}]}]}}],
   "children": [
    {"id": "near", "name": "Near", "components": [
      {"type": "MeshFilter", "fields": {"sharedMesh": "meshes/tri"}},
      {"type": "MeshRenderer", "fields": {"sharedMaterials": ["materials/cloth"], "castShadows": false}}]},
    {"id": "far", "name": "Far", "components": [
      {"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": "meshes/tri", "rootBone": {"ref": "far", "component": "Transform"},
                                                 "bones": [{"ref": "far", "component": "Transform"}],
                                                 "localBounds": {"center": [0, 1, 0], "size": [1, 2, 1]}}}]},
    {"id": "label", "name": "Label", "components": [
      {"type": "TextMesh", "fields": {"text": "Hugh", "color": [1, 0, 0], "anchor": 4, "characterSize": 0.1}}]}]},
  {"id": "ground", "name": "Ground", "components": [
    {"type": "Terrain", "fields": {"size": [20, 4, 20], "resolution": 2, "heights": [0, 0, 1, 1],
                                   "regionNames": ["sand"], "regions": [0]}}]}
]})";

TEST_F(RenderSceneTest, SceneFilesAndTemplatesCarryTheComponents) {
  auto result = eng::LoadSceneText(kScene, "render_scene.json");
  // Everything below uses objects from the scene, so a failed load ends the test here with the
  // loader's message.
  ASSERT_TRUE(result.ok()) << result.error;
  auto* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->fieldOfView, 45);
  EXPECT_EQ(cam->farClipPlane, 500);
  EXPECT_EQ(cam->clearFlags, eng::CameraClearFlags::SolidColor);
  // The mask has one bit per layer: 3 is bits 0 and 1.
  EXPECT_EQ(cam->cullingMask.value, 3);
  EXPECT_EQ(cam->rect, (eng::Rect{0, 0, 0.5f, 1}));
  ASSERT_EQ(eng::Light::allLights().size(), 1u);
  EXPECT_EQ(eng::Light::allLights()[0]->shadows, eng::LightShadows::Soft);
  EXPECT_FLOAT_EQ(eng::Light::allLights()[0]->intensity, 0.7f);

  eng::Object* figure = eng::Object::Find("Figure");
  auto* group = figure->GetComponent<eng::LODGroup>();
  ASSERT_EQ(group->lodCount(), 2);
  auto* near = eng::Object::Find("Near")->GetComponent<eng::MeshRenderer>();
  auto* far = eng::Object::Find("Far")->GetComponent<eng::SkinnedMeshRenderer>();
  // Compares addresses: the reference must lead to the very component on the child, not to an
  // equal one.
  EXPECT_EQ(group->GetLODs()[0].renderers[0].get(), near);
  EXPECT_EQ(group->GetLODs()[1].renderers[0].get(), far);
  EXPECT_EQ(near->sharedMaterial()->name, "cloth");
  EXPECT_FALSE(near->castShadows);
  // The renderer's own fields name no mesh. It draws the one in the MeshFilter beside it, the
  // triangle with three vertices.
  EXPECT_EQ(near->drawnMesh()->vertexCount(), 3);
  EXPECT_EQ(far->rootBone.get(), far->transform());
  EXPECT_EQ(far->localBounds.size(), Vector3(1, 2, 1));
  EXPECT_EQ(eng::Object::Find("Label")->GetComponent<eng::TextMesh>()->anchor, eng::TextAnchor::MiddleCenter);
  auto* terrain = eng::Object::Find("Ground")->GetComponent<eng::Terrain>();
  // Resolution 2 is a single cell with four samples, listed row by row from the near edge. Heights
  // in the file are fractions of size.y, so the far row's 1 becomes 4 at z = 20.
  EXPECT_NEAR(terrain->SampleHeight({10, 0, 20}), 4, 1e-4);
  EXPECT_EQ(terrain->RegionNameAt({1, 0, 1}), "sand");

  // A copy's levels name the copy's renderers, and it keeps the shared materials.
  eng::Object* copy = eng::Instantiate(*figure);
  auto* copy_group = copy->GetComponent<eng::LODGroup>();
  // Looked up below the copy's own transform, since the original has a child with the same name
  // and a scene-wide search could return that one.
  auto* copy_near = copy->transform().Find("Near")->gameObject()->GetComponent<eng::MeshRenderer>();
  EXPECT_EQ(copy_group->GetLODs()[0].renderers[0].get(), copy_near);
  // Materials are assets, so the copy points to the same one, while references inside the copied
  // tree are moved over to the copy.
  EXPECT_EQ(copy_near->sharedMaterial(), near->sharedMaterial());
  auto* copy_far = copy->transform().Find("Far")->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
  // The bone refers to its own object, and in the copy it must lead to the copy's transform.
  EXPECT_EQ(copy_far->rootBone.get(), copy_far->transform());

  // Dumps name the assets by path; a bad reference refuses the file with its place.
  const std::string dump = eng::DumpObject(*figure).dump();
  // The quotes are part of the search, so the whole value has to be the asset path as the scene
  // file spells it, not the material's name.
  EXPECT_NE(dump.find("\"materials/cloth\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"screenRelativeTransitionHeight\""), std::string::npos) << dump;
  std::string bad = kScene;
  // 15 is the length of "materials/cloth". SetUp writes no silk material, so the new path leads
  // nowhere.
  bad.replace(bad.find("materials/cloth"), 15, "materials/silk");
  auto refused = eng::LoadSceneText(bad, "bad_scene.json");
  EXPECT_FALSE(refused.ok());
  // The message has to name the field and the index of the bad entry.
  EXPECT_NE(refused.error.find("sharedMaterials[0]"), std::string::npos) << refused.error;
}

TEST_F(RenderSceneTest, ShadowsFollowTheQualitySettingAndFogItsMode) {
  auto* light = Make("sun")->AddComponent<eng::Light>();
  light->shadows = eng::LightShadows::Soft;
  struct Case {
    eng::ShadowQuality quality;
    eng::LightShadows want;
  } cases[] = {{eng::ShadowQuality::All, eng::LightShadows::Soft},
               {eng::ShadowQuality::HardOnly, eng::LightShadows::Hard},
               {eng::ShadowQuality::Disable, eng::LightShadows::None}};
  for (const Case& c : cases) {
    eng::QualitySettings::SetShadows(c.quality);
    // The quality setting is an upper limit on the light's own choice: Soft becomes Hard under
    // HardOnly and None under Disable. No frame runs in between, so the answer follows the setting
    // at once.
    EXPECT_EQ(light->effectiveShadows(), c.want);
  }
  // The setting is global and not part of the light, so it is put back before going on.
  eng::QualitySettings::SetShadows(eng::ShadowQuality::All);
  light->SetEnabled(false);
  // Disabling takes the light off the list immediately, without waiting for a frame.
  EXPECT_TRUE(eng::Light::allLights().empty());

  namespace RS = eng::RenderSettings;
  EXPECT_EQ(RS::FogFactor(100), 1);  // off
  // These are globals that FogFactor reads at the call, so each change below shows in the next
  // result.
  RS::fog = true;
  RS::fogMode = eng::FogMode::Linear;
  RS::fogStartDistance = 10;
  RS::fogEndDistance = 110;
  EXPECT_FLOAT_EQ(RS::FogFactor(5), 1);
  // Linear fog is (end - distance) / (end - start): (110 - 60) / 100 = 0.5. At 5 that would be
  // 1.05 and at 200 it would be -0.9, so the result is held between 0 and 1.
  EXPECT_FLOAT_EQ(RS::FogFactor(60), 0.5f);
  EXPECT_FLOAT_EQ(RS::FogFactor(200), 0);
  RS::fogMode = eng::FogMode::Exponential;
  RS::fogDensity = 0.02f;
  // Density times distance is 0.02 x 50 = 1, and the factor is e to the minus that.
  EXPECT_NEAR(RS::FogFactor(50), std::exp(-1.0f), 1e-6);
  RS::fogMode = eng::FogMode::ExponentialSquared;
  // This mode squares the product before negating it. The square of 1 is 1, so the expected value
  // is the same as above.
  EXPECT_NEAR(RS::FogFactor(50), std::exp(-1.0f), 1e-6);
}

}  // namespace
