/*
 * Wraps the GL calls for a shader program and for a vertex buffer refilled by each upload. Build
 * compiles and links, and stores the id only on success; Uniform then finds locations on demand
 * and caches them until Release. GlTriangleBuffer creates its objects in the first Upload, after
 * which Draw can render ranges of what was uploaded. Both Release methods zero the names, so the
 * objects can be built again.
 */
#include "engine/window/gl_program.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/core/log.h"

namespace eng {

namespace {

// Shaders and programs have separate query functions, hence the flag. The reported length includes
// the terminating null, which the loop at the end trims along with trailing newlines.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    if (program)
      glGetProgramInfoLog(object, length, nullptr, text.data());
    else
      glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text.empty() ? "no message" : text;
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  GLuint shader = glCreateShader(stage);
  const GLchar* text = source.data();
  // A string_view need not end in a null, so the length is passed explicitly.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    LogError("shader \"" + std::string(name) + "\": the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " stage does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The old program goes first, so a failed rebuild leaves this one empty rather than still running
// the earlier shader. The name is kept even then.
bool GlProgram::Build(std::string_view name, std::string_view vertex_source, std::string_view fragment_source) {
  Release();
  name_ = name;
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex_source);
  // The fragment stage is compiled only if the vertex stage succeeded, so one build logs at most
  // one stage's errors.
  GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragment_source) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The program keeps what it linked; the shader objects are no longer needed.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    LogError("shader \"" + name_ + "\" does not link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  // Set only after a successful link, so valid() implies a usable program.
  id_ = program;
  return true;
}

// Locations belong to the linked program, so the cache must go with it.
void GlProgram::Release() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  uniforms_.clear();
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* uniform) {
  auto it = uniforms_.find(uniform);
  if (it != uniforms_.end()) return it->second;
  const int location = id_ ? glGetUniformLocation(id_, uniform) : -1;
  if (location < 0)
    LogOnce(LogLevel::Warning, "shader \"" + name_ + "\" has no uniform \"" + uniform + "\"");
  // Misses are cached as -1 too, which saves asking GL again on each Set.
  uniforms_.emplace(uniform, location);
  return location;
}

void GlProgram::Set(const char* uniform, int value) { glUniform1i(Uniform(uniform), value); }
void GlProgram::Set(const char* uniform, float value) { glUniform1f(Uniform(uniform), value); }
void GlProgram::Set(const char* uniform, const Color& c) { glUniform4f(Uniform(uniform), c.r, c.g, c.b, c.a); }
void GlProgram::Set(const char* uniform, const Vector4& v) { glUniform4f(Uniform(uniform), v.x, v.y, v.z, v.w); }
void GlProgram::Set(const char* uniform, const Matrix4x4& m) {
  glUniformMatrix4fv(Uniform(uniform), 1, GL_FALSE, m.m);
}

// Replaces the buffer's whole content and leaves the vertex array bound. An empty vector also
// succeeds.
bool GlTriangleBuffer::Upload(const std::vector<GlVertex>& vertices) {
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // If only one of the two names was created, Release frees it, and the next Upload starts
    // afresh.
    if (!vao_ || !vbo_) {
      LogOnce(LogLevel::Error, "OpenGL gave no vertex array or buffer; nothing is drawn");
      Release();
      return false;
    }
    // The vertex array records the layout and the buffer bound at each pointer call, so this setup
    // runs once. With 4-byte floats the offsets are 0, 12 and 20 in a stride of 36; a change to
    // GlVertex must be matched here.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(GlVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, r)));
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Grows, never shrinks: a frame's vertex count varies a little around a steady size.
  if (vertices.size() > capacity_) capacity_ = vertices.size() + vertices.size() / 2;
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(capacity_ * sizeof(GlVertex));
  // Null data gives the buffer fresh storage at full capacity. Outgrowing it with 100 vertices
  // makes room for 150, so the next uploads up to that count keep the same size.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  if (!vertices.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data());
  return true;
}

// Does nothing before the first Upload. The range must lie within the vertices last uploaded.
void GlTriangleBuffer::Draw(size_t first, size_t count) const {
  if (!vao_ || count == 0) return;
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

void GlTriangleBuffer::Release() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = 0;
  capacity_ = 0;
}

void ApplyScenePassState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Depth writes also govern glClear: with the mask off, the depth buffer would not be cleared.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
}

}  // namespace eng
