// Materials and their instances, the built-in shaders and their fallback, meshes and the
// mesh and material files.
#include <fstream>

#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::Color;
using eng::Material;
using eng::MeshRenderer;
using eng::Vector2;
using eng::Vector3;

class RenderMaterialTest : public test::ResourceContentTest {
 protected:
  // Each call makes a new cube, so two calls give two renderers that share no object.
  MeshRenderer* Cube() {
    return eng::Procedural::CreatePrimitive(eng::Procedural::PrimitiveType::Cube, nullptr, false)
        ->GetComponent<MeshRenderer>();
  }
  // Makes the folders on the way. The stream closes at the end of the statement, so the file is
  // complete before it is loaded.
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((content_ / rel).parent_path());
    std::ofstream(content_ / rel) << text;
  }
};

// What a soldier's flag and a fog plane do: change their own renderer's material by name.
TEST_F(RenderMaterialTest, MaterialMakesAnInstanceThatOnlyItsRendererSees) {
  auto flag = Material::Create("Unlit/Alpha Mask", "flag");
  flag->SetColor("_Color", Color::white());
  MeshRenderer* a = Cube();
  MeshRenderer* b = Cube();
  a->SetSharedMaterial(flag);
  b->SetSharedMaterial(flag);

  // The first call makes the instance and puts it in the renderer's slot, which is why
  // sharedMaterial returns the same one below. From here on, changes through a no longer reach
  // flag.
  eng::AssetRef<Material> own = a->material();
  EXPECT_EQ(own->name, "flag (Instance)");
  EXPECT_NE(own.get(), flag.get());
  own->SetColor("_Color", Color::red());
  own->SetTextureOffset("_AlphaTex", {0.5f, 0.25f});

  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(a->material()->GetColor("_Color"), Color::red());
  EXPECT_EQ(a->material()->GetTextureOffset("_AlphaTex"), Vector2(0.5f, 0.25f));
  // The red and the offset were set on the instance; the shared material still has its white and a
  // zero offset.
  EXPECT_EQ(flag->GetColor("_Color"), Color::white());
  EXPECT_EQ(flag->GetTextureOffset("_AlphaTex"), Vector2::zero());
  EXPECT_EQ(b->sharedMaterial(), flag);
  EXPECT_EQ(b->sharedMaterial()->GetColor("_Color"), Color::white());

  // The shared one changed later still shows on b, not on a's instance.
  flag->SetColor("_TintColor", Color::blue());
  EXPECT_EQ(b->sharedMaterial()->GetColor("_TintColor"), Color::blue());
  // The instance is a copy from the time it was made, so a property set on the shared material
  // afterwards does not exist on it at all.
  EXPECT_FALSE(a->material()->HasProperty("_TintColor"));
  // Assigning a shared material drops the instance; the next `material` makes a new one.
  a->SetSharedMaterial(flag);
  // own still refers to the first instance, so this tells two different materials apart. The new
  // one starts again from flag, hence the white on the next line instead of the red.
  EXPECT_NE(a->material(), own);
  EXPECT_EQ(a->material()->GetColor("_Color"), Color::white());

  // A renderer without a material gets an instance of the default one.
  MeshRenderer* bare = Cube();
  // An empty list leaves no slot to copy from, and material still has to return something.
  bare->SetSharedMaterials({});
  EXPECT_EQ(bare->material()->name, "Default-Material (Instance)");
  // Every slot at once.
  MeshRenderer* multi = Cube();
  multi->SetSharedMaterials({flag, flag});
  auto mats = multi->materials();
  ASSERT_EQ(mats.size(), 2u);
  // Both slots were given the same material, yet each gets its own copy, so changing one slot does
  // not change the other.
  EXPECT_NE(mats[0], mats[1]);
  EXPECT_EQ(mats[1]->name, "flag (Instance)");
}

TEST_F(RenderMaterialTest, PropertiesAndTheirDefaults) {
  auto m = Material::Create("Particles/Additive", "fire");
  EXPECT_EQ(m->shader()->shaderKind, eng::ShaderKind::Additive);
  EXPECT_TRUE(m->isTransparent());
  EXPECT_EQ(m->GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));  // the shader's default
  // Asking for a property nobody set is no error: a colour comes back as all zeros, a number as 0
  // and a texture scale as one.
  EXPECT_EQ(m->GetColor("_Nothing"), Color(0, 0, 0, 0));
  EXPECT_EQ(m->GetFloat("_Nothing"), 0);
  EXPECT_EQ(m->GetTextureScale("_Nothing"), Vector2::one());
  EXPECT_FALSE(m->GetTexture("_MainTex"));
  // One pixel needs four bytes, one each for red, green, blue and alpha.
  auto tex = eng::Resources::CreateTexture(1, 1, {255, 0, 0, 255});
  m->SetMainTexture(tex);
  m->SetMainTextureScale({2, 3});
  m->SetFloat("_Blend", 0.25f);
  EXPECT_EQ(m->mainTexture(), tex);
  EXPECT_EQ(m->mainTextureScale(), Vector2(2, 3));
  EXPECT_EQ(m->GetFloat("_Blend"), 0.25f);
  // Taken before the change and compared with greater, so the test does not fix how far one change
  // moves the version.
  const uint64_t v = m->version();
  m->SetColor(Color::green());
  EXPECT_GT(m->version(), v);
  EXPECT_EQ(m->color(), Color::green());
  // A shader change keeps what was set and adds the new shader's defaults.
  m->SetShader(eng::Shader::Find("Legacy Shaders/Specular"));
  EXPECT_EQ(m->color(), Color::green());
  EXPECT_TRUE(m->HasProperty("_SpecColor"));
  // The new shader is opaque, so this is the shader's answer; the queue of 3100 below then makes
  // the same material transparent without another shader change.
  EXPECT_FALSE(m->isTransparent());
  m->SetRenderQueue(3100);
  EXPECT_TRUE(m->isTransparent());
}

TEST_F(RenderMaterialTest, UnknownShaderFallsBackWithOneLogLine) {
  for (const std::string& name : eng::Shader::BuiltinNames()) EXPECT_TRUE(eng::Shader::Exists(name)) << name;
  for (const char* name : {"Standard", "Mobile/Diffuse", "Legacy Shaders/Transparent/Cutout/Diffuse",
                           "Mobile/Bumped Diffuse", "Mobile/Bumped Specular", "Unlit/Transparent",
                           "Legacy Shaders/Specular", "Skybox/6 Sided"})
    EXPECT_TRUE(eng::Shader::Exists(name)) << name;
  // Two lookups follow, one direct and one through Create, and between them the log may grow by a
  // single line.
  const size_t before = log.size();
  auto s = eng::Shader::Find("Custom/Glow");
  auto m = Material::Create("Custom/Glow");
  EXPECT_EQ(s->name, eng::Shader::kFallbackName);
  EXPECT_EQ(m->shader()->shaderKind, eng::ShaderKind::UnlitColor);
  ASSERT_EQ(log.size(), before + 1);
  EXPECT_NE(log.back().find("Custom/Glow"), std::string::npos);
}

TEST_F(RenderMaterialTest, MeshEditsBoundsNormalsAndChecks) {
  auto mesh = eng::Mesh::Create("tri");
  // The last corner belongs to the second triangle alone. It pulls the bounds out to (5, 5, 5).
  mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}};
  mesh->SetTriangles({0, 1, 2});
  // Setting a sub-mesh that does not exist yet adds it. triangles() below returns the lists one
  // after the other.
  mesh->SetTriangles({2, 1, 3}, 1);
  mesh->RecalculateBounds();
  mesh->RecalculateNormals();
  EXPECT_EQ(mesh->bounds().min(), Vector3(0, 0, 0));
  EXPECT_EQ(mesh->bounds().max(), Vector3(5, 5, 5));
  EXPECT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->triangleCount(), 2);
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
  // Vertex 0 is in the first triangle alone, so no other face is averaged in: (0,1,0) cross
  // (1,0,0) is (0,0,-1).
  EXPECT_EQ(mesh->normals[0], Vector3(0, 0, -1));  // clockwise seen from -z faces -z
  EXPECT_TRUE(mesh->Validate());

  // Each case breaks one rule. Index 4 is the first bad one for four vertices, as the last good
  // one is 3.
  struct Case {
    const char* what;
    std::function<void(eng::Mesh&)> spoil;
    const char* message;
  } cases[] = {
      {"index past the vertices", [](eng::Mesh& m) { m.SetTriangles({0, 1, 4}, 1); }, "sub-mesh 1, index 2: 4 is past the 4 vertices"},
      {"half a triangle", [](eng::Mesh& m) { m.SetTriangles({0, 1}, 0); }, "sub-mesh 0: 2 indices, not whole triangles"},
      {"short uv list", [](eng::Mesh& m) { m.uv = {{0, 0}}; }, "uv: 1 for 4 vertices"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one fault does not hide behind the one before.
    auto copy = std::make_shared<eng::Mesh>(*mesh);
    c.spoil(*copy);
    std::string why;
    EXPECT_FALSE(copy->Validate(&why)) << c.what;
    EXPECT_EQ(why, c.message) << c.what;
  }
}

TEST_F(RenderMaterialTest, MeshAndMaterialFilesLoadOrAreRefusedWithTheirPlace) {
  Write("meshes/tri.mesh.json",
        R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "uv": [[0,0],[0,1],[1,0]], "subMeshes": [[0,1,2]]})");
  Write("meshes/bad.mesh.json", R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "subMeshes": [[0,1,2],[0,1,7]]})");
  Write("materials/ground.mat.json",
        R"({"shader": "Mobile/Diffuse", "colors": {"_Color": [1, 0, 0]},
            "textures": {"_MainTex": {"offset": [0.5, 0], "scale": [4, 4]}}, "floats": {"_Blend": 0.5}})");
  // Two numbers are too few for a colour, while the three in the good file are enough and alpha
  // may be left out.
  Write("materials/bad.mat.json", R"({"shader": "Mobile/Diffuse", "colors": {"_Color": [1, 0]}})");

  auto tri = eng::Resources::Load<eng::Mesh>("meshes/tri");
  ASSERT_TRUE(tri);
  EXPECT_EQ(tri->vertexCount(), 3);
  EXPECT_EQ(tri->normals.size(), 3u);  // worked out when the file has none
  EXPECT_EQ(tri->bounds().max(), Vector3(1, 1, 0));
  auto ground = eng::Resources::Load<Material>("materials/ground");
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->name, "ground");
  EXPECT_EQ(ground->shader()->name, "Mobile/Diffuse");
  EXPECT_EQ(ground->color(), Color::red());
  // The file's texture entry has an offset and a scale but names no texture; both are still kept.
  EXPECT_EQ(ground->mainTextureOffset(), Vector2(0.5f, 0));
  EXPECT_EQ(ground->mainTextureScale(), Vector2(4, 4));

  EXPECT_FALSE(eng::Resources::Load<eng::Mesh>("meshes/bad"));
  EXPECT_TRUE(LogHas("bad.mesh.json")) << testing::PrintToString(log);
  // The place is given in the file's own terms: the second list, third number.
  EXPECT_TRUE(LogHas("subMeshes[1][2]: 7 is past the 3 vertices")) << testing::PrintToString(log);
  EXPECT_FALSE(eng::Resources::Load<Material>("materials/bad"));
  EXPECT_TRUE(LogHas("colors._Color: expected 3 to 4 numbers")) << testing::PrintToString(log);

  std::string why;
  // Called without a file, so the message is the bare place with no file name before it.
  EXPECT_FALSE(eng::ParseMeshJson("{\"vertices\": [[0,0]]}", &why));
  EXPECT_EQ(why, "vertices[0]: expected 3 numbers");
  EXPECT_FALSE(eng::ParseMaterialJson("{\"shader\": \"No/Such\"}", &why));
  // A material file that names an unknown shader is refused, whereas Material::Create with such a
  // name falls back and logs it.
  EXPECT_EQ(why, "shader: no shader \"No/Such\"");
  EXPECT_FALSE(eng::ParseMeshJson("not json", &why));
}

}  // namespace
