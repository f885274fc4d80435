#pragma once
// The GL side of the renderer: programs, uploaded meshes and textures, the instance buffers and
// the drawing of one camera's pass. The RenderSystem decides what to draw; this draws it.
// Only engine/render's sources include this header.

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuBytes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class ParticleEmitter;

struct SurfaceDraw {
  const std::shared_ptr<Mesh>* mesh;
  int submesh;
  const std::shared_ptr<Material>* material;
  const Mat4* model;
  float distance;  // metres from the camera, for back-to-front order
  bool lamps;      // inside some lamp's reach: shaded with the lamps, per pixel
  int band = 0;    // opaque parts: which distance band, nearest first
  int batch = 0;   // opaque parts: the order of their batch in its band, by its nearest part
};

struct ParticleDraw {
  const ParticleEmitter* emitter;
  float distance;
};

struct Lighting {
  Vec3 ambient{0.2f};
  Vec3 sunDirection{0.0f, 1.0f, 0.0f};  // towards the sun
  Vec3 sunColor{0.0f};
  int lampCount = 0;
  std::array<Vec4, 8> lampPosition{};
  std::array<Vec4, 8> lampColor{};
  std::array<Vec4, 8> lampDirection{};
};

struct CameraPass {
  Mat4 viewProjection{1.0f};
  Mat4 projection{1.0f};
  Vec3 position{0.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
  Vec4 viewport{0.0f};  // pixels
  ClearMode clear = ClearMode::Skybox;
  Color background;
  Lighting lighting;
  Vec4 fog{0.0f};  // rgb, density (0 off)
  const Material* sky = nullptr;
  bool skyPicture = true;  // the sky's picture drawn over its colours, where it has one
};

class GlRenderer {
 public:
  // Null, with the shader log written, when the programs cannot be built.
  static std::unique_ptr<GlRenderer> create(bool gles);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Where the next passes draw: the window (framebuffer 0) or the capture target.
  void bindWindow(int width, int height);
  bool bindCaptureTarget(int width, int height);
  // The target every camera draws into (at the render scale's size, with depth), and the
  // drawing of it over the whole window.
  bool bindSceneTarget(int width, int height);
  void showSceneTarget(int windowWidth, int windowHeight);
  int largestTarget() const { return maxTarget_; }

  void drawPass(const CameraPass& pass, std::vector<SurfaceDraw>& opaque,
                std::vector<SurfaceDraw>& transparent, std::vector<ParticleDraw>& particles, bool batching,
                RenderStats& stats);
  // The bound target's pixels, bottom row first.
  std::shared_ptr<Texture> readPixels(int width, int height);
  // Frees GPU copies of meshes and textures nothing uses any more. Once a frame: a ride places
  // and removes things all the time, and their copies should go with them.
  void collectGarbage();
  // What the buffers, textures and targets made here hold now.
  GpuBytes gpuBytes() const;
  // Marks the end of a frame's drawing, and waits until the last marked frame is drawn: the
  // driver then never holds more than one frame of work. A software renderer keeps the memory
  // of every frame it has queued, and an offscreen window's swap waits for nothing, so without
  // this a ride that draws faster than the renderer keeps up with piles frames up.
  void endFrame();
  void waitForLastFrame();
  // How smoothly smooth textures are sampled from now on (textures asking for their nearest
  // texel keep it); textures already on the GPU change at their next use.
  void setTextureFiltering(TextureFiltering filtering) { filtering_ = filtering; }

 private:
  struct Program {
    unsigned id = 0;
    std::unordered_map<std::string, int> uniforms;
    int passStamp = -1;  // the pass whose camera and lights it was last given
    int at(const char* name);
  };
  // Surface shader variants: which parts a material and the scene need.
  enum SurfaceFeature : unsigned { kLit = 1, kTexture = 2, kLamps = 4, kFog = 8, kTint = 16, kVariants = 32 };
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    std::uint64_t version = ~0ull;
    unsigned vao = 0, vbo = 0, ebo = 0;
    std::size_t vertexBytes = 0, indexBytes = 0;  // what the buffers hold room for
  };
  struct GpuTexture {
    std::weak_ptr<Texture> source;
    std::uint64_t version = ~0ull;
    unsigned id = 0;
    std::size_t bytes = 0;
    TextureFiltering filtering = TextureFiltering::Trilinear;
  };

  GlRenderer() = default;
  bool build(bool gles);
  GpuMesh* meshFor(const std::shared_ptr<Mesh>& mesh);
  unsigned textureFor(const std::shared_ptr<Texture>& texture);
  Program* surfaceVariant(unsigned features);
  void setPassUniforms(Program& p, const CameraPass& pass);
  void useSurfaceMaterial(Program& p, const Material& m);
  void setBlend(BlendMode mode, bool twoSided);
  // `tinting`: consecutive parts whose materials differ only in colour draw together too,
  // each with its own colour (the transparent pass, where fading copies pile up).
  void drawSurfaces(std::vector<SurfaceDraw>& items, bool batching, bool tinting, const CameraPass& pass,
                    RenderStats& stats);
  void drawSky(const CameraPass& pass, RenderStats& stats);
  void drawParticles(std::vector<ParticleDraw>& items, const CameraPass& pass, RenderStats& stats);

  bool gles_ = false;
  bool software_ = false;  // drawn by the CPU (llvmpipe and the like)
  std::array<Program, kVariants> surfaces_;
  std::array<bool, kVariants> surfaceFailed_{};
  int passStamp_ = 0;
  Program sky_, skyPanorama_, particle_, particleTextured_, stretch_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  TextureFiltering filtering_ = TextureFiltering::Trilinear;
  void applyFiltering(const Texture& texture, GpuTexture& g) const;
  unsigned white_ = 0;
  unsigned instanceBuffer_ = 0, tintBuffer_ = 0;
  std::vector<Mat4> instances_;
  std::vector<Vec4> tints_;
  // What the stream buffers hold room for.
  std::size_t instanceBytes_ = 0, tintBytes_ = 0, particleBytes_ = 0;
  unsigned particleVao_ = 0, quadBuffer_ = 0, particleBuffer_ = 0;
  std::vector<float> particleData_;
  unsigned emptyVao_ = 0;
  struct Target {
    bool sampled = false;  // its colour is a texture, drawn from later (else a renderbuffer)
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  bool bindTarget(Target& t, int width, int height);
  Target capture_, scene_{.sampled = true};
  int maxTarget_ = 4096;
  void* frameFence_ = nullptr;  // GLsync of the last frame's end
  bool slowFrameWarned_ = false;
};

}  // namespace engine
