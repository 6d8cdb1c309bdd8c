#pragma once
// SDL events into InputFeed. SDL counts window coordinates from the top left and gives
// touches as fractions of the window; the engine counts pixels from the bottom left.
#include "engine/input/input.h"

union SDL_Event;

namespace eng {

// Feeds one event for a screen of window_width x window_height pixels. When the event's
// window has another size in SDL's window units (high-DPI), coordinates are scaled to the
// pixels. Mouse events SDL makes up from touches (and touches from the mouse) are skipped:
// the mouse and the fingers each report once. Focus loss releases everything held. While the
// pointer is held (Cursor locked) mouse events report the window's centre and the movement.
void FeedSdlEvent(const SDL_Event& e, int window_width, int window_height);
// The same with the width taken from the event's window; without one, touches are skipped.
void FeedSdlEvent(const SDL_Event& e, int window_height);

// Our key for an SDL key: by the key code (the layout's meaning), else, for layouts whose
// letters are not Latin, by the physical position; None when we have no such key.
KeyCode KeyFromSdl(int keycode, int scancode);

}  // namespace eng
