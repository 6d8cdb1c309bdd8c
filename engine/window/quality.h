#pragma once
// Quality settings the game sets and reads: the vertical sync count and an engine quality
// level. Both are plain values headless; with a window open the sync count also sets the
// OpenGL swap interval.
namespace eng::QualitySettings {

// Frames per display refresh: 0 (no sync, the target frame rate paces), 1 or 2. Values
// outside 0..2 are clamped.
int vSyncCount();
void SetVSyncCount(int count);

// The level is the game's to interpret; the engine only keeps it. Negative values read 0.
int GetQualityLevel();
void SetQualityLevel(int level);

}  // namespace eng::QualitySettings
