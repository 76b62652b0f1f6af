#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/company/DriversRoster.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng
class DriverSelectionManager;
class TimeManager;

/// One driver card: name, portrait, hired look, status, profit class, price, and its two
/// buttons (hire or send; select for the player's own bus).
class Driver : public eng::Behaviour {
public:
    DriversScriptableObj* driversScriptableObj = nullptr;
    eng::Ref<eng::Text> driverName;
    /// The portrait: the glyph, on its coloured disc.
    eng::Ref<eng::Text> driverPic;
    eng::Ref<eng::Image> driverPicDisc;
    eng::Ref<eng::Image> hiredImage;
    eng::Ref<eng::Text> statusText, profitText, hireCostText;
    int status = 0;
    eng::Ref<eng::Button> hireButton;
    eng::Ref<eng::Image> hireButtonImage;
    eng::Ref<eng::Text> hireButtonLabel;
    int driverID = 0;
    eng::Ref<eng::Button> selectDriverForRide;
    /// "DRIVE", or "DRIVING" on the player's own driver.
    eng::Ref<eng::Text> selectDriverLabel;
};

/// The hire question for one driver.
class HireDriver : public eng::Behaviour {
public:
    eng::Ref<eng::Text> driverNameHiring;
    eng::Ref<eng::Text> profilePicHiring;
    eng::Ref<eng::Image> profilePicDisc;
    eng::Ref<eng::Text> profitTextHiring, hireCostTextHiring;
    eng::Ref<eng::Button> yesButton, noButton;
    /// Shows the drivers screen's back button again.
    eng::Ref<eng::Button> backButton;
    void EnableBackButton();
};

/// The drivers screen: the company's cards, hiring, sending a hired driver on a career route,
/// and choosing the driver who sits in the player's own bus. Whether a driver is on a route is
/// read from the running route timers and the routes' assignment keys, so it holds across a
/// relaunch.
class DriversManager : public eng::Behaviour {
public:
    DriversRoster* roster = nullptr;
    /// Builds one card (carrying Driver).
    eng::Template driverCard;
    eng::Ref<eng::Transform> driversHolder;
    std::vector<eng::Ref<Driver>> instantiatedDriverList;
    eng::Ref<HireDriver> hireDialog;
    eng::Ref<eng::GameObject> availableDriversPanel;
    eng::Ref<eng::Transform> availableDriverHolder;
    /// The route panel's title ("Who drives route N?").
    eng::Ref<eng::Text> availableDriversTitle;
    eng::Ref<DriverSelectionManager> _driverSelection;
    eng::Ref<TimeManager> timeManager;
    int levelButtonPressed = -1;
    eng::Ref<eng::GameObject> insufficentFunds;
    eng::Ref<eng::Button> backButton;
    float noticeSeconds = 1.5f;

    /// Sets a card's hired look; returns whether its driver is hired.
    bool CheckIfhiredOrNot(int driverID, Driver& card);
    void UnlockFirstDriver(int driverID, Driver& card);
    void BTNHiringButton(int driverID, Driver& card, int hiringCost);
    void BTNYesButton(int driverID, Driver& card);
    /// Remembers the route tapped in the route list.
    void BTNGetLevelID(int levelNo);
    /// Opens the route panel for the remembered route (refused for a locked or running one).
    void BTNCheckForAvailableDrivers();
    void AvailableDriverStatusCheck(Driver& card);
    /// Sends the card's driver on the remembered route. Refused (false) for a driver who is not
    /// hired or is already on a route, and for a route that is locked or already running.
    bool AssignDriverToLevel(Driver& card);
    int GetAssignedDriverForLevel(int level);
    bool CheckIfAllDriversAreAvailable() const;
    void SelectDriverForPlaying(DriversScriptableObj& entry);
    void BTN_Check_If_Drivers_In_Company_Management_Are_Hired_or_Not();
    void ClearAssignedDriverPlayerPref();
    /// Every roster entry's status from the route timers; refreshes the cards.
    void RefreshStatuses();

    /// The player's own driver: the stored number, or 0 when it is not a roster driver.
    int SelectedDriver() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    Driver* MakeCard(eng::Transform* parent, DriversScriptableObj& entry);
    void FillCard(Driver& card);
    void WireRouteCard(Driver& card);
    eng::Routine IEHideNotice(int id);
    std::vector<eng::Ref<Driver>> routeCards_;
    bool instantiated1stTime = false;
    bool started_ = false;
    int noticeId_ = 0;
};
