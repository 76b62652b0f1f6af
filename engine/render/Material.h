#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

/// Which program draws a material.
enum class ShaderKind {
    Lit,        ///< sun, ambient, point/spot lights and fog
    Unlit,      ///< colour x texture, fog only
    Ribbon,     ///< line renderer strips that turn to face the camera
    Billboard,  ///< particles: camera-facing quads
    Sky,        ///< the procedural sky (gradient and sun glow)
};

/// Look of a surface, shared by every renderer that points at it (changing it changes them all).
/// Colours are RGBA in 0..1. Named properties ("_Tint", "_Exposure", ...) are free-form values a
/// shader may read; the sky reads "_Tint" and "_Exposure".
class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit) : shader(shader) {}
    static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit) {
        return std::make_shared<Material>(shader);
    }

    ShaderKind shader;
    Vec4 color{1, 1, 1, 1};
    /// nullptr draws as plain colour. On opaque materials the texture's alpha says where the
    /// vertex and material colours paint it (1) and where it shows unpainted (0: windows on a
    /// facade); on see-through materials it is opacity, and the colours paint it everywhere.
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    /// Added after lighting (lamp heads); black means none.
    Vec3 emissive{0, 0, 0};
    /// Glow only where the texture is unpainted, in the texture's colour times `emissive`
    /// (lit windows at night).
    bool emissiveFromTexture = false;
    /// Blended over what is behind (alpha from colour and texture); drawn after opaque objects.
    bool transparent = false;
    /// Additive blending (rain, sparks); implies transparent.
    bool additive = false;

    void SetColor(const std::string& name, Vec4 value) { colors_[name] = value; }
    Vec4 GetColor(const std::string& name, Vec4 fallback = Vec4(0, 0, 0, 1)) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const;
    bool HasProperty(const std::string& name) const {
        return colors_.count(name) > 0 || floats_.count(name) > 0;
    }

private:
    std::map<std::string, Vec4> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace eng
