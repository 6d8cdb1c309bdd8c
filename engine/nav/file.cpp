// Baked files: "BNAVMESH", version, scene id, the bake's settings and grid, the layers, and
// a checksum of all before it. Little-endian, as the machines the game runs on.
#include <cstdint>
#include <cstring>

#include "engine/io/files.h"
#include "engine/nav/nav_internal.h"

namespace eng {

namespace {

// Turns baked mesh data into one byte buffer and back, and moves that buffer to and from disk.
// Encode appends each field through Writer and ends with a hash of everything before it; Decode
// pulls the same fields in the same order through Reader, so the two must change together. Decode
// tests the magic, version and scene first, then lengths, hash and settings, and last builds a
// trial runtime from the result. Save and Load wrap these two with file access, and put the path
// into their messages.
constexpr char kMagic[8] = {'B', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};

// Xors in a byte, then multiplies, wrapping modulo 2^64. The result is stored in files, so a
// change to either constant makes Decode reject those already saved.
uint64_t Fnv1a(const unsigned char* p, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

struct Writer {
  std::vector<unsigned char> out;
  template <class T>
  void Put(const T& v) {
    // Copies the value's bytes as they lie in memory, so callers cast to fixed-width types first;
    // a bare size_t would make the layout depend on the platform.
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), p, p + sizeof v);
  }
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
  }
};

struct Reader {
  const std::vector<unsigned char>& in;
  size_t at = 0;
  // Sticky: once a read runs past the end it stays set and later Get calls return zero, so Decode
  // can read a run of fields and test once after it.
  bool short_ = false;
  template <class T>
  T Get() {
    T v{};
    if (at + sizeof v > in.size()) {
      short_ = true;
      at = in.size();
      return v;
    }
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return v;
  }
  bool Bytes(size_t n, std::vector<unsigned char>& out) {
    // Compares with what is left instead of adding to at, so a huge n cannot wrap round. With 20
    // bytes and at 12, n may be at most 8.
    if (n > in.size() - at) return short_ = true, at = in.size(), false;
    out.assign(in.begin() + long(at), in.begin() + long(at + n));
    at += n;
    return true;
  }
};

}  // namespace

std::vector<unsigned char> NavMeshFile::Encode(const NavMeshData& d) {
  Writer w;
  w.Bytes(kMagic, sizeof kMagic);
  w.Put(uint32_t(kVersion));
  w.Put(uint32_t(d.scene_id.size()));
  w.Bytes(d.scene_id.data(), d.scene_id.size());
  const NavMeshBuildSettings& s = d.settings;
  for (float f : {s.agent_radius, s.agent_height, s.agent_climb, s.agent_slope, s.cell_size, s.cell_height}) w.Put(f);
  w.Put(int32_t(s.tile_size));
  w.Put(d.origin.x), w.Put(d.origin.y), w.Put(d.origin.z);
  w.Put(int32_t(d.tiles_x)), w.Put(int32_t(d.tiles_z));
  w.Put(uint32_t(d.layers.size()));
  for (const auto& l : d.layers) {
    w.Put(uint32_t(l.size()));
    w.Bytes(l.data(), l.size());
  }
  // The hash is taken before Put appends it, so it covers the buffer up to its own first byte;
  // Decode hashes the same span.
  w.Put(Fnv1a(w.out.data(), w.out.size()));
  return std::move(w.out);
}

NavMeshDataPtr NavMeshFile::Decode(const std::vector<unsigned char>& bytes, const std::string& expected_scene_id,
                                   std::string* error) {
  std::string local;
  std::string& err = error ? *error : local;
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return err = "not a navmesh file", nullptr;
  Reader r{bytes, sizeof kMagic};
  auto cut_short = [&] { return "cut short (" + std::to_string(bytes.size()) + " bytes)"; };
  uint32_t version = r.Get<uint32_t>();
  if (r.short_) return err = cut_short(), nullptr;
  if (version != kVersion)
    return err = "version " + std::to_string(version) + ", this build reads version " + std::to_string(kVersion), nullptr;
  uint32_t id_len = r.Get<uint32_t>();
  std::vector<unsigned char> id;
  // A failed Get yields an id_len of 0, and Bytes succeeds for 0, so short_ has to be tested as
  // well.
  if (r.short_ || !r.Bytes(id_len, id)) return err = cut_short(), nullptr;
  auto d = std::make_shared<NavMeshData>();
  d->scene_id.assign(id.begin(), id.end());
  if (!expected_scene_id.empty() && d->scene_id != expected_scene_id)
    return err = "baked for scene \"" + d->scene_id + "\", not \"" + expected_scene_id + "\"", nullptr;
  NavMeshBuildSettings& s = d->settings;
  for (float* f : {&s.agent_radius, &s.agent_height, &s.agent_climb, &s.agent_slope, &s.cell_size, &s.cell_height})
    *f = r.Get<float>();
  s.tile_size = r.Get<int32_t>();
  d->origin.x = r.Get<float>(), d->origin.y = r.Get<float>(), d->origin.z = r.Get<float>();
  d->tiles_x = r.Get<int32_t>();
  d->tiles_z = r.Get<int32_t>();
  uint32_t nlayers = r.Get<uint32_t>();
  if (r.short_) return err = cut_short(), nullptr;
  // Each layer takes at least its size word: a count beyond that is a damaged file.
  if (nlayers > (bytes.size() - r.at) / 4) return err = cut_short(), nullptr;
  d->layers.resize(nlayers);
  for (auto& l : d->layers) {
    uint32_t n = r.Get<uint32_t>();
    if (r.short_ || !r.Bytes(n, l)) return err = cut_short(), nullptr;
  }
  size_t body = r.at;
  uint64_t sum = r.Get<uint64_t>();
  if (r.short_) return err = cut_short(), nullptr;
  if (r.at != bytes.size()) return err = "damaged (" + std::to_string(bytes.size() - r.at) + " bytes after the end)", nullptr;
  if (sum != Fnv1a(bytes.data(), body)) return err = "damaged (checksum does not match)", nullptr;
  // Each of these comparisons is false for NaN, so a NaN cell size or height is refused too.
  bool settings_ok = s.cell_size > 0 && s.cell_height > 0 && s.agent_height > 0 && s.tile_size >= 16 &&
                     s.tile_size <= 248 && detail::NavFinite(d->origin) && d->tiles_x > 0 && d->tiles_z > 0;
  if (!settings_ok) return err = "damaged (bad settings)", nullptr;
  // The layers must make a mesh; a file that passes here is one queries can use.
  if (!detail::MakeRuntime(d, &err)) return err = "damaged (" + err + ")", nullptr;
  // The trial runtime is already gone by now; AddNavMeshData builds its own from this data.
  return d;
}

bool NavMeshFile::Save(const NavMeshData& data, const std::filesystem::path& file, std::string* error) {
  std::vector<unsigned char> bytes = Encode(data);
  if (!File::WriteBytes(file, bytes)) {
    if (error) *error = "could not write " + file.string();
    return false;
  }
  return true;
}

NavMeshDataPtr NavMeshFile::Load(const std::filesystem::path& file, const std::string& expected_scene_id,
                                 std::string* error) {
  auto bytes = File::ReadBytes(file);
  std::string local;
  std::string& err = error ? *error : local;
  if (!bytes) return err = file.string() + ": missing or unreadable", nullptr;
  auto d = Decode(*bytes, expected_scene_id, &err);
  if (!d) err = file.string() + ": " + err;
  return d;
}

}  // namespace eng
