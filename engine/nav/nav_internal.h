#pragma once
// The inside of engine/nav: the baked data and the Detour objects built from it. Only
// engine/nav includes this; game code sees nav.h alone.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav.h"

namespace eng {

// The tile-cache layers of a bake (compressed, as Detour's tile cache holds them), with the
// grid they sit on. Navigation tiles are built from them when the data becomes active,
// and again wherever an obstacle changes.
class NavMeshData {
 public:
  std::string scene_id;
  NavMeshBuildSettings settings;
  Vector3 origin;  // the grid's lowest corner
  int tiles_x = 0;
  int tiles_z = 0;
  std::vector<std::vector<unsigned char>> layers;
};

namespace detail {

// Run-length coding of the layers: a baked field is mostly flat ground, so runs are long.
struct NavCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int buffer_size) override;
  dtStatus compress(const unsigned char* buffer, const int buffer_size, unsigned char* compressed,
                    const int max_compressed_size, int* compressed_size) override;
  dtStatus decompress(const unsigned char* compressed, const int compressed_size, unsigned char* buffer,
                      const int max_buffer_size, int* buffer_size) override;
};

// Layers store area index + 1 (0 is "no mesh"); polygons get the index back and the
// matching flag bit, which the query filters' masks test.
struct NavMeshProcess : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* poly_areas, unsigned short* poly_flags) override;
};

// The active mesh as Detour objects.
struct NavRuntime {
  NavMeshDataPtr data;
  dtNavMesh* mesh = nullptr;
  dtTileCache* cache = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtTileCacheAlloc alloc;
  NavCompressor compressor;
  NavMeshProcess process;
  unsigned generation = 0;  // tells obstacles carved into an earlier mesh from this one

  NavRuntime() = default;
  NavRuntime(const NavRuntime&) = delete;
  NavRuntime& operator=(const NavRuntime&) = delete;
  ~NavRuntime();
  // Builds every navigation tile from the layers; false with *error on bad data.
  bool Init(NavMeshDataPtr d, std::string* error);
};

// Builds the Detour objects for data (used by loading to check a file in full, too).
std::unique_ptr<NavRuntime> MakeRuntime(NavMeshDataPtr data, std::string* error);

// The active runtime, or null; obstacles are brought up to date first, so a query made
// after an obstacle changed sees the change.
NavRuntime* ActiveNav();
NavRuntime* ActiveNavNoSync();
// Obstacle changes applied to the active mesh now.
void SyncObstacles();
void ResetNavQueries();
void ResetNavObstacles();

bool NavFinite(const Vector3& v);

}  // namespace detail
}  // namespace eng
