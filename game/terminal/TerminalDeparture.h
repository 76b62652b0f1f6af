#pragma once
#include <vector>

#include "game/terminal/TerminalCutSceneBase.h"

class PedestriansSitinBus;

/// The drop-off terminal: when the bus drives in, the passengers seated in it get up one after
/// another and walk out along the terminal's path; the level completes when the first of them
/// nears the path's end (or has gone).
class TerminalDeparture : public TerminalCutSceneBase {
public:
    static constexpr const char* departureParameterName = "Departure Animation";
    int TerminalDepartureHash = 0;
    eng::RoutineHandle disCheckSequence;
    eng::RoutineHandle blackImageSequence;
    float finalDistanceB4LvlCompelete = 4;
    /// Seconds between two passengers getting up.
    float departureInterval = 1.5f;

    void PlayCutScene() override;
    void DisableColliderAndHud() override {}
    void PlayCamAnimation() override;
    void DepartCurrentPedestrians();

    void Awake() override;

private:
    eng::Routine IEDepartPedestrianFromTerminal(std::vector<eng::Ref<PedestriansSitinBus>> riders);
    eng::Routine IEDistanceCheck(eng::Ref<eng::GameObject> watched);
    eng::Routine IECompleteWithNobodyAboard();
};
