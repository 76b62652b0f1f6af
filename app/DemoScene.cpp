#include "app/DemoScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace app {

namespace {

/// Turns its object at a steady rate, so the demo has something moving.
class Spinner : public eng::Behaviour {
public:
    float degreesPerSecond = 90;
    void Update() override {
        transform()->Rotate({0, degreesPerSecond * eng::Time::deltaTime(), 0});
    }
};

/// Logs the game time and the spinners' headings once per second of game time.
class DemoClock : public eng::Behaviour {
public:
    void Start() override { StartRoutine(Tick()); }

private:
    eng::Routine Tick() {
        for (int second = 1;; ++second) {
            co_await eng::WaitForSeconds{1};
            auto* first = eng::ActiveScene().Find("Spinner 0");
            eng::log::Info("demo: {} s, spinner 0 heading {:.0f} degrees", second,
                           first ? first->transform()->eulerAngles().y : 0.0f);
        }
    }
};

void BuildDemo(eng::Scene& scene) {
    scene.CreateObject("Clock")->AddComponent<DemoClock>();
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* go = scene.CreateObject("Spinner " + std::to_string(i));
        go->transform()->SetPosition({i * 2.0f, 0, 0});
        go->AddComponent<Spinner>()->degreesPerSecond = 45.0f * static_cast<float>(i + 1);
    }
}

}  // namespace

void RegisterDemoScene(eng::SceneManager& scenes) {
    scenes.Register("Demo", BuildDemo);
}

}  // namespace app
