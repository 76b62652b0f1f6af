#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

/// The cash ledger: every earning and charge of "totalCash" that goes through it keeps the balance
/// at 0 or above and refreshes the on-screen balance ("<cash> $"). One per scene that shows cash.
class CashManager : public eng::Behaviour {
public:
    /// The ledger of the current scene (set when it wakes).
    static CashManager* ins;

    int32_t addCash = 5000;
    eng::Ref<eng::Text> cashText;

    /// Shows the balance followed by " $".
    void UpdateText();
    void AddCash();
    void AddCash(int32_t amount);
    void BTNAdd1000Cash();
    /// Charges a fine; a balance too small for it drops to 0 and the fine still counts as paid.
    void FinePenalty(int32_t fine);
    void BTNCashDeduct(int32_t amount);
    void MultiplyCash(int32_t factor);

    static int32_t Balance();

protected:
    void Awake() override;
    void Start() override { UpdateText(); }
    void OnDestroy() override;

private:
    void Write(int64_t value);
};

/// A second, simpler balance display ("<cash>$") with two reward buttons.
class RewardManager : public eng::Behaviour {
public:
    static RewardManager* ins;
    eng::Ref<eng::Text> cashText;

    void Add100Cash();
    void BTNAdd1000Cash();
    void UpdateText();

protected:
    void Awake() override { ins = this; }
    void Start() override { UpdateText(); }
    void OnDestroy() override;
};
