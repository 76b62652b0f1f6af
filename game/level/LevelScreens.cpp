/*
 * Builds the gameplay screens in code and wires them to the GameManager it creates. The manager
 * comes first, because each builder stores its objects in the manager's fields and binds its
 * buttons to the manager's methods. Canvas slots are fixed by position: 0 pause, 1 HUD, 2 level
 * complete, 3 level failed. The HUD also fills the context's LevelUi, through which other gameplay
 * code reaches the timer, the door button and the driving controls.
 */
#include "game/level/LevelScreens.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTexture.h"
#include "game/core/CashManager.h"
#include "game/level/GameManager.h"
#include "game/level/GameplayContext.h"
#include "game/level/LoadingScreen.h"
#include "game/platform/AdSpace.h"

namespace {

using eng::Theme;
using eng::Vec2;
using eng::Vec4;
using Style = eng::Theme::TextStyle;

eng::RectTransform* Rt(eng::Component* c) {
    return eng::RectTransform::Of(c->gameObject());
}
eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

/// A five-pointed star, drawn once into a coverage texture with smoothed edges.
eng::Sprite StarSprite() {
    // The static runs its initialiser on the first call only, so all ten star images of the
    // complete screen share one texture.
    static std::shared_ptr<eng::UiTexture> texture = [] {
        const int n = 128;
        std::vector<Vec2> poly;
        // Ten corners 36 degrees apart alternate between tip and notch, starting with a tip. At n
        // = 128 a tip lies 61.44 from the centre and a notch about 25.8, so the first tip is at
        // (64, 2.56) and the shape stays inside the texture.
        for (int i = 0; i < 10; ++i) {
            const float a = eng::math::kPi / 2 + i * eng::math::kPi / 5;
            const float r = (i % 2 ? 0.42f : 1.0f) * 0.48f * n;
            poly.emplace_back(n / 2.0f + r * std::cos(a), n / 2.0f - r * std::sin(a));
        }
        // Even-odd test: each edge that crosses the point's height to its right flips the answer,
        // so an odd count means inside. j trails i and starts at the last corner, which includes
        // the closing edge. A horizontal edge fails the first comparison, so the division never
        // meets a zero height.
        auto inside = [&](Vec2 p) {
            bool in = false;
            for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
                if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
                    p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) +
                              poly[i].x)
                    in = !in;
            return in;
        };
        std::vector<uint8_t> alpha(static_cast<size_t>(n * n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Sixteen sample points in a 4 by 4 grid give the edge its smoothness: a pixel
                // with 8 of them inside gets 8 * 255 / 16 = 127, a fully covered one 255.
                int hits = 0;
                for (int s = 0; s < 16; ++s)
                    hits += inside({x + (s % 4 + 0.5f) / 4, y + (s / 4 + 0.5f) / 4});
                alpha[static_cast<size_t>(y * n + x)] = static_cast<uint8_t>(hits * 255 / 16);
            }
        return eng::UiTexture::FromR8(n, n, alpha.data());
    }();
    eng::Sprite s;
    s.texture = texture;
    return s;
}

// The screen fills its canvas, so children anchored to a corner or an edge of it sit at that
// corner or edge of the canvas.
eng::GameObject* Screen(eng::Scene& s, eng::Transform* canvas, const char* name) {
    eng::GameObject* go = eng::CreateUiObject(s, name, canvas);
    Rt(go)->Stretch();
    return go;
}

eng::Button* Icon(eng::Transform* parent, const char* name, const char* icon, Vec4 color, Vec4 edge,
                  float size, Vec2 anchor, Vec2 pos) {
    // Offsets are measured from the anchor, so an anchor at 1 needs a negative offset to move
    // inward: the door button at {1, 0} with {-60, 60} stands 60 in from the bottom right corner.
    eng::Button* b = Theme::Get().MakeIconButton(parent, name, icon, color, edge, size);
    Rt(b)->Place(anchor, pos, {size, size});
    return b;
}

template <class Fn>
void OnClick(eng::Button* b, GameManager* gm, Fn fn) {
    // The listener keeps a Ref and looks the manager up at each click, so a click after the
    // manager is gone does nothing. Fn is a GameManager method that takes no arguments.
    eng::Ref<GameManager> ref(gm);
    b->onClick.AddPersistentListener([ref, fn] {
        if (GameManager* m = ref.Get()) (m->*fn)();
    });
}

/// A rounded pill with an icon and a right-aligned value, for the top bar.
eng::Text* InfoPill(eng::Transform* parent, const char* name, const char* icon, Vec4 iconColor,
                    Vec2 anchor, Vec2 pos, float width) {
    const Theme& t = Theme::Get();
    eng::GameObject* pill = t.MakePanel(parent, name, {width, 96}, t.palette.panel, 48);
    Rt(pill)->Place(anchor, pos, {width, 96});
    eng::Text* glyph =
        t.MakeIcon(pill->transform(), std::string(name) + " Icon", icon, 64, iconColor);
    Rt(glyph)->Place({0, 0.5f}, {20, 0}, {64, 64});
    eng::Text* value = t.MakeLabel(pill->transform(), std::string(name) + " Text", "",
                                   Style::Number, eng::TextAnchor::MiddleRight);
    // The left inset of 96 keeps the value clear of the icon, which takes up 20 to 84. The text is
    // returned, not the pill; a caller that wants the whole pill takes the text's parent.
    Rt(value)->Stretch(96, 0, 30, 0);
    return value;
}

void BuildHud(eng::Scene& s, eng::Transform* canvas, GameManager* gm, CashManager* cash,
              LevelUi& ui) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* hud = Screen(s, canvas, "HUD");
    gm->Canvas[1] = hud;
    OnClick(Icon(hud->transform(), "Pause Button", "pause", p.primary, p.primaryDark, 120, {0, 1},
                 {40, -36}),
            gm, &GameManager::BTNPause);
    // Level number and the timer, centred at the top.
    eng::GameObject* level = t.MakePanel(hud->transform(), "Level Pill", {360, 84}, p.primary, 42);
    Rt(level)->Place({0.5f, 1}, {0, -40}, {360, 84});
    eng::Text* levelText =
        t.MakeLabel(level->transform(), "Level Text", "Level No: 1", Style::Button);
    Rt(levelText)->Stretch();
    levelText->color = p.textLight;
    gm->levelText = levelText;
    eng::Text* timer =
        InfoPill(hud->transform(), "Timer", "timer", p.primary, {0.5f, 1}, {0, -136}, 260);
    timer->text = "00:00";
    // The timer text's parent is the pill, so switching this object hides the icon and the number
    // together.
    gm->timer = timer->transform()->parent()->gameObject();
    ui.timerText = timer;
    // Driving controls live in one container the route hides while the bus stands at a stop.
    ui.drivingControls = eng::CreateUiObject(s, "Driving Controls", hud->transform());
    Rt(ui.drivingControls)->Stretch();
    // A child of the HUD and not of the driving controls, so it can show while those are hidden at
    // a stop. It starts hidden.
    eng::Button* door = Icon(hud->transform(), "Door Button", "meeting_room", p.success,
                             p.successDark, 190, {1, 0}, {-60, 60});
    door->gameObject()->SetActive(false);
    ui.doorButton = door;
    // This text belongs to the CashManager; the balance on the pause screen is a separate text
    // held by the GameManager, so the two are updated separately.
    cash->cashText =
        InfoPill(hud->transform(), "Cash", "monetization_on", p.accent, {1, 1}, {-40, -40}, 380);
}

// Returns the panel for the caller to fill, but stores the whole screen in the manager's slot, so
// that hiding the slot takes the backdrop along with the panel. The index must be the slot
// GameManager expects for this dialog, and slot 1 is already taken by the HUD.
eng::GameObject* DialogPanel(eng::Scene& s, eng::Transform* canvas, const char* name,
                             const char* title, Vec4 band, Vec2 size, GameManager* gm, int index) {
    const Theme& t = Theme::Get();
    eng::GameObject* screen = Screen(s, canvas, name);
    t.MakeBackdrop(screen->transform(), std::string(name) + " Backdrop");
    eng::GameObject* panel =
        t.MakePanel(screen->transform(), std::string(name) + " Panel", size, t.palette.panel, 48);
    t.MakeHeader(panel, title, band, 130);
    gm->Canvas[static_cast<size_t>(index)] = screen;
    return panel;
}

void BuildPause(eng::Scene& s, eng::Transform* canvas, GameManager* gm) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* panel =
        DialogPanel(s, canvas, "Pause Screen", "PAUSED", p.primary, {900, 640}, gm, 0);
    eng::Text* balance = InfoPill(panel->transform(), "Balance", "monetization_on", p.accent,
                                  {0.5f, 1}, {0, -230}, 420);
    gm->cashText = balance;
    auto* tr = panel->transform();
    OnClick(Icon(tr, "Resume Button", "play_arrow", p.success, p.successDark, 170, {0.5f, 0},
                 {-230, 90}),
            gm, &GameManager::BTNResume);
    OnClick(Icon(tr, "Restart Button", "replay", p.accent, p.accentDark, 170, {0.5f, 0}, {0, 90}),
            gm, &GameManager::BTNRestart);
    OnClick(
        Icon(tr, "Main Menu Button", "home", p.primary, p.primaryDark, 170, {0.5f, 0}, {230, 90}),
        gm, &GameManager::BTNMainMenu);
}

// Scales a row from 0.6 up to 1.08 at 0.18 s and back to exactly 1 at 0.3 s, so it ends at full
// size. The path is looked up from the object that carries the animator, so it must match the
// names of the objects below the panel.
std::shared_ptr<eng::AnimationClip> PopClip(const std::string& rowPath) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "Pop " + rowPath;
    const eng::AnimationCurve pop{{{0, 0.6f}, {0.18f, 1.08f}, {0.3f, 1.0f}}};
    clip->SetCurve(rowPath, eng::AnimatedChannel::ScaleX, pop);
    clip->SetCurve(rowPath, eng::AnimatedChannel::ScaleY, pop);
    return clip;
}

// Fills the manager's stars, reward texts, row holders and shiners by position, so the loops must
// keep their order: stars run left to right, and rows follow the labels with the total last.
void BuildComplete(eng::Scene& s, eng::Transform* canvas, GameManager* gm) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* panel = DialogPanel(s, canvas, "Level Complete Screen", "LEVEL COMPLETE",
                                         p.success, {1100, 940}, gm, 2);
    auto* tr = panel->transform();
    for (int i = 0; i < 5; ++i) {
        // A pale star always marks the slot; the gold one over it lights up.
        const Vec2 pos(-280.0f + 140.0f * i, -215.0f - (i == 2 ? 16.0f : 0.0f));
        // The pale slot is created first so that the gold star follows it among the siblings. Only
        // the gold one goes to the manager, which leaves the slot showing whatever happens to the
        // star. Centres run from x = -280 to 280, and the middle star hangs 16 lower than the
        // rest.
        for (bool lit : {false, true}) {
            eng::GameObject* go = eng::CreateUiObject(
                s, lit ? "Star " + std::to_string(i) : "Star Slot " + std::to_string(i), tr);
            Rt(go)->Place({0.5f, 1}, pos, {120, 120});
            auto* img = go->AddComponent<eng::Image>();
            img->sprite = StarSprite();
            img->color = lit ? p.accent : Vec4(0.85f, 0.87f, 0.9f, 1);
            img->raycastTarget = false;
            if (lit) gm->stars[static_cast<size_t>(i)] = img;
        }
    }
    eng::GameObject* rows = eng::CreateUiObject(s, "Rows", tr);
    // On the 1100 by 940 panel the insets leave 980 across, exactly a row's width, and 440 down.
    // The fourth row ends at 50 + 3 * 92 + 84 = 410, so another row would not fit.
    Rt(rows)->Stretch(60, 200, 60, 300);
    const char* labels[] = {"Level reward", "Health bonus", "Time bonus", "Total"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Row " + std::to_string(i);
        eng::GameObject* row =
            t.MakePanel(rows->transform(), name, {980, 84}, i == 3 ? p.panelAlt : p.panel, 30);
        // Rows close together, so the buttons below have room clear of the Total row.
        Rt(row)->Place({0.5f, 1}, {0, -50.0f - 92.0f * i}, {980, 84});
        // Created before the label and the value so that the glow comes behind them, and it takes
        // no raycasts.
        auto* shine = eng::CreateUiObject(s, name + " Shine", row->transform());
        Rt(shine)->Stretch();
        auto* glow = shine->AddComponent<eng::Image>();
        glow->sprite = t.Rounded(30);
        glow->color = Vec4(1, 0.93f, 0.55f, 0.45f);
        glow->raycastTarget = false;
        gm->shiners.push_back(glow);
        eng::Text* label =
            t.MakeLabel(row->transform(), name + " Label", labels[i],
                        i == 3 ? Style::Heading : Style::Body, eng::TextAnchor::MiddleLeft);
        Rt(label)->Stretch(40, 0, 400, 0);
        eng::Text* value = t.MakeLabel(row->transform(), name + " Value", "0", Style::Number,
                                       eng::TextAnchor::MiddleRight);
        // In a 980 wide row the label may reach 580 while the value starts at 500. The shared
        // strip does no harm as long as texts are short, since they are aligned to opposite sides.
        Rt(value)->Stretch(500, 0, 40, 0);
        gm->rewardTexts[static_cast<size_t>(i)] = value;
        gm->rewardTextsHolder.push_back(row);
    }
    // Each row pops in as it is revealed; the screen runs while the game is paused.
    auto* animator = panel->AddComponent<eng::Animator>();
    animator->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
    animator->AddState("Idle");
    // A state is named by its row number alone, so "2" pops "Rows/Row 2". Renaming the rows or
    // their parent would leave the clips without a target. Idle has no clip and moves nothing.
    for (int i = 0; i < 4; ++i)
        animator->AddState(std::to_string(i), PopClip("Rows/Row " + std::to_string(i)));
    gm->anim = animator;
    eng::Button* home = Icon(tr, "Complete Home Button", "home", p.primary, p.primaryDark, 150,
                             {0.5f, 0}, {-220, 36});
    eng::Button* again = Icon(tr, "Complete Restart Button", "replay", p.accent, p.accentDark, 150,
                              {0.5f, 0}, {0, 36});
    eng::Button* next = Icon(tr, "Next Level Button", "skip_next", p.success, p.successDark, 150,
                             {0.5f, 0}, {220, 36});
    OnClick(home, gm, &GameManager::BTNMainMenu);
    OnClick(again, gm, &GameManager::BTNRestart);
    OnClick(next, gm, &GameManager::BTNLoadNextLevel);
    // The next button is also kept on its own, so the manager can treat it apart from the other
    // two.
    gm->levelCompeleteBtns = {home, again, next};
    gm->nextLevelButton = next;
    // The banner stays up under this screen, and the rectangle comes with it in the top-left
    // corner: a little smaller, the panel's foot clears the banner's strip and its side the
    // rectangle, even on the shortest (16:9) canvas.
    const float room = 1080 - 2 * ad_space::kAboveBanner;
    const float scale = std::min(1.0f, room / eng::RectTransform::Of(panel)->sizeDelta.y);
    panel->transform()->SetLocalScale(eng::Vec3(scale, scale, 1));
}

// Restart and home are the only choices here; 170 wide and 260 apart, they leave a gap of 90
// between them.
void BuildFailed(eng::Scene& s, eng::Transform* canvas, GameManager* gm) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* panel =
        DialogPanel(s, canvas, "Level Failed Screen", "LEVEL FAILED", p.danger, {900, 560}, gm, 3);
    eng::Text* note =
        t.MakeLabel(panel->transform(), "Failed Text", "The bus could not go on.", Style::Body);
    Rt(note)->Place({0.5f, 1}, {0, -230}, {760, 80});
    OnClick(Icon(panel->transform(), "Failed Restart Button", "replay", p.accent, p.accentDark, 170,
                 {0.5f, 0}, {-130, 90}),
            gm, &GameManager::BTNRestart);
    OnClick(Icon(panel->transform(), "Failed Home Button", "home", p.primary, p.primaryDark, 170,
                 {0.5f, 0}, {130, 90}),
            gm, &GameManager::BTNMainMenu);
}

// The loading screen comes from its own builder and takes no Canvas slot; the manager gets the
// screen, the bar and the percentage text as separate handles.
void BuildLoading(eng::Scene& s, GameManager* gm) {
    const LoadingScreen loading = BuildLoadingScreen(s);
    gm->loading = loading.screen;
    gm->fillImage = loading.bar;
    gm->loadingPercentAge = loading.percent;
}

}  // namespace

void BuildLevelScreens(GameplayContext& context) {
    eng::Scene& scene = context.scene;
    eng::GameObject* controller = scene.CreateObject("GameManager");
    auto* gm = controller->AddComponent<GameManager>();
    auto* cash = controller->AddComponent<CashManager>();
    // Levels and path renderer are copied from the context here, so both must be set there before
    // this call.
    gm->levels = context.levels;
    gm->pathRenderer = context.pathRenderer;
    const Theme& t = Theme::Get();
    eng::GameObject* gameplay = t.MakeCanvas(scene, "Gameplay Canvas", 0);
    // This is the whole gameplay canvas, while Canvas[1] is just the HUD on it. The dialogs have a
    // canvas of their own, so hiding this one leaves them showing.
    gm->allGamePlayCanvas = gameplay;
    LevelUi& ui = context.ui;
    // Published through the context so that code running after this call can reach the manager.
    ui.manager = gm;
    BuildHud(scene, gameplay->transform(), gm, cash, ui);
    eng::GameObject* screens = t.MakeCanvas(scene, "Screens Canvas", 10);
    BuildPause(scene, screens->transform(), gm);
    BuildComplete(scene, screens->transform(), gm);
    BuildFailed(scene, screens->transform(), gm);
    BuildLoading(scene, gm);
}
