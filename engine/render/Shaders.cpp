#include "engine/render/Shaders.h"

namespace engine::shaders {

// Built in variants: LIT (sun, ambient), LAMPS (per-pixel point and spot lamps), TEXTURE and
// FOG are defined only when a material and scene need them; a software renderer pays for
// every instruction on every pixel, and for every value handed from vertices to pixels.
// TINT takes each copy's colour from the instance stream instead of the material's uniform:
// many copies of one mesh whose materials differ only in colour (fading skid marks) then draw
// in one call.
const std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
#ifdef TINT
layout(location = 7) in vec4 aTint;
flat out vec4 vTint;
#endif
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // xy scale, zw offset
uniform vec3 uSunDirection;  // towards the sun
#ifdef LAMPS
out vec3 vWorld;
out vec3 vNormal;
#endif
#ifdef TEXTURE
out vec2 vUv;
#endif
#ifdef LIT
out float vSun;  // how squarely the sun falls on the surface, 0..1
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Scale divided out twice: the inverse transpose of a turned and scaled placement, cheaply,
  // so boxes stretched into cars keep true normals.
  mat3 m = mat3(model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal / max(scale2, vec3(1e-12))));
#ifdef LAMPS
  vWorld = world.xyz;
  vNormal = n;
#endif
#ifdef LIT
  // The sun is far and the models are flat-faced: per-vertex sunlight looks the same, and one
  // number per vertex is all the pixels need of it.
  vSun = max(dot(n, uSunDirection), 0.0);
#endif
#ifdef TEXTURE
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef TINT
  vTint = aTint;
#endif
  gl_Position = uViewProjection * world;
}
)";

const std::string_view kSurfaceFragment = R"(
#ifdef TINT
flat in vec4 vTint;
#endif
#ifdef LAMPS
in vec3 vWorld;
in vec3 vNormal;
#endif
#ifdef TEXTURE
in vec2 vUv;
#endif
#ifdef LIT
in float vSun;
#endif
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uSunColor;  // colour times intensity; black without a sun
uniform int uLampCount;
uniform vec4 uLampPosition[8];   // xyz; w = 1 / range
uniform vec4 uLampColor[8];      // rgb times intensity; w = cosine of the outer cone, -2 for a point lamp
uniform vec4 uLampDirection[8];  // xyz spot axis; w = cosine of the inner cone
uniform vec4 uFog;  // rgb; w = density
// The pixel's distance from the camera comes from its own window position and depth, so no
// world position need be handed down: view depth = x / w + y * depth + z, and the sideways
// offset = (pixel * uFogSide.xy + uFogSide.zw) / w; both in metres times the fog's density.
uniform vec3 uFogDepth;
uniform vec4 uFogSide;
out vec4 fragColor;
void main() {
#ifdef TINT
  vec4 tint = vTint;
#else
  vec4 tint = uColor;
#endif
#ifdef TEXTURE
  vec4 base = tint * texture(uTexture, vUv);
#else
  vec4 base = tint;
#endif
  vec3 color = base.rgb;
#ifdef LIT
  vec3 light = uAmbient + uSunColor * (gl_FrontFacing ? vSun : 0.0);
#ifdef LAMPS
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  for (int i = 0; i < uLampCount; ++i) {
    vec3 toLamp = uLampPosition[i].xyz - vWorld;
    float d = length(toLamp);
    vec3 l = toLamp / max(d, 1e-4);
    float t = d * uLampPosition[i].w;
    float fade = clamp(1.0 - t * t, 0.0, 1.0);
    fade *= fade;
    if (uLampColor[i].w > -1.5) fade *= smoothstep(uLampColor[i].w, uLampDirection[i].w, dot(-l, uLampDirection[i].xyz));
    light += uLampColor[i].rgb * max(dot(n, l), 0.0) * fade;
  }
#endif
  color *= light;
#endif
#ifdef FOG
  float w = 1.0 / gl_FragCoord.w;
  float ahead = uFogDepth.x * w + uFogDepth.y * gl_FragCoord.z + uFogDepth.z;
  vec2 side = (gl_FragCoord.xy * uFogSide.xy + uFogSide.zw) * w;
  color = mix(uFog.rgb, color, exp(-(ahead * ahead + dot(side, side))));
#endif
  fragColor = vec4(color, base.a);
}
)";

const std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // The view ray through this corner, unnormalised: linear across the screen, so it can be
  // interpolated and normalised per pixel.
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz - uCameraPosition * farPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// PANORAMA is defined for a sky with a picture. Without one, the plain gradient needs neither
// the turn (it only changes with height) nor the angles: a software renderer runs both sides of
// a branch on every pixel, so the picture's code is left out rather than skipped.
const std::string_view kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec4 uTint;
#ifdef PANORAMA
uniform vec2 uRotation;  // cosine and sine of the turn about the vertical axis
uniform sampler2D uPanorama;
#endif
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDirection);
  float h = clamp(dir.y, -1.0, 1.0);
  vec3 color = mix(uHorizonColor, h >= 0.0 ? uSkyColor : uGroundColor, sqrt(abs(h)));
#ifdef PANORAMA
  dir = vec3(uRotation.x * dir.x - uRotation.y * dir.z, dir.y, uRotation.y * dir.x + uRotation.x * dir.z);
  vec2 uv = vec2(atan(dir.x, dir.z) / 6.2831853 + 0.5, asin(h) / 3.1415927 + 0.5);
  color *= textureLod(uPanorama, uv, 0.0).rgb;
#endif
  fragColor = vec4(color * uTint.rgb, 1.0);
}
)";

// The scene drawn at fewer pixels, spread over the whole window: one rectangle, its corners made
// from the vertex number, sampling the scene's picture with nothing else done to it.
const std::string_view kStretchVertex = R"(
out vec2 vUv;
void main() {
  // Two triangles of the rectangle's corners 0..3 (bit 0: right, bit 1: top).
  const int corners[6] = int[6](0, 1, 2, 2, 1, 3);
  int corner = corners[gl_VertexID];
  vec2 p = vec2(float(corner & 1), float(corner >> 1));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

// TEXTURE is defined for particles with a picture; without one each is a soft round spot
// (a streak, when stretched), worked out from the quad's coordinates with no texture read.
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;    // -1..1
layout(location = 1) in vec4 aCenter;    // xyz metres; w size
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aVelocity;  // xyz metres per second; w streak seconds
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform vec4 uColor;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec3 right = uCameraRight;
  vec3 up = uCameraUp;
  float halfWidth = aCenter.w * 0.5;
  float halfLength = halfWidth;
  float speed = length(aVelocity.xyz);
  if (aVelocity.w > 0.0 && speed > 1e-4) {
    up = aVelocity.xyz / speed;
    vec3 side = cross(up, uCameraPosition - aCenter.xyz);
    if (length(side) > 1e-5) right = normalize(side);
    halfLength = max(halfLength, speed * aVelocity.w * 0.5);
  }
  vec3 p = aCenter.xyz + right * (aCorner.x * halfWidth) + up * (aCorner.y * halfLength);
  vColor = uColor * aColor;
#ifdef TEXTURE
  vUv = aCorner * 0.5 + 0.5;
#else
  vUv = aCorner;
#endif
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const std::string_view kParticleFragment = R"(
in vec4 vColor;
in vec2 vUv;
#ifdef TEXTURE
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURE
  fragColor = vColor * texture(uTexture, vUv);
#else
  fragColor = vec4(vColor.rgb, vColor.a * clamp((1.0 - length(vUv)) * 3.0, 0.0, 1.0));
#endif
}
)";

}  // namespace engine::shaders
