// glTF mesh files with damaged bytes or edited trees: each gives a mesh that a renderer can
// draw, or nothing with a message; never a crash, a read past a buffer or a mesh that fails
// its own check.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/gltf.h"
#include "support/json_mutation.h"
#include "support/mutator.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

void Check(const std::string& bytes, bool binary, const char* seed_file, int run) {
  std::string why;
  auto mesh = eng::ParseGltf(bytes, binary, {}, &why);
  if (mesh) {
    std::string invalid;
    EXPECT_TRUE(mesh->Validate(&invalid)) << seed_file << " run " << run << ": " << invalid;
  } else {
    EXPECT_FALSE(why.empty()) << seed_file << " run " << run << " refused without a message";
  }
}

TEST(GltfFuzz, DamagedFilesLoadWholeOrNotAtAll) {
  const std::filesystem::path dir = std::filesystem::path(BANNERET_TEST_DATA) / "gltf";
  const std::string text = test::ReadRaw(dir / "crate.gltf");
  const std::string glb = test::ReadRaw(dir / "figure.glb");
  ASSERT_FALSE(text.empty());
  ASSERT_FALSE(glb.empty());
  test::Mutator m(test::FuzzSeed());
  const int runs = test::FuzzRuns(300);
  for (int i = 0; i < runs; ++i) {
    Check(test::MutateJson(text, m), false, "crate.gltf", i);
    Check(m.Mutate(text), false, "crate.gltf bytes", i);
    Check(m.Mutate(glb), true, "figure.glb", i);
  }
}

}  // namespace
