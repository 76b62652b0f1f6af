/*
 * Asks the current engine for its content system, yielding null without an engine.
 */
#include "packages/content/ContentSystem.h"

namespace pkg::content {

ContentSystem* ContentSystem::Current() {
    eng::Engine* e = eng::Engine::TryCurrent();
    return e ? e->GetSystem<ContentSystem>() : nullptr;
}

}  // namespace pkg::content
