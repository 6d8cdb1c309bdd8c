#pragma once
// Shared between the audio files, the resource registry and the audio tests.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace eng::detail {

// The resource decoder of .wav and .ogg files.
std::shared_ptr<Asset> DecodeAudioClip(const AssetSource& src, std::string& error);

}  // namespace eng::detail

namespace eng::detail {

// Opens the sound device on an SDL audio driver (null: SDL's choice, which honours
// SDL_AUDIODRIVER). Windowed runs do it by themselves at the first sound; tests use the
// "dummy" driver. False, logged, on failure.
bool OpenDevice(const char* driver);
// Stops every channel and closes the device; sources keep their state, and a windowed run
// may open it again (also after a failed try). Safe when closed.
void CloseDevice();
bool DeviceOpen();
// The channel the source's clip (or its newest one-shot) plays on, or -1. Channels are
// handed out with or without a device; with one they are the mixer's own.
int ChannelOf(const AudioSource& source, bool one_shot = false);

// What a channel's sound is mixed at, recorded each frame with or without a device.
struct ChannelGain {
  float volume = 0;  // 0..1: source volume x scale x distance fade x master volume
  float pan = 0;     // -1 left .. 1 right
  // As given to the mixer: Mix_Volume 0..128 and Mix_SetPanning's two sides.
  int mix_volume = 0;
  uint8_t left = 255, right = 255;
};
// A free channel reads as silent.
ChannelGain GainOf(int channel);

}  // namespace eng::detail
