#pragma once
// Screen capture to PNG. A capture is taken from the window's back buffer right after the
// GUI is drawn, so it holds exactly what the frame shows.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// RGBA8 pixels, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  // Opaque black outside the image.
  uint32_t Rgba(int x, int y) const;
};

// Turns OpenGL's bottom-up rows into a top-down image, enlarged by a whole factor
// (each pixel becomes factor x factor). factor < 1 counts as 1. Empty on bad sizes.
Image FlipAndScale(const uint8_t* bottom_up_rgba, int width, int height, int factor);

// PNG encoding through SDL_image, written atomically; relative paths are in the data
// folder. False (logged) on an empty image or a failed write.
bool SavePng(const Image& image, const std::filesystem::path& path);
// nullopt (logged) for a missing or damaged file.
std::optional<Image> LoadPng(const std::filesystem::path& path);

namespace ScreenCapture {

// Largest enlargement factor; bigger requests are clamped.
inline constexpr int kMaxFactor = 8;

// Queues a capture of the next frame the window draws, factor 1 = window size, 2 = twice
// each side. A relative file name lands in the data folder. Without a window it logs a
// warning and writes nothing.
void CaptureScreenshot(const std::string& filename, int factor = 1);
// Captures queued and not yet written.
int pendingCount();

}  // namespace ScreenCapture

}  // namespace eng
