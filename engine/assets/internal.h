#pragma once
// Shared between the resource layer's files.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/resources.h"

namespace eng::detail {

// The whole file behind a resource, for decoders that read from memory; nullopt with error
// set when it cannot be read, is empty or is too large ("not <what> (N bytes)").
std::optional<std::vector<uint8_t>> ReadSourceBytes(const AssetSource& src, const char* what, std::string& error);

std::shared_ptr<Asset> DecodeImage(const AssetSource& src, std::string& error);
std::shared_ptr<Asset> DecodeSprite(const AssetSource& src, std::string& error);
std::shared_ptr<Asset> DecodeFont(const AssetSource& src, std::string& error);
std::shared_ptr<Asset> DecodeSkin(const AssetSource& src, std::string& error);

// A skin from skin-file text; null with error set (no file name in it).
std::shared_ptr<GuiSkin> ParseSkin(std::string_view text, std::string& error);
std::shared_ptr<GuiSkin> MakeDefaultSkin(const AssetRef<Font>& font);

// The named styles of a skin, by their field names.
struct NamedStyle {
  const char* name;
  GUIStyle GuiSkin::*member;
};
std::span<const NamedStyle> NamedStyles();

}  // namespace eng::detail
