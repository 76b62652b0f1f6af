#pragma once
// Private to engine/render: GLSL bodies of the renderer's programs (GLES 3.0-compatible subset,
// the #version line is added by ShaderProgram).

namespace eng::shaders {

extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kLitLightsFragment;
extern const char* const kUnlitFragment;
extern const char* const kRibbonVertex;
extern const char* const kBillboardVertex;
extern const char* const kParticleFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFullScreenVertex;
extern const char* const kFxaaMarkFragment;
extern const char* const kFxaaFragment;

}  // namespace eng::shaders
