#include "engine/render/Shaders.h"

namespace engine::shaders {

const std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // xy scale, zw offset
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Inverse transpose, so boxes stretched into cars keep true normals.
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProjection * world;
}
)";

const std::string_view kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;       // colour times intensity; black without a sun
uniform int uLampCount;
uniform vec4 uLampPosition[8];   // xyz; w = 1 / range
uniform vec4 uLampColor[8];      // rgb times intensity; w = cosine of the outer cone, -2 for a point lamp
uniform vec4 uLampDirection[8];  // xyz spot axis; w = cosine of the inner cone
uniform vec3 uCameraPosition;
uniform vec4 uFog;  // rgb; w = density, 0 when off
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 color = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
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
    color *= light;
  }
  if (uFog.w > 0.0) {
    float f = uFog.w * length(vWorld - uCameraPosition);
    color = mix(uFog.rgb, color, exp(-f * f));
  }
  fragColor = vec4(color, base.a);
}
)";

const std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

const std::string_view kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform float uRotation;  // radians about the vertical axis
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec4 uTint;
uniform sampler2D uPanorama;
uniform int uHasPanorama;
out vec4 fragColor;
void main() {
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float s = sin(uRotation);
  float c = cos(uRotation);
  dir = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
  float h = clamp(dir.y, -1.0, 1.0);
  vec3 color = h >= 0.0 ? mix(uHorizonColor, uSkyColor, sqrt(h)) : mix(uHorizonColor, uGroundColor, sqrt(-h));
  if (uHasPanorama == 1) {
    vec2 uv = vec2(atan(dir.x, dir.z) / 6.2831853 + 0.5, asin(h) / 3.1415927 + 0.5);
    color *= textureLod(uPanorama, uv, 0.0).rgb;
  }
  fragColor = vec4(color * uTint.rgb, 1.0);
}
)";

const std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;    // -1..1
layout(location = 1) in vec4 aCenter;    // xyz metres; w size
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aVelocity;  // xyz metres per second; w streak seconds
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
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
  vColor = aColor;
  vUv = aCorner * 0.5 + 0.5;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const std::string_view kParticleFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uRound;  // no texture: a soft round spot
out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor * texture(uTexture, vUv);
  if (uRound == 1) c.a *= clamp((1.0 - length(vUv * 2.0 - 1.0)) * 3.0, 0.0, 1.0);
  fragColor = c;
}
)";

}  // namespace engine::shaders
