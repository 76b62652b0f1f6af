/*
 * Answers the two damage events with a two-line remark. Each handler starts ShowCollisionDialogue
 * on its own pool; the routine draws a pair, shows the first line, then the second, and hides the
 * text. The draw clears the pool's isDialogueAvailable flag and the routine sets it again at the
 * end, so a second hit of the same kind during a remark draws nothing. Both pools write to the
 * same text object.
 */
#include "game/road/DialogueManager.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/road/CollisionsManager.h"

namespace {
std::mt19937& Rng() {
    // Seeded once, on first use, and shared by both pools.
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
}  // namespace

int DialogueManager::DialogueShowAndCheck::Count() const {
    // A first line without its second (or the reverse) is never drawn.
    return static_cast<int>(std::min(firstDialogue.size(), secondDialogue.size()));
}

bool DialogueManager::DialogueShowAndCheck::CheckIfDialogueIsUsedBefore(int index) const {
    return std::find(usedDialogues.begin(), usedDialogues.end(), index) != usedDialogues.end();
}

bool DialogueManager::DialogueShowAndCheck::CheckIfAllDialoguesAreUsed() const {
    // With five pairs the draw covers indices 0 to 3, so the pool counts as used up once four are
    // listed.
    return static_cast<int>(usedDialogues.size()) >= Count() - 1;
}

bool DialogueManager::DialogueShowAndCheck::RequestRandomDialogues() {
    if (!isDialogueAvailable) return false;
    const int count = Count();
    if (count <= 0) return false;
    // The last pair of the pool is left out of the draw; a pool of one pair shows that pair.
    const int range = std::max(1, count - 1);
    std::uniform_int_distribution<int> pick(0, range - 1);
    // Redraws until an unused index comes up. This ends because the list is emptied as soon as it
    // covers the whole range, which leaves at least one index free on entry.
    do {
        randomIndex = pick(Rng());
    } while (CheckIfDialogueIsUsedBefore(randomIndex));
    firstDialogueToShow = firstDialogue[static_cast<size_t>(randomIndex)];
    secondDialogueToShow = secondDialogue[static_cast<size_t>(randomIndex)];
    usedDialogues.push_back(randomIndex);
    // Clearing now, not at the next draw, keeps a free index ready for the loop above. A pool of
    // one or two pairs shows index 0 each time.
    if (CheckIfAllDialoguesAreUsed()) usedDialogues.clear();
    isDialogueAvailable = false;
    return true;
}

void DialogueManager::Start() {
    SetTextShown(false);
    pedestrianDialogues.isDialogueAvailable = true;
    envDialogues.isDialogueAvailable = true;
}

void DialogueManager::OnEnable() {
    CollisionsManager::OnPedestrianCollision.Subscribe(
        this, &DialogueManager::ShowPedestrianCollDialogue);
    CollisionsManager::OnEnvCollision.Subscribe(this, &DialogueManager::ShowEnvCollisionDialogue);
}

void DialogueManager::OnDisable() {
    // The events are static and outlive this object, so its handlers must come off when it is
    // disabled.
    CollisionsManager::OnPedestrianCollision.Unsubscribe(
        this, &DialogueManager::ShowPedestrianCollDialogue);
    CollisionsManager::OnEnvCollision.Unsubscribe(this, &DialogueManager::ShowEnvCollisionDialogue);
}

void DialogueManager::ShowPedestrianCollDialogue(float) {
    StartRoutine(ShowCollisionDialogue(pedestrianDialogues));
}

void DialogueManager::ShowEnvCollisionDialogue(float) {
    StartRoutine(ShowCollisionDialogue(envDialogues));
}

void DialogueManager::SetTextShown(bool shown) {
    if (eng::Text* text = dialogueText.Get()) text->gameObject()->SetActive(shown);
}

eng::Routine DialogueManager::ShowCollisionDialogue(DialogueShowAndCheck& set) {
    co_await eng::NextFrame{};
    // Leaves without touching the text or the flag, which may belong to a remark still on screen.
    if (!set.RequestRandomDialogues()) {
        co_await eng::NextFrame{};
        co_return;
    }
    eng::Text* text = dialogueText.Get();
    if (text) text->text = set.GetFirstDialogue();
    SetTextShown(true);
    co_await eng::WaitForSecondsRealtime{dialogueDisableTime};
    // Looked up again after the wait, in case the reference no longer resolves.
    if ((text = dialogueText.Get())) text->text = set.GetSecondDialogue();
    co_await eng::WaitForSecondsRealtime{dialogueDisableTime};
    SetTextShown(false);
    // Frees the pool after both lines have had their time, 3 seconds in all at the default of 1.5
    // each.
    set.isDialogueAvailable = true;
    co_await eng::NextFrame{};
}
