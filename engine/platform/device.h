#pragma once
// Small services of the device: clipboard, opening web addresses, internet reachability,
// the local clock, the device language and the platform name.
//
// Two backends. The headless stand-ins (the default, so tests never touch the desktop)
// record and replay what tests script; the real one, which the game switches on at
// start-up, talks to SDL and the system.
#include <functional>
#include <string>
#include <string_view>

namespace eng::Device {

enum class Backend { Headless, Real };
Backend backend();
void SetBackend(Backend b);

// Puts the text on the system clipboard; false (and nothing changes) for malformed UTF-8.
// Without a window the real backend keeps the text in the game only.
bool SetClipboardText(std::string_view utf8);
std::string ClipboardText();

// Opens an http or https address in the user's browser. Anything else (file:, javascript:,
// empty, spaces, no host, ...) is refused with a log line and false. The headless stand-in
// records the address instead of opening it.
bool OpenUrl(std::string_view url);
// Whether the address is one OpenUrl would open.
bool IsOpenableUrl(std::string_view url);

enum class Reachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };
// The real backend only looks at the machine's network interfaces (a non-loopback one up
// with an address); it never sends anything.
Reachability InternetReachability();

struct LocalTime {
  int year = 2024;
  int month = 1;  // 1..12
  int day = 1;    // day of the month, 1..31
  int hour = 12;  // 0..23
  int minute = 0;
  int second = 0;
  bool operator==(const LocalTime&) const = default;
};
LocalTime Now();

// The device language as a language name: "English", "Russian", "Ukrainian", "Belarusian",
// "ChineseSimplified", "ChineseTraditional", "Chinese", "Japanese", "Portuguese", "Spanish",
// "Arabic", "Turkish", "German", "French", "Italian", "Thai", ... ; "Unknown" when the
// language is not known or not set.
std::string Language();
// The language of a locale name: POSIX ("pt_BR.UTF-8@euro") or BCP 47 ("zh-Hant-TW").
std::string LanguageFromLocale(std::string_view locale);
// The first set, meaningful locale of LANGUAGE, LC_ALL, LC_MESSAGES, LANG, read through
// getenv (tests pass their own); empty when none is.
std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& getenv);

// "Linux", "Windows", "macOS", ...
std::string PlatformId();

// What tests script and read back while the headless backend is on.
namespace Headless {
// Everything back to the defaults: the headless backend, empty clipboard, nothing opened,
// reachable over a local network, the clock at 2024-01-01 12:00:00, locale "en_US", the
// build's platform name.
void Reset();
const std::string& lastOpenedUrl();
int openedCount();
void SetReachability(Reachability r);
void SetClock(const LocalTime& t);
void SetLocale(std::string locale);
void SetPlatform(std::string id);
}  // namespace Headless

}  // namespace eng::Device
