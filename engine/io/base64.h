#pragma once
// Base64, standard alphabet with '=' padding (RFC 4648). Decoding is strict: the text must
// be exactly what Encode produces (no whitespace, no line breaks, zero pad bits), so a
// damaged save file is rejected instead of half-read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
// Decodes to raw bytes held in a string; no UTF-8 check (callers parse it anyway).
std::optional<std::string> Base64DecodeText(std::string_view text);

}  // namespace eng
