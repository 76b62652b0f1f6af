#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class NavMeshAgent;

/// Moves every enabled NavMeshAgent once per frame (FrameEnd, game time): pending paths are found
/// first, then agents walk. Add it to the engine once: Engine::AddSystem<NavSystem>().
class NavSystem : public EngineSystem {
public:
    ~NavSystem() override;
    /// The running engine's nav system, or null when it has none.
    static NavSystem* Current();
    void FrameEnd() override;
    /// Called by agents when they are enabled and disabled; not for game code.
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    size_t agentCount() const { return agents_.size(); }

private:
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace eng
