#pragma once

/// A data asset holding one level number for the menu; nothing in the game reads it yet.
class MainMenuManager {
public:
    int MyInt() const { return selectedLevel; }
    void SetMyInt(int value) { selectedLevel = value; }

private:
    int selectedLevel = 0;
};
