// Decoding .wav and .ogg files to 16-bit samples. Neither needs a sound device: WAV goes
// through SDL's own reader, Ogg Vorbis through libvorbisfile (what SDL2_mixer decodes it
// with, but its chunk loader refuses to run before a device is open).
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/assets/internal.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/sdl_hint.h"

namespace eng::detail {

namespace {

constexpr int kMaxChannels = 8;

// The last step of both decoders, run once pcm is filled. It derives the frame count and length
// from pcm: 88200 values in 2 channels at 44100 Hz give 44100 frames and 1.0 second. On failure
// only error is set and the clip's format fields stay untouched.
bool Finish(AudioClip& clip, int frequency, int channels, std::string& error) {
  if (frequency <= 0 || channels < 1 || channels > kMaxChannels) {
    error = "unsupported format (" + std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz)";
    return false;
  }
  // The check above keeps the divisor at 1 or more. The division drops an incomplete last frame
  // from the count.
  const size_t frames = clip.pcm.size() / static_cast<size_t>(channels);
  if (frames == 0) {
    error = "holds no sound";
    return false;
  }
  if (frames > static_cast<size_t>(INT32_MAX)) {
    error = "too long";
    return false;
  }
  clip.frequency = frequency;
  clip.channels = channels;
  clip.samples = static_cast<int>(frames);
  // Divided as double because float cannot hold every frame count above 16777216 exactly.
  clip.length = static_cast<float>(static_cast<double>(frames) / frequency);
  return true;
}

// SDL's WAV reader knows PCM, float, A-law, mu-law and the ADPCM kinds.
std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string& error) {
  // The reader only borrows the bytes, so they must outlive the load below.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = std::string("cannot read the file: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_AudioSpec* got = nullptr;
  {
    // A cut-off file is damage, not a shorter sound (SDL's default plays what is there).
    detail::ScopedHint strict(SDL_HINT_WAVE_TRUNCATION, "strict");
    // The 1 makes SDL close rw whether or not the load succeeds. From here buf belongs to SDL's
    // allocator, so each later way out calls SDL_FreeWAV.
    got = SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len);
  }
  if (!got) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return nullptr;
  }
  if (len == 0) {
    SDL_FreeWAV(buf);
    error = "holds no sound";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so only the sample format changes. The result is
  // 0 when the samples are already native 16-bit, negative when there is no conversion.
  int need = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
  if (need < 0) {
    error = std::string("unsupported sample format: ") + SDL_GetError();
    SDL_FreeWAV(buf);
    return nullptr;
  }
  if (need == 0) {
    clip->pcm.resize(len / 2);
    std::memcpy(clip->pcm.data(), buf, clip->pcm.size() * 2);
  } else {
    // SDL converts in place, so the buffer needs room for the largest intermediate form, len *
    // len_mult bytes: 8-bit samples at least double on the way to 16-bit. len_cvt then gives the
    // size of the result.
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = std::string("cannot convert the samples: ") + SDL_GetError();
      SDL_FreeWAV(buf);
      return nullptr;
    }
    clip->pcm.resize(static_cast<size_t>(cvt.len_cvt) / 2);
    std::memcpy(clip->pcm.data(), work.data(), clip->pcm.size() * 2);
  }
  SDL_FreeWAV(buf);
  if (!Finish(*clip, spec.freq, spec.channels, error)) return nullptr;
  return clip;
}

// A read position over borrowed bytes. pos never passes the end, which MemRead relies on when it
// subtracts.
struct Memory {
  const std::vector<uint8_t>* bytes;
  size_t pos = 0;
};

// Follows fread: whole items only, and the item count is returned. With 10 bytes left, size 4 and
// count 3 give 2 items and move on 8 bytes; at the end it returns 0.
size_t MemRead(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  if (size == 0) return 0;
  const size_t left = m->bytes->size() - m->pos;
  const size_t n = std::min(count, left / size);
  std::memcpy(out, m->bytes->data() + m->pos, n * size);
  m->pos += n * size;
  return n;
}

// Follows fseek: 0 on success, -1 with the position unchanged when the target lies outside the
// data. The end itself is a valid target.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  const auto size = static_cast<ogg_int64_t>(m->bytes->size());
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos) : size;
  ogg_int64_t to = base + offset;
  if (to < 0 || to > size) return -1;
  m->pos = static_cast<size_t>(to);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->pos); }

const char* VorbisError(long code) {
  switch (code) {
    case OV_ENOTVORBIS:
      return "not Ogg Vorbis";
    case OV_EVERSION:
      return "an unsupported Vorbis version";
    case OV_EBADHEADER:
      return "a damaged Vorbis header";
    case OV_HOLE:
      return "damaged or missing audio data";
    case OV_EBADLINK:
      return "a damaged stream link";
    default:
      return "a read error";
  }
}

std::shared_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& bytes, std::string& error) {
  Memory mem{&bytes};
  OggVorbis_File vf;
  // No close callback: the bytes belong to the caller, so ov_clear frees only the decoder's own
  // state.
  const ov_callbacks io{MemRead, MemSeek, nullptr, MemTell};
  if (int rc = ov_open_callbacks(&mem, &vf, nullptr, 0, io); rc < 0) {
    error = std::string("not a readable Ogg Vorbis file: ") + VorbisError(rc);
    return nullptr;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  const int channels = info ? info->channels : 0;
  const int frequency = info ? static_cast<int>(info->rate) : 0;
  // Chained streams may change format between links; one clip has one format.
  for (long link = 1; link < ov_streams(&vf); ++link) {
    const vorbis_info* other = ov_info(&vf, static_cast<int>(link));
    if (!other || other->channels != channels || other->rate != info->rate) {
      error = "its linked streams differ in format";
      ov_clear(&vf);
      return nullptr;
    }
  }
  auto clip = std::make_shared<AudioClip>();
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  // Reserving is only a saving, so a very large stated length is not allocated up front; pcm then
  // grows as data is decoded.
  if (total > 0 && channels > 0 && total < (ogg_int64_t{1} << 26))
    clip->pcm.reserve(static_cast<size_t>(total) * static_cast<size_t>(channels));
  char chunk[8192];
  int section = 0;
  const int big_endian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  for (;;) {
    // Asks for signed 2-byte samples in this machine's byte order. The result counts bytes, so
    // 4096 append 2048 values. 0 is the end, and any negative code, a gap in the data included,
    // fails the whole clip.
    long got = ov_read(&vf, chunk, sizeof chunk, big_endian, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      error = std::string("damaged Ogg Vorbis file: ") + VorbisError(got);
      ov_clear(&vf);
      return nullptr;
    }
    const size_t at = clip->pcm.size();
    clip->pcm.resize(at + static_cast<size_t>(got) / 2);
    std::memcpy(clip->pcm.data() + at, chunk, static_cast<size_t>(got) / 2 * 2);
  }
  ov_clear(&vf);
  if (!Finish(*clip, frequency, channels, error)) return nullptr;
  return clip;
}

}  // namespace

// Only the exact extension ".ogg" selects Vorbis; anything else goes to the WAV reader, which
// reports what it cannot read.
std::shared_ptr<Asset> DecodeAudioClip(const AssetSource& src, std::string& error) {
  auto bytes = ReadSourceBytes(src, "a sound", error);
  if (!bytes) return nullptr;
  if (src.extension == ".ogg") return DecodeOgg(*bytes, error);
  return DecodeWav(*bytes, error);
}

}  // namespace eng::detail
