#pragma once

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng
class AdvertNotice;

/// The zero-health panel: the pay and advert buttons and the low-balance message.
struct CranePanel {
    eng::GameObject* screen = nullptr;
    eng::Button* pay = nullptr;
    eng::Button* advert = nullptr;
    eng::GameObject* insufficientFunds = nullptr;
    AdvertNotice* advertNotice = nullptr;
};

/// The health bar under the cash pill, top-right; returns its fill image.
eng::Image* BuildHealthBar(eng::Transform* hud);
/// The crane button in the top-right area, left of the cash pill ("Crane Button").
eng::Button* BuildCraneButton(eng::Transform* hud);
/// The remark line, hidden until a crash.
eng::Text* BuildDialogueText(eng::Transform* hud);
/// The zero-health panel on its own full-screen layer of `canvas`, hidden.
CranePanel BuildCranePanel(eng::Transform* canvas);
