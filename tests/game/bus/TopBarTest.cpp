// The bus's top bar and on-screen driving controls in a real career level: the mouse pressing
// the pedals and steering buttons as a finger would, the steering wheel, the door and radio
// buttons, and what the brake and steering do to the body's drag and the air-brake hiss,
// whether they come from the screen or the keyboard.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bus/BusHorn.h"
#include "game/bus/DrivingControlPresses.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/bus/TopButtonsManager.h"
#include "game/bus/TouchDrivingControls.h"
#include "game/core/BusSelection.h"
#include "game/core/LevelChoice.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleInput.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using pkg::vehicle::TouchControls;
using pkg::vehicle::TouchInputMode;
using pkg::vehicle::VehicleSettings;

/// Career level 3 started as the player starts it, the bus at its spawn point.
struct Level {
    test::Harness h;
    test::UiDriver ui{h};
    // The three pointers below are borrowed from the loaded scene and filled in by the
    // constructor.
    LevelsManager* lm = nullptr;
    TopButtonsManager* top = nullptr;
    pkg::vehicle::VehicleController* vc = nullptr;
    // Puts the process-wide controls and settings in order before booting, so that the level comes
    // up with the steering `mode` asks for, then starts it without the start screen.
    explicit Level(TouchInputMode mode = TouchInputMode::Buttons) {
        // The controls and the settings live for the process: each test starts from rest.
        TouchControls::Get() = {};
        VehicleSettings::Reset();
        VehicleSettings::Get().touchInputMode = mode;
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        // Fixes the bus, so that an earlier test's choice cannot change the handling figures
        // below.
        eng::DataAssets::Get<BusSelection>().selectedBus = 0;
        LevelChoice choice;
        // Levels count from 0, so 2 is the third.
        choice.level = 2;
        EXPECT_TRUE(StartLevel(h.engine(), choice, StartPress::Now));
        h.Step(2);
        lm = LevelsManager::ins;
        top = eng::FindObjectOfType<TopButtonsManager>();
        // The controller is reached through the player, so a missing manager leaves it null for
        // the test to notice.
        vc = lm ? lm->player->gameObject()->GetComponent<pkg::vehicle::VehicleController>()
                : nullptr;
    }
    // Leaves the process-wide state clean for tests that do not use this struct.
    ~Level() {
        TouchControls::Get() = {};
        VehicleSettings::Reset();
    }
    eng::Rigidbody* Body() { return lm->busRb.Get(); }
    // A magnitude, so it is positive in reverse as well; the controller's speedKmh() carries the
    // sign.
    float Speed() { return glm::length(Body()->velocity()); }
    /// Sends the bus straight ahead from where it stands at `speed` m/s.
    void Roll(float speed) {
        // Replaces the whole velocity, sideways and vertical parts included. The spin is cleared
        // with it, so the bus keeps its heading.
        Body()->SetVelocity(lm->player->forward() * speed);
        Body()->SetAngularVelocity(Vec3(0));
    }
    /// The mouse button goes down on the named control and stays down.
    void MouseDown(std::string_view name) {
        const Vec2 p = ui.CenterOf(name);
        // Move and press go in separate frames, so the pointer is already over the control when
        // the button goes down.
        h.input().QueueMouseMove(p);
        h.Step();
        h.input().QueueMouseButton(eng::MouseButton::Left, true);
        h.Step();
    }
    // Lifts the button wherever the pointer is by then, so it also ends a press that has slid off
    // its control.
    void MouseUp() {
        h.input().QueueMouseButton(eng::MouseButton::Left, false);
        h.Step();
    }
    /// Heading of the bus about the vertical, degrees.
    float Yaw() {
        const Vec3 f = lm->player->forward();
        // 0 looks along +z and 90 along +x. The result jumps from 180 to -180, so differences
        // between two headings have to be wrapped.
        return std::atan2(f.x, f.z) * 180.0f / eng::math::kPi;
    }
};

/// Counts the hisses (each time the hiss source starts its clip anew) and keeps the fastest
/// the bus was going when one began.
struct HissCounter {
    // Both pointers are borrowed from the level, which must outlive the counter.
    eng::AudioSource* source;
    eng::Rigidbody* body;
    // Whether the source was playing at the last look; a start is a change from false to true.
    bool was = false;
    int count = 0;
    float fastestStart = 0;
    // Has to be called once a frame while the bus moves: a hiss that starts and ends between two
    // looks is missed, and a late look records a speed lower than the one it began at.
    void Look() {
        const bool now = source->isPlaying();
        if (now && !was) {
            ++count;
            fastestStart = std::max(fastestStart, glm::length(body->velocity()));
        }
        was = now;
    }
};

// Follows one press from the mouse through the shared touch controls to the controller and the
// bus's motion, first with the gas pedal, then with the brake. Each stage is checked, so a failure
// shows where the press was lost.
TEST(TouchControls, TheMouseOnTheGasPedalDrivesTheBusAndTheBrakePedalStopsIt) {
    Level l;
    ASSERT_NE(l.lm, nullptr);
    ASSERT_NE(l.ui.Find("Gas Pedal"), nullptr);
    const Vec3 start = l.lm->player->position();
    l.MouseDown("Gas Pedal");
    l.h.StepSeconds(3);
    EXPECT_EQ(TouchControls::Get().gas, 1.0f);
    // The controller's throttle is allowed a little short of 1, unlike the touch control, which
    // must read exactly 1.
    EXPECT_GT(l.vc->throttleInput(), 0.99f);
    EXPECT_GT(l.vc->speedKmh(), 15) << "three seconds on the pedal";
    // The pointer wandering off the pedal keeps it down, as a sliding thumb does.
    l.h.input().QueueMouseMove(l.ui.CenterOf("Gas Pedal") + Vec2(0, 400));
    l.h.Step(5);
    EXPECT_EQ(TouchControls::Get().gas, 1.0f);
    l.MouseUp();
    EXPECT_EQ(TouchControls::Get().gas, 0.0f);
    EXPECT_GT(glm::distance(l.lm->player->position(), start), 8.0f);
    l.MouseDown("Brake Pedal");
    // Stops at the first moment below 1 km/h. Holding the brake any longer would put the bus in
    // reverse and set it moving again.
    EXPECT_TRUE(l.h.StepUntil([&] { return std::fabs(l.vc->speedKmh()) < 1; }, 6));
    EXPECT_EQ(l.vc->brakeInput(), 1.0f);
    l.MouseUp();
    EXPECT_EQ(TouchControls::Get().brake, 0.0f);
}

// Rolls a fresh level for each side, so the second turn does not start from the first one's
// heading or steering.
TEST(TouchControls, TheSteeringButtonsTurnTheBusEachWay) {
    struct Case {
        const char* button;
        float sign;  // +1 the bus turns right
    };
    for (const Case c : {Case{"Steer Right Button", 1}, Case{"Steer Left Button", -1}}) {
        Level l;
        // Steering turns only a moving bus, and the one pointer is needed for the steering button,
        // so the speed is given directly.
        l.Roll(6);
        const float yaw = l.Yaw();
        l.MouseDown(c.button);
        l.h.StepSeconds(0.5);
        EXPECT_NEAR(l.vc->steerInput(), c.sign, 0.05f) << c.button;
        l.h.StepSeconds(1);
        l.MouseUp();
        // Wraps the difference to within 180 degrees either way: from 175 to -170 the plain
        // difference is -345, which becomes 15. Multiplied by the sign, a turn the right way is
        // positive for both buttons.
        const float turned = std::remainder(l.Yaw() - yaw, 360.0f);
        EXPECT_GT(turned * c.sign, 5.0f) << c.button << " turned " << turned;
        EXPECT_FALSE(TouchControls::Get().steerLeft || TouchControls::Get().steerRight);
    }
}

// The mouse button is still down when the controls vanish, so no release event has come: hiding
// itself must clear the pedal, and at once, as no frame is stepped before the check.
TEST(TouchControls, HidingTheControlsAtAStopLetsGoOfAHeldPedal) {
    Level l;
    l.MouseDown("Gas Pedal");
    ASSERT_EQ(TouchControls::Get().gas, 1.0f);
    l.ui.Find("Driving Controls")->SetActive(false);
    EXPECT_EQ(TouchControls::Get().gas, 0.0f);
    // Ends the press that was left open.
    l.MouseUp();
}

// Starts a level in each steering mode and checks two things: that only that mode's steering is on
// screen, beside both pedals, and that the lower parts of the screen keep clear of one another.
TEST(TouchControls, EachModeShowsItsSteeringAndKeepsTheDashboardBesideIt) {
    struct Case {
        TouchInputMode mode;
        const char* shown;
        std::vector<const char*> hidden;
    };
    const Case cases[] = {
        {TouchInputMode::Buttons, "Steer Right Button", {"Touch Steering Wheel", "Tilt Note"}},
        {TouchInputMode::SteeringWheel, "Touch Steering Wheel", {"Steer Left Button", "Tilt Note"}},
        {TouchInputMode::Tilt, "Tilt Note", {"Steer Left Button", "Touch Steering Wheel"}},
    };
    for (const Case& c : cases) {
        Level l(c.mode);
        EXPECT_NE(l.ui.Find(c.shown), nullptr) << c.shown;
        for (const char* name : c.hidden) EXPECT_EQ(l.ui.Find(name), nullptr) << name;
        EXPECT_NE(l.ui.Find("Gas Pedal"), nullptr);
        EXPECT_NE(l.ui.Find("Brake Pedal"), nullptr);
        // Nothing of the lower-left steering lies under the dashboard.
        eng::Canvas::ForceUpdateCanvases();
        const auto* dash = eng::RectTransform::Of(l.ui.Find("Dashboard"));
        const auto* steer = eng::RectTransform::Of(l.ui.Find(c.shown));
        // Corners are compared in screen coordinates, since the two parts may hang under different
        // parents.
        const float dashLeft = dash->localToScreen().Apply(dash->rect().min()).x;
        const float steerRight = steer->localToScreen().Apply(steer->rect().max()).x;
        EXPECT_GT(dashLeft, steerRight) << c.shown;
        // Nor do the lower corners' parts lie over one another: the fuel gauge, the dashboard,
        // the steering, the pedals, the horn and the column of bus buttons.
        const char* parts[] = {"Dashboard",   "Fuel Gauge",  c.shown,       "Gas Pedal",
                               "Brake Pedal", "Horn Button", "Bus Controls"};
        // Starting b after a takes each pair once: seven parts make 21 pairs.
        for (size_t a = 0; a < std::size(parts); ++a)
            for (size_t b = a + 1; b < std::size(parts); ++b) {
                const auto* ra = eng::RectTransform::Of(l.ui.Find(parts[a]));
                const auto* rb = eng::RectTransform::Of(l.ui.Find(parts[b]));
                ASSERT_TRUE(ra && rb) << parts[a] << " " << parts[b];
                const eng::UiRect meet = ra->screenRect().Intersect(rb->screenRect());
                // Parts overlap only if the shared area has both width and height; touching along
                // an edge is allowed.
                EXPECT_FALSE(meet.w > 0 && meet.h > 0) << parts[a] << " over " << parts[b];
            }
    }
}

// Drags a finger along the rim in small steps and checks the wheel's value, the steering that
// comes of it and the return to exactly 0 after the finger lifts.
TEST(TouchControls, TheWheelTurnedClockwiseSteersRightAndSpinsBackWhenLetGo) {
    Level l(TouchInputMode::SteeringWheel);
    const Vec2 hub = l.ui.CenterOf("Touch Steering Wheel");
    ASSERT_GT(hub.x, 0);
    // A finger on the top of the rim, taken a quarter turn round to the right-hand side.
    const float r = 120;
    l.h.input().QueueTouch(7, hub + Vec2(0, r), true, false);
    l.h.Step();
    for (int i = 1; i <= 9; ++i) {
        // The angle falls by 10 degrees a step, from 80 at the first to 0 at the ninth. With y
        // pointing up, that runs clockwise from the top of the rim to its right-hand side.
        const float a = eng::math::kPi / 2 * (1 - i / 9.0f);
        l.h.input().QueueTouch(7, hub + r * Vec2(std::cos(a), std::sin(a)), false, false);
        l.h.Step();
    }
    EXPECT_NEAR(TouchControls::Get().wheel, 0.5f, 0.02f) << "90 of 180 degrees to the lock";
    // The steering input gets half a second to follow the wheel, and its bound of 0.4 sits a
    // little under the wheel's 0.5.
    l.h.StepSeconds(0.5);
    EXPECT_GT(l.vc->steerInput(), 0.4f);
    l.h.input().QueueTouch(7, hub + Vec2(r, 0), false, true);
    l.h.Step();
    EXPECT_TRUE(l.h.StepUntil([&] { return TouchControls::Get().wheel == 0; }, 1));
}

TEST(TopBar, TheDoorButtonsOpenAndCloseEachDoorOnItsOwn) {
    Level l;
    ASSERT_NE(BusSpecificStuff::Ins, nullptr);
    eng::Animator* doors = BusSpecificStuff::Ins->BusAnimator.Get();
    ASSERT_NE(doors, nullptr);
    struct Press {
        const char* button;
        const char* state;
    };
    // The order mixes the doors on purpose: the front one closes while the rear stays open, then
    // opens again before the rear closes. A flag shared by both doors would pick the wrong state
    // on the way. It ends with the front open and the rear closed.
    const Press presses[] = {{"Front Door Button", "Open_Front_Door"},
                             {"Rear Door Button", "Open_Rear_Door"},
                             {"Front Door Button", "Close_Front_Door"},
                             {"Front Door Button", "Open_Front_Door"},
                             {"Rear Door Button", "Close_Rear_Door"}};
    for (const Press& p : presses) {
        EXPECT_TRUE(l.ui.Tap(p.button)) << p.button;
        // Read straight after the tap, so the animator must have entered the state by then.
        EXPECT_EQ(doors->currentStateName(), p.state) << p.button;
    }
    EXPECT_FALSE(l.top->_frontDoorClosed);
    EXPECT_TRUE(l.top->_rearDoorClosed);
}

/// One-shots of `clip` playing right now.
int Playing(const std::shared_ptr<eng::AudioClip>& clip) {
    int n = 0;
    for (const auto& v : eng::AudioSystem::Current()->Voices())
        if (v.oneShot && v.clip == clip) ++n;
    return n;
}

// The counts add up from 1 to 3 because the earlier honks are still sounding when the next one is
// counted. More stepping between the presses could let one run out and lower the count.
TEST(TopBar, TheHornSoundsOncePerPressOfItsButtonItsKeyOrThePadsTopButtonAndNotWhilePaused) {
    Level l;
    auto* horn = l.ui.Find("Horn Button")->GetComponent<BusHorn>();
    ASSERT_TRUE(horn && horn->hornClip);
    l.ui.Tap("Horn Button");
    EXPECT_EQ(Playing(horn->hornClip), 1);
    l.h.input().QueueKey(eng::KeyCode::H, true);
    l.h.Step();
    // Released before the pad is tried, so the next honk can only be the pad's.
    l.h.input().QueueKey(eng::KeyCode::H, false);
    l.h.Step();
    EXPECT_EQ(Playing(horn->hornClip), 2) << "H";
    eng::GamepadState pad;
    pad.connected = true;
    pad.buttons[BusHorn::kPadButton] = true;
    l.h.input().SetGamepad(pad);
    // Five frames with the button down: honking on the state and not on the press would give more
    // than one.
    l.h.Step(5);
    EXPECT_EQ(Playing(horn->hornClip), 3) << "a held button honks once";
    pad.buttons[BusHorn::kPadButton] = false;
    l.h.input().SetGamepad(pad);
    l.h.Step();
    // A time scale of 0 is the pause. It is put back straight after the tap, before the check, so
    // a failure cannot leave time stopped.
    eng::Time::SetTimeScale(0);
    l.ui.Tap("Horn Button");
    eng::Time::SetTimeScale(1);
    EXPECT_EQ(Playing(horn->hornClip), 3) << "a paused game honked";
}

TEST(TopBar, TheRadioButtonShowsItsNoticeForTwoSecondsAndCannotBePressedMeanwhile) {
    Level l;
    // Found only while it is active, so null means hidden.
    EXPECT_EQ(l.ui.Find("Radio Notice"), nullptr);
    l.ui.Tap("Radio Button");
    EXPECT_NE(l.ui.Find("Radio Notice"), nullptr);
    auto* button = l.ui.Find("Radio Button")->GetComponent<eng::Button>();
    EXPECT_FALSE(button->IsInteractable());
    l.h.StepSeconds(1.5);
    EXPECT_NE(l.ui.Find("Radio Notice"), nullptr) << "a second press did not restart anything";
    // 2.1 s after the press in all, just past the notice's two seconds.
    l.h.StepSeconds(0.6);
    EXPECT_EQ(l.ui.Find("Radio Notice"), nullptr);
    EXPECT_TRUE(button->IsInteractable());
}

// Makes three stops, from 15, 8 and 14 m/s, and expects the count to go 1, 1, 2: a hiss readies
// the next one only after the bus has been faster than 10 m/s. The speeds are set directly, so
// each stop starts from a known value.
TEST(TopBar, BrakingToAStopHissesOnceAndAgainOnlyAfterDrivingOnFast) {
    Level l;
    ASSERT_NE(l.top, nullptr);
    HissCounter hiss{l.top->_hydralicBreakAudioSource.Get(), l.Body()};
    ASSERT_NE(hiss.source, nullptr);
    ASSERT_NE(hiss.source->clip, nullptr);
    // Brakes to a stand and stays on the pedal, looking every frame, so that a second hiss during
    // the same stop would be counted as well.
    auto brakeToStop = [&] {
        l.MouseDown("Brake Pedal");
        l.h.StepUntil(
            [&] {
                hiss.Look();
                return l.Speed() < 0.2f;
            },
            8);
        // Standing on the brake until the hiss has died away, and a while longer.
        l.h.StepUntil(
            [&] {
                hiss.Look();
                return !hiss.source->isPlaying();
            },
            10);
        // Sixty more frames on the brake after the sound has ended, to catch a hiss that starts
        // over while the pedal is still held.
        for (int i = 0; i < 60; ++i, l.h.Step()) hiss.Look();
        l.MouseUp();
    };
    // Standing on the brake puts the box in reverse (and backs away): the throttle, once the bus
    // stands, takes it out again.
    auto driveOff = [&](float speed) {
        l.MouseDown("Gas Pedal");
        l.h.StepUntil([&] { return l.vc->direction() == pkg::vehicle::DriveDirection::Forward; },
                      5);
        // Set while the pedal is down, so the speed does not depend on how long the gear change
        // took.
        l.Roll(speed);
        l.MouseUp();
        ASSERT_EQ(l.vc->direction(), pkg::vehicle::DriveDirection::Forward);
    };
    driveOff(15);
    brakeToStop();
    EXPECT_EQ(hiss.count, 1);
    // Away again below 10 m/s and stopping: the same stop still.
    driveOff(8);
    brakeToStop();
    EXPECT_EQ(hiss.count, 1);
    driveOff(14);
    brakeToStop();
    EXPECT_EQ(hiss.count, 2);
    // Each as the bus came down to 2 m/s (within a frame's braking).
    EXPECT_LT(hiss.fastestStart, 2.3f);
}

// From 5 m/s in a fresh level the bus has never been fast enough to ready the hiss, so braking to
// a stand must stay silent.
TEST(TopBar, ABrakePressedAtWalkingPaceDoesNotHiss) {
    Level l;
    HissCounter hiss{l.top->_hydralicBreakAudioSource.Get(), l.Body()};
    l.Roll(5);
    l.h.Step();
    l.MouseDown("Brake Pedal");
    l.h.StepUntil(
        [&] {
            hiss.Look();
            return l.Speed() < 0.2f;
        },
        6);
    l.MouseUp();
    EXPECT_EQ(hiss.count, 0);
}

// Holds one control per case for a frame and reads the body's drag, then lets go and expects the
// starting value back. The brake raises it to 1.5. Steering lowers 0.3 to 0.1 at 12 m/s, leaves it
// alone at 8 m/s, and must not raise a drag of 0 to 0.1.
TEST(TopBar, TheBrakeThickensTheDragAndSteeringAtSpeedThinsIt) {
    struct Case {
        const char* what;
        float bodyDrag;  // the body's own drag as the level starts
        float speed;
        const char* control;  // held with the mouse; null: the key instead
        eng::KeyCode key;
        float heldDrag;
    };
    const Case cases[] = {
        {"brake pedal", 0, 12, "Brake Pedal", eng::KeyCode::None, 1.5f},
        {"brake key", 0, 12, nullptr, eng::KeyCode::S, 1.5f},
        {"steering at 12 m/s", 0.3f, 12, "Steer Left Button", eng::KeyCode::None, 0.1f},
        {"steering key at 12 m/s", 0.3f, 12, nullptr, eng::KeyCode::D, 0.1f},
        {"steering at 8 m/s", 0.3f, 8, "Steer Left Button", eng::KeyCode::None, 0.3f},
        // The game's bus has no drag of its own: steering must not add some.
        {"steering the bus as built", 0, 12, "Steer Right Button", eng::KeyCode::None, 0},
    };
    for (const Case& c : cases) {
        Level l;
        // The manager must have recorded the body's own drag at the start, since that is the value
        // it goes back to.
        ASSERT_EQ(l.Body()->drag(), l.top->_startingDrag);
        l.Body()->SetDrag(c.bodyDrag);
        // Changed together with the body's drag: with only one of them changed, letting go would
        // restore the wrong value.
        l.top->_startingDrag = c.bodyDrag;
        l.Roll(c.speed);
        // Screen and keyboard cases share the same expectations, so the drag has to follow the
        // control's effect and not where it came from.
        if (c.control) {
            l.MouseDown(c.control);
        } else {
            l.h.input().QueueKey(c.key, true);
            l.h.Step();
        }
        EXPECT_FLOAT_EQ(l.Body()->drag(), c.heldDrag) << c.what;
        if (c.control) {
            l.MouseUp();
        } else {
            l.h.input().QueueKey(c.key, false);
            l.h.Step();
        }
        EXPECT_FLOAT_EQ(l.Body()->drag(), c.bodyDrag) << c.what << " let go";
    }
}

// The pedals swap their work in reverse, and the drag must follow the work: the brake pedal drives
// the bus backwards and leaves the drag alone, the gas pedal slows it and brings the 1.5.
TEST(TopBar, InReverseTheThrottlePedalBrakesAndTheBrakePedalBacksWithoutDrag) {
    Level l;
    l.vc->SetDirection(pkg::vehicle::DriveDirection::Reverse);
    const float starting = l.Body()->drag();
    l.MouseDown("Brake Pedal");
    l.h.StepSeconds(1);
    EXPECT_FLOAT_EQ(l.Body()->drag(), starting);
    // Speed is signed, so backing up reads below zero.
    EXPECT_LT(l.vc->speedKmh(), -1) << "backing up";
    l.MouseUp();
    l.MouseDown("Gas Pedal");
    EXPECT_FLOAT_EQ(l.Body()->drag(), 1.5f);
    l.MouseUp();
    EXPECT_FLOAT_EQ(l.Body()->drag(), starting);
}

// With external control on, a pedal held on the screen must neither change the drag nor count as
// braking, although the bus is rolling fast enough for the brake to matter.
TEST(TopBar, AnAutopilotDrivingTheBusPressesNothing) {
    Level l;
    l.vc->externalControl = true;
    l.Roll(12);
    const float starting = l.Body()->drag();
    l.MouseDown("Brake Pedal");
    l.h.Step(3);
    EXPECT_FLOAT_EQ(l.Body()->drag(), starting);
    EXPECT_FALSE(eng::FindObjectOfType<DrivingControlPresses>()->braking());
    l.MouseUp();
}

// Boots once per device and steering mode and reads one telling row of the controls card, then
// measures every row. The rows are found by number, so reordering the card means changing the
// numbers in the table.
TEST(StartScreen, TheControlsCardDescribesTheKeysOnADesktopAndTheTouchModeOnATouchScreen) {
    struct Case {
        eng::DeviceType device;
        TouchInputMode mode;
        const char* row;
        const char* keys;
    };
    const Case cases[] = {
        {eng::DeviceType::Desktop, TouchInputMode::Buttons, "Control Keys 0", "W A S D / arrows"},
        {eng::DeviceType::Desktop, TouchInputMode::SteeringWheel, "Control Keys 10", "Mouse"},
        {eng::DeviceType::Handheld, TouchInputMode::Buttons, "Control Keys 2",
         "Arrows, lower left"},
        {eng::DeviceType::Handheld, TouchInputMode::SteeringWheel, "Control Keys 2",
         "Wheel, lower left"},
        {eng::DeviceType::Handheld, TouchInputMode::Tilt, "Control Keys 2", "Tilt the device"},
    };
    for (const Case& c : cases) {
        test::Harness h;
        test::UiDriver ui(h);
        VehicleSettings::Reset();
        VehicleSettings::Get().touchInputMode = c.mode;
        // Device and mode are both set before the boot and the start, so the card is written for
        // them.
        h.input().SetDeviceType(c.device);
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        LevelChoice choice;
        choice.level = 2;
        // StartPress::Player leaves the start screen waiting, which is where the card is shown.
        ASSERT_TRUE(StartLevel(h.engine(), choice, StartPress::Player));
        h.Step(2);
        EXPECT_EQ(ui.ReadText(c.row), c.keys) << c.row;
        // Every line of the card reads on one line: a wrapped one runs into the next row.
        for (const char* column : {"Control Keys ", "Control Action "})
            for (int row = 0;; ++row) {
                eng::GameObject* go = h.scene().Find(column + std::to_string(row), true);
                // Rows are numbered from 0 without gaps, so the first missing name ends the
                // column.
                if (!go) break;
                const auto* text = go->GetComponent<eng::Text>();
                ASSERT_NE(text, nullptr);
                // The width the text wants on a single line must fit the width its box was given.
                EXPECT_LE(text->preferredWidth(), eng::RectTransform::Of(go)->sizeDelta.x)
                    << text->text;
            }
        if (c.device == eng::DeviceType::Handheld) {
            // The pedal's row reads the same in all three touch modes; only the steering row
            // changes with them.
            EXPECT_EQ(ui.ReadText("Control Keys 0"), "GAS, lower right");
        }
        // The settings outlive the harness, so the mode is cleared before the next case or test.
        VehicleSettings::Reset();
    }
}

}  // namespace
