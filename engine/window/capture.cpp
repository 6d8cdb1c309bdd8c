/*
 * Turns raw pixels into images, moves images to and from PNG files, and queues screenshot
 * requests. CaptureScreenshot only records a resolved path and a factor in g_pending; TakeCaptures
 * hands over the whole queue and leaves it empty. FlipAndScale makes a top-down Image from rows
 * stored bottom-up, and SavePng encodes an Image in memory before writing the file in one call.
 */
#include "engine/window/capture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/files.h"
#include "engine/window/window.h"
#include "engine/window/window_internal.h"

namespace eng {

uint32_t Image::Rgba(int x, int y) const {
  // Outside the image the result is opaque black. Values are packed as 0xRRGGBBAA, so opaque red
  // is 0xff0000ff.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0x000000ffu;
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

Image FlipAndScale(const uint8_t* bottom_up_rgba, int width, int height, int factor) {
  Image out;
  // Bad input gives an empty Image, which SavePng refuses with a logged error.
  if (!bottom_up_rgba || width <= 0 || height <= 0) return out;
  factor = std::clamp(factor, 1, ScreenCapture::kMaxFactor);
  out.width = width * factor;
  out.height = height * factor;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
  const size_t src_row = static_cast<size_t>(width) * 4, dst_row = static_cast<size_t>(out.width) * 4;
  for (int y = 0; y < height; ++y) {
    // The last source row is the top of the picture: with height 3, output row 0 reads source row
    // 2.
    const uint8_t* src = bottom_up_rgba + static_cast<size_t>(height - 1 - y) * src_row;
    uint8_t* dst = &out.pixels[static_cast<size_t>(y) * factor * dst_row];
    if (factor == 1) {
      std::memcpy(dst, src, src_row);
      continue;
    }
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < factor; ++k) std::memcpy(dst + (static_cast<size_t>(x) * factor + k) * 4, src + x * 4, 4);
    // Only the first row of each group is built pixel by pixel; with factor 3 it is then copied
    // into the two rows below.
    for (int k = 1; k < factor; ++k) std::memcpy(dst + k * dst_row, dst, dst_row);
  }
  return out;
}

namespace {

// An SDL stream that appends to a byte vector, so the PNG can go through the atomic write.
struct VectorStream {
  static SDL_RWops* Make(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the vector, which must outlive it.
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(Buf(s).size()); };
    rw->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
      // The encoder only ever asks where it is; writes always append.
      if (whence == RW_SEEK_CUR && offset == 0) return static_cast<Sint64>(Buf(s).size());
      if (whence == RW_SEEK_END && offset == 0) return static_cast<Sint64>(Buf(s).size());
      // SDL_SetError returns -1, the value a failed seek has to give.
      return SDL_SetError("unsupported seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* s, const void* p, size_t size, size_t n) -> size_t {
      auto* b = static_cast<const uint8_t*>(p);
      Buf(s).insert(Buf(s).end(), b, b + size * n);
      // SDL expects the number of items written, not the number of bytes.
      return n;
    };
    rw->close = [](SDL_RWops* s) -> int {
      // Frees the stream alone; the collected bytes stay with the caller.
      SDL_FreeRW(s);
      return 0;
    };
    return rw;
  }
  static std::vector<uint8_t>& Buf(SDL_RWops* s) {
    return *static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1);
  }
};

}  // namespace

bool SavePng(const Image& image, const std::filesystem::path& path) {
  const auto full = File::Resolve(path);
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    LogError("screen capture: nothing to save to " + full.string());
    return false;
  }
  // The surface uses the image's pixels in place, so the image must stay alive until the surface
  // is freed; freeing it leaves the pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    LogError(std::string("screen capture: ") + SDL_GetError());
    return false;
  }
  std::vector<uint8_t> bytes;
  SDL_RWops* rw = VectorStream::Make(&bytes);
  // The last argument makes the encoder close the stream, so it is not closed again here.
  const int rc = rw ? IMG_SavePNG_RW(surface, rw, 1) : -1;
  SDL_FreeSurface(surface);
  if (rc != 0 || bytes.empty()) {
    LogError("screen capture: PNG encoding failed for " + full.string() + ": " + SDL_GetError());
    return false;
  }
  return File::WriteBytes(full, bytes);
}

std::optional<Image> LoadPng(const std::filesystem::path& path) {
  const auto full = File::Resolve(path);
  auto bytes = File::ReadBytes(full);
  if (!bytes || bytes->empty()) {
    LogError("PNG " + full.string() + ": missing or empty");
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  // The stream reads straight from bytes, which must live until decoding is done; the 1 closes the
  // stream on failure as well.
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!loaded) {
    LogError("PNG " + full.string() + ": " + SDL_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    LogError("PNG " + full.string() + ": " + SDL_GetError());
    return std::nullopt;
  }
  Image img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because SDL may pad its rows, so pitch can be larger than width * 4.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&img.pixels[static_cast<size_t>(y) * img.width * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(img.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

namespace {
std::vector<detail::CaptureRequest> g_pending;
}

namespace ScreenCapture {

void CaptureScreenshot(const std::string& filename, int factor) {
  if (!Window::IsOpen()) {
    LogWarning("screen capture of \"" + filename + "\" skipped: there is no window");
    return;
  }
  if (filename.empty()) {
    LogWarning("screen capture needs a file name");
    return;
  }
  // Requests keep their call order, and repeated names are not merged. A factor of 0 becomes 1.
  g_pending.push_back({File::Resolve(filename), std::clamp(factor, 1, kMaxFactor)});
}

int pendingCount() { return static_cast<int>(g_pending.size()); }

}  // namespace ScreenCapture

namespace detail {

std::vector<CaptureRequest> TakeCaptures() {
  std::vector<CaptureRequest> out;
  // The swap empties the queue as it hands it over, so a request is returned once and later ones
  // form a new batch.
  out.swap(g_pending);
  return out;
}

}  // namespace detail

}  // namespace eng

namespace eng {

// A capture or scene pass asked for in the last run would land in a later run's frame.
void services::ResetCapture() {
  // Drops requests that TakeCaptures has not collected.
  g_pending.clear();
  detail::ResetScenePasses();
}

}  // namespace eng
