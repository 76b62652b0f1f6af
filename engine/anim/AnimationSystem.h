#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Animator;
class FigurePose;

/// Advances every enabled Animator, then poses every procedural figure, once per frame
/// (FrameEnd, after LateUpdate). Add it before the renderer so a frame shows its own poses:
/// Engine::AddSystem<AnimationSystem>().
class AnimationSystem : public EngineSystem {
public:
    ~AnimationSystem() override;
    /// The running engine's animation system, or null when it has none.
    static AnimationSystem* Current();
    void FrameEnd() override;

    /// Called by animators and figures when they are enabled and disabled; not for game code.
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    void Register(FigurePose* figure);
    void Unregister(FigurePose* figure);

private:
    template <class T>
    static void Add(std::vector<T*>& list, T* item);
    template <class T>
    static void Remove(std::vector<T*>& list, T* item);

    std::vector<Animator*> animators_;
    std::vector<FigurePose*> figures_;
    std::vector<Animator*> walk_;  // this frame's animators: events may add or remove some
};

}  // namespace eng
