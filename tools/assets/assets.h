#pragma once
// The generated stand-in assets: figures, clips, weapons, horses, siege engines, terrains and
// scenes. Each module writes under its own folders of the content directory; the same seed
// writes the same bytes on every run, which the asset test checks against the committed files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace eng {
class Mesh;
}

class sc_info;

namespace assets {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Context {
  fs::path out;       // the content directory written into
  uint64_t seed = 1;  // every random choice comes from generators seeded by this
};

// xorshift64*: the standard distributions differ between libraries, this does not.
class Rng {
 public:
  explicit Rng(uint64_t seed, uint64_t stream = 0)
      : s_((seed + stream * 0xD1B54A32D192ED03ull) * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next();
  double Unit();                        // [0, 1)
  double Range(double lo, double hi);   // [lo, hi)
  int Int(int lo, int hi);              // [lo, hi)

 private:
  uint64_t s_;
};

// Writes `bytes` to out/rel, making folders; false (and a line on stderr) on failure.
bool Write(const Context& c, const std::string& rel, const std::string& bytes);
// JSON text as every generated file is written: one-space indent, a final line break.
std::string Text(const Json& j);
bool WriteJson(const Context& c, const std::string& rel, const Json& j);
// A float rounded to `decimals` places, so files stay short and the same on every libm.
double R(double v, int decimals = 4);
Json Vec(const eng::Vector3& v, int decimals = 4);
Json Col(const eng::Color& c);

// ---- files the engine reads ----
// A mesh as .mesh.json text (see the engine's mesh reader).
Json MeshJson(const eng::Mesh& mesh);
// The mesh of a unit shape the models draw (meshes/shapes/<name>: box, sphere, capsule,
// cylinder, cone, plane), or null for another name.
const eng::Mesh* UnitShape(const std::string& name);
// A material file: shader and main colour, optional main texture.
Json MaterialJson(const std::string& shader, const eng::Color& color, const std::string& texture = "");

// Scene-file objects (one template = {"objects": [root]} with children nested in "children").
struct Obj {
  std::string name;
  std::string id;  // for {"ref": id}; empty: none
  eng::Vector3 position;
  eng::Vector3 rotation;  // Euler degrees
  eng::Vector3 scale{1, 1, 1};
  bool active = true;
  int layer = 0;
  std::string tag;
  std::vector<Json> components;  // {"type": ..., "fields": {...}}
  std::vector<Obj> children;
  Obj& Add(Obj child);  // returns the added child
  Json ToJson() const;
};
Json Component(const std::string& type, Json fields = Json::object());
Json Ref(const std::string& id);
// A child drawing one of the shared shape meshes (meshes/shapes/<shape>) with a material, at
// a position and size in its parent's space.
Obj Shape(const std::string& name, const std::string& shape, const std::string& material, const eng::Vector3& pos,
          const eng::Vector3& size, const eng::Vector3& rot = {});
// An empty object: a pivot, a socket or a named point the code looks up.
Obj Point(const std::string& name, const eng::Vector3& pos, const eng::Vector3& rot = {});
Json Template(const Obj& root);

// ---- the registry ----
struct Module {
  std::string name;
  std::vector<std::string> roots;  // folders (or single files) under the content directory the module owns
  std::function<bool(const Context&)> run;
};
const std::vector<Module>& Modules();

// Object-model links written into the content database (objects' res_objects and the model
// lists of sc_info), by each module that makes models. Called by banneret-make-content.
void LinkModels(sc_info& info);

}  // namespace assets
