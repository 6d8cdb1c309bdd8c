#pragma once
// UTF-8 <-> UTF-16 and the UTF-16 unit counting the game's texts are measured in.
// Damaged input never fails: each bad sequence becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Each maximal invalid subsequence (stray byte, truncated or overlong sequence, encoded
// surrogate, > U+10FFFF) becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

bool IsValidUtf8(std::string_view utf8);
// Valid text unchanged, each bad sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view utf8);

// Number of UTF-16 units Utf8ToUtf16 would produce.
size_t Utf16Length(std::string_view utf8);

// Reverses the text unit by unit, as right-to-left texts are stored reversed, but keeps
// each surrogate pair in order so the result is still valid text (an emoji stays an emoji).
// Combining marks are not regrouped with their base letter.
std::string ReverseUtf16(std::string_view utf8);

// Units [start, start + length), clamped to the text. A surrogate pair cut in half by
// either end leaves a lone half, which becomes U+FFFD.
std::string Utf16Substring(std::string_view utf8, size_t start, size_t length);

// Appends one code point as UTF-8 (the caller passes a valid scalar value).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace eng
