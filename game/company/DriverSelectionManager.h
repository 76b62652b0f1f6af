#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng
class DriverSelection;

/// The menu's 3D driver display: one model per driver at its placeholder, exactly one shown.
class DriverSelectionManager : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> _cameraPosition;
    eng::Ref<eng::Camera> _driverCamera;
    DriverSelection* _driverSelection = nullptr;
    eng::Ref<eng::Transform> allDriversParent;
    std::vector<eng::Ref<eng::Transform>> _placeHolders;
    std::vector<eng::Ref<eng::GameObject>> _drivers;
    bool firstTime = true;

    /// Puts the camera on its pose, builds the models once, shows the player's own driver.
    void BTNDriverButton();
    /// Shows model `driverID` alone; a number without a model shows driver 0.
    void ShowDriver(int driverID);
    /// How many models are shown (0 or 1).
    int ShownCount() const;
};
