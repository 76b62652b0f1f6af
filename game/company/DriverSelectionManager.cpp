/*
 * Puts the camera on its pose, builds one model per driver on the first press, then shows the
 * model the preferences name. The copies are made inactive and kept in driver order, so a model's
 * place in `_drivers` is the driver number ShowDriver compares.
 */
#include "game/company/DriverSelectionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/store/Preferences.h"
#include "game/bus/DriverModel.h"
#include "game/core/BusSelection.h"
#include "game/core/PrefKeys.h"

void DriverSelectionManager::BTNDriverButton() {
    if (eng::Camera* cam = _driverCamera.Get())
        if (eng::Transform* pose = _cameraPosition.Get()) {
            cam->transform()->SetPosition(pose->position());
            cam->transform()->SetRotation(pose->rotation());
        }
    // Without a `_driverSelection` the flag stays set, so a later press can still build the
    // models.
    if (firstTime && _driverSelection) {
        firstTime = false;
        FillDriverTemplates(*_driverSelection);
        eng::Scene& scene = *gameObject()->scene();
        const auto& models = _driverSelection->drivers;
        for (size_t i = 0; i < models.size(); ++i) {
            eng::GameObject* copy = scene.Instantiate(models[i].driver, allDriversParent.Get());
            // A model beyond the last placeholder is still made and stays where Instantiate puts
            // it.
            if (i < _placeHolders.size())
                if (eng::Transform* place = _placeHolders[i].Get()) {
                    copy->transform()->SetPosition(place->position());
                    copy->transform()->SetRotation(place->rotation());
                }
            copy->SetActive(false);
            _drivers.push_back(copy);
        }
    }
    ShowDriver(eng::PlayerPrefs::GetInt(keys::selectedDriver, 0));
}

void DriverSelectionManager::ShowDriver(int driverID) {
    // With no models built the number becomes 0 and the loop does nothing.
    if (driverID < 0 || driverID >= static_cast<int>(_drivers.size())) driverID = 0;
    for (size_t i = 0; i < _drivers.size(); ++i)
        if (eng::GameObject* d = _drivers[i].Get()) d->SetActive(static_cast<int>(i) == driverID);
}

int DriverSelectionManager::ShownCount() const {
    int shown = 0;
    for (const auto& d : _drivers)
        if (d.Get() && d.Get()->activeSelf()) ++shown;
    return shown;
}
