/*
 * Keeps the registered agents in a list and ticks them at the end of the frame; each agent stores
 * its own list index, with -1 for unlisted, so removal needs no search.
 */
#include "engine/nav/NavSystem.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace eng {

NavSystem::~NavSystem() {
    for (NavMeshAgent* agent : agents_) agent->registryIndex_ = -1;
}

NavSystem* NavSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<NavSystem>() : nullptr;
}

void NavSystem::Register(NavMeshAgent* agent) {
    if (agent->registryIndex_ >= 0) return;
    agent->registryIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(agent);
}

void NavSystem::Unregister(NavMeshAgent* agent) {
    const int index = agent->registryIndex_;
    if (index < 0) return;
    // Agents move in registration order, which keeps runs deterministic.
    agents_.erase(agents_.begin() + index);
    // Erasing index 1 of four shifts the last two down, so their stored indices become 1 and 2.
    for (size_t i = static_cast<size_t>(index); i < agents_.size(); ++i)
        agents_[i]->registryIndex_ = static_cast<int>(i);
    agent->registryIndex_ = -1;
}

void NavSystem::FrameEnd() {
    const float dt = Engine::Current().time().deltaTime;
    // Indexing stays valid if a Tick registers an agent and the vector reallocates.
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->Tick(dt);
}

}  // namespace eng
