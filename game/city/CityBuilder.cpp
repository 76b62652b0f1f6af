/*
 * Turns a CityMap into static render objects. BuildCityVisuals makes the materials, then the Add
 * functions append geometry to a shared ChunkedMeshes, which keeps one builder per layer and map
 * cell, and a last pass turns the filled builders into objects grouped by layer. Layer names are
 * plain strings that tie these stages together, so a name used in an Add function also needs an
 * entry in the materials table. Builders are shared and keep their colour and transform from one
 * call to the next, so code that changes either must leave it fit for whoever draws into that cell
 * next.
 */
#include "game/city/CityBuilder.h"

#include <map>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Roads.h"
#include "game/city/RoadGeometry.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

constexpr float kChunk = 250.0f;      // metres per side of a merged district
constexpr float kBridgeDeck = 0.02f;  // bridges carry the road at street level

/// One mesh builder per (chunk, layer) so each district becomes a handful of meshes.
class ChunkedMeshes {
public:
    // Returns the builder for the cell that holds p and creates it on first use. The reference
    // stays valid while further builders are added, because each one lives behind its own pointer.
    // Here p.y is world z.
    eng::MeshBuilder& At(Vec2 p, const std::string& layer) {
        // Rounding down rather than towards zero keeps the cells beside the origin apart: x = -10
        // gives cell -1 and x = 10 gives cell 0.
        const int cx = static_cast<int>(std::floor(p.x / kChunk));
        const int cz = static_cast<int>(std::floor(p.y / kChunk));
        // Both cell numbers are packed into one int: cell (-1, 2) becomes -998. Keys stay distinct
        // while cz spans fewer than 1000 cells, and a 5000 m map needs about 20.
        auto& b = builders_[{layer, cx * 1000 + cz}];
        if (!b) {
            b = std::make_unique<eng::MeshBuilder>();
            // One window bay per 3.2 m each way; v runs down the texture, so it counts downward.
            if (layer == "facade") b->SetUvScale({1.0f / 3.2f, -1.0f / 3.2f});
        }
        return *b;
    }
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (auto& [key, builder] : builders_) fn(key.first, key.second, *builder);
    }

private:
    // Sorted by layer and then by chunk number, so ForEach visits the chunks of one layer together
    // and in a repeatable order.
    std::map<std::pair<std::string, int>, std::unique_ptr<eng::MeshBuilder>> builders_;
};

std::shared_ptr<eng::Material> Lit(Vec4 color) {
    auto m = eng::Material::Create(eng::ShaderKind::Lit);
    m->color = color;
    return m;
}

struct Palette {
    std::shared_ptr<eng::Material> ground, sidewalk, road, facade, roof, water, bed, tree, lampPole,
        lampHead;
};

// Night changes two things here: the facade texture and the glow of the lamp heads.
Palette MakePalette(const CityLook& look) {
    Palette p;
    p.ground = Lit({0.36f, 0.54f, 0.28f, 1});
    p.sidewalk = Lit({0.56f, 0.56f, 0.55f, 1});
    p.road = Lit({1, 1, 1, 1});
    p.facade = Lit({1, 1, 1, 1});
    p.facade->mainTexture = eng::textures::Facade(look.night);
    p.roof = Lit({0.52f, 0.50f, 0.50f, 1});
    p.water = Lit({0.15f, 0.35f, 0.52f, 1});
    p.bed = Lit({0.30f, 0.27f, 0.22f, 1});
    p.tree = Lit({1, 1, 1, 1});
    p.lampPole = Lit({0.25f, 0.27f, 0.30f, 1});
    p.lampHead = Lit({1.0f, 0.95f, 0.8f, 1});
    if (look.night) p.lampHead->emissive = {1.0f, 0.85f, 0.55f};
    return p;
}

// Gives the four corners in world space, in order around the outline. A positive rotation turns +z
// towards +x, as a heading about +Y does: for a 10 by 4 m building at 90 degrees the corner offset
// (5, 2) becomes (2, -5).
std::vector<Vec2> Footprint(const CityMap::Building& b) {
    const Vec2 h = b.size * 0.5f;
    const float r = b.rotation * eng::math::kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    std::vector<Vec2> out;
    for (Vec2 corner : {Vec2(-h.x, -h.y), Vec2(h.x, -h.y), Vec2(h.x, h.y), Vec2(-h.x, h.y)})
        out.push_back(b.center + Vec2(corner.x * c + corner.y * s, -corner.x * s + corner.y * c));
    return out;
}

// Walls and roof go to the cell of the building's centre, so a building on a cell border is not
// split. The footprint is already in world space, while the gable is modelled around the origin
// and placed by the builder's transform.
void AddBuilding(ChunkedMeshes& chunks, const CityMap::Building& b) {
    const auto poly = Footprint(b);
    eng::MeshBuilder& walls = chunks.At(b.center, "facade");
    walls.SetColor(b.color);
    walls.Extrude(poly, 0, b.height, false);
    eng::MeshBuilder& roof = chunks.At(b.center, "roof");
    if (b.kind == "house" || b.kind == "cottage") {
        // A gable roof along the longer side reads as a home from the street and from above.
        roof.SetColor(Vec3(0.62f, 0.30f, 0.24f));
        const bool alongX = b.size.x >= b.size.y;
        const Vec2 h = b.size * 0.5f;
        // The roof rises by 35 % of the shorter side: a house 8 by 12 m and 5 m high gets its
        // ridge at 5 + 2.8 = 7.8 m.
        const float ridge = b.height + std::min(b.size.x, b.size.y) * 0.35f;
        const eng::Mat4 m = glm::translate(eng::Mat4(1), Vec3(b.center.x, 0, b.center.y)) *
                            glm::mat4_cast(eng::math::Euler(0, b.rotation, 0));
        roof.SetTransform(m);
        const float ex = alongX ? h.x : h.y, ez = alongX ? h.y : h.x;
        // Maps ridge-based coordinates to local x, y, z, so the same faces serve both
        // orientations. Swapping the axes mirrors the corner order; each face therefore also hands
        // over its outward direction, mapped through P as well.
        auto P = [&](float along, float across, float y) {
            return alongX ? Vec3(along, y, across) : Vec3(across, y, along);
        };
        const float t = b.height;
        roof.Quad(P(-ex, -ez, t), P(ex, -ez, t), P(ex, 0, ridge), P(-ex, 0, ridge),
                  P(0, -1, 1) - P(0, 0, 0));
        roof.Quad(P(-ex, ez, t), P(-ex, 0, ridge), P(ex, 0, ridge), P(ex, ez, t),
                  P(0, 1, 1) - P(0, 0, 0));
        roof.SetColor(b.color);
        roof.Triangle(P(-ex, -ez, t), P(-ex, 0, ridge), P(-ex, ez, t), P(-1, 0, 0));
        roof.Triangle(P(ex, -ez, t), P(ex, ez, t), P(ex, 0, ridge), P(1, 0, 0));
        // Flat roofs in this cell draw into the same builder with world coordinates, and a
        // transform left behind would displace them.
        roof.SetTransform(eng::Mat4(1));
    } else {
        roof.SetColor(Vec3(0.55f, 0.55f, 0.57f));
        roof.Cap(poly, b.height);
        // A low parapet and a plant room break up the flat tops seen from the chase camera.
        const Vec2 inner = b.size * 0.3f;
        roof.SetColor(Vec3(0.68f, 0.68f, 0.70f));
        // The box is 2 m high and centred 1 m above the roof, so its base rests on the roof
        // surface.
        roof.Box(Vec3(b.center.x, b.height + 1.0f, b.center.y), Vec3(inner.x, 2.0f, inner.y));
    }
}

// Draws a strip for each road and the extra parts of bridges, then a pad on each node. A strip
// goes whole into the cell of the road's midpoint. The two ends of a road must lie apart, because
// the direction is divided by their distance.
void AddRoads(ChunkedMeshes& chunks, const CityMap& map, const CityLook& look) {
    for (const auto& r : map.roads) {
        const Vec2 a = map.NodePosition(r.from), b = map.NodePosition(r.to);
        // Roads are left out by their kind, buildings and trees by their position. That is why a
        // highway running into the village area stays.
        if (!look.village && r.kind == CityMap::RoadKind::Village) continue;
        eng::roads::RoadStyle style;
        style.width = r.width;
        style.lanes = r.lanes;
        style.solidCentre =
            r.kind == CityMap::RoadKind::Avenue || r.kind == CityMap::RoadKind::Highway;
        style.edgeLines = r.kind != CityMap::RoadKind::Village;
        // Stop the strip short of the junction pads so the markings do not cross the junction.
        const Vec2 dir = glm::normalize(b - a);
        // Each end gives up half the road's own width: a 10 m road between nodes 100 m apart is
        // drawn from 5 m to 95 m.
        const float trimA = r.width * 0.5f, trimB = r.width * 0.5f;
        const float y = r.bridge ? kBridgeDeck : 0.02f;
        std::vector<Vec3> line = {Vec3(a.x + dir.x * trimA, y, a.y + dir.y * trimA),
                                  Vec3(b.x - dir.x * trimB, y, b.y - dir.y * trimB)};
        eng::MeshBuilder& mb = chunks.At((a + b) * 0.5f, "road");
        eng::roads::AddStrip(mb, line, style);
        if (r.bridge) {
            // Deck, railings and piers over the water only: the junctions at the ends stay open.
            Vec2 sa, sb;
            // AddBridgeRailings in CityColliders.cpp passes the same 4.0, so the drawn and the
            // solid railings cover the same stretch. Change both together.
            BridgeSpan(map, r, 4.0f, sa, sb);
            eng::MeshBuilder& deck = chunks.At((sa + sb) * 0.5f, "sidewalk");
            const float len = glm::length(sb - sa);
            // In this frame z runs along the bridge and x across it, while heights remain world
            // heights because the translation leaves y at 0.
            const eng::Mat4 m =
                glm::translate(eng::Mat4(1), Vec3((sa.x + sb.x) / 2, 0, (sa.y + sb.y) / 2)) *
                glm::mat4_cast(eng::math::LookRotation(Vec3(dir.x, 0, dir.y)));
            deck.SetTransform(m);
            deck.SetColor(Vec3(0.62f, 0.60f, 0.58f));
            deck.Box(Vec3(0, kBridgeDeck - 0.6f, 0), Vec3(r.width + 3.0f, 1.2f, len));
            deck.SetColor(Vec3(0.85f, 0.85f, 0.82f));
            // For a 10 m road the deck reaches 6.5 m from the centre line and each railing takes
            // up 6.05 to 6.35 m, so it stands just inside the deck's edge.
            for (float side : {-1.0f, 1.0f})
                deck.Box(Vec3(side * (r.width / 2 + 1.2f), kBridgeDeck + 0.5f, 0),
                         Vec3(0.3f, 1.0f, len));
            deck.SetColor(Vec3(0.55f, 0.53f, 0.50f));
            // The first pier stands 15 m from one end and the rest follow every 25 m, stopping at
            // least 10 m before the other end. A 100 m span gets piers at -35, -10 and 15; a span
            // of 25 m or less gets none.
            for (float z = -len / 2 + 15; z < len / 2 - 10; z += 25)
                deck.Box(Vec3(0, -2.0f, z), Vec3(r.width * 0.6f, 5.0f, 2.5f));
            deck.SetTransform(eng::Mat4(1));
        }
    }
    // Junction pads: plain asphalt squares where the strips meet.
    for (size_t i = 0; i < map.nodes.size(); ++i) {
        // The pad is as wide as the widest road that ends at this node. A node that no road uses
        // keeps 0 and gets a pad without area.
        float widest = 0;
        bool village = false, bridge = false;
        for (const auto& r : map.roads)
            if (r.from == static_cast<int>(i) || r.to == static_cast<int>(i)) {
                widest = std::max(widest, r.width);
                village |= r.kind == CityMap::RoadKind::Village;
                bridge |= r.bridge;
            }
        if (village && !look.village) continue;
        const Vec2 c = map.nodes[i].position;
        eng::MeshBuilder& mb = chunks.At(c, "road");
        mb.SetColor(Vec4(0.24f, 0.25f, 0.27f, 1));
        // The pad lies 5 mm above the strips and so hides narrower roads that reach under it. A 6
        // m road starts 3 m from the node, while the pad of a 12 m road there extends to 6 m.
        mb.Plane(Vec3(c.x, 0.025f, c.y), Vec2(widest, widest));
        (void)bridge;
    }
}

// Treats the river as a straight band between two x values that runs along z. Ground is laid cell
// by cell around that band, followed by the surrounding land, the channel and the other water
// areas.
void AddGroundAndWater(ChunkedMeshes& chunks, const CityMap& map, float riverWest,
                       float riverEast) {
    const float half = map.size.x / 2;
    // The ground stops at the river banks; the river runs in a channel below it.
    for (float x0 = -half; x0 < half; x0 += kChunk)
        for (float z0 = -half; z0 < half; z0 += kChunk) {
            const float x1 = std::min(x0 + kChunk, half), z1 = std::min(z0 + kChunk, half);
            // Lays ground from x = a to x = b in the current row. Slivers under 0.5 m are dropped,
            // which also takes care of the empty pieces that the clamping below produces.
            auto piece = [&](float a, float b) {
                if (b - a < 0.5f) return;
                chunks.At({(a + b) / 2, (z0 + z1) / 2}, "ground")
                    .Plane(Vec3((a + b) / 2, 0, (z0 + z1) / 2), Vec2(b - a, z1 - z0));
            };
            if (x1 <= riverWest || x0 >= riverEast) {
                piece(x0, x1);
            } else {
                // Clamping to the cell handles a river that crosses a cell border. With a river
                // from 240 to 300, the cell 0 to 250 keeps 0 to 240 and the cell 250 to 500 keeps
                // 300 to 500; the other two pieces have no width.
                piece(x0, std::max(x0, riverWest));
                piece(std::min(x1, riverEast), x1);
            }
        }
    // Farmland beyond the map edge, so the horizon is land rather than the underside of the sky.
    const float far = 4000.0f;
    eng::MeshBuilder& skirt = chunks.At({-half, -half}, "ground");
    skirt.SetColor(Vec3(0.92f, 0.95f, 0.85f));
    // The first two planes span the full width including the corners, and the other two fill the
    // gaps beside the map, so none overlap. With half = 750 that makes 9500 m wide planes and 1500
    // m long side pieces.
    skirt.Plane(Vec3(0, -0.05f, half + far / 2), Vec2(2 * (half + far), far));
    skirt.Plane(Vec3(0, -0.05f, -half - far / 2), Vec2(2 * (half + far), far));
    skirt.Plane(Vec3(half + far / 2, -0.05f, 0), Vec2(far, 2 * half));
    skirt.Plane(Vec3(-half - far / 2, -0.05f, 0), Vec2(far, 2 * half));
    // AddBlocks later draws lawns into ground builders without setting a colour, so the farmland
    // tint must not stay behind.
    skirt.SetColor(Vec3(1));
    for (const auto& w : map.water) {
        if (w.kind != "river") continue;
        eng::MeshBuilder& bed = chunks.At({(riverWest + riverEast) / 2, 0}, "bed");
        bed.SetColor(Vec3(1));
        bed.Plane(Vec3((riverWest + riverEast) / 2, -4.0f, 0),
                  Vec2(riverEast - riverWest, map.size.y));
        bed.SetColor(Vec3(0.45f, 0.42f, 0.36f));
        // The bank walls reach from the bed at -4 up to street level at 0. They stand on the river
        // side of the ground's edge, which closes the channel without covering any ground.
        bed.Box(Vec3(riverWest + 0.5f, -2.0f, 0), Vec3(1.0f, 4.0f, map.size.y));
        bed.Box(Vec3(riverEast - 0.5f, -2.0f, 0), Vec3(1.0f, 4.0f, map.size.y));
        chunks.At({(riverWest + riverEast) / 2, 0}, "water")
            .Plane(Vec3((riverWest + riverEast) / 2, map.waterLevel, 0),
                   Vec2(riverEast - riverWest, map.size.y));
    }
    for (const auto& w : map.water) {
        if (w.kind == "river") continue;
        // Reading the first corner needs a polygon that is not empty; CityMap::Load rejects those
        // with fewer than three corners. No hole is cut for these waters, so their surface lies 5
        // cm above the ground.
        eng::MeshBuilder& mb = chunks.At(w.polygon.front(), "water");
        mb.Cap(w.polygon, 0.05f);
    }
}

void AddBlocks(ChunkedMeshes& chunks, const CityMap& map) {
    // Raised pavements fill each block up to the kerb; parks stay grass with a path rim.
    for (const auto& b : map.blocks) {
        const float inset = 5.0f;
        const Vec2 c((b.rect.x + b.rect.z) / 2, (b.rect.y + b.rect.w) / 2);
        // A block of 100 by 80 m becomes 90 by 70 m. Blocks must be wider than twice the inset,
        // and parks and suburbs wider by two more sidewalks: with a 3 m sidewalk, over 16 m each
        // way. Below that the sizes turn negative.
        const Vec2 size(b.rect.z - b.rect.x - 2 * inset, b.rect.w - b.rect.y - 2 * inset);
        eng::MeshBuilder& mb = chunks.At(c, "sidewalk");
        if (b.kind == "park") {
            mb.SetColor(Vec3(0.80f, 0.76f, 0.66f));
            mb.Box(Vec3(c.x, 0.05f, c.y), Vec3(size.x, 0.1f, size.y));
            // The path slab underneath ends at 0.1, so grass at 0.12 covers its middle and leaves
            // a rim as wide as the sidewalk.
            chunks.At(c, "ground").Plane(Vec3(c.x, 0.12f, c.y), size - Vec2(2 * map.sidewalk));
        } else if (b.kind == "suburb") {
            // Front gardens: a pavement rim along the kerb, lawn behind it.
            const float rim = map.sidewalk;
            mb.SetColor(Vec3(1));
            for (float side : {-1.0f, 1.0f}) {
                mb.Box(Vec3(c.x, 0.075f, c.y + side * (size.y - rim) / 2),
                       Vec3(size.x, 0.15f, rim));
                // The side strips are shorter by two rim widths, so they meet the front and back
                // strips at the corners without overlapping.
                mb.Box(Vec3(c.x + side * (size.x - rim) / 2, 0.075f, c.y),
                       Vec3(rim, 0.15f, size.y - 2 * rim));
            }
            // The lawn can lie below the 0.15 m pavement because the rim is an open frame here,
            // not a slab as in the park.
            chunks.At(c, "ground").Plane(Vec3(c.x, 0.05f, c.y), size - Vec2(2 * rim));
        } else {
            mb.SetColor(Vec3(1));
            mb.Box(Vec3(c.x, 0.075f, c.y), Vec3(size.x, 0.15f, size.y));
        }
    }
}

// Shape, height and colour follow from a running index instead of chance, so the same map and look
// give the same trees. Skipped trees do not advance the index, so leaving the village out can
// change the look of trees after it.
void AddTreesAndLamps(ChunkedMeshes& chunks, const CityMap& map, const CityLook& look) {
    int i = 0;
    for (Vec2 t : map.trees) {
        if (!look.village && map.InVillage(t)) continue;
        eng::MeshBuilder& mb = chunks.At(t, "tree");
        // Heights run from 3 to 5.25 m in steps of 0.25: index 1 gives 37 % 10 = 7 and so 4.75 m.
        const float h = 3.0f + static_cast<float>((i * 37) % 10) * 0.25f;
        mb.SetColor(Vec3(0.45f, 0.32f, 0.22f));
        mb.Cylinder(Vec3(t.x, 0, t.y), 0.25f, h * 0.5f, 6);
        mb.SetColor(i % 3 == 0 ? Vec3(0.28f, 0.52f, 0.25f) : Vec3(0.33f, 0.60f, 0.28f));
        // Both crowns begin below the top of the trunk, so no gap opens. For h = 4 the trunk ends
        // at 2.0 m, the odd trees' crown starts at 1.6 m and the sphere at 1.1 m.
        if (i % 2)
            mb.Cylinder(Vec3(t.x, h * 0.4f, t.y), 1.8f, h * 1.1f, 7, 0.0f);
        else
            mb.Sphere(Vec3(t.x, h * 0.75f, t.y), 1.9f, 7, 5);
        ++i;
    }
    for (Vec2 l : map.lamps) {
        chunks.At(l, "lampPole").Cylinder(Vec3(l.x, 0, l.y), 0.12f, 6.0f, 6);
        // The head starts at 5.975 m and so overlaps the top of the 6 m pole slightly.
        chunks.At(l, "lampHead").Box(Vec3(l.x, 6.1f, l.y), Vec3(0.7f, 0.25f, 0.7f));
    }
}

}  // namespace

eng::GameObject* BuildCityVisuals(eng::Scene& scene, const CityMap& map, const CityLook& look) {
    const Palette palette = MakePalette(look);
    // A map without a river gets an empty channel far outside the map.
    float riverWest = 1e6f, riverEast = 1e6f + 1;
    // Both values stay as they are when there is no river. The ground cells then all end west of
    // 1e6 and are laid whole.
    map.RiverSpan(riverWest, riverEast);
    ChunkedMeshes chunks;
    AddGroundAndWater(chunks, map, riverWest, riverEast);
    AddBlocks(chunks, map);
    AddRoads(chunks, map, look);
    for (const auto& b : map.buildings)
        if (look.village || !map.InVillage(b.center)) AddBuilding(chunks, b);
    AddTreesAndLamps(chunks, map, look);

    // The lookup with at() below throws for a layer that has no entry here.
    const std::map<std::string, std::shared_ptr<eng::Material>> materials = {
        {"ground", palette.ground},     {"sidewalk", palette.sidewalk},
        {"road", palette.road},         {"facade", palette.facade},
        {"roof", palette.roof},         {"water", palette.water},
        {"bed", palette.bed},           {"tree", palette.tree},
        {"lampPole", palette.lampPole}, {"lampHead", palette.lampHead}};
    eng::GameObject* root = scene.CreateObject("City");
    std::map<std::string, eng::GameObject*> groups;
    chunks.ForEach([&](const std::string& layer, int chunk, eng::MeshBuilder& builder) {
        // Leaving before the group lookup means that a layer with nothing but empty builders gets
        // no group object.
        if (builder.vertexCount() == 0) return;
        auto& group = groups[layer];
        if (!group) group = scene.CreateObject(layer, root->transform());
        auto* go = scene.CreateObject(layer + "_" + std::to_string(chunk), group->transform());
        auto* mr = go->AddComponent<eng::MeshRenderer>(builder.Build(), materials.at(layer));
        mr->SetStatic(true);
    });
    return root;
}
