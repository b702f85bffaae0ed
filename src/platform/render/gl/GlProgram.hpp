#pragma once
// Private to the renderer: GL types appear here.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/core/Color.hpp"
#include "platform/core/Mat4.hpp"
#include "platform/core/Vec3.hpp"

namespace platform::gl {

// The first lines of every shader: the version of the context's GLSL and, for ES, default
// precisions. Sources are written in the subset common to GLSL 3.30 core and GLSL ES 3.00.
// `defines` ("#define X 1" lines) come after it, before the source's first line.
std::string shaderPrefix(bool gles, const std::string& defines = {});

// Turns a driver's compile log into a message naming the shader, its stage and the line of the
// source that failed (with that line's text), followed by the log itself.
std::string describeCompileError(const std::string& name, const char* stage, const std::string& source,
                                 const std::string& driverLog);

// A linked vertex + fragment program with cached uniform locations.
class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; on failure logs one error (see describeCompileError), returns false
  // and, when asked, hands the message back. With `captureVarying` that vertex output is
  // recorded by transform feedback.
  bool build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource, bool gles,
             std::string* error = nullptr, const std::string& defines = {}, const char* captureVarying = nullptr);
  bool ok() const { return id_ != 0; }
  GLuint id() const { return id_; }
  void use() const { glUseProgram(id_); }

  GLint location(const char* uniform);
  void set(const char* u, int v) { glUniform1i(location(u), v); }
  void set(const char* u, float v) { glUniform1f(location(u), v); }
  void set(const char* u, float x, float y) { glUniform2f(location(u), x, y); }
  void set(const char* u, const Vec3& v) { glUniform3f(location(u), v.x, v.y, v.z); }
  void set(const char* u, const Color& c) { glUniform4f(location(u), c.r, c.g, c.b, c.a); }
  void setRgb(const char* u, const Color& c) { glUniform3f(location(u), c.r, c.g, c.b); }
  void set(const char* u, const Mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, m.m); }

 private:
  GLuint id_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace platform::gl
