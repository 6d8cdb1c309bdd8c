#pragma once
// Developer log: info, warning and error lines to stderr and to "log.txt" in the data folder.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// Logs a message only the first time this exact text is seen (per run).
void LogOnce(LogLevel level, std::string_view message);

// Tests capture the log; returns the previous sink. An empty sink restores the default.
using LogSink = std::function<void(LogLevel, std::string_view)>;
LogSink SetLogSink(LogSink sink);

// Whether lines go to stderr as well (tests turn it off to keep output short).
void SetLogToStderr(bool on);

}  // namespace eng
