// The generated models, clips, terrains and scenes under content/: each module writes its
// committed files byte for byte (so the same seed gives the same output), and nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "assets/assets.h"
#include "support/engine_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

// Relative path -> bytes of every file under the module's folders.
std::map<std::string, std::string> Files(const fs::path& dir, const assets::Module& m) {
  std::map<std::string, std::string> files;
  for (const auto& root : m.roots) {
    if (!fs::exists(dir / root)) continue;
    if (fs::is_regular_file(dir / root)) {  // a module may own a single file in a shared folder
      files[root] = test::ReadRaw(dir / root);
      continue;
    }
    for (const auto& e : fs::recursive_directory_iterator(dir / root))
      if (e.is_regular_file()) files[fs::relative(e.path(), dir).generic_string()] = test::ReadRaw(e.path());
  }
  return files;
}

class AssetContentTest : public test::EngineTest {};

TEST_F(AssetContentTest, EveryModuleWritesItsCommittedFiles) {
  for (const auto& m : assets::Modules()) {
    SCOPED_TRACE(m.name);
    const fs::path out = dir_ / m.name;
    const fs::path log = dir_ / (m.name + ".txt");
    const std::string cmd = "timeout 120 " + std::string(BANNERET_MAKE_ASSETS) + " " + out.string() + " --only " + m.name +
                            " >" + log.string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << test::ReadRaw(log);
    const auto made = Files(out, m);
    const auto committed = Files(BANNERET_CONTENT_DIR, m);
    for (const auto& [path, bytes] : made) {
      auto it = committed.find(path);
      if (it == committed.end())
        ADD_FAILURE() << path << " is generated but not committed";
      else
        EXPECT_TRUE(it->second == bytes) << path << " differs from the committed file";
    }
    for (const auto& entry : committed)
      EXPECT_TRUE(made.count(entry.first)) << entry.first << " is committed but no longer generated";
  }
}

}  // namespace
