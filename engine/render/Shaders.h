#pragma once
// Private to engine/render: GLSL bodies of the renderer's programs (GLES 3.0-compatible subset,
// the #version line is added by ShaderProgram).

namespace eng::shaders {

extern const char* const kMeshVertex;
// Surface programs in four forms each, [textured + 2 * fogged]: with or without the texture
// fetch, with or without fog.
extern const char* const kLitFragment[4];
extern const char* const kLitLightsFragment[4];
extern const char* const kUnlitFragment[4];
extern const char* const kRibbonVertex;
extern const char* const kBillboardVertex;
extern const char* const kParticleFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFullScreenVertex;
extern const char* const kFxaaMarkFragment;
extern const char* const kFxaaFragment;

}  // namespace eng::shaders
