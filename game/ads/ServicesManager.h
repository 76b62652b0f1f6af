#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

/// Starts the platform services once per process: listens to the push-message callbacks and runs
/// the dependency check. Lives on an object that survives scene loads; a later copy loses its
/// whole object.
class ServicesManager : public eng::Behaviour {
public:
    static ServicesManager* instance;
    /// The platform's app handle, set once its dependencies are available.
    bool app = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int tokenSub_ = 0, messageSub_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
