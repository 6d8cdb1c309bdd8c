/*
 * Answers device queries either from one in-memory State or from SDL and the operating system,
 * choosing afresh at each call by the backend stored in that State. Text from outside is checked
 * before it is used: clipboard text for UTF-8, web addresses for scheme and authority. The
 * language goes through two stages, first finding a locale name and then mapping it to a language
 * name, and both backends share the second stage. The Headless setters write the State that the
 * public getters read back while the headless backend is on, and Reset replaces it as a whole.
 */
#include "engine/platform/device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/utf.h"

#if defined(__unix__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
// Decides which RealReachability body is built. Apple's compilers do not define __unix__, so that
// platform needs its own test above.
#define BANNERET_HAVE_IFADDRS 1
#endif

namespace eng::Device {
namespace {

// Android is tested before Linux because its compilers define __linux__ as well; the other way
// round, Android builds would report "Linux".
const char* BuildPlatform() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__linux__)
  return "Linux";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(__FreeBSD__)
  return "FreeBSD";
#else
  return "Unknown";
#endif
}

// The member initialisers are also the reset values: Headless::Reset assigns a fresh State, so a
// new field needs its default here to be reset properly.
struct State {
  Backend backend = Backend::Headless;
  std::string clipboard;  // headless, and the real backend without a window
  std::string last_url;
  int opened = 0;
  Reachability reach = Reachability::ViaLocalAreaNetwork;
  LocalTime clock;
  std::string locale = "en_US";
  std::string platform = BuildPlatform();
};

// Made on first use and not deleted, so it can still be reached from other static objects'
// constructors and destructors, whatever order they run in.
State& S() {
  static auto* s = new State;
  return *s;
}

// The cast matters: std::tolower is undefined for negative values other than EOF, which bytes from
// 0x80 up become where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Folds s but not prefix, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(s[i]) != prefix[i]) return false;
  return true;
}

// The address as a log line shows it: no control characters, not endless.
std::string Shown(std::string_view url) {
  // The cut at 200 bytes comes before the clean-up because it can split a multi-byte character.
  // The dots depend on the uncut length.
  std::string out;
  for (char c : SanitizeUtf8(url.substr(0, 200))) {
    const auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7F ? '?' : c;
  }
  if (url.size() > 200) out += "...";
  return out;
}

bool HostChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '-' || c == '.' || c == '_' || u >= 0x80;  // >= 0x80: international names
}

// Checks the host and optional port of an address. User names ('@') and backslashes are refused
// outright, since programs disagree on which host such an address means. "example.com:8080"
// passes; "example.com:", "..." and "example.com:0" do not.
bool ValidAuthority(std::string_view a) {
  if (a.empty() || a.find('@') != std::string_view::npos || a.find('\\') != std::string_view::npos) return false;
  std::string_view host, port;
  // An IPv6 host has colons of its own, so the port is looked for after the bracket: "[::1]:8080"
  // has close = 4 and leaves ":8080". The brackets' content is checked by character, not parsed as
  // an address.
  if (a.front() == '[') {  // [IPv6]
    const size_t close = a.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : a.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    host = a.substr(0, close + 1);
    const std::string_view rest = a.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
  } else {
    // Splits at the first colon, so a second one lands in the port and fails the digit test.
    // Without a colon, substr takes the whole text as the host.
    const size_t colon = a.find(':');
    host = a.substr(0, colon);
    if (colon != std::string_view::npos) {
      port = a.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (host.empty() || host.find_first_not_of('.') == std::string_view::npos) return false;
    for (char c : host)
      if (!HostChar(c)) return false;
  }
  // Five digits at most keep std::stoi from throwing: the largest value it can see is 99999, which
  // the range test then refuses.
  if (port.size() > 5) return false;
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  if (port.empty()) return true;
  const int number = std::stoi(std::string(port));
  return number > 0 && number <= 65535;
}

// Rates the machine by its best usable interface. A failed query counts as not reachable.
Reachability RealReachability() {
#ifdef BANNERET_HAVE_IFADDRS
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  Reachability best = Reachability::NotReachable;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // getifaddrs gives an entry per address, and an interface without one may have a null
    // ifa_addr, so this test must precede the read of sa_family.
    if (!i->ifa_addr || !i->ifa_name) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = i->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    const std::string_view name = i->ifa_name;
    // Bridges of containers and virtual machines are up without any way out.
    if (name.starts_with("docker") || name.starts_with("veth") || name.starts_with("virbr") ||
        name.starts_with("br-") || name.starts_with("lxc") || name.starts_with("vboxnet") || name.starts_with("vmnet"))
      continue;
    const bool carrier = name.starts_with("wwan") || name.starts_with("ppp") || name.starts_with("rmnet") ||
                         name.starts_with("ccmni") || name.starts_with("pdp");
    // Any other interface counts as local network and ends the search, as nothing ranks higher. A
    // carrier one is only remembered: rmnet0 followed by wlan0 gives ViaLocalAreaNetwork. Leaving
    // by break rather than return lets the list be freed.
    if (!carrier) {
      best = Reachability::ViaLocalAreaNetwork;
      break;
    }
    best = Reachability::ViaCarrierDataNetwork;
  }
  freeifaddrs(list);
  return best;
#else
  return Reachability::ViaLocalAreaNetwork;  // no cheap look here: assume online
#endif
}

LocalTime RealNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
#if defined(_WIN32)
  // The two functions take their arguments in opposite order.
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  // std::tm counts years from 1900 and months from 0, while LocalTime holds the full year and
  // months 1..12.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Matches "C.UTF-8" too, but is case-sensitive and wants the separator, so "ca_ES" is not caught.
bool IsCLocale(std::string_view l) { return l == "C" || l == "POSIX" || l.starts_with("C.") || l.starts_with("C@"); }

// The environment goes first, so a user's variables override what SDL reports. The result may be
// empty, which LanguageFromLocale turns into "Unknown".
std::string RealLocale() {
  std::string l = LocaleFromEnvironment([](const char* n) { return std::getenv(n); });
  if (!l.empty()) return l;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // SDL lists locales by preference and ends the list with a null language. The country may be
    // null: "pt" with "BR" gives "pt_BR", without it just "pt". The list is one allocation, so a
    // single SDL_free releases it all.
    if (list[0].language) {
      l = list[0].language;
      if (list[0].country) l += std::string("_") + list[0].country;
    }
    SDL_free(list);
  }
  return l;
}

struct LanguageCode {
  const char* code;
  const char* name;
};
// Searched by lower-case code. Several codes may share a name, as the older "iw" and "in" do with
// "he" and "id". Chinese is absent because LanguageFromLocale settles it by script and region
// before searching here.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

}  // namespace

Backend backend() { return S().backend; }
void SetBackend(Backend b) { S().backend = b; }

bool SetClipboardText(std::string_view utf8) {
  // A NUL is refused because SDL takes a C string and would cut the text there.
  if (!IsValidUtf8(utf8) || utf8.find('\0') != std::string_view::npos) {
    LogWarning("clipboard: the text is not valid UTF-8; the clipboard is left as it was");
    return false;
  }
  State& s = S();
  if (s.backend == Backend::Real && SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_SetClipboardText(std::string(utf8).c_str()) == 0) return true;
    LogError(std::string("clipboard: could not set the text: ") + SDL_GetError());
    return false;
  }
  s.clipboard = utf8;
  return true;
}

std::string ClipboardText() {
  State& s = S();
  if (s.backend == Backend::Real && SDL_WasInit(SDL_INIT_VIDEO)) {
    char* t = SDL_GetClipboardText();
    std::string out = t ? SanitizeUtf8(t) : std::string();
    // SDL allocates the text, so it must go back through SDL_free, after the copy is made.
    SDL_free(t);
    return out;
  }
  return s.clipboard;
}

bool IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > 2048 || !IsValidUtf8(url)) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Refuses spaces and control characters. Compared as unsigned, so bytes of international
    // characters do not look like negative control codes.
    if (u <= 0x20 || u == 0x7F) return false;
  }
  size_t rest;
  if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else
    return false;
  const std::string_view after = url.substr(rest);
  return ValidAuthority(after.substr(0, after.find_first_of("/?#")));
}

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    LogWarning("open url: refused '" + Shown(url) + "': only http and https addresses with a host are opened");
    return false;
  }
  State& s = S();
  if (s.backend == Backend::Headless) {
    s.last_url = url;
    ++s.opened;
    return true;
  }
  // Zero means the system accepted the request, not that a page was loaded.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    LogError("open url: could not open '" + Shown(url) + "': " + SDL_GetError());
    return false;
  }
  return true;
}

Reachability InternetReachability() { return S().backend == Backend::Real ? RealReachability() : S().reach; }

LocalTime Now() { return S().backend == Backend::Real ? RealNow() : S().clock; }

// Picks the locale in force, then lets LANGUAGE refine it. The views point into the environment's
// own memory, so the result is copied out.
std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  auto get = [&](const char* n) -> std::string_view {
    const char* v = getenv(n);
    return v ? std::string_view(v) : std::string_view();
  };
  std::string_view locale;
  // The first non-empty variable wins even if it names the C locale: LC_ALL=C with LANG=de_DE
  // gives an empty result.
  for (const char* n : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (!(locale = get(n)).empty()) break;
  // Without a real locale the programs speak the C locale's English and LANGUAGE is ignored.
  if (locale.empty() || IsCLocale(locale)) return {};
  std::string_view list = get("LANGUAGE");
  // Takes the first usable entry of a colon-separated list: "C::de:en" gives "de". If none is
  // usable, the locale found above stands.
  while (!list.empty()) {
    const size_t colon = list.find(':');
    const std::string_view first = list.substr(0, colon);
    if (!first.empty() && !IsCLocale(first)) return std::string(first);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return std::string(locale);
}

// Reduces the name to its lower-case language code: "de_AT.UTF-8" gives "de" and then "German".
// Three-letter codes pass the length test but match nothing in the table, so "fil" gives
// "Unknown".
std::string LanguageFromLocale(std::string_view locale) {
  if (IsCLocale(locale)) return "Unknown";
  const size_t end = locale.find_first_of("_-.@");
  std::string code;
  for (char c : locale.substr(0, end)) code += Lower(c);
  if (code.size() < 2 || code.size() > 3) return "Unknown";
  for (char c : code)
    if (c < 'a' || c > 'z') return "Unknown";
  if (code == "zh") {
    // The script decides, else the region: zh_TW, zh-Hant-HK, zh_CN, zh-Hans-HK, ...
    std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end);
    // Drops encoding and modifier so that only tags remain: "_TW.UTF-8" becomes "_TW".
    rest = rest.substr(0, rest.find_first_of(".@"));
    std::string script, region;
    while (!rest.empty()) {
      rest.remove_prefix(1);  // the '_' or '-'
      const size_t next = rest.find_first_of("_-");
      std::string tag;
      for (char c : rest.substr(0, next)) tag += Lower(c);
      (tag.size() == 4 ? script : region) = tag;
      if (next == std::string_view::npos) break;
      rest.remove_prefix(next);
    }
    if (script == "hant") return "ChineseTraditional";
    if (script == "hans") return "ChineseSimplified";
    if (region == "tw" || region == "hk" || region == "mo") return "ChineseTraditional";
    if (region == "cn" || region == "sg") return "ChineseSimplified";
    return "Chinese";
  }
  for (const auto& l : kLanguages)
    if (code == l.code) return l.name;
  return "Unknown";
}

std::string Language() { return LanguageFromLocale(S().backend == Backend::Real ? RealLocale() : S().locale); }

std::string PlatformId() { return S().backend == Backend::Real ? BuildPlatform() : S().platform; }

namespace Headless {
void Reset() { S() = State{}; }
// The reference is into the shared State, so the next recorded OpenUrl or a Reset changes what it
// shows.
const std::string& lastOpenedUrl() { return S().last_url; }
int openedCount() { return S().opened; }
// Stored whatever the backend, but InternetReachability reads it only while headless; the clock,
// locale and platform setters work the same way.
void SetReachability(Reachability r) { S().reach = r; }
void SetClock(const LocalTime& t) { S().clock = t; }
void SetLocale(std::string locale) { S().locale = std::move(locale); }
void SetPlatform(std::string id) { S().platform = std::move(id); }
}  // namespace Headless

}  // namespace eng::Device

namespace eng {

void services::ResetDevice() { Device::Headless::Reset(); }

}  // namespace eng
