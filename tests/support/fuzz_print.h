#pragma once
// A fuzz input as readable text for a failure message: bytes outside printable ASCII as
// \xNN, long inputs cut in the middle.
#include <cstdio>
#include <string>
#include <string_view>

namespace test {

inline std::string Printable(std::string_view s, size_t max = 4000) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.size() > max && i == max / 2) {
      out += "...(" + std::to_string(s.size() - max) + " bytes)...";
      i = s.size() - max / 2;
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\n' || (c >= 0x20 && c < 0x7f)) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace test
