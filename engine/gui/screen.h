#pragma once
// The screen (window or headless surface) size in whole pixels. The window backend sets it
// on every resize; tests set it per case and may change it mid-run. Read anew at every use.
namespace eng::Screen {

int width();
int height();
// Sizes below 1 become 1.
void SetSize(int width, int height);

}  // namespace eng::Screen
