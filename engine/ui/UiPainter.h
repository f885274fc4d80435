#pragma once
// The GL side of the interface: two small programs (plain, and textured for pictures and
// glyphs alike), a vertex and index buffer per mesh it draws (of which only the stretches that
// differ from what it holds are sent again), and the textures of sprites and glyph atlases
// (uploaded when first drawn and again when they change). Draws a UiMesh into whatever
// framebuffer is bound: opaque batches without blending, texel-exact ones without filtering.
// Only engine/ui's sources include this header; it needs a current GL context (GL 3.3 core or
// GLES 3.0).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuBytes.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class UiPainter {
  struct Key {
    explicit Key() = default;
  };

 public:
  // Null, with the shader log written, when the program cannot be built.
  static std::unique_ptr<UiPainter> create();
  explicit UiPainter(Key) {}
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Draws into a viewport of width × height pixels; the mesh's pixels span `space` (the
  // screen it was laid out for). Returns the number of draw calls made.
  int draw(UiMesh& mesh, int width, int height, Vec2 space);
  // Forgets its GL objects without freeing them (their context is already gone).
  void abandon();
  // Vertex and index uploads made so far (a mesh that did not change is not uploaded).
  int uploads() const { return uploads_; }
  // Bytes of vertices and indices sent so far (what changed, when the amount of geometry did not).
  std::size_t uploadedBytes() const { return uploadedBytes_; }
  // What its buffers and textures hold now.
  GpuBytes gpuBytes() const;

 private:
  struct GpuTexture {
    std::weak_ptr<const void> source;
    std::uint64_t version = ~0ull;
    int size = 0;
    unsigned id = 0;
    int lastUsed = 0;
    std::size_t bytes = 0;
  };
  // One mesh's buffers and a copy of what they hold.
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ebo = 0;
    std::size_t vboCapacity = 0, eboCapacity = 0;  // bytes
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    int lastUsed = 0;
  };
  bool build();
  MeshBuffers* buffersFor(const UiMesh& mesh);
  void upload(MeshBuffers& b, const UiMesh& mesh);
  unsigned spriteTexture(const std::shared_ptr<const Texture>& sprite);
  unsigned atlasTexture(const std::shared_ptr<const Font>& font);
  void collectGarbage();
  void release(MeshBuffers& b);

  struct Program {
    unsigned id = 0;
    int screen = -1;
    bool build(const std::string& header, bool textured);
  };
  Program plain_, textured_;  // textured: pictures, and glyphs as white texels of their coverage
  unsigned nearest_ = 0;      // sampler for texel-exact batches
  std::unordered_map<const UiMesh*, MeshBuffers> buffers_;
  std::unordered_map<const void*, GpuTexture> textures_;
  std::vector<std::uint8_t> coverage_;  // a glyph atlas as RGBA, while it is sent
  int frame_ = 0;
  int uploads_ = 0;
  std::size_t uploadedBytes_ = 0;
};

}  // namespace engine
