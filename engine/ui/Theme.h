#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Scene;
class GameObject;
class Transform;
class Text;
class Image;
class Button;
class Slider;
class Toggle;
class Dropdown;
class InputField;

/// A UI look: rounded panels and pill buttons with soft shadows, text styles, and builders that
/// put whole controls together so every screen matches, painted from a palette the application
/// chooses. Textures are generated once in code (no image files).
class Theme {
public:
    /// The colours the builders and text styles use. The defaults are plain greys, with green
    /// for success and red for danger; an application assigns its own to `palette` at start-up,
    /// before it builds any screen.
    struct Palette {
        Vec4 primary = UiColor(0x4A5568), primaryDark = UiColor(0x2D3748);
        Vec4 accent = UiColor(0x718096), accentDark = UiColor(0x4A5568);
        Vec4 success = UiColor(0x38A169), successDark = UiColor(0x276749);
        Vec4 danger = UiColor(0xC53030), dangerDark = UiColor(0x9B2C2C);
        Vec4 panel = UiColor(0xFFFFFF), panelAlt = UiColor(0xF2F2F2);
        Vec4 textDark = UiColor(0x222222), textLight = UiColor(0xFFFFFF);
        Vec4 textMuted = UiColor(0x808080);
        Vec4 track = UiColor(0xDDDDDD);
        /// The veil behind dialogs, and the soft shadows under panels and buttons.
        Vec4 backdrop = UiColor(0x000000, 0.5f), shadow = UiColor(0x000000, 0.35f);
        /// The drop shadow of title text; button labels and icons use its colour, lighter.
        Vec4 textShadow = UiColor(0x000000, 0.35f);
        /// The row of a dropdown list that is chosen now.
        Vec4 selection = UiColor(0xE6E6E6);
    };
    enum class TextStyle { Title, Heading, Body, Caption, Button, Number };

    /// The shared theme (built on first use).
    static Theme& Get();

    Palette palette;
    std::shared_ptr<Font> regular, medium, bold, black, icons;

    /// Rounded rectangle, 9-sliced, corners of `radius` canvas units.
    Sprite Rounded(float radius) const;
    /// A circle sliced through its middle: any size becomes a pill with round ends.
    Sprite Pill() const;
    /// A whole circle (round icons, radial fills).
    Sprite Circle() const;
    /// A ring for radial gauges.
    Sprite Ring() const;
    /// Soft blurred shadow of a rounded rectangle; lay it a little larger than the shape.
    Sprite Shadow(float radius) const;

    void Apply(Text& text, TextStyle style) const;

    // Builders. Each makes a UI object (with children) under `parent` and returns the part
    // callers mostly need; the object is named `name` so tests and scripts find it.
    /// A screen-space canvas from the 1920x1080 reference.
    GameObject* MakeCanvas(Scene& scene, std::string name, int sortingOrder = 0) const;
    /// A full-screen dark veil that takes touches (behind dialogs).
    Image* MakeBackdrop(Transform* parent, std::string name) const;
    /// A rounded panel with a soft shadow; add content under the returned object.
    GameObject* MakePanel(Transform* parent, std::string name, Vec2 size, Vec4 color,
                          float radius = 40) const;
    /// A coloured band along the top of a panel with a centred title.
    Text* MakeHeader(GameObject* panel, std::string_view title, Vec4 color,
                     float height = 120) const;
    Text* MakeLabel(Transform* parent, std::string name, std::string_view text, TextStyle style,
                    TextAnchor alignment = TextAnchor::MiddleCenter) const;
    /// A pill button with a darker lower edge, a soft shadow and a label.
    Button* MakeTextButton(Transform* parent, std::string name, std::string_view label, Vec4 color,
                           Vec4 edgeColor, Vec2 size) const;
    /// A round button with a Material icon (by name: "pause", "home", "replay", ...).
    Button* MakeIconButton(Transform* parent, std::string name, std::string_view icon, Vec4 color,
                           Vec4 edgeColor, float diameter) const;
    /// A Material icon as text.
    Text* MakeIcon(Transform* parent, std::string name, std::string_view icon, float size,
                   Vec4 color) const;
    /// A pill track with a horizontal fill; returns the fill image (set its fill amount).
    Image* MakeFillBar(Transform* parent, std::string name, Vec2 size, Vec4 color,
                       float amount) const;
    /// A ring gauge filled clockwise from the top; returns the fill image.
    Image* MakeRadialGauge(Transform* parent, std::string name, float diameter, Vec4 color,
                           float amount) const;
    Slider* MakeSlider(Transform* parent, std::string name, Vec2 size, float value) const;
    /// A checkbox with a label to its right.
    Toggle* MakeToggle(Transform* parent, std::string name, std::string_view label, bool on) const;
    Dropdown* MakeDropdown(Transform* parent, std::string name, std::vector<std::string> options,
                           Vec2 size) const;
    InputField* MakeInputField(Transform* parent, std::string name, std::string_view placeholder,
                               Vec2 size) const;

private:
    Theme();
    // Regions of the shared UI atlas.
    Sprite rounded_, circle_, ring_, shadow_;
};

}  // namespace eng
