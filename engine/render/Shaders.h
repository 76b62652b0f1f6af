#pragma once
// Private to engine/render: GLSL bodies of the renderer's programs (GLES 3.0-compatible subset,
// the #version line is added by ShaderProgram).

namespace eng::shaders {

extern const char* const kMeshVertex;
// Surface programs in two forms each: [0] for materials without a texture, [1] with one.
extern const char* const kLitFragment[2];
extern const char* const kLitLightsFragment[2];
extern const char* const kUnlitFragment[2];
extern const char* const kRibbonVertex;
extern const char* const kBillboardVertex;
extern const char* const kParticleFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFullScreenVertex;
extern const char* const kFxaaMarkFragment;
extern const char* const kFxaaFragment;

}  // namespace eng::shaders
