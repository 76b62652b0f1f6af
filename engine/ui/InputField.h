#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace eng {

class InputSystem;
class Text;

/// A one-line text editor. A press focuses it and places the caret; typed text
/// (InputSystem::inputString) goes in at the caret, Backspace/Delete/arrows/Home/End edit and
/// move (Shift extends the selection), Return or losing the selection ends the edit.
/// characterLimit caps the length in code points (0 = no cap).
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IDragHandler,
                   public IDeselectHandler {
public:
    int characterLimit = 0;
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;
    /// Shows the text; its `text` is kept in step with this field's.
    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    Vec4 caretColor{0.2f, 0.25f, 0.35f, 1};
    Vec4 selectionColor{0.55f, 0.75f, 1, 0.5f};
    float caretWidth = 3;
    /// Tint of the target graphic while the field is being edited.
    Vec4 focusedColor{0.85f, 0.9f, 1, 1};

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to characterLimit); a change raises onValueChanged.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    /// Ends the edit: raises onEndEdit with the text when it was focused.
    void DeactivateInputField();
    /// Caret and selection anchor as code point indices.
    int caretPosition() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    void SetSelection(int anchor, int caret);

    /// Applies this frame's typed text and editing keys (the UI system calls it for the focused
    /// field).
    void ProcessKeys(const InputSystem& input);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }
    void OnDeselect() override;
    Vec4 StateColor() const override;
    void UiUpdate(RectTransform& rt) override;

    /// The field being edited now, if any.
    static InputField* focusedField();
    /// Raised with true when a field starts editing and false when editing ends, so the
    /// platform layer can show or hide an on-screen keyboard (SDL text input).
    static Event<bool> textInputWanted;

protected:
    void EngineDisable() override;

private:
    friend class InputCaret;
    void Set(std::string value, bool notify);
    void Insert(const std::string& utf8);
    bool DeleteSelection();
    int Length() const;
    int IndexAt(Vec2 screen) const;
    void ScrollToCaret();
    /// Local x (in the text's rectangle) of the caret before code point `index`.
    float CaretX(int index) const;

    std::string text_;
    int caret_ = 0;
    int anchor_ = 0;
    bool focused_ = false;
};

/// Draws an input field's selection and blinking caret; sits on a child of the field laid over
/// its text (the theme's builder adds it).
class InputCaret : public Graphic {
public:
    Ref<InputField> field;
    void Populate(UiDrawList& list, const RectTransform& rt) override;
};

}  // namespace eng
