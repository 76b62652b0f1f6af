#pragma once

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class BusDownloads;
class BusSelectionManager;
class CameraMovementSystem;

/// What the garage builder made.
struct GarageScreen {
    BusSelectionManager* garage = nullptr;
    CameraMovementSystem* camera = nullptr;
    BusDownloads* downloads = nullptr;
    eng::GameObject* screen = nullptr;
};

/// Builds the garage under `parent` (a UI object that fills the menu's panel area): the lit
/// showroom with the display copy of every catalogue bus (far from the menu's own world), its
/// orbit camera drawing into the screen's backdrop, and the controls: arrows, the bus's name,
/// price and bars, select, the lock with its buy and advert buttons, the purchase question and
/// the not-enough-cash notice. The showroom shows while the screen is open.
GarageScreen BuildGarageScreen(eng::Engine& engine, eng::GameObject& parent);
