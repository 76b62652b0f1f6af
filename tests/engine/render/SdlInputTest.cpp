// The window loop's event translation (app/SdlInput): SDL events in, engine input out, with
// pointer positions in drawable pixels from the bottom left.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/SdlInput.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/Harness.h"

namespace {

// The event is zeroed first, so its repeat field is 0 and a key-down counts as a fresh press.
SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct KeyCase {
    SDL_Keycode sdl;
    eng::KeyCode key;
};

TEST(SdlInput, TranslatesTheKeysTheGameUses) {
    // Escape appears twice: the keyboard's key and the back button SDL reports as SDLK_AC_BACK
    // must lead to the same engine key.
    const KeyCase cases[] = {
        {SDLK_j, eng::KeyCode::J},
        {SDLK_l, eng::KeyCode::L},
        {SDLK_F1, eng::KeyCode::F1},
        {SDLK_MINUS, eng::KeyCode::Minus},
        {SDLK_TAB, eng::KeyCode::Tab},
        {SDLK_LCTRL, eng::KeyCode::LeftControl},
        {SDLK_g, eng::KeyCode::G},
        {SDLK_h, eng::KeyCode::H},
        {SDLK_ESCAPE, eng::KeyCode::Escape},
        {SDLK_AC_BACK, eng::KeyCode::Escape},
        {SDLK_UP, eng::KeyCode::UpArrow},
        {SDLK_DOWN, eng::KeyCode::DownArrow},
        {SDLK_LEFT, eng::KeyCode::LeftArrow},
        {SDLK_RIGHT, eng::KeyCode::RightArrow},
        {SDLK_w, eng::KeyCode::W},
        {SDLK_a, eng::KeyCode::A},
        {SDLK_s, eng::KeyCode::S},
        {SDLK_d, eng::KeyCode::D},
        {SDLK_SPACE, eng::KeyCode::Space},
        {SDLK_F12, eng::KeyCode::F12},
        {SDLK_7, eng::KeyCode::Alpha7},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(app::SdlInput::Translate(c.sdl), c.key) << c.sdl;
    // A key without a translation gives None.
    EXPECT_EQ(app::SdlInput::Translate(SDLK_CAPSLOCK), eng::KeyCode::None);

    test::Harness h;
    app::SdlInput sdl(h.input(), h.engine().application());
    sdl.Handle(Key(SDLK_j, true));
    // Handle passes the event on, and the step makes it visible to the queries. GetKeyDown holds
    // for the frame of the press, so each event is followed by a step of its own.
    h.Step();
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::KeyCode::J));
    // While a key is held, SDL sends further key-down events with repeat set. The key must stay
    // down without being reported as pressed again.
    SDL_Event repeat = Key(SDLK_j, true);
    repeat.key.repeat = 1;
    sdl.Handle(repeat);
    h.Step();
    EXPECT_FALSE(eng::Input::GetKeyDown(eng::KeyCode::J)) << "key repeat is not a new press";
    EXPECT_TRUE(eng::Input::GetKey(eng::KeyCode::J));
    sdl.Handle(Key(SDLK_j, false));
    h.Step();
    EXPECT_TRUE(eng::Input::GetKeyUp(eng::KeyCode::J));
}

TEST(SdlInput, MouseIsInDrawablePixelsFromTheBottomLeft) {
    test::Harness h;
    app::SdlInput sdl(h.input(), h.engine().application());
    sdl.SetWindowSize(640, 360, 1280, 720);  // a high-density display: 2 pixels per point
    EXPECT_EQ(h.input().screenSize(), eng::Vec2(1280, 720));
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    sdl.Handle(down);
    h.Step();
    // Two pixels per point turn (100, 50) into (200, 100) from the top left, which is 720 - 100 =
    // 620 from the bottom.
    EXPECT_EQ(eng::Input::mousePosition(), eng::Vec2(200, 720 - 100));
    EXPECT_TRUE(eng::Input::GetMouseButtonDown(eng::MouseButton::Left));
    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches. If this one were let
    // through, the pointer would move to (10, 710).
    SDL_Event fromTouch = down;
    fromTouch.type = SDL_MOUSEMOTION;
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    fromTouch.motion.x = 5;
    fromTouch.motion.y = 5;
    sdl.Handle(fromTouch);
    h.Step();
    EXPECT_EQ(eng::Input::mousePosition(), eng::Vec2(200, 620)) << "touches arrive as fingers only";
}

TEST(SdlInput, FingersGetSmallStableIdsAndBottomLeftPositions) {
    test::Harness h;
    app::SdlInput sdl(h.input(), h.engine().application());
    sdl.SetWindowSize(100, 50, 100, 50);
    // SDL's finger ids are arbitrary numbers, while the engine's count from 0 in order of arrival:
    // 9001 becomes 0 and 77 becomes 1. The position is 0.25 * 100 = 25 across and 50 - 0.2 * 50 =
    // 40 up.
    sdl.Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f));
    sdl.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    h.Step();
    ASSERT_EQ(eng::Input::touchCount(), 2);
    EXPECT_EQ(eng::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(eng::Input::GetTouch(0).position, eng::Vec2(25, 40));
    EXPECT_EQ(eng::Input::GetTouch(1).fingerId, 1);
    sdl.Handle(Finger(SDL_FINGERUP, 9001, 0.25f, 0.2f));
    h.Step();
    h.Step();
    sdl.Handle(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));  // the freed id is reused
    h.Step();
    // Finger 77 is still down and holds id 1, so the new finger should get the freed 0. The search
    // goes by id and does not depend on the order of the touches.
    bool sawReused = false;
    for (int i = 0; i < eng::Input::touchCount(); ++i)
        sawReused = sawReused || eng::Input::GetTouch(i).fingerId == 0;
    EXPECT_TRUE(sawReused);
}

TEST(SdlInput, TextWindowAndQuitEventsReachTheEngine) {
    test::Harness h;
    app::SdlInput sdl(h.input(), h.engine().application());
    std::vector<bool> focus;
    auto& app = h.engine().application();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text sits in a fixed array inside the event; snprintf keeps within its size and ends it
    // with a zero.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Bus 7");
    sdl.Handle(text);
    h.Step();
    EXPECT_EQ(h.input().inputString(), "Bus 7");
    // The handler is passed as a plain function pointer, which the unary plus makes from the
    // lambda. Such a lambda cannot capture, so it reaches the local vector through this static
    // pointer.
    static std::vector<bool>* seen = nullptr;
    seen = &focus;
    app.focusChanged.Subscribe(+[](bool f) { seen->push_back(f); });
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.Handle(w);
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    sdl.Handle(w);
    // No step is needed in between: focus changes, like the quit request below, take effect within
    // Handle.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_FALSE(app.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    sdl.Handle(quit);
    EXPECT_TRUE(app.quitRequested());
}

TEST(SdlInput, OutOfSightTheGameStandsStillAndInSightItRunsAgain) {
    // Each window event in turn, and whether the game is in the background after it.
    struct Step {
        SDL_WindowEventID event;
        bool paused;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false},  // another window in front: the game goes on
        {SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT_RESTORED, false},   {SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT_SHOWN, false},      {SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT_MAXIMIZED, false},
    };
    test::Harness h;
    app::SdlInput sdl(h.input(), h.engine().application());
    static int reports = 0;
    // A static keeps its value when the test is repeated in one process, so the count starts again
    // here.
    reports = 0;
    h.engine().application().pauseChanged.Subscribe(+[](bool) { ++reports; });
    int changes = 0;
    bool paused = false;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "window event " << s.event);
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = static_cast<Uint8>(s.event);
        sdl.Handle(w);
        // Counts only real switches between running and paused, starting from running. The eight
        // events make six, because hiding an already minimised window changes nothing.
        changes += s.paused != paused ? 1 : 0;
        paused = s.paused;
        EXPECT_EQ(h.engine().application().paused(), s.paused);
        // Read after the event has been handled, so the comparison covers only the steps that
        // follow it. In the background the time must stay exactly equal, not merely close.
        const float before = eng::Time::time();
        h.Step(10);
        if (s.paused)
            EXPECT_EQ(eng::Time::time(), before) << "no game time passes in the background";
        else
            EXPECT_GT(eng::Time::time(), before);
    }
    EXPECT_EQ(reports, changes) << "minimised and hidden together are one trip to the background";
}

}  // namespace
