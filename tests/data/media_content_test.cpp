// The generated sounds and pictures under content/: the generator writes the committed files
// byte for byte, a different seed changes the noise but not the pictures, every file loads
// through the resource registry, and every table entry the battle and the menus index exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "support/engine_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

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

// The entry numbers of the files directly in `folder` (named "<n>" or "<n>_<label>"), with
// the file's label; a file without a leading number gets entry -1.
std::multimap<int, std::string> Entries(const std::map<std::string, std::string>& files, const std::string& folder) {
  std::multimap<int, std::string> out;
  for (const auto& entry : files) {
    if (entry.first.rfind(folder + "/", 0) != 0) continue;
    const std::string name = fs::path(entry.first).stem().string();
    if (entry.first.find('/', folder.size() + 1) != std::string::npos) continue;
    const size_t digits = name.find_first_not_of("0123456789");
    const std::string label = digits == std::string::npos ? "" : name.substr(digits + (name[digits] == '_' ? 1 : 0));
    out.emplace(digits == 0 ? -1 : std::stoi(name.substr(0, digits)), label);
  }
  return out;
}

// Entries 0..count-1, each once, and nothing else (beyond the unnumbered names allowed).
void ExpectEntries(const std::map<std::string, std::string>& files, const std::string& folder, int count, size_t unnumbered = 0) {
  const auto entries = Entries(files, folder);
  for (int i = 0; i < count; ++i) EXPECT_EQ(entries.count(i), 1u) << folder << " entry " << i;
  EXPECT_EQ(entries.size(), static_cast<size_t>(count) + unnumbered) << folder << " has other files";
  EXPECT_EQ(entries.count(-1), unnumbered) << folder;
}

// Ordered, so the languages come in the files' order, which is the language index.
nlohmann::ordered_json ReadJson(const fs::path& file) { return nlohmann::ordered_json::parse(test::ReadRaw(file), nullptr, false); }

int16_t Sample(const std::string& wav, size_t i) {
  int16_t v;
  std::memcpy(&v, wav.data() + 44 + 2 * i, 2);
  return v;
}

TEST(MediaSlots, EveryTableEntryHasItsFile) {
  const auto files = Media(BANNERET_CONTENT_DIR);
  struct Slot {
    const char* folder;
    int count;
  };
  // Step sets and clip tables by body kind, contact tables by material pair (rows × hitters:
  // body 3 × weapon 6, shield 2 × 6, weapon 4 × 4, scenery 4 × 6), projectile kinds, weathers,
  // siege engine types, interface effects, horse step bands.
  const Slot slots[] = {
      {"audio/foot_step", 8},       {"audio/breath", 2},          {"audio/attack", 2},         {"audio/hit_damage", 2},
      {"audio/death", 2},           {"audio/fire_damage", 2},     {"audio/voice_laugh", 2},    {"audio/damage", 18},
      {"audio/hit_shield", 12},     {"audio/hit_weapon", 16},     {"audio/hit_other", 24},     {"audio/shield_damage", 1},
      {"audio/destroy_shield", 1},  {"audio/release_bow", 1},     {"audio/shot_bow", 1},       {"audio/shot_crossbow", 1},
      {"audio/shot", 3},            {"audio/draw", 2},            {"audio/arrow_hit_target", 1}, {"audio/round_hit", 2},
      {"audio/fly", 8},             {"audio/horse_idle", 1},      {"audio/horse_death", 1},    {"audio/animal_idle", 1},
      {"audio/animal_damage", 1},   {"audio/animal_death", 1},    {"audio/animal_step/0", 3},  {"audio/siege_fire", 5},
      {"audio/siege_move", 1},      {"audio/siege_load", 1},      {"audio/siege_death", 1},    {"audio/catapult_shoot", 1},
      {"audio/stone_impact", 1},    {"audio/fire_man", 1},        {"audio/fire_woman", 1},     {"audio/explosion", 2},
      {"audio/bomb_destroy", 1},    {"audio/bomb_planted", 1},    {"audio/weather", 7},        {"audio/thunder", 2},
  };
  for (const Slot& s : slots) ExpectEntries(files, s.folder, s.count);
  ExpectEntries(files, "audio/interface", 5, 1);
  EXPECT_TRUE(files.count("audio/interface/click.wav"));
  for (const char* flag : {"flag_taken", "flag_droped", "flag_returned", "flag_scored"})
    for (const char* team : {"0", "1"}) ExpectEntries(files, std::string("audio/") + flag + "/" + team, 1);

  // Voices: per body kind one clip per language of the text tables, named after it.
  const auto languages = ReadJson(fs::path(BANNERET_CONTENT_DIR) / "language" / "unit_name.json");
  ASSERT_TRUE(languages.contains("languages"));
  std::vector<std::string> names;
  for (const auto& l : languages["languages"].items()) {
    std::string n = l.key();
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(n);
  }
  ASSERT_EQ(names.size(), 11u);
  for (const char* voice : {"voice_attack", "voice_attack_enemy", "voice_siege_force", "voice_cheer", "voice_command_attack"})
    for (const char* body : {"0", "1"}) {
      const std::string folder = std::string("audio/") + voice + "/" + body;
      ExpectEntries(files, folder, static_cast<int>(names.size()));
      for (const auto& [lang, label] : Entries(files, folder)) {
        if (lang >= 0 && lang < static_cast<int>(names.size())) {
          EXPECT_EQ(label, names[static_cast<size_t>(lang)]) << folder;
        }
      }
    }

  // One difficulty icon per difficulty of the campaign tables.
  const auto tables = ReadJson(fs::path(BANNERET_CONTENT_DIR) / "campaign" / "tables.json");
  ASSERT_TRUE(tables.contains("difficulties"));
  const int difficulties = static_cast<int>(tables["difficulties"].size());
  EXPECT_EQ(difficulties, 5);
  for (int i = 0; i < difficulties; ++i) EXPECT_TRUE(files.count("textures/icons/difficulty_" + std::to_string(i) + ".png")) << i;
  EXPECT_FALSE(files.count("textures/icons/difficulty_" + std::to_string(difficulties) + ".png"));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(files.count("textures/icons/damage_" + std::to_string(i) + ".png")) << i;
  for (const char* icon : {"kill", "damage", "platform_0", "platform_1", "admin", "bot", "map_hd", "map_horses", "map_catapults", "map_new"})
    EXPECT_TRUE(files.count(std::string("textures/icons/") + icon + ".png")) << icon;
}

TEST(MediaSlots, SoundsAreDistinctSmallAndLoopsJoin) {
  const auto files = Media(BANNERET_CONTENT_DIR);
  std::map<std::string, std::string> seen;  // bytes -> first path: two slots never share a clip
  size_t audio_bytes = 0;
  for (const auto& [path, bytes] : files) {
    if (path.rfind("audio/", 0) != 0) continue;
    audio_bytes += bytes.size();
    EXPECT_LT(bytes.size(), 100u * 1024) << path;
    auto [it, fresh] = seen.emplace(bytes, path);
    EXPECT_TRUE(fresh) << path << " is the same clip as " << it->second;
  }
  EXPECT_LT(audio_bytes, 3u * 1024 * 1024);
  // Looped clips (weather, flight, siege movement) run on from their last sample into their
  // first no harder than from one sample to the next inside the clip; a one-shot clip ends
  // near silence.
  int loops = 0;
  for (const auto& [path, bytes] : files) {
    const bool loop = path.rfind("audio/weather/", 0) == 0 || path.rfind("audio/fly/", 0) == 0 || path.rfind("audio/siege_move/", 0) == 0;
    if (!loop) continue;
    ++loops;
    const size_t n = (bytes.size() - 44) / 2;
    double mean_step = 0;
    for (size_t i = 1; i < n; ++i) mean_step += std::abs(Sample(bytes, i) - Sample(bytes, i - 1));
    mean_step /= static_cast<double>(n - 1);
    EXPECT_GT(mean_step, 0.5) << path << " is silent";
    EXPECT_LE(std::abs(Sample(bytes, 0) - Sample(bytes, n - 1)), 3 * mean_step + 2) << path;
  }
  EXPECT_EQ(loops, 7 + 8 + 1);
  for (const char* one_shot : {"audio/thunder/0.wav", "audio/explosion/0.wav", "audio/voice_cheer/0/0_english.wav"}) {
    const std::string& wav = files.at(one_shot);
    EXPECT_LT(std::abs(Sample(wav, (wav.size() - 44) / 2 - 1)), 200) << one_shot;
  }
}

}  // namespace
