/*
 * Builds the garage in code: a showroom with its own camera, and the screen that shows that
 * camera's picture with the controls over it. The picture goes through a render texture to a
 * full-screen image, which also carries the touch area the orbit camera listens to. The helpers
 * write the widgets they make into the fields of the garage and download components, so those
 * components must exist before the helpers run. From then on button clicks call the garage, and
 * the garage updates the widgets.
 */
#include "game/garage/GarageScreen.h"

#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTexture.h"
#include "game/core/BusSelection.h"
#include "game/core/Layers.h"
#include "game/core/ShowWhileEnabled.h"
#include "game/garage/BusDownloads.h"
#include "game/garage/BusSelectionManager.h"
#include "game/garage/CameraMovementSystem.h"

namespace {

using eng::Theme;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
using Style = Theme::TextStyle;

// The showroom stands far below the menu's world, where nothing else is.
const Vec3 kShowroom{300, -400, 0};

eng::RectTransform* Rt(eng::Component* c) {
    return eng::RectTransform::Of(c->gameObject());
}
eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

template <class Fn>
void OnClick(eng::Button* b, BusSelectionManager* garage, Fn fn) {
    // The listener stays with the button, so it holds a Ref: once the garage component is gone, a
    // click does nothing.
    eng::Ref<BusSelectionManager> ref(garage);
    b->onClick.AddPersistentListener([ref, fn] {
        if (BusSelectionManager* g = ref.Get()) fn(*g);
    });
}

// Floor, lamps and any added sun hang from one root, and the camera is put there later, so
// switching that single object shows or hides the whole hall.
eng::GameObject* Showroom(eng::Scene& s) {
    eng::GameObject* root = s.CreateObject("Garage Showroom");
    root->transform()->SetPosition(kShowroom);
    // The colour is set before each part, so one mesh with one painted material serves the floor,
    // the turntable disc and the wall.
    eng::MeshBuilder floor;
    floor.SetColor(Vec3(0.36f, 0.38f, 0.42f));
    floor.Cylinder(Vec3(0, -0.3f, 0), 40, 0.3f, 48);
    floor.SetColor(Vec3(0.46f, 0.43f, 0.36f));
    floor.Cylinder(Vec3(0, -0.02f, 0), 8.5f, 0.04f, 48);
    floor.SetColor(Vec3(0.42f, 0.5f, 0.62f));
    // The wall's radius is half a unit more than the floor's, which puts it just outside the
    // floor's edge. The camera, 17 units out by default, stays well inside.
    floor.Cylinder(Vec3(0, -0.3f, 0), 40.5f, 14, 48);  // the hall's round wall
    eng::GameObject* ground = s.CreateObject("Garage Floor", root->transform());
    ground->AddComponent<eng::MeshRenderer>(floor.Build(), eng::models::Painted());
    // Ceiling lamps over the turntable light the bus from above and both sides.
    const Vec3 lamps[] = {{0, 9, 0}, {7, 6, -7}, {-7, 6, 7}, {-7, 6, -7}};
    for (size_t i = 0; i < std::size(lamps); ++i) {
        eng::GameObject* lamp =
            s.CreateObject("Garage Lamp " + std::to_string(i), root->transform());
        lamp->transform()->SetLocalPosition(lamps[i]);
        auto* light = lamp->AddComponent<eng::Light>();
        light->type = eng::Light::Type::Point;
        light->range = 22;
        // The lamp straight above the turntable is the strongest; the three around it fill in at
        // 0.7.
        light->intensity = i == 0 ? 1.1f : 0.7f;
        light->color = Vec3(1, 0.96f, 0.9f);
    }
    // A sun is added just when none is registered, so a scene that has its own keeps it.
    if (!eng::Environment::Get().sun) {
        eng::GameObject* sun = s.CreateObject("Garage Sun", root->transform());
        auto* light = sun->AddComponent<eng::Light>();
        light->type = eng::Light::Type::Directional;
        light->intensity = 0.6f;
        sun->transform()->SetEulerAngles(Vec3(50, -30, 0));
        eng::Environment::Get().sun = light;
    }
    return root;
}

// Builds home, pivot and camera, with the camera under the pivot as the orbit script needs. The
// render texture goes back through `picture`, for the caller to put on the screen.
CameraMovementSystem* OrbitCamera(eng::Scene& s, eng::Transform* showroom,
                                  std::shared_ptr<eng::RenderTexture>& picture) {
    eng::GameObject* home = s.CreateObject("Garage Camera Home", showroom);
    // The pivot takes over this pose, so the camera aims 1.6 above the floor and starts from a 35
    // degree turn.
    home->transform()->SetLocalPosition(Vec3(0, 1.6f, 0));
    home->transform()->SetLocalEulerAngles(Vec3(0, 35, 0));
    eng::GameObject* pivot = s.CreateObject("Garage Camera Pivot", showroom);
    eng::GameObject* camObject = s.CreateObject("Garage Camera", pivot->transform());
    // The script sits on the showroom, so it rests along with it while the garage is closed.
    auto* orbit = showroom->gameObject()->AddComponent<CameraMovementSystem>();
    orbit->_camParentRotater = pivot->transform();
    orbit->_garageCam = camObject->transform();
    orbit->_defaultTransform = home->transform();
    // Set before BTNCamRotationSettings below, which aims the camera from where it stands.
    // Starting at the far offset also means there is no drift when the garage opens.
    camObject->transform()->SetLocalPosition(orbit->_farZPos);
    auto* cam = camObject->AddComponent<eng::Camera>();
    cam->fieldOfView = 45;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 120;
    cam->depth = -4;  // into its own picture, before the frame
    cam->clearFlags = eng::Camera::Clear::SolidColor;
    cam->backgroundColor = {0.2f, 0.23f, 0.28f, 1};
    // The interface layer is left out, so the picture holds the showroom alone and not the
    // controls drawn over it.
    cam->cullingMask = ~layers::Mask(layers::UI);
    picture = eng::RenderTexture::Create(1600, 900);
    cam->targetTexture = picture;
    orbit->BTNCamRotationSettings();
    return orbit;
}

// Returns the fill and not the whole bar, because RefreshBars sets its fill amount. `y` is the
// label's top edge: at -210 the label runs to -250 and the bar from -254 to -288, clear of the
// next row at -300.
eng::Image* Bar(eng::Transform* panel, const char* title, float y, Vec4 color) {
    const Theme& t = Theme::Get();
    eng::Text* l = t.MakeLabel(panel, std::string(title) + " Label", title, Style::Caption,
                               eng::TextAnchor::MiddleLeft);
    Rt(l)->Place({0, 1}, {40, y}, {440, 40});
    Rt(l)->pivot = {0, 1};
    eng::Image* fill = t.MakeFillBar(panel, std::string(title) + " Bar", {440, 34}, color, 0);
    // The fill sits inside the bar's frame, so the parent is what gets placed.
    Rt(fill->transform()->parent()->gameObject())->Place({0, 1}, {40, y - 44}, {440, 34});
    Rt(fill->transform()->parent()->gameObject())->pivot = {0, 1};
    return fill;
}

void SpecPanel(eng::Transform* controls, BusSelectionManager* g) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* panel = t.MakePanel(controls, "Bus Specifications", {520, 600}, p.panel);
    Rt(panel)->Place({0, 0.5f}, {40, 0}, {520, 600});
    Rt(panel)->pivot = {0, 0.5f};
    // Name and price start empty; RefreshBars and LockCheck write them when a bus is shown.
    g->_busNameText = t.MakeHeader(panel, "", p.primary, 110);
    eng::Text* price = t.MakeLabel(panel->transform(), "Bus Price Text", "", Style::Heading,
                                   eng::TextAnchor::MiddleLeft);
    Rt(price)->Place({0, 1}, {40, -130}, {440, 60});
    Rt(price)->pivot = {0, 1};
    g->_busPriceTextLeftSide = price;
    // Rows are 90 apart, and the last bar ends 558 below the top, inside the panel's 600.
    g->_engineFillImage = Bar(panel->transform(), "ENGINE", -210, p.danger);
    g->_accFillImage = Bar(panel->transform(), "ACCELERATION", -300, p.accent);
    g->_handlingFillImage = Bar(panel->transform(), "HANDLING", -390, p.success);
    g->_brakesFillImage = Bar(panel->transform(), "BRAKES", -480, p.primary);
}

void BottomRow(eng::Transform* controls, BusSelectionManager* g) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Button* select = t.MakeTextButton(controls, "Select Bus Button", "SELECT", p.success,
                                           p.successDark, {380, 130});
    Rt(select)->Place({0.5f, 0}, {0, 50}, {380, 130});
    Rt(select)->pivot = {0.5f, 0};
    // The result can be ignored, since a refusal has already refreshed the lock through LockCheck.
    OnClick(select, g, [](BusSelectionManager& m) { m.BTNSelectBus(); });
    eng::Text* mark = t.MakeIcon(controls, "Selected Mark", "check_circle", 90, p.success);
    Rt(mark)->Place({0.5f, 0}, {250, 70}, {90, 90});
    Rt(mark)->pivot = {0.5f, 0};
    g->_selectedMark = mark->gameObject();

    // The lock lies over the select button, so a locked bus cannot be chosen by a tap.
    eng::GameObject* lock = t.MakePanel(controls, "Lock Overlay", {640, 150}, p.textDark, 75);
    Rt(lock)->Place({0.5f, 0}, {0, 40}, {640, 150});
    Rt(lock)->pivot = {0.5f, 0};
    eng::Text* icon = t.MakeIcon(lock->transform(), "Lock Icon", "lock", 80, p.textLight);
    Rt(icon)->Place({0, 0.5f}, {40, 0}, {80, 80});
    Rt(icon)->pivot = {0, 0.5f};
    eng::Button* buy = t.MakeTextButton(lock->transform(), "Buy Bus Button", "BUY", p.accent,
                                        p.accentDark, {420, 110});
    Rt(buy)->Place({1, 0.5f}, {-30, 0}, {420, 110});
    Rt(buy)->pivot = {1, 0.5f};
    // Any method but 0 opens the purchase question; nothing is charged until it is confirmed.
    OnClick(buy, g, [](BusSelectionManager& m) { m.BTNBusUnlockMethod(1); });
    // The whole overlay is stored, so hiding the lock takes the buy button away with it.
    g->_lockButton = lock;

    eng::Button* ad = t.MakeTextButton(controls, "Unlock By Reward Ad Button", "TRY  +1000$",
                                       p.primary, p.primaryDark, {380, 110});
    Rt(ad)->Place({1, 0}, {-50, 60}, {380, 110});
    Rt(ad)->pivot = {1, 0};
    eng::Text* play = t.MakeIcon(ad->transform(), "Advert Icon", "play_circle", 60, p.textLight);
    Rt(play)->Place({0, 0.5f}, {20, 0}, {60, 60});
    Rt(play)->pivot = {0, 0.5f};
    OnClick(ad, g, [](BusSelectionManager& m) { m.BTNBusUnlockMethod(0); });
    // Kept apart from the lock overlay because it stands outside it, so LockCheck has to switch
    // both.
    g->_unlockByRewardAd = ad->gameObject();
}

void Arrows(eng::Transform* controls, BusSelectionManager* g) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Button* prev = t.MakeIconButton(controls, "Previous Bus Button", "chevron_left", p.accent,
                                         p.accentDark, 140);
    // The specification panel takes up 40 to 560 from the left edge, so this arrow is set beyond
    // it.
    Rt(prev)->Place({0, 0.5f}, {640, 0}, {140, 140});
    OnClick(prev, g, [](BusSelectionManager& m) { m.BTNPrevious(); });
    eng::Button* next =
        t.MakeIconButton(controls, "Next Bus Button", "chevron_right", p.accent, p.accentDark, 140);
    Rt(next)->Place({1, 0.5f}, {-120, 0}, {140, 140});
    OnClick(next, g, [](BusSelectionManager& m) { m.BTNNext(); });
}

// Hung from the screen and not from the controls, so the dialogs and notices are outside the group
// that fades and stops taking input while the view is held.
void Dialogs(eng::Transform* screen, BusSelectionManager* g, BusDownloads* d) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Scene& s = *screen->gameObject()->scene();
    eng::GameObject* buy = eng::CreateUiObject(s, "Purchase Panel", screen);
    Rt(buy)->Stretch();
    t.MakeBackdrop(buy->transform(), "Purchase Backdrop");
    eng::GameObject* panel = t.MakePanel(buy->transform(), "Purchase Dialog", {900, 460}, p.panel);
    t.MakeHeader(panel, "BUY THIS BUS", p.accent, 110);
    eng::Text* ask = t.MakeLabel(panel->transform(), "Purchase Text", "", Style::Heading);
    Rt(ask)->Place({0.5f, 1}, {0, -190}, {820, 140});
    g->_busPriceText = ask;
    eng::Button* yes = t.MakeTextButton(panel->transform(), "Purchase Yes Button", "YES", p.success,
                                        p.successDark, {240, 100});
    Rt(yes)->Place({0.5f, 0}, {-150, 40}, {240, 100});
    // BTNPurchaseBus closes the panel on each of its paths, bought or not, so nothing more is
    // needed here.
    OnClick(yes, g, [](BusSelectionManager& m) { m.BTNPurchaseBus(); });
    eng::Button* no = t.MakeTextButton(panel->transform(), "Purchase No Button", "NO", p.danger,
                                       p.dangerDark, {240, 100});
    Rt(no)->Place({0.5f, 0}, {150, 40}, {240, 100});
    // Saying no just hides the panel, so this listener holds the panel and needs no garage.
    eng::Ref<eng::GameObject> ref(buy);
    no->onClick.AddPersistentListener([ref] {
        if (eng::GameObject* b = ref.Get()) b->SetActive(false);
    });
    // The panel is left active here; the garage's Start hides it.
    g->_unlockBusByCashPanel = buy;

    // The notices share one position and start hidden, to be switched on by the component that
    // holds them.
    auto notice = [&](const char* name, const char* text) {
        eng::GameObject* n = t.MakePanel(screen, name, {820, 150}, p.textDark, 60);
        Rt(n)->Place({0.5f, 0.5f}, {0, 200}, {820, 150});
        eng::Text* l =
            t.MakeLabel(n->transform(), std::string(name) + " Text", text, Style::Button);
        Rt(l)->Stretch();
        l->color = p.textLight;
        n->SetActive(false);
        return n;
    };
    g->_insuficentFunds = notice("Insufficient Funds", "Not enough cash for this bus");
    d->downloadingAssetText = notice("Downloading Notice", "Downloading buses...");
    d->noInternetConnection = notice("No Internet Notice", "No internet connection");
}

}  // namespace

// The order of the steps matters: the camera comes first because the view needs its picture, and
// the garage and download components come before the helpers that fill in their fields.
GarageScreen BuildGarageScreen(eng::Engine& /*engine*/, eng::GameObject& parent) {
    eng::Scene& s = *parent.scene();
    GarageScreen out;
    eng::GameObject* showroom = Showroom(s);
    std::shared_ptr<eng::RenderTexture> picture;
    out.camera = OrbitCamera(s, showroom->transform(), picture);

    eng::GameObject* screen = eng::CreateUiObject(s, "Garage Screen", parent.transform());
    Rt(screen)->Stretch();
    out.screen = screen;
    // The showroom is not a child of the screen, so this component ties its visibility to the
    // screen's.
    screen->AddComponent<ShowWhileEnabled>()->shown = showroom;
    // Built behind a closed panel, the showroom waits (and its camera draws nothing) until it
    // opens.
    showroom->SetActive(parent.activeInHierarchy());

    // The showroom's picture fills the screen and takes the finger that turns the view.
    eng::GameObject* view = eng::CreateUiObject(s, "Garage View", screen->transform());
    Rt(view)->Stretch();
    auto* image = view->AddComponent<eng::RawImage>();
    image->texture = eng::UiTexture::FromRenderTexture(picture);
    auto* pressing = view->AddComponent<CheckIFPressing>();
    out.camera->_checkIFPressing = pressing;

    eng::GameObject* controls = eng::CreateUiObject(s, "Garage Controls", screen->transform());
    Rt(controls)->Stretch();
    auto* group = controls->AddComponent<eng::CanvasGroup>();
    // Both scripts share this group: the touch area switches its input, the camera script its
    // alpha.
    pressing->CanvasGroup = group;
    out.camera->_canvasGroup = group;

    out.garage = screen->AddComponent<BusSelectionManager>();
    // Set here and not left to Awake, because the loop below needs the catalogue's size at once.
    out.garage->_busSelection = &eng::DataAssets::Get<BusSelection>();
    out.garage->_allBusParent = showroom->transform();
    eng::GameObject* place = s.CreateObject("Garage Bus Place", showroom->transform());
    // One copy is shown at a time, so the buses share a single place; PlaceCopy still expects an
    // entry for each index.
    for (size_t i = 0; i < out.garage->_busSelection->buses.size(); ++i)
        out.garage->_placeHolders.push_back(place->transform());
    SpecPanel(controls->transform(), out.garage);
    Arrows(controls->transform(), out.garage);
    BottomRow(controls->transform(), out.garage);

    out.downloads = screen->AddComponent<BusDownloads>();
    out.downloads->garage = out.garage;
    // File i belongs to catalogue record i, because the download passes the same index to
    // AcceptBody: entry 3 asks for content/buses/bus_body_3.json.
    for (size_t i = 0; i < out.downloads->Bus.size(); ++i)
        out.downloads->Bus[i] = "content/buses/bus_body_" + std::to_string(i) + ".json";
    // Comes last, as it fills fields of both the garage and the download component.
    Dialogs(screen->transform(), out.garage, out.downloads);
    return out;
}
