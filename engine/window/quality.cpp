/*
 * Holds two clamped process-wide integers; the sync count is stored before the swap interval is
 * applied, because that call reads it back through vSyncCount().
 */
#include "engine/window/quality.h"

#include <algorithm>

#include "engine/window/window_internal.h"

namespace eng::QualitySettings {

namespace {
int g_vsync = 1;
int g_level = 0;
}  // namespace

int vSyncCount() { return g_vsync; }

void SetVSyncCount(int count) {
  g_vsync = std::clamp(count, 0, 2);
  detail::ApplySwapInterval();
}

int GetQualityLevel() { return g_level; }
void SetQualityLevel(int level) { g_level = std::max(level, 0); }

}  // namespace eng::QualitySettings
