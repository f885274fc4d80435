#pragma once
// The GL side of the interface: one small program, one vertex and index buffer refilled each
// frame, and the textures of sprites and glyph atlases (uploaded when first drawn and again when
// they change). Draws a UiMesh into whatever framebuffer is bound. Only engine/ui's sources
// include this header; it needs a current GL context (GL 3.3 core or GLES 3.0).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/UiMesh.h"

namespace engine {

class UiPainter {
 public:
  // Null, with the shader log written, when the program cannot be built.
  static std::unique_ptr<UiPainter> create();
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Draws into a viewport of width × height pixels; the mesh's pixels span `space` (the
  // screen it was laid out for). Returns the number of draw calls made.
  int draw(UiMesh& mesh, int width, int height, Vec2 space);
  // Forgets its GL objects without freeing them (their context is already gone).
  void abandon();

 private:
  struct GpuTexture {
    std::weak_ptr<const void> source;
    std::uint64_t version = ~0ull;
    int size = 0;
    unsigned id = 0;
    int lastUsed = 0;
  };
  UiPainter() = default;
  bool build();
  unsigned spriteTexture(const std::shared_ptr<const Texture>& sprite);
  unsigned atlasTexture(const std::shared_ptr<const Font>& font);
  void collectGarbage();

  struct Program {
    unsigned id = 0;
    int screen = -1;
    bool build(const std::string& header, int paint);
  };
  Program programs_[3];  // by UiPaint
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  std::size_t vboCapacity_ = 0, eboCapacity_ = 0;
  std::unordered_map<const void*, GpuTexture> textures_;
  int frame_ = 0;
};

}  // namespace engine
