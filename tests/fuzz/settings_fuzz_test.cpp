// settings.json with damaged bytes: a file that is still a JSON object keeps every key
// whose value a setting can hold, drops the others, and reads the same after a save; any
// other file is moved aside and the game starts empty.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "support/engine_fixture.h"
#include "support/fuzz_print.h"
#include "support/json_mutation.h"
#include "support/mutator.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
namespace S = eng::Settings;
using nlohmann::json;

using Value = std::variant<int, float, std::string>;

// What a key of the file should read as, or nothing when no setting can hold it.
std::optional<Value> Expected(const json& v) {
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(v.get<uint64_t>());
  } else if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // FLT_MAX and half an ulp: anything below rounds to a finite float.
    if (std::fabs(d) < 0x1.ffffffp127) return static_cast<float>(d);
  } else if (v.is_string()) {
    return v.get<std::string>();
  }
  return std::nullopt;
}

class SettingsFuzz : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    fs::create_directories(dir_);
    file_ = dir_ / "settings.json";
  }

  // What is wrong with the settings as they read now, or nothing.
  static std::string Compare(const std::map<std::string, std::optional<Value>>& want) {
    for (const auto& [key, value] : want) {
      if (!value) {
        if (S::HasKey(key)) return "kept the bad key '" + key + "'";
      } else if (!S::HasKey(key)) {
        return "lost the key '" + key + "'";
      } else if (const int* i = std::get_if<int>(&*value)) {
        if (S::GetInt(key, ~*i) != *i) return "'" + key + "' changed its int";
      } else if (const float* f = std::get_if<float>(&*value)) {
        if (std::bit_cast<uint32_t>(S::GetFloat(key, NAN)) != std::bit_cast<uint32_t>(*f))
          return "'" + key + "' changed its float";
      } else if (S::GetString(key, "\x01") != std::get<std::string>(*value)) {
        return "'" + key + "' changed its text";
      }
    }
    return "";
  }

  std::string Check(const std::string& text, const std::vector<std::string>& seed_keys) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
    log.clear();
    S::Reload();
    const json j = json::parse(text, nullptr, false);
    std::map<std::string, std::optional<Value>> want;
    for (const auto& k : seed_keys) want[k] = std::nullopt;
    if (j.is_discarded() || !j.is_object()) {
      if (fs::exists(file_)) return "a file that is no JSON object was not moved aside";
      for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());  // the copies moved aside
      return Compare(want);
    }
    for (const auto& [key, v] : j.items()) {
      want[key] = Expected(v);
      if (!want[key] && !LogHas("'" + key + "'")) return "dropped '" + key + "' without a word";
    }
    if (std::string problem = Compare(want); !problem.empty()) return problem;
    if (!fs::exists(file_)) return "a JSON object was moved aside";
    // Load, save, load: the same values.
    if (!S::Save()) return "cannot save";
    log.clear();
    S::Reload();
    if (!log.empty()) return "the saved file reads with a complaint: " + log.front();
    if (std::string problem = Compare(want); !problem.empty()) return "after a save: " + problem;
    return "";
  }

  fs::path file_;
};

TEST_F(SettingsFuzz, KeysThatCanBeSettingsSurviveDamageAndASave) {
  // A file as the game writes it: save-slot flags, the slot in use, the language, names.
  for (int slot = 0; slot < 10; ++slot) S::SetInt(std::to_string(slot) + "save", slot % 3 == 0);
  S::SetInt("save_index", 3);
  S::SetInt("language", 6);
  S::SetInt("find_lang", 1);
  S::SetInt("p_bm", -2147483647);
  S::SetFloat("volume", 0.75f);
  S::SetFloat("sensitivity", -1.5e-7f);
  S::SetFloat("big", 3.0e38f);
  S::SetString("p_n", "Игрок \"один\" \\ 👋");
  S::SetString("p_id", "");
  ASSERT_TRUE(S::Save());
  const std::string seed = *eng::File::ReadText(file_);
  std::vector<std::string> keys;
  const json written = json::parse(seed);
  for (const auto& [key, v] : written.items()) keys.push_back(key);

  test::Mutator mutator(test::FuzzSeed());
  const int runs = test::FuzzRuns(400);
  for (int i = 0; i < runs; ++i) {
    // Bytes and the JSON tree by turns.
    const std::string text = i % 2 ? mutator.Mutate(seed) : test::MutateJson(seed, mutator);
    const std::string problem = Check(text, keys);
    if (!problem.empty()) {
      ADD_FAILURE() << "mutation " << i << ": " << problem << "\ninput:\n" << test::Printable(text);
      break;
    }
  }
}

}  // namespace
