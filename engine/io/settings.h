#pragma once
// Stored settings: ints, floats and strings by key that survive restarts. Kept in
// DataDir()/settings.json, read on first use and written by Save(). Each call locks, so
// any thread may use it.
#include <optional>
#include <string>
#include <string_view>

namespace eng::Settings {

// A key missing or holding another type reads the default. An int setting reads any number
// form of a whole number (3, 3.0, 3e0, "3"), as a hand edit or an older writer may leave it;
// anything else reads the default.
int GetInt(std::string_view key, int def = 0);
float GetFloat(std::string_view key, float def = 0.0f);
// The int a key holds, in any of GetInt's forms; nothing when it is missing or not a whole
// number, so a caller can fall back as for a missing key.
std::optional<int> FindInt(std::string_view key);
std::string GetString(std::string_view key, std::string def = "");

// A set replaces the value and its type. Non-finite floats cannot be stored in the file;
// SetFloat logs them and leaves the key unchanged. Invalid UTF-8 in keys or strings is
// replaced by U+FFFD, as the file could not hold it.
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// Writes the file atomically if anything changed since the last load or save; false if
// the write failed (the changes stay in memory and a later Save retries).
bool Save();

// Drops unsaved changes and reads the file again, as a restart would. Follows the current
// DataDir().
void Reload();
// Unsaved changes exist.
bool IsDirty();

}  // namespace eng::Settings
