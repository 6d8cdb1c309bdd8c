#pragma once
// Whole-file reads and crash-safe writes. Relative paths are taken inside DataDir(),
// absolute ones as they are. Nothing here throws; failures are logged with the path.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::File {

// The path a relative name refers to (DataDir()/p); absolute paths unchanged.
std::filesystem::path Resolve(const std::filesystem::path& p);

bool Exists(const std::filesystem::path& p);
// Creates missing parent folders and an empty file; true if a regular file is there after.
bool CreateEmptyIfMissing(const std::filesystem::path& p);
// True if the folder exists afterwards.
bool MakeDirs(const std::filesystem::path& p);

// nullopt if the file is missing (not logged) or unreadable (logged).
std::optional<std::string> ReadText(const std::filesystem::path& p);
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& p);

// Replace the file atomically: readers see the old or the new content, never a mix,
// even if the game dies mid-write. Missing parent folders are created. On failure the old
// file is untouched, the temporary is removed and false is returned.
bool WriteText(const std::filesystem::path& p, std::string_view text);
bool WriteBytes(const std::filesystem::path& p, std::span<const uint8_t> bytes);

// Removes a file or an empty folder; true if nothing is at the path afterwards.
bool Delete(const std::filesystem::path& p);

// The temporary a write of p goes through (next to it, hidden). A crash can leave it
// behind; the next write of p replaces it.
std::filesystem::path TempPathFor(const std::filesystem::path& p);

}  // namespace eng::File
