/*
 * Turns scene objects, meshes and materials into JSON text and writes it under the output folder,
 * with a seeded generator for random choices. Builders such as Shape and Point fill an Obj tree,
 * which ToJson flattens recursively into nested JSON. WriteJson then passes that through Text and
 * Write to disk. Numbers from vectors and colours go through R on the way, and Json keeps keys in
 * insertion order, so equal input gives equal text.
 */
#include "assets.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/render/mesh.h"

namespace assets {

// The state must not be zero, since shifts and xors would leave it zero for ever; the
// constructor's + 1 makes seed 0 with stream 0 start at 1.
uint64_t Rng::Next() {
  s_ ^= s_ >> 12;
  s_ ^= s_ << 25;
  s_ ^= s_ >> 27;
  return s_ * 0x2545F4914F6CDD1Dull;
}
// Keeps the top 53 bits, as many as a double holds exactly, so the largest quotient stays below 1
// instead of rounding up to it.
double Rng::Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
// An empty or reversed range returns lo without drawing, so the generator does not advance and
// later values differ from a run where it did. Int(2, 5) gives 2, 3 or 4.
int Rng::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
}

bool Write(const Context& c, const std::string& rel, const std::string& bytes) {
  const fs::path file = c.out / rel;
  std::error_code ec;
  // The error code only keeps this call from throwing; if the folder is absent the stream fails to
  // open, and the check after the write reports it.
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

namespace {

bool Scalar(const Json& j) { return !j.is_array() && !j.is_object(); }

// One-space indent like dump(1), but an array of plain values stays on one line: vertex
// lists, key times and colours would otherwise take a line per number.
void Put(const Json& j, int depth, std::string& out) {
  const std::string pad(static_cast<size_t>(depth) + 1, ' ');
  const std::string close(static_cast<size_t>(depth), ' ');
  if (j.is_array()) {
    if (j.empty()) {
      out += "[]";
      return;
    }
    bool flat = true;
    // Even an empty nested array or object counts as not plain, so [1, []] is spread over lines.
    for (const Json& e : j) flat = flat && Scalar(e);
    if (flat) {
      out += '[';
      for (size_t i = 0; i < j.size(); ++i) {
        if (i) out += ", ";
        out += j[i].dump();
      }
      out += ']';
      return;
    }
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out += pad;
      Put(j[i], depth + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += close + "]";
  } else if (j.is_object()) {
    if (j.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      // Dumping the key as a JSON value adds its quotes and escapes.
      out += pad + Json(it.key()).dump() + ": ";
      Put(it.value(), depth + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += close + "}";
  } else {
    out += j.dump();
  }
}

}  // namespace

std::string Text(const Json& j) {
  std::string out;
  Put(j, 0, out);
  return out + "\n";
}
bool WriteJson(const Context& c, const std::string& rel, const Json& j) { return Write(c, rel, Text(j)); }

// Halves round away from zero: R(2.345678, 2) is 2.35. A tiny negative such as -0.00001 rounds to
// -0.0, which equals 0 and is replaced.
double R(double v, int decimals) {
  const double k = std::pow(10.0, decimals);
  const double r = std::round(v * k) / k;
  return r == 0 ? 0.0 : r;  // no "-0"
}
Json Vec(const eng::Vector3& v, int decimals) { return Json::array({R(v.x, decimals), R(v.y, decimals), R(v.z, decimals)}); }
Json Col(const eng::Color& c) { return Json::array({R(c.r, 3), R(c.g, 3), R(c.b, 3), R(c.a, 3)}); }

Json MeshJson(const eng::Mesh& mesh) {
  Json j = Json::object();
  Json v = Json::array(), n = Json::array(), uv = Json::array();
  for (const auto& p : mesh.vertices) v.push_back(Vec(p));
  for (const auto& p : mesh.normals) n.push_back(Vec(p));
  for (const auto& p : mesh.uv) uv.push_back(Json::array({R(p.x), R(p.y)}));
  j["vertices"] = v;
  if (!n.empty()) j["normals"] = n;
  if (!uv.empty()) j["uv"] = uv;
  Json subs = Json::array();
  for (int s = 0; s < mesh.subMeshCount(); ++s) subs.push_back(mesh.GetTriangles(s));
  j["subMeshes"] = subs;
  return j;
}

Json MaterialJson(const std::string& shader, const eng::Color& color, const std::string& texture) {
  Json j = {{"shader", shader}, {"colors", {{"_Color", Col(color)}}}};
  if (!texture.empty()) j["textures"] = {{"_MainTex", {{"texture", texture}}}};
  return j;
}

// The reference points into the children vector, so a later Add to the same parent may move the
// child and leave it dangling.
Obj& Obj::Add(Obj child) {
  children.push_back(std::move(child));
  return children.back();
}

// Fields at their default are left out, so a reader must assume the same defaults as Obj. The
// tests see unrounded values: a position of 0.00001 is still written, as zeros.
Json Obj::ToJson() const {
  Json j = Json::object();
  if (!id.empty()) j["id"] = id;
  j["name"] = name;
  if (!active) j["active"] = false;
  if (!tag.empty()) j["tag"] = tag;
  if (layer != 0) j["layer"] = layer;
  if (position != eng::Vector3{}) j["position"] = Vec(position);
  if (rotation != eng::Vector3{}) j["rotation"] = Vec(rotation, 3);
  if (scale != eng::Vector3{1, 1, 1}) j["scale"] = Vec(scale);
  if (!components.empty()) j["components"] = components;
  if (!children.empty()) {
    Json c = Json::array();
    for (const Obj& o : children) c.push_back(o.ToJson());
    j["children"] = c;
  }
  return j;
}

// Without fields the "fields" key is absent. Switches such as "enabled" are set by callers beside
// it, on the returned object.
Json Component(const std::string& type, Json fields) {
  Json j = {{"type", type}};
  if (!fields.empty()) j["fields"] = std::move(fields);
  return j;
}
// The id must be an Obj's id, not its name; nothing here checks that such an object exists.
Json Ref(const std::string& id) { return {{"ref", id}}; }

Obj Shape(const std::string& name, const std::string& shape, const std::string& material, const eng::Vector3& pos,
          const eng::Vector3& size, const eng::Vector3& rot) {
  Obj o;
  o.name = name;
  o.position = pos;
  o.rotation = rot;
  o.scale = size;
  o.components.push_back(Component("MeshFilter", {{"sharedMesh", "meshes/shapes/" + shape}}));
  o.components.push_back(Component("MeshRenderer", {{"sharedMaterials", Json::array({material})}}));
  return o;
}

Obj Point(const std::string& name, const eng::Vector3& pos, const eng::Vector3& rot) {
  Obj o;
  o.name = name;
  o.position = pos;
  o.rotation = rot;
  return o;
}

Json Template(const Obj& root) { return {{"objects", Json::array({root.ToJson()})}}; }

}  // namespace assets
