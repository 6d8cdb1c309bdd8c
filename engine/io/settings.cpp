/*
 * Keeps settings in memory as typed values and stores them as one JSON object in the data folder.
 * The first access loads the file through Loaded, which also gives the caller the lock it must
 * hold while it uses the store. Setters and deletes change only the map and mark it dirty; the
 * changes reach the disk when Save writes the whole map. A value keeps the type it was stored
 * with, and each getter decides which types it accepts.
 */
#include "engine/io/settings.h"

#include <fcntl.h>
#include <stdio.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "engine/io/paths.h"
#include "engine/io/utf.h"

namespace eng::Settings {
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

using Value = std::variant<int, float, std::string>;
using Map = std::map<std::string, Value, std::less<>>;

struct Store {
  // Guards all the fields below.
  std::mutex mutex;
  bool loaded = false;
  // Set by changes since the last load or save, and by a load that dropped keys; Save does nothing
  // without it.
  bool dirty = false;
  // Chosen by Load, so after SetDataDir the settings keep using the old file until Reload.
  fs::path file;
  Map values;
};

// Never destroyed: settings may be touched from other static destructors.
Store& S() {
  static Store* s = new Store;
  return *s;
}

bool SameValue(const Value& a, const Value& b) {
  // An int 1 and a float 1.0 count as different, since the getters tell them apart. The std::get
  // below also relies on both sides holding the same type.
  if (a.index() != b.index()) return false;
  // Bitwise for floats, so 0.0 -> -0.0 counts as a change.
  if (auto fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

// The value of one key, or why it cannot be a setting.
std::optional<Value> ReadValue(const json& v, std::string& why) {
  // Must be tested before is_number_integer, which is true for unsigned numbers as well: 2^64 - 1
  // read as int64_t would become -1 and pass the range check.
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(u);
    why = "out of int range";
  } else if (v.is_number_integer()) {
    const auto i = v.get<int64_t>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    why = "out of int range";
  } else if (v.is_number_float()) {
    // Below this a double rounds to a finite float (FLT_MAX + half an ulp).
    constexpr double kFloatLimit = 0x1.ffffffp127;
    const double d = v.get<double>();
    // Compared as a double, because casting a value outside float's range is undefined. FLT_MAX
    // passes, 1e39 does not.
    if (std::fabs(d) < kFloatLimit) return static_cast<float>(d);
    why = "out of float range";
  } else if (v.is_string()) {
    return v.get<std::string>();
  } else {
    why = std::string("holds ") + v.type_name();
  }
  return std::nullopt;
}

// Nothing when the file is not a JSON object; a key whose value cannot be a setting is
// logged and left out, so one bad value does not cost the others.
std::optional<Map> ParseFile(const std::string& text, const fs::path& file, bool& dropped, std::string& why) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    why = e.what();
    return std::nullopt;
  }
  if (!j.is_object()) {
    why = std::string("top level is ") + j.type_name() + ", not an object";
    return std::nullopt;
  }
  Map out;
  for (const auto& [key, v] : j.items()) {
    std::string bad;
    if (std::optional<Value> value = ReadValue(v, bad)) {
      out.emplace(key, std::move(*value));
    } else {
      LogWarning("settings file '" + file.string() + "': key '" + key + "' " + bad + "; dropped");
      dropped = true;
    }
  }
  return out;
}

// The double whose shortest text is the float's, so the file says 0.1 rather than
// 0.10000000149011612; falls back to the exact value if that would not read back.
double ToJsonNumber(float f) {
  // 0.1f becomes the text "0.1" and then the double 0.1, and the cast repeats what ReadValue will
  // do on loading. Because the result is a double, 2 is written as 2.0 and comes back as a float,
  // not an int.
  if (auto d = ParseDouble(FormatFloat(f)); d && static_cast<float>(*d) == f) return *d;
  return f;
}

// Keeps the damaged file for a look later; never overwrites an earlier one.
void MoveAside(const fs::path& file) {
  // Tries .damaged-1, .damaged-2 and so on. RENAME_NOREPLACE makes the test for a free name and
  // the move a single step.
  for (int n = 1; n < 1000; ++n) {
    fs::path dest = file;
    dest += ".damaged-" + std::to_string(n);
    int rc = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, dest.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // File system without no-replace renames: check first instead.
      std::error_code ec;
      if (fs::exists(dest, ec)) continue;
      rc = ::rename(file.c_str(), dest.c_str());
    }
    if (rc == 0) {
      LogWarning("damaged settings file kept as '" + dest.string() + "'");
      return;
    }
    // EEXIST only means that this number is taken, so the loop goes on; another error would likely
    // repeat for the next name.
    if (errno != EEXIST) {
      LogError("cannot move damaged settings file '" + file.string() + "' aside: " + std::strerror(errno));
      return;
    }
  }
  LogError("cannot move damaged settings file '" + file.string() + "' aside: too many earlier ones");
}

// The caller must hold the mutex. Whatever was in memory is discarded, unsaved changes included.
void Load(Store& s) {
  s.values.clear();
  s.dirty = false;
  // Set before the file is read, so a missing or damaged file counts as empty settings and is not
  // read again on each access.
  s.loaded = true;
  s.file = DataDir() / "settings.json";
  const std::optional<std::string> text = File::ReadText(s.file);
  if (!text) return;  // first run, or unreadable (already logged)
  std::string why;
  bool dropped = false;
  if (std::optional<Map> values = ParseFile(*text, s.file, dropped, why)) {
    s.values = std::move(*values);
    s.dirty = dropped;  // the next save writes the file without them
    return;
  }
  LogError("settings file '" + s.file.string() + "' is damaged (" + why + "); starting with empty settings");
  // Moved away now because the next Save would write to the same name and replace it.
  MoveAside(s.file);
}

// The lock is handed out through the parameter, so the store stays locked until the caller's lock
// object ends. The mutex is not recursive: code that holds it must not call Find, Set or another
// function that locks.
Store& Loaded(std::unique_lock<std::mutex>& lock) {
  Store& s = S();
  lock = std::unique_lock(s.mutex);
  if (!s.loaded) Load(s);
  return s;
}

std::optional<Value> Find(std::string_view key) {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  // Keys go through the same SanitizeUtf8 call here as in Set, so both reach the same entry.
  auto it = s.values.find(SanitizeUtf8(key));
  if (it == s.values.end()) return std::nullopt;
  return it->second;
}

// The range is tested before the cast, since converting a double that does not fit an int is
// undefined. 3.0 gives 3; 3.5, NaN and infinity give nothing.
std::optional<int> WholeInt(double d) {
  if (!std::isfinite(d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX) return std::nullopt;
  return static_cast<int>(d);
}

std::optional<int> AsInt(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return WholeInt(*f);
  const std::string& text = std::get<std::string>(v);
  // "1e3" fails as an integer and goes on to ParseDouble, which gives 1000. "3000000000" parses
  // here, but WholeInt refuses it as too big for an int.
  if (std::optional<long long> i = ParseInt64(text)) return WholeInt(static_cast<double>(*i));
  if (std::optional<double> d = ParseDouble(text)) return WholeInt(*d);
  return std::nullopt;
}

void Set(std::string_view rawKey, Value v) {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  std::string key = SanitizeUtf8(rawKey);
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    // Storing an equal value leaves dirty alone, so repeating the same set does not cause a write.
    if (SameValue(it->second, v)) return;
    it->second = std::move(v);
  } else {
    s.values.emplace(std::move(key), std::move(v));
  }
  s.dirty = true;
}

}  // namespace

std::optional<int> FindInt(std::string_view key) {
  std::optional<Value> v = Find(key);
  return v ? AsInt(*v) : std::nullopt;
}

int GetInt(std::string_view key, int def) { return FindInt(key).value_or(def); }

float GetFloat(std::string_view key, float def) {
  std::optional<Value> v = Find(key);
  // Only a stored float counts: an int 2 or the text "2" gives def, whereas GetInt also takes
  // whole floats and numeric text.
  const float* f = v ? std::get_if<float>(&*v) : nullptr;
  return f ? *f : def;
}

std::string GetString(std::string_view key, std::string def) {
  std::optional<Value> v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s ? *s : std::move(def);
}

void SetInt(std::string_view key, int value) { Set(key, value); }

void SetFloat(std::string_view key, float value) {
  // JSON has no form for infinity or NaN, so they are refused here and the old value stays.
  if (!std::isfinite(value)) {
    LogWarning("setting '" + std::string(key) + "' not changed: " + FormatFloat(value) + " cannot be stored");
    return;
  }
  Set(key, value);
}

// The value is sanitized on the way in because dump in Save throws on invalid UTF-8.
void SetString(std::string_view key, std::string_view value) { Set(key, SanitizeUtf8(value)); }

bool HasKey(std::string_view key) {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  return s.values.find(SanitizeUtf8(key)) != s.values.end();
}

void DeleteKey(std::string_view key) {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  if (auto it = s.values.find(SanitizeUtf8(key)); it != s.values.end()) {
    s.values.erase(it);
    s.dirty = true;
  }
}

void DeleteAll() {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

// The lock is held through the disk write, so no setter can slip a change in between the dump and
// the clearing of dirty, which would lose it. Other threads wait meanwhile.
bool Save() {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  if (!s.dirty) return true;
  json j = json::object();
  for (const auto& [key, v] : s.values) {
    if (const int* i = std::get_if<int>(&v))
      j[key] = *i;
    else if (const float* f = std::get_if<float>(&v))
      j[key] = ToJsonNumber(*f);
    else
      j[key] = std::get<std::string>(v);
  }
  // On failure dirty stays set, so a later Save tries again.
  if (!File::WriteText(s.file, j.dump(2) + "\n")) return false;
  s.dirty = false;
  return true;
}

void Reload() {
  // Locks directly because Loaded would read the file a second time if this were the first access.
  std::unique_lock lock(S().mutex);
  Load(S());
}

// Can be true straight after the first load, when keys were dropped from the file.
bool IsDirty() {
  std::unique_lock<std::mutex> lock;
  return Loaded(lock).dirty;
}

}  // namespace eng::Settings
