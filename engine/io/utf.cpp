#include "engine/io/utf.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at s[i] and advances i; follows the Unicode "maximal subpart"
// practice so the count of U+FFFD matches other decoders.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i++);
  if (b0 < 0x80) return b0;

  int extra;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return kReplacement;
    const unsigned char b = byte(i);
    if (b < lo || b > hi) return kReplacement;  // the bad byte starts the next sequence
    cp = (cp << 6) | (b & 0x3F);
    ++i;
    lo = 0x80;
    hi = 0xBF;
  }
  return cp;
}


void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
  }
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) AppendUtf16(out, DecodeUtf8(utf8, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    if (IsHigh(u) && i + 1 < utf16.size() && IsLow(utf16[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (IsHigh(u) || IsLow(u)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view utf8) {
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    if (n - i >= 8 && Ascii8(utf8.data() + i)) {
      i += 8;
      continue;
    }
    const size_t len = Utf8SequenceAt(utf8, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view utf8) {
  if (IsValidUtf8(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size() + 8);
  for (size_t i = 0; i < utf8.size();) AppendUtf8(out, DecodeUtf8(utf8, i));
  return out;
}

size_t Utf16Length(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) n += DecodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
  return n;
}

std::string ReverseUtf16(std::string_view utf8) {
  // Reversing whole code points is reversing the units with each pair kept together.
  std::vector<char32_t> cps;
  cps.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) cps.push_back(DecodeUtf8(utf8, i));
  std::string out;
  out.reserve(utf8.size());
  for (auto it = cps.rbegin(); it != cps.rend(); ++it) AppendUtf8(out, *it);
  return out;
}

void ReverseUtf16InPlace(std::string& utf8) {
  // Each sequence's bytes turned round, then the whole text: the code points come out in
  // reverse order, each one whole again.
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    if (n - i >= 8 && Ascii8(utf8.data() + i)) {
      i += 8;
      continue;
    }
    const size_t len = Utf8SequenceAt(utf8, i);
    if (len == 0) {
      // Damaged text: undo the sequences turned so far (each is now its continuation bytes
      // and then its lead) and take the decoding path, which replaces the bad bytes.
      for (size_t j = 0; j < i;) {
        size_t k = j;
        while ((static_cast<unsigned char>(utf8[k]) & 0xC0) == 0x80) ++k;
        std::reverse(utf8.begin() + static_cast<std::ptrdiff_t>(j), utf8.begin() + static_cast<std::ptrdiff_t>(k + 1));
        j = k + 1;
      }
      utf8 = ReverseUtf16(utf8);
      return;
    }
    if (len > 1)
      std::reverse(utf8.begin() + static_cast<std::ptrdiff_t>(i), utf8.begin() + static_cast<std::ptrdiff_t>(i + len));
    i += len;
  }
  std::reverse(utf8.begin(), utf8.end());
}

std::string Utf16Substring(std::string_view utf8, size_t start, size_t length) {
  const std::u16string units = Utf8ToUtf16(utf8);
  if (start >= units.size()) return {};
  length = std::min(length, units.size() - start);
  return Utf16ToUtf8(std::u16string_view(units).substr(start, length));
}

}  // namespace eng
