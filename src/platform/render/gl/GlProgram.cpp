/*
 * Builds GL programs from shader source and turns driver errors into messages that quote the
 * failing line. Program::build() passes both stages through compile(), which puts shaderPrefix()
 * before the source and calls describeCompileError() on failure, then links them. The set()
 * methods look locations up through a cache that lasts until the next build, and act on the
 * program in use, so use() must come first.
 */
#include "platform/render/gl/GlProgram.hpp"

#include <chrono>

#include <regex>
#include <sstream>
#include <vector>

#include "platform/core/Log.hpp"

namespace platform::gl {

// The version has to open the source, so the defines follow it. ES has no default float precision
// in fragment shaders, and none for shadow samplers, hence the precision lines.
std::string shaderPrefix(bool gles, const std::string& defines) {
  // "#line 1" makes the driver's line numbers count from the first line of our own source.
  if (gles)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n" + defines + "#line 1\n";
  return "#version 330 core\n" + defines + "#line 1\n";
}

std::string describeCompileError(const std::string& name, const char* stage, const std::string& source,
                                 const std::string& driverLog) {
  // Mesa writes "0:12(5): error: ...", others "ERROR: 0:12: ..." or "0(12) : error ...".
  static const std::regex kPatterns[] = {std::regex(R"(\b\d+:(\d+)\(\d+\))"), std::regex(R"(\b\d+:(\d+):)"),
                                         std::regex(R"(\b\d+\((\d+)\))")};
  int line = 0;
  // The first pattern that matches gives the line: "0:12(5)" and "0(12)" both yield 12. With no
  // match the line stays 0 and the message leaves it out.
  for (const auto& re : kPatterns) {
    std::smatch m;
    if (std::regex_search(driverLog, m, re)) {
      line = std::stoi(m[1].str());
      break;
    }
  }
  std::string text;
  if (line > 0) {
    std::istringstream in(source);
    std::string l;
    // Counts from 1 as the driver does; a number past the end of the source leaves the quoted text
    // empty.
    for (int i = 1; std::getline(in, l); ++i)
      if (i == line) {
        text = l;
        break;
      }
  }
  std::string trimmedLog = driverLog;
  while (!trimmedLog.empty() && (trimmedLog.back() == '\n' || trimmedLog.back() == '\0')) trimmedLog.pop_back();
  if (line > 0)
    return fmt::format("shader '{}' ({}) failed to compile at line {}: `{}`: {}", name, stage, line, text, trimmedLog);
  return fmt::format("shader '{}' ({}) failed to compile: {}", name, stage, trimmedLog);
}

namespace {

std::string infoLog(GLuint object, bool program) {
  GLint len = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  // Zero-filled and longer than the log, so the text is terminated even when the driver reports a
  // length of 0.
  std::vector<char> buf(static_cast<size_t>(std::max(len, 1)) + 1, '\0');
  if (program)
    glGetProgramInfoLog(object, len, nullptr, buf.data());
  else
    glGetShaderInfoLog(object, len, nullptr, buf.data());
  return std::string(buf.data());
}

// Returns a shader the caller must delete, or 0 with error filled in and nothing left to delete.
GLuint compile(GLenum stage, const std::string& name, const std::string& body, bool gles, const std::string& defines,
               std::string& error) {
  const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
  std::string full = shaderPrefix(gles, defines) + body;
  GLuint s = glCreateShader(stage);
  const char* src = full.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = describeCompileError(name, stageName, body, infoLog(s, false));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program::~Program() {
  // A program that was not built makes no GL call here, so it can be destroyed without a context.
  if (id_) glDeleteProgram(id_);
}

bool Program::build(const std::string& name, const std::string& vs, const std::string& fs, bool gles,
                    std::string* errorOut, const std::string& defines, const char* captureVarying) {
  // A rebuild drops the old program first, along with its cached locations, which mean nothing in
  // a new one. After a failed rebuild ok() is therefore false.
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  locations_.clear();
  name_ = name;
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  GLuint v = compile(GL_VERTEX_SHADER, name, vs, gles, defines, error);
  // Skipped when the vertex stage failed, so error keeps that stage's message.
  GLuint f = v ? compile(GL_FRAGMENT_SHADER, name, fs, gles, defines, error) : 0;
  if (v && f) {
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // The outputs to capture take effect at link time, so they must be named before glLinkProgram.
    if (captureVarying) glTransformFeedbackVaryings(p, 1, &captureVarying, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok)
      id_ = p;
    else {
      error = fmt::format("shader '{}' failed to link: {}", name, infoLog(p, true));
      glDeleteProgram(p);
    }
  }
  // Shaders still attached to a linked program are just marked here; GL frees them along with it.
  if (v) glDeleteShader(v);
  if (f) glDeleteShader(f);
  if (!id_) {
    log::error("Renderer: {}", error);
    if (errorOut) *errorOut = error;
    return false;
  }
  // A launch's first frame waits for its shaders: the debug log shows what each one cost.
  log::debug("Renderer: shader '{}' built in {:.1f} ms", name,
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  return true;
}

// A missing uniform is cached as -1 as well. GL ignores writes to -1, so setting a uniform the
// compiler removed does nothing.
GLint Program::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = id_ ? glGetUniformLocation(id_, uniform) : -1;
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace platform::gl
