#pragma once
// Where the game keeps its writable data (settings, saves, log) and its read-only content.
#include <filesystem>

namespace eng {

// The writable data folder, created if missing. Order: SetDataDir (the --data-dir flag),
// env BANNERET_DATA_DIR, $XDG_DATA_HOME/banneret, ~/.local/share/banneret.
// Never throws; if the folder cannot be created the path is still returned and the
// file operations under it report the failure.
std::filesystem::path DataDir();
// An empty path clears the override. Relative paths are made absolute now, so a later
// change of the working folder does not move the data.
void SetDataDir(const std::filesystem::path& dir);
// Changes on every SetDataDir, so long-lived handles (the log file) notice a move.
unsigned DataDirVersion();

// The read-only game content: SetContentDir, else env BANNERET_CONTENT_DIR, else ./content.
std::filesystem::path ContentDir();
void SetContentDir(const std::filesystem::path& dir);

}  // namespace eng
