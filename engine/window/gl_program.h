#pragma once
// The small OpenGL 3.3 core layer the window draws with: shader programs (compile and link
// errors logged with the program's name) and a streamed vertex buffer of textured,
// coloured triangles. Everything here needs the window's context current.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"

namespace eng {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  // Frees nothing: the context may be gone by then; Release() frees the GL name.
  ~GlProgram() = default;

  // Compiles both stages and links them. False, with the compiler's or linker's message
  // naming `name` and the stage, when either fails; the program is then empty.
  bool Build(std::string_view name, std::string_view vertex_source, std::string_view fragment_source);
  void Release();
  bool valid() const { return id_ != 0; }
  unsigned id() const { return id_; }
  const std::string& name() const { return name_; }

  void Use() const;
  // Location of a uniform, cached; -1 (logged once) when the program has none of that name,
  // as when the compiler dropped an unused one. Setting -1 does nothing, as in GL.
  int Uniform(const char* uniform);
  // These set the uniform on this program, which must be the one in use.
  void Set(const char* uniform, int value);
  void Set(const char* uniform, float value);
  void Set(const char* uniform, const Color& value);
  void Set(const char* uniform, const Vector4& value);
  void Set(const char* uniform, const Matrix4x4& value);  // column-major, as stored

 private:
  unsigned id_ = 0;
  std::string name_;
  std::unordered_map<std::string, int> uniforms_;
};

// One vertex of the batched triangles. Attribute locations: 0 position, 1 uv, 2 colour.
struct GlVertex {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;
  float r = 1, g = 1, b = 1, a = 1;
};

// A vertex array and its buffer, refilled whole each time (the buffer is orphaned first so
// the driver need not wait for the last frame's draws).
class GlTriangleBuffer {
 public:
  GlTriangleBuffer() = default;
  GlTriangleBuffer(const GlTriangleBuffer&) = delete;
  GlTriangleBuffer& operator=(const GlTriangleBuffer&) = delete;
  ~GlTriangleBuffer() = default;

  // Makes the GL objects on first use; false (logged) when GL fails to.
  bool Upload(const std::vector<GlVertex>& vertices);
  // Draws `count` vertices from `first` as triangles; the array stays bound.
  void Draw(size_t first, size_t count) const;
  void Release();

 private:
  unsigned vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;  // vertices the buffer holds
};

// The state a scene pass starts from: depth test (less) and depth writes on; blending,
// scissor and face culling off.
void ApplyScenePassState();

}  // namespace eng
