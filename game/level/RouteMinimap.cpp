#include "game/level/RouteMinimap.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTexture.h"
#include "game/bus/MinimapCamFollow.h"
#include "game/core/Layers.h"
#include "packages/minimap/MinimapView.h"

namespace {

// Used for both sides, so the square picture fits the square view without distortion.
constexpr int kTexturePixels = 256;
constexpr float kDiameter = 340;  // canvas units of the 1920x1080 reference

/// The round frame, its mask and the camera's picture inside, top-left under the pause button.
eng::RawImage* BuildView(eng::Scene& scene, eng::GameObject* hud,
                         std::shared_ptr<eng::RenderTexture> picture) {
    const eng::Theme& theme = eng::Theme::Get();
    eng::GameObject* frame = eng::CreateUiObject(scene, "Route Minimap", hud->transform());
    eng::RectTransform::Of(frame)->Place({0, 1}, {36, -180}, {kDiameter, kDiameter});
    auto* ring = frame->AddComponent<eng::Image>();
    ring->sprite = theme.Circle();
    ring->color = theme.palette.panel;
    ring->raycastTarget = false;

    eng::GameObject* maskObject = eng::CreateUiObject(scene, "Minimap Mask", frame->transform());
    eng::RectTransform::Of(maskObject)->Stretch(10, 10, 10, 10);
    auto* maskGraphic = maskObject->AddComponent<eng::Image>();
    maskGraphic->raycastTarget = false;
    auto* mask = maskObject->AddComponent<eng::Mask>();
    mask->circle = true;
    mask->showMaskGraphic = false;

    eng::GameObject* viewObject =
        eng::CreateUiObject(scene, "Route Minimap View", maskObject->transform());
    eng::RectTransform::Of(viewObject)->Stretch();
    auto* view = viewObject->AddComponent<eng::RawImage>();
    view->texture = eng::UiTexture::FromRenderTexture(std::move(picture));
    view->raycastTarget = false;

    // The bus sits in the middle of a heading-up map, always pointing up.
    eng::Text* arrow = theme.MakeIcon(maskObject->transform(), "Route Minimap Bus", "navigation",
                                      64, theme.palette.primary);
    eng::RectTransform::Of(arrow->gameObject())->Place({0.5f, 0.5f}, {0, 0}, {48, 48});
    arrow->raycastTarget = false;
    // The route's stops, the terminals and the fuel stations, kept on the rim when beyond it.
    auto* markers = maskObject->AddComponent<pkg::minimap::MinimapView>();
    eng::Ref<eng::Transform> maskRect(maskObject->transform());
    markers->onIconCreated = [maskRect](eng::GameObject& icon, pkg::minimap::NavigationMarker&) {
        icon.AddComponent<IndicatorMoveWithInMap>()->minimapRectTransform = maskRect;
    };
    frame->AddComponent<MinimapRef>();
    return view;
}

}  // namespace

void RouteMinimapFollow::LateUpdate() {
    eng::Transform* bus = playerTransform.Get();
    if (!bus) return;
    if (eng::Transform* container = mapContainer.Get()) {
        const float yaw = headingUp ? eng::math::EulerAngles(bus->rotation()).y : 0.0f;
        container->SetRotation(eng::math::Euler(90, yaw, 0));
    }
}

RouteMinimap BuildRouteMinimap(eng::Scene& scene, eng::Transform* bus) {
    RouteMinimap out;
    eng::GameObject* container = scene.CreateObject("Route Map Container");
    container->transform()->SetRotation(eng::math::Euler(90, 0, 0));
    out.mapContainer = container->transform();

    eng::GameObject* camObject = scene.CreateObject("Route Minimap Camera");
    camObject->transform()->SetRotation(container->transform()->rotation());
    auto* cam = camObject->AddComponent<eng::Camera>();
    cam->projection = eng::Camera::Projection::Orthographic;
    cam->orthographicSize = 45;
    cam->nearClipPlane = 1;
    cam->farClipPlane = 400;
    cam->depth = -10;  // before the main view, into its own texture
    cam->clearFlags = eng::Camera::Clear::SolidColor;
    cam->backgroundColor = {0.36f, 0.42f, 0.36f, 1};
    cam->cullingMask = ~layers::Mask(layers::UI);
    cam->targetTexture = eng::RenderTexture::Create(kTexturePixels, kTexturePixels);
    // At 0.35 m a pixel walkers' limbs are dots the map cannot show; cars, the bus and the route
    // line stay. Driving moves the map under a pixel a frame, so it draws every other frame
    // then, and at once when the bus turns or jumps.
    cam->smallestDrawnPixels = 3;
    cam->redrawAfterPixels = 2;
    cam->keptFrames = 1;
    // Its ground lies nearer than where the fog begins: fog would only cost time.
    cam->fog = false;
    out.camera = cam;

    auto* follow = camObject->AddComponent<MinimapCamFollow>();
    follow->playerTransform = bus;
    follow->playerOffset = 120;
    auto* heading = camObject->AddComponent<RouteMinimapFollow>();
    heading->playerTransform = bus;
    heading->mapContainer = out.mapContainer;
    if (bus) {
        follow->LateUpdate();
        heading->LateUpdate();
    }

    if (eng::GameObject* hud = scene.Find("HUD", true)) {
        out.view = BuildView(scene, hud, cam->targetTexture);
        auto* markers = scene.Find("Minimap Mask", true)->GetComponent<pkg::minimap::MinimapView>();
        markers->minimapCamera = cam;
        if (auto* ref = scene.Find("Route Minimap", true)->GetComponent<MinimapRef>()) {
            ref->profile.name = "City";
            ref->profile.viewRadiusMetres = cam->orthographicSize;
            ref->profile.background = cam->backgroundColor;
            ref->mapContainer = out.mapContainer;
            ref->BTNAssignMapImage();
        }
    }
    return out;
}
