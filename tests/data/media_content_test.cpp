// The generated sounds and pictures under content/: the generator writes the committed files
// byte for byte, a different seed changes the noise but not the pictures, and every file
// loads through the resource registry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "support/engine_fixture.h"
#include "support/read_file.h"

namespace {

namespace fs = std::filesystem;

// Relative path -> bytes of every file under dir/audio and dir/textures.
std::map<std::string, std::string> Media(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const char* part : {"audio", "textures"}) {
    if (!fs::exists(dir / part)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir / part))
      if (e.is_regular_file()) files[fs::relative(e.path(), dir).generic_string()] = test::ReadRaw(e.path());
  }
  return files;
}

class MediaContentTest : public test::EngineTest {
 protected:
  // Runs the generator into a fresh folder under the test's data folder.
  fs::path Generate(const std::string& name, const std::string& args = "") {
    const fs::path out = dir_ / name;
    const std::string cmd = "timeout 60 " + std::string(BANNERET_MAKE_MEDIA) + " " + out.string() + " " + args + " >" +
                            (dir_ / "make-media.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << test::ReadRaw(dir_ / "make-media.txt");
    return out;
  }
};

TEST_F(MediaContentTest, TheGeneratorWritesTheCommittedFiles) {
  const auto committed = Media(BANNERET_CONTENT_DIR);
  const auto made = Media(Generate("media"));
  ASSERT_FALSE(committed.empty());
  for (const auto& [path, bytes] : made) {
    auto it = committed.find(path);
    if (it == committed.end()) {
      ADD_FAILURE() << path << " is generated but not committed";
    } else {
      EXPECT_TRUE(it->second == bytes) << path << " differs from the committed file";
    }
  }
  for (const auto& entry : committed)
    EXPECT_TRUE(made.count(entry.first)) << entry.first << " is committed but no longer generated";
}

TEST_F(MediaContentTest, ASeedChangesTheNoiseOnly) {
  const auto one = Media(Generate("one", "--seed 1"));
  const auto two = Media(Generate("two", "--seed 2"));
  ASSERT_EQ(one.size(), two.size());
  EXPECT_NE(one.at("audio/foot_step/1_grass.wav"), two.at("audio/foot_step/1_grass.wav"));
  EXPECT_EQ(one.at("textures/flags/1_two.png"), two.at("textures/flags/1_two.png"));
}

TEST_F(MediaContentTest, EveryFileLoadsThroughTheResources) {
  eng::SetContentDir(BANNERET_CONTENT_DIR);
  eng::Resources::Clear();
  int sounds = 0, textures = 0;
  for (const auto& entry : Media(BANNERET_CONTENT_DIR)) {
    fs::path path = entry.first;
    const std::string resource = path.replace_extension().generic_string();
    if (entry.first.rfind("audio/", 0) == 0) {
      auto clip = eng::Resources::Load<eng::AudioClip>(resource);
      ASSERT_TRUE(clip) << resource;
      EXPECT_EQ(clip->channels, 1) << resource;
      EXPECT_GT(clip->samples, 0) << resource;
      EXPECT_GT(clip->length, 0.01f) << resource;
      ++sounds;
    } else {
      auto tex = eng::Resources::Load<eng::Texture>(resource);
      ASSERT_TRUE(tex) << resource;
      EXPECT_GT(tex->width, 0) << resource;
      EXPECT_EQ(tex->pixels.size(), static_cast<size_t>(tex->width * tex->height * 4)) << resource;
      ++textures;
    }
  }
  EXPECT_GE(sounds, 10);
  EXPECT_GE(textures, 24 * 2 + 6);
  // Pixels decode as written: the first clan's solid flag is its colour, the two-colour
  // flag has the contrast colour below, and the sky's zenith is deeper blue than its horizon.
  auto flag = eng::Resources::Load<eng::Texture>("textures/flags/1_two");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->GetPixel(0, 0).r, 204);
  EXPECT_EQ(flag->GetPixel(0, flag->height - 1).r, 240);
  auto sky = eng::Resources::Load<eng::Texture>("textures/sky/front");
  ASSERT_TRUE(sky);
  EXPECT_LT(sky->GetPixel(0, 0).r, sky->GetPixel(0, sky->height / 2).r);
  auto bot = eng::Resources::Load<eng::Texture>("textures/icons/bot");
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->GetPixel(0, 0).a, 0);  // the plate's clipped corner
  EXPECT_EQ(log, std::vector<std::string>{});
  eng::Resources::Clear();
  eng::SetContentDir({});
}

}  // namespace
