#include "game/level/RouteGuidance.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Icons.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/level/BusStops.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathRenderer.h"
#include "game/level/PedestriansSitinBus.h"

namespace {

using eng::Vec3;
using Style = eng::Theme::TextStyle;

// Drops the height, so slopes and the raised points of stops do not change angles or distances.
Vec3 Flat(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

/// Degrees from `a` to `b` about the vertical, positive to the right (the bus's +x side).
float SignedAngle(Vec3 a, Vec3 b) {
    // With a = (0, 0, 1) and b = (1, 0, 0) the cross term is 1 and the dot product 0, which gives
    // +90, a right turn. The vectors need not be normalised, since atan2 uses only the ratio and
    // the signs.
    const float cross = a.z * b.x - a.x * b.z;
    return std::atan2(cross, glm::dot(a, b)) * eng::math::kRad2Deg;
}

/// Passengers of a group who have sat down in the bus.
int Seated(const PedestrianManager& group) {
    // A passenger counts only once its walker has sat down; one that has no walker yet counts as
    // not seated.
    int seated = 0;
    for (const auto& p : group.pedestrians)
        if (p)
            if (auto* walker = p->GetComponent<PedestriansSitinBus>())
                if (walker->passengarStatus == PassengarStatus::Boarded) ++seated;
    return seated;
}

std::string Metres(float d) {
    // 234 becomes "230 m". 99.6 is still under the limit and rounds to "100 m", so the two ways of
    // rounding meet without a jump.
    char text[24];
    // Rounded to tens of metres past 100, as a sat-nav reads it out.
    const int m =
        d >= 100 ? static_cast<int>(std::lround(d / 10)) * 10 : static_cast<int>(std::lround(d));
    std::snprintf(text, sizeof text, "%d m", m);
    return text;
}

const char* TurnIcon(NextTurn::Kind kind) {
    switch (kind) {
        case NextTurn::Kind::Left:
            return "turn_left";
        case NextTurn::Kind::Right:
            return "turn_right";
        case NextTurn::Kind::Back:
            return "u_turn_left";
        case NextTurn::Kind::Straight:
            break;
    }
    return "straight";
}

}  // namespace

NextTurn FindNextTurn(const std::vector<Vec3>& line, Vec3 busForward) {
    NextTurn out;
    // One point has no direction, so the result stays Straight with distance 0.
    if (line.size() < 2) return out;
    const Vec3 nose = Flat(busForward);
    // The way the line leaves the bus: its first stretch longer than a metre.
    size_t first = 1;
    while (first + 1 < line.size() && glm::length(Flat(line[first] - line[0])) < 1.0f) ++first;
    // Measured from the line's start, so several tiny stretches add up until they give a
    // dependable direction. If no point is a metre away, the last one is used.
    const Vec3 away = Flat(line[first] - line[0]);
    const float leaving =
        glm::length(nose) > 0 && glm::length(away) > 0 ? SignedAngle(nose, away) : 0.0f;
    // Must come before the test for 35 degrees, which a way back would also pass: 150 degrees is
    // Back, while 60 is a right turn at distance 0.
    if (std::fabs(leaving) > 110) {
        out.kind = NextTurn::Kind::Back;
        return out;
    }
    // Already in a turn (the line leaves well off the nose): that turn is the next one.
    if (std::fabs(leaving) > 35) {
        out.kind = leaving > 0 ? NextTurn::Kind::Right : NextTurn::Kind::Left;
        return out;
    }
    float along = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec3 in = Flat(line[i] - line[i - 1]);
        // Added before the skips below, so stretches too short to give a direction still count
        // towards the distance.
        along += glm::length(in);
        if (i + 1 >= line.size() || glm::length(in) < 0.01f) continue;
        const Vec3 outDir = Flat(line[i + 1] - line[i]);
        if (glm::length(outDir) < 0.5f) continue;
        // For the points (0, 0, 0), (0, 0, 40), (30, 0, 40) the corner at the second point turns
        // by +90 degrees, so the answer is Right at 40 m.
        const float turn = SignedAngle(in, outDir);
        if (std::fabs(turn) > 30) {
            out.kind = turn > 0 ? NextTurn::Kind::Right : NextTurn::Kind::Left;
            out.distance = along;
            return out;
        }
    }
    out.distance = along;
    return out;
}

std::string RouteGuidance::Decide() {
    // The first case that fits wins, and an empty result hides the hint panel. The boarding and
    // getting-off texts come before the route line is read, so they need no line.
    LevelsManager* r = route.Get();
    eng::Transform* bus = r ? r->player.Get() : nullptr;
    if (!r || !r->enabled() || !bus) return "";
    eng::Rigidbody* body = r->busRb.Get();
    const bool held = body && body->isKinematic();
    AllLevels& e = r->Current();
    const int k = r->currentBusStop;
    if (held && r->busStopType == 1 && k >= 0 && k < static_cast<int>(e.pedestrianManager.size())) {
        const PedestrianManager& group = e.pedestrianManager[static_cast<size_t>(k)];
        return "Passengers boarding " + std::to_string(Seated(group)) + "/" +
               std::to_string(group.pedestrians.size());
    }
    if (held && r->busStopType == 2) return "Passengers getting off";
    PathRenderer* path = line.Get();
    eng::Transform* target = path ? path->target.Get() : nullptr;
    if (!target) return "";
    // The kind of stop is told by comparing the line's target with the stops themselves. The index
    // alone would not do, as the line may lead somewhere else.
    const bool pickUp = k >= 0 && k < static_cast<int>(e.busStops1.size()) &&
                        e.busStops1[static_cast<size_t>(k)] &&
                        e.busStops1[static_cast<size_t>(k)]->transform() == target;
    const bool dropOff = e.busStops2 && e.busStops2->transform() == target;
    const float straight = glm::length(Flat(target->position() - bus->position()));
    // Both limits must be passed: a stop 10 m behind the bus gives no warning, even if the line to
    // it is 30 m long. This comes before the bay hint, so a bus facing away 40 m from its stop can
    // be told to turn round first.
    if (turn_.kind == NextTurn::Kind::Back && straight > 15) {
        float length = 0;
        const auto& points = path->linePoints();
        for (size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
        if (length > wrongWayAfter) return "Wrong way: turn round";
    }
    if ((pickUp || dropOff) && straight < nearStop) return "Stop in the bay";
    if (pickUp) return "Drive to the next stop";
    if (dropOff) return "Drop the passengers at the last stop";
    // The target is neither the current pick-up stop nor the drop-off.
    return "Follow the blue line";
}

void RouteGuidance::LateUpdate() {
    LevelsManager* r = route.Get();
    PathRenderer* path = line.Get();
    eng::Transform* bus = r ? r->player.Get() : nullptr;
    turn_ = {};
    // A stopped clock means a screen over the road (the pause panel, the complete screen, a
    // full-screen advert): the guidance has nothing to say until the drive goes on.
    const bool running = eng::Time::timeScale() > 0;
    const bool driving = running && r && r->enabled() && bus && path && path->drawPath &&
                         !(r->busRb && r->busRb->isKinematic()) && path->linePoints().size() >= 2;
    if (driving) turn_ = FindNextTurn(path->linePoints(), bus->forward());
    hint_ = running ? Decide() : "";
    if (eng::GameObject* panel = hintPanel.Get()) panel->SetActive(!hint_.empty());
    if (eng::Text* text = hintText.Get()) text->text = hint_;
    if (eng::GameObject* card = turnPanel.Get()) card->SetActive(driving);
    if (!driving) return;
    // Straight on to a stop close ahead: the card shows the stop rather than an arrow.
    const bool stopAhead = turn_.kind == NextTurn::Kind::Straight && hint_ == "Stop in the bay";
    if (eng::Text* icon = turnIcon.Get())
        icon->text = eng::Icons::Glyph(stopAhead ? "directions_bus" : TurnIcon(turn_.kind));
    if (eng::Text* text = turnText.Get())
        text->text = turn_.kind == NextTurn::Kind::Back ? "turn round"
                     : turn_.kind != NextTurn::Kind::Straight && turn_.distance < 5
                         ? "now"
                         : Metres(turn_.distance);
}

RouteGuidance* BuildRouteGuidance(eng::Scene& scene, LevelsManager& route, PathRenderer* line) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    // Over the HUD, under every panel and notice that stops the bus: the hint must never cover
    // the header of a panel the player has to read.
    eng::GameObject* canvas = t.MakeCanvas(scene, "Guidance Canvas", 3);
    auto* guidance = canvas->AddComponent<RouteGuidance>();
    guidance->route = &route;
    guidance->line = line;

    eng::GameObject* hint = t.MakePanel(canvas->transform(), "Hint", {900, 84},
                                        eng::Vec4(0.07f, 0.09f, 0.15f, 0.82f), 42);
    eng::RectTransform::Of(hint)->Place({0.5f, 1}, {0, -244}, {900, 84});
    eng::Text* hintText = t.MakeLabel(hint->transform(), "Hint Text", "", Style::Button);
    eng::RectTransform::Of(hintText->gameObject())->Stretch(24, 0, 24, 0);
    hintText->raycastTarget = false;
    guidance->hintPanel = hint;
    guidance->hintText = hintText;

    // The next turn, under the round minimap at the top left.
    eng::GameObject* card =
        t.MakePanel(canvas->transform(), "Next Turn", {340, 120}, p.primary, 36);
    eng::RectTransform::Of(card)->Place({0, 1}, {36, -540}, {340, 120});
    eng::Text* icon = t.MakeIcon(card->transform(), "Next Turn Icon", "straight", 92, p.textLight);
    eng::RectTransform::Of(icon->gameObject())->Place({0, 0.5f}, {18, 0}, {100, 100});
    eng::Text* distance = t.MakeLabel(card->transform(), "Next Turn Text", "", Style::Number,
                                      eng::TextAnchor::MiddleLeft);
    distance->color = p.textLight;
    eng::RectTransform::Of(distance->gameObject())->Stretch(130, 0, 16, 0);
    guidance->turnPanel = card;
    guidance->turnIcon = icon;
    guidance->turnText = distance;
    hint->SetActive(false);
    card->SetActive(false);
    return guidance;
}
