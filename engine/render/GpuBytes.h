#pragma once
// What our own GPU objects hold, in bytes, as we asked the driver for them: meshes, pictures,
// the buffers refilled each frame and the offscreen targets. The driver's own copies, compiled
// shaders and bookkeeping are not in it. A ride that keeps placing and removing things should
// see these figures settle, not climb.

#include <cstddef>

namespace engine {

struct GpuBytes {
  std::size_t meshes = 0;    // vertex and index buffers of models
  std::size_t textures = 0;  // pictures (mipmaps included) and glyph atlases
  std::size_t streams = 0;   // buffers refilled each frame: instances, particles, interface geometry
  std::size_t targets = 0;   // offscreen drawing targets (colour and depth)

  std::size_t total() const { return meshes + textures + streams + targets; }
  GpuBytes& operator+=(const GpuBytes& o) {
    meshes += o.meshes;
    textures += o.textures;
    streams += o.streams;
    targets += o.targets;
    return *this;
  }
};

}  // namespace engine
