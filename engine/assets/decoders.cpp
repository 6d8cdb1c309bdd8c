// Texture, sprite and font files; the audio and animation clip kinds are registered here too.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/anim/anim_internal.h"
#include "engine/assets/internal.h"
#include "engine/audio/audio_internal.h"
#include "engine/io/files.h"

namespace eng::detail {

std::optional<std::vector<uint8_t>> ReadSourceBytes(const AssetSource& src, const char* what, std::string& error) {
  auto bytes = File::ReadBytes(src.file);
  if (!bytes) {
    error = "cannot read the file";
    return std::nullopt;
  }
  // SDL reads memory through int sizes.
  if (bytes->empty() || bytes->size() > static_cast<size_t>(INT32_MAX)) {
    error = std::string("not ") + what + " (" + std::to_string(bytes->size()) + " bytes)";
    return std::nullopt;
  }
  return bytes;
}

std::shared_ptr<Asset> DecodeImage(const AssetSource& src, std::string& error) {
  auto bytes = ReadSourceBytes(src, "an image", error);
  if (!bytes) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = std::string("not a readable image: ") + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("cannot convert the image to RGBA: ") + SDL_GetError();
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->width = rgba->w;
  t->height = rgba->h;
  t->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(t->pixels.data() + y * row, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return t;
}

std::shared_ptr<Asset> DecodeSprite(const AssetSource& src, std::string& error) {
  AssetRef<Texture> tex = Resources::Load<Texture>(src.path);
  if (!tex) {
    error = "its texture did not load";
    return nullptr;
  }
  // Sprites by path are whole textures pivoted at the centre, as images usually import.
  AssetRef<Sprite> s = Resources::CreateSprite(
      tex, Rect(0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)), Vector2(0.5f, 0.5f));
  return s.shared();
}

std::shared_ptr<Asset> DecodeFont(const AssetSource& src, std::string& error) {
  auto bytes = File::ReadBytes(src.file);
  if (!bytes) {
    error = "cannot read the file";
    return nullptr;
  }
  // The text module opens the file when it draws; a damaged one is caught here instead.
  static const char* kTags[] = {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"};
  bool known = false;
  if (bytes->size() >= 12)
    for (const char* tag : kTags) known = known || std::memcmp(bytes->data(), tag, 4) == 0;
  if (!known) {
    error = "not a TrueType or OpenType font";
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  f->file = src.file.string();
  return f;
}

}  // namespace eng::detail

namespace eng {
namespace {
// Audio clips decode in the audio module; registered here, in the file every program that
// loads resources links, so the kind never depends on which audio symbols a program uses.
const bool kAudioClipsRegistered =
    (Resources::RegisterKind(AssetKind::AudioClip, {".wav", ".ogg"}, detail::DecodeAudioClip), true);
const bool kAnimationClipsRegistered =
    (Resources::RegisterKind(AssetKind::AnimationClip, {".clip.json"}, detail::DecodeAnimationClip), true);
}  // namespace
}  // namespace eng
