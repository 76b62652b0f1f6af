#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

/// The four format switches as the switch record carries them.
struct SwitchRecord {
    bool Banner = false, Interstitial = false, NativeAd = false, RewardedAd = false;
};

/// Reads a switch record: a JSON object whose "Banner", "Interstitial", "NativeAd" and
/// "RewardedAd" members are booleans (a missing one reads as false). Anything else — not JSON, not
/// an object, a member of another type — is no record at all.
std::optional<SwitchRecord> ParseSwitchRecord(std::string_view text);

/// The remote switchboard: which advert formats are on. It starts from its authored values (on
/// the desktop every format is on) and, when `jsonURL` is set, fetches the record once per run;
/// only a completed 2xx reply holding a valid record changes them.
class ReadData : public eng::Behaviour {
public:
    bool bannerOn = true, interstitialOn = true, nativeOn = true, rewardedOn = true;
    /// The address of the switch record; empty: keep the starting values.
    std::string jsonURL;

    /// True once the fetch of this run has ended (or there was none to make).
    bool Finished() const { return finished_; }
    /// Forgets that the switches were fetched in this run (tests start a fresh run).
    static void ResetRun() { fetchedThisRun_ = false; }

protected:
    void Start() override;

private:
    void Apply(const SwitchRecord& record);
    bool finished_ = false;
    std::shared_ptr<ReadData*> alive_;
    static bool fetchedThisRun_;
};
