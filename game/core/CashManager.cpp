#include "game/core/CashManager.h"

#include "engine/store/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

CashManager* CashManager::ins = nullptr;
RewardManager* RewardManager::ins = nullptr;

namespace {
// Sums and products wrap as 32-bit signed values would; no step of the game comes near the range.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
}  // namespace

int32_t CashManager::Balance() {
    return eng::PlayerPrefs::GetInt(keys::totalCash, 0);
}

void CashManager::Awake() {
    ins = this;
}

void CashManager::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void CashManager::UpdateText() {
    if (auto* t = cashText.Get()) t->text = std::to_string(Balance()) + " $";
}

void CashManager::Write(int64_t value) {
    // Committed before the new balance is shown: money earned or spent is never lost to a
    // crash, and it goes to disk in one transaction with any other change still pending.
    eng::PlayerPrefs::SetInt(keys::totalCash, Wrap(value));
    eng::PlayerPrefs::Save();
    UpdateText();
}

void CashManager::AddCash() {
    Write(static_cast<int64_t>(Balance()) + addCash);
}
void CashManager::AddCash(int32_t amount) {
    Write(static_cast<int64_t>(Balance()) + amount);
}
void CashManager::BTNAdd1000Cash() {
    AddCash(1000);
}

void CashManager::FinePenalty(int32_t fine) {
    const int32_t balance = Balance();
    Write(balance < fine ? 0 : static_cast<int64_t>(balance) - fine);
}

void CashManager::BTNCashDeduct(int32_t amount) {
    const int32_t balance = Balance();
    Write(balance < amount ? 0 : static_cast<int64_t>(balance) - amount);
}

void CashManager::MultiplyCash(int32_t factor) {
    Write(static_cast<int64_t>(Balance()) * factor);
}

void RewardManager::UpdateText() {
    if (auto* t = cashText.Get()) t->text = std::to_string(CashManager::Balance()) + "$";
}

void RewardManager::Add100Cash() {
    eng::PlayerPrefs::SetInt(keys::totalCash,
                             Wrap(static_cast<int64_t>(CashManager::Balance()) + 100));
    eng::PlayerPrefs::Save();
    UpdateText();
}

void RewardManager::BTNAdd1000Cash() {
    eng::PlayerPrefs::SetInt(keys::totalCash,
                             Wrap(static_cast<int64_t>(CashManager::Balance()) + 1000));
    eng::PlayerPrefs::Save();
    UpdateText();
}

void RewardManager::OnDestroy() {
    if (ins == this) ins = nullptr;
}
