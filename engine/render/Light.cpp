/*
 * Lists a light in the shared render world, by raw pointer, while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace eng {

void Light::EngineEnable() {
    RenderWorld::Get().lights.push_back(this);
}
void Light::EngineDisable() {
    RenderWorld::Remove(RenderWorld::Get().lights, this);
}

}  // namespace eng
