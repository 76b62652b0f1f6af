#pragma once
// Small builders for UI test scenes: a canvas and plain coloured boxes placed by anchor.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace uitest {

/// prefix + number. (Written out: g++ 12 warns falsely on "literal" + std::to_string(n).)
inline std::string Numbered(const char* prefix, int n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

inline eng::GameObject* MakeCanvas(eng::Scene& s, const std::string& name, int order = 0,
                                   float match = 0.5f) {
    eng::GameObject* go = s.CreateObject(name);
    go->AddComponent<eng::RectTransform>();
    auto* c = go->AddComponent<eng::Canvas>();
    c->sortingOrder = order;
    c->matchWidthOrHeight = match;
    return go;
}

/// A box with an Image, its pivot at `anchor` too, so `pos` is measured from that point.
inline eng::GameObject* MakeBox(eng::Transform* parent, const std::string& name, eng::Vec2 anchor,
                                eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject* go = eng::CreateUiObject(*parent->gameObject()->scene(), name, parent);
    go->GetComponent<eng::RectTransform>()->Place(anchor, pos, size);
    go->AddComponent<eng::Image>();
    return go;
}

inline eng::Button* MakeButton(eng::Transform* parent, const std::string& name, eng::Vec2 pos,
                               eng::Vec2 size) {
    return MakeBox(parent, name, {0.5f, 0.5f}, pos, size)->AddComponent<eng::Button>();
}

/// Every UI test starts from a 1920x1080 screen and puts it back afterwards.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Screen::ReportSize(1920, 1080); }
    void TearDown() override { eng::Screen::ReportSize(1920, 1080); }
    test::Harness h;
    test::UiDriver ui{h};
};

}  // namespace uitest
