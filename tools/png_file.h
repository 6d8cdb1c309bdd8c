#pragma once
// The generators' PNG writer: RGBA8, rows from the top, the image data in stored (uncompressed)
// deflate blocks, so the same pixels always give the same bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace png_file {

inline void Put32Be(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
}
inline void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}

inline uint32_t Crc(const std::string& bytes, size_t from) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xffffffffu;
  for (size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

inline void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32Be(png, static_cast<uint32_t>(data.size()));
  const size_t from = png.size();
  png += type;
  png += data;
  Put32Be(png, Crc(png, from));
}

// `rgba` holds w x h pixels of four bytes.
inline std::string Encode(int w, int h, const uint8_t* rgba) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw += '\0';  // no row filter
    raw.append(reinterpret_cast<const char*>(rgba) + static_cast<size_t>(y) * static_cast<size_t>(w) * 4,
               static_cast<size_t>(w) * 4);
  }
  std::string z = "\x78\x01";
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const size_t len = std::min<size_t>(65535, raw.size() - at);
    z += static_cast<char>(at + len >= raw.size() ? 1 : 0);
    Put16(z, static_cast<uint32_t>(len));
    Put16(z, static_cast<uint32_t>(~len & 0xffff));
    z.append(raw, at, len);
  }
  uint32_t a = 1, b = 0;
  for (char ch : raw) {
    a = (a + static_cast<uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  Put32Be(z, (b << 16) | a);
  std::string ihdr;
  Put32Be(ihdr, static_cast<uint32_t>(w));
  Put32Be(ihdr, static_cast<uint32_t>(h));
  ihdr += {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter set, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace png_file
