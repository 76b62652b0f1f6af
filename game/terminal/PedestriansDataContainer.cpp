/*
 * Builds traveller figures from code and hands out copies of them in turn. FillPedestrianTemplates
 * stores one builder per look, and SpawnedPedestrian instantiates the next one in the active
 * scene. The looks follow from the builder's index alone, so a given template looks the same on
 * each spawn.
 */
#include "game/terminal/PedestriansDataContainer.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Figure.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/city/FigureLook.h"

namespace {

using eng::Vec3;

const Vec3 kCoats[] = {{0.75f, 0.22f, 0.25f}, {0.2f, 0.45f, 0.75f},  {0.9f, 0.7f, 0.2f},
                       {0.3f, 0.6f, 0.35f},   {0.55f, 0.35f, 0.7f},  {0.85f, 0.5f, 0.25f},
                       {0.25f, 0.65f, 0.7f},  {0.8f, 0.8f, 0.78f},   {0.4f, 0.3f, 0.25f},
                       {0.9f, 0.4f, 0.55f},   {0.35f, 0.38f, 0.45f}, {0.6f, 0.75f, 0.3f}};

eng::GameObject* BuildTraveller(eng::Scene& s, int i) {
    const Vec3 coat = kCoats[i % 12];
    const Vec3 legs = i % 3 == 0 ? Vec3(0.18f, 0.2f, 0.28f) : Vec3(0.32f, 0.28f, 0.24f);
    const Vec3 skin = i % 4 == 1 ? Vec3(0.5f, 0.35f, 0.25f) : Vec3(0.92f, 0.75f, 0.6f);
    // Gives heights from 1.62 to 1.92. Stepping by 5 modulo 7 keeps neighbours apart: travellers
    // 0, 1, 2 and 3 get 1.62, 1.87, 1.77 and 1.67.
    const float height = 1.62f + 0.05f * static_cast<float>((i * 5) % 7);
    eng::GameObject* root = eng::BuildFigure(s, "Traveller " + std::to_string(i), nullptr,
                                             DressFigure({coat, legs, skin}), height);
    // The box the bus's door meets; disabled until the passenger's walk begins.
    auto* box = root->AddComponent<eng::BoxCollider>();
    // A trigger reports the contact without pushing against the bus; PassengerWalkToBus::Awake
    // enables it.
    box->SetTrigger(true);
    box->SetCenter(Vec3(0, height / 2, 0));
    box->SetSize(Vec3(0.5f, height, 0.4f));
    box->SetEnabled(false);
    return root;
}

}  // namespace

eng::GameObject* PedestriansDataContainer::SpawnedPedestrian(eng::Transform* spawnPoint) {
    if (allPedestrians.empty()) {
        eng::log::Error("No pedestrians in the array.");
        return nullptr;
    }
    const int count = static_cast<int>(allPedestrians.size());
    // Starts at template 0 because lastIndex begins at -1, and wraps: with 12 templates, 11 is
    // followed by 0.
    const int index = (lastIndex + 1) % count;
    eng::Scene& scene = eng::Engine::Current().scenes().activeScene();
    const eng::Vec3 at = spawnPoint ? spawnPoint->position() : eng::Vec3(0);
    eng::GameObject* copy =
        scene.Instantiate(allPedestrians[static_cast<size_t>(index)], at, eng::math::Identity());
    if (copy)
        if (auto* a = copy->GetComponent<eng::Animator>()) a->Play("Idle_Generic");
    // Advances even when no copy was made, so the next call moves on to another template.
    lastIndex = index;
    return copy;
}

void FillPedestrianTemplates(PedestriansDataContainer& container) {
    // A filled container is left alone, so calling again does not add the travellers twice.
    if (!container.allPedestrians.empty()) return;
    // The builder captures i by value because it can run long after this loop has ended.
    for (int i = 0; i < 12; ++i)
        container.allPedestrians.push_back({"Traveller " + std::to_string(i),
                                            [i](eng::Scene& s) { return BuildTraveller(s, i); }});
}
