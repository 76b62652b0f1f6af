#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
struct AsyncOperation;
}  // namespace eng

/// The start-up scene: on the very first launch it asks for the player's birth year (three years
/// on a picker, the middle one is the answer), reports it and opens the main menu; on every
/// later launch it opens the main menu at once. The menu loads behind a bar.
class DOBManager : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> _dobSection;
    eng::Ref<eng::Text> _prevYearText, _currentYearText, _nextYearText;
    eng::Ref<eng::Button> _nextButton, _prevButton;
    int _startingDifference = 15;
    /// Carried with the picker; no limit reads it.
    int _lowerYearLimit = 15;
    int _currentYearIndex = 0, _prevYearIndex = 0, _nextYearIndex = 0;
    /// The calendar year of the device clock at start.
    int _currentYear = 0;
    bool _isGameLoadedForFirstTime = false;
    eng::Ref<eng::GameObject> loading;
    eng::Ref<eng::Image> fillImage;
    std::shared_ptr<eng::AsyncOperation> _asyncOperation;

    /// The picker never goes back to this year or before.
    static constexpr int kYearsAfter = 1990;

    void BTNNextYear();
    void BTNPrevYear();
    /// Confirms the middle year.
    void BTNNext();

    void Start() override;
    /// Keys: Left and Right step the years, Enter confirms.
    void Update() override;

private:
    void Step(int by);
    void Redraw();
    void ApplyLimits();
    void LoadMainMenu();
    eng::Routine IELoadMainMenu();
};
