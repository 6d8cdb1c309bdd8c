/*
 * Formats numbers with std::to_chars and parses them with std::from_chars, neither of which looks
 * at the locale. The formatters share ToChars, except that FormatFixed uses a longer buffer for
 * finite values. The number parsers share FromChars, which succeeds only if the whole trimmed text
 * is one number.
 */
#include "engine/io/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {
namespace {

// The result is a view into the caller's text and lives no longer than that; blank text gives an
// empty view.
std::string_view Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t b = s.find_first_not_of(kSpace);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kSpace) - b + 1);
}

template <typename T, typename... Args>
std::string ToChars(T v, Args... args) {
  // Long enough for the integers, shortest forms, 7-digit forms and non-finite values passed in
  // here, so r.ptr marks the end of a complete number.
  char buf[128];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, args...);
  return std::string(buf, r.ptr);
}

template <typename T>
std::optional<T> FromChars(std::string_view text) {
  text = Trim(text);
  // from_chars takes '-' but not '+'; a sign after '+' is junk.
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  T v{};
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Parsing "12px" stops at the 'p' without an error, so the end position has to be checked as
  // well.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string FormatFloat(float v) { return ToChars(v); }
std::string FormatDouble(double v) { return ToChars(v); }
std::string FormatFloatG7(float v) { return ToChars(v, std::chars_format::general, 7); }

std::string FormatFixed(double v, int decimals) {
  decimals = std::clamp(decimals, 0, 30);
  if (!std::isfinite(v)) return ToChars(v);
  // Fixed form of 1e308 is ~310 digits, too long for the small buffer.
  std::string out(320 + decimals, '\0');
  // The 320 covers a sign, up to 309 whole digits and the point; the decimals are added on top.
  const auto r = std::to_chars(out.data(), out.data() + out.size(), v, std::chars_format::fixed, decimals);
  out.resize(r.ptr - out.data());
  // -0.001 with 2 decimals comes out as "-0.00", which holds nothing but '-', '0' and '.', so the
  // sign goes. "-0.01" keeps it because of the 1.
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string FormatInt(long long v) { return ToChars(v); }

std::optional<int> ParseInt(std::string_view text) { return FromChars<int>(text); }
std::optional<long long> ParseInt64(std::string_view text) { return FromChars<long long>(text); }
std::optional<float> ParseFloat(std::string_view text) { return FromChars<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return FromChars<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  // Only the text is lowered, so word must be given in lower case. Lengths are compared too, so
  // "tru" does not match.
  const auto equalsNoCase = [&](std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
  };
  if (equalsNoCase("true")) return true;
  if (equalsNoCase("false")) return false;
  return std::nullopt;
}

}  // namespace eng
