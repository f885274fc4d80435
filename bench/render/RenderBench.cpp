// The ride's drawing load on this machine's software renderer, offscreen at 1280×720:
// 2,000 lit objects of 5 mesh kinds, fog, a sky and 2,000 rain particles.
//
// BM_RenderScene/batching:1 and /batching:0 draw it through the engine with and without
// batching (lamps:2 adds two head-light spot lamps; scale:75 draws the scene at 75 % of the
// window's width and height and stretches it, as a low quality level would); BM_RenderBareInstanced draws the
// same geometry with the same shaders in a bare GL loop (5 instanced calls with instance data uploaded once,
// no culling), the limit the engine is held to. Every frame waits for the GPU. RENDER_BENCH_PICTURE=file.png
// writes the engine's last frame, to see what was measured. Counters: fps (frames per second, wall clock),
// cpu_ms (CPU milliseconds per frame over all threads, the driver's included: steadier than fps on a busy
// machine) and draw_calls (per frame). Run with LP_NUM_THREADS=2 for a 2-core phone-class figure.

#include <epoxy/gl.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shaders.h"
#include "engine/render/Window.h"

namespace {

using namespace engine;

// Both benchmarks draw at this size: it sets the window, the bare loop's viewport and its fog
// uniforms. The bare projection writes its aspect out as 16:9, so a size of another shape needs
// that changed as well.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// A multiple of 5, so the five mesh kinds get 400 objects each; at 20 to a row they fill 100 rows.
constexpr int kObjects = 2000;
constexpr int kParticles = 2000;

// CPU seconds used by every thread of the process, the driver's drawing threads included: the
// frame's work, which a loaded machine stretches in wall-clock time but does not change.
double processCpuSeconds() {
  // This clock adds up the time of all threads, so it can run faster than wall time. A single
  // reading means little; callers subtract two.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Call this straight after the timed loop, with cpuStart read just before it, or other work is
// charged to the frames. As an example, 120 iterations that used 0.6 CPU seconds give a cpu_ms of
// 5. The minimum of 1 keeps the division sound when no iteration ran, and kIsRate makes the
// library divide the frame count by the elapsed time.
void reportFrames(benchmark::State& state, double cpuStart) {
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = (processCpuSeconds() - cpuStart) * 1000.0 / frames;
}

// The environment has to be changed before the window is opened, since SDL picks its video driver
// when it starts up. The changes last for the whole process. The result can be null, which both
// benchmarks check before they touch GL.
std::unique_ptr<Window> openWindow() {
  unsetenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return Window::open({.width = kWidth, .height = kHeight, .offscreen = true});
}

// The order matters: object i takes kind i % 5 in both benchmarks. The count of five is also
// written into the scene's material loop and index, and into the bare loop's stride, so a new kind
// has to be added there too.
std::vector<std::shared_ptr<Mesh>> meshKinds() {
  return {meshes::shared(meshes::box({1.6f, 1.2f, 3.5f})), meshes::shared(meshes::cylinder(0.4f, 3.0f, 8)),
          meshes::shared(meshes::cone(1.0f, 2.5f, 8)), meshes::shared(meshes::sphere(0.8f, 8, 5)),
          meshes::shared(
              meshes::extrude({{-1, 0}, {1, 0}, {1, 0.6f}, {0.4f, 1.2f}, {-0.8f, 1.2f}, {-1, 0.6f}}, 1.6f))};
}

// Object i of the scene: lanes of traffic, trees and buildings down a road ahead of the camera.
Mat4 placement(int i) {
  // Column i % 20 sets x and row i / 20, an integer division, sets z. Object 45 is in column 5 of
  // row 2, so x = 5 * 2.2 - 21 = -10 and z = 2 * 2.5 + 4 = 9. The last row is at z = 251.5, well
  // inside the far plane of 400. As 20 is a multiple of 5, each column holds a single mesh kind.
  const float x = static_cast<float>(i % 20) * 2.2f - 21.0f;
  const float z = static_cast<float>(i / 20) * 2.5f + 4.0f;
  // The rotation is applied before the translation, so an object turns about its own vertical axis
  // and stays in its place. The angle is in radians: object 45 has 45 % 7 = 3 and turns by 0.9.
  return glm::rotate(glm::translate(Mat4(1.0f), Vec3(x, 0.6f, z)), 0.3f * static_cast<float>(i % 7),
                     Vec3(0, 1, 0));
}

// Builds the engine's version of the scene. The window is declared before the engine, so it is
// destroyed after it and outlives the render system that holds a pointer to it. The renderer
// pointer is borrowed from the engine, and stays null if no window could be opened; test it before
// any other use.
struct Scene {
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  RenderSystem* renderer = nullptr;

  explicit Scene(int lamps) {
    window = openWindow();
    if (!window) return;
    engine = std::make_unique<Engine>();
    renderer = &engine->addSystem(std::make_unique<RenderSystem>(*engine, window.get()));
    World& w = engine->world();

    Object& settingsObject = w.createObject("Scene");
    auto* settings = settingsObject.addComponent<RenderSettings>();
    settings->fog = true;
    settings->fogDensity = 0.005f;
    settings->fogColor = Color::bytes(180, 190, 200);
    settings->skybox = std::make_shared<Material>(Color::white(), Shading::Sky);
    settings->skybox->setFloat(Material::kRotation, 30.0f);

    Object& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    // The bare loop builds this same pose by hand in camWorld, and repeats the far plane of 400 in
    // its projection. Change them together, or the two benchmarks no longer see the same view.
    cam.transform().setPosition({0, 6, -10});
    cam.transform().setEulerAngles({12, 0, 0});
    cam.addComponent<Camera>()->farClipPlane = 400.0f;

    Object& sun = w.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>(LightType::Directional);
    // Head lights: two spot lamps over the road ahead, when asked for.
    for (int n = 0; n < lamps; ++n) {
      // Even lamps go to x = -3 and odd ones to x = 3, so a third lamp would land exactly on the
      // first.
      const float x = n % 2 == 0 ? -1.0f : 1.0f;
      Object& lamp = w.createObject("HeadLight");
      lamp.transform().setPosition({x * 3, 1.0f, 5.0f});
      lamp.transform().setEulerAngles({10, 0, 0});
      auto* l = lamp.addComponent<Light>(LightType::Spot);
      l->range = 25.0f;
      l->spotAngle = 50.0f;
    }

    const auto kinds = meshKinds();
    std::vector<std::shared_ptr<Material>> materials;
    // The colour steps fit a byte for these five kinds: the last one is 220, 80, 190. A sixth
    // would ask for a red of 260.
    for (int k = 0; k < 5; ++k)
      materials.push_back(std::make_shared<Material>(Color::bytes(60 + 40 * k, 200 - 30 * k, 90 + 25 * k)));
    for (int i = 0; i < kObjects; ++i) {
      Object& o = w.createObject("Thing");
      const Mat4 m = placement(i);
      // The matrix is taken apart into its translation column and a quaternion. This loses nothing
      // because placement applies no scale.
      o.transform().setPosition(Vec3(m[3]));
      o.transform().setRotation(glm::quat_cast(glm::mat3(m)));
      o.addComponent<MeshRenderer>(kinds[static_cast<std::size_t>(i % 5)],
                                   materials[static_cast<std::size_t>(i % 5)]);
    }

    Object& rain = w.createObject("MainCameraRain");
    rain.transform().setParent(&cam.transform(), false);
    rain.transform().setLocalPosition({0, 0, 8});
    ParticleSettings s;
    s.maxParticles = kParticles;
    // At 2,000 drops a second, each living one second, the steady number alive is 2,000, which is
    // also the cap. The bare loop draws that same fixed number.
    s.emissionRate = kParticles;
    s.lifetime = 1.0f;
    s.emissionBox = Vec3(20, 12, 14);
    s.startVelocity = Vec3(0, -12, 0);
    s.startSize = s.endSize = 0.03f;
    s.startColor = s.endColor = Color(0.8f, 0.85f, 1.0f, 0.5f);
    s.stretch = 0.04f;
    s.worldSpace = false;
    s.prewarm = true;
    rain.addComponent<ParticleEmitter>(
        s, std::make_shared<Material>(Color::white(), Shading::Unlit, BlendMode::Transparent));
  }
};

// The arguments are batching, lamps and scale in percent, in that order.
void BM_RenderScene(benchmark::State& state) {
  Log::setEchoToStderr(false);
  Scene scene(static_cast<int>(state.range(1)));
  if (!scene.renderer) {
    // SkipWithError only marks the run as failed; the return is what keeps the null renderer from
    // being used.
    state.SkipWithError("no offscreen GL context");
    return;
  }
  scene.renderer->setBatching(state.range(0) != 0);
  scene.renderer->setRenderScale(static_cast<float>(state.range(2)) / 100.0f);
  for (int i = 0; i < 5; ++i) scene.engine->frame(1.0f / 60.0f);  // uploads and warm-up
  // The warm-up frames' drawing must be finished before the CPU clock is read, or its tail would
  // be counted in the timed frames.
  scene.renderer->waitForGpu();
  const double cpuStart = processCpuSeconds();
  for (auto _ : state) {
    scene.engine->frame(1.0f / 60.0f);
    // Without this wait an iteration could end with its drawing still queued, and the time would
    // cover little more than issuing the commands.
    scene.renderer->waitForGpu();
  }
  // Reported before the picture is written, so that the capture's CPU time stays out of cpu_ms.
  reportFrames(state, cpuStart);
  if (const char* file = getenv("RENDER_BENCH_PICTURE")) scene.renderer->capture(file);
  state.counters["draw_calls"] = scene.renderer->stats().drawCalls;
  state.counters["particles"] = scene.renderer->stats().particles;
}
// Real time is used because the software driver draws on threads of its own, which the benchmark
// thread's CPU time would miss. It also makes the fps rate a wall-clock one.
BENCHMARK(BM_RenderScene)
    ->ArgNames({"batching", "lamps", "scale"})
    ->Args({1, 0, 100})
    ->Args({0, 0, 100})
    ->Args({1, 2, 100})
    ->Args({1, 0, 75})
    ->Args({1, 0, 50})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The bare loop: the engine's shaders, the meshes uploaded once with their instance matrices,
// one instanced call per mesh kind, the sky and one instanced call for the particles.
GLuint program(std::string_view vs, std::string_view fs) {
  // GLSL wants the #version line ahead of the rest, so it is put on here and callers pass their
  // defines at the start of the body. Copying into a string also gives the terminating zero that a
  // string_view does not promise and that the null length argument relies on.
  auto compile = [](GLenum kind, std::string_view body) {
    const std::string src = "#version 330 core\n" + std::string(body);
    const GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
  };
  const GLuint p = glCreateProgram();
  glAttachShader(p, compile(GL_VERTEX_SHADER, vs));
  glAttachShader(p, compile(GL_FRAGMENT_SHADER, fs));
  glLinkProgram(p);
  return p;
}

void BM_RenderBareInstanced(benchmark::State& state) {
  Log::setEchoToStderr(false);
  auto window = openWindow();
  if (!window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  // The engine's variant for a lit, untextured material in fog.
  const std::string variant = "#define LIT\n#define FOG\n";
  // Both stages get the same defines, so that what the vertex shader puts out matches what the
  // fragment shader takes in.
  const GLuint surface = program(variant + std::string(shaders::kSurfaceVertex),
                                 variant + std::string(shaders::kSurfaceFragment));
  const GLuint sky = program(shaders::kSkyVertex, shaders::kSkyFragment);
  const GLuint particle = program(shaders::kParticleVertex, shaders::kParticleFragment);

  const auto kinds = meshKinds();
  // The vertex array remembers the attribute layout and the index buffer, so a frame needs just
  // this name and the two counts to draw a whole kind.
  struct Batch {
    GLuint vao = 0;
    GLsizei indices = 0;
    GLsizei instances = 0;
  };
  std::vector<Batch> batches;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    std::vector<Mat4> instances;
    // Starting at k and stepping by 5 picks the objects to which the engine scene gives kind k:
    // for kind 0 these are 0, 5, up to 1995.
    for (int i = static_cast<int>(k); i < kObjects; i += 5) instances.push_back(placement(i));
    Batch b;
    GLuint buffers[3];
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(3, buffers);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kinds[k]->vertices.size() * sizeof(Vertex)),
                 kinds[k]->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // An attribute pointer keeps the array buffer that is bound at the time of the call. The three
    // mesh attributes must therefore be set before the instance buffer is bound below.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    // The 4 is the size of one index in bytes and must agree with GL_UNSIGNED_INT in the draw
    // call.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kinds[k]->indices.size() * 4),
                 kinds[k]->indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Mat4)), instances.data(),
                 GL_STATIC_DRAW);
    // A matrix attribute takes four consecutive locations, one per column, here 3 to 6 at byte
    // offsets 0, 16, 32 and 48. The divisor of 1 moves on to the next matrix per instance instead
    // of per vertex.
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(3 + a);
      glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<void*>(a * sizeof(Vec4)));
      glVertexAttribDivisor(3 + a, 1);
    }
    b.indices = static_cast<GLsizei>(kinds[k]->indices.size());
    b.instances = static_cast<GLsizei>(instances.size());
    batches.push_back(b);
  }

  // Rain: 2,000 streaks in a box in front of the camera.
  std::vector<float> drops;
  for (int i = 0; i < kParticles; ++i) {
    // Unsigned on purpose: 1999 * 1299709 is about 2.6 billion, too much for a signed 32-bit int
    // but within an unsigned one. The remainders scatter the drops the same way on each run; drop
    // 1 gets fractions 0.919, 0.729 and 0.709, which put it at x = 8.38, y = 8.748, z = 10.926.
    const auto u = static_cast<unsigned>(i);
    const float fx = static_cast<float>((u * 7919u) % 1000u) / 1000.0f,
                fy = static_cast<float>((u * 104729u) % 1000u) / 1000.0f;
    const float fz = static_cast<float>((u * 1299709u) % 1000u) / 1000.0f;
    // Twelve floats a drop, read below as three groups of four: position and size, colour,
    // velocity and stretch. Size, colour, velocity and stretch repeat the engine scene's particle
    // settings.
    drops.insert(drops.end(),
                 {fx * 20 - 10, fy * 12, fz * 14 + 1, 0.03f, 0.8f, 0.85f, 1.0f, 0.5f, 0, -12, 0, 0.04f});
  }
  GLuint particleVao, particleBuffers[2];
  glGenVertexArrays(1, &particleVao);
  glGenBuffers(2, particleBuffers);
  glBindVertexArray(particleVao);
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffers[0]);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffers[1]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drops.size() * sizeof(float)), drops.data(),
               GL_STATIC_DRAW);
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                          reinterpret_cast<void*>((a - 1) * 4 * sizeof(float)));
    glVertexAttribDivisor(a, 1);
  }
  // The sky is drawn without vertex attributes, but a core profile still requires some vertex
  // array to be bound.
  GLuint emptyVao, white;
  glGenVertexArrays(1, &emptyVao);
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  const unsigned char px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

  const Mat4 camWorld = glm::translate(Mat4(1.0f), Vec3(0, 6, -10)) *
                        glm::rotate(Mat4(1.0f), glm::radians(12.0f), Vec3(1, 0, 0));
  // Left-handed, with +z ahead, and depth from -1 to 1 as GL clips by default.
  const Mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 400.0f);
  const Mat4 viewProjection = projection * glm::inverse(camWorld);
  const Mat4 inverseVp = glm::inverse(viewProjection);
  const Vec3 sunDir = glm::normalize(Vec3(0.3f, 0.8f, 0.4f));

  // GL takes counter-clockwise triangles as front faces unless told otherwise, and with culling on
  // the wrong choice would drop the sides meant to be seen. Nothing in the frame changes it, so
  // setting it once is enough.
  glFrontFace(GL_CW);
  int drawCalls = 0;
  auto frame = [&] {
    drawCalls = 0;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    // glClear obeys the depth mask: with writes off, the old depth values would stay and hide
    // parts of the new frame.
    glDepthMask(GL_TRUE);  // the last frame's sky and rain left it off
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(surface);
    glUniformMatrix4fv(glGetUniformLocation(surface, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform4f(glGetUniformLocation(surface, "uUvTransform"), 1, 1, 0, 0);
    glUniform1i(glGetUniformLocation(surface, "uLit"), 1);
    glUniform3f(glGetUniformLocation(surface, "uAmbient"), 0.2f, 0.22f, 0.25f);
    glUniform3fv(glGetUniformLocation(surface, "uSunDirection"), 1, glm::value_ptr(sunDir));
    glUniform3f(glGetUniformLocation(surface, "uSunColor"), 1, 1, 1);
    glUniform3f(glGetUniformLocation(surface, "uCameraPosition"), 0, 6, -10);
    constexpr float kFogDensity = 0.005f;
    glUniform4f(glGetUniformLocation(surface, "uFog"), 0.7f, 0.75f, 0.8f, kFogDensity);
    // The fog's distance from the pixel's window position and depth, for this projection and viewport.
    glUniform3f(glGetUniformLocation(surface, "uFogDepth"), kFogDensity, 0.0f, 0.0f);
    // The first two values scale a pixel's x and y, the last two shift them, giving the sideways
    // slope of its view ray times the density. Across the width it runs from -density /
    // projection[0][0] at x = 0, through zero at x = 640, to the same value positive at x = 1280.
    glUniform4f(glGetUniformLocation(surface, "uFogSide"), kFogDensity * 2.0f / (kWidth * projection[0][0]),
                kFogDensity * 2.0f / (kHeight * projection[1][1]), -kFogDensity / projection[0][0],
                -kFogDensity / projection[1][1]);
    glBindTexture(GL_TEXTURE_2D, white);
    for (std::size_t k = 0; k < batches.size(); ++k) {
      glUniform4f(glGetUniformLocation(surface, "uColor"), 0.3f + 0.1f * static_cast<float>(k), 0.6f, 0.5f,
                  1.0f);
      glBindVertexArray(batches[k].vao);
      glDrawElementsInstanced(GL_TRIANGLES, batches[k].indices, GL_UNSIGNED_INT, nullptr,
                              batches[k].instances);
      ++drawCalls;
    }
    glUseProgram(sky);
    glUniformMatrix4fv(glGetUniformLocation(sky, "uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(inverseVp));
    glUniform2f(glGetUniformLocation(sky, "uRotation"), std::cos(0.5f), std::sin(0.5f));
    glUniform3f(glGetUniformLocation(sky, "uCameraPosition"), 0, 6, -10);
    glUniform3f(glGetUniformLocation(sky, "uSkyColor"), 0.35f, 0.6f, 0.9f);
    glUniform3f(glGetUniformLocation(sky, "uHorizonColor"), 0.8f, 0.88f, 0.96f);
    glUniform3f(glGetUniformLocation(sky, "uGroundColor"), 0.43f, 0.43f, 0.4f);
    glUniform4f(glGetUniformLocation(sky, "uTint"), 1, 1, 1, 1);
    glUniform1i(glGetUniformLocation(sky, "uHasPanorama"), 0);
    // Depth writes stay off from here to the end of the frame, so the rain is tested against the
    // objects without hiding other rain.
    glDepthMask(GL_FALSE);
    // Cleared depth is 1.0, and LESS would reject a fragment at exactly that depth. LESS is put
    // back after the sky for the rain and the next frame's objects.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    ++drawCalls;
    glUseProgram(particle);
    const Mat4 toWorld = camWorld;
    const Mat4 vp = viewProjection * toWorld;  // drops live in the camera's space
    glUniformMatrix4fv(glGetUniformLocation(particle, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    // In the camera's own space its right and up are the plain x and y axes and its position is
    // the origin, which is why these differ from the world values given to the surface and sky
    // shaders.
    glUniform3f(glGetUniformLocation(particle, "uCameraRight"), 1, 0, 0);
    glUniform3f(glGetUniformLocation(particle, "uCameraUp"), 0, 1, 0);
    glUniform3f(glGetUniformLocation(particle, "uCameraPosition"), 0, 0, 0);
    glUniform4f(glGetUniformLocation(particle, "uColor"), 1, 1, 1, 1);
    glUniform1i(glGetUniformLocation(particle, "uRound"), 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(particleVao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, kParticles);
    ++drawCalls;
    glDisable(GL_BLEND);
    // Does the job of waitForGpu in the engine benchmark: the frame ends when its drawing is done.
    // The warm-up below therefore needs no extra wait.
    glFinish();
  };
  for (int i = 0; i < 5; ++i) frame();
  const double cpuStart = processCpuSeconds();
  for (auto _ : state) frame();
  reportFrames(state, cpuStart);
  // Reset at the start of each frame, so this is one frame's count: five mesh kinds, the sky and
  // the rain make 7.
  state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(BM_RenderBareInstanced)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
