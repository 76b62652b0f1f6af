#include "app/Demos.h"

#include "app/DemoScene.h"
#include "app/demos/RenderDemo.h"
#include "app/demos/UiDemo.h"

namespace app {

void RegisterDemos(eng::SceneManager& scenes) {
    RegisterDemoScene(scenes);
    // Each subsystem's demo registers itself on its own line below.
    RegisterRenderDemo(scenes);
    RegisterUiDemo(scenes);
}

}  // namespace app
