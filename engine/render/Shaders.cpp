#include "engine/render/Shaders.h"

namespace eng::shaders {

// Sun and ambient light are worked out per corner: engine meshes have flat faces, so this is
// exact and leaves the pixel shader (most of a CPU rasteriser's frame) little to do.
const char* const kMeshVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vec3 n = normalize(uNormalMatrix * aNormal);
    vNormal = n;
    // Hemisphere ambient plus a wrapped sun term keeps faces away from the sun readable.
    vLight = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) +
             uSunColor * clamp(dot(n, uToSun) * 0.85 + 0.15, 0.0, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Shared by lit and unlit surfaces: albedo from texture, vertex and material colour, then fog.
// The texture is read once and shared by albedo and glow; choices between the two are blends,
// not branches: a CPU rasteriser runs both sides of a branch anyway.
#define SURFACE_COMMON                                                                            \
    "in vec3 vWorld;\n"                                                                           \
    "in vec3 vNormal;\n"                                                                          \
    "in vec2 vUv;\n"                                                                              \
    "in vec4 vColor;\n"                                                                           \
    "uniform sampler2D uTex;\n"                                                                   \
    "uniform vec4 uColor;\n"                                                                      \
    "uniform vec3 uEmissive;\n"                                                                   \
    "uniform float uEmissiveFromTexture;\n"                                                       \
    "uniform float uSeeThrough;\n"                                                                \
    "uniform vec3 uCamPos;\n"                                                                     \
    "uniform vec3 uFogColor;\n"                                                                   \
    "uniform vec2 uFogRange;\n"                                                                   \
    "out vec4 fragColor;\n"                                                                       \
    "vec4 Albedo(vec4 t) {\n"                                                                     \
    "    vec3 paint = vColor.rgb * uColor.rgb;\n"                                                 \
    "    float mask = mix(t.a, 1.0, uSeeThrough);\n"                                              \
    "    float alpha = uColor.a * vColor.a * mix(1.0, t.a, uSeeThrough);\n"                       \
    "    return vec4(t.rgb * mix(vec3(1.0), paint, mask), alpha);\n"                              \
    "}\n"                                                                                         \
    "vec3 Fog(vec3 c) {\n"                                                                        \
    "#ifdef NO_FOG\n"                                                                             \
    "    return c;\n"                                                                             \
    "#else\n"                                                                                     \
    "    float d = length(vWorld - uCamPos);\n"                                                   \
    "    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);\n" \
    "    return mix(c, uFogColor, f * f * (3.0 - 2.0 * f));\n"                                    \
    "#endif\n"                                                                                    \
    "}\n"                                                                                         \
    "vec3 Glow(vec4 t) {\n"                                                                       \
    "    return uEmissive * mix(vec3(1.0), t.rgb * (1.0 - t.a), uEmissiveFromTexture);\n"         \
    "}\n"

// Lit surfaces come in two programs: without point and spot lights (most of what is drawn by
// day, and anything no lamp reaches) and with the lights that reach the object. The light loop
// costs a CPU rasteriser more than the rest of the pixel shader even when it runs no light.
#define LIT_BODY                                                                                 \
    "in vec3 vLight;\n"                                                                          \
    "#ifdef POINT_LIGHTS\n"                                                                      \
    "uniform int uLightCount;\n"                                                                 \
    "uniform vec4 uLightPos[8];    // xyz position, w range\n"                                   \
    "uniform vec4 uLightColor[8];  // rgb colour x intensity, w cos of the outer cone (-2: "     \
    "point)\n"                                                                                   \
    "uniform vec4 uLightDir[8];    // xyz spot direction, w cos of the inner cone\n"             \
    "#endif\n"                                                                                   \
    "void main() {\n"                                                                            \
    "    vec4 t = Texel();\n"                                                                    \
    "    vec4 albedo = Albedo(t);\n"                                                             \
    "    vec3 light = vLight;\n"                                                                 \
    "#ifdef POINT_LIGHTS\n"                                                                      \
    "    vec3 n = normalize(vNormal);\n"                                                         \
    "    for (int i = 0; i < 8; ++i) {\n"                                                        \
    "        if (i >= uLightCount) break;\n"                                                     \
    "        vec3 toLight = uLightPos[i].xyz - vWorld;\n"                                        \
    "        float dist = length(toLight);\n"                                                    \
    "        vec3 l = toLight / max(dist, 0.0001);\n"                                            \
    "        float fade = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);\n"                       \
    "        fade *= fade;\n"                                                                    \
    "        // Points have an outer cone of -2: the cone test passes everywhere.\n"             \
    "        fade *= smoothstep(uLightColor[i].w, uLightDir[i].w, dot(-l, uLightDir[i].xyz));\n" \
    "        light += uLightColor[i].rgb * fade * max(dot(n, l), 0.0);\n"                        \
    "    }\n"                                                                                    \
    "#endif\n"                                                                                   \
    "    vec3 c = albedo.rgb * light + Glow(t);\n"                                               \
    "    fragColor = vec4(Fog(c), albedo.a);\n"                                                  \
    "}\n"

// Materials without a texture read white, as the white texture they would otherwise sample
// gives, without the texture fetch (the costliest step of the pixel shader on a CPU rasteriser).
#define TEXEL                          \
    "vec4 Texel() {\n"                 \
    "#ifdef UNTEXTURED\n"              \
    "    return vec4(1.0);\n"          \
    "#else\n"                          \
    "    return texture(uTex, vUv);\n" \
    "#endif\n"                         \
    "}\n"
#define UNTEXTURED "#define UNTEXTURED\n"
#define POINT_LIGHTS "#define POINT_LIGHTS\n"
// Things wholly nearer than where the fog begins skip the fog's distance and blend.
#define NO_FOG "#define NO_FOG\n"

// The four forms of a surface program, in the order [textured + 2 * fogged].
#define VARIANTS(body)                                                                 \
    {                                                                                  \
        NO_FOG UNTEXTURED SURFACE_COMMON TEXEL body, NO_FOG SURFACE_COMMON TEXEL body, \
            UNTEXTURED SURFACE_COMMON TEXEL body, SURFACE_COMMON TEXEL body            \
    }

const char* const kLitFragment[4] = VARIANTS(LIT_BODY);
const char* const kLitLightsFragment[4] = VARIANTS(POINT_LIGHTS LIT_BODY);

#define UNLIT_BODY                                                 \
    "void main() {\n"                                              \
    "    vec4 t = Texel();\n"                                      \
    "    vec4 albedo = Albedo(t);\n"                               \
    "    fragColor = vec4(Fog(albedo.rgb + Glow(t)), albedo.a);\n" \
    "}\n"
const char* const kUnlitFragment[4] = VARIANTS(UNLIT_BODY);

// Line strips: aPos is a point on the line, aNormal the line's direction scaled by half the
// width, aUv.y the side (-1 or +1). The strip turns about the line to face the camera.
const char* const kRibbonVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 p = (uModel * vec4(aPos, 1.0)).xyz;
    vec3 along = mat3(uModel) * aNormal;
    float halfWidth = length(aNormal);
    vec3 toCam = normalize(uCamPos - p);
    vec3 side = cross(along, toCam);
    float len = length(side);
    side = len > 1e-5 ? side / len : vec3(1.0, 0.0, 0.0);
    vec3 world = p + side * halfWidth * aUv.y;
    vWorld = world;
    vNormal = toCam;
    vUv = vec2(aUv.x, aUv.y * 0.5 + 0.5) * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Particles: aPos is the particle centre, aUv the quad corner (-1..1), aNormal.x half the size,
// aNormal.y the rotation in radians, aNormal.z how many times taller than wide (rain streaks).
const char* const kBillboardVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamPos;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    float s = sin(aNormal.y);
    float c = cos(aNormal.y);
    vec2 corner = vec2(aUv.x * c - aUv.y * s, aUv.x * s + aUv.y * c);
    vec3 centre = (uModel * vec4(aPos, 1.0)).xyz;
    vec3 up = aNormal.z > 1.0 ? vec3(0.0, 1.0, 0.0) : uCamUp;
    vec3 world = centre + (uCamRight * corner.x + up * corner.y * max(aNormal.z, 1.0)) * aNormal.x;
    vWorld = world;
    vNormal = normalize(uCamPos - world);
    vUv = aUv * 0.5 + 0.5;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Texture, vertex and material colour are multiplied outright here, with no paint mask and no fog.
// Ambient sky light only partly dims a particle: a channel of 0 still leaves 0.4 of the colour,
// and a channel of 1 leaves it unchanged. Emission is added after that, so it does not darken with
// the ambient light; it is also not scaled by alpha, so texels with alpha 0 still carry it in
// their rgb.
const char* const kParticleFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec3 uAmbientSky;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    vec4 c = t * vColor * uColor;
    c.rgb = c.rgb * (uAmbientSky * 0.6 + 0.4) + uEmissive;
    fragColor = c;
}
)";

// The sky: one triangle over the whole view at the far plane; each pixel looks up its view
// direction. Keep SkyColor in step with sky::Evaluate (Sky.cpp).
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vDir = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalised per pixel because interpolation does not keep its length. Above the
// horizon the 0.55 power makes the blend leave the horizon colour quickly: at d.y = 0.25 it is
// already about 47% zenith. Below it, the ground colour is reached in full at d.y = -0.25. The sun
// is a wide halo plus a tight core: 10 degrees off, the power of 6 still gives about 0.91 but the
// power of 300 only about 0.01. The dot product is held at 0 because pow is undefined for a
// negative base. uScale multiplies gradient and glow alike.
const char* const kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uToSun;
uniform vec3 uScale;
out vec4 fragColor;
const vec3 kZenith = vec3(0.20, 0.38, 0.62);
const vec3 kHorizon = vec3(0.52, 0.60, 0.66);
const vec3 kGround = vec3(0.30, 0.31, 0.32);
const vec3 kSunGlow = vec3(0.45, 0.38, 0.25);
void main() {
    vec3 d = normalize(vDir);
    vec3 base;
    if (d.y >= 0.0) base = mix(kHorizon, kZenith, pow(min(d.y, 1.0), 0.55));
    else base = mix(kHorizon, kGround, min(1.0, -d.y * 4.0));
    float s = max(0.0, dot(d, uToSun));
    base += kSunGlow * (pow(s, 6.0) * 0.35 + pow(s, 300.0) * 1.6);
    fragColor = vec4(base * uScale, 1.0);
}
)";

const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fast approximate anti-aliasing in two passes. A CPU rasteriser runs every branch of a shader
// for every pixel, but skips whole blocks of pixels that fail the depth test: the first pass
// copies the scene and marks the pixels with local contrast (an edge) in the depth buffer, the
// second runs the costly smoothing only where the mark lets it through.
//
// The neighbourhood both passes read: the pixel and its four diagonal neighbours (unfiltered
// fetches, which cost far less on a CPU rasteriser) and their least and greatest luma.
#define FXAA_NEIGHBOURS                                                                         \
    "in vec2 vUv;\n"                                                                            \
    "uniform sampler2D uTex;\n"                                                                 \
    "uniform vec2 uTexel;\n"                                                                    \
    "out vec4 fragColor;\n"                                                                     \
    "float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n"                        \
    "void main() {\n"                                                                           \
    "    ivec2 p = ivec2(gl_FragCoord.xy);\n"                                                   \
    "    ivec2 last = textureSize(uTex, 0) - 1;\n"                                              \
    "    vec3 nw = texelFetch(uTex, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb;\n"        \
    "    vec3 ne = texelFetch(uTex, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb;\n"         \
    "    vec3 sw = texelFetch(uTex, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb;\n"         \
    "    vec3 se = texelFetch(uTex, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb;\n"          \
    "    vec3 m = texelFetch(uTex, p, 0).rgb;\n"                                                \
    "    float lnw = Luma(nw), lne = Luma(ne), lsw = Luma(sw), lse = Luma(se), lm = Luma(m);\n" \
    "    float lmin = min(lm, min(min(lnw, lne), min(lsw, lse)));\n"                            \
    "    float lmax = max(lm, max(max(lnw, lne), max(lsw, lse)));\n"                            \
    "    bool edge = lmax - lmin >= max(0.03, lmax * 0.1);\n"

// First pass, the copy of the scene into the frame: every pixel takes its colour, and edge
// pixels get a depth of 0.5 (the full-screen triangle's own), the others 0.
const char* const kFxaaMarkFragment = FXAA_NEIGHBOURS R"(
    fragColor = vec4(m, 1.0);
    gl_FragDepth = edge ? 0.5 : 0.0;
}
)";

// Second pass, on edge pixels: find the edge direction from the luma of the four diagonal
// neighbours and blend along it, unless that would overshoot the local contrast.
const char* const kFxaaFragment = FXAA_NEIGHBOURS R"(
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uTex, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uTex, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uTex, vUv - dir * 0.5).rgb + texture(uTex, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    vec3 smoothed = (lb < lmin || lb > lmax) ? a : b;
    fragColor = vec4(edge ? smoothed : m, 1.0);
}
)";

}  // namespace eng::shaders
