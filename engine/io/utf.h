#pragma once
// UTF-8 <-> UTF-16 and the UTF-16 unit counting the game's texts are measured in.
// Damaged input never fails: each bad sequence becomes U+FFFD.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace eng {

// Each maximal invalid subsequence (stray byte, truncated or overlong sequence, encoded
// surrogate, > U+10FFFF) becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

bool IsValidUtf8(std::string_view utf8);

// Bytes of the valid sequence that starts at s[i] (1 for ASCII), 0 when the bytes there are
// not valid UTF-8 (stray, truncated or overlong sequence, encoded surrogate, > U+10FFFF).
// Inline: readers of large texts call it once per letter.
inline size_t Utf8SequenceAt(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const auto follows = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return 1;
  const size_t left = s.size() - i;
  if (b0 < 0xC2) return 0;
  if (b0 < 0xE0) return left >= 2 && follows(i + 1) ? 2 : 0;
  if (b0 < 0xF0) {
    if (left < 3) return 0;
    const unsigned char b1 = byte(i + 1);
    const unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;  // overlong, surrogates
    return b1 >= lo && b1 <= hi && follows(i + 2) ? 3 : 0;
  }
  if (b0 < 0xF5) {
    if (left < 4) return 0;
    const unsigned char b1 = byte(i + 1);
    const unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;  // overlong, > U+10FFFF
    return b1 >= lo && b1 <= hi && follows(i + 2) && follows(i + 3) ? 4 : 0;
  }
  return 0;
}

// The 8 bytes at p hold only ASCII (no byte of 0x80 or above).
inline bool Ascii8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return (w & 0x8080808080808080ull) == 0;
}
// Valid text unchanged, each bad sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view utf8);

// Number of UTF-16 units Utf8ToUtf16 would produce.
size_t Utf16Length(std::string_view utf8);

// Reverses the text unit by unit, as right-to-left texts are stored reversed, but keeps
// each surrogate pair in order so the result is still valid text (an emoji stays an emoji).
// Combining marks are not regrouped with their base letter.
std::string ReverseUtf16(std::string_view utf8);
// The same result as ReverseUtf16, in place and without copies when the text is valid.
void ReverseUtf16InPlace(std::string& utf8);

// Units [start, start + length), clamped to the text. A surrogate pair cut in half by
// either end leaves a lone half, which becomes U+FFFD.
std::string Utf16Substring(std::string_view utf8, size_t start, size_t length);

// Appends one code point as UTF-8 (the caller passes a valid scalar value).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace eng
