/*
 * Builds the drivers screen in code: driver cards, route list, 3D showroom, hire dialog, route
 * panel and a notice. BuildDriversScreen first creates DriversManager and TimeManager and links
 * them to each other, because the helpers after it store the widgets they make in fields of those
 * two. Clicks on a route or on the collect button then call back into the managers, which hold the
 * run-time behaviour. The driver cards are not built here; the manager receives a template that
 * makes one on demand. Helpers run in a deliberate order, since later siblings are drawn over
 * earlier ones.
 */
#include "game/company/DriversScreen.h"

#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTexture.h"
#include "game/company/DriverSelectionManager.h"
#include "game/company/DriversManager.h"
#include "game/company/TimeManager.h"
#include "game/core/BusSelection.h"
#include "game/core/Layers.h"
#include "game/core/ShowWhileEnabled.h"

namespace {

using eng::Theme;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
using Style = Theme::TextStyle;

// The driver showroom stands far below the menu's world, where nothing else is.
const Vec3 kShowroom{0, -400, 0};
// Height of a route button's lower band (its time or its lock), of the button's 84.
constexpr float kRouteLowerBand = 34;

eng::RectTransform* Rt(eng::Component* c) {
    return eng::RectTransform::Of(c->gameObject());
}
eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

// The listener keeps a Ref instead of the raw pointer and tests it at each click, so a click whose
// target no longer resolves does nothing. The function fn is copied into the listener and must not
// capture references to locals of the building code.
template <class T, class Fn>
void OnClick(eng::Button* b, T* target, Fn fn) {
    eng::Ref<T> ref(target);
    b->onClick.AddPersistentListener([ref, fn] {
        if (T* t = ref.Get()) fn(*t);
    });
}

/// A portrait: a coloured disc with the glyph on it.
std::pair<eng::Image*, eng::Text*> Portrait(eng::Transform* parent, const std::string& name,
                                            Vec2 anchor, Vec2 pos, float size) {
    // The disc is the parent of the glyph, so moving or hiding the disc takes the glyph along.
    // Neither is a raycast target, which keeps the portrait from catching clicks meant for what
    // lies around it.
    const Theme& t = Theme::Get();
    eng::GameObject* go = eng::CreateUiObject(*parent->gameObject()->scene(), name, parent);
    Rt(go)->Place(anchor, pos, {size, size});
    auto* disc = go->AddComponent<eng::Image>();
    disc->sprite = t.Circle();
    disc->raycastTarget = false;
    // The glyph is 0.7 of the disc: 84 on a card's 120 disc, 126 on the hire dialog's 180 one. The
    // "face" icon and dark colour are only starting values.
    eng::Text* glyph =
        t.MakeIcon(go->transform(), name + " Glyph", "face", size * 0.7f, t.palette.textDark);
    Rt(glyph)->Stretch();
    glyph->raycastTarget = false;
    return {disc, glyph};
}

// The returned template carries a builder that runs later, once per card. It captures nothing, so
// it can outlive BuildDriversScreen, and it fetches the theme itself for the same reason.
eng::Template CardTemplate() {
    return eng::Template{
        "Driver Card", [](eng::Scene& s) {
            const Theme& t = Theme::Get();
            const auto& p = t.palette;
            // Created without a parent; whoever instantiates the template decides where the card
            // goes.
            eng::GameObject* root = eng::CreateUiObject(s, "Driver Card", nullptr);
            Rt(root)->sizeDelta = {330, 370};
            auto* bg = root->AddComponent<eng::Image>();
            bg->sprite = t.Rounded(32);
            bg->color = p.panelAlt;
            auto* card = root->AddComponent<Driver>();
            auto [disc, glyph] = Portrait(root->transform(), "Portrait", {0.5f, 1}, {0, -24}, 120);
            card->driverPicDisc = disc;
            card->driverPic = glyph;
            eng::GameObject* hired = eng::CreateUiObject(s, "Hired Image", root->transform());
            Rt(hired)->Place({1, 1}, {-20, -20}, {64, 64});
            auto* badge = hired->AddComponent<eng::Image>();
            badge->sprite = t.Circle();
            badge->color = p.success;
            badge->raycastTarget = false;
            eng::Text* tick =
                t.MakeIcon(hired->transform(), "Hired Tick", "check", 48, p.textLight);
            Rt(tick)->Stretch();
            tick->raycastTarget = false;
            card->hiredImage = badge;
            // The labels start empty, as the builder does not know which driver the card is for.
            // This lambda captures by reference, which is fine because it is used only while the
            // builder runs.
            auto label = [&](const char* name, Style style, float y) {
                eng::Text* l = t.MakeLabel(root->transform(), name, "", style);
                Rt(l)->Place({0.5f, 1}, {0, y}, {310, 42});
                l->raycastTarget = false;
                return l;
            };
            card->driverName = label("Driver Name", Style::Heading, -150);
            card->profitText = label("Profit Text", Style::Body, -194);
            card->statusText = label("Status Text", Style::Caption, -234);
            // Sits at the same height as the status text, so the two overlap if both hold text at
            // once.
            card->hireCostText = label("Hire Cost Text", Style::Body, -234);
            eng::Button* hire = t.MakeTextButton(root->transform(), "Hire Button", "HIRE", p.accent,
                                                 p.accentDark, {240, 76});
            Rt(hire)->Place({0.5f, 0}, {0, 18}, {240, 76});
            card->hireButton = hire;
            card->hireButtonImage = hire->gameObject()->GetComponent<eng::Image>();
            // The search can skip inactive objects here, unlike in RouteList: the card has no
            // parent yet, so no closed screen makes its children inactive.
            card->hireButtonLabel = hire->gameObject()->GetComponentInChildren<eng::Text>();
            eng::Button* drive = t.MakeTextButton(root->transform(), "Select Driver Button",
                                                  "DRIVE", p.success, p.successDark, {240, 76});
            // The same rectangle as the hire button. Only one of the two can usefully be shown on
            // a card at a time.
            Rt(drive)->Place({0.5f, 0}, {0, 18}, {240, 76});
            card->selectDriverForRide = drive;
            card->selectDriverLabel = drive->gameObject()->GetComponentInChildren<eng::Text>();
            return root;
        }};
}

eng::GameObject* Grid(eng::Transform* parent, const std::string& name, Vec2 cell, Vec2 gap,
                      int columns) {
    eng::GameObject* go = eng::CreateUiObject(*parent->gameObject()->scene(), name, parent);
    auto* grid = go->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = gap;
    grid->columns = columns;
    grid->childAlignment = eng::TextAnchor::UpperCenter;
    return go;
}

void RouteList(eng::Transform* panel, DriversManager* drivers, TimeManager* timers) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    // Five columns take 5 x 116 + 4 x 14 = 636 of the 660 width, and four rows take 4 x 84 + 3 x
    // 12 = 372 of the 400 height, so twenty routes fit. More would run down towards the driver
    // view below.
    eng::GameObject* grid = Grid(panel, "Route List", {116, 84}, {14, 12}, 5);
    Rt(grid)->Place({0.5f, 1}, {0, -140}, {660, 400});
    Rt(grid)->pivot = {0.5f, 1};
    // Must come before the loop, which makes one button for each entry found in timeForLevels.
    timers->FillFromRoster();
    // Taken by reference, since the loop stores the clock label and button in the entry itself; a
    // copy would lose them.
    for (TimerForLevel& timer : timers->timeForLevels) {
        // Levels count from 0 but the button shows one more, so level 0 reads "1". The click
        // listener captures this number by value.
        const int level = timer.LevelNo;
        eng::Button* b =
            t.MakeTextButton(grid->transform(), "Route " + std::to_string(level),
                             std::to_string(level + 1), p.primary, p.primaryDark, {116, 84});
        // Two bands, one above the other: the level's number on top, and under it the running
        // route's time or the lock of a route not yet open. Their lines never reach each other.
        // The menu builds its screens closed, so the label is looked for among inactive ones.
        if (eng::Text* number = b->gameObject()->GetComponentInChildren<eng::Text>(true)) {
            // Keeps the lower 34 units free, leaving 50 of the button's 84 for the number.
            Rt(number)->Stretch(0, kRouteLowerBand, 0, 0);
            number->bestFitMaxSize = 36;
        }
        eng::Text* clock =
            t.MakeLabel(b->transform(), "Route Timer " + std::to_string(level), "", Style::Caption);
        // Starts 3 units above the button's edge and is 31 high, so it ends exactly at the top of
        // the lower band.
        Rt(clock)->Place({0.5f, 0}, {0, 3}, {116, kRouteLowerBand - 3});
        clock->fontSize = 22;
        clock->color = p.textLight;
        clock->raycastTarget = false;
        clock->gameObject()->SetActive(false);
        // Read once, while the screen is built. Nothing in this function updates the lock icon or
        // the button if the route opens later.
        const bool locked = TimeManager::IsRouteLocked(level);
        if (locked) {
            // Where a running route shows its time: a locked one never runs.
            eng::Text* lock = t.MakeIcon(b->transform(), "Lock", "lock", 24, p.textLight);
            Rt(lock)->Place({0.5f, 0}, {0, 4}, {28, 28});
            lock->raycastTarget = false;
        }
        b->interactable = !locked;
        timer.timerText = clock;
        timer.levelButton = b;
        // The level has to be remembered first, because the check works on the remembered route.
        // In the other order a tap would act on the route tapped before, or on -1 the first time.
        OnClick(b, drivers, [level](DriversManager& d) {
            d.BTNGetLevelID(level);
            d.BTNCheckForAvailableDrivers();
        });
    }
}

/// The 3D showroom of the player's own driver: a lit disc, the models, a camera drawing into
/// the view on the screen.
void Showroom(eng::Scene& s, eng::Transform* panel, DriversManager* drivers) {
    // Created in the scene and not under the panel, so closing the panel does not hide it by
    // itself; the end of this function ties the two together.
    eng::GameObject* root = s.CreateObject("Driver Showroom");
    root->transform()->SetPosition(kShowroom);
    eng::MeshBuilder floor;
    floor.SetColor(Vec3(0.85f, 0.82f, 0.76f));
    floor.Cylinder(Vec3(0, -0.1f, 0), 1.4f, 0.1f, 32);
    eng::GameObject* disc = s.CreateObject("Driver Stand", root->transform());
    disc->AddComponent<eng::MeshRenderer>(floor.Build(), eng::models::Painted());
    eng::GameObject* lamp = s.CreateObject("Driver Lamp", root->transform());
    lamp->transform()->SetLocalPosition(Vec3(1.5f, 3, -2.5f));
    auto* light = lamp->AddComponent<eng::Light>();
    light->type = eng::Light::Type::Point;
    // Reaches the stand but not the menu's world, 400 units above.
    light->range = 9;
    light->intensity = 1.6f;

    auto* display = root->AddComponent<DriverSelectionManager>();
    display->_driverSelection = &eng::DataAssets::Get<DriverSelection>();
    display->allDriversParent = root->transform();
    eng::GameObject* place = s.CreateObject("Driver Place", root->transform());
    place->transform()->SetLocalEulerAngles(Vec3(0, 180, 0));  // facing the camera
    // All drivers share one spot, so the same transform is repeated once per driver, keeping this
    // list as long as the driver list.
    for (size_t i = 0; i < display->_driverSelection->drivers.size(); ++i)
        display->_placeHolders.push_back(place->transform());
    eng::GameObject* pose = s.CreateObject("Driver Camera Pose", root->transform());
    pose->transform()->SetLocalPosition(Vec3(0, 1.2f, -3.4f));
    // The position above is local to the root, but LookAt is given a world point, hence the added
    // kShowroom. The pose is 1.2 high and aims at 0.95, so it looks slightly down. The root must
    // already be in place when this runs.
    pose->transform()->LookAt(kShowroom + Vec3(0, 0.95f, 0));
    display->_cameraPosition = pose->transform();
    eng::GameObject* camObject = s.CreateObject("Driver Camera", root->transform());
    auto* cam = camObject->AddComponent<eng::Camera>();
    cam->fieldOfView = 40;
    cam->nearClipPlane = 0.1f;
    // The stand is about 3.4 units from the pose, well within 20, while the menu's world at 400
    // stays out of the picture.
    cam->farClipPlane = 20;
    cam->depth = -5;  // into its own picture, before the frame
    cam->clearFlags = eng::Camera::Clear::SolidColor;
    cam->backgroundColor = {0.93f, 0.94f, 0.97f, 1};
    // Everything except the UI layer, so the interface is not drawn into the driver's picture.
    cam->cullingMask = ~layers::Mask(layers::UI);
    cam->targetTexture = eng::RenderTexture::Create(400, 440);
    display->_driverCamera = cam;

    eng::GameObject* view = eng::CreateUiObject(s, "Driver View", panel);
    // With its pivot at the corner, the view reaches 30 + 310 = 340 above the panel's bottom. The
    // route grid ends 140 + 400 = 540 below the top of the 900 panel, which is 360 above the
    // bottom, leaving 20 between them.
    Rt(view)->Place({0, 0}, {40, 30}, {290, 310});
    Rt(view)->pivot = {0, 0};
    auto* picture = view->AddComponent<eng::RawImage>();
    picture->texture = eng::UiTexture::FromRenderTexture(cam->targetTexture);
    picture->raycastTarget = false;
    drivers->_driverSelection = display;
    // Called only after the display has its asset, places, pose and camera.
    display->BTNDriverButton();
    panel->gameObject()->AddComponent<ShowWhileEnabled>()->shown = root;
    // Sets the starting state by hand. The panel may be built inactive, and the showroom's lamp
    // and camera would otherwise stay on until the panel was first opened and closed.
    root->SetActive(panel->gameObject()->activeInHierarchy());
}

void HireDialog(eng::Transform* screen, DriversManager* drivers) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Scene& s = *screen->gameObject()->scene();
    eng::GameObject* dialog = eng::CreateUiObject(s, "Hire Dialog", screen);
    Rt(dialog)->Stretch();
    // Made before the panel so that it lies behind it.
    t.MakeBackdrop(dialog->transform(), "Hire Backdrop");
    auto* hire = dialog->AddComponent<HireDriver>();
    eng::GameObject* panel = t.MakePanel(dialog->transform(), "Hire Panel", {760, 560}, p.panel);
    t.MakeHeader(panel, "HIRE A DRIVER", p.accent, 110);
    auto [disc, glyph] =
        Portrait(panel->transform(), "Hire Portrait", {0.5f, 1}, {-200, -150}, 180);
    hire->profilePicDisc = disc;
    hire->profilePicHiring = glyph;
    // The lines are 400 wide around x 150, so they run from -50 to 350, clear of the portrait,
    // which ends at -110, and inside the panel's half width of 380. They are spaced 70 apart at 60
    // high.
    auto line = [&](const char* name, Style style, float y) {
        eng::Text* l =
            t.MakeLabel(panel->transform(), name, "", style, eng::TextAnchor::MiddleLeft);
        Rt(l)->Place({0.5f, 1}, {150, y}, {400, 60});
        return l;
    };
    hire->driverNameHiring = line("Hire Name", Style::Heading, -150);
    hire->profitTextHiring = line("Hire Profit", Style::Body, -220);
    hire->hireCostTextHiring = line("Hire Cost", Style::Body, -290);
    // No listener is attached to either button here: BTNYesButton needs a driver number and a
    // card, and neither is known while the dialog is being built.
    hire->yesButton = t.MakeTextButton(panel->transform(), "Hire Yes Button", "YES", p.success,
                                       p.successDark, {240, 96});
    Rt(hire->yesButton.Get())->Place({0.5f, 0}, {-150, 50}, {240, 96});
    hire->noButton = t.MakeTextButton(panel->transform(), "Hire No Button", "NO", p.danger,
                                      p.dangerDark, {240, 96});
    Rt(hire->noButton.Get())->Place({0.5f, 0}, {150, 50}, {240, 96});
    hire->backButton = drivers->backButton;
    drivers->hireDialog = hire;
    // Starts closed, after its children are complete.
    dialog->SetActive(false);
}

void RoutePanel(eng::Transform* screen, DriversManager* drivers) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Scene& s = *screen->gameObject()->scene();
    eng::GameObject* root = eng::CreateUiObject(s, "Available Drivers Panel", screen);
    Rt(root)->Stretch();
    t.MakeBackdrop(root->transform(), "Available Drivers Backdrop");
    eng::GameObject* panel =
        t.MakePanel(root->transform(), "Available Drivers Dialog", {1500, 960}, p.panel);
    drivers->availableDriversTitle = t.MakeHeader(panel, "Who drives this route?", p.primary, 110);
    // Four columns take 4 x 330 + 3 x 24 = 1392 of the 1440 width, and two rows take 2 x 400 + 24
    // = 824, exactly the holder's height. Eight cards fit; a ninth would start a row below the
    // dialog.
    eng::GameObject* grid =
        Grid(panel->transform(), "Available Driver Holder", {330, 400}, {24, 24}, 4);
    Rt(grid)->Place({0.5f, 1}, {0, -130}, {1440, 824});
    Rt(grid)->pivot = {0.5f, 1};
    eng::Button* close = t.MakeIconButton(panel->transform(), "Available Drivers Close", "close",
                                          p.danger, p.dangerDark, 90);
    Rt(close)->Place({1, 1}, {-20, -10}, {90, 90});
    Rt(close)->pivot = {1, 1};
    eng::Ref<eng::GameObject> ref(root);
    // Closing only deactivates the panel, so its contents remain for the next opening.
    close->onClick.AddPersistentListener([ref] {
        if (eng::GameObject* r = ref.Get()) r->SetActive(false);
    });
    drivers->availableDriversPanel = root;
    drivers->availableDriverHolder = grid->transform();
}

void Notice(eng::Transform* screen, DriversManager* drivers) {
    const Theme& t = Theme::Get();
    eng::GameObject* notice =
        t.MakePanel(screen, "Insufficient Funds", {820, 150}, t.palette.textDark, 60);
    Rt(notice)->Place({0.5f, 0.5f}, {0, 0}, {820, 150});
    eng::Text* text = t.MakeLabel(notice->transform(), "Insufficient Funds Text",
                                  "Not enough cash to hire", Style::Button);
    Rt(text)->Stretch();
    text->color = t.palette.textLight;
    drivers->insufficentFunds = notice;
}

}  // namespace

DriversScreen BuildDriversScreen(eng::Engine& /*engine*/, eng::GameObject& parent) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Scene& s = *parent.scene();
    DriversScreen out;
    eng::GameObject* screen = eng::CreateUiObject(s, "Drivers Screen", parent.transform());
    Rt(screen)->Stretch();
    out.screen = screen;

    // The timers run on an object of their own: the routes count down with the screen closed.
    eng::GameObject* clock = s.CreateObject("Route Timers");
    out.timers = clock->AddComponent<TimeManager>();
    out.drivers = screen->AddComponent<DriversManager>();
    // Each manager refers to the other, so both must exist before either link is set.
    out.drivers->timeManager = out.timers;
    out.timers->driversManager = out.drivers;
    out.drivers->driverCard = CardTemplate();

    eng::GameObject* company =
        t.MakePanel(screen->transform(), "Company Drivers", {1090, 900}, p.panel);
    // The two main panels hang from opposite edges of the screen. Together with their margins they
    // need 40 + 1090 + 710 + 40 = 1880 units of width before they would touch.
    Rt(company)->Place({0, 0.5f}, {40, 0}, {1090, 900});
    Rt(company)->pivot = {0, 0.5f};
    t.MakeHeader(company, "YOUR DRIVERS", p.primary, 110);
    // Three columns take 3 x 330 + 2 x 20 = 1030 of 1040, and two rows take 2 x 370 + 20 = 760,
    // the full height, so six drivers fill the holder.
    eng::GameObject* cards = Grid(company->transform(), "Drivers Holder", {330, 370}, {20, 20}, 3);
    Rt(cards)->Place({0.5f, 1}, {0, -130}, {1040, 760});
    Rt(cards)->pivot = {0.5f, 1};
    out.drivers->driversHolder = cards->transform();

    eng::GameObject* routes = t.MakePanel(screen->transform(), "Routes", {710, 900}, p.panel);
    Rt(routes)->Place({1, 0.5f}, {-40, 0}, {710, 900});
    Rt(routes)->pivot = {1, 0.5f};
    t.MakeHeader(routes, "ROUTES", p.accent, 110);
    RouteList(routes->transform(), out.drivers, out.timers);
    eng::Button* collect = t.MakeTextButton(routes->transform(), "Collect Reward Button", "COLLECT",
                                            p.success, p.successDark, {300, 110});
    Rt(collect)->Place({1, 0}, {-40, 60}, {300, 110});
    Rt(collect)->pivot = {1, 0};
    OnClick(collect, out.timers, [](TimeManager& tm) { tm.BTNCollectAmount(); });
    out.timers->collectRewardButton = collect->gameObject();
    // Inactive ones count: the menu builds this screen closed.
    out.timers->collectRewardText = collect->gameObject()->GetComponentInChildren<eng::Text>(true);
    // Shown from the start only when a reward is already waiting; with 0 the button is hidden.
    collect->gameObject()->SetActive(out.timers->rewardToBeCollected > 0);
    Showroom(s, routes->transform(), out.drivers);

    // The hire question can open from the route panel's cards: it lies over the panel.
    RoutePanel(screen->transform(), out.drivers);
    HireDialog(screen->transform(), out.drivers);
    // Built last, so the notice lies over the hire dialog as well as the route panel.
    Notice(screen->transform(), out.drivers);
    return out;
}
