#include "engine/render/RenderSystem.h"

#include "engine/render/Gl.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// Opaque parts per distance band: few enough bands that batching still pays, enough that the
// nearest things are drawn first.
constexpr std::size_t kOpaqueBand = 500;

// What opaque parts drawn together in one call share.
struct BatchKey {
  const Material* material;
  const Mesh* mesh;
  int submesh;
  bool lamps;
  int band;
  bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
  std::size_t operator()(const BatchKey& k) const {
    std::size_t h = std::hash<const void*>()(k.material);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>()(k.mesh));
    mix(static_cast<std::size_t>(k.submesh));
    mix(static_cast<std::size_t>(k.band) * 2 + (k.lamps ? 1 : 0));
    return h;
  }
};

bool onLayer(std::uint32_t mask, const Object& o) {
  const int layer = o.layer();
  return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

// The sun and the lamps nearest to the camera, as the shaders take them.
Lighting gatherLights(const std::vector<Light*>& lights, const Vec3& cameraPosition, const RenderSettings* s,
                      int mostLamps) {
  Lighting out;
  const Color ambient = s ? s->ambientLight : Color::bytes(54, 58, 66);
  out.ambient = Vec3(ambient.r, ambient.g, ambient.b);
  const Light* sun = nullptr;
  std::vector<std::pair<float, const Light*>> lamps;
  for (const Light* l : lights) {
    if (l->type == LightType::Directional) {
      if (!sun || l->intensity > sun->intensity) sun = l;
    } else if (l->intensity > 0.0f && l->range > 0.0f) {
      lamps.emplace_back(glm::length(l->transform().position() - cameraPosition), l);
    }
  }
  if (sun) {
    out.sunDirection = -glm::normalize(sun->transform().forward());
    out.sunColor = Vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
  }
  std::sort(lamps.begin(), lamps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, l] : lamps) {
    if (out.lampCount >= mostLamps) break;
    const auto i = static_cast<std::size_t>(out.lampCount++);
    out.lampPosition[i] = Vec4(l->transform().position(), 1.0f / l->range);
    const Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    if (l->type == LightType::Spot) {
      const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
      // A soft edge: the inner cone is four fifths of the outer one.
      out.lampColor[i] = Vec4(c, std::cos(half));
      out.lampDirection[i] = Vec4(glm::normalize(l->transform().forward()), std::cos(half * 0.8f));
    } else {
      out.lampColor[i] = Vec4(c, -2.0f);
      out.lampDirection[i] = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    }
  }
  return out;
}

// Whether every point of `b` lies farther than `distance` from `from`.
bool beyond(const Bounds& b, const Vec3& from, float distance) {
  const Vec3 nearest = glm::clamp(from, b.min(), b.max());
  return glm::dot(nearest - from, nearest - from) > distance * distance;
}

// Parts stop at the draw distance; a haze at least thick enough to fade them out by then hides
// the edge. It takes the scene's fog colour where fog is drawn, else the sky's horizon.
void hazeTowards(CameraPass& pass, float drawDistance, const RenderSettings* s, Color background) {
  // Visibility exp(-(density × distance)²) is under 2% at the edge.
  const float density = 2.0f / drawDistance;
  if (pass.fog.w >= density) return;
  if (pass.fog.w <= 0.0f) {
    Color c = background;
    if (s && s->fog)
      c = s->fogColor;
    else if (pass.sky)
      c = pass.sky->hasColor("_HorizonColor") ? pass.sky->getColor("_HorizonColor")
                                              : Color::bytes(200, 225, 245);
    pass.fog = Vec4(c.r, c.g, c.b, 0.0f);
  }
  pass.fog.w = density;
}

}  // namespace

template <typename T>
void RenderSystem::attach(std::vector<T*>& list, T& item) {
  if (item.system_ == this) return;
  list.push_back(&item);
  item.system_ = this;
}

template <typename T>
void RenderSystem::detach(std::vector<T*>& list, T& item) {
  if (item.system_ != this) return;
  std::erase(list, &item);
  item.system_ = nullptr;
}

RenderSystem::RenderSystem(Engine& engine, Window* window) : engine_(engine), window_(window) {
  if (window_) {
    window_->makeCurrent();
    gl_ = GlRenderer::create(window_->isGles());
    if (!gl_) Log::error("The renderer could not start; the game runs without drawing");
  }
}

RenderSystem::~RenderSystem() {
  // Components that outlive us (they should not) must not call back.
  for (auto* r : renderers_) r->system_ = nullptr;
  for (auto* c : cameras_) c->system_ = nullptr;
  for (auto* l : lights_) l->system_ = nullptr;
  for (auto* p : emitters_) p->system_ = nullptr;
  for (auto* s : settings_) s->system_ = nullptr;
  if (window_) window_->makeCurrent();
}

void RenderSystem::add(MeshRenderer& r) {
  if (r.system_ == this) return;
  r.slot_ = renderers_.size();
  renderers_.push_back(&r);
  r.system_ = this;
}

void RenderSystem::remove(MeshRenderer& r) {
  if (r.system_ != this) return;
  // Swap with the last, so removal costs the same with thousands of renderers.
  const std::size_t slot = r.slot_;
  GAME_ASSERT(slot < renderers_.size() && renderers_[slot] == &r, "a registered renderer knows its own slot");
  if (slot < renderers_.size() && renderers_[slot] == &r) {
    renderers_[slot] = renderers_.back();
    renderers_[slot]->slot_ = slot;
    renderers_.pop_back();
  }
  r.system_ = nullptr;
}

void RenderSystem::add(Camera& c) { attach(cameras_, c); }
void RenderSystem::remove(Camera& c) { detach(cameras_, c); }
void RenderSystem::add(Light& l) { attach(lights_, l); }
void RenderSystem::remove(Light& l) { detach(lights_, l); }
void RenderSystem::add(ParticleEmitter& p) { attach(emitters_, p); }
void RenderSystem::remove(ParticleEmitter& p) { detach(emitters_, p); }
void RenderSystem::add(RenderSettings& s) { attach(settings_, s); }
void RenderSystem::remove(RenderSettings& s) { detach(settings_, s); }

RenderSettings* RenderSystem::sceneSettings() const {
  return settings_.empty() ? nullptr : settings_.front();
}

std::vector<Camera*> RenderSystem::cameras() const {
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

int RenderSystem::addOverlay(Overlay overlay) {
  overlays_.emplace_back(nextOverlay_, std::move(overlay));
  return nextOverlay_++;
}

void RenderSystem::removeOverlay(int id) {
  std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

void RenderSystem::updateTargetSizes(int width, int height) {
  for (Camera* c : cameras_) c->setTargetSize(width, height);
}

void RenderSystem::visibilityStep() {
  // Cameras read their screen's size before the visibility pass asks them for their views.
  if (window_) updateTargetSizes(window_->width(), window_->height());
}

void RenderSystem::drawCameras(int width, int height, float viewportScale) {
  updateTargetSizes(width, height);
  const RenderSettings* s = sceneSettings();
  std::vector<SurfaceDraw> opaque, transparent;
  std::vector<ParticleDraw> particles;
  std::unordered_map<BatchKey, int, BatchKeyHash> batchOrder;
  for (Camera* cam : cameras()) {
    CameraPass pass;
    pass.viewProjection = cam->viewProjection();
    pass.projection = cam->projectionMatrix();
    const Transform& t = cam->transform();
    pass.position = t.position();
    pass.right = t.right();
    pass.up = t.up();
    pass.viewport = cam->pixelRect() * viewportScale;
    pass.clear = cam->clearFlags;
    pass.background = cam->backgroundColor;
    pass.lighting = gatherLights(lights_, pass.position, s, quality_.lampCount);
    if (quality_.fog && s && s->fog && s->fogDensity > 0.0f)
      pass.fog = Vec4(s->fogColor.r, s->fogColor.g, s->fogColor.b, s->fogDensity);
    pass.sky = s && s->skybox ? s->skybox.get() : nullptr;
    pass.skyPicture = quality_.skyPicture;
    const float drawDistance = cam->useDrawDistance ? quality_.drawDistance : 0.0f;
    if (drawDistance > 0.0f) hazeTowards(pass, drawDistance, s, cam->backgroundColor);
    const ViewFrustum frustum = cam->viewFrustum();
    const Vec3 forward = t.forward();
    // Lamps cost on every pixel they might touch; only parts within a lamp's reach pay.
    auto inLampReach = [&pass](const Bounds& b) {
      for (int i = 0; i < pass.lighting.lampCount; ++i) {
        const Vec4& lamp = pass.lighting.lampPosition[static_cast<std::size_t>(i)];
        const Vec3 nearest = glm::clamp(Vec3(lamp), b.min(), b.max());
        const float reach = 1.0f / lamp.w;
        if (glm::dot(nearest - Vec3(lamp), nearest - Vec3(lamp)) <= reach * reach) return true;
      }
      return false;
    };

    opaque.clear();
    transparent.clear();
    particles.clear();
    for (MeshRenderer* r : renderers_) {
      if (!r->mesh || r->mesh->indices.empty() || r->materials.empty() ||
          !onLayer(cam->cullingMask, r->object()))
        continue;
      const Mat4& model = r->worldMatrix();
      const Bounds b = r->worldBounds();
      if (!frustum.intersects(b)) continue;
      if (drawDistance > 0.0f && beyond(b, pass.position, drawDistance)) continue;
      const float distance = glm::dot(b.center - pass.position, forward);
      const bool lamps = inLampReach(b);
      const int parts = r->mesh->submeshCount();
      for (int part = 0; part < parts; ++part) {
        const auto& mat =
            r->materials[static_cast<std::size_t>(std::min(part, static_cast<int>(r->materials.size()) - 1))];
        if (!mat || mat->shading == Shading::Sky) continue;
        // A blended surface faded out entirely paints nothing (a skid mark at the end of its fade).
        if (mat->blend != BlendMode::Opaque && mat->color.a <= 0.0f) continue;
        SurfaceDraw d{&r->mesh, part, &mat, &model, distance, lamps};
        (mat->blend == BlendMode::Opaque ? opaque : transparent).push_back(d);
      }
    }
    for (ParticleEmitter* e : emitters_) {
      if (e->particles().empty() || !e->material || !onLayer(cam->cullingMask, e->object())) continue;
      if (!frustum.intersects(e->worldBounds())) continue;
      if (drawDistance > 0.0f && beyond(e->worldBounds(), pass.position, drawDistance)) continue;
      particles.push_back({e, glm::dot(e->transform().position() - pass.position, forward)});
    }
    // Opaque parts in bands of distance, nearest band first, so hidden pixels are rejected by
    // the depth test before they are shaded; within a band grouped by material and mesh to be
    // drawn together, front to back within a group. Transparent parts go back to front.
    std::sort(opaque.begin(), opaque.end(),
              [](const SurfaceDraw& a, const SurfaceDraw& b) { return a.distance < b.distance; });
    // Batches are ordered by their nearest part, never by where their mesh and material sit in
    // memory: parts that share a plane (markings on the road) then win the depth test the same
    // way in every run, so the same scene always makes the same picture.
    batchOrder.clear();
    for (std::size_t i = 0; i < opaque.size(); ++i) {
      SurfaceDraw& d = opaque[i];
      d.band = static_cast<int>(i / kOpaqueBand);
      const BatchKey key{d.material->get(), d.mesh->get(), d.submesh, d.lamps, d.band};
      d.batch = batchOrder.try_emplace(key, static_cast<int>(batchOrder.size())).first->second;
    }
    std::sort(opaque.begin(), opaque.end(), [](const SurfaceDraw& a, const SurfaceDraw& b) {
      if (a.batch != b.batch) return a.batch < b.batch;
      return a.distance < b.distance;
    });
    std::sort(transparent.begin(), transparent.end(),
              [](const SurfaceDraw& a, const SurfaceDraw& b) { return a.distance > b.distance; });
    std::sort(particles.begin(), particles.end(),
              [](const ParticleDraw& a, const ParticleDraw& b) { return a.distance > b.distance; });
    gl_->drawPass(pass, opaque, transparent, particles, batching_, stats_);
  }
}

void RenderSystem::drawOverlays(int width, int height) {
  if (overlays_.empty()) return;
  glViewport(0, 0, width, height);
  for (auto& [id, overlay] : overlays_) overlay(width, height);
}

void RenderSystem::setRenderScale(float scale) {
  const float clamped = std::clamp(scale, kSmallestRenderScale, 1.0f);
  if (clamped != scale) Log::warning("A render scale of {} is out of range; using {}", scale, clamped);
  renderScale_ = clamped;
}

bool RenderSystem::setQualityLevel(int level) {
  const std::optional<QualitySettings> settings = engine::qualityLevel(level);
  if (!settings) return false;
  setQuality(*settings);
  qualityLevel_ = level;
  return true;
}

void RenderSystem::setQuality(const QualitySettings& quality) {
  qualityLevel_ = -1;
  quality_ = quality;
  quality_.particleDensity = std::clamp(quality.particleDensity, 0.0f, 1.0f);
  quality_.sceneryDensity = std::clamp(quality.sceneryDensity, 0.0f, 1.0f);
  quality_.lampCount = std::clamp(quality.lampCount, 0, Light::kMaxLamps);
  // A draw distance that is not a positive number of metres draws everything.
  quality_.drawDistance = std::isfinite(quality.drawDistance) ? std::max(quality.drawDistance, 0.0f) : 0.0f;
  setRenderScale(quality.renderScale);
  quality_.renderScale = renderScale_;
  if (gl_) gl_->setTextureFiltering(quality_.textureFiltering);
}

void RenderSystem::render() {
  stats_ = {};
  overlaysToCome_ = false;
  if (!gl_ || !window_ || !drawing_) return;
  window_->makeCurrent();
  gl_->waitForLastFrame();
  gl_->collectGarbage();
  const int w = window_->width(), h = window_->height();
  gl_->bindWindow(w, h);
  if (cameras_.empty()) {
    // Nothing looks at the scene: show black rather than last frame's leftovers.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // The scene goes into a target with depth (at fewer pixels below a scale of 1), then onto
    // the window, which has none; the interface stays sharp.
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * renderScale_)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * renderScale_)));
    if (gl_->bindSceneTarget(sw, sh)) {
      drawCameras(w, h, static_cast<float>(sw) / static_cast<float>(w));
      gl_->showSceneTarget(w, h);
    } else {
      gl_->bindWindow(w, h);
      drawCameras(w, h, 1.0f);
    }
    // The 3D frame goes to the driver now: a software renderer fills it on its own threads
    // during the GUI pass and while the overlays (the interface) are built and handed over.
    glFlush();
  }
  overlaysToCome_ = true;
}

GpuBytes RenderSystem::gpuBytes() const { return gl_ ? gl_->gpuBytes() : GpuBytes{}; }

void RenderSystem::waitForGpu() {
  if (gl_ && window_) glFinish();
}

void RenderSystem::endGui() {
  // The overlays once the GUI pass is over, so the interface can draw what that pass drew with
  // its own, in the same calls.
  if (overlaysToCome_) {
    overlaysToCome_ = false;
    window_->makeCurrent();
    const int w = window_->width(), h = window_->height();
    gl_->bindWindow(w, h);
    drawOverlays(w, h);
    gl_->endFrame();
  }
  if (pending_.empty()) return;
  std::vector<PendingCapture> jobs;
  jobs.swap(pending_);
  for (const PendingCapture& job : jobs) capture(job.file, job.superSize);
}

void RenderSystem::requestCapture(std::filesystem::path file, int superSize) {
  pending_.push_back({std::move(file), superSize});
}

std::shared_ptr<Texture> RenderSystem::readScreen() {
  if (!gl_ || !window_) return nullptr;
  window_->makeCurrent();
  gl_->bindWindow(window_->width(), window_->height());
  return gl_->readPixels(window_->width(), window_->height());
}

std::shared_ptr<Texture> RenderSystem::renderToTexture(int width, int height) {
  if (!gl_ || !window_) {
    Log::error("A picture of the scene was asked for, but nothing can draw here");
    return nullptr;
  }
  window_->makeCurrent();
  if (!gl_->bindCaptureTarget(width, height)) return nullptr;
  RenderStats keep = stats_;
  // Captures are drawn at full size whatever the render scale.
  drawCameras(width, height, 1.0f);
  drawOverlays(width, height);
  stats_ = keep;
  auto picture = gl_->readPixels(width, height);
  gl_->bindWindow(window_->width(), window_->height());
  updateTargetSizes(window_->width(), window_->height());
  return picture;
}

bool RenderSystem::capture(const std::filesystem::path& file, int superSize) {
  if (!gl_ || !window_) {
    Log::error("The screen could not be captured to \"{}\": nothing draws here", file.string());
    return false;
  }
  if (superSize < 1) {
    Log::warning("A capture size multiple of {} makes no picture; using 1", superSize);
    superSize = 1;
  }
  const int w = window_->width(), h = window_->height();
  int scale = superSize;
  while (scale > 1 && (w * scale > gl_->largestTarget() || h * scale > gl_->largestTarget())) --scale;
  if (scale != superSize)
    Log::warning("A capture {} times the screen is more than the GPU can hold; taking it {} times", superSize,
                 scale);
  std::shared_ptr<Texture> picture = scale == 1 ? readScreen() : renderToTexture(w * scale, h * scale);
  if (!picture) return false;

  // PNG rows go top down; ours are bottom up.
  const int pw = picture->width(), ph = picture->height();
  const std::size_t row = static_cast<std::size_t>(pw) * 4;
  std::vector<std::uint8_t> flipped(picture->bytes().size());
  for (int y = 0; y < ph; ++y)
    std::copy_n(picture->bytes().data() + static_cast<std::size_t>(ph - 1 - y) * row, row,
                flipped.data() + static_cast<std::size_t>(y) * row);
  // The window's alpha is not meant to be seen: store the picture opaque.
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), pw, ph, 4, flipped.data(), static_cast<int>(row))) {
    Log::error("The screen capture could not be written to \"{}\"", file.string());
    return false;
  }
  return true;
}

}  // namespace engine
