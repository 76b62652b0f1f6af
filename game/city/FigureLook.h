#pragma once
#include <memory>

#include "engine/anim/Figure.h"
#include "engine/core/Math.h"

namespace eng {
class Material;
class Mesh;
}  // namespace eng

/// What one of the city's people wears: shirt, trousers and skin colour.
struct FigureLook {
    eng::Vec3 shirt;
    eng::Vec3 trousers;
    eng::Vec3 skin;
};

/// The visuals for eng::BuildFigure that dress a figure in `look`: a box per part, the head and
/// forearms bare, the legs in trousers, the rest in the shirt. Every figure in the game (waiting
/// passengers, walkers) shares one material per colour and one box mesh per part size, so a
/// crowd merges into a few draws.
eng::FigureVisuals DressFigure(const FigureLook& look);

/// The shared cloth (a lit material) of `color`.
std::shared_ptr<eng::Material> FigureCloth(eng::Vec3 color);
/// The shared box mesh of a body part of `size` metres.
std::shared_ptr<eng::Mesh> FigurePartMesh(eng::Vec3 size);
