/*
 * Works out the data and content folders anew on each request: an override set by the program
 * wins, then an environment variable, then the defaults. Both overrides are shared between threads
 * under one mutex, and a counter that can be read without it signals changes of the data folder.
 */
#include "engine/io/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
fs::path g_dataOverride;
fs::path g_contentOverride;
std::atomic<unsigned> g_dataVersion{0};

// Unset and empty variables mean the same: use the next fallback.
fs::path EnvPath(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? fs::path(v) : fs::path();
}

// The clean-up is purely textual: /game/../data becomes /data without links being followed. If the
// working folder cannot be determined, the path comes back unchanged.
fs::path MakeAbsolute(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  return ec ? p : abs.lexically_normal();
}

fs::path HomeDir() {
  fs::path home = EnvPath("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return {};
}

fs::path ResolveDataDir() {
  {
    // The block releases the lock before the environment is looked at. The override is returned as
    // a copy, so a later SetDataDir does not alter it.
    std::lock_guard lock(g_mutex);
    if (!g_dataOverride.empty()) return g_dataOverride;
  }
  if (fs::path env = EnvPath("BANNERET_DATA_DIR"); !env.empty()) return MakeAbsolute(env);
  // The XDG spec says relative values are invalid and must be ignored.
  if (fs::path xdg = EnvPath("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "banneret";
  if (fs::path home = HomeDir(); !home.empty()) return home / ".local" / "share" / "banneret";
  // Last resort when no home folder is known: a folder under the working directory.
  return MakeAbsolute("banneret-data");
}

}  // namespace

fs::path DataDir() {
  fs::path dir = ResolveDataDir();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) fs::create_directories(dir, ec);
  return dir;
}

void SetDataDir(const fs::path& dir) {
  std::lock_guard lock(g_mutex);
  g_dataOverride = dir.empty() ? fs::path() : MakeAbsolute(dir);
  // Raised while the lock is held and after the path is stored, so a thread that sees the new
  // number and then calls DataDir gets the new path.
  ++g_dataVersion;
}

unsigned DataDirVersion() { return g_dataVersion.load(); }

fs::path ContentDir() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_contentOverride.empty()) return g_contentOverride;
  }
  if (fs::path env = EnvPath("BANNERET_CONTENT_DIR"); !env.empty()) return MakeAbsolute(env);
  return MakeAbsolute("content");
}

void SetContentDir(const fs::path& dir) {
  std::lock_guard lock(g_mutex);
  g_contentOverride = dir.empty() ? fs::path() : MakeAbsolute(dir);
}

}  // namespace eng
