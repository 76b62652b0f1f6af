/*
 * Edits one line of UTF-8 text with a caret and selection held as code point indices, turned into
 * byte offsets only when the string is cut. Typing and deleting build a new string, place the
 * caret and pass through Set(), which applies the limit and raises onValueChanged. g_focused names
 * the field being edited, and activation and deactivation keep it in step with each field's
 * focused_ flag. UiUpdate() copies the text to the Text component, whose layout then gives the
 * caret positions used for hit testing, scrolling and InputCaret's drawing.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
Ref<InputField> g_focused;

/// Byte offset of code point `index` in a UTF-8 string.
size_t ByteOf(const std::string& s, int index) {
    // An index past the end gives s.size(), so callers can use the result as an end offset.
    size_t i = 0;
    for (int n = 0; n < index && i < s.size(); ++n) NextCodepoint(s, i);
    return i;
}

int CountCodepoints(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++n) NextCodepoint(s, i);
    return n;
}
}  // namespace

Event<bool> InputField::textInputWanted;

InputField* InputField::focusedField() {
    return g_focused.Get();
}

int InputField::Length() const {
    return CountCodepoints(text_);
}

void InputField::Set(std::string value, bool notify) {
    // Cutting at a code point boundary keeps a multi-byte character from being split.
    if (characterLimit > 0 && CountCodepoints(value) > characterLimit)
        value.resize(ByteOf(value, characterLimit));
    if (value == text_) return;
    text_ = std::move(value);
    // A shorter text could leave the caret or anchor past its end. They are pulled back before the
    // event, so handlers see valid positions.
    caret_ = std::min(caret_, Length());
    anchor_ = std::min(anchor_, Length());
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) {
    Set(std::move(value), true);
}
void InputField::SetTextWithoutNotify(std::string value) {
    Set(std::move(value), false);
}

void InputField::SetSelection(int anchor, int caret) {
    anchor_ = std::clamp(anchor, 0, Length());
    caret_ = std::clamp(caret, 0, Length());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The previous field finishes first, so its onEndEdit runs before this one takes over, and
    // listeners of textInputWanted get false and then true.
    if (InputField* other = g_focused.Get(); other && other != this) other->DeactivateInputField();
    const bool starting = !focused_;
    // A fresh edit selects everything, so typing replaces the old text. Activating a field already
    // in use leaves its selection alone.
    if (starting) SetSelection(0, Length());
    focused_ = true;
    g_focused = this;
    if (starting) textInputWanted.Raise(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before any event is raised, so a handler that calls this again returns at once and
    // onEndEdit is not repeated.
    focused_ = false;
    anchor_ = caret_;
    if (g_focused.Get() == this) g_focused = nullptr;
    if (!g_focused) textInputWanted.Raise(false);
    onEndEdit.Invoke(text_);
}

bool InputField::DeleteSelection() {
    if (anchor_ == caret_) return false;
    const int lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
    std::string next = text_;
    next.erase(ByteOf(text_, lo), ByteOf(text_, hi) - ByteOf(text_, lo));
    // The caret moves before Set() because Set() raises onValueChanged, whose handlers may read
    // it.
    caret_ = anchor_ = lo;
    Set(std::move(next), true);
    return true;
}

void InputField::Insert(const std::string& utf8) {
    std::string clean;
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const uint32_t cp = NextCodepoint(utf8, i);
        // Control characters, tab and delete included, are dropped. If nothing else was typed, the
        // selection survives.
        if (cp >= 0x20 && cp != 0x7F) clean.append(utf8, start, i - start);
    }
    if (clean.empty()) return;
    // Work on a copy so one change (and one onValueChanged) covers replacing a selection.
    const int lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
    std::string next = text_;
    next.erase(ByteOf(text_, lo), ByteOf(text_, hi) - ByteOf(text_, lo));
    // Room is counted after the selection is taken out: with a limit of 5, "hello" with two
    // characters selected leaves room for two new ones.
    int room = characterLimit > 0 ? characterLimit - CountCodepoints(next) : 1 << 30;
    std::string fitted;
    for (size_t i = 0; i < clean.size() && room > 0; --room) {
        const size_t start = i;
        NextCodepoint(clean, i);
        fitted.append(clean, start, i - start);
    }
    // A full field with nothing selected stops here, with caret and text untouched.
    if (fitted.empty() && lo == hi) return;
    next.insert(ByteOf(next, lo), fitted);
    caret_ = anchor_ = lo + CountCodepoints(fitted);
    Set(std::move(next), true);
}

void InputField::ProcessKeys(const InputSystem& in) {
    if (!focused_) return;
    if (!isActiveAndEnabled() || !IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string typed;
    bool submit = false;
    // A line break submits, and whatever follows it this frame is discarded: "ab\ncd" inserts "ab"
    // and ends the edit.
    for (char ch : in.inputString()) {
        if (ch == '\n' || ch == '\r')
            submit = true;
        else if (!submit)
            typed += ch;
    }
    if (!typed.empty()) Insert(typed);
    const bool shift = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
    auto move = [&](int to) {
        caret_ = std::clamp(to, 0, Length());
        if (!shift) anchor_ = caret_;
    };
    // DeleteSelection() handles an existing selection by itself. Only when there is none does the
    // anchor step back one, making the previous code point the selection to delete.
    if (in.GetKeyDown(KeyCode::Backspace) && !DeleteSelection() && caret_ > 0) {
        anchor_ = caret_ - 1;
        DeleteSelection();
    }
    if (in.GetKeyDown(KeyCode::Delete) && !DeleteSelection() && caret_ < Length()) {
        anchor_ = caret_ + 1;
        DeleteSelection();
    }
    // Without Shift, an arrow collapses a selection to its edge instead of stepping: with 2 to 5
    // selected, Left goes to 2 and Right to 5. With Shift, the caret steps and the anchor stays.
    if (in.GetKeyDown(KeyCode::LeftArrow))
        move(!shift && anchor_ != caret_ ? std::min(anchor_, caret_) : caret_ - 1);
    if (in.GetKeyDown(KeyCode::RightArrow))
        move(!shift && anchor_ != caret_ ? std::max(anchor_, caret_) : caret_ + 1);
    if (in.GetKeyDown(KeyCode::Home)) move(0);
    if (in.GetKeyDown(KeyCode::End)) move(Length());
    // Ending comes last, so onEndEdit receives the text with this frame's edits.
    if (submit || in.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

float InputField::CaretX(int index) const {
    const Text* t = textComponent.Get();
    if (!t || !t->rectTransform()) return 0;
    const TextLayoutResult& lay = t->layout();
    const UiRect box = t->rectTransform()->rect();
    // An empty text has no glyph to measure, so the caret goes where the alignment would start it:
    // left edge, middle or right edge.
    if (lay.glyphs.empty()) {
        const int column = static_cast<int>(t->alignment) % 3;
        return box.x + (column == 0 ? 0.0f : column == 1 ? box.w * 0.5f : box.w);
    }
    const auto n = static_cast<int>(lay.glyphs.size());
    // The code point index is used directly as a glyph index, which relies on the layout placing
    // one glyph per code point. Indices past the last glyph give its right edge.
    if (index < n) return box.x + lay.glyphs[std::max(0, index)].x;
    const PlacedGlyph& last = lay.glyphs.back();
    return box.x + last.x + last.advance;
}

int InputField::IndexAt(Vec2 screen) const {
    const Text* t = textComponent.Get();
    if (!t || !t->rectTransform()) return Length();
    const float x = t->rectTransform()->ScreenToLocal(screen).x;
    const int n = Length();
    int best = 0;
    float bestDist = 1e30f;
    // Tries each caret position, the one after the last character included, and keeps the nearest.
    // With carets at 0, 10 and 20, x = 14 picks index 1; a tie keeps the lower index.
    for (int i = 0; i <= n; ++i) {
        const float d = std::fabs(CaretX(i) - x);
        if (d < bestDist) bestDist = d, best = i;
    }
    return best;
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != MouseButton::Left || !IsInteractable()) return;
    ActivateInputField();
    // This must follow activation, which selects the whole text; the press then collapses that to
    // the point touched.
    const int at = IndexAt(e.position);
    SetSelection(at, at);
}

void InputField::OnPointerClick(PointerEventData& /*e*/) {}

void InputField::OnDrag(PointerEventData& e) {
    // Only the caret follows the pointer. The anchor stays where the press put it, so the
    // selection spans the drag.
    if (focused_) caret_ = IndexAt(e.position);
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

Vec4 InputField::StateColor() const {
    return focused_ && IsInteractable() ? focusedColor : Selectable::StateColor();
}

void InputField::UiUpdate(RectTransform& rt) {
    Selectable::UiUpdate(rt);
    // Copied before ScrollToCaret(), which measures the caret through this component.
    if (Text* t = textComponent.Get(); t && t->text != text_) t->text = text_;
    ScrollToCaret();
    if (Graphic* p = placeholder.Get()) {
        // The placeholder is hidden through its tint alpha, which leaves its own colour unchanged.
        Vec4 c = p->tint();
        c.w = text_.empty() ? 1.0f : 0.0f;
        p->SetTint(c);
    }
}

void InputField::ScrollToCaret() {
    Text* t = textComponent.Get();
    RectTransform* trt = t ? t->rectTransform() : nullptr;
    if (!trt) return;
    // Slide the text left while the caret would be past the right edge; back when it fits.
    const float room = trt->rect().xMax() - caretWidth;
    // An idle field uses index 0, so it scrolls back to the start of its text. With a right edge
    // at 200 and a caret width of 3, a caret at 230 shifts the text by -33 and one at 150 by 0.
    const float caretAt = CaretX(focused_ ? caret_ : 0);
    const float offset = std::min(0.0f, room - caretAt);
    // The transform's own offset, so the text keeps the place the screen gave it.
    const Vec3 p = trt->transform()->localPosition();
    if (p.x != offset) trt->transform()->SetLocalPosition({offset, p.y, p.z});
}

void InputField::EngineDisable() {
    // Disabling ends the edit, so onEndEdit still fires and the keyboard request is withdrawn.
    DeactivateInputField();
    Selectable::EngineDisable();
}

void InputCaret::Populate(UiDrawList& list, const RectTransform& rt) {
    InputField* f = field.Get();
    const Text* t = f ? f->textComponent.Get() : nullptr;
    if (!f || !f->focused_ || !t || !t->rectTransform()) return;
    const RectTransform& trt = *t->rectTransform();
    const TextLayoutResult& lay = t->layout();
    const Font* font = t->font ? t->font.get() : Font::Default().get();
    if (!font) return;
    const float baseline =
        trt.rect().y + (lay.lines.empty() ? trt.rect().h * 0.5f : lay.lines[0].baseline);
    const float bottom = baseline - font->Descent(lay.size),
                top = baseline + font->Ascent(lay.size);
    // Text coordinates to this graphic's own (both usually fill the same box).
    const UiMatrix toLocal = rt.localToScreen().Inverse() * trt.localToScreen();
    auto local = [&](float x, float y) { return toLocal.Apply({x, y}); };
    list.SetState(nullptr, UiShade::Texture, rt.clip());
    auto quad = [&](float x0, float x1, Vec4 colour) {
        // These colours come from the field and bypass DrawColor(), so the group alpha is applied
        // here.
        colour.w *= rt.groupAlpha();
        const uint32_t c = PackColor(colour);
        list.AddQuad(Vertex(rt, local(x0, bottom), {0, 0}, c),
                     Vertex(rt, local(x1, bottom), {0, 0}, c),
                     Vertex(rt, local(x1, top), {0, 0}, c), Vertex(rt, local(x0, top), {0, 0}, c));
    };
    if (f->anchor_ != f->caret_) {
        const float a = f->CaretX(f->anchor_), b = f->CaretX(f->caret_);
        quad(std::min(a, b), std::max(a, b), f->selectionColor);
    }
    // The caret shows for the first 0.55 of each second, on unscaled time: at 3.7 s the remainder
    // is 0.7 and it is hidden.
    const bool blinkOn = std::fmod(Time::unscaledTime(), 1.0f) < 0.55f;
    if (blinkOn) {
        const float x = f->CaretX(f->caret_);
        quad(x - f->caretWidth * 0.5f, x + f->caretWidth * 0.5f, f->caretColor);
    }
}

}  // namespace eng
