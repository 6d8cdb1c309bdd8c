#pragma once
// Shared between the audio files, the resource registry and the audio tests.
#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace eng::detail {

// The resource decoder of .wav and .ogg files.
std::shared_ptr<Asset> DecodeAudioClip(const AssetSource& src, std::string& error);

}  // namespace eng::detail

namespace eng::detail {

// Opens the sound device on an SDL audio driver (null: SDL's choice). Windowed runs do it
// by themselves at the first sound; tests use the "dummy" driver. False, logged, on failure.
bool OpenDevice(const char* driver);
// Stops every channel and closes the device; sources keep their state. Safe when closed.
void CloseDevice();
bool DeviceOpen();
// The mixer channel the source's clip (or its newest one-shot) plays on, or -1.
int ChannelOf(const AudioSource& source, bool one_shot = false);

}  // namespace eng::detail
