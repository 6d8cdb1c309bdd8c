// glTF mesh files: the hand made the file's space and winding turned into the engine's,
// strips and fans, round trips of written meshes, the stand-in files through the resource
// registry and a skinned renderer, and files refused with the place of the fault.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/io/base64.h"
#include "engine/render/gltf.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::Mesh;
using eng::Vector2;
using eng::Vector3;
using Json = nlohmann::json;

// A one-mesh document with its buffer inline: positions (view 0, accessor 0) and 16-bit
// indices (view 1, accessor 1), and what `extra` floats are given as view 2 (accessor 2,
// `extra_type`), for normals or uvs.
Json Doc(const std::vector<Vector3>& positions, const std::vector<uint16_t>& indices,
         const std::vector<float>& extra = {}, const char* extra_type = "VEC3") {
  std::string bytes;
  // Appends n bytes and then fills with zeros up to a multiple of four, so that the next block
  // starts where floats may lie. After 36 bytes of positions, three indices bring the size to 42
  // and the fill makes it 44. An empty list adds nothing.
  auto put = [&bytes](const void* p, size_t n) {
    bytes.append(static_cast<const char*>(p), n);
    bytes.resize((bytes.size() + 3) & ~size_t{3});
  };
  // Copies the vectors as raw memory while the view below counts 12 bytes for each, so Vector3 has
  // to be three floats with nothing between them.
  put(positions.data(), positions.size() * sizeof(Vector3));
  // Read after the positions are put and before the indices are, so it is the padded start of the
  // index block: 36 for a triangle.
  const size_t index_at = bytes.size();
  put(indices.data(), indices.size() * 2);
  const size_t extra_at = bytes.size();
  put(extra.data(), extra.size() * 4);
  // In glTF, component type 5126 is a 32-bit float and 5123 an unsigned 16-bit integer. The view
  // lengths leave out the padding, so an accessor that runs into it is already past its view.
  Json doc = {
      {"asset", {{"version", "2.0"}}},
      {"buffers",
       {{{"byteLength", bytes.size()}, {"uri", "data:application/octet-stream;base64," + eng::Base64Encode(bytes)}}}},
      {"bufferViews",
       {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", positions.size() * 12}},
        {{"buffer", 0}, {"byteOffset", index_at}, {"byteLength", indices.size() * 2}}}},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", positions.size()}, {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5123}, {"count", indices.size()}, {"type", "SCALAR"}}}},
      {"meshes", {{{"name", "doc"}, {"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}}}},
  };
  // Adds the data but no attribute that uses it; the caller has to point NORMAL or TEXCOORD_0 at
  // accessor 2. Nine floats as VEC3 or six as VEC2 both give a count of 3.
  if (!extra.empty()) {
    doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", extra_at}, {"byteLength", extra.size() * 4}});
    const size_t per = std::string(extra_type) == "VEC2" ? 2 : 3;
    doc["accessors"].push_back(
        {{"bufferView", 2}, {"componentType", 5126}, {"count", extra.size() / per}, {"type", extra_type}});
  }
  return doc;
}

// Goes through text, so the parser sees what a file would hold, and a refused document leaves its
// reason in why.
eng::AssetRef<Mesh> Parse(const Json& doc, std::string* why) { return eng::ParseGltf(doc.dump(), false, {}, why); }

const std::vector<Vector3> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};  // counter-clockwise seen from +z

// The direction the engine takes as the front of a triangle, from its corners in index order:
// swapping two indices turns the result round.
Vector3 FaceNormal(const Mesh& m, int submesh, size_t tri) {
  const auto& t = m.GetTriangles(submesh);
  const Vector3 a = m.vertices[static_cast<size_t>(t[tri * 3])], b = m.vertices[static_cast<size_t>(t[tri * 3 + 1])],
                c = m.vertices[static_cast<size_t>(t[tri * 3 + 2])];
  return Vector3::Cross(b - a, c - a).normalized();
}

TEST(RenderGltf, TheFilesSpaceBecomesTheEnginesAndFacesStayFront) {
  Json doc = Doc(kTriangle, {0, 1, 2}, {0, 0, 1, 0, 0, 1, 0, 0, 1});
  doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 2;
  std::string why;
  auto m = Parse(doc, &why);
  ASSERT_TRUE(m) << why;
  EXPECT_EQ(m->name, "doc");
  // Mirroring x alone would turn the face round: (0,0,0), (-1,0,0), (0,1,0) in that order has its
  // normal along -z. The face check below therefore passes only if the index order is reversed as
  // well.
  EXPECT_EQ(m->vertices[1], Vector3(-1, 0, 0)) << "x mirrored";
  EXPECT_EQ(m->normals[0], Vector3(0, 0, 1));
  // The winding the engine reads as the front agrees with the file's normal.
  EXPECT_EQ(FaceNormal(*m, 0, 0), m->normals[0]);
  // The bounds have to come from the mirrored vertices; from the file's own they would start at x
  // = 0.
  EXPECT_EQ(m->bounds().min(), Vector3(-1, 0, 0));

  // Without normals they are worked out, facing the same way; uvs get their origin at the
  // bottom left.
  Json uvs = Doc(kTriangle, {0, 1, 2}, {0, 0, 1, 0, 0, 1}, "VEC2");
  uvs["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] = 2;
  auto u = Parse(uvs, &why);
  ASSERT_TRUE(u) << why;
  EXPECT_EQ(u->normals[0], Vector3(0, 0, 1));
  // Only v is turned over: the file's (0, 0) becomes (0, 1) here, and its (0, 1) becomes (0, 0)
  // below.
  EXPECT_EQ(u->uv[0], Vector2(0, 1));
  EXPECT_EQ(u->uv[2], Vector2(0, 0));

  // Strips and fans become lists, every triangle facing the way the first does.
  const std::vector<Vector3> quad = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  // In glTF, mode 5 is a triangle strip and mode 6 a triangle fan.
  for (int mode : {5, 6}) {
    Json d = Doc(quad, {0, 1, 2, 3});
    // A fan needs its corners in order round the edge. With 0, 1, 2, 3 the second triangle would
    // be 0, 2, 3, which faces the other way in the file itself.
    if (mode == 6) d = Doc(quad, {0, 1, 3, 2});
    d["meshes"][0]["primitives"][0]["mode"] = mode;
    auto s = Parse(d, &why);
    ASSERT_TRUE(s) << why;
    // Four indices make two triangles in either mode, so the list holds six.
    ASSERT_EQ(s->GetTriangles(0).size(), 6u) << mode;
    EXPECT_EQ(FaceNormal(*s, 0, 0), Vector3(0, 0, 1)) << mode;
    // The second triangle is the one that matters for a strip: its corners alternate in direction,
    // and reading them plainly as 1, 2, 3 would turn it round.
    EXPECT_EQ(FaceNormal(*s, 0, 1), Vector3(0, 0, 1)) << mode;
  }
}

TEST(RenderGltf, AWrittenMeshReadsBack) {
  // Two sub-meshes, every per-vertex list, and a skin of two bones, one turned about y so
  // the bind poses carry x into the other axes.
  auto m = eng::Procedural::Box({1, 2, 3});
  // Held by value, because the next call replaces sub-mesh 0 while the one after it still reads
  // the rest of the old list.
  const auto tris = m->GetTriangles(0);
  m->SetTriangles(std::vector<int>(tris.begin(), tris.begin() + 6), 0);
  m->SetTriangles(std::vector<int>(tris.begin() + 6, tris.end()), 1);
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    m->colors.emplace_back(0.1f * static_cast<float>(i % 10), 0.5f, 1, 0.25f);
    // Even vertices lean on bone 0 and odd ones on bone 1, with 0.75 and 0.25 adding up to one.
    // The indices reach 1, so the mesh needs the two bind poses set below.
    eng::BoneWeight w;
    w.boneIndex0 = static_cast<int>(i % 2);
    w.weight0 = 0.75f;
    w.boneIndex1 = 1 - static_cast<int>(i % 2);
    w.weight1 = 0.25f;
    m->boneWeights.push_back(w);
  }
  m->bindposes = {eng::Matrix4x4::identity(),
                  eng::Matrix4x4::TRS({0.5f, -1, 2}, eng::Quaternion::Euler(0, 30, 0), Vector3::one()).inverse()};

  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "glb" : "gltf");
    const std::string bytes = eng::WriteGltf(*m, binary);
    if (binary) {
      // A binary glTF file starts with these four letters.
      EXPECT_EQ(bytes.substr(0, 4), "glTF");
    }
    std::string why;
    auto back = eng::ParseGltf(bytes, binary, {}, &why);
    ASSERT_TRUE(back) << why;
    // Compared exactly: x is mirrored on the way out and again on the way in, and changing a sign
    // twice loses nothing. The uvs below get a small tolerance, since turning v over twice may
    // round.
    EXPECT_EQ(back->vertices, m->vertices);
    EXPECT_EQ(back->normals, m->normals);
    EXPECT_EQ(back->colors, m->colors);
    ASSERT_EQ(back->uv.size(), m->uv.size());
    for (size_t i = 0; i < m->uv.size(); ++i) EXPECT_NEAR((back->uv[i] - m->uv[i]).magnitude(), 0, 1e-6f);
    ASSERT_EQ(back->subMeshCount(), 2);
    // The reversed winding has to be undone index for index; a triangle that merely starts at
    // another corner would fail here.
    EXPECT_EQ(back->GetTriangles(0), m->GetTriangles(0));
    EXPECT_EQ(back->GetTriangles(1), m->GetTriangles(1));
    ASSERT_EQ(back->boneWeights.size(), m->boneWeights.size());
    // Vertex 1 is odd, so its first bone is 1 and its second, with weight 0.25, is bone 0.
    EXPECT_EQ(back->boneWeights[1].boneIndex0, 1);
    EXPECT_EQ(back->boneWeights[1].weight1, 0.25f);
    ASSERT_EQ(back->bindposes.size(), 2u);
    // The turn of 30 degrees mixes x with z, so mirroring just the translation on one side would
    // show up here.
    EXPECT_EQ(back->bindposes[1], m->bindposes[1]);
    EXPECT_EQ(back->bounds(), m->bounds());
  }
}

class RenderGltfFilesTest : public test::ResourceContentTest {
 protected:
  // The base class has to run first, since content_ is used right after it. copy_file throws if
  // the target is already there, so the folder must not hold these files yet.
  void SetUp() override {
    ResourceContentTest::SetUp();
    std::filesystem::create_directories(content_ / "meshes");
    for (const char* f : {"crate.gltf", "figure.glb"})
      std::filesystem::copy_file(std::filesystem::path(BANNERET_TEST_DATA) / "gltf" / f, content_ / "meshes" / f);
  }
  // Binary mode keeps the buffer bytes as they are on every platform. The stream closes at the end
  // of the statement, so a Load on the next line finds the whole file. It makes no folders; meshes
  // comes from SetUp.
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(content_ / rel, std::ios::binary) << text;
  }
};

TEST_F(RenderGltfFilesTest, TheStandInsLoadAndTheFigureBendsAtItsChest) {
  // Named without an extension: the crate is a .gltf file and the figure a .glb, and both load the
  // same way.
  auto crate = eng::Resources::Load<Mesh>("meshes/crate");
  ASSERT_TRUE(crate) << testing::PrintToString(log);
  EXPECT_EQ(crate->name, "crate");
  EXPECT_EQ(crate->vertexCount(), 24);
  EXPECT_EQ(crate->subMeshCount(), 2);
  // Twelve indices are four triangles, two for each of the two faces.
  EXPECT_EQ(crate->GetTriangles(1).size(), 12u) << "top and bottom";
  EXPECT_EQ(crate->colors.size(), 24u);
  EXPECT_EQ(crate->bounds().size(), Vector3(1, 1, 1));

  auto figure = eng::Resources::Load<Mesh>("meshes/figure");
  ASSERT_TRUE(figure) << testing::PrintToString(log);
  ASSERT_EQ(figure->bindposes.size(), 2u);
  EXPECT_EQ(figure->bounds().min().y, 0);

  eng::Object* body = Make("figure");
  eng::Object* hip = Make("hip", &body->transform());
  eng::Object* chest = Make("chest", &hip->transform());
  // This has to match the pose the figure was bound in, or the rest positions checked below would
  // differ from the mesh's own vertices.
  chest->transform().SetLocalPosition({0, 1, 0});
  auto* skin = body->AddComponent<eng::SkinnedMeshRenderer>();
  skin->sharedMesh = figure;
  skin->bones = {&hip->transform(), &chest->transform()};
  std::vector<Vector3> rest, bent;
  skin->SkinnedPositions(rest);
  for (size_t v = 0; v < rest.size(); ++v) ASSERT_NEAR((rest[v] - figure->vertices[v]).magnitude(), 0, 1e-5f);
  chest->transform().SetLocalPosition({0.5f, 1, 0});
  skin->SkinnedPositions(bent);
  for (size_t v = 0; v < rest.size(); ++v) {
    const float shift = bent[v].x - rest[v].x;
    // Vertices between 0.75 and 1.25 are left unchecked, as those near the joint may follow both
    // bones and move part of the way.
    if (rest[v].y >= 1.25f) {
      EXPECT_NEAR(shift, 0.5f, 1e-5f) << "upper body follows the chest";
    } else if (rest[v].y <= 0.75f) {
      EXPECT_NEAR(shift, 0, 1e-5f) << "legs stay with the hip";
    }
  }
}

TEST_F(RenderGltfFilesTest, FilesThatDoNotFitAreRefusedWithThePlace) {
  // Each case spoils a sound triangle document and gives the start of the message expected. With
  // byteOffset 2, three 16-bit indices end at byte 8 of a 6-byte view. That is still inside the
  // padded buffer of 44 bytes, so the check has to be made against the view.
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* message;
  } cases[] = {
      {"index past the vertices",
       [](Json& d) {
         // The indices sit encoded in the buffer, so the document is built anew instead of having
         // one value changed.
         d = Doc(kTriangle, {0, 1, 5});
       },
       "meshes[0].primitives[0].indices[2]: 5 is past the 3 vertices"},
      {"half a triangle",
       [](Json& d) {
         d = Doc(kTriangle, {0, 1});
       },
       "meshes[0].primitives[0].indices: 2 indices, not whole triangles"},
      {"accessor past its view", [](Json& d) { d["accessors"][0]["count"] = 4; },
       "accessors[0]: 4 elements run past the end of buffer view 0"},
      {"accessor offset past its view", [](Json& d) { d["accessors"][1]["byteOffset"] = 2; },
       "accessors[1]: 3 elements run past the end of buffer view 1"},
      {"view past the buffer", [](Json& d) { d["bufferViews"][1]["byteLength"] = 100000; },
       "bufferViews[1]: runs past the end of its buffer"},
      {"no such accessor", [](Json& d) { d["meshes"][0]["primitives"][0]["indices"] = 9; },
       "not glTF 2.0: primitive indices accessor out of bounds"},
      {"no such buffer view", [](Json& d) { d["accessors"][0]["bufferView"] = 7; },
       "accessors[0]: buffer view 7 does not exist"},
      {"positions of the wrong type", [](Json& d) { d["accessors"][0]["type"] = "VEC4"; },
       "meshes[0].primitives[0].attributes.POSITION: expected VEC3, found VEC4"},
      {"short normals",
       [](Json& d) {
         // Six floats make two normals for three vertices.
         d = Doc(kTriangle, {0, 1, 2}, {0, 0, 1, 0, 0, 1});
         d["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 2;
       },
       "meshes[0].primitives[0].attributes.NORMAL: 2 values for 3 vertices"},
      {"lines", [](Json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; },
       "meshes[0].primitives[0].mode: 1 is points or lines, not triangles"},
      {"no positions",
       [](Json& d) {
         d["meshes"][0]["primitives"][0]["attributes"] = {{"NORMAL", 0}};
       },
       "meshes[0].primitives[0].attributes: no POSITION"},
      {"no mesh", [](Json& d) { d.erase("meshes"); }, "meshes: the file has no mesh"},
      {"not glTF 2.0", [](Json& d) { d.erase("asset"); }, "not glTF 2.0: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json doc = Doc(kTriangle, {0, 1, 2});
    c.spoil(doc);
    std::string why;
    EXPECT_FALSE(Parse(doc, &why));
    // Looks for the message at position 0, so it must start the text but more may follow, as it
    // does after "not glTF 2.0: ".
    EXPECT_EQ(why.rfind(c.message, 0), 0u) << why;
  }

  // A joint past the skin's joints.
  auto bar = eng::Resources::Load<Mesh>("meshes/figure");
  ASSERT_TRUE(bar);
  // A copy, because bar is written out again further down and must keep its good joints.
  Mesh spoiled = *bar;
  // The figure has two joints, so 5 cannot fit. The writer passes it through, and the refusal
  // comes from reading the file back.
  spoiled.boneWeights[3].boneIndex1 = 5;
  std::string why;
  EXPECT_FALSE(eng::ParseGltf(eng::WriteGltf(spoiled, true), true, {}, &why));
  EXPECT_EQ(why, "meshes[0].primitives[0].attributes.JOINTS_0[3]: joint 5 is past the 2 joints of skins[0]");

  // Broken JSON says where; a damaged binary is refused too.
  EXPECT_FALSE(eng::ParseGltf("{\"asset\": {\"version\": \"2.0\"},\n \"meshes\": [", false, {}, &why));
  EXPECT_EQ(why.rfind("not JSON: parse error at line 2", 0), 0u) << why;
  std::string glb = eng::WriteGltf(*bar, true);
  // Half the bytes are gone while the header still states the full length.
  glb.resize(glb.size() / 2);
  EXPECT_FALSE(eng::ParseGltf(glb, true, {}, &why));
  EXPECT_EQ(why.rfind("not glTF 2.0: ", 0), 0u) << why;

  // Buffers beside the file load; one outside its folder does not.
  Json beside = Doc(kTriangle, {0, 1, 2});
  // Skips the 37 characters of "data:application/octet-stream;base64," so that the encoded bytes
  // alone are decoded.
  const std::string data = *eng::Base64DecodeText(beside["buffers"][0]["uri"].get<std::string>().substr(37));
  Write("meshes/tri.bin", data);
  // The same good bytes also exist outside the folder, so the refusal below is about where the
  // buffer lies, not about a file that cannot be found.
  Write("outside.bin", data);
  beside["buffers"][0]["uri"] = "tri.bin";
  Write("meshes/beside.gltf", beside.dump());
  beside["buffers"][0]["uri"] = "../outside.bin";
  Write("meshes/escape.gltf", beside.dump());
  EXPECT_TRUE(eng::Resources::Load<Mesh>("meshes/beside")) << testing::PrintToString(log);
  EXPECT_FALSE(eng::Resources::Load<Mesh>("meshes/escape"));
  EXPECT_TRUE(LogHas("escape.gltf: not glTF 2.0")) << testing::PrintToString(log);

  // Through the registry: the file named with the place, nothing loaded.
  Write("meshes/broken.gltf", Doc(kTriangle, {0, 1, 5}).dump());
  EXPECT_FALSE(eng::Resources::Load<Mesh>("meshes/broken"));
  // The log line joins the file's name to the parser's own message, the same one the table above
  // expects.
  EXPECT_TRUE(LogHas("broken.gltf: meshes[0].primitives[0].indices[2]: 5 is past the 3 vertices"))
      << testing::PrintToString(log);
}

}  // namespace
