#pragma once
// Small helpers the menu's screen builders share.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace menu_ui {

inline eng::RectTransform* Rt(eng::Component* c) {
    return eng::RectTransform::Of(c->gameObject());
}
inline eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

/// Places a rectangle's centre at `pos` from an anchor point of its parent.
inline void Centre(eng::RectTransform* r, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    r->Place(anchor, pos, size);
    r->pivot = {0.5f, 0.5f};
}

/// Runs `fn` on the behaviour when the button is pressed, if the behaviour still exists.
template <class T, class Fn>
void OnClick(eng::Button* b, T* target, Fn fn) {
    eng::Ref<T> ref(target);
    b->onClick.AddPersistentListener([ref, fn] {
        if (T* t = ref.Get()) fn(*t);
    });
}

/// A round icon button with a caption under it (the top bar's look).
inline eng::Button* CaptionedIcon(eng::Transform* parent, const std::string& name,
                                  std::string_view icon, std::string_view caption, eng::Vec4 colour,
                                  eng::Vec4 edge, float diameter) {
    const eng::Theme& t = eng::Theme::Get();
    eng::Button* b = t.MakeIconButton(parent, name, icon, colour, edge, diameter);
    eng::Text* label =
        t.MakeLabel(b->transform(), name + " Caption", caption, eng::Theme::TextStyle::Caption);
    Centre(Rt(label), {0.5f, 0}, {0, -26}, {diameter + 80, 40});
    label->color = t.palette.textLight;
    return b;
}

}  // namespace menu_ui
