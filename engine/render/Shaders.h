#pragma once
// The renderer's shader programs, written once for desktop GL 3.3 core and GLES 3.0: the
// version line is chosen when they are built.

#include <string_view>

namespace engine::shaders {

// Lit or unlit surfaces with a texture, the sun, lamps and fog; instanced model matrices.
extern const std::string_view kSurfaceVertex;
extern const std::string_view kSurfaceFragment;
// The sky behind everything: gradient and panorama, turned by its rotation.
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
// The drawn scene spread over the whole window.
extern const std::string_view kStretchVertex;
extern const std::string_view kStretchFragment;
// Camera-facing particle quads and streaks, instanced.
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;

}  // namespace engine::shaders
