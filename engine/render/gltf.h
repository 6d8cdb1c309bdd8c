#pragma once
// glTF 2.0 mesh files (.gltf text with its buffers embedded or beside it, .glb binary),
// read through tinygltf into a Mesh: one sub-mesh per primitive of the file's first mesh,
// skin joints and weights as bone weights, inverse bind matrices as bind poses.
// docs/architecture.md, "Rendering".
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/mesh.h"

namespace eng {

// Reads a whole file's bytes; `binary` for .glb. Buffers named by a relative URI are read
// from `base_dir`, never from outside it (with no folder given, from nowhere). The file's
// right-handed space becomes the engine's left-handed one (x mirrored, triangles turned
// back to front-facing), and uvs get their origin at the bottom left. A file that does not
// parse, or whose data does not fit (an index past the vertices, a joint past the skin, an
// accessor past its buffer), gives an empty handle with *error naming the place
// ("meshes[0].primitives[1].indices[7]: 12 is past the 8 vertices").
AssetRef<Mesh> ParseGltf(std::string_view bytes, bool binary, const std::filesystem::path& base_dir,
                         std::string* error);

// The mesh as a glTF 2.0 file with its buffer embedded (the reverse of ParseGltf: reading
// the result gives the mesh back). Bind poses become a skin whose joints are plain nodes
// at the bind pose. For content stand-ins and tests.
std::string WriteGltf(const Mesh& mesh, bool binary);

namespace detail {
// Registers .gltf and .glb as mesh files with the resource registry (once).
void RegisterGltfKinds();
}  // namespace detail

}  // namespace eng
