#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}  // namespace eng

/// In the gameplay HUD: after a damaging crash, a two-line remark from the pool for that kind of
/// crash, each line on screen for `dialogueDisableTime` seconds of real time.
class DialogueManager : public eng::Behaviour {
public:
    /// One pool of remarks: first line i pairs with second line i.
    struct DialogueShowAndCheck {
        std::vector<std::string> firstDialogue;
        std::vector<std::string> secondDialogue;
        bool isDialogueAvailable = true;
        int randomIndex = 0;
        std::vector<int> usedDialogues;
        std::string firstDialogueToShow, secondDialogueToShow;

        /// Draws the next pair unless one of this pool is on screen; false when nothing was drawn
        /// (busy, or no complete pair in the pool).
        bool RequestRandomDialogues();
        bool CheckIfDialogueIsUsedBefore(int index) const;
        bool CheckIfAllDialoguesAreUsed() const;
        void IEResetDialogueRequest() { isDialogueAvailable = true; }
        const std::string& GetFirstDialogue() const { return firstDialogueToShow; }
        const std::string& GetSecondDialogue() const { return secondDialogueToShow; }

    private:
        int Count() const;
    };

    float dialogueDisableTime = 1.5f;
    eng::Ref<eng::Text> dialogueText;
    DialogueShowAndCheck pedestrianDialogues;
    DialogueShowAndCheck envDialogues;

    void ShowPedestrianCollDialogue(float points);
    void ShowEnvCollisionDialogue(float points);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine ShowCollisionDialogue(DialogueShowAndCheck& set);
    void SetTextShown(bool shown);
};
