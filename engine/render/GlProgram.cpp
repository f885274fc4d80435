/*
 * Compiles the two shader stages and links them into one program; each failure path deletes what
 * it had made and returns 0.
 */
#include "engine/render/Gl.h"  // before any other GL header

#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

GLuint compile(GLenum kind, const std::string& source, std::string_view owner) {
  const GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::error("A shader of the {} did not compile: {}", owner, log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned buildGlProgram(const std::string& vertexSource, const std::string& fragmentSource,
                        std::string_view owner) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, owner);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, owner);
  // Both stages are compiled before either result is looked at, so one attempt logs the errors of
  // both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // While attached, the shaders are only marked for deletion here; GL frees them once the program
  // that holds them is gone.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::error("A shader program of the {} did not link: {}", owner, log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace engine
