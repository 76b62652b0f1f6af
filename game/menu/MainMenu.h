#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
struct AsyncOperation;
}  // namespace eng
class LevelDataContainer;
class UINewButtons;

/// One frame of the loading bar in front of a gameplay scene: below 0.95 it shows the fill as a
/// whole percentage (0 to 100) and then adds `frameTime` x `speed`; at 0.95 or more it is full,
/// reads "100%" and the scene may switch.
struct LoadingBarFrame {
    float shownFill = 0;
    std::string label;
    float nextFill = 0;
    bool full = false;
};
LoadingBarFrame LoadingBarStep(float fill, float frameTime, float speed);

/// The main menu's shell: which screen shows, the back key, the start-up bar and the privacy
/// check on the first menu entry of a run, the hand-over of the chosen level to the gameplay
/// scene, the loading bar in front of it, and a few advert and rating buttons.
class MainMenu : public eng::Behaviour {
public:
    LevelDataContainer* levelDataContainer = nullptr;
    /// The gameplay scene the next load opens; rewritten before every load.
    std::string loadScene = "you";
    eng::Ref<eng::GameObject> levelSelection, modeSelect, garage, careerScreen, homeScreen,
        exitPanel, settingsPanel, settingsPanelParent, new_Mode_Selection, new_Level_Selection,
        new_modeSelection, privacyPolicy, loading;
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::Image> fillImage;
    eng::Ref<eng::Text> loadingPercentAge;
    std::shared_ptr<eng::AsyncOperation> _asyncOperation;
    float _fillImageSpeed = 2;
    eng::Ref<eng::Image> startingFillImage;
    eng::Ref<eng::Text> startingLoadingPercent;
    /// The top bar, told when the back key closes one of its panels.
    eng::Ref<UINewButtons> topBar;
    /// What Enter presses: the button of the first of these screens that is shown (dialogs
    /// first). The level grid takes Enter itself.
    struct EnterAction {
        eng::Ref<eng::GameObject> screen;
        eng::Ref<eng::Button> button;
    };
    std::vector<EnterAction> enterActions;
    /// The garage's entry (rebuild its carousel at bus 0); unset until the garage is in the menu.
    std::function<void()> garageEntry;

    /// True once the start-up bar has filled in this process; never saved.
    static bool _startingLoadingDone;
    /// True once the privacy question has been put in this process, so it is asked once a run.
    static bool privacyAskedThisRun;

    /// Chooses career level `levelNo` (0-based) for the next load; an unknown level is refused.
    void BTNLevelSelect(int levelNo);
    /// Chooses free ride for the next load.
    void BTNFreeRide();
    /// Loads the chosen play's scene at once, without the loading screen.
    void BTNStartLevelLoading();
    /// Loads the chosen play's own scene behind the loading screen. A second press while a load
    /// runs starts nothing more.
    void LoadMainScene();
    bool loadStarted() const { return static_cast<bool>(_asyncOperation) || switched_; }
    /// Back: the exit panel, the garage, mode selection, level selection, settings, an open
    /// top-bar panel, and on the clean home screen the exit question, in that order.
    void BTNBackButton();
    void AfterDownloadingIsCompeleted();
    void BTNAcceptPrivacyPolicy();
    /// Opens an http or https link in the system browser; anything else is refused.
    void OpenLink(const std::string& link);
    /// Enter: presses the shown screen's main button.
    void BTNEnter();
    void BTNExitYes();
    void BTNExitNo();
    void BTNRateUS();
    void BTNHideRecBanner();
    void BTNShowRecBanner();
    void BTNShowInterstialAd();
    void BTN10xCoins();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartingBarFilled();
    void AskPrivacyOnce();
    eng::Routine IELoadScene();
    bool switched_ = false;
};
