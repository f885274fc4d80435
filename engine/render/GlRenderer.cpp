/*
 * Draws a camera's pass with OpenGL: opaque surfaces, then the sky, transparent surfaces and
 * particles, with the lists taken in the order given. Neighbouring surfaces that match become one
 * instanced draw, their matrices and tints streamed through shared buffers. Meshes, textures and
 * surface shader variants are made on first use and cached; weak references show when a mesh or
 * texture has been freed, and collectGarbage then drops its GL objects. Everything needs a current
 * GL context, and a window or target must be bound before drawPass.
 */
#include "engine/render/GlRenderer.h"
#include "engine/render/GlProgram.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Shaders.h"

namespace engine {
namespace {

// Three groups of four: position and size, colour, velocity and stretch. The attribute setup in
// build and the packing in drawParticles must both keep to this layout.
constexpr int kFloatsPerParticle = 12;

// GLSL wants the version line first, so the defines go between the header and the shader's own
// text. Both stages get the same defines, which keeps their inputs and outputs matched.
unsigned link(std::string_view vertex, std::string_view fragment, bool gles,
              const std::string& defines = {}) {
  const std::string header =
      gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  return buildGlProgram(header + defines + std::string(vertex), header + defines + std::string(fragment),
                        "renderer");
}

// Replaces the buffer's contents from its start and leaves it bound to GL_ARRAY_BUFFER. For
// example, 5000 bytes get a store of 8192, and a later 3000 bytes keep that size. `capacity` is
// the record for this one buffer and must not be shared with another.
void uploadStream(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // The store only grows, to the busiest moment so far, so the driver keeps reusing one size.
  if (bytes > capacity) capacity = std::bit_ceil(bytes);
  // Orphan the old store so the driver need not wait for draws still reading it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// GL takes an offset into the bound buffer through a pointer parameter, so the number is passed as
// a pointer and is not a real address.
const void* offsetOf(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Fills one of a mesh's buffers. A mesh that never changes gets a buffer of its size; one
// edited since it was drawn, or marked as changing often (a 3D text whose number grows a
// digit), gets room to spare, so it keeps its buffer's size while it changes a little.
void fillMeshBuffer(GLenum target, std::size_t& capacity, std::size_t bytes, const void* data, bool roomy) {
  constexpr std::size_t kLeastRoom = 4096;  // bytes: a few dozen glyphs of a 3D text
  if (!roomy) {
    capacity = bytes;
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    return;
  }
  // A first roomy fill of 1000 bytes gets 4096 and one of 5000 gets 8192. A mesh first stored at
  // its exact size keeps that size until an edit outgrows it.
  if (bytes > capacity) capacity = std::bit_ceil(std::max(bytes, kLeastRoom));
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// What the surface shader needs to find a pixel's distance from the camera from its window
// position and depth alone (see the fog in Shaders.cpp), scaled by the fog's density.
struct FogReach {
  // Perspective sets only x, which times clip w gives the scaled view depth. Orthographic sets y
  // and z: window depth times y, plus z, gives the same quantity.
  Vec3 depth{0.0f};
  // x and y scale a window position, z and w shift it. Together they undo the viewport and the
  // projection's width and height scaling.
  Vec4 side{0.0f};
};

FogReach fogReach(const Mat4& projection, const Vec4& viewport, float density) {
  const Mat4& p = projection;
  // Rounded just as drawPass rounds the viewport, so window positions are measured from the same
  // corner that GL draws from.
  const float vx = static_cast<float>(std::lround(viewport.x)),
              vy = static_cast<float>(std::lround(viewport.y));
  // At least one pixel, since a viewport that rounds to zero would otherwise divide by zero below.
  const float vw = std::max(1.0f, static_cast<float>(std::lround(viewport.z)));
  const float vh = std::max(1.0f, static_cast<float>(std::lround(viewport.w)));
  FogReach r;
  if (p[3][3] == 0.0f) {
    // Perspective: clip w is the view depth.
    r.depth = Vec3(density / p[2][3], 0.0f, 0.0f);
  } else {
    // Orthographic: w is 1 and the depth is linear in the window depth (0..1).
    r.depth = Vec3(0.0f, density * 2.0f / p[2][2], density * (-1.0f - p[3][2]) / p[2][2]);
  }
  // With a viewport 800 wide starting at 0, pixel 400 gives 2 * 400 / 800 - 1 = 0, the middle, and
  // pixel 800 gives 1. Dividing by p[0][0] turns that into a sideways amount: per unit of depth in
  // perspective, in view units in orthographic.
  r.side = density * Vec4(2.0f / (vw * p[0][0]), 2.0f / (vh * p[1][1]), (-2.0f * vx / vw - 1.0f) / p[0][0],
                          (-2.0f * vy / vh - 1.0f) / p[1][1]);
  return r;
}

}  // namespace

// Asks GL once per name and remembers the answer. A uniform the program does not use is remembered
// as -1, which the glUniform calls ignore, so callers may set values that a given variant lacks.
int GlRenderer::Program::at(const char* name) {
  const auto it = uniforms.find(name);
  if (it != uniforms.end()) return it->second;
  const int loc = glGetUniformLocation(id, name);
  uniforms.emplace(name, loc);
  return loc;
}

// Returns null when a needed shader does not build. The half-made renderer is then destroyed as
// usual, which works because GL ignores deletion of the name 0.
std::unique_ptr<GlRenderer> GlRenderer::create(bool gles) {
  auto r = std::unique_ptr<GlRenderer>(new GlRenderer());
  if (!r->build(gles)) return nullptr;
  return r;
}

// Returns the program for a set of feature bits, building it the first time it is asked for. A
// failure is remembered, so a broken variant is compiled and logged once rather than at each draw;
// callers must handle null.
GlRenderer::Program* GlRenderer::surfaceVariant(unsigned features) {
  Program& p = surfaces_[features];
  if (p.id) return &p;
  if (surfaceFailed_[features]) return nullptr;
  std::string defines;
  if (features & kLit) defines += "#define LIT\n";
  if (features & kTexture) defines += "#define TEXTURE\n";
  if (features & kLamps) defines += "#define LAMPS\n";
  if (features & kFog) defines += "#define FOG\n";
  if (features & kTint) defines += "#define TINT\n";
  p.id = link(shaders::kSurfaceVertex, shaders::kSurfaceFragment, gles_, defines);
  if (!p.id) {
    surfaceFailed_[features] = true;
    return nullptr;
  }
  // A program keeps its uniform values, so the sampler's unit is set once here. This leaves the
  // new program in use, which does no harm in drawSurfaces: a variant just built cannot be the one
  // it already has bound, so it calls glUseProgram itself.
  glUseProgram(p.id);
  glUniform1i(p.at("uTexture"), 0);
  return &p;
}

bool GlRenderer::build(bool gles) {
  gles_ = gles;
  sky_.id = link(shaders::kSkyVertex, shaders::kSkyFragment, gles);
  skyPanorama_.id = link(shaders::kSkyVertex, shaders::kSkyFragment, gles, "#define PANORAMA\n");
  particle_.id = link(shaders::kParticleVertex, shaders::kParticleFragment, gles);
  particleTextured_.id =
      link(shaders::kParticleVertex, shaders::kParticleFragment, gles, "#define TEXTURE\n");
  stretch_.id = link(shaders::kStretchVertex, shaders::kStretchFragment, gles);
  // The plainest lit variant proves the surface shaders build here.
  if (!sky_.id || !skyPanorama_.id || !particle_.id || !particleTextured_.id || !stretch_.id ||
      !surfaceVariant(kLit))
    return false;
  glUseProgram(stretch_.id);
  glUniform1i(stretch_.at("uScene"), 0);
  glUseProgram(skyPanorama_.id);
  glUniform1i(skyPanorama_.at("uPanorama"), 0);
  glUseProgram(particleTextured_.id);
  glUniform1i(particleTextured_.at("uTexture"), 0);

  // A single white pixel that textureFor hands out when a material has no texture.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter needs mipmaps, and without them this one-level texture would
  // count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &tintBuffer_);
  // The sky and the stretched scene are drawn without vertex attributes, but a core profile still
  // demands a bound vertex array.
  glGenVertexArrays(1, &emptyVao_);

  // One quad, its corners drawn as a strip, shared by every particle.
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &quadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  // Each particle takes 48 bytes, with its attributes at offsets 0, 16 and 32. The divisor of 1
  // steps them once per particle instead of once per corner. drawParticles moves the pointers for
  // each emitter but relies on the enabling and divisors set here.
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, kFloatsPerParticle * sizeof(float),
                          offsetOf((a - 1) * 4 * sizeof(float)));
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);

  GLint maxRb = 4096, maxView[2] = {4096, 4096};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRb);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxView);
  // The smallest of the three limits is applied to both width and height, so any size bindTarget
  // accepts fits both the storage and the viewport.
  maxTarget_ = std::min({maxRb, maxView[0], maxView[1]});

  glFrontFace(GL_CW);  // the meshes are wound clockwise seen from the front

  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString can return null, and a string_view must not be built from that.
  const std::string_view name = renderer ? renderer : "";
  for (std::string_view cpu : {"llvmpipe", "softpipe", "SwiftShader"})
    if (name.find(cpu) != std::string_view::npos) software_ = true;
  return true;
}

// The GL context must still be current here, since the GL objects are deleted directly.
GlRenderer::~GlRenderer() {
  if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &tintBuffer_);
  glDeleteBuffers(1, &quadBuffer_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  for (Target* t : {&capture_, &scene_}) {
    if (!t->fbo) continue;
    glDeleteFramebuffers(1, &t->fbo);
    // The colour attachment is a texture for a sampled target and a renderbuffer otherwise. The
    // choice must match bindTarget, because the two kinds of name are deleted by different calls.
    if (t->sampled)
      glDeleteTextures(1, &t->color);
    else
      glDeleteRenderbuffers(1, &t->color);
    glDeleteRenderbuffers(1, &t->depth);
  }
  for (Program& p : surfaces_)
    if (p.id) glDeleteProgram(p.id);
  for (Program* p : {&sky_, &skyPanorama_, &particle_, &particleTextured_, &stretch_})
    if (p->id) glDeleteProgram(p->id);
}

void GlRenderer::bindWindow(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

// Binds a target, making its GL objects on first use and its storage again whenever the size
// changes. A size that is zero, negative or above the limit returns false with the current binding
// untouched; an incomplete target returns false with the window bound.
bool GlRenderer::bindTarget(Target& t, int width, int height) {
  if (width > maxTarget_ || height > maxTarget_ || width <= 0 || height <= 0) return false;
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    if (t.sampled)
      glGenTextures(1, &t.color);
    else
      glGenRenderbuffers(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  if (width != t.width || height != t.height) {
    if (t.sampled) {
      glBindTexture(GL_TEXTURE_2D, t.color);
      // Unsized with BGRA on desktop GL, so the driver keeps the window's own byte order and a
      // software renderer can copy the picture onto the window on its fast path.
      if (gles_)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    } else {
      glBindRenderbuffer(GL_RENDERBUFFER, t.color);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // Asked only when the target is made: a status query each frame can stall the driver.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::error("A drawing target of {}x{} pixels could not be made", width, height);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      t.width = t.height = 0;  // tried again next time
      return false;
    }
    t.width = width;
    t.height = height;
  }
  glViewport(0, 0, width, height);
  return true;
}

bool GlRenderer::bindCaptureTarget(int width, int height) { return bindTarget(capture_, width, height); }

bool GlRenderer::bindSceneTarget(int width, int height) { return bindTarget(scene_, width, height); }

// Stretches the scene target over the whole window. The scene target must have been made by a
// successful bindSceneTarget first, as its width and height are divisors below.
void GlRenderer::showSceneTarget(int windowWidth, int windowHeight) {
  // One textured rectangle rather than a framebuffer blit: a software renderer copies a plain
  // texture-to-screen rectangle on its fast path, where its blit takes the general one.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glUseProgram(stretch_.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.color);
  // A whole-number stretch (half size on the cheapest level) copies each pixel to a square
  // block, crisp and cheaper to fill; any other would be uneven without filtering.
  const bool whole = windowWidth % scene_.width == 0 && windowHeight % scene_.height == 0 &&
                     windowWidth / scene_.width == windowHeight / scene_.height;
  // A 960x540 scene in a 1920x1080 window stretches by 2 both ways and uses GL_NEAREST. A 1280x720
  // scene leaves a remainder of 640 in width, so it uses GL_LINEAR.
  const GLint filter = whole ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindVertexArray(emptyVao_);
  // Two triangles, with no vertex buffer behind them: the bound vertex array has no attributes
  // enabled.
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

// Reads from whichever framebuffer is bound, so the caller binds the wanted one first. GL returns
// the bottom row first, and the call waits until the drawing before it is finished.
std::shared_ptr<Texture> GlRenderer::readPixels(int width, int height) {
  auto t = std::make_shared<Texture>(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, t->mutableBytes().data());
  return t;
}

// Returns the mesh's GL copy, uploading it when it is new or its version has moved on. The cache
// is keyed by address, so the weak reference is needed to tell a mesh from a later one at the same
// place. After an upload no vertex array is bound, so the caller binds the one it gets.
GlRenderer::GpuMesh* GlRenderer::meshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  // A different mesh at the address of a freed one is uploaded afresh.
  const bool sameMesh = g.vao && !g.source.expired() && g.source.lock() == mesh;
  // Without this, a new mesh at version 3 that reuses the address of a freed one at version 3
  // would be drawn with the old shape.
  if (g.vao && !sameMesh) g.version = ~0ull;
  if (g.vao && g.version == mesh->version()) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  g.source = mesh;
  g.version = mesh->version();
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // Getting here with the same mesh means it was uploaded before and has been edited since.
  const bool roomy = sameMesh || mesh->changesOften;
  fillMeshBuffer(GL_ARRAY_BUFFER, g.vertexBytes, mesh->vertices.size() * sizeof(Vertex),
                 mesh->vertices.data(), roomy);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetOf(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetOf(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetOf(offsetof(Vertex, uv)));
  // The vertex array records the index buffer binding, so this must happen while g.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  fillMeshBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBytes, mesh->indices.size() * sizeof(std::uint32_t),
                 mesh->indices.data(), roomy);
  // Attributes 3 to 6 are the four columns of the instance matrix. Only their enabling and
  // divisors are fixed here; drawSurfaces sets the pointers, as they depend on where a run starts.
  for (GLuint a = 3; a <= 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return &g;
}

// Works on the texture bound to GL_TEXTURE_2D, so the caller binds it first.
void GlRenderer::applyFiltering(const Texture& texture, GpuTexture& g) const {
  // Recorded even for a texture that does not follow the quality level; otherwise textureFor would
  // see a difference and apply the filters again at each use.
  g.filtering = filtering_;
  const TextureFiltering f = texture.followsQuality ? filtering_ : TextureFiltering::Trilinear;
  const bool smooth = texture.filter == TextureFilter::Linear && f != TextureFiltering::Point;
  GLint minify = GL_NEAREST;
  // Only trilinear reads the mipmaps. The other modes sample the full-size picture, and textures
  // without linear filtering never get mipmaps in textureFor.
  if (smooth) minify = f == TextureFiltering::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

// Returns the GL name of a texture, uploading it if it is new or changed. An up-to-date texture is
// returned without being bound, so callers bind the result themselves. Any binding done here lands
// on the active texture unit, which is why callers select unit 0 beforehand.
unsigned GlRenderer::textureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white_;
  GpuTexture& g = textures_[texture.get()];
  // A different texture at a freed one's address is made to look out of date, as with meshes.
  if (g.id && (g.source.expired() || g.source.lock() != texture)) g.version = ~0ull;
  if (g.id && g.version == texture->version()) {
    if (g.filtering != filtering_) {
      glBindTexture(GL_TEXTURE_2D, g.id);
      applyFiltering(*texture, g);
    }
    return g.id;
  }
  if (!g.id) glGenTextures(1, &g.id);
  g.source = texture;
  g.version = texture->version();
  glBindTexture(GL_TEXTURE_2D, g.id);
  // Unpack settings are context state, so they are set before the upload to have the rows read as
  // tightly packed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->bytes().data());
  const bool linear = texture->filter == TextureFilter::Linear;
  if (linear) glGenerateMipmap(GL_TEXTURE_2D);
  // A full chain of mipmaps adds a third.
  const std::size_t pixels =
      static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height());
  // A 256x256 linear texture counts 262144 bytes plus 87381 for its mipmaps, 349525 in all.
  g.bytes = pixels * 4 + (linear ? pixels * 4 / 3 : 0);
  applyFiltering(*texture, g);
  const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.id;
}

// Frees the GL copies of meshes and textures that nothing owns any more; until it runs, their GPU
// memory stays in use. Pointers obtained from meshFor must not be kept across this call, since
// entries are erased.
void GlRenderer::collectGarbage() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Adds up the sizes recorded at upload, without asking GL. A 1920x1080 target, for example, counts
// 16588800 bytes.
GpuBytes GlRenderer::gpuBytes() const {
  GpuBytes out;
  for (const auto& [key, m] : meshes_) out.meshes += m.vertexBytes + m.indexBytes;
  for (const auto& [key, t] : textures_) out.textures += t.bytes;
  out.textures += 4;  // the white picture of untextured materials
  out.streams = instanceBytes_ + tintBytes_ + particleBytes_ + sizeof(float) * 8;  // and the particles' quad
  for (const Target* t : {&capture_, &scene_})
    out.targets += static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) *
                   8;  // RGBA8 + depth24/stencil8
  return out;
}

// Puts a fence behind the frame's commands for waitForLastFrame to wait on. An older fence nobody
// waited for is replaced, so at most one exists.
void GlRenderer::endFrame() {
  if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
  frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();  // hands the frame's last part over now, so it is drawn while the next is prepared
}

// Blocks until the GPU has passed the fence set by endFrame, or for one second at most. The fence
// is dropped even after a timeout, so one slow frame is waited for only once, and a second call
// returns at once. The warning is logged a single time.
void GlRenderer::waitForLastFrame() {
  if (!frameFence_) return;
  constexpr GLuint64 kSecond = 1'000'000'000;
  const GLenum result =
      glClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
  if (result == GL_TIMEOUT_EXPIRED && !slowFrameWarned_) {
    Log::warning("The GPU took more than a second over a frame; drawing goes on without waiting for it");
    slowFrameWarned_ = true;
  }
  glDeleteSync(static_cast<GLsync>(frameFence_));
  frameFence_ = nullptr;
}

// Sets culling, blending and depth writing together. Blended modes still test depth but do not
// write it, so they cannot hide what is drawn after them. The depth mask may therefore stay off
// afterwards, and drawPass turns it back on.
void GlRenderer::setBlend(BlendMode mode, bool twoSided) {
  if (twoSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  switch (mode) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::Transparent:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage builds up properly: 0.5 drawn over 0.5 gives
      // 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

// Gives a program the camera, light and fog values, once per pass: the program keeps them, and the
// stamp tells whether they are this pass's. The program must already be in use, since glUniform
// calls act on the current one.
void GlRenderer::setPassUniforms(Program& p, const CameraPass& pass) {
  if (p.passStamp == passStamp_) return;
  p.passStamp = passStamp_;
  const Lighting& l = pass.lighting;
  glUniformMatrix4fv(p.at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glUniform3fv(p.at("uAmbient"), 1, glm::value_ptr(l.ambient));
  glUniform3fv(p.at("uSunDirection"), 1, glm::value_ptr(l.sunDirection));
  glUniform3fv(p.at("uSunColor"), 1, glm::value_ptr(l.sunColor));
  glUniform1i(p.at("uLampCount"), l.lampCount);
  if (l.lampCount > 0) {
    glUniform4fv(p.at("uLampPosition"), l.lampCount, glm::value_ptr(l.lampPosition[0]));
    glUniform4fv(p.at("uLampColor"), l.lampCount, glm::value_ptr(l.lampColor[0]));
    glUniform4fv(p.at("uLampDirection"), l.lampCount, glm::value_ptr(l.lampDirection[0]));
  }
  glUniform4fv(p.at("uFog"), 1, glm::value_ptr(pass.fog));
  // fog.w is the density. At zero drawSurfaces picks variants without fog, so the reach values are
  // not needed.
  if (pass.fog.w > 0.0f) {
    const FogReach reach = fogReach(pass.projection, pass.viewport, pass.fog.w);
    glUniform3fv(p.at("uFogDepth"), 1, glm::value_ptr(reach.depth));
    glUniform4fv(p.at("uFogSide"), 1, glm::value_ptr(reach.side));
  }
}

void GlRenderer::useSurfaceMaterial(Program& p, const Material& m) {
  const Color c = m.color;
  glUniform4f(p.at("uColor"), c.r, c.g, c.b, m.blend == BlendMode::Opaque ? 1.0f : c.a);
  const Vec2 scale = m.textureScale(), offset = m.textureOffset();
  glUniform4f(p.at("uUvTransform"), scale.x, scale.y, offset.x, offset.y);
  // The unit is chosen before textureFor runs, because that call may itself bind a texture.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textureFor(m.mainTexture()));
  setBlend(m.blend, m.twoSided);
}

namespace {

// The colour a material paints with; alpha counts only when it blends.
Vec4 paintOf(const Material& m) {
  const Color c = m.color;
  return {c.r, c.g, c.b, m.blend == BlendMode::Opaque ? 1.0f : c.a};
}

// Two materials that draw the same way but for their colour.
bool alikeButColour(const Material& a, const Material& b) {
  // Alpha may differ along with the colour, because paintOf puts both into the tint.
  return a.shading == b.shading && a.blend == b.blend && a.twoSided == b.twoSided &&
         a.mainTexture() == b.mainTexture() && a.textureScale() == b.textureScale() &&
         a.textureOffset() == b.textureOffset();
}

}  // namespace

// Draws the list in its given order, joining only neighbours: with batching, the shapes A A B A
// take three draws, so how the list is sorted decides how well it batches. All matrices are
// uploaded once in list order, and each draw reads its own stretch of them. With tinting,
// neighbours whose materials differ only in colour join too.
void GlRenderer::drawSurfaces(std::vector<SurfaceDraw>& items, bool batching, bool tinting,
                              const CameraPass& pass, RenderStats& stats) {
  if (items.empty()) return;
  instances_.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) instances_[i] = *items[i].model;
  uploadStream(instanceBuffer_, instanceBytes_, instances_.data(), instances_.size() * sizeof(Mat4));
  bool tintsUploaded = false;

  const Material* boundMaterial = nullptr;
  Program* bound = nullptr;
  std::size_t i = 0;
  while (i < items.size()) {
    const SurfaceDraw& first = items[i];
    const Material& material = **first.material;
    // The run covers items i up to but not including end; without batching it is a single item.
    std::size_t end = i + 1;
    bool tinted = false;
    if (batching) {
      auto sameShape = [&](const SurfaceDraw& d) {
        // The lamps flag must match because it helps choose the shader variant, and a draw has
        // only one.
        return d.mesh->get() == first.mesh->get() && d.submesh == first.submesh && d.lamps == first.lamps;
      };
      while (end < items.size() && sameShape(items[end])) {
        const Material* m = items[end].material->get();
        if (m != &material) {
          // Compared with the run's first material rather than the previous one, so the whole run
          // shares its blending, texture and shading. Red, red and blue copies of one shape become
          // one tinted draw of three.
          if (!tinting || !alikeButColour(*m, material)) break;
          tinted = true;
        }
        ++end;
      }
    }
    const std::shared_ptr<Mesh>& mesh = *first.mesh;
    unsigned features = 0;
    if (material.shading == Shading::Lit) features |= kLit;
    if (material.shading == Shading::Lit && first.lamps) features |= kLamps;
    if (material.mainTexture()) features |= kTexture;
    // Additive surfaces glow through fog rather than turning grey.
    if (pass.fog.w > 0.0f && material.blend != BlendMode::Additive) features |= kFog;
    if (tinted) features |= kTint;
    Program* program = surfaceVariant(features);
    // A variant that failed to build costs only this run, which is skipped and left out of the
    // statistics.
    if (!program) {
      i = end;
      continue;
    }
    if (program != bound) {
      glUseProgram(program->id);
      setPassUniforms(*program, pass);
      bound = program;
      // Material uniforms belong to a program, so the same material has to be set again after a
      // switch.
      boundMaterial = nullptr;
    }
    GpuMesh* g = meshFor(mesh);
    if (&material != boundMaterial) {
      useSurfaceMaterial(*program, material);
      boundMaterial = &material;
    }
    glBindVertexArray(g->vao);
    // Bound after meshFor, which may have bound the mesh's own vertex buffer. The pointers below
    // take whichever buffer is bound when they are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Each column is 16 bytes of a 64-byte matrix. For a run starting at item 10, column 2 begins
    // at 10 * 64 + 2 * 16 = 672.
    for (GLuint a = 0; a < 4; ++a)
      glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            offsetOf(i * sizeof(Mat4) + a * sizeof(Vec4)));
    if (tinted) {
      // Filled at the first tinted run, so lists without one pay nothing. It covers the whole
      // list, so index i is right for later runs too.
      if (!tintsUploaded) {
        tints_.resize(items.size());
        for (std::size_t k = 0; k < items.size(); ++k) tints_[k] = paintOf(**items[k].material);
        uploadStream(tintBuffer_, tintBytes_, tints_.data(), tints_.size() * sizeof(Vec4));
        tintsUploaded = true;
      }
      glBindBuffer(GL_ARRAY_BUFFER, tintBuffer_);
      glEnableVertexAttribArray(7);
      glVertexAttribDivisor(7, 1);
      glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), offsetOf(i * sizeof(Vec4)));
    }
    const Submesh part = mesh->submesh(first.submesh);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                            offsetOf(part.firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(end - i));
    // The mesh's other draws take their colour from the material again.
    if (tinted) glDisableVertexAttribArray(7);
    ++stats.drawCalls;
    // 36 indices drawn for 5 objects count as 36 / 3 * 5 = 60 triangles.
    stats.triangles += static_cast<int>(part.indexCount / 3 * (end - i));
    // A software renderer starts on its tiles only when it is handed the work: give it each
    // band as it is sent, so its threads draw the near band while this one sends the next.
    if (software_ && end < items.size() && items[end].band != items[end - 1].band) glFlush();
    stats.objects += static_cast<int>(end - i);
    i = end;
  }
}

// Paints the sky with the material's picture if the pass asks for one and the material has it,
// otherwise with the plain sky program. It relies on the depth the opaque surfaces left behind and
// writes none itself.
void GlRenderer::drawSky(const CameraPass& pass, RenderStats& stats) {
  const Material& m = *pass.sky;
  const auto panorama = pass.skyPicture ? m.mainTexture() : nullptr;
  Program& p = panorama ? skyPanorama_ : sky_;
  glUseProgram(p.id);
  const Mat4 inv = glm::inverse(pass.viewProjection);
  glUniformMatrix4fv(p.at("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(p.at("uCameraPosition"), 1, glm::value_ptr(pass.position));
  // Takes a named colour from the material, or the fallback when the material does not define it.
  auto colour = [&](const char* uniform, std::string_view name, Color fallback) {
    const Color c = m.hasColor(name) ? m.getColor(name) : fallback;
    glUniform3f(p.at(uniform), c.r, c.g, c.b);
  };
  colour("uSkyColor", "_SkyColor", Color::bytes(90, 150, 230));
  colour("uHorizonColor", "_HorizonColor", Color::bytes(200, 225, 245));
  colour("uGroundColor", "_GroundColor", Color::bytes(110, 110, 100));
  glUniform4f(p.at("uTint"), m.color.r, m.color.g, m.color.b, 1.0f);
  if (panorama) {
    // The angle is held in degrees; its cosine and sine are worked out once here.
    const float turn = glm::radians(m.getFloat(Material::kRotation));
    glUniform2f(p.at("uRotation"), std::cos(turn), std::sin(turn));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureFor(panorama));
  }
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // A cleared depth buffer holds 1, so a fragment at depth 1 would fail GL_LESS. The usual test is
  // restored right after the draw for the surfaces that follow.
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
  ++stats.drawCalls;
}

// Packs the particles of all emitters into one array, then draws each emitter's share of it. Both
// loops must walk the list in the same order and see the same particle counts. Each emitter needs
// a material, as it is dereferenced without a check.
void GlRenderer::drawParticles(std::vector<ParticleDraw>& items, const CameraPass& pass, RenderStats& stats) {
  if (items.empty()) return;
  glBindVertexArray(particleVao_);
  glDisable(GL_CULL_FACE);

  // Every emitter's particles go into one upload; each emitter is then one instanced draw.
  std::size_t total = 0;
  for (const ParticleDraw& d : items) total += d.emitter->particles().size();
  particleData_.resize(total * kFloatsPerParticle);
  std::size_t at = 0;
  for (const ParticleDraw& d : items) {
    const ParticleEmitter& e = *d.emitter;
    const ParticleSettings& s = e.settings;
    // Particles kept in world space need no transform; the others move with their emitter's
    // object.
    const Mat4 toWorld = s.worldSpace ? Mat4(1.0f) : e.transform().localToWorld();
    for (const Particle& p : e.particles()) {
      // Share of life spent, from 0 to 1. At age 1 of 4 it is 0.25, so a size going from 1 to 3 is
      // 1 + 2 * 0.25 = 1.5.
      const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      const Vec3 pos = Vec3(toWorld * Vec4(p.position, 1.0f));
      // With w at 0 the velocity is turned and scaled by the object but not shifted by its
      // position.
      const Vec3 vel = Vec3(toWorld * Vec4(p.velocity, 0.0f));
      const Color c = lerp(s.startColor, s.endColor, t);
      float* out = &particleData_[at];
      out[0] = pos.x, out[1] = pos.y, out[2] = pos.z, out[3] = s.startSize + (s.endSize - s.startSize) * t;
      out[4] = c.r, out[5] = c.g, out[6] = c.b, out[7] = c.a;
      out[8] = vel.x, out[9] = vel.y, out[10] = vel.z, out[11] = s.stretch;
      at += kFloatsPerParticle;
    }
  }
  uploadStream(particleBuffer_, particleBytes_, particleData_.data(), particleData_.size() * sizeof(float));

  // Index of the current emitter's first particle. After an emitter of 100, the next starts at
  // float 1200, which is byte 4800.
  std::size_t first = 0;
  Program* bound = nullptr;
  for (const ParticleDraw& d : items) {
    const std::size_t count = d.emitter->particles().size();
    const Material& m = *d.emitter->material;
    const auto tex = m.mainTexture();
    Program& p = tex ? particleTextured_ : particle_;
    if (&p != bound) {
      glUseProgram(p.id);
      // The same stamp as in setPassUniforms: camera values are sent once per program and pass.
      if (p.passStamp != passStamp_) {
        p.passStamp = passStamp_;
        glUniformMatrix4fv(p.at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
        glUniform3fv(p.at("uCameraRight"), 1, glm::value_ptr(pass.right));
        glUniform3fv(p.at("uCameraUp"), 1, glm::value_ptr(pass.up));
        glUniform3fv(p.at("uCameraPosition"), 1, glm::value_ptr(pass.position));
      }
      bound = &p;
    }
    glUniform4f(p.at("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    if (tex) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, textureFor(tex));
    }
    // An opaque material is blended as transparent here, so the particles' alpha still counts and
    // they write no depth.
    setBlend(m.blend == BlendMode::Opaque ? BlendMode::Transparent : m.blend, true);
    for (GLuint a = 1; a <= 3; ++a)
      glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, kFloatsPerParticle * sizeof(float),
                            offsetOf((first * kFloatsPerParticle + (a - 1) * 4) * sizeof(float)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.particles += static_cast<int>(count);
    first += count;
  }
}

// Clears the camera's viewport as asked and draws its lists into the bound framebuffer. State that
// other drawing may have changed is set again at the start.
void GlRenderer::drawPass(const CameraPass& pass, std::vector<SurfaceDraw>& opaque,
                          std::vector<SurfaceDraw>& transparent, std::vector<ParticleDraw>& particles,
                          bool batching, RenderStats& stats) {
  const Vec4 v = pass.viewport;
  const auto x = static_cast<GLint>(std::lround(v.x)), y = static_cast<GLint>(std::lround(v.y));
  const auto w = static_cast<GLsizei>(std::lround(v.z)), h = static_cast<GLsizei>(std::lround(v.w));
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport but obeys the scissor, so without this a camera covering part of
  // the screen would wipe all of it.
  glScissor(x, y, w, h);
  // glClear also obeys the write masks; with depth writing left off, the depth buffer would keep
  // its old contents.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (pass.clear) {
    case ClearMode::Skybox:
      // The sky paints every pixel nothing else covers. A software renderer would only pay to
      // fill them first; a phone's tiled GPU wants the clear, so it need not reload its tiles.
      if (software_ && pass.sky) {
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      }
      [[fallthrough]];
    case ClearMode::SolidColor:
      glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearMode::Nothing: break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);  // again: an overlay drawn since may have changed it

  // Makes the uniforms of every program count as out of date, so it must come before the first
  // draw of the pass.
  ++passStamp_;
  drawSurfaces(opaque, batching, false, pass, stats);
  // After the opaque surfaces, so the depth test spares the pixels they cover, and before the
  // transparent ones, which have to blend over the sky.
  if (pass.clear == ClearMode::Skybox && pass.sky) drawSky(pass, stats);
  drawSurfaces(transparent, batching, true, pass, stats);
  drawParticles(particles, pass, stats);

  // Transparent surfaces and particles leave depth writing off and blending on, so both are put
  // back for whatever draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  ++stats.cameras;
}

}  // namespace engine
