#pragma once

namespace platform::gl::shaders {

// GLSL bodies in the subset common to 3.30 core and ES 3.00; GlProgram adds the version line.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// Skinned positions only, into the output vWorld (transform feedback reads them back).
extern const char* const kSkinCaptureVertex;
extern const char* const kSkinCaptureFragment;
// The sky: gradient, clouds (#define CLOUDS 1) and sun in one pass.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kText3dVertex;
extern const char* const kText3dFragment;
extern const char* const kCompositeVertex;
extern const char* const kCompositeFragment;
extern const char* const kUpscaleFragment;
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;
extern const char* const kCanvasShapeFragment;

}  // namespace platform::gl::shaders
