/*
 * Converts bytes to Base64 text and back. The public functions only wrap two helpers: Encode works
 * on raw bytes, and Decode is a template so that a byte vector and a string go through the same
 * checks. The reverse lookup table is built at compile time, and no state is kept between calls.
 */
#include "engine/io/base64.h"

#include <array>

namespace eng {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

// Entries start out invalid and only the 64 alphabet characters are filled in, so '=' and
// whitespace fail the same lookup. The index is cast to unsigned because a negative char would
// fall outside the table.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kDecode = MakeDecodeTable();

std::string Encode(const uint8_t* data, size_t size) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    // Bytes 77, 97, 110 ("Man") split into the 6-bit values 19, 22, 5, 46, which give "TWFu".
    uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (size - i == 1) {
    uint32_t v = uint32_t(data[i]) << 16;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (size - i == 2) {
    uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

template <typename Out>
std::optional<Out> Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t pad = 0;
  // A non-empty text has at least 4 characters here, so size - 2 is in range.
  if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  Out out;
  out.reserve(text.size() / 4 * 3);
  const size_t dataChars = text.size() - pad;
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = 0; i < dataChars; ++i) {
    int8_t v = kDecode[static_cast<uint8_t>(text[i])];
    if (v == kInvalid) return std::nullopt;  // also a '=' before the end
    // Old bits may shift out of the top: at most 4 are carried over, so only the low 10 or fewer
    // still matter after each step.
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<typename Out::value_type>((acc >> bits) & 0xFF));
    }
  }
  // The leftover bits are padding and must be zero, or two texts would decode the same.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) { return Encode(bytes.data(), bytes.size()); }

std::string Base64Encode(std::string_view bytes) {
  return Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) { return Decode<std::vector<uint8_t>>(text); }

std::optional<std::string> Base64DecodeText(std::string_view text) { return Decode<std::string>(text); }

}  // namespace eng
