#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/core/services.h"
#include "engine/io/paths.h"

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  LogSink sink;
  std::atomic<bool> toStderr{true};
  std::FILE* file = nullptr;
  bool fileTried = false;
  unsigned fileDirVersion = 0;
  std::set<std::string> truncated;  // log files already started fresh this run
  std::unordered_set<std::string> seen;
};

// Never destroyed, so static destructors can still log.
LogState& State() {
  static LogState* s = new LogState;
  return *s;
}

// Set while this thread is inside Log: a sink that logs, or a failure while opening the
// file, must not loop back into it.
thread_local bool t_inLog = false;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

// Called with the mutex held. Opens DataDir()/log.txt once per data folder; if that fails
// the log stays on stderr until the folder changes.
void OpenFile(LogState& s) {
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.fileTried = true;
  s.fileDirVersion = DataDirVersion();
  const std::string path = (DataDir() / "log.txt").string();
  // Each run starts the file fresh so it cannot grow without bound.
  const bool first = !s.truncated.count(path);
  s.file = std::fopen(path.c_str(), first ? "w" : "a");
  if (s.file) {
    s.truncated.insert(path);
  } else if (s.toStderr) {
    std::fprintf(stderr, "[warning] cannot open log file '%s'; logging to stderr only\n", path.c_str());
  }
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::string line = std::string("[") + LevelName(level) + "] ";
  line.append(message).append("\n");
  if (t_inLog) {
    if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
    return;
  }
  t_inLog = true;
  struct Reset {
    ~Reset() { t_inLog = false; }
  } reset;

  std::lock_guard lock(s.mutex);
  if (s.sink) {
    s.sink(level, message);
    return;
  }
  if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
  if (!s.fileTried || s.fileDirVersion != DataDirVersion()) OpenFile(s);
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    // Flushed per line: the lines before a crash are the ones that matter.
    std::fflush(s.file);
  }
}

void LogOnce(LogLevel level, std::string_view message) {
  LogState& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (!s.seen.emplace(message).second) return;
  }
  Log(level, message);
}

LogSink SetLogSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  LogSink old = std::move(s.sink);
  s.sink = std::move(sink);
  return old;
}

void SetLogToStderr(bool on) { State().toStderr = on; }

}  // namespace eng

namespace eng {

// "Once" counts per run; the log file and the sink stay.
void services::ResetLog() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.seen.clear();
}

}  // namespace eng
