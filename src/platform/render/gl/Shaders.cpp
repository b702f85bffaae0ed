/*
 * Holds the GLSL text for the renderer's passes: lit meshes, depth-only meshes, skin capture, sky,
 * particles, 3D text, the full-frame copy and the 2D canvas. Each vertex text pairs with a
 * fragment text through matching in and out names, so renaming one side breaks the link. The texts
 * carry no #version line and no default float precision, which GLES demands in fragment shaders,
 * so whoever compiles them has to put those first, together with the switches (SKINNED, CASCADES,
 * SHADOWS, UNLIT, TEXTURED, CLOUDS) that pick a variant. Texts sharing a snippet are joined at
 * start-up from std::string parts and exposed as plain pointers; the others are literals.
 */
#include "platform/render/gl/Shaders.hpp"

#include <string>

namespace platform::gl::shaders {

// Skinning, for the SKINNED variants: each vertex follows up to four bones of the palette.
const std::string kSkinningGlsl = R"(
#ifdef SKINNED
layout(location = 8) in vec4 aBoneIndices;
layout(location = 9) in vec4 aBoneWeights;
// Each bone's skin matrix as the three rows of an affine 3 x 4 matrix: 64 bones take 192 of
// the 256 vectors GLES 3 promises a vertex shader.
uniform vec4 uBones[192];
// The weighted sum of the four matrices, row by row: the same matrix as blending whole
// matrices, from twelve reads and no transposes.
mat4 skinMatrix() {
  vec4 w = aBoneWeights / max(dot(aBoneWeights, vec4(1.0)), 1e-6);
  ivec4 b = ivec4(aBoneIndices + 0.5) * 3;
  vec4 r0 = uBones[b.x] * w.x + uBones[b.y] * w.y + uBones[b.z] * w.z + uBones[b.w] * w.w;
  vec4 r1 = uBones[b.x + 1] * w.x + uBones[b.y + 1] * w.y + uBones[b.z + 1] * w.z + uBones[b.w + 1] * w.w;
  vec4 r2 = uBones[b.x + 2] * w.x + uBones[b.y + 2] * w.y + uBones[b.z + 2] * w.z + uBones[b.w + 2] * w.w;
  return mat4(r0.x, r1.x, r2.x, 0.0, r0.y, r1.y, r2.y, 0.0, r0.z, r1.z, r2.z, 0.0, r0.w, r1.w, r2.w, 1.0);
}
#define MODEL_MATRIX skinMatrix()
#else
#define MODEL_MATRIX aModel
#endif
)";

// CASCADES: how many of the three shadow cascades the level uses (3 when not defined).
const std::string kCascadesGlsl = R"(
#ifndef CASCADES
#define CASCADES 3
#endif
)";

// The mat4 aModel fills attribute locations 4 to 7, which is why the skinning inputs start at 8.
// The matrix is copied into a local first, because MODEL_MATRIX expands to a skinMatrix() call
// that would otherwise run at each use. The normal's shortcut holds for rotation and scale but not
// for shear: with scale (2, 1, 1) a normal (1, 1, 0) becomes (0.25, 1, 0), then (0.5, 1, 0), as
// the inverse-transpose gives. For the shadow offset, a cosine of 0.6 to the light yields 0.8 of
// the full step; the max() keeps rounding from giving sqrt() a negative.
const std::string kLitVertexSource = kCascadesGlsl + std::string(R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix[3];      // one per cascade, into its square of the atlas
uniform vec3 uShadowNormalOffset;   // metres, per cascade, at grazing light: the lookup starts off the surface
uniform vec3 uToLight;              // unit vector toward the sun
uniform vec2 uUvScale;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
out vec3 vToCamera;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow0;
out vec3 vShadow1;
out vec3 vShadow2;
)") + kSkinningGlsl + R"(
void main() {
  mat4 model = MODEL_MATRIX;
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // Inverse-transpose of a rotation times a scale, without inverting: divide by scale squared.
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(s2, vec3(1e-8)));
  vToCamera = uCameraPosition - world.xyz;
  vUv = aUv * uUvScale;
  // The material's colour joins the vertex colour here, once per vertex.
  vColor = aColor * uColor;
  // The light's projections are orthographic: w is 1, no divide, and the coordinates
  // interpolate exactly across a triangle, however large.
  vec3 n = normalize(vNormal);
  // The offset grows with the sine of the angle to the light: a surface facing the sun samples
  // the map where it lies (its shadow meets the caster's foot), one the light grazes steps a
  // texel off itself, where its own depth steps across texels would otherwise shadow it.
  float nl = dot(n, uToLight);
  vec3 off = n * sqrt(max(1.0 - nl * nl, 0.0));
  // Cascades beyond CASCADES are never read: their outputs stay zero, and cost no matrix.
  vShadow0 = (uShadowMatrix[0] * vec4(world.xyz + off * uShadowNormalOffset.x, 1.0)).xyz;
#if CASCADES > 1
  vShadow1 = (uShadowMatrix[1] * vec4(world.xyz + off * uShadowNormalOffset.y, 1.0)).xyz;
#else
  vShadow1 = vec3(0.0);
#endif
#if CASCADES > 2
  vShadow2 = (uShadowMatrix[2] * vec4(world.xyz + off * uShadowNormalOffset.z, 1.0)).xyz;
#else
  vShadow2 = vec3(0.0);
#endif
  gl_Position = uViewProj * world;
}
)";
// Points into the string's own buffer, so it must be defined below it: within one source file,
// globals are initialised from top to bottom. This happens at run time, so a static initialiser in
// another source file may still find null here.
const char* const kLitVertex = kLitVertexSource.c_str();

// Variants by preprocessor switch, not by uniform branches: software rasterisers run both
// sides of a branch. SHADOWS is 0 (none), 1 or 2 (one tap: hard or smooth, as the shadow
// map's sampler filters) or 3 (soft: two filtered taps); UNLIT skips lighting; TEXTURED 0
// skips the texture read of plain-coloured materials.
const std::string kLitFragmentSource = kCascadesGlsl + R"(
in vec3 vToCamera;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow0;
in vec3 vShadow1;
in vec3 vShadow2;
out vec4 outColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform vec3 uToLight;         // unit vector toward the sun
uniform vec3 uLightColor;      // colour x intensity
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec2 uShadowFade;      // shadows fade out with clamp(distance * x + y)
uniform vec2 uCascadeEnd;      // metres along the view where cascades 0 and 1 end
uniform vec3 uViewForward;
uniform vec3 uFogColor;
// Fog amount = clamp(distance * x + y) (times z: 1 on, 0 off); the draw-distance fade the
// same with w and its own offset below. Precomputed on the CPU so the shader has no division.
uniform vec4 uFogScale;
uniform float uDrawFadeOffset;

#if SHADOWS > 0
float shadowAt(vec3 p) {
#if SHADOWS < 3
  float s = texture(uShadowMap, p);
#else
  // Two hardware-filtered 2 x 2 comparisons on a rotated diagonal: a penumbra about three
  // texels wide for half the reads of a 2 x 2 grid of taps.
  vec2 o = uShadowTexel * vec2(0.8, 0.45);
  float s = 0.5 * (texture(uShadowMap, p + vec3(-o.x, o.y, 0.0)) + texture(uShadowMap, p + vec3(o.x, -o.y, 0.0)));
#endif
  // No test for lying outside the map: the map holds every point nearer than the shadow
  // distance, and shadows have faded out by then.
  return s;
}
#endif

// Light adds up in linear light: colours are decoded on the way in and encoded on the way out,
// with a gamma of 2 (a square and a square root, close to sRGB at a fraction of pow()'s cost).
vec3 toLinear(vec3 c) { return c * c; }

// A filmic curve: a gentle toe, nearly straight through the mid-tones, and a long shoulder that
// rolls bright sunlit paint toward white instead of clipping it (a rational fit, no exp()).
vec3 filmic(vec3 x) {
  x *= 1.25;  // exposure: mid-grey paint in full sun lands near where it did before the curve
  return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
#if TEXTURED
  vec4 albedo = vColor * texture(uTexture, vUv);
#else
  vec4 albedo = vColor;
#endif
  float d2 = dot(vToCamera, vToCamera);
  float invDist = inversesqrt(max(d2, 1e-8));
  float dist = d2 * invDist;
#if UNLIT
  vec3 color = albedo.rgb + uEmission;
#else
  // Flat-shaded materials draw meshes whose vertices carry their face's normal.
  vec3 n = normalize(vNormal);
  n = gl_FrontFacing ? n : -n;
  float ndl = dot(n, uToLight);
  float diffuse = max(ndl, 0.0);
#if SHADOWS > 0
  float fade = clamp(dist * uShadowFade.x + uShadowFade.y, 0.0, 1.0);
  float along = -dot(vToCamera, uViewForward);
#if CASCADES == 1
  vec3 shadowCoord = vShadow0;
#elif CASCADES == 2
  vec3 shadowCoord = along < uCascadeEnd.x ? vShadow0 : vShadow1;
#else
  vec3 shadowCoord = along < uCascadeEnd.x ? vShadow0 : (along < uCascadeEnd.y ? vShadow1 : vShadow2);
#endif
  float visibility = mix(shadowAt(shadowCoord), 1.0, max(fade, step(ndl, 0.0)));
#else
  float visibility = 1.0;
#endif
  float lit = diffuse * mix(1.0 - uShadowStrength, 1.0, visibility);
  // Hemispheric ambient: the sky's colour from above, the ground's bounce from below.
  vec3 ambient = toLinear(mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5));
  vec3 v = vToCamera * invDist;
  vec3 h = normalize(uToLight + v);
  // Schlick's rational stand-in for pow(n.h, shininess): no transcendental per pixel.
  float shininess = 8.0 + 248.0 * uSmoothness * uSmoothness;
  float ndh = max(dot(n, h), 0.0);
  float specular = ndh / (shininess - shininess * ndh + ndh) * uSmoothness * 0.6 * visibility * step(0.0, ndl);
  // A faint sky-coloured rim keeps the dark sides readable.
  float rim = 1.0 - max(dot(n, v), 0.0);
  rim = rim * rim;
  vec3 light = toLinear(uLightColor);
  vec3 linear = toLinear(albedo.rgb) * (ambient + light * lit) + light * specular +
                toLinear(uSkyAmbient) * (rim * rim * 0.12) + toLinear(uEmission);
  vec3 color = sqrt(filmic(linear));
#endif
  float f = uFogScale.z * clamp(dist * uFogScale.x + uFogScale.y, 0.0, 1.0);
  // Objects fade into the fog at the draw distance rather than popping out.
  f = max(f, clamp(dist * uFogScale.w + uDrawFadeOffset, 0.0, 1.0));
  outColor = vec4(mix(color, uFogColor, f), albedo.a);
}
)";
const char* const kLitFragment = kLitFragmentSource.c_str();

// Computes the world position with the same formula and attribute locations as the lit vertex
// shader, so a mesh's vertex layout serves both and its shadow matches its drawn shape. The
// brackets matter for cost: two matrix-by-vector products instead of a full matrix product for
// each vertex. When SKINNED is set aModel goes unread, so the bone palette must already carry
// vertices all the way to world space.
const std::string kDepthVertexSource = std::string(R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
)") + kSkinningGlsl + R"(
void main() { gl_Position = uViewProj * (MODEL_MATRIX * vec4(aPosition, 1.0)); }
)";
// Paired with the empty kDepthFragment, this reads no texture and discards nothing, so a caster's
// whole triangles land in the depth map whatever its material's alpha.
const char* const kDepthVertex = kDepthVertexSource.c_str();

// Calls skinMatrix() by name, not through MODEL_MATRIX, so it compiles only with SKINNED defined.
// No fragment input matches vWorld: the skinned positions leave by transform feedback, whose
// varyings have to be named before the program is linked. Each vertex lands on the same clip-space
// point, so triangles have no area and cover no pixel. Bone 2 reads palette rows 6 to 8 and bone
// 63 the last three, 189 to 191; weights (2, 2, 0, 0) are normalised to halves, while four zero
// weights put the vertex at the world origin.
const std::string kSkinCaptureSource = std::string(R"(
layout(location = 0) in vec3 aPosition;
out vec3 vWorld;
)") + kSkinningGlsl + R"(
void main() {
  vWorld = (skinMatrix() * vec4(aPosition, 1.0)).xyz;
  gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
}
)";
// Borrows the buffer of kSkinCaptureSource, which therefore has to stay unmodified: changing the
// string could move its text and leave this pointer dangling.
const char* const kSkinCaptureVertex = kSkinCaptureSource.c_str();
// GLES 3.0 does not link a program without a fragment stage, so the capture needs one even though
// its triangles produce no pixels to colour.
const char* const kSkinCaptureFragment = R"(
out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

// No colour output: drivers take their depth-only fast path.
const char* const kDepthFragment = R"(
void main() {}
)";

// The whole sky in one pass, drawn where geometry left the depth buffer clear: the gradient from
// the ground colour through the hazy horizon to the top, then (CLOUDS) a flat deck of clouds
// overhead, where each direction above the horizon meets the deck's plane and a tiling noise
// texture drifts with the wind, then the sun's glow and disc added on top. One pass, not three
// blended ones: on software rasterisers every full-screen pass costs its pixels' setup and
// writes again. One triangle over the whole screen on the far plane, not a dome of thousands:
// a software rasteriser shades each 4 x 4 block once per triangle that touches it, and the
// dome's rings, a pixel or two apart at the horizon, had each block shaded several times over.
const char* const kSkyVertex = R"(
uniform vec3 uCorner[3];  // the view's directions through the triangle's corners, unnormalised
out vec3 vDirection;
void main() {
  // Corners (-1, -1), (3, -1), (-1, 3): the triangle holds the screen.
  vec2 p = vec2(float(gl_VertexID == 1), float(gl_VertexID == 2)) * 4.0 - 1.0;
  // Linear across the screen, like the view ray itself: interpolated exactly.
  vDirection = uCorner[gl_VertexID];
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
out vec4 outColor;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uFogColor;
uniform sampler2D uClouds;
uniform vec2 uOffset;       // wind drift, in deck widths
uniform float uThreshold;   // noise below it is clear sky
uniform vec3 uLit;          // sunlit cloud tops
uniform vec3 uShade;        // the thick cores' undersides
uniform vec3 uHaze;         // the horizon's colour, which swallows distant clouds
uniform vec3 uSunDirection; // toward the sun
uniform vec3 uSunColor;     // black: no sun
void main() {
  vec3 d = normalize(vDirection);
  float y = d.y;
  // Above the horizon the colour follows the square root of the elevation; below, the ground
  // colour is reached at asin(1/6).
  bool above = y >= 0.0;
  vec3 sky = mix(uHorizon, above ? uTop : uBelow, above ? sqrt(y) : min(-y * 6.0, 1.0));
  // The fog colour holds the horizon, so distant ground meets the sky without a seam.
  float haze = 1.0 / (1.0 + abs(y) * 18.0);
  vec3 color = mix(sky, uFogColor, haze * haze * 0.85);
  y = max(y, 0.0);
#if CLOUDS
  vec2 p = d.xz / (y + 0.06) * 0.3 + uOffset;
  float n = texture(uClouds, p).r;
  float density = clamp((n - uThreshold) * 3.5, 0.0, 1.0);
  vec3 c = mix(uLit, uShade, clamp((n - uThreshold) * 2.5, 0.0, 1.0) * 0.55);
  float near = min(y * 5.0, 1.0);
  color = mix(color, mix(uHaze, c, near), density * near);
#endif
  float s = max(dot(d, uSunDirection), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
  float glow = s32 * s8 * 0.18;
  float disc = smoothstep(0.9990, 0.9996, s) * 1.2;
  outColor = vec4(color + uSunColor * (glow + disc), 1.0);
}
)";

// Centres are already in world space, and corners run from -1 to 1, so size is the full width.
// Stretching first removes the velocity's part along the line of sight, since motion toward the
// camera should not lengthen the quad. A particle of size 0.2 moving across the view at 10 units a
// second gets a half-length of 0.1 + 0.3 = 0.4 and a half-width of 0.1. Below a speed of 0.001 the
// camera-facing offset stays, which avoids dividing by zero.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aVelocity;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform int uStretch;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
  vec3 c = aCenterSize.xyz;
  float size = aCenterSize.w;
  vec3 right = uCameraRight;
  vec3 up = uCameraUp;
  vec3 offset = (right * aCorner.x + up * aCorner.y) * size * 0.5;
  if (uStretch != 0) {
    vec3 toCam = normalize(uCameraPosition - c);
    vec3 v = aVelocity - toCam * dot(aVelocity, toCam);
    float speed = length(v);
    if (speed > 1e-3) {
      vec3 along = v / speed;
      vec3 side = normalize(cross(along, toCam));
      offset = side * aCorner.x * size * 0.5 + along * aCorner.y * (size * 0.5 + speed * 0.03);
    }
  }
  vec3 world = c + offset;
  vCorner = aCorner;
  vColor = aColor;
  vDistance = length(uCameraPosition - world);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The round shape comes from the corner distance alone: alpha is 1 at the centre, 0.5 halfway out
// and 0 from radius 1, so the quad's corners vanish. uFog holds start, end and an on switch: from
// 50 to 150, a distance of 100 gives half fog, and the max() covers an end equal to the start.
// Additive particles fade their alpha in fog, because mixing in the fog colour would add light.
// Their colour leaves already multiplied by alpha, the others' does not, so the blend state has to
// match uAdditive.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
out vec4 outColor;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform int uAdditive;
void main() {
  float r = length(vCorner);
  float a = clamp(1.0 - r, 0.0, 1.0);
  a = a * a * (3.0 - 2.0 * a);
  vec4 c = vec4(vColor.rgb, vColor.a * a);
  if (uFog.z > 0.5) {
    float f = clamp((vDistance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    if (uAdditive != 0) c.a *= 1.0 - f; else c.rgb = mix(c.rgb, uFogColor, f);
  }
  if (uAdditive != 0) outColor = vec4(c.rgb * c.a, c.a); else outColor = c;
}
)";

// Positions arrive in world space with no model matrix, and the outline colour travels with each
// vertex, so texts of different placement and style can share one draw call.
const char* const kText3dVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out float vDistance;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vDistance = length(uCameraPosition - aPosition);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The atlas alpha is a distance field whose glyph edge lies at 0.5; fwidth() sizes the soft step
// to the screen, so edges stay about as sharp at any scale. The outline reaches out to 0.28: a
// sample of 0.4 well clear of both steps has no fill and shows the outline colour at the outline's
// alpha. The alpha from mix() is replaced on the next line, where vColor.a fades fill and outline
// together. Nearly empty pixels are discarded so that they write neither colour nor depth.
const char* const kText3dFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in float vDistance;
out vec4 outColor;
uniform sampler2D uAtlas;
uniform vec3 uFogColor;
uniform vec3 uFog;
void main() {
  float d = texture(uAtlas, vUv).a;
  float w = max(fwidth(d), 1e-4) * 0.75;
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float outline = smoothstep(0.5 - 0.22 - w, 0.5 - 0.22 + w, d) * vOutline.a;
  vec4 c = mix(vec4(vOutline.rgb, outline), vec4(vColor.rgb, 1.0), fill);
  c.a = max(fill, outline) * vColor.a;
  if (uFog.z > 0.5) {
    float f = clamp((vDistance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
  }
  if (c.a < 0.01) discard;
  outColor = c;
}
)";

// Needs no vertex buffer: vertex numbers 0 to 3 give the corners (0, 0), (1, 0), (0, 1) and (1,
// 1), in the order of a four-vertex triangle strip over the whole screen. Drawn as separate
// triangles they would leave half of it uncovered.
const char* const kCompositeVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Scales the 3D frame up to the window (bilinear) through an FXAA-style edge filter, trimmed
// for software rasterisers. The luma's screen-space derivatives (differences across each 2 x 2
// block of window pixels, which the rasteriser has at hand) find an edge and its direction, so
// only the two texels along the edge are read to blend it: three reads a pixel, not five.
const char* const kCompositeFragment = R"(
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uFrame;
uniform float uPixelsPerTexel;  // 1 / the render scale
void main() {
  ivec2 hi = textureSize(uFrame, 0) - 1;
  ivec2 p = clamp(ivec2(vUv * vec2(hi + 1)), ivec2(0), hi);
  vec3 m = texture(uFrame, vUv).rgb;
  float lM = dot(m, vec3(0.299, 0.587, 0.114));
  // Window pixels sit under a texel apart (the frame is scaled up): the change across one is
  // scaled to a texel's.
  vec2 g = abs(vec2(dFdx(lM), dFdy(lM))) * uPixelsPerTexel;
  float edge = step(max(0.05, lM * 0.125), max(g.x, g.y));
  // Luma changing more down the screen than across it: the edge runs across, and its two
  // neighbours along it are west and east.
  ivec2 along = g.y >= g.x ? ivec2(1, 0) : ivec2(0, 1);
  vec3 a = texelFetch(uFrame, clamp(p - along, ivec2(0), hi), 0).rgb;
  vec3 b = texelFetch(uFrame, clamp(p + along, ivec2(0), hi), 0).rgb;
  outColor = vec4(mix(m, (a + b) * 0.5, edge * 0.6), 1.0);
}
)";

// Takes the same vUv and uFrame as kCompositeFragment, so it can pair with kCompositeVertex when
// no edge filter is wanted. How smooth the result looks depends on the filter set on the frame's
// texture. It has no uPixelsPerTexel; GL gives such a name location -1 and ignores values set
// there.
const char* const kUpscaleFragment = R"(
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uFrame;
void main() { outColor = vec4(texture(uFrame, vUv).rgb, 1.0); }
)";

// Positions are in pixels from the top left with y down, so y is flipped on the way to clip space:
// on a 1280 x 720 screen (640, 180) becomes (0, 0.5). Mode and radius are interpolated like the
// rest, so a quad's vertices must agree on them. The rounded edge is a signed distance: with half
// size (50, 20) and radius 8, the point (50, 0) gives q = (8, -12) and d = 0, half covered, while
// the corner (50, 20) gives about 3.3 and disappears. A radius above the smaller half size is cut
// down to it.
const char* const kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;  // local x, y in pixels from the centre; mode; radius
layout(location = 4) in vec2 aHalfSize;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vHalfSize;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vHalfSize = aHalfSize;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Modes: 0 textured quad, 1 rounded rectangle, 2 text (distance field in alpha).
const char* const kCanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vHalfSize;
out vec4 outColor;
uniform sampler2D uTexture;
void main() {
  int mode = int(vShape.z + 0.5);
  vec4 t = texture(uTexture, vUv);
  if (mode == 2) {
    float w = max(fwidth(t.a), 1e-4) * 0.7;
    float a = smoothstep(0.5 - w, 0.5 + w, t.a);
    outColor = vec4(vColor.rgb, vColor.a * a);
    return;
  }
  vec4 c = vColor * t;
  if (mode == 1) {
    float r = min(vShape.w, min(vHalfSize.x, vHalfSize.y));
    vec2 q = abs(vShape.xy) - (vHalfSize - vec2(r));
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  outColor = c;
}
)";

// Plain shapes: the colour, and a rounded rectangle's edge (mode 1) from its distance, with no
// texture read.
const char* const kCanvasShapeFragment = R"(
in vec4 vColor;
in vec4 vShape;
in vec2 vHalfSize;
out vec4 outColor;
void main() {
  float r = min(vShape.w, min(vHalfSize.x, vHalfSize.y));
  vec2 q = abs(vShape.xy) - (vHalfSize - vec2(r));
  float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
  outColor = vec4(vColor.rgb, vColor.a * (vShape.z > 0.5 ? clamp(0.5 - d, 0.0, 1.0) : 1.0));
}
)";

}  // namespace platform::gl::shaders
