#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Figure.h"

namespace eng {

template <class T>
void AnimationSystem::Add(std::vector<T*>& list, T* item) {
    if (item->registryIndex_ >= 0) return;
    item->registryIndex_ = static_cast<int>(list.size());
    list.push_back(item);
}
template <class T>
void AnimationSystem::Remove(std::vector<T*>& list, T* item) {
    const int index = item->registryIndex_;
    if (index < 0) return;
    // Registration order is kept: it is the order in which events fire.
    list.erase(list.begin() + index);
    for (size_t i = static_cast<size_t>(index); i < list.size(); ++i)
        list[i]->registryIndex_ = static_cast<int>(i);
    item->registryIndex_ = -1;
}

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_) a->registryIndex_ = -1;
    for (FigurePose* f : figures_) f->registryIndex_ = -1;
}

AnimationSystem* AnimationSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Register(Animator* animator) {
    Add(animators_, animator);
}
void AnimationSystem::Unregister(Animator* animator) {
    Remove(animators_, animator);
}
void AnimationSystem::Register(FigurePose* figure) {
    Add(figures_, figure);
}
void AnimationSystem::Unregister(FigurePose* figure) {
    Remove(figures_, figure);
}

void AnimationSystem::FrameEnd() {
    const TimeState& time = Engine::Current().time();
    // Objects are only freed at the end of the frame, so every pointer of this list stays valid
    // even if an event disables or destroys an animator.
    walk_ = animators_;
    for (Animator* a : walk_)
        if (a->registryIndex_ >= 0) a->Advance(time.deltaTime, time.unscaledDeltaTime);
    for (size_t i = 0; i < figures_.size(); ++i) figures_[i]->Pose();
}

}  // namespace eng
