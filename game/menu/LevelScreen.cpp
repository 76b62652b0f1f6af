/*
 * Builds the level selection screen and the map panel. Both use RouteMap, which lays a badge, a
 * dotted route and an end marker for each career route over a picture of the city and attaches a
 * LevelScreenManager to the given screen. The level screen adds a grid of numbered buttons linked
 * to that map, while the panel adds a side card with a hint. World positions become fractions of
 * the city and are then multiplied by kMapSide, so badges, dots and markers share one scale. Each
 * caller must give its map a play button and a screen, because RouteMap leaves those unset.
 */
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/city/CityMap.h"
#include "game/level/RouteData.h"
#include "game/menu/LevelScreenManager.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MapPicture.h"
#include "game/menu/MapRoute.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuUi.h"
#include "game/menu/NewLevelSelection.h"

using namespace menu_ui;
using eng::Vec2;
using eng::Vec4;
using Style = eng::Theme::TextStyle;

namespace {

// Side of the square map in interface units. The picture, the dots, the markers and the badge
// limits all depend on it, so they resize together.
constexpr float kMapSide = 760;
// Metres between two dots of a route, and dots per drawn piece.
constexpr float kDotSpacing = 22;
// Smaller pieces give a finer reveal but more objects to switch for each route.
constexpr int kDotsPerPiece = 6;

// `at` is the circle's centre, measured from the parent's bottom left corner, which matches the
// origin used for map fractions.
eng::Image* AddCircle(eng::Scene& s, eng::Transform* parent, const std::string& name, Vec2 at,
                      float diameter, Vec4 colour) {
    eng::GameObject* go = eng::CreateUiObject(s, name, parent);
    Centre(Rt(go), {0, 0}, at, {diameter, diameter});
    auto* img = go->AddComponent<eng::Image>();
    img->sprite = eng::Theme::Get().Circle();
    img->color = colour;
    // Dots of one route can lie over another level's badge and must not take its presses.
    img->raycastTarget = false;
    return img;
}

/// One level on the map: its route (hidden pieces of dots), end marker and badge button.
MapButtons MapLevel(eng::Scene& s, eng::Transform* parent, const CityMap& city,
                    const RouteDesign& route, int index, Vec2 badgeAt, LevelScreenManager& map) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    MapButtons m;
    // Names and labels count from 1, while `index` stays 0-based for the press handler.
    const std::string n = std::to_string(index + 1);
    eng::GameObject* group = eng::CreateUiObject(s, "Map Level " + n, parent);
    Rt(group)->Stretch();
    // The route's own canvas, so the chosen route can be raised over the others.
    eng::GameObject* lineRoot = eng::CreateUiObject(s, "Route " + n, group->transform());
    Rt(lineRoot)->Stretch();
    auto* canvas = lineRoot->AddComponent<eng::Canvas>();
    // Without its own sorting the canvas would keep its place in the hierarchy, and changing the
    // order number could not lift the route.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 1;
    m.canvas = canvas;
    const auto line = RoadRoute(city, route);
    const auto dots = DotsAlong(line, kDotSpacing);
    eng::GameObject* piece = nullptr;
    for (size_t d = 0; d < dots.size(); ++d) {
        // Starts a new piece at every sixth dot. A route of 14 dots gives three pieces holding 6,
        // 6 and 2, stored in order from start to end.
        if (d % kDotsPerPiece == 0) {
            piece =
                eng::CreateUiObject(s, "Route " + n + " Piece " + std::to_string(d / kDotsPerPiece),
                                    lineRoot->transform());
            Rt(piece)->Stretch();
            m.dottedLine.push_back(piece);
        }
        const Vec2 f = MapFraction(city, dots[d]);
        AddCircle(s, piece->transform(), "Dot", f * kMapSide, 13, p.primaryDark);
    }
    // The end marker: a pin with the level number over the drop-off stop.
    const Vec2 end = line.empty() ? Vec2(0) : MapFraction(city, line.back()) * kMapSide;
    // On the route's own canvas, so the marker shows over every badge with its route.
    eng::GameObject* marker = eng::CreateUiObject(s, "Route End " + n, lineRoot->transform());
    // The marker's centre is 34 above the stop and its radius is 38, so its lower edge just covers
    // the end point. An empty route puts the marker at the map's corner instead of reading a last
    // point that does not exist.
    Centre(Rt(marker), {0, 0}, end + Vec2(0, 34), {76, 76});
    auto* pin = marker->AddComponent<eng::Image>();
    pin->sprite = t.Circle();
    pin->color = p.danger;
    eng::Text* label = t.MakeLabel(marker->transform(), "Route End Number", n, Style::Button);
    Rt(label)->Stretch();
    label->fontSize = 34;
    // The marker and its number are passed on in the entry, so the manager can reach them without
    // searching by name.
    m.routeButton = marker;
    m.levelNo = label;
    // The badge at the start: grey until the level is open, then green and tappable.
    const Vec2 start = badgeAt;
    eng::Button* dot = t.MakeIconButton(group->transform(), "Map Dot " + n, "", p.textMuted,
                                        eng::UiColor(0x4A5568), 50);
    Centre(Rt(dot), {0, 0}, start, {50, 50});
    dot->interactable = false;
    m.firstButton = dot;
    m.bgImage = dynamic_cast<eng::Image*>(dot->targetGraphic.Get());
    eng::Text* number = t.MakeLabel(dot->transform(), "Badge Number", n, Style::Button);
    Rt(number)->Stretch();
    number->fontSize = 26;
    m.bgLevelNumber = number;
    // The index is captured by value because the parameter is gone by the time the badge is
    // pressed.
    OnClick(dot, &map, [index](LevelScreenManager& l) { l.BTNRedDotPressed(index); });
    return m;
}

/// Where each level's badge sits on the map: at its start, nudged apart where two starts are
/// closer than a badge, so every number stays readable and tappable.
std::vector<Vec2> BadgePlaces(const CityMap& city, const std::vector<RouteDesign>& routes) {
    // Slightly more than the badge diameter of 50, so neighbours keep a gap of 6.
    constexpr float kApart = 56;
    std::vector<Vec2> at;
    // Only x and z are used, since the map looks straight down and height does not matter.
    for (const auto& r : routes)
        at.push_back(MapFraction(city, {r.spawnPoint.position.x, r.spawnPoint.position.z}) *
                     kMapSide);
    // Separating one pair can push a badge into a third one, so the pairs are gone through
    // repeatedly. The fixed 20 passes bound the work, but a dense cluster may end with some badges
    // still closer than kApart.
    for (int pass = 0; pass < 20; ++pass)
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j) {
                Vec2 d = at[j] - at[i];
                const float len = glm::length(d);
                if (len >= kApart) continue;
                // Starts at the same spot give no direction, and dividing by their zero distance
                // would produce invalid numbers, so they are parted sideways.
                d = len > 0.01f ? d / len : Vec2(1, 0);
                // Each badge takes half of the missing distance. Two that are 20 apart each move
                // 18 and end up 56 apart.
                const Vec2 push = d * ((kApart - len) * 0.5f);
                at[i] -= push;
                at[j] += push;
            }
    // Keeps centres between 28 and 732, so a badge of radius 25 stays wholly on the map. This runs
    // last, so badges at the border can move closer together again.
    for (auto& p : at) p = glm::clamp(p, Vec2(28), Vec2(kMapSide - 28));
    return at;
}

// Called once for each screen that shows a map, so the level screen and the map panel each have
// their own manager and badges. `at` is the card's offset from the centre of the screen.
LevelScreenManager* RouteMap(eng::Scene& s, eng::Transform* screen, MainMenu& menu, Vec2 at) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* card =
        t.MakePanel(screen, "Map Card", {kMapSide + 40, kMapSide + 40}, p.panel, 36);
    Centre(Rt(card), {0.5f, 0.5f}, at, {kMapSide + 40, kMapSide + 40});
    eng::GameObject* picture = eng::CreateUiObject(s, "City Map", card->transform());
    // The card is 40 larger than the picture, which leaves a frame of 20 on each side.
    Centre(Rt(picture), {0.5f, 0.5f}, {0, 0}, {kMapSide, kMapSide});
    const CityMap& city = CityMap::First();
    auto* raw = picture->AddComponent<eng::RawImage>();
    raw->texture = DrawCityPicture(city, 512);
    raw->raycastTarget = false;
    auto* map = screen->gameObject()->AddComponent<LevelScreenManager>();
    map->mainMenu = &menu;
    // The badges and routes become children of the picture, so their offsets are measured from its
    // corner.
    map->parent = picture->transform();
    map->_greenSprite = t.Pill();
    map->_greenColor = p.success;
    map->_dotedLinedelay = 0.12f;
    map->_delay = 0.2f;
    const auto& routes = CareerRoutes();
    const std::vector<Vec2> badges = BadgePlaces(city, routes);
    // BadgePlaces returns one place per route in the same order, so the same index fits both
    // lists, and mapButtons[i] belongs to level i.
    for (size_t i = 0; i < routes.size(); ++i)
        map->mapButtons.push_back(MapLevel(s, picture->transform(), city, routes[i],
                                           static_cast<int>(i), badges[i], *map));
    return map;
}

// Adds the numbered buttons and sets the looks for cleared, new and locked levels. The map must
// exist first, because the grid keeps a pointer to it.
NewLevelSelection* LevelGrid(eng::Transform* screen, MainMenu& menu, LevelScreenManager& map) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* card = t.MakePanel(screen, "Grid Card", {860, 600}, p.panel, 36);
    Centre(Rt(card), {0.5f, 0.5f}, {450, 60}, {860, 600});
    auto* grid = screen->gameObject()->AddComponent<NewLevelSelection>();
    grid->map = &map;
    grid->mainMenu = &menu;
    // Must match the 5 used for column and row below.
    grid->columns = 5;
    // All three states share one shape, so only the tints and text colours tell them apart.
    grid->_clearedSprite = grid->_newSprite = grid->_lockedSprite = t.Pill();
    grid->_clearedTint = p.success;
    grid->_newTint = p.accent;
    grid->_lockedTint = eng::UiColor(0xB8C2D3);
    grid->_clearedTextColor = p.textLight;
    grid->_newTextColor = p.textDark;
    grid->_lockedTextColor = eng::UiColor(0x5B667A);
    const int levels = static_cast<int>(CareerRoutes().size());
    for (int i = 0; i < levels; ++i) {
        const int col = i % 5, row = i / 5;
        eng::Button* b =
            t.MakeTextButton(card->transform(), "Level Button " + std::to_string(i + 1),
                             std::to_string(i + 1), p.success, p.successDark, {136, 110});
        // Level 8 has i = 7, so column 2 and row 1, which gives x = 0 and y = -226. Twenty levels
        // fill four rows, whose last buttons end 573 down the 600-high card; a fifth row would not
        // fit.
        Centre(Rt(b), {0.5f, 1}, {-320.0f + 160.0f * col, -80.0f - 146.0f * row}, {136, 110});
        grid->_buttons.push_back(b);
        // Relies on MakeTextButton naming its text child "Label"; the lookup is not tested. The
        // texts are added in step with the buttons, so one index serves both lists.
        grid->_texts.push_back(
            b->transform()->Find("Label")->gameObject()->GetComponent<eng::Text>());
    }
    // A factory the grid can call for a chosen button. It fetches the theme again instead of
    // capturing `t` or `p`, as those local references are gone once this function returns.
    grid->_watchToUnlockButton = [](eng::Button& b) {
        const eng::Theme& th = eng::Theme::Get();
        eng::GameObject* badge =
            eng::CreateUiObject(*b.gameObject()->scene(), "Watch To Unlock", b.transform());
        Centre(Rt(badge), {1, 1}, {8, 8}, {56, 56});
        // With the pivot in its own top right corner, the badge sticks out by just 8 units past
        // the button's corner.
        Rt(badge)->pivot = {1, 1};
        auto* img = badge->AddComponent<eng::Image>();
        img->sprite = th.Circle();
        img->color = th.palette.danger;
        img->raycastTarget = false;
        eng::Text* icon =
            th.MakeIcon(badge->transform(), "Icon", "ondemand_video", 34, th.palette.textLight);
        Rt(icon)->Stretch();
        return badge;
    };
    grid->_border = [](eng::Button& b) {
        const eng::Theme& th = eng::Theme::Get();
        eng::GameObject* glow =
            eng::CreateUiObject(*b.gameObject()->scene(), "Glow Border", b.transform());
        // Negative insets make the glow larger than the button, so it shows around the edge.
        Rt(glow)->Stretch(-10, -16, -10, -10);
        // Moved to the front of the child list so that it is drawn before the label and does not
        // cover the number.
        glow->transform()->SetSiblingIndex(0);
        auto* img = glow->AddComponent<eng::Image>();
        img->sprite = th.Pill();
        img->type = eng::Image::Type::Sliced;
        img->color = th.palette.primary;
        img->raycastTarget = false;
        return glow;
    };
    eng::Button* all = t.MakeTextButton(screen, "Unlock All Button", "UNLOCK ALL", p.primaryDark,
                                        eng::UiColor(0x123E80), {320, 100});
    Centre(Rt(all), {0.5f, 0.5f}, {200, -360}, {320, 100});
    OnClick(all, grid, [](NewLevelSelection& g) { g.UnlockAllLevels(); });
    return grid;
}

}  // namespace

// Builds the map before the grid that refers to it, then adds the play button and gives it to the
// map. The finished screen is stored in menu.levelSelection, which the mode screen's career button
// opens.
void BuildLevelScreen(eng::Scene& scene, eng::Transform* canvas, MainMenu& menu) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* screen = eng::CreateUiObject(scene, "Level Selection", canvas);
    Rt(screen)->Stretch();
    screen->AddComponent<eng::Image>()->color = p.primary;
    eng::Text* title =
        t.MakeLabel(screen->transform(), "Level Title", "CHOOSE A ROUTE", Style::Title);
    Centre(Rt(title), {0.5f, 1}, {0, -80}, {1200, 110});
    LevelScreenManager* map = RouteMap(scene, screen->transform(), menu, {-470, -10});
    NewLevelSelection* grid = LevelGrid(screen->transform(), menu, *map);
    (void)grid;
    eng::Button* play = t.MakeTextButton(screen->transform(), "Play Level Button", "PLAY",
                                         p.success, p.successDark, {460, 140});
    Centre(Rt(play), {0.5f, 0.5f}, {640, -360}, {400, 130});
    // These two fields complete the set-up that RouteMap began.
    map->_playButton = play;
    map->_levelSelectionScreen = screen;
    eng::Button* back = t.MakeIconButton(screen->transform(), "Level Back Button", "arrow_back",
                                         p.primaryDark, eng::UiColor(0x123E80), 100);
    Centre(Rt(back), {0, 1}, {90, -80}, {100, 100});
    OnClick(back, &menu, [](MainMenu& m) { m.BTNBackButton(); });
    menu.levelSelection = screen;
}

// Builds a second, separate map with a side card. Unlike BuildLevelScreen it returns the panel
// instead of storing it in the menu, so the caller has to keep it.
eng::GameObject* BuildMapPanel(eng::Scene& scene, eng::Transform* parent, MainMenu& menu) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* panel = eng::CreateUiObject(scene, "Map Panel", parent);
    // Leaves 170 units free at the top, the height of the home screen's top bar.
    Rt(panel)->Stretch(0, 0, 0, 170);
    LevelScreenManager* map = RouteMap(scene, panel->transform(), menu, {-300, 40});
    eng::GameObject* side = t.MakePanel(panel->transform(), "Map Side", {520, 560}, p.panel, 40);
    Centre(Rt(side), {0.5f, 0.5f}, {480, 40}, {520, 560});
    t.MakeHeader(side, "ROUTE MAP", p.primary, 110);
    eng::Text* hint = t.MakeLabel(side->transform(), "Map Hint",
                                  "Tap a green badge to see its route, then play it.", Style::Body);
    Centre(Rt(hint), {0.5f, 1}, {0, -190}, {440, 120});
    hint->color = p.textMuted;
    eng::Button* play = t.MakeTextButton(side->transform(), "Play Level Button", "PLAY", p.success,
                                         p.successDark, {380, 120});
    Centre(Rt(play), {0.5f, 0}, {0, 190}, {380, 120});
    eng::Button* all = t.MakeTextButton(side->transform(), "Map Unlock All Button", "UNLOCK ALL",
                                        p.primary, p.primaryDark, {300, 84});
    Centre(Rt(all), {0.5f, 0}, {0, 65}, {300, 84});
    // Unlocking goes through the map's manager, because this panel has no level grid to ask.
    OnClick(all, map, [](LevelScreenManager& l) { l.UnlockAllLevels(); });
    map->_playButton = play;
    map->_levelSelectionScreen = panel;
    return panel;
}
