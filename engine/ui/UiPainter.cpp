#include <epoxy/gl.h>  // before any other GL header

#include "engine/ui/UiPainter.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// One source for both GL 3.3 core and GLES 3.0 and for both programs; only the first lines
// differ. Plain panels have a program of their own that samples no texture (on a software
// renderer the texture reads are most of the cost of a frame). Pictures and glyphs share the
// other: a glyph atlas is held as white texels whose alpha is the coverage, so a switch between
// a picture and a text is a texture bind, not a program change (which costs a software
// renderer far more on the thread that draws). The colour is an ordinary varying although a
// quad has one: a software renderer fills axis-aligned quads as rectangles (much cheaper to
// set up and bin than two triangles) only when nothing is flat-shaded.
const char* kVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
#if TEXTURED
  fragColor = v_color * texture(u_texture, v_uv);
#else
  fragColor = v_color;
#endif
}
)";

template <typename T>
bool sameContents(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Sends the stretches of `now` that differ from `held` into the bound buffer of `target` (both
// the same length) and brings `held` up to date; returns the bytes sent. Stretches a few
// elements apart go as one, so a moved rectangle costs one call, not one per corner.
template <typename T>
std::size_t sendChanges(GLenum target, std::vector<T>& held, const std::vector<T>& now) {
  constexpr std::size_t kJoin = 32;  // elements
  const std::size_t n = now.size();
  auto differs = [&](std::size_t i) { return std::memcmp(&held[i], &now[i], sizeof(T)) != 0; };
  std::size_t sent = 0;
  std::size_t i = 0;
  while (i < n) {
    if (!differs(i)) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    std::size_t last = i;  // the last differing element of this stretch
    for (std::size_t j = i + 1; j < n && j - last <= kJoin; ++j)
      if (differs(j)) last = j;
    const std::size_t count = last - first + 1;
    glBufferSubData(target, static_cast<GLintptr>(first * sizeof(T)),
                    static_cast<GLsizeiptr>(count * sizeof(T)), now.data() + first);
    std::memcpy(held.data() + first, now.data() + first, count * sizeof(T));
    sent += count * sizeof(T);
    i = last + 1;
  }
  return sent;
}

}  // namespace

std::unique_ptr<UiPainter> UiPainter::create() {
  auto p = std::make_unique<UiPainter>(Key{});
  if (!p->build()) return nullptr;
  return p;
}

bool UiPainter::Program::build(const std::string& header, bool textured) {
  const std::string define = textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n";
  id = buildGlProgram(header + kVertex, header + define + kFragment, "interface");
  if (!id) return false;
  screen = glGetUniformLocation(id, "u_screen");
  glUseProgram(id);
  glUniform1i(glGetUniformLocation(id, "u_texture"), 0);
  glUseProgram(0);
  return true;
}

bool UiPainter::build() {
  const std::string header =
      epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
  if (!plain_.build(header, false) || !textured_.build(header, true)) return false;
  glGenSamplers(1, &nearest_);
  glSamplerParameteri(nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return glGetError() == GL_NO_ERROR;
}

void UiPainter::release(MeshBuffers& b) {
  if (b.vbo) glDeleteBuffers(1, &b.vbo);
  if (b.ebo) glDeleteBuffers(1, &b.ebo);
  if (b.vao) glDeleteVertexArrays(1, &b.vao);
  b = MeshBuffers{};
}

UiPainter::~UiPainter() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [key, b] : buffers_) release(b);
  if (nearest_) glDeleteSamplers(1, &nearest_);
  for (Program* p : {&plain_, &textured_})
    if (p->id) glDeleteProgram(p->id);
}

UiPainter::MeshBuffers* UiPainter::buffersFor(const UiMesh& mesh) {
  MeshBuffers& b = buffers_[&mesh];
  b.lastUsed = frame_;
  if (b.vao) return &b;
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.vbo);
  glGenBuffers(1, &b.ebo);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
  if (glGetError() != GL_NO_ERROR) {
    Log::error("Interface: cannot make its vertex buffers; the interface is not drawn");
    glBindVertexArray(0);
    release(b);
    buffers_.erase(&mesh);
    return nullptr;
  }
  return &b;
}

void UiPainter::upload(MeshBuffers& b, const UiMesh& mesh) {
  // A menu that did not move is not sent again; the VAO is bound, so is its index buffer.
  const bool sameVertices = sameContents(b.vertices, mesh.vertices());
  const bool sameIndices = sameContents(b.indices, mesh.indices());
  if (sameVertices && sameIndices) return;
  ++uploads_;
  // The same amount of geometry as last frame: only the stretches that changed go (a tween
  // moves a few rectangles of a menu that otherwise stands still).
  if (b.vertices.size() == mesh.vertices().size() && b.indices.size() == mesh.indices().size() &&
      !b.vertices.empty()) {
    if (!sameVertices) {
      glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
      uploadedBytes_ += sendChanges(GL_ARRAY_BUFFER, b.vertices, mesh.vertices());
    }
    if (!sameIndices) uploadedBytes_ += sendChanges(GL_ELEMENT_ARRAY_BUFFER, b.indices, mesh.indices());
    return;
  }
  const std::size_t vbytes = mesh.vertices().size() * sizeof(UiVertex);
  const std::size_t ibytes = mesh.indices().size() * sizeof(std::uint32_t);
  // Orphan and refill: the driver need not wait for last frame's draw to finish.
  if (vbytes > b.vboCapacity) b.vboCapacity = vbytes * 2;
  if (ibytes > b.eboCapacity) b.eboCapacity = ibytes * 2;
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vboCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), mesh.vertices().data());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.eboCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.indices().data());
  b.vertices = mesh.vertices();
  b.indices = mesh.indices();
  uploadedBytes_ += vbytes + ibytes;
}

unsigned UiPainter::spriteTexture(const std::shared_ptr<const Texture>& sprite) {
  if (!sprite) return 0;
  GpuTexture& t = textures_[sprite.get()];
  const auto owner = t.source.lock();
  if (owner.get() != static_cast<const void*>(sprite.get())) {  // new, or another sprite at a freed address
    if (t.id) glDeleteTextures(1, &t.id);
    t = GpuTexture{};
    t.source = std::static_pointer_cast<const void>(sprite);
  }
  t.lastUsed = frame_;
  if (t.id && t.version == sprite->version()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width(), sprite->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               sprite->bytes().data());
  t.bytes = static_cast<std::size_t>(sprite->width()) * static_cast<std::size_t>(sprite->height()) * 4;
  const GLint filter = sprite->filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.version = sprite->version();
  return t.id;
}

unsigned UiPainter::atlasTexture(const std::shared_ptr<const Font>& font) {
  if (!font) return 0;
  const GlyphAtlas& atlas = font->atlas();
  GpuTexture& t = textures_[&atlas];
  const auto owner = t.source.lock();
  if (owner.get() != static_cast<const void*>(font.get())) {
    if (t.id) glDeleteTextures(1, &t.id);
    t = GpuTexture{};
    t.source = std::static_pointer_cast<const void>(font);
  }
  t.lastUsed = frame_;
  if (t.id && t.version == atlas.version()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  // White texels with the coverage as alpha: drawn by the pictures' program.
  atlas.toWhiteRgba(coverage_, false);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (t.size != atlas.size()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.size(), atlas.size(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 coverage_.data());
    t.size = atlas.size();
    t.bytes = coverage_.size();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.size(), atlas.size(), GL_RGBA, GL_UNSIGNED_BYTE,
                    coverage_.data());
  }
  t.version = atlas.version();
  return t.id;
}

void UiPainter::collectGarbage() {
  // Textures of pictures and fonts that are gone, or not drawn for a few seconds; buffers of
  // meshes not drawn for as long.
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired() || frame_ - it->second.lastUsed > 300) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (frame_ - it->second.lastUsed > 300) {
      release(it->second);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

GpuBytes UiPainter::gpuBytes() const {
  GpuBytes out;
  for (const auto& [key, t] : textures_) out.textures += t.bytes;
  for (const auto& [key, b] : buffers_) out.streams += b.vboCapacity + b.eboCapacity;
  return out;
}

void UiPainter::abandon() {
  textures_.clear();
  buffers_.clear();
  nearest_ = 0;
  plain_.id = textured_.id = 0;
}

int UiPainter::draw(UiMesh& mesh, int width, int height, Vec2 space) {
  mesh.finish();
  ++frame_;
  if ((frame_ % 120) == 0) collectGarbage();
  if (mesh.empty() || width <= 0 || height <= 0) return 0;
  MeshBuffers* buffers = buffersFor(mesh);
  if (!buffers) return 0;

  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                  blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);
  glBindVertexArray(buffers->vao);
  upload(*buffers, mesh);

  const Vec2 size{space.x > 0.0f ? space.x : static_cast<float>(width),
                  space.y > 0.0f ? space.y : static_cast<float>(height)};
  // Texel-exact batches skip filtering only when a mesh pixel is a framebuffer pixel.
  const bool pixelForPixel = size.x == static_cast<float>(width) && size.y == static_cast<float>(height);
  int calls = 0;
  const Program* program = nullptr;
  int blending = -1;
  unsigned texture = ~0u, sampler = ~0u;
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& b : mesh.batches()) {
    if (b.indexCount == 0) continue;
    Program* const use = b.paint == UiPaint::Plain ? &plain_ : &textured_;
    if (use != program) {
      program = use;
      glUseProgram(program->id);
      glUniform2f(program->screen, size.x, size.y);
    }
    if (const int want = b.opaque ? 0 : 1; want != blending) {
      blending = want;
      if (want)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
    }
    if (b.paint != UiPaint::Plain) {
      const unsigned id = b.paint == UiPaint::Picture ? spriteTexture(b.picture) : atlasTexture(b.font);
      if (id != texture) glBindTexture(GL_TEXTURE_2D, texture = id);
      const unsigned s = b.exact && pixelForPixel ? nearest_ : 0u;
      if (s != sampler) glBindSampler(0, sampler = s);
    }
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
    ++calls;
  }
  if (sampler != ~0u && sampler != 0u) glBindSampler(0, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  return calls;
}

}  // namespace engine
