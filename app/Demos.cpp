#include "app/Demos.h"

#include "app/DemoScene.h"
#include "app/demos/MenuScreensDemo.h"
#include "app/demos/RenderDemo.h"
#include "app/demos/UiDemo.h"
#include "app/demos/VehicleDemo.h"

namespace app {

void RegisterDemos(eng::SceneManager& scenes) {
    RegisterDemoScene(scenes);
    // Each subsystem's demo registers itself on its own line below.
    RegisterRenderDemo(scenes);
    RegisterUiDemo(scenes);
    RegisterVehicleDemo(scenes);
    RegisterMenuScreensDemo(scenes);
}

}  // namespace app
