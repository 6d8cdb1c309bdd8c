// glTF 2.0 mesh files through tinygltf: reading into a Mesh with every index and range
// checked, writing a Mesh back out, and the resource kinds.
#include "engine/render/gltf.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/io/files.h"

namespace eng {

namespace {

// Converts between glTF bytes and the engine's Mesh in both directions, mirroring x, flipping v
// and swapping two corners of each triangle on the way. ParseGltf lets tinygltf build a model,
// then a Reader copies the first mesh and its skin out of it, and the result is validated before
// normals and bounds are completed. A Reader failure writes its message first and then throws this
// empty type, which ParseGltf catches and turns into an empty reference. WriteGltf goes the other
// way, with a Writer packing all arrays into one buffer. RegisterGltfKinds connects the reading
// side to the resource loader.
struct GltfError {};

// glTF is right-handed, the engine left-handed: x is mirrored. A matrix carried across is
// S x M x S with S = diag(-1, 1, 1, 1), which flips the entries pairing x with another axis.
Matrix4x4 Mirrored(const Matrix4x4& m) {
  // A translation of 5 along x becomes -5, while entry (0, 0) is negated twice and so stays as it
  // is. Applying this twice gives the first matrix back, which is why reading and writing share
  // it.
  Matrix4x4 r = m;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      if ((row == 0) != (col == 0)) r(row, col) = -r(row, col);
  return r;
}

// Used only to word the messages of a type mismatch.
const char* TypeName(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return "SCALAR";
    case TINYGLTF_TYPE_VEC2:
      return "VEC2";
    case TINYGLTF_TYPE_VEC3:
      return "VEC3";
    case TINYGLTF_TYPE_VEC4:
      return "VEC4";
    case TINYGLTF_TYPE_MAT4:
      return "MAT4";
    default:
      return "another type";
  }
}

// Buffers named by URI come only from the file's own folder.
struct Folder {
  // Already in canonical form when set by ParseGltf, since Holds compares it with canonical paths
  // piece by piece.
  std::filesystem::path root;
  bool Holds(const std::string& file) const {
    if (root.empty()) return false;  // read from memory: nothing beside it
    std::error_code ec;
    // Resolves links and ".." before the comparison, and also accepts a path that does not exist.
    auto p = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    // With root /a/m, the file /a/m/x/b.bin gives x/b.bin and is held, while /a/c.bin gives
    // ../c.bin and is refused. The result is empty when no relative path can be formed.
    auto rel = p.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
  }
};

// The user pointer in these callbacks is the Folder on ParseGltf's stack. A file outside the
// folder is reported as not existing.
bool FolderFileExists(const std::string& file, void* user) {
  std::error_code ec;
  return static_cast<Folder*>(user)->Holds(file) && std::filesystem::is_regular_file(file, ec);
}
// The name is returned unchanged, so nothing like a home directory or an environment variable is
// expanded in it.
std::string FolderExpand(const std::string& file, void*) { return file; }
bool FolderRead(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
  // The folder is tested here as well, so reading does not depend on the existence callback having
  // been asked first.
  if (!static_cast<Folder*>(user)->Holds(file)) {
    if (err) *err += "\"" + file + "\" is outside the file's folder\n";
    return false;
  }
  auto bytes = File::ReadBytes(file);
  if (!bytes) {
    if (err) *err += "cannot read \"" + file + "\"\n";
    return false;
  }
  out->assign(bytes->begin(), bytes->end());
  return true;
}
// Fills the write slot of the callback set and refuses each call.
bool FolderWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "writing is not allowed while reading\n";
  return false;
}
// Images are for materials, not meshes: skipped unread.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // True reports the image as handled; false would make tinygltf fail the whole load over a
  // picture the mesh does not need.
  return true;
}

// Where a primitive's joints came from, for messages: its vertices [first, first + count).
struct JointRun {
  std::string place;
  // Joint numbers can be checked only once the skin is chosen, which happens after the last
  // primitive, so the ranges are kept until then.
  size_t first = 0, count = 0;
};

class Reader {
 public:
  Reader(const tinygltf::Model& model, std::string* error) : m_(model), error_(error) {}

  // Builds messages such as "accessors[3]: sparse accessors are not read". It never returns, and
  // the code after each call relies on that. The mesh may be half filled at this point; ParseGltf
  // discards it.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) {
    if (error_) *error_ = where + ": " + what;
    throw GltfError{};
  }

  // An accessor's elements, checked to lie inside its view and buffer.
  struct Data {
    // Points into the model's buffer, so it is valid only while the model lives and is unchanged.
    // It stays null for an empty accessor.
    const uint8_t* first = nullptr;
    // The stride is the distance in bytes from one element to the next, which exceeds the
    // element's own size in interleaved data.
    size_t stride = 0, count = 0;
    int component = 0, components = 0;
    int index = -1;
  };
  Data Open(int accessor, const std::string& where, std::initializer_list<int> types,
            std::initializer_list<int> components) {
    // An index of -1, as used for an absent attribute, fails here too.
    if (accessor < 0 || static_cast<size_t>(accessor) >= m_.accessors.size())
      Fail(where, "accessor " + std::to_string(accessor) + " does not exist");
    const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(accessor)];
    const std::string place = "accessors[" + std::to_string(accessor) + "]";
    // Each caller lists the shapes and component types it can use, which is what lets Float and
    // Unsigned switch over a few types without an error path.
    if (std::find(types.begin(), types.end(), a.type) == types.end()) {
      std::string want;
      for (int t : types) want += std::string(want.empty() ? "" : " or ") + TypeName(t);
      Fail(where, "expected " + want + ", found " + TypeName(a.type));
    }
    if (std::find(components.begin(), components.end(), a.componentType) == components.end())
      Fail(where, "component type " + std::to_string(a.componentType) + " does not fit here");
    if (a.sparse.isSparse) Fail(place, "sparse accessors are not read");
    Data d;
    d.index = accessor;
    d.count = a.count;
    d.component = a.componentType;
    d.components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    // An empty accessor needs no view and is returned with a null pointer; loops bounded by count
    // never read through it.
    if (a.count == 0) return d;
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m_.bufferViews.size())
      Fail(place, "buffer view " + std::to_string(a.bufferView) + " does not exist");
    const tinygltf::BufferView& v = m_.bufferViews[static_cast<size_t>(a.bufferView)];
    const std::string view_place = "bufferViews[" + std::to_string(a.bufferView) + "]";
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m_.buffers.size())
      Fail(view_place, "buffer " + std::to_string(v.buffer) + " does not exist");
    const auto& data = m_.buffers[static_cast<size_t>(v.buffer)].data;
    // The offset is tested first, so the subtraction cannot wrap below zero; adding offset and
    // length instead could overflow.
    if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
      Fail(view_place, "runs past the end of its buffer (" + std::to_string(data.size()) + " bytes)");
    const size_t element =
        static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType))) *
        static_cast<size_t>(d.components);
    // A byte stride of 0 means tightly packed elements, so three floats give a stride of 12.
    d.stride = v.byteStride ? v.byteStride : element;
    // A stride below the element size would make neighbours overlap, and 252 is the largest that
    // glTF allows.
    if (d.stride < element || d.stride > 252)
      Fail(view_place, "byte stride " + std::to_string(v.byteStride) + " does not fit");
    // Every size here is bounded by the buffer's real length, so the products cannot overflow.
    if (a.byteOffset > v.byteLength || a.count > v.byteLength ||
        a.byteOffset + d.stride * (a.count - 1) + element > v.byteLength)
      Fail(place,
           std::to_string(a.count) + " elements run past the end of buffer view " + std::to_string(a.bufferView));
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
    // stride 32 take 64 + 12 = 76 bytes from the accessor's offset, and that sum is what was
    // compared with the view's length.
    d.first = data.data() + v.byteOffset + a.byteOffset;
    return d;
  }

  // Component k of element i as a float; integers scaled to 0..1 (or -1..1) when `normalise`.
  static float Float(const Data& d, size_t i, int k, bool normalise) {
    const uint8_t* p = d.first + i * d.stride;
    switch (d.component) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied rather than read through a float pointer, because the file's offsets need not be
        // aligned for the type.
        std::memcpy(&f, p + 4 * k, 4);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalise ? p[k] / 255.0f : p[k];
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const float v = static_cast<int8_t>(p[k]);
        // The signed range is lopsided: -128 / 127 is about -1.008, so it is clamped to -1.
        return normalise ? std::max(v / 127.0f, -1.0f) : v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t u;
        std::memcpy(&u, p + 2 * k, 2);
        return normalise ? u / 65535.0f : u;
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t s;
        std::memcpy(&s, p + 2 * k, 2);
        return normalise ? std::max(s / 32767.0f, -1.0f) : s;
      }
      default:
        // Not reached by the present callers, since the types they pass to Open are handled above.
        return 0;
    }
  }
  // Keeps integers exact, for indices and joint numbers: a float could not hold every 32-bit
  // value.
  static uint32_t Unsigned(const Data& d, size_t i, int k) {
    const uint8_t* p = d.first + i * d.stride;
    switch (d.component) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return p[k];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t u;
        std::memcpy(&u, p + 2 * k, 2);
        return u;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t u;
        std::memcpy(&u, p + 4 * k, 4);
        return u;
      }
      default:
        return 0;
    }
  }

  void Read(Mesh& out);

 private:
  // Primitives over the same vertex data share their vertices: the first one's start.
  using SharedVertices = std::map<std::map<std::string, int>, size_t>;
  void ReadPrimitive(const tinygltf::Primitive& p, const std::string& where, Mesh& out, int submesh,
                     bool& normals_missing, std::vector<JointRun>& joint_places, SharedVertices& shared);
  void ReadVertices(const tinygltf::Primitive& p, const std::string& at, const Data& pos, Mesh& out,
                    bool& normals_missing, std::vector<JointRun>& joint_places);
  // Held by reference: the model must outlive the Reader and any Data opened from it.
  const tinygltf::Model& m_;
  // May be null, in which case a failure still throws but leaves no message.
  std::string* error_;
};

constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr int kUByte = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
constexpr int kUShort = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
constexpr int kUInt = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;

void Reader::ReadVertices(const tinygltf::Primitive& p, const std::string& at, const Data& pos, Mesh& out,
                          bool& normals_missing, std::vector<JointRun>& joint_places) {
  const size_t n = pos.count;
  const size_t base = out.vertices.size();
  // Triangles store vertex numbers as int, so the total over the primitives must fit one. This
  // check also makes the later cast of the base index lossless.
  if (n > static_cast<size_t>(std::numeric_limits<int>::max()) - base) Fail(at + "POSITION", "too many vertices");
  // Gives the accessor's index, or -1 when the primitive lacks the attribute.
  auto attribute = [&](const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  };
  auto open_vertex_data = [&](const char* name, std::initializer_list<int> types, std::initializer_list<int> comps) {
    Data d = Open(attribute(name), at + name, types, comps);
    // Attributes are matched to vertices by position in the list, so a shorter or longer one
    // cannot be paired up.
    if (d.count != n) Fail(at + name, std::to_string(d.count) + " values for " + std::to_string(n) + " vertices");
    return d;
  };

  // Vertices are appended after those of earlier primitives, so element i here is vertex base + i
  // of the mesh.
  for (size_t i = 0; i < n; ++i)
    out.vertices.emplace_back(-Float(pos, i, 0, false), Float(pos, i, 1, false), Float(pos, i, 2, false));

  if (attribute("NORMAL") >= 0) {
    const Data d = open_vertex_data("NORMAL", {TINYGLTF_TYPE_VEC3}, {kFloat});
    // Fills the gap left by earlier primitives without normals, so the new ones land at base.
    // Those fillers never reach the result, because the missing flag makes Read clear the list.
    out.normals.resize(base);
    for (size_t i = 0; i < n; ++i)
      out.normals.emplace_back(-Float(d, i, 0, false), Float(d, i, 1, false), Float(d, i, 2, false));
  } else {
    // One primitive without normals is enough to drop them for the whole mesh; ParseGltf then
    // recalculates them all.
    normals_missing = true;
  }
  if (attribute("TEXCOORD_0") >= 0) {
    const Data d = open_vertex_data("TEXCOORD_0", {TINYGLTF_TYPE_VEC2}, {kFloat, kUByte, kUShort});
    // Earlier primitives without coordinates get default ones. Below, v is turned over, so 0.25 in
    // the file becomes 0.75.
    out.uv.resize(base);
    // glTF's v runs down from the top of the image.
    for (size_t i = 0; i < n; ++i) out.uv.emplace_back(Float(d, i, 0, true), 1.0f - Float(d, i, 1, true));
  }
  if (attribute("COLOR_0") >= 0) {
    const Data d = open_vertex_data("COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, {kFloat, kUByte, kUShort});
    // White leaves earlier primitives without colours untinted where colours are multiplied in.
    out.colors.resize(base, Color::white());
    for (size_t i = 0; i < n; ++i)
      out.colors.emplace_back(Float(d, i, 0, true), Float(d, i, 1, true), Float(d, i, 2, true),
                              d.components == 4 ? Float(d, i, 3, true) : 1.0f);
  }
  const bool skinned = attribute("JOINTS_0") >= 0 || attribute("WEIGHTS_0") >= 0;
  if (skinned) {
    // Either list alone is meaningless: joints say which bones, weights say how much.
    if (attribute("JOINTS_0") < 0 || attribute("WEIGHTS_0") < 0)
      Fail(at + "JOINTS_0", "joints and weights come together");
    const Data j = open_vertex_data("JOINTS_0", {TINYGLTF_TYPE_VEC4}, {kUByte, kUShort});
    const Data w = open_vertex_data("WEIGHTS_0", {TINYGLTF_TYPE_VEC4}, {kFloat, kUByte, kUShort});
    // Vertices of earlier unskinned primitives get a default BoneWeight, which keeps the list in
    // step with the vertices.
    out.boneWeights.resize(base);
    for (size_t i = 0; i < n; ++i) {
      BoneWeight b;
      // Joint numbers are positions in the skin's joint list, not node numbers. Read fills
      // bindposes in that same order, so they are stored unchanged.
      b.boneIndex0 = static_cast<int>(Unsigned(j, i, 0));
      b.boneIndex1 = static_cast<int>(Unsigned(j, i, 1));
      b.boneIndex2 = static_cast<int>(Unsigned(j, i, 2));
      b.boneIndex3 = static_cast<int>(Unsigned(j, i, 3));
      b.weight0 = Float(w, i, 0, true);
      b.weight1 = Float(w, i, 1, true);
      b.weight2 = Float(w, i, 2, true);
      b.weight3 = Float(w, i, 3, true);
      out.boneWeights.push_back(b);
    }
    // Only vertices that brought their own joints are recorded; the padding is left out of the
    // later check.
    joint_places.push_back({at + "JOINTS_0", base, n});
  }
}

void Reader::ReadPrimitive(const tinygltf::Primitive& p, const std::string& where, Mesh& out, int submesh,
                           bool& normals_missing, std::vector<JointRun>& joint_places, SharedVertices& shared) {
  // A negative mode means the file gave none, and glTF's default is triangles.
  const int mode = p.mode < 0 ? TINYGLTF_MODE_TRIANGLES : p.mode;
  if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP && mode != TINYGLTF_MODE_TRIANGLE_FAN)
    Fail(where + ".mode", std::to_string(mode) + " is points or lines, not triangles");
  auto attribute = [&](const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  };
  const int pos_at = attribute("POSITION");
  if (pos_at < 0) Fail(where + ".attributes", "no POSITION");
  const std::string at = where + ".attributes.";
  // Opened even when the vertices turn out to be shared, because the index check below needs their
  // count.
  const Data pos = Open(pos_at, at + "POSITION", {TINYGLTF_TYPE_VEC3}, {kFloat});
  const size_t n = pos.count;
  // The key is the full set of attribute names and accessors. If two primitives name the same set
  // and the first added 24 vertices at 0, the second reuses base 0 and adds none; a different set
  // starts at 24. The size must be taken here, before ReadVertices appends.
  auto [seen, fresh] = shared.try_emplace(p.attributes, out.vertices.size());
  const size_t base = seen->second;
  if (fresh) ReadVertices(p, at, pos, out, normals_missing, joint_places);
  std::vector<int> order;
  if (p.indices >= 0) {
    const Data d = Open(p.indices, where + ".indices", {TINYGLTF_TYPE_SCALAR}, {kUByte, kUShort, kUInt});
    order.reserve(d.count);
    for (size_t i = 0; i < d.count; ++i) {
      const uint32_t v = Unsigned(d, i, 0);
      // Compared with this primitive's own count, before the base is added; otherwise a bad index
      // could land silently on another primitive's vertex.
      if (v >= n)
        Fail(where + ".indices[" + std::to_string(i) + "]",
             std::to_string(v) + " is past the " + std::to_string(n) + " vertices");
      order.push_back(static_cast<int>(v));
    }
  } else {
    // Without indices the vertices are used in their stored order.
    order.resize(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
  }

  std::vector<int> tris;
  if (mode == TINYGLTF_MODE_TRIANGLES) {
    // Loose triangles cannot have one or two indices left over. Strips and fans are not held to
    // this, and with fewer than three indices they give no triangle.
    if (order.size() % 3 != 0) Fail(where + ".indices", std::to_string(order.size()) + " indices, not whole triangles");
    tris = std::move(order);
  } else {
    // Each index from the third on closes one triangle. The order 0, 1, 2, 3 gives (0, 1, 2) and
    // (0, 2, 3) as a fan, and (0, 1, 2) and (2, 1, 3) as a strip, where odd steps swap two corners
    // to keep the winding the same.
    for (size_t i = 2; i < order.size(); ++i) {
      if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
        tris.insert(tris.end(), {order[0], order[i - 1], order[i]});
      } else if (i % 2 == 0) {
        tris.insert(tris.end(), {order[i - 2], order[i - 1], order[i]});
      } else {
        tris.insert(tris.end(), {order[i - 1], order[i - 2], order[i]});
      }
    }
  }
  // Mirroring x turns every triangle's back to the viewer; swapping two corners turns it
  // front-facing again.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
  // Indices so far count from the primitive's own first vertex; the mesh needs them counted from
  // its own start.
  for (int& v : tris) v += static_cast<int>(base);
  // The submesh number is the primitive's position in the file, so the two lists correspond one to
  // one.
  out.SetTriangles(std::move(tris), submesh);
}

// Reads the first mesh only. The primitives come first, since completing the lists and checking
// the joints both need the final vertex count.
void Reader::Read(Mesh& out) {
  if (m_.meshes.empty()) Fail("meshes", "the file has no mesh");
  const tinygltf::Mesh& mesh = m_.meshes[0];
  out.name = mesh.name;
  if (mesh.primitives.empty()) Fail("meshes[0].primitives", "no primitives");
  bool normals_missing = false;
  std::vector<JointRun> joint_places;
  SharedVertices shared;
  for (size_t i = 0; i < mesh.primitives.size(); ++i)
    ReadPrimitive(mesh.primitives[i], "meshes[0].primitives[" + std::to_string(i) + "]", out, static_cast<int>(i),
                  normals_missing, joint_places, shared);
  // Lists a primitive left short are completed with neutral values.
  const size_t n = out.vertices.size();
  // ReadVertices pads only in front of a primitive's data, so a list falls short when the last
  // primitives lack it. A list that is still empty was given by none of them and stays empty.
  if (!out.uv.empty()) out.uv.resize(n);
  if (!out.colors.empty()) out.colors.resize(n, Color::white());
  // This also guarantees an entry for each vertex, which the joint check below depends on.
  if (!out.boneWeights.empty()) out.boneWeights.resize(n);
  if (normals_missing) out.normals.clear();

  // The skin: the one on the node that shows this mesh, else a file's only skin.
  int skin = -1;
  // Nodes are searched for mesh 0 because that is the one being read; the first such node with a
  // skin wins.
  for (size_t i = 0; i < m_.nodes.size() && skin < 0; ++i)
    if (m_.nodes[i].mesh == 0 && m_.nodes[i].skin >= 0) {
      skin = m_.nodes[i].skin;
      if (static_cast<size_t>(skin) >= m_.skins.size())
        Fail("nodes[" + std::to_string(i) + "].skin", "skin " + std::to_string(skin) + " does not exist");
    }
  if (skin < 0 && m_.skins.size() == 1) skin = 0;
  if (skin >= 0) {
    const tinygltf::Skin& s = m_.skins[static_cast<size_t>(skin)];
    const std::string where = "skins[" + std::to_string(skin) + "]";
    const size_t joints = s.joints.size();
    // Identity is what glTF prescribes when a skin gives no inverse bind matrices.
    out.bindposes.assign(joints, Matrix4x4::identity());
    if (s.inverseBindMatrices >= 0) {
      const Data d = Open(s.inverseBindMatrices, where + ".inverseBindMatrices", {TINYGLTF_TYPE_MAT4}, {kFloat});
      // Surplus matrices are tolerated and ignored; too few would leave joints without one.
      if (d.count < joints)
        Fail(where + ".inverseBindMatrices",
             std::to_string(d.count) + " matrices for " + std::to_string(joints) + " joints");
      for (size_t j = 0; j < joints; ++j) {
        Matrix4x4 b;
        // The sixteen floats are taken in file order, and WriteGltf puts them out in the same
        // order.
        for (int k = 0; k < 16; ++k) b.m[k] = Float(d, j, k, false);
        out.bindposes[j] = Mirrored(b);
      }
    }
    for (const JointRun& run : joint_places)
      for (size_t v = run.first; v < run.first + run.count; ++v) {
        // The message counts from the primitive's own first vertex: with a run starting at 24,
        // vertex 30 is reported as entry 6.
        const BoneWeight& w = out.boneWeights[v];
        for (int b : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
          if (static_cast<size_t>(b) >= joints)
            Fail(run.place + "[" + std::to_string(v - run.first) + "]",
                 "joint " + std::to_string(b) + " is past the " + std::to_string(joints) + " joints of " + where);
      }
  }
}

// ---- writing ----

class Writer {
 public:
  // WriteGltf adds meshes, nodes and skins to this directly; the methods here handle only buffer,
  // views and accessors.
  tinygltf::Model model;

  Writer() {
    // The single buffer must exist before Add, which appends to buffer 0.
    model.buffers.emplace_back();
    model.asset.version = "2.0";
    model.asset.generator = "banneret";
  }

  // Appends the bytes as a buffer view and an accessor over them; returns the accessor.
  int Add(const void* bytes, size_t size, int component, int type, size_t count, int target, bool normalized = false) {
    auto& data = model.buffers[0].data;
    // Rounds the length up to a multiple of four, so 5 becomes 8 and 8 stays 8. The padding must
    // go in before the offset is taken.
    data.resize((data.size() + 3) & ~size_t{3});  // accessors start 4-aligned
    tinygltf::BufferView v;
    v.buffer = 0;
    v.byteOffset = data.size();
    v.byteLength = size;
    v.target = target;
    const auto* p = static_cast<const uint8_t*>(bytes);
    data.insert(data.end(), p, p + size);
    model.bufferViews.push_back(v);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    // Each accessor has a view of its own, so it starts at the view's first byte.
    a.byteOffset = 0;
    a.componentType = component;
    a.type = type;
    a.count = count;
    a.normalized = normalized;
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size()) - 1;
  }
  // The count is in elements, not floats: 24 positions are 72 floats and 288 bytes, with a count
  // of 24.
  int AddFloats(const std::vector<float>& f, int type, size_t count, int target = TINYGLTF_TARGET_ARRAY_BUFFER) {
    return Add(f.data(), f.size() * sizeof(float), kFloat, type, count, target);
  }
};

}  // namespace

// Gives an empty reference on failure, with the reason in error unless that is null. An empty
// base_dir means that no file beside the bytes may be read, so only embedded buffers work.
AssetRef<Mesh> ParseGltf(std::string_view bytes, bool binary, const std::filesystem::path& base_dir,
                         std::string* error) {
  if (!binary) {
    // tinygltf says only "cannot parse" for broken JSON: find the line and column first.
    try {
      // Parsed just for the exception; the document is thrown away and tinygltf parses the text
      // again.
      const auto doc = nlohmann::json::parse(bytes.begin(), bytes.end());
      (void)doc;
    } catch (const nlohmann::json::parse_error& e) {
      std::string what = e.what();
      // The library's message opens with a bracketed exception name; cutting after "] " keeps the
      // part with the line and column.
      if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
      if (error) *error = "not JSON: " + what;
      return {};
    }
  }
  // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the cast
  // below.
  if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
    if (error) *error = "too large";
    return {};
  }
  std::error_code ec;
  // Should the path fail to resolve, the root comes out empty, and an empty root makes Holds
  // refuse every file.
  Folder folder{base_dir.empty() ? std::filesystem::path() : std::filesystem::weakly_canonical(base_dir, ec)};
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(SkipImage, nullptr);
  // The loader keeps the address of folder, which therefore has to stay alive until loading is
  // done. Both settings must be made before the load calls.
  loader.SetFsCallbacks({FolderFileExists, FolderExpand, FolderRead, FolderWrite, &folder});
  tinygltf::Model model;
  std::string err, warn;
  const auto size = static_cast<unsigned int>(bytes.size());
  const bool ok =
      binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                           size, folder.root.string())
             : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, folder.root.string());
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    // tinygltf can report several lines; they are joined into one after the trailing breaks are
    // gone.
    std::replace(err.begin(), err.end(), '\n', ';');
    if (error) *error = "not glTF 2.0: " + (err.empty() ? std::string("cannot be read") : err);
    return {};
  }
  auto mesh = Mesh::Create("");
  try {
    // The Reader has already written its message when it throws, so the catch below only returns.
    Reader(model, error).Read(*mesh);
    std::string why;
    if (!mesh->Validate(&why)) {
      if (error) *error = why;
      return {};
    }
  } catch (const GltfError&) {
    return {};
  }
  // Needs the triangles in place, and covers both files without normals and those where only some
  // primitives had them.
  if (mesh->normals.empty()) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

// Undoes the reader's conversions, so reading the result back gives engine coordinates again. The
// output is a binary glTF or JSON text, depending on the flag.
std::string WriteGltf(const Mesh& mesh, bool binary) {
  Writer w;
  const size_t n = mesh.vertices.size();
  tinygltf::Primitive prim;
  prim.mode = TINYGLTF_MODE_TRIANGLES;
  {
    std::vector<float> f;
    Vector3 lo = n ? mesh.vertices[0] : Vector3(), hi = lo;
    for (const Vector3& v : mesh.vertices) {
      const Vector3 g(-v.x, v.y, v.z);
      f.insert(f.end(), {g.x, g.y, g.z});
      lo = Vector3::Min(lo, g);
      hi = Vector3::Max(hi, g);
    }
    prim.attributes["POSITION"] = w.AddFloats(f, TINYGLTF_TYPE_VEC3, n);
    w.model.accessors.back().minValues = {lo.x, lo.y, lo.z};
    w.model.accessors.back().maxValues = {hi.x, hi.y, hi.z};
  }
  // An optional list goes out only when it has one entry per vertex, because a glTF attribute must
  // match POSITION in count. The same rule guards the lists below.
  if (mesh.normals.size() == n && n) {
    std::vector<float> f;
    for (const Vector3& v : mesh.normals) f.insert(f.end(), {-v.x, v.y, v.z});
    prim.attributes["NORMAL"] = w.AddFloats(f, TINYGLTF_TYPE_VEC3, n);
  }
  if (mesh.uv.size() == n && n) {
    std::vector<float> f;
    // The same flip as in reading, which is its own inverse.
    for (const Vector2& v : mesh.uv) f.insert(f.end(), {v.x, 1.0f - v.y});
    prim.attributes["TEXCOORD_0"] = w.AddFloats(f, TINYGLTF_TYPE_VEC2, n);
  }
  if (mesh.colors.size() == n && n) {
    std::vector<float> f;
    for (const Color& c : mesh.colors) f.insert(f.end(), {c.r, c.g, c.b, c.a});
    prim.attributes["COLOR_0"] = w.AddFloats(f, TINYGLTF_TYPE_VEC4, n);
  }
  // Without bind poses there would be no skin for the joint numbers to refer to, so the weights
  // are left out as well.
  const bool skinned = mesh.boneWeights.size() == n && n && !mesh.bindposes.empty();
  if (skinned) {
    std::vector<uint16_t> joints;
    std::vector<float> weights;
    for (const BoneWeight& b : mesh.boneWeights) {
      // glTF stores joints as unsigned bytes or shorts, so the int indices are narrowed to 16
      // bits.
      for (int j : {b.boneIndex0, b.boneIndex1, b.boneIndex2, b.boneIndex3}) joints.push_back(static_cast<uint16_t>(j));
      weights.insert(weights.end(), {b.weight0, b.weight1, b.weight2, b.weight3});
    }
    prim.attributes["JOINTS_0"] =
        w.Add(joints.data(), joints.size() * 2, kUShort, TINYGLTF_TYPE_VEC4, n, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["WEIGHTS_0"] = w.AddFloats(weights, TINYGLTF_TYPE_VEC4, n);
  }
  tinygltf::Mesh out;
  out.name = mesh.name;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    std::vector<uint32_t> idx;
    const auto& tris = mesh.GetTriangles(s);
    // Swaps the second and third corners to make up for the mirrored x, as the reader does: (0, 1,
    // 2) goes out as (0, 2, 1).
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
      idx.insert(idx.end(), {static_cast<uint32_t>(tris[i]), static_cast<uint32_t>(tris[i + 2]),
                             static_cast<uint32_t>(tris[i + 1])});
    prim.indices = w.Add(idx.data(), idx.size() * 4, kUInt, TINYGLTF_TYPE_SCALAR, idx.size(),
                         TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    // Each submesh becomes a copy of prim with its own indices but the same attributes, so the
    // vertices are stored once and ReadPrimitive recognises them as shared.
    out.primitives.push_back(prim);
  }
  w.model.meshes.push_back(out);

  // The node that shows the mesh. It ends up as node 0, which the scene refers to already here.
  tinygltf::Node holder;
  holder.name = mesh.name.empty() ? "mesh" : mesh.name;
  holder.mesh = 0;
  tinygltf::Scene scene;
  scene.nodes.push_back(0);
  if (skinned) {
    holder.skin = 0;
    tinygltf::Skin skin;
    std::vector<float> f;
    for (size_t j = 0; j < mesh.bindposes.size(); ++j) {
      const Matrix4x4 b = Mirrored(mesh.bindposes[j]);
      f.insert(f.end(), b.m, b.m + 16);
      // A joint stands where its inverse bind matrix says it stood when bound.
      tinygltf::Node joint;
      joint.name = "bone " + std::to_string(j);
      // The bind matrix takes mesh space to joint space, so its inverse places the joint. The
      // joints become separate root nodes, as a Mesh holds no bone hierarchy.
      const Matrix4x4 pose = b.inverse();
      joint.matrix.assign(pose.m, pose.m + 16);
      // Shifted by one because the mesh node is inserted in front later: joint 0 becomes node 1.
      skin.joints.push_back(static_cast<int>(j) + 1);
      scene.nodes.push_back(static_cast<int>(j) + 1);
      w.model.nodes.push_back(joint);
    }
    // Target 0 leaves the view without one, since these matrices are neither vertex nor index
    // data.
    skin.inverseBindMatrices = w.AddFloats(f, TINYGLTF_TYPE_MAT4, mesh.bindposes.size(), 0);
    w.model.skins.push_back(skin);
  }
  // Must follow the joint loop, as it moves each joint up to the number already stored in the skin
  // and the scene.
  w.model.nodes.insert(w.model.nodes.begin(), holder);
  w.model.scenes.push_back(scene);
  w.model.defaultScene = 0;

  tinygltf::TinyGLTF writer;
  std::ostringstream os;
  // Text output is indented; binary output is not.
  writer.WriteGltfSceneToStream(&w.model, os, !binary, binary);
  return os.str();
}

namespace detail {

void RegisterGltfKinds() {
  // The static initialiser runs once, so repeated calls do not register the kinds again.
  static const bool done = [] {
    Resources::RegisterKind(AssetKind::Mesh, {".gltf", ".glb"}, [](const AssetSource& src, std::string& error) {
      auto bytes = File::ReadBytes(src.file);
      if (!bytes) {
        error = "cannot read the file";
        return std::shared_ptr<Asset>();
      }
      // The view borrows from bytes, which stays alive until parsing has returned.
      std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
      return std::static_pointer_cast<Asset>(
          ParseGltf(view, src.extension == ".glb", src.file.parent_path(), &error).shared());
    });
    return true;
  }();
  (void)done;
}

}  // namespace detail

}  // namespace eng
