#pragma once
// Shared between the window's own files; not for game code.
#include <filesystem>
#include <vector>

namespace eng {
class RenderTexture;
}

namespace eng::detail {

struct CaptureRequest {
  std::filesystem::path path;
  int factor = 1;
};
// The queued captures, emptying the queue.
std::vector<CaptureRequest> TakeCaptures();

// Frees every render texture's GL objects (the window is closing).
void ReleaseRenderTextures();
// Drops the queued scene passes; all of them, or those drawing into `target`.
void ResetScenePasses();
void DropScenePassesInto(const RenderTexture* target);

// Sets the OpenGL swap interval from QualitySettings::vSyncCount when a window is open.
void ApplySwapInterval();

}  // namespace eng::detail
