#include "game/level/GiftSetup.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/AllLevels.h"
#include "game/core/Layers.h"
#include "game/level/BusStops.h"
#include "game/level/GameplayContext.h"
#include "game/level/GiftCollector.h"
#include "game/level/GiftCollectorUI.h"
#include "game/level/LevelsManager.h"

namespace {

using eng::Vec3;

constexpr int kGiftCount = 5;
// Metres of each leg left free at its start (a terminal or stop the bus pulls out of) and at its
// end (the next stop's bay and the run-up to it).
constexpr float kClearStart = 35.0f;
constexpr float kClearEnd = 30.0f;

/// The route's points in driving order: where the bus sets off, then each stop it serves.
std::vector<Vec3> RouteTargets(const AllLevels& level) {
    std::vector<Vec3> out;
    if (level.IsTerminalPresent && level.TerminalPointNearestToRoad)
        out.push_back(level.TerminalPointNearestToRoad->position());
    else if (level.spawnPoint)
        out.push_back(level.spawnPoint->position());
    // Gifts lie only on the first level, which drives from its pick-up terminal straight to the
    // drop-off (the terminal's crowd fills the bus): its stops are then not on the way.
    if (!level.SkipFirstStop && !level.IsTerminalPresent)
        for (const auto& stop : level.busStops1)
            if (stop) out.push_back(stop->transform()->position());
    if (level.busStops2) out.push_back(level.busStops2->transform()->position());
    return out;
}

std::vector<Vec3> Leg(Vec3 from, Vec3 to) {
    std::vector<Vec3> corners;
    if (const eng::NavMesh* mesh = eng::NavMesh::Current()) {
        const eng::NavMeshHit a = mesh->SamplePosition(from, 12), b = mesh->SamplePosition(to, 12);
        if (a.hit && b.hit &&
            mesh->CalculatePath(a.position, b.position, corners) !=
                eng::NavMeshPathStatus::Invalid &&
            corners.size() >= 2)
            return corners;
    }
    return {from, to};
}

float Length(const std::vector<Vec3>& line) {
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += glm::distance(line[i - 1], line[i]);
    return total;
}

Vec3 PointAt(const std::vector<Vec3>& line, float along) {
    for (size_t i = 1; i < line.size(); ++i) {
        const float d = glm::distance(line[i - 1], line[i]);
        if (along <= d && d > 0) return glm::mix(line[i - 1], line[i], along / d);
        along -= d;
    }
    return line.back();
}

std::shared_ptr<eng::Mesh> GiftMesh() {
    static std::shared_ptr<eng::Mesh> mesh = [] {
        eng::MeshBuilder mb;
        mb.SetColor(Vec3(0.86f, 0.16f, 0.22f));
        mb.Box(Vec3(0), Vec3(1.5f));
        // A gold ribbon each way round and a bow on top.
        mb.SetColor(Vec3(1.0f, 0.82f, 0.2f));
        mb.Box(Vec3(0), Vec3(1.55f, 1.55f, 0.3f));
        mb.Box(Vec3(0), Vec3(0.3f, 1.55f, 1.55f));
        mb.Box(Vec3(-0.25f, 0.92f, 0), Vec3(0.42f, 0.3f, 0.2f));
        mb.Box(Vec3(0.25f, 0.92f, 0), Vec3(0.42f, 0.3f, 0.2f));
        return mb.Build();
    }();
    return mesh;
}

void BuildGift(eng::Scene& scene, eng::Transform* parent, Vec3 place, int index) {
    eng::GameObject* gift = scene.CreateObject("Gift " + std::to_string(index), parent);
    gift->transform()->SetPosition(place);
    gift->SetLayer(layers::IgnoreRaycast);
    auto* trigger = gift->AddComponent<eng::BoxCollider>();
    trigger->SetTrigger(true);
    // Wide enough for a bus that keeps to either lane of the street.
    trigger->SetCenter(Vec3(0, 1.9f, 0));
    trigger->SetSize(Vec3(6, 3.8f, 6));
    gift->AddComponent<GiftCollector>();
    eng::GameObject* model = scene.CreateObject("Gift Model", gift->transform());
    // Floating at the height of a bus roof, so the chase camera sees it over the bus ahead.
    model->transform()->SetLocalPosition(Vec3(0, 3.0f, 0));
    // Tilted a little so the turn about its own forward axis shows from the road.
    model->transform()->SetLocalRotation(eng::math::Euler(0, 30.0f * static_cast<float>(index), 0));
    model->AddComponent<eng::MeshRenderer>(GiftMesh(), eng::models::Painted());
    model->AddComponent<GiftRotater>();
}

GiftCollectorUI* BuildCounter(eng::Scene& scene, int total) {
    eng::GameObject* hud = scene.Find("HUD", true);
    if (!hud) return nullptr;
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* pill =
        t.MakePanel(hud->transform(), "Gift Counter", {250, 84}, t.palette.panel, 42);
    // Beside the timer, clear of the cash, health and lamp buttons on the right.
    eng::RectTransform::Of(pill)->Place({0.5f, 1}, {300, -136}, {250, 84});
    eng::Text* icon =
        t.MakeIcon(pill->transform(), "Gift Counter Icon", "card_giftcard", 56, t.palette.accent);
    eng::RectTransform::Of(icon->gameObject())->Place({0, 0.5f}, {20, 0}, {64, 64});
    eng::Text* text = t.MakeLabel(pill->transform(), "Gift Counter Text", "",
                                  eng::Theme::TextStyle::Number, eng::TextAnchor::MiddleRight);
    eng::RectTransform::Of(text->gameObject())->Place({1, 0.5f}, {-26, 0}, {150, 70});
    eng::GameObject* done =
        t.MakePanel(hud->transform(), "All Gifts Collected", {420, 72}, t.palette.success, 36);
    eng::RectTransform::Of(done)->Place({0.5f, 0}, {120, 230}, {420, 72});
    eng::Text* doneText = t.MakeLabel(done->transform(), "All Gifts Collected Text",
                                      "All gifts collected!", eng::Theme::TextStyle::Button);
    eng::RectTransform::Of(doneText->gameObject())->Stretch();
    doneText->color = t.palette.textLight;
    auto* ui = pill->AddComponent<GiftCollectorUI>();
    ui->_totalGifts = total;
    ui->_collectedGiftText = text;
    ui->_cutSceneEnabler = done;
    ui->_coinCollectSound = eng::AudioClip::Load(eng::AssetPath("audio/coin.ogg"));
    eng::GameObject* burst = scene.Instantiate(eng::fx::CoinBurst());
    auto* particles = burst->GetComponent<eng::ParticleSystem>();
    particles->Stop(true);
    burst->SetActive(false);
    ui->_coinCollectParticle = particles;
    done->SetActive(false);
    pill->SetActive(false);
    return ui;
}

}  // namespace

std::vector<Vec3> GiftPlaces(const AllLevels& level, int count) {
    std::vector<std::vector<Vec3>> legs;
    const std::vector<Vec3> targets = RouteTargets(level);
    for (size_t i = 1; i < targets.size(); ++i) legs.push_back(Leg(targets[i - 1], targets[i]));
    float usable = 0;
    for (const auto& leg : legs) usable += std::max(0.0f, Length(leg) - kClearStart - kClearEnd);
    std::vector<Vec3> out;
    if (usable <= 0 || count <= 0) return out;
    for (int k = 0; k < count; ++k) {
        float along = usable * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        for (const auto& leg : legs) {
            const float free = std::max(0.0f, Length(leg) - kClearStart - kClearEnd);
            if (along <= free) {
                out.push_back(PointAt(leg, kClearStart + along));
                break;
            }
            along -= free;
        }
    }
    return out;
}

std::vector<Vec3> RouteDrivingLine(const AllLevels& level) {
    std::vector<Vec3> line;
    const std::vector<Vec3> targets = RouteTargets(level);
    for (size_t i = 1; i < targets.size(); ++i)
        for (Vec3 p : Leg(targets[i - 1], targets[i]))
            if (line.empty() || glm::distance(line.back(), p) > 0.01f) line.push_back(p);
    return line;
}

void BuildGifts(GameplayContext& context) {
    LevelsManager* route = context.route;
    if (!route || route->allLevels.empty() || route->levels.empty() || !route->levels[0]) return;
    const std::vector<Vec3> places = GiftPlaces(route->allLevels[0], kGiftCount);
    eng::GameObject* gifts = context.scene.CreateObject("Gifts", route->levels[0]->transform());
    for (size_t i = 0; i < places.size(); ++i)
        BuildGift(context.scene, gifts->transform(), places[i], static_cast<int>(i));
    if (GiftCollectorUI* ui = BuildCounter(context.scene, static_cast<int>(places.size())))
        route->giftCollectorUI = ui->gameObject();
}
